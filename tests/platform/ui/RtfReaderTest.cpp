#include "platform/ui/RtfReader.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

struct Caso
{
    const char *rtf;
    const char16_t *texto;
};

} // namespace

TEST(RtfReader, PlainTextOfTheDocument)
{
    const Caso casos[] = {
        // Code-page bytes, in the default code page.
        {R"({\rtf1\ansi a\'e1\'C9b})", u"aáÉb"},
        // \uN and its fallback characters, a \'hh counting as one.
        {R"({\rtf1\uc2 x\u20320\'e4\'bdy})", u"x你y"},
        {R"({\rtf1\uc0 \u20320 y})", u"你y"},
        {R"({\rtf1 \u-3913?})", u"\uF0B7"},
        // \ucN belongs to its group.
        {R"({\rtf1 {\uc2 \u20320 ab}\u20320 ?c})", u"你你c"},
        // Escaped symbols and the special characters.
        {R"({\rtf1 \{x\}\\})", u"{x}\\"},
        {R"({\rtf1 x\~y\-z\_w})", u"x\u00A0yz\u2011w"},
        {R"({\rtf1 \lquote a\rquote \ldblquote b\rdblquote \endash \emdash \bullet})", u"‘a’“b”–—•"},
        // Paragraphs, lines, tabs and table cells.
        {R"({\rtf1 {\b bold} plain\par next})", u"bold plain\nnext"},
        {R"({\rtf1 one\line two\tab three\cell four\row})", u"one\ntwo\tthree\tfour\n"},
        // A line break in the source is no text; "\" before one is a paragraph.
        {"{\\rtf1 a\r\nb\\\nc}", u"ab\nc"},
        // Destinations without text of the document.
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}{\stylesheet{\s0 Normal;}})"
         R"({\info{\title T}{\author A}}{\*\generator G;}text})",
         u"text"},
        {R"({\rtf1 a{\*\unknown hidden{\nested x}}b})", u"ab"},
        {R"({\rtf1 a{\pict\wmetafile8 0a0b0c}b})", u"ab"},
        {R"({\rtf1 {\header H}{\footer F}body})", u"body"},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", u"link"},
        // Binary data belongs to its control word, braces included.
        {R"({\rtf1 a\bin3 {}}b})", u"ab"},
        // Unbalanced braces.
        {R"({\rtf1 a}}}b)", u"ab"},
        {R"({\rtf1 {a)", u"a"},
        {"", u""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(rtf::PlainText(QByteArray(c.rtf)), QString::fromUtf16(c.texto)) << c.rtf;
}

TEST(RtfReader, BytesFollowTheDocumentsCodePage)
{
    if (!QStringDecoder("windows-1251").isValid())
        GTEST_SKIP() << "no Windows-1251 decoder in this Qt";
    EXPECT_EQ(rtf::PlainText(QByteArray(R"({\rtf1\ansi\ansicpg1251 \'c4\'e0})")), QStringLiteral("Да"));
}
