// The kernel's Boyer-Moore-Horspool replace-all against QString::replace, in the same run, on
// texts like those of the SQL result cache (rows of "|"-joined columns, CR LF between rows),
// escaping "=" and CR LF and back, for a short and a long text. Prints the ratios.
#include "genew/nucleo/Geneinic.h"

#include <QApplication>
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

TfGENEINIC &Nucleo()
{
    static int argc = 1;
    static char nombre[] = "reemplazo_bench";
    static char *argv[] = {nombre, nullptr};
    static const bool plataforma = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)plataforma;
    static QApplication aplicacion(argc, argv);
    static std::unique_ptr<TfGENEINIC> nucleo = std::make_unique<TfGENEINIC>();
    return *nucleo;
}

// Rows of the cache with about `longitud` characters.
QString TextoCache(int longitud)
{
    std::mt19937 azar(11);
    const QStringList palabras = {QStringLiteral("Proveedor"), QStringLiteral("Artículo"), QStringLiteral("1.250,00"),
                                  QStringLiteral("Descripción de la oferta"), QStringLiteral("a=b"),
                                  QStringLiteral("Plazo"), QStringLiteral("EUR"), QStringLiteral("2024-05-01")};
    QString texto;
    while (texto.size() < longitud) {
        for (int c = 0; c < 8; ++c)
            texto += palabras[azar() % palabras.size()] + u'|';
        texto += QStringLiteral("\r\n");
    }
    return texto;
}

const QString &Texto(int64_t longitud)
{
    static std::map<int64_t, QString> textos;
    auto it = textos.find(longitud);
    if (it == textos.end()) it = textos.emplace(longitud, TextoCache(int(longitud))).first;
    return it->second;
}

void BoyerMoore(benchmark::State &state)
{
    TfGENEINIC &nucleo = Nucleo();
    const QString &texto = Texto(state.range(0));
    for (auto _ : state) {
        QString t = nucleo.StringReplaceBoyerMoore(texto, QStringLiteral("="), QStringLiteral("$IGUAL$"), 1, QString());
        t = nucleo.StringReplaceBoyerMoore(t, QStringLiteral("\r\n"), QStringLiteral("$CRLF$"), 1, QString());
        t = nucleo.StringReplaceBoyerMoore(t, QStringLiteral("$CRLF$"), QStringLiteral("\r\n"), 1, QString());
        t = nucleo.StringReplaceBoyerMoore(t, QStringLiteral("$IGUAL$"), QStringLiteral("="), 1, QString());
        benchmark::DoNotOptimize(t);
    }
    state.SetBytesProcessed(state.iterations() * texto.size() * 2 * 4);
}

void QStringReplace(benchmark::State &state)
{
    Nucleo();
    const QString &texto = Texto(state.range(0));
    for (auto _ : state) {
        QString t = texto;
        t.replace(QStringLiteral("="), QStringLiteral("$IGUAL$"));
        t.replace(QStringLiteral("\r\n"), QStringLiteral("$CRLF$"));
        t.replace(QStringLiteral("$CRLF$"), QStringLiteral("\r\n"));
        t.replace(QStringLiteral("$IGUAL$"), QStringLiteral("="));
        benchmark::DoNotOptimize(t);
    }
    state.SetBytesProcessed(state.iterations() * texto.size() * 2 * 4);
}

BENCHMARK(BoyerMoore)->Arg(2000)->Arg(2000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QStringReplace)->Arg(2000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Each replacement of the long text writes a new text of a few megabytes. glibc would map
    // each such block afresh and give it back when freed, so that every iteration faults its
    // pages in again, which on virtual machines costs more than the replacement itself (while
    // QString::replace grows its text in place); keep the memory, as a long-running program does.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *longitud : {"2000", "2000000"}) {
        const double r = reporter.ratio(std::string("BoyerMoore/") + longitud, std::string("QStringReplace/") + longitud);
        if (r >= 0) std::printf("%s characters: %.2fx QString::replace\n", longitud, r);
        if (std::string(longitud) == "2000000") InformarRatio("text replacement, 2,000,000 characters", r, 1.5);
    }
    benchmark::Shutdown();
    return 0;
}
