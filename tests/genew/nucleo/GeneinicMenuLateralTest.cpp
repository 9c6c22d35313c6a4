// The lateral menu of the main window: the menu bar and the favourites bar built from the main
// menu, the toggle, expanding and collapsing, choosing the favourites and searching a menu
// option by its title.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/dialogos/Genebopc.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/dialogos/Genexlis.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"
#include "platform/ui/Form.h"
#include "platform/ui/GroupBar.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace {


// The main window: "MainMenu1" with the top-level items
//   &Ficheros: &Proveedores, -, &Salir
//   -
//   &Procesos: &Introducción de Ofertas, -, &Consultas (-, Por &Proveedor, Por &Artículo),
//              &Oculto (hidden), -, &Cierre de Ofertas
//   &Informes: &Oculto (hidden), -, &Listado
//   &Ventana: &Organizar Iconos
//   A&yuda: &Ayuda de Menu
// Every item counts its clicks by caption.
class VentanaPrincipalLateral : public TForm
{
    Q_OBJECT
public:
    // The tree is built in call order, since Item appends to its parent and returns the new item
    // so that children can be hung from it. The two hidden items are each followed by a "-" to
    // cover both cases: in "&Procesos" visible items come before it, in "&Informes" nothing
    // visible does.
    VentanaPrincipalLateral()
    {
        setObjectName(QStringLiteral("fOPROMENU"));
        resize(800, 600);
        MainMenu1 = new TMainMenu(this);
        MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
        TMenuItem *raiz = MainMenu1->Items();
        TMenuItem *ficheros = Item(raiz, "&Ficheros");
        Item(ficheros, "&Proveedores");
        Item(ficheros, "-");
        Item(ficheros, "&Salir");
        Item(raiz, "-");
        TMenuItem *procesos = Item(raiz, "&Procesos");
        Item(procesos, "&Introducción de Ofertas");
        Item(procesos, "-");
        TMenuItem *consultas = Item(procesos, "&Consultas");
        Item(consultas, "-");
        Item(consultas, "Por &Proveedor");
        Item(consultas, "Por &Artículo");
        Item(procesos, "&Oculto")->SetVisible(false);
        Item(procesos, "-");
        Item(procesos, "&Cierre de Ofertas");
        TMenuItem *informes = Item(raiz, "&Informes");
        Item(informes, "&Oculto")->SetVisible(false);
        Item(informes, "-");
        Item(informes, "&Listado");
        Item(Item(raiz, "&Ventana"), "&Organizar Iconos");
        Item(Item(raiz, "A&yuda"), "&Ayuda de Menu");
    }

    // Makes an item owned by the form, wires its click and appends it to the parent. The caption
    // goes through fromUtf8 because the literals hold accented letters.
    TMenuItem *Item(TMenuItem *padre, const char *caption)
    {
        auto *item = new TMenuItem(this);
        item->SetCaption(QString::fromUtf8(caption));
        // The caption is read when the click happens, not when the item is made, so a later
        // SetCaption shows up in the log. The cast is unchecked, so the handler must only be fired
        // with a TMenuItem as Sender. Submenus and separators get the handler too, which lets a
        // test see a submenu such as "&Consultas" being run.
        item->OnClick = [this](QObject *Sender) { pulsados << static_cast<TMenuItem *>(Sender)->Caption(); };
        padre->Add(item);
        return item;
    }

    // The item reached by captions from the top.
    TMenuItem *Ruta(const QStringList &captions) const
    {
        // Goes down one level per caption, comparing the exact text with its "&".
        // Ruta({"&Procesos", "&Consultas"}) finds "&Procesos" among the top items and then
        // "&Consultas" among its children. A caption that is missing at its level gives null, and
        // an empty list gives the root item.
        TMenuItem *item = MainMenu1->Items();
        for (const QString &c : captions) {
            TMenuItem *siguiente = nullptr;
            // The loop stops at the first match, so of two siblings with the same caption the
            // earlier one is taken.
            for (int i = 0; i < item->Count() && !siguiente; ++i)
                if (item->Items(i)->Caption() == c) siguiente = item->Items(i);
            if (!siguiente) return nullptr;
            item = siguiente;
        }
        return item;
    }

    // Q_INVOKABLE lets Qt's meta-object system call this by name. It goes through the global
    // fGENEINIC, which must therefore be set whenever a test rebuilds the menu.
    Q_INVOKABLE void SetOpcionesMenu() { fGENEINIC->RebuildMainMenu(MainMenu1); }

    // A plain pointer that is not cleared if the menu is deleted; after that neither Ruta nor
    // SetOpcionesMenu may be called.
    TMainMenu *MainMenu1;
    // Captions in the order they were clicked, with their "&"; an item clicked twice appears
    // twice.
    QStringList pulsados;
};

