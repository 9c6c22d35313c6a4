// TfOPQRLOFE: the report's dataset, its columns and sums, its orderings and the statement of a
// run.
#include "supplier_offers/OPQRLOFE.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"

// Lists supplier offer lines from one joined SELECT, in one of four orderings. The base class
// receives the dataset name, the selection and kOrdenaciones; this class adds the fields, the
// columns from the quantity onwards and the statement. SentenciaListado turns the selection into
// conditions and states and leaves their assembly to SentenciaLineas. Headings, detail fields and
// sums share the same position constants, so a column has to be changed in the three methods that
// place them.
TSeleccionListadoOfertas SeleccionListadoOfertas;
TfOPQRLOFE *fOPQRLOFE = nullptr;

namespace {

// Columns of the page (report pixels).
constexpr int kCantidad = 358, kUnidad = 432, kPrecio = 494, kDto = 568, kImporte = 617, kEntrega = 702, kAceptada = 776,
              kImporteAceptado = 855, kEstado = 946;

const QString kFormato = QStringLiteral("#,###.##");

using T = TInformeLineasDocumento;
// An entry holds the key, title, ORDER BY, group field and its label, two headings, the total's
// label and the detail layout. The ORDER BY must keep equal group values together, or one group
// would break into several totals: PorFechaOferta groups by date and therefore sorts by date
// first. PorProveedor sorts by supplier but still totals per offer.
const T::TOrdenaciones kOrdenaciones = {
    {"PorOferta", "Listado de Ofertas de Proveedor por NºOferta", " ORDER BY L.NumeroOferta, L.Linea", "NumeroOferta",
     "Núm.Oferta:", "Artículo", "Descripción", "Total Oferta :", T::TDetalle::Articulo},
    {"PorProveedor", "Listado de Ofertas de Proveedor por Proveedor", " ORDER BY L.CodigoProveedor, L.NumeroOferta, L.Linea",
     "NumeroOferta", "Núm.Oferta:", "Artículo", "Descripción", "Total Oferta :", T::TDetalle::Articulo},
    {"PorNuestraReferencia", "Listado de Ofertas de Proveedor por N. Referencia",
     " ORDER BY L.NuestraReferencia, L.NumeroOferta, L.Linea", "NuestraReferencia", "N. Referencia:", "N.Oferta/Lín",
     "Datos Oferta", "Total N. Ref. :", T::TDetalle::NumeroDatos},
    {"PorFechaOferta", "Listado de Ofertas de Proveedor por Fecha Oferta", " ORDER BY L.FechaOferta, L.NumeroOferta, L.Linea",
     "FechaOferta", "Fecha Oferta:", "N.Oferta/Lín", "Artículo", "Total Fecha :", T::TDetalle::NumeroArticulo}};

} // namespace

