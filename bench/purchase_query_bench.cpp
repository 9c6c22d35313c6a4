// The two purchase-order queries on a company of a kernel started on a temporary folder, with
// 1,000 orders of 10 lines (10,000 lines) and two receipt lines for every order line (20,000).
// - The line query (TfCCOMDPED) loads the 10,000 lines with their received and pending
//   quantities and pending amount from the server's functions, and totals them; the baseline
//   in the same run is one raw SQLite statement on the same database file that reads the same
//   lines and sums their receipts per line. Goal: at most 2x.
// - The order query (TfCCOMCPED) loads the 1,000 orders with each one's totals from the
//   server's totals function, and totals them; the baseline is one raw SQLite statement on the
//   same file that groups the same lines by order and VAT rate. Goal: at most 2x.
// Each side runs nine times, interleaved at random with the other benchmarks' runs; the ratios
// are between the fastest runs of each side (other work on the machine only adds time to a
// run), the medians' ratio beside them.
#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/sqlite/SqliteBuiltins.h"
#include "platform/ui/Panel.h"
#include "purchasing/CCOMCPED.h"
#include "purchasing/CCommodu.h"
#include "purchasing/Ccomdped.h"

#include "bench/EmpresaBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kPedidos = 1000;
constexpr int kLineas = 10;
constexpr int kRecepcionesPorLinea = 2;
constexpr int kProveedores = 10;

// Company 1 with its purchasing data module, the orders, their lines and receipts, and a raw
// SQLite connection to the company's database file.
struct Empresa
{
    EmpresaBench empresa{"purchase_query_bench",
                         {"PEDIDOC", "LPEDIDOC", "ENTRADA", "LENTRADA", "OORDEN"},
                         {"PROVEEDR", "ARTICULO", "MONEDA", "PARAGENE"},
                         true};
    sqlite3 *raw = nullptr;
    server::BuiltinContext contexto;
    const int anio = ObtenerAnio(Date());

    Empresa()
    {
        try {
            MDCompras = new TMDCompras(QCoreApplication::instance());
            MDCompras->ModuloDatosCreate(MDCompras);
            Datos();
        } catch (const std::exception &e) {
            FalloBench("purchase_query_bench", QString::fromUtf8(e.what()));
        }
        QString fichero;
        RunOnServer([&] {
            server::Session &s = empresa.nucleo->Database->Session();
            fichero = s.server().databaseFile(s.currentDatabase());
        });
        if (sqlite3_open_v2(fichero.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            FalloBench("purchase_query_bench", QStringLiteral("the company's database file does not open"));
        contexto.defaultCollation = [] { return server::Server::defaultCollation(); };
        server::registerBuiltins(raw, &contexto);
    }

    // The purchasing data module goes before the others.
    ~Empresa()
    {
        sqlite3_close_v2(raw);
        delete MDCompras;
        MDCompras = nullptr;
    }

    void Ejecutar(const QString &sql) { empresa.Ejecutar(sql); }

    // Orders of the current year spread over the suppliers, lines at 21 % and 10 % VAT to be
    // delivered in the year, and two receipts of one unit for every line.
    void Datos()
    {
        // The row of defaults the company's activation wrote gives way to the bench's.
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, TipoCambioInvertido) VALUES (1, 1, 'NO')"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES (1, 'Euro', 'EUR', 2, 1)"));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) SELECT i, 'Proveedor', 'Normal' FROM N")
                     .arg(kProveedores));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, CodigoMoneda, Cambio, "
                                "NuestroPedido, Estado) SELECT i, '%2-03-01', 1 + i % %3, 'Proveedor', 1, 1, 'NP', 'Pendiente' "
                                "FROM N")
                     .arg(kPedidos)
                     .arg(anio)
                     .arg(kProveedores));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1), "
                                "L (l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM L WHERE l < %2) "
                                "INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Dto1, Dto2, Dto3, Importe, PorcentajeIVA, PorcentajeRgo, FechaEntrega, Estado, "
                                "Destino) SELECT i, l, '%3-03-01', 1 + i % %4, 'ART-' + CAST(l AS VARCHAR(5)), 'Pieza', l * 3, "
                                "10, 0, 0, 0, l * 30, 21 - (l % 2) * 11, 0, '%3-06-01', 'Pendiente', 'Taller' FROM N, L")
                     .arg(kPedidos)
                     .arg(kLineas)
                     .arg(anio)
                     .arg(kProveedores));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, CodigoMoneda, Cambio, NumeroAlbaran) "
                                "SELECT i, '%2-04-01', 1, 1, 1, 'ALB' FROM N")
                     .arg(kPedidos * kRecepcionesPorLinea)
                     .arg(anio));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1), "
                                "L (l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM L WHERE l < %2) "
                                "INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoAlmacenEntrada, Cantidad, NumeroPedido, "
                                "LineaPedido) SELECT i, l, 'A1', 1, (i + 1) / %3, l FROM N, L")
                     .arg(kPedidos * kRecepcionesPorLinea)
                     .arg(kLineas)
                     .arg(kRecepcionesPorLinea));
    }
};

