// The extension hooks of the warehouse data module: which operations delegate, and what each
// hook answers while none is implemented.
#include "genew/modulo/GeneinicExcepciones.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/Almamodu.h"

#include <gtest/gtest.h>

namespace {

// Sets the list of implemented hooks for one test and empties it again.
class ListaExtension : public ::testing::Test
{
protected:
    // Both are globals, so a list or extension module left by one test would change what the next
    // one sees. Deleting a null pointer is harmless for tests that create none.
    void TearDown() override
    {
        MetodosExtImplementados.clear();
        delete MDAlmacenExt;
    }
    // Constructed but never taken through ModuloDatosCreate, so the tests can rely on nothing that
    // step prepares.
    TMDAlmacen almacen;
};

TEST_F(ListaExtension, VaciaNingunNombreEstaImplementado)
{
    // The empty name and a lone colon are the awkward cases: a plain substring search finds an
    // empty text in any string, even an empty one.
    for (const char *nombre : {"", ":", "ConvertirCantidad", "RegeneraMovimientos", "CantidadRecibidaPedido"}) {
        SCOPED_TRACE(nombre);
        EXPECT_FALSE(almacen.MetodoExtImplementado(QString::fromLatin1(nombre)));
    }
}

TEST_F(ListaExtension, LosDosPuntosDelimitanNombresEnteros)
{
    MetodosExtImplementados = QStringLiteral(":RegeneraMovimientos:");
    struct Caso
    {
        const char *nombre;
        bool implementado;
    };
    // A prefix, a suffix, a longer name and a different case must all fail. The empty name stays
    // unimplemented even when the list has an entry.
    const Caso casos[] = {{"RegeneraMovimientos", true}, {"Regenera", false},      {"Movimientos", false},
                          {"regeneramovimientos", false}, {"", false},              {"RegeneraMovimientosX", false},
                          {"InsertarMovimiento", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(almacen.MetodoExtImplementado(QString::fromLatin1(c.nombre)), c.implementado);
    }
}

TEST_F(ListaExtension, UnaOperacionListadaRespondeLoQueDiceSuGancho)
{
    // The list and this object go together: the name decides that the operation is delegated, and
    // the object gives the answer. TearDown deletes it.
    MDAlmacenExt = new TMDAlmacenExt;
    MetodosExtImplementados = QStringLiteral(":CantidadRecibidaPedido:");
    // The hook answers without reading any database: this module was never created.
    EXPECT_DOUBLE_EQ(almacen.CantidadRecibidaPedido(12, 1), 0);
}

// The list alone decides on delegation. With a name listed and no extension object, the call
// throws and does not fall back to the module's own calculation.
TEST_F(ListaExtension, UnaOperacionListadaSinModuloDeExtensionNoEstaDisponible)
{
    MetodosExtImplementados = QStringLiteral(":CantidadRecibidaPedido:");
    EXPECT_THROW(almacen.CantidadRecibidaPedido(12, 1), ENoDisponible);
}

TEST(GanchosAlmacen, DanLaRespuestaNeutraSinTocarLosArgumentosDeSalida)
{
    TMDAlmacenExt ext;
    // Three different nonzero values, so an output that was cleared or swapped would be noticed.
    double materiales = 1, interiores = 2, exteriores = 3;
    EXPECT_EQ(ext.PrecioCostoUnitario(QStringLiteral("OF:1/1"), 5, materiales, interiores, exteriores), 0);
    EXPECT_EQ(materiales, 1);
    EXPECT_EQ(interiores, 2);
    EXPECT_EQ(exteriores, 3);
    EXPECT_EQ(ext.ConvertirCantidad(30, QStringLiteral("A"), QStringLiteral("MedidaACompra")), 0);
    EXPECT_EQ(ext.Disponible(QStringLiteral("A"), QString()), 0);

    // Of the two outputs of InsertarMovimiento, the number is reset from 77 to 0 while the error
    // text keeps its earlier content. A caller therefore gets true together with movement number
    // 0.
    int numero = 77;
    QString error = QStringLiteral("previo");
    EXPECT_TRUE(ext.InsertarMovimiento(QStringLiteral("A"), 46000, 0.5, QStringLiteral("EC"), 7, QStringLiteral("AL"), 1,
                                       2, 2, 10, 1, QString(), 0, QString(), QString(), QString(), numero, error));
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(error, QStringLiteral("previo"));
    // The hooks with a yes or no answer say true here, including those that would delete or
    // regenerate, so true does not show that any work was done.
    EXPECT_TRUE(ext.EliminarMovimiento(5));
    EXPECT_TRUE(ext.RegeneraMovimientos(QStringLiteral("A"), QString(), QString(), QString(), QString(), 46000, 0, 5,
                                        QString()));
    EXPECT_EQ(ext.UltimoPrecioCompra(QStringLiteral("A"), 46000, 7, QString()), 0);
    EXPECT_TRUE(ext.InsertarMovimientosMontaje(5));
    EXPECT_TRUE(ext.EliminarMovimientosMontaje(5));
    EXPECT_EQ(ext.CantidadRecibidaPedido(12, 1), 0);
    // Returns nothing; the check is that the call comes back.
    ext.VerDetalleCantidadPendienteRecibir(QStringLiteral("A"));

    // Both lookups answer that the code exists and leave the article as it was, so true does not
    // mean that the output was filled.
    QString articulo = QStringLiteral("sin cambiar");
    EXPECT_TRUE(ext.ExisteCodigoClienteArticulo(3, QStringLiteral("X"), articulo));
    EXPECT_TRUE(ext.ExisteCodigoProveedorArticulo(7, QStringLiteral("X"), articulo));
    EXPECT_EQ(articulo, QStringLiteral("sin cambiar"));

    // The neutral answer is an array holding one empty value, not an empty Variant, so code that
    // reads element 0 works on it.
    for (const Variant &v : {ext.MirarEspecificacionCliente(3, QStringLiteral("A"), QStringLiteral("Precio")),
                             ext.MirarEspecificacionRangoCliente(3, QStringLiteral("A"), 46000, 1, 1),
                             ext.MirarEspecificacionProveedor(7, QStringLiteral("A"), QStringLiteral("Precio"), 1),
                             ext.MirarEspecificacionRangoProveedor(7, QStringLiteral("A"), 46000, 1, 1)}) {
        // Type and size are asserted first, because indexing is meaningful only once both hold.
        ASSERT_TRUE(v.isArray());
        ASSERT_EQ(v.count(), 1);
        EXPECT_TRUE(v[0].isEmpty());
    }
    EXPECT_EQ(ext.CalculaImporteLinea(3, 10, 0, 0, 0, 1), 0);
    EXPECT_TRUE(ext.ListaNumerosLote(QStringLiteral("AL"), QStringLiteral("A"), QString(), 1, QString(), QString())
                    .isEmpty());
    EXPECT_TRUE(ext.EsLoteReservado(QStringLiteral("A"), QStringLiteral("L1")));
    EXPECT_TRUE(ext.ExisteVersion(QStringLiteral("A"), QStringLiteral("V1")));
    EXPECT_TRUE(ext.GenerarInventario(QString(), QString(), QString()).isEmpty());
    EXPECT_TRUE(ext.ListaVersiones(QStringLiteral("A")).isEmpty());
}

} // namespace
