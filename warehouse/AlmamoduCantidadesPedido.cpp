// TMDAlmacen: quantities and amounts of one customer-order line (LPEDIDO): what the delivery
// notes (LALBARAN) sent of it, what is still to send and what that is worth (the database's
// functions), and what is still to plan. Order and line reach the statements as integers; the
// calculation kind as a quoted literal.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

double TMDAlmacen::CantidadEnviadaPedido(int NumeroRegistro, int Linea)
{
    if (NumeroRegistro == 0) return 0;
    return FuncionLinea(QStringLiteral("dbo.fnPralix_CantidadEnviadaPedido"), NumeroRegistro, Linea);
}

double TMDAlmacen::CantidadPteEnviarPedido(int NumeroRegistro, int Linea)
{
    if (NumeroRegistro == 0) return 0;
    return FuncionLinea(QStringLiteral("dbo.fnPralix_CantidadPteEnviarPedido"), NumeroRegistro, Linea);
}

double TMDAlmacen::ImportePteEnviarPedido(int NumeroRegistro, int Linea, const QString &TipoCalculo)
{
    if (NumeroRegistro == 0) return 0;
    // The calculation kind is text, so it goes through Literal to become a quoted SQL value,
    // unlike the two integers.
    return FuncionLinea(QStringLiteral("dbo.fnPralix_ImportePteEnviarPedido"), NumeroRegistro, Linea,
                        Literal(TipoCalculo));
}

double TMDAlmacen::ImportePteEnviarMOriginalPedido(int NumeroRegistro, int Linea)
{
    // Order 0 is handled by the method called here.
    return ImportePteEnviarPedido(NumeroRegistro, Linea, QStringLiteral("MonedaOriginal"));
}

// What is deducted from the line's quantity depends on its state. A "Pendiente" line of 10 with 4
// delivered leaves 6; a "Previsto" line of 100 in an order whose other lines add up to 50 also
// leaves 50. Any other state, a missing line or a failed query gives 0.
double TMDAlmacen::CantidadAPlanificarPedido(int NumeroRegistro, int Linea, const QString &Opciones)
{
    if (NumeroRegistro == 0) return 0;
    try {
        const QString registro = QString::number(NumeroRegistro);
        const QString linea = QString::number(Linea);
        std::unique_ptr<TKRMQuery> q = Abrir(this, QStringLiteral("SELECT Estado, Cantidad, CodigoArticulo FROM LPEDIDO   WHERE NumeroRegistro = ")
                                                       + registro + QStringLiteral("    AND Linea = ") + linea);
        if (!q || q->Eof()) return 0;
        const QString estado = q->Fields().value(0)->AsString().trimmed();
        const double cantidad = NumeroCampo(*q, 1);
        // Needed because the article decides which LALBARAN column holds the delivered quantity.
        const QString articulo = q->Fields().value(2)->AsString();
        double otro = 0;
        if (estado == QLatin1String("Pendiente")) {
            // Delivery lines point back to the order line through NumeroRegistro and
            // LineaRegistro.
            otro = PrimerNumero(QStringLiteral("SELECT SUM(") + ColumnaEntregadaVenta(articulo)
                                + QStringLiteral(") FROM LALBARAN   WHERE NumeroRegistro = ") + registro
                                + QStringLiteral("    AND LineaRegistro = ") + linea);
        } else if (estado == QLatin1String("Previsto")) {
            // With this option a forecast line counts in full, and the other lines of the order
            // are not deducted.
            if (Opciones.contains(QLatin1String("EquipararPrevistosAPendientes"))) return cantidad;
            // The forecast is used up by all the other lines of the same order, whatever their
            // article or state; the line itself is left out so that it does not cancel its own
            // quantity.
            otro = PrimerNumero(QStringLiteral("SELECT SUM(Cantidad) FROM LPEDIDO   WHERE NumeroRegistro = ") + registro
                                + QStringLiteral("    AND Linea <> ") + linea);
        } else {
            return 0;
        }
        // Never negative: a quantity of 5 against 8 already covered gives 0.
        return cantidad > otro ? cantidad - otro : 0;
    } catch (const std::exception &) {
        return 0;
    }
}
