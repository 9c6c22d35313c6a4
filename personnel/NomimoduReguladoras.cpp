// TMDNominas: the daily regulatory bases of a leave (common contingencies and work accidents),
// taken from the payslips of the month before it, in the ordinary calculation and over the
// recomputed "Auxiliar" payslips of the arrears calculation; the average daily overtime base
// of the twelve months before a leave; and what one concept earns on one day.
//
// A total of 0 days gives a base of 0: no base is divided by zero.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"

using namespace nominas;

namespace {

// The peseta amounts of the months before the euro changeover, in euros.
constexpr double PesetasPorEuro = 166.386;

// The year and month before the month of the date.
void MesAnterior(TDateTime Fecha, int &Ano, int &Mes)
{
    // January is the edge case: for 10 January 2024 the month comes out as 0 and is turned into
    // month 12 of 2023. The day of the month plays no part, so leaves starting on the 1st and on
    // the 31st look at the same payslips.
    Ano = YearOf(Fecha);
    Mes = MonthOf(Fecha) - 1;
    if (Mes == 0) {
        Mes = 12;
        --Ano;
    }
}

// Adds the four day counts of the current payslip; a null or missing column counts as 0.
// Regulation days are left out on purpose of this sum, because every caller decides separately
// whether they count.
double DiasCotizados(const TDataSet *n)
{
    return NumeroCampo(n, "DiasDeAlta") + NumeroCampo(n, "DiasILTEnfermedad") + NumeroCampo(n, "DiasILTAccidente")
        + NumeroCampo(n, "DiasILTMaternidad");
}

// The text begins with a space and its own WHERE, so it must follow a FROM clause directly; an
// ORDER BY can be appended after it.
QString CondicionNominasMes(int CodigoOperario, int Ano, int Mes)
{
    return QStringLiteral(" WHERE CodigoOperario = ") + QString::number(CodigoOperario) + QStringLiteral(" AND Ano = ")
        + QString::number(Ano) + QStringLiteral(" AND Mes = ") + QString::number(Mes);
}

} // namespace

// The comparison is on the exact text "100": a missing instruction, another percentage or a
// spelling such as "100,00" all give false, and the callers then leave the regulation days out.
bool TMDNominas::RegulacionTotalOperario(int CodigoOperario)
{
    // The instructions are read whole: the setting may stand on any of their lines.
    return GetValorInstruccionOperario(CodigoOperario, QStringLiteral("%RegulacionEmpleo")) == QLatin1String("100");
}

