// The main window started on a temporary data folder: the start-up and its refusals, the
// company activation and its change, the menu's programs and rights, the initial programs,
// help and the web label.
#include "../genew/GeneinicDefinicionesPrueba.h"
#include "../genew/PlantillaDatosPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "purchasing/CCOMIPEC.h"
#include "purchasing/CCOMLETI.h"
#include "purchasing/CCOMRECE.h"
#include "purchasing/Ccompedi.h"
#include "purchasing/Ccomprov.h"
#include "production/CALILCER.h"
#include "production/CALILDNC.h"
#include "production/CALILGAM.h"
#include "production/CALIMODU.h"
#include "production/PRODEOPA.h"
#include "production/PRODOFAR.h"
#include "production/PRODRUTA.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "production/Prodldhr.h"
#include "genew/dialogos/Genelimp.h"
#include "platform/ui/DBLookupComboBox.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/ui/Label.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "edi/ODETLAVI.h"
#include "sales/FACTEMPA.h"
#include "sales/FACTEXPT.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "tests/support/TransportistasSoapPrueba.h"
#include "platform/ui/Printers.h"
#include <QPlainTextEdit>
#include "web_services/SWEBMODU.h"
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include "sales/Factleen.h"
#include "sales/FACTLETQ.h"
#include "sales/FACTLPAQ.h"
#include "sales/FACTFDCA.h"
#include "sales/Factalba.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "supplier_offers/OPROMENU.h"
#include "supplier_offers/OPROOFER.h"
#include "supplier_offers/OPROSOLI.h"
#include "supplier_offers/OPROIOFC.h"
#include "sales/OCLIDOFE.h"
#include "tests/support/CapturaPrueba.h"
#include "sales/Ocliofer.h"
#include "warehouse/Almaarti.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "sales/PEDICOMP.h"
#include "sales/PEDILCNF.h"
#include "platform/ui/DBLookupComboBox.h"
#include "sales/Pedipedi.h"
#include "edi/ODETDELI.h"
#include "edi/ODETEDES.h"
#include "edi/ODETLDCP.h"
#include "edi/ODETLDEL.h"
#include "genew/modulo/GeneinicExcepciones.h"

#include "sales/Oclimodu.h"
#include "platform/ui/Panel.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "genew/datos/KRMTable.h"
#include "supplier_offers/SeleccionEmpresa.h"
#include "edi/ODETMODU.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/comlib/HashClaveAcceso.h"
#include "sales/Factalba.h"
#include "tests/support/PlataformaQBXPrueba.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include "platform/rtl/Crlf.h"
#include "personnel/PRESOPER.h"
#include "platform/ui/SpeedButton.h"

namespace {

// A module window standing in for a program of the menu.
class TfPRUEBA : public TForm
{
public:
    // Object name and caption are the two things the cases look at. The window is an MDI child so
    // that it goes into the main window's area, where Abiertos finds it by its object name.
    TfPRUEBA(QObject *Owner, const QString &Nombre, const QString &Titulo) : TForm(Owner, TFormStyle::fsMDIChild)
    {
        setObjectName(Nombre);
        SetCaption(Titulo);
    }
};

// One row for each program whose real form is replaced. The class is the key in the form registry,
// the name becomes the window's object name and the title, written in UTF-8, its caption.
struct TProgramaPrueba
{
    const char *clase;
    const char *nombre;
    const char *titulo;
};

// SetUp registers a factory for each row and TearDown takes each one out again, so adding a row
// here is enough to replace another program.
const TProgramaPrueba kProgramas[] = {
    {"TfOPROPARA", "fOPROPARA", "Parámetros de Ofertas de Proveedor"},
};


// Fixture that runs the real main window over two companies in a temporary folder. SetUp leaves
// the data and the hooks ready but does not start anything: each case first changes the user's row
// if it needs to and then calls Arrancar. Files to open and record searches go through hooks that
// note the request, so no outside program or dialog appears.
class ProgramaPrincipal : public BaseDatosDefiniciones
{
protected:
    // The order matters: the base opens the databases, then come the login values, then the data,
    // made or copied, and last the hooks. A case that wants other rights or companies changes them
    // after this and before Arrancar.
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        // When the base skipped the case or failed, there may be no kernel to work with, so
        // nothing below may run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The look's notice has been seen; the user logs in from the command line.
        NotificacionesVersion = QStringLiteral("Tema,");
        // These two stand for the user and key given on the command line, so the start-up logs in
        // without showing its dialog. The key is used up by one login, and a case that starts the
        // window twice has to set it again.
        ParametroUsuario = QStringLiteral("1");
        ParametroClave = QStringLiteral("clave");
        // The key kept in clear is hashed at every start: at a test's cost, not a stored key's.
        IteracionesHashClaveAcceso = 1000;
        // The users, the two companies and their databases: made by the suite's first case,
        // copied from it by the later ones (PlantillaDatosPrueba.h).
        if (!datosCopiados) {
            // Reached when no copy of the data was available. The user and company tables live in
            // the general database, shared by all companies, and have to exist before the
            // statements that follow.
            for (const char *tabla : {"USUARIO", "EMPRESA"})
                ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("DatabaseGeneral"), QString()));
            // The start-up replaces this plain key with its hash. The copy of the data is kept
            // before any start, so each case begins with the plain form.
            General("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso) VALUES (1, 'Administrador', 'Administrador', 'clave')");
            // The list holds one company code on each line. Its first entry is the company the
            // program starts in and the whole list limits what the change of company offers.
            UsuarioConEmpresas(QStringLiteral("1") + kCRLF + QStringLiteral("2"));
            // The company table comes with its first company and that company's database.
            General("UPDATE EMPRESA SET Nombre = 'Primera', Abreviatura = 'UNO' WHERE Codigo = 1");
            General("INSERT INTO EMPRESA (Codigo, Nombre, Abreviatura) VALUES (2, 'Segunda', 'DOS')");
            // The second company needs a database of its own before the data is kept as a
            // template, since the change-of-company cases connect to it.
            ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(2));
            // The folder is kept as a template just when the case has a key, nothing has failed so
            // far and a later case will want it. A half-made set of data is therefore not passed
            // on to other cases.
            if (!claveDatos.isEmpty() && !HasFailure() && PlantillasDatos::UsadaDespues(claveDatos))
                PlantillasDatos::Guardar(claveDatos, datos, {});
        }
        // Name and title are captured by value: the factory stays in the registry after this loop
        // ends and is called when a menu item asks for the class.
        for (const TProgramaPrueba &p : kProgramas) {
            const QString nombre = QString::fromUtf8(p.nombre);
            const QString titulo = QString::fromUtf8(p.titulo);
            RegistrarClaseFormulario(QString::fromLatin1(p.clase),
                                     [nombre, titulo](QObject *o) -> QWidget * { return new TfPRUEBA(o, nombre, titulo); });
        }
        // Every address the program wants to open outside is noted and reported as opened. The
        // cases on help and on the web label compare this list.
        AperturaExterna() = [this](const QUrl &u) {
            abiertas << u.toString();
            return true;
        };
        // Stands in for the record search dialog. It notes the table and filter as "table|filter"
        // and answers with whatever the case put in the field for the choice, read at the moment
        // of the search, so a case can change it between clicks.
        nucleo->BuscarRegistroConFiltro = [this](const QString &tabla, int, const QString &filtro, const QString &) {
            busquedas << tabla + u'|' + filtro;
            return eleccion;
        };
    }

    // Tries to fill the data folder from the copy that an earlier case left under the same key.
    // The outcome has to be known by the time SetUp tests the flag; when it is false, SetUp makes
    // the users, the companies and their databases itself.
    void PrepararDatos() override
    {
        claveDatos = PlantillasDatos::ClaveCasoActual();
        QVariantHash valores;
        datosCopiados = PlantillasDatos::Copiar(claveDatos, datos, valores);
    }

    // Windows are closed while the kernel still exists, then the main window is deleted, and only
    // then do the hooks go, because their functions point at this fixture. The base closes the
    // databases and so comes last.
    void TearDown() override
    {
        // The kernel may be missing when the base skipped the case, so it is tested before use.
        if (nucleo) nucleo->CierraFormsAplicacion();
        delete ventana;
        HooksGeneruti().formularioPrincipal = nullptr;
        for (const TProgramaPrueba &p : kProgramas)
            RegistrarClaseFormulario(QString::fromLatin1(p.clase), TFabricaFormulario());
        AperturaExterna() = nullptr;
        IteracionesHashClaveAcceso = iteraciones;
        BaseDatosDefiniciones::TearDown();
    }

    // Runs one statement on the general database. A result that begins with "Error" is a failure.
    // The assertion leaves this helper and not the calling case, so a caller that must stop has to
    // ask for the fatal failure itself.
    static void General(const QString &sql)
    {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("DatabaseGeneral"), QString());
        ASSERT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    }
    // Changes one column of user 1. It works before the start and also while the program runs:
    // cases withdraw or restore a right between two clicks and the second click already obeys it.
    // The value is placed between quotes as it comes, so it must not contain an apostrophe.
    static void ConfiguracionUsuario(const char *columna, const QString &valor)
    {
        General(QStringLiteral("UPDATE USUARIO SET ") + QString::fromLatin1(columna) + QStringLiteral(" = '") + valor
                + QStringLiteral("' WHERE Codigo = 1"));
    }
    // Takes the codes one to a line, the form in which the start-up and the change of company read
    // them.
    static void UsuarioConEmpresas(const QString &empresas) { ConfiguracionUsuario("Empresas", empresas); }

    // Creates the main window and shows it: the start-up runs.
    void Arrancar()
    {
        // Showing the window is what sets off the start-up, so login, choice of company and
        // initial programs have all happened when this returns. The hook hands out the guarded
        // pointer's current value, which is null once the window has been deleted.
        ventana = new TfOPROMENU();
        HooksGeneruti().formularioPrincipal = [this] { return static_cast<QWidget *>(ventana.data()); };
        ventana->show();
    }

    // Gives null for a name the window does not have. Most callers use the result at once, so a
    // renamed menu item stops the case right there.
    TMenuItem *Item(const char *nombre) const { return ventana->findChild<TMenuItem *>(QString::fromLatin1(nombre)); }

    // The names of the open module windows.
    QStringList Abiertos() const
    {
        // Windows come in the order they were created and hidden ones are left out. Comparing with
        // a list therefore checks both which programs are open and the order in which they were
        // opened.
        QStringList nombres;
        for (QMdiSubWindow *s : ventana->AreaMDI->subWindowList(QMdiArea::CreationOrder))
            if (s->widget() && s->isVisible()) nombres << s->widget()->objectName();
        return nombres;
    }

    QString claveDatos;       // empty when the start is not the common one
    // Written by PrepararDatos and read by SetUp; true means the users and the company databases
    // are already in place.
    bool datosCopiados = false;
    const int iteraciones = IteracionesHashClaveAcceso; // put back when the case ends
    // A guarded pointer, because some cases delete the window and start another one. It turns null
    // by itself, which also keeps the deletion in TearDown harmless when a case has done it
    // already.
    QPointer<TfOPROMENU> ventana;
    // Addresses the program asked to open outside, in order.
    QStringList abiertas;
    // Searches asked for, each as table, bar and filter.
    QStringList busquedas;
    // The answer the next record search returns. Cases give a single code, an array holding a
    // code, or null for a cancelled search.
    Variant eleccion;
};

TEST_F(ProgramaPrincipal, ArrancaEnLaPrimeraEmpresaDelUsuario)
{
    // With the companies "1" and "2" in the user's row, the start-up takes the first. The checks
    // that follow read the three places that must agree on it: the global company code, the window
    // caption with the abbreviation, and the database connection.
    Arrancar();
    EXPECT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Vuvuri VIR - UNO: Ofertas de Proveedores"));
    EXPECT_EQ(ventana->TituloForm, QStringLiteral("Ofertas de Proveedores"));
    EXPECT_EQ(CodigoEmpresaActual, 1);
    EXPECT_EQ(NombreEmpresaActual, QStringLiteral("Primera"));
    EXPECT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP1"));
    ASSERT_NE(ModuloDatos, nullptr);
    // The core data module exists and is flagged as active just when a company has been activated,
    // so both are checked together.
    EXPECT_TRUE(ModuloDatosActivo);
    // The start-up enables the change of company; the menu bar is the window's.
    EXPECT_TRUE(ventana->CambioEmpresa1->Enabled());
    EXPECT_EQ(ventana->Menu(), ventana->MainMenu1);
    EXPECT_TRUE(nucleo->MainFormActivated);
    EXPECT_TRUE(ventana->IrAPaginaWeb->isVisibleTo(ventana));
    // The mark for the initial programs must be down after the start, otherwise a later activation
    // of the window would open them again.
    EXPECT_FALSE(ventana->ActivarProgramasIniciales);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, SinEmpresaUtilizableNoArranca)
{
    // Another user has a company: the installation is not a new one.
    General("INSERT INTO USUARIO (Codigo, Nombre, Categoria, Empresas) VALUES (2, 'Comprador', 'Normal', '1')");
    // No companies, a first entry that is not a number.
    for (const QString &empresas : {QString(), QStringLiteral("primera") + kCRLF + QStringLiteral("2")}) {
        // Both lists must be refused. The second one holds a valid company after the bad entry,
        // which shows that the first entry decides and that the start-up does not go on searching
        // the list.
        UsuarioConEmpresas(empresas);
        ParametroClave = QStringLiteral("clave"); // each start has its command line; the login forgets it
        dialogos.clear();
        // The counter is set back before each start, so the expected 1 belongs to this pass.
        terminaciones = 0;
        Arrancar();
        EXPECT_EQ(terminaciones, 1) << empresas.toStdString();
        EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Ud. no tiene acceso a ninguna empresa!")))
            << dialogos.join(u'\n').toStdString();
        // No company may be left half activated: the code stays at zero and the menu item for
        // changing company stays disabled.
        EXPECT_EQ(CodigoEmpresaActual, 0);
        EXPECT_FALSE(ventana->CambioEmpresa1->Enabled());
        // The window is taken down inside the loop so that the next pass starts a new one.
        // Arrancar stores its pointer over the old one without deleting it.
        nucleo->CierraFormsAplicacion();
        delete ventana;
    }
}

TEST_F(ProgramaPrincipal, UnaEmpresaSinFilaCuentaComoActiva)
{
    // Code 7 has no row in the company table, yet the user may use it. The program starts with
    // that code, but it has no abbreviation to put in the caption.
    UsuarioConEmpresas(QStringLiteral("7"));
    Arrancar();
    EXPECT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(CodigoEmpresaActual, 7);
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Vuvuri VIR - Ofertas de Proveedores"));
    // The company connection stays where it was.
    EXPECT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP"));
}

TEST_F(ProgramaPrincipal, ElAccesoYElDerechoAlProgramaDecidenElArranque)
{
    // First refusal: a wrong key. The login warns and the start-up adds its own message with step
    // number 2, then asks to end once.
    ParametroClave = QStringLiteral("otra");
    Arrancar();
    EXPECT_EQ(terminaciones, 1);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡La Clave de Acceso es incorrecta!"),
                                     QStringLiteral("A|No ha sido posible iniciar la aplicación (2). Póngase en contacto con su distribuidor.")}));
    // The first window goes away before the second start, so that the counter and messages checked
    // below come from the second one alone.
    nucleo->CierraFormsAplicacion();
    delete ventana;

    // Second refusal: the key is right but the program itself is on the user's list of forbidden
    // ones. The step number in the message is now 4, and no company has been activated because the
    // right is looked at before that.
    ParametroClave = QStringLiteral("clave");
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Ofertas de Proveedores"));
    dialogos.clear();
    terminaciones = 0;
    Arrancar();
    EXPECT_EQ(terminaciones, 1);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Ofertas de Proveedores"),
                                     QStringLiteral("A|No ha sido posible iniciar la aplicación (4). Póngase en contacto con su distribuidor.")}));
    EXPECT_EQ(CodigoEmpresaActual, 0);
}

TEST_F(ProgramaPrincipal, ElMenuAbreLosProgramasSegunLosDerechos)
{
    // The list of forbidden programs holds captions, so the text has to match the title that the
    // menu item checks.
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Parámetros de Ofertas de Proveedor"));
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();

    // Refused: nothing opens, the only message is the module's.
    Item("deOfertasdeProveedor1")->Click();
    EXPECT_TRUE(Abiertos().isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Parámetros de Ofertas de Proveedor")});

    // The other parameter items stay usable; a second choice brings the open window forward.
    Item("Globales1")->Click();
    Item("Globales1")->Click();
    // Two clicks leave one window. A program that is already open is brought to the front instead
    // of being created again.
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fGENEPARA")});
    EXPECT_EQ(ventana->AreaMDI->activeSubWindow()->widget()->objectName(), QStringLiteral("fGENEPARA"));
}

TEST_F(ProgramaPrincipal, TodasLasFuncionesDelMenuTienenFormulario)
{
    Arrancar();
    // The list gives the menu items that have a program behind them. Each is expected to be
    // enabled and without a hint; the checks are not fatal, so one run names each item that fails.
    for (const char *nombre : {"Globales1", "deOfertasdeProveedor1", "Aplicacion1", "AnlisisComparativodeOfertas1", "CambioEmpresa1",
                               "AyudadeMenu", "Salir1", "IntroduccindeSolicitudesdeOfertasaProveedores1",
                               "MaestrodeProveedores1", "MaestrodeArtculos1", "MaestrodeOperarios1", "IntroduccindePedidosaProveedor1",
                               "MaestrodeEspecificacionesProveedorArtculo1", "EspecificacionesArtculoProveedor1",
                               "IntroduccindeOfertasdeProveedor1",
                               "ListadodeDocumentodeSolicitud1", "ListadodeDocumentodeOferta1",
                               "ListadodeSolicitudesdeOfertaaProveedor1", "ListadodeOfertasdeProveedor1",
                               "ListadoAnlisisComparativodeOfertas1", "ConsultadeSolicitudesdeOferta1",
                               "ConsultadeOfertasdeProveedor1", "ConsultadeDetalledeOfertasdeProveedor1",
                               "ConsultasSQL1", "ConfiguracionPersonal", "Globales2", "deCompras1",
                               "AcercadeMenu"}) {
        EXPECT_TRUE(Item(nombre)->Enabled()) << nombre;
        EXPECT_TRUE(Item(nombre)->Hint().isEmpty()) << nombre;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Tablas › "Maestro de &Operarios": the operator master as an MDI child, for a user with the
// right; a user without it is refused and nothing opens.
TEST_F(ProgramaPrincipal, ElMaestroDeOperariosSeAbreDesdeTablas)
{
    // The right is withdrawn before the start and given back in the middle of the case. The second
    // click succeeds without a restart, so the right is read at each opening.
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Maestro de Operarios"));
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    dialogos.clear();
    Item("MaestrodeOperarios1")->Click();
    EXPECT_TRUE(Abiertos().isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Maestro de Operarios")});
    // An empty list forbids nothing.
    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    dialogos.clear();
    Item("MaestrodeOperarios1")->Click();
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fPRESOPER")});
    QMdiSubWindow *activa = ventana->AreaMDI->activeSubWindow();
    ASSERT_NE(activa, nullptr);
    EXPECT_EQ(activa->widget()->windowTitle(), QStringLiteral("Maestro de Operarios"));
    // In this program the operator calendar is not offered.
    auto *maestro = qobject_cast<TfPRESOPER *>(activa->widget());
    ASSERT_NE(maestro, nullptr);
    EXPECT_FALSE(maestro->pbCalendario_Operario->isEnabled());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, LaIntroduccionDeSolicitudesSeAbreDesdeElMenu)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // One request with two lines, written straight into the company database. The lines carry the
    // request number, which is how the form ties them to the header it opens on.
    for (const char *sql : {"INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, NuestraReferencia, "
                            "EstadoGlobal) VALUES (1, '2026-12-14', 7, 'Tornillería Norte', 'OBRA-12', 'Pendiente')",
                            "INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, Cantidad, Estado) "
                            "VALUES (1, 1, 'TORNILLO-M8', 'Tornillo M8 x 40', 1250, 'Pendiente')",
                            "INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, Cantidad, Estado) "
                            "VALUES (1, 2, 'TUERCA-M8', 'Tuerca M8', 300, 'Terminada')"})
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString()).isEmpty());
    ventana->resize(1280, 960);
    Item("IntroduccindeSolicitudesdeOfertasaProveedores1")->Click();
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fOPROSOLI")});
    auto *solicitudes = qobject_cast<TfOPROSOLI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(solicitudes, nullptr);
    // Both lines are there as soon as the form opens, without moving in the header table, so the
    // detail already follows the first request.
    EXPECT_EQ(solicitudes->Table2->RecordCount(), 2);
    QCoreApplication::processEvents();
    // A picture is taken when the variable names a file. Without it the case makes the same checks
    // and writes nothing.
    const QString captura = QString::fromLocal8Bit(qgetenv("KRM_CAPTURA_SOLICITUDES"));
    if (!captura.isEmpty()) ventana->grab().save(captura);
    EXPECT_EQ(ventana->AreaMDI->activeSubWindow()->widget()->windowTitle(),
              QStringLiteral("Introducción de Solicitudes de Oferta"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, LosProgramasDeComprasSeAbrenDesdeElMenu)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Enough rows for each of the four windows to open on something: a supplier, an order with its
    // line, the article, and the agreement of supplier and article with a price range from 1000
    // units upwards.
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, CIF, Origen, ModalidadIVA, TipoPortes) "
                            "VALUES (7, 'Tornillería Norte', 'Tornillería Norte S.L.', 'B12345678', 'Nacional', 'Normal', "
                            "'Pagados')",
                            "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) "
                            "VALUES (1, '2026-12-14', 7, 'Tornillería Norte', 'Pendiente', 'Normal')",
                            "INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, "
                            "Importe, Estado) VALUES (1, 1, 'TORNILLO-M8', 'Tornillo M8 x 40', 1250, 0.1, 125, 'Pendiente')",
                            "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO-M8', 'Tornillo M8 x 40')",
                            "INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo, Descripcion, "
                            "PrecioCompra) VALUES (7, 'TORNILLO-M8', 'TN-8x40', 'Tornillo M8 x 40 (caja 100)', 0.1)",
                            "INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, DesdeFecha, HastaFecha, "
                            "DesdeCantidad, HastaCantidad, PrecioCompra) VALUES (7, 'TORNILLO-M8', 1, '1900-01-01', "
                            "'9940-12-31', 1000, 999999999, 0.09)"})
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString()).isEmpty());
    // The window gets a fixed size, so that pictures from different runs can be compared.
    ventana->resize(1280, 960);
    // The pictures of the windows (and of every page of the supplier master) go to the folder
    // KRM_CAPTURAS names, when it names one.
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    // Pending events are handled first, so that a page that has just been chosen is laid out and
    // painted before it is photographed.
    const auto capturar = [&](QWidget *forma, const QString &nombre) {
        QCoreApplication::processEvents();
        if (!capturas.isEmpty()) forma->grab().save(capturas + u'/' + nombre + QStringLiteral(".png"));
    };
    // Menu item, object name of the form and its caption. The names tell which form was really
    // opened, the captions what the user reads.
    const struct
    {
        const char *item, *formulario, *titulo;
    } programas[] = {{"MaestrodeProveedores1", "fCCOMPROV", "Maestro de Proveedores"},
                     {"IntroduccindePedidosaProveedor1", "fCCOMPEDI", "Introducción de Pedidos a Proveedor"},
                     {"MaestrodeEspecificacionesProveedorArtculo1", "fCCOMEPRA",
                      "Maestro de Especificaciones Proveedor-Artículo"},
                     {"EspecificacionesArtculoProveedor1", "fCCOMCEPA", "Especificaciones de Proveedor-Artículo"}};
    for (const auto &p : programas) {
        SCOPED_TRACE(p.item);
        Item(p.item)->Click();
        ASSERT_NE(ventana->AreaMDI->activeSubWindow(), nullptr);
        QWidget *forma = ventana->AreaMDI->activeSubWindow()->widget();
        EXPECT_EQ(forma->objectName(), QLatin1String(p.formulario));
        EXPECT_EQ(forma->windowTitle(), QString::fromUtf8(p.titulo));
        // Some of the forms are made of pages. Each visible page is chosen and photographed with
        // its number starting at 1; hidden tabs are passed over, so numbers can have gaps.
        if (auto *paginas = forma->findChild<QTabWidget *>(QStringLiteral("PageControl1"))) {
            for (int i = 0; i < paginas->count(); ++i) {
                if (!paginas->isTabVisible(i)) continue;
                paginas->setCurrentIndex(i);
                capturar(forma, QLatin1String(p.formulario) + u'-' + QString::number(i + 1));
            }
        } else {
            capturar(forma, QLatin1String(p.formulario));
        }
    }
    // None of the windows is closed in the loop, so all four must still be open at the end; a
    // repeated form would make the count smaller.
    EXPECT_EQ(Abiertos().size(), 4);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The document platform (played by an HTTP server on 127.0.0.1) reached from the windows the
