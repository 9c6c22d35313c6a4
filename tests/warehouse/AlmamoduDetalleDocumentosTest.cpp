// The lists behind the open-business counters of customers and suppliers: the sort question,
// the pending filters, the computed columns, amounts in the base currency, the list window's
// parameters; the stock movements of a document; the origin of an order.
#include "AlmamoduPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genemlis.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Form.h"

#include <QLabel>

namespace {

// Runs the module's detail lists without opening a window. Two hooks stand in for the dialogs: one
// records the sort question and answers it with "orden", the other keeps the parameters and rows
// that the list window would have received. A test inserts documents, sets the answer, calls a
// VerDetalle method and then reads the captured rows by position. The hooks are global and hold a
// pointer to the fixture, so they are set after the base SetUp and cleared before the base
// TearDown. One test sends the list to the real window instead.
class DetalleDocumentos : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"OFERTA", "LOFERTA", "OFERTAP", "LOFERTAP", "ALBARAN", "FACTURA",
                                  "FACTURAC"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        // The parameter row is replaced so that every test starts with base currency 1 and a rate
        // that multiplies; the Refresh makes ParamGenerales read the new row.
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, TipoCambioInvertido) VALUES (1, 1, 'NO')"));
        ModuloDatos->ParamGenerales->Refresh();
        // The two arguments are joined with '#', so one string shows both the dialog's parameters
        // and the columns on offer. The returned "orden" plays the user's choice, and empty means
        // that none was made.
        HooksGenemodu().seleccionOpciones = [this](const QString &p, const QString &d) {
            preguntas << p + u'#' + d;
            return orden;
        };
        // Splitting an empty string would give a list with one empty row, hence the separate case:
        // an empty "datos" really means no rows. "listas" counts the openings, which tells an
        // empty list from a list never shown.
        HooksGenemodu().mantenimientoLista = [this](const QString &p, const QString &d) {
            parametros = p;
            datos = d.isEmpty() ? QStringList() : d.split(QStringLiteral("\r\n"));
            ++listas;
            return QString();
        };
    }
    void TearDown() override
    {
        // The lambdas captured this fixture, which is destroyed after the test; left in place they
        // would be called on a dead object by whatever test uses the hooks next.
        HooksGenemodu().seleccionOpciones = nullptr;
        HooksGenemodu().mantenimientoLista = nullptr;
        ModuloAlmacen::TearDown();
    }

    // Sets whether amounts are divided by the rate ("SI") or multiplied by it ("NO"). Without the
    // Refresh ParamGenerales would still hold the row read before the UPDATE.
    void Invertido(const char *si)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET TipoCambioInvertido = '%1'").arg(QLatin1String(si)));
        ModuloDatos->ParamGenerales->Refresh();
    }

    // One item of a row of the list.
    QString Item(int fila, int item) const { return datos.value(fila).section(u'|', item, item); }

    QString orden;
    QStringList preguntas, datos;
    QString parametros;
    int listas = 0;
};

