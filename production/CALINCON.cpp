// TfCALINCON: the controls, the defaults of a new report, posting with the renumbering of a
// taken number, the rules on resolved reports, resolving with a follow-up report and printing.
#include "production/CALINCON.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBControl.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALILDNC.h"
#include "production/ProduccionSQL.h"

#include "ui_CALINCON.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace {

const QString kResuelto = QStringLiteral("Resuelto");
const QString kNoResuelto = QStringLiteral("No Resuelto");
const QString kUtilizado = QStringLiteral("¡El Informe de No Conformidad está siendo utilizado por otro usuario!");
const QString kNoRegistrado = QStringLiteral("¡El Informe de No Conformidad no ha sido registrado!");
const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");
// How many times a new report whose number was taken meanwhile takes the next one.
constexpr int kReintentosNumero = 10;

} // namespace

QString TfCALINCON::TituloPrograma()
{
    return QStringLiteral("Introducción de Informes de No Conformidad");
}

QString TfCALINCON::ProcesoRevocar()
{
    return QStringLiteral("Revocar Informes de No Conformidad Resueltos");
}

QStringList TfCALINCON::TiposNoConformidad()
{
    return {QStringLiteral("Normal"), QStringLiteral("Improcedente"), QStringLiteral("Inutilidad"), QStringLiteral("Recuperable"),
            QStringLiteral("Retenida")};
}

QStringList TfCALINCON::DestinosPiezas()
{
    return {QStringLiteral("Sin Determinar"), QStringLiteral("Chatarra"), QStringLiteral("Enviar a Proveedor"),
            QStringLiteral("Enviar a Cliente"), QStringLiteral("Muestra"), QStringLiteral("No Procede")};
}

