// TMDProduccion: the costs of manufacturing orders: the theoretical and real unit cost of the
// parts that leave an operation, with their breakdown into internal work, external work and
// materials; the theoretical-versus-real cost sheet of an order or of one of its components;
// the revaluation of the order's production entries ("EOF", "EDF"); and the version of an
// order component and whether a component of a route is a piece.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

using almacen::Literal;

namespace costes {

// Component type that marks waste. The unit costs subtract its value from the materials when the
// parameters ask for it, while the order's cost sheet adds it up in a column of its own.
const QString kDesperdicio = QStringLiteral("Desperdicio");

QString Numero(int Valor)
{
    return QString::number(Valor);
}

// A column of the current row as a number; 0 when it is null or cannot be read.
double Real(const TKRMQuery &q, const char *Campo)
{
    return produccion::NumeroDe(q.FieldByName(QString::fromLatin1(Campo))->Value());
}

QString Texto(const TKRMQuery &q, const char *Campo)
{
    return q.FieldByName(QString::fromLatin1(Campo))->AsString();
}

// The run time an operation plans for Cantidad pieces: per piece, or pieces per hour for
// "P/Hora" (0 when that quotient is not finite).
double TiempoEjecucionPrevisto(const QString &UnidadTiempo, double Previsto, double Cantidad)
{
    // With "P/Hora", Previsto is a speed: 200 pieces at 50 per hour give 4 hours. With another
    // unit it is the time of one piece: 0.02 for 200 pieces also gives 4. A speed of 0 would
    // divide by zero, and the result becomes 0 hours.
    if (UnidadTiempo == QLatin1String("P/Hora")) return SustituirValorNoFinito(Cantidad / Previsto, 0);
    return Previsto * Cantidad;
}

// Conversion factor for purchased work. A null, zero or negative factor counts as 1, so an
// operation without a conversion still costs rate by quantity instead of dropping to 0.
double Factor(double FactorConversion)
{
    return FactorConversion > 0 ? FactorConversion : 1;
}

} // namespace costes


// Reads a production parameter as text. When the parameter set is absent or closed it returns an
// empty string, so the comparisons made with it fail and the default applies: waste not credited,
// cost per operation, no standard prices.
QString TMDProduccion::ParametroProduccion(const char *Campo) const
{
    if (!Parametros || !Parametros->Active()) return QString();
    return Parametros->FieldByName(QString::fromLatin1(Campo))->AsString();
}

// Switch between standard prices and recorded or average ones. ValorMaterial, CalculaCostesOF and
// RecalculaEntradas all depend on it, so a change in the compared text alters the three together.
bool TMDProduccion::CostesAPrecioStandard() const
{
    return ParametroProduccion("TipoCalculoCostes") == QLatin1String("A Precio Standard");
}

// Value of one material report. The later assignments win: the standard price goes before the
// report's own amount, and that before the amount of the warehouse movement. With movement 40,
// report 45, quantity 10 and standard price 5 the value is 45, or 50 when costing at standard. A
// report amount of 0 falls back to 40.
double TMDProduccion::ValorMaterial(double ImporteMovimiento, double Importe, double Cantidad, double PrecioStandard) const
{
    double valor = ImporteMovimiento;
    if (Importe != 0) valor = Importe;
    if (CostesAPrecioStandard()) valor = Cantidad * PrecioStandard;
    return valor;
}

// Gives the total alone; the breakdown is worked out in local variables and dropped.
double TMDProduccion::CalculaPrecioCosteUnitarioTeorico(int NumeroOrden, int NumeroSecuencia)
{
    double internos = 0, externos = 0, materiales = 0;
    return CalculaPrecioCosteUnitarioDesglosadoTeorico(NumeroOrden, NumeroSecuencia, internos, externos, materiales);
}

