#pragma once
// TMDAlmacen: the warehouse data module, through which every area reaches the stock
// ledger, stock, batches, units, tax rates and prices. It holds the warehouse parameters
// (PARAALMA, one row per company) as its dataset Parametros, open while the module lives;
// its other tables are opened by the operations that use them. The main window creates it
// second among the area data modules each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/Variant.h"

#include <QStringList>

#include <functional>

class TKRMTable;
class TMDAlmacenExt;
class TOutline;
class TOutlineNode;
class QTreeWidget;
class QTreeWidgetItem;
class TKRMQuery;

class TMDAlmacen : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDAlmacen(QObject *Owner = nullptr);
    ~TMDAlmacen() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // True when the extension module implements the operation of that name: ":" + Nombre + ":"
    // occurs in MetodosExtImplementados (exact, case-sensitive). Every extensible operation
    // asks first and, when true, answers what the hook of the same name answers.
    bool MetodoExtImplementado(const QString &Nombre) const;

    // Quantity received of a purchase-order line and quantity still to receive, from the
    // database's functions; 0 when the answer is not a number.
    double CantidadRecibidaPedido(int NumeroPedido, int Linea);
    double CantidadPteRecibirPedido(int NumeroPedido, int Linea);

    // ---- Quantities and amounts of one document line -----------------------------------------
    // Files: AlmamoduCantidadesPedido.cpp (customer-order lines), AlmamoduCantidadesPedidoCompra.cpp
    // (purchase-order lines), AlmamoduCantidadesOferta.cpp (customer and supplier offer lines,
    // request lines). Every one answers 0 for a document number 0 or a line that cannot be
    // read, and shows no error of its own.

    // Customer-order lines: quantity sent and still to send, the amount still to send
    // (TipoCalculo "MonedaOriginal": in the order's currency, otherwise in the base currency)
    // from the database's functions.
    double CantidadEnviadaPedido(int NumeroRegistro, int Linea);
    double CantidadPteEnviarPedido(int NumeroRegistro, int Linea);
    double ImportePteEnviarPedido(int NumeroRegistro, int Linea, const QString &TipoCalculo);
    double ImportePteEnviarMOriginalPedido(int NumeroRegistro, int Linea);
    // What a customer-order line still has to plan: a "Pendiente" line its quantity less what
    // the delivery notes served (in the sale unit's column when orders keep the measuring unit);
    // a "Previsto" line its quantity less the quantity of the order's other lines, or its whole
    // quantity when Opciones holds "EquipararPrevistosAPendientes"; never below 0; 0 for any
    // other state.
    double CantidadAPlanificarPedido(int NumeroRegistro, int Linea, const QString &Opciones);

    // Purchase-order lines: the amount still to receive in the base currency (database
    // function) and in the order's currency: the line's quantity less its own receipts, at its
    // price with its discounts in cascade as CalculaImporteLinea rounds them; a "Terminado" line
    // has nothing pending.
    double ImportePteRecibirPedido(int NumeroPedido, int Linea);
    double ImportePteRecibirMOriginalPedido(int NumeroPedido, int Linea);
    // The date of the line's receipts by UltimaPrimeraMedia: "Ultima" the latest, "Primera" the
    // earliest, "Media" their mean truncated to the day; 0 without receipts or for another option.
    TDateTime FechaRecepcionPedido(int NumeroPedido, int Linea, const QString &UltimaPrimeraMedia);

    // Offer lines: the quantity taken into orders (customer orders for a customer offer,
    // purchase orders for a supplier offer), what is still to accept (0 once the line is
    // "Aceptada") and what the accepted quantity is worth, at the line's price and discounts,
    // in the base currency or in the offer's own.
    double CantidadAceptadaOferta(int NumeroOferta, int Linea);
    double CantidadPteAceptarOferta(int NumeroOferta, int Linea);
    double ImporteAceptadoOferta(int NumeroOferta, int Linea);
    double ImporteAceptadoMOriginalOferta(int NumeroOferta, int Linea);
    double CantidadAceptadaOfertaProveedor(int NumeroOferta, int Linea);
    double CantidadPteAceptarOfertaProveedor(int NumeroOferta, int Linea);
    double ImporteAceptadoOfertaProveedor(int NumeroOferta, int Linea);
    double ImporteAceptadoMOriginalOfertaProveedor(int NumeroOferta, int Linea);
    // Request lines: the quantity the suppliers' offer lines offered against the line.
    double CantidadOfertadaSolicitud(int NumeroSolicitud, int Linea);

    // ---- Units of measure (AlmamoduUnidades.cpp). An article is stocked in its measuring unit
    // and may be bought and sold in alternative units; a manufacturing-order reference
    // ("OF:" order "/" sequence) stands for a subcontracted operation, whose factor (purchase
    // units in one measuring unit) belongs to the order's operation (OORDEN).
    // The quantity converted by Modo: "MedidaACompra", "CompraAMedida", "MedidaAVenta" or
    // "VentaAMedida". An article divides or multiplies by its factor, unrounded; an operation
    // multiplies or divides by its own and rounds to a whole number. A factor of 0, a missing
    // article or another mode leave the quantity as it is. Extensible.
    double ConvertirCantidad(double Cantidad, const QString &CodigoArticulo, const QString &Modo);
    // Whether documents of Modo ("Compra" or "Venta") hold the article's quantities in its
    // alternative unit: the general parameter CantidadUdAltCompra / CantidadUdAltVenta is "SI"
    // and the article has that unit. An operation with a factor other than 0 has one always.
    bool TieneUnidadAlternativa(const QString &CodigoArticulo, const QString &Modo);
    // False only for "Venta" when the article's TarifasUdAltVenta is "NO".
    bool TieneTarifasEnUnidadAlternativa(const QString &CodigoArticulo, const QString &Modo);
    // The article's measuring, purchase and sale units; empty texts when it cannot be read.
    void TextosUnidades(const QString &CodigoArticulo, QString &UnidadMedida, QString &UnidadCompra,
                        QString &UnidadVenta);

    // ---- Quantity texts (AlmamoduUnidadesTextos.cpp). Q(x) is x written with MascaraCantidad.
    // The quantity mask: the quantity template (PlantillasNumericas[1]) followed by " ;;0 ":
    // a blank after the number, a minus before a negative one, "0 " for zero.
    static QString MascaraCantidad();
    // Q(Cantidad) + " " + the unit of Modo: "Compra" or "Venta" the alternative unit when the
    // documents use it (TieneUnidadAlternativa's rule on the parameter and the unit), else the
    // measuring unit; "Medida" the measuring unit. "Subcontratación;" + supplier + ";" gives the
    // supplier's unit of the order operation the reference names (PROVOPE), or Q(Cantidad)
    // alone when there is none or the supplier or the reference is not a whole number. Any
    // other mode gives "".
    QString TextoCantidad(const QString &CodigoArticulo, double Cantidad, const QString &Modo);
    // The available quantity D of the article in the units of Modo ("Compra" or "Venta"):
    // Q(D in the alternative unit) + " " + that unit + " / " + Q(D) + " " + measuring unit when
    // the documents use the alternative unit, else Q(D) + " " + measuring unit; "" for any
    // other mode.
    QString TextoDisponible(const QString &CodigoArticulo, const QString &Modo);
    // The quantity pending to send (sale unit / measuring unit when sales use the alternative
    // unit in orders) and to receive (purchase unit / measuring unit), with their units.
    QString TextoPteEnviar(const QString &CodigoArticulo);
    QString TextoPteRecibir(const QString &CodigoArticulo);

    // ---- Stock (AlmamoduDisponible.cpp). The available quantity of an article in its measuring
    // unit, made of the terms of ComposicionDisponible (empty: the parameter's). Extensible.
    double Disponible(const QString &CodigoArticulo, const QString &ComposicionDisponible);

    // PARAALMA, the area's parameters.
    TKRMTable *Parametros = nullptr;
    // ARTICULO, the article master, and ALMACEN, the limits of an article in each warehouse;
    // opened by the operations that use them.
    TKRMTable *Articulo = nullptr;
    TKRMTable *Almacen = nullptr;
    // ORDEN and OORDEN, manufacturing orders and their operations, read by key.
    TKRMTable *Orden = nullptr;
    TKRMTable *OOrden = nullptr;

