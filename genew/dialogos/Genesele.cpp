/*
 * Shows a list in which the user marks entries, with a menu to select all, none, the opposite or
 * the initial selection again. The list has to be filled and preselected before the form is shown,
 * because FormShow records the selection that the menu can restore. Accepting and cancelling only
 * set the modal result, and the outcome is the selection left in ListBox1. The window's bounds
 * pass from one instance to the next through four global variables.
 */
#include "genew/dialogos/Genesele.h"

#include "ui_Genesele.h"

#include "genew/dialogos/DialogoModal.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiVentanas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"


// Written by FormClose and read by FormCreate, so the place lasts while the program runs; all are
// 0 until a first form has closed.
int GENESELELeft = 0;
int GENESELETop = 0;
int GENESELEWidth = 0;
int GENESELEHeight = 0;

namespace {

// The quotes delimit the number, so that a plain text search cannot confuse indexes: '1' is not
// found in '12', whereas a bare 1 would be.
QString IndiceEntrecomillado(int Indice)
{
    return u'\'' + QString::number(Indice) + u'\'';
}

TMenuItem *ItemMenu(QObject *Owner, const char *Nombre, const QString &Caption)
{
    auto *item = new TMenuItem(Owner);
    item->setObjectName(QLatin1String(Nombre));
    item->SetCaption(Caption);
    return item;
}

} // namespace

TfGENESELE::TfGENESELE(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENESELE)
{
    ui->setupUi(this);
    Descripcion = ui->Descripcion;
    ListBox1 = ui->ListBox1;
    PanelInferior = ui->PanelInferior;
    PanelBotones = ui->PanelBotones;
    pbAceptar = ui->pbAceptar;
    pbCancelar = ui->pbCancelar;
    PanelBotones->SetBevelOuter(TBevelCut::bvNone);

    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Opciones1 = ItemMenu(this, "Opciones1", QStringLiteral("Opciones"));
    SeleccionarTodo = ItemMenu(this, "SeleccionarTodo", QStringLiteral("Seleccionar todo"));
    DeseleccionarTodo = ItemMenu(this, "DeseleccionarTodo", QStringLiteral("Deseleccionar todo"));
    Invertirleleccion = ItemMenu(this, "Invertirleleccion", QStringLiteral("Invertir la selección"));
    N1 = ItemMenu(this, "N1", QStringLiteral("-"));
    RestaurarSeleccionInicial = ItemMenu(this, "RestaurarSeleccionInicial",
                                         QStringLiteral("Restaurar la selección inicial"));
    for (TMenuItem *item : {SeleccionarTodo, DeseleccionarTodo, Invertirleleccion, N1,
                            RestaurarSeleccionInicial})
        Opciones1->Add(item);
    MainMenu1->Items()->Add(Opciones1);
    SetMenu(MainMenu1);

    SeleccionarTodo->OnClick = [this](QObject *s) { SeleccionarTodoClick(s); };
    DeseleccionarTodo->OnClick = [this](QObject *s) { DeseleccionarTodoClick(s); };
    Invertirleleccion->OnClick = [this](QObject *s) { InvertirleleccionClick(s); };
    RestaurarSeleccionInicial->OnClick = [this](QObject *s) { RestaurarSeleccionInicialClick(s); };
    ListBox1->OnDblClick = [this](QObject *s) { ListBox1DblClick(s); };
    pbAceptar->OnClick = [this](QObject *s) { pbAceptarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    // Escape goes through the same handler as the cancel button, so both ways out give the same
    // result.
    EscapeCancela(*this, [this] { pbCancelarClick(pbCancelar); });

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    Create();
}

TfGENESELE::~TfGENESELE()
{
    delete ui;
}

void TfGENESELE::FormCreate(QObject *)
{
    RestaurarVentanaRecordada(*this, GENESELELeft, GENESELETop, GENESELEWidth, GENESELEHeight,
                              CentrarSobrePrincipal);
    if (fGENEINIC)
        fGENEINIC->ConfigurarForm(this);
    PosicionarPanel(PanelBotones, QStringLiteral("Centro"));
}

void TfGENESELE::FormShow(QObject *)
{
    // Rebuilt on each showing. With rows 0 and 12 selected the text is '0''12'; it stores
    // positions, not texts, so the items must keep their order while the form is open.
    SeleccionInicial.clear();
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected())
            SeleccionInicial += IndiceEntrecomillado(i);
    // Repeated from FormCreate because the form's size may have changed since then.
    PosicionarPanel(PanelBotones, QStringLiteral("Centro"));
    SetActiveControl(pbAceptar);
    if (fGENEINIC)
        fGENEINIC->SetInternacionalizacion(this, QString());
    // Set again so that the label lays the text out at the dialog's final width.
    const QString texto = Descripcion->text();
    Descripcion->clear();
    Descripcion->setText(texto);
}

// Does not look at the modal result, so a cancelled form also leaves its place and size for the
// next one.
void TfGENESELE::FormClose(QObject *, TCloseAction &)
{
    GENESELELeft = Left();
    GENESELETop = Top();
    GENESELEHeight = Height();
    GENESELEWidth = Width();
}

void TfGENESELE::SeleccionarTodoClick(QObject *)
{
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setSelected(true);
}

void TfGENESELE::DeseleccionarTodoClick(QObject *)
{
    ListBox1->clearSelection();
}

void TfGENESELE::InvertirleleccionClick(QObject *)
{
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setSelected(!ListBox1->item(i)->isSelected());
}

void TfGENESELE::RestaurarSeleccionInicialClick(QObject *)
{
    // Cleared first because the loop only adds marks; rows selected since the form was shown would
    // otherwise stay selected.
    ListBox1->clearSelection();
    for (int i = 0; i < ListBox1->count(); ++i)
        if (SeleccionInicial.contains(IndiceEntrecomillado(i)))
            ListBox1->item(i)->setSelected(true);
}

// A double click on the list accepts the form, just as pbAceptar does.
void TfGENESELE::ListBox1DblClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}

void TfGENESELE::pbAceptarClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}

// The marks in the list are not put back on cancelling, so the modal result must be checked before
// the selection is used.
void TfGENESELE::pbCancelarClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}
