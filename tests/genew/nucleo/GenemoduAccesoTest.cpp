// The login, the users' access rights and the record-access clean-up, on the kernel form with
// a general database made from the project's definitions.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicMensajesAplicacion.h"
#include "platform/comlib/HashClaveAcceso.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Form.h"

#include <QFile>
#include <QLineEdit>

namespace {

// Each test logs in through a new module over the general database that the base fixture prepares.
// A test puts its answers in respuestas, calls the module, and then compares dialogos, whose
// entries read "type letter|text", and cajas, which describes the boxes themselves. The login
// state lives in globals, so SetUp and Entrar set the start parameters explicitly.
class Acceso : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        // A return in the base SetUp leaves only that function, so a skip or a fatal failure there
        // has to be checked again here before the module is created on a database that may not
        // exist.
        if (IsSkipped() || HasFatalFailure()) return;
        // The count is a process-wide global: the old value is kept for TearDown. The 1000 set
        // here also appears in the stored hash prefix that the first test expects, so both must
        // change together.
        iteraciones = IteracionesHashClaveAcceso;
        IteracionesHashClaveAcceso = 1000;
        // Values left by an earlier Entrar would count as a command-line login, and the tests that
        // expect prompts would get none.
        ParametroUsuario.clear();
        ParametroClave.clear();
        modulo = std::make_unique<TModuloDatos>();
        // The global is a plain pointer to the object that modulo owns. It is set before
        // ModuloDatosCreate runs and emptied in TearDown once the object is gone.
        ModuloDatos = modulo.get();
        modulo->ModuloDatosCreate(modulo.get());
        // Prompts take the answers in order; every message box is recorded with its caption
        // and whether its answer box was masked.
        responder = [this](TfGENEMENS &f) {
            // An entry reads caption|masking|initial text, as in "Pregunta|oculta|". It is
            // recorded before the answer is written into the box, so the last part is the text the
            // program proposed. A box without an answer field counts as "visible" with an empty
            // text.
            cajas << f.windowTitle() + u'|'
                    + (f.EditRespuesta && f.EditRespuesta->echoMode() == QLineEdit::Password ? QStringLiteral("oculta")
                                                                                             : QStringLiteral("visible"))
                    + u'|' + (f.EditRespuesta ? f.EditRespuesta->text() : QString());
            // Only type "P" consumes an answer, so notices in between do not shift the list. When
            // the answers run out the prompt gets an empty one, because takeFirst must not be
            // called on an empty list. The answer goes both to the global and to the edit box, so
            // the two agree.
            if (MensajeTipo == QLatin1String("P")) {
                MensajeRespuesta = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
                if (f.EditRespuesta) f.EditRespuesta->setText(MensajeRespuesta);
                return int(TfGENEMENS::mrOk);
            }
            return int(TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        // The module goes first, while the base fixture's databases are still there; the base
        // TearDown comes last.
        modulo.reset();
        ModuloDatos = nullptr;
        IteracionesHashClaveAcceso = iteraciones;
        BaseDatosDefiniciones::TearDown();
    }

    void General(const QString &sql) { nucleo->DatabaseGeneral->Execute(sql); }
    // Builds one INSERT by joining texts. otras and valores each start with ", " and must name and
    // fill the same columns in the same order; valores brings its own quotes. Usuario(7,
    // "secreta") gives VALUES (7, 'Usuario 7', 'Normal', 'secreta'). An empty clave is stored as
    // an empty text, not as NULL.
    void Usuario(int codigo, const QString &clave, const QString &categoria = QStringLiteral("Normal"),
                 const QString &otras = QString(), const QString &valores = QString())
    {
        General(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso") + otras
                + QStringLiteral(") VALUES (") + QString::number(codigo) + QStringLiteral(", 'Usuario ") + QString::number(codigo)
                + QStringLiteral("', '") + categoria + QStringLiteral("', '") + clave + u'\'' + valores + u')');
    }
    // Gives the first row of the result, or an empty text when the user has no row. A check for an
    // empty column therefore passes for a missing user too, unless another check proves that the
    // row exists.
    QString Columna(int codigo, const QString &columna)
    {
        return Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM USUARIO WHERE Codigo = ")
                                                  + QString::number(codigo))
            .value(0);
    }
    QString Contador(int codigo) { return modulo->LeerConfiguracionUsuario(codigo, QStringLiteral("ContadorAccesos")); }
    // A login with U= and P= on the command line.
    bool Entrar(int codigo, const QString &clave)
    {
        // The key goes into the global in clear, whereas a P= read by LeerLineaComandos is
        // scrambled. Both globals are set on each call because a login is expected to leave
        // ParametroClave empty. The code found by the login is dropped; tests that need it call
        // AccesoAutorizado themselves.
        ParametroUsuario = QString::number(codigo);
        ParametroClave = clave;
        int cod = 0;
        return modulo->AccesoAutorizado(cod);
    }

