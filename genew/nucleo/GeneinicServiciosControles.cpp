// Small services of the kernel form that many forms share: text and empty pages in a web view,
// the web browser window, tree-view nodes by text and their paths, freezing a control's
// redrawing, a menu under a control, the dictation target's marking and the acronyms of
// configuration parameters.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/ui/PopupMenu.h"

#include <QFile>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The dictation target's colour: red 255, green 235, blue 235.
constexpr int kColorDictado = 15461375;

// Upper case for the letters a to z only.
QString MayusculasAZ(const QString &Texto)
{
    // Accented letters and ñ stay as they are, so año becomes AñO; searches built on this ignore
    // case only for the unaccented letters.
    QString r = Texto;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

// Every node of the tree in absolute order: each node followed by its descendants.
void RecorrerNodos(QTreeWidgetItem *Nodo, QList<QTreeWidgetItem *> &Lista)
{
    Lista << Nodo;
    for (int i = 0; i < Nodo->childCount(); ++i) RecorrerNodos(Nodo->child(i), Lista);
}

// The order is the tree's from top to bottom, so the first match in the searches below is the
// uppermost one, whether or not its branch is expanded.
QList<QTreeWidgetItem *> NodosEnOrden(QTreeWidget *Arbol)
{
    QList<QTreeWidgetItem *> lista;
    for (int i = 0; i < Arbol->topLevelItemCount(); ++i) RecorrerNodos(Arbol->topLevelItem(i), lista);
    return lista;
}

// The page file the web views share.
QString ArchivoPaginaWeb(QObject *Kernel)
{
    return CarpetaTemporal + TModuloDatos::NombreTablaTemporal(Kernel, 0) + QStringLiteral(".html");
}

} // namespace

void TfGENEINIC::MostrarTextoEnWebBrowser(const QString &Texto, QWidget *WebBrowser)
{
    auto *vista = qobject_cast<QTextBrowser *>(WebBrowser);
    if (!vista) return;
    const QString archivo = ArchivoPaginaWeb(this);
    if (QFile::exists(archivo)) EliminarArchivos(archivo);
    // Written in UTF-8: the encoding the view reads a page in when the page names none.
    QFile f(archivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Line ends become a single newline and a last one is added if absent: a, CRLF, b is
        // written as a, LF, b, LF. An empty text stays empty, which is what gives
        // NavegarAPaginaEnBlanco its blank page.
        QString texto = Texto;
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (!texto.isEmpty() && !texto.endsWith(u'\n')) texto += u'\n';
        f.write(texto.toUtf8());
        f.close();
    }
    const QUrl url = QUrl::fromLocalFile(archivo);
    // QTextBrowser does not load again when given the address it already shows, so a rewritten
    // page at the same path needs reload to appear.
    if (vista->source() == url) vista->reload();
    else vista->setSource(url);
}

void TfGENEINIC::NavegarAPaginaEnBlanco(QWidget *WebBrowser)
{
    MostrarTextoEnWebBrowser(QString(), WebBrowser);
    Esperar(EsperaPaginaEnBlanco);
}

void TfGENEINIC::ShowWebBrowser(const QString &URL, const QString &Opciones)
{
    geneinic::Dialogo(DialogosNucleo().mostrarNavegador, "TfGENEWEBB")(URL, Opciones);
}

// Climbs from the node to its root, putting each parent's text in front: a node C under B under A
// gives A\B\C. A null node gives an empty path.
QString TfGENEINIC::DesarrolloCompletoNodo(QTreeWidgetItem *Nodo)
{
    if (!Nodo) return QString();
    QString camino = Nodo->text(0);
    for (QTreeWidgetItem *padre = Nodo->parent(); padre; padre = padre->parent())
        camino = padre->text(0) + u'\\' + camino;
    return camino;
}

// Exact, case-sensitive match on the first column; the first node in tree order wins. Unlike
// BuscarNodoTreeView, it leaves selection, expansion and focus alone.
QTreeWidgetItem *TfGENEINIC::GetNodoTreeView(QWidget *TreeView, const QString &Texto)
{
    auto *arbol = qobject_cast<QTreeWidget *>(TreeView);
    if (!arbol) return nullptr;
    for (QTreeWidgetItem *n : NodosEnOrden(arbol))
        if (n->text(0) == Texto) return n;
    return nullptr;
}

