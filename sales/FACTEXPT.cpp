// TfFACTEXPT: the note's shipment state, the label configuration built from the carrier's
// template, booking and cancelling through the carrier module, and the printing of the labels.
// A note is booked once: "&Enviar" decides on the note as stored, under the note's named lock
// (TModuloDatos::LockTableON), held until the booking's result is written.
#include "sales/FACTEXPT.h"

#include "sales/Factleen.h"
#include "sales/Factmodu.h"
#include "web_services/SWEBMODU.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/FacttranServicioWeb.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_FACTEXPT.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <memory>

namespace {

// Besides joining configuration lines, this splits the rows that EjecutarSentenciaSQL returns as
// text in pbImprimirClick, so changing it affects both uses.
const QString kSaltoExpt = QStringLiteral("\r\n");

// A date and time now, quoted for SQL.
QString FechaSQLExpt(const TDateTime &Valor)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(Valor), QString());
}

// The zero date written in the SQL date format, with a midnight time.
QString FechaCeroSQLExpt()
{
    return u'\'' + FormatDateTime(FormatoFechaSQL, TDateTime(0.0)) + QStringLiteral(" 00:00:00'");
}

// The first option of a template value: cut at "," and "(" when the value lists options.
QString PrimeraOpcionExpt(const QString &Valor)
{
    // A value without a comma comes back whole, parentheses included. With a list such as
    // "24(Urgente),48(Normal)" the comma cut leaves "24(Urgente)" and the parenthesis cut leaves
    // "24". The comma is cut first, so a comma inside the first parenthesis does no harm:
    // "A(x,y),B" gives "A(x" and then "A".
    if (!Valor.contains(u',')) return Valor;
    QString opcion = Valor.left(Valor.indexOf(u','));
    if (opcion.contains(u'(')) opcion = opcion.left(opcion.indexOf(u'('));
    return opcion;
}

// The named lock of a note's booking, held from its construction until Soltar or its end.
class BloqueoExpedicion
{
public:
    BloqueoExpedicion(TModuloDatos &Modulo, const QString &Nombre) : modulo(Modulo) { modulo.LockTableON(Nombre); }
    // Covers the exits of pbEnviarClick that do not call Soltar, above all exceptions: a missing
    // module or a failed UPDATE still releases the note.
    ~BloqueoExpedicion() { Soltar(); }
    BloqueoExpedicion(const BloqueoExpedicion &) = delete;
    BloqueoExpedicion &operator=(const BloqueoExpedicion &) = delete;
    void Soltar()
    {
        // The flag is cleared before LockTableOFF, so the lock is released once at most: the
        // destructor that runs after an explicit Soltar finds nothing to do, even if the release
        // itself raised.
        if (!tomado) return;
        tomado = false;
        modulo.LockTableOFF();
    }

private:
    TModuloDatos &modulo;
    bool tomado = true;
};

} // namespace

