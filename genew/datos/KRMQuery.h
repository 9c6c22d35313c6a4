#pragma once
// TKRMQuery: the query component of forms and data modules. Its DatabaseName names a logical
// database that the database-name resolution turns into a connection:
//   "KRMPDX" or ""      the kernel connection named "Database" (the active company);
//   a catalog name      the kernel connection whose DatabaseName it is;
//   "?" + catalog       that catalog on the company server, on a connection of its own.
//
// The resolution is shared with TKRMTable: ResolverBaseDatos finds the connections, and each
// component applies the result its own way (see ResultadoResolucion).
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class TKRMDatabase;

// The connections of the kernel form, in its component order, for the component being
// resolved. By default they are the TKRMDatabase children of the first component named
// "fGENEINIC" among the components of the top owner (found by climbing from the owner of the
// component's owner). The kernel, or a test, may replace the lookup; an empty function puts
// the default back.
using TConexionesKernel = std::function<QList<TKRMDatabase *>(QObject *componente)>;
void AsignarConexionesKernel(const TConexionesKernel &funcion);
QList<TKRMDatabase *> ConexionesKernel(QObject *componente);

// What the resolution found among the kernel connections for a name.
struct ResultadoResolucion
{
    // The connection to share: its DatabaseName equals the name, or the name is "KRMPDX" or
    // empty and it is the connection named "Database".
    TKRMDatabase *Coincidencia = nullptr;
    // Without a match: the last connection visited that carries the catalog or is named
    // "Database" (a table shares it; a query copies it for a connection of its own).
    TKRMDatabase *Candidato = nullptr;
    // Without a match: the connection to copy for a connection of one's own when there is no
    // candidate (the first one for "?" names, else the last one visited).
    TKRMDatabase *Plantilla = nullptr;
};

ResultadoResolucion ResolverBaseDatos(QObject *componente, const QString &nombre);

// The connection string of `plantilla` with its catalog replaced by `nombre` without any "?":
// same provider, server, credentials and application name.
QString CadenaConexionCatalogo(const TKRMDatabase *plantilla, const QString &nombre);

// A statement run on its own on a catalog of its own ("?" + name) shares, for the length of
// the statement, the connection kept for that catalog next to the kernel connection the query
// copied, instead of opening one of its own each time (with its catalogue and statements to
// read and prepare again). The kept connection is a child of that kernel connection, so that
// each kernel keeps its own and they end with it. When the statement ends, a connection whose
// session is no longer as it opened (a transaction left open, another current database, other
// settings) is closed, so that the next statement starts as on a new connection; the
// statement itself stays outside any unit of work of the kernel connections, as on a
// connection of its own.
class TConexionSentencia
{
public:
    // Nothing changes for a query that shares a kernel connection or has none.
    explicit TConexionSentencia(TCustomADODataSet &query);
    ~TConexionSentencia();
    TConexionSentencia(const TConexionSentencia &) = delete;
    TConexionSentencia &operator=(const TConexionSentencia &) = delete;

    // Closes the kept connection when its session is no longer as opened (the destructor
    // does it too); the query reopens it when it runs again.
    void Devolver();
    // The kept connection the query runs on; null when it runs elsewhere.
    TADOConnection *Conexion() const { return fConexion; }

private:
    QPointer<TADOConnection> fConexion;
};

// The message shown when the resolution fails: "Error en la asignación de la propiedad
// DatabaseName en el " + clase + " " + componente + CRLF + "Motivo: " + motivo; nothing is shown
// when the motivo holds "Access violation".
void MostrarErrorDatabaseName(const QString &clase, const QString &componente,
                              const QString &motivo);

class TKRMQuery : public TADOQuery
{
    Q_OBJECT
public:
    // Created by code: decimal columns are read as floating-point fields.
    explicit TKRMQuery(QObject *owner = nullptr);
    // As loaded with a form: decimal columns keep the platform's exact decimals (enableBCD).
    TKRMQuery(QObject *owner, bool enableBCD);

    QString DatabaseName() const { return fDatabaseName; }
    void SetDatabaseName(const QString &name); // stores it and resolves the connection
    bool RequestLive() const { return fRequestLive; }
    void SetRequestLive(bool on) { fRequestLive = on; }
    bool UniDirectional() const { return fUniDirectional; }
    void SetUniDirectional(bool on) { fUniDirectional = on; }
    bool ReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool on); // read-only or optimistic lock; never fails

    // Open and ExecSQL with no command time limit.
    void Open();
    int ExecSQL();
    // Runs the query again and returns to the current row; errors are ignored.
    void Refresh();

private:
    void ResolverConexion();

    QString fDatabaseName;
    bool fRequestLive = false;
    bool fUniDirectional = false;
    bool fReadOnly = false;
};
