// The core data module's statements on the company database, on the embedded engine and on a
// PostgreSQL site: decimals of more digits than a double holds come back with every digit, as
// text and typed, and UPDATE / DELETE … FROM name their target by its table while FROM aliases
// it on the inner side of a LEFT JOIN.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/genew/EnCadaMotorPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"

#include <gtest/gtest.h>

namespace {

class SentenciasEnCadaMotor : public EnCadaMotor<EmpresaActiva>
{
protected:
    static QString Sql(const QString &sentencia, const QString &opciones = QString())
    {
        return TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), opciones);
    }
};

const QString kUnion = QStringLiteral("SELECT * FROM (SELECT CAST(9999999999999999.99 AS decimal(18,2)) AS col UNION ALL "
                                      "SELECT CAST(99999.99 AS decimal(7,2))) d ORDER BY col");

TEST_P(SentenciasEnCadaMotor, LaUnionDeDecimalesLlegaConTodasSusCifras)
{
    EXPECT_EQ(Sql(kUnion), QStringLiteral("99999,99\r\n9999999999999999,99"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT 1, col FROM (SELECT CAST(99999.99 AS decimal(7,2)) AS col UNION ALL "
                                 "SELECT CAST(-9999999999999999.99 AS decimal(18,2))) d ORDER BY col"),
                  QStringLiteral("PuntoDecimal")),
              QStringLiteral("1|-9999999999999999.99\r\n1|99999.99"));
    bool fallida = true;
    const QList<Variant> fila = TModuloDatos::EjecutarSentenciaSQLFila(
        QStringLiteral("SELECT col FROM (SELECT CAST(99999.99 AS decimal(7,2)) AS col UNION ALL "
                       "SELECT CAST(9999999999999999.99 AS decimal(18,2))) d ORDER BY col DESC"),
        QStringLiteral("Database"), QString(), fallida);
    EXPECT_FALSE(fallida);
    ASSERT_EQ(fila.size(), 1);
    EXPECT_EQ(fila[0], Variant::fromDecimal(999999999999999999, 2)) << fila[0].debugText().toStdString();

    // A query of the forms shows and gives back every digit, and its value bound again as a
    // parameter finds the row it came from.
    Ejecutar(QStringLiteral("CREATE TABLE SALDOANCHO (Cuenta VARCHAR(10) NULL, Saldo DECIMAL(18,2) NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO SALDOANCHO VALUES ('A', 9999999999999999.99), ('B', 9999999999999999.98), "
                            "('C', -181.50)"));
    TKRMQuery q;
    q.SetConnection(nucleo->Database);
    q.SetSQLText(QStringLiteral("SELECT Cuenta, Saldo FROM SALDOANCHO ORDER BY Saldo DESC"));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Saldo"))->AsString(), QStringLiteral("9999999999999999,99"));
    const Variant saldo = q.FieldByName(QStringLiteral("Saldo"))->AsVariant();
    TKRMQuery buscada;
    buscada.SetConnection(nucleo->Database);
    buscada.SetSQLText(QStringLiteral("SELECT Cuenta FROM SALDOANCHO WHERE Saldo = :Saldo"));
    buscada.Parameters().SetValue(QStringLiteral("Saldo"), saldo);
    buscada.Open();
    ASSERT_FALSE(buscada.IsEmpty());
    EXPECT_EQ(buscada.Fields()[0]->AsString(), QStringLiteral("A"));
    buscada.Next();
    EXPECT_TRUE(buscada.Eof());
}

// The target named by its table is the one instance of it in FROM, aliased there on the inner
// side of a LEFT JOIN.
TEST_P(SentenciasEnCadaMotor, ElDestinoNombradoPorSuTablaEsSuInstanciaDelFrom)
{
    Ejecutar(QStringLiteral("CREATE TABLE T (fname VARCHAR(20) NULL, lname VARCHAR(20) NULL, city VARCHAR(20) NULL)"));
    Ejecutar(QStringLiteral("CREATE TABLE T2 (Id INT NOT NULL, city VARCHAR(20) NULL, lname VARCHAR(20) NULL)"));
    Ejecutar(QStringLiteral("CREATE TABLE T3 (city VARCHAR(20) NULL, lname VARCHAR(20) NULL)"));
    Ejecutar(QStringLiteral("CREATE TABLE T4 (city VARCHAR(20) NULL, lname VARCHAR(20) NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO T VALUES ('a', 'x', 'mumbai'), ('b', 'y', 'delhi'), ('c', 'z', 'goa')"));
    Ejecutar(QStringLiteral("INSERT INTO T2 VALUES (1, 'mumbai', 'x'), (2, 'delhi', 'y'), (3, 'mumbai', 'q'), (4, 'goa', 'x')"));
    Ejecutar(QStringLiteral("INSERT INTO T3 VALUES ('mumbai', 'x'), ('delhi', 'y')"));
    Ejecutar(QStringLiteral("INSERT INTO T4 VALUES ('mumbai', 'x'), ('delhi', 'y')"));

    EXPECT_EQ(Sql(QStringLiteral("UPDATE T SET fname = 'fname17' FROM T3 t3 LEFT JOIN T t1 ON t3.city = t1.city "
                                 "LEFT JOIN T2 t2 ON t1.lname = t2.lname WHERE t3.city = 'mumbai'")),
              QString());
    EXPECT_EQ(Sql(QStringLiteral("SELECT fname, city FROM T ORDER BY city")),
              QStringLiteral("b|delhi\r\nc|goa\r\nfname17|mumbai"));

    EXPECT_EQ(Sql(QStringLiteral("DELETE T2 FROM T4 t4 LEFT JOIN T2 t2 ON t4.city = t2.city "
                                 "LEFT JOIN T3 t3 ON t2.lname = t3.lname WHERE t4.city = 'mumbai'")),
              QString());
    EXPECT_EQ(Sql(QStringLiteral("SELECT Id FROM T2 ORDER BY Id")), QStringLiteral("2\r\n4"));
    // T2 only the target: a table of its own crossed with FROM, every row deleted.
    EXPECT_EQ(Sql(QStringLiteral("DELETE T2 FROM T4 t4 LEFT JOIN T3 t3 ON t3.lname = t4.lname WHERE t4.city = 'mumbai'")),
              QString());
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM T2")), QStringLiteral("0"));
}

} // namespace

KRM_ON_EVERY_ENGINE(SentenciasEnCadaMotor);
