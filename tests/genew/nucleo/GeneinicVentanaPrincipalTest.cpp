// The main window's first activation, the dashboard entries, the news document, the help
// videos and the restart after the parameters change.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/db/Field.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Form.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace {

// The main window of a module program as the kernel reaches it.
class TVentanaPrueba : public TForm
{
    Q_OBJECT
public:
    // Builds the least the kernel's activation and dashboard code work on here: a main menu with
    // one top-level entry, and a logo label. The object names are set explicitly on each of them,
    // since an object can only be found by name if it has one.
    TVentanaPrueba() : TForm(nullptr, TFormStyle::fsMDIForm)
    {
        setObjectName(QStringLiteral("fOPROMENU"));
        resize(800, 600);
        MainMenu1 = new TMainMenu(this);
        MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
        Aplicacion = new TMenuItem(this);
        Aplicacion->setObjectName(QStringLiteral("Aplicacion"));
        Aplicacion->SetCaption(QStringLiteral("&Aplicación"));
        MainMenu1->Items()->Add(Aplicacion);
        // Seven entries, with the separator at index 5 and "Salir" at 6. EstadosDeMiDashboard
        // relies on both the count and these positions, so a change here must be carried over
        // there.
        for (const char *t : {"Empresa", "Usuario", "Configuración Personal", "Parámetros", "Cambio de Empresa", "-", "Salir"}) {
            auto *i = new TMenuItem(this);
            i->SetCaption(QString::fromUtf8(t));
            Aplicacion->Add(i);
        }
        ImagenLogotipo = new QLabel(this);
        ImagenLogotipo->setObjectName(QStringLiteral("ImagenLogotipo"));
        // 300 is the starting x that the activation tests compare with: it must stay 300 with the
        // menu bar and become 500 with the side menu.
        ImagenLogotipo->move(300, 10);
    }
    // Q_INVOKABLE lets Qt's meta-object system call this by name, without the caller knowing this
    // class. It only counts, so a test can tell one call from two.
    Q_INVOKABLE void SetOpcionesMenu() { ++opcionesMenu; }

    TMainMenu *MainMenu1;
    TMenuItem *Aplicacion;
    QLabel *ImagenLogotipo;
    int opcionesMenu = 0;
};

// A dashboard form that does nothing but count how often it is built. ModuloConDashboard registers
// it under the class name "TfGENEDASH", and it takes the object name "fGENEDASH" to match.
class TfPRUEDASH : public TForm
{
public:
    explicit TfPRUEDASH(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild)
    {
        setObjectName(QStringLiteral("fGENEDASH"));
        SetCaption(QStringLiteral("Mi Dashboard"));
        ++Creados();
    }
    // The counter is a function-local static, so it outlives each test; TearDown sets it back to 0
    // to keep one test's forms out of the next one's count.
    static int &Creados()
    {
        static int n = 0;
        return n;
    }
};

