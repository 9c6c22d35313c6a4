/*
 * Qt delivers events through notify, whose two catch clauses pass what a handler let escape to
 * EntregarExcepcionAlNucleo, with the receiver as Sender. That function tries the kernel form
 * first and falls back to the error output.
 */
#include "genew/nucleo/GeneinicAplicacion.h"

#include "genew/nucleo/Geneinic.h"

#include <QtDebug>

TAplicacionKRM::TAplicacionKRM(int &argc, char **argv) : QApplication(argc, argv) {}

void EntregarExcepcionAlNucleo(QObject *Sender, const std::exception &E)
{
    if (fGENEINIC) {
        try {
            fGENEINIC->GestionExcepciones(Sender, E);
            return;
        } catch (const std::exception &otra) {
            // When the kernel's handler throws in turn, both texts are written: its own here and
            // the first exception's below.
            qCritical().noquote() << TextoExcepcion(otra);
        }
    }
    qCritical().noquote() << TextoExcepcion(E);
}

bool TAplicacionKRM::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        EntregarExcepcionAlNucleo(receiver, e);
    } catch (...) {
        // Something thrown that is not a std::exception carries no readable text, so a fixed one
        // stands in for it.
        EntregarExcepcionAlNucleo(receiver, std::runtime_error("Access violation"));
    }
    // After an exception the event is reported as not handled.
    return false;
}
