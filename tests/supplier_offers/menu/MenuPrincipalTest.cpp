// The program as a new user meets it: started as the entry point starts it, on an empty data
// folder (the first start asks for the user code and has the administrator choose his key,
// typed twice), then every enabled item of every menu of the main window opened in turn, in
// the "Tabulada" look of the first start (from the menu bar) and in the "Lateral" look of the
// starts after it (from the lateral menu).
// Each item must open without a message, an exception or a "not available" answer; every
// window it opens is kept as a picture (capturas/menu/<look>/ in the build folder), its
// visible buttons must show a real picture (never the placeholder of the looks), and the
// window is closed again before the next item. "&Salir" is chosen last and must end the
// program's main window.
#include "tests/supplier_offers/ArranqueProgramaPrueba.h"

#include "platform/rtl/IniFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/GroupBar.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "supplier_offers/OPROMENU.h"

#include <QAbstractButton>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

// Items the walk does not open, each with its reason. It starts empty: an item that cannot be
// opened here is named with a real reason, never left out silently.
const QHash<QString, QString> kOmitidos = {};

// Items whose whole answer on a first start is one message, by design, and that message. The
// AI assistant answers according to the access level of the INI file ("NivelAccesoIA"), which
// is "Ninguno" until an installation sets it.
const QHash<QString, QString> kRespuestasMensaje = {
    {QStringLiteral("Aplicación > Consultar a la IA"),
     QStringLiteral("I: Su nivel de acceso a la IA es insuficiente. Póngase en contacto con su Administrador.")},
};

// Items that show nothing on a first start, by design: each opened item must otherwise show a
// window, a modal window, its one message or open the user's own program (browser, mail).
const QHash<QString, QString> kSinEfectoVisible = {
    {QStringLiteral("Ventana > Organizar Iconos"),
     QStringLiteral("arranges the icons of minimised windows, and no window is open")},
};

QString SinAceleradores(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    return texto.replace(u'\x01', u'&');
}

// The caption path of an item below the menu bar ("Procesos > Introducción de …").
QString Ruta(const TMenuItem *item)
{
    QStringList partes;
    for (const TMenuItem *i = item; i && i->Parent(); i = i->Parent()) partes.prepend(SinAceleradores(i->Caption()));
    return partes.join(QStringLiteral(" > "));
}

QString NombreArchivo(QString texto)
{
    for (QChar &c : texto)
        if (!c.isLetterOrNumber()) c = u'_';
    return texto;
}

