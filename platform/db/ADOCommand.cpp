#include "platform/db/ADOCommand.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"

TADOCommand::TADOCommand(QObject *owner) : QObject(owner) {}

TADOCommand::~TADOCommand() = default;

TADOConnection *TADOCommand::Connection() const
{
    return m_connection ? m_connection.data() : m_ownConnection.get();
}

void TADOCommand::SetConnection(TADOConnection *connection)
{
    m_connection = connection;
    m_ownConnection.reset();
}

void TADOCommand::SetConnectionString(const QString &text)
{
    m_connection = nullptr;
    m_ownConnection = std::make_unique<TADOConnection>();
    m_ownConnection->SetConnectionString(text);
}

void TADOCommand::SetCommandText(const QString &text)
{
    m_commandText = text;
    if (m_paramCheck) m_parameters.ParseSQL(text);
}

int TADOCommand::Execute()
{
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(DbConsts::SMissingConnection));
    if (m_commandText.trimmed().isEmpty())
        throw EOleException(QStringLiteral("Command text was not set for the command object."));
    const TBoundStatement bound = m_parameters.Bind(m_commandText);
    return c->Execute(bound.Text, bound.Values);
}
