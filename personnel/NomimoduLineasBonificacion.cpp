// TMDNominas: the rebate lines of a payslip rebuilt from its contract's rebates active in the
// month, and each line priced on its payslip: the rebate days, the percentage rebates on the
// tranches, training contracts, maternity, older workers, employment regulation and the
// unemployment exemption. The steps priced from an amount are in
// NomimoduImportesLineaBonificacion.cpp.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "personnel/NomimoduLineaBonificacion.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"

#include <cmath>

using namespace nominas;

// Rebuilding deletes the payslip's rebate lines and creates them again from the contract's rebates
// that overlap the month, inside one unit of work that is given up if the delete or the read
// fails. Each rebate is copied to a pending row of LBonificacion, priced there by
// ModificaBonificacion and posted before the next, since pricing looks up earlier lines in the
// database. For a settlement the month that selects the rebates comes from the current row of
// Nomina, which must therefore be in place, while the lines are still stored under MesActual.
void TMDNominas::CalculaBonificacionesNuevo(int CodigoOperario, int AnoActual, int MesActual, int NumeroContrato,
                                            const QString &TipoNomina)
{
    int mes = MesActual;
    if (TipoNomina.left(9) == QLatin1String("Finiquito")) {
        bool ok = false;
        // Takes the sixth and seventh characters as the month: a text starting with 2024/03 gives
        // 3. If they are not a number from 1 to 12, MesActual stays.
        const int m = TextoCampo(Nomina, QStringLiteral("NominaFiniquitada")).mid(5, 2).toInt(&ok);
        if (ok && m >= 1 && m <= 12) mes = m;
    }
    const TDateTime primero = EncodeDate(AnoActual, mes, 1);
    const TDateTime ultimo = ObtenerFinDeMes(primero);
    EnUnidadDeTrabajo([&] {
        if (Leer(QStringLiteral("DELETE FROM LBONIFIC WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                 + QStringLiteral(" AND Ano = ") + QString::number(AnoActual) + QStringLiteral(" AND Mes = ")
                 + QString::number(MesActual) + QStringLiteral(" AND TipoNomina = ") + Literal(TipoNomina))
                .fallo)
            return false;
        // A rebate counts when it starts by the last day of the month and does not end before the
        // first. No end date may be stored as null or as the zero date, 30 December 1899, so both
        // are accepted.
        auto filas = Consulta(this, QStringLiteral("SELECT * FROM HBONIFIC WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                                        + QStringLiteral(" AND NumeroContrato = ") + QString::number(NumeroContrato)
                                        + QStringLiteral(" AND FechaInicio <= ") + LiteralFecha(ultimo) + QStringLiteral(" AND ((FechaFin >= ")
                                        + LiteralFecha(primero) + QStringLiteral(") OR (FechaFin = ") + LiteralFecha(EncodeDate(1899, 12, 30))
                                        + QStringLiteral(") OR (FechaFin IS NULL)) ORDER BY Linea"));
        // The contract's rebates unread: the payslip's lines stay as they were.
        if (!filas) return false;
        if (!LBonificacion->Active()) LBonificacion->Open();
        for (filas && (filas->First(), true); filas && !filas->Eof(); filas->Next()) {
            const TDataSet *h = filas.get();
            LBonificacion->Append();
            for (const char *c : {"CodigoOperario", "Linea", "Tipo", "FechaInicio", "FechaFin", "Porcentaje", "Importe", "IntervieneCC",
                                  "IntervieneCP", "ClaveColectivo"}) {
                const TField *origen = h->FindField(QLatin1String(c));
                TField *destino = LBonificacion->FindField(QLatin1String(c));
                // Copying goes by name, so a column lacking on either side is passed over without
                // an error.
                if (!origen || !destino) continue;
                if (origen->IsNull()) {
                    // An amount or percentage left empty counts 0.
                    if (QLatin1String(c) == QLatin1String("Porcentaje") || QLatin1String(c) == QLatin1String("Importe")) destino->SetAsFloat(0);
                    continue;
                }
                destino->SetValue(origen->Value());
            }
            // The key of the payslip must be in the row before pricing, because
            // PrepararLineaBonificacion finds the payslip through these fields.
            PonerNumero(LBonificacion, "Ano", AnoActual);
            PonerNumero(LBonificacion, "Mes", MesActual);
            LBonificacion->FieldByName(QStringLiteral("TipoNomina"))->SetAsString(TipoNomina);
            // Pricing writes only the fields its kind calls for and adds some of them back, so the
            // leave amounts need a starting value.
            for (const char *c : {"BonificacionEnfermedad", "BonificacionAccidente", "BonificacionMaternidad", "BonificacionMaternidadPar",
                                  "BonificacionRegulacion"})
                PonerNumero(LBonificacion, c, 0);
            // Works on the row while it is still pending; the Post below stores the copied and the
            // priced values together.
            ModificaBonificacion(LBonificacion);
            try {
                LBonificacion->Post();
            } catch (const std::exception &) {
                // A line that cannot be stored is left out; the next rebate goes on.
                LBonificacion->Cancel();
            }
        }
        // Lines left out do not undo the rest: the unit of work still succeeds with those that
        // were stored.
        return true;
    });
}

// Runs the row through a series of steps chosen by its kind and contract, each writing straight
// into its fields. Without a usable payslip it returns quietly and the copied values remain. The
// row must be open for editing, and the caller posts it.
void TMDNominas::ModificaBonificacion(TKRMTable *Tabla)
{
    LineaBonificacion l;
    if (!Tabla || !PrepararLineaBonificacion(Tabla, l)) return;
    const QString tipo = l.tipo;
    // The kinds are compared as whole texts, accents included and decoded from UTF-8, so a stored
    // kind with another spelling matches no step.
    auto es = [&](std::initializer_list<const char *> tipos) {
        for (const char *t : tipos)
            if (tipo == QString::fromUtf8(t)) return true;
        return false;
    };
    auto poner = [&](const char *campo, double v) { PonerNumero(Tabla, campo, v); };
    const double P = l.porcentaje;
    const TDataSet *n = l.nomina.get();
    auto num = [&](const char *campo) { return NumeroCampo(n, campo); };

    // Percentage rebate on the tranches.
    if (es({"06-Reduccion", "07-Bonificacion", "20-Bonificacion Ceuta y Melilla", "24-Bonificacion I + D + I"}) && P != 0
        && l.tipoContrato != QLatin1String("Formacion")) {
        // The six results come back in the order of the field names below: active days first, then
        // the five leave situations.
        double r[6];
        CalculaBonificacion2(Tabla, QString(), P, r[0], r[1], r[2], r[3], r[4], r[5]);
        const char *campos[] = {"Importe", "BonificacionEnfermedad", "BonificacionAccidente", "BonificacionMaternidad",
                                "BonificacionMaternidadPar", "BonificacionRegulacion"};
        for (int i = 0; i < 6; ++i) poner(campos[i], r[i]);
    }
    // Training contracts: the percentage of the fixed monthly quotas.
    if (es({"07-Bonificacion", "06-Reduccion"}) && l.tipoContrato == QLatin1String("Formacion")) {
        auto b = [&](const char *c) { return NumeroCampo(Base, c); };
        // Q gathers the quotas of company and worker together, and the percentage is applied to
        // the sum at the end.
        double Q = b("CCEmpresaAprendizaje") + b("CCOperarioAprendizaje");
        if (TextoCampo(Tabla, "IntervieneCP") == QLatin1String("SI"))
            Q += b("ILTEmpresaAprendizaje") + b("IMSEmpresaAprendizaje") + b("ILTOperarioAprendizaje") + b("IMSOperarioAprendizaje");
        const QString clave = TextoCampo(Tabla, "ClaveColectivo");
        // The key's exclusions build on each other: 9928 skips this group and unemployment, 4202
        // and 4203 skip only unemployment, and any other key takes both.
        if (clave != QLatin1String("9928"))
            Q = Q - 9.26 + b("FogasaEmpresaAprendizaje") + b("FPEmpresaAprendizaje") + b("FogasaOperarioAprendizaje") + b("FPOperarioAprendizaje");
        if (clave != QLatin1String("4202") && clave != QLatin1String("4203") && clave != QLatin1String("9928"))
            Q += b("DesempEmpresaAprendizaje") + b("DesempOperarioAprendizaje");
        poner("Importe", ImporteCuota(P, Q));
    }
    // Maternity rebate.
    if (es({"07-Bonificacion Maternidad"})) {
        // Only the two maternity results, r[3] and r[4], are used; Importe keeps the value copied
        // from the contract.
        double r[6];
        CalculaBonificacion2(Tabla, QStringLiteral("Boni.Maternidad"), P, r[0], r[1], r[2], r[3], r[4], r[5]);
        const int DM = static_cast<int>(num("DiasILTMaternidad"));
        const int DMP = static_cast<int>(num("DiasILTMaternidadParcial"));
        // Whole means all the days of the calendar month, so 30 days in January do not qualify and
        // 28 in a common February do.
        const bool mesEntero = DM == 31 || (DM == 30 && (l.mes == 4 || l.mes == 6 || l.mes == 9 || l.mes == 11))
            || (l.mes == 2 && DM == (EsBisiesto(l.ano) ? 29 : 28));
        // Part of a month is brought to the rebate days: 150 over 15 maternity days with D 10
        // gives 100. A situation without days is skipped, which also avoids dividing by 0.
        if (DM != 0) poner("BonificacionMaternidad", mesEntero ? r[3] : RedondeoNomina(r[3] / DM * l.D));
        if (DMP != 0) poner("BonificacionMaternidadPar", mesEntero ? r[4] : RedondeoNomina(r[4] / DMP * l.D));
    }

    // Flat contribution, contract amount, whole and monthly amounts.
    PrecioImporteFijo(Tabla, l);

    // Older workers on the rates without temporary incapacity.
    const bool mayores = es({"06-Trabajadores de 59 años de edad y 5 o más años", "16-Bonificacion Mayores 60 años",
                             "23-Bonificacion Plan apoyo al sector Textil"});
    if (mayores || es({"17-Reduccion CC excepto IT Mayores 65 años"})) {
        // The first three kinds rebate the company's rate alone, while the one for 65 years uses
        // the total rate.
        const double R = NumeroCampo(Base, mayores ? "CCEmpresaExceptoIT" : "CCTotalExceptoIT");
        // Pairs each field with its base. The active base is what remains of BaseTarifa after
        // BaseBajaCC, so the leave bases are not rebated twice.
        const struct
        {
            const char *campo;
            double base;
        } partes[] = {{"Importe", num("BaseTarifa") - num("BaseBajaCC")},
                      {"BonificacionEnfermedad", num("BaseILTEnfermedad")},
                      {"BonificacionAccidente", num("BaseILTAccidente")},
                      {"BonificacionMaternidad", num("BaseILTMaternidad")},
                      {"BonificacionMaternidadPar", num("BaseILTMaternidadParcial")},
                      {"BonificacionRegulacion", num("BaseRegulacionCC")}};
        for (const auto &p : partes) {
            // Without days no base is divided: nothing is rebated.
            const double baseDias = l.T != 0 ? RedondeoNomina(p.base / l.T * l.D) : 0;
            // A base of 1500 with T 30 and D 20 becomes 1000; a rate of 20 makes that 200, and a
            // rebate of 40 percent leaves 80. Every stage is rounded before the next.
            poner(p.campo, RedondeoNomina(RedondeoNomina(R * baseDias / 100) * P / 100));
        }
    }
    // Employment regulation.
    if (es({"28-Bonificaciones por Exped.Regulacion Empleo"}))
        poner("BonificacionRegulacion", RedondeoNomina(RedondeoNomina(num("BaseRegulacionCC") * (NumeroCampo(Base, "CCEmpresa") - l.equidad) / 100) * P / 100));
    // Unemployment exemption.
    if (es({"25-Exención desempleo hijos < 30 años Autónomos"})) {
        // The suffix picks the rate columns for the contract kind. When it is empty the plain
        // columns are read only for Indefinido; any other kind keeps a rate of 0, and Importe
        // becomes 0.
        const QString sufijo = SufijoDesempleo(l.tipoContrato);
        double tipos = 0;
        if (!sufijo.isEmpty() || l.tipoContrato == QLatin1String("Indefinido"))
            tipos = NumeroCampo(Base, QStringLiteral("DesempleoEmpresa") + sufijo) + NumeroCampo(Base, QStringLiteral("DesempleoOperario") + sufijo);
        poner("Importe", RedondeoNomina(l.baseATEP * tipos / 100));
    }

    // The exempt first 500 euros.
    PrecioPrimeros500(Tabla, l);
}
