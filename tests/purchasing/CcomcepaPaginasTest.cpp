// The pivot editor in pages: N + 1 records a page, neighbouring pages sharing their boundary,
// the last page repeated by a move forward, paging switched off, and a page started at a code.
#include "PivoteEspecificacionesPrueba.h"

#include "platform/ui/SpeedButton.h"

#include <QToolButton>

namespace {

class PivotePaginado : public PivoteEspecificaciones
{
protected:
    void SetUp() override
    {
        PivoteEspecificaciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QStringList filas;
        for (int i = 1; i <= 120; ++i) filas << QStringLiteral("('P%1', 'Pieza %1')").arg(i, 3, 10, QLatin1Char('0'));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ") + filas.join(u','));
        todos = Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM ARTICULO ORDER BY Codigo"));
        ASSERT_EQ(todos.size(), 124);
    }
    // Records `desde` to `hasta` of the articles, counted from 1.
    QStringList Registros(int desde, int hasta) const { return todos.mid(desde - 1, hasta - desde + 1); }

    QStringList todos;
};

} // namespace

TEST_F(PivotePaginado, LasPaginasCompartenSuRegistroFrontera)
{
    Cargar(QStringLiteral("120"));
    ASSERT_EQ(Codigos(), todos);
    respuestas = {QStringLiteral("50")};
    forma->pbPaginar->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca el número de registros a procesar por página: ")});
    EXPECT_TRUE(forma->pbSiguiente_AvPagina->isEnabled());
    // Switched on from the loaded pivot: the page that ends with its first row, here the first.
    EXPECT_EQ(Codigos(), Registros(1, 51));
    forma->pbSiguiente_AvPagina->Click();
    EXPECT_EQ(Codigos(), Registros(51, 101));
    forma->pbAnterior_RePagina->Click();
    EXPECT_EQ(Codigos(), Registros(1, 51));
    forma->pbUltimo_AvUltimaPagina->Click();
    EXPECT_EQ(Codigos(), Registros(74, 124));
    forma->pbSiguiente_AvPagina->Click();
    EXPECT_EQ(Codigos(), Registros(74, 124));
    forma->pbPrimero_RePrimeraPagina->Click();
    EXPECT_EQ(Codigos(), Registros(1, 51));
    forma->pbPaginar->click();
    EXPECT_FALSE(forma->pbSiguiente_AvPagina->isEnabled());
    EXPECT_EQ(Codigos(), todos);
}

TEST_F(PivotePaginado, UnaRespuestaQueNoEsNumeroConservaElTamano)
{
    Cargar(QStringLiteral("120"));
    for (const char *respuesta : {"abc", "0", "-3", "2.5"}) {
        SCOPED_TRACE(respuesta);
        respuestas = {QString::fromLatin1(respuesta)};
        forma->pbPaginar->click();
        EXPECT_EQ(forma->MaxRegPagina, 50);
        forma->pbPaginar->click();
    }
    respuestas = {QStringLiteral("10")};
    forma->pbPaginar->click();
    EXPECT_EQ(forma->MaxRegPagina, 10);
    EXPECT_EQ(Codigos(), Registros(1, 11));
}

TEST_F(PivotePaginado, LaBusquedaEmpiezaUnaPagina)
{
    Cargar(QStringLiteral("120"));
    respuestas = {QStringLiteral("50")};
    forma->pbPaginar->click();
    forma->DatoBusqueda = QStringLiteral("P010");
    forma->PrimeraPagina(true);
    const int desde = int(todos.indexOf(QStringLiteral("P010"))) + 1;
    EXPECT_EQ(Codigos(), Registros(desde, desde + 50));
}
