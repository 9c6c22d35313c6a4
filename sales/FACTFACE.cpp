// TfFACTFACE: the administrative centres of a Facturae invoice, proposed from CENTRO by role,
// chosen through the record search or typed, and the schema version.
#include "sales/FACTFACE.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_FACTFACE.h"

#include <QColor>
#include <QPalette>
#include <QRadioButton>

namespace {

// The warning of an empty code, by role; the proposing body (04) is not required.
const char *const kAvisosRol[] = {"Debe rellanar el dato de Oficina Contable", "Debe rellanar el dato de Organo Gestor",
                                  "Debe rellanar el dato de Unidad Tramitadora", nullptr};

// The rows of a statement on the company database; empty when it fails.
QString Filas(const QString &Sentencia)
{
    // Failure comes back through the by-reference flag, so the flag decides whether the text is
    // used. Callers see a failed statement exactly like one that found no rows.
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString(), fallida);
    return fallida ? QString() : r;
}

// A count answers with a single row, so its first line is the number: "3" followed by a line break
// gives 3. A failed statement gives an empty text, which toInt turns into 0, and FormShow then
// proposes nothing.
int Cuenta(const QString &Sentencia)
{
    return Filas(Sentencia).section(kCRLF, 0, 0).trimmed().toInt();
}

} // namespace

// The position in this list is the role number used all through the dialog: 0 is "01-Oficina
// Contable", 3 is "04-Organo Proponente". FormShow compares these texts with TipoRol as they
// stand, so a changed word or space here stops matching the stored centres. Codigo, Nombre and
// kAvisosRol follow the same order and must change with it.
const QStringList &TfFACTFACE::RolesCentro()
{
    static const QStringList roles{QStringLiteral("01-Oficina Contable"), QStringLiteral("02-Organo Gestor"),
                                   QStringLiteral("03-Unidad Tramitadora"), QStringLiteral("04-Organo Proponente")};
    return roles;
}

TfFACTFACE::TfFACTFACE(QObject *Owner) : TForm(Owner, TFormStyle::fsNormal), ui(new Ui::TfFACTFACE)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTFACE"));
    // These public members only alias the widgets that setupUi has just built, so the caller can
    // read the codes without knowing the generated class.
    EditOficinaContable = ui->EditOficinaContable;
    EditNombreOficinaContable = ui->EditNombreOficinaContable;
    EditOrganoGestor = ui->EditOrganoGestor;
    EditNombreOrganoGestor = ui->EditNombreOrganoGestor;
    EditUnidadTramitadora = ui->EditUnidadTramitadora;
    EditNombreUnidadTramitadora = ui->EditNombreUnidadTramitadora;
    EditOrganoProponente = ui->EditOrganoProponente;
    EditNombreOrganoProponente = ui->EditNombreOrganoProponente;
    Esquemav32 = ui->Esquemav32;
    Esquemav321 = ui->Esquemav321;
    Esquemav322 = ui->Esquemav322;
    pbEnviar_GeneraYEnviaFacturae = ui->pbEnviar_GeneraYEnviaFacturae;
    pbSalir = ui->pbSalir;

    // The names are shown, not edited: grey boxes whose text stays readable.
    for (TEdit *nombre : {EditNombreOficinaContable, EditNombreOrganoGestor, EditNombreUnidadTramitadora,
                          EditNombreOrganoProponente}) {
        QPalette paleta = nombre->palette();
        // The colours go to the Disabled group alone, so they show only while the box is disabled.
        paleta.setColor(QPalette::Disabled, QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
        nombre->setPalette(paleta);
    }

    CentroAdministrativo = new TKRMTable(this);
    CentroAdministrativo->setObjectName(QStringLiteral("CentroAdministrativo"));
    CentroAdministrativo->SetTableName(QStringLiteral("CENTRO"));

    EditOficinaContable->OnDblClick = [this](QObject *s) { EditOficinaContableDblClick(s); };
    EditOrganoGestor->OnDblClick = [this](QObject *s) { EditOrganoGestorDblClick(s); };
    EditUnidadTramitadora->OnDblClick = [this](QObject *s) { EditUnidadTramitadoraDblClick(s); };
    EditOrganoProponente->OnDblClick = [this](QObject *s) { EditOrganoProponenteDblClick(s); };
    EditOficinaContable->OnExit = [this](QObject *s) { EditOficinaContableExit(s); };
    EditOrganoGestor->OnExit = [this](QObject *s) { EditOrganoGestorExit(s); };
    EditUnidadTramitadora->OnExit = [this](QObject *s) { EditUnidadTramitadoraExit(s); };
    EditOrganoProponente->OnExit = [this](QObject *s) { EditOrganoProponenteExit(s); };
    pbEnviar_GeneraYEnviaFacturae->OnClick = [this](QObject *s) { pbEnviar_GeneraYEnviaFacturaeClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };

    SetPosition(TPosition::poMainFormCenter);
    SetKeyPreview(true);
    FijarTamanoDelDiseno();
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Create() comes last, once the edits, the table and the handlers are in place: FormCreate
    // opens the form's tables and needs CentroAdministrativo already pointing at CENTRO.
    Create();
}