    std::unique_ptr<TModuloDatos> modulo;
    // Consumed from the front, one per prompt, in the order in which the login asks: first the
    // code, then the key, then its repetition if there is one.
    QStringList respuestas;
    // Grows with each box shown, so a test with several logins clears it before looking at
    // positions.
    QStringList cajas;
    int iteraciones = 0;
};

TEST_F(Acceso, SinDatosDeInicioPreguntaElCodigoYLaClaveOcultaYGuardaSuHash)
{
    // The row starts with the key in clear. The typed login has to accept it and replace it with a
    // hash, which is what the checks on the stored column look at.
    Usuario(7, QStringLiteral("secreta"));
    respuestas = {QStringLiteral("7"), QStringLiteral("secreta")};
    int cod = 0;

    ASSERT_TRUE(modulo->AccesoAutorizado(cod));

    EXPECT_EQ(cod, 7);
    EXPECT_EQ(CodigoUsuarioActual, 7);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("P|Introduzca el Código de Usuario:"),
                                     QStringLiteral("P|Introduzca la Clave de Acceso:")}));
    // The code is proposed as the login name; the key box opens empty and masked.
    EXPECT_EQ(cajas, (QStringList{QStringLiteral("Pregunta|visible|") + GetNombreUsuarioWindows(),
                                  QStringLiteral("Pregunta|oculta|")}));
    const QString almacenada = Columna(7, QStringLiteral("ClaveAcceso"));
    EXPECT_TRUE(almacenada.startsWith(QLatin1String("pbkdf2-sha256$1000$"))) << almacenada.toStdString();
    EXPECT_TRUE(ClaveAccesoCoincide(QStringLiteral("secreta"), almacenada));
    EXPECT_FALSE(ClaveAccesoCoincide(QStringLiteral("Secreta"), almacenada));
    EXPECT_TRUE(ClaveUsuarioActual.isEmpty());

    // The hash now admits the same key, and only that one.
    EXPECT_TRUE(Entrar(7, QStringLiteral("secreta")));
    // The second login matches against the hash and must leave the stored text as it was. The key
    // tried next lacks just the last letter, so a comparison by prefix would let it in.
    EXPECT_EQ(Columna(7, QStringLiteral("ClaveAcceso")), almacenada);
    EXPECT_FALSE(Entrar(7, QStringLiteral("secret")));
}

TEST_F(Acceso, CodigoVacioDesconocidoONoNumerico)
{
    struct Caso
    {
        QString respuesta;
        QStringList avisos;
    };
    // An empty answer ends the login without a notice. A code without a row and a code that is not
    // a number end with the same notice.
    const Caso casos[] = {
        {QString(), {}},
        {QStringLiteral("99"), {QStringLiteral("A|¡El usuario no está definido!")}},
        {QStringLiteral("uno"), {QStringLiteral("A|¡El usuario no está definido!")}},
    };
    for (const Caso &c : casos) {
        dialogos.clear();
        respuestas = {c.respuesta};
        // Reset for each case, so that the check at the end of the loop speaks for this login and
        // not for an earlier one.
        CodigoUsuarioActual = 0;
        int cod = 0;
        EXPECT_FALSE(modulo->AccesoAutorizado(cod)) << c.respuesta.toStdString();
        // Entry 0 is the prompt for the code; mid(1) leaves only what followed it, which is an
        // empty list for the empty answer.
        EXPECT_EQ(dialogos.mid(1), c.avisos) << c.respuesta.toStdString();
        EXPECT_EQ(CodigoUsuarioActual, 0);
    }
}

TEST_F(Acceso, TresClavesErroneasRevocanElAcceso)
{
    Usuario(7, CalcularHashClaveAcceso(QStringLiteral("buena")));
    // The counter goes 1, 2, 3, and the third wrong key still gets the ordinary notice. The
    // revocation is announced at the next login.
    for (int intento = 1; intento <= 3; ++intento) {
        dialogos.clear();
        EXPECT_FALSE(Entrar(7, QStringLiteral("mala")));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La Clave de Acceso es incorrecta!")});
        EXPECT_EQ(Contador(7), QString::number(intento));
    }
    dialogos.clear();
    // With the counter at 3 even the right key is refused. That refusal neither raises the counter
    // nor resets it, so it still reads 3 afterwards.
    EXPECT_FALSE(Entrar(7, QStringLiteral("buena")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral(
                            "A|¡Su derecho de acceso ha sido revocado!. Contacte con el administrador del sistema.")});
    EXPECT_EQ(Contador(7), QStringLiteral("3"));
}

