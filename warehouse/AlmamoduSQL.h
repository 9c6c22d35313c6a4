#pragma once
// What the warehouse operations share to talk to the company database: literals (texts
// quoted with their quotes doubled, dates in the SQL date format (with the milliseconds of
// an instant that has them), numbers with "." and six
// decimals), statements run through the core data module with their result text, single
// values read from it, and query components for rows whose texts may hold any character.
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class TKRMQuery;

namespace almacen {

QString Literal(const QString &texto);
QString LiteralFecha(TDateTime fecha);
QString LiteralNumero(double valor);

// What a statement on the company database answered: its rows as text, and whether it failed.
// The failure is what the SQL service reports, never read from the text: a value may hold any
// word ("Detector de Errores", "Error. propio").
struct Respuesta {
    QString texto;
    bool fallo = false;
    // The first row of the text; empty when the statement failed or found nothing.
    QString PrimeraFila() const;
};

// Runs the statement on the company database.
Respuesta Ejecutar(const QString &sentencia, const QString &opciones = QString());
// The same with its ":Name" parameters bound to `valores` (names without the colon).
Respuesta Ejecutar(const QString &sentencia, const QHash<QString, Variant> &valores);
// The number LiteralNumero(valor) writes (six decimals), as the value a bound parameter takes,
// so that a statement given the value stores what it stored given the literal.
double ValorLiteralNumero(double valor);
// The one way the warehouse operations tell a failed statement.
inline bool EsFallo(const Respuesta &r) { return r.fallo; }
// The first column of the first row; empty when the statement failed or found nothing.
QString PrimerValor(const QString &sentencia);
// The same with the server's error shown by the core data module.
QString PrimerValorConAviso(const QString &sentencia);
// The first value as the server typed it, a number (0 when there is none or it is null; a text
// read with the regional settings).
double PrimerNumero(const QString &sentencia);
// The same as a date-time (0 when there is none or it is null; a text read as a date).
TDateTime PrimeraFecha(const QString &sentencia);

// The number a database function answers for a document line: "SELECT " + Funcion + "(" +
// document + ", " + line [+ ", " + Extra] + ") "; 0 when the statement fails or the answer is
// not a number. Funcion and Extra are the program's own texts (Extra already a literal).
double FuncionLinea(const QString &Funcion, int Documento, int Linea, const QString &Extra = QString());

// A column of the current row of a query as a number; 0 when it is null.
double NumeroCampo(const TKRMQuery &q, int i);

// A query component on the company database with the statement opened silently; null when
// the statement cannot run.
std::unique_ptr<TKRMQuery> Abrir(QObject *owner, const QString &sentencia);

// ARTICULO.Comportamiento of the article; empty when it has none or is missing.
QString Comportamiento(const QString &articulo);
// The same read as a column of another statement, the article's code bound as `parametro`
// (without the colon), and what Comportamiento answers from that column's value.
QString ColumnaComportamiento(const char *parametro);
QString ComportamientoLeido(const Variant &valor);

// A field of the company's general parameters (PARAGENE) as text; empty without them.
QString ParametroGeneral(const char *campo);

// A result text's lines (CR LF), without empty ones.
QStringList Lineas(const QString &resultado);

} // namespace almacen
