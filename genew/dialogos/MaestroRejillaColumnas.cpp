// AgregarColumnaMaestro: one titled column of a grid master.
#include "genew/dialogos/MaestroRejillaColumnas.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/ui/DBGridColumns.h"

#include <QString>

void AgregarColumnaMaestro(TKRMDBGrid *Rejilla, const TColumnaMaestro &Columna)
{
    TColumn *c = Rejilla->Columns().Add();
    c->SetFieldName(QLatin1String(Columna.campo));
    c->Title().SetCaption(QString::fromUtf8(Columna.titulo));
    c->SetWidth(Columna.ancho);
}
