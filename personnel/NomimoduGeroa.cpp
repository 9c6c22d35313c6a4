// TMDNominas: the company's contribution to the operator's voluntary provision plan on a
// payslip: the plan's base and the hidden line "Aportación Geroa Empresa", and the part of the
// base that the leave and reduced-time tranches add, priced at the previous month's daily base.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

using namespace nominas;

namespace {

// This text identifies the line in LNOMINA and the concept in CONCNOMI. Changing it would leave
// the lines already written unfound, and a second one would be inserted beside them.
const QString kAportacionGeroa = QStringLiteral("Aportación Geroa Empresa");

// "  AND Ano = … AND Mes = … AND TipoNomina = '…'" after the operator's condition.
QString ClavePSV(int CodigoOperario, int Ano, int Mes, const QString &TipoNomina, const QString &prefijo = QString())
{
    // The prefix goes before each column, which the join in JornadaPSV needs because both of its
    // tables have CodigoOperario. With "N." and operator 12 the text starts "N.CodigoOperario = 12
    // AND N.Ano = ".
    return prefijo + QStringLiteral("CodigoOperario = ") + QString::number(CodigoOperario) + QStringLiteral("  AND ") + prefijo
        + QStringLiteral("Ano = ") + QString::number(Ano) + QStringLiteral("  AND ") + prefijo + QStringLiteral("Mes = ")
        + QString::number(Mes) + QStringLiteral("  AND ") + prefijo + QStringLiteral("TipoNomina = ") + Literal(TipoNomina);
}

// The working time of the operator's contract on the payslip of that month: (100 − reduction) / 100.
double JornadaPSV(int CodigoOperario, int Ano, int Mes, const QString &TipoNomina)
{
    const double reduccion = Numero(
        QStringLiteral("SELECT H.PorcentajeReduccionJornad  FROM NOMINA N LEFT OUTER JOIN HCONTRAT H ON N.CodigoOperario = "
                       "H.CodigoOperario AND N.NumeroContrato = H.NumeroContrato  WHERE ")
        + ClavePSV(CodigoOperario, Ano, Mes, TipoNomina, QStringLiteral("N.")));
    // A reduction of 25 gives 0.75. A reduction of 100 gives 0, which RecalculaGeroa has to test
    // before it divides.
    return (100 - reduccion) / 100;
}

} // namespace

