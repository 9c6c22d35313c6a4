// The general search's cell rules: which columns are marked, which cells hold a typed word,
// and how a long memo fits in a cell.
#include "genew/dialogos/GenebusgCeldas.h"

#include <gtest/gtest.h>

using namespace genebusg;

TEST(GenebusgCeldas, UnaCeldaCoincideConAlgunaPalabra)
{
    struct Caso
    {
        const char *texto;
        const char *celda;
        std::optional<double> valor;
        bool coincide;
    };
    const Caso casos[] = {
        {"acero,tubo", "Chapa de Acero", std::nullopt, true},  // any word, any case
        {"&tubo,cobre", "Tubo de acero", std::nullopt, true},  // "&" ignored: each word colours
        {"t**o de", "TUBO DE COBRE", std::nullopt, true},      // every part between "**"
        {"t**x", "Tubo", std::nullopt, false},
        {"¬acero", "acero", std::nullopt, false},              // a word asked to be absent
        {"acero,", "tornillo", std::nullopt, false},           // an empty word matches nothing
        {"**", "tornillo", std::nullopt, false},
        {"*1;2", "1", std::nullopt, false},                    // direct: filters mark, not words
        {"Buscar en Nombre>> tubo", "tubo", std::nullopt, false},
        {"10", "10", 10.0, true},                              // a float must equal the word
        {"10", "100", 100.0, false},
        {"o'brien", "Perfil O'Brien", std::nullopt, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(CeldaCoincide(QString::fromUtf8(c.texto), QString::fromUtf8(c.celda), c.valor), c.coincide) << c.celda;
    }
}

TEST(GenebusgCeldas, SeMarcanLasColumnasFiltradas)
{
    const QStringList campos = {QStringLiteral("Familia"), QStringLiteral("Numero"), QStringLiteral("Nombre")};
    const QStringList filtros = {QStringLiteral("Familia="), QStringLiteral("Numero=10..20"), QStringLiteral("Nombre= ")};
    EXPECT_EQ(CamposResaltados(QStringLiteral("tubo"), filtros, campos), QStringList{QStringLiteral("Numero")});
    // A direct text marks the fields its values filter, whatever the filters held.
    EXPECT_EQ(CamposResaltados(QStringLiteral("*1;2"), filtros, campos),
              QStringList({QStringLiteral("Familia"), QStringLiteral("Numero")}));
    EXPECT_EQ(CamposResaltados(QStringLiteral("*"), filtros, campos), QStringList());
    // The limited field besides the filters.
    EXPECT_EQ(CamposResaltados(QStringLiteral("Buscar en Nombre>> tubo"), filtros, campos),
              QStringList({QStringLiteral("Numero"), QStringLiteral("Nombre")}));
}

TEST(GenebusgCeldas, UnMemoLargoSeAcorta)
{
    const QString corto(99, u'x');
    EXPECT_EQ(TextoMemoCelda(corto), corto);
    EXPECT_EQ(TextoMemoCelda(QString()), QString());
    const QString largo = QString(99, u'a') + QStringLiteral("bc");
    EXPECT_EQ(TextoMemoCelda(largo), QString(99, u'a') + QStringLiteral("..."));
    EXPECT_EQ(TextoMemoCelda(QString(100, u'a')), QString(99, u'a') + QStringLiteral("..."));
}
