// TfPRODOEXP: copying, pasting and deleting component lines from the tree, and the article and
// route windows that follow the node selected. The article and route of a node are those it
// was built with, not words read back from its shown text.
#include "warehouse/PRODOEXP.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicManejadores.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Outline.h"
#include "platform/ui/OutlineView.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ArbolComponentes.h"

#include <QClipboard>
#include <QGuiApplication>

#include <memory>

using namespace almacen;

namespace {

// Turns the selected tree node into changes of COMPONEN rows and into positions in other open
// windows. The commands start from NodoSeleccionado, which maps the outline's selection to the
// keys stored at build time and refuses operation nodes. Copying writes this mark and four codes
// to the clipboard; pasting looks for the mark, splits the codes and inserts a row below the
// selected node. Pasting and deleting then rebuild the tree through EditCodigoArticuloClick and
// find their node again by its codes, because the old indexes no longer hold.
const QString kMarcaPortapapeles = QStringLiteral("DatosRuta=");

// The step between sequence numbers of component lines; 5 when the parameter is 0.
int IntervaloSecuencia()
{
    // A missing row or a text that is not a number converts to 0 and so also ends up as 5; a
    // stored 10 stays 10.
    const int intervalo = PrimeraFila(QStringLiteral("SELECT IntervaloSecuencia FROM PARAPROD")).value(0).toInt();
    return intervalo == 0 ? 5 : intervalo;
}

// Starts with spaces so that it can be appended directly to a table name, and callers can add
// further AND conditions after it.
QString Condicion(const QString &Articulo, const QString &Ruta)
{
    return QStringLiteral("   WHERE CodigoArticulo = ") + Literal(Articulo) + QStringLiteral("    AND CodigoRuta = ") + Literal(Ruta);
}

} // namespace

// Outline items count from 1 and the vector from 0, so item 1, the root, is m_claves[0]. An index
// out of range gives a default key instead of reading past the vector.
TfPRODOEXP::ClaveNodo TfPRODOEXP::Clave(int Index) const
{
    if (Index < 1 || Index > int(m_claves.size())) return ClaveNodo{};
    return m_claves[size_t(Index - 1)];
}

// A node without a parent gives a default key; its empty article is how the callers recognise the
// root.
TfPRODOEXP::ClaveNodo TfPRODOEXP::ClavePadre(int Index) const
{
    const TOutline &arbol = *Outline1->Outline();
    if (Index < 1 || Index > arbol.ItemCount()) return ClaveNodo{};
    const TOutlineNode *padre = arbol.Items(Index)->Parent();
    return padre ? Clave(padre->Index()) : ClaveNodo{};
}

bool TfPRODOEXP::NodoSeleccionado(ClaveNodo &Nodo, ClaveNodo &Padre) const
{
    const int i = Outline1->SelectedItem();
    // The range is tested before the vector is read, and item 0 means no selection. Nodo and Padre
    // are written only when the result is true.
    if (i < 1 || i > int(m_claves.size()) || m_claves[size_t(i - 1)].Operacion) return false;
    Nodo = Clave(i);
    Padre = ClavePadre(i);
    return true;
}

// Picks the first match in tree order when the same article and route appear in several places. A
// match at position 3 of the vector selects item 4; no match clears the selection.
void TfPRODOEXP::SeleccionarNodo(const QString &Articulo, const QString &Ruta)
{
    for (size_t i = 0; i < m_claves.size(); ++i) {
        const ClaveNodo &c = m_claves[i];
        if (!c.Operacion && c.Articulo == Articulo && c.Ruta == Ruta) {
            Outline1->SetSelectedItem(int(i) + 1);
            return;
        }
    }
    Outline1->SetSelectedItem(0);
}

void TfPRODOEXP::Copiar1Click(QObject *)
{
    ClaveNodo nodo, padre;
    if (!NodoSeleccionado(nodo, padre)) return;
    // Component B, route 2, under article A, route 1, is written as DatosRuta=A|1|B|2. For the
    // root the first two codes are empty, as in DatosRuta=||B|2, and the paste relies on that.
    QGuiApplication::clipboard()->setText(kMarcaPortapapeles + padre.Articulo + u'|' + padre.Ruta + u'|' + nodo.Articulo + u'|'
                                          + nodo.Ruta);
}

