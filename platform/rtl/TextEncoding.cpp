#include "platform/rtl/TextEncoding.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/rtl/Cp1252.h"

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LEBom("\xFF\xFE", 2);
const QByteArray kUtf16BEBom("\xFE\xFF", 2);

QString decodeUtf16(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray encodeUtf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

} // namespace

qsizetype firstInvalidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            if (b == 0xE0) lo = 0xA0;      // no overlong forms
            if (b == 0xED) hi = 0x9F;      // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            if (b == 0xF0) lo = 0x90;      // no overlong forms
            if (b == 0xF4) hi = 0x8F;      // nothing above U+10FFFF
        } else {
            return i;
        }
        if (i + extra >= n) // truncated sequence
            return i;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k <= extra; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        i += extra + 1;
    }
    return -1;
}

bool isValidUtf8(const QByteArray &bytes)
{
    return firstInvalidUtf8(bytes) < 0;
}

qsizetype invalidUtf8Line(const QByteArray &bytes)
{
    const qsizetype at = firstInvalidUtf8(bytes);
    if (at < 0) return 0;
    // Lines end at LF, CR LF or a lone CR.
    qsizetype line = 1;
    for (qsizetype i = 0; i < at; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    return line;
}

std::optional<TextEncoding> declaredXmlEncoding(const QByteArray &bytes)
{
    QByteArray head = bytes.left(256);
    if (head.startsWith(kUtf8Bom)) head.remove(0, 3);
    if (!head.startsWith("<?xml") || head.size() < 6 || !QChar::isSpace(uchar(head[5]))) return std::nullopt;
    const qsizetype end = head.indexOf("?>");
    if (end < 0) return std::nullopt;
    static const QRegularExpression declaracion(QStringLiteral("\\sencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const QRegularExpressionMatch m = declaracion.match(QString::fromLatin1(head.left(end)));
    if (!m.hasMatch()) return std::nullopt;
    const QString name = m.captured(1).toLower();
    if (name == QLatin1String("utf-8") || name == QLatin1String("utf8")) return TextEncoding::Utf8;
    if (name == QLatin1String("windows-1252") || name == QLatin1String("cp1252") || name == QLatin1String("iso-8859-1")
        || name == QLatin1String("latin1") || name == QLatin1String("us-ascii"))
        return TextEncoding::Windows1252;
    return std::nullopt;
}



namespace {

// The length of the UTF-8 sequence a lead byte (0xC0 and above) starts.
int sequenceLength(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

// Where the UTF-8 sequence that the bytes end inside begins; n when they end between
// characters (or with bytes no sequence explains, which the validation refuses).
qsizetype cutSequence(const unsigned char *p, qsizetype n)
{
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const unsigned char b = p[n - back];
        if (b < 0x80)
            return n;
        if (b >= 0xC0)
            return back < sequenceLength(b) ? n - back : n;
    }
    return n;
}

} // namespace

TextEncoding TextEncodingDetector::byteOrderMark() const
{
    if (m_start.startsWith(kUtf8Bom))
        return TextEncoding::Utf8Bom;
    if (m_start.startsWith(kUtf16LEBom))
        return TextEncoding::Utf16LE;
    if (m_start.startsWith(kUtf16BEBom))
        return TextEncoding::Utf16BE;
    return TextEncoding::Windows1252;
}

void TextEncodingDetector::add(const QByteArray &block)
{
    if (m_start.size() < 3)
        m_start += block.left(3 - m_start.size());
    // A byte-order mark decides alone; invalid bytes after valid ones decide too.
    if (byteOrderMark() != TextEncoding::Windows1252 || !m_valid || block.isEmpty())
        return;
    const auto *p = reinterpret_cast<const unsigned char *>(block.constData());
    const qsizetype n = block.size();
    qsizetype from = 0;
    if (!m_pending.isEmpty()) {
        const int length = sequenceLength(static_cast<unsigned char>(m_pending.at(0)));
        from = qMin<qsizetype>(length - m_pending.size(), n);
        m_pending.append(block.constData(), from);
        if (m_pending.size() < length)
            return;
        m_valid = isValidUtf8(m_pending);
        m_pending.clear();
        if (!m_valid)
            return;
    }
    const qsizetype end = from + cutSequence(p + from, n - from);
    for (qsizetype i = from; i < n && !m_nonAscii; ++i)
        m_nonAscii = p[i] >= 0x80;
    m_valid = isValidUtf8(QByteArray::fromRawData(block.constData() + from, end - from));
    m_pending = block.mid(end);
}

TextEncoding TextEncodingDetector::encoding() const
{
    const TextEncoding mark = byteOrderMark();
    if (mark != TextEncoding::Windows1252)
        return mark;
    // A sequence still open at the end is a truncated one.
    return m_nonAscii && m_valid && m_pending.isEmpty() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

TextEncoding detectEncoding(const QByteArray &bytes)
{
    TextEncodingDetector detector;
    detector.add(bytes);
    return detector.encoding();
}

TextEncoding detectDocumentEncoding(const QByteArray &bytes)
{
    const TextEncoding detected = detectEncoding(bytes);
    if (detected != TextEncoding::Windows1252 && detected != TextEncoding::Utf8) return detected;
    return declaredXmlEncoding(bytes).value_or(detected);
}

QString decodeText(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return Cp1252::decode(bytes);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return QString::fromUtf8(bytes.startsWith(kUtf8Bom) ? bytes.mid(3) : bytes);
    case TextEncoding::Utf16LE:
        return decodeUtf16(bytes.startsWith(kUtf16LEBom) ? bytes.mid(2) : bytes,
                           QStringConverter::Utf16LE);
    case TextEncoding::Utf16BE:
        return decodeUtf16(bytes.startsWith(kUtf16BEBom) ? bytes.mid(2) : bytes,
                           QStringConverter::Utf16BE);
    }
    return Cp1252::decode(bytes);
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return Cp1252::encode(text);
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return kUtf8Bom + text.toUtf8();
    case TextEncoding::Utf16LE:
        return kUtf16LEBom + encodeUtf16(text, QStringConverter::Utf16LE);
    case TextEncoding::Utf16BE:
        return kUtf16BEBom + encodeUtf16(text, QStringConverter::Utf16BE);
    }
    return Cp1252::encode(text);
}

bool canEncodeText(const QString &text, TextEncoding encoding)
{
    return encoding != TextEncoding::Windows1252 || Cp1252::canEncode(text);
}
