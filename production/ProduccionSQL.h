#pragma once
// What the production and quality operations share to read the company database: a statement
// opened on a query component of its own, so that values come back typed, and the first value
// of a statement as a variant. Literals and the other statement helpers are the warehouse's
// (warehouse/AlmamoduSQL.h).
#include "platform/rtl/Variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class TDataSet;
class TKRMQuery;

namespace produccion {

// The statement opened on a new query of the company database, in the core data module's
// mode ("Open": a failure is reported as the module reports it; "Open,Silencio": silently);
// null when it cannot run.
std::unique_ptr<TKRMQuery> Consulta(const QString &Sentencia, const QString &Modo = QStringLiteral("Open"));

// The first column of the first row, as the server typed it: Null when there is no row or
// the value is null, Empty when the statement cannot run.
Variant PrimerDato(const QString &Sentencia, const QString &Modo = QStringLiteral("Open"));

// The value as a number: a number as it is, a text read with the regional settings (0 when it
// is not one), anything else 0.
double NumeroDe(const Variant &Valor);

// Whether the stock movement of a number that the work report on which Parte stands stored is
// still one it wrote: of one of the types given, of the report's order and sequence, dated at
// the report's date and time, and stored by no other report of the operation. Movement numbers
// are reused once the highest movement is deleted, and two reports of an operation may share
// date and time, so a stored number may by now be another document's or another report's
// movement. Posting, reversal and the removal of earlier exits all ask this.
bool MovimientoPropio(int Numero, const TDataSet &Parte, const QStringList &Tipos);

// A whole number written as text (a part of a reference, a typed answer); false when the
// text is not one, so that a reference with text where a number belongs finds nothing.
bool EnteroDe(const QString &Texto, int &Valor);

// A field of the current row as text, and as a number (NumeroDe).
QString TextoCampo(const TKRMQuery *Consulta, const char *Campo);
double NumeroCampo(const TKRMQuery *Consulta, const char *Campo);

// A row to insert: each column's name and value, in order.
using ValoresFila = std::vector<std::pair<QString, Variant>>;

// Inserts the row into the table of the company database with its values bound, silently;
// with SinVacios a null value or an empty text leaves its column out (it keeps its default).
// Fallida tells a refused row; the answer is the server's text.
QString InsertarFila(const QString &Tabla, const ValoresFila &Valores, bool SinVacios, bool &Fallida);

// Whether the server's text says that the row's key is already taken.
bool EsClaveDuplicada(const QString &Texto);

// The modes of the control plans of a memo of plan codes (one a line), one line each in the
// memo's order: "Documento" written as an empty line, plans that do not exist left out.
QString ModalidadesGama(const QString &Gamas);

} // namespace produccion
