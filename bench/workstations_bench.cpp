// Delivery notes per second with 1, 2, 4 and 8 workstations entering notes at once on one
// company, on the embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without
// a cluster that half is not measured). Each workstation is this program again as a child
// process, the program's own start on the parent's data folder or site; it enters its notes
// with the delivery-note form ("&Agregar", the customer, three lines with decimals, each line
// posted with its stock movement), all workstations let go at the same moment. The table at
// the end gives notes per second (the fastest of three repetitions); the RATIO line is PostgreSQL's time per note at 8
// workstations against at 2 (goal: not above 1, eight do at least as many notes a second).
#include "bench/EmpresaBench.h"
#include "bench/RatioReporter.h"
#include "tests/platform/server/ChildProcess.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"
#include "platform/ui/DBGridColumns.h"
#include "production/MDEstadoPedidos.h"
#include "sales/Factalba.h"
#include "sales/Factmodu.h"
#include "sales/Oclimodu.h"
#include "sales/Pedimodu.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kLineas = 3;
const int kAlbaranes = TamanoBench(12); // per workstation
const int kPuestos[] = {1, 2, 4, 8};

// The tables the note form and its line posts reach.
#define TABLAS_ALBARANES                                                                                                        \
    "MONEDA", "SERIE", "CLIENTE", "DIRCCION", "ARTICULO", "PEDIDO", "LPEDIDO", "ALBARAN", "LALBARAN", "OFERTA", "LOFERTA",   \
        "VISITA", "PARAPEDI", "PARAOCLI", "PARAFACT", "PARAGENE", "AGENTE", "FPAGO", "TRANSPRT", "RESPCTA", "NALMACEN",      \
        "AGRPCION", "MOVIMTO", "ALMACEN", "PARAALMA", "LINSTALC", "DECA", "BLOBTAB", "ECOARTIC", "TARIFA", "ORDENF",         \
        "CLIEARTI", "LOCKTAB"

// The login to `database` on the environment's cluster, as the start's INI file names it.
QString ServidorPostgreSQL(const QString &database)
{
    const QString port = qEnvironmentVariable("PGPORT");
    return qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + database;
}

// The start's INI file on a data folder (the program's own when none is given), or on a
// PostgreSQL site.
std::function<void(TIniFile &)> Configuracion(const QString &carpeta, const QString &sitio)
{
    return [carpeta, sitio](TIniFile &ini) {
        const QString seccion = QStringLiteral("Microsoft SQL Server");
        if (sitio.isEmpty()) {
            if (!carpeta.isEmpty()) ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"), carpeta);
            return;
        }
        ini.WriteString(seccion, QStringLiteral("ProviderMSSQL"), QStringLiteral("PostgreSQL"));
        ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"), ServidorPostgreSQL(sitio));
        ini.WriteString(seccion, QStringLiteral("CodigoUsuarioSQL"), qEnvironmentVariable("PGUSER"));
        ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("DesactivarDiagnostico"), QStringLiteral("SI"));
    };
}

template <class M>
void Modulo(M *&global)
{
    delete global;
    CrearModuloBench(global);
}

// The sales data modules the note form calls, as the main window creates them.
void ModulosVentas()
{
    Modulo(MDFacturacion);
    delete MDEstadoPedidos;
    MDEstadoPedidos = new TMDEstadoPedidos(QCoreApplication::instance());
    Modulo(MDPedidos);
    Modulo(MDOfertas);
}

// Makes the form's grid column of that field the current one, as the user's cursor does.
void ColumnaActual(TfFACTALBA &forma, const char *campo)
{
    int visible = 0;
    for (int i = 0; i < forma.DBGrid1->Columns().Count(); ++i) {
        if (!forma.DBGrid1->Columns()[i]->Visible()) continue;
        if (forma.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) forma.DBGrid1->SetSelectedIndex(visible);
        ++visible;
    }
}

