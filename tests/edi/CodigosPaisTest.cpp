// Two-letter country codes turned into the three-letter ones of the electronic invoice.
#include "edi/CodigosPais.h"

#include <gtest/gtest.h>

TEST(CodigosPais, DeDosATresLetras)
{
    const struct { const char *guardado, *esperado; } casos[] = {
        {"FR", "FRA"}, {"es", "ESP"}, {"PT", "PRT"}, {" DE ", "DEU"}, {"GB", "GBR"},
        // Already three letters: kept, in capitals.
        {"ITA", "ITA"}, {"prt", "PRT"},
        // Not in the table: kept as stored.
        {"QQ", "QQ"}, {"", ""}, {"F", "F"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado);
        EXPECT_EQ(CodigoPaisAlfa3(QString::fromUtf8(c.guardado)), QString::fromUtf8(c.esperado));
    }
}
