// The preview window: the engine form itself, shown modally after a preview run with pages. It
// pages through the run's page pictures at a zoom (10 to 300 %), with the ruler grid AND-ed into
// the copy shown, prints the whole run or only the document of the page shown, exports the
// run's records to a spreadsheet and writes the run as a PDF file. Closing it frees the
// connected tables of the run.
#include "genew/dialogos/Genelimp.h"

#include "ui_Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>

#include <cmath>

namespace {

// Rounds halves to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
// 4. A plain cast would cut the fraction off instead.
int RedondearPar(double v)
{
    return int(std::nearbyint(v));
}

// Restores a value when the block ends, on every path.
template <typename T>
class Restaurar
{
public:
    // The old value goes into m_antes in the initialiser list, before the body overwrites the
    // variable.
    Restaurar(T &v, T nuevo) : m_v(v), m_antes(v) { m_v = nuevo; }
    ~Restaurar() { m_v = m_antes; }
    // Copying is barred because a second guard would write the old value back again, at a moment
    // of its own.
    Restaurar(const Restaurar &) = delete;
    Restaurar &operator=(const Restaurar &) = delete;

private:
    // A reference, not a copy: the guarded variable has to outlive the guard.
    T &m_v;
    T m_antes;
};

} // namespace

// Turns a description into a file name to offer: "Pedido 12/3: S.L." becomes "Pedido 12-3  S L ".
// An empty description gives "Impreso".
QString TfGENELIMP::NombreArchivoPDFPropuesto(const QString &Descripcion)
{
    if (Descripcion.isEmpty()) return QStringLiteral("Impreso");
    QString nombre = Descripcion;
    nombre.replace(u'/', u'-');
    nombre.replace(u':', u' ');
    nombre.replace(u'.', u' ');
    return nombre;
}

void TfGENELIMP::FormShow(QObject *)
{
    // 1.
    QString descripcion;
    try {
        // The description is optional here: with the table closed, at its end or failing, the
        // title falls back to the general one and the window still opens.
        if (Impreso->Active() && !Impreso->Eof()) descripcion = Impreso->FieldByName(QStringLiteral("Descripcion"))->AsString();
    } catch (const std::exception &) {
    }
    setWindowTitle(descripcion.isEmpty() ? QStringLiteral("Previsualización de Impresos")
                                         : QStringLiteral("Previsualización de ") + descripcion);
    ImprimirDocumentoDePaginaActual = false;
    // 2.
    try {
        // Signals are held back so that the first page is drawn by the direct call below and not
        // through the change of the spin box.
        const QSignalBlocker bloqueo(SpinEditPagina);
        SpinEditPagina->setValue(1);
        MostrarPagina(1);
    } catch (const std::exception &) {
    }
    QString formato;
    try {
        if (ModuloDatos) formato = ModuloDatos->ValorParamGenerales(QStringLiteral("FmtVisualizacionPrevia")).trimmed();
    } catch (const std::exception &) {
    }
    // The setting is one of three words or a number: "75" gives 75, while an empty or unreadable
    // text stays at 100.
    int zoom = 100;
    if (formato == QLatin1String("Pagina Completa")) {
        zoom = ZoomPaginaCompleta();
    } else if (formato == QLatin1String("Ancho Ajustado")) {
        zoom = ZoomAnchoPagina();
    } else if (formato != QLatin1String("Normal")) {
        bool ok = false;
        const int valor = formato.toInt(&ok);
        if (ok) zoom = valor;
    }
    // A spin box emits no change when it already holds the value, so the redraw is also called by
    // hand. Without it, a zoom equal to the current one would leave the page at its earlier
    // layout.
    SpinEditZoom->setValue(zoom);
    SpinEditZoomChange();
}

// Pages count from 1 and BitMap from 0. A page outside the run, or one without a picture, gives a
// null image, which MostrarPagina shows as blank.
QImage TfGENELIMP::ImagenPagina(int Pagina) const
{
    if (Pagina < 1 || Pagina > BitMap.size() || BitMap.at(Pagina - 1).isNull()) return QImage();
    // The grid is painted on this copy, so the stored page stays free of it.
    QImage copia = BitMap.at(Pagina - 1).convertToFormat(QImage::Format_RGB32);
    if (!Fondo.isNull()) {
        // Grid lines darken the page; white leaves it as it is.
        QPainter p(&copia);
        // The AND works bit by bit: a 0xC0C0C0 line over white paper shows as 0xC0C0C0, and over
        // black text it stays black, so the grid never hides print.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(copia.rect(), Fondo.convertToFormat(QImage::Format_RGB32));
    }
    return copia;
}

