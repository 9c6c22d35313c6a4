// The "PDF:" target: the run draws its page pictures at the PDF resolution and repeats every
// drawing on the writer's current page in millimetres of the sheet (margins, label cells and
// compression applied as on the pictures); the writer's pages are saved to temporary files of
// the run, which become the target at the end.
//
// Temporary files keep their names' prefixes and add the process and a random part; each is
// created exclusively, so neither two documents of a run nor two runs sharing the temporary
// folder write over each other's files.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenelimpPdf.h"
#include "genew/modulo/GenelimpPdfSintaxis.h"
#include "genew/modulo/GenelimpPdfUnion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

const int kDPIPorDefecto = 150;

// Millimetres of the sheet of a format position: graphic formats scale by the compression,
// text-mode formats count columns of 2.54 mm and lines of 4.2333 mm as their pictures do.
QPointF MilimetrosHoja(const TfGENELIMP &e, double X, double Y)
{
    const double x = e.PosicionX(X);
    const double y = e.PosicionY(Y);
    if (e.EsModoTexto) return {x * 2.54, y * 4.2333333};
    return {x * e.CompresionX, y * e.CompresionY};
}

int ColorWindows(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

int AnchoPx(const QPen &p)
{
    return std::max(1, p.width());
}

} // namespace

bool TfGENELIMP::EsSalidaPDF() const
{
    return m_pdf && ImpresoraIncondicional.startsWith(QLatin1String("PDF:"));
}

void TfGENELIMP::PrepararPaginaPDF()
{
    int dpi = 0;
    try {
        if (ModuloDatos) dpi = ModuloDatos->ValorParamGenerales(QStringLiteral("ResolucionImpresosPDF")).toInt();
    } catch (const std::exception &) {
        dpi = 0;
    }
    DPI = dpi > 0 ? dpi : kDPIPorDefecto;
    PantallaVisualWidthAnt = PantallaVisualWidth;
    PantallaVisualHeightAnt = PantallaVisualHeight;
    PantallaVisualWidth = MilimetrosAPixeles(PaginaWidth);
    PantallaVisualHeight = MilimetrosAPixeles(PaginaHeight);
}

void TfGENELIMP::FinalizarEjecucionPDF()
{
    // The preview keeps its own page size for the runs that follow.
    PantallaVisualWidth = PantallaVisualWidthAnt;
    PantallaVisualHeight = PantallaVisualHeightAnt;
}

void TfGENELIMP::PDFNuevaPagina()
{
    if (!EsSalidaPDF() || Dispositivo == QLatin1String("Impresora")) return;
    m_pdf->BeginPage(PaginaWidth, PaginaHeight);
}

void TfGENELIMP::PDFFuente()
{
    if (!EsSalidaPDF() || Dispositivo == QLatin1String("Impresora")) return;
    int estilo = 0;
    if (Fuente.bold()) estilo |= genelimppdf::kNegrita;
    if (Fuente.italic()) estilo |= genelimppdf::kCursiva;
    if (Fuente.underline()) estilo |= genelimppdf::kSubrayado;
    if (Fuente.strikeOut()) estilo |= genelimppdf::kTachado;
    m_pdf->SetFont(Fuente.family(), Fuente.pointSize(), ColorWindows(FuenteColor), estilo);
}

void TfGENELIMP::PDFTexto(double X, double Y, const QString &Texto)
{
    if (!EsSalidaPDF() || Dispositivo == QLatin1String("Impresora")) return;
    const QPointF p = MilimetrosHoja(*this, X, Y);
    m_pdf->DrawText(p.x(), p.y(), Texto);
}

void TfGENELIMP::PDFTextoEnPixel(const QPoint &Pixel, const QString &Texto)
{
    if (!EsSalidaPDF() || Dispositivo == QLatin1String("Impresora")) return;
    if (PantallaVisualWidth <= 0 || PantallaVisualHeight <= 0) return;
    m_pdf->DrawText(double(Pixel.x()) * PaginaWidth / PantallaVisualWidth,
                    double(Pixel.y()) * PaginaHeight / PantallaVisualHeight, Texto);
}

