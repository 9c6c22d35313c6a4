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
