#pragma once
// The tables inside every database file that keep its declared schema (krm_database,
// krm_tables, krm_columns, krm_indexes, krm_index_keys, krm_identity) and, in master, the
// server's lists of databases and sessions (krm_sysdatabases, krm_sessions).
#include <QString>

struct sqlite3;

namespace server::catalogstore {

struct DatabaseInfo
{
    QString name;       // declared name of the database
    QString collation;  // its collation
    int catalogVersion = 0;
};

// Creates the catalogue tables in `schema` when missing (master's lists too when `master`).
void createTables(sqlite3 *db, const QString &schema, bool master);

// A new database file: catalogue tables, its one krm_database row and the catalogue views.
void initialize(sqlite3 *db, const QString &name, const QString &collation, bool master);

// Reads krm_database of `schema`; false when the file has none (not a database of ours).
bool readInfo(sqlite3 *db, const QString &schema, DatabaseInfo *info);

// Brings the catalogue views of `schema` up to date when the file carries older ones.
void upgrade(sqlite3 *db, const QString &schema, bool master);

// Changes the declared name kept in the file (restore under another name).
void rename(sqlite3 *db, const QString &schema, const QString &name);

// The current time in the stored date-time form "yyyy-mm-dd hh:nn:ss.zzz".
QString now();

} // namespace server::catalogstore
