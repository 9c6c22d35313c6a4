// The keyed table TKRMTable on a 1,000,000-row table against raw prepared SQLite on the same
// database file, in the same run: opening with its first window against a raw LIMIT 50, FindKey
// of a key outside the window against a raw indexed point lookup (and beside it FindKey's
// own statement run raw, what the search costs SQLite alone), and Next over 100,000 rows
// against raw stepping of the same rows (TableBenchTabla.h). On a PostgreSQL cluster (run under
// scripts/pg_cluster) the same is measured against raw prepared libpq (TableBenchPostgres.h).
// Prints the ratios against their goals (≤ 1.5×, ≤ 2×, ≤ 2×), between the fastest of nine
// interleaved repetitions of each side (the medians' ratio beside them), and the growth of the heap memory
// in use per 100,000 rows a walk with Next passes (with the resident memory beside it): a table
// holds one window whatever the number of rows walked, so the goal is no growth (at most 1 MB,
// 10 bytes a row). A goal missed is marked "MISSED".
#include "genew/datos/KRMDatabase.h"
#include "platform/server/Server.h"

#include <QTemporaryDir>
#include "bench/RatioReporter.h"
#include "bench/TableBenchPostgres.h"
#include "bench/TableBenchTabla.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

using namespace tablebench;

namespace {

// Growth of resident memory allowed per 100,000 rows walked, in kB.
constexpr double kCrecimientoMaximoKB = 1024;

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
        db->Execute(QString::fromUtf8(kCreateTable));
        db->Execute(QStringLiteral(
            "WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
            "INSERT INTO ARTICULO (CODIGO, NOMBRE, PRECIO, UNIDADES) "
            "SELECT i, 'Articulo ' + CAST(i AS VARCHAR(10)), i * 1.5, i FROM N")
                        .arg(kRows));
        // Opened as the layer opens its own connections: one thread per connection, no mutex.
        sqlite3_open_v2(srv->databaseFile(QStringLiteral("BENCH")).toUtf8().constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    ~Data() { sqlite3_close_v2(raw); }
};

Data &data()
{
    static Data d;
    return d;
}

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
        TiempoManual tiempo(state);
        std::vector<Fila> filas;
        while (sqlite3_step(st) == SQLITE_ROW) filas.push_back(LeerFila(st));
        sqlite3_reset(st);
        benchmark::DoNotOptimize(filas);
        tiempo.Fin();
    }
    sqlite3_finalize(st);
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
        clave = SiguienteClave(clave);
    }
    sqlite3_finalize(st);
}

// FindKey's own statement for a whole key, raw: the row and whether rows lie before and
// after it, which the table needs for its real beginning and end. What it costs over the
// plain point lookup is the part of FindKey's ratio no layer can take away.
void RawFindKeyStatement(benchmark::State &state)
{
    sqlite3_stmt *st = Preparar("SELECT CODIGO, NOMBRE, PRECIO, UNIDADES, "
                                "(SELECT 1 FROM ARTICULO WHERE CODIGO < ?1 ORDER BY CODIGO DESC LIMIT 1), "
                                "(SELECT 1 FROM ARTICULO WHERE CODIGO > ?1 ORDER BY CODIGO LIMIT 1) "
                                "FROM ARTICULO WHERE CODIGO = ?1");
    int clave = 500000;
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, clave);
        std::vector<Fila> filas;
        bool extremos[2] = {false, false};
        while (sqlite3_step(st) == SQLITE_ROW) {
            filas.push_back(LeerFila(st));
            extremos[0] = sqlite3_column_type(st, 4) != SQLITE_NULL;
            extremos[1] = sqlite3_column_type(st, 5) != SQLITE_NULL;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(filas);
        benchmark::DoNotOptimize(extremos);
        clave = SiguienteClave(clave);
    }
    sqlite3_finalize(st);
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

