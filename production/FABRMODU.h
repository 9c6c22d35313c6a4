#pragma once
// TMDFabricacion: the works data module (work orders and their units). It holds the
// works parameters (PARAFABR, one row per company) as its dataset Parametros, open while the
// module lives. The main window creates it fourteenth among the area data modules each time
// a company is activated.
//
// The module records nothing about the progress of a work order: every grade, date, total
// and cost is computed again from the documents other areas record against a unit (purchase
// orders and receipts whose Destino names it, work and material reports, delivery notes and
// stock movements). Unit references read "UC:" (commercial) or "UE:" (external), the order
// number, "/" and the unit code.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

class TKRMTable;
class TOutline;
class TOutlineNode;

class TMDFabricacion : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDFabricacion(QObject *Owner = nullptr);
    ~TMDFabricacion() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // ---- Units: progress, dependants, real dates, situation (FABRMODUUnidades.cpp) ------------
    // The final date and hour of the operator's latest work report; both 0 without one. A
    // report whose final date or hour does not read as a date-time raises the conversion error.
    void UltimaFechaOperario(int CodigoOperario, TDateTime &Fecha, TDateTime &Hora);
    // Progress grades "0" (nothing) to "3" (complete).
    QString GradoAvanceUnidadCOM(int NumeroOrden, const QString &Unidad);
    QString GradoAvanceUnidadEXT(int NumeroOrden, const QString &Unidad);
    QString GradoAvanceUnidadINT(int NumeroOrden, const QString &Unidad);
    // The non-control internal units after the control unit and before the next one (every
    // later one after the last control unit), CR LF between them.
    QString GetUnidadesDependientes(int NumeroOrden, const QString &UnidadControl);
    bool EsPrimeraUnidadINT(int NumeroOrden, const QString &Unidad);
    TDateTime FechaInicioRealUnidadCOM(int NumeroOrden, const QString &Unidad);
    TDateTime FechaInicioRealUnidadEXT(int NumeroOrden, const QString &Unidad);
    TDateTime FechaInicioRealUnidadINT(int NumeroOrden, const QString &Unidad);
    TDateTime FechaFinalRealUnidadCOM(int NumeroOrden, const QString &Unidad);
    TDateTime FechaFinalRealUnidadEXT(int NumeroOrden, const QString &Unidad);
    TDateTime FechaFinalRealUnidadINT(int NumeroOrden, const QString &Unidad);
    // [0] quantity, [1] amount; an empty unit: every unit of the kind of the order.
    Variant SituacionUnidadCOM(int NumeroOrden, const QString &Unidad);
    Variant SituacionUnidadCOM(int NumeroOrden, const QString &Unidad, TDateTime DesdeFecha, TDateTime HastaFecha);
    Variant SituacionUnidadEXT(int NumeroOrden, const QString &Unidad);
    Variant SituacionUnidadEXT(int NumeroOrden, const QString &Unidad, TDateTime DesdeFecha, TDateTime HastaFecha);
    // [0] time, [1] cost, [2] quantity made, [3] defective, [4] highest grade.
    Variant SituacionUnidadINT(int NumeroOrden, const QString &Unidad);
    Variant SituacionUnidadINT(int NumeroOrden, const QString &Unidad, TDateTime DesdeFecha, TDateTime HastaFecha,
                               const QString &Opciones);
    Variant SituacionUnidadINTAnterior(int NumeroOrden, const QString &Unidad);
    double CantidadServidaOT(int NumeroOrden);
    double CantidadFabricadaOT(int NumeroOrden);

    // ---- Order and template trees (FABRMODUArbol.cpp) ------------------------------------------
    // Options: "EsPlantilla" (a tree of templates), "ConUdInternas", "ConUdExternas",
    // "ConUdComerciales" (unit nodes added; each contains "ConUd").
    void GetTreeViewOT(QString ListaOrdenes, TOutline *TreeView1, const QString &Opciones);
    bool FillTreeViewUd(const QString &ListaOrdenes, TOutline *TreeView1, const QString &Opciones);
    static bool EsNodoDeUnidadesOT(const TOutlineNode *Nodo);
    static bool EsNodoOTConUnidades(const TOutlineNode *Nodo);
    // The order and its descendants, each followed by "|".
    QString GetOTHijas(int NumeroOrden, const QString &Opciones = QString());
    // A template tree copied from the order's tree in one unit of work; empty on success (or
    // when the user gives no code), else the failure's message, with nothing written.
    QString CrearPlantillaDesdeOT(int NumeroOrden);

    // ---- Costs, numbering, detail views (FABRMODUCostes.cpp) -----------------------------------
    void CalculaCostesOT(int NumeroOrden, TDateTime DesdeFecha, TDateTime HastaFecha, double &CostePrevistoCOM,
                         double &CosteRealCOM, double &CostePrevistoINT, double &CosteRealINT, double &CostePrevistoEXT,
                         double &CosteRealEXT);
    double ValoracionRealOrden(int NumeroOrden);
    // The next order number; -1 when series numbering is on and the series does not exist.
    int NuevoNumeroOrden(int CodigoSerie);
    void VerDetallePartes(int NumeroOrden, const QString &Unidad);
    void VerDetallePedidos(int NumeroOrden, const QString &Unidad, const QString &TipoUnidad);
    void VerDetallePartesMateriales(int NumeroOrden, const QString &Unidad, const QString &TipoUnidad);
    void VerAlbaranesOrden(int NumeroOrden, const QString &ListaAlbaranes);

    // PARAFABR, the area's parameters.
    TKRMTable *Parametros = nullptr;
    TKRMTable *UnidadINT = nullptr; // UDADINT
    TKRMTable *Plantilla = nullptr; // ORDENFP
    TKRMTable *UdadINTP = nullptr;
    TKRMTable *UdadEXTP = nullptr;
    TKRMTable *UdadCOMP = nullptr;

    // A works parameter as text, trimmed; empty without the parameters.
    QString Parametro(const char *Campo) const;

private:
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDFabricacion *MDFabricacion;

// The hooks the extension module implements, ":Name:" each; empty: the built-in behaviour.
QString &OperacionesImplementadasFabricacionExt();