TfCALINCON::TfCALINCON(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha), ui(new Ui::TfCALINCON)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fCALINCON"));
    ui->LayoutGeneral->addWidget(PanelControl);

    // The report carries the calculated related document, article description and account name.
    delete Table1;
    Informes = new TTablaCamposCalculados(this);
    Informes->setObjectName(QStringLiteral("Table1"));
    Table1 = Informes;
    DataSource1->SetDataSet(Table1);
    Informes->AgregarCampoCalculado(QStringLiteral("DocumentoRelacionado"), TFieldType::ftString, 20, QString());
    Informes->AgregarCampoCalculado(QStringLiteral("DescripcionArticulo"), TFieldType::ftString, 40, QString());
    Informes->AgregarCampoCalculado(QStringLiteral("NombreCuenta"), TFieldType::ftString, 40, QString());
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    Table1->AfterOpen = [this](TDataSet *) {
        if (auto *coste = dynamic_cast<TNumericField *>(Table1->FindField(QStringLiteral("Coste"))))
            coste->SetDisplayFormat(QStringLiteral("#,###.##;-#,###.##;##"));
    };
    Operario = new TKRMTable(this);
    Operario->setObjectName(QStringLiteral("Operario"));
    Operario->SetTableName(QStringLiteral("OPERARIO"));
    DSOperario = new TKRMDataSource(this);
    DSOperario->setObjectName(QStringLiteral("DSOperario"));
    DSOperario->SetDataSet(Operario);

    EditNumeroInforme = ui->EditNumeroInforme;
    EditFecha = ui->EditFecha;
    EditNumeroDocumento = ui->EditNumeroDocumento;
    EditDocumentoRelacionado = ui->EditDocumentoRelacionado;
    EditDeclarante = ui->EditDeclarante;
    EditCodigoCuenta = ui->EditCodigoCuenta;
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditCantidad = ui->EditCantidad;
    EditGrAnalisisDescripcionNC = ui->EditGrAnalisisDescripcionNC;
    EditGrAnalisisAccInmediataNC = ui->EditGrAnalisisAccInmediataNC;
    EditGrAnalisisRepercusionNC = ui->EditGrAnalisisRepercusionNC;
    EditGrAnalisisMotivoNC = ui->EditGrAnalisisMotivoNC;
    EditGrAnalisisAccCorrectoraNC = ui->EditGrAnalisisAccCorrectoraNC;
    EditOrigen = ui->EditOrigen;
    EditSituacion = ui->EditSituacion;
    EditTipoNC = ui->EditTipoNC;
    EditOpAccCorrectora = ui->EditOpAccCorrectora;
    EditOpCompAccCorrectora = ui->EditOpCompAccCorrectora;
    TipoDestino = ui->TipoDestino;
    pbDocumentacionElectronica = ui->pbDocumentacionElectronica;
    pbGenerar_Inutilidad = ui->pbGenerar_Inutilidad;
    pbGenerar2_Recuperable = ui->pbGenerar2_Recuperable;
    pbImprimir = ui->pbImprimir;
    PageControl1 = ui->PageControl1;

    for (QWidget *w : findChildren<QWidget *>())
        if (auto *c = dynamic_cast<TDBControl *>(w)) c->SetDataSource(DataSource1);
    for (TSpeedButton *b : {pbDocumentacionElectronica, pbGenerar_Inutilidad, pbGenerar2_Recuperable, pbImprimir})
        b->SetHint(b->toolTip());
    for (TDBComboBox *c : {EditOrigen, EditSituacion, EditTipoNC}) c->SetStyle(TComboBoxStyle::csDropDownList);
    EditSituacion->SetItems({kResuelto, kNoResuelto});
    EditTipoNC->SetItems(TiposNoConformidad());
    TipoDestino->SetItems(DestinosPiezas());
    EditDocumentoRelacionado->SetReadOnly(true);
    ui->EditNombreCuenta->SetReadOnly(true);
    ui->EditDescripcionArticulo->SetReadOnly(true);
    for (TDBLookupComboBox *o : {EditOpAccCorrectora, EditOpCompAccCorrectora}) {
        o->SetListSource(DSOperario);
        o->SetKeyField(QStringLiteral("Codigo"));
        o->SetListField(QStringLiteral("Nombre"));
    }
    EditOpAccCorrectora->SetDataField(QStringLiteral("OpAccCorrectora"));
    EditOpCompAccCorrectora->SetDataField(QStringLiteral("OpCompAccCorrectora"));

    // Leaving a control checks its field; a double click looks its value up.
    for (TDBEdit *e : {EditNumeroDocumento, EditDocumentoRelacionado, EditGrAnalisisDescripcionNC, EditGrAnalisisAccInmediataNC,
                       EditGrAnalisisRepercusionNC, EditGrAnalisisMotivoNC, EditGrAnalisisAccCorrectoraNC})
        e->OnExit = [this](QObject *s) { ValidacionWinControl(s); };
    for (TDBEdit *e : {EditNumeroDocumento, EditDocumentoRelacionado, EditDeclarante, EditCodigoCuenta, EditCodigoArticulo,
                       EditGrAnalisisDescripcionNC, EditGrAnalisisAccInmediataNC, EditGrAnalisisRepercusionNC,
                       EditGrAnalisisMotivoNC, EditGrAnalisisAccCorrectoraNC})
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbGenerar_Inutilidad->OnClick = [this](QObject *s) { pbGenerarInforme(s); };
    pbGenerar2_Recuperable->OnClick = [this](QObject *s) { pbGenerarInforme(s); };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    pbDocumentacionElectronica->OnClick = [this](QObject *s) { pbDocumentacionElectronicaClick(s); };

    CampoClave = EditNumeroInforme;
    CrearTablasQueFaltan({"NOCONFM", "OPERARIO"});
    FijarTamanoDelDiseno();
    IniciarMaestro(TituloPrograma(), QStringLiteral("NOCONFM"));
    if (!Operario->Active()) TModuloDatosBase::AbrirEIniciarTabla(Operario);
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };

    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControl1, ui->TabNoConformidad);
    else PageControl1->setCurrentWidget(ui->TabNoConformidad);
    EditOrigenDropDown();
    Table1->First();
}

TfCALINCON::~TfCALINCON()
{
    delete ui;
}

// ---- New reports -------------------------------------------------------------------------------

