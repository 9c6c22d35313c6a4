// TfPRODOEXP: building the tree. The growth runs in passes over the nodes present at the start
// of each pass; a tree of at most 1000 nodes then gets its cumulative quantities and its shown
// texts. Every code reaches the statements as a literal with its quotes doubled, and every
// number as a number the tree itself read.
#include "warehouse/PRODOEXP.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Outline.h"
#include "platform/ui/OutlineView.h"
#include "warehouse/AlmamoduEstructurasOutline.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ArbolComponentes.h"

#include <QRadioButton>

#include <memory>
#include <unordered_map>
#include <unordered_set>

using namespace almacen;

namespace {

// Past these node counts the growth asks whether to stop, and stops.
constexpr int kNodosPregunta = 100;
constexpr int kNodosMaximos = 10000;
// Trees of more nodes keep the texts they were built with.
constexpr int kNodosConTextos = 1000;

const QString kPrefijoOperacion = QStringLiteral("op:");

bool EsOperacion(const QString &Texto)
{
    return Texto.startsWith(kPrefijoOperacion);
}

// The sequence number of a component node's text; false when it holds none.
bool Secuencia(const QString &Texto, int &Numero)
{
    bool ok = false;
    Numero = ElementoNodo(Texto, 2).trimmed().toInt(&ok);
    return ok;
}

QString CondicionLinea(const QString &Articulo, const QString &Ruta)
{
    return QStringLiteral("CodigoArticulo = ") + Literal(Articulo) + QStringLiteral("   AND CodigoRuta = ") + Literal(Ruta);
}

// The texts of the operation children of an article route.
QStringList Operaciones(const QString &Articulo, const QString &Ruta)
{
    QStringList textos;
    const std::unique_ptr<TKRMQuery> q =
        Abrir(nullptr, QStringLiteral("SELECT NumeroOperacion, TipoOperacion, CodigoProceso, Descripcion FROM OPERCION WHERE ")
                           + CondicionLinea(Articulo, Ruta) + QStringLiteral(" ORDER BY NumeroOperacion"));
    if (!q) return textos;
    for (; !q->Eof(); q->Next()) {
        const QString proceso = q->FieldByName(QStringLiteral("CodigoProceso"))->AsString();
        QString segundo;
        if (q->FieldByName(QStringLiteral("TipoOperacion"))->AsString() == QLatin1String("Interna")) {
            segundo = PrimeraFila(QStringLiteral("SELECT Descripcion FROM PROCESO WHERE Codigo = ") + Literal(proceso)).value(0);
        } else {
            // The process code of an outside operation is a supplier number; anything else names
            // no supplier.
            bool ok = false;
            const qlonglong proveedor = proceso.trimmed().toLongLong(&ok);
            if (ok)
                segundo = PrimeraFila(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor))
                              .value(0);
        }
        textos << kPrefijoOperacion + u' ' + q->FieldByName(QStringLiteral("NumeroOperacion"))->AsString().rightJustified(3, u' ')
                      + QStringLiteral("  (") + q->FieldByName(QStringLiteral("Descripcion"))->AsString() + QStringLiteral(")")
                      + QStringLiteral("  (") + segundo + u')';
    }
    return textos;
}

} // namespace

void TfPRODOEXP::ConstruirArbol()
{
    CursorEspera reloj;
    TOutline &arbol = *Outline1->Outline();
    arbol.Clear();
    m_claves.clear();
    arbol.Add(0, CodigoArticulo() + u';' + CodigoRuta());
    CrecerArbol();
    // What each node stands for, read from the texts it was built with.
    m_claves.reserve(size_t(arbol.ItemCount()));
    for (int i = 1; i <= arbol.ItemCount(); ++i) {
        const QString &texto = arbol.Items(i)->Text;
        ClaveNodo clave;
        clave.Operacion = EsOperacion(texto);
        if (!clave.Operacion) {
            clave.Articulo = ElementoNodo(texto, 0);
            clave.Ruta = ElementoNodo(texto, 1);
            Secuencia(texto, clave.Secuencia);
        }
        m_claves.push_back(clave);
    }
    if (arbol.ItemCount() <= kNodosConTextos) EscribirTextos();
    Outline1->Refrescar();
}

