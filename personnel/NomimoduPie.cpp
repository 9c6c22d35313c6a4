// TMDNominas: the footer of a payslip (its totals summed from its lines) and the chain that
// recalculates its bases, rates, solidarity contribution and net pay in a fixed order; the
// prorated extra pays of a payslip and the deletion of a payslip with its dependent rows.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"

using namespace nominas;

namespace {

// The payslip's key as the conditions of a statement, its pieces joined by `union_`.
QString CondicionNomina(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina, const QString &union_)
{
    // The separator must bring its own spaces, since none are added here. The payslip type is the
    // one text value of the key and goes through Literal.
    return QStringLiteral("CodigoOperario = ") + QString::number(CodigoOperario) + union_ + QStringLiteral("Ano = ")
        + QString::number(AnoActual) + union_ + QStringLiteral("Mes = ") + QString::number(MesActual) + union_
        + QStringLiteral("TipoNomina = ") + Literal(TipoNomina);
}

// The footer's fields that the footer clears, in order.
const char *const kCamposPie[] = {
    "RemuneracionTotal", "ProrrataPE", "BaseTotalCotizacion", "BaseATNormalizada", "BaseATEP", "BaseHEE",
    "BaseHENE", "BaseIRPF", "BaseEspecie", "BasePSV", "DeduccionPSV", "BasePE", "TotalDevengado",
    "TotalDeducir", "Liquido", "ImporteExcesPrimerTramo", "ImporteExcesSegundoTramo", "ImporteExcesTercerTramo"};

} // namespace

