/*
 * Exercises TStringList through its public calls: delimited and line-broken texts, name=value
 * lines, sorting and searching, and loading and saving in several encodings. Most tests walk a
 * table of cases, fill a list with one call and compare toQStringList() or the text read back with
 * what the case expects. Two fixtures give each of their tests a fresh list of name=value lines or
 * a fresh temporary folder. The collation locale is shared by the whole class, so the test that
 * changes it sets Spanish again before it ends, because the sorting expectations elsewhere are
 * Spanish.
 */
#include "platform/rtl/StringList.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

TStringList listOf(const QStringList &items)
{
    return TStringList(items);
}

// No items and one empty item both print as [], so a message showing [] does not tell those two
// apart.
std::string show(const QStringList &items)
{
    return ("[" + items.join(QStringLiteral("|")) + "]").toStdString();
}

// A file that cannot be opened reads as no bytes. The callers compare with contents that are never
// empty, so a file that was not written still fails their check.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from the function it stands in, which therefore has to be void; the test
// that called goes on after the failure. The file is opened without the Text flag, so CR LF
// reaches the disk as given, and the QFile destructor closes it before the caller loads it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Delimited and comma texts

TEST(StringListCommaText, Get)
{
    struct Case { QStringList items; QString expected; };
    // An item gets quotes when it holds a comma, a quote or a character up to the blank, and a
    // quote inside is doubled: Stri"ng2 is written "Stri""ng2", and a lone quote becomes four. The
    // single empty item needs its pair of quotes because an empty text already stands for a list
    // of no items.
    const Case cases[] = {
        {{}, ""},
        {{""}, "\"\""},                                  // one empty item is a pair of quotes
        {{"a", "b", "c"}, "a,b,c"},
        {{"Stri,ng1", "Stri\"ng2", "String 3", "String4"}, "\"Stri,ng1\",\"Stri\"\"ng2\",\"String 3\",String4"},
        {{"", "a"}, ",a"},                                // empty items among others stay bare
        {{"a", ""}, "a,"},
        {{"a", "", "b"}, "a,,b"},
        {{"Peña", "Configuración"}, "Peña,Configuración"},
        {{" lead"}, "\" lead\""},
        {{"tab\there"}, "\"tab\there\""},                // any character up to the blank quotes
        {{"semi;colon"}, "semi;colon"},
        {{"\""}, "\"\"\"\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listOf(c.items).CommaText(), c.expected) << show(c.items);
}

TEST(StringListCommaText, Set)
{
    struct Case { QString text; QStringList expected; };
    // Blanks around a comma are skipped, so "a, ,b" has an empty middle item, while blanks alone
    // between two words separate them. A comma at the end announces one more item ("a," gives a
    // and an empty one), but trailing blanks do not.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a,b,c", {"a", "b", "c"}},
        {"a b,c", {"a", "b", "c"}},                       // blanks separate too
        {"  a , b  ", {"a", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"Stri,ng1\",\"Stri\"\"ng2\",\"String 3\",String4", {"Stri,ng1", "Stri\"ng2", "String 3", "String4"}},
        {"a,,b", {"a", "", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"\"\"", {""}},
        {"\"a\"b", {"a", "b"}},                           // text after a closing quote starts an item
        {"\"unterminated, still", {"unterminated, still"}},
        {"a\"b", {"a\"b"}},                               // a quote inside an item is plain text
        {"Peña,Configuración", {"Peña", "Configuración"}},
        {"a\r\nb", {"a", "b"}},
    };
    for (const Case &c : cases) {
        // A new list for each case keeps the items of one case from hiding a call that sets
        // nothing in the next.
        TStringList list;
        list.setCommaText(c.text);
        EXPECT_EQ(list.toQStringList(), c.expected) << c.text.toStdString() << " gave " << show(list.toQStringList());
    }
}

TEST(StringListCommaText, IgnoresDelimiterSettings)
{
    TStringList list = listOf({"a b", "c"});
    // These three settings would change both results if the comma text obeyed them: the items
    // would be written a b;c without quotes, and "x y,z" would be read as one single item.
    list.setDelimiter(u';');
    list.setQuoteChar(u'\'');
    list.setStrictDelimiter(true);
    EXPECT_EQ(list.CommaText(), "\"a b\",c");
    list.setCommaText("x y,z");
    EXPECT_EQ(list.toQStringList(), QStringList({"x", "y", "z"}));
}

TEST(StringListDelimitedText, StrictDelimiterWithOtherCharacters)
{
    // One list serves all the cases: setting the text replaces the items of the case before, while
    // the delimiter, the quote character and the strict mode stay.
    TStringList list;
    list.setDelimiter(u';');
    list.setQuoteChar(u'\'');
    list.setStrictDelimiter(true);

    struct Case { QString text; QStringList expected; };
    // Only the semicolon separates here, and an apostrophe opens a quoted item in which a doubled
    // apostrophe stands for one: 'it''s';b gives it's and b. Two delimiters make three items, so
    // "a;;" ends in two empty ones.
    const Case cases[] = {
        {"a b;c", {"a b", "c"}},
        {" a ; b ", {" a ", " b "}},                      // blanks belong to the items
        {"a;;", {"a", "", ""}},
        {"'x;y';z", {"x;y", "z"}},
        {"'it''s';b", {"it's", "b"}},
        {"a,b", {"a,b"}},
    };
    for (const Case &c : cases) {
        list.setDelimitedText(c.text);
        EXPECT_EQ(list.toQStringList(), c.expected) << c.text.toStdString() << " gave " << show(list.toQStringList());
    }

    list.setStrictDelimiter(true);
    // Clear() takes away the items and not the settings; the text expected below still uses the
    // semicolon and the apostrophe.
    list.Clear();
    for (const QString &s : {QStringLiteral("a b"), QStringLiteral("c;d"), QStringLiteral("e'f"), QStringLiteral("g,h")})
        list.Add(s);
    // In strict mode a blank does not call for quotes, so "a b" goes bare, as does the item with a
    // comma. Holding the delimiter or the quote character does: e'f becomes 'e''f'.
    EXPECT_EQ(list.DelimitedText(), "a b;'c;d';'e''f';g,h");
}

TEST(StringListDelimitedText, RoundTripsAwkwardItems)
{
    // Each awkward item would change if written carelessly: the blank and the tab would be skipped
    // as separators and "x,y" would split in two. The first empty item may stay bare, because the
    // comma after it is enough to read it back.
    const QStringList items = {"", "a b", " ", "\"", "x,y", "ñ", "\t", "end"};
    TStringList list = listOf(items);
    TStringList back;
    back.setCommaText(list.CommaText());
    EXPECT_EQ(back.toQStringList(), items) << list.CommaText().toStdString();
}

TEST(StringListDelimitedText, OddInputNeverHangs)
{
    TStringList list;
    // QString(QChar(0)) is a string of one NUL character, not an empty string, so a reader that
    // took NUL for the end of the text would meet it before the real end.
    const QString inputs[] = {QString(QChar(0)), QStringLiteral("\"\"\"\""), QStringLiteral(",,,"),
                              QString(QChar(0)) + QStringLiteral(",a") + QChar(0), QStringLiteral("\"")};
    // Nothing is expected of the items here: coming back from every call, in both modes, is what
    // the loop checks.
    for (const QString &input : inputs) {
        list.setStrictDelimiter(false);
        list.setDelimitedText(input);
        list.setStrictDelimiter(true);
        list.setDelimitedText(input);
    }
    list.setCommaText(",,,");
    // Three commas separate four items, all of them empty.
    EXPECT_EQ(list.Count(), 4);
}

// ---------------------------------------------------------------------------------------
// Text

TEST(StringListText, GetEndsEveryLineWithCrLf)
{
    // The text tells no lines from one empty line: the first gives nothing, the second a line
    // break alone.
    EXPECT_EQ(listOf({}).Text(), "");
    EXPECT_EQ(listOf({""}).Text(), "\r\n");
    EXPECT_EQ(listOf({"a", "b"}).Text(), "a\r\nb\r\n");

    TStringList list = listOf({"a", "b"});
    // Only the break after the last line is left out; the one between the lines stays. With the
    // setting back on, the other break chosen below appears in both places, giving a|b|.
    list.setTrailingLineBreak(false);
    EXPECT_EQ(list.Text(), "a\r\nb");
    list.setTrailingLineBreak(true);
    list.setLineBreak("|");
    EXPECT_EQ(list.Text(), "a|b|");
}

TEST(StringListText, SetSplitsAtAnyLineBreak)
{
    struct Case { QString text; QStringList expected; };
    // CR LF counts as one line end, and a CR or LF on its own counts too. In "a\r\r\nb" the first
    // CR ends the line a and the CR LF after it ends an empty line, which gives three items. A
    // text that is only a break holds one empty line.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},                       // a final break adds no empty line
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},                             // LF then a lone CR: two line ends
        {"a\r\r\nb", {"a", "", "b"}},
        {" a \r\n", {" a "}},
    };
    for (const Case &c : cases) {
        TStringList list;
        list.setText(c.text);
        EXPECT_EQ(list.toQStringList(), c.expected) << show(c.expected) << " gave " << show(list.toQStringList());
    }
}

TEST(StringListText, SetWithOtherLineBreak)
{
    TStringList list;
    // The chosen break takes the place of the usual ones when reading as well: CR LF then stays
    // inside an item, as the second text shows. A final break still adds no empty item, so
    // "a=1·b=2·" gives two.
    list.setLineBreak("·");
    list.setText("a=1·b=2·");
    EXPECT_EQ(list.toQStringList(), QStringList({"a=1", "b=2"}));
    list.setText("a\r\nb·c");
    EXPECT_EQ(list.toQStringList(), QStringList({"a\r\nb", "c"}));
}

// ---------------------------------------------------------------------------------------
// name=value lines

class StringListValues : public ::testing::Test
{
protected:
    // The tests refer to these lines by position, 0 to 5, so a line added in the middle shifts
    // their expectations. GoogleTest builds the fixture anew for each test, and the edits made in
    // one never reach another.
    TStringList list = listOf({"Titulo=Clientes", "Formato=10=20", "SinIgual", "Modo=", "=vacio", "Titulo=Segundo"});
};

TEST_F(StringListValues, Read)
{
    EXPECT_EQ(list.Values("Titulo"), "Clientes");
    EXPECT_EQ(list.Values("titulo"), "Clientes");      // names ignore letter case; the first wins
    EXPECT_EQ(list.Values("Formato"), "10=20");        // value after the first "="
    // Values() gives an empty text for a name not found, for a line without separator and for an
    // empty value alike. IndexOfName() is what tells them apart: -1 for SinIgual, 3 for Modo.
    EXPECT_EQ(list.Values("SinIgual"), "");            // a line without "=" is no entry
    EXPECT_EQ(list.IndexOfName("SinIgual"), -1);
    EXPECT_EQ(list.Values("Modo"), "");
    EXPECT_EQ(list.IndexOfName("Modo"), 3);
    EXPECT_EQ(list.Values(""), "vacio");
    EXPECT_EQ(list.Values("Falta"), "");
    // The name ends at the first separator, so a line that begins with the text asked for is still
    // no match when that text reaches past it.
    EXPECT_EQ(list.IndexOfName("Formato=10"), -1);
}

TEST_F(StringListValues, NamesAndValueFromIndex)
{
    struct Case { int index; QString name; QString value; };
    const Case cases[] = {
        {0, "Titulo", "Clientes"}, {1, "Formato", "10=20"}, {2, "", ""}, {3, "Modo", ""}, {4, "", "vacio"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(list.Names(c.index), c.name) << c.index;
        EXPECT_EQ(list.ValueFromIndex(c.index), c.value) << c.index;
    }
    // An index of -1 gives an empty value instead of raising, so the result of a failed
    // IndexOfName() can be passed straight on. Index 6 is one past the last of the six lines and
    // does raise.
    EXPECT_EQ(list.ValueFromIndex(-1), "");
    EXPECT_THROW(list.Names(6), EStringListError);
    EXPECT_THROW(list.ValueFromIndex(6), EStringListError);
}

TEST_F(StringListValues, Write)
{
    // The line is written again whole, so it takes the letter case of the name given here. The
    // later line with the same name is left alone.
    list.setValue("TITULO", "Otro");                   // replaces the first line with the name
    EXPECT_EQ(list[0], "TITULO=Otro");
    EXPECT_EQ(list[5], "Titulo=Segundo");

    list.setValue("Nuevo", "a=b");
    EXPECT_EQ(list[list.Count() - 1], "Nuevo=a=b");

    // The list now has seven lines, so deleting one leaves six. The second deletion, of a name not
    // held, must neither remove a line nor add an empty "Falta=".
    const int before = list.Count();
    list.setValue("Modo", "");                         // an empty value deletes the line
    EXPECT_EQ(list.Count(), before - 1);
    EXPECT_EQ(list.IndexOfName("Modo"), -1);
    list.setValue("Falta", "");                        // nothing to delete
    EXPECT_EQ(list.Count(), before - 1);

    // Formato is still at position 1, because the line just deleted stood after it. Setting by
    // index keeps the name and changes what follows the separator; an empty value deletes the line
    // here as well.
    list.setValueFromIndex(1, "30");
    EXPECT_EQ(list[1], "Formato=30");
    list.setValueFromIndex(1, "");
    EXPECT_EQ(list.IndexOfName("Formato"), -1);
}

TEST_F(StringListValues, CaseSensitiveAndOtherSeparator)
{
    list.setCaseSensitive(true);
    EXPECT_EQ(list.Values("titulo"), "");
    EXPECT_EQ(list.Values("Titulo"), "Clientes");

    TStringList colons = listOf({"a:1", "b=2:3"});
    colons.setNameValueSeparator(u':');
    EXPECT_EQ(colons.Values("a"), "1");
    EXPECT_EQ(colons.Values("b=2"), "3");
    EXPECT_EQ(colons.Names(1), "b=2");

    // A letter as the separator: the name ends at its first occurrence in that very letter,
    // whatever the letter case of the names compared.
    TStringList letters = listOf({"aXbxc", "Axd"});
    // In "aXbxc" the capital X does not separate, so the name is aXb and the value c. Were it
    // taken for a separator, asking for "a" would find the first line and give bxc, not the d of
    // the second.
    letters.setNameValueSeparator(u'x');
    EXPECT_EQ(letters.IndexOfName("AXB"), 0);
    EXPECT_EQ(letters.Values("aXb"), "c");
    EXPECT_EQ(letters.Values("a"), "d");
    EXPECT_EQ(letters.IndexOfName("aX"), -1);
}

// A long list finds names through an index of them: after every kind of change, each name
// is found where a search line by line finds it.
TEST(StringListNames, LongListFindsEachNameWhereALineByLineSearchDoes)
{
    // This is the reference the list is checked against. It reads the letter case setting and the
    // separator from the list at each call, so the same function stays right after the changes
    // that switch them. A separator at position 0 counts as an empty name; a line without one is
    // passed over.
    const auto lineByLine = [](const TStringList &l, const QString &name) {
        const Qt::CaseSensitivity cs = l.CaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (int i = 0; i < l.Count(); ++i) {
            const qsizetype pos = l[i].indexOf(l.NameValueSeparator());
            if (pos >= 0 && QStringView(l[i]).left(pos).compare(name, cs) == 0) return i;
        }
        return -1;
    };
    // The probes mix letter cases, accents, the empty name, names that appear only after some
    // change, and texts that are no name at all. "Straße" must not find the earlier STRASSE line,
    // because Qt compares letter by letter and does not take ß for ss.
    const QStringList probes = {"clave0", "CLAVE7", "Clave39", "Nº 12", "nº 12", "Ñandú", "ÑANDÚ", "Straße", "",
                                "nueva", "Nueva", "falta", "clave5=x", "cXd", "CX", "sin"};
    TStringList list;
    for (int i = 0; i < 40; ++i) list.Add(QStringLiteral("Clave%1=valor %1").arg(i));
    // "clave7=repetida" repeats a name held at position 7. The first line must win until the
    // change that deletes it, and from then on this one must be found.
    list.AddStrings(QStringList{"Nº 12=doce", "ñandú=ave", "STRASSE=calle", "straße=calle", "=vacío", "sin separador",
                                "clave7=repetida"});

    // The changes run in this order on one list, each on what the former left, so a new one alters
    // the start of those after it. The two marked "back" restore the settings for the next, and
    // the sorted one comes last because a sorted list refuses Insert, setString, Exchange, Move
    // and setValue.
    const std::pair<const char *, std::function<void(TStringList &)>> changes[] = {
        {"none", [](TStringList &) {}},
        {"Add", [](TStringList &l) { l.Add(QStringLiteral("Nueva=1")); }},
        {"Add of a name held", [](TStringList &l) { l.Add(QStringLiteral("CLAVE0=otra")); }},
        {"setValue of a name held", [](TStringList &l) { l.setValue(QStringLiteral("clave39"), QStringLiteral("39 bis")); }},
        {"setValue of a new name", [](TStringList &l) { l.setValue(QStringLiteral("Falta"), QStringLiteral("ya no")); }},
        {"setValue deleting", [](TStringList &l) { l.setValue(QStringLiteral("Clave7"), QString()); }},
        {"Delete", [](TStringList &l) { l.Delete(0); }},
        {"Insert", [](TStringList &l) { l.Insert(0, QStringLiteral("nueva=al principio")); }},
        {"setString", [](TStringList &l) { l.setString(3, QStringLiteral("falta=cambiada")); }},
        {"setValueFromIndex", [](TStringList &l) { l.setValueFromIndex(l.IndexOf(QStringLiteral("sin separador")), QStringLiteral("x")); }},
        {"Exchange", [](TStringList &l) { l.Exchange(1, l.Count() - 1); }},
        {"Move", [](TStringList &l) { l.Move(l.Count() - 1, 0); }},
        {"Sort", [](TStringList &l) { l.Sort(); }},
        {"CustomSort", [](TStringList &l) { l.CustomSort([](const TStringList &s, int a, int b) { return s[b].compare(s[a]); }); }},
        {"setCaseSensitive", [](TStringList &l) { l.setCaseSensitive(true); }},
        {"setCaseSensitive back", [](TStringList &l) { l.setCaseSensitive(false); }},
        {"setNameValueSeparator", [](TStringList &l) { l.setNameValueSeparator(u'x'); }},
        {"setNameValueSeparator back", [](TStringList &l) { l.setNameValueSeparator(u'='); }},
        {"setText", [](TStringList &l) { const QString t = l.Text(); l.setText(QStringLiteral("cXd=1\r\n") + t); }},
        {"Clear and Add", [](TStringList &l) { l.Clear(); for (int i = 0; i < 40; ++i) l.Add(QStringLiteral("clave%1=%1").arg(39 - i)); }},
        {"sorted Add", [](TStringList &l) { l.setSorted(true); l.Add(QStringLiteral("Clave5=dos")); l.Add(QStringLiteral("Ñandú=ave")); }},
    };
    for (const auto &[name, change] : changes) {
        change(list);
        // Searched often enough to be searched through the index before the next change, and
        // a copy finds names as the list does.
        const TStringList copy = list;
        // Four rounds of sixteen probes make 64 searches of the list, and as many of the copy,
        // after each change. Answers given before and after an index is in use are thus both
        // compared with the reference.
        for (int round = 0; round < 4; ++round)
            for (const QString &probe : probes) {
                EXPECT_EQ(list.IndexOfName(probe), lineByLine(list, probe)) << name << ": " << probe.toStdString();
                EXPECT_EQ(copy.IndexOfName(probe), lineByLine(list, probe)) << name << " (copy): " << probe.toStdString();
            }
    }
}

// ---------------------------------------------------------------------------------------
// Items, sorting and searching

TEST(StringList, IndexErrorsRaise)
{
    TStringList list = listOf({"a", "b"});
    EXPECT_THROW(list.Strings(2), EStringListError);
    EXPECT_THROW(list[-1], EStringListError);
    EXPECT_THROW(list.Delete(2), EStringListError);
    EXPECT_THROW(list.Insert(3, "x"), EStringListError);
    EXPECT_THROW(list.setString(-1, "x"), EStringListError);
    EXPECT_THROW(list.Exchange(0, 2), EStringListError);
    EXPECT_THROW(list.Move(2, 0), EStringListError);
    // The message is checked as well as the type, so the exception is caught by hand; FAIL() ends
    // the test if Delete() returns. The number in the message is the index asked for.
    try {
        list.Delete(7);
        FAIL();
    } catch (const EStringListError &e) {
        EXPECT_EQ(e.message(), "List index out of bounds (7)");
    }
    // A refused call changes nothing: after all the failures above the two items are as they were.
    EXPECT_EQ(list.toQStringList(), QStringList({"a", "b"}));

    list.Insert(2, "c");                                // the end is a valid place
    list.Insert(0, "z");
    EXPECT_EQ(list.toQStringList(), QStringList({"z", "a", "b", "c"}));
}

TEST(StringList, EditingAnUnsortedList)
{
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("a"), 1);
    EXPECT_EQ(list.Add("b"), 2);                        // duplicates only matter when sorted
    list.setString(0, "x");
    // The steps can be followed by hand: x,a,b becomes a,x,b by the exchange; moving item 0 to
    // position 2 gives x,b,a; deleting position 1 leaves x,a.
    list.Exchange(0, 1);
    EXPECT_EQ(list.toQStringList(), QStringList({"a", "x", "b"}));
    list.Move(0, 2);
    EXPECT_EQ(list.toQStringList(), QStringList({"x", "b", "a"}));
    list.Delete(1);
    EXPECT_EQ(list.IndexOf("A"), 1);                    // letter case ignored
    EXPECT_EQ(list.IndexOf("b"), -1);
    // A list added to itself adds only what it held at the start of the call: two items become
    // four, and the loop over the source must not follow its own growth.
    list.AddStrings(list);
    EXPECT_EQ(list.toQStringList(), QStringList({"x", "a", "x", "a"}));
    list.AddStrings(QStringList{"q"});
    EXPECT_EQ(list.Count(), 5);
    list.Clear();
    EXPECT_TRUE(list.isEmpty());
}

TEST(StringList, SortedListKeepsOrderAndSearches)
{
    TStringList list;
    list.setSorted(true);
    for (const char *s : {"pera", "Manzana", "ñame", "naranja", "Ávila", "avena", "zumo", "oca"})
        list.Add(QString::fromUtf8(s));
    // Spanish order, letter case and accents aside: ñ comes after n.
    EXPECT_EQ(list.toQStringList(),
              QStringList({"avena", "Ávila", "Manzana", "naranja", "ñame", "oca", "pera", "zumo"}));
    EXPECT_EQ(list.IndexOf("MANZANA"), 2);
    // Sorting places Ávila among the words with a plain a, but equality is stricter: without the
    // accent the word is not found.
    EXPECT_EQ(list.IndexOf("avila"), -1);               // accents count
    int index = -1;
    EXPECT_FALSE(list.Find("ostra", index));
    // "ostra" falls between oca at 5 and pera at 6, so Find() answers false and gives 6, the
    // position that keeps the order. The -1 set before shows that the index is written on failure
    // too.
    EXPECT_EQ(index, 6);                                // where it would go
    EXPECT_TRUE(list.Find("OCA", index));
    EXPECT_EQ(index, 5);

    // Calls that put a text at a position of the caller's choice are refused, since they could
    // break the order. Delete() stays allowed, because taking an item away leaves the others in
    // order.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_THROW(list.setString(0, "x"), EStringListError);
    EXPECT_THROW(list.Exchange(0, 1), EStringListError);
    EXPECT_THROW(list.Move(0, 1), EStringListError);
    EXPECT_THROW(list.setValue("a", "1"), EStringListError);
    list.Delete(0);
    EXPECT_EQ(list[0], "Ávila");
}

TEST(StringList, SortedDuplicates)
{
    TStringList list = listOf({"b", "a"});
    list.setSorted(true);                               // sorts what is there
    EXPECT_EQ(list.toQStringList(), QStringList({"a", "b"}));

    // No duplicates setting has been made yet, so ignoring them is the default. Letter case does
    // not count either, and "A" is answered with the position of "a".
    EXPECT_EQ(list.Add("A"), 0);                        // dupIgnore: the existing index
    EXPECT_EQ(list.Count(), 2);

    list.setDuplicates(TDuplicates::dupError);
    try {
        list.Add("B");
        FAIL();
    } catch (const EStringListError &e) {
        EXPECT_EQ(e.message(), "String list does not allow duplicates");
    }

    list.setDuplicates(TDuplicates::dupAccept);
    list.Add("B");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf("a"), 0);
}

