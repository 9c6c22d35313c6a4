// The totals of 1,000 customer orders of 10 lines (two VAT rates, a commercial discount)
// through the server's totals function, one call per order in one statement
// (SELECT dbo.fnPralix_CalculaTotalesPedido(NumeroRegistro, '') FROM PEDIDO), against raw
// SQLite reading the same rows with one prepared statement: each order's header with its lines
// summed by VAT pair, in the same run on the same database file. Memory of the run is shown at
// 500 and 1,000 orders. Goal: ≤ 2× raw.
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/sqlite/SalesObjects.h"
#include "platform/server/sqlite/SqliteBuiltins.h"

#include "bench/MemoriaBench.h"
#include "bench/BaseDatosBench.h"
#include "bench/RatioReporter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace server;

namespace {

constexpr int kPedidos = 1000;
constexpr int kLineas = 10;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "order_totals_bench: %s\n", what.toUtf8().constData());
    std::exit(1);
}

struct Data
{
    QTemporaryDir dir;
    std::shared_ptr<Server> server;
    std::unique_ptr<Session> session;
    sqlite3 *raw = nullptr;
    server::BuiltinContext contexto;
    sqlite3_stmt *grouped = nullptr;

    Data()
    {
        if (!dir.isValid()) fail(QStringLiteral("no temporary folder"));
        registerSalesObjects();
        try {
            session = AbrirSesionBench(dir, server);
            session->execute(QStringLiteral(
                "CREATE TABLE PEDIDO (NumeroRegistro INT NOT NULL PRIMARY KEY, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL, "
                "  DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, "
                "  TipoPortes VARCHAR(10) NULL, ImportePortes FLOAT NULL, PorcentajeIVAPortes FLOAT NULL, "
                "  PorcentajeRgoPortes FLOAT NULL, Estado VARCHAR(10) NULL)\n"
                "CREATE TABLE LPEDIDO (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, CodigoArticulo VARCHAR(30) NULL, "
                "  Cantidad FLOAT NULL, Importe FLOAT NULL, PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, "
                "  Estado VARCHAR(10) NULL, CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (NumeroRegistro, Linea))\n"
                "CREATE TABLE ARTICULO (Codigo VARCHAR(30) NOT NULL PRIMARY KEY, MasaNeta FLOAT NULL)\n"
                "CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Decimales SMALLINT NULL)\n"
                "CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, CodigoMonedaBase SMALLINT NULL, "
                "  TipoCambioInvertido VARCHAR(2) NULL, DtosCascadaVenta VARCHAR(2) NULL, IVARgoFinanciacionVenta VARCHAR(2) NULL, "
                "  IncluirPortesEnDtosVenta VARCHAR(2) NULL)\n"
                "INSERT INTO MONEDA VALUES (1, 2)\n"
                "INSERT INTO PARAGENE VALUES (1, 1, 'NO', 'SI', 'NO', '')\n"
                "INSERT INTO ARTICULO VALUES ('A', 0.5), ('B', 1.25)"));
            session->execute(QStringLiteral(
                "WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                "INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda, Cambio, DtoComercial, Estado) "
                "SELECT i, 1, 1, 2.5, 'Pendiente' FROM N OPTION (MAXRECURSION 0)")
                                 .arg(kPedidos));
            session->execute(QStringLiteral(
                "WITH N (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                "INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Importe, PorcentajeIVA, PorcentajeRgo, Estado) "
                "SELECT i / %2 + 1, i % %2 + 1, CASE WHEN i % 2 = 0 THEN 'A' ELSE 'B' END, 2, 12.5 + i % 7, "
                "CASE WHEN i % 3 = 0 THEN 10 ELSE 21 END, 0, 'Pendiente' FROM N OPTION (MAXRECURSION 0)")
                                 .arg(kPedidos * kLineas - 1)
                                 .arg(kLineas));
        } catch (const ServerError &e) {
            fail(e.message());
        }
        const QByteArray file = server->databaseFile(QStringLiteral("BENCH")).toUtf8();
        if (sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail(QStringLiteral("cannot open %1").arg(QString::fromUtf8(file)));
        // The server's collations and functions, which the tables' columns name.
        contexto.defaultCollation = [] { return server::Server::defaultCollation(); };
        server::registerBuiltins(raw, &contexto);
        const char *sql = "SELECT P.NumeroRegistro, P.Cambio, P.DtoComercial, L.PorcentajeIVA, L.PorcentajeRgo, SUM(L.Importe), "
                          "SUM(L.Cantidad * A.MasaNeta) FROM PEDIDO P JOIN LPEDIDO L ON L.NumeroRegistro = P.NumeroRegistro "
                          "LEFT JOIN ARTICULO A ON A.Codigo = L.CodigoArticulo WHERE P.NumeroRegistro <= ?1 "
                          "GROUP BY P.NumeroRegistro, L.PorcentajeIVA, L.PorcentajeRgo";
        if (sqlite3_prepare_v2(raw, sql, -1, &grouped, nullptr) != SQLITE_OK)
            fail(QStringLiteral("prepare: ") + QString::fromUtf8(sqlite3_errmsg(raw)));
    }
    ~Data()
    {
        sqlite3_finalize(grouped);
        sqlite3_close(raw);
    }

    // The raw side over the first n orders: the grouped rows, with the discount applied.
    int Raw(int n)
    {
        sqlite3_bind_int64(grouped, 1, n);
        double total = 0;
        int grupos = 0;
        while (sqlite3_step(grouped) == SQLITE_ROW) {
            const double base = sqlite3_column_double(grouped, 5);
            total += base - base * sqlite3_column_double(grouped, 2) / 100 + sqlite3_column_double(grouped, 6);
            ++grupos;
        }
        sqlite3_reset(grouped);
        benchmark::DoNotOptimize(total);
        return grupos;
    }

    // The layer's side over the first n orders: one totals text per order.
    qsizetype Capa(int n)
    {
        const ResultSet rs =
            session->query(QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesPedido(NumeroRegistro, '') FROM PEDIDO "
                                          "WHERE NumeroRegistro <= %1")
                               .arg(n));
        return rs.rows.size();
    }
};

Data &data()
{
    static Data d;
    return d;
}

void RawOrderTotals(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state)
        if (d.Raw(kPedidos) != 2 * kPedidos) state.SkipWithError("unexpected groups");
}

void LayerOrderTotals(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state)
        if (d.Capa(kPedidos) != kPedidos) state.SkipWithError("unexpected orders");
}

BENCHMARK(RawOrderTotals)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(LayerOrderTotals)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    Data &d = data();
    // Both sides once before timing: pages cached, statements prepared.
    d.Raw(kPedidos);
    d.Capa(kPedidos);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.ratio("LayerOrderTotals", "RawOrderTotals");
    std::printf("customer-order totals on the server, %d orders of %d lines: %.2fx raw (goal <= 2x)\n", kPedidos, kLineas, r);
    InformarRatio("customer-order totals, 1,000 orders", r, 2.0);
    InformarMemoria("customer-order totals", kPedidos / 2, kPedidos, [&d](int n) { d.Capa(n); });
    benchmark::Shutdown();
    return 0;
}
