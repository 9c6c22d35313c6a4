#pragma once
// Company data made once per test process. A fixture that builds its databases from the
// definitions (the general database, the model, the company and the tables its modules
// open) keeps, after the first case has done so, a copy of every database of its data folder
// (master and msdb included) under a key that names the fixture's preparation; each later
// case of the same key starts from a copy of those files in its own clean data folder,
// copied there before the kernel opens it, instead of creating them table by table again.
// No copy is kept when no later case of the process has that key (UsadaDespues).
//
// The copy is a backup through the server (a consistent image while connections are open),
// taken only after a preparation without failures. The data folder's server finds the copied
// files as it finds files copied in by hand: it registers them and their folder when it opens.
// Beside the files a copy keeps the values the fixture names: what the program's start set in
// memory because it found tables empty (the first administrator becoming the current user),
// which a start on the copied data would not set again.
//
// On a PostgreSQL site (scripts/pg_cluster), where every database of the kernel is a schema
// of one database of the cluster, the copy kept is a template database of the cluster: the
// site dumped by pg_dump (one consistent snapshot while the kernel's connections stay open;
// the sessions those connections registered left out) and restored into it, and nobody
// connects to it after. A later case's site is made again from it, before the kernel opens
// it, with CREATE DATABASE … TEMPLATE. The templates are dropped when the process ends.
// The dump is restored only when a case first needs the template: a fixture that keeps its
// data after its base fixture kept them (GuardarDatos at the end of each SetUp) replaces
// the base's dump before anybody restored it, and pays for one restore, not one per level.
#include "platform/server/Server.h"
#include "platform/server/postgres/PostgresSite.h"
#include "tests/platform/server/TestSites.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariantHash>
#include <gtest/gtest.h>

#include <memory>

class PlantillasDatos
{
public:
    // The key of the running case's preparation: its suite, and its parameter or type where
    // it has one (a fixture may prepare its data after them).
    static QString ClaveCasoActual()
    {
        const ::testing::TestInfo *caso = ::testing::UnitTest::GetInstance()->current_test_info();
        return caso ? Clave(*caso) : QString();
    }

    // Whether a case of this process that runs after the running one has the key `clave`:
    // only then is a copy kept under it of any use. A run in shuffled order keeps every copy.
    static bool UsadaDespues(const QString &clave)
    {
        const ::testing::UnitTest *unidad = ::testing::UnitTest::GetInstance();
        const ::testing::TestInfo *actual = unidad->current_test_info();
        if (!actual || GTEST_FLAG_GET(shuffle)) return true;
        bool despues = false;
        for (int i = 0; i < unidad->total_test_suite_count(); ++i) {
            const ::testing::TestSuite *suite = unidad->GetTestSuite(i);
            for (int j = 0; j < suite->total_test_count(); ++j) {
                const ::testing::TestInfo *caso = suite->GetTestInfo(j);
                if (caso == actual) despues = true;
                else if (despues && caso->should_run() && Clave(*caso) == clave) return true;
            }
        }
        return false;
    }

    // Copies the databases kept under `clave` into `datos`, which must hold no database yet,
    // and gives the values kept with them. False when none are kept (or the folder already has
    // one): the case makes its own.
    static bool Copiar(const QString &clave, const QString &datos, QVariantHash &valores)
    {
        if (clave.isEmpty() || !Almacen().contains(clave)) return false;
        const QString origen = Almacen().value(clave).carpeta;
        if (!QDir(datos).entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty()) return false;
        const QStringList archivos = QDir(origen).entryList({QStringLiteral("*.db")}, QDir::Files);
        for (const QString &archivo : archivos) {
            if (!QFile::copy(origen + u'/' + archivo, datos + u'/' + archivo)) {
                for (const QString &copiado : archivos) QFile::remove(datos + u'/' + copiado);
                return false;
            }
        }
        if (archivos.isEmpty()) return false;
        valores = Almacen().value(clave).valores;
        return true;
    }

