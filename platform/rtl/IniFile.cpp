#include "platform/rtl/IniFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <limits>

#include "platform/rtl/StringList.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Larger files are not configuration files; reading them whole would only waste memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// How long a change waits for another one to end, and the age at which a lock left behind by
// a program that died is broken.
constexpr int kLockWaitMs = 10000;
constexpr int kLockStaleMs = 30000;

bool isBlankChar(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QString trimBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlankChar(text.at(start)))
        ++start;
    while (end > start && isBlankChar(text.at(end - 1)))
        --end;
    return text.mid(start, end - start).toString();
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// An integer as Delphi's StrToIntDef reads it: optional blanks, a sign, then decimal digits
// or hexadecimal digits after "$" or "0x"; nothing may follow.
int strToIntDef(const QString &text, int defaultValue)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    int base = 10;
    if (i < n && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == n)
        return defaultValue;
    qint64 value = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0 || digit >= base)
            return defaultValue;
        value = value * base + digit;
        if (value > qint64(std::numeric_limits<quint32>::max()))
            return defaultValue;
    }
    if (negative)
        value = -value;
    if (base == 16 && value > std::numeric_limits<int>::max() && value <= qint64(std::numeric_limits<quint32>::max()))
        value -= qint64(1) << 32; // "$FFFFFFFF" is -1, as Delphi reads it
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return int(value);
}

QString checkedSection(const QString &section)
{
    const QString name = trimBlanks(section);
    if (name.isEmpty() || hasLineBreak(name))
        throw EIniFileException(QStringLiteral("Invalid INI section name \"%1\"").arg(section));
    return name;
}

QString checkedIdent(const QString &ident)
{
    const QString name = trimBlanks(ident);
    if (name.isEmpty() || hasLineBreak(name) || name.contains(u'=') || name.startsWith(u'[')
        || name.startsWith(u';') || name.startsWith(u'#'))
        throw EIniFileException(QStringLiteral("Invalid INI key name \"%1\"").arg(ident));
    return name;
}

// The value as it is written after "=": between double quotes when reading would otherwise
// drop blanks at its ends or a pair of enclosing quotes.
QString valueText(const QString &value)
{
    if (hasLineBreak(value))
        throw EIniFileException(QStringLiteral("An INI value cannot hold a line break"));
    const bool changedByReading = trimBlanks(value) != value
                                  || (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front());
    return changedByReading ? u'"' + value + u'"' : value;
}

qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

} // namespace

EIniFileException::EIniFileException(const QString &message)
    : std::runtime_error(message.toUtf8().toStdString())
{
}

TIniFile::TIniFile(const QString &fileName) : m_fileName(fileName) {}

// ---------------------------------------------------------------------------------------
// Parsing

TIniFile::Line TIniFile::parseLine(const QString &text, const QString &eol)
{
    Line line;
    line.text = text;
    line.eol = eol;
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) {
        line.kind = Line::Blank;
    } else if (trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
        line.kind = Line::Comment;
    } else if (trimmed.startsWith(u'[') && trimmed.lastIndexOf(u']') > 0) {
        line.kind = Line::Section;
        line.name = trimBlanks(QStringView(trimmed).mid(1, trimmed.lastIndexOf(u']') - 1));
    } else if (const qsizetype eq = text.indexOf(u'='); eq >= 0 && !trimBlanks(QStringView(text).left(eq)).isEmpty()) {
        line.kind = Line::Entry;
        line.name = trimBlanks(QStringView(text).left(eq));
        line.valueStart = eq + 1;
    } else {
        line.kind = Line::Malformed;
    }
    return line;
}

QString TIniFile::entryValue(const Line &line)
{
    QString value = trimBlanks(QStringView(line.text).mid(line.valueStart));
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

QList<TIniFile::Range> TIniFile::sectionRanges(const Contents &contents, const QString &section)
{
    const QString name = trimBlanks(section);
    QList<Range> ranges;
    const QList<Line> &lines = contents.lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Line::Section || !sameName(lines[i].name, name))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && lines[end].kind != Line::Section)
            ++end;
        ranges.append({i, end});
        i = end - 1;
    }
    return ranges;
}

qsizetype TIniFile::findEntry(const Contents &contents, const QString &section, const QString &ident)
{
    const QString name = trimBlanks(ident);
    for (const Range &range : sectionRanges(contents, section))
        for (qsizetype i = range.header + 1; i < range.end; ++i)
            if (contents.lines[i].kind == Line::Entry && sameName(contents.lines[i].name, name))
                return i;
    return -1;
}

// ---------------------------------------------------------------------------------------
// The file

