// TMDProduccion: routes and operation codes: the default route of an article, and the
// longest time and highest costing activity of an operation code.
#include "production/Prodmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <cmath>

namespace {

// The first row of a silent statement on the company database; empty on failure.
QString PrimeraFila(const QString &Sentencia)
{
    bool fallida = false;
    const QString valor = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return fallida ? QString() : valor.section(QStringLiteral("\r\n"), 0, 0);
}

QString Columna(const QString &Fila, int Indice)
{
    return Fila.section(u'|', Indice, Indice).trimmed();
}

double Numero(const QString &Texto)
{
    return ConvertirTextoEnReal(Texto, QString());
}

} // namespace

QString TMDProduccion::CodigoRutaPorDefecto(const QString &CodigoArticulo)
{
    if (CodigoArticulo.isEmpty()) return QString();
    if (Parametros && Parametros->Active()
        && Parametros->FieldByName(QStringLiteral("UtilizarSoloRutaStd"))->AsString() == QLatin1String("SI"))
        return QString();
    const QString articulo = Entrecomillar(CodigoArticulo);
    if (!PrimeraFila(QStringLiteral("SELECT CodigoArticulo FROM RUTA WHERE CodigoArticulo = ") + articulo
                     + QStringLiteral("   AND CodigoRuta = ") + Entrecomillar(QString()))
             .isEmpty())
        return QString();
    return Columna(PrimeraFila(QStringLiteral("SELECT TOP 1 CodigoRuta FROM RUTA WHERE CodigoArticulo = ") + articulo), 0);
}

double TMDProduccion::TiempoMaximoOperacion(const QString &CodigoOperacion)
{
    const QString fila = PrimeraFila(QStringLiteral("SELECT UnidadTiempo, TiempoBase, ActividadMaxima FROM CODIGOOP WHERE Codigo = ")
                                     + Entrecomillar(CodigoOperacion));
    if (fila.isEmpty()) return 0;
    double estandar = 0;
    if (Parametros && Parametros->Active()) estandar = Parametros->FieldByName(QStringLiteral("ActividadStandard"))->AsFloat();
    const double base = Numero(Columna(fila, 1));
    const double maxima = Numero(Columna(fila, 2));
    const double tiempo = Columna(fila, 0) == QLatin1String("P/Hora") ? base * maxima / estandar : estandar * base / maxima;
    return RedondearDecimales(2, SustituirValorNoFinito(tiempo, 0));
}

double TMDProduccion::ActividadMaximaCosto(const QString &CodigoOperacion)
{
    const double prevista = Numero(Columna(
        PrimeraFila(QStringLiteral("SELECT TiempoEjecucionPrev FROM CODIGOOP WHERE Codigo = ") + Entrecomillar(CodigoOperacion)), 0));
    if (prevista == 0) return 0;
    return RedondearDecimales(0, SustituirValorNoFinito(TiempoMaximoOperacion(CodigoOperacion) * 100 / prevista, 0));
}
