// TfFACTLFAC: the controls, the presets, the format list, the checks of the selection, the
// emission filter and the listing run.
#include "sales/Factlfac.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "sales/Factmodu.h"
#include "sales/ListadoDocumentoVenta.h"

#include "ui_Factlfac.h"

#include <QPlainTextEdit>
#include <QTabWidget>

// The presets of the selection are shared by the whole program: a caller fills them before the
// form opens, FormCreate copies them into the controls, and FormClose puts them back to these
// widest ranges. Since the form reads ListadoFacturasOpciones again when it lists, the values have
// to last as long as the form is open.
int ListadoFacturasDesdeFactura = 0;
int ListadoFacturasHastaFactura = 999999999;
int ListadoFacturasDesdeCliente = 0;
int ListadoFacturasHastaCliente = 999999999;
// Both dates are computed once, at program start. InicializarSeleccionListadoFacturas computes
// them again from the day on which it runs.
TDateTime ListadoFacturasDesdeFecha = EncodeDate(YearOf(Date()), 1, 1);
TDateTime ListadoFacturasHastaFecha = EncodeDate(YearOf(Date()), 12, 31);
QString ListadoFacturasCodigoImpreso;
QString ListadoFacturasTipoDocumento;
// Text searched for the words "Previsualizar" and "Provisional" and for a "MarcaAgua" parameter.
// FormCreate sets up the controls from it and pbListarClick reads it again to switch off buttons
// of the engine.
QString ListadoFacturasOpciones;
QString ListadoFacturasCobro;
QString ListadoFacturasListaImpresion;

// The form created last: the constructor sets it, and the destructor clears it if it still points
// to that form.
TfFACTLFAC *fFACTLFAC = nullptr;

namespace {

// One constant serves as the list item, the initial text and the value that ValidacionSeleccionOK
// accepts in place of a number, so the three cannot drift apart.
const QString kCopiasPorClienteFacturas = QStringLiteral("Por Cliente");
const QString kMarcaProvisionalFacturas = QStringLiteral("PROVISIONAL");

// A general parameter holds "SI"; false without a core data module.
bool ParametroGeneralFacturasSI(const char *Campo)
{
    // The null test must come first, as it guards the call. Spaces around the value are ignored
    // but case is not: " SI " counts as yes, "si" as no.
    return ModuloDatos && ModuloDatos->ValorParamGenerales(QString::fromLatin1(Campo)).trimmed() == QLatin1String("SI");
}

} // namespace

// Runs when a form closes and when AbrirListado is refused. The upper invoice limit goes back to
// 999999999 and not to 0, so the next FormCreate finds a preset to take even if no caller has set
// one. ImprimirDirectamente is cleared too, otherwise the next opening would print at once.
void InicializarSeleccionListadoFacturas()
{
    const int anio = YearOf(Date());
    ListadoFacturasDesdeFactura = 0;
    ListadoFacturasHastaFactura = 999999999;
    ListadoFacturasDesdeCliente = 0;
    ListadoFacturasHastaCliente = 999999999;
    ListadoFacturasDesdeFecha = EncodeDate(anio, 1, 1);
    ListadoFacturasHastaFecha = EncodeDate(anio, 12, 31);
    ListadoFacturasCodigoImpreso.clear();
    ListadoFacturasTipoDocumento.clear();
    ListadoFacturasOpciones.clear();
    ListadoFacturasCobro.clear();
    ListadoFacturasListaImpresion.clear();
    ImprimirDirectamente = false;
}

QString TfFACTLFAC::TituloPrograma()
{
    return QStringLiteral("Listado de Facturas");
}

// Opens the form through the kernel, by class name, after checking the user's access. A refused
// user gets nullptr, so callers must test the result; without the core data module it throws.
TfFACTLFAC *TfFACTLFAC::AbrirListado()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TituloPrograma())) {
        // Presets not taken would be taken by the next opening.
        InicializarSeleccionListadoFacturas();
        return nullptr;
    }
    // The cast also gives nullptr if the object returned is not a TfFACTLFAC.
    return qobject_cast<TfFACTLFAC *>(
        ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLFAC"), QStringLiteral("fFACTLFAC"), QStringLiteral("Create")));
}

