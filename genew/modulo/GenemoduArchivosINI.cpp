// Reading single values of INI files for the data module's callers.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/IniFile.h"

QString TModuloDatos::LeerValorArchivoINI(const QString &NombreArchivoINI, const QString &NombreSeccion,
                                          const QString &NombreCampo, const QString &ValorPorDefecto)
{
    const QString archivo = NombreArchivoINI.isEmpty() ? ArchivoINI : NombreArchivoINI;
    try {
        const QString valor = TIniFile(archivo).ReadString(NombreSeccion, NombreCampo, ValorPorDefecto);
        return valor.isEmpty() ? ValorPorDefecto : valor;
    } catch (const EIniFileException &) {
        // Reading never fails: an unreadable file gives the default.
        return ValorPorDefecto;
    }
}
