// The about box: its texts and width, the looks' logo and label colours, the product word, the
// links that open through the desktop, and Enter closing it.
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Geneacer.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "tests/support/CapturaPrueba.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// Shows TfGENEACER modally and examines it from a callback while it is open, because ShowModal
// returns only after the box closes. Each test passes its checks to Mostrar, which hangs them on
// contestar and closes the box afterwards if the checks have not. The surroundings are replaced by
// the fixture: settings go to an INI file in a temporary folder, a plain widget plays the main
// window, and addresses to be opened are collected in abiertas. Settings and look features are put
// in place before Mostrar is called.
class AcercaDe : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        if (IsSkipped()) return;
        // ArchivoINI is shared by the whole program, so the earlier path is kept for TearDown to
        // put back.
        archivoAnterior = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        // Returning true reports the address as opened, so no browser or mail program starts
        // during the tests.
        AperturaExterna() = [this](const QUrl &u) {
            abiertas << u.toString();
            return true;
        };
        // The box finds the web address through the child named IrAPaginaWeb, so the object name
        // matters as much as the text. The widget owns the label.
        principal = std::make_unique<QWidget>();
        auto *web = new QLabel(QStringLiteral("www.principal.example"), principal.get());
        web->setObjectName(QStringLiteral("IrAPaginaWeb"));
        HooksGeneruti().formularioPrincipal = [this] { return principal.get(); };
    }
    void TearDown() override
    {
        // Both hooks hold lambdas that capture this fixture, so they are emptied while it still
        // exists.
        HooksGeneruti().formularioPrincipal = nullptr;
        AperturaExterna() = nullptr;
        ArchivoINI = archivoAnterior;
        DialogosPrueba::TearDown();
    }
    void Ini(const QString &clave, const QString &valor)
    {
        TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), clave, valor);
    }
    // The about box as the main window's menu opens it, shown and answered by `mirar`.
    void Mostrar(const std::function<void(TfGENEACER &)> &mirar)
    {
        TfGENEACER acerca;
        acerca.setWindowTitle(QStringLiteral("Acerca de Vuvuri VIR - Ofertas de Proveedores"));
        acerca.NombreProducto->setText(QStringLiteral("Ofertas de Proveedores"));
        // Capturing by reference works because the lambda is used within ShowModal, while acerca
        // and mirar are both alive.
        contestar = [&](TForm &) {
            mirar(acerca);
            // A box that mirar has already closed keeps its result; an open one needs this or
            // ShowModal would not return.
            if (acerca.isVisible()) acerca.SetModalResult(TModalResult::mrOk);
        };
        acerca.ShowModal();
        contestar = nullptr;
    }
    static void Clic(QWidget *w)
    {
        // Only the release of the left button is sent, with no button still held. sendEvent
        // delivers it at once, so abiertas is up to date when Clic returns.
        QMouseEvent pulsa(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &pulsa);
    }

    QTemporaryDir dir;
    QString archivoAnterior;
    QStringList abiertas;
    std::unique_ptr<QWidget> principal;
};

TEST_F(AcercaDe, ShowsTheTitleVersionMakerAndSupportAndEnterClosesIt)
{
    Ini(QStringLiteral("NombreFabricante"), QStringLiteral("Fabricante de Prueba"));
    Ini(QStringLiteral("CIFFabricante"), QStringLiteral("B12345678"));
    // The flag is set inside the callback alone, so the last check also fails if the box is never
    // shown.
    bool cerrado = false;
    Mostrar([&](TfGENEACER &a) {
        EXPECT_EQ(a.width(), 230);
        // The expected text is computed from the running test program's own path, since the
        // version belongs to whatever executable is running.
        EXPECT_EQ(a.Version->text(), TfGENEACER::TextoVersion(QCoreApplication::applicationFilePath()));
        EXPECT_TRUE(a.Version->text().startsWith(QStringLiteral("Pralix ERP 26 DeCA - (")));
        EXPECT_EQ(a.Copyright->text(),
                  QStringLiteral("© %1 Fabricante de Prueba").arg(QDate::currentDate().year()));
        EXPECT_EQ(a.CIF->text(), QStringLiteral("B12345678"));
        // No support address has been set in the INI file here, so the built-in one is expected.
        EXPECT_EQ(a.DireccionEMail->text(), QStringLiteral("soporte@dorvantix.es"));
        EXPECT_EQ(a.Button1->text(), QStringLiteral("Acceso a Soporte Remoto"));
        EXPECT_FALSE(a.Button1->icon().isNull());
        EXPECT_TRUE(a.LogoDorvantix->isVisibleTo(&a));
        EXPECT_FALSE(a.LogoDorvantixDark->isVisibleTo(&a));
        EXPECT_EQ(a.LogoDorvantix->x(), (a.Panel2->width() - a.LogoDorvantix->width()) / 2);
        // The two logos share one place, so a change of look does not shift the picture.
        EXPECT_EQ(a.LogoDorvantixDark->pos(), a.LogoDorvantix->pos());
        // Every text fits the window: the long title wraps, nothing is wider than the window.
        for (QLabel *l : {static_cast<QLabel *>(a.NombreProducto), static_cast<QLabel *>(a.Version),
                          static_cast<QLabel *>(a.Copyright), static_cast<QLabel *>(a.DireccionEMail)})
            EXPECT_LE(l->geometry().right(), a.width()) << l->objectName().toStdString();
        CapturarWidget(a, QStringLiteral("acerca_de"));

        int tecla = Qt::Key_Return;
        // Enter together with Shift must leave the box open; the same key without modifiers closes
        // it.
        a.FormKeyDown(&a, tecla, Qt::ShiftModifier);
        EXPECT_TRUE(a.isVisible());
        a.FormKeyDown(&a, tecla, Qt::NoModifier);
        cerrado = !a.isVisible();
    });
    EXPECT_TRUE(cerrado);
}

