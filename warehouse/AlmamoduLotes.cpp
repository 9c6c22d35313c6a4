// TMDAlmacen: batches. The proposal of the batches that serve a quantity (the caller's default
// batches first, then the ledger's, first-expiring first), the batches a manufacturing order
// produced, and whether a batch has moved since the article's last inventory.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"
#include "platform/rtl/Crlf.h"

using namespace almacen;

namespace {


// The proposal as it grows: its lines, the running total T and the quantity limit.
class Propuesta
{
public:
    // Fixes the conversion mode once for the whole proposal. Only "Compra" and "Venta" select one;
    // with other text, or an empty unit, m_modo stays empty and Agregar takes the stock as it
    // comes.
    Propuesta(TMDAlmacen &modulo, const QString &articulo, const QString &almacen, const QString &unidad,
              double cantidad)
        : m_modulo(modulo), m_articulo(articulo), m_almacen(almacen), m_cantidad(cantidad)
    {
        if (unidad == QLatin1String("Compra")) m_modo = QStringLiteral("MedidaACompra");
        else if (unidad == QLatin1String("Venta")) m_modo = QStringLiteral("MedidaAVenta");
    }

    // A batch with that stock: its share of what is still to serve, in the document's unit;
    // a line only for a positive share.
    void Agregar(const QString &lote, double stock, const QString &caducidad)
    {
        // The conversion comes before the comparison with the limit, because m_cantidad and
        // m_total are both in the document's unit.
        double q = m_modo.isEmpty() ? stock : m_modulo.ConvertirCantidad(stock, m_articulo, m_modo);
        // Cuts the last share to what is still missing. With a limit of 10, a total of 7 and a
        // stock of 5, 10 <= 12 holds and q becomes 3. Once the total has reached 10, q becomes 0
        // and the batch gives no line. A limit of 0 means that no limit applies.
        if (m_cantidad != 0 && m_cantidad <= m_total + q) q = m_cantidad - m_total;
        m_total += q;
        if (q > 0) m_lineas << lote + u';' + FloatToStr(q) + u';' + caducidad + u';' + m_almacen + u';';
    }

    // A line of the answer already begins with the batch.
    bool Contiene(const QString &lote) const
    {
        // The separator belongs to the prefix: without it, batch "L1" would be found in a line of
        // batch "L10". An empty batch matches a line that begins with the separator.
        const QString prefijo = lote + u';';
        for (const QString &l : m_lineas)
            if (l.startsWith(prefijo)) return true;
        return false;
    }

    // Without a limit the proposal is never complete, so the caller's loop runs through all its
    // batches.
    bool Completa() const { return m_cantidad != 0 && m_total >= m_cantidad; }

    // Joins the lines, adding one with an empty batch for the part that no batch serves. With 10
    // asked and 7 found it is ";3;;" followed by the warehouse. It goes into a copy, so the
    // proposal itself does not change.
    QString Texto() const
    {
        QStringList lineas = m_lineas;
        if (m_cantidad != 0 && m_total < m_cantidad)
            lineas << u';' + FloatToStr(m_cantidad - m_total) + QStringLiteral(";;") + m_almacen;
        return lineas.join(kCRLF);
    }

private:
    // Held by reference, so the module must outlive the proposal; ListaNumerosLote builds it as a
    // local of one call.
    TMDAlmacen &m_modulo;
    QString m_articulo, m_almacen, m_modo;
    double m_cantidad;
    double m_total = 0;
    QStringList m_lineas;
};

} // namespace

