// Word documents into PDF: LibreOffice converts the document in a work folder of its own,
// and the result then takes the target's name, so that a failed conversion leaves the target
// as it was and a conversion never meets another one's files.
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "platform/comlib/ConversionLibreOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

bool TbcVIVOVIRaruvuz::MSWordAPDF(const QString &ArchivoWord, const QString &ArchivoPDF, QString &msgError)
{
    msgError.clear();
    const QString destino = QFileInfo(ArchivoPDF).absoluteFilePath();
    QTemporaryDir trabajo(QFileInfo(destino).absolutePath() + QStringLiteral("/.conversion-XXXXXX"));
    if (!trabajo.isValid()) {
        msgError = QStringLiteral("No se puede escribir en la carpeta del archivo PDF \"%1\"").arg(QDir::toNativeSeparators(destino));
        return false;
    }
    QString convertido;
    try {
        convertido = ConvertirConLibreOffice(ArchivoWord, QStringLiteral("pdf"), QStringLiteral("pdf"), trabajo.path());
    } catch (const std::exception &e) {
        msgError = QString::fromUtf8(e.what());
        return false;
    }
    QFile::remove(destino);
    if (!QFile::rename(convertido, destino)) {
        msgError = QStringLiteral("No se ha podido escribir el archivo \"%1\"").arg(QDir::toNativeSeparators(destino));
        return false;
    }
    return true;
}
