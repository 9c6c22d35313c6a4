// TMDAlmacen: the amount of a document line in its currency, whether a currency counts in
// whole units, and the colour a progress degree is shown in. Every line-entry form computes
// its amounts here, so all of them round the same way: half away from zero after each step.
#include "warehouse/Almamodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

double TMDAlmacen::CalculaImporteLinea(double Cantidad, double Precio, double Dto1, double Dto2, double Dto3,
                                       int CodigoMoneda)
{
    if (MetodoExtImplementado(QStringLiteral("CalculaImporteLinea")))
        return Extension().CalculaImporteLinea(Cantidad, Precio, Dto1, Dto2, Dto3, CodigoMoneda);
    try {
        if (!ModuloDatos) return 0;
        const int decimales = ModuloDatos->DecimalesMoneda(CodigoMoneda);
        const auto r = [decimales](long double x) { return RedondearDecimales(decimales, x); };
        double importe = r(static_cast<long double>(Cantidad) * Precio);
        for (const double dto : {Dto1, Dto2, Dto3}) importe = r(importe * (1 - static_cast<long double>(dto) / 100));
        return importe;
    } catch (const std::exception &) {
        return 0;
    }
}

bool TMDAlmacen::TieneRedondeo(int CodigoMoneda)
{
    // The decimals every amount of the currency is computed with: a code without a row counts
    // in the base currency's.
    return (ModuloDatos ? ModuloDatos->DecimalesMoneda(CodigoMoneda) : DecimalesMonedaBase) == 0;
}

int TMDAlmacen::ColorGradoAvance(const QString &GradoAvance)
{
    // Colour numbers of the system's palette: blue, green and red bytes from high to low.
    constexpr int kVerde = 0x008000;
    constexpr int kAzul = 0xFF0000;
    constexpr int kFucsia = 0xFF00FF;
    constexpr int kRojo = 0x0000FF;
    int color = kVerde;
    if (GradoAvance == QLatin1String("1"))
        color = kAzul;
    else if (GradoAvance == QLatin1String("2"))
        color = kFucsia;
    else if (GradoAvance == QLatin1String("3"))
        color = kRojo;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.GetBetterColor"));
    return fGENEINIC->GetBetterColor(color);
}
