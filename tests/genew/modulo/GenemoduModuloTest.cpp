// The module's own state: display masks, caches and the active flag.
#include "tests/genew/rutinas/NucleoDePrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMQuery.h"

#include <gtest/gtest.h>

namespace {

// mascaras[0] is the standard mask and mascaras[1] to [5] are the extended ones. The fields that
// use mask n are listed in campos[n - 1].
TEST(GenemoduPlantillas, StandardMaskAndExtendedMasks)
{
    struct Caso
    {
        const char *std;
        const char *mascara0;
    };
    // An empty standard falls back to "#,###.##", "Ninguna" means no mask, and other text is kept
    // as it is. Without extended masks the other five copy the standard.
    const Caso casos[] = {{"", "#,###.##"}, {"Ninguna", ""}, {"#,##0.000", "#,##0.000"}};
    for (const Caso &c : casos) {
        QString mascaras[6], campos[5];
        TModuloDatos::CalcularPlantillasNumericas(QString::fromUtf8(c.std), QString(), mascaras, campos);
        EXPECT_EQ(mascaras[0], QString::fromUtf8(c.mascara0)) << c.std;
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(mascaras[n], mascaras[0]) << c.std << " " << n;
    }

    QString mascaras[6], campos[5];
    // Marks a slot whose mask is not defined below, to show that it is left alone and not cleared.
    campos[2] = QStringLiteral("sin tocar");
    TModuloDatos::CalcularPlantillasNumericas(
        QString(), QStringLiteral("PlantillaNumerica1=#,##0.0000 Precio,PrecioCoste\r\nplantillanumerica2=0.00 Cantidad"),
        mascaras, campos);
    // The first space ends the mask. The names after it are split at the commas, one per line.
    EXPECT_EQ(mascaras[1], QStringLiteral("#,##0.0000"));
    EXPECT_EQ(campos[0], QStringLiteral("Precio\r\nPrecioCoste"));
    // The name is looked for with its case, its value without.
    EXPECT_EQ(mascaras[2], QStringLiteral("#,###.##"));
    EXPECT_EQ(mascaras[3], QStringLiteral("#,###.##"));
    EXPECT_EQ(campos[2], QStringLiteral("sin tocar"));
}

// Constructing the module does not raise the global flag: ModuloDatosCreate does, and the
// destructor lowers it. The inner block ends the module's life while nucleo still exists.
TEST(GenemoduModulo, ActiveBetweenCreationAndDestruction)
{
    NucleoDePrueba nucleo;
    {
        TModuloDatos modulo;
        EXPECT_FALSE(ModuloDatosActivo);
        // A leftover entry, so that the zero count below proves that creation empties the buffer.
        modulo.BufferGeneral.Add(QStringLiteral("a=b"));
        modulo.ModuloDatosCreate(&modulo);
        EXPECT_TRUE(ModuloDatosActivo);
        EXPECT_FALSE(modulo.BufferActivado);
        EXPECT_EQ(modulo.BufferGeneral.Count(), 0);
        ASSERT_NE(modulo.Query1, nullptr);
        EXPECT_EQ(modulo.Query1->objectName(), QStringLiteral("Query1"));
    }
    EXPECT_FALSE(ModuloDatosActivo);
}

} // namespace
