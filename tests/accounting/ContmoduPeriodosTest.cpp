// Tax periods and accounting-date checks: which periods may still be assigned today, monthly
// and quarterly, around the cut-off day and the working calendar; the period of a document;
// the filling of missing periods in one unit of work; the fiscal-year and closing-date checks
// and the month ranges of a fiscal year.
#include "ContabilidadPrueba.h"

#include "platform/rtl/DateTime.h"

namespace {

class Periodos : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("CALENDAR"), QStringLiteral("RECIBIDA"), QStringLiteral("EMITIDA"), QStringLiteral("APUNTE")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
    }

    // The parameters and today's date of the rules.
    void Regimen(const QString &asignaciones, int anio, int mes, int dia)
    {
        Parametros(asignaciones);
        Hoy(anio, mes, dia);
    }
    void Hoy(int anio, int mes, int dia)
    {
        const TDateTime hoy = EncodeDate(anio, mes, dia);
        MDContabilidad->FechaServidorPeriodos = [hoy] { return hoy + 0.4; };
    }
    // Working days of the company's calendar 1.
    void Laborables(std::initializer_list<TDateTime> dias)
    {
        Ejecutar(QStringLiteral("DELETE FROM CALENDAR"));
        for (TDateTime d : dias)
            Ejecutar(QStringLiteral("INSERT INTO CALENDAR (Codigo, Fecha, EsDiaTrabajado, EsDiaFestivo) VALUES (1, '%1', 'SI', 'NO')")
                         .arg(QDate(YearOf(d), MonthOf(d), DayOf(d)).toString(Qt::ISODate)));
    }
    bool Valido(const char *periodo) { return MDContabilidad->EsPeriodoImpositivoValido(QLatin1String(periodo)); }
};

const char *const kMensual = "RegimenIva = 'IVA Normal Mensual', DiaCortePeriodoImpositivo = 20";

TEST_F(Periodos, MensualAntesDelCorte)
{
    Regimen(QLatin1String(kMensual), 2024, 5, 10);
    EXPECT_TRUE(Valido("2024/04"));
    EXPECT_FALSE(Valido("2024/03"));
    EXPECT_TRUE(Valido("2024/05"));
    EXPECT_TRUE(Valido("2024/06"));
    // A month of an earlier year is closed; one of a later year is still to come.
    EXPECT_FALSE(Valido("2023/05"));
    EXPECT_FALSE(Valido("2023/04"));
    EXPECT_TRUE(Valido("2025/02"));
    for (const char *p : {"2024/13", "24/05", "2024-05", "", "2024/5", "abcd/04", "2024/04' OR '1'='1"}) EXPECT_FALSE(Valido(p)) << p;
}

TEST_F(Periodos, MensualDespuesDelCorteSegunElCalendario)
{
    Regimen(QLatin1String(kMensual), 2024, 5, 21);
    // No working day on or after the cut-off date: closed.
    EXPECT_FALSE(Valido("2024/04"));
    // The cut-off day is no working day and the next one is later than today: still open.
    Laborables({EncodeDate(2024, 5, 17), EncodeDate(2024, 5, 22)});
    EXPECT_TRUE(Valido("2024/04"));
    Laborables({EncodeDate(2024, 5, 21)});
    EXPECT_FALSE(Valido("2024/04"));
    Laborables({EncodeDate(2024, 5, 20), EncodeDate(2024, 5, 22)});
    EXPECT_FALSE(Valido("2024/04"));
    // Today on the cut-off day: open when it is a working day, or until the next one.
    Hoy(2024, 5, 20);
    EXPECT_TRUE(Valido("2024/04"));
    Laborables({EncodeDate(2024, 5, 21)});
    EXPECT_TRUE(Valido("2024/04"));
    Laborables({});
    EXPECT_FALSE(Valido("2024/04"));
    EXPECT_TRUE(Valido("2024/05"));
}

TEST_F(Periodos, MensualEnEnero)
{
    Regimen(QLatin1String(kMensual), 2025, 1, 10);
    EXPECT_TRUE(Valido("2024/12"));
    // November and the older months of last year are closed, even though their month number
    // is not below January's.
    EXPECT_FALSE(Valido("2024/11"));
    EXPECT_FALSE(Valido("2024/02"));
    EXPECT_TRUE(Valido("2025/01"));
    EXPECT_TRUE(Valido("2025/03"));
    Hoy(2025, 1, 25);
    EXPECT_FALSE(Valido("2024/12"));
}

