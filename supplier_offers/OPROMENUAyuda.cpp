// The main window's help: the help items of the menu and F1, the help page of a program or
// window, the about box, the web label, and the pictures over the module area.
//
// The help file of the system's own platform has no viewer here: a help page, named by the INI
// key "DireccionAyuda", opens in the user's browser at the help number of the program or window.
#include "supplier_offers/OPROMENU.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/MenuItem.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QUrl>

namespace {

const QString kTituloVisorAyuda = QStringLiteral("Ayuda de Vuvuri VIR");

QString Traducir(const QString &texto)
{
    return TModuloDatos::GetMsgIdioma(texto);
}

// The help number of a title in the kernel's help map (empty when it has none).
QString NumeroAyuda(const QString &titulo)
{
    return ObtenerValorLista(titulo, TStringList(MapaProgramas));
}

// The module windows of the area (a window whose form has gone does not count).
QList<QWidget *> VentanasModulo(QMdiArea *area)
{
    QList<QWidget *> ventanas;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget()) ventanas << sub->widget();
    return ventanas;
}

// The active module window, else the last one opened, else none.
QWidget *HijoActivoAyuda(QMdiArea *area)
{
    for (QMdiSubWindow *sub : {area->activeSubWindow(), area->currentSubWindow()})
        if (sub && sub->widget()) return sub->widget();
    const QList<QWidget *> ventanas = VentanasModulo(area);
    return ventanas.isEmpty() ? nullptr : ventanas.constLast();
}

} // namespace

void TfOPROMENU::Ayuda1Click(QObject *)
{
    // 1.
    AyudadeMenu->SetCaption(Traducir(QStringLiteral("&Ayuda de ")) + Traducir(TituloForm));
    // 2.
    AcercadeMenu->SetCaption(Traducir(QStringLiteral("A&cerca de Vuvuri VIR - ")) + Traducir(TituloForm));
    // 3.
    try {
        if (auto *item = qobject_cast<TMenuItem *>(BuscarComponentePropio(this, QStringLiteral("LoNuevoDeMenu"))))
            item->SetCaption(Traducir(QStringLiteral("Lo &Nuevo de ")) + Traducir(TituloForm));
    } catch (const std::exception &) {
    }
    // 4.
    AsignarAtajoAyuda();
    if (QWidget *hijo = HijoActivoAyuda(AreaMDI))
        Ayudade->SetCaption(Traducir(QStringLiteral("A&yuda de")) + u' ' + hijo->windowTitle());
}

void TfOPROMENU::AsignarAtajoAyuda()
{
    const QKeySequence f1(Qt::Key_F1);
    if (!VentanasModulo(AreaMDI).isEmpty()) {
        AyudadeMenu->SetShortCut(QKeySequence());
        Ayudade->SetShortCut(f1);
        Ayudade->SetVisible(true);
    } else {
        Ayudade->SetShortCut(QKeySequence());
        Ayudade->SetVisible(false);
        AyudadeMenu->SetShortCut(f1);
    }
}

void TfOPROMENU::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F1) AsignarAtajoAyuda();
}

void TfOPROMENU::CerrarVentanaPorTitulo(const QString &Titulo)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == Titulo) {
            QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
            return;
        }
}

void TfOPROMENU::MostrarAyuda(const QString &NumeroAyuda)
{
    const QString direccion = TModuloDatos::LeerValorArchivoINI(QString(), QStringLiteral("Configuración"),
                                                                QStringLiteral("DireccionAyuda"), QString())
                                  .trimmed();
    if (direccion.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No hay ninguna ayuda instalada!"));
        return;
    }
    QString pagina = direccion;
    pagina.replace(QLatin1String("$NumeroAyuda"), QString::fromLatin1(QUrl::toPercentEncoding(NumeroAyuda)));
    if (!AbrirConProgramaDelUsuario(pagina))
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible abrir la ayuda ") + pagina + QStringLiteral("!"));
}

