/*
 * Checks how the encoding of some bytes is recognised and how text is converted from and to bytes.
 * One table of samples feeds both detectEncoding(), which sees all the bytes at once, and
 * TextEncodingDetector, which gets them in blocks, so the two have to agree on every sample. The
 * remaining tests cover decoding and encoding with and without byte-order marks, malformed bytes,
 * characters an encoding lacks, and the encoding an XML declaration names.
 */
#include "platform/rtl/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

struct DetectionCase { const char *what; QByteArray bytes; TextEncoding expected; };

// Without a byte-order mark, bytes count as UTF-8 only if all of them are valid and some are
// beyond ASCII: one stray byte, before or after a good character, makes the whole Windows-1252. A
// complete mark decides by itself, even with a stray byte behind it. Samples holding a NUL give
// their length, since a QByteArray made from a plain literal ends at the first NUL.
const DetectionCase kDetectionCases[] = {
    {"empty", QByteArray(), TextEncoding::Windows1252},
    {"ASCII", "[Configuracion]\r\na=1\r\n", TextEncoding::Windows1252},
    {"UTF-8 accents", "[Configuraci\xC3\xB3n]\r\n", TextEncoding::Utf8},
    {"UTF-8 three bytes", "12,5 \xE2\x82\xAC", TextEncoding::Utf8},
    {"UTF-8 four bytes", "x \xF0\x9F\x98\x80", TextEncoding::Utf8},
    {"Windows-1252 accents", "[Configuraci\xF3n]\r\n", TextEncoding::Windows1252},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "a=1", TextEncoding::Utf8Bom},
    {"byte-order mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8Bom},
    {"byte-order mark before a Windows-1252 byte", "\xEF\xBB\xBF" "Pe\xF1" "a", TextEncoding::Utf8Bom},
    {"start of a byte-order mark", "\xEF\xBB", TextEncoding::Windows1252},
    {"UTF-16 LE", QByteArray("\xFF\xFE" "a\0", 4), TextEncoding::Utf16LE},
    {"UTF-16 BE", QByteArray("\xFE\xFF\0a", 4), TextEncoding::Utf16BE},
    {"overlong", "a\xC0\x80", TextEncoding::Windows1252},
    {"overlong three bytes", "a\xE0\x80\xAF", TextEncoding::Windows1252},
    {"truncated", "a\xE2\x82", TextEncoding::Windows1252},
    {"truncated four bytes", "a\xF0\x9F\x98", TextEncoding::Windows1252},
    {"surrogate", "a\xED\xA0\x80", TextEncoding::Windows1252},
    {"above U+10FFFF", "a\xF4\x90\x80\x80", TextEncoding::Windows1252},
    {"lone continuation", "a\x80" "b", TextEncoding::Windows1252},
    {"lead byte before ASCII", "a\xC3" "b", TextEncoding::Windows1252},
    {"UTF-8 then a Windows-1252 byte", "\xC3\xB3 \xF3", TextEncoding::Windows1252},
    {"Windows-1252 byte then UTF-8", "\xF3 \xC3\xB3", TextEncoding::Windows1252},
};

} // namespace

TEST(TextEncoding, Detection)
{
    for (const DetectionCase &c : kDetectionCases)
        EXPECT_EQ(detectEncoding(c.bytes), c.expected) << c.what;
}

// Read in blocks, wherever the blocks are cut (inside a character or a byte-order mark, one
// byte at a time), the bytes are judged as a whole.
TEST(TextEncoding, DetectionInBlocksJudgesTheWhole)
{
    for (const DetectionCase &c : kDetectionCases) {
        // The cut runs from 0 to the full size, so one of the blocks may be empty. The empty block
        // added in the middle must not end a character begun in the first: with the three bytes of
        // € cut after one, the detector has to wait for the other two.
        for (qsizetype cut = 0; cut <= c.bytes.size(); ++cut) {
            TextEncodingDetector detector;
            detector.add(c.bytes.left(cut));
            detector.add(QByteArray());
            detector.add(c.bytes.mid(cut));
            EXPECT_EQ(detector.encoding(), c.expected) << c.what << ", cut at " << cut;
        }
        TextEncodingDetector byteByByte;
        for (const char b : c.bytes)
            byteByByte.add(QByteArray(1, b));
        EXPECT_EQ(byteByByte.encoding(), c.expected) << c.what << ", byte by byte";
    }
}