void TfCALINCON::ValoresIniciales()
{
    if (ModuloDatos)
        Table1->FieldByName(QStringLiteral("NumeroInforme"))->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
    Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(Date());
    // This program is not the purchasing one: a new report arises inside the company.
    Table1->FieldByName(QStringLiteral("Origen"))->SetAsString(QStringLiteral("Interno"));
    Table1->FieldByName(QStringLiteral("TipoNC"))->SetAsString(QStringLiteral("Normal"));
    Table1->FieldByName(QStringLiteral("Situacion"))->SetAsString(kNoResuelto);
    Table1->FieldByName(QStringLiteral("DestinoPiezas"))->SetAsString(QStringLiteral("No Procede"));
}

void TfCALINCON::EditOrigenDropDown()
{
    const QString lista = TModuloDatos::ListaParaComboBox(QStringLiteral("NOCONFM"), QStringLiteral("Origen"),
                                                          QStringLiteral("Cliente;Proveedor;Interno;Inspeccion"), QString(), QString());
    EditOrigen->SetItems(lista.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
}

// ---- Posting -----------------------------------------------------------------------------------

void TfCALINCON::Table1BeforePost()
{
    EstadoAnterior = Table1->State();
    if (!ValidacionCamposOK()) Abort();
}

void TfCALINCON::pbConformeClick(QObject *Sender)
{
    GrabarDatos(Sender);
}

void TfCALINCON::GrabarDatos(QObject *)
{
    const TDataSetState estado = Table1->State();
    if (estado == TDataSetState::dsInsert) {
        GrabarNuevo();
        return;
    }
    if (estado != TDataSetState::dsEdit) return;
    try {
        Table1->Post();
    } catch (const EAbort &) {
        Table1->Cancel();
    } catch (const std::exception &e) {
        Table1->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡No es posible grabar el registro!. Motivo: ") + QString::fromUtf8(e.what()));
    }
}

void TfCALINCON::GrabarNuevo()
{
    int reasignado = 0;
    for (int intento = 0;; ++intento) {
        try {
            Table1->Post();
            break;
        } catch (const EAbort &) {
            Table1->Cancel();
            return;
        } catch (const std::exception &e) {
            const QString motivo = QString::fromUtf8(e.what());
            // Another workstation posted the same number meanwhile: the report takes the next.
            if (ModuloDatos && intento < kReintentosNumero && Table1->State() == TDataSetState::dsInsert
                && produccion::EsClaveDuplicada(motivo)) {
                reasignado = ModuloDatos->ContadorLinea(Table1, 1, -1, -1);
                Table1->FieldByName(QStringLiteral("NumeroInforme"))->SetAsInteger(reasignado);
                continue;
            }
            Table1->Cancel();
            MensajeSegunSilencio(QStringLiteral("¡No es posible grabar el registro!. Motivo: ") + motivo);
            return;
        }
    }
    if (reasignado != 0)
        MensajeSegunSilencio(QStringLiteral("El Numero Informe ha sido reasignado con el número %1").arg(reasignado));
}

// ---- Resolved reports --------------------------------------------------------------------------

bool TfCALINCON::PuedeRevocar() const
{
    return ModuloDatos && ModuloDatos->EsProcesoAutorizado(CodigoUsuarioActual, ProcesoRevocar());
}

void TfCALINCON::Table1BeforeEdit()
{
    if (Table1->FieldByName(QStringLiteral("Situacion"))->AsString() != kResuelto || PuedeRevocar()) return;
    MensajeInformacionSegunSilencio(QStringLiteral("No es posible revocar un Informe de No Conformidad ya Resuelto"));
    Abort();
}

void TfCALINCON::Table1BeforeDelete()
{
    const QString numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsString();
    if (Table1->FieldByName(QStringLiteral("Situacion"))->AsString() == kResuelto && !PuedeRevocar()) {
        MensajeInformacionSegunSilencio(QStringLiteral("No es posible eliminar el Informe de No Conformidad Nº: ") + numero
                                        + QStringLiteral(" por estar resuelto."));
        Abort();
    }
    if (!fGENEINIC) return;
    try {
        fGENEINIC->DataSetBeforeDeleteStandard(Table1);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MensajeInformacionSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando el registro: ") + numero
                                        + QStringLiteral("!") + QStringLiteral(" Motivo") + QString::fromUtf8(e.what()));
        Abort();
    }
}

