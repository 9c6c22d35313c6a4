#pragma once
// A prepared statement of a PostgresConnection as the layer's EngineStatement: the
// connection's prepared PgStatement, run through the connection, which puts it inside a
// savepoint in a transaction (SAVEPOINT, statement and RELEASE in one round trip).
#include "platform/server/engine/EngineStatement.h"

namespace server {

namespace postgres {
class PgStatement;
}
class PostgresConnection;

class PostgresStatement final : public EngineStatement
{
public:
    PostgresStatement(PostgresConnection &connection, postgres::PgStatement &statement);

    postgres::PgStatement &statement() const { return m_statement; }

    int parameterCount() const override;
    void bindNull(int index) override;
    void bindInteger(int index, qint64 value) override;
    void bindDouble(int index, double value) override;
    void bindText(int index, const QString &value) override;
    void bindBlob(int index, const QByteArray &value) override;

    // The first call runs the statement through the connection.
    bool next() override;
    void reset() override;

    int columnCount() const override;
    QString columnName(int column) const override;
    Variant value(int column, const ColumnReading &reading, bool raw = false) const override;
    void readValue(int column, const ColumnReading &reading, bool raw, Variant &into) const override;
    qint64 rowsChanged() const override;
    // The statement's runs and the schema changes the connection noted: either makes the
    // translation cache check the schema before trusting a translation again.
    int runCount() const override;
    // The server plans a statement again by itself when the schema under it changes; what
    // counts here is the layer's DDL on the databases the connection reaches, which may change
    // what a translation means (a view, a default). A change announced by the time a SELECT's
    // rows arrive (the server sends the announcements of transactions committed before it,
    // at the latest with its result) has the executor translate it again and run it again.
    // A data change is never run twice: its count stays.
    int recompileCount() const override;

private:
    PostgresConnection &m_connection;
    postgres::PgStatement &m_statement;
    bool m_ran = false;
};

} // namespace server
