#pragma once
// A small .docx document made on the spot for the tests of Word documents: three paragraphs,
// a table, a placeholder that Word split across runs, a merge field of each kind, a bookmark,
// a placeholder without value and a header; and the reading of a package's parts.
#include <QByteArray>
#include <QMap>
#include <QString>

// The names the document's fields carry: Cliente (split placeholder), Importe (merge field
// with field characters), Fecha (simple merge field), Referencia (bookmark), Articulo and
// Desconocido (placeholders in the table's cells), Pie (placeholder in the header).
void CrearDocxPrueba(const QString &Archivo);

// A .docx document whose body holds the WordprocessingML Cuerpo (paragraphs and tables, in
// the namespace of the prefix w), without header.
void CrearDocxCuerpo(const QString &Archivo, const QByteArray &Cuerpo);

// Every part of a zip package with its uncompressed bytes; empty when it cannot be read.
QMap<QString, QByteArray> PartesPaquete(const QString &Archivo);
