// The PDFCreator virtual printer's settings in the registry: text values under one key,
// written and read by name.
#include "genew/nucleo/Geneinic.h"

#include "platform/rtl/StringList.h"

#include <QFile>

namespace {

const QString kClavePorDefecto = QStringLiteral("HKEY_CURRENT_USER\\Software\\PDFCreator\\Program");

// The value of the first line "ClaveRegistroPDFCreator=…" of the INI file in use (the one
// named on the command line when there was one), whatever its section; read as a plain text
// list whose load errors are ignored.
QString ClaveRegistroINI()
{
    const QString prefijo = QStringLiteral("ClaveRegistroPDFCreator=");
    TStringList lineas;
    try {
        if (!ArchivoINI.isEmpty() && QFile::exists(ArchivoINI)) lineas.LoadFromFile(ArchivoINI);
    } catch (const std::exception &) {
        lineas.Clear();
    }
    for (const QString &linea : lineas.toQStringList())
        if (linea.startsWith(prefijo)) return linea.mid(prefijo.size());
    return QString();
}

// The root ("HKEY_CURRENT_USER") and the key path of the caller's key, or of the configured
// or default one when the caller gives none.
void ClaveRegistroPDFCreator(const QString &ClaveRegistro, QString &Raiz, QString &Clave)
{
    QString completa = ClaveRegistro;
    if (completa.isEmpty()) completa = ClaveRegistroINI();
    if (completa.isEmpty()) completa = kClavePorDefecto;
    const int barra = completa.indexOf(u'\\');
    Raiz = barra < 0 ? completa : completa.left(barra);
    Clave = completa;
    Clave.remove(completa.indexOf(Raiz), Raiz.size());
}

} // namespace

bool TfGENEINIC::SetConfigPDFCreator(const QString &Opciones, const QString &ClaveRegistro)
{
    QString raiz, clave;
    ClaveRegistroPDFCreator(ClaveRegistro, raiz, clave);
    TStringList valores;
    valores.setText(Opciones);
    for (int i = 0; i < valores.Count(); ++i) {
        if (valores.ValueFromIndex(i).isEmpty()) continue;
        const QString nombre = valores.Names(i);
        GrabarValorRegistro(raiz, clave, nombre, QStringLiteral("string"), valores.Values(nombre));
    }
    return true;
}

QString TfGENEINIC::GetConfigPDFCreator(const QString &Opciones, const QString &ClaveRegistro)
{
    QString raiz, clave;
    ClaveRegistroPDFCreator(ClaveRegistro, raiz, clave);
    TStringList nombres;
    nombres.setText(QString(Opciones).replace(u',', QStringLiteral("\r\n")));
    QString resultado;
    for (const QString &nombre : nombres.toQStringList())
        resultado += nombre + u'=' + LeerValorRegistroClave(raiz, clave, nombre, QStringLiteral("string"))
            + QStringLiteral("\r\n");
    return resultado;
}
