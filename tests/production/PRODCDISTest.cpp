// The component availability query: one row per node of the exploded structure with the
// quantity asked multiplied out, the available quantity as the warehouse parameters compose
// it and a need never negative; its checks of article and route; and the purchase order of a
// row's need.
#include "LanzamientoPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "production/PRODCDIS.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Builds the availability query on top of the launch fixture, whose database and recorded dialogs
// it shares. A test puts article, route and quantity through Aplicar, which fires the form's own
// button handler, and reads the rows left in Temporal through Resultado as text joined with bars.
// Questions raised on the way take their answers from the respuestas queue, to be filled before
// the click that asks. The purchase-order hooks are static, so what a test installs stays until
// TearDown resets it.
class Disponibilidad : public Lanzamiento
{
protected:
    void SetUp() override
    {
        // The base may skip the test or fail fatally, and control still comes back here; without
        // the guard the form would be built on a fixture that is not ready.
        Lanzamiento::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"), QStringLiteral("PEDIDO"), QStringLiteral("PEDIDOC")});
        if (HasFatalFailure()) return;
        // Answers are used up in order; with the queue empty the answer is no, so an unexpected
        // question does not launch anything.
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QStringLiteral("NO") : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
        };
        consulta = new TfPRODCDIS(QCoreApplication::instance());
        dialogos.clear();
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp; consulta is then still null and the
        // delete does nothing.
        delete consulta;
        // The installed lambdas hold references to local lists of a test, which are gone by the
        // next one.
        TfPRODCDIS::GeneradorPedidoCompras() = nullptr;
        TfPRODCDIS::ImpresorPedidoCompras() = nullptr;
        Lanzamiento::TearDown();
    }

    // One string per row in table order. The walk leaves the cursor at the end, so a test that
    // acts on a row has to call First again.
    QStringList Resultado(const QString &columnas)
    {
        QStringList filas;
        TKRMTable *t = consulta->Temporal;
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList v;
            for (const QString &c : columnas.split(u',')) v << t->FieldByName(c.trimmed())->AsString();
            filas << v.join(u'|');
        }
        return filas;
    }

    void Aplicar(const QString &articulo, const QString &ruta, const QString &cantidad)
    {
        consulta->EditCodigoArticulo->setText(articulo);
        consulta->EditCodigoRuta->setCurrentText(ruta);
        consulta->EditCantidad->setText(cantidad);
        consulta->pbAplicarClick(consulta->pbAplicar);
    }

    TfPRODCDIS *consulta = nullptr;
    QStringList respuestas;
};

TEST_F(Disponibilidad, UnaFilaPorNodoConLaCantidadPedida)
{
    // Each branch is followed down before the next, so the parts of PATA precede TABLERO.
    // Quantities multiply on the way: 12,5 x 4 = 50 PATA, 50 x 2,5 = 125 TACO, 50 x 4 = 200
    // TORNILLO.
    Aplicar(QStringLiteral("MESA"), QStringLiteral("R1"), QStringLiteral("12,5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Resultado(QStringLiteral("NumeroLinea, CodigoArticulo, CodigoRuta, DescripcionArticulo, Cantidad, CantidadNecesaria")),
              (QStringList{QStringLiteral("1|MESA|R1|Mesa de roble|12,5|12,5"), QStringLiteral("2|PATA|R2|Pata torneada|50|50"),
                           QStringLiteral("3|TACO||Taco|125|125"), QStringLiteral("4|TORNILLO||Tornillo|200|200"),
                           QStringLiteral("5|TABLERO|VT|Tablero|18,75|18,75")}));
    // Without a number the quantities are those of one unit.
    for (const char *cantidad : {"", "doce"}) {
        Aplicar(QStringLiteral("MESA"), QStringLiteral("R1"), QString::fromLatin1(cantidad));
        EXPECT_EQ(Resultado(QStringLiteral("Cantidad")),
                  (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("16"),
                               QStringLiteral("1,5")}))
            << cantidad;
    }
}

TEST_F(Disponibilidad, LaNecesidadNuncaEsNegativa)
{
    // 30 tables to make are pending on order 55 (12,5 ordered): the composition counts them.
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ComposicionDisponible = 'Stock + Pte.Fabricar'"));
    // The update went straight to the database, so the parameters table already open has to be
    // read again.
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Aplicar(QStringLiteral("MESA"), QStringLiteral("R1"), QStringLiteral("2,5"));
    const QStringList filas = Resultado(QStringLiteral("CodigoArticulo, Cantidad, PendienteFabricar, CantidadDisponible, CantidadNecesaria"));
    ASSERT_FALSE(filas.isEmpty());
    const QStringList mesa = filas.first().split(u'|');
    EXPECT_EQ(mesa.value(0), QStringLiteral("MESA"));
    const double disponible = mesa.value(3).replace(u',', u'.').toDouble();
    const double necesidad = mesa.value(4).replace(u',', u'.').toDouble();
    EXPECT_GE(necesidad, 0);
    // Worked out from the row's own availability: 30 available against 2,5 asked would give -27,5,
    // which must come out as 0.
    EXPECT_EQ(necesidad, std::max(0.0, 2.5 - disponible));
}

