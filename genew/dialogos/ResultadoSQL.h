#pragma once
// What the SQL console and the SQL query tool share about a user's statement and its result:
// the typed parameters of its variables, the grid's date and memo columns, the memo editor of a
// cell and the printed listing of the rows; the listings of the user reports and of the
// programmable listing are previewed or printed here too.
#include <QString>
#include <QStringList>

#include <memory>

class QFont;
class QRect;
class TColumn;
class TDataSet;
class TField;
class TfGENELPRO;
class TKRMDBGrid;
class TKRMQuery;

// A FILTRO row's field (Campo) of the kind NombreTabla and description Descripcion, exactly
// as stored in the company database; empty when there is none. The names enter the statement
// only as literals.
QString CampoFiltroGuardado(const QString &NombreTabla, const QString &Campo, const QString &Descripcion);
// The stored description whose translation Nombre is, among the FILTRO rows of the kind
// NombreTabla, in the interface language in force (the general database's TXIDIOMA); empty
// when none is.
QString DescripcionFiltroTraducida(const QString &NombreTabla, const QString &Nombre);

// The statement with every variable's default and its parentheses removed (":$Cliente(ACME)"
// becomes ":$Cliente").
QString SentenciaSinValoresPorDefecto(const QString &Sentencia);
// The statement's variables, one per appearance in order; a repeated one carries "_" and a
// number ("$Cliente", "$Cliente_1").
QStringList VariablesSentenciaSQL(const QString &Sentencia);
// The default written for a variable token ("$Cliente" → "ACME"); empty when none.
QString ValorPorDefectoVariableSQL(const QString &Sentencia, const QString &Variable);
// The query's statement without defaults and one typed parameter per variable appearance, in
// order, with the values given in that order: "$" text of size 255, "#" integer when the value
// is a whole number within range, else floating-point (a value that is not a number is the
// floating-point 0), "&" date (a value that is not a date raises the conversion error), "*"
// none.
void AsignarParametrosSentenciaSQL(TKRMQuery *Query, const QStringList &Valores);

// A date-time column of a result: one whose upper-cased name holds "HORA" shows the time
// ("HH:MM:SS", no edit mask), any other the date; both 10 characters wide.
void PrepararCampoFechaHoraSQL(TField *Campo);
// Draws a memo cell of a result on one line, 4 pixels in and 2 down; false for other cells.
bool DibujarCeldaMemoSQL(TKRMDBGrid *Rejilla, const QRect &Rect, TColumn *Column);
// The ellipsis of a memo cell: read-only grids show the text, editable ones edit it under
// "Consultas SQL; Campo " and the field's name.
void EditarCeldaMemoSQL(TKRMDBGrid *Rejilla, TDataSet *Datos);
// The rows listed by the programmable report in the grid's font, word-wrapped with totals:
// asks "¿Desea realizar una visualización previa?" and previews or prints.
void ImprimirResultadoSQL(TDataSet *Datos, const QString &Titulo, const QFont &Fuente, bool Apaisado);
// Shows a prepared listing in the preview window, which then owns it and frees it when
// closed, or prints it through the data module.
void PrevisualizarOImprimirListado(std::unique_ptr<TfGENELPRO> Listado, bool Previa);