// The fixture gives each test a main window and the lateral interface settings. A test that needs
// the user's favourites calls CrearModulo first and Construir afterwards, because the rebuild is
// what fills the bars. The helpers below turn the bars into plain string lists so that whole
// groups can be compared at once.
class MenuLateral : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be checked
        // here before going on. TearDown still runs after a skip, which is why it must cope with a
        // window and a module that were never made.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        ModalidadInterfazOperativa = QStringLiteral("Lateral");
        AnchoPanelLateral = 100;
        FuenteAplicacion = QFont(QStringLiteral("Sans"), 8);
        CodigoUsuarioActual = 1;
        CodigoEmpresaActual = 1;
        principal = std::make_unique<VentanaPrincipalLateral>();
        // The hook captures the fixture and reads the pointer at each call, so it must be removed
        // before the window is destroyed.
        HooksGeneruti().formularioPrincipal = [this] { return principal.get(); };
    }
    void TearDown() override
    {
        // The callbacks set by the tests capture local variables of the test body by reference.
        // Those are gone by now, so the callback is dropped before anything else is taken down.
        TForm::AlMostrarModal() = nullptr;
        HooksGeneruti().formularioPrincipal = nullptr;
        // The MDI area of the window test is a local of that test and no longer exists here; this
        // drops the pointer to it.
        TForm::SetMDIArea(nullptr);
        principal.reset();
        // Only the tests that called CrearModulo have a module. It is destroyed while its
        // connections are still assigned and the databases still open; then the global pointer to
        // it and the function that captures this fixture are cleared.
        if (modulo) {
            modulo.reset();
            ModuloDatos = nullptr;
            AsignarConexionesKernel(TConexionesKernel());
        }
        NucleoGeneinic::TearDown();
    }

    // A general database with the user 1, whose "Favoritos" value is the text, and the data
    // module over it.
    void CrearModulo(const QString &favoritos)
    {
        // The temporary directory's path is part of the server name, so fixtures with different
        // directories do not share a server.
        const QString servidor = QStringLiteral("SRV_") + dir.path();
        TADOConnection::RegisterServer(servidor, dir.path());
        // Both databases have to exist in the server before Conectar opens a connection to them.
        auto srv = server::Server::open(dir.path());
        srv->createDatabase(QStringLiteral("EMP1"));
        srv->createDatabase(QStringLiteral("GENERAL"));
        Conectar(database, QStringLiteral("Database"), QStringLiteral("EMP1"), servidor);
        Conectar(general, QStringLiteral("DatabaseGeneral"), QStringLiteral("GENERAL"), servidor);
        // Hands out pointers to members of the fixture, so the assignment may not outlive it;
        // TearDown replaces it with an empty one.
        AsignarConexionesKernel([this](QObject *) { return QList<TKRMDatabase *>{&database, &general}; });
        AliasBaseDatosGeneral = QStringLiteral("GENERAL");
        general.Execute(QStringLiteral(
            "CREATE TABLE USUARIO (Codigo int NOT NULL, Nombre varchar(60), Categoria varchar(15), "
            "ClaveAcceso varchar(255), CodigoUsuarioPerfil int, Empresas text, Configuracion text, "
            "ProgramasNoAccesibles text, ProgramasSoloLectura text, ProgramasActivos text, Favoritos text, "
            "CONSTRAINT USUARIO_Clave1 PRIMARY KEY (Codigo))"));
        // Quotes in the favourites are doubled for the SQL literal: a title like D'Or is written
        // D''Or and stored as D'Or. The text is copied first because replace changes the string in
        // place and the parameter is const. Line breaks go into the literal as they are.
        general.Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso, "
                                       "CodigoUsuarioPerfil, Empresas, Configuracion, ProgramasNoAccesibles, "
                                       "ProgramasSoloLectura, ProgramasActivos, Favoritos) VALUES "
                                       "(1, 'Ana', 'Normal', '', 0, '', '', '', '', '', '")
                        + QString(favoritos).replace(u'\'', QStringLiteral("''")) + QStringLiteral("')"));
        // The module is made as without a kernel form and a company: it only opens its own
        // tables.
        TfGENEINIC *kernel = fGENEINIC;
        // The kernel pointer, the hooks and the company code are set aside just while the module
        // is created, and are put back below. Leaving fGENEINIC null would break SetOpcionesMenu,
        // which calls through it.
        fGENEINIC = nullptr;
        const GenemoduHooks enlaces = HooksGenemodu();
        HooksGenemodu() = GenemoduHooks{};
        CodigoEmpresaActual = 0;
        modulo = std::make_unique<TModuloDatos>();
        // The creation handler is called by hand, and it has to run before the globals are
        // restored, while the company code is still 0.
        modulo->ModuloDatosCreate(modulo.get());
        HooksGenemodu() = enlaces;
        fGENEINIC = kernel;
        CodigoEmpresaActual = 1;
        ModuloDatos = modulo.get();
        // Drops whatever messages the creation left, so that a test which expects no dialogs, or
        // exactly one, counts its own.
        dialogos.clear();
    }

    // Sets up one connection and opens it. The login prompt is turned off because nobody is there
    // to answer it.
    static void Conectar(TKRMDatabase &db, const QString &nombre, const QString &catalogo, const QString &servidor)
    {
        db.setObjectName(nombre);
        db.SetDatabaseName(catalogo);
        db.SetServerName(servidor);
        db.SetUserName(QStringLiteral("sa"));
        db.SetLoginPrompt(false);
        // The connection string is read after the names, the server and the user are set, and is
        // assigned before Open, so it has to stay between the two.
        db.SetConnectionString(db.GetConnectionString());
        db.Open();
    }

    // The stored "Favoritos" value of the user 1.
    QString FavoritosGuardados()
    {
        // Reads the value back with a query of its own, so a test checks what was really stored
        // and not what the bars show. It counts on CrearModulo having inserted the row, since it
        // does not check for an empty result.
        TKRMQuery q(nullptr);
        q.SetDatabaseName(QStringLiteral("GENERAL"));
        q.SetSQLText(QStringLiteral("SELECT Favoritos FROM USUARIO WHERE Codigo = 1"));
        q.Open();
        return q.FieldByName(QStringLiteral("Favoritos"))->AsString();
    }

    // The header of this program's and company's section in the "Favoritos" text. With an
    // executable called pruebas.exe it is "[pruebas_1]", where 1 is the company code the fixture
    // sets; completeBaseName removes the last suffix only.
    static QString Seccion()
    {
        return u'[' + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral("_1]");
    }

    // The order matters: the creation makes the empty bars and the rebuild then fills them from
    // the menu. For stored favourites to show, CrearModulo must have run before this.
    void Construir()
    {
        nucleo->CreacionMenuLateral(principal.get());
        principal->SetOpcionesMenu();
    }

    // Looks a control up by type and object name at any depth below the main window. The result is
    // null when there is none, so the accessors below can return null before the bars are made.
    template <class T>
    T *Componente(const char *nombre) const
    {
        return principal->findChild<T *>(QString::fromLatin1(nombre));
    }
    TRzGroupBar *BarraMenu() const { return Componente<TRzGroupBar>("GroupBarMenu"); }
    TRzGroupBar *BarraFavoritos() const { return Componente<TRzGroupBar>("GroupBarFavoritos"); }
    TSpeedButton *Conmutador() const { return Componente<TSpeedButton>("pbConmutarMenu"); }

    static QStringList Titulos(const TRzGroupBar *barra)
    {
        QStringList t;
        for (int i = 0; i < barra->GroupCount(); ++i) t << barra->Groups(i)->Caption();
        return t;
    }
    // "caption/level" of every item of the group; dividers read "·".
    static QStringList Items(const TRzGroup *grupo)
    {
        QStringList t;
        for (int i = 0; i < grupo->Count(); ++i) {
            const TRzGroupItem *item = grupo->Items(i);
            // A divider is a caption made wholly of dots, whatever its length: "···" has size 3
            // and equals three dots in a row. Without the first condition an empty caption would
            // count as a divider too, because it equals a run of length 0.
            const bool divisor = !item->Caption().isEmpty()
                                 && item->Caption() == QString(item->Caption().size(), u'·');
            // An item "&Listado" at the first level reads "&Listado/0", and one inside a submenu
            // ends in "/1".
            t << (divisor ? QStringLiteral("·") : item->Caption()) + u'/' + QString::number(item->IndentLevel());
        }
        return t;
    }
    // The first group with exactly this title, or null. Group titles carry no "&", so "Procesos"
    // is passed and not "&Procesos".
    static TRzGroup *Grupo(const TRzGroupBar *barra, const QString &titulo)
    {
        for (int i = 0; i < barra->GroupCount(); ++i)
            if (barra->Groups(i)->Caption() == titulo) return barra->Groups(i);
        return nullptr;
    }

    // Declared first so that it is destroyed last: the module, the connections and the window go
    // before the directory that holds the database files is removed.
    QTemporaryDir dir;
    std::unique_ptr<VentanaPrincipalLateral> principal;
    // The company's database EMP1 and the GENERAL one, which holds the USUARIO table.
    TKRMDatabase database, general;
    // Stays null unless CrearModulo is called, and TearDown uses that to tell whether there is
    // anything to undo. It is declared after the databases, so it would be destroyed before them
    // in any case.
    std::unique_ptr<TModuloDatos> modulo;
};

} // namespace