TEST_F(DetalleDocumentos, PedidosPendientesDeUnClienteConSusPendientes)
{
    // Order 12 at rate 2: line 1 of 100 pending with 4 delivered, line 2 finished; order 13 of
    // another customer.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Cambio) VALUES (12, 40, 2), (13, 41, 1)"));
    // Of these lines only 12/1 and 12/3 belong in the list of customer 40: 'Previsto' counts as
    // pending just as 'Pendiente' does, 'Terminado' does not, and 13/1 is another customer's.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe, Estado, "
                            "CodigoCliente, Descripcion) VALUES (12, 1, 'A', 10, 10, 100, 'Pendiente', 40, 'Tornillo'), "
                            "(12, 2, 'A', 1, 10, 10, 'Terminado', 40, 'x'), (12, 3, 'A', 2, 10, 20, 'Previsto', 40, 'y'), "
                            "(13, 1, 'A', 1, 10, 10, 'Pendiente', 41, 'z')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) "
                            "VALUES (1, 1, 12, 1, 4)"));
    // An empty answer leaves the server's order.
    Modulo().VerDetallePedidosPendientesCliente(40);
    // Comparing the whole list also proves that the question was asked once. The computed columns
    // CantidadPendiente and ImportePendiente are not among the choices.
    EXPECT_EQ(preguntas, QStringList{"Titulo=Seleccion de Ordenación\r\nFormato=0,0,300,0\r\nOpciones=Ordenada#NumeroRegistro\r\n"
                                     "Linea\r\nFecha\r\nCodigoArticulo\r\nDescripcion\r\nCantidad\r\nFechaEntrega\r\nImporte\r\n"
                                     "Estado"});
    // The order of the fields here fixes the positions used below: 6 is the pending quantity, 8
    // the amount, 9 the pending amount and 10 the state.
    EXPECT_EQ(parametros,
              QStringLiteral("Titulo=Detalle de Pedidos Pendientes de Enviar del Cliente: 40\r\nFormato=0,0,600,0;\r\n"
                             "NumeroCampos=11\r\nDefinicionCampos=NumeroRegistro,ftInteger,0;Linea,ftSmallint,0;"
                             "Fecha,ftDateTime,0;CodigoArticulo,ftString,30;Descripcion,ftString,40;Cantidad,ftFloat,0;"
                             "CantidadPendiente,ftFloat,0;FechaEntrega,ftDateTime,0;Importe,ftFloat,0;"
                             "ImportePendiente,ftFloat,0;Estado,ftString,10\r\nOpciones=NoRedimensionarGrid\r\n"
                             "Modo=Consulta\r\nCamposTotalizadores=ImportePendiente"));
    ASSERT_EQ(datos.size(), 2) << datos.join(u'\n').toStdString();
    // The pending quantity after the quantity, the pending amount after the amount.
    EXPECT_EQ(Item(0, 4), QStringLiteral("Tornillo"));
    EXPECT_EQ(Item(0, 6).toDouble(), Modulo().CantidadPteEnviarPedido(12, 1));
    // 10 ordered less the 4 on the delivery note.
    EXPECT_EQ(Item(0, 6), QStringLiteral("6"));
    // The line's amount of 100 at the order's rate of 2, multiplied because the rate is not
    // inverted.
    EXPECT_EQ(Item(0, 8).toDouble(), 200);
    EXPECT_EQ(Item(0, 9), QString::number(Modulo().ImportePteEnviarPedido(12, 1, QString())));
    EXPECT_EQ(Item(0, 10), QStringLiteral("Pendiente"));
    // Sorted by a column of the line.
    orden = QStringLiteral("Estado");
    Modulo().VerDetallePedidosPendientesCliente(40);
    EXPECT_EQ(Item(0, 10), QStringLiteral("Pendiente"));
    EXPECT_EQ(Item(1, 10), QStringLiteral("Previsto"));
    // Under an inverted rate the amount is divided by it.
    Invertido("SI");
    // The answer is kept between calls, so it has to be emptied to get back to the server's order.
    orden.clear();
    Modulo().VerDetallePedidosPendientesCliente(40);
    // The same line as before, now 100 / 2.
    EXPECT_EQ(Item(0, 8).toDouble(), 50);
    // A customer without pending lines: an empty list; the code 0: nothing.
    Modulo().VerDetallePedidosPendientesCliente(99);
    EXPECT_EQ(datos, QStringList());
    // "datos" is already empty after customer 99 and could not show whether code 0 opened another
    // list; the counter can.
    const int vistas = listas;
    Modulo().VerDetallePedidosPendientesCliente(0);
    EXPECT_EQ(listas, vistas);
    // A supplier's pending purchase-order lines with the quantity still to receive.
    Invertido("NO");
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, Cambio) VALUES (8, 7, 0)"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Cantidad, Importe, "
                            "Estado) VALUES (8, 1, 7, 'A', 5, 50, 'Pendiente'), (8, 2, 7, 'A', 5, 50, 'Terminado')"));
    Modulo().VerDetallePedidosPendientesProveedor(7);
    ASSERT_EQ(datos.size(), 1);
    EXPECT_EQ(Item(0, 6), QString::number(Modulo().CantidadPteRecibirPedido(8, 1)));
    // A rate of 0 counts as 1.
    EXPECT_EQ(Item(0, 8).toDouble(), 50);
    // Unlike the customer's orders, this list totals the full amount; the match at the end of the
    // text rules out ImportePendiente.
    EXPECT_TRUE(parametros.endsWith(QLatin1String("CamposTotalizadores=Importe")));
}

TEST_F(DetalleDocumentos, OfertasPendientesDeAceptar)
{
    Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, CodigoCliente, Cambio) VALUES (5, 40, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Cantidad, Importe, Estado, CodigoCliente) "
                            "VALUES (5, 1, 'A', 3, 30, 'Ofertada', 40), (5, 2, 'A', 3, 30, 'Aceptada', 40), "
                            "(5, 3, 'A', 3, 30, 'Solicitada', 40)"));
    Modulo().VerDetalleOfertasPendientesCliente(40);
    EXPECT_TRUE(preguntas.value(0).startsWith(QStringLiteral("Titulo=Selección de la Ordenación\r\n")));
    // The lines in 'Ofertada' and 'Solicitada' are still open for a customer, and only the
    // accepted one drops out.
    EXPECT_EQ(datos.size(), 2);
    EXPECT_TRUE(parametros.endsWith(QLatin1String("CamposTotalizadores=Importe")));
    // Supplier offer lines wait in the state "Ofertada".
    Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, CodigoProveedor, Cambio) VALUES (6, 7, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Cantidad, Importe, Estado, "
                            "CodigoProveedor) VALUES (6, 1, 'A', 3, 30, 'Ofertada', 7), (6, 2, 'A', 3, 30, 'Aceptada', 7)"));
    Modulo().VerDetalleOfertasPendientesProveedor(7);
    ASSERT_EQ(datos.size(), 1);
    EXPECT_EQ(Item(0, 6), QString::number(Modulo().CantidadPteAceptarOfertaProveedor(6, 1)));
    EXPECT_TRUE(parametros.startsWith(QLatin1String("Titulo=Detalle de Ofertas Pendientes de Aceptar del Proveedor: 7\r\n")));
}

