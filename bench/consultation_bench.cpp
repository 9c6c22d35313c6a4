// The consultation of supplier offers (TfOPROCOFE) run on 1,000 offers of 10 lines each with
// the totals valued in the base currency: the statement with the server's totals function per
// offer, the load into the client data set and the totals of the panels. The baseline in the
// same run reads the same headers from raw SQLite and sums their lines with one grouped query.
// Prints the ratio of the fastest repetitions (goal: at most 2) and that of the medians.
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/sqlite/SqliteBuiltins.h"
#include "platform/server/sqlite/SupplierOfferObjects.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Panel.h"
#include "supplier_offers/OPROCOFE.h"

#include "bench/BaseDatosBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The two sizes fill the INSERT statements, and kOfertas is also what both benchmarks check their
// row counts against, so a partial load is reported as an error.
constexpr int kOfertas = 1000;
constexpr int kLineas = 10;

// Ends the process with status 1, for failures in preparing the data that leave nothing to
// measure.
[[noreturn]] void Fallo(const QString &que)
{
    std::fprintf(stderr, "consultation_bench: %s\n", que.toUtf8().constData());
    std::exit(1);
}

// Creates the application on the first call and does nothing on later ones. QApplication keeps
// references to argc and argv, so they are static like the object itself, and the platform
// variable has to be set before the constructor reads it. The offscreen platform needs no display.
void Aplicacion()
{
    static int argc = 1;
    static char nombre[] = "consultation_bench";
    static char *argv[] = {nombre, nullptr};
    static const bool plataforma = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)plataforma;
    static QApplication aplicacion(argc, argv);
}

// The data both sides read, reached through two connections to one database file: db, which fills
// it, and raw, a plain SQLite handle for the baseline.
struct Datos
{
    // Declared first and so destroyed last: the folder is removed after db has been released.
    QTemporaryDir dir;
    std::unique_ptr<TKRMDatabase> db;
    sqlite3 *raw = nullptr;
    server::BuiltinContext contexto;
    int anio = ObtenerAnio(Date());

    Datos()
    {
        if (!dir.isValid()) Fallo(QStringLiteral("no temporary folder"));
        server::registerSupplierOfferObjects();
        auto srv = AbrirBaseDatosBench(dir, db);

        db->Execute(QStringLiteral(
            "CREATE TABLE OFERTAP (NumeroOferta INT NOT NULL, Fecha DATETIME NULL, FechaValidez DATETIME NULL, "
            "  CodigoProveedor INT NULL, Nombre VARCHAR(40) NULL, NuestraReferencia VARCHAR(20) NULL, "
            "  EstadoGlobal VARCHAR(10) NULL, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL, DtoComercial FLOAT NULL, "
            "  DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, "
            "  CONSTRAINT OFERTAP_Clave1 PRIMARY KEY (NumeroOferta))"));
        db->Execute(QStringLiteral(
            "CREATE TABLE LOFERTAP (NumeroOferta INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
            "  Importe FLOAT NULL, PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL, "
            "  CONSTRAINT LOFERTAP_Clave1 PRIMARY KEY (NumeroOferta, Linea))"));
        db->Execute(QStringLiteral("CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Abreviatura VARCHAR(5) NULL, "
                                   "Decimales SMALLINT NULL)"));
        db->Execute(QStringLiteral("CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, CodigoMonedaBase SMALLINT NULL, "
                                   "TipoCambioInvertido VARCHAR(2) NULL, DtosCascadaCompra VARCHAR(2) NULL, "
                                   "IVARgoFinanciacionCompra VARCHAR(2) NULL)"));
        db->Execute(QStringLiteral("CREATE TABLE PROVEEDR (Codigo INT NOT NULL PRIMARY KEY, Nombre VARCHAR(40) NULL, "
                                   "RgoFinancSBaseMasIVA VARCHAR(2) NULL)"));
        // Codes 1 and 2 are those that 1 + i % 2 gives the offers below: offer 3 gets currency 2
        // at a rate of 1.25, offer 4 currency 1 at a rate of 1. PARAGENE names currency 1 as the
        // base, so only the odd offers are in another currency.
        db->Execute(QStringLiteral("INSERT INTO MONEDA VALUES (1, 'EUR', 2), (2, 'USD', 2)"));
        db->Execute(QStringLiteral("INSERT INTO PARAGENE VALUES (1, 1, 'NO', 'SI', 'NO')"));
        // The offers take their supplier from 7 + i % 2, so these two codes cover them all.
        db->Execute(QStringLiteral("INSERT INTO PROVEEDR VALUES (7, 'Tornillos', 'NO'), (8, 'Tuercas', 'NO')"));
        // Offers dated in the current year, half of them in dollars; ten lines each.
        db->Execute(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                   "INSERT INTO OFERTAP SELECT i, '%2-03-01', NULL, 7 + i % 2, 'Proveedor', 'REF', "
                                   "'Ofertada', 1 + i % 2, 1 + (i % 2) * 0.25, 2, 0, 1, 0 FROM N")
                        .arg(kOfertas)
                        .arg(anio));
        db->Execute(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1), "
                                   "L (l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM L WHERE l < %2) "
                                   "INSERT INTO LOFERTAP SELECT i, l, l, l * 10.5, 21, 0, 'Ofertada' FROM N, L")
                        .arg(kOfertas)
                        .arg(kLineas));

        // Opened once the tables are filled. Without SQLITE_OPEN_CREATE a wrong path is an error
        // here instead of a new, empty database.
        if (sqlite3_open_v2(srv->databaseFile(QStringLiteral("BENCH")).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE,
                            nullptr)
            != SQLITE_OK)
            Fallo(QStringLiteral("the database file does not open"));
        contexto.defaultCollation = [] { return server::Server::defaultCollation(); };
        // Keeps the address of contexto, whose default collation is set beforehand; the destructor
        // closes raw while contexto still exists.
        server::registerBuiltins(raw, &contexto);
    }
    ~Datos()
    {
        sqlite3_close_v2(raw);
        // Runs in the destructor's body, before the member db is destroyed, so the kernel's
        // connections are replaced by a default set while the database object still exists.
        AsignarConexionesKernel(TConexionesKernel());
    }
};

