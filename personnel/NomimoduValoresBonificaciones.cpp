// TMDNominas: the bonus and reduction values of a payslip, on the context of its computed
// values (NomimoduValores.cpp): what the employer saves through the bonus and reduction of the
// payslip's header and through its bonus lines, the agrarian reduction, the worker's reduction
// of apprentice contracts and the reduction of the voluntary social-provision contribution.
#include "personnel/NomimoduValores.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "personnel/NomimoduSQL.h"

#include <algorithm>
#include <iterator>

using namespace nominas;

namespace {

// The bonus-line kinds that are bonuses.
const char *const kTiposBonificacion[] = {
    "07-Bonificacion Maternidad",
    "07-Bonificacion",
    "10-Bonificacion Formacion Teorica Presencial",
    "11-Bonificacion Formacion Teorica a Distancia",
    "13-Bonificacion Centros Especiales Empleo",
    "16-Bonificacion Mayores 60 años",
    "20-Bonificacion Ceuta y Melilla",
    "22-Programa Fomento Empleo desde 6/2006 (Importe)",
    "23-Bonificacion Plan apoyo al sector Textil",
    "24-Bonificacion I + D + I",
    "28-Bonificaciones por Exped.Regulacion Empleo",
    "32-Garantía juvenil",
    "33-Bonificación Tutorías",
    "22-Bonificacion primeros 500 euros",
};

// The bonus-line kinds that are reductions.
const char *const kTiposReduccion[] = {
    "06-Reduccion",
    "06-Trabajadores de 59 años de edad y 5 o más años",
    "18-Reducción por Exención de desempleo",
    "25-Exención desempleo hijos < 30 años Autónomos",
    "26-Reducciones REA Cuantía mensual",
    "27-Reducciones REA Jornadas reales",
    "29-Reducciones SEA. Contingencias comunes",
    "31-Reducciones RDL-3/2014",
    "34-Tarifa Reducida 500 primeros euros",
};

// Taking the array by reference lets the compiler deduce N, so a kind can be added to or removed
// from either table without touching a count.
template <std::size_t N>
bool EsDeLosTipos(const QString &tipo, const char *const (&tipos)[N])
{
    // The match is exact, accents included. The tables hold UTF-8 text such as "años", so each
    // entry goes through fromUtf8; read as Latin-1, the ñ would become two characters and the kind
    // would not match.
    return std::any_of(std::begin(tipos), std::end(tipos), [&tipo](const char *t) { return tipo == QString::fromUtf8(t); });
}

// A bonus line's total: its amount and its bonuses of the leave and regulation days.
double TotalLinea(const TDataSet *linea)
{
    // The stored amounts are summed as they stand, with no rounding, and both line walks below add
    // this same total.
    return NumeroCampo(linea, "Importe") + NumeroCampo(linea, "BonificacionEnfermedad")
        + NumeroCampo(linea, "BonificacionAccidente") + NumeroCampo(linea, "BonificacionMaternidad")
        + NumeroCampo(linea, "BonificacionMaternidadPar") + NumeroCampo(linea, "BonificacionRegulacion");
}

// The bonus kinds of a payslip's header that bonus its contributions.
bool EsBonificacionDeCuotas(const QString &tipo)
{
    // Any other kind in the header, an empty one included, gives nothing through the header
    // percentage; the bonus lines are counted apart from this test.
    return tipo == QLatin1String("Bonificacion") || tipo == QLatin1String("Reduccion")
        || tipo == QLatin1String("Boni.Maternidad");
}

} // namespace

