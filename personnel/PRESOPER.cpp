// TfPRESOPER: the controls of the operator master, its creation and host layout, the category
// check, posting, cancelling, deleting in one unit of work and the operator calendar.
#include "personnel/PRESOPER.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/ReceptorArchivos.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "personnel/RRHHCAOP.h"
#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include "ui_PRESOPER.h"

#include <QCoreApplication>

namespace {

const QString kEsteYaExiste = QStringLiteral("¡ Este registro ya existe !");
// Used both as the form's general modification error and by GrabarOperario, so the user reads the
// same text either way.
const QString kImposibleModificar =
    QStringLiteral("¡ Imposible modificar el registro. Es posible que esté siendo modificado por otro usuario. !");

} // namespace

// The order matters: setupUi creates the widgets, CrearControles copies their pointers and builds
// GATablas, and only then can the key field be set and the tables opened.
TfPRESOPER::TfPRESOPER(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha), ui(new Ui::TfPRESOPER)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRESOPER"));
    ui->LayoutGeneral->addWidget(PanelControl);
    ui->LayoutGeneral->setStretch(2, 1);
    CrearControles();
    CampoClave = EditCodigo;
    TextoErrorModificacion = kImposibleModificar;
    IniciarMaestro(QStringLiteral("Maestro de Operarios"), QStringLiteral("OPERARIO"));
    IndiceBusqueda = 0;
    // CrearControles has already added the calculated fields, and the grid columns are bound after
    // opening, when the fields can be found.
    TModuloDatosBase::AbrirEIniciarTabla(GATablas);
    DBGridGA->Columns().BindFields(GATablas);
    // Events raised before these handlers are assigned reach none of them, which is why
    // LimitarGrupos and Table1AfterScroll are called by hand at the end of the constructor.
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->BeforeCancel = [this](TDataSet *) { Table1BeforeCancel(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    DataSource1->OnDataChange = [this](QObject *, TField *campo) {
        // A null field means that the record as a whole changed. The groups also follow an edit of
        // Codigo, because they hang from the operator's code, while the mobile activity is
        // refreshed only on a whole-record change.
        if (!campo || campo->FieldName() == QLatin1String("Codigo")) LimitarGrupos();
        if (!campo) MostrarActividadMovil();
    };
    // Posting: the accept button and Enter on the form post through GrabarOperario.
    pbConforme->OnClick = [this](QObject *) { GrabarOperario(); };
    AplicarPrograma();
    LimitarGrupos();
    Table1AfterScroll();
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
}

TfPRESOPER::~TfPRESOPER()
{
    // Only the generated structure is freed here; the widgets it points to belong to their Qt
    // parents and go with the form.
    delete ui;
}

void TfPRESOPER::CrearControles()
{
    EditCodigo = ui->EditCodigo;
    EditNombre = ui->EditNombre;
    EditCodigoCategoria = ui->EditCodigoCategoria;
    EditTarifaHoraria = ui->EditTarifaHoraria;
    EditActividadMovil = ui->EditActividadMovil;
    EditNumeroTarjeta = ui->EditNumeroTarjeta;
    EditCodigoUsuario = ui->EditCodigoUsuario;
    EditCodigoCalendario = ui->EditCodigoCalendario;
    pbCalendario_Operario = ui->pbCalendario_Operario;
    PanelFoto = ui->PanelFoto;
    Foto = ui->Foto;
    DBGridGA = ui->DBGridGA;
    // EditActividadMovil is left out on purpose of this loop: it is not bound to DataSource1, and
    // it gets the button colour below to set it apart from the editable boxes.
    for (TDBEdit *e : {EditCodigo, EditNombre, EditCodigoCategoria, EditTarifaHoraria, EditNumeroTarjeta, EditCodigoUsuario,
                       EditCodigoCalendario})
        e->SetDataSource(DataSource1);
    QPalette gris = EditActividadMovil->palette();
    gris.setColor(QPalette::Base, gris.color(QPalette::Button));
    EditActividadMovil->setPalette(gris);
    EditCodigoCategoria->OnDblClick = [this](QObject *s) { EditCodigoCategoriaDblClick(s); };
    pbCalendario_Operario->OnClick = [this](QObject *s) { pbCalendario_OperarioClick(s); };

    // The analysis groups of the operator.
    GATablas = new TTablaCamposCalculados(this);
    GATablas->setObjectName(QStringLiteral("GATablas"));
    GATablas->SetTableName(QStringLiteral("GRANTAB"));
    // Both calculated fields must be declared before the constructor opens the table;
    // GATablasCalcFields is hooked to fill them for each row.
    GATablas->AgregarCampoCalculado(QStringLiteral("CategoriaGA"), TFieldType::ftString, 30, QStringLiteral("GrupoAnalisis"));
    GATablas->AgregarCampoCalculado(QStringLiteral("DescripcionGA"), TFieldType::ftString, 100, QStringLiteral("CategoriaGA"));
    GATablas->OnCalcFields = [this](TDataSet *) { GATablasCalcFields(); };
    // A new group row is tied to its owner by the original name of the master table and the
    // operator's code. The cursor then goes to the first column, the only one that can be typed
    // in.
    GATablas->OnNewRecord = [this](TDataSet *) {
        GATablas->FieldByName(QStringLiteral("NombreTabla"))->SetAsString(TModuloDatos::NombreTablaOriginal(Table1->TableName()));
        GATablas->FieldByName(QStringLiteral("ClaveTabla"))->SetAsString(CodigoOperarioTexto());
        DBGridGA->SetSelectedIndex(0);
    };
    DSGATablas = new TKRMDataSource(this);
    DSGATablas->setObjectName(QStringLiteral("DSGATablas"));
    DSGATablas->SetDataSet(GATablas);
    DSGATablas->SetAutoEdit(true);
    for (const auto &[campo, titulo, ancho] : {std::tuple{"GrupoAnalisis", "G.A.", 58}, std::tuple{"CategoriaGA", "Categoría", 83},
                                              std::tuple{"DescripcionGA", "Descripción", 220}}) {
        TColumn *c = DBGridGA->Columns().Add();
        c->SetFieldName(QString::fromLatin1(campo));
        // Titles carry accents and are read as UTF-8, whereas the field names are plain ASCII.
        c->Title().SetCaption(QString::fromUtf8(titulo));
        c->SetWidth(ancho);
    }
    // Starts at 1 so that GrupoAnalisis stays editable; the other two columns show calculated
    // fields.
    for (int i = 1; i < DBGridGA->Columns().Count(); ++i) DBGridGA->Columns()[i]->SetReadOnly(true);
    DBGridGA->SetDataSource(DSGATablas);
    DBGridGA->OnDblClick = [this](QObject *s) { DBGridGADblClick(s); };

    // Creates an entry, adds it to the given menu and returns it so that it can be enabled or
    // disabled later. The name and the handler may be null, as for the "-" separator.
    const auto item = [this](TPopupMenu *menu, const char *nombre, const QString &titulo, void (TfPRESOPER::*clic)(QObject *)) {
        auto *m = new TMenuItem(this);
        if (nombre) m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(titulo);
        // The member pointer is captured by value, since the click comes long after this helper
        // has returned.
        if (clic) m->OnClick = [this, clic](QObject *s) { (this->*clic)(s); };
        menu->Items()->Add(m);
        return m;
    };
    const auto menu = [this](const char *nombre, QWidget *control) {
        auto *p = new TPopupMenu(this);
        p->setObjectName(QString::fromLatin1(nombre));
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(control, &QWidget::customContextMenuRequested, this, [p, control](const QPoint &punto) {
            // The request gives the point relative to the control, but Popup is passed screen
            // coordinates, so the point is converted first.
            const QPoint global = control->mapToGlobal(punto);
            p->Popup(global.x(), global.y());
        });
        return p;
    };
    PopupMenuGA = menu("PopupMenuGA", DBGridGA);
    SeleccionMultipleGA1 = item(PopupMenuGA, "SeleccionMultipleGA1", QStringLiteral("&Selección Múltiple de GA (Desactivada)"),
                                &TfPRESOPER::SeleccionMultipleGA1Click);
    item(PopupMenuGA, nullptr, QStringLiteral("-"), nullptr);
    CopiarGAsaotrosOperarios1 = item(PopupMenuGA, "CopiarGAsaotrosOperarios1", QStringLiteral("Copiar GAs a otros Operarios"),
                                     &TfPRESOPER::CopiarGAsaotrosOperarios1Click);
    EliminarGAsenOperarios1 = item(PopupMenuGA, "EliminarGAsenOperarios1", QStringLiteral("Eliminar GAs en Operarios"),
                                   &TfPRESOPER::EliminarGAsenOperarios1Click);
    // Both start disabled, in step with the multiple selection, whose caption begins as
    // "(Desactivada)".
    CopiarGAsaotrosOperarios1->SetEnabled(false);
    EliminarGAsenOperarios1->SetEnabled(false);

    // The photo: the file dialog, the popup and dropped files.
    Foto->SetStretch(true);
    PopupMenuFoto = menu("PopupMenuFoto", PanelFoto);
    Examinar1 = item(PopupMenuFoto, "Examinar1", QStringLiteral("Examinar..."), &TfPRESOPER::Examinar1Click);
    BorrarlaImagen1 = item(PopupMenuFoto, "BorrarlaImagen1", QStringLiteral("&Borrar la Imágen"), &TfPRESOPER::BorrarlaImagen1Click);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->SetTitle(QStringLiteral("Examinar archivos de imagen"));
    OpenDialog1->SetFilter(QStringLiteral("Archivos de Imagen (*.BMP,*.JPG,*.JPEG,*.PNG)|*.BMP;*.JPG;*.JPEG;*.PNG"));
    new TReceptorArchivos(PanelFoto, [this](const QList<QUrl> &urls) { SoltarArchivos(urls); });
}

void TfPRESOPER::AplicarPrograma()
{
    // The label goes grey together with its box, so the two must be listed in pairs. Controls not
    // listed here keep their state.
    if (EsProgramaEnEjecucion(QStringLiteral("SOLBREK.EXE")))
        for (QWidget *w : std::initializer_list<QWidget *>{ui->LabelCalendario, EditCodigoCalendario, ui->LabelCategoria,
                                                           EditCodigoCategoria, ui->LabelActividadMovil, EditActividadMovil,
                                                           ui->LabelNumeroTarjeta, EditNumeroTarjeta})
            w->setEnabled(false);
    // The operator calendar is opened from here only in the attendance program.
    pbCalendario_Operario->setEnabled(EsProgramaEnEjecucion(QStringLiteral("HUSKAVE.EXE")));
}

QString TfPRESOPER::CodigoOperarioTexto() const
{
    // A closed table or a missing field gives an empty code instead of an exception, so this can
    // be called before the master is open.
    const TField *codigo = Table1->Active() ? Table1->FindField(QStringLiteral("Codigo")) : nullptr;
    return codigo ? codigo->AsString() : QString();
}

// Runs inside Post, whoever calls it, and stops it by raising an exception when the category does
// not exist.
void TfPRESOPER::Table1BeforePost()
{
    // With the focus on the cancel button the check is skipped, so that a wrong category does not
    // hold back a user who is leaving the record.
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return;
    const int categoria = Table1->FieldByName(QStringLiteral("CodigoCategoria"))->AsInteger();
    // Zero stands for no category and is accepted without a lookup.
    if (categoria == 0) return;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExisteRegistroSinTabla"));
    if (ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("CATEGORI"), QString::number(categoria), QString())) return;
    MensajeSegunSilencio(QStringLiteral("¡No existe la Categoría %1!").arg(categoria));
    // The user has already been told, so the silent abort is enough: it stops the Post, and
    // GrabarOperario returns without a second message.
    Abort();
}

