// The arithmetic of customer-order lines that needs no form: optimal batches and risk.
#include "sales/PedipediReglas.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"

#include <cmath>

// Works on plain numbers; only the risk calculation needs ModuloDatos, for currency conversion. A
// total of 25 with batch 10 splits into 20, looked up as 10, and a remainder of 5, looked up as 5.
TRepartoLoteOptimo RepartoLoteOptimo(double Total, double Lote)
{
    TRepartoLoteOptimo r;
    const double lotes = Lote > 0 ? std::trunc(Total / Lote) : 0;
    if (lotes == 0) {
        r.Cantidad = Total;
    } else {
        r.Cantidad = lotes * Lote;
        r.Resto = Total - r.Cantidad;
    }
    r.CantidadConsulta = CantidadConsultaLoteOptimo(r.Cantidad, Lote);
    r.RestoConsulta = r.Resto;
    return r;
}

double CantidadConsultaLoteOptimo(double Cantidad, double Lote)
{
    const double lote = std::trunc(Lote);
    // A batch of 0.5 truncates to 0, and fmod by 0 would give no number.
    if (Lote <= 0 || lote == 0) return Cantidad;
    // Quantity 20.7 with batch 10.5 compares 20 with 10 and returns 10.5.
    return std::fmod(std::trunc(Cantidad), lote) == 0 ? Lote : Cantidad;
}

double ImporteBrutoLinea(double Importe, double PorcentajeIVA, double PorcentajeRgo)
{
    return Importe * (1 + PorcentajeIVA / 100 + PorcentajeRgo / 100);
}

double RiesgoProyectado(double RiesgoActual, double BrutoAnterior, double BrutoNuevo, double Cambio)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    return RiesgoActual - ModuloDatos->ValorAlCambio(BrutoAnterior, Cambio, QString())
           + ModuloDatos->ValorAlCambio(BrutoNuevo, Cambio, QString());
}
