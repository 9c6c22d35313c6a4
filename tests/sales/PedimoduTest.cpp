// The customer-orders data module: numbering, line and header states, a customer's data for a
// new order, transit days, the delay of a line, totals read from the server and orders written
// from text.
#include "VentasPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/Genevdet.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Panel.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

namespace {

// Cases seed tables with SQL through Ejecutar, call MDPedidos, and then compare the returned value
// or read the tables back with Valor. Messages raised on the way are collected in dialogos, so a
// final check that it is empty also proves that nothing was asked or reported.
class Pedidos : public Ventas
{
protected:
    // The row is deleted before it is inserted, so a case can switch series off and on again and
    // still leave a single parameter row.
    void Series(bool si)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAPEDI"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPEDI (IdRegistro, Series) VALUES (1, '%1')").arg(si ? "SI" : "NO"));
    }
    // Reads the state from the table rather than from a dataset of the module, so the check sees
    // what was really written.
    QString EstadoLinea(int pedido, int linea)
    {
        return Valor(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = %1 AND Linea = %2").arg(pedido).arg(linea));
    }
    // Formats the day alone, without time or quotes; the SQL that receives it supplies the quotes.
    QString FechaSQL(TDateTime d) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d); }
};

} // namespace

TEST_F(Pedidos, NumeroDeUnPedidoNuevo)
{
    Series(false);
    // With no orders yet and series off, numbering starts at 1.
    EXPECT_EQ(MDPedidos->NuevoNumeroRegistro(0), 1);
    // The numbers 1 to 41 leave no gap, so 42 is both the highest plus one and the first free
    // number.
    for (int n = 1; n <= 41; ++n) Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro) VALUES (%1)").arg(n));
    EXPECT_EQ(MDPedidos->NuevoNumeroRegistro(0), 42);

    Series(true);
    // Orders 1 to 41 are still there, but they lie outside the ranges of these series, so each
    // existing series below starts at its first number.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (12, 6), (13, 3), (14, 12), (12345, 4)"));
    struct Caso
    {
        int serie, numero;
    };
    // Series 12 of six digits owns 120000 to 129999; three or twelve digits count as nine; a
    // code longer than its width is cut to it; a series that does not exist gives -1.
    const Caso vacios[] = {{12, 120001}, {13, 130000001}, {14, 140000001}, {12345, 1235}, {99, -1}};
    // The first number is the code padded with zeros to its width, plus one: 13 becomes 130000000
    // and gives 130000001. Code 12345 cut to four digits is 1234, which leaves no room for zeros,
    // so it gives 1234 + 1 = 1235.
    for (const Caso &c : vacios) {
        SCOPED_TRACE(c.serie);
        EXPECT_EQ(MDPedidos->NuevoNumeroRegistro(c.serie), c.numero);
    }
    // After the seventh order of the series the next is the eighth; orders outside the range
    // (of another series, or beyond it) do not count.
    for (int n = 1; n <= 7; ++n) Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro) VALUES (%1)").arg(120000 + n));
    // 130000 lies one past the end of series 12. 1300000 begins with 13 but has seven digits, not
    // nine, so series 13 must still give its first number.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro) VALUES (130000), (1300000)"));
    EXPECT_EQ(MDPedidos->NuevoNumeroRegistro(12), 120008);
    EXPECT_EQ(MDPedidos->NuevoNumeroRegistro(13), 130000001);
    // 1234 is the base of the cut series itself, so taking it does not move the next number on
    // from 1235.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro) VALUES (1234)"));
    EXPECT_EQ(MDPedidos->NuevoNumeroRegistro(12345), 1235);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Pedidos, EstadosDeLineasYCabecera)
{
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Estado) VALUES (12, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Estado) VALUES "
                            "(12, 1, 10, 'Pendiente'), (12, 2, 5, 'Previsto'), (12, 3, 10, 'Pendiente')"));
    // Line 3 delivered in full: "Terminado", and the header recomputed from its lines.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) VALUES (1, 1, 12, 3, 10)"));
    MDPedidos->ActualizarSituacionPedido(12, 3);
    EXPECT_EQ(EstadoLinea(12, 3), "Terminado");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // A short delivery asks; the default (and the silent) answer keeps "Terminado".
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET Cantidad = 4"));
    MDPedidos->ActualizarSituacionPedido(12, 3);
    EXPECT_EQ(EstadoLinea(12, 3), "Terminado");
    // The list was empty after the first call, so its one entry belongs to the second call.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("Por la modificación de la cantidad del albarán la Línea 3 del Pedido 12 "
                                                         "que estaba en Terminado pasa a Pendiente ¿Desea continuar?")))
        << dialogos.first().toStdString();
    // From here to the end of the case a question is answered with Yes, so the planned line below
    // keeps its state even when a change would be confirmed.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    MDPedidos->ActualizarSituacionPedido(12, 3);
    EXPECT_EQ(EstadoLinea(12, 3), "Pendiente");
    // A planned line never moves, whatever was delivered.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) VALUES (1, 2, 12, 2, 9)"));
    MDPedidos->ActualizarSituacionPedido(12, 2);
    EXPECT_EQ(EstadoLinea(12, 2), "Previsto");

    // Every line finished: the header follows; an order that does not exist fails.
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET Estado = 'Terminado' WHERE NumeroRegistro = 12"));
    EXPECT_TRUE(MDPedidos->AsignaEstadoPedido(12));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDO WHERE NumeroRegistro = 12")), "Terminado");
    // Order 13 has no header row. The reason is left in MDEstadoPedidos, not in MDPedidos.
    EXPECT_FALSE(MDPedidos->AsignaEstadoPedido(13));
    EXPECT_TRUE(MDEstadoPedidos->UltimoError.contains(QLatin1String("Error"))) << MDEstadoPedidos->UltimoError.toStdString();
    // Back to pending before a delivery-note line goes.
    EXPECT_TRUE(MDPedidos->AsignaEstadoPendienteLPedido(12, 1));
    EXPECT_EQ(EstadoLinea(12, 1), "Pendiente");
    // Order 0 stands for no order: there is nothing to set back, and that counts as success.
    EXPECT_TRUE(MDPedidos->AsignaEstadoPendienteLPedido(0, 1));
}