    // Keeps a copy of every database of the embedded server on `datos`, and `valores`, under
    // `clave`, replacing an earlier copy of that key.
    static void Guardar(const QString &clave, const QString &datos, const QVariantHash &valores)
    {
        if (clave.isEmpty() || !Carpeta().isValid()) return;
        const QString destino = Carpeta().filePath(QString::number(++Contador()));
        if (!QDir().mkpath(destino)) return;
        try {
            const auto servidor = server::Server::open(datos);
            for (const QString &base : servidor->databases())
                servidor->backupDatabase(base, destino + u'/' + base + QStringLiteral(".db"));
        } catch (const std::exception &) {
            QDir(destino).removeRecursively();
            return;
        }
        const QString anterior = Almacen().value(clave).carpeta;
        Almacen().insert(clave, Plantilla{destino, valores, {}});
        if (!anterior.isEmpty()) QDir(anterior).removeRecursively();
    }

    // Makes the site database `sitio` of the cluster, which must hold no site yet (as
    // TestSite makes it), again from the template kept under `clave`, and gives the values
    // kept with it. False when none is kept (or the site is not empty, or the copy failed):
    // the case makes its own on the empty site.
    static bool CopiarSitio(const QString &clave, const QString &sitio, QVariantHash &valores)
    {
        if (clave.isEmpty() || sitio.isEmpty() || !clusterAvailable() || !Sitios().admin
            || Sitios().Restaurada(clave).isEmpty())
            return false;
        // Made from that template already (SitioDelCaso).
        if (Sitios().hechos.take(sitio) == Sitios().almacen.value(clave).carpeta) {
            valores = Sitios().almacen.value(clave).valores;
            return true;
        }
        try {
            server::postgres::PgConnection conexion(siteSettings(sitio));
            if (!server::postgres::scalar(conexion, QStringLiteral("SELECT to_regnamespace('krm')::text")).isNull())
                return false;
        } catch (const std::exception &) {
            return false;
        }
        const QString plantilla = Sitios().almacen.value(clave).carpeta;
        try {
            Sitios().admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(sitio));
            Sitios().admin->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\" STRATEGY FILE_COPY").arg(sitio, plantilla));
        } catch (const std::exception &) {
            // The site as it was: empty.
            try {
                Sitios().admin->exec(
                    QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(sitio));
            } catch (const std::exception &) {
            }
            return false;
        }
        valores = Sitios().almacen.value(clave).valores;
        return true;
    }

    // The PostgreSQL site of the running case: made at once from the template kept under its
    // key when there is one (CopiarSitio then finds it made, instead of dropping an empty
    // site and making it again from the template), else empty.
    static std::unique_ptr<TestSite> SitioDelCaso()
    {
        const QString clave = ClaveCasoActual();
        const QString plantilla = clave.isEmpty() || !clusterAvailable() ? QString() : Sitios().Restaurada(clave);
        auto sitio = std::make_unique<TestSite>(Engine::Postgres, plantilla);
        if (!sitio->madeFrom().isEmpty()) Sitios().hechos.insert(sitio->database(), sitio->madeFrom());
        return sitio;
    }

    // Keeps a template of the site database `sitio` of the cluster, and `valores`, under
    // `clave`, replacing an earlier one of that key: its dump now, restored into a template
    // database when a case first asks for it. Nothing is kept when the dump fails or waits
    // for a lock the kernel holds (or, later, when the restore fails).
    static void GuardarSitio(const QString &clave, const QString &sitio, const QVariantHash &valores)
    {
        if (clave.isEmpty() || sitio.isEmpty() || !clusterAvailable() || !Carpeta().isValid() || !Sitios().admin) return;
        const QString plantilla = QStringLiteral("krm_plantilla_%1_%2").arg(QCoreApplication::applicationPid()).arg(++Contador());
        const QString volcado = Carpeta().filePath(plantilla + QStringLiteral(".dump"));
        if (!Ejecutar(QStringLiteral("pg_dump"),
                      {QStringLiteral("--format=custom"), QStringLiteral("--lock-wait-timeout=10s"),
                       QStringLiteral("--exclude-table-data=krm.sessions"), QStringLiteral("--file=") + volcado,
                       QStringLiteral("--dbname=") + sitio})) {
            QFile::remove(volcado);
            return;
        }
        Sitios().Quitar(clave);
        Sitios().almacen.insert(clave, Plantilla{plantilla, valores, volcado});
    }

