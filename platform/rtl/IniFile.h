#pragma once
// Windows INI files as the Delphi run-time library's TIniFile reads and writes them through
// Windows' profile functions.
//
// Reading: "[Name]" lines open sections, "name=value" lines are entries. Section and key
// names compare without regard to letter case, blanks around names and values are dropped
// and one pair of enclosing double or single quotes is removed from a value. The first entry
// of a name wins. Comment lines (";" or "#"), blank lines, lines without "=" and lines before
// the first section are skipped. A missing file reads as an empty one.
//
// Writing: every change goes to the file at once, replacing it whole (a temporary file in
// the same folder renamed over it), so it is never left half-written. Everything that was
// not changed is kept as it was: comments, blank lines, malformed lines, the order and the
// letter case of sections and keys, the line breaks and the encoding (UTF-8 with or without
// byte-order mark, or Windows-1252, detected on reading). A text that Windows-1252 cannot
// hold switches a Windows-1252 file to UTF-8 with byte-order mark rather than losing
// characters. A value that reading would change (blanks at its ends, enclosing quotes) is
// written between double quotes, so that it reads back as written. A file whose bytes do not
// all decode in its encoding (malformed UTF-8 after a UTF-8 byte-order mark, malformed
// UTF-16) is read as far as it decodes but never written: writing it would replace what could
// not be read.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "platform/rtl/TextEncoding.h"

class TStringList;

// Raised when the file exists but cannot be read, when it cannot be written (or not without
// losing bytes that did not decode), and for a
// section name, key name or value that an INI file cannot hold (empty names, line breaks,
// a key name with "=" or starting with "[", ";" or "#"), and when another program keeps the
// file locked for a change for more than ten seconds.
class EIniFileException : public std::runtime_error
{
public:
    explicit EIniFileException(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// One object serves one thread at a time; several objects, in this process or others, may
// work on the same file: each reading sees the file as it is on disk, and each change is made
// to the file as it is on disk at that moment.
class TIniFile
{
public:
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &ident, const QString &value);
    // A value that is not an integer (decimal, or hexadecimal with "$" or "0x") reads as the
    // default.
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    void WriteInteger(const QString &section, const QString &ident, int value);
    // An integer value: 0 is false, anything else true; no integer reads as the default.
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &ident, bool value); // "1" / "0"

    // The lists are cleared first. Sections and keys come in file order, each name once, as
    // written in the file.
    void ReadSections(TStringList &strings) const;
    void ReadSection(const QString &section, TStringList &strings) const;       // key names
    void ReadSectionValues(const QString &section, TStringList &strings) const; // name=value
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &ident);

    // Writes are never delayed, so there is nothing left to flush.
    void UpdateFile() {}

    // The encoding of the file as last read or written.
    TextEncoding Encoding() const;

private:
    struct Line {
        enum Kind { Blank, Comment, Section, Entry, Malformed };
        QString text;    // without its line break
        QString eol;     // its line break: "\r\n", "\n", "\r", or "" for a last line without one
        Kind kind = Blank;
        QString name;    // section name or key name, without surrounding blanks
        qsizetype valueStart = 0; // Entry: position after the "="
    };
    struct Range { qsizetype header; qsizetype end; }; // a section: header line to next header
    struct Contents {
        QList<Line> lines;
        TextEncoding encoding = TextEncoding::Windows1252;
        QString eol = QStringLiteral("\r\n");
        bool decodedWhole = true; // the text gives the file's bytes back
    };
    struct Signature {
        bool exists = false;
        qint64 device = 0, inode = 0, size = 0, modified = 0, changed = 0;
        bool operator==(const Signature &) const = default;
    };

    static Line parseLine(const QString &text, const QString &eol);
    static QString entryValue(const Line &line);
    static QList<Range> sectionRanges(const Contents &contents, const QString &section);
    static qsizetype findEntry(const Contents &contents, const QString &section, const QString &ident);
    static QStringList sectionNames(const Contents &contents);
    static QStringList sectionKeys(const Contents &contents, const QString &section);

    Signature currentSignature() const;
    Contents readFile() const;
    const Contents &contents() const;  // the file as it is now, read again when it changed
    void modify(const std::function<bool(Contents &)> &change); // false: nothing to write
    void save(Contents &contents);

    QString m_fileName;
    mutable Contents m_cache;
    mutable Signature m_cacheSignature;
    mutable qint64 m_cacheTime = 0; // when the copy was read, in ns since the epoch
    mutable bool m_cached = false;
};
