// The eco-tax lines of an offer: one line per levy article from 9000, in the order of the levy
// article codes, for the summed quantities; rebuilt after each change of an ordinary line, for
// domestic customers only; rebuilt in one unit of work, so a refused insert keeps the old ones.
#include "OclioferPrueba.h"

#include "genew/modulo/GeneinicValores.h"

namespace {

class ImpuestoEcologicoOferta : public FormularioOfertasCliente
{
protected:
    QStringList TablasMas() const override
    {
        return FormularioOfertasCliente::TablasMas() + QStringList{QStringLiteral("ECOARTIC"),
                                                                   QStringLiteral("TARIFA")};
    }
    void SetUp() override
    {
        FormularioOfertasCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, TieneImpuestoEcologico) VALUES (1, 'SI')"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Origen = 'Nacional' WHERE Codigo = 5"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Origen = 'Extranjero' WHERE Codigo = 6"));
        // Two levy articles: "E'1" (a quote in its code, two tariffs) before "E2" (no tariff).
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DescripcionAmpliada) VALUES "
                                "('E''1', 'Tasa O''Neil', 'Tasa de\r\nreciclado'), ('E2', 'Tasa dos', '')"));
        Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('TORNILLO', 'E''1'), "
                                "('TUERCA', 'E''1'), ('ARANDELA', 'E2')"));
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('E''1', 1, 0.1), ('E''1', 2, 0.25)"));
    }

    // The levy lines of the offer: line, article, quantity, price, amount, description.
    QStringList Ecologicas(int oferta = 10)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, Importe, Descripcion FROM LOFERTA "
                                                      "WHERE NumeroOferta = %1 AND Linea >= 9000 ORDER BY Linea")
                                           .arg(oferta));
    }

    // Edits the line's quantity and posts it.
    void CambiarCantidad(TfOCLIOFER &f, int linea, double cantidad)
    {
        ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(linea), {}));
        f.Table2->Edit();
        f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
        f.GrabarDatos(f.Table2);
    }
};

// Lines of two articles of one levy article add up into one levy line; the levy articles are
// numbered in code order whatever the order of the lines; a levy article without tariff costs 0.
TEST_F(ImpuestoEcologicoOferta, UnaLineaPorArticuloDeImpuestoConLasCantidadesSumadas)
{
    Oferta(10);
    LineaOferta(10, 1, QStringLiteral("Ofertada"), QStringLiteral("ARANDELA"), 2);
    LineaOferta(10, 2, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"), 3);
    LineaOferta(10, 3, QStringLiteral("Denegada"), QStringLiteral("TORNILLO"), 1);
    TfOCLIOFER &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(10)}));
    CambiarCantidad(f, 3, 5);
    EXPECT_EQ(Ecologicas(), (QStringList{QStringLiteral("9000|E'1|8|0,25|2|Tasa O'Neil"), QStringLiteral("9001|E2|2|0|0|Tasa dos")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LOFERTA WHERE Linea = 9000")), QStringLiteral("Tasa de reciclado"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PorcentajeIVA FROM LOFERTA WHERE Linea = 9000")).toDouble(),
              MDAlmacen->PorcentajeIVAVenta(5, QStringLiteral("E'1"), f.ModalidadIVASerie));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The form shows them.
    EXPECT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(9001), {}));
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    if (!capturas.isEmpty()) {
        f.resize(1200, 720);
        f.show();
        QCoreApplication::processEvents();
        f.grab().save(capturas + QStringLiteral("/fOCLIOFER_ImpuestoEcologico.png"));
        f.hide();
    }

    // Removing the last line of a levy article removes its levy line.
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(1), {}));
    f.Table2->Delete();
    EXPECT_EQ(Ecologicas(), QStringList{QStringLiteral("9000|E'1|8|0,25|2|Tasa O'Neil")});
    EXPECT_FALSE(TransaccionEnCurso);

    // A levy line edited by hand starts no run.
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET Cantidad = 99, TipoPrecio = 'Tarifa', Estado = 'Ofertada' WHERE NumeroOferta = 10 AND Linea = 9000"));
    TModuloDatos::RefrescarTabla(f.Table2);
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(9000), {}));
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tasa a mano"));
    dialogos.clear();
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Ecologicas(), QStringList{QStringLiteral("9000|E'1|99|0,25|2|Tasa a mano")});
}

// A customer that is not domestic, or not found: no levy line is written or removed.
TEST_F(ImpuestoEcologicoOferta, UnClienteNoNacionalNoCambiaNada)
{
    for (int cliente : {6, 99}) {
        SCOPED_TRACE(cliente);
        Ejecutar(QStringLiteral("DELETE FROM OFERTA"));
        Ejecutar(QStringLiteral("DELETE FROM LOFERTA"));
        Oferta(10, cliente);
        LineaOferta(10, 1, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"), 3);
        LineaOferta(10, 9000, QStringLiteral("Ofertada"), QStringLiteral("E2"), 7, 0);
        TfOCLIOFER &f = Abrir();
        ASSERT_TRUE(f.Table1->FindKey({Variant(10)}));
        CambiarCantidad(f, 1, 4);
        EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM LOFERTA WHERE Linea = 1")), QStringLiteral("4"));
        EXPECT_EQ(Ecologicas(), QStringList{QStringLiteral("9000|E2|7|0|0|Pieza 9000")});
        delete forma.data();
    }
}

// Without the invoicing parameter nothing is rebuilt.
TEST_F(ImpuestoEcologicoOferta, SinElParametroNoHayLineasDeImpuesto)
{
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET TieneImpuestoEcologico = 'NO'"));
    Oferta(10);
    LineaOferta(10, 1, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"), 3);
    TfOCLIOFER &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(10)}));
    CambiarCantidad(f, 1, 4);
    EXPECT_TRUE(Ecologicas().isEmpty());
}

// The server refuses a levy line (its levy article's code is longer than the lines' column):
// the previous levy lines are all there again, and it is told.
TEST_F(ImpuestoEcologicoOferta, UnaInsercionRechazadaDejaLasLineasAnteriores)
{
    Ejecutar(QStringLiteral("DROP TABLE ECOARTIC"));
    Ejecutar(QStringLiteral("CREATE TABLE ECOARTIC (CodigoArticulo VARCHAR(30) NOT NULL, CodigoArticuloEco VARCHAR(60) NOT NULL, "
                            "Factor FLOAT NULL, PRIMARY KEY (CodigoArticulo, CodigoArticuloEco))"));
    const QString largo = QStringLiteral("E2") + QString(40, u'X');
    Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('TUERCA', 'E''1'), ('ARANDELA', '%1')").arg(largo));
    Oferta(10);
    LineaOferta(10, 1, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"), 3);
    LineaOferta(10, 2, QStringLiteral("Ofertada"), QStringLiteral("ARANDELA"), 2);
    LineaOferta(10, 9000, QStringLiteral("Ofertada"), QStringLiteral("E''1"), 3, 0.25);
    LineaOferta(10, 9001, QStringLiteral("Ofertada"), QStringLiteral("E2"), 2, 0);
    const QStringList antes = Ecologicas();
    ASSERT_EQ(antes.size(), 2);
    TfOCLIOFER &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(10)}));
    CambiarCantidad(f, 1, 6);
    // The ordinary line is stored; the levy lines are the previous ones.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM LOFERTA WHERE Linea = 1")), QStringLiteral("6"));
    EXPECT_EQ(Ecologicas(), antes);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
    ASSERT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(9001), {}));
}

} // namespace
