// TMDNominas: a payslip line written with the next free line number, and the days an
// operator's payslips record over a span of months, by situation, for the proration of extra
// pays and for settlements.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <algorithm>

using namespace nominas;

namespace {

// How often a line number that another workstation took meanwhile is replaced by the next.
constexpr int kIntentosLinea = 20;

// The server refused the row because its key is already taken.
bool EsClaveOcupada(const std::exception &e)
{
    // The clash is recognised by the wording of the server's message, in either of two forms and
    // in any case. A message with neither counts as another failure and is not retried.
    const QString mensaje = ExceptionMessage(e);
    return mensaje.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive)
        || mensaje.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive);
}

// Used while a failure is already being handled, so an error from the cancel itself is swallowed:
// it must not take the place of the first one or stop the retry.
void Cancelar(TKRMTable *tabla)
{
    try {
        if (tabla->Active()) tabla->Cancel();
    } catch (const std::exception &) {
    }
}

// The ten day totals, in the order of the parameters.
struct Dias
{
    // Everything starts at 0, so the callers can deliver the totals even when no payslip was read.
    int totales = 0, alta = 0, noRetribuidos = 0, noRetribuidosNoCotizables = 0, regulacion = 0, enfermedad = 0,
        accidente = 0, maternidad = 0, vacaciones = 0, ere = 0;

    // A payslip's columns, each as a whole number; DiasERE is DiasRegulacion again.
    void Sumar(const TDataSet *nomina)
    {
        // Adds to what is there, one call for each payslip. The span's length in totales is not
        // touched here; it comes from DiasDelPeriodo.
        alta += EnteroCampo(nomina, QStringLiteral("DiasDeAlta"));
        enfermedad += EnteroCampo(nomina, QStringLiteral("DiasILTEnfermedad"));
        accidente += EnteroCampo(nomina, QStringLiteral("DiasILTAccidente"));
        maternidad += EnteroCampo(nomina, QStringLiteral("DiasILTMaternidad"));
        noRetribuidos += EnteroCampo(nomina, QStringLiteral("DiasNoRetribuidos"));
        noRetribuidosNoCotizables += EnteroCampo(nomina, QStringLiteral("DiasNoRetribuidosNoCotiza"));
        // Read once and added to two totals, so regulacion and ere stay equal; adding them
        // together would count the same days twice.
        const int reg = EnteroCampo(nomina, QStringLiteral("DiasRegulacion"));
        regulacion += reg;
        vacaciones += EnteroCampo(nomina, QStringLiteral("DiasDeVacaciones"));
        ere += reg;
    }

    // Overwrites all ten results, so values the caller had in them before are lost and nothing
    // accumulates between calls.
    void Entregar(int &DiasTotales, int &DiasAlta, int &DiasNoRetribuidos, int &DiasNoRetribuidosNoCotizables,
                  int &DiasRegulacion, int &DiasEnfermedad, int &DiasAccidente, int &DiasMaternidad, int &DiasVacaciones,
                  int &DiasERE) const
    {
        DiasTotales = totales;
        DiasAlta = alta;
        DiasNoRetribuidos = noRetribuidos;
        DiasNoRetribuidosNoCotizables = noRetribuidosNoCotizables;
        DiasRegulacion = regulacion;
        DiasEnfermedad = enfermedad;
        DiasAccidente = accidente;
        DiasMaternidad = maternidad;
        DiasVacaciones = vacaciones;
        DiasERE = ere;
    }
};

} // namespace

