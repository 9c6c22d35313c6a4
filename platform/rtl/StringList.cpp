#include "platform/rtl/StringList.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// The collation shared by every list; each thread keeps its own collators, rebuilt when the
// locale changes.
struct CollationSetting {
    QMutex mutex;
    QLocale locale{QLocale::Spanish, QLocale::Spain};
    std::atomic<int> generation{0};
};

CollationSetting &collationSetting()
{
    static CollationSetting setting;
    return setting;
}

const QCollator &collator(bool caseSensitive)
{
    thread_local int generation = -1;
    thread_local std::optional<QCollator> insensitive;
    thread_local std::optional<QCollator> sensitive;
    CollationSetting &setting = collationSetting();
    if (generation != setting.generation.load()) {
        QMutexLocker lock(&setting.mutex);
        insensitive.emplace(setting.locale);
        insensitive->setCaseSensitivity(Qt::CaseInsensitive);
        sensitive.emplace(setting.locale);
        sensitive->setCaseSensitivity(Qt::CaseSensitive);
        generation = setting.generation.load();
    }
    return caseSensitive ? *sensitive : *insensitive;
}

int sign(int v) { return (v > 0) - (v < 0); }

bool isBlankOrControl(QChar c) { return c.unicode() <= u' '; }

// A quoted item of a delimited text starting at text[pos] (the quote): its content with
// doubled quotes made single; pos moves past the closing quote, or to the end when the
// quote is never closed.
QString extractQuoted(const QString &text, qsizetype &pos, QChar quote)
{
    QString result;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c == quote) {
            if (pos + 1 < text.size() && text.at(pos + 1) == quote) {
                result.append(quote);
                pos += 2;
                continue;
            }
            ++pos;
            return result;
        }
        result.append(c);
        ++pos;
    }
    return result;
}

const QString kListIndexError = QStringLiteral("List index out of bounds (%1)");
const QString kSortedListError = QStringLiteral("Operation not allowed on sorted list");
const QString kDuplicateString = QStringLiteral("String list does not allow duplicates");

} // namespace

EStringListError::EStringListError(const QString &message)
    : std::runtime_error(message.toUtf8().toStdString())
{
}

TStringList::TStringList(const QStringList &lines) : m_items(lines) {}

void TStringList::setCollationLocale(const QLocale &locale)
{
    CollationSetting &setting = collationSetting();
    QMutexLocker lock(&setting.mutex);
    setting.locale = locale;
    ++setting.generation;
}

void TStringList::checkIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw EStringListError(kListIndexError.arg(index));
}

void TStringList::checkNotSorted() const
{
    if (m_sorted)
        throw EStringListError(kSortedListError);
}

bool TStringList::sameText(const QString &a, const QString &b) const
{
    return QString::compare(a, b, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

int TStringList::CompareStrings(const QString &a, const QString &b) const
{
    // Equal texts (letter case aside unless CaseSensitive) are always equal; other texts are
    // ordered by the collation, and where it sees no difference, by their characters, so
    // that the order is total and agrees with equality.
    const Qt::CaseSensitivity cs = m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int plain = sign(QString::compare(a, b, cs));
    if (plain == 0)
        return 0;
    const int collated = sign(collator(m_caseSensitive).compare(a, b));
    return collated != 0 ? collated : plain;
}

const QString &TStringList::Strings(int index) const
{
    checkIndex(index, Count());
    return m_items.at(index);
}

void TStringList::setString(int index, const QString &s)
{
    checkNotSorted();
    checkIndex(index, Count());
    m_items[index] = s;
    linesChanged();
}

int TStringList::Add(const QString &s)
{
    if (!m_sorted) {
        m_items.append(s);
        lineAppended(Count() - 1);
        return Count() - 1;
    }
    int index = 0;
    if (Find(s, index)) {
        if (m_duplicates == TDuplicates::dupIgnore)
            return index;
        if (m_duplicates == TDuplicates::dupError)
            throw EStringListError(kDuplicateString);
    }
    m_items.insert(index, s);
    linesChanged();
    return index;
}

void TStringList::Insert(int index, const QString &s)
{
    checkNotSorted();
    checkIndex(index, Count() + 1);
    m_items.insert(index, s);
    linesChanged();
}

void TStringList::Delete(int index)
{
    checkIndex(index, Count());
    m_items.removeAt(index);
    linesChanged();
}

void TStringList::AddStrings(const TStringList &other)
{
    const QStringList lines = other.m_items; // a copy: other may be this list
    AddStrings(lines);
}

void TStringList::AddStrings(const QStringList &lines)
{
    for (const QString &line : lines)
        Add(line);
}

void TStringList::Exchange(int index1, int index2)
{
    checkNotSorted();
    checkIndex(index1, Count());
    checkIndex(index2, Count());
    m_items.swapItemsAt(index1, index2);
    linesChanged();
}

void TStringList::Move(int curIndex, int newIndex)
{
    checkNotSorted();
    checkIndex(curIndex, Count());
    checkIndex(newIndex, Count());
    m_items.move(curIndex, newIndex);
    linesChanged();
}

int TStringList::IndexOf(const QString &s) const
{
    if (m_sorted) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (sameText(m_items.at(i), s))
            return i;
    return -1;
}

bool TStringList::Find(const QString &s, int &index) const
{
    // Binary search for the first item not less than s.
    int low = 0;
    int high = Count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (CompareStrings(m_items.at(mid), s) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    index = low;
    return low < Count() && CompareStrings(m_items.at(low), s) == 0;
}

void TStringList::Sort()
{
    if (m_sorted || Count() < 2)
        return;
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const QString &a, const QString &b) { return CompareStrings(a, b) < 0; });
    linesChanged();
}

void TStringList::CustomSort(const CompareFunction &compare)
{
    if (m_sorted || Count() < 2 || !compare)
        return;
    // The comparison receives indexes into the list as it stands; the list is reordered once
    // the order is known.
    std::vector<int> order(static_cast<size_t>(Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(*this, a, b) < 0; });
    QStringList sorted;
    sorted.reserve(Count());
    for (const int i : order)
        sorted.append(m_items.at(i));
    m_items = std::move(sorted);
    linesChanged();
}

void TStringList::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    if (sorted)
        Sort();
    m_sorted = sorted;
}

