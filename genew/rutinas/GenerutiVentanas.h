#pragma once
// Placing dialogs on screen: centred over the main window (over the screen while there is
// none) or centred over the screen. Halves are truncated toward zero.
class QWidget;

void CentrarSobrePrincipal(QWidget *Ventana);
void CentrarEnPantalla(QWidget *Ventana);