// Appends one line to LNomina and retries with a higher number while the key is taken. Nothing is
// returned: a write that fails is cancelled and reported with a message, so the caller cannot tell
// from the call whether the line was stored.
void TMDNominas::GrabarLNomina(int CodigoOperario, int Ano, int Mes, const QString &TipoNomina,
                               const QString &OrigenConcepto, int NumeroConcepto, const QString &Descripcion,
                               double Cantidad, double Precio, double Porcentaje, double Importe,
                               const QString &IntervieneSS, const QString &IntervieneAT, const QString &IntervieneIRPF,
                               const QString &RetribucionEspecie, double DiasPE, const QString &TipoConcepto,
                               const QString &Eventual, const QString &Oculto, const QString &IntervieneAntiguedad,
                               TDateTime FechaBaja)
{
    // Thrown outside the try block, so this one does reach the caller; without the data module
    // there is no line counter.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
    const auto texto = [this](const char *campo, const QString &valor) {
        LNomina->FieldByName(QLatin1String(campo))->SetAsString(valor);
    };
    const auto numero = [this](const char *campo, double valor) { PonerNumero(LNomina, campo, valor); };
    try {
        // A table already open is refreshed first, so that rows written by other workstations are
        // taken into account before a number is chosen.
        if (LNomina->Active()) LNomina->Refresh();
        else if (!AbrirEIniciarTabla(LNomina)) throw EDatabaseError(QStringLiteral("LNOMINA"));
        // Lives outside the loop to remember the number that clashed. If the counter gives 7 and 7
        // is taken, the next attempt uses at least 8 even when the counter says 7 again, or 9 if
        // it says 9.
        int linea = 0;
        // The loop has no end condition of its own: it is left by a successful Post, by the last
        // permitted clash or by an exception.
        for (int intento = 1;; ++intento) {
            // Each attempt builds the row anew, because the cancel after a clash discards every
            // value along with it.
            LNomina->Append();
            LNomina->FieldByName(QStringLiteral("CodigoOperario"))->SetAsInteger(CodigoOperario);
            LNomina->FieldByName(QStringLiteral("Ano"))->SetAsInteger(Ano);
            LNomina->FieldByName(QStringLiteral("Mes"))->SetAsInteger(Mes);
            texto("TipoNomina", TipoNomina);
            // The number is taken as the line is written; after a clash, never one below the
            // number that clashed.
            linea = std::max(linea + 1, ModuloDatos->ContadorLinea(LNomina, 1, -1, -1));
            LNomina->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
            texto("OrigenConcepto", OrigenConcepto);
            LNomina->FieldByName(QStringLiteral("NumeroConcepto"))->SetAsInteger(NumeroConcepto);
            texto("Descripcion", Descripcion);
            numero("Cantidad", Cantidad);
            numero("Precio", Precio);
            numero("Porcentaje", Porcentaje);
            numero("Importe", Importe);
            texto("IntervieneSS", IntervieneSS);
            texto("IntervieneAT", IntervieneAT);
            texto("IntervieneIRPF", IntervieneIRPF);
            texto("RetribucionEspecie", RetribucionEspecie);
            numero("DiasPE", DiasPE);
            texto("TipoConcepto", TipoConcepto);
            texto("Eventual", Eventual);
            texto("Oculto", Oculto);
            texto("IntervieneAntiguedad", IntervieneAntiguedad);
            LNomina->FieldByName(QStringLiteral("FechaBaja"))->SetAsDateTime(FechaBaja);
            // Has its own handler so that only a failed Post can lead to another attempt; an error
            // while filling the fields goes straight to the outer one.
            try {
                LNomina->Post();
                return;
            } catch (const std::exception &e) {
                // Anything but a taken key would fail again with the next number, so it is passed
                // to the outer handler.
                if (!EsClaveOcupada(e)) throw;
                // The refused row is still pending and has to be dropped before the next Append.
                Cancelar(LNomina);
                // The 20th clash ends the attempts, with the row already cancelled. The plain
                // return keeps the outer handler from showing a second message.
                if (intento >= kIntentosLinea) {
                    MensajeSegunSilencio(QStringLiteral("No se ha podido grabar la línea de la nómina."));
                    return;
                }
            }
        }
    } catch (const std::exception &) {
        // Leaves the table without a half-filled row, which a later operation on the shared
        // LNomina could otherwise run into.
        Cancelar(LNomina);
        MensajeSegunSilencio(QStringLiteral("No se ha podido grabar la línea del operario ") + QString::number(CodigoOperario));
    }
}

