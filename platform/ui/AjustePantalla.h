#pragma once
// Windows fit the screen: a top-level window or dialog, frame included, lies inside the
// available area of a screen (QScreen::availableGeometry: without panels and docks) when it
// opens, shrunk to that area when it is larger and moved in when it sticks out. A window whose
// remembered place lies off every screen (a monitor that is gone) opens on the primary screen.
#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// The window geometry (without frame) that puts `Ventana` and the frame `Marco` around it
// inside one of `Areas`: the area holding the frame's centre, else the one it overlaps most;
// off every area, centred on `Principal`. A window that already fits is left where it is.
QRect GeometriaEnPantalla(const QRect &Ventana, const QMargins &Marco, const QList<QRect> &Areas,
                          const QRect &Principal);

// Fits a top-level window to the screens' available areas (a child, a popup, a tooltip, a
// maximised or full-screen window is left alone). The frame is the one the window system
// reports, or, before the window is mapped, the style's title bar and borders.
void AjustarAPantalla(QWidget *Ventana);

// Every window of the application is fitted when it shows.
void AjustarVentanasAlMostrarse();
