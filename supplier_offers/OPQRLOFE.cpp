// TfOPQRLOFE: the report's dataset and bands, the statement of a run and the grouping by
// ordering.
#include "supplier_offers/OPQRLOFE.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/report/QRGroup.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"

TSeleccionListadoOfertas SeleccionListadoOfertas;
TfOPQRLOFE *fOPQRLOFE = nullptr;

namespace {

// Columns of the page (report pixels).
constexpr int kArticulo = 0, kDescripcion = 112, kCantidad = 358, kUnidad = 432, kPrecio = 494, kDto = 568,
              kImporte = 617, kEntrega = 702, kAceptada = 776, kImporteAceptado = 855, kEstado = 946;

const QString kFormato = QStringLiteral("#,###.##");

} // namespace

TfOPQRLOFE::TfOPQRLOFE(QObject *Owner, QWidget *Dialogo) : TInformeListado(Owner, QStringLiteral("fOPQRLOFE"), true)
{
    fOPQRLOFE = this;
    LOferta = new TKRMQuery(this);
    LOferta->setObjectName(QStringLiteral("LOferta"));
    const auto campo = [this](const char *nombre, TFieldType tipo, int tamanio = 0, bool calculado = false,
                              const QString &formato = QString()) {
        AgregarCampo(LOferta, QString::fromLatin1(nombre), tipo, tamanio, calculado, formato);
    };
    campo("NumeroOferta", TFieldType::ftInteger);
    campo("Linea", TFieldType::ftSmallint);
    campo("CodigoArticulo", TFieldType::ftString, 30);
    campo("Descripcion", TFieldType::ftString, 40);
    campo("DescripcionAmpliada", TFieldType::ftMemo);
    for (const char *c : {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo"})
        campo(c, TFieldType::ftFloat);
    campo("NumeroSolicitud", TFieldType::ftInteger);
    campo("LineaSolicitud", TFieldType::ftSmallint);
    campo("CodigoProveedor", TFieldType::ftInteger);
    campo("Version", TFieldType::ftString, 20);
    campo("FechaEntrega", TFieldType::ftDateTime);
    campo("Estado", TFieldType::ftString, 10);
    campo("UnidadMedida", TFieldType::ftString, 5);
    campo("FechaOferta", TFieldType::ftDateTime);
    campo("FechaValidez", TFieldType::ftDateTime);
    campo("NuestraReferencia", TFieldType::ftString, 20);
    for (const char *c : {"CantidadAceptada", "ImporteAceptado", "PrecioLinea", "DtoLinea", "ImporteLinea", "CantidadSum",
                          "CantidadAceptadaSum", "ImporteLineaSum", "ImporteAceptadoSum"})
        campo(c, TFieldType::ftFloat, 0, true, kFormato);
    campo("DescripcionReferencia", TFieldType::ftString, 40, true);
    LOferta->OnCalcFields = [this](TDataSet *d) { LOfertaCalcFields(d); };

    QuickReport->SetDataSet(LOferta);
    CrearBandas();
    QuickReport->BeforePrint = [this](QObject *s, bool &p) { QuickReportBeforePrint(s, p); };
    CrearInforme(Dialogo, SeleccionListadoOfertas.GruposAnalisis);
}

TfOPQRLOFE::~TfOPQRLOFE()
{
    if (fOPQRLOFE == this) fOPQRLOFE = nullptr;
}

void TfOPQRLOFE::CrearBandas()
{
    const int ancho = AnchoUtil();
    PageHeader->SetHeight(78);
    const int y = 60;
    const auto cabecera = [&](const char *nombre, const char *texto, int x, int w, Qt::Alignment a = Qt::AlignLeft) {
        return Etiqueta(QString::fromLatin1(nombre), PageHeader, QString::fromUtf8(texto), x, y, w, a, true);
    };
    LBCampo1 = cabecera("LBCampo1", "Artículo", kArticulo, 110);
    LBCampo2 = cabecera("LBCampo2", "Descripción", kDescripcion, kCantidad - kDescripcion - 4);
    cabecera("LBCantidad", "Cantidad", kCantidad, 70, Qt::AlignRight);
    cabecera("LBUnidadMedida", "U. Medida", kUnidad, kPrecio - kUnidad);
    cabecera("LBPrecio", "Precio", kPrecio, 70, Qt::AlignRight);
    cabecera("LBDto", "Dto", kDto, 45, Qt::AlignRight);
    cabecera("LBImporte", "Importe", kImporte, 80, Qt::AlignRight);
    cabecera("LBFechaEntrega", "F.Entrega", kEntrega, 70);
    cabecera("LBCantidadAceptada", "C. Aceptada", kAceptada, 75, Qt::AlignRight);
    cabecera("LBImporteAceptado", "I.Aceptado", kImporteAceptado, 85, Qt::AlignRight);
    cabecera("LBEstado", "Est", kEstado, 90);
    Linea(QStringLiteral("LineaCabecera"), PageHeader, 76);

    const auto grupo = [&](const char *nombre) {
        auto *g = new TQRGroup(this);
        g->setObjectName(QString::fromLatin1(nombre));
        g->SetParent(QuickReport);
        g->SetHeight(20);
        g->SetWidth(ancho);
        return g;
    };
    BandaGrupo1 = grupo("BandaGrupo1");
    BandaGrupo1->SetEnabled(false);
    LBTextoGrupo1 = Etiqueta(QStringLiteral("LBTextoGrupo1"), BandaGrupo1, QStringLiteral("PROVEEDOR:"), 0, 2, 90, Qt::AlignLeft, true);
    LBDatosGrupo1 = Etiqueta(QStringLiteral("LBDatosGrupo1"), BandaGrupo1, QString(), 92, 2, ancho - 92, Qt::AlignLeft, true);
    BandaGrupo2 = grupo("BandaGrupo2");
    LBTextoGrupo2 = Etiqueta(QStringLiteral("LBTextoGrupo2"), BandaGrupo2, QString(), 0, 2, 100, Qt::AlignLeft, true);
    LBDatosGrupo2 = Etiqueta(QStringLiteral("LBDatosGrupo2"), BandaGrupo2, QString(), 102, 2, ancho - 102);

    Detalle = Banda(QStringLiteral("Detalle"), TQRBandType::rbDetail, 16);
    QRCampo1 = Etiqueta(QStringLiteral("QRCampo1"), Detalle, QString(), kArticulo, 0, 110);
    QRCampo2 = Etiqueta(QStringLiteral("QRCampo2"), Detalle, QString(), kDescripcion, 0, kCantidad - kDescripcion - 4);
    QRCampo2->SetWordWrap(true);
    QRCampo2->SetAutoStretch(true);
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

    QList<TQRExpr *> sumasImportes;
    const auto sumas = [&](const QString &sufijo, TQRBand *banda, int arriba) {
        Suma(QStringLiteral("SumaCantidad") + sufijo, banda, QStringLiteral("SUM(LOferta.CantidadSum)"), kCantidad, arriba, 70);
        sumasImportes << Suma(QStringLiteral("SumaImporte") + sufijo, banda, QStringLiteral("SUM(LOferta.ImporteLineaSum)"),
                              kImporte, arriba, 80);
        Suma(QStringLiteral("SumaCantidadAceptada") + sufijo, banda, QStringLiteral("SUM(LOferta.CantidadAceptadaSum)"),
             kAceptada, arriba, 75);
        sumasImportes << Suma(QStringLiteral("SumaImporteAceptado") + sufijo, banda,
                              QStringLiteral("SUM(LOferta.ImporteAceptadoSum)"), kImporteAceptado, arriba, 85);
    };
    BandaPieGrupo2 = Banda(QStringLiteral("BandaPieGrupo2"), TQRBandType::rbGroupFooter, 22);
    LBTextoParcialesGrupo2 = Etiqueta(QStringLiteral("LBTextoParcialesGrupo2"), BandaPieGrupo2, QString(), 0, 2, kCantidad - 4,
                                      Qt::AlignRight, true);
    sumas(QStringLiteral("Grupo2"), BandaPieGrupo2, 2);
    Linea(QStringLiteral("LineaPieGrupo2"), BandaPieGrupo2, 18);
    BandaGrupo2->SetFooterBand(BandaPieGrupo2);
    BandaPieGrupo1 = Banda(QStringLiteral("BandaPieGrupo1"), TQRBandType::rbGroupFooter, 22);
    BandaPieGrupo1->SetEnabled(false);
    LBTextoParcialesGrupo1 = Etiqueta(QStringLiteral("LBTextoParcialesGrupo1"), BandaPieGrupo1, QString(), 0, 2, kCantidad - 4,
                                      Qt::AlignRight, true);
    sumas(QStringLiteral("Grupo1"), BandaPieGrupo1, 2);
    Linea(QStringLiteral("LineaPieGrupo1"), BandaPieGrupo1, 18, Qt::blue);
    BandaGrupo1->SetFooterBand(BandaPieGrupo1);

    BandaPieListado = Banda(QStringLiteral("BandaPieListado"), TQRBandType::rbSummary, 22);
    Etiqueta(QStringLiteral("LBTotalListado"), BandaPieListado, QStringLiteral("Total Oferta :"), 0, 4, kCantidad - 4,
             Qt::AlignRight, true);
    sumas(QStringLiteral("Listado"), BandaPieListado, 4);

    ImportesMonedaOriginal.Preparar({QStringLiteral("ImporteLinea"), QStringLiteral("ImporteAceptado")}, sumasImportes);

    BandaGrupo1->BeforePrint = [this](QObject *s, bool &p) { BandaGrupo1BeforePrint(s, p); };
    BandaGrupo2->BeforePrint = [this](QObject *s, bool &p) { BandaGrupo2BeforePrint(s, p); };
    Detalle->BeforePrint = [this](QObject *s, bool &p) { DetalleBeforePrint(s, p); };
}

QString TfOPQRLOFE::SentenciaListado(const QString &Join, const QString &Where)
{
    const TSeleccionListadoOfertas &s = SeleccionListadoOfertas;
    // 7.
    QStringList estados;
    if (s.Ofertadas) estados << QStringLiteral("'Ofertada'");
    if (s.Aceptadas) estados << QStringLiteral("'Aceptada'");
    if (s.Denegadas) estados << QStringLiteral("'Denegada'");
    if (estados.isEmpty()) return QString();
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
    QString sql = QStringLiteral("SELECT L.*, O.* FROM LOFERTAP L JOIN OFERTAP O ON L.NumeroOferta = O.NumeroOferta ") + Join
                  + QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    // 6.
    sql += CondicionFechaEntrega(QStringLiteral("L.FechaEntrega"), s.DesdeFechaEntrega, s.HastaFechaEntrega);
    sql += QStringLiteral(" AND L.Estado IN (") + estados.join(QStringLiteral(", ")) + u')';
    // 8.
    if (!Where.isEmpty()) sql += QStringLiteral(" AND ") + Where;
    // 9.
    if (s.Clasificacion == QLatin1String("PorProveedor"))
        sql += QStringLiteral(" ORDER BY L.CodigoProveedor, L.NumeroOferta, L.Linea");
    else if (s.Clasificacion == QLatin1String("PorNuestraReferencia"))
        sql += QStringLiteral(" ORDER BY L.NuestraReferencia, L.NumeroOferta, L.Linea");
    else if (s.Clasificacion == QLatin1String("PorFechaOferta"))
        sql += QStringLiteral(" ORDER BY L.FechaOferta, L.NumeroOferta, L.Linea");
    else
        sql += QStringLiteral(" ORDER BY L.NumeroOferta, L.Linea");
    return sql;
}

void TfOPQRLOFE::QuickReportBeforePrint(QObject *, bool &PrintReport)
{
    const TSeleccionListadoOfertas &s = SeleccionListadoOfertas;
    CabeceraEjecucion();
    // 1.
    QString titulo;
    if (s.Clasificacion == QLatin1String("PorNuestraReferencia"))
        titulo = QStringLiteral("Listado de Ofertas de Proveedor por N. Referencia");
    else if (s.Clasificacion == QLatin1String("PorProveedor"))
        titulo = QStringLiteral("Listado de Ofertas de Proveedor por Proveedor");
    else if (s.Clasificacion == QLatin1String("PorFechaOferta"))
        titulo = QStringLiteral("Listado de Ofertas de Proveedor por Fecha Oferta");
    else
        titulo = QStringLiteral("Listado de Ofertas de Proveedor por NºOferta");
    // 2.
    QuickReport->SetReportTitle(titulo + TextoRangoFechas(s.DesdeFechaEntrega, s.HastaFechaEntrega));
    // 3. to 11.
    const auto sentencia = [this](const QString &join, const QString &where) {
        VaciarConsultas();
        return SentenciaListado(join, where);
    };
    if (!AbrirLineasListado(LOferta, QStringLiteral("Listado de Ofertas"), s.GruposAnalisis, sentencia,
                            QStringLiteral("¡Debe seleccionar al menos una de las Situaciones!"))) {
        PrintReport = false;
        return;
    }
    AgruparPor(s.Clasificacion);
    ImportesMonedaOriginal.Reiniciar();
    FinalEjecucion();
}

void TfOPQRLOFE::AgruparPor(const QString &Clasificacion)
{
    const bool porProveedor = Clasificacion == QLatin1String("PorProveedor");
    BandaGrupo1->SetEnabled(porProveedor);
    BandaPieGrupo1->SetEnabled(porProveedor);
    if (porProveedor) {
        BandaGrupo1->SetExpression(QStringLiteral("LOferta.CodigoProveedor"));
        LBTextoGrupo1->SetCaption(QStringLiteral("PROVEEDOR:"));
        LBTextoParcialesGrupo1->SetCaption(QStringLiteral("Total Proveedor :"));
    }
    if (Clasificacion == QLatin1String("PorNuestraReferencia")) {
        BandaGrupo2->SetExpression(QStringLiteral("LOferta.NuestraReferencia"));
        LBTextoGrupo2->SetCaption(QStringLiteral("N. Referencia:"));
        LBCampo1->SetCaption(QStringLiteral("N.Oferta/Lín"));
        LBCampo2->SetCaption(QStringLiteral("Datos Oferta"));
        LBTextoParcialesGrupo2->SetCaption(QStringLiteral("Total N. Ref. :"));
    } else if (Clasificacion == QLatin1String("PorFechaOferta")) {
        BandaGrupo2->SetExpression(QStringLiteral("LOferta.FechaOferta"));
        LBTextoGrupo2->SetCaption(QStringLiteral("Fecha Oferta:"));
        LBCampo1->SetCaption(QStringLiteral("N.Oferta/Lín"));
        LBCampo2->SetCaption(QStringLiteral("Artículo"));
        LBTextoParcialesGrupo2->SetCaption(QStringLiteral("Total Fecha :"));
    } else {
        BandaGrupo2->SetExpression(QStringLiteral("LOferta.NumeroOferta"));
        LBTextoGrupo2->SetCaption(QStringLiteral("Núm.Oferta:"));
        LBCampo1->SetCaption(QStringLiteral("Artículo"));
        LBCampo2->SetCaption(QStringLiteral("Descripción"));
        LBTextoParcialesGrupo2->SetCaption(QStringLiteral("Total Oferta :"));
    }
}
