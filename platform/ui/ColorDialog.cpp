/*
 * Asks for a colour through the hook when one is set, else through a modal Qt dialog.
 */
#include "platform/ui/ColorDialog.h"

#include <QApplication>
#include <QColorDialog>

TColorDialog::TColorDialog(QObject *Owner) : QObject(Owner) {}

bool TColorDialog::Execute()
{
    if (AlEjecutar()) return AlEjecutar()(*this);
    QColorDialog dialogo(m_color, QApplication::activeWindow());
    dialogo.setOption(QColorDialog::DontUseNativeDialog, true);
    // Cancelling leaves before m_color is written, so the earlier colour stays.
    if (dialogo.exec() != QDialog::Accepted) return false;
    m_color = dialogo.selectedColor();
    return true;
}