// Sets the plan's base, writes the contribution as a line and adds it to the payslip's totals. The
// last parameter has no name and is not used: the amount comes from the payslip's own
// DeduccionPSV.
void TMDNominas::IncorporarConceptoGeroa(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina, double)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    const QString dondeNomina = QStringLiteral(" WHERE ") + ClavePSV(CodigoOperario, AnoActual, MesActual, TipoNomina);
    // The description is part of the condition, so the update below touches this line alone and
    // not the payslip's other lines.
    const QString dondeLinea = dondeNomina + QStringLiteral("  AND Descripcion = ") + Literal(kAportacionGeroa);
    // The base, the line and the totals go together; inside the caller's unit of work, that one answers.
    const bool propia = !TransaccionEnCurso && !fGENEINIC->Database->InTransaction();
    // A start that fails throws before the try block, so the handler does not roll back a
    // transaction that was never begun.
    if (propia && !fGENEINIC->IniciarTransaccion()) throw EDatabaseError(QStringLiteral("NOMINA"));
    try {
        const QString silcon = Valor(QStringLiteral("SELECT ClaveSILCON FROM PARANOMI")).trimmed();
        // Any value other than "NO", an empty one included, adds the regulation base: 2000 - 300 +
        // 100 gives 1800, against 1700 with "NO". An "Auxiliar" payslip under "NO" keeps the
        // BasePSV it has.
        if (silcon != QLatin1String("NO"))
            Leer(QStringLiteral("UPDATE NOMINA SET BasePSV = BaseTarifa - BaseBajaCC + BaseRegulacionCC ") + dondeNomina);
        else if (TipoNomina != QLatin1String("Auxiliar"))
            Leer(QStringLiteral("UPDATE NOMINA SET BasePSV = BaseTarifa - BaseBajaCC ") + dondeNomina);
        const double importe = Numero(QStringLiteral("SELECT DeduccionPSV FROM NOMINA") + dondeNomina);
        // Seventeen significant digits bring the same double back, and QString::number writes a
        // decimal point whatever the locale, as SQL needs.
        const QString texto = QString::number(importe, 'g', 17);
        Respuesta escrita;
        // An existing line only has its amount changed, so repeating the call does not add a
        // second one.
        if (HayFila(QStringLiteral("SELECT Linea FROM LNOMINA") + dondeLinea)) {
            escrita = Leer(QStringLiteral("UPDATE LNOMINA SET Importe = ") + texto + dondeLinea);
        } else {
            const QString concepto = ValorUnico(QStringLiteral("SELECT Codigo FROM CONCNOMI WHERE Descripcion = ") + Literal(kAportacionGeroa));
            bool entero = false;
            int numero = concepto.trimmed().toInt(&entero);
            // A concept code that is missing or not a whole number falls back to 99, so the line
            // can still be written.
            if (!entero) numero = 99;
            const int linea = Entero(QStringLiteral("SELECT MAX(Linea) FROM LNOMINA") + dondeNomina) + 1;
            // Columns and values pair up by position, twenty of each, so a change in one list
            // needs the same change in the other. The line is hidden and counts for SS and AT but
            // not for IRPF.
            escrita = Leer(
                QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, OrigenConcepto, NumeroConcepto, "
                               "Descripcion, TipoConcepto, Cantidad, Precio, Importe, IntervieneSS, IntervieneAT, IntervieneIRPF, "
                               "DiasPE, Eventual, Oculto, RetribucionEspecie, ConceptoSalarial) VALUES (")
                + QStringList{QString::number(CodigoOperario), QString::number(AnoActual), QString::number(MesActual),
                              Literal(TipoNomina), QString::number(linea), Literal(QStringLiteral("A")), QString::number(numero),
                              Literal(kAportacionGeroa), Literal(QStringLiteral("Fijo")), QStringLiteral("0"), QStringLiteral("0"), texto,
                              Literal(QStringLiteral("SI")), Literal(QStringLiteral("SI")), Literal(QStringLiteral("NO")),
                              QStringLiteral("0"), Literal(QStringLiteral("NO")), Literal(QStringLiteral("SI")),
                              Literal(QStringLiteral("NO")), Literal(QStringLiteral("SI"))}
                      .join(QStringLiteral(", "))
                + u')');
        }
        // Covers both the update and the insert. Throwing inside the try block takes the new base
        // back as well, so no base is left without its line.
        if (escrita.fallo) throw EDatabaseError(QStringLiteral("No se ha podido grabar la línea ") + kAportacionGeroa);
        // The totals add the column itself, which nothing here has changed since it was read for
        // the line, so line and totals carry the same amount.
        Leer(QStringLiteral("UPDATE NOMINA SET RemuneracionTotal = RemuneracionTotal + DeduccionPSV,                   "
                            "BaseTotalCotizacion = BaseTotalCotizacion + DeduccionPSV ")
             + dondeNomina);
        // A commit that fails also goes through the handler below and is rolled back.
        if (propia && !fGENEINIC->FinalizarTransaccion()) throw EDatabaseError(QStringLiteral("NOMINA"));
    } catch (...) {
        // Only the transaction begun here is rolled back here. Inside a caller's transaction the
        // flag marks the failure, and the rethrow below lets the caller end its own work.
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else ErrorEnTransaccion = true;
        throw;
    }
    // The tables are read again only after the writes are finished, and only if open: the updates
    // went past them as SQL, so they would still show the old values.
    if (LNomina->Active()) LNomina->Refresh();
    if (Nomina->Active()) Nomina->Refresh();
}

