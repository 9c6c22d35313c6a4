// TInformeListado: the common bands, the shared creation of a listing report, its preview
// and printing, and the texts and SQL conditions the three listings share.
#include "supplier_offers/InformeListado.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Geneprev.h"
#include "genew/dialogos/RestriccionesListado.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/NumericFields.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"

#include <QEventLoop>

namespace {

// Owner goes to the constructor, while Sobre sets the surface the item prints on. The two differ
// for the items of a band: they are made with the form as owner but placed on the band. The report
// itself is made with a null Sobre.
template<typename T> T *Crear(QObject *Owner, const QString &Nombre, TQRPrintable *Sobre)
{
    auto *p = new T(Owner);
    p->setObjectName(Nombre);
    p->SetParent(Sobre);
    return p;
}

TQRFont Fuente(int Tamanio, bool Negrita, const QColor &Color = Qt::black)
{
    TQRFont f;
    f.Size = Tamanio;
    f.Bold = Negrita;
    f.Color = Color;
    return f;
}

} // namespace

// Orientation, paper size and margins are set before AnchoUtil is read, because the bands and
// items take their widths as plain numbers and do not follow a later change of the page. On
// upright A4 the usable width is 210 - 10 - 10 = 190 mm, converted to pixels.
TInformeListado::TInformeListado(QObject *Owner, const QString &Nombre, bool Apaisado) : TForm(Owner)
{
    setObjectName(Nombre);
    QuickReport = Crear<TQuickRep>(this, QStringLiteral("QuickReport"), nullptr);
    if (Apaisado) QuickReport->SetOrientation(TPrinterOrientation::poLandscape);
    QuickReport->SetPaperSize(TQRPaperSize::A4);
    TQRPage &pagina = QuickReport->Page();
    pagina.TopMargin = pagina.BottomMargin = 10;
    pagina.LeftMargin = pagina.RightMargin = 10;
    // A report without rows then gives no pages, the case QuickReportPreview recognises by a page
    // count of 0.
    QuickReport->SetPrintIfEmpty(false);
    QuickReport->SetFirstPageHeader(true);
    QuickReport->SetLastPageFooter(true);
    QuickReport->PrinterSettings().Copies = 1;
    const int ancho = AnchoUtil();

    PageHeader = Banda(QStringLiteral("PageHeader"), TQRBandType::rbPageHeader, 100);
    TituloLogotipoEmpresa = Crear<TQRImage>(this, QStringLiteral("TituloLogotipoEmpresa"), PageHeader);
    TituloLogotipoEmpresa->SetBounds(0, 0, 100, 50);
    TituloLogotipoEmpresa->SetCenter(true);
    TituloLogotipoEmpresa->SetTransparent(true);
    TituloInforme = Crear<TQRSysData>(this, QStringLiteral("TituloInforme"), PageHeader);
    TituloInforme->SetData(TQRSysDataType::qrsReportTitle);
    TituloInforme->SetAlignment(Qt::AlignHCenter);
    TituloInforme->SetAutoSize(false);
    TituloInforme->SetBounds(0, 8, ancho, 21);
    TituloInforme->Font() = Fuente(12, true, QColor(0, 0, 128));
    TituloNombreEmpresa = Etiqueta(QStringLiteral("TituloNombreEmpresa"), PageHeader, QString(), 0, 30, ancho,
                                   Qt::AlignHCenter, true);
    TituloNombreEmpresa->Font().Size = 10;

    PageFooter = Banda(QStringLiteral("PageFooter"), TQRBandType::rbPageFooter, 36);
    NumeroPagina = Crear<TQRSysData>(this, QStringLiteral("NumeroPagina"), PageFooter);
    NumeroPagina->SetData(TQRSysDataType::qrsPageNumber);
    NumeroPagina->SetText(QStringLiteral("Página "));
    NumeroPagina->SetAlignment(Qt::AlignHCenter);
    NumeroPagina->SetAutoSize(false);
    NumeroPagina->SetBounds(0, 6, ancho, 17);
    NumeroPagina->Font() = Fuente(8, false);
    FechaHoraImpresion = Crear<TQRSysData>(this, QStringLiteral("FechaHoraImpresion"), PageFooter);
    FechaHoraImpresion->SetData(TQRSysDataType::qrsDateTime);
    // CrearInforme finds this item by the start of its text, "Impreso el", when the printing date
    // has to be left out. Whoever rewords it must change the test there too.
    FechaHoraImpresion->SetText(QStringLiteral("Impreso el "));
    FechaHoraImpresion->SetAlignment(Qt::AlignRight);
    FechaHoraImpresion->SetAutoSize(false);
    FechaHoraImpresion->SetBounds(ancho - 250, 6, 250, 17);
    FechaHoraImpresion->Font() = Fuente(8, false);

    // Preview() in Previsualizar reaches QuickReportPreview through this handler, which sets
    // VentanaPrevia; without it Previsualizar would have no window to wait for.
    QuickReport->OnPreview = [this](QObject *s) { QuickReportPreview(s); };
}

