/*
 * Configures forms, menus, tables and fields built in memory and checks what the kernel object
 * nucleo leaves on them. Most tests set a few globals or service callbacks, call ConfigurarForm,
 * and then read back names, sizes, handlers and menu items. The forms choose their rules partly by
 * object name, so the names given to the forms and their children are part of the test data. The
 * globals, the service callbacks, the main-form hook and the MDI area are shared by the whole
 * process, so the fixture puts them back after a test. ContextoTest adds a ready-made form with a
 * record menu and a top panel.
 */
#include "tests/genew/GeneinicPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormTabsBar.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// A form with the published methods the kernel calls by name.
class TFormaPrueba : public TForm
{
    Q_OBJECT
public:
    explicit TFormaPrueba(const QString &nombre, TFormStyle estilo = TFormStyle::fsNormal)
        : TForm(nullptr, estilo)
    {
        setObjectName(nombre);
        SetTag(1); // not scaled unless a test wants it
        resize(400, 300);
    }
    // Q_INVOKABLE puts the method in the meta-object, which is what lets it be found by its name
    // at run time. It keeps the sender so that a test can tell which menu item fired it.
    Q_INVOKABLE void FiltrarRegistrosporValorClick(QObject *Sender) { filtros << Sender; }
    // Counts its calls, which shows whether an activation reached the form's own method as well as
    // the kernel's placing code.
    Q_INVOKABLE void FormActivate() { ++activaciones; }

    // Senders in the order of the calls; they are plain pointers that this list does not own.
    QObjectList filtros;
    int activaciones = 0;
};

// The same, publishing its own Table1AfterScroll.
class TFormaConScroll : public TFormaPrueba
{
    Q_OBJECT
public:
    using TFormaPrueba::TFormaPrueba;
    // Empty on purpose: what matters is that a method of this name exists in the meta-object,
    // since that changes how the table's AfterScroll is treated.
    Q_INVOKABLE void Table1AfterScroll(QObject *) {}
};

// The owner frees the item, but ownership puts it in no menu. The caller must Add it to a parent
// to place it; an item that is not added can still be found among the owner's components.
TMenuItem *Item(QObject *owner, const QString &caption, const QString &nombre = QString())
{
    auto *i = new TMenuItem(owner);
    i->setObjectName(nombre);
    i->SetCaption(caption);
    return i;
}

// Lists the direct children in menu order and does not go down into submenus, so a comparison
// covers position and count as well as text.
QStringList Titulos(const TMenuItem *raiz)
{
    QStringList t;
    for (int i = 0; i < raiz->Count(); ++i)
        t << raiz->Items(i)->Caption();
    return t;
}

class GeneinicFormulariosTest : public NucleoGeneinic
{
protected:
    // Runs after the test body has ended, when its local forms, lists and MDI area are already
    // destroyed. The callbacks and pointers left in the globals would refer to them, so they are
    // cleared before the base class does its own teardown.
    void TearDown() override
    {
        HooksGeneruti().formularioPrincipal = nullptr;
        // A freshly built value drops every callback at once, including lambdas that captured
        // locals of the test by reference.
        ServiciosModuloDatos() = TServiciosModuloDatos{};
        ModuloDatosActivo = false;
        ListaPosicionesLateral.clear();
        // The tests pass the address of a QMdiArea on their own stack, which must not stay
        // registered for the next test.
        TForm::SetMDIArea(nullptr);
        NucleoGeneinic::TearDown();
    }
    // The hook keeps the bare pointer, so the widget must live for as long as the kernel may ask
    // for the main form.
    void HacerPrincipal(QWidget *w)
    {
        HooksGeneruti().formularioPrincipal = [w] { return w; };
    }
};

// The owner here is a bare QObject and not a form. The table name keeps its form without the
// "dbo." prefix and no handler is attached, in contrast to the next test, where the same table
// sits on a form.
TEST_F(GeneinicFormulariosTest, ADataModuleIsLeftUntouched)
{
    QObject modulo;
    auto *tabla = new TKRMTable(&modulo);
    tabla->SetTableName(QStringLiteral("ARTICULO"));
    nucleo->ConfigurarForm(&modulo);
    EXPECT_EQ(tabla->TableName(), QStringLiteral("ARTICULO"));
    EXPECT_FALSE(tabla->BeforePost);
    EXPECT_FALSE(tabla->AfterPost);
}