// Adds the tranches' part to the stored BasePSV and then derives DeduccionPSV from the sum. Since
// it adds and does not set, a second call on the same base adds the part again;
// IncorporarConceptoGeroa is what sets the base anew.
void TMDNominas::RecalculaGeroa(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    const QString dondeNomina = QStringLiteral("   WHERE ") + ClavePSV(CodigoOperario, AnoActual, MesActual, TipoNomina);
    // Without a plan percentage the contribution would be 0, so neither the base nor the deduction
    // is touched.
    if (Numero(QStringLiteral("SELECT PorcentajePSV FROM NOMINA") + dondeNomina) == 0) return;
    // Rows with the same leave date and type become one tranche with their days summed; rows
    // carrying the zero date are left out.
    auto tramos = Consulta(this, QStringLiteral("SELECT FechaBaja, Tipo, SUM(DiasDeCotizacion) AS DiasDeCotizacion FROM LTRAMOS")
                                     + dondeNomina + QStringLiteral("  AND FechaBaja <> ") + LiteralFecha(0)
                                     + QStringLiteral("  GROUP BY FechaBaja, Tipo   ORDER BY FechaBaja DESC"));
    double anadida = 0, diaria = 0;
    // An "Auxiliar" payslip takes its daily base from the previous "Auxiliar" one; every other
    // type takes it from the previous payslip of type "1".
    const QString tipoAnterior = TipoNomina == QLatin1String("Auxiliar") ? TipoNomina : QStringLiteral("1");
    // Each part of the loop tests the query first, so one that is null or did not open means no
    // tranches, and the updates below still run.
    for (tramos && tramos->Active() ? tramos->First() : void(); tramos && tramos->Active() && !tramos->Eof(); tramos->Next()) {
        int ano = 0, mes = 0, dia = 0;
        DecodeDate(FechaCampo(tramos.get(), QStringLiteral("FechaBaja")), ano, mes, dia);
        // The previous month is counted from the leave's start and not from the payslip: a leave
        // of 15/1/2024 looks at December 2023, one of 15/3/2024 at February 2024.
        const int anoAnterior = mes == 1 ? ano - 1 : ano;
        const int mesAnterior = mes == 1 ? 12 : mes - 1;
        // A previous payslip without days gives a daily base of 0, not a failed division.
        const QString leida = Valor(
            QStringLiteral("SELECT CASE WHEN COALESCE(N.DiasDeAlta + N.DiasILTEnfermedad + N.DiasILTAccidente + N.DiasILTMaternidad"
                           " + N.DiasRegulacion, 0) = 0 THEN 0 ELSE N.BasePSV / (N.DiasDeAlta + N.DiasILTEnfermedad + "
                           "N.DiasILTAccidente + N.DiasILTMaternidad + N.DiasRegulacion) END  FROM NOMINA N   WHERE ")
            + ClavePSV(CodigoOperario, anoAnterior, mesAnterior, tipoAnterior, QStringLiteral("N.")));
        if (!leida.trimmed().isEmpty()) diaria = ConvertirTextoEnReal(leida, QString());
        const double anterior = JornadaPSV(CodigoOperario, anoAnterior, mesAnterior, TipoNomina);
        double actual = JornadaPSV(CodigoOperario, AnoActual, MesActual, TipoNomina);
        // For partial maternity the leave takes up the other part of the day: a working time of
        // 0.75 leaves 0.25.
        if (TextoCampo(tramos.get(), "Tipo") == QLatin1String("Mat.Parcial")) actual = 1 - actual;
        // A previous month without working time gives no daily base: the tranche adds nothing.
        if (anterior == 0) continue;
        // The daily base moves from the previous working time to the present one: 60 a day at full
        // time becomes 30 at half time, and 10 days then add 300.
        diaria = diaria * actual / anterior;
        // Each tranche is rounded to a whole number before it is summed: two of 10.4 add 20, not
        // 21.
        anadida += RedondearDecimales(0, NumeroCampo(tramos.get(), "DiasDeCotizacion") * diaria);
    }
    Leer(QStringLiteral("UPDATE NOMINA SET BasePSV = BasePSV  + ") + QString::number(anadida, 'f', 0) + dondeNomina);
    // This has to follow the update of BasePSV, since it reads the new value: a base of 1300 at 2
    // per cent gives 26.00.
    Leer(QStringLiteral("UPDATE NOMINA SET DeduccionPSV = ROUND(((BasePSV * PorcentajePSV) / 100), 2)") + dondeNomina);
    if (Nomina->Active()) Nomina->Refresh();
}
