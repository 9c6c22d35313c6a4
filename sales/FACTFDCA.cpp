// TfFACTFDCA: creation, the controls' bindings, the grid's columns, a new DeCA's number and
// defaults, saving, the number check and deleting a whole DeCA.
#include "sales/FACTFDCA.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/FACTFDCACanales.h"
#include "sales/FACTFDCADocumentos.h"

#include "ui_FACTFDCA.h"

#include <QIcon>

// Runs the entry form of a DeCA, a document with a header in Table1 (DECA) and lines in Table2
// (LDECA). The constructor creates the tables, binds the controls, lets the base class prepare the
// document, and then adds the grid columns and table events. A new header takes its number and the
// company's data as it is inserted, and scrolling refreshes the electronic documentation icon.
// Saving goes through GrabarDatos, where the line check hooked to BeforePost can stop a line.
// Deleting asks the service first when the DeCA has an Id, then removes lines and header as one
// unit.
TfFACTFDCA::TfFACTFDCA(QObject *Owner) : TFormularioDocumento(Owner), ui(new Ui::TfFACTFDCA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTFDCA"));

    CrearTablasDocumento("DECA", "LDECA");
    // The widget pointers, CampoClave and LabelNumero among them, are set before PrepararDocumento
    // runs.
    EnlazarControles();
    PrepararDocumento();
    CrearColumnas();

    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->AfterPost = [](TDataSet *d) {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(d);
    };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    // The format is set on each opening, because the field is looked up in the open table. The
    // cast gives null when Peso is missing or not numeric, and the format is then skipped.
    Table2->AfterOpen = [this](TDataSet *) {
        if (auto *peso = dynamic_cast<TNumericField *>(Table2->FindField(QStringLiteral("Peso"))))
            peso->SetDisplayFormat(QStringLiteral("#,###.##"));
    };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    // The check sits on the table event, so it also covers lines posted by the grid itself and not
    // only those saved through GrabarDatos, which catches the EAbort.
    Table2->BeforePost = [this](TDataSet *) {
        if (!ValidarLineaDeCA(true)) Abort();
    };
    Table2->AfterPost = [](TDataSet *d) {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(d);
    };
    // The handler must be assigned before Create(), like the table events above it.
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfFACTFDCA::~TfFACTFDCA()
{
    delete ui;
}

void TfFACTFDCA::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    pbDuplicar = ui->pbDuplicar;
    pbImportar_DocumentoAux = ui->pbImportar_DocumentoAux;
    pbValidar = ui->pbValidar;
    pbEnviar_VRX = ui->pbEnviar_VRX;
    pbImprimir = ui->pbImprimir;
    pbEnviar2_Notificacion = ui->pbEnviar2_Notificacion;
    LabelNumeroDocumento = ui->LabelNumeroDocumento;
    EditNumeroDocumento = ui->EditNumeroDocumento;
    EditId = ui->EditId;
    EditNombreCargador = ui->EditNombreCargador;
    EditCIFCargador = ui->EditCIFCargador;
    EditNombreTransportista = ui->EditNombreTransportista;
    EditCIFTransportista = ui->EditCIFTransportista;
    EditMatriculaVehiculo = ui->EditMatriculaVehiculo;
    EditMatriculaRemolque = ui->EditMatriculaRemolque;
    EditMatriculaSemiRemolque = ui->EditMatriculaSemiRemolque;
    EditDireccionNotificacion = ui->EditDireccionNotificacion;
    EditNombreNotificacion = ui->EditNombreNotificacion;
    EditFechaTransporte = ui->EditFechaTransporte;
    EditPermisoCirculacionEspecial = ui->EditPermisoCirculacionEspecial;
    EditDireccionCargador = ui->EditDireccionCargador;
    EditCambioVehiculo = ui->EditCambioVehiculo;
    EditObservaciones = ui->EditObservaciones;
    EditCanalNotificacion = ui->EditCanalNotificacion;
    EditLogo = ui->EditLogo;
    CampoClave = EditNumeroDocumento;
    LabelNumero = LabelNumeroDocumento;

    // Every header control is named "Edit" + its column.
    for (TDBEdit *e : {EditNumeroDocumento, EditId, EditNombreCargador, EditCIFCargador, EditNombreTransportista,
                       EditCIFTransportista, EditMatriculaVehiculo, EditMatriculaRemolque, EditMatriculaSemiRemolque,
                       EditDireccionNotificacion, EditNombreNotificacion, EditFechaTransporte,
                       EditPermisoCirculacionEspecial}) {
        e->SetDataSource(DataSource1);
        // Dropping the first four letters gives the column: "EditCIFCargador" binds to
        // CIFCargador. Renaming a widget in the form design therefore changes its column.
        e->SetDataField(e->objectName().mid(4));
    }
    for (TDBMemo *m : {EditDireccionCargador, EditCambioVehiculo, EditObservaciones}) {
        m->SetDataSource(DataSource1);
        m->SetDataField(m->objectName().mid(4));
    }
    // The Id is not typed by the user: the rest of the form takes a filled Id as the sign that the
    // DeCA was sent, and EliminarDocumento decides on it.
    EditId->SetReadOnly(true);
    EditLogo->SetDataSource(DataSource1);
    EditLogo->SetDataField(QStringLiteral("Logo"));
    EditLogo->SetValueChecked(QStringLiteral("SI"));
    EditLogo->SetValueUnchecked(QStringLiteral("NO;"));
    EditCanalNotificacion->SetDataSource(DataSource1);
    EditCanalNotificacion->SetDataField(QStringLiteral("CanalNotificacion"));
    // A drop-down list takes no free text, so this control can store only one of the items. They
    // are the stored values, and "0" is the one Table1NewRecord gives.
    EditCanalNotificacion->SetStyle(TComboBoxStyle::csDropDownList);
    EditCanalNotificacion->SetItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    MostrarCanalesNotificacion(EditCanalNotificacion);
    EditNombreTransportista->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };

    const auto clic = [this](TSpeedButton *b, void (TfFACTFDCA::*accion)(QObject *)) {
        // The method pointer is captured by value, since the parameters of clic are gone long
        // before the button is pressed.
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbDuplicar, &TfFACTFDCA::pbDuplicarClick);
    clic(pbImportar_DocumentoAux, &TfFACTFDCA::pbImportar_DocumentoAuxClick);
    clic(pbValidar, &TfFACTFDCA::pbValidarClick);
    clic(pbEnviar_VRX, &TfFACTFDCA::pbEnviar_VRXClick);
    clic(pbImprimir, &TfFACTFDCA::pbImprimirClick);
    clic(pbEnviar2_Notificacion, &TfFACTFDCA::pbEnviar2_NotificacionClick);
}

