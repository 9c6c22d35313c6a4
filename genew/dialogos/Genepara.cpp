// TfGENEPARA: the controls bound to ParamGenerales with their pick lists, creation, saving,
// cancelling and closing.
#include "genew/dialogos/Genepara.h"

#include "ui_Genepara.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/dialogos/GeneparaAjustes.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduParametrosDefecto.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

// Edits the general parameters in place, in ParamGenerales, a table that belongs to the data
// module and is shared with it. The constructor fills the pick lists, masks the secrets and binds
// the controls by name; FormCreate then opens the table, sets pessimistic locking and adds a row
// of defaults if there is none. Saving checks the PDF resolution, posts, and only then passes the
// new numeric mask to the running program through PlantillasNumericas[0]; cancelling drops the
// edit. The lock type is a setting of the shared table, so the destructor puts the earlier one
// back through m_restaurar.
TfGENEPARA *fGENEPARA = nullptr;

namespace {

// Serves both as the first choice in the mask list and as the mask used on saving when the field
// is empty.
const QString kMascaraEstandar = QStringLiteral("#,###.##");
// The text stored in the row to mean no mask; pbGrabarClick turns it into an empty mask, which
// keeps it distinct from a field left blank.
const QString kNinguna = QStringLiteral("Ninguna");

// Both ends are included: Numeros(0, 3) gives "0", "1", "2", "3". The list is empty if Desde is
// greater than Hasta.
QStringList Numeros(int Desde, int Hasta)
{
    QStringList lista;
    for (int n = Desde; n <= Hasta; ++n) lista << QString::number(n);
    return lista;
}

// Every comma-joined combination of the signature modes, in their order: "Factura", "Nomina",
// "Factura,Nomina", "Factura-E" … "Factura,Nomina,Factura-E,TBAI".
QStringList ModosFirma()
{
    const QStringList modos = {QStringLiteral("Factura"), QStringLiteral("Nomina"), QStringLiteral("Factura-E"),
                               QStringLiteral("TBAI")};
    QStringList lista;
    // Each number from 1 to 15 is a set of modes, bit i standing for modos[i]. Thus 3 (binary
    // 0011) gives "Factura,Nomina" and 5 (0101) gives "Factura,Factura-E". Starting at 1 leaves
    // out the empty set. Changing the order of the modes changes the joined texts, and values
    // already stored in the old order would no longer match an entry.
    for (int combinacion = 1; combinacion < (1 << modos.size()); ++combinacion) {
        QStringList partes;
        for (int i = 0; i < modos.size(); ++i)
            if (combinacion & (1 << i)) partes << modos.at(i);
        lista << partes.join(u',');
    }
    return lista;
}

} // namespace

