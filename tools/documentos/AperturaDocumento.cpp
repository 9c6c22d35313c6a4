#include "tools/documentos/AperturaDocumento.h"

#include "platform/comlib/ConversionLibreOffice.h"
#include "platform/comlib/RellenoDocx.h"
#include "platform/comlib/ValoresDocumento.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <filesystem>
#include <stdexcept>

namespace {

[[noreturn]] void Fallo(const QString &Texto)
{
    throw std::runtime_error(Texto.toStdString());
}

// A new file beside the document, with the document's extension, for its filled copy.
QString ArchivoCopia(const QFileInfo &Documento)
{
    QTemporaryFile reserva(Documento.absolutePath() + QStringLiteral("/.") + Documento.completeBaseName()
                           + QStringLiteral(".XXXXXX.") + Documento.suffix());
    reserva.setAutoRemove(false);
    if (!reserva.open()) Fallo(QStringLiteral("No se puede escribir en la carpeta del documento %1").arg(Documento.filePath()));
    return reserva.fileName();
}

void EditarYEsperar(const QString &Copia)
{
    const QString libreOffice = ProgramaLibreOffice();
    if (!libreOffice.isEmpty()) {
        QProcess procesador;
        procesador.setProgram(libreOffice);
        // A profile of its own makes it an instance of its own, even with LibreOffice already
        // open: its process ends only when the user closes the document.
        const QString perfil = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/KRMLEXTDX/libreoffice");
        QDir().mkpath(perfil);
        procesador.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil).toString(),
                                 QStringLiteral("--norestore"), QStringLiteral("--nologo"), Copia});
        procesador.start();
        if (!procesador.waitForStarted(-1)) Fallo(QStringLiteral("No se puede abrir el procesador de textos %1").arg(libreOffice));
        procesador.waitForFinished(-1);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Copia)))
        Fallo(QStringLiteral("No hay ningún programa del escritorio que abra el documento %1").arg(Copia));
    QMessageBox aviso(QMessageBox::Information, QStringLiteral("Documento Word"),
                      QStringLiteral("Pulse Aceptar cuando haya guardado y cerrado el documento."), QMessageBox::Ok);
    aviso.exec();
}

} // namespace

void AbrirDocumentoParaEdicion(const QString &Documento, const TValoresDocumento &Valores)
{
    const QFileInfo info(Documento);
    if (!info.isFile()) Fallo(QStringLiteral("No existe el documento %1").arg(Documento));
    const QString copia = ArchivoCopia(info);
    try {
        RellenarDocx(Documento, copia, Valores);
        EditarYEsperar(copia);
        std::filesystem::rename(QFile::encodeName(copia).toStdString(), QFile::encodeName(Documento).toStdString());
    } catch (const std::filesystem::filesystem_error &) {
        QFile::remove(copia);
        Fallo(QStringLiteral("No se puede sustituir el documento %1").arg(Documento));
    } catch (...) {
        QFile::remove(copia);
        throw;
    }
}
