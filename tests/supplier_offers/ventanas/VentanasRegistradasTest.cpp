// Every window the program registers by class, as a new user meets it: the program started as
// its entry point starts it on an empty data folder and a 1366 x 768 screen, in the "Tabulada"
// look of the first start and the "Lateral" look of the starts after it, and each registered
// class opened as its caller opens it (the opening of programs by class, or the command of the
// form it is opened from, on the least record that form needs).
// Each window must show without a message; it must be at least as large as its content needs,
// lie inside the screen's available area (a module window inside its module area, or in an
// area that scrolls to it), have every visible control inside it and clear of its siblings,
// and no grid column titled with its field's name. Closing it leaves the program running.
// Every window is kept as a picture (capturas/ventanas/<look>/ in the build folder), and the
// column titles their column cuts are listed in the output (a list to read, not a failure).
#include "tests/supplier_offers/ArranqueProgramaPrueba.h"
#include "tests/support/CarpetaFuentesPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Geneciag.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "supplier_offers/OPROMENU.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QUrl>

#include <cstdio>

#include <unistd.h>

namespace {

// The screen is the platform's choice when the application starts: named before any test.
// (Listing the tests, without KRM_SOURCE_DIR, starts no application.)
const bool kPantalla = [] {
    if (qEnvironmentVariableIsEmpty("KRM_SOURCE_DIR")) return false;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=")
                                   + (CarpetaFuentes() + QStringLiteral("/tests/supplier_offers/ventanas/VentanasPrueba.json")).toLocal8Bit());
    return true;
}();

// How the caller of a window opens it where that is not the opening of programs by class: the
// form it opens from (itself opened as its own caller opens it), the least records that form
// needs (statements on the company's database, run once that form made its tables), the
// choices the user makes on it (a control's name and the text chosen), the published command
// that opens the window, and the questions the caller itself asks on the way (answered "NO").
struct TLlamada
{
    QString desde;
    QStringList registros;
    QList<QPair<QString, QString>> eleccion;
    QString orden;
    QStringList preguntas;
};

const QHash<QString, TLlamada> kLlamadas = {
    // The printout of the report on screen, from the non-conformity report entry.
    {QStringLiteral("TfCALILDNC"),
     {QStringLiteral("TfCALINCON"),
      {QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, Fecha, Situacion) VALUES (1, '20261201', 'Pendiente')")},
      {},
      QStringLiteral("pbImprimirClick"),
      {}}},
    // The printout of the plan on screen, from the control plans master.
    {QStringLiteral("TfCALILGAM"),
     {QStringLiteral("TfCALIGAMA"),
      {QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion) VALUES ('GC1', 'Plan de control')")},
      {},
      QStringLiteral("pbImprimirClick"),
      {}}},
    // The operator's calendar, from the operator master on an operator with a calendar.
    {QStringLiteral("TfRRHHCAOP"),
     {QStringLiteral("TfPRESOPER"),
      {QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, CodigoCalendario) VALUES (1, 'Operario', 1)")},
      {},
      QStringLiteral("pbCalendario_OperarioClick"),
      {}}},
    // The affiliation file of the operator and month of the calendar on screen.
    {QStringLiteral("TfNOMIMAFI"), {QStringLiteral("TfRRHHCAOP"), {}, {}, QStringLiteral("pbTGSS_FicheroAFIClick"), {}}},
    // The cost simulation of the article on screen, from the article master's consultations.
    {QStringLiteral("TfPRODVSUP"),
     {QStringLiteral("TfALMAARTI"),
      {QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('ART1', 'Artículo')")},
      {{QStringLiteral("cbAccesoConsultas"), QStringLiteral("Simulación de Costos por Pantalla")}},
      QStringLiteral("pbAccederA_ConsultaClick"),
      {}}},
    // The purchase orders of the receipt's supplier, from the receipt entry's order import.
    {QStringLiteral("TfCCOMIPED"),
     {QStringLiteral("TfCCOMRECE"),
      {QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (1, 'Proveedor')"),
       QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor) VALUES (1, '20261201', 1)")},
      {},
      QStringLiteral("pbImportar2_PedidoClick"),
      {QStringLiteral("C: ¿Desea crear un nuevo registro de entrada?")}}},
};

// Classes whose whole answer on a new company is one message, by design, and that message: the
// user report runs a report of the company's, and a new company has none.
const QHash<QString, QString> kRespuestasMensaje = {
    {QStringLiteral("TfGENEUINF"), QStringLiteral("A: ¡El informe no está disponible!")},
};

// Windows that open minimised by design until their caller gives them work: the user query
// waits so until the query it is opened for runs in it.
const QSet<QString> kMinimizadasAlAbrir = {QStringLiteral("TfGENEUSQL")};

// Controls the kernel lays over others by design: the context button of the control panel,
// placed on the form above the panel's middle.
const QSet<QString> kSuperpuestosPorDiseno = {QStringLiteral("PanelPopupMainMenu1"),
                                              QStringLiteral("pbContextMenuPanelControl")};

QString NombreArchivo(QString texto)
{
    for (QChar &c : texto)
        if (!c.isLetterOrNumber()) c = u'_';
    return texto;
}

// A field's name rather than a title: words joined by their capitals ("CodigoArticulo",
// "TieneOpAlt") or by an underscore. (A short name such as "Precio" or "Dto1" reads as a title
// and is one where the design gives the field's own name.)
bool EsNombreDeCampo(const QString &texto)
{
    if (texto.isEmpty() || texto.contains(u' ')) return false;
    for (int i = 1; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'_' || (c.isUpper() && texto.at(i - 1).isLower())) return true;
    }
    return false;
}