void TfGENELIMP::PDFLinea(double X1, double Y1, double X2, double Y2, const QPen &Pluma)
{
    if (!EsSalidaPDF() || Dispositivo == QLatin1String("Impresora")) return;
    const QPointF a = MilimetrosHoja(*this, X1, Y1);
    const QPointF b = MilimetrosHoja(*this, X2, Y2);
    m_pdf->DrawLine(a.x(), a.y(), b.x(), b.y(), AnchoPx(Pluma), DPI, ColorWindows(Pluma.color()), Pluma.style());
}

void TfGENELIMP::PDFRectangulo(double X1, double Y1, double X2, double Y2, double RX, double RY, const QPen &Pluma,
                               const QBrush &Relleno)
{
    if (!EsSalidaPDF() || Dispositivo == QLatin1String("Impresora")) return;
    const QPointF a = MilimetrosHoja(*this, X1, Y1);
    const QPointF b = MilimetrosHoja(*this, X2, Y2);
    m_pdf->DrawRect(a.x(), a.y(), b.x(), b.y(), RX, RY, AnchoPx(Pluma), DPI, ColorWindows(Pluma.color()), Pluma.style(),
                    ColorWindows(Relleno.color()), Relleno.style());
}

void TfGENELIMP::PDFGraficoEnPixeles(const QRect &Rectangulo, const QImage &Imagen)
{
    if (!EsSalidaPDF() || Dispositivo == QLatin1String("Impresora")) return;
    if (PantallaVisualWidth <= 0 || PantallaVisualHeight <= 0 || Imagen.isNull()) return;
    const double mx = double(PaginaWidth) / PantallaVisualWidth;
    const double my = double(PaginaHeight) / PantallaVisualHeight;
    m_pdf->DrawGraphic(Rectangulo.left() * mx, Rectangulo.top() * my, (Rectangulo.left() + Rectangulo.width()) * mx,
                       (Rectangulo.top() + Rectangulo.height()) * my, Imagen);
}

QString TfGENELIMP::CrearArchivoTemporal(const QString &Prefijo, const QString &Extension) const
{
    const QString carpeta = CarpetaTemporal.isEmpty() ? QDir::tempPath() : CarpetaTemporal;
    QTemporaryFile archivo(QDir(carpeta).filePath(Prefijo + u'_' + QString::number(QCoreApplication::applicationPid())
                                                  + QStringLiteral("_XXXXXX") + Extension));
    archivo.setAutoRemove(false);
    if (!archivo.open())
        throw EFCreateError(QStringLiteral("No se puede crear el archivo temporal \"%1\": %2")
                                .arg(QDir::toNativeSeparators(archivo.fileTemplate()), archivo.errorString()));
    return archivo.fileName();
}

void TfGENELIMP::GuardarPaginasPDF(const QString &Sufijo)
{
    if (!m_pdf || m_pdf->PageCount() == 0) return;
    const QString archivo = CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTemp") + Sufijo, QStringLiteral(".pdf"));
    try {
        m_pdf->SaveToFile(archivo);
    } catch (...) {
        QFile::remove(archivo);
        throw;
    }
    ListaArchivosPDF << archivo;
}

void TfGENELIMP::UnirArchivosPDF()
{
    if (ListaArchivosPDF.isEmpty()) return;
    const QStringList archivos = ListaArchivosPDF;
    ListaArchivosPDF.clear();
    QString error;
    {
        CursorEspera reloj;
        error = genelimppdf::UnirArchivosPDF(archivos, ImpresoraIncondicional.mid(4));
    }
    if (!error.isEmpty() && m_unionLanzaError) throw std::runtime_error(error.toStdString());
    if (!error.isEmpty())
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error al generar el archivo PDF. Motivo: ") + error);
}
