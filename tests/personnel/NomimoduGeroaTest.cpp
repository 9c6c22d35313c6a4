// The company's contribution to the voluntary provision plan on a payslip: its base and line,
// and the base that leave tranches add at the previous month's daily base.
#include "CalculoNominaPrueba.h"

namespace {

// Checks the two steps that TMDNominas takes for this contribution: IncorporarConceptoGeroa, which
// works out the base and writes the payslip line, and RecalculaGeroa, which raises the base by
// leave tranches and redoes the deduction. A test calls Preparar first, inserts payslips and
// tranches by SQL for operator 7, runs the method and reads the stored result back with De and
// Lineas. The expected figures are thus those in the database, on both engines, and not values
// held in memory.
class Geroa : public CalculoNomina
{
protected:
    // Opens the extra tables, writes the parameters and the operator, and only then creates and
    // reloads the data module, so that it starts from those rows. Payslips and tranches are
    // inserted by the tests afterwards.
    TMDNominas &Preparar(const Columnas &parametros = {})
    {
        for (const char *t : {"LTRAMOS", "CONCNOMI"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which this method
            // cannot do.
            EXPECT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        Parametros(parametros);
        Operario(Fila({{"TipoPSVOperario", "1"}}));
        TMDNominas &m = Crear();
        Releer(m);
        return m;
    }

    // A payslip of operator 7 with its days.
    void NominaDe(int ano, int mes, const char *tipo, const Columnas &mas)
    {
        // The day columns start at 0, so a payslip that gives none has zero days and not nulls.
        // Values in mas win over these and are SQL literals, so text must come with its own
        // quotes.
        Insertar(QStringLiteral("NOMINA"), Combinar({{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                     {QStringLiteral("Ano"), QString::number(ano)},
                                                     {QStringLiteral("Mes"), QString::number(mes)},
                                                     {QStringLiteral("TipoNomina"), nominas::Literal(QString::fromLatin1(tipo))},
                                                     {QStringLiteral("NumeroContrato"), QStringLiteral("1")},
                                                     {QStringLiteral("DiasDeAlta"), QStringLiteral("0")},
                                                     {QStringLiteral("DiasILTEnfermedad"), QStringLiteral("0")},
                                                     {QStringLiteral("DiasILTAccidente"), QStringLiteral("0")},
                                                     {QStringLiteral("DiasILTMaternidad"), QStringLiteral("0")},
                                                     {QStringLiteral("DiasRegulacion"), QStringLiteral("0")}},
                                                    mas));
    }

    // Adds a leave tranche to the payslip of January 2024, kind 1. The start places it in the
    // payslip; the leave date (baja) decides which earlier month gives the daily base. The days
    // are passed as SQL text.
    void Tramo(TDateTime inicio, TDateTime baja, const char *tipo, const char *dias)
    {
        Insertar(QStringLiteral("LTRAMOS"), {{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                             {QStringLiteral("Ano"), QStringLiteral("2024")},
                                             {QStringLiteral("Mes"), QStringLiteral("1")},
                                             {QStringLiteral("TipoNomina"), QStringLiteral("'1'")},
                                             {QStringLiteral("Linea"), QString::number(++m_lineaTramo)},
                                             {QStringLiteral("FechaInicio"), nominas::LiteralFecha(inicio)},
                                             {QStringLiteral("Tipo"), nominas::Literal(QString::fromLatin1(tipo))},
                                             {QStringLiteral("FechaBaja"), nominas::LiteralFecha(baja)},
                                             {QStringLiteral("DiasDeCotizacion"), QString::fromLatin1(dias)}});
    }

    int m_lineaTramo = 0; // tranches are keyed by their line within the payslip

    // Joins two column lists for an INSERT, where a name may not appear twice: a repeated name
    // takes the new value in its old place, and a new one goes to the end. DiasDeAlta 0 joined
    // with DiasDeAlta 28 gives a single column with 28. The first list is a copy, so the caller's
    // stays as it was.
    static Columnas Combinar(Columnas c, const Columnas &mas)
    {
        for (const auto &par : mas) {
            auto it = std::find_if(c.begin(), c.end(), [&par](const auto &x) { return x.first == par.first; });
            if (it != c.end()) it->second = par.second;
            else c.append(par);
        }
        return c;
    }

    // Reads one numeric column of a payslip of operator 7 straight from the database. The column
    // name goes into the SQL unquoted.
    double De(const char *columna, int ano, int mes, const char *tipo)
    {
        return nominas::Numero(QStringLiteral("SELECT %1 FROM NOMINA WHERE CodigoOperario = 7 AND Ano = %2 AND Mes = %3 AND TipoNomina = %4")
                                   .arg(QLatin1String(columna))
                                   .arg(ano)
                                   .arg(mes)
                                   .arg(nominas::Literal(QString::fromLatin1(tipo))));
    }

    // Finds the contribution's lines by their description, whatever their concept number, so a
    // doubled line would show as a second row. Year and month are not filtered, just the kind.
    // Each row is text joined with bars, with a decimal comma, as in 99|12,5|SI|SI|A.
    QStringList Lineas(const char *tipo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroConcepto, Importe, Oculto, ConceptoSalarial, OrigenConcepto FROM LNOMINA "
                                                      "WHERE CodigoOperario = 7 AND TipoNomina = %1 AND Descripcion = %2")
                                           .arg(nominas::Literal(QString::fromLatin1(tipo)),
                                                nominas::Literal(QStringLiteral("Aportación Geroa Empresa"))));
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, Geroa, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Geroa, LineaDeLaAportacionYSuBase)
{
    TMDNominas &m = Preparar();
    // Base: 1000.50 - 100.25 + 50.5 = 950.75. The contribution of 12.5 is then added to both
    // totals: 1200.75 becomes 1213.25 and 1100.5 becomes 1113.
    NominaDe(2024, 3, "1",
             Fila({{"BaseTarifa", "1000.50"}, {"BaseBajaCC", "100.25"}, {"BaseRegulacionCC", "50.5"}, {"DeduccionPSV", "12.5"},
                   {"RemuneracionTotal", "1200.75"}, {"BaseTotalCotizacion", "1100.5"}}));
    Ejecutar(QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, NumeroConcepto, Importe) "
                            "VALUES (7, 2024, 3, '1', 4, 1, 1000.5)"));
    // The last argument, -181.5, enters none of the figures checked below.
    m.IncorporarConceptoGeroa(7, 2024, 3, QStringLiteral("1"), -181.5);
    EXPECT_DOUBLE_EQ(De("BasePSV", 2024, 3, "1"), 950.75);
    EXPECT_DOUBLE_EQ(De("RemuneracionTotal", 2024, 3, "1"), 1213.25);
    EXPECT_DOUBLE_EQ(De("BaseTotalCotizacion", 2024, 3, "1"), 1113);
    // No concept of that name: 99, after the payslip's last line.
    QStringList lineas = Lineas("1");
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("99|12,5|SI|SI|A"))) << lineas[0].toStdString();
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT Linea FROM LNOMINA WHERE NumeroConcepto = 99")), 5);

