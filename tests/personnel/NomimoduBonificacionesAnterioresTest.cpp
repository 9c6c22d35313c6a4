// The rebates of the older rebate system: the employment-regulation rebate of a payslip and the
// ceiling of an operator's month.
#include "ValoresNominaPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"

#include <stdexcept>

namespace {

// The calculation picks the contract's rebate by this kind. A rebate of another kind counts as
// none.
const char *const kERE = "28-Bonificaciones por Exped.Regulacion Empleo";

class BonificacionesAnteriores : public ValoresNomina
{
protected:
    // Payslip "1" of March 2024 on a regulation base of 400,40, its BonificacionERE at 12,5.
    TMDNominas &PrepararERE(const char *ano = "2024")
    {
        // The payslip starts with 12.5 already stored, a figure no calculation here produces.
        // Finding it afterwards means the amount was left alone.
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"), Fila({{"BaseRegulacionCC", "400.40"}, {"BonificacionERE", "12.5"}}));
        // The statement has no condition because the payslip is the only one. Changing its year
        // selects the rate that applies to it.
        Ejecutar(QStringLiteral("UPDATE NOMINA SET Ano = ") + QLatin1String(ano));
        Releer(m);
        return m;
    }

    // The contract's rebate of a kind at a percentage, ending on a date (SQL text).
    void Rebaja(const char *tipo, const char *porcentaje, const char *fin, int linea = 1)
    {
        // Percentage and end date are SQL text, so a case can pass a quoted date or NULL. Only the
        // kind is turned into a literal here.
        Insertar(QStringLiteral("HBONIFIC"), Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                     {QStringLiteral("NumeroContrato"), QStringLiteral("1")},
                                                     {QStringLiteral("Linea"), QString::number(linea)},
                                                     {QStringLiteral("FechaInicio"), F(2023, 1, 1)},
                                                     {QStringLiteral("FechaFin"), QString::fromLatin1(fin)},
                                                     {QStringLiteral("Tipo"), nominas::Literal(QString::fromUtf8(tipo))},
                                                     {QStringLiteral("Porcentaje"), QString::fromLatin1(porcentaje)}});
    }

    // Operator 7 contributing monthly (30-day months) with his instructions, the contract's
    // rebate amount of 300,40 with a working-time reduction from a start date, and the payslip
    // of a rebate kind on 30 days (27 worked, 3 sick).
    TMDNominas &PrepararMaximo(const char *inicio, const char *reduccion, const char *clave = "'1234'",
                               const Columnas &nomina = {}, const char *instrucciones = "NULL")
    {
        // The caller's columns are combined with the defaults, and for a column named in both the
        // caller's value counts, as the cases with another TipoBonificacion need. The initial 12.5
        // again marks an amount that was not written.
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"),
                                 Combinar(Fila({{"DiasDeAlta", "27"}, {"TipoBonificacion", "'Reduccion'"},
                                                {"ImporteBonificacion", "12.5"}}),
                                          nomina),
                                 Columnas{{QStringLiteral("ImporteBonificacion"), QStringLiteral("300.40")},
                                          {QStringLiteral("PorcentajeReduccionJornad"), QString::fromLatin1(reduccion)},
                                          {QStringLiteral("ClaveColectivo"), QString::fromLatin1(clave)}});
        Ejecutar(QStringLiteral("UPDATE HCONTRAT SET FechaInicioContrato = ") + QLatin1String(inicio));
        // 'Mensual' makes the month count 30 days, so with 27 worked and 3 sick days the
        // contract's 300.40 is due in full. The instructions are SQL text too, a quoted string or
        // NULL.
        Ejecutar(QStringLiteral("UPDATE PERSONAL SET TipoCotizacion = 'Mensual', Instrucciones = ") + QString::fromUtf8(instrucciones));
        // With these flags a rebate of the payslip's own applies to the employer's common
        // contingencies alone. The ceiling tests rely on that for the amount already applied.
        Ejecutar(QStringLiteral("UPDATE CONTRATO SET IntervieneCC = 'SI', IntervieneCP = 'NO', CuotaObrera = 'NO', CuotaEmpresarial = 'SI'"));
        // The three updates above went past the module, so its tables are read again before it is
        // handed out.
        Releer(m);
        return m;
    }
};