QImage Imagen(const QPixmap &p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

class MenuPrincipal : public ProgramaEnMarcha, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        ProgramaEnMarcha::SetUp();
        if (HasFatalFailure()) return;
        // The first start runs in the "Tabulada" look and writes the look of the later starts,
        // "Lateral": for that look the data folder holds only what the first start wrote.
        if (Look() == QLatin1String("Lateral")) EscribirAspectoLateral(datos);
        // The build folder, where the tests run: taken before any start, which makes the data
        // folder the current one.
        static const QString carpetaPruebas = QDir::currentPath();
        capturas = carpetaPruebas + QStringLiteral("/capturas/menu/") + Look();
        QDir(capturas).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(capturas));

        // Every message but the first start's questions is what the walk looks for; windows the
        // program opens modally are looked at and cancelled.
        TForm::AlMostrarModal() = [this](TForm &f) {
            Revisar(&f, QStringLiteral("modal"));
            f.SetModalResult(TModalResult::mrCancel);
        };
        vigia.alMostrar = [this](QDialog *d) {
            Revisar(d, QStringLiteral("dialogo"));
            d->reject();
        };
        QCoreApplication::instance()->installEventFilter(&vigia);
        AperturaExterna() = [this](const QUrl &u) {
            aperturas << u.toString();
            return true;
        };
    }

    void TearDown() override
    {
        ProgramaEnMarcha::TearDown();
        QCoreApplication::instance()->removeEventFilter(&vigia);
        TForm::AlMostrarModal() = nullptr;
        AperturaExterna() = nullptr;
    }

    QString Look() const { return QString::fromLatin1(GetParam()); }

    // The placeholder picture of the looks, as the kernel draws it on a button.
    QImage Marcador()
    {
        QPixmap p;
        fGENEINIC->AsignarIcono(QStringLiteral("pbSinImagen"), p);
        return p.isNull() ? QImage() : Imagen(p);
    }

    // Keeps the window's picture and checks that none of its visible buttons shows the
    // placeholder picture.
    void Revisar(QWidget *ventana, const QString &tipo)
    {
        ++ventanasRevisadas;
        const QString nombre = NombreArchivo(abriendo.isEmpty() ? ventana->objectName() : abriendo) + u'_' + tipo
                               + u'_' + QString::number(ventanasRevisadas);
        EXPECT_TRUE(ventana->grab().save(capturas + u'/' + nombre + QStringLiteral(".png"))) << nombre.toStdString();
        const QImage marcador = Marcador();
        for (QAbstractButton *boton : ventana->findChildren<QAbstractButton *>()) {
            if (!boton->isVisibleTo(ventana)) continue;
            SCOPED_TRACE((abriendo + u' ' + boton->objectName() + u' ' + boton->text()).toStdString());
            EXPECT_NE(boton->property("IconoTema").toString().toStdString(), "pbSinImagen");
            if (auto *rapido = qobject_cast<TSpeedButton *>(boton); rapido && !marcador.isNull() && !rapido->Glyph().isNull()) {
                const QPixmap glyph = rapido->Glyph();
                EXPECT_FALSE(Imagen(glyph.copy(0, 0, glyph.height(), glyph.height()).scaled(marcador.size())) == marcador)
                    << "the glyph is the placeholder picture";
            }
            if (!marcador.isNull() && !boton->icon().isNull())
                EXPECT_FALSE(Imagen(boton->icon().pixmap(marcador.size())) == marcador) << "the icon is the placeholder picture";
            // The picture and the whole caption fit the button.
            auto *herramienta = qobject_cast<QToolButton *>(boton);
            if (!boton->text().isEmpty() && !(herramienta && herramienta->toolButtonStyle() == Qt::ToolButtonIconOnly)) {
                // A tool button draws its caption elided below the width its style asks for.
                int necesario = boton->fontMetrics().horizontalAdvance(SinAceleradores(boton->text()));
                if (!boton->icon().isNull()) necesario += boton->iconSize().width();
                if (herramienta) necesario = std::max(necesario, herramienta->sizeHint().width());
                EXPECT_LE(necesario, boton->width()) << "the caption does not fit";
            }
        }
    }

    // The top-level windows on screen, the main window's module windows included.
    static QSet<QWidget *> VentanasAbiertas()
    {
        QSet<QWidget *> abiertas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) abiertas.insert(w);
        if (QMdiArea *area = TForm::MDIArea())
            for (QMdiSubWindow *sub : area->subWindowList())
                if (sub->widget() && sub->isVisible()) abiertas.insert(sub->widget());
        return abiertas;
    }

    static void Cerrar(QWidget *ventana)
    {
        QPointer<QWidget> v(ventana);
        if (auto *form = qobject_cast<TForm *>(ventana)) form->Close();
        else if (auto *dialogo = qobject_cast<QDialog *>(ventana)) dialogo->reject();
        else ventana->close();
        Procesar();
        if (v && v->isVisible()) v->hide();
    }

    // In the "Lateral" look the user opens the items from the lateral menu: its item for the
    // menu item (none in the other looks).
    TRzGroupItem *ItemLateral(const TMenuItem *item) const
    {
        if (Look() != QLatin1String("Lateral")) return nullptr;
        for (TRzGroupItem *lateral : fOPROMENU->findChildren<TRzGroupItem *>())
            if (lateral->Tag() == item && lateral->Group() && lateral->Group()->GroupBar()
                && lateral->Group()->GroupBar()->objectName() == QLatin1String("GroupBarMenu"))
                return lateral;
        return nullptr;
    }

    // Clicks the item where the look shows it: the menu bar's item, or the lateral menu's.
    void Pulsar(TMenuItem *item)
    {
        if (Look() != QLatin1String("Lateral")) {
            item->Click();
            return;
        }
        TRzGroupItem *lateral = ItemLateral(item);
        ASSERT_TRUE(lateral) << "no lateral item for " << Ruta(item).toStdString();
        EXPECT_TRUE(lateral->Enabled() && lateral->Visible());
        lateral->Click();
    }

    // Opens the item as a user's click does and checks what it opened.
    void Abrir(TMenuItem *item)
    {
        abriendo = Ruta(item);
        const int antesMensajes = int(mensajes.size());
        const int antesRevisadas = ventanasRevisadas;
        const int antesAperturas = int(aperturas.size());
        bool respuestaMensaje = false;
        const QSet<QWidget *> antes = VentanasAbiertas();
        try {
            Pulsar(item);
        } catch (const std::exception &e) {
            ADD_FAILURE() << abriendo.toStdString() << ": " << e.what();
        }
        Procesar();
        if (const auto r = kRespuestasMensaje.constFind(abriendo); r != kRespuestasMensaje.cend()) {
            EXPECT_EQ(mensajes.mid(antesMensajes).join(u'\n').toStdString(),
                      (abriendo + QStringLiteral(" → ") + *r).toStdString());
            mensajes = mensajes.mid(0, antesMensajes);
            respuestaMensaje = true;
        }
        EXPECT_EQ(int(mensajes.size()), antesMensajes) << mensajes.mid(antesMensajes).join(u'\n').toStdString();
        QList<QPointer<QWidget>> nuevas;
        for (QWidget *w : VentanasAbiertas())
            if (!antes.contains(w)) nuevas << w;
        for (const QPointer<QWidget> &w : nuevas) {
            if (!w) continue;
            Revisar(w, QStringLiteral("ventana"));
            Cerrar(w);
        }
        EXPECT_EQ(int(mensajes.size()), antesMensajes) << mensajes.mid(antesMensajes).join(u'\n').toStdString();
        const int vistas = ventanasRevisadas - antesRevisadas;
        const QStringList abiertasFuera = aperturas.mid(antesAperturas);
        std::printf("abierto: %s (%d ventanas%s%s)\n", abriendo.toUtf8().constData(), vistas,
                    abiertasFuera.isEmpty() ? "" : ", abre ", abiertasFuera.join(QStringLiteral(", ")).toUtf8().constData());
        if (!kSinEfectoVisible.contains(abriendo))
            EXPECT_TRUE(vistas > 0 || respuestaMensaje || !abiertasFuera.isEmpty()) << "the item showed nothing";
        ++abiertos;
        abriendo.clear();
    }

    // The enabled, visible items without sub-items below `item`, depth first; a menu with
    // sub-items is opened first (its own handler adapts its items, as the help menu does).
    void Recorrer(TMenuItem *item, QList<QPointer<TMenuItem>> &hojas)
    {
        for (int i = 0; i < item->Count(); ++i) {
            TMenuItem *sub = item->Items(i);
            if (!sub || sub->IsLine() || !sub->Visible() || !sub->Enabled()) continue;
            if (sub->Count() > 0) {
                if (sub->OnClick) sub->Click();
                Recorrer(sub, hojas);
            } else {
                hojas << sub;
            }
        }
    }

    QString capturas;
    TVigiaDialogos vigia;
    QStringList aperturas;
    int ventanasRevisadas = 0;
    int abiertos = 0;
};