// program opens: the request for quotation from "Introducción de Solicitudes de Oferta", the
// purchase order from "Introducción de Pedidos a Proveedor" and the delivery note from its entry
// form, each sent by its platform button after the question and recorded.
TEST_F(ProgramaPrincipal, LosDocumentosSeEnvianALaPlataformaDesdeSusVentanas)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The module that sends and receives documents is created when a company is activated, so it
    // is checked before anything is sent.
    ASSERT_NE(MDOdette, nullptr);
    // The key file that protects the stored credentials is placed in the case's own folder. The
    // global is cleared at the end so that no later case looks for it there.
    ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
    const QString carpeta = dir.filePath(QStringLiteral("teska"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // The test server has to exist before the statements are built, because one of them is the
    // text it supplies to point the parameters at itself.
    PlataformaQBXPrueba plataforma;
    // The three documents to send are prepared here: request 7 and order 1 to supplier 7, and note
    // 4 to customer 5. The company's tax identifier written in this list is the one the manifests
    // must name as sender.
    for (const QString &sql :
         {QStringLiteral("DELETE FROM PARAODET"),
          QStringLiteral("INSERT INTO PARAODET (IdRegistro, CarpetaDocumentosTESKANET) VALUES (1, '%1')").arg(carpeta),
          plataforma.ParametrosEDI(), QStringLiteral("DELETE FROM PARAGENE"),
          QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CIF, RazonSocial) VALUES (1, 'A00000001', 'Talleres Vuvuri, S.L.')"),
          QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, CIF, Origen) "
                         "VALUES (7, 'Tornillería Norte', 'Tornillería Norte & Cía', 'B12345678', 'Nacional')"),
          QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, EstadoGlobal) "
                         "VALUES (7, '2026-12-14', 7, 'Tornillería Norte', 'Pendiente')"),
          QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                         "Estado) VALUES (7, 1, 7, 'TORNILLO-M8', 'Tornillo M8 x 40', 1250.5, 'Pendiente')"),
          QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) "
                         "VALUES (1, '2026-12-14', 7, 'Tornillería Norte', 'Pendiente', 'Normal')"),
          QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                         "Estado) VALUES (1, 1, 'TORNILLO-M8', 'Tornillo M8 x 40', 1250, 0.1, 125, 'Pendiente')"),
          QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoMoneda, Origen) "
                         "VALUES (5, 'Montajes O''Brien', 'B55555555', 1, 'Nacional')"),
          QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio) "
                         "VALUES (4, '2026-12-14', 5, 'Montajes O''Brien', 1, 1)"),
          QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                         "Dto1, PorcentajeIVA, NumeroFactura, NumeroFacturaProvisional, CodigoCliente) "
                         "VALUES (4, 1, 'TORNILLO-M8', 'Tornillo M8 x 40', 12.5, 2.5, 30.47, 2.5, 21, 0, 0, 5)")}) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString());
        ASSERT_TRUE(r.isEmpty()) << sql.toStdString() << "\n" << r.toStdString();
    }
    // The parameters were read at the start-up, before these rows existed. Reading them again lets
    // the senders see the new company data.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
    QStringList preguntas;
    // Questions are noted and answered with yes, any other message is just accepted. The number of
    // noted questions later shows that each document asked exactly once.
    responder = [&preguntas](TfGENEMENS &) {
        if (MensajeTipo != QLatin1String("C")) return int(TfGENEMENS::mrOk);
        preguntas << MensajeTexto;
        return int(TfGENEMENS::mrYes);
    };
    // Reads the register of sent documents in order of identifier, so each sending adds one row at
    // the end of the expected list.
    const auto enviados = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdDocumentoQBXT, TipoDocumento, NumeroDocumento, SuperEstadoQBXT, "
                                                      "EstadoQBXT FROM TESKADOC ORDER BY IdDocumentoQBXT"));
    };
    ventana->resize(1280, 960);

    Item("IntroduccindeSolicitudesdeOfertasaProveedores1")->Click();
    auto *solicitudes = qobject_cast<TfOPROSOLI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(solicitudes, nullptr);
    // Sends the request the form opened on, which is the only one in the table. The register must
    // then hold it as open and new.
    solicitudes->pbEnviar_QBX->Click();
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("¿Está seguro de enviar la Solicitud de Oferta actual a la plataforma TESKA NET?")});
    EXPECT_EQ(enviados(), QStringList{QStringLiteral("101|SolcOferta|7|OPEN|NEW")});

    Item("IntroduccindePedidosaProveedor1")->Click();
    auto *pedidos = qobject_cast<TfCCOMPEDI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(pedidos, nullptr);
    pedidos->pbEnviar_TESKANET->Click();
    EXPECT_EQ(enviados(), (QStringList{QStringLiteral("101|SolcOferta|7|OPEN|NEW"), QStringLiteral("102|Pedido|1|OPEN|NEW")}));

    // The delivery-note entry, opened by its class as the program opens it.
    ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTALBA"), QStringLiteral("fFACTALBA"));
    auto *albaranes = qobject_cast<TfFACTALBA *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(albaranes, nullptr);
    // The third sending adds its row below the other two, with the identifiers following each
    // other: 101, 102 and 103.
    albaranes->pbEnviar_QBX->Click();
    EXPECT_EQ(enviados(), (QStringList{QStringLiteral("101|SolcOferta|7|OPEN|NEW"), QStringLiteral("102|Pedido|1|OPEN|NEW"),
                                       QStringLiteral("103|Albaran|4|OPEN|NEW")}));

    // The uploads as the server received them. Each file name is a prefix for the type of document
    // followed by its number padded to eight digits, so request 7 ends in 00000007.
    QStringList nombres;
    for (const QJsonObject &subida : plataforma.Subidas()) nombres << subida.value(QStringLiteral("nombre")).toString();
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("SolcOferta00000007.xml"), QStringLiteral("Ppr00000001.xml"),
                                    QStringLiteral("Alb00000004.xml")}));
    for (const QJsonObject &subida : plataforma.Subidas())
        EXPECT_TRUE(PlataformaQBXPrueba::Manifiesto(subida).contains(QStringLiteral("<party role=\"sender\" identifier=\"A00000001\"")))
            << PlataformaQBXPrueba::Manifiesto(subida).toStdString();
    // Three documents, three questions. Warnings are looked for apart, by their "A|" mark, because
    // notices of success are allowed here.
    EXPECT_EQ(preguntas.size(), 3);
    EXPECT_TRUE(dialogos.filter(QRegularExpression(QStringLiteral("^A\\|"))).isEmpty()) << dialogos.join(u'\n').toStdString();
    // The answer function refers to a local list, so it is removed before that list goes out of
    // scope.
    responder = nullptr;
    ArchivoClaveSecretos.clear();
}

TEST_F(ProgramaPrincipal, LasBusquedasDeIrregularidadesSeAbrenDesdeElMenuASuTamano)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Two searches of the same kind are opened from different menus. Each must get a window of its
    // own, in the order of the clicks.
    Item("Globales2")->Click();
    Item("deCompras1")->Click();
    EXPECT_EQ(Abiertos(), (QStringList{QStringLiteral("fGENEBIRR"), QStringLiteral("fCCOMBIRR")}));
    for (QMdiSubWindow *s : ventana->AreaMDI->subWindowList(QMdiArea::CreationOrder)) {
        // The window holds the form at its designed size, not the area's default.
        EXPECT_GE(s->width(), s->widget()->width()) << s->widget()->objectName().toStdString();
        EXPECT_GE(s->height(), s->widget()->height()) << s->widget()->objectName().toStdString();
        // The lower limits of 400 by 300 catch a form shrunk to almost nothing, which could still
        // fit its frame and pass the two checks before.
        EXPECT_GT(s->widget()->width(), 400) << s->widget()->objectName().toStdString();
        EXPECT_GT(s->widget()->height(), 300) << s->widget()->objectName().toStdString();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, AcercaDeMuestraElTituloDelProgramaYSeCierraConIntro)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(Item("AcercadeMenu")->Enabled());
    QString titulo, nombre, version;
    // The hook runs when a form is shown modally and drives the dialog from inside. It reads the
    // texts first and then sends the Return key, after which the form must no longer be visible.
    TForm::AlMostrarModal() = [&](TForm &f) {
        titulo = f.windowTitle();
        if (auto *l = f.findChild<QLabel *>(QStringLiteral("NombreProducto"))) nombre = l->text();
        if (auto *l = f.findChild<QLabel *>(QStringLiteral("Version"))) version = l->text();
        // The key is held in a variable because the handler takes it as one it may change.
        int tecla = Qt::Key_Return;
        if (f.OnKeyDown) f.OnKeyDown(&f, tecla, Qt::NoModifier);
        EXPECT_FALSE(f.isVisible());
    };
    Item("AcercadeMenu")->Click();
    // The hook refers to the local texts, so it is taken off as soon as the dialog has been
    // closed.
    TForm::AlMostrarModal() = nullptr;
    // Both the caption and the product label must carry the title of the running program, which
    // the dialog takes from the main window.
    EXPECT_EQ(titulo, QStringLiteral("Acerca de Vuvuri VIR - ") + ventana->TituloForm);
    EXPECT_EQ(nombre, ventana->TituloForm);
    EXPECT_TRUE(version.startsWith(QStringLiteral("Pralix ERP 26 DeCA - ("))) << version.toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, LaConsolaSQLSeAbreDesdeElMenuConElDerecho)
{
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Consultas SQL"));
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The item stays enabled for a user without the right. The refusal comes with the click, as a
    // message, and not by greying the menu.
    ASSERT_TRUE(Item("ConsultasSQL1")->Enabled());
    EXPECT_TRUE(Item("ConsultasSQL1")->Hint().isEmpty());
    Item("ConsultasSQL1")->Click();
    EXPECT_TRUE(Abiertos().isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Consultas SQL")});

    dialogos.clear();
    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    Item("ConsultasSQL1")->Click();
    // The same menu item, with the list emptied in between, now opens the console.
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fGENECSQL")});
    EXPECT_EQ(ventana->AreaMDI->activeSubWindow()->widget()->windowTitle(), QStringLiteral("Consultas SQL"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, LaConfiguracionPersonalSeAbreDesdeElMenuConElDerecho)
{
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Configuración Personal"));
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    Item("ConfiguracionPersonal")->Click();
    // Nothing may be left open after the refusal, not even an empty frame.
    EXPECT_TRUE(Abiertos().isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Configuración Personal")});

    dialogos.clear();
    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    Item("ConfiguracionPersonal")->Click();
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fGENECUSR")});
    QWidget *forma = ventana->AreaMDI->activeSubWindow()->widget();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Configuración Personal"));
    // The pictures of its pages go to the folder KRM_CAPTURAS names, when it names one.
    auto *paginas = forma->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    // Its window takes the size of its pages.
    EXPECT_GE(forma->width(), paginas ? paginas->minimumWidth() : 1);
    // The pages are needed from here on, so their absence ends the case. The width check just
    // before copes with a null pointer by asking for a minimum of 1.
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->count(), 5);
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    // Choosing every page in turn also makes each one lay itself out, even when no pictures are
    // wanted.
    for (int i = 0; i < paginas->count(); ++i) {
        paginas->setCurrentIndex(i);
        QCoreApplication::processEvents();
        if (!capturas.isEmpty())
            forma->grab().save(capturas + QStringLiteral("/fGENECUSR-") + QString::number(i + 1) + QStringLiteral(".png"));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A configurator opens the user reports' designer from the reports menu; its two pages.
TEST_F(ProgramaPrincipal, ElDisenadorDeInformesSeAbreDesdeElMenuDeInformes)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The item is found by its caption, as the user sees it. If several had the same caption, the
    // last one in the window's list of children would be taken.
    TMenuItem *configuracion = nullptr;
    for (TMenuItem *i : ventana->findChildren<TMenuItem *>())
        if (i->Caption() == QStringLiteral("Configuración de Informes Personalizados")) configuracion = i;
    ASSERT_NE(configuracion, nullptr);
    EXPECT_TRUE(configuracion->Enabled());
    EXPECT_TRUE(configuracion->Hint().isEmpty());
    configuracion->Click();
    ASSERT_EQ(Abiertos(), QStringList{QStringLiteral("fGENECINF")});
    QWidget *forma = ventana->AreaMDI->activeSubWindow()->widget();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Configuración de Informes Personalizados"));
    auto *paginas = forma->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    ASSERT_NE(paginas, nullptr);
    // Asserted, because the next lines read the captions of pages 0 and 1.
    ASSERT_EQ(paginas->count(), 2);
    EXPECT_EQ(paginas->tabText(0), QStringLiteral("Configuración"));
    EXPECT_EQ(paginas->tabText(1), QStringLiteral("Formato"));
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    for (int i = 0; i < paginas->count(); ++i) {
        paginas->setCurrentIndex(i);
        QCoreApplication::processEvents();
        if (!capturas.isEmpty())
            forma->grab().save(capturas + QStringLiteral("/fGENECINF-") + QString::number(i + 1) + QStringLiteral(".png"));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A statement listed for this program appears under "Adicional" for the users it allows and
// opens the query tool on it.
TEST_F(ProgramaPrincipal, LasSentenciasDelProgramaSeOfrecenEnAdicional)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    {
        // Opening the table through the kernel makes it in the new company, so that the inserts
        // below find it. The braces end the table object's life, and with it its hold on the
        // table, before those inserts.
        TKRMTable filtro;
        filtro.SetTableName(QStringLiteral("FILTRO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&filtro));
    }
    // Three statements that differ only in whom they are meant for: this program, another program,
    // and this program but for user 2. The %1 stands for the program title, which is known after
    // the start.
    const struct
    {
        const char *descripcion, *instrucciones;
    } sentencias[] = {{"Proveedores del programa", "AplicacionesContenedoras=%1,"},
                      {"De otro programa", "AplicacionesContenedoras=OTRO,"},
                      {"Para otro usuario", "AplicacionesContenedoras=%1,\r\nUsuariosAutorizados=2,"}};
    // The title goes into the instructions first, and the finished text then fills the second
    // place of the statement. Both values of the outer call are put in at one go, so a place mark
    // inside one of them would not be replaced again.
    for (const auto &s : sentencias)
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(
                        QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES ('SQL', '%1', "
                                       "'SELECT Codigo, Nombre FROM PROVEEDR', '%2')")
                            .arg(QString::fromUtf8(s.descripcion), QString::fromUtf8(s.instrucciones).arg(ventana->TituloForm)),
                        QStringLiteral("Database"), QString())
                        .isEmpty());
    // The menu was built at the start, before the rows existed. Calling the customisation again
    // reads them for the current user and program.
    nucleo->PersonalizarMenuUsuario(CodigoUsuarioActual, ventana->TituloForm, ventana->MainMenu1);
    TMenuItem *adicional = Item("Adicional1");
    ASSERT_NE(adicional, nullptr);
    TMenuItem *entrada = nullptr;
    QStringList titulos;
    // All captions under the menu are collected to check that the other two statements are absent;
    // the wanted entry is remembered on the way so that it can be clicked.
    for (int i = 0; i < adicional->Count(); ++i) {
        titulos << adicional->Items(i)->Caption();
        if (adicional->Items(i)->Caption() == QLatin1String("Proveedores del programa")) entrada = adicional->Items(i);
    }
    EXPECT_FALSE(titulos.contains(QStringLiteral("De otro programa")));
    EXPECT_FALSE(titulos.contains(QStringLiteral("Para otro usuario")));
    ASSERT_NE(entrada, nullptr) << titulos.join(u',').toStdString();
    // Clicking the entry opens the query tool under the description of the statement, so the
    // caption tells which of them it was opened on.
    entrada->Click();
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fGENEUSQL")});
    EXPECT_EQ(ventana->AreaMDI->activeSubWindow()->widget()->windowTitle(), QStringLiteral("Proveedores del programa"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A user report stored for this program appears under "&Informes" and opens the report runner
// on it.
TEST_F(ProgramaPrincipal, LosInformesDelProgramaSeAbrenEnInformes)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    {
        // As with the statements, the table is made by opening it through the kernel and let go
        // before the insert.
        TKRMTable filtro;
        filtro.SetTableName(QStringLiteral("FILTRO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&filtro));
    }
    ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(
                    QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES "
                                   "('GeneradorInformes', 'Proveedores', 'SELECT Codigo, Nombre FROM PROVEEDR', "
                                   "'AplicacionesContenedoras=%1,')")
                        .arg(ventana->TituloForm),
                    QStringLiteral("Database"), QString())
                    .isEmpty());
    // The report was stored after the start-up, so the menu has to be built again for it to show.
    nucleo->PersonalizarMenuUsuario(CodigoUsuarioActual, ventana->TituloForm, ventana->MainMenu1);
    TMenuItem *informes = Item("Informes1");
    ASSERT_NE(informes, nullptr);
    TMenuItem *entrada = nullptr;
    // The report is looked for by its description, which serves as the menu caption. Without a
    // match the pointer stays null and the assertion stops the case.
    for (int i = 0; i < informes->Count(); ++i)
        if (informes->Items(i)->Caption() == QLatin1String("Proveedores")) entrada = informes->Items(i);
    ASSERT_NE(entrada, nullptr);
    entrada->Click();
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fGENEUINF")});
    QMdiSubWindow *marco = ventana->AreaMDI->activeSubWindow();
    EXPECT_EQ(marco->widget()->windowTitle(), QStringLiteral("Proveedores"));
    // The runner's window holds the whole form, in its place inside the frame.
    EXPECT_EQ(marco->widget()->pos(), marco->contentsRect().topLeft());
    // The frame's inside must be at least as large as the form in both directions, otherwise part
    // of the report's controls would be cut off.
    EXPECT_GE(marco->contentsRect().width(), marco->widget()->width());
    EXPECT_GE(marco->contentsRect().height(), marco->widget()->height());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The purchase-order queries have no menu item: the masters open them by their classes.
TEST_F(ProgramaPrincipal, LasConsultasDePedidosSeAbrenPorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    const struct
    {
        const char *clase, *nombre, *titulo;
    } casos[] = {{"TfCCOMCPED", "fCCOMCPED", "Consulta de Pedidos a Proveedor"},
                 {"TfCCOMDPED", "fCCOMDPED", "Consulta de Detalle de Pedidos a Proveedor"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        // The form registry creates the window from its class name, which is how forms reach each
        // other without including their headers. Null would mean that the class is not registered.
        QPointer<QWidget> consulta = CrearFormularioPorClase(QString::fromLatin1(c.clase), QCoreApplication::instance());
        ASSERT_NE(consulta, nullptr);
        EXPECT_EQ(consulta->objectName(), QString::fromLatin1(c.nombre));
        EXPECT_EQ(consulta->windowTitle(), QString::fromLatin1(c.titulo));
        // Deleted in each pass, so that one query does not stay alive while the next is tried.
        delete consulta.data();
    }
}

// Tablas › "Maestro de &Proveedores": its selector "Consultas" opens the receipt and invoice
// queries preset to the supplier, over the last twelve months, both situations ticked.
TEST_F(ProgramaPrincipal, ElMaestroDeProveedoresAbreSusConsultasDeEntradasYFacturas)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Opening each table once through the kernel makes it in the new company. The statements below
    // write directly and would fail on a table that does not exist yet.
    for (const char *tabla : {"PROVEEDR", "MONEDA", "FPAGO", "ENTRADA", "LENTRADA", "FACTURAC"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // Rows are dated today, so they fall inside the twelve months the queries preset, whatever the
    // day of the run.
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Supplier 8 has an invoice and a receipt as well. They must not appear, and that is what
    // shows the queries are limited to supplier 7. Of the two invoices of supplier 7 one is posted
    // and the other is not.
    for (const QString &sql :
         {QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Tornillería Norte', 'Normal')"),
          QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (8, 'Otro', 'Normal')"),
          QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, Contabilizada, Cambio) VALUES "
                         "(7, 'A-1', '%1', 'SI', 1), (7, 'A-2', '%1', 'NO', 1), (8, 'B-1', '%1', 'NO', 1)")
              .arg(hoy),
          QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, Cambio) VALUES (1, '%1', 7, 1), "
                         "(2, '%1', 8, 1)")
              .arg(hoy),
          QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, NumeroFactura) VALUES "
                         "(1, 1, 7, 'TOR', 'A-1'), (1, 2, 7, 'TOR', ''), (2, 1, 8, 'TOR', '')")})
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString()).isEmpty()) << sql.toStdString();
    ventana->resize(1280, 960);
    Item("MaestrodeProveedores1")->Click();
    ASSERT_NE(ventana->AreaMDI->activeSubWindow(), nullptr);
    QWidget *maestro = ventana->AreaMDI->activeSubWindow()->widget();
    ASSERT_EQ(maestro->objectName(), "fCCOMPROV");
    auto *tabla = maestro->findChild<TKRMTable *>(QStringLiteral("Table1"));
    ASSERT_NE(tabla, nullptr);
    // Walks to supplier 7, since the buttons of the master work on the current record. Both
    // suppliers are in the table, so staying on the wrong one would change the preset code.
    for (tabla->First(); !tabla->Eof(); tabla->Next())
        if (tabla->FieldByName(QStringLiteral("Codigo"))->AsInteger() == 7) break;
    auto *selector = maestro->findChild<QComboBox *>(QStringLiteral("cbAccesoConsultas"));
    ASSERT_NE(selector, nullptr);
    // For each query: its entry in the selector, the form it opens, the box that must hold the
    // supplier, and the column with the rows expected. A-1 and A-2 together show that both
    // situations are ticked.
    const struct
    {
        const char *item, *nombre, *desde, *columna;
        QStringList filas;
    } casos[] = {{"Consulta de Facturas", "fCCOMCFAC", "EditDesdeProveedor", "NumeroFactura", {"A-1", "A-2"}},
                 {"Consulta de Entradas", "fCCOMCREC", "DesdeProveedor", "Linea", {"1", "2"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        dialogos.clear();
        selector->setCurrentIndex(selector->findText(QString::fromLatin1(c.item)));
        // The master is held as a plain widget, so its handler is called by name. The call returns
        // false when no such slot exists, and the assertion stops there.
        ASSERT_TRUE(QMetaObject::invokeMethod(maestro, "pbIrAConsultaClick", Q_ARG(QObject *, maestro)));
        QWidget *consulta = ventana->AreaMDI->activeSubWindow()->widget();
        ASSERT_EQ(consulta->objectName(), QLatin1String(c.nombre));
        EXPECT_EQ(consulta->findChild<QLineEdit *>(QString::fromLatin1(c.desde))->text(), "7");
        TDataSet *filas = consulta->findChild<TDataSet *>(QStringLiteral("ClientDataSet1"));
        ASSERT_NE(filas, nullptr);
        QStringList vistas;
        // The rows are read from the query's own data set in the order of the listing. They are
        // already there, so opening the query from the master also runs it.
        for (filas->First(); !filas->Eof(); filas->Next()) vistas << filas->FieldByName(QString::fromLatin1(c.columna))->AsString();
        EXPECT_EQ(vistas, c.filas);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

// Tablas › "Maestro de &Proveedores": for a user with the right its page "Evaluación" shows the
// supplier's category and IQS index in both periods, from the quality module the company's
// activation made; a user without the right is refused.
TEST_F(ProgramaPrincipal, ElMaestroDeProveedoresMuestraLaCategoriaDelProveedor)
{
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Maestro de Proveedores"));
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    dialogos.clear();
    // First without the right: a message and no window. After that the right is restored for the
    // rest of the case.
    Item("MaestrodeProveedores1")->Click();
    EXPECT_TRUE(Abiertos().isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Maestro de Proveedores")});
    ConfiguracionUsuario("ProgramasNoAccesibles", QString());

    // The evaluation reads receipts, inspections and the quality parameters, so these tables must
    // exist before the rows are written.
    for (const char *tabla : {"PROVEEDR", "PARACALI", "ENTRADA", "LENTRADA", "INSPECC"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // A receipt of this year with a line of 22 demerit points and a perfect one: IQS 89,5.
    const QString fecha = QDate::currentDate().toString(QStringLiteral("yyyy-01-01"));
    // The quality parameters hold one row, so the old one is deleted. Both evaluation dates get
    // the same value, which makes the current and the official period cover the same receipt and
    // give the same text.
    for (const QString &sql :
         {QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Tornillería Norte', 'Normal')"),
          QStringLiteral("DELETE FROM PARACALI"),
          QStringLiteral("INSERT INTO PARACALI (IdRegistro, DesdeFechaEvalProveedor, FechaOficialEvalProveedor, NivelCategoriaProveedorA, "
                         "NivelCategoriaProveedorB, NivelCategoriaProveedorC, NivelCategoriaProveedorD) VALUES (1, '%1', '%1', 95, 85.5, 70, 50)")
              .arg(fecha),
          QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, Cambio) VALUES (1, '%1', 7, 1)").arg(fecha),
          QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, Cantidad) VALUES (1, 1, 7, 12.5), (1, 2, 7, 2.5)"),
          QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, PuntosDemerito) VALUES (1, '1/1', 22)")})
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString()).isEmpty()) << sql.toStdString();
    ASSERT_NE(MDCalidad, nullptr);
    // The quality module read its parameters when the company was activated. Without this refresh
    // it would still grade with the old levels.
    TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
    ventana->resize(1280, 960);
    dialogos.clear();
    Item("MaestrodeProveedores1")->Click();
    ASSERT_NE(ventana->AreaMDI->activeSubWindow(), nullptr);
    auto *maestro = qobject_cast<TfCCOMPROV *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(maestro, nullptr);
    ASSERT_TRUE(maestro->Table1->Locate(QStringLiteral("Codigo"), Variant(7)));
    // The page is chosen before its labels are read, as a user would do to see them.
    maestro->PageControl1->setCurrentWidget(maestro->TabEvaluacion);
    // The index of 89.5 lies between the levels of 95 for A and 85.5 for B, so the category is B.
    // The number is formatted with the program's own routine, so the comparison follows its
    // decimal sign.
    const QString categoria = QStringLiteral("Categoría B, Indice IQS = ") + FormatearNumero(5, 89.5);
    EXPECT_EQ(maestro->EditDatosEvaluacion->Caption(), categoria);
    EXPECT_EQ(maestro->EditDatosEvaluacionOficial->Caption(), categoria);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(CapturarWidget(*maestro, QStringLiteral("fCCOMPROV_Evaluacion_Menu")).isNull());
}

// Tablas › "Maestro de &Artículos": its list "Consultas" opens the customer order-line and the
// goods-receipt queries preset to the article.
TEST_F(ProgramaPrincipal, ElMaestroDeArticulosAbreSusConsultasDePedidosDeClienteYEntradas)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // One article is enough: the master opens on it and the queries take its code as both bounds.
    ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO', 'Tornillo')"),
                                                   QStringLiteral("Database"), QString())
                    .isEmpty());
    ventana->resize(1280, 960);
    Item("MaestrodeArtculos1")->Click();
    ASSERT_NE(ventana->AreaMDI->activeSubWindow(), nullptr);
    QWidget *maestro = ventana->AreaMDI->activeSubWindow()->widget();
    ASSERT_EQ(maestro->objectName(), "fALMAARTI");
    auto *selector = maestro->findChild<QComboBox *>(QStringLiteral("cbAccesoConsultas"));
    auto *acceder = maestro->findChild<QAbstractButton *>(QStringLiteral("pbAccederA_Consulta"));
    // Both controls are found by name and checked together, because the loop uses them without
    // looking again.
    ASSERT_TRUE(selector && acceder);
    const struct
    {
        const char *item, *nombre, *desde, *hasta;
    } casos[] = {{"Consulta de Detalle de Pedidos de Cliente", "fPEDIDPED", "EditDesdeArticulo", "EditHastaArticulo"},
                 {"Consulta de Detalle de Entradas de Proveedor", "fCCOMCREC", "DesdeArticulo", "HastaArticulo"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        dialogos.clear();
        // A caption that is not in the list gives -1, and choosing that would leave the selector
        // empty without any error.
        const int indice = selector->findText(QString::fromUtf8(c.item));
        ASSERT_GE(indice, 0);
        selector->setCurrentIndex(indice);
        acceder->click();
        QWidget *consulta = ventana->AreaMDI->activeSubWindow()->widget();
        ASSERT_EQ(consulta->objectName(), QLatin1String(c.nombre));
        // Lower and upper box hold the same code, so the query covers exactly this article.
        EXPECT_EQ(consulta->findChild<QLineEdit *>(QString::fromLatin1(c.desde))->text(), "TORNILLO");
        EXPECT_EQ(consulta->findChild<QLineEdit *>(QString::fromLatin1(c.hasta))->text(), "TORNILLO");
        EXPECT_TRUE(consulta->findChild<QAbstractButton *>(QStringLiteral("Pendientes"))->isChecked());
        auto *filas = consulta->findChild<TDataSet *>(QStringLiteral("ClientDataSet1"));
        ASSERT_NE(filas, nullptr);
        // There are no order lines for the article, yet the data set must be open: the query ran
        // and found nothing, which is not the same as not having run.
        EXPECT_TRUE(filas->Active());
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

// Tablas › "Maestro de &Artículos" → "Consulta de Detalle de Albaranes a Cliente" → "Introducción
// de Albaranes", on note 7 of customer 5 with one line of article TORNILLO.
class AlbaranPorLosMenus : public ProgramaPrincipal
{
protected:
    // Walks the whole way a user takes to the delivery note and hands back its form. Assertions
    // need a function without a result, so the form comes through a parameter. A caller must look
    // for a fatal failure before using it, because an assertion here does not stop the calling
    // case.
    void AbrirAlbaran(const QString &noAccesibles, TfFACTALBA *&entrada)
    {
        // Null until the last step succeeds, so a walk that ends early does not leave a stale
        // pointer with the caller.
        entrada = nullptr;
        // The rights are set before the start, since a case may forbid a program that is reached
        // later on the way.
        ConfiguracionUsuario("ProgramasNoAccesibles", noAccesibles);
        Arrancar();
        ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
        // A small runner for statements on the company database. It reports a failing statement
        // and goes on, so the first message in the output is the one to look at.
        const auto sql = [](const QString &s) {
            const QString r = TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString());
            EXPECT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
        };
        // Clears what the new company may already contain, lines before their headers, so that
        // counts in the cases refer to this one note.
        sql(QStringLiteral("DELETE FROM LALBARAN"));
        sql(QStringLiteral("DELETE FROM ALBARAN"));
        sql(QStringLiteral("DELETE FROM FACTURA"));
        sql(QStringLiteral("DELETE FROM ARTICULO"));
        sql(QStringLiteral("DELETE FROM CLIENTE"));
        sql(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO', 'Tornillo')"));
        sql(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF) VALUES (5, 'O''Brien', '12345678Z')"));
        sql(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF, Cambio) "
                           "VALUES (7, '2026-11-02', 5, 'O''Brien', '12345678Z', 1)"));
        // Amount and price fit together: 8 pieces at 12.5625 make 100.50. The invoicing case
        // expects exactly this gross amount on the invoice.
        sql(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                           "CodigoCliente, NumeroLote) VALUES (7, 1, 'TORNILLO', 'Tornillo', 8, 12.5625, 100.50, 5, 'L-7')"));
        ventana->resize(1280, 960);
        Item("MaestrodeArtculos1")->Click();
        QWidget *maestro = ventana->AreaMDI->activeSubWindow()->widget();
        ASSERT_EQ(maestro->objectName(), "fALMAARTI");
        auto *selector = maestro->findChild<QComboBox *>(QStringLiteral("cbAccesoConsultas"));
        ASSERT_NE(selector, nullptr);
        // The selector entry decides which query the button opens. The name check after the click
        // would catch a caption that was not found.
        selector->setCurrentIndex(selector->findText(QStringLiteral("Consulta de Detalle de Albaranes a Cliente")));
        maestro->findChild<QAbstractButton *>(QStringLiteral("pbAccederA_Consulta"))->click();
        QWidget *consulta = ventana->AreaMDI->activeSubWindow()->widget();
        ASSERT_EQ(consulta->objectName(), "fFACTDALB");
        auto *filas = consulta->findChild<TDataSet *>(QStringLiteral("ClientDataSet1"));
        ASSERT_NE(filas, nullptr);
        // The entry form opens on the note of the current row, so the query has to stand on note 7
        // before its button is pressed.
        ASSERT_TRUE(filas->Locate(QStringLiteral("NumeroAlbaran"), Variant(7)));
        consulta->findChild<QAbstractButton *>(QStringLiteral("pbAccederA_IntroduccionAlbaranes"))->click();
        entrada = qobject_cast<TfFACTALBA *>(ventana->AreaMDI->activeSubWindow()->widget());
        ASSERT_NE(entrada, nullptr);
        EXPECT_EQ(entrada->windowTitle(), QStringLiteral("Introducción de Albaranes"));
        // Confirms that the form is on the right record, on which every derived case depends.
        ASSERT_EQ(entrada->NumeroAlbaran(), 7);
    }
};

// The note of the chosen line is invoiced from its form by a user with the right to
// "Facturación de Albaranes"; without that right the kernel refuses and nothing is invoiced.
class FacturacionPorLosMenus : public AlbaranPorLosMenus
{
protected:
    // One walk for both users. With the right the note becomes an invoice; without it the same
    // button must change nothing in either table.
    void Recorrer(bool conDerecho)
    {
        TfFACTALBA *entrada = nullptr;
        AbrirAlbaran(conDerecho ? QString() : QStringLiteral("Facturación de Albaranes"), entrada);
        if (HasFatalFailure()) return;

        // Answers are used up in order and any further question gets a no. So just the first
        // question is confirmed, and whatever the form offers afterwards is declined.
        QStringList respuestas{QStringLiteral("SI")};
        responder = [&](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
        };
        dialogos.clear();
        entrada->pbImprimir3_Facturar->Click();
        // The function refers to the local list of answers, so it is removed once the click has
        // returned.
        responder = nullptr;
        // Counts lines that carry an invoice number. Together with the number of invoices it tells
        // whether the note was really linked to the invoice or the invoice was merely written.
        const QStringList facturadas = Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura <> 0"));
        const QStringList facturas = Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM FACTURA"));
        if (conDerecho) {
            EXPECT_EQ(dialogos.value(0), QStringLiteral("C|¿Está seguro de actualizar el Albarán como una Factura ahora?"));
            EXPECT_EQ(facturas, QStringList{QStringLiteral("1")}) << dialogos.join(u'\n').toStdString();
            EXPECT_EQ(facturadas, QStringList{QStringLiteral("1")});
            // The gross amount is the note's line, 8 pieces for 100.50, read back in the local
            // number format.
            EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT ImporteBruto FROM FACTURA")), QStringList{QStringLiteral("100,5")});
        } else {
            // The only message is the refusal: without the right not even the question is asked.
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Facturación de Albaranes")});
            EXPECT_EQ(facturas, QStringList{QStringLiteral("0")});
            EXPECT_EQ(facturadas, QStringList{QStringLiteral("0")});
        }
    }
};

// The walk with the right to invoice.
TEST_F(FacturacionPorLosMenus, ConElDerechoSeFactura)
{
    Recorrer(true);
}

// The same walk with invoicing on the list of forbidden programs. The note itself still opens,
// since its own program is allowed.
TEST_F(FacturacionPorLosMenus, SinElDerechoNoSeFactura)
{
    Recorrer(false);
}

// From the note reached through the menus: "Lista de Empaque" opens the packing list of the note
// for a user with its right, and "Generar Expedición de Transporte" the expedition dialog;
// without the right the kernel refuses.
class DocumentosPorLosMenus : public AlbaranPorLosMenus
{
};

// Checks both exits of the note's form in one walk: the packing list, which opens as another
// window, and the expedition, which is a modal dialog.
TEST_F(DocumentosPorLosMenus, ListaDeEmpaqueYExpedicion)
{
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    // The walk's assertions ended the helper and not this case, so the pointer must not be used
    // after a failure.
    if (HasFatalFailure()) return;
    dialogos.clear();
    entrada->pbAccederA_ListaEmpaque->Click();
    auto *empaque = qobject_cast<TfFACTEMPA *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(empaque, nullptr) << dialogos.join(u'\n').toStdString();
    // The packing list has to open on the note it was called from.
    EXPECT_EQ(empaque->NumeroAlbaran(), 7);
    QString titulo;
    // The dialog would wait for a user. The hook notes its caption and sets the cancel result,
    // which ends it without sending anything.
    TForm::AlMostrarModal() = [&](TForm &d) {
        titulo = d.windowTitle();
        d.SetModalResult(TModalResult::mrCancel);
    };
    entrada->pbTransportar_GenerarExpedicionTransporte->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Generación de Etiquetas de Expedición"));
}

// From the packing list reached through the menus, "Exportar EDI" opens the dispatch EDI export
// on the note and its customer for a user with its right; without it only the notice.
TEST_F(DocumentosPorLosMenus, ExportacionEDIDesdeLaListaDeEmpaque)
{
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    if (HasFatalFailure()) return;
    // The packing list is opened first because the export button is on it.
    entrada->pbAccederA_ListaEmpaque->Click();
    auto *empaque = qobject_cast<TfFACTEMPA *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(empaque, nullptr) << dialogos.join(u'\n').toStdString();
    dialogos.clear();
    empaque->pbExportar_EDI->Click();
    auto *exportacion = qobject_cast<TfODETEDES *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(exportacion, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(exportacion->windowTitle(), QStringLiteral("Exportación de Mensajes EDI de Expediciones"));
    // Both bounds are the note's number, so the export covers that note alone. The customer's code
    // comes along and must not be empty.
    EXPECT_EQ(exportacion->DesdeAlbaran->Text(), QStringLiteral("7"));
    EXPECT_EQ(exportacion->HastaAlbaran->Text(), QStringLiteral("7"));
    EXPECT_FALSE(exportacion->EditCodigoCliente->Text().isEmpty());
    EXPECT_FALSE(CapturarWidget(*exportacion, QStringLiteral("fODETEDES_Menu")).isNull());
    // Deleted so that the second half can state that no export window exists. Left open, it would
    // be found there even though the click had been refused.
    delete exportacion;

    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Exportación de Mensajes EDI de Expediciones"));
    dialogos.clear();
    empaque->pbExportar_EDI->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Exportación de Mensajes EDI de Expediciones")});
    // Looks for the form anywhere under the main window, not just among the visible ones, so a
    // form created and hidden would count too.
    EXPECT_TRUE(ventana->findChildren<TfODETEDES *>().isEmpty());
    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
}

// "&Enviar" of the expedition dialog reached through the menus books the note with LOGISTICA,
// here an HTTP server of the test: the note is marked "Correcta" with the carrier's
// expedition and its label stored and printed.
TEST_F(DocumentosPorLosMenus, ExpedicionReservadaConLogistica)
{
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    if (HasFatalFailure()) return;
    prueba::AsegurarAplicacion();
    // The label is a small real PDF made in memory. The inner block matters: painter, writer and
    // buffer are destroyed in that order at its end, and the document is complete only after the
    // painter has finished.
    QByteArray etiqueta;
    {
        QBuffer buffer(&etiqueta);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&buffer);
        QPainter pintor(&escritor);
        pintor.drawRect(100, 100, 200, 50);
    }
    // One answer for any request: success with an expedition number and the label in Base64. It
    // takes the label by reference, so the label has to outlive the server.
    ServidorHttpPrueba servidor([&](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        r.cuerpo = R"({"ResultOK":"true","Expeditions":[{"ResultOK":"true","ExpeditionId":"LG-77","ContentLabelOK":"true",)"
                   R"("ContentLabel":")" + etiqueta.toBase64() + R"("}]})";
        return r;
    });
    const auto sql = [](const QString &s) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString());
        EXPECT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    };
    sql(QStringLiteral("DELETE FROM TRANSPRT"));
    sql(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 91"));
    sql(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (91, 'EUR')"));
    // The carrier's settings are an INI text kept in one column. The address points at the test
    // server, the printer name matches the one offered below, and one copy is asked for.
    sql(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (6, 'Logística', '[Configuracion]\r\n"
                       "ProveedorServicio=LOGISTICA\r\nURL=%1\r\nUsuario=P1\r\nCopias=1\r\nImpresora=Etiquetas\r\n"
                       "[Plantilla]\r\nTipoServicio=24')")
            .arg(servidor.Direccion(QStringLiteral("/expediciones"))));
    // Assigns the carrier to the note, with one package of 2.5 kg and the currency inserted above.
    // These values come back in the body of the request checked below.
    sql(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 6, CodigoMoneda = 91, NumeroBultos = 1, PesoBruto = 2.5 "
                       "WHERE NumeroAlbaran = 7"));
    ASSERT_NE(MDServiciosWeb, nullptr);
    // The pause before label files are removed is set to zero, so the case does not have to sit it
    // out.
    MDServiciosWeb->EsperaBorradoEtiquetas = 0;
    QStringList trabajos;
    ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("Etiquetas")}; };
    // Print jobs are noted by printer and go nowhere. The offered list has the single printer that
    // the carrier's settings name.
    ServiciosImpresoras().trabajoPDF = [&](const QString &i, const QString &, const QByteArray &) {
        trabajos << i;
        return QString();
    };
    dialogos.clear();
    TForm::AlMostrarModal() = [&](TForm &d) {
        auto *expedicion = qobject_cast<TfFACTEXPT *>(&d);
        // Inside this function an assertion leaves just the function. The checks after the dialog
        // would then fail too, since nothing was sent.
        ASSERT_NE(expedicion, nullptr);
        expedicion->pbEnviar->Click();
        d.SetModalResult(TModalResult::mrCancel);
    };
    entrada->pbTransportar_GenerarExpedicionTransporte->Click();
    TForm::AlMostrarModal() = nullptr;
    // The printer services get back their default functions; the ones set here refer to local
    // lists.
    ServiciosImpresoras() = TServiciosImpresoras{};
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The answer already holds the label, so one request does for both booking and label.
    ASSERT_EQ(servidor.peticiones().size(), 1);
    // Schedule 24 is the type of service of the carrier's template, while the reference, the
    // packages and the weight come from note 7.
    EXPECT_TRUE(servidor.peticiones()[0].cuerpo.contains(R"("Schedule":24,"PortType":"P","Packages":1,"Reference":"7","Kilos":2.5)"))
        << servidor.peticiones()[0].cuerpo.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT SituacionEnvio, IdEnvio FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringList{QStringLiteral("Correcta|LG-77")});
    // The label is stored among the objects of the note, filed under the table name and the note's
    // number as key. Its name carries the expedition number.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Nombre, IdObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' AND ClaveTabla = '7'")),
              QStringList{QStringLiteral("0Etiqueta-LG-77|EtiquetaLOGISTICA0")});
    // One job on that printer, matching the single copy in the settings.
    EXPECT_EQ(trabajos, QStringList{QStringLiteral("Etiquetas")});
}

