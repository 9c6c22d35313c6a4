// The stock query (TfALMACEXI) over 2,000 articles with their movements, order lines and
// manufacturing orders: the statement of the range, the record filter and the six calculated
// quantities of every article, walked row by row as the grid shows them. The baseline in the
// same run reads the same articles and computes the six quantities once per article through
// the warehouse data module. Prints the ratio (goal: at most 1.5).
#include "genew/datos/KRMQuery.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"
#include "warehouse/Almacexi.h"
#include "warehouse/Almamodu.h"

#include "bench/EmpresaBench.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kArticulos = 2000;
constexpr int kMovimientos = 5;

struct Empresa
{
    EmpresaBench empresa{"stock_query_bench",
                         {"MOVIMTO", "ARTICULO", "ALMACEN", "NALMACEN", "PARAALMA", "PARAPROD", "LPEDIDO", "PEDIDO", "LALBARAN",
                          "LPEDIDOC", "PEDIDOC", "ENTRADA", "LENTRADA", "ORDEN", "OORDEN", "CORDEN", "PARTE", "ORDENF",
                          "UDADINT", "PARTEF", "UDADCOM", "COMPONEN", "OPERCION", "PROCESO", "CLIENTE"},
                         {"GRANTAB", "GRANALIS", "PARAGENE"}};
    std::unique_ptr<TfALMACEXI> consulta;

    Empresa()
    {
        try {
            Datos();
            TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
            consulta = std::make_unique<TfALMACEXI>(QCoreApplication::instance());
            consulta->resize(1000, 600);
        } catch (const std::exception &e) {
            FalloBench("stock_query_bench", QString::fromUtf8(e.what()));
        }
    }

    void Ejecutar(const QString &sql) { empresa.Ejecutar(sql); }

    // Articles with a purchase unit every fourth and a sale unit every fifth, a ledger of entries
    // and exits with its running stock, one pending line of a customer order and of a purchase
    // order each, and an open manufacturing order every tenth.
    void Datos()
    {
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, "
                                "ControlUbicaciones, AlertaStockArticulo, MontajeAutomatico) "
                                "VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
        const QString numeros = QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) ").arg(kArticulos);
        const QString codigo = QStringLiteral("'ART-' + RIGHT('0000' + CAST(i AS VARCHAR(5)), 4)");
        Ejecutar(numeros
                 + QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, UnidadAlternativaCompra, "
                                  "FactorConversionCompra, UnidadAlternativaVenta, FactorConversionVenta, Comportamiento) "
                                  "SELECT %1, 'Pieza', 'UD', CASE WHEN i % 4 = 0 THEN 'CAJ' ELSE '' END, "
                                  "CASE WHEN i % 4 = 0 THEN 10 ELSE 0 END, CASE WHEN i % 5 = 0 THEN 'PAQ' ELSE '' END, "
                                  "CASE WHEN i % 5 = 0 THEN 5 ELSE 0 END, 'Normal' FROM N OPTION (MAXRECURSION 0)")
                       .arg(codigo));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1), "
                                "M (m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM M WHERE m < %2) "
                                "INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                                "Importe, StockArticulo, PrecioMedio, Auto) "
                                "SELECT (i - 1) * %2 + m, %3, DATEADD(day, m, '20260101'), '18991230 08:00:00', "
                                "CASE WHEN m % 2 = 1 THEN 'EC' ELSE 'SV' END, 10, 2, 20, "
                                "CASE WHEN m % 2 = 1 THEN 10 ELSE 0 END, "
                                "2, 'NO' FROM N, M OPTION (MAXRECURSION 0)")
                     .arg(kArticulos)
                     .arg(kMovimientos)
                     .arg(codigo));
        Ejecutar(numeros
                 + QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) "
                                  "SELECT i, 1, %1, 3, 'Pendiente', '20260601' FROM N OPTION (MAXRECURSION 0)")
                       .arg(codigo));
        Ejecutar(numeros
                 + QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) "
                                  "SELECT i, 1, %1, 4, 'Pendiente', '20260601' FROM N OPTION (MAXRECURSION 0)")
                       .arg(codigo));
        Ejecutar(numeros
                 + QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, SituacionOrden, Cantidad) "
                                  "SELECT i, 1, %1, 'Abierta', 6 FROM N WHERE i % 10 = 0 OPTION (MAXRECURSION 0)")
                       .arg(codigo));
    }
};

// Made by the first benchmark that runs, ended by main while the application lives.
std::unique_ptr<Empresa> laEmpresa;

Empresa &LaEmpresa()
{
    if (!laEmpresa) laEmpresa = std::make_unique<Empresa>();
    return *laEmpresa;
}

// The stock query of the whole range, every row's quantities read as the grid reads them.
void ConsultaExistencias(benchmark::State &state)
{
    TfALMACEXI &c = *LaEmpresa().consulta;
    c.EditDesdeArticulo->setText(QString());
    c.EditHastaArticulo->setText(QStringLiteral("zzz"));
    double total = 0;
    int filas = 0;
    for (auto _ : state) {
        c.pbAplicarClick(&c);
        filas = 0;
        for (c.Articulo->First(); !c.Articulo->Eof(); c.Articulo->Next()) {
            for (const char *campo : {"Existencia", "Reservado", "Disponible", "PendienteEnviar", "PendienteRecibir",
                                      "PendienteFabricar"})
                total += c.Articulo->FieldByName(QString::fromLatin1(campo))->AsFloat();
            ++filas;
        }
    }
    if (filas != kArticulos) state.SkipWithError("the query did not show every article");
    benchmark::DoNotOptimize(total);
}

// The same articles read once, and their six quantities computed once each.
void CantidadesPorArticulo(benchmark::State &state)
{
    LaEmpresa();
    double total = 0;
    int filas = 0;
    for (auto _ : state) {
        // Bound to the company connection as the data module's own queries are.
        TKRMQuery q(MDAlmacen);
        q.SetSQLText(QStringLiteral("SELECT Codigo, UnidadAlternativaCompra, UnidadAlternativaVenta FROM ARTICULO ORDER BY Codigo"));
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) state.SkipWithError("the articles do not open");
        filas = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            const TfALMACEXI::TExistencias e = TfALMACEXI::CalcularExistencias(
                q.Fields()[0]->AsString(), !q.Fields()[1]->AsString().trimmed().isEmpty(),
                !q.Fields()[2]->AsString().trimmed().isEmpty(), TfALMACEXI::TUnidad::Medida);
            total += e.Existencia + e.Reservado + e.Disponible + e.PendienteEnviar + e.PendienteRecibir + e.PendienteFabricar;
            ++filas;
        }
    }
    if (filas != kArticulos) state.SkipWithError("the baseline did not read every article");
    benchmark::DoNotOptimize(total);
}

BENCHMARK(CantidadesPorArticulo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(ConsultaExistencias)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    return EjecutarBenchmarksFormularios(
        argc, argv,
        [](const RatioReporter &reporter) {
            const double r = reporter.ratioFastest("ConsultaExistencias", "CantidadesPorArticulo");
            InformarRatio("stock query", r, 1.5);
            if (r >= 0)
                std::printf("%d articles: stock query %.2fx the six quantities computed once per article through the "
                            "warehouse data module (goal: at most 1.5x; medians %.2fx)\n",
                            kArticulos, r, reporter.ratio("ConsultaExistencias", "CantidadesPorArticulo"));
        },
        [] { laEmpresa.reset(); });
}