// Planned cost of one piece when it leaves the operation NumeroSecuencia: the sum of that
// operation and the earlier ones of the same component. The three output prices add up to the
// returned value. An order number of 0 or an operation that does not exist gives 0 in all of them.
double TMDProduccion::CalculaPrecioCosteUnitarioDesglosadoTeorico(int NumeroOrden, int NumeroSecuencia,
                                                                  double &PrecioTrabajosInternos,
                                                                  double &PrecioTrabajosExternos, double &PrecioMateriales)
{
    // Cleared before the first return, so the caller never reads values left from an earlier call.
    PrecioTrabajosInternos = PrecioTrabajosExternos = PrecioMateriales = 0;
    if (NumeroOrden == 0) return 0;
    const QString n = costes::Numero(NumeroOrden);
    // The sequence locates the operation; its component and operation number then set the range to
    // add up, and its quantity serves as the batch size for the whole range.
    const auto operacion = produccion::Consulta(
        QStringLiteral("SELECT CodigoComponente, NumeroOperacion, Cantidad FROM OORDEN WHERE NumeroOrden = ") + n
        + QStringLiteral("   AND NumeroSecuencia = ") + costes::Numero(NumeroSecuencia));
    if (!operacion || operacion->Eof()) return 0;
    const QString componente = costes::Texto(*operacion, "CodigoComponente");
    const double cantidad = costes::Real(*operacion, "Cantidad");
    const bool conDesperdicio = ParametroProduccion("IncluirDesperdicioEnCoste") == QLatin1String("SI");

    // The comparison is on NumeroOperacion, not on the sequence, and it includes the operation
    // asked for. If the sequence belongs to operation 30, then 10, 20 and 30 are added.
    const auto operaciones = produccion::Consulta(
        QStringLiteral("SELECT NumeroOperacion, TipoOperacion, Tarifa, FactorConversionCompra, TiempoPreparacionPrev, "
                       "TiempoEjecucionPrev, UnidadTiempo FROM OORDEN WHERE NumeroOrden = ")
        + n + QStringLiteral("   AND CodigoComponente = ") + Literal(componente) + QStringLiteral("   AND NumeroOperacion <= ")
        + costes::Numero(int(costes::Real(*operacion, "NumeroOperacion"))));
    for (; operaciones && !operaciones->Eof(); operaciones->Next()) {
        const double tarifa = costes::Real(*operaciones, "Tarifa");
        double interno = 0, externo = 0;
        // A type other than "Externa", even an empty one, is costed by time. Rate 30, setup 1 and
        // 0.02 per piece for 100 pieces give 30 * (1 + 2) = 90, which is 0.90 per piece. An
        // external operation at rate 2 with factor 0.5 gives 2 * 100 * 0.5 = 100, or 1 per piece.
        if (costes::Texto(*operaciones, "TipoOperacion") != QLatin1String("Externa"))
            interno = tarifa
                      * (costes::Real(*operaciones, "TiempoPreparacionPrev")
                         + costes::TiempoEjecucionPrevisto(costes::Texto(*operaciones, "UnidadTiempo"), costes::Real(*operaciones, "TiempoEjecucionPrev"),
                                                   cantidad));
        else
            externo = tarifa * cantidad * costes::Factor(costes::Real(*operaciones, "FactorConversionCompra"));
        // The quantity check prevents a division by zero. Setup time is spread over the batch
        // here, so a smaller order gives a dearer piece.
        if (externo != 0 && cantidad != 0) PrecioTrabajosExternos += externo / cantidad;
        if (interno != 0 && cantidad != 0) PrecioTrabajosInternos += interno / cantidad;

        // Component quantities are already per piece: the material cost is not divided.
        double material = 0;
        // In CORDEN, CodigoArticulo is the parent and CodigoComponente what goes into it. The
        // query therefore brings the direct components that this operation consumes, not those of
        // lower levels.
        const auto componentes = produccion::Consulta(
            QStringLiteral("SELECT CodigoComponente, Cantidad, Tipo FROM CORDEN WHERE NumeroOrden = ") + n
            + QStringLiteral("   AND CodigoArticulo = ") + Literal(componente) + QStringLiteral("   AND NumeroOperacion = ")
            + costes::Numero(int(costes::Real(*operaciones, "NumeroOperacion"))));
        for (; componentes && !componentes->Eof(); componentes->Next()) {
            // PrecioMedio takes no date, and TipoCalculoCostes is not consulted at this point, so
            // the theoretical unit cost follows the average price that the warehouse gives when
            // the method runs.
            const double valor = costes::Real(*componentes, "Cantidad") * MDAlmacen->PrecioMedio(costes::Texto(*componentes, "CodigoComponente"));
            if (costes::Texto(*componentes, "Tipo") == costes::kDesperdicio) {
                // Waste lowers the cost. Materials worth 12 with waste worth 2 come to 10 when
                // IncluirDesperdicioEnCoste is "SI"; otherwise the waste is ignored and they stay
                // at 12.
                if (conDesperdicio) material -= valor;
            } else {
                material += valor;
            }
        }
        // The quantity is not a divisor here, but an operation with quantity 0 still adds no
        // materials, which leaves the whole theoretical cost at 0 as with the work.
        if (material != 0 && cantidad != 0) PrecioMateriales += material;
    }
    return PrecioTrabajosInternos + PrecioTrabajosExternos + PrecioMateriales;
}

