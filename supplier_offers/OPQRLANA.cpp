// TfOPQRLANA: the report's tables and bands, its work table and the run.
#include "supplier_offers/OPQRLANA.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/report/QRGroup.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"
#include "supplier_offers/TablaTemporal.h"

// Builds the comparative listing in two stages: construction makes the source tables, the bands
// and the work table, and each run refills the work table and prints from it.
// QuickReportBeforePrint drives a run: it empties Temporal, has CargaTablaTemporal fill it from
// LSolicitud, and cancels the print when there is nothing to show. One list, kColumnas, positions
// captions, detail fields and sums alike, and its field names are those of ScriptTemporal. The
// selection is read both during construction and during the run.
TSeleccionAnalisisComparativo SeleccionAnalisisComparativo;
TfOPQRLANA *fOPQRLANA = nullptr;

namespace {

// One printed column. Position and width serve the caption, the detail field and, where the column
// is summed, the total, so a change here moves them together.
struct TColumna
{
    // UTF-8 text. Lín. and F.Entrega occur twice, which is why the caption labels are numbered and
    // not named after it.
    const char *Caption;
    // Column of the work table. It has to be unique in the list, because it also names the detail
    // component: Importe gives QRImporte.
    const char *Campo;
    int Izquierda;
    int Ancho;
    bool Derecha;
};

// The captions and detail fields, left to right (report pixels).
const TColumna kColumnas[] = {
    {"N. Solictd.", "NumeroSolicitud", 0, 55, true},     {"Lín.", "LineaSolicitud", 57, 25, true},
    {"Artículo", "CodigoArticulo", 86, 100, false},       {"Descripción", "Descripcion", 188, 168, false},
    {"C.Solictd.", "CantidadSolicitud", 358, 60, true},  {"U.M.", "UnidadMedida", 422, 30, false},
    {"F.Entrega", "FEntregaSolicitud", 454, 62, false},  {"N. Oferta", "NumeroOferta", 518, 55, true},
    {"Lín.", "LineaOferta", 575, 25, true},              {"F.Validez", "FechaValidez", 604, 62, false},
    {"C.Oferta", "CantidadOferta", 668, 60, true},       {"Precio", "Precio", 730, 60, true},
    {"Dto1", "Dto1", 792, 40, true},                     {"Importe", "Importe", 834, 70, true},
    {"F.Entrega", "FEntregaOferta", 906, 62, false},     {"IVA", "PorcentajeIVA", 970, 32, true},
    {"Est.", "EstadoOferta", 1004, 43, false}};

// Finds a column by its exact field name. A name that is not in the list falls back to the first
// column, so no null has to be handled.
const TColumna &Columna(const char *Campo)
{
    for (const TColumna &c : kColumnas)
        if (qstrcmp(c.Campo, Campo) == 0) return c;
    return kColumnas[0];
}

} // namespace

// The order matters. CrearBandas makes BandaGrupo, which CreacionTablaTemporal needs for the group
// expression. The bands can be built before Temporal exists because their fields are given no
// dataset; Temporal becomes the report's dataset afterwards.
TfOPQRLANA::TfOPQRLANA(QObject *Owner, QWidget *Dialogo) : TInformeListado(Owner, QStringLiteral("fOPQRLANA"), true)
{
    fOPQRLANA = this;
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        t->Loaded();
        return t;
    };
    LSolicitud = tabla("LSolicitud", "LSOLICTD");
    // Only attached here; CargaTablaTemporal switches the filtering on for its walk and off again
    // after it.
    LSolicitud->SetOnFilterRecord([this](TDataSet *d, bool &a) { LSolicitudFilterRecord(d, a); });
    LOferta = tabla("LOferta", "LOFERTAP");
    Oferta = tabla("Oferta", "OFERTAP");
    Solicitud = tabla("Solicitud", "SOLICTD");
    CrearBandas();
    QuickReport->BeforePrint = [this](QObject *s, bool &p) { QuickReportBeforePrint(s, p); };
    CrearInforme(Dialogo, SeleccionAnalisisComparativo.GruposAnalisis);
    CreacionTablaTemporal();
}

// Drops the work table while the Temporal component still exists; as a child of the form, the
// component itself is destroyed later, by the base destructors.
TfOPQRLANA::~TfOPQRLANA()
{
    EliminarTablaTemporal(Temporal);
    // A later instance may have taken over the global, which must then keep its value.
    if (fOPQRLANA == this) fOPQRLANA = nullptr;
}

