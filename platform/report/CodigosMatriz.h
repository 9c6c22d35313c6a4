#pragma once
// Two-dimensional codes as pictures: DataMatrix by libdmtx with its default options (its own
// module size and margin) and QR by libqrencode (level L, no quiet zone, one pixel per
// module, dark modules black). A text the encoder refuses gives a null picture and the
// reason in Error.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace codigosmatriz {

QImage ImagenDataMatrix(const QByteArray &Texto, QString *Error = nullptr);
QImage ImagenQR(const QByteArray &Texto, QString *Error = nullptr);

} // namespace codigosmatriz
