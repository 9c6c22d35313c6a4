#pragma once
// What the listing tests share to look at what they print: the text of a PDF (pdftotext), the
// DataMatrix codes of its first page (pdftoppm and dmtxread), the column names of an engine
// table's definition text and the fields a format prints.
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

// The DataMatrix codes found on the first page of a PDF, one per line (the search stops after
// the number of codes expected); the page's picture is written beside the file.
inline QString DataMatrixPdf(const QString &archivo, int Codigos)
{
    const QString pagina = archivo + QStringLiteral("-pagina");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"), archivo, pagina});
    p.waitForFinished();
    p.start(QStringLiteral("dmtxread"), {QStringLiteral("-n"), QStringLiteral("-N"), QString::number(Codigos), QStringLiteral("-m"),
                                         QStringLiteral("30000"), pagina + QStringLiteral(".png")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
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
