#pragma once
// The pictures of speed buttons by role (GenerutiRolesBoton.h): the picture of the role's
// icon in the program's freedesktop icon theme, or, when the theme has none of the role's
// icons (an unknown role, the theme not installed, no SVG support), a simple shape the program
// draws itself. A button therefore always shows what it does; the look's "no picture" tile is
// never used for it. Pictures are square, Tamano pixels a side, on a transparent ground.
#include <QPixmap>
#include <QString>

inline constexpr int kTamanoImagenBoton = 16;

// The icon theme the pictures come from: Breeze, in its dark variant on a dark button face.
QString TemaIconosBotones(bool FondoOscuro);

// The picture of one icon of that theme; null when the theme does not have it or it cannot be
// drawn. The theme's folders are looked for in Qt's icon search paths, the XDG data folders and
// /usr/share/icons.
QPixmap ImagenTemaIconos(const QString &NombreIcono, bool FondoOscuro = false, int Tamano = kTamanoImagenBoton);

// The program's own drawing of a button's role; a name of no known role draws the initial of
// its role part in a rounded frame.
QPixmap DibujoRolBoton(const QString &NombreBoton, bool FondoOscuro = false, int Tamano = kTamanoImagenBoton);

// The picture of a button's role: the first of the role's icons that the theme has, else the
// program's drawing. Never null.
QPixmap ImagenRolBoton(const QString &NombreBoton, bool FondoOscuro = false, int Tamano = kTamanoImagenBoton);

// The greyed twin of a picture, as a disabled button shows it: its greys, paler and faded.
QPixmap ImagenGris(const QPixmap &Imagen);
