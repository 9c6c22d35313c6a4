// TfFACTLALB: the controls, the presets, the format list, the checks of the selection, the
// selection of the notes and the listing run.
#include "sales/Factlalb.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "sales/Factmodu.h"
#include "sales/ListadoDocumentoVenta.h"

#include "ui_Factlalb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>

// Lists the delivery notes picked by ranges or typed one by one in the print list. A caller leaves
// its presets in these global variables and calls AbrirListado; FormCreate copies them to the
// controls and closing the form resets them. pbListarClick hands the shared listing engine three
// callbacks: check the selection, fill the temporary tables, and decide whether to print. The
// filling turns the selection into one SQL condition, drops notes by their invoiced state and
// calls GenerarCabeceraAlbaran for each one kept.
int ListadoAlbaranesDesdeAlbaran = 0;
int ListadoAlbaranesHastaAlbaran = 0;
int ListadoAlbaranesDesdeCliente = 0;
int ListadoAlbaranesHastaCliente = 0;
// Evaluated once, at program start. InicializarSeleccionListadoAlbaranes takes the date again, so
// a program left running past midnight gets the new day at the next reset.
TDateTime ListadoAlbaranesDesdeFecha = Date();
TDateTime ListadoAlbaranesHastaFecha = Date();
QString ListadoAlbaranesCodigoImpreso;
QString ListadoAlbaranesTipoDocumento;
QString ListadoAlbaranesImpresora;
bool ListadoAlbaranesFormatoAduana = false;

TfFACTLALB *fFACTLALB = nullptr;

namespace {
// Used both as the offered item and in the comparison of ValidacionSeleccionOK, where this text is
// the one entry accepted without being a whole number.
const QString kCopiasPorClienteAlbaranes = QStringLiteral("Por Cliente");
}

// Returns every preset to its neutral value, including the direct-printing switch. It runs when
// the form closes and when access is refused, so one caller's presets do not reach the next
// opening.
void InicializarSeleccionListadoAlbaranes()
{
    ListadoAlbaranesDesdeAlbaran = 0;
    ListadoAlbaranesHastaAlbaran = 0;
    ListadoAlbaranesDesdeCliente = 0;
    ListadoAlbaranesHastaCliente = 0;
    ListadoAlbaranesDesdeFecha = Date();
    ListadoAlbaranesHastaFecha = Date();
    ListadoAlbaranesCodigoImpreso.clear();
    ListadoAlbaranesTipoDocumento.clear();
    ListadoAlbaranesImpresora.clear();
    ListadoAlbaranesFormatoAduana = false;
    ImprimirDirectamente = false;
}

// Besides being the title, this text is the name under which AbrirListado checks the user's
// access, so changing it changes that check too.
QString TfFACTLALB::TituloPrograma()
{
    return QStringLiteral("Listado de Albaranes");
}

// Returns nullptr when the user has no access or when the program opened is not of this class. On
// refusal the presets are dropped here, because there is no form whose closing would do it.
TfFACTLALB *TfFACTLALB::AbrirListado()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TituloPrograma())) {
        InicializarSeleccionListadoAlbaranes();
        return nullptr;
    }
    return qobject_cast<TfFACTLALB *>(
        ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLALB"), QStringLiteral("fFACTLALB"), QStringLiteral("Create")));
}

