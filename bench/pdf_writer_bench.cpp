// A 100-page listing through the print engine's PDF writer against the page pictures alone, in
// the same run. Each page is drawn as the engine draws a "PDF:" run: an A4 picture at 150 DPI
// with 30 lines of text, a frame and a dotted rule, every drawing repeated on the writer, the
// picture dropped once its page is drawn, and the document saved at the end. The baseline
// draws the same pictures without the writer. Each side runs nine times, interleaved with the
// other; prints the ratio of the medians (goal: at most 1.5).
//
// Memory: the peak resident memory of a run of 50 pages and of one of 100 pages, each
// measured from a reset peak (Linux's /proc/self/clear_refs), the pictures held as the engine
// holds them (one list, a page's picture dropped when the next page starts). Goal: the run of
// 100 pages peaks less than one page picture above the run of 50.
#include "genew/modulo/GenelimpPdf.h"

#include "bench/RatioReporter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QList>

#include <cstdio>

namespace {

constexpr int kPaginas = 100;
constexpr int kLineasPagina = 30;
constexpr int kDPI = 150;

void Aplicacion()
{
    static int argc = 1;
    static char nombre[] = "pdf_writer_bench";
    static char *argv[] = {nombre, nullptr};
    static const bool plataforma = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)plataforma;
    static QGuiApplication aplicacion(argc, argv);
}

int Px(double mm)
{
    return int(mm * kDPI / 25.4);
}

QString Linea(int pagina, int fila)
{
    return QStringLiteral("Página %1 línea %2  Peña Ñandú, artículo nº %2  1.234,50 €").arg(pagina).arg(fila);
}

// One page picture; when a writer is given, every drawing is repeated on it in millimetres.
QImage DibujarPagina(int pagina, TPdfVectorialWriter *pdf)
{
    QImage imagen(Px(210), Px(297), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    if (pdf) pdf->BeginPage(210, 297);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(Px(10), Px(10), Px(190), Px(277));
    if (pdf) pdf->DrawRect(10, 10, 200, 287, 0, 0, 2, kDPI, 0, Qt::SolidLine, 0xFFFFFF, Qt::NoBrush);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(Px(15), Px(25), Px(195), Px(25));
    if (pdf) pdf->DrawLine(15, 25, 195, 25, 1, kDPI, 0x808080, Qt::DotLine);
    QFont fuente(QStringLiteral("Courier New"));
    fuente.setPixelSize(Px(3.5));
    p.setFont(fuente);
    p.setPen(Qt::black);
    if (pdf) pdf->SetFont(QStringLiteral("Courier New"), 10, 0, 0);
    for (int fila = 0; fila < kLineasPagina; ++fila) {
        const QString texto = Linea(pagina, fila);
        p.drawText(Px(15), Px(30 + fila * 8) + fuente.pixelSize(), texto);
        if (pdf) pdf->DrawText(15, 30 + fila * 8, texto);
    }
    p.end();
    benchmark::DoNotOptimize(imagen.constBits());
    return imagen;
}

// The pictures of a "PDF:" run as the engine keeps them: the page being drawn is the last entry,
// and a new page drops the picture of the one before.
void EjecucionPDF(int paginas, const QString &archivo)
{
    TPdfVectorialWriter pdf;
    QList<QImage> imagenes;
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        if (!imagenes.isEmpty()) imagenes.last() = QImage();
        imagenes.append(DibujarPagina(pagina, &pdf));
    }
    pdf.SaveToFile(archivo);
}

// The peak resident memory since the last reset, in bytes; -1 where it cannot be read.
long long PicoMemoria()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:")) return linea.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

bool ReiniciarPicoMemoria()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The peak memory of a run of that many pages; -1 where it cannot be measured.
long long PicoEjecucion(int paginas, const QString &archivo)
{
    if (!ReiniciarPicoMemoria()) return -1;
    EjecucionPDF(paginas, archivo);
    return PicoMemoria();
}

void PaginasPDF(benchmark::State &state)
{
    Aplicacion();
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("listado.pdf"));
    for (auto _ : state) {
        TPdfVectorialWriter pdf;
        for (int pagina = 1; pagina <= kPaginas; ++pagina) DibujarPagina(pagina, &pdf);
        pdf.SaveToFile(archivo);
    }
}

void PaginasImagen(benchmark::State &state)
{
    Aplicacion();
    for (auto _ : state)
        for (int pagina = 1; pagina <= kPaginas; ++pagina) DibujarPagina(pagina, nullptr);
}

BENCHMARK(PaginasPDF)->Unit(benchmark::kMillisecond);
BENCHMARK(PaginasImagen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 9)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.ratio("PaginasPDF", "PaginasImagen");
    InformarRatio("PDF writer, 100 pages", r, 1.5);
    if (r >= 0) std::printf("%d pages to PDF: %.2fx the page pictures alone (goal: at most 1.5x)\n", kPaginas, r);

    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("memoria.pdf"));
    EjecucionPDF(kPaginas / 2, archivo);  // fonts and caches loaded before measuring
    const long long pico50 = PicoEjecucion(kPaginas / 2, archivo);
    const long long pico100 = PicoEjecucion(kPaginas, archivo);
    const double mb = 1024.0 * 1024.0;
    const long long imagen = 4LL * Px(210) * Px(297);
    if (pico50 < 0 || pico100 < 0) {
        std::printf("peak memory: cannot be measured here (needs /proc/self/clear_refs)\n");
    } else {
        std::printf("peak memory: %d pages %.1f MB, %d pages %.1f MB, difference %.1f MB; one page picture %.1f MB "
                    "(goal: difference below one picture): %s\n",
                    kPaginas / 2, pico50 / mb, kPaginas, pico100 / mb, (pico100 - pico50) / mb, imagen / mb,
                    pico100 - pico50 < imagen ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}
