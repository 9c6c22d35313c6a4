// The web browser window: the kernel opens it on an address, with or without its address bar;
// pages of this computer show in the window, web addresses go to the user's browser.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/dialogos/Genewebb.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

namespace {

class VentanaWeb : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        AperturaExterna() = [this](const QUrl &u) {
            abiertas << u.toString();
            return true;
        };
        TForm::AlMostrarModal() = [this](TForm &f) {
            auto *w = qobject_cast<TfGENEWEBB *>(&f);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(fGENEWEBB, w);
            panelVisible = w->PanelControl->isVisible();
            direccion = w->URL->text();
            fuente = w->WebBrowser1->source();
            texto = w->WebBrowser1->toPlainText();
            titulo = w->windowTitle();
            f.SetModalResult(TModalResult::mrOk);
        };
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        AperturaExterna() = nullptr;
        NucleoGeneinic::TearDown();
    }

    QString Pagina(const QString &nombre, const QString &html)
    {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly)) f.write(html.toUtf8());
        return ruta;
    }

    QTemporaryDir dir;
    QStringList abiertas;
    bool panelVisible = true;
    QString direccion, texto, titulo;
    QUrl fuente;
};

TEST_F(VentanaWeb, SinInteractivoSoloSeVeLaPagina)
{
    const QString pagina = Pagina(QStringLiteral("a.html"), QStringLiteral("<p>Hola</p>"));
    nucleo->ShowWebBrowser(QUrl::fromLocalFile(pagina).toString(), QString());
    EXPECT_FALSE(panelVisible);
    EXPECT_EQ(fuente, QUrl::fromLocalFile(pagina));
    EXPECT_EQ(texto.trimmed(), QStringLiteral("Hola"));
    EXPECT_EQ(titulo, QStringLiteral("Explorador Web"));
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_EQ(fGENEWEBB, nullptr); // freed when it closes
}

TEST_F(VentanaWeb, ConInteractivoLaBarraDeDireccionSigueVisible)
{
    nucleo->ShowWebBrowser(Pagina(QStringLiteral("b.html"), QStringLiteral("<p>B</p>")), QStringLiteral("Interactivo"));
    EXPECT_TRUE(panelVisible);
    EXPECT_EQ(texto.trimmed(), QStringLiteral("B")); // a plain path is a file of this computer
}

TEST_F(VentanaWeb, LasDireccionesWebVanAlNavegadorDelUsuario)
{
    nucleo->ShowWebBrowser(QStringLiteral("https://www.ejemplo.com/a?b=1"), QString());
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("https://www.ejemplo.com/a?b=1")});
    EXPECT_EQ(direccion, QStringLiteral("https://www.ejemplo.com/a?b=1"));

    // The designed "http://" alone opens nothing.
    abiertas.clear();
    TfGENEWEBB ventana;
    EXPECT_EQ(ventana.URL->text(), QStringLiteral("http://"));
    ventana.Ir();
    EXPECT_TRUE(abiertas.isEmpty());
}

TEST_F(VentanaWeb, IrAnteriorYSiguiente)
{
    const QString uno = Pagina(QStringLiteral("uno.html"), QStringLiteral("<p>Uno</p>"));
    const QString dos = Pagina(QStringLiteral("dos.html"), QStringLiteral("<p>Dos</p>"));
    TfGENEWEBB ventana;
    ventana.URL->setText(uno);
    ventana.pbAplicarClick(nullptr);
    ventana.URL->setText(dos);
    ventana.Ir();
    EXPECT_EQ(ventana.WebBrowser1->toPlainText().trimmed(), QStringLiteral("Dos"));
    ventana.pbAnteriorClick(nullptr);
    EXPECT_EQ(ventana.WebBrowser1->toPlainText().trimmed(), QStringLiteral("Uno"));
    ventana.pbSiguienteClick(nullptr);
    EXPECT_EQ(ventana.WebBrowser1->toPlainText().trimmed(), QStringLiteral("Dos"));
}

TEST_F(VentanaWeb, LaImagenDeInformacionDelTemaAbreSuDireccion)
{
    nucleo->ThemeHintText = QStringLiteral("Tema claro·URL=https://www.ejemplo.com/tema·Versión 2");
    nucleo->OnImagenKRMClick(nullptr);
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("https://www.ejemplo.com/tema")});
    EXPECT_FALSE(panelVisible);
}

TEST_F(VentanaWeb, CabeEnLaPantallaYEscapeLaCierra)
{
    // A main window along the right edge of the screen: the viewer centred over it would stick
    // out past the edge, its close button out of reach.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget principal;
    principal.setGeometry(area.right() - 300, area.top() + 50, 600, 400);
    HooksGeneruti().formularioPrincipal = [&principal] { return &principal; };
    bool cerrada = false;
    TForm::AlMostrarModal() = [&](TForm &f) {
        EXPECT_TRUE(area.contains(f.frameGeometry()))
            << f.frameGeometry().x() << "," << f.frameGeometry().y() << " " << f.frameGeometry().width();
        auto *w = qobject_cast<TfGENEWEBB *>(&f);
        ASSERT_NE(w, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w->WebBrowser1, &escape);
        cerrada = !f.isVisible();
    };
    nucleo->ShowWebBrowser(Pagina(QStringLiteral("c.html"), QStringLiteral("<p>C</p>")), QString());
    HooksGeneruti().formularioPrincipal = nullptr;
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(fGENEWEBB, nullptr);
}

} // namespace
