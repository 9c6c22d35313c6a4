#pragma once
// TMDProduccion: the production data module. It holds the production parameters
// (PARAPROD, one row per company) as its dataset Parametros, open while the module lives, the
// datasets on the production tables that its operations share, and the situation of the
// operations of manufacturing orders ("OF"), always recomputed from their work reports. The
// main window creates it after TMDContabilidad each time a company is activated; it then
// answers the warehouse's questions (TServiciosProduccion) until it goes.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "warehouse/ServiciosProduccion.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;
class TKRMQuery;
class TKRMTable;

namespace partes {
struct ClaveParte;
}


class TMDProduccion : public TModuloDatosBase, public TServiciosProduccion
{
    Q_OBJECT
public:
    explicit TMDProduccion(QObject *Owner = nullptr);
    ~TMDProduccion() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // ---- Datasets. Keyed tables on the company database, without master link or index set in
    // advance, opened by the operations that use them; MovLote is a query.
    TKRMTable *Parametros = nullptr;    // PARAPROD, the area's parameters
    TKRMTable *Parte = nullptr;         // PARTE, work reports
    TKRMTable *Partmat = nullptr;       // PARTMAT, material reports
    TKRMTable *LPedidoC = nullptr;      // LPEDIDOC, purchase-order lines
    TKRMTable *COrden2 = nullptr;       // CORDEN, components of the orders
    TKRMTable *Inspeccion = nullptr;    // INSPECC
    TKRMTable *LInspeccion = nullptr;   // LINSPECC
    TKRMTable *GamaControl = nullptr;   // GCNTROL
    TKRMTable *LGamaControl = nullptr;  // LGCNTROL
    TKRMTable *InformeNC = nullptr;     // NOCONFM
    TKRMTable *Bono = nullptr;          // BONO
    TKRMQuery *MovLote = nullptr;       // stock movements of lots, opened unfiltered
    TKRMTable *OrdenF = nullptr;        // ORDENF, work orders
    TKRMTable *UdadInt = nullptr;       // UDADINT
    TKRMTable *UdadExt = nullptr;       // UDADEXT
    TKRMTable *UdadCom = nullptr;       // UDADCOM

    // ---- Extension hooks. The operations that an extension of the module may replace ask
    // MetodoExtImplementado with their own name first. The list of implemented hooks, each as
    // ":" + name + ":", is empty in this system, so the built-in behaviour always applies.
    static const QString MetodosExtImplementados;
    static bool MetodoExtImplementado(const QString &Nombre);

    // ---- Manufacturing-execution service (ProdmoduMES.cpp).
    // Sends the order's article, its component rows, the order and its operations (only the
    // one of PARAPROD.CfgMES's "SecuenciaAExportar" when given) one record at a time through
    // MDServiciosWeb, logging each in LOGMES; the answer of the first refused record, empty
    // when every record was accepted. A record sent whose log row cannot be written ends the
    // export with "Error: " naming it.
    QString ExportarOrdenMES(int NumeroOrden);
    // The number a new LOGMES row is tried with: the highest Id plus 1. A number another
    // workstation takes before the row is written makes the export try the next one.
    virtual int NumeroLogMESLibre();

    // ---- Detail views and process calendars (ProdmoduDetalles.cpp). The views show, modally in
    // the general detail viewer, the rows behind a figure of an order; they only read.
    // Work reports of the order, of one operation unless NumeroSecuencia is 0.
    void VerDetalledePartesdeTrabajo(int NumeroOrden, int NumeroSecuencia);
    // Material reports of the order, of one component unless CodigoComponente is empty.
    void VerDetalledePartesdeMateriales(int NumeroOrden, const QString &CodigoComponente);
    // Purchase-order lines of a subcontracted operation (reference "OF:" order "/" sequence).
    void VerDetalledePedidosaProveedorOrden(int NumeroOrden, int NumeroSecuencia);
    // The customer-order lines the order serves (its NumeroPedido, "registro/línea" items).
    void VerDetalledePedidosdeClienteOrden(int NumeroOrden);
    // Components of an article of the order, of one operation unless NumeroOperacion is 0.
    void VerDetalledeComponentesOrden(int NumeroOrden, const QString &CodigoArticulo, int NumeroOperacion);
    // The schedule number of a process on a date: its CALENPRO day of its calendar, else the
    // calendar's own day, else 0 ("Exterior": the external-work calendar's day).
    int NumeroHorarioProceso(const QString &CodigoProceso, TDateTime Fecha);
    // Whether the process has a calendar day on the date, by the same steps.
    bool HayCalendarioProceso(const QString &CodigoProceso, TDateTime Fecha);