// Replaces the kernel's ways out (opening a URL, starting a thread, warming up the store, starting
// a program) with lambdas that record the call in a member. The tests act on the kernel and then
// compare those lists.
class VentanaPrincipal : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // the kernel is used.
        if (IsSkipped())
            return;
        ASSERT_TRUE(dir.isValid());
        // The settings live in the test's own temporary folder, so each test starts without an INI
        // file and the user's real one is not touched.
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        // The final "/" is needed because file names are appended to CarpetaPrograma directly, as
        // DocumentoDeNovedades does.
        CarpetaPrograma = dir.path() + u'/';
        principal = std::make_unique<TVentanaPrueba>();
        // The hook hands out a plain pointer while the fixture keeps ownership, which is why
        // TearDown clears the hook before it destroys the window.
        HooksGeneruti().formularioPrincipal = [this] { return principal.get(); };
        area = std::make_unique<QMdiArea>();
        area->resize(800, 600);
        area->show();
        TForm::SetMDIArea(area.get());
        // Returning true tells the caller that the opening succeeded, so no real browser or viewer
        // is started.
        AperturaExterna() = [this](const QUrl &u) {
            abiertos << u.toString();
            return true;
        };
        // The work runs at once on the calling thread, so its effects can be checked as soon as
        // the kernel call returns, with no waiting.
        nucleo->IniciarHiloSegundoPlano = [this](std::function<void()> trabajo) {
            ++hilos;
            trabajo();
        };
        // Flattens the call into one string, "key|model|file1;file2", and adds "|base" only when a
        // service address was given.
        nucleo->WarmUpCoreVectorStore = [this](const QString &clave, const QString &modelo, const QStringList &archivos,
                                               const QString &base) {
            calentamientos << clave + u'|' + modelo + u'|' + archivos.join(u';') + (base.isEmpty() ? QString() : u'|' + base);
        };
        // Records the program and its arguments joined by blanks and reports success. An argument
        // that itself contains blanks can't be told apart in this string.
        nucleo->IniciarPrograma = [this](const QString &programa, const QStringList &argumentos, const QString &) {
            iniciados << programa + u' ' + argumentos.join(u' ');
            return true;
        };
        // Notice already shown unless a test says otherwise.
        NotificacionesVersion = QStringLiteral("Tema,");
    }
    void TearDown() override
    {
        // An empty factory takes the place of the test's form, so that later tests in the same
        // process don't build a TfPRUEDASH.
        RegistrarClaseFormulario(QStringLiteral("TfGENEDASH"), TFabricaFormulario());
        TfPRUEDASH::Creados() = 0;
        AperturaExterna() = nullptr;
        modulo.reset();
        ModuloDatos = nullptr;
        // The child forms go while the area still exists. subWindowList() returns its own list, so
        // deleting the forms doesn't disturb the loop.
        for (QMdiSubWindow *s : area->subWindowList())
            delete s->widget();
        TForm::SetMDIArea(nullptr);
        area.reset();
        // Cleared before the window is destroyed, since the lambda would otherwise return a null
        // or dangling window to later callers.
        HooksGeneruti().formularioPrincipal = nullptr;
        principal.reset();
        NucleoGeneinic::TearDown();
    }

    // Reads from the section named after the Windows user. A missing key gives an empty string, so
    // "never written" and "written empty" look the same to the tests.
    QString LeerINI(const QString &clave) const
    {
        return TIniFile(ArchivoINI).ReadString(QStringLiteral("Configuración ") + GetNombreUsuarioWindows(), clave, QString());
    }
    // Must use the same section as LeerINI. Tests call it before the kernel call that is to find
    // the value.
    void GrabarINI(const QString &clave, const QString &valor)
    {
        TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración ") + GetNombreUsuarioWindows(), clave, valor);
    }
    // Looks the entry up by object name on each call instead of keeping a pointer, so it reflects
    // the menu as it is now. It returns null until the kernel has added the dashboard entries.
    TMenuItem *MiDashboard() const
    {
        for (int i = 0; i < principal->Aplicacion->Count(); ++i)
            if (principal->Aplicacion->Items(i)->objectName() == QLatin1String("MiDashboard"))
                return principal->Aplicacion->Items(i);
        return nullptr;
    }
    // Needed by the tests in which a dashboard form is really built. The global ModuloDatos only
    // borrows the pointer; the fixture owns the module and TearDown clears both.
    void ModuloConDashboard()
    {
        modulo = std::make_unique<TModuloDatos>();
        ModuloDatos = modulo.get();
        modulo->EnlazarServiciosAcceso(true);
        RegistrarClaseFormulario<TfPRUEDASH>(QStringLiteral("TfGENEDASH"));
    }

    QTemporaryDir dir;
    std::unique_ptr<TVentanaPrueba> principal;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<TModuloDatos> modulo;
    QStringList abiertos;
    QStringList calentamientos;
    QStringList iniciados;
    int hilos = 0;
};

