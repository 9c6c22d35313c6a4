#pragma once
// Pieces the files of the general data module share: the logical database names, option
// values, error texts and the result text of a query's rows.
#include "genew/rutinas/GenerutiCursorEspera.h"

#include <QString>

#include <QStringList>

#include <functional>

class QObject;
class TDataSet;
class TField;
class TKRMDatabase;
class TKRMTable;

namespace genemodu {

// The kernel connection of that component name ("Database", "DatabaseGeneral" …), or none.
TKRMDatabase *ConexionKernel(const QString &nombre);
// The database name a query is given for a logical database name ("" for the company one).
QString DatabaseQuery(const QString &nombreDatabase);
// The real name of the database behind a logical name, without "?".
QString DatabaseReal(const QString &nombreDatabase);
// The value of a valued option: from "nombre" (which ends in "=") to the next "," or the end.
QString ValorOpcion(const QString &opciones, const QString &nombre);
// The server's message says that a table does not exist.
bool EsErrorTablaInexistente(const QString &mensaje);
// A result text that reports a failed statement.
bool EsTextoError(const QString &resultado);

// A field's value in position texts: a date-time field whose name holds "HORA" as its time of
// day alone, any other field as its text.
QString TextoPosicion(const TField *campo);

// A second table object on the table and database of `modelo`, owned by `owner`, not yet
// open: the look-ups use it so that the caller's table keeps its place.
TKRMTable *SegundaTabla(QObject *owner, TKRMTable *modelo);

// A unit of work on the company connection for one operation: begun unless one is already open
// (the caller's, which the caller ends). Confirmar commits the unit it began; a unit dropped
// unconfirmed is rolled back, or, when it was the caller's, marked as failed.
class UnidadTrabajo
{
public:
    UnidadTrabajo();
    ~UnidadTrabajo();
    UnidadTrabajo(const UnidadTrabajo &) = delete;
    UnidadTrabajo &operator=(const UnidadTrabajo &) = delete;
    void Confirmar();

private:
    TKRMDatabase *m_database = nullptr;
    bool m_propia = false;
    bool m_terminada = false;
};

// The new key of a duplicated header, one text per key field (the first `campos` fields): the
// ";"-items of `valorPorDefecto`, or asked of the user with `propuesta(p)` as the proposed
// answer. Each value is checked against its field's type; the first refusal is shown and the
// result is false. "$ValorEnBlanco$" stands for an empty value. A value that is no number for
// a numeric field raises.
bool NuevaClaveDuplicacion(const QList<TField *> &campos, const QString &valorPorDefecto,
                           const std::function<QString(int)> &propuesta, QStringList &nuevos);

// A time-of-day field: date-time and named with "HORA".
bool EsCampoHoraDelDia(const TField *campo);

// How the rows of a statement are written.
struct OpcionesResultado
{
    QString delimitador = QStringLiteral("|");
    QString reemplazoMemo = QStringLiteral(" ");
    bool nombresCampos = false;
    bool sinRowguid = false;
    bool formatoINI = false;
    bool puntoDecimal = false;
    bool conUltimoCRLF = false;

    static OpcionesResultado DeOpciones(const QString &opciones);
};

// The rows of an open data set, from the first to the last, as the result text.
QString TextoResultado(TDataSet &datos, const OpcionesResultado &opciones);

} // namespace genemodu
