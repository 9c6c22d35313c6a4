#include "platform/db/ADOConnection.h"

#include "platform/db/ADODataSet.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/postgres/PgSettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString &DefaultFolder()
{
    static QString folder;
    return folder;
}

QString &PostgresKeywords()
{
    static QString keywords;
    return keywords;
}

bool IsPostgres(const TConnectionString &cs)
{
    return cs.Value(QStringLiteral("Provider")).trimmed().compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

QHash<QString, QString> &ServerFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString FolderOf(const QString &serverName)
{
    const QString key = serverName.trimmed().toLower();
    if (ServerFolders().contains(key)) return ServerFolders().value(key);
    if (!DefaultFolder().isEmpty()) return DefaultFolder();
    if (!serverName.isEmpty() && QFileInfo(serverName).isDir()) return serverName;
    return QString();
}

} // namespace

void RunOnServer(const std::function<void()> &f)
{
    try {
        f();
    } catch (const server::ServerError &e) {
        throw EOleException(e.message(), e.number());
    }
}

TADOConnection::TADOConnection(QObject *owner) : QObject(owner) {}

TADOConnection::~TADOConnection()
{
    // the data sets on the connection close with it, as the platform's do
    for (TCustomADODataSet *ds : QList<TCustomADODataSet *>(m_dataSets)) {
        try {
            ds->Close();
        } catch (...) {
        }
        ds->ConnectionDestroyed();
    }
    m_dataSets.clear();
    m_session.reset();
}

void TADOConnection::SetDefaultDataFolder(const QString &folder)
{
    DefaultFolder() = folder;
}

QString TADOConnection::DefaultDataFolder()
{
    return DefaultFolder();
}

void TADOConnection::RegisterServer(const QString &serverName, const QString &folder)
{
    ServerFolders().insert(serverName.trimmed().toLower(), folder);
}

void TADOConnection::SetPostgresParameters(const QString &keywords)
{
    PostgresKeywords() = keywords;
}

QString TADOConnection::PostgresParameters()
{
    return PostgresKeywords();
}

void TADOConnection::SetConnectionString(const QString &text)
{
    if (text == m_connectionString) return;
    if (Connected()) Close();
    m_connectionString = text;
}

QString TADOConnection::DatabaseName() const
{
    if (!m_defaultDatabase.isEmpty()) return m_defaultDatabase;
    return TConnectionString(m_connectionString).Value(QStringLiteral("Initial Catalog"));
}

QString TADOConnection::ApplicationName() const
{
    return TConnectionString(m_connectionString).Value(QStringLiteral("Application Name"));
}

void TADOConnection::SetConnected(bool on)
{
    if (on) Open();
    else Close();
}

void TADOConnection::Open()
{
    Connect(true);
}

void TADOConnection::OpenOnFirstUse()
{
    Connect(false);
}

void TADOConnection::Connect(bool sessionNow)
{
    if (Connected()) return;
    if (BeforeConnect) BeforeConnect(this);
    const TConnectionString cs(m_connectionString);
    QString database = DatabaseName();
    if (database.isEmpty()) database = QStringLiteral("master");
    if (IsPostgres(cs)) {
        server::postgres::PgSettings site;
        site.serverName = cs.Value(QStringLiteral("Data Source"));
        site.user = cs.Value(QStringLiteral("User ID"));
        site.password = cs.Value(QStringLiteral("Password"));
        site.parameters = PostgresKeywords();
        RunOnServer([&] { m_server = server::Server::open(site); });
    } else {
        const QString folder = FolderOf(cs.Value(QStringLiteral("Data Source")));
        if (folder.isEmpty())
            throw EOleException(QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied."));
        RunOnServer([&] { m_server = server::Server::open(folder); });
    }
    m_sessionDatabase = database;
    if (sessionNow) {
        try {
            Session();
        } catch (...) {
            m_sessionDatabase.clear();
            throw;
        }
    }
    if (AfterConnect) AfterConnect(this);
}

void TADOConnection::SetReadOnly(bool on)
{
    m_readOnly = on;
    if (m_session) RunOnServer([&] { m_session->setReadOnly(on); });
}

void TADOConnection::Close()
{
    if (!Connected()) return;
    if (BeforeDisconnect) BeforeDisconnect(this);
    for (TCustomADODataSet *ds : QList<TCustomADODataSet *>(m_dataSets)) ds->Close();
    m_session.reset();
    m_sessionDatabase.clear();
    if (AfterDisconnect) AfterDisconnect(this);
}

server::Session &TADOConnection::Session()
{
    Open();
    if (!m_session) {
        RunOnServer([&] {
            auto session = std::make_unique<server::Session>(m_server, m_sessionDatabase);
            if (m_readOnly) session->setReadOnly(true);
            m_session = std::move(session);
        });
    }
    return *m_session;
}

int TADOConnection::BeginTrans()
{
    RunOnServer([&] { Session().execute(QStringLiteral("BEGIN TRANSACTION")); });
    return m_session->transactionCount();
}

void TADOConnection::CommitTrans()
{
    RunOnServer([&] { Session().execute(QStringLiteral("COMMIT TRANSACTION")); });
}

void TADOConnection::RollbackTrans()
{
    RunOnServer([&] { Session().execute(QStringLiteral("ROLLBACK TRANSACTION")); });
}

bool TADOConnection::InTransaction() const
{
    return m_session && m_session->transactionCount() > 0;
}

int TADOConnection::Execute(const QString &sql, const QHash<QString, Variant> &params)
{
    qint64 rows = 0;
    RunOnServer([&] { rows = Session().execute(sql, params).rowsAffected; });
    return int(rows);
}

void TADOConnection::RegisterDataSet(TCustomADODataSet *ds)
{
    if (!m_dataSets.contains(ds)) m_dataSets.append(ds);
}

void TADOConnection::UnregisterDataSet(TCustomADODataSet *ds)
{
    m_dataSets.removeAll(ds);
}