// Sets up one table with its own BeforePost, one table with no object name, and a form that
// already has two handlers, to see which of them survive.
TEST_F(GeneinicFormulariosTest, StandardHandlersOnlyWhereMissingAndRealTableNames)
{
    TFormaPrueba forma(QStringLiteral("fOPROOFER"));
    auto *tabla = new TKRMTable(&forma);
    tabla->setObjectName(QStringLiteral("Table1"));
    tabla->SetTableName(QStringLiteral("ARTICULO"));
    int propios = 0;
    // Counts its calls, because a handler that merely exists could be the standard one; the count
    // shows which one ran.
    tabla->BeforePost = [&](TDataSet *) { ++propios; };
    auto *sinNombre = new TKRMTable(&forma);
    // Serves as a witness: the lambda below holds a second reference, so the use count tells
    // whether that lambda still exists.
    auto testigo = std::make_shared<int>(0);
    forma.OnResize = [testigo](QObject *) {};
    bool cerrarPropio = false;
    forma.OnKeyUp = [&](QObject *, int &, Qt::KeyboardModifiers) { cerrarPropio = true; };

    nucleo->ConfigurarForm(&forma);

    EXPECT_EQ(tabla->TableName(), QStringLiteral("dbo.ARTICULO"));
    tabla->BeforePost(tabla);
    EXPECT_EQ(propios, 1); // its own handler stays
    // This table had no AfterPost or BeforeDelete, so the standard ones fill the gaps beside the
    // BeforePost it brought.
    EXPECT_TRUE(tabla->AfterPost);
    EXPECT_TRUE(tabla->BeforeDelete);
    EXPECT_FALSE(sinNombre->BeforePost); // a table without a name gets none
    EXPECT_TRUE(forma.OnCloseQuery);
    EXPECT_TRUE(forma.OnMouseMove);
    int k = 0;
    // The handler takes the key by reference, hence the named variable k instead of a literal.
    forma.OnKeyUp(&forma, k, Qt::NoModifier);
    EXPECT_TRUE(cerrarPropio);
    // The form's own resize handler is replaced by the standard one, always.
    EXPECT_TRUE(forma.OnResize);
    // The count was 2 while the form held the lambda. It is back to 1, so the lambda was destroyed
    // and not wrapped inside the new handler.
    EXPECT_EQ(testigo.use_count(), 1);
}

