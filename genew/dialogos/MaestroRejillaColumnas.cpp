// AgregarColumnaMaestro: one titled column of a grid master.
#include "genew/dialogos/MaestroRejillaColumnas.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/ui/DBGridColumns.h"

#include <QHeaderView>
#include <QString>
#include <QStyle>

#include <algorithm>

// Appends one column to the grid and sets its field, caption and width, reading the caption back
// to measure it.
void AgregarColumnaMaestro(TKRMDBGrid *Rejilla, const TColumnaMaestro &Columna)
{
    TColumn *c = Rejilla->Columns().Add();
    c->SetFieldName(QLatin1String(Columna.campo));
    c->Title().SetCaption(QString::fromUtf8(Columna.titulo));
    // Never narrower than its title.
    const QString titulo = c->Title().Caption();
    // With a style margin of 4 this gives 12: a title 80 pixels wide turns an ancho of 60 into 92,
    // while 120 stays.
    const int margen = 2 * Rejilla->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, Rejilla->horizontalHeader()) + 4;
    c->SetWidth(std::max(Columna.ancho, Rejilla->horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + margen));
}
