#pragma once
// TMDPedidos: the customer-orders data module, the one place of the rules every area applies
// to customer orders: the next order number, the states of lines and headers, a new order's
// defaults from its customer, the totals computed on the server, transit days, the delay of a
// line, orders written from name-value text, promotions and web orders. It holds the order
// parameters (PARAPEDI, one row per company) as its dataset Parametros; the order tables are
// opened by the operations that use them. The main window creates it after TMDFacturacion
// each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;
class TKRMQuery;
class TKRMTable;
class TClientDataSet;

// The totals of one customer order, in the order's currency unless the base currency was
// asked for. The five arrays hold the VAT groups 1 to 10 in their elements 0 to 9.
struct TTotalesPedido
{
    double ImporteDtoComercial = 0;
    double ImporteDtoEspecial = 0;
    double ImporteDtoPPago = 0;
    double ImporteRgoFinanciacion = 0;
    double Subtotal = 0;
    double BaseImponible = 0;
    double Impuestos = 0;
    double TotalPedido = 0;
    double PesoNeto = 0;
    double BaseImponibleIVA[10] = {};
    double PorcentajeIVA[10] = {};
    double ImporteIVA[10] = {};
    double PorcentajeRgo[10] = {};
    double ImporteRgo[10] = {};
};

class TMDPedidos : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDPedidos(QObject *Owner = nullptr);
    ~TMDPedidos() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // ---- Numbering (PedimoduNumeracion.cpp)
    // The number of a new order. Without numbering by series (PARAPEDI.Series other than
    // "SI") the highest number plus 1 (1 when there is none or the read fails); by series
    // the highest number of the series' range plus 1 (the lowest plus 1 when the range is
    // empty), −1 when the series does not exist. Nothing is reserved: a caller that posts
    // the number takes the key violation into account (GrabarRegistroSeguro or a bounded
    // retry); inside a unit of work the read holds the table's update lock until it ends.
    int NuevoNumeroRegistro(int CodigoSerie);

    // ---- States (PedimoduEstados.cpp), through MDEstadoPedidos
    // Recomputes the header's state on the server; false when it failed.
    bool AsignaEstadoPedido(int NumeroRegistro);
    // Puts an order line back in "Pendiente"; true at once for order 0; false after the
    // warning "¡ El estado de la linea de pedido no ha sido asignado !" when it fails.
    bool AsignaEstadoPendienteLPedido(int NumeroRegistro, int Linea);
    // A line's state after one of its delivery-note lines was posted: delivered in full
    // turns "Pendiente" into "Terminado"; a "Terminado" line delivered short goes back to
    // "Pendiente" only when the user confirms (the silent default "NO" keeps it).
    void ActualizarSituacionPedido(int NumeroRegistro, int Linea);
    // The states that delivery-note lines written without questions leave: each served order
    // line (order, line) goes through the sent-quantity rule without reopening a finished
    // line, then the state of each order is recomputed. False, with the reason in Motivo, at
    // the first failure; the caller undoes its unit of work.
    static bool ActualizarEstadosLineasServidas(const QList<QPair<int, int>> &Lineas, QString &Motivo);
    // PEDIDO.Estado, with " (Previsto)" when PARAFACT.ServirPrevistoPorCantidad is "SI" and a
    // line of a non-planned order is still "Previsto"; empty for an order that does not exist.
    QString EstadoGlobalPedido(int NumeroRegistro);
    // True when every line of the order (or none) is "Previsto", and for order 0.
    bool EsPedidoPrevistoComputable(int NumeroRegistro, int Linea);

    // ---- Customer data (PedimoduCliente.cpp)
    // Fills the header being inserted from the customer: date, customer, discounts, carrier,
    // payment, agent, names and address, freight terms and rates, incoterms, currency and its
    // rate (1 when it cannot be read). Nothing changes for a customer that does not exist.
    void AsignaDatosPedidoPorDefecto(TDataSet *Tabla, int CodigoCliente);
    // The transit days of the delivery address, or the customer's when the address has none
    // (0 or no row); 0 when neither has any.
    int CalculaDiasTransito(int CodigoCliente, const QString &CodigoDireccionEnvio);
    // True when the customer-article agreement asks for batch-size ranges.
    bool TieneRangosPorLoteOptimoEnEspecificacionesArticulo(const QString &CodigoArticulo, int CodigoCliente);

    // ---- Totals (PedimoduTotales.cpp)
    // The totals from the server's function; every value 0 for order 0 (no statement runs),
    // on a failure and for names the answer lacks. Only the VAT groups 1 to 3 are read.
    void CalculaTotalesPedido(int NumeroRegistro, const QString &Params, TTotalesPedido &TotalesPedido);
    // The nine single totals, in the record's order, into the first nine elements of the
    // array (grown to nine when shorter); "EnMonedaBase" when asked.
    void CalculaTotalesPedido(int NumeroRegistro, bool EnMonedaBase, QList<double> &TotalesPedido);
    // The totals read from a "Name=value" answer ("." as decimal point).
    static TTotalesPedido LeerTotalesPedido(const QString &Respuesta);

    // ---- Lines (PedimoduLineas.cpp)
    // The quantity still to deliver of a line due today or before, or minus what was
    // delivered of a line due later; 0 for order 0 and for a line that does not exist.
    double CantidadAtrasoPedidos(int NumeroRegistro, int Linea);
    // The delivery-note lines, and the purchase-order lines bought for it, of an order line,
    // in the view-detail grid, shown modally.
    void VerDetalleCantidadEnviada(int NumeroRegistro, int Linea);
    void VerDetalleCantidadPedidoProveedor(int NumeroRegistro, int Linea);

    // ---- Orders from text (PedimoduGeneracion.cpp)
    // Writes one order from "Name=value" pairs joined by "|": the header from DatosCabecera,
    // a line from each text line of DatosLineas ("·" in a value is a line break; names that
    // are no field are ignored; nothing is defaulted). Header and lines are one unit of work:
    // false, with nothing written, when a table cannot be opened or a post is refused (the
    // server's reason is warned and kept in UltimoErrorGeneracion). Opciones is not read.
    bool GenerarPedido(const QString &DatosCabecera, const QString &DatosLineas, const QString &Opciones);
    QString UltimoErrorGeneracion;

    // ---- Promotions (PedimoduPromociones.cpp)
    // The linear promotions that apply to customer, article and date into Promociones
    // (untouched for customer 0 or when they cannot be read).
    void GetPromocionesLineales(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha, TClientDataSet *Promociones);
    // One line per applicable global promotion: its code, ":" and its field list.
    QString GetPromocionesGlobales(int CodigoCliente, TDateTime Fecha);
    // Applies the promotions to a stored order in one unit of work; any failure undoes all
    // of it, without a question, and warns.
    void AplicarPromocionesPedido(int NumeroRegistro);
    // Whether a customer (or an article) passes a promotion's filter text.
    static bool PasaFiltroPromocion(const QString &Filtro, bool DeArticulo, const QString &Codigo);

    // ---- Web orders (PedimoduWeb.cpp)
    void CalculaTotalesPedidoWeb(int NumeroRegistro, bool EnMonedaBase, QList<double> &TotalesPedido);
    QString EstadoGlobalPedidoWeb(int NumeroRegistro);
    bool ExistePedidoClienteDelPedidoWeb(int NumeroRegistro);
    bool TraspasarPedidoWeb(int CodigoSerie, int NumeroRegistro);
    bool ModificarEstadoPedidoWeb(int NumeroRegistro, const QString &Estado);

    // ---- E-mail (PedimoduEMail.cpp)
    // Prints the order to a PDF file through the order confirmation and hands it to the
    // kernel's document mail service for the customer. Opciones: "CodigoImpreso=" + format,
    // "TipoDocumento=" + kind (each up to the next ","), "Masivo". False when the user may not
    // run the confirmation, no file was written or the mail service failed.
    bool EnviarPedidoPorEMail(int NumeroRegistro, const QString &Opciones);
    // Tells whoever proposed the web order (agent, account manager or customer, with the copies
    // their instructions ask for) that it was "Aceptado" (with the PDF of the customer order
    // made from it) or "Rechazado". Without any recipient nothing is sent and the user is told.
    void EnviarContestacionPedidoWebPorEMail(int NumeroRegistro, const QString &Estado);
    // Deletes the file, retrying while it is held (at most 30 tries 100 ms apart); true when it
    // is gone.
    static bool BorrarArchivoConReintentos(const QString &Archivo);

    // ---- Virtual point-of-sale payments (PedimoduTPVVirtual.cpp)
    // True when the order's payment method is PARAPEDI.CfgTPVVirtual's CodigoFPago; false for
    // an order that does not exist and when no CodigoFPago is configured.
    bool EsPedidoTPVVirtual(int NumeroRegistro);
    // Asks the gateway to send the customer a payment link for the amount. Empty when it
    // accepted (the order's FechaSolicitudTPVVirtual is set), else the reason. Transport
    // failures, answers that cannot be read and codes that are neither "SIS…" nor numbers
    // raise errors; the order is then left as it was.
    QString EnviarSolicitudPagoDePedidoATPVVirtual(int NumeroPedido, int CodigoCliente, double Importe);
    // The payment state as name=value lines per payment, or "Error: " and the reason.
    QString ConsultaSituacionPagoDePedidoTPVVirtual(int NumeroPedido);
    // The signature of the message for the operation Clave, with the configured merchant key.
    QString FirmarXMLMensajeTPVVirtual(const QString &XML, const QString &Clave);
    // The text of a gateway code from PARAPEDI.ErroresTPVVirtual ("099" for unlisted numbers
    // below 100); with "IncluirCodigo" in the options, the code, ": " and the text.
    QString GetTextoErroresTPVVirtual(const QString &Codigo, const QString &Opciones);
    // The readable lines of a query answer: one block per "Response" element, ended by
    // "--------". Raises EXMLDocError for an answer that is not XML, declares a document type
    // or is larger than the limit.
    QString FormatearTextoConsultaTPVVirtual(const QString &Texto);
    // PARAPEDI.CfgTPVVirtual as stored (its merchant key encrypted).
    QString ConfiguracionTPVVirtual();
    // The clock of the payment operations and of the form's indicator; unset: the system's.
    std::function<TDateTime()> RelojTPVVirtual;
    TDateTime AhoraTPVVirtual() const;

    TKRMTable *Parametros = nullptr; // PARAPEDI
    TKRMTable *Pedido = nullptr;     // PEDIDO
    TKRMTable *LPedido = nullptr;    // LPEDIDO
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDPedidos *MDPedidos;
