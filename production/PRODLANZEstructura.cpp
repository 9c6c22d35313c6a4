// TfPRODLANZ: the structure tree of the order being launched, changed by the variable
// structures of the customer-order line (COMPOPED), the quantity of every node per unit of the
// top article, and the components (CORDEN) each assembly consumes.
#include "production/PRODLANZ.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"
#include "production/PRODLANZInterno.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

using namespace lanzamiento;

namespace {

// Replacements one structure may take before its variable structure is taken as looping.
constexpr int kSustitucionesMaximas = 1000;

// The column equals the text; an empty text also matches a null column.
QString Igual(const char *Columna, const QString &Valor)
{
    const QString c = QString::fromLatin1(Columna);
    // The parentheses keep the OR together, since callers join this condition to others with AND;
    // without them a null column would match rows of other articles.
    if (Valor.isEmpty()) return u'(' + c + QStringLiteral(" = '' OR ") + c + QStringLiteral(" IS NULL)");
    return c + QStringLiteral(" = ") + almacen::Literal(Valor);
}

// The customer-order line of the launch: fields 0 and 1 of the whole reference split by "/";
// false when either is not a whole number, so that no variable structure matches.
bool LineaPedido(const QString &NumeroPedido, int &Registro, int &Linea)
{
    return produccion::EnteroDe(NumeroPedido.section(u'/', 0, 0), Registro)
        && produccion::EnteroDe(NumeroPedido.section(u'/', 1, 1), Linea);
}

// The COMPOPED row of the order line for a node under its parent, the node found in the
// columns of the component it replaces (PorNuevo false) or of the one it puts (true).
std::unique_ptr<TKRMQuery> FilaVariable(const QString &NumeroPedido, const TOutlineNode *Padre, const TOutlineNode *Nodo,
                                        bool PorNuevo, const char *Campos)
{
    int registro = 0;
    int linea = 0;
    // The top node has no parent and so never has a variable row. A null result means that nothing
    // applies, and callers then keep the standard values.
    if (!Padre || !LineaPedido(NumeroPedido, registro, linea)) return nullptr;
    // When several rows match, the one with the lowest Linea is used: the query is returned
    // standing on its first row and callers do not advance it.
    auto q = produccion::Consulta(
        QStringLiteral("SELECT ") + QLatin1String(Campos) + QStringLiteral(" FROM COMPOPED WHERE NumeroRegistro = ")
            + QString::number(registro) + QStringLiteral(" AND LineaRegistro = ") + QString::number(linea)
            + QStringLiteral(" AND ") + Igual("CodigoArticulo", Campo(Padre, 0)) + QStringLiteral(" AND ")
            + Igual("CodigoRuta", Campo(Padre, 1)) + QStringLiteral(" AND ")
            + Igual(PorNuevo ? "NuevoComponente" : "CodigoComponente", Campo(Nodo, 0)) + QStringLiteral(" AND ")
            + Igual(PorNuevo ? "CodigoRutaNuevoComponente" : "CodigoRutaComponente", Campo(Nodo, 1))
            + QStringLiteral(" ORDER BY Linea"),
        QStringLiteral("Open,Silencio"));
    if (!q || q->Eof()) return nullptr;
    return q;
}

// The first child always follows its parent directly, so deleting that position until no children
// remain empties the node, whatever indexes shift meanwhile.
void EliminarHijos(TOutline &Tree, TOutlineNode *Nodo)
{
    while (Nodo->HasItems()) Tree.Delete(Nodo->Index() + 1);
}

// The texts of the component nodes of an article and route, as the structure writes them.
QStringList NodosComponentes(const QString &Articulo, const QString &Ruta)
{
    // The order of the selected columns is the layout of the node text: component, route,
    // sequence, quantity, type. Campo reads them by position, 2 being the sequence and 3 the
    // quantity, so a column moved here would break the quantities and the component lookup.
    QStringList nodos;
    auto q = produccion::Consulta(QStringLiteral("SELECT CodigoComponente, CodigoRutaComponente, NumeroSecuencia, Cantidad, Tipo "
                                                 "FROM COMPONEN WHERE CodigoArticulo = ")
                                      + almacen::Literal(Articulo) + QStringLiteral(" AND ") + Igual("CodigoRuta", Ruta)
                                      + QStringLiteral(" ORDER BY CodigoArticulo, CodigoRuta, NumeroSecuencia"),
                                  QStringLiteral("Open,Silencio"));
    // A failed query gives an empty list, and the node is then left without children.
    if (!q) return nodos;
    for (; !q->Eof(); q->Next()) {
        QStringList campos;
        for (const TField *f : q->Fields()) campos << f->AsString();
        nodos << campos.join(u';');
    }
    return nodos;
}

} // namespace

// The flag alone is not enough: without a customer-order reference there is no line whose
// replacements could be looked up.
bool TfPRODLANZ::EstructurasVariables() const
{
    return IncluirEstructurasVariablesVar && !NumeroPedidoVar.isEmpty();
}

