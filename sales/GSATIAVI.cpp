// TfGSATIAVI: its data sets and grid, the customer's resolved notices, the marks and the
// search of one notice.
#include "sales/GSATIAVI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/RejillaSelectorPedidos.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include "warehouse/AlmamoduSQL.h"

#include "ui_GSATIAVI.h"

namespace Gsatiavi {
// One value for the whole program: it lasts from one opening of the dialog to the next. A customer
// typed in the dialog is not stored back here.
int CodigoClienteAvisos = 0;
} // namespace Gsatiavi

namespace {

// The same text is the first key of the ranges on Aviso and the Situacion value in the search
// filter, so both select the same state.
const QString kResuelto = QStringLiteral("Resuelto");

} // namespace

TfGSATIAVI::TfGSATIAVI(QObject *Owner) : TForm(Owner), ui(new Ui::TfGSATIAVI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fGSATIAVI"));
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    DBGrid1 = ui->DBGrid1;
    pbSeleccionar_UnAviso = ui->pbSeleccionar_UnAviso;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;

    // The form owns the tables and sources made by these two helpers, so the destructor only
    // closes the tables and does not delete them.
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        t->Loaded();
        return t;
    };
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        f->Loaded();
        return f;
    };
    // The notices, on their table's own fields and the selection mark.
    CrearTablasQueFaltan({"AVISO", "CLIENTE", "ARTICULO"});
    auto *avisos = new TTablaCamposCalculados(this);
    avisos->setObjectName(QStringLiteral("Aviso"));
    avisos->SetTableName(QStringLiteral("AVISO"));
    // The mark is not a column of AVISO. It is worked out from ListaAvisoSeleccionado when the
    // row's fields are calculated, which is why code that changes the list calls Refresh
    // afterwards.
    avisos->AgregarCampoCalculado(QStringLiteral("VSeleccionado"), TFieldType::ftString, 2, QString());
    avisos->Loaded();
    Aviso = avisos;
    Aviso->OnCalcFields = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("VSeleccionado"))
            ->SetAsString(ListaAvisoSeleccionado.contains(d->FieldByName(QStringLiteral("NumeroAviso"))->AsString()) ? QStringLiteral("SI")
                                                                                                                    : QStringLiteral("NO"));
    };
    DSAviso = fuente("DSAviso", Aviso);
    Cliente = tabla("Cliente", "CLIENTE");
    DSCliente = fuente("DSCliente", Cliente);
    EditNombreCliente->SetDataSource(DSCliente);
    EditNombreCliente->SetDataField(QStringLiteral("Nombre"));

    RejillaSelectorOpcionesPedidos(DBGrid1);
    RejillaSelectorColumnas(DBGrid1, {{"VSeleccionado", " ", 24, true},
                                      {"NumeroAviso", "N.Aviso", 60, true},
                                      {"Descripcion", "Descripción", 240, true},
                                      {"Fecha", "Fecha", 78, true},
                                      {"CodigoArticulo", "Artículo", 110, true},
                                      {"NumeroOrden", "O.Trabajo", 66, true}});
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *col, TGridDrawState) {
        // The grid may paint while the table is closed or empty, when there is no row whose mark
        // could be read.
        if (!col || col->FieldName() != QLatin1String("VSeleccionado") || !Aviso->Active() || Aviso->IsEmpty()) return;
        RejillaSelectorMarca(DBGrid1, r, Aviso->FieldByName(QStringLiteral("VSeleccionado"))->AsString() == QLatin1String("SI"));
    };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    EditCodigoCliente->OnExit = [this](QObject *s) { EditCodigoClienteExit(s); };
    EditCodigoCliente->OnDblClick = [this](QObject *s) { EditCodigoClienteDblClick(s); };
    pbSeleccionar_UnAviso->OnClick = [this](QObject *s) { pbSeleccionar_UnAvisoClick(s); };
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };

    SetKeyPreview(true);
    OnShow = [this](QObject *) { FormShow(); };
    // The form is hidden, not destroyed, so the caller can still read the marked list and the
    // current row of Aviso after closing.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caHide; };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC && IntroComoTabulador) fGENEINIC->FormKeyPressStandard(s, k);
    };
    Create();
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // A table that AbrirTablasForm has left closed is opened here, because the code that shows and
    // searches notices works on open tables.
    if (!Aviso->Active()) Aviso->Open();
    if (!Cliente->Active()) Cliente->Open();
    // The ranges set later give the state first and then the customer, so they depend on the field
    // order of this index. Changing the index means changing both SetRange calls.
    Aviso->SetIndexName(TModuloDatos::IndexNameReal(Aviso, QStringLiteral("Clave8")));
}

TfGSATIAVI::~TfGSATIAVI()
{
    // The drawing handler reads Aviso, so it is removed before the table closes and a late repaint
    // cannot reach it.
    DBGrid1->OnDrawColumnCell = nullptr;
    // An exception must not leave a destructor, as that would end the program.
    try {
        Aviso->Close();
        Cliente->Close();
    } catch (const std::exception &) {
    }
    delete ui;
}

void TfGSATIAVI::ImportacionAvisos()
{
    ProcesandoDatos = false;
    // The grid starts detached, so rows of an earlier use are not seen before a customer is
    // confirmed.
    DBGrid1->SetDataSource(nullptr);
    SetActiveControl(EditCodigoCliente);
    ProcesandoDatos = ShowModal() == TModalResult::mrOk;
}

