#pragma once
// Runs a dialog's handler that may meet a service not built yet (ENoDisponible) or another
// error, and lets the kernel report it as it reports every handler's error. Without the kernel
// the error goes on to the caller.
#include "genew/nucleo/Geneinic.h"

#include <exception>

template <class F>
void ConGestionExcepciones(QObject *Sender, F &&paso)
{
    try {
        paso();
    } catch (const std::exception &e) {
        if (!fGENEINIC) throw;
        fGENEINIC->GestionExcepciones(Sender, e);
    }
}