void TfPRODOEXP::CrecerArbol()
{
    TOutline &arbol = *Outline1->Outline();
    const bool porTipo = PiezaConjunto->isChecked();
    const bool conOperaciones = VerOperaciones->isChecked();
    // Nodes found without component lines: the database does not change during a build, so
    // they are not read again in later passes.
    auto sinLineas = std::make_shared<std::unordered_set<const TOutlineNode *>>();

    ExpansionOutline expansion;
    expansion.PorItems = true;
    expansion.ItemsPregunta = kNodosPregunta;
    expansion.ItemsMaximos = kNodosMaximos;
    expansion.Pregunta = QStringLiteral(
        "El árbol de ésta referencia podría tener un desarrollo infinito. ¿Desea abortar la construcción del mismo?");
    expansion.Mensaje = QStringLiteral("¡ El árbol de ésta referencia tiene un desarrollo excesivo !");
    expansion.Expandir = [porTipo, sinLineas](const TOutlineNode &nodo) {
        if (EsOperacion(nodo.Text) || sinLineas->count(&nodo)) return false;
        const TOutlineNode *padre = nodo.Parent();
        if (!porTipo || !padre) return true;
        int secuencia = 0;
        if (!Secuencia(nodo.Text, secuencia)) return false;
        return PrimeraFila(QStringLiteral("SELECT Tipo FROM COMPONEN WHERE ")
                           + CondicionLinea(ElementoNodo(padre->Text, 0), ElementoNodo(padre->Text, 1))
                           + QStringLiteral("   AND NumeroSecuencia = ") + QString::number(secuencia))
                   .value(0)
            == QLatin1String("Conjunto");
    };
    expansion.Hijos = [this, conOperaciones, sinLineas](const TOutlineNode &nodo) {
        const QString articulo = ElementoNodo(nodo.Text, 0);
        const QString ruta = ElementoNodo(nodo.Text, 1);
        const QStringList lineas = TextosFilas(this, QStringLiteral("SELECT CodigoComponente, CodigoRutaComponente, NumeroSecuencia   "
                                                                    "FROM COMPONEN   WHERE ")
                                                         + CondicionLinea(articulo, ruta) + QStringLiteral(" ORDER BY NumeroSecuencia"));
        if (lineas.isEmpty()) {
            sinLineas->insert(&nodo);
            return lineas;
        }
        return conOperaciones ? Operaciones(articulo, ruta) + lineas : lineas;
    };
    ExpandirOutline(arbol, expansion);
}

void TfPRODOEXP::EscribirTextos()
{
    TOutline &arbol = *Outline1->Outline();
    const int n = arbol.ItemCount();
    std::unordered_map<const TOutlineNode *, int> indices;
    for (int i = 1; i <= n; ++i) indices.emplace(arbol.Items(i), i);

    // Cumulative quantities: parents come before their children.
    std::vector<double> cantidades(size_t(n) + 1, 0);
    if (n > 0) cantidades[1] = 1;
    for (int i = 2; i <= n; ++i) {
        const ClaveNodo &clave = m_claves[size_t(i - 1)];
        const TOutlineNode *padre = arbol.Items(i)->Parent();
        if (clave.Operacion || !padre) continue;
        const int p = indices.at(padre);
        const ClaveNodo &clavePadre = m_claves[size_t(p - 1)];
        double cantidad = 0;
        if (const std::unique_ptr<TKRMQuery> q = Abrir(nullptr, QStringLiteral("SELECT Cantidad FROM COMPONEN WHERE ")
                                                                     + CondicionLinea(clavePadre.Articulo, clavePadre.Ruta)
                                                                     + QStringLiteral("   AND NumeroSecuencia = ")
                                                                     + QString::number(clave.Secuencia));
            q && !q->Eof()) {
            try {
                cantidad = NumeroCampo(*q, 0);
            } catch (const std::exception &) {
                cantidad = 0; // a quantity that is not a number counts as 0
            }
        }
        cantidades[size_t(i)] = cantidad * cantidades[size_t(p)];
    }

    const bool conCantidad = VerCantidad->isChecked();
    const bool conDescripcion = VerDescripcion->isChecked();
    const bool conVersion = VerVersionDeRuta->isChecked();
    for (int i = 1; i <= n; ++i) {
        const ClaveNodo &clave = m_claves[size_t(i - 1)];
        if (clave.Operacion) continue;
        QString texto = clave.Articulo + u' ' + clave.Ruta;
        if (conCantidad || conDescripcion || conVersion) {
            const QStringList articulo =
                PrimeraFila(QStringLiteral("SELECT Descripcion, Version, UnidadMedida FROM ARTICULO WHERE Codigo = ") + Literal(clave.Articulo));
            if (conCantidad) texto += ColumnaCantidad(FloatToStr(cantidades[size_t(i)]), articulo.value(2));
            if (conVersion) {
                QString version = PrimeraFila(QStringLiteral("SELECT Version FROM RUTA WHERE ") + CondicionLinea(clave.Articulo, clave.Ruta)).value(0);
                if (version.isEmpty()) version = articulo.value(1);
                if (!version.isEmpty()) texto += QStringLiteral("  Ver:") + version;
            }
            if (conDescripcion) texto += QStringLiteral("  (") + articulo.value(0) + u')';
        }
        arbol.Items(i)->Text = texto;
    }
}
