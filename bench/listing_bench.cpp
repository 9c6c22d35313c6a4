// A listing of 10,000 rows by 8 columns generated into preview pages by the report engine,
// against a baseline in the same run that draws the same texts at the same places with
// QPainter into one QPicture per page. Prints the ratio (goal: at most 3).
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRDraw.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"

#include "bench/RatioReporter.h"

#include <QApplication>
#include <QPainter>
#include <QPicture>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kFilas = 10000;
constexpr int kColumnas = 8;
constexpr int kAnchoColumna = 93;
constexpr int kAltoFila = 15;

void Aplicacion()
{
    static int argc = 1;
    static char nombre[] = "listing_bench";
    static char *argv[] = {nombre, nullptr};
    static const bool plataforma = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)plataforma;
    static QApplication aplicacion(argc, argv);
}

QString Valor(int fila, int columna)
{
    return columna % 2 ? QStringLiteral("%1,%2").arg(fila * 7 + columna).arg(fila % 100, 2, 10, QLatin1Char('0'))
                       : QStringLiteral("Artículo %1-%2").arg(fila).arg(columna);
}

struct Listado
{
    QObject formulario;
    TClientDataSet datos;
    TQuickRep *informe = new TQuickRep(&formulario);

    Listado()
    {
        for (int c = 0; c < kColumnas; ++c) datos.FieldDefs().Add(QStringLiteral("C%1").arg(c), TFieldType::ftString, 30);
        datos.CreateDataSet();
        for (int f = 0; f < kFilas; ++f) {
            QList<Variant> fila;
            for (int c = 0; c < kColumnas; ++c) fila << Variant(Valor(f, c));
            datos.AppendRecord(fila);
        }
        informe->SetDataSet(&datos);
        auto *detalle = new TQRBand(&formulario);
        detalle->SetHeight(kAltoFila);
        detalle->SetTransparent(true);
        detalle->SetParent(informe);
        for (int c = 0; c < kColumnas; ++c) {
            auto *t = new TQRDBText(&formulario);
            t->SetDataSet(&datos);
            t->SetDataField(QStringLiteral("C%1").arg(c));
            t->SetAutoSize(false);
            t->SetTransparent(true);
            t->Font().Size = 8;
            t->SetBounds(c * kAnchoColumna, 0, kAnchoColumna - 2, kAltoFila);
            t->SetParent(detalle);
        }
    }
};

void PaginasInforme(benchmark::State &state)
{
    Aplicacion();
    Listado listado;
    int paginas = 0;
    for (auto _ : state) {
        listado.informe->Prepare();
        paginas = listado.informe->QRPrinter()->PageCount();
    }
    state.counters["paginas"] = paginas;
}

void PaginasPintor(benchmark::State &state)
{
    Aplicacion();
    TQRFont fuente;
    fuente.Size = 8;
    const QFont f = QRFuente(fuente);
    const int arriba = int(QRMmAPixeles(10));
    const int limite = int(QRMmAPixeles(287));
    for (auto _ : state) {
        QList<QPicture> paginas;
        QPicture pagina;
        QPainter p;
        int y = limite;
        for (int fila = 0; fila < kFilas; ++fila) {
            if (y + kAltoFila > limite) {
                if (p.isActive()) {
                    p.end();
                    paginas << pagina;
                }
                pagina = QPicture();
                p.begin(&pagina);
                p.fillRect(QRect(0, 0, 793, 1122), Qt::white);
                p.setFont(f);
                y = arriba;
            }
            for (int c = 0; c < kColumnas; ++c)
                p.drawText(QRect(37 + c * kAnchoColumna, y, kAnchoColumna - 2, kAltoFila), Qt::AlignLeft | Qt::AlignTop,
                           Valor(fila, c));
            y += kAltoFila;
        }
        p.end();
        paginas << pagina;
        benchmark::DoNotOptimize(paginas.size());
    }
}

BENCHMARK(PaginasInforme)->Unit(benchmark::kMillisecond);
BENCHMARK(PaginasPintor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.ratio("PaginasInforme", "PaginasPintor");
    InformarRatio("listing to preview pages", r, 3.0);
    if (r >= 0) std::printf("%d rows x %d columns to preview pages: %.2fx QPainter into QPictures (goal: at most 3x)\n",
                            kFilas, kColumnas, r);
    benchmark::Shutdown();
    return 0;
}
