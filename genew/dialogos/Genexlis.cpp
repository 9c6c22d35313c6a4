/*
 * Lets the user move lines between two sorted lists in a modal dialog. Four buttons lead to two
 * static routines taking a source and a destination, so each direction is the same code with the
 * lists swapped. Titles have to be set before showing, because FormShow copies them into the
 * button hints. Moves act on the lists at once; cancelling changes only the modal result and does
 * not move lines back.
 */
#include "genew/dialogos/Genexlis.h"

#include "ui_Genexlis.h"

#include "genew/dialogos/DialogoModal.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiVentanas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListaOrdenada.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"


int GENEXLISWidth = 0;
int GENEXLISHeight = 0;

TfGENEXLIS::TfGENEXLIS(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEXLIS)
{
    ui->setupUi(this);
    TituloListaA = ui->TituloListaA;
    TituloListaB = ui->TituloListaB;
    ListaA = ui->ListaA;
    ListaB = ui->ListaB;
    pb_AListaB = ui->pb_AListaB;
    pb_AListaBTodo = ui->pb_AListaBTodo;
    pb_AListaA = ui->pb_AListaA;
    pb_AListaATodo = ui->pb_AListaATodo;
    PanelInferior = ui->PanelInferior;
    PanelBotones = ui->PanelBotones;
    pbAceptar = ui->pbAceptar;
    pbCancelar = ui->pbCancelar;
    PanelBotones->SetBevelOuter(TBevelCut::bvNone);
    ListaA->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListaB->setSelectionMode(QAbstractItemView::ExtendedSelection);

    pb_AListaB->OnClick = [this](QObject *s) { pb_AListaBClick(s); };
    pb_AListaBTodo->OnClick = [this](QObject *s) { pb_AListaBTodoClick(s); };
    pb_AListaA->OnClick = [this](QObject *s) { pb_AListaAClick(s); };
    pb_AListaATodo->OnClick = [this](QObject *s) { pb_AListaATodoClick(s); };
    pbAceptar->OnClick = [this](QObject *s) { pbAceptarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    // Escape takes the path of the cancel button, so the caller gets mrCancel for both.
    EscapeCancela(*this, [this] { pbCancelarClick(pbCancelar); });

    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    Create();
}

TfGENEXLIS::~TfGENEXLIS()
{
    delete ui;
}

void TfGENEXLIS::FormShow(QObject *)
{
    PrepararDialogoDeLista(*this, GENEXLISWidth, GENEXLISHeight, 525, 600);
    // With the title "Libres" for the first list, a hint "Pasar a ListaA" reads "Pasar a Libres".
    // The placeholder is gone after that, so the titles must be final at the first showing.
    const auto conTitulos = [this](QString hint) {
        return hint.replace(QLatin1String("ListaA"), TituloListaA->text())
            .replace(QLatin1String("ListaB"), TituloListaB->text());
    };
    for (TSpeedButton *boton : {pb_AListaB, pb_AListaBTodo, pb_AListaA, pb_AListaATodo})
        boton->SetHint(conTitulos(boton->Hint()));
    PosicionarPanel(PanelBotones, QStringLiteral("Centro"));
    SetActiveControl(pbAceptar);
}

void TfGENEXLIS::FormActivate(QObject *)
{
    // Once: the dialog stays centred over the working area beside the lateral menu.
    if (m_desplazada || !fGENEINIC)
        return;
    // Set before moving, so that later activations do not shift the dialog again.
    m_desplazada = true;
    SetLeft(Left() + fGENEINIC->DesplazamientoMenuLateral());
}

// Copies first and removes afterwards. With A, B, C, D in Origen, B and D selected and D already
// in Destino, only B is added, both leave Origen, and row 1, now C, becomes selected.
void TfGENEXLIS::MoverSeleccionados(QListWidget *Origen, QListWidget *Destino)
{
    int primeraAgregada = -1;
    QList<int> seleccionadas;
    for (int i = 0; i < Origen->count(); ++i) {
        if (!Origen->item(i)->isSelected())
            continue;
        seleccionadas << i;
        const QString texto = Origen->item(i)->text();
        if (BuscarElementoExacto(Destino, texto) >= 0)
            continue;
        AgregarElementoOrdenado(Destino, texto);
        if (primeraAgregada < 0)
            primeraAgregada = i;
    }
    // From the last row to the first, so that the rows still to go keep their numbers. takeItem
    // hands over ownership of the item, hence the delete.
    for (qsizetype k = seleccionadas.size() - 1; k >= 0; --k)
        delete Origen->takeItem(seleccionadas.at(k));
    if (primeraAgregada < 0 || Origen->count() == 0)
        return;
    // The row of the first added line now holds its successor. If it was at the end, the last row
    // serves: moving row 2 of three leaves two lines and selects row 1.
    const int fila = primeraAgregada < Origen->count() ? primeraAgregada : Origen->count() - 1;
    Origen->setCurrentRow(fila);
    Origen->item(fila)->setSelected(true);
}

// Makes no check of its own for lines Destino already holds, unlike MoverSeleccionados. The first
// line of Destino is selected even when Origen had nothing to move.
void TfGENEXLIS::MoverTodos(QListWidget *Origen, QListWidget *Destino)
{
    for (int i = 0; i < Origen->count(); ++i)
        AgregarElementoOrdenado(Destino, Origen->item(i)->text());
    Origen->clear();
    if (Destino->count() > 0) {
        Destino->setCurrentRow(0);
        Destino->item(0)->setSelected(true);
    }
}

void TfGENEXLIS::pb_AListaBClick(QObject *)
{
    MoverSeleccionados(ListaA, ListaB);
}

void TfGENEXLIS::pb_AListaBTodoClick(QObject *)
{
    MoverTodos(ListaA, ListaB);
}

void TfGENEXLIS::pb_AListaAClick(QObject *)
{
    MoverSeleccionados(ListaB, ListaA);
}

void TfGENEXLIS::pb_AListaATodoClick(QObject *)
{
    MoverTodos(ListaB, ListaA);
}

void TfGENEXLIS::pbAceptarClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}

void TfGENEXLIS::pbCancelarClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}