protected:
    // The extension module whose hook an extensible operation calls; ENoDisponible when the
    // operation is listed as implemented and the program has no extension module.
    static TMDAlmacenExt &Extension();

public:
    // ---- Stock ledger, stock and pending quantities, costs ----------------------------------
    // Files: AlmamoduMovimientos.cpp (writes of the ledger MOVIMTO), AlmamoduMovimientosArticulo.cpp
    // (article and article-warehouse creation, article lock), AlmamoduMontaje.cpp (what the
    // writes ask of assembled articles), AlmamoduRegeneracion.cpp (running totals and average
    // cost), AlmamoduStock.cpp and AlmamoduStockLotes.cpp (stock queries, inventory dates,
    // batch look-ups, availability, stock alert), AlmamoduPendientes.cpp and
    // AlmamoduPendientesDetalle.cpp (pending quantities and their consultations),
    // AlmamoduCostes.cpp (average cost, last purchase price, assembly cost).

    // Ledger writes. Codes, batches, versions, locations and remarks are texts; numbers come
    // back in the out-arguments and the reason of a failure in MensajeError. A failed insert
    // is repeated with a new number only when the server refused the number as a duplicate
    // key, at most kIntentosNumeroMovimiento times.
    bool InsertarMovimiento(const QString &CodigoArticulo, TDateTime Fecha, TDateTime Hora,
                            const QString &TipoMovimiento, int CodigoCuenta, const QString &CodigoAlmacen,
                            double Cantidad, double Precio, double Importe, int NumeroDocumento,
                            int LineaDocumento, const QString &NumeroLote, TDateTime FechaCaducidad,
                            const QString &Version, const QString &Observaciones, const QString &Ubicacion,
                            const QString &Opciones, int &NumeroMovimiento, QString &MensajeError);
    bool InsertarMovimiento(const QString &CodigoArticulo, TDateTime Fecha, TDateTime Hora,
                            const QString &TipoMovimiento, int CodigoCuenta, const QString &CodigoAlmacen,
                            double Cantidad, double Precio, double Importe, int NumeroDocumento,
                            int LineaDocumento, const QString &NumeroLote, TDateTime FechaCaducidad,
                            const QString &Version, const QString &Observaciones, const QString &Ubicacion,
                            int &NumeroMovimiento, QString &MensajeError);
    bool EliminarMovimiento(int NumeroMovimiento);
    bool ModificarMovimiento(int NumeroMovimiento, const QString &CodigoArticulo, TDateTime Fecha, TDateTime Hora,
                             const QString &TipoMovimiento, int CodigoCuenta, const QString &CodigoAlmacen,
                             double Cantidad, double Precio, double Importe, int NumeroDocumento,
                             int LineaDocumento, const QString &NumeroLote, TDateTime FechaCaducidad,
                             const QString &Version, const QString &Observaciones, const QString &Ubicacion,
                             int &NumeroMovimientoNuevo, QString &MensajeError);
    bool ActualizarMovimiento(int NumeroMovimiento, const QString &CodigoArticulo, TDateTime Fecha, TDateTime Hora,
                              const QString &TipoMovimiento, int CodigoCuenta, const QString &CodigoAlmacen,
                              double Cantidad, double Precio, double Importe, int NumeroDocumento,
                              int LineaDocumento, const QString &NumeroLote, TDateTime FechaCaducidad,
                              const QString &Version, const QString &Observaciones, const QString &Ubicacion,
                              int &NumeroMovimientoNuevo, QString &MensajeError);
    static constexpr int kIntentosNumeroMovimiento = 10;
    // Offers to create a missing article through the record dialog; false when refused.
    bool AltaArticulo(const QString &CodigoArticulo);
    // The ALMACEN row of the article and warehouse (the article created when missing).
    bool AltaArticuloAlmacen(const QString &CodigoArticulo, const QString &CodigoAlmacen);
    // Puts the article's record of Articulo into edit mode, which locks it against every other
    // connection until the caller posts or cancels it.
    bool HaBloqueadoArticulo(const QString &CodigoArticulo);
    // Automatic assembly: whether the article is assembled automatically, and its assembly
    // movements.
    bool TieneMontajeAutomatico(const QString &CodigoArticulo);
    bool InsertarMovimientosMontaje(int NumeroMovimiento);
    bool EliminarMovimientosMontaje(int NumeroMovimiento);

    // Regeneration of the running figures of one article from a date and time on, and of a
    // list of "article|date" lines (CR LF separated).
    bool RegeneraMovimientos(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                             const QString &NumeroLote, const QString &Version, const QString &Ubicacion,
                             TDateTime Fecha, TDateTime Hora, int NumeroMovimientoActual,
                             const QString &Opciones);
    QString RegeneraMovimientos(const QString &Datos, const QString &Opciones);

    // Stock queries.
    double StockArticulo(const QString &CodigoArticulo);
    double StockArticulo(const QString &CodigoArticulo, const QString &CodigoAlmacen, const QString &Version,
                         const QString &NumeroLote, const QString &Ubicacion);
    double StockArticuloFecha(const QString &CodigoArticulo, TDateTime Fecha);
    double StockArticuloFecha(const QString &CodigoArticulo, const QString &CodigoAlmacen, const QString &Version,
                              const QString &NumeroLote, const QString &Ubicacion, TDateTime Fecha);
    double StockAlmacen(const QString &CodigoArticulo, const QString &CodigoAlmacen);
    double StockAlmacenFecha(const QString &CodigoArticulo, const QString &CodigoAlmacen, TDateTime Fecha);
    double StockLote(const QString &CodigoArticulo, const QString &NumeroLote);
    double StockLote(const QString &CodigoArticulo, const QString &NumeroLote, int &NumeroMovimiento);
    double StockLoteFecha(const QString &CodigoArticulo, const QString &NumeroLote, TDateTime Fecha);
    double StockLoteFecha(const QString &CodigoArticulo, const QString &NumeroLote, TDateTime Fecha,
                          int &NumeroMovimiento);
    double StockVersion(const QString &CodigoArticulo, const QString &Version);
    double StockVersionFecha(const QString &CodigoArticulo, const QString &Version, TDateTime Fecha);
    double StockVersionFecha(const QString &CodigoArticulo, const QString &Version, TDateTime Fecha,
                             int &NumeroMovimiento);
    double StockUbicacion(const QString &CodigoArticulo, const QString &Ubicacion);
    double StockUbicacion(const QString &CodigoArticulo, const QString &Ubicacion, int &NumeroMovimiento);
    double StockUbicacionFecha(const QString &CodigoArticulo, const QString &Ubicacion, TDateTime Fecha);
    double StockUbicacionFecha(const QString &CodigoArticulo, const QString &Ubicacion, TDateTime Fecha,
                               int &NumeroMovimiento);
    double StockConsignacion(const QString &CodigoArticulo, const QString &Version);
    double DisponibleAlmacen(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                             const QString &ComposicionDisponible);
    TDateTime FechaUltimoInventario(const QString &CodigoArticulo, TDateTime FechaActual);
    TDateTime FechaPrimerInventario(const QString &CodigoArticulo, TDateTime FechaActual);
    TDateTime HoraInventario(const QString &CodigoArticulo, TDateTime FechaInventario);
    static bool ElLoteEstaACero(double Cantidad);
    bool EsLoteReservado(const QString &CodigoArticulo, const QString &NumeroLote);
    QString UbicacionLote(const QString &CodigoArticulo, const QString &NumeroLote, int &NumeroMovimiento);
    TDateTime FechaUltimoMovimiento(const QString &CodigoArticulo);
    TDateTime FechaUltimoMovimientoAlmacen(const QString &CodigoArticulo, const QString &CodigoAlmacen);
    TDateTime FechaCaducidadLote(const QString &CodigoArticulo, const QString &NumeroLote);
    QString VersionLote(const QString &CodigoArticulo, const QString &NumeroLote);
    void ComprobacionAlertaStockArticulo(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                         const QString &Version, const QString &NumeroLote,
                                         const QString &Ubicacion, double Cantidad);

    // Pending quantities; every list is cleared first.
    double CantidadPteEnviar(const QString &CodigoArticulo, const QString &Filtro);
    double CantidadPteEnviarYLista(const QString &CodigoArticulo, const QString &Filtro, QString &Lista);
    // Customer orders are entered in the sale unit: the article has one and
    // PARAGENE.UdAltVentaEnPedido is not "NO".
    bool PedidosEnUnidadVenta(bool HayUnidadVenta);
    // A quantity pending to send (in the unit of the customer-order lines) in the stock unit:
    // converted from the sale unit when orders are entered in it, as it is otherwise.
    double PteEnviarEnUnidadMedida(double PteEnviar, const QString &CodigoArticulo, bool HayUnidadVenta);
    double CantidadPreEnviarYLista(const QString &CodigoArticulo, const QString &Filtro, QString &Lista);
    double CantidadPteRecibir(const QString &CodigoArticulo, const QString &Filtro, const QString &Opciones);
    double CantidadPteRecibirYLista(const QString &CodigoArticulo, const QString &Filtro, QString &Lista,
                                    const QString &Opciones);
    double PendienteFabricacion(const QString &CodigoArticulo);
    double PendienteFabricacionYLista(const QString &CodigoArticulo, QString &Lista);
    double PendienteFabricacionYListaSQL(const QString &CodigoArticulo, QString &Lista);
    double ReservadoFabricacion(const QString &CodigoArticulo);
    double ListaReservadoFabricacion(const QString &CodigoArticulo, QString &ListaOrdenes, QString &ListaSecuencias);
    double ListaReservadoFabricacionSQL(const QString &CodigoArticulo, QString &ListaOrdenes,
                                        QString &ListaSecuencias);
    void VerDetalleCantidadPendienteEnviar(const QString &CodigoArticulo);
    void VerDetalleCantidadPrevistoEnviar(const QString &CodigoArticulo);
    void VerDetalleCantidadPendienteRecibir(const QString &CodigoArticulo);
    void VerDetalleCantidadPendienteFabricar(const QString &CodigoArticulo);
    void VerDetalleCantidadReservadaFabricacion(const QString &CodigoArticulo);

    // Costs.
    double PrecioMedio(const QString &CodigoArticulo);
    double PrecioMedioFecha(const QString &CodigoArticulo, TDateTime Fecha);
    double UltimoPrecioCompra(const QString &CodigoArticulo, const QString &Opciones);
    double UltimoPrecioCompra(const QString &CodigoArticulo, TDateTime Fecha, const QString &Opciones);
    double UltimoPrecioCompra(const QString &CodigoArticulo, TDateTime Fecha, int CodigoProveedor,
                              const QString &Opciones);
    int UltimoDocumentoEntrada(const QString &CodigoArticulo);
    double PrecioCosteMontaje(const QString &CodigoArticulo, const QString &CodigoRuta);

