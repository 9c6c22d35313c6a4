#pragma once
// What the listing tests share to look at what they print: the text of a PDF (pdftotext),
// the column names of an engine table's definition text and the fields a format prints.
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

inline QString TextoPdf(const QString &archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The column names of a definition text ("/C/n/Name/type/size/").
inline QSet<QString> ColumnasScript(const QString &Script)
{
    QSet<QString> columnas;
    for (const QString &linea : Script.split(QStringLiteral("\r\n")))
        if (linea.startsWith(QLatin1String("/C/"))) columnas.insert(linea.section(u'/', 3, 3));
    return columnas;
}

// The fields a format prints ("Camp=x;y;width;Field;...").
inline QStringList CamposFormato(const QString &Instrucciones)
{
    QStringList campos;
    for (const QString &linea : Instrucciones.split(QStringLiteral("\r\n")))
        if (linea.startsWith(QLatin1String("Camp="))) campos << linea.mid(5).section(u';', 3, 3);
    return campos;
}
