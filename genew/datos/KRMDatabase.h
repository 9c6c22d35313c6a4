#pragma once
// TKRMDatabase: the connection component. A connection is described by named parameters
// ("ALIAS NAME", "DATABASE NAME", "SERVER NAME" …) kept in Params, mirrored by properties, and
// turned into the ADO connection string (ConstruirCadenaConexion). Properties and parameters
// always agree, and the connection string always follows the parameters.
//
// On the embedded server "Initial Catalog" (DATABASE NAME) names the database and
// "Data Source" (SERVER NAME) the data folder or a server name registered for one.
#include "platform/db/ADOConnection.h"
#include "platform/rtl/StringList.h"

#include <QString>

enum class TTransIsolation { tiReadCommitted, tiDirtyRead, tiRepeatableRead };

class TKRMDatabase : public TADOConnection
{
    Q_OBJECT
public:
    explicit TKRMDatabase(QObject *owner = nullptr);
    ~TKRMDatabase() override;

    QString AliasName() const { return fAliasName; }
    void SetAliasName(const QString &value);
    // The catalog name the data components compare to find their connection.
    QString DatabaseName() const { return fDatabaseName; }
    QString GetDatabaseName() const { return fDatabaseName; }
    void SetDatabaseName(const QString &value);
    QString DriverName() const { return fDriverName; }
    void SetDriverName(const QString &value);
    QString ServerName() const { return fServerName; }
    void SetServerName(const QString &value);
    QString UserName() const { return fUserName; }
    void SetUserName(const QString &value);
    QString HostName() const { return fHostName; }
    void SetHostName(const QString &value);
    QString Password() const { return fPassword; }
    void SetPassword(const QString &value);
    // "SI" for Windows authentication.
    QString AutenticacionWindows() const { return fAutenticacionWindows; }
    void SetAutenticacionWindows(const QString &value);
    QString SessionName() const { return fSessionName; }
    void SetSessionName(const QString &value) { fSessionName = value; }
    TTransIsolation TransIsolation() const { return fTransIsolation; }
    void SetTransIsolation(TTransIsolation value);

    // The connection parameters as name=value lines. Every change made through these
    // operations runs ParamsChange.
    const TStringList &Params() const { return fParams; }
    void SetParams(const TStringList &params);
    void SetParamsText(const QString &text);   // the whole list as lines
    // Params.Values[name] := value (the line is added when missing, kept when emptied).
    void SetParam(const QString &name, const QString &value);

    // The connection string built from Params.
    QString GetConnectionString() const;

    void StartTransaction();
    void Commit();
    void Rollback();

    // Date format of dates written into SQL text (set by the kernel from its configuration).
    QString FormatoFechaSQL;

    // Change handler of Params: properties take the parameters' values, the connection
    // string is rebuilt.
    void ParamsChange();

private:
    void EscribirParametro(const QString &name, const QString &value);

    QString fAliasName;
    QString fSessionName;
    QString fDatabaseName;
    QString fDriverName;
    QString fServerName;
    QString fUserName;
    QString fHostName;
    QString fPassword;
    QString fAutenticacionWindows;
    TStringList fParams;
    TTransIsolation fTransIsolation = TTransIsolation::tiReadCommitted;
};
