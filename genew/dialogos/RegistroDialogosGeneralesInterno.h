#pragma once
// The parts of InstalarDialogosGenerales kept in files of their own: each sets the kernel's
// entry points of one family of dialogs.
struct TDialogosNucleo;

void InstalarSelectoresGenerales(TDialogosNucleo &Dialogos);
void InstalarListasGenerales(TDialogosNucleo &Dialogos);
