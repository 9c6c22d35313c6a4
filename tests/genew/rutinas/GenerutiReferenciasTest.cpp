#include "genew/rutinas/GenerutiReferencias.h"

#include <gtest/gtest.h>

namespace {

struct CasoParte {
    const char *parte;
    const char *destino;
    const char *esperado;
};

class ObtenerParteReferenciaCasos : public ::testing::TestWithParam<CasoParte> {};

TEST_P(ObtenerParteReferenciaCasos, LeeLaParte)
{
    const CasoParte &c = GetParam();
    EXPECT_EQ(ObtenerParteReferencia(QString::fromUtf8(c.parte), QString::fromUtf8(c.destino)),
              QString::fromUtf8(c.esperado))
        << c.parte << " of " << c.destino;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ObtenerParteReferenciaCasos, ::testing::Values(
    // Manufacturing order and its sequence.
    CasoParte{"OF", "OF:1234/2", "1234"},
    CasoParte{"SEC", "OF:1234/2", "2"},
    CasoParte{"DOC", "OF:1234/2", "1234"},
    CasoParte{"LIN", "OF:1234/2", "2"},
    CasoParte{"doc", "OF:1234/2", "1234"},
    CasoParte{"Lin", "OF:1234/2", "2"},
    CasoParte{"SEC", "PP:77/3", ""},
    // Two references: the purchase order one before the comma.
    CasoParte{"PP", "PP:77/3,OF:1234/2", "77"},
    CasoParte{"LPP", "PP:77/3,OF:1234/2", "3"},
    CasoParte{"OF", "PP:77/3,OF:1234/2", "1234"},
    CasoParte{"SEC", "PP:77/3,OF:1234/2", "2"},
    CasoParte{"DOC", "PP:77/3,OF:1234/2", "1234"},
    CasoParte{"LIN", "PP:77/3,OF:1234/2", "2"},
    CasoParte{"PP", "PP:77/3,OT:9", "77"},
    CasoParte{"OT", "PP:77/3,OT:9", "9"},
    CasoParte{"OF", "PP:77/3,OF:12/1,II:5", "12"}, // a third reference is never read
    // Work order and the units of an order.
    CasoParte{"OT", "OT:4567", "4567"},
    CasoParte{"OT", "UC:55/PINTURA", "55"},
    CasoParte{"UC", "UC:55/PINTURA", "PINTURA"},
    CasoParte{"UC", "UC:55/A/B", "A/B"},
    CasoParte{"OT", "UE:56/MONTAJE", "56"},
    CasoParte{"UE", "UE:56/MONTAJE", "MONTAJE"},
    CasoParte{"OT", "UI:57/CALIDAD", "57"},
    CasoParte{"UI", "UI:57/CALIDAD", "CALIDAD"},
    CasoParte{"UC", "UE:56/MONTAJE", ""},
    CasoParte{"UC", "UC:55", ""},                   // no unit written
    // Document lines and the other codes.
    CasoParte{"PC", "PC:10/1", "10"},
    CasoParte{"RE", "PC:10/1", ""},
    CasoParte{"doc", "PC:10/1", "10"},
    CasoParte{"LIN", "PC:10/1", "1"},
    CasoParte{"RE", "RE:2024001/4", "2024001"},
    CasoParte{"AL", "AL:5/1", "5"},
    CasoParte{"II", "II:88", "88"},
    CasoParte{"OE", "OE:31/7", "31"},
    CasoParte{"LEX", "OE:31/7", "7"},
    CasoParte{"LEX", "OF:31/7", ""},
    // "RU:" is recognised only; no part is read from it.
    CasoParte{"RU", "RU:1/2/3", ""},
    CasoParte{"DOC", "RU:1/2/3", "1"},
    // The code must lead the text: the number is read from the fourth character on.
    CasoParte{"OF", "X-OF:12/1", "F:12"},
    // Part names are exact; unknown parts write nothing.
    CasoParte{"of", "OF:1234/2", ""},
    CasoParte{"XX", "OF:1234/2", ""},
    CasoParte{"", "OF:1234/2", ""},
    CasoParte{"OF", "", ""},
    CasoParte{"DOC", "", ""},
    CasoParte{"DOC", "TORNILLO-M8", "TORNILLO-M8"}));

using EsReferencia = bool (*)(const QString &);

struct CasoPrefijo {
    const char *codigo;
    EsReferencia prueba;
};

class EsReferenciaCasos : public ::testing::TestWithParam<CasoPrefijo> {};

TEST_P(EsReferenciaCasos, ReconoceSuCodigoEnCualquierSitio)
{
    const CasoPrefijo &c = GetParam();
    const QString codigo = QString::fromLatin1(c.codigo);
    EXPECT_TRUE(c.prueba(codigo + "12/1"));
    EXPECT_TRUE(c.prueba("PP:77/3," + codigo + "12/1"));
    EXPECT_TRUE(c.prueba("X" + codigo));
    EXPECT_FALSE(c.prueba(codigo.toLower() + "12/1"));     // letter case counts
    EXPECT_FALSE(c.prueba(codigo.left(2) + "-12/1"));       // the colon is part of the code
    EXPECT_FALSE(c.prueba(""));
    // A text holding another code is not of this kind.
    const QString otro = codigo == "OF:" ? "II:1" : "OF:1";
    EXPECT_FALSE(c.prueba(otro));
}

INSTANTIATE_TEST_SUITE_P(Generuti, EsReferenciaCasos, ::testing::Values(
    CasoPrefijo{"OF:", EsReferenciaOF}, CasoPrefijo{"II:", EsReferenciaII},
    CasoPrefijo{"OT:", EsReferenciaOT}, CasoPrefijo{"UC:", EsReferenciaUC},
    CasoPrefijo{"UE:", EsReferenciaUE}, CasoPrefijo{"UI:", EsReferenciaUI},
    CasoPrefijo{"PP:", EsReferenciaPP}, CasoPrefijo{"RE:", EsReferenciaRE},
    CasoPrefijo{"PC:", EsReferenciaPC}, CasoPrefijo{"AL:", EsReferenciaAL},
    CasoPrefijo{"RU:", EsReferenciaRU}, CasoPrefijo{"OE:", EsReferenciaOE}));

TEST(GenerutiReferencias, EsArticuloSinPrefijo)
{
    EXPECT_TRUE(EsArticuloSinPrefijo("TORNILLO-M8"));
    EXPECT_FALSE(EsArticuloSinPrefijo(""));
    EXPECT_TRUE(EsArticuloSinPrefijo("AL:5/1"));   // "AL:" is not a document code here
    EXPECT_TRUE(EsArticuloSinPrefijo("of:5/1"));
    for (const char *codigo : {"OF:", "UC:", "UE:", "UI:", "OT:", "OE:", "II:", "RE:", "PP:",
                               "PC:", "RU:"}) {
        EXPECT_FALSE(EsArticuloSinPrefijo(QString::fromLatin1(codigo) + "5/1")) << codigo;
        EXPECT_FALSE(EsArticuloSinPrefijo("ART-" + QString::fromLatin1(codigo))) << codigo;
    }
}

} // namespace