// Rebuilds the footer from nothing: clears it, sums the lines, posts, runs the chain of
// CalcularBases and ends with the rebates. It can be repeated on the same payslip because the
// totals start from 0 each time. Both seniority arguments are handed down to CalcularBasePagas,
// where two zeros mean that they have to be looked up.
void TMDNominas::CalculoPieNomina(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                  double PorcentajeAntiguedad, double ImporteAntiguedad)
{
    HContrato->Refresh();
    Base->Refresh();
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    Nomina->Edit();
    // The line sums below and the prorated total in CalcularProrrataPagaExtra add to what the
    // field holds, so an old value would be counted again.
    for (const char *campo : kCamposPie) PonerNumero(Nomina, campo, 0);

    // The company's contribution line to the voluntary provision is made again by the chain.
    if (TipoNomina != QLatin1String("Atrasos") && PSVOperario(CodigoOperario) != 0)
        Leer(QStringLiteral("DELETE FROM LNOMINA WHERE ") + CondicionNomina(CodigoOperario, AnoActual, MesActual, TipoNomina, QStringLiteral("  AND "))
             + QStringLiteral("  AND Descripcion = ") + Literal(QStringLiteral("Aportación Geroa Empresa")));

    // The line-driven totals, by the lines' flags; a line without an amount adds nothing.
    const auto entero = [](int v) { return QString::number(v); };
    // Read after the deletion above, so the removed contribution line does not enter the totals.
    auto lineas = Consulta(
        this, QStringLiteral("SELECT * FROM LNOMINA WHERE CodigoOperario = ") + entero(CodigoOperario) + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("Ano"), entero(AnoActual), entero(AnoActual), QStringLiteral("ftInteger"))
                  + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("Mes"), entero(MesActual), entero(MesActual), QStringLiteral("ftInteger"))
                  + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("TipoNomina"), TipoNomina, TipoNomina, QStringLiteral("ftString")));
    if (lineas) {
        // Accumulates in the record being edited, which is why nothing may post or move Nomina
        // until the lines have been read.
        const auto sumar = [this](const char *campo, double importe) {
            PonerNumero(Nomina, campo, NumeroCampo(Nomina, campo) + importe);
        };
        for (lineas->First(); !lineas->Eof(); lineas->Next()) {
            const double importe = NumeroCampo(lineas.get(), "Importe");
            if (TextoCampo(lineas.get(), "IntervieneSS") == QLatin1String("SI")) sumar("RemuneracionTotal", importe);
            const QString at = TextoCampo(lineas.get(), "IntervieneAT");
            // The two overtime marks count toward the accident base and toward their own base as
            // well: a line of 100 marked "HEE" adds 100 to BaseATEP and 100 to BaseHEE.
            if (at == QLatin1String("SI") || at == QLatin1String("HEE") || at == QLatin1String("HENE")) {
                sumar("BaseATEP", importe);
                if (at == QLatin1String("HEE")) sumar("BaseHEE", importe);
                if (at == QLatin1String("HENE")) sumar("BaseHENE", importe);
            }
            // The flags are independent of each other, so one line can add its amount to several
            // totals.
            if (TextoCampo(lineas.get(), "IntervieneIRPF") == QLatin1String("SI")) sumar("BaseIRPF", importe);
            if (TextoCampo(lineas.get(), "RetribucionEspecie") == QLatin1String("SI")) sumar("BaseEspecie", importe);
        }
        lineas.reset();
    }
    // CalcularBases finds the payslip again and reads part of it through SQL, so the totals must
    // be in the table before it starts.
    Nomina->Post();

    const int c = EnteroCampo(Nomina, QStringLiteral("CodigoOperario"));
    const int a = EnteroCampo(Nomina, QStringLiteral("Ano"));
    const int m = EnteroCampo(Nomina, QStringLiteral("Mes"));
    const QString t = TextoCampo(Nomina, "TipoNomina");
    CalcularBases(c, a, m, t, 0, PorcentajeAntiguedad, ImporteAntiguedad);

    // Every later step works on posted data: the payslip is found again.
    if (!LocalizarNomina(c, a, m, t)) return;
    if (NumeroCampo(Nomina, "IncContratoInferior7Dias") != 0) {
        IncrementoContratoInferior7Dias(c, a, m, t);
        // The increment works on the payslip by its key, so the record is located again before its
        // contract number is read.
        if (!LocalizarNomina(c, a, m, t)) return;
    }
    const int numeroContrato = EnteroCampo(Nomina, QStringLiteral("NumeroContrato"));
    // Under both settings the ceiling comes last, because it can only limit rebate lines that have
    // already been calculated. The new system checks this one payslip type; the other first
    // applies its three separate rebates and then checks the month without a type.
    if (TextoCampo(Parametros, "NuevoSistemaBonificacion") == QLatin1String("SI")) {
        CalculaBonificacionesNuevo(c, a, m, numeroContrato, t);
        ComprobarMaximoBonificacionesNuevo(c, a, m, t);
    } else {
        BonificacionMayores60(c, a, m, t);
        PorReduccionCCExceptoIT(c, a, m, t);
        BonificacionERE(c, a, m, t);
        CalculaBonificacionesNuevo(c, a, m, numeroContrato, t);
        ComprobarMaximoBonificaciones(c, a, m);
    }
}