TEST_P(MenuPrincipal, CadaOpcionDelMenuSeAbreSinMensajes)
{
    ASSERT_TRUE(Iniciar()) << arranque.error.toStdString() << mensajes.join(u'\n').toStdString();
    ASSERT_TRUE(fOPROMENU && fOPROMENU->isVisible());
    EXPECT_TRUE(respuestas.isEmpty()) << "questions not asked: " << respuestas.join(u',').toStdString();
    EXPECT_EQ(avisosAspecto, Look() == QLatin1String("Tabulada") ? 1 : avisosAspecto);
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
    EXPECT_EQ(ModalidadInterfazOperativa, Look());
    mensajes.clear();
    Revisar(fOPROMENU, QStringLiteral("principal"));

    // The help pages of an installation that has them open in the user's browser.
    TIniFile(datos + QStringLiteral("/KRMVEX.INI"))
        .WriteString(QStringLiteral("Configuración"), QStringLiteral("DireccionAyuda"),
                     QStringLiteral("https://ayuda.example/$NumeroAyuda"));

    QList<QPointer<TMenuItem>> hojas;
    TMenuItem *raiz = fOPROMENU->MainMenu1->Items();
    for (int i = 0; i < raiz->Count(); ++i) {
        TMenuItem *menu = raiz->Items(i);
        if (!menu || !menu->Visible() || !menu->Enabled()) continue;
        // The lateral menu leaves out the window menu (the module windows are its tabs there).
        if (Look() == QLatin1String("Lateral") && menu == fOPROMENU->Ventana1) continue;
        if (menu->OnClick) menu->Click();
        Recorrer(menu, hojas);
    }
    ASSERT_FALSE(hojas.isEmpty());
    QPointer<TMenuItem> salir;
    for (const QPointer<TMenuItem> &item : hojas) {
        if (!item) continue;
        if (item == fOPROMENU->Salir1) {
            salir = item;
            continue;
        }
        if (const auto o = kOmitidos.constFind(Ruta(item)); o != kOmitidos.cend()) {
            std::printf("omitido: %s (%s)\n", Ruta(item).toUtf8().constData(), o->toUtf8().constData());
            continue;
        }
        SCOPED_TRACE(Ruta(item).toStdString());
        Abrir(item);
    }
    EXPECT_GT(abiertos, 10);

    // Leaving: the main window closes without a question.
    ASSERT_TRUE(salir);
    abriendo = Ruta(salir);
    Pulsar(salir);
    Procesar();
    EXPECT_FALSE(fOPROMENU && fOPROMENU->isVisible());
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Aspectos, MenuPrincipal, ::testing::Values("Tabulada", "Lateral"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

} // namespace
