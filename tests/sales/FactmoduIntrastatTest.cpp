// Documents derived from a written invoice: its Intrastat items and its corrective copy.
#include "FacturasVentaPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/DateTime.h"

namespace {

// Fixture for the documents the module derives from an invoice. A test writes delivery notes, an
// invoice and its lines straight into the tables with the helpers below, calls the module, and
// compares what it wrote as rows of text whose columns are joined by '|'. The customer, articles
// and currency seeded in SetUp supply many of the expected columns, so changing one of them
// changes the expected rows too.
class DerivadosFactura : public FacturasVenta
{
protected:
    void SetUp() override
    {
        FacturasVenta::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this override by itself. Without
        // this return the SQL below would run against a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("MERCNCIA"), QStringLiteral("MOVIMTO")});
        // Emptied first so that currency 1 can be inserted without meeting an existing row. Its
        // rate of 1 leaves amounts unchanged by conversion.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CodigoProvincia = '20'"));
        // The UPDATE went past the open dataset, so it has to be read again before the module can
        // see province 20, which the Intrastat rows expect.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // The IS columns and the tax number come back in the Intrastat rows: FR, EXW, 11, 3, 0001
        // and 1, with FR12345678901 as the operator.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoEstadoIS, CondicionesEntregaIS, NaturalezaTransaccionIS, "
                                "ModalidadTransporteIS, PuertoAeropuertoIS, RegimenEstadisticoIS) "
                                "VALUES (1, 'Client', 'FR12345678901', 'FR', 'EXW', '11', '3', '0001', '1')"));
        // Three articles for three outcomes. A has a goods code but no country of origin, and its
        // item is expected with ES. B has no goods code and yields no item. C names its own
        // country, DE, but its code 7318 is not in MERCNCIA, so its description stays empty.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoMercancia, MasaNeta, PaisOrigen) VALUES "
                                "('A', 'Grifo', '84818099', 2.5, ''), ('B', 'Servicio', '', 0, ''), ('C', 'Tornillo', '7318', 0.1, 'DE')"));
        // The quotes, angle brackets and accented letter must reach the item's description
        // unchanged; the doubled quotes are only SQL escaping.
        Ejecutar(QStringLiteral("INSERT INTO MERCNCIA (CodigoMercancia, Descripcion) VALUES ('84818099', 'Grifos ''de'' <latón>')"));
    }

    // Writes a note for customer 1 with carriage 10 and packing 5. The corrective copies are
    // checked against that 10, negated or kept according to the mode.
    void Albaran(int numero, const QString &fecha = QStringLiteral("2025-03-10"))
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, ImportePortes, ImporteEmbalaje) "
                                "VALUES (%1, '%2', 1, 10, 5)")
                     .arg(numero)
                     .arg(fecha));
    }
    // Writes a note line attached to an invoice; factura 0 leaves it free and movimiento 0 means
    // no stock movement. The note itself is not checked, which lets some tests plant a line
    // without one. Both quantities get the same value, and the description carries quotes so that
    // copying it exercises the escaping. The numbers go in through plain markers, which write a
    // decimal point whatever the locale, as SQL needs.
    void LineaFactura(int albaran, int linea, const QString &articulo, double cantidad, double importe, int factura, int movimiento = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Cantidad2, Importe, "
                                "NumeroFactura, NumeroMovimiento, TipoComision, Comision) VALUES (%1, %2, '%3', 'Línea ''%2''', %4, %4, %5, %6, %7, "
                                "'Importe Fijo', 3)")
                     .arg(albaran)
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(importe)
                     .arg(factura)
                     .arg(movimiento));
    }
    // Only the total, carriage and packing vary. The gross amount, base and VAT stay at 100, 100
    // and 21 whatever the total, so they need not add up to it.
    void FacturaReal(int numero, double total, double portes, double embalaje)
    {
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, Cambio, TotalFactura, ImportePortes, ImporteEmbalaje, "
                                "ImporteBruto, BaseImponible1, ImporteIVA1) VALUES (%1, '2025-03-10', 1, 1, %2, %3, %4, 100, 100, 21)")
                     .arg(numero)
                     .arg(total)
                     .arg(portes)
                     .arg(embalaje));
    }
    // Item numbers are left out, so the rows can be compared without knowing which numbers were
    // assigned. Sorting by source document, which is note/line, gives the rows a fixed order.
    QStringList Partidas()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT DocumentoOrigen, TipoTransaccion, Ejercicio, Mes, NumeroPeriodo, Caracter, CodigoMercancia, Descripcion, "
                                    "CodigoEstado, CodigoProvincia, CondicionesEntrega, NaturalezaTransaccion, ModalidadTransporte, "
                                    "PuertoAeropuerto, PaisOrigen, RegimenEstadistico, MasaNeta, UnidadSuplementaria, ImporteFacturado, "
                                    "ValorEstadistico, NIFOperador FROM INTRSTAT ORDER BY DocumentoOrigen"));
    }
};

} // namespace

