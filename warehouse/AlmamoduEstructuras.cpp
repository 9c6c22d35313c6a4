// TMDAlmacen: the structure of an article as a customer-order line may change it (COMPOPED),
// with the quantity, type and operation of every node, and whether its materials are there.
// A node that a variable structure replaced keeps what it was made from: the replaced
// component's quantity when the new one gives none, the new type and operation, and for the
// children of a new sub-assembly their own bill-of-materials rows.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Outline.h"
#include "warehouse/AlmamoduEspecificacionesInterno.h"
#include "warehouse/AlmamoduEstructurasOutline.h"
#include "warehouse/AlmamoduSQL.h"

#include <unordered_map>

using namespace almacen;

namespace {

// Replacements one structure may take before the variable structure is taken as looping.
constexpr int kSustitucionesMaximas = 1000;

// What a node's text cannot hold once it was replaced or added here, since that text carries at
// most a code and a route.
struct DatosNodo
{
    // Tells a known quantity of 0 from no quantity at all; without it Cantidad could not decide
    // whether to go on to COMPONEN.
    bool conCantidad = false;
    double cantidad = 0;
    QString tipo;
    QString operacion;
};

using DatosNodos = std::unordered_map<const TOutlineNode *, DatosNodo>;

// The customer-order line of a "register/line" text; 0 and 0 when it is not one.
struct LineaPedido
{
    qint64 registro = 0;
    qint64 linea = 0;
};

LineaPedido LeerLineaPedido(const QString &texto)
{
    LineaPedido l;
    bool ok1 = false;
    bool ok2 = false;
    l.registro = texto.section(u'/', 0, 0).trimmed().toLongLong(&ok1);
    l.linea = texto.section(u'/', 1, 1).trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2) return LineaPedido{};
    return l;
}

// A key condition: the column equals the text (an empty text also matches NULL).
QString Igual(const char *columna, const QString &valor)
{
    const QString c = QString::fromLatin1(columna);
    // The brackets keep the OR together when callers join this condition to others with AND;
    // without them the query would match rows of other articles.
    if (valor.isEmpty()) return u'(' + c + QStringLiteral(" = '' OR ") + c + QStringLiteral(" IS NULL)");
    return c + QStringLiteral(" = ") + Literal(valor);
}

QString OperacionTexto(const Fila &fila, const char *columna)
{
    // The cast drops any decimals, so the operation is written as a whole number.
    return QString::number(qint64(Numero(fila, columna)));
}

// Works directly on an outline already built by the caller, which must outlive the object.
// AplicarVariables goes before Datos, because Datos numbers its entries by the final position of
// the nodes.
class Estructura
{
public:
    Estructura(QObject *owner, TOutline &outline, const LineaPedido &pedido, bool variables)
        : m_owner(owner), m_outline(outline), m_pedido(pedido), m_variables(variables)
    {
    }

    // Looks for a node to replace and starts again from the top after each replacement, so the
    // children that a replacement brings in are examined too. Item 1, the article itself, is left
    // alone. It ends when a full pass changes nothing.
    void AplicarVariables()
    {
        int sustituciones = 0;
        bool cambio = true;
        // The limit stops rows that undo each other: if A is replaced by B and B by A under the
        // same parent, each pass would find a change without end.
        while (cambio && sustituciones < kSustitucionesMaximas) {
            cambio = false;
            for (int i = 2; i <= m_outline.ItemCount(); ++i) {
                if (Sustituir(*m_outline.Items(i))) {
                    cambio = true;
                    ++sustituciones;
                    // A replacement removes and adds items, so indexes and ItemCount are no longer
                    // those of this pass.
                    break;
                }
            }
        }
    }

