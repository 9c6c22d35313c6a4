// The delivery-note entry form's line entry: the numbers of new lines below the eco-fee lines,
// the checks of a line when its column is left (warehouse, work order, VAT of a non-EU
// operation), the recalculation of the amount, a work order copied into the line, and the
// guards of an invoiced note or line.
#include "FactalbaPrueba.h"

namespace {

// The tests write their rows by SQL first and then call Abrir, so the form opens on data that is
// already there. Notices and questions land in dialogos, marked A and C, and respuestas holds the
// answers to the questions.
class EntradaLineasAlbaran : public LineasAlbaranMotores
{
protected:
    QStringList TablasMas() const override { return {QStringLiteral("ORDENF"), QStringLiteral("UBICCION")}; }

    // A line of note 7 written straight into the table.
    void Linea(int linea, const QString &articulo, double cantidad, double precio, double importe, int factura = 0)
    {
        // This skips the form, so no amount is computed and importe need not equal cantidad by
        // precio. The article code goes between quotes unescaped and must hold no apostrophe. A
        // factura of 0 leaves the line uninvoiced.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe, NumeroFactura, "
                                "NumeroFacturaProvisional, CodigoCliente) VALUES (7, %1, '%2', %3, %4, %5, %6, 0, 5)")
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(precio)
                     .arg(importe)
                     .arg(factura));
    }

    // Writes the field as the user types it and leaves its column: the answer of the check.
    bool Teclear(const char *campo, const Variant &valor)
    {
        const QString nombre = QString::fromLatin1(campo);
        // The column is selected before the check because ValidacionDatosOK judges the column
        // being left. Table2 must already be inserting or editing, so callers use Append or Edit
        // first.
        Columna(campo);
        forma->Table2->FieldByName(nombre)->SetValue(valor);
        // A wrong column fails here, since the answer below would then be about another field. A
        // null SelectedField compares as an empty name instead of being dereferenced.
        EXPECT_EQ(forma->DBGrid1->SelectedField() ? forma->DBGrid1->SelectedField()->FieldName() : QString(), nombre);
        return forma->ValidacionDatosOK(forma->DBGrid1);
    }
    // A string argument picks this overload, which reads the current record with its unsaved
    // edits; the one with numbers inserts a row.
    double Linea(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsFloat(); }
    QString Texto(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsString(); }
};

INSTANTIATE_TEST_SUITE_P(Motores, EntradaLineasAlbaran, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace

TEST_P(EntradaLineasAlbaran, UnaLineaNuevaSeNumeraPorDebajoDeLasDeImpuestoEcologico)
{
    Linea(1, QStringLiteral("A"), 2.5, 100.50, 251.25);
    Linea(2, QStringLiteral("B"), 1, 12.5, 12.5);
    Linea(9000, QStringLiteral("ECO"), 3.5, 0.25, 0.88);
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio) VALUES (8, '2026-11-03', 5, 1, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, CodigoCliente) VALUES (8, 9000, 'ECO', 1, 5)"));
    Abrir();
    forma->Table2->Append();
    // The highest number apart from 9000 is 2, so the new line gets 3 and not 9001. Append alone
    // assigns it, before anything is posted.
    EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 3);
    EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), 7);
    forma->Table2->Cancel();
    // Moving the header to note 8 moves the lines with it. Its sole line is 9000, which leaves
    // nothing to count from, so the next Append gives 1.
    ASSERT_TRUE(forma->Table1->FindKey({Variant(8)}));
    forma->Table2->Append();
    EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 1);
    forma->Table2->Cancel();
}

TEST_P(EntradaLineasAlbaran, UnaOrdenDeTrabajoQueNoExisteSeRechazaYLaQueExisteLlenaLaLinea)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion, CodigoArticulo, Descripcion, DescripcionAmpliada, Cantidad, PrecioVenta) "
                            "VALUES (44, 'Abierta', 'A', 'Bancada O''Brien', 'Montaje en obra', 2.5, 181.50)"));
    Abrir();
    forma->Table2->Append();
    // A number with no order, a number with a letter in it, and a text with an apostrophe and a
    // statement of its own must all end in the same notice.
    for (const char *referencia : {"OT:45", "OT:4x", "OT:'; DELETE FROM ORDENF --"}) {
        dialogos.clear();
        EXPECT_FALSE(Teclear("CodigoArticulo", Variant(QString::fromLatin1(referencia)))) << referencia;
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe la Orden de Trabajo!")}) << referencia;
    }
    // The order is still there, so the DELETE inside the third reference was not run.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENF")), QStringLiteral("1"));
    dialogos.clear();
    EXPECT_TRUE(Teclear("CodigoArticulo", Variant(QStringLiteral("OT:44"))));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Texto("CodigoArticulo"), QStringLiteral("A"));
    EXPECT_EQ(Texto("Descripcion"), QStringLiteral("Bancada O'Brien"));
    // The order's article replaces the typed reference in CodigoArticulo, so the reference is kept
    // here as the first line, ahead of the order's own text.
    EXPECT_EQ(Texto("DescripcionAmpliada"), QStringLiteral("OT:44\r\nMontaje en obra"));
    EXPECT_DOUBLE_EQ(Linea("Cantidad"), 2.5);
    EXPECT_DOUBLE_EQ(Linea("Precio"), 181.5);
    // The order row is given no amount, so it has to be worked out: 2.5 × 181.50 = 453.75.
    EXPECT_DOUBLE_EQ(Linea("Importe"), 453.75);
    forma->Table2->Cancel();
}