void TfOPROMENU::IndicedeAyudaClick(QObject *)
{
    CerrarVentanaPorTitulo(kTituloVisorAyuda);
    MostrarAyuda(QStringLiteral("0"));
}

void TfOPROMENU::AyudadeMenuClick(QObject *)
{
    CerrarVentanaPorTitulo(kTituloVisorAyuda);
    MostrarAyuda(NumeroAyuda(TituloForm));
}

void TfOPROMENU::AyudadeClick(QObject *)
{
    // 1.
    CerrarVentanaPorTitulo(kTituloVisorAyuda);
    // 2. The active module window, else the active window of the program.
    QWidget *activa = HijoActivoAyuda(AreaMDI);
    if (!activa) activa = QApplication::activeWindow();
    QString numero = activa ? NumeroAyuda(activa->windowTitle()) : QString();
    // 4.
    if (numero.isEmpty()) numero = NumeroAyuda(QString(TituloForm).remove(QStringLiteral("Vuvuri VIR - ")));
    // 3.
    MostrarAyuda(numero);
}

void TfOPROMENU::AcercadeMenuClick(QObject *)
{
    QWidget *acerca = CrearFormularioPorClase(QStringLiteral("TfGENEACER"), this);
    if (!acerca) throw ENoDisponible(QStringLiteral("TfGENEACER"));
    acerca->setWindowTitle(Traducir(QStringLiteral("Acerca de Vuvuri VIR - ")) + Traducir(TituloForm));
    if (auto *nombre = acerca->findChild<QLabel *>(QStringLiteral("NombreProducto"))) nombre->setText(TituloForm);
    if (auto *forma = qobject_cast<TForm *>(acerca))
        forma->ShowModal();
    delete acerca;
}

void TfOPROMENU::IrAPaginaWebClick(QObject *)
{
    // The caption is the address; one written without its scheme takes the web's.
    QString direccion = IrAPaginaWeb->text().trimmed();
    if (direccion.isEmpty()) return;
    if (!direccion.contains(QLatin1String("://"))) direccion = QStringLiteral("http://") + direccion;
    AbrirConProgramaDelUsuario(direccion);
}

void TfOPROMENU::FormResize(QObject *)
{
    if (fGENEINIC) IrAPaginaWeb->resize(fGENEINIC->ScaleValue(500), IrAPaginaWeb->height());
    PosicionarPanel(IrAPaginaWeb, QStringLiteral("Centro-Horizontal"));
    ColocarImagenes();
}

void TfOPROMENU::ColocarImagenes()
{
    if (!AreaMDI || !Image1 || !ImagenKRM || !IrAPaginaWeb) return;
    QWidget *fondo = AreaMDI->viewport();
    // The background picture fills the area, stretched.
    Image1->setGeometry(fondo->rect());
    if (!Image1->pixmap().isNull())
        AreaMDI->setBackground(Image1->pixmap().scaled(fondo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The information picture stays at the bottom left until the look makes it its
    // information image, which keeps to the top right.
    if (ImagenKRM->objectName() == QLatin1String("ImagenKRM"))
        ImagenKRM->move(ImagenKRM->x(), fondo->height() - ImagenKRM->height());
    else
        ImagenKRM->move(fondo->width() - ImagenKRM->width() - 24, ImagenKRM->y());
    PosicionarPanel(IrAPaginaWeb, QStringLiteral("Centro-Horizontal"));
}

bool TfOPROMENU::eventFilter(QObject *watched, QEvent *e)
{
    // Every event of the application passes here (the form's key preview), some of them while
    // the window is still being built.
    if (AreaMDI && watched == AreaMDI->viewport() && e->type() == QEvent::Resize)
        ColocarImagenes();
    else if (IrAPaginaWeb && watched == IrAPaginaWeb && e->type() == QEvent::MouseButtonRelease
             && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
        IrAPaginaWebClick(IrAPaginaWeb);
    return TForm::eventFilter(watched, e);
}
