/*
 * Edits one text in a modal form that ends with mrOk or mrCancel. The memo works with LF alone, so
 * SetTexto reduces the line breaks on the way in and Texto puts CR LF back on the way out. The
 * constructor sets the handlers before it calls Create, so they are in place for the form's
 * events. FormCreate copies FormatoVentanaTexto into the Old fields, and FormClose returns that
 * copy, not the window's current geometry.
 */
#include "genew/dialogos/Genetext.h"

#include "ui_Genetext.h"

#include "genew/dialogos/DialogoModal.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiVentanas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QPlainTextEdit>

TFormatoVentanaTexto FormatoVentanaTexto;

TfGENETEXT::TfGENETEXT(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENETEXT)
{
    ui->setupUi(this);
    Memo1 = ui->Memo1;
    PanelInferior = ui->PanelInferior;
    PanelBotones = ui->PanelBotones;
    pbAceptar = ui->pbAceptar;
    pbCancelar = ui->pbCancelar;
    PanelBotones->SetBevelOuter(TBevelCut::bvNone);

    pbAceptar->OnClick = [this](QObject *s) { pbAceptarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    EscapeCancela(*this, [this] { pbCancelarClick(pbCancelar); });

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    Create();
}

TfGENETEXT::~TfGENETEXT()
{
    delete ui;
}

QString TfGENETEXT::Texto() const
{
    // toPlainText separates lines with a single LF, so no CR is doubled here: "a", LF, "b" comes
    // back as "a", CR LF, "b".
    return Memo1->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void TfGENETEXT::SetTexto(const QString &Texto)
{
    QString texto = Texto;
    // The pairs go first. Were the lone CR replaced before them, one CR LF would turn into two LF
    // and add an empty line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    Memo1->setPlainText(texto);
}

void TfGENETEXT::FormCreate(QObject *)
{
    OldLeft = FormatoVentanaTexto.Left;
    OldTop = FormatoVentanaTexto.Top;
    OldWidth = FormatoVentanaTexto.Width;
    OldHeight = FormatoVentanaTexto.Height;
    RestaurarVentanaRecordada(*this, OldLeft, OldTop, OldWidth, OldHeight, CentrarEnPantalla);
    // The kernel's set-up also gives the look and translates.
    if (fGENEINIC)
        fGENEINIC->ConfigurarForm(this);
    PosicionarPanel(PanelBotones, QStringLiteral("Centro"));
}

void TfGENETEXT::FormShow(QObject *)
{
    PosicionarPanel(PanelBotones, QStringLiteral("Centro"));
    SetActiveControl(pbAceptar);
}

void TfGENETEXT::FormClose(QObject *, TCloseAction &)
{
    FormatoVentanaTexto.Left = OldLeft;
    FormatoVentanaTexto.Top = OldTop;
    FormatoVentanaTexto.Height = OldHeight;
    FormatoVentanaTexto.Width = OldWidth;
}

void TfGENETEXT::pbAceptarClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}

void TfGENETEXT::pbCancelarClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}
