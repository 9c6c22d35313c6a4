// The program's start as a user meets it, on both engines in one run: the program is started
// headless (--quit-after-start) on a workstation's data folder, its kernel opens the site and
// activates the demonstration company, and it quits once the main window is up. The first
// start of each engine makes the site and the company; the later starts are timed, taken in
// turns on the two engines so that a change in the machine's load falls on both. Prints the
// median later start of each engine, the ratio PostgreSQL / embedded and the first starts'
// times. The PostgreSQL half needs a cluster (scripts/pg_cluster).
#include "genew/modulo/GeneinicRutinas.h"
#include "platform/rtl/IniFile.h"
#include "platform/server/ServerTypes.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"

#include "bench/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char *const kPrograma = "start_bench";

[[noreturn]] void Fallo(const QString &que)
{
    std::fprintf(stderr, "%s: %s\n", kPrograma, que.toUtf8().constData());
    std::exit(1);
}

server::postgres::PgSettings AjustesCluster(const QString &base)
{
    server::postgres::PgSettings s;
    const QString port = qEnvironmentVariable("PGPORT");
    s.serverName = qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + base;
    s.user = qEnvironmentVariable("PGUSER");
    return s;
}

// One run of the program on the data folder; its time in seconds.
double Arrancar(const QString &datos, const QStringList &argumentos, const QByteArray &entrada = QByteArray())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer reloj;
    reloj.start();
    p.start(QStringLiteral(PROGRAM_PATH), QStringList{QStringLiteral("--data-dir"), datos, QStringLiteral("--quit-after-start")}
                                               + argumentos);
    if (!p.waitForStarted(60000)) Fallo(QStringLiteral("the program did not start"));
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        Fallo(QStringLiteral("the start on %1 failed: %2").arg(datos, QString::fromUtf8(p.readAllStandardError())));
    return reloj.nsecsElapsed() / 1e9;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A workstation: its data folder, on the embedded engine or on a site database of the cluster.
struct Puesto
{
    QString datos;
    double primera = -1;
    std::vector<double> siguientes{};
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const char *veces = std::getenv("KRM_BENCH_STARTS");
    const int arranques = std::max(1, veces ? std::atoi(veces) : 7);
    QTemporaryDir dir;
    if (!dir.isValid()) Fallo(QStringLiteral("no temporary folder"));
    const bool postgres = !qEnvironmentVariableIsEmpty("PGHOST");

    // The site database, as the README makes it; dropped at the end.
    const QString site = QStringLiteral("krm_start_%1").arg(QCoreApplication::applicationPid());
    std::unique_ptr<server::postgres::PgConnection> admin;
    Puesto embebido{dir.filePath(QStringLiteral("embebido"))};
    Puesto sitio{dir.filePath(QStringLiteral("postgresql"))};
    try {
        if (postgres) {
            admin = std::make_unique<server::postgres::PgConnection>(
                AjustesCluster(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
            admin->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(site));
            QDir().mkpath(sitio.datos);
            TIniFile ini(sitio.datos + QStringLiteral("/KRMVEX.INI"));
            const QString seccion = QStringLiteral("Microsoft SQL Server");
            const server::postgres::PgSettings s = AjustesCluster(site);
            ini.WriteString(seccion, QStringLiteral("ProviderMSSQL"), QStringLiteral("PostgreSQL"));
            ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"), s.serverName);
            ini.WriteString(seccion, QStringLiteral("CodigoUsuarioSQL"), s.user);
        }
    } catch (const server::ServerError &e) {
        Fallo(e.message());
    }

    // First starts: the administrator's key is typed twice and the demonstration company made.
    const QStringList usuario{QStringLiteral("U=1")};
    const QStringList conClave{QStringLiteral("U=1"), QStringLiteral("P=") + EncriptarTextoKRM(QStringLiteral("clave"), QString())};
    std::vector<Puesto *> puestos{&embebido};
    if (postgres) puestos.push_back(&sitio);
    for (Puesto *p : puestos) p->primera = Arrancar(p->datos, usuario, "\nclave\nclave\n");
    for (Puesto *p : puestos) Arrancar(p->datos, conClave); // warms the page cache and the cluster
    for (int i = 0; i < arranques; ++i)
        for (Puesto *p : puestos) p->siguientes.push_back(Arrancar(p->datos, conClave));

    const double e = Mediana(embebido.siguientes);
    std::printf("embedded engine: first start %.2f s, later start %.2f s (median of %d)\n", embebido.primera, e, arranques);
    double ratio = -1;
    if (postgres) {
        const double s = Mediana(sitio.siguientes);
        ratio = s / e;
        std::printf("PostgreSQL site: first start %.2f s, later start %.2f s (median of %d)\n", sitio.primera, s, arranques);
        std::printf("later start PostgreSQL/embedded = %.2f (goal <= 1.5)%s\n", ratio, ratio > 1.5 ? "  MISSED" : "");
        try {
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(site));
        } catch (const server::ServerError &) {
        }
    } else {
        std::printf("PostgreSQL: not measured (no cluster; run under scripts/pg_cluster)\n");
    }
    InformarRatio("later start, PostgreSQL/embedded", ratio, 1.5);
    return 0;
}
