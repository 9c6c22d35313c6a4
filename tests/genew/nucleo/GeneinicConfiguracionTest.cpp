// Configuration loading: command line, INI sections and first-run keys, look, date zero,
// scrambler and magnification.
#include "tests/genew/AplicacionPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/ADOConnection.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exercises the start-up configuration: the text scrambler, the command line, the INI file and the
// screen magnification. The results land in global settings, so a test usually resets them with
// InicializarValoresKernel, loads, and compares the globals. The Configuracion fixture keeps the
// INI file in a temporary folder and describes the process through entorno, which makes arguments,
// folders and user name independent of the real ones. Escribir prepares the file and Cargar runs
// the load; a second Cargar without a reset shows what a new load overwrites.
const QString kSql = QStringLiteral("Microsoft SQL Server");
const QString kCfg = QStringLiteral("Configuración");
// The user's own section is the general section's name, a space and the user name. It must agree
// with the NombreUsuario given in SetUp, or the per-user values written by the tests would not be
// found.
const QString kUsuario = QStringLiteral("Configuración prueba");

class Configuracion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        InicializarValoresKernel();
        entorno.Argumentos = {QStringLiteral("programa")};
        // Both folders are the temporary one, so a relative INI name leads there whichever of the
        // two the loader uses.
        entorno.CarpetaActual = dir.path();
        entorno.CarpetaEjecutable = dir.path();
        entorno.NombreUsuario = QStringLiteral("prueba");
        // Loading may install this handler, and tests check whether it did, so it must start out
        // empty.
        ProcPreguntarIA = nullptr;
    }
    void TearDown() override
    {
        // The settings are globals and outlive the fixture; without this, later tests would start
        // with values from this one.
        InicializarValoresKernel();
        ProcPreguntarIA = nullptr;
    }

    QString Ini() const { return dir.filePath(QStringLiteral("KRMVEX.INI")); }
    void Escribir(const QString &seccion, const QString &clave, const QString &valor)
    {
        // The INI object is a temporary that is gone at the end of the statement, so none is still
        // open when Cargar reads the file.
        TIniFile(Ini()).WriteString(seccion, clave, valor);
    }
    // An INI file past its first run, so that only what a test writes differs.
    void IniConAspecto()
    {
        Escribir(kCfg, QStringLiteral("AnularModalidadCoat"), QStringLiteral("NO"));
    }
    // The default option leaves the Coat mode enabled. A test that passes "SI" instead takes the
    // path where no INI file is created.
    void Cargar(const QString &opciones = QStringLiteral("AnularModalidadCoat=NO"))
    {
        CargarConfiguracionAplicacion(opciones, entorno);
    }

    QTemporaryDir dir;
    TEntornoProceso entorno;
};

} // namespace

TEST(Encriptacion, DecimalDeTresCifrasYVuelta)
{
    const QString cifrado = EncriptarTextoKRM(QStringLiteral("abc"), QString());
    // Three decimal digits stand for one character, so "abc" takes 9.
    ASSERT_EQ(cifrado.size(), 9);
    for (QChar c : cifrado) EXPECT_TRUE(c.isDigit()) << cifrado.toStdString();
    EXPECT_EQ(DesencriptarTextoKRM(cifrado), QStringLiteral("abc"));
    // The form class offers the same function as a static method, and both must give the same
    // text.
    EXPECT_EQ(TfGENEINIC::EncriptarTextoKRM(QStringLiteral("abc"), QString()), cifrado);
}

TEST(Encriptacion, HexadecimalDeDosCifras)
{
    const QString hex = EncriptarTextoKRM(QStringLiteral("abc"), QStringLiteral("HEX"));
    ASSERT_EQ(hex.size(), 6);
    EXPECT_EQ(hex, hex.toUpper());
    // Same codes as the decimal form.
    const QString dec = EncriptarTextoKRM(QStringLiteral("abc"), QString());
    // Character i starts at 2*i in the hexadecimal text and at 3*i in the decimal one. For i = 1
    // that compares hexadecimal positions 2 to 3 with decimal positions 3 to 5.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(hex.mid(2 * i, 2).toInt(nullptr, 16), dec.mid(3 * i, 3).toInt());
}