    // Again with another amount: the line is replaced, not doubled.
    Ejecutar(QStringLiteral("INSERT INTO CONCNOMI (Codigo, Descripcion) VALUES (45, 'Aportación Geroa Empresa')"));
    Ejecutar(QStringLiteral("UPDATE NOMINA SET DeduccionPSV = 2.35"));
    m.IncorporarConceptoGeroa(7, 2024, 3, QStringLiteral("1"), 0);
    lineas = Lineas("1");
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("99|2,35|"))) << lineas[0].toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Geroa, BaseSinRegulacionYConceptoDelCatalogo)
{
    // With ClaveSILCON at 'NO' the regulation base is left out: 1000.50 - 100.25 = 900.25, where
    // the previous test's rule would give 950.75.
    TMDNominas &m = Preparar(Fila({{"ClaveSILCON", "'NO'"}}));
    // Present before any line is written, so the new lines take code 45 and not 99.
    Ejecutar(QStringLiteral("INSERT INTO CONCNOMI (Codigo, Descripcion) VALUES (45, 'Aportación Geroa Empresa')"));
    // BasePSV starts at 10.5, a figure that no sum here gives, so it shows whether the base was
    // rewritten.
    const Columnas payslip = Fila({{"BaseTarifa", "1000.50"}, {"BaseBajaCC", "100.25"}, {"BaseRegulacionCC", "50.5"},
                                   {"BasePSV", "10.5"}, {"DeduccionPSV", "12.5"}, {"RemuneracionTotal", "0"},
                                   {"BaseTotalCotizacion", "0"}});
    NominaDe(2024, 3, "1", payslip);
    NominaDe(2024, 3, "Auxiliar", payslip);
    m.IncorporarConceptoGeroa(7, 2024, 3, QStringLiteral("1"), 0);
    m.IncorporarConceptoGeroa(7, 2024, 3, QStringLiteral("Auxiliar"), 0);
    EXPECT_DOUBLE_EQ(De("BasePSV", 2024, 3, "1"), 900.25);
    // The "Auxiliar" payslip keeps the base it had, yet the loop below expects its contribution
    // line like the other's.
    EXPECT_DOUBLE_EQ(De("BasePSV", 2024, 3, "Auxiliar"), 10.5);
    for (const char *tipo : {"1", "Auxiliar"}) {
        const QStringList lineas = Lineas(tipo);
        ASSERT_EQ(lineas.size(), 1) << tipo;
        EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("45|12,5|"))) << lineas[0].toStdString();
    }
}

