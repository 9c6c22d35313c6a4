// The preview of the selected reference beside its description: a picture in the scroll box,
// a PDF page with its bar (page, zoom, fitting, printing), a text or HTML file in the web view,
// a web address shown as an address (pbEjecutar opens it in the user's browser), a folder
// opened with the user's program. Each preview starts from an empty one.
#include "genew/dialogos/Genedoce.h"
#include "genew/dialogos/Genedict.h"

#include "genew/dialogos/GenedocePdf.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// Text files larger than this are not previewed.
constexpr qint64 kTamanoMaximoTexto = 16 * 1024 * 1024;

// These entries carry their dot because TerminaEn compares them with the end of the whole
// location. The HTML and text lists have none, since MostrarPagina compares them with
// QFileInfo::suffix, which leaves the dot out. Entries in all three must be upper case, as both
// comparisons upper-case the location's side first.
const QStringList kExtensionesImagen = {QStringLiteral(".BMP"), QStringLiteral(".JPG"), QStringLiteral(".JPEG"),
                                        QStringLiteral(".WMF"), QStringLiteral(".PNG")};
const QStringList kExtensionesHTML = {QStringLiteral("HTM"), QStringLiteral("HTML")};
const QStringList kExtensionesTexto = {QStringLiteral("TXT"), QStringLiteral("TEXT"), QStringLiteral("LOG"),
                                       QStringLiteral("CSV"), QStringLiteral("XML"),  QStringLiteral("JSON"),
                                       QStringLiteral("INI"), QStringLiteral("MD")};

// Looks at the text alone and never touches the disk: "foto.Jpg" becomes "FOTO.JPG" and ends with
// ".JPG", whether or not the file exists. An empty location matches nothing.
bool TerminaEn(const QString &Ubicacion, const QStringList &Extensiones)
{
    const QString u = Ubicacion.toUpper();
    for (const QString &e : Extensiones)
        if (u.endsWith(e)) return true;
    return false;
}

// A path of this machine (absolute, or written with the other platform's separators), as
// against a web address.
bool EsRutaLocal(const QString &Ubicacion)
{
    // The backslash test is needed where "C:\docs\a.txt" is not an absolute path for Qt, as on
    // Unix. A relative path with forward slashes meets neither test and is shown as an address.
    return QDir::isAbsolutePath(Ubicacion) || Ubicacion.contains(u'\\');
}

// Keeps a spin box's value without running its change handler.
void Mostrar(QSpinBox *Spin, int Valor)
{
    // The blocker silences the box until the function returns, so a value that comes from the view
    // does not go back to it through the change handler.
    const QSignalBlocker bloqueo(Spin);
    Spin->setValue(Valor);
}

} // namespace

// Must run before any of the Mostrar… methods that fill the panel: they only show what they need
// and rely on everything else being hidden here. Panel5 must already have a layout.
void TfGENEDOCE::LimpiarVista()
{
    delete WebBrowser;
    WebBrowser = new QTextBrowser(Panel5);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setFocusPolicy(Qt::NoFocus);
    WebBrowser->setOpenLinks(false);
    WebBrowser->hide();
    // setHtml and setPlainText do not change the browser's source, so this connection stays quiet
    // for them and MostrarPagina calls the handler itself.
    connect(WebBrowser, &QTextBrowser::sourceChanged, this, [this] { WebBrowserNavigationCompleted(WebBrowser); });
    Panel5->layout()->addWidget(WebBrowser);
    delete FCtrl;
    // The toolbar handlers and ImprimirPdf test FCtrl to learn whether a PDF is on view, so it
    // must not keep pointing at the deleted one.
    FCtrl = nullptr;
    ContadorPaginas = 0;
    ToolbarPDF->hide();
    ScrollBoxImagen->hide();
    pbMaximizar_Stretch->hide();
    Imagen->Clear();
}