// Six lines go in and two items come out: a line needs a goods code found through its article, an
// amount other than zero, and this invoice's number.
TEST_F(DerivadosFactura, PartidasIntrastatDeLaFactura)
{
    Albaran(5);
    FacturaReal(57, 200, 15, 5);
    LineaFactura(5, 1, QStringLiteral("A"), 4, 100, 57);
    LineaFactura(5, 2, QStringLiteral("B"), 1, 50, 57);   // no goods code
    LineaFactura(5, 3, QStringLiteral("C"), -2, -20, 57); // a returned line
    LineaFactura(5, 4, QStringLiteral("A"), 1, 0, 57);    // no amount
    LineaFactura(5, 5, QStringLiteral("X"), 1, 10, 57);   // no article
    LineaFactura(5, 6, QStringLiteral("A"), 1, 10, 58);   // another invoice
    // Mass is the article's net mass times the quantity: 2.5 x 4 = 10 and 0.1 x -2 = -0.2. The
    // statistical value adds the line's share of carriage and packing: (15 + 5) / 200 is 10%, so
    // 100 becomes 110 and -20 becomes -22. The negative line is marked Rectificativa and keeps its
    // signs.
    const QStringList esperadas{
        QStringLiteral("5/1|Expedicion|2025|3|1|Normal|84818099|Grifos 'de' <latón>|FR|20|EXW|11|3|0001|ES|1|10|4|100|110|FR12345678901"),
        QStringLiteral("5/3|Expedicion|2025|3|1|Rectificativa|7318||FR|20|EXW|11|3|0001|DE|1|-0,2|-2|-20|-22|FR12345678901")};
    MDFacturacion->ActualizaDatosIntrastat(57);
    EXPECT_EQ(Partidas(), esperadas);
    // Twice: the items are written once.
    MDFacturacion->ActualizaDatosIntrastat(57);
    EXPECT_EQ(Partidas(), esperadas);
    // Partidas does not show the item numbers, so this checks apart that the two items did not
    // share one.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(DISTINCT NumeroPartida) FROM INTRSTAT")), QStringList{QStringLiteral("2")});
    // An invoice that does not exist writes nothing.
    MDFacturacion->ActualizaDatosIntrastat(99);
    EXPECT_EQ(Partidas().size(), 2);
}

// The charges are shared out in proportion to the invoice total, which is zero here. There is
// nothing to divide by, so the value must stay at the line's 30 and the 20 of carriage and packing
// is left out.
TEST_F(DerivadosFactura, ValorEstadisticoSinTotal)
{
    Albaran(6);
    FacturaReal(58, 0, 15, 5);
    LineaFactura(6, 1, QStringLiteral("A"), 1, 30, 58);
    MDFacturacion->ActualizaDatosIntrastat(58);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ValorEstadistico FROM INTRSTAT")).toDouble(), 30);
}

