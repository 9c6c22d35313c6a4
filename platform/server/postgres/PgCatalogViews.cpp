/*
 * Holds the T-SQL of the catalogue views in one constant table and turns a row of it into a
 * TableDef when asked. view() walks the table, compares names without regard to case and passes
 * over the server-wide rows unless the database is master. From the row it finds it splits the
 * column list, puts the database name where %1 stands and returns a definition marked as a view.
 * Nothing is executed here and no state is kept between calls. A row's position also decides its
 * object id, so the order of the table matters.
 */
#include "platform/server/postgres/PgCatalogViews.h"

namespace server::postgres::catalogviews {

namespace {

// One row of the table below. The column names and the select list match by position, so both must
// change together and keep the same count.
struct ViewText
{
    const char *name;
    bool masterOnly;     // a server-wide view, over the site's rows master shows (PostgresSite.h)
    // Split at each comma without trimming: a blank after a comma would become part of the next
    // column's name.
    const char *columns; // the view's column names, comma-separated
    // The name arrives with its quotes, so %1 must not be put inside quotes here.
    const char *select;  // T-SQL over the krm_* tables of the database; %1 is its name as a literal
};

// Properties the krm_* tables do not supply are constants, such as uid 1 or iscomputed 0. TOP
// 2147483647 is the largest INT. The NULL scales of systypes are cast to INT so that the column
// keeps one type through the whole UNION ALL. sys_sysaltfiles works from any database because its
// text names master itself: a database X with dbid 5 gives file 1 in group 1 called X, and file 2
// in group 0 called X_log.
const ViewText kViews[] = {
    {"sysobjects", false, "name,id,xtype,uid,type,crdate,parent_obj",
     "SELECT name, object_id, CASE is_view WHEN 1 THEN 'V' ELSE 'U' END, 1, "
     "CASE is_view WHEN 1 THEN 'V' ELSE 'U' END, created, 0 FROM krm_tables"},
    // TOP keeps sysindexes and sysindexkeys units of their own for the planner: joined with
    // syscolumns (the index list of a database), the tables the three read would otherwise be
    // ordered together, which costs more than reading the whole of them.
    {"sysindexes", false, "id,indid,name,keycnt,status",
     "SELECT TOP 2147483647 t.object_id, i.indid, i.name, "
     "(SELECT COUNT(*) FROM krm_index_keys k WHERE k.table_name = i.table_name AND k.index_name = i.name), "
     "CASE WHEN i.is_unique = 1 THEN 2 ELSE 0 END "
     "FROM krm_indexes i JOIN krm_tables t ON t.name = i.table_name"},
    {"sysindexkeys", false, "id,indid,colid,keyno",
     "SELECT TOP 2147483647 t.object_id, i.indid, c.colid, k.keyno FROM krm_index_keys k "
     "JOIN krm_indexes i ON i.table_name = k.table_name AND i.name = k.index_name "
     "JOIN krm_tables t ON t.name = k.table_name "
     "JOIN krm_columns c ON c.table_name = k.table_name AND c.name = k.column_name"},
    {"syscolumns", false, "name,id,xtype,xusertype,length,prec,scale,colid,isnullable,collation,iscomputed,colstat",
     "SELECT c.name, t.object_id, c.xtype, c.xtype, c.sys_length, c.sys_prec, c.sys_scale, c.colid, "
     "c.nullable, c.collation_name, 0, c.is_identity "
     "FROM krm_columns c JOIN krm_tables t ON t.name = c.table_name"},
    // The types SQL Server lists, as the embedded engine's systypes does.
    {"systypes", false, "name,xtype,xusertype,length,prec,scale",
     "SELECT 'image', 34, 34, 16, 0, CAST(NULL AS INT)"
     " UNION ALL SELECT 'text', 35, 35, 16, 0, CAST(NULL AS INT)"
     " UNION ALL SELECT 'uniqueidentifier', 36, 36, 16, 0, CAST(NULL AS INT)"
     " UNION ALL SELECT 'date', 40, 40, 3, 10, 0"
     " UNION ALL SELECT 'tinyint', 48, 48, 1, 3, 0"
     " UNION ALL SELECT 'smallint', 52, 52, 2, 5, 0"
     " UNION ALL SELECT 'int', 56, 56, 4, 10, 0"
     " UNION ALL SELECT 'smalldatetime', 58, 58, 4, 16, 0"
     " UNION ALL SELECT 'real', 59, 59, 4, 24, CAST(NULL AS INT)"
     " UNION ALL SELECT 'money', 60, 60, 8, 19, 4"
     " UNION ALL SELECT 'datetime', 61, 61, 8, 23, 3"
     " UNION ALL SELECT 'float', 62, 62, 8, 53, CAST(NULL AS INT)"
     " UNION ALL SELECT 'ntext', 99, 99, 16, 0, CAST(NULL AS INT)"
     " UNION ALL SELECT 'bit', 104, 104, 1, 1, 0"
     " UNION ALL SELECT 'decimal', 106, 106, 17, 38, 38"
     " UNION ALL SELECT 'numeric', 108, 108, 17, 38, 38"
     " UNION ALL SELECT 'smallmoney', 122, 122, 4, 10, 4"
     " UNION ALL SELECT 'bigint', 127, 127, 8, 19, 0"
     " UNION ALL SELECT 'varbinary', 165, 165, 8000, 8000, CAST(NULL AS INT)"
     " UNION ALL SELECT 'varchar', 167, 167, 8000, 8000, CAST(NULL AS INT)"
     " UNION ALL SELECT 'binary', 173, 173, 8000, 8000, CAST(NULL AS INT)"
     " UNION ALL SELECT 'char', 175, 175, 8000, 8000, CAST(NULL AS INT)"
     " UNION ALL SELECT 'nvarchar', 231, 231, 8000, 4000, CAST(NULL AS INT)"
     " UNION ALL SELECT 'nchar', 239, 239, 8000, 4000, CAST(NULL AS INT)"},
    {"sys_objects", false,
     "name,object_id,principal_id,schema_id,parent_object_id,type,type_desc,create_date,modify_date,is_ms_shipped",
     "SELECT name, object_id, NULL, 1, 0, CASE is_view WHEN 1 THEN 'V' ELSE 'U' END, "
     "CASE is_view WHEN 1 THEN 'VIEW' ELSE 'USER_TABLE' END, created, created, 0 FROM krm_tables"},
    {"sys_views", false,
     "name,object_id,principal_id,schema_id,parent_object_id,type,type_desc,create_date,modify_date,is_ms_shipped",
     "SELECT name, object_id, NULL, 1, 0, 'V', 'VIEW', created, created, 0 FROM krm_tables WHERE is_view = 1"},
    {"information_schema_columns", false,
     "TABLE_CATALOG,TABLE_SCHEMA,TABLE_NAME,COLUMN_NAME,ORDINAL_POSITION,COLUMN_DEFAULT,IS_NULLABLE,DATA_TYPE,"
     "CHARACTER_MAXIMUM_LENGTH,CHARACTER_OCTET_LENGTH,NUMERIC_PRECISION,NUMERIC_PRECISION_RADIX,NUMERIC_SCALE,"
     "DATETIME_PRECISION,CHARACTER_SET_NAME,COLLATION_NAME",
     "SELECT %1, 'dbo', c.table_name, c.name, c.colid, c.column_default, "
     "CASE c.nullable WHEN 1 THEN 'YES' ELSE 'NO' END, c.type, c.char_max_length, c.char_octet_length, "
     "c.num_prec, c.num_radix, c.num_scale, c.datetime_prec, "
     "CASE WHEN c.collation_name IS NULL THEN NULL ELSE 'iso_1' END, c.collation_name "
     "FROM krm_columns c JOIN krm_tables t ON t.name = c.table_name"},
    {"information_schema_tables", false, "TABLE_CATALOG,TABLE_SCHEMA,TABLE_NAME,TABLE_TYPE",
     "SELECT %1, 'dbo', name, CASE is_view WHEN 1 THEN 'VIEW' ELSE 'BASE TABLE' END FROM krm_tables"},
    {"information_schema_views", false, "TABLE_CATALOG,TABLE_SCHEMA,TABLE_NAME,VIEW_DEFINITION,CHECK_OPTION,IS_UPDATABLE",
     "SELECT %1, 'dbo', t.name, v.definition, 'NONE', 'NO' "
     "FROM krm_tables t JOIN krm_views v ON v.name = t.name WHERE t.is_view = 1"},
    {"sysdatabases", true, "name,dbid,sid,mode,status,status2,crdate,reserved,category,cmptlevel,filename,version",
     "SELECT name, dbid, NULL, 0, 65544, 1090520064, crdate, CAST('1900-01-01 00:00:00.000' AS DATETIME), 0, 100, "
     "'', 661 FROM krm_sysdatabases"},
    {"sysprocesses", true,
     "spid,kpid,blocked,waittype,dbid,uid,cpu,physical_io,memusage,login_time,last_batch,ecid,open_tran,status,"
     "hostname,program_name,hostprocess,cmd,nt_domain,nt_username,net_address,net_library,loginame",
     "SELECT spid, 0, 0, NULL, dbid, 1, 0, 0, 0, login_time, login_time, 0, 0, status, hostname, program_name, "
     "CAST(pid AS VARCHAR(10)), 'AWAITING COMMAND', '', loginame, '', 'LPC', loginame FROM krm_sessions"},
    // The files of every database of the site, as a restore reads them: a database is a
    // schema here, and its data and log "files" are the logical names the layer gives it
    // ("X" and "X_log", RESTORE FILELISTONLY's too), which stand for their physical names.
    {"sys_sysaltfiles", false, "fileid,groupid,size,maxsize,growth,status,dbid,name,filename",
     "SELECT CAST(1 AS SMALLINT), CAST(1 AS SMALLINT), 0, -1, 10, 2, CAST(dbid AS SMALLINT), name, name "
     "FROM master..krm_sysdatabases "
     "UNION ALL SELECT CAST(2 AS SMALLINT), CAST(0 AS SMALLINT), 0, -1, 10, 2, CAST(dbid AS SMALLINT), "
     "name + '_log', name + '_log' FROM master..krm_sysdatabases"},
};

// Doubles the quotes inside the text before adding the outer ones: O'Brien becomes 'O''Brien', so
// a quote in a name cannot end the literal early.
QString tsqlLiteral(const QString &text)
{
    QString s = text;
    s.replace(u'\'', QLatin1String("''"));
    return u'\'' + s + u'\'';
}

} // namespace

// A linear search that builds a new definition for each call. The definition carries the table's
// spelling, not the caller's: asked for SYSOBJECTS, it is named sysobjects.
std::shared_ptr<const TableDef> view(const QString &name, const QString &databaseName)
{
    // Goes down by one for each row passed over, master-only rows included, so a view has the same
    // id in every database: sysobjects is -100, sysindexes -101, sysdatabases -110. A row inserted
    // in the middle shifts the ids of all rows after it; one added at the end shifts none.
    int id = -100;
    for (const ViewText &text : kViews) {
        const QString viewName = QString::fromLatin1(text.name);
        const bool master = databaseName.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0;
        // A master-only row asked for from another database counts as no match, so the search runs
        // on to the end and gives null.
        if (viewName.compare(name, Qt::CaseInsensitive) != 0 || (text.masterOnly && !master)) {
            --id;
            continue;
        }
        auto def = std::make_shared<TableDef>();
        def->name = viewName;
        def->isView = true;
        def->objectId = id;
        def->viewColumns = QString::fromLatin1(text.columns).split(u',');
        QString select = QString::fromLatin1(text.select);
        // Qt's arg() warns when a text has no placeholder, hence the test. For a database Shop, %1
        // becomes 'Shop', quotes included.
        if (select.contains(QLatin1String("%1")))
            select = select.arg(tsqlLiteral(databaseName));
        def->viewDefinition = select;
        return def;
    }
    return nullptr;
}

// Ignores masterOnly, so the list includes sysdatabases and sysprocesses, for which view() answers
// null outside master.
QStringList names()
{
    QStringList out;
    for (const ViewText &text : kViews)
        out << QString::fromLatin1(text.name);
    return out;
}

} // namespace server::postgres::catalogviews
