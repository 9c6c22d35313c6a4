// TMDNominas: what the pricing of a rebate line works from (its payslip, total days, rebate
// period and days, contract kind), and the steps that price it from an amount: the flat
// contribution, the contract's amount reduced by the working time, whole and monthly
// amounts split by days, and the exempt first 500 euros. No step divides by zero days.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "personnel/NomimoduLineaBonificacion.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"

#include <cmath>

using namespace nominas;

// Pricing a rebate line starts by gathering its facts from the pending row, its payslip and the
// contribution tranches into one LineaBonificacion, which the later steps read and complete. If
// the month is outside 1 to 12 or no payslip is found, the result is false and pricing stops
// there. PrecioImporteFijo then stores the contract's amount A and the working-time percentage W
// in that structure, so it has to run before PrecioPrimeros500, which depends on both. Amounts go
// into the pending row as they are worked out, and a later step may overwrite an earlier one;
// posting is left to the caller.
bool TMDNominas::PrepararLineaBonificacion(TKRMTable *Tabla, LineaBonificacion &l)
{
    const int operario = EnteroCampo(Tabla, QStringLiteral("CodigoOperario"));
    const QString tipoNomina = TextoCampo(Tabla, QStringLiteral("TipoNomina"));
    l.ano = EnteroCampo(Tabla, QStringLiteral("Ano"));
    l.mes = EnteroCampo(Tabla, QStringLiteral("Mes"));
    l.tipo = TextoCampo(Tabla, QStringLiteral("Tipo"));
    l.porcentaje = NumeroCampo(Tabla, QStringLiteral("Porcentaje"));
    const QString clave = QStringLiteral("CodigoOperario = ") + QString::number(operario) + QStringLiteral(" AND Ano = ")
        + QString::number(l.ano) + QStringLiteral(" AND Mes = ") + QString::number(l.mes) + QStringLiteral(" AND TipoNomina = ")
        + Literal(tipoNomina);
    // Checked before the first and last day of the month are built from this number further down.
    if (l.mes < 1 || l.mes > 12) return false;
    l.nomina = Consulta(this, QStringLiteral("SELECT * FROM NOMINA WHERE ") + clave);
    // Without its payslip the line keeps what was copied from the contract.
    if (!l.nomina || l.nomina->IsEmpty()) return false;
    const TDataSet *n = l.nomina.get();
    auto dias = [&](const char *c) { return static_cast<int>(NumeroCampo(n, c)); };
    // Partial maternity days are not part of T, although the amount steps do count them when they
    // share an amount out.
    l.T = dias("DiasDeAlta") + dias("DiasILTEnfermedad") + dias("DiasILTAccidente") + dias("DiasILTMaternidad") + dias("DiasRegulacion");
    l.baseATEP = NumeroCampo(n, "BaseATEP");
    // The call also returns the worker's share, which the pricing of a rebate has no use for. A
    // payslip with Ejercicio 0 takes the rate of the line's own year.
    double operarioEquidad = 0;
    CuotaEquidadIntergeneracional(EnteroCampo(n, QStringLiteral("Ejercicio")) ? EnteroCampo(n, QStringLiteral("Ejercicio")) : l.ano,
                                  l.equidad, operarioEquidad);

    // Rebate period within the month.
    const TDateTime primero = EncodeDate(l.ano, l.mes, 1);
    const TDateTime ultimo = ObtenerFinDeMes(primero);
    l.inicio = primero;
    l.fin = ultimo;
    // The time of day is dropped so that differences between dates are whole days. The rebate is
    // then clipped to the month; an end date of 0 means it has no end and runs to the last day.
    const TDateTime inicio = std::floor(FechaCampo(Tabla, QStringLiteral("FechaInicio")));
    const TDateTime fin = std::floor(FechaCampo(Tabla, QStringLiteral("FechaFin")));
    if (inicio > l.inicio) l.inicio = inicio;
    if (fin != 0 && fin < l.fin) l.fin = fin;

    // A later line for older workers counts its days without the extra one.
    const QString primera = Valor(QStringLiteral("SELECT Linea FROM LBONIFIC WHERE ") + clave + QStringLiteral(" AND Tipo IN (")
                                  + Literal(QStringLiteral("16-Bonificacion Mayores 60 años")) + QStringLiteral(", ")
                                  + Literal(QStringLiteral("06-Trabajadores de 59 años de edad y 5 o más años")) + QStringLiteral(", ")
                                  + Literal(QStringLiteral("17-Reduccion CC excepto IT Mayores 65 años")) + QStringLiteral(") ORDER BY Linea ASC"));
    // Only line numbers are compared, so the earlier line has to be stored already.
    // CalculaBonificacionesNuevo sees to that by posting its lines one by one in order of Linea.
    const bool posterior = !primera.isEmpty() && EnteroCampo(Tabla, QStringLiteral("Linea")) > primera.toInt();

    const QString tipoCotizacion = TextoCampo(n, QStringLiteral("TipoCotizacion"));
    const bool mensual = tipoCotizacion == QLatin1String("Mensual");
    // Both ends count: from the 10th to the 25th is 16 days. A settlement payslip takes its total
    // days instead.
    int D = EsFiniquito(TextoCampo(n, QStringLiteral("TipoNomina"))) ? l.T : static_cast<int>(l.fin - l.inicio) + 1;
    if (mensual && posterior && l.mes != 2 && l.mes != 4 && l.mes != 6 && l.mes != 9 && l.mes != 11)
        D = static_cast<int>(l.fin - l.inicio);
    // Monthly contribution works with a month of 30 days. A whole February becomes 28 + 2 or 29 +
    // 1 = 30, and a rebate from 15 February of a common year counts 14 + 2 = 16.
    if (mensual && l.fin == ultimo) {
        if (l.mes == 2) D += EsBisiesto(l.ano) ? 1 : 2;
        if (D == 31) D = 30;
    }
    // The payslip's days are a ceiling except when the period ends in February, where the days
    // just added would otherwise be cut off again.
    if (D > l.T && MonthOf(l.fin) != 2) D = l.T;
    if (D == 31) D = 30;
    // This second ceiling adds up the operator's tranches of the month over all payslip kinds,
    // leaving out total strike.
    const int tope = Entero(QStringLiteral("SELECT SUM(DiasDeCotizacion) FROM LTRAMOS WHERE CodigoOperario = ") + QString::number(operario)
                            + QStringLiteral(" AND Ano = ") + QString::number(l.ano) + QStringLiteral(" AND Mes = ") + QString::number(l.mes)
                            + QStringLiteral(" AND Tipo <> ") + Literal(QStringLiteral("Huelga Total")));
    if (D > tope) D = tope;
    // Looks for maternity tranches that begin on the rebate's own start date, before clipping to
    // the month. When their days are not 0 they replace D after every ceiling, so this is the one
    // way D can still be 31.
    const int maternidad = Entero(QStringLiteral("SELECT SUM(DiasDeCotizacion) FROM LTRAMOS WHERE ") + clave + QStringLiteral(" AND Tipo = ")
                                  + Literal(QStringLiteral("Maternidad")) + QStringLiteral(" AND ")
                                  + RangoFechas(QStringLiteral("FechaInicio"), inicio, inicio));
    if (maternidad != 0) D = maternidad;
    l.D = D;

    l.tipoContrato = Valor(QStringLiteral("SELECT TipoContrato FROM CONTRATO WHERE Codigo = ")
                           + QString::number(EnteroCampo(n, QStringLiteral("CodigoContrato"))));
    return true;
}