// MemoRestriccionesListado is shared between reports and may point at the memo of another one, so
// it is cleared only when this form is the memo's parent. The test can still ask for the parent
// here because QObject deletes the children after this body has run.
TInformeListado::~TInformeListado()
{
    // A preview still open lets go of the report (the window stays usable).
    if (MemoRestriccionesListado && MemoRestriccionesListado->parent() == this) MemoRestriccionesListado = nullptr;
}

// Works from the page's present size and margins, so a call made after changing them gives another
// width than the bands already placed have. The fraction of a pixel is cut off, which keeps the
// result within the margins.
int TInformeListado::AnchoUtil() const
{
    const TQRPage &p = QuickReport->Page();
    return int(QRMmAPixeles(p.Width - p.LeftMargin - p.RightMargin));
}

TQRBand *TInformeListado::Banda(const QString &Nombre, TQRBandType Tipo, int Alto)
{
    auto *b = Crear<TQRBand>(this, Nombre, QuickReport);
    b->SetBandType(Tipo);
    b->SetHeight(Alto);
    b->SetWidth(AnchoUtil());
    return b;
}

// Automatic sizing is switched off so that the width given holds and centred or right-aligned text
// lines up inside it. Height and font are fixed at 15 pixels and 8 points; a caller wanting
// another size changes Font() afterwards, as the constructor does for the company name.
TQRLabel *TInformeListado::Etiqueta(const QString &Nombre, TQRPrintable *Sobre, const QString &Texto, int Izquierda,
                                    int Arriba, int Ancho, Qt::Alignment Alineacion, bool Negrita)
{
    auto *l = Crear<TQRLabel>(this, Nombre, Sobre);
    l->SetCaption(Texto);
    l->SetAutoSize(false);
    l->SetBounds(Izquierda, Arriba, Ancho, 15);
    l->SetAlignment(Alineacion);
    l->SetTransparent(true);
    l->Font() = Fuente(8, Negrita);
    return l;
}

TQRDBText *TInformeListado::CampoDatos(const QString &Nombre, TQRPrintable *Sobre, TDataSet *Datos,
                                       const QString &Campo, int Izquierda, int Arriba, int Ancho,
                                       Qt::Alignment Alineacion)
{
    auto *t = Crear<TQRDBText>(this, Nombre, Sobre);
    t->SetDataSet(Datos);
    t->SetDataField(Campo);
    t->SetAutoSize(false);
    t->SetBounds(Izquierda, Arriba, Ancho, 15);
    t->SetAlignment(Alineacion);
    t->SetTransparent(true);
    t->Font() = Fuente(8, false);
    return t;
}

// The reset after printing is what makes a subtotal: with groups of 10 and 5 the footers show 10
// and 5, where a sum that ran on would show 10 and 15. A listing total takes its own TQRExpr,
// since one that resets at a group footer has lost the earlier groups.
TQRExpr *TInformeListado::Suma(const QString &Nombre, TQRPrintable *Sobre, const QString &Expresion, int Izquierda,
                               int Arriba, int Ancho)
{
    auto *x = Crear<TQRExpr>(this, Nombre, Sobre);
    x->SetExpression(Expresion);
    x->SetMask(QStringLiteral("#,###.##"));
    x->SetResetAfterPrint(true);
    x->SetAutoSize(false);
    x->SetBounds(Izquierda, Arriba, Ancho, 15);
    x->SetAlignment(Qt::AlignRight);
    x->SetTransparent(true);
    x->Font() = Fuente(8, true);
    return x;
}

TQRShape *TInformeListado::Linea(const QString &Nombre, TQRPrintable *Sobre, int Arriba, const QColor &Color)
{
    auto *s = Crear<TQRShape>(this, Nombre, Sobre);
    s->SetShape(TQRShapeType::qrsHorLine);
    s->SetBounds(0, Arriba, AnchoUtil(), 2);
    s->Pen().Color = Color;
    return s;
}

