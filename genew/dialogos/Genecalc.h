#pragma once
// TfGENECALC: the pocket calculator "Calculadora". Buttons (panels named "fn" + function, Tag
// 1) and the keyboard enter numbers and the four operations; the display shows the number
// being entered, the last result or "Error". The program creates it once at start (fGENECALC)
// and it keeps its state between uses; when it closes, Resultado holds the display's number.
#include "platform/ui/Form.h"

class TLabel;
class TPanel;
namespace Ui {
class TfGENECALC;
}

class TfGENECALC : public TForm
{
    Q_OBJECT
public:
    explicit TfGENECALC(QObject *Owner = nullptr);
    ~TfGENECALC() override;

    TLabel *Display = nullptr;
    // The pending operation ("", "Sumar", "Restar", "Multiplicar", "Dividir", or "Igual" after
    // a result), the first operand while the second one is typed, and the display's number
    // when the form last closed (0 when it was not a number).
    QString FuncionActual;
    QString DisplayCaptionAnt;
    double Resultado = 0;

    // The button of a function ("fn" + function), or none.
    TPanel *Boton(const QString &Funcion) const;
    // Runs a button's function as its press does, without drawing the press.
    void EjecutarFuncion(const QString &Funcion);

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyPress(QObject *Sender, QChar &Key);
    // A button press: drawn pressed for a moment, then its function runs.
    Q_INVOKABLE void PanelClick(QObject *Sender);

    // Gives each button's clicks to PanelClick.
    bool EventoBoton(QObject *Boton, QEvent *e);

private:
    void Calcular(const QString &Encadenada);

    Ui::TfGENECALC *ui;
};

// The calculator, from the program's start to its end.
extern TfGENECALC *fGENECALC;