// Only the creation runs here, without a rebuild, which is why both bars are expected to be hidden
// and no module is needed.
TEST_F(MenuLateral, TheCreationMakesThePanelToolBarAndBarsOnce)
{
    nucleo->CreacionMenuLateral(principal.get());
    auto *panel = Componente<TPanel>("PanelGroupBarMenu");
    ASSERT_NE(panel, nullptr);
    // The fixture sets AnchoPanelLateral to 100, so that setting is not taken as the panel's width
    // just as it stands.
    EXPECT_EQ(panel->width(), 200);
    auto *herramientas = Componente<TPanel>("ToolBarGroupBarMenu");
    ASSERT_NE(herramientas, nullptr);
    EXPECT_EQ(herramientas->parent(), panel);
    EXPECT_EQ(herramientas->height(), nucleo->ScaleValue(28));

    struct Boton
    {
        const char *nombre;
        const char *hint;
        const char *caption;
        bool conmutable;
    } botones[] = {
        {"pbConfigurar", "Configurar Favoritos", "CF", false},
        {"pbExpandir", "Expandir todos los grupos", "EX", false},
        {"pbCompactar", "Colapsar todos los grupos", "CO", false},
        {"pbBuscar", "Buscar Opción de Menú (Alt + F11)", "BU", false},
        {"pbConmutarMenu", "Conmutar Menú/Favoritos", "Menú", true},
    };
    // The table lists the buttons in their expected order, so this counter is also the layout
    // index each one must have.
    int orden = 0;
    for (const Boton &b : botones) {
        auto *boton = herramientas->findChild<TSpeedButton *>(QString::fromLatin1(b.nombre));
        ASSERT_NE(boton, nullptr) << b.nombre;
        EXPECT_EQ(boton->Hint(), QString::fromUtf8(b.hint)) << b.nombre;
        EXPECT_EQ(boton->Caption(), QString::fromUtf8(b.caption)) << b.nombre;
        EXPECT_EQ(boton->isCheckable(), b.conmutable) << b.nombre;
        // A picture of its own (the look's or its role's), shown alone; the hint says the rest.
        EXPECT_EQ(boton->Glyph().size(), QSize(32, 16)) << b.nombre;
        EXPECT_EQ(boton->toolButtonStyle(), Qt::ToolButtonIconOnly) << b.nombre;
        if (b.conmutable) {
            EXPECT_EQ(boton->width(), 3 * boton->height()); // the wide toggle
            EXPECT_FALSE(boton->Flat());
        } else {
            EXPECT_EQ(boton->width(), boton->height());
            EXPECT_TRUE(boton->Flat());
        }
        ASSERT_NE(herramientas->layout(), nullptr);
        EXPECT_EQ(herramientas->layout()->indexOf(boton), orden++) << b.nombre; // left to right
    }
    for (auto *barra : {BarraMenu(), BarraFavoritos()}) {
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(barra->parent(), panel);
        EXPECT_FALSE(barra->Visible());
        EXPECT_EQ(barra->GroupBorder(), 8);
        EXPECT_EQ(barra->SmallImages(), nucleo->ImagenesMenuLateral);
    }
    // Needed next to the comparison in the loop: two null pointers would be equal there and prove
    // nothing.
    ASSERT_NE(nucleo->ImagenesMenuLateral, nullptr);

    nucleo->CreacionMenuLateral(principal.get()); // already made: nothing
    EXPECT_EQ(principal->findChildren<TPanel *>(QStringLiteral("PanelGroupBarMenu")).size(), 1);
}