// The order matters: first the control pointers, then the tables and queries, the initial values
// and the event handlers, and Create() last, when all that FormCreate uses is in place.
TfFACTLFAC::TfFACTLFAC(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfFACTLFAC)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTLFAC"));
    fFACTLFAC = this;
    PageControl = ui->PageControl;
    PagGeneral = ui->PagGeneral;
    PagLista = ui->PagLista;
    DesdeFactura = ui->DesdeFactura;
    HastaFactura = ui->HastaFactura;
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    DesdeAgente = ui->DesdeAgente;
    HastaAgente = ui->HastaAgente;
    DesdeResponsableCuenta = ui->DesdeResponsableCuenta;
    HastaResponsableCuenta = ui->HastaResponsableCuenta;
    DesdeFPago = ui->DesdeFPago;
    HastaFPago = ui->HastaFPago;
    PorcentajeImportes = ui->PorcentajeImportes;
    MemoListaImpresion = ui->MemoListaImpresion;
    EditFormatoImpreso = ui->EditFormatoImpreso;
    NumeroCopias = ui->NumeroCopias;
    MarcaAgua = ui->MarcaAgua;
    EmisionNormal = ui->EmisionNormal;
    EmisionEMail = ui->EmisionEMail;
    EmisionEMailQBX = ui->EmisionEMailQBX;
    EmisionXMLQBX = ui->EmisionXMLQBX;
    EnMonedaOriginal = ui->EnMonedaOriginal;
    AgruparArticulosConDistintoLote = ui->AgruparArticulosConDistintoLote;
    AgruparAlbaranEnLinea = ui->AgruparAlbaranEnLinea;
    OrdenarAlbaranesPorFecha = ui->OrdenarAlbaranesPorFecha;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    // The form reads the company's tables through its own statements: on a new company they
    // may not exist yet.
    CrearTablasQueFaltan({"IMPRESO", "FACTURA", "FACTURA2", "ALBARAN", "LALBARAN", "CLIENTE", "ARTICULO", "AGENTE",
                          "RESPCTA", "FPAGO", "MONEDA", "TRANSPRT", "PEDIDO", "COBRO", "PAGO", "PARAFACT", "PARAALMA"});
    // Each query gets the form as its owner, which is why the destructor has no delete for them.
    const auto consulta = [this](const char *nombre) {
        auto *q = new TKRMQuery(this);
        q->setObjectName(QString::fromLatin1(nombre));
        return q;
    };
    Factura = consulta("Factura");
    LAlbaran = consulta("LAlbaran");
    Albaran = consulta("Albaran");
    Impreso = consulta("Impreso");
    Efecto = consulta("Efecto");
    LFactrob = consulta("LFactrob");
    Factura->SetOnFilterRecord([this](TDataSet *d, bool &acepta) { FacturaFilterRecord(d, acepta); });
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    // Starting ranges, wide open. FormCreate may replace those of invoice and client with presets;
    // agent, account manager and payment method have no preset and keep these values until the
    // user edits them.
    const struct
    {
        TEdit *edit;
        const char *valor;
    } iniciales[] = {{DesdeFactura, "0"},           {HastaFactura, "999999999"},
                     {DesdeCliente, "0"},           {HastaCliente, "999999999"},
                     {DesdeAgente, "0"},            {HastaAgente, "9999"},
                     {DesdeResponsableCuenta, "0"}, {HastaResponsableCuenta, "9999"},
                     {DesdeFPago, "0"},             {HastaFPago, "9999"},
                     {PorcentajeImportes, "100"}};
    for (const auto &i : iniciales) i.edit->SetText(QString::fromLatin1(i.valor));
    // An editable list: the user may type a number of copies instead of "Por Cliente", and
    // ValidacionSeleccionOK checks whatever is typed.
    NumeroCopias->SetStyle(TComboBoxStyle::csDropDown);
    NumeroCopias->SetItems({kCopiasPorClienteFacturas});
    NumeroCopias->SetText(kCopiasPorClienteFacturas);
    // A closed list, so a mark that is not among its items has to be added before it can be
    // chosen, as step 11 of FormCreate does.
    MarcaAgua->SetStyle(TComboBoxStyle::csDropDownList);
    MarcaAgua->SetItems({QStringLiteral("Ninguna"), QStringLiteral("ORIGINAL"), QStringLiteral("COPIA"), kMarcaProvisionalFacturas,
                         QStringLiteral("DUPLICADO")});
    MarcaAgua->SetItemIndex(0);
    EmisionNormal->SetChecked(true);
    EmisionEMail->SetChecked(false);
    EmisionEMailQBX->SetChecked(false);
    EmisionXMLQBX->SetChecked(false);
    EnMonedaOriginal->SetChecked(true);
    AgruparAlbaranEnLinea->SetChecked(false);
    OrdenarAlbaranesPorFecha->SetChecked(true);
    VisualizacionPrevia->SetChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfFACTLFAC::~TfFACTLFAC()
{
    // A second form may have taken over the global pointer meanwhile; closing the older one must
    // not clear it.
    if (fFACTLFAC == this) fFACTLFAC = nullptr;
    delete ui;
}