// The expedition dialog of the note reached through the menus books the note with a carrier
// whose provider is Tourline Express, against the carrier's service played by a server of the
// test that answers only the account's headers.
TEST_F(DocumentosPorLosMenus, ExpedicionTourline)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        // The server tells the operations apart by the SOAP action header. The account is looked
        // for in the body first: a request without it gets a fault with status 500 whatever its
        // action is.
        const QByteArray accion = p.Cabecera("soapaction");
        const bool cuenta = p.cuerpo.contains(">cuenta7</") && p.cuerpo.contains(">clave</");
        QByteArray cuerpo;
        if (!cuenta) {
            r.estado = 500;
            cuerpo = "<s:Fault><faultcode>s:Client</faultcode><faultstring>Credenciales</faultstring></s:Fault>";
        } else if (accion.endsWith("/IService1/PutExpedition\"")) {
            cuerpo = "<PutExpedicionResponse><HasError>false</HasError><ShipmentCode>TL777</ShipmentCode></PutExpedicionResponse>";
        } else {
            cuerpo = "<GetEtiquetaResponse><HasError>false</HasError><Label><string>^XA^XZ</string></Label></GetEtiquetaResponse>";
        }
        r.cuerpo = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + cuerpo + "</s:Body></s:Envelope>";
        return r;
    });
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    if (HasFatalFailure()) return;
    const auto sql = [](const QString &s) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString());
        EXPECT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    };
    sql(QStringLiteral("DELETE FROM TRANSPRT WHERE Codigo = 44"));
    // Zero copies: the label is fetched and stored but not printed, so this case needs no printer.
    // User and key in the settings are the ones the server insists on.
    sql(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (44, 'Tourline', '[Configuracion]\r\n"
                       "ProveedorServicio=TOURLINE\r\nURL=%1\r\nUsuario=cuenta7\r\nClaveAcceso=clave\r\nCopias=0\r\n"
                       "[Plantilla]\r\nTipoServicio=24(Urgente)\r\nTipoEtiqueta=ZPL')")
            .arg(servidor.Direccion(QStringLiteral("/Service1.svc/soap"))));
    sql(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 77"));
    sql(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (77, 'EUR')"));
    // Two packages of 12.75 kg in all, against the single package used in the cases of the other
    // carriers with one label.
    sql(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 44, CodigoMoneda = 77, NumeroBultos = 2, PesoBruto = 12.75 "
                       "WHERE NumeroAlbaran = 7"));
    dialogos.clear();
    QString titulo, mensajes;
    TForm::AlMostrarModal() = [&](TForm &d) {
        titulo = d.windowTitle();
        // Button and message box are used while the dialog is alive. The messages are copied out
        // because the form is not available once the dialog has ended.
        if (auto *expedicion = qobject_cast<TfFACTEXPT *>(&d)) {
            expedicion->pbEnviar->Click();
            mensajes = expedicion->MemoMensajes->toPlainText();
        }
        d.SetModalResult(TModalResult::mrCancel);
    };
    entrada->pbTransportar_GenerarExpedicionTransporte->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Generación de Etiquetas de Expedición"));
    // An empty message box means the carrier reported nothing wrong. On failure its text is
    // printed, which is where a fault from the server would appear.
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringList{QStringLiteral("TL777|Correcta")})
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' AND "
                                                     "ClaveTabla = '7'")),
              QStringList{QStringLiteral("EtiquetaTOURLINE0|0Etiqueta-TL777")});
    // One request to book and another one to fetch the label.
    EXPECT_EQ(servidor.peticiones().size(), 2);
}

// The expedition dialog of the note reached through the menus asks DHL Express for its offer of
// services and books the note, against the carrier's rate-book service played by a server of
// the test that answers only the account's WS-Security token.
TEST_F(DocumentosPorLosMenus, ExpedicionDHLExpress)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        const QByteArray accion = p.Cabecera("soapaction");
        // The account has to come inside the security token, so the token's mark is required in
        // the body besides the user and the key.
        const bool cuenta = p.cuerpo.contains(">cuenta7</") && p.cuerpo.contains(">clave</") && p.cuerpo.contains("UsernameToken-5");
        QByteArray cuerpo;
        if (!cuenta) {
            r.estado = 500;
            cuerpo = "<s:Fault><faultcode>s:Client</faultcode><faultstring>Credenciales</faultstring></s:Fault>";
        } else if (accion.endsWith("_getRateRequest\"")) {
            cuerpo = "<RateResponse><Provider><Notification code=\"0\"/><Service type=\"N\"><Charges><Charge>"
                     "<ChargeType>EXPRESS DOMESTIC</ChargeType></Charge></Charges></Service></Provider></RateResponse>";
        } else {
            cuerpo = "<ShipmentResponse><Notification code=\"0\"/><PackagesResult><PackageResult number=\"1\">"
                     "<TrackingNumber>JD01</TrackingNumber></PackageResult></PackagesResult>"
                     "<ShipmentIdentificationNumber>DHL777</ShipmentIdentificationNumber><LabelImage><GraphicImage>"
                     + QByteArray("^XA^XZ").toBase64() + "</GraphicImage></LabelImage></ShipmentResponse>";
        }
        r.cuerpo = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + cuerpo + "</s:Body></s:Envelope>";
        return r;
    });
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    if (HasFatalFailure()) return;
    const auto sql = [](const QString &s) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString());
        EXPECT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    };
    sql(QStringLiteral("DELETE FROM TRANSPRT WHERE Codigo = 45"));
    // No type of service is given in the template on purpose: the dialog has to ask the carrier
    // for its offer to fill it in.
    sql(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (45, 'DHL', '[Configuracion]\r\n"
                       "ProveedorServicio=DHLExpress\r\nURL=%1\r\nUsuario=cuenta7\r\nClaveAcceso=clave\r\nCopias=0\r\n"
                       "[Plantilla]\r\nTipoEtiqueta=ZPL\r\nPackages.RequestedPackages.Dimensions.Length=40')")
            .arg(servidor.Direccion(QStringLiteral("/dhl"))));
    sql(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 78"));
    sql(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (78, 'EUR')"));
    // The note gets one package of 2.5 kg. The package length is not in the note but comes from
    // the carrier's template.
    sql(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 45, CodigoMoneda = 78, NumeroBultos = 1, PesoBruto = 2.5 "
                       "WHERE NumeroAlbaran = 7"));
    ASSERT_NE(MDServiciosWeb, nullptr);
    MDServiciosWeb->EsperaBorradoEtiquetas = 0;
    dialogos.clear();
    QString tipo, mensajes;
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *expedicion = qobject_cast<TfFACTEXPT *>(&d)) {
            // The search must come before the sending, because it puts the offered type N into the
            // box that the sending reads.
            expedicion->pbBuscar_TiposServicio->Click();
            tipo = expedicion->EditTipoServicio->Text();
            expedicion->pbEnviar->Click();
            mensajes = expedicion->MemoMensajes->toPlainText();
        }
        d.SetModalResult(TModalResult::mrCancel);
    };
    entrada->pbTransportar_GenerarExpedicionTransporte->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(tipo, QStringLiteral("N")) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringList{QStringLiteral("DHL777|Correcta")})
        << dialogos.join(u'\n').toStdString();
    // The label is printer commands and not a PDF, so it is stored as text. The object's type
    // column shows the difference.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' AND "
                                                     "ClaveTabla = '7'")),
              QStringList{QStringLiteral("EtiquetaDHL0|0Etiqueta-DHL777|TXT")});
    // One request for the offer and one for the booking; the label arrived with the second, so a
    // third would be one too many.
    EXPECT_EQ(servidor.peticiones().size(), 2);
}

// The expedition dialog of the note reached through the menus books the note with MRW, against
// the carrier's service played by a server of the test that answers only the account's
// AuthInfo header.
TEST_F(DocumentosPorLosMenus, ExpedicionMRW)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        const QByteArray accion = p.Cabecera("soapaction");
        QByteArray cuerpo;
        // User and key must stand in their own elements, closing tags included. A request that
        // carries them elsewhere gets the fault.
        if (!p.cuerpo.contains(">cuenta7</UserName>") || !p.cuerpo.contains(">clave</Password>")) {
            r.estado = 500;
            cuerpo = "<s:Fault><faultcode>s:Client</faultcode><faultstring>Credenciales</faultstring></s:Fault>";
        } else if (accion.endsWith("TransmEnvio\"")) {
            cuerpo = "<TransmEnvioResponse><TransmEnvioResult><Estado>1</Estado><NumeroEnvio>MR777</NumeroEnvio></TransmEnvioResult>"
                     "</TransmEnvioResponse>";
        } else {
            cuerpo = "<GetEtiquetaEnvioResponse><GetEtiquetaEnvioResult><Estado>1</Estado><EtiquetaFileZpl>^XA^XZ</EtiquetaFileZpl>"
                     "</GetEtiquetaEnvioResult></GetEtiquetaEnvioResponse>";
        }
        r.cuerpo = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + cuerpo + "</s:Body></s:Envelope>";
        return r;
    });
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    if (HasFatalFailure()) return;
    const auto sql = [](const QString &s) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString());
        EXPECT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    };
    sql(QStringLiteral("DELETE FROM TRANSPRT WHERE Codigo = 46"));
    // The service type has leading zeros that belong to the code, so it is kept as text in the
    // settings. No copies are asked for, so nothing is printed.
    sql(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (46, 'MRW', '[Configuracion]\r\n"
                       "ProveedorServicio=MRW\r\nURL=%1\r\nUsuario=cuenta7\r\nClaveAcceso=clave\r\nCopias=0\r\n"
                       "[Plantilla]\r\nTipoServicio=0200\r\nTipoEtiqueta=ZPL')")
            .arg(servidor.Direccion(QStringLiteral("/MRWEnvio.asmx"))));
    sql(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 79"));
    sql(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (79, 'EUR')"));
    // The carrier's code on the note is what the dialog follows to the settings, and through them
    // to the provider.
    sql(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 46, CodigoMoneda = 79, NumeroBultos = 1, PesoBruto = 2.5 "
                       "WHERE NumeroAlbaran = 7"));
    ASSERT_NE(MDServiciosWeb, nullptr);
    MDServiciosWeb->EsperaBorradoEtiquetas = 0;
    dialogos.clear();
    QString mensajes;
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *expedicion = qobject_cast<TfFACTEXPT *>(&d)) {
            expedicion->pbEnviar->Click();
            mensajes = expedicion->MemoMensajes->toPlainText();
        }
        d.SetModalResult(TModalResult::mrCancel);
    };
    entrada->pbTransportar_GenerarExpedicionTransporte->Click();
    TForm::AlMostrarModal() = nullptr;
    // Checked before the database, so that a refusal by the service shows its own text first in
    // the output.
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringList{QStringLiteral("MR777|Correcta")})
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' AND "
                                                     "ClaveTabla = '7'")),
              QStringList{QStringLiteral("EtiquetaMRW|Etiqueta-MR777|TXT")});
    // Booking and label are separate operations of this service, so two requests are expected.
    EXPECT_EQ(servidor.peticiones().size(), 2);
}

// The expedition dialog of the note reached through the menus books the note with Argitrans RDA:
// the shipment file of the template written into the carrier's folder, the note "Correcta".
TEST_F(DocumentosPorLosMenus, ExpedicionArgitransRDA)
{
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    if (HasFatalFailure()) return;
    // This carrier has no web service: the shipment goes as a text file into a folder. The
    // temporary folder is removed with all its content when the case ends.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const auto sql = [](const QString &s) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString());
        EXPECT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    };
    sql(QStringLiteral("DELETE FROM TRANSPRT WHERE Codigo = 47"));
    // The address in the settings is the folder. The template describes the file field by field: a
    // C takes a value of the note with its type, width and format, a D a fixed text. So note 7 at
    // width 8 gives 00000007, the weight 2.5 with format 0.00 gives 2,50, and the last field is
    // copied as it stands.
    sql(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (47, 'Argitrans', '[Configuracion]\r\n"
                       "ProveedorServicio=ARGITRANSRDA\r\nURL=%1\r\n[Plantilla]\r\nTipoServicio=01\r\n"
                       "Referencia=C|NumeroAlbaran|ftInteger|8|\r\n"
                       "Kilos=C|Peso|ftFloat||0.00\r\nCanal=D|RDA')")
            .arg(carpeta.path()));
    sql(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 78"));
    sql(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (78, 'EUR')"));
    // Transport date and time are written too. The time is stored as a moment of the date type's
    // day zero, which leaves just the time of day to count.
    sql(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 47, CodigoMoneda = 78, NumeroBultos = 1, PesoBruto = 2.5, "
                       "FechaTransporte = '2026-03-04', HoraTransporte = '1899-12-30 09:30:00' WHERE NumeroAlbaran = 7"));
    ASSERT_NE(MDServiciosWeb, nullptr);
    dialogos.clear();
    QString mensajes;
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *expedicion = qobject_cast<TfFACTEXPT *>(&d)) {
            expedicion->pbEnviar->Click();
            mensajes = expedicion->MemoMensajes->toPlainText();
        }
        d.SetModalResult(TModalResult::mrCancel);
    };
    entrada->pbTransportar_GenerarExpedicionTransporte->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.toStdString();
    // There is no carrier to hand out a shipment number, so the number stays empty while the state
    // is still marked as correct.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringList{QStringLiteral("|Correcta")})
        << dialogos.join(u'\n').toStdString();
    const QStringList ficheros = QDir(carpeta.path()).entryList(QDir::Files);
    ASSERT_EQ(ficheros.size(), 1);
    // The name begins with the note's number and the rest is not fixed here, so the file is found
    // by listing the folder.
    EXPECT_TRUE(ficheros.first().startsWith(QStringLiteral("7_")) && ficheros.first().endsWith(QStringLiteral(".txt")));
    QFile fichero(QDir(carpeta.path()).filePath(ficheros.first()));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    // Each field ends with a bar, the last one included, and the record with CR and LF. The file
    // is read as bytes, so line ends are compared as they were written.
    EXPECT_EQ(fichero.readAll(), QByteArray("00000007|2,50|RDA|\r\n"));
}