TfFACTFACE::~TfFACTFACE()
{
    // This frees only the generated object that holds the pointers; the widgets are children of
    // the form and Qt destroys them with it.
    delete ui;
}

// Rol indexes the array unchecked, so it must be 0 to 3. The order must match the one in Nombre,
// or a centre's code and name would land in different roles.
TEdit *TfFACTFACE::Codigo(int Rol) const
{
    TEdit *const e[] = {EditOficinaContable, EditOrganoGestor, EditUnidadTramitadora, EditOrganoProponente};
    return e[Rol];
}

TEdit *TfFACTFACE::Nombre(int Rol) const
{
    TEdit *const e[] = {EditNombreOficinaContable, EditNombreOrganoGestor, EditNombreUnidadTramitadora,
                        EditNombreOrganoProponente};
    return e[Rol];
}

void TfFACTFACE::FormCreate(QObject *)
{
    // The centres are read by the dialog's own statements too.
    CrearTablasQueFaltan({"CENTRO"});
    // CENTRO has to exist by now, because CentroAdministrativo is opened on it here.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
}

void TfFACTFACE::FormShow(QObject *)
{
    // Zero means that the caller set no customer; all the edits then stay as they are.
    if (ClienteOmision == 0) return;
    const QString cliente = QString::number(ClienteOmision);
    const QString desde = QStringLiteral("FROM CENTRO   WHERE CodigoCliente = ") + cliente;
    // Splits a row at the bar: "A1|Town Hall" puts A1 in the role's code edit and Town Hall in its
    // name edit.
    auto rellenar = [this](int rol, const QString &fila) {
        Codigo(rol)->setText(ObtenerElemento(0, fila, QStringLiteral("|")).trimmed());
        Nombre(rol)->setText(ObtenerElemento(1, fila, QStringLiteral("|")).trimmed());
    };
    // 1, 2.
    if (Cuenta(QStringLiteral("SELECT Count(*) ") + desde) == 1) {
        const QString fila = Filas(QStringLiteral("SELECT CodigoCentro, Nombre ") + desde).section(kCRLF, 0, 0);
        // One centre serves for the four roles, whatever its own TipoRol says, so the search by
        // role below is skipped.
        for (int rol = 0; rol < 4; ++rol) rellenar(rol, fila);
        return;
    }
    // 3.
    for (int rol = 0; rol < 4; ++rol) {
        const QString donde = desde + QStringLiteral(" AND ") + QStringLiteral("  TipoRol = ") + Entrecomillar(RolesCentro()[rol]);
        // A role with no centre or with several is left for the user. With two centres of role 01
        // and one of role 02, the total is 3, role 0 counts 2 and is skipped, role 1 is filled,
        // and roles 2 and 3 count 0.
        if (Cuenta(QStringLiteral("SELECT Count(*) ") + donde) != 1) continue;
        rellenar(rol, Filas(QStringLiteral("SELECT CodigoCentro, Nombre ") + donde).section(kCRLF, 0, 0));
    }
}

// Shared by the search and by leaving a code. The code edit is rewritten too, with the stored
// code, so both edits come from the same record.
bool TfFACTFACE::MostrarCentro(int Rol, const QString &Posicion)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    const Variant centro =
        ModuloDatos->MirarRegistroSinTabla(QStringLiteral("CENTRO"), Posicion, QStringLiteral("CodigoCentro;Nombre"));
    // Both values are needed; checking before the first setText keeps the pair from being half
    // replaced.
    if (!centro.isArray() || centro.count() < 2) return false;
    Codigo(Rol)->setText(centro[0].toString().trimmed());
    Nombre(Rol)->setText(centro[1].toString().trimmed());
    return true;
}

