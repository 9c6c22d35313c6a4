// The SQL Server collation and LIKE of the built-ins against SQLite's own NOCASE collation
// and LIKE, in the same run, on 100,000 keys: building an index (the sort runs the
// collation about two million times), a range count through the index, and a LIKE scan.
// Prints the ratios between the fastest of interleaved repetitions.
#include "platform/server/Builtins.h"
#include "platform/server/sqlite/SqliteBuiltins.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// The figure after each key's words is drawn from 0 to 99,999, so two rows can hold the same key;
// the indexes are not unique and accept it.
constexpr int kRows = 100000;

// One in-memory database filled with pseudo-random keys. The benchmarks query table n in the
// database without the built-ins and table s in the one with them, so each side keeps its own
// collation and LIKE.
struct Database
{
    sqlite3 *db = nullptr;
    // Registered by address, so it has to live as long as the connection: the destructor's body
    // closes db before the members are destroyed.
    server::BuiltinContext context;

    explicit Database(bool builtins)
    {
        sqlite3_open(":memory:", &db);
        if (builtins)
            server::registerBuiltins(db, &context);
        // SQLite looks a column's collation up by name when the column is declared, so the
        // built-ins have to be registered before this statement.
        sqlite3_exec(db, "CREATE TABLE n (k TEXT COLLATE NOCASE); "
                         "CREATE TABLE s (k TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI)",
                     nullptr, nullptr, nullptr);
        const char *const words[] = {"Peña", "ÁLVAREZ", "garcía", "Muñoz", "lopez", "Sánchez",
                                     "PÉREZ", "martín", "Gómez", "ruiz", "Díaz", "HERNÁNDEZ"};
        // A fixed seed gives both databases the same sequence of keys, which keeps the two sides
        // comparable from run to run.
        std::mt19937 random(7);
        // One transaction around the whole fill; otherwise each of the inserts would open and
        // commit its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert[2] = {};
        sqlite3_prepare_v2(db, "INSERT INTO n VALUES (?)", -1, &insert[0], nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO s VALUES (?)", -1, &insert[1], nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string key = std::string(words[random() % 12]) + " " + words[random() % 12]
                + " " + std::to_string(random() % 100000);
            for (sqlite3_stmt *st : insert) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(st);
                // A statement that has been stepped refuses a new binding until it is reset.
                sqlite3_reset(st);
            }
        }
        for (sqlite3_stmt *st : insert)
            sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // sqlite3_close refuses while a statement is open, so the constructor and count finalize
    // theirs.
    ~Database() { sqlite3_close(db); }

    void run(const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // Gives the first column of the first row, or -1 when there is none, a failed prepare
    // included. The statement is prepared on each call, so its compilation is part of the measured
    // time.
    qint64 count(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }
};

// Built on the first call, which the benchmarks make before their loop, so the fill is not timed.
Database &withBuiltins()
{
    static Database d(true);
    return d;
}

Database &plain()
{
    static Database d(false);
    return d;
}

void CreateIndex(benchmark::State &state, Database &(*database)(), const char *table)
{
    Database &d = database();
    const std::string create = std::string("CREATE INDEX i ON ") + table + " (k)";
    for (auto _ : state) {
        d.run(create.c_str());
        // The index is dropped outside the measured time, and has to go so that the next pass can
        // create it under the same name.
        state.PauseTiming();
        d.run("DROP INDEX i");
        state.ResumeTiming();
    }
}

void RangeCount(benchmark::State &state, Database &(*database)(), const char *table)
{
    Database &d = database();
    // The database outlives this call and the library calls the function repeatedly, so the index
    // may already be there. It is built before the loop and only the count is timed.
    d.run((std::string("CREATE INDEX IF NOT EXISTS r_") + table + " ON " + table + " (k)").c_str());
    const std::string sql = std::string("SELECT count(*) FROM ") + table
        + " WHERE k > 'garcia' AND k < 'Muñoz'";
    for (auto _ : state)
        benchmark::DoNotOptimize(d.count(sql.c_str()));
}

void LikeScan(benchmark::State &state, Database &(*database)(), const char *table)
{
    Database &d = database();
    // The leading % rules out a search by prefix, so the pattern is tried on each key. \"Peña
    // lopez 1234\" matches through \"ez 1\"; \"Peña lopez 2134\" does not.
    const std::string sql = std::string("SELECT count(*) FROM ") + table + " WHERE k LIKE '%ez 1%'";
    for (auto _ : state)
        benchmark::DoNotOptimize(d.count(sql.c_str()));
}

BENCHMARK_CAPTURE(CreateIndex, nocase, plain, "n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CreateIndex, ci_ai, withBuiltins, "s")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RangeCount, nocase, plain, "n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RangeCount, ci_ai, withBuiltins, "s")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LikeScan, sqlite, plain, "n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LikeScan, ci_ai, withBuiltins, "s")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 9))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names passed in must be the registered ones: function, slash, capture name. A negative
    // ratio prints nothing but is still returned, so the LIKE call below hands it on to
    // InformarRatio.
    const auto ratio = [&](const char *name, const char *ours, const char *theirs) {
        const double r = reporter.ratioFastest(ours, theirs);
        if (r >= 0)
            std::printf("%s: %.2fx SQLite's own (medians %.2fx)\n", name, r, reporter.ratio(ours, theirs));
        return r;
    };
    ratio("index build", "CreateIndex/ci_ai", "CreateIndex/nocase");
    ratio("range count", "RangeCount/ci_ai", "RangeCount/nocase");
    InformarRatio("LIKE scan, accent-blind collation", ratio("LIKE scan", "LikeScan/ci_ai", "LikeScan/sqlite"), 1.3);
    benchmark::Shutdown();
    return 0;
}
