// The server layer against raw prepared SQLite in the same run, on one company table with a
// VARCHAR key (created through the layer, so its text columns carry the database collation,
// SQL_Latin1_General_Cp1_CI_AI) and 100,000 rows:
// - a point SELECT by key: the same statement text every time with a ":Codigo" parameter
//   (translated once, then served from the session's cache) against a prepared statement that
//   binds, steps, reads the columns into values and resets. Goal: ≤ 1.5× raw.
// - a scan of every row, a few columns, every value read: goal ≤ 1.3× raw.
// - SUM over 1,000,000 DECIMAL(28,8) rows (exact) against raw SQLite's SUM over the same
//   values in a REAL column: goal ≤ 2× raw.
// - a 100,000-row UNION ALL of two DECIMAL columns of different precision (DECIMAL(18,2) and
//   DECIMAL(7,2), 50,000 rows each: the union is DECIMAL(18,2), exact) against the same union
//   of two INT columns, both through the layer: goal ≤ 1.2× the integers.
// On a PostgreSQL cluster (run under scripts/pg_cluster) the same is measured against raw
// prepared libpq (ServerBenchPostgres.h).
// The rows carry DECIMAL(28,8) amounts, which the layer keeps as scaled integers; the raw side
// reads them into floats the cheapest way (the integer divided by 10^8).
// The raw side opens the same database file with its own connection and registers the same
// built-ins, so both sides compare keys under the same collation. Both read the columns into
// the variants a caller works with (texts, floats, date-times) and keep the scanned rows in
// the same container the layer answers with.
#include "platform/server/Builtins.h"
#include "platform/server/sqlite/SqliteBuiltins.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/SqlDateTime.h"

#include <QTemporaryDir>
#include "bench/RatioReporter.h"
#include "bench/ServerBenchPostgres.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace server;

namespace {

constexpr int kRows = 100000;

const char *const kCreateTable =
    "CREATE TABLE EMPRESA ("
    "Codigo VARCHAR(10) NOT NULL, "
    "Nombre VARCHAR(60) NULL, "
    "CIF VARCHAR(15) NULL, "
    "Poblacion VARCHAR(40) NULL, "
    "Saldo DECIMAL(28,8) NULL, "
    "Alta DATETIME NULL, "
    "CONSTRAINT EMPRESA_Clave1 PRIMARY KEY (Codigo))";

// 100,000 companies E000001 … E100000 in one INSERT … SELECT over a counting CTE.
const char *const kFill =
    "WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 100000) "
    "INSERT INTO EMPRESA (Codigo, Nombre, CIF, Poblacion, Saldo, Alta) "
    "SELECT 'E' + RIGHT('000000' + CAST(i AS VARCHAR(6)), 6), "
    "'Empresa ' + CAST(i AS VARCHAR(6)) + ' S.L.', "
    "'B' + RIGHT('00000000' + CAST(i * 7 AS VARCHAR(8)), 8), "
    "CASE WHEN i % 3 = 0 THEN 'Bilbao' WHEN i % 3 = 1 THEN 'Logroño' ELSE 'Peñafiel' END, "
    "i * 1.25, DATEADD(day, i % 3650, '01/01/2010') FROM N "
    "OPTION (MAXRECURSION 0)";

const char *const kCreateMovements =
    "CREATE TABLE MOVIMIEN (Id INT NOT NULL, Importe DECIMAL(28,8) NULL, "
    "CONSTRAINT MOVIMIEN_Clave1 PRIMARY KEY (Id))";
const char *const kFillMovements =
    "WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 1000000) "
    "INSERT INTO MOVIMIEN (Id, Importe) SELECT i, i * 0.01 FROM N OPTION (MAXRECURSION 0)";
const char *const kCreateUnion =
    "CREATE TABLE UNIONES (Id INT NOT NULL, Grande DECIMAL(18,2) NULL, Pequeno DECIMAL(7,2) NULL, "
    "EnteroA INT NULL, EnteroB INT NULL, CONSTRAINT UNIONES_Clave1 PRIMARY KEY (Id))";
const char *const kFillUnion =
    "WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 50000) "
    "INSERT INTO UNIONES (Id, Grande, Pequeno, EnteroA, EnteroB) "
    "SELECT i, i * 1000000.25, (i % 10000) + 0.75, i * 3, i % 10000 FROM N OPTION (MAXRECURSION 0)";
const char *const kUnionDecimals = "SELECT Grande FROM UNIONES UNION ALL SELECT Pequeno FROM UNIONES";
const char *const kUnionIntegers = "SELECT EnteroA FROM UNIONES UNION ALL SELECT EnteroB FROM UNIONES";
constexpr int kUnionRows = 100000;

const char *const kSumLayer = "SELECT SUM(Importe) FROM MOVIMIEN";
const char *const kSumRaw = "SELECT SUM(Importe) FROM raw_movimien";

const char *const kPointLayer =
    "SELECT Codigo, Nombre, CIF, Saldo, Alta FROM EMPRESA WHERE Codigo = :Codigo";
const char *const kPointRaw =
    "SELECT Codigo, Nombre, CIF, Saldo, Alta FROM EMPRESA WHERE Codigo = ?1";
const char *const kScanLayer = "SELECT Codigo, Nombre, Saldo, Alta FROM EMPRESA";
const char *const kScanRaw = "SELECT Codigo, Nombre, Saldo, Alta FROM EMPRESA";

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "server_bench: %s\n", what.toUtf8().constData());
    std::exit(1);
}

