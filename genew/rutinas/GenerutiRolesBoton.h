#pragma once
// The role of a speed button, read from its name, and the pictures that stand for it.
//
// Button names say what the button does: "pb" (or "pb_", "pbx_"), a verb or noun, an optional
// digit and an optional "_" with a qualifier ("pbImprimir2_Pagina", "pbGrid_Zoom"). The part
// after the "pb" with its digits removed ("Imprimir_Pagina", "Grid_Zoom") is matched against
// the prefixes of the role table; the longest prefix that begins it wins, so a qualified row
// ("Ajustar_ZoomToWidth") is preferred to its verb's row ("Ajustar"). Each role names its
// freedesktop icons, best first, and the shape the program draws when the icon theme has none.
#include <QString>

#include <array>
#include <span>

// The shape the program draws for a role without an icon of the theme.
enum class TDibujoRol {
    Inicial,   // the initial of the role's word in a rounded frame
    Primero,   // |◀
    Anterior,  // ◀
    Siguiente, // ▶
    Ultimo,    // ▶|
    Aceptar,   // a tick
    Cancelar,  // a cross
    Mas,       // +
    Menos,     // −
    Refrescar, // a circling arrow
    Abajo,     // an arrow down to a bar
};

struct TRolBoton {
    const char *Prefijo;                // start of the name's role part ("Imprimir", "Grid_Zoom")
    std::array<const char *, 3> Iconos; // freedesktop icon names, best first; null ends them
    TDibujoRol Dibujo;
};

// The role part of a button's name: without its leading "pbx_", "pb_" or "pb" and without
// digits ("pbImprimir2_Pagina" gives "Imprimir_Pagina").
QString ParteRolBoton(const QString &NombreBoton);

// The role of a button by its name: the row whose prefix is the longest start of the name's
// role part (letter case counts, as in the names); null when no row matches.
const TRolBoton *RolBoton(const QString &NombreBoton);

// Every row of the role table.
std::span<const TRolBoton> RolesBoton();
