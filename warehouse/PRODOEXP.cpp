// TfPRODOEXP: the window, its selectors, options and popup menu, and their events.
#include "warehouse/PRODOEXP.h"

#include "ui_PRODOEXP.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/OutlineView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ArbolComponentes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QRadioButton>

// Drives the component tree of one article and route: each event handler rebuilds the tree, points
// the other open windows at the selected node, or does both. Most article changes pass through
// MoverListaArticulo, which moves the article list, shows the description and reloads the routes,
// and ConstruirArbol then reads the two selectors. One pick can arrive twice, as a click and as
// the queued close of the list, and HaHechoClic lets the second skip the rebuild. Create is called
// last, when the widgets, queries and handlers are all in place.
TfPRODOEXP::TfPRODOEXP(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPRODOEXP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODOEXP"));
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcionArticulo = ui->EditDescripcionArticulo;
    EditCodigoRuta = ui->EditCodigoRuta;
    PanelOpciones = ui->PanelOpciones;
    ExplosionTodaEstructura = ui->ExplosionTodaEstructura;
    PiezaConjunto = ui->PiezaConjunto;
    VerCantidad = ui->VerCantidad;
    VerDescripcion = ui->VerDescripcion;
    VerOperaciones = ui->VerOperaciones;
    VerVersionDeRuta = ui->VerVersionDeRuta;
    Outline1 = ui->Outline1;
    pbSalir = ui->pbSalir;

    Articulo = new TKRMQuery(this);
    Articulo->setObjectName(QStringLiteral("Articulo"));
    Ruta = new TKRMQuery(this);
    Ruta->setObjectName(QStringLiteral("Ruta"));
    DSArticulo = new TKRMDataSource(this);
    DSArticulo->setObjectName(QStringLiteral("DSArticulo"));
    DSArticulo->SetDataSet(Articulo);
    DSRuta = new TKRMDataSource(this);
    DSRuta->setObjectName(QStringLiteral("DSRuta"));
    DSRuta->SetDataSet(Ruta);
    EditCodigoArticulo->SetListSource(DSArticulo);
    // Key and list field are the same column, so the key that CodigoArticulo() returns is also the
    // code shown.
    EditCodigoArticulo->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoArticulo->SetListField(QStringLiteral("Codigo"));
    EditCodigoRuta->SetListSource(DSRuta);
    EditCodigoRuta->SetKeyField(QStringLiteral("CodigoRuta"));
    EditCodigoRuta->SetListField(QStringLiteral("CodigoRuta"));

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Binds a member function to this window as a menu handler. The returned item is kept in a
    // field, because handlers later check or enable it.
    const auto item = [this](const char *nombre, const QString &titulo, void (TfPRODOEXP::*clic)(QObject *)) {
        return PopupMenu1->AddItem(this, QString::fromLatin1(nombre), titulo, [this, clic](QObject *s) { (this->*clic)(s); });
    };
    MostrarPaneldeOpciones1 = item("MostrarPaneldeOpciones1", QStringLiteral("&Mostrar Panel de Opciones"),
                                   &TfPRODOEXP::MostrarPaneldeOpciones1Click);
    // Must match the panel's visible state at the start: the click handler flips this mark and
    // copies it to the panel, so the first click hides the panel.
    MostrarPaneldeOpciones1->SetChecked(true);
    LetraPequena1 = item("LetraPequena1", QStringLiteral("&Letra Pequeña"), &TfPRODOEXP::LetraPequena1Click);
    Imprimir1 = item("Imprimir1", QStringLiteral("&Imprimir"), &TfPRODOEXP::Imprimir1Click);
    Copiar1 = item("Copiar1", QStringLiteral("&Copiar"), &TfPRODOEXP::Copiar1Click);
    Pegar1 = item("Pegar1", QStringLiteral("&Pegar"), &TfPRODOEXP::Pegar1Click);
    Eliminar1 = item("Eliminar1", QStringLiteral("&Eliminar"), &TfPRODOEXP::Eliminar1Click);
    PopupMenu1->OnPopup = [this](QObject *s) { PopupMenu1Popup(s); };
    Outline1->SetPopupMenu(PopupMenu1);
    Outline1->OnMouseUp = [this](QObject *s) { Outline1MouseUp(s); };

    EditCodigoArticulo->OnClick = [this](QObject *s) { EditCodigoArticuloClick(s); };
    EditCodigoRuta->OnClick = [this](QObject *s) { EditCodigoRutaClick(s); };
    // clicked fires on user action only, so setting a radio button from code does not rebuild the
    // tree.
    for (QRadioButton *b : {ExplosionTodaEstructura, PiezaConjunto})
        connect(b, &QRadioButton::clicked, this, [this, b] { OpcionClick(b); });
    for (TCheckBox *c : {VerCantidad, VerDescripcion, VerOperaciones, VerVersionDeRuta})
        c->OnClick = [this](QObject *s) { OpcionClick(s); };
    // The close of the article list comes after the click on one of its items.
    m_listaArticulos = EditCodigoArticulo->view();
    m_listaArticulos->installEventFilter(this);
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [](QObject *, TCloseAction &Action) { Action = TCloseAction::caFree; };
    Create();
}

