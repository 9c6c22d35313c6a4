#pragma once
// The program's messages when it runs without a screen (the "offscreen" or "minimal"
// platform): every message is written to the error output as "kind: text" and answered
// without a dialog. A confirmation takes its default answer. A question reads its answer from
// one line of the standard input (an empty line keeps the proposed answer; keys are not echoed
// on a terminal); at the end of the input it is cancelled. The texts of the kernel's detail
// viewer are written under their title.
class TfGENEINIC;

// True on a platform without screen.
bool SinPantalla();

// Installs that presentation for the kernel's messages, plain message boxes and detail viewer.
void PresentarMensajesSinPantalla(TfGENEINIC &Nucleo);
// Removes it.
void RetirarMensajesSinPantalla();
