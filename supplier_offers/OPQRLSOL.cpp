// TfOPQRLSOL: the report's dataset and bands, the statement of a run and the grouping by
// ordering.
#include "supplier_offers/OPQRLSOL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/report/QRGroup.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"

TSeleccionListadoSolicitudes SeleccionListadoSolicitudes;
TfOPQRLSOL *fOPQRLSOL = nullptr;

namespace {

// Columns of the page (report pixels): article, description, requested quantity, unit,
// delivery date, offered quantity, state.
constexpr int kArticulo = 0, kDescripcion = 112, kCantidad = 372, kUnidad = 446, kEntrega = 504, kOfertada = 578,
              kEstado = 656;
constexpr int kAnchoCantidad = 70;

const QString kFormatoCantidad = QStringLiteral("#,###.##");

} // namespace

TfOPQRLSOL::TfOPQRLSOL(QObject *Owner, QWidget *Dialogo)
    : TInformeListado(Owner, QStringLiteral("fOPQRLSOL"), false)
{
    fOPQRLSOL = this;
    LSolicitud = new TKRMQuery(this);
    LSolicitud->setObjectName(QStringLiteral("LSolicitud"));
    const auto campo = [this](const char *nombre, TFieldType tipo, int tamanio = 0, bool calculado = false,
                              const QString &formato = QString()) {
        AgregarCampo(LSolicitud, QString::fromLatin1(nombre), tipo, tamanio, calculado, formato);
    };
    campo("NumeroSolicitud", TFieldType::ftInteger);
    campo("Linea", TFieldType::ftSmallint);
    campo("CodigoArticulo", TFieldType::ftString, 30);
    campo("Descripcion", TFieldType::ftString, 40);
    campo("DescripcionAmpliada", TFieldType::ftMemo);
    campo("Cantidad", TFieldType::ftFloat, 0, false, kFormatoCantidad);
    campo("UnidadMedida", TFieldType::ftString, 5);
    campo("FechaEntrega", TFieldType::ftDateTime);
    campo("Estado", TFieldType::ftString, 10);
    campo("Version", TFieldType::ftString, 20);
    campo("FechaSolicitud", TFieldType::ftDateTime);
    campo("CodigoProveedor", TFieldType::ftInteger);
    campo("NuestraReferencia", TFieldType::ftString, 20);
    for (const char *c : {"CantidadOfertada", "CantidadOfertadaSum", "CantidadSum"})
        campo(c, TFieldType::ftFloat, 0, true, kFormatoCantidad);
    LSolicitud->OnCalcFields = [this](TDataSet *d) { LSolicitudCalcFields(d); };

    QuickReport->SetDataSet(LSolicitud);
    CrearBandas();
    QuickReport->BeforePrint = [this](QObject *s, bool &p) { QuickReportBeforePrint(s, p); };
    CrearInforme(Dialogo, SeleccionListadoSolicitudes.GruposAnalisis);
}

TfOPQRLSOL::~TfOPQRLSOL()
{
    if (fOPQRLSOL == this) fOPQRLSOL = nullptr;
}