// One form carries a sample of each kind of component, so a single ConfigurarForm call covers them
// all.
TEST_F(GeneinicFormulariosTest, FieldsEditsListsAndClientDataSets)
{
    TFormaPrueba forma(QStringLiteral("fOPROOFER"));
    auto *cambio = new TFloatField(&forma);
    cambio->SetFieldName(QStringLiteral("Cambio"));
    auto *precio = new TFloatField(&forma);
    precio->SetFieldName(QStringLiteral("Precio"));
    auto *nombre = new TStringField(&forma);
    nombre->SetFieldName(QStringLiteral("Nombre"));
    // Centred beforehand so that the left alignment expected below must come from the call and
    // cannot be a leftover default.
    nombre->SetAlignment(TAlignment::taCenter);
    bool textoPropio = false;
    // Cambio brings its own text handler while Precio has none; the first must be kept and the
    // second filled in.
    cambio->OnGetText = [&](TField *, QString &, bool) { textoPropio = true; };
    auto *edit = new TEdit(&forma);
    auto *editPropio = new TEdit(&forma);
    editPropio->OnDblClick = [](QObject *) {};
    auto *lista = new TComboBox(&forma);
    // A list the user cannot type into is switched to owner drawing, whereas the next combo box,
    // left with its default style, is not.
    lista->SetStyle(TComboBoxStyle::csDropDownList);
    auto *libre = new TComboBox(&forma); // drop-down: the user types, drawn as usual
    auto *caja = new TListBox(&forma);
    auto *cds = new TClientDataSet(&forma);

    IdiomaInterfaz = QStringLiteral("EN");
    nucleo->ConfigurarForm(&forma);

    // Two fields of the same class end up aligned differently, Cambio to the right and Precio to
    // the left, so the class alone does not decide the alignment.
    EXPECT_EQ(cambio->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(precio->Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(nombre->Alignment(), TAlignment::taLeftJustify);
    EXPECT_TRUE(precio->OnGetText);
    QString t;
    cambio->OnGetText(cambio, t, true);
    EXPECT_TRUE(textoPropio);
    EXPECT_TRUE(edit->OnDblClick);
    EXPECT_EQ(lista->Style(), TComboBoxStyle::csOwnerDrawFixed);
    EXPECT_TRUE(lista->OnDrawItem);
    EXPECT_EQ(libre->Style(), TComboBoxStyle::csDropDown);
    EXPECT_FALSE(libre->OnDrawItem);
    EXPECT_TRUE(caja->OnDrawItem);
    EXPECT_EQ(lista->ItemHeight(), 16); // then every combo box: ScaleValue(16)
    EXPECT_TRUE(cds->FilterOptions().testFlag(TFilterOption::foCaseInsensitive));
}

// A tag of 1, set by the TFormaPrueba constructor, keeps the designed size, and a tag of 0 lets
// the form grow with the screen resolution.
TEST_F(GeneinicFormulariosTest, ScalingFollowsTheTag)
{
    CapacidadesAplicacion = QStringLiteral("Coat");
    PPIBase = 96;
    PPIAplicacion = 120;
    TFormaPrueba etiquetada(QStringLiteral("fUNO"));
    nucleo->ConfigurarForm(&etiquetada);
    EXPECT_EQ(etiquetada.size(), QSize(400, 300));
    TFormaPrueba forma(QStringLiteral("fDOS"));
    forma.SetTag(0);
    nucleo->ConfigurarForm(&forma);
    // The factor is 120 / 96 = 1.25, so 400 x 300 becomes 500 x 375.
    EXPECT_EQ(forma.size(), QSize(500, 375));
}

// The form starts with a single, fixed border. It gets a sizeable one, and equal minimum and
// maximum constraints keep the size from changing all the same.
TEST_F(GeneinicFormulariosTest, AFixedFormBecomesSizeableAtItsExactSize)
{
    AspectoAplicacion = QStringLiteral("Office2016");
    TFormaPrueba forma(QStringLiteral("fGENEDIAL"));
    forma.SetBorderStyle(TFormBorderStyle::bsSingle);
    forma.SetBounds(0, 0, 300, 200);
    auto *navegador = new TPanel(&forma);
    navegador->setObjectName(QStringLiteral("PanelNavegador"));
    navegador->setGeometry(100, 5, 50, 20);
    auto *edit = new TEdit(&forma);
    edit->setGeometry(10, 40, 280, 21);
    // Anchored on both sides, the edit would follow a change in the form's width; the right anchor
    // is expected to be gone afterwards.
    edit->SetAnchors(TAnchorKind::akLeft | TAnchorKind::akTop | TAnchorKind::akRight);

    nucleo->ConfigurarForm(&forma);

    EXPECT_EQ(forma.BorderStyle(), TFormBorderStyle::bsSizeable);
    EXPECT_TRUE(forma.AutoSize());
    // 300 + 6 = 306 wide and 200 + 6 = 206 high.
    EXPECT_EQ(forma.size(), QSize(306, 206)); // no main menu: 6 more high too
    TSizeConstraints fijo;
    fijo.MinWidth = fijo.MaxWidth = 306;
    fijo.MinHeight = fijo.MaxHeight = 206;
    EXPECT_EQ(forma.Constraints(), fijo);
    // The navigator panel moves 2 pixels to the left, from 100 to 98.
    EXPECT_EQ(navegador->x(), 98);
    EXPECT_EQ(edit->Anchors(), TAnchorKind::akLeft | TAnchorKind::akTop);
    // Asks for a larger size on purpose: with minimum and maximum both at 306 x 206 the request
    // has no effect.
    forma.resize(600, 600);
    EXPECT_EQ(forma.size(), QSize(306, 206));

    // Windows XP: no growth; a form with a main menu keeps its height.
    PlataformaWindows = QStringLiteral("Windows XP");
    // A second form, because the first one now carries constraints and a sizeable border that
    // would hide the effect of the platform setting.
    TFormaPrueba xp(QStringLiteral("fGENEDIAL2"));
    xp.SetBorderStyle(TFormBorderStyle::bsSingle);
    xp.SetBounds(0, 0, 300, 200);
    nucleo->ConfigurarForm(&xp);
    EXPECT_EQ(xp.size(), QSize(300, 200));
}

// A fixed form designed smaller than its controls is fixed at the size they need, never below.
TEST_F(GeneinicFormulariosTest, AFixedFormSmallerThanItsControlsIsFixedAtTheirSize)
{
    AspectoAplicacion = QStringLiteral("Office2016");
    TFormaPrueba forma(QStringLiteral("fGENEDIAL"));
    forma.SetBorderStyle(TFormBorderStyle::bsSingle);
    // Growing by 6 would give just 166 x 66, far less than the panel below needs.
    forma.SetBounds(0, 0, 160, 60);
    auto *panel = new TPanel(&forma);
    panel->setGeometry(4, 4, 392, 230);
    auto *edit = new TEdit(panel);
    // The edit is a child of the panel and lies within it (10 + 380 = 390 of 392 wide, 200 + 21 =
    // 221 of 230 high), so the panel alone sets the size needed.
    edit->setGeometry(10, 200, 380, 21);

    nucleo->ConfigurarForm(&forma);

    // The panel's far edges: 4 + 392 = 396 across and 4 + 230 = 234 down.
    EXPECT_EQ(forma.size(), QSize(396, 234));
    TSizeConstraints fijo;
    fijo.MinWidth = fijo.MaxWidth = 396;
    fijo.MinHeight = fijo.MaxHeight = 234;
    EXPECT_EQ(forma.Constraints(), fijo);
    EXPECT_TRUE(QRect(QPoint(0, 0), forma.size()).contains(panel->geometry()));
}

// A form with a record menu Ficha1 and a top panel: the context button and its popup.
class ContextoTest : public GeneinicFormulariosTest
{
protected:
    // Must run before a test touches the members. A second call builds a new form and destroys the
    // previous one with its children, so pointers taken from the earlier form, such as a popup,
    // are no longer valid.
    void Preparar(const QString &nombre)
    {
        forma = std::make_unique<TFormaPrueba>(nombre);
        ficha = Item(forma.get(), QStringLiteral("&Ficha"), QStringLiteral("Ficha1"));
        agregar = Item(forma.get(), QStringLiteral("Agregar"), QStringLiteral("Agregar1"));
        agregar->SetShortCut(QKeySequence(Qt::Key_F5));
        // Stores the sender, which lets a test tell a click on the original item from a click on
        // its copy in the popup.
        agregar->OnClick = [this](QObject *s) { clics << s; };
        eliminar = Item(forma.get(), QStringLiteral("Eliminar"), QStringLiteral("Eliminar1"));
        ficha->Add(agregar);
        ficha->Add(eliminar);
        auto *menu = new TMainMenu(forma.get());
        // The menu's name returns in the names of what is created from it: PopupMainMenu1 and
        // PanelPopupMainMenu1.
        menu->setObjectName(QStringLiteral("MainMenu1"));
        menu->Items()->Add(ficha);
        panelControl = new TPanel(forma.get());
        panelControl->setObjectName(QStringLiteral("PanelControl"));
        panelControl->setGeometry(0, 0, 400, 30);
        navegador = new TPanel(panelControl);
        navegador->setObjectName(QStringLiteral("PanelNavegador"));
    }

    // Owns the form, and through it the menu items and panels; the raw pointers below merely refer
    // to those children.
    std::unique_ptr<TFormaPrueba> forma;
    TMenuItem *ficha = nullptr, *agregar = nullptr, *eliminar = nullptr;
    TPanel *panelControl = nullptr, *navegador = nullptr;
    QObjectList clics;
};

// Follows the button through its whole life: creation, copied items, the click that refreshes and
// opens the popup, and a second configuration.
TEST_F(ContextoTest, ContextButtonCopiesTheRecordMenuIntoAPopup)
{
    Preparar(QStringLiteral("fOPROOFER"));
    // Translates one caption and returns the others unchanged, so the lists below show exactly
    // where the translation is applied.
    ServiciosModuloDatos().getMsgIdioma = [](const QString &t, const QString &, const QString &) {
        return t == QLatin1String("Agregar") ? QStringLiteral("Add") : t;
    };
    nucleo->ConfigurarForm(forma.get());

    // The user fields item and a separator go in at the top, which moves Agregar to index 2 and
    // Eliminar to index 3. The caption in the main menu stays untranslated.
    EXPECT_EQ(Titulos(ficha), (QStringList{"Campos de Usuario", "-", "Agregar", "Eliminar"}));
    EXPECT_EQ(ficha->Items(0)->ShortCut(), QKeySequence(QStringLiteral("Ctrl++")));
    auto *popup = qobject_cast<TPopupMenu *>(BuscarComponente(forma.get(), QStringLiteral("PopupMainMenu1"), false));
    ASSERT_NE(popup, nullptr);
    // The copy has the same order and count as the menu, but its third caption went through the
    // translation.
    EXPECT_EQ(Titulos(popup->Items()), (QStringList{"Campos de Usuario", "-", "Add", "Eliminar"}));
    EXPECT_EQ(popup->Items()->Items(2)->ShortCut(), QKeySequence(Qt::Key_F5));
    popup->Items()->Items(2)->Click(); // the same handler, with the copy as sender
    ASSERT_EQ(clics.size(), 1);
    EXPECT_EQ(clics.at(0), popup->Items()->Items(2));

    auto *panel = qobject_cast<TPanel *>(BuscarComponentePropio(forma.get(), QStringLiteral("PanelPopupMainMenu1")));
    ASSERT_NE(panel, nullptr);
    // Centred on the 400 pixel form: x = 200 - 8 = 192, one pixel from the top.
    EXPECT_EQ(panel->geometry(), QRect(400 / 2 - 8, 1, 17, 9));
    EXPECT_EQ(panel->BevelOuter(), TBevelCut::bvNone);
    EXPECT_EQ(panel->Anchors(), TAnchors(TAnchorKind::akTop));
    auto *boton = qobject_cast<TSpeedButton *>(BuscarComponentePropio(forma.get(), QStringLiteral("pbContextMenuPanelControl")));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->Hint(), QStringLiteral("Pulse para ver las opciones disponibles"));
    EXPECT_EQ(boton->PopupMenu(), popup);
    EXPECT_TRUE(boton->Flat());
    EXPECT_EQ(navegador->BevelOuter(), TBevelCut::bvNone);

    // The button's click gives the copies the items' current state and shows the popup.
    eliminar->SetEnabled(false);
    // Both originals change after the copies were made, so the copies are out of date until the
    // button is clicked.
    agregar->SetVisible(false);
    // The form must be on screen for the button to have a meaningful global position, which the
    // popup point is compared with.
    forma->Show();
    boton->Click();
    EXPECT_FALSE(popup->Items()->Items(3)->Enabled());
    EXPECT_FALSE(popup->Items()->Items(2)->Visible());
    EXPECT_TRUE(popup->Items()->Items(0)->Visible());
    const QPoint origen = boton->mapToGlobal(QPoint(0, 0));
    // The popup opens 148 pixels to the left of the button and one pixel below its lower edge.
    EXPECT_EQ(popup->PopupPoint(), QPoint(origen.x() - 148, origen.y() + boton->height() + 1));
    // Closes the menu that the click opened, before the form is configured again.
    popup->Menu()->hide();

    // Configured again: nothing is added twice.
    nucleo->ConfigurarForm(forma.get());
    // Still the two original items plus the two inserted ones; a repeated insertion would give 6.
    EXPECT_EQ(ficha->Count(), 4);
    EXPECT_EQ(popup->Items()->Count(), 4);
}

// For the form name fGENEUSER the user fields item and its separator are left out, while the
// context button is created as for the other form.
TEST_F(ContextoTest, TheUserFormGetsTheButtonButNoUserFieldsItem)
{
    Preparar(QStringLiteral("fGENEUSER"));
    nucleo->ConfigurarForm(forma.get());
    EXPECT_EQ(Titulos(ficha), (QStringList{"Agregar", "Eliminar"}));
    EXPECT_NE(BuscarComponentePropio(forma.get(), QStringLiteral("pbContextMenuPanelControl")), nullptr);
}

// Covers two names of the filter item, one inside a popup and one inside the main menu.
TEST_F(ContextoTest, ContainsFilterGoesAboveTheFilterItemOfAPopupOnly)
{
    Preparar(QStringLiteral("fOPROOFER"));
    auto *popup = new TPopupMenu(forma.get());
    popup->Items()->Add(Item(forma.get(), QStringLiteral("Buscar")));
    auto *igual = Item(forma.get(), QStringLiteral("Filtrar Registros por Valor Igual a..."),
                       QStringLiteral("FiltrarRegistrosporValorIgualA"));
    popup->Items()->Add(igual);
    nucleo->ConfigurarForm(forma.get());
    ASSERT_EQ(popup->Items()->Count(), 3);
    // The new item takes index 1, between Buscar and the "equal to" item, which moves down to
    // index 2.
    TMenuItem *contiene = popup->Items()->Items(1);
    EXPECT_EQ(contiene->objectName(), QStringLiteral("FiltrarRegistrosporContieneA"));
    EXPECT_EQ(contiene->Caption(), QStringLiteral("Filtrar Registros por Valor Contiene a..."));
    EXPECT_EQ(contiene->ShortCut(), QKeySequence(QStringLiteral("Ctrl+N")));
    // The click ends in the form's FiltrarRegistrosporValorClick, with the new item as its sender.
    contiene->Click();
    ASSERT_EQ(forma->filtros.size(), 1);
    EXPECT_EQ(forma->filtros.at(0), contiene);

    // FiltrarRegistros1 comes first; inside a main menu it gets no companion.
    Preparar(QStringLiteral("fOPROPEDI"));
    auto *filtro = Item(forma.get(), QStringLiteral("Filtrar Registros..."), QStringLiteral("FiltrarRegistros1"));
    ficha->Add(filtro);
    // The form was built anew by Preparar, so the companion item added to the earlier form cannot
    // be found here by mistake.
    nucleo->ConfigurarForm(forma.get());
    EXPECT_EQ(BuscarComponentePropio(forma.get(), QStringLiteral("FiltrarRegistrosporContieneA")), nullptr);
}

// Letter case counts. With the columns Codigo, CODIGO, Codigo, the second name gives column 1, the
// repeated one gives the first match, column 0, and "codigo" gives null. A null grid also gives
// null instead of failing.
TEST_F(GeneinicFormulariosTest, GetDBGridColumnMatchesTheFieldNameExactly)
{
    TKRMDBGrid rejilla;
    for (const char *campo : {"Codigo", "CODIGO", "Codigo"})
        rejilla.Columns().Add()->SetFieldName(QString::fromLatin1(campo));
    EXPECT_EQ(nucleo->GetDBGridColumn(&rejilla, QStringLiteral("CODIGO")), rejilla.Columns().Items(1));
    EXPECT_EQ(nucleo->GetDBGridColumn(&rejilla, QStringLiteral("Codigo")), rejilla.Columns().Items(0));
    EXPECT_EQ(nucleo->GetDBGridColumn(&rejilla, QStringLiteral("codigo")), nullptr);
    EXPECT_EQ(nucleo->GetDBGridColumn(nullptr, QStringLiteral("Codigo")), nullptr);
}

// Unlike the grid lookup, this search ignores letter case. It returns a position counted from 0,
// and -1 both for an unknown title and for a null popup.
TEST_F(GeneinicFormulariosTest, IndiceItemMenuPorTitulo)
{
    QObject dueno;
    auto *popup = new TPopupMenu(&dueno);
    popup->Items()->Add(Item(&dueno, QStringLiteral("Uno")));
    popup->Items()->Add(Item(&dueno, QStringLiteral("Filtrar Registros...")));
    EXPECT_EQ(nucleo->IndiceItemMenuPorTitulo(popup, QStringLiteral("FILTRAR registros...")), 1);
    EXPECT_EQ(nucleo->IndiceItemMenuPorTitulo(popup, QStringLiteral("Dos")), -1);
    EXPECT_EQ(nucleo->IndiceItemMenuPorTitulo(nullptr, QStringLiteral("Uno")), -1);
}

// Calls ConfigurarForm twice on the main window to show that the second pass adds no second item
// and moves nothing again.
TEST_F(GeneinicFormulariosTest, TheMainWindowGetsTheAIItemOnceAndItsTabBar)
{
    TFormaPrueba principal(QStringLiteral("fOPROMENU"));
    HacerPrincipal(&principal);
    auto *menu = new TMainMenu(&principal);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    auto *utilidades = Item(&principal, QStringLiteral("Utilidades"));
    menu->Items()->Add(utilidades);
    // The new AI item is expected directly after this one and ahead of Parámetros, so the order of
    // the two items matters.
    utilidades->Add(Item(&principal, QStringLiteral("Consultas SQL"), QStringLiteral("ConsultasSQL1")));
    utilidades->Add(Item(&principal, QStringLiteral("Parámetros")));
    auto *logo = new QWidget(&principal);
    logo->setObjectName(QStringLiteral("ImagenLogotipo"));
    logo->move(10, 50);
    ModalidadInterfazOperativa = QStringLiteral("Auto");

    nucleo->ConfigurarForm(&principal);
    nucleo->ConfigurarForm(&principal);

    EXPECT_EQ(Titulos(utilidades), (QStringList{"Consultas SQL", "Consultar a la IA", "Parámetros"}));
    auto *barra = qobject_cast<TFormTabsBar *>(BuscarComponentePropio(&principal, QStringLiteral("FTabsBarMainForm")));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->Height(), 22);
    EXPECT_FALSE(barra->ShowTabsMenuButton());
    EXPECT_TRUE(barra->HideMinimizedForms());
    EXPECT_TRUE(barra->OnAcceptForm);
    // The logo goes down by the height of the bar, 50 + 22 = 72; a second move would give 94.
    EXPECT_EQ(logo->y(), 72); // moved once
}

