#pragma once
// The selection criteria a listing report prints under its page header: when the general
// parameter ListarRestricciones is "SI", a memo on the page header describes the dialog that
// started the run (its enabled edits and combo boxes, its ticked check boxes and radio
// buttons, and the analysis-group ranges it applies). The kernel's page-header handler shows
// it on the first page and moves the header's labels below it.
#include <QString>

class QObject;
class QWidget;
class TQRBand;
class TQRImage;
class TQRMemo;

// The memo's text for a dialog: every enabled edit (its name in words, ": ", its text) or
// combo box (its name in words, ": ", its current text), ticked check box or radio button
// (its caption), in the dialog's tab order, leaving out "VisualizacionPrevia", each followed
// by ", "; then, when the dialog has a "pbRangoGruposAnalisis", the description of the
// ranges GruposAnalisis; line breaks and every "Edit" removed.
QString TextoRestriccionesListado(QWidget *Dialogo, const QString &GruposAnalisis);

// Places the memo on PageHeader (owned by Owner) when ListarRestricciones is "SI", the header
// has no before-print handler yet and the run does not come from the programmable listing
// ("fGENECPRO"): the header's labels and height are recorded, the kernel's handler becomes
// the header's, and the memo (below Logotipo, or 2 from the top without one) gets the text of
// Dialogo, or of the main window's active child when Dialogo is null. The memo made, or null.
TQRMemo *CrearMemoRestriccionesListado(QObject *Owner, TQRBand *PageHeader, const TQRImage *Logotipo, QWidget *Dialogo,
                                       const QString &GruposAnalisis);