// Builds the grid from a table of column name, title and width; the order of the rows is the order
// on screen.
void TfFACTFDCA::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    const Columna columnas[] = {{"TipoDocumentoAux", "Tipo Doc. Aux.", 100},
                                {"NumeroDocumentoAux", "N. Documento Aux.", 110},
                                {"LugarOrigenEnvio", "Origen", 200},
                                {"LugarDestinoEnvio", "Destino", 200},
                                {"NaturalezaMercancia", "Naturaleza Mercancía", 160},
                                {"NumeroBultos", "N. Bultos", 70},
                                {"Peso", "Peso (kg)", 80},
                                {"MagnitudAlternativa", "Magnitud Alternativa", 120}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        // Titles carry accents, as in "Mercancía", and are decoded as UTF-8; the column names are
        // plain ASCII, so Latin-1 is enough for them.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    // The list of types belongs to TipoDocumentoAux, which is reached by position. It must stay
    // first in the table above, or the index must change with it.
    DBGrid1->Columns()[0]->SetPickList({kTipoAlbaran, kTipoConsignacion, kTipoCompras});
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnEnter = [this](QObject *) { DBGrid1Enter(); };
    // Leaving a cell runs the same check with false instead of the true used before posting; a
    // failure aborts the move.
    DBGrid1->OnColExit = [this](QObject *) {
        if (!ValidarLineaDeCA(false)) Abort();
    };
    DBGrid1->OnDblClick = [this](QObject *) { DBGrid1DblClick(); };
}

