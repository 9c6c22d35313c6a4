// The totals of a purchase order of 500 lines through the server's totals function
// (dbo.fnPralix_CalculaTotalesPedidoProveedor, called as the purchasing module calls it)
// against raw SQLite summing the same rows grouped by VAT and surcharge pair, in the same run
// on the same database file. The lines carry DECIMAL(28,8) amounts, kept by the layer as scaled
// integers; the raw side sums those integers. Goal: ≤ 3× raw.
#include "platform/server/Builtins.h"
#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include <QTemporaryDir>
#include "bench/BaseDatosBench.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace server;

namespace {

// Line numbers run from 1 to this value. At least 21 lines are needed for all six VAT and
// surcharge pairs to occur, and RawGroupedSum insists on six. The label given to InformarRatio in
// main spells out 500 by hand, so change both together.
constexpr int kLines = 500;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "purchasing_bench: %s\n", what.toUtf8().constData());
    std::exit(1);
}

// Built once and shared by both benchmarks. Members are destroyed in reverse order, so the session
// goes before the server and the temporary folder goes last, once nothing holds the database file
// open. Keep `dir` declared first.
struct Data
{
    QTemporaryDir dir;
    std::shared_ptr<Server> server;
    std::unique_ptr<Session> session;
    sqlite3 *raw = nullptr;
    sqlite3_stmt *grouped = nullptr;

    Data()
    {
        if (!dir.isValid()) fail(QStringLiteral("no temporary folder"));
        registerPurchasingObjects();
        try {
            session = AbrirSesionBench(dir, server);
            session->execute(QStringLiteral(
                "CREATE TABLE PEDIDOC (NumeroPedido INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, "
                "  CodigoMoneda SMALLINT NULL, Cambio DECIMAL(28,8) NULL, DtoComercial DECIMAL(28,8) NULL, "
                "  DtoEspecial DECIMAL(28,8) NULL, DtoPPago DECIMAL(28,8) NULL, RgoFinanciacion DECIMAL(28,8) NULL, "
                "  Estado VARCHAR(10) NULL)\n"
                "CREATE TABLE LPEDIDOC (NumeroPedido INT NOT NULL, Linea SMALLINT NOT NULL, Importe DECIMAL(28,8) NULL, "
                "  PorcentajeIVA DECIMAL(28,8) NULL, PorcentajeRgo DECIMAL(28,8) NULL, Estado VARCHAR(10) NULL, "
                "  CONSTRAINT LPEDIDOC_Clave1 PRIMARY KEY (NumeroPedido, Linea))\n"
                "CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Decimales SMALLINT NULL)\n"
                "CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, CodigoMonedaBase SMALLINT NULL, "
                "  TipoCambioInvertido VARCHAR(2) NULL, DtosCascadaCompra VARCHAR(2) NULL, "
                "  IVARgoFinanciacionCompra VARCHAR(2) NULL)\n"
                "CREATE TABLE PROVEEDR (Codigo INT NOT NULL PRIMARY KEY, RgoFinancSBaseMasIVA VARCHAR(2) NULL)\n"
                "INSERT INTO MONEDA VALUES (1, 2)\n"
                "INSERT INTO PARAGENE VALUES (1, 1, 'NO', 'SI', 'NO')\n"
                "INSERT INTO PROVEEDR VALUES (7, 'NO')\n"
                "INSERT INTO PEDIDOC VALUES (1, 7, 1, 1, 5, 2, 1, 1.5, 'Pendiente')"));
            for (int i = 1; i <= kLines; ++i) {
                const char *iva = i % 3 == 0 ? "21" : i % 3 == 1 ? "10" : "4";
                session->execute(QStringLiteral("INSERT INTO LPEDIDOC VALUES (1, %1, %2.37, %3, %4, 'Pendiente')")
                                     .arg(i)
                                     .arg(i * 3)
                                     .arg(QLatin1String(iva))
                                     .arg(i % 7 == 0 ? QStringLiteral("5.2") : QStringLiteral("0")));
            }
        } catch (const ServerError &e) {
            fail(e.message());
        }
        const QByteArray file = server->databaseFile(QStringLiteral("BENCH")).toUtf8();
        // Without SQLITE_OPEN_CREATE a wrong path fails here instead of yielding a new empty
        // database. NOMUTEX leaves out the connection's own locking, so only one thread at a time
        // may use `raw`.
        if (sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail(QStringLiteral("cannot open %1").arg(QString::fromUtf8(file)));
        const char *sql = "SELECT PorcentajeIVA, PorcentajeRgo, SUM(Importe) FROM LPEDIDOC WHERE NumeroPedido = ?1 "
                          "GROUP BY PorcentajeIVA, PorcentajeRgo";
        if (sqlite3_prepare_v2(raw, sql, -1, &grouped, nullptr) != SQLITE_OK) fail(QStringLiteral("prepare"));
    }
    ~Data()
    {
        // The statement must be finalized first: sqlite3_close refuses with SQLITE_BUSY while one
        // is outstanding, and the file would stay open.
        sqlite3_finalize(grouped);
        sqlite3_close(raw);
    }
};

Data &data()
{
    // The first call creates the tables and rows; main makes that call before running the
    // benchmarks, so no timing includes it.
    static Data d;
    return d;
}

void RawGroupedSum(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state) {
        sqlite3_bind_int64(d.grouped, 1, 1);
        double total = 0;
        int groups = 0;
        while (sqlite3_step(d.grouped) == SQLITE_ROW) {
            // Column 2 is the sum of integers scaled by 10^8, so an amount of 3.37 counts as
            // 337000000 and is divided back only once per group.
            total += double(sqlite3_column_int64(d.grouped, 2)) / 1e8;
            ++groups;
        }
        // A statement that has been stepped must be reset before it can be bound again at the top
        // of the next pass.
        sqlite3_reset(d.grouped);
        if (groups != 6) state.SkipWithError("unexpected groups");
        benchmark::DoNotOptimize(total);
    }
}

void LayerOrderTotals(benchmark::State &state)
{
    Data &d = data();
    const QString sql = QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesPedidoProveedor('1', '')");
    for (auto _ : state) {
        // The SQL text is handed over on every pass and the result set is built and destroyed
        // inside the timed loop, while the raw side reuses a statement prepared once.
        const ResultSet rs = d.session->query(sql);
        if (rs.rows.isEmpty()) state.SkipWithError("no totals");
        benchmark::DoNotOptimize(rs);
    }
}

BENCHMARK(RawGroupedSum)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerOrderTotals)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    data();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layer = reporter.median("LayerOrderTotals");
    const double raw = reporter.median("RawGroupedSum");
    // A negative layer median or a raw one not above zero counts as not measured and is passed on
    // as -1, which also avoids dividing by zero. The goal is inclusive: exactly 3.0 is not marked
    // as missed below.
    InformarRatio("purchase-order totals on the server, 500 lines", layer < 0 || raw <= 0 ? -1 : layer / raw, 3.0);
    if (layer < 0 || raw <= 0)
        std::printf("order totals: not measured\n");
    else
        std::printf("order totals of %d lines: layer/raw = %.2f (goal <= 3.0)%s\n", kLines, layer / raw,
                    layer / raw > 3.0 ? "  MISSED" : "");
    benchmark::Shutdown();
    return 0;
}
