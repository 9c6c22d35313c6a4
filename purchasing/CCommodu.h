#pragma once
// TMDCompras: the purchasing data module, the one place of the rules that purchase orders and
// material requests share: numbering by series, order totals, the order's and the line's
// state after goods receipts, the carriage VAT of a supplier and a few look-ups. It holds the
// purchasing parameter record (PARACCOM, one row per company) as its dataset Parametros; its
// other tables are opened by the operations that need them. The main window creates it after
// TMDOfProveedor each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"
#include "purchasing/CCommoduEntradas.h"

#include <QHash>

#include <memory>

class TKRMQuery;
class TKRMTable;
namespace compras {
class ConsultaRepetida;
}

// The totals of one purchase order, in the order's currency unless the base currency was
// asked for. The five arrays hold the VAT groups 1 to 10 in their elements 0 to 9.
struct TTotalesPedidoC
{
    double ImporteDtoComercial = 0;
    double ImporteDtoEspecial = 0;
    double ImporteDtoPPago = 0;
    double ImporteRgoFinanciacion = 0;
    double BaseImponibleRgoFinanciacion = 0;
    double Subtotal = 0;
    double BaseImponible = 0;
    double Impuestos = 0;
    double TotalPedido = 0;
    double BaseImponibleIVA[10] = {};
    double PorcentajeIVA[10] = {};
    double PorcentajeRgo[10] = {};
    double ImporteIVA[10] = {};
    double ImporteRgo[10] = {};
};