// Builds the whole form in code: widgets, the calculated table, the data bindings and then the
// handlers. FormCreate comes last because it opens Table1, and by then OnCalcFields and AfterOpen
// must already be connected. The note itself is not loaded here; that is left to InizializaDatos.
TfFACTEXPT::TfFACTEXPT(QObject *Owner) : TForm(Owner, TFormStyle::fsNormal), ui(new Ui::TfFACTEXPT)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTEXPT"));
    PageControl1 = ui->PageControl1;
    TabSheetGeneral = ui->TabSheetGeneral;
    TabSheetDatosAuxiliares = ui->TabSheetDatosAuxiliares;
    TabSheetMensajes = ui->TabSheetMensajes;
    EditFechaTransporte = ui->EditFechaTransporte;
    EditHoraTransporte = ui->EditHoraTransporte;
    EditSituacionEnvio = ui->EditSituacionEnvio;
    EditIdEnvio = ui->EditIdEnvio;
    EditNombreTransporte = ui->EditNombreTransporte;
    EditTipoServicio = ui->EditTipoServicio;
    EditTipoEnvio = ui->EditTipoEnvio;
    EditTipoEtiqueta = ui->EditTipoEtiqueta;
    EditCfgEtiquetaServicioWeb = ui->EditCfgEtiquetaServicioWeb;
    EditIdEtiquetasEnvio = ui->EditIdEtiquetasEnvio;
    MemoMensajes = ui->MemoMensajes;
    pbEnviar = ui->pbEnviar;
    pbImprimir = ui->pbImprimir;
    pbEliminar = ui->pbEliminar;
    pbSalir = ui->pbSalir;
    pbBuscar_TiposServicio = ui->pbBuscar_TiposServicio;
    pbIrA_GuardarTipoServicioEnCliente = ui->pbIrA_GuardarTipoServicioEnCliente;

    CrearTablasQueFaltan({"ALBARAN", "TRANSPRT", "CLIENTE", "BLOBTAB", "FPAGO", "LOCKTAB"});
    auto *albaran = new TTablaCamposCalculados(this);
    albaran->setObjectName(QStringLiteral("Table1"));
    albaran->SetTableName(QStringLiteral("ALBARAN"));
    albaran->AgregarCampoCalculado(QStringLiteral("DescripcionFPago"), TFieldType::ftString, 40, QStringLiteral("CodigoFPago"));
    // The total fields are declared from the same list that Table1CalcFields fills and AfterOpen
    // formats, so a name added there reaches all three places.
    for (const QString &nombre : NombresTotalesCalculados())
        albaran->AgregarCampoCalculado(nombre, TFieldType::ftFloat, 0, QString());
    albaran->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    // Display formats are set again on every opening. FindField with a dynamic_cast lets a column
    // that is absent or of another type pass without a format instead of failing.
    albaran->AfterOpen = [albaran](TDataSet *) {
        for (const QString &nombre : NombresTotalesCalculados())
            if (auto *f = dynamic_cast<TNumericField *>(albaran->FindField(nombre))) f->SetDisplayFormat(QStringLiteral("#,###.##"));
        // The transport time is a time of day: shown as one, not as the day its value begins on.
        if (auto *hora = dynamic_cast<TDateTimeField *>(albaran->FindField(QStringLiteral("HoraTransporte"))))
            hora->SetDisplayFormat(QStringLiteral("hh:nn:ss"));
    };
    Table1 = albaran;
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);
    for (QObject *o : findChildren<QObject *>()) {
        // Each data control shows the column its name carries after "Edit".
        if (auto *e = qobject_cast<TDBEdit *>(o)) {
            e->SetDataSource(DataSource1);
            e->SetDataField(e->objectName().mid(4));
            // All bound controls start read-only. InizializaDatos later opens only the transport
            // date, the transport time and the label configuration, and only while the note is not
            // booked.
            e->SetReadOnly(true);
        }
        if (auto *m = qobject_cast<TDBMemo *>(o)) {
            m->SetDataSource(DataSource1);
            m->SetDataField(m->objectName().mid(4));
            m->SetReadOnly(true);
        }
    }
    EditHoraTransporte->SetEditMask(QStringLiteral("!90:00:00;1; "));
    EditNombreTransporte->SetReadOnly(true);

    pbEnviar->OnClick = [this](QObject *s) { pbEnviarClick(s); };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    pbEliminar->OnClick = [this](QObject *s) { pbEliminarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    pbBuscar_TiposServicio->OnClick = [this](QObject *s) { pbBuscar_TiposServicioClick(s); };
    pbIrA_GuardarTipoServicioEnCliente->OnClick = [this](QObject *s) { pbIrA_GuardarTipoServicioEnClienteClick(s); };
    EditTipoServicio->OnExit = [this](QObject *s) { EditTipoServicioExit(s); };
    EditTipoEnvio->OnExit = [this](QObject *s) { EditTipoEnvioExit(s); };
    EditTipoEtiqueta->OnExit = [this](QObject *s) { EditTipoEtiquetaExit(s); };
    EditCfgEtiquetaServicioWeb->OnExit = [this](QObject *s) { EditCfgEtiquetaServicioWebExit(s); };
    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnClose = [this](QObject *, TCloseAction &a) {
        // Closing discards an edit that is still pending; it is not posted. Whatever must survive
        // has to be posted before Close.
        if (EnEdicion(Table1->State())) Table1->Cancel();
        a = TCloseAction::caFree;
    };
    FormCreate();
}

TfFACTEXPT::~TfFACTEXPT()
{
    delete ui;
}

// Opens the table and leaves the message page hidden until MostrarMensajes needs it. NumeroAlbaran
// is not used yet: it has to be set before InizializaDatos, which narrows the table to that note.
void TfFACTEXPT::FormCreate()
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    if (!Table1->Active()) Table1->Open();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetMensajes), false);
    PageControl1->setCurrentWidget(TabSheetGeneral);
    EditFechaTransporte->setFocus();
}