struct Data
{
    QTemporaryDir dir;
    std::shared_ptr<Server> server;
    std::unique_ptr<Session> session;
    BuiltinContext context;
    sqlite3 *raw = nullptr;
    QList<QString> keys;

    Data()
    {
        if (!dir.isValid())
            fail(QStringLiteral("no temporary folder"));
        try {
            server = Server::open(dir.path());
            {
                Session master(server, QStringLiteral("master"));
                master.execute(QStringLiteral("CREATE DATABASE BENCH"));
            }
            session = std::make_unique<Session>(server, QStringLiteral("BENCH"));
            session->execute(QString::fromUtf8(kCreateTable));
            if (!fillWithCte())
                fillRowByRow();
            const ResultSet count = session->query(QStringLiteral("SELECT COUNT(*) FROM EMPRESA"));
            if (count.rows.size() != 1 || count.rows[0].value(0).toInt() != kRows)
                fail(QStringLiteral("the table does not hold %1 rows").arg(kRows));
        } catch (const ServerError &e) {
            fail(e.message());
        }
        for (int i = 1; i <= kRows; ++i)
            keys.append(key(i));

        context.dateFormat = [] { return QStringLiteral("mm/dd/yyyy"); };
        context.defaultCollation = [] { return Server::defaultCollation(); };
        context.spid = [] { return 0; };
        context.identity = [] { return qint64(0); };
        context.rowCount = [] { return qint64(0); };
        const QByteArray file = server->databaseFile(QStringLiteral("BENCH")).toUtf8();
        // Opened as the layer opens its own connections: one thread per connection, no mutex.
        if (sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            fail(QStringLiteral("cannot open %1").arg(QString::fromUtf8(file)));
        registerBuiltins(raw, &context);
        // The same amounts as floats in a table of SQLite's own, for the raw SUM.
        try {
            session->execute(QString::fromUtf8(kCreateMovements));
            session->execute(QString::fromUtf8(kFillMovements));
            session->execute(QString::fromUtf8(kCreateUnion));
            session->execute(QString::fromUtf8(kFillUnion));
        } catch (const ServerError &e) {
            fail(e.message());
        }
        if (sqlite3_exec(raw, "CREATE TABLE raw_movimien (Id INTEGER PRIMARY KEY, Importe REAL); "
                              "INSERT INTO raw_movimien SELECT Id, Importe / 100000000.0 FROM MOVIMIEN",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(raw)));
    }
    ~Data()
    {
        sqlite3_close_v2(raw);
        session.reset();
    }

    static QString key(int i) { return QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0')); }

    bool fillWithCte()
    {
        try {
            session->execute(QString::fromUtf8(kFill));
            return true;
        } catch (const ServerError &e) {
            std::fprintf(stderr, "server_bench: filling with a CTE failed (%s); filling row by row\n",
                         e.message().toUtf8().constData());
            session->execute(QStringLiteral("DELETE EMPRESA"));
            return false;
        }
    }

    void fillRowByRow()
    {
        const QString insert = QStringLiteral(
            "INSERT INTO EMPRESA (Codigo, Nombre, CIF, Poblacion, Saldo, Alta) "
            "VALUES (:Codigo, :Nombre, :CIF, :Poblacion, :Saldo, :Alta)");
        const QString towns[] = {QStringLiteral("Bilbao"), QStringLiteral("Logroño"),
                                 QStringLiteral("Peñafiel")};
        session->execute(QStringLiteral("BEGIN TRAN"));
        QHash<QString, Variant> p;
        for (int i = 1; i <= kRows; ++i) {
            p.insert(QStringLiteral("Codigo"), Variant(key(i)));
            p.insert(QStringLiteral("Nombre"), Variant(QStringLiteral("Empresa %1 S.L.").arg(i)));
            p.insert(QStringLiteral("CIF"), Variant(QStringLiteral("B%1").arg(i * 7, 8, 10, QLatin1Char('0'))));
            p.insert(QStringLiteral("Poblacion"), Variant(towns[i % 3]));
            p.insert(QStringLiteral("Saldo"), Variant(i * 1.25));
            p.insert(QStringLiteral("Alta"), Variant::fromDateTime(40179.0 + i % 3650)); // 01/01/2010
            session->execute(insert, p);
        }
        session->execute(QStringLiteral("COMMIT"));
    }
};

Data &data()
{
    static Data d;
    return d;
}

QString textAt(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                             sqlite3_column_bytes(st, i));
}

Variant textValue(sqlite3_stmt *st, int i)
{
    return sqlite3_column_type(st, i) == SQLITE_NULL ? Variant::null() : Variant(textAt(st, i));
}

Variant amountValue(sqlite3_stmt *st, int i)
{
    return sqlite3_column_type(st, i) == SQLITE_NULL
        ? Variant::null()
        : Variant(double(sqlite3_column_int64(st, i)) / 1e8);
}

// Parsed straight from SQLite's UTF-8 text, the cheapest way to a date-time value.
Variant dateValue(sqlite3_stmt *st, int i)
{
    if (sqlite3_column_type(st, i) == SQLITE_NULL)
        return Variant::null();
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    dates::DateTime dt;
    if (dates::fromStored(p, sqlite3_column_bytes(st, i), &dt))
        return Variant::fromDateTime(dates::toTDateTime(dt));
    return Variant(textAt(st, i));
}

sqlite3_stmt *prepareRaw(const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v3(data().raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(data().raw)));
    return st;
}

