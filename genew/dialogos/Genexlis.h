#pragma once
// TfGENEXLIS: the list exchanger "Intercambiador de Listas". Two sorted lists between which
// the user moves lines: the selected ones (">" and "<", a line already in the other list is
// not doubled) or all of them (">>" and "<<").
//
// It opens at the remembered size (GENEXLISWidth, GENEXLISHeight; both 0: 525 by 600), scaled
// by the magnification and never taller than the main window's client area allows.
#include "platform/ui/Form.h"

class QListWidget;
class TLabel;
class TListBox;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEXLIS;
}

extern int GENEXLISWidth;
extern int GENEXLISHeight;

class TfGENEXLIS : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEXLIS(QObject *Owner = nullptr);
    ~TfGENEXLIS() override;

    TLabel *TituloListaA = nullptr;
    TLabel *TituloListaB = nullptr;
    TListBox *ListaA = nullptr;
    TListBox *ListaB = nullptr;
    TSpeedButton *pb_AListaB = nullptr;
    TSpeedButton *pb_AListaBTodo = nullptr;
    TSpeedButton *pb_AListaA = nullptr;
    TSpeedButton *pb_AListaATodo = nullptr;
    TPanel *PanelInferior = nullptr;
    TPanel *PanelBotones = nullptr;
    TSpeedButton *pbAceptar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    Q_INVOKABLE void pb_AListaBClick(QObject *Sender);
    Q_INVOKABLE void pb_AListaBTodoClick(QObject *Sender);
    Q_INVOKABLE void pb_AListaAClick(QObject *Sender);
    Q_INVOKABLE void pb_AListaATodoClick(QObject *Sender);
    Q_INVOKABLE void pbAceptarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

private:
    // Moves the selected lines of Origen (not doubling those Destino holds already), or all
    // of them.
    static void MoverSeleccionados(QListWidget *Origen, QListWidget *Destino);
    static void MoverTodos(QListWidget *Origen, QListWidget *Destino);

    Ui::TfGENEXLIS *ui;
    bool m_desplazada = false;
};
