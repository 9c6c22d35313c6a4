/*
 * Opens Qt's page set-up dialog on the shared device from Printer(), unless a hook is set and
 * answers instead.
 */
#include "platform/ui/PrinterSetupDialog.h"

#include "platform/ui/Printers.h"

#include <QApplication>
#include <QPageSetupDialog>

TPrinterSetupDialog::TPrinterSetupDialog(QObject *Owner) : QObject(Owner) {}

bool TPrinterSetupDialog::Execute()
{
    if (AlEjecutar()) return AlEjecutar()(*this);
    QPageSetupDialog dialogo(Printer(), QApplication::activeWindow());
    return dialogo.exec() == QDialog::Accepted;
}
