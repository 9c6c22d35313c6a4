// The users' configuration variables (memo lines and columns, the profile user's row and the
// user's own variables), the formats offered to a user, the preferred search index and the
// search table of a control.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduServicios.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFile>

namespace {

// Covers how a user's variables are stored in and read back from the USUARIO row, and the lookups
// that depend on them or sit beside them. Each test starts with four users whose memos are empty,
// writes through modulo, and then checks the result either with the matching read or by selecting
// the row directly, so that a write and a read that are wrong in the same way do not hide each
// other. The current user, the index switch and the work folder are globals shared with the code
// under test, so a test sets them before calling and TearDown clears them.
class ConfiguracionUsuario : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        // Variables live in two places. Those with a column of their own, such as Favoritos,
        // Empresas or ProgramasActivos, are read from that column; the others are "name=value"
        // lines inside Configuracion.
        general.Execute(QStringLiteral(
            "CREATE TABLE USUARIO (Codigo INT NOT NULL, Nombre VARCHAR(60), Categoria VARCHAR(15), "
            "ClaveAcceso VARCHAR(255), CodigoUsuarioPerfil INT, Empresas TEXT, Configuracion TEXT, "
            "ProgramasNoAccesibles TEXT, ProgramasSoloLectura TEXT, ProgramasActivos TEXT, Favoritos TEXT, CONSTRAINT USUARIO_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral(
            "CREATE TABLE FILTRO (NombreTabla VARCHAR(100) NOT NULL, Descripcion VARCHAR(100) NOT NULL, "
            "Tipo VARCHAR(30), Filtro TEXT, Instrucciones TEXT, CONSTRAINT FILTRO_Clave1 PRIMARY KEY (NombreTabla, Descripcion))"));
        // 1 is the profile of 2 and 3; 4 has no profile.
        Usuario(1, 0, QString());
        Usuario(2, 1, QString());
        Usuario(3, 1, QString());
        Usuario(4, 0, QString());
    }
    // The globals outlive the fixture. A "SI" left in DesactivarIndicesPorUsuarioEnBusquedas, for
    // example, would make a later lookup of a preferred index answer -1. They are cleared before
    // the base fixture is torn down.
    void TearDown() override
    {
        CodigoUsuarioActual = 0;
        DesactivarIndicesPorUsuarioEnBusquedas.clear();
        CarpetaTrabajo.clear();
        GenemoduFixture::TearDown();
    }

    // A perfil of 0 means no profile. The code is used twice, so user 2 is called "U2". The memo
    // is pasted between quotes as it comes, so it must not contain a single quote; a null QString
    // is stored as an empty text, not as NULL.
    void Usuario(int codigo, int perfil, const QString &configuracion)
    {
        general.Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, CodigoUsuarioPerfil, Configuracion) VALUES (%1, 'U%1', %2, '%3')")
                            .arg(codigo)
                            .arg(perfil)
                            .arg(configuracion));
    }
    // A user without a row gives an empty string, which is how the tests see that nothing was
    // inserted. The column name goes into the statement unquoted.
    QString Columna(int codigo, const QString &columna)
    {
        return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM USUARIO WHERE Codigo = ")
                                                      + QString::number(codigo),
                                                  QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"));
    }
    // The memo as stored, with its line breaks visible.
    QString Memo(int codigo)
    {
        // The text is taken straight from the field rather than through EjecutarSentenciaSQL,
        // whose results use line breaks between rows. The first field is read without asking
        // whether there is a row, so the user must exist.
        auto q = std::make_unique<TKRMQuery>(nullptr);
        q->SetDatabaseName(QStringLiteral("GENERAL"));
        q->SetSQLText(QStringLiteral("SELECT Configuracion FROM USUARIO WHERE Codigo = ") + QString::number(codigo));
        q->Open();
        return q->Fields()[0]->AsString();
    }
    // The three values are replaced in a single pass, so a "%1" inside the instructions would stay
    // as text. Tipo and Filtro remain NULL.
    void Formato(const QString &tabla, const QString &descripcion, const QString &instrucciones)
    {
        Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Instrucciones) VALUES ('%1', '%2', '%3')")
                     .arg(tabla, descripcion, instrucciones));
    }
};