// A workstation: starts on the company the parent names, says it is ready, waits for the word
// and enters its notes for its own customer.
int Puesto()
{
    const int cliente = qEnvironmentVariableIntValue("KRM_BENCH_PUESTO");
    EmpresaBench empresa("workstations_bench", {}, {TABLAS_ALBARANES}, true,
                         Configuracion(qEnvironmentVariable("KRM_BENCH_CARPETA"), qEnvironmentVariable("KRM_BENCH_SITIO")));
    ModulosVentas();
    auto *forma = new TfFACTALBA(QCoreApplication::instance());
    reportAndHold("LISTO", QByteArray::number(cliente));
    int hechos = 0;
    for (int d = 0; d < kAlbaranes; ++d) {
        forma->AgregarClick(nullptr);
        forma->Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(cliente);
        forma->Table1->FieldByName(QStringLiteral("CodigoMoneda"))->SetAsInteger(1);
        forma->Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(1);
        forma->GrabarDatos(forma->Table1);
        for (int l = 1; l <= kLineas; ++l) {
            TKRMTable *t = forma->Table2;
            t->Append();
            ColumnaActual(*forma, "Precio");
            t->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(forma->NumeroAlbaran());
            t->FieldByName(QStringLiteral("Linea"))->SetAsInteger(l);
            t->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QString(QChar(u'A' + l - 1)));
            t->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(1.5 * l);
            t->FieldByName(QStringLiteral("Precio"))->SetAsFloat(12.35 + d);
            forma->GrabarDatos(t);
        }
        if (EnEdicion(forma->Table2)) forma->Table2->Cancel();
        ++hechos;
    }
    delete forma;
    std::printf("HECHO %d\n", hechos);
    std::fflush(stdout);
    return 0;
}

// The company of one engine, seeded by the parent and kept for its runs.
class Compania
{
public:
    explicit Compania(bool postgres)
    {
        if (postgres) {
            sitio = QStringLiteral("krm_workstations_%1").arg(QCoreApplication::applicationPid());
            server::postgres::PgSettings acceso;
            acceso.serverName = ServidorPostgreSQL(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres")));
            acceso.user = qEnvironmentVariable("PGUSER");
            admin = std::make_unique<server::postgres::PgConnection>(acceso);
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(sitio));
            admin->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(sitio));
        }
        empresa = std::make_unique<EmpresaBench>("workstations_bench", std::initializer_list<const char *>{},
                                                 std::initializer_list<const char *>{TABLAS_ALBARANES}, true,
                                                 Configuracion(QString(), sitio));
        carpeta = empresa->dir.filePath(QStringLiteral("datos"));
        ModulosVentas();
        empresa->MonedaEuro();
        empresa->AlmacenSinControles();
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
        empresa->Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series, TieneImpuestoEcologico) VALUES (1, 'NO', 'NO')"));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
        for (int c = 1; c <= 8; ++c)
            empresa->Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda, Origen) VALUES (%1, 'Cliente %1', 1, 'Nacional')")
                                  .arg(c));
        empresa->Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('A', 'Tornillo', 'Normal'), "
                                         "('B', 'Tuerca', 'Normal'), ('C', 'Arandela', 'Normal')"));
    }
    ~Compania()
    {
        delete MDOfertas;
        MDOfertas = nullptr;
        delete MDPedidos;
        MDPedidos = nullptr;
        delete MDEstadoPedidos;
        MDEstadoPedidos = nullptr;
        delete MDFacturacion;
        MDFacturacion = nullptr;
        empresa.reset();
        if (admin) {
            try {
                admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(sitio));
            } catch (const std::exception &) {
            }
        }
    }

    // The seconds `puestos` workstations take, let go at once, to enter their notes; -1 when
    // one of them did not finish them.
    double Carga(int puestos)
    {
        std::vector<std::unique_ptr<ChildProcess>> hijos;
        for (int p = 1; p <= puestos; ++p)
            hijos.push_back(std::make_unique<ChildProcess>(
                QStringLiteral("-"), QList<QPair<QByteArray, QByteArray>>{{"KRM_BENCH_PUESTO", QByteArray::number(p)},
                                                                         {"KRM_BENCH_CARPETA", carpeta.toLocal8Bit()},
                                                                         {"KRM_BENCH_SITIO", sitio.toUtf8()}}));
        for (auto &h : hijos)
            if (h->waitFor("LISTO").isNull()) return -1;
        QElapsedTimer reloj;
        reloj.start();
        for (auto &h : hijos) h->release();
        bool completos = true;
        for (auto &h : hijos) {
            completos = completos && h->waitFor("HECHO").toInt() == kAlbaranes;
            completos = h->finish() == 0 && completos;
        }
        return completos ? reloj.nsecsElapsed() / 1e9 : -1;
    }

    QString sitio;
    QString carpeta;
    std::unique_ptr<server::postgres::PgConnection> admin;
    std::unique_ptr<EmpresaBench> empresa;
};