// The same dialog books the note with SEUR, SEUR over REST, UPS and DHL Parcel, each against its
// service played by one server of the test, told apart by the address.
TEST_F(DocumentosPorLosMenus, ExpedicionSEURUPSYDHLParcel)
{
    // One server plays four services. It sends each request to its answer by path, so a carrier
    // that called a wrong address would get the 404 at the end.
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        const QByteArray ruta = p.ruta;
        const QByteArray b64 = QByteArray("^XA^XZ").toBase64();
        // The first service speaks SOAP and needs no token, so it comes before the test of the
        // authorization header. The token and login paths also have to come before it, because a
        // client asks them for the token it does not have yet.
        if (ruta == "/seur/impresion") {
            r.tipo = "text/xml; charset=utf-8";
            r.cuerpo = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><impresionIntegracionConECBWSResponse>"
                       "<out><ECB><string>ECB1</string></ECB><mensaje>OK</mensaje><traza>^XA^XZ</traza></out>"
                       "</impresionIntegracionConECBWSResponse></s:Body></s:Envelope>";
        } else if (ruta.endsWith("/token") || ruta == "/dhl/login") {
            r.cuerpo = ruta == "/dhl/login" ? QByteArray("\"tk\"") : QByteArray(R"({"access_token":"tk"})");
        } else if (p.Cabecera("authorization") != "Bearer tk") {
            r.estado = 401;
        } else if (ruta == "/seurrest/envios") {
            r.estado = 201;
            r.cuerpo = R"({"data":{"shipmentCode":"SR1","ecbs":["E1"]}})";
        } else if (ruta.startsWith("/seurrest/etiquetas")) {
            r.cuerpo = R"({"data":[{"label":")" + b64 + R"("}]})";
        } else if (ruta == "/ups/envios") {
            r.cuerpo = R"({"ShipmentResponse":{"ShipmentResults":{"ShipmentIdentificationNumber":"1Z1"}}})";
        } else if (ruta == "/ups/etiquetas") {
            r.cuerpo = R"({"LabelRecoveryResponse":{"LabelResults":{"LabelImage":{"GraphicImage":")" + b64 + R"("}}}})";
        } else if (ruta == "/dhl/envios") {
            r.cuerpo = R"({"Tracking":"JD1","Label":")" + b64 + R"("})";
        } else {
            r.estado = 404;
        }
        return r;
    });
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    if (HasFatalFailure()) return;
    const auto sql = [](const QString &s) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString());
        EXPECT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    };
    // Builds the full address of a path on the test server. The port is known once the server
    // runs, so the settings are put together here and not written as constants.
    const auto url = [&](const char *ruta) { return servidor.Direccion(QLatin1String(ruta)); };
    // For each carrier its settings and the shipment number that its service answers with. The
    // settings differ in how many addresses they need: one, two or three.
    const struct
    {
        QString configuracion;
        const char *envio;
    } transportistas[] = {
        {QStringLiteral("ProveedorServicio=SEUR\r\nURL=%1\r\n[Plantilla]\r\nTipoServicio=31\r\nCCCServicio=7\r\nTipoEtiqueta=ZPL").arg(url("/seur/impresion")),
         "ECB1"},
        {QStringLiteral("ProveedorServicio=SEUR_REST\r\nURLAutenticacion=%1\r\nURLEnvios=%2\r\nURLEtiquetas=%3\r\nTipoEtiqueta=ZPL\r\n[Plantilla]\r\nTipoServicio=31")
             .arg(url("/seurrest/token"), url("/seurrest/envios"), url("/seurrest/etiquetas")),
         "SR1"},
        {QStringLiteral("ProveedorServicio=UPS\r\nURLAutenticacion=%1\r\nURLEnvios=%2\r\nURLEtiquetas=%3\r\n[Plantilla]\r\nTipoServicio=11\r\nTipoEtiqueta=ZPL")
             .arg(url("/ups/token"), url("/ups/envios"), url("/ups/etiquetas")),
         "1Z1"},
        {QStringLiteral("ProveedorServicio=DHLParcel\r\nURLAutenticacion=%1\r\nURL=%2\r\n[Plantilla]\r\nTipoServicio=1").arg(url("/dhl/login"), url("/dhl/envios")), "JD1"},
    };
    sql(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 77"));
    sql(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (77, 'EUR')"));
    ASSERT_NE(MDServiciosWeb, nullptr);
    MDServiciosWeb->EsperaBorradoEtiquetas = 0;
    // A pause between the requests of one of these services is set to zero as well, so four
    // bookings in a row do not wait.
    MDServiciosWeb->EsperaPeticionesDHLParcel = 0;
    for (const auto &t : transportistas) {
        // One carrier code is used again for each row, so the previous carrier is deleted before
        // the next is inserted.
        sql(QStringLiteral("DELETE FROM TRANSPRT WHERE Codigo = 45"));
        QString cfg = QStringLiteral("[Configuracion]\r\nCopias=0\r\n") + t.configuracion;
        // Apostrophes in the settings are doubled, because the text goes into a quoted SQL
        // literal.
        sql(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (45, 'Transportista', '%1')")
                .arg(cfg.replace(u'\'', QStringLiteral("''"))));
        // The same note is booked four times. Shipment number, state and label settings are
        // emptied each time; otherwise the note would still look booked, or would keep the
        // template of the previous carrier.
        sql(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 45, CodigoMoneda = 77, NumeroBultos = 2, PesoBruto = 12.75, IdEnvio = '', "
                           "SituacionEnvio = '', CfgEtiquetaServicioWeb = '' WHERE NumeroAlbaran = 7"));
        dialogos.clear();
        QString mensajes;
        TForm::AlMostrarModal() = [&](TForm &d) {
            if (auto *expedicion = qobject_cast<TfFACTEXPT *>(&d)) {
                expedicion->pbEnviar->Click();
                mensajes = expedicion->MemoMensajes->toPlainText();
            }
            d.SetModalResult(TModalResult::mrCancel);
        };
        entrada->pbTransportar_GenerarExpedicionTransporte->Click();
        TForm::AlMostrarModal() = nullptr;
        // The expected shipment number is printed along, since it tells which of the carriers
        // failed.
        EXPECT_TRUE(mensajes.isEmpty()) << t.envio << ": " << mensajes.toStdString();
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 7")),
                  QStringList{QLatin1String(t.envio) + QStringLiteral("|Correcta")})
            << dialogos.join(u'\n').toStdString();
    }
}

// The expedition dialog of the note reached through the menus books the note with NACEX,
// Sending, ASM, Langarri and XPO in turn, against the carriers' services played by a server of
// the test, prints each label and cancels the shipment (XPO's only on the note, with its
// reminder to phone the carrier).
TEST_F(DocumentosPorLosMenus, ExpedicionTransportistasSoap)
{
    // Prepared answers of the five carriers, kept in a local table that the server function refers
    // to, so the table must outlive the server.
    const QHash<QString, QByteArray> respuestas = prueba::RespuestasTransportistasSoap();
    ServidorHttpPrueba servidor([&](const PeticionHttpRecibida &p) { return prueba::ResponderTransportistaSoap(p, respuestas); });
    // Stands in for the label printer and notes each job. It is emptied in each pass, so that the
    // list belongs to one carrier.
    prueba::ImpresoraEtiquetasPrueba impresora;
    TfFACTALBA *entrada = nullptr;
    AbrirAlbaran(QString(), entrada);
    if (HasFatalFailure()) return;
    const auto sql = [](const QString &s) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString());
        EXPECT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    };
    // Reads the shipment number and the state together. The case calls it twice inside the dialog,
    // after the booking and after the cancelling.
    const auto envio = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 7"));
    };
    sql(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 77"));
    sql(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (77, 'EUR')"));
    ASSERT_NE(MDServiciosWeb, nullptr);
    MDServiciosWeb->EsperaBorradoEtiquetas = 0;
    // This carrier's label has a waiting time of its own, set to zero like the other pause.
    MDServiciosWeb->EsperaEtiquetaXPO = 0;
    int codigo = 90;
    for (const auto &c : prueba::TransportistasSoapPrueba) {
        SCOPED_TRACE(c.proveedor);
        // The number is raised before use, so the carriers get codes 91, 92 and so on. Each has a
        // row of its own, unlike the case that uses one code again.
        ++codigo;
        sql(QStringLiteral("DELETE FROM TRANSPRT WHERE Codigo = %1").arg(codigo));
        sql(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (%1, '%2', '%3')")
                .arg(codigo)
                .arg(QLatin1String(c.proveedor), prueba::ConfiguracionTransportistaSoap(c, servidor.Direccion(QStringLiteral("/ws")))));
        // The note keeps the label configuration of its last carrier: emptied, the dialog takes
        // the new carrier's template.
        sql(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = %1, CodigoMoneda = 77, NumeroBultos = 2, PesoBruto = 12.75, "
                           "FechaTransporte = '2026-11-04', HoraTransporte = '1899-12-30 09:30:00', CfgEtiquetaServicioWeb = NULL "
                           "WHERE NumeroAlbaran = 7")
                .arg(codigo));
        impresora.trabajos.clear();
        dialogos.clear();
        QString titulo, mensajes;
        QStringList reservado, anulado;
        TForm::AlMostrarModal() = [&](TForm &d) {
            titulo = d.windowTitle();
            if (auto *expedicion = qobject_cast<TfFACTEXPT *>(&d)) {
                // Booking, reading, cancelling and reading again all happen while the dialog is
                // open. Afterwards the booked state could not be seen, because the cancelling has
                // already wiped it.
                expedicion->pbEnviar->Click();
                mensajes = expedicion->MemoMensajes->toPlainText();
                reservado = envio();
                // Cancelling asks for confirmation. The answer is given for this click alone, so a
                // question during the booking would not be confirmed unnoticed.
                responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
                expedicion->pbEliminar->Click();
                responder = nullptr;
                anulado = envio();
            }
            d.SetModalResult(TModalResult::mrCancel);
        };
        entrada->pbTransportar_GenerarExpedicionTransporte->Click();
        TForm::AlMostrarModal() = nullptr;
        EXPECT_EQ(titulo, QStringLiteral("Generación de Etiquetas de Expedición"));
        EXPECT_EQ(reservado, QStringList{QLatin1String(c.id) + QStringLiteral("|Correcta")})
            << mensajes.toStdString() << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(impresora.trabajos, QStringList{QLatin1String(c.trabajo)}) << dialogos.join(u'\n').toStdString();
        // After the cancelling both columns are empty, so only the bar that separates them is
        // left.
        EXPECT_EQ(anulado, QStringList{QStringLiteral("|")}) << dialogos.join(u'\n').toStdString();
        // Cancelling removes the stored label too. A label left behind could be printed again for
        // a shipment that no longer exists.
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' AND "
                                                         "ClaveTabla = '7'")),
                  QStringList{QStringLiteral("0")});
        // Both sides are truth values: the reminder must appear for this one carrier and must be
        // absent for the other four.
        EXPECT_EQ(dialogos.join(u'\n').contains(QStringLiteral("Recuerde llamar por teléfono a XPO Logistics")),
                  QLatin1String(c.proveedor) == QLatin1String("XPO"))
            << dialogos.join(u'\n').toStdString();
    }
}

TEST_F(DocumentosPorLosMenus, SinElDerechoNoSeAbreLaListaDeEmpaque)
{
    TfFACTALBA *entrada = nullptr;
    // The packing list is forbidden, but the way to the note does not go through it, so the walk
    // still succeeds.
    AbrirAlbaran(QStringLiteral("Introducción de Lista de Empaque"), entrada);
    if (HasFatalFailure()) return;
    dialogos.clear();
    entrada->pbAccederA_ListaEmpaque->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Introducción de Lista de Empaque")});
    // The note's form stays in front, so the refused click changed neither the open windows nor
    // the active one.
    EXPECT_EQ(ventana->AreaMDI->activeSubWindow()->widget(), entrada);
}

// From the note's packing list, "Aviso a Transportista" opens the carrier notice listing on the
// note for a user allowed "Listado de Aviso a Transportista"; without the right it refuses.
class AvisoTransportistaPorLosMenus : public DocumentosPorLosMenus
{
protected:
    // Continues the walk from the note to its packing list. It gives null when anything failed on
    // the way, which the cases test before going on. The messages are cleared last, so a case sees
    // just those of its own click.
    TfFACTEMPA *ListaEmpaque(const QString &noAccesibles)
    {
        TfFACTALBA *entrada = nullptr;
        AbrirAlbaran(noAccesibles, entrada);
        if (HasFatalFailure() || !entrada) return nullptr;
        entrada->pbAccederA_ListaEmpaque->Click();
        auto *empaque = qobject_cast<TfFACTEMPA *>(ventana->AreaMDI->activeSubWindow()->widget());
        EXPECT_NE(empaque, nullptr) << dialogos.join(u'\n').toStdString();
        dialogos.clear();
        return empaque;
    }
};

TEST_F(AvisoTransportistaPorLosMenus, ConElDerechoSeAbreSobreLaNota)
{
    TfFACTEMPA *empaque = ListaEmpaque(QString());
    if (!empaque) return;
    // The button takes the note over to the listing, whose two bounds must both be 7.
    empaque->pbImprimir6_AvisoTransportista->Click();
    auto *aviso = qobject_cast<TfODETLAVI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(aviso, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(aviso->windowTitle(), QStringLiteral("Listado de Documento de Aviso a Transportista"));
    EXPECT_EQ(aviso->DesdeAlbaran->text(), QStringLiteral("7"));
    EXPECT_EQ(aviso->HastaAlbaran->text(), QStringLiteral("7"));
    // The listing comes with its print format already chosen, so it could be printed without
    // further input.
    EXPECT_EQ(aviso->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("AVISOTR"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(AvisoTransportistaPorLosMenus, SinElDerechoSeRehusa)
{
    // The forbidden program is the listing, so the packing list itself still opens and offers the
    // button.
    TfFACTEMPA *empaque = ListaEmpaque(QStringLiteral("Listado de Aviso a Transportista"));
    if (!empaque) return;
    empaque->pbImprimir6_AvisoTransportista->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Aviso a Transportista")});
    EXPECT_EQ(ventana->AreaMDI->activeSubWindow()->widget(), empaque);
    // Not merely hidden or in the background: the listing must not have been created.
    EXPECT_EQ(ventana->findChild<TfODETLAVI *>(), nullptr);
}

// The note's certificates button opens "Listado de Certificados de Calidad" preset with the whole
// note for a user with the right to it; without the right the kernel refuses and opens nothing.
class CertificadosPorLosMenus : public AlbaranPorLosMenus
{
protected:
    // One walk for both users. The selection of certificates is prepared in both; only the opening
    // of the listing depends on the right.
    void Recorrer(bool conDerecho)
    {
        TfFACTALBA *entrada = nullptr;
        AbrirAlbaran(conDerecho ? QString() : QStringLiteral("Listado de Certificados de Calidad"), entrada);
        if (HasFatalFailure()) return;
        // The first question asks whether to issue all the certificates of the note and gets a
        // yes. Any other would be declined.
        QStringList respuestas{QStringLiteral("SI")};
        responder = [&](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
        };
        dialogos.clear();
        entrada->pbImprimir5_CertificadosCalidad->Click();
        responder = nullptr;
        // No lot of the note is traced to a document: every inspection of its lots.
        EXPECT_EQ(CertificadosNumerosDocumento + u'|' + CertificadosLineasAlbaran + u'|' + CertificadosNumerosLote,
                  QStringLiteral("Todos|7/1,|L-7"));
        // Which window is active tells the outcome: the listing for a user with the right, the
        // note's form otherwise.
        QWidget *activa = ventana->AreaMDI->activeSubWindow()->widget();
        if (conDerecho) {
            EXPECT_EQ(dialogos.value(0), QStringLiteral("C|¿Desea emitir todos los Certificados de Calidad del albarán actual?"));
            ASSERT_EQ(activa->objectName(), "fCALILCER");
            EXPECT_EQ(activa->windowTitle(), QStringLiteral("Listado de Certificados de Calidad"));
        } else {
            // The refusal is the second message, because the question comes first and the right is
            // checked once the selection has been answered.
            EXPECT_EQ(dialogos.value(1), QStringLiteral("I|Vd. no tiene acceso al programa Listado de Certificados de Calidad"))
                << dialogos.join(u'\n').toStdString();
            EXPECT_EQ(activa, entrada);
        }
        // The selection travels in globals that the listing reads. They are emptied so that they
        // do not reach a later case.
        CertificadosNumerosDocumento.clear();
        CertificadosNumerosLote.clear();
        CertificadosLineasAlbaran.clear();
    }
};

TEST_F(CertificadosPorLosMenus, ConElDerechoSeAbreElListadoPreparado)
{
    Recorrer(true);
}

TEST_F(CertificadosPorLosMenus, SinElDerechoNoSeAbre)
{
    Recorrer(false);
}

// The component trees have no menu item: the article master opens them by their classes, sets
// the article, empties the route and runs the article's click.
TEST_F(ProgramaPrincipal, LosArbolesDeComponentesSeAbrenPorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The two trees share the names of their boxes and of their handler, so one set of checks
    // serves for both directions.
    const struct
    {
        const char *clase, *nombre, *titulo;
    } casos[] = {{"TfPRODOEXP", "fPRODOEXP", "Arbol de Componentes por Explosión"},
                 {"TfPRODOIMP", "fPRODOIMP", "Arbol del Componentes por Implosión"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        // The core module opens a program by class and object name and returns the widget. That is
        // the route the article master uses, so the case does not go through the menu.
        QPointer<QWidget> arbol = ModuloDatos->LlamarPrograma(QString::fromLatin1(c.clase), QString::fromLatin1(c.nombre));
        ASSERT_NE(arbol, nullptr);
        EXPECT_EQ(arbol->objectName(), QString::fromLatin1(c.nombre));
        EXPECT_EQ(arbol->windowTitle(), QString::fromUtf8(c.titulo));
        // Setting a property returns true just when the class declares it with a matching type. A
        // name the object does not declare gives false, so this shows that the boxes publish their
        // text under the name used by callers.
        EXPECT_TRUE(arbol->findChild<QObject *>(QStringLiteral("EditCodigoArticulo"))->setProperty("Text", QString()));
        EXPECT_TRUE(arbol->findChild<QObject *>(QStringLiteral("EditCodigoRuta"))->setProperty("Text", QString()));
        // The article's click is called by name, as the caller does it, and it must get through
        // with an empty article and no message.
        EXPECT_TRUE(QMetaObject::invokeMethod(arbol, "EditCodigoArticuloClick", Q_ARG(QObject *, arbol.data())));
        delete arbol.data();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The article tracking and the stock query have no menu item: the article master opens them
// by class, fills their boxes by name and applies them.
TEST_F(ProgramaPrincipal, LasConsultasDeAlmacenSeAbrenPorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    // Besides class, name and caption, each row lists the boxes that callers fill by name. They
    // are part of the form's contract: renaming one would break the caller without a compile
    // error.
    const struct
    {
        const char *clase, *nombre, *titulo;
        std::initializer_list<const char *> cajas;
    } casos[] = {{"TfALMACEXI", "fALMACEXI", "Consulta de Existencias", {"EditDesdeArticulo", "EditHastaArticulo"}},
                 {"TfALMASART", "fALMASART", "Seguimiento de Artículos", {"EditDesdeFecha", "EditHastaFecha"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        // Null here means that the class is not in the registry of this program.
        QPointer<QWidget> consulta = ModuloDatos->LlamarPrograma(QString::fromLatin1(c.clase), QString::fromLatin1(c.nombre));
        ASSERT_NE(consulta, nullptr);
        EXPECT_EQ(consulta->objectName(), QString::fromLatin1(c.nombre));
        EXPECT_EQ(consulta->windowTitle(), QString::fromUtf8(c.titulo));
        for (const char *caja : c.cajas) EXPECT_NE(consulta->findChild<QObject *>(QString::fromLatin1(caja)), nullptr) << caja;
        delete consulta.data();
    }
}

// The purchase-order line picker of goods receipts has no menu item either.
TEST_F(ProgramaPrincipal, ElSelectorDePedidosDeRecepcionSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The picker is normally shown by the receipt entry. Created directly with the application as
    // owner it must come up without one.
    QPointer<QWidget> selector = CrearFormularioPorClase(QStringLiteral("TfCCOMIPED"), QCoreApplication::instance());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->objectName(), "fCCOMIPED");
    EXPECT_EQ(selector->windowTitle(), "Seleccionar los Pedidos a Incorporar");
    delete selector.data();
}

// The analytic distribution dialog has no menu item: the analytic posting creates it; by its
// class it opens on the active company without complaint.
TEST_F(ProgramaPrincipal, ElRepartoAnaliticoSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Messages are cleared before the creation, so the check after it covers what the dialog says
    // while it is being built.
    dialogos.clear();
    QPointer<QWidget> reparto = CrearFormularioPorClase(QStringLiteral("TfCONTIANA"), QCoreApplication::instance());
    ASSERT_NE(reparto, nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(reparto->objectName(), "fCONTIANA");
    EXPECT_EQ(reparto->windowTitle(), "Reparto de Contabilidad Analítica");
    // The controls that other code or the user needs are looked up by name. The checks are not
    // fatal, so all the missing ones are reported at once.
    for (const char *control : {"EtiquetaReparto", "DBGrid1", "PanelTitulos", "pbConforme", "pbCancelar", "pbSalir"})
        EXPECT_NE(reparto->findChild<QObject *>(QString::fromLatin1(control)), nullptr) << control;
    delete reparto.data();
}

// Nor has the customer-order line picker of delivery notes; on a new company it opens without
// complaint, its tables made.
TEST_F(ProgramaPrincipal, ElSelectorDePedidosDeAlbaranSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Building the form opens its tables on a company that does not have them. A problem in making
    // them would show up as a message, so the list is cleared first.
    dialogos.clear();
    QPointer<QWidget> selector = CrearFormularioPorClase(QStringLiteral("TfFACTIPED"), QCoreApplication::instance());
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(selector->objectName(), "fFACTIPED");
    EXPECT_EQ(selector->windowTitle(), "Seleccionar los Pedidos a Incorporar");
    delete selector.data();
}

// The movement entry has no menu item: it opens by its class, and the forms that open it
// position it on a movement through LocalizarMovimiento.
TEST_F(ProgramaPrincipal, LaEntradaDeMovimientosSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    QPointer<QWidget> entrada = CrearFormularioPorClase(QStringLiteral("TfALMAMOVI"), QCoreApplication::instance());
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->objectName(), "fALMAMOVI");
    EXPECT_EQ(entrada->windowTitle(), "Introducción de Movimientos");
    // Callers reach this method by name, so the exact signature is looked for: an int parameter,
    // in the normalised form without blanks. A negative index would mean that it is not published.
    EXPECT_GE(entrada->metaObject()->indexOfMethod("LocalizarMovimiento(int)"), 0);
    delete entrada.data();
}

// The goods-receipt entry has no menu item: it opens by its class.
TEST_F(ProgramaPrincipal, LaEntradaDeRecepcionesSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Created without a caller and without a receipt chosen, to show that the form stands on its
    // own.
    QPointer<QWidget> entrada = CrearFormularioPorClase(QStringLiteral("TfCCOMRECE"), QCoreApplication::instance());
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->objectName(), "fCCOMRECE");
    EXPECT_EQ(entrada->windowTitle(), "Introducción de Registros de Entrada (Recepciones)");
    delete entrada.data();
}

// The cost simulation has no menu item: the article master opens it by class.
TEST_F(ProgramaPrincipal, LaSimulacionDeCostosSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    QPointer<QWidget> simulacion = ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODVSUP"), QStringLiteral("fPRODVSUP"));
    ASSERT_NE(simulacion, nullptr);
    EXPECT_EQ(simulacion->objectName(), "fPRODVSUP");
    EXPECT_EQ(simulacion->windowTitle(), "Simulación de Costos por Pantalla");
    // The box for the article is required because the article master fills it before it applies
    // the simulation.
    ASSERT_NE(simulacion->findChild<QObject *>(QStringLiteral("EditCodigoArticulo")), nullptr);
    // The apply handler is called by name with no article set; the call itself has to be found and
    // carried out.
    EXPECT_TRUE(QMetaObject::invokeMethod(simulacion, "pbAplicarClick", Q_ARG(QObject *, simulacion.data())));
    delete simulacion.data();
}

// The movement document listing has no menu item: the movement entry opens it by its class
// and fills its movement boxes by name.
TEST_F(ProgramaPrincipal, ElListadoDeDocumentoDeMovimientosSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    QPointer<QWidget> listado = CrearFormularioPorClase(QStringLiteral("TfALMALDMO"), QCoreApplication::instance());
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->objectName(), "fALMALDMO");
    EXPECT_EQ(listado->windowTitle(), "Listado de Documento de Movimientos de Almacén");
    // The text goes through the property system, as the movement entry does it. The result is true
    // when the box has such a property, so this also covers the type of the control.
    for (const char *caja : {"DesdeMovimiento", "HastaMovimiento"}) {
        QObject *c = listado->findChild<QObject *>(QString::fromLatin1(caja));
        ASSERT_NE(c, nullptr) << caja;
        EXPECT_TRUE(c->setProperty("text", QStringLiteral("57"))) << caja;
    }
    delete listado.data();
}

// The customer-article agreements have no menu item: the offer and order lines open them by
// class.
TEST_F(ProgramaPrincipal, LasEspecificacionesClienteArticuloSeAbrenPorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    // Opened with the two-argument call; the second call further down must give back this same
    // form instead of creating another one.
    QPointer<QWidget> maestro = ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTECLA"), QStringLiteral("fFACTECLA"));
    ASSERT_NE(maestro, nullptr);
    EXPECT_EQ(maestro->objectName(), "fFACTECLA");
    EXPECT_EQ(maestro->windowTitle(), "Maestro de Especificaciones Cliente-Artículo");
    // Called again, the open one comes forward.
    EXPECT_EQ(ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTECLA"), QStringLiteral("fFACTECLA")), maestro.data());
    // Deleted through the guarded pointer, so that the form is gone before the main window is
    // taken down.
    delete maestro.data();
}

// The invoice listing has no menu item: invoicing a delivery note and the invoice mail open
// it by class.
TEST_F(ProgramaPrincipal, ElListadoDeFacturasSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The captions hold an ampersand for the access key. It is removed before comparing, because
    // "&Listado" would otherwise not match and the check would pass for the wrong reason.
    for (const TMenuItem *i : ventana->findChildren<TMenuItem *>())
        EXPECT_NE(QString(i->Caption()).remove(u'&'), QStringLiteral("Listado de Facturas")) << i->objectName().toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    // The third argument is a text that the opening call receives along with class and name; the
    // same one is used for other listings opened from another form.
    QPointer<QWidget> listado = ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLFAC"), QStringLiteral("fFACTLFAC"),
                                                            QStringLiteral("Create"));
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->objectName(), "fFACTLFAC");
    EXPECT_EQ(listado->windowTitle(), "Listado de Facturas");
    // Both bounds are filled by name, as the invoicing does it, so the boxes must keep these names
    // and a text property.
    for (const char *caja : {"DesdeFactura", "HastaFactura"}) {
        QObject *c = listado->findChild<QObject *>(QString::fromLatin1(caja));
        ASSERT_NE(c, nullptr) << caja;
        EXPECT_TRUE(c->setProperty("text", QStringLiteral("120001"))) << caja;
    }
    delete listado.data();
}

// The delivery-note listing has no menu item: the delivery-note entry, the delivery-note mail
// and the carrier services open it by class.
TEST_F(ProgramaPrincipal, ElListadoDeAlbaranesSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Confirms that the listing cannot be reached from the menu, which is why its opening by class
    // has to be tested.
    for (const TMenuItem *i : ventana->findChildren<TMenuItem *>())
        EXPECT_NE(QString(i->Caption()).remove(u'&'), QStringLiteral("Listado de Albaranes")) << i->objectName().toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    QPointer<QWidget> listado = ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLALB"), QStringLiteral("fFACTLALB"),
                                                            QStringLiteral("Create"));
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->objectName(), "fFACTLALB");
    EXPECT_EQ(listado->windowTitle(), "Listado de Albaranes");
    for (const char *caja : {"DesdeAlbaran", "HastaAlbaran"}) {
        QObject *c = listado->findChild<QObject *>(QString::fromLatin1(caja));
        ASSERT_NE(c, nullptr) << caja;
        EXPECT_TRUE(c->setProperty("text", QStringLiteral("7"))) << caja;
    }
    // The note box, the preview option and the print button are used by the forms that print
    // without a user at the screen, so their names must not change.
    for (const char *caja : {"MemoAlbaranes", "VisualizacionPrevia", "pbListar"})
        EXPECT_NE(listado->findChild<QObject *>(QString::fromLatin1(caja)), nullptr) << caja;
    delete listado.data();
}

// The delivery-note entry has no menu item: the consultation of delivery-note lines opens it by
// class for a user with the right to "Introducción de Albaranes". It opens with its record
// commands, which follow the header's state.
TEST_F(ProgramaPrincipal, LaIntroduccionDeAlbaranesSeAbrePorSuClaseConElDerecho)
{
    // The refusal is tried first, and the right is given back later in the same run.
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Introducción de Albaranes"));
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    for (const TMenuItem *i : ventana->findChildren<TMenuItem *>())
        EXPECT_NE(QString(i->Caption()).remove(u'&'), QStringLiteral("Introducción de Albaranes")) << i->objectName().toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    dialogos.clear();
    // The right is asked for separately from the opening: the call returns false and has shown the
    // notice itself, so a caller has just to stop.
    EXPECT_FALSE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Albaranes")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Introducción de Albaranes")});

    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    dialogos.clear();
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Albaranes")));
    QPointer<QWidget> forma = ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTALBA"), QStringLiteral("fFACTALBA"));
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(forma->objectName(), "fFACTALBA");
    EXPECT_EQ(forma->windowTitle(), "Introducción de Albaranes");
    // A second call returns the same window, so two forms on the delivery notes cannot be open
    // through this route.
    EXPECT_EQ(ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTALBA"), QStringLiteral("fFACTALBA")), forma.data());
    auto *f = qobject_cast<TfFACTALBA *>(forma.data());
    ASSERT_NE(f, nullptr);
    // The menu items and the function keys that belong to them. The items are checked for null
    // before use because they come from the form's members.
    const std::pair<TMenuItem *, const char *> atajos[] = {{f->IralPaneldeControl1, "F3"}, {f->Agregar, "F5"}, {f->Eliminar1, "F6"},
                                                           {f->Buscar, "F11"},           {f->FiltrarRegistros1, "F12"}};
    for (const auto &[item, atajo] : atajos) {
        ASSERT_NE(item, nullptr) << atajo;
        EXPECT_EQ(item->ShortCut(), QKeySequence(QString::fromLatin1(atajo))) << item->objectName().toStdString();
    }
    // While browsing, adding is possible and confirming is not. Inserting turns both round and
    // also disables the menu item, so button and menu follow the same state of the table.
    EXPECT_TRUE(f->pbAgregar->isEnabled());
    EXPECT_FALSE(f->pbConforme->isEnabled());
    f->Agregar->Click();
    EXPECT_EQ(f->Table1->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(f->pbConforme->isEnabled());
    EXPECT_FALSE(f->pbAgregar->isEnabled());
    EXPECT_FALSE(f->Agregar->Enabled());
    // Cancelling leaves the insertion without writing anything, and the table goes back to
    // browsing with the add button enabled again.
    f->pbCancelarClick(nullptr);
    EXPECT_EQ(f->Table1->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(f->pbAgregar->isEnabled());
    delete forma.data();
}

// The packing list of a delivery note, opened by its class as the delivery-note entry opens it,
// for a user with its right only.
TEST_F(ProgramaPrincipal, LaListaDeEmpaqueSeAbrePorSuClaseConElDerecho)
{
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Introducción de Lista de Empaque"));
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    dialogos.clear();
    // With number 0 there is no note to open on. For a user without the right the call gives null,
    // which a caller must expect.
    EXPECT_FALSE(TfFACTEMPA::AbrirListaEmpaque(0));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Introducción de Lista de Empaque")});

    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    dialogos.clear();
    // With the right the same call, still without a note, gives the form. The guarded pointer
    // notices if it is closed in the meantime.
    QPointer<TfFACTEMPA> f = TfFACTEMPA::AbrirListaEmpaque(0);
    ASSERT_NE(f, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f->objectName(), "fFACTEMPA");
    EXPECT_EQ(f->windowTitle(), "Introducción de Lista de Empaque");
    EXPECT_EQ(ventana->AreaMDI->activeSubWindow()->widget(), f.data());
    // The class route leads to the form that is already open, so both ways of opening share one
    // window.
    EXPECT_EQ(ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTEMPA"), QStringLiteral("fFACTEMPA")), f.data());

    // The shipping labels listing, opened by class as the labels dialog opens it.
    QPointer<QWidget> etiquetas = ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLEEN"), QStringLiteral("fFACTLEEN"), QStringLiteral("Create"));
    // The messages are printed on failure, because a form that refuses to open explains itself
    // through them.
    ASSERT_NE(etiquetas, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_NE(qobject_cast<TfFACTLEEN *>(etiquetas.data()), nullptr);
    EXPECT_EQ(etiquetas->windowTitle(), "Listado de Etiquetas de Envío");

    // The packing-list listing and its labels, from the entry's buttons.
    f->pbImprimir->Click();
    // The listings are looked for under the main window by type. The button gives no pointer back,
    // so this is how the case gets hold of them.
    auto *listado = ventana->findChild<TfFACTLPAQ *>();
    ASSERT_NE(listado, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(listado->windowTitle(), "Listado de Lista de Empaque");
    EXPECT_EQ(ventana->AreaMDI->activeSubWindow()->widget(), listado);
    // The label button works on the entry although the listing is now the active window.
    f->pbImprimir4_EtiquetasEnvase->Click();
    auto *etiquetasEmpaque = ventana->findChild<TfFACTLETQ *>();
    ASSERT_NE(etiquetasEmpaque, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(etiquetasEmpaque->windowTitle(), "Listado de Etiquetas de Envío de Lista de Empaque");
}

// The goods-receipt label listing has no menu item: the receipt entry opens it by class, with
// its selection preset.
TEST_F(ProgramaPrincipal, ElListadoDeEtiquetasDeRecepcionSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    // The selection is left in globals before the opening, and the listing reads them while it is
    // created. Both bounds get the same value, so one line of one receipt is chosen.
    EtiquetasDesdeRegistro = EtiquetasHastaRegistro = QStringLiteral("15");
    EtiquetasDesdeLinea = EtiquetasHastaLinea = QStringLiteral("2");
    EtiquetasDesdeArticulo = EtiquetasHastaArticulo = QStringLiteral("TORN");
    QPointer<QWidget> listado = ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMLETI"), QStringLiteral("fCCOMLETI"));
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->objectName(), "fCCOMLETI");
    EXPECT_EQ(listado->windowTitle(), "Listado de Etiquetas de Registros de Entrada");
    QStringList limites;
    // The boxes are read in the order of the expected text, so the joined string shows at a glance
    // which bound is wrong.
    for (const char *nombre : {"DesdeRegistro", "HastaRegistro", "DesdeLinea", "HastaLinea", "DesdeArticulo", "HastaArticulo"}) {
        QObject *control = listado->findChild<QObject *>(QString::fromLatin1(nombre));
        ASSERT_NE(control, nullptr) << nombre;
        limites << control->property("text").toString();
    }
    EXPECT_EQ(limites.join(u'|'), QStringLiteral("15|15|2|2|TORN|TORN"));
    // The listing has to empty the globals after reading them. Otherwise the next opening, from
    // elsewhere, would inherit this receipt.
    EXPECT_TRUE(EtiquetasDesdeRegistro.isEmpty());
    delete listado.data();
}

// The non-conformity reports listing has no menu item: the report entry opens it by class on
// the report on screen, with its presets, for a user with the right to it.
TEST_F(ProgramaPrincipal, ElListadoDeNoConformidadesSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    for (const TMenuItem *i : ventana->findChildren<TMenuItem *>())
        EXPECT_NE(QString(i->Caption()).remove(u'&'), QStringLiteral("Listado de Informes de No Conformidad"))
            << i->objectName().toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    dialogos.clear();
    // For a user without restrictions the right is granted and the listing may be opened.
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Informes de No Conformidad")));
    // The report number and the date go in through globals, the same value for lower and upper,
    // before the form is created.
    DesdeNumeroInformeInicial = HastaNumeroInformeInicial = 57;
    DesdeFechaInicial = HastaFechaInicial = EncodeDate(2025, 5, 3);
    QPointer<QWidget> listado = ModuloDatos->LlamarPrograma(QStringLiteral("TfCALILDNC"), QStringLiteral("fCALILDNC"),
                                                            QStringLiteral("Create"));
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->objectName(), "fCALILDNC");
    EXPECT_EQ(listado->windowTitle(), "Listado de Informes de No Conformidad");
    QStringList limites;
    for (const char *nombre : {"DesdeNumeroInforme", "HastaNumeroInforme", "DesdeFecha", "HastaFecha"}) {
        QObject *control = listado->findChild<QObject *>(QString::fromLatin1(nombre));
        ASSERT_NE(control, nullptr) << nombre;
        limites << control->property("text").toString();
    }
    // The expected date is written with the program's own conversion, so the comparison holds
    // whatever the date format is.
    const QString fecha = DateToStr(EncodeDate(2025, 5, 3));
    EXPECT_EQ(limites.join(u'|'), QStringLiteral("57|57|") + fecha + u'|' + fecha);
    // The preset is used once: zero again after the opening, which means no preset.
    EXPECT_EQ(DesdeNumeroInformeInicial, 0);
    delete listado.data();

    // The refused half comes last, after the form has been deleted, and tests the right alone
    // without opening anything.
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Listado de Informes de No Conformidad"));
    dialogos.clear();
    EXPECT_FALSE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Informes de No Conformidad")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Informes de No Conformidad")});
}

// The non-conformity report entry has no menu item: the inspection entry and the
// non-conformity query open it by class, for a user with the right to it.
TEST_F(ProgramaPrincipal, LaIntroduccionDeNoConformidadesSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The title is used three times: as the text missing from the menu, as the window caption and
    // as the name under which the right is kept. One constant keeps the three in step.
    const QString titulo = QStringLiteral("Introducción de Informes de No Conformidad");
    for (const TMenuItem *i : ventana->findChildren<TMenuItem *>())
        EXPECT_NE(QString(i->Caption()).remove(u'&'), titulo) << i->objectName().toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    dialogos.clear();
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, titulo));
    QPointer<QWidget> forma = ModuloDatos->LlamarPrograma(QStringLiteral("TfCALINCON"), QStringLiteral("fCALINCON"),
                                                          QStringLiteral("Create"));
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(forma->objectName(), "fCALINCON");
    EXPECT_EQ(forma->windowTitle(), titulo);
    // The boxes and the buttons for the reports of scrapped and recoverable pieces, printing and
    // documents are looked up by name, because other forms reach them that way.
    for (const char *nombre : {"EditNumeroInforme", "EditNumeroDocumento", "pbGenerar_Inutilidad", "pbGenerar2_Recuperable",
                               "pbImprimir", "pbDocumentacionElectronica"})
        EXPECT_NE(forma->findChild<QObject *>(QString::fromLatin1(nombre)), nullptr) << nombre;
    delete forma.data();

    ConfiguracionUsuario("ProgramasNoAccesibles", titulo);
    dialogos.clear();
    // With the title on the user's list the check says no and leaves its notice, and the caller
    // does not get as far as opening the form.
    EXPECT_FALSE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, titulo));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa ") + titulo});
}