// Builds the window in a fixed order: designed controls, data source, pick lists, secret masking,
// binding, handlers, and last Create(). m_parametros stays null without a data module, and the
// window is still built, with a data source that has no dataset.
TfGENEPARA::TfGENEPARA(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfGENEPARA)
{
    ui->setupUi(this);
    // The members are shortcuts to widgets that setupUi has made as descendants of this form. The
    // form destroys them; deleting ui in the destructor frees only the structure that holds the
    // pointers.
    PageControl1 = ui->PageControl1;
    TabSheetGeneral = ui->TabSheetGeneral;
    TabSheetEMail = ui->TabSheetEMail;
    EditPlantillaNumericaStd = ui->EditPlantillaNumericaStd;
    EditOrganismoTributario = ui->EditOrganismoTributario;
    EditTipoLetraListados = ui->EditTipoLetraListados;
    EditResolucionImpresosPDF = ui->EditResolucionImpresosPDF;
    EditModoMargenBeneficio = ui->EditModoMargenBeneficio;
    EditMargenBeneficioManoObra = ui->EditMargenBeneficioManoObra;
    EditMargenBeneficioMaterial = ui->EditMargenBeneficioMaterial;
    EditMargenBeneficioExternos = ui->EditMargenBeneficioExternos;
    EditCodigoMonedaBase = ui->EditCodigoMonedaBase;
    EditCodigoMonedaEuro = ui->EditCodigoMonedaEuro;
    EditIntrastatActivado = ui->EditIntrastatActivado;
    EditPlantillaNumericaExt = ui->EditPlantillaNumericaExt;
    EditCfgCorreoElectronico = ui->EditCfgCorreoElectronico;
    EditTextoEMailEnvioDocs = ui->EditTextoEMailEnvioDocs;
    EditCfgIAG = ui->EditCfgIAG;
    PanelControl = ui->PanelControl;
    pbGrabar = ui->pbGrabar;
    pbCancelar = ui->pbCancelar;
    pbLimpiar_Contexto = ui->pbLimpiar_Contexto;

    if (ModuloDatos) m_parametros = ModuloDatos->ParamGenerales;
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(m_parametros);

    // The pick lists, before the controls show their fields.
    const QStringList siNo = {QStringLiteral("SI"), QStringLiteral("NO")};
    // One entry per combo: the column name without the "Edit" prefix, the values offered, and
    // whether the user may also type a value that is not in the list.
    const struct
    {
        const char *campo;
        QStringList valores;
        bool libre;
    } listas[] = {
        {"SolicitarCamposUsuario", siNo, false},
        {"PlantillaNumericaStd",
         {kMascaraEstandar, QStringLiteral("#,###.####"), QStringLiteral("#.##"), QStringLiteral("0.##"), kNinguna},
         false},
        {"ListarRestricciones", siNo, false},
        {"ValidarEntidadSucursal", siNo, false},
        {"OrganismoTributario",
         {QStringLiteral("Araba"), QStringLiteral("Bizkaia-240"), QStringLiteral("Bizkaia-240 (T)"),
          QStringLiteral("Bizkaia-140"), QStringLiteral("Bizkaia-140 (T)"), QStringLiteral("Gipuzkoa"),
          QStringLiteral("AEAT"), QStringLiteral("VRX"), QString()},
         false},
        {"TipoCombinacionTramas",
         {QStringLiteral("Standard"), QStringLiteral("Basica"), QStringLiteral("Combinada"),
          QStringLiteral("Blanco y Negro")},
         false},
        {"SolicitarDialogoImpresora", siNo, false},
        {"FmtVisualizacionPrevia",
         {QStringLiteral("Normal"), QStringLiteral("Pagina Completa"), QStringLiteral("Ancho Ajustado")}, false},
        {"TipoLetraListados", {QStringLiteral("Por Defecto")}, true},
        {"PrevisualizacionSinRegla", siNo, false},
        {"ControlImpresionGeneral",
         {QStringLiteral("Ninguno"), QStringLiteral("Advertencia"), QStringLiteral("Bloqueo"),
          QStringLiteral("Advertencia solo para Eliminar"), QStringLiteral("Bloqueo solo para Eliminar"),
          QStringLiteral("Por Impreso (Advertencia)"), QStringLiteral("Por Impreso (Bloqueo)"),
          QStringLiteral("Por Impreso (Advertencia solo para Eliminar)"),
          QStringLiteral("Por Impreso (Bloqueo solo para Eliminar)")},
         false},
        {"ResolucionImpresosPDF", {QStringLiteral("150"), QStringLiteral("300"), QStringLiteral("600")}, true},
        {"DtosCascadaVenta", siNo, false},
        {"IVARgoFinanciacionVenta", siNo, false},
        {"IncorporarDAmpliadaVenta", siNo, false},
        {"IncluirPortesEnDtosVenta", siNo, false},
        {"TarifaEnMonedaOriginal", siNo, false},
        {"CantidadUdAltVenta", siNo, false},
        {"UdAltVentaEnPedido", siNo, false},
        {"TipoIVAPortesVenta", Numeros(0, 5), false},
        {"PrioridadDtosLineaVenta", {QStringLiteral("Cliente"), QStringLiteral("Articulo")}, false},
        {"NumeroDtosLineaVenta", Numeros(0, 3), false},
        {"TipoPortesVenta", {QStringLiteral("Debidos"), QStringLiteral("Pagados"), QStringLiteral("En Factura")}, false},
        {"TipoComision",
         {QStringLiteral("Porcentaje"), QStringLiteral("Importe por Cantidad"), QStringLiteral("Importe Fijo")}, false},
        {"DtosCascadaCompra", siNo, false},
        {"IVARgoFinanciacionCompra", siNo, false},
        {"IncorporarDAmpliadaCompra", siNo, false},
        {"CantidadUdAltCompra", siNo, false},
        {"TipoIVAPortesCompra", Numeros(0, 5), false},
        {"PrioridadDtosLineaCompra", {QStringLiteral("Proveedor"), QStringLiteral("Articulo")}, false},
        {"NumeroDtosLineaCompra", Numeros(0, 3), false},
        {"TipoCambioInvertido", siNo, false},
        {"TipoUbicacionCertificado", {QStringLiteral("Interna"), QStringLiteral("Externa")}, false},
        {"ModoAplicHuellaDigital", ModosFirma(), false},
        {"ModoMargenBeneficio", {QString(), QStringLiteral("Simple"), QStringLiteral("Tabla")}, false},
    };
    for (const auto &l : listas) {
        // A column with no control, or whose control is not a combo, gives null here and its entry
        // is skipped without a message. A renamed control therefore loses its list silently.
        auto *combo = qobject_cast<TDBComboBox *>(Control(QString::fromLatin1(l.campo)));
        if (!combo) continue;
        // Only the report font and the PDF resolution are free entries. That is why pbGrabarClick
        // has to check the resolution, while the fixed lists limit what can be chosen.
        combo->SetStyle(l.libre ? TComboBoxStyle::csDropDown : TComboBoxStyle::csDropDownList);
        combo->SetItems(l.valores);
    }

    // The secret entries of the two settings fields are masked before any control shows them.
    if (m_parametros) {
        if (TField *campo = m_parametros->FindField(QStringLiteral("CfgCorreoElectronico")))
            ProtegerSecretos(campo, AjustesCorreoElectronico().Secretos);
        if (TField *campo = m_parametros->FindField(QStringLiteral("CfgIAG"))) ProtegerSecretos(campo, AjustesIAG().Secretos);
    }
    // Every bound control is named "Edit" + its column.
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString nombre = w->objectName();
        if (!nombre.startsWith(QLatin1String("Edit"))) continue;
        // Drops the four letters of "Edit": "EditCfgIAG" is bound to the column "CfgIAG". Renaming
        // a control in the design therefore changes the column it shows and saves.
        const QString campo = nombre.mid(4);
        if (auto *c = qobject_cast<TDBEdit *>(w)) c->SetDataSource(DataSource1), c->SetDataField(campo);
        else if (auto *c = qobject_cast<TDBComboBox *>(w)) c->SetDataSource(DataSource1), c->SetDataField(campo);
        else if (auto *c = qobject_cast<TDBLookupComboBox *>(w)) c->SetDataSource(DataSource1), c->SetDataField(campo);
        else if (auto *c = qobject_cast<TDBMemo *>(w)) c->SetDataSource(DataSource1), c->SetDataField(campo);
        else if (auto *c = qobject_cast<TDBCheckBox *>(w)) c->SetDataSource(DataSource1), c->SetDataField(campo);
    }
    // The row stores the currency's Codigo while the list shows its Descripcion. Both boxes share
    // the data module's currency source, and without the module they have no list.
    for (TDBLookupComboBox *moneda : {EditCodigoMonedaBase, EditCodigoMonedaEuro}) {
        moneda->SetKeyField(QStringLiteral("Codigo"));
        moneda->SetListField(QStringLiteral("Descripcion"));
        if (ModuloDatos) moneda->SetListSource(ModuloDatos->DSMoneda);
    }
    // The column holds text, so the box needs to know which value stands for each state.
    EditIntrastatActivado->SetValueChecked(QStringLiteral("SI"));
    EditIntrastatActivado->SetValueUnchecked(QStringLiteral("NO"));
    // The tax organisation is the company's; it is only shown here.
    EditOrganismoTributario->SetReadOnly(true);
    EditOrganismoTributario->setEnabled(false);
    const QString ayudaAjustes = QStringLiteral("Doble click o F2 para editar la configuración");
    for (TDBMemo *memo : {EditCfgCorreoElectronico, EditCfgIAG}) {
        memo->SetHint(ayudaAjustes);
        memo->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    }
    // F2 on the two memos and a double click on the font's box reach eventFilter through the
    // form's own key preview filter.
    connect(EditModoMargenBeneficio, &QComboBox::currentTextChanged, this, [this] { EditModoMargenBeneficioClick(EditModoMargenBeneficio); });
    CrearMenuPlantillas();

    pbGrabar->OnClick = [this](QObject *s) { pbGrabarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbLimpiar_Contexto->OnClick = [this](QObject *s) { pbLimpiar_ContextoClick(s); };
    SetKeyPreview(true);
    // The form keeps the size it was designed with.
    FijarTamanoDelDiseno();
    // The handlers are attached before Create() is called, so they are in place for anything it
    // triggers.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
    // Set after Create(), so code that runs during creation does not yet find this window through
    // the global pointer.
    fGENEPARA = this;
}

