// TfPRODOIMP: the window, its selector, route box and popup menu, and their events.
#include "warehouse/PRODOIMP.h"

#include "ui_PRODOIMP.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/OutlineView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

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
    EditCodigoRuta->OnExit = [this](QObject *s) { EditCodigoRutaExit(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [](QObject *, TCloseAction &Action) { Action = TCloseAction::caFree; };
    Create();
}

TfPRODOIMP::~TfPRODOIMP()
{
    delete ui;
}

QString TfPRODOIMP::CodigoArticulo() const
{
    return EditCodigoArticulo->KeyValue().toString();
}

void TfPRODOIMP::FormCreate(QObject *) {}

void TfPRODOIMP::FormActivate(QObject *) {}

void TfPRODOIMP::EditCodigoArticuloClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOIMP.EditCodigoArticuloClick"));
}

void TfPRODOIMP::EditCodigoArticuloCloseUp(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOIMP.EditCodigoArticuloCloseUp"));
}

void TfPRODOIMP::EditCodigoRutaExit(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOIMP.EditCodigoRutaExit"));
}

void TfPRODOIMP::LetraPequena1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOIMP.LetraPequena1Click"));
}

void TfPRODOIMP::Imprimir1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOIMP.Imprimir1Click"));
}

void TfPRODOIMP::pbSalirClick(QObject *)
{
    Close();
}

void TfPRODOIMP::ConstruirArbol()
{
    throw ENoDisponible(QStringLiteral("TfPRODOIMP.ConstruirArbol"));
}