private:
    static QString Clave(const ::testing::TestInfo &caso)
    {
        QString clave = QString::fromUtf8(caso.test_suite_name());
        if (caso.value_param()) clave += QStringLiteral("|valor=") + QString::fromUtf8(caso.value_param());
        if (caso.type_param()) clave += QStringLiteral("|tipo=") + QString::fromUtf8(caso.type_param());
        return clave;
    }

    struct Plantilla
    {
        QString carpeta;
        QVariantHash valores;
        QString volcado; // a site's dump not restored yet into the database `carpeta`
    };

    // Runs one of the cluster's programs (PG_BIN); true when it ended well.
    static bool Ejecutar(const QString &programa, const QStringList &argumentos)
    {
        const QString bin = qEnvironmentVariable("PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
        QProcess proceso;
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso.start(bin + u'/' + programa, argumentos);
        return proceso.waitForFinished(120000) && proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
    }

    // Removed with its copies when the process ends.
    static QTemporaryDir &Carpeta()
    {
        static QTemporaryDir carpeta;
        return carpeta;
    }
    static QHash<QString, Plantilla> &Almacen()
    {
        static QHash<QString, Plantilla> almacen;
        return almacen;
    }
    // The kept templates of sites (Plantilla::carpeta names the database), and the cluster's
    // connection that makes and drops them; the templates go with the process.
    struct PlantillasSitio
    {
        std::unique_ptr<server::postgres::PgConnection> admin;
        QHash<QString, Plantilla> almacen;
        QHash<QString, QString> hechos; // site made by SitioDelCaso → its template

        PlantillasSitio()
        {
            try {
                admin = std::make_unique<server::postgres::PgConnection>(
                    siteSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
            } catch (const std::exception &) {
                // No templates: every case makes its own site.
            }
        }
        ~PlantillasSitio()
        {
            for (const QString &clave : almacen.keys()) Quitar(clave);
        }
        // The template database kept under `clave`, restored from its dump first if it was
        // not yet; empty when none is kept or the restore failed (then none is kept).
        QString Restaurada(const QString &clave)
        {
            const auto p = almacen.find(clave);
            if (p == almacen.end()) return QString();
            if (p->volcado.isEmpty()) return p->carpeta;
            bool hecho = false;
            try {
                admin->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8' STRATEGY FILE_COPY").arg(p->carpeta));
                hecho = Ejecutar(QStringLiteral("pg_restore"),
                                 {QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                                  QStringLiteral("--dbname=") + p->carpeta, p->volcado});
            } catch (const std::exception &) {
                hecho = false;
            }
            QFile::remove(p->volcado);
            p->volcado.clear();
            if (!hecho) {
                Quitar(clave);
                return QString();
            }
            return p->carpeta;
        }
        // Drops what is kept under `clave`: its template database, or its dump.
        void Quitar(const QString &clave)
        {
            const Plantilla p = almacen.take(clave);
            if (!p.volcado.isEmpty()) QFile::remove(p.volcado);
            else if (!p.carpeta.isEmpty()) Borrar(p.carpeta);
        }
        void Borrar(const QString &base)
        {
            if (!admin) return;
            try {
                admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(base));
            } catch (const std::exception &) {
            }
        }
    };
    static PlantillasSitio &Sitios()
    {
        static PlantillasSitio sitios;
        return sitios;
    }
    static int &Contador()
    {
        static int contador = 0;
        return contador;
    }
};