TEST_F(Acceso, ClaveCorrectaAlSegundoIntentoPoneElContadorACero)
{
    Usuario(7, CalcularHashClaveAcceso(QStringLiteral("buena")));
    EXPECT_FALSE(Entrar(7, QStringLiteral("mala")));
    EXPECT_EQ(Contador(7), QStringLiteral("1"));
    EXPECT_TRUE(Entrar(7, QStringLiteral("buena")));
    EXPECT_EQ(Contador(7), QStringLiteral("0"));
    // Two more wrong keys do not revoke after the reset.
    EXPECT_FALSE(Entrar(7, QStringLiteral("mala")));
    EXPECT_FALSE(Entrar(7, QStringLiteral("mala")));
    EXPECT_TRUE(Entrar(7, QStringLiteral("buena")));
}

TEST_F(Acceso, UsuarioNormalSinClaveEntraSinQueSeLePregunte)
{
    Usuario(8, QString());
    respuestas = {QStringLiteral("8")};
    int cod = 0;
    EXPECT_TRUE(modulo->AccesoAutorizado(cod));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("P|Introduzca el Código de Usuario:")});
    // An empty key stays empty in the row: the login must not store the hash of an empty text, or
    // the user would be asked for a key from then on.
    EXPECT_TRUE(Columna(8, QStringLiteral("ClaveAcceso")).isEmpty());
}

TEST_F(Acceso, ElPrimerAdministradorEligeSuClaveAlEntrar)
{
    // The module's creation made the administrator 1 without a key.
    ASSERT_EQ(Columna(1, QStringLiteral("Categoria")), QStringLiteral("Administrador"));
    ASSERT_TRUE(Columna(1, QStringLiteral("ClaveAcceso")).isEmpty());

    struct Caso
    {
        QStringList respuestas;
        bool entra;
        QString aviso;
    };
    // The order matters: the two refused cases must leave the administrator without a key, so that
    // the next one is again asked for a new key. An empty key is refused at once, without asking
    // for the repetition; two different keys are refused after it; two equal ones are stored.
    const Caso casos[] = {
        {{QStringLiteral("1"), QString()}, false,
         QStringLiteral("A|¡Es necesario definir una Clave de Acceso para el usuario administrador!")},
        {{QStringLiteral("1"), QStringLiteral("Nueva-1"), QStringLiteral("Nueva-2")}, false,
         QStringLiteral("A|¡Las Claves de Acceso no coinciden!")},
        {{QStringLiteral("1"), QStringLiteral("Nueva-1"), QStringLiteral("Nueva-1")}, true, QString()},
    };
    for (const Caso &c : casos) {
        dialogos.clear();
        cajas.clear();
        respuestas = c.respuestas;
        int cod = 0;
        EXPECT_EQ(modulo->AccesoAutorizado(cod), c.entra) << c.respuestas.join(u',').toStdString();
        // Index 0 is the prompt for the code, so index 1 is the first question about the new key,
        // and its box must be masked.
        EXPECT_EQ(dialogos.value(1), QStringLiteral("P|Introduzca la nueva Clave de Acceso del administrador:"));
        EXPECT_EQ(cajas.value(1), QStringLiteral("Pregunta|oculta|"));
        if (!c.entra) {
            EXPECT_EQ(dialogos.last(), c.aviso);
            EXPECT_TRUE(Columna(1, QStringLiteral("ClaveAcceso")).isEmpty());
        }
    }
    const QString almacenada = Columna(1, QStringLiteral("ClaveAcceso"));
    EXPECT_TRUE(EsHashClaveAcceso(almacenada));
    EXPECT_TRUE(ClaveAccesoCoincide(QStringLiteral("Nueva-1"), almacenada));
    // From now on the administrator is asked for that key.
    EXPECT_FALSE(Entrar(1, QString(QStringLiteral("otra"))));
    EXPECT_TRUE(Entrar(1, QStringLiteral("Nueva-1")));
}

TEST_F(Acceso, NingunaClaveEnClaroQuedaEnUsuarioINIORegistro)
{
    // The text is unusual enough that finding it in a row, the INI file or the log can only mean
    // that the key was written there.
    const QString clave = QStringLiteral("Zq7-Clave-Unica");
    Usuario(7, clave);
    // Turns on the activity log, so that the login and the program start below leave a file to
    // search. The ASSERT on open makes the test fail if that file was never written, instead of
    // passing for lack of text.
    MonitorizarActividadUsuario = QStringLiteral("SI");
    respuestas = {QStringLiteral("7"), clave};
    int cod = 0;
    ASSERT_TRUE(modulo->AccesoAutorizado(cod));
    TForm formulario;
    formulario.setObjectName(QStringLiteral("fPRUEBAAA"));
    modulo->RegistrarAccesoAPrograma(&formulario, QStringLiteral("Start,Show"));

    const QStringList filas = Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT * FROM USUARIO"));
    EXPECT_FALSE(filas.join(u'\n').contains(clave));
    const QString registro = CarpetaTrabajo + GetNombreUsuarioWindows() + QStringLiteral(".log");
    for (const QString &archivo : {ArchivoINI, registro}) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
        EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(clave)) << archivo.toStdString();
    }
    EXPECT_FALSE(ClaveUsuarioActual.contains(clave));
}

