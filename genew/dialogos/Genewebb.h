#pragma once
// TfGENEWEBB: the web browser window "Explorador Web". One page in a web view, with an address
// bar (PanelControl: the address URL, "Ir", back and forward) that the kernel hides unless the
// window is interactive. Pages of this computer (files and "file://" addresses) are shown in
// the window; an "http" or "https" address is handed to the user's own browser, as the
// window's view only shows the pages the program writes.
#include "platform/ui/Form.h"

class QTextBrowser;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEWEBB;
}

class TfGENEWEBB : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEWEBB(QObject *Owner = nullptr);
    ~TfGENEWEBB() override;

    TPanel *PanelControl = nullptr;
    TLabel *LabelURL = nullptr;
    TEdit *URL = nullptr;
    TSpeedButton *pbAplicar = nullptr;
    TSpeedButton *pbAnterior = nullptr;
    TSpeedButton *pbSiguiente = nullptr;
    QTextBrowser *WebBrowser1 = nullptr;

    // Navigates the web view to the text of URL.
    Q_INVOKABLE void Ir();
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbAnteriorClick(QObject *Sender);
    Q_INVOKABLE void pbSiguienteClick(QObject *Sender);
    Q_INVOKABLE void FormCreate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);

private:
    Ui::TfGENEWEBB *ui;
};

// The window while it is open.
extern TfGENEWEBB *fGENEWEBB;
