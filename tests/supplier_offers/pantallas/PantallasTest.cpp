// What a new user sees, without display on a 1280 x 1024 screen and a 1024 x 768 one beside
// it: the main window in the "Tabulada" and "Lateral" looks, the change of company, the
// message box and the list dialogs. Every visible button shows one picture and its whole
// caption inside its panel, every lateral item its caption or, cut, a tooltip with all of it,
// and every window lies inside the screen's available area. The screens are saved as PNG files
// in the build folder ("capturas") to be looked at.
#include "../../genew/GeneinicDefinicionesPrueba.h"

#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/Genemens.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/GroupBar.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "supplier_offers/OPROMENU.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QDirIterator>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include "platform/rtl/Crlf.h"

namespace {

// The screens are the platform's choice when the application starts: named before any test.
// (Listing the tests, without KRM_SOURCE_DIR, starts no application.)
const bool kPantallas = [] {
    if (qEnvironmentVariableIsEmpty("KRM_SOURCE_DIR")) return false;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=")
                                   + (CarpetaFuentes() + QStringLiteral("/tests/supplier_offers/pantallas/PantallasPrueba.json")).toLocal8Bit());
    return true;
}();

// The screens are saved beside the test program's other output, in the build folder.
QString CarpetaCapturas()
{
    return QDir::currentPath() + QStringLiteral("/tests/supplier_offers/pantallas/capturas");
}


QString SinAceleradores(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    return texto.replace(u'\x01', u'&');
}

void CopiarCarpeta(const QString &origen, const QString &destino)
{
    QDir().mkpath(destino);
    QDirIterator it(origen, QDir::Files);
    while (it.hasNext()) {
        const QString archivo = it.next();
        QFile::copy(archivo, destino + u'/' + QFileInfo(archivo).fileName());
    }
}

// Inside a scrolled area: only part of it may be in view.
bool EnDesplazamiento(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p)) return true;
    return false;
}

QRect AreaDe(const QWidget *ventana)
{
    const QScreen *pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    return pantalla->availableGeometry();
}

void Guardar(QWidget *ventana, const QString &nombre)
{
    QDir().mkpath(CarpetaCapturas());
    EXPECT_TRUE(ventana->grab().save(CarpetaCapturas() + u'/' + nombre + QStringLiteral(".png")));
}

// The window inside the available area, frame included; its buttons and lateral items as the
// file's header says.
void ComprobarVentana(QWidget *ventana, const QString &nombre)
{
    SCOPED_TRACE(nombre.toStdString());
    const QRect area = AreaDe(ventana);
    EXPECT_TRUE(area.contains(ventana->frameGeometry()))
        << ventana->frameGeometry().x() << "," << ventana->frameGeometry().y() << " "
        << ventana->frameGeometry().width() << "x" << ventana->frameGeometry().height();
    for (QAbstractButton *boton : ventana->findChildren<QAbstractButton *>()) {
        if (!boton->isVisible() || boton->window() != ventana) continue;
        SCOPED_TRACE(boton->objectName().toStdString() + " " + boton->text().toStdString());
        // One picture, square: never a strip of two.
        if (!boton->icon().isNull()) {
            EXPECT_EQ(boton->iconSize().width(), boton->iconSize().height());
            for (const QSize &s : boton->icon().availableSizes()) EXPECT_EQ(s.width(), s.height());
        }
        auto *herramienta = qobject_cast<QToolButton *>(boton);
        const bool conTexto = !boton->text().isEmpty()
                              && !(herramienta && herramienta->toolButtonStyle() == Qt::ToolButtonIconOnly);
        if (conTexto) {
            int necesario = boton->fontMetrics().horizontalAdvance(SinAceleradores(boton->text()));
            if (!boton->icon().isNull()) necesario += boton->iconSize().width();
            EXPECT_LE(necesario, boton->width());
        }
        // Whole inside its panel (in a scrolled list, what is in view) and on the screen.
        if (!EnDesplazamiento(boton)) {
            EXPECT_TRUE(boton->parentWidget()->rect().contains(boton->geometry()));
        }
        const QRect enVista = boton->visibleRegion().boundingRect();
        if (!enVista.isEmpty()) {
            EXPECT_TRUE(area.contains(QRect(boton->mapToGlobal(enVista.topLeft()), enVista.size())));
        }
    }
    for (TRzGroupItem *item : ventana->findChildren<TRzGroupItem *>()) {
        if (!item->isVisible()) continue;
        SCOPED_TRACE(item->Caption().toStdString());
        if (item->TextoRecortado()) EXPECT_TRUE(item->toolTip().startsWith(SinAceleradores(item->Caption())));
        else EXPECT_EQ(item->TextoVisible(), SinAceleradores(item->Caption()));
        // Never wider than the bar that holds it.
        const QWidget *vista = item->Group()->GroupBar()->viewport();
        const QRect enVista(item->mapTo(vista, QPoint(0, 0)), item->size());
        EXPECT_GE(enVista.left(), 0);
        EXPECT_LE(enVista.right(), vista->width() - 1);
    }
}

