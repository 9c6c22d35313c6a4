// TfOPQRLSOL: the report's dataset, its columns and sums, its orderings and the statement of a
// run.
#include "supplier_offers/OPQRLSOL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"

// One object for the whole program: the constructor hands it to the base class, while
// SentenciaListado and the group header read it directly.
TSeleccionListadoSolicitudes SeleccionListadoSolicitudes;
// Points to the report created last; the constructor sets it and the destructor clears it.
TfOPQRLSOL *fOPQRLSOL = nullptr;

namespace {

// Columns of the page (report pixels): requested quantity, unit, delivery date, offered
// quantity, state.
constexpr int kCantidadSolicitud = 372, kUnidadSolicitud = 446, kEntregaSolicitud = 504, kOfertada = 578, kEstadoSolicitud = 656;
// Shared by both quantity columns, and it must fit the gaps between the positions above: 372 + 70
// = 442 ends 4 pixels before the unit at 446, and 578 + 70 = 648 ends 8 before the state at 656.
constexpr int kAnchoCantidad = 70;

// The # places are optional digits, so 12.5 is not padded to 12.50. The same format serves the
// requested quantity and the calculated ones.
const QString kFormatoCantidad = QStringLiteral("#,###.##");

using TSolicitud = TInformeLineasDocumento;
// One row per ordering: its key, title, ORDER BY, group field, group caption, two column headings,
// total caption and kind of detail. The ORDER BY must keep equal values of the group field
// together, or a group would be split and subtotalled twice. Each one ends in request and line,
// which fixes the order within a group. The keys are the Clasificacion values that
// BandaGrupo2BeforePrint also compares, so a new ordering needs a look there too.
const TSolicitud::TOrdenaciones kOrdenacionesSolicitud = {
    {"PorSolicitud", "Listado de Solicitudes de Oferta por NºSolicitud", " ORDER BY L.NumeroSolicitud, L.Linea",
     "NumeroSolicitud", "Núm.Solicitud:", "Artículo", "Descripción", "Total Solicitud :", TSolicitud::TDetalle::Articulo},
    {"PorProveedor", "Listado de Solicitudes de Oferta por Proveedor",
     " ORDER BY L.CodigoProveedor, L.NumeroSolicitud, L.Linea", "NumeroSolicitud", "Núm.Solicitud:", "Artículo",
     "Descripción", "Total Solicitud :", TSolicitud::TDetalle::Articulo},
    {"PorNuestraReferencia", "Listado de Solicitudes de Oferta por Nuestra Referencia",
     " ORDER BY L.NuestraReferencia, L.NumeroSolicitud, L.Linea", "NuestraReferencia", "N.Referencia:", "N.Solicitud/Lín",
     "Datos Solicitud", "Total N.Ref. :", TSolicitud::TDetalle::NumeroDatos},
    {"PorFechaSolicitud", "Listado de Solicitudes de Oferta por Fecha Solicitud",
     " ORDER BY L.FechaSolicitud, L.NumeroSolicitud, L.Linea", "FechaSolicitud", "Fecha Solicitud:", "N.Solicitud/Lín",
     "Artículo", "Total Fecha :", TSolicitud::TDetalle::NumeroArticulo}};

} // namespace

