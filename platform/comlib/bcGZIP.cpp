// TbcGZIP: zlib's deflate and inflate streams with the gzip wrapper (window bits 15 + 16).
#include "platform/comlib/bcGZIP.h"

#include <QFile>
#include <QSaveFile>

#include <zlib.h>

namespace {

constexpr int kBloque = 64 * 1024;
constexpr int kVentanaGzip = 15 + 16;

// Runs the stream over the whole source into the target; false with the reason.
bool Convertir(QFile &origen, QSaveFile &destino, bool comprimir, QString &motivo)
{
    z_stream z = {};
    const int inicio = comprimir ? deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kVentanaGzip, 8, Z_DEFAULT_STRATEGY)
                                 : inflateInit2(&z, kVentanaGzip);
    if (inicio != Z_OK) {
        motivo = QStringLiteral("no se ha podido iniciar zlib");
        return false;
    }
    QByteArray entrada, salida(kBloque, '\0');
    bool fin = false, ok = true, algo = false;
    while (ok && !fin) {
        entrada = origen.read(kBloque);
        const bool ultimo = origen.atEnd();
        if (entrada.isEmpty() && !ultimo) {
            motivo = QStringLiteral("no se puede leer el archivo de origen");
            ok = false;
            break;
        }
        z.next_in = reinterpret_cast<Bytef *>(entrada.data());
        z.avail_in = uInt(entrada.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(salida.data());
            z.avail_out = uInt(salida.size());
            int r;
            if (comprimir) {
                r = deflate(&z, ultimo ? Z_FINISH : Z_NO_FLUSH);
                fin = r == Z_STREAM_END;
            } else {
                r = inflate(&z, Z_NO_FLUSH);
                if (r == Z_STREAM_END) {
                    algo = true;
                    // Another member may follow; anything else after it is damage.
                    if (z.avail_in > 0 || !ultimo) inflateReset(&z);
                    else fin = true;
                    r = Z_OK;
                } else if (r == Z_BUF_ERROR && z.avail_in == 0) {
                    r = Z_OK;
                }
            }
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) {
                motivo = z.msg ? QString::fromLatin1(z.msg) : QStringLiteral("datos comprimidos no válidos");
                ok = false;
                break;
            }
            const qint64 escritos = qint64(salida.size()) - z.avail_out;
            if (escritos > 0 && destino.write(salida.constData(), escritos) != escritos) {
                motivo = QStringLiteral("no se puede escribir el archivo de destino");
                ok = false;
                break;
            }
        } while (z.avail_out == 0 || (z.avail_in > 0 && !fin));
        if (ok && !comprimir && ultimo && !fin) {
            motivo = algo ? QStringLiteral("datos comprimidos no válidos") : QStringLiteral("el archivo está incompleto o no es gzip");
            ok = false;
        }
    }
    if (comprimir) deflateEnd(&z);
    else inflateEnd(&z);
    return ok;
}

void Ejecutar(const QString &pathArchivo, const QString &pathArchivoDestino, bool comprimir, QString &Resultado)
{
    Resultado.clear();
    QFile origen(pathArchivo);
    if (!origen.open(QIODevice::ReadOnly)) {
        Resultado = QStringLiteral("Error: No se puede leer el archivo ") + pathArchivo;
        return;
    }
    QSaveFile destino(pathArchivoDestino);
    if (!destino.open(QIODevice::WriteOnly)) {
        Resultado = QStringLiteral("Error: No se puede escribir el archivo ") + pathArchivoDestino;
        return;
    }
    QString motivo;
    if (!Convertir(origen, destino, comprimir, motivo)) {
        destino.cancelWriting();
        Resultado = (comprimir ? QStringLiteral("Error: No se ha podido comprimir el archivo ")
                               : QStringLiteral("Error: No se ha podido descomprimir el archivo "))
                  + pathArchivo + QStringLiteral(": ") + motivo;
        return;
    }
    if (!destino.commit()) Resultado = QStringLiteral("Error: No se puede escribir el archivo ") + pathArchivoDestino;
}

} // namespace

void TbcGZIP::ComprimirArchivo(const QString &pathArchivo, const QString &pathArchivoDestino, QString &Resultado)
{
    Ejecutar(pathArchivo, pathArchivoDestino, true, Resultado);
}

void TbcGZIP::DescomprimirArchivo(const QString &pathArchivo, const QString &pathArchivoDestino, QString &Resultado)
{
    Ejecutar(pathArchivo, pathArchivoDestino, false, Resultado);
}