// With no row selected it returns before LimpiarVista, so the preview and description already
// there stay.
void TfGENEDOCE::MostrarDocumentoSeleccionado()
{
    const QList<QTreeWidgetItem *> filas = ListView1->selectedItems();
    if (filas.isEmpty()) return;
    const QString titulo = filas.first()->text(0);
    const QString ubicacion = filas.first()->text(1);
    const QString descripcion =
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Descripcion FROM DOCUTRON") + CondicionRegistro()
                                               + QStringLiteral("    AND Nombre = ") + Entrecomillar(titulo)
                                               + QStringLiteral("  ORDER BY NombreTabla, ClaveTabla DESC"),
                                           QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    MemoDescripcion->setPlainText(descripcion.startsWith(QLatin1String("Error")) ? QString() : descripcion);
    LimpiarVista();

    // The endings are tested first, on the text only; the disk is asked about a folder only when
    // none fits. An empty location skips the folder test and reaches MostrarPagina, which leaves a
    // blank browser.
    if (TerminaEn(ubicacion, kExtensionesImagen))
        MostrarImagen(ubicacion);
    else if (TerminaEn(ubicacion, {QStringLiteral(".PDF")}))
        MostrarPdf(ubicacion);
    else if (TerminaEn(ubicacion, {QStringLiteral(".WAV")}))
        GrabarAudio(QStringLiteral("Opciones=PlayOnly,FileName:") + ubicacion);
    else if (!ubicacion.isEmpty() && QFileInfo(ubicacion).isDir())
        pbEjecutarClick(pbEjecutar);
    else
        MostrarPagina(ubicacion);
    ListView1->setFocus();
    ListView1->update();
}

void TfGENEDOCE::MostrarImagen(const QString &Ubicacion)
{
    pbMaximizar_Stretch->show();
    ScrollBoxImagen->show();
    ScrollBoxImagen->raise();
    // The stretch follows the button's present state, so the user's choice carries over from one
    // picture to the next.
    Imagen->SetStretch(pbMaximizar_Stretch->isChecked());
    if (!Imagen->LoadFromFile(Ubicacion)) Imagen->Clear();
}

// Makes a new view for each PDF; the next LimpiarVista deletes it. The page count, read after
// Cargar, drives the rest of the bar.
void TfGENEDOCE::MostrarPdf(const QString &Ubicacion)
{
    FCtrl = new TVisorPdf(Panel5);
    FCtrl->setObjectName(QStringLiteral("FCtrl"));
    Panel5->layout()->addWidget(FCtrl);
    // A resize of a fitted page arrives here. Going through Mostrar matters when the box's range
    // clips the number: the handler would then see a difference and call SetZoom, which ends the
    // fitting.
    connect(FCtrl, &TVisorPdf::ZoomCambiado, this, [this](int zoom) { Mostrar(SpinEditZoom, zoom); });
    FCtrl->SetEscala(TVisorPdf::TEscala::AjustarAncho);
    ToolbarPDF->show();
    FCtrl->Cargar(Ubicacion);
    ContadorPaginas = FCtrl->NumeroPaginas();
    LabelContadorPagina->setText(QStringLiteral("/") + QString::number(ContadorPaginas));
    {
        // The blocker must cover setRange too. With the box at 9 and a new document of 3 pages,
        // setRange clips the value to 3 and the change handler would move the view to the third
        // page.
        const QSignalBlocker bloqueo(SpinEditPagina);
        SpinEditPagina->setRange(1, std::max(1, ContadorPaginas));
        SpinEditPagina->setValue(1);
    }
    // With a count of 0 the label reads "/0", the range is 1 to 1 and the box is disabled.
    SpinEditPagina->setEnabled(ContadorPaginas > 0);
    Mostrar(SpinEditZoom, FCtrl->Zoom());
}

void TfGENEDOCE::MostrarPagina(const QString &Ubicacion)
{
    // Shown before any check, so each early return below leaves a blank browser instead of an
    // empty panel.
    WebBrowser->show();
    if (Ubicacion.isEmpty()) return;
    if (!EsRutaLocal(Ubicacion)) {
        // A web page: its address; the user's own browser shows it (pbEjecutar).
        WebBrowser->setPlainText(Ubicacion);
        return;
    }
    WebBrowser->clear();
    const QFileInfo archivo(Ubicacion);
    // suffix() takes what follows the last dot: "notas.v2.Txt" gives "TXT".
    const QString extension = archivo.suffix().toUpper();
    const bool html = kExtensionesHTML.contains(extension);
    if (!html && !kExtensionesTexto.contains(extension)) return;
    // A file of exactly 16,777,216 bytes is still read; one byte more is not.
    if (!archivo.isFile() || archivo.size() > kTamanoMaximoTexto) return;
    QFile f(Ubicacion);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QString texto = QString::fromUtf8(f.readAll());
    if (html)
        WebBrowser->setHtml(texto);
    else
        WebBrowser->setPlainText(texto);
    WebBrowserNavigationCompleted(WebBrowser);
}

