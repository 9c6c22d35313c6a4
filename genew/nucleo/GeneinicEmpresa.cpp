// Company and database activation: database names, the connections' parameter lines and
// connection strings, the company and the alternative connections.
//
// Company code 0 denotes the model database (AliasBaseDatosModelo) on both the company
// connection and its plain connection. A cancelled or failed company change leaves the
// previous company active with its connections.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicActualizacionTablas.h"

#include "genew/rutinas/GenerutiTablas.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/rtl/StringList.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString LineasParametros(const TfGENEINIC &n, const QString &database)
{
    const QStringList lineas = {
        QStringLiteral("SERVER NAME=") + NombreServidorSQL,
        QStringLiteral("DATABASE NAME=") + database,
        QStringLiteral("USER NAME=") + CodigoUsuarioSQL,
        QStringLiteral("HOST NAME=") + CodigoUsuarioSQL,
        QStringLiteral("APPLICATION NAME=") + const_cast<TfGENEINIC &>(n).GetFullAPPLICATIONNAME()
            + u'|' + QString::number(CodigoUsuarioActual),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER="),
        QStringLiteral("SQLQRYMODE="),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("PASSWORD=") + ClaveUsuarioSQL,
        QStringLiteral("DRIVER NAME=") + ProviderMSSQL,
        QStringLiteral("AUTENTICACION WINDOWS=")
            + (AutenticacionWindows == QLatin1String("SI") ? QStringLiteral("SI") : QStringLiteral("NO")),
    };
    return lineas.join(QStringLiteral("\r\n"));
}

void FijarAislamiento(TKRMDatabase *db)
{
    db->Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + NivelAislamientoTransaccionesMSSQL);
}

} // namespace

QString TfGENEINIC::DatabaseNameEmpresa(int CodEmpresa)
{
    return CodEmpresa == 0 ? AliasBaseDatosModelo : AliasBaseDatosModelo + QString::number(CodEmpresa);
}

QString TfGENEINIC::DatabaseNameTabla(const QString &NombreTabla)
{
    return EsTablaGeneral(NombreTabla) ? DatabaseGeneral->DatabaseName() : Database->DatabaseName();
}

QString TfGENEINIC::GetFullAPPLICATIONNAME(const QString &Prefijo)
{
    const QString prefijo = Prefijo.isEmpty() ? QStringLiteral("Dorvantix") : Prefijo;
    const QString programa = QCoreApplication::instance()
        ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
        : QString();
    return prefijo + u'_' + programa;
}

QString TfGENEINIC::GetADOConnectionString(const QString &NombreDatabase, const QString &NombreServidor)
{
    const QString servidor = NombreServidor.isEmpty() ? NombreServidorSQL : NombreServidor;
    QString database;
    if (NombreDatabase.startsWith(u'?')) database = NombreDatabase.mid(1);
    else if (NombreDatabase == QLatin1String("DatabaseGeneral")) database = DatabaseGeneral->DatabaseName();
    else if (NombreDatabase == QLatin1String("DatabaseAlt")) database = DatabaseAlt->DatabaseName();
    else if (NombreDatabase.isEmpty() || NombreDatabase == QLatin1String("Database"))
        database = DatabaseNameEmpresa(CodigoEmpresaActual);
    else database = NombreDatabase;
    const QString aplicacion = GetFullAPPLICATIONNAME() + u'|' + QString::number(CodigoUsuarioActual);
    // The same settings as a connection component's (ConstruirCadenaConexion), every value
    // quoted where the connection text needs it.
    TStringList parametros;
    parametros.Add(QStringLiteral("DRIVER NAME=") + ProviderMSSQL);
    parametros.Add(QStringLiteral("AUTENTICACION WINDOWS=") + AutenticacionWindows);
    parametros.Add(QStringLiteral("USER NAME=") + CodigoUsuarioSQL);
    parametros.Add(QStringLiteral("PASSWORD=") + ClaveUsuarioSQL);
    parametros.Add(QStringLiteral("DATABASE NAME=") + database);
    parametros.Add(QStringLiteral("SERVER NAME=") + servidor);
    parametros.Add(QStringLiteral("APPLICATION NAME=") + aplicacion);
    return ConstruirCadenaConexion(&parametros);
}