TfGENEPARA::~TfGENEPARA()
{
    // Runs while the members are still alive. Each entry undoes one change made to the shared
    // table, which goes on being used after this window is gone.
    for (const auto &restaurar : m_restaurar) restaurar();
    // Cleared only if it still points here, so that destroying an older window does not lose the
    // pointer to a newer one.
    if (fGENEPARA == this) fGENEPARA = nullptr;
    delete ui;
}

// Finds the control for a column at any depth of the form, or returns null if there is none.
QWidget *TfGENEPARA::Control(const QString &Campo) const
{
    return findChild<QWidget *>(QStringLiteral("Edit") + Campo);
}

void TfGENEPARA::FormCreate(QObject *)
{
    // 1. Every page shown, the margins as their mode says.
    for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, true);
    // Called directly because the combo's signal fires only when its text changes; a text that
    // stays the same would leave the margins as designed.
    EditModoMargenBeneficioClick(EditModoMargenBeneficio);
    // 2.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Without the table, the locking, the defaults and the choice of the first page and focus are
    // all skipped.
    if (!m_parametros) return;
    // The row is edited under its record lock: another workstation editing it keeps this form
    // from starting an edit. The previous lock type comes back at the end.
    m_tipoBloqueoAnterior = int(m_parametros->LockType());
    m_parametros->SetLockType(TLockType::ltPessimistic);
    // The closure keeps its own copy of the earlier type and a QPointer to the table, which turns
    // null if the table is destroyed before the window; the restore is then skipped.
    m_restaurar.push_back([tabla = QPointer<TKRMTable>(m_parametros), tipo = m_tipoBloqueoAnterior] {
        if (tabla) tabla->SetLockType(TLockType(tipo));
    });
    // 3. A table emptied since the company opened gets its row of defaults again.
    if (!m_parametros->Active()) TModuloDatosBase::AbrirEIniciarTabla(m_parametros);
    // Tested only on an open table, since the opening above may not have succeeded. The new row
    // takes the mask in use at this moment, and the refresh follows the insertion.
    if (m_parametros->Active() && TModuloDatos::EsTablaVacia(m_parametros)) {
        genemodu::AgregarParamGeneralesPorDefecto(m_parametros, PlantillasNumericas[0]);
        TModuloDatos::RefrescarTabla(m_parametros);
    }
    // 5.
    pbGrabar->setFocus();
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControl1, TabSheetGeneral);
    else PageControl1->setCurrentWidget(TabSheetGeneral);
}

