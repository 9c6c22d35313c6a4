#pragma once
// What the small modal dialogs share: Escape answering as their cancel button, and the
// preparation of a list dialog on show (its size, the kernel's scaling, look and translation,
// at most as tall as the main window allows, centred over it), and the size and place a dialog
// remembers from its last use.
#include <functional>

class QWidget;
class TForm;

// Escape cancels through `Cancelar`, whichever control of the dialog has the focus.
void EscapeCancela(TForm &Dialogo, std::function<void()> Cancelar);

// Width and height as remembered (0: the default of that side).
void PrepararDialogoDeLista(TForm &Dialogo, int Ancho, int Alto, int AnchoDefecto, int AltoDefecto);

// The size and place a dialog had when last used: a side of 0 keeps the designed one, and a
// dialog without a remembered place is placed by `Centrar`.
void RestaurarVentanaRecordada(TForm &Dialogo, int Left, int Top, int Ancho, int Alto,
                               void (*Centrar)(QWidget *));
