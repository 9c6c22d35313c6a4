#pragma once
// TAplicacionKRM: the program's application object. An exception that escapes an event
// handler reaches the kernel's exception handler (TfGENEINIC::GestionExcepciones) instead of
// ending the program; without a kernel form it is written to the error output.
#include <QApplication>

class TAplicacionKRM : public QApplication
{
    Q_OBJECT
public:
    TAplicacionKRM(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Hands an exception to the kernel's handler (or the error output without a kernel form).
void EntregarExcepcionAlNucleo(QObject *Sender, const std::exception &E);