// Fills the tree with the standard structure and then applies the replacements of the
// customer-order line one at a time, scanning the rest of the tree again after each.
// LlenarCantidades must run afterwards, as a replacement changes the items and their positions.
void TfPRODLANZ::ConstruirEstructura(TOutline *Tree)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CreaOutlineArticulo"));
    MDAlmacen->CreaOutlineArticulo(CodigoArticuloVar, CodigoRutaVar, QStringLiteral("Normal"), Tree);
    if (!EstructurasVariables()) return;
    // Item 1 is the top article, which has no parent and cannot be replaced.
    int desde = 2;
    // A replacement that brings back the component it replaced would make the tree grow without
    // end. At the limit the loop stops and the tree stays as it is.
    for (int sustituciones = 0; sustituciones < kSustitucionesMaximas; ++sustituciones) {
        bool sustituido = false;
        for (int i = desde; i <= Tree->ItemCount() && !sustituido; ++i) {
            TOutlineNode *nodo = Tree->Items(i);
            auto v = FilaVariable(NumeroPedidoVar, nodo->Parent(), nodo, false,
                                  "NuevoComponente, CodigoRutaNuevoComponente, NuevoTipo");
            if (!v) continue;
            const QString nuevo = produccion::TextoCampo(v.get(), "NuevoComponente");
            const QString rutaNueva = produccion::TextoCampo(v.get(), "CodigoRutaNuevoComponente");
            const QString tipo = produccion::TextoCampo(v.get(), "NuevoTipo");
            const bool conjunto = tipo == QLatin1String("Conjunto");
            // The node already is what the row asks for, so replacing it would only rebuild the
            // same thing.
            if (nuevo == Campo(nodo, 0) && rutaNueva == Campo(nodo, 1) && nodo->HasItems() == conjunto) continue;
            if (!conjunto && tipo != QLatin1String("Pieza")) continue;
            // The old component's children go in both cases: a part has none, and an assembly
            // receives those of its new route below.
            EliminarHijos(*Tree, nodo);
            if (conjunto) {
                // The new text has only article and route. Its empty sequence field makes
                // GrabarComponentesOrden skip the COMPONEN lookup for this node.
                nodo->Text = nuevo + u';' + rutaNueva;
                for (const QString &hijo : NodosComponentes(nuevo, rutaNueva)) Tree->AddChild(i, hijo);
            } else {
                nodo->Text = nuevo;
            }
            // The replaced node is not examined again, but its new children are: after replacing
            // item 4 the scan resumes at item 5, the first of them.
            desde = i + 1;
            sustituido = true;
        }
        if (!sustituido) return;
    }
}

// Each entry is the node's own quantity times that of its parent. With 2 of A in the top article
// and 3 of B in each A, the list reads 1, 2, 6. Entry i - 1 belongs to item i, so the list is
// valid only until the tree changes.
void TfPRODLANZ::LlenarCantidades(TOutline *Tree, std::vector<double> &Lista)
{
    const int n = Tree->ItemCount();
    Lista.assign(size_t(n), 0);
    if (n == 0) return;
    Lista[0] = 1;
    const bool variables = EstructurasVariables();
    for (int i = 2; i <= n; ++i) {
        const TOutlineNode *nodo = Tree->Items(i);
        const TOutlineNode *padre = nodo->Parent();
        // The parent has a lower index than its child, so its entry is already computed in this
        // single pass.
        const double delPadre = padre ? Lista[size_t(padre->Index() - 1)] : 1;
        double factor = 0;
        std::unique_ptr<TKRMQuery> v;
        // Searched by the component that was put in, since the tree already shows the
        // replacements. Its quantity takes the place of the one in the node text, which a replaced
        // node no longer has.
        if (variables) v = FilaVariable(NumeroPedidoVar, padre, nodo, true, "NuevaCantidad");
        if (v) factor = produccion::NumeroCampo(v.get(), "NuevaCantidad");
        else factor = produccion::NumeroDe(Variant(Campo(nodo, 3)));
        Lista[size_t(i - 1)] = delPadre * factor;
    }
}

