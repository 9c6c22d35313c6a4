// Start-up from the command line and the INI file, company activation and units of work on
// the kernel's connections.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMDatabase.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/rtl/IniFile.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <iostream>

namespace {

// Drives the kernel form through a start in a temporary folder and checks the result on its
// connections, its global settings and the embedded server. The Arranque fixture prepares the INI
// file and the command line, while ArranqueSinINI begins with an empty folder and the definition
// files alone. Tests that need databases first run the form's creation, then create a company's
// database, and only then activate it, since switching to a company without a database throws.
// Settings are globals shared by the whole process, so tests that alter them load them afresh or
// put them back. Messages raised on the way are collected in a list and compared as text.
int Filas(TADOConnection *db, const QString &tabla)
{
    int n = 0;
    // The count comes back through n, captured by reference; an error such as a missing table
    // leaves as an exception, which one of the tests relies on.
    RunOnServer([&] {
        n = db->Session().execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).resultSets.first().rows.first().first().toInt();
    });
    return n;
}

// The kernel form's creation; when it gives up, what it said goes to the failure's report.
void CrearNucleo(TfGENEINIC &nucleo, const QStringList &dialogos)
{
    try {
        nucleo.FormCreate(&nucleo);
    } catch (const EAbort &) {
        std::cerr << dialogos.join(u'\n').toStdString() << std::endl;
        // Thrown on unchanged, so a test can still expect EAbort after the messages have been
        // printed.
        throw;
    }
}

class Arranque : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip in the base SetUp does not end this one, so it is checked before anything is
        // prepared.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        datos = PrepararCarpetaDePrueba(dir);
        // The configuration is loaded here but the form is not yet created; this gives a test the
        // chance to change settings before it calls Crear.
        CargarConfiguracionAplicacion(
            QStringLiteral("AnularModalidadCoat=NO"),
            EntornoDePrueba(dir, {QStringLiteral("U=3"),
                                  QStringLiteral("P=") + EncriptarTextoKRM(QStringLiteral("clave"), QString())}));
    }
    void Crear() { CrearNucleo(*nucleo, dialogos); }
    // Asks the server on the data folder directly, so the answer does not depend on what the
    // kernel's connections say.
    bool Existe(const QString &db) { return server::Server::open(datos)->databaseExists(db); }

    QTemporaryDir dir;
    QString datos;
};

} // namespace

