// TMDPedidos: what an order line owes and the rows behind its figures.
#include "sales/Pedimodu.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGridColumns.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>
#include <QPointer>

#include <initializer_list>
#include <utility>

// Works out how late or how far ahead an order line is, and shows the delivery note lines or
// supplier order lines behind its quantities. The figure is positive from the delivery date on,
// when it is what remains to be sent, and negative before it, when it is what has already gone.
// Both detail methods build a caption, a column list and a SELECT and hand them to one helper,
// which opens the query before it shows the form.
double TMDPedidos::CantidadAtrasoPedidos(int NumeroRegistro, int Linea)
{
    // A zero register number, or a table that will not open, gives the same 0 as a line with
    // nothing owed.
    if (NumeroRegistro == 0 || !AbrirEIniciarTabla(LPedido)) return 0;
    // A line that does not exist owes nothing.
    if (!LPedido->FindKey({Variant(NumeroRegistro), Variant(Linea)})) return 0;
    // Valid because FindKey has just placed LPedido on the line; the cursor stays there after the
    // return.
    const TDateTime entrega = LPedido->FieldByName(QStringLiteral("FechaEntrega"))->AsDateTime();
    if (!MDAlmacen) return 0;
    // The delivery day itself counts as due: for a delivery on the 10th, the 10th gives the
    // pending quantity, while on the 9th a line with 4 units sent gives -4.
    if (Date() >= entrega) return MDAlmacen->CantidadPteEnviarPedido(NumeroRegistro, Linea);
    return -MDAlmacen->CantidadEnviadaPedido(NumeroRegistro, Linea);
}

namespace {

// One grid column. The pointers are to string literals in the calls, so nothing here is owned or
// freed.
struct ColumnaDetalle
{
    // The caption holds accents and is read as UTF-8; campo must match a column name of the SELECT
    // passed with it.
    const char *titulo, *campo;
    int ancho;
};

// The view-detail grid with the quantities totalled, its caption and columns, on the rows of
// the statement; a warning instead when the statement cannot be opened.
void MostrarDetalle(const QString &Titulo, std::initializer_list<ColumnaDetalle> Columnas, const QString &Sentencia)
{
    fGENEVDET = new TfGENEVDET(QCoreApplication::instance());
    // Becomes null if the form is destroyed elsewhere, so the delete on the failure path cannot
    // hit a dead object.
    QPointer<TfGENEVDET> detalle = fGENEVDET;
    // Both statements must therefore return a column called Cantidad.
    detalle->CamposTotalizadores = QStringLiteral("Cantidad");
    detalle->setWindowTitle(Titulo);
    // The grid stays unlinked while its columns are replaced and the query opens, and is linked
    // again once there are rows to show.
    detalle->DBGrid1->SetDataSource(nullptr);
    detalle->DBGrid1->Columns().Clear();
    for (const ColumnaDetalle &c : Columnas) {
        TColumn *columna = detalle->DBGrid1->Columns().Add();
        columna->Title().SetCaption(QString::fromUtf8(c.titulo));
        columna->SetFieldName(QString::fromLatin1(c.campo));
        columna->SetWidth(c.ancho);
    }
    detalle->QueryDetalle->Close();
    detalle->QueryDetalle->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    detalle->QueryDetalle->SetSQLText(Sentencia);
    try {
        detalle->QueryDetalle->Open();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡Imposible ejecutar la sentencia SQL!"));
        // The form has not been shown yet, so it is discarded here.
        delete detalle.data();
        return;
    }
    detalle->DataSource1->SetDataSet(detalle->QueryDetalle);
    detalle->DBGrid1->SetDataSource(detalle->DataSource1);
    detalle->ShowModal();
}

} // namespace

// The inner join brings the date from the delivery note header, so a line without its header is
// not listed.
void TMDPedidos::VerDetalleCantidadEnviada(int NumeroRegistro, int Linea)
{
    MostrarDetalle(QStringLiteral("Detalle de Albaranes del Registro/Línea: %1/%2").arg(NumeroRegistro).arg(Linea),
                   {{"N.Albarán", "NumeroAlbaran", 70},
                    {"Línea", "Linea", 40},
                    {"Fecha", "Fecha", 80},
                    {"AL", "CodigoAlmacenSalida", 30},
                    {"Cantidad", "Cantidad", 60},
                    {"Lote", "NumeroLote", 77},
                    {"N.Factura", "NumeroFactura", 70},
                    {"Versión", "Version", 50}},
                   QStringLiteral("SELECT T1.NumeroAlbaran, T1.Linea, T2.Fecha, T1.CodigoAlmacenSalida, T1.Cantidad, T1.NumeroLote, "
                                  "T1.NumeroFactura, T1.Version FROM LALBARAN T1 JOIN ALBARAN T2 ON T1.NumeroAlbaran = T2.NumeroAlbaran "
                                  "WHERE T1.NumeroRegistro = %1 AND T1.LineaRegistro = %2")
                       .arg(NumeroRegistro)
                       .arg(Linea));
}

void TMDPedidos::VerDetalleCantidadPedidoProveedor(int NumeroRegistro, int Linea)
{
    MostrarDetalle(QStringLiteral("Detalle de Pedidos de Proveedor del Registro/Línea: %1/%2").arg(NumeroRegistro).arg(Linea),
                   {{"N.Pedido", "NumeroPedido", 60},
                    {"Línea", "Linea", 40},
                    {"Fecha", "Fecha", 80},
                    {"Cantidad", "Cantidad", 60},
                    {"Versión", "Version", 50},
                    {"C.Proveedor", "CodigoProveedor", 85},
                    {"Nombre", "Nombre", 160}},
                   QStringLiteral("SELECT T1.NumeroPedido, T1.Linea, T1.Fecha, T1.Cantidad, T1.Version, T1.CodigoProveedor, T2.Nombre "
                                  "FROM LPEDIDOC T1 LEFT OUTER JOIN PROVEEDR T2 ON T1.CodigoProveedor = T2.Codigo WHERE T1.Destino = ")
                       + Entrecomillar(QStringLiteral("PC:%1/%2").arg(NumeroRegistro).arg(Linea)));
}
