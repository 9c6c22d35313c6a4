#pragma once
// TfGENESELE: the option picker "Selección de Opciones". One or several lines of a list are
// chosen; lines may start selected. Its menu selects all, none, inverts the selection or
// brings back the selection the dialog was shown with; a double click accepts.
//
// The picker opens at the remembered position and size (GENESELELeft … GENESELEHeight; 0 is
// "not set": centred over the main window, design size) and writes its own back when it
// closes, so that it reopens where and as large as the user left it.
#include "platform/ui/Form.h"

class TLabel;
class TListBox;
class TMainMenu;
class TMenuItem;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENESELE;
}

extern int GENESELELeft;
extern int GENESELETop;
extern int GENESELEWidth;
extern int GENESELEHeight;

class TfGENESELE : public TForm
{
    Q_OBJECT
public:
    explicit TfGENESELE(QObject *Owner = nullptr);
    ~TfGENESELE() override;

    // The rows selected when the dialog was shown, each as its index between single quotes.
    QString SeleccionInicial;

    TLabel *Descripcion = nullptr;
    TListBox *ListBox1 = nullptr;
    TPanel *PanelInferior = nullptr;
    TPanel *PanelBotones = nullptr;
    TSpeedButton *pbAceptar = nullptr;
    TSpeedButton *pbCancelar = nullptr;
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *Opciones1 = nullptr;
    TMenuItem *SeleccionarTodo = nullptr;
    TMenuItem *DeseleccionarTodo = nullptr;
    TMenuItem *Invertirleleccion = nullptr;
    TMenuItem *N1 = nullptr;
    TMenuItem *RestaurarSeleccionInicial = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    Q_INVOKABLE void SeleccionarTodoClick(QObject *Sender);
    Q_INVOKABLE void DeseleccionarTodoClick(QObject *Sender);
    Q_INVOKABLE void InvertirleleccionClick(QObject *Sender);
    Q_INVOKABLE void RestaurarSeleccionInicialClick(QObject *Sender);
    Q_INVOKABLE void ListBox1DblClick(QObject *Sender);
    Q_INVOKABLE void pbAceptarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

private:
    Ui::TfGENESELE *ui;
};
