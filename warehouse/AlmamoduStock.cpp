// TMDAlmacen: stock queries. The current stock of one dimension is the company database's
// stock function; stock at a date is the running total of the latest ledger row up to it; the
// combined stock of several dimensions sums the ledger's movements from the last inventory on.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamoduMovimientosFila.h"
#include "warehouse/AlmamoduSQL.h"
#include "genew/datos/KRMQuery.h"

using namespace almacen;

namespace {

// Queries here reduce an article's stock to one number, and the StockArticuloFecha that takes
// every dimension chooses how. It drops the dimensions whose control is off, hands none or one
// remaining to the simpler methods, and adds up MOVIMTO rows itself for two or more. The ledger
// readers first ask SinStock, then mostly share UltimoTotal, which also reports the row it read
// through NumeroMovimiento. That output starts at 0, so 0 tells that no movement backs the answer.
// A failed query mostly looks the same as no stock.
const QString kSinStockArticulo = QStringLiteral("Sin Stock");

// The answer of a stock function of the server; its own errors are reported by the core data
// module, and an answer that is not a number reads 0.
double FuncionStock(const char *funcion, const QStringList &argumentos)
{
    // Arguments travel as quoted text literals, while the function name is joined in as it stands
    // and so must stay a constant of the program.
    QStringList literales;
    for (const QString &a : argumentos) literales << Literal(a);
    return ConvertirTextoEnReal(
        Ejecutar(QStringLiteral("SELECT dbo.") + QLatin1String(funcion) + u'(' + literales.join(QStringLiteral(", ")) + u')')
            .PrimeraFila(),
        QString());
}

// An empty code counts as without stock and costs no query. A missing article or a failed read
// gives an empty text, which differs from the constant, so the caller goes on to the ledger.
bool SinStock(const QString &articulo)
{
    return articulo.isEmpty()
        || PrimerValor(QStringLiteral("SELECT Comportamiento FROM ARTICULO WHERE Codigo = ") + Literal(articulo)) == kSinStockArticulo;
}

// Starts with AND, so it can only follow an existing WHERE condition. Only Fecha is compared: a
// row dated exactly on the limit counts whatever its Hora.
QString HastaFecha(TDateTime fecha)
{
    return QStringLiteral(" AND Fecha <= ") + LiteralFecha(fecha);
}

} // namespace