void TfFACTLFAC::CargarFormatos()
{
    listadoventa::CargarFormatos(Impreso, ListadoFacturasTipoDocumento, QStringLiteral("Factura"), QStringLiteral("Factura E-Mail"));
}

// The steps build on each other: defaults, then presets over them, then the options, and direct
// printing last because it lists with whatever the controls hold by then.
void TfFACTLFAC::FormCreate(QObject *)
{
    // 1.
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // 2, 3.
    try {
        // If the formats cannot be loaded or chosen, the form still opens, with no format
        // selected.
        CargarFormatos();
        listadoventa::ElegirFormato(EditFormatoImpreso, Impreso, ListadoFacturasCodigoImpreso);
    } catch (const std::exception &) {
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    // 4.
    const int anio = YearOf(Date());
    // The current year is the default, and the presets of step 5 write over it.
    DesdeFecha->SetText(DateToStr(EncodeDate(anio, 1, 1)));
    HastaFecha->SetText(DateToStr(EncodeDate(anio, 12, 31)));
    // 5. An invoice preset serves this opening only.
    if (ListadoFacturasDesdeFactura != 0 || ListadoFacturasHastaFactura != 0) {
        // Both limits at 0 mean the preset has been taken; one limit other than 0 is enough to
        // enter here. With a preset of 120 to 125 the edits show 120 and 125.
        DesdeFactura->SetText(QString::number(ListadoFacturasDesdeFactura));
        HastaFactura->SetText(QString::number(ListadoFacturasHastaFactura));
        DesdeCliente->SetText(QString::number(ListadoFacturasDesdeCliente));
        HastaCliente->SetText(QString::number(ListadoFacturasHastaCliente));
        DesdeFecha->SetText(DateToStr(ListadoFacturasDesdeFecha));
        HastaFecha->SetText(DateToStr(ListadoFacturasHastaFecha));
        // Marks the preset as taken. A second form opened while this one is still open finds 0 and
        // 0, skips the block and keeps 0 to 999999999 with the dates of step 4.
        ListadoFacturasDesdeFactura = 0;
        ListadoFacturasHastaFactura = 0;
    }
    // 6.
    const bool lotes = listadoventa::ControlNumeroLote();
    // Without lot control there are no lots to group, so the box is both cleared and locked.
    AgruparArticulosConDistintoLote->SetChecked(lotes);
    AgruparArticulosConDistintoLote->setEnabled(lotes);
    // 7.
    ImpresoraIncondicional.clear();
    // 8.
    if (!ListadoFacturasListaImpresion.isEmpty()) {
        // A preset print list opens the form on the page that shows it.
        MemoListaImpresion->setPlainText(ListadoFacturasListaImpresion);
        PageControl->setCurrentWidget(PagLista);
    } else
        PageControl->setCurrentWidget(PagGeneral);
    // 9.
    const auto fijarProvisional = [this] {
        // The lock set here is provisional itself: step 10 lifts it unless one of its two
        // parameters holds "SI".
        MarcaAgua->SetText(kMarcaProvisionalFacturas);
        MarcaAgua->setEnabled(false);
    };
    // Tested before "Provisional", so it wins when the options contain both words.
    if (ListadoFacturasOpciones.contains(QLatin1String("Previsualizar"))) {
        NumeroCopias->setEnabled(false);
        PorcentajeImportes->setEnabled(false);
        VisualizacionPrevia->SetChecked(true);
        VisualizacionPrevia->setEnabled(false);
        // Must happen before step 13, which would otherwise switch the preview off and print.
        ImprimirDirectamente = false;
        fijarProvisional();
        SetCaption(QStringLiteral("Listado de Facturas (Previsualización)"));
    } else if (ListadoFacturasOpciones.contains(QLatin1String("Provisional"))) {
        fijarProvisional();
        SetCaption(QStringLiteral("Listado de Facturas Provisionales"));
    }
    // 10. A company that reports its invoices to a tax service keeps the lock.
    if (!ParametroGeneralFacturasSI("TieneTicketBAI") && !ParametroGeneralFacturasSI("TieneVRX")) MarcaAgua->setEnabled(true);
    // 11.
    const QString marca = ObtenerValorParametro(QStringLiteral("MarcaAgua"), ListadoFacturasOpciones);
    if (!marca.isEmpty()) {
        // For example, "BORRADOR" is not among the five items: it becomes the sixth and is then
        // selected.
        if (MarcaAgua->findText(marca) < 0) MarcaAgua->addItem(marca);
        MarcaAgua->SetText(marca);
    }
    // 12.
    Listando = false;
    // 13.
    if (ImprimirDirectamente) {
        // Direct printing lists without preview and closes the form, and closing resets the
        // presets and ImprimirDirectamente for the next opening.
        VisualizacionPrevia->SetChecked(false);
        pbListarClick(pbListar);
        Close();
    }
}

void TfFACTLFAC::FormActivate(QObject *)
{
    update();
}

void TfFACTLFAC::FormClose(QObject *, TCloseAction &Action)
{
    // A close request during a listing is refused and leaves the presets alone, since the run
    // still works with this form and its queries.
    if (Listando) {
        Action = TCloseAction::caNone;
        return;
    }
    Action = TCloseAction::caFree;
    InicializarSeleccionListadoFacturas();
}

void TfFACTLFAC::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfFACTLFAC::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfFACTLFAC::pbSalirClick(QObject *)
{
    Close();
}

// Reads the print list into integers, stopping at the first entry that is not one. After false,
// Numeros may hold the entries before the bad one and must not be used. An empty list is valid and
// gives true with no numbers.
bool TfFACTLFAC::NumerosListaImpresion(QList<int> &Numeros) const
{
    Numeros.clear();
    for (const QString &texto : listadoventa::LineasListaImpresion(MemoListaImpresion->toPlainText())) {
        // The check must precede toInt, which would turn unreadable text into 0 without notice.
        if (!ValidarEntero(texto, QStringLiteral("Lista de Impresión"))) return false;
        Numeros << texto.toInt();
    }
    return true;
}

bool TfFACTLFAC::ValidacionSeleccionOK()
{
    // The field checks sit in a lambda so that the first failure can leave them without skipping
    // the emission check below. A bad date with no emission type ticked therefore gives both
    // warnings.
    const auto campos = [this] {
        // 1. Integers; the first failing check ends the field checks.
        const struct
        {
            const TEdit *edit;
            const char *nombre;
        } enteros[] = {{DesdeFactura, "Desde Factura"},
                       {HastaFactura, "Hasta Factura"},
                       {DesdeCliente, "Desde Cliente"},
                       {HastaCliente, "Hasta Cliente"},
                       {DesdeAgente, "Desde Agente"},
                       {HastaAgente, "Hasta Agente"},
                       {DesdeResponsableCuenta, "Desde Responsable de Cuenta"},
                       {HastaResponsableCuenta, "Hasta Responsable de Cuenta"},
                       {DesdeFPago, "Desde Forma Pago"},
                       {HastaFPago, "Hasta Forma Pago"}};
        for (const auto &e : enteros)
            if (!ValidarEntero(e.edit->Text(), QString::fromUtf8(e.nombre))) return false;
        // 2.
        if (!ValidarFecha(DesdeFecha->Text(), QStringLiteral("Desde Fecha"))) return false;
        if (!ValidarFecha(HastaFecha->Text(), QStringLiteral("Hasta Fecha"))) return false;
        // 3, 4.
        if (NumeroCopias->Text() != kCopiasPorClienteFacturas && !ValidarEntero(NumeroCopias->Text(), QStringLiteral("Número Copias")))
            return false;
        if (!ValidarEntero(PorcentajeImportes->Text(), QStringLiteral("PorcentajeImportes"))) return false;
        // The print list reaches the statements as numbers only.
        QList<int> numeros;
        // The numbers are discarded here; what counts is whether they can all be read.
        return NumerosListaImpresion(numeros);
    };
    bool correcto = campos();
    if (!EmisionNormal->Checked() && !EmisionEMail->Checked() && !EmisionEMailQBX->Checked() && !EmisionXMLQBX->Checked()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe especificar algún Tipo de Emisión!"));
        correcto = false;
    }
    return correcto;
}

// Tells whether a client's emission type matches at least one ticked box. An empty type counts as
// paper. "Ambas" and "Papel+E-Mail" pass with either the normal or the e-mail box, and a type that
// fits no ticked box leaves the invoice out.
bool TfFACTLFAC::TipoEmisionAceptado(const QString &Tipo) const
{
    if (EmisionNormal->Checked()
        && (Tipo.isEmpty() || Tipo == QLatin1String("Normal") || Tipo == QLatin1String("Ambas")
            || Tipo.contains(QLatin1String("Papel"))))
        return true;
    // Whole texts are compared here because a search for "E-Mail" would also catch "E-Mail QBX",
    // which belongs to the next box.
    if (EmisionEMail->Checked()
        && (Tipo == QLatin1String("E-Mail") || Tipo == QLatin1String("Ambas") || Tipo == QLatin1String("Papel+E-Mail")
            || Tipo == QLatin1String("E-Mail Factura-e")))
        return true;
    if (EmisionEMailQBX->Checked() && Tipo.contains(QLatin1String("E-Mail QBX"))) return true;
    return EmisionXMLQBX->Checked() && Tipo.contains(QLatin1String("XML QBX"));
}

// Runs for a record of Factura and asks for the emission instruction of its client, so invoices
// are kept or dropped by client. Without the invoicing module it throws rather than decide without
// the instruction.
void TfFACTLFAC::FacturaFilterRecord(TDataSet *DataSet, bool &Accept)
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.GetValorInstruccionCliente"));
    const TField *cliente = DataSet->FindField(QStringLiteral("CodigoCliente"));
    // A data set without the client field is treated as client 0.
    const int codigo = cliente ? cliente->AsInteger() : 0;
    Accept = TipoEmisionAceptado(MDFacturacion->GetValorInstruccionCliente(codigo, QStringLiteral("TipoEmisionFactura")));
}