void TfGENEDOCE::pbMaximizar_StretchClick(QObject *)
{
    Imagen->SetStretch(pbMaximizar_Stretch->isChecked());
}

void TfGENEDOCE::SpinEditPaginaChange(QObject *)
{
    if (!FCtrl) return;
    int pagina = SpinEditPagina->value();
    // The box counts from 1 and the view from 0: 5 in the box is page 4 of the view. Equal
    // positions need no redraw.
    if (pagina == FCtrl->Pagina() + 1) return;
    pagina = std::clamp(pagina, 1, std::max(1, ContadorPaginas));
    Mostrar(SpinEditPagina, pagina);
    FCtrl->IrAPagina(pagina - 1);
}

void TfGENEDOCE::pbAnterior_PaginaClick(QObject *)
{
    if (!FCtrl) return;
    FCtrl->PaginaAnterior();
    // Read back from the view, which keeps the page within the document: going back from the first
    // page leaves the box at 1.
    Mostrar(SpinEditPagina, FCtrl->Pagina() + 1);
}

void TfGENEDOCE::pbSiguiente_PaginaClick(QObject *)
{
    if (!FCtrl) return;
    FCtrl->PaginaSiguiente();
    Mostrar(SpinEditPagina, FCtrl->Pagina() + 1);
}

void TfGENEDOCE::SpinEditZoomChange(QObject *)
{
    // SetZoom would switch a fitted view to the Zoom mode, so an unchanged number must not reach
    // it.
    if (!FCtrl || SpinEditZoom->value() == FCtrl->Zoom()) return;
    FCtrl->SetZoom(SpinEditZoom->value());
}

void TfGENEDOCE::pbAjustar2_ZoomToWidthClick(QObject *)
{
    if (!FCtrl) return;
    FCtrl->SetEscala(TVisorPdf::TEscala::AjustarAncho);
    Mostrar(SpinEditZoom, FCtrl->Zoom());
}

void TfGENEDOCE::pbAjustar_ZoomToFitClick(QObject *)
{
    if (!FCtrl) return;
    // Fits the height alone; the width may still need scrolling.
    FCtrl->SetEscala(TVisorPdf::TEscala::AjustarAlto);
    Mostrar(SpinEditZoom, FCtrl->Zoom());
}

void TfGENEDOCE::pbImprimir_DocumentoClick(QObject *)
{
    ImprimirPdf(true);
}

void TfGENEDOCE::pbImprimir2_PaginaClick(QObject *)
{
    ImprimirPdf(false);
}

// Draws either the whole document or the page on view, through one loop over 0-based pages.
// Nothing is printed without a loaded document or when the print dialog is cancelled.
void TfGENEDOCE::ImprimirPdf(bool TodasLasPaginas)
{
    if (!FCtrl || ContadorPaginas <= 0 || !ModuloDatos || !ModuloDatos->PrintDialog1) return;
    SeleccionarImpresoraPorDefecto();
    if (!ModuloDatos->PrintDialog1->Execute()) return;
    QPrinter *impresora = DispositivoTrabajoImpresion();
    if (!impresora) return;
    QPainter pintor;
    if (!pintor.begin(impresora)) return;
    // Starts at (0, 0) because a QPrinter's painter has its origin at the corner of the printable
    // area by default; only the size of that area is needed.
    const QRect pagina(QPoint(0, 0), impresora->pageLayout().paintRectPixels(impresora->resolution()).size());
    const int primera = TodasLasPaginas ? 0 : FCtrl->Pagina();
    const int ultima = TodasLasPaginas ? ContadorPaginas - 1 : FCtrl->Pagina();
    for (int n = primera; n <= ultima; ++n) {
        // begin() has already opened the first sheet, so a new one is asked for only from the
        // second page on: 3 pages make 2 calls. A page that fails to draw stops the loop, and the
        // sheets before it still go out.
        if (n > primera) impresora->newPage();
        if (!FCtrl->DibujarPagina(n, pintor, pagina)) break;
    }
    pintor.end();
}