// The non-conformity query has no menu item: the inspection entry opens it by class on the
// reports of an article.
TEST_F(ProgramaPrincipal, LaConsultaDeNoConformidadesSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    const QString titulo = QStringLiteral("Consulta de Informes de No Conformidad");
    // None of the menu items may have this title once the access mark has been removed.
    for (const TMenuItem *i : ventana->findChildren<TMenuItem *>())
        EXPECT_NE(QString(i->Caption()).remove(u'&'), titulo) << i->objectName().toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    // Opened through the core module, as the inspection entry does it, and not from the registry
    // directly.
    QPointer<QWidget> forma = ModuloDatos->LlamarPrograma(QStringLiteral("TfCALICINC"), QStringLiteral("fCALICINC"),
                                                          QStringLiteral("Create"));
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(forma->objectName(), "fCALICINC");
    EXPECT_EQ(forma->windowTitle(), titulo);
    // Its access button opens the entry form by class.
    EXPECT_NE(forma->findChild<QObject *>(QStringLiteral("pbAccederA_InformeInspeccion")), nullptr);
    delete forma.data();
}

// The control plans listing has no menu item: the control plans master opens it by class on
// its plan.
TEST_F(ProgramaPrincipal, ElListadoDeGamasSeAbrePorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    const QString titulo = QStringLiteral("Listado de Gamas de Control");
    for (const TMenuItem *i : ventana->findChildren<TMenuItem *>())
        EXPECT_NE(QString(i->Caption()).remove(u'&'), titulo) << i->objectName().toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    // The plan's code has an apostrophe, to see it arrive unchanged in both boxes. The globals are
    // read when the form is created.
    GamaDesdeListado = GamaHastaListado = QStringLiteral("G'1");
    QPointer<QWidget> listado = ModuloDatos->LlamarPrograma(QStringLiteral("TfCALILGAM"), QStringLiteral("fCALILGAM"),
                                                            QStringLiteral("Create"));
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->objectName(), "fCALILGAM");
    EXPECT_EQ(listado->windowTitle(), titulo);
    QStringList limites;
    for (const char *nombre : {"DesdeGama", "HastaGama"}) {
        QObject *control = listado->findChild<QObject *>(QString::fromLatin1(nombre));
        ASSERT_NE(control, nullptr) << nombre;
        limites << control->property("text").toString();
    }
    EXPECT_EQ(limites.join(u'|'), QStringLiteral("G'1|G'1"));
    // The preset has been used up, so a later opening starts with its own values.
    EXPECT_TRUE(GamaDesdeListado.isEmpty());
    delete listado.data();
}

// The control plans master and the inspection labels listing have no menu item: the
// inspection entry opens them by class; the goods-receipt entry opens the inspection entry.
TEST_F(ProgramaPrincipal, ElMaestroDeGamasYLasEtiquetasSeAbrenPorSuClase)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_NE(ModuloDatos, nullptr);
    // Four forms of the quality module, each opened by its class. None may have a menu item in
    // this program.
    const struct
    {
        const char *clase, *nombre, *titulo;
    } formas[] = {{"TfCALIGAMA", "fCALIGAMA", "Maestro de Gamas de Control"},
                  {"TfCALILETI", "fCALILETI", "Listado de Etiquetas de Inspecciones"},
                  {"TfCALIINSP", "fCALIINSP", "Introducción de Inspecciones"},
                  {"TfCALILCER", "fCALILCER", "Listado de Certificados de Calidad"}};
    for (const auto &f : formas) {
        const QString titulo = QString::fromUtf8(f.titulo);
        for (const TMenuItem *i : ventana->findChildren<TMenuItem *>())
            EXPECT_NE(QString(i->Caption()).remove(u'&'), titulo) << i->objectName().toStdString();
        QPointer<QWidget> forma = ModuloDatos->LlamarPrograma(QString::fromLatin1(f.clase), QString::fromLatin1(f.nombre),
                                                              QStringLiteral("Create"));
        ASSERT_NE(forma, nullptr) << f.clase;
        EXPECT_EQ(forma->objectName(), QString::fromLatin1(f.nombre));
        EXPECT_EQ(forma->windowTitle(), titulo);
        // Closed before the next one is opened, so that each form is built without the others
        // around.
        delete forma.data();
    }
}

TEST_F(ProgramaPrincipal, CambioEmpresaActivaLaElegida)
{
    // The user's list allows companies 1 and 2, and the program has started in 1.
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // A module window is opened on purpose: the change of company has to close it, because it
    // works on the data of the old one.
    Item("Globales1")->Click();
    ASSERT_EQ(Abiertos(), QStringList{QStringLiteral("fGENEPARA")});
    // Guarded pointer to the old core module. It turns null when the module is destroyed, which
    // tells a new module from the old one used again.
    const QPointer<TModuloDatos> moduloAnterior(ModuloDatos);
    // The menus are no module windows: closing the windows leaves them alone.
    const QPointer<QMenu> menuAyuda(ventana->Ayuda1->SubMenu());
    const QPointer<QMenuBar> barra(ventana->MainMenu1->MenuBar());

    // The search gives its result as an array of fields, here with the code alone. The filter
    // noted by the hook must offer just the companies of the user's list.
    eleccion = Variant::fromArray({Variant(2)});
    Item("CambioEmpresa1")->Click();
    EXPECT_EQ(busquedas, QStringList{QStringLiteral("EMPRESA|Codigo IN (1, 2)")});
    EXPECT_EQ(CodigoEmpresaActual, 2);
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Vuvuri VIR - DOS: Ofertas de Proveedores"));
    EXPECT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP2"));
    // The old company's windows and data modules are gone; the core module is a new one.
    EXPECT_TRUE(Abiertos().isEmpty());
    // The old module is really gone and not just replaced in the global; its tables were tied to
    // the old connection.
    EXPECT_TRUE(moduloAnterior.isNull());
    EXPECT_NE(ModuloDatos, nullptr);
    EXPECT_TRUE(nucleo->MainFormActivated);
    // Menus are widgets as well, and a closing routine that went through all windows could take
    // them with it. The help menu must also still be the same object.
    EXPECT_FALSE(menuAyuda.isNull());
    EXPECT_FALSE(barra.isNull());
    EXPECT_EQ(ventana->Ayuda1->SubMenu(), menuAyuda.data());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, CambioEmpresaSinCambioNoCierraNada)
{
    Arrancar();
    Item("Globales1")->Click();
    // The pointer is kept to see that the module is not made anew: both choices must leave
    // everything as it is.
    const QPointer<TModuloDatos> modulo(ModuloDatos);
    // The active company again, then a cancelled choice.
    for (const Variant &v : {Variant::fromArray({Variant(1)}), Variant::null()}) {
        // Null stands for a search that was cancelled. The company already active must be treated
        // the same way, without closing windows for nothing.
        eleccion = v;
        Item("CambioEmpresa1")->Click();
        EXPECT_EQ(CodigoEmpresaActual, 1);
        EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fGENEPARA")});
        // The same object as before, so no activation took place.
        EXPECT_EQ(ModuloDatos, modulo.data());
    }
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Vuvuri VIR - UNO: Ofertas de Proveedores"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, CambioAUnaEmpresaNoPermitidaMantieneLaActual)
{
    Arrancar();
    Item("Globales1")->Click();
    // The search is limited to the user's companies, so a code outside the list would not normally
    // come back. It is given here as a plain value and not as an array, and must be refused all
    // the same.
    eleccion = Variant(5);
    Item("CambioEmpresa1")->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Ud. no tiene acceso a esta empresa!")});
    EXPECT_EQ(CodigoEmpresaActual, 1);
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Vuvuri VIR - UNO: Ofertas de Proveedores"));
    // The refusal comes before anything is closed or reconnected: connection, caption and open
    // windows are those of company 1.
    EXPECT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP1"));
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fGENEPARA")});
}

TEST_F(ProgramaPrincipal, LosProgramasInicialesAbrenAlArrancarYAlCambiarDeEmpresa)
{
    // The user's row holds the captions of the programs to open at the start. They are opened once
    // the company is active.
    ConfiguracionUsuario("ProgramasActivos", QStringLiteral("Análisis Comparativo de Ofertas"));
    Arrancar();
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fOPROCCOM")});
    // Later activations do not open them again.
    ventana->FormActivate(ventana);
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fOPROCCOM")});

    // The change closes the windows of the old company and opens the initial programs again in the
    // new one, so the list looks the same although the window is another.
    eleccion = Variant(2);
    Item("CambioEmpresa1")->Click();
    EXPECT_EQ(CodigoEmpresaActual, 2);
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fOPROCCOM")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, LaAyudaSigueALasVentanasAbiertas)
{
    Arrancar();
    const QKeySequence f1(Qt::Key_F1);
    // The handler of the help menu sets captions and shortcuts just before the menu is shown, so
    // it is called directly here.
    ventana->Ayuda1Click(ventana->Ayuda1);
    EXPECT_EQ(ventana->AyudadeMenu->Caption(), QStringLiteral("&Ayuda de Ofertas de Proveedores"));
    EXPECT_EQ(ventana->AcercadeMenu->Caption(), QStringLiteral("A&cerca de Vuvuri VIR - Ofertas de Proveedores"));
    EXPECT_EQ(ventana->LoNuevoDeMenu->Caption(), QStringLiteral("Lo &Nuevo de Ofertas de Proveedores"));
    // F1 belongs to a single item at a time. Without a module window it is the program's help, and
    // the item for the active window is hidden and has no key.
    EXPECT_EQ(ventana->AyudadeMenu->ShortCut(), f1);
    EXPECT_FALSE(ventana->Ayudade->Visible());
    EXPECT_TRUE(ventana->Ayudade->ShortCut().isEmpty());

    Item("Globales1")->Click();
    // With a module window open the key moves over to that window's help. The program's item loses
    // it, since two items with the same key would be ambiguous.
    ventana->Ayuda1Click(ventana->Ayuda1);
    EXPECT_EQ(ventana->Ayudade->Caption(), QStringLiteral("A&yuda de Parámetros Globales"));
    EXPECT_TRUE(ventana->Ayudade->Visible());
    EXPECT_EQ(ventana->Ayudade->ShortCut(), f1);
    EXPECT_TRUE(ventana->AyudadeMenu->ShortCut().isEmpty());

    // F1 alone gives the shortcut back once no module window is open.
    nucleo->CierraFormsAplicacion();
    // The key goes in as a variable because the handler may change it. This is the path of a user
    // who presses F1 without opening the menu, so the captions have not been refreshed since the
    // window was closed.
    int tecla = Qt::Key_F1;
    ventana->FormKeyDown(ventana, tecla, Qt::NoModifier);
    EXPECT_EQ(ventana->AyudadeMenu->ShortCut(), f1);
    EXPECT_FALSE(ventana->Ayudade->Visible());
}

TEST_F(ProgramaPrincipal, LaAyudaAbreSuPaginaONoHayAyuda)
{
    Arrancar();
    // No help address is configured yet, so the click gives a warning and nothing is opened.
    ventana->AyudadeMenuClick(ventana->AyudadeMenu);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No hay ninguna ayuda instalada!")});
    EXPECT_TRUE(abiertas.isEmpty());

    TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("DireccionAyuda"),
                                     QStringLiteral("https://ayuda.example/krmvex?tema=$NumeroAyuda"));
    // The map holds "title=number", one entry for each program. The number takes the place of the
    // mark in the address: 17 for the program, 23 for the window of the global parameters.
    MapaProgramas = QStringList{QStringLiteral("Ofertas de Proveedores=17"), QStringLiteral("Parámetros Globales=23")};
    ventana->AyudadeMenuClick(ventana->AyudadeMenu);
    ventana->IndicedeAyudaClick(ventana->IndicedeAyuda);
    // The active window's number, else the program's.
    Item("Globales1")->Click();
    ventana->AyudadeClick(nullptr);
    ventana->AyudadeClick(ventana->Ayudade);
    // With its entry removed the active window has no number, and the help falls back to the
    // program's 17. The index of the help has no program at all and asks for 0.
    MapaProgramas.removeLast();
    ventana->AyudadeClick(ventana->Ayudade);
    // In order of the clicks: the program's help, the index, the active window's help twice, with
    // and without a sender, and the fallback.
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("https://ayuda.example/krmvex?tema=17"),
                                     QStringLiteral("https://ayuda.example/krmvex?tema=0"),
                                     QStringLiteral("https://ayuda.example/krmvex?tema=23"),
                                     QStringLiteral("https://ayuda.example/krmvex?tema=23"),
                                     QStringLiteral("https://ayuda.example/krmvex?tema=17")}));
    // The kernel's message hook reaches the window's help by name.
    EXPECT_TRUE(ExisteMetodo(ventana, QStringLiteral("AyudaDeClick")));
}

TEST_F(ProgramaPrincipal, LaEtiquetaWebAbreSuDireccion)
{
    Arrancar();
    // An address without a scheme gets the plain HTTP one in front, so that the system recognises
    // it as a web address.
    ventana->IrAPaginaWeb->setText(QStringLiteral("www.ejemplo.com"));
    ventana->IrAPaginaWebClick(ventana->IrAPaginaWeb);
    // An address that has its scheme keeps it.
    ventana->IrAPaginaWeb->setText(QStringLiteral("https://www.ejemplo.com"));
    ventana->IrAPaginaWebClick(ventana->IrAPaginaWeb);
    // Both addresses in the order of the clicks. The second one must not get a second scheme.
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("http://www.ejemplo.com"), QStringLiteral("https://www.ejemplo.com")}));
}

TEST_F(ProgramaPrincipal, ElMenuDeLaVentanaActivaSeMezclaPorGrupos)
{
    Arrancar();
    // The group numbers decide the merging. Items of group 0 and 9 belong to the frame and stay,
    // those of group 1 give way to a child's menu of the same group.
    const std::pair<const char *, int> grupos[] = {{"Aplicacion", 0}, {"Tablas1", 1},   {"Procesos1", 1},
                                                   {"Informes1", 1},  {"Utilidades1", 1}, {"Adicional1", 1},
                                                   {"Ventana1", 1},   {"Ayuda1", 9}};
    for (const auto &[nombre, grupo] : grupos)
        EXPECT_EQ(Item(nombre)->GroupIndex(), grupo) << nombre;
    // Reads the captions from the visible bar itself and not from the menu object, since the
    // merging changes what the bar shows.
    const auto barra = [this] {
        QStringList t;
        for (QAction *a : ventana->MainMenu1->MenuBar()->actions())
            t << a->text();
        return t;
    };
    // The bar before any merging, used again at the end to see that it comes back complete and in
    // the same order.
    const QStringList propios = {"&Aplicación", "&Tablas",    "&Procesos", "&Informes",
                                 "&Utilidades", "A&dicional", "&Ventana",  "&Ayuda"};
    EXPECT_EQ(barra(), propios);

    // A module window with a menu of its own: its working menu takes the place of group 1
    // while it is the active window, and it shows no bar of its own.
    Item("Globales1")->Click();
    // A real module window is taken and given a menu by hand, which makes the case independent of
    // the menus the modules have themselves.
    auto *hijo = qobject_cast<TForm *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(hijo, nullptr);
    auto *menu = new TMainMenu(hijo);
    auto *ficha = new TMenuItem(menu);
    ficha->SetCaption(QStringLiteral("&Ficha"));
    ficha->SetGroupIndex(1);
    menu->Items()->Add(ficha);
    hijo->SetMenu(menu);
    EXPECT_FALSE(menu->MenuBar()->isVisible());
    // One item of group 1 replaces all six of the main menu: the bar goes from eight entries to
    // three, with the child's entry in the middle because its group lies between 0 and 9.
    ventana->MezclarMenuHijoActivo();
    EXPECT_EQ(barra(), (QStringList{"&Aplicación", "&Ficha", "&Ayuda"}));
    // Closing it gives the main menu back.
    nucleo->CierraFormsAplicacion();
    // Part of the closing may still be waiting in the event queue, so it is handled before the bar
    // is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(barra(), propios);
}

