// TfPRODOEXP: the window, its selectors, options and popup menu, and their events.
#include "warehouse/PRODOEXP.h"

#include "ui_PRODOEXP.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/OutlineView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QRadioButton>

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
    EditCodigoArticulo->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoArticulo->SetListField(QStringLiteral("Codigo"));
    EditCodigoRuta->SetListSource(DSRuta);
    EditCodigoRuta->SetKeyField(QStringLiteral("CodigoRuta"));
    EditCodigoRuta->SetListField(QStringLiteral("CodigoRuta"));

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char *nombre, const QString &titulo, void (TfPRODOEXP::*clic)(QObject *)) {
        return PopupMenu1->AddItem(this, QString::fromLatin1(nombre), titulo, [this, clic](QObject *s) { (this->*clic)(s); });
    };
    MostrarPaneldeOpciones1 = item("MostrarPaneldeOpciones1", QStringLiteral("&Mostrar Panel de Opciones"),
                                   &TfPRODOEXP::MostrarPaneldeOpciones1Click);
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
    for (QRadioButton *b : {ExplosionTodaEstructura, PiezaConjunto})
        connect(b, &QRadioButton::clicked, this, [this, b] { OpcionClick(b); });
    for (TCheckBox *c : {VerCantidad, VerDescripcion, VerOperaciones, VerVersionDeRuta})
        c->OnClick = [this](QObject *s) { OpcionClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [](QObject *, TCloseAction &Action) { Action = TCloseAction::caFree; };
    Create();
}

TfPRODOEXP::~TfPRODOEXP()
{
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

void TfPRODOEXP::FormCreate(QObject *) {}

void TfPRODOEXP::FormActivate(QObject *) {}

void TfPRODOEXP::EditCodigoArticuloClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.EditCodigoArticuloClick"));
}

void TfPRODOEXP::EditCodigoArticuloCloseUp(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.EditCodigoArticuloCloseUp"));
}

void TfPRODOEXP::EditCodigoRutaClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.EditCodigoRutaClick"));
}

void TfPRODOEXP::OpcionClick(QObject *) {}

void TfPRODOEXP::Outline1MouseUp(QObject *) {}

void TfPRODOEXP::PopupMenu1Popup(QObject *) {}

void TfPRODOEXP::MostrarPaneldeOpciones1Click(QObject *)
{
    MostrarPaneldeOpciones1->SetChecked(!MostrarPaneldeOpciones1->Checked());
    PanelOpciones->setVisible(MostrarPaneldeOpciones1->Checked());
}

void TfPRODOEXP::LetraPequena1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.LetraPequena1Click"));
}

void TfPRODOEXP::Imprimir1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.Imprimir1Click"));
}

void TfPRODOEXP::Copiar1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.Copiar1Click"));
}

void TfPRODOEXP::Pegar1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.Pegar1Click"));
}

void TfPRODOEXP::Eliminar1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.Eliminar1Click"));
}

void TfPRODOEXP::pbSalirClick(QObject *)
{
    Close();
}

void TfPRODOEXP::ConstruirArbol()
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.ConstruirArbol"));
}

void TfPRODOEXP::SincronizarFormulariosAbiertos()
{
    throw ENoDisponible(QStringLiteral("TfPRODOEXP.SincronizarFormulariosAbiertos"));
}
