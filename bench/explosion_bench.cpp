// The component explosion tree (TfPRODOEXP) built for an article of 800 nodes with the
// quantities and the descriptions shown: the growth by passes, the cumulative quantities, the
// shown texts and the drawn tree. The baseline in the same run sends the same SELECT
// statements, one after another through the same query components, for the same nodes (the
// component lines of every node, the quantity line of every node under the root, the article
// of every node) and reads their columns, without any tree. Prints the ratio (goal: at most 3).
#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Outline.h"
#include "platform/ui/OutlineView.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/PRODOEXP.h"

#include "bench/EmpresaBench.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The root, 8 assemblies, 9 sub-assemblies in each and 10 parts in each sub-assembly but the
// last, which has 9: 800 nodes.
constexpr int kConjuntos = 8;
constexpr int kSubconjuntos = 9;
constexpr int kPiezas = 10;
constexpr int kNodos = 800;

// A node of the structure: its article and, under the root, its parent and line.
struct Nodo
{
    QString articulo;
    QString padre;
    int secuencia = 0;
};

struct Empresa
{
    EmpresaBench empresa{"explosion_bench", {"COMPONEN", "RUTA", "OPERCION", "PROCESO", "PARAPROD"}, {"ARTICULO", "PROVEEDR"}};
    std::vector<Nodo> nodos;

    Empresa()
    {
        Articulo(QStringLiteral("RAIZ"), QString(), 0);
        for (int c = 1; c <= kConjuntos; ++c) {
            const QString conjunto = QStringLiteral("C%1").arg(c);
            Articulo(conjunto, QStringLiteral("RAIZ"), c * 10);
            for (int s = 1; s <= kSubconjuntos; ++s) {
                const QString sub = conjunto + QStringLiteral("-S%1").arg(s);
                Articulo(sub, conjunto, s * 10);
                const bool ultimo = c == kConjuntos && s == kSubconjuntos;
                for (int p = 1; p <= kPiezas - (ultimo ? 1 : 0); ++p) Articulo(sub + QStringLiteral("-P%1").arg(p), sub, p * 10);
            }
        }
        if (int(nodos.size()) != kNodos) FalloBench("explosion_bench", QStringLiteral("the structure is not of 800 nodes"));
    }

    // An article with its description and unit and, under a parent, its line (2 per unit).
    void Articulo(const QString &codigo, const QString &padre, int secuencia)
    {
        empresa.Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('%1', 'Artículo %1', 'UD')")
                             .arg(codigo));
        if (!padre.isEmpty())
            empresa.Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                            "CodigoRutaComponente, Cantidad, Tipo) VALUES ('%1', '', %2, '%3', '', 2, 'Conjunto')")
                                 .arg(padre)
                                 .arg(secuencia)
                                 .arg(codigo));
        nodos.push_back(Nodo{codigo, padre, secuencia});
    }
};

std::unique_ptr<Empresa> laEmpresa;

Empresa &LaEmpresa()
{
    if (!laEmpresa) laEmpresa = std::make_unique<Empresa>();
    return *laEmpresa;
}

// Opens the statement and reads every column of every row; the rows read.
int Leer(const QString &sentencia)
{
    const std::unique_ptr<TKRMQuery> q = almacen::Abrir(nullptr, sentencia);
    if (!q) return -1;
    int filas = 0;
    for (; !q->Eof(); q->Next()) {
        for (const TField *campo : q->Fields()) benchmark::DoNotOptimize(campo->AsString());
        ++filas;
    }
    return filas;
}

void SentenciasDirectas(benchmark::State &state)
{
    const Empresa &e = LaEmpresa();
    const QString ruta = almacen::Literal(QString());
    for (auto _ : state) {
        int lineas = 0;
        for (const Nodo &n : e.nodos) {
            lineas += Leer(QStringLiteral("SELECT CodigoComponente, CodigoRutaComponente, NumeroSecuencia   FROM COMPONEN   WHERE "
                                          "CodigoArticulo = ")
                           + almacen::Literal(n.articulo) + QStringLiteral("   AND CodigoRuta = ") + ruta
                           + QStringLiteral(" ORDER BY NumeroSecuencia"));
            if (!n.padre.isEmpty())
                Leer(QStringLiteral("SELECT Cantidad FROM COMPONEN WHERE CodigoArticulo = ") + almacen::Literal(n.padre)
                     + QStringLiteral("   AND CodigoRuta = ") + ruta + QStringLiteral("   AND NumeroSecuencia = ")
                     + QString::number(n.secuencia));
            Leer(QStringLiteral("SELECT Descripcion, Version, UnidadMedida FROM ARTICULO WHERE Codigo = ") + almacen::Literal(n.articulo));
        }
        if (lineas != kNodos - 1) {
            state.SkipWithError("the statements did not read every line");
            return;
        }
    }
}

void ConstruirArbol(benchmark::State &state)
{
    LaEmpresa();
    TfPRODOEXP forma(nullptr);
    forma.EditCodigoArticulo->SetText(QStringLiteral("RAIZ"));
    forma.EditCodigoRuta->SetText(QString());
    forma.VerDescripcion->SetChecked(true);
    for (auto _ : state) {
        forma.ConstruirArbol();
        const TOutline &arbol = *forma.Outline1->Outline();
        if (arbol.ItemCount() != kNodos || !forma.Outline1->TextoMostrado(kNodos).contains(QLatin1String("        8UD"))) {
            state.SkipWithError("the tree does not show every node with its quantity");
            return;
        }
    }
}

BENCHMARK(SentenciasDirectas)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ConstruirArbol)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    return EjecutarBenchmarksFormularios(
        argc, argv,
        [](const RatioReporter &reporter) {
            const double r = reporter.ratioFastest("ConstruirArbol", "SentenciasDirectas");
            InformarRatio("explosion tree with quantities and descriptions", r, 3.0);
            if (r >= 0)
                std::printf("explosion tree of %d nodes with quantities and descriptions: %.2fx the same statements sent "
                            "directly (goal: at most 3x; medians %.2fx)\n",
                            kNodos, r, reporter.ratio("ConstruirArbol", "SentenciasDirectas"));
        },
        [] { laEmpresa.reset(); });
}
