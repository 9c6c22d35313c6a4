// TInformeLineasDocumento: the bands, the run, the grouping by ordering and the first
// columns of the detail.
#include "supplier_offers/InformeLineasDocumento.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/report/QRGroup.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QuickRep.h"

// Prints document lines grouped by a chosen ordering, whose table entry supplies the title, ORDER
// BY, group field, captions and detail layout. The constructor creates the query and its common
// fields, and CrearBandas then builds the bands and hooks their events. On each run
// QuickReportBeforePrint opens the lines and only then sets the grouping; after that the band
// handlers fill their labels from the current record of Lineas. The selection and the table of
// orderings, kept as members, tie these steps together, and Ordenacion looks the entry up whenever
// it is needed.
TInformeLineasDocumento::TInformeLineasDocumento(QObject *Owner, const QString &Nombre, bool Apaisado,
                                                 const QString &NombreLineas, const TSeleccionLineas &Seleccion,
                                                 const TOrdenaciones &Ordenaciones, const QString &CampoNumero,
                                                 const QString &Proceso, const QString &SinEstados)
    : TInformeListado(Owner, Nombre, Apaisado), m_seleccion(Seleccion), m_ordenaciones(Ordenaciones),
      m_campoNumero(CampoNumero), m_proceso(Proceso), m_sinEstados(SinEstados)
{
    Lineas = new TKRMQuery(this);
    Lineas->setObjectName(NombreLineas);
    AgregarCampo(Lineas, CampoNumero, TFieldType::ftInteger);
    CampoLinea("Linea", TFieldType::ftSmallint);
    CampoLinea("CodigoArticulo", TFieldType::ftString, 30);
    CampoLinea("Descripcion", TFieldType::ftString, 40);
    CampoLinea("DescripcionAmpliada", TFieldType::ftMemo);
}

// Wraps AgregarCampo for fields whose names are fixed in the code. The document number's name
// arrives as a QString at run time, so the constructor adds that one directly.
void TInformeLineasDocumento::CampoLinea(const char *Nombre, TFieldType Tipo, int Tamanio, bool Calculado,
                                         const QString &Formato)
{
    AgregarCampo(Lineas, QString::fromLatin1(Nombre), Tipo, Tamanio, Calculado, Formato);
}

TInformeLineasDocumento::~TInformeLineasDocumento() = default;

const TInformeLineasDocumento::TOrdenacion &TInformeLineasDocumento::Ordenacion(const TOrdenaciones &Ordenaciones,
                                                                                const QString &Clasificacion)
{
    for (const TOrdenacion &o : Ordenaciones)
        if (Clasificacion == QLatin1String(o.Clasificacion)) return o;
    // An unknown classification falls back to the first entry, so the table must never be empty
    // and its first entry acts as the default.
    return Ordenaciones.first();
}

QString TInformeLineasDocumento::SentenciaLineas(const QString &Origen, const QString &Join, const QStringList &Condiciones,
                                                 const TSeleccionLineas &Seleccion, const QStringList &Estados,
                                                 const QString &Where, const TOrdenaciones &Ordenaciones)
{
    // With no states chosen no line can match, and "IN ()" would not be valid SQL, so an empty
    // statement stands for "nothing to list".
    if (Estados.isEmpty()) return QString();
    // Condiciones needs at least one entry, since WHERE is written regardless and the later parts
    // all begin with AND. Origen or Join must give the lines the alias L, which the date and state
    // conditions use.
    QString sql = Origen + Join + QStringLiteral(" WHERE ") + Condiciones.join(QStringLiteral(" AND "));
    sql += CondicionFechaEntrega(QStringLiteral("L.FechaEntrega"), Seleccion.DesdeFechaEntrega, Seleccion.HastaFechaEntrega);
    // States are joined as they come, so each must already carry its quotes: 'A' and 'B' give "
    // AND L.Estado IN ('A', 'B')".
    sql += QStringLiteral(" AND L.Estado IN (") + Estados.join(QStringLiteral(", ")) + u')';
    if (!Where.isEmpty()) sql += QStringLiteral(" AND ") + Where;
    // OrderBy is appended with nothing in between, so its text has to bring its own leading blank
    // and the ORDER BY words.
    return sql + QString::fromUtf8(Ordenacion(Ordenaciones, Seleccion.Clasificacion).OrderBy);
}