// Works in three stages on the same Importe field: the flat contribution, the contract amount
// taken whole, and the monthly amount split by days. The line's kind decides which of them writes.
// A and W are set for every kind, because PrecioPrimeros500 needs them afterwards.
void TMDNominas::PrecioImporteFijo(TKRMTable *Tabla, LineaBonificacion &l)
{
    const TDataSet *n = l.nomina.get();
    auto num = [&](const char *c) { return NumeroCampo(n, c); };
    auto poner = [&](const char *c, double v) { PonerNumero(Tabla, c, v); };
    const double ccEmpresa = NumeroCampo(Base, "CCEmpresa");
    // These three arrays run in parallel: the same index gives the field to write, its base and
    // its days, so a new situation must be added at the same place in each.
    const char *leaveCampos[] = {"BonificacionEnfermedad", "BonificacionAccidente", "BonificacionMaternidad", "BonificacionMaternidadPar",
                                 "BonificacionRegulacion"};
    const char *leaveBases[] = {"BaseILTEnfermedad", "BaseILTAccidente", "BaseILTMaternidad", "BaseILTMaternidadParcial", "BaseRegulacionCC"};
    const char *leaveDias[] = {"DiasILTEnfermedad", "DiasILTAccidente", "DiasILTMaternidad", "DiasILTMaternidadParcial", "DiasRegulacion"};

    // Flat contribution.
    if (l.tipo == QLatin1String("31-Reducciones RDL-3/2014")) {
        // Read before the field is overwritten below: at this point Importe still holds the flat
        // amount copied from the contract.
        const double F = NumeroCampo(Tabla, "Importe");
        const TDateTime inicio = std::floor(FechaCampo(Tabla, QStringLiteral("FechaInicio")));
        const TDateTime fin = std::floor(FechaCampo(Tabla, QStringLiteral("FechaFin")));
        auto enElMes = [&](TDateTime f) { return f != 0 && YearOf(f) == l.ano && MonthOf(f) == l.mes; };
        // N is the days of the flat amount, out of 30. A rebate running from 11 April into May
        // gives 30 - 11 + 1 = 20, so a flat amount of 90 becomes 60.
        double N = 30;
        if (inicio < l.inicio && enElMes(fin)) N = fin - l.inicio + 1;
        if (enElMes(inicio) && fin > l.fin) N = l.fin - inicio + 1;
        const double Fp = RedondeoNomina(F / 30 * N);
        const double diasAlta = num("DiasDeAlta");
        // X is the ceiling for the whole line: the company's quota on the full base less the flat
        // amount, brought from the active days to the rebate days.
        double X = RedondeoNomina(num("BaseTarifa") * (ccEmpresa - l.equidad) / 100) - Fp;
        if (diasAlta != 0) X = X / diasAlta * l.D;
        if (F != 0) {
            double importe = diasAlta != 0 ? RedondeoNomina((num("BaseATNormalizada") - num("BaseBajaCC")) * (ccEmpresa - l.equidad) / 100) - Fp : 0;
            for (int i = 0; i < 5; ++i) {
                const double d = num(leaveDias[i]);
                if (d != 0) poner(leaveCampos[i], RedondeoNomina(num(leaveBases[i]) / d * N * (ccEmpresa - 0.5) / 100) - Fp);
            }
            double L = 0;
            // Adds the leave amounts back from the row, including those this loop did not write,
            // which is why they must start at 0.
            for (const char *c : leaveCampos) L += NumeroCampo(Tabla, c);
            // The active part gives way when the total passes the ceiling: with X 300, leave 80
            // and 250 for the active days, Importe becomes 220.
            if (importe + L > X) importe = X - L;
            poner("Importe", importe);
        }
    }

    // The contract's amount, reduced by the working time.
    l.A = Numero(QStringLiteral("SELECT Importe FROM HBONIFIC WHERE CodigoOperario = ") + QString::number(EnteroCampo(n, QStringLiteral("CodigoOperario")))
                 + QStringLiteral(" AND NumeroContrato = ") + QString::number(EnteroCampo(n, QStringLiteral("NumeroContrato")))
                 + QStringLiteral(" AND Linea = ") + QString::number(EnteroCampo(Tabla, QStringLiteral("Linea"))));
    // With this key A stays unreduced, and W at 0 makes PrecioPrimeros500 give 0, since it rejects
    // anything under 50.
    if (TextoCampo(Tabla, "ClaveColectivo") == QLatin1String("0016")) {
        l.W = 0;
    } else {
        l.W = TextoCampo(Parametros, "DesactivaRedConceptos") == QLatin1String("SI")
            ? 100
            : 100 - NumeroCampo(HContrato, "PorcentajeReduccionJornad");
        // With a 25 percent reduction W is 75, and an amount of 200 becomes 150.
        if (l.W < 100) l.A = RedondeoNomina(l.W * l.A / 100);
    }

    // The whole contract amount.
    for (const char *t : {"10-Bonificacion Formacion Teorica Presencial", "11-Bonificacion Formacion Teorica a Distancia",
                          "18-Reducción por Exención de desempleo", "26-Reducciones REA Cuantía mensual", "27-Reducciones REA Jornadas reales",
                          "29-Reducciones SEA. Contingencias comunes", "30-Reducciones. SEA Desempleo"})
        if (l.tipo == QString::fromUtf8(t)) poner("Importe", l.A);

    // The monthly amount split by days.
    bool mensual = false;
    for (const char *t : {"13-Bonificacion Centros Especiales Empleo", "22-Programa Fomento Empleo desde 6/2006 (Importe)", "32-Garantía juvenil",
                          "33-Bonificación Tutorías"})
        mensual = mensual || l.tipo == QString::fromUtf8(t);
    // With no contract amount the row keeps what it had.
    if (mensual && l.A != 0) {
        const double a = l.A / 30;
        // Leave days are taken out of D so that they are not paid twice. With A 300, D 30 and 5
        // days of sickness, Importe gets 25 x 10 = 250 and BonificacionEnfermedad 50.
        double Da = l.D;
        for (const char *d : leaveDias) Da -= num(d);
        // On daily contribution a February worked in full is raised to 30 days, so it earns the
        // whole monthly amount.
        if (TextoCampo(n, "TipoCotizacion") == QLatin1String("Diaria") && l.mes == 2 && Da == (EsBisiesto(l.ano) ? 29 : 28)) Da = 30;
        poner("Importe", RedondeoNomina(a * Da));
        for (int i = 0; i < 5; ++i) poner(leaveCampos[i], RedondeoNomina(num(leaveDias[i]) * a));
    }
}

