// TfPEDIPEDI: the payment of an order through the virtual point of sale: the request, the
// indicator of its state and the query of the payment's state. The messages to the gateway are
// the customer-orders data module's; the form decides when to send them and records the
// payment date the gateway reports.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Panel.h"
#include "sales/Pedimodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QColor>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <cmath>

namespace {

// A date field's value; 0 (none) when it is empty or not later than the empty date.
TDateTime FechaTPV(TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla && Tabla->Active() ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    if (!f || f->IsNull()) return 0;
    const TDateTime valor = f->AsDateTime();
    return valor > 0 ? valor : 0;
}

int EnteroTPV(const QString &Texto)
{
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The line that closes each payment's block in the gateway's answer as the data module writes it.
const QString kSeparadorBloqueTPV = QStringLiteral("--------") + kCRLF;

struct BloqueTPV
{
    bool esteEncargo = false; // about this order and its whole amount
    bool aprobado = false;
};

// One payment's block: whether it names the order and its amount in cents, and whether it is
// approved (finished, with a response code below 100). A block without order number, amount
// or response code is about no order.
BloqueTPV LeerBloqueTPV(const QString &Bloque, int Pedido, qint64 Centimos)
{
    BloqueTPV b;
    bool numeroOk = false;
    const int numero = ObtenerValorParametro(QStringLiteral("Numero Pedido"), Bloque).trimmed().toInt(&numeroOk);
    double importe = 0;
    const bool importeOk = TryStrToFloat(ObtenerValorParametro(QStringLiteral("Importe"), Bloque).trimmed(), importe);
    b.esteEncargo = numeroOk && importeOk && numero == Pedido
        && qint64(RedondearEntero(static_cast<long double>(importe) * 100)) == Centimos;
    bool codigoOk = false;
    const int codigo = ObtenerValorParametro(QStringLiteral("Código Respuesta"), Bloque).trimmed().toInt(&codigoOk);
    b.aprobado = b.esteEncargo && codigoOk && codigo < 100
        && ObtenerValorParametro(QStringLiteral("Estado"), Bloque) == QLatin1String("Finalizado");
    return b;
}

// The indicator's colours.
const QColor kTPVBlanco(255, 255, 255);
const QColor kTPVRojo(255, 0, 0);
const QColor kTPVPurpura(128, 0, 128);
const QColor kTPVVerde(0, 255, 0);

} // namespace

void TfPEDIPEDI::pbDinero_SolicitarPagoTPVVirtualClick(QObject *)
{
    if (!MDPedidos || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    const QString cfg = MDPedidos->ConfiguracionTPVVirtual();
    if (cfg.trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("Debe tener rellenados los parámetros de configuración del TPV Virtual para solicitar el pago"));
        return;
    }
    const TField *formaPago = Table1->FindField(QStringLiteral("CodigoFPago"));
    if (EnteroTPV(ObtenerValorParametro(QStringLiteral("CodigoFPago"), cfg)) != (formaPago ? formaPago->AsInteger() : 0)) return;
    const int pedido = NumeroPedido();
    if (EnteroTPV(almacen::PrimerValor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroRegistro = ") + QString::number(pedido)))
        >= 1)
        return;
    if (FechaTPV(Table1, "FechaSolicitudTPVVirtual") > 0) {
        MensajeSegunSilencio(QStringLiteral("No puede volver a generar una solicitud de pago para este documento"));
        return;
    }
    const TField *cliente = Table1->FindField(QStringLiteral("CodigoCliente"));
    const TField *total = Table1->FindField(QStringLiteral("TotalRegistro"));
    const QString resultado = MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(pedido, cliente ? cliente->AsInteger() : 0,
                                                                                total ? total->AsFloat() : 0);
    if (!resultado.isEmpty()) {
        MensajeSegunSilencio(resultado);
        return;
    }
    MensajeInformacionSegunSilencio(QStringLiteral("Solicitud de pago enviada"));
    RefrescarCabecera();
    if (PageControlPie->currentWidget() == TabTPVVirtual) ConsultarPagoTPVVirtual();
    else PageControlPie->setCurrentWidget(TabTPVVirtual);
}

void TfPEDIPEDI::ActualizarTPVVirtual()
{
    const TDateTime solicitud = FechaTPV(Table1, "FechaSolicitudTPVVirtual");
    const TDateTime pago = FechaTPV(Table1, "FechaPagoTPVVirtual");
    QColor color = kTPVBlanco;
    if (solicitud > 0 && MDPedidos) {
        const double hoy = std::floor(MDPedidos->AhoraTPVVirtual());
        const double dia = std::floor(solicitud);
        if (dia == hoy) {
            color = kTPVRojo;
        } else {
            const int caducidad = EnteroTPV(ObtenerValorParametro(QStringLiteral("CaducidadEnlace"), MDPedidos->ConfiguracionTPVVirtual()));
            color = hoy - dia >= caducidad ? kTPVRojo : kTPVPurpura;
        }
        if (pago > 0) color = kTPVVerde;
    }
    QPalette paleta = SemaforoTpvVirtual->palette();
    paleta.setColor(QPalette::Window, color);
    SemaforoTpvVirtual->setPalette(paleta);

    const int indice = PageControlPie->indexOf(TabTPVVirtual);
    const int pedido = Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) ? NumeroPedido() : 0;
    const bool visible = pedido != 0 && MDPedidos && MDPedidos->EsPedidoTPVVirtual(pedido);
    if (indice >= 0 && PageControlPie->isTabVisible(indice) != visible) PageControlPie->setTabVisible(indice, visible);
}

void TfPEDIPEDI::ConsultarPagoTPVVirtual()
{
    if (!MDPedidos || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    if (FechaTPV(Table1, "FechaSolicitudTPVVirtual") <= 0 || FechaTPV(Table1, "FechaPagoTPVVirtual") > 0) return;
    if (MDPedidos->ConfiguracionTPVVirtual().trimmed().isEmpty()) return;
    try {
        const QString resultado = MDPedidos->ConsultaSituacionPagoDePedidoTPVVirtual(NumeroPedido());
        if (resultado.startsWith(QLatin1String("Error: "))) {
            MensajeSegunSilencio(resultado);
            return;
        }
        // One block per payment the gateway reports. A block counts only when it is about this
        // order and its amount is the order's total, compared in cents as the gateway keeps it;
        // any such block that is approved records the payment, once.
        const TField *total = Table1->FindField(QStringLiteral("TotalRegistro"));
        const qint64 centimos = qint64(RedondearEntero(static_cast<long double>(total ? total->AsFloat() : 0) * 100));
        const int pedido = NumeroPedido();
        QStringList mostradas;
        QString aprobada;
        bool ajena = false;
        for (const QString &bloque : resultado.split(kSeparadorBloqueTPV)) {
            if (bloque.trimmed().isEmpty()) continue;
            const BloqueTPV b = LeerBloqueTPV(bloque, pedido, centimos);
            ajena = ajena || !b.esteEncargo;
            QStringList lineas = bloque.split(kCRLF, Qt::SkipEmptyParts);
            if (b.aprobado) {
                for (QString &l : lineas)
                    if (l.startsWith(QLatin1String("Estado="))) l = QStringLiteral("Estado=Aprobada");
                if (aprobada.isEmpty()) aprobada = bloque;
            }
            mostradas << lineas << kSeparadorBloqueTPV.trimmed();
        }
        MemoTPVVirtual->setPlainText(mostradas.join(kCRLF));
        if (aprobada.isEmpty()) {
            if (ajena || mostradas.isEmpty())
                MensajeSegunSilencio(QStringLiteral("La respuesta del TPV Virtual no corresponde a este pedido y a su importe: "
                                                    "no se registra el pago."));
            return;
        }
        const QString fecha = ObtenerValorParametro(QStringLiteral("Fecha"), aprobada) + u' '
            + ObtenerValorParametro(QStringLiteral("Hora"), aprobada);
        Table1->Edit();
        Table1->FieldByName(QStringLiteral("FechaPagoTPVVirtual"))->SetAsString(fecha);
        Table1->Post();
    } catch (const std::exception &e) {
        if (Table1->State() == TDataSetState::dsEdit) Table1->Cancel();
        if (!fGENEINIC) throw;
        fGENEINIC->GestionExcepciones(this, e);
    }
}