// Order matters here: missing tables are created before the form's tables are opened, and the
// refresh and the move to the last record come after the opening.
void TfFACTFDCA::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de documentos DeCA"));
    IndiceBusqueda = 0;
    // The auxiliary documents, their carriers and the service's links are read through
    // statements of this form's own.
    CrearTablasQueFaltan({"ALBARAN", "LALBARAN", "ALBACOP", "LALBACOP", "PEDIDOC", "LPEDIDOC", "TRANSPRT", "DOCUTRON"});
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    ActivarModoEdicion(false);
    DataSourceStateChange();
    pbSalir->setFocus();
    // The grid's configuration is applied to existing columns, so it relies on CrearColumnas
    // having run in the constructor.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    for (TKRMTable *t : {Table1, Table2})
        if (t->Active()) TModuloDatos::RefrescarTabla(t);
    // The form starts on the last DeCA; a table that did not open is left alone.
    if (Table1->Active()) Table1->Last();
}

// Zero stands for no current DeCA, either because the table is closed or because it is empty.
int TfFACTFDCA::NumeroDeCAActual() const
{
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return 0;
    return Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger();
}

void TfFACTFDCA::Table1AfterScroll()
{
    // Both icons come from fGENEINIC, so without it there is nothing to show.
    if (!fGENEINIC) return;
    fGENEINIC->TablaAfterScroll(Table1);
    // The documentation is looked up by table name and document number, for example "DECA" and
    // "15"; an empty table asks for "0".
    const bool tiene = TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("DECA"), QString::number(NumeroDeCAActual()));
    pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
}

void TfFACTFDCA::Table1NewRecord()
{
    // Duplication is recognised by the button's caption, so rewording that caption would turn it
    // off. A position to copy from must have been kept as well.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty()) {
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
        // A copy is a DeCA of its own: it has not been sent.
        Table1->FieldByName(QStringLiteral("Id"))->SetValue(Variant::null());
    }
    // The number and the defaults are set after the copy, so they replace what it brought. A
    // duplicate gets its own number, the company's data, today's date, channel "0" and no logo,
    // and keeps the other copied columns.
    if (ModuloDatos) Table1->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
    const LugarEmpresa empresa = DatosEmpresa();
    Table1->FieldByName(QStringLiteral("NombreCargador"))->SetAsString(empresa.razonSocial);
    Table1->FieldByName(QStringLiteral("DireccionCargador"))->SetAsString(DireccionCargador(empresa));
    Table1->FieldByName(QStringLiteral("CIFCargador"))->SetAsString(empresa.cif);
    Table1->FieldByName(QStringLiteral("FechaTransporte"))->SetValue(Variant::fromDateTime(Date()));
    Table1->FieldByName(QStringLiteral("CanalNotificacion"))->SetAsString(QStringLiteral("0"));
    Table1->FieldByName(QStringLiteral("Logo"))->SetAsString(QStringLiteral("NO"));
}

bool TfFACTFDCA::ValidarClave(TField *Numero)
{
    // Only an insertion is checked: a record already stored would find itself and be refused.
    // Without ModuloDatos the number is accepted unchecked.
    if (Table1->State() == TDataSetState::dsInsert && ModuloDatos
        && ModuloDatos->ExisteRegistro(Table1, QString::number(Numero->AsInteger()))) {
        MensajeSegunSilencio(QStringLiteral("Ya existe el registro."));
        // The focus goes back to the number, the value that has to change.
        CampoClave->setFocus();
        return false;
    }
    return true;
}