// A BeforePost handler that throws stands in for the key collision, so the retry can be tested
// without a second connection. Three rejections must be overcome; a thousand must end in the error
// reaching the caller.
TEST_F(DerivadosFactura, PartidaIntrastatReintentaSuNumero)
{
    Albaran(5);
    FacturaReal(57, 100, 0, 0);
    LineaFactura(5, 1, QStringLiteral("A"), 1, 100, 57);
    // The item number is taken by another workstation a few times, then always.
    for (const int veces : {3, 1000}) {
        SCOPED_TRACE(veces);
        // The second round needs this: an item left by the first would count as already written,
        // and the module would have nothing to post.
        Ejecutar(QStringLiteral("DELETE FROM INTRSTAT"));
        int rechazos = veces;
        // The handler holds rechazos by reference and lowers it before throwing, so what is left
        // afterwards tells how many attempts were made.
        MDFacturacion->Intrastat->BeforePost = [&](TDataSet *) {
            if (rechazos == 0) return;
            --rechazos;
            throw std::runtime_error("Violation of PRIMARY KEY constraint");
        };
        if (veces == 3) {
            MDFacturacion->ActualizaDatosIntrastat(57);
            EXPECT_EQ(Partidas().size(), 1);
        } else {
            EXPECT_THROW(MDFacturacion->ActualizaDatosIntrastat(57), std::runtime_error);
            EXPECT_TRUE(Partidas().isEmpty());
            // More than 900 of the 1000 rejections left means fewer than 100 attempts: the retry
            // has a limit and does not go on until the number is free.
            EXPECT_GT(rechazos, 900);
        }
        // The dataset outlives this round, while rechazos does not. A handler left in place would
        // refer to a dead variable at the next post.
        MDFacturacion->Intrastat->BeforePost = nullptr;
    }
}

// Copies one invoice with two notes in both corrective modes, one after the other on the same
// data. The second mode therefore continues the numbering of the first, and the order of the cases
// is part of the expected values.
TEST_F(DerivadosFactura, CopiaRectificativa)
{
    SerieFacturas(12, 6, QStringLiteral("Facturas"));
    Albaran(5);
    Albaran(6);
    FacturaReal(120001, 181.5, 15, 5);
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, TipoMovimiento, CodigoAlmacen, Cantidad, Precio, Importe, "
                            "NumeroDocumento, LineaDocumento) VALUES (1, 'A', '2025-03-10', 'SDV', '1', 4, 25, 100, 5, 1)"));
    LineaFactura(5, 1, QStringLiteral("A"), 4, 100, 120001, 1);
    LineaFactura(5, 2, QStringLiteral("C"), 2, 50, 120001);
    LineaFactura(6, 1, QStringLiteral("A"), 1, 31.5, 120001);
    const QString datos = QStringLiteral("Fecha=") + generuti::FechaEnFormatoSQL(EncodeDate(2025, 4, 15), false)
        + QStringLiteral("\r\nHora=10:30:00\r\nSerie=12");

    struct Caso
    {
        const char *modalidad;
        QStringList albaranes; // new notes: number, corrected invoice, kind, carriage
        QStringList lineas;    // new lines: note, line, article, quantity, amount, invoice, provisional, movement kind
        const char *total;     // of the provisional corrective invoice
    };
    // Negativa turns quantities, amounts and carriage negative, keeps the article and returns the
    // stock with an EDV movement. Sustitucion keeps the signs, leaves the article blank and moves
    // no stock. Notes continue after 6: 7 and 8, then 9 and 10. The provisional invoice starts at
    // 120001 although FACTURA already has that number, because provisional invoices in FACTURA2
    // are numbered apart; the second case gets 120002.
    const Caso casos[] = {
        {"Negativa",
         {QStringLiteral("7|120001|Diferencias|-10|R1"), QStringLiteral("8|120001|Diferencias|-10|R1")},
         {QStringLiteral("7|1|A|-4|-100|0|120001|EDV"), QStringLiteral("7|2|C|-2|-50|0|120001|"), QStringLiteral("8|1|A|-1|-31,5|0|120001|")},
         "-181,5"},
        {"Sustitucion",
         {QStringLiteral("9|120001|Sustitucion|10|R1"), QStringLiteral("10|120001|Sustitucion|10|R1")},
         {QStringLiteral("9|1||4|100|0|120002|"), QStringLiteral("9|2||2|50|0|120002|"), QStringLiteral("10|1||1|31,5|0|120002|")},
         "181,5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modalidad);
        const QString resultado =
            MDFacturacion->GenerarFacturaProvisionalRectificativa(120001, datos, QStringLiteral("Modalidad=") + QString::fromLatin1(c.modalidad));
        // The seventh field of the expected line is the provisional invoice:
        // "7|1|A|-4|-100|0|120001|EDV" gives 120001, which the call must also return.
        const QString numero = c.lineas.first().section(u'|', 6, 6);
        EXPECT_EQ(resultado, numero);
        // The first new note, 7 or 9. Reading from it onwards keeps the original notes and the
        // earlier case's copies out of the comparison.
        const QString desde = c.albaranes.first().section(u'|', 0, 0);
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, NumeroFacturaRectificada, TipoFacturaRectificativa, ImportePortes, "
                                                         "ClaveTipoFactura FROM ALBARAN WHERE NumeroAlbaran >= %1 ORDER BY 1")
                                              .arg(desde)),
                  c.albaranes);
        // The outer join keeps lines without a movement, whose last column then reads as empty. An
        // inner join would drop them and hide a missing copy.
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT l.NumeroAlbaran, l.Linea, l.CodigoArticulo, l.Cantidad, l.Importe, l.NumeroFactura, "
                                                         "l.NumeroFacturaProvisional, m.TipoMovimiento FROM LALBARAN l LEFT JOIN MOVIMTO m "
                                                         "ON m.Numero = l.NumeroMovimiento AND l.NumeroMovimiento <> 0 "
                                                         "WHERE l.NumeroAlbaran >= %1 ORDER BY 1, 2")
                                              .arg(desde)),
                  c.lineas);
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFacturaRectificada, ClaveTipoFactura, TotalFactura, Contabilizada "
                                                         "FROM FACTURA2 WHERE NumeroFactura = %1")
                                              .arg(numero)),
                  QStringList{QStringLiteral("120001|R1|%1|NO").arg(QString::fromLatin1(c.total))});
    }
    // The corrected invoice's lines stay as they were.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura = 120001")).toInt(), 3);
    // One return after both cases: the negative copy made it and the substitution added none.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE TipoMovimiento = 'EDV'")).toInt(), 1);
}

