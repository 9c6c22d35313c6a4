// TMDAlmacen: component structures, manufacturing-order components and order trees drawn into
// outlines, all grown by ExpandirOutline.
#include "warehouse/AlmamoduEstructurasOutline.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <algorithm>
#include <vector>

namespace almacen {

// Pass k measures the levels seen up to pass k-1, because nivelMaximo is raised only while nodes
// are visited. From a lone root at level 1, pass 1 measures 0 and adds level 2. The question
// therefore comes when 21 is measured, before pass 22, with level 22 already in the outline, and
// the stop comes at 101 with level 102 in it. Items added before a stop stay.
void ExpandirOutline(TOutline &outline, const ExpansionOutline &expansion)
{
    bool preguntado = false;
    int nivelMaximo = 0;
    bool agregado = true;
    const int umbralPregunta = expansion.PorItems ? expansion.ItemsPregunta : kNivelesPregunta;
    const int umbralMaximo = expansion.PorItems ? expansion.ItemsMaximos : kNivelesMaximos;
    while (agregado) {
        const int medida = expansion.PorItems ? outline.ItemCount() : nivelMaximo;
        if (medida > umbralPregunta && !preguntado) {
            // Set before asking, so that a "NO" holds for all remaining passes and only the upper
            // limit can still stop them.
            preguntado = true;
            QString respuesta;
            ConfirmacionSegunSilencio(expansion.Pregunta, QStringLiteral("NO"), respuesta);
            // The question is whether to abort, so "SI" ends the growth and any other answer lets
            // it continue.
            if (respuesta == QLatin1String("SI")) return;
        }
        if (medida > umbralMaximo) {
            MensajeSegunSilencio(expansion.Mensaje);
            return;
        }
        agregado = false;
        std::vector<TOutlineNode *> nodos;
        nodos.reserve(size_t(outline.ItemCount()));
        // Items count from 1. The nodes are copied out first because adding children during the
        // walk would change the item count and the positions being walked.
        for (int i = 1; i <= outline.ItemCount(); ++i) nodos.push_back(outline.Items(i));
        for (TOutlineNode *nodo : nodos) {
            nivelMaximo = std::max(nivelMaximo, nodo->Level());
            // A node that got no children is tried again in each later pass, so Expandir and Hijos
            // must tolerate repeated calls for the same node.
            if (nodo->HasItems() || !expansion.Expandir(*nodo)) continue;
            const QStringList hijos = expansion.Hijos(*nodo);
            if (hijos.isEmpty()) continue;
            for (const QString &hijo : hijos) outline.AddChildNode(nodo, hijo);
            agregado = true;
        }
    }
}

QString ElementoNodo(const QString &texto, int i)
{
    return texto.section(u';', i, i);
}

// All or nothing: an exception halfway through the rows discards those already read, so a caller
// sees an empty list both for a failure and for no rows.
QStringList TextosFilas(QObject *owner, const QString &sentencia)
{
    QStringList textos;
    try {
        std::unique_ptr<TKRMQuery> q = Abrir(owner, sentencia);
        if (!q) return textos;
        for (; !q->Eof(); q->Next()) {
            QStringList columnas;
            for (const TField *campo : q->Fields()) columnas << campo->AsString();
            textos << columnas.join(u';');
        }
    } catch (const std::exception &) {
        textos.clear();
    }
    return textos;
}

} // namespace almacen

using namespace almacen;

namespace {

const QString kPreguntaArticulo = QStringLiteral(
    "El árbol de ésta referencia podría tener un desarrollo infinito. ¿Desea abortar la construcción del mismo?");

} // namespace