class Pantallas : public NucleoGeneinic, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(kPantallas);
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_TRUE(dir.isValid());
        PrepararCarpetaDePrueba(dir);
        // The installed looks and a user who has seen the notice of the new look.
        CopiarCarpeta(CarpetaFuentes() + QStringLiteral("/supplier_offers/Styles"), dir.filePath(QStringLiteral("Styles")));
        {
            TIniFile ini(dir.filePath(QStringLiteral("KRMVEX.INI")));
            const QString cfg = QStringLiteral("Configuración");
            ini.WriteString(cfg, QStringLiteral("AnularModalidadCoat"), QStringLiteral("NO"));
            ini.WriteString(cfg, QStringLiteral("AspectoAplicacion"), QStringLiteral("Raduroza"));
            ini.WriteString(cfg, QStringLiteral("MagnificacionAplicacion"), QStringLiteral("Auto"));
            ini.WriteString(cfg, QStringLiteral("DimensionesVentanaPrincipal"), QStringLiteral("FullScreen"));
            ini.WriteString(cfg, QStringLiteral("ModalidadInterfazOperativa"), QString::fromLatin1(GetParam()));
            ini.WriteString(QStringLiteral("Configuración prueba"), QStringLiteral("Notificaciones_v26_DeCA"),
                            QStringLiteral("Tema,"));
        }
        CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"),
                                      EntornoDePrueba(dir, {QStringLiteral("U=1")}));
        ParametroUsuario = QStringLiteral("1");
        ParametroClave = QStringLiteral("clave");
        try {
            nucleo->FormCreate(nucleo.get());
        } catch (const std::exception &) {
            FAIL() << "the kernel form did not start: " << dialogos.join(u'\n').toStdString();
        }
        for (const char *tabla : {"USUARIO", "EMPRESA"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("DatabaseGeneral"), QString()));
        General("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso, Empresas) "
                "VALUES (1, 'Administrador', 'Administrador', 'clave', '1\r\n2')");
        General("UPDATE EMPRESA SET Nombre = 'Primera', Abreviatura = 'UNO' WHERE Codigo = 1");
        General("INSERT INTO EMPRESA (Codigo, Nombre, Abreviatura) VALUES (2, 'Segunda', 'DOS')");
        ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(2));

        ventana = new TfOPROMENU();
        // The searches, as the program creates them at start.
        fGENEBUSG = new TfGENEBUSG();
        HooksGeneruti().formularioPrincipal = [this] { return static_cast<QWidget *>(ventana.data()); };
        ventana->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(terminaciones, 0) << dialogos.join(u'\n').toStdString();
        ASSERT_TRUE(nucleo->MainFormActivated);
    }

    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        if (nucleo) nucleo->CierraFormsAplicacion();
        delete fGENEBUSG;
        delete ventana;
        HooksGeneruti().formularioPrincipal = nullptr;
        NucleoGeneinic::TearDown();
    }

    static void General(const char *sql)
    {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(QString::fromUtf8(sql), QStringLiteral("DatabaseGeneral"), QString());
        ASSERT_FALSE(r.startsWith(QLatin1String("Error"))) << r.toStdString();
    }

    QString Look() const { return QString::fromLatin1(GetParam()); }

    // Runs `accion`, which opens a modal dialog; the dialog is checked, saved as `nombre` and
    // cancelled. True when a dialog was shown.
    bool DialogoModal(const QString &nombre, const std::function<void()> &accion)
    {
        bool mostrado = false;
        TForm::AlMostrarModal() = [&](TForm &dialogo) {
            mostrado = true;
            QCoreApplication::processEvents();
            ComprobarVentana(&dialogo, nombre);
            Guardar(&dialogo, nombre);
            dialogo.SetModalResult(TModalResult::mrCancel);
        };
        accion();
        TForm::AlMostrarModal() = nullptr;
        return mostrado;
    }

    TRzGroupBar *BarraMenu() const { return ventana->findChild<TRzGroupBar *>(QStringLiteral("GroupBarMenu")); }

    QTemporaryDir dir;
    QPointer<TfOPROMENU> ventana;
};

