// The contribution bases of a payslip and the normalisation to a multiple.
#include "CalculoNominaPrueba.h"

namespace {

// It adds nothing to its base; the separate name lets this suite be instantiated for both engines
// on its own.
class BasesCotizacion : public CalculoNomina
{
};

// One row of the table: the columns that differ from the defaults in each source table, and the
// results to look for. It is filled by position, so a new member goes at the end with a default or
// each case has to change.
struct CasoBases
{
    const char *nombre;
    // The order matters, since all four have the same type: swapping two braces in a case compiles
    // and sends the columns to the wrong table.
    CalculoNomina::Columnas nomina, parametros, personal, contrato;
    const char *tipoContrato;
    // Only the columns listed are compared. A case that gives two of the four bases says nothing
    // about the others.
    QList<std::pair<const char *, double>> esperado;
    // March is the default because it has 31 days; the February case sets 2 to show the difference
    // in the daily contributor's limit.
    int mes = 3;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, BasesCotizacion, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// The Operario columns leave out the part for unpaid days, which the other two include. Without a
// day of alta the leave base of 300.40 is all the operator has, while BaseTarifa adds 5 × 33.33 =
// 166.65 and BaseATEP 5 × 33.35 = 166.75.
TEST_P(BasesCotizacion, TablaDeNominas)
{
    // A plain function pointer keeps the table short, and its fixed parameter type lets the braced
    // lists convert. It requires Fila to remain static and without overloads.
    const auto fila = &CalculoNomina::Fila;
    // The limits come from a daily maximum of 157.35: 30 days give 4720.50 and 29 give 4563.15.
    // The accident floor is 1000.50: a monthly contributor takes 15 × 33.35 = 500.25, a daily one
    // rounds 1000.50 / 31 to 32.27 first and gets 15 × 32.27 = 484.05. With a regulation base of
    // 1000.25, 4000.40 would pass the top together with it, so 4720.50 - 1000.25 = 3720.25 is
    // left.
    const CasoBases casos[] = {
        {"a full month above the group maximum gets the maximum, unrounded",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"RemuneracionTotal", "5000.25"}, {"ProrrataPE", "0"}}),
         {}, {}, {}, "Indefinido",
         {{"BaseTotalCotizacion", 5000.25}, {"BaseTarifa", 4720.50}, {"BaseTarifaOperario", 4720.50},
          {"BaseATEP", 4720.50}, {"BaseATEPOperario", 4720.50}}},
        {"no day of employment: only the leave and unpaid-days bases, none rounded",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "0"}, {"DiasILTEnfermedad", "10"}, {"DiasNoRetribuidos", "5"},
               {"RemuneracionTotal", "800.60"}, {"BaseBajaCC", "300.40"}, {"BaseBajaAT", "300.40"}}),
         {}, {}, {}, "Indefinido",
         // P = 5 × 33.33; P2 = 5 × 33.35.
         {{"BaseTarifa", 467.05}, {"BaseTarifaOperario", 300.40}, {"BaseATEP", 467.15}, {"BaseATEPOperario", 300.40}}},
        {"an unlimited base is rounded to whole units",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"RemuneracionTotal", "1234.50"}}), {}, {}, {},
         "Indefinido",
         {{"BaseTarifa", 1235}, {"BaseTarifaOperario", 1235}, {"BaseATEP", 1235}, {"BaseATEPOperario", 1235}}},
        {"rounding of bases disabled keeps the cents",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"RemuneracionTotal", "1234.50"}}),
         fila({{"DesactivaRedondeoBases", "'SI'"}}), {}, {}, "Indefinido",
         {{"BaseTarifa", 1234.50}, {"BaseTarifaOperario", 1234.50}, {"BaseATEP", 1234.50}, {"BaseATEPOperario", 1234.50}}},
        {"part month at half time: the daily maximum times the working-time share",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "15"}, {"RemuneracionTotal", "1800.00"}}), {}, {},
         fila({{"PorcentajeReduccionJornad", "50"}}), "Indefinido",
         // 15 × 157.35 × 0.5, limited: not rounded.
         {{"BaseTarifa", 1180.125}, {"BaseTarifaOperario", 1180.125}}},
        {"Reducciones=NO compares with the full daily maximum",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "15"}, {"RemuneracionTotal", "1800.00"}}), {},
         fila({{"Instrucciones", "'Otra=1\r\nReducciones=NO'"}}), fila({{"PorcentajeReduccionJornad", "50"}}), "Indefinido",
         {{"BaseTarifa", 1800}, {"BaseTarifaOperario", 1800}}},
        {"hours of the month compare with the full daily maximum",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "15"}, {"RemuneracionTotal", "1800.00"}, {"HorasMes", "7.5"}}),
         {}, {}, fila({{"PorcentajeReduccionJornad", "50"}}), "Indefinido",
         {{"BaseTarifa", 1800}, {"BaseTarifaOperario", 1800}}},
        {"a daily contributor in February with a limited accident base gets 30 daily bases",
         fila({{"TipoCotizacion", "'Diaria'"}, {"DiasDeAlta", "29"}, {"DiasILTEnfermedad", "1"},
               {"RemuneracionTotal", "5800.00"}}),
         {}, {}, {}, "Indefinido", {{"BaseATEP", 4720.50}, {"BaseATEPOperario", 4720.50}}, 2},
        {"the same in March gets its payable days",
         fila({{"TipoCotizacion", "'Diaria'"}, {"DiasDeAlta", "29"}, {"DiasILTEnfermedad", "1"},
               {"RemuneracionTotal", "5800.00"}}),
         {}, {}, {}, "Indefinido", {{"BaseATEP", 4563.15}, {"BaseATEPOperario", 4563.15}}},
        {"a daily contributor unpaid for all of a 31-day month: the floor as the unpaid-days base",
         fila({{"TipoCotizacion", "'Diaria'"}, {"DiasDeAlta", "31"}, {"DiasNoRetribuidos", "31"}, {"RemuneracionTotal", "0"}}),
         {}, {}, {}, "Indefinido", {{"BaseATEP", 1000.50}, {"BaseATEPOperario", 0}}},
        {"a daily contributor with 15 unpaid days: 15 times the floor over 31",
         fila({{"TipoCotizacion", "'Diaria'"}, {"DiasDeAlta", "31"}, {"DiasNoRetribuidos", "15"}, {"RemuneracionTotal", "0"}}),
         fila({{"DesactivaRedondeoBases", "'SI'"}}), {}, {}, "Indefinido", {{"BaseATEP", 484.05}, {"BaseATEPOperario", 0}}},
        {"a monthly contributor with 15 unpaid days: 15 day values of the floor",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"DiasNoRetribuidos", "15"}, {"RemuneracionTotal", "0"}}),
         fila({{"DesactivaRedondeoBases", "'SI'"}}), {}, {}, "Indefinido", {{"BaseATEP", 500.25}, {"BaseATEPOperario", 0}}},
        {"collective key 4230 keeps the unpaid-days base out of the accident bases",
         fila({{"TipoCotizacion", "'Diaria'"}, {"DiasDeAlta", "31"}, {"DiasNoRetribuidos", "31"}, {"RemuneracionTotal", "0"},
               {"ClaveColectivo", "'4230'"}}),
         {}, {}, {}, "Indefinido", {{"BaseATEP", 0}, {"BaseATEPOperario", 0}}},
        {"an apprentice with 15 contribution days: the prorated floor in all four bases",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "15"}, {"RemuneracionTotal", "600.00"}}), {}, {}, {},
         "Aprendizaje",
         {{"BaseTarifa", 500.25}, {"BaseTarifaOperario", 500.25}, {"BaseATEP", 500.25}, {"BaseATEPOperario", 500.25}}},
        {"a base normalised to a multiple of 10",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"RemuneracionTotal", "1234.56"}}),
         fila({{"MultiploMensualistas", "10"}}), {}, {}, "Indefinido",
         {{"BaseTarifa", 1230}, {"BaseTarifaOperario", 1230}, {"BaseATEP", 1230}, {"BaseATEPOperario", 1230}}},
        {"a regulation base caps the sum of both at the top",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"RemuneracionTotal", "4000.40"},
               {"BaseRegulacionAT", "1000.25"}}),
         fila({{"DesactivaRedondeoBases", "'SI'"}}), {}, {}, "Indefinido",
         {{"BaseTarifa", 3720.25}, {"BaseTarifaOperario", 3720.25}, {"BaseATEP", 3720.25}, {"BaseATEPOperario", 3720.25}}},
    };
    // Rounding to whole units applies to bases that were not limited: 1234.50 becomes 1235, while
    // a capped 4720.50 or 1180.125 is stored as it is. Turning the rounding off in the parameters
    // keeps the cents of the first kind too.
    for (const CasoBases &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case inserts the same operator and payslip again, so the rows of the previous one
        // have to go first.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // All source rows are stored before the module is created and reread, because the case is
        // calculated from what the tables hold at that moment.
        Parametros(c.parametros);
        Bases();
        Operario(c.personal, c.contrato, QString::fromLatin1(c.tipoContrato));
        Nomina(c.nomina, QStringLiteral("Normal"), c.mes);
        TMDNominas &m = Crear();
        Releer(m);
        m.CalcularBasesCotizacion(7, 2024, c.mes, QStringLiteral("Normal"));
        // The values are read back from the payslip row, so the calculation has to save its
        // results and not just hold them in memory.
        for (const auto &[columna, valor] : c.esperado)
            EXPECT_NEAR(Guardado(columna, QStringLiteral("Normal"), c.mes), valor, 1e-9) << columna;
        // Reaching a limit is a normal result and raises no message.
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // A failed EXPECT does not stop the loop, so a message left here would make the following
        // cases fail as well.
        dialogos.clear();
    }
}