// The menu bar is still made, but the favourites bar and the shared image list are not.
TEST_F(MenuLateral, AWindowWithoutMainMenuGetsNoFavouritesBar)
{
    TForm ventana;
    nucleo->CreacionMenuLateral(&ventana);
    EXPECT_NE(ventana.findChild<TRzGroupBar *>(QStringLiteral("GroupBarMenu")), nullptr);
    EXPECT_EQ(ventana.findChild<TRzGroupBar *>(QStringLiteral("GroupBarFavoritos")), nullptr);
    EXPECT_EQ(nucleo->ImagenesMenuLateral, nullptr);
}

TEST_F(MenuLateral, TheMenuBarHasOneGroupPerTopItemWithOnlyProcesosOpen)
{
    CrearModulo(QString());
    Construir();
    TRzGroupBar *barra = BarraMenu();
    ASSERT_NE(barra, nullptr);
    // Six top items give four groups: the separator and "&Ventana" get none. The titles lose their
    // "&" wherever it stands, so "A&yuda" reads "Ayuda".
    EXPECT_EQ(Titulos(barra), (QStringList{"Ficheros", "Procesos", "Informes", "Ayuda"}));
    for (int i = 0; i < barra->GroupCount(); ++i) {
        const TRzGroup *g = barra->Groups(i);
        // Comparing the two conditions checks both directions: "Procesos" must be open and the
        // other groups closed.
        EXPECT_EQ(g->Opened(), g->Caption() == QLatin1String("Procesos")) << g->Caption().toStdString();
        EXPECT_EQ(g->OpenedHeight(), 67);
        EXPECT_FALSE(g->Divider());
        EXPECT_EQ(g->CaptionHeight(), nucleo->ScaleValue(15));
        EXPECT_EQ(g->ItemHeight(), nucleo->ScaleValue(15));
        EXPECT_EQ(g->Font().family(), FuenteAplicacion.family());
    }
    // Sub-items indented below their submenu; a separator between items is a dot line, one at
    // the start of a submenu an item "-"; the hidden item is left out.
    EXPECT_EQ(Items(Grupo(barra, QStringLiteral("Procesos"))),
              (QStringList{"&Introducción de Ofertas/0", "·/0", "&Consultas/0", "-/1", "Por &Proveedor/1",
                           "Por &Artículo/1", "·/0", "&Cierre de Ofertas/0"}));
    EXPECT_EQ(Items(Grupo(barra, QStringLiteral("Ficheros"))), (QStringList{"&Proveedores/0", "·/0", "&Salir/0"}));
    // The "-" after a hidden item, with the group still empty, adds nothing.
    EXPECT_EQ(Items(Grupo(barra, QStringLiteral("Informes"))), (QStringList{"&Listado/0"}));

    const TRzGroup *procesos = Grupo(barra, QStringLiteral("Procesos"));
    // The positions are those of the list above: 0 is the first option, 1 the dot line and 2 the
    // submenu.
    const TRzGroupItem *divisor = procesos->Items(1);
    EXPECT_FALSE(divisor->Enabled());
    EXPECT_EQ(divisor->Tag(), nullptr);
    const TRzGroupItem *consultas = procesos->Items(2);
    // Tag holds the menu item the entry stands for, so comparing it with Ruta proves that the
    // entry leads to the right item and not merely to one with the same caption.
    EXPECT_EQ(consultas->Tag(), principal->Ruta({"&Procesos", "&Consultas"}));
    EXPECT_FALSE(consultas->OnClick); // a submenu runs nothing
    EXPECT_TRUE(procesos->Items(0)->OnClick);

    // With no favourites the menu bar is in view and the toggle reads "Favoritos".
    EXPECT_TRUE(barra->Visible());
    EXPECT_FALSE(BarraFavoritos()->Visible());
    EXPECT_FALSE(Conmutador()->isChecked());
    EXPECT_EQ(Conmutador()->Caption(), QStringLiteral("Favoritos"));

    // A rebuild replaces the groups.
    principal->SetOpcionesMenu();
    // Still 4; groups added to the old ones would make it 8.
    EXPECT_EQ(barra->GroupCount(), 4);
}