TEST(Encriptacion, VacioYGruposIncompletos)
{
    EXPECT_EQ(EncriptarTextoKRM(QString(), QString()), QString());
    EXPECT_EQ(DesencriptarTextoKRM(QString()), QString());
    // The remainder of the length divided by 3 is dropped.
    const QString cifrado = EncriptarTextoKRM(QStringLiteral("xy"), QString());
    // "xy" gives 6 digits and "12" makes 8; the two left over after two groups of three are
    // ignored.
    EXPECT_EQ(DesencriptarTextoKRM(cifrado + QStringLiteral("12")), QStringLiteral("xy"));
    // A group that is not a number reads as code 0: one character all the same.
    EXPECT_EQ(DesencriptarTextoKRM(QStringLiteral("abc")).size(), 1);
}

TEST(Encriptacion, LaClaveEsUnAjuste)
{
    // This test has no fixture, so it resets the key itself, both here and at the end.
    InicializarValoresKernel();
    const QString conDefecto = EncriptarTextoKRM(QStringLiteral("secreto"), QString());
    ClaveEncriptacionKRM = QStringLiteral("zZ9!qW");
    const QString conOtra = EncriptarTextoKRM(QStringLiteral("secreto"), QString());
    EXPECT_NE(conDefecto, conOtra);
    EXPECT_EQ(DesencriptarTextoKRM(conOtra), QStringLiteral("secreto"));
    InicializarValoresKernel();
    // Going back to the built-in key gives the very same text as before, so the result depends on
    // the text and the key and on nothing random.
    EXPECT_EQ(EncriptarTextoKRM(QStringLiteral("secreto"), QString()), conDefecto);
}

TEST(LineaComandos, ClavesEnMinusculasYValores)
{
    const QString clave = EncriptarTextoKRM(QStringLiteral("pw"), QString());
    // Key letters are accepted in either case, and the unknown Z is passed over. The first element
    // is the program's name, not a parameter.
    LeerLineaComandos({QStringLiteral("prog"), QStringLiteral("u=7"), QStringLiteral("p=") + clave,
                       QStringLiteral("I=otro.ini"), QStringLiteral("T=ENG"), QStringLiteral("Z=9")});
    EXPECT_EQ(ParametroUsuario, QStringLiteral("7"));
    // The password arrives scrambled and is kept in two forms: decoded here, and as received in
    // ParametroClaveEncriptada.
    EXPECT_EQ(ParametroClave, QStringLiteral("pw"));
    EXPECT_EQ(ParametroClaveEncriptada, clave);
    EXPECT_EQ(ParametroINI, QStringLiteral("otro.ini"));
    EXPECT_EQ(ParametroIdioma, QStringLiteral("ENG"));
}

TEST(LineaComandos, PosicionalSoloSinNingunaClave)
{
    const QString clave = EncriptarTextoKRM(QStringLiteral("pw"), QString());
    // Without any "letter=" argument, the first one is read as the user and the second as the
    // scrambled password.
    LeerLineaComandos({QStringLiteral("prog"), QStringLiteral("12"), clave});
    EXPECT_EQ(ParametroUsuario, QStringLiteral("12"));
    EXPECT_EQ(ParametroClave, QStringLiteral("pw"));
    // X=1 has "=" as its second character: no positional reading, nothing taken from it.
    LeerLineaComandos({QStringLiteral("prog"), QStringLiteral("12"), clave, QStringLiteral("X=1")});
    // The earlier call had left "12" and "pw" here, so this also proves that each reading clears
    // the previous values.
    EXPECT_EQ(ParametroUsuario, QString());
    EXPECT_EQ(ParametroClave, QString());
}

TEST_F(Configuracion, SinParametrosNiINIPrimeraEjecucion)
{
    Cargar();
    EXPECT_EQ(ParametroUsuario, QString());
    EXPECT_EQ(ParametroClave, QString());
    // Both paths are normalised first, because the same file may be spelled with different
    // separators or redundant parts.
    EXPECT_EQ(QDir::cleanPath(ArchivoINI), QDir::cleanPath(Ini()));
    ASSERT_TRUE(QFile::exists(Ini()));
    TIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString(kCfg, QStringLiteral("AnularModalidadCoat"), QString()), QStringLiteral("NO"));
    EXPECT_EQ(ini.ReadString(kCfg, QStringLiteral("AspectoAplicacion"), QString()), QStringLiteral("Raduroza"));
    EXPECT_EQ(ini.ReadString(kCfg, QStringLiteral("MagnificacionAplicacion"), QString()), QStringLiteral("Auto"));
    EXPECT_EQ(ini.ReadString(kCfg, QStringLiteral("DimensionesVentanaPrincipal"), QString()), QStringLiteral("FullScreen"));
    // The first run writes "Lateral" to the file but itself works with "Tabulada", as the check of
    // the global further down shows. The written value takes effect when a later load reads it.
    EXPECT_EQ(ini.ReadString(kCfg, QStringLiteral("ModalidadInterfazOperativa"), QString()), QStringLiteral("Lateral"));
    EXPECT_EQ(AspectoAplicacion, QStringLiteral("Raduroza"));
    EXPECT_EQ(ModalidadInterfazOperativa, QStringLiteral("Tabulada"));
    EXPECT_EQ(AnularModalidadCoat, QStringLiteral("NO"));
}

