#pragma once
// TfGENETEXT: the text editor "Editor de Textos", a plain multi-line editor that accepts or
// abandons the edit. It opens with the geometry of FormatoVentanaTexto (0 is "not set": left
// and top 0 centre it on the screen, width and height 0 keep the design size) and, when it
// closes, writes back the geometry it was created with, so that a size or position the user
// changed is not kept.
#include "platform/ui/Form.h"

class QPlainTextEdit;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENETEXT;
}

struct TFormatoVentanaTexto
{
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
};
extern TFormatoVentanaTexto FormatoVentanaTexto;

class TfGENETEXT : public TForm
{
    Q_OBJECT
public:
    explicit TfGENETEXT(QObject *Owner = nullptr);
    ~TfGENETEXT() override;

    QPlainTextEdit *Memo1 = nullptr;
    TPanel *PanelInferior = nullptr;
    TPanel *PanelBotones = nullptr;
    TSpeedButton *pbAceptar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    // The geometry the form was created with.
    int OldLeft = 0;
    int OldTop = 0;
    int OldWidth = 0;
    int OldHeight = 0;

    // The edited text with CR LF line breaks, and setting it (any line break is taken).
    QString Texto() const;
    void SetTexto(const QString &Texto);

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    Q_INVOKABLE void pbAceptarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

private:
    Ui::TfGENETEXT *ui;
};
