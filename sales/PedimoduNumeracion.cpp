// TMDPedidos: the number of a new customer order.
#include "sales/Pedimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiSeries.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

// Proposes the next order number as the highest one in use plus one, reserving nothing itself.
// Unless the Series parameter is SI, the maximum is taken over all orders and CodigoSerie plays no
// part. With series, the search stays inside the number range derived from the series code and its
// digits.
int TMDPedidos::NuevoNumeroRegistro(int CodigoSerie)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const TField *series = Parametros && Parametros->Active() ? Parametros->FindField(QStringLiteral("Series")) : nullptr;
    if (!series || series->AsString().trimmed() != QLatin1String("SI"))
        return pedidos::Entero(pedidos::PrimeraFila(QStringLiteral("SELECT MAX(NumeroRegistro) FROM PEDIDO") + pedidos::BloqueoLectura())
                                   .value(0))
            + 1;

    const QStringList serie = pedidos::PrimeraFila(QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE WHERE Codigo = ")
                                                   + Entrecomillar(QString::number(CodigoSerie)));
    // An unknown series gives -1, which callers must not take for an order number.
    if (serie.isEmpty()) return -1;
    const TRangoSerie rango = RangoSerie(qAbs(qint64(CodigoSerie)), pedidos::Entero(serie.value(1)));
    const QStringList ultimo = pedidos::PrimeraFila(
        QStringLiteral("SELECT TOP 1 NumeroRegistro FROM PEDIDO") + pedidos::BloqueoLectura() + QStringLiteral(" WHERE ")
        + ConstruirFiltroRango(QStringLiteral("NumeroRegistro"), rango.Desde, rango.Hasta, QStringLiteral("ftInteger"))
        + QStringLiteral(" ORDER BY NumeroRegistro DESC"));
    // The first order of a series gets the number after the lower bound, so the bound itself is
    // not handed out here.
    if (ultimo.isEmpty()) return rango.Desde.toInt() + 1;
    return pedidos::Entero(ultimo.value(0)) + 1;
}
