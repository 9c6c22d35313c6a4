// TMDAlmacen: the look-ups that go with the stock queries: inventory dates, batch tests and
// places, last movements and the stock alert of an exit.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// Answers small questions about an article or batch with single-value statements over MOVIMTO, and
// uses the stock queries to warn about an exit. The two inventory look-ups work as a pair: the
// date found by FechaUltimoInventario is handed to HoraInventario, and together they mark where a
// combined stock sum begins. Absent data and failed statements mostly come back alike, as 0 or an
// empty text, so callers cannot tell them apart. Only EsLoteReservado can be replaced by the
// extension.
const QString kInventario = QStringLiteral("'I'");

} // namespace

// MAX over no rows is null, which PrimeraFecha reads as 0, the sign for no inventory. An inventory
// dated on FechaActual itself counts.
TDateTime TMDAlmacen::FechaUltimoInventario(const QString &CodigoArticulo, TDateTime FechaActual)
{
    if (!SwitchSI("ControlNumeroLote") || CodigoArticulo.isEmpty() || FechaActual == 0) return 0;
    return DateOf(PrimeraFecha(QStringLiteral("SELECT MAX(Fecha) FROM MOVIMTO   WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                               + QStringLiteral("        AND TipoMovimiento = ") + kInventario
                               + QStringLiteral("        AND Fecha <= ") + LiteralFecha(FechaActual)));
}

// Takes the earliest hour, so that all inventory rows of that day fall inside a sum starting
// there. An inventory at midnight gives 0, the same as none.
TDateTime TMDAlmacen::HoraInventario(const QString &CodigoArticulo, TDateTime FechaInventario)
{
    if (!SwitchSI("ControlNumeroLote") || FechaInventario == 0) return 0;
    return TimeOf(PrimeraFecha(QStringLiteral("SELECT MIN(Hora) FROM MOVIMTO  WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                               + QStringLiteral("   AND Fecha = ") + LiteralFecha(DateOf(FechaInventario))
                               + QStringLiteral("   AND TipoMovimiento = ") + kInventario));
}

// Looks forward, unlike FechaUltimoInventario: the earliest inventory on or after FechaActual.
TDateTime TMDAlmacen::FechaPrimerInventario(const QString &CodigoArticulo, TDateTime FechaActual)
{
    if (!SwitchSI("ControlNumeroLote")) return 0;
    return PrimeraFecha(QStringLiteral("SELECT TOP 1 Fecha FROM MOVIMTO  WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                        + QStringLiteral(" AND TipoMovimiento = ") + kInventario + QStringLiteral(" AND Fecha >= ")
                        + LiteralFecha(FechaActual) + QStringLiteral(" ORDER BY Fecha"));
}

bool TMDAlmacen::ElLoteEstaACero(double Cantidad)
{
    return Cantidad >= -0.0001 && Cantidad <= 0.0001;
}

// An extension that implements the method decides alone, even for an empty article. Otherwise
// orders not closed are searched for the article and batch joined by a semicolon, as in "A1;L7".
bool TMDAlmacen::EsLoteReservado(const QString &CodigoArticulo, const QString &NumeroLote)
{
    if (MetodoExtImplementado(QStringLiteral("EsLoteReservado"))) return Extension().EsLoteReservado(CodigoArticulo, NumeroLote);
    if (CodigoArticulo.isEmpty()) return false;
    const Respuesta r = Ejecutar(QStringLiteral("SELECT Numero FROM ORDEN WHERE Situacion <> 'Cerrada' AND NumerosLoteReservados LIKE ")
                                   + Literal(u'%' + CodigoArticulo + u';' + NumeroLote + u'%'),
                               QStringLiteral("Silenciosa"));
    // A failed search reads as not reserved, and silently.
    return !EsFallo(r) && !r.texto.trimmed().isEmpty();
}

// Finds the place in up to two passes, the second with looser conditions. The answer can be empty
// while NumeroMovimiento is set, when the movement found carries no place.
QString TMDAlmacen::UbicacionLote(const QString &CodigoArticulo, const QString &NumeroLote, int &NumeroMovimiento)
{
    NumeroMovimiento = 0;
    if (CodigoArticulo.isEmpty() || NumeroLote.isEmpty()) return QString();
    const QString articulo = Literal(CodigoArticulo);
    const QString lote = Literal(NumeroLote);
    // Only inventories and the listed entry types can tell where a batch lies. Numero is fetched
    // first and the place is then read from that row.
    const QString comun = QStringLiteral("SELECT TOP 1 Numero FROM MOVIMTO M   WHERE CodigoArticulo = ") + articulo
        + QStringLiteral("    AND NumeroLote = ") + lote
        + QStringLiteral("    AND TipoMovimiento IN ('I', 'EC', 'EOF', 'EI', 'ET', 'EDF')");
    const QString orden = QStringLiteral("  ORDER BY Fecha DESC, Hora DESC, Numero DESC");
    // The strict pass wants a named place with stock left in batch and place, and no row older
    // than the batch's last inventory there. A place never inventoried falls back to date 0, so
    // its rows pass.
    const QString primera = comun + QStringLiteral("    AND Ubicacion <> ''")
        + QStringLiteral("    AND Fecha >= ISNULL((SELECT MAX(Fecha) FROM MOVIMTO I WHERE I.CodigoArticulo = M.CodigoArticulo"
                         " AND I.NumeroLote = M.NumeroLote AND I.Ubicacion = M.Ubicacion AND I.TipoMovimiento = 'I'), 0)")
        + QStringLiteral("    AND StockLote > 0 AND StockUbicacion > 0 ") + orden;
    QString ubicacion;
    int numero = int(PrimerNumero(AjustarComparacionesVacias(primera)));
    if (numero != 0) {
        NumeroMovimiento = numero;
        ubicacion = PrimerValor(QStringLiteral("SELECT Ubicacion FROM MOVIMTO   WHERE Numero = ") + QString::number(numero));
    }
    // Also reached when the first pass found a row but its place could not be read;
    // NumeroMovimiento then keeps that row unless this pass finds another.
    if (ubicacion.isEmpty()) {
        numero = int(PrimerNumero(comun + QStringLiteral("    AND StockLote > 0 ") + orden));
        if (numero != 0) {
            NumeroMovimiento = numero;
            ubicacion = PrimerValor(QStringLiteral("SELECT Ubicacion FROM MOVIMTO   WHERE Numero = ") + QString::number(numero));
        }
    }
    return ubicacion;
}

// Inventories and type R are skipped, so counting an article does not make it look recently moved.
TDateTime TMDAlmacen::FechaUltimoMovimiento(const QString &CodigoArticulo)
{
    if (CodigoArticulo.isEmpty()) return 0;
    return PrimeraFecha(QStringLiteral("SELECT TOP 1 Fecha FROM MOVIMTO   WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                        + QStringLiteral("  AND TipoMovimiento <> 'I' AND TipoMovimiento <> 'R'")
                        + QStringLiteral("  ORDER BY Fecha DESC, Hora DESC, Numero DESC"));
}

// An empty warehouse is no wildcard: it is compared as an empty text.
TDateTime TMDAlmacen::FechaUltimoMovimientoAlmacen(const QString &CodigoArticulo, const QString &CodigoAlmacen)
{
    if (CodigoArticulo.isEmpty()) return 0;
    return PrimeraFecha(QStringLiteral("SELECT TOP 1 Fecha FROM MOVIMTO   WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                        + QStringLiteral("  AND TipoMovimiento <> 'I' AND TipoMovimiento <> 'R'")
                        + QStringLiteral("  AND CodigoAlmacen = ") + Literal(CodigoAlmacen)
                        + QStringLiteral("  ORDER BY Fecha DESC, Hora DESC, Numero DESC"));
}

// Rows with a null or zero expiry are passed over, so a newer movement without one does not hide
// the date recorded earlier.
TDateTime TMDAlmacen::FechaCaducidadLote(const QString &CodigoArticulo, const QString &NumeroLote)
{
    if (CodigoArticulo.isEmpty() || NumeroLote.isEmpty()) return 0;
    return PrimeraFecha(QStringLiteral("SELECT TOP 1 FechaCaducidad FROM MOVIMTO WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                        + QStringLiteral(" AND NumeroLote = ") + Literal(NumeroLote)
                        + QStringLiteral(" AND FechaCaducidad IS NOT NULL  AND FechaCaducidad <> ") + LiteralFecha(0)
                        + QStringLiteral(" ORDER BY Fecha DESC"));
}

// The answer is the highest Version among the batch's rows, not the most recent; PrimerValor keeps
// just the first row.
QString TMDAlmacen::VersionLote(const QString &CodigoArticulo, const QString &NumeroLote)
{
    if (CodigoArticulo.isEmpty() || NumeroLote.isEmpty()) return QString();
    return PrimerValor(QStringLiteral("SELECT Version FROM MOVIMTO   WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                       + QStringLiteral("   AND NumeroLote = ") + Literal(NumeroLote) + QStringLiteral("  ORDER BY Version DESC"));
}

// Only shows a message: it returns nothing and does not stop the exit. Cantidad is subtracted from
// the stock read here, so the call must come before the exit is recorded, or it would count twice.
void TMDAlmacen::ComprobacionAlertaStockArticulo(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                                 const QString &Version, const QString &NumeroLote,
                                                 const QString &Ubicacion, double Cantidad)
{
    const QString alerta = ValorParametro("AlertaStockArticulo");
    if (CodigoArticulo.isEmpty() || alerta.isEmpty() || alerta == QLatin1String("Ninguna")) return;
    std::unique_ptr<TKRMQuery> articulo = Abrir(
        this, QStringLiteral("SELECT Comportamiento, StockMinimo, PuntoPedido FROM ARTICULO WHERE Codigo = ") + Literal(CodigoArticulo));
    if (!articulo || articulo->IsEmpty()) return;
    const QString comportamiento = articulo->FieldByName(QStringLiteral("Comportamiento"))->AsString();
    if (comportamiento == QLatin1String("Sin Stock") || comportamiento == QLatin1String("Sin Movimientos")) return;
    const double minimo = articulo->FieldByName(QStringLiteral("StockMinimo"))->AsFloat();
    const double puntoPedido = articulo->FieldByName(QStringLiteral("PuntoPedido"))->AsFloat();
    // The needed values are already copied, so the query can be released before more statements
    // run.
    articulo.reset();
    // Under warehouse control, an article with no ALMACEN row for the given warehouse raises no
    // alert. An empty warehouse skips that test, but a failed read ends the check.
    if (SwitchSI("ControlAlmacenes")) {
        const Respuesta fila = Ejecutar(QStringLiteral("SELECT CodigoArticulo FROM ALMACEN WHERE CodigoArticulo = ")
                                          + Literal(CodigoArticulo) + QStringLiteral(" AND CodigoAlmacen = ")
                                          + Literal(CodigoAlmacen),
                                      QStringLiteral("Silenciosa"));
        if (EsFallo(fila)) return;
        if (!CodigoAlmacen.isEmpty() && fila.texto.trimmed().isEmpty()) return;
    }
    // Running out is judged on the exact batch, version and place. The two thresholds belong to
    // the article, so they are compared with its stock in the warehouse alone.
    const bool sinStock = alerta == QLatin1String("Sin Stock");
    const double stock = sinStock ? StockArticulo(CodigoArticulo, CodigoAlmacen, Version, NumeroLote, Ubicacion)
                                  : StockArticulo(CodigoArticulo, CodigoAlmacen, QString(), QString(), QString());
    // With a stock of 12, an exit of 5 and a minimum of 8, 7 remain and the minimum alert appears.
    // The comparisons are strict: 8 remaining, or exactly 0 for "Sin Stock", stays silent.
    const double resto = stock - Cantidad;
    const QString prefijo = QStringLiteral("Alerta: Artículo ") + CodigoArticulo;
    if (sinStock && resto < 0) MensajeSegunSilencio(prefijo + QStringLiteral(" sin stock"));
    else if (alerta == QLatin1String("Bajo Minimo") && resto < minimo)
        MensajeSegunSilencio(prefijo + QStringLiteral(" bajo stock mínimo"));
    else if (alerta == QLatin1String("Punto Pedido") && resto < puntoPedido)
        MensajeSegunSilencio(prefijo + QStringLiteral(" bajo punto de pedido"));
}