TEST_F(MenuLateral, ClickingAnItemRunsItsMenuItemAndTurnsBlue)
{
    CrearModulo(QString());
    Construir();
    TRzGroup *procesos = Grupo(BarraMenu(), QStringLiteral("Procesos"));
    ASSERT_NE(procesos, nullptr);
    TRzGroupItem *introduccion = procesos->Items(0);
    introduccion->Click();
    EXPECT_EQ(principal->pulsados, (QStringList{"&Introducción de Ofertas"}));
    EXPECT_EQ(introduccion->FontColor(), QColor(Qt::blue));

    // A disabled menu item is not run, but the item still turns blue; blue marks the item
    // chosen last, so the one chosen before takes its colour back.
    principal->Ruta({"&Procesos", "&Cierre de Ofertas"})->SetEnabled(false);
    TRzGroupItem *cierre = procesos->Items(procesos->Count() - 1);
    // The handler is called directly instead of through Click, because the entry is now disabled
    // along with its menu item and the check is about what the handler itself does.
    nucleo->ItemGrupoOnClick(cierre);
    // The single entry is the click on "&Introducción de Ofertas" from before.
    EXPECT_EQ(principal->pulsados.size(), 1);
    EXPECT_EQ(cierre->FontColor(), QColor(Qt::blue));
    // An invalid QColor means that the item has no colour of its own any more.
    EXPECT_FALSE(introduccion->FontColor().isValid());
}

TEST_F(MenuLateral, ItemsFollowTheAvailabilityAndCaptionOfTheirMenuItems)
{
    CrearModulo(QString());
    Construir();
    TRzGroup *procesos = Grupo(BarraMenu(), QStringLiteral("Procesos"));
    ASSERT_NE(procesos, nullptr);
    TRzGroupItem *introduccion = procesos->Items(0);
    TMenuItem *menu = principal->Ruta({"&Procesos", "&Introducción de Ofertas"});
    ASSERT_EQ(introduccion->Tag(), menu);
    EXPECT_TRUE(introduccion->isEnabled());
    // Made unavailable after the bar was built: greyed, with the reason.
    menu->SetEnabled(false);
    menu->SetHint(QStringLiteral("Función todavía no disponible"));
    // Nothing is rebuilt between the change in the menu and this check, so the entry itself has to
    // follow its menu item. The same holds for the hint, the caption and the return to enabled
    // below.
    EXPECT_FALSE(introduccion->isEnabled());
    EXPECT_EQ(introduccion->Hint(), QStringLiteral("Función todavía no disponible"));
    // A caption the menu changes (the help items do) shows in the bar.
    menu->SetCaption(QStringLiteral("&Introducción de Ofertas de Proveedor"));
    EXPECT_EQ(introduccion->Caption(), QStringLiteral("&Introducción de Ofertas de Proveedor"));
    menu->SetEnabled(true);
    EXPECT_TRUE(introduccion->isEnabled());
}