// The word "Tema" in NotificacionesVersion marks the notice as shown. Each case gives the list
// before, whether the notice is due, and the list expected afterwards in memory and in the INI
// file.
TEST_F(VentanaPrincipal, AvisoDelNuevoAspectoUnaSolaVez)
{
    AspectoAplicacion = QStringLiteral("RadurozaOscuro");
    // The theme identifier "RadurozaOscuro" appears in the text as two words, "Raduroza Oscuro".
    const QString aviso = QStringLiteral(
        "I|Pralix ERP tiene ahora un nuevo aspecto (tema Raduroza Oscuro). Si desea volver al formato anterior, "
        "o escoger uno nuevo, puede cambiarlo en su Configuración Personal (dentro del menú Aplicación).");
    struct Caso { const char *antes; bool aviso; const char *despues; };
    const Caso casos[] = {
        {"", true, "Tema,"},
        {"Diag,Tema,", false, "Diag,Tema,"},
        {"Tema", false, "Tema"},
        // A word list without its final "," still gets "Tema" as a word of its own.
        {"Diag", true, "Diag,Tema,"},
    };
    for (const Caso &c : casos) {
        dialogos.clear();
        // Removing the file keeps the words and the theme written by the previous case from
        // deciding this one.
        QFile::remove(ArchivoINI);
        NotificacionesVersion = QString::fromLatin1(c.antes);
        // With an empty list no key is written at all, which is the state of a user who has no
        // stored notices.
        if (!NotificacionesVersion.isEmpty())
            GrabarINI(QStringLiteral("Notificaciones_v26_DeCA"), NotificacionesVersion);
        nucleo->MainFormActivateStandard(principal.get());
        // The second activation must add no second notice. MainFormActivated isn't reset between
        // cases, yet "Diag" still expects a notice, so it is the word list that decides and not
        // that flag.
        nucleo->MainFormActivateStandard(principal.get());
        EXPECT_EQ(dialogos, c.aviso ? QStringList{aviso} : QStringList{}) << c.antes;
        EXPECT_EQ(NotificacionesVersion, QString::fromLatin1(c.despues)) << c.antes;
        EXPECT_EQ(LeerINI(QStringLiteral("Notificaciones_v26_DeCA")), QString::fromLatin1(c.despues)) << c.antes;
        // The theme is stored only together with the notice; where no notice is due, the key must
        // stay absent.
        EXPECT_EQ(LeerINI(QStringLiteral("AspectoAplicacion")), c.aviso ? AspectoAplicacion : QString()) << c.antes;
    }
}

// In "Tabulada" mode the form keeps its menu bar and the logo stays where it was, even though a
// side panel width is set.
TEST_F(VentanaPrincipal, PrimeraActivacionConBarraDeMenu)
{
    ModalidadInterfazOperativa = QStringLiteral("Tabulada");
    AnchoPanelLateral = 100;
    nucleo->MainFormActivateStandard(principal.get());
    EXPECT_EQ(principal->Menu(), principal->MainMenu1);
    EXPECT_EQ(principal->opcionesMenu, 1);
    EXPECT_EQ(principal->ImagenLogotipo->x(), 300);
    EXPECT_TRUE(nucleo->MainFormActivated);
    // Only the first activation does this.
    nucleo->MainFormActivateStandard(principal.get());
    EXPECT_EQ(principal->opcionesMenu, 1);
}

// In "Lateral" mode the menu is detached from the form and a side panel takes its place, which
// also moves the logo.
TEST_F(VentanaPrincipal, PrimeraActivacionConMenuLateral)
{
    ModalidadInterfazOperativa = QStringLiteral("Lateral");
    AnchoPanelLateral = 100;
    nucleo->MainFormActivateStandard(principal.get());
    EXPECT_EQ(principal->Menu(), nullptr);
    EXPECT_NE(principal->findChild<QWidget *>(QStringLiteral("PanelGroupBarMenu")), nullptr);
    EXPECT_EQ(principal->opcionesMenu, 1);
    EXPECT_EQ(principal->ImagenLogotipo->x(), 500);
    nucleo->MainFormActivateStandard(principal.get());
    // Still 500 after the second activation: if the shift were applied again, the logo would drift
    // each time the window is activated.
    EXPECT_EQ(principal->ImagenLogotipo->x(), 500);
}