// After the login nothing holds the key in clear; the programs started later for the user get
// its scrambled form: the messaging program and the companions' " P=".
TEST_F(Acceso, TrasElAccesoLaClaveSoloQuedaCifrada)
{
    const QString clave = QStringLiteral("Zq7-Clave-Unica");
    Usuario(7, clave);
    Usuario(8, QString());
    CarpetaPrograma = CarpetaTrabajo;
    MensajeriaInternaActivada = QStringLiteral("SI");
    struct Caso
    {
        const char *caso;
        bool lineaComandos; // U= and P= on the command line, else typed
        int usuario;
        QString clave;
        QString argumentoClave; // what the messaging program gets
    };
    // The first two cases share user 7: the first login finds the key in clear, the second finds
    // what the first one stored. The scrambled text is computed here and again by the program and
    // then compared, so equal input has to give equal output.
    const QList<Caso> casos = {
        {"linea de comandos", true, 7, clave, EncriptarTextoKRM(clave, QString())},
        {"tecleada", false, 7, clave, EncriptarTextoKRM(clave, QString())},
        {"sin clave", false, 8, QString(), QStringLiteral("Indefinida")},
    };
    for (const Caso &c : casos) {
        if (c.lineaComandos) {
            // P= carries the scrambled key here, as a program started by another would receive it;
            // LeerLineaComandos has to undo that before the login compares it.
            LeerLineaComandos({QStringLiteral("programa"), QStringLiteral("U=") + QString::number(c.usuario),
                               QStringLiteral("P=") + EncriptarTextoKRM(c.clave, QString())});
        } else {
            LeerLineaComandos({QStringLiteral("programa")});
            // The second answer is used for user 7 only: a normal user without a key, like 8, is
            // not asked for one. Assigning the whole list removes anything left from the case
            // before.
            respuestas = {QString::number(c.usuario), c.clave};
        }
        int cod = 0;
        ASSERT_TRUE(modulo->AccesoAutorizado(cod)) << c.caso;
        EXPECT_TRUE(ParametroClave.isEmpty()) << c.caso;
        EXPECT_TRUE(ClaveUsuarioActual.isEmpty()) << c.caso;
        // The list has fixed positions: user, key, then the text passed in. A user without a key
        // gets "Indefinida" in the second place, so the third does not move.
        const QStringList argumentos = geneinic::ArgumentosMensajeriaInterna(QStringLiteral("Modo=Inicio"));
        EXPECT_EQ(argumentos, (QStringList{QString::number(c.usuario), c.argumentoClave, QStringLiteral("Modo=Inicio")}))
            << c.caso;
        if (!c.clave.isEmpty()) EXPECT_EQ(DesencriptarTextoKRM(argumentos.at(1)), c.clave) << c.caso;
        // The companions get the command line's password, scrambled.
        const QString entrada = nucleo->GetParametrosEntrada();
        EXPECT_FALSE(entrada.contains(clave)) << c.caso;
        // section takes what follows the first " P=" in the line. Only a key that came by the
        // command line is handed on; a typed one must not turn up there.
        EXPECT_EQ(DesencriptarTextoKRM(entrada.section(QStringLiteral(" P="), 1)), c.lineaComandos ? c.clave : QString())
            << c.caso;
    }
}

TEST_F(Acceso, AutenticacionDelSistemaSinClaveYAltaSoloSiSePermite)
{
    AutenticacionWindows = QStringLiteral("SI");
    int cod = 0;
    // The user is looked up by the system's login name without any prompt. No row has that name
    // yet, and without the INI setting none is added.
    EXPECT_FALSE(modulo->AccesoAutorizado(cod));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El usuario no está definido!")});

    // The same module object logs in again after this write, so the setting has to be read at each
    // login and not kept from the module's creation.
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("AltaAutomaticaUsuariosWindows"),
                                     QStringLiteral("SI"));
    dialogos.clear();
    ASSERT_TRUE(modulo->AccesoAutorizado(cod));
    EXPECT_TRUE(dialogos.isEmpty());
    // The administrator made with the module holds code 1, so the new user takes 2.
    EXPECT_EQ(cod, 2);
    EXPECT_EQ(Columna(cod, QStringLiteral("Nombre")), GetNombreUsuarioWindows());
    EXPECT_EQ(Columna(cod, QStringLiteral("Categoria")), QStringLiteral("Normal"));
    // No company until somebody grants one.
    EXPECT_FALSE(modulo->AccesoEmpresaAutorizado(cod, 1));

    // The row is found again by name; a revoked user stays out.
    int otra = 0;
    ASSERT_TRUE(modulo->AccesoAutorizado(otra));
    EXPECT_EQ(otra, cod);
    // 3 is the value at which logins with a key are refused, so the same counter also bars users
    // whom the system identifies. The count of 2 below, the administrator and this user, shows
    // that neither the repeated nor the refused login added a row.
    modulo->GrabarConfiguracionUsuario(cod, QStringLiteral("ContadorAccesos"), QStringLiteral("3"));
    EXPECT_FALSE(modulo->AccesoAutorizado(otra));
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM USUARIO")).value(0), QStringLiteral("2"));
}

