// "Mi Dashboard": its panels built from the user's pages (served by a small web server of the
// test on 127.0.0.1), the title click that brings a page back, the saved arrangement, a damaged
// one, bad items, and the "Mi Dashboard" menu entries through the kernel's opening.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/dialogos/Genedash.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/WebBrowser.h"
#include "tests/support/CapturaPrueba.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <cstdlib>
#include <QDockWidget>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

// Before any application object: the pages share their drawing contexts, and Chromium runs
// without its sandbox (the tests may run as the system's root user).
// The application goes before the program ends: the web engine's pieces must not outlive it.
class SalidaOrdenada : public ::testing::Environment
{
public:
    // The test framework runs this after the last test and before it returns to the main function.
    // If no application object exists the pointer is null and nothing happens.
    void TearDown() override { delete QCoreApplication::instance(); }
};

// The value only serves to run this block during static initialisation, ahead of the main
// function. The sharing attribute has an effect only if it is set before the application object is
// created. The framework takes ownership of the environment object, so it must not be deleted
// here.
const bool kPreparado = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ::testing::AddGlobalTestEnvironment(new SalidaOrdenada);
    return true;
}();

// Serves "/a", "/b" and "/c": each a page whose title is its letter in capitals.
class ServidorPaginas : public QTcpServer
{
public:
    // Answers on the thread of the tests, so pages are served only while the event loop runs, as
    // it does inside Esperar.
    ServidorPaginas()
    {
        // Port 0 lets the system pick a free one, so parallel runs do not collide. Pagina asks for
        // the port actually given.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    const QByteArray peticion = s->readAll();
                    // The second word of the request line is the path: "GET /a HTTP/1.1" gives
                    // "/a". A request without one gives an empty path.
                    const QByteArray ruta = peticion.split(' ').value(1);
                    // A path of two characters gives its letter in capitals, so "/a" becomes "A".
                    // Anything else the browser asks for on its own, such as a site icon, gets the
                    // page "X".
                    const QByteArray letra = ruta.size() == 2 ? ruta.mid(1).toUpper() : QByteArray("X");
                    const QByteArray cuerpo = "<html><head><title>" + letra + "</title></head><body>" + letra
                                              + "</body></html>";
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                             + QByteArray::number(cuerpo.size()) + "\r\n\r\n" + cuerpo);
                    // The socket closes once the pending bytes have been sent, so the page is not
                    // cut. Its disconnection then frees it.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString Pagina(const char *letra) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(QLatin1String(letra));
    }
};

// The main window as the kernel reaches it: the menu "Aplicacion" and the area of the windows.
class TVentanaPrincipal : public TForm
{
public:
    TVentanaPrincipal() : TForm(nullptr, TFormStyle::fsMDIForm)
    {
        // The menu, its main entry and the window get their object names by hand, since there is
        // no form design here to supply them.
        setObjectName(QStringLiteral("fOPROMENU"));
        MainMenu1 = new TMainMenu(this);
        MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
        Aplicacion = new TMenuItem(this);
        Aplicacion->setObjectName(QStringLiteral("Aplicacion"));
        MainMenu1->Items()->Add(Aplicacion);
        // The entries that exist before the dashboard adds its own submenu. That one is later
        // found by object name, so its position among these does not matter.
        for (const char *t : {"Empresa", "Usuario", "Configuración Personal", "Parámetros", "Cambio de Empresa", "-", "Salir"}) {
            auto *i = new TMenuItem(this);
            i->SetCaption(QString::fromUtf8(t));
            Aplicacion->Add(i);
        }
    }
    TMainMenu *MainMenu1;
    TMenuItem *Aplicacion;
};

