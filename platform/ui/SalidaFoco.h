#pragma once
// The exit of a control (its OnExit) as the form sees it: the focus moves on from the control
// to another control of the same form. When the form loses the focus as a whole (another
// window or module window becomes active, a menu or popup opens, the form is hidden or
// closed) its control keeps its place as the form's focus and there is no exit.
class QFocusEvent;
class QWidget;

bool SaleAOtroControlDelFormulario(const QWidget *Control, const QFocusEvent *Evento);

// The property a form has while it closes (hides or frees itself).
inline constexpr const char *kFormularioCerrandose = "KRMCerrandose";
