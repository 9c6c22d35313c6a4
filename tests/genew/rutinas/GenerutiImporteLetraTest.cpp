#include "genew/rutinas/GenerutiImporteLetra.h"

#include "NucleoDePrueba.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct CasoImporte {
    double importe;
    const char *opciones;
    const char *palabras;
};

class ConvertirImporteEnLetraCasos : public ::testing::TestWithParam<CasoImporte> {};

TEST_P(ConvertirImporteEnLetraCasos, EscribeLasPalabras)
{
    NucleoDePrueba nucleo;
    const CasoImporte &c = GetParam();
    EXPECT_EQ(ConvertirImporteEnLetra(QString::fromUtf8(c.opciones), c.importe),
              QString::fromUtf8(c.palabras))
        << c.importe << " " << c.opciones;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ConvertirImporteEnLetraCasos, ::testing::Values(
    CasoImporte{1234.50, "", "mil doscientos treinta y cuatro con cincuenta "},
    CasoImporte{1234.50, "femenino", "MIL DOSCIENTAS TREINTA Y CUATRO CON CINCUENTA "},
    CasoImporte{1234.50, "Opciones: FEMENINO", "MIL DOSCIENTAS TREINTA Y CUATRO CON CINCUENTA "},
    // Millions take the masculine forms.
    CasoImporte{1000000, "", "un millón "},
    CasoImporte{2000000, "", "dos millones "},
    CasoImporte{21000000, "", "veintiún millones "},
    CasoImporte{21000000, "FEMENINO", "VEINTIÚN MILLONES "},
    CasoImporte{200000000, "FEMENINO", "DOSCIENTOS MILLONES "},
    CasoImporte{1001000, "", "un millón mil "},
    CasoImporte{1500000, "", "un millón quinientos mil "},
    // Thousands: the short form before "mil".
    CasoImporte{21000, "", "veintiún mil "},
    CasoImporte{21000, "FEMENINO", "VEINTIUNA MIL "},
    CasoImporte{31000, "", "treinta y un mil "},
    CasoImporte{101000, "", "ciento un mil "},
    CasoImporte{121000, "", "ciento veintiún mil "},
    CasoImporte{1000, "", "mil "},
    CasoImporte{2000, "", "dos mil "},
    CasoImporte{200000, "", "doscientos mil "},
    CasoImporte{200000, "FEMENINO", "DOSCIENTAS MIL "},
    CasoImporte{21021, "", "veintiún mil veintiuno "},
    CasoImporte{21021, "FEMENINO", "VEINTIUNA MIL VEINTIUNA "},
    // Units.
    CasoImporte{100, "", "cien "},
    CasoImporte{101, "", "ciento uno "},
    CasoImporte{31, "", "treinta y uno "},
    CasoImporte{21, "", "veintiuno "},
    CasoImporte{1, "", "uno "},
    CasoImporte{1, "FEMENINO", "UNA "},
    CasoImporte{16, "", "dieciséis "},
    CasoImporte{22, "", "veintidós "},
    CasoImporte{23, "", "veintitrés "},
    CasoImporte{26, "", "veintiséis "},
    CasoImporte{999, "", "novecientos noventa y nueve "},
    CasoImporte{515, "", "quinientos quince "},
    CasoImporte{999999999.99, "",
                "novecientos noventa y nueve millones novecientos noventa y nueve mil "
                "novecientos noventa y nueve con noventa y nueve "},
    // Zero and hundredths.
    CasoImporte{0, "", "cero "},
    CasoImporte{0, "FEMENINO", "CERO "},
    CasoImporte{0.25, "", "cero con veinticinco "},
    CasoImporte{0.01, "", "cero con uno "},
    CasoImporte{0.21, "", "cero con veintiuno "},
    CasoImporte{10.10, "", "diez con diez "},
    CasoImporte{1.005, "", "uno con uno "},     // hundredths rounded half away from zero
    CasoImporte{0.999, "", "uno "},             // rounds to 1.00
    CasoImporte{0.004, "", "cero "},
    // Signs.
    CasoImporte{-5, "", "menos cinco "},
    CasoImporte{-1234.5, "", "menos mil doscientos treinta y cuatro con cincuenta "},
    CasoImporte{-0.25, "", "menos cero con veinticinco "},
    // Beyond the millions group.
    CasoImporte{1000000000, "", "mil millones "},
    CasoImporte{21000000000.0, "", "veintiún mil millones "},
    CasoImporte{200000000000.0, "FEMENINO", "DOSCIENTOS MIL MILLONES "},
    CasoImporte{1000000000000.0, "", ""},
    CasoImporte{std::numeric_limits<double>::infinity(), "", ""},
    CasoImporte{std::numeric_limits<double>::quiet_NaN(), "", ""}));

