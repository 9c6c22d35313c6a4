#pragma once
// What the listing tests share to check that a print table holds the values it copies: the
// size of a text column in a table-definition text ("/C/n/Name/ftString/size/") and in the
// schema (schema/DATABASE.TXT, "TABLE/C/n/Name/ftString/size/"); -1 when the column is not there.
#include "tests/support/CarpetaFuentesPrueba.h"

#include <QFile>
#include <QString>
#include <QStringList>

inline int AnchoColumnaScript(const QString &Script, const QString &Columna)
{
    for (const QString &linea : QString(Script).remove(u'\r').split(u'\n'))
        if (linea.startsWith(QLatin1String("/C/")) && linea.section(u'/', 3, 3) == Columna) return linea.section(u'/', 5, 5).toInt();
    return -1;
}

// Tabla.Columna of the schema.
inline int AnchoColumnaEsquema(const QString &TablaColumna)
{
    QFile f(CarpetaFuentes() + QStringLiteral("/schema/DATABASE.TXT"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString tabla = TablaColumna.section(u'.', 0, 0), columna = TablaColumna.section(u'.', 1);
    for (const QString &linea : QString::fromUtf8(f.readAll()).remove(u'\r').split(u'\n'))
        if (linea.section(u'/', 0, 0) == tabla && linea.section(u'/', 1, 1) == QLatin1String("C") && linea.section(u'/', 3, 3) == columna)
            return linea.section(u'/', 5, 5).toInt();
    return -1;
}