// Turns template lines of the form name=options into name=value lines, keeping the first option of
// each. A double line such as "TipoServicio+TipoEnvio=24+1(Normal),48+2(Lento)" reduces its value
// to "24+1" and yields two lines, "TipoServicio=24" and "TipoEnvio=1".
QString TfFACTEXPT::ConfiguracionDesdePlantilla(const QString &Plantilla)
{
    TStringList plantilla;
    plantilla.setText(Plantilla);
    QStringList lineas;
    for (int i = 0; i < plantilla.Count(); ++i) {
        const QString linea = plantilla[i];
        const qsizetype igual = linea.indexOf(u'=');
        const QString nombre = (igual < 0 ? linea : linea.left(igual)).trimmed();
        // Blank lines and lines that begin with "=" have no name and are dropped. A line without
        // "=" is kept as a name with an empty value.
        if (nombre.isEmpty()) continue;
        const QString valor = igual < 0 ? QString() : linea.mid(igual + 1);
        const QString opcion = PrimeraOpcionExpt(valor);
        if (!nombre.contains(u'+')) {
            lineas << nombre + u'=' + opcion;
            continue;
        }
        // Name and value are each split at their first "+". When the value has none, the first
        // name takes all of it and the second is written empty, so both keys still exist in the
        // configuration.
        const qsizetype mas = nombre.indexOf(u'+');
        const qsizetype masValor = opcion.indexOf(u'+');
        lineas << nombre.left(mas) + u'=' + (masValor < 0 ? opcion : opcion.left(masValor));
        lineas << nombre.mid(mas + 1) + u'=' + (masValor < 0 ? QString() : opcion.mid(masValor + 1));
    }
    return lineas.join(kSaltoExpt);
}