// Takes the dashboard through its states in one run, so each block starts from the menu that the
// previous one left behind.
TEST_F(VentanaPrincipal, EstadosDeMiDashboard)
{
    ModuloConDashboard();
    // Disabled: no entries, no dashboard.
    GrabarINI(QStringLiteral("SituacionInicialMiDashboard"), QStringLiteral("Desactivado"));
    nucleo->AbrirMiDashboard(principal->MainMenu1);
    EXPECT_EQ(MiDashboard(), nullptr);
    EXPECT_EQ(principal->Aplicacion->Count(), 7);
    EXPECT_EQ(TfPRUEDASH::Creados(), 0);

    // Hidden: the entries at positions 5 and 6, the dashboard closed; the next call opens it.
    nucleo->SituacionMiDashboard.clear();
    // The state in memory has just been emptied, so the value in the INI file decides. Other tests
    // set the member directly and need no INI entry.
    GrabarINI(QStringLiteral("SituacionInicialMiDashboard"), QStringLiteral("Oculto"));
    nucleo->AbrirMiDashboard(principal->MainMenu1);
    ASSERT_NE(MiDashboard(), nullptr);
    // The seven original entries plus a separator and "Mi Dashboard". The new pair goes in at 5
    // and 6, pushing the old separator to 7 and "Salir" to 8.
    EXPECT_EQ(principal->Aplicacion->Count(), 9);
    EXPECT_EQ(principal->Aplicacion->Items(5)->Caption(), QStringLiteral("-"));
    EXPECT_EQ(principal->Aplicacion->Items(6), MiDashboard());
    EXPECT_EQ(MiDashboard()->Caption(), QStringLiteral("Mi Dashboard"));
    QStringList titulos;
    for (int i = 0; i < MiDashboard()->Count(); ++i)
        titulos << MiDashboard()->Items(i)->Caption();
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(titulos, (QStringList{"Abrir Mi Dashboard", "Cerrar Mi Dashboard", "-",
                                    "Guardar la Configuración Actual de Mi Dashboard", "-", "Ocultar Mi Dashboard",
                                    "Mostrar Mi Dashboard"}));
    EXPECT_EQ(MiDashboard()->Items(0)->objectName(), QStringLiteral("AbrirMiDashboard"));
    EXPECT_EQ(TfPRUEDASH::Creados(), 0);
    // The hidden start applies once: the state has already moved on to "Activado", which is why
    // the next call builds the form.
    EXPECT_EQ(nucleo->SituacionMiDashboard, QStringLiteral("Activado"));

    // Disabled by hand, so that finding "Cerrar Mi Dashboard" enabled at the end proves that
    // opening the dashboard switched it on.
    MiDashboard()->Items(1)->SetEnabled(false);
    nucleo->AbrirMiDashboard(principal->MainMenu1);
    EXPECT_EQ(TfPRUEDASH::Creados(), 1);
    EXPECT_EQ(principal->Aplicacion->Count(), 9); // no second set of entries
    EXPECT_EQ(MiDashboard()->Count(), 7);
    EXPECT_TRUE(MiDashboard()->Items(1)->Enabled());
}