// Columns whose design titles them with the field's own name, by form class.
const QHash<QString, QStringList> kTitulosNombreCampo = {
    // The delivery-note lines: the customer order served and the invoice.
    {QStringLiteral("TfFACTALBA"), {QStringLiteral("NumeroRegistro"), QStringLiteral("NumeroFactura")}},
    // The purchase invoices query: the invoice's document number, last column.
    {QStringLiteral("TfCCOMCFAC"), {QStringLiteral("NumeroDocumento")}},
    // The customer-order lines: the article.
    {QStringLiteral("TfPEDIPEDI"), {QStringLiteral("CodigoArticulo")}},
};

// Inside a scrolled area below the window: only part of it may be in view.
bool EnDesplazamiento(const QWidget *w, const QWidget *ventana)
{
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p)) return true;
    return false;
}

// A control the form's design places: named by the design (not one of Qt's own parts), shown,
// and not scrolled.
bool EsControlDelDiseno(const QWidget *w, const QWidget *ventana)
{
    const QString nombre = w->objectName();
    return !nombre.isEmpty() && !nombre.startsWith(QLatin1String("qt_")) && !w->isWindow()
           && w->isVisibleTo(ventana) && !EnDesplazamiento(w, ventana);
}

// A picture laid under the controls after it, as the window's background.
bool EsFondo(const QWidget *w)
{
    const auto *imagen = qobject_cast<const QLabel *>(w);
    return imagen && !imagen->pixmap().isNull();
}

QString Nombre(const QWidget *w)
{
    return w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) + u')';
}