TEST_F(Configuracion, ValoresPorDefectoDeLasSecciones)
{
    IniConAspecto();
    Cargar();
    EXPECT_EQ(CodigoUsuarioSQL, QStringLiteral("sa"));
    EXPECT_EQ(ProviderMSSQL, QStringLiteral("SQLOLEDB.1"));
    EXPECT_EQ(NombreIntercalacionMSSQL, QStringLiteral("SQL_Latin1_General_Cp1_CI_AI"));
    EXPECT_EQ(NivelAislamientoTransaccionesMSSQL, QStringLiteral("READ UNCOMMITTED"));
    EXPECT_EQ(FormatoFechaSQL, QStringLiteral("mm/dd/yyyy"));
    // The date zero is 30 December 1899 written in the order of FormatoFechaSQL: with "mm/dd/yyyy"
    // the month 12 comes first.
    EXPECT_EQ(FechaCeroSQL, QStringLiteral("12/30/1899 00:00:00"));
    EXPECT_EQ(AutenticacionWindows, QStringLiteral("NO"));
    EXPECT_EQ(NivelCapturaIncidencias, QStringLiteral("Minimo"));
    EXPECT_EQ(VisualizacionPreviaActivada, QStringLiteral("SI"));
    EXPECT_EQ(RegistroAccesoHorizonte, QStringLiteral("0"));
    EXPECT_EQ(RetardoGrabacionPDF, 5000);
    EXPECT_EQ(NivelAccesoIA, QStringLiteral("Ninguno"));
    EXPECT_EQ(ModoTecladoNumerico, QStringLiteral("NO"));
    EXPECT_FALSE(CarpetaTemporal.isEmpty());
    // The five switches form one text with CRLF between them and none after the last.
    // DiagnosticoPswMSSQL closes the list, which lets other tests check it with endsWith.
    EXPECT_EQ(OpcionesDiagnostico,
              QStringLiteral("DiagnosticoConfiguracionRegistro=SI\r\nDiagnosticoComprobacionDLLs=SI\r\n"
                             "DiagnosticoRealizacionBackupBD=SI\r\nDiagnosticoAgenteMSSQL=SI\r\n"
                             "DiagnosticoPswMSSQL=SI"));
}

