#include "genew/nucleo/GeneinicTablasQueFaltan.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"

#include <QString>

void CrearTablasQueFaltan(std::initializer_list<const char *> Tablas)
{
    if (!ModuloDatos || !fGENEINIC) return;
    for (const char *nombre : Tablas) {
        const QString tabla = QString::fromLatin1(nombre);
        if (ModuloDatos->ExisteTabla(tabla)) continue;
        TKRMTable t;
        t.SetTableName(tabla);
        // Opening makes the table; what cannot be made is reported by the opening itself.
        if (fGENEINIC->AperturaTablaOK(&t)) t.Close();
    }
}
