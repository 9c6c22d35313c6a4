// TMDCompras: the states of a material request and of its lines. A request is "Cursada" while
// any of its lines waits in purchasing, else "Denegada" when any line was refused, else
// "Aceptada"; an order line made from a request line gives the request line back to
// "Cursada" when it is deleted.
#include "purchasing/CCommodu.h"

#include "purchasing/CcommodX.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"

namespace {

TMDComprasExt &ExtensionCompras()
{
    if (!MDComprasExt) throw ENoDisponible(QStringLiteral("MDComprasExt"));
    return *MDComprasExt;
}

// Edits the current row with `Asignar` and posts it; a refused post is cancelled, warned with
// `Aviso` and answered false.
template <typename F>
bool EditarYGrabar(TKRMTable *Tabla, F Asignar, const QString &Aviso)
{
    try {
        Tabla->Edit();
        Asignar();
        Tabla->Post();
    } catch (const std::exception &) {
        Tabla->Cancel();
        MensajeSegunSilencio(Aviso);
        return false;
    }
    return true;
}

// The overall state of a request from the states of its lines.
QString EstadoGlobalSolicitudMaterial(const QStringList &EstadosLineas)
{
    if (EstadosLineas.contains(QStringLiteral("Cursada"))) return QStringLiteral("Cursada");
    if (EstadosLineas.contains(QStringLiteral("Denegada"))) return QStringLiteral("Denegada");
    return QStringLiteral("Aceptada");
}

} // namespace

bool TMDCompras::AsignaEstadoSolicitudMaterial(int NumeroSolicitud)
{
    if (TMDComprasExt::MetodoExtImplementado(QStringLiteral("AsignaEstadoSolicitudMaterial")))
        return ExtensionCompras().AsignaEstadoSolicitudMaterial(NumeroSolicitud);
    if (NumeroSolicitud == 0 || !AbrirEIniciarTabla(Solimat) || !AbrirEIniciarTabla(LSolimat)) return true;
    if (!Solimat->FindKey({Variant(NumeroSolicitud)})) return false;

    QStringList estados;
    LSolimat->SetRange({TVarRec(NumeroSolicitud)}, {TVarRec(NumeroSolicitud)});
    for (LSolimat->First(); !LSolimat->Eof(); LSolimat->Next())
        estados << LSolimat->FieldByName(QStringLiteral("Estado"))->AsString().trimmed();
    LSolimat->CancelRange();

    const QString estado = EstadoGlobalSolicitudMaterial(estados);
    return EditarYGrabar(
        Solimat, [&] { Solimat->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(estado); },
        QStringLiteral("¡ El estado del Solicitud no ha sido asignado !"));
}

bool TMDCompras::AsignaEstadoCursadaLSolicitud(int NumeroSolicitud, int Linea)
{
    if (NumeroSolicitud == 0 || !AbrirEIniciarTabla(LSolimat)) return true;
    if (!LSolimat->FindKey({Variant(NumeroSolicitud), Variant(Linea)})) return true;
    return EditarYGrabar(
        LSolimat,
        [&] {
            LSolimat->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Cursada"));
            LSolimat->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(0);
            LSolimat->FieldByName(QStringLiteral("LineaPedido"))->SetAsInteger(0);
        },
        QStringLiteral("¡ El estado de la linea de solicitud no ha sido asignado !"));
}