TEST_F(Configuracion, ValoresLeidosDelINI)
{
    IniConAspecto();
    Escribir(kSql, QStringLiteral("NombreServidorSQL"), dir.filePath(QStringLiteral("datos")));
    Escribir(kSql, QStringLiteral("AliasBaseDatosGeneral"), QStringLiteral("GENERAL"));
    Escribir(kSql, QStringLiteral("AliasBaseDatosModelo"), QStringLiteral("EMP"));
    // A key that is present but empty counts as missing, so the user goes back to "sa". The
    // isolation level below follows the same rule.
    Escribir(kSql, QStringLiteral("CodigoUsuarioSQL"), QString());
    // The file holds the password scrambled, and the global receives it decoded.
    Escribir(kSql, QStringLiteral("ClaveUsuarioSQL"), EncriptarTextoKRM(QStringLiteral("clave"), QString()));
    Escribir(kSql, QStringLiteral("NivelAislamientoTransaccionesMSSQL"), QString());
    Escribir(kSql, QStringLiteral("PathBaseDatosGeneral"), QStringLiteral("/def"));
    Escribir(kCfg, QStringLiteral("FormatoFechaSQL"), QStringLiteral("dd/mm/yyyy"));
    // Text that is not a number must give the default of 5000, not 0.
    Escribir(kCfg, QStringLiteral("RetardoGrabacionPDF"), QStringLiteral("abc"));
    Escribir(kCfg, QStringLiteral("NivelCapturaIncidencias"), QStringLiteral("Maximo"));
    Escribir(kUsuario, QStringLiteral("DiagnosticoPswMSSQL"), QStringLiteral("NO"));
    Cargar();
    EXPECT_EQ(NombreServidorSQL, dir.filePath(QStringLiteral("datos")));
    EXPECT_EQ(AliasBaseDatosGeneral, QStringLiteral("GENERAL"));
    // No key was written for the temporary database, so it takes the general one's alias.
    EXPECT_EQ(BaseDatosTemporales, QStringLiteral("GENERAL"));
    EXPECT_EQ(AliasBaseDatosModelo, QStringLiteral("EMP"));
    EXPECT_EQ(CodigoUsuarioSQL, QStringLiteral("sa"));
    EXPECT_EQ(ClaveUsuarioSQL, QStringLiteral("clave"));
    EXPECT_EQ(NivelAislamientoTransaccionesMSSQL, QStringLiteral("READ UNCOMMITTED"));
    EXPECT_EQ(CarpetaDatos, QStringLiteral("/def"));
    // With "dd/mm/yyyy" the day 30 moves to the front, unlike the default 12/30/1899.
    EXPECT_EQ(FechaCeroSQL, QStringLiteral("30/12/1899 00:00:00"));
    EXPECT_EQ(RetardoGrabacionPDF, 5000);
    EXPECT_EQ(NivelCapturaIncidencias, QStringLiteral("Maximo"));
    EXPECT_TRUE(OpcionesDiagnostico.endsWith(QLatin1String("DiagnosticoPswMSSQL=NO")));
    EXPECT_EQ(ValorKernelPorNombre(QStringLiteral("AliasBaseDatosModelo")), QStringLiteral("EMP"));
    // Access by name returns text even for a numeric setting such as this one.
    EXPECT_EQ(ValorKernelPorNombre(QStringLiteral("RetardoGrabacionPDF")), QStringLiteral("5000"));
}

// The PostgreSQL site: the provider chooses the engine and the further libpq keywords reach
// every ADO connection; without them no keyword is added.
TEST_F(Configuracion, ProveedorPostgreSQLYSusParametros)
{
    IniConAspecto();
    Escribir(kSql, QStringLiteral("ProviderMSSQL"), QStringLiteral("PostgreSQL"));
    Escribir(kSql, QStringLiteral("NombreServidorSQL"), QStringLiteral("/run/postgresql:5433/krm"));
    Escribir(kSql, QStringLiteral("ParametrosPostgreSQL"), QStringLiteral("sslmode=disable connect_timeout=3"));
    Cargar();
    EXPECT_EQ(ProviderMSSQL, QStringLiteral("PostgreSQL"));
    EXPECT_EQ(NombreServidorSQL, QStringLiteral("/run/postgresql:5433/krm"));
    EXPECT_EQ(ParametrosPostgreSQL, QStringLiteral("sslmode=disable connect_timeout=3"));
    EXPECT_EQ(TADOConnection::PostgresParameters(), QStringLiteral("sslmode=disable connect_timeout=3"));

    // There is no reset between the two loads, so an empty key must itself wipe the value of the
    // first one, both in the setting and in the connection class. The latter is static and would
    // otherwise carry the keywords into later connections.
    Escribir(kSql, QStringLiteral("ParametrosPostgreSQL"), QString());
    Cargar();
    EXPECT_TRUE(ParametrosPostgreSQL.isEmpty());
    EXPECT_TRUE(TADOConnection::PostgresParameters().isEmpty());
}

