// The explosion of an article's structure through the server's table function against a
// recursive query written directly in SQLite, on the same database file: a structure of five
// levels and 1,000 components, sub-assemblies holding four components each. Prints the ratio.
#include "platform/server/Builtins.h"
#include "platform/server/sqlite/SqliteBuiltins.h"

#include "bench/RatioReporter.h"

#include <QDir>
#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Levels one to four hold 4 + 16 + 64 + 256 = 340 rows, so kComponentes has to stay above 340 for
// the fifth level, the only one with parts, to exist.
constexpr int kComponentes = 1000;
constexpr int kNiveles = 5;
constexpr int kPorConjunto = 4;

struct Database
{
    sqlite3 *db = nullptr;
    server::BuiltinContext context;
    std::string file;

    Database()
    {
        file = QDir::temp().filePath(QStringLiteral("structure_bench.db")).toStdString();
        // A file left by an earlier run would already hold COMPONEN and its keys, and the inserts
        // would collide with them.
        std::remove(file.c_str());
        sqlite3_open(file.c_str(), &db);
        // Comes before the CREATE TABLE because SQLite itself has neither the collation the
        // columns name nor the table function measured below.
        server::registerBuiltins(db, &context);
        run("CREATE TABLE COMPONEN (CodigoArticulo TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI NOT NULL, "
            "CodigoRuta TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI NOT NULL, NumeroSecuencia INTEGER NOT NULL, "
            "CodigoComponente TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI, "
            "CodigoRutaComponente TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI, Cantidad REAL, "
            "Tipo TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI, NumeroOperacion INTEGER, "
            "PRIMARY KEY (CodigoArticulo, CodigoRuta, NumeroSecuencia))");
        // One transaction for all the inserts; otherwise each row would be its own commit to disk.
        run("BEGIN");
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO COMPONEN VALUES (?1, 'R1', ?2, ?3, 'R1', 2, ?4, 10)", -1, &insert, nullptr);
        // Level by level: each sub-assembly of a level gets its components until the
        // structure has kComponentes; the last level holds parts.
        std::vector<std::string> padres{"RAIZ"};
        int total = 0;
        for (int nivel = 1; nivel <= kNiveles && total < kComponentes; ++nivel) {
            std::vector<std::string> hijos;
            const int restantes = kComponentes - total;
            // The last level shares out what is left, rounded up: 660 rows over 256 parents gives
            // (660 + 255) / 256 = 3 each. The inner loop stops at the total, so the first 220
            // parents get three parts and the other 36 stay empty.
            const int porPadre = nivel == kNiveles ? (restantes + int(padres.size()) - 1) / int(padres.size()) : kPorConjunto;
            for (const std::string &padre : padres) {
                for (int s = 1; s <= porPadre && total < kComponentes; ++s) {
                    const std::string codigo = padre + "." + std::to_string(s);
                    const char *tipo = nivel == kNiveles ? "Pieza" : "Conjunto";
                    // SQLite copies the codes, since codigo dies at the end of each pass while its
                    // binding outlives the reset; the literal in tipo needs no copy.
                    sqlite3_bind_text(insert, 1, padre.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(insert, 2, s);
                    sqlite3_bind_text(insert, 3, codigo.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(insert, 4, tipo, -1, SQLITE_STATIC);
                    sqlite3_step(insert);
                    sqlite3_reset(insert);
                    hijos.push_back(codigo);
                    ++total;
                }
            }
            padres = hijos;
        }
        sqlite3_finalize(insert);
        run("COMMIT");
    }
    ~Database()
    {
        sqlite3_close(db);
        std::remove(file.c_str());
    }

    // Errors are not reported here; a failed setup shows up as a wrong count in Explosion.
    void run(const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    qint64 count(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        // A statement that does not prepare leaves st null, the step then returns no row and the
        // result is -1, which never equals kComponentes.
        const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }
};

Database &database()
{
    static Database d;
    return d;
}

void Explosion(benchmark::State &state, const char *sql)
{
    Database &d = database();
    // This untimed call also builds the database on first use, keeping the setup out of the
    // measurement. The timed calls prepare, step and finalize each time, so both sides pay for
    // parsing.
    if (d.count(sql) != kComponentes) {
        state.SkipWithError("the explosion does not list every component");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(d.count(sql));
}

BENCHMARK_CAPTURE(Explosion, function, "SELECT count(*) FROM fnpralix_explosioncomponentes('RAIZ', 'R1')")
    ->Unit(benchmark::kMillisecond);
// Only rows of type 'Conjunto' are expanded, so the recursion ends at the parts. Quantities
// multiply on the way down, 2 at level one and 32 at level five, though only the row count is
// read.
BENCHMARK_CAPTURE(Explosion, recursive,
                  "WITH RECURSIVE t(articulo, ruta, cantidad, tipo) AS ("
                  " SELECT CodigoComponente, CodigoRutaComponente, Cantidad, Tipo FROM COMPONEN"
                  "  WHERE CodigoArticulo = 'RAIZ' AND CodigoRuta = 'R1'"
                  " UNION ALL"
                  " SELECT c.CodigoComponente, c.CodigoRutaComponente, c.Cantidad * t.cantidad, c.Tipo"
                  "  FROM t JOIN COMPONEN c ON c.CodigoArticulo = t.articulo AND c.CodigoRuta = t.ruta"
                  "  WHERE t.tipo = 'Conjunto')"
                  " SELECT count(*) FROM t")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names are the function and capture names joined by a slash, so renaming a capture above
    // means changing them here.
    const double r = reporter.ratio("Explosion/function", "Explosion/recursive");
    InformarRatio("structure explosion function", r, 3.0);
    if (r >= 0) std::printf("structure explosion: %.2fx the recursive query\n", r);
    benchmark::Shutdown();
    return 0;
}