// Returns true when Nombre is one of the values computed here, even if V stays as it was, and
// false without touching V otherwise. Some branches add to the V they receive and others assign
// it, so the starting value matters. Nomina, Base and Contrato must already be on the rows that
// the context was built from.
bool TMDNominas::ValorBonificacion(const QString &Nombre, const ContextoValores &c, double &V)
{
    const auto R = [this](double v) { return RedondeoNomina(v); };
    const auto N = [this](const char *campo) { return NumeroCampo(Nomina, campo); };
    // A rate read through T can be none, so it is unwrapped with De inside SumarGuardado, where
    // TasaNula is caught. Outside a guarded product the exception would leave this method.
    const auto T = [this](const char *campo) { return LeerTasa(Base, campo); };
    const QString tipoBonificacion = TextoCampo(Nomina, QStringLiteral("TipoBonificacion"));
    const double P = N("PorcentajeBonificacion");
    const QString clave = TextoCampo(Nomina, QStringLiteral("ClaveColectivo"));
    const bool formacion = c.K == QLatin1String("Formacion");
    const bool maternidad = tipoBonificacion == QLatin1String("Boni.Maternidad");
    // The contract's flag (Contrato is on the payslip's contract when it exists).
    const auto Si = [this](const char *campo) { return TextoCampo(Contrato, campo) == QLatin1String("SI"); };
    // Walks the payslip's bonus lines.
    const auto Lineas = [&](const auto &sumar) {
        // The condition comes ready-made from the context, and without a query result nothing is
        // added. The row handed to sumar belongs to this query, so it must not be kept after the
        // walk.
        auto lineas = Consulta(this, QStringLiteral("SELECT * FROM LBONIFIC WHERE ") + c.lineasBonificacion);
        if (!lineas) return;
        for (lineas->First(); !lineas->Eof(); lineas->Next()) sumar(lineas.get());
    };

    if (Nombre == QLatin1String("BonificacionCCEmpresa")) {
        // These exclusions hold back only the header's share; the blocks after this one still
        // count. With a P of 50, a BaseTarifa of 1000 and a CCEmpresa of 23.6, the contribution is
        // 236 and the bonus 118. The contribution is rounded before the percentage is applied, and
        // the result once more.
        if (EsBonificacionDeCuotas(tipoBonificacion) && !formacion && clave != QLatin1String("4204") && clave != QLatin1String("4208")
            && clave != QLatin1String("9928")) {
            // A missing contract has been reported with its kind; the header's amounts still count.
            if (c.contratoExiste && ((Si("IntervieneCC") && Si("CuotaEmpresarial")) || maternidad))
                SumarGuardado(V, [&] { return R(P / 100 * R(N("BaseTarifa") * De(T("CCEmpresa")) / 100)); });
            // The fixed amount stays outside the guarded product, so it counts even when the
            // CCEmpresa rate is null.
            V += N("ImporteBonificacion");
            if (P != 0) V += R(N("BaseRegulacionCC") * NumeroCampo(Base, "CCEmpresa") / 100 * P / 100);
        }
        // The fixed amount also acts as the switch for its percentage: when it is 0,
        // PorcentajeBonificacion60 is not applied, whatever it holds.
        if (N("ImporteBonificacion60") != 0) {
            V += R(N("ImporteBonificacion60"));
            const double t = R(N("BaseRegulacionCC") * NumeroCampo(Base, "CCEmpresaExceptoIT") / 100);
            V += R(t * N("PorcentajeBonificacion60") / 100);
        }
        V += R(N("BoniFormacionPresencial")) + R(N("BoniFormacionADistancia"));
        // No kind is in both tables, so a line counts in this value or in ReduccionCCEmpresa but
        // not in both. A kind found in neither table adds to neither.
        Lineas([&](const TDataSet *linea) {
            if (EsDeLosTipos(TextoCampo(linea, "Tipo"), kTiposBonificacion)) V += TotalLinea(linea);
        });
        return true;
    }
    if (Nombre == QLatin1String("BonificacionATEPEmpresa")) {
        if (!EsBonificacionDeCuotas(tipoBonificacion) || formacion || clave == QLatin1String("9928")) return true;
        // Maternity replaces the two flags but not the contract itself, which must exist in either
        // case.
        if (!c.contratoExiste || !((Si("IntervieneCP") && Si("CuotaEmpresarial")) || maternidad)) return true;
        // The base is split in two: with a BaseATEP of 1500 and leaves of 300, the first call
        // below gets 1200 and the second gets 300 plus the exonerated regulation base.
        const double bajas =
            N("BaseILTEnfermedad") + N("BaseILTAccidente") + N("BaseILTMaternidad") + N("BaseILTMaternidadParcial");
        const QString ocupacion = TextoCampo(Nomina, QStringLiteral("CodigoOcupacion"));
        double IT = 0;
        double IMS = 0;
        CalculaCuotasITIMS(N("BaseATEP") - bajas, c.ano, EnteroCampo(Nomina, QStringLiteral("CodigoEpigrafe")),
                           EnteroCampo(Nomina, QStringLiteral("CodigoEpigrafeSecundario")), ocupacion, IT, IMS);
        // This assigns, so whatever V held before is dropped. It has to come before the next call,
        // which reuses IT and IMS for its own results.
        V = R(P * (IT + IMS) / 100);
        CalculaCuotasITIMS(bajas + c.RA, c.ano, 126, 0, ocupacion, IT, IMS);
        V += R(P * (IT + IMS) / 100);
        // One missing rate makes the whole sum none and drops the product, not just its own part.
        // With rates of 0.6, 0.2 and 5.5 on a base of 1000, the contribution is 63, and a P of 50
        // adds 31.5.
        SumarGuardado(V, [&] {
            return P / 100 * R(De(T("FPEmpresa") + T("FogasaEmpresa") + c.DE) / 100 * (N("BaseATEP") + c.RA));
        });
        // The two overtime products are guarded separately, so a null rate in one does not lose
        // the other.
        SumarGuardado(V, [&] { return R(P / 100 * N("BaseHEE") * De(T("HEEEmpresa")) / 100); });
        SumarGuardado(V, [&] { return R(P / 100 * N("BaseHENE") * De(T("HENEEmpresa")) / 100); });
        return true;
    }
    if (Nombre == QLatin1String("ReduccionCCEmpresa")) {
        const double importe = N("ImporReduccionCCExceptoIT");
        // The amount only decides whether the percentage applies and is not added itself; both 0
        // and 100 skip the step. With bases of 900 and 100, a rate of 20 and a percentage of 40,
        // the contribution is 200 and the reduction 80.
        if (importe != 0 && importe != 100) {
            const double t =
                R((N("BaseTarifa") + N("BaseRegulacionCC")) * NumeroCampo(Base, "CCEmpresaExceptoIT") / 100);
            V += R(t * N("PorReduccionCCExceptoIT") / 100);
        }
        Lineas([&](const TDataSet *linea) {
            if (EsDeLosTipos(TextoCampo(linea, "Tipo"), kTiposReduccion)) V += TotalLinea(linea);
        });
        return true;
    }
    if (Nombre == QLatin1String("ReduccionAgraria")) {
        // A zero leaves the received V in place instead of overwriting it.
        if (N("ReduccionAgraria") != 0) V = R(N("ReduccionAgraria"));
        return true;
    }
    if (Nombre == QLatin1String("ReduccionCCOperario")) {
        // The apprentice amount is the same for all lines, so it is read once. Each line with key
        // 9928 then adds its own share; the key tested is the line's, not the header's.
        const double cuotaAprendiz = NumeroCampo(Base, "CCOperarioAprendizaje");
        Lineas([&](const TDataSet *linea) {
            if (TextoCampo(linea, "ClaveColectivo") == QLatin1String("9928"))
                V += ImporteCuota(NumeroCampo(linea, "Porcentaje"), cuotaAprendiz);
        });
        return true;
    }
    const bool cuotaPSV = Nombre == QLatin1String("CuotaReducAportacionPSV");
    if (cuotaPSV || Nombre == QLatin1String("BaseReducAportacionPSV")) {
        // The provision line (concept 116) of a payslip whose provision base is below its
        // common-contingency base, apprentices of key 9928 left out.
        const double X = ConvertirTextoEnReal(
            ValorUnico(QStringLiteral("SELECT L.Importe FROM LNOMINA L JOIN NOMINA N ON N.CodigoOperario = L.CodigoOperario "
                                      "AND N.Ano = L.Ano  AND N.Mes = L.Mes AND N.TipoNomina = L.TipoNomina "
                                      "WHERE L.CodigoOperario = ")
                       + QString::number(c.operario) + QStringLiteral("  AND L.NumeroConcepto = 116  AND L.Ano = ")
                       + QString::number(c.ano) + QStringLiteral("  AND L.Mes = ") + QString::number(c.mes)
                       + QStringLiteral("  AND L.TipoNomina = ") + Literal(c.tipoNomina)
                       + QStringLiteral("  AND N.ClaveColectivo <> ") + Literal(QStringLiteral("9928"))
                       + (cuotaPSV ? QStringLiteral("  AND N.CodigoContrato <> 0") : QString())
                       + QStringLiteral("  AND N.BasePSV < N.BaseTarifa   AND N.BasePSV <> 0")),
            QString());
        // The base is the provision amount itself; only the contribution goes on to apply a rate.
        if (!cuotaPSV) {
            V = X;
            return true;
        }
        // With a CCEmpresa of 24 and an M of 0.5 the rate is 23.5; a total reduction with a
        // CCEmpresaExceptoIT of 20 leaves 3.5. On an X of 100, V becomes 23.5 or 3.5, without
        // rounding.
        double tipo = NumeroCampo(Base, "CCEmpresa") - c.M;
        if (c.reduccionTotal) tipo -= NumeroCampo(Base, "CCEmpresaExceptoIT");
        V = X * tipo / 100;
        return true;
    }
    return false;
}
