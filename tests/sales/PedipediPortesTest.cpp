// What follows a change of an ordinary order line: the order's eco-tax lines (from 9000, as
// offers have them), its carriage type and amount from the customer's threshold or the general
// defaults, and its net weight; none of them while offers are being brought in.
#include "PedipediPrueba.h"

#include "genew/modulo/GeneinicValores.h"

namespace {

// Keeps the eco-tax off so that the carriage and weight tests see their own lines alone; the
// derived fixture further down turns it on. Both use the same helpers to change a line and read
// the result back.
class PortesPedido : public FormularioPedidosCliente
{
protected:
    void SetUp() override
    {
        FormularioPedidosCliente::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before touching a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ECOARTIC"), QStringLiteral("TARIFA")});
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, TieneImpuestoEcologico) VALUES (1, 'NO')"));
    }

    // Customer 5's carriage terms, the general defaults, and order 7 with its header's carriage.
    void Condiciones(const QString &tipoCliente, double desdeCliente, const QString &tipoGeneral, double desdeGeneral,
                     const QString &tipoPedido, double importePedido)
    {
        // The texts go between quotes as they are, so an apostrophe in an argument must arrive
        // doubled. An empty type with a threshold of 0 stands for a customer without terms of its
        // own.
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET TipoPortes = '%1', PortesPagadosDesde = %2 WHERE Codigo = 5")
                     .arg(tipoCliente)
                     .arg(desdeCliente));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET TipoPortesVenta = '%1', PortesPagadosDesdeVenta = %2").arg(tipoGeneral).arg(desdeGeneral));
        // The general parameters are held in an open table; without the refresh the form would go
        // on working with the values from before the UPDATE.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // Emptying both tables lets order 7 be created again for each case. Lines must therefore
        // be added after Condiciones, never before it, and the UPDATE without WHERE below reaches
        // order 7 alone.
        Ejecutar(QStringLiteral("DELETE FROM PEDIDO"));
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
        Pedido(7);
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET TipoPortes = '%1', ImportePortes = %2").arg(tipoPedido).arg(importePedido));
    }

    // Edits the line's quantity and posts it.
    void CambiarCantidad(TfPEDIPEDI &f, int linea, double cantidad)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later expectations still run and fail as well.
        ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(linea), {}));
        f.Table2->Edit();
        f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
        // The amount is set together with the quantity so that the posted line adds up: at price
        // 1, a quantity of 299 gives an amount of 299.
        f.Table2->FieldByName(QStringLiteral("Importe"))->SetAsFloat(cantidad * f.Table2->FieldByName(QStringLiteral("Precio"))->AsFloat());
        f.GrabarDatos(f.Table2);
    }

    // Reads the stored row, not the form. The columns come joined by a bar and with a decimal
    // comma, as in "Debidos|12,5".
    QString Portes() { return Valor(QStringLiteral("SELECT TipoPortes, ImportePortes FROM PEDIDO WHERE NumeroRegistro = 7")); }
};