void TStringList::setCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == m_caseSensitive)
        return;
    m_caseSensitive = caseSensitive;
    linesChanged();
    if (m_sorted) {
        m_sorted = false;
        Sort();
        m_sorted = true;
    }
}

QString TStringList::Names(int index) const
{
    const QString &line = Strings(index);
    const int pos = separatorPos(line);
    return pos < 0 ? QString() : line.left(pos);
}

QString TStringList::ValueFromIndex(int index) const
{
    if (index < 0)
        return QString();
    const QString &line = Strings(index);
    const int pos = separatorPos(line);
    return pos < 0 ? QString() : line.mid(pos + 1);
}

void TStringList::setValueFromIndex(int index, const QString &value)
{
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    checkNotSorted();
    if (index < 0)
        index = Add(QString());
    m_items[index] = Names(index) + m_nameValueSeparator + value;
    linesChanged();
}

namespace {

// A list this long searched this many times without a change but additions at its end finds
// names through their index from then on: making the index costs about as much as ten to
// twenty searches line by line, and most lists are searched only a few times once filled.
constexpr int kIndexedNamesFrom = 32;
constexpr int kSearchesBeforeIndex = 16;

} // namespace

// Names equal letter case aside (as QString::compare without case compares them) fold to the
// same characters.
QString TStringList::nameKey(QStringView name) const
{
    return m_caseSensitive ? name.toString() : name.toString().toCaseFolded();
}

void TStringList::indexNames() const
{
    m_names.clear();
    m_names.reserve(Count());
    // From the last line to the first, so that each name ends with its first line.
    for (int i = Count() - 1; i >= 0; --i) {
        const QString &line = m_items.at(i);
        const int pos = separatorPos(line);
        if (pos >= 0)
            m_names.insert(nameKey(QStringView(line).left(pos)), i);
    }
    m_namesIndexed = true;
}

void TStringList::lineAppended(int index)
{
    if (!m_namesIndexed)
        return;
    const QString &line = m_items.at(index);
    const int pos = separatorPos(line);
    // A name already held keeps its first line.
    if (pos < 0)
        return;
    QString key = nameKey(QStringView(line).left(pos));
    if (!m_names.contains(key))
        m_names.insert(std::move(key), index);
}

void TStringList::linesChanged()
{
    m_searchesUnchanged = 0;
    if (!m_namesIndexed)
        return;
    m_names.clear();
    m_namesIndexed = false;
}