// Checks the order of steps inside ConfigurarForm: the access question is asked with the caption
// as designed, and the translation comes afterwards.
TEST_F(GeneinicFormulariosTest, AccessTypeAndUserSettings)
{
    ModuloDatosActivo = true;
    QStringList preguntas;
    ServiciosModuloDatos().tipoAccesoPrograma = [&](const QString &u, const QString &titulo, const QString &o) {
        preguntas << u + u'|' + titulo + u'|' + o;
        // "Ninguno" is the answer for this form's caption, and it is what hides the form that was
        // shown before.
        return titulo == QLatin1String("Secreto") ? QStringLiteral("Ninguno") : QStringLiteral("Total");
    };
    ServiciosModuloDatos().leerConfiguracionUsuario = [](const QString &, const QString &v, const QString &d) {
        // Settings other than this one get the default passed in, so nothing else is altered by
        // the callback.
        return v == QLatin1String("DesactivarPuntoPorComaDecimal") ? QStringLiteral("SI") : d;
    };
    CodigoUsuarioActual = 7;
    IdiomaInterfaz = QStringLiteral("EN");
    ServiciosModuloDatos().getMsgIdioma = [](const QString &t, const QString &, const QString &) { return t + u'*'; };
    TFormaPrueba forma(QStringLiteral("fSECRETO"));
    forma.SetCaption(QStringLiteral("Secreto"));
    forma.Show();
    nucleo->ConfigurarForm(&forma);
    // Comparing the whole list also proves that the question was asked once. Had the caption been
    // translated first, the entry would read "Secreto*".
    EXPECT_EQ(preguntas, QStringList{"7|Secreto|Silenciosa"}); // the designed caption
    EXPECT_FALSE(forma.isVisible());
    EXPECT_TRUE(DesactivarPuntoPorComaDecimal);
    EXPECT_EQ(forma.Caption(), QStringLiteral("Secreto*")); // translated last
}