    // ---- Warehouse services (TServiciosProduccion).
    TKRMTable *ParametrosProduccion() override { return Parametros; }
    // The real unit cost of the parts that leave an operation (order and sequence), from the
    // work and material reports of the component's operations up to it dated on or before
    // Fecha (0: no limit); 0 for order 0 or an operation without component (ProdmoduCostes.cpp).
    double CalculaPrecioCosteUnitario(int NumeroOrden, int NumeroSecuencia, TDateTime Fecha) override;

    // ---- Costs (ProdmoduCostes.cpp), read from PARAPROD's TipoCalculoCostes,
    // IncluirDesperdicioEnCoste and CalculoCosteUnGlobal.

    // The same with its breakdown per piece: internal work, subcontracted work and materials.
    // With CalculoCosteUnGlobal "SI" the result is the total cost of the operations divided by
    // the counted pieces of the last one (the total when that is 0).
    double CalculaPrecioCosteUnitarioDesglosado(int NumeroOrden, int NumeroSecuencia, double &PrecioTrabajosInternos,
                                                double &PrecioTrabajosExternos, double &PrecioMateriales, TDateTime Fecha);
    // The planned unit cost up to an operation, from the planned times, rates and component
    // quantities (already per piece, so the material cost is not divided); with its breakdown.
    double CalculaPrecioCosteUnitarioTeorico(int NumeroOrden, int NumeroSecuencia);
    double CalculaPrecioCosteUnitarioDesglosadoTeorico(int NumeroOrden, int NumeroSecuencia, double &PrecioTrabajosInternos,
                                                       double &PrecioTrabajosExternos, double &PrecioMateriales);
    // The theoretical and real cost sheet of an order, or of one of its components (empty: the
    // whole order), counting reports, material reports and defective entries up to Fecha (0:
    // every one). All values 0 for order 0 or an order that does not exist.
    void CalculaCostesOF(int NumeroOrden, double &CosteTeoricoPreparacion, double &CosteRealPreparacion,
                         double &CosteTeoricoEjecucion, double &CosteRealEjecucion, double &CosteTeoricoExterior,
                         double &CosteRealExterior, double &CosteTeoricoMateriales, double &CosteRealMateriales,
                         double &CosteTeoricoDefectuosas, double &CosteRealDefectuosas, double &CosteTeoricoDesperdicio,
                         double &CosteRealDesperdicio, double &CosteTeoricoDirecto, double &CosteRealDirecto,
                         double &CosteTeoricoOperario, double &CosteRealOperario, const QString &CodigoComponente,
                         TDateTime Fecha);
    // Revalues the order's "EOF" and "EDF" entries of a component at its current unit cost (the
    // standard price when costs are standard) and regenerates the running figures after each;
    // false at the first entry that cannot be updated or regenerated. True for order 0.
    virtual bool RecalculaEntradas(int NumeroOrden, const QString &CodigoComponente);
    // The version of an order component: the order's own for its article, else that of its
    // component rows; empty for order 0, an unknown order or without version control.
    QString VersionComponenteOF(int NumeroOrden, const QString &CodigoComponente);
    // Whether the component of an article's route is of type "Pieza" (COMPONEN).
    bool EsPieza(const QString &CodigoArticulo, const QString &CodigoRuta, const QString &CodigoComponente,
                 const QString &CodigoRutaComponente);

    // Deletes the inspection reports of a document ("PP:" order "/" line, a receipt's registry
    // …) with their lines, and those of the document's lines (document + "/" …); false when
    // the tables cannot be opened or a deletion fails.
    bool EliminarInformeInspeccion(const QString &NumeroDocumento);

    // ---- Posting of inspection reports (ProdmoduInspeccionPosteo.cpp). A posting, a reversal
    // and a completion are each one unit of work (the caller's when one is open).

