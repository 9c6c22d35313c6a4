// TfPRODOIMP: the window, its selector, route box and popup menu, and the one-level tree of
// the article routes that use the component. Codes reach the statements as literals with
// their quotes doubled.
#include "warehouse/PRODOIMP.h"

#include "ui_PRODOIMP.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Outline.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/OutlineView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ArbolComponentes.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>

#include <memory>
#include <vector>

using namespace almacen;

// Shows where a component is used: the root is the chosen article, and each COMPONEN row that
// names it becomes a child. PonerArticulo keeps the selector, the article list and the description
// on one code, and ConstruirArbol then reads the selector and the route box. A pick may arrive as
// a click and again as the queued close of the list; HaHechoClic makes the close skip work already
// done. Create is called last, after the handlers are assigned.
TfPRODOIMP::TfPRODOIMP(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPRODOIMP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODOIMP"));
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcionArticulo = ui->EditDescripcionArticulo;
    EditCodigoRuta = ui->EditCodigoRuta;
    Outline1 = ui->Outline1;
    pbSalir = ui->pbSalir;

    Articulo = new TKRMQuery(this);
    Articulo->setObjectName(QStringLiteral("Articulo"));
    DSArticulo = new TKRMDataSource(this);
    DSArticulo->setObjectName(QStringLiteral("DSArticulo"));
    DSArticulo->SetDataSet(Articulo);
    EditCodigoArticulo->SetListSource(DSArticulo);
    EditCodigoArticulo->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoArticulo->SetListField(QStringLiteral("Codigo"));

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    LetraPequena1 = PopupMenu1->AddItem(this, QStringLiteral("LetraPequena1"), QStringLiteral("&Letra Pequeña"),
                                        [this](QObject *s) { LetraPequena1Click(s); });
    Imprimir1 = PopupMenu1->AddItem(this, QStringLiteral("Imprimir1"), QStringLiteral("&Imprimir"),
                                    [this](QObject *s) { Imprimir1Click(s); });
    Outline1->SetPopupMenu(PopupMenu1);

    EditCodigoArticulo->OnClick = [this](QObject *s) { EditCodigoArticuloClick(s); };
    // The route is typed freely, so the tree is rebuilt when the box loses the focus and not at
    // each keystroke.
    EditCodigoRuta->OnExit = [this](QObject *s) { EditCodigoRutaExit(s); };
    m_listaArticulos = EditCodigoArticulo->view();
    m_listaArticulos->installEventFilter(this);
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    SetKeyPreview(true);
    // fGENEINIC is tested at each key press and not once here, so the handler copes with the
    // pointer being null at that moment.
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [](QObject *, TCloseAction &Action) { Action = TCloseAction::caFree; };
    Create();
}

TfPRODOIMP::~TfPRODOIMP()
{
    // The widgets belong to the window; only the generated structure that points to them is
    // deleted here.
    delete ui;
}

QString TfPRODOIMP::CodigoArticulo() const
{
    return EditCodigoArticulo->KeyValue().toString();
}

// Queued with this window as context, the call is dropped by Qt if the window is destroyed first.
// The event itself still reaches the base class.
bool TfPRODOIMP::eventFilter(QObject *watched, QEvent *e)
{
    // The list hides before its item is taken: the close is handled after the click.
    if (m_listaArticulos && watched == m_listaArticulos && e->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, [this] { EditCodigoArticuloCloseUp(EditCodigoArticulo); }, Qt::QueuedConnection);
    return TForm::eventFilter(watched, e);
}

void TfPRODOIMP::FormCreate(QObject *)
{
    if (fGENEINIC) {
        // The window takes the standard size of the program's windows.
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    // The list must be open before its first article can be read. If it is closed or empty, the
    // tree is still built, from the selector as it stands.
    AbrirListaArticulos(*Articulo);
    try {
        if (Articulo->Active() && !Articulo->IsEmpty()) {
            Articulo->First();
            PonerArticulo(Articulo->FieldByName(QStringLiteral("Codigo"))->AsString());
        }
    } catch (const std::exception &) {
        // The selector stays empty.
    }
    ConstruirArbol();
}

// Only repaints; the tree is not read again when the window returns to the front.
void TfPRODOIMP::FormActivate(QObject *)
{
    update();
}

// The one place where the article is set. The key comes first, then the list moves to the same
// record, which matters because a close without a click takes the article from the list's current
// record.
void TfPRODOIMP::PonerArticulo(const QString &Codigo)
{
    EditCodigoArticulo->SetKeyValue(Codigo);
    if (Articulo->Active() && !Articulo->IsEmpty()) Articulo->Locate(QStringLiteral("Codigo"), Variant(Codigo));
    EditDescripcionArticulo->SetText(DescripcionArticulo(Codigo));
}

void TfPRODOIMP::EditCodigoArticuloClick(QObject *)
{
    // The selector already holds the new key; the call brings the list position and the
    // description into line with it.
    PonerArticulo(CodigoArticulo());
    HaHechoClic = true;
    ConstruirArbol();
}

void TfPRODOIMP::EditCodigoArticuloCloseUp(QObject *)
{
    // With no click, the list's current record becomes the article. After a click the tree is
    // already built, so only the flag is cleared.
    if (!HaHechoClic && Articulo->Active() && !Articulo->IsEmpty()) {
        PonerArticulo(Articulo->FieldByName(QStringLiteral("Codigo"))->AsString());
        ConstruirArbol();
    }
    HaHechoClic = false;
}

void TfPRODOIMP::EditCodigoRutaExit(QObject *)
{
    ConstruirArbol();
}

void TfPRODOIMP::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The focus, not the mouse position, decides whether a double click opens the article search.
    if (!EditCodigoArticulo->hasFocus()) {
        TForm::mouseDoubleClickEvent(e);
        return;
    }
    e->accept();
    const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    try {
        // The search may give a single value or an array whose first element is the code. An empty
        // array turns into a null Variant, and the article does not change.
        const Variant codigo = elegido.isArray() ? (elegido.count() > 0 ? elegido[0] : Variant()) : elegido;
        if (!codigo.isNull() && !codigo.isEmpty()) PonerArticulo(codigo.toString());
    } catch (const std::exception &) {
        // The article stays.
    }
    // Reached also when the search gave no code; the tree is then rebuilt for the same article.
    ConstruirArbol();
}