TEST_F(Pedidos, EstadoMostradoYPedidoPrevisto)
{
    // Order 12 is open with mixed lines, order 13 is planned throughout, and order 14 is planned
    // without lines.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Estado) VALUES (12, 'Pendiente'), (13, 'Previsto'), (14, 'Previsto')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Estado) VALUES "
                            "(12, 1, 'Pendiente'), (12, 2, 'Previsto'), (13, 1, 'Previsto'), (13, 2, 'Previsto')"));
    Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
    Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, ServirPrevistoPorCantidad) VALUES (1, 'NO')"));
    EXPECT_EQ(MDPedidos->EstadoGlobalPedido(12), "Pendiente");
    // The option is changed in the table alone, without a refresh from the test, and the next call
    // must already follow it.
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET ServirPrevistoPorCantidad = 'SI'"));
    EXPECT_EQ(MDPedidos->EstadoGlobalPedido(12), "Pendiente (Previsto)");
    // A planned order never gets the mark; an order that does not exist reads empty.
    EXPECT_EQ(MDPedidos->EstadoGlobalPedido(13), "Previsto");
    EXPECT_EQ(MDPedidos->EstadoGlobalPedido(99), "");
    EXPECT_EQ(MDPedidos->EstadoGlobalPedido(0), "");

    EXPECT_FALSE(MDPedidos->EsPedidoPrevistoComputable(12, 0));
    EXPECT_TRUE(MDPedidos->EsPedidoPrevistoComputable(13, 0));
    EXPECT_TRUE(MDPedidos->EsPedidoPrevistoComputable(14, 0)); // no lines
    // Number 0 passes as computable, although EstadoGlobalPedido gives no state for it.
    EXPECT_TRUE(MDPedidos->EsPedidoPrevistoComputable(0, 0));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Pedidos, DiasDeTransitoYAtrasoDeUnaLinea)
{
    // The NULL days of customer 6 must read as 0, not fail.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, DiasTransito) VALUES (5, 'Cliente', 2), (6, 'Sin dias', NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, DiasTransito) VALUES (5, 'A', 3), (5, 'B', 0)"));
    // The days of the address win when they are above zero. Address B has 0, so the 2 days of the
    // customer apply.
    EXPECT_EQ(MDPedidos->CalculaDiasTransito(5, QStringLiteral("A")), 3);
    EXPECT_EQ(MDPedidos->CalculaDiasTransito(5, QStringLiteral("B")), 2);
    // The quotes belong to the address code. Taken literally it matches no address, so the
    // customer's 2 days come back rather than the 3 of address A.
    EXPECT_EQ(MDPedidos->CalculaDiasTransito(5, QStringLiteral("X' OR '1'='1")), 2);
    EXPECT_EQ(MDPedidos->CalculaDiasTransito(6, QString()), 0);

    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Estado) VALUES (20, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Estado, FechaEntrega) VALUES "
                            "(20, 1, 10, 'Pendiente', '%1'), (20, 2, 10, 'Pendiente', '%2')")
                 .arg(FechaSQL(Date() - 1), FechaSQL(Date() + 1)));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) VALUES "
                            "(1, 1, 20, 1, 4), (1, 2, 20, 2, 4)"));
    // A line past its date owes what is undelivered, 10 - 4 = 6. A line not yet due owes nothing,
    // so its early delivery counts as 0 - 4 = -4. A missing line or order 0 gives 0.
    EXPECT_EQ(MDPedidos->CantidadAtrasoPedidos(20, 1), 6);
    EXPECT_EQ(MDPedidos->CantidadAtrasoPedidos(20, 2), -4);
    EXPECT_EQ(MDPedidos->CantidadAtrasoPedidos(20, 7), 0);
    EXPECT_EQ(MDPedidos->CantidadAtrasoPedidos(0, 1), 0);
}