// Follows a whole start: the command line, the INI file, the base databases with no company
// active, and then company 7.
TEST_F(Arranque, CreaYConectaLasBasesYActivaLaEmpresa)
{
    // These values come from the "U=" and "P=" arguments of SetUp; the password was passed
    // encrypted and must arrive in clear.
    EXPECT_EQ(ParametroUsuario, QStringLiteral("3"));
    EXPECT_EQ(ParametroClave, QStringLiteral("clave"));
    TIniFile ini(dir.filePath(QStringLiteral("KRMVEX.INI")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Configuración"), QStringLiteral("ModalidadInterfazOperativa"), QString()),
              QStringLiteral("Lateral"));
    Crear();
    EXPECT_TRUE(nucleo->Database->Connected());
    EXPECT_TRUE(nucleo->DatabaseGeneral->Connected());
    EXPECT_TRUE(Existe(QStringLiteral("EMP")));
    EXPECT_TRUE(Existe(QStringLiteral("GENERAL")));
    EXPECT_EQ(nucleo->DatabaseGeneral->DatabaseName(), QStringLiteral("GENERAL"));
    // With no company chosen the code is 0 and the connection stays on the database without a
    // number, "EMP".
    EXPECT_EQ(CodigoEmpresaActual, 0);
    EXPECT_EQ(NombreEmpresaActual, NombreEmpresaPorDefecto());
    EXPECT_GT(IdProcesoSQL, 0);
    EXPECT_FALSE(VersionSQLServer.contains(QLatin1String("  ")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // The database has to exist before the activation, which connects to it.
    ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(7));
    nucleo->ActivarBaseDatosEmpresa(7);
    EXPECT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP7"));
    EXPECT_TRUE(nucleo->Database->Connected());
    EXPECT_TRUE(nucleo->ADOConnection->Connected());
    // Created through one connection and counted through the other below, which works only if both
    // are on EMP7.
    nucleo->Database->Execute(QStringLiteral("CREATE TABLE ARTICULO (Codigo int)"));
    EXPECT_TRUE(QFile::exists(server::Server::open(datos)->databaseFile(QStringLiteral("EMP7"))));
    EXPECT_EQ(Filas(nucleo->ADOConnection, QStringLiteral("ARTICULO")), 0);
    // The database of a table depends on its name: EMPRESA belongs to the general database and
    // ARTICULO to the active company.
    EXPECT_EQ(nucleo->DatabaseNameTabla(QStringLiteral("EMPRESA")), QStringLiteral("GENERAL"));
    EXPECT_EQ(nucleo->DatabaseNameTabla(QStringLiteral("ARTICULO")), QStringLiteral("EMP7"));
}

// The base databases are normally created when they are missing; here creation itself fails, so
// the start must end with a message and an EAbort.
TEST_F(Arranque, FalloQueNoEsBaseInexistenteDetieneElArranque)
{
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Microsoft SQL Server"), QStringLiteral("AliasBaseDatosModelo"), QString());
    // SetUp has already loaded a configuration, so the globals are reset before the INI file just
    // changed is read again.
    InicializarValoresKernel();
    TEntornoProceso e;
    e.Argumentos = {QStringLiteral("programa")};
    e.CarpetaActual = e.CarpetaEjecutable = dir.path();
    e.NombreUsuario = QStringLiteral("prueba");
    CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"), e);
    // An invalid database name: creating it fails, the start-up stops with its reason.
    AliasBaseDatosModelo = QStringLiteral("no/valido");
    EXPECT_THROW(Crear(), EAbort);
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.last().startsWith(QStringLiteral("E|¡Imposible iniciar la aplicación!. Motivo: ")))
        << dialogos.last().toStdString();
    // Besides the exception, the kernel must have asked for the program to end at least once.
    EXPECT_GE(terminaciones, 1);
}

// Checks the text of the connection strings without connecting; no form creation is needed.
TEST_F(Arranque, NombresYCadenasDeConexion)
{
    EXPECT_EQ(nucleo->DatabaseNameEmpresa(7), QStringLiteral("EMP7"));
    // Company 0 adds no digit, so its name is the bare prefix.
    EXPECT_EQ(nucleo->DatabaseNameEmpresa(0), QStringLiteral("EMP"));
    // An empty name stands for the current company, so 12 gives EMP12; a leading "?" is removed
    // and the rest taken as the database name, and "master" is used as it is.
    CodigoEmpresaActual = 12;
    EXPECT_TRUE(nucleo->GetADOConnectionString(QString()).contains(QLatin1String("Initial Catalog=EMP12;")));
    EXPECT_TRUE(nucleo->GetADOConnectionString(QStringLiteral("?OTRA")).contains(QLatin1String("Initial Catalog=OTRA;")));
    EXPECT_TRUE(nucleo->GetADOConnectionString(QStringLiteral("master")).contains(QLatin1String("Initial Catalog=master;")));
    const QString sql = nucleo->GetADOConnectionString(QStringLiteral("master"));
    EXPECT_TRUE(sql.contains(QLatin1String("User ID=sa;Password=;Connect Timeout=0;")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Application Name=") + nucleo->GetFullAPPLICATIONNAME() + QStringLiteral("|0")));
    EXPECT_FALSE(sql.contains(QLatin1String("Use Encryption")));
    EXPECT_TRUE(nucleo->GetFullAPPLICATIONNAME().startsWith(QLatin1String("Dorvantix_")));
    // Windows authentication drops the user, the password and the connection timeout from the
    // string.
    AutenticacionWindows = QStringLiteral("SI");
    const QString win = nucleo->GetADOConnectionString(QStringLiteral("master"));
    EXPECT_FALSE(win.contains(QLatin1String("User ID")));
    EXPECT_FALSE(win.contains(QLatin1String("Password")));
    EXPECT_FALSE(win.contains(QLatin1String("Connect Timeout")));
    // Naming this provider adds its own settings at the end of the string; the default provider
    // above gets none of them.
    ProviderMSSQL = QStringLiteral("MSOLEDBSQL19");
    EXPECT_TRUE(nucleo->GetADOConnectionString(QStringLiteral("master"))
                    .endsWith(QLatin1String(";Use Encryption for Data=Optional;DataTypeCompatibility=80;MARS Connection=True")));
}

// Builds a string with awkward values and parses it again; what comes out must equal what went in.
TEST_F(Arranque, LasCadenasDeConexionGuardanCadaValorEntero)
{
    const QString clave = ClaveUsuarioSQL, usuario = CodigoUsuarioSQL;
    // The values hold what has a meaning in a connection string: separators, both kinds of quote,
    // braces and whole settings of their own. The last one is 2001 characters long, to show that
    // length cuts nothing.
    for (const QString &v : {QStringLiteral("cl;ave"), QStringLiteral("'cl\"ave'"), QStringLiteral("{cl;ave}"),
                             QStringLiteral(";Initial Catalog=OTRA;Data Source=OTRO"), QString(2000, u'c') + u';'}) {
        SCOPED_TRACE(v.left(40).toStdString());
        ClaveUsuarioSQL = v;
        CodigoUsuarioSQL = v;
        const TConnectionString cs(nucleo->GetADOConnectionString(QStringLiteral("?EMP3")));
        EXPECT_EQ(cs.Value(QStringLiteral("Password")), v);
        EXPECT_EQ(cs.Value(QStringLiteral("User ID")), v);
        EXPECT_EQ(cs.Value(QStringLiteral("Initial Catalog")), QStringLiteral("EMP3"));
        EXPECT_EQ(cs.Value(QStringLiteral("Data Source")), NombreServidorSQL);
        // Eight settings whatever the value: unquoted, the one with ";Initial Catalog=OTRA;Data
        // Source=OTRO" would be split into more.
        EXPECT_EQ(cs.Items().size(), 8);
    }
    // Both are globals, so they are put back for the tests that follow. The checks in the loop do
    // not return early, so this point is reached even when one fails.
    ClaveUsuarioSQL = clave;
    CodigoUsuarioSQL = usuario;
}

TEST_F(Arranque, ConexionAlternativaNoSeRehace)
{
    Crear();
    ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(2));
    nucleo->ActivarBaseDatosAltEmpresa(2, QString());
    ASSERT_TRUE(nucleo->DatabaseAlt->Connected());
    EXPECT_EQ(nucleo->DatabaseAlt->DatabaseName(), QStringLiteral("EMP2"));
    // A "#" table lives as long as its session, which makes it a marker: if the next call
    // reconnected, counting its rows would throw.
    nucleo->DatabaseAlt->Execute(QStringLiteral("CREATE TABLE #T (C int)"));
    nucleo->ActivarBaseDatosAltEmpresa(2, QString());
    // Same session: its temporary table is still there.
    EXPECT_EQ(Filas(nucleo->DatabaseAlt, QStringLiteral("#T")), 0);
}

// A unit of work is opened, joined, completed and then failed, counting the rows of A after each
// ending.
TEST_F(Arranque, TransaccionesEnAmbasConexiones)
{
    Crear();
    ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(1));
    nucleo->ActivarBaseDatosEmpresa(1);
    nucleo->Database->Execute(QStringLiteral("CREATE TABLE A (C int)"));

    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_TRUE(nucleo->IniciarTransaccion()); // joined, not nested
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_TRUE(nucleo->Database->InTransaction());
    // The plain connection on the same database is no second writer on the embedded server.
    EXPECT_FALSE(nucleo->ADOConnection->InTransaction());
    nucleo->Database->Execute(QStringLiteral("INSERT INTO A (C) VALUES (1)"));
    // One call ends the work although it was started twice, as the second start opened no level of
    // its own.
    EXPECT_TRUE(nucleo->FinalizarTransaccion());
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_FALSE(nucleo->ADOConnection->InTransaction());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("A")), 1);

    ASSERT_TRUE(nucleo->IniciarTransaccion());
    nucleo->Database->Execute(QStringLiteral("INSERT INTO A (C) VALUES (2)"));
    // The flag tells the ending to undo the work: the row with 2 goes, the count stays at 1, and
    // both flags are clear afterwards.
    ErrorEnTransaccion = true;
    EXPECT_FALSE(nucleo->IntentarFinalizarTransaccionOK());
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡ La transacción no ha sido completada !. Inténtelo de nuevo."));
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("A")), 1);
}

