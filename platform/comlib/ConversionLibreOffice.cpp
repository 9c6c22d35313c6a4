#include "platform/comlib/ConversionLibreOffice.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <stdexcept>

namespace {

[[noreturn]] void Fallo(const QString &Texto)
{
    throw std::runtime_error(Texto.toStdString());
}

// A conversion that has not ended in this time is taken as hung.
constexpr int kEsperaMaximaMs = 180000;

} // namespace

QString ProgramaLibreOffice()
{
    QString programa = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (programa.isEmpty()) programa = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    return programa;
}

QString ConvertirConLibreOffice(const QString &Archivo, const QString &Formato, const QString &Extension,
                                const QString &CarpetaDestino)
{
    const QString programa = ProgramaLibreOffice();
    if (programa.isEmpty())
        Fallo(QStringLiteral("No se puede convertir el documento %1: LibreOffice no está instalado").arg(Archivo));
    const QFileInfo origen(Archivo);
    if (!origen.isFile()) Fallo(QStringLiteral("No existe el documento %1").arg(Archivo));
    const QString resultado = QDir(CarpetaDestino).filePath(origen.completeBaseName() + u'.' + Extension);
    QFile::remove(resultado);
    QTemporaryDir perfil;
    if (!perfil.isValid()) Fallo(QStringLiteral("No se puede crear la carpeta de trabajo de LibreOffice"));
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil.path()).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                          QStringLiteral("--convert-to"), Formato, QStringLiteral("--outdir"), CarpetaDestino,
                          origen.absoluteFilePath()});
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start();
    const bool terminado = proceso.waitForStarted(-1) && proceso.waitForFinished(kEsperaMaximaMs);
    if (!terminado) {
        proceso.kill();
        proceso.waitForFinished(-1);
    }
    if (!terminado || proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0
        || !QFileInfo(resultado).isFile()) {
        QFile::remove(resultado);
        Fallo(QStringLiteral("LibreOffice no ha podido convertir el documento %1: %2")
                  .arg(Archivo, QString::fromLocal8Bit(proceso.readAll()).trimmed()));
    }
    return resultado;
}
