// Regeneration of the stock ledger's running figures (TMDAlmacen::RegeneraMovimientos): of one
// article over a long ledger, from its first day, and of 2,000 articles of 10 movements each
// through the "article|date" list; against raw SQLite reading the same rows in the ledger's
// order with one prepared statement, computing the running stock and average cost and
// writing each row back with one prepared UPDATE, in the same run on the same database file.
// The one-article ledger holds 1,000,000 movements. Memory of the one-article run is shown at
// half and at the whole ledger, per movement. Goal: ≤ 3× raw, memory flat.
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "platform/rtl/DateTime.h"
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/sqlite/SqliteBuiltins.h"
#include "warehouse/Almamodu.h"

#include "bench/MemoriaBench.h"
#include "bench/BaseDatosBench.h"
#include "bench/RatioReporter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kLargo = 1000000;
constexpr int kArticulos = 2000;
constexpr int kPorArticulo = 10;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "regeneration_bench: %s\n", what.toUtf8().constData());
    std::exit(1);
}

struct Data
{
    QTemporaryDir dir;
    std::shared_ptr<server::Server> srv;
    std::unique_ptr<TKRMDatabase> db;
    std::unique_ptr<TMDAlmacen> almacen;
    sqlite3 *raw = nullptr;
    server::BuiltinContext contexto;
    sqlite3_stmt *filas = nullptr;
    sqlite3_stmt *escritura = nullptr;
    QString lista;

    // n movements of the article from day `desde` numbered after `primero`: entries of 2,5 at
    // a price rising with the row, every third an exit of 1 at cost.
    void Libro(const QString &articulo, int n, int primero)
    {
        db->Execute(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                   "INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                                   "Importe, StockArticulo, PrecioMedio, StockAlmacen, StockLote, StockVersion, StockUbicacion, Auto) "
                                   "SELECT %2 + i, '%3', DATEADD(day, i / 4, '20000101'), '18991230 08:00:00', "
                                   "CASE WHEN i % 3 = 0 THEN 'SV' ELSE 'EC' END, CASE WHEN i % 3 = 0 THEN 1 ELSE 2.5 END, "
                                   "10.25 + i % 11, 2.5 * (10.25 + i % 11), 0, 0, 0, 0, 0, 0, 'SI' FROM N OPTION (MAXRECURSION 0)")
                        .arg(n)
                        .arg(primero)
                        .arg(articulo));
    }

    Data()
    {
        if (!dir.isValid()) fail(QStringLiteral("no temporary folder"));
        srv = AbrirBaseDatosBench(dir, db);
        CrearTablasLibroBench(*db);
        db->Execute(QStringLiteral("INSERT INTO ARTICULO VALUES ('LARGO', 'Normal')"));
        Libro(QStringLiteral("LARGO"), kLargo, 0);
        db->Execute(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                   "INSERT INTO ARTICULO SELECT 'A' + RIGHT('0000' + CAST(i AS VARCHAR(10)), 4), 'Normal' "
                                   "FROM N OPTION (MAXRECURSION 0)")
                        .arg(kArticulos));
        for (int a = 1; a <= kArticulos; ++a) {
            const QString codigo = QStringLiteral("A%1").arg(a, 4, 10, QLatin1Char('0'));
            Libro(codigo, kPorArticulo, kLargo + a * kPorArticulo);
            lista += codigo + QStringLiteral("|36526\r\n");  // 1/1/2000
        }
        almacen = std::make_unique<TMDAlmacen>();

        const QByteArray file = srv->databaseFile(QStringLiteral("BENCH")).toUtf8();
        if (sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail(QStringLiteral("cannot open %1").arg(QString::fromUtf8(file)));
        // The server's collations and functions, which the tables' columns name.
        contexto.defaultCollation = [] { return server::Server::defaultCollation(); };
        server::registerBuiltins(raw, &contexto);
        sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(raw, 10000);
        const char *leer = "SELECT Numero, TipoMovimiento, Cantidad, Precio, Importe FROM MOVIMTO WHERE CodigoArticulo = ?1 "
                           "ORDER BY Fecha, Hora, Numero";
        const char *escribir = "UPDATE MOVIMTO SET Cantidad = ?1, Precio = ?2, Importe = ?3, PrecioMedio = ?4, StockArticulo = ?5, "
                               "StockAlmacen = ?6, StockVersion = ?7, StockUbicacion = ?8, StockLote = ?9 WHERE Numero = ?10";
        if (sqlite3_prepare_v2(raw, leer, -1, &filas, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(raw, escribir, -1, &escritura, nullptr) != SQLITE_OK)
            fail(QStringLiteral("prepare: ") + QString::fromUtf8(sqlite3_errmsg(raw)));
    }
    ~Data()
    {
        sqlite3_finalize(filas);
        sqlite3_finalize(escritura);
        sqlite3_close(raw);
        almacen.reset();
        AsignarConexionesKernel(TConexionesKernel());
    }

    // The raw regeneration of one article: its rows in the ledger's order, the running stock
    // and average cost, each row written back in its own statement as the layer writes it.
    // Returns the rows written.
    int Raw(const QByteArray &articulo)
    {
        double S = 0, PM = 0;
        int n = 0;
        sqlite3_bind_text(filas, 1, articulo.constData(), int(articulo.size()), SQLITE_STATIC);
        while (sqlite3_step(filas) == SQLITE_ROW) {
            const qint64 numero = sqlite3_column_int64(filas, 0);
            const bool entrada = std::strcmp(reinterpret_cast<const char *>(sqlite3_column_text(filas, 1)), "EC") == 0;
            const double q = sqlite3_column_double(filas, 2);
            double precio = sqlite3_column_double(filas, 3), importe = sqlite3_column_double(filas, 4);
            if (entrada) {
                if (S + q > 0 && S >= 0) PM = (S * PM + importe) / (S + q);
                S += q;
            } else {
                precio = PM;
                importe = q * PM;
                S -= q;
            }
            const auto r6 = [](double x) { return std::round(x * 1e6) / 1e6; };
            sqlite3_bind_double(escritura, 1, r6(q));
            sqlite3_bind_double(escritura, 2, r6(precio));
            sqlite3_bind_double(escritura, 3, std::round(importe * 100) / 100);
            sqlite3_bind_double(escritura, 4, r6(PM));
            sqlite3_bind_double(escritura, 5, r6(S));
            for (int c = 6; c <= 9; ++c) sqlite3_bind_double(escritura, c, 0);
            sqlite3_bind_int64(escritura, 10, numero);
            if (sqlite3_step(escritura) != SQLITE_DONE) fail(QStringLiteral("update: ") + QString::fromUtf8(sqlite3_errmsg(raw)));
            sqlite3_reset(escritura);
            ++n;
        }
        sqlite3_reset(filas);
        return n;
    }

    // The running figures of the long ledger (largo) or of the 2,000 articles' ledgers put back
    // as they were made, before each run of either side: each run then finds every row's
    // figures to be worked out and written, as a regeneration after a change does. The layer
    // leaves a row that already holds its figures as it is, so a run after its own would
    // write nothing.
    void Deshacer(bool largo)
    {
        db->Execute(QStringLiteral("UPDATE MOVIMTO SET StockArticulo = 0, PrecioMedio = 0, StockAlmacen = 0, StockLote = 0, "
                                   "StockVersion = 0, StockUbicacion = 0 WHERE CodigoArticulo %1 'LARGO'")
                        .arg(largo ? QStringLiteral("=") : QStringLiteral("<>")));
    }

    bool Capa(const QString &articulo)
    {
        return almacen->RegeneraMovimientos(articulo, QString(), QString(), QString(), QString(), EncodeDate(2000, 1, 1), 0, 0,
                                            QString());
    }
};

