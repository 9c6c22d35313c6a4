// TMDAlmacen: the last movement of each batch of an article, for the batch consultations and
// labels: loaded into the caller's query, or given as a statement.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamoduSQL.h"
#include "platform/rtl/StrConvert.h"


using namespace almacen;

namespace {

// Bounds wide enough to let ordinary stocks through. The negative one applies when only an upper
// bound is given, so batches below zero are then listed too.
constexpr double kStockMinimoPorDefecto = -999999999;
constexpr double kStockMaximoPorDefecto = 999999999;
// The lower stock bound when neither bound is given: batches with stock only.
constexpr double kStockPositivo = 0.000001;

const char *const kColumnasLote = "SELECT M1.CodigoArticulo, M1.NumeroLote, M1.StockLote,        M1.Fecha, M1.Hora, "
                                  "M1.Numero, M1.FechaCaducidad,        M1.Ubicacion   FROM MOVIMTO M1 ";

// The number of a parameter; `defecto` when it is missing or is not a number.
double NumeroParametro(const QString &parametros, const char *nombre, double defecto)
{
    // A value that cannot be parsed is treated like an absent one, so the caller cannot tell the
    // two apart.
    double valor = 0;
    return TryStrToFloatRegional(ObtenerValorParametro(QString::fromLatin1(nombre), parametros), valor) ? valor : defecto;
}

// The date of a parameter; 0 when it is missing or is not a date.
TDateTime FechaParametro(const QString &parametros, const char *nombre)
{
    // The parameter carries the date as a number in text form, not as day, month and year. DateOf
    // drops any time of day.
    const QString texto = ObtenerValorParametro(QString::fromLatin1(nombre), parametros).trimmed();
    return texto.isEmpty() ? 0 : DateOf(ConvertirTextoEnRealSimple(texto));
}

} // namespace

// Works in two stages: it finds the batches whose stock on the end date lies within the bounds and
// notes one movement number for each, then opens the caller's query on those numbers. A null query
// is ignored.
void TMDAlmacen::CargarDatosMovLote(TKRMQuery *MovLote, const QString &CodigoArticulo, const QString &Parametros)
{
    if (!MovLote) return;
    TDateTime desde = FechaParametro(Parametros, "DesdeFecha");
    const TDateTime primerDia = EncodeDate(1900, 1, 1);
    // An earlier start is raised to this first day, while 0 stays as it is and means no lower
    // limit.
    if (desde != 0 && desde < primerDia) desde = primerDia;
    TDateTime hasta = FechaParametro(Parametros, "HastaFecha");
    // A far end date stands for "no end", so the stock calculation and both statements below can
    // use it without a separate case.
    if (hasta == 0) hasta = EncodeDate(9940, 12, 31);
    // Decides whether zero and negative stocks count. With only HastaStock=5, the minimum is
    // -999999999 and a batch at -2 is listed; with neither bound it is 0.000001 and batches at 0
    // drop out.
    const bool conLimites = !ObtenerValorParametro(QStringLiteral("DesdeStock"), Parametros).trimmed().isEmpty()
        || !ObtenerValorParametro(QStringLiteral("HastaStock"), Parametros).trimmed().isEmpty();
    const double minimo = conLimites ? NumeroParametro(Parametros, "DesdeStock", kStockMinimoPorDefecto) : kStockPositivo;
    const double maximo = NumeroParametro(Parametros, "HastaStock", kStockMaximoPorDefecto);

    // Gives each batch once, leaving out null and empty numbers. A batch with no movement between
    // the two dates is not considered.
    QString lotes = QStringLiteral("SELECT DISTINCT NumeroLote   FROM MOVIMTO   WHERE CodigoArticulo = ")
        + Literal(CodigoArticulo) + QStringLiteral("        AND NOT(NumeroLote IS NULL) AND NumeroLote <> ''");
    if (desde != 0) lotes += QStringLiteral("        AND Fecha >= ") + LiteralFecha(desde);
    lotes += QStringLiteral("        AND Fecha <= ") + LiteralFecha(hasta);
    QStringList numeros;
    if (std::unique_ptr<TKRMQuery> q = Abrir(this, lotes)) {
        // The batch list is read to the end and the query released before the stock of each batch
        // is calculated.
        QStringList listaLotes;
        for (; !q->Eof(); q->Next()) listaLotes << q->Fields().value(0)->AsString();
        q.reset();
        for (const QString &lote : listaLotes) {
            int numero = 0;
            // Besides the stock, the call fills numero with the movement that stands for it; 0
            // means there is none.
            const double stock = StockLoteFecha(CodigoArticulo, lote, hasta, numero);
            if (stock < minimo || stock > maximo) continue;
            // A batch at zero has no movement of its stock: its latest movement stands for it.
            if (numero == 0)
                numero = int(PrimerNumero(QStringLiteral("SELECT TOP 1 Numero FROM MOVIMTO WHERE CodigoArticulo = ")
                                          + Literal(CodigoArticulo) + QStringLiteral(" AND NumeroLote = ") + Literal(lote)
                                          + QStringLiteral(" AND Fecha <= ") + LiteralFecha(hasta)
                                          + QStringLiteral(" ORDER BY Fecha DESC, Hora DESC, Numero DESC")));
            // A batch for which neither step found a movement is left out.
            if (numero != 0) numeros << QString::number(numero);
        }
    }
    MovLote->Close();
    MovLote->SetDatabaseName(QString());
    // With no batch found, the condition on -1 still opens the query with its columns but without
    // rows; an empty IN () list would be a syntax error.
    MovLote->SetSQLText(QLatin1String(kColumnasLote)
                        + (numeros.isEmpty() ? QStringLiteral("   WHERE Numero = -1")
                                             : QStringLiteral(" WHERE Numero IN (") + numeros.join(QStringLiteral(", "))
                                                   + QStringLiteral(") ") + QStringLiteral("  ORDER BY M1.CodigoArticulo, M1.NumeroLote")));
    // The method returns nothing, so a failure shows only in this message and in the state of the
    // caller's query.
    if (!TModuloDatos::EjecutarQuery(MovLote, QStringLiteral("Open,Silencio")))
        MensajeSegunSilencio(QStringLiteral("Error cargando datos de lotes"));
}