// Runs after the derived form has placed its items, because the memo of restrictions is added to
// the page header and the general parameters are applied to the report last, with that memo
// already there. Both uses of fGENEINIC are skipped when it is null.
void TInformeListado::CrearInforme(QWidget *Dialogo, const QString &GruposAnalisis)
{
    // 1.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // 2.
    QuickReport->PrinterSettings().OutputBin = QStringLiteral("Auto");
    // The flag is shared by the listings, so a cancellation left by an earlier one would stop this
    // report at once. The report asks for the flag through the callback below, and so sees a
    // change made while it is running.
    ListadoCancelado = false;
    QuickReport->Cancelled = [] { return ListadoCancelado; };
    // 3.
    if (DesactivarFechaHoraEnListados == QLatin1String("SI"))
        for (TQRPrintable *e : PageFooter->ControlList())
            if (auto *s = qobject_cast<TQRSysData *>(e); s && s->Text().startsWith(QLatin1String("Impreso el")))
                s->SetEnabled(false);
    // 4.
    CrearMemoRestriccionesListado(this, PageHeader, TituloLogotipoEmpresa, Dialogo, GruposAnalisis);
    // 5.
    if (fGENEINIC) fGENEINIC->AplicarParametrosQuickReport(this, QuickReport);
}

// Name and logo are read from the current company at each run and not at creation.
void TInformeListado::CabeceraEjecucion()
{
    // 1.
    TituloNombreEmpresa->SetCaption(NombreEmpresaActual);
    // 2. Without a logo the report prints all the same.
    try {
        if (fGENEINIC && !LogotipoEmpresaActual.isEmpty())
            fGENEINIC->AsignarLogoEmpresa(TituloLogotipoEmpresa, LogotipoEmpresaActual);
    } catch (const std::exception &) {
    }
}

void TInformeListado::FinalEjecucion()
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TInformeListado::SinDatos()
{
    MensajeInformacionSegunSilencio(QStringLiteral("No existen datos para listar"));
}

// The order matters: the analysis groups must have filled join and where before Sentencia builds
// the text, and the progress window is closed before a message is shown. Without ModuloDatos both
// stay empty and the statement is built without those conditions. The pairs passed tie each group
// table to a column of the alias L, so the statement has to call its lines table L.
bool TInformeListado::AbrirLineasListado(TKRMQuery *Consulta, const QString &Proceso, const QString &GruposAnalisis,
                                         const std::function<QString(const QString &, const QString &)> &Sentencia,
                                         const QString &SinSeleccion)
{
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), Proceso, QStringLiteral("Procesando..."), QString());
    const auto cerrarProgreso = [] { TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString()); };
    QString join, where;
    if (ModuloDatos)
        ModuloDatos->AsignaCondicionesSQLGA(GruposAnalisis,
                                            QStringLiteral("ARTICULO=L.CodigoArticulo\r\nPROVEEDR=L.CodigoProveedor"), join,
                                            where);
    // Closed before the new text is set, and also before the early return, so a run without a
    // statement does not leave the rows of the previous one open.
    Consulta->Close();
    const QString sql = Sentencia(join, where);
    if (sql.isEmpty()) {
        cerrarProgreso();
        MensajeInformacionSegunSilencio(SinSeleccion);
        return false;
    }
    Consulta->SetSQL({sql});
    // A failing statement has been reported; the listing then finds no data.
    try {
        TModuloDatos::EjecutarQuery(Consulta, QStringLiteral("Open"));
    } catch (const std::exception &) {
    }
    cerrarProgreso();
    // Active() is asked first: after a failed opening the query is closed and its position means
    // nothing.
    if (!Consulta->Active() || Consulta->Eof()) {
        SinDatos();
        return false;
    }
    return true;
}

// The window is made without an owner and remembered in a QPointer, which turns null by itself
// once the window is destroyed. Previsualizar relies on both.
void TInformeListado::QuickReportPreview(QObject *)
{
    if (QuickReport->QRPrinter()->PageCount() == 0) return;
    auto *vista = new TfGENEPREV();
    VentanaPrevia = vista;
    vista->AsignarInforme(QuickReport);
    vista->Show();
}

// Preview() calls QuickReportPreview; if that made no window, there is nothing to wait for and the
// method returns. Otherwise a local event loop runs until the window's destroyed signal. The
// window must therefore be deleted on closing, since hiding it would leave the loop running.
void TInformeListado::Previsualizar()
{
    // Restrictions are marked as pending only if the current memo is this report's own; a memo of
    // another report must not count for this one.
    RestriccionesPendientesListado = MemoRestriccionesListado && MemoRestriccionesListado->parent() == this;
    QuickReport->Preview();
    if (!VentanaPrevia) return;
    QEventLoop espera;
    connect(VentanaPrevia.data(), &QObject::destroyed, &espera, &QEventLoop::quit);
    espera.exec();
}