void RawPointSelect(benchmark::State &state)
{
    const QList<QString> &keys = data().keys;
    sqlite3_stmt *st = prepareRaw(kPointRaw);
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        const QByteArray k = keys[i].toUtf8();
        sqlite3_bind_text(st, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        QList<QList<Variant>> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QList<Variant> row;
            row.reserve(5);
            row.append(textValue(st, 0));
            row.append(textValue(st, 1));
            row.append(textValue(st, 2));
            row.append(amountValue(st, 3));
            row.append(dateValue(st, 4));
            rows.append(std::move(row));
        }
        sqlite3_reset(st);
        found += rows.size();
        benchmark::DoNotOptimize(rows);
        i = (i + 7919) % kRows; // jumps across the key range
    }
    sqlite3_finalize(st);
    if (found != state.iterations())
        state.SkipWithError("a key was not found");
}

void LayerPointSelect(benchmark::State &state)
{
    Session &s = *data().session;
    const QList<QString> &keys = data().keys;
    const QString sql = QString::fromUtf8(kPointLayer);
    const QString name = QStringLiteral("Codigo");
    QHash<QString, Variant> params;
    int i = 0;
    qint64 found = 0;
    try {
        for (auto _ : state) {
            params.insert(name, Variant(keys[i]));
            ResultSet rs = s.query(sql, params);
            found += rs.rows.size();
            benchmark::DoNotOptimize(rs);
            i = (i + 7919) % kRows;
        }
    } catch (const ServerError &e) {
        state.SkipWithError(e.what());
        return;
    }
    if (found != state.iterations())
        state.SkipWithError("a key was not found");
}