// Two passes feed one Propuesta: first the caller's batches, then those found in the ledger, each
// with its stock asked of StockArticulo. An unknown article gives an empty text.
QString TMDAlmacen::ListaNumerosLote(const QString &CodigoAlmacen, const QString &CodigoArticulo,
                                     const QString &NumerosLotePorDefecto, double Cantidad, const QString &TipoUnidad,
                                     const QString &Version)
{
    if (MetodoExtImplementado(QStringLiteral("ListaNumerosLote")))
        return Extension().ListaNumerosLote(CodigoAlmacen, CodigoArticulo, NumerosLotePorDefecto, Cantidad, TipoUnidad,
                                            Version);
    std::unique_ptr<TKRMQuery> articulo = Abrir(
        this, QStringLiteral("SELECT UnidadAlternativaCompra, UnidadAlternativaVenta FROM ARTICULO WHERE Codigo = ")
                  + Literal(CodigoArticulo));
    if (!articulo || articulo->IsEmpty()) return QString();
    CursorEspera cursor;
    const bool venta = TipoUnidad == QLatin1String("Venta");
    QString unidad = TipoUnidad;
    // Column 0 is the alternative purchase unit and column 1 the sales one. An article without the
    // one requested has nothing to convert to, so the unit is cleared and quantities stay in the
    // stock unit.
    if ((unidad == QLatin1String("Compra") && articulo->Fields()[0]->AsString().isEmpty())
        || (venta && articulo->Fields()[1]->AsString().isEmpty()))
        unidad.clear();
    articulo.reset();
    Propuesta propuesta(*this, CodigoArticulo, CodigoAlmacen, unidad, Cantidad);

    // This pass has no early exit: once the quantity is served, Agregar gives later batches a
    // share of 0 and writes no line. Reserved batches are passed over here for every unit, sales
    // included.
    for (const QString &lote : Lineas(NumerosLotePorDefecto)) {
        if (EsLoteReservado(CodigoArticulo, lote)) continue;
        const double stock = StockArticulo(CodigoArticulo, CodigoAlmacen, QString(), lote, QString());
        if (stock <= 0) continue;
        propuesta.Agregar(lote, stock, QString());
    }

    // The last inventory bounds the search for batches. A result of 0 leaves the date condition
    // out, and the whole ledger is searched.
    const TDateTime inventario = FechaUltimoInventario(CodigoArticulo, Date());
    QString sql = QStringLiteral("SELECT NumeroLote, MAX(FechaCaducidad) FROM MOVIMTO   WHERE CodigoArticulo = ")
        + Literal(CodigoArticulo);
    if (inventario != 0) sql += QStringLiteral("    AND Fecha >= ") + LiteralFecha(inventario);
    // This condition only picks candidates: a batch that once had stock may have none now, so the
    // loop below asks StockArticulo for each one.
    sql += QStringLiteral("    AND StockLote > 0");
    if (!CodigoAlmacen.isEmpty()) sql += QStringLiteral(" AND CodigoAlmacen = ") + Literal(CodigoAlmacen);
    sql += QStringLiteral("  GROUP BY NumeroLote  ORDER BY MAX(FechaCaducidad) ASC, NumeroLote");
    std::unique_ptr<TKRMQuery> lotes = Abrir(this, sql);
    // The rows are copied and the query released before the loop, which runs further reads for
    // each batch.
    QList<QPair<QString, TDateTime>> filas;
    if (lotes)
        for (lotes->First(); !lotes->Eof(); lotes->Next()) {
            const TField *caducidad = lotes->Fields()[1];
            TDateTime fecha = 0;
            if (!caducidad->IsNull()) {
                // An expiry date that cannot be read counts as no date, so one bad value does not
                // end the whole proposal.
                try {
                    fecha = caducidad->AsDateTime();
                } catch (const std::exception &) {
                    fecha = 0;
                }
            }
            filas.append({lotes->Fields()[0]->AsString(), fecha});
        }
    lotes.reset();
    // An article whose ledger shows no batch still gets one pass with an empty batch, which asks
    // for the stock under "En Blanco".
    if (filas.isEmpty()) filas.append({QString(), 0});
    for (const auto &[lote, caducidad] : filas) {
        if (propuesta.Contiene(lote)) continue;
        const double stock = StockArticulo(CodigoArticulo, CodigoAlmacen, Version,
                                           lote.isEmpty() ? QStringLiteral("En Blanco") : lote, QStringLiteral("Todas"));
        if (stock <= 0) continue;
        // For a sale, reserved batches from the ledger are still proposed. The test uses the unit
        // the caller gave, so it holds even when that unit was cleared for lack of an alternative
        // one.
        if (!venta && EsLoteReservado(CodigoArticulo, lote)) continue;
        propuesta.Agregar(lote, stock, DateToStr(caducidad));
        // Checked after adding, so when the default batches already served everything, the first
        // candidate with stock gets a share of 0 and the loop ends there.
        if (propuesta.Completa()) break;
    }
    return propuesta.Texto();
}

QString TMDAlmacen::ListaNumerosLote(const QString &CodigoAlmacen, const QString &CodigoArticulo,
                                     const QString &NumerosLotePorDefecto, double Cantidad, const QString &TipoUnidad)
{
    return ListaNumerosLote(CodigoAlmacen, CodigoArticulo, NumerosLotePorDefecto, Cantidad, TipoUnidad, QString());
}

// Narrows the ledger table to the order through index "Clave4" and keeps the batches of its "EOF"
// rows, in index order and with repetitions. Order 0 or a table that cannot be opened gives an
// empty text.
QString TMDAlmacen::ListaNumerosLoteOF(int NumeroOrden)
{
    if (NumeroOrden == 0) return QString();
    TKRMTable *movimiento = TablaMovimiento();
    if (!movimiento) return QString();
    // The table is shared between calls and may still carry another caller's range, so that is
    // dropped before the index changes.
    movimiento->CancelRange();
    movimiento->SetIndexName(TModuloDatos::IndexNameReal(movimiento, QStringLiteral("Clave4")));
    movimiento->SetRange({TVarRec(NumeroOrden)}, {TVarRec(NumeroOrden)});
    QStringList lotes;
    for (movimiento->First(); !movimiento->Eof(); movimiento->Next())
        if (movimiento->FieldByName(QStringLiteral("TipoMovimiento"))->AsString() == QLatin1String("EOF"))
            lotes << movimiento->FieldByName(QStringLiteral("NumeroLote"))->AsString();
    movimiento->CancelRange();
    return lotes.join(kCRLF);
}

// Compares the batch's latest movement with the last inventory. A movement on the inventory's own
// day counts, and without an inventory (0) so does any dated movement.
bool TMDAlmacen::ExisteNumeroLote(const QString &CodigoArticulo, const QString &NumeroLote)
{
    if (CodigoArticulo.isEmpty()) return false;
    const TDateTime inventario = FechaUltimoInventario(CodigoArticulo, Date());
    const TDateTime ultimo = PrimeraFecha(QStringLiteral("SELECT MAX(Fecha) FROM MOVIMTO   WHERE CodigoArticulo = ")
                                          + Literal(CodigoArticulo) + QStringLiteral("        AND NumeroLote = ")
                                          + Literal(NumeroLote));
    return ultimo != 0 && ultimo >= inventario;
}

// Creates the table component on first use and keeps it in the member, so index, range and
// position are shared by its users. Each must set its own before reading. Gives null when the
// table cannot be opened.
TKRMTable *TMDAlmacen::TablaMovimiento()
{
    if (!Movimiento) Movimiento = CrearTabla(QStringLiteral("Movimiento"), QStringLiteral("MOVIMTO"));
    if (!Movimiento->Active() && !AbrirEIniciarTabla(Movimiento)) return nullptr;
    return Movimiento;
}
