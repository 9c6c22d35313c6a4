#pragma once
// Buttons placed by hand (outside a layout) keep their designed bounds, which a bigger font
// (the application's magnification) or a picture beside the caption may outgrow. Fitting
// widens each such button to show its caption and picture whole, moves the buttons to its
// right in the same row along, and widens their container when they no longer fit in it.
class QWidget;

// Fits every hand-placed button with a caption inside `Raiz` (itself included); a button of
// fixed size is left as it is.
void AjustarBotonesAlTexto(QWidget *Raiz);

// Lays the hand-placed buttons of a toolbar panel out in rows, never one over another: in the
// order of their designed places (left to right; of two buttons designed at one place, the
// one made first), each as wide as its caption and picture need and never narrower than
// designed, with the designed margins and gaps, starting a new row where the panel's width
// ends; the panel takes the height of its rows. It lays them out again whenever the panel is
// resized, and AjustarBotonesAlTexto leaves such a panel to it.
void DisponerBotonesEnFilas(QWidget *Panel);
