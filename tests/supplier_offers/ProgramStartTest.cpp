#include "supplier_offers/StartOptions.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "platform/rtl/IniFile.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/postgres/PgConnection.h"
#include "tests/platform/server/TestSites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StartOptions, ReadsDataFolderAndKeepsKernelArguments)
{
    const StartOptions o = StartOptions::parse(
        {"prog", "U=ADMIN", "--data-dir", "/tmp/x", "--quit-after-start", "P=065066"});
    EXPECT_EQ(o.dataFolder, "/tmp/x");
    EXPECT_TRUE(o.quitAfterStart);
    EXPECT_EQ(o.kernelArguments, QStringList({"U=ADMIN", "P=065066"}));
    EXPECT_TRUE(o.error.isEmpty());

    EXPECT_EQ(StartOptions::parse({"prog", "--data-dir=/tmp/y"}).dataFolder, "/tmp/y");
    EXPECT_FALSE(StartOptions::parse({"prog", "--data-dir"}).error.isEmpty());
    EXPECT_TRUE(StartOptions::parse({"prog"}).dataFolder.endsWith("/OfertasProveedores"));
}

namespace {

// A run of the program without screen on a data folder: its exit code, its standard output
// and its error output. The lines of `entrada` answer its questions.
struct Ejecucion
{
    int codigo = -1;
    QString salida;
    QString errores;
};

Ejecucion Ejecutar(const QString &datos, const QStringList &argumentos, const QString &entrada = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // As in a plain headless session, where the platform library complains of it.
    env.remove("XDG_RUNTIME_DIR");
    p.setProcessEnvironment(env);
    p.start(PROGRAM_PATH, QStringList{"--data-dir", datos, "--quit-after-start"} + argumentos);
    if (!p.waitForStarted(60000)) return {};
    p.write(entrada.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString Clave(const QString &clave)
{
    return QStringLiteral("P=") + EncriptarTextoKRM(clave, QString());
}

const QString kPreguntaClave = QStringLiteral("P: Introduzca la nueva Clave de Acceso del administrador:");
const QString kTituloDemostracion = QStringLiteral("Vuvuri VIR - Empresa de Demostración: Ofertas de Proveedores");

} // namespace

TEST(ProgramStart, FirstStartAsksTheAdministratorsKeyAndOpensTheDemonstrationCompany)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString data = tmp.path() + "/datos";

    // A fresh folder: the user code is asked (the administrator's is proposed), the
    // administrator chooses his key, typed twice, and the demonstration company opens.
    const Ejecucion primera = Ejecutar(data, {"U=1"}, "\nsecreta\nsecreta\n");
    EXPECT_EQ(primera.codigo, 0) << primera.errores.toStdString();
    EXPECT_TRUE(primera.errores.contains(kPreguntaClave)) << primera.errores.toStdString();
    // The error output holds the program's messages, not the platform library's notices.
    for (const char *aviso : {"propagateSizeHints", "XDG_RUNTIME_DIR"})
        EXPECT_FALSE(primera.errores.contains(QLatin1String(aviso))) << primera.errores.toStdString();
    EXPECT_EQ(primera.salida.trimmed(), kTituloDemostracion);
    EXPECT_TRUE(QDir(data).exists());
    // The kernel started there: the first run's INI file and the general, model and company
    // databases, all in the data folder.
    const TIniFile ini(data + "/KRMVEX.INI");
    EXPECT_EQ(ini.ReadString("Configuración", "AnularModalidadCoat", QString()), "NO");
    const auto servidor = server::Server::open(data);
    EXPECT_TRUE(servidor->databaseExists("GENERAL"));
    EXPECT_TRUE(servidor->databaseExists("EMP"));
    EXPECT_TRUE(servidor->databaseExists("EMP1"));
    {
        server::Session general(servidor, "GENERAL");
        const server::ResultSet empresa = general.query("SELECT Codigo, Nombre FROM EMPRESA");
        ASSERT_EQ(empresa.rows.size(), 1);
        EXPECT_EQ(empresa.rows[0][0].toInt(), 1);
        EXPECT_EQ(empresa.rows[0][1].toString(), QStringLiteral("Empresa de Demostración"));
        const server::ResultSet usuario = general.query("SELECT Empresas, ClaveAcceso FROM USUARIO WHERE Codigo = 1");
        ASSERT_EQ(usuario.rows.size(), 1);
        EXPECT_EQ(usuario.rows[0][0].toString(), "1");
        // The key is kept as its hash, never in clear.
        EXPECT_FALSE(usuario.rows[0][1].toString().contains("secreta"));
    }

    // Later starts log in with the key of the command line and ask nothing.
    const Ejecucion segunda = Ejecutar(data, {"U=1", Clave("secreta")});
    EXPECT_EQ(segunda.codigo, 0) << segunda.errores.toStdString();
    EXPECT_EQ(segunda.salida.trimmed(), kTituloDemostracion);
    EXPECT_FALSE(segunda.errores.contains("P: ")) << segunda.errores.toStdString();

    // A wrong key ends the start with the log-in's reason.
    const Ejecucion mala = Ejecutar(data, {"U=1", Clave("otra")});
    EXPECT_NE(mala.codigo, 0);
    EXPECT_TRUE(mala.salida.trimmed().isEmpty());
    EXPECT_TRUE(mala.errores.contains(QStringLiteral("A: ¡La Clave de Acceso es incorrecta!"))) << mala.errores.toStdString();
    EXPECT_TRUE(mala.errores.contains(QStringLiteral(
        "A: No ha sido posible iniciar la aplicación (2). Póngase en contacto con su distribuidor.")))
        << mala.errores.toStdString();
}

TEST(ProgramStart, WithoutAnswerTheAdministratorCannotStart)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The input ends before the key is typed: the question is cancelled.
    const Ejecucion r = Ejecutar(tmp.path(), {"U=1"}, "1\n");
    EXPECT_NE(r.codigo, 0);
    EXPECT_TRUE(r.errores.contains(kPreguntaClave)) << r.errores.toStdString();
    EXPECT_TRUE(r.errores.contains(QStringLiteral("¡Es necesario definir una Clave de Acceso para el usuario administrador!")))
        << r.errores.toStdString();
}