TEST_P(EntradaLineasAlbaran, UnaOperacionExtracomunitariaNoLlevaIVA)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Origen = 'Extracomunitario' WHERE Codigo = 6"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoCliente = 6 WHERE NumeroAlbaran = 7"));
    Abrir();
    forma->Table2->Append();
    forma->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("A"));
    forma->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2.5);
    EXPECT_FALSE(Teclear("PorcentajeIVA", Variant(21.0)));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Una operación Extracomunitaria no puede llevar IVA (ni Recargo de Equivalencia)!")});
    // Without a grid there is no column being left, yet the line is still refused.
    EXPECT_FALSE(forma->ValidacionDatosOK(nullptr));
    dialogos.clear();
    // VAT goes back to 0 so that the surcharge alone can cause the next refusal.
    forma->Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(0);
    EXPECT_FALSE(Teclear("PorcentajeRgo", Variant(5.2)));
    EXPECT_EQ(dialogos.size(), 1);
    dialogos.clear();
    EXPECT_TRUE(Teclear("PorcentajeRgo", Variant(0.0)));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    forma->Table2->Cancel();
}

TEST_P(EntradaLineasAlbaran, UnAlmacenQueNoExisteSeRechaza)
{
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Abrir();
    forma->Table2->Append();
    // The apostrophe is part of the code sought: the lookup must end in the ordinary notice and
    // not in an SQL error.
    EXPECT_FALSE(Teclear("CodigoAlmacenSalida", Variant(QStringLiteral("AL'1"))));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No existe el Almacén")});
    forma->Table2->Cancel();
}

// Changing the quantity recomputes the amount at the kept price; a free line (price 0) keeps
// the amount typed; a header re-post that recomputes nothing leaves the amount as it was.
TEST_P(EntradaLineasAlbaran, ElImporteSigueALaCantidadSalvoEnUnaLineaSinPrecio)
{
    Linea(1, QStringLiteral("A"), 5, 100.50, 502.50);
    Linea(2, QStringLiteral("B"), 3, 0, 12.5);
    Abrir();
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    forma->Table2->Edit();
    EXPECT_TRUE(Teclear("Cantidad", Variant(2.5)));
    EXPECT_DOUBLE_EQ(Linea("Precio"), 100.5);
    EXPECT_DOUBLE_EQ(Linea("Importe"), 251.25);
    // Cancel also brings back the stored 5 units and 502.50, which the last check of this test
    // starts from.
    forma->Table2->Cancel();

    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(2)}));
    forma->Table2->Edit();
    EXPECT_TRUE(Teclear("Cantidad", Variant(4.0)));
    // Multiplying would give 4 × 0 = 0 and wipe out the 12.5.
    EXPECT_DOUBLE_EQ(Linea("Importe"), 12.5);
    forma->Table2->Cancel();

    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    // With NO here, 1.5 units at 100.50 do not turn the amount into 150.75; the stored 502.50
    // stays.
    forma->ForzadoRecalculoLineasAlbaran = QStringLiteral("NO");
    forma->Table2->Edit();
    EXPECT_TRUE(Teclear("Cantidad", Variant(1.5)));
    EXPECT_DOUBLE_EQ(Linea("Importe"), 502.5);
    forma->Table2->Cancel();
    forma->ForzadoRecalculoLineasAlbaran.clear();
}

TEST_P(EntradaLineasAlbaran, UnaLineaFacturadaNoSeEditaYUnAlbaranFacturadoPreguntaAntesDeAgregar)
{
    Linea(1, QStringLiteral("A"), 5, 100.50, 502.50, 31);
    Abrir();
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    // The refusal is thrown before the dataset enters edit mode, so it stays in dsBrowse and there
    // is nothing to cancel.
    EXPECT_THROW(forma->Table2->Edit(), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Esta línea está asociada a una Factura!. Debe eliminar la factura para poder modificar "
                                                   "la línea del albarán.")});
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsBrowse);
    dialogos.clear();
    respuestas = {QStringLiteral("NO")};
    EXPECT_THROW(forma->Table2->Append(), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|El albarán ya está facturado. ¿Está seguro de que quiere agregar una nueva línea?")});
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsBrowse);
    respuestas = {QStringLiteral("SI")};
    forma->Table2->Append();
    EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    forma->Table2->Cancel();
}

// A line serving an order shows the customer's reference of that order; a line of no order, or
// any line while an order import runs, shows none.
TEST_P(EntradaLineasAlbaran, SuPedidoEsLaReferenciaDelPedidoDeLaLinea)
{
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Estado, SuPedido) VALUES (12, 5, 'Pendiente', 'PO-''77')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe, NumeroRegistro, "
                            "LineaRegistro, NumeroFactura, NumeroFacturaProvisional, CodigoCliente) VALUES "
                            "(7, 1, 'A', 2.5, 100.5, 251.25, 12, 1, 0, 0, 5), (7, 2, 'B', 1.5, 12.5, 18.75, 0, 0, 0, 0, 5), "
                            "(7, 3, 'B', 1.5, 12.5, 18.75, 99, 1, 0, 0, 5)"));
    Abrir();
    const auto suPedido = [this](int linea) {
        EXPECT_TRUE(forma->Table2->FindKey({Variant(7), Variant(linea)}));
        return forma->Table2->FieldByName(QStringLiteral("SuPedido"))->AsString();
    };
    EXPECT_EQ(suPedido(1), QStringLiteral("PO-'77"));
    EXPECT_EQ(suPedido(2), QString());
    EXPECT_EQ(suPedido(3), QString());
    // The field stands after the order line's number, as its column does.
    const TField *campo = forma->Table2->FindField(QStringLiteral("SuPedido"));
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->FieldKind(), TFieldKind::fkCalculated);
    EXPECT_EQ(forma->Table2->Fields()[campo->Index() - 1]->FieldName(), QStringLiteral("LineaRegistro"));
    forma->EsImportacionPedidos = true;
    EXPECT_EQ(suPedido(1), QString());
}