// The scrambler's key is a setting of the INI file, read before the SQL section's password
// that it decodes; without it the built-in key stays.
TEST_F(Configuracion, LaClaveDeEncriptacionSeLeeDelINI)
{
    const QString porDefecto = EncriptarTextoKRM(QStringLiteral("clave"), QString());
    ClaveEncriptacionKRM = QStringLiteral("zZ9!qW");
    const QString conOtra = EncriptarTextoKRM(QStringLiteral("clave"), QString());
    // The other key was set just to produce conOtra. After the reset, the load can get it from
    // nowhere but the INI file.
    InicializarValoresKernel();
    IniConAspecto();
    Escribir(kSql, QStringLiteral("ClaveUsuarioSQL"), conOtra);
    Escribir(kCfg, QStringLiteral("ClaveEncriptacionKRM"), QStringLiteral("zZ9!qW"));
    // The programs started for the same user get the password scrambled with that key.
    entorno.Argumentos << QStringLiteral("U=1") << QStringLiteral("P=") + conOtra;
    Cargar();
    EXPECT_EQ(ClaveEncriptacionKRM, QStringLiteral("zZ9!qW"));
    EXPECT_EQ(ClaveUsuarioSQL, QStringLiteral("clave"));
    EXPECT_EQ(ParametroClave, QStringLiteral("clave"));
    EXPECT_EQ(ParametroClaveEncriptada, conOtra);
    // The scrambled P= argument belongs to the other key, so it is dropped before loading with the
    // built-in one.
    entorno.Argumentos = QStringList{QStringLiteral("programa")};

    // The reset restores the built-in key in memory and DeleteKey removes the other from the file.
    // Both are needed for the second load to decode porDefecto.
    InicializarValoresKernel();
    TIniFile(Ini()).DeleteKey(kCfg, QStringLiteral("ClaveEncriptacionKRM"));
    Escribir(kSql, QStringLiteral("ClaveUsuarioSQL"), porDefecto);
    Cargar();
    EXPECT_EQ(ClaveUsuarioSQL, QStringLiteral("clave"));
    EXPECT_EQ(EncriptarTextoKRM(QStringLiteral("clave"), QString()), porDefecto);
}

TEST_F(Configuracion, FechaCeroSoloConDiaMesAnio)
{
    IniConAspecto();
    Escribir(kCfg, QStringLiteral("FormatoFechaSQL"), QStringLiteral("yyyy-mm-dd"));
    Cargar();
    // The date zero does not follow this format: it stays 12/30/1899 rather than turning into
    // 1899-12-30.
    EXPECT_EQ(FechaCeroSQL, QStringLiteral("12/30/1899 00:00:00"));
}

TEST_F(Configuracion, ArchivoINIDelParametro)
{
    entorno.Argumentos << QStringLiteral("I=otro.ini");
    Cargar();
    EXPECT_EQ(QDir::cleanPath(ArchivoINI), QDir::cleanPath(dir.filePath(QStringLiteral("otro.ini"))));
    // The first-run keys go to the file named in the parameter, so it now exists.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("otro.ini"))));

    const QString completo = dir.filePath(QStringLiteral("sub/tercero.ini"));
    // The folder must exist beforehand for the INI file to be created in it.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    // The list is replaced, not extended, so that no second I= argument remains from the first
    // half.
    entorno.Argumentos = {QStringLiteral("prog"), QStringLiteral("I=") + completo};
    InicializarValoresKernel();
    Cargar();
    // A full path is taken as given, so it is compared without normalising.
    EXPECT_EQ(ArchivoINI, completo);
}

TEST_F(Configuracion, AspectoPorUsuarioYLuegoGeneral)
{
    IniConAspecto();
    // The word "Tema" in this list is what lets a stored look stand; without it the result would
    // be "Raduroza".
    Escribir(kUsuario, QStringLiteral("Notificaciones_v26_DeCA"), QStringLiteral("Otra,Tema"));
    Escribir(kCfg, QStringLiteral("AspectoAplicacion"), QStringLiteral("General"));
    // Both sections name a look, and the user's "Propio" must win over "General".
    Escribir(kUsuario, QStringLiteral("AspectoAplicacion"), QStringLiteral("Propio"));
    Escribir(kCfg, QStringLiteral("ModalidadInterfazOperativa"), QStringLiteral("Lateral"));
    // The keypad's switch is the user's alone.
    Escribir(kCfg, QStringLiteral("ModoTecladoNumerico"), QStringLiteral("SI"));
    Cargar();
    // The general section says SI, yet the result is NO until the user's own section has the key.
    EXPECT_EQ(ModoTecladoNumerico, QStringLiteral("NO"));
    Escribir(kUsuario, QStringLiteral("ModoTecladoNumerico"), QStringLiteral("SI"));
    Cargar();
    EXPECT_EQ(ModoTecladoNumerico, QStringLiteral("SI"));
    EXPECT_EQ(AspectoAplicacion, QStringLiteral("Propio"));
    // A mode read from an existing file is applied at once, unlike on the first run, which stays
    // "Tabulada".
    EXPECT_EQ(ModalidadInterfazOperativa, QStringLiteral("Lateral"));
    EXPECT_EQ(NotificacionesVersion, QStringLiteral("Otra,Tema"));
}