TEST_F(MenuLateral, OnlyHelpItemsLeaveTheOpenWindowsAsTheyAre)
{
    CrearModulo(QString());
    Construir();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // The area is set before the child windows are made and shown, so that they open inside it as
    // subwindows.
    TForm::SetMDIArea(&area);
    QList<TForm *> hijos;
    for (const char *n : {"fUNO", "fDOS"}) {
        hijos << new TForm(nullptr, TFormStyle::fsMDIChild);
        hijos.last()->setObjectName(QString::fromLatin1(n));
        hijos.last()->Show();
    }
    // Counts afresh at each call, so the same lambda serves before and after the second click.
    const auto minimizados = [&] {
        return std::count_if(hijos.cbegin(), hijos.cend(), [](TForm *f) { return f->SubWindow()->isMinimized(); });
    };
    Grupo(BarraMenu(), QStringLiteral("Ayuda"))->Items(0)->Click();
    EXPECT_EQ(principal->pulsados, (QStringList{"&Ayuda de Menu"}));
    EXPECT_EQ(minimizados(), 0);

    Grupo(BarraMenu(), QStringLiteral("Informes"))->Items(0)->Click();
    EXPECT_EQ(principal->pulsados, (QStringList{"&Ayuda de Menu", "&Listado"}));
    // Of the two windows, one is minimized and one is left; the help item before left both as they
    // were.
    EXPECT_EQ(minimizados(), 1); // all but the top-most
    // The windows are made without an owner, so the test deletes them itself, while the area still
    // exists.
    qDeleteAll(hijos);
}

TEST_F(MenuLateral, TheFavouritesBarShowsThisProgramsAndCompanysFavourites)
{
    // Three sections: another program's, this one's, and this program's for company 2. Of the four
    // lines in this one's, two survive: "introducción de ofertas" matches despite its case and
    // "Consultas Por Proveedor" joins the submenu's title with the item's. "Consultas" is a
    // submenu and "Ya no existe" matches nothing. "Listado" and "Proveedores" are real options,
    // but they belong to the other sections and must not appear.
    CrearModulo(QStringLiteral("[OTRO_1]") + kCRLF + QStringLiteral("Listado") + kCRLF + Seccion() + kCRLF
                + QStringLiteral("introducción de ofertas") + kCRLF + QStringLiteral("Consultas Por Proveedor")
                + kCRLF + QStringLiteral("Consultas") + kCRLF + QStringLiteral("Ya no existe") + kCRLF
                + QStringLiteral("[") + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                + QStringLiteral("_2]") + kCRLF + QStringLiteral("Proveedores"));
    Construir();
    TRzGroupBar *favoritos = BarraFavoritos();
    ASSERT_EQ(favoritos->GroupCount(), 1);
    const TRzGroup *grupo = favoritos->Groups(0);
    EXPECT_EQ(grupo->Caption(), QStringLiteral("Favoritos"));
    EXPECT_TRUE(grupo->Opened());
    // Titles without "&", in menu order, at level 0; a submenu is never a favourite.
    EXPECT_EQ(Items(grupo), (QStringList{"Introducción de Ofertas/0", "Consultas Por Proveedor/0"}));
    EXPECT_EQ(grupo->Items(1)->Tag(), principal->Ruta({"&Procesos", "&Consultas", "Por &Proveedor"}));

    // With favourites the favourites bar is in view and the toggle is down, reading "Menú".
    EXPECT_TRUE(favoritos->Visible());
    EXPECT_FALSE(BarraMenu()->Visible());
    EXPECT_TRUE(Conmutador()->isChecked());
    EXPECT_EQ(Conmutador()->Caption(), QStringLiteral("Menú"));

    // The entry runs the menu item itself, so the log shows that item's caption, "Por &Proveedor",
    // and not the joined title of the favourite.
    grupo->Items(1)->Click();
    EXPECT_EQ(principal->pulsados, (QStringList{"Por &Proveedor"}));
}

TEST_F(MenuLateral, TheToggleAndExpandCollapseWorkOnTheBarInView)
{
    // One favourite is enough for the favourites bar to start in view, which is the state the
    // first click of the toggle leaves.
    CrearModulo(Seccion() + kCRLF + QStringLiteral("Listado"));
    Construir();
    TSpeedButton *conmutador = Conmutador();
    ASSERT_TRUE(conmutador->isChecked());

    conmutador->click(); // to the menu
    EXPECT_TRUE(BarraMenu()->Visible());
    EXPECT_FALSE(BarraFavoritos()->Visible());
    EXPECT_FALSE(conmutador->isChecked());
    EXPECT_EQ(conmutador->Caption(), QStringLiteral("Favoritos"));

    Componente<TSpeedButton>("pbExpandir")->click();
    for (int i = 0; i < BarraMenu()->GroupCount(); ++i) EXPECT_TRUE(BarraMenu()->Groups(i)->Opened());
    Componente<TSpeedButton>("pbCompactar")->click();
    for (int i = 0; i < BarraMenu()->GroupCount(); ++i) EXPECT_FALSE(BarraMenu()->Groups(i)->Opened());
    // The favourites group is built open, so its being open still shows that collapsing did not
    // reach the hidden bar.
    EXPECT_TRUE(BarraFavoritos()->Groups(0)->Opened()); // the other bar is left alone

    conmutador->click(); // back to the favourites
    EXPECT_TRUE(BarraFavoritos()->Visible());
    EXPECT_FALSE(BarraMenu()->Visible());
    EXPECT_TRUE(conmutador->isChecked());
    EXPECT_EQ(conmutador->Caption(), QStringLiteral("Menú"));
    // Called directly with a null sender: the bar to act on is the one in view and does not depend
    // on who asks.
    nucleo->ColapsarGruposMenuLateral(nullptr);
    EXPECT_FALSE(BarraFavoritos()->Groups(0)->Opened());
    nucleo->ExpandirGruposMenuLateral(nullptr);
    EXPECT_TRUE(BarraFavoritos()->Groups(0)->Opened());
}