// Creates the engine's invoice table from ScriptTemporal. It returns false while there is no
// engine, and throws if the kernel's main form is missing.
bool TfFACTLFAC::CrearTablaTemporalFacturas()
{
    if (!Motor) return false;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    return fGENEINIC->CreacionTablaOK(Motor->Temporal, ScriptTemporal(), -1);
}

// Follows the same rules for the engine's line table, with ScriptLTemporal.
bool TfFACTLFAC::CrearTablaTemporalLineas()
{
    if (!Motor) return false;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    return fGENEINIC->CreacionTablaOK(Motor->LTemporal, ScriptLTemporal(), -1);
}

// Describes the run and hands it to listado_documento::Listar; the checks, the filling and the
// decision to print are passed as callbacks on this form.
void TfFACTLFAC::pbListarClick(QObject *)
{
    listado_documento::TListado listado =
        listadoventa::Listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional, Motor, ScriptTemporal(),
                              ScriptLTemporal(), QStringLiteral("NumeroFactura"));
    listado.Validar = [this] { return ValidacionSeleccionOK(); };
    // The mark is read at the moment of listing, so a change made by the user after opening
    // counts.
    listado.MarcaAgua = MarcaAgua->Text();
    if (ListadoFacturasOpciones.contains(QLatin1String("Previsualizar")))
        listado.BotonesApagados = {QStringLiteral("pbImprimir"), QStringLiteral("pbImprimir2_Pagina"), QStringLiteral("pbExcel_Exportar"),
                                   QStringLiteral("pbPDF_Exportar")};
    // The engine passed in is not used here, as the form's methods reach it through Motor.
    listado.Rellenar = [this](TfGENELIMP &) { CrearTablasImpresionFacturas(); };
    // A selection that could not be read has been reported already: nothing to print, and no
    // second message saying there is no data.
    listado.Imprimir = [this] { return Factura->Active(); };
    // Listando goes along with the run; it is the flag by which FormClose keeps the form, which
    // the callbacks point to, from being freed.
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