// An INI file that cannot be read (a folder in its place): the program says once that it uses
// the defaults, starts on its own databases and leaves the folder as it was.
TEST(ProgramStart, UnreadableIniFileStartsWithTheDefaults)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_EQ(Ejecutar(tmp.path(), {"U=1"}, "1\nsecreta\nsecreta\n").codigo, 0);
    const QString ini = tmp.filePath("KRMVEX.INI");
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir(tmp.path()).mkdir("KRMVEX.INI"));

    const Ejecucion r = Ejecutar(tmp.path(), {"U=1", Clave("secreta")});
    EXPECT_EQ(r.codigo, 0) << r.errores.toStdString();
    EXPECT_EQ(r.salida.trimmed(), kTituloDemostracion);
    const QString aviso = QStringLiteral("No ha sido posible leer los parámetros del archivo ") + ini
                          + QStringLiteral(". Se utilizarán los parámetros por defecto.");
    EXPECT_EQ(r.errores.count(aviso), 1) << r.errores.toStdString();
    EXPECT_FALSE(r.errores.contains("DATABASE.TXT")) << r.errores.toStdString();
    EXPECT_FALSE(r.errores.contains("Unable to")) << r.errores.toStdString();
    EXPECT_TRUE(QFileInfo(ini).isDir());
    EXPECT_TRUE(QDir(ini).isEmpty());
}

// Without a screen the diagnoses' report goes to the error output and the start goes on;
// "DesactivarDiagnostico" turns them off.
TEST(ProgramStart, TheDiagnosesAtStartReportOnTheErrorOutput)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_EQ(Ejecutar(tmp.path(), {"U=1"}, "1\nsecreta\nsecreta\n").codigo, 0);
    ASSERT_TRUE(QDir(tmp.path()).mkdir("copias"));
    {
        TIniFile ini(tmp.filePath("KRMVEX.INI"));
        ini.WriteString("Configuración", "UbicacionArchivosCopia", tmp.filePath("copias"));
        ini.WriteString("Configuración", "BasesDatos", "EMP1");
    }
    const QString linea = QStringLiteral("- La base de datos EMP1 no tiene copia de seguridad desde hace ");

    const Ejecucion r = Ejecutar(tmp.path(), {"U=1", Clave("secreta")});
    EXPECT_EQ(r.codigo, 0) << r.errores.toStdString();
    EXPECT_EQ(r.salida.trimmed(), kTituloDemostracion);
    EXPECT_TRUE(r.errores.contains(QStringLiteral("Diagnóstico de la Instalación:\nLas siguientes anomalías han sido "
                                                  "detectadas en Microsoft SQL Server")))
        << r.errores.toStdString();
    EXPECT_EQ(r.errores.count(linea), 1) << r.errores.toStdString();

    TIniFile(tmp.filePath("KRMVEX.INI")).WriteString("Configuración", "DesactivarDiagnostico", "SI");
    const Ejecucion sin = Ejecutar(tmp.path(), {"U=1", Clave("secreta")});
    EXPECT_EQ(sin.codigo, 0) << sin.errores.toStdString();
    EXPECT_FALSE(sin.errores.contains(linea)) << sin.errores.toStdString();
}

