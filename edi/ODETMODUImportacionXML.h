#pragma once
// Shared steps of the imports of documents received as XML files (delivery notes, orders,
// requests for quotation): first answers of statements and the file's numbers.
#include <QString>
#include <QStringList>

namespace importacionxml {

inline const QString kSalto = QStringLiteral("\r\n");

// The first answer of a statement on the company database; empty when none or when the
// statement failed (its error text never stands for a value).
QString PrimerValor(const QString &Sql);
// A number of the file that names a record (an order, a receipt): its value when the text is
// a positive integer, else 0 ("Ninguno", empty, letters), so that it reaches SQL only as one.
int NumeroEntero(const QString &Texto);
// A decimal number of the file for SQL: its "," made ".".
QString NumeroSQL(const QString &Valor);
// The date of the file without "-" (an ISO date becomes its eight digits) read as a date;
// false when it is not one.
bool FechaDigitos(const QString &Digitos, double &Fecha);
// Stores in BLOBTAB, under Tabla and ClaveTabla, each attached file of Archivos ("key;path")
// whose key is Clave, as "Entrada-Documento" + its position in three digits, and adds its path
// to Guardados. Answers the path of the first file that could not be stored (no data module,
// or refused), or an empty text when every file was stored.
QString GuardarArchivosEntrada(const QStringList &Archivos, const QString &Clave, const QString &Tabla,
                               const QString &ClaveTabla, QStringList &Guardados);

} // namespace importacionxml
