#pragma once
// The general dialogs offer themselves to the kernel: InstalarDialogosGenerales sets every entry
// point of the kernel's dialog interface (GeneinicDialogos.h). Whoever creates the kernel calls
// it once, before the kernel shows its first dialog.

void InstalarDialogosGenerales();