    // Posts a report: an operation's ("OF:") as a work report of the operation (at the current
    // second, or the next free one of the operator and date), a purchase-order
    // report ("PP:") moved onto the receipt line of its order line, a receipt report with
    // countable pieces as the transfer of the inspected goods out of the quality warehouse;
    // then the operator and grade. False, after the warning, when nothing was posted; true also
    // when the report or its document does not exist.
    bool ActualizaInspeccion(int NumeroInforme);
    // Removes the work reports the posting of an operation's report made, found by the report's
    // number among those of the operator and date; DatosAnteriores holds the "CodigoOperario="
    // and "Fecha=" lines of the report before its edit. False, after the warning, when a work
    // report could not be taken back or deleted; nothing of it is then removed.
    bool DesactualizaInspeccion(int NumeroInforme, const QString &DatosAnteriores);
    // The clock of inspection postings (the time of the work reports and stock transfers they
    // write); unset: the system's.
    std::function<TDateTime()> RelojInspecciones;
    // Writes the report's state from its lines; false for a report that does not exist or a
    // state that could not be written.
    bool AsignaEstadoInspeccion(int NumeroInforme);
    // Gives every "Pendiente" or "Retenido" line the state; with "Aceptado" the report is then
    // posted; its state is recomputed.
    void CumplimentaInspeccion(int NumeroInforme, const QString &Estado);
    // Moves the inspected quantity of a receipt line ("ST"/"ET") from the quality warehouse to
    // the issuing one, replacing any earlier transfer of the report; raises EAbort.
    void TraspasaMaterialInspeccionado(int NumeroInforme, const QString &NumeroDocumento, double Cantidad);
    void EliminaTraspasosMaterialInspeccionado(int NumeroInforme, const QString &CodigoArticulo);
    // Switches the countable-pieces flag of the operation's ordinary work reports (and posts
    // them again) so that they count the pieces only while no inspection does.
    void AjustaPiezasContablesPartes(int NumeroOrden, int NumeroSecuencia);
    // The non-conformity reports of an inspection ("II:" + its number): one per defective,
    // retained and recoverable quantity that is not 0 (ProdmoduNoConformidad.cpp).
    void GenerarInformeNoConformidad(const QString &NumeroDocumento);

    // Writes and posts the default work report (PARTE) of an operation of a manufacturing order
    // for an operator (0 for an external operation), from the start to the end date and time,
    // in one of the modes "Iniciar Operacion" (nothing when the operation has progress),
    // "Finalizar Operacion" and "Finalizar Operacion con Datos Standard" (the pieces and times
    // still to make by the plan). The row and its posting are one unit of work (the caller's
    // when one is open); false, after the warning, when they could not be written.
    virtual bool GenerarPartePorDefecto(int CodigoOperario, int NumeroOrden, int NumeroSecuencia, TDateTime FechaInicio,
                                        TDateTime HoraInicio, TDateTime FechaFinal, TDateTime HoraFinal,
                                        const QString &Modo);

    // Generates the inspection reports of a document ("OF:" order "/" sequence, "OT:" order,
    // "UI:"/"UE:"/"UC:" order "/" unit, "PP:" order "/" line, a receipt's registry "/" line or
    // the registry alone) from its control plans, in the mode given by its words ("Generar",
    // "Cumplimentar", "Cumplimentar por Frecuencia", "Opcional"); without "Generar" it
    // completes the automatic lines of the document's pending reports. The number of the last
    // report made or treated, 0 when none (ProdmoduInformes.cpp).
    virtual int GenerarInformeInspeccion(const QString &NumeroDocumento, const QString &Modo);
    // The number a new inspection report (INSPECC) or non-conformity (NOCONFM) is tried with:
    // the highest of the table plus 1. A number another workstation takes before the row is
    // written makes the writer ask again, at most ten times (ProdmoduNumeracion.cpp).
    virtual int NumeroInformeLibre(const QString &Tabla);

    // ---- Posting and reversal of work reports (ProdmoduPartes.cpp). A report is the PARTE row
    // of the key (operator, date, time, report number); the short forms take number 0.