void TfPRESOPER::GrabarOperario()
{
    // The state is kept before posting because a successful Post leaves insert or edit mode, and
    // both the error handling and the last line need to know which one it was.
    const TDataSetState estado = Table1->State();
    if (!EnEdicion(estado)) return;
    try {
        Table1->Post();
    } catch (const EAbort &) {
        // The record has not been posted or cancelled here, so the user can correct it and try
        // again.
        return;
    } catch (const std::exception &e) {
        const QString texto = QString::fromUtf8(e.what());
        // The duplicate key is recognised by the words "PRIMARY KEY" in the error text, with that
        // exact case. A driver that words it otherwise would fall through to the general handling.
        if (estado == TDataSetState::dsInsert && texto.contains(QLatin1String("PRIMARY KEY"))) {
            Table1->Cancel();
            MensajeSegunSilencio(kEsteYaExiste);
        } else if (estado == TDataSetState::dsEdit && texto == QString::fromUtf8(DbConsts::SRowNotLocated)) {
            Table1->Cancel();
            MensajeSegunSilencio(kImposibleModificar);
        } else if (fGENEINIC) {
            fGENEINIC->GestionExcepciones(this, e);
        } else {
            // Without the main form there is nobody to handle the error, so the original exception
            // goes on to the caller.
            throw;
        }
        return;
    }
    if (estado == TDataSetState::dsInsert) SiguienteFila();
}