void TfPRODOEXP::Pegar1Click(QObject *)
{
    ClaveNodo destino, padre;
    if (!NodoSeleccionado(destino, padre)) return;
    QString texto = QGuiApplication::clipboard()->text();
    const qsizetype marca = texto.indexOf(kMarcaPortapapeles);
    if (marca < 0) return;
    texto.remove(marca, kMarcaPortapapeles.size());
    const QStringList datos = texto.split(u'|');
    // A text that names no component is no copied line.
    if (datos.size() < 4 || datos[2].isEmpty()) return;
    // These are references into datos, which must stay unchanged while they are in use.
    const QString &articuloOrigen = datos[0];
    const QString &rutaOrigen = datos[1];
    const QString &componente = datos[2];
    const QString &rutaComponente = datos[3];

    const int maximo = PrimeraFila(QStringLiteral("SELECT MAX(NumeroSecuencia) FROM COMPONEN") + Condicion(destino.Articulo, destino.Ruta))
                           .value(0)
                           .toInt();
    // The new line goes after the last one of the target: a maximum of 20 and a step of 5 give 25.
    // A target without lines counts as 0, so its first line gets the step itself.
    const int secuencia = maximo + IntervaloSecuencia();
    // The table name comes first, then one Field=value entry for each column; the entries are
    // joined with line breaks for the insert.
    QStringList lista{QStringLiteral("COMPONEN"),
                      QStringLiteral("CodigoArticulo=") + destino.Articulo,
                      QStringLiteral("CodigoRuta=") + destino.Ruta,
                      QStringLiteral("NumeroSecuencia=") + QString::number(secuencia),
                      QStringLiteral("CodigoComponente=") + componente,
                      QStringLiteral("CodigoRutaComponente=") + rutaComponente};
    // A source article means a real component line was copied, so its remaining columns are read
    // from the database now, not from the moment of copying.
    if (!articuloOrigen.isEmpty()) {
        const std::unique_ptr<TKRMQuery> origen =
            Abrir(nullptr, QStringLiteral("SELECT * FROM COMPONEN") + Condicion(articuloOrigen, rutaOrigen)
                               + QStringLiteral("    AND CodigoComponente = ") + Literal(componente)
                               + QStringLiteral("    AND CodigoRutaComponente = ") + Literal(rutaComponente));
        // The source line may have been deleted since it was copied; then nothing is inserted.
        if (!origen || origen->Eof()) return;
        // A column absent from the result gives an empty string instead of a null pointer access.
        const auto valor = [&origen](const char *campo) {
            const TField *f = origen->FindField(QString::fromLatin1(campo));
            return f ? f->AsString() : QString();
        };
        // Written with a decimal point and six decimals whatever the locale: 2.5 becomes 2.500000.
        lista << QStringLiteral("Cantidad=") + QString::number(NumeroCampo(*origen, origen->FieldByName(QStringLiteral("Cantidad"))->Index()), 'f', 6)
              << QStringLiteral("Tipo=") + valor("Tipo") << QStringLiteral("ComponenteVariable=") + valor("ComponenteVariable")
              << QStringLiteral("NumeroOperacion=") + QString::number(origen->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger())
              << QStringLiteral("DescuentoManual=") + valor("DescuentoManual");
    } else {
        // A copied root has no component line to take values from, so it enters the target as one
        // assembly with fixed defaults.
        lista << QStringLiteral("Cantidad=1") << QStringLiteral("Tipo=Conjunto") << QStringLiteral("ComponenteVariable=NO")
              << QStringLiteral("NumeroOperacion=0") << QStringLiteral("DescuentoManual=NO");
    }
    // Codes keep their double quotes: the insert quotes every value itself.
    TModuloDatos::InsertSQL(lista.join(QStringLiteral("\r\n")), QStringLiteral("Database"), QStringLiteral("NoSustituirComillaDoble"));
    EditCodigoArticuloClick(EditCodigoArticulo);
    SeleccionarNodo(destino.Articulo, destino.Ruta);
}

void TfPRODOEXP::Eliminar1Click(QObject *)
{
    ClaveNodo nodo, padre;
    if (!NodoSeleccionado(nodo, padre)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("El nodo actual será eliminado. ¿Está seguro de que desea continuar?"), QStringLiteral("NO"),
                              respuesta);
    // Any answer other than SI, an empty one included, leaves the line in place.
    if (respuesta != QLatin1String("SI")) return;
    Ejecutar(QStringLiteral("DELETE FROM COMPONEN") + Condicion(padre.Articulo, padre.Ruta) + QStringLiteral("    AND CodigoComponente = ")
             + Literal(nodo.Articulo) + QStringLiteral("    AND CodigoRutaComponente = ") + Literal(nodo.Ruta));
    EditCodigoArticuloClick(EditCodigoArticulo);
    // The deleted node is gone after the rebuild, so the selection moves to its parent.
    SeleccionarNodo(padre.Articulo, padre.Ruta);
}

// Looks for the node's own record first and falls back to the parent's when there is none. The
// root has no parent article, so a failed search there is not repeated. Article windows are
// searched by code alone, route windows by article and route.
void TfPRODOEXP::SincronizarFormulariosAbiertos()
{
    ClaveNodo nodo, padre;
    if (!NodoSeleccionado(nodo, padre)) return;
    const QList<QObject *> componentes = geneinic::ComponentesAplicacion();
    for (auto it = componentes.crbegin(); it != componentes.crend(); ++it) {
        QObject *ventana = *it;
        if (!generuti::EsFormulario(ventana)) continue;
        const bool articulos = ventana->objectName() == QLatin1String("fALMAARTI");
        const bool rutas = ventana->objectName() == QLatin1String("fPRODRUTA");
        if (!articulos && !rutas) continue;
        auto *tabla = ventana->findChild<TKRMTable *>(QStringLiteral("Table1"));
        if (!tabla) return;
        // A window whose table is closed is passed over, and the search goes on with the others.
        if (!tabla->Active()) continue;
        if (articulos) {
            if (!tabla->FindKey({Variant(nodo.Articulo)}) && !padre.Articulo.isEmpty()) tabla->FindKey({Variant(padre.Articulo)});
        } else if (!tabla->FindKey({Variant(nodo.Articulo), Variant(nodo.Ruta)}) && !padre.Articulo.isEmpty()) {
            tabla->FindKey({Variant(padre.Articulo), Variant(padre.Ruta)});
        }
    }
}