    // Posts the report: its operation's component and number (and the planned run time of a
    // "VO-VOF-Prv" process), the operator's bonus record, and, for counted parts, the
    // consumption of the operation's components, the finished ("EOF", last operation) and
    // defective ("EDF") entries, their revaluation, and the successor report of an operation
    // marked "Sig:3". One unit of work (the caller's when one is open, which a failure marks
    // failed); a failure takes everything back and raises EAbort with its text.
    bool ActualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora);
    virtual bool ActualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte);
    // Takes a posted report back: its bonus record, the movements and material reports it
    // wrote (the numbers it stores while they are its own, emptied in the report) and, down the
    // chain, the successor reports posting created (BuscarParteSiguiente), whatever the reports
    // count; the report itself stays. False, after the message (none while
    // EsEliminacionMultiple is set), when it stopped; nothing of it is then taken back.
    bool DesactualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora);
    virtual bool DesactualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte);
    // Revalues the entries of every component of the order whose reports carry an entry
    // movement dated at or after the date and time; false at the first failure.
    bool RecalculaEntradasPosteriores(int NumeroOrden, TDateTime Fecha, TDateTime Hora);
    // Writes the bonus record (BONO) of the report on which Parte stands, from its operation
    // row (none: without planned times); a stoppage when it carries an incidence.
    void GenerarBono(TKRMTable *Parte, const TDataSet *Operacion);

    // The warehouse in which an order's stock movements are written: empty without warehouse
    // control (PARAALMA.ControlAlmacenes), else the order's own warehouse or, when it names
    // none, the default production warehouse (PARAALMA.AlmacenProduccion).
    QString CodigoAlmacenOF(int NumeroOrden);

    // The default route of an article: empty for an empty article, when only the standard
    // route is used (PARAPROD.UtilizarSoloRutaStd "SI") or when the article has the standard
    // (empty) route; else the article's first route, empty when it has none.
    QString CodigoRutaPorDefecto(const QString &CodigoArticulo) override;

    // Whether an operation may be reported given the grades its precedence items
    // (OORDEN.OperacionPERT: "Ant", "Sig" or an operation number, ":" and a grade) ask of other
    // operations of its component; every failing item is reported ("InformarOFSecuencia" in
    // Opciones puts order "/" sequence ": " in front). An item naming an operation the component
    // lacks ends the check with false.
    bool ValidacionPERTOK(int NumeroOrden, int NumeroSecuencia, const QString &Opciones);
    // Whether the article is a component of (implosion) or has components under (explosion) a
    // structure of that route.
    bool TieneImplosion(const QString &CodigoArticulo, const QString &CodigoRuta);
    bool TieneExplosion(const QString &CodigoArticulo, const QString &CodigoRuta);
    // Whether the route, or a sub-assembly route reached from it, is "Discontinuada"; a
    // sub-assembly without route is not followed, and each article and route is walked once.
    bool ExistenDiscontinuidadesEnRuta(const QString &CodigoArticulo, const QString &CodigoRuta);

    // Takes what stock holds of the sub-assemblies of each order of the comma-separated list
    // (ending at its first item that is not a whole number other than 0), level by level from
    // the top: each one's operations shrink by the share covered, what is taken is reserved on
    // them, and the share passes down to its components. Availability (ComposicionDisponible,
    // empty: "Stock + Pte.Fabricar - Res.Fabricar") is shared by the orders of the list
    // (ProdmoduOptimizacion.cpp).
    void OptimizarComponentesOF(const QString &ListaOrdenes, const QString &ComposicionDisponible, bool MostrarMensajeProgreso);

    // ---- Closing and reopening orders (ProdmoduCierre.cpp).

    // Closes the order: unless Modo holds "Sin Preguntar", asks first when the last operation of
    // the order's article is not finished ("NO": nothing happens, true); gives every unfinished
    // operation its finishing report, marks the order, its operations and components "Cerrada"
    // with the end date (0: the latest report's, or today), and with "Imputar Costes Directos"
    // enters the order's direct costs as a value-only "EOF" entry one second after its latest.
    // All of it is one unit of work: false, after the message, leaves the order as it was. True
    // for an order already closed; false for one that does not exist.
    bool CerrarOrden(int NumeroOrden, int CodigoOperario, TDateTime FechaFinalizacion, const QString &Modo);
    // Writes a finishing report (GenerarPartePorDefecto in Modo) for every unfinished operation
    // of the order, deepest components first; false at the first that fails.
    bool CerrarOperaciones(int NumeroOrden, int CodigoOperario, TDateTime FechaParte, const QString &Modo);
    // Reopens a closed order, its operations and components, and deletes its direct-cost
    // entries ("EOF" of line 0) when it has direct costs; one unit of work.
    void ReabrirOrden(int NumeroOrden);
    // Changes the order's launched quantity and scales its operations' quantities alike; false,
    // changing nothing, for a quantity of 0 or less or an order without quantity.
    bool ModificarCantidadLanzada(int NumeroOrden, double Cantidad);

    // ---- Numbering (ProdmoduNumeracion.cpp). Numbers are proposed, not taken.

    // The highest order number plus one (1 for none).
    int SiguienteNumeroOF();
    // The next order number; with series in use (PARAPROD.Series "SI") the next of the series
    // (its digits outside 4 to 9 taken as 9), -1 when the series does not exist.
    int NuevoNumeroOF(int CodigoSerie);
    // The next range of serial numbers for Cantidad pieces of the article, after the end of the
    // range of its latest order ("first-last", zero-padded to that end's width, 8 without one);
    // empty when the range would end at 0.
    QString SiguienteRangoNumerosSeriePorOF(const QString &CodigoArticulo, double Cantidad);

    // ---- Cost recalculation and work in progress (ProdmoduRecalculo.cpp).

    // Revalues the production entries (RecalculaEntradas) of every sub-assembly of the order
    // that has operations, each once, the deepest first; a failure warns and the rest goes on.
    void RecalcularCosteOrden(int NumeroOrden);
    // The value at a date of the article's pieces that passed an operation of an order but not
    // the following one, at the unit cost up to the operation they passed. Opciones: lines
    // "Situacion=" (Abierta and/or Cerrada), "NumerosOF=" (order numbers), "IncluirDefectuosas=SI"
    // (defective pieces count as passed), "TipoValoracion=CosteReal" (real cost; else planned).
    double GetInventarioPCArticulo(const QString &CodigoArticulo, TDateTime FechaInventario, const QString &Opciones);

    // The longest time an operation code allows (CODIGOOP: TiempoBase at ActividadMaxima,
    // against PARAPROD.ActividadStandard; for "P/Hora" the pieces per hour), rounded to 2
    // decimals; 0 for an unknown code or a value that is not finite.
    virtual double TiempoMaximoOperacion(const QString &CodigoOperacion);
    // The highest activity at which an operation code may be costed: TiempoMaximoOperacion ×
    // 100 / the code's planned run time (CODIGOOP.TiempoEjecucionPrev), rounded to a whole
    // number; 0 when that time is 0 or the code is unknown.
    double ActividadMaximaCosto(const QString &CodigoOperacion) override;
    // A time at an activity: PARAPROD.ActividadStandard × Tiempo / Actividad rounded to 4
    // decimals; the time itself at activity 0 (ProdmoduPartesDefecto.cpp).
    double GetTiempoSegunActividad(double Tiempo, double Actividad);
    // The activity of a work centre: "S/Calendario" the process calendar's of the day (none
    // without a date), "S/Centro" the process's own, any other text read as a number; 100 when
    // that gives 0.
    double GetActividadCentro(const QString &CodigoProceso, const QString &CfgActividad, TDateTime Fecha);

    // ---- Situation of an operation (ProdmoduSituacion.cpp). An operation is the row of OORDEN
    // of an order and a sequence; its progress lives only in its work reports (PARTE).

    // The greatest progress grade of the operation's reports, compared as text; "0" for order
    // 0 or an operation without reports.
    QString GradoAvanceOperacion(int NumeroOrden, int NumeroSecuencia);
    // The situation of an operation as a one-dimensional array of the ";"-separated names of
    // Campos, in their order (the list ends at its first empty name): sums of the reports'
    // quantities ("CantidadTerminada", "CantidadDefectuosas", "CantidadRecuperable", also with
    // "Parte" after them: reports whose PiezasContables is "SI" only), times and costs (every
    // report), "GradoAvance" (text), "FechaFinalizacion" (date-time) and
    // "CantidadPendienteRecibir" (what subcontracting purchase orders still have to deliver).
    // Reports dated after Fecha do not count when Fecha is above 0. Sequence 0 measures the
    // last operation of the order's article. A name outside these, or a value that cannot be
    // read, leaves its element empty; order 0 or an empty list give one empty element.
    Variant SituacionOperacionVar(int NumeroOrden, int NumeroSecuencia, const QString &Campos, TDateTime Fecha);
    // The situation, without a date limit, of the previous operation of the same component;
    // Null for order 0, an operation that does not exist or the component's first operation.
    Variant SituacionOperacionAnteriorVar(int NumeroOrden, int NumeroSecuencia, const QString &Campos);
    // The situation of the first later operation (by operation number) of the same component
    // that has a report of progress other than "0"; without one, that of the last operation of
    // the order's article. Null for order 0 or an operation that does not exist.
    Variant SituacionOperacionSiguienteVar(int NumeroOrden, int NumeroSecuencia, const QString &Campos, TDateTime Fecha);
    // Whether no later (EsUltimaOperacion) or no earlier (EsPrimeraOperacion) operation of the
    // order makes the same component; false for order 0.
    bool EsUltimaOperacion(int NumeroOrden, int NumeroSecuencia);
    bool EsPrimeraOperacion(int NumeroOrden, int NumeroSecuencia);
    // The good quantity made of a component (empty: the order's article) up to a date: the
    // counted finished quantity of its last operation; 0 when it has none.
    double CantidadRealizada(int NumeroOrden, const QString &CodigoComponente, TDateTime Fecha);

    // ---- Component consumption of a posted work report (ProdmoduConsumo.cpp).

    // Removes the material exits of an earlier posting of the report (Parte, on its row) and
    // empties its list NumeroMovimientoSalida; a listed movement that no longer exists counts as
    // removed. Then, when the operation row (order, sequence, component, operation number,
    // process and the order's reserved lots) is given, consumes the operation's components for
    // the finished and defective parts into the warehouse. Failures raise EAbort with their text.
    void ConsumirMaterialesParte(TKRMTable *Parte, const TDataSet *Operacion, const QString &CodigoAlmacen);
    void EliminarSalidasParte(TKRMTable *Parte);
    // Writes each proposal line ("|"-separated article, description, type, quantity, price,
    // version, lot, expiry) as an exit ("SOF", or "EDE" for waste) and a PARTMAT row, and lists
    // the movement in the report's NumeroMovimientoSalida.
    void GrabarMaterialesParte(const QStringList &Lista, TKRMTable *Parte, const TDataSet &Operacion,
                               const QString &CodigoAlmacen);
    // Record filter of MovLote: the last movement of its lot with stock.
    void MovLoteFilterRecord(TDataSet *DataSet, bool &Accept);

