#pragma once
// A fake dashboard program: it records the items it receives (argumentos.txt), a copy of its
// start file (inicio.txt) and that file's permissions (permisos.txt) in its own folder, then
// ends. Installed as the INI setting "ProgramaDashboard".
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline const char *ProgramaDashboardFalso()
{
    return R"(#!/bin/sh
d=$(dirname "$0")
: > "$d/argumentos.txt"
for a in "$@"; do
  printf '%s\n' "$a" >> "$d/argumentos.txt"
  case "$a" in
    C=*) f="${a#C=}"; cp "$f" "$d/inicio.txt"; stat -c %a "$f" > "$d/permisos.txt" ;;
  esac
done
)";
}

// Writes the fake program at the path and names it in the INI file; false when it cannot.
inline bool InstalarDashboardFalso(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(ProgramaDashboardFalso());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDashboard"), ruta);
    return true;
}

// The lines of one of the files the fake program at `programa` wrote.
inline QStringList LineasDashboardFalso(const QString &programa, const QString &nombre)
{
    QFile f(QFileInfo(programa).absolutePath() + u'/' + nombre);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
}