// The table side on a connection, under the engine's prefix ("" or "Pg").
void RegistrarTabla(const std::string &prefijo, TKRMDatabase *db)
{
    benchmark::RegisterBenchmark((prefijo + "TableOpen").c_str(), TableOpen, db)->UseManualTime();
    benchmark::RegisterBenchmark((prefijo + "TableFindKey").c_str(), TableFindKey, db);
    benchmark::RegisterBenchmark((prefijo + "TableNext").c_str(), TableNext, db)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    // Freed memory stays with the process, so that resident memory shows the most it held.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (!InicializarRepetidas(argc, argv, 9)) return 1;

    data();
    const Memoria memoria = CrecimientoMemoria(data().db.get());
    benchmark::RegisterBenchmark("RawFirstWindow", RawFirstWindow)->UseManualTime();
    benchmark::RegisterBenchmark("RawPointLookup", RawPointLookup);
    benchmark::RegisterBenchmark("RawFindKeyStatement", RawFindKeyStatement);
    benchmark::RegisterBenchmark("RawStep", RawStep)->Unit(benchmark::kMillisecond);
    RegistrarTabla("", data().db.get());

    const bool postgres = pgsite::available();
    Memoria memoriaPg;
    if (postgres) {
        memoriaPg = CrecimientoMemoria(&pg::data().db);
        benchmark::RegisterBenchmark("PgRawFirstWindow", pg::PgRawFirstWindow)->UseManualTime();
        benchmark::RegisterBenchmark("PgRawPointLookup", pg::PgRawPointLookup);
        benchmark::RegisterBenchmark("PgRawStep", pg::PgRawStep)->Unit(benchmark::kMillisecond);
        RegistrarTabla("Pg", &pg::data().db);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto informar = [&](const char *que, const std::string &tabla, const std::string &raw, const char *base,
                              double objetivo) {
        const double r = reporter.ratioFastest(tabla, raw);
        InformarRatio(que, r, objetivo);
        if (r < 0) {
            std::printf("%s: not measured\n", que);
            return;
        }
        std::printf("%s: %.2fx %s (goal <= %.1fx; medians %.2fx)%s\n", que, r, base, objetivo,
                    reporter.ratio(tabla, raw), r > objetivo ? "  MISSED" : "");
    };
    const auto informarMemoria = [](const char *que, const Memoria &m) {
        const double c = m.crecimientoPor100000();
        std::printf("%s: %+.0f kB in use per 100,000 rows walked (goal <= %.0f kB)%s\n"
                    "  in use %ld kB after 2,000 rows, %ld kB after %d more; resident %ld kB, %ld kB\n",
                    que, c, kCrecimientoMaximoKB, c > kCrecimientoMaximoKB ? "  MISSED" : "", m.antes, m.despues,
                    kWalkMemoria, m.residenteAntes, m.residenteDespues);
    };
    informar("keyed table open + first window", "TableOpen", "RawFirstWindow", "raw LIMIT 50", 1.3);
    informar("keyed table FindKey", "TableFindKey", "RawPointLookup", "raw point lookup", 1.5);
    informar("keyed table Next over 100,000", "TableNext", "RawStep", "raw stepping", 1.5);
    const double sentencia = reporter.ratioFastest("RawFindKeyStatement", "RawPointLookup");
    if (sentencia >= 0)
        std::printf("FindKey's own statement run raw: %.2fx raw point lookup (medians %.2fx); FindKey: %.2fx "
                    "that statement\n",
                    sentencia, reporter.ratio("RawFindKeyStatement", "RawPointLookup"),
                    reporter.ratioFastest("TableFindKey", "RawFindKeyStatement"));
    informarMemoria("memory", memoria);
    if (postgres) {
        informar("PostgreSQL open + first window", "PgTableOpen", "PgRawFirstWindow", "raw LIMIT 50", 1.5);
        informar("PostgreSQL FindKey", "PgTableFindKey", "PgRawPointLookup", "raw point lookup", 2.0);
        informar("PostgreSQL Next over 100,000", "PgTableNext", "PgRawStep", "raw rows", 2.0);
        informarMemoria("PostgreSQL memory", memoriaPg);
    } else {
        std::printf("PostgreSQL: not measured (no cluster; run under scripts/pg_cluster)\n");
    }
    benchmark::Shutdown();
    return 0;
}
