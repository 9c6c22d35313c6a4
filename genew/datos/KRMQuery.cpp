#include "genew/datos/KRMQuery.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMHelpers.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/server/Session.h"

namespace {

TConexionesKernel &FuncionConexionesKernel()
{
    static TConexionesKernel funcion;
    return funcion;
}

// The kernel form's connections reached through the owner chain of the component.
QList<TKRMDatabase *> ConexionesPorPropietarios(QObject *componente)
{
    QList<TKRMDatabase *> conexiones;
    if (!componente || !componente->parent()) return conexiones;
    QObject *superior = componente->parent()->parent();
    if (!superior) return conexiones;
    while (superior->parent()) superior = superior->parent();
    for (QObject *hijo : superior->children()) {
        if (hijo->objectName() != QLatin1String("fGENEINIC")) continue;
        for (QObject *c : hijo->children())
            if (auto *db = qobject_cast<TKRMDatabase *>(c)) conexiones << db;
        break;
    }
    return conexiones;
}

// The name the kept statement connections carry among the children of their kernel connection.
const QString kConexionSentencias = QStringLiteral("ConexionSentencias");

// The kernel connection a query on a catalog of its own copied (ResolverConexion).
TKRMDatabase *PlantillaDe(QObject *query, const QString &nombre)
{
    const ResultadoResolucion r = ResolverBaseDatos(query, nombre);
    if (r.Coincidencia) return nullptr;
    return r.Candidato ? r.Candidato : r.Plantilla;
}

// The kept connection of `plantilla` for the connection text, made on first use. Kept
// connections whose text the kernel connection no longer gives (another company, other
// credentials) are dropped.
TADOConnection *ConexionGuardada(TKRMDatabase *plantilla, const QString &cadena)
{
    TADOConnection *hallada = nullptr;
    QList<TADOConnection *> caducadas;
    for (QObject *hijo : plantilla->children()) {
        auto *c = qobject_cast<TADOConnection *>(hijo);
        if (!c || c->objectName() != kConexionSentencias) continue;
        if (c->ConnectionString() == cadena) hallada = c;
        else if (CadenaConexionCatalogo(plantilla, c->DatabaseName()) != c->ConnectionString()) caducadas << c;
    }
    qDeleteAll(caducadas);
    if (hallada) return hallada;
    auto *nueva = new TADOConnection(plantilla);
    nueva->setObjectName(kConexionSentencias);
    nueva->SetConnectionString(cadena);
    return nueva;
}

} // namespace

TConexionSentencia::TConexionSentencia(TCustomADODataSet &query)
{
    const QString cadena = query.ConnectionString();
    if (cadena.isEmpty()) return;
    auto *krm = qobject_cast<TKRMQuery *>(&query);
    TKRMDatabase *plantilla = krm ? PlantillaDe(krm, krm->DatabaseName()) : nullptr;
    if (!plantilla) return;
    fConexion = ConexionGuardada(plantilla, cadena);
    query.SetConnection(fConexion);
}

TConexionSentencia::~TConexionSentencia()
{
    Devolver();
}

void TConexionSentencia::Devolver()
{
    if (!fConexion || !fConexion->Connected()) return;
    try {
        if (fConexion->Session().asOpened()) return;
    } catch (...) {
    }
    try {
        fConexion->Close();
    } catch (...) {
    }
}

void AsignarConexionesKernel(const TConexionesKernel &funcion)
{
    FuncionConexionesKernel() = funcion;
}

QList<TKRMDatabase *> ConexionesKernel(QObject *componente)
{
    if (FuncionConexionesKernel()) return FuncionConexionesKernel()(componente);
    return ConexionesPorPropietarios(componente);
}

ResultadoResolucion ResolverBaseDatos(QObject *componente, const QString &nombre)
{
    ResultadoResolucion r;
    const bool interrogacion = nombre.startsWith(u'?');
    for (TKRMDatabase *c : ConexionesKernel(componente)) {
        if (!c) continue;
        r.Plantilla = c;
        if (interrogacion) break;
        const bool mismoCatalogo = c->DatabaseName() == nombre;
        if (mismoCatalogo || c->objectName() == QLatin1String("Database")) {
            r.Candidato = c;
            if (mismoCatalogo || nombre == QLatin1String("KRMPDX") || nombre.isEmpty()) {
                r.Coincidencia = c;
                break;
            }
        }
    }
    if (r.Coincidencia) r.Candidato = r.Plantilla = nullptr;
    return r;
}

QString CadenaConexionCatalogo(const TKRMDatabase *plantilla, const QString &nombre)
{
    if (!plantilla) return QString();
    // The catalog is changed among the settings, never by cutting the text: another value
    // (the password) may hold any words.
    TConnectionString cadena(plantilla->GetConnectionString());
    QString catalogo = nombre;
    catalogo.remove(u'?');
    cadena.SetValue(QStringLiteral("Initial Catalog"), catalogo);
    return cadena.Text();
}

void MostrarErrorDatabaseName(const QString &clase, const QString &componente,
                              const QString &motivo)
{
    if (motivo.contains(QLatin1String("Access violation"))) return;
    generuti::MostrarMensajeSimple(QStringLiteral("Error en la asignación de la propiedad DatabaseName en el ")
                                   + clase + u' ' + componente + QStringLiteral("\r\nMotivo: ") + motivo);
}

TKRMQuery::TKRMQuery(QObject *owner) : TADOQuery(owner, false) {}

TKRMQuery::TKRMQuery(QObject *owner, bool enableBCD) : TADOQuery(owner, enableBCD) {}

void TKRMQuery::SetDatabaseName(const QString &name)
{
    fDatabaseName = name;
    try {
        ResolverConexion();
    } catch (const std::exception &e) {
        MostrarErrorDatabaseName(QStringLiteral("TKRMQuery"), objectName(), ExceptionMessage(e));
    }
}

void TKRMQuery::ResolverConexion()
{
    const ResultadoResolucion r = ResolverBaseDatos(this, fDatabaseName);
    if (r.Coincidencia) {
        SetConnectionString(QString());
        SetConnection(r.Coincidencia);
        return;
    }
    // A query never shares a connection it did not match: it copies one for that catalog.
    const TKRMDatabase *plantilla = r.Candidato ? r.Candidato : r.Plantilla;
    if (!plantilla) return;
    SetConnectionString(CadenaConexionCatalogo(plantilla, fDatabaseName));
}

void TKRMQuery::SetReadOnly(bool on)
{
    fReadOnly = on;
    try {
        SetLockType(on ? TLockType::ltReadOnly : TLockType::ltOptimistic);
    } catch (...) {
    }
}

void TKRMQuery::Open()
{
    SetCommandTimeout(0);
    TADOQuery::Open();
}

int TKRMQuery::ExecSQL()
{
    SetCommandTimeout(0);
    return TADOQuery::ExecSQL();
}

void TKRMQuery::Refresh()
{
    if (!Active()) return;
    try {
        TBookmark marca = GetBookmark();
        Requery();
        GotoBookmark(marca);
        FreeBookmark(marca);
    } catch (...) {
    }
}