TEST_F(Periodos, Trimestral)
{
    Regimen(QStringLiteral("RegimenIva = 'IVA Normal Trimestral', DiaCortePeriodoImpositivo = 15"), 2024, 7, 10);
    EXPECT_TRUE(Valido("2024/05"));
    EXPECT_TRUE(Valido("2024/08"));
    EXPECT_TRUE(Valido("2024/09"));
    EXPECT_FALSE(Valido("2024/10"));
    // The same quarter of another year is not the current one, nor the previous one.
    EXPECT_FALSE(Valido("2023/08"));
    EXPECT_FALSE(Valido("2023/05"));
    EXPECT_FALSE(Valido("2025/02"));
    Hoy(2024, 7, 16);
    EXPECT_FALSE(Valido("2024/05"));
    EXPECT_TRUE(Valido("2024/08"));
    // The last quarter in January of the next year.
    Hoy(2025, 1, 10);
    EXPECT_TRUE(Valido("2024/11"));
    EXPECT_FALSE(Valido("2024/08"));
    Hoy(2025, 1, 16);
    EXPECT_FALSE(Valido("2024/11"));
}

TEST_F(Periodos, DiaDeCorteFueraDeRango)
{
    for (int dia : {0, 31, -3}) {
        SCOPED_TRACE(dia);
        Regimen(QStringLiteral("RegimenIva = 'IVA Normal Mensual', DiaCortePeriodoImpositivo = %1").arg(dia), 2024, 5, 14);
        EXPECT_TRUE(Valido("2024/04"));
        Hoy(2024, 5, 16);
        EXPECT_FALSE(Valido("2024/04"));
    }
    // In February a cut-off day of 29 or 30 is its last day.
    for (int dia : {29, 30}) {
        SCOPED_TRACE(dia);
        Regimen(QStringLiteral("RegimenIva = 'IVA Normal Mensual', DiaCortePeriodoImpositivo = %1").arg(dia), 2023, 2, 28);
        Laborables({EncodeDate(2023, 2, 28)});
        EXPECT_TRUE(Valido("2023/01"));
        Laborables({EncodeDate(2023, 2, 27)});
        EXPECT_FALSE(Valido("2023/01"));
    }
}

TEST_F(Periodos, PeriodoDeUnDocumento)
{
    Regimen(QStringLiteral("RegimenIva = 'IVA Normal Mensual', DiaCortePeriodoImpositivo = 15"), 2024, 3, 12);
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 2, 27), QString()), "2024/02");
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 3, 2), QString()), "2024/03");
    Hoy(2024, 3, 16);
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 2, 27), QString()), "2024/03");
    // The special regime's invoices keep the period of their date whatever today is.
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2023, 11, 3),
                                                       QStringLiteral("Opcion=1\r\nFuncionSerie=Facturas Clave R.Especial 15")),
              "2023/11");
    // In January a December document falls into December.
    Hoy(2025, 1, 10);
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 12, 30), QString()), "2024/12");

    Regimen(QStringLiteral("RegimenIva = 'IVA Normal Trimestral', DiaCortePeriodoImpositivo = 15"), 2024, 7, 10);
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 5, 20), QString()), "2024/05");
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 3, 20), QString()), "2024/06");
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 8, 10), QString()), "2024/08");
    Hoy(2024, 7, 20);
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 5, 20), QString()), "2024/07");
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 8, 10), QString()), "2024/08");
    Hoy(2025, 1, 10);
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 9, 5), QString()), "2024/12");
    EXPECT_EQ(MDContabilidad->CalcularPeriodoImpositivo(EncodeDate(2024, 11, 5), QString()), "2024/11");
}