void TfCALINCON::EliminarRegistroActual()
{
    // The deletion is its own unit of work, unless the caller has one open.
    if (TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC) {
        Table1->Delete();
        return;
    }
    if (!fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        Abort();
    }
    try {
        Table1->Delete();
    } catch (...) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        throw;
    }
    if (!fGENEINIC->FinalizarTransaccion()) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        MensajeSegunSilencio(kTransaccionIncompleta);
        TModuloDatos::RefrescarTabla(Table1);
    }
}

// ---- Resolving with a follow-up report ---------------------------------------------------------

void TfCALINCON::pbGenerarInforme(QObject *Sender)
{
    if (!ModuloDatos || TModuloDatos::EsTablaVacia(Table1)) return;
    const QString tipo = Sender == pbGenerar2_Recuperable ? QStringLiteral("Recuperable") : QStringLiteral("Inutilidad");
    // The resolved report and its follow-up are written together or not at all.
    const bool propia = fGENEINIC && !TransaccionEnCurso && !ErrorEnTransaccion;
    if (propia && !fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kUtilizado);
        return;
    }
    const auto deshacer = [&] {
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    };
    try {
        Table1->Edit();
        Table1->FieldByName(QStringLiteral("Situacion"))->SetAsString(kResuelto);
        Table1->Post();
    } catch (const std::exception &) {
        // The edit stays open with what was entered; nothing was stored.
        deshacer();
        MensajeSegunSilencio(kUtilizado);
        return;
    }
    const int anterior = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
    ModuloDatos->CopiarRegistroAlBuffer(Table1);
    const QString motivo = Table1->FieldByName(QStringLiteral("MotivoNC"))->AsString();
    bool registrado = false;
    try {
        Table1->Append();
        ModuloDatos->PegarRegistroDelBuffer(Table1, QString());
        Table1->FieldByName(QStringLiteral("NumeroInforme"))->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
        Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(Date());
        Table1->FieldByName(QStringLiteral("TipoNC"))->SetAsString(tipo);
        Table1->FieldByName(QStringLiteral("Situacion"))->SetAsString(kNoResuelto);
        Table1->FieldByName(QStringLiteral("MotivoNC"))
            ->SetAsString(QStringLiteral("Este Informe ha sido creado al resolver el Informe de No Conformidad: ")
                          + QString::number(anterior) + QStringLiteral("\r\n") + motivo);
        Table1->Post();
        registrado = !propia || fGENEINIC->FinalizarTransaccion();
    } catch (const std::exception &) {
        registrado = false;
    }
    if (registrado) return;
    if (EnEdicion(Table1->State())) Table1->Cancel();
    deshacer();
    // The report shows again as it is stored: not resolved.
    TModuloDatos::RefrescarTabla(Table1);
    Table1->FindKey({Variant(anterior)});
    MensajeSegunSilencio(kNoRegistrado);
}

// ---- Printing and documents --------------------------------------------------------------------

void TfCALINCON::pbImprimirClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table1)) return;
    DesdeNumeroInformeInicial = HastaNumeroInformeInicial = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
    DesdeFechaInicial = HastaFechaInicial = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    (new TfCALILDNC(QCoreApplication::instance()))->Show();
}

void TfCALINCON::pbDocumentacionElectronicaClick(QObject *Sender)
{
    DocumentacionElectronica1Click(Sender);
}

void TfCALINCON::Table1AfterScroll()
{
    if (!Table1->Active() || !fGENEINIC) return;
    fGENEINIC->TablaAfterScroll(Table1);
    const bool tiene = TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("NOCONFM"),
                                                                   Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsString());
    pbDocumentacionElectronica->setIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF);
}
