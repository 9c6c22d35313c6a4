#pragma once
// TfGENEPROG: the progress window of long operations. A caption (the operation) and a sunken
// panel with one text, EditProgreso, that the window sizes itself to (EditProgresoChange): 330
// wide at least, 40 pixels beside the text, 150 pixels above the main window's bottom and
// centred on it. It has no close button and stays on top; the caller goes on working and
// changes the text. Escape asks whether the running listing is to go on and raises or clears
// ListadoCancelado by the answer; no other key does anything here.
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QStatusBar;
class QTimer;
namespace Ui {
class TfGENEPROG;
}

class TfGENEPROG : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEPROG(QObject *Owner = nullptr);
    ~TfGENEPROG() override;

    QFrame *Panel1 = nullptr;
    QFrame *PanelProgreso = nullptr;
    QLabel *EditProgreso = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    // Repaints the text every second while the window exists.
    QTimer *Timer = nullptr;

    // Lays the window out for the current text.
    void EditProgresoChange();
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

private:
    Ui::TfGENEPROG *ui;
};