TEST(SeleccionEmpresa, SoloLosCodigosNumericosLleganALaSentencia)
{
    // The list goes into an IN condition, so the result has to be numbers separated by commas and
    // nothing else. Empty lines disappear, blanks are trimmed and both kinds of line end are
    // accepted.
    EXPECT_EQ(ListaEmpresasUsuario(QStringLiteral("1\r\n2\r\n")), QStringLiteral("1, 2"));
    EXPECT_EQ(ListaEmpresasUsuario(QStringLiteral(" 3 \n4")), QStringLiteral("3, 4"));
    // An entry that is not a number as a whole is dropped, not cut down to its digits: company 2
    // does not appear, and the codes around it stay.
    EXPECT_EQ(ListaEmpresasUsuario(QStringLiteral("1\r\n2) OR (1=1\r\n5")), QStringLiteral("1, 5"));
    // No companies give an empty text, which the caller has to handle before building a condition
    // with it.
    EXPECT_EQ(ListaEmpresasUsuario(QString()), QString());
}

} // namespace

// The masters of "Tablas" open from the menu for a user with the right, each once, and refuse
// a user without it; their pictures go to the folder KRM_CAPTURAS names.
TEST_F(ProgramaPrincipal, LosMaestrosDeTablasSeAbrenDesdeElMenu)
{
    // Menu item, object name and title of each master. The title serves twice: as the caption to
    // expect and as the name of the right to withdraw.
    const struct
    {
        const char *item, *formulario, *titulo;
    } maestros[] = {{"MaestrodeFormasdePago1", "fFACTPAGO", "Maestro de Formas de Pago"},
                    {"MaestrodeMonedas1", "fFACTMONE", "Maestro de Monedas"},
                    {"MaestrodeEntidadesBancariasySucursales1", "fEFECENTI", "Maestro de Entidades Bancarias y Sucursales"},
                    {"MaestrodeGruposdeAnlisis1", "fGENEGANA", "Maestro de Grupos de Análisis"},
                    {"MaestrodeTransportistas1", "fFACTTRAN", "Maestro de Transportistas"},
                    {"MaestrodeDireccionesdeRecepcin1", "fCCOMDIRE", "Maestro de Direcciones de Recepción"},
                    {"MaestrodeTextos1", "fGENEMTEX", "Maestro de Textos"},
                    {"MaestrodeArtculos1", "fALMAARTI", "Maestro de Artículos"}};
    // The forbidden programs are listed one to a line, like the companies, so all titles go into
    // the one column in a single update.
    QStringList sinDerecho;
    for (const auto &m : maestros) sinDerecho << QString::fromUtf8(m.titulo);
    // The first user may open none of them; then the right is given back.
    ConfiguracionUsuario("ProgramasNoAccesibles", sinDerecho.join(QStringLiteral("\r\n")));
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // First pass, with every title forbidden. Messages are cleared for each item, so the single
    // notice must name the item that was clicked.
    for (const auto &m : maestros) {
        SCOPED_TRACE(m.item);
        dialogos.clear();
        ASSERT_NE(Item(m.item), nullptr);
        EXPECT_TRUE(Item(m.item)->Enabled());
        EXPECT_TRUE(Item(m.item)->Hint().isEmpty());
        Item(m.item)->Click();
        EXPECT_TRUE(Abiertos().isEmpty());
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa ") + QString::fromUtf8(m.titulo)});
    }
    // The right is restored for all of them at once, and the running program obeys without a new
    // start.
    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    dialogos.clear();
    ventana->resize(1280, 960);
    for (const auto &m : maestros) {
        SCOPED_TRACE(m.item);
        // Second pass over the same table, now opening. Earlier windows stay open, so the active
        // one must be the one just asked for.
        Item(m.item)->Click();
        ASSERT_NE(ventana->AreaMDI->activeSubWindow(), nullptr);
        QWidget *forma = ventana->AreaMDI->activeSubWindow()->widget();
        EXPECT_EQ(forma->objectName(), QLatin1String(m.formulario));
        EXPECT_EQ(forma->windowTitle(), QString::fromUtf8(m.titulo));
        QCoreApplication::processEvents();
        if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
            forma->grab().save(capturas + u'/' + QLatin1String(m.formulario) + QStringLiteral(".png"));
    }
    // As many windows as rows in the table: each master opened once and none replaced another.
    EXPECT_EQ(Abiertos().size(), int(std::size(maestros)));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ProgramaPrincipal, LasLineasDeUnPedidoDeClienteEscritoDesdeTextoSeIncorporanDesdeElMenu)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The customer order tables are made by the pedidos module; the rest are opened here so that
    // the direct inserts find them.
    for (const char *tabla : {"CLIENTE", "LALBARAN", "PEDIDOC", "LPEDIDOC"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // A supplier with an order to import into, and the customer whose order will be imported. The
    // purchase order is needed because the import works on the current one.
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Tornillería Norte', 'Normal')",
                            "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) "
                            "VALUES (1, '2026-12-14', 7, 'Tornillería Norte', 'Pendiente', 'Normal')",
                            "INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Montajes del Sur')"})
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString()).isEmpty());
    // A customer order written from text, as a web order's transfer writes it.
    ASSERT_NE(MDPedidos, nullptr);
    // Header and lines come as text: fields as name=value with bars between them, and lines
    // separated by CR and LF. Each line repeats the order's number 50, which ties it to the
    // header.
    ASSERT_TRUE(MDPedidos->GenerarPedido(
        QStringLiteral("NumeroRegistro=50|Fecha=12/01/2027|CodigoCliente=5|Nombre=Montajes del Sur|SuPedido=W-77|Estado=Pendiente|"
                       "TipoPedido=Web"),
        QStringLiteral("NumeroRegistro=50|Linea=1|CodigoArticulo=TORNILLO-M8|Descripcion=Tornillo M8 x 40|Cantidad=400|"
                       "Estado=Pendiente|FechaEntrega=15/01/2027\r\n"
                       "NumeroRegistro=50|Linea=2|CodigoArticulo=TUERCA-M8|Descripcion=Tuerca M8|Cantidad=250|"
                       "Estado=Pendiente|FechaEntrega=20/01/2027"),
        QString()))
        << MDPedidos->UltimoErrorGeneracion.toStdString();
    ventana->resize(1280, 960);
    // Adicional › "Introducción de &Pedidos a Proveedor", then its import of customer orders.
    Item("IntroduccindePedidosaProveedor1")->Click();
    ASSERT_NE(ventana->AreaMDI->activeSubWindow(), nullptr);
    auto *pedidos = qobject_cast<TfCCOMPEDI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(pedidos, nullptr);
    QStringList lineas;
    QString titulo;
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *picker = qobject_cast<TfCCOMIPEC *>(&f);
        // The hook runs for any modal form. Others are left alone, and the title then stays empty,
        // which the check after the dialog reports.
        if (!picker) return;
        titulo = picker->windowTitle();
        // The lines' grid shows the lines of the order the orders' grid stands on.
        EXPECT_EQ(picker->DBGrid2->DataSource(), static_cast<TDataSource *>(picker->DSLTemporal));
        picker->EditCodigoCliente->setText(QStringLiteral("5"));
        // Setting the text does not make the box lose the focus, so its exit handler is called
        // directly. That is the step that looks for the customer's orders.
        picker->EditCodigoClienteExit(picker->EditCodigoCliente);
        // Moving the orders to number 50 makes the lines follow, as the grids do when a user picks
        // an order. The loop then reads the lines of that order.
        picker->Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(50));
        for (picker->LTemporal->First(); !picker->LTemporal->Eof(); picker->LTemporal->Next())
            lineas << picker->LTemporal->FieldByName(QStringLiteral("Linea"))->AsString() + u':'
                          + picker->LTemporal->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u':'
                          + picker->LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsString();
        picker->LTemporal->First();
        // The picture needs a visible form, and inside the hook it has not been drawn yet. It goes
        // back to the first line before, so that the grid shows the order from its beginning.
        picker->show();
        QCoreApplication::processEvents();
        const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
        if (!capturas.isEmpty()) picker->grab().save(capturas + QStringLiteral("/fCCOMIPEC.png"));
        // Left with cancel: the case is about what the picker lists, so nothing is brought into
        // the purchase order.
        picker->pbCancelarClick(picker->pbCancelar);
    };
    pedidos->pbImportar3_PedidoClick(pedidos->pbImportar3_Pedido);
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Seleccionar el Pedido a Incorporar"));
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1:TORNILLO-M8:400"), QStringLiteral("2:TUERCA-M8:250")}));
}

// A customer order entered in its form (opened by its class for a user who may run it) is one
// the purchase order's "Seleccionar el Pedido a Incorporar" lists with its lines; a user
// without the program is told so.
TEST_F(ProgramaPrincipal, UnPedidoDeClienteIntroducidoSeIncorporaAlPedidoDeCompra)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Here the customer order is typed into its form, so its two tables are made as well.
    for (const char *tabla : {"CLIENTE", "LALBARAN", "PEDIDOC", "LPEDIDOC", "PEDIDO", "LPEDIDO"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Tornillería Norte', 'Normal')",
                            "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) "
                            "VALUES (1, '2026-12-14', 7, 'Tornillería Norte', 'Pendiente', 'Normal')",
                            "INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Montajes del Sur')",
                            "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO-M8', 'Tornillo M8'), ('TUERCA-M8', 'Tuerca M8')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")));
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Pedidos de Cliente")));
    // The order entry has no menu item here and is opened by its class, after the right to it has
    // been checked.
    auto *pedidos = qobject_cast<TfPEDIPEDI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfPEDIPEDI"), QStringLiteral("fPEDIPEDI")));
    ASSERT_NE(pedidos, nullptr);
    EXPECT_EQ(pedidos->windowTitle(), QStringLiteral("Introducción de Pedidos de Cliente"));
    pedidos->AgregarClick(nullptr);
    pedidos->EditCodigoCliente->setText(QStringLiteral("5"));
    // The exit handler brings in the customer's data, which typing into the box would set off when
    // the user leaves it.
    pedidos->EditCodigoClienteExit(pedidos->EditCodigoCliente);
    pedidos->pbConformeClick(nullptr);
    // The number is given by the form when the header is confirmed. Zero would mean that the
    // header was not stored, and lines could not belong to it.
    const int numero = pedidos->Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    ASSERT_GT(numero, 0);
    // Appended once, before the loop. Saving a line leaves the table on a new empty one, as when a
    // user types line after line, so the second article needs no further call.
    pedidos->Table2->Append();
    for (const char *articulo : {"TORNILLO-M8", "TUERCA-M8"}) {
        pedidos->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QString::fromLatin1(articulo));
        pedidos->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(120);
        pedidos->Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
        pedidos->GrabarDatos(pedidos->Table2);
    }
    // Drops the empty line left open by the last saving; only the two complete lines are stored,
    // numbered 1 and 2.
    pedidos->Table2->Cancel();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo FROM LPEDIDO ORDER BY Linea")),
              (QStringList{QStringLiteral("1|TORNILLO-M8"), QStringLiteral("2|TUERCA-M8")}));

    // Adicional › "Introducción de &Pedidos a Proveedor", then its import of customer orders.
    Item("IntroduccindePedidosaProveedor1")->Click();
    auto *compras = qobject_cast<TfCCOMPEDI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(compras, nullptr);
    QStringList lineas;
    QString titulo;
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *picker = qobject_cast<TfCCOMIPEC *>(&f);
        if (!picker) return;
        titulo = picker->windowTitle();
        picker->EditCodigoCliente->setText(QStringLiteral("5"));
        picker->EditCodigoClienteExit(picker->EditCodigoCliente);
        // The lines are read only if the order is found. If it is not, the list stays empty and
        // the comparison at the end fails.
        if (picker->Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(numero)))
            for (picker->LTemporal->First(); !picker->LTemporal->Eof(); picker->LTemporal->Next())
                lineas << picker->LTemporal->FieldByName(QStringLiteral("Linea"))->AsString() + u':'
                              + picker->LTemporal->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
        picker->pbCancelarClick(picker->pbCancelar);
    };
    compras->pbImportar3_PedidoClick(compras->pbImportar3_Pedido);
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Seleccionar el Pedido a Incorporar"));
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1:TORNILLO-M8"), QStringLiteral("2:TUERCA-M8")}));

    // The right is withdrawn with the program running and asked for again; the answer must be no,
    // with its notice.
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Introducción de Pedidos de Cliente"));
    dialogos.clear();
    EXPECT_FALSE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Pedidos de Cliente")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Introducción de Pedidos de Cliente")});
}

// A customer's delivery schedule read by the EDI module and turned into a customer order in the
// running program: "Introducción de Pedidos a Proveedor" (main menu), for a user who may run
// it, lists that order and its lines in "Seleccionar el Pedido a Incorporar"; a user without
// the program gets nothing opened.
TEST_F(ProgramaPrincipal, UnPedidoDeClienteGeneradoPorEDISeIncorporaAlPedidoDeCompra)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_NE(MDOdette, nullptr);
    // The EDI import touches many tables: customer, addresses, article codes, message settings,
    // the message itself and the order made from it. All are made before the direct inserts.
    for (const char *tabla : {"CLIENTE", "DIRCCION", "CLIEARTI", "CFGEDI", "DELINS", "LDELINS", "PEDIDO", "LPEDIDO", "ALBARAN",
                              "LALBARAN", "PEDIDOC", "LPEDIDOC", "MONEDA", "SERIE"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // The settings map each field to segment, element and component, counting the segment's tag as
    // element 1. In "BGM+241+E-90" the entry BGM.3.1 gives E-90, and in "QTY+1:400.5" the entry
    // QTY.2.2 gives 400.5. The customer's own code T-M8 is turned into ours through the agreement
    // of customer and article.
    for (const char *sql :
         {"INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Tornillería Norte', 'Normal')",
          "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) "
          "VALUES (1, '2026-12-14', 7, 'Tornillería Norte', 'Pendiente', 'Normal')",
          "DELETE FROM MONEDA",
          "INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)",
          "INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda, CodigoProveedor, CadenaConexionEDI) VALUES "
          "(5, 'Montajes del Sur', 1, 'PROV5', 'CodigoConfigEDIPedidosAbiertos=A1')",
          "INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, PuntoOperacional, DiasTransito) "
          "VALUES (5, 'D1', 'Envio', 'Muelle 2', 'MUELLE 2', 2)",
          "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO-M8', 'Tornillo M8')",
          "INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo, PrecioVenta) "
          "VALUES (5, 'TORNILLO-M8', 'T-M8', 0.125)",
          "INSERT INTO CFGEDI (Codigo, Descripcion, TipoMensaje, FormatoMensaje, Instrucciones) VALUES "
          "('A1', 'Programa de entregas', 'DELFOR', 'EDIFACT', '[CABECERA]\r\nNumeroMensaje=BGM.3.1\r\n"
          "FechaMensaje=BGM.4.1\r\nFormatoMensaje=UNH.3.1\r\n[LINEAS_CABECERA]\r\nCodigoAlternativo=LIN.4.1\r\n"
          "SuPedido=RFF.2.2\r\nPuntoDescarga=LOC.3.1\r\n[LINEAS_LINEAS]\r\nCantidad=QTY.2.2\r\nFechaEntrega=DTM.2.2\r\n')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")))
            << sql;
    const QString fichero = dir.filePath(QStringLiteral("programa.edi"));
    {
        // The file is closed at the end of the inner block, so all of it is on the disk before the
        // import opens it.
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("UNH+1+DELFOR:D'BGM+241+E-90+20270110'LIN+1++T-M8:IN'RFF+ON:W-90'LOC+11+MUELLE 2'"
                "QTY+1:400.5'DTM+2:20270115:102'QTY+1:250'DTM+2:20270122:102'");
    }
    // The import is told the settings, the file and the customer, and returns the number of the
    // message it stored. The same number is then used to make the orders.
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("A1"), fichero, QStringLiteral("5")), QStringLiteral("E-90"));
    ASSERT_TRUE(MDOdette->GenerarPedidosDeCliente(QStringLiteral("E-90"))) << dialogos.join(u'\n').toStdString();
    // The statement's result comes as text. Anything that is not a number, such as an error text,
    // becomes 0 and is caught by the assertion below.
    const int numero = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO WHERE SuPedido = 'W-90'"),
                                                          QStringLiteral("Database"), QString())
                           .toInt();
    ASSERT_GT(numero, 0);

    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Pedidos a Proveedor")));
    Item("IntroduccindePedidosaProveedor1")->Click();
    ASSERT_NE(ventana->AreaMDI->activeSubWindow(), nullptr);
    auto *compras = qobject_cast<TfCCOMPEDI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(compras, nullptr);
    QStringList lineas;
    QString titulo;
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *picker = qobject_cast<TfCCOMIPEC *>(&f);
        if (!picker) return;
        titulo = picker->windowTitle();
        picker->EditCodigoCliente->setText(QStringLiteral("5"));
        picker->EditCodigoClienteExit(picker->EditCodigoCliente);
        // One article with two pairs of quantity and date in the message gives two order lines.
        // They are read here through the picker, as the purchase entry would offer them.
        if (picker->Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(numero)))
            for (picker->LTemporal->First(); !picker->LTemporal->Eof(); picker->LTemporal->Next())
                lineas << picker->LTemporal->FieldByName(QStringLiteral("Linea"))->AsString() + u':'
                              + picker->LTemporal->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u':'
                              + picker->LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsString();
        picker->pbCancelarClick(picker->pbCancelar);
    };
    compras->pbImportar3_PedidoClick(compras->pbImportar3_Pedido);
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Seleccionar el Pedido a Incorporar"));
    // 400.5 and 250 are the two quantities of the message, in its order, both under our article
    // code.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1:TORNILLO-M8:400,5"), QStringLiteral("2:TORNILLO-M8:250")}));

    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Introducción de Pedidos a Proveedor"));
    dialogos.clear();
    // The open window is closed first. Otherwise the click would meet a form already open, and the
    // empty list would not show that the opening was refused.
    compras->close();
    Item("IntroduccindePedidosaProveedor1")->Click();
    EXPECT_TRUE(Abiertos().isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Introducción de Pedidos a Proveedor")});
}

// With risk control on, a line of the order entry (opened by its class) that takes the
// customer over its limit is warned about and posts. KRM_CAPTURAS names a folder for the
// picture of the form.
TEST_F(ProgramaPrincipal, ElPedidoAvisaDelRiesgoSuperadoYGrabaLaLinea)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The risk control reads unpaid effects, delivery notes and orders of the customer, so each of
    // those tables has to exist.
    for (const char *tabla : {"CLIENTE", "ALBARAN", "LALBARAN", "PEDIDO", "LPEDIDO", "COBRO", "PARAFACT", "CLIEARTI"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // The pending effect is booked on the account that the customer's row names, which is how it
    // counts as the customer's debt. The default limit is 0 and the customer has a limit of 100 of
    // its own.
    for (const char *sql : {"DELETE FROM PARAFACT",
                            "INSERT INTO PARAFACT (IdRegistro, ControlRiesgosCliente, LimiteRiesgoPorDefecto) VALUES (1, 'SI', 0)",
                            "INSERT INTO CLIENTE (Codigo, Nombre, CuentaContable, LimiteRiesgo) VALUES (5, 'Montajes del Sur', '43000005', 100)",
                            "INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, FechaVencimiento, CodigoCuenta, Situacion, Importe, Cambio) "
                            "VALUES (2026, 1, 1, '2026-12-31', '43000005', 'Pendiente', 80, 1)",
                            "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO-M8', 'Tornillo M8')",
                            "INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, Descripcion, PrecioVenta) VALUES (5, 'TORNILLO-M8', 'Tornillo M8', 2.5)"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")));
    ASSERT_NE(MDFacturacion, nullptr);
    // The invoicing module holds its parameters from the start-up, when risk control was not yet
    // on.
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    auto *pedidos = qobject_cast<TfPEDIPEDI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfPEDIPEDI"), QStringLiteral("fPEDIPEDI")));
    ASSERT_NE(pedidos, nullptr);
    pedidos->AgregarClick(nullptr);
    pedidos->EditCodigoCliente->setText(QStringLiteral("5"));
    pedidos->EditCodigoClienteExit(pedidos->EditCodigoCliente);
    // Confirming stores the header, whose number the lines need.
    pedidos->pbConformeClick(nullptr);
    const int numero = pedidos->Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    ASSERT_GT(numero, 0);
    // 80 already owed; 10 units at the customer's 2.50 bring it over the limit of 100.
    dialogos.clear();
    pedidos->Table2->Append();
    pedidos->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("TORNILLO-M8"));
    // 10 units at 2.5 make 25, and with the 80 pending that is 105, five over the limit. The price
    // is not set here: it comes from the agreement of customer and article.
    pedidos->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(10);
    pedidos->Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
    pedidos->GrabarDatos(pedidos->Table2);
    // The warning must be among the messages, not necessarily the only one.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡El riesgo supera el límite establecido para el cliente!")))
        << dialogos.join(u'\n').toStdString();
    // A warning does not stop the line: it is stored with its amount of 25.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Importe FROM LPEDIDO WHERE NumeroRegistro = %1").arg(numero)),
              QStringList{QStringLiteral("1|TORNILLO-M8|25")});
    const QString carpeta = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    if (!carpeta.isEmpty()) {
        // The folder is created if it is missing, so the picture is not lost for lack of it.
        QDir().mkpath(carpeta);
        pedidos->grab().save(QDir(carpeta).filePath(QStringLiteral("fPEDIPEDI_riesgo.png")));
    }
}

// On a new company the order entry's "&Introducción de Estructuras Variables" opens the
// variable structure of the current line, whose tables are made when it first opens.
TEST_F(ProgramaPrincipal, LaOrdenAbreLaEstructuraVariableDeSuLinea)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The tables of the variable structure are left out on purpose, because the form has to make
    // them itself when it first opens.
    for (const char *tabla : {"CLIENTE", "LALBARAN", "PEDIDO", "LPEDIDO"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // The line has number 2 and the order number 4, so the two cannot be mistaken for each other
    // in the caption checked below.
    for (const char *sql : {"INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Montajes del Sur')",
                            "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa de taller')",
                            "INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, Estado) VALUES (4, '2026-12-14', 5, 'Pendiente')",
                            "INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, NumeroOrden) "
                            "VALUES (4, 2, 'MESA', 3, 'Pendiente', 0)"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")));
    auto *pedidos = qobject_cast<TfPEDIPEDI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfPEDIPEDI"), QStringLiteral("fPEDIPEDI")));
    ASSERT_NE(pedidos, nullptr);
    QString titulo;
    // The hook reads the globals with which the order entry tells the dialog its order, line and
    // article, and then cancels.
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *estructura = qobject_cast<TfPEDICOMP *>(&f);
        if (!estructura) return;
        titulo = estructura->windowTitle() + u' ' + QString::number(NumeroRegistroEstructura) + u'/'
            + QString::number(LineaRegistroEstructura) + u' ' + CodigoArticuloEstructura;
        estructura->pbCancelarClick(estructura->pbCancelar);
    };
    // The click is made on the menu item of the form, so the binding between the item and its
    // handler is covered too.
    pedidos->IntroduccionEstructurasVariables1->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Introducción de Estructuras Variables 4/2 MESA"));
}

// On a new company the order entry's print button opens the order confirmation by its class,
// preset to the order on screen with the shipped format; listed to a PDF file it prints the
// customer and the lines.
TEST_F(ProgramaPrincipal, LaOrdenAbreSuConfirmacionConElFormatoDeFabrica)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    for (const char *tabla : {"CLIENTE", "LALBARAN", "PEDIDO", "LPEDIDO"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // Names with an apostrophe and a description with double quotes, to see both printed
    // unchanged. 3 pieces at 10 give the 30 that the document must show as 30,00.
    for (const char *sql : {"INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Montajes O''Brien')",
                            "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa de taller')",
                            "INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, Nombre, Estado) "
                            "VALUES (4, '2026-12-14', 5, 'Montajes O''Brien', 'Pendiente')",
                            "INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                            "Estado, NumeroOrden) VALUES (4, 1, 'MESA', 'Mesa \"grande\"', 3, 10, 30, 'Pendiente', 0)"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")));
    auto *pedidos = qobject_cast<TfPEDIPEDI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfPEDIPEDI"), QStringLiteral("fPEDIPEDI")));
    ASSERT_NE(pedidos, nullptr);
    // The listing takes the order on screen, so the header table has to stand on number 4 before
    // the print button is used.
    ASSERT_TRUE(pedidos->Table1->FindKey({Variant(4)}));
    pedidos->pbImprimirClick(nullptr);
    auto *confirmacion = qobject_cast<TfPEDILCNF *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(confirmacion, nullptr);
    EXPECT_EQ(confirmacion->windowTitle(), QStringLiteral("Listado de Confirmación de Pedidos"));
    EXPECT_EQ(confirmacion->DesdeRegistro->text(), QStringLiteral("4"));
    // The shipped format is already chosen on opening, even though this company has just been
    // created.
    EXPECT_EQ(confirmacion->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("PEDCLI"));
    const QString archivo = dir.filePath(QStringLiteral("confirmacion.pdf"));
    // A printer name that begins with "PDF:" followed by a path sends the output to that file.
    // With the preview off nothing waits for a user.
    confirmacion->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    confirmacion->VisualizacionPrevia->setChecked(false);
    confirmacion->pbListarClick(nullptr);
    QProcess texto;
    // The text is taken out with an external tool, the dash sending it to the standard output. If
    // the tool is not installed the process does not start and the wait returns false, which ends
    // the case.
    texto.start(QStringLiteral("pdftotext"), {archivo, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished());
    const QString t = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    // Texts are searched one by one in the flattened output, because their order in the extracted
    // text depends on the page layout.
    for (const char *s : {"CONFIRMACIÓN DE PEDIDO", "Montajes O'Brien", "MESA", "Mesa \"grande\"", "30,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
        QFile::copy(archivo, QDir(capturas).filePath(QStringLiteral("TfPEDILCNF_PedidoCliente.pdf")));
}

// A customer offer entered in its form (opened by its class for a user who may run it) is one
// the requests' "Importar Oferta de Cliente" lists with its offered lines; a user without the
// program is told so.
TEST_F(ProgramaPrincipal, UnaOfertaDeClienteIntroducidaSeImportaDesdeLasSolicitudes)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // A supplier and a request to import into, the customer, and two articles. The offer itself is
    // not inserted: it is typed into its form.
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería Norte')",
                            "INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, EstadoGlobal) "
                            "VALUES (1, '2026-12-14', 7, 'Tornillería Norte', 'Pendiente')",
                            "INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Montajes del Sur')",
                            "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO-M8', 'Tornillo M8'), ('TUERCA-M8', 'Tuerca M8')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")));
    // Answers to come are taken from this list, and with the list empty every question gets a no.
    // So entering the offer goes on with all extras declined.
    QStringList respuestas;
    responder = [&](TfGENEMENS &) {
        const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
        return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
    };
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Ofertas a Clientes")));
    auto *ofertas = qobject_cast<TfOCLIOFER *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfOCLIOFER"), QStringLiteral("fOCLIOFER")));
    ASSERT_NE(ofertas, nullptr);
    EXPECT_EQ(ofertas->windowTitle(), QStringLiteral("Introducción de Ofertas a Clientes"));
    ofertas->AgregarClick(nullptr);
    ofertas->EditCodigoCliente->setText(QStringLiteral("5"));
    ofertas->EditCodigoClienteExit(ofertas->EditCodigoCliente);
    // Stores the header and gives the offer its number, read just below.
    ofertas->pbConformeClick(nullptr);
    const int numero = ofertas->Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
    ASSERT_GT(numero, 0);
    // One append serves for both lines, since saving a line leaves the next one open.
    ofertas->Table2->Append();
    for (const char *articulo : {"TORNILLO-M8", "TUERCA-M8"}) {
        ofertas->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QString::fromLatin1(articulo));
        ofertas->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(100);
        ofertas->GrabarDatos(ofertas->Table2);
    }
    // The empty line that remains after the second saving is discarded before the table is
    // counted.
    ofertas->Table2->Cancel();
    // The case did not set any state: the form gives new lines the state of an offered one, which
    // the import needs later.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Estado FROM LOFERTA ORDER BY Linea")),
              (QStringList{QStringLiteral("1|Ofertada"), QStringLiteral("2|Ofertada")}));
    // The lines keep their calculated marks through the program's set-up of the form.
    ofertas->Table2->First();
    ASSERT_TRUE(ofertas->Table2->Active());
    EXPECT_EQ(ofertas->Table2->RecordCount(), 2);
    // These three columns are calculated and not stored. They are lost when the field list is
    // built again from the table alone, so their presence shows that the set-up of the form kept
    // them.
    for (const char *campo : {"TieneRutaAuxiliar", "DescripcionMargen", "DocumentacionElectronica"})
        EXPECT_NE(ofertas->Table2->FindField(QString::fromLatin1(campo)), nullptr) << campo;
    EXPECT_EQ(ofertas->Table2->FieldByName(QStringLiteral("TieneRutaAuxiliar"))->AsString(), QStringLiteral("NO"));
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty()) {
        QDir().mkpath(capturas);
        ofertas->grab().save(capturas + QStringLiteral("/fOCLIOFER_programa.png"));
    }

    // Procesos › "&Introducción de Solicitudes de Oferta" › "Importar Oferta de Cliente".
    Item("IntroduccindeSolicitudesdeOfertasaProveedores1")->Click();
    auto *solicitudes = qobject_cast<TfOPROSOLI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(solicitudes, nullptr);
    QStringList listadas, lineas;
    // The picker is driven from inside its modal display: customer, list of offers, lines of the
    // current offer, and cancel.
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *picker = qobject_cast<TfOPROIOFC *>(&f);
        if (!picker) return;
        picker->EditCodigoCliente->setText(QStringLiteral("5"));
        picker->EditCodigoClienteExit(picker->EditCodigoCliente);
        // All offers of the customer are walked through, so one from elsewhere would show as an
        // extra number.
        for (picker->Oferta->First(); !picker->Oferta->Eof(); picker->Oferta->Next())
            listadas << picker->Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsString();
        for (picker->LTemporal->First(); !picker->LTemporal->Eof(); picker->LTemporal->Next())
            lineas << picker->LTemporal->FieldByName(QStringLiteral("Linea"))->AsString() + u':'
                          + picker->LTemporal->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u':'
                          + picker->LTemporal->FieldByName(QStringLiteral("Estado"))->AsString();
        picker->pbCancelar->click();
    };
    // The import asks a question first, and the case answers no to it. The picker is still shown.
    respuestas = {QStringLiteral("NO")};
    solicitudes->pbImportar_OfertaClick(nullptr);
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(listadas, QStringList{QString::number(numero)});
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1:TORNILLO-M8:Ofertada"), QStringLiteral("2:TUERCA-M8:Ofertada")}));

    // A user without the program.
    General("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ProgramasNoAccesibles) "
            "VALUES (20, 'Comercial', 'Normal', 'Introducción de Ofertas a Clientes')");
    // The user is inserted with the program already on the list of forbidden ones, and is asked
    // for by code instead of logging in.
    dialogos.clear();
    EXPECT_FALSE(ModuloDatos->AccesoProgramaAutorizado(20, QStringLiteral("Introducción de Ofertas a Clientes")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Introducción de Ofertas a Clientes")});
}


// The offer entry opened by its class for a user with the program: its lines popup launches
// the current line's customer order; its manufacturing order is not part of the program.
TEST_F(ProgramaPrincipal, LaEntradaDeOfertasDeClienteLanzaElPedidoDeSuLinea)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // One offer with one line of 10 at 2. The state "Ofertada" is the one from which a line can be
    // launched.
    for (const char *sql : {"INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Montajes del Sur')",
                            "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO-M8', 'Tornillo M8')",
                            "INSERT INTO OFERTA (NumeroOferta, FechaOferta, CodigoCliente, EstadoGlobal, Cambio) "
                            "VALUES (3, '2026-12-14', 5, 'Ofertada', 1)",
                            "INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoCliente, CodigoArticulo, Descripcion, Cantidad, Precio, "
                            "Importe, Estado, TipoPrecio) VALUES (3, 1, 5, 'TORNILLO-M8', 'Tornillo M8', 10, 2, 20, 'Ofertada', 'Tarifa')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")));
    // The first question is confirmed and the two after it are declined; from then on the empty
    // list declines any other.
    QStringList respuestas{QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
    responder = [&](TfGENEMENS &) {
        const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
        return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
    };
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Ofertas a Clientes")));
    auto *ofertas = qobject_cast<TfOCLIOFER *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfOCLIOFER"), QStringLiteral("fOCLIOFER")));
    ASSERT_NE(ofertas, nullptr);
    // The form opens on the single offer, so the line to launch is the current one.
    ASSERT_EQ(ofertas->Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger(), 3);
    ASSERT_EQ(ofertas->LanzarPedido1->Caption(), QStringLiteral("Lanzar Pedido y Órdenes de Fabricación de las Líneas Seleccionadas"));
    dialogos.clear();
    ofertas->LanzarPedido1->Click();
    // The command covers the customer order and the manufacturing order. The second cannot be made
    // in this program and is reported with its line, without undoing the first.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|No ha sido posible lanzar la Orden de Fabricación de la Línea 1")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro, Linea, NumeroOferta, LineaOferta FROM LPEDIDO")),
              QStringList{QStringLiteral("1|1|3|1")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCliente, Estado FROM PEDIDO")), QStringList{QStringLiteral("5|Pendiente")});
    // The launched line changes its state, and the form shows it without being opened again.
    EXPECT_EQ(ofertas->Table2->FieldByName(QStringLiteral("Estado"))->AsString(), QStringLiteral("Aceptada"));
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty()) {
        QDir().mkpath(capturas);
        ofertas->grab().save(capturas + QStringLiteral("/fOCLIOFER_lanzamiento.png"));
    }
    // The order made is the order entry's like any other.
    auto *pedidos = qobject_cast<TfPEDIPEDI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfPEDIPEDI"), QStringLiteral("fPEDIPEDI")));
    ASSERT_NE(pedidos, nullptr);
    // The order entry is opened without any position given and stands on order 1, the only one
    // there is.
    EXPECT_EQ(pedidos->Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), 1);
    EXPECT_EQ(pedidos->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("TORNILLO-M8"));
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
        pedidos->grab().save(capturas + QStringLiteral("/fPEDIPEDI_desde_oferta.png"));
}