class TMDCompras : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDCompras(QObject *Owner = nullptr);
    ~TMDCompras() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range. An empty PARACCOM gets
    // its row of defaults, so a company whose parameters were never opened works with them;
    // a row another workstation wrote meanwhile is taken as it is.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // The number of a new purchase order / material request. Without numbering by series
    // (PARACCOM.SeriesPedidosC / SeriesSolicitudes other than "SI") the highest number plus
    // 1; by series the highest number of the series' range plus 1 (the lowest plus 1 when the
    // range is empty), −1 when the series does not exist. Nothing is reserved; inside a unit
    // of work the read holds the table's update lock until the unit ends, so that two
    // workstations posting orders at once are never handed the same number.
    int NuevoNumeroPedido(int CodigoSerie);
    int NuevoNumeroSolicitud(int CodigoSerie);

    // The totals of an order from the server's totals function; every field 0 for order 0
    // (no statement runs), on a failure, and for names the answer lacks or cannot read.
    void CalculaTotalesPedido(int NumeroPedido, bool EnMonedaBase, TTotalesPedidoC &TotalesPedido);
    void CalculaTotalesPedido(int NumeroPedido, const QString &Params, TTotalesPedidoC &TotalesPedido);
    // The totals read from the server's "Name=value" answer ("." as decimal point); a missing
    // name or a value that is not a number reads 0.
    static TTotalesPedidoC LeerTotalesPedido(const QString &Respuesta);
    // The totals of every order a statement's rows name, from one statement that calls the
    // server's totals function once per row: `Origen` is the statement's FROM and WHERE,
    // `CampoNumero` the column with the order number. Orders 0 are left out; nothing when the
    // statement cannot run (each order is then asked for by CalculaTotalesPedido).
    QHash<int, TTotalesPedidoC> CalculaTotalesPedidos(const QString &Origen, const QString &CampoNumero, bool EnMonedaBase);

    // Recomputes the order header's state on the server; false when it answers an error.
    virtual bool AsignaEstadoPedido(int NumeroPedido);
    // Puts an order line back in "Pendiente"; false (after a warning) when it cannot be posted.
    bool AsignaEstadoPendienteLPedido(int NumeroPedido, int Linea);
    // A line's state after a goods receipt: received in full turns "Pendiente" into
    // "Terminado"; less than ordered turns "Terminado" back into "Pendiente" after asking.
    void ActualizarSituacionPedido(int NumeroPedido, int Linea);
    // True when every line of the order is still "Previsto" (or the number is 0).
    bool EsPedidoPrevistoComputable(int NumeroPedido, int Linea);
    // The VAT and surcharge rates of carriage for a supplier by its VAT mode; 0 on any failure.
    double PorcentajeIVAPortes(int CodigoProveedor);
    double PorcentajeRgoPortes(int CodigoProveedor);
    QString GetValorInstruccionProveedor(int CodigoProveedor, const QString &NombreCampo);
    // The two accounting destinations of a receipt ("ENTRADA", key "n") or of a receipt line
    // ("LENTRADA", key "n/l", empty values taken from the header), joined by ",".
    QString GetDestinosContables(const QString &NombreTabla, const QString &Clave);
    // The goods-receipt lines of one order line in the view-detail grid, shown modally.
    void VerDetalleCantidadRecibida(int NumeroPedido, int Linea);

    // ---- Purchase orders made from a text (CCommoduGeneracion.cpp)
    // DatosPedido holds lines name "=" value (CR LF between them): NumeroPedido (empty or "0":
    // a new order), CodigoProveedor, CodigoSerie, CodigoArticulo (an article, or "OF:" order
    // "/" sequence for an operation done outside), Descripcion, DescripcionAmpliada ("·" for a
    // line break), Version, Cantidad, Cantidad2, CantidadLote, Precio, Dto1, FechaEntrega,
    // Destino, DestinoContable, DestinoContable2, Revision, NuestroPedido.
    // The worker: makes the header (or takes the order given) and adds one line; NumeroPedido
    // and LineaPedido get the order and the line, 0 when it stopped before. "Silencioso" in
    // Opciones keeps every message, the supplier's notice and the approval warning back. Series
    // codes reach SQL only as integers: any other text is a series that does not exist. The
    // line's post and what an operation line starts are one unit of work; a header made in
    // the same call stays when the line fails.
    void GeneraPedidoCompras(const QString &DatosPedido, int &NumeroPedido, int &LineaPedido, const QString &Opciones);
    // The worker without options; the order's number, 0 when none was used or made.
    int GeneraPedidoCompras(const QString &DatosPedido);
    // One order for the supplier from items "article|…|quantity" separated by "·" (quantities
    // in the measuring unit, converted to the purchase unit where the article has one); the
    // order's number, 0 when none was made.
    int GeneraPedidoCompras(int CodigoProveedor, int CodigoSerie, const QString &NuestroPedido, const QString &DatosArticulo,
                            const QString &Opciones);

    TKRMTable *Parametros = nullptr;   // PARACCOM
    TKRMTable *PedidoC = nullptr;      // PEDIDOC
    TKRMTable *LPedidoC = nullptr;     // LPEDIDOC
    TKRMTable *Moneda = nullptr;       // MONEDA
    TKRMTable *Proveedor = nullptr;    // PROVEEDR
    TKRMTable *Articulo = nullptr;     // ARTICULO
    TKRMTable *Entrada = nullptr;      // ENTRADA
    TKRMTable *LEntrada = nullptr;     // LENTRADA
    TKRMTable *Solimat = nullptr;      // SOLIMAT
    TKRMTable *LSolimat = nullptr;     // LSOLIMAT

    TKRMTable *FacturaC = nullptr;     // FACTURAC
    TKRMTable *FPago = nullptr;        // FPAGO
    TKRMTable *Pago = nullptr;         // PAGO, on the database of the invoice's accounting company
    TKRMTable *Cobro = nullptr;        // COBRO, the same

    // ---- Goods receipts (CCommoduEntradas.cpp)
    // The receipt's totals from the server's totals function; every field 0 for receipt 0 (no
    // statement runs), on a failure and for names the answer lacks.
    void CalculaTotalesRegEntrada(int NumeroRegEntrada, TTotalesRegEntrada &TotalesRegEntrada, const QString &Opciones);
    static TTotalesRegEntrada LeerTotalesRegEntrada(const QString &Respuesta);
    // True when no line of the receipt lacks an invoice number (a receipt without lines too).
    bool EsEntradaFacturada(int NumeroRegistro);
    // "Facturado", "ParcialmenteFacturado" or "Pendiente" by the invoice numbers of the lines;
    // empty when the lines cannot be read.
    QString SituacionRegistroEntrada(int NumeroRegistro);
    // Writes, rewrites or removes the accounting entry of a receipt (NumeroAsiento: an entry of
    // ElEjercicio to remove first, 0 for none). True when done or when receipts are not
    // accounted; false (the caller ends its unit of work without changes) on any failure.
    bool ModificarAsientoRegistroEntrada(int NumeroRegistro, int ElEjercicio, int NumeroAsiento);
    // The stock movement of a receipt line from its "Name=value" text: the movement's number,
    // "" for a line that moves nothing, or "Error: Movimiento no registrado. Motivo: " and why.
    QString InsertarMovimientoRegistroEntrada(const QString &Datos, const QString &Opciones);
    // The two movements of a consignment delivery-note line ("ST" out, "ET" in): each one's
    // number or error text followed by "|"; "" when the article or the entry warehouse is empty.
    QString InsertarMovimientoAlbaranConsignacion(const QString &Datos, const QString &Opciones);
    // The extension point after a receipt is saved: the hook's text, or "" without one.
    QString PostprocesarEntrada(int NumeroRegistro, const QString &Opciones);
    // The date of the latest receipt that carries the supplier's invoice, else the invoice's own
    // date; 0 when neither is known.
    TDateTime FechaUltimaOperacion(int CodigoProveedor, const QString &NumeroFactura);

    // ---- Due dates of purchase invoices (CCommoduVencimientos.cpp)
    // Writes the payment bills of the invoice (PAGO, or COBRO for a negative invoice while
    // negative bills are not managed) in its accounting company's database. A missing invoice,
    // payment form or supplier warns and writes nothing; a bill that cannot be posted raises.
    // DecimalesLeidos: the decimals of the currencies the caller read in the same unit of work,
    // by currency; the bills of an invoice in one of them are rounded with those decimals
    // instead of reading the currency again.
    void CalcularVencimientosFactura(int Ejercicio, int NumeroDocumento, int EmpresaContable,
                                     const QHash<int, int> *DecimalesLeidos = nullptr);
    // The late-payment limit (FPAGO.AFavorLibrado read as days) applied to FechaVto: moved back
    // by the payment days until it lies within the limit from the invoice date; a step that
    // cannot move it ends at the invoice date plus the limit.
    void CalcularLeyMorosidad(TDateTime FechaFactura);

    // Working state of the due-date computation of purchase invoices.
    int NumeroOrden = 0;
    TDateTime FechaVto = 0;
    double TotalImporteVto = 0;
    double ImporteVto = 0;

    // ---- Material requests and e-mail of purchasing documents
    // The request's overall state from its lines: "Cursada" when any line is "Cursada", else
    // "Denegada" when any line is "Denegada", else "Aceptada" (a request without lines too).
    // True for request 0; false for a request that does not exist or, after a warning, when
    // the header cannot be posted.
    bool AsignaEstadoSolicitudMaterial(int NumeroSolicitud);
    // A request line back to "Cursada" without its order line (NumeroPedido and LineaPedido
    // 0); true for a missing line, false after a warning when it cannot be posted.
    bool AsignaEstadoCursadaLSolicitud(int NumeroSolicitud, int Linea);
    // The material request as a PDF file ("Solicitud_Material_" + number, temporary folder) to
    // an address the user gives (asked first with the SMTP client; an empty answer stops),
    // with the default subject and body of a document. A user who may not run the listing,
    // or a listing that wrote no file, sends nothing; the file is deleted afterwards.
    void EnviarSolicitudMaterialPorEMail(int NumeroSolicitud);
    // The purchase order as a PDF file to its supplier through the kernel's document e-mail
    // (the supplier's address and the mail template of "Pedido Proveedor"). A user who may not
    // run the order listing, or a listing that wrote no file, sends nothing; the file is
    // deleted afterwards.
    void EnviarPedidoPorEMail(int NumeroPedido);
    // A new file for an order's PDF: the temporary folder, a new identifier, "_", the number
    // and ".pdf".
    static QString ArchivoPDFPedido(int NumeroPedido);
    // The document data of an order for the kernel's document e-mail.
    static QString DatosEMailPedido(int NumeroPedido, int CodigoProveedor, const QString &FechaPedido,
                                    const QString &Archivo);