// The ceiling of payslip "1": the employer's full quotas, R(1000,50 × 23,02 %) + overtime
// R(100,25 × 12 %) and R(50,50 × 23,6 %) + IT and IMS + DFP.
const double kMaximo = 230.32 + 12.03 + 11.92 + 26.95 + 69.32;

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, BonificacionesAnteriores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// R(400,40 × rate) × 40 %: 2024 R(92,17 × 40 %); 2022 the whole 23,6; 2027 less 0,75.
TEST_P(BonificacionesAnteriores, BonificacionERESegunSuFinYElAno)
{
    // The rate product is rounded first and the percentage applied after it. For 2024, 400.40 ×
    // 23.02 % = 92.17 and 40 % of that is 36.87. For 2022, 94.49 gives 37.80, and for 2027 the
    // rate 22.85 % gives 91.49 and then 36.60. A rebate that ended before the month's last day
    // leaves the stored 12.5, but one without a percentage writes 0 even when it has ended.
    const struct
    {
        const char *nombre, *ano, *porcentaje, *fin;
        double esperado;
    } casos[] = {
        {"ending on the month's last day", "2024", "40", "'2024-03-31'", 36.87},
        {"ending later", "2024", "40", "'2025-01-01'", 36.87},
        {"without an end", "2024", "40", "NULL", 36.87},
        {"ending on the empty date", "2024", "40", "'1899-12-30'", 36.87},
        {"ending the day before", "2024", "40", "'2024-03-30'", 12.5},
        {"2022: the whole rate", "2022", "40", "NULL", 37.80},
        {"2027: less 0,75", "2027", "40", "NULL", 36.60},
        {"no percentage: nothing rebated", "2024", "NULL", "'2024-03-30'", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = PrepararERE(c.ano);
        // The rebate is inserted after PrepararERE has reread the tables, and no further rereading
        // follows. The calculation has to find the new row by itself.
        Ejecutar(QStringLiteral("DELETE FROM HBONIFIC"));
        Rebaja(kERE, c.porcentaje, c.fin);
        const int ano = QString::fromLatin1(c.ano).toInt();
        m.BonificacionERE(7, ano, 3, QStringLiteral("1"));
        // Read without a key, because the payslip's year changes with the case and there is only
        // one row.
        EXPECT_NEAR(nominas::Numero(QStringLiteral("SELECT BonificacionERE FROM NOMINA")), c.esperado, 1e-9);
        // Messages are only ruled out for 2024. The other years may report something, and the list
        // is cleared so that it does not reach the next case.
        EXPECT_TRUE(dialogos.isEmpty() || c.ano != QLatin1String("2024")) << dialogos.join(u'\n').toStdString();
        dialogos.clear();
    }
}

TEST_P(BonificacionesAnteriores, BonificacionERESinRebajaDeEseTipoEsCero)
{
    TMDNominas &m = PrepararERE();
    // The contract does have a rebate, but of another kind. The stored 12.5 must be replaced by 0
    // and not kept.
    Rebaja("07-Bonificacion", "40", "NULL");
    m.BonificacionERE(7, 2024, 3, QStringLiteral("1"));
    EXPECT_EQ(Guardado("BonificacionERE", QStringLiteral("1")), 0);
}

TEST_P(BonificacionesAnteriores, BonificacionERESinNominaNoCambiaNada)
{
    TMDNominas &m = PrepararERE();
    Rebaja(kERE, "40", "NULL");
    // The module stands on payslip "1"; the one asked for does not exist.
    ASSERT_TRUE(m.Nomina->FindKey({Variant(7), Variant(2024), Variant(3), Variant(QStringLiteral("1"))}));
    // If the failed search left the table on payslip "1" and the calculation went on, that
    // payslip's 12.5 would be overwritten. The apostrophe in the kind also checks that the lookup
    // quotes its text.
    m.BonificacionERE(7, 2024, 3, QStringLiteral("O'9"));
    EXPECT_NEAR(Guardado("BonificacionERE", QStringLiteral("1")), 12.5, 1e-9);
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM NOMINA")), 1);
}

// Contract amount 300,40 on 30 of 30 days: the part-time cut decides.
TEST_P(BonificacionesAnteriores, MaximoAnteriorRecortaPorLaJornada)
{
    // From 2010 on a 50 % reduction keeps 80 %, so 300.40 becomes 240.32, while 10 % cuts nothing.
    // Before 2010 the steps are 75 %, 50 % and 25 %, and the pair 50 and 51 fixes the edge between
    // the first two: 225.30 against 150.20. A reduction of 100 % is not cut at all. The last case
    // repeats the first with another key only.
    const struct
    {
        const char *nombre, *inicio, *reduccion, *clave;
        double esperado;
    } casos[] = {
        {"2010, 50 %: 80 % kept", "'2010-01-15'", "50", "'1234'", 240.32},
        {"2010, 10 %: whole", "'2010-01-15'", "10", "'1234'", 300.40},
        {"2010, no reduction", "'2010-01-15'", "0", "'1234'", 300.40},
        {"2009, 50 %: 75 %", "'2009-06-01'", "50", "'1234'", 225.30},
        {"2009, 51 %: 50 %", "'2009-06-01'", "51", "'1234'", 150.20},
        {"2009, 80 %: 25 %", "'2009-06-01'", "80", "'1234'", 75.10},
        {"2009, 100 %: whole", "'2009-06-01'", "100", "'1234'", 300.40},
        {"30/12/2009 is before 2010", "'2009-12-30'", "50", "'1234'", 225.30},
        {"no start, no reduction", "NULL", "NULL", "'1234'", 300.40},
        {"training key: no cut", "'2010-01-15'", "50", "'4204'", 300.40},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = PrepararMaximo(c.inicio, c.reduccion, c.clave);
        m.ComprobarMaximoBonificaciones(7, 2024, 3);
        EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), c.esperado, 1e-9);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_P(BonificacionesAnteriores, MaximoAnteriorCuentaLosDiasDeRegulacionSoloConRegulacionTotal)
{
    // All cases have 3 regulation days on the payslip, but they count only when the instruction
    // says 100: 27 + 3 + 3 = 33 days, and 300.40 / 30 × 33 = 330.44. The first case puts the
    // instruction on the second line of the text, so it must be found behind another one. A value
    // that is not a number counts as no whole regulation.
    const struct
    {
        const char *nombre, *instrucciones;
        double esperado;
    } casos[] = {
        {"a whole regulation: 33 days", "'Otra=1\r\n%RegulacionEmpleo=100'", 330.44},
        {"a partial regulation", "'%RegulacionEmpleo=50'", 300.40},
        {"not a number", "'%RegulacionEmpleo=cien'", 300.40},
        {"no instruction", "NULL", 300.40},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = PrepararMaximo("'2010-01-15'", "0", "'1234'", Fila({{"DiasRegulacion", "3"}}), c.instrucciones);
        m.ComprobarMaximoBonificaciones(7, 2024, 3);
        EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), c.esperado, 1e-9);
    }
}