struct CasoGrupo {
    const char *grupo;
    const char *digitos;
    const char *palabras;
};

class ConvertirGrupoEnLetraCasos : public ::testing::TestWithParam<CasoGrupo> {};

TEST_P(ConvertirGrupoEnLetraCasos, EscribeElGrupo)
{
    const CasoGrupo &c = GetParam();
    EXPECT_EQ(ConvertirGrupoEnLetra(QString::fromUtf8(c.grupo), QString::fromUtf8(c.digitos)),
              QString::fromUtf8(c.palabras))
        << c.grupo << " " << c.digitos;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ConvertirGrupoEnLetraCasos, ::testing::Values(
    CasoGrupo{"Unidades", "234", "DOSCIENTAS TREINTA Y CUATRO "},
    CasoGrupo{"Millones", "234", "DOSCIENTOS TREINTA Y CUATRO "},
    CasoGrupo{"Millones", "001", "UN "},
    CasoGrupo{"Miles", "001", ""},              // written "MIL" alone
    CasoGrupo{"Unidades", "001", "UNA "},
    CasoGrupo{"Miles", "021", "VEINTIUNA "},
    CasoGrupo{"Millones", "021", "VEINTIÚN "},
    CasoGrupo{"Unidades", "100", "CIEN "},
    CasoGrupo{"Unidades", "110", "CIENTO DIEZ "},
    CasoGrupo{"Unidades", "019", "DIECINUEVE "},
    CasoGrupo{"Unidades", "090", "NOVENTA "},
    CasoGrupo{"Unidades", "000", ""},
    CasoGrupo{"Unidades", "1x1", "CIENTO UNA "}, // not a digit: 0
    CasoGrupo{"Unidades", "", ""},
    CasoGrupo{"unidades", "001", "UNA "}));

TEST(GenerutiImporteLetra, PalabrasDeCadaCifra)
{
    EXPECT_EQ(ObtenerCentenasEnLetra("Unidades", "500"), "QUINIENTAS");
    EXPECT_EQ(ObtenerCentenasEnLetra("Millones", "500"), "QUINIENTOS");
    EXPECT_EQ(ObtenerCentenasEnLetra("Miles", "100"), "CIEN");
    EXPECT_EQ(ObtenerCentenasEnLetra("Miles", "101"), "CIENTO");
    EXPECT_EQ(ObtenerCentenasEnLetra("Miles", "010"), "");
    EXPECT_EQ(ObtenerDecenasEnLetra("Miles", "015"), "QUINCE");
    EXPECT_EQ(ObtenerDecenasEnLetra("Miles", "020"), "VEINTE");
    EXPECT_EQ(ObtenerDecenasEnLetra("Miles", "070"), "SETENTA");
    EXPECT_EQ(ObtenerDecenasEnLetra("Miles", "005"), "");
    EXPECT_EQ(ObtenerUnidadesEnLetra("Unidades", "007"), "SIETE");
    EXPECT_EQ(ObtenerUnidadesEnLetra("Millones", "001"), "UN");
    EXPECT_EQ(ObtenerUnidadesEnLetra("Unidades", "000"), "");
}

} // namespace

namespace {

// Whether the words of an amount end in millions, so that the noun after them takes "de".
TEST(GenerutiImporteLetra, TerminaEnMillonesPorSuParteEntera)
{
    struct Caso {
        double importe;
        bool millones;
    } casos[] = {
        {1000000, true},      {2000000, true},    {21000000, true},   {1000000000, true},     {-2000000, true},
        {1000000.50, true},   // the cents do not count: "un millón de euros con cincuenta"
        {999999.999, true},   // read as 1,000,000.00, as the words are
        {1500000, false},     {1000001, false},   {1001000, false},   {999999, false},        {1000, false},
        {0, false},           {0.5, false},       {1e12, false},      {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Caso &c : casos) EXPECT_EQ(ImporteTerminaEnMillones(c.importe), c.millones) << c.importe;
}

} // namespace
