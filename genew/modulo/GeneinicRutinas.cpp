// Routines of the kernel unit that need no kernel form: the login name, the password scrambler
// and the components a form or data module owns.
#include "genew/modulo/GeneinicRutinas.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiComponentes.h"

#include <QCursor>
#include <QGuiApplication>

#include <functional>

#include <pwd.h>
#include <unistd.h>

namespace {

// The key of the scrambler: the setting, or the built-in key while the setting is empty.
QString ClaveEncriptacion()
{
    return ClaveEncriptacionKRM.isEmpty() ? QStringLiteral("Kr7#vQ") : ClaveEncriptacionKRM;
}

// Code i (from 1) of a text combined with the key character at position i mod the key length.
ushort CodigoEncriptado(ushort codigo, int i, const QString &clave)
{
    return ushort(codigo ^ clave.at(i % clave.size()).unicode());
}

} // namespace

QString GetNombreUsuarioWindows()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString usuario = qEnvironmentVariable("USER");
    return usuario.isEmpty() ? QStringLiteral("Unknown") : usuario;
}

QString EncriptarTextoKRM(const QString &Texto, const QString &Opciones)
{
    const QString clave = ClaveEncriptacion();
    const bool hex = Opciones.contains(QStringLiteral("HEX"), Qt::CaseSensitive);
    QString resultado;
    for (int i = 1; i <= Texto.size(); ++i) {
        const ushort codigo = CodigoEncriptado(Texto.at(i - 1).unicode(), i, clave);
        resultado += hex ? QStringLiteral("%1").arg(codigo, 2, 16, QLatin1Char('0')).toUpper()
                         : QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
    }
    return resultado;
}

QString DesencriptarTextoKRM(const QString &Texto)
{
    const QString clave = ClaveEncriptacion();
    QString resultado;
    const int grupos = int(Texto.size() / 3);
    for (int i = 1; i <= grupos; ++i) {
        bool ok = false;
        const int codigo = Texto.mid(3 * i - 3, 3).toInt(&ok);
        resultado += QChar(CodigoEncriptado(ushort(ok && codigo >= 0 ? codigo : 0), i, clave));
    }
    return resultado;
}

QObjectList ComponentesPropios(QObject *Propietario)
{
    QObjectList lista;
    if (!Propietario)
        return lista;
    const std::function<void(QObject *)> recorrer = [&](QObject *o) {
        for (QObject *c : o->children()) {
            lista << c;
            if (!generuti::EsFormulario(c) && !c->inherits("TFrame"))
                recorrer(c);
        }
    };
    recorrer(Propietario);
    return lista;
}

QObject *BuscarComponentePropio(QObject *Propietario, const QString &Nombre)
{
    if (!Propietario || Nombre.isEmpty())
        return nullptr;
    const QObjectList componentes = ComponentesPropios(Propietario);
    for (QObject *c : componentes)
        if (c->objectName().compare(Nombre, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

