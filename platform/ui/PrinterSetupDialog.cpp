#include "platform/ui/PrinterSetupDialog.h"

#include "platform/ui/Printers.h"

#include <QApplication>
#include <QPageSetupDialog>

TPrinterSetupDialog::TPrinterSetupDialog(QObject *Owner) : QObject(Owner) {}

std::function<bool(TPrinterSetupDialog &)> &TPrinterSetupDialog::AlEjecutar()
{
    static std::function<bool(TPrinterSetupDialog &)> hook;
    return hook;
}

bool TPrinterSetupDialog::Execute()
{
    if (AlEjecutar()) return AlEjecutar()(*this);
    QPageSetupDialog dialogo(Printer(), QApplication::activeWindow());
    return dialogo.exec() == QDialog::Accepted;
}