namespace {

// The span's length in days: 30 a month for a monthly or self-employed contributor found in
// PERSONAL, the real days otherwise. Personal is left on the operator.
int DiasDelPeriodo(TKRMTable *Personal, int CodigoOperario, int DesdeAno, int DesdeMes, int HastaAno, int HastaMes)
{
    // Both end months count: November 2023 to February 2024 is 12 + 2 - 11 + 1 = 4 months, or 120
    // days at 30 a month.
    const int meses = (HastaAno - DesdeAno) * 12 + HastaMes - DesdeMes + 1;
    // An operator who is not found is not an error here; the span is then counted in real days.
    if (Personal->FindKey({Variant(CodigoOperario)}) && EsMesComercial(TextoCampo(Personal, QStringLiteral("TipoCotizacion"))))
        return 30 * meses;
    // A year or month that makes no valid date gives a length of 0 instead of an exception.
    TDateTime desde = 0;
    TDateTime hasta = 0;
    if (!TryEncodeDate(DesdeAno, DesdeMes, 1, desde) || !TryEncodeDate(HastaAno, HastaMes, 1, hasta)) return 0;
    // The first day of the last month plus that month's length is the day after the span, so the
    // difference includes both ends: January to March of a common year is 59 + 31 = 90.
    return int(hasta + DaysInAMonth(HastaAno, HastaMes) - desde);
}

} // namespace

// Adds up the operator's payslips over all contracts with a single query, while the span's length
// is found separately and does not depend on there being payslips. Back pay and settlement
// payslips are left out. Personal must be ready for a key search, as it is not opened here, and it
// ends up on the operator.
void TMDNominas::CalcularDiasOperario(int CodigoOperario, int DesdeAno, int DesdeMes, int HastaAno, int HastaMes,
                                      int &DiasTotales, int &DiasAlta, int &DiasNoRetribuidos,
                                      int &DiasNoRetribuidosNoCotizables, int &DiasRegulacion, int &DiasEnfermedad,
                                      int &DiasAccidente, int &DiasMaternidad, int &DiasVacaciones, int &DiasERE)
{
    Dias dias;
    dias.totales = DiasDelPeriodo(Personal, CodigoOperario, DesdeAno, DesdeMes, HastaAno, HastaMes);
    const auto n = [](int v) { return QString::number(v); };
    // The months of the first year from DesdeMes and of the last year up to HastaMes.
    const QString periodo = DesdeAno == HastaAno
        ? QStringLiteral("N.Ano = ") + n(DesdeAno) + QStringLiteral(" AND N.Mes >= ") + n(DesdeMes)
              + QStringLiteral(" AND N.Mes <= ") + n(HastaMes) + QStringLiteral(" AND ")
        : QStringLiteral("((N.Ano = ") + n(DesdeAno) + QStringLiteral(" AND N.Mes >= ") + n(DesdeMes)
              + QStringLiteral(") OR  (N.Ano = ") + n(HastaAno) + QStringLiteral(" AND N.Mes <= ") + n(HastaMes)
              + QStringLiteral(")) AND ");
    // The subquery drops the ordinary payslips of a contract too, when that same contract has a
    // settlement in the same year with an income-tax base other than 0. The join asks for a
    // contract in HCONTRAT with the payslip's start date.
    auto nominas = Consulta(
        this,
        QStringLiteral("SELECT N.DiasDeAlta,N.DiasILTEnfermedad,N.DiasILTAccidente,N.DiasILTMaternidad,N.DiasNoRetribuidos,"
                       "N.DiasNoRetribuidosNoCotiza,N.DiasRegulacion,N.DiasDeVacaciones FROM NOMINA N JOIN HCONTRAT H  ON "
                       "N.CodigoOperario = H.CodigoOperario WHERE N.CodigoOperario = ")
            + n(CodigoOperario) + QStringLiteral(" AND ") + periodo
            + QStringLiteral("N.FechaInicioContrato = H.FechaInicioContrato  AND N.TipoNomina <> ")
            + Literal(QStringLiteral("Atrasos")) + QStringLiteral(" AND N.TipoNomina NOT LIKE ")
            + Literal(QStringLiteral("Finiquito%"))
            + QStringLiteral(" AND N.CodigoOperario NOT IN (SELECT DISTINCT N2.CodigoOperario FROM NOMINA N2 WHERE "
                             "N2.FechaInicioContrato = N.FechaInicioContrato  AND N2.TipoNomina LIKE ")
            + Literal(QStringLiteral("Finiquito%"))
            + QStringLiteral(" AND N2.Ano = N.Ano AND N2.BaseIRPF <> 0  AND N2.CodigoOperario = N.CodigoOperario)"));
    // If the query fails, the day counts by situation stay at 0 and only the span's length is
    // delivered.
    if (nominas)
        for (nominas->First(); !nominas->Eof(); nominas->Next()) dias.Sumar(nominas.get());
    dias.Entregar(DiasTotales, DiasAlta, DiasNoRetribuidos, DiasNoRetribuidosNoCotizables, DiasRegulacion, DiasEnfermedad,
                  DiasAccidente, DiasMaternidad, DiasVacaciones, DiasERE);
}

