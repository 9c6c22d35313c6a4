/*
 * Reads parts out of a zip package and writes changed copies of it through libzip. The constructor
 * opens the package read-only, and that handle serves Partes, Contiene and Leer until the
 * destructor lets it go. GuardarCopia does not use it: it copies the file on disk and edits the
 * copy through a second handle. Failures leave as exceptions raised by FalloZip.
 */
#include "platform/comlib/PaqueteZip.h"

#include <QFile>

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void FalloZip(const QString &Texto)
{
    throw std::runtime_error(Texto.toStdString());
}

QString TextoErrorZip(zip_error_t *Error)
{
    return QString::fromLocal8Bit(zip_error_strerror(Error));
}

zip *AbrirZip(const QString &Archivo, int Modo)
{
    int codigo = 0;
    zip *z = zip_open(QFile::encodeName(Archivo).constData(), Modo, &codigo);
    if (!z) {
        zip_error_t error;
        zip_error_init_with_code(&error, codigo);
        // The message must be taken before zip_error_fini, since the string libzip returns belongs
        // to the error object.
        const QString texto = TextoErrorZip(&error);
        zip_error_fini(&error);
        FalloZip(QStringLiteral("El archivo %1 no es un documento válido: %2").arg(Archivo, texto));
    }
    return z;
}

} // namespace

TPaqueteZip::TPaqueteZip(const QString &Archivo) : m_archivo(Archivo)
{
    if (!QFile::exists(Archivo)) FalloZip(QStringLiteral("No existe el documento %1").arg(Archivo));
    m_zip = AbrirZip(Archivo, ZIP_RDONLY | ZIP_CHECKCONS);
}

TPaqueteZip::~TPaqueteZip()
{
    // Discarding closes the archive without writing anything back.
    if (m_zip) zip_discard(m_zip);
}

QStringList TPaqueteZip::Partes() const
{
    QStringList partes;
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char *nombre = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            partes << QString::fromUtf8(nombre);
    return partes;
}

bool TPaqueteZip::Contiene(const QString &Parte) const
{
    return zip_name_locate(m_zip, Parte.toUtf8().constData(), 0) >= 0;
}

QByteArray TPaqueteZip::Leer(const QString &Parte) const
{
    zip_stat_t estado;
    zip_stat_init(&estado);
    // The size is required as well as the entry, because the limit and the buffer below depend on
    // it.
    if (zip_stat(m_zip, Parte.toUtf8().constData(), 0, &estado) != 0 || !(estado.valid & ZIP_STAT_SIZE))
        FalloZip(QStringLiteral("El documento %1 no contiene la parte %2").arg(m_archivo, Parte));
    // Checked before anything is allocated: a part of exactly 67108864 bytes is accepted, one byte
    // more is refused.
    if (estado.size > zip_uint64_t(kTamanoMaximoParte))
        FalloZip(QStringLiteral("La parte %2 del documento %1 es demasiado grande").arg(m_archivo, Parte));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> parte(zip_fopen_index(m_zip, estado.index, 0),
                                                            &zip_fclose);
    if (!parte) FalloZip(QStringLiteral("No se puede leer la parte %2 del documento %1").arg(m_archivo, Parte));
    QByteArray datos(qsizetype(estado.size), Qt::Uninitialized);
    qint64 leidos = 0;
    // zip_fread may deliver less than was asked for, so the reading goes on until the buffer is
    // full, the data ends or an error comes.
    while (leidos < datos.size()) {
        const zip_int64_t n = zip_fread(parte.get(), datos.data() + leidos, zip_uint64_t(datos.size() - leidos));
        if (n <= 0) break;
        leidos += n;
    }
    // A short read or a failed check of the part's CRC means a damaged package.
    char resto = 0;
    // The extra one-byte read must return 0. A positive result means more data than the declared
    // size, and a negative one an error such as a CRC mismatch, which libzip detects on reaching
    // the end. An empty part skips the loop but still gets this check.
    if (leidos != datos.size() || zip_fread(parte.get(), &resto, 1) != 0)
        FalloZip(QStringLiteral("La parte %2 del documento %1 está dañada").arg(m_archivo, Parte));
    return datos;
}

void TPaqueteZip::GuardarCopia(const QString &Destino, const QHash<QString, QByteArray> &Reemplazos) const
{
    // QFile::copy does not overwrite, so an existing Destino has to go first. This is also why
    // Destino must not be the package's own file.
    QFile::remove(Destino);
    if (!QFile::copy(m_archivo, Destino))
        FalloZip(QStringLiteral("No se puede escribir el documento %1").arg(Destino));
    // The copy takes the original's permissions plus read and write for the owner, so that a
    // read-only original still gives an editable copy.
    QFile(Destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile(m_archivo).permissions());
    zip *copia = nullptr;
    try {
        copia = AbrirZip(Destino, 0);
        for (auto it = Reemplazos.constBegin(); it != Reemplazos.constEnd(); ++it) {
            // The source reads the bytes where they are: the hash outlives zip_close.
            zip_source_t *fuente = zip_source_buffer(copia, it.value().constData(), zip_uint64_t(it.value().size()), 0);
            const zip_int64_t indice = zip_name_locate(copia, it.key().toUtf8().constData(), 0);
            // A part the package has is replaced in its place; one it lacks is added under its
            // name.
            const bool hecho = fuente
                && (indice >= 0 ? zip_file_replace(copia, zip_uint64_t(indice), fuente, ZIP_FL_ENC_UTF_8) == 0
                                : zip_file_add(copia, it.key().toUtf8().constData(), fuente, ZIP_FL_ENC_UTF_8) >= 0);
            if (!hecho) {
                // The archive takes ownership of the source only when the call succeeds; after a
                // failure it is still ours to free.
                if (fuente) zip_source_free(fuente);
                FalloZip(QStringLiteral("No se puede escribir el documento %1: %2")
                          .arg(Destino, TextoErrorZip(zip_get_error(copia))));
            }
        }
        // The replacements are actually written here. If this fails the archive stays open, so its
        // error can be read and the handler below can discard it.
        if (zip_close(copia) != 0)
            FalloZip(QStringLiteral("No se puede escribir el documento %1: %2")
                      .arg(Destino, TextoErrorZip(zip_get_error(copia))));
        // A successful zip_close has already freed the handle.
        copia = nullptr;
    } catch (...) {
        if (copia) zip_discard(copia);
        QFile::remove(Destino);
        throw;
    }
}
