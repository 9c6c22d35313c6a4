#pragma once
// The per-instance work tables of the selection dialogs and the comparison: the "Tabla
// Temporal" script the kernel creates them from, and their removal when their form goes.
#include <QList>
#include <QString>

class TKRMTable;

struct TColumnaTemporal
{
    const char *Nombre;
    const char *Tipo;
    int Tamanio;
    bool Clave;
};

// "Tabla Temporal" (followed by the instance when it is not 0: the kernel names one work table
// per owner and instance), one "/C/" line per column (a key column marked "*"), and the primary
// index over the key columns in their order.
QString ScriptTablaTemporal(const QList<TColumnaTemporal> &Columnas, int Instancia = 0);

// Cancels a pending edit, closes the table and drops it on the server; errors are ignored, so
// that a form can always go.
void EliminarTablaTemporal(TKRMTable *Tabla);