TEST_F(VentanaPrincipal, MiDashboardMinimizadoSeAbre)
{
    ModuloConDashboard();
    // Unlike "Oculto", this state builds the form on the first call, and the state itself must
    // survive the opening.
    nucleo->SituacionMiDashboard = QStringLiteral("Minimizado");
    nucleo->AbrirMiDashboard(principal->MainMenu1);
    EXPECT_EQ(TfPRUEDASH::Creados(), 1);
    ASSERT_NE(MiDashboard(), nullptr);
    EXPECT_EQ(nucleo->SituacionMiDashboard, QStringLiteral("Minimizado"));
    // An open dashboard is brought forward, not opened twice.
    nucleo->AbrirMiDashboard(principal->MainMenu1);
    EXPECT_EQ(TfPRUEDASH::Creados(), 1);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

// "Oculto" adds the entries without building a form, so this test needs neither the data module
// nor a registered dashboard class.
TEST_F(VentanaPrincipal, LasEntradasDelDashboardLlamanASusManejadores)
{
    nucleo->SituacionMiDashboard = QStringLiteral("Oculto");
    nucleo->AbrirMiDashboard(principal->MainMenu1);
    ASSERT_NE(MiDashboard(), nullptr);
    // Before the dashboard's unit sets them, a click says the dashboard is not available.
    EXPECT_THROW(MiDashboard()->Items(6)->Click(), ENoDisponible);
    QStringList llamadas;
    // The handlers are assigned after the menu entries exist and must still be called, so an entry
    // has to look its handler up at the moment of the click.
    auto &m = nucleo->ManejadoresMiDashboard;
    m.AbrirMiDashboardClick = [&](QObject *) { llamadas << QStringLiteral("Abrir"); };
    m.CerrarMiDashboardClick = [&](QObject *) { llamadas << QStringLiteral("Cerrar"); };
    m.GuardarConfiguracionActualMiDashboardClick = [&](QObject *) { llamadas << QStringLiteral("Guardar"); };
    m.OcultarMiDashboardClick = [&](QObject *) { llamadas << QStringLiteral("Ocultar"); };
    // Reads the caption from the sender, which proves that the handler receives the clicked menu
    // entry itself.
    m.MostrarMiDashboardClick = [&](QObject *s) { llamadas << QStringLiteral("Mostrar:") + s->property("Caption").toString(); };
    // Clicks all seven entries, yet only five calls are expected: the two separators must do
    // nothing.
    for (int i = 0; i < MiDashboard()->Count(); ++i)
        MiDashboard()->Items(i)->Click();
    EXPECT_EQ(llamadas, (QStringList{"Abrir", "Cerrar", "Guardar", "Ocultar", "Mostrar:Mostrar Mi Dashboard"}));
}

TEST_F(VentanaPrincipal, VideoDeAyudaDelBoton)
{
    MapaVideosAyuda = {QStringLiteral("Busqueda_General=ejemplo/video"),
                       QStringLiteral("Alta_Rapida=https://videos.example/alta")};
    TSpeedButton boton;
    // A null abierto means that no video is expected and the warning must appear instead, both for
    // an unknown name and for a hint without parentheses.
    struct Caso { const char *hint; const char *abierto; };
    const Caso casos[] = {
        {"Ayuda (Busqueda General)", "http://ejemplo/video"},
        {"Ayuda (Alta Rapida)", "https://videos.example/alta"},
        {"Ayuda (Sin Video)", nullptr},
        {"Ayuda", nullptr},
    };
    for (const Caso &c : casos) {
        abiertos.clear();
        dialogos.clear();
        boton.SetHint(QString::fromLatin1(c.hint));
        nucleo->MostrarVideoAyuda(&boton);
        if (c.abierto) {
            EXPECT_EQ(abiertos, QStringList{QString::fromLatin1(c.abierto)}) << c.hint;
            EXPECT_TRUE(dialogos.isEmpty()) << c.hint;
        } else {
            EXPECT_TRUE(abiertos.isEmpty()) << c.hint;
            EXPECT_EQ(dialogos, QStringList{"A|¡La URL no es correcta!"}) << c.hint;
        }
    }
    // Only a speed button is served.
    abiertos.clear();
    // A plain object with a valid Hint property: the hint alone would find a video, so only the
    // type of the sender can stop it.
    QObject otro;
    otro.setProperty("Hint", QStringLiteral("Ayuda (Busqueda General)"));
    nucleo->MostrarVideoAyuda(&otro);
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(VentanaPrincipal, DocumentoDeNovedades)
{
    // The document isn't in the temporary folder yet, so the call must warn and open nothing.
    nucleo->VerLoNuevoDe(QStringLiteral("Titulo=Ofertas de Proveedores"));
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(dialogos, QStringList{"A|¡No se puede abrir el archivo con Adobe Reader!."});

    const QString archivo = CarpetaPrograma + QStringLiteral("Lo Nuevo de Pralix ERP 26 DeCA.pdf");
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty file is enough, as the opening is only recorded. The file name here must match the
    // one the kernel builds.
    f.close();
    dialogos.clear();
    nucleo->VerLoNuevoDe(QString());
    // The expected address is built with the same Qt call and toString(), so the blanks in the
    // file name take the same form on both sides.
    EXPECT_EQ(abiertos, QStringList{QUrl::fromLocalFile(archivo).toString()});
    EXPECT_TRUE(dialogos.isEmpty());
}

// Closing the parameters asks whether to restart, and the replaceable responder gives the answer.
// Both answers are run on the same form.
TEST_F(VentanaPrincipal, ReinicioTrasLosParametros)
{
    TForm parametros;
    parametros.show();
    // "NO": the form closes, nothing else.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    nucleo->ParametrosFormClose(&parametros);
    EXPECT_FALSE(parametros.isVisible());
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_EQ(terminaciones, 0);
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos.first(), QStringLiteral("C|Para hacer efectivos los cambios realizados puede ser necesario "
                                               "reiniciar la aplicación. ¿Desea hacerlo ahora?"));

    // "SI": the program starts again with the session's command line and this one ends.
    parametros.show();
    CodigoUsuarioActual = 4;
    // A path with blanks, to check that it reaches the new process whole and unchanged.
    ParametroINI = QStringLiteral("/ruta con blancos/KRMVEX.INI");
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    nucleo->ParametrosFormClose(&parametros);
    ASSERT_EQ(iniciados.size(), 1);
    // Only the start of the command line is compared; what follows "P=" is left open.
    EXPECT_TRUE(iniciados.first().startsWith(QCoreApplication::applicationFilePath() + QStringLiteral(" U=4 I=/ruta con blancos/KRMVEX.INI T= P=")))
        << iniciados.first().toStdString();
    EXPECT_EQ(terminaciones, 1);
    // After "SI" the form is still visible: the request to end the program takes the place of
    // closing it.
    EXPECT_TRUE(parametros.isVisible());
}

TEST_F(VentanaPrincipal, RespuestaWebVacia)
{
    EXPECT_EQ(nucleo->ObtenerRespuestaWebKRM(QStringLiteral("Incidencia=1")), QString());
}

// ---- The AI warm-up over the company's general parameters ----------------------------------

class CalentamientoIA : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so both conditions
        // are checked before the company database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Company 1's database has to exist before it can be activated, and the parameters table
        // is then opened on that connection.
        ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(1));
        nucleo->ActivarBaseDatosEmpresa(1);
        modulo = std::make_unique<TModuloDatos>();
        ModuloDatos = modulo.get();
        TKRMTable *p = modulo->ParamGenerales;
        p->SetDatabaseName(nucleo->Database->objectName());
        p->SetTableName(QStringLiteral("PARAGENE"));
        ASSERT_TRUE(modulo->AbrirEIniciarTablaOK(p));
        // Leaves one current record in the table, which Configuracion later edits.
        p->Append();
        p->FieldByName(QStringLiteral("IdRegistro"))->SetAsString(QStringLiteral("1"));
        p->Post();
        principal = std::make_unique<TForm>();
        nucleo->IniciarHiloSegundoPlano = [this](std::function<void()> trabajo) {
            ++hilos;
            trabajo();
        };
        nucleo->WarmUpCoreVectorStore = [this](const QString &clave, const QString &modelo, const QStringList &archivos,
                                               const QString &base) {
            calentamientos << clave + u'|' + modelo + u'|' + archivos.join(u';') + (base.isEmpty() ? QString() : u'|' + base);
        };
        // The notice counts as shown and the menu bar mode is set, so the activation has neither a
        // dialog nor a side panel to deal with on this plain form.
        NotificacionesVersion = QStringLiteral("Tema,");
        ModalidadInterfazOperativa = QStringLiteral("Tabulada");
    }
    void TearDown() override
    {
        // The form and the module go before the base TearDown, because the module's table uses the
        // database that the base fixture looks after.
        principal.reset();
        modulo.reset();
        ModuloDatos = nullptr;
        BaseDatosDefiniciones::TearDown();
    }
    // Replaces the whole CfgIAG text, made of "Name=Value" lines separated by CR LF. It needs the
    // record that SetUp added, and Post makes the change visible to the kernel.
    void Configuracion(const QString &cfg)
    {
        TKRMTable *p = modulo->ParamGenerales;
        p->Edit();
        p->FieldByName(QStringLiteral("CfgIAG"))->SetAsString(cfg);
        p->Post();
    }

    std::unique_ptr<TModuloDatos> modulo;
    std::unique_ptr<TForm> principal;
    QStringList calentamientos;
    int hilos = 0;
};