TEST_F(MenuLateral, OutsideTheLateralInterfaceTheRebuildChangesNothing)
{
    nucleo->CreacionMenuLateral(principal.get());
    // The bars were made under "Lateral" and the mode changes before the rebuild, so they exist
    // but stay empty and hidden.
    ModalidadInterfazOperativa = QStringLiteral("Clasica");
    principal->SetOpcionesMenu();
    EXPECT_EQ(BarraMenu()->GroupCount(), 0);
    EXPECT_FALSE(BarraMenu()->Visible());
    EXPECT_FALSE(BarraFavoritos()->Visible());
}

// Neither Construir nor CrearModulo is called. The first five calls have no expectation of their
// own; the test is that they return without touching bars that do not exist.
TEST_F(MenuLateral, WithoutBarsOrMenuNothingHappens)
{
    // No lateral panel: the operations find nothing to act on.
    nucleo->MostrarMenuOFavoritos();
    nucleo->ConmutarMenuFavoritos(nullptr);
    nucleo->ExpandirGruposMenuLateral(nullptr);
    nucleo->CrearGruposMenuLateral(principal->MainMenu1);
    nucleo->CrearGrupoFavoritos(principal->MainMenu1);
    // No main menu: no search and no favourites dialog.
    int modales = 0;
    // If a dialog did open, this would count it and close it with a cancel, so the test would fail
    // instead of waiting for an answer.
    TForm::AlMostrarModal() = [&](TForm &f) {
        ++modales;
        f.SetModalResult(TModalResult::mrCancel);
    };
    // The menu is deleted only now because the calls above still pass it. Its destructor takes it
    // out of the form's children, so the form does not delete it a second time.
    delete principal->MainMenu1;
    nucleo->pbBuscarOpcionMenu(nullptr);
    nucleo->ConfigurarFavoritos(nullptr);
    EXPECT_EQ(modales, 0);
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(MenuLateral, ConfiguringTheFavouritesSavesThisProgramsSection)
{
    const QString otra = QStringLiteral("[OTRO_1]") + kCRLF + QStringLiteral("Listado");
    // The current favourite is stored in lower case to show that it is matched with the menu
    // without regard to case. The section of the other program has to come through the saving
    // unchanged.
    CrearModulo(otra + kCRLF + Seccion() + kCRLF + QStringLiteral("cierre de ofertas"));
    Construir();
    QStringList ofrecidos, elegidos;
    QString titulo;
    // Runs while the dialog is being shown and plays the user. The lists are copied before they
    // are changed, so the checks further down see what the dialog offered at first. The assertion
    // leaves only this lambda when it fails, not the test.
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *dialogo = qobject_cast<TfGENEXLIS *>(&f);
        ASSERT_NE(dialogo, nullptr);
        titulo = dialogo->Caption();
        ofrecidos = dialogo->ListaA->Items();
        elegidos = dialogo->ListaB->Items();
        // Moves "Introducción de Ofertas" to the favourites.
        QStringList a = ofrecidos, b = elegidos;
        a.removeAll(QStringLiteral("Introducción de Ofertas"));
        b << QStringLiteral("Introducción de Ofertas");
        dialogo->ListaA->SetItems(a);
        dialogo->ListaB->SetItems(b);
        f.SetModalResult(TModalResult::mrOk);
    };
    // Without this click the favourites bar would already be in view and the last checks could not
    // show that the configuration brings it back.
    Componente<TSpeedButton>("pbConmutarMenu")->click(); // the menu in view
    Componente<TSpeedButton>("pbConfigurar")->click();

    EXPECT_EQ(titulo, QStringLiteral("Configuración de Favoritos"));
    // Offered: every program option but the favourites (compared without case), and never
    // "Salir", hidden items, separators, submenus or the window list.
    QStringList esperados{"Proveedores", "Consultas Por Proveedor", "Consultas Por Artículo", "Listado",
                          "Ayuda de Menu"};
    // Both lists are sorted before comparing, so the order in which the options are offered is
    // left unchecked.
    QStringList vistos = ofrecidos;
    vistos.sort();
    // The offered list was copied before the option was moved, so it still holds this title: five
    // others and this one make six.
    esperados << QStringLiteral("Introducción de Ofertas");
    esperados.sort();
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(elegidos, (QStringList{"cierre de ofertas"}));

    const QString guardado = FavoritosGuardados();
    EXPECT_EQ(ObtenerSeccion(QStringLiteral("[OTRO_1]"), guardado).trimmed(), QStringLiteral("Listado"));
    QStringList nuevos = ObtenerSeccion(Seccion(), guardado).split(kCRLF, Qt::SkipEmptyParts);
    nuevos.sort();
    // The capital letter sorts before the lower-case one, hence this order. The stored line keeps
    // its own spelling, "cierre de ofertas", while the bar shows the menu's, "Cierre de Ofertas",
    // in menu order.
    EXPECT_EQ(nuevos, (QStringList{"Introducción de Ofertas", "cierre de ofertas"}));

    // The favourites bar is rebuilt and put in view.
    EXPECT_EQ(Items(BarraFavoritos()->Groups(0)),
              (QStringList{"Introducción de Ofertas/0", "Cierre de Ofertas/0"}));
    EXPECT_TRUE(BarraFavoritos()->Visible());
    EXPECT_FALSE(BarraMenu()->Visible());
    EXPECT_TRUE(Conmutador()->isChecked());
    EXPECT_EQ(Conmutador()->Caption(), QStringLiteral("Menú"));
}