// Real unit cost without the breakdown. A Fecha of 0 sets no date limit.
double TMDProduccion::CalculaPrecioCosteUnitario(int NumeroOrden, int NumeroSecuencia, TDateTime Fecha)
{
    double internos = 0, externos = 0, materiales = 0;
    return CalculaPrecioCosteUnitarioDesglosado(NumeroOrden, NumeroSecuencia, internos, externos, materiales, Fecha);
}

// Real cost of one piece when it leaves the operation, taken from the work and material reports up
// to Fecha. Normally each operation's cost is divided by the pieces reported in it, and the
// quotients are added: 200 over 100 pieces in one operation and 90 over 90 in the next give 2 + 1
// = 3. The parameter CalculoCosteUnGlobal replaces that sum with a single division at the end.
double TMDProduccion::CalculaPrecioCosteUnitarioDesglosado(int NumeroOrden, int NumeroSecuencia,
                                                           double &PrecioTrabajosInternos, double &PrecioTrabajosExternos,
                                                           double &PrecioMateriales, TDateTime Fecha)
{
    PrecioTrabajosInternos = PrecioTrabajosExternos = PrecioMateriales = 0;
    if (NumeroOrden == 0) return 0;
    const QString n = costes::Numero(NumeroOrden);
    const auto operacion = produccion::Consulta(
        QStringLiteral("SELECT CodigoComponente, NumeroOperacion FROM OORDEN   WHERE NumeroOrden = ") + n
        + QStringLiteral("    AND NumeroSecuencia = ") + costes::Numero(NumeroSecuencia));
    if (!operacion || operacion->Eof()) return 0;
    const QString componente = costes::Texto(*operacion, "CodigoComponente");
    if (componente.isEmpty()) return 0;
    const QString c = Literal(componente);
    // The limit includes the day given. This text has no table prefix, so it serves the PARTE
    // query; the PARTMAT query joins other tables and builds its own with P.
    const QString limite = Fecha != 0 ? QStringLiteral("  AND Fecha <= ") + almacen::LiteralFecha(Fecha) : QString();
    const bool conDesperdicio = ParametroProduccion("IncluirDesperdicioEnCoste") == QLatin1String("SI");

    // The totals hold undivided amounts for the global calculation. The quantity is declared
    // outside the loop because that calculation reads it after the last operation.
    double totalInternos = 0, totalExternos = 0, totalMateriales = 0, cantidad = 0;
    // The ascending order matters: after the loop, the quantity must be that of the highest
    // operation, the one the pieces are leaving.
    const auto operaciones = produccion::Consulta(
        QStringLiteral("SELECT NumeroOperacion FROM OORDEN   WHERE NumeroOrden = ") + n + QStringLiteral("    AND CodigoComponente = ")
        + c + QStringLiteral("    AND NumeroOperacion <= ") + costes::Numero(int(costes::Real(*operacion, "NumeroOperacion")))
        + QStringLiteral("  ORDER BY NumeroOperacion"));
    for (; operaciones && !operaciones->Eof(); operaciones->Next()) {
        const QString op = costes::Numero(int(costes::Real(*operaciones, "NumeroOperacion")));
        double internos = 0, externos = 0;
        // Reset on each pass, so that an operation without reports does not inherit the pieces of
        // the one before.
        cantidad = 0;
        // Operator 0 marks external work, valued by its amount. With an operator, the machine time
        // counts only without an inspection report, while operator time and amount count in both
        // cases. Rate 20, times 0.5 and 2, operator time 2 at 15 and amount 5 give 50 + 30 + 5 =
        // 85, or 35 with an inspection report. The quantity adds good and defective pieces of the
        // reports marked as countable.
        const auto partes = produccion::Consulta(
            QStringLiteral("SELECT  SUM(CASE WHEN CodigoOperario = 0 THEN Importe ELSE 0 END) AS CosteTrabajosExternos,  "
                           "SUM(CASE WHEN CodigoOperario > 0 THEN    (CASE WHEN NumeroInformeInspeccion = 0 THEN (Tarifa * "
                           "(TiempoPreparacion + TiempoEjecucion)) + (TiempoOperario * TarifaOperario) + Importe            "
                           "                               ELSE (TiempoOperario * TarifaOperario) + Importe    END) ELSE 0  "
                           "END) AS CosteTrabajosInternos,  SUM(CASE WHEN PiezasContables = ")
            + Literal(QStringLiteral("SI"))
            + QStringLiteral(" THEN CantidadTerminada + CantidadDefectuosas ELSE 0 END) AS Cantidad  FROM PARTE   WHERE "
                             "NumeroOrden = ")
            + n + QStringLiteral("  AND CodigoComponente = ") + c + QStringLiteral("  AND NumeroOperacion = ") + op + limite);
        // A SUM without matching reports still returns a row, with nulls; they are read as 0 and
        // the operation then adds no work.
        if (partes && !partes->Eof()) {
            externos = costes::Real(*partes, "CosteTrabajosExternos");
            internos = costes::Real(*partes, "CosteTrabajosInternos");
            cantidad = costes::Real(*partes, "Cantidad");
        }
        // An operation with cost but no countable pieces is left out of the price per piece, yet
        // its amount enters the totals, where the global calculation can still spread it.
        if (internos != 0 && cantidad != 0) PrecioTrabajosInternos += internos / cantidad;
        if (internos != 0) totalInternos += internos;
        if (externos != 0 && cantidad != 0) PrecioTrabajosExternos += externos / cantidad;
        if (externos != 0) totalExternos += externos;

        double materiales = 0;
        // The outer joins keep the reports that have no warehouse movement or whose material has
        // no article record. Their missing amounts are read as 0, and ValorMaterial then uses the
        // other sources.
        const auto partmat = produccion::Consulta(
            QStringLiteral("SELECT P.CodigoMaterial, P.Cantidad, P.Importe, M.Importe AS ImporteMovimiento, A.PrecioStandard "
                           "FROM PARTMAT P   LEFT JOIN MOVIMTO M ON P.NumeroMovimiento = M.Numero AND P.NumeroMovimiento <> 0 "
                           "  LEFT JOIN ARTICULO A ON P.CodigoMaterial = A.Codigo   WHERE P.NumeroOrden = ")
            + n + QStringLiteral("    AND P.CodigoComponente = ") + c + QStringLiteral("    AND P.NumeroOperacion = ") + op
            + (Fecha != 0 ? QStringLiteral("  AND P.Fecha <= ") + almacen::LiteralFecha(Fecha) : QString()));
        for (; partmat && !partmat->Eof(); partmat->Next()) {
            const QString material = costes::Texto(*partmat, "CodigoMaterial");
            const double valor = ValorMaterial(costes::Real(*partmat, "ImporteMovimiento"), costes::Real(*partmat, "Importe"),
                                               costes::Real(*partmat, "Cantidad"), costes::Real(*partmat, "PrecioStandard"));
            // The type comes from the order's components, looked up by material. The types of all
            // the rows found are joined, so the comparison below holds when a single row says
            // "Desperdicio"; a material that is not among the order's components is added as a
            // normal cost.
            QStringList tipos;
            for (const QString &fila : almacen::Lineas(almacen::Ejecutar(QStringLiteral("SELECT Tipo FROM CORDEN   WHERE "
                                                                                        "NumeroOrden = ")
                                                                         + n + QStringLiteral("    AND CodigoComponente = ")
                                                                         + Literal(material), QStringLiteral("Silenciosa"))
                                                           .texto))
                tipos << ObtenerElemento(0, fila, QStringLiteral("|"));
            const QString tipo = tipos.join(QStringLiteral("\r\n"));
            if (tipo == costes::kDesperdicio) {
                // Same rule as in the theoretical cost: waste is subtracted if the parameter says
                // so and ignored if not.
                if (conDesperdicio) materiales -= valor;
            } else {
                materiales += valor;
            }
        }
        // Material reports hold what the whole operation consumed, unlike the theoretical
        // quantities per piece, and so they are divided by the pieces.
        if (materiales != 0 && cantidad != 0) PrecioMateriales += materiales / cantidad;
        if (materiales != 0) totalMateriales += materiales;
    }
    // Global calculation: everything spent up to the operation is divided by the pieces of the
    // last one. The 200 and 90 of two operations with 100 and 90 pieces give 290 / 90 = 3.22
    // instead of 3. The breakdown keeps the prices per operation, so in this mode its sum can
    // differ from the returned value.
    if (ParametroProduccion("CalculoCosteUnGlobal") == QLatin1String("SI")) {
        const double total = totalInternos + totalExternos + totalMateriales;
        // Without pieces in the last operation the total is returned undivided: it is then the
        // amount spent, not a unit price.
        return cantidad != 0 ? total / cantidad : total;
    }
    return PrecioTrabajosInternos + PrecioTrabajosExternos + PrecioMateriales;
}