// Sizes are given for the text columns and are 0 for the rest. The names are shared with
// kColumnas, the group band, the SUM expressions and the copies that fill a row, so a rename has
// to be made in all of them. RazonSocial and the address columns are filled, but no band here
// prints them.
QString TfOPQRLANA::ScriptTemporal()
{
    return ScriptTablaTemporal({{"NuestraReferencia", "ftString", 20, true},
                                {"CodigoProveedor", "ftInteger", 0, true},
                                {"NumeroSolicitud", "ftInteger", 0, true},
                                {"LineaSolicitud", "ftSmallInt", 0, true},
                                {"DescripcionReferencia", "ftString", 40, false},
                                {"Nombre", "ftString", 40, false},
                                {"RazonSocial", "ftString", 100, false},
                                {"Direccion", "ftString", 100, false},
                                {"CodigoPostal", "ftString", 20, false},
                                {"Poblacion", "ftString", 40, false},
                                {"Provincia", "ftString", 40, false},
                                {"Pais", "ftString", 40, false},
                                {"CodigoArticulo", "ftString", 30, false},
                                {"Descripcion", "ftString", 40, false},
                                {"UnidadMedida", "ftString", 40, false},
                                {"CantidadSolicitud", "ftFloat", 0, false},
                                {"FEntregaSolicitud", "ftDateTime", 0, false},
                                {"NumeroOferta", "ftInteger", 0, false},
                                {"LineaOferta", "ftSmallInt", 0, false},
                                {"CantidadOferta", "ftFloat", 0, false},
                                {"Precio", "ftFloat", 0, false},
                                {"Importe", "ftFloat", 0, false},
                                {"PorcentajeIVA", "ftFloat", 0, false},
                                {"Dto1", "ftFloat", 0, false},
                                {"FEntregaOferta", "ftDateTime", 0, false},
                                {"FechaValidez", "ftDateTime", 0, false},
                                {"EstadoOferta", "ftString", 10, false}});
}

// Needs the kernel object, whose CreacionTablaOK makes the table from the script. Either failure
// leaves by exception, so construction does not finish without a work table.
void TfOPQRLANA::CreacionTablaTemporal()
{
    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    Temporal->Loaded();
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    if (!fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal(), -1))
        throw std::runtime_error("No ha sido posible crear la tabla temporal del listado");
    QuickReport->SetDataSet(Temporal);
    // A group ends as soon as this value differs from the previous row's, so the rows of one group
    // have to follow each other.
    BandaGrupo->SetExpression(QStringLiteral("Temporal.NuestraReferencia + Temporal.CodigoProveedor"));
}