private:
    // The next number of `Tabla`.`Campo`, numbered by series when the parameter `ColumnaSeries`
    // is "SI".
    int NuevoNumero(const QString &Tabla, const QString &Campo, const QString &ColumnaSeries, int CodigoSerie);
    // Sets a line's state to `Estado` with an UPDATE and recomputes the header's.
    void CambiarEstadoLinea(int NumeroPedido, int Linea, const QString &Estado);
    // The supplier's VAT mode; empty when it cannot be read.
    QString ModalidadIVAProveedor(int CodigoProveedor);

    // The receipt's entry, inside the unit of work of ModificarAsientoRegistroEntrada.
    bool EscribirAsientoRegistroEntrada(int NumeroRegistro, int ElEjercicio, int NumeroAsiento);
    // Due dates: the fixed payment days, the shift period, and the payment days d1..d3 (the
    // supplier's when any is set, else PARACCOM's).
    void AjustarDiasPagoFijos();
    void AjustarPeriodoVencimientos();
    void DiasPago(int &d1, int &d2, int &d3);
    // The same from a row of the supplier holding DiaPago1..3 (none: no days of its own).
    void DiasPago(const TKRMQuery *Proveedor, int &d1, int &d2, int &d3);
    // The same steps on payment days and parameters read already (once per invoice).
    void AjustarDiasPagoFijos(int d1, int d2, int d3);
    void AjustarPeriodoVencimientosLeidos();
    void CalcularLeyMorosidad(TDateTime FechaFactura, int d1, int d2, int d3);
    // PAGO and COBRO pointed at the accounting company's database (the active one's own
    // connection when it is the active company) and opened; false when one cannot be opened.
    bool AbrirEfectosEmpresa(int EmpresaContable);
    // The payment form's switches and the supplier read for the invoice being computed.
    QString AFavorLibrado;
    int CodigoProveedorVto = 0;
    QString BaseDatosEfectos; // the default database of PAGO and COBRO

private:
    // The company PAGO and COBRO were last opened for, and the database each was left on:
    // a table still open there, as its opening left it, is not opened again.
    int m_empresaEfectos = -1;
    QString m_baseDatosPago, m_baseDatosCobro;
    // The invoice whose due dates are computed, with its payment form and supplier: one
    // statement kept for every invoice, bound to the invoice's keys.
    std::unique_ptr<compras::ConsultaRepetida> m_facturaVencimientos;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDCompras *MDCompras;