// Runs the dashboard with real browser panels inside a window area, against pages served by the
// test itself. Tests store settings with Ini, open the window through the kernel and wait with
// Esperar or Titulos, because docking, loading and closing finish only as events are processed.
// Between them, SetUp and TearDown set and undo the globals the program relies on.
class MiDashboard : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        servidor = std::make_unique<ServidorPaginas>();
        ASSERT_TRUE(servidor->isListening());
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        principal = std::make_unique<TVentanaPrincipal>();
        principal->resize(1000, 640);
        // The kernel asks this hook for the main window. It captures the fixture, so TearDown
        // removes it before the window is destroyed.
        HooksGeneruti().formularioPrincipal = [this] { return principal.get(); };
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 600);
        area->show();
        // The area has to be known before a dashboard is created, as that is where its window is
        // placed.
        TForm::SetMDIArea(area.get());
        modulo = std::make_unique<TModuloDatos>();
        ModuloDatos = modulo.get();
        modulo->EnlazarServiciosAcceso(true);
        RegistrarMiDashboard();
        // Most tests need the dashboard to open at once; those that check another initial state
        // overwrite this value.
        Ini(QStringLiteral("SituacionInicialMiDashboard"), QStringLiteral("Activado"));
    }
    void TearDown() override
    {
        // A window closed during the cleanup may ask whether to save its arrangement, and "no"
        // ends that question without writing.
        responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
        // The dashboards left open go first, while the module, the area and the main window still
        // exist. The loop runs over a copy of the list, so deleting does not disturb it.
        for (QMdiSubWindow *s : area->subWindowList()) delete s->widget();
        // An empty factory takes back the registration made in SetUp, since the registry outlives
        // the fixture.
        RegistrarClaseFormulario(QStringLiteral("TfGENEDASH"), TFabricaFormulario());
        modulo.reset();
        ModuloDatos = nullptr;
        TForm::SetMDIArea(nullptr);
        area.reset();
        HooksGeneruti().formularioPrincipal = nullptr;
        principal.reset();
        servidor.reset();
        NucleoGeneinic::TearDown();
    }
    void Ini(const QString &clave, const QString &valor)
    {
        TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración ") + GetNombreUsuarioWindows(), clave, valor);
    }
    QString LeerIni(const QString &clave) const
    {
        return TIniFile(ArchivoINI).ReadString(QStringLiteral("Configuración ") + GetNombreUsuarioWindows(), clave,
                                              QString());
    }
    // Opens the dashboard as the kernel does at the main window's first activation.
    TfGENEDASH *Abrir()
    {
        nucleo->AbrirMiDashboard(principal->MainMenu1);
        // The panels may be created after the window appears, so this waits until there are as
        // many as listed items. When the kernel opens no window, the result is null.
        if (fGENEDASH) Esperar([] { return fGENEDASH->VParts.size() == fGENEDASH->ListaVParts.size(); });
        return fGENEDASH;
    }
    // Runs the event loop until the condition holds (at most 60 seconds).
    static bool Esperar(const std::function<bool()> &condicion)
    {
        QDeadlineTimer limite(60000);
        // The condition is tested before any event is processed, so one that already holds returns
        // at once.
        while (!condicion()) {
            if (limite.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
            // Windows freed on close go at the next turn of the loop, which a test has not.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }
    // Waits until the page titles, taken in panel order, equal the given list. If they do not in
    // time, the failure shows the last titles seen, each with its address as "title@address". That
    // failure does not stop the test, so callers wrap the result in an assertion.
    static bool Titulos(TfGENEDASH *d, const QStringList &titulos)
    {
        QStringList vistos;
        const bool ok = Esperar([&] {
            vistos.clear();
            for (TWebBrowser *w : d->WebBrowsers) vistos << w->LocationName() + u'@' + w->LocationURL();
            QStringList nombres;
            for (TWebBrowser *w : d->WebBrowsers) nombres << w->LocationName();
            return nombres == titulos;
        });
        if (!ok) ADD_FAILURE() << vistos.join(u' ').toStdString();
        return ok;
    }
    // Null until the kernel has added the dashboard's entries to the menu.
    TMenuItem *Submenu() const
    {
        for (int i = 0; i < principal->Aplicacion->Count(); ++i)
            if (principal->Aplicacion->Items(i)->objectName() == QLatin1String("MiDashboard"))
                return principal->Aplicacion->Items(i);
        return nullptr;
    }
    // Gives the enabled state of the entries in menu order, leaving out the separators. The tests
    // use positions 0, 1, 3, 5 and 6, which become five values. Without the submenu the list is
    // empty.
    QList<bool> Habilitados() const
    {
        QList<bool> h;
        if (TMenuItem *s = Submenu())
            for (int i = 0; i < s->Count(); ++i)
                if (!s->Items(i)->Caption().startsWith(u'-')) h << s->Items(i)->Enabled();
        return h;
    }
    // Sends just the button release, straight to the widget, so neither the pointer's position nor
    // the window's focus plays a part.
    static void Clic(QWidget *w)
    {
        QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(w, &suelta);
    }
    // The left edge of a panel measured from the dashboard, however deeply it is nested. It is -1
    // for a missing panel, so a comparison with "less than" must also ask for a value of at least
    // 0 where the panel may not be there yet.
    static int X(TfGENEDASH *d, const char *panel)
    {
        QDockWidget *p = d->findChild<QDockWidget *>(QLatin1String(panel));
        return p ? p->mapTo(d, QPoint(0, 0)).x() : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<ServidorPaginas> servidor;
    std::unique_ptr<TVentanaPrincipal> principal;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<TModuloDatos> modulo;
};

// No list of pages is stored, so there is nothing to build. The window must still open, at its
// normal size and ready for use.
TEST_F(MiDashboard, WithoutPagesItOpensEmpty)
{
    TfGENEDASH *d = Abrir();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Mi Dashboard"));
    EXPECT_TRUE(d->VParts.isEmpty());
    EXPECT_TRUE(d->ListaVParts.isEmpty());
    EXPECT_FALSE(d->SubWindow()->isMinimized());
    // Out of its minimised design at the standard size its creation gave it, not as a title bar.
    EXPECT_GT(d->SubWindow()->width(), 500);
    EXPECT_GT(d->SubWindow()->height(), 400);
}

TEST_F(MiDashboard, ThePanelsDockInListOrderAndShowTheirPagesAndATitleClickGoesBack)
{
    Ini(QStringLiteral("CfgMiDashboardDefault"),
        QStringLiteral("Uno|") + servidor->Pagina("a") + QStringLiteral("·Dos|") + servidor->Pagina("b") + u'·');
    TfGENEDASH *d = Abrir();
    ASSERT_NE(d, nullptr);
    // Stops the test here if the count is wrong, because the lines below index both panels.
    ASSERT_EQ(d->VParts.size(), 2);
    // Panel, label and browser share the number of their item in the list. That number in the name
    // is how a click on a title finds its panel.
    EXPECT_EQ(d->VParts[0]->objectName(), QStringLiteral("VPart_0"));
    EXPECT_EQ(d->Labels[1]->objectName(), QStringLiteral("Label_1"));
    EXPECT_EQ(d->WebBrowsers[1]->objectName(), QStringLiteral("WebBrowser_1"));
    EXPECT_EQ(d->Labels[0]->text(), QStringLiteral("Uno"));
    EXPECT_EQ(d->Labels[1]->text(), QStringLiteral("Dos"));
    EXPECT_EQ(d->Labels[0]->toolTip(), QStringLiteral("Ir a la dirección de la configuración inicial"));
    EXPECT_EQ(d->Direccion(0), servidor->Pagina("a"));
    ASSERT_TRUE(Titulos(d, {"A", "B"}));
    // The panels share the width of the window opened at its normal size.
    const int ancho0 = d->VParts[0]->width(), ancho1 = d->VParts[1]->width();
    // The two widths may differ by less than a fifth of the larger one: 500 and 420 differ by 80
    // and pass, since the limit is 100, while 500 and 390 do not.
    EXPECT_LT(std::abs(ancho0 - ancho1), std::max(ancho0, ancho1) / 5) << ancho0 << " " << ancho1;
    d->SubWindow()->resize(760, 420);
    // Checked again after the resize, as the pages must survive a change of the window's size.
    ASSERT_TRUE(Titulos(d, {"A", "B"}));
    EXPECT_LT(X(d, "VPart_0"), X(d, "VPart_1"));
    CapturarWidget(*area, QStringLiteral("mi_dashboard"));

    // Away from its page, the title brings panel 0 back; panel 1 stays where it is.
    d->WebBrowsers[0]->Navigate(servidor->Pagina("c"));
    // Both panels leave their page but only one title is clicked, so the second shows that the
    // click does not affect its neighbour.
    d->WebBrowsers[1]->Navigate(servidor->Pagina("c"));
    ASSERT_TRUE(Titulos(d, {"C", "C"}));
    Clic(d->Labels[0]);
    ASSERT_TRUE(Titulos(d, {"A", "C"}));
    EXPECT_EQ(d->WebBrowsers[0]->LocationURL(), servidor->Pagina("a"));

    // A label whose name gives no panel number does nothing.
    TLabel ajena;
    ajena.setObjectName(QStringLiteral("Label_x"));
    d->LabelClick(&ajena);
    // The number can be read this time, but it is beyond the two panels that exist. A null sender
    // is tried as well.
    ajena.setObjectName(QStringLiteral("Label_7"));
    d->LabelClick(&ajena);
    d->LabelClick(nullptr);
    ASSERT_TRUE(Titulos(d, {"A", "C"}));
}

TEST_F(MiDashboard, ASavedArrangementComesBackAndADamagedOneIsIgnored)
{
    // This list lacks the closing "·" that the previous test has, and still gives two items.
    Ini(QStringLiteral("CfgMiDashboardDefault"),
        QStringLiteral("Uno|") + servidor->Pagina("a") + QStringLiteral("·Dos|") + servidor->Pagina("b"));
    TfGENEDASH *d = Abrir();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->VParts.size(), 2);
    // The user drags panel 0 to the right of panel 1.
    d->MainDockSite->addDockWidget(Qt::LeftDockWidgetArea, d->VParts[1]);
    // Splitting horizontally puts the second argument to the right of the first, which gives the
    // opposite of the list order.
    d->MainDockSite->splitDockWidget(d->VParts[1], d->VParts[0], Qt::Horizontal);
    ASSERT_TRUE(Esperar([&] { return X(d, "VPart_1") < X(d, "VPart_0"); }))
        << X(d, "VPart_0") << " " << X(d, "VPart_1");

    // Closing: "NO" keeps nothing, "SI" keeps the arrangement.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    d->Close();
    // The close frees the window in a later event, and the global pointer turns null only then.
    ASSERT_TRUE(Esperar([] { return fGENEDASH.isNull(); }));
    EXPECT_EQ(dialogos.last(), QStringLiteral("C|¿Desea guardar la configuración actual del dashboard?"));
    const QString guardada = LeerIni(QStringLiteral("CfgMiDashboard"));
    EXPECT_FALSE(guardada.isEmpty());
    // Decoding skips characters that are not hexadecimal digits, so the text comes back identical
    // only if it is made of complete pairs of capital hexadecimal digits.
    EXPECT_EQ(QByteArray::fromHex(guardada.toLatin1()).toHex().toUpper(), guardada.toLatin1());

    d = Abrir();
    ASSERT_NE(d, nullptr);
    // A missing panel would give -1 and count as being further left, hence the additional check
    // that it exists.
    ASSERT_TRUE(Esperar([&] { return X(d, "VPart_1") >= 0 && X(d, "VPart_1") < X(d, "VPart_0"); }));
    ASSERT_TRUE(Titulos(d, {"A", "B"}));
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    d->Close();
    ASSERT_TRUE(Esperar([] { return fGENEDASH.isNull(); }));
    // The arrangement restored from the file is still there unchanged, as the question was
    // answered with "no" this time.
    EXPECT_EQ(LeerIni(QStringLiteral("CfgMiDashboard")), guardada);

    // Damaged values: the panels dock in list order.
    for (const char *danado : {"ZZ", "000000FF00", "DEADBEEF"}) {
        // Names the current value in any failure of this turn. "ZZ" is not hexadecimal at all,
        // while the other two decode into bytes that do not describe an arrangement.
        SCOPED_TRACE(danado);
        Ini(QStringLiteral("CfgMiDashboard"), QString::fromLatin1(danado));
        d = Abrir();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->VParts.size(), 2);
        ASSERT_TRUE(Esperar([&] { return X(d, "VPart_0") >= 0 && X(d, "VPart_0") < X(d, "VPart_1"); }));
        d->Close();
        // The old window has to be gone before the next value is tried, otherwise the next opening
        // would find it instead of building a new one.
        ASSERT_TRUE(Esperar([] { return fGENEDASH.isNull(); }));
    }
}

// A bad item keeps its panel and title, so the numbering of the others does not shift. Of the five
// items only the last has a usable address, and its page must load in spite of the four before it.
TEST_F(MiDashboard, ItemsWithoutAddressOrWithABadOneShowABlankPanel)
{
    Ini(QStringLiteral("CfgMiDashboardDefault"),
        QStringLiteral("Sin barra·Malo|javascript:alert(1)·Fichero|file:///etc/passwd·Vacío|·Bien|") + servidor->Pagina("a"));
    TfGENEDASH *d = Abrir();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->VParts.size(), 5);
    EXPECT_EQ(d->Labels[0]->text(), QStringLiteral("Sin barra"));
    ASSERT_TRUE(Esperar([&] {
        for (int i = 0; i < 4; ++i)
            if (d->WebBrowsers[i]->LocationURL() != QLatin1String("about:blank")) return false;
        return d->WebBrowsers[4]->LocationName() == QLatin1String("A");
    }));
    // In these cases an address passes unchanged when it is http or https and names a server.
    // Another scheme, a missing server, plain words and an empty text all become the blank page.
    const struct { const char *texto; const char *direccion; } casos[] = {
        {"https://ejemplo.example/x?y=1", "https://ejemplo.example/x?y=1"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"ftp://ejemplo.example/", "about:blank"},
        {"http:///sin-servidor", "about:blank"},
        {"no es una dirección", "about:blank"},
        {"", "about:blank"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TWebBrowser::DireccionSegura(QString::fromUtf8(c.texto)), QString::fromUtf8(c.direccion)) << c.texto;
}

// Follows one window through hiding, showing, saving, closing and opening again, using only the
// menu entries, and checks which of them are enabled at each stage.
TEST_F(MiDashboard, TheMenuEntriesFollowTheWindow)
{
    TfGENEDASH *d = Abrir();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(Submenu(), nullptr);
    EXPECT_EQ(Habilitados(), (QList<bool>{true, true, true, true, true}));

    // Hidden and shown again through the entries.
    TMenuItem *s = Submenu();
    s->Items(5)->Click(); // Ocultar Mi Dashboard
    EXPECT_TRUE(d->SubWindow()->isMinimized());
    s->Items(6)->Click(); // Mostrar Mi Dashboard
    EXPECT_FALSE(d->SubWindow()->isMinimized());
    s->Items(3)->Click(); // Guardar la Configuración Actual de Mi Dashboard
    EXPECT_FALSE(LeerIni(QStringLiteral("CfgMiDashboard")).isEmpty());

    // Closed: only "Abrir Mi Dashboard" is left.
    s->Items(1)->Click(); // Cerrar Mi Dashboard
    ASSERT_TRUE(Esperar([] { return fGENEDASH.isNull(); }));
    // The first value belongs to the entry that opens the dashboard, the only one that makes sense
    // without a window.
    EXPECT_EQ(Habilitados(), (QList<bool>{true, false, false, false, false}));
    // Without a window the other entries do nothing.
    for (int i : {1, 3, 5, 6}) s->Items(i)->Click();
    EXPECT_TRUE(fGENEDASH.isNull());

    s->Items(0)->Click(); // Abrir Mi Dashboard
    ASSERT_FALSE(fGENEDASH.isNull());
    EXPECT_FALSE(fGENEDASH->SubWindow()->isMinimized());
    EXPECT_EQ(Habilitados(), (QList<bool>{true, true, true, true, true}));
}

TEST_F(MiDashboard, OcultoAddsTheEntriesFirstAndMinimizadoOpensMinimised)
{
    Ini(QStringLiteral("SituacionInicialMiDashboard"), QStringLiteral("Oculto"));
    // With "Oculto" the first call only adds the menu entries, so there is no window to return.
    EXPECT_EQ(Abrir(), nullptr);
    ASSERT_NE(Submenu(), nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    // The second call opens the window at its normal size although the stored setting has not
    // changed: the hidden state counts only for the first opening.
    TfGENEDASH *d = Abrir();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->SubWindow()->isMinimized());
    // Deleting the form directly avoids the question that closing it would ask.
    delete d;

    // The kernel remembers the situation from the first opening. Clearing it makes the next call
    // read the setting again, as at a new start.
    nucleo->SituacionMiDashboard.clear();
    Ini(QStringLiteral("SituacionInicialMiDashboard"), QStringLiteral("Minimizado"));
    nucleo->AbrirMiDashboard(principal->MainMenu1);
    ASSERT_FALSE(fGENEDASH.isNull());
    EXPECT_TRUE(fGENEDASH->SubWindow()->isMinimized());
}

TEST_F(MiDashboard, AsTheSystemsRootUserWithTheSandboxOnThePanelSaysWhy)
{
    // The situation depends on the real user of the process and cannot be imitated, so other users
    // skip the test.
    if (geteuid() != 0) GTEST_SKIP() << "runs as the system's root user only";
    // The variable belongs to the whole process and the other tests rely on it, so its value is
    // kept and put back at the end.
    const QByteArray anterior = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    EXPECT_FALSE(TWebBrowser::NavegadorDisponible());
    TWebBrowser navegador;
    // Without a browser engine the control holds a label with the reason in its place, found by
    // its object name.
    auto *aviso = navegador.findChild<QLabel *>(QStringLiteral("AvisoNavegador"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(), TWebBrowser::TextoNavegadorNoDisponible());
    // Navigating is accepted but has no effect, and the address stays empty instead of becoming
    // the blank page.
    navegador.Navigate(servidor->Pagina("a"));
    EXPECT_EQ(navegador.LocationURL(), QString());
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", anterior);
    // The answer changes together with the variable, so it is worked out on each call and not
    // remembered from the first.
    EXPECT_TRUE(TWebBrowser::NavegadorDisponible());
}

} // namespace