// Shared by the common contingencies and the accident base; Accidente selects both the payslip
// kinds that count and the columns that are added. The result is the base divided by the days of
// the month before FechaInicio, or 0 when the query fails, there are no payslips or no days count.
double TMDNominas::BaseReguladoraMesAnterior(int CodigoOperario, TDateTime FechaInicio, bool Accidente)
{
    int ano = 0, mes = 0;
    MesAnterior(FechaInicio, ano, mes);
    // With this parameter at "SI" the last payslip that passes the filters gives the base;
    // otherwise the payslips are added up. For payslips of 1500 over 30 days and then 300 over 10
    // days, adding gives 1800 / 40 = 45, while the last one alone gives 300 / 10 = 30.
    const bool ultimaNomina = TextoCampo(Parametros, QStringLiteral("BaseReguladoraUltNomina")) == QLatin1String("SI");
    // The order by TipoNomina matters in the last-payslip mode, where each row overwrites the one
    // before: without it the database could return any payslip last.
    auto nominas = Consulta(this, QStringLiteral("SELECT * FROM NOMINA") + CondicionNominasMes(CodigoOperario, ano, mes)
                                      + QStringLiteral(" ORDER BY TipoNomina"));
    if (!nominas) return 0;
    // An empty month is reported to the user, unlike a null query, whose error Consulta has
    // already left reported.
    if (nominas->IsEmpty()) {
        MensajeInformacionSegunSilencio(QStringLiteral("¡ No existe nómina del mes anterior de la baja !"));
        return 0;
    }
    const bool regulacionTotal = RegulacionTotalOperario(CodigoOperario);
    double base = 0;
    double dias = 0;
    for (nominas->First(); !nominas->Eof(); nominas->Next()) {
        const TDataSet *n = nominas.get();
        const QString tipo = TextoCampo(n, QStringLiteral("TipoNomina"));
        // Nine characters are the length of "Finiquito", so numbered kinds such as "Finiquito1"
        // are matched by their common beginning. "Auxiliar" and "Extra" are shorter than the cut,
        // so they still have to match in full.
        const QString tipo9 = tipo.left(9);
        // Accidents filter less: a "Finiquito" payslip other than "Finiquito1" counts, and so does
        // "Extra" unless the last-payslip mode is on. Common contingencies leave out every kind
        // named in the second test.
        if (Accidente) {
            if (tipo == QLatin1String("Finiquito1") || tipo == QLatin1String("Auxiliar")) continue;
            if (ultimaNomina && tipo9 == QLatin1String("Extra")) continue;
        } else if (tipo9 == QLatin1String("Finiquito") || tipo9 == QLatin1String("Auxiliar") || tipo9 == QLatin1String("Extra")) {
            continue;
        }
        const double regulacion = NumeroCampo(n, "DiasRegulacion");
        // Regulation days count unless a partial employment regulation suspends them.
        const double regulacionContada = regulacion != 0 && !regulacionTotal ? 0 : regulacion;
        // An "Atrasos" payslip brings money for days that another payslip already counts, so its
        // contributed days are taken as 0. With 1500 over 30 days and arrears of 60, the sum is
        // 1560 / 30 = 52; counting the days twice would halve it to 26.
        const bool atrasos = tipo == QLatin1String("Atrasos");
        const double d = (atrasos ? 0 : DiasCotizados(n)) + regulacionContada;
        const double b = Accidente ? NumeroCampo(n, "BaseATNormalizada") + NumeroCampo(n, "BaseRegulacionAT")
                                   : NumeroCampo(n, "BaseTarifa") + NumeroCampo(n, "BaseRegulacionCC");
        if (ultimaNomina) {
            base = b;
            // In the last-payslip mode an "Atrasos" row has no contributed days of its own, so it
            // keeps the days gathered so far instead of replacing them; otherwise the divisor
            // could drop to 0.
            dias = atrasos ? dias + regulacionContada : d;
        } else {
            base += b;
            dias += d;
        }
    }
    // Runs for accidents once the payslips have been added up, with their year and month rather
    // than those of the leave. It does not change the value returned below, and the early returns
    // above skip it.
    if (Accidente) BuscaBasesYTipos(Base, ano, mes);
    // Rounding is applied once, to the quotient; the sums above stay unrounded.
    return dias == 0 ? 0 : RedondeoNomina(base / dias);
}

double TMDNominas::BuscaBaseReguladoraSS(int CodigoOperario, TDateTime FechaInicio)
{
    return BaseReguladoraMesAnterior(CodigoOperario, FechaInicio, false);
}

// Returns the accident base without the overtime average. BuscaBaseReguladoraATAtrasos includes
// that average, so the two results are not directly comparable.
double TMDNominas::BuscaBaseReguladoraAT(int CodigoOperario, TDateTime FechaInicio)
{
    return BaseReguladoraMesAnterior(CodigoOperario, FechaInicio, true);
}