// Each step uses what the earlier ones stored: prorated pays, accident base, contribution bases,
// rates and amounts, and finally net pay. Changing the order would calculate on figures from
// before this run.
void TMDNominas::CalcularBases(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                               double /*PorcentajeAtrasos*/, double PorcentajeAntiguedad, double ImporteAntiguedad)
{
    // An extra payslip accrues no extra pays and skips the contribution bases, going straight to
    // the rates and amounts.
    if (TipoNomina != QLatin1String("Extra")) {
        CalculoProrrata(CodigoOperario, AnoActual, MesActual, TipoNomina, PorcentajeAntiguedad, ImporteAntiguedad);
        CalcularBaseATNormalizada(CodigoOperario, AnoActual, MesActual, TipoNomina);
        CalcularBasesCotizacion(CodigoOperario, AnoActual, MesActual, TipoNomina);
    }
    CalcularTiposEImportes(CodigoOperario, AnoActual, MesActual, TipoNomina);

    const bool psv = PSVOperario(CodigoOperario) != 0;
    // From 2014 the provision deduction is itself added as a concept, which alters the bases it
    // came from. The bases and amounts are therefore calculated a second time, once and not until
    // they settle; the prorated pays are not repeated.
    if (AnoActual > 2013 && psv) {
        const double deduccion =
            Numero(QStringLiteral("SELECT DeduccionPSV FROM NOMINA WHERE ")
                   + CondicionNomina(CodigoOperario, AnoActual, MesActual, TipoNomina, QStringLiteral("  AND ")));
        if (deduccion != 0) {
            IncorporarConceptoGeroa(CodigoOperario, AnoActual, MesActual, TipoNomina, deduccion);
            CalcularBaseATNormalizada(CodigoOperario, AnoActual, MesActual, TipoNomina);
            CalcularBasesCotizacion(CodigoOperario, AnoActual, MesActual, TipoNomina);
            CalcularTiposEImportes(CodigoOperario, AnoActual, MesActual, TipoNomina);
        }
    }
    // Runs for any year, and after the second calculation so that it works on the final bases.
    if (psv) RecalculaGeroa(CodigoOperario, AnoActual, MesActual, TipoNomina);

    // An operator missing from PERSONAL counts as not self-employed.
    const bool autonomo = EnteroCampo(Personal, QStringLiteral("CodigoOperario")) == CodigoOperario
                          && TextoCampo(Personal, "TipoCotizacion") == QLatin1String("Autonomo");
    if (!autonomo) CotizacionAdicionalSolidaridad(CodigoOperario, AnoActual, MesActual, TipoNomina);
    // Comes last so that net pay takes in the deductions left by the previous steps, the
    // solidarity contribution included.
    CalcularLiquido(CodigoOperario, AnoActual, MesActual, TipoNomina);
}

void TMDNominas::CalculoProrrata(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                 double PorcentajeAntiguedad, double ImporteAntiguedad)
{
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    // Extra and settlement payslips accrue no prorated pays, so they leave before BasePE is
    // touched.
    if (TipoNomina == QLatin1String("Extra") || EsFiniquito(TipoNomina)) return;
    Nomina->Edit();
    // CalcularBasePagas adds to this field, so it has to start from 0.
    PonerNumero(Nomina, "BasePE", 0);
    CalcularBasePagas(CodigoOperario, AnoActual, MesActual, TipoNomina, PorcentajeAntiguedad, ImporteAntiguedad);
    // CalcularBasePagas leaves its result unposted, and the next call locates the payslip again
    // and opens its own edit.
    Nomina->Post();
    CalcularProrrataPagaExtra(CodigoOperario, AnoActual, MesActual, TipoNomina, 0);
}

bool TMDNominas::EliminaNominaMes(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    const QString condicion = CondicionNomina(CodigoOperario, Ejercicio, Mes, TipoNomina, QStringLiteral(" AND "));
    // The header, its lines, its bonus lines and its tranches go together or not at all; inside
    // the caller's unit of work, that one answers.
    const bool propia = !TransaccionEnCurso && !fGENEINIC->Database->InTransaction();
    // If the transaction cannot be started, nothing has been deleted yet and the caller gets
    // false.
    if (propia && !fGENEINIC->IniciarTransaccion()) return false;
    bool correcto = true;
    // The same condition serves the four tables because they share the payslip's key columns. The
    // first failure ends the loop, leaving the rest to the rollback.
    for (const char *tabla : {"NOMINA", "LNOMINA", "LBONIFIC", "LTRAMOS"}) {
        if (Leer(QStringLiteral("DELETE FROM ") + QLatin1String(tabla) + QStringLiteral(" WHERE ") + condicion).fallo) {
            correcto = false;
            break;
        }
    }
    if (propia) {
        // A commit that fails also turns the result into false, so true means here that the
        // deletion is final.
        if (correcto) correcto = fGENEINIC->FinalizarTransaccion();
        else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!correcto) {
        // The outer unit of work is not closed from here; the flag tells it that one of its steps
        // failed. In that case, a result of true means that the statements ran, not that they are
        // committed.
        ErrorEnTransaccion = true;
    }
    // The rows were deleted through SQL, which an open Nomina does not notice until it is read
    // again.
    if (Nomina->Active()) Nomina->Refresh();
    return correcto;
}