// Looks at the flags when they disagree with the database, at the question asked before undoing,
// and at work found still open.
TEST_F(Arranque, TransaccionesFlagsYAvisos)
{
    Crear();
    ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(1));
    nucleo->ActivarBaseDatosEmpresa(1);
    nucleo->Database->Execute(QStringLiteral("CREATE TABLE A (C int)"));

    ErrorEnTransaccion = true;
    EXPECT_TRUE(nucleo->FinalizarTransaccion()); // nothing open: clears the flag
    EXPECT_FALSE(ErrorEnTransaccion);

    // The flag alone is enough to refuse a start, even though the database has no transaction
    // open; the refusal leaves it set, so it is cleared by hand below.
    ErrorEnTransaccion = true;
    EXPECT_FALSE(nucleo->IntentarIniciarTransaccionOK());
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡ Hay otra transacción activa en curso !. Debe finalizarla previamente."));
    EXPECT_FALSE(nucleo->Database->InTransaction());
    ErrorEnTransaccion = false;

    // Confirmation refused: nothing is rolled back.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    nucleo->Database->Execute(QStringLiteral("INSERT INTO A (C) VALUES (1)"));
    // The question was not answered with yes, so the call returns false and the work stays open
    // for another try.
    EXPECT_FALSE(nucleo->FinalizarTransaccionSinCambios());
    EXPECT_TRUE(nucleo->Database->InTransaction());
    // From here on questions are answered with yes, and the same call now undoes the row.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    EXPECT_TRUE(nucleo->FinalizarTransaccionSinCambios());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("A")), 0);

    // A unit of work left open by an earlier process is rolled back, never committed.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    nucleo->Database->Execute(QStringLiteral("INSERT INTO A (C) VALUES (1)"));
    // Emptied so that the size checked below counts the messages of the next call alone.
    dialogos.clear();
    // False means open work was found and undone, with one message; the second call finds nothing
    // open and returns true.
    EXPECT_FALSE(nucleo->CheckHayTransaccionActivaNOK());
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("A")), 0);
    EXPECT_TRUE(nucleo->CheckHayTransaccionActivaNOK());
}

