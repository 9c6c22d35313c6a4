#include "genew/dialogos/GenelproGeometria.h"

#include "genew/rutinas/GenerutiRedondeo.h"

#include <algorithm>
#include <cmath>

namespace genelpro {

int AnchoTitulo(bool Apaisado, const QString &TamanioPagina)
{
    const bool a4 = TamanioPagina.isEmpty() || TamanioPagina == QLatin1String("A4");
    if (Apaisado) return a4 ? 1047 : 1511;
    return a4 ? 750 : 1047;
}

double MargenIzquierdo(bool Apaisado, int MargenIzquierdoImpresora)
{
    if (MargenIzquierdoImpresora != 0) return MargenIzquierdoImpresora;
    return Apaisado ? 10 : 5;
}

double MargenDerecho(bool Apaisado)
{
    return Apaisado ? 10 : 5;
}

QList<int> AnchosColumnas(const QList<double> &Pesos, int AnchoTotal)
{
    double suma = 0;
    for (double p : Pesos) suma += std::max(0.0, p);
    QList<int> anchos;
    for (double p : Pesos) {
        const double peso = suma > 0 ? std::max(0.0, p) : 1.0;
        const double total = suma > 0 ? suma : double(Pesos.size());
        anchos << int(std::trunc(peso * AnchoTotal / total));
    }
    return anchos;
}

int CamposPorColumnaFicha(int K, int N)
{
    if (N < 1) N = 1;
    return std::max(1, int(std::trunc(double(RedondearEntero((long double)K / N)))));
}

} // namespace genelpro