TEST(TextEncoding, DecodeDropsOnlyItsOwnByteOrderMark)
{
    EXPECT_EQ(decodeText("\xEF\xBB\xBF" "Pe\xC3\xB1" "a", TextEncoding::Utf8Bom), QStringLiteral("Peña"));
    // The UTF-8 mark is dropped under both UTF-8 encodings, and its absence under Utf8Bom is no
    // error. Windows-1252 has no mark, so there the same three bytes are text and are kept.
    EXPECT_EQ(decodeText("\xEF\xBB\xBF" "Pe\xC3\xB1" "a", TextEncoding::Utf8), QStringLiteral("Peña"));
    EXPECT_EQ(decodeText("Pe\xC3\xB1" "a", TextEncoding::Utf8Bom), QStringLiteral("Peña"));
    EXPECT_EQ(decodeText("\xEF\xBB\xBF", TextEncoding::Windows1252), QStringLiteral("ï»¿"));
    EXPECT_EQ(decodeText(QByteArray("\xFF\xFE" "a\0\xF1\0", 6), TextEncoding::Utf16LE), QStringLiteral("añ"));
    EXPECT_EQ(decodeText(QByteArray("\xFE\xFF\0a\0\xF1", 6), TextEncoding::Utf16BE), QStringLiteral("añ"));
}

TEST(TextEncoding, MalformedInputNeverFails)
{
    // The invalid byte becomes one replacement character and the text after it survives. Below,
    // the third byte is half a UTF-16 unit; nothing is expected there but a string that is not
    // null.
    EXPECT_EQ(decodeText("a\xFF" "b", TextEncoding::Utf8), QStringLiteral("a\uFFFDb"));
    EXPECT_FALSE(decodeText(QByteArray("\xFF\xFE" "a", 3), TextEncoding::Utf16LE).isNull());
}

TEST(TextEncoding, EncodeRoundTrips)
{
    // The accents and the euro sign are needed: detection takes pure ASCII for Windows-1252, so
    // with plain letters the Utf8 round would not be recognised as itself.
    const QString text = QStringLiteral("[Configuración]\r\nNombre=Peña €\r\n");
    for (const TextEncoding e : {TextEncoding::Windows1252, TextEncoding::Utf8, TextEncoding::Utf8Bom,
                                 TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const QByteArray bytes = encodeText(text, e);
        EXPECT_EQ(detectEncoding(bytes), e) << int(e);
        EXPECT_EQ(decodeText(bytes, e), text) << int(e);
    }
    EXPECT_TRUE(encodeText(QStringLiteral("a"), TextEncoding::Utf8Bom).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(encodeText(QStringLiteral("a"), TextEncoding::Utf8), QByteArray("a"));
}

TEST(TextEncoding, CanEncodeText)
{
    EXPECT_FALSE(canEncodeText(QStringLiteral("Ω"), TextEncoding::Windows1252));
    EXPECT_TRUE(canEncodeText(QStringLiteral("Ω"), TextEncoding::Utf8));
    EXPECT_TRUE(canEncodeText(QStringLiteral("Peña"), TextEncoding::Windows1252));
}

// A document's XML declaration names its encoding, whatever its bytes hold; the first byte
// that is not UTF-8 is found with its line.
TEST(TextEncoding, DeclaredEncodingOfADocument)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"declared UTF-8, a stray byte", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>Pe\xC3\xB1" "a \xF1</a>", TextEncoding::Utf8},
        {"declared utf-8 in apostrophes", "<?xml version='1.0' encoding='utf-8'?><a>\xF1</a>", TextEncoding::Utf8},
        {"declared ISO-8859-1, UTF-8 bytes", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Pe\xC3\xB1" "a</a>",
         TextEncoding::Windows1252},
        {"no declaration", "<a>Pe\xF1" "a</a>", TextEncoding::Windows1252},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"EBCDIC-X\"?><a>\xC3\xB1</a>", TextEncoding::Utf8},
        {"byte-order mark first", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", TextEncoding::Utf8Bom},
        {"encoding outside the declaration", "<?xml version=\"1.0\"?><a encoding=\"UTF-8\">\xF1</a>", TextEncoding::Windows1252},
    };
    for (const auto &c : cases) EXPECT_EQ(detectDocumentEncoding(c.bytes), c.expected) << c.what;
    EXPECT_EQ(invalidUtf8Line("a\r\nb\nc\rd \xF1"), 4);
    EXPECT_EQ(firstInvalidUtf8("ab\xC3\xB1\xF1"), 4);
    EXPECT_EQ(invalidUtf8Line("Pe\xC3\xB1" "a"), 0);
}