// X is the left edge of the columns to the right of the description. The description runs from 112
// to 4 short of it: with X = 400 it is 284 wide. Header and detail use the same figures, so a
// change to one must be made in the other.
void TInformeLineasDocumento::CrearBandas(int X, const QString &TextoTotal)
{
    QuickReport->SetDataSet(Lineas);
    const int ancho = AnchoUtil();
    PageHeader->SetHeight(78);
    const int y = 60;
    LBCampo1 = Etiqueta(QStringLiteral("LBCampo1"), PageHeader, QStringLiteral("Artículo"), 0, y, 110, Qt::AlignLeft, true);
    LBCampo2 = Etiqueta(QStringLiteral("LBCampo2"), PageHeader, QStringLiteral("Descripción"), 112, y, X - 112 - 4,
                        Qt::AlignLeft, true);
    CrearCabeceras(y);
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
    // The supplier group starts switched off, as does its footer below; AgruparPor enables both
    // for "PorProveedor".
    BandaGrupo1->SetEnabled(false);
    LBTextoGrupo1 = Etiqueta(QStringLiteral("LBTextoGrupo1"), BandaGrupo1, QStringLiteral("PROVEEDOR:"), 0, 2, 90, Qt::AlignLeft, true);
    LBDatosGrupo1 = Etiqueta(QStringLiteral("LBDatosGrupo1"), BandaGrupo1, QString(), 92, 2, ancho - 92, Qt::AlignLeft, true);
    BandaGrupo2 = grupo("BandaGrupo2");
    LBTextoGrupo2 = Etiqueta(QStringLiteral("LBTextoGrupo2"), BandaGrupo2, QString(), 0, 2, 100, Qt::AlignLeft, true);
    LBDatosGrupo2 = Etiqueta(QStringLiteral("LBDatosGrupo2"), BandaGrupo2, QString(), 102, 2, ancho - 102);

    Detalle = Banda(QStringLiteral("Detalle"), TQRBandType::rbDetail, 16);
    QRCampo1 = Etiqueta(QStringLiteral("QRCampo1"), Detalle, QString(), 0, 0, 110);
    QRCampo2 = Etiqueta(QStringLiteral("QRCampo2"), Detalle, QString(), 112, 0, X - 112 - 4);
    QRCampo2->SetWordWrap(true);
    // Together with word wrap this lets a long description take further lines instead of being cut
    // at the column's width.
    QRCampo2->SetAutoStretch(true);
    CrearCamposDetalle();

    // The label is handed back through a reference to the member pointer, so AgruparPor can
    // caption it later. The suffix keeps the object names of the two footers apart.
    const auto pie = [&](const QString &sufijo, TQRBand *banda, TQRLabel *&texto, const QColor &color) {
        texto = Etiqueta(QStringLiteral("LBTextoParciales") + sufijo, banda, QString(), 0, 2, X - 4, Qt::AlignRight, true);
        CrearSumas(sufijo, banda, 2);
        Linea(QStringLiteral("LineaPie") + sufijo, banda, 18, color);
    };
    BandaPieGrupo2 = Banda(QStringLiteral("BandaPieGrupo2"), TQRBandType::rbGroupFooter, 22);
    pie(QStringLiteral("Grupo2"), BandaPieGrupo2, LBTextoParcialesGrupo2, Qt::black);
    // The footer has to exist before it can be linked, which is why the links are made here and
    // not where the groups are created.
    BandaGrupo2->SetFooterBand(BandaPieGrupo2);
    BandaPieGrupo1 = Banda(QStringLiteral("BandaPieGrupo1"), TQRBandType::rbGroupFooter, 22);
    BandaPieGrupo1->SetEnabled(false);
    pie(QStringLiteral("Grupo1"), BandaPieGrupo1, LBTextoParcialesGrupo1, Qt::blue);
    BandaGrupo1->SetFooterBand(BandaPieGrupo1);

    BandaPieListado = Banda(QStringLiteral("BandaPieListado"), TQRBandType::rbSummary, 22);
    Etiqueta(QStringLiteral("LBTotalListado"), BandaPieListado, TextoTotal, 0, 4, X - 4, Qt::AlignRight, true);
    // The third set of sums, after those of the two group footers; the suffix "Listado" tells it
    // apart.
    CrearSumas(QStringLiteral("Listado"), BandaPieListado, 4);

    // The handlers capture this, so the report object must stay alive as long as its bands can
    // print.
    QuickReport->BeforePrint = [this](QObject *s, bool &p) { QuickReportBeforePrint(s, p); };
    BandaGrupo1->BeforePrint = [this](QObject *s, bool &p) { BandaGrupo1BeforePrint(s, p); };
    BandaGrupo2->BeforePrint = [this](QObject *s, bool &p) { BandaGrupo2BeforePrint(s, p); };
    Detalle->BeforePrint = [this](QObject *s, bool &p) { DetalleBeforePrint(s, p); };
}