    // Returns one text per outline item, with item i at position i - 1. The article itself is just
    // "1"; the others are "quantity|type|operation".
    QStringList Datos()
    {
        const int n = m_outline.ItemCount();
        QStringList lista;
        for (int i = 0; i < n; ++i) lista << QStringLiteral("*");
        if (n == 0) return lista;
        lista[0] = QStringLiteral("1");
        // One extra place lets the vector be indexed with the outline's own numbers, which start
        // at 1.
        std::vector<double> cantidades(size_t(n) + 1, 0);
        cantidades[1] = 1;
        for (int i = 2; i <= n; ++i) {
            const TOutlineNode &nodo = *m_outline.Items(i);
            const TOutlineNode *padre = nodo.Parent();
            // A parent is numbered before its children, so its total is already known. Two
            // sub-assemblies per article with three pieces each give 2 * 3 = 6 pieces per article.
            const double delPadre = padre ? cantidades[size_t(padre->Index())] : 1;
            cantidades[size_t(i)] = delPadre * Cantidad(nodo);
            // These values remain when TipoYOperacion finds no row or stored data for the node.
            QString tipo = QStringLiteral("Pieza");
            QString operacion = QStringLiteral("0");
            TipoYOperacion(nodo, tipo, operacion);
            lista[i - 1] = FloatToStr(cantidades[size_t(i)]) + u'|' + tipo + u'|' + operacion;
        }
        return lista;
    }

private:
    // Finds the bill-of-materials row through the parent's article and route and the sequence
    // number in the node's text. Nodes written by this class carry no sequence, so they get null
    // here and depend on m_datos.
    Fila FilaComponente(const TOutlineNode &nodo, const char *campos) const
    {
        const TOutlineNode *padre = nodo.Parent();
        bool ok = false;
        const int secuencia = ElementoNodo(nodo.Text, 2).toInt(&ok);
        if (!padre || !ok) return nullptr;
        return LeerFila(m_owner, QStringLiteral("SELECT TOP 1 ") + QLatin1String(campos)
                                     + QStringLiteral(" FROM COMPONEN WHERE CodigoArticulo = ")
                                     + Literal(ElementoNodo(padre->Text, 0)) + QStringLiteral(" AND ")
                                     + Igual("CodigoRuta", ElementoNodo(padre->Text, 1))
                                     + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia));
    }

    // The variable-structure row of the node under its parent, found by the component it
    // replaces or (PorNuevo) by the component it puts.
    Fila FilaVariable(const TOutlineNode &nodo, bool porNuevo, const char *campos) const
    {
        const TOutlineNode *padre = nodo.Parent();
        // The root has no parent to search under, and without variable structures no query is
        // made; callers take null as no replacement.
        if (!m_variables || !padre) return nullptr;
        // The parent is part of the key, so the same component under another parent is not
        // affected by this row.
        return LeerFila(m_owner,
                        QStringLiteral("SELECT TOP 1 ") + QLatin1String(campos) + QStringLiteral(" FROM COMPOPED WHERE NumeroRegistro = ")
                            + QString::number(m_pedido.registro) + QStringLiteral(" AND LineaRegistro = ")
                            + QString::number(m_pedido.linea) + QStringLiteral(" AND ")
                            + Igual("CodigoArticulo", ElementoNodo(padre->Text, 0)) + QStringLiteral(" AND ")
                            + Igual("CodigoRuta", ElementoNodo(padre->Text, 1)) + QStringLiteral(" AND ")
                            + Igual(porNuevo ? "NuevoComponente" : "CodigoComponente", ElementoNodo(nodo.Text, 0))
                            + QStringLiteral(" AND ")
                            + Igual(porNuevo ? "CodigoRutaNuevoComponente" : "CodigoRutaComponente",
                                    ElementoNodo(nodo.Text, 1)));
    }

    // Takes the first source that answers: the order line's new quantity, the quantity kept in
    // m_datos, then COMPONEN; with none of them the quantity is 0. The search is by new component
    // because a replaced node already shows it when Datos runs.
    double Cantidad(const TOutlineNode &nodo) const
    {
        // The test is for null and not for zero, so a new quantity of 0 is a real value and stops
        // the search.
        if (Fila v = FilaVariable(nodo, true, "NuevaCantidad"); v && !v->Fields().value(0)->IsNull())
            return Numero(v, "NuevaCantidad");
        const auto d = m_datos.find(&nodo);
        if (d != m_datos.end() && d->second.conCantidad) return d->second.cantidad;
        Fila c = FilaComponente(nodo, "Cantidad");
        return c ? Numero(c, "Cantidad") : 0;
    }

    void TipoYOperacion(const TOutlineNode &nodo, QString &tipo, QString &operacion) const
    {
        // Here the search is by the component being replaced. It finds rows that keep the same
        // component and change just its type or operation, which Sustituir leaves unapplied; a
        // node that was replaced normally gets its values from m_datos.
        if (Fila v = FilaVariable(nodo, false, "NuevoTipo, NuevaOperacion")) {
            tipo = Texto(v, "NuevoTipo");
            operacion = OperacionTexto(v, "NuevaOperacion");
            return;
        }
        const auto d = m_datos.find(&nodo);
        if (d != m_datos.end()) {
            tipo = d->second.tipo;
            operacion = d->second.operacion;
            return;
        }
        if (Fila c = FilaComponente(nodo, "Tipo, NumeroOperacion")) {
            tipo = Texto(c, "Tipo");
            operacion = OperacionTexto(c, "NumeroOperacion");
        }
    }

    // Applies the node's variable-structure row; true when the node was replaced.
    bool Sustituir(TOutlineNode &nodo)
    {
        Fila v = FilaVariable(nodo, false, "NuevoComponente, CodigoRutaNuevoComponente, NuevoTipo, NuevaCantidad, NuevaOperacion");
        if (!v) return false;
        const QString nuevo = Texto(v, "NuevoComponente");
        const QString rutaNueva = Texto(v, "CodigoRutaNuevoComponente");
        const QString tipo = Texto(v, "NuevoTipo");
        const bool conjunto = tipo == QLatin1String("Conjunto");
        // The node already shows what the row asks for. Without this test a row that names its own
        // component would be applied on every pass.
        if (nuevo == ElementoNodo(nodo.Text, 0) && rutaNueva == ElementoNodo(nodo.Text, 1) && nodo.HasItems() == conjunto)
            return false;
        // A type other than "Conjunto" or "Pieza" leaves the node as it was.
        if (!conjunto && tipo != QLatin1String("Pieza")) return false;
        DatosNodo datos;
        datos.conCantidad = true;
        // Must be read before the text changes: the old text holds the sequence that leads to the
        // COMPONEN row, and the old m_datos entry is about to be overwritten.
        datos.cantidad = Cantidad(nodo);
        datos.tipo = tipo;
        datos.operacion = OperacionTexto(v, "NuevaOperacion");
        // The old components go first, so that those of a new sub-assembly are not mixed with
        // them. They come after the node in the outline, so its own index does not change.
        EliminarHijos(nodo);
        nodo.Text = conjunto ? nuevo + u';' + rutaNueva : nuevo;
        m_datos[&nodo] = datos;
        if (conjunto) AgregarComponentes(nodo, nuevo, rutaNueva);
        return true;
    }

    // Adds the direct components of the new sub-assembly in sequence order. Their quantity, type
    // and operation are stored at once, since the text given to them has no sequence to find the
    // row again.
    void AgregarComponentes(const TOutlineNode &nodo, const QString &articulo, const QString &ruta)
    {
        try {
            std::unique_ptr<TKRMQuery> q =
                Abrir(m_owner, QStringLiteral("SELECT CodigoComponente, CodigoRutaComponente, Cantidad, Tipo, NumeroOperacion "
                                              "  FROM COMPONEN   WHERE CodigoArticulo = ")
                                   + Literal(articulo) + QStringLiteral("  AND ") + Igual("CodigoRuta", ruta)
                                   + QStringLiteral(" ORDER BY NumeroSecuencia"));
            if (!q) return;
            for (; !q->Eof(); q->Next()) {
                // AddChild returns the index of the new item, which is used below to reach the
                // node that keys its data.
                const int indice = m_outline.AddChild(nodo.Index(), q->Fields().value(0)->AsString() + u';'
                                                                        + q->Fields().value(1)->AsString());
                DatosNodo datos;
                datos.conCantidad = true;
                datos.cantidad = NumeroCampo(*q, 2);
                datos.tipo = q->Fields().value(3)->AsString();
                datos.operacion = QString::number(qint64(NumeroCampo(*q, 4)));
                m_datos[m_outline.Items(indice)] = datos;
            }
        } catch (const std::exception &) {
        }
    }

    void EliminarHijos(TOutlineNode &nodo)
    {
        // Each turn removes the first child with its whole subtree, and the next sibling moves
        // into the same index. If node 3 has children 4 and 6, and 5 hangs from 4, the first turn
        // clears 4 and 5, and the old 6 becomes 4 for the second.
        while (nodo.HasItems()) {
            const int primero = nodo.Index() + 1;
            // The subtree's items follow the first child until the next item of its level.
            const TOutlineNode *hijo = m_outline.Items(primero);
            for (int i = primero; i <= m_outline.ItemCount(); ++i) {
                const TOutlineNode *n = m_outline.Items(i);
                if (i > primero && n->Level() <= hijo->Level()) break;
                // The entry is erased while the node still exists. The map is keyed by address,
                // and a later node could be created at the same one and inherit old data.
                m_datos.erase(n);
            }
            m_outline.Delete(primero);
        }
    }

    QObject *m_owner;
    TOutline &m_outline;
    LineaPedido m_pedido;
    bool m_variables;
    DatosNodos m_datos;
};

} // namespace

