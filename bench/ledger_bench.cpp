// InsertarMovimiento at the end of an article's stock ledger, its regeneration included, for an
// article with 100,000 movements against the same insertion for an article with 10, in the
// same run on the same database: the insertion reads only the rows it changes, so the length
// of the ledger must not show. Each iteration inserts a movement dated after the article's
// last one. Prints the ratio (goal: ≤ 2×).
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "platform/rtl/DateTime.h"
#include "platform/server/Server.h"
#include "warehouse/Almamodu.h"

#include "bench/BaseDatosBench.h"
#include "bench/RatioReporter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kLargo = 100000;
constexpr int kCorto = 10;

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<TKRMDatabase> db;
    std::unique_ptr<TMDAlmacen> almacen;
    int dias = 0;

    // The article's ledger of n entries of 1 at 2, one a day from 1/1/2000, with its figures.
    void Libro(const char *articulo, int n, int desde)
    {
        db->Execute(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                   "INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                                   "Importe, StockArticulo, PrecioMedio, Auto) "
                                   "SELECT %2 + i, '%3', DATEADD(day, i, '20000101'), '18991230 08:00:00', 'EC', 1, 2, 2, i, 2, "
                                   "'SI' FROM N OPTION (MAXRECURSION 0)")
                        .arg(n)
                        .arg(desde)
                        .arg(QLatin1String(articulo)));
    }

    Data()
    {
        AbrirBaseDatosBench(dir, db);
        CrearTablasLibroBench(*db);
        db->Execute(QStringLiteral("INSERT INTO ARTICULO VALUES ('LARGO', 'Normal'), ('CORTO', 'Normal')"));
        Libro("LARGO", kLargo, 0);
        Libro("CORTO", kCorto, kLargo);
        almacen = std::make_unique<TMDAlmacen>();
    }
    ~Data()
    {
        almacen.reset();
        AsignarConexionesKernel(TConexionesKernel());
    }

    void Insertar(benchmark::State &state, const QString &articulo)
    {
        int numero = 0;
        QString error;
        // After every movement of both ledgers.
        const TDateTime fecha = EncodeDate(2400, 1, 1) + ++dias;
        if (!almacen->InsertarMovimiento(articulo, fecha, EncodeTime(9, 0, 0, 0), QStringLiteral("EC"), 0, QString(), 1, 2, 2,
                                         0, 0, QString(), 0, QString(), QString(), QString(), numero, error))
            state.SkipWithError(error.toUtf8().constData());
    }
};

Data &data()
{
    static Data d;
    return d;
}

void InsercionLibroCorto(benchmark::State &state)
{
    for (auto _ : state) data().Insertar(state, QStringLiteral("CORTO"));
}

void InsercionLibroLargo(benchmark::State &state)
{
    for (auto _ : state) data().Insertar(state, QStringLiteral("LARGO"));
}

BENCHMARK(InsercionLibroCorto)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(InsercionLibroLargo)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.ratio("InsercionLibroLargo", "InsercionLibroCorto");
    InformarRatio("ledger insertion, 100,000-row against 10-row ledger", r, 2.0);
    if (r >= 0) std::printf("InsertarMovimiento at the end of a 100,000-row ledger: %.2fx a 10-row one (goal <= 2x)\n", r);
    benchmark::Shutdown();
    return 0;
}
