#pragma once
// What the offer entry's route changes carried to production and its route exports share: a
// row of one table written to another through the columns both have (every value a literal),
// and the component articles created on the way.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QObject;
class TDataSet;

namespace rutasprod {

// Column name and SQL literal.
using Valores = QList<QPair<QString, QString>>;

// The columns of a table of the company database; empty when it cannot be read.
QStringList ColumnasTabla(QObject *Owner, const QString &Tabla);

// The values of Origen's current row for the columns of Columnas it also has (calculated and
// look-up fields left out), as literals; a null value is NULL. Excluir: columns left out
// (names compared without regard to case).
Valores ValoresCoincidentes(TDataSet *Origen, const QStringList &Columnas, const QStringList &Excluir = {});

// Sets (or adds) a column's literal.
void Fijar(Valores &v, const QString &Columna, const QString &Literal);

// "INSERT INTO Tabla (...) VALUES (...)" and "UPDATE Tabla SET ... WHERE Condicion" run on the
// company database; false when the statement failed.
bool Insertar(const QString &Tabla, const Valores &v);
bool Actualizar(const QString &Tabla, const Valores &v, const QString &Condicion);

// Whether an article of that code exists.
bool ExisteArticulo(const QString &Codigo);
// Creates the article with its code and description only, silently; false when it failed.
bool CrearArticulo(const QString &Codigo, const QString &Descripcion);

// The document of an offer line's route ("offer/line") split into its two numbers; false when
// it is not two whole numbers.
bool OfertaYLinea(const QString &Documento, int &Oferta, int &Linea);

} // namespace rutasprod