// With auxiliary routes in use, the offer entry opened by its class shows its route panel and
// the panel's pages with one margins page.
TEST_F(ProgramaPrincipal, LaEntradaDeOfertasDeClienteMuestraElPanelDeRutas)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    ASSERT_NE(MDOfertas, nullptr);
    // One parameter row is expected, so the old one is deleted before the one with auxiliary
    // routes is written.
    for (const char *sql : {"DELETE FROM PARAOCLI", "INSERT INTO PARAOCLI (IdRegistro, RutasAuxiliaresActivadas) VALUES (1, 'SI')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")));
    // The offers module had read its parameters at the start. The form decides on its route panel
    // when it is created, so the refresh must come before the opening.
    TModuloDatos::RefrescarTabla(MDOfertas->Parametros);
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Ofertas a Clientes")));
    auto *ofertas = qobject_cast<TfOCLIOFER *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfOCLIOFER"), QStringLiteral("fOCLIOFER")));
    ASSERT_NE(ofertas, nullptr);
    // Asked relative to the form, because the form itself may not be showing on the screen, and a
    // plain visibility test would then say no.
    EXPECT_TRUE(ofertas->PanelRutas->isVisibleTo(ofertas));
    QStringList paginas;
    // The captions in their order on the tab bar. A page that has been taken out does not appear
    // here.
    for (int i = 0; i < ofertas->PageControl3->count(); ++i) paginas << ofertas->PageControl3->tabText(i);
    EXPECT_EQ(paginas, (QStringList{QStringLiteral("Operaciones"), QStringLiteral("Componentes"), QStringLiteral("Op.Alternativas"),
                                    QStringLiteral("Márgenes"), QStringLiteral("Simulador")}));
    // One margins page only: that of the margin tables or the simple one.
    EXPECT_NE(ofertas->PageControl3->indexOf(ofertas->TabTablaMargenes) == -1,
              ofertas->PageControl3->indexOf(ofertas->TabMargenesSimples) == -1);
    // Building the panel opens further tables of the company, and none of them may complain.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// From the article master the customer-offer line query opens preset to the article, and its
// access button opens the offer of the current line.
TEST_F(ProgramaPrincipal, LasLineasDeOfertasAClienteDelArticuloLlevanALaOferta)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Today's date, already between quotes, since the query presets a range of dates that has to
    // include the offer.
    const QString hoy = QStringLiteral("'") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    // The offer's first line is of another article. A query that ignored the article would return
    // two rows, or the wrong one.
    for (const QString &sql :
         {QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Montajes del Sur')"),
          QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO-M8', 'Tornillo M8'), ('TUERCA-M8', 'Tuerca M8')"),
          QStringLiteral("INSERT INTO OFERTA (NumeroOferta, FechaOferta, FechaSolicitud, CodigoCliente, Nombre, EstadoGlobal, "
                         "CodigoMoneda, Cambio) VALUES (60, %1, %1, 5, 'Montajes del Sur', 'Ofertada', 1, 1)")
              .arg(hoy),
          QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, Estado) "
                         "VALUES (60, 1, 'TUERCA-M8', 'Tuerca', 5, 1, 5, 'Ofertada'), "
                         "(60, 2, 'TORNILLO-M8', 'Tornillo', 10, 2, 20, 'Ofertada')")})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString()).startsWith(QLatin1String("Error")));
    Item("MaestrodeArtculos1")->Click();
    auto *maestro = qobject_cast<TfALMAARTI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(maestro, nullptr);
    ASSERT_TRUE(maestro->Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
    // The entry is chosen by position and its caption is checked on the next line, so a new entry
    // in the list makes the case fail with a clear reason.
    maestro->cbAccesoConsultas->SetItemIndex(2);
    ASSERT_EQ(maestro->cbAccesoConsultas->Text(), QStringLiteral("Consulta de Detalle de Ofertas a Cliente"));
    maestro->pbAccederA_Consulta->click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    auto *consulta = qobject_cast<TfOCLIDOFE *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->objectName(), QStringLiteral("fOCLIDOFE"));
    EXPECT_EQ(consulta->EditDesdeArticulo->text() + u'|' + consulta->EditHastaArticulo->text(),
              QStringLiteral("TORNILLO-M8|TORNILLO-M8"));
    EXPECT_TRUE(consulta->PorFechaOferta->isChecked());
    // The denied offers are ticked, and with them the list of reasons can be used: the second
    // depends on the first.
    EXPECT_TRUE(consulta->Denegadas->isChecked() && consulta->ListaMotivos->isEnabled());
    ASSERT_TRUE(consulta->HayFilasCargadas());
    EXPECT_EQ(consulta->ClientDataSet1->RecordCount(), 1);
    EXPECT_EQ(consulta->ClientDataSet1->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    CapturarWidget(*ventana, QStringLiteral("OCLIDOFE_desde_articulo"), QSize(1400, 800));
    // The button's name speaks of something else, but what it opens is the offer entry, placed on
    // the offer of the current row.
    consulta->pbAccederA_InformeInspeccion->click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    auto *oferta = qobject_cast<TfOCLIOFER *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(oferta, nullptr);
    EXPECT_EQ(oferta->windowTitle(), QStringLiteral("Introducción de Ofertas a Clientes"));
    EXPECT_EQ(oferta->Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger(), 60);
}

// From the main menu's purchase-order entry, the DeCA button of an order no DeCA holds asks,
// and "SI" opens the DeCA entry on a new DeCA whose line is that order; the button then shows
// red. KRM_CAPTURAS names a folder for the picture of the DeCA form.
TEST_F(ProgramaPrincipal, ElBotonDeCADelPedidoCreaUnDeCAConElPedido)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    for (const char *tabla : {"TRANSPRT", "PEDIDOC", "LPEDIDOC"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // Order 12 with its supplier's address, a carrier with its vehicle, one line of goods and the
    // company's own data. Each part ends up in the new document: the company as loader, the
    // carrier, the destination and the nature of the goods.
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Tornillería Norte', 'Normal')",
                            "INSERT INTO TRANSPRT (Codigo, Nombre, CIF, MatriculaVehiculo, CanalNotificacion, DireccionNotificacion) "
                            "VALUES (4, 'Transportes Ebro', 'A12345678', '1234-BCD', '1', '600000000')",
                            "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Direccion, CodigoPostal, Poblacion, "
                            "Provincia, CodigoTransporte, Estado, TipoPedido) VALUES (12, '2026-12-14', 7, 'Tornillería Norte', "
                            "'Puerto 8', '48001', 'Bilbao', 'Bizkaia', 4, 'Pendiente', 'Normal')",
                            "INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Descripcion, Cantidad, Estado) "
                            "VALUES (12, 1, 'ALCOHOL', 'Alcohol etílico', 10, 'Pendiente')",
                            "UPDATE PARAGENE SET RazonSocial = 'Bodegas Ribera', Direccion = 'Calle Mayor 1', CodigoPostal = '26001', "
                            "Poblacion = 'Logroño', Provincia = 'La Rioja', CIF = 'B12345678'"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")))
            << sql;
    // The company's data was read at the start and changed just now, so the open table has to read
    // it again.
    ModuloDatos->ParamGenerales->Refresh();
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de documentos DeCA")));
    ventana->resize(1280, 960);
    // Adicional › "Introducción de &Pedidos a Proveedor", on order 12.
    Item("IntroduccindePedidosaProveedor1")->Click();
    auto *pedidos = qobject_cast<TfCCOMPEDI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(pedidos, nullptr);
    ASSERT_TRUE(pedidos->Table1->FindKey({Variant(12)}));
    // Black text means that no document holds this order yet. The colour is the only sign on the
    // form, so it is checked before and after.
    EXPECT_EQ(pedidos->pb_DeCA->palette().color(QPalette::ButtonText), QColor(Qt::black));
    QStringList respuestas{QStringLiteral("SI")};
    responder = [&](TfGENEMENS &) {
        const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
        return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
    };
    dialogos.clear();
    // The handler is called with the button as sender, as a click does it.
    pedidos->pb_DeCA->OnClick(pedidos->pb_DeCA);
    EXPECT_EQ(dialogos.value(0), QStringLiteral("C|El documento DeCA aún no existe para este pedido. ¿Desea generarlo ahora?"));
    auto *deca = qobject_cast<TfFACTFDCA *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(deca, nullptr);
    EXPECT_EQ(deca->windowTitle(), QStringLiteral("Introducción de documentos DeCA"));
    EXPECT_FALSE(deca->pbImportar_DocumentoAux->isVisible());
    // The carrier's name comes through the code in the order, and the loader's from the company's
    // parameters.
    EXPECT_EQ(deca->Table1->FieldByName(QStringLiteral("NombreTransportista"))->AsString(), QStringLiteral("Transportes Ebro"));
    EXPECT_EQ(deca->Table1->FieldByName(QStringLiteral("NombreCargador"))->AsString(), QStringLiteral("Bodegas Ribera"));
    // The document line names its origin, a purchase order with number 12, and the destination is
    // put together from name, street, postal code, town and province of the order.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux, "
                                                     "LugarDestinoEnvio, NaturalezaMercancia FROM LDECA")),
              QStringList{QStringLiteral("1|Compras|12|Tornillería Norte, Puerto 8, 48001 - Bilbao (Bizkaia)|Alcohol etílico")});
    // The order entry has to repaint its button without being told by the user, because the
    // document was made from there.
    EXPECT_EQ(pedidos->pb_DeCA->palette().color(QPalette::ButtonText), QColor(Qt::red));
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    if (!capturas.isEmpty()) {
        QCoreApplication::processEvents();
        deca->grab().save(capturas + QStringLiteral("/fFACTFDCA.png"));
    }
    // Asked again, the order opens the DeCA that holds it, without a question.
    dialogos.clear();
    pedidos->pb_DeCA->OnClick(pedidos->pb_DeCA);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Still one document: the second click found it through the order's number and did not make
    // another.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM DECA")), QStringList{QStringLiteral("1")});
}

// From the main menu's purchase-order entry, a line of an external operation of a
// manufacturing order ("OF:" order "/" sequence) writes and posts the operation's starting
// work report, of operator 0; the operation, started, gets no second one.
TEST_F(ProgramaPrincipal, UnaLineaDeOperacionExternaArrancaSuOperacion)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The work report module touches the order, its operations, reports and materials. They are
    // made here because a new company does not have them until they are opened.
    for (const char *tabla : {"PEDIDOC", "LPEDIDOC", "ORDEN", "OORDEN", "PARTE", "CORDEN", "PARTMAT"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // Manufacturing order 12 has an external operation at sequence 30, which differs from its
    // operation number 40. The report must name both, each in its own column.
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Cincados Norte', 'Normal')",
                            "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) VALUES (12, "
                            "'2026-12-14', 7, 'Cincados Norte', 'Pendiente', 'Normal')",
                            "INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion) VALUES (12, 'PIEZA', 10, 'Abierta')",
                            "INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                            "TipoOperacion, Tarifa, Descripcion) VALUES (12, 30, 'PIEZA', 40, 10, 'Externa', 7.25, 'Cincado')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")))
            << sql;
    // Adicional › "Introducción de &Pedidos a Proveedor", on order 12.
    Item("IntroduccindePedidosaProveedor1")->Click();
    auto *pedidos = qobject_cast<TfCCOMPEDI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(pedidos, nullptr);
    ASSERT_TRUE(pedidos->Table1->FindKey({Variant(12)}));
    dialogos.clear();
    // The same line is entered twice. Both purchase lines are stored, but only the first may start
    // the operation.
    for (int vez = 0; vez < 2; ++vez) {
        pedidos->Table2->Append();
        // The article code is a reference: the order number 12 and, after the slash, the sequence
        // 30.
        pedidos->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("OF:12/30"));
        pedidos->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2.5);
        pedidos->GrabarDatos(pedidos->Table2);
    }
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE CodigoArticulo = 'OF:12/30'")),
              QStringList{QStringLiteral("2")});
    // A single report although there are two lines. It takes the purchase order's date, operator
    // 0, and the component, operation number and rate of the operation itself.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, Fecha, NumeroOrden, NumeroSecuencia, GradoAvance, "
                                                     "PiezasContables, CodigoComponente, NumeroOperacion, Tarifa FROM PARTE")),
              QStringList{QStringLiteral("0|14/12/2026|12|30|1|SI|PIEZA|40|7,25")});
}

// Procesos › "Introducción de &Ofertas de Proveedor": "Generar Especificaciones" on the line
// of an external route operation opens the supplier-operation master (no menu item opens it)
// for a user with its right, on the new specification; without the right only the notice.
TEST_F(ProgramaPrincipal, LaOfertaAbreElMaestroDeEspecificacionesDeOperacionConElDerecho)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    for (const char *tabla : {"OFERTAP", "LOFERTAP", "ARTICULO", "RUTA", "OPERCION", "PROVOPE", "PROVOPER"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // The target of the offer line is a route operation: after the mark come article, route and
    // operation number, separated by slashes. The operation is external and so can have a
    // supplier's price.
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Cincados Norte', 'Normal')",
                            "INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa')",
                            "INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('MESA', 'R1', 'Lacada')",
                            "INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, "
                            "Descripcion) VALUES ('MESA', 'R1', 10, '7', 'Externa', 'Cincado')",
                            "INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, EstadoGlobal, CodigoMoneda, Cambio) "
                            "VALUES (4, '2026-12-14', 7, 'Ofertada', 1, 1)",
                            "INSERT INTO LOFERTAP (NumeroOferta, Linea, Cantidad, Precio, Importe, Estado, CodigoProveedor, "
                            "Destino) VALUES (4, 1, 10, 4.25, 42.5, 'Ofertada', 7, 'RU:MESA/R1/10')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")))
            << sql;
    // Withdrawn before the button is tried. The offer entry itself is not affected and opens as
    // usual.
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Maestro de Especificaciones Proveedor-Operación"));
    Item("IntroduccindeOfertasdeProveedor1")->Click();
    auto *ofertas = qobject_cast<TfOPROOFER *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(ofertas, nullptr);
    ASSERT_TRUE(ofertas->Table1->FindKey({Variant(4)}));
    // The button works on the current line, so there has to be one.
    ASSERT_FALSE(ofertas->Table2->IsEmpty());
    dialogos.clear();
    ofertas->pbGenerar_Especificacion->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Maestro de Especificaciones Proveedor-Operación")});
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fOPROOFER")});
    // The right is checked before anything is written: without it not even the specification is
    // left behind.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM PROVOPE")), QStringList{QStringLiteral("0")});

    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    dialogos.clear();
    ofertas->pbGenerar_Especificacion->Click();
    // The notice announces that the specification does not exist yet, and accepting it creates the
    // record. No other message may appear.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No existe el registro en el Maestro de Especificaciones Proveedor-Operación. "
                                                   "Pulse aceptar para darlo de alta.")});
    auto *maestro = qobject_cast<TfPRODEOPA *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(maestro, nullptr);
    EXPECT_EQ(maestro->objectName(), QStringLiteral("fPRODEOPA"));
    EXPECT_EQ(maestro->windowTitle(), QStringLiteral("Maestro de Especificaciones Proveedor-Operación"));
    // Supplier, article, route and operation come from the offer line's target, the price from the
    // line: 4.25.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Precio "
                                                     "FROM PROVOPE")),
              QStringList{QStringLiteral("7|MESA|R1|10|4,25")});
    // The master shows the route's description, which is not stored in the specification but
    // looked up from the route.
    EXPECT_EQ(maestro->Table1->FieldByName(QStringLiteral("DescripcionRuta"))->AsString(), QStringLiteral("Lacada"));
    // Leaves the master out of editing, so that closing the window at the end of the case has
    // nothing pending.
    maestro->pbCancelarClick(nullptr);
}