// Follows the same exclusions as CalcularDiasOperario, but walks the shared Nomina table row by
// row and can keep to one contract. The table's previous position, index and range are lost, so a
// caller in the middle of reading Nomina must not count on them.
void TMDNominas::CalcularDiasOperarioPagaFiniquito(int CodigoOperario, int DesdeAno, int DesdeMes, int HastaAno,
                                                   int HastaMes, TDateTime FechaInicioContrato, int &DiasTotales,
                                                   int &DiasAlta, int &DiasNoRetribuidos,
                                                   int &DiasNoRetribuidosNoCotizables, int &DiasRegulacion,
                                                   int &DiasEnfermedad, int &DiasAccidente, int &DiasMaternidad,
                                                   int &DiasVacaciones, int &DiasERE)
{
    Dias dias;
    // If Personal does not open or lacks the operator, all ten results are 0, the span's length
    // included; CalcularDiasOperario would still count the real days.
    if (AbrirEIniciarTabla(Personal) && Personal->FindKey({Variant(CodigoOperario)})) {
        Nomina->Close();
        Nomina->SetIndexName(QStringLiteral("Clave1"));
        // The bounds are operator, year and month together, so the walk covers the payslips from
        // the first month to the last for this operator only.
        Nomina->SetRange({TVarRec(CodigoOperario), TVarRec(DesdeAno), TVarRec(DesdeMes)},
                         {TVarRec(CodigoOperario), TVarRec(HastaAno), TVarRec(HastaMes)});
        Nomina->Open();
        for (Nomina->First(); !Nomina->Eof(); Nomina->Next()) {
            const TDateTime inicioContrato = FechaCampo(Nomina, QStringLiteral("FechaInicioContrato"));
            // A contract start date of 0 accepts every contract.
            if (FechaInicioContrato != 0 && inicioContrato != FechaInicioContrato) continue;
            const QString tipo = TextoCampo(Nomina, QStringLiteral("TipoNomina"));
            if (tipo == QLatin1String("Atrasos")) continue;
            // A contract settled with an income-tax base in the payslip's year.
            if (HayFila(QStringLiteral("SELECT CodigoOperario FROM NOMINA WHERE ")
                        + RangoFechas(QStringLiteral("FechaInicioContrato"), inicioContrato, inicioContrato)
                        + QStringLiteral("  AND TipoNomina LIKE ") + Literal(QStringLiteral("Finiquito%"))
                        + QStringLiteral("  AND Ano = ") + QString::number(EnteroCampo(Nomina, QStringLiteral("Ano")))
                        + QStringLiteral("  AND BaseIRPF <> 0   AND CodigoOperario = ") + QString::number(CodigoOperario)))
                continue;
            // A settlement payslip gets this far when no settlement of its contract that year has
            // an income-tax base; its own days are still not added.
            if (!EsFiniquito(tipo)) dias.Sumar(Nomina);
        }
        dias.totales = DiasDelPeriodo(Personal, CodigoOperario, DesdeAno, DesdeMes, HastaAno, HastaMes);
        // Lifts the range so that later users of Nomina are not confined to this operator; the
        // index stays on Clave1.
        Nomina->CancelRange();
    }
    dias.Entregar(DiasTotales, DiasAlta, DiasNoRetribuidos, DiasNoRetribuidosNoCotizables, DiasRegulacion, DiasEnfermedad,
                  DiasAccidente, DiasMaternidad, DiasVacaciones, DiasERE);
}
