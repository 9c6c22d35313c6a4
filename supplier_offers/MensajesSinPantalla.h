#pragma once
// The program's messages when it runs without a screen (the "offscreen" or "minimal"
// platform): every message is written to the error output as "kind: text" and answered
// without a dialog. A confirmation takes its default answer. A question reads its answer from
// one line of the standard input (an empty line keeps the proposed answer; keys are not echoed
// on a terminal); at the end of the input it is cancelled.
class TfGENEINIC;

// True on a platform without screen.
bool SinPantalla();

// Installs that presentation for the kernel's messages and plain message boxes.
void PresentarMensajesSinPantalla(TfGENEINIC &Nucleo);
// Removes it.
void RetirarMensajesSinPantalla();