// Builds the statement without running it. The inner SELECT TOP 1 picks each batch's latest
// movement by date, time and number, and the row stays only if its batch stock is positive. It
// must also not precede the article's last inventory ('I'); without one, ISNULL compares the date
// with itself and the row passes.
QString TMDAlmacen::SentenciaSQLMovLote(const QString &CodigoArticulo, const QString &CodigoAlmacen)
{
    const QString articulo = Literal(CodigoArticulo);
    QString sql = QStringLiteral(
                      "SELECT DISTINCT M1.Numero, M1.CodigoArticulo, M1.NumeroLote, M1.Fecha, M1.Hora, M1.StockLote, "
                      "M1.TipoMovimiento, M1.CodigoAlmacen, M1.FechaCaducidad, M1.Ubicacion   FROM MOVIMTO M1   WHERE "
                      "M1.CodigoArticulo = ")
        + articulo
        + QStringLiteral("     AND NOT(M1.NumeroLote IS NULL) AND M1.NumeroLote <> ''"
                         "     AND M1.Numero = (SELECT TOP 1 M2.Numero FROM MOVIMTO M2"
                         "          WHERE M2.CodigoArticulo = M1.CodigoArticulo AND M2.NumeroLote = M1.NumeroLote"
                         "          ORDER BY Fecha DESC, Hora DESC, Numero DESC) "
                         "     AND M1.StockLote > 0 "
                         "     AND M1.Fecha >= ISNULL((SELECT CAST(MAX(M3.Fecha) AS DATETIME) FROM MOVIMTO M3"
                         "          WHERE M3.CodigoArticulo = M1.CodigoArticulo AND M3.TipoMovimiento = 'I'), M1.Fecha)");
    // The warehouse is tested on the latest movement, which is chosen across all warehouses. A
    // batch that last moved in another warehouse is therefore not returned.
    if (!CodigoAlmacen.isEmpty()) sql += QStringLiteral(" AND M1.CodigoAlmacen = ") + Literal(CodigoAlmacen);
    return sql + QStringLiteral(" ORDER BY M1.NumeroLote, M1.Fecha, M1.Hora");
}