int TStringList::IndexOfName(const QString &name) const
{
    if (m_namesIndexed || (Count() >= kIndexedNamesFrom && ++m_searchesUnchanged > kSearchesBeforeIndex)) {
        if (!m_namesIndexed)
            indexNames();
        return m_names.value(nameKey(name), -1);
    }
    const Qt::CaseSensitivity cs = m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype n = name.size();
    if (!name.contains(m_nameValueSeparator) && (cs == Qt::CaseSensitive || !m_nameValueSeparator.isLetter())) {
        // A line of this name has the separator right after as many characters as the name
        // has (letter case aside, equal names are as long) and none before them, as the name
        // has none.
        for (int i = 0; i < Count(); ++i) {
            const QString &line = m_items.at(i);
            if (line.size() > n && line.at(n) == m_nameValueSeparator && QStringView(line).left(n).compare(name, cs) == 0)
                return i;
        }
        return -1;
    }
    for (int i = 0; i < Count(); ++i) {
        const QString &line = m_items.at(i);
        const int pos = separatorPos(line);
        if (pos >= 0 && QStringView(line).left(pos).compare(name, cs) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Values(const QString &name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : ValueFromIndex(index);
}

void TStringList::setValue(const QString &name, const QString &value)
{
    const int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    checkNotSorted();
    const QString line = name + m_nameValueSeparator + value;
    // A line replaced keeps its name (the name found) and its place.
    if (index >= 0) {
        m_items[index] = line;
    } else {
        m_items.append(line);
        lineAppended(Count() - 1);
    }
}

QString TStringList::DelimitedText() const
{
    if (Count() == 1 && m_items.first().isEmpty())
        return QString(2, m_quoteChar);
    QString result;
    const QString quote(m_quoteChar);
    const QString doubledQuote(2, m_quoteChar);
    for (int i = 0; i < Count(); ++i) {
        const QString &item = m_items.at(i);
        const bool needsQuotes = std::any_of(item.cbegin(), item.cend(), [this](QChar c) {
            return c == m_quoteChar || c == m_delimiter || (!m_strictDelimiter && isBlankOrControl(c));
        });
        if (i > 0)
            result.append(m_delimiter);
        if (needsQuotes)
            result.append(quote + QString(item).replace(quote, doubledQuote) + quote);
        else
            result.append(item);
    }
    return result;
}

void TStringList::setDelimitedText(const QString &text)
{
    Clear();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    const auto skipBlanks = [&] {
        if (!m_strictDelimiter)
            while (pos < n && isBlankOrControl(text.at(pos)))
                ++pos;
    };
    skipBlanks();
    while (pos < n) {
        const qsizetype start = pos;
        if (text.at(pos) == m_quoteChar) {
            Add(extractQuoted(text, pos, m_quoteChar));
        } else {
            while (pos < n && text.at(pos) != m_delimiter && (m_strictDelimiter || !isBlankOrControl(text.at(pos))))
                ++pos;
            Add(text.mid(start, pos - start));
        }
        skipBlanks();
        if (pos < n && text.at(pos) == m_delimiter) {
            ++pos;
            if (pos == n)
                Add(QString()); // a delimiter at the very end ends an empty last item
            skipBlanks();
        }
        if (pos == start) // cannot happen with the rules above; never loop forever
            ++pos;
    }
}

QString TStringList::CommaText() const
{
    TStringList commas;
    commas.m_items = m_items;
    return commas.DelimitedText(); // a new list has ',', '"' and no strict delimiter
}

void TStringList::setCommaText(const QString &text)
{
    TStringList commas;
    commas.setDelimitedText(text);
    Clear();
    AddStrings(commas);
}

QString TStringList::Text() const
{
    QString result;
    for (int i = 0; i < Count(); ++i) {
        result.append(m_items.at(i));
        if (m_trailingLineBreak || i + 1 < Count())
            result.append(m_lineBreak);
    }
    return result;
}

void TStringList::setText(const QString &text)
{
    Clear();
    const qsizetype n = text.size();
    if (m_lineBreak.isEmpty() || m_lineBreak == QLatin1String("\r\n")) {
        qsizetype pos = 0;
        while (pos < n) {
            const qsizetype start = pos;
            while (pos < n && text.at(pos) != u'\r' && text.at(pos) != u'\n')
                ++pos;
            Add(text.mid(start, pos - start));
            if (pos < n && text.at(pos) == u'\r')
                ++pos;
            if (pos < n && text.at(pos) == u'\n')
                ++pos;
        }
        return;
    }
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype next = text.indexOf(m_lineBreak, pos);
        if (next < 0) {
            Add(text.mid(pos));
            break;
        }
        Add(text.mid(pos, next - pos));
        pos = next + m_lineBreak.size();
    }
}

void TStringList::loadText(const QByteArray &bytes, TextEncoding encoding)
{
    m_encoding = encoding;
    setText(decodeText(bytes, encoding));
}

QByteArray readWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EStringListError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EStringListError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    return bytes;
}

void TStringList::LoadFromFile(const QString &fileName)
{
    const QByteArray bytes = readWholeFile(fileName);
    loadText(bytes, detectEncoding(bytes));
}

void TStringList::LoadFromFile(const QString &fileName, TextEncoding encoding)
{
    loadText(readWholeFile(fileName), encoding);
}

void TStringList::SaveToFile(const QString &fileName) const
{
    SaveToFile(fileName, m_encoding);
}

void TStringList::SaveToFile(const QString &fileName, TextEncoding encoding) const
{
    QSaveFile file(fileName);
    const QByteArray bytes = encodeText(Text(), encoding);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EStringListError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}