// The corrective copy is written whole or not at all: a line of the second note that cannot
// be copied (a line left without its note holds its place) undoes the first note, the goods
// it returned and the corrective invoice too; nothing is left for an ordinary run to invoice.
// With its place free again, the next attempt makes exactly one copy.
TEST_F(DerivadosFactura, CopiaRectificativaEnteraONada)
{
    SerieFacturas(12, 6, QStringLiteral("Facturas"));
    Albaran(5);
    Albaran(6);
    // The lines add up to 88, not 106.09. The corrective invoice is expected at -106.09, so its
    // total must follow the invoice and not the sum of its lines.
    FacturaReal(120001, 106.09, 15, 5);
    for (const auto &[numero, albaran] : {std::pair{1, 5}, std::pair{2, 6}})
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, TipoMovimiento, CodigoAlmacen, Cantidad, Precio, "
                                "Importe, NumeroDocumento, LineaDocumento) VALUES (%1, 'A', '2025-03-10', 'SDV', '1', 1, 25, 25, %2, 1)")
                     .arg(numero)
                     .arg(albaran));
    LineaFactura(5, 1, QStringLiteral("A"), 1, 25, 120001, 1);
    LineaFactura(5, 2, QStringLiteral("C"), 2, 50.5, 120001);
    LineaFactura(6, 1, QStringLiteral("A"), 1, 12.5, 120001, 2);
    // The copies will be notes 7 and 8, so this line already holds the key 8/1 that the second
    // copy needs. Note 7 is complete by then, which gives the rollback something to undo.
    LineaFactura(8, 1, QStringLiteral("X"), 1, 1, 0);
    const QString datos =
        QStringLiteral("Fecha=") + generuti::FechaEnFormatoSQL(EncodeDate(2025, 4, 15), false) + QStringLiteral("\r\nHora=10:30:00\r\nSerie=12");
    const QString resultado = MDFacturacion->GenerarFacturaProvisionalRectificativa(120001, datos, QStringLiteral("Modalidad=Negativa"));
    // The failure comes back as text starting with "Error", not as an exception, so a caller has
    // to look at the result.
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error"))) << resultado.toStdString();
    // The call opened the transaction itself, so it must also close it and clear both global
    // flags; otherwise the next unit of work would start as if already open or failed.
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran FROM ALBARAN WHERE NumeroAlbaran > 6")).isEmpty());
    // Only the planted line is left, so the lines of note 7 went with their note.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, Linea FROM LALBARAN WHERE NumeroAlbaran > 6 ORDER BY 1, 2")),
              QStringList{QStringLiteral("8|1")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE TipoMovimiento = 'EDV'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FACTURA2")).toInt(), 0);

    Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE NumeroAlbaran = 8"));
    // The same numbers, 7, 8 and 120001, are handed out again, which shows that the failed attempt
    // used none up.
    EXPECT_EQ(MDFacturacion->GenerarFacturaProvisionalRectificativa(120001, datos, QStringLiteral("Modalidad=Negativa")),
              QStringLiteral("120001"));
    // One negative note per original note, each line attached to the corrective invoice.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, NumeroFacturaRectificada FROM ALBARAN WHERE NumeroAlbaran > 6 "
                                                     "ORDER BY 1")),
              (QStringList{QStringLiteral("7|120001"), QStringLiteral("8|120001")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, Linea, Cantidad, Importe, NumeroFactura, NumeroFacturaProvisional "
                                                     "FROM LALBARAN WHERE NumeroAlbaran > 6 ORDER BY 1, 2")),
              (QStringList{QStringLiteral("7|1|-1|-25|0|120001"), QStringLiteral("7|2|-2|-50,5|0|120001"),
                           QStringLiteral("8|1|-1|-12,5|0|120001")}));
    // Two units sold, two returned.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, Cantidad FROM MOVIMTO WHERE TipoMovimiento = 'EDV' ORDER BY 1")),
              (QStringList{QStringLiteral("7|1"), QStringLiteral("8|1")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura, TotalFactura FROM FACTURA2")),
              QStringList{QStringLiteral("120001|-106,09")});
    EXPECT_FALSE(TransaccionEnCurso);
}