// Order matters: the controls are bound first, then the queries and defaults are set, and the
// event handlers are assigned before the final Create().
TfFACTLALB::TfFACTLALB(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfFACTLALB)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTLALB"));
    fFACTLALB = this;
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeAlbaran = ui->DesdeAlbaran;
    HastaAlbaran = ui->HastaAlbaran;
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    NumeroCopias = ui->NumeroCopias;
    MemoAlbaranes = ui->MemoAlbaranes;
    ListarAlbaranesValorados = ui->ListarAlbaranesValorados;
    ListarAlbaranesValoradosDependiendoCliente = ui->ListarAlbaranesValoradosDependiendoCliente;
    AgruparArticulosConDistintoLote = ui->AgruparArticulosConDistintoLote;
    ListarAlbaranesFacturados = ui->ListarAlbaranesFacturados;
    ListarAlbaranesNoFacturados = ui->ListarAlbaranesNoFacturados;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    // The form reads the company's tables through its own statements: on a new company they
    // may not exist yet.
    CrearTablasQueFaltan({"IMPRESO", "ALBARAN", "LALBARAN", "CLIENTE", "ARTICULO", "AGENTE", "FPAGO", "MONEDA",
                          "TRANSPRT", "PEDIDO", "PARAFACT", "PARAALMA"});
    // Each query is owned by the form, which frees it, and carries its own name as object name.
    const auto consulta = [this](const char *nombre) {
        auto *q = new TKRMQuery(this);
        q->setObjectName(QString::fromLatin1(nombre));
        return q;
    };
    Impreso = consulta("Impreso");
    QueryAlbaran = consulta("QueryAlbaran");
    QueryLAlbaran = consulta("QueryLAlbaran");
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    const struct
    {
        TEdit *edit;
        // The starting ranges are meant to cover everything; 999999999 still fits in a 32-bit
        // integer.
        const char *valor;
    } iniciales[] = {{DesdeAlbaran, "0"}, {HastaAlbaran, "999999999"}, {DesdeCliente, "0"}, {HastaCliente, "999999999"}};
    for (const auto &i : iniciales) i.edit->SetText(QString::fromLatin1(i.valor));
    // The drop-down style lets the user type a number of copies as well as pick the one item,
    // which is why the text is checked before listing.
    NumeroCopias->SetStyle(TComboBoxStyle::csDropDown);
    NumeroCopias->SetItems({kCopiasPorClienteAlbaranes});
    NumeroCopias->SetText(kCopiasPorClienteAlbaranes);
    for (TCheckBox *c : {ListarAlbaranesValorados, ListarAlbaranesValoradosDependiendoCliente, ListarAlbaranesFacturados,
                         ListarAlbaranesNoFacturados, VisualizacionPrevia})
        c->SetChecked(true);
    // QPlainTextEdit receives its mouse events on the viewport, so a filter on the control itself
    // would miss the double click.
    MemoAlbaranes->viewport()->installEventFilter(this);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    ListarAlbaranesValorados->OnClick = [this](QObject *s) { ListarAlbaranesValoradosClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfFACTLALB::~TfFACTLALB()
{
    // The global pointer is cleared only if it still refers to this form, so destroying an older
    // instance does not lose a newer one.
    if (fFACTLALB == this) fFACTLALB = nullptr;
    delete ui;
}

// Turns a double click on the print list into the search for a note. Exceptions are caught here
// because they must not travel through Qt's event delivery.
bool TfFACTLALB::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (MemoAlbaranes && Evento->type() == QEvent::MouseButtonDblClick && Objeto == MemoAlbaranes->viewport()) {
        try {
            MemoAlbaranesDblClick(MemoAlbaranes);
        } catch (const std::exception &e) {
            if (fGENEINIC) fGENEINIC->GestionExcepciones(this, e);
            else MensajeSegunSilencio(QString::fromUtf8(e.what()));
        }
        // Reporting the event as handled keeps the editor from also selecting the word under the
        // cursor.
        return true;
    }
    return TForm::eventFilter(Objeto, Evento);
}

void TfFACTLALB::CargarFormatos()
{
    listadoventa::CargarFormatos(Impreso, ListadoAlbaranesTipoDocumento, QStringLiteral("Albaran"), QStringLiteral("Albaran E-Mail"));
}

