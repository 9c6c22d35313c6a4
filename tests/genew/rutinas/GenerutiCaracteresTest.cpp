#include "genew/rutinas/GenerutiCaracteres.h"

#include <gtest/gtest.h>

namespace {

TEST(GenerutiCaracteres, ClasesDeCaracteres)
{
    EXPECT_TRUE(EsMinuscula("ñ"));
    EXPECT_FALSE(EsMinuscula("Ñ"));
    EXPECT_TRUE(EsMayuscula("Ñ"));
    EXPECT_FALSE(EsMayuscula("ñ"));
    EXPECT_TRUE(EsDigito("5"));
    EXPECT_FALSE(EsDigito("a"));
    EXPECT_FALSE(EsMinuscula(""));
    EXPECT_FALSE(EsMayuscula(""));
    EXPECT_FALSE(EsDigito(""));
    EXPECT_TRUE(EsMinuscula("abc"));  // the whole text lies between "a" and "z"
    EXPECT_FALSE(EsMinuscula("za"));  // sorts after "z"
    EXPECT_TRUE(EsMayuscula("Cod"));
    EXPECT_FALSE(EsMayuscula("Zon"));
    EXPECT_TRUE(EsDigito("12"));
    for (const QChar c : QStringLiteral("áéíóúàèìòùâêîôûñçäëïöü")) {
        EXPECT_TRUE(EsMinuscula(QString(c)));
        EXPECT_TRUE(EsMayuscula(QString(c).toUpper()));
        EXPECT_FALSE(EsMayuscula(QString(c)));
    }
    EXPECT_FALSE(EsMinuscula("ß"));
    EXPECT_FALSE(EsMinuscula("áé"));
    EXPECT_FALSE(EsMayuscula("_"));
}

struct CasoSeparar {
    const char *nombre;
    const char *esperado;
};

void PrintTo(const CasoSeparar &c, std::ostream *os)
{
    *os << '"' << c.nombre << '"';
}

class SepararPalabrasCasos : public ::testing::TestWithParam<CasoSeparar> {};

TEST_P(SepararPalabrasCasos, SeparaComoSeDescribe)
{
    EXPECT_EQ(SepararPalabras(QString::fromUtf8(GetParam().nombre)),
              QString::fromUtf8(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(Generuti, SepararPalabrasCasos, ::testing::Values(
    CasoSeparar{"FechaEntrega", "Fecha Entrega"},
    CasoSeparar{"NumeroOF", "Numero OF"},
    CasoSeparar{"Campo12", "Campo 12"},
    CasoSeparar{"CodigoA", "CodigoA"},
    CasoSeparar{"codigoArticulo", "Articulo"},
    CasoSeparar{"descripcion", "descripcion"},
    CasoSeparar{"X", "X"},
    CasoSeparar{"", ""},
    CasoSeparar{"Codigo Articulo", "Codigo Articulo"},
    CasoSeparar{"CodigoArticuloProveedor", "Codigo Articulo Proveedor"},
    CasoSeparar{"IVA", "IVA"},
    CasoSeparar{"Campo1", "Campo 1"},
    CasoSeparar{"Linea12Total", "Linea 12 Total"},
    CasoSeparar{"AñoÉpoca", "Año Época"},
    CasoSeparar{"Codigo1a", "Codigo 1a"}));

TEST(GenerutiCaracteres, AbreviarNombre)
{
    EXPECT_EQ(AbreviarNombre("CodigoArticulo", 3), "Cod.Articulo");
    EXPECT_EQ(AbreviarNombre("CodigoArticulo", 1), "C.Articulo");
    EXPECT_EQ(AbreviarNombre("CodigoArticulo", 0), "C.Articulo");
    EXPECT_EQ(AbreviarNombre("CodigoArticulo", 50), "Codigo.Articulo");
    EXPECT_EQ(AbreviarNombre("Descripcion", 3), "Descripcion");
    EXPECT_EQ(AbreviarNombre("1CodigoArticulo", 3), "1CodigoArticulo");
    EXPECT_EQ(AbreviarNombre("ZonaEnvio", 3), "Envio");
    EXPECT_EQ(AbreviarNombre("ZonaEnvio", 1), "Z.Envio");
    EXPECT_EQ(AbreviarNombre("FechaEntregaPrevista", 3), "Fec.Ent.Prevista");
    EXPECT_EQ(AbreviarNombre("", 3), "");
}

} // namespace
