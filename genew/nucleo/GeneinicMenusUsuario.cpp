// User menus: the saved queries and personalised reports of the current user under the main
// menu's "Adicional" and "Informes", the report designer's entry, long menus split into
// columns, the kernel-drawn "--" dividers and their heights, and the list of open windows under
// the window-list item.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QScreen>

namespace {

// Items added by the personalisation carry this tag; the next personalisation removes them.
constexpr int kTagItemUsuario = 100;
// The platform's button-shadow system colour.
constexpr int kColorSombraBoton = int(0xFF000010u);

// This one test decides whether the menus get icons, owner drawing and measured row heights, so
// PersonalizarMenuUsuario and AsignarDrawItem must keep asking it the same way.
bool ModoEstiloMenus()
{
    return CapacidadesAplicacion.contains(QLatin1String("Coat"));
}

// The text is taken by value, so the caller's caption stays as it is. Every "&" goes, doubled ones
// included, whereas ItemMenuUsuarioOnClick drops just the first one.
QString SinAmpersands(QString texto)
{
    return texto.remove(u'&');
}

// Accepts either a whole menu or a single item standing in for its root. Anything else, null
// included, gives null, which the caller has to check.
TMenuItem *RaizMenuUsuario(QObject *Menu)
{
    if (auto *menu = qobject_cast<TMenu *>(Menu))
        return menu->Items();
    return qobject_cast<TMenuItem *>(Menu);
}

// The top-level item whose caption, without "&" and letter case, is Titulo.
TMenuItem *ItemPorTitulo(const TMenuItem *raiz, const QString &titulo)
{
    for (int i = 0; i < raiz->Count(); ++i)
        if (TMenuItem *item = raiz->Items(i))
            if (SinAmpersands(item->Caption()).compare(titulo, Qt::CaseInsensitive) == 0)
                return item;
    return nullptr;
}

// The item below raiz whose component name is Nombre (without regard to letter case).
TMenuItem *ItemPorNombre(const TMenuItem *raiz, const QString &nombre)
{
    for (int i = 0; i < raiz->Count(); ++i)
        if (TMenuItem *item = raiz->Items(i))
            if (item->objectName().compare(nombre, Qt::CaseInsensitive) == 0)
                return item;
    return nullptr;
}

// One description a line; blank lines are not descriptions.
QStringList Descripciones(const QString &lineas)
{
    QStringList lista;
    // "\r\n" comes first in the pattern so that a Windows line end is matched as one separator.
    // Trimming serves only the blank test: a kept line retains its spaces, because it becomes the
    // caption and later the title that is looked up.
    for (const QString &linea : lineas.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!linea.trimmed().isEmpty())
            lista << linea;
    return lista;
}

// The main window's MDI children in its order: the top-most first.
QList<QWidget *> HijosMDIMenus()
{
    QList<QWidget *> hijos;
    QMdiArea *area = TForm::MDIArea();
    if (!area)
        return hijos;
    // StackingOrder lists the windows from the bottom up, so the list is walked backwards to put
    // the top-most first. Callers depend on that order when several windows share a title.
    const QList<QMdiSubWindow *> ventanas = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = ventanas.crbegin(); it != ventanas.crend(); ++it)
        if ((*it)->widget())
            hijos << (*it)->widget();
    return hijos;
}

QWidget *HijoMDIActivo()
{
    QMdiArea *area = TForm::MDIArea();
    QMdiSubWindow *activa = area ? area->activeSubWindow() : nullptr;
    return activa ? activa->widget() : nullptr;
}

// A TForm is closed through its own Close(), and any other widget through Qt's close().
void CerrarFormulario(QWidget *forma)
{
    if (auto *f = qobject_cast<TForm *>(forma))
        f->Close();
    else
        forma->close();
}

// The platform's own height of a menu row.
int AlturaItemMenuPlataforma()
{
    // A QMenu is a widget and can't be built without a QApplication, so a console or GUI-only
    // instance gets the fixed 19.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 19;
    QMenu menu;
    QAction *accion = menu.addAction(QStringLiteral("X"));
    // The height comes from laying out a one-row menu that is not shown; a result of zero or less
    // also falls back to 19.
    const int alto = menu.actionGeometry(accion).height();
    return alto > 0 ? alto : 19;
}

// Zero means that the height is unknown; PersonalizarMenuUsuario then gets zero rows and leaves
// the menus unsplit.
int AlturaPantallaPlataforma()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->geometry().height() : 0;
}

} // namespace

