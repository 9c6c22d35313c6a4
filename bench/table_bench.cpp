// The keyed table TKRMTable on a 1,000,000-row table against raw prepared SQLite on the same
// database file, in the same run: opening with its first window against a raw LIMIT 50, FindKey
// of a key outside the window against a raw indexed point lookup, and Next over 100,000 rows
// against raw stepping of the same rows. Prints the ratios (goals: ≤ 2×, ≤ 3×, ≤ 3×) and the
// resident memory before and after the walk, which stays bounded by the window.
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"

#include <QFile>
#include <QTemporaryDir>
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000000;
constexpr int kWalk = 100000;

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<TKRMDatabase> db;
    sqlite3 *raw = nullptr;

    Data()
    {
        auto srv = server::Server::open(dir.path());
        srv->createDatabase(QStringLiteral("BENCH"));
        db = std::make_unique<TKRMDatabase>();
        db->SetDatabaseName(QStringLiteral("BENCH"));
        db->SetServerName(dir.path());
        db->FormatoFechaSQL = QStringLiteral("mm/dd/yyyy");
        db->Open();
        db->Execute(QStringLiteral(
            "CREATE TABLE ARTICULO (CODIGO INT NOT NULL, NOMBRE VARCHAR(40) NULL, PRECIO DECIMAL(12,4) NULL, "
            "UNIDADES INT NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (CODIGO))"));
        db->Execute(QStringLiteral(
            "WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 1000000) "
            "INSERT INTO ARTICULO (CODIGO, NOMBRE, PRECIO, UNIDADES) "
            "SELECT i, 'Articulo ' + CAST(i AS VARCHAR(10)), i * 1.5, i FROM N"));
        sqlite3_open_v2(srv->databaseFile(QStringLiteral("BENCH")).toUtf8().constData(), &raw,
                        SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Data() { sqlite3_close_v2(raw); }
};

Data &data()
{
    static Data d;
    return d;
}

// One row as the caller of a raw statement keeps it.
struct Fila
{
    qint64 codigo;
    QString nombre;
    double precio;
    qint64 unidades;
};

Fila LeerFila(sqlite3_stmt *st)
{
    return Fila{sqlite3_column_int64(st, 0),
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1)),
                sqlite3_column_double(st, 2), sqlite3_column_int64(st, 3)};
}

sqlite3_stmt *Preparar(const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v3(data().raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    return st;
}

void RawFirstWindow(benchmark::State &state)
{
    sqlite3_stmt *st = Preparar("SELECT CODIGO, NOMBRE, PRECIO, UNIDADES FROM ARTICULO ORDER BY CODIGO LIMIT 50");
    for (auto _ : state) {
        std::vector<Fila> filas;
        while (sqlite3_step(st) == SQLITE_ROW) filas.push_back(LeerFila(st));
        sqlite3_reset(st);
        benchmark::DoNotOptimize(filas);
    }
    sqlite3_finalize(st);
}

void TableOpen(benchmark::State &state)
{
    TKRMTable t;
    t.SetConnection(data().db.get());
    t.SetTableName(QStringLiteral("ARTICULO"));
    for (auto _ : state) {
        t.Open();
        benchmark::DoNotOptimize(t.FieldByName(QStringLiteral("NOMBRE"))->AsString());
        state.PauseTiming();
        t.Close();
        state.ResumeTiming();
    }
}

void RawPointLookup(benchmark::State &state)
{
    sqlite3_stmt *st = Preparar("SELECT CODIGO, NOMBRE, PRECIO, UNIDADES FROM ARTICULO WHERE CODIGO = ?1");
    int clave = 500000;
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, clave);
        std::vector<Fila> filas;
        while (sqlite3_step(st) == SQLITE_ROW) filas.push_back(LeerFila(st));
        sqlite3_reset(st);
        benchmark::DoNotOptimize(filas);
        clave = (clave + 7919) % kRows + 1;
    }
    sqlite3_finalize(st);
}

void TableFindKey(benchmark::State &state)
{
    TKRMTable t;
    t.SetConnection(data().db.get());
    t.SetTableName(QStringLiteral("ARTICULO"));
    t.Open();
    int clave = 500000;
    for (auto _ : state) {
        if (!t.FindKey({Variant(clave)})) state.SkipWithError("key not found");
        clave = (clave + 7919) % kRows + 1;
    }
}

void RawStep(benchmark::State &state)
{
    sqlite3_stmt *st = Preparar("SELECT CODIGO, NOMBRE, PRECIO, UNIDADES FROM ARTICULO ORDER BY CODIGO");
    for (auto _ : state) {
        int n = 0;
        while (n < kWalk && sqlite3_step(st) == SQLITE_ROW) {
            Fila f = LeerFila(st);
            benchmark::DoNotOptimize(f);
            ++n;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void TableNext(benchmark::State &state)
{
    TKRMTable t;
    t.SetConnection(data().db.get());
    t.SetTableName(QStringLiteral("ARTICULO"));
    TField *nombre = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        t.Close();
        t.Open();
        state.ResumeTiming();
        for (int n = 0; n < kWalk && !t.Eof(); ++n) {
            nombre = t.FieldByName(QStringLiteral("NOMBRE"));
            benchmark::DoNotOptimize(nombre->AsString());
            t.Next();
        }
    }
}

BENCHMARK(RawFirstWindow);
BENCHMARK(TableOpen);
BENCHMARK(RawPointLookup);
BENCHMARK(TableFindKey);
BENCHMARK(RawStep)->Unit(benchmark::kMillisecond);
BENCHMARK(TableNext)->Unit(benchmark::kMillisecond);

// Resident memory of the process in kB (Linux).
long ResidenteKB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    data();

    // Memory: a walk over the whole table keeps one window of rows, whatever the table's size.
    long antes = 0, durante = 0;
    {
        TKRMTable t;
        t.SetConnection(data().db.get());
        t.SetTableName(QStringLiteral("ARTICULO"));
        t.Open();
        for (int n = 0; n < 2000; ++n) t.Next();
        antes = ResidenteKB();
        for (int n = 0; n < 5 * kWalk; ++n) t.Next();
        durante = ResidenteKB();
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char *tabla, const char *raw) { return reporter.ratio(tabla, raw); };
    std::printf("open + first window: %.2fx raw LIMIT 50 (goal <= 2x)\n", ratio("TableOpen", "RawFirstWindow"));
    std::printf("FindKey:             %.2fx raw point lookup (goal <= 3x)\n", ratio("TableFindKey", "RawPointLookup"));
    std::printf("Next over 100,000:   %.2fx raw stepping (goal <= 3x)\n", ratio("TableNext", "RawStep"));
    std::printf("resident memory: %ld kB after 2,000 rows, %ld kB after 502,000 rows\n", antes, durante);
    benchmark::Shutdown();
    return 0;
}
