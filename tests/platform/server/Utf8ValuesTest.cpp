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
