// Reading a grouping formula into its terms and folding their values.
#include "personnel/FormulaAgrupacion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace agrupacion;

namespace {

// A term's kind and operand as text, to compare whole formulas at once.
QString Describir(const Termino &t)
{
    // Both arrays are indexed by the enumerator's value, so their order must match that of
    // Operador and TipoOperando. A new enumerator needs its entry at the same position.
    static const char *const operadores[] = {"+", "-", "*", "/", "%"};
    static const char *const tipos[] = {"K", "C", "V", "L", "N"};
    QString d = QLatin1String(operadores[int(t.operador)]) + (t.cantidad ? QStringLiteral("#") : QString())
        + QLatin1String(tipos[int(t.tipo)]) + u':' + t.operando;
    // The value read is shown next to the text, which tells a valid number from an unreadable one:
    // K50 gives "K50=50" and Kabc gives "Kabc=0".
    if (t.tipo == TipoOperando::Constante) d += u'=' + QString::number(t.constante);
    if (t.tipo == TipoOperando::Linea) d += u'=' + QString::number(t.linea);
    return d;
}

// Joins the terms with spaces; a formula without terms gives an empty text.
QString Describir(const QString &formula)
{
    QStringList partes;
    for (const Termino &t : Analizar(formula)) partes << Describir(t);
    return partes.join(u' ');
}

} // namespace

TEST(FormulaAgrupacion, TerminosDeLaFormula)
{
    // A term is an optional operator, an optional # and an operand; without an operator it is
    // added, and x multiplies like *. An empty term ends the reading, so "BaseTarifa,,CuotaIT"
    // keeps one term and ",BaseTarifa" none. A term of just "-" or "#" is not empty and still
    // counts. Liquido is a name although it starts with L, while Lx is a line reference with
    // number 0.
    const struct
    {
        const char *formula, *terminos;
    } casos[] = {
        {"BaseTarifa,-DeduccionCC", "+N:BaseTarifa -N:DeduccionCC"},
        {"101,#101", "+C:101 +#C:101"},
        {"L1,%K50", "+L:L1=1 %K:K50=50"},
        {"%K4.7", "%K:K4.7=4.7"},
        {"BaseTarifa,,CuotaIT", "+N:BaseTarifa"},
        {",BaseTarifa", ""},
        {"", ""},
        {"xK2,*K2.5,/K-4,+K0.125", "*K:K2=2 *K:K2.5=2.5 /K:K-4=-4 +K:K0.125=0.125"},
        {"CargoCCEmpresa,-#CuotaIT", "+V:CargoCCEmpresa -#V:CuotaIT"},
        // Not among the computed values: a column of that name.
        {"ReduccionAgraria,ReduccionATEPEmpresa", "+N:ReduccionAgraria +V:ReduccionATEPEmpresa"},
        {"Liquido,L12,Lx,L", "+N:Liquido +L:L12=12 +L:Lx=0 +L:L=0"},
        {"0101,-5", "+C:0101 -C:5"},
        {"K1.000.5,Kabc,K", "+K:K1.000.5=0 +K:Kabc=0 +K:K=0"},
        {"-,#", "-N: +#N:"},
        {"x'; DROP TABLE NOMINA;--", "*N:'; DROP TABLE NOMINA;--"},
        {"\"BaseTarifa\",Base Tarifa", "+N:\"BaseTarifa\" +N:Base Tarifa"},
    };
    for (const auto &c : casos) EXPECT_EQ(Describir(QString::fromUtf8(c.formula)), QString::fromUtf8(c.terminos)) << c.formula;
}

