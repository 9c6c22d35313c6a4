#include "genew/datos/KRMDatabase.h"

#include "genew/datos/KRMHelpers.h"

namespace {

const QString kAliasName = QStringLiteral("ALIAS NAME");
const QString kDatabaseName = QStringLiteral("DATABASE NAME");
const QString kDriverName = QStringLiteral("DRIVER NAME");
const QString kServerName = QStringLiteral("SERVER NAME");
const QString kUserName = QStringLiteral("USER NAME");
const QString kHostName = QStringLiteral("HOST NAME");
const QString kPassword = QStringLiteral("PASSWORD");
const QString kAutenticacionWindows = QStringLiteral("AUTENTICACION WINDOWS");

} // namespace

TKRMDatabase::TKRMDatabase(QObject *owner) : TADOConnection(owner)
{
    for (const QString &nombre :
         {kAliasName, kDatabaseName, kDriverName, kServerName, kUserName, kHostName, kPassword})
        fParams.Add(nombre + u'=');
    SetLoginPrompt(false);
}

TKRMDatabase::~TKRMDatabase() = default;

// A property writer: the parameter follows the property when it differs.
void TKRMDatabase::EscribirParametro(const QString &name, const QString &value)
{
    if (fParams.Values(name) != value) SetParam(name, value);
}

void TKRMDatabase::SetAliasName(const QString &value)
{
    fAliasName = value;
    EscribirParametro(kAliasName, value);
}

void TKRMDatabase::SetDatabaseName(const QString &value)
{
    fDatabaseName = value;
    EscribirParametro(kDatabaseName, value);
}

void TKRMDatabase::SetDriverName(const QString &value)
{
    fDriverName = value;
    EscribirParametro(kDriverName, value);
}

void TKRMDatabase::SetServerName(const QString &value)
{
    fServerName = value;
    EscribirParametro(kServerName, value);
}

void TKRMDatabase::SetUserName(const QString &value)
{
    fUserName = value;
    EscribirParametro(kUserName, value);
}

void TKRMDatabase::SetHostName(const QString &value)
{
    fHostName = value;
    EscribirParametro(kHostName, value);
}

void TKRMDatabase::SetPassword(const QString &value)
{
    fPassword = value;
    EscribirParametro(kPassword, value);
}

void TKRMDatabase::SetAutenticacionWindows(const QString &value)
{
    fAutenticacionWindows = value;
    EscribirParametro(kAutenticacionWindows, value);
}

void TKRMDatabase::SetTransIsolation(TTransIsolation value)
{
    fTransIsolation = value;
    switch (value) {
    case TTransIsolation::tiReadCommitted:
        SetIsolationLevel(TIsolationLevel::ilReadCommitted);
        break;
    case TTransIsolation::tiDirtyRead:
        SetIsolationLevel(TIsolationLevel::ilReadUncommitted);
        break;
    case TTransIsolation::tiRepeatableRead:
        SetIsolationLevel(TIsolationLevel::ilRepeatableRead);
        break;
    }
}

void TKRMDatabase::SetParams(const TStringList &params)
{
    fParams = params;
    ParamsChange();
}

void TKRMDatabase::SetParamsText(const QString &text)
{
    fParams.setText(text);
    ParamsChange();
}

void TKRMDatabase::SetParam(const QString &name, const QString &value)
{
    const int i = fParams.IndexOfName(name);
    if (i >= 0) fParams.setValueFromIndex(i, value);
    else fParams.Add(name + u'=' + value);
    ParamsChange();
}

void TKRMDatabase::ParamsChange()
{
    using Writer = void (TKRMDatabase::*)(const QString &);
    using Reader = QString (TKRMDatabase::*)() const;
    struct Par
    {
        const QString &name;
        Reader read;
        Writer write;
    };
    const Par pares[] = {
        {kAliasName, &TKRMDatabase::AliasName, &TKRMDatabase::SetAliasName},
        {kDatabaseName, &TKRMDatabase::DatabaseName, &TKRMDatabase::SetDatabaseName},
        {kDriverName, &TKRMDatabase::DriverName, &TKRMDatabase::SetDriverName},
        {kServerName, &TKRMDatabase::ServerName, &TKRMDatabase::SetServerName},
        {kUserName, &TKRMDatabase::UserName, &TKRMDatabase::SetUserName},
        {kHostName, &TKRMDatabase::HostName, &TKRMDatabase::SetHostName},
        {kPassword, &TKRMDatabase::Password, &TKRMDatabase::SetPassword},
        {kAutenticacionWindows, &TKRMDatabase::AutenticacionWindows,
         &TKRMDatabase::SetAutenticacionWindows},
    };
    for (const Par &par : pares) {
        const QString valor = fParams.Values(par.name);
        if (valor != (this->*par.read)()) (this->*par.write)(valor);
    }
    SetConnectionString(GetConnectionString());
}

QString TKRMDatabase::GetConnectionString() const
{
    return ConstruirCadenaConexion(&fParams);
}

void TKRMDatabase::StartTransaction()
{
    BeginTrans();
}

void TKRMDatabase::Commit()
{
    CommitTrans();
}

void TKRMDatabase::Rollback()
{
    RollbackTrans();
}
