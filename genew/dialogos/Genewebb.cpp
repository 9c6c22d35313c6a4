/*
 * Takes the address typed in the bar to the user's browser or to the built-in text view. The
 * button and Enter both end in Ir(), which sorts the text by its scheme; the back and forward
 * buttons walk the history of WebBrowser1, so web addresses opened outside do not appear there.
 * The global fGENEWEBB is set by the constructor and cleared by the destructor.
 */
#include "genew/dialogos/Genewebb.h"

#include "ui_Genewebb.h"

#include "genew/dialogos/DialogoModal.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiVentanas.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

TfGENEWEBB *fGENEWEBB = nullptr;

namespace {

bool EsDireccionWeb(const QString &Direccion)
{
    return Direccion.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || Direccion.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

TfGENEWEBB::TfGENEWEBB(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEWEBB)
{
    ui->setupUi(this);
    PanelControl = ui->PanelControl;
    LabelURL = ui->LabelURL;
    URL = ui->URL;
    pbAplicar = ui->pbAplicar;
    pbAnterior = ui->pbAnterior;
    pbSiguiente = ui->pbSiguiente;
    WebBrowser1 = ui->WebBrowser1;
    fGENEWEBB = this;

    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbAnterior->OnClick = [this](QObject *s) { pbAnteriorClick(s); };
    pbSiguiente->OnClick = [this](QObject *s) { pbSiguienteClick(s); };
    connect(URL, &QLineEdit::returnPressed, this, [this] { Ir(); });
    // Escape closes the viewer, as its close button does.
    EscapeCancela(*this, [this] { Close(); });

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    Create();
}

TfGENEWEBB::~TfGENEWEBB()
{
    // A window created later may have taken over the global, which then stays as it is.
    if (fGENEWEBB == this) fGENEWEBB = nullptr;
    delete ui;
}

void TfGENEWEBB::Ir()
{
    const QString direccion = URL->text().trimmed();
    if (EsDireccionWeb(direccion)) {
        // Nothing to open while only the scheme is written.
        if (direccion.section(QStringLiteral("://"), 1).isEmpty()) return;
        AbrirConProgramaDelUsuario(direccion);
        return;
    }
    if (direccion.isEmpty()) {
        WebBrowser1->clear();
        return;
    }
    const QUrl url = direccion.contains(QLatin1String("://")) ? QUrl(direccion) : QUrl::fromLocalFile(direccion);
    // Setting the source already shown would not read it again, so the same address is reloaded
    // and changes on disk appear.
    if (url == WebBrowser1->source()) WebBrowser1->reload();
    else WebBrowser1->setSource(url);
}

void TfGENEWEBB::pbAplicarClick(QObject *)
{
    Ir();
}

void TfGENEWEBB::pbAnteriorClick(QObject *)
{
    WebBrowser1->backward();
}

void TfGENEWEBB::pbSiguienteClick(QObject *)
{
    WebBrowser1->forward();
}

void TfGENEWEBB::FormCreate(QObject *)
{
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->ConfigurarForm(this);
    }
    // Centring needs the final size, hence after the sizing above.
    CentrarSobrePrincipal(this);
}

void TfGENEWEBB::FormClose(QObject *, TCloseAction &Action)
{
    Action = TCloseAction::caFree;
}