void TfPRESOPER::Table1BeforeCancel()
{
    // A group row still being edited depends on the operator, so it is dropped before the
    // operator's own changes are.
    if (EnEdicion(GATablas)) GATablas->Cancel();
    // A new operator that goes takes what was stored for it (a photo) with it.
    if (Table1->State() != TDataSetState::dsInsert || EditCodigo->hasFocus() || !ModuloDatos) return;
    if (!CodigoOperarioTexto().isEmpty()) ModuloDatos->EliminarRegistrosAsociados(Table1);
}

void TfPRESOPER::EliminarRegistroActual()
{
    // Checked before the flag below is raised, so this exception does not leave the form marked as
    // deleting.
    if (!fGENEINIC || !ModuloDatos) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    EstaBorrandoDatos = true;
    // Inside a unit of work already open (or failed) the row goes with it.
    if (TransaccionEnCurso || ErrorEnTransaccion) {
        Table1->Delete();
        EstaBorrandoDatos = false;
        return;
    }
    // Nothing has been deleted at this point, so lowering the flag is all there is to undo.
    if (!fGENEINIC->IniciarTransaccion()) {
        EstaBorrandoDatos = false;
        throw EDatabaseError(QStringLiteral("¡ La transacción no ha sido completada !"));
    }
    // Null means that no step failed. The test further on uses isNull, so an exception with an
    // empty message still counts as a failure.
    QString fallo;
    try {
        // The associated records go first and the operator last, all in the same transaction. A
        // refusal becomes an exception and so takes the same path as a database error.
        if (!ModuloDatos->EliminarRegistrosAsociados(Table1)) Abort();
        fGENEINIC->DataSetBeforeDeleteStandard(Table1);
        Table1->Delete();
    } catch (const std::exception &e) {
        fallo = QString::fromUtf8(e.what());
    }
    if (!fallo.isNull()) {
        // The operator and everything associated with it stay.
        ErrorEnTransaccion = true;
        MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
        // The rollback comes before the refresh, so that Table1 is read again with the restored
        // rows; the saved text is then raised to let the caller know that the deletion failed.
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        ErrorEnTransaccion = false;
        EstaBorrandoDatos = false;
        TModuloDatos::RefrescarTabla(Table1);
        throw EDatabaseError(fallo);
    }
    // Reached only when every step succeeded; until this commit the deletions can still be undone.
    fGENEINIC->FinalizarTransaccion();
    TransaccionEnCurso = false;
    EstaBorrandoDatos = false;
}