// Goes through three states: no access callback, access refused, and access granted.
TEST_F(GeneinicFormulariosTest, PersonalConfigurationOpensOnlyWithAccess)
{
    QStringList llamadas;
    ServiciosModuloDatos().llamarPrograma = [&](const QString &c, const QString &n, const QString &o) {
        llamadas << c + u'|' + n + u'|' + o;
        return nullptr;
    };
    // The callback that opens programs is already set, but the access one is not, and the call
    // throws instead of opening the form.
    EXPECT_THROW(nucleo->ConfiguracionPersonalManager(), ENoDisponible);
    bool acceso = false;
    ServiciosModuloDatos().accesoProgramaAutorizado = [&](const QString &, const QString &t, const QString &) {
        EXPECT_EQ(t, QStringLiteral("Configuración Personal"));
        return acceso;
    };
    nucleo->ConfiguracionPersonalManager();
    // A refusal is silent: no exception and no program opened.
    EXPECT_TRUE(llamadas.isEmpty());
    acceso = true;
    nucleo->ConfiguracionPersonalManager();
    // One entry, so the refused attempt left nothing behind. It ends in a bar because the third
    // argument is empty.
    EXPECT_EQ(llamadas, QStringList{"TfGENECUSR|fGENECUSR|"});
}

// Compares a form without a Table1AfterScroll method with one that publishes it, both having the
// electronic documents item.
TEST_F(GeneinicFormulariosTest, ElectronicDocumentsFollowTheMainTable)
{
    TFormaPrueba forma(QStringLiteral("fUNO"));
    // The item belongs to the form but sits in no menu; its presence among the form's components
    // is enough.
    Item(&forma, QStringLiteral("Documentación"), QStringLiteral("DocumentacionElectronica1"));
    auto *tabla = new TKRMTable(&forma);
    tabla->setObjectName(QStringLiteral("Table1"));
    // The same use count technique as above: 2 while the table holds the lambda, 1 once it is
    // gone.
    auto testigo = std::make_shared<int>(0);
    tabla->BeforeDelete = [testigo](TDataSet *) {};
    nucleo->ConfigurarForm(&forma);
    EXPECT_TRUE(tabla->AfterScroll);
    EXPECT_TRUE(tabla->BeforeDelete);
    EXPECT_EQ(testigo.use_count(), 1); // replaced: the form publishes no Table1BeforeDelete
    TFormaConScroll conScroll(QStringLiteral("fDOS"));
    Item(&conScroll, QStringLiteral("Documentación"), QStringLiteral("DocumentacionElectronica1"));
    auto *tabla2 = new TKRMTable(&conScroll);
    tabla2->setObjectName(QStringLiteral("Table1"));
    nucleo->ConfigurarForm(&conScroll);
    // With a method of that name on the form, the table's event is left unset.
    EXPECT_FALSE(tabla2->AfterScroll);
}