QString Tamano(const QSize &s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

QMdiSubWindow *SubVentana(const QWidget *forma)
{
    if (auto *f = qobject_cast<const TForm *>(forma); f && f->SubWindow()) return f->SubWindow();
    return qobject_cast<QMdiSubWindow *>(forma->parentWidget());
}

// What is wrong with the window as it is on screen; the column titles cut by their column go
// to `cortados`.
QStringList Faltas(QWidget *forma, QStringList &cortados)
{
    QStringList faltas;
    QMdiSubWindow *sub = SubVentana(forma);
    if (!forma->isVisible() || (sub && !sub->isVisible())) return {QStringLiteral("the window is not shown")};

    // Its content's minimum size.
    if (QLayout *disposicion = forma->layout()) {
        const QSize minimo = disposicion->totalMinimumSize();
        if (forma->width() < minimo.width() || forma->height() < minimo.height())
            faltas << QStringLiteral("the window is %1, smaller than its content's %2").arg(Tamano(forma->size()), Tamano(minimo));
    }

    // Inside the screen's available area, a module window inside its area unless that scrolls.
    QWidget *ventana = forma->window();
    const QRect disponible = (ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    if (!disponible.contains(ventana->frameGeometry()))
        faltas << QStringLiteral("the window %1 reaches past the screen's available area").arg(Nombre(ventana));
    if (sub && sub->mdiArea()) {
        QMdiArea *area = sub->mdiArea();
        const QRect zona = area->viewport()->rect();
        const QRect g = sub->geometry();
        const bool fueraAncho = g.left() < zona.left() || g.right() > zona.right();
        const bool fueraAlto = g.top() < zona.top() || g.bottom() > zona.bottom();
        if ((fueraAncho && !area->horizontalScrollBar()->isVisible()) || (fueraAlto && !area->verticalScrollBar()->isVisible()))
            faltas << QStringLiteral("the module window (%1, %2, %3) reaches past its area (%4) without scrolling")
                          .arg(g.x())
                          .arg(g.y())
                          .arg(Tamano(g.size()), Tamano(zona.size()));
    }

    // Every visible control inside the window and clear of its siblings.
    const QRect interior = forma->rect();
    for (QWidget *w : forma->findChildren<QWidget *>()) {
        if (!EsControlDelDiseno(w, forma)) continue;
        const QRect r(w->mapTo(forma, QPoint(0, 0)), w->size());
        if (!interior.contains(r))
            faltas << QStringLiteral("%1 at (%2, %3, %4) lies outside the window's %5")
                          .arg(Nombre(w))
                          .arg(r.x())
                          .arg(r.y())
                          .arg(Tamano(r.size()), Tamano(interior.size()));
    }
    QList<QWidget *> contenedores{forma};
    contenedores += forma->findChildren<QWidget *>();
    for (QWidget *p : contenedores) {
        // The pages of a stack and the parts of a splitter take the same place by design.
        if (p != forma && !EsControlDelDiseno(p, forma)) continue;
        if (qobject_cast<QStackedWidget *>(p) || qobject_cast<QSplitter *>(p) || qobject_cast<QAbstractScrollArea *>(p)) continue;
        QList<QWidget *> hijos;
        for (QWidget *h : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (EsControlDelDiseno(h, forma) && !kSuperpuestosPorDiseno.contains(h->objectName())) hijos << h;
        for (int i = 0; i < hijos.size(); ++i)
            for (int j = i + 1; j < hijos.size(); ++j) {
                if (EsFondo(hijos[i])) continue;
                const QRect comun = hijos[i]->geometry().intersected(hijos[j]->geometry());
                if (comun.width() > 1 && comun.height() > 1)
                    faltas << QStringLiteral("%1 and %2 cover each other").arg(Nombre(hijos[i]), Nombre(hijos[j]));
            }
    }

    // Grid titles: never the field's name; the cut ones are listed.
    for (TDBGrid *rejilla : forma->findChildren<TDBGrid *>()) {
        if (!rejilla->isVisibleTo(forma)) continue;
        QHeaderView *cabecera = rejilla->horizontalHeader();
        const int margen = 2 * rejilla->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
        int seccion = 0;
        for (int i = 0; i < rejilla->Columns().Count(); ++i) {
            const TColumn *columna = rejilla->Columns()[i];
            if (!columna || !columna->Visible()) continue;
            const QString titulo = columna->Title().Caption();
            if (titulo == columna->FieldName() && EsNombreDeCampo(titulo)
                && !kTitulosNombreCampo.value(QString::fromLatin1(forma->metaObject()->className())).contains(titulo))
                faltas << QStringLiteral("the column of %1 in %2 is titled with its field's name").arg(titulo, rejilla->objectName());
            const int ancho = cabecera->sectionSize(seccion++);
            if (ancho > 0 && cabecera->fontMetrics().horizontalAdvance(titulo) + margen > ancho)
                cortados << rejilla->objectName() + QStringLiteral(": \"") + titulo + QStringLiteral("\" in ") + QString::number(ancho)
                                + QStringLiteral(" px");
        }
    }
    return faltas;
}

class VentanasRegistradas : public ProgramaEnMarcha, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kPantalla);
        ProgramaEnMarcha::SetUp();
        if (HasFatalFailure()) return;
        if (Look() == QLatin1String("Lateral")) EscribirAspectoLateral(datos);
        // The build folder, where the tests run: taken before any start, which makes the data
        // folder the current one.
        static const QString carpetaPruebas = QDir::currentPath();
        capturas = carpetaPruebas + QStringLiteral("/capturas/ventanas/") + Look();
        QDir(capturas).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(capturas));
        // A window shown modally is looked at where it shows, and cancelled.
        TForm::AlMostrarModal() = [this](TForm &f) {
            Revisar(&f, QStringLiteral("modal"));
            f.SetModalResult(TModalResult::mrCancel);
        };
        vigia.alMostrar = [this](QDialog *d) {
            Revisar(d, QStringLiteral("dialogo"));
            d->reject();
        };
        QCoreApplication::instance()->installEventFilter(&vigia);
        AperturaExterna() = [](const QUrl &) { return true; };
    }

    void TearDown() override
    {
        ProgramaEnMarcha::TearDown();
        QCoreApplication::instance()->removeEventFilter(&vigia);
        TForm::AlMostrarModal() = nullptr;
        AperturaExterna() = nullptr;
    }

    QString Look() const { return QString::fromLatin1(GetParam()); }

    void Revisar(QWidget *ventana, const QString &tipo)
    {
        ++revisadas;
        QWidget *marco = SubVentana(ventana) ? static_cast<QWidget *>(SubVentana(ventana)) : ventana;
        const QString nombre = NombreArchivo(abriendo + u'_' + tipo + u'_' + ventana->objectName());
        EXPECT_TRUE(marco->grab().save(capturas + u'/' + nombre + QStringLiteral(".png"))) << nombre.toStdString();
        if (kMinimizadasAlAbrir.contains(QString::fromLatin1(ventana->metaObject()->className()))) {
            EXPECT_TRUE(marco->isMinimized() || ventana->isMinimized());
            return;
        }
        QStringList cortados;
        for (const QString &f : Faltas(ventana, cortados)) ADD_FAILURE() << abriendo.toStdString() << ": " << f.toStdString();
        for (const QString &c : cortados) std::printf("  cut title in %s: %s\n", abriendo.toUtf8().constData(), c.toUtf8().constData());
    }

    static QList<QWidget *> FormasDeClase(const QString &clase)
    {
        QList<QWidget *> formas;
        for (QWidget *w : QApplication::allWidgets())
            if (QString::fromLatin1(w->metaObject()->className()) == clase) formas << w;
        return formas;
    }

    // Opens the class as its caller does; the new window of the class, shown or not.
    QWidget *AbrirComoSuLlamador(const QString &clase)
    {
        const auto llamada = kLlamadas.constFind(clase);
        if (llamada == kLlamadas.cend()) return ModuloDatos->LlamarPrograma(clase, u'f' + clase.mid(2), QString());
        QWidget *desde = AbrirComoSuLlamador(llamada->desde);
        Procesar();
        if (!desde) return nullptr;
        if (!registrosHechos.contains(clase)) {
            registrosHechos.insert(clase);
            for (const QString &registro : llamada->registros) {
                bool fallida = false;
                const QString r = TModuloDatos::EjecutarSentenciaSQL(registro, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
                EXPECT_FALSE(fallida) << r.toStdString();
            }
            if (auto *tabla = desde->findChild<TKRMTable *>(QStringLiteral("Table1"))) {
                TModuloDatos::RefrescarTabla(tabla);
                tabla->First();
            }
        }
        for (const auto &[control, texto] : llamada->eleccion) {
            auto *combo = desde->findChild<QComboBox *>(control);
            EXPECT_TRUE(combo) << control.toStdString();
            if (combo) combo->setCurrentIndex(combo->findText(texto));
        }
        const QList<QWidget *> antes = FormasDeClase(clase);
        const int antesMensajes = int(mensajes.size());
        EXPECT_TRUE(QMetaObject::invokeMethod(desde, llamada->orden.toLatin1().constData(), Q_ARG(QObject *, nullptr)))
            << llamada->orden.toStdString();
        Procesar();
        // The caller's own questions are its way there, not the window's.
        for (const QString &pregunta : llamada->preguntas) {
            const qsizetype i = mensajes.indexOf(abriendo + QStringLiteral(" → ") + pregunta, antesMensajes);
            EXPECT_GE(i, 0) << pregunta.toStdString();
            if (i >= 0) mensajes.removeAt(i);
        }
        for (QWidget *w : FormasDeClase(clase))
            if (!antes.contains(w)) return w;
        return nullptr;
    }

    static void Cerrar(QWidget *ventana)
    {
        QPointer<QWidget> v(ventana);
        if (auto *form = qobject_cast<TForm *>(ventana)) form->Close();
        else ventana->close();
        Procesar();
        if (v && v->isVisible()) v->hide();
    }

    // The module windows and top-level windows on screen.
    static QList<QPointer<QWidget>> VentanasAbiertas()
    {
        QList<QPointer<QWidget>> abiertas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != fOPROMENU) abiertas << w;
        if (QMdiArea *area = TForm::MDIArea())
            for (QMdiSubWindow *sub : area->subWindowList())
                if (sub->widget() && sub->isVisible()) abiertas << sub->widget();
        return abiertas;
    }

    QString capturas;
    TVigiaDialogos vigia;
    int revisadas = 0;
    // The classes whose caller's record is in the company already.
    QSet<QString> registrosHechos;
};