TEST(StringList, CaseSensitiveSorting)
{
    TStringList list = listOf({"b", "A", "a", "B"});
    list.setCaseSensitive(true);
    list.setSorted(true);
    // As Windows orders them: lower case before upper case of the same letter.
    EXPECT_EQ(list.toQStringList(), QStringList({"a", "A", "b", "B"}));
    EXPECT_EQ(list.IndexOf("B"), 3);
    // With letter case counted, "a" and "A" are two items and may both be held; only the exact
    // repetition is dropped, so the count stays at four.
    list.Add("a");                                       // dupIgnore, exact match
    EXPECT_EQ(list.Count(), 4);
    list.setCaseSensitive(false);                        // a sorted list sorts again
    EXPECT_EQ(list.CompareStrings("a", "A"), 0);
    EXPECT_LT(list.CompareStrings("A", "b"), 0);
}

TEST(StringList, SortAndCustomSort)
{
    TStringList list = listOf({"b", "C", "a"});
    list.Sort();
    EXPECT_EQ(list.toQStringList(), QStringList({"a", "b", "C"}));
    // Sort() orders the items once and does not turn the list into a sorted one, so later edits by
    // position remain possible.
    EXPECT_FALSE(list.Sorted());

    // The callback gets the list and two positions. Comparing the second with the first turns the
    // order round, and in binary order capitals come before small letters, so C ends up last.
    list.CustomSort([](const TStringList &l, int i, int j) { return QString::compare(l[j], l[i]); });
    EXPECT_EQ(list.toQStringList(), QStringList({"b", "a", "C"}));  // binary order reversed

    // Answering 1 for any pair says that each item goes after the other, which no order can
    // satisfy. Only the number of items is therefore expected, not their places.
    list.CustomSort([](const TStringList &, int, int) { return 1; }); // inconsistent: no crash
    EXPECT_EQ(list.Count(), 3);
}