TEST_F(DetalleDocumentos, AlbaranesYRecepcionesSinFacturaYFacturas)
{
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Cambio) VALUES "
                            "(1, '2026-03-05', 40, 1), (2, '2026-03-01', 40, 1)"));
    // A delivery line is unbilled when its invoice number is NULL or 0, so 1/1, 1/2 and 2/1 remain
    // and 1/3, on invoice 77, is left out.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Importe, NumeroFactura) "
                            "VALUES (1, 1, 'A', 1, 10, NULL), (1, 2, 'A', 1, 10, 0), (1, 3, 'A', 1, 10, 77), "
                            "(2, 1, 'A', 1, 10, NULL)"));
    // "Fecha" orders by the header's date.
    orden = QStringLiteral("Fecha");
    Modulo().VerDetalleAlbaranesPendientesCliente(40);
    ASSERT_EQ(datos.size(), 3) << datos.join(u'\n').toStdString();
    // Note 2 is dated 1 March and note 1 is dated 5 March, so sorting by date puts the higher
    // number first.
    EXPECT_EQ(Item(0, 0), QStringLiteral("2"));
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, Cambio) VALUES (4, '2026-03-05', 7, 1)"));
    // The supplier's invoice number is text, so here the empty string takes the place of 0 as "not
    // invoiced yet".
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Importe, NumeroFactura) "
                            "VALUES (4, 1, 'A', 1, 10, NULL), (4, 2, 'A', 1, 10, ''), (4, 3, 'A', 1, 10, 'F-9')"));
    orden.clear();
    Modulo().VerDetalleRecepcionesPendientesProveedor(7);
    EXPECT_EQ(datos.size(), 2);
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, Cambio, TotalFactura) "
                            "VALUES (1, '2026-03-05', 40, 2, 100)"));
    Modulo().VerDetalleFacturasCliente(40);
    EXPECT_EQ(preguntas.last(), QStringLiteral("Titulo=Seleccion de Ordenación\r\nFormato=0,0,300,0\r\nOpciones=Ordenada#"
                                               "NumeroFactura\r\nFecha\r\nTotalFactura"));
    EXPECT_EQ(parametros, QStringLiteral("Titulo=Detalle de Facturas Realizadas del Cliente: 40\r\nFormato=0,0,450,0;\r\n"
                                         "NumeroCampos=3\r\nDefinicionCampos=NumeroFactura,ftInteger,0;Fecha,ftDateTime,0;"
                                         "Importe,ftFloat,0\r\nModo=Consulta\r\nCamposTotalizadores=Importe"));
    ASSERT_EQ(datos.size(), 1);
    // The total of 100 at rate 2, shown under the field name Importe although the sort question
    // offers it as TotalFactura.
    EXPECT_EQ(Item(0, 2).toDouble(), 200);
    Modulo().VerDetalleFacturasProveedor(7);
    EXPECT_EQ(datos, QStringList());
    // An answer that is none of the offered columns changes no order.
    orden = QStringLiteral("Fecha; DROP TABLE FACTURA");
    // The list still opens with its one invoice, in the server's order.
    Modulo().VerDetalleFacturasCliente(40);
    EXPECT_EQ(datos.size(), 1);
}