// A closed table, an unknown field and a null all read as empty. Callers differ on what empty
// means: SwitchSI takes it as off, while a comparison against "NO" takes it as on.
QString TMDAlmacen::ValorParametro(const char *Campo) const
{
    if (!Parametros || !Parametros->Active()) return QString();
    const TField *f = Parametros->FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

bool TMDAlmacen::SwitchSI(const char *Campo) const
{
    return ValorParametro(Campo) == QLatin1String("SI");
}

// Reads the running total stored in the newest matching row instead of adding movements. Numero
// breaks ties between rows of the same Fecha and Hora, so the order must keep its three keys.
// Condiciones has to begin with AND.
double TMDAlmacen::UltimoTotal(const QString &CodigoArticulo, const char *Total, const QString &Condiciones,
                               int &NumeroMovimiento, bool AjustarVacias)
{
    NumeroMovimiento = 0;
    QString sql = QStringLiteral("SELECT TOP 1 ") + QLatin1String(Total) + QStringLiteral(", Fecha, Hora, Numero FROM MOVIMTO ")
        + QStringLiteral("WHERE CodigoArticulo = ") + Literal(CodigoArticulo) + Condiciones
        + QStringLiteral(" ORDER BY Fecha DESC, Hora DESC, Numero DESC");
    // Asked for by the batch, version and place readers, whose value may be empty. The article and
    // warehouse readers pass false because they have already returned on an empty code.
    if (AjustarVacias) sql = AjustarComparacionesVacias(sql);
    std::unique_ptr<TKRMQuery> q = Abrir(this, sql);
    if (!q || q->IsEmpty()) return 0;
    const TField *f = q->FindField(QString::fromLatin1(Total));
    // The row is reported even when its total is null and the answer is 0.
    NumeroMovimiento = q->FieldByName(QStringLiteral("Numero"))->AsInteger();
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The direct calls to server functions make no SinStock test on this side; the ledger readers do.
double TMDAlmacen::StockArticulo(const QString &CodigoArticulo)
{
    return FuncionStock("fnPralix_StockArticulo", {CodigoArticulo});
}

double TMDAlmacen::StockAlmacen(const QString &CodigoArticulo, const QString &CodigoAlmacen)
{
    return FuncionStock("fnPralix_StockAlmacen", {CodigoArticulo, CodigoAlmacen});
}

double TMDAlmacen::StockLote(const QString &CodigoArticulo, const QString &NumeroLote)
{
    return FuncionStock("fnPralix_StockLote", {CodigoArticulo, NumeroLote});
}

double TMDAlmacen::StockVersion(const QString &CodigoArticulo, const QString &Version)
{
    return FuncionStock("fnPralix_StockVersion", {CodigoArticulo, Version});
}

double TMDAlmacen::StockConsignacion(const QString &CodigoArticulo, const QString &Version)
{
    return FuncionStock("fnPralix_StockConsignacion", {CodigoArticulo, Version});
}

double TMDAlmacen::StockArticuloFecha(const QString &CodigoArticulo, TDateTime Fecha)
{
    if (SinStock(CodigoArticulo)) return 0;
    int numero = 0;
    return UltimoTotal(CodigoArticulo, "StockArticulo", HastaFecha(Fecha), numero, false);
}

// An empty warehouse answers 0 at once; it means neither all warehouses nor the rows without one.
double TMDAlmacen::StockAlmacenFecha(const QString &CodigoArticulo, const QString &CodigoAlmacen, TDateTime Fecha)
{
    if (CodigoAlmacen.isEmpty() || SinStock(CodigoArticulo)) return 0;
    int numero = 0;
    return UltimoTotal(CodigoArticulo, "StockAlmacen",
                       QStringLiteral(" AND CodigoAlmacen = ") + Literal(CodigoAlmacen) + HastaFecha(Fecha), numero, false);
}

// The current total of a batch together with the movement that holds it. A total within the
// tolerance of ElLoteEstaACero gives 0 for both, so a leftover of 0.00005 names no movement.
double TMDAlmacen::StockLote(const QString &CodigoArticulo, const QString &NumeroLote, int &NumeroMovimiento)
{
    NumeroMovimiento = 0;
    if (SinStock(CodigoArticulo)) return 0;
    // Opened here and not through UltimoTotal, which answers 0 both for a failed query and for no
    // rows; this method must tell them apart.
    const QString sql = AjustarComparacionesVacias(QStringLiteral("SELECT TOP 1 StockLote, Fecha, Hora, Numero FROM MOVIMTO ")
                                                   + QStringLiteral("WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                                                   + QStringLiteral(" AND NumeroLote = ") + Literal(NumeroLote)
                                                   + QStringLiteral(" ORDER BY Fecha DESC, Hora DESC, Numero DESC"));
    std::unique_ptr<TKRMQuery> q = Abrir(this, sql);
    // A failure stops the caller with an exception, since a 0 would pass for an exhausted batch.
    if (!q) throw EAbort(QStringLiteral("Error localizando el stock del artículo ") + CodigoArticulo);
    if (q->IsEmpty()) return 0;
    const double total = q->FieldByName(QStringLiteral("StockLote"))->AsFloat();
    if (ElLoteEstaACero(total)) return 0;
    NumeroMovimiento = q->FieldByName(QStringLiteral("Numero"))->AsInteger();
    return total;
}

double TMDAlmacen::StockLoteFecha(const QString &CodigoArticulo, const QString &NumeroLote, TDateTime Fecha,
                                  int &NumeroMovimiento)
{
    NumeroMovimiento = 0;
    if (SinStock(CodigoArticulo)) return 0;
    const double total = UltimoTotal(CodigoArticulo, "StockLote",
                                     QStringLiteral(" AND NumeroLote = ") + Literal(NumeroLote) + HastaFecha(Fecha),
                                     NumeroMovimiento, true);
    if (!ElLoteEstaACero(total)) return total;
    // UltimoTotal has already stored the row's number, so it must be cleared again for a batch
    // that counts as empty.
    NumeroMovimiento = 0;
    return 0;
}

double TMDAlmacen::StockLoteFecha(const QString &CodigoArticulo, const QString &NumeroLote, TDateTime Fecha)
{
    int numero = 0;
    return StockLoteFecha(CodigoArticulo, NumeroLote, Fecha, numero);
}

// No tolerance is applied to versions: a tiny remainder is returned as it is, and the movement
// stays reported even when its total is 0.
double TMDAlmacen::StockVersionFecha(const QString &CodigoArticulo, const QString &Version, TDateTime Fecha,
                                     int &NumeroMovimiento)
{
    NumeroMovimiento = 0;
    if (SinStock(CodigoArticulo)) return 0;
    return UltimoTotal(CodigoArticulo, "StockVersion",
                       QStringLiteral(" AND Version = ") + Literal(Version) + HastaFecha(Fecha), NumeroMovimiento, true);
}

double TMDAlmacen::StockVersionFecha(const QString &CodigoArticulo, const QString &Version, TDateTime Fecha)
{
    int numero = 0;
    return StockVersionFecha(CodigoArticulo, Version, Fecha, numero);
}

// The place is given as both ends of a range, so ConstruirFiltroRango decides the form of the
// condition; StockUbicacionFecha uses a plain equality instead.
double TMDAlmacen::StockUbicacion(const QString &CodigoArticulo, const QString &Ubicacion, int &NumeroMovimiento)
{
    NumeroMovimiento = 0;
    if (SinStock(CodigoArticulo)) return 0;
    return UltimoTotal(CodigoArticulo, "StockUbicacion",
                       QStringLiteral("    AND ") + ConstruirFiltroRango(QStringLiteral("Ubicacion"), Ubicacion, Ubicacion,
                                                                         QStringLiteral("ftString")),
                       NumeroMovimiento, true);
}

double TMDAlmacen::StockUbicacion(const QString &CodigoArticulo, const QString &Ubicacion)
{
    int numero = 0;
    return StockUbicacion(CodigoArticulo, Ubicacion, numero);
}

double TMDAlmacen::StockUbicacionFecha(const QString &CodigoArticulo, const QString &Ubicacion, TDateTime Fecha,
                                       int &NumeroMovimiento)
{
    NumeroMovimiento = 0;
    if (SinStock(CodigoArticulo)) return 0;
    return UltimoTotal(CodigoArticulo, "StockUbicacion",
                       QStringLiteral(" AND Ubicacion = ") + Literal(Ubicacion) + HastaFecha(Fecha), NumeroMovimiento, true);
}

double TMDAlmacen::StockUbicacionFecha(const QString &CodigoArticulo, const QString &Ubicacion, TDateTime Fecha)
{
    int numero = 0;
    return StockUbicacionFecha(CodigoArticulo, Ubicacion, Fecha, numero);
}

double TMDAlmacen::StockArticulo(const QString &CodigoArticulo, const QString &CodigoAlmacen, const QString &Version,
                                 const QString &NumeroLote, const QString &Ubicacion)
{
    return StockArticuloFecha(CodigoArticulo, CodigoAlmacen, Version, NumeroLote, Ubicacion, 0);
}

// A Fecha of 0 means no date limit, which is how the StockArticulo with the same dimensions asks
// for the current stock.
double TMDAlmacen::StockArticuloFecha(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                      const QString &Version, const QString &NumeroLote, const QString &Ubicacion,
                                      TDateTime Fecha)
{
    if (SinStock(CodigoArticulo)) return 0;
    // Only the exact text "NO" discards a dimension here, whatever value the caller passed for it.
    const bool controlAlmacenes = ValorParametro("ControlAlmacenes") != QLatin1String("NO");
    const bool controlVersiones = ValorParametro("ControlVersion") != QLatin1String("NO");
    const bool controlLotes = ValorParametro("ControlNumeroLote") != QLatin1String("NO");
    const bool controlUbicaciones = ValorParametro("ControlUbicaciones") != QLatin1String("NO");
    QString almacen = controlAlmacenes ? CodigoAlmacen : QString();
    QString version = controlVersiones ? Version : QString();
    QString lote = controlLotes ? NumeroLote : QString();
    QString ubicacion = controlUbicaciones ? Ubicacion : QString();
    bool condicionLote = true;
    bool condicionUbicacion = true;
    bool enBlanco = false;
    if (lote == QLatin1String("Todos")) {
        lote.clear();
        condicionLote = false;
    } else if (lote == QLatin1String("En Blanco")) {
        // The marker text stays in lote for now, so that a request for the blank batch still
        // counts as one dimension below.
        enBlanco = true;
    }
    if (ubicacion == QLatin1String("Todas")) {
        ubicacion.clear();
        condicionUbicacion = false;
    }
    const bool hayAlmacen = !almacen.isEmpty();
    const bool hayVersion = !version.isEmpty();
    const bool hayLote = !lote.isEmpty();
    const bool hayUbicacion = !ubicacion.isEmpty();
    const int dimensiones = int(hayAlmacen) + int(hayVersion) + int(hayLote) + int(hayUbicacion);
    // With only warehouse "A1" given, the count is 1 and StockAlmacen or StockAlmacenFecha
    // answers; adding version "2" makes it 2 and the ledger is summed.
    if (dimensiones <= 1) {
        const bool conFecha = Fecha != 0;
        if (hayAlmacen) return conFecha ? StockAlmacenFecha(CodigoArticulo, almacen, Fecha) : StockAlmacen(CodigoArticulo, almacen);
        if (hayVersion)
            return conFecha ? StockVersionFecha(CodigoArticulo, version, Fecha) : StockVersion(CodigoArticulo, version);
        if (hayLote) {
            const QString l = enBlanco ? QString() : lote;
            return conFecha ? StockLoteFecha(CodigoArticulo, l, Fecha) : StockLote(CodigoArticulo, l);
        }
        if (hayUbicacion)
            return conFecha ? StockUbicacionFecha(CodigoArticulo, ubicacion, Fecha) : StockUbicacion(CodigoArticulo, ubicacion);
        return conFecha ? StockArticuloFecha(CodigoArticulo, Fecha) : StockArticulo(CodigoArticulo);
    }

    // Both are 0 when batch control is not "SI" or the article has no inventory; the sum then
    // starts at the first movement.
    const TDateTime D = FechaUltimoInventario(CodigoArticulo, Date());
    const TDateTime H = HoraInventario(CodigoArticulo, D);
    // Must follow the count above: from here on the blank batch is compared as an empty text.
    if (enBlanco) lote.clear();
    QString sql = QStringLiteral("SELECT TipoMovimiento, Fecha, Hora, Cantidad FROM MOVIMTO   WHERE CodigoArticulo = ")
        + Literal(CodigoArticulo);
    if (SwitchSI("ControlNumeroLote") && condicionLote) sql += QStringLiteral("  AND NumeroLote = ") + Literal(lote);
    if (SwitchSI("ControlUbicaciones") && condicionUbicacion)
        sql += QStringLiteral("  AND Ubicacion = ") + Literal(ubicacion);
    if (SwitchSI("ControlVersion") && !version.isEmpty()) sql += QStringLiteral("  AND Version = ") + Literal(version);
    if (SwitchSI("ControlAlmacenes") && !almacen.isEmpty())
        sql += QStringLiteral("  AND CodigoAlmacen = ") + Literal(almacen);
    if (Fecha != 0) sql += QStringLiteral("  AND (Fecha <= ") + LiteralFecha(Fecha) + u')';
    if (D != 0) {
        // With an inventory on day 10 at 09:30, a row of day 10 at 08:00 is left out, the 09:30
        // inventory itself enters, and so does any row of day 11. Without an hour the whole day
        // enters.
        if (H != 0)
            sql += QStringLiteral("  AND (Fecha > ") + LiteralFecha(D) + QStringLiteral("       OR (Fecha = ") + LiteralFecha(D)
                + QStringLiteral("           AND Hora >= ") + LiteralFecha(H) + QStringLiteral("))");
        else
            sql += QStringLiteral("  AND (Fecha >= ") + LiteralFecha(D) + u')';
    }
    // The loop below depends on this order, because an inventory replaces what was added before
    // it.
    sql += QStringLiteral("  ORDER BY Fecha, Hora");
    std::unique_ptr<TKRMQuery> q = Abrir(this, AjustarComparacionesVacias(sql));
    if (!q) return 0;
    double suma = 0;
    bool reiniciar = true;
    qint64 diaInventario = -1;
    for (q->First(); !q->Eof(); q->Next()) {
        const FilaMovimiento m = LeerFila(*q);
        const bool inventario = m.TipoMovimiento == QLatin1String("I");
        // Inventory rows that follow one another on the same day add up as parts of one count;
        // another movement in between, or another day, makes the next inventory start afresh.
        if (!inventario || Dia(m.Fecha) != diaInventario) reiniciar = true;
        // Inventories of 10 and 5 on one day give 15, an exit of 3 leaves 12, and a later
        // inventory of 8 sets the sum to 8. Entries of a defective type are not added.
        if (EsTipoMovimientoEntrada(m.TipoMovimiento) && !EsTipoMovimientoDefectuosas(m.TipoMovimiento)) {
            if (inventario && reiniciar) {
                suma = m.Cantidad;
                reiniciar = false;
                diaInventario = Dia(m.Fecha);
            } else {
                suma += m.Cantidad;
            }
        } else if (EsTipoMovimientoSalida(m.TipoMovimiento)) {
            suma -= m.Cantidad;
        }
    }
    // Adding and subtracting doubles can leave a residue, so a sum for a batch goes through the
    // same tolerance as the single-batch methods.
    if ((hayLote || enBlanco) && ElLoteEstaACero(suma)) return 0;
    return suma;
}