// Writes small map files by hand and checks the lists they are turned into; no database is
// involved.
TEST(Mapas, ProgramasYClavesForaneas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The lists are globals, so they are reset first to keep entries of other tests out.
    InicializarValoresKernel();
    CarpetaTrabajo = dir.path() + u'/';
    // A failed ASSERT returns from this lambda alone; the test goes on and the later comparisons
    // fail too.
    auto escribir = [&](const char *archivo, const QByteArray &texto) {
        QFile f(dir.filePath(QString::fromLatin1(archivo)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escribir("KRMVEX.MAP", "7 ABC Uno_Dos\r\n8 SOLO\r\n");
    escribir("FORGKEYS.TXT", "Cliente|CLIENTE|fCLIE\r\n*.Articulo|ARTICULO,ARTALT|fART,\r\n");
    escribir("FORGKEYS.ESP", "Prov|PROVEED\r\n");
    CargarMapas();
    // The leading number is dropped, the underscore becomes a space, and a program without a title
    // keeps an empty one: "7 ABC Uno_Dos" gives "ABC=Uno Dos".
    EXPECT_EQ(MapaProgramas, (QStringList{QStringLiteral("ABC=Uno Dos"), QStringLiteral("SOLO=")}));
    EXPECT_TRUE(MapaVideosAyuda.isEmpty());
    CargarClavesForaneas();
    // A field with two tables separated by a comma gives one entry for each, in their order, and
    // the entries of the .ESP file follow those of the .TXT file.
    EXPECT_EQ(ClavesForaneas, (QStringList{QStringLiteral("Cliente=CLIENTE"), QStringLiteral("*.Articulo=ARTICULO"),
                                           QStringLiteral("*.Articulo=ARTALT"), QStringLiteral("Prov=PROVEED")}));
    EXPECT_EQ(DestinosClavesForaneas, (QStringList{QStringLiteral("Cliente=fCLIE"), QStringLiteral("*.Articulo=fART"),
                                                   QStringLiteral("ARTICULO=fART"), QStringLiteral("ARTALT=fART,")}));
    // CarpetaTrabajo points into a folder that is removed when the test ends, so the globals are
    // reset once more.
    InicializarValoresKernel();
}

// Tries the change of company three times: cancelled, to a database that does not exist, and to
// one that does.
TEST_F(Arranque, CambioDeEmpresaCanceladoOFallidoConservaLaAnterior)
{
    Crear();
    ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(1));
    nucleo->ActivarBaseDatosEmpresa(1);
    CodigoEmpresaActual = 1;
    QString elegida;
    // The search is replaced by a function that reads elegida by reference, so assigning the
    // variable changes the next choice; empty means that nothing was chosen.
    nucleo->BuscarEmpresa = [&] { return elegida; };
    nucleo->CambioEmpresa();
    EXPECT_EQ(CodigoEmpresaActual, 1);
    EXPECT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP1"));
    EXPECT_TRUE(nucleo->Database->Connected());

    elegida = QStringLiteral("9"); // EMP9 does not exist
    // The error reaches the caller, but the code, the database name and the connection must
    // already be back on company 1.
    EXPECT_ANY_THROW(nucleo->CambioEmpresa());
    EXPECT_EQ(CodigoEmpresaActual, 1);
    EXPECT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP1"));
    EXPECT_TRUE(nucleo->Database->Connected());

    // The same choice of 9 succeeds once its database exists, so the failed attempt left nothing
    // behind that blocks it.
    ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(9));
    nucleo->CambioEmpresa();
    EXPECT_EQ(CodigoEmpresaActual, 9);
    EXPECT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP9"));
}

namespace {

// A start with nothing prepared: no INI file, no server name, the embedded server's default
// data folder.
class ArranqueSinINI : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        datos = dir.filePath(QStringLiteral("datos"));
        ASSERT_TRUE(QDir().mkpath(datos));
        carpetaDatosAnterior = TADOConnection::DefaultDataFolder();
        // The default data folder belongs to the whole process; the earlier one is kept so that
        // TearDown can restore it.
        TADOConnection::SetDefaultDataFolder(datos);
        // The program's folder holds the definition files, as the build installs them.
        programa = dir.filePath(QStringLiteral("programa"));
        ASSERT_TRUE(QDir().mkpath(programa));
        // ASSERT_TRUE here guards the copies: without these definitions the user fields' table
        // could not be created and the start would fail for another reason.
        for (const char *archivo : {"DATABASE.TXT", "DATABASE.ESP", "DATABASE.VRT"})
            ASSERT_TRUE(QFile::copy(CarpetaEsquema() + u'/' + QLatin1String(archivo),
                                    programa + u'/' + QLatin1String(archivo)));
    }
    void TearDown() override
    {
        // The base cleans up first, so anything it still does with the connections happens while
        // the default folder is this test's.
        NucleoGeneinic::TearDown();
        TADOConnection::SetDefaultDataFolder(carpetaDatosAnterior);
    }

    QTemporaryDir dir;
    QString datos;
    QString programa;
    QString carpetaDatosAnterior;
};

} // namespace