// Inside a unit of work the caller holds, a failed copy marks it failed and leaves it to the
// caller to end; a copy that succeeds stays in it.
TEST_F(DerivadosFactura, CopiaRectificativaEnUnaUnidadDeTrabajoAbierta)
{
    SerieFacturas(12, 6, QStringLiteral("Facturas"));
    Albaran(5);
    FacturaReal(120001, 30.25, 0, 0);
    LineaFactura(5, 1, QStringLiteral("C"), 1, 25, 120001);
    const QString datos = QStringLiteral("Fecha=") + generuti::FechaEnFormatoSQL(EncodeDate(2025, 4, 15), false) + QStringLiteral("\r\nSerie=12");
    // Note 6 is the next number, so this line blocks the copy. It is written before the
    // transaction starts, so the rollback below does not remove it and it has to be deleted
    // explicitly.
    LineaFactura(6, 1, QStringLiteral("X"), 1, 1, 0);
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_TRUE(MDFacturacion->GenerarFacturaProvisionalRectificativa(120001, datos, QStringLiteral("Modalidad=Negativa")).startsWith(u"Error"));
    // Still open although the copy failed: ending it here would also throw away whatever the
    // caller had done in the same unit of work. The flag tells the caller that it can no longer be
    // confirmed.
    EXPECT_TRUE(nucleo->Database->InTransaction());
    EXPECT_TRUE(ErrorEnTransaccion);
    // The caller's rollback is what removes the partial copy, so the tables are read only after
    // it.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran FROM ALBARAN WHERE NumeroAlbaran > 5")).isEmpty());

    Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE NumeroAlbaran = 6"));
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_EQ(MDFacturacion->GenerarFacturaProvisionalRectificativa(120001, datos, QStringLiteral("Modalidad=Negativa")),
              QStringLiteral("120001"));
    // Success leaves the transaction open as well; the copy becomes permanent with the caller's
    // FinalizarTransaccion, after which the line is read.
    EXPECT_TRUE(nucleo->Database->InTransaction());
    EXPECT_FALSE(ErrorEnTransaccion);
    nucleo->FinalizarTransaccion();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, Linea, Importe FROM LALBARAN WHERE NumeroAlbaran > 5")),
              QStringList{QStringLiteral("6|1|-25")});
}

