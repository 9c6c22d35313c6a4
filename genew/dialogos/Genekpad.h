#pragma once
// TfGENEKPAD: the on-screen numeric keypad "Teclado Numérico". Its keys are panels (digits,
// the four operators, a decimal comma, "Supr" and "Intro") that type into the control that has
// the focus in ParentForm: a plain text box, or the selected cell of a TKRMDBGrid, where the
// comma waits (Coma) until the next digit so that a cell never holds a bare trailing comma.
// The kernel's keypad timer creates it beside a form and shows it without being modal.
#include "platform/ui/Form.h"

#include <QPointer>

class TPanel;
namespace Ui {
class TfGENEKPAD;
}

class TfGENEKPAD : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEKPAD(QObject *Owner = nullptr);
    ~TfGENEKPAD() override;

    // The form whose active control receives the keys.
    QPointer<QWidget> ParentForm;
    Q_INVOKABLE void SetParentForm(QWidget *Forma) { ParentForm = Forma; }
    // "," after the comma key on a grid, empty after any other key.
    QString Coma;

    // The key panel of a component name ("bt7", "btIntro" …), or none.
    TPanel *Tecla(const QString &Nombre) const;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    // Shared by every key: the bevel is lowered while the mouse button is down.
    void btBorrarMouseDown(QObject *Sender);
    void btBorrarMouseUp(QObject *Sender);
    // Shared by every key: types the key into ParentForm's active control.
    Q_INVOKABLE void BotonClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

    // Hands the mouse presses of the keys to the handlers above.
    bool EventoTecla(QObject *Tecla, QEvent *e);

private:
    void TeclaEnTexto(class TEdit *Edit, const QString &Caption);
    void TeclaEnRejilla(class TKRMDBGrid *Rejilla, const QString &Caption);

    Ui::TfGENEKPAD *ui;
};

// The keypad on screen, while there is one.
extern TfGENEKPAD *fGENEKPAD;
