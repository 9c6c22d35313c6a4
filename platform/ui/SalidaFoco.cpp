/*
 * Treats a loss of focus as an exit unless its reason is a window change or popup, the form is
 * closing, or the newly focused widget belongs to another form.
 */
#include "platform/ui/SalidaFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace {

// The form a control belongs to: its nearest form ancestor, else its window.
const QWidget *FormularioDe(const QWidget *w)
{
    // The search starts at the widget itself, so a form counts as its own form.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->inherits("TForm")) return p;
    return w->window();
}

} // namespace

bool SaleAOtroControlDelFormulario(const QWidget *Control, const QFocusEvent *Evento)
{
    if (!Control) return false;
    if (Evento && (Evento->reason() == Qt::ActiveWindowFocusReason || Evento->reason() == Qt::PopupFocusReason))
        return false;
    const QWidget *formulario = FormularioDe(Control);
    if (formulario->property(kFormularioCerrandose).toBool()) return false;
    const QWidget *nuevo = QApplication::focusWidget();
    // No focused widget at all also counts as an exit.
    return !nuevo || FormularioDe(nuevo) == formulario;
}
