// Journal entries of the accounting data module: the fiscal year of a date, entry numbers by
// journal, headers that move past a taken number, items with their balances, deletion and the
// balance check.
#include "ContabilidadPrueba.h"

#include "platform/rtl/DateTime.h"

namespace {

class Asientos : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                     QStringLiteral("SALDO")});
        Parametros(QStringLiteral("1"));
    }
};

TEST_F(Asientos, EjercicioDeUnaFechaSegunElMesDeInicio)
{
    struct Caso
    {
        int mesInicio, anio, mes, dia, ejercicio;
    };
    const Caso casos[] = {{0, 2025, 3, 15, 2025}, {1, 2024, 12, 31, 2024}, {7, 2025, 3, 15, 2024}, {7, 2025, 7, 1, 2025}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.mesInicio << " " << c.anio << "-" << c.mes);
        Parametros(QStringLiteral("MesInicioEjercicio = %1").arg(c.mesInicio));
        EXPECT_EQ(MDContabilidad->GetEjercicio(EncodeDate(c.anio, c.mes, c.dia) + 0.5), c.ejercicio);
    }
}

TEST_F(Asientos, SiguienteNumeroPorDiario)
{
    struct Caso
    {
        const char *parametros;
        QList<int> asientos; // of 2025
        int diario, esperado;
        bool reserva;
    };
    const char *ambos = "ContabilidadAnalitica = 'SI', ContadorAnalitica = 900000, NumeroDiarioAnalitica = 9, "
                        "ContabilAutoRecepciones = 'SI', ContadorRecepciones = 500000, NumeroDiarioRecepciones = 5";
    const Caso casos[] = {
        {"NumeroDiarioGeneral = 1", {}, 1, 2, true},
        {ambos, {}, 0, 2, true},
        {ambos, {}, 5, 500001, false},
        {ambos, {}, 9, 900001, true},
        {ambos, {7, 500003, 900004}, 0, 8, false},
        {ambos, {7, 500003, 900004}, 5, 500004, false},
        {ambos, {7, 599999, 600000}, 5, 600000, false},
        {ambos, {7, 500003, 900004}, 9, 900005, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.parametros << " / " << c.diario);
        Parametros(QLatin1String(c.parametros));
        Ejecutar(QStringLiteral("DELETE FROM ASIENTO"));
        // Entries of another year do not count.
        Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero) VALUES (2024, 400)"));
        for (int n : c.asientos) Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero) VALUES (2025, %1)").arg(n));
        EXPECT_EQ(MDContabilidad->SiguienteAsientoDisponible(2025, c.diario), c.esperado);
        EXPECT_EQ(dialogos.size(), c.reserva ? 1 : 0) << dialogos.join(u'\n').toStdString();
    }
    EXPECT_EQ(MDContabilidad->SiguienteAsientoDisponible(0), 0);
    EXPECT_EQ(TMDContabilidad::ObtenerLimiteSuperiorRango(500000), 599999);
    EXPECT_EQ(TMDContabilidad::ObtenerLimiteSuperiorRango(1000000), 1999999);
    EXPECT_EQ(TMDContabilidad::ObtenerLimiteSuperiorRango(0), 9);
}

TEST_F(Asientos, UnNumeroTomadoPasaAlSiguiente)
{
    const TDateTime fecha = EncodeDate(2025, 3, 15);
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero) VALUES (2025, 57), (2025, 58)"));
    EXPECT_EQ(MDContabilidad->AgregarAsiento(2025, 57, fecha, 5, QStringLiteral("Normal")), 59);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroDiario, Tipo FROM ASIENTO WHERE Ejercicio = 2025 AND Numero = 59")), "5|Normal");
    EXPECT_EQ(MDContabilidad->AgregarAsiento(0, 0, fecha, 5, QStringLiteral("Normal")), 0);
    // The last number of the integers taken: nothing is written.
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero) VALUES (2025, 2147483647)"));
    EXPECT_EQ(MDContabilidad->AgregarAsiento(2025, 2147483647, fecha, 5, QStringLiteral("Normal")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "4");
}