TEST_F(MenuLateral, ACancelledFavouritesDialogKeepsTheList)
{
    CrearModulo(Seccion() + kCRLF + QStringLiteral("Listado"));
    Construir();
    TForm::AlMostrarModal() = [&](TForm &f) {
        // The chosen list is emptied before cancelling, so that "Listado" would be lost if the
        // dialog's lists were used in spite of the cancel.
        if (auto *dialogo = qobject_cast<TfGENEXLIS *>(&f)) dialogo->ListaB->SetItems({});
        f.SetModalResult(TModalResult::mrCancel);
    };
    nucleo->ConfigurarFavoritos(nullptr);
    EXPECT_EQ(ObtenerSeccion(Seccion(), FavoritosGuardados()).trimmed(), QStringLiteral("Listado"));
    EXPECT_EQ(Items(BarraFavoritos()->Groups(0)), (QStringList{"Listado/0"}));
}

TEST_F(MenuLateral, AltF11SearchesTheOptionIgnoringCaseAndAccents)
{
    CrearModulo(QString());
    Construir();
    QString titulo;
    QStringList ofrecidos;
    // The lambda captures this by reference, so each later change gives the next dialog a new
    // answer without installing the callback again.
    QString respuesta = QStringLiteral("introduccion de ofertas");
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *dialogo = qobject_cast<TfGENEBOPC *>(&f);
        ASSERT_NE(dialogo, nullptr);
        titulo = dialogo->Caption();
        ofrecidos = dialogo->ListaInicial;
        dialogo->Resultado = respuesta;
        f.SetModalResult(TModalResult::mrOk);
    };
    QKeyEvent altF11(QEvent::KeyPress, Qt::Key_F11, Qt::AltModifier);
    bool tratado = false;
    // The key event is handed to the message handler directly, without a focused window or the
    // event loop. The flag starts false, so finding it true shows that the handler took the key.
    nucleo->ApplicationOnMessage(principal.get(), &altF11, tratado);
    EXPECT_TRUE(tratado);
    EXPECT_EQ(titulo, QStringLiteral("Buscar y Seleccionar una Opción de Menú"));
    EXPECT_TRUE(ofrecidos.contains(QStringLiteral("Consultas Por Artículo")));
    EXPECT_FALSE(ofrecidos.contains(QStringLiteral("Salir")));
    // The answer has neither the capital nor the accent of the title, and still the right item
    // runs, once.
    EXPECT_EQ(principal->pulsados, (QStringList{"&Introducción de Ofertas"}));

    // The whole title is needed: a part of it finds nothing.
    struct Caso
    {
        const char *elegido;
        const char *pulsado; // empty: not found
    } casos[] = {
        {"CONSULTAS POR ARTICULO", "Por &Artículo"},
        {"Consultas", "&Consultas"}, // a submenu is an item of its own
        {"Introducción", ""},
        {"No existe", ""},
    };
    // The log and the messages are cleared for each case, so that one case's results are not
    // counted in the next.
    for (const Caso &c : casos) {
        principal->pulsados.clear();
        dialogos.clear();
        respuesta = QString::fromUtf8(c.elegido);
        nucleo->pbBuscarOpcionMenu(nullptr);
        // Tests the first character, which is the terminator for an empty string: the case where
        // nothing may run and one message is expected.
        if (*c.pulsado) {
            EXPECT_EQ(principal->pulsados, QStringList{QString::fromUtf8(c.pulsado)}) << c.elegido;
            EXPECT_TRUE(dialogos.isEmpty()) << c.elegido;
        } else {
            EXPECT_TRUE(principal->pulsados.isEmpty()) << c.elegido;
            // This stops the test if the list is empty, before first() is called on it.
            ASSERT_EQ(dialogos.size(), 1) << c.elegido;
            // Only the end is compared, so any text before it is accepted; it must finish with the
            // title exactly as it was answered.
            EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("No se ha encontrado la opción de menú ") + respuesta))
                << dialogos.first().toStdString();
        }
    }

    // No choice: nothing happens.
    principal->pulsados.clear();
    dialogos.clear();
    // The callback still closes the dialog with mrOk, so it is the empty result that counts as no
    // choice: no item runs and no "not found" message appears.
    respuesta.clear();
    nucleo->pbBuscarOpcionMenu(nullptr);
    EXPECT_TRUE(principal->pulsados.isEmpty());
    EXPECT_TRUE(dialogos.isEmpty());
}

#include "GeneinicMenuLateralTest.moc"
#include "platform/rtl/Crlf.h"