// Root and children share their first two positions, article and route, so one query serves every
// level. A child reads "component;route;sequence;quantity;type", which puts the type at position
// 4.
void TMDAlmacen::CreaOutlineArticulo(const QString &CodigoArticulo, const QString &CodigoRuta, const QString &Modo,
                                     TOutline *Outline1)
{
    if (!Outline1) return;
    Outline1->Clear();
    Outline1->Add(0, CodigoArticulo + u';' + CodigoRuta);
    // An empty article leaves just the root, with no query run.
    if (CodigoArticulo.isEmpty()) return;
    ExpansionOutline expansion;
    expansion.Pregunta = kPreguntaArticulo;
    expansion.Mensaje = QStringLiteral("¡El árbol de ésta referencia tiene un desarrollo excesivo!");
    expansion.Expandir = [Modo](const TOutlineNode &nodo) {
        // The root has only two positions and so no type to test; it must be accepted before the
        // mode is looked at.
        if (nodo.Level() == 1) return true;
        if (Modo == QLatin1String("Nivel 1")) return false;
        if (Modo == QLatin1String("Normal")) return ElementoNodo(nodo.Text, 4) == QLatin1String("Conjunto");
        // Any mode other than "Nivel 1" and "Normal" opens every component, whatever its type.
        return true;
    };
    expansion.Hijos = [this](const TOutlineNode &nodo) {
        return TextosFilas(this, QStringLiteral("SELECT CodigoComponente, CodigoRutaComponente, NumeroSecuencia, Cantidad, "
                                                "Tipo    FROM COMPONEN   WHERE CodigoArticulo = ")
                                     + Literal(ElementoNodo(nodo.Text, 0)) + QStringLiteral("  AND CodigoRuta = ")
                                     + Literal(ElementoNodo(nodo.Text, 1)) + QStringLiteral(" ORDER BY NumeroSecuencia"));
    };
    ExpandirOutline(*Outline1, expansion);
}

// Node texts here are bare article codes, so the whole text goes into the query. An order that is
// not found, or cannot be read, leaves the outline empty, without even a root.
void TMDAlmacen::CreaOutlineArticuloOF(int NumeroOrden, TOutline *Outline1)
{
    if (!Outline1) return;
    Outline1->Clear();
    const QStringList orden =
        TextosFilas(this, QStringLiteral("SELECT CodigoArticulo FROM ORDEN WHERE Numero = ") + QString::number(NumeroOrden));
    if (orden.isEmpty()) return;
    Outline1->Add(0, orden.first());
    ExpansionOutline expansion;
    expansion.Pregunta = kPreguntaArticulo;
    expansion.Mensaje = QStringLiteral("¡ El árbol de ésta referencia tiene un desarrollo excesivo !");
    // Every node is tried; a branch ends where the order holds no components for that article.
    expansion.Expandir = [](const TOutlineNode &) { return true; };
    expansion.Hijos = [this, NumeroOrden](const TOutlineNode &nodo) {
        return TextosFilas(this, QStringLiteral("SELECT CodigoComponente FROM CORDEN WHERE NumeroOrden = ")
                                     + QString::number(NumeroOrden) + QStringLiteral(" AND CodigoArticulo = ")
                                     + Literal(nodo.Text) + QStringLiteral(" ORDER BY NumeroSecuencia"));
    };
    ExpandirOutline(*Outline1, expansion);
}

void TMDAlmacen::CreaOutlineOF(int NumeroOrden, TOutline *Outline1)
{
    if (!Outline1) return;
    Outline1->Clear();
    Outline1->Add(0, QString::number(NumeroOrden));
    // Order 0 stays a lone root: growing it would gather every order whose OrdenPrincipal is 0.
    if (NumeroOrden == 0) return;
    ExpansionOutline expansion;
    expansion.Pregunta = QStringLiteral(
        "El árbol de ésta Orden podría tener un desarrollo infinito. ¿Desea abortar la construcción del mismo?");
    expansion.Mensaje = QStringLiteral("¡ El árbol de ésta Orden tiene un desarrollo excesivo !");
    expansion.Expandir = [](const TOutlineNode &) { return true; };
    expansion.Hijos = [this](const TOutlineNode &nodo) {
        // The node's text is an order number the outline itself wrote.
        return TextosFilas(this, QStringLiteral("SELECT Numero FROM ORDEN WHERE OrdenPrincipal = ")
                                     + QString::number(nodo.Text.toLongLong()) + QStringLiteral(" ORDER BY Numero"));
    };
    ExpandirOutline(*Outline1, expansion);
}
