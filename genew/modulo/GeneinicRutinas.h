#pragma once
// Routines of the kernel unit that need no kernel form, for the core data module and the units
// above it: the login name, the password scrambler and the components a form or data module
// owns.
#include <QObject>
#include <QString>

QString GetNombreUsuarioWindows();

// The password scrambler with the key of ClaveEncriptacionKRM (the INI setting
// "ClaveEncriptacionKRM" of the section "Configuración", the built-in key by default): three
// decimal digits per character, or two hexadecimal ones when Opciones holds "HEX".
QString EncriptarTextoKRM(const QString &Texto, const QString &Opciones);
QString DesencriptarTextoKRM(const QString &Texto);

// The components a form or data module owns: every object below it, in order (depth first),
// without entering another form or frame placed inside it (that one is owned, its own
// components are not).
QObjectList ComponentesPropios(QObject *Propietario);
// The owned component (as above) whose name equals Nombre ignoring letter case, or none.
QObject *BuscarComponentePropio(QObject *Propietario, const QString &Nombre);