void TInformeLineasDocumento::QuickReportBeforePrint(QObject *, bool &PrintReport)
{
    CabeceraEjecucion();
    // 1. and 2.
    QuickReport->SetReportTitle(QString::fromUtf8(Ordenacion(m_ordenaciones, m_seleccion.Clasificacion).Titulo)
                                + TextoRangoFechas(m_seleccion.DesdeFechaEntrega, m_seleccion.HastaFechaEntrega));
    // 3. to 11.
    const auto sentencia = [this](const QString &join, const QString &where) { return Sentencia(join, where); };
    if (!AbrirLineasListado(Lineas, m_proceso, m_seleccion.GruposAnalisis, sentencia, m_sinEstados)) {
        // Cancels the printing, and the return skips the grouping and the closing steps, which
        // count on an open query.
        PrintReport = false;
        return;
    }
    // Grouping is set anew on each run and before any band prints, so a classification changed
    // between runs takes effect.
    AgruparPor(m_seleccion.Clasificacion);
    AlAbrirLineas();
    FinalEjecucion();
}

void TInformeLineasDocumento::AgruparPor(const QString &Clasificacion)
{
    // Group expressions name a field through its data set: for lines called "Lineas" the supplier
    // group compares "Lineas.CodigoProveedor". The object name set in the constructor must
    // therefore stay as it is.
    const QString prefijo = Lineas->objectName() + u'.';
    const bool porProveedor = Clasificacion == QLatin1String("PorProveedor");
    // Set in both directions, so the supplier group also goes away when a later run uses another
    // classification.
    BandaGrupo1->SetEnabled(porProveedor);
    BandaPieGrupo1->SetEnabled(porProveedor);
    if (porProveedor) {
        BandaGrupo1->SetExpression(prefijo + QStringLiteral("CodigoProveedor"));
        LBTextoGrupo1->SetCaption(QStringLiteral("PROVEEDOR:"));
        LBTextoParcialesGrupo1->SetCaption(QStringLiteral("Total Proveedor :"));
    }
    // Applies to "PorProveedor" too: its table entry then describes the second group, printed
    // within each supplier. CampoGrupo must name a field of Lineas.
    const TOrdenacion &o = Ordenacion(m_ordenaciones, Clasificacion);
    BandaGrupo2->SetExpression(prefijo + QString::fromLatin1(o.CampoGrupo));
    LBTextoGrupo2->SetCaption(QString::fromUtf8(o.TextoGrupo));
    LBCampo1->SetCaption(QString::fromUtf8(o.Campo1));
    LBCampo2->SetCaption(QString::fromUtf8(o.Campo2));
    LBTextoParcialesGrupo2->SetCaption(QString::fromUtf8(o.TextoParciales));
}

QString TInformeLineasDocumento::Texto(const char *Campo) const
{
    const TField *f = Lineas->FindField(QString::fromLatin1(Campo));
    // DisplayText gives the value as the field formats it. A name that Lineas does not hold yields
    // an empty text, so a missing field shows as a blank rather than stopping the listing.
    return f ? f->DisplayText() : QString();
}

void TInformeLineasDocumento::BandaGrupo1BeforePrint(QObject *, bool &)
{
    // For the other classifications the band is disabled, so there is no caption to prepare.
    if (m_seleccion.Clasificacion != QLatin1String("PorProveedor")) return;
    LBDatosGrupo1->SetCaption(Texto("CodigoProveedor") + QStringLiteral(" - ") + NombreProveedor());
}

void TInformeLineasDocumento::DetalleBeforePrint(QObject *, bool &)
{
    // Kept in a local because constData points into it and must stay valid for the calls below.
    const QByteArray numero = m_campoNumero.toLatin1();
    switch (Ordenacion(m_ordenaciones, m_seleccion.Clasificacion).Detalle) {
    case TDetalle::NumeroDatos:
        QRCampo1->SetCaption(Texto(numero.constData()) + u'/' + Texto("Linea"));
        QRCampo2->SetCaption(DatosReferencia());
        break;
    case TDetalle::NumeroArticulo:
        QRCampo1->SetCaption(Texto(numero.constData()) + u'/' + Texto("Linea"));
        QRCampo2->SetCaption(Texto("CodigoArticulo") + QStringLiteral(" - ") + Texto("Descripcion"));
        break;
    case TDetalle::Articulo:
        QRCampo1->SetCaption(Texto("CodigoArticulo"));
        // Only this layout goes through DescripcionLinea; the one above reads Descripcion
        // directly, so a change to that method does not reach it.
        QRCampo2->SetCaption(DescripcionLinea());
        break;
    }
}

QString TInformeLineasDocumento::DescripcionLinea() const
{
    return Texto("Descripcion");
}