TEST_P(Pantallas, LaVentanaPrincipalCabeYMuestraSusBotonesYElementos)
{
    ComprobarVentana(ventana, QStringLiteral("OPROMENU_") + Look());
    // Sized again to the full screen while on screen (the show without start-up does it).
    ventana->FormShow(nullptr);
    EXPECT_TRUE(AreaDe(ventana).contains(ventana->frameGeometry()));
    Guardar(ventana, QStringLiteral("OPROMENU_") + Look());
    if (Look() == QLatin1String("Lateral")) {
        // No menu bar; the lateral menu shows the help items as the menu bar captions them.
        ASSERT_NE(BarraMenu(), nullptr);
        EXPECT_EQ(ventana->Menu(), nullptr);
        QStringList ayuda;
        for (int g = 0; g < BarraMenu()->GroupCount(); ++g)
            if (BarraMenu()->Groups(g)->Caption() == QLatin1String("Ayuda"))
                for (int i = 0; i < BarraMenu()->Groups(g)->Count(); ++i)
                    ayuda << BarraMenu()->Groups(g)->Items(i)->Caption();
        EXPECT_TRUE(ayuda.contains(QStringLiteral("&Ayuda de Ofertas de Proveedores"))) << ayuda.join(u'|').toStdString();
        EXPECT_TRUE(ayuda.contains(QStringLiteral("Lo &Nuevo de Ofertas de Proveedores"))) << ayuda.join(u'|').toStdString();
        EXPECT_TRUE(ayuda.contains(QStringLiteral("A&cerca de Vuvuri VIR - Ofertas de Proveedores")))
            << ayuda.join(u'|').toStdString();
        // The operator master is part of the program: its item is usable.
        const auto items = ventana->findChildren<TRzGroupItem *>();
        const auto operarios = std::find_if(items.cbegin(), items.cend(), [](const TRzGroupItem *i) {
            return i->Caption() == QStringLiteral("Maestro de &Operarios");
        });
        ASSERT_NE(operarios, items.cend());
        EXPECT_TRUE((*operarios)->isEnabled());
        EXPECT_FALSE((*operarios)->toolTip().contains(QStringLiteral("Función todavía no disponible")));
        // The analysis groups are part of the program: their item opens their master.
        const auto grupos = std::find_if(items.cbegin(), items.cend(), [](const TRzGroupItem *i) {
            return i->Caption() == QStringLiteral("Maestro de &Grupos de Análisis");
        });
        ASSERT_NE(grupos, items.cend());
        EXPECT_TRUE((*grupos)->isEnabled());
        EXPECT_FALSE((*grupos)->toolTip().contains(QStringLiteral("Función todavía no disponible")));
        (*grupos)->Click();
        QCoreApplication::processEvents();
        QMdiSubWindow *activa = ventana->AreaMDI->activeSubWindow();
        ASSERT_NE(activa, nullptr) << dialogos.join(u'\n').toStdString();
        ASSERT_NE(activa->widget(), nullptr);
        EXPECT_EQ(activa->widget()->objectName(), QStringLiteral("fGENEGANA"));
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // The consultation of offers is part of the program.
        const auto consulta = std::find_if(items.cbegin(), items.cend(), [](const TRzGroupItem *i) {
            return i->Caption() == QStringLiteral("&Consulta de Ofertas de Proveedor");
        });
        ASSERT_NE(consulta, items.cend());
        EXPECT_TRUE((*consulta)->isEnabled());
        // The request entry is part of the program.
        const auto solicitudes = std::find_if(items.cbegin(), items.cend(), [](const TRzGroupItem *i) {
            return i->Caption() == QStringLiteral("&Introducción de Solicitudes de Oferta");
        });
        ASSERT_NE(solicitudes, items.cend());
        EXPECT_TRUE((*solicitudes)->isEnabled());
    } else {
        EXPECT_EQ(ventana->Menu(), ventana->MainMenu1);
    }
}