TEST_F(DetalleDocumentos, LaListaEnLaVentanaDelNucleo)
{
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, Cambio, TotalFactura) "
                            "VALUES (1, '2026-03-05', 40, 2, 100), (2, '2026-03-06', 40, 1, 25)"));
    // Replaces the recording hook with the core's own list, so "datos" and "listas" stay untouched
    // in this test and the checks are made on the form itself.
    HooksGenemodu().mantenimientoLista = [this](const QString &p, const QString &d) { return nucleo->MantenimientoLista(p, d); };
    QStringList vistos;
    // Called with the form when it is about to be shown modally; setting the modal result at the
    // end closes it without a user. The lambda holds references to local variables, so it is
    // removed right after the call.
    TForm::AlMostrarModal() = [&](TForm &form) {
        auto *lista = qobject_cast<TfGENEMLIS *>(&form);
        ASSERT_NE(lista, nullptr);
        vistos << lista->Caption();
        for (const char *campo : {"NumeroFactura", "Fecha", "Importe"})
            EXPECT_NE(lista->DBGrid1->Columns().ColumnOfField(QString::fromLatin1(campo)), nullptr) << campo;
        EXPECT_EQ(lista->Temporal->RecordCount(), 2);
        EXPECT_EQ(lista->CamposTotalizadores, QStringLiteral("Importe"));
        // isVisibleTo asks whether the panel would show if the form did, so it does not depend on
        // the form being on screen.
        EXPECT_TRUE(lista->PanelTotales->isVisibleTo(lista));
        // 100 × 2 + 25 × 1 in the base currency. Only the beginning is compared, which leaves the
        // rest of the label's text open.
        EXPECT_TRUE(lista->LBTotales->text().startsWith(QLatin1String("225"))) << lista->LBTotales->text().toStdString();
        form.SetModalResult(TModalResult::mrCancel);
    };
    Modulo().VerDetalleFacturasCliente(40);
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(vistos, QStringList{"Detalle de Facturas Realizadas del Cliente: 40"});
}

TEST_F(DetalleDocumentos, MovimientosDeUnDocumento)
{
    Articulo(QStringLiteral("A"));
    for (const auto &[tipo, linea] : {std::pair{"EC", 3}, std::pair{"SV", 3}, std::pair{"SOF", 3}, std::pair{"EC", 4}}) {
        int numero = 0;
        ASSERT_TRUE(Modulo().InsertarMovimiento(QStringLiteral("A"), Dia(1), Hora(8), QString::fromLatin1(tipo), 5, QString(), 1,
                                                1, 1, 12, linea, QString(), 0, QString(), QString(), QString(), numero, error))
            << error.toStdString();
    }
    Modulo().VerDetalleMovimientosDocumento(QStringLiteral("12/3"), QString());
    EXPECT_EQ(datos.size(), 3);
    EXPECT_TRUE(datos.value(0).startsWith(QStringLiteral("A|Artículo A|"))) << datos.value(0).toStdString();
    EXPECT_EQ(datos.value(0).count(u'|'), 9);
    EXPECT_TRUE(parametros.startsWith(QLatin1String("Titulo=Detalle de Movimientos del Documento: 12/3\r\nFormato=0,0,600,0;\r\n"
                                                    "NumeroCampos=9\r\n")));
    EXPECT_TRUE(parametros.endsWith(QLatin1String("Opciones=NoRedimensionarGrid\r\nModo=Consulta")));
    Modulo().VerDetalleMovimientosDocumento(QStringLiteral("12/3"), QStringLiteral("EC,SV"));
    EXPECT_EQ(datos.size(), 2);
    Modulo().VerDetalleMovimientosDocumento(QStringLiteral("12"), QString());
    EXPECT_EQ(datos.size(), 4);
    // Text where the number or the line should be lists nothing.
    for (const char *documento : {"12/x", "abc", "12 OR 1=1"}) {
        // The list before held 4 rows, so an empty "datos" shows that the window was opened again,
        // this time with nothing in it.
        Modulo().VerDetalleMovimientosDocumento(QString::fromLatin1(documento), QString());
        EXPECT_EQ(datos, QStringList()) << documento;
    }
    // A quote in a type stays inside its literal.
    Modulo().VerDetalleMovimientosDocumento(QStringLiteral("12"), QStringLiteral("E'C"));
    EXPECT_EQ(datos, QStringList());
    // A statement that cannot run.
    Ejecutar(QStringLiteral("DROP TABLE MOVIMTO"));
    // The table exists again but lacks the columns the list reads, so the query itself fails. The
    // user then gets the message, and no list is opened.
    Ejecutar(QStringLiteral("CREATE TABLE MOVIMTO (Numero INT)"));
    const int vistas = listas;
    Modulo().VerDetalleMovimientosDocumento(QStringLiteral("12"), QString());
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡Error al intentar ver detalle de movimientos!"));
    EXPECT_EQ(listas, vistas);
}

TEST_F(DetalleDocumentos, OrigenDeUnaOrden)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo) VALUES (1, 'A')"));
    // Order 1 is in both tables and order 2 only in ORDENF: a row in ORDEN decides for
    // "Produccion" even when ORDENF has the number too. A number in neither gives an empty origin.
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden) VALUES (1), (2)"));
    EXPECT_EQ(Modulo().OrigenOF(1), QStringLiteral("Produccion"));
    EXPECT_EQ(Modulo().OrigenOF(2), QStringLiteral("Fabricacion"));
    EXPECT_EQ(Modulo().OrigenOF(3), QString());
}

} // namespace
