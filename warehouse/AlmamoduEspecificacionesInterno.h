#pragma once
// What the customer and supplier price agreements share: the requested names, the rows
// each layer reads, and the rules by which a layer's value overrides an element.
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class TField;
class TKRMQuery;

namespace almacen {

// One requested name: the column and, after ":", the key of a value inside that column's text.
struct NombrePedido {
    QString columna;
    QString clave;
};
QList<NombrePedido> NombresPedidos(const QString &campos);

// A layer's row: the query, open on its first row, or null when the statement found nothing
// or could not run.
using Fila = std::unique_ptr<TKRMQuery>;
Fila LeerFila(QObject *owner, const QString &sentencia);

// A column of the row as a number (0 for NULL) and as text.
double Numero(const Fila &fila, const char *columna);
QString Texto(const Fila &fila, const char *columna);

// A column's value, when the column holds numbers or dates, as a number or a date.
bool EsNumericoOFecha(const TField *campo);
Variant ValorNumerico(const TField *campo);
// The field's value as it stands: not Null and not zero.
bool TieneValor(const TField *campo);
// The text of a column, or with a key the value that follows the key and "=" on a line of it.
QString TextoConClave(const TField *campo, const QString &clave);

// The three default discounts: the preferred partner's when it exists and one of them is not
// 0, else the other's (each only when it exists); zeros without either.
struct Descuentos {
    double d[3] = {0, 0, 0};
    bool algunoNoCero() const { return d[0] != 0 || d[1] != 0 || d[2] != 0; }
};
Descuentos DescuentosDe(const Fila &fila);
Descuentos DescuentosPorPrioridad(bool prefiereSocio, const Fila &socio, const Fila &articulo);

// How many of the three line discounts the company uses (general parameter): with 1 the
// second and third become 0, with 2 the third.
void AplicarNumeroDescuentos(const char *parametro, QList<Variant> &valores, int primero);

// The value divided by the rate; 0 when that is not a finite number.
double AlCambio(double valor, double cambio);

} // namespace almacen
