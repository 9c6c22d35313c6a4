// TfFACTFAC3: same-named fields of two data sets.
#include "sales/FACTFAC3Campos.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

TField *facturacion::CampoHomonimo(const TDataSet *Destino, const TField *Campo)
{
    const QList<TField *> &campos = Destino->Fields();
    const qsizetype i = Campo->FieldNo() - 1;
    if (i >= 0 && i < campos.size() && campos.at(i)->FieldName() == Campo->FieldName()) return campos.at(i);
    return Destino->FindField(Campo->FieldName());
}
