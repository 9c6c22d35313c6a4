// The accounting objects on every engine: the working days of the company's calendars as the
// tax-period rules read them, and the fiscal year of a date for a year that begins in July.
#include "SessionFixture.h"

#include "platform/server/sqlite/AccountingObjects.h"

namespace {

// Gives each test the CALENDAR and PARACONT tables on the engine under test. The tests compare
// results as text, with '|' between rows and ',' between columns.
class Contabilidad : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        // Called again for each test that runs in the same process, so repeated registration has
        // to be harmless.
        server::registerFoundationObjects();
        server::registerAccountingObjects();
        EngineSessionFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // script below would still run.
        if (IsSkipped()) return;
        // Two calendars: 1 marks 20/5 as a holiday and 21/5 as a working day, 2 marks 21/5
        // too and 22/5 as working; 23/5 is marked neither way, 24/5 'no' in lower case.
        ASSERT_EQ(run("CREATE TABLE CALENDAR (Codigo SMALLINT NOT NULL, Fecha DATETIME NOT NULL, EsDiaTrabajado VARCHAR(2) NULL, "
                      "  EsDiaFestivo VARCHAR(2) NULL, EsDiaVacaciones VARCHAR(2) NULL, NumeroHorario SMALLINT NULL, "
                      "  CONSTRAINT CALENDAR_Clave1 PRIMARY KEY (Codigo, Fecha))\n"
                      "INSERT INTO CALENDAR VALUES (1, '2024-05-20', 'NO', 'SI', 'NO', 0), (1, '2024-05-21', 'SI', 'NO', 'NO', 1), "
                      "  (2, '2024-05-21', 'SI', 'NO', 'NO', 2), (2, '2024-05-22', 'NO', 'NO', 'NO', 0), "
                      "  (1, '2024-05-23', 'SI', '', 'NO', 1), (2, '2024-05-23', 'SI', NULL, 'NO', 1), "
                      "  (1, '2024-05-24', 'SI', 'no', 'NO', 1)\n"
                      "CREATE TABLE PARACONT (IdRegistro SMALLINT NOT NULL PRIMARY KEY, MesInicioEjercicio INT NULL)\n"
                      "INSERT INTO PARACONT VALUES (1, 7)"),
                  QString());
    }
};

TEST_P(Contabilidad, DiasLaborablesDelCalendario)
{
    // The view goes by EsDiaFestivo, not EsDiaTrabajado: 22/5 is listed with 'NO' in both columns,
    // while 23/5 is left out despite its 'SI' because EsDiaFestivo is empty or NULL. 21/5 is in
    // both calendars but comes out once.
    EXPECT_EQ(run("SELECT CONVERT(VARCHAR(10), Fecha, 103) FROM vwPralix_CalendarioLaboral ORDER BY Fecha"),
              "21/05/2024|22/05/2024|24/05/2024");
    // As the tax-period rules ask it.
    EXPECT_EQ(run("SELECT TOP 1 CONVERT(VARCHAR(10), Fecha, 103) FROM vwPralix_CalendarioLaboral   WHERE Fecha >= '05/20/2024 00:00:00'"
                  "  ORDER BY Fecha"),
              "21/05/2024");
    EXPECT_EQ(run("SELECT COUNT(*) FROM dbo.vwPralix_CalendarioLaboral WHERE Fecha = '05/20/2024 00:00:00'"), "0");
    EXPECT_EQ(run("SELECT COUNT(*) FROM vwPralix_CalendarioLaboral WHERE Fecha = '05/22/2024 00:00:00'"), "1");
    // 24/5 is the last listed day, so a strict comparison with its midnight finds nothing.
    EXPECT_EQ(run("SELECT COUNT(*) FROM vwPralix_CalendarioLaboral WHERE Fecha > '05/24/2024 00:00:00'"), "0");
}

// The fiscal year carries the number of the calendar year it begins in. With MesInicioEjercicio =
// 7, months 1 to 6 give the year before.
TEST_P(Contabilidad, EjercicioQueEmpiezaEnJulio)
{
    // Month 3 is before 7, so 2025 - 1 = 2024.
    EXPECT_EQ(run("SELECT dbo.fnPralix_GetEjercicio('03/15/2025 10:30:00')"), "2024");
    EXPECT_EQ(run("SELECT dbo.fnPralix_GetEjercicio('06/30/2025 23:59:59')"), "2024");
    // The first instant of the new year, passed as a DATETIME instead of text.
    EXPECT_EQ(run("SELECT dbo.fnPralix_GetEjercicio(CAST('2025-07-01' AS DATETIME))"), "2025");
    EXPECT_EQ(run("SELECT dbo.fnPralix_GetEjercicio('12/31/2024 00:00:00')"), "2024");
}

TEST_P(Contabilidad, FacturasNoComputablesDeLosDosRegistros)
{
    ASSERT_EQ(run("CREATE TABLE EMITIDA (Ejercicio SMALLINT NOT NULL, NumeroDocumento INT NOT NULL, Fecha DATETIME NULL, "
                  "  NoComputable VARCHAR(2) NULL, CONSTRAINT EMITIDA_Clave1 PRIMARY KEY (Ejercicio, NumeroDocumento))\n"
                  "CREATE TABLE RECIBIDA (Ejercicio SMALLINT NOT NULL, NumeroDocumento INT NOT NULL, Fecha DATETIME NULL, "
                  "  NoComputable VARCHAR(2) NULL, CONSTRAINT RECIBIDA_Clave1 PRIMARY KEY (Ejercicio, NumeroDocumento))\n"
                  "INSERT INTO EMITIDA VALUES (2024, 15, '2024-03-05', 'SI'), (2024, 16, '2024-03-06', 'si'), "
                  "  (2024, 17, '2024-03-07', 'NO'), (2024, 18, '2024-03-08', ''), (2024, 19, '2024-03-09', NULL)\n"
                  "INSERT INTO RECIBIDA VALUES (2023, 7, '2023-12-31', 'SI'), (2024, 7, '2024-01-02', NULL)"),
              QString());
    // The casts make + join text instead of adding numbers. Documents 17, 18 and 19 also fall in
    // March, so only their 'NO', empty and NULL marks keep them out; 'si' counts like 'SI'.
    EXPECT_EQ(run("SELECT CAST(Ejercicio AS VARCHAR) + '/' + CAST(NumeroDocumento AS VARCHAR) FROM dbo.vwPralix_EmitidasNoComputables "
                  " WHERE ((Fecha >= '03/01/2024 00:00:00' AND Fecha <= '03/31/2024 00:00:00')) ORDER BY NumeroDocumento"),
              "2024/15|2024/16");
    EXPECT_EQ(run("SELECT NumeroDocumento, CONVERT(VARCHAR(10), Fecha, 103) FROM dbo.vwPralix_RecibidasNoComputables"),
              "7,31/12/2023");
    // Document 7 exists in both years, but the 2024 one has a NULL mark.
    EXPECT_EQ(run("SELECT COUNT(*) FROM dbo.vwPralix_RecibidasNoComputables WHERE Ejercicio = 2024"), "0");
}

KRM_ON_EVERY_ENGINE(Contabilidad);

} // namespace
