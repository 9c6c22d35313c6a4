// CRC-8 by table and the percent-encoding of the TicketBAI identifier.
#include "fiscal/CodigosTicketBAI.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::uint8_t, 256> TablaCRC8()
{
    std::array<std::uint8_t, 256> tabla{};
    for (int i = 0; i < 256; ++i) {
        std::uint8_t c = std::uint8_t(i);
        // Eight shifts per byte, applying the polynomial when the top bit falls out: byte 1
        // reaches 0x80 after seven and becomes 0x07 at the eighth.
        for (int b = 0; b < 8; ++b) c = std::uint8_t((c & 0x80) ? (c << 1) ^ 0x07 : c << 1);
        tabla[std::size_t(i)] = c;
    }
    return tabla;
}

constexpr std::array<std::uint8_t, 256> kTablaCRC8 = TablaCRC8();

const QString kReservados = QStringLiteral("!#$%&'()*+,/:;=?[]");

} // namespace

QString CalcularCRC8(const QString &Texto)
{
    std::uint8_t crc = 0;
    // The unsigned casts keep bytes of 0x80 and above from becoming negative indexes.
    for (const char c : Texto.toUtf8()) crc = kTablaCRC8[std::uint8_t(crc ^ std::uint8_t(c))];
    return QStringLiteral("%1").arg(int(crc), 3, 10, QLatin1Char('0'));
}

QString CodificarURL(const QString &Texto)
{
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        // Writing to a separate text keeps an added "%" from being encoded again: "a/b" gives
        // "a%2Fb".
        if (kReservados.contains(c)) r += u'%' + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else r += c;
    }
    return r;
}
