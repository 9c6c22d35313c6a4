// TfCCOMPEDI: printing the current order. The document listing opens by class with its
// selection preset to this order: its number, date and supplier, and the lines selected in the
// grid (all when none is).
#include "purchasing/Ccompedi.h"

#include "purchasing/CCOMLDOC.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/Field.h"

void TfCCOMPEDI::pbImprimirClick(QObject *)
{
    if (!ModuloDatos || Table1->IsEmpty()) return;
    const int numero = Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger();
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    ListadoPedidoDesdeNumero = numero;
    ListadoPedidoHastaNumero = numero;
    ListadoPedidoDesdeFecha = fecha;
    ListadoPedidoHastaFecha = fecha;
    ListadoPedidoDesdeProveedor = proveedor;
    ListadoPedidoHastaProveedor = proveedor;
    // The selected lines, each followed by ","; the grid's current line comes back.
    QString lineas;
    TBookmarkList &seleccion = DBGrid1->SelectedRows();
    // The grid's bookmarks are those of the data set it shows.
    TDataSet *detalle = Table2;
    if (seleccion.Count() > 0 && detalle->Active()) {
        const TBookmark actual = detalle->GetBookmark();
        for (int i = 0; i < seleccion.Count(); ++i) {
            try {
                detalle->GotoBookmark(seleccion.Items(i));
                lineas += QString::number(detalle->FieldByName(QStringLiteral("Linea"))->AsInteger()) + u',';
            } catch (const std::exception &) {
            }
        }
        try {
            detalle->GotoBookmark(actual);
        } catch (const std::exception &) {
        }
    }
    ListadoPedidoLineas = lineas.isEmpty() ? QStringLiteral("Todas") : lineas;
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Documento de Pedido a Proveedor")))
        ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMLDOC"), QStringLiteral("fCCOMLDOC"), QStringLiteral("Create"));
}
