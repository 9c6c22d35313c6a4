#pragma once
// Parameter blocks: lines of name, "=" and value (names compared without regard to letter
// case, the first line with the name winning, lines without "=" ignored, blanks kept), and
// sections of such lines under a header "[name]".
#include <QString>

class TStringList;

QString ObtenerValorParametro(const QString &nombre, const QString &parametros);
// The value, or the default when the value is empty or missing.
QString ObtenerValorParametroDef(const QString &nombre, const QString &parametros,
                                 const QString &defecto);
// Sets the entry (an empty value deletes it); the text comes back with CR LF after every line.
void AsignarValorParametro(const QString &nombre, const QString &valor, QString &parametros);

QString ObtenerValorLista(const QString &nombre, const TStringList &lista);
void AsignarValorLista(const QString &nombre, const QString &valor, TStringList &lista);

// The body of the section (its lines up to the next "["), or the whole text for an empty
// name; "[name]" may be passed with its brackets.
QString ObtenerSeccion(const QString &seccion, const QString &texto);
// The text with the section removed and added again at the end with the new body, at most one
// empty line between lines and no line break at the very beginning.
QString ReemplazarSeccion(const QString &seccion, const QString &texto, const QString &cuerpo);
