// TMDAlmacen: amounts and reception dates of one purchase-order line (LPEDIDOC). What is still
// to receive is the line's quantity less the quantity of the receipt lines (LENTRADA) that
// point at this very line, whatever the line's state; another line's receipts never count.
// Order and line reach the statements as integers.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

using namespace almacen;

double TMDAlmacen::ImportePteRecibirPedido(int NumeroPedido, int Linea)
{
    if (NumeroPedido == 0) return 0;
    return FuncionLinea(QStringLiteral("dbo.fnPralix_ImportePteRecibirPedido"), NumeroPedido, Linea);
}

// Values the quantity still to receive in the order's own currency, at the line's price and
// discounts. With 10 ordered and 4 received, 6 units are valued.
double TMDAlmacen::ImportePteRecibirMOriginalPedido(int NumeroPedido, int Linea)
{
    if (NumeroPedido == 0 || !ModuloDatos) return 0;
    try {
        std::unique_ptr<TKRMQuery> q = Abrir(
            this, QStringLiteral("SELECT lp.Estado, lp.Cantidad, lp.Precio, lp.Dto1, lp.Dto2, lp.Dto3,        p.Cambio, "
                                 "p.CodigoMoneda FROM LPEDIDOC lp      JOIN PEDIDOC p ON lp.NumeroPedido=p.NumeroPedido AND "
                                 "                       lp.NumeroPedido = ")
                      + QString::number(NumeroPedido) + QStringLiteral(" AND                        lp.Linea = ")
                      + QString::number(Linea));
        if (!q || q->Eof()) return 0;
        // A finished line has nothing left to receive, even if less than its quantity came in.
        if (q->Fields().value(0)->AsString().trimmed() == QLatin1String("Terminado")) return 0;
        const double recibido = ModuloDatos->SumaColumnaTablaSinTabla(
            QStringLiteral("LENTRADA"), QStringLiteral("NumeroPedido;LineaPedido"),
            QString::number(NumeroPedido) + u';' + QString::number(Linea), QStringLiteral("Cantidad"));
        const double pendiente = NumeroCampo(*q, 1) - recibido;
        // Receiving more than was ordered gives 0, not a negative amount.
        if (pendiente <= 0) return 0;
        // Columns are read by position: 2 is the price, 3 to 5 the discounts and 7 the currency.
        // The rate at position 6 is not passed on, as nothing is converted here.
        return CalculaImporteLinea(pendiente, NumeroCampo(*q, 2), NumeroCampo(*q, 3), NumeroCampo(*q, 4),
                                   NumeroCampo(*q, 5), static_cast<int>(NumeroCampo(*q, 7)));
    } catch (const std::exception &) {
        return 0;
    }
}

// Finds the receipt lines of the order line, looks up the date of each receipt and reduces the
// dates to the last, the first or the average. A result of 0 means no date: order 0, no dated
// receipt, a failure or an unknown kind.
TDateTime TMDAlmacen::FechaRecepcionPedido(int NumeroPedido, int Linea, const QString &UltimaPrimeraMedia)
{
    if (NumeroPedido == 0) return 0;
    QList<TDateTime> fechas;
    try {
        // The table is created on first use and kept in the member for later calls.
        if (!LEntrada) LEntrada = CrearTabla(QStringLiteral("LEntrada"), QStringLiteral("LENTRADA"));
        if (!LEntrada->Active() && !AbrirEIniciarTabla(LEntrada)) return 0;
        // The table outlives this call, so its index is remembered here and set again after the
        // scan.
        const QString indice = LEntrada->IndexName();
        LEntrada->CancelRange();
        LEntrada->SetIndexName(TModuloDatos::IndexNameReal(LEntrada, QStringLiteral("Clave3")));
        // Equal start and end values keep just the rows of this order and line, which requires
        // Clave3 to begin with those two fields.
        LEntrada->SetRange({TVarRec(NumeroPedido), TVarRec(Linea)}, {TVarRec(NumeroPedido), TVarRec(Linea)});
        // The numbers are collected first, so the range and index are restored before the date
        // queries run. A receipt with two matching lines appears twice and weighs double in the
        // average.
        QList<int> registros;
        for (LEntrada->First(); !LEntrada->Eof(); LEntrada->Next())
            registros << LEntrada->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        LEntrada->CancelRange();
        LEntrada->SetIndexName(indice);
        for (const int registro : registros) {
            const TDateTime fecha = PrimeraFecha(QStringLiteral("SELECT Fecha FROM ENTRADA WHERE NumeroRegistro = ")
                                                 + QString::number(registro));
            // Undated receipts are left out, as a 0 would become the first date and pull the
            // average down.
            if (fecha != 0) fechas << fecha;
        }
    } catch (const std::exception &) {
        return 0;
    }
    if (fechas.isEmpty()) return 0;
    if (UltimaPrimeraMedia == QLatin1String("Ultima")) return *std::max_element(fechas.begin(), fechas.end());
    if (UltimaPrimeraMedia == QLatin1String("Primera")) return *std::min_element(fechas.begin(), fechas.end());
    if (UltimaPrimeraMedia == QLatin1String("Media")) {
        double suma = 0;
        for (const TDateTime f : fechas) suma += f;
        // A TDateTime counts days, with the time as the fraction, so truncating leaves a whole
        // day: 45000 and 45003 average 45001.5 and give 45001.
        return std::trunc(suma / fechas.size());
    }
    return 0;
}