// Fields are declared before the bands that show them. CrearBandas has to precede Preparar, which
// takes the m_sumasImportes list that CrearSumas fills.
TfOPQRLOFE::TfOPQRLOFE(QObject *Owner, QWidget *Dialogo)
    : TInformeLineasDocumento(Owner, QStringLiteral("fOPQRLOFE"), true, QStringLiteral("LOferta"), SeleccionListadoOfertas,
                              kOrdenaciones, QStringLiteral("NumeroOferta"), QStringLiteral("Listado de Ofertas"),
                              QStringLiteral("¡Debe seleccionar al menos una de las Situaciones!"))
{
    fOPQRLOFE = this;
    // Another name for the base's dataset, not a second one. The SUM expressions address it as
    // LOferta, the name passed to the base above.
    LOferta = Lineas;
    for (const char *c : {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo"})
        CampoLinea(c, TFieldType::ftFloat);
    CampoLinea("NumeroSolicitud", TFieldType::ftInteger);
    CampoLinea("LineaSolicitud", TFieldType::ftSmallint);
    CampoLinea("CodigoProveedor", TFieldType::ftInteger);
    CampoLinea("Version", TFieldType::ftString, 20);
    CampoLinea("FechaEntrega", TFieldType::ftDateTime);
    CampoLinea("Estado", TFieldType::ftString, 10);
    CampoLinea("UnidadMedida", TFieldType::ftString, 5);
    CampoLinea("FechaOferta", TFieldType::ftDateTime);
    CampoLinea("FechaValidez", TFieldType::ftDateTime);
    CampoLinea("NuestraReferencia", TFieldType::ftString, 20);
    // The names ending in Sum feed the totals, while the detail band prints their counterparts:
    // ImporteLinea is shown and ImporteLineaSum is added up.
    for (const char *c : {"CantidadAceptada", "ImporteAceptado", "PrecioLinea", "DtoLinea", "ImporteLinea", "CantidadSum",
                          "CantidadAceptadaSum", "ImporteLineaSum", "ImporteAceptadoSum"})
        CampoLinea(c, TFieldType::ftFloat, 0, true, kFormato);
    CampoLinea("DescripcionReferencia", TFieldType::ftString, 40, true);
    // The dataset calls this to fill the calculated fields of a row, so it has to be attached
    // before the lines are opened.
    LOferta->OnCalcFields = [this](TDataSet *d) { LOfertaCalcFields(d); };

    CrearBandas(kCantidad, QStringLiteral("Total Oferta :"));
    // Only the two amounts and their sums are handed over; quantities have no currency.
    ImportesMonedaOriginal.Preparar({QStringLiteral("ImporteLinea"), QStringLiteral("ImporteAceptado")}, m_sumasImportes);
    CrearInforme(Dialogo, SeleccionListadoOfertas.GruposAnalisis);
}

TfOPQRLOFE::~TfOPQRLOFE()
{
    // Left alone when a newer report has already taken over the global.
    if (fOPQRLOFE == this) fOPQRLOFE = nullptr;
}

// Places the headings at the height the caller gives, right-aligned over numbers. The unit of
// measure gets the room up to the price: 494 - 432 = 62 pixels.
void TfOPQRLOFE::CrearCabeceras(int Arriba)
{
    const auto cabecera = [&](const char *nombre, const char *texto, int x, int w, Qt::Alignment a = Qt::AlignLeft) {
        Etiqueta(QString::fromLatin1(nombre), PageHeader, QString::fromUtf8(texto), x, Arriba, w, a, true);
    };
    cabecera("LBCantidad", "Cantidad", kCantidad, 70, Qt::AlignRight);
    cabecera("LBUnidadMedida", "U. Medida", kUnidad, kPrecio - kUnidad);
    cabecera("LBPrecio", "Precio", kPrecio, 70, Qt::AlignRight);
    cabecera("LBDto", "Dto", kDto, 45, Qt::AlignRight);
    cabecera("LBImporte", "Importe", kImporte, 80, Qt::AlignRight);
    cabecera("LBFechaEntrega", "F.Entrega", kEntrega, 70);
    cabecera("LBCantidadAceptada", "C. Aceptada", kAceptada, 75, Qt::AlignRight);
    cabecera("LBImporteAceptado", "I.Aceptado", kImporteAceptado, 85, Qt::AlignRight);
    cabecera("LBEstado", "Est", kEstado, 90);
}

// Positions, widths and alignments repeat those of CrearCabeceras, so that values stand under
// their headings. Price, discount and amount come from the Linea fields declared in the
// constructor, not from the table columns Precio, Dto1 and Importe.
void TfOPQRLOFE::CrearCamposDetalle()
{
    const auto dato = [&](const char *campo, int x, int w, Qt::Alignment a = Qt::AlignRight) {
        CampoDatos(QStringLiteral("QR") + QString::fromLatin1(campo), Detalle, LOferta, QString::fromLatin1(campo), x, 0, w, a);
    };
    dato("Cantidad", kCantidad, 70);
    dato("UnidadMedida", kUnidad, kPrecio - kUnidad, Qt::AlignLeft);
    dato("PrecioLinea", kPrecio, 70);
    dato("DtoLinea", kDto, 45);
    dato("ImporteLinea", kImporte, 80);
    dato("FechaEntrega", kEntrega, 70, Qt::AlignLeft);
    dato("CantidadAceptada", kAceptada, 75);
    dato("ImporteAceptado", kImporteAceptado, 85);
    dato("Estado", kEstado, 90, Qt::AlignLeft);
}

// Adds the four sums of one band; Sufijo keeps the component names of different bands apart. The
// list of amount sums is appended to, not replaced, so each call adds two.
void TfOPQRLOFE::CrearSumas(const QString &Sufijo, TQRBand *Banda, int Arriba)
{
    Suma(QStringLiteral("SumaCantidad") + Sufijo, Banda, QStringLiteral("SUM(LOferta.CantidadSum)"), kCantidad, Arriba, 70);
    m_sumasImportes << Suma(QStringLiteral("SumaImporte") + Sufijo, Banda, QStringLiteral("SUM(LOferta.ImporteLineaSum)"),
                            kImporte, Arriba, 80);
    Suma(QStringLiteral("SumaCantidadAceptada") + Sufijo, Banda, QStringLiteral("SUM(LOferta.CantidadAceptadaSum)"), kAceptada,
         Arriba, 75);
    m_sumasImportes << Suma(QStringLiteral("SumaImporteAceptado") + Sufijo, Banda,
                            QStringLiteral("SUM(LOferta.ImporteAceptadoSum)"), kImporteAceptado, Arriba, 85);
}

// Builds the text from the selection. Both ends of a range are included: offers 100 to 200 give
// L.NumeroOferta >= 100 and L.NumeroOferta <= 200. The L prefix is needed because NumeroOferta
// exists in both joined tables. The inner join leaves out a line that has no offer header.
QString TfOPQRLOFE::SentenciaListado(const QString &Join, const QString &Where)
{
    const TSeleccionListadoOfertas &s = SeleccionListadoOfertas;
    // 7.
    QStringList estados;
    // A ticked situation adds its stored state as a quoted literal: Ofertadas and Denegadas
    // together give 'Ofertada' and 'Denegada'. With none ticked the list stays empty.
    if (s.Ofertadas) estados << QStringLiteral("'Ofertada'");
    if (s.Aceptadas) estados << QStringLiteral("'Aceptada'");
    if (s.Denegadas) estados << QStringLiteral("'Denegada'");
    // 5.
    const QStringList condiciones = {
        QStringLiteral("L.NumeroOferta >= ") + QString::number(s.DesdeOferta),
        QStringLiteral("L.NumeroOferta <= ") + QString::number(s.HastaOferta),
        QStringLiteral("L.CodigoProveedor >= ") + QString::number(s.DesdeProveedor),
        QStringLiteral("L.CodigoProveedor <= ") + QString::number(s.HastaProveedor),
        QStringLiteral("L.FechaOferta >= ") + LiteralFecha(s.DesdeFechaOferta),
        QStringLiteral("L.FechaOferta <= ") + LiteralFecha(s.HastaFechaOferta),
        CondicionRangoFecha(QStringLiteral("L.FechaValidez"), s.DesdeFechaValidez, s.HastaFechaValidez),
        QStringLiteral("L.CodigoArticulo >= ") + Entrecomillar(s.DesdeArticulo),
        QStringLiteral("L.CodigoArticulo <= ") + Entrecomillar(s.HastaArticulo),
        QStringLiteral("L.NuestraReferencia >= ") + Entrecomillar(s.DesdeNuestraReferencia),
        QStringLiteral("L.NuestraReferencia <= ") + Entrecomillar(s.HastaNuestraReferencia)};
    // 6., 8. and 9.
    return SentenciaLineas(QStringLiteral("SELECT L.*, O.* FROM LOFERTAP L JOIN OFERTAP O ON L.NumeroOferta = O.NumeroOferta "),
                           Join, condiciones, s, estados, Where, kOrdenaciones);
}

// Calls VaciarConsultas before building the text; SentenciaListado on its own gives the same text
// without that step.
QString TfOPQRLOFE::Sentencia(const QString &Join, const QString &Where)
{
    VaciarConsultas();
    return SentenciaListado(Join, Where);
}

// Restarts the currency handling for the newly opened lines, as TfOPQRLANA does before it prints.
void TfOPQRLOFE::AlAbrirLineas()
{
    ImportesMonedaOriginal.Reiniciar();
}