// The only payslip stored has the kind O'Brien, so asking for Normal finds none. That gives
// exactly one warning and leaves the existing payslip alone: its base is still 0.
TEST_P(BasesCotizacion, NominaQueNoExisteNoCambiaNada)
{
    Parametros();
    Bases();
    Operario();
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"RemuneracionTotal", "1234.50"}}), QStringLiteral("O'Brien"));
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularBasesCotizacion(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar la nómina!")});
    EXPECT_EQ(Guardado("BaseTarifa", QStringLiteral("O'Brien")), 0);
    // The quoted kind is found.
    dialogos.clear();
    m.CalcularBasesCotizacion(7, 2024, 3, QStringLiteral("O'Brien"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The same payslip is now calculated, which shows that the 0 above came from the failed search
    // and not from its data: 1234.50 is rounded to 1235.
    EXPECT_EQ(Guardado("BaseTarifa", QStringLiteral("O'Brien")), 1235);
}

// Bases is left out on purpose, so there is no row with maximums and minimums. The calculation
// warns and goes on: it stores 0 in the four bases instead of an unlimited value.
TEST_P(BasesCotizacion, SinFilaDeBasesLasBasesSonCero)
{
    Parametros();
    Operario();
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"RemuneracionTotal", "1234.50"}}));
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularBasesCotizacion(7, 2024, 3, QStringLiteral("Normal"));
    // Only the presence of this warning is required, so other messages may accompany it.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡No hay registros de bases definidos!")))
        << dialogos.join(u'\n').toStdString();
    for (const char *c : {"BaseTarifa", "BaseTarifaOperario", "BaseATEP", "BaseATEPOperario"}) EXPECT_EQ(Guardado(c), 0) << c;
    // The total does not depend on the table of bases, so it is saved with its cents even though
    // the four bases are 0.
    EXPECT_EQ(Guardado("BaseTotalCotizacion"), 1234.50);
}

// The contribution type chooses the multiple, MultiploMensualistas for Mensual and MultiploDiarios
// for Diaria. With 10, a base of 1234.56 goes down to 1230 and one of 1236.50 goes up to 1240.
TEST_P(BasesCotizacion, NormalizacionAlMultiplo)
{
    Parametros(Fila({{"MultiploMensualistas", "10"}, {"MultiploDiarios", "1"}}));
    TMDNominas &m = Crear();
    // Only the parameters are filled and reread, since the multiples are the one thing this
    // calculation needs from the database.
    Nominas::Releer(m.Parametros);
    struct
    {
        double base;
        const char *tipo;
        double esperado;
    } const casos[] = {
        {1234.56, "Mensual", 1230}, {1234.56, "Diaria", 1234}, {1236.50, "Mensual", 1240}, {40.25, "Diaria", 39},
    };
    for (const auto &c : casos) {
        // The result comes back through the reference. Starting at -1, which no case expects,
        // shows a call that leaves it unwritten.
        double resultado = -1;
        m.Normalizacion(c.base, QString::fromLatin1(c.tipo), resultado);
        EXPECT_DOUBLE_EQ(resultado, c.esperado) << c.base << " " << c.tipo;
    }
}