TEST_F(Pedidos, DatosDeUnPedidoNuevoDesdeSuCliente)
{
    // Currency 2 is left as the sole row, so currency 7 of the second customer is sure to have no
    // rate.
    Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (2, 'Dolar', 2, 1.1)"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, RazonSocial, Poblacion, DtoComercial, DtoPPago, CodigoFPago, "
                            "CodigoAgente, TipoPortes, Incoterms, CodigoMoneda) VALUES "
                            "(5, 'Cliente', 'Cliente S.A.', 'Vigo', 3, 2, 4, 9, 'Pagados', 'EXW (Ex works)', 2), "
                            "(6, 'Otro', '', '', 0, 0, 0, 0, '', '', 7)"));
    TKRMTable *p = MDPedidos->Pedido;
    // The appended record below needs an open dataset, so a failed opening ends the case here.
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(p));
    p->Append();
    // Set before the call, to show that the defaults leave alone a field they do not provide.
    p->FieldByName(QStringLiteral("DtoEspecial"))->SetAsFloat(8);
    MDPedidos->AsignaDatosPedidoPorDefecto(p, 5);
    EXPECT_EQ(p->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(), 5);
    EXPECT_EQ(p->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    EXPECT_EQ(p->FieldByName(QStringLiteral("RazonSocial"))->AsString(), "Cliente S.A.");
    EXPECT_EQ(p->FieldByName(QStringLiteral("Poblacion"))->AsString(), "Vigo");
    EXPECT_EQ(p->FieldByName(QStringLiteral("DtoComercial"))->AsFloat(), 3);
    EXPECT_EQ(p->FieldByName(QStringLiteral("CodigoFPago"))->AsInteger(), 4);
    EXPECT_EQ(p->FieldByName(QStringLiteral("TipoPortes"))->AsString(), "Pagados");
    EXPECT_EQ(p->FieldByName(QStringLiteral("Incoterms"))->AsString(), "EXW (Ex works)");
    // The customer row holds just the currency code; the rate comes from the row of that currency
    // in MONEDA.
    EXPECT_DOUBLE_EQ(p->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1.1);
    EXPECT_EQ(p->FieldByName(QStringLiteral("DtoEspecial"))->AsFloat(), 8); // left as it was
    // A currency without a row: rate 1; a customer that does not exist changes nothing.
    MDPedidos->AsignaDatosPedidoPorDefecto(p, 6);
    EXPECT_EQ(p->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1);
    MDPedidos->AsignaDatosPedidoPorDefecto(p, 77);
    EXPECT_EQ(p->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(), 6);
    // The record was never posted; cancelling drops it and leaves the table as it was.
    p->Cancel();
}