std::map<std::pair<bool, int>, double> &NotasPorSegundo()
{
    static std::map<std::pair<bool, int>, double> tabla;
    return tabla;
}

std::unique_ptr<Compania> &CompaniaDe(bool postgres)
{
    static std::unique_ptr<Compania> companias[2];
    return companias[postgres ? 1 : 0];
}

void Albaranes(benchmark::State &state, bool postgres, int puestos)
{
    if (postgres && qEnvironmentVariableIsEmpty("PGHOST")) {
        state.SkipWithError("no PostgreSQL cluster (run under scripts/pg_cluster)");
        return;
    }
    // One company at a time: the kernel of a process serves one.
    CompaniaDe(!postgres).reset();
    std::unique_ptr<Compania> &c = CompaniaDe(postgres);
    if (!c) c = std::make_unique<Compania>(postgres);
    for (auto _ : state) {
        const double segundos = c->Carga(puestos);
        if (segundos <= 0) {
            state.SkipWithError("a workstation did not enter its notes");
            return;
        }
        state.SetIterationTime(segundos);
        // The fastest repetition: on a shared machine other work only ever adds time.
        double &mejor = NotasPorSegundo()[{postgres, puestos}];
        mejor = std::max(mejor, puestos * kAlbaranes / segundos);
    }
    state.counters["notas/s"] = NotasPorSegundo()[{postgres, puestos}];
}

void Registrar()
{
    for (const bool postgres : {false, true})
        for (const int n : kPuestos)
            benchmark::RegisterBenchmark((std::string("Albaranes/") + (postgres ? "PostgreSQL" : "SQLite") + '/' + std::to_string(n)).c_str(),
                                         [postgres, n](benchmark::State &s) { Albaranes(s, postgres, n); })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
}

void Informe()
{
    std::printf("\nDelivery notes per second (%d notes of %d lines per workstation)\n", kAlbaranes, kLineas);
    std::printf("%-12s", "engine");
    for (const int n : kPuestos) std::printf(" %8d", n);
    std::printf("\n");
    for (const bool postgres : {false, true}) {
        std::printf("%-12s", postgres ? "PostgreSQL" : "SQLite");
        for (const int n : kPuestos) {
            const auto it = NotasPorSegundo().find({postgres, n});
            if (it == NotasPorSegundo().end()) std::printf(" %8s", "-");
            else std::printf(" %8.1f", it->second);
        }
        std::printf("\n");
    }
    const auto a8 = NotasPorSegundo().find({true, 8});
    const auto a2 = NotasPorSegundo().find({true, 2});
    const double r = a8 == NotasPorSegundo().end() || a2 == NotasPorSegundo().end() ? -1 : a2->second / a8->second;
    InformarRatio("PostgreSQL delivery notes, time per note at 8 workstations against at 2", r, 1.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("KRM_BENCH_PUESTO")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication aplicacion(argc, argv);
        return Puesto();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    Registrar();
    // Three repetitions of each, one engine after the other (its company made once).
    std::vector<char *> args(argv, argv + argc);
    char repetidas[] = "--benchmark_repetitions=3";
    char seguidas[] = "--benchmark_enable_random_interleaving=false";
    bool dadas = false;
    for (int i = 1; i < argc; ++i) dadas = dadas || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!dadas) args.push_back(repetidas);
    args.push_back(seguidas);
    int cuantos = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&cuantos, args.data());
    if (benchmark::ReportUnrecognizedArguments(cuantos, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Informe();
    CompaniaDe(false).reset();
    CompaniaDe(true).reset();
    benchmark::Shutdown();
    return 0;
}
