// TfCONTIANA: creation, the proposal of a distribution, the grid's checks and defaults, the
// titles below the grid, the selection mode and the buttons.
#include "accounting/Contiana.h"

#include "accounting/ContabilidadSQL.h"
#include "accounting/Contmodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Contiana.h"

#include <cmath>

using contabilidad::Literal;
using contabilidad::Valor;

namespace {

// Proposes how one amount is split over analytic accounts or cost centres, keeps the rows in a
// temporary table and lets the user edit them in a grid. InicializaDatos and InicializaDatosCC
// empty the table and refill it from the account's rules or, in the first, from an earlier
// distribution. While they load, m_cargando silences the checks, the proposed amount and the
// titles; afterwards edits go through ValidarColumna on leaving a column and before posting. The
// mode read in the constructor decides the visible columns, the lookup tables and whether the sum
// must match on acceptance.
QString ContianaScriptTemporal()
{
    // The primary index on CuentaAnalitica allows one row per target; AgregarFila relies on it to
    // turn away a repeated one.
    return QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/CuentaAnalitica/ftString/10/*") + kCRLF
           + QStringLiteral("/C/2/Importe/ftFloat/0/") + kCRLF + QStringLiteral("/C/3/Tipo/ftString/10/") + kCRLF
           + QStringLiteral("/C/4/CuentaRefleja/ftString/10/") + kCRLF + QStringLiteral("/I/1/<Primary>/CuentaAnalitica");
}

// Names are compared without regard to case. The result is nullptr when the grid has no such
// column, so it must be tested before use.
TColumn *ContianaColumna(TKRMDBGrid *Rejilla, const QString &Campo)
{
    for (int i = 0; i < Rejilla->Columns().Count(); ++i)
        if (Rejilla->Columns()[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) return Rejilla->Columns()[i];
    return nullptr;
}

} // namespace

// FormCreate works with m_modoCC, the grid's columns and Temporal, so all of them are set up
// before OnCreate is assigned and Create is called.
TfCONTIANA::TfCONTIANA(QObject *Owner) : TForm(Owner, TFormStyle::fsStayOnTop), ui(new Ui::TfCONTIANA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fCONTIANA"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    auto *temporal = new TTablaCamposCalculados(this);
    // DescripcionCCoste has no column in the temporary table's script; TemporalCalcFields looks
    // its text up from the row's code.
    temporal->AgregarCampoCalculado(QStringLiteral("DescripcionCCoste"), TFieldType::ftString, 40, QStringLiteral("CuentaRefleja"));
    Temporal = temporal;
    Temporal->setObjectName(QStringLiteral("Temporal"));
    Temporal->Loaded();
    DSTemporal = new TKRMDataSource(this);
    DSTemporal->setObjectName(QStringLiteral("DSTemporal"));
    DSTemporal->SetDataSet(Temporal);
    DSTemporal->Loaded();

    EtiquetaReparto = ui->EtiquetaReparto;
    DBGrid1 = ui->DBGrid1;
    PanelTitulos = ui->PanelTitulos;
    TituloCuentaAnalitica = ui->TituloCuentaAnalitica;
    TituloCuentaRefleja = ui->TituloCuentaRefleja;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    pbSalir = ui->pbSalir;

    // Without the accounting module, or with its parameters table closed, m_modoCC keeps its
    // default of false and the dialog works with analytic accounts.
    if (MDContabilidad && MDContabilidad->Parametros && MDContabilidad->Parametros->Active())
        m_modoCC = TextoCampoSiExiste(MDContabilidad->Parametros, QStringLiteral("ContabilidadAnalitica")).trimmed()
                   == QLatin1String("CC");

    CrearColumnas();
    CrearMenu();
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    Temporal->BeforePost = [this](TDataSet *d) { TemporalBeforePost(d); };
    Temporal->OnNewRecord = [this](TDataSet *d) { TemporalNewRecord(d); };
    Temporal->OnCalcFields = [this](TDataSet *d) { TemporalCalcFields(d); };
    Temporal->AfterScroll = [this](TDataSet *) { DSTemporalDataChange(); };
    SetKeyPreview(true);
    // The key handlers read the global at each key press instead of capturing it, so a null
    // fGENEINIC just means that no standard handling takes place.
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    FijarTamanoDelDiseno();
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

// The temporary table is closed and deleted first, while the form, its grid and the data source
// still exist.
TfCONTIANA::~TfCONTIANA()
{
    FormDestroy();
    delete ui;
}

void TfCONTIANA::CrearColumnas()
{
    DBGrid1->SetDataSource(DSTemporal);
    // CuentaAnalitica must stay the first entry: FormCreate renames Columns()[0] to "C.Coste" in
    // the cost-centre mode.
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"CuentaAnalitica", "C.Analítica", 84},
                    {"DescripcionCCoste", "Descripción", 183},
                    {"Importe", "Importe", 97},
                    {"Tipo", "Tipo", 89},
                    {"CuentaRefleja", "C.Refleja", 97}};
    for (const auto &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
        if (qstrcmp(c.campo, "DescripcionCCoste") == 0) col->SetReadOnly(true);
        // This list is also a rule for the data: ValidarColumna refuses a Tipo that is not in it
        // while the column is visible. A new type has to be added here as well.
        if (qstrcmp(c.campo, "Tipo") == 0) col->SetPickList({QStringLiteral("Directo"), QStringLiteral("Inverso")});
    }
}

void TfCONTIANA::CrearMenu()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Item is a reference to the form's member pointer, so the call both creates the menu item and
    // stores it. SeleccionMultipleClick later compares its Sender with that pointer.
    const auto item = [this](TMenuItem *&Item, const char *Nombre, const char *Titulo, void (TfCONTIANA::*accion)(QObject *),
                             bool EnMenu) {
        Item = new TMenuItem(this);
        Item->setObjectName(QString::fromLatin1(Nombre));
        Item->SetCaption(QString::fromUtf8(Titulo));
        // accion is captured by value because the parameter is gone by the time the item is
        // clicked.
        Item->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        if (EnMenu) PopupMenu1->Items()->Add(Item);
    };
    item(SeleccionMultiple, "SeleccionMultiple", "&Selección Múltiple", &TfCONTIANA::SeleccionMultipleClick, true);
    item(InicializarReparto, "InicializarReparto", "&Inicializar el Reparto por Documento",
         &TfCONTIANA::InicializarRepartoClick, true);
    // Bound to no control: kept for the kernel's key handling by name.
    item(Salir1, "Salir1", "&Salir", &TfCONTIANA::Salir1Click, false);
    PopupMenu1->OnPopup = [this](QObject *s) { PopupMenu1Popup(s); };
    DBGrid1->SetPopupMenu(PopupMenu1);
}

void TfCONTIANA::FormCreate()
{
    // The cost-centre mode has no type or reflected account: their columns and the panel with the
    // account titles are hidden, and RepartoPorReglas leaves both fields empty.
    if (m_modoCC) {
        setWindowTitle(QStringLiteral("Reparto de Analítica por Centros de Coste"));
        DBGrid1->Columns()[0]->Title().SetCaption(QStringLiteral("C.Coste"));
        OcultarColumnaDBGrid(QStringLiteral("Tipo"), DBGrid1);
        OcultarColumnaDBGrid(QStringLiteral("CuentaRefleja"), DBGrid1);
        PanelTitulos->setVisible(false);
    }
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    fGENEINIC->AbrirTablasForm(this);
    // When the table cannot be created, Temporal stays closed and m_tablaTemporal empty.
    // VaciarTemporal, SumaImportes and FormDestroy test for these states.
    if (!fGENEINIC->CreacionTablaOK(Temporal, ContianaScriptTemporal(), -1)) return;
    m_tablaTemporal = Temporal->TableName();
    // Rows are ordered by target and not by amount, so changing Importe during a pass over the
    // table does not move the current row.
    Temporal->SetIndexFieldNames(QStringLiteral("CuentaAnalitica"));
    Temporal->Open();
    if (auto *importe = dynamic_cast<TNumericField *>(Temporal->FindField(QStringLiteral("Importe"))))
        importe->SetDisplayFormat(QStringLiteral("#,###.##"));
}

void TfCONTIANA::FormDestroy()
{
    // The handlers are detached before the cancel and the close below, so that neither can call
    // back into a form that is being destroyed.
    Temporal->BeforePost = nullptr;
    Temporal->OnNewRecord = nullptr;
    Temporal->OnCalcFields = nullptr;
    Temporal->AfterScroll = nullptr;
    // The stored name doubles as the mark that a table was created; clearing it at the end makes a
    // second call do nothing.
    if (m_tablaTemporal.isEmpty()) return;
    // This runs inside the destructor, where an escaping exception would end the program, so the
    // errors of this clean-up are dropped.
    try {
        if (EnEdicion(Temporal)) Temporal->Cancel();
        Temporal->Close();
        Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
    m_tablaTemporal.clear();
}

void TfCONTIANA::FormActivate(QObject *)
{
    pbConforme->setFocus();
}

void TfCONTIANA::VaciarTemporal()
{
    if (!Temporal->Active()) return;
    // A half-entered row is cancelled first; otherwise moving to the first record could try to
    // post it.
    if (EnEdicion(Temporal)) Temporal->Cancel();
    // The selection refers to rows about to be deleted, so it is dropped before them.
    DBGrid1->SelectedRows().Clear();
    Temporal->First();
    while (!Temporal->IsEmpty()) Temporal->Delete();
}

// During a load ValidarColumna lets every value pass, so a false result then comes from the table
// itself, as for a repeated CuentaAnalitica, and not from the dialog's checks.
bool TfCONTIANA::AgregarFila(const QString &Cuenta, double Importe, const QString &Tipo, const QString &Refleja)
{
    try {
        Temporal->Append();
        Temporal->FieldByName(QStringLiteral("CuentaAnalitica"))->SetAsString(Cuenta);
        Temporal->FieldByName(QStringLiteral("Importe"))->SetAsFloat(Importe);
        // Append has already run TemporalNewRecord, which puts "Directo" here; the assignment
        // replaces it, also with an empty text in the cost-centre mode.
        Temporal->FieldByName(QStringLiteral("Tipo"))->SetAsString(Tipo);
        Temporal->FieldByName(QStringLiteral("CuentaRefleja"))->SetAsString(Refleja);
        Temporal->Post();
        return true;
    } catch (const std::exception &) {
        // A target already present: the row is skipped.
        if (EnEdicion(Temporal)) Temporal->Cancel();
        return false;
    }
}

// Adds one row per rule of the account in ANALITIC. The amounts are not forced to add up to
// ImporteOrigen; only InicializaDatosCC corrects the difference afterwards. If the query fails,
// the table stays as it was.
void TfCONTIANA::RepartoPorReglas()
{
    TKRMQuery q(nullptr);
    q.SetSQLText(QStringLiteral("SELECT * FROM ") + DBNameTablaSQL + QStringLiteral("ANALITIC ")
                 + QStringLiteral("  WHERE CodigoCuenta = ") + Literal(CodigoCuenta));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return;
    for (q.First(); !q.Eof(); q.Next()) {
        const double porcentaje = q.FieldByName(QStringLiteral("Porcentaje"))->AsFloat();
        // A percentage takes precedence over a fixed amount: with ImporteOrigen 1000, a rule of 30
        // % gives 300, and a rule with percentage 0 and ImporteFijo 50 gives 50.
        const double importe = porcentaje != 0 ? RedondearImporte(porcentaje / 100.0 * ImporteOrigen)
                                               : q.FieldByName(QStringLiteral("ImporteFijo"))->AsFloat();
        AgregarFila(contabilidad::TextoCampo(&q, "CuentaAnalitica"), importe, m_modoCC ? QString() : contabilidad::TextoCampo(&q, "Tipo"),
                    m_modoCC ? QString() : contabilidad::TextoCampo(&q, "CuentaRefleja"));
    }
}

// Works in three steps: finds the document's entry in the registers, follows the distributed
// account's item in that entry to the analytic entry, and scales the amounts found there to
// ImporteOrigen. Whenever a step finds nothing the result is false, and InicializaDatos falls back
// on the rules.
bool TfCONTIANA::RepartoPorDocumento()
{
    if (!NumeroDocumento.contains(u'/') || !ModuloDatos) return false;
    // "2024/15" gives the year "2024", the number "15" and the search key "2024;15". Only the
    // first slash separates: "2024/A/7" has the number "A/7".
    const QString anio = NumeroDocumento.section(u'/', 0, 0).trimmed();
    const QString numero = NumeroDocumento.section(u'/', 1).trimmed();
    const QString posicion = anio + u';' + numero;
    const QString campos = QStringLiteral("NumeroAsiento;CodigoCuenta");
    const QString primera = EsDelDebe ? QStringLiteral("RECIBIDA") : QStringLiteral("EMITIDA");
    const QString segunda = EsDelDebe ? QStringLiteral("EMITIDA") : QStringLiteral("RECIBIDA");
    // The document: the register's row when its account is not the distributed one; else the
    // other register's row, on the same condition.
    QString asientoDocumento;
    Variant fila = ModuloDatos->MirarRegistroSinTabla(primera, posicion, campos);
    // The values come in the order of campos: fila[0] is NumeroAsiento and fila[1] is
    // CodigoCuenta. Anything but an array of at least two counts as not found.
    if (fila.isArray() && fila.count() >= 2) {
        if (fila[1].toString().trimmed() != CodigoCuenta) {
            asientoDocumento = fila[0].toString().trimmed();
        } else {
            fila = ModuloDatos->MirarRegistroSinTabla(segunda, posicion, campos);
            if (fila.isArray() && fila.count() >= 2 && fila[1].toString().trimmed() != CodigoCuenta)
                asientoDocumento = fila[0].toString().trimmed();
        }
    }
    if (asientoDocumento.isEmpty()) return false;

    QString asientoAnalitica;
    {
        TKRMQuery q(nullptr);
        q.SetSQLText(QStringLiteral("SELECT * FROM ") + DBNameTablaSQL + QStringLiteral("APUNTE ")
                     + QStringLiteral("  WHERE Ejercicio = ") + Literal(anio) + QStringLiteral("    AND NumeroAsiento = ")
                     + Literal(asientoDocumento) + QStringLiteral(" ORDER BY NumeroApunte"));
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return false;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString destino = contabilidad::TextoCampo(&q, "Destino");
            // The first item in NumeroApunte order that has the distributed account and a Destino
            // such as "Asiento:812" decides; the analytic entry is then "812".
            if (contabilidad::TextoCampo(&q, "CodigoCuenta") == CodigoCuenta && destino.startsWith(QLatin1String("Asiento:"))) {
                asientoAnalitica = destino.section(u':', 1, 1).trimmed();
                break;
            }
        }
    }
    if (asientoAnalitica.isEmpty()) return false;

    TKRMQuery q(nullptr);
    q.SetSQLText(QStringLiteral("SELECT * FROM ") + DBNameTablaSQL + QStringLiteral("APUNTE ") + QStringLiteral("  WHERE Ejercicio = ")
                 + Literal(anio) + QStringLiteral("    AND NumeroAsiento = ") + Literal(asientoAnalitica)
                 + QStringLiteral(" ORDER BY NumeroApunte"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return false;
    double suma = 0;
    bool alguna = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString cuenta = contabilidad::TextoCampo(&q, "CodigoCuenta");
        const double debe = q.FieldByName(QStringLiteral("ImporteDebe"))->AsFloat();
        const double haber = q.FieldByName(QStringLiteral("ImporteHaber"))->AsFloat();
        TKRMQuery regla(nullptr);
        regla.SetSQLText(QStringLiteral("SELECT * FROM ") + DBNameTablaSQL + QStringLiteral("ANALITIC ")
                         + QStringLiteral("  WHERE CodigoCuenta = ") + Literal(CodigoCuenta)
                         + QStringLiteral("    AND CuentaAnalitica = ") + Literal(cuenta));
        // A rule query that fails is treated like an account without a rule for this target.
        const bool conRegla = TModuloDatos::EjecutarQuery(&regla, QStringLiteral("Open")) && !regla.IsEmpty();
        bool agregada = false;
        // With a rule, Tipo and CuentaRefleja are taken from it; a row added without one is
        // "Directo" and has no reflected account.
        if (conRegla)
            agregada = AgregarFila(cuenta, debe + haber, contabilidad::TextoCampo(&regla, "Tipo"), contabilidad::TextoCampo(&regla, "CuentaRefleja"));
        else if ((EsDelDebe && haber > 0) || (!EsDelDebe && debe >= 0))
            agregada = AgregarFila(cuenta, debe + haber, QStringLiteral("Directo"), QString());
        // Only rows the table accepted count towards suma. A repeated target that was skipped must
        // not, or the shares of the remaining rows would no longer add up to the whole.
        if (agregada) {
            suma += debe + haber;
            alguna = true;
        }
    }
    if (!alguna) return false;
    // Each row's share of the earlier distribution applied to this item's amount.
    m_cargando = true;
    // Rows of 60 and 40 make suma 100; with ImporteOrigen 250 their shares 0.6 and 0.4 become 150
    // and 100. Each share is rounded on its own and no difference is carried over.
    for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
        double parte = Temporal->FieldByName(QStringLiteral("Importe"))->AsFloat() / suma;
        // A suma of 0 makes the division infinite or not a number; such a share becomes 0 instead
        // of reaching the field.
        if (!std::isfinite(parte)) parte = 0;
        Temporal->Edit();
        Temporal->FieldByName(QStringLiteral("Importe"))->SetAsFloat(RedondearImporte(parte * ImporteOrigen));
        Temporal->Post();
    }
    // The flag can drop already, because after a true result InicializaDatos adds no more rows.
    m_cargando = false;
    return true;
}

void TfCONTIANA::InicializaDatos()
{
    m_cargando = true;
    try {
        VaciarTemporal();
        // The registers are searched only for the kind "Documento"; every other kind, an empty one
        // included, goes straight to the rules.
        const bool porDocumento = TipoRepartoAnalitica == QLatin1String("Documento") && RepartoPorDocumento();
        if (!porDocumento) RepartoPorReglas();
    } catch (...) {
        // The flag must fall on failure too, or later edits by the user would pass without checks
        // or titles.
        m_cargando = false;
        throw;
    }
    m_cargando = false;
    // With nullptr the check mark stays as it is and only the grid's options are applied again.
    SeleccionMultipleClick(nullptr);
    Temporal->First();
    // The titles were held back during the load, and First need not cause a scroll if the cursor
    // is already there, so they are refreshed explicitly.
    DSTemporalDataChange();
    pbConforme->setFocus();
}

void TfCONTIANA::InicializaDatosCC()
{
    m_cargando = true;
    try {
        VaciarTemporal();
        RepartoPorReglas();
        const double suma = SumaImportes();
        // The first row absorbs the whole difference. Three rules of 33.33 % on 100, rounded to
        // cents, add up to 99.99, so the first row becomes 33.34; rules covering only 80 % would
        // give it the missing 20 as well. The tolerance keeps floating-point noise from counting
        // as a difference.
        if (std::fabs(suma - ImporteOrigen) > 0.00001 && !Temporal->IsEmpty()) {
            Temporal->First();
            Temporal->Edit();
            TField *importe = Temporal->FieldByName(QStringLiteral("Importe"));
            importe->SetAsFloat(RedondearImporte(importe->AsFloat() + ImporteOrigen - suma));
            Temporal->Post();
        }
    } catch (...) {
        m_cargando = false;
        throw;
    }
    m_cargando = false;
    SeleccionMultipleClick(nullptr);
    Temporal->First();
    pbConforme->setFocus();
}

// Gives 0 when the table is closed or there is no ModuloDatos, which callers cannot tell from rows
// that really add up to 0.
double TfCONTIANA::SumaImportes()
{
    if (!Temporal->Active() || !ModuloDatos) return 0;
    return ModuloDatos->SumaColumnaTabla(Temporal, QStringLiteral("CuentaAnalitica"), QString(), QStringLiteral("Importe"));
}

void TfCONTIANA::pbConformeClick(QObject *)
{
    // The pending row is posted first so that its amount is part of the sum checked below and the
    // caller finds it in Temporal.
    if (EnEdicion(Temporal)) {
        try {
            Temporal->Post();
        } catch (const std::exception &) {
            // Refused by the row's checks: the row stays in edit and the dialog open.
            return;
        }
    }
    // Only the cost-centre mode insists on a full distribution; in the analytic mode the dialog
    // accepts a sum that differs from ImporteOrigen.
    if (m_modoCC && std::fabs(SumaImportes() - ImporteOrigen) > 0.00001) {
        MensajeSegunSilencio(QStringLiteral("¡La suma de importes no coincide con el importe a repartir!"));
        return;
    }
    SetModalResult(TModalResult::mrOk);
    Close();
}

// Does not close the dialog: it throws the user's changes away and builds the proposal again,
// using the current TipoRepartoAnalitica.
void TfCONTIANA::pbCancelarClick(QObject *)
{
    if (m_modoCC) InicializaDatosCC();
    else InicializaDatos();
}

void TfCONTIANA::pbSalirClick(QObject *)
{
    // The caller reads its rows from Temporal, so leaving without acceptance also empties it.
    VaciarTemporal();
    SetModalResult(TModalResult::mrCancel);
    Close();
}

// Unlike pbSalirClick, this neither empties the rows nor sets a modal result.
void TfCONTIANA::Salir1Click(QObject *)
{
    Close();
}

void TfCONTIANA::BuscarDatosDBEdit(QObject *) {}

// Tabla, Columna and Clave go into the statement as they stand and must be fixed names from the
// code; only Codigo is written as a literal. An empty code gives an empty title without a query.
QString TfCONTIANA::Titulo(const QString &Tabla, const QString &Columna, const QString &Clave, const QString &Codigo)
{
    if (Codigo.isEmpty()) return QString();
    return Valor(QStringLiteral("SELECT ") + Columna + QStringLiteral(" FROM ") + DBNameTablaSQL + Tabla
                 + QStringLiteral(" WITH(NOLOCK) WHERE ") + Clave + QStringLiteral(" = ") + Literal(Codigo));
}

bool TfCONTIANA::ValidarColumna(const QString &Campo)
{
    // Outside an edit there is nothing new to check, and rows being loaded come from stored rules
    // or entries, so both cases pass.
    if (m_cargando || !EnEdicion(Temporal)) return true;
    const QString valor = Temporal->FieldByName(Campo)->AsString().trimmed();
    bool correcto = true;
    if (Campo.compare(QLatin1String("CuentaAnalitica"), Qt::CaseInsensitive) == 0) {
        if (m_modoCC) {
            if (Valor(QStringLiteral("SELECT CodigoCentro FROM ") + DBNameTablaSQL
                      + QStringLiteral("CCOSTE WITH(NOLOCK) WHERE CodigoCentro = ") + Literal(valor))
                    .isEmpty()) {
                MensajeSegunSilencio(QStringLiteral("No existe el Centro de Coste"));
                return false;
            }
            return true;
        }
        // The analytic account is looked up even when empty, while an empty CuentaRefleja is
        // accepted further down without a query.
        if (Valor(QStringLiteral("SELECT Codigo FROM ") + DBNameTablaSQL + QStringLiteral("CUENTA WHERE Codigo = ") + Literal(valor))
                .isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("No existe la Cuenta Analítica"));
            correcto = false;
        }
        // The titles are refreshed for a refused code too, so the labels follow what is in the
        // row.
        MostrarTitulos();
    } else if (Campo.compare(QLatin1String("CuentaRefleja"), Qt::CaseInsensitive) == 0) {
        if (m_modoCC) return true;
        if (!valor.isEmpty()
            && Valor(QStringLiteral("SELECT Codigo FROM ") + DBNameTablaSQL + QStringLiteral("CUENTA WHERE Codigo = ") + Literal(valor))
                   .isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("No existe la Cuenta Refleja"));
            correcto = false;
        }
        MostrarTitulos();
    }
    if (!correcto) return false;
    // A column with a pick list takes only its values (the type, shown in the analytic mode).
    TColumn *columna = ContianaColumna(DBGrid1, Campo);
    // An empty Tipo is refused here in the analytic mode, since the list has no empty entry. In
    // the cost-centre mode the column is hidden, and the empty Tipo of its rows passes.
    if (columna && columna->Visible() && !columna->PickList().isEmpty() && !columna->PickList().contains(valor)) {
        MensajeSegunSilencio(QStringLiteral("¡ El valor \"") + valor + QStringLiteral("\" de la columna \"")
                             + columna->Title().Caption() + QStringLiteral("\" no es correcto !"));
        return false;
    }
    return true;
}

// Repeats the column checks for the whole row, because a row can be posted without leaving each
// cell. EAbort stops the Post without a second message, ValidarColumna having shown its own.
// Importe has neither a lookup nor a pick list and so passes.
void TfCONTIANA::TemporalBeforePost(TDataSet *)
{
    for (const char *campo : {"CuentaAnalitica", "Importe", "Tipo", "CuentaRefleja"})
        if (!ValidarColumna(QString::fromLatin1(campo))) throw EAbort();
}

void TfCONTIANA::DBGrid1ColExit(QObject *)
{
    const TField *f = DBGrid1->SelectedField();
    // The exception keeps the user in the column; no selected field means nothing to check.
    if (f && !ValidarColumna(f->FieldName())) throw EAbort();
}

void TfCONTIANA::TemporalNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName(QStringLiteral("Tipo"))->SetAsString(QStringLiteral("Directo"));
    if (m_cargando) return;
    const double suma = SumaImportes();
    // Proposes what is still to be distributed: with 1000 to share and rows adding up to 600, the
    // new row starts at 400. Once the sum reaches ImporteOrigen the amount is left unset.
    if (ImporteOrigen > suma) DataSet->FieldByName(QStringLiteral("Importe"))->SetAsFloat(RedondearImporte(ImporteOrigen - suma));
}

void TfCONTIANA::TemporalCalcFields(TDataSet *DataSet)
{
    // The description follows CuentaAnalitica in both modes; only the table searched changes,
    // CCOSTE or CUENTA. Each calculation for a row with a code runs a statement.
    const QString codigo = contabilidad::TextoCampo(DataSet, "CuentaAnalitica");
    const QString titulo = m_modoCC ? Titulo(QStringLiteral("CCOSTE"), QStringLiteral("Descripcion"), QStringLiteral("CodigoCentro"), codigo)
                                    : Titulo(QStringLiteral("CUENTA"), QStringLiteral("Titulo"), QStringLiteral("Codigo"), codigo);
    DataSet->FieldByName(QStringLiteral("DescripcionCCoste"))->SetAsString(titulo);
}

void TfCONTIANA::MostrarTitulos()
{
    // A table without posted rows may have its first row in edit; its codes are then shown instead
    // of clearing the labels.
    if (m_modoCC || !Temporal->Active() || (Temporal->IsEmpty() && !EnEdicion(Temporal))) {
        TituloCuentaAnalitica->setText(QString());
        TituloCuentaRefleja->setText(QString());
        return;
    }
    TituloCuentaAnalitica->setText(Titulo(QStringLiteral("CUENTA"), QStringLiteral("Titulo"), QStringLiteral("Codigo"),
                                          contabilidad::TextoCampo(Temporal, "CuentaAnalitica")));
    TituloCuentaRefleja->setText(Titulo(QStringLiteral("CUENTA"), QStringLiteral("Titulo"), QStringLiteral("Codigo"),
                                        contabilidad::TextoCampo(Temporal, "CuentaRefleja")));
}

// Runs after each scroll. Skipping it during a load saves up to two title queries per row passed.
void TfCONTIANA::DSTemporalDataChange()
{
    if (!m_cargando) MostrarTitulos();
}

void TfCONTIANA::DBGrid1DblClick(QObject *)
{
    // In multiple selection the grid is read-only, and a double click must not start an edit
    // there.
    if (!Temporal->Active() || DBGrid1->ReadOnly()) return;
    const TField *f = DBGrid1->SelectedField();
    if (!f) return;
    const QString campo = f->FieldName();
    QString tabla;
    if (campo == QLatin1String("CuentaAnalitica")) tabla = m_modoCC ? QStringLiteral("CCOSTE") : QStringLiteral("CUENTA");
    else if (campo == QLatin1String("CuentaRefleja") && !m_modoCC) tabla = QStringLiteral("CUENTA");
    // The row enters edit before the field is considered, so a double click on a column without a
    // lookup, such as Importe, still opens it for editing.
    if (!EnEdicion(Temporal)) Temporal->Edit();
    if (tabla.isEmpty()) return;
    const Variant elegido = BuscarRegistro(tabla, 0, QString());
    // The first element is taken as the code. An empty choice leaves the field untouched; a chosen
    // code is checked later, on leaving the column or posting.
    if (elegido.isArray() && elegido.count() > 0) Temporal->FieldByName(campo)->SetAsString(elegido[0].toString().trimmed());
}

void TfCONTIANA::SeleccionMultipleClick(QObject *Sender)
{
    // Switching could make the grid read-only with a row still in edit, so the user has to finish
    // that edit first.
    if (EnEdicion(Temporal)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe grabar o cancelar la edición previamente!"));
        return;
    }
    DBGrid1->SelectedRows().Clear();
    if (Sender && Sender == SeleccionMultiple) SeleccionMultiple->SetChecked(!SeleccionMultiple->Checked());
    // The options are read, changed and written back so that those not named here keep their
    // state. Row selection and cell editing exclude each other: each branch sets one and removes
    // the other.
    TDBGridOptions opciones = DBGrid1->Options();
    if (SeleccionMultiple->Checked()) {
        opciones |= TDBGridOption::dgRowSelect | TDBGridOption::dgMultiSelect;
        opciones &= ~TDBGridOptions(TDBGridOption::dgEditing);
        DBGrid1->SetOptions(opciones);
        DBGrid1->SetReadOnly(true);
    } else {
        opciones &= ~TDBGridOptions(TDBGridOption::dgRowSelect | TDBGridOption::dgMultiSelect);
        opciones |= TDBGridOption::dgEditing;
        DBGrid1->SetOptions(opciones);
        DBGrid1->SetReadOnly(false);
    }
}

void TfCONTIANA::PopupMenu1Popup(QObject *)
{
    // The caption announces what InicializarRepartoClick will do next, so both must test the same
    // conditions: from "Manual" it goes to the document's distribution, otherwise back to the
    // original one.
    if (m_modoCC || TipoRepartoAnalitica != QLatin1String("Manual"))
        InicializarReparto->SetCaption(QStringLiteral("&Inicializar el Reparto Original"));
    else
        InicializarReparto->SetCaption(QStringLiteral("&Inicializar el Reparto por Documento"));
}

void TfCONTIANA::InicializarRepartoClick(QObject *)
{
    if (m_modoCC) {
        InicializaDatosCC();
        return;
    }
    // Each click swaps the kind: "Manual" becomes "Documento", and any other value becomes
    // "Manual", which InicializaDatos resolves through the rules. The new kind stays in force for
    // pbCancelarClick.
    TipoRepartoAnalitica = TipoRepartoAnalitica == QLatin1String("Manual") ? QStringLiteral("Documento") : QStringLiteral("Manual");
    InicializaDatos();
}
