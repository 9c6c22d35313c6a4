/*
 * Imitates SQL Server's catalogue with SQLite views over the krm_* tables. One static list,
 * kViews, feeds two uses: create turns it into DROP and CREATE VIEW statements for a file, and a
 * registry built on first use turns the same entries into TableDef objects that view hands out.
 * Column names and types come from the entry's column text in both cases, so the stored view and
 * its definition agree. After a change to an entry kVersion has to rise, because
 * catalogstore::upgrade rebuilds the views only in files with a lower number.
 */
#include "platform/server/sqlite/CatalogViews.h"

#include "platform/server/sqlite/SqliteAccess.h"

#include <QHash>
#include <QRegularExpression>

namespace server::catalogviews {

namespace {

struct ViewText
{
    // Goes into the SQL unquoted, so it must be a plain identifier. Its lower-case form is the
    // registry key.
    const char *name;
    bool masterOnly;
    // Must list as many columns as the SELECT yields, in the same order. No semicolon may follow
    // the last one: the empty piece after it would become a column without a name.
    const char *columns; // "name type; name type(n); …" in SQL Server terms
    const char *select;  // the view's SELECT over the krm_* tables of its own file
};

// Raise this with any change to kViews, or existing files keep the views they have.
constexpr int kVersion = 2;

// Columns with nothing behind them in the krm_* tables are filled with constants or NULL. In
// systypes the second value serves twice: ('image', 34, 16, 0, NULL) becomes image, 34, 34, 16, 0,
// NULL, so xtype and xusertype are equal. t_database_files and t_spid_alive are not SQLite
// built-ins. CREATE VIEW does not check for them, so a connection that lacks them fails only when
// it queries sys_sysaltfiles or sysprocesses.
const ViewText kViews[] = {
    {"sysobjects", false,
     "name nvarchar(128); id int; xtype char(2); uid smallint; type char(2); crdate datetime; "
     "parent_obj int",
     "SELECT name, object_id, CASE is_view WHEN 1 THEN 'V' ELSE 'U' END, 1, "
     "CASE is_view WHEN 1 THEN 'V' ELSE 'U' END, created, 0 FROM krm_tables"},
    {"sysindexes", false,
     "id int; indid smallint; name nvarchar(128); keycnt smallint; status int",
     "SELECT t.object_id, i.indid, i.name, "
     "(SELECT COUNT(*) FROM krm_index_keys k WHERE k.table_name = i.table_name AND "
     "k.index_name = i.name), CASE WHEN i.is_unique = 1 THEN 2 ELSE 0 END "
     "FROM krm_indexes i JOIN krm_tables t ON t.name = i.table_name"},
    {"sysindexkeys", false, "id int; indid smallint; colid smallint; keyno smallint",
     "SELECT t.object_id, i.indid, c.colid, k.keyno FROM krm_index_keys k "
     "JOIN krm_indexes i ON i.table_name = k.table_name AND i.name = k.index_name "
     "JOIN krm_tables t ON t.name = k.table_name "
     "JOIN krm_columns c ON c.table_name = k.table_name AND c.name = k.column_name"},
    {"syscolumns", false,
     "name nvarchar(128); id int; xtype tinyint; xusertype smallint; length smallint; "
     "prec smallint; scale int; colid smallint; isnullable int; collation nvarchar(128); "
     "iscomputed int; colstat smallint",
     "SELECT c.name, t.object_id, c.xtype, c.xtype, c.sys_length, c.sys_prec, c.sys_scale, "
     "c.colid, c.nullable, c.collation_name, 0, CASE c.is_identity WHEN 1 THEN 1 ELSE 0 END "
     "FROM krm_columns c JOIN krm_tables t ON t.name = c.table_name"},
    {"systypes", false,
     "name nvarchar(128); xtype tinyint; xusertype smallint; length smallint; prec smallint; "
     "scale tinyint",
     "SELECT column1, column2, column2, column3, column4, column5 FROM (VALUES "
     "('image', 34, 16, 0, NULL), ('text', 35, 16, 0, NULL), "
     "('uniqueidentifier', 36, 16, 0, NULL), ('date', 40, 3, 10, 0), ('tinyint', 48, 1, 3, 0), "
     "('smallint', 52, 2, 5, 0), ('int', 56, 4, 10, 0), ('smalldatetime', 58, 4, 16, 0), "
     "('real', 59, 4, 24, NULL), ('money', 60, 8, 19, 4), ('datetime', 61, 8, 23, 3), "
     "('float', 62, 8, 53, NULL), ('ntext', 99, 16, 0, NULL), ('bit', 104, 1, 1, 0), "
     "('decimal', 106, 17, 38, 38), ('numeric', 108, 17, 38, 38), "
     "('smallmoney', 122, 4, 10, 4), ('bigint', 127, 8, 19, 0), "
     "('varbinary', 165, 8000, 8000, NULL), ('varchar', 167, 8000, 8000, NULL), "
     "('binary', 173, 8000, 8000, NULL), ('char', 175, 8000, 8000, NULL), "
     "('nvarchar', 231, 8000, 4000, NULL), ('nchar', 239, 8000, 4000, NULL))"},
    {"sys_objects", false,
     "name nvarchar(128); object_id int; principal_id int; schema_id int; "
     "parent_object_id int; type char(2); type_desc nvarchar(60); create_date datetime; "
     "modify_date datetime; is_ms_shipped bit",
     "SELECT name, object_id, NULL, 1, 0, CASE is_view WHEN 1 THEN 'V' ELSE 'U' END, "
     "CASE is_view WHEN 1 THEN 'VIEW' ELSE 'USER_TABLE' END, created, created, 0 "
     "FROM krm_tables"},
    {"sys_sysaltfiles", false,
     "fileid smallint; groupid smallint; size int; maxsize int; growth int; status int; "
     "dbid smallint; name nvarchar(128); filename nvarchar(260)",
     "SELECT value ->> '$.fileid', CASE value ->> '$.fileid' WHEN 1 THEN 1 ELSE 0 END, "
     "value ->> '$.size', -1, 10, 2, value ->> '$.dbid', value ->> '$.name', "
     "value ->> '$.filename' FROM json_each(t_database_files())"},
    {"information_schema_columns", false,
     "TABLE_CATALOG nvarchar(128); TABLE_SCHEMA nvarchar(128); TABLE_NAME nvarchar(128); "
     "COLUMN_NAME nvarchar(128); ORDINAL_POSITION int; COLUMN_DEFAULT nvarchar(4000); "
     "IS_NULLABLE varchar(3); DATA_TYPE nvarchar(128); CHARACTER_MAXIMUM_LENGTH int; "
     "CHARACTER_OCTET_LENGTH int; NUMERIC_PRECISION tinyint; NUMERIC_PRECISION_RADIX smallint; "
     "NUMERIC_SCALE int; DATETIME_PRECISION smallint; CHARACTER_SET_NAME nvarchar(128); "
     "COLLATION_NAME nvarchar(128)",
     "SELECT (SELECT name FROM krm_database LIMIT 1), 'dbo', c.table_name, c.name, c.colid, "
     "c.column_default, CASE c.nullable WHEN 1 THEN 'YES' ELSE 'NO' END, c.type, "
     "c.char_max_length, c.char_octet_length, c.num_prec, c.num_radix, c.num_scale, "
     "c.datetime_prec, CASE WHEN c.collation_name IS NULL THEN NULL ELSE 'iso_1' END, "
     "c.collation_name FROM krm_columns c"},
    {"information_schema_tables", false,
     "TABLE_CATALOG nvarchar(128); TABLE_SCHEMA nvarchar(128); TABLE_NAME nvarchar(128); "
     "TABLE_TYPE varchar(10)",
     "SELECT (SELECT name FROM krm_database LIMIT 1), 'dbo', name, "
     "CASE is_view WHEN 1 THEN 'VIEW' ELSE 'BASE TABLE' END FROM krm_tables"},
    {"information_schema_views", false,
     "TABLE_CATALOG nvarchar(128); TABLE_SCHEMA nvarchar(128); TABLE_NAME nvarchar(128); "
     "VIEW_DEFINITION nvarchar(4000); CHECK_OPTION varchar(7); IS_UPDATABLE varchar(2)",
     "SELECT (SELECT name FROM krm_database LIMIT 1), 'dbo', t.name, v.definition, 'NONE', 'NO' "
     "FROM krm_tables t JOIN krm_views v ON v.name = t.name WHERE t.is_view = 1"},
    {"sys_views", false,
     "name nvarchar(128); object_id int; principal_id int; schema_id int; "
     "parent_object_id int; type char(2); type_desc nvarchar(60); create_date datetime; "
     "modify_date datetime; is_ms_shipped bit",
     "SELECT name, object_id, NULL, 1, 0, 'V', 'VIEW', created, created, 0 "
     "FROM krm_tables WHERE is_view = 1"},
    {"sysdatabases", true,
     "name nvarchar(128); dbid smallint; sid varbinary(85); mode smallint; status int; "
     "status2 int; crdate datetime; reserved datetime; category int; cmptlevel tinyint; "
     "filename nvarchar(260); version smallint",
     "SELECT name, dbid, NULL, 0, 65544, 1090520064, crdate, '1900-01-01 00:00:00.000', 0, "
     "100, filename, 661 FROM krm_sysdatabases"},
    {"sysprocesses", true,
     "spid smallint; kpid smallint; blocked smallint; waittype varbinary(2); dbid smallint; "
     "uid smallint; cpu int; physical_io bigint; memusage int; login_time datetime; "
     "last_batch datetime; ecid smallint; open_tran smallint; status nchar(30); "
     "hostname nchar(128); program_name nchar(128); hostprocess nchar(10); cmd nchar(16); "
     "nt_domain nchar(128); nt_username nchar(128); net_address nchar(12); "
     "net_library nchar(12); loginame nchar(128)",
     "SELECT spid, 0, 0, NULL, dbid, 1, 0, 0, 0, login_time, login_time, 0, 0, status, "
     "hostname, program_name, CAST(pid AS TEXT), 'AWAITING COMMAND', '', loginame, '', "
     "'LPC', loginame FROM krm_sessions WHERE t_spid_alive(spid)"},
};

// Reads one piece such as " name nvarchar(128)", spaces around it allowed: the captures are name,
// nvarchar and 128. The number counts as a size for text types and varbinary, and as precision and
// scale for decimal and numeric; for other types it is ignored. A missing number reads as 0. Text
// that does not fit the pattern raises no error but gives a column with an empty name.
ColumnDef parseColumn(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\w+)\\s+(\\w+)(?:\\((\\d+)(?:,(\\d+))?\\))?\\s*$"));
    const auto m = re.match(text);
    ColumnDef c;
    c.name = m.captured(1);
    c.type = sqlTypeFromName(m.captured(2));
    if (isTextType(c.type) || c.type == SqlType::VarBinary)
        c.size = m.captured(3).toInt();
    else if (c.type == SqlType::Decimal || c.type == SqlType::Numeric) {
        c.precision = m.captured(3).toInt();
        c.scale = m.captured(4).toInt();
    }
    return c;
}

// Both maps have the same lower-case keys, one pair for each entry of kViews.
struct Registry
{
    QHash<QString, std::shared_ptr<const TableDef>> byName; // lower case
    QHash<QString, bool> masterOnly;
};

const Registry &registry()
{
    // Built once, on the first call; C++ makes that initialisation safe between threads. Nothing
    // changes it afterwards, so it is read without a lock.
    static const Registry r = [] {
        Registry reg;
        // Ids count down in list order: sysobjects gets -100, sysindexes -101, sysindexkeys -102.
        // An entry inserted in the middle shifts the ids of those after it. They are negative,
        // whereas the object counter of a new file starts at 1977058000.
        int id = -100;
        for (const ViewText &text : kViews) {
            auto def = std::make_shared<TableDef>();
            def->name = QString::fromLatin1(text.name);
            def->isView = true;
            def->objectId = id--;
            const QStringList cols = QString::fromLatin1(text.columns).split(QLatin1Char(';'));
            for (const QString &c : cols)
                def->columns.append(parseColumn(c));
            reg.byName.insert(def->name.toLower(), def);
            reg.masterOnly.insert(def->name.toLower(), text.masterOnly);
        }
        return reg;
    }();
    return r;
}

} // namespace