void TMDAlmacen::ConstruyeEstructuraComponentes(const QString &CodigoArticulo, const QString &CodigoRuta,
                                                const QString &NumeroPedido, const QString &Modo,
                                                bool IncluirEstructurasVariables, TOutline *Outline,
                                                QStringList &ListaDatos)
{
    // Without an outline nothing is built and ListaDatos keeps its previous contents.
    if (!Outline) return;
    CreaOutlineArticulo(CodigoArticulo, CodigoRuta, Modo, Outline);
    // Variable structures belong to an order line, so the option has no effect without an order
    // text.
    const bool variables = IncluirEstructurasVariables && !NumeroPedido.isEmpty();
    Estructura estructura(this, *Outline, LeerLineaPedido(NumeroPedido), variables);
    if (variables) estructura.AplicarVariables();
    ListaDatos = estructura.Datos();
}

// Explodes the standard structure, without order changes, and compares each node that has no
// children with what can be counted on. The search goes on after a shortage, so ListaMateriales
// gets an entry for every node that falls short.
bool TMDAlmacen::HayMaterialesDisponibles(const QString &CodigoArticulo, const QString &CodigoRuta,
                                          const QString &CodigoAlmacen, double Cantidad, QString &ListaMateriales)
{
    CursorEspera espera;
    bool hay = true;
    ListaMateriales.clear();
    TOutline outline;
    QStringList datos;
    ConstruyeEstructuraComponentes(CodigoArticulo, CodigoRuta, QString(), QStringLiteral("Normal"), false, &outline,
                                   datos);
    // Stock is limited to one store when store control is on and a code was given; otherwise the
    // article's total is used.
    const bool porAlmacen = SwitchSI("ControlAlmacenes") && !CodigoAlmacen.isEmpty();
    for (int i = 1; i <= outline.ItemCount() && i <= datos.size(); ++i) {
        const TOutlineNode *nodo = outline.Items(i);
        // A sub-assembly is covered by its own components. An article without components is itself
        // checked, with a need of 1.
        if (nodo->HasItems()) continue;
        const QString &entrada = datos.at(i - 1);
        // The text before the first bar is the quantity per unit of the article: "6|Pieza|20"
        // gives 6.
        const double necesidad = ConvertirTextoEnReal(entrada.section(u'|', 0, 0), QString());
        const QString material = ElementoNodo(nodo->Text, 0);
        const double stock = porAlmacen ? StockAlmacen(material, CodigoAlmacen) : StockArticulo(material);
        // Stock 10, plus 5 to receive and 0 in production, less 4 reserved and 3 to send, leaves
        // 8. For 2 articles that need 6 each the demand is 12, so the material is short.
        const double disponible = stock + CantidadPteRecibir(material, QString(), QString())
            + PendienteFabricacion(material) - ReservadoFabricacion(material) - CantidadPteEnviar(material, QString());
        if (disponible < Cantidad * necesidad) {
            hay = false;
            ListaMateriales += entrada + QStringLiteral("\r\n");
        }
    }
    return hay;
}