private:
    // The order numbers of a comma-separated list, up to its first item that is not a whole
    // number other than 0.
    static QList<int> NumerosOrdenLista(const QString &ListaOrdenes);
    // The posting of the report of a key, with the order's warehouse; raises EAbort.
    void ProcesarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte, const QString &CodigoAlmacen);
    // Opens PARTE and finds the report of a key on it (Parte); false when either fails.
    bool AbrirParte();
    bool LocalizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte);
    // The successor report of the report on which Parte stands, posted in turn: the one an
    // earlier posting wrote, brought to the report's quantity and grade, else a new one linked
    // to the report.
    void GenerarParteSiguiente(const QString &CodigoAlmacen);
    // The successor of the report of the key Anterior (NumeroOrden's): the report whose link
    // names it; else, when Proxima (the next operation's sequence) is above 0, the earliest
    // report of that operation without link that bears every mark of an automatic successor
    // (the operator Operario, the same date, the time or number that follows, counted parts,
    // no inspection, the finished quantity Cantidad). A report that no link names otherwise
    // is never taken. False when there is none.
    bool BuscarParteSiguiente(const partes::ClaveParte &Anterior, int NumeroOrden, int Proxima, int Operario, double Cantidad,
                              partes::ClaveParte &Sucesor);
    // The operator of an automatic successor at an operation of that type: 0 for "Externa",
    // else PARAPROD.OperarioPorDefecto.
    int OperarioParteSiguiente(const QString &TipoOperacion) const;
    // One step of the reversal of the report on which Parte stands; an empty text when done,
    // the message of the step that stopped otherwise.
    QString DesactualizarParteActual();
    // A production parameter as text; empty while the parameters are not open.
    QString ParametroProduccion(const char *Campo) const;
    bool CostesAPrecioStandard() const;
    // What a material report is worth: its movement's amount, its own amount when not 0, or
    // the quantity at the standard price when costs are standard.
    double ValorMaterial(double ImporteMovimiento, double Importe, double Cantidad, double PrecioStandard) const;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDProduccion *MDProduccion;