void TfFACTFACE::ElegirCentro(int Rol)
{
    // This check is outside the try block, so a missing search reaches the caller as an exception,
    // while a failed look-up further down is swallowed.
    if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
    // Every centre of the customer is offered, whatever its role.
    const Variant elegido = fGENEINIC->BuscarRegistroConFiltro(
        QStringLiteral("CENTRO"), 0, QStringLiteral("(CodigoCliente = ") + QString::number(ClienteOmision) + u')', QString());
    // Without a key of two values nothing was chosen, and the role keeps its texts.
    if (!elegido.isArray() || elegido.count() < 2) return;
    try {
        // The first two values of the result form the key position, customer and centre: 120 and
        // A1 give "120;A1".
        MostrarCentro(Rol, elegido[0].toString().trimmed() + u';' + elegido[1].toString().trimmed());
    } catch (const std::exception &) {
        // A failed look-up leaves the edits as they were.
    }
}

// Completes a typed code with its name. An empty code only warns, and role 3 has a null entry in
// kAvisosRol, so it passes silently.
void TfFACTFACE::SalirDeCodigo(int Rol)
{
    const QString codigo = Codigo(Rol)->text().trimmed();
    if (codigo.isEmpty()) {
        if (kAvisosRol[Rol]) MensajeSegunSilencio(QString::fromUtf8(kAvisosRol[Rol]));
        return;
    }
    try {
        // The user types only the centre, so the customer is put in front to make the full key.
        MostrarCentro(Rol, QString::number(ClienteOmision) + u';' + codigo);
    } catch (const std::exception &) {
        // A failed look-up leaves the name as it was.
    }
}

void TfFACTFACE::EditOficinaContableDblClick(QObject *)
{
    ElegirCentro(0);
}

void TfFACTFACE::EditOrganoGestorDblClick(QObject *)
{
    ElegirCentro(1);
}

void TfFACTFACE::EditUnidadTramitadoraDblClick(QObject *)
{
    ElegirCentro(2);
}

void TfFACTFACE::EditOrganoProponenteDblClick(QObject *)
{
    ElegirCentro(3);
}

void TfFACTFACE::EditOficinaContableExit(QObject *)
{
    SalirDeCodigo(0);
}

void TfFACTFACE::EditOrganoGestorExit(QObject *)
{
    SalirDeCodigo(1);
}

void TfFACTFACE::EditUnidadTramitadoraExit(QObject *)
{
    SalirDeCodigo(2);
}

void TfFACTFACE::EditOrganoProponenteExit(QObject *)
{
    SalirDeCodigo(3);
}

void TfFACTFACE::pbEnviar_GeneraYEnviaFacturaeClick(QObject *)
{
    SetModalResult(TModalResult::mrYes);
}

// Accion is set before the dialog closes, so the caller can tell this button from other ways of
// cancelling.
void TfFACTFACE::pbSalirClick(QObject *)
{
    Accion = QStringLiteral("Salir");
    SetModalResult(TModalResult::mrCancel);
    if (isVisible()) Close();
}

void TfFACTFACE::FormClose(QObject *, TCloseAction &Action)
{
    // Closing releases the form, so each invoice needs a new instance.
    Action = TCloseAction::caFree;
}

void TfFACTFACE::BuscarDatosDBEdit(QObject *) {}

void TfFACTFACE::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // Only Shift, Ctrl and Alt are masked in: the keypad's Enter carries Qt's KeypadModifier and
    // must still count as plain Enter.
    const bool sinModificador = (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier;
    // Key is a reference, so the form goes on with Tab in place of Enter.
    if (IntroComoTabulador && sinModificador && (Key == Qt::Key_Return || Key == Qt::Key_Enter)) Key = Qt::Key_Tab;
    if (Key == Qt::Key_F2) BuscarDatosDBEdit(Sender);
}

void TfFACTFACE::FormKeyPress(QObject *, QChar &Key)
{
    // The dialog holds no data grid: Enter moves on to the next control.
    if (!IntroComoTabulador || Key != QChar(u'\r')) return;
    // The character is cleared so that Enter does nothing more after the focus has moved.
    Key = QChar();
    focusNextChild();
}
