// PDF text pieces of the print engine's writer. Numbers are formatted by Qt without the locale,
// so a regional decimal comma never reaches a file.
#include "genew/modulo/GenelimpPdfSintaxis.h"

#include "genew/rutinas/GenerutiNombres.h"
#include "platform/rtl/Cp1252.h"

#include <array>

namespace genelimppdf {

double MMAPuntos(double mm)
{
    // An inch is both 25.4 mm and 72 points, so 210 mm give about 595.276 points.
    return mm * 72.0 / 25.4;
}

QByteArray Real(double valor)
{
    QByteArray r = QByteArray::number(valor, 'f', 3);
    // Qt keeps the sign of a negative value that rounds to zero, so -0.0004 arrives here as
    // "-0.000".
    if (r == "-0.000") r = "0.000";
    return r;
}

QByteArray Color(int color)
{
    // The resolved value holds red in its lowest byte and blue in its third, so 0x0000FF becomes
    // "1.000 0.000 0.000".
    const int rgb = generuti::ResolverColor(color);
    return Real((rgb & 0xFF) / 255.0) + ' ' + Real(((rgb >> 8) & 0xFF) / 255.0) + ' '
         + Real(((rgb >> 16) & 0xFF) / 255.0);
}

QByteArray Cadena(const QString &texto)
{
    const QByteArray bytes = Cp1252::encode(texto);
    QByteArray r;
    r.reserve(bytes.size() + 2);
    r += '(';
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            r += '\\';
            r += c;
        } else if (b < 32 || b > 126) {
            // Three digits are written even for small bytes, so that a digit following in the text
            // is not read as part of the escape. Byte 241 gives 3, 6 and 1, that is \361.
            r += '\\';
            r += char('0' + (b >> 6));
            r += char('0' + ((b >> 3) & 7));
            r += char('0' + (b & 7));
        } else {
            r += c;
        }
    }
    r += ')';
    return r;
}

int ClaveFuente(const QString &nombre, int estilo)
{
    // Courier in bold italic is 5 + 1 + 2 = 8; these sums must keep matching the order of kFuentes
    // in FuenteBase.
    const int base = nombre.toUpper().contains(QLatin1String("COURIER")) ? 5 : 1;
    return base + ((estilo & kNegrita) ? 1 : 0) + ((estilo & kCursiva) ? 2 : 0);
}

QByteArray FuenteBase(int clave)
{
    static const std::array<const char *, 8> kFuentes = {
        "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Courier",   "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};
    return (clave >= 1 && clave <= 8) ? QByteArray(kFuentes[size_t(clave - 1)]) : QByteArray();
}

double AnchoPluma(int anchoPx, int dpi)
{
    // For example, 2 pixels at 150 dpi are 0.96 points.
    return (anchoPx <= 0 ? 1 : anchoPx) * 72.0 / (dpi <= 0 ? 150 : dpi);
}

} // namespace genelimppdf
