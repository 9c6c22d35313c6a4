// TfGENEIMPR: the controls, lists, context set-up, states, keys and validation of the
// print-format maintenance.
#include "genew/dialogos/Geneimpr.h"
#include "ui_Geneimpr.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicContextoImpresos.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The constructor compares ModoContextoImpresos with this text twice: once to pick the form style,
// once to decide whether PrepararContexto runs. Both tests must see the same value.
const QString kContexto = QStringLiteral("Contexto");

// The document types the program knows; the types saved while forms are open are added.
QStringList &ListaTipos()
{
    // One list shared by all instances of the form, built on the first call. Types appended by
    // AfterPost last until the program ends and are not stored anywhere here. The empty first
    // entry must stay first, because the sort in AfterPost starts at the second one.
    static QStringList tipos = {
        QString(), "10T", "110", "190", "347", "Accion Correctora", "Albaran", "Albaran Aduana", "Albaran EDI",
        "Asignados", "Averia", "Aviso", "Aviso Transporte", "Bono Trabajo", "Carta CYC", "Certificado Calidad",
        "Certificado Empresa", "Cesta", "Consignacion", "Contrato", "Contrato Equipo", "Contrato Mantenimien",
        "Discrepancia Interna", "Discrepancia Prov.", "Doc.Usuario Web", "Envio", "Etiqueta Adjunta OF",
        "Etiqueta Agente", "Etiqueta Almacen", "Etiqueta Articulo", "Etiqueta Cliente", "Etiqueta Envio",
        "Etiqueta Expedicion", "Etiqueta ODETTE", "Etiqueta Operacion", "Etiqueta Operario", "Etiqueta Proceso",
        "Etiqueta Proveedor", "Etiqueta Recepcion", "Etiqueta Ubicacion", "Factura", "Factura E-Mail",
        "Factura Emitida", "Factura Proveedor", "Factura Recibida", "Ficha Candidato", "Ficha Personal",
        "Ficha Vida Equipo", "Gama Control", "Hoja Ruta", "Hoja Ruta Auxiliar", "Homologacion", "Homologacion 2",
        "Inspeccion OF", "Inspeccion Recepcion", "Intrastat N-Exp", "Intrastat N-Imp", "Intrastat O-Exp",
        "Intrastat O-Imp", "Intrastat S-Exp", "Intrastat S-Imp", "Lista Empaque", "Lista Expedicion",
        "Lista Recambios", "Mandato", "Mensaje", "Mensaje DELINS", "Mensaje DELINS C", "Movimiento Almacen",
        "No Conformidad", "Nomina", "Nomina E-Mail", "Oferta Cliente", "Oferta Proveedor", "Op.Intracomunitaria",
        "Orden Almacen", "Orden Expedicion", "Orden Fabricacion", "Orden Recepcion", "Orden Trabajo",
        "Orden Transferencia", "ParteAviso", "Pedido Cliente", "Pedido Proveedor", "Peticion Derogacion",
        "Pizarra", "Plan Mantenimiento", "Presupuesto", "Prorroga Contrato", "Proyecto", "Recibo",
        "Reclamacion Cliente", "Registro Entrada", "Solicitud Material", "Solicitud Oferta", "TA2", "Talon",
        "Talon Nomina", "TC1", "TC2", "Ticket", "Tira Prima", "Transporte", "Vale", "Visita"};
    return tipos;
}

// True in the two states in which the fields can be written. ValidarImpreso may write a field, so
// it relies on this test first.
bool EnEdicionOAlta(const TDataSet *d)
{
    return d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert;
}

} // namespace

// Returns a copy, so a caller cannot alter the shared list through it.
QStringList TfGENEIMPR::TiposDocumento()
{
    return ListaTipos();
}