// Can be run again on the same menu: entries tagged by the last run are deleted, from the end so
// that the indexes stay valid, and then added afresh. The deletion finds the two parents by
// caption but the additions find them by component name, so both must keep pointing to the same
// items. The user comes from CodigoUsuarioActual, not from the unnamed first parameter.
void TfGENEINIC::PersonalizarMenuUsuario(int, const QString &Aplicacion, QObject *MenuPrincipal)
{
    TMenuItem *raiz = RaizMenuUsuario(MenuPrincipal);
    if (!raiz)
        return;

    // What the previous personalisation added goes first.
    for (const char *titulo : {"Adicional", "Informes"})
        if (TMenuItem *item = ItemPorTitulo(raiz, QString::fromLatin1(titulo)))
            for (int i = item->Count() - 1; i >= 0; --i)
                if (item->Items(i) && item->Items(i)->Tag() == kTagItemUsuario)
                    item->Delete(i);

    const bool estilo = ModoEstiloMenus();
    // Each added entry gets the tag here, which is what lets the next run find and remove it. The
    // lambda captures by reference, so it must not outlive this call.
    const auto agregar = [&](TMenuItem *padre, const QString &titulo, const char *icono,
                             std::function<void(QObject *)> click) {
        auto *item = new TMenuItem(MenuPrincipal);
        item->SetCaption(titulo);
        item->SetTag(kTagItemUsuario);
        item->OnClick = std::move(click);
        if (estilo && icono) {
            // The icon is loaded into a local pixmap, so it has to be set back on the item
            // afterwards.
            QPixmap imagen = item->Bitmap();
            AsignarIcono(QString::fromLatin1(icono), imagen, QString());
            item->SetBitmap(imagen);
        }
        padre->Add(item);
        return item;
    };
    // This handler is stored in the items and runs long after this method has returned, so it
    // captures only the object. The next lambda may hold a reference to Aplicacion because it is
    // used only during the call.
    const auto ejecutar = [this](QObject *s) { ItemMenuUsuarioOnClick(s); };
    const auto formatos = [&Aplicacion](const QString &tipo) {
        return ModuloDatos ? Descripciones(ModuloDatos->GetFormatosPersonalizados(CodigoUsuarioActual,
                                                                                   Aplicacion, tipo))
                           : QStringList();
    };

    if (TMenuItem *adicional = ItemPorNombre(raiz, QStringLiteral("Adicional1"))) {
        const QStringList consultas = formatos(QStringLiteral("ConsultasSQL"));
        // The divider is added only when queries follow it, so an empty list leaves the menu
        // without a trailing line.
        if (!consultas.isEmpty()) {
            agregar(adicional, QStringLiteral("-"), nullptr, nullptr);
            for (const QString &consulta : consultas)
                agregar(adicional, consulta, "mbSQL2", ejecutar);
        }
    }

    if (TMenuItem *informes = ItemPorNombre(raiz, QStringLiteral("Informes1"))) {
        // Unlike the queries above, this divider doesn't depend on the list, because the
        // configuration entry below it is added in any case.
        agregar(informes, QStringLiteral("-"), nullptr, nullptr);
        TMenuItem *configuracion =
            agregar(informes, QStringLiteral("Configuración de Informes Personalizados"), "mbConfigurar",
                    [this](QObject *s) { ItemConfiguracionInformesPersonalizadosOnClick(s); });
        // The user reports' configuration form is not part of the program yet.
        if (!ClaseFormularioRegistrada(QStringLiteral("TfGENECINF"))) {
            configuracion->SetEnabled(false);
            configuracion->SetHint(TextoFuncionNoDisponible());
        }
        const QStringList listados = formatos(QStringLiteral("GeneradorInformes"));
        if (!listados.isEmpty()) {
            agregar(informes, QStringLiteral("-"), nullptr, nullptr);
            for (const QString &listado : listados)
                agregar(informes, listado, "mbImprimir2", ejecutar);
        }
    }

    // Comes after the additions so that the new entries get their handlers too. If the caller
    // passed an item instead of a menu, owner drawing is not switched on here, but the handlers
    // are still assigned.
    if (estilo) {
        if (auto *menu = qobject_cast<TMenu *>(MenuPrincipal))
            menu->SetOwnerDraw(true);
        for (int i = 0; i < raiz->Count(); ++i)
            if (TMenuItem *item = raiz->Items(i)) {
                item->MenuChanged(true);
                AsignarDrawItem(item);
            }
    }

    // Long menus are split into columns of as many rows as fit on the screen.
    const int altoItem = ScaleValue(AlturaItemMenuSistema ? AlturaItemMenuSistema() : AlturaItemMenuPlataforma());
    const int altoPantalla = AlturaPantallaMenus ? AlturaPantallaMenus() : AlturaPantallaPlataforma();
    // Whole rows only: a screen of 1080 with rows of 22 gives 49. The test avoids a division by
    // zero, and a result of zero ends the method without splitting.
    const int filas = altoItem > 0 ? altoPantalla / altoItem : 0;
    if (filas <= 0)
        return;
    for (int i = 0; i < raiz->Count(); ++i) {
        TMenuItem *item = raiz->Items(i);
        if (!item || item->Count() <= filas)
            continue;
        // Indexes start at 0, so item number "filas" is the first that doesn't fit. With 40 rows
        // and 100 entries the breaks fall on 40 and 80, giving columns of 40, 40 and 20. Only the
        // direct entries of each top-level item are split, not deeper submenus.
        for (int j = filas; j < item->Count(); j += filas)
            if (TMenuItem *sub = item->Items(j))
                sub->SetBreak(TMenuBreak::mbBarBreak);
    }
}

