#pragma once
// TMDNominas: the payroll data module. Its components are table cursors over the payroll
// tables of the company database (several tables have more than one cursor), addressed by
// name by the payroll operations; all of them are opened at creation, a missing table being
// created first. The main window creates it after TMDPresenciaExt, before TMDAlmacenExt,
// each time a company is activated.
//
// The members are written in files by theme:
//   Nomimodu.cpp — the module, its creation and the leave kind of Baja
//   NomimoduSQL.h/.cpp — the one reader of single values and rows that every operation uses,
//     and the literals it writes
//   NomimoduVocabulario.h — the payslip, contribution and contract kinds the operations test
//   NomimoduRedondeo.cpp — the payslip rounding and the look-ups of contracts, leaves and
//     payslips
//   NomimoduBases.cpp — the validity row of BASE and the limits of the contribution bases
//   NomimoduDias.cpp — calendar, leave and accrual days, seniority, month codes
//   NomimoduLineas.cpp — the payslip lines written and an operator's day totals over months
//   NomimoduReguladoras.cpp — the regulatory bases of a leave, the average overtime before it
//     and the daily amount of a concept
//   NomimoduCuotas.cpp — contribution quotas, the leave not covered over months, contract
//     hours, the voluntary provision of an operator, the operators a user may see and the
//     operators' instructions
//   NomimoduCotizacion.cpp — the contribution bases of a payslip and their normalisation
//   NomimoduDeducciones.cpp — the employee's rates and deductions and the net pay
//   NomimoduPagas.cpp — the extra-pay base, its proration and the automatic pay
//   NomimoduAtrasos.cpp — the normalised accident base and the arrears bases
//   NomimoduPieAtrasos.cpp — the footer of an arrears payslip over the recalculated month
//   NomimoduPie.cpp — the payslip footer and the base recalculation chain, the prorated extra
//     pays and the deletion of a payslip
//   NomimoduBonificaciones.cpp — the stored bonus for workers over 60, the reduction except
//     temporary incapacity and the increment of very short contracts
//   NomimoduSolidaridad.cpp — the additional solidarity contribution of the worker and the
//     company
//   NomimoduValores.h/.cpp — the computed values of a payslip: their context, the charges and
//     quotas; NomimoduValoresBonificaciones.cpp — the bonus and reduction values
//   NomimoduDFP.cpp — the DFP quota of a payslip on a base, and its subsidy lines
//   NomimoduImportesBonificacion.cpp — the bonus and reduction amounts of a bonus kind at a
//     percentage on a payslip's contributions
//   NomimoduAgrupacion.cpp — the value of a report line's grouping formula over payslips, the
//     formula read and folded by FormulaAgrupacion.h/.cpp
//   NomimoduTramos.cpp — the rebates of a rebate line's percentage priced on the contribution
//     tranches of its payslip, and the intergenerational equity share by year
//   NomimoduConstruyeTramos.cpp — the contribution tranches of a payslip built day by day;
//     NomimoduCorreccionTramos.cpp — their contribution days, 30-day month, bases and hours
//   NomimoduLineasBonificacion.cpp — the rebate lines of a payslip copied from its contract
//     and priced; NomimoduImportesLineaBonificacion.cpp — the steps priced from an amount
//   NomimoduMaximoBonificaciones.cpp — the rebate ceiling of the new system;
//     NomimoduBonificacionesAnteriores.cpp — the employment-regulation rebate and the older
//     ceiling; NomimoduSelectores.cpp — the pickers of rebate kinds and Social Security codes
//   NomimoduTextos.cpp — the texts of the Social Security codes, the accounted and
//     transferred marks of a payslip, whether an operator is still employed and whether a
//     user's operators are restricted
//
// Conventions of every operation: texts compare exactly ("si" is not "SI"); a statement that
// fails has been reported by the core data module and counts as no row; expected problems are
// reported through the silence-aware message routines and leave the result at 0.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TDataSet;
struct LineaBonificacion;
class TKRMQuery;
class TKRMTable;
class TTablaCamposCalculados;