// Divides the overtime bases of twelve whole months by the days of those same months. The month in
// which the leave starts is excluded.
double TMDNominas::MediaHE12MesesAnteriores(int CodigoOperario, TDateTime FechaInicio)
{
    int ano = 0, mes = 0;
    MesAnterior(FechaInicio, ano, mes);
    // Months are numbered in one running count so that a range can cross a year end. For a leave
    // in March 2024 the previous month is February: 2024 * 12 + 2 - 1 = 24289, and 11 less is
    // 24278, which is March 2023. The SQL expression must use this same formula.
    const int hasta = ano * 12 + mes - 1;
    const int desde = hasta - 11;
    auto nominas = Consulta(this, QStringLiteral("SELECT * FROM NOMINA WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                                      + QStringLiteral(" AND Ano * 12 + Mes - 1 BETWEEN ") + QString::number(desde)
                                      + QStringLiteral(" AND ") + QString::number(hasta)
                                      + QStringLiteral(" ORDER BY Ano, Mes, TipoNomina"));
    if (!nominas) return 0;
    // When the parameter is empty this is the zero date, no payslip month falls before it, and no
    // amount is converted.
    const TDateTime cambioEuro = FechaCampo(Parametros, QStringLiteral("FechaCambioEuro"));
    const bool regulacionTotal = RegulacionTotalOperario(CodigoOperario);
    double total = 0;
    double dias = 0;
    for (nominas->First(); !nominas->Eof(); nominas->Next()) {
        const TDataSet *n = nominas.get();
        const QString tipo = TextoCampo(n, QStringLiteral("TipoNomina"));
        if (tipo == QLatin1String("Auxiliar")) continue;
        // A payslip is dated by the first day of its month, so a month counts as pesetas or euros
        // as a whole. A payslip in the very month of a change dated the 1st is already in euros.
        TDateTime primerDia = 0;
        TryEncodeDate(EnteroCampo(n, QStringLiteral("Ano")), EnteroCampo(n, QStringLiteral("Mes")), 1, primerDia);
        const double horasExtra = NumeroCampo(n, "BaseHEE") + NumeroCampo(n, "BaseHENE");
        if (primerDia < cambioEuro)
            total += RedondeoNomina(horasExtra / PesetasPorEuro);
        else
            total = RedondeoNomina(total + horasExtra);
        // Payslips of these kinds still add their overtime to the total, but not their contributed
        // days. Their regulation days are handled separately below.
        if (tipo != QLatin1String("Atrasos") && tipo != QLatin1String("6") && tipo != QLatin1String("7"))
            dias += DiasCotizados(n);
        const double regulacion = NumeroCampo(n, "DiasRegulacion");
        // The same rule as in the monthly base: regulation days enter the divisor only under a
        // total regulation. The test for 0 merely adds nothing.
        if (regulacion == 0 || regulacionTotal) dias += regulacion;
    }
    if (total == 0 || dias == 0) return 0;
    return RedondeoNomina(total / dias);
}

// Reads a base already stored with a leave: the latest one starting on or before FechaInicio, so a
// leave starting at that very moment is included. Columna goes into the statement as a column
// name, so it must be a name written in the code. No row gives 0.
double TMDNominas::BaseReguladoraBaja(int CodigoOperario, TDateTime FechaInicio, const QString &Columna)
{
    return Numero(QStringLiteral("SELECT TOP 1 ") + Columna + QStringLiteral(" FROM BAJA WHERE (CodigoOperario = ")
                  + QString::number(CodigoOperario) + QStringLiteral(") AND     (FechaInicio <= ") + LiteralFecha(FechaInicio)
                  + QStringLiteral(")  ORDER BY FechaInicio DESC"));
}

// Takes the base from the "Auxiliar" payslip of the previous month. Only the first row is read.
double TMDNominas::BuscaBaseReguladoraSSAtrasos(int CodigoOperario, TDateTime FechaInicio)
{
    int ano = 0, mes = 0;
    MesAnterior(FechaInicio, ano, mes);
    auto auxiliar = Consulta(
        this, QStringLiteral("SELECT N.DiasDeAlta, N.DiasILTEnfermedad, N.DiasILTAccidente, N.DiasILTMaternidad, N.DiasRegulacion, "
                             "N.BaseTarifa, N.BaseRegulacionCC,  H.CodigoContrato, H.PorcentajeReduccionJornad FROM NOMINA N "
                             "LEFT OUTER JOIN HCONTRAT H  ON (N.CodigoOperario = H.CodigoOperario) AND "
                             "(N.CodigoContrato = H.CodigoContrato) WHERE    (N.CodigoOperario = ")
                  + Literal(QString::number(CodigoOperario)) + QStringLiteral(") AND     (N.Ano = ") + Literal(QString::number(ano))
                  + QStringLiteral(") AND     (N.Mes = ") + Literal(QString::number(mes))
                  + QStringLiteral(") AND     (N.TipoNomina = ") + Literal(QStringLiteral("Auxiliar")) + QStringLiteral(")"));
    if (!auxiliar) return 0;
    // Without a recomputed payslip the base stored in BAJA is used. A failed query does not reach
    // this fallback and gives 0.
    if (auxiliar->IsEmpty()) return BaseReguladoraBaja(CodigoOperario, FechaInicio, QStringLiteral("BaseReguladoraSS"));
    const TDataSet *n = auxiliar.get();
    const double regulacion = NumeroCampo(n, "DiasRegulacion");
    // Regulation days leave the divisor when the joined contract has a reduced working day. The
    // regulation base stays in the dividend either way: 1500 with 20 contributed and 10 regulation
    // days gives 1500 / 30 = 50, or 1500 / 20 = 75 when they are excluded.
    const bool excluida = NumeroCampo(n, "CodigoContrato") != 0 && NumeroCampo(n, "PorcentajeReduccionJornad") != 0
        && regulacion != 0;
    const double dias = DiasCotizados(n) + (excluida ? 0 : regulacion);
    if (dias == 0) return 0;
    return RedondeoNomina((NumeroCampo(n, "BaseTarifa") + NumeroCampo(n, "BaseRegulacionCC")) / dias);
}

double TMDNominas::BuscaBaseReguladoraATAtrasos(int CodigoOperario, TDateTime FechaInicio)
{
    int ano = 0, mes = 0;
    MesAnterior(FechaInicio, ano, mes);
    // N.* already brings a NumeroContrato column, so the contract's own gets an alias. The left
    // join keeps the payslip when no contract matches, and the alias is then null.
    auto auxiliar = Consulta(this, QStringLiteral("SELECT N.*, H.NumeroContrato AS ContratoHallado, H.PorcentajeReduccionJornad "
                                                  "FROM NOMINA N LEFT OUTER JOIN HCONTRAT H ON (N.CodigoOperario = H.CodigoOperario) "
                                                  "AND (N.NumeroContrato = H.NumeroContrato) WHERE N.CodigoOperario = ")
                                       + QString::number(CodigoOperario) + QStringLiteral(" AND N.Ano = ") + QString::number(ano)
                                       + QStringLiteral(" AND N.Mes = ") + QString::number(mes)
                                       + QStringLiteral(" AND N.TipoNomina = ") + Literal(QStringLiteral("Auxiliar")));
    if (!auxiliar) return 0;
    if (auxiliar->IsEmpty()) return BaseReguladoraBaja(CodigoOperario, FechaInicio, QStringLiteral("BaseReguladoraAT"));
    const TDataSet *n = auxiliar.get();
    const TField *hallado = n->FindField(QStringLiteral("ContratoHallado"));
    const double regulacion = NumeroCampo(n, "DiasRegulacion");
    // FijoDiscontinuo is read from the current record of Contrato, not from this query, so the
    // result also depends on where that data set stands.
    const bool excluida = hallado && !hallado->IsNull() && regulacion != 0
        && (NumeroCampo(n, "PorcentajeReduccionJornad") != 0
            || TextoCampo(Contrato, QStringLiteral("FijoDiscontinuo")) == QLatin1String("SI"));
    const double dias = DiasCotizados(n) + (excluida ? 0 : regulacion);
    // Leaving here also drops the overtime average, even if there was overtime in the twelve
    // months.
    if (dias == 0) return 0;
    // Both terms are rounded to themselves before being added; the sum is not rounded again.
    return RedondeoNomina((NumeroCampo(n, "BaseATNormalizada") + NumeroCampo(n, "BaseRegulacionAT")) / dias)
        + MediaHE12MesesAnteriores(CodigoOperario, FechaInicio);
}

double TMDNominas::CalculaImporteDiario(int CodigoOperario, TDateTime Fecha, int CodigoConcepto, int DiasNaturalesMes,
                                        int DiasLaborablesMes, int /*DiasFestivosMes*/, int DiasTrabajadosMes,
                                        int DiasVacacionesMes, bool /*ConCalendario*/, double /*PorcentajeAntiguedad*/,
                                        double /*ImporteAntiguedad*/, double PorcentajeReduccionJornada)
{
    // Seniority is worked out afresh for the month of Fecha into p, a percentage, and a, an
    // amount. The unnamed parameters of the signature have no effect on the result.
    double p = 0, a = 0;
    PorcentajeAntiguedad(CodigoOperario, YearOf(Fecha), MonthOf(Fecha), p, a);
    const QStringList operario = Leer(QStringLiteral("SELECT CodigoCalendario, CodigoCategoria FROM PERSONAL WHERE CodigoOperario = ")
                                      + QString::number(CodigoOperario))
                                     .PrimeraFila();
    const QString calendario = operario.value(0).trimmed();
    // An operator who is not found, or has no calendar, earns 0 here before any concept is read.
    if (calendario.isEmpty()) return 0;
    const QString categoria = operario.value(1).trimmed();

    bool trabajado = false, festivo = false, vacaciones = false;
    {
        // Both ends of the range are the same day, which selects that single calendar day. If it
        // has no row the three flags stay false, so the day is treated as neither worked, holiday
        // nor vacation.
        const QStringList dia = Leer(QStringLiteral("SELECT EsDiaTrabajado, EsDiaFestivo, EsDiaVacaciones FROM CALENDAR  WHERE Codigo = ")
                                     + QString::number(calendario.toInt()) + QStringLiteral(" AND ") + RangoFechas(QStringLiteral("Fecha"), Fecha, Fecha))
                                    .PrimeraFila();
        trabajado = dia.value(0) == QLatin1String("SI");
        festivo = dia.value(1) == QLatin1String("SI");
        vacaciones = dia.value(2) == QLatin1String("SI");
    }

    const QString columnas = QStringLiteral("SELECT Importe, TipoConcepto, Cantidad, IntervieneAntiguedad, BaseAntiguedad ");
    auto concepto = Consulta(this, columnas + QStringLiteral("FROM CONCOPER  WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                                       + QStringLiteral(" AND NumeroConcepto = ") + QString::number(CodigoConcepto));
    // The operator's own concept takes precedence over the category's, which is read only when the
    // first query ran and found nothing. A failed first query leaves a null pointer and ends in 0.
    if (concepto && concepto->IsEmpty())
        concepto = Consulta(this, columnas + QStringLiteral("FROM CONCCATE  WHERE CodigoCategoria = ") + QString::number(categoria.toInt())
                                      + QStringLiteral(" AND NumeroConcepto = ") + QString::number(CodigoConcepto));
    if (!concepto || concepto->IsEmpty()) return 0;
    const double importe = NumeroCampo(concepto.get(), "Importe");
    const QString tipo = TextoCampo(concepto.get(), QStringLiteral("TipoConcepto"));
    const bool conAntiguedad = TextoCampo(concepto.get(), QStringLiteral("IntervieneAntiguedad")) == QLatin1String("SI");
    double s = NumeroCampo(concepto.get(), "BaseAntiguedad");
    // A base of 0 or null means that seniority is calculated on the concept's amount itself.
    if (s == 0) s = importe;

    // The division is done in floating point, so 0 days gives a non-finite value instead of
    // stopping the program, and that value is replaced by 0.
    const auto cociente = [](double v, int dias) { return SustituirValorNoFinito(v / dias, 0); };
    double r = 0;
    // The names with accents need QStringLiteral: QLatin1String would read the two UTF-8 bytes of
    // "í" as two characters and never match. The "Día" kinds hold an amount per day; the "Mes"
    // kinds hold a monthly one that is divided.
    if (tipo == QStringLiteral("Día Natural")) {
        r = importe;
    } else if (tipo == QStringLiteral("Día Trabajado")) {
        r = trabajado ? importe : 0;
    } else if (tipo == QStringLiteral("Día Laboral")) {
        r = festivo ? 0 : importe;
    } else if (tipo == QStringLiteral("Día Festivo")) {
        r = festivo ? importe : 0;
    } else if (tipo == QStringLiteral("Día Vacaciones")) {
        r = vacaciones ? importe : 0;
    } else if (tipo == QStringLiteral("Horas")) {
        if (trabajado) {
            double horas = 0;
            HorasMes(CodigoOperario, Fecha, horas);
            r = importe * horas;
        }
    } else if (tipo == QStringLiteral("Mes Natural")) {
        // The amount and the seniority base are divided alike, so that the percentage applies to
        // one day's share. With 900 in a 30-day month, a base of 600 and p = 5, r is 30, s is 20,
        // and the day comes to 30 + 1 = 31.
        r = cociente(importe, DiasNaturalesMes);
        s = cociente(s, DiasNaturalesMes);
    } else if (tipo == QStringLiteral("Mes Trabajado")) {
        if (trabajado) {
            r = cociente(importe, DiasTrabajadosMes);
            s = cociente(s, DiasTrabajadosMes);
        }
    } else if (tipo == QStringLiteral("Mes Laboral")) {
        if (!festivo) {
            r = cociente(importe, DiasLaborablesMes);
            s = cociente(s, DiasLaborablesMes);
        }
    } else if (tipo == QStringLiteral("Mes Vacaciones")) {
        if (vacaciones) {
            r = cociente(importe, DiasVacacionesMes);
            s = cociente(s, DiasVacacionesMes);
        }
    }
    if (conAntiguedad) r += s * p / 100;
    // The amount a does not depend on IntervieneAntiguedad; it depends on the concept's type and,
    // for "Mes Natural", on its number.
    if (tipo == QStringLiteral("Día Natural") || (tipo == QStringLiteral("Mes Natural") && CodigoConcepto == 1)) r += a;

    // The reduction comes last, so it also covers seniority. With 31 and a 50 percent reduction, f
    // is 50 and the result is 15.5. At f = 100 the result is returned without rounding.
    const double f = TextoCampo(Parametros, QStringLiteral("DesactivaRedConceptos")) == QLatin1String("SI")
        ? 100
        : 100 - PorcentajeReduccionJornada;
    if (f < 100) r = RedondeoNomina(r * f / 100);
    return r;
}