TEST_F(ConfiguracionUsuario, LasVariablesDelPerfilSeCompartenYLasPropiasNo)
{
    // User 2 has profile 1, so this line must land in row 1, where user 3 finds it too.
    // ContadorAccesos belongs to each user, hence the different values for 2 and 3.
    modulo->GrabarConfiguracionUsuario(2, QStringLiteral("CamposNoVisibles"), QStringLiteral("Precio,Coste"));
    modulo->GrabarConfiguracionUsuario(2, QStringLiteral("ContadorAccesos"), QStringLiteral("7"));
    modulo->GrabarConfiguracionUsuario(3, QStringLiteral("ContadorAccesos"), QStringLiteral("2"));

    // The shared variable went to the profile's row, the own one to each user's row.
    EXPECT_EQ(Memo(1), QStringLiteral("CamposNoVisibles=Precio,Coste\r\n"));
    EXPECT_EQ(Memo(2), QStringLiteral("ContadorAccesos=7\r\n"));
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(3, QStringLiteral("CamposNoVisibles")), QStringLiteral("Precio,Coste"));
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(3, QStringLiteral("ContadorAccesos"), QStringLiteral("0")), QStringLiteral("2"));
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(2, QStringLiteral("ContadorAccesos"), QStringLiteral("0")), QStringLiteral("7"));
    // A user without a profile keeps his own.
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(4, QStringLiteral("CamposNoVisibles"), QStringLiteral("ninguno")),
              QStringLiteral("ninguno"));
    // These names are private as well: "x" is written for user 2, and user 3, who shares the
    // profile, must still get the default "d".
    for (const char *propia : {"IndicesBusqueda", "DatosBusqueda", "DatosBusquedaG"}) {
        modulo->GrabarConfiguracionUsuario(2, QString::fromLatin1(propia), QStringLiteral("x"));
        EXPECT_EQ(modulo->LeerConfiguracionUsuario(3, QString::fromLatin1(propia), QStringLiteral("d")), QStringLiteral("d")) << propia;
        EXPECT_EQ(modulo->LeerConfiguracionUsuario(2, QString::fromLatin1(propia), QStringLiteral("d")), QStringLiteral("x")) << propia;
    }
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(ConfiguracionUsuario, LecturaDeLineasConPuntoMedioIgualesYValoresPorDefecto)
{
    // Both "·" and a line break end a line of the memo, so this text holds four variables. Its
    // Favoritos line is a decoy: the column filled in below has to win.
    Usuario(5, 0, QStringLiteral("Modo=Lateral·Formula=a=b+c\r\nVacia=\r\nFavoritos=del memo"));
    general.Execute(QStringLiteral("UPDATE USUARIO SET Favoritos = 'uno·dos', Empresas = '' WHERE Codigo = 5"));
    struct Caso { const char *variable; const char *defecto; QString esperado; };
    const Caso casos[] = {
        {"Modo", "", QStringLiteral("Lateral")},
        {"Formula", "", QStringLiteral("a=b+c")},          // the value keeps its "="
        {"Vacia", "def", QStringLiteral("def")},           // present but empty: the default
        {"NoExiste", "def", QStringLiteral("def")},        // missing: the default
        {"Favoritos", "def", QStringLiteral("uno\r\ndos")}, // the column, never the memo line
        {"Empresas", "def", QString()},                    // an empty column wins over the default
    };
    // User 5 has no profile, so the reads go to the user's own row. Formula shows that a line is
    // split at its first "=" only: "Formula=a=b+c" gives "a=b+c".
    for (const Caso &c : casos)
        EXPECT_EQ(modulo->LeerConfiguracionUsuario(5, QString::fromLatin1(c.variable), QString::fromLatin1(c.defecto)), c.esperado)
            << c.variable;
    // A user that does not exist gives the default.
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(99, QStringLiteral("Modo"), QStringLiteral("def")), QStringLiteral("def"));
}

