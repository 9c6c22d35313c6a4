#pragma once
// TfFACTFAC3: the fields of one data set that take a row of another whose columns are mostly
// the same, in the same places (a work table made from a company table's definition).

#include <QHash>
#include <QString>

class TDataSet;
class TField;

namespace facturacion {

// The field of Destino named as Campo of another data set: the one in Campo's place when it
// has that name, else the one found by name; null when Destino has none.
TField *CampoHomonimo(const TDataSet *Destino, const TField *Campo);

// The field of Tabla named Nombre: the one at Posicion when it has that very name, else the one
// found by name, whose place Posicion then keeps; null (Posicion -1) when Tabla has none. A
// caller that asks for the same names again keeps their places between calls.
TField *CampoEnPosicion(const TDataSet *Tabla, const QString &Nombre, qsizetype &Posicion);
// The same for a field the caller cannot do without: a table without it raises the error
// FieldByName raises.
TField *CampoRequerido(const TDataSet *Tabla, const QString &Nombre, qsizetype &Posicion);

// The fields a caller asks for by literal names (Latin-1) of one data set's columns, each
// name's place kept by the literal's address between calls: the field in that place when it
// has that very name, else the one found by name (a table of the same columns again finds its
// fields in the same places).
class PosicionesLiterales
{
public:
    // Null when Tabla has no field so named.
    TField *Campo(const TDataSet *Tabla, const char *Nombre);
    // The same for a field the caller cannot do without: FieldByName's error when none.
    TField *Requerido(const TDataSet *Tabla, const char *Nombre);
    // The field's number, 0 when none; its text, empty when none.
    double Real(const TDataSet *Tabla, const char *Nombre);
    QString Texto(const TDataSet *Tabla, const char *Nombre);

private:
    QHash<const char *, qsizetype> fPosiciones;
};

} // namespace facturacion