// Cost sheet with amounts for the full quantities, not per piece. An empty CodigoComponente covers
// the whole order; otherwise work, materials and defectives are limited to that component. The
// theoretical figures come from OORDEN and CORDEN, the real ones from PARTE, PARTMAT and MOVIMTO.
void TMDProduccion::CalculaCostesOF(int NumeroOrden, double &CosteTeoricoPreparacion, double &CosteRealPreparacion,
                                    double &CosteTeoricoEjecucion, double &CosteRealEjecucion, double &CosteTeoricoExterior,
                                    double &CosteRealExterior, double &CosteTeoricoMateriales, double &CosteRealMateriales,
                                    double &CosteTeoricoDefectuosas, double &CosteRealDefectuosas,
                                    double &CosteTeoricoDesperdicio, double &CosteRealDesperdicio,
                                    double &CosteTeoricoDirecto, double &CosteRealDirecto, double &CosteTeoricoOperario,
                                    double &CosteRealOperario, const QString &CodigoComponente, TDateTime Fecha)
{
    // All sixteen results are cleared first because the code below accumulates with += and because
    // the early returns must leave zeros.
    CosteTeoricoPreparacion = CosteRealPreparacion = CosteTeoricoEjecucion = CosteRealEjecucion = 0;
    CosteTeoricoExterior = CosteRealExterior = CosteTeoricoMateriales = CosteRealMateriales = 0;
    CosteTeoricoDefectuosas = CosteRealDefectuosas = CosteTeoricoDesperdicio = CosteRealDesperdicio = 0;
    CosteTeoricoDirecto = CosteRealDirecto = CosteTeoricoOperario = CosteRealOperario = 0;
    if (NumeroOrden == 0) return;
    const QString n = costes::Numero(NumeroOrden);
    const auto orden = produccion::Consulta(
        QStringLiteral("SELECT CodigoArticulo, CostoDirecto1, CostoDirecto2, CostoDirecto3, CostoDirecto4, CostoDirecto5, "
                       "CostoDirecto6, CostoDirecto7 FROM ORDEN WHERE Numero = ")
        + n);
    if (!orden || orden->Eof()) return;
    // This limit applies to the real work, the real materials and the defective entries. The
    // theoretical figures do not depend on Fecha.
    const QString fecha = almacen::LiteralFecha(Fecha != 0 ? Fecha : ConvertirTextoEnRealSimple(QStringLiteral("31/12/9940")));
    const bool conComponente = !CodigoComponente.isEmpty();
    const QString c = Literal(CodigoComponente);

    // Theoretical work.
    const auto operaciones = produccion::Consulta(
        QStringLiteral("SELECT TipoOperacion, Cantidad, TiempoPreparacionPrev, TiempoEjecucionPrev     , UnidadTiempo, Tarifa, "
                       "FactorConversionCompra FROM OORDEN WHERE NumeroOrden = ")
        + n + (conComponente ? QStringLiteral("   AND CodigoComponente = ") + c : QString())
        + QStringLiteral("  ORDER BY NumeroOrden, NumeroSecuencia"));
    for (; operaciones && !operaciones->Eof(); operaciones->Next()) {
        const double tarifa = costes::Real(*operaciones, "Tarifa");
        const double cantidad = costes::Real(*operaciones, "Cantidad");
        // The sheet tests for "Interna", so any other type goes to external work. The quantity is
        // that of each operation, which may vary along the route.
        if (costes::Texto(*operaciones, "TipoOperacion") != QLatin1String("Interna")) {
            CosteTeoricoExterior += tarifa * cantidad * costes::Factor(costes::Real(*operaciones, "FactorConversionCompra"));
        } else {
            // Setup is charged once per operation and run time by quantity. At rate 40, setup 0.5
            // and 0.1 per piece for 200 pieces, preparation receives 20 and execution 40 * 20 =
            // 800.
            CosteTeoricoPreparacion += tarifa * costes::Real(*operaciones, "TiempoPreparacionPrev");
            CosteTeoricoEjecucion += tarifa
                                     * costes::TiempoEjecucionPrevisto(costes::Texto(*operaciones, "UnidadTiempo"),
                                                               costes::Real(*operaciones, "TiempoEjecucionPrev"), cantidad);
        }
    }

    // Real work.
    const auto partes = produccion::Consulta(
        QStringLiteral("SELECT CodigoOperario, TiempoPreparacion, TiempoEjecucion, TiempoOperario     , Tarifa, TarifaOperario, "
                       "NumeroInformeInspeccion, Importe FROM PARTE  WHERE NumeroOrden = ")
        + n + (conComponente ? QStringLiteral("   AND CodigoComponente = ") + c : QString()) + QStringLiteral("   AND Fecha <= ")
        + fecha + QStringLiteral(" ORDER BY NumeroOrden, NumeroSecuencia, GradoAvance"));
    for (; partes && !partes->Eof(); partes->Next()) {
        const double tarifa = costes::Real(*partes, "Tarifa");
        // Reports with an operator are internal work. Their own amount goes to execution, the
        // operator's time is kept in a separate total, and an inspection report number leaves out
        // the machine run time but not the setup.
        if (costes::Real(*partes, "CodigoOperario") != 0) {
            CosteRealPreparacion += tarifa * costes::Real(*partes, "TiempoPreparacion");
            CosteRealEjecucion += costes::Real(*partes, "Importe");
            if (costes::Real(*partes, "NumeroInformeInspeccion") == 0) CosteRealEjecucion += tarifa * costes::Real(*partes, "TiempoEjecucion");
            CosteRealOperario += costes::Real(*partes, "TiempoOperario") * costes::Real(*partes, "TarifaOperario");
        } else {
            CosteRealExterior += costes::Real(*partes, "Importe");
        }
    }

    // Real materials.
    const auto partmat = produccion::Consulta(
        QStringLiteral("SELECT P.Cantidad, P.Importe, M.Importe as ImporteMovimiento, A.PrecioStandard, C.Tipo FROM PARTMAT P   "
                       "LEFT JOIN MOVIMTO M ON P.NumeroMovimiento = M.Numero  LEFT JOIN ARTICULO A ON P.CodigoMaterial = "
                       "A.Codigo  LEFT JOIN CORDEN C ON P.NumeroOrden = C.NumeroOrden AND P.CodigoMaterial = "
                       "C.CodigoComponente  WHERE P.NumeroOrden = ")
        + n + (conComponente ? QStringLiteral("    AND P.CodigoComponente = ") + c : QString())
        + QStringLiteral("    AND P.Fecha <= ") + fecha + QStringLiteral("  ORDER BY P.NumeroOrden, P.CodigoComponente, P.Linea"));
    for (; partmat && !partmat->Eof(); partmat->Next()) {
        const double valor = ValorMaterial(costes::Real(*partmat, "ImporteMovimiento"), costes::Real(*partmat, "Importe"),
                                           costes::Real(*partmat, "Cantidad"), costes::Real(*partmat, "PrecioStandard"));
        // The null is examined before converting it to text, since it has a meaning: material
        // outside the plan, which counts as a cost.
        const Variant tipoValor = partmat->FieldByName(QStringLiteral("Tipo"))->Value();
        const QString tipo = tipoValor.isNullOrEmpty() ? QString() : tipoValor.toString();
        // "Conjunto" counts only when one component is asked for. For the whole order, the work
        // and materials of the subassembly are already in the sums, and adding its value would
        // count them twice. Types not named here enter neither total.
        if (tipoValor.isNullOrEmpty() || tipo == QLatin1String("Pieza") || (tipo == QLatin1String("Conjunto") && conComponente))
            CosteRealMateriales += valor;
        else if (tipo == costes::kDesperdicio)
            CosteRealDesperdicio += valor;
    }

    // Defective entries; the order's operations name their article CodigoComponente.
    CosteRealDefectuosas = produccion::NumeroDe(produccion::PrimerDato(
        QStringLiteral("SELECT SUM(Importe) FROM MOVIMTO   WHERE NumeroDocumento = ") + n + QStringLiteral("    AND Fecha <= ")
        + fecha + QStringLiteral("    AND TipoMovimiento = ") + Literal(QStringLiteral("EDF"))
        + QStringLiteral("    AND LineaDocumento IN (SELECT NumeroSecuencia FROM OORDEN                              WHERE "
                         "NumeroOrden = ")
        + n + (conComponente ? QStringLiteral("                               AND CodigoComponente = ") + c : QString())
        + u')'));

    // Theoretical materials.
    const bool aStandard = CostesAPrecioStandard();
    // Each row is a component with its quantity per piece of its parent, CodigoArticulo. The
    // order's date is brought along because it sets the date of the average price.
    const auto componentes = produccion::Consulta(
        QStringLiteral("SELECT C.CodigoArticulo, C.CodigoComponente, C.Cantidad, C.Tipo, C.Precio, A.PrecioStandard, O.Fecha as "
                       "FechaOrden FROM CORDEN C   LEFT JOIN ARTICULO A ON C.CodigoComponente = A.Codigo   LEFT JOIN ORDEN O "
                       "ON C.NumeroOrden = O.Numero   WHERE C.NumeroOrden = ")
        + n + (conComponente ? QStringLiteral("    AND C.CodigoArticulo = ") + c : QString())
        + QStringLiteral("  ORDER BY C.NumeroOrden, C.CodigoArticulo, C.NumeroSecuencia"));
    for (; componentes && !componentes->Eof(); componentes->Next()) {
        const QString tipo = costes::Texto(*componentes, "Tipo");
        // Same selection as for the real materials, except that a component without a type is
        // skipped here.
        if (!(tipo == QLatin1String("Pieza") || tipo == costes::kDesperdicio || (tipo == QLatin1String("Conjunto") && conComponente)))
            continue;
        // The parent has a row in OORDEN for each operation, so the largest of their quantities is
        // taken as the pieces to make. A parent without operations gives 0, and its components
        // then cost nothing.
        const double padre = produccion::NumeroDe(produccion::PrimerDato(
            QStringLiteral("SELECT MAX(Cantidad) FROM OORDEN WHERE NumeroOrden = ") + n
            + QStringLiteral(" AND CodigoComponente = ") + Literal(costes::Texto(*componentes, "CodigoArticulo"))));
        const QString material = costes::Texto(*componentes, "CodigoComponente");
        double precio = 0;
        // A line without a component code has no article to ask about, so it carries its own
        // price. The others use the standard price or, failing that mode, the average price at the
        // order's date.
        if (material.isEmpty())
            precio = costes::Real(*componentes, "Precio");
        else if (aStandard)
            precio = costes::Real(*componentes, "PrecioStandard");
        else
            precio = MDAlmacen->PrecioMedioFecha(material, componentes->FieldByName(QStringLiteral("FechaOrden"))->AsDateTime());
        // Price 3, 2 units per piece and 100 parent pieces give 600. Waste is kept positive in its
        // own column, not subtracted from the materials.
        const double valor = precio * costes::Real(*componentes, "Cantidad") * padre;
        if (tipo == costes::kDesperdicio)
            CosteTeoricoDesperdicio += valor;
        else
            CosteTeoricoMateriales += valor;
    }

    // Direct costs belong to the order's article.
    if (!conComponente || CodigoComponente == costes::Texto(*orden, "CodigoArticulo")) {
        for (const char *campo : {"CostoDirecto1", "CostoDirecto2", "CostoDirecto3", "CostoDirecto4", "CostoDirecto5",
                                  "CostoDirecto6", "CostoDirecto7"})
            CosteRealDirecto += costes::Real(*orden, campo);
    }
}