TEST_F(Configuracion, AspectosQueVuelvenAlDeWindows)
{
    struct Caso { const char *aspecto; const char *anular; const char *esperado; };
    // "evo+" and "Clasico" give "Windows" even with Coat enabled. With Coat annulled "Basic"
    // survives but "Oscuro" falls back to "Windows"; with Coat enabled "Oscuro" is kept.
    const Caso casos[] = {
        {"evo+", "NO", "Windows"},
        {"Clasico", "NO", "Windows"},
        {"Basic", "SI", "Basic"},
        {"Oscuro", "SI", "Windows"},
        {"Oscuro", "NO", "Oscuro"},
    };
    for (const Caso &c : casos) {
        // The file is reused and its keys overwritten, but the globals need a reset so that no
        // case inherits the look or the capabilities of the one before.
        InicializarValoresKernel();
        Escribir(kUsuario, QStringLiteral("Notificaciones_v26_DeCA"), QStringLiteral("Tema"));
        Escribir(kCfg, QStringLiteral("AspectoAplicacion"), QString::fromLatin1(c.aspecto));
        Escribir(kCfg, QStringLiteral("AnularModalidadCoat"), QString::fromLatin1(c.anular));
        Cargar();
        EXPECT_EQ(AspectoAplicacion, QString::fromLatin1(c.esperado)) << c.aspecto << " " << c.anular;
        // The capability "Coat" must be listed exactly when the annulling key says NO.
        EXPECT_EQ(CapacidadesAplicacion.contains(QLatin1String("Coat")), QLatin1String(c.anular) == QLatin1String("NO"));
    }
}

TEST_F(Configuracion, SinLaPalabraTemaElAspectoEsRaduroza)
{
    IniConAspecto();
    Escribir(kCfg, QStringLiteral("AspectoAplicacion"), QStringLiteral("Oscuro"));
    Cargar();
    // The notifications key is missing, so "Oscuro" is replaced although the file asks for it.
    EXPECT_EQ(AspectoAplicacion, QStringLiteral("Raduroza"));
}

TEST_F(Configuracion, OpcionAnularModalidadCoatNoEscribeNada)
{
    Cargar(QStringLiteral("AnularModalidadCoat=SI"));
    EXPECT_EQ(AnularModalidadCoat, QStringLiteral("SI"));
    // No INI file was prepared, and with "SI" the load must not create one with the first-run
    // keys.
    EXPECT_FALSE(QFile::exists(Ini()));
    EXPECT_FALSE(CapacidadesAplicacion.contains(QLatin1String("Coat")));
}

// An INI file that cannot be read: one warning, then every setting takes its default (the
// program's own databases and folders among them), and the file is left as it is.
TEST_F(Configuracion, INIIlegibleDaAvisoYSigueConLosValoresPorDefecto)
{
    QStringList avisos;
    // The hook holds a reference to the local list, so it has to be cleared before the test ends.
    HooksGeneruti().mensajeSimple = [&](const QString &texto) { avisos << texto; };
    // A folder where the file should be cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KRMVEX.INI")));
    Cargar();
    HooksGeneruti().mensajeSimple = nullptr;
    // Comparing the whole list checks the text and also that the warning appears once, not once
    // per setting.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No ha sido posible leer los parámetros del archivo ") + ArchivoINI
                                  + QStringLiteral(". Se utilizarán los parámetros por defecto.")});
    EXPECT_EQ(AliasBaseDatosGeneral, QStringLiteral("GENERAL"));
    EXPECT_EQ(AliasBaseDatosModelo, QStringLiteral("EMP"));
    EXPECT_EQ(BaseDatosTemporales, QStringLiteral("GENERAL"));
    // With no path to read, the database and data folders both become the program's own folder.
    EXPECT_EQ(PathBaseDatosGeneral, CarpetaPrograma);
    EXPECT_EQ(CarpetaDatos, CarpetaPrograma);
    EXPECT_EQ(CodigoUsuarioSQL, QStringLiteral("sa"));
    EXPECT_EQ(NombreIntercalacionMSSQL, QStringLiteral("SQL_Latin1_General_Cp1_CI_AI"));
    EXPECT_EQ(NivelAislamientoTransaccionesMSSQL, QStringLiteral("READ UNCOMMITTED"));
    EXPECT_EQ(FormatoFechaSQL, QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(VisualizacionPreviaActivada, QStringLiteral("SI"));
    EXPECT_EQ(NivelAccesoIA, QStringLiteral("Ninguno"));
    EXPECT_TRUE(OpcionesDiagnostico.endsWith(QLatin1String("DiagnosticoPswMSSQL=SI")));
    EXPECT_EQ(AnularModalidadCoat, QStringLiteral("NO"));
    EXPECT_EQ(ModalidadInterfazOperativa, QStringLiteral("Tabulada"));
    EXPECT_FALSE(CarpetaTemporal.isEmpty());
    // The folder is still a folder, so the loader did not replace it with a new file.
    EXPECT_TRUE(QFileInfo(Ini()).isDir());
    // Nor do the grids get their way to the AI assistant.
    EXPECT_FALSE(ProcPreguntarIA);
}