// Fills the controls in layers: the current year as default dates, then the caller's presets over
// them, then the print list. Direct printing comes last, because it needs all of them in place.
void TfFACTLALB::FormCreate(QObject *)
{
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // The formats offered and the one chosen.
    try {
        CargarFormatos();
        listadoventa::ElegirFormato(EditFormatoImpreso, Impreso, ListadoAlbaranesCodigoImpreso);
    } catch (const std::exception &) {
        // If the formats cannot be read, the form still opens with none chosen, and
        // ValidacionSeleccionOK asks for one before listing.
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    const int anio = YearOf(Date());
    DesdeFecha->SetText(DateToStr(EncodeDate(anio, 1, 1)));
    HastaFecha->SetText(DateToStr(EncodeDate(anio, 12, 31)));
    // A note range preset serves this opening only; the customers and dates come with it.
    if (ListadoAlbaranesDesdeAlbaran != 0 || ListadoAlbaranesHastaAlbaran != 0) {
        DesdeAlbaran->SetText(QString::number(ListadoAlbaranesDesdeAlbaran));
        HastaAlbaran->SetText(QString::number(ListadoAlbaranesHastaAlbaran));
        DesdeCliente->SetText(QString::number(ListadoAlbaranesDesdeCliente));
        HastaCliente->SetText(QString::number(ListadoAlbaranesHastaCliente));
        DesdeFecha->SetText(DateToStr(ListadoAlbaranesDesdeFecha));
        HastaFecha->SetText(DateToStr(ListadoAlbaranesHastaFecha));
        ListadoAlbaranesDesdeAlbaran = 0;
        ListadoAlbaranesHastaAlbaran = 0;
    }
    // One note: it goes to the print list, which then decides alone.
    if (DesdeAlbaran->Text() == HastaAlbaran->Text()) MemoAlbaranes->setPlainText(DesdeAlbaran->Text());
    const bool lotes = listadoventa::ControlNumeroLote();
    // Grouping articles with different lots has a meaning only under lot control. Without it the
    // box is unchecked and locked.
    AgruparArticulosConDistintoLote->SetChecked(lotes);
    AgruparArticulosConDistintoLote->setEnabled(lotes);
    // FormClose refuses to close while Listando is true, so the flag must be down before the
    // direct run below.
    Listando = false;
    if (ImprimirDirectamente) {
        // A direct run skips the preview, lists with the presets just loaded and closes the form
        // without waiting for the user.
        VisualizacionPrevia->SetChecked(false);
        pbListarClick(pbListar);
        Close();
    }
    // Cleared only after a possible direct run, because pbListarClick passes this printer to the
    // engine. A listing started later by hand gets an empty name.
    ListadoAlbaranesImpresora.clear();
}

void TfFACTLALB::FormActivate(QObject *)
{
    update();
}

// Closing is refused during a listing, as the run still uses the form's queries and controls.
// Otherwise the form is freed and the presets are reset.
void TfFACTLALB::FormClose(QObject *, TCloseAction &Action)
{
    if (Listando) {
        Action = TCloseAction::caNone;
        return;
    }
    Action = TCloseAction::caFree;
    InicializarSeleccionListadoAlbaranes();
}

void TfFACTLALB::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfFACTLALB::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfFACTLALB::pbSalirClick(QObject *)
{
    Close();
}

// Appends the note found to the print list, leaving the lines already typed as they are. A
// cancelled search changes nothing.
void TfFACTLALB::MemoAlbaranesDblClick(QObject *)
{
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const Variant elegido = fGENEINIC->BuscarRegistro(QStringLiteral("ALBARAN"), 0, QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    QString texto = MemoAlbaranes->toPlainText();
    // A line break is added only when the text does not already end in one, so that each number
    // gets its own line without blank lines between.
    if (!texto.isEmpty() && !texto.endsWith(u'\n')) texto += u'\n';
    MemoAlbaranes->setPlainText(texto + elegido[0].toString());
}

// Letting the customer decide on prices makes sense only when prices are listed at all, so
// switching them off also unchecks and locks that option.
void TfFACTLALB::ListarAlbaranesValoradosClick(QObject *)
{
    const bool valorados = ListarAlbaranesValorados->Checked();
    if (!valorados) ListarAlbaranesValoradosDependiendoCliente->SetChecked(false);
    ListarAlbaranesValoradosDependiendoCliente->setEnabled(valorados);
}

// A missing format is reported but does not stop the checks, so a wrong number or date is reported
// in the same pass. The other checks end at the first failure.
bool TfFACTLALB::ValidacionSeleccionOK()
{
    bool correcto = true;
    if (listadoventa::FormatoElegido(EditFormatoImpreso).isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso!"));
        correcto = false;
    }
    const struct
    {
        const TEdit *edit;
        const char *nombre;
    } enteros[] = {{DesdeAlbaran, "Desde Albaran"},
                   {HastaAlbaran, "Hasta Albaran"},
                   {DesdeCliente, "Desde Cliente"},
                   {HastaCliente, "Hasta Cliente"}};
    for (const auto &e : enteros)
        if (!ValidarEntero(e.edit->Text(), QString::fromLatin1(e.nombre))) return false;
    if (NumeroCopias->Text() != kCopiasPorClienteAlbaranes && !ValidarEntero(NumeroCopias->Text(), QStringLiteral("Número Copias")))
        return false;
    if (!ValidarFecha(DesdeFecha->Text(), QStringLiteral("Desde Fecha"))) return false;
    if (!ValidarFecha(HastaFecha->Text(), QStringLiteral("Hasta Fecha"))) return false;
    return correcto;
}

// Lines that are not whole numbers are dropped. The rest are rewritten from the integer read, so
// "007" and "7" become the same entry and only one remains.
QStringList TfFACTLALB::NumerosListaImpresion() const
{
    QStringList numeros;
    for (const QString &linea : listadoventa::LineasListaImpresion(MemoAlbaranes->toPlainText())) {
        bool entero = false;
        const int numero = linea.toInt(&entero);
        if (entero) numeros << QString::number(numero);
    }
    // The order is that of text, not of numbers: 9 and 10 come out as "10", "9". That is enough
    // here, since the list only feeds an SQL IN and the test for duplicates.
    numeros.sort();
    numeros.removeDuplicates();
    return numeros;
}

// A print list with any line replaces the ranges completely; customers and dates then play no
// part. An empty result does not mean "all notes" but that the list held no existing one.
QString TfFACTLALB::CondicionSeleccion() const
{
    if (!listadoventa::LineasListaImpresion(MemoAlbaranes->toPlainText()).isEmpty()) {
        // Only the lines that are delivery notes, each as the integer it was read as.
        QStringList albaranes;
        // Each number is looked up in ALBARAN before it enters the condition. Without ModuloDatos
        // none passes and the result is empty.
        for (const QString &numero : NumerosListaImpresion())
            if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ALBARAN"), numero, QString())) albaranes << numero;
        if (albaranes.isEmpty()) return QString();
        return QStringLiteral("NumeroAlbaran IN (") + albaranes.join(u',') + u')';
    }
    const struct
    {
        const char *campo;
        const TEdit *desde, *hasta;
        const char *tipo;
    } rangos[] = {{"NumeroAlbaran", DesdeAlbaran, HastaAlbaran, "ftInteger"},
                  {"CodigoCliente", DesdeCliente, HastaCliente, "ftInteger"},
                  {"Fecha", DesdeFecha, HastaFecha, "ftDateTime"}};
    QStringList condiciones;
    // The three ranges are joined with AND, so a note must satisfy its number, customer and date
    // limits together.
    for (const auto &r : rangos)
        condiciones << ConstruirFiltroRango(QString::fromLatin1(r.campo), r.desde->Text(), r.hasta->Text(),
                                            QString::fromLatin1(r.tipo));
    return condiciones.join(QStringLiteral(" AND "));
}

// With both boxes checked every note passes, and with neither none does, in both cases without
// asking the invoicing module. Only a mixed choice needs MDFacturacion.
bool TfFACTLALB::AlbaranIncluido(int NumeroAlbaran) const
{
    const bool facturados = ListarAlbaranesFacturados->Checked(), noFacturados = ListarAlbaranesNoFacturados->Checked();
    if (facturados && noFacturados) return true;
    if (!facturados && !noFacturados) return false;
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.EsAlbaranFacturado"));
    // The box matching the note's state gives the answer: with only the not-invoiced box checked,
    // an invoiced note returns the unchecked box's false.
    return MDFacturacion->EsAlbaranFacturado(NumeroAlbaran, 0) ? facturados : noFacturados;
}

// Rebuilds the engine's temporary tables from scratch on every run, so that notes of an earlier
// listing do not appear again.
void TfFACTLALB::CrearTablasImpresionAlbaranes()
{
    Motor->Temporal->EmptyTable();
    Motor->LTemporal->EmptyTable();
    ListadoCancelado = false;
    // Closed before the condition is built, so that an early return leaves the query inactive. The
    // Imprimir callback reads that state to tell what happened.
    QueryAlbaran->Close();
    const QString condicion = CondicionSeleccion();
    // A print list without any delivery note selects nothing.
    if (condicion.isEmpty()) return;
    QueryAlbaran->SetSQLText(QStringLiteral("SELECT * FROM ALBARAN WHERE ") + condicion);
    try {
        // A failure is not passed on from here; the query stays closed and the method ends with
        // empty tables.
        TModuloDatos::EjecutarQuery(QueryAlbaran, QStringLiteral("Open"));
    } catch (const std::exception &) {
    }
    if (!QueryAlbaran->Active()) return;
    for (QueryAlbaran->First(); !QueryAlbaran->Eof(); QueryAlbaran->Next()) {
        // Lets pending events run between notes, so that a cancellation can arrive during the
        // loop. The flag is tested right after it, and notes already taken stay in the tables.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        if (!AlbaranIncluido(QueryAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger())) continue;
        GenerarCabeceraAlbaran();
    }
}

// Only assembles the run: the engine receives the form's settings and callbacks, along with
// Listando, the flag that FormClose consults.
void TfFACTLALB::pbListarClick(QObject *)
{
    listado_documento::TListado listado =
        listadoventa::Listado(VisualizacionPrevia, EditFormatoImpreso, ListadoAlbaranesImpresora, Motor, ScriptTemporal(),
                              ScriptLTemporal(), QStringLiteral("NumeroAlbaran"));
    listado.Validar = [this] { return ValidacionSeleccionOK(); };
    listado.Rellenar = [this](TfGENELIMP &) { CrearTablasImpresionAlbaranes(); };
    // With no note taken the engine says there is nothing to print; a selection that could not
    // be read has been reported already and prints nothing.
    listado.Imprimir = [this] { return QueryAlbaran->Active() || CondicionSeleccion().isEmpty(); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