TEST_F(AcercaDe, TheProductWordIsWHQOnlyInAFolderOfThatName)
{
    // A whole part of the path has to be WHQ. WHQ2 and ProgramaWHQ merely contain the letters and
    // give ERP, a final part that is exactly WHQ counts, and an empty path gives ERP.
    const struct { const char *ruta; const char *palabra; } casos[] = {
        {"/opt/WHQ/bin/Programa", "WHQ"},
        {"/opt/WHQ/Programa", "WHQ"},
        {"/opt/Pralix/Programa", "ERP"},
        {"/opt/WHQ2/Programa", "ERP"},
        {"/opt/Pralix/WHQ", "WHQ"},
        {"/opt/Pralix/ProgramaWHQ", "ERP"},
        {"", "ERP"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TfGENEACER::PalabraProducto(QString::fromUtf8(c.ruta)), QString::fromUtf8(c.palabra)) << c.ruta;
}

TEST_F(AcercaDe, TheLooksChooseTheLogoAndTheLabelsColour)
{
    // The colour number keeps red in its lowest byte, so 255 is pure red. In the dark case abc is
    // no number, and the labels are expected in white.
    const struct { const char *rasgos; bool oscuro; QColor color; } casos[] = {
        {"Dark,BackgroundFontColor=abc,", true, QColor(Qt::white)},
        {"BackgroundFontColor=255,", false, QColor(Qt::red)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rasgos);
        nucleo->ThemeFeatures = QString::fromUtf8(c.rasgos);
        Mostrar([&](TfGENEACER &a) {
            EXPECT_EQ(a.LogoDorvantix->isVisibleTo(&a), !c.oscuro);
            EXPECT_EQ(a.LogoDorvantixDark->isVisibleTo(&a), c.oscuro);
            for (QLabel *l : {static_cast<QLabel *>(a.NombreProducto), static_cast<QLabel *>(a.Version),
                              static_cast<QLabel *>(a.DireccionEMail), static_cast<QLabel *>(a.Copyright),
                              static_cast<QLabel *>(a.CIF)})
                EXPECT_EQ(l->palette().color(QPalette::WindowText), c.color) << l->objectName().toStdString();
        });
    }
    // The features belong to nucleo and not to the box, so they outlast each Mostrar and are
    // cleared here.
    nucleo->ThemeFeatures.clear();
}

TEST_F(AcercaDe, LogosLabelsAndTheButtonOpenTheirAddressesThroughTheDesktop)
{
    // Without settings both sites are the main window's address.
    Mostrar([&](TfGENEACER &a) {
        Clic(a.LogoDorvantix);
        Clic(a.ImageLogo);
    });
    EXPECT_EQ(abiertas, (QStringList{"http://www.principal.example", "http://www.principal.example"}));

    abiertas.clear();
    Ini(QStringLiteral("DireccionWebProducto"), QStringLiteral("https://producto.example/"));
    Ini(QStringLiteral("DireccionWebFabricante"), QStringLiteral("https://fabricante.example/"));
    Ini(QStringLiteral("URLDescargaSoporteRemoto"), QStringLiteral("https://soporte.example/cliente"));
    Ini(QStringLiteral("DireccionEMailSoporte"), QStringLiteral("ayuda@fabricante.example"));
    Mostrar([&](TfGENEACER &a) {
        EXPECT_EQ(a.DireccionEMail->text(), QStringLiteral("ayuda@fabricante.example"));
        // The order of the clicks is the order of the expected list: the product site once, the
        // maker's site three times, then the mail address.
        for (QWidget *w : std::initializer_list<QWidget *>{a.LogoDorvantix, a.ImageLogo, a.Copyright, a.CIF,
                                                            a.DireccionEMail})
            Clic(w);
        // A push button ignores a release without a press before it, so it is clicked through its
        // own method.
        a.Button1->click();
    });
    EXPECT_EQ(abiertas, (QStringList{"https://producto.example/", "https://fabricante.example/",
                                     "https://fabricante.example/", "https://fabricante.example/",
                                     "mailto:ayuda@fabricante.example", "https://soporte.example/cliente"}));
}

} // namespace
