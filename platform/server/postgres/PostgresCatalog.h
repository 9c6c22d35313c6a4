#pragma once
// The declared schema of one database of a PostgreSQL site (see Catalog.h), kept in tables of
// the database's own schema (krm_tables, krm_columns, krm_indexes, krm_index_keys, krm_checks,
// krm_views and the sequence krm_object_ids, made by the first DDL), and the PostgreSQL DDL
// that stands for it (PgTypes.h: types, collations, keys, length checks).
//
// Each DDL statement is one script sent in one round trip: the engine's DDL and the rows that
// describe it commit together, inside the transaction of the session when one is open. It
// bumps the database's DDL version in krm.databases (which serializes DDL on one database and
// changes the connection's schema generation, so that every process translates again) and is
// announced on the channel krm_ddl with the schema's name.
//
// A view is described by its rows; the relation of its name in the schema is an empty view
// that keeps the name taken and marks each change of the view in the schema's generation.
#include "platform/server/Catalog.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace server {

class PostgresConnection;
namespace postgres {
class PgConnection;
}

// The tables the layer declared in one schema, as read under one schema generation. The
// connections of a process share the last one read of each schema (PostgresDriver), so that
// a connection opened on a database whose schema did not change reads nothing again.
struct DeclaredSchema
{
    qint64 generation = 0;
    bool stored = false;                                   // the schema has its krm_tables
    QHash<QString, std::shared_ptr<const TableDef>> tables; // lower-case name
    QStringList names;                                      // in object id order
};

class PostgresCatalog final : public Catalog
{
public:
    // The catalogue of `databaseName`, reached as `schema` on `connection`; `collation` is
    // the database's.
    PostgresCatalog(PostgresConnection &connection, const QString &schema, const QString &databaseName,
                    const QString &collation);
    ~PostgresCatalog() override;

    // The statements that make the tables describing the declared objects of `schema` (run
    // when the database is created).
    static QString storeScript(const QString &schema);

    // The tables and views `schema` declares, as its rows on `connection` read them (inside
    // the connection's transaction, a snapshot when it is one), in the order they were made.
    static QList<TableDef> declaredTables(postgres::PgConnection &connection, const QString &schema);
    // The statements that make the table or view `def` in `schema`, whose store is made, and
    // the rows that declare it: a table's CHECK conditions in PostgreSQL SQL (CheckDef::sqlite),
    // a view by its definition and columns. Run by whoever makes a schema whole at once (RESTORE).
    static QStringList declareScript(const QString &schema, const QString &collation, const TableDef &def);

    // The statements that give the IDENTITY columns declared in `schema` the triggers a table
    // is made with today (@@IDENTITY, the counter past values given explicitly, no UPDATE of
    // the column) where they lack them: tables of a site made before the layer made them.
    static QStringList missingIdentityTriggers(postgres::PgConnection &connection, const QString &schema);

    QString databaseName() const override;
    QString schema() const override;
    QString collation() const override;

    // A declared table or view; else a relation of the schema made by other means, its
    // columns read from PostgreSQL; null when there is none.
    std::shared_ptr<const TableDef> table(const QString &name) const override;
    QStringList tableNames() const override;

    void createTable(const TableDef &def) override;
    void dropTable(const QString &name) override;
    void createIndex(const QString &table, const IndexDef &index) override;
    void dropIndex(const QString &table, const QString &index) override;
    // `checks`: their conditions in PostgreSQL SQL (CheckDef::sqlite).
    void addColumn(const QString &table, const ColumnDef &column, const QList<CheckDef> &checks = {}) override;
    void createView(const TableDef &def) override;
    void alterView(const TableDef &def) override;
    void dropView(const QString &name) override;
    void truncateTable(const QString &table) override;
    void addDefault(const QString &table, const QString &column, const QString &defaultSql) override;

    qint64 generation() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace server
