#pragma once
// The opening of the print-format maintenance from a listing's format box: "Contexto" while the
// form is opened that way (set by the kernel's Ctrl+P, emptied when the form closes), empty
// otherwise.
#include <QString>

extern QString ModoContextoImpresos;

class QWidget;

// Ctrl+P in a format box: the maintenance form opened in context through the program opening
// of the data module, positioned on the format chosen in the box (its key value, or its text),
// shown modally and freed.
void AbrirImpresosEnContexto(QWidget *FormatoImpreso);
