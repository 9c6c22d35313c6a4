// TfCCOMPARA: the controls bound to PARACCOM, the row of defaults, saving and cancelling.
#include "purchasing/Ccompara.h"

#include "purchasing/CCommodu.h"
#include "purchasing/CcomParametros.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Ccompara.h"

// Builds the form in a fixed order: the designed controls, the PARACCOM table and its source, the
// lists, the bindings, the handlers. Create() closes the constructor because FormCreate works on
// Table1, PageControl1 and PanelControl, which must all be set by then.
TfCCOMPARA::TfCCOMPARA(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCCOMPARA)
{
    ui->setupUi(this);
    // These members are plain copies of the pointers that setupUi has just filled in, so they can
    // only be taken after it. The widgets stay owned by their Qt parents.
    PageControl1 = ui->PageControl1;
    TabSheetGeneral = ui->TabSheetGeneral;
    EditSeriesSolicitudes = ui->EditSeriesSolicitudes;
    EditSeriesPedidosC = ui->EditSeriesPedidosC;
    EditTipoPortes = ui->EditTipoPortes;
    EditPortesPagadosDesde = ui->EditPortesPagadosDesde;
    EditSituacionPedido = ui->EditSituacionPedido;
    EditTipoPedido = ui->EditTipoPedido;
    EditAlertaAvisosHomologacion = ui->EditAlertaAvisosHomologacion;
    EditCfgDescripcionPedidoC = ui->EditCfgDescripcionPedidoC;
    EditCfgDescripcionEntrada = ui->EditCfgDescripcionEntrada;
    EditCfgDescripcionFacturaC = ui->EditCfgDescripcionFacturaC;
    EditTieneImpuestoEcologico = ui->EditTieneImpuestoEcologico;
    EditDiaPago1 = ui->EditDiaPago1;
    EditDiaPago2 = ui->EditDiaPago2;
    EditDiaPago3 = ui->EditDiaPago3;
    EditDesdeFechaVto = ui->EditDesdeFechaVto;
    EditHastaFechaVto = ui->EditHastaFechaVto;
    EditNuevaFechaVto = ui->EditNuevaFechaVto;
    PanelControl = ui->PanelControl;
    pbGrabar = ui->pbGrabar;
    pbCancelar = ui->pbCancelar;

    Table1 = new TKRMTable(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("PARACCOM"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);

    const QStringList siNo = {QStringLiteral("SI"), QStringLiteral("NO")};
    const QStringList descripciones = {QStringLiteral("Descripcion"), QStringLiteral("DescripcionAmpliada"),
                                       QStringLiteral("Descripcion+DescripcionAmpliada"),
                                       QStringLiteral("Descripcion+GamaControl"),
                                       QStringLiteral("Descripcion+DescripcionAmpliada+GamaControl")};
    // The item texts are the values other code compares: TfCCOMPEDI::NumeracionPorSeries tests
    // SeriesPedidosC against exactly "SI", so rewording an item here changes behaviour there.
    const struct
    {
        TDBComboBox *control;
        QStringList items;
    } listas[] = {
        {EditSeriesSolicitudes, siNo},
        {EditSeriesPedidosC, siNo},
        {EditTipoPortes, {QStringLiteral("Debidos"), QStringLiteral("Pagados"), QStringLiteral("En Factura")}},
        {EditSituacionPedido, {QStringLiteral("Previsto"), QStringLiteral("Pendiente"), QStringLiteral("Terminado")}},
        {EditTipoPedido, {QStringLiteral("Normal"), QStringLiteral("Urgente"), QStringLiteral("Retenido")}},
        {EditAlertaAvisosHomologacion, {QStringLiteral("NO"), QStringLiteral("SI")}},
        {EditCfgDescripcionPedidoC, descripciones},
        {EditCfgDescripcionEntrada, descripciones},
        {EditCfgDescripcionFacturaC, descripciones},
    };
    for (const auto &l : listas) {
        // A closed list: the user can pick an item but not type a text outside it.
        l.control->SetStyle(TComboBoxStyle::csDropDownList);
        l.control->SetItems(l.items);
    }
    // Every control is named "Edit" + its column.
    const auto enlazar = [this](auto *control) {
        control->SetDataSource(DataSource1);
        // Dropping the four letters of "Edit" leaves the column: "EditDiaPago1" binds to
        // "DiaPago1". Renaming a control in the designed form therefore changes the column it
        // edits.
        control->SetDataField(control->objectName().mid(4));
    };
    for (TDBComboBox *c : {EditSeriesSolicitudes, EditSeriesPedidosC, EditTipoPortes, EditSituacionPedido, EditTipoPedido,
                           EditAlertaAvisosHomologacion, EditCfgDescripcionPedidoC, EditCfgDescripcionEntrada,
                           EditCfgDescripcionFacturaC})
        enlazar(c);
    for (TDBEdit *e : {EditPortesPagadosDesde, EditDiaPago1, EditDiaPago2, EditDiaPago3, EditDesdeFechaVto,
                       EditHastaFechaVto, EditNuevaFechaVto})
        enlazar(e);
    enlazar(EditTieneImpuestoEcologico);
    // The box works with the same two texts as the yes/no lists, not with a boolean.
    EditTieneImpuestoEcologico->SetValueChecked(QStringLiteral("SI"));
    EditTieneImpuestoEcologico->SetValueUnchecked(QStringLiteral("NO"));

    pbGrabar->OnClick = [this](QObject *s) { pbGrabarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    FijarTamanoDelDiseno();
    // With key preview the form gets the keys before the focused control, which is what lets
    // FormKeyDown and FormKeyPress act wherever the focus is.
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfCCOMPARA::~TfCCOMPARA()
{
    // Frees only the structure of pointers; the widgets themselves go with the form through Qt's
    // parent and child ownership.
    delete ui;
}

void TfCCOMPARA::FormCreate(QObject *)
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Covers both cases in which the table is still closed here: fGENEINIC is null, or its call
    // did not open it.
    if (!Table1->Active()) TModuloDatosBase::AbrirEIniciarTabla(Table1);
    // The defaults are written only into an open, empty table, so an existing row of parameters is
    // never touched.
    if (Table1->Active() && TModuloDatos::EsTablaVacia(Table1)) compras::AgregarParametrosPorDefecto(Table1);
    // QRect::bottom() is top + height - 1, hence the + 1: a panel at 400 with height 40 has its
    // bottom at 439 and gives 440, to which AlturaExtraVentana is added. The window thus ends just
    // under the button panel.
    resize(width(), PanelControl->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControl1, TabSheetGeneral);
    pbGrabar->setFocus();
}

void TfCCOMPARA::FormActivate(QObject *)
{
    update();
}

void TfCCOMPARA::FormClose(QObject *, TCloseAction &Action)
{
    // Runs after saving and after cancelling alike. The module has its own Parametros dataset,
    // separate from Table1, and may be absent.
    if (MDCompras) TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    // The form is destroyed once closed, so no pointer to it may be used afterwards.
    Action = TCloseAction::caFree;
}

void TfCCOMPARA::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfCCOMPARA::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfCCOMPARA::pbGrabarClick(QObject *)
{
    // Post is valid only while a row is being edited or inserted. If it throws, the closing below
    // is not reached and the form stays open with the changes pending.
    if (EnEdicion(Table1)) Table1->Post();
    if (fGENEINIC)
        fGENEINIC->ParametrosFormClose(this);
    else
        Close();
}

void TfCCOMPARA::pbCancelarClick(QObject *)
{
    // The pending row is dropped before closing, so that no edit is left open on Table1 when the
    // form goes.
    if (EnEdicion(Table1)) Table1->Cancel();
    Close();
}

void TfCCOMPARA::BuscarDatosDBEdit(QObject *) {}
