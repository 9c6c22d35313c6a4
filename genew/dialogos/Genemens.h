#pragma once
// TfGENEMENS: the general message box. The kernel writes the shared values (kind, text,
// current answer, default answer) and shows it modally; the box lays itself out by the kind:
//   "I" "Información", "A" "Advertencia", "E" "Error": its picture and "&Aceptar";
//   "C" "Confirmar": the question picture, "&SI" and "&No", the default answer's button
//   focused ("SI" → "&SI", anything else → "&No");
//   "P" "Pregunta": the question picture, an answer field holding the current answer
//   ("Password": empty and masked) and "&Aceptar"; in the answer, the text between
//   ":SelStart:" and ":SelEnd:" is selected and both markers go;
//   any other kind: the text alone, ended only from the window's close icon.
// On activation the caption, the text and the rest of the box are translated. Closing with
// "&SI" gives the Yes result, "&Aceptar" the OK result, "&No" (or Escape in a confirmation)
// the No result, the close icon the Cancel result; a prompt's field is written back into
// MensajeRespuesta when the box hides.
#include <QCursor>
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct THuellaAspecto;
namespace Ui {
class TfGENEMENS;
}

// Shared values of the message box.
extern QString MensajeTipo;
extern QString MensajeTexto;
extern QString MensajeRespuesta;
extern QString MensajeValorDefecto;

class TfGENEMENS : public QDialog
{
    Q_OBJECT
public:
    enum Resultado { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

    explicit TfGENEMENS(QWidget *parent = nullptr);
    ~TfGENEMENS() override;

    // The box's handlers: laid out from the shared values when shown, translated and the
    // answer's selection placed when activated, the answer written back when hidden.
    void FormShow(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormHide(QObject *Sender);
    // Lays the box out from the shared values (its show handler).
    void Preparar() { FormShow(this); }
    // Shows the box modally and returns its result. While Presentar is set it is called
    // instead of the modal loop, between the activation and the hiding (unattended runs and
    // tests answer through it).
    int Mostrar();
    static std::function<int(TfGENEMENS &)> &Presentar();
    // True while the box is on screen (shown modally and not yet closed).
    bool EnPantalla() const { return m_enPantalla; }

    QWidget *PanelMensaje = nullptr;
    QLabel *ImagenInformacion = nullptr;
    QLabel *ImagenExclamacion = nullptr;
    QLabel *ImagenInterrogacion = nullptr;
    QLabel *ImagenError = nullptr;
    QLabel *TextoMensaje = nullptr;
    QWidget *PanelRespuesta = nullptr;
    QLineEdit *EditRespuesta = nullptr;
    QWidget *PanelControl = nullptr;
    QPushButton *pbSI = nullptr;
    QPushButton *pbAceptar = nullptr;
    QPushButton *pbNO = nullptr;
    int OldTextoMensajeFontSize = 0;

    // Accepts the box with the OK result (as the "&Aceptar" button).
    void Aceptar();
    // The picture shown for the kind, or none.
    QLabel *ImagenVisible() const;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // Every key of the box: the kernel's standard keys, then Enter and Escape as the buttons say.
    bool TratarTecla(QKeyEvent *e);
    void ColocarPaneles();

    Ui::TfGENEMENS *ui;
    bool m_enPantalla = false;
    bool m_activacionPendiente = false;
    bool m_cursorCambiado = false;
    // The look the box was last dressed with, and its width and captions then.
    std::unique_ptr<THuellaAspecto> m_aspectoAplicado;
    // The key event a control of the box passed on after the box had seen it.
    const QEvent *m_teclaVista = nullptr;
};

// The message box, while it exists.
extern TfGENEMENS *fGENEMENS;
