// TfOCLIOFER: the popup of the notes memo, which heads the notes with the sections later
// documents read, and the currency list kept on the offer's currency so that the price and
// amount titles of the lines name it.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "sales/ObservacionesVenta.h"

#include <QPoint>

void TfOCLIOFER::CrearMenuObservaciones()
{
    MenuObservaciones = ventas::CrearMenuObservaciones(
        this, EditObservaciones,
        {{"InsertarObservacionesOferta1", "Insertar Observaciones de Oferta", "Observaciones de Oferta="},
        {"InsertarObservacionesPedido1", "Insertar Observaciones de &Pedido", "Observaciones de Pedido="},
        {"InsertarObservacionesAlbaran1", "Insertar Observaciones de &Albarán", "Observaciones de Albarán="},
        {"InsertarObservacionesFactura1", "Insertar Observaciones de &Factura", "Observaciones de Factura="},
        {"InsertarObservacionesListaEmpaque1", "Insertar Observaciones de Lista de &Empaque", "Observaciones de Lista de Empaque="},
        {"InsertarObservacionesTalonTransporte1", "Insertar Observaciones de &Talón de Transporte",
         "Observaciones de Talón de Transporte="}},
        [this](const QString &linea) { InsertarLineaObservaciones(linea); });
}

void TfOCLIOFER::InsertarLineaObservaciones(const QString &Linea)
{
    ventas::InsertarLineaObservaciones(Table1, Linea);
}

void TfOCLIOFER::SituarMonedaOferta()
{
    // The list follows the offer's currency as its box shows it.
    if (!Moneda->Active() || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    const TField *codigo = Table1->FindField(QStringLiteral("CodigoMoneda"));
    if (!codigo || codigo->IsNull()) return;
    Moneda->Locate(QStringLiteral("Codigo"), Variant(codigo->AsInteger()));
    TitulosMoneda();
}
