#pragma once
// The one way the payroll operations talk to the company database: the literals they write
// (texts quoted with their quotes doubled, dates in the SQL date format, date ranges through
// the shared range condition) and the reader of single values and of row sets.
//
// A statement that fails has been reported by the core data module (with the statement) and
// counts as no row for every reader here: its error text never reaches a caller as a value.
// Numbers read from a result text go through the regional reader and are 0 when the text is
// not a number; row sets are read typed from a query component.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class TDataSet;
class TKRMQuery;

namespace nominas {

// 'text' with its single quotes doubled.
QString Literal(const QString &texto);
// A number with "." as the decimal separator, as SQL text.
QString LiteralNumero(double valor);
// The date (with its time) as a quoted SQL date and time; the zero date as the kernel's empty date.
QString LiteralFecha(TDateTime fecha);
// The condition that a flag column holds exactly the value ("SI" or "NO"), letter case
// included, whatever the database's collation.
QString FlagIgual(const QString &campo, const QString &valor);
// The condition that the date column lies between two days, both included.
QString RangoFechas(const QString &campo, TDateTime desde, TDateTime hasta);

// What a statement answered: its rows as text, or that it failed.
struct Respuesta
{
    QString texto;
    bool fallo = false;

    // True when the statement ran and returned at least one row.
    bool HayFilas() const { return !fallo && !texto.isEmpty(); }
    // The columns of the first row; none when there is no row.
    QStringList PrimeraFila() const;
};

// Runs the statement on the company database ("Database"); a failure is reported.
Respuesta Leer(const QString &sentencia);
// Whether the statement returns a row.
bool HayFila(const QString &sentencia);
// The first column of the first row; empty when there is none.
QString Valor(const QString &sentencia);
// The one value of a one-column statement that answers a single row; empty when it answers
// none, several rows or fails (several values are no single value).
QString ValorUnico(const QString &sentencia);
// That value as a number or an integer; 0 when it is not one.
double Numero(const QString &sentencia);
int Entero(const QString &sentencia);

// A query component owned by `owner`, opened on the statement; null when the statement
// cannot run (the error has been reported).
std::unique_ptr<TKRMQuery> Consulta(QObject *owner, const QString &sentencia);

// A field of the current record, typed: 0 or empty when the data set is closed or empty, the
// field is missing or null.
double NumeroCampo(const TDataSet *datos, const QString &campo);
int EnteroCampo(const TDataSet *datos, const QString &campo);
TDateTime FechaCampo(const TDataSet *datos, const QString &campo);
QString TextoCampo(const TDataSet *datos, const QString &campo);
// The same by a field name written in the code.
double NumeroCampo(const TDataSet *datos, const char *campo);
QString TextoCampo(const TDataSet *datos, const char *campo);
// Sets a number on a field of the current record, which is in edit state.
void PonerNumero(TDataSet *datos, const QString &campo, double valor);
void PonerNumero(TDataSet *datos, const char *campo, double valor);

} // namespace nominas
