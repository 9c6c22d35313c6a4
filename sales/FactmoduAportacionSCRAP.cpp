// TMDFacturacion: the packaging-waste contribution printed on a domestic invoice, from the
// articles or packagings that bear one (ECOARTIC) and the year's tariff price of their
// contribution article.
#include "sales/Factmodu.h"

#include "warehouse/AlmamoduSQL.h"

// Adds up quantity × factor × tariff price in a single statement whose joins depend on
// ModalidadSCRAP. For instance, 10 units with factor 0.5 and price 0.02 contribute 0.10. Only
// invoices whose Origen is 'Nacional' give an amount.
double TMDFacturacion::CalculaImporteAportacionSCRAP(int NumeroFactura, const QString &ModalidadSCRAP)
{
    const QString n = QString::number(NumeroFactura);
    // Shared by the first two modes, which name the invoice table F. The packing-list mode writes
    // the condition itself, in its inner and its outer query.
    const QString nacional = QStringLiteral("   AND F.Origen = ") + QStringLiteral("'Nacional'");
    // The packing-list mode counts packages instead of line quantities. DISTINCT reduces a package
    // spread over three note lines to one row, so packages 7 and 8 of the same code count as 2
    // whatever their number of lines.
    QString sentencia;
    if (ModalidadSCRAP == QLatin1String("Articulo")) {
        // All joins are inner: a line whose article has no ECOARTIC row, or whose contribution
        // article has no price in the tariff, adds nothing. Tariffs are numbered by year, so an
        // invoice dated in 2023 takes its prices from tariff 2023.
        sentencia = QStringLiteral("SELECT SUM(LA.Cantidad * E.Factor * T.Precio) as Aportacion   FROM ECOARTIC E "
                                   "  JOIN LALBARAN LA ON E.CodigoArticulo = LA.CodigoArticulo "
                                   "  JOIN TARIFA T ON E.CodigoArticuloEco = T.CodigoArticulo "
                                   "  JOIN FACTURA F ON LA.NumeroFactura = F.NumeroFactura  WHERE LA.NumeroFactura = ")
                  + n + nacional + QStringLiteral("   AND T.NumeroTarifa = Year(F.Fecha) ");
    } else if (ModalidadSCRAP == QLatin1String("Envase")) {
        // Same sum as for "Articulo", but the join with ENVASE keeps only the lines whose article
        // code is also a packaging code.
        sentencia = QStringLiteral("SELECT SUM(LA.Cantidad * E.Factor * T.Precio) as Aportacion   FROM ECOARTIC E "
                                   "  JOIN LALBARAN LA ON E.CodigoArticulo = LA.CodigoArticulo "
                                   "  JOIN ENVASE V ON V.Codigo = LA.CodigoArticulo "
                                   "  JOIN TARIFA T ON E.CodigoArticuloEco = T.CodigoArticulo "
                                   "  JOIN FACTURA F ON LA.NumeroFactura = F.NumeroFactura  WHERE LA.NumeroFactura = ")
                  + n + nacional + QStringLiteral("   AND T.NumeroTarifa = Year(F.Fecha) ");
    } else if (ModalidadSCRAP == QLatin1String("ListaEmpaque")) {
        // Each package of the invoice's packing lists counts once per packaging code.
        sentencia = QStringLiteral("SELECT SUM(ENVASES.CantidadEnvases * E.Factor * T.Precio) as Aportacion "
                                   " FROM (SELECT EMPAQUE.CodigoEnvase, EMPAQUE.NumeroFactura, COUNT(EMPAQUE.NumeroEnvase) as CantidadEnvases "
                                   "         FROM (SELECT DISTINCT LP.NumeroEnvase, LP.CodigoEnvase, FA.NumeroFactura "
                                   "                  FROM LPACKING LP "
                                   "                  JOIN LALBARAN LA ON LP.NumeroAlbaran = LA.NumeroAlbaran AND LP.LineaAlbaran = LA.Linea "
                                   "                 JOIN FACTURA FA ON LA.NumeroFactura = FA.NumeroFactura "
                                   "                WHERE LA.NumeroFactura = ")
                  + n
                  + QStringLiteral("                   AND FA.Origen = 'Nacional'                   AND LP.NumeroEnvase > 0"
                                   "                   AND LP.CodigoEnvase <> '') EMPAQUE"
                                   "         GROUP BY EMPAQUE.CodigoEnvase, EMPAQUE.NumeroFactura) ENVASES"
                                   "  JOIN ECOARTIC E ON E.CodigoArticulo = ENVASES.CodigoEnvase "
                                   "  JOIN ARTICULO A ON E.CodigoArticuloEco = A.Codigo "
                                   "  JOIN TARIFA T ON E.CodigoArticuloEco = T.CodigoArticulo "
                                   "  JOIN FACTURA F ON F.NumeroFactura = ENVASES.NumeroFactura "
                                   " WHERE F.NumeroFactura = ")
                  + n + QStringLiteral(" AND        F.Origen = 'Nacional' AND        T.NumeroTarifa = Year(F.Fecha) ");
    } else {
        // Any other mode, including an empty one or one in different letter case, gives 0 without
        // querying the database.
        return 0;
    }
    // A failing statement (a company without the tables) answers no contribution.
    return almacen::PrimerNumero(sentencia);
}
