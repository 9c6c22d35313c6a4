#pragma once
// Windows fit the screen: a top-level window or dialog, frame included, lies inside the
// available area of a screen (QScreen::availableGeometry: without panels and docks) when it
// opens, shrunk to that area when it is larger and moved in when it sticks out. A window whose
// remembered place lies off every screen (a monitor that is gone) opens on the primary screen.
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

class QMdiSubWindow;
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

// The geometry (without frame) of a window of size `Ventana` with the frame `Marco` centred on
// `Referencia`.
QRect GeometriaCentrada(const QSize &Ventana, const QMargins &Marco, const QRect &Referencia);

// A new window that nothing has placed opens centred: over the window it was opened from
// (its parent) or else the main window once that is on screen, on the primary screen before
// (and always for a form whose Position is poScreenCenter or poDesktopCenter); window managers
// that place new windows in a corner are not left to choose. A window placed by its own code
// (moved) keeps its place; one centred here is centred again at its next show while it has not
// been moved. The main window and tool windows are left alone.
void ColocarVentanaNueva(QWidget *Ventana);

// Fits a module window (an MDI child's window) inside the visible part of its MDI area, as a
// top-level window fits the screen: moved in when it sticks out, shrunk when it is larger
// (never below the size its contents need). A maximised or minimised one is left alone.
// A module window is never smaller than its contents need, and one that its form's code has
// not sized when it first shows (it keeps the size the area gave it while the form was still
// empty) takes the size of its form.
void AjustarAlAreaMDI(QMdiSubWindow *Ventana);

// What a form's contents need: its layout's minimum, or the place its controls placed by hand
// need (ExtensionControles); with its module window's frame, for a form in a module window.
QSize NecesarioContenido(const QWidget *Contenido);
QSize NecesarioVentana(const QWidget *Contenido);

// Notes the size the area gave a new module window, before its form has any contents.
void MarcarTamanoInicialAreaMDI(QMdiSubWindow *Ventana);
// Before a module window first shows (its layout then gives its form the window's size): a
// window that nothing sized since its area made it takes its form's size, the form's design.
void TomarTamanoDelFormulario(QMdiSubWindow *Ventana);

// Every window of the application is placed and fitted when it shows, a module window inside
// its MDI area.
void AjustarVentanasAlMostrarse();
