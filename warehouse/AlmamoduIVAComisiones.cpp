// TMDAlmacen: the commission a customer's sales agent earns on an article, its type, and the
// warehouse an article leaves from by default.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

// The first non-empty value wins: the article's own type, then the general parameter, then
// "Porcentaje". An unknown article therefore gets the general type.
QString TMDAlmacen::TipoComisionVenta(const QString &CodigoArticulo)
{
    QString tipo = PrimerValor(QStringLiteral("SELECT TipoComision FROM ARTICULO WHERE Codigo = ") + Literal(CodigoArticulo));
    if (tipo.isEmpty()) tipo = ParametroGeneral("TipoComision");
    if (tipo.isEmpty()) tipo = QStringLiteral("Porcentaje");
    return tipo;
}

// The base value is the agent's COMISION row whose number equals the customer's Tarifa. A range
// specification for the customer, article, date and quantity can then replace it.
double TMDAlmacen::ComisionVenta(int CodigoCliente, int CodigoAgente, const QString &CodigoArticulo, double Cantidad,
                                 TDateTime Fecha)
{
    double comision = PrimerNumero(
        QStringLiteral("SELECT co.Comision FROM COMISION co      JOIN AGENTE a ON co.CodigoAgente=a.Codigo AND "
                       "                      co.CodigoAgente = ")
        + ConvertirVariantEnTexto(Variant(CodigoAgente), QString())
        + QStringLiteral("     JOIN CLIENTE cli ON co.NumeroComision = cli.Tarifa AND                       cli.Codigo = ")
        + ConvertirVariantEnTexto(Variant(CodigoCliente), QString()));
    try {
        const Variant rango = MirarEspecificacionRangoCliente(CodigoCliente, CodigoArticulo, Fecha, Cantidad, 1);
        // The commission is element 4, so the array needs at least five elements. Zero there
        // counts as not given: with 5 in the table, a range value of 3 gives 3 and a range value
        // of 0 leaves 5.
        if (rango.isArray() && rango.count() > 4) {
            const double deRango = ConvertirVariantEnReal(rango[4]);
            if (deRango != 0) comision = deRango;
        }
    } catch (const std::exception &) {
        // The agent's table value stands.
    }
    return comision;
}

QString TMDAlmacen::CodigoAlmacenSalida(int, const QString &CodigoArticulo)
{
    if (ValorParametro("ControlAlmacenes") == QLatin1String("NO")) return QString();
    QString almacen;
    // The shared Articulo table is opened only if it is not active yet, and the search moves its
    // current record.
    if ((Articulo->Active() || AbrirEIniciarTabla(Articulo)) && Articulo->FindKey({Variant(CodigoArticulo)}))
        almacen = Articulo->FieldByName(QStringLiteral("CodigoAlmacen"))->AsString();
    // An unknown article, a table that does not open and an article without a warehouse all fall
    // back to the parameter.
    return almacen.isEmpty() ? ValorParametro("AlmacenSalida") : almacen;
}