TEST_P(Geroa, RecalculoConElMesAnterior)
{
    TMDNominas &m = Preparar();
    // The deduction of 1 is a stale value that the recalculation must replace.
    NominaDe(2024, 1, "1", Fila({{"BasePSV", "1000.50"}, {"PorcentajePSV", "2.5"}, {"DeduccionPSV", "1"}}));
    // December 2023: 3100,50 over 31 days.
    NominaDe(2023, 12, "1", Fila({{"BasePSV", "3100.50"}, {"DiasDeAlta", "28"}, {"DiasILTEnfermedad", "3"}}));
    // A leave date in January 2024 takes its daily base from December 2023. The next tranche's
    // date, in March 2023, looks for February 2023 and finds no payslip, so the 100.016 of this
    // one carries over; that needs this tranche to be handled first.
    Tramo(D(2024, 1, 15), D(2024, 1, 15), "Enfermedad", "5");
    // No payslip of February 2023: the daily base of the tranche before.
    Tramo(D(2024, 1, 20), D(2023, 3, 10), "Enfermedad", "3");
    // Tranches without a leave date add nothing.
    Insertar(QStringLiteral("LTRAMOS"), Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}, {"Mes", "1"}, {"TipoNomina", "'1'"},
                                              {"Linea", "99"}, {"Tipo", "'Alta'"}, {"DiasDeCotizacion", "20"}})
                                             + Columnas{{QStringLiteral("FechaInicio"), F(2024, 1, 1)},
                                                        {QStringLiteral("FechaBaja"), nominas::LiteralFecha(0)}});
    // The third tranche has 20 days but no leave date; had it counted, the base would end about
    // 2000 higher.
    m.RecalculaGeroa(7, 2024, 1, QStringLiteral("1"));
    // R(5 × 100,016) + R(3 × 100,016) = 500 + 300.
    EXPECT_DOUBLE_EQ(De("BasePSV", 2024, 1, "1"), 1800.5);
    // 2.5 % of the new base: 1800.5 × 0.025 = 45.0125, rounded to 45.01.
    EXPECT_DOUBLE_EQ(De("DeduccionPSV", 2024, 1, "1"), 45.01);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Geroa, RecalculoSinPorcentajeSinDiasOSinJornada)
{
    TMDNominas &m = Preparar();
    // With a percentage of 0 the recalculation leaves the payslip alone: both the base and the old
    // deduction of 1 stay, even with a tranche of 5 days waiting.
    NominaDe(2024, 1, "1", Fila({{"BasePSV", "1000.50"}, {"PorcentajePSV", "0"}, {"DeduccionPSV", "1"}}));
    NominaDe(2023, 12, "1", Fila({{"BasePSV", "3100.50"}}));
    Tramo(D(2024, 1, 15), D(2024, 1, 15), "Enfermedad", "5");
    m.RecalculaGeroa(7, 2024, 1, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(De("BasePSV", 2024, 1, "1"), 1000.5);
    EXPECT_DOUBLE_EQ(De("DeduccionPSV", 2024, 1, "1"), 1);

    // A previous payslip without days: a daily base of 0 on every engine.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET PorcentajePSV = 2.5 WHERE Ano = 2024"));
    m.RecalculaGeroa(7, 2024, 1, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(De("BasePSV", 2024, 1, "1"), 1000.5);
    // 1000.5 × 0.025 = 25.0125, rounded to 25.01: the deduction is redone even though the base did
    // not grow.
    EXPECT_DOUBLE_EQ(De("DeduccionPSV", 2024, 1, "1"), 25.01);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // A previous month without working time adds nothing and the deduction is still made.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET DiasDeAlta = 31, DeduccionPSV = 0 WHERE Ano = 2023"));
    // A 100 % reduction of the working day leaves no working time, and that is what keeps the base
    // at 1000.5 here.
    Ejecutar(QStringLiteral("UPDATE HCONTRAT SET PorcentajeReduccionJornad = 100"));
    m.RecalculaGeroa(7, 2024, 1, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(De("BasePSV", 2024, 1, "1"), 1000.5);
    EXPECT_DOUBLE_EQ(De("DeduccionPSV", 2024, 1, "1"), 25.01);
}

} // namespace