TEST_F(Periodos, AsignarPeriodosQueFaltan)
{
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, ImporteDebe) VALUES "
                            "(2024, 5, 1, '2024-05-10', 100.5), (2024, 6, 1, '2024-11-03', 12.5)"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroAsiento, NumeroApunte, PeriodoImpositivo) VALUES "
                            "(2024, 1, 5, 1, NULL), (2024, 2, 6, 1, ''), (2024, 3, 6, 1, '2024/12')"));
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, NumeroAsiento, NumeroApunte) VALUES (2024, 1, 6, 1)"));
    QString error;
    MDContabilidad->AsignarPeriodoImpositivo(error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT PeriodoImpositivo FROM RECIBIDA ORDER BY NumeroDocumento")),
              QStringList({"2024/05", "2024/11", "2024/12"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PeriodoImpositivo FROM EMITIDA")), "2024/11");
}

// The second statement fails: the first one's periods are undone and the reason is told.
TEST_F(Periodos, AsignarPeriodosTodosONinguno)
{
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, ImporteDebe) VALUES "
                            "(2024, 5, 1, '2024-05-10', 100.5)"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroAsiento, NumeroApunte) VALUES (2024, 1, 5, 1)"));
    Ejecutar(QStringLiteral("DROP TABLE EMITIDA"));
    Ejecutar(QStringLiteral("CREATE TABLE EMITIDA (Ejercicio SMALLINT NOT NULL, NumeroDocumento INT NOT NULL, NumeroAsiento INT NULL, "
                            "NumeroApunte INT NULL, PeriodoImpositivo VARCHAR(7) NULL CONSTRAINT CK_EMITIDA_Periodo "
                            "CHECK (PeriodoImpositivo <> '2024/05'), CONSTRAINT EMITIDA_Clave1 PRIMARY KEY (Ejercicio, NumeroDocumento))"));
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, NumeroAsiento, NumeroApunte) VALUES (2024, 1, 5, 1)"));
    QString error;
    MDContabilidad->AsignarPeriodoImpositivo(error);
    EXPECT_TRUE(error.startsWith(QLatin1String("Error: "))) << error.toStdString();
    EXPECT_GT(error.size(), 7) << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA WHERE PeriodoImpositivo IS NULL OR PeriodoImpositivo = ''")), "1");
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Periodos, FechaContableDentroDelEjercicioYTrasLosCierres)
{
    Parametros(QStringLiteral("MesInicioEjercicio = 7, FechaUltimoCierre = '2024-12-31', FechaUltimoCierreFacturas = '2025-01-31'"));
    const QString cierre = QStringLiteral("¡No puede agregar, modificar o eliminar asientos en una fecha anterior a la Fecha de Cierre!");
    const QString cierreFacturas =
        QStringLiteral("¡No puede agregar, modificar o eliminar asientos en una fecha anterior a la Fecha de Cierre de Facturas!");
    struct Caso
    {
        TDateTime fecha;
        const char *opciones;
        bool ok;
        QStringList avisos;
    };
    const Caso casos[] = {
        {EncodeDate(2025, 3, 15), "", true, {}},
        {EncodeDate(2025, 1, 15), "", true, {}},
        {EncodeDate(2025, 1, 15), "EsFactura", false, {cierreFacturas}},
        {EncodeDate(2024, 12, 15), "EsFactura", false, {cierre, cierreFacturas}},
        {EncodeDate(2024, 12, 31) + 0.5, "", true, {}},
        {EncodeDate(2024, 12, 15), "NoCheckFechaCierre,EsFactura", true, {}},
        {EncodeDate(2025, 7, 15), "", false, {QStringLiteral("¡El año de la fecha no pertenece al ejercicio!")}},
        {EncodeDate(2024, 6, 30), "Texto:Factura 7,", false,
         {QStringLiteral("¡El año de la fecha no pertenece al ejercicio! (Factura 7)"), cierre + QStringLiteral(" (Factura 7)")}},
        {EncodeDate(2024, 6, 30), "Silenciosa", false, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opciones);
        dialogos.clear();
        EXPECT_EQ(MDContabilidad->TestFechaContableOk(2024, c.fecha, QLatin1String(c.opciones)), c.ok);
        QStringList avisos;
        for (const QString &d : dialogos) avisos << d.section(u'|', 1);
        EXPECT_EQ(avisos, c.avisos);
    }
}

TEST_F(Periodos, RangoDeMesesDelEjercicio)
{
    struct Caso
    {
        int mesInicio, desde, hasta;
        bool ok;
    };
    const Caso casos[] = {{7, 7, 6, true},   {7, 9, 3, true},   {7, 7, 9, false}, {7, 1, 3, false}, {7, 13, 3, false},
                          {7, 8, 0, false},  {1, 1, 12, true},  {1, 3, 3, true},  {1, 3, 2, false}, {1, 0, 5, false},
                          {1, 5, 13, false}, {0, 2, 11, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.mesInicio << ": " << c.desde << "-" << c.hasta);
        Parametros(QStringLiteral("MesInicioEjercicio = %1").arg(c.mesInicio));
        EXPECT_EQ(MDContabilidad->TestDesdeHastaMesOk(c.desde, c.hasta), c.ok);
        EXPECT_EQ(dialogos, c.ok ? QStringList() : QStringList({QStringLiteral("A|¡El rango Desde-Hasta Mes es incorrecto!")}));
    }
}

} // namespace
