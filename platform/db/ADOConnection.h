#pragma once
// TADOConnection: the platform's ADO connection over the server layer. Its connection string
// names the catalog ("Initial Catalog") and the server ("Data Source"); with the provider
// "PostgreSQL" the server is that PostgreSQL site, with any other the embedded server on the
// data folder registered for that name (RegisterServer), else the default data folder, else a
// folder of that path. Errors of the server reach callers as EOleException with the
// server's text.
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <memory>

namespace server {
class Server;
class Session;
} // namespace server

class TCustomADODataSet;

enum class TIsolationLevel { ilUnspecified, ilReadUncommitted, ilReadCommitted, ilRepeatableRead, ilSerializable };

class TADOConnection : public QObject
{
    Q_OBJECT
public:
    explicit TADOConnection(QObject *owner = nullptr);
    ~TADOConnection() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    // Folder of the embedded server used for every "Data Source" without its own folder.
    static void SetDefaultDataFolder(const QString &folder);
    static QString DefaultDataFolder();
    // The data folder of a server name ("Data Source"), compared without regard to case.
    static void RegisterServer(const QString &serverName, const QString &folder);
    // With "Provider=PostgreSQL" the connection goes to a PostgreSQL site instead: "Data
    // Source" is host[:port][/database] or a socket folder, "User ID" and "Password" the
    // login, and these libpq keywords ("sslmode=require …") are added to every such connection.
    static void SetPostgresParameters(const QString &keywords);
    static QString PostgresParameters();

    QString ConnectionString() const { return m_connectionString; }
    void SetConnectionString(const QString &text); // closes an open connection first
    // The catalog: DefaultDatabase when set, else the string's "Initial Catalog".
    QString DefaultDatabase() const { return m_defaultDatabase; }
    void SetDefaultDatabase(const QString &name) { m_defaultDatabase = name; }
    QString DatabaseName() const;
    QString ApplicationName() const;
    bool LoginPrompt() const { return m_loginPrompt; }
    void SetLoginPrompt(bool on) { m_loginPrompt = on; }
    int CommandTimeout() const { return m_commandTimeout; }
    void SetCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    TIsolationLevel IsolationLevel() const { return m_isolationLevel; }
    void SetIsolationLevel(TIsolationLevel level) { m_isolationLevel = level; }

    // A read-only connection: nothing it runs may change a database (the server's read-only
    // session); a statement that writes fails with the server's error. Applies from the next
    // opening, and at once to an open connection.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);

    bool Connected() const { return m_session != nullptr || !m_sessionDatabase.isEmpty(); }
    void SetConnected(bool on);
    void Open();
    // Opens the connection as Open() does (the server is reached and AfterConnect runs), but
    // its session on the database is made by the first statement that needs it: for a
    // connection opened beside another on the same database that a run may never use.
    void OpenOnFirstUse();
    void Close(); // closes the data sets that use the connection first

    // Transactions (nesting count as the server keeps it).
    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;

    // Runs a statement batch; returns the rows the last statement touched.
    int Execute(const QString &sql, const QHash<QString, Variant> &params = {});

    // The open session (opening the connection when needed).
    server::Session &Session();

    TNotifyEvent BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // Used by the data sets.
    void RegisterDataSet(TCustomADODataSet *ds);
    void UnregisterDataSet(TCustomADODataSet *ds);

private:
    QString m_connectionString;
    QString m_defaultDatabase;
    bool m_loginPrompt = true;
    int m_commandTimeout = 30;
    TIsolationLevel m_isolationLevel = TIsolationLevel::ilReadCommitted;
    bool m_readOnly = false;
    std::shared_ptr<server::Server> m_server;
    std::unique_ptr<server::Session> m_session;
    QString m_sessionDatabase; // the database of a session still to be made
    void Connect(bool sessionNow);
    QList<TCustomADODataSet *> m_dataSets;
};

// Runs `f`, turning the server's errors into EOleException with the server's text.
void RunOnServer(const std::function<void()> &f);