// Once the INI file is read, the grids ask the AI assistant through the kernel: the program's
// chat form opens modally on the grid's file, with the grid's origin.
TEST_F(Configuracion, LasRejillasPreguntanALaIAPorElNucleo)
{
    // Forms are widgets, and Qt needs an application object before any widget is created.
    AplicacionWidgetsPrueba();
    IniConAspecto();
    Escribir(kCfg, QStringLiteral("NivelAccesoIA"), QStringLiteral("Consultas"));
    Cargar();
    ASSERT_TRUE(ProcPreguntarIA);
    QList<bool> hijosMDI;
    // This stands in for the program's chat form: it hands back a plain form and records whether
    // an MDI child was requested. False is expected, since the form is opened modally.
    CreacionConsultaIA() = [&](QObject *Owner, bool HijoMDI) -> TForm * {
        hijosMDI << HijoMDI;
        return new TForm(Owner);
    };
    QStringList vistas;
    // Called when a form is shown modally, this notes the two properties the kernel has set on it
    // and closes it with mrOk, so nobody has to answer.
    TForm::AlMostrarModal() = [&](TForm &f) {
        vistas << f.property("AttachedFile").toString() + u'|' + f.property("Params").toString();
        f.SetModalResult(TModalResult::mrOk);
    };
    QString respuesta;
    ProcPreguntarIA(dir.filePath(QStringLiteral("DBGrid1_IA.xlsx")), QStringLiteral("Origen:TKRMDBGrid"), respuesta);
    // Both hooks capture locals of this test by reference and must not outlive it.
    TForm::AlMostrarModal() = nullptr;
    CreacionConsultaIA() = nullptr;
    EXPECT_EQ(vistas, QStringList{dir.filePath(QStringLiteral("DBGrid1_IA.xlsx")) + QStringLiteral("|Origen:TKRMDBGrid")});
    EXPECT_EQ(hijosMDI, QList<bool>{false});
}