void TfGENEINIC::ActivarBaseDatosEmpresa(int CodEmpresa)
{
    const QString nombre = DatabaseNameEmpresa(CodEmpresa);
    Database->FormatoFechaSQL = FormatoFechaSQL;
    Database->Close();
    Database->SetParamsText(LineasParametros(*this, nombre));
    Database->Open();
    FijarAislamiento(Database);
    ADOConnection->Close();
    ADOConnection->SetCommandTimeout(0);
    ADOConnection->SetConnectionString(GetADOConnectionString(QStringLiteral("?") + nombre));
    // Database has just opened a session on the same database with the same login: the
    // ADO connection makes its own when a statement first needs it (a start may use none).
    ADOConnection->OpenOnFirstUse();
    ActualizarTablasEmpresa(*this);
    // A database made before some index was defined gains it now.
    CompletarIndicesEmpresa();
}

void TfGENEINIC::ActivarBaseDatosAltEmpresa(int CodEmpresa, const QString &NombreBaseDatos)
{
    DatabaseAlt->FormatoFechaSQL = FormatoFechaSQL;
    const QString pedido = NombreBaseDatos.isEmpty() ? DatabaseNameEmpresa(CodEmpresa) : NombreBaseDatos;
    if (DatabaseAlt->Connected() && DatabaseAlt->DatabaseName() == pedido) return;
    const QString alias = CodEmpresa == -1 ? AliasBaseDatosModelo : DatabaseNameEmpresa(CodEmpresa);
    const QString nombre = CodEmpresa == -1 ? pedido : DatabaseNameEmpresa(CodEmpresa);
    DatabaseAlt->Close();
    DatabaseAlt->SetTransIsolation(TTransIsolation::tiReadCommitted);
    DatabaseAlt->SetParamsText(LineasParametros(*this, nombre));
    DatabaseAlt->SetAliasName(alias);
    DatabaseAlt->Open();
    FijarAislamiento(DatabaseAlt);
    ADOConnectionAlt->Close();
    ADOConnectionAlt->SetCommandTimeout(0);
    ADOConnectionAlt->SetConnectionString(GetADOConnectionString(QStringLiteral("?") + nombre));
    ADOConnectionAlt->Open();
}

void TfGENEINIC::AsignarDatabaseNameAlternativo(TDataSet *Tabla, int CodEmpresa)
{
    auto *tabla = dynamic_cast<TKRMTable *>(Tabla);
    auto *query = dynamic_cast<TKRMQuery *>(Tabla);
    if (!tabla && !query) return;
    ActivarBaseDatosAltEmpresa(CodEmpresa == 0 ? CodigoEmpresaActual : CodEmpresa, QString());
    const QString nombre = QStringLiteral("?") + DatabaseAlt->DatabaseName();
    if (tabla) tabla->SetDatabaseName(nombre);
    else query->SetDatabaseName(nombre);
}

void TfGENEINIC::CambioEmpresa()
{
    if (!BuscarEmpresa) throw ENoDisponible(QStringLiteral("CambioEmpresa"));
    bool ok = false;
    const int codigo = BuscarEmpresa().trimmed().toInt(&ok);
    if (!ok) return;
    const int anterior = CodigoEmpresaActual;
    try {
        ActivarBaseDatosEmpresa(codigo);
        CodigoEmpresaActual = codigo;
    } catch (...) {
        // Back to the company that was active, then the caller learns why the change failed.
        try {
            ActivarBaseDatosEmpresa(anterior);
        } catch (const std::exception &) {
        }
        throw;
    }
}