void TfOPQRLSOL::CrearBandas()
{
    const int ancho = AnchoUtil();
    PageHeader->SetHeight(78);
    const int y = 60;
    LBCampo1 = Etiqueta(QStringLiteral("LBCampo1"), PageHeader, QStringLiteral("Artículo"), kArticulo, y, 110, Qt::AlignLeft, true);
    LBCampo2 = Etiqueta(QStringLiteral("LBCampo2"), PageHeader, QStringLiteral("Descripción"), kDescripcion, y, kCantidad - kDescripcion - 4, Qt::AlignLeft, true);
    Etiqueta(QStringLiteral("LBCantidad"), PageHeader, QStringLiteral("C. Solicitada"), kCantidad, y, kAnchoCantidad, Qt::AlignRight, true);
    Etiqueta(QStringLiteral("LBUnidadMedida"), PageHeader, QStringLiteral("U. Medida"), kUnidad, y, kEntrega - kUnidad, Qt::AlignLeft, true);
    Etiqueta(QStringLiteral("LBFechaEntrega"), PageHeader, QStringLiteral("F.Entrega"), kEntrega, y, 70, Qt::AlignLeft, true);
    Etiqueta(QStringLiteral("LBCantidadOfertada"), PageHeader, QStringLiteral("C. Ofertada"), kOfertada, y, kAnchoCantidad, Qt::AlignRight, true);
    Etiqueta(QStringLiteral("LBEstado"), PageHeader, QStringLiteral("Est"), kEstado, y, 60, Qt::AlignLeft, true);
    Linea(QStringLiteral("LineaCabecera"), PageHeader, 76);

    BandaGrupo1 = new TQRGroup(this);
    BandaGrupo1->setObjectName(QStringLiteral("BandaGrupo1"));
    BandaGrupo1->SetParent(QuickReport);
    BandaGrupo1->SetHeight(20);
    BandaGrupo1->SetWidth(ancho);
    BandaGrupo1->SetEnabled(false);
    LBTextoGrupo1 = Etiqueta(QStringLiteral("LBTextoGrupo1"), BandaGrupo1, QStringLiteral("PROVEEDOR:"), 0, 2, 90, Qt::AlignLeft, true);
    LBDatosGrupo1 = Etiqueta(QStringLiteral("LBDatosGrupo1"), BandaGrupo1, QString(), 92, 2, ancho - 92, Qt::AlignLeft, true);

    BandaGrupo2 = new TQRGroup(this);
    BandaGrupo2->setObjectName(QStringLiteral("BandaGrupo2"));
    BandaGrupo2->SetParent(QuickReport);
    BandaGrupo2->SetHeight(20);
    BandaGrupo2->SetWidth(ancho);
    LBTextoGrupo2 = Etiqueta(QStringLiteral("LBTextoGrupo2"), BandaGrupo2, QString(), 0, 2, 100, Qt::AlignLeft, true);
    LBDatosGrupo2 = Etiqueta(QStringLiteral("LBDatosGrupo2"), BandaGrupo2, QString(), 102, 2, ancho - 102);

    Detalle = Banda(QStringLiteral("Detalle"), TQRBandType::rbDetail, 16);
    QRCampo1 = Etiqueta(QStringLiteral("QRCampo1"), Detalle, QString(), kArticulo, 0, 110);
    QRCampo2 = Etiqueta(QStringLiteral("QRCampo2"), Detalle, QString(), kDescripcion, 0, kCantidad - kDescripcion - 4);
    QRCampo2->SetWordWrap(true);
    QRCampo2->SetAutoStretch(true);
    CampoDatos(QStringLiteral("QRCantidad"), Detalle, LSolicitud, QStringLiteral("Cantidad"), kCantidad, 0, kAnchoCantidad, Qt::AlignRight);
    CampoDatos(QStringLiteral("QRUnidadMedida"), Detalle, LSolicitud, QStringLiteral("UnidadMedida"), kUnidad, 0, kEntrega - kUnidad);
    CampoDatos(QStringLiteral("QRFechaEntrega"), Detalle, LSolicitud, QStringLiteral("FechaEntrega"), kEntrega, 0, 70);
    CampoDatos(QStringLiteral("QRCantidadOfertada"), Detalle, LSolicitud, QStringLiteral("CantidadOfertada"), kOfertada, 0,
               kAnchoCantidad, Qt::AlignRight);
    CampoDatos(QStringLiteral("QREstado"), Detalle, LSolicitud, QStringLiteral("Estado"), kEstado, 0, 60);

    const auto pie = [&](const QString &sufijo, TQRBand *banda, TQRLabel *&texto, const QColor &color) {
        texto = Etiqueta(QStringLiteral("LBTextoParciales") + sufijo, banda, QString(), 0, 2, kCantidad - 4, Qt::AlignRight, true);
        Suma(QStringLiteral("SumaCantidad") + sufijo, banda, QStringLiteral("SUM(LSolicitud.CantidadSum)"), kCantidad, 2,
             kAnchoCantidad);
        Suma(QStringLiteral("SumaCantidadOfertada") + sufijo, banda, QStringLiteral("SUM(LSolicitud.CantidadOfertadaSum)"),
             kOfertada, 2, kAnchoCantidad);
        Linea(QStringLiteral("LineaPie") + sufijo, banda, 18, color);
    };
    BandaPieGrupo2 = Banda(QStringLiteral("BandaPieGrupo2"), TQRBandType::rbGroupFooter, 22);
    pie(QStringLiteral("Grupo2"), BandaPieGrupo2, LBTextoParcialesGrupo2, Qt::black);
    BandaGrupo2->SetFooterBand(BandaPieGrupo2);
    BandaPieGrupo1 = Banda(QStringLiteral("BandaPieGrupo1"), TQRBandType::rbGroupFooter, 22);
    BandaPieGrupo1->SetEnabled(false);
    pie(QStringLiteral("Grupo1"), BandaPieGrupo1, LBTextoParcialesGrupo1, Qt::blue);
    BandaGrupo1->SetFooterBand(BandaPieGrupo1);

    BandaPieListado = Banda(QStringLiteral("BandaPieListado"), TQRBandType::rbSummary, 22);
    Etiqueta(QStringLiteral("LBTotalListado"), BandaPieListado, QStringLiteral("Total Solicitud :"), 0, 4, kCantidad - 4,
             Qt::AlignRight, true);
    Suma(QStringLiteral("SumaCantidadListado"), BandaPieListado, QStringLiteral("SUM(LSolicitud.CantidadSum)"), kCantidad, 4,
         kAnchoCantidad);
    Suma(QStringLiteral("SumaCantidadOfertadaListado"), BandaPieListado, QStringLiteral("SUM(LSolicitud.CantidadOfertadaSum)"),
         kOfertada, 4, kAnchoCantidad);

    BandaGrupo1->BeforePrint = [this](QObject *s, bool &p) { BandaGrupo1BeforePrint(s, p); };
    BandaGrupo2->BeforePrint = [this](QObject *s, bool &p) { BandaGrupo2BeforePrint(s, p); };
    Detalle->BeforePrint = [this](QObject *s, bool &p) { DetalleBeforePrint(s, p); };
}