// A file that reads but cannot be written: the first run's keys are not kept, and the reading
// goes on to its end without a warning.
TEST_F(Configuracion, INIQueNoSePuedeEscribirSeLeeEntero)
{
    QStringList avisos;
    HooksGeneruti().mensajeSimple = [&](const QString &texto) { avisos << texto; };
    const QByteArray utf8 = QStringLiteral("[Configuración]\r\nPolicyRules=IgnoreTEdgeBrowser\r\n"
                                           "NivelAccesoIA=Consultas\r\n[Configuración prueba]\r\n"
                                           "DiagnosticoPswMSSQL=NO\r\n").toUtf8();
    const struct {
        const char *caso;
        // The exact contents are kept so that the file can be compared byte by byte after the
        // load.
        QByteArray bytes;
        bool soloLectura;
    } casos[] = {
        {"solo lectura", utf8, true},
        // Malformed lines, and a Windows-1252 byte after the UTF-8 byte-order mark.
        {"codificacion", QByteArray("\xEF\xBB\xBF") + utf8 + QByteArray("Empresa=Pe\xF1" "a\r\nsin igual\r\n"), false},
    };
    for (const auto &c : casos) {
        InicializarValoresKernel();
        QFile::remove(Ini());
        {
            // The inner block closes the file, so its bytes are on disk before permissions change
            // and the load starts.
            QFile f(Ini());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        if (c.soloLectura) ASSERT_TRUE(QFile::setPermissions(Ini(), QFile::ReadOwner));
        Cargar();
        // Write permission comes back so that the next case and the temporary folder can delete
        // the file, which some systems refuse for a read-only one.
        QFile::setPermissions(Ini(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(PolicyRules, QStringLiteral("IgnoreTEdgeBrowser")) << c.caso;
        EXPECT_EQ(NivelAccesoIA, QStringLiteral("Consultas")) << c.caso;
        EXPECT_TRUE(OpcionesDiagnostico.endsWith(QLatin1String("DiagnosticoPswMSSQL=NO"))) << c.caso;
        // The file lacks this key, so the first-run values apply in memory even though they cannot
        // be stored.
        EXPECT_EQ(AnularModalidadCoat, QStringLiteral("NO")) << c.caso;
        EXPECT_EQ(ModalidadInterfazOperativa, QStringLiteral("Tabulada")) << c.caso;
        QFile f(Ini());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The second case has no read-only flag, so equal bytes there mean that the loader itself
        // held back from writing. Rewriting could have damaged the byte that is not valid UTF-8.
        EXPECT_EQ(f.readAll(), c.bytes) << c.caso;
    }
    HooksGeneruti().mensajeSimple = nullptr;
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
}

TEST(Magnificacion, ListaConPPI)
{
    InicializarValoresKernel();
    QTemporaryDir dir;
    TEntornoProceso e;
    e.Argumentos = {QStringLiteral("p")};
    e.CarpetaActual = e.CarpetaEjecutable = dir.path();
    e.NombreUsuario = QStringLiteral("prueba");
    // With "SI" the load leaves no INI file behind, and the list of magnifications is still filled
    // in.
    CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=SI"), e);
    // The expected list holds for a system at 96 DPI and would not be comparable on another
    // screen.
    if (PPISistema != 96) GTEST_SKIP() << "screen is not at 96 DPI";
    // The steps are 12 dpi apart and the percentage is cut, not rounded: 108 / 96 is 112.5%, shown
    // as 112%.
    EXPECT_EQ(ListaMagnificaciones,
              QStringLiteral("Auto,100% (96dpi),112% (108dpi),125% (120dpi),137% (132dpi),150% (144dpi),"
                             "162% (156dpi),175% (168dpi),187% (180dpi),200% (192dpi)"));
    InicializarValoresKernel();
}

TEST(Magnificacion, CasosDocumentados)
{
    struct Caso { const char *magnificacion; const char *ventana; int ancho; int esperado; };
    // In "Auto" the result depends on the window and the screen width: full screen gives 120 at
    // 1920 but 96 at 1024. An explicit entry takes the number before "dpi", so 125% gives 120 even
    // at 1024. "150%" has no such part and falls back to 96.
    const Caso casos[] = {
        {"Auto", "FullScreen", 1920, 120},
        {"Auto", "FullScreen", 1366, 108},
        {"Auto", "FullScreen", 1024, 96},
        {"Auto", "FullScreen", 2560, 132},
        {"Auto", "HD 1280x720", 1920, 96},
        {"Auto", "FHD 1920x1080", 1920, 156},
        {"125% (120dpi)", "FullScreen", 1024, 120},
        {"150%", "FullScreen", 1920, 96},
    };
    for (const Caso &c : casos) {
        // The reset also brings back the "Coat" capability, without which the cases above 96 would
        // fail.
        InicializarValoresKernel();
        CalcularMagnificacion(QString::fromLatin1(c.magnificacion), QString::fromLatin1(c.ventana), c.ancho);
        EXPECT_EQ(PPIAplicacion, c.esperado) << c.magnificacion << " " << c.ventana << " " << c.ancho;
        // The base stays at 96 whatever the magnification; PPIAplicacion is the value that moves.
        EXPECT_EQ(PPIBase, 96);
    }
    InicializarValoresKernel();
    CapacidadesAplicacion = QStringLiteral("ADO,evo");
    // The same input gave 120 in the table above.
    CalcularMagnificacion(QStringLiteral("125% (120dpi)"), QStringLiteral("FullScreen"), 1024);
    EXPECT_EQ(PPIAplicacion, 96); // without "Coat" nothing is scaled
    InicializarValoresKernel();
}
