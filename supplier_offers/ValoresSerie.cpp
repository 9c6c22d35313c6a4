// The document the values taken from a series belong to.
#include "supplier_offers/ValoresSerie.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

bool ValoresSerieVigentes(TDataSet *Cabecera, const QString &CampoNumero, int Documento)
{
    if (!Cabecera || !Cabecera->Active()) return false;
    if (Cabecera->State() == TDataSetState::dsInsert) return Documento == 0;
    const TField *numero = Cabecera->FindField(CampoNumero);
    return Documento != 0 && numero && !Cabecera->IsEmpty() && numero->AsInteger() == Documento;
}
