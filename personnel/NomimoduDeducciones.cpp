// TMDNominas: the employee's contribution rates and deductions of a payslip once its bases are
// known (common contingencies, unemployment with wage guarantee and training, overtime,
// payment in kind, voluntary pension, solidarity, income tax), and its net pay.
//
// A deduction "rate × base" is RedondeoNomina(rate × base / 100); each part of a deduction is
// rounded before it is added.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

namespace {

// The condition of the payslip's lines (or row) by its key.
QString ClaveNomina(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    // The condition comes without WHERE, so callers can put it in a SELECT or an UPDATE and append
    // further AND terms. Only the payslip type is text and needs Literal.
    return QStringLiteral("CodigoOperario = ") + QString::number(CodigoOperario) + QStringLiteral(" AND Ano = ")
        + QString::number(AnoActual) + QStringLiteral(" AND Mes = ") + QString::number(MesActual)
        + QStringLiteral(" AND TipoNomina = ") + Literal(TipoNomina);
}

// The unemployment rate of the employee by the kind of contract.
double TipoDesempleo(const TKRMTable *Base, const TKRMTable *HContrato, const QString &Tipo)
{
    // An operator excluded from unemployment pays no rate whatever the contract kind. Otherwise
    // the suffix of the kind completes the column name, and an empty suffix reads the plain
    // DesempleoOperario column.
    if (TextoCampo(HContrato, "ExcluidoDesempleo") == QLatin1String("S")) return 0;
    return NumeroCampo(Base, QStringLiteral("DesempleoOperario") + SufijoDesempleo(Tipo));
}

} // namespace