void TfPRODOIMP::LetraPequena1Click(QObject *)
{
    CambiarLetraPequena(*LetraPequena1, *Outline1);
}

void TfPRODOIMP::Imprimir1Click(QObject *)
{
    // Printing needs the data module, and its absence is reported by an exception rather than by
    // silence.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListarOutline"));
    ModuloDatos->ListarOutline(Outline1->Outline(), Caption());
}

void TfPRODOIMP::pbSalirClick(QObject *)
{
    Close();
}

// Works in two passes: the first adds the nodes and records their data in nodos, the second looks
// up each article and writes the final texts.
void TfPRODOIMP::ConstruirArbol()
{
    CursorEspera reloj;
    TOutline &arbol = *Outline1->Outline();
    arbol.Clear();
    const QString articulo = CodigoArticulo();
    const QString ruta = EditCodigoRuta->Text();
    // Each node's article, route and quantity, in tree order.
    struct Nodo
    {
        QString articulo, ruta, cantidad;
    };
    // Entry 0 stands for the root, with quantity 1. Each node added to the outline needs an entry
    // here in the same order, because item i is later read from nodos[i - 1].
    std::vector<Nodo> nodos{{articulo, ruta, QStringLiteral("1")}};
    // This text is provisional; the last loop replaces it.
    arbol.Add(0, articulo + u';' + ruta);
    QString sentencia = QStringLiteral("SELECT CodigoArticulo, CodigoRuta, Cantidad FROM COMPONEN WHERE CodigoComponente = ") + Literal(articulo);
    // An empty route box leaves the condition out, so uses of the component with any route are
    // listed; a typed route keeps only the lines that name that route.
    if (!ruta.isEmpty()) sentencia += QStringLiteral("\r\n   AND CodigoRutaComponente = ") + Literal(ruta);
    // Uses of the same article and route stay together, in the order of their component lines.
    sentencia += QStringLiteral(" ORDER BY CodigoArticulo, CodigoRuta, NumeroSecuencia");
    if (const std::unique_ptr<TKRMQuery> q = Abrir(nullptr, sentencia)) {
        for (; !q->Eof(); q->Next()) {
            // The quantity starts as "*" and is replaced only if the number can be read, so a bad
            // value in one row does not stop the others.
            Nodo n{q->Fields().value(0)->AsString(), q->Fields().value(1)->AsString(), QStringLiteral("*")};
            try {
                n.cantidad = FloatToStr(NumeroCampo(*q, 2));
            } catch (const std::exception &) {
                // A quantity that cannot be read shows as "*".
            }
            // The parent is always item 1, which keeps the tree at one level. Two rows for
            // articles A and C become items 2 and 3, with their data in nodos[1] and nodos[2].
            arbol.AddChild(1, n.articulo + u';' + n.ruta);
            nodos.push_back(n);
        }
    }
    for (int i = 1; i <= arbol.ItemCount(); ++i) {
        const Nodo &n = nodos[size_t(i - 1)];
        // One lookup per node. For an article that is not found, value() gives empty strings, so
        // the node appears with an empty unit and empty brackets.
        const QStringList datos =
            PrimeraFila(QStringLiteral("SELECT Descripcion, UnidadMedida FROM ARTICULO WHERE Codigo = ") + Literal(n.articulo));
        arbol.Items(i)->Text = n.articulo + u' ' + n.ruta + ColumnaCantidad(n.cantidad, datos.value(1)) + QStringLiteral(" ")
            + QStringLiteral("  (") + datos.value(0) + u')';
    }
    // Called once, after all the texts have their final form.
    Outline1->Refrescar();
}
