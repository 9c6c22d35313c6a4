#pragma once
// Reading the AI service's JSON replies: a reply must parse whole; an object is required where
// the caller needs one, and its members are read leniently (a missing member reads as its
// default) except those a caller requires.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QJsonValue;
class TValorJSON;

// The reply's object. A body that is not JSON at all raises `TextoNoJSON` (the reader's own
// parse error when it is empty); JSON of another kind (an array, a number) raises the reader's
// type error.
QJsonObject LeerObjetoJSON(const QByteArray &Cuerpo, const QString &TextoNoJSON = QString());
// The text of a required member; a missing one raises the reader's member-not-found error.
QString MiembroTextoRequerido(const QJsonObject &Objeto, const QString &Nombre);
// The object's text as a cache file holds it; anything but an object reads as an empty one.
QJsonObject LeerObjetoArchivoJSON(const QString &Archivo);
// Writes the object whole (a temporary file, then a rename): UTF-8 with a byte-order mark,
// compact JSON escaped as the request bodies are. Raises on failure.
void EscribirObjetoArchivoJSON(const QString &Archivo, const TValorJSON &Objeto);
// The ordered value of a parsed one (members in the parser's order).
TValorJSON ValorOrdenado(const QJsonValue &Valor);