TEST_F(Asientos, ApuntesConSusSaldosYSuEliminacion)
{
    for (const char *c : {"4", "43", "430", "4300000001", "7000000001"})
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('%1')").arg(QLatin1String(c)));
    const TDateTime marzo = EncodeDate(2025, 3, 15);
    ASSERT_EQ(MDContabilidad->AgregarAsiento(2025, 10, marzo, 1, QStringLiteral("Normal")), 10);
    // Both amounts zero: nothing is written.
    EXPECT_EQ(MDContabilidad->AgregarApunte(2025, 10, 0, marzo, 1, QStringLiteral("Normal"), QStringLiteral("4300000001"), 1,
                                            QStringLiteral("x"), QStringLiteral("1"), QString(), 0, 0, QString(), QString(), 0),
              0);
    EXPECT_EQ(MDContabilidad->AgregarApunte(2025, 10, 0, marzo, 1, QStringLiteral("Normal"), QStringLiteral("4300000001"), 3,
                                            QStringLiteral("O'Neil"), QStringLiteral("1"), QStringLiteral("7000000001"), 100.004,
                                            0, QStringLiteral("D1,D2"), QString(), 0),
              1);
    EXPECT_EQ(MDContabilidad->AgregarApunte(2025, 10, 0, marzo, 1, QStringLiteral("Normal"), QStringLiteral("7000000001"), 3,
                                            QStringLiteral("x"), QStringLiteral("1"), QString(), 0, 100, QStringLiteral("D1"),
                                            QString(), 0),
              2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, Destino, Destino2, ImporteDebe FROM APUNTE WHERE NumeroApunte = 1")),
              "O'Neil|D1|D2|100");
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino, Destino2 FROM APUNTE WHERE NumeroApunte = 2")), "D1|");
    // The account and its three groups, in March and in the whole year; the prefixes that are
    // no account get no row.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCuenta, SaldoD3, SaldoD13, SaldoH3 FROM SALDO "
                                                     "WHERE Ejercicio = 2025 AND CodigoCuenta LIKE '4%' ORDER BY CodigoCuenta")),
              QStringList({"4|100|100|0", "43|100|100|0", "430|100|100|0", "4300000001|100|100|0"}));
    EXPECT_TRUE(MDContabilidad->CuadreAsientoOK(2025, 10));

    EXPECT_TRUE(MDContabilidad->EliminarAsiento(2025, 10));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "0");
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT SaldoD3, SaldoD13, SaldoH3, SaldoH13 FROM SALDO")),
              QStringList({"0|0|0|0"}));
    // A header that does not exist.
    EXPECT_FALSE(MDContabilidad->EliminarAsiento(2025, 10));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Asientos, CuadreConMargenContable)
{
    struct Caso
    {
        double debe, haber;
        bool cuadra;
        double descuadre;
    };
    const Caso casos[] = {{100.004, 100, true, 0}, {100.006, 100, false, 0.006}, {100, 100.006, false, -0.006}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.debe << " " << c.haber);
        Ejecutar(QStringLiteral("DELETE FROM APUNTE"));
        Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, ImporteDebe, ImporteHaber) "
                                "VALUES (2025, 3, 1, %1, 0), (2025, 3, 2, 0, %2)")
                     .arg(c.debe, 0, 'f', 3)
                     .arg(c.haber, 0, 'f', 3));
        double descuadre = 1;
        EXPECT_EQ(MDContabilidad->CuadreAsientoOK(2025, 3, descuadre), c.cuadra);
        EXPECT_NEAR(descuadre, c.descuadre, 1e-9);
    }
    double descuadre = 1;
    EXPECT_TRUE(MDContabilidad->CuadreAsientoOK(0, 0, descuadre));
    EXPECT_EQ(descuadre, 0);
}

} // namespace