// The order of the steps matters: lists and history table are ready before IniciarMaestro, the
// read-only marks are set before it too, and the handlers that chain to earlier ones are attached
// after it.
TfGENEIMPR::TfGENEIMPR(QObject *Owner)
    : TFormularioMaestro(Owner, TDisposicion::Ficha,
                         ModoContextoImpresos == kContexto ? TFormStyle::fsNormal : TFormStyle::fsMDIChild),
      ui(new Ui::TfGENEIMPR)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fGENEIMPR"));
    ui->LayoutGeneral->insertWidget(0, PanelControl);
    EditCodigo = ui->EditCodigo;
    EditDescripcion = ui->EditDescripcion;
    EditTipoDocumento = ui->EditTipoDocumento;
    EditModo = ui->EditModo;
    EditFormato = ui->EditFormato;
    EditImpresoraPorDefecto = ui->EditImpresoraPorDefecto;
    EditControlImpresion = ui->EditControlImpresion;
    EditTablaControlImpresion = ui->EditTablaControlImpresion;
    EditInstrucciones = ui->EditInstrucciones;
    pbPrevisualizar_Simular = ui->pbPrevisualizar_Simular;
    pbFont = ui->pbFont;
    pbImportar = ui->pbImportar;
    pbExportar = ui->pbExportar;
    PageControl1 = ui->PageControl1;
    TabInstrucciones = ui->TabInstrucciones;
    TabAdicional = ui->TabAdicional;
    TabHistorial = ui->TabHistorial;
    DBGridHistorial = ui->DBGridHistorial;
    for (TSpeedButton *b : {pbPrevisualizar_Simular, pbFont, pbImportar, pbExportar}) b->SetHint(b->toolTip());
    // The data-aware controls are found by a cast rather than by name, so one added to the form
    // design is bound without a change here. PrepararHistorial comes later and gives the history
    // grid its own source, which therefore stands.
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *c = dynamic_cast<TDBControl *>(w)) c->SetDataSource(DataSource1);
    CampoClave = EditCodigo;
    TextoErrorModificacion =
        QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.");
    TextoErrorAlta = QStringLiteral("¡ El registro no ha sido grabado !");
    PrepararListas();
    PrepararHistorial();

    // 1. In context the company is chosen first and named in the caption.
    if (ModoContextoImpresos == kContexto) PrepararContexto();
    // Without the right to change formats the tables are read-only before they open.
    const bool autorizado = ModuloDatos && ModuloDatos->EsProcesoAutorizado(CodigoUsuarioActual, QStringLiteral("Modificar Impresos"));
    if (!autorizado) {
        if (fGENEINIC) fGENEINIC->ReasignaSoloLectura(this);
        Table1->SetReadOnly(true);
        Historial->SetReadOnly(true);
        ControlesSoloLectura();
        pbImportar->setEnabled(false);
    }
    // PrepararContexto writes a caption such as "ABC: Configuración de Impresos". It is kept here
    // and put back after IniciarMaestro, which receives the plain title; the colon tells the
    // context caption from the ordinary one.
    const QString titulo = windowTitle();
    IniciarMaestro(QStringLiteral("Configuración de Impresos"), QStringLiteral("IMPRESO"));
    if (titulo.contains(u':')) setWindowTitle(titulo);
    // Done after IniciarMaestro, so that its set-up does not have the last word on these two
    // buttons.
    if (!autorizado) {
        pbAgregar->setEnabled(false);
        pbEliminar->setEnabled(false);
    }

    // 2. Whole-record validation before a post: a failure cancels the post silently.
    Table1->BeforePost = [this](TDataSet *) {
        // Called without a control, so every rule is checked. The user has already seen the
        // messages when Abort stops the post, and the record stays open with its changes.
        if (!ValidarImpreso()) Abort();
    };
    // 6. A type saved that the list lacks is offered from then on.
    Table1->AfterPost = [this](TDataSet *d) {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(d);
        const QString tipo = Table1->FieldByName(QStringLiteral("TipoDocumento"))->AsString();
        // The comparison is case-sensitive while the sort below is not: "factura" saved beside
        // "Factura" becomes an entry of its own, placed next to it.
        if (!ListaTipos().contains(tipo)) {
            ListaTipos().append(tipo);
            // Sorting from the second element keeps the empty entry on top. The list always has
            // that entry, so begin() + 1 is valid.
            std::sort(ListaTipos().begin() + 1, ListaTipos().end(),
                      [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
            // The list changes without the box writing to the record it shows.
            const QSignalBlocker bloqueo(EditTipoDocumento);
            EditTipoDocumento->SetItems(ListaTipos());
            // Replacing the items can change the text shown, so the type just saved is put back
            // while the signals are still blocked.
            EditTipoDocumento->setCurrentText(tipo);
        }
    };
    // Qt emits textEdited only for typing, not for text set by the program, so moving to another
    // record does not raise the flag. Typing the code of a new record sets it to false.
    QObject::connect(EditCodigo, &QLineEdit::textEdited, this,
                     [this] { ClaveImpresoModificada = Table1->State() == TDataSetState::dsEdit; });
    // These three are checked as the user leaves them, and a failure brings the focus back. The
    // rest of the record waits for BeforePost.
    for (TDBComboBox *c : {EditModo, EditControlImpresion, EditTablaControlImpresion})
        c->OnExit = [this](QObject *s) {
            if (!ValidarImpreso(s))
                if (auto *w = qobject_cast<QWidget *>(s)) w->setFocus();
        };
    // The handler already present is copied and called first, so the behaviour attached before
    // this point is kept and the code box is adjusted last.
    const auto estado = DataSource1->OnStateChange;
    DataSource1->OnStateChange = [this, estado](QObject *s) {
        if (estado) estado(s);
        EstadoBotonesImpreso();
    };
    // The handler above runs only on a change of state; this call sets the code box for the state
    // the table is already in.
    EstadoBotonesImpreso();

    pbPrevisualizar_Simular->OnClick = [this](QObject *s) { pbPrevisualizar_SimularClick(s); };
    pbImportar->OnClick = [this](QObject *s) { pbImportarClick(s); };
    pbExportar->OnClick = [this](QObject *s) { pbExportarClick(s); };
    pbFont->OnClick = [this](QObject *s) { pbFontClick(s); };
    pbRefrescar->OnClick = [this](QObject *) {
        if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
    };
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    DocumentacionElectronica1->OnClick = [this](QObject *s) { DocumentacionElectronica1Click(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { Teclas(s, k, m); };
    // Closing leaves the context mode.
    const auto cierre = OnClose;
    // The earlier handler is captured by value because OnClose itself is being replaced. If the
    // mode were not cleared, the next form created would again take the context path and the
    // normal window style.
    OnClose = [cierre](QObject *s, TCloseAction &a) {
        if (cierre) cierre(s, a);
        ModoContextoImpresos.clear();
    };
    ClaveImpresoModificada = false;
    PageControl1->setCurrentWidget(TabInstrucciones);
    pbSalir->setFocus();
    DimensionarVentana(720, 520);
}

TfGENEIMPR::~TfGENEIMPR()
{
    delete ui;
}

// Mode and print control accept only listed values. Other code depends on the exact spelling:
// ValidarImpreso looks for "ASCII" and "Ninguno", and ValoresPorDefecto writes "Grafico", "A4" and
// "Predeterminada".
void TfGENEIMPR::PrepararListas()
{
    EditTipoDocumento->SetItems(ListaTipos());
    EditModo->SetStyle(TComboBoxStyle::csDropDownList);
    EditModo->SetItems({QStringLiteral("Grafico"), QStringLiteral("Texto"), QStringLiteral("ASCII"), QStringLiteral("MSWord")});
    EditFormato->SetItems({QStringLiteral("A4"), QStringLiteral("A4-Apaisado"), QStringLiteral("A5"),
                           QStringLiteral("A5-Apaisado"), QStringLiteral("Sin Formato")});
    // The two fixed words go before the installed printers; the first is the value a new format
    // receives.
    QStringList impresoras = {QStringLiteral("Predeterminada"), QStringLiteral("Ninguna")};
    impresoras += NombresImpresoras();
    EditImpresoraPorDefecto->SetItems(impresoras);
    EditControlImpresion->SetStyle(TComboBoxStyle::csDropDownList);
    // The empty entry can be chosen here, but ValidarImpreso refuses it while the general
    // parameters have print control in force.
    EditControlImpresion->SetItems({QString(), QStringLiteral("Ninguno"), QStringLiteral("Por Defecto"),
                                    QStringLiteral("Advertencia"), QStringLiteral("Bloqueo"),
                                    QStringLiteral("Advertencia solo para Eliminar"),
                                    QStringLiteral("Bloqueo solo para Eliminar")});
    QStringList tablas;
    if (fGENEINIC) {
        try {
            // Accepts both line endings and drops empty lines: "A\r\n\r\nB" gives the two tables A
            // and B.
            tablas = fGENEINIC->GetTablasFromArchivoCfg(QStringLiteral("ExcluirTablasBDGeneral"))
                         .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        } catch (const std::exception &) {
            // without the database definition the table is typed
        }
    }
    // Added after the try block, so the empty choice exists even when the definition could not be
    // read.
    tablas.prepend(QString());
    EditTablaControlImpresion->SetItems(tablas);
}

// Builds the detail side of a master-detail pair: Codigo of the current format is matched with
// CodigoImpreso, the first field of the index. The remaining index fields order the rows of one
// format by date, time and Id, so CodigoImpreso must stay first.
void TfGENEIMPR::PrepararHistorial()
{
    Historial = new TKRMTable(this);
    Historial->setObjectName(QStringLiteral("Historial"));
    Historial->SetTableName(QStringLiteral("CTRLIMPR"));
    Historial->SetIndexFieldNames(QStringLiteral("CodigoImpreso;Fecha;Hora;Id"));
    Historial->SetMasterSource(DataSource1);
    Historial->SetMasterFields(QStringLiteral("Codigo"));
    Historial->SetReadOnly(true);
    DSHistorial = new TKRMDataSource(this);
    DSHistorial->setObjectName(QStringLiteral("DSHistorial"));
    DSHistorial->SetDataSet(Historial);
    // The history follows the format shown: the format's data source passes its moves on.
    Historial->Loaded();
    DSHistorial->Loaded();
    DataSource1->Loaded();
    DBGridHistorial->SetDataSource(DSHistorial);
    DBGridHistorial->SetReadOnly(true);
    // The order of the rows is the order of the columns on screen. Each gives the field name, the
    // heading and the width.
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"Fecha", "Fecha", 80},
                    {"Hora", "Hora", 60},
                    {"NombreTabla", "Tabla", 100},
                    {"ClaveRegistro", "N.Documento (Clave Registro)", 200},
                    {"CodigoUsuario", "Usuario", 80},
                    {"Id", "Id", 60}};
    for (const auto &c : columnas) {
        TColumn *col = DBGridHistorial->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    QPalette paleta = DBGridHistorial->palette();
    // Only the background of the cells changes; the information colour sets the history apart from
    // the data that can be edited.
    paleta.setColor(QPalette::Base, QColorDeColor(ColorSistemaEstilo(ColorFondoInfo)));
    DBGridHistorial->setPalette(paleta);
}

void TfGENEIMPR::PrepararContexto()
{
    // The company is chosen again; no company, no abbreviation or an error close the form.
    QString abreviatura;
    try {
        // Must come before the test below, which reads the company left in CodigoEmpresaActual by
        // this choice.
        if (fGENEINIC) fGENEINIC->CambioEmpresa();
        if (CodigoEmpresaActual != 0 && ModuloDatos) {
            const Variant fila = ModuloDatos->MirarRegistroSinTabla(
                QStringLiteral("EMPRESA"), QString::number(CodigoEmpresaActual), QStringLiteral("Abreviatura"));
            // The row comes back as an array holding the one field requested. Any other result
            // leaves the abbreviation empty, which leads to the closing below.
            if (fila.isArray() && fila.count() > 0) abreviatura = fila[0].toString();
        }
    } catch (const std::exception &) {
        abreviatura.clear();
    }
    if (abreviatura.isEmpty()) {
        // The constructor is still running, so the closing is queued and takes place when control
        // returns to the event loop. Until then the rest of the constructor runs as usual, and the
        // attached OnClose later clears the context mode.
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    setWindowTitle(abreviatura + QStringLiteral(": Configuración de Impresos"));
}

// "Otro" is not in the initial type list. The first format saved with it makes AfterPost add it,
// between "Orden Transferencia" and "ParteAviso". The fields are written directly, so the table
// must already be in a state that allows it.
void TfGENEIMPR::ValoresPorDefecto()
{
    Table1->FieldByName(QStringLiteral("TipoDocumento"))->SetAsString(QStringLiteral("Otro"));
    Table1->FieldByName(QStringLiteral("Modo"))->SetAsString(QStringLiteral("Grafico"));
    Table1->FieldByName(QStringLiteral("Formato"))->SetAsString(QStringLiteral("A4"));
    Table1->FieldByName(QStringLiteral("ImpresoraPorDefecto"))->SetAsString(QStringLiteral("Predeterminada"));
}

bool TfGENEIMPR::LocalizarImpreso(const QString &Codigo)
{
    // An empty code is answered with false without searching, and the current record does not
    // move.
    return !Codigo.isEmpty() && Table1->Locate(QStringLiteral("Codigo"), Variant(Codigo));
}

// Passes at once when nothing is being edited, or when the focus is on the cancel button, so that
// a half-filled record can be abandoned. Otherwise the rules run one after another without
// stopping at the first failure, so one call can show several messages.
bool TfGENEIMPR::ValidarImpreso(QObject *Control)
{
    if (!EnEdicionOAlta(Table1) || QApplication::focusWidget() == pbCancelar) return true;
    const auto campo = [this](const char *n) { return Table1->FieldByName(QString::fromLatin1(n)); };
    const bool todo = Control == nullptr;
    bool ok = true;
    // A code made only of spaces counts as blank.
    if ((todo || Control == EditCodigo) && campo("Codigo")->AsString().trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No es posible crear registros con el código en blanco!"));
        ok = false;
    }
    // Besides checking, the validation corrects: an ASCII format has no paper, so a record left
    // with "A4" is changed to "Sin Formato". The write is allowed because the first line has
    // ensured an editing state.
    if ((todo || Control == EditModo) && campo("Modo")->AsString() == QLatin1String("ASCII"))
        campo("Formato")->SetAsString(QStringLiteral("Sin Formato"));
    QString general;
    // If the parameters are not open or lack the field, the general value stays empty and the
    // print-control rules are skipped.
    if (ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active())
        if (const TField *f = ModuloDatos->ParamGenerales->FindField(QStringLiteral("ControlImpresionGeneral")))
            general = f->AsString();
    // With a general value of "Bloqueo", a format with no mode gets the first message only; one
    // with mode "Advertencia" and no table gets the second. The table is not asked for until there
    // is a mode.
    if (!general.isEmpty() && general != QLatin1String("Ninguno")) {
        const QString modo = campo("ControlImpresion")->AsString();
        if ((todo || Control == EditControlImpresion) && modo.isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡Debe indicar una modalidad para el Control de Impresión!"));
            ok = false;
        }
        if ((todo || Control == EditTablaControlImpresion) && !modo.isEmpty()
            && campo("TablaControlImpresion")->AsString().isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡Debe indicar una tabla para el Control de Impresión!"));
            ok = false;
        }
    }
    return ok;
}

void TfGENEIMPR::EstadoBotonesImpreso()
{
    // 8. The code is typed only while a new format is being added.
    const bool alta = Table1->State() == TDataSetState::dsInsert;
    // A read-only table keeps the box closed even in an insert. The background below follows the
    // insert state alone.
    EditCodigo->SetReadOnly(!alta || Table1->ReadOnly());
    QPalette paleta = EditCodigo->palette();
    paleta.setColor(QPalette::Base, alta ? QColor(Qt::white) : QColor(Qt::lightGray));
    EditCodigo->setPalette(paleta);
    // The flag belongs to one editing session; leaving it by saving or cancelling ends its
    // meaning.
    if (!EnEdicionOAlta(Table1)) ClaveImpresoModificada = false;
}

void TfGENEIMPR::Teclas(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // Only plain F9 counts; with Ctrl, Alt or Shift it goes on to the standard handling. Setting
    // Key to 0 marks the key as used.
    if (Key == Qt::Key_F9 && (Shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0) {
        Key = 0;
        pbPrevisualizar_SimularClick(pbPrevisualizar_Simular);
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}
