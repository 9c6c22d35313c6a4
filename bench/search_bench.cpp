// The general search's word condition on 100,000 rows of 20 text columns: two words that match
// nothing (so every row is read and tested), run through EjecutarQuery with the statement the
// search builds (the columns concatenated with ISNULL and CAST, accent classes in the
// patterns, TOP 100, key order), against raw SQLite on the same database file with the
// server's built-ins registered (same collation and LIKE) and the columns joined by ||.
// Prints the ratio between the fastest of interleaved repetitions (goal: ≤ 1.5×).
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/GenebusgCondiciones.h"
#include "genew/modulo/Genemodu.h"
#include "platform/server/Builtins.h"
#include "platform/server/sqlite/SqliteBuiltins.h"
#include "platform/server/Server.h"

#include "bench/BaseDatosBench.h"
#include "bench/RatioReporter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 20;
// The filled texts all read "Artículo", a number and "de la serie", so neither word occurs in
// them. A word that did match would let the limit of 100 rows end the scan early, and the two
// sides would no longer be timed over the whole table.
const QString kTexto = QStringLiteral("zumbido,xilofón");

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<TKRMDatabase> db;
    sqlite3 *raw = nullptr;
    // registerBuiltins gets the address of this object, so it is a member and lasts as long as the
    // raw connection.
    server::BuiltinContext context;
    QList<genebusg::CampoBusqueda> campos;
    std::string rawSql;

    Data()
    {
        auto srv = AbrirBaseDatosBench(dir, db);

        QString columnas, valores;
        campos << genebusg::CampoBusqueda{QStringLiteral("Codigo"), QStringLiteral("ftInteger"), 0};
        // The column list, the values and the search fields grow in step, because the INSERT below
        // names no columns and relies on their order. Row i holds i * c in column c: row 7 has
        // "Artículo 21 de la serie" in Texto3. The longest text, with 2000000 in it, takes 28 of
        // the 40 characters.
        for (int c = 1; c <= kColumns; ++c) {
            const QString nombre = QStringLiteral("Texto%1").arg(c);
            columnas += QStringLiteral(", ") + nombre + QStringLiteral(" VARCHAR(40) NULL");
            valores += QStringLiteral(", 'Artículo ' + CAST(i * %1 AS VARCHAR(10)) + ' de la serie'").arg(c);
            campos << genebusg::CampoBusqueda{nombre, QStringLiteral("ftString"), 40};
        }
        db->Execute(QStringLiteral("CREATE TABLE BUSCA (Codigo INT NOT NULL") + columnas
                    + QStringLiteral(", CONSTRAINT BUSCA_Clave1 PRIMARY KEY (Codigo))"));
        db->Execute(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                   "INSERT INTO BUSCA SELECT i")
                        .arg(kRows)
                    + valores + QStringLiteral(" FROM N"));

        sqlite3_open_v2(srv->databaseFile(QStringLiteral("BENCH")).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        context.defaultCollation = [] { return server::Server::defaultCollation(); };
        server::registerBuiltins(raw, &context);
        std::string concatenadas = "CAST(Codigo AS TEXT)";
        // The text columns allow NULL, and || with a NULL gives NULL, which would blank the whole
        // row's text; hence ifnull on each.
        for (int c = 1; c <= kColumns; ++c) concatenadas += " || ' ' || ifnull(Texto" + std::to_string(c) + ", '')";
        std::string where;
        // The words are joined by OR, so a row that fails the first pattern is still tested
        // against the second, and each test builds the joined text anew.
        for (const QString &palabra : kTexto.split(u',')) {
            if (!where.empty()) where += " OR ";
            where += "(" + concatenadas + " LIKE '%" + genebusg::PatronPalabra(palabra).toStdString() + "%')";
        }
        rawSql = "SELECT * FROM BUSCA WHERE " + where + " ORDER BY Codigo LIMIT 100";
    }
    // This body runs before the members are destroyed: the raw connection is closed and the
    // kernel's connections are replaced by an empty set while db still exists. The members then go
    // in reverse order, so the folder, declared first, is removed last.
    ~Data()
    {
        sqlite3_close_v2(raw);
        AsignarConexionesKernel(TConexionesKernel());
    }
};

// The table is built on the first call. Both benchmarks make that call before their timed loop, so
// the filling is not measured.
Data &data()
{
    static Data d;
    return d;
}

void RawSearch(benchmark::State &state)
{
    // Prepared once outside the loop, so the raw time covers only stepping and resetting.
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(data().raw, data().rawSql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(data().raw));
        return;
    }
    for (auto _ : state) {
        int filas = 0;
        while (sqlite3_step(st) == SQLITE_ROW) ++filas;
        // Ends this read and rewinds the statement, so the next iteration starts again from the
        // first row.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(filas);
    }
    sqlite3_finalize(st);
}

void GeneralSearch(benchmark::State &state)
{
    // The statement text is built once, outside the time; opening, counting and closing the query
    // are timed in each iteration.
    const QString sentencia = genebusg::SentenciaBusqueda(QStringLiteral("BUSCA"), QString(), QStringLiteral("100"), QString(),
                                                          QString(), genebusg::CondicionPalabras(kTexto, data().campos),
                                                          QStringLiteral("Codigo"));
    TKRMQuery q;
    q.SetSQLText(sentencia);
    for (auto _ : state) {
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Silencio,TimeOut=0"))) {
            state.SkipWithError("the search failed");
            return;
        }
        benchmark::DoNotOptimize(q.RecordCount());
        // Closed inside the loop so that the next iteration runs the search again on a closed
        // query.
        q.Close();
    }
}

// main looks up the results by these function names, so renaming one means changing the strings
// there too.
BENCHMARK(RawSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 7))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.ratioFastest("GeneralSearch", "RawSearch");
    InformarRatio("general search, two words matching nothing", r, 1.5);
    // A negative ratio still goes to InformarRatio, but the line with the figures is not printed
    // for it.
    if (r >= 0)
        std::printf("general search, two words matching nothing: %.2fx raw SQLite (goal <= 1.5x; medians %.2fx)\n", r,
                    reporter.ratio("GeneralSearch", "RawSearch"));
    benchmark::Shutdown();
    return 0;
}
