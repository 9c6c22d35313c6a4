#include "genew/nucleo/GeneinicTablasQueFaltan.h"

#include "genew/datos/CacheMetadatos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QString>

namespace {

// Whether the company's table exists. The answer is kept with the company connection's schema
// version (CacheMetadatos.h): a table made or dropped since, here or on another workstation,
// is asked about again.
bool ExisteTablaEmpresa(const QString &Tabla)
{
    TKRMDatabase *conexion = fGENEINIC->Database;
    if (!conexion || !conexion->Connected()) return ModuloDatos->ExisteTabla(Tabla);
    const QString sentencia = QStringLiteral("SELECT T.name FROM SYSOBJECTS T   WHERE T.name = ") + Entrecomillar(Tabla);
    return !RespuestaCatalogo(*conexion, sentencia, [&] { return ModuloDatos->ExisteTabla(Tabla) ? Tabla : QString(); }).isEmpty();
}

} // namespace

void CrearTablasQueFaltan(std::initializer_list<const char *> Tablas)
{
    if (!ModuloDatos || !fGENEINIC) return;
    for (const char *nombre : Tablas) {
        const QString tabla = QString::fromLatin1(nombre);
        if (ExisteTablaEmpresa(tabla)) continue;
        TKRMTable t;
        t.SetTableName(tabla);
        // Opening makes the table; what cannot be made is reported by the opening itself.
        if (fGENEINIC->AperturaTablaOK(&t)) t.Close();
    }
}
