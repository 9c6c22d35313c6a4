// A PostgreSQL site on its own, with no embedded database opened in the process, resolves the
// suite's registered views and procedures.
#include "PgServerFixture.h"

#include "platform/server/Session.h"

namespace {

// Adds nothing of its own: the server, the EMP7 database and the skip without a cluster come from
// PgServerFixture.
class PgRegisteredObjectsTest : public PgServerFixture
{
};

} // namespace

TEST_F(PgRegisteredObjectsTest, ViewsAndProceduresOfTheSuiteResolve)
{
    // The session works in EMP7, which the fixture's SetUp created. The batch makes the four
    // tables and their rows first, because the views and the procedure below are run against them.
    server::Session session(srv, QStringLiteral("EMP7"));
    session.execute(QStringLiteral(
        "CREATE TABLE ALBARAN (NumeroAlbaran INT NOT NULL PRIMARY KEY, Fecha DATETIME NULL, NumeroFacturaRectificada VARCHAR(8000) NULL)\n"
        "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
        "CREATE TABLE PEDIDO (NumeroRegistro INT NOT NULL PRIMARY KEY, Estado VARCHAR(10) NULL)\n"
        "CREATE TABLE LPEDIDO (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Estado VARCHAR(10) NULL)\n"
        "INSERT INTO ALBARAN VALUES (1, '2024-10-01', 'A1'), (2, '2024-10-01', NULL)\n"
        "INSERT INTO LALBARAN VALUES (1, 1), (1, 2), (2, 1)\n"
        "INSERT INTO PEDIDO VALUES (3, 'Pendiente')\n"
        "INSERT INTO LPEDIDO VALUES (3, 1, 'Terminado')"));
    // value(0).value(0) gives a default value where there is no row, so an empty result doesn't
    // index out of range.
    EXPECT_EQ(session.query(QStringLiteral("SELECT COUNT(*) FROM dbo.vwPralix_AlbaranesNoComputables")).rows.value(0).value(0).toInt64(), 2);
    session.execute(QStringLiteral("CREATE TABLE CALENDAR (Codigo SMALLINT NOT NULL, Fecha DATETIME NOT NULL, EsDiaFestivo VARCHAR(2) NULL)\n"
                                   "INSERT INTO CALENDAR VALUES (1, '2024-05-20', 'SI'), (1, '2024-05-21', 'NO'), (2, '2024-05-21', 'NO')"));
    // Three rows went in and one may come out, so a view that passed its table straight through
    // would fail here.
    EXPECT_EQ(session.query(QStringLiteral("SELECT COUNT(*) FROM vwPralix_CalendarioLaboral")).rows.value(0).value(0).toInt64(), 1);
    session.execute(QStringLiteral("EXEC dbo.spPralix_SetEstadoPedido 3"));
    // PEDIDO was inserted as 'Pendiente' and its only line as 'Terminado'. No other statement
    // touches PEDIDO, so reading 'Terminado' shows that the procedure ran and wrote the order.
    EXPECT_EQ(session.query(QStringLiteral("SELECT Estado FROM PEDIDO")).rows.value(0).value(0).toString(), "Terminado");
}