// The caption is the entry's only identity: it names the window to close and the report or query
// to open, and the parent's component name tells which of the two it is.
void TfGENEINIC::ItemMenuUsuarioOnClick(QObject *Sender)
{
    auto *item = qobject_cast<TMenuItem *>(Sender);
    if (!item)
        return;
    QString titulo = item->Caption();
    if (const int amp = titulo.indexOf(u'&'); amp >= 0)
        titulo.remove(amp, 1);
    const QString padre = item->Parent() ? item->Parent()->objectName() : QString();

    // The list has the top-most window first, so counting down starts at the rearmost. Just one
    // window with the title is closed, and the loop stops there because the list was taken before
    // the closing.
    const QList<QWidget *> hijos = HijosMDIMenus();
    for (int i = int(hijos.size()) - 1; i >= 0; --i)
        if (hijos.at(i)->windowTitle() == titulo) {
            CerrarFormulario(hijos.at(i));
            break;
        }

    // The forms are created anew; opening them logs the access with the action "Create".
    if (padre == QLatin1String("Informes1")) {
        // The title is not an argument of the call below, so it has to be in place before the form
        // is created.
        InformeUsuarioSolicitado = titulo;
        if (ModuloDatos)
            geneinic::Servicio(ServiciosModuloDatos().llamarPrograma, "LlamarPrograma")(
                QStringLiteral("TfGENEUINF"), QStringLiteral("fGENEUINF"), QStringLiteral("Create"));
    } else if (padre == QLatin1String("Adicional1")) {
        if (!ModuloDatos)
            return;
        // The query is started by method name, so the compiler can't check it: the form must have
        // an invokable EjecutarConsultaSQL taking a QString. When no form comes back, nothing is
        // run.
        if (QWidget *consola = geneinic::Servicio(ServiciosModuloDatos().llamarPrograma, "LlamarPrograma")(
                QStringLiteral("TfGENEUSQL"), QStringLiteral("fGENEUSQL"), QStringLiteral("Create")))
            QMetaObject::invokeMethod(consola, "EjecutarConsultaSQL", Q_ARG(QString, titulo));
    }
}

void TfGENEINIC::ItemConfiguracionInformesPersonalizadosOnClick(QObject *Sender)
{
    if (!ModuloDatos)
        return;
    // The order matters: the program authorisation is asked only for a user who may configure, and
    // the form is opened only when both tests pass.
    if (ModuloDatos->EsUsuarioConfigurador(CodigoUsuarioActual)
        && geneinic::Servicio(ServiciosModuloDatos().accesoProgramaAutorizado, "AccesoProgramaAutorizado")(
            QString::number(CodigoUsuarioActual), ModuloDatos->ExtraerCaptiondeArbol(Sender), QString()))
        geneinic::Servicio(ServiciosModuloDatos().llamarPrograma, "LlamarPrograma")(
            QStringLiteral("TfGENECINF"), QStringLiteral("fGENECINF"), QString());
}

// Works on the entries below the given item, at every depth, and leaves the item itself untouched.
// It must be called again after entries are added, as OnClickWindowMenu does.
void TfGENEINIC::AsignarDrawItem(QObject *MenuItem)
{
    auto *item = qobject_cast<TMenuItem *>(MenuItem);
    if (!item)
        return;
    const bool estilo = ModoEstiloMenus();
    // The handlers stored in the items hold this object, so it has to outlive the menus.
    const auto medir = [this](QObject *s, QPainter *c, int &w, int &h) { OnMeasureMenuItem(s, c, w, h); };
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem *sub = item->Items(i);
        if (!sub)
            continue;
        if (estilo)
            sub->OnMeasureItem = medir;
        if (sub->Count() > 0)
            AsignarDrawItem(sub);
        // Only the "--" divider is drawn by the kernel, and it is disabled so that it can't be
        // chosen. A plain "-" gets no drawing handler, just a height when the style is on.
        if (sub->Caption() == QLatin1String("--")) {
            sub->SetEnabled(false);
            sub->OnDrawItem = [this](QObject *s, QPainter *c, const QRect &r, bool sel) {
                OnDrawMenuItem(s, c, r, sel);
            };
            if (estilo)
                sub->OnMeasureItem = medir;
        }
    }
}