// The warm-up needs both an access level other than "Ninguno" and a key that isn't blank. A key
// made only of spaces counts as none, and the "Consultas" case fails for lack of a key, not
// because of its level.
TEST_F(CalentamientoIA, SoloConAccesoYClave)
{
    struct Caso { const char *nivel; const char *cfg; bool hilo; };
    const Caso casos[] = {
        {"Total", "ChatGPTAPIKey=sk-prueba\r\nLangModel=gpt-4o", true},
        {"Ninguno", "ChatGPTAPIKey=sk-prueba\r\nLangModel=gpt-4o", false},
        {"Total", "ChatGPTAPIKey=   \r\nLangModel=gpt-4o", false},
        {"Consultas", "LangModel=gpt-4o", false},
    };
    for (const Caso &c : casos) {
        hilos = 0;
        calentamientos.clear();
        // The warm-up belongs to the first activation, so the flag is put back for each case;
        // otherwise only the first case would test anything.
        nucleo->MainFormActivated = false;
        NivelAccesoIA = QString::fromLatin1(c.nivel);
        Configuracion(QString::fromLatin1(c.cfg));
        nucleo->MainFormActivateStandard(principal.get());
        EXPECT_EQ(hilos, c.hilo ? 1 : 0) << c.nivel << " " << c.cfg;
        EXPECT_EQ(calentamientos, c.hilo ? QStringList{"sk-prueba|gpt-4o|Database.txt;Forgkeys.txt;DBFuncs.txt"}
                                         : QStringList{})
            << c.nivel << " " << c.cfg;
        // Once per run.
        nucleo->MainFormActivateStandard(principal.get());
        EXPECT_EQ(hilos, c.hilo ? 1 : 0);
    }
}

