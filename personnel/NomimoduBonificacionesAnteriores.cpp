// TMDNominas: the rebates of the older rebate system: the employment-regulation rebate stored on
// the payslip, and the ceiling that keeps the rebates of an operator's month within what a
// rebate of all their rebatable contributions is worth.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <algorithm>

using namespace nominas;

namespace {

// Compared for equality with HBONIFIC.Tipo, so it must match the stored text character for
// character, number prefix included.
const QString kTipoERE = QStringLiteral("28-Bonificaciones por Exped.Regulacion Empleo");

// The last day on which a contract started under the part-time rules of before 2010.
const TDateTime kReduccionAnterior = EncodeDate(2009, 12, 30);

} // namespace

// Stores round(round(rate * BaseRegulacionCC / 100) * percentage / 100) in the payslip's
// BonificacionERE. With a net rate of 23, a base of 1000 and a rebate of 50 percent, that is 230
// and then 115. A payslip that cannot be opened or found is left as it is, without a message.
void TMDNominas::BonificacionERE(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!AbrirEIniciarTabla(Nomina)) return;
    Nomina->Refresh();
    if (!Nomina->FindKey({Variant(CodigoOperario), Variant(AnoActual), Variant(MesActual), Variant(TipoNomina)})) return;
    const int ano = EnteroCampo(Nomina, QStringLiteral("Ano"));
    const int mes = EnteroCampo(Nomina, QStringLiteral("Mes"));
    // Moves Base to the row valid on the first of the payslip's month; CCEmpresa is read from that
    // row below.
    BuscaBasesYTipos(Base, ano, mes);
    const TDateTime finDeMes = ObtenerFinDeMes(EncodeDate(ano, mes, 1));

    // The contract's regulation rebate, read typed; a failed statement is no rebate.
    double porcentaje = 0;
    TDateTime fin = 0;
    auto rebaja = Consulta(this, QStringLiteral("SELECT TOP 1 Porcentaje, FechaFin FROM HBONIFIC   WHERE CodigoOperario = ")
                                     + TextoCampo(Nomina, QStringLiteral("CodigoOperario"))
                                     + QStringLiteral("  AND NumeroContrato = ")
                                     + QString::number(EnteroCampo(Nomina, QStringLiteral("NumeroContrato")))
                                     + QStringLiteral("  AND Tipo = ") + Literal(kTipoERE));
    if (rebaja && !rebaja->IsEmpty()) {
        porcentaje = NumeroCampo(rebaja.get(), "Porcentaje");
        // Without a rebate row, or with a percentage of 0, fin stays 0 and passes the date test
        // below, so the payslip gets a 0 that replaces any earlier amount.
        if (porcentaje != 0) fin = FechaCampo(rebaja.get(), QStringLiteral("FechaFin"));
    }
    // An open rebate (no end, or the empty date) runs on; an ended one only when it reaches
    // the month's end.
    if (fin != 0 && fin < finDeMes) return;

    double equidadEmpresa = 0, equidadOperario = 0;
    CuotaEquidadIntergeneracional(AnoActual, equidadEmpresa, equidadOperario);
    // The employer's intergenerational-equity share is taken off the rate first, so the rebate is
    // not computed on it.
    const double tipo = NumeroCampo(Base, "CCEmpresa") - equidadEmpresa;
    // Editing starts only after the last early return, so none of them leaves Nomina in edit
    // state.
    Nomina->Edit();
    PonerNumero(Nomina, "BonificacionERE",
                RedondeoNomina(RedondeoNomina(tipo * NumeroCampo(Nomina, "BaseRegulacionCC") / 100) * porcentaje / 100));
    Nomina->Post();
}

// Works on the current rows of NominaAux, HContrato and Personal, so the caller must place all
// three first. The contract's monthly amount is cut for part-time work and then spread over the
// days that carry the rebate: 90 with divisor 30 and 20 days gives 60.
double TMDNominas::ImporteBonificacionContrato()
{
    const double importeContrato = NumeroCampo(HContrato, "ImporteBonificacion");
    double importe = importeContrato;

    const TDateTime primero = EncodeDate(EnteroCampo(NominaAux, QStringLiteral("Ano")), EnteroCampo(NominaAux, QStringLiteral("Mes")), 1);
    // A commercial month counts 30 days whatever its length; otherwise the divisor is the natural
    // days from the first to the last of the payslip's month.
    const int divisor = EsMesComercial(TextoCampo(Personal, "TipoCotizacion"))
                            ? 30
                            : DiasCalendario(QStringLiteral("Naturales"), EnteroCampo(Personal, QStringLiteral("CodigoCalendario")),
                                             primero, ObtenerFinDeMes(primero));

    // The part-time cut, but for the training and apprenticeship keys.
    const QString clave = TextoCampo(HContrato, "ClaveColectivo");
    if (clave != QLatin1String("0016") && clave != QLatin1String("4204") && clave != QLatin1String("4208")) {
        const double r = NumeroCampo(HContrato, "PorcentajeReduccionJornad");
        // Later contracts keep their working share plus 30 points, capped at 100: a reduction of
        // 50 keeps 80 percent, one of 20 would give 110 and keeps it all. Older ones go by bands
        // whose upper limit belongs to the band: exactly 50 still keeps 75 percent, and up to 25
        // nothing is cut.
        if (FechaCampo(HContrato, QStringLiteral("FechaInicioContrato")) > kReduccionAnterior) {
            if (r != 0) importe = RedondeoNomina(importeContrato * std::min(100.0, 100 - r + 30)) / 100;
        } else if (r > 25 && r <= 50) {
            importe = RedondeoNomina(importeContrato * 75) / 100;
        } else if (r > 50 && r <= 75) {
            importe = RedondeoNomina(importeContrato * 50) / 100;
        } else if (r > 75 && r < 100) {
            importe = RedondeoNomina(importeContrato * 25) / 100;
        }
    }

    // The days that carry the rebate; a regulation of the whole working time counts its days.
    const auto N = [this](const char *campo) { return NumeroCampo(NominaAux, campo); };
    double dias = N("DiasDeAlta") + N("DiasILTEnfermedad") + N("DiasILTAccidente") + N("DiasILTMaternidad")
                  + N("DiasILTMaternidadParcial");
    // The instruction is compared as text, so only the exact value 100 adds the regulation days; a
    // partial regulation adds none.
    if (GetValorInstruccionOperario(EnteroCampo(NominaAux, QStringLiteral("CodigoOperario")),
                                    QStringLiteral("%RegulacionEmpleo"))
        == QLatin1String("100"))
        dias += N("DiasRegulacion");
    // A month without calendar days has no day to carry the rebate.
    if (divisor == 0) return 0;
    return RedondeoNomina(importe / divisor * dias);
}