void TfPRESOPER::pbCalendario_OperarioClick(QObject *)
{
    const int calendario = Table1->FieldByName(QStringLiteral("CodigoCalendario"))->AsInteger();
    if (calendario == 0) {
        MensajeSegunSilencio(QStringLiteral("¡El Operario no tiene Calendario asignado!"));
        return;
    }
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CodigoOperarioCalendarios"));
    // The calendar form is given the code returned here, which may differ from the one on the
    // record.
    const int operario = ModuloDatos->CodigoOperarioCalendarios(Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger());
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(Date(), ano, mes, dia);
    // The starting values are set before the form is created, so that they are already in place
    // when it is built. The month counts from 1, so March gives 3.
    CodigoOperarioInicial = CodigoOperarioMaestro = operario;
    AnoInicial = ano;
    MesInicial = mes;
    CodigoCalendarioInicial = calendario;
    // The owner is the application and not this form, so closing the master does not destroy the
    // calendar. The cast gives null both when nothing was created and when the object is not a
    // TForm.
    auto *forma = qobject_cast<TForm *>(CrearFormularioPorClase(QStringLiteral("TfRRHHCAOP"), QCoreApplication::instance()));
    if (!forma) throw ENoDisponible(QStringLiteral("TfRRHHCAOP"));
    forma->Show();
}
