// TfODETDELI: the customer orders made from the current message by the EDI data module, and
// the message's two prints.
#include "edi/ODETDELI.h"

#include "edi/ODETLDCP.h"
#include "edi/ODETLDEL.h"
#include "edi/ODETMODU.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"

void TfODETDELI::pbGenerar_PedidosClick(QObject *)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de actualizar los pedidos con este mensaje EDI ?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
    CursorEspera espera;
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.GenerarPedidosDeCliente"));
    // The data module tells its own failures; the form shows what is stored either way.
    MDOdette->GenerarPedidosDeCliente(Table1->FieldByName(QStringLiteral("NumeroMensaje"))->AsString());
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
}

void TfODETDELI::pbImprimirClick(QObject *)
{
    const QString numero = Table1->FieldByName(QStringLiteral("NumeroMensaje"))->AsString();
    PresetListadoMensajeEDI.DesdeMensaje = numero;
    PresetListadoMensajeEDI.HastaMensaje = numero;
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual,
                                              QStringLiteral("Listado de Documento de Mensaje EDI de Pedido de Cliente")))
        ModuloDatos->LlamarPrograma(QStringLiteral("TfODETLDEL"), QStringLiteral("fODETLDEL"), QStringLiteral("Create"));
}

void TfODETDELI::pbImprimir2_ComparativoClick(QObject *)
{
    PresetListadoComparativoEDI.DesdeMensaje = Table1->FieldByName(QStringLiteral("NumeroMensaje"))->AsString();
    PresetListadoComparativoEDI.HastaMensaje = PresetListadoComparativoEDI.DesdeMensaje;
    PresetListadoComparativoEDI.FechaMensaje = Table1->FieldByName(QStringLiteral("FechaMensaje"))->AsDateTime();
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado Comparativo de Mensajes EDI con Pedidos")))
        ModuloDatos->LlamarPrograma(QStringLiteral("TfODETLDCP"), QStringLiteral("fODETLDCP"), QStringLiteral("Create"));
}