// Each payslip of the operator's month is checked against its own ceiling. The percentage rebate
// is counted first, then the over-60 bonus, then the contract's fixed amount, and what no longer
// fits is cut.
void TMDNominas::ComprobarMaximoBonificaciones(int CodigoOperario, int AnoActual, int MesActual)
{
    if (!ModuloDatos || !ModuloDatos->AbrirEIniciarTablaOK(NominaAux)) return;
    NominaAux->Refresh();
    // The range fixes operator, year and month but leaves TipoNomina open, so payslips of every
    // type in that month are visited.
    NominaAux->SetRange({TVarRec(CodigoOperario), TVarRec(AnoActual), TVarRec(MesActual)},
                        {TVarRec(CodigoOperario), TVarRec(AnoActual), TVarRec(MesActual)});
    // Takes its key from the current NominaAux row and adds the two bonus results; the two
    // reductions are received but not counted.
    const auto Suma = [this](const QString &tipo, double porcentaje) {
        double bonificacion = 0, reduccion = 0, bonificacion126 = 0, reduccion126 = 0;
        CalculaBonificacion(EnteroCampo(NominaAux, QStringLiteral("CodigoOperario")), EnteroCampo(NominaAux, QStringLiteral("Ano")),
                            EnteroCampo(NominaAux, QStringLiteral("Mes")), TextoCampo(NominaAux, "TipoNomina"), tipo, porcentaje,
                            false, bonificacion, reduccion, bonificacion126, reduccion126);
        return bonificacion + bonificacion126;
    };
    try {
        EnUnidadDeTrabajo([&] {
            for (NominaAux->First(); !NominaAux->Eof(); NominaAux->Next()) {
                // The payslip's contract and operator.
                const bool hayContrato = AbrirEIniciarTabla(HContrato)
                                         && HContrato->FindKey({Variant(CodigoOperario),
                                                                Variant(EnteroCampo(NominaAux, QStringLiteral("NumeroContrato")))});
                // ImporteBonificacionContrato reads the contribution type and the calendar from
                // this row.
                if (AbrirEIniciarTabla(Personal)) Personal->FindKey({Variant(CodigoOperario)});
                const QString tipoBonificacion = TextoCampo(NominaAux, "TipoBonificacion");
                if (hayContrato && NumeroCampo(HContrato, "ImporteBonificacion") != 0
                    && tipoBonificacion != QLatin1String("Ninguna")) {
                    // Recomputed before the ceiling is applied, because the last comparison below
                    // reads the stored ImporteBonificacion.
                    const double importe = ImporteBonificacionContrato();
                    NominaAux->Edit();
                    PonerNumero(NominaAux, "ImporteBonificacion", importe);
                    NominaAux->Post();
                }

                // The ceiling is what the same calculation yields for a full rebate at 100
                // percent.
                const double maximo = Suma(QStringLiteral("BonificacionMaxima"), 100);
                double aplicado = 0;
                if (tipoBonificacion == QLatin1String("Bonificacion"))
                    aplicado = Suma(tipoBonificacion, NumeroCampo(NominaAux, "PorcentajeBonificacion"));
                // Past this point maximo is greater than aplicado, so the differences stored below
                // are positive.
                if (maximo <= aplicado) continue;
                // With a ceiling of 300, 100 applied and an over-60 bonus of 250, the bonus is cut
                // to 200 and the other two amounts become 0, as nothing is left for them.
                if (maximo < NumeroCampo(NominaAux, "ImporteBonificacion60") + aplicado) {
                    NominaAux->Edit();
                    PonerNumero(NominaAux, "ImporteBonificacion60", maximo - aplicado);
                    PonerNumero(NominaAux, "ImporReduccionCCExceptoIT", 0);
                    PonerNumero(NominaAux, "ImporteBonificacion", 0);
                    NominaAux->Post();
                } else {
                    aplicado += NumeroCampo(NominaAux, "ImporteBonificacion60");
                }
                // With a ceiling of 300, 100 applied and an over-60 bonus of 50, aplicado is now
                // 150, so a contract amount of 200 is cut to 150.
                if (maximo < NumeroCampo(NominaAux, "ImporteBonificacion") + aplicado) {
                    NominaAux->Edit();
                    PonerNumero(NominaAux, "ImporteBonificacion", maximo - aplicado);
                    NominaAux->Post();
                }
            }
            return true;
        });
    } catch (...) {
        // NominaAux is a member that outlives this call; without this it would stay limited to one
        // operator's month after an exception.
        NominaAux->CancelRange();
        throw;
    }
    NominaAux->CancelRange();
}
