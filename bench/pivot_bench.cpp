// Loading the supplier-article pivot editor (TfCCOMCEPA) for one supplier over 5,000 articles,
// 1,000 of them with a terms row and 200 with range rows: the editor's temporary table is
// filled with every article, its terms row and whether it has ranges, and opened on its
// first rows; the rows it holds are counted by a statement afterwards.
// The baseline in the same run makes the same 10,000 look-ups with two prepared raw SQLite
// statements on the same company database file. Prints the ratio (goal: at most 3).
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/sqlite/SqliteBuiltins.h"
#include "platform/ui/Edit.h"
#include "purchasing/Ccomcepa.h"

#include "bench/EmpresaBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kArticulos = 5000;
constexpr int kEspecificaciones = 1000;
constexpr int kRangos = 200;

// Made by the first benchmark that runs and ended by main after the company, before the
// program's exit handlers run.
std::unique_ptr<QApplication> laAplicacion;

void Aplicacion()
{
    static int argc = 1;
    static char nombre[] = "pivot_bench";
    static char *argv[] = {nombre, nullptr};
    if (laAplicacion) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    laAplicacion = std::make_unique<QApplication>(argc, argv);
}

QString CodigoArticulo(int i)
{
    return QStringLiteral("ART-%1").arg(i, 5, 10, QLatin1Char('0'));
}

struct Pivote : EmpresaBench
{
    sqlite3 *raw = nullptr;
    server::BuiltinContext contexto;

    Pivote() : EmpresaBench("pivot_bench", {}, {"PROVEEDR", "ARTICULO", "PROVARTI", "PROVARTR", "PARAGENE"})
    {
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (1, 'Proveedor')"));
        Ejecutar(QStringLiteral("BEGIN TRANSACTION"));
        for (int i = 1; i <= kArticulos; ++i) {
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DtoLinea1, CuentaCompras) VALUES ('%1', "
                                    "'Pieza %2', %3, '600')")
                         .arg(CodigoArticulo(i))
                         .arg(i)
                         .arg(i % 7));
            // Every fifth article has a terms row, every 25th range rows.
            if (i % (kArticulos / kEspecificaciones) == 0)
                Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, Descripcion, PrecioCompra) "
                                        "VALUES (1, '%1', 'Pieza especial %2', %3)")
                             .arg(CodigoArticulo(i))
                             .arg(i)
                             .arg(1 + i % 13));
            if (i % (kArticulos / kRangos) == 0)
                Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, PrecioCompra) "
                                        "VALUES (1, '%1', 1, 2)")
                             .arg(CodigoArticulo(i)));
        }
        Ejecutar(QStringLiteral("COMMIT TRANSACTION"));
        auto srv = server::Server::open(dir.filePath(QStringLiteral("datos")));
        const QString archivo = srv->databaseFile(nucleo->Database->DatabaseName());
        if (sqlite3_open_v2(archivo.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            FalloBench("pivot_bench", QStringLiteral("the company database file does not open: ") + archivo);
        contexto.defaultCollation = [] { return server::Server::defaultCollation(); };
        server::registerBuiltins(raw, &contexto);
    }
    ~Pivote() { sqlite3_close_v2(raw); }
};

std::unique_ptr<Pivote> elPivote;

Pivote &ElPivote()
{
    Aplicacion();
    if (!elPivote) elPivote = std::make_unique<Pivote>();
    return *elPivote;
}

// The articles in key order and, for each, the terms row and the first range line.
void ConsultasPreparadas(benchmark::State &state)
{
    Pivote &p = ElPivote();
    sqlite3_stmt *articulos = nullptr, *especificacion = nullptr, *rango = nullptr;
    const auto preparar = [&](const char *sql, sqlite3_stmt **st) {
        if (sqlite3_prepare_v2(p.raw, sql, -1, st, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(p.raw));
    };
    preparar("SELECT Codigo, Descripcion, DescripcionAmpliada, CodigoAlternativo, NumeroPlano, CuentaCompras, DtoLinea1, "
             "DtoLinea2, DtoLinea3 FROM ARTICULO ORDER BY Codigo",
             &articulos);
    preparar("SELECT Descripcion, DescripcionAmpliada, CodigoAlternativo, NumeroPlano, CuentaCompras, PrecioCompra, DtoLinea1, "
             "DtoLinea2, DtoLinea3 FROM PROVARTI WHERE CodigoProveedor = ?1 AND CodigoArticulo = ?2",
             &especificacion);
    preparar("SELECT Linea FROM PROVARTR WHERE CodigoProveedor = ?1 AND CodigoArticulo = ?2 LIMIT 1", &rango);
    for (auto _ : state) {
        int filas = 0, conEspecificacion = 0, conRango = 0;
        while (sqlite3_step(articulos) == SQLITE_ROW) {
            for (int c = 1; c < 9; ++c) benchmark::DoNotOptimize(sqlite3_column_text(articulos, c));
            const unsigned char *codigo = sqlite3_column_text(articulos, 0);
            for (sqlite3_stmt *st : {especificacion, rango}) {
                sqlite3_bind_int(st, 1, 1);
                sqlite3_bind_text(st, 2, reinterpret_cast<const char *>(codigo), -1, SQLITE_TRANSIENT);
            }
            if (sqlite3_step(especificacion) == SQLITE_ROW) {
                for (int c = 0; c < 9; ++c) benchmark::DoNotOptimize(sqlite3_column_text(especificacion, c));
                ++conEspecificacion;
            }
            if (sqlite3_step(rango) == SQLITE_ROW) ++conRango;
            sqlite3_reset(especificacion);
            sqlite3_reset(rango);
            ++filas;
        }
        sqlite3_reset(articulos);
        if (filas != kArticulos || conEspecificacion != kEspecificaciones || conRango != kRangos)
            state.SkipWithError("the look-ups did not find every article, terms row and range");
    }
    for (sqlite3_stmt *st : {articulos, especificacion, rango}) sqlite3_finalize(st);
}

// The editor's load of the pivot for supplier 1.
void CargaPivote(benchmark::State &state)
{
    ElPivote();
    TfCCOMCEPA forma(nullptr);
    forma.EditCodigoMaestro->setText(QStringLiteral("1"));
    int filas = 0;
    for (auto _ : state) {
        forma.CargarEspecificaciones(nullptr);
        filas = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM ") + forma.Temporal->TableName(),
                                                   QStringLiteral("DatabaseGeneral"), QStringLiteral("Silencio"))
                    .toInt();
        if (filas != kArticulos) {
            state.SkipWithError("the pivot did not load every article");
            return;
        }
    }
    state.counters["filas"] = filas;
}

BENCHMARK(ConsultasPreparadas)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(CargaPivote)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.ratio("CargaPivote", "ConsultasPreparadas");
    InformarRatio("pivot of one supplier", r, 3.0);
    if (r >= 0)
        std::printf("pivot of one supplier over %d articles (%d terms rows, %d with ranges): load %.2fx the same "
                    "look-ups as prepared SQLite statements (goal: at most 3x)\n",
                    kArticulos, kEspecificaciones, kRangos, r);
    std::fflush(stdout);
    elPivote.reset();
    laAplicacion.reset();
    benchmark::Shutdown();
    return 0;
}