// A missing column and a null one both read as an empty text, which callers turn into 0 with toInt
// or treat as not filled. It reads Table1's current row, so after a direct UPDATE it gives the old
// value until Refrescar.
QString TfFACTEXPT::Campo(const char *Nombre) const
{
    const TField *f = Table1->FindField(QString::fromLatin1(Nombre));
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString TfFACTEXPT::ConfiguracionTransporte() const
{
    // A memo of many lines: read as a column, never through the row text.
    auto q = std::make_unique<TKRMQuery>(nullptr);
    // toInt puts only a number into the statement; an empty or unreadable carrier code becomes 0.
    // A carrier that is not found gives an empty configuration, not an error.
    q->SetSQLText(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = ") + QString::number(Campo("CodigoTransporte").toInt()));
    TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"));
    if (!q->Active() || q->Eof()) return QString();
    const TField *f = q->FindField(QStringLiteral("CfgServicioWeb"));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Returns what the last Table1CalcFields left in TotalesAlbaran, without calculating again. It
// raises when the invoicing module is absent, because the array then holds zeros that could pass
// for a real total.
double TfFACTEXPT::TotalAlbaran() const
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaTotalesAlbaran"));
    return TotalesAlbaran[taTotalAlbaran];
}

QStringList TfFACTEXPT::NombresTotalesCalculados()
{
    // The order is part of the contract: Table1CalcFields writes TotalesAlbaran[i] into the i-th
    // name. Moving or inserting a name without matching the positions of that array would show
    // amounts under the wrong field.
    return {QStringLiteral("ImporteDtoComercial"), QStringLiteral("ImporteDtoEspecial"), QStringLiteral("ImporteDtoPPago"),
            QStringLiteral("ImporteRgoFinanciacion"), QStringLiteral("Subtotal"), QStringLiteral("BaseImponible"),
            QStringLiteral("Impuestos"), QStringLiteral("TotalAlbaran")};
}

// Fills the calculated fields of the current row and, as a side effect, TotalesAlbaran, from which
// TotalAlbaran later answers. The array is cleared before the early return so that totals of an
// earlier row cannot remain.
void TfFACTEXPT::Table1CalcFields()
{
    const TField *fpago = Table1->FindField(QStringLiteral("CodigoFPago"));
    const QString descripcion =
        fpago && !fpago->IsNull()
            ? almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM FPAGO WHERE Codigo = ") + QString::number(fpago->AsInteger()))
            : QString();
    Table1->FieldByName(QStringLiteral("DescripcionFPago"))->SetAsString(descripcion);
    // The totals of the note in the row, in the note's currency; without the invoicing module
    // they stay empty and asking for the total raises.
    TotalesAlbaran = {};
    const TField *numero = Table1->FindField(QStringLiteral("NumeroAlbaran"));
    if (!MDFacturacion || !numero || numero->IsNull()) return;
    MDFacturacion->CalculaTotalesAlbaran(numero->AsInteger(), QStringLiteral("Todo"), false, TotalesAlbaran);
    const QStringList nombres = NombresTotalesCalculados();
    for (int i = 0; i < nombres.size(); ++i) Table1->FieldByName(nombres[i])->SetAsFloat(TotalesAlbaran[size_t(i)]);
}

// Rereads the note after something has written to it outside Table1. Pending edits are cancelled,
// so a caller that wants them must post first. The range is set again after the refresh so that
// the current row is this note; InizializaDatos normally follows to bring the controls in line.
void TfFACTEXPT::Refrescar()
{
    if (EnEdicion(Table1->State())) Table1->Cancel();
    TModuloDatos::RefrescarTabla(Table1);
    Table1->SetRange({TVarRec(NumeroAlbaran)}, {TVarRec(NumeroAlbaran)});
    Table1->First();
}

// Puts the dialog in the state the note calls for: locked with printing allowed when it is booked,
// editable when it is not. In the second case it also writes to the note, posting a transport date
// and time and, if there was none, a label configuration. It runs again after each Refrescar.
void TfFACTEXPT::InizializaDatos()
{
    Table1->SetRange({TVarRec(NumeroAlbaran)}, {TVarRec(NumeroAlbaran)});
    Table1->First();
    const QString codigo = QString::number(Campo("CodigoTransporte").toInt());
    EditNombreTransporte->SetText(almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM TRANSPRT WHERE Codigo = ") + codigo));

    const QString cfg = ConfiguracionTransporte();
    TStringList configuracion;
    configuracion.setText(SeccionConfiguracionServicioWeb(cfg));
    ProveedorServicio = configuracion.Values(QStringLiteral("ProveedorServicio")).trimmed();
    ValidarTipoServicio = configuracion.Values(QStringLiteral("ValidarTipoServicio")).trimmed();
    // A carrier that says nothing about validation gets it: the service type is then required in
    // pbEnviarClick. Only another explicit value turns the check off.
    if (ValidarTipoServicio.isEmpty()) ValidarTipoServicio = QStringLiteral("SI");

    const QString situacion = Campo("SituacionEnvio").trimmed();
    // "Incorrecta" counts as not booked so that a failed attempt can be corrected and sent again.
    // Any other text, such as "Correcta" or "Indefinida", locks the note.
    const bool enviado = !situacion.isEmpty() && situacion != QLatin1String("Incorrecta");
    if (enviado) {
        pbEnviar->setEnabled(false);
        pbEliminar->setEnabled(true);
        pbImprimir->setEnabled(true);
        for (TDBEdit *e : {EditFechaTransporte, EditHoraTransporte}) e->SetReadOnly(true);
        for (TEdit *e : {EditTipoServicio, EditTipoEnvio, EditTipoEtiqueta}) e->SetReadOnly(true);
        EditCfgEtiquetaServicioWeb->SetReadOnly(true);
    } else {
        Table1->Edit();
        pbEnviar->setEnabled(true);
        pbImprimir->setEnabled(false);
        // A note can hold an IdEnvio without counting as booked here, for instance with
        // "Incorrecta". ExpedicionRegistrada does look at that id and refuses a new booking, so
        // deleting must remain possible.
        pbEliminar->setEnabled(!Campo("IdEnvio").trimmed().isEmpty());
        for (TDBEdit *e : {EditFechaTransporte, EditHoraTransporte}) e->SetReadOnly(false);
        for (TEdit *e : {EditTipoServicio, EditTipoEnvio, EditTipoEtiqueta}) e->SetReadOnly(false);
        EditCfgEtiquetaServicioWeb->SetReadOnly(false);
        // The date is set to today each time an unbooked note is loaded, replacing the stored one.
        Table1->FieldByName(QStringLiteral("FechaTransporte"))->SetValue(Variant::fromDateTime(Date()));
        // The carrier's configured hour wins; otherwise the current time is used. Now() - Date()
        // removes the whole days and leaves the fraction, so noon gives 0.5.
        const QString hora = configuracion.Values(QStringLiteral("HoraTransporte")).trimmed();
        Table1->FieldByName(QStringLiteral("HoraTransporte"))
            ->SetValue(Variant::fromDateTime(hora.isEmpty() ? TDateTime(Now() - Date()) : StrToTime(hora)));
        // The template is applied only to an empty configuration, so values already edited on this
        // note survive reopening and failed attempts. If the template gives nothing either, there
        // is nothing to edit and the boxes are locked; pbEnviarClick then takes the path of the
        // simple labels.
        if (Campo("CfgEtiquetaServicioWeb").trimmed().isEmpty()) {
            const QString nueva = ConfiguracionDesdePlantilla(SeccionPlantillaServicioWeb(cfg));
            Table1->FieldByName(QStringLiteral("CfgEtiquetaServicioWeb"))->SetAsString(nueva);
            if (nueva.isEmpty()) {
                for (TEdit *e : {EditTipoServicio, EditTipoEnvio, EditTipoEtiqueta}) e->SetReadOnly(true);
                EditCfgEtiquetaServicioWeb->SetReadOnly(true);
            }
        }
        Table1->Post();
    }
    LeerTiposDeConfiguracion();
    // The customer's default is offered only to a note with no shipment state; after a failed
    // attempt the values from its own configuration stay. "24,1" gives service 24 and shipment
    // type 1, while "24" alone gives the service and empties the shipment type.
    if (situacion.isEmpty()) {
        const QString cliente = QString::number(Campo("CodigoCliente").toInt());
        const QString defecto =
            TModuloDatos::GetValorInstruccionTabla(QStringLiteral("CLIENTE"), cliente, QStringLiteral("TipoServicioTransporte"));
        if (!defecto.isEmpty()) {
            const qsizetype coma = defecto.indexOf(u',');
            EditTipoServicio->SetText(coma < 0 ? defecto : defecto.left(coma));
            EditTipoEnvio->SetText(coma < 0 ? QString() : defecto.mid(coma + 1));
        }
    }
}

// Copies from the stored configuration to the three boxes; GrabarClaveConfiguracion goes the other
// way. A key that is not in the configuration leaves its box empty.
void TfFACTEXPT::LeerTiposDeConfiguracion()
{
    TStringList cfg;
    cfg.setText(Campo("CfgEtiquetaServicioWeb"));
    EditTipoEtiqueta->SetText(cfg.Values(QStringLiteral("TipoEtiqueta")));
    EditTipoServicio->SetText(cfg.Values(QStringLiteral("TipoServicio")));
    EditTipoEnvio->SetText(cfg.Values(QStringLiteral("TipoEnvio")));
}

// Changes one key inside the configuration text and stores the note, leaving the other lines in
// place. The Post also stores any other edit pending on the row.
void TfFACTEXPT::GrabarClaveConfiguracion(const QString &Clave, const QString &Valor)
{
    TStringList cfg;
    cfg.setText(Campo("CfgEtiquetaServicioWeb"));
    const QString actual = cfg.Values(Clave);
    // An equal value is not written again. An empty current value does not count as equal, because
    // Values answers the same for a key that is missing.
    if (!actual.isEmpty() && actual == Valor) return;
    if (!EnEdicion(Table1->State())) Table1->Edit();
    cfg.setValue(Clave, Valor);
    // The list's text ends in a line break, which is removed so that the stored text keeps the
    // form ConfiguracionDesdePlantilla gives it, with breaks only between lines.
    QString texto = cfg.Text();
    while (texto.endsWith(u'\n') || texto.endsWith(u'\r')) texto.chop(1);
    Table1->FieldByName(QStringLiteral("CfgEtiquetaServicioWeb"))->SetAsString(texto);
    Table1->Post();
}

void TfFACTEXPT::EditTipoServicioExit(QObject *)
{
    GrabarClaveConfiguracion(QStringLiteral("TipoServicio"), EditTipoServicio->Text());
}

void TfFACTEXPT::EditTipoEnvioExit(QObject *)
{
    GrabarClaveConfiguracion(QStringLiteral("TipoEnvio"), EditTipoEnvio->Text());
}

void TfFACTEXPT::EditTipoEtiquetaExit(QObject *)
{
    GrabarClaveConfiguracion(QStringLiteral("TipoEtiqueta"), EditTipoEtiqueta->Text());
}

void TfFACTEXPT::EditCfgEtiquetaServicioWebExit(QObject *)
{
    // Posted before the boxes are read, since they are filled from the field and must show what
    // was just typed in the memo.
    if (EnEdicion(Table1->State())) Table1->Post();
    LeerTiposDeConfiguracion();
}

void TfFACTEXPT::MostrarMensajes(const QString &Texto)
{
    MemoMensajes->setPlainText(Texto);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetMensajes), true);
    PageControl1->setCurrentWidget(TabSheetMensajes);
}

// Writes directly to the table, so Table1 does not see the change until Refrescar. Situacion is
// quoted here, but FechaSQL and HoraSQL go in as they come and must already be SQL literals, as
// FechaSQLExpt and FechaCeroSQLExpt return them. A failed UPDATE raises, which stops the caller
// before it reports or prints anything.
void TfFACTEXPT::ActualizarSituacion(const QString &Situacion, const QString &FechaSQL, const QString &HoraSQL)
{
    const QString sql = QStringLiteral("UPDATE ALBARAN SET SituacionEnvio = ") + ConvertirVariantEnTexto(Variant(Situacion), QString())
        + QStringLiteral(", FechaSolicitudEnvio = ") + FechaSQL + QStringLiteral(", HoraSolicitudEnvio = ") + HoraSQL
        + QStringLiteral(" WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran);
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QString(), QString(), fallida);
    if (fallida) throw std::runtime_error(r.toStdString());
}

// The note is handed to the label program through shared variables rather than arguments: a range
// whose two ends are this note, and the flag for direct printing. They are reset on both the
// normal and the exception path so that they do not stay set for whatever reads them next.
void TfFACTEXPT::ImprimirEtiquetasSencillas()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = NumeroAlbaran;
    ImprimirDirectamente = true;
    try {
        ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLEEN"), QStringLiteral("fFACTLEEN"), QStringLiteral("Create"));
    } catch (...) {
        ImprimirDirectamente = false;
        DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = 0;
        throw;
    }
    ImprimirDirectamente = false;
    DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = 0;
}