TEST_F(Acceso, CamposNoVisiblesConExcepciones)
{
    Usuario(7, QString(), QStringLiteral("Normal"), QStringLiteral(", Configuracion"),
            QStringLiteral(", 'Otra=1\r\nCamposNoVisibles=Coste,,-CosteMedio'"));
    EXPECT_TRUE(Entrar(7, QStringLiteral("x")));
    // ClaveAcceso is put in front whatever the user's list says, and the empty item of
    // "Coste,,-CosteMedio" is dropped. The drop matters because the check stops at an empty item
    // and would not reach the exception behind it.
    EXPECT_EQ(CamposNoVisiblesUsuario, QStringLiteral("ClaveAcceso,Coste,-CosteMedio"));
    // An item hides the fields whose name contains it, without regard to case, while an item with
    // "-" exempts only the field with that whole name. PrecioCoste contains Coste and is hidden;
    // CosteMedio is exempt; CosteMedioAnterior contains Coste but is not CosteMedio, so it stays
    // hidden.
    const std::pair<const char *, bool> casos[] = {
        {"PrecioCoste", true}, {"PRECIOCOSTE", true}, {"Coste", true},      {"CosteMedio", false},
        {"costemedio", false}, {"ClaveAcceso", true}, {"Nombre", false},    {"CosteMedioAnterior", true},
    };
    for (const auto &[campo, oculto] : casos)
        EXPECT_EQ(modulo->EsCampoNoVisibleUsuarioActual(QString::fromLatin1(campo)), oculto) << campo;

    CamposNoVisiblesUsuario.clear();
    EXPECT_FALSE(modulo->EsCampoNoVisibleUsuarioActual(QStringLiteral("PrecioCoste")));
    // The items after an empty one are not read.
    CamposNoVisiblesUsuario = QStringLiteral("ClaveAcceso,,Coste");
    EXPECT_FALSE(modulo->EsCampoNoVisibleUsuarioActual(QStringLiteral("PrecioCoste")));
}

// A USUARIO without profiles: the rights are the user's own row's.
TEST_F(Acceso, SinPerfilesLosDerechosSonLosDelPropioUsuario)
{
    General(QStringLiteral("DROP TABLE USUARIO"));
    // The new table has no CodigoUsuarioPerfil column, so reading the rights must not depend on
    // it. The INSERT names no columns, and its values follow the order given here.
    General(QStringLiteral("CREATE TABLE USUARIO (Codigo INT NOT NULL, Nombre VARCHAR(60), Categoria VARCHAR(15), "
                           "Empresas TEXT, Configuracion TEXT, CONSTRAINT USUARIO_Clave1 PRIMARY KEY (Codigo))"));
    General(QStringLiteral("INSERT INTO USUARIO VALUES (40, 'Sin perfil', 'Administrador', '2', 'TablasNoAccesibles=NOMINAS')"));
    EXPECT_TRUE(modulo->EsUsuarioAdministrador(40, QStringLiteral("Silencio")));
    // Companies are a matter of the Empresas list alone: the administrator has company 2, which is
    // listed, and not company 1.
    EXPECT_TRUE(modulo->AccesoEmpresaAutorizado(40, 2));
    EXPECT_FALSE(modulo->AccesoEmpresaAutorizado(40, 1));
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(40, QStringLiteral("TablasNoAccesibles")), QStringLiteral("NOMINAS"));
    EXPECT_FALSE(modulo->EsUsuarioAdministrador(41, QStringLiteral("Silencio")));
}

// Adds three users: 10 holds a full set of rights, 20 has almost nothing of its own and names 10
// as its profile, and 30 names no profile and has empty lists. Code 999, used by the tests, has no
// row.
class AccesoConPerfil : public Acceso
{
protected:
    void SetUp() override
    {
        Acceso::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QString columnas = QStringLiteral(", Empresas, ProgramasNoAccesibles, ProgramasSoloLectura, ProgramasActivos, Configuracion");
        // Lists in a column have one item per line, and "·" separates titles as a line break does:
        // the refused programs are Ofertas de Proveedores, Artículos and Pedidos. Lists inside
        // Configuracion use commas, as there a line is one "name=value" entry.
        Usuario(10, QString(), QStringLiteral("Configurador"), columnas,
                QStringLiteral(", '1\r\n3', 'Ofertas de Proveedores·Artículos\r\nPedidos', 'Proveedores', 'Consulta de Ofertas', "
                               "'ProcesosNoAutorizados=ExportarEDI,BorrarTodo\r\nTablasNoAccesibles=NOMINAS,SALARIOS'"));
        General(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, Categoria, CodigoUsuarioPerfil, ProgramasNoAccesibles) "
                               "VALUES (20, 'Con perfil', 'Normal', 10, '')"));
        Usuario(30, QString(), QStringLiteral("Normal"), columnas,
                QStringLiteral(", '', '', '', '', 'TablasNoAccesibles=NOMINAS,SALARIOS'"));
    }
};

