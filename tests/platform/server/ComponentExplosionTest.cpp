// The explosion of an article's structure: quantities (exact decimals, as the company's tables
// declare them) multiplied down the levels, only sub-assemblies broken down, the route an
// empty code stands for, quotes kept as values and the stop beyond 100 levels, the same rows
// on every engine.
#include "SessionFixture.h"
#include "SqlTestPrinters.h"

#include "platform/server/sqlite/WarehouseObjects.h"

namespace {

class Explosion : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerWarehouseObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        session->execute(QStringLiteral(
            "CREATE TABLE COMPONEN (CodigoArticulo VARCHAR(30) NOT NULL, CodigoRuta VARCHAR(10) NOT NULL, "
            "  NumeroSecuencia SMALLINT NOT NULL, CodigoComponente VARCHAR(30) NULL, CodigoRutaComponente VARCHAR(10) NULL, "
            "  Cantidad DECIMAL(28,8) NULL, Tipo VARCHAR(15) NULL, NumeroOperacion SMALLINT NULL, "
            "  CONSTRAINT COMPONEN_Clave1 PRIMARY KEY (CodigoArticulo, CodigoRuta, NumeroSecuencia))\n"
            // Sequence order is not insertion order.
            "INSERT INTO COMPONEN VALUES ('KIT', '', 4, 'P', '', 1, 'Pieza', 40)\n"
            "INSERT INTO COMPONEN VALUES ('KIT', '', 1, 'X', '', 3, 'Pieza', 10)\n"
            "INSERT INTO COMPONEN VALUES ('KIT', '', 2, 'W', '', 1, 'Desperdicio', 10)\n"
            "INSERT INTO COMPONEN VALUES ('KIT', '', 3, 'SUB', 'R1', 2, 'Conjunto', 20)\n"
            "INSERT INTO COMPONEN VALUES ('KIT', 'B', 1, 'OTRA', '', 1, 'Pieza', 10)\n"
            "INSERT INTO COMPONEN VALUES ('SUB', 'R0', 1, 'Z', '', 1, 'Pieza', 10)\n"
            "INSERT INTO COMPONEN VALUES ('SUB', 'R1', 1, 'C', '', 4, 'Pieza', 10)\n"
            "INSERT INTO COMPONEN VALUES ('SUB', 'R1', 2, 'SUB2', '', 0.5, 'Conjunto', 10)\n"
            "INSERT INTO COMPONEN VALUES ('SUB2', 'R7', 1, 'D', '', 3, 'Pieza', 10)\n"
            "INSERT INTO COMPONEN VALUES ('SUB2', 'R9', 1, 'E', '', 1, 'Pieza', 10)\n"
            "INSERT INTO COMPONEN VALUES ('P', '', 1, 'NO', '', 1, 'Pieza', 10)\n"
            "INSERT INTO COMPONEN VALUES ('A''1', '', 1, 'Q''2', 'R''1', 2, 'Conjunto', 10)\n"
            "INSERT INTO COMPONEN VALUES ('Q''2', 'R''1', 1, 'H', '', 5, 'Pieza', 10)\n"
            "INSERT INTO COMPONEN VALUES ('BUCLE', '', 1, 'BUCLE2', '', 1, 'Conjunto', 10)\n"
            "INSERT INTO COMPONEN VALUES ('BUCLE2', '', 1, 'BUCLE', '', 1, 'Conjunto', 10)"));
    }

    QString rows(const QString &sql)
    {
        try {
            return rowsText(session->query(sql));
        } catch (const server::ServerError &e) {
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

    // Links `from` to `to` - 1 of a chain of sub-assemblies N0 → N1 → …, each holding one of
    // the next.
    void chain(int from, int to)
    {
        QStringList values;
        for (int i = from; i < to; ++i)
            values << QStringLiteral("('N%1', '', 1, 'N%2', '', 1, 'Conjunto', 10)").arg(i).arg(i + 1);
        session->execute(QStringLiteral("INSERT INTO COMPONEN VALUES ") + values.join(QStringLiteral(", ")));
    }
};

TEST_P(Explosion, FilasDeLaEstructuraCompleta)
{
    struct Caso
    {
        const char *sql;
        const char *esperado;
    };
    const Caso casos[] = {
        // depth first, by sequence; a "Conjunto" listed and broken down by its route; a part
        // with a structure of its own (P) is not; an empty route of a sub-assembly is its
        // lowest route (SUB2: R7)
        {"SELECT * FROM fnPralix_ExplosionComponentes('KIT', '')",
         "X,,3,Pieza|W,,1,Desperdicio|SUB,R1,2,Conjunto|C,,8,Pieza|SUB2,,1,Conjunto|D,,3,Pieza|P,,1,Pieza"},
        // a route given is that route
        {"SELECT * FROM fnPralix_ExplosionComponentes('KIT', 'B')", "OTRA,,1,Pieza"},
        {"SELECT * FROM fnPralix_ExplosionComponentes('SUB', '')", "Z,,1,Pieza"},
        // quotes in codes and routes are values
        {"SELECT * FROM fnPralix_ExplosionComponentes('A''1', '')", "Q'2,R'1,2,Conjunto|H,,10,Pieza"},
        {"SELECT * FROM fnPralix_ExplosionComponentes(''' OR 1=1 --', '')", ""},
        {"SELECT * FROM fnPralix_ExplosionComponentes(NULL, NULL)", ""},
        // a structure that holds itself stops
        {"SELECT * FROM fnPralix_ExplosionComponentes('BUCLE', '')", "ERR 530"},
    };
    for (const Caso &c : casos) EXPECT_EQ(rows(QString::fromUtf8(c.sql)).toStdString(), c.esperado) << c.sql;
}

TEST_P(Explosion, CienNivelesSiCientoUnoNo)
{
    chain(0, 100);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM fnPralix_ExplosionComponentes('N0', '')")), "100");
    chain(100, 101);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM fnPralix_ExplosionComponentes('N0', '')")), "ERR 530");
}

TEST_P(Explosion, SinTablaDeComponentesNoHayFilas)
{
    session->execute(QStringLiteral("DROP TABLE COMPONEN"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM fnPralix_ExplosionComponentes('KIT', '')")), "0");
}

KRM_ON_EVERY_ENGINE(Explosion);

} // namespace
