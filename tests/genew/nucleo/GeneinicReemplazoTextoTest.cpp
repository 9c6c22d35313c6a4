// Fast text replacement with the Boyer-Moore-Horspool search.
#include "tests/genew/GeneinicPrueba.h"

#include <random>

namespace {

using ReemplazoTexto = NucleoGeneinic;

constexpr int kTodo = 1;
constexpr int kSinMayusculas = 2;

// The first occurrence only, as a plain scan finds it.
QString ReemplazarPrimera(const QString &texto, const QString &patron, const QString &reemplazo)
{
    const qsizetype i = texto.indexOf(patron);
    return i < 0 ? texto : texto.left(i) + reemplazo + texto.mid(i + patron.size());
}

} // namespace

TEST_F(ReemplazoTexto, CasosDelCacheYDeLosExtremos)
{
    const struct { const char *texto, *patron, *reemplazo; int flags; const char *esperado; } casos[] = {
        {"a=b", "=", "$IGUAL$", kTodo, "a$IGUAL$b"},
        {"a$IGUAL$b", "$IGUAL$", "=", kTodo, "a=b"},
        {"x\r\ny", "\r\n", "$CRLF$", kTodo, "x$CRLF$y"},
        {"a=b=c", "=", "X", kTodo, "aXbXc"},
        {"a=b=c", "=", "X", 0, "aXb=c"},          // without the flag only the first
        {"abc", "x", "y", kTodo, "abc"},            // no occurrence
        {"", "=", "y", kTodo, ""},                  // empty source
        {"ab", "abc", "y", kTodo, "ab"},            // pattern longer than the source
        {"abc=", "=", "X", kTodo, "abcX"},          // at the very end, nothing after it
        {"=abc", "=", "X", kTodo, "Xabc"},          // at the very start
        {"abc", "abc", "", kTodo, ""},              // the whole text
        {"aaaa", "aa", "b", kTodo, "bb"},           // matches never overlap
        {"aaa", "aa", "b", kTodo, "ba"},
        {"abab", "bab", "X", kTodo, "aX"},
        {"abc", "", "X", kTodo, "abc"},             // an empty pattern replaces nothing
        {"xAbcx", "abc", "-", kTodo | kSinMayusculas, "x-x"},
        {"xAbcx", "abc", "-", kTodo, "xAbcx"},
        // The shift table holds exact code units: a last character of another case is not found.
        {"xabCx", "abc", "-", kTodo | kSinMayusculas, "xabCx"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(nucleo->StringReplaceBoyerMoore(QString::fromLatin1(c.texto), QString::fromLatin1(c.patron),
                                                  QString::fromLatin1(c.reemplazo), c.flags, QString()),
                  QString::fromLatin1(c.esperado))
            << c.texto << " / " << c.patron << " / " << c.flags;

    // Code units beyond Latin-1 and surrogate pairs are characters like any other.
    EXPECT_EQ(nucleo->StringReplaceBoyerMoore(QStringLiteral("año€ñ😀ñ"), QStringLiteral("ñ"), QStringLiteral("n"),
                                              kTodo, QString()),
              QStringLiteral("ano€n😀n"));
    EXPECT_EQ(nucleo->StringReplaceBoyerMoore(QStringLiteral("a😀b😀"), QStringLiteral("😀"), QStringLiteral("-"),
                                              kTodo, QString()),
              QStringLiteral("a-b-"));
}

TEST_F(ReemplazoTexto, CoincideConLaBusquedaSimple)
{
    // Random texts over a small alphabet give many partial matches and repeated characters.
    std::mt19937 azar(20260101);
    auto texto = [&](int maximo) {
        QString t;
        const int n = int(azar() % (maximo + 1));
        for (int i = 0; i < n; ++i)
            t += QChar(u"ab=c$\r\n"[azar() % 7]);
        return t;
    };
    for (int caso = 0; caso < 3000; ++caso) {
        const QString fuente = texto(60);
        QString patron = texto(5);
        if (patron.isEmpty()) patron = QStringLiteral("=");
        const QString reemplazo = texto(4);
        QString todos = fuente;
        todos.replace(patron, reemplazo);
        ASSERT_EQ(nucleo->StringReplaceBoyerMoore(fuente, patron, reemplazo, kTodo, QString()), todos)
            << fuente.toStdString() << " / " << patron.toStdString();
        ASSERT_EQ(nucleo->StringReplaceBoyerMoore(fuente, patron, reemplazo, 0, QString()),
                  ReemplazarPrimera(fuente, patron, reemplazo))
            << fuente.toStdString() << " / " << patron.toStdString();
    }
}
