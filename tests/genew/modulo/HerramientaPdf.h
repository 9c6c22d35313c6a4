#pragma once
// Runs one of the command-line PDF tools (qpdf, poppler's pdfinfo, pdffonts, pdfimages,
// pdftotext) on a file and gives back its exit code and output; a test skips when the tool is
// not installed.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

struct SalidaHerramienta
{
    bool instalada = false;
    int codigo = -1;
    QString salida;  // standard output
    QString errores; // error output
};

inline SalidaHerramienta EjecutarHerramientaPdf(const QString &herramienta, const QStringList &argumentos)
{
    SalidaHerramienta r;
    const QString programa = QStandardPaths::findExecutable(herramienta);
    if (programa.isEmpty()) return r;
    r.instalada = true;
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000)) return r;
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.salida = QString::fromUtf8(p.readAllStandardOutput());
    r.errores = QString::fromUtf8(p.readAllStandardError());
    return r;
}

#define HERRAMIENTA_PDF(variable, herramienta, ...)                                                                \
    const SalidaHerramienta variable = EjecutarHerramientaPdf(QStringLiteral(herramienta), QStringList{__VA_ARGS__}); \
    if (!variable.instalada) GTEST_SKIP() << herramienta " is not installed"
