#pragma once
// The table-definition grammar shared by the readers of the database definition files and by
// the table creator: lines cut at "/", table blocks, table lines with their date, SQL names of
// fields and tables, and the SQL column definition of a column line.
//
// A line's elements are numbered from 0: element 0 the table name (empty in temporary
// scripts), element 1 "C" (column: number, name, type, size, key mark), "I" (index: number,
// name or "<Primary>", fields joined by ";") or "SQL". A line with a text after its first "|"
// is a table line, and that text (up to a second "|") is the table's date.
#include "genew/modulo/GeneinicRutinas.h"

#include <QCursor>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

namespace definiciones {

// The standard definition file with its extension changed: ".TXT" the base file
// (ObtenerRutaDatabaseTxt), ".ESP" the special one, ".VRT" the complementary one.
QString RutaDefiniciones(const QString &extension);

// The lines of a text: CR LF, a lone CR or a lone LF end a line; a final break adds no line.
QStringList Lineas(const QString &texto);
// The lines of an assembled definition text, as Lineas gives them. The lines of the last text
// are kept: the same definitions are read for every table that is created or opened.
QStringList LineasArchivoCfg(const QString &texto);
// Lines joined with CR LF after every one.
QString UnirLineas(const QStringList &lineas);

// Element `i` of a definition line cut at "/" (empty beyond the last one).
QString Elemento(const QString &linea, int i);
// The date of a table line: after the first "|" up to a second "|" or the end; empty for any
// other line.
QString FechaLinea(const QString &linea);

// The first run of consecutive lines whose element 0 is the table's name (compared with the
// given case sensitivity); it ends at the first line that names another table or is empty.
QStringList BloqueTabla(const QStringList &lineas, const QString &tabla,
                        Qt::CaseSensitivity sensibilidad = Qt::CaseSensitive);

// The field name used in SQL: every "ñ" becomes "_"; without "ñ", every "-" goes.
QString NormalizarNombreCampoSQL(const QString &nombre);

// A table or database name fit to stand in a statement: letters, digits, "_", "#", "$" and
// "@", not beginning with a digit, "$" or "@", at most 128 characters.
bool EsNombreObjetoSQLValido(const QString &nombre);
// A name as it is written into a statement: unchanged when it is a plain identifier (ASCII
// letters, digits and "_", not a reserved word), else between square brackets with every "]"
// doubled.
QString NombreSQL(const QString &nombre);

// The key fields of an index line ("a;b") as the list of a statement ("a,b"), each field
// written as its column is.
QString CamposIndiceSQL(const QString &campos);

// The SQL column definition of a column line ("Name VARCHAR(30) DEFAULT ''" …), with the date
// default `fechaCero`; empty for an index line, an unknown type or a size that is no number.
QString DefinicionColumnaSQL(const QString &linea, const QString &fechaCero);

// "DECIMAL(28,12)" for the field "Cambio" and for names that contain "Factor", else
// "DECIMAL(28,8)".
QString TipoDecimalSQL(const QString &nombreCampo);

// The type name of a user-defined field's TipoCampo ("Alfanumerico" → "ftString" …); empty
// for any other value.
QString TipoCampoUsuario(const QString &tipoCampo);

} // namespace definiciones
