#pragma once
// The program's start and end as the entry point runs them, on an application that exists:
// the kernel's configuration on the data folder, the title, the forms that live for the whole
// run (the main window first), the kernel form, the dialogs of the whole run and the main
// window's first show, which logs the user in and activates his first company. The test that
// opens every menu item starts the program through it, as main does.
#include <QString>
#include <QStringList>

#include <functional>

class TfGENEINIC;

class TArranquePrograma
{
public:
    // How the kernel's messages are shown: by default, without a screen, on the error output
    // (MensajesSinPantalla.h); with a screen, in the message box.
    std::function<void(TfGENEINIC &)> presentarMensajes;

    // Starts the program on `carpetaDatos` with the kernel's arguments (the program's path
    // first). False when the start failed or was ended: the kernel has given its reason, or
    // `error` holds the one the kernel could not give.
    bool Iniciar(const QString &carpetaDatos, const QStringList &argumentos);
    // True when the kernel asked the program to end (a failed log-in among others).
    bool TerminacionSolicitada() const { return m_terminacion; }
    // Frees what the start created, in the reverse order: the module windows and data
    // modules first, while the kernel still serves them.
    void Liberar();

    QString error;

private:
    bool m_terminacion = false;
};