TEST_F(AccesoConPerfil, LosDerechosSeLeenDelUsuarioPerfil)
{
    // A user with a profile gives the profile's code; one without a profile, or without a row,
    // gives its own code back.
    EXPECT_EQ(modulo->GetCodigoUsuarioPerfil(20), 10);
    EXPECT_EQ(modulo->GetCodigoUsuarioPerfil(10), 10);
    EXPECT_EQ(modulo->GetCodigoUsuarioPerfil(999), 999);

    // Titles are compared whole, without the menu's "&" and without regard to case. Proveedores is
    // also part of the refused "Ofertas de Proveedores", yet it gets only the read-only limit from
    // its own list.
    const std::pair<const char *, const char *> tipos[] = {
        {"&Artículos", "Ninguno"},
        {"ofertas de PROVEEDORES", "Ninguno"},
        {"Pro&veedores", "Solo Lectura"},
        {"Albaranes", "Total"},
    };
    for (const auto &[titulo, tipo] : tipos)
        EXPECT_EQ(modulo->TipoAccesoPrograma(20, QString::fromUtf8(titulo), QStringLiteral("Silenciosa")),
                  QString::fromUtf8(tipo))
            << titulo;
    EXPECT_TRUE(dialogos.isEmpty());
    // Read-only access counts as authorized; only "Ninguno" refuses the program.
    EXPECT_TRUE(modulo->AccesoProgramaAutorizado(20, QStringLiteral("Proveedores")));
    EXPECT_FALSE(modulo->AccesoProgramaAutorizado(20, QStringLiteral("Pedidos"), QStringLiteral("Silenciosa")));

    // User 20 has the profile's companies 1 and 3. An empty list, as in user 30, grants none, and
    // neither does a user without a row.
    EXPECT_TRUE(modulo->AccesoEmpresaAutorizado(20, 3));
    EXPECT_TRUE(modulo->AccesoEmpresaAutorizado(20, 1));
    EXPECT_FALSE(modulo->AccesoEmpresaAutorizado(20, 2));
    EXPECT_FALSE(modulo->AccesoEmpresaAutorizado(30, 1));
    EXPECT_FALSE(modulo->AccesoEmpresaAutorizado(999, 1));

    EXPECT_TRUE(modulo->EsProgramaDeActivacionInicial(20, QStringLiteral("Consulta de &Ofertas")));
    EXPECT_FALSE(modulo->EsProgramaDeActivacionInicial(20, QStringLiteral("Consulta")));

    // Process names, unlike program titles, are compared with their case, so only the exact
    // spelling in the list is refused. User 30 has no such list and nothing is refused to it.
    EXPECT_FALSE(modulo->EsProcesoAutorizado(20, QStringLiteral("ExportarEDI")));
    EXPECT_TRUE(modulo->EsProcesoAutorizado(20, QStringLiteral("exportaredi")));
    EXPECT_TRUE(modulo->EsProcesoAutorizado(30, QStringLiteral("ExportarEDI")));
}

TEST_F(AccesoConPerfil, SoloSilenciosaCallaLaNegativaDePrograma)
{
    // For programs "Silencio" does not suppress the notice, although it does in the category
    // checks. The notice shows the title without "&", so both calls leave the same text.
    EXPECT_EQ(modulo->TipoAccesoPrograma(20, QStringLiteral("Pedidos"), QStringLiteral("Silencio")), QStringLiteral("Ninguno"));
    EXPECT_EQ(modulo->TipoAccesoPrograma(20, QStringLiteral("Pe&didos")), QStringLiteral("Ninguno"));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Pedidos"),
                                     QStringLiteral("I|Vd. no tiene acceso al programa Pedidos")}));
}

