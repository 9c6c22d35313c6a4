// TfFACTFAC3: same-named fields of two data sets.
#include "sales/FACTFAC3Campos.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

// Finds fields by testing a likely position first and searching by name only when the name there
// differs. A position is just a hint, so one left over from another table costs a search and does
// not yield a wrong field. The optional lookups return null for a missing name, and the required
// ones then leave the error to FieldByName.
TField *facturacion::CampoHomonimo(const TDataSet *Destino, const TField *Campo)
{
    const QList<TField *> &campos = Destino->Fields();
    // FieldNo is taken as counting from 1: field 3 is tried at index 2, and a FieldNo of 0 gives
    // -1, which falls through to the search by name.
    const qsizetype i = Campo->FieldNo() - 1;
    if (i >= 0 && i < campos.size() && campos.at(i)->FieldName() == Campo->FieldName()) return campos.at(i);
    return Destino->FindField(Campo->FieldName());
}

TField *facturacion::CampoEnPosicion(const TDataSet *Tabla, const QString &Nombre, qsizetype &Posicion)
{
    const QList<TField *> &campos = Tabla->Fields();
    if (Posicion >= 0 && Posicion < campos.size() && campos.at(Posicion)->FieldName() == Nombre) return campos.at(Posicion);
    TField *campo = Tabla->FindField(Nombre);
    Posicion = campo ? campos.indexOf(campo) : -1;
    return campo;
}

TField *facturacion::CampoRequerido(const TDataSet *Tabla, const QString &Nombre, qsizetype &Posicion)
{
    if (TField *campo = CampoEnPosicion(Tabla, Nombre, Posicion)) return campo;
    return Tabla->FieldByName(Nombre);
}

TField *facturacion::PosicionesLiterales::Campo(const TDataSet *Tabla, const char *Nombre)
{
    const QList<TField *> &campos = Tabla->Fields();
    // The key is the pointer, not its text, so the name is still compared below before the place
    // is used.
    const auto it = fPosiciones.constFind(Nombre);
    if (it != fPosiciones.cend() && *it >= 0 && *it < campos.size() && campos.at(*it)->FieldName() == QLatin1String(Nombre))
        return campos.at(*it);
    TField *campo = Tabla->FindField(QString::fromLatin1(Nombre));
    fPosiciones.insert(Nombre, campo ? campos.indexOf(campo) : -1);
    return campo;
}

TField *facturacion::PosicionesLiterales::Requerido(const TDataSet *Tabla, const char *Nombre)
{
    if (TField *campo = Campo(Tabla, Nombre)) return campo;
    return Tabla->FieldByName(QString::fromLatin1(Nombre));
}

double facturacion::PosicionesLiterales::Real(const TDataSet *Tabla, const char *Nombre)
{
    const TField *campo = Campo(Tabla, Nombre);
    return campo ? campo->AsFloat() : 0.0;
}

QString facturacion::PosicionesLiterales::Texto(const TDataSet *Tabla, const char *Nombre)
{
    const TField *campo = Campo(Tabla, Nombre);
    return campo ? campo->AsString() : QString();
}