TEST_P(VentanasRegistradas, CadaVentanaSeAbreEnteraEnLaPantallaYSeMuestra)
{
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_TRUE(Iniciar()) << arranque.error.toStdString() << mensajes.join(u'\n').toStdString();
    ASSERT_TRUE(fOPROMENU && fOPROMENU->isVisible());
    ASSERT_EQ(ModalidadInterfazOperativa, Look());
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    mensajes.clear();

    const QStringList clases = ClasesFormularioRegistradas();
    ASSERT_GT(clases.size(), 50);
    for (const QString &clase : clases) {
        abriendo = clase;
        std::printf("abriendo: %s\n", clase.toUtf8().constData());
        std::fflush(stdout);
        SCOPED_TRACE(clase.toStdString());
        const int antesRevisadas = revisadas;
        const QList<QPointer<QWidget>> antes = VentanasAbiertas();
        QPointer<QWidget> forma;
        try {
            forma = AbrirComoSuLlamador(clase);
        } catch (const std::exception &e) {
            ADD_FAILURE() << clase.toStdString() << ": " << e.what();
        }
        Procesar();
        const bool soloMensaje = kRespuestasMensaje.contains(clase);
        if (soloMensaje) {
            EXPECT_EQ(mensajes.join(u'\n').toStdString(), (clase + QStringLiteral(" → ") + kRespuestasMensaje.value(clase)).toStdString());
        } else {
            EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
        }
        mensajes.clear();
        if (forma) Revisar(forma, QStringLiteral("ventana"));
        else EXPECT_TRUE(revisadas > antesRevisadas || soloMensaje) << "no window of the class opened";
        // Every window the opening left (the form it was opened from too) is closed again.
        if (forma) Cerrar(forma);
        for (const QPointer<QWidget> &w : VentanasAbiertas())
            if (w && !antes.contains(w)) Cerrar(w);
        EXPECT_TRUE(fOPROMENU && fOPROMENU->isVisible()) << "closing the window ended the program";
        if (!fOPROMENU || !fOPROMENU->isVisible()) break;
        EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
        mensajes.clear();
        abriendo.clear();
    }
    // The AI chat is no registered class: the main window's item opens it, for a user whose
    // access level allows it, as the entry point registers it.
    if (fOPROMENU && fOPROMENU->isVisible()) {
        abriendo = QStringLiteral("TfGENECIAG");
        RegistrarConsultaIA();
        const QString nivel = NivelAccesoIA;
        NivelAccesoIA = QStringLiteral("Total");
        auto *item = fOPROMENU->findChild<TMenuItem *>(QStringLiteral("ConsultarIA"));
        EXPECT_NE(item, nullptr);
        const QList<QWidget *> antes = FormasDeClase(abriendo);
        if (item) item->Click();
        Procesar();
        // Run by the system's administrator, the chat's page says that it cannot show, by design.
        if (::geteuid() == 0)
            mensajes.removeAll(abriendo
                               + QStringLiteral(" → A: El navegador integrado no puede funcionar con el usuario root del sistema. "
                                                "Inicie el programa con otro usuario para ver esta página."));
        EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
        mensajes.clear();
        QPointer<QWidget> chat;
        for (QWidget *w : FormasDeClase(abriendo))
            if (!antes.contains(w)) chat = w;
        EXPECT_TRUE(chat) << "the AI chat did not open";
        if (chat) {
            Revisar(chat, QStringLiteral("ventana"));
            Cerrar(chat);
        }
        EXPECT_TRUE(fOPROMENU && fOPROMENU->isVisible()) << "closing the window ended the program";
        NivelAccesoIA = nivel;
        CreacionConsultaIA() = nullptr;
        abriendo.clear();
    }
    std::printf("%lld windows of %lld classes looked at in %lld ms\n", static_cast<long long>(revisadas),
                static_cast<long long>(clases.size()), static_cast<long long>(reloj.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(Aspectos, VentanasRegistradas, ::testing::Values("Tabulada", "Lateral"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

} // namespace
