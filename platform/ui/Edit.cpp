/*
 * Passes a line edit's text changes, double clicks and focus changes on to optional callbacks,
 * letting Qt handle each mouse or focus event first.
 */
#include "platform/ui/Edit.h"
#include "platform/ui/SalidaFoco.h"

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (OnDblClick)
        OnDblClick(this);
}

void TEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (OnEnter)
        OnEnter(this);
}

void TEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Losing the focus is not enough for an exit: SaleAOtroControlDelFormulario must also say so.
    if (OnExit && SaleAOtroControlDelFormulario(this, e))
        OnExit(this);
}
