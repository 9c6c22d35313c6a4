/*
 * Runs the AlEjecutar hook when one is set, otherwise Qt's font dialog, whose choice replaces the
 * stored font only when it is accepted.
 */
#include "platform/ui/FontDialog.h"

#include <QApplication>
#include <QFontDialog>

TFontDialog::TFontDialog(QObject *Owner) : QObject(Owner) {}

bool TFontDialog::Execute()
{
    if (AlEjecutar()) return AlEjecutar()(*this);
    QFontDialog dialogo(m_font, QApplication::activeWindow());
    dialogo.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialogo.exec() != QDialog::Accepted) return false;
    m_font = dialogo.selectedFont();
    return true;
}