void TInformeListado::Imprimir()
{
    RestriccionesPendientesListado = MemoRestriccionesListado && MemoRestriccionesListado->parent() == this;
    if (!ModuloDatos) return;
    ModuloDatos->ImprimirQR(QuickReport, QString());
}

QString TInformeListado::TextoRangoFechas(TDateTime Desde, TDateTime Hasta)
{
    if (Desde > 0) return QStringLiteral(" (") + DateTimeToStr(Desde) + QStringLiteral(" - ") + DateTimeToStr(Hasta) + u')';
    return QStringLiteral(" ( - ") + DateTimeToStr(Hasta) + u')';
}

QString TInformeListado::LiteralFecha(TDateTime Fecha)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString());
}

// With a lower date the plain range is returned. Without one, the range still applies to the dated
// rows and the rows with NULL are let in beside it: (C IS NULL OR (C >= lower AND C <= upper)).
// The outer brackets keep the OR together when the caller joins the condition to others with AND.
QString TInformeListado::CondicionRangoFecha(const QString &Columna, TDateTime Desde, TDateTime Hasta)
{
    const QString rango = Columna + QStringLiteral(" >= ") + LiteralFecha(Desde) + QStringLiteral(" AND ") + Columna
                          + QStringLiteral(" <= ") + LiteralFecha(Hasta);
    if (Desde > 0) return rango;
    return u'(' + Columna + QStringLiteral(" IS NULL OR (") + rango + QStringLiteral("))");
}

// Each result begins with AND, so it can only follow a condition already in the WHERE. The four
// cases go by which bounds are 0: upper only admits NULL or dates up to it; both give a closed
// range; lower only gives C >= lower and drops the NULL rows, as a comparison with NULL is not
// true; none falls through to the last return.
QString TInformeListado::CondicionFechaEntrega(const QString &Columna, TDateTime Desde, TDateTime Hasta)
{
    if (Desde == 0 && Hasta != 0)
        return QStringLiteral("  AND (") + Columna + QStringLiteral(" IS NULL OR ") + Columna + QStringLiteral(" <= ")
               + LiteralFecha(Hasta) + QStringLiteral(") ");
    if (Desde != 0 && Hasta != 0)
        return QStringLiteral("  AND ") + Columna + QStringLiteral(" >= ") + LiteralFecha(Desde) + QStringLiteral("  AND ")
               + Columna + QStringLiteral(" <= ") + LiteralFecha(Hasta);
    if (Desde != 0) return QStringLiteral("  AND ") + Columna + QStringLiteral(" >= ") + LiteralFecha(Desde);
    // FormatDateTime gives the bare text of the date, so the quotes are written by hand here,
    // unlike with LiteralFecha.
    return QStringLiteral("  AND (") + Columna + QStringLiteral(" IS NULL OR ") + Columna + QStringLiteral(" <= '")
           + FormatDateTime(FormatoFechaSQL, EncodeDate(1900, 1, 1)) + QStringLiteral("') ");
}

// The answer comes back as one text, rows separated by CR LF and columns by a bar: from
// "12|Tornillo" followed by a second row, the result is "12". Failure is recognised by the text
// beginning with "Error", so an empty result covers both a failure and an empty value.
QString TInformeListado::ConsultaSilenciosa(const QString &Sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return QString();
    return r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0);
}

// The data set must already have its object name, which becomes the prefix of the field's. Formato
// has an effect on numeric and date fields and is ignored for other types.
TField *TInformeListado::AgregarCampo(TDataSet *Datos, const QString &Nombre, TFieldType Tipo, int Tamanio,
                                      bool Calculado, const QString &Formato)
{
    TField *f = CreateFieldOfType(Tipo, Datos);
    f->setObjectName(Datos->objectName() + Nombre);
    f->SetFieldName(Nombre);
    f->SetSize(Tamanio);
    if (Calculado) f->SetCalculated(true);
    if (!Formato.isEmpty()) {
        if (auto *n = qobject_cast<TNumericField *>(f)) n->SetDisplayFormat(Formato);
        else if (auto *d = qobject_cast<TDateTimeField *>(f)) d->SetDisplayFormat(Formato);
    }
    // The field joins the data set last, when its name, size and kind are already settled.
    f->SetDataSet(Datos);
    return f;
}
