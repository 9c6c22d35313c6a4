/*
 * Completes a web address when the form is shown and passes it to the data module for opening in
 * the browser. The caller sets UrlWeb, and Filtro if wanted, before showing; FormShow rewrites
 * both in place, and the refresh button sends the finished address again through Navegar.
 */
#include "genew/dialogos/Genewcrm.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Genewcrm.h"

TfGENEWCRM::TfGENEWCRM(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEWCRM)
{
    ui->setupUi(this);
    Panel1 = ui->Panel1;
    pbRefrescar = ui->pbRefrescar;
    WebBrowser1 = ui->WebBrowser1;
    pbRefrescar->OnClick = [this](QObject *s) { pbRefrescarClick(s); };

    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfGENEWCRM::~TfGENEWCRM()
{
    delete ui;
}

void TfGENEWCRM::FormCreate(QObject *)
{
    if (fGENEINIC) {
        fGENEINIC->ConfigurarForm(this);
        fGENEINIC->SetInternacionalizacion(this, QString());
    }
    EsRefrescarPagina = false;
    // Follows ConfigurarForm, so this size replaces one set there.
    SetBounds(Left(), Top(), 1024, 768);
}

void TfGENEWCRM::FormShow(QObject *)
{
    if (UrlWeb.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡ La Url no es correcta !"));
        SetModalResult(TModalResult::mrAbort);
        return;
    }
    if (!UrlWeb.contains(QLatin1String("://"))) UrlWeb = QStringLiteral("http://") + UrlWeb;
    if (!Filtro.isEmpty()) {
        // Both members are overwritten here, so they must be set anew before the same form is
        // shown a second time.
        Filtro = EncriptarTextoKRM(Filtro, QStringLiteral("HEX"));
        UrlWeb += QStringLiteral("&filtro=") + Filtro;
    }
    Navegar();
}

void TfGENEWCRM::Navegar()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AbrirPaginaWeb"));
    // Written before the attempt, so a refused address stays readable next to the warning.
    WebBrowser1->SetCaption(UrlWeb);
    if (!ModuloDatos->AbrirPaginaWeb(UrlWeb)) MensajeSegunSilencio(QStringLiteral("¡ La Url no es correcta !"));
}

void TfGENEWCRM::pbRefrescarClick(QObject *)
{
    // The page is the browser's: opening the address again shows it anew.
    EsRefrescarPagina = true;
    Navegar();
    EsRefrescarPagina = false;
}

void TfGENEWCRM::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift, QString(), QString());
}

void TfGENEWCRM::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key, QString(), QString());
}
