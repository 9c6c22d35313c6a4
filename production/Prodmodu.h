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

#include <QString>

class TKRMQuery;
class TKRMTable;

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

    // ---- Warehouse services (TServiciosProduccion).
    TKRMTable *ParametrosProduccion() override { return Parametros; }
    // The unit cost of an order line at a date. Costing is not made here yet: it raises
    // ENoDisponible.
    double CalculaPrecioCosteUnitario(int NumeroOrden, int NumeroSecuencia, TDateTime Fecha) override;

    // Deletes the inspection reports of a document ("PP:" order "/" line, a receipt's registry
    // …) with their lines, and those of the document's lines (document + "/" …); false when
    // the tables cannot be opened or a deletion fails.
    bool EliminarInformeInspeccion(const QString &NumeroDocumento);

    // Writes the default work report (PARTE) of an operation of a manufacturing order for an
    // operator, from the start to the end date and time, in the mode given ("Iniciar
    // Operacion"). Work reports are not made here yet: it raises ENoDisponible.
    virtual bool GenerarPartePorDefecto(int CodigoOperario, int NumeroOrden, int NumeroSecuencia, TDateTime FechaInicio,
                                        TDateTime HoraInicio, TDateTime FechaFinal, TDateTime HoraFinal,
                                        const QString &Modo);

    // Generates the inspection report of a receipt or a receipt line (NumeroDocumento: the
    // receipt number, or receipt "/" line) from the article's control plans, in the mode given
    // ("Generar", "Generar,Cumplimentar por Frecuencia", … ",Opcional"); the new report's
    // number, 0 when none was made. Inspection reports are not made here yet: it raises
    // ENoDisponible.
    virtual int GenerarInformeInspeccion(const QString &NumeroDocumento, const QString &Modo);

    // Posts a work report (PARTE) to its operation and order: the operator, the report's number,
    // time and date; false when it cannot. Work-report posting is not made here yet: it raises
    // ENoDisponible.
    virtual bool ActualizarParte(int CodigoOperario, int NumeroParte, TDateTime Hora, TDateTime Fecha);
    // Takes a posted work report back from its operation and order; false when it cannot. Not
    // made here yet: it raises ENoDisponible.
    virtual bool DesactualizarParte(int CodigoOperario, int NumeroParte, TDateTime Hora, TDateTime Fecha);

    // The warehouse in which an order's stock movements are written: empty without warehouse
    // control (PARAALMA.ControlAlmacenes), else the order's own warehouse or, when it names
    // none, the default production warehouse (PARAALMA.AlmacenProduccion).
    QString CodigoAlmacenOF(int NumeroOrden);

    // The default route of an article: empty for an empty article, when only the standard
    // route is used (PARAPROD.UtilizarSoloRutaStd "SI") or when the article has the standard
    // (empty) route; else the article's first route, empty when it has none.
    QString CodigoRutaPorDefecto(const QString &CodigoArticulo) override;

    // The longest time an operation code allows (CODIGOOP: TiempoBase at ActividadMaxima,
    // against PARAPROD.ActividadStandard; for "P/Hora" the pieces per hour), rounded to 2
    // decimals; 0 for an unknown code or a value that is not finite.
    virtual double TiempoMaximoOperacion(const QString &CodigoOperacion);
    // The highest activity at which an operation code may be costed: TiempoMaximoOperacion ×
    // 100 / the code's planned run time (CODIGOOP.TiempoEjecucionPrev), rounded to a whole
    // number; 0 when that time is 0 or the code is unknown.
    double ActividadMaximaCosto(const QString &CodigoOperacion) override;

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
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDProduccion *MDProduccion;
