// TfPRODVSUP: the explosion of the article's structure and the quantities of its articles.
#include "warehouse/Prodvsup.h"

#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/CheckBox.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ProdvsupEstructura.h"

#include <QRadioButton>

namespace prodvsup {

// Reads a column as text; a column the query doesn't have gives an empty string instead of an
// error.
QString Campo(const TKRMQuery &q, const char *Nombre)
{
    const TField *f = q.FindField(QString::fromLatin1(Nombre));
    return f ? f->AsString() : QString();
}

// A missing column and a NULL both count as 0, so an empty quantity or percentage adds nothing.
double Numero(const TKRMQuery &q, const char *Nombre)
{
    const TField *f = q.FindField(QString::fromLatin1(Nombre));
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

} // namespace prodvsup

using prodvsup::Campo;
using prodvsup::Numero;

// Builds the tree as a flat list in which nodes refer to each other by index, through Padre and
// Hijos. The list grows during the loop and may move in memory, so nodes are reached as E.Nodos[i]
// and no reference is held across an append.
void TfPRODVSUP::ExplosionarEstructura(Estructura &E) const
{
    using Nodo = Estructura::Nodo;
    Nodo raiz;
    raiz.Articulo = EditCodigoArticulo->text().trimmed();
    raiz.Ruta = CodigoRuta->Text();
    raiz.Texto = raiz.Articulo + u';' + raiz.Ruta;
    E.Nodos << raiz;
    const bool porTipo = PiezaConjunto->isChecked();
    // Every article node is expanded once, in the order the nodes were made: a parent is always
    // expanded before its children.
    for (int i = 0; i < E.Nodos.size(); ++i) {
        if (E.Nodos[i].Operacion) continue;
        // With PiezaConjunto chosen, only components of type "Conjunto" are opened and the others
        // stay as leaves. The root has no type and is always opened.
        if (i > 0 && porTipo && E.Nodos[i].Tipo != QLatin1String("Conjunto")) continue;
        // A structure that contains itself would grow for ever: an article already among its
        // node's ancestors is left as a leaf, and the run says so once.
        bool ciclico = false;
        // Walks up the Padre links to the root, whose Padre is negative. Only the article is
        // compared, not the route, so an article found below itself under another route also
        // counts as a cycle. The same article in two separate branches does not.
        for (int p = E.Nodos[i].Padre; p >= 0 && !ciclico; p = E.Nodos[p].Padre)
            ciclico = E.Nodos[p].Articulo == E.Nodos[i].Articulo;
        if (ciclico) {
            if (E.ArticuloCiclico.isEmpty()) E.ArticuloCiclico = E.Nodos[i].Articulo;
            continue;
        }
        const QString articulo = almacen::Literal(E.Nodos[i].Articulo);
        const QString ruta = almacen::Literal(E.Nodos[i].Ruta);
        auto componentes = almacen::Abrir(
            nullptr, QStringLiteral("SELECT CodigoComponente, CodigoRutaComponente, NumeroSecuencia, Cantidad, Tipo   FROM COMPONEN   WHERE CodigoArticulo = ")
                         + articulo + QStringLiteral("  AND CodigoRuta = ") + ruta + QStringLiteral("  ORDER BY NumeroSecuencia"));
        // A route with no component lines leaves the node as a leaf, and its operations are not
        // added either.
        if (!componentes || componentes->Eof()) continue;
        const int nivel = E.Nodos[i].Nivel + 1;
        // The article's operations come before its components.
        if (auto operaciones = almacen::Abrir(nullptr, QStringLiteral("SELECT NumeroOperacion FROM OPERCION   WHERE CodigoArticulo = ")
                                                           + articulo + QStringLiteral("  AND CodigoRuta = ") + ruta
                                                           + QStringLiteral("  ORDER BY NumeroOperacion")))
            for (operaciones->First(); !operaciones->Eof(); operaciones->Next()) {
                Nodo op;
                op.Operacion = true;
                op.Padre = i;
                op.Articulo = E.Nodos[i].Articulo;
                op.Ruta = E.Nodos[i].Ruta;
                op.NumeroOperacion = operaciones->Fields().first()->AsInteger();
                op.Nivel = nivel;
                // The number is padded to three places so that texts sort in numeric order:
                // operation 10 of article P, route A gives "op: 10:P;A:".
                op.Texto = QStringLiteral("op:") + QString::number(op.NumeroOperacion).rightJustified(3, u' ') + u':'
                    + E.Nodos[i].Texto + u':';
                E.Nodos[i].Hijos << int(E.Nodos.size());
                E.Nodos << op;
            }
        for (componentes->First(); !componentes->Eof(); componentes->Next()) {
            Nodo c;
            c.Padre = i;
            c.Articulo = Campo(*componentes, "CodigoComponente");
            c.Ruta = Campo(*componentes, "CodigoRutaComponente");
            c.Secuencia = componentes->FieldByName(QStringLiteral("NumeroSecuencia"))->AsInteger();
            c.LineaEncontrada = true;
            c.CantidadLinea = Numero(*componentes, "Cantidad");
            c.Tipo = Campo(*componentes, "Tipo").trimmed();
            c.Nivel = nivel;
            c.Texto = c.Articulo + u';' + c.Ruta + u';' + QString::number(c.Secuencia);
            // The size before the append is the index the new node is about to get.
            E.Nodos[i].Hijos << int(E.Nodos.size());
            E.Nodos << c;
        }
    }
    // Writing order: depth first, a parent before its children.
    QList<int> pila{0};
    while (!pila.isEmpty()) {
        const int n = pila.takeLast();
        E.Orden << n;
        const QList<int> &hijos = E.Nodos[n].Hijos;
        // The children are pushed in reverse so that the first is taken first. If node 0 has
        // children 1, 2 and 3, and node 2 has child 4, the order comes out as 0, 1, 2, 4, 3.
        for (auto h = hijos.crbegin(); h != hijos.crend(); ++h) pila << *h;
    }
}

// Works out the quantity of each article per one unit of the root; the number of units asked for
// is not applied here. It needs E.Orden, so ExplosionarEstructura must have run before.
void TfPRODVSUP::CalcularCantidades(Estructura &E) const
{
    const bool defectuosas = IncluirDefectuosas->isChecked();
    // Parents come first: a parent's quantity, defectives included, multiplies its children's.
    for (int n : E.Orden) {
        Estructura::Nodo &nodo = E.Nodos[n];
        if (nodo.Operacion) continue;
        if (nodo.Padre < 0) nodo.Cantidad = 1;
        else nodo.Cantidad = nodo.LineaEncontrada ? nodo.CantidadLinea * E.Nodos[nodo.Padre].Cantidad : 0;
        auto articulo = almacen::Abrir(nullptr, QStringLiteral("SELECT Codigo, Descripcion, PrecioStandard, PorcentajeDefectuosas FROM ARTICULO   WHERE Codigo = ")
                                                    + almacen::Literal(nodo.Articulo));
        // An article not on file keeps the quantity from its line, without defectives, and its
        // ArticuloEncontrado flag is not set.
        if (!articulo || articulo->Eof()) continue;
        nodo.ArticuloEncontrado = true;
        nodo.Descripcion = Campo(*articulo, "Descripcion");
        nodo.PrecioStandard = Numero(*articulo, "PrecioStandard");
        const double porcentaje = Numero(*articulo, "PorcentajeDefectuosas");
        // The increase passes down the tree. With 10 % on the root its quantity is 1.1; a
        // component with 2 per unit gets 2.2, and 5 % of its own makes that 2.31.
        if (defectuosas && porcentaje > 0) nodo.Cantidad += nodo.Cantidad * porcentaje / 100;
    }
}