// The base class receives the selection, the orderings and the message for a run without states.
// The order of the body matters: the dataset's fields are declared first, then the bands that show
// them, and the report is built last with the selected analysis groups.
TfOPQRLSOL::TfOPQRLSOL(QObject *Owner, QWidget *Dialogo)
    : TInformeLineasDocumento(Owner, QStringLiteral("fOPQRLSOL"), false, QStringLiteral("LSolicitud"),
                              SeleccionListadoSolicitudes, kOrdenacionesSolicitud, QStringLiteral("NumeroSolicitud"),
                              QStringLiteral("Listado de Solicitudes de Oferta"),
                              QStringLiteral("¡Debe seleccionar al menos uno de los Estados!"))
{
    fOPQRLSOL = this;
    // A second, typed name for the dataset of the base class, not another dataset. The name
    // "LSolicitud" given to the base above is the one the SUM expressions in CrearSumas use.
    LSolicitud = Lineas;
    CampoLinea("Cantidad", TFieldType::ftFloat, 0, false, kFormatoCantidad);
    CampoLinea("UnidadMedida", TFieldType::ftString, 5);
    CampoLinea("FechaEntrega", TFieldType::ftDateTime);
    CampoLinea("Estado", TFieldType::ftString, 10);
    CampoLinea("Version", TFieldType::ftString, 20);
    CampoLinea("FechaSolicitud", TFieldType::ftDateTime);
    CampoLinea("CodigoProveedor", TFieldType::ftInteger);
    CampoLinea("NuestraReferencia", TFieldType::ftString, 20);
    // These three are not columns of the statement: LSolicitudCalcFields fills them for each row,
    // and they are declared with true where the others have false or nothing. The two ending in
    // Sum exist for the totals.
    for (const char *c : {"CantidadOfertada", "CantidadOfertadaSum", "CantidadSum"})
        CampoLinea(c, TFieldType::ftFloat, 0, true, kFormatoCantidad);
    LSolicitud->OnCalcFields = [this](TDataSet *d) { LSolicitudCalcFields(d); };

    CrearBandas(kCantidadSolicitud, QStringLiteral("Total Solicitud :"));
    CrearInforme(Dialogo, SeleccionListadoSolicitudes.GruposAnalisis);
}

// The pointer is cleared only if it is still this report's; a newer report may have replaced it,
// and its pointer must survive.
TfOPQRLSOL::~TfOPQRLSOL()
{
    if (fOPQRLSOL == this) fOPQRLSOL = nullptr;
}

// Headings, detail fields and sums take their left edges from the same constants, so moving a
// column means changing one number. The unit heading fills the space up to the delivery date: 504
// - 446 = 58 pixels.
void TfOPQRLSOL::CrearCabeceras(int Arriba)
{
    Etiqueta(QStringLiteral("LBCantidad"), PageHeader, QStringLiteral("C. Solicitada"), kCantidadSolicitud, Arriba, kAnchoCantidad,
             Qt::AlignRight, true);
    Etiqueta(QStringLiteral("LBUnidadMedida"), PageHeader, QStringLiteral("U. Medida"), kUnidadSolicitud, Arriba, kEntregaSolicitud - kUnidadSolicitud,
             Qt::AlignLeft, true);
    Etiqueta(QStringLiteral("LBFechaEntrega"), PageHeader, QStringLiteral("F.Entrega"), kEntregaSolicitud, Arriba, 70, Qt::AlignLeft, true);
    Etiqueta(QStringLiteral("LBCantidadOfertada"), PageHeader, QStringLiteral("C. Ofertada"), kOfertada, Arriba, kAnchoCantidad,
             Qt::AlignRight, true);
    Etiqueta(QStringLiteral("LBEstado"), PageHeader, QStringLiteral("Est"), kEstadoSolicitud, Arriba, 60, Qt::AlignLeft, true);
}

// Each control is bound to its field by name, so these names must match the ones declared in the
// constructor.
void TfOPQRLSOL::CrearCamposDetalle()
{
    CampoDatos(QStringLiteral("QRCantidad"), Detalle, LSolicitud, QStringLiteral("Cantidad"), kCantidadSolicitud, 0, kAnchoCantidad,
               Qt::AlignRight);
    CampoDatos(QStringLiteral("QRUnidadMedida"), Detalle, LSolicitud, QStringLiteral("UnidadMedida"), kUnidadSolicitud, 0, kEntregaSolicitud - kUnidadSolicitud);
    CampoDatos(QStringLiteral("QRFechaEntrega"), Detalle, LSolicitud, QStringLiteral("FechaEntrega"), kEntregaSolicitud, 0, 70);
    CampoDatos(QStringLiteral("QRCantidadOfertada"), Detalle, LSolicitud, QStringLiteral("CantidadOfertada"), kOfertada, 0,
               kAnchoCantidad, Qt::AlignRight);
    CampoDatos(QStringLiteral("QREstado"), Detalle, LSolicitud, QStringLiteral("Estado"), kEstadoSolicitud, 0, 60);
}