void TfOPQRLANA::CrearBandas()
{
    const int ancho = AnchoUtil();
    PageHeader->SetHeight(78);
    int n = 0;
    for (const TColumna &c : kColumnas)
        Etiqueta(QStringLiteral("LBColumna%1").arg(++n), PageHeader, QString::fromUtf8(c.Caption), c.Izquierda, 60, c.Ancho,
                 c.Derecha ? Qt::AlignRight : Qt::AlignLeft, true);
    Linea(QStringLiteral("LineaCabecera"), PageHeader, 76);

    BandaGrupo = new TQRGroup(this);
    BandaGrupo->setObjectName(QStringLiteral("BandaGrupo"));
    BandaGrupo->SetParent(QuickReport);
    BandaGrupo->SetHeight(24);
    BandaGrupo->SetWidth(ancho);
    Linea(QStringLiteral("LineaGrupoArriba"), BandaGrupo, 1);
    Etiqueta(QStringLiteral("LBNuestraReferencia"), BandaGrupo, QStringLiteral("N. Ref:"), 0, 5, 45, Qt::AlignLeft, true);
    CampoDatos(QStringLiteral("QRNuestraReferencia"), BandaGrupo, nullptr, QStringLiteral("NuestraReferencia"), 48, 5, 130);
    CampoDatos(QStringLiteral("QRDescripcionReferencia"), BandaGrupo, nullptr, QStringLiteral("DescripcionReferencia"), 180, 5,
               260);
    Etiqueta(QStringLiteral("LBProveedor"), BandaGrupo, QStringLiteral("Proveedor:"), 460, 5, 60, Qt::AlignLeft, true);
    CampoDatos(QStringLiteral("QRCodigoProveedor"), BandaGrupo, nullptr, QStringLiteral("CodigoProveedor"), 522, 5, 60);
    CampoDatos(QStringLiteral("QRNombre"), BandaGrupo, nullptr, QStringLiteral("Nombre"), 584, 5, 300);
    Linea(QStringLiteral("LineaGrupoAbajo"), BandaGrupo, 21);

    Detalle = Banda(QStringLiteral("Detalle"), TQRBandType::rbDetail, 16);
    for (const TColumna &c : kColumnas)
        CampoDatos(QStringLiteral("QR") + QString::fromLatin1(c.Campo), Detalle, nullptr, QString::fromLatin1(c.Campo),
                   c.Izquierda, 0, c.Ancho, c.Derecha ? Qt::AlignRight : Qt::AlignLeft);

    QList<TQRExpr *> sumasImportes;
    // Adds the three totals of one band. The suffix keeps the component names apart, as in
    // SumaImporteGrupo and SumaImporteSumario.
    const auto sumas = [&](const QString &sufijo, TQRBand *banda, int arriba) {
        for (const char *campo : {"CantidadSolicitud", "CantidadOferta", "Importe"}) {
            const TColumna &c = Columna(campo);
            // Starts 10 pixels further left and is 10 wider, so the right edge stays in line with
            // the column: Importe runs from 834 to 904, its sum from 824 to 904.
            TQRExpr *suma = Suma(QStringLiteral("Suma") + QString::fromLatin1(campo) + sufijo, banda,
                                 QStringLiteral("SUM(Temporal.") + QString::fromLatin1(campo) + u')', c.Izquierda - 10, arriba,
                                 c.Ancho + 10);
            // Quantities have no currency, so only the amount sums are collected for
            // ImportesMonedaOriginal.
            if (qstrcmp(campo, "Importe") == 0) sumasImportes << suma;
        }
    };
    BandaPieGrupo = Banda(QStringLiteral("BandaPieGrupo"), TQRBandType::rbGroupFooter, 22);
    Etiqueta(QStringLiteral("LBTotalGrupo"), BandaPieGrupo, QStringLiteral("Total N.Ref/Proveedor:"), 0, 3, 300, Qt::AlignLeft,
             true);
    sumas(QStringLiteral("Grupo"), BandaPieGrupo, 3);
    BandaGrupo->SetFooterBand(BandaPieGrupo);

    BandaSumario = Banda(QStringLiteral("BandaSumario"), TQRBandType::rbSummary, 24);
    Linea(QStringLiteral("LineaSumario"), BandaSumario, 1);
    Etiqueta(QStringLiteral("LBTotal"), BandaSumario, QStringLiteral("Total:"), 0, 6, 300, Qt::AlignLeft, true);
    sumas(QStringLiteral("Sumario"), BandaSumario, 6);

    ImportesMonedaOriginal.Preparar({QStringLiteral("Importe")}, sumasImportes);
    // Runs before a detail row prints, with Temporal standing on that row, and hands over the
    // offer number.
    Detalle->BeforePrint = [this](QObject *, bool &) {
        if (SeleccionAnalisisComparativo.Valoracion == QLatin1String("EnMonedaOriginal"))
            ImportesMonedaOriginal.Fila(Temporal, Temporal->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger());
    };
}

// Setting PrintReport to false cancels the print. Emptiness is checked twice, because request
// lines may exist of which the filter accepts none.
void TfOPQRLANA::QuickReportBeforePrint(QObject *, bool &PrintReport)
{
    // 1.
    CabeceraEjecucion();
    // 2.
    if (!LSolicitud->Active() || (LSolicitud->Eof() && LSolicitud->Bof())) {
        SinDatos();
        PrintReport = false;
        return;
    }
    // 3.
    QuickReport->SetReportTitle(QStringLiteral("Listado Análisis Comparativo de Ofertas"));
    if (!Temporal->Active()) Temporal->Open();
    // Without this, a second run on the same form would print the rows of the first again.
    Temporal->EmptyTable();
    CargaTablaTemporal();
    // Set after loading, because CargaTablaTemporal closes and reopens Temporal, which can bring
    // new field objects. A column that is missing or not numeric is passed over.
    for (const char *campo : {"CantidadSolicitud", "CantidadOferta", "Precio", "Importe", "PorcentajeIVA", "Dto1"})
        if (auto *f = qobject_cast<TNumericField *>(Temporal->FindField(QString::fromLatin1(campo))))
            f->SetDisplayFormat(QStringLiteral("#,###.##"));
    ImportesMonedaOriginal.Reiniciar();
    Temporal->First();
    // A selection that no request line passes prints nothing.
    if (Temporal->Eof()) {
        SinDatos();
        PrintReport = false;
        return;
    }
    FinalEjecucion();
}
