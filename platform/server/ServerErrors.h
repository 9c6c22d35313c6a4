#pragma once
// The SQL Server error texts callers of the server layer test for, in one place.
#include "platform/server/ServerTypes.h"

#include <QString>
#include <QStringList>

namespace server::errors {

// 208 "Invalid object name 'X'."
ServerError invalidObject(const QString &name);
// 207 "Invalid column name 'X'."
ServerError invalidColumn(const QString &name);
// 209 "Ambiguous column name 'X'."
ServerError ambiguousColumn(const QString &name);
// 2627 "Violation of PRIMARY KEY constraint 'C'. Cannot insert duplicate key in object
// 'dbo.T'. The duplicate key value is (v1, v2)."
ServerError primaryKeyViolation(const QString &constraint, const QString &table,
                                const QStringList &keyValues);
// 2601 "Cannot insert duplicate key row in object 'dbo.T' with unique index 'I'. The
// duplicate key value is (v)."
ServerError uniqueIndexViolation(const QString &index, const QString &table,
                                 const QStringList &keyValues);
// 547 "The INSERT statement conflicted with the CHECK constraint "CK". The conflict occurred in
// database "D", table "dbo.T", column 'C'." (no column part for a table-level constraint)
ServerError checkConflict(const QString &statement, const QString &constraint, const QString &database,
                          const QString &table, const QString &column);
// 515 "Cannot insert the value NULL into column 'C', table 'D.dbo.T'; column does not allow
// nulls. INSERT fails." (UPDATE fails for updates)
ServerError nullNotAllowed(const QString &column, const QString &database, const QString &table,
                           bool update);
// 245 "Conversion failed when converting the varchar value 'x' to data type int."
ServerError conversionFailed(const QString &fromType, const QString &value, const QString &toType);
// 241 "Conversion failed when converting date and/or time from character string."
ServerError dateConversionFailed();
// 242 "The conversion of a varchar data type to a datetime data type resulted in an
// out-of-range value."
ServerError dateOutOfRange();
// 155 "'X' is not a recognized datepart option." (`function` in lower case: "dateadd" …)
ServerError unknownDatePart(const QString &name, const QString &function);
// 8134 "Divide by zero error encountered."
ServerError divideByZero();
// 102 "Incorrect syntax near 'X'."
ServerError syntaxNear(const QString &token);
// 156 "Incorrect syntax near the keyword 'X'."
ServerError syntaxNearKeyword(const QString &keyword);
// 195 "'X' is not a recognized built-in function name."
ServerError unknownFunction(const QString &name);
// 2812 "Could not find stored procedure 'X'."
ServerError unknownProcedure(const QString &name);
// 137 "Must declare the scalar variable \"@X\"."
ServerError undeclaredVariable(const QString &name);
// 911 "Database 'X' does not exist. Make sure that the name is entered correctly."
ServerError unknownDatabase(const QString &name);
// 4060 "Cannot open database \"X\" requested by the login. The login failed."
ServerError cannotOpenDatabase(const QString &name);
// 1205 "Transaction (Process ID n) was deadlocked on lock resources with another process and
// has been chosen as the deadlock victim. Rerun the transaction."
ServerError deadlockVictim(int spid);
// 1222 "Lock request time out period exceeded."
ServerError lockTimeout();
// -2 "Tiempo de espera de la consulta agotado.": the statement ran past its command time-out
// (the client's own error, as the Spanish provider words it).
ServerError queryTimeout();
// 3902 "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."
ServerError commitWithoutBegin();
// 3903 "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."
ServerError rollbackWithoutBegin();
// 8152 "String or binary data would be truncated."
ServerError truncated();

// Errors of databases, DDL and backups.
// 1801 "Database 'X' already exists. Choose a different database name."
ServerError databaseExists(const QString &name);
// 3701 "Cannot drop the database 'X', because it does not exist or you do not have
// permission." (`kind` = "database", "table" …)
ServerError cannotDrop(const QString &kind, const QString &name);
// 3702 "Cannot drop database "X" because it is currently in use."
ServerError databaseInUse(const QString &name);
// 3708 "Cannot drop the database 'X' because it is a system database."
ServerError cannotDropSystemDatabase(const QString &name);
// 448 "Invalid collation 'X'."
ServerError invalidCollation(const QString &name);
// 2714 "There is already an object named 'X' in the database."
ServerError objectExists(const QString &name);
// 3705 "Cannot use DROP TABLE with 'X' because 'X' is a view. Use DROP VIEW."
ServerError dropTableOnView(const QString &name);
// 3705 "Cannot use DROP VIEW with 'X' because 'X' is a table. Use DROP TABLE."
ServerError dropViewOnTable(const QString &name);
// 4511 "Create View or Function failed because no column name was specified for column N."
ServerError viewColumnWithoutName(int position);
// 4506 "Column names in each view or function must be unique. Column name 'C' in view or
// function 'V' is specified more than once."
ServerError viewDuplicateColumn(const QString &column, const QString &view);
// 8158/8159 "'V' has more/fewer columns than were specified in the column list."
ServerError viewColumnListMismatch(const QString &view, bool more);
// 217 "Maximum stored procedure, function, trigger, or view nesting level exceeded (limit 32)."
ServerError nestingTooDeep();
// 1913 "The operation failed because an index or statistics with name 'I' already exists on
// table 'T'."
ServerError indexExists(const QString &index, const QString &table);
// 3703 "Cannot drop the index 'T.I', because it does not exist or you do not have permission."
ServerError cannotDropIndex(const QString &table, const QString &index);
// 3723 "An explicit DROP INDEX is not allowed on index 'T.I'. It is being used for PRIMARY KEY
// constraint enforcement."
ServerError dropPrimaryKeyIndex(const QString &table, const QString &index);
// 1779 "Table 'T' already has a primary key defined on it."
ServerError primaryKeyExists(const QString &table);
// 2705 "Column names in each table must be unique. Column name 'C' in table 'T' is specified
// more than once."
ServerError duplicateColumn(const QString &column, const QString &table);
// 1911 "Column name 'C' does not exist in the target table or view."
ServerError indexColumnMissing(const QString &column);
// 1088 / 4902 "Cannot find the object \"T\" because it does not exist or you do not have
// permissions." (1088 for CREATE INDEX, 4902 for ALTER TABLE)
ServerError objectNotFound(int number, const QString &name);
// 2715 "Column, parameter, or variable #n: Cannot find data type X."
ServerError unknownDataType(int position, const QString &typeName);
// 2744 "Multiple identity columns specified for table 'T'. Only one identity column per table
// is allowed."
ServerError multipleIdentity(const QString &table);
// 2750 "Column or parameter #n: Specified column precision p is greater than the maximum
// precision of 38."
ServerError precisionTooLarge(int position, int precision);
// 183 "The scale (s) for column 'C' must be within the range 0 to p."
ServerError scaleOutOfRange(int scale, const QString &column, int precision);
// 131 "The size (n) given to the column 'C' exceeds the maximum allowed for any data type
// (8000)."; 2717 "The size (n) given to the column 'C' exceeds the maximum allowed (4000)." for
// Unicode types.
ServerError sizeTooLarge(int size, const QString &column, bool unicode);
// 2749 "Identity column 'C' must be of data type int, bigint, smallint, tinyint, or decimal
// or numeric with a scale of 0, and constrained to be nonnullable."
ServerError identityType(const QString &column);
// 2752 "Identity column 'C' contains invalid SEED."
ServerError identitySeed(const QString &column);
// 2753 "Identity column 'C' contains invalid INCREMENT."
ServerError identityIncrement(const QString &column);
// 4901 "ALTER TABLE only allows columns to be added that can contain nulls, … Column 'C'
// cannot be added to non-empty table 'T' because it does not satisfy these conditions."
ServerError notNullColumnOnNonEmptyTable(const QString &column, const QString &table);
// 226 "X statement not allowed within multi-statement transaction."
ServerError notInTransaction(const QString &statement);
// 3201 "Cannot open backup device 'F'. Operating system error n(text)."
ServerError cannotOpenBackupDevice(const QString &file, int osError);
// 3241 "The media family on device 'F' is incorrectly formed. SQL Server cannot process this
// media family."
ServerError badMediaFamily(const QString &file);
// 3154 "The backup set holds a backup of a database other than the existing 'X' database."
ServerError backupOfOtherDatabase(const QString &name);
// 3159 "The tail of the log for the database "X" has not been backed up. …"
ServerError tailNotBackedUp(const QString &name);
// 4104 "The multi-part identifier "a.b" could not be bound."
ServerError multiPartNotBound(const QString &identifier);
// 8154 "The table 'X' is ambiguous."
ServerError ambiguousTable(const QString &name);
// 8120 "Column 't.c' is invalid in the select list because it is not contained in either an
// aggregate function or the GROUP BY clause."; 8121 the same "in the HAVING clause".
ServerError notGrouped(const QString &column, bool inHaving);
// 8115 "Arithmetic overflow error converting expression to data type X."
ServerError arithmeticOverflow(const QString &type);
// 529 "Explicit conversion from data type X to Y is not allowed."
ServerError explicitConversion(const QString &from, const QString &to);
// 50000 with the text as it is: a failure that has no SQL Server number.
ServerError general(const QString &message);

} // namespace server::errors