TEST_P(BonificacionesAnteriores, MaximoAnteriorConElCalendarioDelOperario)
{
    // Not monthly: the 31 days of March of his calendar divide the amount; without a calendar
    // there is no day to carry it.
    TMDNominas &m = PrepararMaximo("'2010-01-15'", "0");
    // Another contribution kind than 'Mensual' makes the operator's calendar supply the days of
    // the month.
    Ejecutar(QStringLiteral("UPDATE PERSONAL SET TipoCotizacion = 'Diaria', CodigoCalendario = 3"));
    Calendario(3, D(2024, 3, 1), D(2024, 3, 31));
    Releer(m);
    m.ComprobarMaximoBonificaciones(7, 2024, 3);
    EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), 290.71, 1e-9); // R(300,40 / 31 × 30)
    // Calendar 4 has no days. The payslip still holds 290.71 from the run before, so the 0 below
    // shows that the amount is written and not just skipped.
    Ejecutar(QStringLiteral("UPDATE PERSONAL SET CodigoCalendario = 4"));
    Releer(m);
    m.ComprobarMaximoBonificaciones(7, 2024, 3);
    EXPECT_EQ(Guardado("ImporteBonificacion", QStringLiteral("1")), 0);
}

TEST_P(BonificacionesAnteriores, MaximoAnteriorLimitaBonificacion60YBonificacion)
{
    // The payslip's own rebate, on the employer's common contingencies at 50 %: R(230,32 × 50 %).
    const double aplicado = 115.16;
    const struct
    {
        const char *nombre, *bonificacion60, *tipo, *porcentaje;
        double bon60, reduccion, bonificacion;
    } casos[] = {
        {"the rebate cut to what is left", "100.25", "'Bonificacion'", "50", 100.25, 7.5, kMaximo - aplicado - 100.25},
        {"the over-60 rebate cut, the others cleared", "300.25", "'Bonificacion'", "50", kMaximo - aplicado, 0, 0},
        {"no own rebate: the contract's amount fits", "30.25", "'Reduccion'", "50", 30.25, 7.5, 300.40},
        // R(1000,50 × 27,6 %) + overtime + IT and IMS + DFP of both: above the ceiling.
        {"ceiling not above the applied: nothing capped", "300.25", "'Bonificacion'", "100", 300.25, 7.5, 300.40},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = PrepararMaximo("'2010-01-15'", "0", "'1234'",
                                       Columnas{{QStringLiteral("ImporteBonificacion60"), QString::fromLatin1(c.bonificacion60)},
                                                {QStringLiteral("ImporReduccionCCExceptoIT"), QStringLiteral("7.5")},
                                                {QStringLiteral("TipoBonificacion"), QString::fromLatin1(c.tipo)},
                                                {QStringLiteral("PorcentajeBonificacion"), QString::fromLatin1(c.porcentaje)}});
        // Wrapped as strings because comparing two const char pointers would compare addresses.
        // The extra flags bring in the workers' quotas and the other contingencies, which lifts
        // the applied rebate above the ceiling.
        if (QLatin1String(c.porcentaje) == QLatin1String("100"))
            Ejecutar(QStringLiteral("UPDATE CONTRATO SET IntervieneCP = 'SI', CuotaObrera = 'SI'"));
        // The contract flags may have changed since PrepararMaximo read the tables, so they are
        // read once more.
        Releer(m);
        m.ComprobarMaximoBonificaciones(7, 2024, 3);
        EXPECT_NEAR(Guardado("ImporteBonificacion60", QStringLiteral("1")), c.bon60, 1e-9);
        EXPECT_NEAR(Guardado("ImporReduccionCCExceptoIT", QStringLiteral("1")), c.reduccion, 1e-9);
        EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), c.bonificacion, 1e-9);
    }
}