// Revalues the finished and defective entries that the order made of a component, and has the
// warehouse regenerate its movements from each one. Order 0 or no entries is a success. It stops
// with false at the first failure, and the entries already updated are not undone here.
bool TMDProduccion::RecalculaEntradas(int NumeroOrden, const QString &CodigoComponente)
{
    if (NumeroOrden == 0) return true;
    const bool aStandard = CostesAPrecioStandard();
    const double standard =
        aStandard ? almacen::PrimerNumero(QStringLiteral("SELECT PrecioStandard FROM ARTICULO WHERE Codigo = ") + Literal(CodigoComponente))
                  : 0;
    // Oldest first, so that when the movements are regenerated from one entry, the earlier ones
    // already have their new price.
    const auto entradas = produccion::Consulta(
        QStringLiteral("SELECT Numero, Fecha, Hora, CodigoArticulo, CodigoAlmacen,        NumeroLote, Version, Ubicacion, Cantidad, "
                       "LineaDocumento FROM MOVIMTO   WHERE (TipoMovimiento = ")
        + Literal(QStringLiteral("EOF")) + QStringLiteral(" OR          TipoMovimiento = ") + Literal(QStringLiteral("EDF"))
        + QStringLiteral(")     AND NumeroDocumento = ") + costes::Numero(NumeroOrden) + QStringLiteral("    AND CodigoArticulo = ")
        + Literal(CodigoComponente) + QStringLiteral("  ORDER BY Fecha, Hora"));
    if (!entradas) return false;
    for (; !entradas->Eof(); entradas->Next()) {
        // LineaDocumento is the sequence of the operation that produced the entry. The date 0
        // means that the unit cost uses all the reports of the order, even those later than the
        // entry.
        const double precio =
            aStandard ? standard : CalculaPrecioCosteUnitario(NumeroOrden, int(costes::Real(*entradas, "LineaDocumento")), 0);
        const double importe = costes::Real(*entradas, "Cantidad") * precio;
        const int numero = int(costes::Real(*entradas, "Numero"));
        // Price and amount are written together to keep amount equal to quantity by price. This
        // must come before RegeneraMovimientos, which is called for this same movement.
        if (almacen::Ejecutar(QStringLiteral("UPDATE MOVIMTO SET        Precio = ") + ConvertirVariantEnTexto(Variant(precio), QString())
                              + QStringLiteral(",        Importe = ") + ConvertirVariantEnTexto(Variant(importe), QString())
                              + QStringLiteral("   WHERE Numero = ") + costes::Numero(numero))
                .fallo)
            return false;
        const QString articulo = costes::Texto(*entradas, "CodigoArticulo");
        const QString comportamiento = almacen::Comportamiento(articulo);
        // Articles that keep no movements or no stock have nothing to regenerate; their entry does
        // keep the new price and amount.
        if (comportamiento == QLatin1String("Sin Movimientos") || comportamiento == QLatin1String("Sin Stock")) continue;
        // Article, warehouse, lot, version and location identify the stock concerned; date, time
        // and number tell which movement has changed.
        if (!MDAlmacen->RegeneraMovimientos(articulo, costes::Texto(*entradas, "CodigoAlmacen"), costes::Texto(*entradas, "NumeroLote"),
                                            costes::Texto(*entradas, "Version"), costes::Texto(*entradas, "Ubicacion"),
                                            entradas->FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
                                            entradas->FieldByName(QStringLiteral("Hora"))->AsDateTime(), numero, QString()))
            return false;
    }
    return true;
}