// Three cases in turn: a normal form shifted by the side panel, an MDI child that is too wide, and
// the chat form.
TEST_F(GeneinicFormulariosTest, LateralModePlacesAFormOnItsFirstActivationOnly)
{
    TFormaPrueba principal(QStringLiteral("fOPROMENU"));
    principal.resize(1000, 700);
    HacerPrincipal(&principal);
    (new QWidget(&principal))->setObjectName(QStringLiteral("PanelGroupBarMenu"));
    AnchoPanelLateral = 100;
    ModalidadInterfazOperativa = QStringLiteral("Lateral");

    TFormaPrueba forma(QStringLiteral("fOPROOFER"));
    forma.SetBounds(50, 10, 400, 300);
    // A name in this list counts as already placed. Configuring the form takes it out again, so
    // the next activation places the form anew.
    ListaPosicionesLateral << QStringLiteral("fOPROOFER");
    nucleo->ConfigurarForm(&forma);
    EXPECT_FALSE(ListaPosicionesLateral.contains(QStringLiteral("fOPROOFER")));
    ASSERT_TRUE(forma.OnActivate);
    forma.OnActivate(&forma);
    // Designed at 50 and moved by the panel's width of 100.
    EXPECT_EQ(forma.Left(), 150);
    EXPECT_EQ(forma.activaciones, 1);
    forma.OnActivate(&forma);
    // A second shift would give 250. The form's own FormActivate still runs each time, as the
    // counter shows.
    EXPECT_EQ(forma.Left(), 150); // placed once
    EXPECT_EQ(forma.activaciones, 2);

    // An MDI child too wide for the client area is narrowed and put at the left.
    QMdiArea area;
    TForm::SetMDIArea(&area);
    auto *hijo = new TFormaPrueba(QStringLiteral("fOPROPEDI"), TFormStyle::fsMDIChild);
    hijo->SetBounds(30, 0, 950, 300);
    nucleo->FormActivateLateral(hijo);
    EXPECT_EQ(hijo->Left(), 0);
    // 950 is more than the 800 available, so the width is cut to 800.
    EXPECT_EQ(hijo->Width(), 1000 - 200);
    // Created without an owner, so it is deleted by hand while the MDI area still exists.
    delete hijo;

    // The chat form is only recorded.
    TFormaPrueba chat(QStringLiteral("fGENECIAG"));
    chat.SetBounds(5, 0, 100, 100);
    nucleo->FormActivateLateral(&chat);
    // Neither moved nor passed on to FormActivate; its name is just added to the list.
    EXPECT_EQ(chat.Left(), 5);
    EXPECT_EQ(chat.activaciones, 0);
    EXPECT_TRUE(ListaPosicionesLateral.contains(QStringLiteral("fGENECIAG")));
}