// Scales the page from its size at 100 % and centres it when it is smaller than the view. With a
// base width of 800 and zoom 75 the picture is 600 wide; in a view of 1000 it starts at 200.
void TfGENELIMP::MostrarPagina(int Pagina)
{
    const int zoom = SpinEditZoom->value();
    const int ancho = RedondearPar(zoom / 100.0 * PantallaVisualWidth);
    const int alto = RedondearPar(zoom / 100.0 * PantallaVisualHeight);
    const QImage pagina = ImagenPagina(Pagina);
    if (pagina.isNull()) {
        Image1->clear();
    } else {
        // Scaling to a zero width or height would give a null image, hence the minimum of one
        // pixel.
        Image1->setPixmap(QPixmap::fromImage(
            pagina.scaled(std::max(1, ancho), std::max(1, alto), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    const QSize cliente = ScrollBox1->viewport()->size();
    const int izquierda = ancho < cliente.width() ? RedondearPar((cliente.width() - ancho) / 2.0) : 0;
    const int arriba = alto < cliente.height() ? RedondearPar((cliente.height() - alto) / 2.0) : 0;
    // The container is at least as large as the view, which leaves room for centring, and grows
    // with the picture so that a bigger page can be scrolled.
    ui->Contenedor->resize(std::max(cliente.width(), ancho), std::max(cliente.height(), alto));
    Image1->setGeometry(izquierda, arriba, ancho, alto);
}

void TfGENELIMP::SpinEditPaginaChange()
{
    // During a printer run ContadorPaginas counts sheets, so it is no limit for the page shown.
    if (Dispositivo == QLatin1String("Impresora")) return;
    int pagina = SpinEditPagina->value();
    // The upper limit is applied first, then the lower: with 5 pages, 9 becomes 5; with no pages,
    // 3 becomes 0 and then 1.
    if (pagina > ContadorPaginas) pagina = ContadorPaginas;
    if (pagina <= 0) pagina = 1;
    if (pagina != SpinEditPagina->value()) {
        // Without the blocker the corrected value would enter this method again.
        const QSignalBlocker bloqueo(SpinEditPagina);
        SpinEditPagina->setValue(pagina);
    }
    MostrarPagina(pagina);
}

void TfGENELIMP::SpinEditZoomChange()
{
    MostrarPagina(SpinEditPagina->value());
}

void TfGENELIMP::ScrollBox1MouseWheelDown(Qt::KeyboardModifiers Shift)
{
    // The comparison is exact: Ctrl alone zooms, while Ctrl with another modifier turns pages. A
    // step that would pass the limit is cut to the range by the spin box.
    if (Shift == Qt::ControlModifier) {
        if (SpinEditZoom->value() > SpinEditZoom->minimum())
            SpinEditZoom->setValue(SpinEditZoom->value() - SpinEditZoom->singleStep());
    } else if (SpinEditPagina->value() >= 2) {
        SpinEditPagina->setValue(SpinEditPagina->value() - 1);
    }
}

void TfGENELIMP::ScrollBox1MouseWheelUp(Qt::KeyboardModifiers Shift)
{
    if (Shift == Qt::ControlModifier) {
        if (SpinEditZoom->value() < SpinEditZoom->maximum())
            SpinEditZoom->setValue(SpinEditZoom->value() + SpinEditZoom->singleStep());
    } else if (SpinEditPagina->value() < ContadorPaginas) {
        SpinEditPagina->setValue(SpinEditPagina->value() + 1);
    }
}

bool TfGENELIMP::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (ScrollBox1 && Objeto == ScrollBox1->viewport() && Evento->type() == QEvent::Wheel) {
        const auto *rueda = static_cast<QWheelEvent *>(Evento);
        const Qt::KeyboardModifiers teclas = rueda->modifiers();
        if (rueda->angleDelta().y() < 0) ScrollBox1MouseWheelDown(teclas);
        else if (rueda->angleDelta().y() > 0) ScrollBox1MouseWheelUp(teclas);
        // Wheel events end here, even those without vertical movement; otherwise the scroll area
        // would also scroll the page.
        return true;
    }
    return TForm::eventFilter(Objeto, Evento);
}

void TfGENELIMP::pbPrimero_PaginaClick(QObject *)
{
    SpinEditPagina->setValue(1);
}

void TfGENELIMP::pbUltimo_PaginaClick(QObject *)
{
    SpinEditPagina->setValue(ContadorPaginas);
}

// Takes the smaller of the two ratios so that both sides fit: a page of 800 x 1200 in a view of
// 1000 x 600 gives 125 and 50, so 50. The cast rounds down, which keeps the page inside the view.
int TfGENELIMP::ZoomPaginaCompleta() const
{
    if (PantallaVisualWidth <= 0 || PantallaVisualHeight <= 0) return 100;
    const QSize cliente = ScrollBox1->viewport()->size();
    return std::min(int(cliente.width() * 100.0 / PantallaVisualWidth),
                    int(cliente.height() * 100.0 / PantallaVisualHeight));
}

int TfGENELIMP::ZoomAnchoPagina() const
{
    if (PantallaVisualWidth <= 0) return 100;
    // One point less than the exact fit leaves a small margin: a view of 1000 and a page of 800
    // give 125 - 1 = 124, that is 992 pixels.
    return int(ScrollBox1->viewport()->width() * 100.0 / PantallaVisualWidth) - 1;
}

void TfGENELIMP::pbAjustar_ZoomToFitClick(QObject *)
{
    SpinEditZoom->setValue(ZoomPaginaCompleta());
}

void TfGENELIMP::pb_ZoomTo100Click(QObject *)
{
    SpinEditZoom->setValue(100);
}

void TfGENELIMP::pbAjustar2_ZoomToWidthClick(QObject *)
{
    SpinEditZoom->setValue(ZoomAnchoPagina());
}

void TfGENELIMP::ImprimirDesdeVisualizacion()
{
    // The printer run counts sheets: the preview keeps counting its own pages.
    const int paginas = ContadorPaginas;
    {
        // The inner block ends before the page count is put back, so the device returns to its
        // former value on success and on failure alike.
        Restaurar<QString> dispositivo(Dispositivo, QStringLiteral("Impresora"));
        try {
            ProcesarImpreso();
        } catch (...) {
            ContadorPaginas = paginas;
            throw;
        }
    }
    ContadorPaginas = paginas;
}

void TfGENELIMP::pbImprimirClick(QObject *)
{
    ImprimirDesdeVisualizacion();
}

void TfGENELIMP::pbImprimir2_PaginaClick(QObject *)
{
    ListadoCancelado = false;
    const int pagina = SpinEditPagina->value();
    // The key list is indexed from 0, so page 3 takes entry 2. An index outside the list gives an
    // empty default value, not an error.
    ClavePaginaActual = ListaClavesTemporal.value(pagina - 1);
    Restaurar<bool> soloActual(ImprimirDocumentoDePaginaActual, true);
    ImprimirDesdeVisualizacion();
}

void TfGENELIMP::pbExcel_ExportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExportarRegistrosAExcel"));
    ModuloDatos->ExportarRegistrosAExcel(Temporal, LTemporal, QString(), QString());
}

void TfGENELIMP::pbPDF_ExportarClick(QObject *)
{
    TSaveDialog *dialogo = ModuloDatos ? ModuloDatos->SaveDialog1 : nullptr;
    if (!dialogo) throw ENoDisponible(QStringLiteral("TModuloDatos.SaveDialog1"));
    // The dialog belongs to the data module and is shared, so its filter and index are kept here
    // and put back at the end.
    const QString filtro = dialogo->Filter();
    const int indice = dialogo->FilterIndex();
    QString descripcion;
    try {
        if (Impreso->Active() && !Impreso->Eof()) descripcion = Impreso->FieldByName(QStringLiteral("Descripcion"))->AsString();
    } catch (const std::exception &) {
    }
    dialogo->SetTitle(QStringLiteral("Introducir el Nombre del Fichero PDF"));
    dialogo->SetFileName(NombreArchivoPDFPropuesto(descripcion));
    dialogo->SetFilter(QStringLiteral("Archivos PDF (*.PDF)|*.PDF"));
    dialogo->SetFilterIndex(1);
    try {
        if (dialogo->Execute()) {
            // The "PDF:" prefix makes the file the target of the run: the name "Pedido 7" gives
            // "PDF:Pedido 7.pdf".
            ImpresoraIncondicional = QStringLiteral("PDF:") + dialogo->FileName() + QStringLiteral(".pdf");
            Restaurar<bool> lanzar(m_unionLanzaError, true);
            ImprimirDocumento();
            ImpresoraIncondicional.clear();
        }
    } catch (const std::exception &e) {
        // The target is cleared on failure too; left set, it would still be in force for the next
        // output.
        ImpresoraIncondicional.clear();
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el informe! Motivo: ") + QString::fromUtf8(e.what()));
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    dialogo->SetFilter(filtro);
    dialogo->SetFilterIndex(indice);
    // The run may leave other page measures behind. The preview's own are put back before
    // redrawing, because MostrarPagina computes the size from them.
    PantallaVisualWidth = PantallaVisualWidthAnt;
    PantallaVisualHeight = PantallaVisualHeightAnt;
    MostrarPagina(SpinEditPagina->value());
}

void TfGENELIMP::pbAyudaClick(QObject *)
{
    // The window title is the key looked up in MapaProgramas; a missing or non-numeric entry ends
    // as help number 0.
    const int numero = ObtenerValorLista(windowTitle(), TStringList(MapaProgramas)).trimmed().toInt();
    if (!fGENEINIC || !fGENEINIC->MostrarAyuda) throw ENoDisponible(QStringLiteral("TfGENEINIC.MostrarAyuda"));
    fGENEINIC->MostrarAyuda(QString::number(numero));
}

void TfGENELIMP::pbSalirClick(QObject *)
{
    Close();
}

// Draws the grid once into Fondo, which ImagenPagina later combines with each page shown. With the
// setting at "SI" the background is left as it was.
void TfGENELIMP::DibujarRegla()
{
    if (Fondo.isNull()) return;
    try {
        if (ModuloDatos && ModuloDatos->ValorParamGenerales(QStringLiteral("PrevisualizacionSinRegla")) == QLatin1String("SI"))
            return;
    } catch (const std::exception &) {
    }
    // The ruler is drawn with both compression factors at 1; the guards put the run's own factors
    // back on leaving.
    Restaurar<double> cx(CompresionX, 1.0);
    Restaurar<double> cy(CompresionY, 1.0);
    QPainter p(&Fondo);
    QFont fuente(QStringLiteral("Small Fonts"));
    fuente.setPointSize(std::max(1, fGENEINIC ? fGENEINIC->ScaleValue(6) : 6));
    p.setFont(fuente);
    const QPen texto(Qt::gray);
    const QPen linea(QColor(0xC0, 0xC0, 0xC0));
    for (int x = 0; x <= PaginaWidth; x += 10) {
        const int px = PantallaX(x);
        p.setPen(texto);
        // drawText takes the baseline, so the ascent is added to keep the number just below the
        // top edge.
        p.drawText(QPoint(px + 1, 1 + p.fontMetrics().ascent()), QString::number(x));
        p.setPen(linea);
        p.drawLine(px, 0, px, Fondo.height());
    }
    // Text mode marks the height every 6 units and the other mode every 10; the width goes by 10
    // in both.
    const int paso = EsModoTexto ? 6 : 10;
    for (int y = 0; y <= PaginaHeight; y += paso) {
        const int py = PantallaY(y);
        p.setPen(texto);
        p.drawText(QPoint(1, py + 1 + p.fontMetrics().ascent()), QString::number(y));
        p.setPen(linea);
        p.drawLine(0, py, Fondo.width(), py);
    }
    p.setPen(Qt::black);
}

void TfGENELIMP::FormClose(QObject *, TCloseAction &Action)
{
    // The form is hidden, not destroyed, so the tables of the run have to be released here.
    Action = TCloseAction::caHide;
    LiberarTablasConexion();
}
