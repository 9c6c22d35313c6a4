#pragma once
// The document program's parameter and values files: lines of a name, "=" and a value, in
// the encoding the file shows (Windows-1252 unless it carries a byte-order mark or is UTF-8).
#include <QString>
#include <QStringList>

// The file's lines; raises std::runtime_error when it cannot be read.
QStringList LeerLineasArchivo(const QString &Archivo);
// The value of the first line of that name (exact name); empty when there is none.
QString ValorParametro(const QStringList &Lineas, const QString &Nombre);
// Replaces the file with the lines (CRLF after each), in Windows-1252 when it holds them all,
// else in UTF-8 with its byte-order mark.
void EscribirLineasArchivo(const QString &Archivo, const QStringList &Lineas);
