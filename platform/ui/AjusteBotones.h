#pragma once
// Buttons placed by hand (outside a layout) keep their designed bounds, which a bigger font
// (the application's magnification) or a picture beside the caption may outgrow. Fitting
// widens each such button to show its caption and picture whole, moves the buttons to its
// right in the same row along, and widens their container when they no longer fit in it.
class QWidget;

// Fits every hand-placed button with a caption inside `Raiz` (itself included); a button of
// fixed size is left as it is.
void AjustarBotonesAlTexto(QWidget *Raiz);
