#pragma once
// TMDOfProveedor: the data module of the supplier-offer area. It holds the area's
// parameters (PARAOPRO, one row per company: numbering by series, line-description
// composition) as its dataset Parametros, open while the module lives, and the rules the
// request and offer forms share: the states of requests (SOLICTD, LSOLICTD) and offers
// (OFERTAP, LOFERTAP), the quantities still pending on their lines, the totals of an offer and
// the numbering of new documents. The main window creates it with the other area data modules
// each time a company is activated.
//
// Every statement runs silently on the company database: a state, quantity or total that
// cannot be read takes the fall-back each operation states, and nothing is shown.
#include "genew/datos/ModuloDatosBase.h"
#include "genew/rutinas/GenerutiSeries.h"

class TKRMTable;

// The eight totals of an offer, in the order the documents and comparisons read them.
struct TTotalesOferta
{
    double ImporteDtoComercial = 0;
    double ImporteDtoEspecial = 0;
    double ImporteDtoPPago = 0;
    double ImporteRgoFinanciacion = 0;
    double Subtotal = 0;
    double BaseImponible = 0;
    double Impuestos = 0;
    double TotalOferta = 0;
};

class TMDOfProveedor : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOfProveedor(QObject *Owner = nullptr);
    ~TMDOfProveedor() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range; an empty PARAOPRO gets
    // its default row first.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // Writes the default parameter row (IdRegistro 1, no series, both descriptions
    // "Descripcion+DescripcionAmpliada"). A row written meanwhile by another workstation is
    // kept; false only when the row could not be written for another reason.
    static bool GrabarParametrosPorDefecto();

    // ---- States (OpromoduEstados.cpp) ----------------------------------------------------
    // The request's state from its lines: "Pendiente" while one is, else "Terminada". Yes for
    // number 0 (nothing done); no when the request does not exist or its lines cannot be
    // counted, and then the stored state stays.
    bool AsignaEstadoSolicitud(int NumeroSolicitud);
    // The request line back to "Pendiente"; always yes.
    bool AsignaEstadoPendienteLSolicitud(int NumeroSolicitud, int Linea);
    // The offer's state from its lines: "Ofertada" while one is, else "Resuelta"; answers as
    // AsignaEstadoSolicitud.
    bool AsignaEstadoOferta(int NumeroOferta);
    // The offer line, when it exists, back to "Ofertada"; always yes.
    bool AsignaEstadoOfertadaLOferta(int NumeroOferta, int Linea);

    // ---- Quantities (OpromoduCantidades.cpp) ---------------------------------------------
    // 0 for number 0 or a line that does not exist.
    // What a "Pendiente" request line still waits to be offered (never below 0).
    double CantidadPteRecibirSolicitud(int NumeroSolicitud, int Linea);
    // What the offer lines that answer the request line offer.
    double CantidadRecibidaSolicitud(int NumeroSolicitud, int Linea);
    // What an "Ofertada" offer line still waits to be ordered (never below 0).
    double CantidadPteRecibirOferta(int NumeroOferta, int Linea);
    // What the purchase-order lines made from the offer line order.
    double CantidadRecibidaOferta(int NumeroOferta, int Linea);

    // ---- Totals (OpromoduTotales.cpp) ----------------------------------------------------
    // The offer's totals from the company database's function; number 0 leaves the record as
    // it is, a total missing from the answer reads 0.
    void CalculaTotalesOferta(int NumeroOferta, TTotalesOferta &Totales);
    // The totals read from name=value lines ("." as decimal point); a missing name reads 0.
    static TTotalesOferta LeerTotalesOferta(const QString &Lineas);

    // ---- Numbering (OpromoduNumeracion.cpp) ----------------------------------------------
    // The next request (offer) number: the highest plus one, or, with PARAOPRO's
    // SeriesSolicitudes (Series) "SI", the next number of the series; -1 when the series has
    // no SERIE row. Nothing is reserved: the caller's post takes the number.
    int NuevoNumeroSolicitud(int CodigoSerie);
    int NuevoNumeroOferta(int CodigoSerie);
    // The series' range for a digit count read from `Digitos` (below 4, above 9 or not a
    // number: 9).
    static TRangoSerie RangoSerie(int CodigoSerie, const QString &Digitos);

    // PARAOPRO, the area's parameters.
    TKRMTable *Parametros = nullptr;

    // ---- Purchase orders (OpromoduPedidos.cpp) -------------------------------------------
    // One offer line into a purchase order: DatosOferta holds "NumeroOferta", "LineaOferta",
    // "Cantidad" (regional decimal separator) and optionally "NumeroPedido" (absent, empty or 0:
    // a new order is made from the offer's header, numbered the highest plus one). The order
    // line takes the ordered quantity with its amount for that quantity, and the offer line
    // becomes "Aceptada". The order, its line and the offer line's state are written in one
    // unit of work: on any failure nothing stays and both outputs are 0. Nothing is shown.
    void GeneraPedidoComprasOfertaProveedor(const QString &DatosOferta, int &NumeroPedido, int &LineaPedido);

private:
    bool AsignaEstadoCabecera(const QString &Cabecera, const QString &Lineas, const QString &CampoNumero,
                              int Numero, const QString &EstadoAbierto, const QString &EstadoCerrado);
    int NuevoNumero(const QString &Parametro, const QString &Tabla, const QString &Campo, int CodigoSerie);
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDOfProveedor *MDOfProveedor;
