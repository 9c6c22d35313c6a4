// Single values of INI files for the data module's callers: read by section and key or, without
// section, as the first line of the file that holds the key; written into a section, a new
// section starting after a blank line; and INI text with every section header on its own line.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"

#include <QFileInfo>

namespace {

QString Archivo(const QString &NombreArchivoINI)
{
    return NombreArchivoINI.isEmpty() ? ArchivoINI : NombreArchivoINI;
}

// What an INI file cannot hold is refused before the file is touched, so that a refused write
// leaves no blank line behind.
void ComprobarEntrada(const QString &seccion, const QString &clave, const QString &valor)
{
    auto saltos = [](const QString &t) { return t.contains(u'\r') || t.contains(u'\n'); };
    if (seccion.trimmed().isEmpty() || clave.trimmed().isEmpty() || saltos(seccion) || saltos(clave) || saltos(valor)
        || seccion.contains(u']') || clave.contains(u'=') || clave.trimmed().startsWith(u'['))
        throw EIniFileException(QStringLiteral("Nombre o valor no válido para un archivo INI: [") + seccion + QStringLiteral("] ")
                                + clave);
}

} // namespace

QString TModuloDatos::LeerValorArchivoINI(const QString &NombreArchivoINI, const QString &NombreSeccion,
                                          const QString &NombreCampo, const QString &ValorPorDefecto)
{
    try {
        const QString valor = TIniFile(Archivo(NombreArchivoINI)).ReadString(NombreSeccion, NombreCampo, ValorPorDefecto);
        return valor.isEmpty() ? ValorPorDefecto : valor;
    } catch (const EIniFileException &) {
        // Reading never fails: an unreadable file gives the default.
        return ValorPorDefecto;
    }
}

QString TModuloDatos::LeerValorArchivoINI(const QString &NombreArchivoINI, const QString &NombreCampo,
                                          const QString &ValorPorDefecto)
{
    TStringList lineas;
    try {
        lineas.LoadFromFile(Archivo(NombreArchivoINI));
    } catch (const std::exception &) {
        // An unreadable file counts as empty.
    }
    const QString valor = lineas.Values(NombreCampo);
    return valor.isEmpty() ? ValorPorDefecto : valor;
}

void TModuloDatos::GrabarValorArchivoINI(const QString &NombreArchivoINI, const QString &NombreSeccion,
                                         const QString &NombreCampo, const QString &Valor)
{
    const QString archivo = Archivo(NombreArchivoINI);
    if (!QFileInfo(archivo).isFile())
        throw EFOpenError(QStringLiteral("Cannot open file \"") + archivo
                          + QStringLiteral("\". El sistema no puede encontrar el archivo especificado"));
    ComprobarEntrada(NombreSeccion, NombreCampo, Valor);
    // The INI writer puts a new section after a blank line itself; every byte of the file goes
    // through it, under its lock and its refusal of files it cannot write back whole.
    TIniFile(archivo).WriteString(NombreSeccion, NombreCampo, Valor);
}

QString TModuloDatos::NormalizarArchivoINI(const QString &Datos)
{
    QString texto = Datos;
    texto.replace(QStringLiteral("["), QStringLiteral("\r\n["));
    texto.replace(QStringLiteral("\r\n\r\n\r\n"), QStringLiteral("\r\n\r\n"));
    if (texto.startsWith(QLatin1String("\r\n"))) texto.remove(0, 2);
    return texto;
}