// The carriage type follows the customer's threshold over the order's taxable base, or the
// general defaults when the customer has neither value; a type that becomes "Pagados" clears
// the amount, any other keeps it (written back as the regional settings write it).
TEST_F(PortesPedido, ElTipoDePortesSigueElUmbralDelClienteOLosValoresGenerales)
{
    // The line costs 1 per unit, so base serves both as the new quantity and as the resulting
    // taxable base.
    struct Caso
    {
        const char *nombre;
        const char *tipoCliente;
        double desdeCliente;
        const char *tipoGeneral;
        double desdeGeneral;
        const char *tipoPedido;
        double base;
        const char *esperado;
    };
    // The threshold is inclusive: 299 stays under 300, while 300 itself gives "Pagados". A
    // customer of type "Pagados" gets it whatever the base, even 1 against 5000. In the last case
    // the customer's 300 wins over the general 100, so a base of 150 falls short and the type
    // comes from the general defaults.
    const Caso casos[] = {
        {"por debajo del umbral", "Debidos", 300, "Debidos", 0, "Debidos", 299, "Debidos|12,5"},
        {"en el umbral", "Debidos", 300, "Debidos", 0, "Debidos", 300, "Pagados|0"},
        {"tecleado a mano", "Debidos", 300, "Debidos", 0, "Pagados", 100, "Debidos|12,5"},
        {"cliente con portes pagados", "Pagados", 0, "Debidos", 0, "Debidos", 1, "Pagados|0"},
        {"cliente pagados con umbral", "Pagados", 5000, "Debidos", 0, "En Factura", 1, "Pagados|0"},
        {"generales: por encima", "", 0, "Debidos", 100, "Debidos", 150, "Pagados|0"},
        {"generales: por debajo", "", 0, "Debidos", 100, "Pagados", 50, "Debidos|12,5"},
        {"umbral del cliente con el tipo general", "", 300, "En Factura", 100, "Pagados", 150, "En Factura|12,5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Condiciones(QString::fromUtf8(c.tipoCliente), c.desdeCliente, QString::fromUtf8(c.tipoGeneral), c.desdeGeneral,
                    QString::fromUtf8(c.tipoPedido), 12.5);
        LineaPedido(7, 1, QStringLiteral("TORNILLO"), 1, 1);
        TfPEDIPEDI &f = Abrir();
        ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
        CambiarCantidad(f, 1, c.base);
        EXPECT_EQ(Portes(), QString::fromUtf8(c.esperado));
        // The stored type, the form's own member and the header must all agree; section takes the
        // text before the first bar.
        EXPECT_EQ(f.TipoPortes, Portes().section(u'|', 0, 0));
        EXPECT_EQ(Cabecera("TipoPortes"), Portes().section(u'|', 0, 0));
        // The form goes before the next case empties and refills the tables, so f must not be used
        // after this.
        delete forma.data();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Deleting a line follows too: the base falls under the threshold and the type goes back.
TEST_F(PortesPedido, EliminarUnaLineaRecalculaPortesYPesoNeto)
{
    Condiciones(QStringLiteral("Debidos"), 300, QStringLiteral("Debidos"), 0, QStringLiteral("Pagados"), 0);
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 0.5 WHERE Codigo = 'TORNILLO'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 2 WHERE Codigo = 'TUERCA'"));
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 20);
    LineaPedido(7, 2, QStringLiteral("TUERCA"), 5, 20);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(2), {}));
    f.Table2->Delete();
    EXPECT_EQ(Portes(), QStringLiteral("Debidos|0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PesoNeto FROM PEDIDO")), QStringLiteral("5"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("PesoNeto"))->AsFloat(), 5);
}

// The net weight is the totals' one: cancelled lines do not weigh.
TEST_F(PortesPedido, ElPesoNetoEsElDeLosTotalesSinLineasAnuladas)
{
    // A threshold of 0 means that there is none: the base of 20 is above it, yet the type stays
    // "Debidos".
    Condiciones(QString(), 0, QStringLiteral("Debidos"), 0, QStringLiteral("Debidos"), 0);
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 0.25 WHERE Codigo = 'TORNILLO'"));
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 1, 2);
    LineaPedido(7, 2, QStringLiteral("TORNILLO"), 100, 2, QStringLiteral("Anulado"));
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    CambiarCantidad(f, 1, 10);
    // 10 pieces at 0.25 weigh 2.5; the cancelled line would have added another 25.
    EXPECT_EQ(Valor(QStringLiteral("SELECT PesoNeto FROM PEDIDO")), QStringLiteral("2,5"));
    EXPECT_EQ(Portes(), QStringLiteral("Debidos|0"));
}

// A refused write of the header says so and leaves the header as it was: a carriage type too
// long for the order's column, then an order another workstation removed meanwhile.
TEST_F(PortesPedido, UnaCabeceraQueNoSePuedeEscribirSeQuedaComoEstaba)
{
    Condiciones(QString(), 0, QStringLiteral("Debidos"), 0, QStringLiteral("Debidos"), 12);
    // A recognisable weight, so that the last check can tell an untouched header from a
    // recalculated one.
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET PesoNeto = 3"));
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 1, 2);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    // The customer table is replaced once the form is already on the order. The new type column
    // takes 40 characters, so the 36-character type fits there and it is the write to the order
    // that is refused.
    Ejecutar(QStringLiteral("DROP TABLE CLIENTE"));
    Ejecutar(QStringLiteral("CREATE TABLE CLIENTE (Codigo INT NOT NULL PRIMARY KEY, PortesPagadosDesde FLOAT NULL, TipoPortes VARCHAR(40) NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE VALUES (5, 0, 'Debidos hasta el almacén del cliente')"));
    dialogos.clear();
    f.CalculoPortes();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El tipo de portes no ha sido reasignado!")});
    EXPECT_EQ(Portes(), QStringLiteral("Debidos|12"));
    EXPECT_EQ(Cabecera("TipoPortes"), QStringLiteral("Debidos"));

    // The stored row disappears while the form still has the header loaded, so the weight has
    // nowhere to be written and the field must keep its 3.
    Ejecutar(QStringLiteral("DELETE FROM PEDIDO"));
    dialogos.clear();
    f.CalculoPesoNeto();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El peso neto no ha sido calculado!")});
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("PesoNeto"))->AsFloat(), 3);
}