TEST_P(Pantallas, LosDialogosCabenYMuestranSusBotones)
{
    // The change of company chooses in the general search.
    EXPECT_TRUE(DialogoModal(QStringLiteral("CambioEmpresa_") + Look(),
                             [this] { ventana->CambioEmpresa1->Click(); }));
    EXPECT_EQ(CodigoEmpresaActual, 1);
    // The list dialogs of the menu search and of the favourites.
    EXPECT_TRUE(DialogoModal(QStringLiteral("BuscarOpcion_") + Look(), [this] { nucleo->pbBuscarOpcionMenu(nullptr); }));
    EXPECT_TRUE(DialogoModal(QStringLiteral("Favoritos_") + Look(), [this] { nucleo->ConfigurarFavoritos(nullptr); }));

    // The message box, shown as the user sees it.
    TfGENEMENS::Presentar() = [this](TfGENEMENS &caja) {
        caja.show();
        QCoreApplication::processEvents();
        ComprobarVentana(&caja, QStringLiteral("Mensaje_") + MensajeTipo + u'_' + Look());
        Guardar(&caja, QStringLiteral("Mensaje_") + MensajeTipo + u'_' + Look());
        caja.hide();
        return int(TfGENEMENS::mrCancel);
    };
    if (!fGENEMENS) fGENEMENS = new TfGENEMENS();
    for (const char *tipo : {"C", "P", "I"}) {
        MensajeTipo = QString::fromLatin1(tipo);
        MensajeTexto = QStringLiteral("¿Desea grabar los cambios realizados en la oferta?");
        MensajeRespuesta = QString();
        MensajeValorDefecto = QStringLiteral("SI");
        fGENEMENS->Mostrar();
    }
}

