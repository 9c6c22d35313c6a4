/*
 * Encodes a text with libdmtx or libqrencode and copies the modules into a QImage that owns its
 * pixels. Both functions follow the same path: refuse empty text, encode, check the result, copy.
 * The encoder's object is held by a unique_ptr whose deleter calls the library's own release
 * function, so it is freed on every return, after the picture has been filled.
 */
#include "platform/report/CodigosMatriz.h"

#include <dmtx.h>
#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace codigosmatriz {

namespace {

void Fallo(QString *Error, const QString &Motivo)
{
    if (Error) *Error = Motivo;
}

struct BorrarCodificador
{
    void operator()(DmtxEncode *e) const { dmtxEncodeDestroy(&e); }
};

struct BorrarQR
{
    void operator()(QRcode *q) const { QRcode_free(q); }
};

} // namespace

QImage ImagenDataMatrix(const QByteArray &Texto, QString *Error)
{
    if (Texto.isEmpty()) {
        Fallo(Error, QStringLiteral("texto vacío"));
        return {};
    }
    std::unique_ptr<DmtxEncode, BorrarCodificador> cod(dmtxEncodeCreate());
    if (!cod) {
        Fallo(Error, QStringLiteral("sin memoria"));
        return {};
    }
    // libdmtx takes a non-const pointer, so it gets a copy and the caller's bytes stay untouched.
    QByteArray datos = Texto;
    if (dmtxEncodeDataMatrix(cod.get(), int(datos.size()), reinterpret_cast<unsigned char *>(datos.data()))
            != DmtxPass
        || !cod->image) {
        Fallo(Error, QStringLiteral("el texto no cabe en un código DataMatrix"));
        return {};
    }
    DmtxImage *img = cod->image;
    const int ancho = dmtxImageGetProp(img, DmtxPropWidth);
    const int alto = dmtxImageGetProp(img, DmtxPropHeight);
    const int bytesPixel = dmtxImageGetProp(img, DmtxPropBytesPerPixel);
    const int bytesFila = dmtxImageGetProp(img, DmtxPropRowSizeBytes);
    if (ancho <= 0 || alto <= 0 || bytesPixel < 1) {
        Fallo(Error, QStringLiteral("imagen vacía"));
        return {};
    }
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y) {
        // Rows are bytesFila apart, which padding can make more than ancho * bytesPixel: with 10
        // RGB pixels padded to 32 bytes, row 2 starts at byte 64, not 60.
        const unsigned char *fila = img->pxl + size_t(y) * size_t(bytesFila);
        auto *destino = reinterpret_cast<QRgb *>(imagen.scanLine(y));
        for (int x = 0; x < ancho; ++x) {
            const unsigned char *p = fila + size_t(x) * size_t(bytesPixel);
            destino[x] = bytesPixel >= 3 ? qRgb(p[0], p[1], p[2]) : qRgb(p[0], p[0], p[0]);
        }
    }
    return imagen;
}

QImage ImagenQR(const QByteArray &Texto, QString *Error)
{
    if (Texto.isEmpty()) {
        Fallo(Error, QStringLiteral("texto vacío"));
        return {};
    }
    // The encoder chooses the smallest version and the modes (numeric, alphanumeric, bytes)
    // itself; the text is taken up to a NUL byte.
    errno = 0;
    std::unique_ptr<QRcode, BorrarQR> qr(QRcode_encodeString(Texto.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
    if (!qr || qr->width <= 0) {
        // errno was cleared before the call, so a value found here was set since then; EINVAL is
        // used when there is none.
        Fallo(Error, QString::fromLocal8Bit(std::strerror(errno ? errno : EINVAL)));
        return {};
    }
    const int n = qr->width;
    QImage imagen(n, n, QImage::Format_Mono);
    imagen.setColor(0, qRgb(255, 255, 255));
    imagen.setColor(1, qRgb(0, 0, 0));
    // data holds one byte per module, row after row, and only its lowest bit tells dark from
    // light. With n = 21, x = 2 and y = 1 read data[23].
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) imagen.setPixel(x, y, qr->data[y * n + x] & 1);
    return imagen;
}

} // namespace codigosmatriz
