// TfCCOMPEDI: segregating a forecast line ("Previsto") into a real order: the buyer picks a
// quantity (the article's minimum lot, what the forecast still waits for, the optimal lot for
// that, or another whole quantity) and a new order, or an existing one, receives a
// "Pendiente" line copied from the forecast line with the destination "PP:" + order + "/" +
// line. The forecast line stays; what the new line orders is no longer pending on it.
//
// Invariants: a new order's header and its line are one unit of work, so that a refused line
// leaves no empty order; a new order is numbered as the highest plus one, whatever the series
// setting.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

namespace {

const QString kSegregacionOtra = QStringLiteral("Otra cantidad");

// The quantity chosen in the option picker; false when none was.
bool SegregacionCantidad(double LoteMinimo, double Pendiente, double Optimo, double &Cantidad)
{
    const auto &seleccion = HooksGenemodu().seleccionOpciones;
    if (!seleccion) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
    const QString mascara = QStringLiteral("#,###.##");
    const QStringList opciones = {FormatFloat(mascara, LoteMinimo) + QStringLiteral(" - Lote mínimo"),
                                  FormatFloat(mascara, Pendiente) + QStringLiteral(" - Cantidad pendiente de recibir "),
                                  FormatFloat(mascara, Optimo) + QStringLiteral(" - Lote óptimo según pendiente"), kSegregacionOtra};
    const QString elegida = seleccion(QStringLiteral("Titulo=Seleccione una cantidad\r\nFormato=0,0,400,0"), opciones.join(QStringLiteral("\r\n")))
                                .section(QStringLiteral("\r\n"), 0, 0);
    if (elegida.trimmed().isEmpty()) return false;
    if (elegida.trimmed() != kSegregacionOtra) {
        Cantidad = ConvertirTextoEnReal(elegida.section(QStringLiteral(" -"), 0, 0), QString());
        return true;
    }
    QString respuesta = FloatToStr(Pendiente);
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Cantidad a Segregar: "), respuesta);
    if (!ValidarEntero(respuesta.trimmed(), QStringLiteral("Cantidad"))) return false;
    Cantidad = ConvertirTextoEnEntero(respuesta.trimmed());
    return true;
}

} // namespace

void TfCCOMPEDI::SegregarLinea(bool PedidoNuevo)
{
    if (!ModuloDatos || !MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteRecibirPedido"));
    if (EnEdicionAlguna() || !Table2->Active() || Table2->IsEmpty()
        || TextoCampo(Table2, QStringLiteral("Estado")) != QLatin1String("Previsto"))
        return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Realmente desea Segregar un Pedido de la línea actual?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    int destino = 0;
    if (!PedidoNuevo) {
        if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
        const Variant elegido = fGENEINIC->BuscarRegistro(QStringLiteral("PEDIDOC"), 0, QString());
        if (!elegido.isArray() || elegido.count() == 0) return;
        destino = ConvertirTextoEnEntero(elegido[0].toString().trimmed());
    }

    const int pedido = NumeroPedidoActual();
    const int linea = Table2->FieldByName(QStringLiteral("Linea"))->AsInteger();
    const double pendiente = MDAlmacen->CantidadPteRecibirPedido(pedido, linea);
    const QStringList lotes = almacen::Ejecutar(QStringLiteral("SELECT LoteMinimo, LoteOptimo FROM ARTICULO WHERE Codigo = ")
                                                + Entrecomillar(TextoCampo(Table2, QStringLiteral("CodigoArticulo"))))
                                  .PrimeraFila()
                                  .split(u'|');
    const double minimo = ConvertirTextoEnReal(lotes.value(0), QString());
    const double optimo = TMDAlmacen::CalcularLoteOptimo(minimo, ConvertirTextoEnReal(lotes.value(1), QString()), pendiente);
    double cantidad = 0;
    if (!SegregacionCantidad(minimo, pendiente, optimo, cantidad)) return;

    // The header and the forecast line, each copy kept apart.
    const QString cabecera = ModuloDatos->CopiarRegistroAlBuffer(Table1);
    const QString lineaPrevista = ModuloDatos->CopiarRegistroAlBuffer(Table2);
    const QString referencia = QStringLiteral("PP:") + QString::number(pedido) + u'/' + QString::number(linea);

    bool grabado = false;
    QString fallo;
    {
        genemodu::UnidadTrabajo unidad;
        try {
            if (PedidoNuevo) {
                fallo = QStringLiteral("¡No ha sido posible grabar el pedido!");
                Table1->Append();
                BufferRegistro = cabecera;
                ModuloDatos->PegarRegistroDelBuffer(Table1, QStringLiteral("SinIndices"));
                destino = ModuloDatos->ContadorLinea(QStringLiteral("PEDIDOC"), 1);
                Table1->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(destino);
                Table1->Post();
            } else if (!Table1->Locate(QStringLiteral("NumeroPedido"), Variant(destino))) {
                fallo.clear();
                MensajeSegunSilencio(QStringLiteral("¡No existe el pedido!"));
                throw EAbort();
            }
            fallo = QStringLiteral("¡No ha sido posible grabar la línea del pedido!");
            Table2->Append();
            BufferRegistro = lineaPrevista;
            ModuloDatos->PegarRegistroDelBuffer(Table2, QStringLiteral("SinIndices"));
            Table2->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(destino);
            Table2->FieldByName(QStringLiteral("Linea"))
                ->SetAsInteger(ModuloDatos->ContadorLineaDocumento(QStringLiteral("LPEDIDOC"), QString::number(destino), 1, -1, -1));
            Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(referencia);
            Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
            Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
            Table2->Post();
            unidad.Confirmar();
            grabado = true;
        } catch (const std::exception &) {
            for (TKRMTable *t : {Table2, Table1})
                if (EnEdicion(t)) t->Cancel();
        }
    }
    if (!grabado && !fallo.isEmpty()) MensajeSegunSilencio(fallo);
    // What the unit of work took back is read again; the headers stay on the order reached.
    TModuloDatos::RefrescarTabla(Table1);
    if (!Table1->Locate(QStringLiteral("NumeroPedido"), Variant(grabado ? destino : pedido)))
        Table1->Locate(QStringLiteral("NumeroPedido"), Variant(pedido));
    TModuloDatos::RefrescarTabla(Table2);
}
