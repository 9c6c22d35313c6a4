// The numbering turn of a document table: one holder at a time per table, whatever the case or
// spaces of the table's name; another table's turn is free; a turn returned, or gone with its
// scope, is given to the next one asking; one not given within the wait says so.
#include "KRMTablePrueba.h"

#include "genew/datos/TurnoNumeracion.h"

namespace {

using TurnoNumeracion = KRMTablePrueba;

TEST_F(TurnoNumeracion, UnTurnoPorTablaHastaQueSeDevuelve)
{
    TTurnoNumeracion primero(&db, QStringLiteral("PEDIDOC"));
    ASSERT_TRUE(primero.Tomado());
    EXPECT_FALSE(TTurnoNumeracion(&db, QStringLiteral(" pedidoc "), 20).Tomado());
    EXPECT_TRUE(TTurnoNumeracion(&db, QStringLiteral("ENTRADA"), 20).Tomado());
    primero.Devolver();
    EXPECT_FALSE(primero.Tomado());
    {
        TTurnoNumeracion segundo(&db, QStringLiteral("PEDIDOC"), 20);
        EXPECT_TRUE(segundo.Tomado());
    }
    EXPECT_TRUE(TTurnoNumeracion(&db, QStringLiteral("PEDIDOC"), 20).Tomado());
}

TEST_F(TurnoNumeracion, SinConexionNoHayTurno)
{
    EXPECT_FALSE(TTurnoNumeracion(nullptr, QStringLiteral("PEDIDOC"), 20).Tomado());
}

} // namespace