QString TfOPQRLSOL::SentenciaListado(const QString &Join, const QString &Where)
{
    const TSeleccionListadoSolicitudes &s = SeleccionListadoSolicitudes;
    // 7.
    QStringList estados;
    if (s.Pendientes) estados << QStringLiteral("'Pendiente'");
    if (s.Terminadas) estados << QStringLiteral("'Terminada'");
    if (estados.isEmpty()) return QString();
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
    QString sql = QStringLiteral("SELECT * FROM LSOLICTD L JOIN SOLICTD S ON L.NumeroSolicitud = S.NumeroSolicitud ") + Join
                  + QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    // 6.
    sql += CondicionFechaEntrega(QStringLiteral("L.FechaEntrega"), s.DesdeFechaEntrega, s.HastaFechaEntrega);
    sql += QStringLiteral(" AND L.Estado IN (") + estados.join(QStringLiteral(", ")) + u')';
    // 8.
    if (!Where.isEmpty()) sql += QStringLiteral(" AND ") + Where;
    // 9.
    if (s.Clasificacion == QLatin1String("PorProveedor"))
        sql += QStringLiteral(" ORDER BY L.CodigoProveedor, L.NumeroSolicitud, L.Linea");
    else if (s.Clasificacion == QLatin1String("PorNuestraReferencia"))
        sql += QStringLiteral(" ORDER BY L.NuestraReferencia, L.NumeroSolicitud, L.Linea");
    else if (s.Clasificacion == QLatin1String("PorFechaSolicitud"))
        sql += QStringLiteral(" ORDER BY L.FechaSolicitud, L.NumeroSolicitud, L.Linea");
    else
        sql += QStringLiteral(" ORDER BY L.NumeroSolicitud, L.Linea");
    return sql;
}

