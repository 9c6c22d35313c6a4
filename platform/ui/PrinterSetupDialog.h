#pragma once
// TPrinterSetupDialog: the printer set-up component. Execute shows Qt's page set-up dialog
// over the current printer's device (Printers.h); accepted, the device keeps the paper,
// orientation and margins chosen for the jobs that follow.
//
// Unattended runs and tests answer the dialog through AlEjecutar: the hook is given the
// dialog instead of showing it (it may change the device, Printer()) and returns whether it
// was accepted.
#include "platform/ui/RespuestaDialogo.h"

#include <QObject>

#include <functional>

class TPrinterSetupDialog : public QObject, public RespuestaDialogo<TPrinterSetupDialog>
{
    Q_OBJECT
public:
    explicit TPrinterSetupDialog(QObject *Owner = nullptr);

    // True when the user accepted.
    bool Execute();
};