TIniFile::Signature TIniFile::currentSignature() const
{
    Signature s;
#ifdef Q_OS_UNIX
    struct stat st {};
    const QByteArray path = QFile::encodeName(m_fileName);
    if (::stat(path.constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = qint64(st.st_dev);
    s.inode = qint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
#else
    QFileInfo info(m_fileName);
    if (!info.exists())
        return s;
    s.exists = true;
    s.size = info.size();
    s.modified = info.lastModified().toMSecsSinceEpoch() * 1000000;
    s.changed = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return s;
}

TIniFile::Contents TIniFile::readFile() const
{
    Contents contents;
    QFile file(m_fileName);
    if (!file.exists())
        return contents;
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileException(QStringLiteral("Unable to read %1: %2").arg(m_fileName, file.errorString()));
    if (file.size() > kMaxFileSize)
        throw EIniFileException(QStringLiteral("Unable to read %1: the file is too large").arg(m_fileName));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EIniFileException(QStringLiteral("Unable to read %1: %2").arg(m_fileName, file.errorString()));

    contents.encoding = detectEncoding(bytes);
    const QString text = decodeText(bytes, contents.encoding);
    contents.decodedWhole = encodeText(text, contents.encoding) == bytes;
    bool eolFound = false;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        const qsizetype start = pos;
        while (pos < n && text.at(pos) != u'\r' && text.at(pos) != u'\n')
            ++pos;
        const qsizetype lineEnd = pos;
        if (pos < n && text.at(pos) == u'\r')
            ++pos;
        if (pos < n && text.at(pos) == u'\n')
            ++pos;
        const QString eol = text.mid(lineEnd, pos - lineEnd);
        if (!eolFound && !eol.isEmpty()) {
            contents.eol = eol;
            eolFound = true;
        }
        contents.lines.append(parseLine(text.mid(start, lineEnd - start), eol));
    }
    return contents;
}

const TIniFile::Contents &TIniFile::contents() const
{
    // File times have the resolution of the system clock's tick, so a file changed twice
    // within one tick, keeping its size, shows the same signature. The copy is trusted only
    // when the file had not changed for a while before it was read.
    constexpr qint64 kSettledNs = qint64(2) * 1000000000;
    const Signature signature = currentSignature();
    const bool settled = m_cacheTime - std::max(m_cacheSignature.modified, m_cacheSignature.changed) > kSettledNs;
    if (!m_cached || !signature.exists || !(signature == m_cacheSignature) || !settled) {
        m_cacheTime = nowNs();
        m_cache = readFile();
        m_cacheSignature = signature;
        m_cached = true;
    }
    return m_cache;
}

void TIniFile::modify(const std::function<bool(Contents &)> &change)
{
    // Other programs of the installation may change the file too: the change is made to the
    // file as it is now, and no one else changes it in between.
    QLockFile lock(m_fileName + QStringLiteral(".lock"));
    lock.setStaleLockTime(kLockStaleMs);
    if (!lock.tryLock(kLockWaitMs)) {
        const QString reason = lock.error() == QLockFile::LockFailedError
                                   ? QStringLiteral("the file is locked by another program")
                                   : QStringLiteral("its folder cannot be written");
        throw EIniFileException(QStringLiteral("Unable to write to %1: %2").arg(m_fileName, reason));
    }
    m_cached = false;
    Contents contents = readFile();
    if (!change(contents))
        return;
    if (!contents.decodedWhole)
        throw EIniFileException(QStringLiteral("Unable to write to %1: part of it is not valid in its encoding and would be lost")
                                    .arg(m_fileName));
    save(contents);
}

void TIniFile::save(Contents &contents)
{
    QString text;
    for (const Line &line : contents.lines)
        text += line.text + line.eol;
    if (!canEncodeText(text, contents.encoding))
        contents.encoding = TextEncoding::Utf8Bom;
    const QByteArray bytes = encodeText(text, contents.encoding);

    // A read-only file stays as it is, even for a user whom the system would let replace it.
    const QFileInfo existing(m_fileName);
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (existing.exists() && (!existing.isWritable() || !(existing.permissions() & anyWrite)))
        throw EIniFileException(QStringLiteral("Unable to write to %1: the file is read-only").arg(m_fileName));

    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EIniFileException(QStringLiteral("Unable to write to %1: %2").arg(m_fileName, file.errorString()));
    m_cacheTime = nowNs();
    m_cache = contents;
    m_cacheSignature = currentSignature();
    m_cached = true;
}

TextEncoding TIniFile::Encoding() const
{
    return contents().encoding;
}

// ---------------------------------------------------------------------------------------
// Reading

QString TIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    const Contents &c = contents();
    const qsizetype i = findEntry(c, section, ident);
    return i < 0 ? defaultValue : entryValue(c.lines[i]);
}

int TIniFile::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    return strToIntDef(ReadString(section, ident, QString()), defaultValue);
}

bool TIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

QStringList TIniFile::sectionNames(const Contents &contents)
{
    QStringList names;
    for (const Line &line : contents.lines)
        if (line.kind == Line::Section
            && std::none_of(names.cbegin(), names.cend(), [&](const QString &n) { return sameName(n, line.name); }))
            names.append(line.name);
    return names;
}