// Works on the payslip row in Nomina: it takes the unsubsidised leave out of the employee bases,
// sets rates and deductions by contract kind, then payment in kind, voluntary pension and
// solidarity, and last the income tax. It is to run before CalcularLiquido, which reads the
// deductions posted here from the NOMINA table. The leave is subtracted from the bases stored on
// the row, so these must have been set anew before each run.
void TMDNominas::CalcularTiposEImportes(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    // An Extra payslip builds no tranches and skips the block on payment in kind, pension and
    // solidarity, but its income tax is still worked out.
    const bool extra = TipoNomina == QLatin1String("Extra");
    if (TextoCampo(Parametros, "SistemaLiquidacionDirecta") == QLatin1String("SI") && !extra)
        ConstruyeTramos(CodigoOperario, AnoActual, MesActual, TipoNomina);

    // The bases of the tranches of leave without subsidy.
    const QStringList sinSubsidio = Leer(
        QStringLiteral("SELECT SUM(L.ImporteBaseCC), SUM(L.ImporteBaseAT) FROM LTRAMOS L JOIN BAJA B ON L.CodigoOperario = "
                       "B.CodigoOperario AND L.FechaBaja = B.FechaInicio WHERE L.CodigoOperario = ")
        + QString::number(CodigoOperario) + QStringLiteral(" AND L.Ano = ") + QString::number(AnoActual)
        + QStringLiteral(" AND L.Mes = ") + QString::number(MesActual) + QStringLiteral(" AND L.TipoNomina = ")
        + Literal(TipoNomina) + QStringLiteral(" AND L.FechaBaja = B.FechaInicio AND B.CodigoBaja like ")
        + Literal(QStringLiteral("%Sin Subsidio%")))
                                        .PrimeraFila();

    // Nothing has been edited up to here, so a payslip that is not found is left as it was.
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    // Re-reads the operators so that the pension, payment in kind and income tax rates taken below
    // are the stored ones.
    Personal->Refresh();
    if (!Personal->FindKey({Variant(CodigoOperario)})) {
        MensajeSegunSilencio(QStringLiteral("¡No se puede encontrar localizar el operario!"));
        return;
    }
    const QString tipo = TipoContrato(EnteroCampo(Nomina, QStringLiteral("CodigoContrato")));
    BuscaBasesYTipos(Base, AnoActual, MesActual);
    // The row stays in edit mode from here to the Post at the end. The checks that can return come
    // before this line, so none of them leaves a half-edited row behind.
    Nomina->Edit();

    const auto cuota = [this](double porcentaje, double base) { return RedondeoNomina(porcentaje * base / 100); };
    const auto numero = [](const QString &texto) { return ConvertirTextoEnReal(texto, QString()); };
    // value() gives an empty text instead of failing when the query returned no such column.
    PonerNumero(Nomina, "BaseTarifaOperario", NumeroCampo(Nomina, "BaseTarifaOperario") - numero(sinSubsidio.value(0)));
    PonerNumero(Nomina, "BaseATEPOperario", NumeroCampo(Nomina, "BaseATEPOperario") - numero(sinSubsidio.value(1)));

    // Read after the subtraction above, so the deductions taken on this base leave out the
    // unsubsidised leave. Moving it up would charge the employee for those days.
    const double tarifaOperario = NumeroCampo(Nomina, "BaseTarifaOperario");
    const double psvOperario = NumeroCampo(Personal, "TipoPSVOperario");
    const auto horasExtra = [&] {
        PonerNumero(Nomina, "PorcentajeHEE", NumeroCampo(Base, "HEEOperario"));
        PonerNumero(Nomina, "PorcentajeHENE", NumeroCampo(Base, "HENEOperario"));
        PonerNumero(Nomina, "DeduccionHEE", cuota(NumeroCampo(Base, "HEEOperario"), NumeroCampo(Nomina, "BaseHEE")));
        PonerNumero(Nomina, "DeduccionHENE", cuota(NumeroCampo(Base, "HENEOperario"), NumeroCampo(Nomina, "BaseHENE")));
    };

    // Rates and deductions by the contract kind; where none applies (the employer alone
    // contributes, or no case covers the kind and payslip type) the employee pays none, so
    // that a recalculation leaves nothing of an earlier one.
    bool contribuye = false;
    // An Extra payslip of an apprenticeship, training or reduced part-time contract matches none
    // of the three branches and ends with zero rates. An Extra payslip of another kind takes the
    // last branch like an ordinary one.
    if (TextoCampo(Nomina, "CotExclusivamenteEmpresa") != QLatin1String("SI")) {
        if ((tipo == QLatin1String("Aprendizaje") || tipo == QLatin1String("Formacion")) && !extra) {
            // The rates stay at 0 because the deductions of these contracts are fixed amounts from
            // Base and are not worked out on the payslip's base.
            PonerNumero(Nomina, "PorcentajeCC", 0);
            PonerNumero(Nomina, "PorcentajeATEP", 0);
            PonerNumero(Nomina, "PorcentajePSV", psvOperario);
            // The bonus of the contract and its group code.
            const QStringList bonificacion =
                Leer(QStringLiteral("SELECT TOP 1 Porcentaje, ClaveColectivo FROM HBONIFIC WHERE CodigoOperario = ")
                     + QString::number(CodigoOperario) + QStringLiteral(" AND NumeroContrato = ")
                     + Literal(TextoCampo(Nomina, "NumeroContrato")))
                    .PrimeraFila();
            // The percentage discounted from the employee's amounts; 0 means no bonus and leaves
            // them whole.
            const double b = numero(bonificacion.value(0));
            const QString clave = bonificacion.value(1);
            const double cc = NumeroCampo(Base, "CCOperarioAprendizaje");
            // With an amount of 8 and a bonus of 25, the deduction is 8 × 75 / 100 = 6.
            double deduccionCC = b != 0 ? RedondeoNomina(cc * (100 - b) / 100) : cc;
            double deduccionATEP = 0;
            // Group 9928 starts from 0 here, the others from wage guarantee plus training. Only
            // 4204 and 4208 add unemployment.
            if (clave != QLatin1String("9928"))
                deduccionATEP = NumeroCampo(Base, "FogasaOperarioAprendizaje") + NumeroCampo(Base, "FPOperarioAprendizaje");
            if (clave == QLatin1String("4204") || clave == QLatin1String("4208"))
                deduccionATEP += NumeroCampo(Base, "DesempOperarioAprendizaje");
            // The discount comes after the unemployment part has been added, so it reduces the
            // whole sum.
            if (b != 0) deduccionATEP = RedondeoNomina((100 - b) / 100 * deduccionATEP);
            // A full bonus brings both amounts to 0 by the formulas above. For contracts starting
            // on or after this date a fixed common contingencies amount replaces that 0.
            if (FechaCampo(Nomina, QStringLiteral("FechaInicioContrato")) >= EncodeDate(2010, 6, 18) && b == 100) {
                deduccionCC = 1.26;
                deduccionATEP = 0;
            }
            PonerNumero(Nomina, "DeduccionCC", deduccionCC);
            PonerNumero(Nomina, "DeduccionATEP", deduccionATEP);
            horasExtra();
            contribuye = true;
        } else if (tipo == QLatin1String("Parcial Reducido") && !extra) {
            // Here the Base fields are rates again. The ATEP deduction consists of wage guarantee
            // alone, with no unemployment or training.
            PonerNumero(Nomina, "PorcentajeCC", NumeroCampo(Base, "CCParcialesOperario"));
            PonerNumero(Nomina, "PorcentajeATEP", NumeroCampo(Base, "FogasaParcialesOperario"));
            PonerNumero(Nomina, "PorcentajePSV", psvOperario);
            PonerNumero(Nomina, "DeduccionCC", cuota(NumeroCampo(Base, "CCParcialesOperario"), tarifaOperario));
            PonerNumero(Nomina, "DeduccionATEP",
                  cuota(NumeroCampo(Base, "FogasaParcialesOperario"), NumeroCampo(Nomina, "BaseATEPOperario")));
            horasExtra();
            contribuye = true;
        } else if (tipo != QLatin1String("Aprendizaje") && tipo != QLatin1String("Formacion")
                   && tipo != QLatin1String("Parcial Reducido")) {
            // The remaining kinds pay three rates: unemployment, wage guarantee and training.
            const double u = TipoDesempleo(Base, HContrato, tipo);
            const double fogasa = NumeroCampo(Base, "FogasaOperario");
            const double fp = NumeroCampo(Base, "FPOperario");
            // With a 100 percent reduction the employee keeps only the part of the common
            // contingencies rate that is not reduced, and pays no ATEP deduction. For example, 4.7
            // less 4.5 leaves a rate of 0.2.
            const bool exceptoIT = NumeroCampo(HContrato, "PorReduccionCCExceptoIT") == 100;
            const double porcentajeCC =
                exceptoIT ? NumeroCampo(Base, "CCOperario") - NumeroCampo(Base, "CCOperarioExceptoIT") : NumeroCampo(Base, "CCOperario");
            PonerNumero(Nomina, "PorcentajeCC", porcentajeCC);
            PonerNumero(Nomina, "PorcentajeATEP", exceptoIT ? 0 : u + fogasa + fp);
            PonerNumero(Nomina, "DeduccionCC", cuota(porcentajeCC, tarifaOperario));
            // Regime 0163 takes the common contingencies base for these three rates as well; the
            // others use the accident base.
            const double base = TextoCampo(Parametros, "RegimenSS") == QLatin1String("0163") ? tarifaOperario
                                                                                         : NumeroCampo(Nomina, "BaseATEPOperario");
            // Rounding the parts one by one can differ from rounding the sum. With two decimals
            // and a base of 1004, rates of 1.55 and 0.10 give 15.56 + 1.00 = 16.56, while 1.65 at
            // once gives 16.57.
            PonerNumero(Nomina, "DeduccionATEP", exceptoIT ? 0 : cuota(u, base) + cuota(fogasa, base) + cuota(fp, base));
            horasExtra();
            contribuye = true;
        }
    }
    // The pension rate is not in this list because the block below sets it for each payslip that
    // is not Extra.
    if (!contribuye)
        for (const char *campo : {"PorcentajeCC", "PorcentajeATEP", "PorcentajeHEE", "PorcentajeHENE", "DeduccionCC", "DeduccionATEP",
                                  "DeduccionHEE", "DeduccionHENE"})
            PonerNumero(Nomina, campo, 0);

    if (!extra) {
        // A rate already on the payslip prevails; 0 counts as not set and takes the operator's.
        if (NumeroCampo(Nomina, "PorcentajeEspecie") == 0)
            PonerNumero(Nomina, "PorcentajeEspecie", NumeroCampo(Personal, "TipoRetencionEspecie"));
        PonerNumero(Nomina, "PorcentajePSV", psvOperario);
        PonerNumero(Nomina, "DeduccionEspecie", cuota(NumeroCampo(Nomina, "PorcentajeEspecie"), NumeroCampo(Nomina, "BaseEspecie")));
        if (psvOperario != 0) {
            // The pension base is built only while the payslip has no pension deduction and is not
            // an Atrasos one. Otherwise the BasePSV on the row is kept and only the rate is
            // applied again.
            if (NumeroCampo(Nomina, "DeduccionPSV") == 0 && TipoNomina != QLatin1String("Atrasos")) {
                // For example, 1800 less 300 of leave gives 1500; a BaseRegulacionCC of 100, when
                // it applies, makes it 1600, and a rate of 2 then deducts 32.
                double basePSV = NumeroCampo(Nomina, "BaseTarifa") - NumeroCampo(Nomina, "BaseBajaCC");
                const QString clave =
                    Valor(QStringLiteral("SELECT ClaveColectivo  FROM HBONIFIC   WHERE CodigoOperario = ")
                          + QString::number(CodigoOperario) + QStringLiteral("  AND NumeroContrato = ")
                          + QString::number(EnteroCampo(HContrato, QStringLiteral("NumeroContrato"))));
                if (TextoCampo(Parametros, "ClaveSILCON") != QLatin1String("NO")) basePSV += NumeroCampo(Nomina, "BaseRegulacionCC");
                PonerNumero(Nomina, "BasePSV", basePSV);
                // CalculoCuotaDFP reads this same field to decide whether an apprenticeship
                // contract adds unemployment.
                Nomina->FieldByName(QStringLiteral("ClaveColectivo"))->SetAsString(clave);
            }
            PonerNumero(Nomina, "DeduccionPSV", cuota(psvOperario, NumeroCampo(Nomina, "BasePSV")));
        }
        // Without the retirement mark the percentage already on the payslip stays, and the
        // deduction below is worked out with it.
        if (TextoCampo(HContrato, "IndicadorJubilacion") == QLatin1String("SI"))
            PonerNumero(Nomina, "PorcentajeSolidaridad", NumeroCampo(Base, "CuotaSolidaridadOperario"));
        PonerNumero(Nomina, "DeduccionSolidaridad", cuota(NumeroCampo(Nomina, "PorcentajeSolidaridad"), tarifaOperario));
    }

    // Income tax: a rate typed on the payslip prevails; the operator's fills an empty one.
    if (NumeroCampo(Nomina, "PorcentajeIRPF") == 0) PonerNumero(Nomina, "PorcentajeIRPF", NumeroCampo(Personal, "TipoIRPF"));
    // The taxable base is summed afresh from the lines marked for income tax, so a change in the
    // lines shows in the next calculation.
    const double baseIRPF = Numero(QStringLiteral("SELECT SUM(Importe) FROM LNOMINA WHERE ")
                                   + ClaveNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)
                                   + QStringLiteral(" AND IntervieneIRPF = ") + Literal(QStringLiteral("SI")));
    PonerNumero(Nomina, "BaseIRPF", baseIRPF);
    PonerNumero(Nomina, "DeduccionIRPF", cuota(NumeroCampo(Nomina, "PorcentajeIRPF"), baseIRPF));
    // Writes the changes to the table, where CalcularLiquido's UPDATE finds them.
    Nomina->Post();
}