TEST_F(Pedidos, PedidoDesdeTexto)
{
    // Fields are name=value pairs separated by "|", and order lines are separated by a line break.
    // A "·" inside a value becomes a line break, an unknown field name is skipped, and quantities
    // may use a decimal comma.
    ASSERT_TRUE(MDPedidos->GenerarPedido(QStringLiteral("NumeroRegistro=7|Observaciones=Primera·Segunda|NoEsCampo=x|CodigoCliente=5"),
                                         QStringLiteral("NumeroRegistro=7|Linea=1|CodigoArticulo=A1|Cantidad=3|Estado=Pendiente\r\n"
                                                        "NumeroRegistro=7|Linea=2|CodigoArticulo=O'Brien|Cantidad=1,5|Estado=Pendiente"),
                                         QString()))
        << MDPedidos->UltimoErrorGeneracion.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente FROM PEDIDO WHERE NumeroRegistro = 7")), "5");
    EXPECT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM PEDIDO WHERE NumeroRegistro = 7")), "Primera\r\nSegunda");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), "2");
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticulo FROM LPEDIDO WHERE NumeroRegistro = 7 AND Linea = 2")), "O'Brien");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // A refused line (its key is taken twice) leaves neither the header nor the first line.
    EXPECT_FALSE(MDPedidos->GenerarPedido(QStringLiteral("NumeroRegistro=8|CodigoCliente=5"),
                                          QStringLiteral("NumeroRegistro=8|Linea=1|Cantidad=1\r\nNumeroRegistro=8|Linea=1|Cantidad=2"),
                                          QString()));
    EXPECT_FALSE(MDPedidos->UltimoErrorGeneracion.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroRegistro = 8")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 8")), "0");
    EXPECT_EQ(dialogos.size(), 1);
    // The number of an order that exists is refused too.
    EXPECT_FALSE(MDPedidos->GenerarPedido(QStringLiteral("NumeroRegistro=7"), QString(), QString()));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), "2");
}

// The reader is a static function over plain text, so this case needs neither the fixture nor a
// database.
TEST(TotalesPedidoCliente, LecturaDeLaRespuestaDelServidor)
{
    // Numbers come with a decimal point, unlike the comma accepted in order texts. A value that is
    // not a number reads as 0, and a group the text does not mention stays 0.
    const TTotalesPedido t = TMDPedidos::LeerTotalesPedido(
        QStringLiteral("ImporteDtoComercial=1.5\r\nSubtotal=150\r\nTotalPedido=181.9\r\nTotalPesoNeto=12.25\r\n"
                       "BaseImponible1=100\r\nPorcentajeIVA1=21\r\nImporteRgo2=0.7\r\nBaseImponible4=9\r\nImpuestos=abc"));
    EXPECT_EQ(t.ImporteDtoComercial, 1.5);
    EXPECT_EQ(t.Subtotal, 150);
    EXPECT_EQ(t.TotalPedido, 181.9);
    EXPECT_EQ(t.PesoNeto, 12.25);
    // Groups count from 1 in the text and from 0 in the arrays: BaseImponible1 goes to index 0 and
    // ImporteRgo2 to index 1.
    EXPECT_EQ(t.BaseImponibleIVA[0], 100);
    EXPECT_EQ(t.PorcentajeIVA[0], 21);
    EXPECT_EQ(t.ImporteRgo[1], 0.7);
    EXPECT_EQ(t.BaseImponibleIVA[3], 0); // only groups 1 to 3 are read
    EXPECT_EQ(t.Impuestos, 0);
}

