#pragma once
// What the small modal dialogs share: Escape answering as their cancel button, and the
// preparation of a list dialog on show (its size, the kernel's scaling, look and translation,
// at most as tall as the main window allows, centred over it).
#include <functional>

class TForm;

// Escape cancels through `Cancelar`, whichever control of the dialog has the focus.
void EscapeCancela(TForm &Dialogo, std::function<void()> Cancelar);

// Width and height as remembered (0: the default of that side).
void PrepararDialogoDeLista(TForm &Dialogo, int Ancho, int Alto, int AnchoDefecto, int AltoDefecto);