// Goods that cannot be returned (the ledger wants a warehouse the movement lacks, and nobody
// gives one) undo the whole copy like any other failure: the first note goes too.
TEST_F(DerivadosFactura, CopiaRectificativaSinDevolucionPosible)
{
    CrearTablas({QStringLiteral("PARAALMA"), QStringLiteral("NALMACEN")});
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes) VALUES (1, 'SI')"));
    // The warehouse module reads its parameters from an open dataset, so warehouse control set by
    // SQL takes effect only after this refresh.
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    SerieFacturas(12, 6, QStringLiteral("Facturas"));
    Albaran(5);
    Albaran(6);
    FacturaReal(120001, 50, 0, 0);
    // One number serves as both movement and note, since the statement uses %1 twice. Movement 5
    // has warehouse 1 and can be returned; movement 6 has none and cannot, so the failure comes at
    // the second note.
    for (const auto &[numero, almacen] : {std::pair{5, "1"}, std::pair{6, ""}})
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, TipoMovimiento, CodigoAlmacen, Cantidad, Precio, "
                                "Importe, NumeroDocumento, LineaDocumento) VALUES (%1, 'A', '2025-03-10', 'SDV', '%2', 1, 25, 25, %1, 1)")
                     .arg(numero)
                     .arg(QString::fromLatin1(almacen)));
    LineaFactura(5, 1, QStringLiteral("A"), 1, 25, 120001, 5);
    LineaFactura(6, 1, QStringLiteral("A"), 1, 25, 120001, 6);
    const QString resultado = MDFacturacion->GenerarFacturaProvisionalRectificativa(
        120001, QStringLiteral("Fecha=") + generuti::FechaEnFormatoSQL(EncodeDate(2025, 4, 15), false) + QStringLiteral("\r\nSerie=12"),
        QStringLiteral("Modalidad=Negativa"));
    // The ledger's own message reaches the caller behind "Error: ", with the article named.
    EXPECT_EQ(resultado, QStringLiteral("Error: El movimiento del artículo A no tiene el almacén asignado.\r\n"));
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran FROM ALBARAN WHERE NumeroAlbaran > 6")).isEmpty());
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, Linea FROM LALBARAN WHERE NumeroAlbaran > 6")).isEmpty());
    // The return for note 5 was possible, yet it must not remain: stock would otherwise come back
    // for a copy that does not exist.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE TipoMovimiento = 'EDV'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FACTURA2")).toInt(), 0);
}

TEST_F(DerivadosFactura, CopiaRectificativaConLaSerieLlena)
{
    // Invoice series 12 holds 120001 to 129999; with its range full nothing is attached.
    SerieFacturas(12, 6, QStringLiteral("Facturas"));
    Albaran(5);
    FacturaReal(120001, 100, 0, 0);
    // The last number of the series is taken in FACTURA2, where provisional invoices are numbered.
    // One row there is enough to leave no number after it, although the rest of the range is free.
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura) VALUES (129999)"));
    LineaFactura(5, 1, QStringLiteral("A"), 1, 100, 120001);
    const QString resultado = MDFacturacion->GenerarFacturaProvisionalRectificativa(
        120001, QStringLiteral("Fecha=") + generuti::FechaEnFormatoSQL(EncodeDate(2025, 4, 15), false) + QStringLiteral("\r\nSerie=12"),
        QStringLiteral("Modalidad=Sustitucion"));
    EXPECT_EQ(resultado, QStringLiteral("Error: No se ha podido determinar un número de factura para la serie 12.\r\n"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFacturaProvisional <> 0")).toInt(), 0);
    // The notes copied before the invoice failed do not stay without it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")).toInt(), 1);
    // Only the original line is left, so the copied lines were undone together with their note.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")).toInt(), 1);
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(DerivadosFactura, CopiaRectificativaSinNumeroDeAlbaran)
{
    // The notes' series 3 (300000 to 399999) is full: no note, so none of its lines is copied
    // and the corrective invoice is not made.
    SerieFacturas(3, 6);
    SerieFacturas(12, 6, QStringLiteral("Facturas"));
    Albaran(300005);
    // Note 399999 is the last of its series, so the copy of 300005, which takes its number from
    // the same series, has no next one. The invoice series 12 still has room, which leaves the
    // note as the only cause of failure.
    Albaran(399999);
    FacturaReal(120001, 100, 0, 0);
    LineaFactura(300005, 1, QStringLiteral("A"), 1, 100, 120001);
    LineaFactura(300005, 2, QStringLiteral("A"), 1, 100, 120001);
    const QString resultado = MDFacturacion->GenerarFacturaProvisionalRectificativa(
        120001, QStringLiteral("Fecha=") + generuti::FechaEnFormatoSQL(EncodeDate(2025, 4, 15), false) + QStringLiteral("\r\nSerie=12"),
        QStringLiteral("Modalidad=Negativa"));
    // The message appears once although the note has two lines: the copy stops at the note and
    // does not go on to report each line.
    EXPECT_EQ(resultado, QStringLiteral("Error: La serie del albarán ha agotado su numeración\r\n"));
    // The two original notes and the two original lines, with no invoice in FACTURA2: the failure
    // left nothing behind.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FACTURA2")).toInt(), 0);
}