void TfGSATIAVI::FormShow()
{
    EsPrimeraVez = true;
    // If there are no customers the empty answer converts to 0, the edit shows 0 and the FindKey
    // below finds nothing.
    if (Gsatiavi::CodigoClienteAvisos == 0)
        Gsatiavi::CodigoClienteAvisos = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM CLIENTE ORDER BY Codigo")).trimmed().toInt();
    EditCodigoCliente->setText(QString::number(Gsatiavi::CodigoClienteAvisos));
    // The positioning's change is the one skipped: nothing shows until the customer edit is
    // left.
    if (Cliente->FindKey({Variant(Gsatiavi::CodigoClienteAvisos)})) DSClienteDataChange();
    // If the customer was not found the flag is still set. Clearing it here keeps the first real
    // load from being skipped.
    EsPrimeraVez = false;
}

void TfGSATIAVI::DSClienteDataChange()
{
    // The flag is used up by this one call, so the next one loads the notices.
    if (EsPrimeraVez) {
        EsPrimeraVez = false;
        return;
    }
    if (!Cliente->Active() || Cliente->IsEmpty()) return;
    // One ranged read: the hourglass, no progress window.
    CursorEspera espera;
    const int cliente = Cliente->FieldByName(QStringLiteral("Codigo"))->AsInteger();
    // Equal bounds keep just the rows with exactly these keys: for customer 42, from ("Resuelto",
    // 42) to ("Resuelto", 42).
    Aviso->SetRange({TVarRec(kResuelto), TVarRec(cliente)}, {TVarRec(kResuelto), TVarRec(cliente)});
    DBGrid1->SetDataSource(DSAviso);
    Aviso->First();
    // The list is emptied before Refresh so that the marks are recalculated as "NO". Loading a
    // customer, even the same one again, therefore drops the earlier marks.
    ListaAvisoSeleccionado.clear();
    Aviso->Refresh();
}

void TfGSATIAVI::EditCodigoClienteExit(QObject *)
{
    Aviso->SetFiltered(false);
    ListaAvisoAFiltrar.clear();
    // When the focus went to the cancel button the code is not checked, so a wrong one does not
    // hold the user in the dialog.
    if (pbCancelar->hasFocus()) return;
    // Only a whole number can be a customer's code.
    int codigo = 0;
    // The conversion is tested first, so FindKey gets a real number. FindKey also moves Cliente to
    // the record that DSClienteDataChange reads.
    if (!TryStrToInt(EditCodigoCliente->text().trimmed(), codigo) || !Cliente->FindKey({Variant(codigo)})) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el cliente!"));
        EditCodigoCliente->setFocus();
        return;
    }
    // The record found is the current one: its notices follow.
    DSClienteDataChange();
}

void TfGSATIAVI::EditCodigoClienteDblClick(QObject *)
{
    // Only the text of the edit changes; the notices follow when the edit is left and its code is
    // checked.
    const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
    if (elegido.isArray() && elegido.count() > 0) EditCodigoCliente->setText(elegido[0].toString());
}

void TfGSATIAVI::DBGrid1DblClick(QObject *)
{
    // Without a data source the grid shows nothing, though Aviso may stand on a row; a double
    // click must not mark a notice the user cannot see.
    if (!Aviso->Active() || Aviso->IsEmpty() || !DBGrid1->DataSource()) return;
    const QString numero = Aviso->FieldByName(QStringLiteral("NumeroAviso"))->AsString();
    // Marks are kept by notice number, so they do not depend on row positions.
    if (ListaAvisoSeleccionado.contains(numero)) ListaAvisoSeleccionado.removeAll(numero);
    else ListaAvisoSeleccionado << numero;
    Aviso->Refresh();
}

void TfGSATIAVI::pbSeleccionar_UnAvisoClick(QObject *)
{
    const Variant elegido =
        BuscarRegistroConFiltro(QStringLiteral("AVISO"), 0, QStringLiteral("Situacion=") + Entrecomillar(kResuelto), QString());
    // Leaving the search without a choice keeps the current range and marks.
    if (!elegido.isArray() || elegido.count() == 0) return;
    int numero = 0;
    if (!TryStrToInt(elegido[0].toString().trimmed(), numero)) return;
    // The resolved notices of every customer, on the one chosen.
    Aviso->SetFiltered(false);
    // Only the first key of the index is given, so the customer is left open. The marks are not
    // cleared, so the list can hold notices of several customers.
    Aviso->SetRange({TVarRec(kResuelto)}, {TVarRec(kResuelto)});
    DBGrid1->SetDataSource(DSAviso);
    Aviso->Locate(QStringLiteral("NumeroAviso"), Variant(numero));
}

void TfGSATIAVI::pbConformeClick(QObject *)
{
    // ImportacionAvisos turns this result into ProcesandoDatos = true; any other result leaves it
    // false.
    SetModalResult(TModalResult::mrOk);
}

void TfGSATIAVI::pbCancelarClick(QObject *)
{
    // The caller reads the list after closing, so it must be empty for a cancelled choice.
    ListaAvisoSeleccionado.clear();
    SetModalResult(TModalResult::mrCancel);
}