// caFree has the form destroyed after closing, and so leads to the destructor that restores the
// lock type.
void TfGENEPARA::FormClose(QObject *, TCloseAction &Action)
{
    if (m_parametros) TModuloDatos::RefrescarTabla(m_parametros);
    Action = TCloseAction::caFree;
}

void TfGENEPARA::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEPARA::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

// Each step depends on the one before: the typed text goes into the row, the row is checked, then
// posted, and only a posted mask is published. An exception from Post leaves the method there,
// with the mask unchanged and the window open.
void TfGENEPARA::pbGrabarClick(QObject *)
{
    if (!m_parametros) return;
    // What is being typed reaches the row first.
    if (EnEdicion(m_parametros)) m_parametros->UpdateRecord();
    // 1.
    const TField *resolucion = m_parametros->FindField(QStringLiteral("ResolucionImpresosPDF"));
    // A missing column counts as 0, which the check below lets through.
    const int ppp = resolucion ? resolucion->AsInteger() : 0;
    // Zero is accepted as well as 72 and above: 50 is refused, while 0, 72 and 300 pass. On
    // refusal the method returns before posting, so the edit stays pending and can be corrected.
    if (ppp > 0 && ppp < 72) {
        MensajeSegunSilencio(QStringLiteral("¡La Resolución de Impresos en PDF no puede ser menor que 72!"));
        return;
    }
    // 2.
    if (EnEdicion(m_parametros)) m_parametros->Post();
    // 3.
    const TField *estandar = m_parametros->FindField(QStringLiteral("PlantillaNumericaStd"));
    const QString mascara = estandar ? estandar->AsString() : QString();
    // A blank field gives "#,###.##", "Ninguna" gives an empty mask, and anything else, such as
    // "0.##", is used as stored. This runs even when no edit was pending.
    PlantillasNumericas[0] = mascara.isEmpty() ? kMascaraEstandar : mascara == kNinguna ? QString() : mascara;
    // 4.
    if (QWidget *principal = generuti::FormularioPrincipal())
        EjecutarMetodoSinParametros(principal, QStringLiteral("SetOpcionesMenu"));
    // 5.
    if (fGENEINIC) fGENEINIC->ParametrosFormClose(this);
    else Close();
}

