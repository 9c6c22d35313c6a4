#pragma once
// The units of customers' order files and the values their reading instructions locate:
// EDIFACT segments at "'" with the release character "?", X12 segments at "~", VDA 4905
// records of 128 characters, and the instructions of a configuration. Nothing here writes:
// a unit that does not read refuses the file (TRechazoFicheroEDI).
#include "edi/lectura/ValoresEDI.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TInstruccionEDI
{
    QString Seccion;      // CABECERA, LINEAS_CABECERA, LINEAS_LINEAS, LINEAS_PIE ...
    QString Campo;        // the field name before "="
    QString Etiqueta;     // the locator's tag
    QList<int> Numeros;   // the locator's numbers after the tag (0 where not a number)
};

// The instructions of a CFGEDI.Instrucciones text, each under the section current where it
// stands (only known headings change it).
QList<TInstruccionEDI> LeerInstruccionesEDI(const QString &Texto);

// A compact date of an exchange file for display ("-" and "/" removed, yyyymmdd or yymmdd); 0
// when it is not a date. The readers that store read dates strictly (FechaEDI).
TDateTime FechaMensajeEDI(const QString &Texto);

// Each syntax's units of a file and the value an instruction locates in a unit (empty when
// none): EDIFACT segments at "'" with the release character "?", X12 segments at "~", VDA
// records (a file of one line cut every 128 characters); the blanks before a segment are no
// part of it. Estrictas, for the readers that store: a unit that does not begin with a tag
// (a record type in VDA), or an empty segment (two terminators with nothing but blanks
// between them), refuses the file (TRechazoFicheroEDI); otherwise, for the previews, a line's
// segments end at its first empty one.
QStringList UnidadesEdifact(const QStringList &Lineas, bool Estrictas = false);
QString ValorEdifact(const QString &Unidad, const TInstruccionEDI &Instruccion);
// The segments of one line cut at its terminator, as above.
QStringList SegmentosDeLinea(const QStringList &Piezas, bool Estrictas);
// The date format code of the EDIFACT element an instruction locates a date in (the
// component after the date's, as in DTM+2:20250310:102); empty when none.
QString FormatoFechaEdifact(const QString &Unidad, const TInstruccionEDI &Instruccion);
// An EDIFACT interchange (units beginning with UNA or UNB) must be whole: every UNH closed by
// its UNT, and a last UNZ counting its messages (its groups, when it has UNG groups).
// Otherwise the file is refused. Files of bare messages are not checked.
void ComprobarIntercambioEdifact(const QStringList &Unidades);
QStringList UnidadesX12(const QStringList &Lineas, bool Estrictas = false);
QString ValorX12(const QString &Unidad, const TInstruccionEDI &Instruccion);
QStringList UnidadesVda(const QStringList &Lineas, bool Estrictas = false);
QString ValorVda(const QString &Unidad, const TInstruccionEDI &Instruccion);

// The marks a VDA schedule date carries for backlog (333333) and immediate delivery (444444).
constexpr TDateTime kMarcaAtrasoVda = 333;
constexpr TDateTime kMarcaInmediataVda = 444;
// The field of a VDA record at its position (counted from 1) and length, blanks trimmed;
// empty outside the record or for a position or length below 1.
QString TramoVda(const QString &Registro, int Posicion, int Longitud);
// A VDA schedule date: yy00ww a week (its Friday), yymm00 the month's last day, the marks of
// backlog and immediate delivery, else a date of the file's compact form (FechaEDI); 0 for
// no date, std::nullopt when it is none of them.
std::optional<TDateTime> FechaVda(QString Valor);