QString TfFACTEXPT::NombreBloqueoExpedicion(int NumeroAlbaran)
{
    // The number is part of the name, so two different notes can be booked at once. Code elsewhere
    // that books a note must take its lock with this same name, or the two will not exclude each
    // other.
    return QStringLiteral("Expedicion Albaran ") + QString::number(NumeroAlbaran);
}

bool TfFACTEXPT::ExpedicionRegistrada() const
{
    // The note as stored now, never the row this dialog loaded when it opened.
    bool fallida = false;
    // A note counts as booked if it has an IdEnvio or a state other than empty or "Incorrecta";
    // nulls count as empty. This is wider than the test in InizializaDatos, which looks at the
    // state alone.
    const QString cuenta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran)
            + QStringLiteral(" AND (ISNULL(IdEnvio, '') <> '' OR ISNULL(SituacionEnvio, '') NOT IN ('', 'Incorrecta'))"),
        QString(), QString(), fallida);
    if (fallida) throw std::runtime_error(cuenta.toStdString());
    // Anything but a plain "0" counts as booked, so an unexpected answer blocks a booking instead
    // of allowing a second one.
    return cuenta.trimmed() != QLatin1String("0");
}

// Books the note in a fixed order: take the lock, check the stored state, post the edits,
// validate, book, write the result, release. With a label configuration the carrier module does
// the booking; without one the note is only marked and its simple labels are printed.
void TfFACTEXPT::pbEnviarClick(QObject *)
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetMensajes), false);
    // Another workstation may book this note while the dialog is open: whether it is booked is
    // read under the note's lock, which is held until the result is written.
    BloqueoExpedicion bloqueo(ModuloDatosRequerido("TModuloDatos.LockTableON"), NombreBloqueoExpedicion(NumeroAlbaran));
    if (ExpedicionRegistrada()) {
        // The lock is released before any message, here and below, because a message can wait for
        // the user and would keep other workstations from this note meanwhile.
        bloqueo.Soltar();
        // The pending edits go: the dialog shows the booking as stored.
        Refrescar();
        InizializaDatos();
        MensajeSegunSilencio(QStringLiteral("Ya hay una expedición para este registro. Elimínela para crear una nueva."));
        return;
    }
    // Posted only after the check above, so edits made in this dialog cannot overwrite a note that
    // was booked elsewhere in the meantime.
    if (EnEdicion(Table1->State())) Table1->Post();
    const TField *fecha = Table1->FindField(QStringLiteral("FechaTransporte"));
    const TField *hora = Table1->FindField(QStringLiteral("HoraTransporte"));
    // A missing or null value reads as 0, and 0 means not filled. Midnight is also 0 as a time, so
    // 00:00:00 is refused as well.
    const double vfecha = fecha && !fecha->IsNull() ? fecha->AsDateTime() : 0;
    const double vhora = hora && !hora->IsNull() ? hora->AsDateTime() : 0;
    if (vfecha == 0 || vhora == 0) {
        bloqueo.Soltar();
        MensajeSegunSilencio(QStringLiteral("Es necesario rellenar la Fecha/Hora de transporte."));
        return;
    }
    const QString cfg = Campo("CfgEtiquetaServicioWeb");
    if (!cfg.trimmed().isEmpty() && EditTipoServicio->Text().trimmed().isEmpty() && ValidarTipoServicio == QLatin1String("SI")) {
        bloqueo.Soltar();
        MensajeSegunSilencio(QStringLiteral("Es necesario rellenar el Tipo de Servicio."));
        return;
    }
    if (!cfg.trimmed().isEmpty()) {
        if (!MDServiciosWeb) throw ENoDisponible(QStringLiteral("TMDServiciosWeb.GenerarExpedicion"));
        QString resultado;
        {
            CursorEspera espera;
            resultado = MDServiciosWeb->GenerarExpedicion(NumeroAlbaran, Campo("CodigoTransporte").toInt(), cfg, TotalAlbaran());
        }
        // The outcome is read from the start of the text: "Error:" means not booked,
        // "Advertencia:" means booked with a later problem, and anything else is success. Only the
        // error case writes the state here, as "Incorrecta" and while the lock is still held,
        // which leaves the note open to another attempt.
        if (resultado.startsWith(QLatin1String("Error:"))) {
            const TDateTime ahora = Now();
            ActualizarSituacion(QStringLiteral("Incorrecta"), FechaSQLExpt(Date()), FechaSQLExpt(ahora));
            bloqueo.Soltar();
            Refrescar();
            InizializaDatos();
            MostrarMensajes(resultado);
            return;
        }
        bloqueo.Soltar();
        if (resultado.startsWith(QLatin1String("Advertencia:"))) {
            // Booked, but something after the booking failed: the user is told what.
            Refrescar();
            InizializaDatos();
            MensajeSegunSilencio(resultado.mid(int(QStringLiteral("Advertencia:").size())).trimmed());
            return;
        }
    } else {
        const TDateTime ahora = Now();
        // The state is stored before printing. If the printing fails, the note is already marked
        // "Indefinida" and its labels can be printed again with pbImprimir.
        ActualizarSituacion(QStringLiteral("Indefinida"), FechaSQLExpt(ahora), FechaSQLExpt(ahora));
        bloqueo.Soltar();
        ImprimirEtiquetasSencillas();
    }
    Refrescar();
    InizializaDatos();
}

