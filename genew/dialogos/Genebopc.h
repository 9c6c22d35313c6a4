#pragma once
// TfGENEBOPC: the search-and-pick dialog "Búsqueda y selección". One line of a long list,
// narrowed while the user types: a line stays when it contains the typed text, letter case
// and accents aside. Down arrow goes from the search box to the list; Enter in the list, or
// releasing the left mouse button over it, accepts the selected line.
//
// It opens at the remembered size (GENEBOPCWidth, GENEBOPCHeight; both 0: 400 by 600), scaled
// by the magnification and never taller than the main window's client area allows.
#include "platform/ui/Form.h"

#include <QStringList>

class TEdit;
class TLabel;
class TListBox;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEBOPC;
}

extern int GENEBOPCWidth;
extern int GENEBOPCHeight;

class TfGENEBOPC : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEBOPC(QObject *Owner = nullptr);
    ~TfGENEBOPC() override;

    // Every line offered, and the chosen one.
    QStringList ListaInicial;
    QString Resultado;

    TLabel *LabelBuscar = nullptr;
    TEdit *EditBuscar = nullptr;
    TListBox *ListaOpciones = nullptr;
    TPanel *PanelInferior = nullptr;
    TPanel *PanelBotones = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    Q_INVOKABLE void EditBuscarChange(QObject *Sender);
    Q_INVOKABLE void ListaOpcionesEnter(QObject *Sender);
    // Takes the first selected line (Resultado stays as it was when none is) and accepts.
    Q_INVOKABLE void AceptarSeleccion();
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

    // The keys and clicks of the search box and the list; true when the event was used.
    bool EventoControl(QObject *Control, QEvent *e);

private:
    Ui::TfGENEBOPC *ui;
    bool m_desplazada = false;
};
