#include "platform/comlib/ConversionLibreOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void Fallo(const QString &Texto)
{
    throw std::runtime_error(Texto.toStdString());
}

// A conversion that has not ended in this time is taken as hung.
constexpr int kEsperaMaximaMs = 180000;

// The version of the LibreOffice installation Programa belongs to ("7.4"), from the
// installation's own configuration (share/registry/main.xcd beside its program folder); empty
// when it cannot be read.
QString VersionLibreOffice(const QString &Programa)
{
    const QDir carpeta = QFileInfo(QFileInfo(Programa).canonicalFilePath()).dir();
    QFile configuracion(carpeta.filePath(QStringLiteral("../share/registry/main.xcd")));
    if (!configuracion.open(QIODevice::ReadOnly)) return QString();
    static const QRegularExpression version(
        QStringLiteral(R"(<prop oor:name="ooSetupVersion">\s*<value>([0-9]+\.[0-9]+)</value>)"));
    const QRegularExpressionMatch hallada = version.match(QString::fromUtf8(configuracion.readAll()));
    return hallada.hasMatch() ? hallada.captured(1) : QString();
}

// Marks a new profile as one this LibreOffice version has already started. On a profile's
// first start in a new version LibreOffice runs its graphics self-tests (several seconds of
// drawing on large bitmaps), and a headless conversion never records the version, so every
// conversion on a fresh profile would run them again. Without a known version the profile
// stays empty and the conversion only takes longer.
void PrepararPerfil(const QString &Perfil, const QString &Programa)
{
    // The version is read once per program.
    static QMutex cerrojo;
    static QHash<QString, QString> versiones;
    QString versionLeida;
    {
        const QMutexLocker bloqueo(&cerrojo);
        auto leida = versiones.constFind(Programa);
        if (leida == versiones.constEnd()) leida = versiones.insert(Programa, VersionLibreOffice(Programa));
        versionLeida = *leida;
    }
    if (versionLeida.isEmpty() || !QDir(Perfil).mkpath(QStringLiteral("user"))) return;
    QFile modificaciones(QDir(Perfil).filePath(QStringLiteral("user/registrymodifications.xcu")));
    if (!modificaciones.open(QIODevice::WriteOnly)) return;
    modificaciones.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>"
        + versionLeida.toUtf8() + "</value></prop></item>\n</oor:items>\n");
}

// The profile the conversions of this process run on: made and prepared by the first one and
// kept for the later ones, as a new profile costs LibreOffice a first start on each
// conversion; made anew after a conversion that failed, which may have left it unusable, and
// removed when the process ends. One conversion at a time runs on it: a second LibreOffice
// started on the profile of a running one hands its work to that one.
struct PerfilDelProceso
{
    QMutex cerrojo;
    std::unique_ptr<QTemporaryDir> carpeta;
    QString programa;
};

PerfilDelProceso &PerfilConversiones()
{
    static PerfilDelProceso perfil;
    return perfil;
}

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
    PerfilDelProceso &perfil = PerfilConversiones();
    const QMutexLocker bloqueo(&perfil.cerrojo);
    if (!perfil.carpeta || perfil.programa != programa) {
        perfil.carpeta = std::make_unique<QTemporaryDir>();
        perfil.programa = programa;
        if (!perfil.carpeta->isValid()) {
            perfil.carpeta.reset();
            Fallo(QStringLiteral("No se puede crear la carpeta de trabajo de LibreOffice"));
        }
        PrepararPerfil(perfil.carpeta->path(), programa);
    }
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil.carpeta->path()).toString(),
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
        perfil.carpeta.reset();
        Fallo(QStringLiteral("LibreOffice no ha podido convertir el documento %1: %2")
                  .arg(Archivo, QString::fromLocal8Bit(proceso.readAll()).trimmed()));
    }
    return resultado;
}