void TfGENEINIC::OnDrawMenuItem(QObject *Sender, QPainter *ACanvas, const QRect &ARect, bool)
{
    auto *item = qobject_cast<TMenuItem *>(Sender);
    if (!item || !ACanvas || item->Caption() != QLatin1String("--"))
        return;
    int color = kColorSombraBoton;
    try {
        color = GetStyleSystemColor(kColorSombraBoton);
    } catch (const ENoDisponible &) {
        // Without the look's colours the system colour itself is used.
    }
    // A negative number marks a system colour, as kColorSombraBoton is once cast to int, and must
    // be resolved before its bytes can be read as a colour.
    if (color < 0)
        color = generuti::ResolverColor(color);
    // Saving and restoring keeps the pen change from leaking into whatever is painted next. The
    // lowest byte is red: 0xC08040 gives red 64, green 128 and blue 192.
    ACanvas->save();
    ACanvas->setPen(QPen(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), 1, Qt::SolidLine));
    // The offset of 2 is half of the 4 that OnMeasureMenuItem gives this row, so the two values
    // belong together.
    const int y = ARect.top() + ScaleValue(2);
    ACanvas->drawLine(ARect.left() + ScaleValue(10), y, ARect.left() + ARect.width() - ScaleValue(10), y);
    ACanvas->restore();
}

// Sets the height alone and leaves the width as received. A sender that is not a menu item has an
// empty caption and is measured as an ordinary row.
void TfGENEINIC::OnMeasureMenuItem(QObject *Sender, QPainter *, int &, int &Height)
{
    auto *item = qobject_cast<TMenuItem *>(Sender);
    const QString titulo = item ? item->Caption() : QString();
    if (titulo == QLatin1String("-"))
        Height = ScaleValue(8);
    else if (titulo == QLatin1String("--"))
        Height = ScaleValue(4);
    else
        Height = PPIAplicacion == PPIBase ? 22 : ScaleValue(18);
}

void TfGENEINIC::OnClickWindowMenu(QObject *Sender)
{
    auto *ventana = qobject_cast<TMenuItem *>(Sender);
    if (!ventana)
        return;
    // Entry 0 is kept and the rest are rebuilt on each opening; deleting from the end keeps the
    // remaining indexes valid. With no windows open, only entry 0 remains.
    for (int i = ventana->Count() - 1; i >= 1; --i)
        ventana->Delete(i);
    const QList<QWidget *> hijos = HijosMDIMenus();
    if (hijos.isEmpty())
        return;
    // The new items share the owner of the window-list item, or are owned by that item when it has
    // none.
    QObject *propietario = ventana->parent() ? ventana->parent() : ventana;
    auto *separador = new TMenuItem(propietario);
    separador->SetCaption(QStringLiteral("-"));
    ventana->Add(separador);
    ventana->MenuChanged(true);
    AsignarDrawItem(ventana);
    QWidget *activo = HijoMDIActivo();
    for (QWidget *hijo : hijos) {
        auto *item = new TMenuItem(propietario);
        item->SetCaption(hijo->windowTitle());
        // The check marks the active window; if there is none, activo is null and no entry is
        // checked.
        item->SetChecked(hijo == activo);
        item->OnClick = [this](QObject *s) { OnClickWindowMenuSubItem(s); };
        ventana->Add(item);
        ventana->MenuChanged(true);
        AsignarDrawItem(ventana);
    }
}

// Finds the window again by its title, since the entry keeps no pointer to a window that might
// have been closed meanwhile. Among equal titles the top-most one is taken.
void TfGENEINIC::OnClickWindowMenuSubItem(QObject *Sender)
{
    auto *item = qobject_cast<TMenuItem *>(Sender);
    if (!item)
        return;
    const QString titulo = SinAmpersands(item->Caption());
    for (QWidget *hijo : HijosMDIMenus())
        if (hijo->windowTitle() == titulo) {
            auto *forma = qobject_cast<TForm *>(hijo);
            // A TForm knows its own subwindow; for another widget the parent is tried. If neither
            // gives one, the widget is brought forward as a window in its own right.
            if (QMdiSubWindow *sub = forma ? forma->SubWindow() : qobject_cast<QMdiSubWindow *>(hijo->parentWidget())) {
                // Shown before it is activated, so that a hidden window can be brought back from
                // the list.
                sub->show();
                if (QMdiArea *area = sub->mdiArea())
                    area->setActiveSubWindow(sub);
                sub->raise();
            } else {
                hijo->show();
                hijo->raise();
                hijo->activateWindow();
            }
            return;
        }
}
