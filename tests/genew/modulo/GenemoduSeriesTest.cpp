// Document series: ranges, the series of a number and overlapping series.
#include "tests/genew/GenemoduFixture.h"

namespace {

// Checks how a document series owns a block of numbers: its code forms the leading digits and
// NumeroDigitos sets the full length. Each test fills SERIE through Serie and then asks modulo for
// a range, for the series of a number, or for the series whose blocks collide. Rows must be
// inserted before the question that depends on them, and later steps in a test build on earlier
// rows.
class GenemoduSeriesTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE SERIE (Codigo INT NOT NULL, NumeroDigitos SMALLINT NULL, "
                                "Funcion VARCHAR(40) NULL, Descripcion VARCHAR(60) NULL, FormaPago SMALLINT NULL, "
                                "ModalidadIVA VARCHAR(20) NULL, CONSTRAINT SERIE_Clave1 PRIMARY KEY (Codigo))"));
    }

    // The function text goes between quotes unescaped, so it must hold no apostrophe. Codigo is
    // the primary key, so use a code once per test.
    void Serie(int codigo, int digitos, const QString &funcion = QStringLiteral("Facturas"))
    {
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (%1, %2, '%3')")
                     .arg(codigo)
                     .arg(digitos)
                     .arg(funcion));
    }

    QPair<int, int> Rango(int codigo)
    {
        // No expected range is negative, so a -1 in a failure shows an output that was never
        // assigned.
        int minimo = -1, maximo = -1;
        modulo->GetRangoSerie(codigo, minimo, maximo);
        return {minimo, maximo};
    }
};

TEST_F(GenemoduSeriesTest, RangesOfSeries)
{
    Serie(23, 6);
    Serie(5, 1);
    Serie(6, 0);
    Serie(7, 12);
    struct Caso { int codigo; int minimo; int maximo; };
    const Caso casos[] = {
        {0, 0, 999999999},       // no series
        {23, 230000, 239999},
        {5, 5, 5},               // as many digits as the code
        {6, 6, 6},               // no digits
        {7, 0, 0},               // beyond 32 bits
        {99, 99, 99},            // missing series: no digits
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Rango(c.codigo), qMakePair(c.minimo, c.maximo)) << c.codigo;
}

TEST_F(GenemoduSeriesTest, SeriesOfANumberAndItsFunction)
{
    Serie(23, 6, QStringLiteral("Facturas"));
    Serie(24, 6, QStringLiteral("Facturas Rectificativas"));
    EXPECT_EQ(modulo->GetSerie(231234, QStringLiteral("Facturas")), 23);
    // A series of a kind of invoices is an invoice series: its function begins with the kind.
    EXPECT_EQ(modulo->GetSerie(241234, QStringLiteral("Facturas")), 24);
    // The prefix match runs one way: "Facturas" does not begin with the longer name asked for.
    EXPECT_EQ(modulo->GetSerie(231234, QStringLiteral("Facturas Rectificativas")), 0);
    EXPECT_EQ(modulo->GetSerie(241234, QStringLiteral("Facturas Rectificativas")), 24);
    EXPECT_EQ(modulo->GetSerie(241234, QStringLiteral("O'Brien")), 0);
    EXPECT_EQ(modulo->GetFuncionSerie(24), QStringLiteral("Facturas Rectificativas"));
    EXPECT_EQ(modulo->GetFuncionSerie(99), QString());
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduSeriesTest, OverlappingSeries)
{
    Serie(1, 6);
    Serie(15, 7);
    Serie(2, 6);
    EXPECT_EQ(modulo->GetSerieSolapada(QStringLiteral("1")), QString());   // 100000..199999
    EXPECT_EQ(modulo->GetSerieSolapada(QStringLiteral("15")), QString());
    // The second argument replaces the stored length: with 7 digits series 1 spans
    // 1000000..1999999, which contains 1500000..1599999.
    EXPECT_EQ(modulo->GetSerieSolapada(QStringLiteral("1"), 7), QStringLiteral("15"));
    Ejecutar(QStringLiteral("UPDATE SERIE SET NumeroDigitos = 7 WHERE Codigo = 1"));
    EXPECT_EQ(modulo->GetSerieSolapada(QStringLiteral("15")), QStringLiteral("1"));
    // Spans 1500000..1509999, inside the block of 15.
    Serie(150, 7);
    EXPECT_EQ(modulo->GetSerieSolapada(QStringLiteral("15")), QStringLiteral("1,150"));
    // A missing series, or a code that is no number, overlaps nothing and runs nothing odd.
    EXPECT_EQ(modulo->GetSerieSolapada(QStringLiteral("99")), QString());
    EXPECT_EQ(modulo->GetSerieSolapada(QStringLiteral("1' OR '1'='1")), QString());
    EXPECT_EQ(modulo->GetSerieSolapada(QStringLiteral("abc"), 6), QString());
    EXPECT_TRUE(Dialogos().isEmpty());
}

} // namespace
