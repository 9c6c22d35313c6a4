// Texts of result rows written over the values of rows read before: the value read is the
// text QString::fromUtf8 reads, whatever value it replaces, and a text that something else
// still shares is never written into.
#include "platform/server/engine/Utf8Values.h"

#include <gtest/gtest.h>

#include <functional>

using server::assignUtf8;

namespace {

// A text of its own (not a literal's static data), as rows read from a server hold them.
Variant Texto(const char *utf8)
{
    return Variant(QString::fromUtf8(utf8));
}

} // namespace

TEST(Utf8Values, TheValueIsTheTextWhateverItReplaces)
{
    struct Caso
    {
        std::function<Variant()> anterior;
        QByteArray utf8;
    };
    const Caso casos[] = {
        {[] { return Texto("Articulo 123456"); }, "Articulo 7"},
        {[] { return Texto("Articulo 123456"); }, "Articulo 654321"},
        {[] { return Texto("A"); }, "Articulo mas largo que el anterior"},
        {[] { return Texto("Articulo 1"); }, ""},
        {[] { return Texto("Articulo 1"); }, "Peña"},
        {[] { return Texto("Articulo 1"); }, "ok\xff"},
        {[] { return Texto("Peña y compañía"); }, "Tuerca"},
        // Texts read and widened eight bytes at a time: whole words, bytes after the last whole
        // word, and a byte beyond ASCII in the first word, in a later one or after the last.
        {[] { return Texto("Articulo 1234567890123"); }, "Tornillo"},
        {[] { return Texto("Articulo 1234567890123"); }, "Tornillo 1234567"},
        {[] { return Texto("Articulo 1234567890123"); }, "Articulo 12345678"},
        {[] { return Texto("Articulo 1234567890123"); }, "Peña y compañía 12"},
        {[] { return Texto("Articulo 1234567890123"); }, "Articulo\xc3\xb1 12345"},
        {[] { return Texto("Articulo 1234567890123"); }, "Articulo 1234567\xc3\xb1"},
        {[] { return Texto("Articulo 1234567890123"); }, "Articulo 123456\xff"},
        {[] { return Variant(42); }, "A0001"},
        {[] { return Variant::null(); }, "A0001"},
        {[] { return Variant(); }, "A0001"},
        {[] { return Variant(QByteArray("bytes")); }, "A0001"},
    };
    for (const Caso &c : casos) {
        Variant v = c.anterior();
        assignUtf8(v, c.utf8.constData(), c.utf8.size());
        const QString esperado = QString::fromUtf8(c.utf8);
        EXPECT_EQ(v, Variant(esperado)) << c.utf8.constData();
        EXPECT_EQ(v.toString().size(), esperado.size()) << c.utf8.constData();
    }
}

TEST(Utf8Values, ATextSharedElsewhereIsLeftAsItWas)
{
    Variant v = Texto("Articulo 123456");
    const QString fuera = v.toString();
    assignUtf8(v, "Tuerca", 6);
    EXPECT_EQ(v, Variant(QStringLiteral("Tuerca")));
    EXPECT_EQ(fuera, QStringLiteral("Articulo 123456"));

    Variant w = Texto("Articulo 123456");
    const Variant copia = w;
    assignUtf8(w, "Arandela", 8);
    EXPECT_EQ(w, Variant(QStringLiteral("Arandela")));
    EXPECT_EQ(copia, Variant(QStringLiteral("Articulo 123456")));
}

// A text equal to the one of the row before is shared with it; anything else leaves the value
// to be read as usual.
TEST(Utf8Values, ATextRepeatedFromTheRowBeforeIsShared)
{
    struct Caso
    {
        Variant anterior;
        QByteArray utf8;
        bool compartido;
    };
    const Caso casos[] = {
        {Texto("Pendiente"), "Pendiente", true},
        {Texto("Tornillo 1234567890"), "Tornillo 1234567890", true},
        {Texto(""), "", true},
        {Texto("Pendiente"), "pendiente", false},   // the exact text, not a collation's equal
        {Texto("Pendiente"), "Pendiente ", false},  // trailing blanks are kept apart
        {Texto("Pendient"), "Pendiente", false},
        {Texto("Peña"), "Peña", false},              // beyond ASCII: decoded on its own
        {Texto("Ã±"), "ñ", false},                  // the same bytes read one by one are not the text
        {Variant(42), "42", false},
        {Variant::null(), "", false},
        {Variant(), "A1", false},
    };
    for (const Caso &c : casos) {
        Variant v = Texto("valor leido antes");
        const bool compartido = server::shareUtf8(v, c.utf8.constData(), c.utf8.size(), c.anterior);
        EXPECT_EQ(compartido, c.compartido) << c.utf8.constData();
        if (!compartido) {
            EXPECT_EQ(v, Variant(QStringLiteral("valor leido antes"))) << c.utf8.constData();
            continue;
        }
        EXPECT_EQ(v, Variant(QString::fromUtf8(c.utf8))) << c.utf8.constData();
        EXPECT_EQ(v.textHeld()->constData(), c.anterior.textHeld()->constData()) << c.utf8.constData();
    }
}

// A shared text is never written into by the next read: the row that shares it keeps its value.
TEST(Utf8Values, ASharedTextKeepsItsValueWhenTheNextTextIsRead)
{
    const Variant anterior = Texto("Pendiente");
    Variant v;
    ASSERT_TRUE(server::shareUtf8(v, "Pendiente", 9, anterior));
    assignUtf8(v, "Terminado", 9);
    EXPECT_EQ(v, Variant(QStringLiteral("Terminado")));
    EXPECT_EQ(anterior, Variant(QStringLiteral("Pendiente")));
}
