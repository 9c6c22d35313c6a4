// TMDAlmacen: article trees of the consultation screens, each article with its routes and
// versions as children, and the tests that tell those nodes apart.
#include "warehouse/Almamodu.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "warehouse/AlmamoduEstructurasOutline.h"
#include "warehouse/AlmamoduSQL.h"

#include <QTreeWidget>

using namespace almacen;

namespace {

// The tests further down look for these same words up to the colon. If a prefix changes,
// EsNodoRuta or EsNodoVersion must change with it, or a refill no longer recognises its own
// children and adds them a second time.
const QString kPrefijoRuta = QStringLiteral("Ruta: ");
const QString kPrefijoVersion = QStringLiteral("Versión: ");

// Only empty entries at the end are dropped: "A\r\nB\r\n" gives A and B, while an empty entry
// between two codes stays in the list. An empty text gives an empty list.
QStringList CodigosLista(const QString &lista)
{
    QStringList codigos = lista.split(QStringLiteral("\r\n"));
    while (!codigos.isEmpty() && codigos.last().isEmpty()) codigos.removeLast();
    return codigos;
}

} // namespace

void TMDAlmacen::GetTreeViewArticulo(const QString &ListaArticulos, QTreeWidget *TreeView1, const QString &Opciones)
{
    if (!TreeView1) return;
    TreeView1->clear();
    const QStringList codigos = CodigosLista(ListaArticulos);
    // The tree has already been cleared here, so a list over the limit leaves it empty rather than
    // showing the previous articles.
    if (codigos.size() > kMaximoArticulosArbol) {
        MensajeSegunSilencio(
            QStringLiteral("El número de registros es excesivo. Filtre los datos con la preselección por favor."));
        return;
    }
    for (const QString &codigo : codigos) new QTreeWidgetItem(TreeView1, QStringList{codigo});
    if (Opciones.contains(QLatin1String("ConVersiones")) || Opciones.contains(QLatin1String("ConRutas")))
        FillTreeViewUd(ListaArticulos, TreeView1, Opciones);
}

// Replaces the route and version children of the listed articles already in the tree, routes
// first. The result is true when at least one child was inserted; a call that only removes old
// children returns false.
bool TMDAlmacen::FillTreeViewUd(const QString &ListaArticulos, QTreeWidget *TreeView1, const QString &Opciones)
{
    if (!TreeView1 || !fGENEINIC) return false;
    bool agregado = false;
    for (const QString &codigo : CodigosLista(ListaArticulos)) {
        QTreeWidgetItem *nodo = fGENEINIC->GetNodoTreeView(TreeView1, codigo);
        if (!nodo) continue;
        while (nodo->childCount() > 0 && EsNodoDeHijosDeArticulo(nodo->child(0))) delete nodo->takeChild(0);
        QStringList textos;
        if (Opciones.contains(QLatin1String("ConRutas"))) {
            const QString articulo = Literal(codigo);
            // The route with an empty code gets its own node, the bare prefix, placed before the
            // named routes; the next statement excludes it so that it is not listed twice.
            if (!TextosFilas(this, QStringLiteral("SELECT CodigoArticulo FROM RUTA   WHERE CodigoArticulo = ") + articulo
                                       + QStringLiteral("    AND CodigoRuta = ''"))
                     .isEmpty())
                textos << kPrefijoRuta;
            for (const QString &ruta :
                 TextosFilas(this, QStringLiteral("SELECT DISTINCT CodigoRuta FROM RUTA   WHERE CodigoArticulo = ") + articulo
                                       + QStringLiteral("    AND CodigoRuta <> ''  ORDER BY CodigoRuta")))
                textos << kPrefijoRuta + ruta;
        }
        if (Opciones.contains(QLatin1String("ConVersiones")))
            for (const QString &version : CodigosLista(ListaVersiones(codigo))) textos << kPrefijoVersion + version;
        QList<QTreeWidgetItem *> hijos;
        for (const QString &t : textos) hijos << new QTreeWidgetItem(QStringList{t});
        // Inserting at the front keeps these nodes ahead of other children. The removal loop above
        // peels from child 0 and stops at the first node of another kind, so it relies on this
        // order.
        nodo->insertChildren(0, hijos);
        agregado = agregado || !hijos.isEmpty();
    }
    return agregado;
}

bool TMDAlmacen::EsNodoRuta(const QTreeWidgetItem *Nodo)
{
    return Nodo && Nodo->text(0).startsWith(QLatin1String("Ruta:"));
}

bool TMDAlmacen::EsNodoVersion(const QTreeWidgetItem *Nodo)
{
    // The accented letter needs a UTF-16 literal; QLatin1String would read its UTF-8 bytes as two
    // characters and the comparison would fail.
    return Nodo && Nodo->text(0).startsWith(QStringLiteral("Versión:"));
}

bool TMDAlmacen::EsNodoDeHijosDeArticulo(const QTreeWidgetItem *Nodo)
{
    return EsNodoRuta(Nodo) || EsNodoVersion(Nodo);
}

// Looking at the first child is enough because FillTreeViewUd puts routes and versions in front.
bool TMDAlmacen::EsNodoArticuloConHijos(const QTreeWidgetItem *Nodo)
{
    return Nodo && Nodo->childCount() > 0 && EsNodoDeHijosDeArticulo(Nodo->child(0));
}

bool TMDAlmacen::EsNodoArticulo(const QTreeWidgetItem *Nodo)
{
    return Nodo && !EsNodoDeHijosDeArticulo(Nodo);
}