void TfFACTEXPT::pbImprimirClick(QObject *)
{
    // Only "Correcta" leads to the labels stored in BLOBTAB. Any other state prints the simple
    // labels and closes the dialog.
    if (Campo("SituacionEnvio").trimmed() != QLatin1String("Correcta")) {
        ImprimirEtiquetasSencillas();
        Close();
        return;
    }
    if (!MDServiciosWeb) throw ENoDisponible(QStringLiteral("TMDServiciosWeb.GetImpresoraEtiquetas"));
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.GetArchivoEnBLOBTAB"));
    const QString impresora = MDServiciosWeb->GetImpresoraEtiquetas(ConfiguracionTransporte(), NumeroAlbaran);
    const QString clave = QString::number(NumeroAlbaran);
    bool fallida = false;
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT IdObjeto, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' AND ClaveTabla = '") + clave
            + QStringLiteral("' AND Nombre LIKE '%Etiqueta-%'"),
        QString(), QString(), fallida);
    if (fallida) throw std::runtime_error(filas.toStdString());
    // Each row arrives as text with its columns separated by "|": "17|PDF" gives id 17 and type
    // PDF. A label whose file cannot be obtained or opened is skipped and the rest are still
    // printed.
    for (const QString &fila : filas.split(kSaltoExpt, Qt::SkipEmptyParts)) {
        const QString id = fila.section(u'|', 0, 0);
        const QString tipo = fila.section(u'|', 1, 1).trimmed();
        const QString archivo = ModuloDatos->GetArchivoEnBLOBTAB(QStringLiteral("ALBARAN"), clave, id, QString());
        if (archivo.isEmpty()) continue;
        if (tipo.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
            MDServiciosWeb->ImprimirEtiquetaPDF(archivo, impresora);
        } else if (tipo.compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0
                   || tipo.compare(QLatin1String("PNG"), Qt::CaseInsensitive) == 0) {
            MDServiciosWeb->ImprimirEtiquetaImagen(archivo, impresora);
        } else {
            QFile f(archivo);
            if (!f.open(QIODevice::ReadOnly)) continue;
            // Any type other than PDF, GIF or PNG is sent as text. Latin-1 maps each byte to one
            // character, so the file's contents reach the printing call without decoding losses.
            MDServiciosWeb->ImprimirEtiquetaTexto(QString::fromLatin1(f.readAll()), impresora);
        }
    }
}

