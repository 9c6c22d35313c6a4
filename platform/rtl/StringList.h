#pragma once
// A list of texts in the manner of the Delphi run-time library's TStringList: lines of
// name=value pairs (Values, Names, ValueFromIndex), comma and delimited texts with Delphi's
// quoting, the whole list as text with CR LF line breaks, an optionally sorted list with
// binary search, and loading and saving files in a detected or given encoding.
//
// Texts compare as Delphi's list compares them: by default ignoring letter case and ordered
// by the collation of the user's locale (Spanish unless changed with setCollationLocale);
// with CaseSensitive set, letter case counts.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "platform/rtl/TextEncoding.h"

class QLocale;

// Raised for an index outside the list, a duplicate refused by a sorted list, an operation a
// sorted list does not allow, and a file that cannot be read or written.
class EStringListError : public std::runtime_error
{
public:
    explicit EStringListError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// What a sorted list does with a text it already holds.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

// The whole content of a file; EStringListError names the file when it cannot be opened or read.
QByteArray readWholeFile(const QString &fileName);

class TStringList
{
public:
    using CompareFunction = std::function<int(const TStringList &, int, int)>;

    TStringList() = default;
    explicit TStringList(const QStringList &lines);

    // Size and items.
    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QString &Strings(int index) const;
    const QString &operator[](int index) const { return Strings(index); }
    void setString(int index, const QString &s);      // not allowed on a sorted list

    // Adding and removing. Add returns the new item's index (a sorted list puts it in order;
    // with dupIgnore an existing equal item's index is returned and nothing is added).
    int Add(const QString &s);
    void Append(const QString &s) { Add(s); }
    void Insert(int index, const QString &s);         // 0 ... Count; not on a sorted list
    void Delete(int index);
    void Clear()
    {
        m_items.clear();
        linesChanged();
    }
    void AddStrings(const TStringList &other);
    void AddStrings(const QStringList &lines);
    void Exchange(int index1, int index2);            // not on a sorted list
    void Move(int curIndex, int newIndex);            // not on a sorted list

    // Searching. IndexOf uses binary search when the list is sorted. Find gives, for a sorted
    // list, whether an equal item exists and where it is or would be inserted.
    int IndexOf(const QString &s) const;
    bool Find(const QString &s, int &index) const;

    // Sorting. Sort orders an unsorted list once; Sorted keeps it ordered from then on.
    void Sort();
    void CustomSort(const CompareFunction &compare);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    TDuplicates Duplicates() const { return m_duplicates; }
    void setDuplicates(TDuplicates duplicates) { m_duplicates = duplicates; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool caseSensitive);
    // <0, 0, >0 as the list compares two texts (the order Sort and Sorted use).
    int CompareStrings(const QString &a, const QString &b) const;

    // name=value lines. The name is the text before the first separator; a line without
    // the separator has an empty name and no value. A long list searched again and again finds
    // names through an index of them, kept while lines are only added at the end: a search
    // may make the index, so one list is not searched from two threads at once.
    QChar NameValueSeparator() const { return m_nameValueSeparator; }
    void setNameValueSeparator(QChar separator)
    {
        m_nameValueSeparator = separator;
        linesChanged();
    }
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;         // "" for a negative index
    void setValueFromIndex(int index, const QString &value);
    int IndexOfName(const QString &name) const;
    QString Values(const QString &name) const;        // "" when there is no such line
    void setValue(const QString &name, const QString &value); // "" deletes the line

    // Delimited texts. CommaText uses ',' and '"' whatever Delimiter and QuoteChar say, and
    // never StrictDelimiter.
    QChar Delimiter() const { return m_delimiter; }
    void setDelimiter(QChar delimiter) { m_delimiter = delimiter; }
    QChar QuoteChar() const { return m_quoteChar; }
    void setQuoteChar(QChar quoteChar) { m_quoteChar = quoteChar; }
    bool StrictDelimiter() const { return m_strictDelimiter; }
    void setStrictDelimiter(bool strict) { m_strictDelimiter = strict; }
    QString DelimitedText() const;
    void setDelimitedText(const QString &text);
    QString CommaText() const;
    void setCommaText(const QString &text);

    // The list as one text: every item followed by LineBreak (the last one too unless
    // TrailingLineBreak is off). Setting it with the default CR LF line break splits at
    // CR LF, a lone CR or a lone LF; a final line break makes no extra empty item. With
    // another LineBreak, setting splits at that text only.
    QString LineBreak() const { return m_lineBreak; }
    void setLineBreak(const QString &lineBreak) { m_lineBreak = lineBreak; }
    bool TrailingLineBreak() const { return m_trailingLineBreak; }
    void setTrailingLineBreak(bool trailing) { m_trailingLineBreak = trailing; }
    QString Text() const;
    void setText(const QString &text);

    // Files. LoadFromFile detects the encoding (detectEncoding) unless one is given, and
    // remembers it; SaveToFile writes in the remembered encoding (Windows-1252 for a list
    // never loaded) unless one is given. The file is replaced at once and whole, never left
    // half-written. Errors raise EStringListError.
    void LoadFromFile(const QString &fileName);
    void LoadFromFile(const QString &fileName, TextEncoding encoding);
    void SaveToFile(const QString &fileName) const;
    void SaveToFile(const QString &fileName, TextEncoding encoding) const;
    TextEncoding Encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    // Conversions.
    QStringList toQStringList() const { return m_items; }
    static TStringList fromQStringList(const QStringList &lines) { return TStringList(lines); }
    bool operator==(const TStringList &other) const { return m_items == other.m_items; }

    QStringList::const_iterator begin() const { return m_items.cbegin(); }
    QStringList::const_iterator end() const { return m_items.cend(); }

    // The locale whose collation orders texts (Spanish by default); applies to every list.
    static void setCollationLocale(const QLocale &locale);

private:
    void checkIndex(int index, int count) const;
    void checkNotSorted() const;
    int separatorPos(const QString &line) const { return int(line.indexOf(m_nameValueSeparator)); }
    bool sameText(const QString &a, const QString &b) const;
    void loadText(const QByteArray &bytes, TextEncoding encoding);
    // The index of names: what a name is found by, and its upkeep.
    QString nameKey(QStringView name) const;
    void indexNames() const;
    void lineAppended(int index);
    void linesChanged();

    QStringList m_items;
    bool m_sorted = false;
    bool m_caseSensitive = false;
    TDuplicates m_duplicates = TDuplicates::dupIgnore;
    QChar m_nameValueSeparator = u'=';
    QChar m_delimiter = u',';
    QChar m_quoteChar = u'"';
    bool m_strictDelimiter = false;
    QString m_lineBreak = QStringLiteral("\r\n");
    bool m_trailingLineBreak = true;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    // The first line of each name, by nameKey, once made.
    mutable QHash<QString, int> m_names;
    mutable bool m_namesIndexed = false;
    // Searches by name since the lines last changed, while there is no index.
    mutable int m_searchesUnchanged = 0;
};