// Goes from an empty folder to a row stored in company 7, checking the INI file written, the
// databases created and where the row ended up.
TEST_F(ArranqueSinINI, EscribeElINICreaLasBasesYActivaLaEmpresa)
{
    const QString ini = dir.filePath(QStringLiteral("KRMVEX.INI"));
    ASSERT_FALSE(QFile::exists(ini));
    TEntornoProceso e;
    e.Argumentos = {QStringLiteral("programa"), QStringLiteral("U=ADMIN"),
                    QStringLiteral("P=") + EncriptarTextoKRM(QStringLiteral("secreta"), QString())};
    // The current folder and the program's folder differ on purpose: the INI file must appear in
    // the first, while the definitions are in the second.
    e.CarpetaActual = dir.path();
    e.CarpetaEjecutable = programa;
    e.NombreUsuario = QStringLiteral("prueba");
    CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"), e);
    EXPECT_EQ(ParametroUsuario, QStringLiteral("ADMIN"));
    EXPECT_EQ(ParametroClave, QStringLiteral("secreta"));

    // The first-run keys, and nothing of the connection: the server stays the default one.
    ASSERT_TRUE(QFile::exists(ini));
    const TIniFile archivo(ini);
    // A single section means that no server or connection settings were written into the file.
    EXPECT_EQ(archivo.ReadSections(), QStringList{QStringLiteral("Configuración")});
    const QList<QPair<QString, QString>> primeraVez = {
        {QStringLiteral("AnularModalidadCoat"), QStringLiteral("NO")},
        {QStringLiteral("AspectoAplicacion"), QStringLiteral("Raduroza")},
        {QStringLiteral("MagnificacionAplicacion"), QStringLiteral("Auto")},
        {QStringLiteral("DimensionesVentanaPrincipal"), QStringLiteral("FullScreen")},
        {QStringLiteral("ModalidadInterfazOperativa"), QStringLiteral("Lateral")},
    };
    for (const auto &[clave, valor] : primeraVez)
        EXPECT_EQ(archivo.ReadString(QStringLiteral("Configuración"), clave, QString()), valor) << clave.toStdString();
    EXPECT_TRUE(NombreServidorSQL.isEmpty());

    CrearNucleo(*nucleo, dialogos);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(simples.isEmpty()) << simples.join(u'\n').toStdString();
    EXPECT_TRUE(nucleo->Database->Connected());
    EXPECT_TRUE(nucleo->DatabaseGeneral->Connected());
    // Opened on the test's folder, so finding the databases here shows that an empty server name
    // led to the default data folder.
    const auto servidor = server::Server::open(datos);
    EXPECT_TRUE(servidor->databaseExists(AliasBaseDatosGeneral));
    EXPECT_TRUE(servidor->databaseExists(AliasBaseDatosModelo));
    // Compared in upper case, so two names differing only in letter case would count as the same
    // database.
    EXPECT_NE(AliasBaseDatosGeneral.toUpper(), AliasBaseDatosModelo.toUpper());
    EXPECT_FALSE(AliasBaseDatosGeneral.isEmpty());
    // The user fields' table was opened on the general database, created from its definition.
    EXPECT_FALSE(nucleo->CamposUsuario->Active());
    // A separate connection with an empty Data Source, so the table is looked for in the database
    // itself and not through the form. Zero rows still proves that it exists, since a missing
    // table throws.
    TADOConnection general;
    general.SetConnectionString(QStringLiteral("Initial Catalog=") + AliasBaseDatosGeneral + QStringLiteral(";Data Source="));
    EXPECT_EQ(Filas(&general, QStringLiteral("CAMPOUSR")), 0);

    ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(7));
    nucleo->ActivarBaseDatosEmpresa(7);
    const QString empresa7 = AliasBaseDatosModelo + QStringLiteral("7");
    EXPECT_EQ(nucleo->Database->DatabaseName(), empresa7);
    ASSERT_TRUE(nucleo->Database->Connected());
    nucleo->Database->Execute(QStringLiteral("CREATE TABLE ARTICULO (Codigo int)"));
    nucleo->Database->Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo) VALUES (1)"));

    // The row is in company 7's file, in the data folder, and in no other database.
    const QString archivo7 = servidor->databaseFile(empresa7);
    EXPECT_TRUE(QFile::exists(archivo7));
    EXPECT_EQ(QFileInfo(archivo7).absolutePath(), QFileInfo(datos).absoluteFilePath());
    // Reads the row through a fresh connection, which shows that it was really stored and not just
    // visible to the one that wrote it.
    TADOConnection otra;
    otra.SetConnectionString(QStringLiteral("Initial Catalog=") + empresa7 + QStringLiteral(";Data Source="));
    EXPECT_EQ(Filas(&otra, QStringLiteral("ARTICULO")), 1);
    TADOConnection modelo;
    modelo.SetConnectionString(QStringLiteral("Initial Catalog=") + AliasBaseDatosModelo + QStringLiteral(";Data Source="));
    // The company's table was created in EMP7's counterpart alone; in the model database the count
    // must fail because ARTICULO is not there.
    EXPECT_THROW(Filas(&modelo, QStringLiteral("ARTICULO")), EOleException);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Creates a database through the kernel, then repeats it with a name already in use and with one