TEST(ProgramStart, AUserWithoutCompaniesCannotStart)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_EQ(Ejecutar(tmp.path(), {"U=1"}, "1\nsecreta\nsecreta\n").codigo, 0);
    {
        server::Session general(server::Server::open(tmp.path()), "GENERAL");
        general.execute("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso) VALUES (2, 'Comprador', 'Normal', 'dos')");
    }
    const Ejecucion r = Ejecutar(tmp.path(), {"U=2", Clave("dos")});
    EXPECT_NE(r.codigo, 0);
    EXPECT_TRUE(r.salida.trimmed().isEmpty());
    EXPECT_TRUE(r.errores.contains(QStringLiteral("A: ¡Ud. no tiene acceso a ninguna empresa!"))) << r.errores.toStdString();
}

TEST(ProgramStart, StartFailureEndsWithItsReason)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    TIniFile(tmp.filePath("KRMVEX.INI")).WriteString("Microsoft SQL Server", "AliasBaseDatosModelo", "no valida");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // As in a plain headless session, where the platform library complains of it.
    env.remove("XDG_RUNTIME_DIR");
    p.setProcessEnvironment(env);
    p.start(PROGRAM_PATH, {"--data-dir", tmp.path(), "--quit-after-start", "U=1"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("E: ¡Imposible iniciar la aplicación!. Motivo: "))) << err.toStdString();
}

TEST(ProgramStart, WithoutDisplaySaysHowToRunHeadless)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(PROGRAM_PATH, {"--quit-after-start"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains("QT_QPA_PLATFORM=offscreen"));
    EXPECT_TRUE(err.contains("xvfb-run"));
}

namespace {

const QString kSeccionSQL = QStringLiteral("Microsoft SQL Server");
const QString kLineaClavePostgreSQL =
    QStringLiteral("- No hay definida una contraseña para PostgreSQL. Una contraseña evitará accesos no deseados a los "
                   "datos del sistema desde una aplicación externa.");

// A workstation's INI file on the site database `base` of the environment's cluster: the
// provider, the site and the role, as the README's section names them, and nothing else.
void EscribirPuestoPostgreSQL(const QString &datos, const QString &base, const QString &rol = QString())
{
    QDir().mkpath(datos);
    const QString port = qEnvironmentVariable("PGPORT");
    TIniFile ini(datos + "/KRMVEX.INI");
    ini.WriteString(kSeccionSQL, "ProviderMSSQL", "PostgreSQL");
    ini.WriteString(kSeccionSQL, "NombreServidorSQL",
                    qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + base);
    ini.WriteString(kSeccionSQL, "CodigoUsuarioSQL", rol.isEmpty() ? qEnvironmentVariable("PGUSER") : rol);
}

} // namespace

// Two workstations, each with its data folder, on one site whose role logs in on the socket
// without a password (trust): every start's diagnosis speaks of PostgreSQL, never of SQL
// Server's agent or password; the personal switch silences it, and a password kept in the INI
// file is taken as the role's.
TEST(ProgramStartPostgreSQL, TheDiagnosisSpeaksOfTheSiteOnEveryWorkstation)
{
    if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
    TestSite sitio(Engine::Postgres);
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString puesto1 = tmp.path() + "/puesto1";
    const QString puesto2 = tmp.path() + "/puesto2";
    EscribirPuestoPostgreSQL(puesto1, sitio.database());
    EscribirPuestoPostgreSQL(puesto2, sitio.database());
    auto sinSQLServer = [](const Ejecucion &r) {
        EXPECT_FALSE(r.errores.contains(QLatin1String("SQL Server"))) << r.errores.toStdString();
        EXPECT_FALSE(r.errores.contains(QLatin1String("Agente"))) << r.errores.toStdString();
    };

    const Ejecucion primera = Ejecutar(puesto1, {"U=1"}, "\nsecreta\nsecreta\n");
    ASSERT_EQ(primera.codigo, 0) << primera.errores.toStdString();
    EXPECT_EQ(primera.salida.trimmed(), kTituloDemostracion);
    sinSQLServer(primera);
    // The site is PostgreSQL's, and the demonstration company was made there.
    EXPECT_FALSE(QFile::exists(puesto1 + "/GENERAL.db"));
    EXPECT_TRUE(sitio.open()->databaseExists("EMP1"));

    for (const QString &puesto : {puesto1, puesto2}) {
        const Ejecucion r = Ejecutar(puesto, {"U=1", Clave("secreta")});
        EXPECT_EQ(r.codigo, 0) << r.errores.toStdString();
        EXPECT_EQ(r.salida.trimmed(), kTituloDemostracion);
        EXPECT_FALSE(r.errores.contains("P: ")) << r.errores.toStdString();
        sinSQLServer(r);
        EXPECT_TRUE(r.errores.contains(QStringLiteral("Las siguientes anomalías han sido detectadas en PostgreSQL y deben "
                                                      "ser reconfiguradas manualmente: ")))
            << r.errores.toStdString();
        EXPECT_EQ(r.errores.count(kLineaClavePostgreSQL), 1) << r.errores.toStdString();
    }

    // The user's switch turns the check off on the workstation that sets it.
    TIniFile(puesto2 + "/KRMVEX.INI")
        .WriteString(QStringLiteral("Configuración ") + GetNombreUsuarioWindows(), "DiagnosticoPswMSSQL", "NO");
    const Ejecucion apagado = Ejecutar(puesto2, {"U=1", Clave("secreta")});
    EXPECT_EQ(apagado.codigo, 0) << apagado.errores.toStdString();
    EXPECT_FALSE(apagado.errores.contains(QLatin1String("contraseña"))) << apagado.errores.toStdString();
    sinSQLServer(apagado);

    // A password kept (encrypted) in the INI file: nothing to report.
    TIniFile(puesto1 + "/KRMVEX.INI").WriteString(kSeccionSQL, "ClaveUsuarioSQL", EncriptarTextoKRM("del rol", QString()));
    const Ejecucion conClave = Ejecutar(puesto1, {"U=1", Clave("secreta")});
    EXPECT_EQ(conClave.codigo, 0) << conClave.errores.toStdString();
    EXPECT_EQ(conClave.salida.trimmed(), kTituloDemostracion);
    EXPECT_FALSE(conClave.errores.contains(QLatin1String("contraseña"))) << conClave.errores.toStdString();
    sinSQLServer(conClave);
}