void TfFACTEXPT::pbEliminarClick(QObject *)
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetMensajes), false);
    if (EnEdicion(Table1->State())) Table1->Cancel();
    const QString situacion = Campo("SituacionEnvio").trimmed();
    QString respuesta;
    // "Indefinida" was set by this dialog without calling the carrier, so cancelling is a local
    // matter: the state is emptied and the request date and time go back to zero, after which the
    // note can be sent again.
    if (situacion == QLatin1String("Indefinida")) {
        ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar la expedición?"), QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
        ActualizarSituacion(QString(), FechaCeroSQLExpt(), FechaCeroSQLExpt());
        Refrescar();
        InizializaDatos();
        return;
    }
    const QString idEnvio = Campo("IdEnvio").trimmed();
    // Without an IdEnvio there is normally nothing to cancel; the two providers named here are let
    // through without one. ProveedorServicio comes from the carrier's configuration, so
    // InizializaDatos must have run, and the comparison is exact, including case.
    if (idEnvio.isEmpty() && ProveedorServicio != QLatin1String("DACHSER") && ProveedorServicio != QLatin1String("ARGITRANSRDA")) {
        MensajeSegunSilencio(QStringLiteral("No hay datos de expedición en este registro."));
        return;
    }
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar la expedición en el transportista?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
    if (!MDServiciosWeb) throw ENoDisponible(QStringLiteral("TMDServiciosWeb.EliminarExpedicion"));
    QString resultado;
    {
        CursorEspera espera;
        resultado = MDServiciosWeb->EliminarExpedicion(NumeroAlbaran, Campo("CodigoTransporte").toInt(), idEnvio);
    }
    // The note is reread whatever the outcome, before any message, so the buttons match what is
    // stored even after an error.
    Refrescar();
    InizializaDatos();
    if (resultado.startsWith(QLatin1String("Error:"))) MostrarMensajes(resultado);
    else if (resultado.startsWith(QLatin1String("Advertencia:")))
        MensajeSegunSilencio(resultado.mid(int(QStringLiteral("Advertencia:").size())).trimmed());
    else MensajeInformacionSegunSilencio(QStringLiteral("Expedición eliminada correctamente."));
}