TEST_F(AccesoConPerfil, ProgramasCompuestos)
{
    // Each entry reads "title=components". Both components of Compras are refused to the profile;
    // of Ventas only Pedidos is, and Albaranes is enough to open it.
    MapaProgramasFamilia = QStringList{QStringLiteral("Compras=Pedidos,Artículos"),
                                       QStringLiteral("Ventas=Pedidos,Albaranes"), QStringLiteral("Pedidos=Pedidos")};
    // Every component refused: none; one allowed: total, though the title itself is listed.
    EXPECT_EQ(modulo->TipoAccesoPrograma(20, QStringLiteral("&Compras"), QStringLiteral("Silenciosa")), QStringLiteral("Ninguno"));
    EXPECT_EQ(modulo->TipoAccesoPrograma(20, QStringLiteral("Ventas"), QStringLiteral("Silenciosa")), QStringLiteral("Total"));
    modulo->GrabarConfiguracionUsuario(20, QStringLiteral("ProgramasNoAccesibles"),
                                       QStringLiteral("Artículos\r\nPedidos\r\nVentas"));
    EXPECT_EQ(modulo->TipoAccesoPrograma(20, QStringLiteral("Ventas"), QStringLiteral("Silenciosa")), QStringLiteral("Total"));
    // A value without "," is not a composite program.
    EXPECT_EQ(modulo->TipoAccesoPrograma(20, QStringLiteral("Pedidos"), QStringLiteral("Silenciosa")), QStringLiteral("Ninguno"));
    // The map is a global that the fixture does not reset, so it is emptied here for the tests
    // that follow. The checks above are EXPECTs and do not stop the test before this line.
    MapaProgramasFamilia.clear();
}

TEST_F(AccesoConPerfil, CategoriasYSusAvisos)
{
    const QString avisoAdmin = QStringLiteral("A|¡Es necesario ser un usuario con categoría de Administrador para realizar este proceso!");
    const QString avisoConf = QStringLiteral("A|¡Es necesario ser un usuario con categoría de Configurador para realizar este proceso!");
    struct Caso
    {
        int usuario;
        bool administrador, configurador;
        QStringList avisos; // without options
    };
    // An administrator also passes as configurator, but not the reverse. User 20 is Normal in its
    // own row and a configurator only through profile 10.
    const Caso casos[] = {
        {1, true, true, {}},
        {20, false, true, {avisoAdmin}},
        {30, false, false, {avisoAdmin, avisoConf}},
        {999, false, false, {avisoAdmin, avisoConf}},
    };
    for (const Caso &c : casos) {
        dialogos.clear();
        EXPECT_EQ(modulo->EsUsuarioAdministrador(c.usuario, QStringLiteral("Silencio")), c.administrador) << c.usuario;
        EXPECT_EQ(modulo->EsUsuarioConfigurador(c.usuario, QStringLiteral("Silenciosa")), c.configurador) << c.usuario;
        EXPECT_TRUE(dialogos.isEmpty()) << c.usuario;
        // The notices appear in the order of these two calls, which is the order in avisos.
        modulo->EsUsuarioAdministrador(c.usuario);
        modulo->EsUsuarioConfigurador(c.usuario);
        EXPECT_EQ(dialogos, c.avisos) << c.usuario;
    }
}

// The rights are read again on every check: a change of the profile named or of the
// profile's row shows at once, and without a profile the user's own row holds them.
TEST_F(AccesoConPerfil, LosDerechosSiguenAlCambioDelPerfilYDeSuFila)
{
    const QString tablas = QStringLiteral("TablasNoAccesibles");
    EXPECT_TRUE(modulo->EsUsuarioConfigurador(20, QStringLiteral("Silencio")));
    EXPECT_TRUE(modulo->AccesoEmpresaAutorizado(20, 3));
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(20, tablas), QStringLiteral("NOMINAS,SALARIOS"));

    // Profile 30 is Normal and has no companies, so user 20 loses at once what profile 10 gave it.
    General(QStringLiteral("UPDATE USUARIO SET CodigoUsuarioPerfil = 30 WHERE Codigo = 20"));
    EXPECT_FALSE(modulo->EsUsuarioConfigurador(20, QStringLiteral("Silencio")));
    EXPECT_FALSE(modulo->AccesoEmpresaAutorizado(20, 3));
    General(QStringLiteral("UPDATE USUARIO SET Categoria = 'Administrador', Empresas = '3', "
                           "Configuracion = 'TablasNoAccesibles=NOMINAS' WHERE Codigo = 30"));
    EXPECT_TRUE(modulo->EsUsuarioAdministrador(20, QStringLiteral("Silencio")));
    EXPECT_TRUE(modulo->AccesoEmpresaAutorizado(20, 3));
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(20, tablas), QStringLiteral("NOMINAS"));

    // A profile without its row gives no rights; none named (NULL or 0), the user's own.
    General(QStringLiteral("UPDATE USUARIO SET CodigoUsuarioPerfil = 998 WHERE Codigo = 20"));
    EXPECT_FALSE(modulo->EsUsuarioConfigurador(20, QStringLiteral("Silencio")));
    // The default comes back because the profile's row does not exist; user 20's own row is not
    // used in its place.
    EXPECT_EQ(modulo->LeerConfiguracionUsuario(20, tablas, QStringLiteral("ninguna")), QStringLiteral("ninguna"));
    for (const char *sinPerfil : {"NULL", "0"}) {
        // The row gets rights of its own in the same statement. Profile 30 has been an
        // administrator since the update above, so being a configurator and no administrator
        // proves that the rights now come from row 20.
        General(QStringLiteral("UPDATE USUARIO SET CodigoUsuarioPerfil = %1, Categoria = 'Configurador', "
                               "Configuracion = 'TablasNoAccesibles=PROPIAS' WHERE Codigo = 20")
                    .arg(QLatin1String(sinPerfil)));
        EXPECT_TRUE(modulo->EsUsuarioConfigurador(20, QStringLiteral("Silencio"))) << sinPerfil;
        EXPECT_FALSE(modulo->EsUsuarioAdministrador(20, QStringLiteral("Silencio"))) << sinPerfil;
        EXPECT_EQ(modulo->LeerConfiguracionUsuario(20, tablas), QStringLiteral("PROPIAS")) << sinPerfil;
    }
}

