// The unit of work of a goods-receipt line post: one open already carries the line with its
// movement, one already failed takes no line, and typed quotes reach the database as they were
// typed.
#include "LineasRecepcionPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"

namespace {

TEST_F(LineasRecepcion, UnaUnidadDeTrabajoYaAbiertaLlevaLaLineaConSuMovimiento)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    Grabar(QStringLiteral("A"), 10, 5, 10);
    // The line did not end a unit it did not open.
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|A|10")});
    EXPECT_EQ(Movimientos(1), QStringList{QStringLiteral("EC|10|4,5|45|A")});
    // Its owner takes everything back together.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_TRUE(Movimientos(1).isEmpty());
    Q_UNUSED(f);
}

TEST_F(LineasRecepcion, UnaUnidadDeTrabajoFallidaNoTomaLineas)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    ErrorEnTransaccion = true;
    NuevaLinea(QStringLiteral("A"), 10, 5);
    dialogos.clear();
    EXPECT_THROW(f.Table2->Post(), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")});
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
    f.Table2->Cancel();
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
}

TEST_F(LineasRecepcion, LasComillasLleganComoSeTeclearon)
{
    Articulo(QStringLiteral("A'1"));
    TfCCOMRECE &f = Abrir();
    NuevaLinea(QStringLiteral("A'1"), 2, 5);
    f.Table2->FieldByName(QStringLiteral("NumeroLote"))->SetAsString(QStringLiteral("L'1' OR '1'='1"));
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("d'x"));
    f.Table2->Post();
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|A'1|2")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, NumeroLote FROM MOVIMTO")),
              QStringList{QStringLiteral("A'1|L'1' OR '1'='1")});
    // The line is edited and deleted by its own values.
    f.Table2->Edit();
    Teclear("Cantidad", Variant(3.0));
    f.Table2->Post();
    EXPECT_EQ(Movimientos(1), QStringList{QStringLiteral("EC|3|5|15|A'1")});
    f.Table2->Delete();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
}

} // namespace

namespace {

// With automatic accounting of receipts a line's post rewrites the receipt's entry; an entry
// that cannot be written takes the line and its movement back.
TEST_F(LineasRecepcion, ElAsientoQueFallaDeshaceLaLinea)
{
    Parametro("PARACONT", "ContabilAutoRecepciones", QStringLiteral("SI"));
    TfCCOMRECE &f = Abrir();
    NuevaLinea(QStringLiteral("TORNILLO"), 10, 5);
    dialogos.clear();
    f.Table2->Post();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡No ha sido posible modificar el asiento del registro de entrada!")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")));
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(FilasMovimientos(), 0);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);

    // With the receptions' accounts the entry is written with the line.
    Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Descripcion, Funcion) VALUES (1, 'Proveedores', 'Proveedores Varios'), "
                            "(2, 'Compras', 'Compras'), (3, 'Diferencias', 'Diferencias Cambio')"));
    Ejecutar(QStringLiteral("INSERT INTO LMASCARA (NumeroMascara, Linea, CodigoConcepto, CodigoCuenta) VALUES "
                            "(3, 1, 1, '4000000000'), (3, 2, 2, '6000000000'), (3, 3, 3, '6680000000')"));
    Grabar(QStringLiteral("TORNILLO"), 10, 5);
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|TORNILLO|10")});
    EXPECT_EQ(FilasMovimientos(), 1);
    EXPECT_NE(Valor(QStringLiteral("SELECT NumeroAsiento FROM ENTRADA")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace

namespace {

// Another workstation took the line's number meanwhile: the data layer refuses the post, the
// user is told and the movement written for it goes back with the line's unit of work.
TEST_F(LineasRecepcion, UnaLineaQueLaBaseDeDatosRechazaNoDejaMovimiento)
{
    TfCCOMRECE &f = Abrir();
    NuevaLinea(QStringLiteral("TORNILLO"), 10, 5);
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad) VALUES (1, 1, 'TUERCA', 3)"));
    dialogos.clear();
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ El registro ya existe !"))) << dialogos.join(u'\n').toStdString();
    if (EnEdicion(f.Table2)) f.Table2->Cancel();
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|TUERCA|3")});
    EXPECT_EQ(FilasMovimientos(), 0);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

} // namespace
