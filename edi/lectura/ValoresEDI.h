#pragma once
// The values of customers' order files read strictly, and the refusal of a file whose value
// does not read, naming the field, the value, where it stands and the message.
#include "platform/rtl/DateTime.h"

#include <QString>

#include <optional>

// A file refused while it is read; Motivo follows "No se importa el fichero: ".
struct TRechazoFicheroEDI
{
    QString Motivo;
};

// How a refusal names a field: "la cantidad", "la fecha de entrega" ... ("el campo X" for a
// field without a name of its own).
QString NombreCampoEDI(const QString &Campo);

// The refusals of a value, naming the field, the value, where it stands (a segment, a record,
// an element) and the message ("12O", "QTY+1:12O", "M2": «la cantidad "12O" (QTY+1:12O) del
// mensaje M2 no es un número.»). An empty message number leaves "del mensaje" out.
TRechazoFicheroEDI RechazoNumeroEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje);
TRechazoFicheroEDI RechazoEnteroEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje);
TRechazoFicheroEDI RechazoFechaEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje);

// Strict readings of an exchange file's values; std::nullopt when the text does not read.
// A number: blanks removed, digits with an optional sign and at most one decimal mark, "." or
// ("12,5", "12.5"; "1.500" is 1,5 as EDIFACT reads it); empty is 0. "1.500,25" does not read:
// exchange files have no thousands separator, and guessing one moves a quantity a thousandfold.
// More than kCifrasNumeroEDI significant digits do not read either: no stored real holds them.
constexpr int kCifrasNumeroEDI = 15;
std::optional<double> NumeroEDI(const QString &Texto);
// A whole number: digits with an optional sign; empty is 0.
std::optional<int> EnteroEDI(const QString &Texto);
// A compact date, "-" and "/" removed. Empty, or only zeros, is no date (0). With an EDIFACT
// date format code whose length fits the value, the code's layout: 102 CCYYMMDD, 101 YYMMDD,
// 610 CCYYMM (its first day), 616 CCYYWW (the Monday of that week), 203 CCYYMMDDHHMM (the
// day). Otherwise by length: eight characters CCYYMMDD; six YYMMDD, or, when SeisAnioMes,
// CCYYMM (its first day) with the century 19 or 20; five YMMDD; more than eight, the first
// eight. Anything else does not read.
std::optional<TDateTime> FechaEDI(const QString &Texto, const QString &Formato = QString(), bool SeisAnioMes = false);

// Refuses a value longer than its column.
void ComprobarAnchoEDI(const QString &Campo, const QString &Valor, int Ancho, const QString &Donde, const QString &Mensaje);
// The widths of the store's columns that file values are written into.
constexpr int kAnchoNumeroMensajeEDI = 35;
constexpr int kAnchoSuPedidoEDI = 30;
constexpr int kAnchoCodigoAlternativoEDI = 30;
