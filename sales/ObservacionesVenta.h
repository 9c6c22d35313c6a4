// The notes memo of a sales document's header: its popup, whose items head the notes with the
// sections that later documents read, and the insertion of such a heading line.
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QObject;
class TDataSet;
class TDBMemo;
class TPopupMenu;

namespace ventas {

// One item of the notes popup: its object name, its caption and the line it inserts.
struct SeccionObservaciones
{
    const char *nombre, *titulo, *linea;
};

// Builds the popup of the notes memo, owned by `duenio`, with one item per section in order;
// an item passes its line to `insertar`. The memo shows the popup where it is right-clicked.
TPopupMenu *CrearMenuObservaciones(QObject *duenio, TDBMemo *memo, std::initializer_list<SeccionObservaciones> secciones,
                                   const std::function<void(const QString &)> &insertar);

// Adds the line at the end of the header's notes, on a line of its own; an empty header or one
// that cannot be edited is left as it was.
void InsertarLineaObservaciones(TDataSet *cabecera, const QString &linea);

} // namespace ventas