// that is not valid.
TEST_F(Arranque, CreacionDeBasesDeDatosEnMaster)
{
    Crear();
    ASSERT_TRUE(nucleo->CreacionBaseDatosOK(QStringLiteral("NUEVA")));
    EXPECT_TRUE(Existe(QStringLiteral("NUEVA")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The statements ran on master: the company connection was neither used nor switched.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT DB_NAME()"), QStringLiteral("Database"), QString()),
              QStringLiteral("EMP"));
    // The database can also be named directly, and the statement then runs in it.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT DB_NAME()"), QStringLiteral("master"), QString()),
              QStringLiteral("master"));

    // An existing database: the server's reason follows the message.
    EXPECT_FALSE(nucleo->CreacionBaseDatosOK(QStringLiteral("NUEVA")));
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.last().startsWith(QStringLiteral("E|¡Imposible crear la base de datos NUEVA!. Motivo:Error")))
        << dialogos.last().toStdString();

    // A name that is no plain identifier never reaches a statement.
    dialogos.clear();
    // The text after the space would be a second statement if it were joined to the SQL; NUEVA
    // still existing shows that it did not run.
    EXPECT_FALSE(nucleo->CreacionBaseDatosOK(QStringLiteral("X DROP DATABASE NUEVA")));
    EXPECT_TRUE(Existe(QStringLiteral("NUEVA")));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("E|¡Imposible crear la base de datos X DROP DATABASE NUEVA!")));
}

TEST_F(Arranque, SinTablaDeCamposDeUsuarioNoSeArranca)
{
    // No definition files: the user fields' table can be neither opened nor created.
    QTemporaryDir vacia;
    ASSERT_TRUE(vacia.isValid());
    // The definitions are looked for in this empty folder, so a missing table cannot be created
    // and the start has to give up.
    PathBaseDatosGeneral = vacia.path();
    // The opening service has told why.
    EXPECT_THROW(Crear(), EAbort);
    // The user must have been told something before the start was abandoned; the wording is left
    // open.
    EXPECT_FALSE(dialogos.isEmpty());
}