TEST_F(ConfiguracionUsuario, GrabacionAgregaCambiaYQuitaLineas)
{
    // The starting memo mixes both separators and has a blank line, so that the first write shows
    // how the whole memo is rewritten.
    Usuario(5, 0, QStringLiteral("A=1·B=2\r\n\r\nC=3"));
    modulo->GrabarConfiguracionUsuario(5, QStringLiteral("D"), QStringLiteral("x=y"));
    // After one write each "·" has become a line break, the blank line has gone, and the new
    // variable stands last with a final break.
    EXPECT_EQ(Memo(5), QStringLiteral("A=1\r\nB=2\r\nC=3\r\nD=x=y\r\n"));
    // An empty value removes the line instead of leaving "B=" behind.
    modulo->GrabarConfiguracionUsuario(5, QStringLiteral("B"), QString());
    // An existing variable is changed in place: A stays first with its new value, and the order of
    // the others does not move.
    modulo->GrabarConfiguracionUsuario(5, QStringLiteral("A"), QStringLiteral("9"));
    EXPECT_EQ(Memo(5), QStringLiteral("A=9\r\nC=3\r\nD=x=y\r\n"));
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(5, QStringLiteral("D")), QStringLiteral("x=y"));

    // A column variable is written as given, and read back with its "·" as line breaks.
    modulo->GrabarConfiguracionUsuario(5, QStringLiteral("ProgramasActivos"), QStringLiteral("Uno·Dos"));
    EXPECT_EQ(Columna(5, QStringLiteral("ProgramasActivos")), QStringLiteral("Uno·Dos"));
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(5, QStringLiteral("ProgramasActivos")), QStringLiteral("Uno\r\nDos"));

    // No row for the user: nothing is written, and nothing is said.
    modulo->GrabarConfiguracionUsuario(99, QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(Columna(99, QStringLiteral("Codigo")), QString());
    EXPECT_TRUE(Dialogos().isEmpty());
    // The module's user table is open again afterwards.
    EXPECT_TRUE(modulo->Usuario->Active());
}

TEST_F(ConfiguracionUsuario, FormatosOfrecidosPorProgramaYPerfilOrdenadosPorDescripcion)
{
    // NombreTabla holds the kind of format, and the request for "ConsultasSQL" finds the rows
    // stored as "SQL". Programs are compared as whole items and without regard to case: "opro"
    // matches OPRO, "OPROX" does not. An empty UsuariosAutorizados admits the users tried here,
    // and "7, 1" admits 1 despite the space.
    Formato(QStringLiteral("SQL"), QStringLiteral("Ventas"), QStringLiteral("AplicacionesContenedoras=OPRO,CCOM\r\nUsuariosAutorizados="));
    Formato(QStringLiteral("SQL"), QStringLiteral("Compras"), QStringLiteral("AplicacionesContenedoras=opro\r\nUsuariosAutorizados=7, 1"));
    Formato(QStringLiteral("SQL"), QStringLiteral("Almacen"), QStringLiteral("AplicacionesContenedoras=OPROX\r\nUsuariosAutorizados="));
    Formato(QStringLiteral("SQL"), QStringLiteral("Bancos"), QStringLiteral("AplicacionesContenedoras=OPRO\r\nUsuariosAutorizados=4"));
    // There is no UsuariosAutorizados line at all here, and the format is still offered to user 2.
    Formato(QStringLiteral("GeneradorInformes"), QStringLiteral("Informe"), QStringLiteral("AplicacionesContenedoras=OPRO"));

    struct Caso { int usuario; const char *aplicacion; const char *tipo; QString esperado; };
    const Caso casos[] = {
        // No user and no program: every row of the kind.
        {0, "", "ConsultasSQL", QStringLiteral("Almacen\r\nBancos\r\nCompras\r\nVentas\r\n")},
        // User 2 has profile 1: "Compras" names the profile, "Bancos" only user 4.
        {2, "OPRO", "ConsultasSQL", QStringLiteral("Compras\r\nVentas\r\n")},
        {4, "CCOM,OPRO", "ConsultasSQL", QStringLiteral("Bancos\r\nVentas\r\n")},
        // A user but no program: nothing.
        {2, "", "ConsultasSQL", QString()},
        {2, "OPRO", "GeneradorInformes", QStringLiteral("Informe\r\n")},
    };
    // For user 4 with "CCOM,OPRO", Ventas matches both programs but comes once. Rows were inserted
    // out of order, so the expected lists also prove the sorting by description.
    for (const Caso &c : casos)
        EXPECT_EQ(modulo->GetFormatosPersonalizados(c.usuario, QString::fromLatin1(c.aplicacion), QString::fromLatin1(c.tipo)),
                  c.esperado)
            << c.usuario << " " << c.aplicacion << " " << c.tipo;
}

