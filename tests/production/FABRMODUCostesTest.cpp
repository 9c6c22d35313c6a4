// Planned and real costs of a work order, its real valuation and the next order number; the
// costs and the valuation on the embedded engine and on a PostgreSQL site too (under
// scripts/pg_cluster; without a cluster those runs skip themselves).
#include "FabricacionPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/rtl/DateTime.h"

namespace {

// Runs the cost tests once per database engine on the production fixture's data. The engine is the
// test parameter, so the bodies must use SQL and expected values that hold on both.
class Costes : public EnCadaMotorConDatos<Fabricacion>
{
};

KRM_ON_EVERY_ENGINE(Costes);

TEST_P(Costes, ElInternoPrevistoDejaFueraElControlYElRealCuentaTodo)
{
    Orden(12);
    // Planned internal cost is time by rate, for units whose type is set and is not Control. Unit
    // 10 would add 61 and unit 30 would add 40; only unit 20 counts, with 2.5 × 30.5 = 76.25.
    UnidadINT(12, QStringLiteral("10"), QStringLiteral("Control"), 2, 30.5);
    UnidadINT(12, QStringLiteral("20"), QStringLiteral("Interna"), 2.5, 30.5);
    UnidadINT(12, QStringLiteral("30"), QString(), 4, 10); // a null type does not count
    // The planned commercial cost is the plain sum of the amounts, negative ones included: 100.5 -
    // 20.25 = 80.25.
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, Importe) VALUES (12, '1', 100.5), (12, '2', -20.25)"));
    // Planned external cost is the quantity by the sum of both prices, a null price counting as
    // zero: 2 × 12.5 = 25 and 1.5 × (10 + 2.5) = 18.75.
    Ejecutar(QStringLiteral("INSERT INTO UDADEXT (NumeroOrden, Unidad, Cantidad, PrecioTrabajos, PrecioMateriales) VALUES "
                            "(12, '1', 2, 12.5, NULL), (12, '2', 1.5, 10, 2.5)"));
    // The real internal cost does include the report on control unit 10: 12.5 + 30.25 = 42.75. The
    // report of 2026 falls outside the dates asked for, so its 99 is left out.
    Parte(12, QStringLiteral("10"), QStringLiteral("1"), "2025-02-03", 1, 12.5);
    Parte(12, QStringLiteral("20"), QStringLiteral("1"), "2025-02-04", 1, 30.25);
    Parte(12, QStringLiteral("20"), QStringLiteral("1"), "2026-02-04", 1, 99);
    Material(1, 12, QStringLiteral("1"), 2, 25.5);
    // The results start at -1, so one that the call left unwritten could not pass for a zero.
    double pc = -1, rc = -1, pi = -1, ri = -1, pe = -1, re = -1;
    F().CalculaCostesOT(12, EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31), pc, rc, pi, ri, pe, re);
    EXPECT_DOUBLE_EQ(pc, 80.25);
    EXPECT_DOUBLE_EQ(rc, 25.5);
    EXPECT_DOUBLE_EQ(pi, 2.5 * 30.5);
    EXPECT_DOUBLE_EQ(ri, 42.75);
    EXPECT_DOUBLE_EQ(pe, 25 + 18.75);
    // No goods receipt exists for the order, so its external work has a planned cost but no real
    // one.
    EXPECT_DOUBLE_EQ(re, 0);
    // Order 0 sets all six results to zero.
    F().CalculaCostesOT(0, 0, 0, pc, rc, pi, ri, pe, re);
    for (double v : {pc, rc, pi, ri, pe, re}) EXPECT_EQ(v, 0);
}

TEST_P(Costes, LaValoracionRealAplicaElCambioYLosGastos)
{
    Orden(12);
    Material(1, 12, QStringLiteral("1"), 2, 25.5);
    // An exchange rate of 0 leaves the amount as it is, so register 3 counts 100.5; register 4 has
    // rate 2 and turns 10.25 into 20.5.
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, Cambio) VALUES (3, '2025-02-25', 0), (4, '2025-02-26', 2)"));
    // The destination must match the whole order number up to the slash: "UE:120/2" belongs to
    // order 120 and its 1000 must not reach order 12.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Destino, Importe) VALUES (3, 1, 'UE:12/1', 100.5), "
                            "(4, 1, 'UE:12/2', 10.25), (4, 2, 'UE:120/2', 1000)"));
    Parte(12, QStringLiteral("20"), QStringLiteral("1"), "2025-02-04", 1, 30.25);
    // Expenses and kilometres are already stored here but stay out of the first valuation, because
    // the parameter that includes them is still off.
    Ejecutar(QStringLiteral("UPDATE PARTEF SET ImporteGastos = 5.5, Kilometros = 10"));
    EXPECT_DOUBLE_EQ(F().ValoracionRealOrden(12), 25.5 + 100.5 + 20.5 + 30.25);
    Ejecutar(QStringLiteral("UPDATE PARAFABR SET IncluirGastosEnCostes = 'SI'"));
    // The parameter was changed by SQL behind the open parameters table, which has to be read
    // again before the module sees it.
    TModuloDatos::RefrescarTabla(F().Parametros);
    // Expenses add 5.5 and the 10 kilometres, at 0.5 each, add 5.
    EXPECT_DOUBLE_EQ(F().ValoracionRealOrden(12), 25.5 + 100.5 + 20.5 + 30.25 + 5.5 + 10 * 0.5);
}