class TMDNominas : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDNominas(QObject *Owner = nullptr);
    ~TMDNominas() override;

    // Creation: on the SQL Server engine every table component takes its owner-qualified
    // name ("dbo." added unless present); the numeric display templates and time masks are
    // given to every component; every table is opened, a missing one created from the
    // database definition file (an opening or creation failure is reported by the kernel).
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // ---- Leave kind (Nomimodu.cpp) -----------------------------------------------------------
    // Calculated fields of Baja: TipoBaja := the TipoBaja of the TSUBSDIO row of the record's
    // CodigoBaja, empty when there is none or the statement fails.
    virtual void BajaCalcFields(TDataSet *DataSet);

    // ---- Payslip rounding and look-ups (NomimoduRedondeo.cpp) --------------------------------
    // Valor to 2 decimals when PARANOMI.FechaCambioEuro is set and earlier than the first day
    // of the payroll month (AnoNomina, MesNomina), else to whole units; halves away from zero.
    double RedondeoNomina(double Valor) const;
    // Valor truncated toward zero, plus one when its fraction is above one half.
    static double RedondeoUnidadDeEuro(double Valor);
    // The kind of the contract, leaving Contrato on it; "Indefinido" with a warning when
    // CONTRATO lacks it; empty when the table cannot be opened.
    QString TipoContrato(int CodigoContrato);
    // Whether the operator has a payslip other than a settlement in the months of the year.
    bool EstaDeAltaEnPeriodo(int CodigoOperario, int EjercicioInforme, int DesdeMesInforme,
                             int HastaMesInforme);
    // The start of the operator's leave of that code that concerns the month; 0 when none.
    // Baja stays restricted to the operator.
    TDateTime FechaInicioBaja(int CodigoOperario, int ElEjercicio, int ElMes, const QString &CodigoBaja);
    // The sum of ProrrataPE of the operator's payslips from one month to another (FechaInicioContrato
    // not 0: of that contract only), settled contracts left out. Nomina stays on its key without range.
    double CalculoProrrateada(int CodigoOperario, int DesdeMes, int DesdeAno, int HastaMes, int HastaAno,
                              TDateTime FechaInicioContrato);

    // ---- Contribution base limits (NomimoduBases.cpp) ----------------------------------------
    // Moves a table over BASE to the row valid on the first day of the month (the first row
    // when all are later); an empty table gives a warning and stays where it is.
    void BuscaBasesYTipos(TKRMTable *TablaBase, int AnoActual, int MesActual);
    void BuscaBasesYTipos2(int AnoActual, int MesActual);
    // The limits of the common-contingency base from the current records of Base, Personal
    // and (Minimo) HContrato.
    double Maximo(int GrupoCotizacion, const QString &TipoCotizacion);
    double Minimo(int GrupoCotizacion, const QString &TipoCotizacion);
    // The limits of the accident base at a date; they move Base and Personal themselves.
    double TopeMaximo(int CodigoOperario, const QString &TipoCotizacion, TDateTime Fecha);
    double TopeMinimo(int CodigoOperario, const QString &TipoCotizacion, TDateTime Fecha);

    // ---- Days, seniority and month codes (NomimoduDias.cpp) ---------------------------------
    // The last two digits of the year times 12, plus the month.
    static int CodificaMes(TDateTime Fecha);
    // The calendar's days of a kind ("Naturales", "Trabajados", "Laborables", "Festivos",
    // "Vacaciones") between two dates, both included; 0 for any other kind.
    int DiasCalendario(const QString &Tipo, int CodigoCalendario, TDateTime FechaInicio, TDateTime FechaFinal);
    // The days of a kind that the operator's leaves of the contract cover within the period.
    int DiasDeBaja(const QString &Tipo, int CodigoOperario, TDateTime DesdeFecha, TDateTime HastaFecha,
                   TDateTime FechaInicioContrato);
    // The days of a kind the operator accrues in the month under the contract; Personal is on
    // the operator.
    int DiasADevengar(const QString &Tipo, const QString &TipoCotizacion, int CodigoOperario, int NumeroContrato,
                      int AnoActual, int MesActual);
    // The seniority step of the operator for the month, as a percentage or as an amount.
    void PorcentajeAntiguedad(int CodigoOperario, int AnoActual, int MesActual, double &PorcentajeAntiguedad,
                              double &ImporteAntiguedad);
    // Whether Fecha lies between the DesdeDias-th and the HastaDias-th day of the leave of that
    // code that contains it, the year's earlier leaves of the code counting on.
    bool EsFechaPrimeraBaja(int CodigoOperario, int Ejercicio, TDateTime Fecha, int DesdeDias, int HastaDias,
                            const QString &CodigoBaja);

    // ---- Regulatory bases and daily amounts (NomimoduReguladoras.cpp) -------------------------
    // The daily regulatory base of a leave beginning on FechaInicio from the operator's payslips
    // of the month before: common contingencies (BaseTarifa + BaseRegulacionCC; settlement,
    // "Auxiliar" and "Extra" payslips left out) and work accidents (BaseATNormalizada +
    // BaseRegulacionAT; "Finiquito1" and "Auxiliar" left out, "Extra" too when only the last
    // payslip counts). An "Atrasos" payslip adds its base but no days; with
    // PARANOMI.BaseReguladoraUltNomina "SI" the last payslip in kind order decides. No payslip:
    // "¡ No existe nómina del mes anterior de la baja !" and 0; 0 days: 0. The accident base
    // leaves Base on the previous month's row.
    double BuscaBaseReguladoraSS(int CodigoOperario, TDateTime FechaInicio);
    double BuscaBaseReguladoraAT(int CodigoOperario, TDateTime FechaInicio);
    // The same bases from the previous month's "Auxiliar" payslip of the arrears calculation;
    // without one, the base stored on the operator's latest leave begun by FechaInicio, or 0.
    // The accident base adds the average overtime.
    double BuscaBaseReguladoraSSAtrasos(int CodigoOperario, TDateTime FechaInicio);
    double BuscaBaseReguladoraATAtrasos(int CodigoOperario, TDateTime FechaInicio);
    // The daily overtime base of the twelve months before the leave's month (peseta months
    // turned into euros); 0 without overtime or without days.
    double MediaHE12MesesAnteriores(int CodigoOperario, TDateTime FechaInicio);
    // What the concept of the operator (or of the operator's category) earns on the day, by its
    // kind, with its seniority supplement and the reduced-hours cut (unless
    // PARANOMI.DesactivaRedConceptos is "SI"); 0 without calendar or concept. ConCalendario,
    // the seniority arguments and DiasFestivosMes are not read.
    double CalculaImporteDiario(int CodigoOperario, TDateTime Fecha, int CodigoConcepto, int DiasNaturalesMes,
                                int DiasLaborablesMes, int DiasFestivosMes, int DiasTrabajadosMes, int DiasVacacionesMes,
                                bool ConCalendario, double PorcentajeAntiguedad, double ImporteAntiguedad,
                                double PorcentajeReduccionJornada);

    // ---- Payslip lines and an operator's day totals (NomimoduLineas.cpp) ----------------------
    // Appends a line to the payslip with the next free line number, taken as it is written;
    // a number another workstation took meanwhile is replaced by the next one, up to 20
    // times ("No se ha podido grabar la línea de la nómina."). No line is ever overwritten;
    // any other failure warns "No se ha podido grabar la línea del operario " + the operator,
    // and the payslip keeps the lines written before.
    void GrabarLNomina(int CodigoOperario, int Ano, int Mes, const QString &TipoNomina, const QString &OrigenConcepto,
                       int NumeroConcepto, const QString &Descripcion, double Cantidad, double Precio, double Porcentaje,
                       double Importe, const QString &IntervieneSS, const QString &IntervieneAT,
                       const QString &IntervieneIRPF, const QString &RetribucionEspecie, double DiasPE,
                       const QString &TipoConcepto, const QString &Eventual, const QString &Oculto,
                       const QString &IntervieneAntiguedad, TDateTime FechaBaja);
    // The days of the operator's payslips from the first day of (DesdeAno, DesdeMes) to the
    // last of (HastaAno, HastaMes) (at most two consecutive years), by situation, each column
    // added as a whole number; DiasTotales is the span's length (30 a month for monthly and
    // self-employed contributors) and DiasERE repeats DiasRegulacion. Arrears and settlement
    // payslips, and those of a contract settled with an income-tax base that year, add nothing.
    void CalcularDiasOperario(int CodigoOperario, int DesdeAno, int DesdeMes, int HastaAno, int HastaMes,
                              int &DiasTotales, int &DiasAlta, int &DiasNoRetribuidos,
                              int &DiasNoRetribuidosNoCotizables, int &DiasRegulacion, int &DiasEnfermedad,
                              int &DiasAccidente, int &DiasMaternidad, int &DiasVacaciones, int &DiasERE);
    // The same over the payslips of one contract (FechaInicioContrato 0: of every contract),
    // read through Nomina, whose range is cancelled afterwards; every total stays 0 for an
    // operator missing from PERSONAL.
    void CalcularDiasOperarioPagaFiniquito(int CodigoOperario, int DesdeAno, int DesdeMes, int HastaAno, int HastaMes,
                                           TDateTime FechaInicioContrato, int &DiasTotales, int &DiasAlta,
                                           int &DiasNoRetribuidos, int &DiasNoRetribuidosNoCotizables,
                                           int &DiasRegulacion, int &DiasEnfermedad, int &DiasAccidente,
                                           int &DiasMaternidad, int &DiasVacaciones, int &DiasERE);

    // ---- Contribution bases (NomimoduCotizacion.cpp) -----------------------------------------
    // The contribution bases of the payslip (BaseTotalCotizacion, BaseTarifa, BaseTarifaOperario,
    // BaseATEP, BaseATEPOperario) within the group limits and the tops prorated by the
    // contribution days; HContrato is on the payslip's contract. A missing payslip is reported
    // and nothing is written. BaseNormalizada keeps the accident base's normalised part.
    void CalcularBasesCotizacion(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // The base rounded to the multiple of the parameters for the contribution mode (daily or
    // monthly contributors); a multiple of 0 leaves the base as it is.
    void Normalizacion(double BaseNormalizacion, const QString &TipoCotizacion, double &BaseNormalizada);
    // The normalised part of the latest base selection.
    double BaseNormalizada = 0;

    // ---- Rates, deductions and net pay (NomimoduDeducciones.cpp) -----------------------------
    // The employee's rates and deductions of the payslip from the BASE row in force, the
    // contract and the bonus history, and the income tax; HContrato is on the contract.
    void CalcularTiposEImportes(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // Gross pay, total of deductions and net pay of the payslip, in one statement.
    void CalcularLiquido(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);

    // ---- Extra pays (NomimoduPagas.cpp) ------------------------------------------------------
    // Adds to BasePE of the current payslip, in edit state, what one extra pay is worth after
    // its lines, and leaves HContrato on its contract; does not post.
    void CalcularBasePagas(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                           double PorcentajeAntiguedad, double ImporteAntiguedad);
    // The yearly total of the operator's extra pays in BasePE and the payslip's share of each
    // in the proration columns and ProrrataPE; posts the payslip.
    void CalcularProrrataPagaExtra(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                   double PorcentajeAtrasos);
    // The amount of one automatic extra pay from the concepts of the category and the operator.
    double CalcularPagaAutomatica(int CodigoOperario, int AnoActual, int MesActual, double PorcentajeAntiguedad,
                                  double ImporteAntiguedad);
    // What one concept gives to an extra pay and to its seniority base.
    void CalcularBasePagasConcepto(const QString &TipoConcepto, double Importe, double DiasPE,
                                   const QString &IntervieneAntiguedad, double BaseAntiguedad, double &BasePEConcepto,
                                   double &BasePEAntiguedadConcepto);

    // ---- Normalised accident base and arrears bases (NomimoduAtrasos.cpp) --------------------
    // BaseATNormalizada of an ordinary payslip: the accident base before overtime, limited,
    // rounded and capped.
    void CalcularBaseATNormalizada(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // The bases of an arrears payslip as plain sums of its amounts; a missing payslip is reported
    // and nothing changes. The abbreviated variant does the same.
    void CalcularBasesAtrasos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    void CalcularBasesAtrasosAbreviado(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);

    // ---- Additional solidarity contribution (NomimoduSolidaridad.cpp) ------------------------
    // The worker's three tranche amounts of the payslip (ImporteExcesPrimerTramo, …Segundo…,
    // …Tercer…) on the base above the maximum; a tranche that does not apply is stored as 0.
    // Apprenticeship and training contracts are left untouched; a missing payslip is reported.
    virtual void CotizacionAdicionalSolidaridad(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // The company's total of the tranches of the payslip; writes nothing. 0 for an exempt
    // contract, a payslip whose own TipoCotizacion is "Autonomo" or one not above the maximum.
    double CotizacionAdicionalSolidaridadEmpresa(int CodigoOperario, int AnoActual, int MesActual,
                                                 const QString &TipoNomina);
    // The three tranche amounts of base S over the maximum T at the tranches' percentages:
    // up to T + 10 %, up to T + 50 % and above (each increment of T rounded); 0 where a tranche
    // does not apply.
    std::array<double, 3> TramosSolidaridad(double S, double T, const std::array<double, 3> &Tipos) const;

    // ---- Payslip footer and the recalculation chain (NomimoduPie.cpp) ------------------------
    // Clears the footer, sums the payslip's lines into its totals by their flags (a line
    // without an amount adds nothing), deletes the company's "Aportación Geroa Empresa" line
    // (not in arrears) and posts; then runs CalcularBases, the short-contract increment and the
    // bonuses of the old or the new system. A missing payslip is reported; nothing is written.
    void CalculoPieNomina(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                          double PorcentajeAntiguedad, double ImporteAntiguedad);
    // Proration, normalised accident base and bases (not for "Extra"), rates, the pension
    // concept from 2014 on, RecalculaGeroa, solidarity unless self-employed, net pay.
    // PorcentajeAtrasos is not used.
    void CalcularBases(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                       double PorcentajeAtrasos, double PorcentajeAntiguedad, double ImporteAntiguedad);
    // The extra-pay base and proration of a payslip other than "Extra" or a settlement.
    void CalculoProrrata(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                         double PorcentajeAntiguedad, double ImporteAntiguedad);
    // Deletes the payslip's header, lines, bonus lines and tranches in one unit of work; false,
    // with nothing deleted, when one delete fails (the failure has been reported).
    bool EliminaNominaMes(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina);

    // ---- Arrears footer (NomimoduPieAtrasos.cpp) ----------------------------------------------
    // The footer of the month's "Atrasos" payslip: ReconstruirNominaAuxiliar rebuilds the month
    // with the arrears in the "Auxiliar" payslip (the month's lines as type × 100 + line, the
    // arrears lines as line + 1000, the arrears' leave lines priced from the regulatory bases,
    // the chain and the bonuses run on it; false when the earlier one cannot be deleted);
    // AplicarDiferenciasAtrasos leaves on the arrears payslip the auxiliary totals less the
    // month's payslips', its own solidarity tranches, with RecalculoSubsidio the leave lines
    // readjusted against the auxiliary lines and the type "6" payslip, then rates, the
    // provision line and net pay. One unit of work: a failure changes nothing and is passed
    // on. Without an arrears payslip: "¡No se puede encontrar la nómina!" and nothing written.
    void CalculoPieAtrasos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                           bool RecalculoSubsidio, double PorcentajeAtrasos);
    bool ReconstruirNominaAuxiliar(int CodigoOperario, int AnoActual, int MesActual, double PorcentajeAtrasos);
    void AplicarDiferenciasAtrasos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                   bool RecalculoSubsidio);
    // The light variant (NomimoduPieAtrasosAbreviado.cpp): the arrears payslip's own lines
    // summed, its leave lines (101 to 109) priced at the daily remuneration, the sick-leave
    // bases of concepts 101 and 104 and every contribution base derived from the remuneration,
    // then the same closing. RecalculoSubsidio and PorcentajeAtrasos are not read.
    void CalculoPieAtrasosAbreviado(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                    bool RecalculoSubsidio, double PorcentajeAtrasos);

    // ---- Stored bonus and reduction amounts (NomimoduBonificaciones.cpp) ----------------------
    // Virtual, like the solidarity step, so that a derived module may stand in for them.
    // Each finds the payslip (a missing one is reported and nothing is computed), puts Base on
    // the payslip's month and the payslip in edit state. The storing ones write their column
    // and post; the 126 variants leave the payslip in edit, unchanged, for the caller.
    // ImporteBonificacion60 := R(PorcentajeBonificacion60 × R(BaseTarifaOperario × CCEmpresaExceptoIT / 100) / 100).
    virtual void BonificacionMayores60(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    double BonificacionMayores60126(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                    double BaseCalculo);
    // ImporReduccionCCExceptoIT := R(P × R(BaseTarifaOperario × rate / 100) / 100), the rate being
    // CCTotalExceptoIT for a full reduction (P = 100), else CCEmpresaExceptoIT.
    virtual void PorReduccionCCExceptoIT(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // The same on the payslip's BaseBajaCC, returned.
    double PorReduccionCCExceptoIT126(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // ImporteIncInferior7Dias of the payslip under its own contract: with 30, three days of the
    // group-8 minimum in the month the contract ends; any other percentage on the base before
    // 2025; from 2025 the contract's amount (none in settlements and arrears), the payslip's
    // percentage being cleared.
    virtual void IncrementoContratoInferior7Dias(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);

    // ---- Computed payslip values (NomimoduValores.cpp, NomimoduValoresBonificaciones.cpp) -----
    // An amount of the payslip that it does not store, by its name (compared exactly): the
    // employer's charges and quotas by contribution kind, the worker's deduction before
    // reductions, the bonuses and reductions, the solidarity amounts and the contribution
    // days, from the payslip's bases, its month's BASE row, its contract and its bonus lines,
    // in the base currency (divided by 166.386 before the euro changeover, the days excepted).
    // 0 for a payslip that does not exist, for a name outside the list and, but for the days,
    // for a month without BASE rows. A product that meets a null rate is left out. Leaves Nomina on the payslip, Base on its month's row and
    // Contrato on its contract; writes nothing.
    double ValoresCalculados(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                             const QString &NombreCampo);

    // ---- DFP quota and subsidies (NomimoduDFP.cpp) -------------------------------------------
    // The employer's and the worker's quota of unemployment, wage guarantee and training of a
    // payslip on BaseATEP, by its contract kind: the unemployment rates of the kind plus the
    // wage-guarantee and training rates (unemployment only under scheme "0163"), the
    // part-time rates for "Parcial Reducido", the fixed apprentice amounts for apprentice
    // contracts. CodigoContrato carries the payslip as operator + ";" + payslip kind; the bonus
    // kind and percentage do not change the result. Both 0 for a base of 0 (nothing read) and
    // for a payslip under a full reduction; a missing contract and a zero employer quota are
    // reported. Nomina is left in its primary order without range.
    void CalculoCuotaDFP(int Ejercicio, int Mes, const QString &CodigoContrato, const QString &TipoBonificacion,
                         double PorcentajeBonificacion, double BaseATEP, double &CuotaDFPEmpresa,
                         double &CuotaDFPOperario);
    // The days and amounts of the payslip's subsidy lines of sick leave (concept 101), work
    // accident (102) and maternity (103); a concept without lines leaves its two results as
    // they were.
    void CalculaSubsidios(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                          double &DiasSubsidioEnfermedad, double &DiasSubsidioAccidente, double &DiasSubsidioMaternidad,
                          double &SubsidioEnfermedad, double &SubsidioAccidente, double &SubsidioMaternidad);

    // ---- Contribution bonus and reduction amounts (NomimoduImportesBonificacion.cpp) --------
    // What a bonus kind at a percentage takes off the payslip's contributions: "Reduccion" in
    // ImporteReduccion, "Bonificacion", "Boni.Maternidad" and "BonificacionMaxima" in
    // ImporteBonificacion, and the part on the sick-leave bases (heading 126) in the 126
    // results; any other kind, a payslip that does not exist or a month without BASE rows
    // gives four zeros. Only the
    // quotas the contract lets the bonus reach count (maternity and maximum bonuses reach the
    // employer's quotas whatever the contract); training contracts take fixed amounts. A
    // regulation payslip counts only its regulation bases, without the worker's part and
    // without overtime. Nothing is written.
    void CalculaBonificacion(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                             const QString &TipoBonificacion, double PorcentajeBonificacion, bool NominaRegulacion,
                             double &ImporteBonificacion, double &ImporteReduccion, double &ImporteBonificacion126,
                             double &ImporteReduccion126);
    // The same as the ceiling of the rebates: the training contract's is the whole of its
    // apprenticeship quotas (unemployment's for contracts begun from 18 June 2010), whatever
    // the kind, the percentage and the bases; a month without BASE rows goes on at rates of 0.
    void CalculaBonificacionMaxima(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                                   const QString &TipoBonificacion, double PorcentajeBonificacion, bool NominaRegulacion,
                                   double &ImporteBonificacion, double &ImporteReduccion, double &ImporteBonificacion126,
                                   double &ImporteReduccion126);

    // ---- Code texts, payslip marks and operator checks (NomimoduTextos.cpp) --------------------
    // The texts of the identification keys and of the country codes (three-digit ISO numeric,
    // "000" for Spain) of the Social Security forms; the empty text for any other code
    // (compared exactly).
    static QString fnTextoClaveIE(const QString &ClaveIE);
    static QString fnTextoClaveIPF(const QString &ClaveIPF);
    static QString fnTextoCodigoPais(const QString &CodigoPais);
    // Sets Contabilizada (Transferida) "SI" on the payslips of the key. A payslip that does not
    // exist, or a statement that fails, warns "¡No ha sido posible poner la marca de …!" and
    // ends in the silent abort (EAbort), nothing changed. NominaAux is closed, Nomina active.
    void MarcarNominaContabilizada(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina);
    void MarcarNominaTransferida(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina);
    // Whether the operator is still employed. OperarioActivo: in PERSONAL, and his last
    // contract (by number) has no end or ends after today. EsPersonalActivo: his latest contract
    // (by start) has a start and no end, or one not before today. HContrato is not moved.
    bool OperarioActivo(int CodigoOperario);
    bool EsPersonalActivo(int CodigoOperario);
    // Whether the user's "OperariosNoAccesibles" holds anything.
    bool UsuarioConRestricciones(const QString &CodigoUsuario);

    // ---- Rebates priced by contribution tranche (NomimoduTramos.cpp) ---------------------------
    // The tranche kinds priced, in the order of CalculaBonificacion2's results. Partial
    // maternity is priced under the kind the tranche builder stores, "Mat.Parcial".
    static const QStringList &TramosBonificados();
    // The intergenerational equity share, in points, of the company and of the worker that a
    // payslip of that year subtracts from the common-contingency rates before a rebate: none
    // before 2023, then 0.5/0.1, 0.58/0.12, 0.67/0.13 and from 2026 on 0.75/0.15.
    static void CuotaEquidadIntergeneracional(int Ano, double &Empresa, double &Operario);
    // The rebates of the percentage of the LBONIFIC line on which Tabla stands on the tranches
    // of its payslip ("Alta", "Enfermedad", "Accidente Trabajo", "Maternidad", partial
    // maternity, "Regulacion Empleo"); six zeros when the payslip does not exist.
    void CalculaBonificacion2(TKRMTable *Tabla, const QString &TipoBonificacion, double PorcentajeBonificacion,
                              double &BonificacionAlta, double &BonificacionEnfermedad, double &BonificacionAccidente,
                              double &BonificacionMaternidad, double &BonificacionMaternidadParcial,
                              double &BonificacionRegulacion);
    // The rebate of one tranche kind for the line on which Tabla stands: the common-contingency
    // part (IntervieneCC "SI", "SI Empresa", "Excepto IT", or TipoBonificacion
    // "BonificacionMaxima") on the tranches' common base at the rates of the current Base row
    // less the equity share, and the professional part (IntervieneCP "SI" or "SE") on their
    // accident base: IT and IMS quotas (heading 126 and, up to 2009, occupation "c" for any
    // tranche but "Alta") and the DFP quota; the worker's parts are left out on maternity and
    // employment-regulation tranches, with "SI Empresa" and (DFP) with "SE". Nomina is left on
    // the line's payslip; 0 when the payslip or its month is not there.
    double BonificacionTramo(TKRMTable *Tabla, const QString &TipoBonificacion, const QString &Tramo,
                             double PorcentajeBonificacion);

    // ---- Report grouping formulas (NomimoduAgrupacion.cpp, FormulaAgrupacion.h) --------------
    // The value of a report line's formula (DatosAgrupacion) for the operator over the payslip
    // rows of Nominas (NOMINA's columns, walked to their end for each term that reads them):
    // payslip columns (each value rounded to the base currency, amounts of payslips before the
    // euro changeover in euros; the code and date columns and "Ano" give the last counting
    // payslip's value, "CodigoOperario" the operator), concept lines (amounts or "#"
    // quantities), computed values, constants and earlier report lines (ValorLineasArray, from
    // 1; a line that is not there gives 0). A payslip or line counts when the first 9
    // characters of its kind occur in TiposNomina. A term the formula language does not know
    // gives 0; the formula is never run as a statement. 0 when LNomina, Base or Epigrafe
    // cannot be opened; LNomina is left without range.
    double CalculaValorDatosAgrupacionInforme(int CodigoOperario, const QString &TiposNomina, const QString &DatosAgrupacion,
                                              TDataSet *Nominas, const QList<double> &ValorLineasArray);
    // The same over a range of months (DesdeMes to HastaMes): a settling payslip (NominaFiniquitada
    // "year;month") whose settled month lies outside the range is left out of every term; an
    // empty or unreadable NominaFiniquitada always counts. Concept terms add the lines of every
    // payslip left in, whatever its kind; "/" by 0 gives 0. Ejercicio is not read.
    double CalculaValorDatosAgrupacionInforme2(int CodigoOperario, int Ejercicio, int DesdeMes, int HastaMes,
                                               const QString &TiposNomina, const QString &DatosAgrupacion, TDataSet *Nomina,
                                               const QList<double> &ValorLineasArray);
    // Whether the company works under the direct settlement of contributions: PARANOMI's
    // SistemaLiquidacionDirecta is "SI".
    bool SistemaLiquidacionDirecta();

    // ---- Services the rest of the payroll calls (NomimoduCuotas.cpp, Nomimodu.cpp) ---------
    // Virtual, so that a derived module may stand in for any of them.
    // RedondeoNomina(Base × Cuota / 100).
    virtual double ImporteCuota(double Cuota, double Base);
    // The temporary-incapacity and death-and-disability quotas of a base: from the EPIGRAFE row
    // before 2007, from OCUPACION (PARANOMI without an occupation) from 2007 on; 0 otherwise.
    virtual void CalculaCuotasITIMS(double Base, int Ejercicio, int CodigoEpigrafe, int CodigoEpigrafeSecundario,
                                    const QString &CodigoOcupacion, double &CuotaIT, double &CuotaIMS);
    // What the leave concepts (101, 102, 104, 105) of the operator's payslips of kinds "1" to
    // "9" leave uncovered of a daily prorated amount, from month DesdeMes of DesdeAno to month
    // HastaMes of HastaAno as one span: per line ImporteProrrataDiaria × (100 − Porcentaje) /
    // 100 × Cantidad, to 2 decimals. Arrears lines add nothing; 0 without lines or for a month
    // or year out of range.
    double AgregaPorcentajesBaja(int CodigoOperario, int DesdeAno, int DesdeMes, int HastaAno, int HastaMes,
                                 double ImporteProrrataDiaria);
    // The daily hours of the current HContrato record, 8 when it sets none.
    virtual void HorasMes(int CodigoOperario, TDateTime Fecha, double &HorasMes);
    // PERSONAL.TipoPSVOperario of the operator; 0 when empty, missing or not a number.
    virtual double PSVOperario(int CodigoOperario);
    // False when the user's "OperariosNoAccesibles" (codes and ranges "a-b" separated by
    // commas) names the operator; "Mostrar Mensaje" then warns "Autorización denegada".
    virtual bool AccesoAutorizado(const QString &CodigoUsuario, int CodigoOperario, const QString &Opcion);
    // The value of the line NombreCampo=value of the operator's instructions; empty when none.
    virtual QString GetValorInstruccionOperario(int CodigoOperario, const QString &NombreCampo);

    // ---- Contribution tranches (NomimoduConstruyeTramos.cpp, NomimoduCorreccionTramos.cpp) ---
    // Replaces the LTRAMOS rows of the payslip by its runs of equal days (activity, leave and
    // its benefit stage, calendar situation, rebated or exempt days), then sets their
    // contribution days, the 30-day month of monthly contributors, the month's bases spread
    // over the active tranches, the capped daily bases and the hours. HContrato, Contrato and
    // Personal stand on the payslip's contract and operator. One unit of work (or the
    // caller's); a self-employed or missing payslip only loses its old tranches.
    virtual void ConstruyeTramos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);

    // ---- Rebate lines (NomimoduLineasBonificacion.cpp, NomimoduImportesLineaBonificacion.cpp)
    // Replaces the LBONIFIC lines of the payslip by the contract's HBONIFIC rows active in the
    // month (a settlement's: in the month it settles), each priced by ModificaBonificacion.
    // One unit of work (or the caller's).
    virtual void CalculaBonificacionesNuevo(int CodigoOperario, int AnoActual, int MesActual, int NumeroContrato,
                                            const QString &TipoNomina);
    // Prices the rebate line on which Tabla stands (in insert or edit state) on its payslip:
    // Importe and the leave amounts, by the line's kind. Without its payslip the line keeps
    // the amounts copied from the contract.
    void ModificaBonificacion(TKRMTable *Tabla);


    // ---- The voluntary provision plan (NomimoduGeroa.cpp) ---------------------------------------
    // The payslip's BasePSV (BaseTarifa − BaseBajaCC, + BaseRegulacionCC unless ClaveSILCON is
    // "NO"; kept for "Auxiliar" with "NO"), its line "Aportación Geroa Empresa" at DeduccionPSV
    // (replaced when there, else concept CONCNOMI's or 99) and DeduccionPSV added to the
    // remuneration and contribution totals, in one unit of work. Importe is not read; a line
    // that cannot be written raises.
    virtual void IncorporarConceptoGeroa(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                         double Importe);
    // With a PorcentajePSV, adds to BasePSV each leave tranche's days at the previous month's
    // daily base (scaled by the working time of this month over that month's; a previous
    // payslip without days gives 0, a month without working time adds nothing) and makes
    // DeduccionPSV = ROUND(BasePSV × PorcentajePSV / 100, 2).
    virtual void RecalculaGeroa(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);

    // ---- Payslips by e-mail (NomimoduEMail.cpp) ----------------------------------------------
    // The operator's payslips of the month of that kind ("Atrasos": of the year) printed by the
    // payslip listing into a PDF of CarpetaTemporal, signed when the company signs payslips
    // (ModoAplicHuellaDigital), kept as the payslip's "PDFEMail" with GuardarNominaPDFEMailBD
    // "SI", and handed to the mail service unless Opciones holds "No Enviar" ("Masivo": the
    // bulk account; "CodigoImpreso=" and "TipoDocumento=": the listing's format). False when no
    // address was given, the user may not run "Listado de Nóminas", no PDF was written, the
    // signature failed or the mail did not leave; the temporary files are removed.
    virtual bool EnviarNominaPorEMail(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                      const QString &Opciones);

    // ---- The rebate ceiling (NomimoduMaximoBonificaciones.cpp) ---------------------------------
    // Keeps the payslip's rebate lines within what CalculaBonificacionMaxima gives for
    // "BonificacionMaxima" at 100 %: the lines are walked in key order, their components in
    // the order Importe, BonificacionEnfermedad, BonificacionAccidente, BonificacionMaternidad,
    // BonificacionMaternidadPar, BonificacionRegulacion; the first component that would exceed
    // the ceiling is cut to what is left of it and the check ends. Regulation and theoretical
    // training rebates neither count nor are cut; an empty component counts as 0. One unit of
    // work (or the caller's); LBonificacion stays restricted to the payslip.
    virtual void ComprobarMaximoBonificacionesNuevo(int CodigoOperario, int AnoActual, int MesActual,
                                                    const QString &TipoNomina);
    // Whether the operator's payslips of the contract begun on that date carry concept 111 with
    // an amount outside arrears payslips.
    bool ContratoFiniquitadoParaPagaExtra(int CodigoOperario, TDateTime FechaInicioContrato);

    // ---- The older rebates (NomimoduBonificacionesAnteriores.cpp) ------------------------------
    // NOMINA.BonificacionERE of the payslip: its contract's rebate "28-Bonificaciones por
    // Exped.Regulacion Empleo" still running at the month's end, at its percentage of the
    // employer's common-contingency quota (less the equity share of AnoActual) on
    // BaseRegulacionCC; 0 without one (or when it cannot be read). A payslip that is not there
    // changes nothing.
    virtual void BonificacionERE(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // The older ceiling over every payslip of the operator's month: the contract's rebate amount
    // cut by its part-time rules and prorated by the days, then ImporteBonificacion60 and
    // ImporteBonificacion kept within the "BonificacionMaxima" of CalculaBonificacion less the
    // payslip's own rebate. HContrato and Personal are put on the payslip's contract and
    // operator. One unit of work (or the caller's).
    virtual void ComprobarMaximoBonificaciones(int CodigoOperario, int AnoActual, int MesActual);

    // ---- Pickers of rebate kinds and Social Security codes (NomimoduSelectores.cpp) ----------
    // Each shows the kernel's option picker over its fixed list and answers the chosen line as
    // shown, or the empty text when cancelled.
    QString SeleccionarTipoBonificacion();
    QString SeleccionarClaveColectivo();
    QString SeleccionarDiscapacidadTrabajador();
    QString SeleccionarRelacionLaboral();
    QString SeleccionarInformacionComplementaria();
    QString SeleccionarModalidadCotizacion();
    QString SeleccionarExcluidoDesempleo();

    // Components, in creation order.
    TKRMTable *Parametros = nullptr;    // PARANOMI
    TKRMTable *Calendario = nullptr;    // CALENDAR
    TKRMTable *Personal = nullptr;      // PERSONAL
    TTablaCamposCalculados *Baja = nullptr; // BAJA, with the calculated TipoBaja
    TKRMTable *Antiguedad = nullptr;    // ANTIGUED
    TKRMTable *Base = nullptr;          // BASE
    TKRMTable *Nomina = nullptr;        // NOMINA
    TKRMTable *LNomina = nullptr;       // LNOMINA
    TKRMTable *Conccate = nullptr;      // CONCCATE
    TKRMTable *Concoper = nullptr;      // CONCOPER
    TKRMTable *Epigrafe = nullptr;      // EPIGRAFE
    TKRMTable *Contrato = nullptr;      // CONTRATO
    TKRMTable *ConcNomi = nullptr;      // CONCNOMI
    TKRMTable *HContrato = nullptr;     // HCONTRAT
    TKRMTable *LNominaAux = nullptr;    // LNOMINA, second cursor
    TKRMTable *NominaAtrasos = nullptr; // NOMINA, arrears calculation
    TKRMTable *LNominaAtrasos = nullptr; // LNOMINA, arrears calculation
    TKRMTable *HBonificacion = nullptr; // HBONIFIC
    TKRMTable *LBonificacion = nullptr; // LBONIFIC
    TKRMTable *NominaAux = nullptr;     // NOMINA, second cursor
    TKRMTable *LTramos = nullptr;       // LTRAMOS
    TKRMQuery *QryLNomina2 = nullptr;   // spare query, no statement

private:
    // The months of CalculaValorDatosAgrupacionInforme2; none for the plain report formula.
    struct VentanaAgrupacion
    {
        int desdeMes = 0, hastaMes = 0;
    };
    double ValorAgrupacion(int CodigoOperario, const QString &TiposNomina, const QString &DatosAgrupacion, TDataSet *Nominas,
                           const QList<double> &ValorLineasArray, const VentanaAgrupacion *Ventana);
    // Runs the steps in one unit of work, or inside the caller's: a step answering false, or
    // throwing, leaves nothing of the others (the caller's unit is marked failed).
    bool EnUnidadDeTrabajo(const std::function<bool()> &Pasos);
    // The closing steps of ConstruyeTramos on the stored tranches of the payslip read by
    // DatosNomina; false when a statement failed.
    bool CorrigeTramos(const TDataSet *DatosNomina, const QString &TipoNomina, double NoRetribuidosCC,
                       double NoRetribuidosAT);
    // The inputs of a rebate line's pricing; false when its payslip is missing.
    bool PrepararLineaBonificacion(TKRMTable *Tabla, LineaBonificacion &Linea);
    // The steps of a rebate line priced from an amount: the flat contribution, the contract
    // amount and working-time percentage, the whole and the monthly amounts; and the exempt
    // first 500 euros.
    void PrecioImporteFijo(TKRMTable *Tabla, LineaBonificacion &Linea);
    void PrecioPrimeros500(TKRMTable *Tabla, const LineaBonificacion &Linea);
    // Moves Base, or another table over BASE, to the row valid at the date.
    static void PosicionarVigencia(TKRMTable *TablaBase, TDateTime Fecha);
    // Nomina on the payslip of the key, out of any range, in its primary order; false when it
    // is missing. LocalizarNomina reports a missing one ("¡No se puede encontrar la nómina!").
    bool BuscarNomina(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    bool LocalizarNomina(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // BaseTotalCotizacion of the payslip in edit: its remuneration and proration, completed by
    // one day's pay when a single day is not paid.
    void CalcularBaseTotalCotizacion();
    // Whether the operator's "%RegulacionEmpleo" instruction is "100" (a regulation of the
    // whole working time, whose days count in the regulatory bases).
    bool RegulacionTotalOperario(int CodigoOperario);
    // The common-contingency (Accidente false) or work-accident base of the previous month.
    double BaseReguladoraMesAnterior(int CodigoOperario, TDateTime FechaInicio, bool Accidente);
    // A base column of the operator's latest leave begun on or before the date; 0 when none.
    double BaseReguladoraBaja(int CodigoOperario, TDateTime FechaInicio, const QString &Columna);
    // Adds a line's amount to the payslip's totals by the line's flags (remuneration, income
    // tax, payment in kind, accident base and overtime).
    static void SumarLineaAPie(TDataSet *Pie, const TDataSet *Linea);
    // The closing of an arrears payslip: rates, the provision line (concept 116) of the
    // "Atrasos" payslip at its DeduccionPSV, and net pay.
    void CerrarNominaAtrasos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // The share of the working day: 1, or that of the current contract unless the parameters
    // disable the reduction of concepts.
    double FactorJornada() const;
    // The normalised base of the payslip in edit within two limits (common contingencies: the
    // group's; accident: the tops). SoloLimites leaves out the comparisons that depend on the
    // hours and the reductions instruction. Sets Limitada when a limit or the multiple decided.
    double SeleccionBaseNormalizada(bool Profesional, bool SoloLimites, double Superior, double Inferior,
                                    bool &Limitada);
    // The accident base of the unpaid but contributing days (the floor by days).
    double BaseNoRetribuidosAT(double Suelo) const;
    // The accident base of the normalised part: by payable days, 30 days in February when limited.
    double BaseATEPNormalizada(bool Limitada) const;
    // A monthly amount (a top or a floor) for the payslip's contribution days, rounded to the
    // currency: RedondearImporte(amount / 30 × D).
    double Prorrateado(double Importe) const;
    // The payslip found, Base on its month and the payslip in edit; false when it is missing.
    bool EditarNominaBonificada(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina);
    // What every computed value of a payslip starts from (NomimoduValores.h), built on the
    // payslip Nomina is on; the formulas of the charges and quotas, and of the bonuses and
    // reductions, each false for a name that is not theirs.
    struct ContextoValores;
    void ConstruirContextoValores(const QString &TipoNomina, ContextoValores &c);
    bool ValorCargo(const QString &Nombre, const ContextoValores &c, double &V);
    bool ValorBonificacion(const QString &Nombre, const ContextoValores &c, double &V);
    // The bonus of workers over 60 and the reduction except temporary incapacity of the payslip
    // in edit on a base.
    double ImporteBonificacion60(double BaseCalculo) const;
    // The body of CalculaBonificacion (Maxima false) and CalculaBonificacionMaxima (true).
    void ImportesDeBonificacion(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                                const QString &TipoBonificacion, double PorcentajeBonificacion, bool NominaRegulacion,
                                bool Maxima, double &ImporteBonificacion, double &ImporteReduccion,
                                double &ImporteBonificacion126, double &ImporteReduccion126);
    // The rebate amount of the older ceiling for the payslip NominaAux is on: the contract's
    // amount cut by its part-time rules, prorated by the payslip's days.
    double ImporteBonificacionContrato();
    double ImporteReduccionCCExceptoIT(double BaseCalculo) const;
};

extern TMDNominas *MDNominas;