TEST_F(Pedidos, TotalesDelServidor)
{
    Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
    // Article B gets no row on purpose: its line still adds to the amounts but has no weight to
    // add.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, MasaNeta) VALUES ('A', 'Articulo', 1.25)"));
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda, Cambio) VALUES (12, 1, 1)"));
    // Without the cancelled line: 100 + 50 net, 21 + 5 of tax and 5.2 + 0.7 of surcharge give
    // 181.9. The weight is 2 × 1.25 = 2.5.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Importe, PorcentajeIVA, "
                            "PorcentajeRgo, Estado) VALUES (12, 1, 'A', 2, 100, 21, 5.2, 'Pendiente'), "
                            "(12, 2, 'B', 1, 50, 10, 1.4, 'Pendiente'), (12, 3, 'A', 1, 40, 4, 0.5, 'Anulado')"));
    TTotalesPedido t;
    MDPedidos->CalculaTotalesPedido(12, QStringLiteral("ExcluirAnulados"), t);
    EXPECT_EQ(t.BaseImponibleIVA[0], 100);
    EXPECT_EQ(t.BaseImponibleIVA[1], 50);
    EXPECT_EQ(t.ImporteIVA[0], 21);
    EXPECT_EQ(t.ImporteIVA[1], 5);
    EXPECT_EQ(t.ImporteRgo[0], 5.2);
    EXPECT_EQ(t.ImporteRgo[1], 0.7);
    EXPECT_EQ(t.TotalPedido, 181.9);
    EXPECT_EQ(t.PesoNeto, 2.5);
    // The cancelled line counts without the option, in a third group; the others stay 0.
    MDPedidos->CalculaTotalesPedido(12, QString(), t);
    EXPECT_EQ(t.Subtotal, 190);
    EXPECT_EQ(t.BaseImponibleIVA[2], 40);
    for (int i = 3; i < 10; ++i) EXPECT_EQ(t.BaseImponibleIVA[i], 0);
    QList<double> nueve;
    // This form of the call returns nine figures by position: index 4 is the subtotal and index 8
    // the net weight. With false the cancelled line counts, so the weight is (2 + 1) × 1.25 =
    // 3.75.
    MDPedidos->CalculaTotalesPedido(12, false, nueve);
    ASSERT_EQ(nueve.size(), 9);
    EXPECT_EQ(nueve[4], 190);
    EXPECT_EQ(nueve[8], 3.75);
    // The structure still holds the previous totals; an order number of 0 must clear them.
    MDPedidos->CalculaTotalesPedido(0, QString(), t);
    EXPECT_EQ(t.TotalPedido, 0);
    EXPECT_EQ(t.Subtotal, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Pedidos, DetallesDeLoEnviadoYLoPedidoAProveedor)
{
    CrearTablas({QStringLiteral("PEDIDOC"), QStringLiteral("LPEDIDOC"), QStringLiteral("PROVEEDR")});
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha) VALUES (1, '2026-03-01'), (2, '2026-03-05')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad, NumeroLote, CodigoAlmacenSalida) "
                            "VALUES (1, 1, 12, 3, 2.5, 'L-0301', '1'), (2, 1, 12, 3, 4, 'L-0305', '1'), (2, 2, 12, 1, 9, 'L-0306', '2')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería Norte')"));
    // Destino ties a purchase line to an order line as text. 'PC:12/31' begins like 'PC:12/3', so
    // a match on the beginning would count it wrongly. Supplier 8 has no row, and its line must
    // still be listed.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, Cantidad, CodigoProveedor, Destino) VALUES "
                            "(30, 1, '2026-02-20', 6, 7, 'PC:12/3'), (30, 2, '2026-02-20', 1, 7, 'PC:12/31'), (31, 1, '2026-02-21', 2, 8, 'PC:12/3')"));
    // The dialog can be inspected only while it is open, so the hook copies what the checks need
    // into this structure.
    struct Visto
    {
        QString titulo, totales;
        QStringList columnas;
        int filas = 0;
    } visto;
    // Pictures are saved only when this environment variable names a folder; a normal run leaves
    // it unset.
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    // Arms the hook that runs when a modal form is shown. The file name is captured by copy
    // because the parameter is gone once mirar returns, before the hook runs; the rest are locals
    // of the test that outlive it.
    auto mirar = [&](const QString &captura) {
        TForm::AlMostrarModal() = [&, captura](TForm &f) {
            // The cast is unchecked, so while the hook is set the forms shown must be of this
            // class.
            auto &d = static_cast<TfGENEVDET &>(f);
            // Starts afresh, so nothing from the previous dialog can satisfy a check on this one.
            visto = Visto();
            visto.titulo = d.windowTitle();
            for (int i = 0; i < d.DBGrid1->Columns().Count(); ++i)
                visto.columnas << d.DBGrid1->Columns()[i]->Title().Caption() + u' ' + d.DBGrid1->Columns()[i]->FieldName();
            visto.totales = d.PanelTotales->Caption();
            visto.filas = d.QueryDetalle->RecordCount();
            if (!capturas.isEmpty()) {
                // The window has to be shown and its events processed before the grab, or the grid
                // might not be painted yet.
                d.show();
                QCoreApplication::processEvents();
                d.grab().save(capturas + u'/' + captura + QStringLiteral(".png"));
            }
            // Sets the modal result so that the call under test returns without a user.
            f.SetModalResult(TModalResult::mrOk);
        };
    };
    mirar(QStringLiteral("fGENEVDET-albaranes"));
    MDPedidos->VerDetalleCantidadEnviada(12, 3);
    EXPECT_EQ(visto.titulo, QStringLiteral("Detalle de Albaranes del Registro/Línea: 12/3"));
    EXPECT_EQ(visto.columnas.first(), QStringLiteral("N.Albarán NumeroAlbaran"));
    EXPECT_EQ(visto.columnas.size(), 8);
    EXPECT_EQ(visto.filas, 2);
    EXPECT_TRUE(visto.totales.startsWith(QStringLiteral("Total Cantidad: 6,5"))) << visto.totales.toStdString();
    mirar(QStringLiteral("fGENEVDET-pedidos-proveedor"));
    MDPedidos->VerDetalleCantidadPedidoProveedor(12, 3);
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(visto.titulo, QStringLiteral("Detalle de Pedidos de Proveedor del Registro/Línea: 12/3"));
    EXPECT_EQ(visto.columnas.last(), QStringLiteral("Nombre Nombre"));
    EXPECT_EQ(visto.filas, 2); // the line's own destination only, the unknown supplier too
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