Data &data()
{
    static Data d;
    return d;
}

// Each iteration from the ledger as it was made (Deshacer, outside the time).
void RawUnArticulo(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state) {
        state.PauseTiming();
        d.Deshacer(true);
        state.ResumeTiming();
        if (d.Raw("LARGO") != kLargo) state.SkipWithError("unexpected rows");
    }
}

void CapaUnArticulo(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state) {
        state.PauseTiming();
        d.Deshacer(true);
        state.ResumeTiming();
        if (!d.Capa(QStringLiteral("LARGO"))) state.SkipWithError("regeneration failed");
    }
}

void RawArticulos(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state) {
        state.PauseTiming();
        d.Deshacer(false);
        state.ResumeTiming();
        for (int a = 1; a <= kArticulos; ++a)
            if (d.Raw(QStringLiteral("A%1").arg(a, 4, 10, QLatin1Char('0')).toLatin1()) != kPorArticulo)
                state.SkipWithError("unexpected rows");
    }
}

void CapaArticulos(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state) {
        state.PauseTiming();
        d.Deshacer(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.almacen->RegeneraMovimientos(d.lista, QString()));
    }
}

BENCHMARK(RawUnArticulo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(CapaUnArticulo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(RawArticulos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(CapaArticulos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    Data &d = data();
    // Both sides once over a short ledger before timing: statements prepared, pages cached.
    d.Raw("A0001");
    d.Capa(QStringLiteral("A0001"));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double uno = reporter.ratio("CapaUnArticulo", "RawUnArticulo");
    const double varios = reporter.ratio("CapaArticulos", "RawArticulos");
    std::printf("regeneration of one article over %d movements: %.2fx raw (goal <= 3x)\n", kLargo, uno);
    std::printf("regeneration of %d articles of %d movements: %.2fx raw (goal <= 3x)\n", kArticulos, kPorArticulo, varios);
    InformarRatio("stock regeneration, one article of 1,000,000 movements", uno, 3.0);
    InformarRatio("stock regeneration, 2,000 articles", varios, 3.0);
    // Memory per movement: the first half of the ledger (from its middle day on) and the whole.
    InformarMemoria("regeneration of one article", kLargo / 2, kLargo, [&d](int n) {
        const TDateTime desde = EncodeDate(2000, 1, 1) + (kLargo - n) / 4;
        d.almacen->RegeneraMovimientos(QStringLiteral("LARGO"), QString(), QString(), QString(), QString(), desde, 0, 0, QString());
    }, [&d] { d.Deshacer(true); });
    benchmark::Shutdown();
    return 0;
}