TEST_F(Disponibilidad, ArticuloYRutaQueNoExisten)
{
    // The quote in the code also shows that the lookup copes with it instead of breaking its SQL.
    consulta->EditCodigoArticulo->setText(QStringLiteral("NADA'X"));
    EXPECT_FALSE(consulta->ValidacionDatosOK(consulta->EditCodigoArticulo));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Artículo no existe!")});
    dialogos.clear();
    Aplicar(QStringLiteral("MESA"), QStringLiteral("R9"), QStringLiteral("1"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La Ruta no existe!")});
    EXPECT_TRUE(Resultado(QStringLiteral("NumeroLinea")).isEmpty());
    // The article box fills the routes of the article.
    consulta->EditCodigoArticulo->setText(QStringLiteral("MESA"));
    EXPECT_TRUE(consulta->ValidacionDatosOK(consulta->EditCodigoArticulo));
    // Validating the article has this side effect, so the route list depends on the check having
    // run.
    EXPECT_EQ(consulta->EditCodigoRuta->Items(), QStringList{QStringLiteral("R1")});
}

TEST_F(Disponibilidad, PedidoDeComprasDeLaNecesidadDeUnaFila)
{
    QStringList pedidos;
    TfPRODCDIS::GeneradorPedidoCompras() = [&pedidos](const QString &datos) {
        pedidos << datos;
        // The number returned stands for the new purchase order and is what the printing hook must
        // receive below.
        return 31;
    };
    QList<int> impresos;
    TfPRODCDIS::ImpresorPedidoCompras() = [&impresos](int pedido) { impresos << pedido; };
    Aplicar(QStringLiteral("MESA"), QStringLiteral("R1"), QStringLiteral("12,5"));
    // The button works on the current row, and applying the query does not promise which one that
    // is.
    consulta->Temporal->First();
    respuestas = {QStringLiteral("NO")};
    consulta->pbGenerar2_PedidoDeComprasAProveedorClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de generar un Pedido de Compras de la línea indicada?")});
    EXPECT_TRUE(pedidos.isEmpty());
    dialogos.clear();
    // Two questions follow each other: the first generates the order, the second prints it.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    consulta->pbGenerar2_PedidoDeComprasAProveedorClick(nullptr);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("CodigoArticulo=MESA\r\nCantidad=12,5\r\n")});
    EXPECT_EQ(dialogos.last(), QStringLiteral("C|¿Desea imprimir ahora el documento de pedido correspondiente?"));
    EXPECT_EQ(impresos, QList<int>{31});
    // A row without need does nothing and asks nothing.
    consulta->Temporal->Edit();
    consulta->Temporal->FieldByName(QStringLiteral("CantidadNecesaria"))->SetValue(Variant(0.0));
    consulta->Temporal->Post();
    dialogos.clear();
    consulta->pbGenerar2_PedidoDeComprasAProveedorClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(pedidos.size(), 1);
}

} // namespace

namespace {

TEST_F(Disponibilidad, LaReservaDeLaPropiaOrdenNoSeRestaDeSuNecesidad)
{
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ComposicionDisponible = ''"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    // Order 57 of 12,5 tables reserves their 125 blocks (TACO).
    ASSERT_EQ(Lanzar(Peticion{}), 57);
    Aplicar(QStringLiteral("MESA"), QStringLiteral("R1"), QStringLiteral("12,5"));
    const QString columnas = QStringLiteral("CodigoArticulo, Cantidad, ReservadoFabricacion, CantidadDisponible, CantidadNecesaria");
    // A reservation can push the available quantity below zero, and the need grows with it: 125 -
    // (-125) = 250.
    EXPECT_EQ(Resultado(columnas).value(2), QStringLiteral("TACO|125|125|-125|250"));
    // Asked for the order itself, its own reservation does not count twice.
    consulta->setProperty("NumeroOrden", 57);
    consulta->pbAplicarClick(consulta->pbAplicar);
    // With the 125 reserved by order 57 left out, availability is 0 and the need falls back to the
    // 125 asked.
    EXPECT_EQ(Resultado(columnas).value(2), QStringLiteral("TACO|125|0|0|125"));
}

} // namespace