// Shows four children and expects two of them to be minimized.
TEST_F(GeneinicFormulariosTest, MinimizingMDIChildrenSparesTheLastAndTheChat)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    TForm::SetMDIArea(&area);
    QList<TFormaPrueba *> hijos;
    for (const char *n : {"fUNO", "fGENECIAG", "fDOS", "fTRES"}) {
        hijos << new TFormaPrueba(QString::fromLatin1(n), TFormStyle::fsMDIChild);
        // Shown one after another because the order of showing decides the stacking, and with it
        // which child comes last in the list.
        hijos.last()->Show();
    }
    // The platform's list has the top-most child first: fTRES, fDOS, fGENECIAG, fUNO.
    nucleo->FTabsBarMainFormMouseActivate(nullptr);
    EXPECT_FALSE(hijos[0]->SubWindow()->isMinimized()); // the last one of the list
    EXPECT_FALSE(hijos[1]->SubWindow()->isMinimized()); // the AI chat
    EXPECT_TRUE(hijos[2]->SubWindow()->isMinimized());
    EXPECT_TRUE(hijos[3]->SubWindow()->isMinimized());
    // The children have no owner and must go before the area, which is destroyed at the end of the
    // scope.
    qDeleteAll(hijos);
}

} // namespace

#include "GeneinicFormulariosTest.moc"
