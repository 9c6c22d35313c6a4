// The grouping formulas of payroll reports: reading a formula into its terms and folding them.
#include "personnel/FormulaAgrupacion.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"

#include <algorithm>
#include <iterator>

namespace agrupacion {

namespace {

// The computed payslip values a formula may name (TMDNominas::ValoresCalculados).
const char *const kValoresCalculados[] = {
    "CargoCCEmpresa",         "DedCCTrabSinReducciones",      "CuotaCCOperarioForm",          "CargoHEEEmpresa",
    "CargoHENEEmpresa",       "CargoPSVEmpresa",              "CargoATEPEmpresa",             "CargoSolidaridadEmpresa",
    "CuotaIT",                "CuotaIMS",                     "CuotaDFP",                     "BonificacionCCEmpresa",
    "BonificacionATEPEmpresa", "ReduccionCCEmpresa",          "ReduccionATEPEmpresa",         "ReduccionCCOperario",
    "ReduccionATEPOperario",  "BaseReducAportacionPSV",       "CuotaReducAportacionPSV",      "CargoAdicionalSolidaridadEmp",
    "CuotaAdicionalSolidaridadTra", "DiasCotizacion",
};

// Turns a grouping formula into terms and folds their values from left to right. Analizar cuts the
// text at commas and LeerTermino classifies each piece, using LeerOperador for the sign and
// EsValorCalculado for the known names. Evaluar then asks the caller for each term's value and
// lets Aplicar combine it with the running result. No state is kept between calls.
bool LeerOperador(QChar c, Operador &operador)
{
    switch (c.unicode()) {
    case u'+': operador = Operador::Sumar; return true;
    case u'-': operador = Operador::Restar; return true;
    case u'x':
    case u'*': operador = Operador::Multiplicar; return true;
    case u'/': operador = Operador::Dividir; return true;
    case u'%': operador = Operador::Porcentaje; return true;
    default: return false;
    }
}

// Needs a non-empty text, since it reads the first character at once; Analizar stops before
// passing an empty one. For -#120 it gives Restar, cantidad true and the concept operand 120.
Termino LeerTermino(const QString &texto)
{
    Termino t;
    QString operando = texto;
    if (LeerOperador(texto.at(0), t.operador)) operando = texto.mid(1);
    if (operando.startsWith(u'#')) {
        t.cantidad = true;
        operando = operando.mid(1);
    }
    t.operando = operando;
    // The order of these tests decides the type: a leading K wins over the later ones, and a
    // computed name is tried before the L of a report line.
    if (operando.startsWith(u'K')) {
        t.tipo = TipoOperando::Constante;
        t.constante = ConvertirTextoEnReal(operando.mid(1), QStringLiteral("PuntoDecimal"));
    } else if (ValidarEntero(operando, QString())) {
        t.tipo = TipoOperando::Concepto;
    } else if (EsValorCalculado(operando)) {
        t.tipo = TipoOperando::Calculado;
    } else if (operando.startsWith(u'L') && operando != QLatin1String("Liquido")) {
        t.tipo = TipoOperando::Linea;
        const QString numero = operando.mid(1);
        t.linea = ValidarEntero(numero, QString()) ? ConvertirTextoEnEntero(numero) : 0;
    } else {
        t.tipo = TipoOperando::Columna;
    }
    return t;
}

} // namespace

QList<Termino> Analizar(const QString &formula)
{
    QList<Termino> terminos;
    for (int i = 0;; ++i) {
        const QString texto = ObtenerElemento(i, formula, QStringLiteral(","));
        if (texto.isEmpty()) break;
        terminos.append(LeerTermino(texto));
    }
    return terminos;
}

bool EsValorCalculado(const QString &nombre)
{
    return std::any_of(std::begin(kValoresCalculados), std::end(kValoresCalculados),
                       [&nombre](const char *n) { return nombre == QLatin1String(n); });
}

double Aplicar(double S, Operador operador, double v, const std::function<double(double)> &redondeo)
{
    switch (operador) {
    case Operador::Sumar: return S + v;
    case Operador::Restar: return S - v;
    case Operador::Multiplicar: return S * v;
    case Operador::Dividir: return S / v;
    // The value is divided by 100 and rounded before it multiplies: if redondeo keeps two
    // decimals, 200 with 7.5 uses 0.08 and gives 16, not 15.
    case Operador::Porcentaje: return S * redondeo(v / 100);
    }
    return S;
}

double Evaluar(const QList<Termino> &terminos, const std::function<double(const Termino &)> &valor,
               const std::function<double(double)> &redondeo)
{
    // There is no operator precedence: K2,K3,xK4 runs 0+2, 2+3, 5x4 and gives 20. A formula that
    // opens with a multiplication starts from 0.
    double S = 0;
    for (const Termino &t : terminos) S = Aplicar(S, t.operador, valor(t), redondeo);
    return S;
}

} // namespace agrupacion
