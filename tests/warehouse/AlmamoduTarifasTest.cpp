// Recalculation of an article's sale tariffs from its cost: automatic tariffs take the new
// price, interactive ones are proposed in the list editor and updated from its answer.
#include "AlmamoduPrueba.h"

#include "genew/modulo/GenemoduHooks.h"

namespace {

// Articles A and B cost the same but differ in VAT type, and the parameters switch automatic
// recalculation on. Each test adds its own tariffs, runs the recalculation and reads the stored
// prices back.
class Tarifas : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tariff table has to exist before any test inserts into it; if it cannot be created,
        // SetUp stops here.
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("TARIFA"), QStringLiteral("Database"), QString()));
        // Both articles cost 10. Type 1 is given a rate just below, while type 7 is given none,
        // which separates prices with VAT from prices without it.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, PrecioStandard, TipoIVA) VALUES ('A', 10, 1), ('B', 10, 7)"));
        ModuloDatos->PorcentajeIVA[1] = 21;
        // The margin of 30 is the fallback for tariffs whose own margin is 0, so a cost of 10
        // becomes 13 before VAT.
        Parametros(QStringLiteral("RecalculoTarifaAuto = 'SI', TipoPrecioRecalculoTarifa = 'Precio Standard', "
                                  "PorcentajeMargenTarifa = 30"));
    }
    void TearDown() override
    {
        // The tests install lambdas that capture their local variables by reference. The hook
        // outlives the test body, so it is cleared before anything else in the teardown can call
        // it.
        HooksGenemodu().mantenimientoLista = nullptr;
        ModuloAlmacen::TearDown();
    }
    void Tarifa(const char *articulo, int numero, double precio, double margen, const char *iva, const char *modo,
                double redondeo)
    {
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio, PorcentajeMargen, AplicarIVA, "
                                "RecalculoTarifaAuto, RedondeoA) VALUES ('%1', %2, %3, %4, '%5', '%6', %7)")
                     .arg(QLatin1String(articulo))
                     .arg(numero)
                     .arg(precio)
                     .arg(margen)
                     .arg(QLatin1String(iva), QLatin1String(modo))
                     .arg(redondeo));
    }
    // Reads one column of one tariff, by default its price. If no row matches, value(0) yields an
    // empty text rather than reading past the end of the list.
    double Precio(const char *articulo, int numero, const char *columna = "Precio")
    {
        return ConvertirTextoEnReal(
            Filas(nucleo->Database, QStringLiteral("SELECT %1 FROM TARIFA WHERE CodigoArticulo = '%2' AND NumeroTarifa = %3")
                                        .arg(QLatin1String(columna), QLatin1String(articulo))
                                        .arg(numero))
                .value(0),
            QString());
    }
};

TEST_F(Tarifas, AutomaticasTomanElNuevoPrecio)
{
    Tarifa("A", 1, 0, 0, "SI", "SI", 0.05); // 10 × 1.3 × 1.21 = 15.73 → 15.75
    Tarifa("A", 2, 0, 50, "NO", "SI", 0);   // 10 × 1.5, no VAT, no step
    Tarifa("A", 3, 99, 0, "SI", "NO", 0);   // left alone
    Tarifa("B", 1, 0, 0, "SI", "SI", 0);    // a VAT type without rate: no VAT
    Modulo().RecalculaTarifaAuto(QStringLiteral("A"));
    Modulo().RecalculaTarifaAuto(QStringLiteral("B"));
    // 15.73 moves to 15.75, the nearest multiple of its 0.05 step.
    EXPECT_DOUBLE_EQ(Precio("A", 1), 15.75);
    // The tariff's own margin of 50 takes precedence over the general 30, which would have given
    // 13.
    EXPECT_DOUBLE_EQ(Precio("A", 2), 15);
    EXPECT_DOUBLE_EQ(Precio("A", 3), 99);
    EXPECT_DOUBLE_EQ(Precio("B", 1), 13);
}

TEST_F(Tarifas, SinRecalculoEnParametrosNadaCambia)
{
    // The starting price of 5 is far from the 15.75 that a recalculation would store, so an
    // unwanted write would show.
    Tarifa("A", 1, 5, 0, "SI", "SI", 0.05);
    // Two independent ways to stop the recalculation are tried: the switch itself on NO, and the
    // switch on SI with a price source that is not recognised.
    for (const char *asignacion : {"RecalculoTarifaAuto = 'NO'", "RecalculoTarifaAuto = 'SI', TipoPrecioRecalculoTarifa = 'Otro'"}) {
        Parametros(QString::fromLatin1(asignacion));
        Modulo().RecalculaTarifaAuto(QStringLiteral("A"));
        EXPECT_DOUBLE_EQ(Precio("A", 1), 5) << asignacion;
    }
    // An article that does not exist.
    Parametros(QStringLiteral("RecalculoTarifaAuto = 'SI', TipoPrecioRecalculoTarifa = 'Precio Standard'"));
    // The code holds a quote, which would end an SQL text early if it were pasted in as it stands.
    // There is no price to compare, so the call only has to return normally.
    Modulo().RecalculaTarifaAuto(QStringLiteral("X'Y"));
}