// The EDI forms have no menu item in this program: the mailbox opens the message maintenance by
// class for a user with its right; without it only the notice. The maintenance, the
// configuration master and the listing come up with their captions.
TEST_F(ProgramaPrincipal, LosMensajesEDISeAbrenPorSuClaseConElDerecho)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The forms open these tables on a new company. Making them first keeps the messages of the
    // case down to those about rights.
    for (const char *tabla : {"DELINS", "LDELINS", "CFGEDI", "CLIENTE", "DIRCCION", "PEDIDO", "LPEDIDO", "ALBARAN", "LALBARAN"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // The message number has an apostrophe. It travels through three forms below and has to reach
    // each of them whole.
    ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO DELINS (NumeroMensaje, CodigoCliente, FechaMensaje, Tipo) "
                                                                   "VALUES ('M''1', 0, '2026-12-17', 'Pedido Abierto')"),
                                                    QStringLiteral("Database"), QString())
                     .startsWith(QLatin1String("Error")));
    const QString titulo = QStringLiteral("Maestro de Mensajes EDI de Pedidos de Cliente");
    ConfiguracionUsuario("ProgramasNoAccesibles", titulo);
    dialogos.clear();
    EXPECT_FALSE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, titulo));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa ") + titulo});
    // The right is returned before the forms are opened.
    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, titulo));
    auto *mensajes = qobject_cast<TfODETDELI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfODETDELI"), QStringLiteral("fODETDELI")));
    ASSERT_NE(mensajes, nullptr);
    EXPECT_EQ(mensajes->windowTitle(), titulo);
    // The maintenance opens on the single message there is.
    EXPECT_EQ(mensajes->Table1->FieldByName(QStringLiteral("NumeroMensaje"))->AsString(), QStringLiteral("M'1"));
    EXPECT_FALSE(CapturarWidget(*mensajes, QStringLiteral("fODETDELI_Menu")).isNull());
    auto *configuraciones = ModuloDatos->LlamarPrograma(QStringLiteral("TfODETCFGM"), QStringLiteral("fODETCFGM"));
    ASSERT_NE(configuraciones, nullptr);
    EXPECT_EQ(configuraciones->windowTitle(), QStringLiteral("Maestro de Configuración de Mensajes EDI"));
    EXPECT_FALSE(CapturarWidget(*configuraciones, QStringLiteral("fODETCFGM_Menu")).isNull());
    mensajes->pbImprimirClick(nullptr);
    auto *listado = qobject_cast<TfODETLDEL *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(listado, nullptr) << dialogos.join(u'\n').toStdString();
    // Lower and upper bound are the message on screen, so the listing covers that one alone.
    EXPECT_EQ(listado->DesdeNumeroMensaje->text(), QStringLiteral("M'1"));
    EXPECT_EQ(listado->HastaNumeroMensaje->text(), QStringLiteral("M'1"));
    EXPECT_FALSE(CapturarWidget(*listado, QStringLiteral("fODETLDEL_Menu")).isNull());
    // The comparative listing opens on the message, its delivery dates a week before its date.
    mensajes->pbImprimir2_ComparativoClick(nullptr);
    auto *comparativo = qobject_cast<TfODETLDCP *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(comparativo, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(comparativo->DesdeNumeroMensaje->text(), QStringLiteral("M'1"));
    EXPECT_EQ(comparativo->HastaNumeroMensaje->text(), QStringLiteral("M'1"));
    // Seven days before the date of the message, which the form works out by itself.
    EXPECT_EQ(comparativo->DesdeFechaEntrega->text(), QStringLiteral("10/12/2026"));
    EXPECT_FALSE(CapturarWidget(*comparativo, QStringLiteral("fODETLDCP_Menu")).isNull());
    // The import and the FTP mailbox open by their class too.
    auto *importacion = ModuloDatos->LlamarPrograma(QStringLiteral("TfODETIMPE"), QStringLiteral("fODETIMPE"));
    ASSERT_NE(importacion, nullptr);
    EXPECT_EQ(importacion->windowTitle(), QStringLiteral("Importación de Mensajes EDI de Pedidos de Cliente"));
    EXPECT_FALSE(CapturarWidget(*importacion, QStringLiteral("fODETIMPE_Menu")).isNull());
    // The mailbox has to open without any connection being configured, so it must not try to
    // connect while it is created.
    auto *buzon = ModuloDatos->LlamarPrograma(QStringLiteral("TfODETCFTP"), QStringLiteral("fODETCFTP"));
    ASSERT_NE(buzon, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(buzon->windowTitle(), QStringLiteral("Consulta del Buzón FTP"));
    EXPECT_FALSE(CapturarWidget(*buzon, QStringLiteral("fODETCFTP_Menu")).isNull());
    // The two EDI exports come up by class with their captions, on no customer.
    const std::pair<const char *, const char *> exportaciones[] = {
        {"TfODETEDES", "Exportación de Mensajes EDI de Expediciones"},
        {"TfODETEORS", "Exportación de Mensajes EDI de Respuesta de Pedidos de Cliente"}};
    for (const auto &[clase, caption] : exportaciones) {
        // The object name follows from the class: the first two letters are dropped and an f is
        // put in front, so TfODETEDES gives fODETEDES.
        const QString nombre = QStringLiteral("f") + QString::fromLatin1(clase).mid(2);
        QWidget *exportacion = ModuloDatos->LlamarPrograma(QString::fromLatin1(clase), nombre, QStringLiteral("Create"));
        ASSERT_NE(exportacion, nullptr) << clase << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(exportacion->windowTitle(), QString::fromUtf8(caption));
        EXPECT_FALSE(CapturarWidget(*exportacion, nombre + QStringLiteral("_Menu")).isNull());
    }
}

// The routes master has no menu item: the offer's route export and the explosion tree open it
// by class for a user with its right; its print button opens the routes listing on the route
// on screen, which lists that route alone. Without the right only the notice.
TEST_F(ProgramaPrincipal, ElMaestroDeRutasSeAbrePorSuClaseEImprimeSuRuta)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The routes master shows operations, alternatives and components as details, and its listing
    // looks for a print format, so those tables are made too.
    for (const char *tabla : {"ARTICULO", "RUTA", "OPERCION", "OPERALT", "COMPONEN", "PROCESO", "IMPRESO"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // Three routes that share either the article or the route code with another one. Only a filter
    // on both gives a single result.
    for (const char *sql : {"INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa'), ('SILLA', 'Silla')",
                            "INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('MESA', 'R1', 'Lacada'), "
                            "('MESA', 'R2', 'Cruda'), ('SILLA', 'R1', 'Silla')",
                            "INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, "
                            "Descripcion) VALUES ('MESA', 'R2', 10, 'MONT', 'Interna', 'Montaje')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")))
            << sql;
    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Maestro de Rutas"));
    dialogos.clear();
    EXPECT_FALSE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Maestro de Rutas")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Maestro de Rutas")});
    ConfiguracionUsuario("ProgramasNoAccesibles", QString());
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Maestro de Rutas")));
    auto *rutas = qobject_cast<TfPRODRUTA *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODRUTA"), QStringLiteral("fPRODRUTA")));
    ASSERT_NE(rutas, nullptr);
    EXPECT_EQ(rutas->windowTitle(), QStringLiteral("Maestro de Rutas"));
    // The key has two parts, article and route. With R2 chosen the detail shows its one operation.
    ASSERT_TRUE(rutas->Table1->FindKey({Variant(QStringLiteral("MESA")), Variant(QStringLiteral("R2"))}));
    EXPECT_EQ(rutas->Table2->RecordCount(), 1);
    rutas->pbImprimir->Click();
    auto *listado = qobject_cast<TfPRODLDHR *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->windowTitle(), QStringLiteral("Listado de Rutas"));
    EXPECT_EQ(listado->DesdeArticulo->text(), QStringLiteral("MESA"));
    EXPECT_EQ(listado->HastaArticulo->text(), QStringLiteral("MESA"));
    EXPECT_EQ(listado->DesdeRuta->text(), QStringLiteral("R2"));
    EXPECT_EQ(listado->HastaRuta->text(), QStringLiteral("R2"));
    EXPECT_EQ(listado->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("HRUTA"));
    // The case uses a print engine of its own and has the listing fill it, so the rows can be read
    // without printing anything.
    TfGENELIMP motor(QCoreApplication::instance());
    // The two temporary tables are created from the scripts that the listing supplies. They must
    // exist before the listing writes into them.
    ASSERT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfPRODLDHR::ScriptTemporal(), -1));
    ASSERT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfPRODLDHR::ScriptLTemporal(), -1));
    listado->GenerarTemporal(motor);
    QStringList listadas;
    for (motor.Temporal->First(); !motor.Temporal->Eof(); motor.Temporal->Next())
        listadas << motor.Temporal->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u'|'
                        + motor.Temporal->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    // The other route of the same article and the route of the same code are both left out.
    EXPECT_EQ(listadas, QStringList{QStringLiteral("MESA|R2")});
}

// A&dicional › "Introducción de &Pedidos a Proveedor" with the quality parameter
// "GenerarInfInspPedidoC" set: a line of an article with a control plan gets its "PP:"
// inspection report, pending with the plan's lines; changing the line makes it anew, once.
TEST_F(ProgramaPrincipal, UnaLineaDePedidoAProveedorTieneSuInformeDeInspeccion)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The inspection reports need the quality parameters, the control plans with their lines, and
    // the two tables of the reports.
    for (const char *tabla : {"PEDIDOC", "LPEDIDOC", "PARACALI", "GCNTROL", "LGCNTROL", "INSPECC", "LINSPECC", "ARTICULO"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // The plan has two lines, 10 and 20, and the article names it. Its code has an apostrophe, so
    // each statement built from it has to quote it properly.
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Tubos O''Hara', 'Normal')",
                            "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) VALUES (12, "
                            "'2026-12-14', 7, 'Tubos O''Hara', 'Pendiente', 'Normal')",
                            "DELETE FROM PARACALI",
                            "INSERT INTO PARACALI (IdRegistro, GenerarInfInspPedidoC) VALUES (1, 'SI')",
                            "INSERT INTO GCNTROL (Codigo, Descripcion, Modalidad) VALUES ('G''1', 'Tubo', 'Normal')",
                            "INSERT INTO LGCNTROL (Codigo, Linea, Descripcion, Modalidad) VALUES ('G''1', 10, 'Diámetro', 'Normal'), "
                            "('G''1', 20, 'Longitud', 'Normal')",
                            "INSERT INTO ARTICULO (Codigo, Descripcion, CodigoGama) VALUES ('TUBO-20', 'Tubo 20 mm', 'G''1')"})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString())
                         .startsWith(QLatin1String("Error")))
            << sql;
    ASSERT_NE(MDCalidad, nullptr);
    // The quality module must see the parameter that was just switched on; it read its table when
    // the company was activated.
    TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
    Item("IntroduccindePedidosaProveedor1")->Click();
    auto *pedidos = qobject_cast<TfCCOMPEDI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(pedidos, nullptr);
    ASSERT_TRUE(pedidos->Table1->FindKey({Variant(12)}));
    dialogos.clear();
    pedidos->Table2->Append();
    pedidos->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("TUBO-20"));
    pedidos->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(100.5);
    // Saving the line is what makes the report; no other button is pressed.
    pedidos->GrabarDatos(pedidos->Table2);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE NumeroPedido = 12")), QStringList{"1"})
        << dialogos.join(u'\n').toStdString();
    // The document of the report is the purchase order and its line, 12/1 behind the mark. The
    // quantity is that of the line.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, CodigoGama, Estado, CodigoCuenta, CodigoArticulo, "
                                                     "Cantidad FROM INSPECC")),
              QStringList{QStringLiteral("PP:12/1|G'1|Pendiente|0|TUBO-20|100,5")});
    // One report line for each line of the plan, all still pending.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT LineaGamaControl, Estado FROM LINSPECC ORDER BY Linea")),
              (QStringList{QStringLiteral("10|Pendiente"), QStringLiteral("20|Pendiente")}));

    // The line changed: the user is asked; "NO" leaves the report as it was, "SI" makes it
    // anew, once.
    const QString pregunta = QStringLiteral("C|¡La línea del pedido puede tener Informes de Inspección asociados!. ¿Desea "
                                            "generarlos de nuevo?. (Si contesta NO debería ajustarlos manualmente).");
    // Filled again in each pass of the loop with the answer for that pass. With nothing left,
    // further questions get a no.
    QStringList respuestas{QStringLiteral("NO")};
    responder = [&](TfGENEMENS &) {
        const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
        return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
    };
    // Each row holds the answer, the new quantity and what the report must show. After the no it
    // keeps 100.5 although the line now says 12.5; after the yes it takes over 50.25.
    for (const auto &[respuesta, cantidad, informe] :
         {std::tuple{"NO", 12.5, "PP:12/1|100,5"}, std::tuple{"SI", 50.25, "PP:12/1|50,25"}}) {
        SCOPED_TRACE(respuesta);
        respuestas = {QString::fromLatin1(respuesta)};
        dialogos.clear();
        // Saving may have moved the table, so the line is looked for again before it is edited.
        ASSERT_TRUE(pedidos->Table2->Locate(QStringLiteral("Linea"), Variant(1)));
        pedidos->Table2->Edit();
        pedidos->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
        pedidos->GrabarDatos(pedidos->Table2);
        EXPECT_TRUE(dialogos.contains(pregunta)) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, Cantidad FROM INSPECC")),
                  QStringList{QString::fromLatin1(informe)});
        // Making the report anew replaces its lines. Four here would mean that the old ones had
        // been left beside the new.
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LINSPECC")), QStringList{QStringLiteral("2")});
    }
}

namespace {

// A purchase order's inspection reports are listed from its entry, preset to every line of the
// order, for a user with the right; without it the user is told and nothing opens.
TEST_F(ProgramaPrincipal, LosInformesDeInspeccionDelPedidoSeListanDesdeSuEntrada)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // An order without lines is enough, since the range of documents is built from its number.
    for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería Norte')",
                            "INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) "
                            "VALUES (12, '2026-12-14', 7, 'Tornillería Norte', 'Pendiente', 'Normal')"})
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString()).isEmpty());
    Item("IntroduccindePedidosaProveedor1")->Click();
    auto *pedidos = qobject_cast<TfCCOMPEDI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(pedidos, nullptr);
    ASSERT_TRUE(pedidos->Table1->Locate(QStringLiteral("NumeroPedido"), Variant(12)));
    pedidos->pbImprimir2_InformesInspeccion->Click();
    QWidget *listado = ventana->AreaMDI->activeSubWindow()->widget();
    ASSERT_EQ(listado->objectName(), QStringLiteral("fCALILINS")) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(listado->windowTitle(), QStringLiteral("Listado de Informes de Inspección"));
    // The bounds cover all lines of the order when compared as text: "PP:12/1" lies after
    // "PP:12/0000" and before "PP:12/9999".
    EXPECT_EQ(listado->findChild<QLineEdit *>(QStringLiteral("DesdeDocumento"))->text(), QStringLiteral("PP:12/0000"));
    EXPECT_EQ(listado->findChild<QLineEdit *>(QStringLiteral("HastaDocumento"))->text(), QStringLiteral("PP:12/9999"));
    // Deleted so that the last check, which expects the order entry alone, refers to the refused
    // click.
    delete listado;

    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Listado de Informes de Inspección"));
    dialogos.clear();
    pedidos->pbImprimir2_InformesInspeccion->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Informes de Inspección")});
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fCCOMPEDI")});
}

// The article master's consultation "Consulta de Disponibilidad de Componentes" opens the
// availability query on the article.
TEST_F(ProgramaPrincipal, LaDisponibilidadDeComponentesSeConsultaDesdeElMaestroDeArticulos)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The article has a route with an empty code and an empty version, which is the one the query
    // takes when none is given.
    for (const char *sql : {"INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa de roble')",
                            "INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Version) VALUES ('MESA', '', '')"})
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString()).isEmpty());
    Item("MaestrodeArtculos1")->Click();
    auto *articulos = qobject_cast<TfALMAARTI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(articulos, nullptr);
    ASSERT_TRUE(articulos->Table1->Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("MESA"))));
    // The entry is looked for by its caption, so the case does not depend on its position in the
    // list.
    articulos->cbAccesoConsultas->SetItemIndex(articulos->cbAccesoConsultas->findText(QStringLiteral("Consulta de Disponibilidad de Componentes")));
    dialogos.clear();
    articulos->pbAccederA_Consulta->Click();
    QWidget *consulta = ventana->AreaMDI->activeSubWindow()->widget();
    ASSERT_EQ(consulta->objectName(), QStringLiteral("fPRODCDIS")) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(consulta->findChild<QLineEdit *>(QStringLiteral("EditCodigoArticulo"))->text(), QStringLiteral("MESA"));
    // The query starts with one piece, which the user can then raise.
    EXPECT_EQ(consulta->findChild<QLineEdit *>(QStringLiteral("EditCantidad"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The article master's "Ver Operaciones en curso por Artículo" opens the operations in
// progress applied to the article, for a user with the right to them.
TEST_F(ProgramaPrincipal, LasOperacionesEnCursoSeVenDesdeElMaestroDeArticulos)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // The article code has an apostrophe and has to get through the master, the query and its
    // filters. The open order of 12.5 pieces has one operation that makes the article.
    for (const char *sql : {"INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('PA''TA', 'Pata torneada')",
                            "INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion, Fecha, Descripcion) "
                            "VALUES (55, 'PA''TA', 12.5, 'Abierta', '2024-01-08', 'Patas')",
                            "INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                            "Descripcion, SituacionOrden) VALUES (55, 10, 'PA''TA', 1, 12.5, 'Torneado', 'Abierta')"})
        ASSERT_TRUE(TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("Database"), QString()).isEmpty());
    Item("MaestrodeArtculos1")->Click();
    auto *articulos = qobject_cast<TfALMAARTI *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(articulos, nullptr);
    ASSERT_TRUE(articulos->Table1->Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("PA'TA"))));
    // The button is on the stock page, so that page is brought to the front first, as a user would
    // do.
    articulos->PageControl1->setCurrentWidget(articulos->TabStocks);
    // Enabled for this article; a disabled button would ignore the click, and the case would fail
    // later for a less clear reason.
    ASSERT_TRUE(articulos->pbVer_OperacionesEnCurso->isEnabled());
    dialogos.clear();
    articulos->pbVer_OperacionesEnCurso->Click();
    auto *consulta = qobject_cast<TfPRODOFAR *>(ventana->AreaMDI->activeSubWindow()->widget());
    ASSERT_NE(consulta, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(consulta->windowTitle(), QStringLiteral("Consulta de Operaciones en Curso por Artículo"));
    EXPECT_EQ(consulta->EditCodigoArticulo->text(), QStringLiteral("PA'TA"));
    EXPECT_EQ(consulta->EditDescripcionArticulo->text(), QStringLiteral("Pata torneada"));
    // The rows have a text key that begins with the order number filled up to eight digits,
    // 00000055 for order 55. The rest tells the rows of one order apart; this one is the planned
    // quantity.
    EXPECT_TRUE(consulta->Temporal->Locate(QStringLiteral("Clave"), Variant(QStringLiteral("0000005502-Cantidad Prevista"))));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Closed so that the second half can show that the article master is the only window left.
    delete consulta;

    ConfiguracionUsuario("ProgramasNoAccesibles", QStringLiteral("Operaciones en Curso por Artículo"));
    dialogos.clear();
    articulos->pbVer_OperacionesEnCurso->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Operaciones en Curso por Artículo")});
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fALMAARTI")});
}

// The documents the company receives through the platform, written here by the platform's own
// writers of the running program: the company is its own supplier (tax identifier A00000001,
// supplier 7) and its own customer (customer 30), the documents folder "teska" of the test.
class DocumentosPlataformaPorLosMenus : public ProgramaPrincipal
{
protected:
    // Prepares the tables and rows that sending and receiving need. It runs after the start,
    // because the tables belong to the active company. Its assertions end just this function, so
    // each case looks for a fatal failure right after calling it.
    void Preparar()
    {
        for (const char *tabla : {"PARAODET", "PARAGENE", "MONEDA", "FPAGO", "PROVEEDR", "ARTICULO", "CLIENTE", "DIRCCION",
                                  "ALBARAN", "LALBARAN", "PEDIDO", "LPEDIDO", "CLIEARTI", "ENTRADA", "LENTRADA", "PEDIDOC",
                                  "LPEDIDOC", "MOVIMTO", "NALMACEN", "PROVARTI"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        // The folder is the one written into the parameters below. The documents are written
        // there, and the file dialog has to open on it.
        carpeta = dir.filePath(QStringLiteral("teska"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The same tax identifier is given to the company, to supplier 7 and to customer 30. A
        // document sent by the company is thus recognised on the way back as coming from a known
        // supplier or customer.
        for (const QString &sql :
             {QStringLiteral("DELETE FROM PARAODET"),
              QStringLiteral("INSERT INTO PARAODET (IdRegistro, CarpetaDocumentosTESKANET) VALUES (1, '%1')").arg(carpeta),
              QStringLiteral("UPDATE PARAGENE SET CIF = 'A00000001', RazonSocial = 'Talleres Vuvuri, S.L.'"),
              QStringLiteral("DELETE FROM MONEDA"),
              QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"),
              QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (1, 'Recibo')"),
              QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF, CodigoMoneda, CodigoFPago, ModalidadIVA) "
                             "VALUES (7, 'Tornillería Norte', 'A00000001', 1, 1, 'Normal')"),
              QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TOR', 'Tornillo')"),
              // The supplier names the screw by its own code, which is ours.
              QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TOR', 'TOR')"),
              QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoMoneda, CodigoFPago) "
                             "VALUES (30, 'Talleres', 'A00000001', 1, 1)"),
              QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, Cambio) VALUES (1, '%1', 7, 1)").arg(hoy),
              QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Cantidad) "
                             "VALUES (1, 1, 7, 'TOR', 1)")})
            ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString()).startsWith(QLatin1String("Error")))
                << sql.toStdString();
        // The open parameter tables were read before these rows were written. Both modules have to
        // read them again, the company's own data here and the folder just below.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
        ASSERT_NE(MDOdette, nullptr);
        TModuloDatos::RefrescarTabla(MDOdette->Parametros);
    }

    // The hook for the file dialog refers to this fixture, so it is removed before the base takes
    // the fixture apart.
    void TearDown() override
    {
        TOpenDialog::AlEjecutar() = nullptr;
        ProgramaPrincipal::TearDown();
    }

    // The file dialog answers `archivo`, noting the folder it was opened on.
    void ElegirArchivo(const QString &archivo)
    {
        // The file name is captured by value, because the dialog is opened after this function has
        // returned. The folder is noted to see where the user would have started.
        TOpenDialog::AlEjecutar() = [this, archivo](TOpenDialog &d) {
            carpetasDialogo << d.InitialDir();
            d.SetFileName(archivo);
            return true;
        };
    }

    // Folder of the exchanged documents; empty until Preparar has run.
    QString carpeta;
    // The folder of each file dialog that was opened, in order. A single entry shows that the user
    // was asked once.
    QStringList carpetasDialogo;
};

// Tablas › "Maestro de &Proveedores" → "Consulta de Entradas" → "Introducción de Registros de
// Entrada (Recepciones)" on receipt 1 of supplier 7, whose platform import brings in delivery
// note 123 (Alb00000123.xml) and moves to the new receipt; a user without the receipt entry
// is refused on the way.
class RecepcionPorLosMenus : public DocumentosPlataformaPorLosMenus
{
protected:
    // Writes a delivery note as the platform's document, reaches the receipt entry through the
    // menus and imports it there. The user without the right is stopped at the button that opens
    // the receipts.
    void Recorrer(bool conDerecho)
    {
        const QString recepciones = QStringLiteral("Introducción de Registros de Entrada (Recepciones)");
        ConfiguracionUsuario("ProgramasNoAccesibles", conDerecho ? QString() : recepciones);
        Arrancar();
        ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
        Preparar();
        if (HasFatalFailure()) return;
        // The note to be sent, from the company to itself: 12.5 pieces at 10.5 make the 131.25 of
        // the line. Quantity and price must come back unchanged on the receipt.
        for (const QString &sql :
             {QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio, CodigoFPago) "
                             "VALUES (123, '2025-03-10', 30, 'Talleres', 1, 1, 1)"),
              QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                             "Dto1, Dto2, Dto3, PorcentajeIVA, PorcentajeRgo, CodigoCliente) "
                             "VALUES (123, 1, 'TOR', 'Tornillo', 12.5, 10.5, 131.25, 0, 0, 0, 21, 5.2, 30)")})
            ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString()).startsWith(QLatin1String("Error")))
                << sql.toStdString();
        // The sender returns the path of the file it wrote, which is later chosen in the dialog.
        // An empty or different path ends the walk here.
        const QString nota = MDOdette->GenerarAlbaranTeskaNet(123);
        ASSERT_EQ(nota, QDir(carpeta).filePath(QStringLiteral("Alb00000123.xml"))) << dialogos.join(u'\n').toStdString();

        ventana->resize(1280, 960);
        Item("MaestrodeProveedores1")->Click();
        QWidget *maestro = ventana->AreaMDI->activeSubWindow()->widget();
        ASSERT_EQ(maestro->objectName(), "fCCOMPROV");
        auto *proveedores = maestro->findChild<TKRMTable *>(QStringLiteral("Table1"));
        ASSERT_NE(proveedores, nullptr);
        // The consultation is preset to the current supplier, so the master has to stand on
        // supplier 7.
        ASSERT_TRUE(proveedores->Locate(QStringLiteral("Codigo"), Variant(7)));
        auto *selector = maestro->findChild<QComboBox *>(QStringLiteral("cbAccesoConsultas"));
        ASSERT_NE(selector, nullptr);
        selector->setCurrentIndex(selector->findText(QStringLiteral("Consulta de Entradas")));
        ASSERT_TRUE(QMetaObject::invokeMethod(maestro, "pbIrAConsultaClick", Q_ARG(QObject *, maestro)));
        QWidget *consulta = ventana->AreaMDI->activeSubWindow()->widget();
        ASSERT_EQ(consulta->objectName(), "fCCOMCREC");
        auto *filas = consulta->findChild<TDataSet *>(QStringLiteral("ClientDataSet1"));
        ASSERT_NE(filas, nullptr);
        // Receipt 1 was written by Preparar just so that the query has a row from which to open
        // the entry.
        ASSERT_TRUE(filas->Locate(QStringLiteral("NumeroRegistro"), Variant(1)));
        dialogos.clear();
        consulta->findChild<QAbstractButton *>(QStringLiteral("pbAccederA_IntroduccionRegistrosEntrada"))->click();
        // Without the right the walk ends here: one notice and no receipt window. The import
        // cannot be reached.
        if (!conDerecho) {
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa ") + recepciones});
            EXPECT_FALSE(Abiertos().contains(QStringLiteral("fCCOMRECE")));
            return;
        }
        auto *entrada = qobject_cast<TfCCOMRECE *>(ventana->AreaMDI->activeSubWindow()->widget());
        ASSERT_NE(entrada, nullptr) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(entrada->windowTitle(), recepciones);
        // The entry opens on the receipt of the chosen row. The import must later move it away
        // from there.
        EXPECT_EQ(entrada->Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), 1);

        ElegirArchivo(nota);
        entrada->pbImportar3_TESKANET->Click();
        // The dialog was opened once, in the documents folder.
        EXPECT_EQ(carpetasDialogo, QStringList{carpeta});
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // Receipt 2 is the next free number after the existing one. It holds the sender's note
        // number 123 and the supplier found by its tax identifier.
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro, NumeroAlbaran, CodigoProveedor FROM ENTRADA "
                                                         "WHERE NumeroRegistro = 2")),
                  QStringList{QStringLiteral("2|123|7")});
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio FROM LENTRADA "
                                                         "WHERE NumeroRegistro = 2")),
                  QStringList{QStringLiteral("1|TOR|12,5|10,5")});
        // The import also books the goods into stock, with the quantity of the note, and the
        // movement refers to the new receipt.
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, Cantidad FROM MOVIMTO WHERE NumeroDocumento = 2")),
                  QStringList{QStringLiteral("EC|12,5")});
        // The form stands on the new receipt.
        EXPECT_EQ(entrada->Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), 2);
    }
};

// The walk of a user who may enter receipts, down to the stock movement.
TEST_F(RecepcionPorLosMenus, ConElDerechoSeImportaElAlbaranDeLaPlataforma)
{
    Recorrer(true);
}

// The same way with the receipt entry forbidden. The supplier master and its query are still open
// to this user.
TEST_F(RecepcionPorLosMenus, SinElDerechoNoSeAbreLaRecepcion)
{
    Recorrer(false);
}

// The customer-order entry, opened by its class for a user who may run it: its platform import
// (a published method no control is bound to) brings in purchase order 52 the company sent as
// its own customer (Ppr00000052.xml) and moves to the new order.
TEST_F(DocumentosPlataformaPorLosMenus, LaEntradaDePedidosDeClienteImportaElPedidoDeLaPlataforma)
{
    Arrancar();
    ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
    // Called after the start, since it needs the active company's modules.
    Preparar();
    if (HasFatalFailure()) return;
    // Purchase order 52 to supplier 7, who is the company itself: 8 pieces at 12.5 make 100. Read
    // from the other side it becomes a customer order.
    for (const QString &sql :
         {QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, CodigoFPago, Nombre, "
                         "TipoPedido, Estado) VALUES (52, '2025-03-10', 7, 1, 1, 1, 'Tornillería Norte', 'Normal', 'Pendiente')"),
          QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                         "Precio, Importe, Dto1, Dto2, Dto3, PorcentajeIVA, PorcentajeRgo, Estado) "
                         "VALUES (52, 1, 7, 'TOR', 'Tornillo', 8, 12.5, 100, 0, 0, 0, 21, 5.2, 'Pendiente')")})
        ASSERT_FALSE(TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString()).startsWith(QLatin1String("Error")))
            << sql.toStdString();
    // The platform's own writer makes the file, so the import is tested against what the program
    // really sends.
    const QString pedido = MDOdette->GenerarPedidoComprasTeskaNet(52);
    ASSERT_EQ(pedido, QDir(carpeta).filePath(QStringLiteral("Ppr00000052.xml"))) << dialogos.join(u'\n').toStdString();

    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Pedidos de Cliente")));
    auto *pedidos = qobject_cast<TfPEDIPEDI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfPEDIPEDI"), QStringLiteral("fPEDIPEDI")));
    ASSERT_NE(pedidos, nullptr);
    ElegirArchivo(pedido);
    dialogos.clear();
    // No button is bound to the import, so it is reached by its name. The call gives false if the
    // method is not published.
    ASSERT_TRUE(QMetaObject::invokeMethod(pedidos, "pb_QBXClick", Q_ARG(QObject *, pedidos)));
    EXPECT_EQ(carpetasDialogo, QStringList{carpeta});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The sender's order number becomes the customer's reference, while the new order gets the
    // first number of its own. The customer 30 was found by its tax identifier.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro, SuPedido, CodigoCliente, Estado FROM PEDIDO")),
              QStringList{QStringLiteral("1|52|30|Pendiente")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, Estado FROM LPEDIDO")),
              QStringList{QStringLiteral("1|TOR|8|12,5|Pendiente")});
    // The form has moved to the order it has just brought in.
    EXPECT_EQ(pedidos->Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), 1);
}

} // namespace