TEST_F(CalentamientoIA, LaClaveGuardadaCifradaLlegaEnClaro)
{
    // Set before CifrarSecreto is called, so that encrypting here and decrypting in the kernel use
    // the same key file, kept in the temporary folder.
    ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
    NivelAccesoIA = QStringLiteral("Total");
    Configuracion(QStringLiteral("ChatGPTAPIKey=") + CifrarSecreto(QStringLiteral("sk-cifrada")) + QStringLiteral("\r\nLangModel=gpt-6-luna"));
    nucleo->MainFormActivateStandard(principal.get());
    EXPECT_EQ(calentamientos, QStringList{"sk-cifrada|gpt-6-luna|Database.txt;Forgkeys.txt;DBFuncs.txt"});
    ArchivoClaveSecretos.clear();
}

// The address arrives as the fourth part. The recorder leaves that part out when it is empty, so
// the other tests also check that no address is passed by default.
TEST_F(CalentamientoIA, LlevaLaDireccionDelServicio)
{
    NivelAccesoIA = QStringLiteral("Total");
    Configuracion(QStringLiteral("ChatGPTAPIKey=sk-prueba\r\nLangModel=gpt-4o\r\nURLBaseIA=http://127.0.0.1:9"));
    nucleo->MainFormActivateStandard(principal.get());
    EXPECT_EQ(calentamientos, QStringList{"sk-prueba|gpt-4o|Database.txt;Forgkeys.txt;DBFuncs.txt|http://127.0.0.1:9"});
}

TEST_F(CalentamientoIA, UnFalloAlPrepararloNoDetieneLaActivacion)
{
    NivelAccesoIA = QStringLiteral("Total");
    Configuracion(QStringLiteral("ChatGPTAPIKey=sk-prueba"));
    // Stands for a system that can't start a thread. The activation must swallow the exception and
    // still finish, with MainFormActivated set.
    nucleo->IniciarHiloSegundoPlano = [](std::function<void()>) { throw std::runtime_error("sin hilos"); };
    EXPECT_NO_THROW(nucleo->MainFormActivateStandard(principal.get()));
    EXPECT_TRUE(nucleo->MainFormActivated);
}

} // namespace

#include "GeneinicVentanaPrincipalTest.moc"
