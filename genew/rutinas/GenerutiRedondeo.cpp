#include "genew/rutinas/GenerutiRedondeo.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "platform/rtl/FormatFloat.h"

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the rounding bias and the zero tolerance need extended precision");

namespace {

// The bias added to a magnitude before it is truncated, and the zero tolerance.
constexpr long double kSesgo = 0.5000001L;
constexpr long double kTolerancia = 0.00001L;
// 2^63: the first magnitude that no longer fits a signed 64-bit integer.
constexpr long double kLimiteEntero64 = 9223372036854775808.0L;

} // namespace

long double RedondearEntero(long double valor)
{
    const bool positivo = valor >= 0;
    const long double magnitud = std::fabs(valor);
    const long double sesgada = magnitud + kSesgo;
    long double resultado;
    if (sesgada < kLimiteEntero64) {
        resultado = static_cast<long double>(static_cast<qint64>(sesgada));
    } else {
        // Too large for a 64-bit integer, or not a number.
        const long double entera = std::trunc(magnitud);
        resultado = entera;
        if (magnitud - entera > 0.5L)
            resultado += 1;
    }
    return positivo ? resultado : -resultado;
}

double RedondearDecimales(int decimales, long double valor)
{
    long double factor = 1;
    for (int i = 0; i < decimales && std::isfinite(factor); ++i)
        factor *= 10;
    const double resultado = static_cast<double>(RedondearEntero(valor * factor) / factor);
    return SustituirValorNoFinito(resultado, static_cast<double>(valor));
}

long double RedondearAMultiplo(long double valor, long double paso)
{
    if (paso == 0)
        return valor;
    return paso * RedondearEntero(valor / paso);
}

bool EsCero(double valor)
{
    return std::fabs(static_cast<long double>(valor)) <= kTolerancia;
}

double SustituirValorNoFinito(double valor, double sustituto)
{
    return std::isfinite(valor) ? valor : sustituto;
}

QString FormatearNumero(int mascara, long double valor)
{
    double numero = static_cast<double>(valor);
    if (!std::isfinite(numero))
        numero = 0;
    // Mask 0 is the company's standard template; 1 to 5 the extended ones. The system passes
    // nothing else; anything else reads as mask 0.
    if (mascara < 0 || mascara > 5)
        mascara = 0;
    const QString plantilla =
        generuti::ValorKernel(QStringLiteral("PlantillasNumericas[%1]").arg(mascara));
    if (plantilla.isEmpty())
        return FloatToStr(numero);
    return FormatFloat(plantilla, numero);
}
