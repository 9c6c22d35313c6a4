#include "genew/rutinas/GenerutiBusqueda.h"

#include <gtest/gtest.h>

namespace {

TEST(GenerutiBusqueda, TextsAreFoldedToLowerCaseWithoutMarks)
{
    EXPECT_EQ(TextoBusquedaNormalizado("Introducción ÁÉÍÓÚ Ññ Üü Çç"),
              "introduccion aeiou nn uu cc");
    EXPECT_EQ(TextoBusquedaNormalizado(""), "");
}

TEST(GenerutiBusqueda, ContainsIgnoresCaseAndAccentsOnBothSides)
{
    const struct { const char *texto; const char *buscado; bool contiene; } casos[] = {
        {"Introducción de Ofertas", "introduccion", true},
        {"Introduccion de Ofertas", "INTRODUCCIÓN", true},
        {"Pedidos de compra", "PED", true},
        {"Consulta de PEDIDOS", "ped", true},
        {"Año fiscal", "ano", true},
        {"Pingüino", "pinguino", true},
        {"Ofertas", "pedidos", false},
        {"Ofertas", "", true},
        {"", "a", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.texto) + " / " + caso.buscado);
        EXPECT_EQ(ContieneTextoBusqueda(QString::fromUtf8(caso.texto),
                                        QString::fromUtf8(caso.buscado)),
                  caso.contiene);
    }
}

} // namespace