// Finds the exempt part of the base, applies the company's rate to it, reduces the result by the
// working time and shares it over the days of each situation. Needs A and W from
// PrecioImporteFijo.
void TMDNominas::PrecioPrimeros500(TKRMTable *Tabla, const LineaBonificacion &l)
{
    if (l.tipo != QLatin1String("34-Tarifa Reducida 500 primeros euros") && l.tipo != QLatin1String("22-Bonificacion primeros 500 euros"))
        return;
    const TDataSet *n = l.nomina.get();
    auto num = [&](const char *c) { return NumeroCampo(n, c); };
    const double base = num("BaseTarifa");
    const double A = l.A;
    const int D = l.D;
    double E;
    // A base that does not exceed A is exempt in full, whatever the days. Above it A is prorated:
    // with A 500 and 15 days, 250 is exempt.
    if (base <= A) E = base;
    else if (D == 31) E = RedondeoNomina(D * (A / 31));
    else if (D == 29 && EsBisiesto(l.ano)) E = RedondeoNomina(A / 29 * D);
    else if (D == 28 && !EsBisiesto(l.ano)) E = RedondeoNomina(A / 28 * D);
    else E = RedondeoNomina(A / 30 * D);
    double importe = RedondeoNomina((NumeroCampo(Base, "CCEmpresa") - l.equidad) * E / 100);
    // Under half of the working time nothing is exempt. From 50 up to 100 the reduction percentage
    // is taken off: 100 with a 25 percent reduction leaves 75.
    if (l.W < 50) importe = 0;
    else if (l.W != 100) importe -= RedondeoNomina(importe * NumeroCampo(HContrato, "PorcentajeReduccionJornad")) / 100;
    // Paired by index with the day columns below; active days go to Importe.
    const char *campos[] = {"Importe", "BonificacionEnfermedad", "BonificacionAccidente", "BonificacionMaternidad", "BonificacionMaternidadPar",
                            "BonificacionRegulacion"};
    const char *dias[] = {"DiasDeAlta", "DiasILTEnfermedad", "DiasILTAccidente", "DiasILTMaternidad", "DiasILTMaternidadParcial", "DiasRegulacion"};
    double S = 0;
    for (const char *d : dias) S += num(d);
    // Without days there is nothing to split: every share is 0.
    const double b = S != 0 ? importe / S : 0;
    // An amount of 60 over 20 active and 10 sick days is 2 a day: 40 to Importe and 20 to
    // BonificacionEnfermedad. Each share is rounded by itself, so their sum can differ slightly
    // from the amount.
    for (int i = 0; i < 6; ++i) PonerNumero(Tabla, campos[i], RedondeoNomina(num(dias[i]) * b));
}