// Sufijo keeps the control names distinct when sums are placed in more than one band. The
// expressions add the Sum fields, which LSolicitudCalcFields must have filled.
void TfOPQRLSOL::CrearSumas(const QString &Sufijo, TQRBand *Banda, int Arriba)
{
    Suma(QStringLiteral("SumaCantidad") + Sufijo, Banda, QStringLiteral("SUM(LSolicitud.CantidadSum)"), kCantidadSolicitud, Arriba,
         kAnchoCantidad);
    Suma(QStringLiteral("SumaCantidadOfertada") + Sufijo, Banda, QStringLiteral("SUM(LSolicitud.CantidadOfertadaSum)"),
         kOfertada, Arriba, kAnchoCantidad);
}

// Static, and dependent only on the global selection, so it needs no report instance. All the
// ranges include both ends: from 10 to 20 takes requests 10 and 20. The limit date is the one
// condition on the request header (S), the others are on the lines (L), so the join cannot be
// dropped. Values are written into the text itself, which is why strings must pass through
// Entrecomillar and dates through their own helpers.
QString TfOPQRLSOL::SentenciaListado(const QString &Join, const QString &Where)
{
    const TSeleccionListadoSolicitudes &s = SeleccionListadoSolicitudes;
    // 7.
    QStringList estados;
    // The literals must match the states exactly as they are stored in the lines. With neither box
    // chosen the list stays empty, and so does the statement.
    if (s.Pendientes) estados << QStringLiteral("'Pendiente'");
    if (s.Terminadas) estados << QStringLiteral("'Terminada'");
    // 5.
    const QStringList condiciones = {
        QStringLiteral("L.NumeroSolicitud >= ") + QString::number(s.DesdeSolicitud),
        QStringLiteral("L.NumeroSolicitud <= ") + QString::number(s.HastaSolicitud),
        QStringLiteral("L.CodigoProveedor >= ") + QString::number(s.DesdeProveedor),
        QStringLiteral("L.CodigoProveedor <= ") + QString::number(s.HastaProveedor),
        QStringLiteral("L.FechaSolicitud >= ") + LiteralFecha(s.DesdeFechaSolicitud),
        QStringLiteral("L.FechaSolicitud <= ") + LiteralFecha(s.HastaFechaSolicitud),
        QStringLiteral("L.NuestraReferencia >= ") + Entrecomillar(s.DesdeNuestraReferencia),
        QStringLiteral("L.NuestraReferencia <= ") + Entrecomillar(s.HastaNuestraReferencia),
        CondicionRangoFecha(QStringLiteral("S.FechaLimite"), s.DesdeFechaLimite, s.HastaFechaLimite),
        QStringLiteral("L.CodigoArticulo >= ") + Entrecomillar(s.DesdeArticulo),
        QStringLiteral("L.CodigoArticulo <= ") + Entrecomillar(s.HastaArticulo)};
    // 6., 8. and 9.
    return SentenciaLineas(QStringLiteral("SELECT * FROM LSOLICTD L JOIN SOLICTD S ON L.NumeroSolicitud = S.NumeroSolicitud "),
                           Join, condiciones, s, estados, Where, kOrdenacionesSolicitud);
}

// The base class asks for the statement through this override; the text itself is built in the
// static method.
QString TfOPQRLSOL::Sentencia(const QString &Join, const QString &Where)
{
    return SentenciaListado(Join, Where);
}