void RawScan(benchmark::State &state)
{
    sqlite3_stmt *st = prepareRaw(kScanRaw);
    for (auto _ : state) {
        QList<QList<Variant>> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QList<Variant> row;
            row.reserve(4);
            row.append(textValue(st, 0));
            row.append(textValue(st, 1));
            row.append(amountValue(st, 2));
            row.append(dateValue(st, 3));
            rows.append(std::move(row));
        }
        sqlite3_reset(st);
        if (rows.size() != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(st);
}

void LayerScan(benchmark::State &state)
{
    Session &s = *data().session;
    const QString sql = QString::fromUtf8(kScanLayer);
    try {
        for (auto _ : state) {
            ResultSet rs = s.query(sql);
            if (rs.rows.size() != kRows)
                state.SkipWithError("wrong row count");
            benchmark::DoNotOptimize(rs);
        }
    } catch (const ServerError &e) {
        state.SkipWithError(e.what());
    }
}

void RawSum(benchmark::State &state)
{
    sqlite3_stmt *st = prepareRaw(kSumRaw);
    for (auto _ : state) {
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("no sum");
        const double total = sqlite3_column_double(st, 0);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(st);
}

void LayerSum(benchmark::State &state)
{
    Session &s = *data().session;
    const QString sql = QString::fromUtf8(kSumLayer);
    try {
        for (auto _ : state) {
            ResultSet rs = s.query(sql);
            // 0.01 + 0.02 + … + 10000.00, exactly.
            if (rs.rows.size() != 1 || rs.rows[0].value(0).toDouble() != 5000005000.0)
                state.SkipWithError("wrong sum");
            benchmark::DoNotOptimize(rs);
        }
    } catch (const ServerError &e) {
        state.SkipWithError(e.what());
    }
}

void runUnion(benchmark::State &state, const char *sql)
{
    Session &s = *data().session;
    const QString text = QString::fromUtf8(sql);
    try {
        for (auto _ : state) {
            ResultSet rs = s.query(text);
            if (rs.rows.size() != kUnionRows)
                state.SkipWithError("wrong row count");
            benchmark::DoNotOptimize(rs);
        }
    } catch (const ServerError &e) {
        state.SkipWithError(e.what());
    }
}

void LayerUnionDecimals(benchmark::State &state)
{
    runUnion(state, kUnionDecimals);
}

void LayerUnionIntegers(benchmark::State &state)
{
    runUnion(state, kUnionIntegers);
}

BENCHMARK(RawPointSelect);
BENCHMARK(LayerPointSelect);
BENCHMARK(RawScan)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerScan)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSum)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerSum)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerUnionDecimals)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerUnionIntegers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The scan materialises 100,000 rows per iteration. glibc would give that memory back to
    // the system after each iteration and fault it in again in the next, which on virtual
    // machines costs more than the scan itself; keep it, as a long-running program does.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);

    // Each benchmark runs in repetitions interleaved with the others.
    if (!InicializarRepetidas(argc, argv, 7))
        return 1;
    // The table is built, and scanned once, before anything is timed: the first scan of the
    // process grows the heap and reads the file into the page cache, for whichever side runs
    // first.
    try {
        data().session->query(QString::fromUtf8(kScanLayer));
    } catch (const ServerError &e) {
        fail(e.message());
    }
    const bool postgres = pgbench::registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto report = [&](const char *what, const char *layer, const char *raw, double goal,
                      const char *ratioName = "layer/raw") {
        const double l = reporter.median(layer);
        const double r = reporter.median(raw);
        InformarRatio(what, l < 0 || r <= 0 ? -1 : l / r, goal);
        if (l < 0 || r <= 0) {
            std::printf("%s: not measured\n", what);
            return;
        }
        const double ratio = l / r;
        std::printf("%s: %s = %.2f (goal <= %.1f)%s\n", what, ratioName, ratio, goal,
                    ratio > goal ? "  MISSED" : "");
    };
    report("point select", "LayerPointSelect", "RawPointSelect", 1.5);
    report("100,000-row scan", "LayerScan", "RawScan", 1.3);
    report("SUM over 1,000,000 decimal rows", "LayerSum", "RawSum", 1.1);
    report("100,000-row UNION ALL of decimals", "LayerUnionDecimals", "LayerUnionIntegers", 1.2,
           "decimals/integers");
    if (postgres) {
        report("PostgreSQL point select", "PgLayerPointSelect", "PgRawPointSelect", 1.5);
        report("PostgreSQL 100,000-row scan", "PgLayerScan", "PgRawScan", 1.5);
        report("PostgreSQL SUM over 1,000,000 decimal rows", "PgLayerSum", "PgRawSum", 1.2);
    } else {
        std::printf("PostgreSQL: not measured (no cluster; run under scripts/pg_cluster)\n");
    }
    benchmark::Shutdown();
    return 0;
}