QStringList TIniFile::sectionKeys(const Contents &contents, const QString &section)
{
    QStringList names;
    for (const Range &range : sectionRanges(contents, section))
        for (qsizetype i = range.header + 1; i < range.end; ++i) {
            const Line &line = contents.lines[i];
            if (line.kind == Line::Entry
                && std::none_of(names.cbegin(), names.cend(), [&](const QString &n) { return sameName(n, line.name); }))
                names.append(line.name);
        }
    return names;
}

QStringList TIniFile::ReadSections() const
{
    return sectionNames(contents());
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    return sectionKeys(contents(), section);
}

void TIniFile::ReadSections(TStringList &strings) const
{
    const QStringList names = ReadSections();
    strings.Clear();
    strings.AddStrings(names);
}

void TIniFile::ReadSection(const QString &section, TStringList &strings) const
{
    const QStringList names = ReadSection(section);
    strings.Clear();
    strings.AddStrings(names);
}

void TIniFile::ReadSectionValues(const QString &section, TStringList &strings) const
{
    const Contents &c = contents(); // one reading of the file for names and values
    QStringList lines;
    for (const QString &name : sectionKeys(c, section))
        lines.append(name + u'=' + entryValue(c.lines[findEntry(c, section, name)]));
    strings.Clear();
    strings.AddStrings(lines);
}

bool TIniFile::SectionExists(const QString &section) const
{
    return !sectionRanges(contents(), section).isEmpty();
}

bool TIniFile::ValueExists(const QString &section, const QString &ident) const
{
    return findEntry(contents(), section, ident) >= 0;
}

// ---------------------------------------------------------------------------------------
// Writing

void TIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    const QString sectionName = checkedSection(section);
    const QString keyName = checkedIdent(ident);
    const QString written = valueText(value);

    modify([&](Contents &c) {
        QList<Line> &lines = c.lines;
        const auto ensureLineBreak = [&](qsizetype i) {
            if (i >= 0 && lines[i].eol.isEmpty())
                lines[i].eol = c.eol;
        };

        if (const qsizetype i = findEntry(c, sectionName, keyName); i >= 0) {
            // Keep the name as written and the blanks after "="; replace the rest.
            Line &line = lines[i];
            if (entryValue(line) == value)
                return false; // reads as the value already: the file stays as it is
            qsizetype valuePos = line.valueStart;
            while (valuePos < line.text.size() && isBlankChar(line.text.at(valuePos)))
                ++valuePos;
            line = parseLine(line.text.left(valuePos) + written, line.eol);
        } else if (const QList<Range> ranges = sectionRanges(c, sectionName); !ranges.isEmpty()) {
            // After the section's last entry (or malformed line); without any, after its
            // last non-blank line. Trailing blank lines stay after the new key.
            const Range range = ranges.first();
            qsizetype after = -1;
            for (qsizetype k = range.header + 1; k < range.end; ++k)
                if (lines[k].kind == Line::Entry || lines[k].kind == Line::Malformed)
                    after = k;
            if (after < 0) {
                after = range.header;
                for (qsizetype k = range.header + 1; k < range.end; ++k)
                    if (lines[k].kind != Line::Blank)
                        after = k;
            }
            ensureLineBreak(after);
            lines.insert(after + 1, parseLine(keyName + u'=' + written, c.eol));
        } else {
            ensureLineBreak(lines.size() - 1);
            if (!lines.isEmpty() && lines.last().kind != Line::Blank)
                lines.append(parseLine(QString(), c.eol));
            lines.append(parseLine(u'[' + sectionName + u']', c.eol));
            lines.append(parseLine(keyName + u'=' + written, c.eol));
        }
        return true;
    });
}

void TIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::EraseSection(const QString &section)
{
    modify([&](Contents &c) {
        const QList<Range> ranges = sectionRanges(c, section);
        QList<Line> &lines = c.lines;
        // Last occurrence first, so that earlier ranges keep their positions. Each goes from
        // its header to its last entry or malformed line; the comments and blank lines that
        // follow it belong to what comes next and stay.
        for (qsizetype r = ranges.size() - 1; r >= 0; --r) {
            const Range range = ranges[r];
            qsizetype last = range.header;
            for (qsizetype k = range.header + 1; k < range.end; ++k)
                if (lines[k].kind == Line::Entry || lines[k].kind == Line::Malformed)
                    last = k;
            const bool blankBefore = range.header == 0 || lines[range.header - 1].kind == Line::Blank;
            qsizetype removeEnd = last + 1;
            if (blankBefore && removeEnd < lines.size() && lines[removeEnd].kind == Line::Blank)
                ++removeEnd; // no doubled blank line where the section was
            lines.remove(range.header, removeEnd - range.header);
        }
        return !ranges.isEmpty();
    });
}

void TIniFile::DeleteKey(const QString &section, const QString &ident)
{
    modify([&](Contents &c) {
        bool removed = false;
        for (qsizetype i = findEntry(c, section, ident); i >= 0; i = findEntry(c, section, ident)) {
            c.lines.removeAt(i);
            removed = true;
        }
        return removed;
    });
}