TEST_P(BonificacionesAnteriores, MaximoAnteriorSinRebajaDelContratoONinguna)
{
    {
        // The contract offers 300.40 here as well. The payslip's kind 'Ninguna' alone keeps that
        // amount from replacing the 12.5.
        SCOPED_TRACE("a payslip without rebate keeps its amount");
        TMDNominas &m = PrepararMaximo("'2010-01-15'", "0", "'1234'", Fila({{"TipoBonificacion", "'Ninguna'"}}));
        m.ComprobarMaximoBonificaciones(7, 2024, 3);
        EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), 12.5, 1e-9);
    }
    {
        SCOPED_TRACE("a contract without amount leaves the payslip's");
        TMDNominas &m = PrepararMaximo("'2010-01-15'", "0");
        // A missing contract amount is not treated as 0, which would wipe the payslip's own
        // figure.
        Ejecutar(QStringLiteral("UPDATE HCONTRAT SET ImporteBonificacion = NULL"));
        Releer(m);
        m.ComprobarMaximoBonificaciones(7, 2024, 3);
        EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), 12.5, 1e-9);
    }
}

namespace {

// A module whose second reading of an operator's instructions fails.
class NominasQueFallan : public TMDNominas
{
public:
    // Counts the readings and is open to the test, which checks how far the run got and later
    // moves the counter past the failing value.
    int lecturas = 0;
    QString GetValorInstruccionOperario(int CodigoOperario, const QString &NombreCampo) override
    {
        // The counter rises before the comparison, so exactly the second call throws. Any start
        // value of 2 or more switches the failure off.
        if (++lecturas == 2) throw std::runtime_error("lectura fallida");
        return TMDNominas::GetValorInstruccionOperario(CodigoOperario, NombreCampo);
    }
};

} // namespace

TEST_P(BonificacionesAnteriores, MaximoAnteriorFalloAMitadNoDejaNada)
{
    // Called for its rows only. The module it returns is not used, because the run needs the
    // failing one.
    PrepararMaximo("'2010-01-15'", "0");
    // A second payslip in the same month makes the calculation loop twice, so the failure comes
    // when the first one is already done.
    Nomina(Fila({{"DiasDeAlta", "30"}, {"TipoBonificacion", "'Reduccion'"}, {"ImporteBonificacion", "2.5"}}), QStringLiteral("2"));
    auto *modulo = new NominasQueFallan;
    TMDNominas &m = Crear(modulo);
    Releer(m);
    // The exception must reach the caller unchanged, after the changes made so far have been
    // undone.
    EXPECT_THROW(m.ComprobarMaximoBonificaciones(7, 2024, 3), std::runtime_error);
    // The first payslip had been written: it is back as it was.
    EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), 12.5, 1e-9);
    // Each payslip has its own starting amount, 12.5 and 2.5, so both can be recognised as
    // untouched.
    EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("2")), 2.5, 1e-9);
    // Two readings for two payslips confirm that the failure happened at the second one and not
    // before any writing.
    EXPECT_EQ(modulo->lecturas, 2);
    // Run again without failure, both are computed.
    modulo->lecturas = 5;
    // Reread after the undone run, so that the second attempt starts from the stored rows and not
    // from amounts the module may still hold.
    Releer(m);
    m.ComprobarMaximoBonificaciones(7, 2024, 3);
    EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), 300.40, 1e-9);
    EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("2")), 300.40, 1e-9);
}
