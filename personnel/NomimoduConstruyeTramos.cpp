// TMDNominas: the contribution tranches of a payslip. A table of the period's days is filled
// from the payslip (activity bases), its leaves with their benefit stages, the operator's
// calendar situations and the payslip's rebate lines; each day's state text alone decides
// where a tranche begins, and the runs of equal states are stored as LTRAMOS rows. The
// closing corrections are in NomimoduCorreccionTramos.cpp.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"

#include <cmath>
#include <vector>

using namespace nominas;

namespace {

// One day of the period.
struct DiaTramo
{
    // Grouping key and tranche kind in one text: a kind, perhaps a stage T2, T3 or T4, and rebate
    // marks. Whatever must split a tranche has to show here, since the other fields are not
    // compared.
    QString estado;
    // On activity days these hold the payslip's whole activity base, not a day's share; on leave
    // days of ordinary payslips, the regulatory base of the leave.
    double baseCC = 0, baseAT = 0;
    TDateTime fecha = 0;
    // Second pair of bases, for days that carry two at once, such as partial maternity or partial
    // regulation.
    double baseCCParcial = 0, baseATParcial = 0;
    // First day of the leave that covers the day; 0 when there is none.
    TDateTime fechaBaja = 0;
    double horas = 0;
    // subsidiado holds NO, 60 or 75, the benefit percentage as text; cotEmpresa holds SI or NO.
    QString subsidiado, cotEmpresa;
};

TDateTime DiaEntero(TDateTime f)
{
    // Drops the time of day, so that differences between dates are whole numbers and can serve as
    // day counts and indexes.
    return std::floor(f);
}

bool BajaSinSubsidio(const QString &codigo)
{
    // The comparison is case-sensitive, hence the separate spellings; the mark may stand anywhere
    // in the leave code.
    for (const char *m : {"Sin Subsidio", "Sin subsidio", "SIN SUBSIDIO", "S/Subsidio"})
        if (codigo.contains(QLatin1String(m))) return true;
    return false;
}

// The situations of the calendar that replace the day's state, keeping its benefit stage.
bool SituacionDeTramo(const QString &s)
{
    // Exact texts of CALENOPE.Situacion. A situation outside this list leaves the day's state
    // alone.
    static const QStringList lista{QStringLiteral("Regulacion Empleo"),        QStringLiteral("Regulacion Empleo Parcial"),
                                   QStringLiteral("No Retribuido Cotizable"),  QStringLiteral("No Retribuido No Cotizable"),
                                   QStringLiteral("Huelga Parcial"),           QStringLiteral("Huelga Total"),
                                   QStringLiteral("Enfermedad + REP"),         QStringLiteral("Accidente Trabajo + REP"),
                                   QStringLiteral("Maternidad + REP"),         QStringLiteral("Mat.Parcial + REP")};
    return lista.contains(s);
}

// The tranche kind of a day's state: its rebate marks removed, the leave kinds folded.
QString TipoDeEstado(QString t)
{
    // Marks go first, then the stages: "Enfermedad T2 Bonificacion" becomes "Enfermedad". Texts
    // that name none of the three leave kinds, "Mat.Parcial" among them, come out with only their
    // marks removed.
    t.remove(QStringLiteral(" Bonificacion"));
    // The exemption mark is followed by its percentage, so everything from the mark on is cut.
    const int exoneracion = t.indexOf(QLatin1String(" Exoneracion"));
    if (exoneracion >= 0) t = t.left(exoneracion);
    // The plain word is also part of the "+ REP" kind, which therefore has to be looked for inside
    // this branch or it would be folded into plain sickness.
    if (t.contains(QLatin1String("Enfermedad")))
        t = t.contains(QLatin1String("Enfermedad + REP")) ? QStringLiteral("Enfermedad + REP") : QStringLiteral("Enfermedad");
    if (t.contains(QLatin1String("Accidente")))
        t = t.contains(QLatin1String("Accidente Trabajo + REP")) ? QStringLiteral("AT + REP") : QStringLiteral("Accidente Trabajo");
    if (t.contains(QLatin1String("Maternidad")))
        t = t.contains(QLatin1String("Maternidad + REP")) ? QStringLiteral("Maternidad + REP") : QStringLiteral("Maternidad");
    return t;
}

// The condition of the payslip's rows.
QString CondicionNominaTramos(int operario, int ano, int mes, const QString &tipo)
{
    // Column names carry no table alias, because the same text filters LTRAMOS, NOMINA and
    // LBONIFIC in single-table statements.
    return QStringLiteral("CodigoOperario = ") + QString::number(operario) + QStringLiteral(" AND Ano = ") + QString::number(ano)
        + QStringLiteral(" AND Mes = ") + QString::number(mes) + QStringLiteral(" AND TipoNomina = ") + Literal(tipo);
}

} // namespace

