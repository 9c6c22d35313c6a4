#pragma once
// Small pictures as the bytes of their files: a 2×1 image in BMP, JPEG and PNG, and a 1×1 GIF
// (a format Qt reads but the picture controls do not take).
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

inline QByteArray BytesImagen(const char *formato, QColor color = Qt::red)
{
    QImage imagen(2, 1, QImage::Format_RGB32);
    imagen.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, formato);
    return bytes;
}

inline QByteArray BytesGIF()
{
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0, 0,
        '!', 0xf9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
    return QByteArray(reinterpret_cast<const char *>(gif), sizeof gif);
}
