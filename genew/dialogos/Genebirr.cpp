// TBusquedaIrregularidades: the shared controls, creation, option buttons and standard handlers
// of the irregularity searches; TfGENEBIRR: the global search's form and the order of its checks.
#include "genew/dialogos/Genebirr.h"

#include "ui_Genebirr.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QDate>
#include <type_traits>

TfGENEBIRR *fGENEBIRR = nullptr;

TBusquedaIrregularidades::TBusquedaIrregularidades(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild) {}

TBusquedaIrregularidades::~TBusquedaIrregularidades() = default;

// Call this after the derived form's setupUi, because the controls are looked up by name among the
// children that already exist.
void TBusquedaIrregularidades::EnlazarControles()
{
    // The type to search for is deduced from the member pointer passed in, so a control with the
    // right name but another class is not found. Q_ASSERT reports that in debug builds only.
    const auto control = [this](auto *&destino, const char *nombre) {
        destino = findChild<std::remove_reference_t<decltype(*destino)> *>(QString::fromLatin1(nombre));
        Q_ASSERT(destino);
    };
    control(DesdeFecha, "DesdeFecha");
    control(EmitirInforme, "EmitirInforme");
    control(CorregirIrregularidades, "CorregirIrregularidades");
    control(pbProcesar, "pbProcesar");
    control(pbSalir, "pbSalir");
    control(StatusBar1, "StatusBar1");
    StatusBar1->SetSimplePanel(true);
    pbProcesar->OnClick = [this](QObject *s) { pbProcesarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    // The option buttons: every button whose name begins with "pbActivar_Opciones" or
    // "pbDesactivar_Opciones".
    for (TSpeedButton *b : findChildren<TSpeedButton *>()) {
        // A new panel's buttons need only the right prefix to be wired, as with
        // "pbActivar_OpcionesComercial"; no code has to name them.
        if (b->objectName().startsWith(QLatin1String("pbActivar_Opciones")))
            b->OnClick = [this](QObject *s) { pbActivar_OpcionesClick(s); };
        else if (b->objectName().startsWith(QLatin1String("pbDesactivar_Opciones")))
            b->OnClick = [this](QObject *s) { pbDesactivar_OpcionesClick(s); };
    }
    SetKeyPreview(true);
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
}

void TBusquedaIrregularidades::PrepararBusqueda()
{
    FijarTamanoDelDiseno();
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    InformeGlobal.clear();
    // The search starts on the first of January of the previous year: in 2030 the field shows
    // 01/01/2029. The padding keeps the year at four digits.
    const int anio = QDate::currentDate().year() - 1;
    DesdeFecha->SetText(QStringLiteral("01/01/") + QString::number(anio).rightJustified(4, u'0'));
}

void TBusquedaIrregularidades::AplicarOpciones(QObject *Sender, bool Marcar)
{
    // The button's parent decides which boxes change, so a button must sit on the same panel as
    // its options. Boxes nested deeper in that panel are included. A sender that is no widget, or
    // has no parent, changes nothing.
    auto *boton = qobject_cast<QWidget *>(Sender);
    QWidget *panel = boton ? boton->parentWidget() : nullptr;
    if (!panel) return;
    // The name test leaves EmitirInforme and CorregirIrregularidades alone even if they share the
    // panel, as neither name contains "cb".
    for (TCheckBox *c : panel->findChildren<TCheckBox *>())
        if (c->objectName().contains(QLatin1String("cb"))) c->SetChecked(Marcar);
}

void TBusquedaIrregularidades::pbActivar_OpcionesClick(QObject *Sender)
{
    AplicarOpciones(Sender, true);
}

void TBusquedaIrregularidades::pbDesactivar_OpcionesClick(QObject *Sender)
{
    AplicarOpciones(Sender, false);
}

void TBusquedaIrregularidades::pbSalirClick(QObject *)
{
    Close();
}

void TBusquedaIrregularidades::FormActivate(QObject *)
{
    update();
}

void TBusquedaIrregularidades::BuscarDatosDBEdit(QObject *) {}

void TBusquedaIrregularidades::FormClose(QObject *, TCloseAction &Action)
{
    // Closing destroys the form instead of hiding it, so no pointer to it may be used afterwards;
    // the destructor of TfGENEBIRR resets the global one.
    Action = TCloseAction::caFree;
}

void TBusquedaIrregularidades::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TBusquedaIrregularidades::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

QString TBusquedaIrregularidades::FormatearTextoHTML(const QString &Opciones, const QString &Texto)
{
    // Red is tested first and wins if both colours are given. Texto is inserted as it stands, so
    // callers must escape stored values beforehand, as SeccionHuerfanos does with table names and
    // keys.
    if (Opciones.contains(QLatin1String("Color=Rojo")))
        return QStringLiteral("<font color=\"red\">") + Texto + QStringLiteral("</font>");
    if (Opciones.contains(QLatin1String("Color=Azul")))
        return QStringLiteral("<font color=\"blue\">") + Texto + QStringLiteral("</font>");
    return Texto;
}

// ---- TfGENEBIRR ------------------------------------------------------------------------------------

TfGENEBIRR::TfGENEBIRR(QObject *Owner) : TBusquedaIrregularidades(Owner), ui(new Ui::TfGENEBIRR)
{
    ui->setupUi(this);
    // The order matters: setupUi creates the controls, EnlazarControles finds the shared ones, and
    // OnCreate must be set before Create(), since PrepararBusqueda writes to DesdeFecha.
    EnlazarControles();
    PanelOpciones = ui->PanelOpciones;
    cbBuscarRegistrosDocumentacionElectronicaHuerfanos = ui->cbBuscarRegistrosDocumentacionElectronicaHuerfanos;
    cbBuscarRegistrosObjetosBinariosHuerfanos = ui->cbBuscarRegistrosObjetosBinariosHuerfanos;
    cbBuscarSeriesSolapadas = ui->cbBuscarSeriesSolapadas;
    pbActivar_OpcionesComercial = ui->pbActivar_OpcionesComercial;
    pbDesactivar_OpcionesComercial = ui->pbDesactivar_OpcionesComercial;
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
    // The first open form keeps the global pointer; a second one leaves it unchanged, and its
    // destructor does not clear it either.
    if (!fGENEBIRR) fGENEBIRR = this;
}

TfGENEBIRR::~TfGENEBIRR()
{
    if (fGENEBIRR == this) fGENEBIRR = nullptr;
    delete ui;
}

void TfGENEBIRR::FormCreate(QObject *)
{
    PrepararBusqueda();
}

QString TfGENEBIRR::TituloInforme() const
{
    return QStringLiteral("Informe de Búsqueda de Irregularidades Globales");
}

void TfGENEBIRR::EjecutarComprobaciones()
{
    // The order of these lines is the order of the sections in the report. The two orphan checks
    // can also delete what they find when correction is on; the series check only reports.
    if (cbBuscarRegistrosDocumentacionElectronicaHuerfanos->Checked()) BuscarRegistrosDocumentacionElectronicaHuerfanos();
    if (cbBuscarRegistrosObjetosBinariosHuerfanos->Checked()) BuscarRegistrosObjetosBinariosHuerfanos();
    if (cbBuscarSeriesSolapadas->Checked()) BuscarSeriesSolapadas();
}
