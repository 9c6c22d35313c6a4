/*
 * Adapts a prepared PostgreSQL statement to the layer's engine interface. Binding and reading go
 * straight to the wrapped statement, while execution is put off until the first row is asked for
 * and then goes through the connection. The schema-change counts of the connection are mixed into
 * the statement's own counters.
 */
#include "platform/server/postgres/PostgresStatement.h"

#include "platform/server/postgres/PgStatement.h"
#include "platform/server/postgres/PostgresConnection.h"

namespace server {

// Keeps references only: the connection and the prepared statement must outlive this object.
PostgresStatement::PostgresStatement(PostgresConnection &connection, postgres::PgStatement &statement)
    : m_connection(connection), m_statement(statement)
{
}

int PostgresStatement::parameterCount() const
{
    return m_statement.parameterCount();
}

void PostgresStatement::bindNull(int index)
{
    m_statement.bindNull(index);
}

void PostgresStatement::bindInteger(int index, qint64 value)
{
    m_statement.bindInteger(index, value);
}

void PostgresStatement::bindDouble(int index, double value)
{
    m_statement.bindDouble(index, value);
}

void PostgresStatement::bindText(int index, const QString &value)
{
    m_statement.bindText(index, value);
}

void PostgresStatement::bindBlob(int index, const QByteArray &value)
{
    m_statement.bindBlob(index, value);
}

bool PostgresStatement::next()
{
    // The flag is set after run returns, so when run throws, the following call tries again
    // instead of reading rows that never came.
    if (!m_ran) {
        m_connection.run(m_statement);
        m_ran = true;
    }
    return m_statement.next();
}

void PostgresStatement::reset()
{
    // Both steps belong together: clearing the flag is what makes the following next() execute the
    // statement again.
    m_statement.reset();
    m_ran = false;
}

int PostgresStatement::columnCount() const
{
    return m_statement.columnCount();
}

QString PostgresStatement::columnName(int column) const
{
    return m_statement.columnName(column);
}

Variant PostgresStatement::value(int column, const ColumnReading &reading, bool raw) const
{
    return m_statement.value(column, reading, raw);
}

void PostgresStatement::readValue(int column, const ColumnReading &reading, bool raw, Variant &into) const
{
    m_statement.readValue(column, reading, raw, into);
}

qint64 PostgresStatement::rowsChanged() const
{
    return m_statement.rowsChanged();
}

int PostgresStatement::recompileCount() const
{
    return m_statement.readsOnly() ? m_connection.schemaChanges() : 0;
}

int PostgresStatement::runCount() const
{
    // A change of the schema counts as a run by another: the translation is checked again.
    return m_statement.runCount() + m_connection.schemaChangesNoted();
}

} // namespace server
