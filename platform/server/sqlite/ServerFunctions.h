#pragma once
// SQLite functions of the storage side, registered on every connection:
//   t_object_id(name [, type])  OBJECT_ID: the catalogue id of a table or view, NULL when none;
//                               understands 'T', '[T]', 'dbo.T', 'EMP7.dbo.T', 'EMP7..T'
//   t_db_id([name])             DB_ID: the database id, of the current database without name
//   t_spid_alive(spid)          1 while a session of some process holds the number
//   t_database_files()          JSON array of every database's files (sys.sysaltfiles)
//   krm_identity_inserted(v)    called by IDENTITY triggers: the connection's @@IDENTITY
struct sqlite3;

namespace server {

class SqliteConnection;

void registerServerFunctions(sqlite3 *db, SqliteConnection *connection);

} // namespace server
