#pragma once
// Encodings of the text files the program reads and writes (INI files, line lists): the
// Windows-1252 code page of the Windows workstations, UTF-8 with or without its byte-order
// mark, and UTF-16 when a file starts with its byte-order mark.
#include <QByteArray>
#include <QString>

#include <optional>

enum class TextEncoding {
    Windows1252, // single-byte code page, no byte-order mark
    Utf8,        // UTF-8 without byte-order mark
    Utf8Bom,     // UTF-8 preceded by EF BB BF
    Utf16LE,     // UTF-16 little-endian preceded by FF FE
    Utf16BE      // UTF-16 big-endian preceded by FE FF
};

// The encoding of a file's bytes: a UTF-8 or UTF-16 byte-order mark names it; otherwise bytes
// that are valid UTF-8 and hold at least one non-ASCII character are UTF-8; anything else
// (pure ASCII included) is Windows-1252.
TextEncoding detectEncoding(const QByteArray &bytes);

// The same decision for bytes given a block at a time (a file read in blocks, never held
// whole): after the last block, encoding() answers what detectEncoding answers for all the
// blocks joined. A character cut by the end of a block is judged with the bytes of the next;
// only those few bytes are kept between blocks.
class TextEncodingDetector
{
public:
    void add(const QByteArray &block);
    // The encoding of the bytes added so far, read as the whole text.
    TextEncoding encoding() const;

private:
    TextEncoding byteOrderMark() const; // Windows1252 when the start holds none
    QByteArray m_start;                 // the first three bytes, for the byte-order mark
    QByteArray m_pending;               // a UTF-8 sequence the last block ended inside
    bool m_nonAscii = false;
    bool m_valid = true;
};

// True when the bytes form valid UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF, no truncated sequence).
bool isValidUtf8(const QByteArray &bytes);
// Where the first byte that is not valid UTF-8 stands: its offset (-1 when all are valid), and
// its line counted from 1 (0 when all are valid).
qsizetype firstInvalidUtf8(const QByteArray &bytes);
qsizetype invalidUtf8Line(const QByteArray &bytes);

// The encoding an XML declaration at the start of the bytes names (after a UTF-8 byte-order
// mark): UTF-8, or Windows-1252 for it and the code pages it contains (ISO-8859-1, ASCII);
// none without a declaration or for another encoding.
std::optional<TextEncoding> declaredXmlEncoding(const QByteArray &bytes);
// The encoding of a document's bytes: a byte-order mark names it; else the encoding its XML
// declaration names, whatever its bytes hold; else as detectEncoding. A document declared
// UTF-8 that is not (isValidUtf8) is for the caller to refuse.
TextEncoding detectDocumentEncoding(const QByteArray &bytes);

// The bytes as text in the given encoding; a byte-order mark of that encoding at the start is
// dropped. Never fails: malformed UTF-8 or UTF-16 gives U+FFFD where it is malformed.
QString decodeText(const QByteArray &bytes, TextEncoding encoding);

// The text as bytes in the given encoding, with the byte-order mark for the encodings that
// have one. Characters Windows-1252 cannot hold become '?'.
QByteArray encodeText(const QString &text, TextEncoding encoding);

// True when the encoding holds every character of the text (always true but for
// Windows-1252).
bool canEncodeText(const QString &text, TextEncoding encoding);
