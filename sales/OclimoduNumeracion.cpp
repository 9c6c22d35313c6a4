// TMDOfertas: the number of a new customer offer.
#include "sales/Oclimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiSeries.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

int TMDOfertas::NuevoNumeroOferta(int CodigoSerie)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const TField *series = Parametros && Parametros->Active() ? Parametros->FindField(QStringLiteral("Series")) : nullptr;
    const QString bloqueo = pedidos::BloqueoLectura();
    if (!series || series->AsString().trimmed() != QLatin1String("SI")) {
        const qint64 desde = pedidos::Entero(almacen::ParametroGeneral("RangoOfertasWebDesde"));
        const qint64 hasta = pedidos::Entero(almacen::ParametroGeneral("RangoOfertasWebHasta"));
        if (desde == 0 && hasta == 0)
            return pedidos::Entero(pedidos::PrimeraFila(QStringLiteral("SELECT MAX(NumeroOferta) FROM OFERTA ") + bloqueo).value(0)) + 1;
        const qint64 m = pedidos::Entero(pedidos::PrimeraFila(QStringLiteral("SELECT MAX(NumeroOferta) FROM OFERTA ") + bloqueo
                                                              + QStringLiteral("WHERE NumeroOferta < ") + QString::number(desde)
                                                              + QStringLiteral("   OR NumeroOferta > ") + QString::number(hasta))
                                             .value(0))
            + 1;
        return int(m < desde || m > hasta ? m : hasta + 1);
    }
    const QStringList serie =
        pedidos::PrimeraFila(QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE WHERE Codigo = ") + QString::number(CodigoSerie));
    if (serie.isEmpty()) return -1;
    const TRangoSerie rango = RangoSerie(qAbs(qint64(CodigoSerie)), pedidos::Entero(serie.value(1)));
    const QStringList ultimo = pedidos::PrimeraFila(QStringLiteral("SELECT MAX(NumeroOferta) FROM OFERTA") + bloqueo
                                                    + QStringLiteral(" WHERE NumeroOferta >= ") + rango.Desde
                                                    + QStringLiteral(" AND NumeroOferta <= ") + rango.Hasta);
    bool ok = false;
    const int maximo = ultimo.value(0).trimmed().toInt(&ok);
    return ok ? maximo + 1 : rango.Desde.toInt() + 1;
}
