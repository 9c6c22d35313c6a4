/*
 * Builds the ServerError values of the layer, pairing an error number with its message text. The
 * functions return the error and leave the throw to the caller, and they check nothing: whoever
 * calls has already decided that the condition holds. Names are put between single quotes by q,
 * while some templates carry their own double quotes and so take the bare name. The helpers at the
 * top also add the dbo schema and the list of duplicate key values, so that the messages using
 * them agree in form.
 */
#include "platform/server/ServerErrors.h"

#include <cstring>

namespace server::errors {

namespace {
// Quotes inside the name are not doubled, so O'Brien comes out as 'O'Brien'. The result is message
// text and must not be used as an SQL literal.
QString q(const QString &s)
{
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Starts with a space and ends with a full stop, so it can be appended to a finished message. The
// values "7" and "A" give " The duplicate key value is (7, A)."; an empty list adds nothing.
QString duplicateKeyTail(const QStringList &keyValues)
{
    if (keyValues.isEmpty())
        return QString();
    return QStringLiteral(" The duplicate key value is (") + keyValues.join(QStringLiteral(", "))
        + QStringLiteral(").");
}

// A dot anywhere in the name is taken to mean that the schema is already there: "Clientes" becomes
// "dbo.Clientes" and "ventas.Clientes" stays as it is.
QString dbo(const QString &table)
{
    return table.contains(QLatin1Char('.')) ? table : QStringLiteral("dbo.") + table;
}
} // namespace

ServerError invalidObject(const QString &name)
{
    return ServerError(208, QStringLiteral("Invalid object name %1.").arg(q(name)));
}

ServerError invalidColumn(const QString &name)
{
    return ServerError(207, QStringLiteral("Invalid column name %1.").arg(q(name)));
}

ServerError ambiguousColumn(const QString &name)
{
    return ServerError(209, QStringLiteral("Ambiguous column name %1.").arg(q(name)));
}

ServerError primaryKeyViolation(const QString &constraint, const QString &table,
                                const QStringList &keyValues)
{
    // The tail is appended after arg has filled the template, so a key value that contains "%1" is
    // printed literally and not taken for a placeholder.
    return ServerError(2627, QStringLiteral("Violation of PRIMARY KEY constraint %1. Cannot insert "
                                            "duplicate key in object %2.")
                                     .arg(q(constraint), q(dbo(table)))
                                 + duplicateKeyTail(keyValues));
}

// The parameters come in the same order as in primaryKeyViolation, but the text names the table
// before the index, so the values are passed to arg the other way round.
ServerError uniqueIndexViolation(const QString &index, const QString &table,
                                 const QStringList &keyValues)
{
    return ServerError(2601, QStringLiteral("Cannot insert duplicate key row in object %1 with "
                                            "unique index %2.")
                                     .arg(q(dbo(table)), q(index))
                                 + duplicateKeyTail(keyValues));
}

// The template writes "dbo." itself, so the table is expected as a bare name here. A column is
// optional: "Precio" adds ", column 'Precio'" before the final full stop, and an empty one adds
// nothing.
ServerError checkConflict(const QString &statement, const QString &constraint, const QString &database,
                          const QString &table, const QString &column)
{
    // The five values go through one arg call, which replaces the placeholders in a single pass.
    // With chained calls, a "%3" inside a constraint name would be filled with a later value.
    return ServerError(547, QStringLiteral("The %1 statement conflicted with the CHECK constraint \"%2\". "
                                           "The conflict occurred in database \"%3\", table \"dbo.%4\"%5.")
                                .arg(statement, constraint, database, table,
                                     column.isEmpty() ? QString() : QStringLiteral(", column %1").arg(q(column))));
}

ServerError nullNotAllowed(const QString &column, const QString &database, const QString &table,
                           bool update)
{
    QString where = table;
    // Only a bare table name is completed: "Clientes" in "EMP7" becomes "EMP7.dbo.Clientes", or
    // "dbo.Clientes" when the database is empty. A name with a dot is used unchanged and the
    // database is then ignored.
    if (!table.contains(QLatin1Char('.')))
        where = (database.isEmpty() ? QString() : database + QLatin1Char('.'))
            + QStringLiteral("dbo.") + table;
    // The text says "insert the value NULL" for updates too; only the closing "UPDATE fails." or
    // "INSERT fails." depends on the flag.
    return ServerError(515, QStringLiteral("Cannot insert the value NULL into column %1, table %2; "
                                           "column does not allow nulls. %3 fails.")
                                .arg(q(column), q(where),
                                     update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT")));
}

// Type names go in bare and only the value is quoted: "varchar", "abc" and "int" give "converting
// the varchar value 'abc' to data type int."
ServerError conversionFailed(const QString &fromType, const QString &value, const QString &toType)
{
    return ServerError(245, QStringLiteral("Conversion failed when converting the %1 value %2 to "
                                           "data type %3.")
                                .arg(fromType, q(value), toType));
}

ServerError dateConversionFailed()
{
    return ServerError(241, QStringLiteral("Conversion failed when converting date and/or time "
                                           "from character string."));
}

// The types are fixed in the text, which speaks of varchar to datetime whatever the caller was
// converting. dateConversionFailed is the variant for text that cannot be read as a date at all.
ServerError dateOutOfRange()
{
    return ServerError(242, QStringLiteral("The conversion of a varchar data type to a datetime "
                                           "data type resulted in an out-of-range value."));
}

// The function name becomes part of the sentence: "foo" and "datepart" give "'foo' is not a
// recognized datepart option."
ServerError unknownDatePart(const QString &name, const QString &function)
{
    return ServerError(155, QStringLiteral("'%1' is not a recognized %2 option.").arg(name, function));
}

ServerError divideByZero()
{
    return ServerError(8134, QStringLiteral("Divide by zero error encountered."));
}

ServerError syntaxNear(const QString &token)
{
    return ServerError(102, QStringLiteral("Incorrect syntax near %1.").arg(q(token)));
}

// Same wording as syntaxNear apart from "the keyword", but with its own number. The caller decides
// whether the offending token is a keyword; nothing is looked up here.
ServerError syntaxNearKeyword(const QString &keyword)
{
    return ServerError(156, QStringLiteral("Incorrect syntax near the keyword %1.").arg(q(keyword)));
}

ServerError unknownFunction(const QString &name)
{
    return ServerError(195, QStringLiteral("%1 is not a recognized built-in function name.")
                                .arg(q(name)));
}

ServerError unknownProcedure(const QString &name)
{
    return ServerError(2812, QStringLiteral("Could not find stored procedure %1.").arg(q(name)));
}

// The name is printed as passed, so any prefix that should appear in the message, such as the "@"
// of "@total", has to be part of it.
ServerError undeclaredVariable(const QString &name)
{
    return ServerError(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(name));
}

ServerError unknownDatabase(const QString &name)
{
    return ServerError(911, QStringLiteral("Database %1 does not exist. Make sure that the name is "
                                           "entered correctly.")
                                .arg(q(name)));
}

// Speaks of a login whose requested database cannot be opened, while unknownDatabase reports a
// name that does not exist. The numbers differ too, so the two are not interchangeable for code
// that tests them.
ServerError cannotOpenDatabase(const QString &name)
{
    return ServerError(4060, QStringLiteral("Cannot open database \"%1\" requested by the login. "
                                            "The login failed.")
                                 .arg(name));
}

// The spid appears in the text as the process ID, so it has to be that of the session whose
// transaction was given up.
ServerError deadlockVictim(int spid)
{
    return ServerError(1205, QStringLiteral("Transaction (Process ID %1) was deadlocked on lock "
                                            "resources with another process and has been chosen "
                                            "as the deadlock victim. Rerun the transaction.")
                                 .arg(spid));
}

ServerError lockTimeout()
{
    return ServerError(1222, QStringLiteral("Lock request time out period exceeded."));
}

// Has a negative number and a Spanish text, unlike lockTimeout, so the two kinds of waiting can be
// told apart by number alone.
ServerError queryTimeout()
{
    return ServerError(-2, QStringLiteral("Tiempo de espera de la consulta agotado."));
}

ServerError commitWithoutBegin()
{
    return ServerError(3902, QStringLiteral("The COMMIT TRANSACTION request has no corresponding "
                                            "BEGIN TRANSACTION."));
}

ServerError rollbackWithoutBegin()
{
    return ServerError(3903, QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding "
                                            "BEGIN TRANSACTION."));
}

ServerError truncated()
{
    return ServerError(8152, QStringLiteral("String or binary data would be truncated."));
}

ServerError databaseExists(const QString &name)
{
    return ServerError(1801, QStringLiteral("Database %1 already exists. Choose a different "
                                            "database name.")
                                 .arg(q(name)));
}

// The kind is placed unquoted in the middle of the sentence, so it should be a lower-case noun:
// "table" and "Clientes" give "Cannot drop the table 'Clientes', because it does not exist".
ServerError cannotDrop(const QString &kind, const QString &name)
{
    return ServerError(3701, QStringLiteral("Cannot drop the %1 %2, because it does not exist or "
                                            "you do not have permission.")
                                 .arg(kind, q(name)));
}

// For a database that exists but is in use; a missing one is reported by cannotDrop and a system
// one by cannotDropSystemDatabase. The quotes are in the template, so the name goes in without q.
ServerError databaseInUse(const QString &name)
{
    return ServerError(3702, QStringLiteral("Cannot drop database \"%1\" because it is currently in "
                                            "use.")
                                 .arg(name));
}

ServerError cannotDropSystemDatabase(const QString &name)
{
    return ServerError(3708, QStringLiteral("Cannot drop the database %1 because it is a system "
                                            "database.")
                                 .arg(q(name)));
}

ServerError invalidCollation(const QString &name)
{
    return ServerError(448, QStringLiteral("Invalid collation %1.").arg(q(name)));
}

ServerError objectExists(const QString &name)
{
    return ServerError(2714, QStringLiteral("There is already an object named %1 in the database.")
                                 .arg(q(name)));
}

// One arg call fills both occurrences of %1, so the name is passed once. dropViewOnTable has the
// same number, 3705, and only the text tells the two cases apart.
ServerError dropTableOnView(const QString &name)
{
    return ServerError(3705, QStringLiteral("Cannot use DROP TABLE with %1 because %1 is a view. "
                                            "Use DROP VIEW.")
                                 .arg(q(name)));
}

ServerError dropViewOnTable(const QString &name)
{
    return ServerError(3705, QStringLiteral("Cannot use DROP VIEW with %1 because %1 is a table. "
                                            "Use DROP TABLE.")
                                 .arg(q(name)));
}

// The position is printed as given, with no shift from a zero-based index, so the caller has to
// count from one if the first column is to be called column 1.
ServerError viewColumnWithoutName(int position)
{
    return ServerError(4511, QStringLiteral("Create View or Function failed because no column name "
                                            "was specified for column %1.")
                                 .arg(position));
}

ServerError viewDuplicateColumn(const QString &column, const QString &view)
{
    return ServerError(4506, QStringLiteral("Column names in each view or function must be unique. "
                                            "Column name %1 in view or function %2 is specified "
                                            "more than once.")
                                 .arg(q(column), q(view)));
}

// The flag selects the number and the word together: true gives 8158 and "more", false gives 8159
// and "fewer". It describes the view's query compared with its column list, not the reverse.
ServerError viewColumnListMismatch(const QString &view, bool more)
{
    return ServerError(more ? 8158 : 8159, QStringLiteral("%1 has %2 columns than were specified in "
                                                          "the column list.")
                                               .arg(q(view), more ? QStringLiteral("more")
                                                                  : QStringLiteral("fewer")));
}

// The 32 is part of the text and not a parameter, so it has to agree with the limit the callers
// apply.
ServerError nestingTooDeep()
{
    return ServerError(217, QStringLiteral("Maximum stored procedure, function, trigger, or view "
                                           "nesting level exceeded (limit 32)."));
}

// Takes the index before the table, while cannotDropIndex and dropPrimaryKeyIndex take the table
// first. Both are strings, so a swapped call compiles and only the message comes out wrong.
ServerError indexExists(const QString &index, const QString &table)
{
    return ServerError(1913, QStringLiteral("The operation failed because an index or statistics "
                                            "with name %1 already exists on table %2.")
                                 .arg(q(index), q(table)));
}

ServerError cannotDropIndex(const QString &table, const QString &index)
{
    // Table and index are joined before quoting, so one pair of quotes surrounds both:
    // 'Clientes.IX_Nombre'.
    return ServerError(3703, QStringLiteral("Cannot drop the index %1, because it does not exist "
                                            "or you do not have permission.")
                                 .arg(q(table + QLatin1Char('.') + index)));
}

ServerError dropPrimaryKeyIndex(const QString &table, const QString &index)
{
    return ServerError(3723, QStringLiteral("An explicit DROP INDEX is not allowed on index %1. It "
                                            "is being used for PRIMARY KEY constraint enforcement.")
                                 .arg(q(table + QLatin1Char('.') + index)));
}

ServerError primaryKeyExists(const QString &table)
{
    return ServerError(1779, QStringLiteral("Table %1 already has a primary key defined on it.")
                                 .arg(q(table)));
}

ServerError duplicateColumn(const QString &column, const QString &table)
{
    return ServerError(2705, QStringLiteral("Column names in each table must be unique. Column name "
                                            "%1 in table %2 is specified more than once.")
                                 .arg(q(column), q(table)));
}

ServerError indexColumnMissing(const QString &column)
{
    return ServerError(1911, QStringLiteral("Column name %1 does not exist in the target table or "
                                            "view.")
                                 .arg(q(column)));
}

// The number comes from the caller because several statements share this wording under different
// numbers; the text does not depend on it.
ServerError objectNotFound(int number, const QString &name)
{
    return ServerError(number, QStringLiteral("Cannot find the object \"%1\" because it does not "
                                              "exist or you do not have permissions.")
                                   .arg(name));
}

// The type name is printed without quotes. The position goes through QString::number because the
// arg overload that takes several values accepts strings only.
ServerError unknownDataType(int position, const QString &typeName)
{
    return ServerError(2715, QStringLiteral("Column, parameter, or variable #%1: Cannot find data "
                                            "type %2.")
                                 .arg(QString::number(position), typeName));
}

ServerError multipleIdentity(const QString &table)
{
    return ServerError(2744, QStringLiteral("Multiple identity columns specified for table %1. Only "
                                            "one identity column per table is allowed.")
                                 .arg(q(table)));
}

// The maximum of 38 is written into the text; only the column's position and the precision that
// was asked for vary.
ServerError precisionTooLarge(int position, int precision)
{
    return ServerError(2750, QStringLiteral("Column or parameter #%1: Specified column precision %2 "
                                            "is greater than the maximum precision of 38.")
                                 .arg(QString::number(position), QString::number(precision)));
}

// The upper limit shown is the column's own precision, not a fixed maximum: scale 5 on a column
// "Importe" of precision 4 reads "The scale (5) for column 'Importe' must be within the range 0 to
// 4."
ServerError scaleOutOfRange(int scale, const QString &column, int precision)
{
    return ServerError(183, QStringLiteral("The scale (%1) for column %2 must be within the range 0 "
                                           "to %3.")
                                .arg(QString::number(scale), q(column), QString::number(precision)));
}

// The limit quoted depends on the flag: 4000 with number 2717 for Unicode columns, 8000 with
// number 131 for the others. The size is not compared here, so a wrong flag yields a message with
// the wrong limit.
ServerError sizeTooLarge(int size, const QString &column, bool unicode)
{
    if (unicode)
        return ServerError(2717, QStringLiteral("The size (%1) given to the column %2 exceeds the "
                                                "maximum allowed (4000).")
                                     .arg(QString::number(size), q(column)));
    return ServerError(131, QStringLiteral("The size (%1) given to the column %2 exceeds the maximum "
                                           "allowed for any data type (8000).")
                                .arg(QString::number(size), q(column)));
}

// One message covers several causes: a type outside the list, a decimal or numeric with a scale
// other than 0, and a column that allows nulls. identitySeed and identityIncrement report the
// starting value and the step separately.
ServerError identityType(const QString &column)
{
    return ServerError(2749, QStringLiteral("Identity column %1 must be of data type int, bigint, "
                                            "smallint, tinyint, or decimal or numeric with a scale "
                                            "of 0, and constrained to be nonnullable.")
                                 .arg(q(column)));
}

ServerError identitySeed(const QString &column)
{
    return ServerError(2752, QStringLiteral("Identity column %1 contains invalid SEED.").arg(q(column)));
}

ServerError identityIncrement(const QString &column)
{
    return ServerError(2753, QStringLiteral("Identity column %1 contains invalid INCREMENT.").arg(q(column)));
}

// The text lists the ways out: allow nulls, give a DEFAULT, use an identity or timestamp column,
// or empty the table. It applies only when none of them holds, which the caller has to establish
// first.
ServerError notNullColumnOnNonEmptyTable(const QString &column, const QString &table)
{
    return ServerError(4901, QStringLiteral("ALTER TABLE only allows columns to be added that can "
                                            "contain nulls, or have a DEFAULT definition specified, "
                                            "or the column being added is an identity or timestamp "
                                            "column, or alternatively if none of the previous "
                                            "conditions are satisfied the table must be empty to "
                                            "allow addition of this column. Column %1 cannot be "
                                            "added to non-empty table %2 because it does not "
                                            "satisfy these conditions.")
                                 .arg(q(column), q(table)));
}

// The statement opens the sentence, so it is passed as it should be read, for example "CREATE
// DATABASE".
ServerError notInTransaction(const QString &statement)
{
    return ServerError(226, QStringLiteral("%1 statement not allowed within multi-statement "
                                           "transaction.")
                                .arg(statement));
}

// osError has to be an errno value, since strerror turns it into the text in parentheses. The
// caller should save errno right after the failing call, before another library call can change
// it.
ServerError cannotOpenBackupDevice(const QString &file, int osError)
{
    return ServerError(3201, QStringLiteral("Cannot open backup device %1. Operating system error "
                                            "%2(%3).")
                                 .arg(q(file), QString::number(osError),
                                      QString::fromLocal8Bit(std::strerror(osError))));
}

ServerError badMediaFamily(const QString &file)
{
    return ServerError(3241, QStringLiteral("The media family on device %1 is incorrectly formed. "
                                            "SQL Server cannot process this media family.")
                                 .arg(q(file)));
}

// For a restore over an existing database without replace, when the backup comes from another one.
// The name is that of the existing target, not of the database in the backup.
ServerError backupOfOtherDatabase(const QString &name)
{
    return ServerError(3154, QStringLiteral("The backup set holds a backup of a database other "
                                            "than the existing %1 database.")
                                 .arg(q(name)));
}

// The counterpart of backupOfOtherDatabase when the backup is of the same database. The text
// mentions the log, yet the condition behind it is a restore without replace.
ServerError tailNotBackedUp(const QString &name)
{
    return ServerError(3159, QStringLiteral("The tail of the log for the database \"%1\" has not "
                                            "been backed up. Use BACKUP LOG WITH NORECOVERY to "
                                            "backup the log if it contains work you do not want "
                                            "to lose. Use the WITH REPLACE or WITH STOPAT clause "
                                            "of the RESTORE statement to just overwrite the "
                                            "contents of the log.")
                                 .arg(name));
}

// For qualified names such as "c.Nombre", passed whole with their dots; invalidColumn is the
// message for a single name.
ServerError multiPartNotBound(const QString &identifier)
{
    return ServerError(4104, QStringLiteral("The multi-part identifier \"%1\" could not be bound.")
                                 .arg(identifier));
}

ServerError ambiguousTable(const QString &name)
{
    return ServerError(8154, QStringLiteral("The table %1 is ambiguous.").arg(q(name)));
}

// The flag changes both the number and the clause named: 8121 with "HAVING clause", 8120 with
// "select list".
ServerError notGrouped(const QString &column, bool inHaving)
{
    return ServerError(inHaving ? 8121 : 8120,
                       QStringLiteral("Column %1 is invalid in the %2 because it is not contained in either an "
                                      "aggregate function or the GROUP BY clause.")
                           .arg(q(column), inHaving ? QStringLiteral("HAVING clause") : QStringLiteral("select list")));
}

ServerError arithmeticOverflow(const QString &type)
{
    return ServerError(8115, QStringLiteral("Arithmetic overflow error converting expression to "
                                            "data type %1.")
                                 .arg(type));
}

// Both type names go in bare, source first, and are strings, so swapping them reverses the meaning
// of the message without a compile error.
ServerError explicitConversion(const QString &from, const QString &to)
{
    return ServerError(529, QStringLiteral("Explicit conversion from data type %1 to %2 is not allowed.").arg(from, to));
}

// The message is used as it stands, so placeholders have to be filled beforehand, as Server::open
// does with the folder path. These errors all share the number 50000 and can be told apart only by
// their text.
ServerError general(const QString &message)
{
    return ServerError(50000, message);
}

} // namespace server::errors