void TfFACTEXPT::pbBuscar_TiposServicioClick(QObject *)
{
    if (EnEdicion(Table1->State())) Table1->Post();
    if (!MDServiciosWeb) throw ENoDisponible(QStringLiteral("TMDServiciosWeb.ObtenerTiposServicio"));
    QString resultado;
    {
        CursorEspera espera;
        resultado = MDServiciosWeb->ObtenerTiposServicio(NumeroAlbaran, Campo("CodigoTransporte").toInt(),
                                                         Campo("CfgEtiquetaServicioWeb"), TotalAlbaran());
    }
    // Here "Error:" is looked for anywhere in the answer, not just at its start, because the
    // answer may be a list of several lines.
    if (resultado.contains(QLatin1String("Error:"))) {
        MensajeSegunSilencio(resultado);
        return;
    }
    if (resultado.trimmed() == QLatin1String("No hay servicio")) {
        MensajeInformacionSegunSilencio(QStringLiteral("El transportista no tiene opción para consultar los tipos de servicio"));
        return;
    }
    TStringList lineas;
    lineas.setText(resultado);
    // A single line is taken without asking; only two or more open the selection list. An empty
    // choice leaves the service type as it was.
    QString elegida = lineas.Count() > 0 ? lineas[0] : QString();
    if (lineas.Count() > 1) {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
        elegida = fGENEINIC->SeleccionOpciones(QStringLiteral("Titulo=Seleccion de Tipo de Servicio") + kSaltoExpt
                                                   + QStringLiteral("Formato=0,0,300,0"),
                                               resultado);
    }
    if (elegida.isEmpty()) return;
    // Only the code before the first "-" is kept: "24-Urgente" gives "24". A line without a dash
    // is used whole.
    EditTipoServicio->SetText(elegida.contains(u'-') ? elegida.left(elegida.indexOf(u'-')) : elegida);
    // SetText alone does not touch the configuration. With the focus here, leaving the box runs
    // EditTipoServicioExit, which stores the chosen code.
    EditTipoServicio->setFocus();
}

void TfFACTEXPT::pbIrA_GuardarTipoServicioEnClienteClick(QObject *)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer guardar el tipo de servicio en el cliente?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
    // Saved under the key that InizializaDatos reads as the customer's default, so it is offered
    // on that customer's notes that have no shipment state yet. A comma in the text would be read
    // back as the start of the shipment type.
    TModuloDatos::SetValorInstruccionTabla(QStringLiteral("CLIENTE"), QString::number(Campo("CodigoCliente").toInt()),
                                           QStringLiteral("TipoServicioTransporte"), EditTipoServicio->Text());
}

void TfFACTEXPT::pbSalirClick(QObject *)
{
    Close();
}
