#include "platform/rtl/Crlf.h"

#include <gtest/gtest.h>

TEST(Crlf, EveryLineBreakBecomesCRLF)
{
    struct Caso
    {
        const char *texto, *esperado;
    };
    const Caso casos[] = {
        {"", ""},
        {"Entregar en muelle 2", "Entregar en muelle 2"},
        {"Entregar en muelle 2\nContacto: Jon O'Donnell", "Entregar en muelle 2\r\nContacto: Jon O'Donnell"},
        {"Entregar en muelle 2\rContacto: Jon O'Donnell", "Entregar en muelle 2\r\nContacto: Jon O'Donnell"},
        {"Entregar en muelle 2\r\nContacto: Jon O'Donnell", "Entregar en muelle 2\r\nContacto: Jon O'Donnell"},
        // A blank line between, breaks at both ends, and the mixed forms of a pasted text.
        {"a\n\nb", "a\r\n\r\nb"},
        {"\na\n", "\r\na\r\n"},
        {"\r", "\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"a\r\n\nb\r\rc", "a\r\n\r\nb\r\n\r\nc"},
        {"12,5 €\r\n\r\n-181,50 €\n", "12,5 €\r\n\r\n-181,50 €\r\n"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AdjustLineBreaks(QString::fromUtf8(c.texto)).toStdString(), c.esperado)
            << QString::fromUtf8(c.texto).toUtf8().toPercentEncoding().toStdString();
}