// The edit is dropped before closing, so FormClose refreshes a table that has no changes pending
// from this window.
void TfGENEPARA::pbCancelarClick(QObject *)
{
    if (m_parametros && EnEdicion(m_parametros)) m_parametros->Cancel();
    Close();
}

void TfGENEPARA::pbSalirClick(QObject *)
{
    Close();
}

// The three fixed margins can be edited only in "Simple" mode; "Tabla" or no choice disables them.
// Only their enabled state changes, and the stored values are kept.
void TfGENEPARA::EditModoMargenBeneficioClick(QObject *)
{
    const bool simple = EditModoMargenBeneficio->currentText() == QLatin1String("Simple");
    for (TDBEdit *margen : {EditMargenBeneficioManoObra, EditMargenBeneficioMaterial, EditMargenBeneficioExternos})
        margen->setEnabled(simple);
}

// Returns true only when the row really is in edit state, so callers must test the result before
// writing to a field. No table, a closed table or a failed Edit gives false.
bool TfGENEPARA::PonerEnEdicion()
{
    if (!m_parametros || !m_parametros->Active()) return false;
    try {
        // An edit already in progress is kept, along with its changes. With pessimistic locking,
        // Edit can throw when another workstation holds the row; the catch turns that into false.
        if (!EnEdicion(m_parametros)) m_parametros->Edit();
    } catch (const std::exception &) {
        return false;
    }
    return EnEdicion(m_parametros);
}
