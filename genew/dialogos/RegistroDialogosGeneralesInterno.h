#pragma once
// The parts of InstalarDialogosGenerales kept in files of their own: each sets the kernel's
// entry points of one family of dialogs.
struct TDialogosNucleo;
struct TDialogosModulo;

void InstalarSelectoresGenerales(TDialogosNucleo &Dialogos);
void InstalarListasGenerales(TDialogosNucleo &Dialogos);
// The data module's INI record editor and CRM web page.
void InstalarEditoresModulo(TDialogosModulo &Dialogos);
