// The ticking of a whole document in the offer-line pickers.
#include "offers/MarcadoLineas.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"

#include <QLatin1String>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

void ReabrirEnOrdenDeClave(TKRMTable *LTemporal)
{
    LTemporal->SetMasterSource(nullptr);
    LTemporal->SetMasterFields(QString());
    LTemporal->SetIndexFieldNames(QString());
    LTemporal->Close();
    LTemporal->Open();
    LTemporal->First();
}

void DibujarMarcaSeleccion(TKRMDBGrid *Grid, const QRect &Rect, TColumn *Column, bool Marcada)
{
    if (!Column || Column != Grid->Columns()[0]) return;
    QPainter *lienzo = Grid->Canvas();
    if (!lienzo) return;
    lienzo->fillRect(Rect, lienzo->brush());
    if (Marcada && fGENEINIC) fGENEINIC->DrawBitmapInCanvas(lienzo, fGENEINIC->BMPSeleccionado, Rect, 0);
}

void MarcarLineasDeCabecera(QStringList &Seleccionados, const QString &Numero, TDataSet *LTemporal,
                            const std::function<void(bool Marcar)> &MarcarLinea)
{
    const bool marcar = !Seleccionados.contains(Numero);
    if (marcar) Seleccionados << Numero;
    else Seleccionados.removeAll(Numero);
    LTemporal->DisableControls();
    try {
        for (LTemporal->First(); !LTemporal->Eof(); LTemporal->Next()) {
            const QString marca = LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString();
            if (marcar && marca == QLatin1String("NO")) MarcarLinea(true);
            else if (!marcar && marca == QLatin1String("SI")) MarcarLinea(false);
        }
    } catch (...) {
        LTemporal->EnableControls();
        throw;
    }
    LTemporal->First();
    LTemporal->EnableControls();
}