TEST_P(Costes, NumeroDeLaSiguienteOrden)
{
    // Without series the number is the highest order plus one, whatever series is passed, and 1
    // when there are no orders.
    EXPECT_EQ(F().NuevoNumeroOrden(12), 1);
    Orden(41);
    EXPECT_EQ(F().NuevoNumeroOrden(12), 42);
    Ejecutar(QStringLiteral("UPDATE PARAFABR SET Series = 'SI'"));
    // With series switched on, a series that is not in SERIE gives -1.
    EXPECT_EQ(F().NuevoNumeroOrden(12), -1);
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (12, 6), (3, 2)"));
    // Series 12 with 6 digits leaves four for the counter, so its first order is 12 followed by
    // 0001. Order 41 does not belong to the series and is ignored.
    EXPECT_EQ(F().NuevoNumeroOrden(12), 120001);
    Orden(120007);
    Orden(130000);
    // Only orders of series 12 count: 120007 leads to 120008, and 130000 already lies outside its
    // range.
    EXPECT_EQ(F().NuevoNumeroOrden(12), 120008);
    // Fewer than 4 digits count as 9.
    EXPECT_EQ(F().NuevoNumeroOrden(3), 300000001);
}

} // namespace

namespace {

// Lets the tests call views that would wait for a user. A hook stands in for the modal display,
// reads what the form would show and closes it with a result.
class Vistas : public Fabricacion
{
protected:
    // The hook is shared by all forms and outlives the call that set it, while its lambda refers
    // to local variables of that call. It is emptied here so that no later form runs it.
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        Fabricacion::TearDown();
    }
    // The caption and the rows' first column of the detail view a call shows.
    QStringList Vista(const std::function<void()> &Llamada)
    {
        QStringList vista;
        TForm::AlMostrarModal() = [&](TForm &f) {
            // The cast is unchecked, so the call passed in may open no modal form other than the
            // detail view.
            auto &d = static_cast<TfGENEVDET &>(f);
            vista << d.windowTitle();
            TDataSet *datos = d.DataSource1->DataSet();
            for (datos->First(); !datos->Eof(); datos->Next()) vista << datos->Fields().at(0)->AsString() + u'|' + datos->FieldByName(QStringLiteral("Destino"))->AsString();
            // Setting the result is what ends the display and lets the call return.
            f.SetModalResult(TModalResult::mrOk);
        };
        Llamada();
        return vista;
    }
};

TEST_F(Vistas, LosPedidosDeUnaOrdenSonLosDeTodasSusUnidades)
{
    LineaPedido(1, 1, QStringLiteral("UC:12/1"), QStringLiteral("Pendiente"));
    LineaPedido(2, 1, QStringLiteral("UC:12/B'2"), QStringLiteral("Pendiente"));
    LineaPedido(3, 1, QStringLiteral("UC:13/1"), QStringLiteral("Pendiente"));
    LineaPedido(4, 1, QStringLiteral("UE:12/1"), QStringLiteral("Pendiente"));
    EXPECT_EQ(Vista([&] { F().VerDetallePedidos(12, QString(), QStringLiteral("COM")); }),
              (QStringList{QStringLiteral("Detalle de Pedidos de la Orden: 12"), QStringLiteral("1|UC:12/1"),
                           QStringLiteral("2|UC:12/B'2")}));
    // EXT switches the prefix to "UE:", and a given unit narrows the rows and is added to the
    // title.
    EXPECT_EQ(Vista([&] { F().VerDetallePedidos(12, QStringLiteral("1"), QStringLiteral("EXT")); }),
              (QStringList{QStringLiteral("Detalle de Pedidos de la Orden: 12 Unidad: 1"), QStringLiteral("4|UE:12/1")}));
}

TEST_F(Vistas, UnaListaDeAlbaranesMalEscritaSoloAvisa)
{
    bool mostrada = false;
    TForm::AlMostrarModal() = [&](TForm &f) {
        mostrada = true;
        f.SetModalResult(TModalResult::mrOk);
    };
    // The list holds one note/line pair per row. The first row is well formed, but the second is
    // not, and that is enough for no view to open at all.
    F().VerAlbaranesOrden(12, QStringLiteral("5/1\r\n5' OR 1=1"));
    EXPECT_FALSE(mostrada);
    // The recorded dialogs carry a letter for their kind: "A" for warnings such as this one.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Imposible ejecutar la sentencia SQL!")});
}

} // namespace
