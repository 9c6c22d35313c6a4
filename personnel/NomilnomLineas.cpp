// TfNOMILNOM: the printed lines of an ordinary, extra or settlement payslip: its concept lines,
// their total, the worker's deductions with rate and base, and the deductions' total.
#include "personnel/Nomilnom.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/Genemodu.h"
#include "personnel/NomilnomInterno.h"
#include "personnel/Nomimodu.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
using listado_nominas::Numero;
using listado_nominas::Poner;

namespace {

// Used for the rates. The number gets no thousands grouping, unlike the bases and amounts that go
// through F.
QString P(double x)
{
    return FloatToStr(x);
}

// Groups thousands and shows at most two decimals, without padding: 1234.5 keeps one decimal.
QString F(double x)
{
    return FormatFloat(QStringLiteral("#,###.##"), x);
}

} // namespace

// Needs a row just appended to LTemporal, and EstadoListadoNominas already set for the payslip
// being listed: only the worker comes from the current row of Nomina. Block "2" is a default that
// concept lines overwrite afterwards; deduction and total rows keep it.
void TfNOMILNOM::AsignarClaveLineaNomina(TKRMTable *LTemporal)
{
    EscribirColumna(LTemporal, QStringLiteral("CodigoOperario"), Variant(nominas::EnteroCampo(Nomina, "CodigoOperario")));
    EscribirColumna(LTemporal, QStringLiteral("Ano"), Variant(EstadoListadoNominas.AnoActual));
    EscribirColumna(LTemporal, QStringLiteral("Mes"), Variant(EstadoListadoNominas.MesActual));
    EscribirTexto(LTemporal, QStringLiteral("TipoNomina"), EstadoListadoNominas.TipoNominaActual);
    EscribirTexto(LTemporal, QStringLiteral("ConceptoSalarial"), QStringLiteral("2"));
    EscribirTexto(LTemporal, QStringLiteral("CampoClasificacion"), CampoClasificacion());
}

