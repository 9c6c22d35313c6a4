/*
 * Runs the print dialog directly on the shared device from Printer(), so the page and copies
 * getters read that device and keep no values of their own.
 */
#include "platform/ui/PrintDialog.h"

#include "platform/ui/Printers.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

TPrintDialog::TPrintDialog(QObject *Owner) : QObject(Owner) {}

int TPrintDialog::FromPage() const
{
    return Printer()->fromPage();
}

int TPrintDialog::ToPage() const
{
    return Printer()->toPage();
}

int TPrintDialog::Copies() const
{
    return Printer()->copyCount();
}

bool TPrintDialog::Execute()
{
    // With a hook set, neither the device nor the options are touched here; its answer is the
    // result.
    if (AlEjecutar()) return AlEjecutar()(*this);
    QPrinter *dispositivo = Printer();
    QPrintDialog dialogo(dispositivo, QApplication::activeWindow());
    QAbstractPrintDialog::PrintDialogOptions opciones = dialogo.options();
    opciones.setFlag(QAbstractPrintDialog::PrintToFile, m_printToFile);
    opciones.setFlag(QAbstractPrintDialog::PrintPageRange, m_pageNumbers);
    dialogo.setOptions(opciones);
    // One limit above 0 is enough to set both; with 0 and 0 the dialog keeps its own range.
    if (m_minPage > 0 || m_maxPage > 0) dialogo.setMinMax(m_minPage, m_maxPage);
    if (dialogo.exec() != QDialog::Accepted) return false;
    // A printer chosen by name becomes the current one; output to a file stays in the device.
    if (dispositivo->outputFormat() == QPrinter::NativeFormat)
        SeleccionarImpresora(dispositivo->printerName());
    return true;
}

QString TPrintDialog::PrinterName() const
{
    return NombreImpresoraActual();
}