// A site that cannot be used (no server at that address, a role the cluster does not know, a
// database in another encoding than UTF8) stops the start with the server's reason: nothing is
// asked or made, and the workstation's INI file keeps its site as its administrator wrote it
// (beside the look's defaults, written when the file is first read).
TEST(ProgramStartPostgreSQL, ASiteThatCannotBeUsedStopsTheStartWithItsReason)
{
    if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
    TestSite sitio(Engine::Postgres);
    const QString latin = sitio.database() + "_latin";
    server::postgres::PgConnection admin(siteSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
    admin.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C'")
                   .arg(latin));
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const struct
    {
        const char *nombre;
        QString servidor, rol, motivo;
    } casos[] = {
        {"sin servidor", tmp.path() + ":1/krm", QString(), QStringLiteral("The server was not found or was not accessible")},
        {"rol desconocido", QString(), QStringLiteral("nadie"), QStringLiteral("Login failed for user 'nadie'.")},
        {"otra codificación", QString(), QString(), QStringLiteral("is encoded in SQL_ASCII; it must be UTF8")},
    };
    int n = 0;
    for (const auto &c : casos) {
        const QString datos = tmp.path() + "/puesto" + QString::number(++n);
        EscribirPuestoPostgreSQL(datos, n == 3 ? latin : sitio.database(), c.rol);
        if (!c.servidor.isEmpty()) TIniFile(datos + "/KRMVEX.INI").WriteString(kSeccionSQL, "NombreServidorSQL", c.servidor);
        const QStringList sitioEscrito = TIniFile(datos + "/KRMVEX.INI").ReadSection(kSeccionSQL);
        // No answers: a question asked would be cancelled.
        const Ejecucion r = Ejecutar(datos, {"U=1"});
        EXPECT_NE(r.codigo, 0) << c.nombre;
        EXPECT_TRUE(r.salida.trimmed().isEmpty()) << c.nombre;
        EXPECT_TRUE(r.errores.contains(QStringLiteral("E: ¡Imposible iniciar la aplicación!. Motivo: ")))
            << c.nombre << ": " << r.errores.toStdString();
        EXPECT_TRUE(r.errores.contains(c.motivo)) << c.nombre << ": " << r.errores.toStdString();
        EXPECT_FALSE(r.errores.contains(kPreguntaClave)) << c.nombre << ": " << r.errores.toStdString();
        const TIniFile ini(datos + "/KRMVEX.INI");
        EXPECT_EQ(ini.ReadSection(kSeccionSQL), sitioEscrito) << c.nombre;
        EXPECT_EQ(ini.ReadSections(), (QStringList{kSeccionSQL, QStringLiteral("Configuración")})) << c.nombre;
        EXPECT_EQ(ini.ReadSection(QStringLiteral("Configuración")),
                  (QStringList{"AnularModalidadCoat", "AspectoAplicacion", "MagnificacionAplicacion",
                               "DimensionesVentanaPrincipal", "ModalidadInterfazOperativa"}))
            << c.nombre;
        EXPECT_TRUE(QDir(datos).entryList({"*.db", "*.sqlite"}, QDir::Files).isEmpty()) << c.nombre;
    }
    admin.exec(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(latin));
}