TEST_F(Tarifas, InteractivasSeProponenEnElEditorDeListas)
{
    // An automatic tariff is mixed in to show that one call handles both kinds and that this one
    // never reaches the editor.
    Tarifa("A", 1, 0, 0, "SI", "SI", 0.05);
    Tarifa("A", 4, 11, 20, "NO", "I", 0.5); // 10 × 1.2 = 12
    Tarifa("A", 5, 14, 0, "SI", "I", 0.25); // 10 × 1.3 × 1.21 = 15.73 → 15.75
    QString parametros, datos;
    // Takes the place of the list editor: it keeps the definition and the rows it receives and
    // returns the edited rows. The answer uses the same seven columns with a decimal comma, and
    // the margin of 25 goes with 10 × 1.25 = 12,5.
    HooksGenemodu().mantenimientoLista = [&](const QString &p, const QString &d) {
        parametros = p;
        datos = d;
        // The user raised tariff 4's margin to 25; tariff 9 no longer exists.
        return QStringLiteral("4|10|0|11|0|25|12,5|\r\n9|10|0|1|0|1|1|");
    };
    Silenciosa();
    Modulo().RecalculaTarifaAuto(QStringLiteral("A"));
    // The definition links the last two columns both ways, each formula undoing the other. With
    // cost 10, no discount and no VAT, a margin of 25 gives a price of 12.5, and 12.5 gives back
    // 25.
    EXPECT_EQ(parametros,
              QStringLiteral("Titulo=Nuevas Tarifas Propuestas\r\nFormato=0,0,420,0\r\nNumeroCampos=7\r\nDefinicionCampos="
                             "NumeroTarifa,ftInteger,0,ReadOnly;PrecioCompra,ftFloat,0,ReadOnly;Descuento,ftFloat,0,ReadOnly;"
                             "PrecioTarifa,ftFloat,0,ReadOnly;IVA,ftFloat,0,ReadOnly;PorcentajeMargen,ftFloat,0,,PrecioNuevo->"
                             "((PrecioCompra*(1-(Descuento/100))*(1+(PorcentajeMargen/100))))*(1+(IVA/100))#0,25;PrecioNuevo,"
                             "ftFloat,0,,PorcentajeMargen->(((PrecioNuevo/(1+(IVA/100)))*100/(PrecioCompra*(1-(Descuento/100))))"
                             "-100)#0.01;\r\n"));
    // Only the interactive tariffs are listed. Tariff 4 shows VAT 0 because it does not apply it.
    // Tariff 5 shows its own margin of 0, although its price is reckoned with the general 30.
    EXPECT_EQ(datos, QStringLiteral("4|10|0|11|0|20|12|\r\n5|10|0|14|21|0|15,75|"));
    EXPECT_DOUBLE_EQ(Precio("A", 1), 15.75);
    // Both the price and the margin of the answer are stored, replacing the 11 and 20 written at
    // the start.
    EXPECT_DOUBLE_EQ(Precio("A", 4), 12.5);
    EXPECT_DOUBLE_EQ(Precio("A", 4, "PorcentajeMargen"), 25);
    // Tariff 5 was proposed but is not in the answer, so it keeps its old price of 14.
    EXPECT_DOUBLE_EQ(Precio("A", 5), 14);
    // The answer's row for tariff 9 matches no stored tariff, which is reported in the process's
    // messages.
    EXPECT_TRUE(nucleo->MensajeProceso.contains(QStringLiteral("¡Tarifa no actualizada!")));
}

TEST_F(Tarifas, PropuestaSobreLaUltimaCompraConSuDescuento)
{
    // Emptied so that the purchase line inserted below is the only one a discount could come from.
    for (const char *tabla : {"ENTRADA", "LENTRADA"}) Ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
    // Only the price source changes; the switch set in SetUp stays on. The standard price of 10
    // would give 12.5 here, so a result of 9 can only come from the purchase.
    Parametros(QStringLiteral("TipoPrecioRecalculoTarifa = 'Precio Compra'"));
    Tarifa("A", 2, 0, 25, "NO", "I", 0);
    ASSERT_GT(Movimiento(QStringLiteral("A"), Dia(2), Hora(9), QStringLiteral("EC"), 5, 8, 40), 0);
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET NumeroDocumento = 31, LineaDocumento = 1"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Dto1) VALUES "
                            "(31, 1, 'A', 5, 8, 10)"));
    QString datos;
    // The editor hands back an empty answer, since this test looks only at what is proposed.
    HooksGenemodu().mantenimientoLista = [&](const QString &, const QString &d) {
        datos = d;
        return QString();
    };
    Modulo().RecalculaTarifaAuto(QStringLiteral("A"));
    // 8 less 10% = 7.2, plus 25% = 9.
    EXPECT_EQ(datos, QStringLiteral("2|8|10|0|0|25|9|"));
}

} // namespace