TfPRODOEXP::~TfPRODOEXP()
{
    // Frees only the generated structure of pointers; the widgets are children of the window and
    // go with it.
    delete ui;
}

QString TfPRODOEXP::CodigoArticulo() const
{
    return EditCodigoArticulo->KeyValue().toString();
}

QString TfPRODOEXP::CodigoRuta() const
{
    return EditCodigoRuta->KeyValue().toString();
}

// The queued call has this window as its context, so Qt drops it if the window is destroyed before
// the event loop reaches it.
bool TfPRODOEXP::eventFilter(QObject *watched, QEvent *e)
{
    // The list hides before its item is taken: the close is handled after the click.
    if (m_listaArticulos && watched == m_listaArticulos && e->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, [this] { EditCodigoArticuloCloseUp(EditCodigoArticulo); }, Qt::QueuedConnection);
    // The event always goes on to the base class, so the list still hides in the normal way.
    return TForm::eventFilter(watched, e);
}

// Fills the selectors from the first article and draws the first tree. With an empty or closed
// article list the selectors are left alone, and the tree is still built from what they hold.
void TfPRODOEXP::FormCreate(QObject *)
{
    if (fGENEINIC) {
        // The window takes the standard size of the program's windows.
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    almacen::AbrirListaArticulos(*Articulo);
    try {
        if (Articulo->Active() && !Articulo->IsEmpty()) {
            Articulo->First();
            const QString codigo = Articulo->FieldByName(QStringLiteral("Codigo"))->AsString();
            EditCodigoArticulo->SetKeyValue(codigo);
            // Has to run before the next test, because it loads the routes of this article into
            // Ruta. The starting route is then the first row of that list, not the one
            // PonerRutaPorDefecto would choose.
            MoverListaArticulo(codigo);
            if (Ruta->Active() && !Ruta->IsEmpty())
                EditCodigoRuta->SetKeyValue(Ruta->FieldByName(QStringLiteral("CodigoRuta"))->AsString());
        }
    } catch (const std::exception &) {
        // The selectors stay as they are.
    }
    ConstruirArbol();
}

// Rereads the tree on activation, so component lines changed while another window was in front
// appear on return.
void TfPRODOEXP::FormActivate(QObject *)
{
    update();
    ConstruirArbol();
}

// Brings everything that depends on the article into line with Codigo, except the selector keys:
// callers set the article key themselves and choose the route afterwards.
void TfPRODOEXP::MoverListaArticulo(const QString &Codigo)
{
    if (Articulo->Active() && !Articulo->IsEmpty()) Articulo->Locate(QStringLiteral("Codigo"), Variant(Codigo));
    EditDescripcionArticulo->SetText(almacen::DescripcionArticulo(Codigo));
    // The query is closed before its statement is replaced, then opened for the new article. Code
    // that reads Ruta tests Active() first, since the opening may not succeed.
    Ruta->Close();
    Ruta->SetSQLText(QStringLiteral("SELECT CodigoRuta FROM RUTA WHERE CodigoArticulo = ") + almacen::Literal(Codigo));
    TModuloDatos::EjecutarQuery(Ruta, QStringLiteral("Open,Silencio"));
}

// Takes the article from the selector, so the article key must be set first; otherwise the route
// would be that of the previous article.
void TfPRODOEXP::PonerRutaPorDefecto()
{
    try {
        EditCodigoRuta->SetKeyValue(almacen::RutaPorDefecto(CodigoArticulo()));
    } catch (const std::exception &) {
        // The route selector keeps its route.
    }
}

// Also serves as the refresh after a line is pasted or deleted. The routes are reloaded before the
// default one is chosen, and the tree is built only when both selectors are settled.
void TfPRODOEXP::EditCodigoArticuloClick(QObject *)
{
    MoverListaArticulo(CodigoArticulo());
    PonerRutaPorDefecto();
    HaHechoClic = true;
    ConstruirArbol();
    SincronizarFormulariosAbiertos();
}

void TfPRODOEXP::EditCodigoArticuloCloseUp(QObject *)
{
    PonerRutaPorDefecto();
    // Without a click, the current record of the article list decides the article, and the
    // selector, description and routes are aligned with it before the tree is built.
    if (!HaHechoClic) {
        if (Articulo->Active() && !Articulo->IsEmpty()) {
            const QString codigo = Articulo->FieldByName(QStringLiteral("Codigo"))->AsString();
            EditCodigoArticulo->SetKeyValue(codigo);
            MoverListaArticulo(codigo);
        }
        ConstruirArbol();
        SincronizarFormulariosAbiertos();
    }
    // Cleared at the end of each close, so a click counts for one close only.
    HaHechoClic = false;
}

void TfPRODOEXP::EditCodigoRutaClick(QObject *)
{
    ConstruirArbol();
    SincronizarFormulariosAbiertos();
}

void TfPRODOEXP::BuscarArticulo()
{
    const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    try {
        // The search may return one value or an array, of which the first element is the code: an
        // array holding A1 and a description gives A1. An empty array becomes a null Variant and
        // leaves the article as it is.
        const Variant codigo = elegido.isArray() ? (elegido.count() > 0 ? elegido[0] : Variant()) : elegido;
        if (!codigo.isNull() && !codigo.isEmpty()) {
            EditCodigoArticulo->SetKeyValue(codigo.toString());
            MoverListaArticulo(codigo.toString());
        }
    } catch (const std::exception &) {
        // The article stays.
    }
    // Runs even when nothing was chosen, so leaving the search also puts the route back to the
    // default and rebuilds the tree.
    PonerRutaPorDefecto();
    ConstruirArbol();
}

void TfPRODOEXP::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    // Only Shift, Ctrl and Alt are masked, so F2 counts as plain whatever other modifier flags are
    // set.
    if (Key == Qt::Key_F2 && (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0
        && EditCodigoArticulo->hasFocus()) {
        // Zeroed before the search opens, so the caller gets the key back as already used.
        Key = 0;
        BuscarArticulo();
    }
}

void TfPRODOEXP::FormKeyPress(QObject *Sender, QChar &Key)
{
    // With the focus in the tree, Enter is left to the tree and is not turned into a move to the
    // next field.
    if (Outline1->hasFocus()) return;
    if (fGENEINIC && IntroComoTabulador && Key == u'\r') fGENEINIC->FormKeyPressStandard(Sender, Key);
}

// The focus decides, not the position of the mouse: a double click that reaches the window opens
// the search while the article selector has the focus.
void TfPRODOEXP::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (EditCodigoArticulo->hasFocus()) {
        BuscarArticulo();
        e->accept();
        return;
    }
    TForm::mouseDoubleClickEvent(e);
}