// While offers are brought in no line change recomputes carriage, weight or eco-tax lines.
TEST_F(PortesPedido, DuranteLaImportacionDeOfertasNadaSeRecalcula)
{
    // Everything is prepared so that a recalculation would show: the carriage would become
    // "Pagados|0", the weight 10 instead of 3, and a levy line for E1 would appear. Only the flag
    // holds them back.
    Condiciones(QStringLiteral("Pagados"), 0, QStringLiteral("Debidos"), 0, QStringLiteral("Debidos"), 12);
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET TieneImpuestoEcologico = 'SI'"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Origen = 'Nacional' WHERE Codigo = 5"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('E1', 'Tasa')"));
    Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('TORNILLO', 'E1')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 1 WHERE Codigo = 'TORNILLO'"));
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET PesoNeto = 3"));
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 1, 2);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    f.EsImportacionOfertas = true;
    CambiarCantidad(f, 1, 10);
    EXPECT_EQ(Portes(), QStringLiteral("Debidos|12"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PesoNeto FROM PEDIDO")), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE Linea >= 9000")), QStringLiteral("0"));
    // Once the import is over the next change brings all three up to date.
    f.EsImportacionOfertas = false;
    // The results come from the order as it now stands, not from the difference with the previous
    // quantity: 11 pieces at 1 weigh 11 and carry 11 units of E1.
    CambiarCantidad(f, 1, 11);
    EXPECT_EQ(Portes(), QStringLiteral("Pagados|0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PesoNeto FROM PEDIDO")), QStringLiteral("11"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticulo, Cantidad FROM LPEDIDO WHERE Linea = 9000")), QStringLiteral("E1|11"));
}

// Adds the levy data: customer 5 is domestic and customer 6 foreign, and two articles share one
// levy article, so that summing can be told from copying.
class ImpuestoEcologicoPedido : public PortesPedido
{
protected:
    void SetUp() override
    {
        PortesPedido::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE PARAFACT SET TieneImpuestoEcologico = 'SI'"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Origen = 'Nacional' WHERE Codigo = 5"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Origen = 'Extranjero' WHERE Codigo = 6"));
        // The apostrophes check that codes and descriptions survive being written into SQL, and
        // the line break that the long description reaches the order line on a single line.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DescripcionAmpliada) VALUES "
                                "('E''1', 'Tasa O''Neil', 'Tasa de\r\nreciclado'), ('E2', 'Tasa dos', '')"));
        Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('TORNILLO', 'E''1'), "
                                "('TUERCA', 'E''1'), ('ARANDELA', 'E2')"));
        // Two prices tell the tariffs apart: the tests expect 0.25, the one of tariff 2. E2 has no
        // price at all, so its levy line comes out at 0.
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('E''1', 1, 0.1), ('E''1', 2, 0.25)"));
    }
    QStringList Ecologicas(int pedido = 7)
    {
        // Reads the database, so it shows what was really stored; the ORDER BY makes the list
        // comparable as a whole.
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, Importe, Descripcion FROM LPEDIDO "
                                                      "WHERE NumeroRegistro = %1 AND Linea >= 9000 ORDER BY Linea")
                                           .arg(pedido));
    }
};