// Rebuilds the payslip's tranches from scratch. The day table is filled in layers, activity,
// leaves, calendar situations and rebates, each writing over or adding to the one before, so their
// order matters. HContrato must already be on the payslip's contract: its dates and working-time
// reduction are read here without a search.
void TMDNominas::ConstruyeTramos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    EnUnidadDeTrabajo([&] {
        const QString clave = CondicionNominaTramos(CodigoOperario, AnoActual, MesActual, TipoNomina);
        // The old rows go first, so a rebuild does not duplicate lines; a payslip that turns out
        // to need no tranches ends up without any.
        if (Leer(QStringLiteral("DELETE FROM LTRAMOS WHERE ") + clave).fallo) return false;
        // In SQL a null TipoCotizacion does not satisfy <> either, so such a payslip yields no
        // row, just like a self-employed one.
        auto nomina = Consulta(this, QStringLiteral("SELECT * FROM NOMINA WHERE ") + clave + QStringLiteral(" AND TipoCotizacion <> ")
                                         + Literal(QStringLiteral("Autonomo")));
        if (!nomina || nomina->IsEmpty()) return true;
        const TDataSet *n = nomina.get();
        const TDateTime desde = DiaEntero(FechaCampo(n, QStringLiteral("DesdeFecha")));
        const TDateTime hasta = DiaEntero(FechaCampo(n, QStringLiteral("HastaFecha")));
        // A reversed period would give the vector below a meaningless size.
        if (hasta < desde) {
            MensajeSegunSilencio(QStringLiteral("¡El periodo de la nómina no es válido!"));
            return true;
        }
        const double reduccion = NumeroCampo(HContrato, QStringLiteral("PorcentajeReduccionJornad"));
        const double jornada = reduccion == 0 ? 100 : 100 - reduccion;
        const QString cotNomina = TextoCampo(n, QStringLiteral("CotExclusivamenteEmpresa"));

        // Both ends count: a period from the 1st to the 31st gives 31 entries.
        std::vector<DiaTramo> dias(static_cast<size_t>(hasta - desde) + 1);
        for (size_t i = 0; i < dias.size(); ++i) {
            DiaTramo &d = dias[i];
            d.estado = QStringLiteral("Alta");
            // The part of the base that belongs to leaves is taken off; leave days get their own
            // base further down.
            d.baseCC = NumeroCampo(n, QStringLiteral("BaseTarifa")) - NumeroCampo(n, QStringLiteral("BaseBajaCC"));
            d.baseAT = NumeroCampo(n, QStringLiteral("BaseATEP")) - NumeroCampo(n, QStringLiteral("BaseBajaAT"));
            d.fecha = desde + static_cast<double>(i);
            d.horas = NumeroCampo(n, QStringLiteral("HorasMes"));
            d.subsidiado = QStringLiteral("NO");
            d.cotEmpresa = cotNomina == QLatin1String("SI") ? QStringLiteral("SI") : QStringLiteral("NO");
        }
        // The result may fall outside the table for dates beyond the period; callers either test
        // it or clip their dates first.
        auto indice = [&](TDateTime f) { return static_cast<long>(DiaEntero(f) - desde); };

        // Running totals of the bases given to unpaid but contributing days, handed to
        // CorrigeTramos at the end.
        double noRetribuidosCC = 0, noRetribuidosAT = 0;
        // A settlement skips leaves, calendar and rebates, so all its days stay "Alta" and form a
        // single tranche.
        if (!EsFiniquito(TipoNomina)) {
            // Leaves of the contract with their kinds.
            const TDateTime inicioContrato = FechaCampo(HContrato, QStringLiteral("FechaInicioContrato"));
            const TDateTime finalContrato = FechaCampo(HContrato, QStringLiteral("FechaFinalContrato"));
            QString sentencia = QStringLiteral("SELECT B1.*, (SELECT T.TipoBaja FROM TSUBSDIO T WHERE T.Codigo = B1.CodigoBaja) AS TipoBaja "
                                               "FROM BAJA B1 WHERE B1.CodigoOperario = ")
                + QString::number(CodigoOperario) + QStringLiteral(" AND B1.FechaInicio >= ") + LiteralFecha(inicioContrato);
            // A contract without an end date sets no upper limit on the leaves.
            if (finalContrato != 0) sentencia += QStringLiteral(" AND B1.FechaInicio <= ") + LiteralFecha(finalContrato);
            // Start order matters: a later leave overwrites an earlier one on shared days, and the
            // maternity test below looks at the previous day, which must already be filled.
            auto bajas = Consulta(this, sentencia + QStringLiteral(" ORDER BY B1.FechaInicio"));
            const QString tipoNomina = TipoNomina;
            // These payslips spread their own stored leave bases over the days instead of taking
            // the regulatory bases of the leave.
            const bool auxiliar = tipoNomina == QLatin1String("Auxiliar") || tipoNomina == QLatin1String("Atrasos");
            const bool fijoDiscontinuo = TextoCampo(Contrato, QStringLiteral("FijoDiscontinuo")) == QLatin1String("SI");
            // The comma expression lets a null query, from a failed statement, skip the loop
            // instead of being dereferenced.
            for (bajas && (bajas->First(), true); bajas && !bajas->Eof(); bajas->Next()) {
                const TDataSet *b = bajas.get();
                const QString tipo = TextoCampo(b, QStringLiteral("TipoBaja"));
                const QString codigo = TextoCampo(b, QStringLiteral("CodigoBaja"));
                const TDateTime inicio = DiaEntero(FechaCampo(b, QStringLiteral("FechaInicio")));
                const TDateTime final = DiaEntero(FechaCampo(b, QStringLiteral("FechaFinal")));
                const TDateTime inicial = DiaEntero(FechaCampo(b, QStringLiteral("FechaBajaInicial")));
                const bool recaida = inicial > 0;
                TDateTime s = inicio;
                // The day of an accident stays an activity day and the leave counts from the next
                // one. The exception is a relapse that starts on the first day of a seasonal
                // permanent contract, which is leave from that day.
                if (tipo == QLatin1String("Accidente Trabajo") && !(recaida && inicio == DiaEntero(inicioContrato) && fijoDiscontinuo)) s = inicio + 1;
                // Comes after the accident rule on purpose: leaves with this mark count from their
                // first day whatever their kind.
                if (codigo.contains(QLatin1String("COVID19"))) s = inicio;
                if (inicio > hasta || (final != 0 && final < desde)) continue;
                const TDateTime e = (final == 0 || final > hasta) ? hasta : final;
                if (s < desde) s = desde;
                // Number of leave days already used up before the first day written; it decides
                // the sickness stage, so it must include days before the period.
                long k = 0;
                if (tipo == QLatin1String("Enfermedad")) {
                    if (recaida) {
                        // The days of the earlier leaves of the same chain; an open or reversed one adds none.
                        auto previas = Consulta(this, QStringLiteral("SELECT FechaInicio, FechaFinal FROM BAJA WHERE CodigoOperario = ")
                                                          + QString::number(CodigoOperario) + QStringLiteral(" AND ((FechaInicio = ")
                                                          + LiteralFecha(inicial) + QStringLiteral(") OR (FechaInicio < ") + LiteralFecha(inicio)
                                                          + QStringLiteral(" AND FechaBajaInicial = ") + LiteralFecha(inicial) + QStringLiteral("))"));
                        for (previas && (previas->First(), true); previas && !previas->Eof(); previas->Next()) {
                            const TDateTime pi = DiaEntero(FechaCampo(previas.get(), QStringLiteral("FechaInicio")));
                            const TDateTime pf = DiaEntero(FechaCampo(previas.get(), QStringLiteral("FechaFinal")));
                            // Both ends count, so a leave from the 1st to the 10th adds 10.
                            if (pf >= pi && pf != 0) k += static_cast<long>(pf - pi) + 1;
                        }
                        // Adds the relapse's own days before the period. With 10 earlier days and
                        // a relapse begun 3 days before the period, k is 13, so the period's first
                        // day is the 14th and its third day reaches the 60 percent stage.
                        if (inicio < desde) k += static_cast<long>(desde - inicio);
                    } else if (inicio <= desde) {
                        // A leave begun on 20 March gives k = 12 for a period starting 1 April.
                        // That day is then the 13th, 4 April the 16th, where T2 starts, and 9
                        // April the 21st, where T3 starts.
                        k = static_cast<long>(desde - inicio);
                    }
                }
                const bool sinSubsidio = BajaSinSubsidio(codigo);
                // Partial maternity is left out of this sum, which divides the common-contingency
                // leave base of Auxiliar and Atrasos payslips.
                const double diasTotal = NumeroCampo(n, QStringLiteral("DiasILTEnfermedad")) + NumeroCampo(n, QStringLiteral("DiasILTAccidente"))
                    + NumeroCampo(n, QStringLiteral("DiasILTMaternidad"));
                // A one-day accident leave has s after e, so nothing is written and the day stays
                // activity.
                for (TDateTime f = s; f <= e; f += 1) {
                    const long i = indice(f);
                    if (i < 0 || i >= static_cast<long>(dias.size())) continue;
                    DiaTramo &d = dias[static_cast<size_t>(i)];
                    ++k;
                    // Days 1 to 15 keep the plain state, 16 to 20 are T2 at 60 percent, and from
                    // 21 on T3 at 75. Each change of text starts a new tranche.
                    if (tipo == QLatin1String("Enfermedad") && k >= 16 && k <= 20) {
                        d.estado = tipo + QStringLiteral(" T2");
                        d.subsidiado = QStringLiteral("60");
                    } else if (tipo == QLatin1String("Enfermedad") && k >= 21) {
                        d.estado = tipo + QStringLiteral(" T3");
                        d.subsidiado = QStringLiteral("75");
                    } else if (tipo == QLatin1String("Accidente Trabajo")) {
                        d.estado = tipo;
                        d.subsidiado = QStringLiteral("75");
                    } else {
                        d.estado = tipo;
                    }
                    // Replaces any stage set above, so a leave without benefit is not split on its
                    // 16th or 21st day.
                    if (sinSubsidio) d.estado = tipo + QStringLiteral(" T4");
                    // Clears the value taken from the payslip; the conditions at the end of the
                    // loop set it back to SI where it applies.
                    d.cotEmpresa = QStringLiteral("NO");
                    if (!auxiliar) {
                        // Partial maternity keeps the activity base, since work goes on, and puts
                        // the benefit base in the second pair.
                        if (tipo == QLatin1String("Mat.Parcial")) {
                            d.baseCCParcial = NumeroCampo(b, QStringLiteral("BaseReguladoraSS"));
                            d.baseATParcial = NumeroCampo(b, QStringLiteral("BaseReguladoraAT"));
                        } else {
                            d.baseCC = NumeroCampo(b, QStringLiteral("BaseReguladoraSS"));
                            d.baseAT = NumeroCampo(b, QStringLiteral("BaseReguladoraAT"));
                        }
                    } else {
                        d.baseCC = d.baseCCParcial = 0;
                        // Leave base per day, shared by the three full leave kinds: 600 over 20
                        // days gives 30. Zero days give 0 instead of a division by zero.
                        const double bajaCC = diasTotal != 0 ? NumeroCampo(n, QStringLiteral("BaseBajaCC")) / diasTotal : 0;
                        // The parameter dias is a column name here and hides the day table. The
                        // accident base is divided by the days of its own leave kind, while the
                        // common one uses the shared daily figure.
                        auto porDias = [&](const char *base, const char *dias) {
                            const double nd = NumeroCampo(n, QLatin1String(dias));
                            if (nd == 0) return false;
                            d.baseCC = bajaCC;
                            d.baseAT = NumeroCampo(n, QLatin1String(base)) / nd;
                            return true;
                        };
                        if (tipo == QLatin1String("Enfermedad")) porDias("BaseILTEnfermedad", "DiasILTEnfermedad");
                        else if (tipo == QLatin1String("Accidente Trabajo")) porDias("BaseILTAccidente", "DiasILTAccidente");
                        else if (tipo == QLatin1String("Maternidad")) porDias("BaseILTMaternidad", "DiasILTMaternidad");
                        else {
                            // The payslip's partial-maternity base serves both contingencies.
                            const double nd = NumeroCampo(n, QStringLiteral("DiasILTMaternidadParcial"));
                            if (nd != 0) d.baseCCParcial = NumeroCampo(n, QStringLiteral("BaseILTMaternidadParcial")) / nd;
                            d.baseATParcial = d.baseCCParcial;
                        }
                    }
                    d.fechaBaja = inicio;
                    if (tipo == QLatin1String("Maternidad") && i > 0) {
                        const DiaTramo &antes = dias[static_cast<size_t>(i - 1)];
                        // Two maternity leaves back to back would have equal states and merge into
                        // one tranche. The different start date marks the first day of the second
                        // as T2, and the following days inherit it from the day before.
                        if ((antes.estado == d.estado && antes.fechaBaja != d.fechaBaja) || antes.estado == QLatin1String("Maternidad T2"))
                            d.estado = tipo + QStringLiteral(" T2");
                    }
                    // Partial maternity is the one leave that still has working hours.
                    if (tipo != QLatin1String("Mat.Parcial")) d.horas = 0;
                    // Also clears a percentage that an overlapping earlier leave may have left on
                    // the day.
                    if (tipo == QLatin1String("Maternidad") || tipo == QLatin1String("Mat.Parcial")) d.subsidiado = QStringLiteral("NO");
                    if (sinSubsidio) {
                        d.subsidiado = QStringLiteral("NO");
                        d.cotEmpresa = QStringLiteral("SI");
                    }
                    if (tipo == QLatin1String("Maternidad") || cotNomina == QLatin1String("SI")) d.cotEmpresa = QStringLiteral("SI");
                }
            }

            // Calendar situations, each day placed by whole days from the period's first.
            const int calendario = ModuloDatos ? ModuloDatos->CodigoOperarioCalendarios(CodigoOperario) : CodigoOperario;
            auto situaciones = Consulta(this, QStringLiteral("SELECT C.*, P.BaseRegulacionCC, P.BaseRegulacionAT FROM CALENOPE C "
                                                             "LEFT OUTER JOIN PERSONAL P ON C.CodigoOperario = P.CodigoOperario WHERE C.CodigoOperario = ")
                                                  + QString::number(calendario) + QStringLiteral(" AND ")
                                                  + RangoFechas(QStringLiteral("C.Fecha"), desde, hasta));
            const QString tipoCotizacion = TextoCampo(n, QStringLiteral("TipoCotizacion"));
            for (situaciones && (situaciones->First(), true); situaciones && !situaciones->Eof(); situaciones->Next()) {
                const TDataSet *c = situaciones.get();
                const long i = indice(FechaCampo(c, QStringLiteral("Fecha")));
                if (i < 0 || i >= static_cast<long>(dias.size())) continue;
                DiaTramo &d = dias[static_cast<size_t>(i)];
                const QString situacion = TextoCampo(c, QStringLiteral("Situacion"));
                if (SituacionDeTramo(situacion)) {
                    QString etapa;
                    // The stage survives the change of state: "Enfermedad T3" with the situation
                    // "Enfermedad + REP" becomes "Enfermedad + REP T3", so the stages still form
                    // separate tranches.
                    for (const char *t : {"T2", "T3", "T4"})
                        if (etapa.isEmpty() && d.estado.contains(QLatin1String(t))) etapa = QStringLiteral(" ") + QLatin1String(t);
                    d.estado = situacion + etapa;
                }
                const double regCC = NumeroCampo(c, QStringLiteral("BaseRegulacionCC"));
                const double regAT = NumeroCampo(c, QStringLiteral("BaseRegulacionAT"));
                // Under full regulation its base replaces the day's own. In the partial forms
                // below the day's base stays and the regulation base goes to the second pair.
                if (situacion == QLatin1String("Regulacion Empleo")) {
                    d.baseCC = regCC;
                    d.baseAT = regAT;
                    d.cotEmpresa = QStringLiteral("SI");
                } else if (situacion == QLatin1String("Regulacion Empleo Parcial") || situacion == QLatin1String("Enfermedad + REP")
                           || situacion == QLatin1String("Accidente Trabajo + REP") || situacion == QLatin1String("Maternidad + REP")) {
                    d.baseCCParcial = regCC;
                    d.baseATParcial = regAT;
                } else if (situacion == QLatin1String("Mat.Parcial + REP")) {
                    // The maternity base moves to the first pair before the regulation base takes
                    // its place; in the opposite order it would be lost.
                    d.baseCC = d.baseCCParcial;
                    d.baseAT = d.baseATParcial;
                    d.baseCCParcial = regCC;
                    d.baseATParcial = regAT;
                } else if (situacion == QLatin1String("No Retribuido Cotizable")) {
                    // Minimo reads whichever row Base is on, so Base has to be placed beforehand.
                    double minimo = Minimo(EnteroCampo(n, QStringLiteral("GrupoCotizacion")), tipoCotizacion);
                    // In monthly mode the group's limit is a month's amount and is brought to a
                    // day, 1200 becoming 40; in daily mode it already comes as a daily amount.
                    if (tipoCotizacion == QLatin1String("Mensual")) minimo /= 30;
                    d.baseCC = minimo * jornada / 100;
                    // TopeMinimo also moves Base to the row valid on DesdeFecha and Personal to
                    // the operator, and both tables stay there afterwards. Its result is a monthly
                    // amount, hence the 30.
                    d.baseAT = TextoCampo(n, QStringLiteral("ClaveColectivo")) == QLatin1String("4230")
                        ? 0
                        : TopeMinimo(CodigoOperario, tipoCotizacion, FechaCampo(n, QStringLiteral("DesdeFecha"))) / 30;
                    noRetribuidosCC += d.baseCC;
                    noRetribuidosAT += d.baseAT;
                } else if (situacion == QLatin1String("No Retribuido No Cotizable") || situacion == QLatin1String("Huelga Total")) {
                    // The day keeps its own tranche but contributes on nothing.
                    d.baseCC = d.baseAT = 0;
                }
            }

            // Rebated and exempt days.
            auto lineas = Consulta(this, QStringLiteral("SELECT * FROM LBONIFIC WHERE ") + clave);
            for (lineas && (lineas->First(), true); lineas && !lineas->Eof(); lineas->Next()) {
                const TDataSet *l = lineas.get();
                const TDateTime inicio = DiaEntero(FechaCampo(l, QStringLiteral("FechaInicio")));
                const TDateTime fin = DiaEntero(FechaCampo(l, QStringLiteral("FechaFin")));
                if (inicio > hasta) continue;
                const TDateTime e = (fin == 0 || fin > hasta) ? hasta : fin;
                const QString tipo = TextoCampo(l, QStringLiteral("Tipo"));
                // Start and end are clipped to the period, so the index needs no test; a rebate
                // that ended before the period gives an empty loop.
                for (TDateTime f = std::max(inicio, desde); f <= e; f += 1) {
                    DiaTramo &d = dias[static_cast<size_t>(indice(f))];
                    if (tipo == QLatin1String("07-Bonificacion Maternidad")) {
                        // A second maternity leave keeps its T2, which would otherwise merge with
                        // the first under a common T3.
                        if (d.estado != QLatin1String("Maternidad T2")) d.estado = QStringLiteral("Maternidad T3");
                    } else if (tipo == QLatin1String("Exoneracion de Cuotas")) {
                        // The percentage is part of the text, so neighbouring days with different
                        // exemptions fall into different tranches.
                        d.estado += QStringLiteral(" Exoneracion ") + LiteralNumero(NumeroCampo(l, QStringLiteral("Porcentaje")));
                    } else {
                        // The mark splits tranches although it is not stored: a rebate from the
                        // 16th of a 30-day month gives two "Alta" rows, 1 to 15 and 16 to 30.
                        d.estado += QStringLiteral(" Bonificacion");
                    }
                }
            }
        }

        // Runs of equal states, stored in order.
        int linea = 0;
        // No increment here: i jumps to the day after the run at the foot of the loop.
        for (size_t i = 0; i < dias.size();) {
            size_t j = i;
            while (j + 1 < dias.size() && dias[j + 1].estado == dias[i].estado) ++j;
            // The first day speaks for the whole run: its bases, benefit, leave date and hours are
            // the ones stored.
            const DiaTramo &d = dias[i];
            // Folded only after grouping. A long sickness therefore gives several "Enfermedad"
            // rows in a row, told apart by TramoSubsidiado.
            const QString tipo = TipoDeEstado(d.estado);
            const double horas = (tipo == QLatin1String("Alta") || tipo == QLatin1String("Mat.Parcial")) ? d.horas : 0;
            // The values are positional and must follow the order of the column list; the number
            // of days counts both ends of the run.
            const QString sentencia =
                QStringLiteral("INSERT INTO LTRAMOS (CodigoOperario, Ano, Mes, TipoNomina, Linea, Tipo, FechaInicio, FechaFin, FechaBaja, "
                               "DiasDeCotizacion, Horas, ImporteBaseCC, ImporteBaseAT, ImporteBaseCCParcial, ImporteBaseATParcial, "
                               "TramoSubsidiado, CotExclusivamenteEmpresa) VALUES (")
                + QStringList{QString::number(CodigoOperario), QString::number(AnoActual), QString::number(MesActual), Literal(TipoNomina),
                              QString::number(++linea), Literal(tipo), LiteralFecha(d.fecha), LiteralFecha(dias[j].fecha),
                              LiteralFecha(d.fechaBaja), QString::number(j - i + 1), LiteralNumero(horas), LiteralNumero(d.baseCC), LiteralNumero(d.baseAT),
                              LiteralNumero(d.baseCCParcial), LiteralNumero(d.baseATParcial), Literal(d.subsidiado), Literal(d.cotEmpresa)}
                      .join(QStringLiteral(", "))
                + QStringLiteral(")");
            // A failed insert returns false for the whole unit of work, so the remaining runs are
            // not tried and the corrections are not reached.
            if (Leer(sentencia).fallo) {
                MensajeSegunSilencio(QStringLiteral("No se ha podido generar el Tramo Op: ") + QString::number(CodigoOperario)
                                     + QStringLiteral(" Año: ") + QString::number(AnoActual) + QStringLiteral(" Mes: ")
                                     + QString::number(MesActual) + QStringLiteral(" Tipo Nomina: ") + TipoNomina
                                     + QStringLiteral(" Linea: ") + QString::number(linea));
                return false;
            }
            i = j + 1;
        }
        // Runs last because it needs the stored rows; its result becomes the result of the unit of
        // work.
        return CorrigeTramos(n, TipoNomina, noRetribuidosCC, noRetribuidosAT);
    });
}
