#pragma once
// What the customer-order operations share to read the company database: the first row of
// a statement's answer split into its columns, statements that must not fail, numbers read
// from answers, and the read lock of a number taken inside a unit of work.
#include <QString>
#include <QStringList>

namespace pedidos {

// The columns of the first row the statement answers; nothing when it fails or finds none.
QStringList PrimeraFila(const QString &Sentencia, const QString &Opciones = QStringLiteral("Silenciosa"));
// The answer of a statement that must not fail, run silently: a refused statement throws
// std::runtime_error with the server's text, for the caller's unit of work to undo.
QString EjecutarObligatoria(const QString &Sentencia);
// A whole number written as text; 0 when it is not one.
int Entero(const QString &Texto);
// " WITH(UPDLOCK, HOLDLOCK)" inside a unit of work, so that a second workstation numbering at
// the same time waits for the first one's order; nothing outside one.
QString BloqueoLectura();

} // namespace pedidos