// Three passes over the whole tree, from strict to loose: equal, starting with, containing. With
// the nodes Ventas 2020 and Ventas in that order, searching ventas picks the second, because
// equality is tried on every node before prefixes. An empty text matches as a prefix, so without
// an empty-named node it picks the first node.
bool TfGENEINIC::BuscarNodoTreeView(QWidget *TW, const QString &Texto)
{
    auto *arbol = qobject_cast<QTreeWidget *>(TW);
    if (!arbol) return false;
    const QString buscado = MayusculasAZ(Texto);
    const QList<QTreeWidgetItem *> nodos = NodosEnOrden(arbol);
    QTreeWidgetItem *hallado = nullptr;
    for (QTreeWidgetItem *n : nodos)
        if (MayusculasAZ(n->text(0)) == buscado) { hallado = n; break; }
    if (!hallado)
        for (QTreeWidgetItem *n : nodos)
            if (MayusculasAZ(n->text(0)).startsWith(buscado)) { hallado = n; break; }
    if (!hallado)
        for (QTreeWidgetItem *n : nodos)
            if (MayusculasAZ(n->text(0)).contains(buscado)) { hallado = n; break; }
    if (!hallado) return false;
    // Only the ancestors are expanded, so that the node can be seen when scrolled to; the node
    // itself keeps its state. When nothing is found the tree is left untouched.
    for (QTreeWidgetItem *p = hallado->parent(); p; p = p->parent()) p->setExpanded(true);
    arbol->setCurrentItem(hallado);
    arbol->scrollToItem(hallado);
    arbol->setFocus();
    return true;
}

// The switch is a flag, not a counter: one unlock ends any number of locks. Unlocking repaints the
// control at once, while its descendants are only scheduled for repainting.
void TfGENEINIC::LockControl(QWidget *C, bool Lock)
{
    if (!C) return;
    if (Lock) {
        C->setUpdatesEnabled(false);
        return;
    }
    C->setUpdatesEnabled(true);
    C->repaint();
    for (QWidget *hijo : C->findChildren<QWidget *>()) hijo->update();
}

void TfGENEINIC::ShowPopUpMenu(QObject *PopUpMenu, QWidget *Control, const QString &)
{
    auto *menu = qobject_cast<TPopupMenu *>(PopUpMenu);
    if (!menu || !Control) return;
    // Popup takes screen coordinates, so the control's corner is mapped first. A control at
    // 100,200 with a height of 25 opens the menu at 100,225, along its lower edge.
    const QPoint origen = Control->mapToGlobal(QPoint(0, 0));
    menu->Popup(origen.x(), origen.y() + Control->height());
}

// Marks Control with ON; any other mode puts back the look saved earlier. There is room for one
// saved control, so a mark has to be removed before another is made. Restoring goes to
// DictadoControlObjetivo, not to the Control argument, and marking does not set that field.
void TfGENEINIC::MarcarControlDictado(QWidget *Control, const QString &Modo)
{
    if (Modo != QLatin1String("ON")) {
        QWidget *objetivo = DictadoControlObjetivo;
        if (DictadoControlColorGuardado && objetivo)
            AsignarValorPropiedad(objetivo, QStringLiteral("Color"), Variant(DictadoControlColorOriginal));
        if (DictadoControlStyleElementsGuardado && objetivo)
            AsignarElementosEstilo(objetivo, DictadoControlStyleElementsOriginal);
        // Clearing the flags and the target makes a repeated unmarking harmless: with nothing
        // saved, no property is written.
        DictadoControlColorGuardado = false;
        DictadoControlStyleElementsGuardado = false;
        DictadoControlObjetivo = nullptr;
        return;
    }
    if (!Control) {
        DictadoControlColorGuardado = false;
        DictadoControlStyleElementsGuardado = false;
        return;
    }
    DictadoControlStyleElementsOriginal = ElementosEstilo(Control);
    DictadoControlStyleElementsGuardado = true;
    if (DictadoControlStyleElementsOriginal.contains(QLatin1String("client"))) {
        // The client element is removed from a copy, so the saved list still holds it for the
        // restore.
        QStringList elementos = DictadoControlStyleElementsOriginal;
        elementos.removeAll(QStringLiteral("client"));
        AsignarElementosEstilo(Control, elementos);
    }
    if (TienePropiedad(Control, QStringLiteral("Color"))) {
        DictadoControlColorOriginal = ConvertirVariantEnEntero(LeerValorPropiedad(Control, QStringLiteral("Color")));
        DictadoControlColorGuardado = true;
        AsignarValorPropiedad(Control, QStringLiteral("Color"), Variant(kColorDictado));
    } else {
        // A control without a Color property has only its style elements changed; the cleared flag
        // keeps a colour saved from an earlier control from being written to it.
        DictadoControlColorGuardado = false;
    }
}

// Spaces go first, so AbreviarNombre receives one unbroken word; any full stops in its result are
// then dropped.
QString TfGENEINIC::GetAcronimoParametroCfg(const QString &Parametro)
{
    QString sinBlancos = Parametro;
    sinBlancos.remove(u' ');
    return AbreviarNombre(sinBlancos, 1).remove(u'.');
}