// The first call creates and fills the database. Both benchmarks make it before their loop, so
// that work stays out of the times.
Datos &datos()
{
    static Datos d;
    return d;
}

// The headers and their lines' base and total summed by one grouped query, every column read.
void LecturaAgrupada(benchmark::State &state)
{
    // Base and Total have to stay the last two columns, since the loop finds them by counting back
    // from the end. The join would drop an offer without lines; here each one has ten.
    const char *sql = "SELECT O.*, T.Base, T.Total FROM OFERTAP O JOIN (SELECT NumeroOferta, SUM(Importe) AS Base, "
                      "SUM(Importe * (1 + PorcentajeIVA / 100)) AS Total FROM LOFERTAP GROUP BY NumeroOferta) T "
                      "ON T.NumeroOferta = O.NumeroOferta ORDER BY O.NumeroOferta";
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(datos().raw, sql, -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(datos().raw));
        return;
    }
    for (auto _ : state) {
        int filas = 0;
        double base = 0, total = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int columnas = sqlite3_column_count(st);
            // SQLite converts a column's value when it is asked for, so reading each header column
            // as text makes the baseline pay for it. Of the 15 columns, 0 to 12 are the header, 13
            // is the base and 14 the total.
            for (int c = 0; c < columnas - 2; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            base += sqlite3_column_double(st, columnas - 2);
            total += sqlite3_column_double(st, columnas - 1);
            ++filas;
        }
        // Rewinds the statement for the next pass. The loop above ends on an error as well as at
        // the last row, and the row count tells the two apart.
        sqlite3_reset(st);
        if (filas != kOfertas) state.SkipWithError("the grouped query did not read every offer");
        benchmark::DoNotOptimize(base + total);
    }
    sqlite3_finalize(st);
}

// The consultation form's run with the totals in the base currency.
void ConsultaOfertas(benchmark::State &state)
{
    // Qt needs its application object before any widget is made, and the data is prepared before
    // the form is built.
    Aplicacion();
    datos();
    TfOPROCOFE forma(nullptr);
    forma.ValoracionEnMonedaBase->setChecked(true);
    for (auto _ : state) {
        // The click handler is called directly, without an event, and its results are checked as
        // soon as it returns. The form is built once outside the loop, so its construction is not
        // timed.
        forma.pbAplicarClick(nullptr);
        if (forma.ClientDataSet1->RecordCount() != kOfertas) {
            state.SkipWithError("the consultation did not load every offer");
            return;
        }
        // A caption of blanks alone counts as no totals.
        if (forma.PanelTotalOfertas->Caption().trimmed().isEmpty()) {
            state.SkipWithError("the consultation showed no totals");
            return;
        }
    }
    state.counters["ofertas"] = forma.ClientDataSet1->RecordCount();
}

BENCHMARK(LecturaAgrupada)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(ConsultaOfertas)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 9)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each side's fastest repetition: the one the rest of the machine disturbed least.
    const double r = reporter.ratioFastest("ConsultaOfertas", "LecturaAgrupada");
    // Called whatever the value of r; only the line printed below is held back when r is negative.
    InformarRatio("consultation, 1,000 offers x 10 lines in base currency", r, 2.0);
    if (r >= 0)
        std::printf("%d offers of %d lines, totals in the base currency: consultation %.2fx one grouped SQLite query "
                    "(goal: at most 2x; medians %.2fx)\n",
                    kOfertas, kLineas, r, reporter.ratio("ConsultaOfertas", "LecturaAgrupada"));
    benchmark::Shutdown();
    return 0;
}