int version()
{
    return kVersion;
}

// Collects the statements for all views in one script and runs it at the end. It opens no
// transaction: initialize calls it inside its own, while upgrade adds none.
void create(sqlite3 *db, const QString &schema, bool master)
{
    const QString s = sqlite::quoteIdentifier(schema) + QLatin1Char('.');
    QString sql;
    for (const ViewText &text : kViews) {
        const QString name = QString::fromLatin1(text.name);
        // The drop comes before the master test, so a file that is not master also loses any
        // server-wide view it carries.
        sql += QStringLiteral("DROP VIEW IF EXISTS ") + s + name + QStringLiteral(";\n");
        if (text.masterOnly && !master)
            continue;
        // Never null, since the registry is built from the same list.
        const auto def = registry().byName.value(name.toLower());
        QStringList columnNames;
        for (const ColumnDef &c : def->columns)
            columnNames << sqlite::quoteIdentifier(c.name);
        // The explicit column list names the results, many of which are bare expressions. Apart
        // from quoting, sysindexkeys becomes "sysindexkeys(id, indid, colid, keyno) AS SELECT
        // t.object_id, i.indid, ...". SQLite reports a wrong number of columns only when the view
        // is queried, not here.
        sql += QStringLiteral("CREATE VIEW ") + s + name + QLatin1Char('(')
            + columnNames.join(QStringLiteral(", ")) + QStringLiteral(") AS ")
            + QString::fromLatin1(text.select) + QStringLiteral(";\n");
    }
    sqlite::exec(db, sql);
}

// The definition returned is the registry's own object, shared by all callers and const for that
// reason.
std::shared_ptr<const TableDef> view(const QString &name, bool master)
{
    const QString key = name.toLower();
    const Registry &r = registry();
    auto it = r.byName.constFind(key);
    // A server-wide view asked for outside master gets the same null as an unknown name, so the
    // caller cannot tell the two apart.
    if (it == r.byName.cend() || (r.masterOnly.value(key) && !master))
        return nullptr;
    return it.value();
}

// Names come in the order and spelling of kViews, without the ones reserved for master unless
// `master` is set.
QStringList names(bool master)
{
    QStringList out;
    for (const ViewText &text : kViews)
        if (master || !text.masterOnly)
            out << QString::fromLatin1(text.name);
    return out;
}

} // namespace server::catalogviews