TEST_F(AccesoConPerfil, TablasYConsultasSQL)
{
    // The profile lists NOMINAS as not accessible, but a configurator is not bound by that list.
    // This check comes first, since the ones on user 30 add notices.
    EXPECT_TRUE(modulo->EsTablaAccesible(20, QStringLiteral("NOMINAS")));
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_FALSE(modulo->EsTablaAccesible(30, QStringLiteral("NOMINAS")));
    EXPECT_FALSE(modulo->EsTablaAccesible(30, QStringLiteral("SALARIOS")));
    // Names are compared whole: NOMINA is only the beginning of a listed name. Its check still
    // adds a notice, which is why three are counted and not two.
    EXPECT_TRUE(modulo->EsTablaAccesible(30, QStringLiteral("NOMINA")));
    EXPECT_EQ(dialogos.size(), 3); // the configurator warning, as the check asks without options

    nucleo->Database->Execute(QStringLiteral("CREATE TABLE FILTRO (NombreTabla VARCHAR(60), Descripcion VARCHAR(60), "
                                             "Filtro TEXT, Instrucciones TEXT)"));
    // The doubled quotes store the name as Ventas del 'mes', so the lookup has to cope with quotes
    // in it. The blank in "5, 30" must not keep user 30 from being recognized.
    nucleo->Database->Execute(QStringLiteral("INSERT INTO FILTRO VALUES ('SQL', 'Ventas del ''mes''', '', "
                                             "'Otra=1\r\nUsuariosAutorizados=5, 30')"));
    nucleo->Database->Execute(QStringLiteral("INSERT INTO FILTRO VALUES ('SQL', 'Libre', '', 'Otra=1')"));
    EXPECT_TRUE(modulo->EsConsultaSQLAutorizada(QStringLiteral("Ventas del 'mes'"), 30));
    EXPECT_FALSE(modulo->EsConsultaSQLAutorizada(QStringLiteral("Ventas del 'mes'"), 31));
    EXPECT_TRUE(modulo->EsConsultaSQLAutorizada(QStringLiteral("Ventas del 'mes'"), 20)); // a configurator
    // User 31 has no row and no rights, and still passes: a saved query that names no users is
    // open, and so is one that was never saved.
    EXPECT_TRUE(modulo->EsConsultaSQLAutorizada(QStringLiteral("Libre"), 31));
    EXPECT_TRUE(modulo->EsConsultaSQLAutorizada(QStringLiteral("No guardada"), 31));
}

TEST_F(Acceso, LimpiezaDelRegistroDeAccesosPorSemanas)
{
    auto filas = [this] {
        // Gives the user codes left in the table as one text, with a line break between rows, so a
        // single comparison shows which records remain.
        return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoUsuario FROM REGACCES ORDER BY CodigoUsuario"),
                                                  QStringLiteral("Database"), QString());
    };
    filas(); // a missing table is made
    // The dates are computed by the server relative to its own clock, 20, 10 and 0 days back, so
    // the result does not depend on the day of the run.
    for (const auto &[usuario, dias] : {std::pair{1, 20}, {2, 10}, {3, 0}})
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO REGACCES (Fecha, Hora, CodigoUsuario, NombreTabla, ClaveTabla) VALUES (")
                                               + QStringLiteral("DATEADD(day, -") + QString::number(dias)
                                               + QStringLiteral(", GETDATE()), GETDATE(), ") + QString::number(usuario)
                                               + QStringLiteral(", 'ARTICULO', '1')"),
                                           QStringLiteral("Database"), QString());
    ASSERT_EQ(filas(), QStringLiteral("1\r\n2\r\n3"));

    // A horizon of 0 keeps everything, including the record of 20 days ago.
    RegistroAccesoHorizonte = QStringLiteral("0");
    modulo->LimpiarHistorialRegistroAccesos();
    EXPECT_EQ(filas(), QStringLiteral("1\r\n2\r\n3"));

    // Two weeks are 14 days: the record of 20 days ago is deleted, while those of 10 days ago and
    // of today stay.
    RegistroAccesoHorizonte = QStringLiteral("2");
    modulo->LimpiarHistorialRegistroAccesos();
    EXPECT_EQ(filas(), QStringLiteral("2\r\n3"));
}

} // namespace