// Adds up the payslip's lines with two queries and writes the totals with one UPDATE that
// subtracts the deduction columns in the database itself. The deductions must therefore be posted
// before this call.
void TMDNominas::CalcularLiquido(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (TextoCampo(Parametros, "SistemaLiquidacionDirecta") == QLatin1String("SI") && TipoNomina != QLatin1String("Extra"))
        ConstruyeTramos(CodigoOperario, AnoActual, MesActual, TipoNomina);
    // Lines whose flags are empty count as not marked.
    const QString lineas = QStringLiteral("SELECT SUM(Importe) FROM LNOMINA WHERE ")
        + ClaveNomina(CodigoOperario, AnoActual, MesActual, TipoNomina) + QStringLiteral(" AND ISNULL(Eventual, '') <> ")
        + Literal(QStringLiteral("SI")) + QStringLiteral(" AND ISNULL(Oculto, '') <> ") + Literal(QStringLiteral("SI"));
    // The two sums split the visible, non-eventual lines without overlap: negative lines of
    // non-salary concepts go to the second, everything else to the first. A negative line of a
    // salary concept thus lowers the earnings instead of raising the deductions.
    const double devengado = Numero(lineas + QStringLiteral(" AND ((ISNULL(ConceptoSalarial, '') <> ")
                                    + Literal(QStringLiteral("NO")) + QStringLiteral(") OR (Importe > 0))"));
    const double negativos = Numero(lineas + QStringLiteral(" AND ConceptoSalarial = ") + Literal(QStringLiteral("NO"))
                                    + QStringLiteral(" AND Importe < 0"));
    // The sums are turned into text because they are placed directly in the UPDATE statement.
    const QString G = ConvertirVariantEnTexto(Variant(devengado), QStringLiteral("Desentrecomillar"));
    const QString K = ConvertirVariantEnTexto(Variant(negativos), QStringLiteral("Desentrecomillar"));
    QString deducciones;
    // An empty deduction column must count as 0: in SQL a single NULL would turn the whole total
    // into NULL.
    for (const char *columna :
         {"DeduccionCC", "DeduccionATEP", "DeduccionHEE", "DeduccionHENE", "DeduccionIRPF", "ImporteExcesPrimerTramo",
          "ImporteExcesSegundoTramo", "ImporteExcesTercerTramo", "DeduccionEspecie", "DeduccionPSV", "DeduccionSolidaridad"})
        deducciones += QStringLiteral(" - ISNULL(%1, 0)").arg(QLatin1String(columna));
    // TotalDeducir is stored as a negative figure. With earnings of 1500, negative lines of -20
    // and deductions of 300, it becomes -20 - 300 = -320 and Liquido 1500 - 20 - 300 = 1180.
    TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("UPDATE NOMINA SET TotalDevengado = ") + G + QStringLiteral(", TotalDeducir = ") + K + deducciones
            + QStringLiteral(", Liquido = CAST(") + G + QStringLiteral(" AS NUMERIC(9,2)) + CAST(") + K
            + QStringLiteral(" AS NUMERIC(9,2))") + deducciones + QStringLiteral(" WHERE ")
            + ClaveNomina(CodigoOperario, AnoActual, MesActual, TipoNomina),
        QStringLiteral("Database"), QString());
}