// Writes the direct children of one item as its components; deeper nodes are left to the call for
// their own assembly. Outline1 and CantidadLista must come from the same build.
void TfPRODLANZ::GrabarComponentesOrden(int Item)
{
    if (Outline1->ItemCount() <= 1) return;
    const TOutlineNode *p = Outline1->Items(Item);
    const int intervalo = IntervaloSecuencia();
    const bool variables = EstructurasVariables();
    int contador = 0;
    for (int i = Item + 1; i <= Outline1->ItemCount(); ++i) {
        const TOutlineNode *hijo = Outline1->Items(i);
        // The nodes below an item follow it without a break, so the first one at its level or
        // higher ends its structure.
        if (hijo->Level() <= p->Level()) break;
        if (hijo->Level() != p->Level() + 1) continue;
        QString version = almacen::PrimerValor(QStringLiteral("SELECT Version FROM RUTA WHERE CodigoArticulo = ")
                                               + almacen::Literal(Campo(hijo, 0)) + QStringLiteral(" AND CodigoRuta = ")
                                               + almacen::Literal(Campo(hijo, 1)));
        // Counted for every direct child, even one skipped below, so a child's number depends only
        // on its position: with an interval of 10 they get 10, 20, 30.
        contador += intervalo;
        // An assembly that appears twice in the tree would give the same order, article and
        // sequence again. The rows from its first appearance stand and the repeats are skipped.
        if (!almacen::PrimerValor(QStringLiteral("SELECT NumeroSecuencia FROM CORDEN WHERE NumeroOrden = ")
                                  + QString::number(NumeroOrdenVar) + QStringLiteral(" AND CodigoArticulo = ")
                                  + almacen::Literal(Campo(p, 0)) + QStringLiteral(" AND NumeroSecuencia = ")
                                  + QString::number(contador))
                 .isEmpty())
            continue;
        // These values stand when the node has no sequence or its COMPONEN row is not found: a
        // part tied to operation 0.
        QString tipo = QStringLiteral("Pieza");
        Variant operacion(0);
        QString descuento;
        int secuencia = 0;
        if (produccion::EnteroDe(Campo(hijo, 2), secuencia)) {
            auto c = produccion::Consulta(
                QStringLiteral("SELECT Tipo, NumeroOperacion, DescuentoManual, CodigoRutaComponente FROM COMPONEN WHERE ")
                    + Igual("CodigoComponente", Campo(hijo, 0)) + QStringLiteral(" AND ")
                    + Igual("CodigoRutaComponente", Campo(hijo, 1)) + QStringLiteral(" AND ")
                    + Igual("CodigoArticulo", Campo(p, 0)) + QStringLiteral(" AND ") + Igual("CodigoRuta", Campo(p, 1))
                    + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia),
                QStringLiteral("Open,Silencio"));
            if (c && !c->Eof()) {
                tipo = produccion::TextoCampo(c.get(), "Tipo");
                operacion = Variant(qint64(produccion::NumeroCampo(c.get(), "NumeroOperacion")));
                descuento = produccion::TextoCampo(c.get(), "DescuentoManual");
                // For anything but an assembly, Version holds the component's route instead of the
                // version read from RUTA.
                if (tipo != QLatin1String("Conjunto")) version = produccion::TextoCampo(c.get(), "CodigoRutaComponente");
            }
        }
        // Comes after the standard row so that the customer-order line has the last word.
        if (variables) {
            if (auto v = FilaVariable(NumeroPedidoVar, p, hijo, false,
                                      "NuevoTipo, NuevaOperacion, DescuentoManual, CodigoRutaNuevoComponente")) {
                // Each value replaces the previous one on its own; a null one leaves it.
                if (const TField *f = v->FieldByName(QStringLiteral("NuevoTipo")); !f->IsNull()) tipo = f->AsString();
                if (const TField *f = v->FieldByName(QStringLiteral("NuevaOperacion")); !f->IsNull())
                    operacion = Variant(qint64(produccion::NumeroDe(f->Value())));
                if (const TField *f = v->FieldByName(QStringLiteral("DescuentoManual")); !f->IsNull()) descuento = f->AsString();
                if (tipo != QLatin1String("Conjunto")) version = produccion::TextoCampo(v.get(), "CodigoRutaNuevoComponente");
            }
        }
        // Turns the quantity back into units per one parent: 6 of B in the top article over 2 of A
        // gives 3.
        double cantidad = CantidadLista[size_t(i - 1)] / CantidadLista[size_t(Item - 1)];
        // A parent quantity of 0 makes the division infinite or not a number, and 0 is stored
        // instead.
        if (!std::isfinite(cantidad)) cantidad = 0;
        if (TipoLanzamientoVar != QLatin1String("Todos los Niveles")
            && (tipo == QLatin1String("Conjunto") || tipo == QLatin1String("Pieza")))
            tipo = QStringLiteral("Pieza");
        const QString descripcion = almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                         + almacen::Literal(Campo(hijo, 0)));
        bool fallo = false;
        produccion::InsertarFila(QStringLiteral("CORDEN"),
                                 {{QStringLiteral("NumeroOrden"), Variant(NumeroOrdenVar)},
                                  {QStringLiteral("CodigoArticulo"), Variant(Campo(p, 0))},
                                  {QStringLiteral("NumeroSecuencia"), Variant(contador)},
                                  {QStringLiteral("CodigoComponente"), Variant(Campo(hijo, 0))},
                                  {QStringLiteral("Descripcion"), Variant(descripcion)},
                                  {QStringLiteral("Version"), Variant(version)},
                                  {QStringLiteral("NumeroOperacion"), operacion},
                                  {QStringLiteral("DescuentoManual"), Variant(descuento)},
                                  {QStringLiteral("Cantidad"), Variant(cantidad)},
                                  {QStringLiteral("Tipo"), Variant(tipo)},
                                  {QStringLiteral("SituacionOrden"), Variant(QStringLiteral("Abierta"))}},
                                 true, fallo);
        // A refused component is reported and the loop goes on, so it neither stops nor undoes the
        // launch.
        if (fallo)
            MensajeSegunSilencio(QStringLiteral("¡ ERROR grabando la secuencia del componente ") + QString::number(NumeroOrdenVar)
                                 + u'/' + p->Text + u'/' + QString::number(contador) + QStringLiteral("!"));
    }
}
