#pragma once
// TfGENEDETA: the detail text viewer. VisualizarDetalle shows a long text modally: plain text in
// a read-only box, a text marked as HTML ("Interprete=HTML") in the web view, or, when the
// installation's policy words ("PolicyRules") hold "IgnoreTEdgeBrowser", converted to plain
// text. The text can be printed; a text beyond what the controls can hold is offered for
// saving to a file instead. Each call works on the window fGENEDETA points at: the one the
// program made at start, or one of the call's own while that one is on screen.
#include "platform/ui/Form.h"

#include <QSize>
#include <QString>

class QPlainTextEdit;
class QTextBrowser;
class TPanel;
class TPrintDialog;
class TSaveDialog;
class TSpeedButton;
struct TDialogosNucleo;
namespace Ui {
class TfGENEDETA;
}

class TfGENEDETA : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEDETA(QObject *Owner = nullptr);
    ~TfGENEDETA() override;

    TPanel *Panel1 = nullptr;
    TSpeedButton *pbImprimir = nullptr;
    TPanel *Panel3 = nullptr;
    QPlainTextEdit *MemoDetalle = nullptr;
    QTextBrowser *WebBrowserDetalle = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbConforme = nullptr;
    TPrintDialog *PrintDialog1 = nullptr;
    TSaveDialog *SaveDialog1 = nullptr;
    // The window's size as designed.
    QSize TamanoDiseno;

    // The memo's text with CR LF line breaks.
    QString TextoMemo() const;
    // The web view in place of the memo (true) or the memo in place of the web view.
    void MostrarWeb(bool Web);

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    Q_INVOKABLE void FormResize(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void WebBrowserDetalleNavigationCompleted(QObject *Sender);

private:
    Ui::TfGENEDETA *ui;
};

// The viewer of the last call.
extern TfGENEDETA *fGENEDETA;

// The largest text the viewer's controls hold, in characters.
constexpr qsizetype kMaxTextoDetalle = 16 * 1024 * 1024;

// Shows the text titled `Titulo`. Options (name=value lines): "Fuente=name,size" of the memo,
// "Formato=width,height" of the window, and the line "Interprete=HTML" for an HTML text. An
// empty or blank text shows nothing.
void VisualizarDetalle(const QString &Texto, const QString &Titulo, const QString &Opciones = QString());

// The kernel's and the data module's detail viewer become VisualizarDetalle.
void InstalarVisorDetalle(TDialogosNucleo &Dialogos);
