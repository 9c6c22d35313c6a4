// TfOPROPARA: the supplier-offer parameters form.
#include "supplier_offers/OPROPARA.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "offers/Opromodu.h"

#include "ui_OPROPARA.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

// Edits the supplier-offer settings kept in PARAOPRO through four drop-down lists bound to Table1
// by way of DataSource1. The constructor wires controls, table and handlers; FormCreate then opens
// the table and has a default row written when it is empty. Saving posts the pending edit and
// cancelling drops it, and both go on to close the form. FormClose then refreshes the parameters
// held by MDOfProveedor, which is where other forms read them.
TfOPROPARA::TfOPROPARA(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfOPROPARA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROPARA"));
    PageControl1 = ui->PageControl1;
    TabGeneral = ui->TabGeneral;
    cbSeriesSolicitudes = ui->cbSeriesSolicitudes;
    cbSeries = ui->cbSeries;
    cbCfgDescripcionSolicitud = ui->cbCfgDescripcionSolicitud;
    cbCfgDescripcionOferta = ui->cbCfgDescripcionOferta;
    PanelControl = ui->PanelControl;
    pbGrabar = ui->pbGrabar;
    pbCancelar = ui->pbCancelar;

    Table1 = new TKRMTable(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("PARAOPRO"));
    DataSource1 = new TDataSource(this);
    DataSource1->SetName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);
    // Each list is named after its field.
    for (TDBComboBox *lista : {cbSeriesSolicitudes, cbSeries, cbCfgDescripcionSolicitud, cbCfgDescripcionOferta}) {
        lista->SetStyle(TComboBoxStyle::csDropDownList);
        lista->SetDataSource(DataSource1);
        // Dropping the two-letter prefix leaves the column, so cbSeriesSolicitudes is bound to
        // SeriesSolicitudes. Renaming a control in the form design therefore changes the column it
        // edits.
        lista->SetDataField(lista->objectName().mid(2));
    }

    // The window ends at the control panel, its frame and title bar on top, before the
    // kernel's set-up fixes a single-border form at its size.
    if (QMdiSubWindow *ventana = SubWindow()) {
        ventana->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        ventana->resize(ventana->sizeHint());
    }
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetPosition(TPosition::poMainFormCenter);
    SetKeyPreview(true);

    pbGrabar->OnClick = [this](QObject *s) { pbGrabarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Comes last, because the handlers above, FormCreate among them, must be assigned before any
    // event looks for them.
    Create();
}

TfOPROPARA::~TfOPROPARA()
{
    // Frees only the structure of pointers; the widgets are children of the form and Qt deletes
    // them with it.
    delete ui;
}

void TfOPROPARA::FormCreate(QObject *)
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // The default row is written without going through Table1, so the table must be refreshed
    // before the lists can show it. A table that did not open is left alone.
    if (Table1->Active() && TModuloDatos::EsTablaVacia(Table1)) {
        TMDOfProveedor::GrabarParametrosPorDefecto();
        TModuloDatos::RefrescarTabla(Table1);
    }
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControl1, TabGeneral);
    SetActiveControl(pbGrabar);
}

void TfOPROPARA::FormShow(QObject *)
{
    // Centred on the main window (inside its MDI area when it has one).
    QWidget *marco = SubWindow() ? static_cast<QWidget *>(SubWindow()) : this;
    const QWidget *centro = SubWindow() ? SubWindow()->mdiArea() : generuti::FormularioPrincipal();
    if (centro && centro != this) {
        // A subwindow is placed relative to its MDI area, so its origin is zero; a free window
        // needs the main form's own position added. In an area of 1000 by 600, a window of 400 by
        // 300 lands at 300, 150. A height of 700 would give -50, which qMax raises to 0 so that
        // the title bar stays in view.
        const QPoint origen = SubWindow() ? QPoint(0, 0) : centro->geometry().topLeft();
        marco->move(origen.x() + (centro->width() - marco->width()) / 2,
                    origen.y() + qMax(0, (centro->height() - marco->height()) / 2));
    }
    pbGrabar->setFocus(Qt::OtherFocusReason);
}

void TfOPROPARA::FormActivate(QObject *)
{
    update();
}

void TfOPROPARA::FormClose(QObject *, TCloseAction &Action)
{
    if (MDOfProveedor) TModuloDatos::RefrescarTabla(MDOfProveedor->Parametros);
    Action = TCloseAction::caFree;
}

void TfOPROPARA::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfOPROPARA::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfOPROPARA::pbGrabarClick(QObject *)
{
    if (!ValidacionOK()) return;
    // Only a row in edit or insert can be posted; when nothing was changed this step is skipped
    // and the form just closes.
    if (Table1->State() == TDataSetState::dsEdit || Table1->State() == TDataSetState::dsInsert) Table1->Post();
    if (fGENEINIC) fGENEINIC->ParametrosFormClose(this);
    else Close();
}

void TfOPROPARA::pbCancelarClick(QObject *)
{
    // The pending edit is dropped before closing, so the refresh in FormClose reads the stored
    // values.
    if (Table1->State() == TDataSetState::dsEdit || Table1->State() == TDataSetState::dsInsert) Table1->Cancel();
    Close();
}