TEST_F(ConfiguracionUsuario, IndiceDeBusquedaPreferido)
{
    // IndiceBusquedaUsuario receives only the table's name; the user whose variable it reads is
    // this global.
    CodigoUsuarioActual = 2;
    // The same preferences in the two accepted notations: "table:index" separated by commas, and
    // "table=index" one per line. Tables are stored with "dbo." and asked for without it. An index
    // that is not a number ("x") gives -1, the same as a table that is not listed.
    for (const char *indices : {"dbo.ARTICULO:2,dbo.CLIENTE:x", "dbo.ARTICULO=2\r\ndbo.CLIENTE=x"}) {
        modulo->GrabarConfiguracionUsuario(2, QStringLiteral("IndicesBusqueda"), QString::fromLatin1(indices));
        EXPECT_EQ(modulo->IndiceBusquedaUsuario(QStringLiteral("ARTICULO")), 2) << indices;
        EXPECT_EQ(modulo->IndiceBusquedaUsuario(QStringLiteral("CLIENTE")), -1) << indices;
        EXPECT_EQ(modulo->IndiceBusquedaUsuario(QStringLiteral("PEDIDOC")), -1) << indices;
    }
    // The switch takes precedence over the stored index: ARTICULO still has its 2 in the memo, but
    // the answer is -1.
    DesactivarIndicesPorUsuarioEnBusquedas = QStringLiteral("SI");
    EXPECT_EQ(modulo->IndiceBusquedaUsuario(QStringLiteral("ARTICULO")), -1);
}

TEST_F(ConfiguracionUsuario, TablaDeBusquedaPorControl)
{
    // The folder is given with its final slash, and the table is kept in BUSQUEDA.TXT inside it.
    CarpetaTrabajo = dir.path() + u'/';
    EXPECT_EQ(modulo->GetTablaBusqueda(QStringLiteral("EditProveedor")), QString());
    EXPECT_EQ(modulo->SetTablaBusqueda(QStringLiteral("EditProveedor"), QStringLiteral("PROVEEDO")), QString());
    modulo->SetTablaBusqueda(QStringLiteral("EditArticulo"), QStringLiteral("ARTICULO"));
    // A second table for the same control replaces the first, and the entry of EditArticulo,
    // written in between, must survive.
    modulo->SetTablaBusqueda(QStringLiteral("EditProveedor"), QStringLiteral("ACREEDOR"));
    EXPECT_EQ(modulo->GetTablaBusqueda(QStringLiteral("EditProveedor")), QStringLiteral("ACREEDOR"));
    EXPECT_EQ(modulo->GetTablaBusqueda(QStringLiteral("EditArticulo")), QStringLiteral("ARTICULO"));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/BUSQUEDA.TXT")));

    // A folder that cannot be written: the warning, and the control keeps no table.
    CarpetaTrabajo = dir.path() + QStringLiteral("/no/existe/");
    // The parent folders do not exist, so the file cannot be created. The failure is told through
    // a dialog and not through an exception.
    modulo->SetTablaBusqueda(QStringLiteral("EditCliente"), QStringLiteral("CLIENTE"));
    ASSERT_EQ(Dialogos().size(), 1);
    EXPECT_TRUE(Dialogos().first().startsWith(
        QStringLiteral("A|No ha sido posible grabar los datos en la tabla de búsquedas. Motivo: ")));
    EXPECT_EQ(modulo->GetTablaBusqueda(QStringLiteral("EditCliente")), QString());
}

TEST_F(ConfiguracionUsuario, ElNucleoLlegaALaConfiguracionMientrasExisteElModulo)
{
    // This has to be a reference: the last checks look at the same object after the module has
    // gone, and a copy would still hold the functions.
    const TServiciosModuloDatos &servicios = ServiciosModuloDatos();
    ASSERT_TRUE(servicios.grabarConfiguracionUsuario);
    ASSERT_TRUE(servicios.leerConfiguracionUsuario);
    ASSERT_TRUE(servicios.redimensionarDBGrid);
    // Codes travel as text here. The value is written for user 3 and read for user 2, so it also
    // passes through the row of their shared profile.
    servicios.grabarConfiguracionUsuario(QStringLiteral("3"), QStringLiteral("DesactivarPuntoPorComaDecimal"), QStringLiteral("SI"));
    EXPECT_EQ(servicios.leerConfiguracionUsuario(QStringLiteral("2"), QStringLiteral("DesactivarPuntoPorComaDecimal"), QStringLiteral("NO")),
              QStringLiteral("SI"));
    // Destroying the module must empty the three entries, or the core would be left calling into
    // an object that no longer exists. Nothing after this line may use modulo.
    modulo.reset();
    EXPECT_FALSE(servicios.leerConfiguracionUsuario);
    EXPECT_FALSE(servicios.grabarConfiguracionUsuario);
    EXPECT_FALSE(servicios.redimensionarDBGrid);
}

} // namespace