void TfPRODOEXP::OpcionClick(QObject *)
{
    ConstruirArbol();
}

void TfPRODOEXP::Outline1MouseUp(QObject *)
{
    SincronizarFormulariosAbiertos();
}

// Only the result of NodoSeleccionado matters here; the two keys it fills are dropped. With no
// selection, or on an operation node, the three line commands are disabled.
void TfPRODOEXP::PopupMenu1Popup(QObject *)
{
    ClaveNodo nodo, padre;
    const bool linea = NodoSeleccionado(nodo, padre);
    for (TMenuItem *item : {Copiar1, Pegar1, Eliminar1}) item->SetEnabled(linea);
}

void TfPRODOEXP::MostrarPaneldeOpciones1Click(QObject *)
{
    MostrarPaneldeOpciones1->SetChecked(!MostrarPaneldeOpciones1->Checked());
    PanelOpciones->setVisible(MostrarPaneldeOpciones1->Checked());
}

void TfPRODOEXP::LetraPequena1Click(QObject *)
{
    almacen::CambiarLetraPequena(*LetraPequena1, *Outline1);
}

void TfPRODOEXP::Imprimir1Click(QObject *)
{
    // Without the data module there is nothing to print with, so the command raises an exception
    // instead of doing nothing. The listing receives the live outline, with the texts now in the
    // tree.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListarOutline"));
    ModuloDatos->ListarOutline(Outline1->Outline(), Caption());
}

void TfPRODOEXP::pbSalirClick(QObject *)
{
    Close();
}