// Made by the first benchmark that runs, ended by main while the application lives.
std::unique_ptr<Empresa> laEmpresa;

Empresa &LaEmpresa()
{
    if (!laEmpresa) laEmpresa = std::make_unique<Empresa>();
    return *laEmpresa;
}

// Steps through a raw statement's rows reading every column; the rows read.
int LeerFilas(sqlite3_stmt *st)
{
    int filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int columnas = sqlite3_column_count(st);
        for (int c = 0; c < columnas; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++filas;
    }
    sqlite3_reset(st);
    return filas;
}

void LecturaCruda(benchmark::State &state, const char *sql, int esperadas)
{
    Empresa &e = LaEmpresa();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(e.raw, sql, -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(e.raw));
        return;
    }
    for (auto _ : state)
        if (LeerFilas(st) != esperadas) {
            state.SkipWithError("the raw statement did not read every row");
            break;
        }
    sqlite3_finalize(st);
}

// Every order line with the quantity received, its receipts summed per line.
void LineasCrudas(benchmark::State &state)
{
    LecturaCruda(state,
                 "SELECT L.*, R.Recibida FROM LPEDIDOC L LEFT JOIN (SELECT NumeroPedido, LineaPedido, SUM(Cantidad) AS "
                 "Recibida FROM LENTRADA GROUP BY NumeroPedido, LineaPedido) R ON R.NumeroPedido = L.NumeroPedido AND "
                 "R.LineaPedido = L.Linea ORDER BY L.CodigoProveedor, L.NumeroPedido, L.Linea",
                 kPedidos * kLineas);
}

// Every order with its lines grouped by VAT rate.
void PedidosCrudos(benchmark::State &state)
{
    LecturaCruda(state,
                 "SELECT P.*, T.PorcentajeIVA, T.Base, T.Cuota FROM PEDIDOC P JOIN (SELECT NumeroPedido, PorcentajeIVA, "
                 "SUM(Importe) AS Base, SUM(Importe * PorcentajeIVA / 100) AS Cuota FROM LPEDIDOC GROUP BY NumeroPedido, "
                 "PorcentajeIVA) T ON T.NumeroPedido = P.NumeroPedido ORDER BY P.CodigoProveedor, P.NumeroPedido",
                 kPedidos * 2);
}

// A query form's run: every row loaded and the totals shown.
template <class Forma>
void Consulta(benchmark::State &state, int esperadas, TPanel *(*total)(Forma &))
{
    LaEmpresa();
    Forma forma(nullptr);
    for (auto _ : state) {
        forma.pbAplicarClick(nullptr);
        if (forma.ClientDataSet1->RecordCount() != esperadas) {
            state.SkipWithError("the query did not load every row");
            return;
        }
        if (total(forma)->Caption().trimmed().isEmpty()) {
            state.SkipWithError("the query showed no totals");
            return;
        }
    }
    state.counters["filas"] = forma.ClientDataSet1->RecordCount();
}

void ConsultaLineas(benchmark::State &state)
{
    Consulta<TfCCOMDPED>(state, kPedidos * kLineas, [](TfCCOMDPED &f) { return f.EditTotalCantidadRecibida; });
}

void ConsultaPedidos(benchmark::State &state)
{
    Consulta<TfCCOMCPED>(state, kPedidos, [](TfCCOMCPED &f) { return f.EditTotalTotalPedido; });
}

BENCHMARK(LineasCrudas)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(ConsultaLineas)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(PedidosCrudos)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(ConsultaPedidos)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace

int main(int argc, char **argv)
{
    return EjecutarBenchmarksFormularios(
        argc, argv,
        [](const RatioReporter &reporter) {
            const double lineas = reporter.ratioFastest("ConsultaLineas", "LineasCrudas");
            InformarRatio("purchase-order line query", lineas, 2.0);
            if (lineas >= 0)
                std::printf("%d order lines with %d receipt lines: line query %.2fx one raw SQLite statement summing the "
                            "receipts per line (goal: at most 2x; medians %.2fx)\n",
                            kPedidos * kLineas, kPedidos * kLineas * kRecepcionesPorLinea, lineas,
                            reporter.ratio("ConsultaLineas", "LineasCrudas"));
            const double pedidos = reporter.ratioFastest("ConsultaPedidos", "PedidosCrudos");
            InformarRatio("purchase-order query", pedidos, 2.0);
            if (pedidos >= 0)
                std::printf("%d orders of %d lines: order query %.2fx one raw SQLite statement grouping the lines by order "
                            "and VAT rate (goal: at most 2x; medians %.2fx)\n",
                            kPedidos, kLineas, pedidos, reporter.ratio("ConsultaPedidos", "PedidosCrudos"));
        },
        [] { laEmpresa.reset(); });
}