TEST(FormulaAgrupacion, ValoresCalculadosReconocidos)
{
    int n = 0;
    for (const char *nombre :
         {"CargoCCEmpresa", "DedCCTrabSinReducciones", "CuotaCCOperarioForm", "CargoHEEEmpresa", "CargoHENEEmpresa",
          "CargoPSVEmpresa", "CargoATEPEmpresa", "CargoSolidaridadEmpresa", "CuotaIT", "CuotaIMS", "CuotaDFP",
          "BonificacionCCEmpresa", "BonificacionATEPEmpresa", "ReduccionCCEmpresa", "ReduccionATEPEmpresa",
          "ReduccionCCOperario", "ReduccionATEPOperario", "BaseReducAportacionPSV", "CuotaReducAportacionPSV",
          "CargoAdicionalSolidaridadEmp", "CuotaAdicionalSolidaridadTra", "DiasCotizacion"})
        n += EsValorCalculado(QLatin1String(nombre));
    // Each recognised name adds 1, so this proves that all 22 are known but not which one is
    // missing. A name added to the list above must raise the number too.
    EXPECT_EQ(n, 22);
    // The match is exact: another case or a trailing space is enough to be refused.
    for (const char *nombre : {"ReduccionAgraria", "cuotaIT", "CuotaIT ", "BaseTarifa", ""})
        EXPECT_FALSE(EsValorCalculado(QLatin1String(nombre))) << nombre;
}

TEST(FormulaAgrupacion, Operadores)
{
    const auto dosDecimales = [](double x) { return std::round(x * 100) / 100; };
    const struct
    {
        Operador operador;
        // S is the value accumulated so far and v the term's own value: subtracting -181.5 from
        // 12.5 gives 194.
        double S, v, esperado;
    } casos[] = {
        {Operador::Sumar, 12.5, 2.5, 15},       {Operador::Restar, 12.5, -181.5, 194},
        {Operador::Multiplicar, 12.5, 2.5, 31.25}, {Operador::Dividir, 100.5, 2.5, 40.2},
        {Operador::Porcentaje, 200.5, 50, 100.25}, {Operador::Porcentaje, 100, 4.7, 5}, // the factor 0.047 → 0.05
    };
    // The tolerance absorbs binary fractions, as 40.2 has no exact representation.
    for (const auto &c : casos) EXPECT_NEAR(Aplicar(c.S, c.operador, c.v, dosDecimales), c.esperado, 1e-9) << int(c.operador);
    // The factor, not the product, is rounded: whole units leave nothing of 4.7 %.
    EXPECT_EQ(Aplicar(100, Operador::Porcentaje, 4.7, [](double x) { return std::round(x); }), 0);
    // Division by 0 follows the floating-point rules.
    EXPECT_TRUE(std::isinf(Aplicar(5, Operador::Dividir, 0, dosDecimales)));
}

TEST(FormulaAgrupacion, EvaluarEnOrden)
{
    // Each term worth its constant or its line's value: ((0 + 10.5) − 2.5) × 3 ÷ 2.
    const QList<double> lineas{10.5, 3};
    // Lines are numbered from 1 while the list starts at 0, hence the range check and the - 1. A
    // line outside the list and an operand of any other kind are worth 0.
    const auto valor = [&lineas](const Termino &t) {
        if (t.tipo == TipoOperando::Linea) return t.linea >= 1 && t.linea <= lineas.size() ? lineas[t.linea - 1] : 0;
        return t.tipo == TipoOperando::Constante ? t.constante : 0;
    };
    // No formula here has a percentage, so the values can pass through unrounded.
    const auto redondeo = [](double x) { return x; };
    EXPECT_DOUBLE_EQ(Evaluar(Analizar(QStringLiteral("L1,-K2.5,*L2,/K2")), valor, redondeo), 12);
    // The empty second term ends the formula, so *L2 is not applied; with it the result would be
    // 31.5.
    EXPECT_DOUBLE_EQ(Evaluar(Analizar(QStringLiteral("L1,,*L2")), valor, redondeo), 10.5);
    // Unlike an empty term, an unknown name does not stop the evaluation: it is worth 0 here, so 5
    // + 0 + 2 = 7.
    EXPECT_DOUBLE_EQ(Evaluar(Analizar(QStringLiteral("K5,Desconocido,+K2")), valor, redondeo), 7);
}