TEST(StringList, CollationLocaleCanChange)
{
    TStringList list = listOf({"ñ", "nz", "o"});
    list.Sort();
    EXPECT_EQ(list.toQStringList(), QStringList({"nz", "ñ", "o"}));
    // The locale is set for the class, not for one list. Under Spanish rules ña would follow nz,
    // as ñ is a letter of its own; under English ones it is an n with a mark, and the a decides.
    TStringList::setCollationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    TStringList english = listOf({"o", "nz", "ña"});
    english.Sort();
    EXPECT_EQ(english.toQStringList(), QStringList({"ña", "nz", "o"})); // ñ is an n there
    // Must be reached whatever the result above, which is why the checks use EXPECT, which goes on
    // after a failure, and not ASSERT.
    TStringList::setCollationLocale(QLocale(QLocale::Spanish, QLocale::Spain));
}

TEST(StringList, QStringListConversion)
{
    const QStringList lines = {"a", "b=c"};
    const TStringList list = TStringList::fromQStringList(lines);
    EXPECT_EQ(list.toQStringList(), lines);
    QStringList seen;
    for (const QString &s : list)
        seen.append(s);
    EXPECT_EQ(seen, lines);
}

// ---------------------------------------------------------------------------------------
// Files

class StringListFiles : public ::testing::Test
{
protected:
    // The folder and what it holds are removed with the fixture after each test. path() only
    // composes a name in it and creates nothing.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(StringListFiles, EncodingIsDetectedAndKept)
{
    struct Case { QByteArray bytes; TextEncoding encoding; };
    // The literals are cut after some bytes because a hexadecimal escape takes in every
    // hexadecimal digit that follows: without the cut, the letter a would become part of \xF1.
    const Case cases[] = {
        {"Pe\xF1" "a\r\nCa\xF1\xF3n\r\n", TextEncoding::Windows1252},
        {"Pe\xC3\xB1" "a\r\nCa\xC3\xB1\xC3\xB3n\r\n", TextEncoding::Utf8},
        {"\xEF\xBB\xBF" "Pe\xC3\xB1" "a\r\nCa\xC3\xB1\xC3\xB3n\r\n", TextEncoding::Utf8Bom},
    };
    for (const Case &c : cases) {
        writeBytes(path("in.txt"), c.bytes);
        TStringList list;
        list.LoadFromFile(path("in.txt"));
        EXPECT_EQ(list.toQStringList(), QStringList({"Peña", "Cañón"}));
        EXPECT_EQ(list.Encoding(), c.encoding);
        // Saved without naming an encoding, the list uses the one found on loading. Comparing
        // whole files also checks that the byte-order mark and the line breaks come back.
        list.SaveToFile(path("out.txt"));
        EXPECT_EQ(readBytes(path("out.txt")), c.bytes);
    }
}

TEST_F(StringListFiles, SaveInAGivenEncoding)
{
    const TStringList list = listOf({"Peña", "€"});
    list.SaveToFile(path("a.txt"));                      // a list never loaded: Windows-1252
    EXPECT_EQ(readBytes(path("a.txt")), QByteArray("Pe\xF1" "a\r\n\x80\r\n"));
    list.SaveToFile(path("b.txt"), TextEncoding::Utf8Bom);
    EXPECT_EQ(readBytes(path("b.txt")), QByteArray("\xEF\xBB\xBF" "Pe\xC3\xB1" "a\r\n\xE2\x82\xAC\r\n"));
    // The encoding given to a save holds for that save alone; the list keeps its own.
    EXPECT_EQ(list.Encoding(), TextEncoding::Windows1252);

    TStringList forced;
    // Naming the encoding turns detection off: the three bytes of the mark are read as the
    // characters ï»¿ and the two bytes of ñ as Ã±.
    forced.LoadFromFile(path("b.txt"), TextEncoding::Windows1252);
    EXPECT_EQ(forced[0], QStringLiteral("ï»¿PeÃ±a"));
}

TEST_F(StringListFiles, EmptyFileAndLoadReplacesContents)
{
    writeBytes(path("empty.txt"), QByteArray());
    TStringList list = listOf({"old"});
    list.LoadFromFile(path("empty.txt"));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(StringListFiles, ErrorsRaise)
{
    TStringList list = listOf({"a"});
    EXPECT_THROW(list.LoadFromFile(path("missing.txt")), EStringListError);
    // A load that fails leaves the list with what it had.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_THROW(list.SaveToFile(path("no/such/folder/x.txt")), EStringListError);
    EXPECT_THROW(list.LoadFromFile(dir.path()), EStringListError);
}

TEST_F(StringListFiles, BinaryFileLoads)
{
    QByteArray bytes;
    // 7919 is odd, so each run of 256 steps gives every byte value once, NUL, CR and LF included,
    // and 4096 steps make sixteen runs. The second byte is 0xFC, which valid UTF-8 never holds,
    // hence the Windows-1252 expected below.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 7919 + 13) % 256));
    writeBytes(path("bin"), bytes);
    TStringList list;
    list.LoadFromFile(path("bin"));
    EXPECT_GT(list.Count(), 0);
    EXPECT_EQ(list.Encoding(), TextEncoding::Windows1252);
}