void TfOPQRLSOL::QuickReportBeforePrint(QObject *, bool &PrintReport)
{
    const TSeleccionListadoSolicitudes &s = SeleccionListadoSolicitudes;
    CabeceraEjecucion();
    // 1.
    QString titulo;
    if (s.Clasificacion == QLatin1String("PorNuestraReferencia"))
        titulo = QStringLiteral("Listado de Solicitudes de Oferta por Nuestra Referencia");
    else if (s.Clasificacion == QLatin1String("PorProveedor"))
        titulo = QStringLiteral("Listado de Solicitudes de Oferta por Proveedor");
    else if (s.Clasificacion == QLatin1String("PorFechaSolicitud"))
        titulo = QStringLiteral("Listado de Solicitudes de Oferta por Fecha Solicitud");
    else
        titulo = QStringLiteral("Listado de Solicitudes de Oferta por NºSolicitud");
    // 2.
    QuickReport->SetReportTitle(titulo + TextoRangoFechas(s.DesdeFechaEntrega, s.HastaFechaEntrega));
    // 3. to 11.
    const auto sentencia = [](const QString &join, const QString &where) {
        return SentenciaListado(join, where);
    };
    if (!AbrirLineasListado(LSolicitud, QStringLiteral("Listado de Solicitudes de Oferta"), s.GruposAnalisis, sentencia,
                            QStringLiteral("¡Debe seleccionar al menos uno de los Estados!"))) {
        PrintReport = false;
        return;
    }
    AgruparPor(s.Clasificacion);
    FinalEjecucion();
}

void TfOPQRLSOL::AgruparPor(const QString &Clasificacion)
{
    const bool porProveedor = Clasificacion == QLatin1String("PorProveedor");
    BandaGrupo1->SetEnabled(porProveedor);
    BandaPieGrupo1->SetEnabled(porProveedor);
    if (porProveedor) {
        BandaGrupo1->SetExpression(QStringLiteral("LSolicitud.CodigoProveedor"));
        LBTextoGrupo1->SetCaption(QStringLiteral("PROVEEDOR:"));
        LBTextoParcialesGrupo1->SetCaption(QStringLiteral("Total Proveedor :"));
    }
    if (Clasificacion == QLatin1String("PorNuestraReferencia")) {
        BandaGrupo2->SetExpression(QStringLiteral("LSolicitud.NuestraReferencia"));
        LBTextoGrupo2->SetCaption(QStringLiteral("N.Referencia:"));
        LBCampo1->SetCaption(QStringLiteral("N.Solicitud/Lín"));
        LBCampo2->SetCaption(QStringLiteral("Datos Solicitud"));
        LBTextoParcialesGrupo2->SetCaption(QStringLiteral("Total N.Ref. :"));
    } else if (Clasificacion == QLatin1String("PorFechaSolicitud")) {
        BandaGrupo2->SetExpression(QStringLiteral("LSolicitud.FechaSolicitud"));
        LBTextoGrupo2->SetCaption(QStringLiteral("Fecha Solicitud:"));
        LBCampo1->SetCaption(QStringLiteral("N.Solicitud/Lín"));
        LBCampo2->SetCaption(QStringLiteral("Artículo"));
        LBTextoParcialesGrupo2->SetCaption(QStringLiteral("Total Fecha :"));
    } else {
        BandaGrupo2->SetExpression(QStringLiteral("LSolicitud.NumeroSolicitud"));
        LBTextoGrupo2->SetCaption(QStringLiteral("Núm.Solicitud:"));
        LBCampo1->SetCaption(QStringLiteral("Artículo"));
        LBCampo2->SetCaption(QStringLiteral("Descripción"));
        LBTextoParcialesGrupo2->SetCaption(QStringLiteral("Total Solicitud :"));
    }
}