// Writes to Motor.LTemporal in printing order: concept lines, their total, deductions, their
// total. Nomina must stand on the payslip and Motor.Temporal on its header row, because
// unemployment and training contributions are read from there.
void TfNOMILNOM::GenerarLineasNomina(TfGENELIMP &Motor)
{
    TKRMTable *l = Motor.LTemporal;
    LNomina->Close();
    LNomina->SetSQLText(listado_nominas::SentenciaLineas(Nomina));
    // Numbering starts from the payslip's own month, so November gives 1101, 1102 and so on, with
    // 1199 the last number inside its hundred.
    int linea = nominas::EnteroCampo(Nomina, "Mes") * 100 + 1;
    // Leaves the row in insert with key and number filled in; the caller adds its columns and
    // posts. The number advances only here, so skipped concept lines leave no gaps.
    const auto nueva = [&] {
        l->Append();
        AsignarClaveLineaNomina(l);
        Poner(l, "Linea", linea++);
    };
    double suma = 0;
    // When the query fails, the concept lines and their total are left out, but the deductions
    // below are still written.
    if (TModuloDatos::EjecutarQuery(LNomina, QString()))
        for (LNomina->First(); !LNomina->Eof(); LNomina->Next()) {
            // Skipping comes before the sum, so the total covers just the lines that are printed.
            if (!listado_nominas::LineaImprimible(LNomina)) continue;
            nueva();
            // Has to follow nueva(), which has just set the block to "2".
            EscribirTexto(l, QStringLiteral("ConceptoSalarial"), listado_nominas::BloqueLinea(LNomina));
            EscribirTexto(l, QStringLiteral("Descripcion"), nominas::TextoCampo(LNomina, "Descripcion"));
            Poner(l, "Cantidad", Numero(LNomina, "Cantidad"));
            Poner(l, "Precio", Numero(LNomina, "Precio"));
            // The amount keeps its sign in either column, and the sum takes it signed too: lines
            // of 100 and -30 total 70.
            Poner(l, listado_nominas::EsDevengo(LNomina) ? "Devengos" : "Deducciones", Numero(LNomina, "Importe"));
            suma += Numero(LNomina, "Importe");
            l->Post();
        }
    // Lines that cancel out, such as 50 and -50, get no total row.
    if (suma != 0) {
        nueva();
        Poner(l, "Totales", suma);
        l->Post();
    }

    TDataSet *n = Nomina;
    TKRMTable *cab = Motor.Temporal;
    const auto nom = [n](const char *c) { return nominas::NumeroCampo(n, c); };
    const int contrato = nominas::EnteroCampo(n, "CodigoContrato");
    // Training and apprenticeship contracts get a fixed text without rate or base for the social
    // security, unemployment and training deductions. The contract kind is looked up at each call,
    // so only when one of those lines is due.
    const auto general = [contrato] {
        const QString k = MDNominas->TipoContrato(contrato);
        return k != QLatin1String("Aprendizaje") && k != QLatin1String("Formacion");
    };
    // "r% S/B. name base", or "0% S/B. …" when the rate is 0 (or the zero text when given).
    const auto conTasa = [](double tasa, const char *nombre, double base, const char *sinTasa) {
        // The zero text replaces rate and name together, and the base still follows it: with base
        // 200, "Especie " gives "Especie 200", while a rate of 15 gives "15% S/B. Especie 200".
        if (tasa == 0) return QString::fromUtf8(sinTasa) + F(base);
        return P(tasa) + QStringLiteral("% S/B. ") + QString::fromUtf8(nombre) + u' ' + F(base);
    };
    double deducciones = 0;
    // Writes one complete deduction row and adds the signed amount to the running total, whichever
    // column PonerDeduccion picks. A negative deduction therefore lowers the total.
    const auto deduccion = [&](double importe, const QString &descripcion) {
        nueva();
        EscribirTexto(l, QStringLiteral("Descripcion"), descripcion);
        listado_nominas::PonerDeduccion(l, importe);
        deducciones += importe;
        l->Post();
    };
    // This is the one rate that is rounded before printing; the others appear as stored.
    if (nom("DeduccionCC") != 0)
        deduccion(nom("DeduccionCC"), general() ? P(MDNominas->RedondeoNomina(nom("PorcentajeCC"))) + QStringLiteral("% S/B. SEG.SOC. ")
                                                      + F(nom("BaseTarifaOperario"))
                                                : QStringLiteral("COTIZ.S.SOCIAL. "));
    const double desempleo = nominas::NumeroCampo(cab, "AportacionDesempleoOperario");
    if (desempleo != 0)
        deduccion(desempleo, general() ? P(nominas::NumeroCampo(cab, "PorcentajeDesempleoOperario"))
                                             + QStringLiteral("% S/B. DESEMPLEO ") + F(nom("BaseATEPOperario"))
                                       : QStringLiteral(" DESEMPLEO "));
    const double fp = nominas::NumeroCampo(cab, "AportacionFPOperario");
    if (fp != 0)
        deduccion(fp, general() ? P(nominas::NumeroCampo(cab, "PorcentajeFPOperario")) + QStringLiteral("% S/B. FORM.PROFES. ")
                                      + F(nom("BaseATEPOperario"))
                                : QStringLiteral("FORM.PROFES. "));
    // The base decides here, not the amount: a base of 100 with rate and deduction 0 still prints
    // "0% S/B. H.E.E. 100". H.E.N.E. and I.R.P.F. follow the same rule.
    if (nom("BaseHEE") != 0) deduccion(nom("DeduccionHEE"), conTasa(nom("PorcentajeHEE"), "H.E.E.", nom("BaseHEE"), "0% S/B. H.E.E. "));
    if (nom("BaseHENE") != 0)
        deduccion(nom("DeduccionHENE"), conTasa(nom("PorcentajeHENE"), "H.E.N.E.", nom("BaseHENE"), "0% S/B. H.E.N.E. "));
    if (nom("DeduccionPSV") != 0)
        deduccion(nom("DeduccionPSV"), P(nom("PorcentajePSV")) + QStringLiteral("% S/B. P.S.V. ") + F(nom("BasePSV")));
    if (nom("BaseIRPF") != 0)
        deduccion(nom("DeduccionIRPF"), conTasa(nom("PorcentajeIRPF"), "I.R.P.F.", nom("BaseIRPF"), "0% S/B. I.R.P.F. "));
    // Back to testing the amount: a base without a deduction prints nothing.
    if (nom("DeduccionEspecie") != 0)
        deduccion(nom("DeduccionEspecie"), conTasa(nom("PorcentajeEspecie"), "Especie", nom("BaseEspecie"), "Especie "));
    if (nom("DeduccionSolidaridad") != 0)
        deduccion(nom("DeduccionSolidaridad"), nom("PorcentajeSolidaridad") == 0
                                                   ? QStringLiteral("Deduccion Solidaridad ") + F(nom("BaseTarifaOperario"))
                                                   : P(nom("PorcentajeSolidaridad")) + QStringLiteral("% S/B. SOLIDARIDAD ")
                                                         + F(nom("BaseTarifaOperario")));
    // The three excess brackets share one row, and the text repeats their sum: 10, 5 and 2.5 print
    // as 17.5.
    const double tramos = nom("ImporteExcesPrimerTramo") + nom("ImporteExcesSegundoTramo") + nom("ImporteExcesTercerTramo");
    if (tramos != 0) deduccion(tramos, QStringLiteral("Cot.Adicional Solidaridad ") + F(tramos));
    if (deducciones != 0) {
        nueva();
        // Stored negated, so that both total rows add up to the net: 2000 from the concepts and
        // -300 here leave 1700.
        Poner(l, "Totales", -deducciones);
        l->Post();
    }
}