TEST_P(Pantallas, LosParametrosDeOfertasSeAbrenDesdeElMenuYCaben)
{
    auto *item = ventana->findChild<TMenuItem *>(QStringLiteral("deOfertasdeProveedor1"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Enabled());
    EXPECT_TRUE(item->Hint().isEmpty());
    item->Click();
    QCoreApplication::processEvents();
    QWidget *parametros = nullptr;
    for (QMdiSubWindow *s : ventana->AreaMDI->subWindowList())
        if (s->widget() && s->widget()->objectName() == QLatin1String("fOPROPARA")) parametros = s;
    ASSERT_NE(parametros, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(parametros->isVisible());
    // Inside the main window's area, whole.
    EXPECT_TRUE(ventana->AreaMDI->viewport()->rect().contains(parametros->geometry()));
    ComprobarVentana(parametros, QStringLiteral("OPROPARA_") + Look());
    // The window shows the form down to its control panel, without a maximise button.
    QWidget *forma = static_cast<QMdiSubWindow *>(parametros)->widget();
    const QWidget *panel = forma->findChild<QWidget *>(QStringLiteral("PanelControl"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(parametros->rect().contains(QRect(panel->mapTo(parametros, QPoint(0, 0)), panel->size())));
    EXPECT_FALSE(parametros->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The buttons' captions, the labels and every item of the lists fit whole.
    for (QAbstractButton *boton : forma->findChildren<QAbstractButton *>()) {
        if (!boton->isVisible()) continue;
        SCOPED_TRACE(boton->objectName().toStdString());
        EXPECT_LE(boton->fontMetrics().horizontalAdvance(SinAceleradores(boton->text())), boton->width());
        EXPECT_TRUE(boton->parentWidget()->rect().contains(boton->geometry()));
    }
    for (QLabel *etiqueta : forma->findChildren<QLabel *>()) {
        SCOPED_TRACE(etiqueta->text().toStdString());
        EXPECT_LE(etiqueta->fontMetrics().horizontalAdvance(etiqueta->text()), etiqueta->width());
    }
    for (QComboBox *lista : forma->findChildren<QComboBox *>()) {
        SCOPED_TRACE(lista->objectName().toStdString());
        EXPECT_TRUE(lista->parentWidget()->rect().contains(lista->geometry()));
        for (int i = 0; i < lista->count(); ++i)
            EXPECT_LE(lista->fontMetrics().horizontalAdvance(lista->itemText(i)) + 24, lista->width()) << i;
    }
    Guardar(parametros, QStringLiteral("OPROPARA_") + Look());
}

// The lateral look on the smaller screen.
class PantallaPequena : public Pantallas
{
};

TEST_P(PantallaPequena, EnUnaPantallaDe768PixelesElMenuLateralLlegaAAcercaDe)
{
    // The window moves to the smaller screen and fits it.
    QScreen *portatil = nullptr;
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == QLatin1String("Portatil")) portatil = s;
    ASSERT_NE(portatil, nullptr);
    ASSERT_EQ(portatil->availableGeometry().height(), 768);
    ventana->setGeometry(portatil->geometry().adjusted(40, 40, 0, 0));
    QCoreApplication::processEvents();
    ventana->hide();
    ventana->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(portatil->availableGeometry().contains(ventana->frameGeometry()));

    nucleo->ExpandirGruposMenuLateral(nullptr);
    QCoreApplication::processEvents();
    TRzGroupBar *barra = BarraMenu();
    ASSERT_NE(barra, nullptr);
    EXPECT_GT(barra->verticalScrollBar()->maximum(), 0);
    const auto items = barra->findChildren<TRzGroupItem *>();
    const auto acerca = std::find_if(items.cbegin(), items.cend(), [](const TRzGroupItem *i) {
        return i->isVisible() && i->Caption().startsWith(QLatin1String("A&cerca de"));
    });
    ASSERT_NE(acerca, items.cend());
    barra->ensureWidgetVisible(*acerca);
    QCoreApplication::processEvents();
    const QRect enVista((*acerca)->mapTo(barra->viewport(), QPoint(0, 0)), (*acerca)->size());
    EXPECT_TRUE(barra->viewport()->rect().contains(enVista));
    ComprobarVentana(ventana, QStringLiteral("OPROMENU_Lateral_768"));
    Guardar(ventana, QStringLiteral("OPROMENU_Lateral_768"));
}

INSTANTIATE_TEST_SUITE_P(Aspectos, Pantallas, ::testing::Values("Tabulada", "Lateral"));
INSTANTIATE_TEST_SUITE_P(Aspectos, PantallaPequena, ::testing::Values("Lateral"));

} // namespace