// Version with which a component takes part in an order. For the article the order makes it is
// that of the order itself; for the rest, that of its line in CORDEN. It is empty without version
// control or when the order does not exist.
QString TMDProduccion::VersionComponenteOF(int NumeroOrden, const QString &CodigoComponente)
{
    if (NumeroOrden == 0) return QString();
    // The warehouse parameters must be open to know whether versions are controlled; if they are
    // not, the answer is the same as with "NO". Any other value lets the search go on.
    if (!MDAlmacen || !MDAlmacen->Parametros || !MDAlmacen->Parametros->Active()
        || MDAlmacen->Parametros->FieldByName(QStringLiteral("ControlVersion"))->AsString() == QLatin1String("NO"))
        return QString();
    const auto orden =
        produccion::Consulta(QStringLiteral("SELECT CodigoArticulo, Version FROM ORDEN WHERE Numero = ") + costes::Numero(NumeroOrden));
    if (!orden || orden->Eof()) return QString();
    if (costes::Texto(*orden, "CodigoArticulo") == CodigoComponente) return costes::Texto(*orden, "Version");
    return almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Version FROM CORDEN   WHERE NumeroOrden = ") + costes::Numero(NumeroOrden)
                                + QStringLiteral("  AND CodigoComponente = ") + Literal(CodigoComponente));
}

// Both article and component are identified together with their route, because the same pair can
// have a different type in another route. The answer is true just for "Pieza"; another type or a
// missing line gives false.
bool TMDProduccion::EsPieza(const QString &CodigoArticulo, const QString &CodigoRuta, const QString &CodigoComponente,
                            const QString &CodigoRutaComponente)
{
    if (CodigoArticulo.isEmpty()) return false;
    return almacen::PrimerValor(QStringLiteral("SELECT Tipo FROM COMPONEN   WHERE CodigoComponente = ") + Literal(CodigoComponente)
                                + QStringLiteral("  AND CodigoRutaComponente = ") + Literal(CodigoRutaComponente)
                                + QStringLiteral("  AND CodigoArticulo = ") + Literal(CodigoArticulo)
                                + QStringLiteral("  AND CodigoRuta = ") + Literal(CodigoRuta))
           == QLatin1String("Pieza");
}