// ---- Saving ----------------------------------------------------------------------------------------

void TfFACTFDCA::pbConformeClick(QObject *)
{
    // The header goes first because the lines belong to it. Each table is saved only if it is
    // being edited, so pressing the button with nothing pending does nothing.
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

// Turns a failed Post into a message and false, so no exception leaves this method.
bool TfFACTFDCA::GrabarCabecera()
{
    try {
        Table1->Post();
        return true;
    } catch (const std::exception &) {
        // Cancel takes the table out of editing; what was typed in the header is lost.
        Table1->Cancel();
        MensajeSegunSilencio(QStringLiteral("El registro no ha sido grabado."));
        return false;
    }
}

// Works only for the two tables of the document; any other dataset is ignored.
void TfFACTFDCA::GrabarDatos(TDataSet *DataSet)
{
    if (DataSet == Table1) {
        GrabarCabecera();
        return;
    }
    if (DataSet != Table2) return;
    // The state is read before Post, which ends the insertion; afterwards a new line could not be
    // told from an edited one.
    const bool insercion = Table2->State() == TDataSetState::dsInsert;
    try {
        Table2->Post();
    } catch (const EAbort &) {
        // The line check has said why; the line stays as typed.
        return;
    } catch (const std::exception &) {
        // A failure other than the check's abort drops the line, whereas a line refused by the
        // check can still be corrected.
        Table2->Cancel();
        MensajeSegunSilencio(QStringLiteral("La linea no ha sido grabada."));
        return;
    }
    // Lines are entered one after another.
    if (insercion) {
        // After a new line another empty one is opened, ready for typing; after a change to an
        // existing line the table stays where it is.
        Table2->Append();
        DBGrid1->setFocus();
    }
}

// ---- Deleting a whole DeCA ---------------------------------------------------------------------------

void TfFACTFDCA::EliminarDocumento()
{
    // A blank Id means that the DeCA was never sent, so the service is not called and only the
    // local rows are deleted.
    if (!TextoCampo(Table1, "Id").trimmed().isEmpty()) {
        // A sent DeCA goes at the service first; it stays here unless the service confirmed it.
        if (!ValidarDocumentoDeCA()) return;
        const QString respuesta = EnviarDocumentoVRX(QStringLiteral("Eliminar"));
        // An answer that begins with "Error" keeps the document here; any other answer lets the
        // local deletion go on.
        if (respuesta.startsWith(QLatin1String("Error"))) {
            MensajeSegunSilencio(QStringLiteral("No se ha podido eliminar el registro."));
            return;
        }
    }
    if (!EliminarDeCA()) MensajeSegunSilencio(QStringLiteral("No se ha podido eliminar el registro."));
}

// Deletes lines and header as one unit. The flag propia tells whether the transaction was begun
// here; if it was not, a successful deletion is left for the outer one to commit.
bool TfFACTFDCA::EliminarDeCA()
{
    bool propia = false;
    if (!IniciarUnidadEliminacion(propia)) return false;
    bool eliminado = false;
    try {
        // Lines go before the header, so no line is left without its document.
        EliminarFilas(Table2);
        Table1->Delete();
        // An error may have been noted without an exception, so reaching this point is not enough
        // to call the deletion done.
        eliminado = !ErrorEnTransaccion;
    } catch (const std::exception &) {
    }
    // The commit can fail too, and its result becomes the result of the method. If an exception
    // was caught above, eliminado is still false and the unit is undone.
    if (eliminado && propia) eliminado = fGENEINIC->FinalizarTransaccion();
    else if (!eliminado) DeshacerUnidadEliminacion(propia);
    // After a failure the header is read again, so that the form shows what the database still
    // holds. The lines are read again in both cases.
    if (!eliminado) TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
    return eliminado;
}