private:
    // AlmamoduMovimientos.cpp: the warehouse of a movement under warehouse control (asked for
    // when empty, created in NALMACEN, and the article-warehouse row made when missing); false
    // with MensajeError when no warehouse can be had.
    bool AsegurarAlmacenMovimiento(const QString &CodigoArticulo, QString &CodigoAlmacen, QString &MensajeError);
    // AlmamoduStock.cpp: a switch of PARAALMA holds exactly "SI" (or, for SwitchEs, the value).
    bool SwitchSI(const char *Campo) const;
    QString ValorParametro(const char *Campo) const;
    // The running total of the latest ledger row matching the conditions, with its number.
    double UltimoTotal(const QString &CodigoArticulo, const char *Total, const QString &Condiciones,
                       int &NumeroMovimiento, bool AjustarVacias);
    // AlmamoduPendientes.cpp: the column of LALBARAN that holds what was delivered of the
    // article: "Cantidad2" when sales count in the alternative unit (PARAGENE.CantidadUdAltVenta
    // "SI"), orders keep the measuring unit (UdAltVentaEnPedido "NO") and the article has an
    // alternative sale unit; "Cantidad" otherwise.
    QString ColumnaEntregadaVenta(const QString &CodigoArticulo);
    // AlmamoduCantidadesOferta.cpp: the accepted amount of an offer line read by Sentencia
    // (price, three discounts, currency and, when EnMonedaBase, the rate), for that quantity.
    double ImporteAceptadoLinea(const QString &Sentencia, double Cantidad, bool EnMonedaBase);
    // AlmamoduCantidadesOferta.cpp: what an offer line still has to accept: 0 for a missing line
    // or one "Aceptada", else the offered quantity less Aceptada, never below 0.
    double CantidadPteAceptarLinea(const QString &Sentencia, double Aceptada);
    // AlmamoduPendientes.cpp: the quantity of the customer-order lines of that state still to
    // send, and its list.
    double CantidadPendienteLineas(const QString &CodigoArticulo, const QString &Filtro, QString &Lista,
                                   const QString &Estado);
    // AlmamoduPendientesDetalle.cpp: the consultation of the lines to send (pending or
    // forecast), and the columns of a manufacturing or work order's line ("order;quantity",
    // "order/sequence;quantity" or "order;quantity;OT").
    void VerDetalleEnvio(const QString &CodigoArticulo, const QString &Titulo, bool Previstas);
    QStringList FilaOrden(const QString &Linea, bool ConArticulo);
    // AlmamoduDisponible.cpp: the available quantity of a composition, with the stock term
    // `Stock`, the units read by `SentenciaUnidades` (alternative purchase unit and factor,
    // alternative sale unit and factor) and whether the sale unit converts only when orders
    // use it.
    double SumaDisponible(const QString &CodigoArticulo, const QString &ComposicionDisponible,
                          const QString &SentenciaUnidades, const std::function<double()> &Stock,
                          bool UnidadVentaSoloEnPedido);