// The order's levy lines: summed per levy article, numbered in code order, gone with the last
// line of their levy article, left alone when edited by hand.
TEST_F(ImpuestoEcologicoPedido, LasLineasDeImpuestoDelPedido)
{
    Pedido(7);
    LineaPedido(7, 1, QStringLiteral("ARANDELA"), 2, 1);
    LineaPedido(7, 2, QStringLiteral("TUERCA"), 3, 1);
    LineaPedido(7, 3, QStringLiteral("TORNILLO"), 1, 1, QStringLiteral("Previsto"));
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    CambiarCantidad(f, 3, 5);
    EXPECT_EQ(Ecologicas(), (QStringList{QStringLiteral("9000|E'1|8|0,25|2|Tasa O'Neil"), QStringLiteral("9001|E2|2|0|0|Tasa dos")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LPEDIDO WHERE Linea = 9000")), QStringLiteral("Tasa de reciclado"));
    // The form's own table must already have the new lines, without reopening it.
    EXPECT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(9001), {}));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Optional screenshot, taken only when the environment variable names a folder; the
    // expectations don't depend on it.
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    if (!capturas.isEmpty()) {
        f.resize(1200, 720);
        f.show();
        QCoreApplication::processEvents();
        f.grab().save(capturas + QStringLiteral("/fPEDIPEDI_ImpuestoEcologico.png"));
        f.hide();
    }

    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(1), {}));
    f.Table2->Delete();
    EXPECT_EQ(Ecologicas(), QStringList{QStringLiteral("9000|E'1|8|0,25|2|Tasa O'Neil")});

    // A quantity that no recalculation would give: if posting the levy line rebuilt it, the 99
    // would turn back into 8. The refresh is needed so that the form edits the row as it now is.
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET Cantidad = 99 WHERE Linea = 9000"));
    TModuloDatos::RefrescarTabla(f.Table2);
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(9000), {}));
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tasa a mano"));
    f.GrabarDatos(f.Table2);
    // The amount stays at 2 because the UPDATE changed the quantity alone and the post
    // recalculates nothing on a levy line.
    EXPECT_EQ(Ecologicas(), QStringList{QStringLiteral("9000|E'1|99|0,25|2|Tasa a mano")});
}

// A foreign customer's order keeps what it has; a refused levy insert keeps the previous lines.
TEST_F(ImpuestoEcologicoPedido, ClienteExtranjeroYInsercionRechazada)
{
    Pedido(7, 6);
    LineaPedido(7, 1, QStringLiteral("TUERCA"), 3, 1);
    // This line doesn't match the order's articles on purpose: a rebuild would replace it with 4
    // units of E'1.
    LineaPedido(7, 9000, QStringLiteral("E2"), 7, 0);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    CambiarCantidad(f, 1, 4);
    EXPECT_EQ(Ecologicas(), QStringList{QStringLiteral("9000|E2|7|0|0|Pieza 9000")});
    delete forma.data();

    // The levy code column is made wide enough for a 42-character code that the order line can't
    // hold. E'1 comes first in code order, so the refusal can arrive with part of the work done,
    // and the earlier lines survive only if all of it is undone.
    Ejecutar(QStringLiteral("DROP TABLE ECOARTIC"));
    Ejecutar(QStringLiteral("CREATE TABLE ECOARTIC (CodigoArticulo VARCHAR(30) NOT NULL, CodigoArticuloEco VARCHAR(60) NOT NULL, "
                            "Factor FLOAT NULL, PRIMARY KEY (CodigoArticulo, CodigoArticuloEco))"));
    const QString largo = QStringLiteral("E2") + QString(40, u'X');
    Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('TUERCA', 'E''1'), ('ARANDELA', '%1')").arg(largo));
    Pedido(8);
    LineaPedido(8, 1, QStringLiteral("TUERCA"), 3, 1);
    LineaPedido(8, 2, QStringLiteral("ARANDELA"), 2, 1);
    LineaPedido(8, 9000, QStringLiteral("E''1"), 3, 0.25);
    LineaPedido(8, 9001, QStringLiteral("E2"), 2, 0);
    const QStringList antes = Ecologicas(8);
    // Makes sure there are lines to lose; otherwise the comparison below could pass with two empty
    // lists.
    ASSERT_EQ(antes.size(), 2);
    TfPEDIPEDI &g = Abrir();
    ASSERT_TRUE(g.Table1->FindKey({Variant(8)}));
    dialogos.clear();
    CambiarCantidad(g, 1, 6);
    // The user's own change stays stored although the levy lines failed: undoing them must not
    // undo the line that was posted.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM LPEDIDO WHERE NumeroRegistro = 8 AND Linea = 1")), QStringLiteral("6"));
    EXPECT_EQ(Ecologicas(8), antes);
    EXPECT_FALSE(TransaccionEnCurso);
    // Looks for this message among those shown, since the refused insert may bring others with it.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << dialogos.join(u'\n').toStdString();
}

} // namespace