public:
    // ---- Line amounts, article codes, unit costs and tariffs --------------------------------
    // Files: AlmamoduImportes.cpp (line amount, whole-unit currencies, progress colour),
    // AlmamoduCodigos.cpp (resolution of a typed code into the article code),
    // AlmamoduImportesCoste.cpp (unit cost of a customer-offer line from its auxiliary route),
    // AlmamoduTarifas.cpp (recalculation and proposal of an article's sale tariffs).

    // Quantity × price, then each discount in cascade, rounded half away from zero after
    // every step to the decimals of the currency (the base currency's for a code that no
    // currency has); 0 when anything fails. Extensible.
    double CalculaImporteLinea(double Cantidad, double Precio, double Dto1, double Dto2, double Dto3,
                               int CodigoMoneda);
    // True when the currency's amounts are whole (MONEDA.Decimales 0 or NULL; a code without a
    // row counts in the base currency's decimals).
    bool TieneRedondeo(int CodigoMoneda);
    // The article whose code, alternative code, EAN code or drawing number is the text; false
    // with an empty CodigoArticulo when none.
    bool ExisteCodigoArticulo(const QString &CualquierCodigo, QString &CodigoArticulo);
    // The same through the customer's (supplier's) own article codes first. A partner of 0 is
    // chosen in the record search first (cancel: false); with the partner chosen and no code
    // the article is chosen among the partner's agreements. Extensible.
    bool ExisteCodigoClienteArticulo(int CodigoCliente, const QString &CualquierCodigo, QString &CodigoArticulo);
    bool ExisteCodigoProveedorArticulo(int CodigoProveedor, const QString &CualquierCodigo, QString &CodigoArticulo);
    // ExisteCodigoProveedorArticulo for a caller that reads its two values within a statement
    // of its own: the columns to add to its SELECT and their values, bound under names of their
    // own (false, nothing added, for a supplier 0, an empty code or an extension that answers:
    // the caller asks ExisteCodigoProveedorArticulo), and the answer from the values they read.
    bool LecturaCodigoProveedorArticulo(int CodigoProveedor, const QString &CualquierCodigo, QString &Columnas,
                                        QHash<QString, Variant> &Valores);
    bool CodigoProveedorArticuloLeido(const Variant &DelProveedor, const Variant &DelArticulo,
                                      const QString &CualquierCodigo, QString &CodigoArticulo);
    // Unit cost of a customer-offer line (NumeroDocumento = offer "/" line) from its auxiliary
    // route: materials, internal and external operations and margins. Extensible.
    double PrecioCostoUnitario(const QString &NumeroDocumento, double Cantidad, double &PrecioMateriales,
                               double &PrecioOperacionesInt, double &PrecioOperacionesExt);
    // Recalculates the article's automatic tariffs from its cost and proposes the interactive
    // ones in the list editor, when the parameters ask for it.
    void RecalculaTarifaAuto(const QString &CodigoArticulo);
    // The display colour of a progress degree ("0" to "3"), adapted to the visual style.
    int ColorGradoAvance(const QString &GradoAvance);
    // TARIFA, the sale tariffs, and LENTRADA, the goods-receipt lines, opened by the tariff
    // recalculation.
    TKRMTable *Tarifa = nullptr;
    TKRMTable *LEntrada = nullptr;

    // ---- Price agreements of customers and suppliers (AlmamoduEspecificaciones*.cpp) ---
    // Each answers an array with one element per requested name (";"-separated), elements no
    // layer filled left unassigned; Null when the article does not exist. Extensible.
    Variant MirarEspecificacionCliente(int CodigoCliente, const QString &CodigoArticulo, const QString &Campos);
    // PrecioVenta, DtoLinea1, DtoLinea2, DtoLinea3, Comision for the date and quantity.
    Variant MirarEspecificacionRangoCliente(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha,
                                            double Cantidad, double Cambio);
    Variant MirarEspecificacionProveedor(int CodigoProveedor, const QString &CodigoArticulo, const QString &Campos,
                                         double Cambio);
    // PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3 for the date and quantity.
    Variant MirarEspecificacionRangoProveedor(int CodigoProveedor, const QString &CodigoArticulo, TDateTime Fecha,
                                              double Cantidad, double Cambio);

    // ---- Inventories (AlmamoduInventarios.cpp) ----------------------------------------------
    // Records a new inventory from items "article|…|quantity" separated by "·"; its code, or
    // an empty text when it could not be written (then nothing of it is). Extensible.
    QString GenerarInventario(const QString &DatosArticulo, const QString &Descripcion, const QString &Opciones);
    // The stock of the article (in the warehouse, or in all when it is empty) at the date, its
    // price by the base ("PrecioStandard", "PrecioMedio", "PrecioCompra", "UltPrecioCompra",
    // "PrecioTarifa n"; any other 0) and the amount, which is also the answer.
    double GetInventarioArticulo(const QString &CodigoAlmacen, const QString &CodigoArticulo, TDateTime FechaInventario,
                                 const QString &TipoValoracion, double &Cantidad, double &Precio, double &Importe);

    // ---- Detail views of documents (AlmamoduDetalleDocumentos.cpp) ------------------------
    // Each asks for the sort column and shows the partner's documents in the kernel's list
    // window, read-only, with a total; nothing for the code 0.
    void VerDetalleOfertasPendientesCliente(int CodigoCliente);
    void VerDetallePedidosPendientesCliente(int CodigoCliente);
    void VerDetalleAlbaranesPendientesCliente(int CodigoCliente);
    void VerDetalleFacturasCliente(int CodigoCliente);
    void VerDetalleOfertasPendientesProveedor(int CodigoProveedor);
    void VerDetallePedidosPendientesProveedor(int CodigoProveedor);
    void VerDetalleRecepcionesPendientesProveedor(int CodigoProveedor);
    void VerDetalleFacturasProveedor(int CodigoProveedor);
    // The stock movements of a document ("number" or "number/line"), of the listed types
    // ("EC,SV") or of all.
    void VerDetalleMovimientosDocumento(const QString &NumeroDocumento, const QString &TiposMovimiento);
    // "Produccion" for a manufacturing order, "Fabricacion" for a work order, else empty.
    QString OrigenOF(int NumeroOrden);

    // ---- Operations done outside by a supplier (AlmamoduEspecificacionesOperacion.cpp) ------
    // An order operation when NumeroOrden is not 0 (with NumeroSecuencia), else a route
    // operation; a line other than 0 selects that alternative line. One element per requested
    // name and a last one, "TieneEspecificacion".
    Variant MirarEspecificacionOperacion(int CodigoProveedor, const QString &CodigoArticulo, const QString &CodigoRuta,
                                         int NumeroOperacion, int NumeroOrden, int NumeroSecuencia, const QString &Campos,
                                         int LineaOperacionAlt);
    // Price (in the supplier's currency), "SI" when a range price applies, else "NO", and the
    // preparation and run times, for the date and quantity.
    Variant MirarEspecificacionRangoOperacion(int CodigoProveedor, const QString &CodigoArticulo, const QString &CodigoRuta,
                                              int NumeroOperacion, int NumeroOrden, int NumeroSecuencia, TDateTime Fecha,
                                              double Cantidad, double Cambio, int LineaOpAlternativa);

    // ---- Tax and commission rates, issuing warehouse (AlmamoduIVA*.cpp) ---------------------
    // VAT and surcharge percentages of a sale, a purchase and a customer's freight under the
    // series' VAT mode (empty or "S/Cuenta": the customer's or supplier's own mode). A VAT
    // type outside 0 to 5 gives 0.
    double PorcentajeIVAVenta(int CodigoCliente, const QString &CodigoArticulo, const QString &ModalidadIVASerie);
    double PorcentajeRgoVenta(int CodigoCliente, const QString &CodigoArticulo, const QString &ModalidadIVASerie);
    double PorcentajeIVACompra(int CodigoProveedor, const QString &CodigoArticulo, const QString &ModalidadIVASerie);
    double PorcentajeRgoCompra(int CodigoProveedor, const QString &CodigoArticulo, const QString &ModalidadIVASerie);
    double PorcentajeIVAPortes(int CodigoCliente, const QString &ModalidadIVASerie);
    double PorcentajeRgoPortes(int CodigoCliente, const QString &ModalidadIVASerie);
    // The article's commission type, else the company's, else "Porcentaje".
    QString TipoComisionVenta(const QString &CodigoArticulo);
    // The agent's commission of the customer's table, overridden by a range commission.
    double ComisionVenta(int CodigoCliente, int CodigoAgente, const QString &CodigoArticulo, double Cantidad,
                         TDateTime Fecha);
    // The warehouse an article leaves from by default; empty without warehouse control.
    QString CodigoAlmacenSalida(int CodigoCliente, const QString &CodigoArticulo);

    // ---- Batches, versions and locations; batch and serial numbers; movement prices --------
    // Files: AlmamoduLotes.cpp (batch proposals, an order's batches, batch existence),
    // AlmamoduLotesUltimoMovimiento.cpp (last movement of a batch or of a version),
    // AlmamoduVersiones.cpp (versions and routes), AlmamoduUbicaciones.cpp (default
    // locations), AlmamoduUbicacionesArticulo.cpp (where an article's stock lies),
    // AlmamoduNumerosSerie.cpp (the batch or serial numbers an insertion writes),
    // AlmamoduNumerosSerieAutomatico.cpp (the automatic batch number and its counter),
    // AlmamoduPreciosMovimiento.cpp (the price of a manufacturing-order entry).

    // The batches from which Cantidad (0: no limit) of the article can be served, default
    // batches (CR LF separated) first, then the ledger's first-expiring first: one line
    // "batch;quantity;expiry;warehouse;" per batch, CR LF between lines, and a last line
    // ";quantity;;warehouse" for what no batch covers. TipoUnidad "Compra" or "Venta" writes the
    // quantities in that alternative unit. Extensible.
    QString ListaNumerosLote(const QString &CodigoAlmacen, const QString &CodigoArticulo,
                             const QString &NumerosLotePorDefecto, double Cantidad, const QString &TipoUnidad,
                             const QString &Version);
    QString ListaNumerosLote(const QString &CodigoAlmacen, const QString &CodigoArticulo,
                             const QString &NumerosLotePorDefecto, double Cantidad, const QString &TipoUnidad);
    // The batches of the production entries ("EOF") of a manufacturing order, one per line.
    QString ListaNumerosLoteOF(int NumeroOrden);
    // The article's current and further versions, sorted, each followed by CR LF. Extensible.
    QString ListaVersiones(const QString &CodigoArticulo);
    QString VersionActual(const QString &CodigoArticulo);
    // The route that makes a version (options "IncluirDisconinuadas", "GetRutaNula"), and the
    // highest version a route makes.
    QString VersionARuta(const QString &CodigoArticulo, const QString &Version, const QString &Opciones);
    QString RutaAVersion(const QString &CodigoArticulo, const QString &CodigoRuta);
    // Default entry and exit locations; the empty text when none applies.
    QString UbicacionEntrada(const QString &CodigoAlmacen);
    QString UbicacionSalida(const QString &NumeroOrden);
    QString UbicacionEntradaAlmacen(const QString &CodigoAlmacen);
    QString UbicacionSalidaAlmacen(const QString &CodigoAlmacen);
    QString UbicacionEntradaProceso(const QString &CodigoProceso);
    QString UbicacionSalidaProceso(const QString &CodigoProceso);
    QString UbicacionSalidaOF(const QString &NumeroOrden);
    QString UbicacionSalidaOT(const QString &NumeroOrden);
    // Where the article's stock lies: "location|warehouse|batch|version|stock|" + CR LF per
    // combination with stock, over the ledger rows between "DesdeFecha" and "HastaFecha".
    QString CalculaUbicacionesArticulo(const QString &CodigoArticulo, const QString &Parametros);

    // The automatic batch number of a movement from PARAALMA's pattern (PrefijoNLote) and
    // counter (ContadorNLote); empty without batch control. The counter is taken under the
    // parameter row's record lock: when another workstation holds it and the user declines to
    // try again, the data-access error is raised and the counter stays as it was.
    QString AsignaNumeroLoteAutomatico(const QString &TipoMovimiento, int NumeroDocumento, int LineaDocumento);
    // Sets the price and amount of a manufacturing-order entry from the manufacturing cost.
    void AsignarPrecioMovimiento(int NumeroMovimiento);
    // Whether the movement is the last one of its batch (in the warehouse, when one is given)
    // or of its version, up to the date (0: all); false on any failure.
    bool EsUltimoMovimientoLote(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                const QString &NumeroLote, int NumeroMovimiento);
    bool EsUltimoMovimientoLoteFecha(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                     const QString &NumeroLote, int NumeroMovimiento, TDateTime Fecha);
    bool EsUltimoMovimientoVersion(const QString &CodigoArticulo, const QString &Version, int NumeroMovimiento);
    bool EsUltimoMovimientoVersionFecha(const QString &CodigoArticulo, const QString &Version, int NumeroMovimiento,
                                        TDateTime Fecha);
    // The version is among the article's versions (letter case ignored). Extensible.
    bool ExisteVersion(const QString &CodigoArticulo, const QString &Version);
    // The batch has movements since the article's last inventory.
    bool ExisteNumeroLote(const QString &CodigoArticulo, const QString &NumeroLote);

    // MOVIMTO through a table component, for the index-ordered walks; made on first use.
    TKRMTable *TablaMovimiento();

    // ---- Component structures and article trees ---------------------------------------------
    // Files: AlmamoduEstructurasOutline.cpp (the three outline builders),
    // AlmamoduEstructuras.cpp (a structure's quantities, types and operations; the availability
    // of its materials), AlmamoduArbolArticulos.cpp (article trees with routes and versions).
    // An outline grows by passes; a structure deeper than 20 levels asks once whether to stop,
    // deeper than 100 it stops with the builder's message.

    // The bill of materials of the article and route: root "article;route", each component
    // "component;route of the component;sequence;quantity;type". Modo "Normal" breaks down only
    // the components of type "Conjunto", "Nivel 1" the root only, any other mode every one.
    void CreaOutlineArticulo(const QString &CodigoArticulo, const QString &CodigoRuta, const QString &Modo,
                             TOutline *Outline1);
    // The components of a manufacturing order (CORDEN) under its article.
    void CreaOutlineArticuloOF(int NumeroOrden, TOutline *Outline1);
    // The orders that hang from an order (ORDEN's index "Clave4"), under its number.
    void CreaOutlineOF(int NumeroOrden, TOutline *Outline1);
    // The structure of CreaOutlineArticulo, changed by the variable structure (COMPOPED) of the
    // customer-order line NumeroPedido ("register/line") when IncluirEstructurasVariables, and
    // one ListaDatos entry per node: "1" for the root, else the quantity per unit of the root,
    // "|", the type, "|", the operation.
    void ConstruyeEstructuraComponentes(const QString &CodigoArticulo, const QString &CodigoRuta,
                                        const QString &NumeroPedido, const QString &Modo,
                                        bool IncluirEstructurasVariables, TOutline *Outline,
                                        QStringList &ListaDatos);
    // Whether every material of the structure ("Normal" mode) is available for Cantidad units;
    // the entries of those that are not, each followed by CR LF, in ListaMateriales.
    bool HayMaterialesDisponibles(const QString &CodigoArticulo, const QString &CodigoRuta,
                                  const QString &CodigoAlmacen, double Cantidad, QString &ListaMateriales);
    // Article trees: a top-level node per code of ListaArticulos (one per line); with
    // "ConRutas" and "ConVersiones" in Opciones, the children "Ruta: " + route and
    // "Versión: " + version. More than kMaximoArticulosArbol codes are refused.
    void GetTreeViewArticulo(const QString &ListaArticulos, QTreeWidget *TreeView1, const QString &Opciones);
    bool FillTreeViewUd(const QString &ListaArticulos, QTreeWidget *TreeView1, const QString &Opciones);
    static constexpr int kMaximoArticulosArbol = 3000;
    static bool EsNodoArticuloConHijos(const QTreeWidgetItem *Nodo);
    static bool EsNodoDeHijosDeArticulo(const QTreeWidgetItem *Nodo);
    static bool EsNodoRuta(const QTreeWidgetItem *Nodo);
    static bool EsNodoVersion(const QTreeWidgetItem *Nodo);
    static bool EsNodoArticulo(const QTreeWidgetItem *Nodo);

    // ---- Batch movements, traceability and article codes ------------------------------------
    // Files: AlmamoduLotesMovimientos.cpp (the last movement of each batch), AlmamoduTrazabilidad.cpp
    // (the documents behind a movement or a batch, the account's name), AlmamoduCodigosEAN.cpp
    // (EAN-13 check digit, batch sizes).

    // MovLote gets, on the company database, the last movement of each batch of the article
    // with movements between "DesdeFecha" and "HastaFecha" whose stock at that end lies between
    // "DesdeStock" and "HastaStock" (CR LF separated Name=Value lines of Parametros). Without
    // "DesdeFecha" there is no lower date bound, and one before 1/1/1900 is 1/1/1900; without
    // either stock bound only batches with stock qualify.
    void CargarDatosMovLote(TKRMQuery *MovLote, const QString &CodigoArticulo, const QString &Parametros);
    // The statement (not run) of the article's batches with stock since its last inventory,
    // each by its latest movement, in that warehouse when one is given.
    QString SentenciaSQLMovLote(const QString &CodigoArticulo, const QString &CodigoAlmacen);
    // "Destino:…, N.Ped:order/line, N.Alb:…" of a receipt, "Fra:…, Reg.Ped:register/line" of a
    // sale, "Reg.Ped:…" of production; empty for any other movement.
    QString TrazabilidadMovimiento(int NumeroMovimiento);
    // One reference per document of the batch, each followed by CR LF: "AL:note/line",
    // "RE:receipt/line", "OF:order".
    QString TrazabilidadArticulo(const QString &CodigoArticulo, const QString &Version, const QString &NumeroLote);
    // The name of the customer or supplier the movement belongs to; empty when none.
    QString NombreCuentaMovimiento(int NumeroMovimiento);
    // The first 12 digits of a code of 12 or 13 characters followed by their EAN-13 check
    // digit; false, CodigoNuevo untouched, for any other code.
    static bool CodigoEAN(const QString &CodigoAntiguo, QString &CodigoNuevo);
    // The quantity to order for a need of Cantidad with the article's minimum and optimal
    // batch sizes (0: none).
    static double CalcularLoteOptimo(double LoteMinimo, double LoteOptimo, double Cantidad);

private:
    // AlmamoduNumerosSerie.cpp: the batch or serial numbers a movement insertion writes, one
    // row each: a serial entry gives its proposed serial numbers (empty: none, an ordinary
    // entry), any other movement one batch with "AUTOMATICO" and "MANUAL" resolved.
    // EsEntradaSerie tells which it was.
    QStringList NumerosLoteInsercion(const QString &CodigoArticulo, const QString &TipoMovimiento, double Cantidad,
                                     int NumeroDocumento, int LineaDocumento, const QString &NumeroLote,
                                     bool &EsEntradaSerie);
    QStringList PropuestaNumerosSerie(const QString &CodigoArticulo, const QString &TipoMovimiento, double Cantidad,
                                      int NumeroDocumento, int LineaDocumento);
    // AlmamoduLotesUltimoMovimiento.cpp: the last row of the index range (article, value[,
    // date]), of the warehouse when one is given, is the movement.
    bool EsUltimoMovimientoIndice(const char *Indice, const QString &CodigoArticulo, const QString &Valor,
                                  const QString &CodigoAlmacen, int NumeroMovimiento, TDateTime Fecha);
    TKRMTable *Movimiento = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDAlmacen *MDAlmacen;
