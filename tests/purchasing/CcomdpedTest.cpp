// The purchase-order line query: the delivery-date and article ranges, the lines of
// manufacturing-order operations by their component, the planned lines in the totals, the
// receipts of a line, the opening as the article master does it and bad input.
#include "EntradasPedidoPrueba.h"
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/Ccomdped.h"
#include "purchasing/Ccompedi.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/ConsultaPrueba.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QRadioButton>

namespace {

// Fixture for the line query. The tests fill order tables through the helpers here, open the form
// with Abrir(), apply its filters and compare the client data set with the expected "order/line"
// codes. The current row is shared state: Lineas() rewinds it and IrA() moves it, so a test calls
// IrA() just before reading fields or clicking something that works on the current line.
class ConsultaLineasPedidoCompra : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // GoogleTest does not leave a derived SetUp when the base one skips or fails fatally, so
        // without this return the statements below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("OORDEN"), QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA")});
        // Clears the currencies first so that code 1 inserted next cannot meet an earlier row with
        // the same code.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES (1, 'Euro', 'EUR', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Siete', 'Normal'), (8, 'Ocho', 'Normal')"));
        // Operation 12/3 makes COMP-A; order 99 has no operations.
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente) VALUES (12, 3, 'COMP-A')"));
    }
    void TearDown() override
    {
        // The modal hook belongs to the form class, not to this fixture, so it would outlast the
        // test together with whatever it refers to.
        TForm::AlMostrarModal() = nullptr;
        CerrarEntradasPedido();
        // The QPointer turns null if the form has already been destroyed, and deleting null does
        // nothing, so this holds for tests that never opened the form as well.
        delete consulta.data();
        // An empty factory replaces the one that the article-master test registers, so later tests
        // do not inherit it.
        RegistrarClaseFormulario(QStringLiteral("TfCCOMDPED"), TFabricaFormulario());
        FormulariosCompras::TearDown();
    }
    TfCCOMDPED &Abrir()
    {
        // The application is the parent, but it lives longer than a test; TearDown deletes the
        // form through the pointer kept here.
        consulta = new TfCCOMDPED(QCoreApplication::instance());
        // Forgets messages gathered until now, so a later check for an empty list speaks of the
        // test's own actions.
        dialogos.clear();
        return *consulta;
    }
    // A date as the server stores it.
    static QString Sql(const QDate &d) { return d.toString(QStringLiteral("''yyyy-MM-dd''")); }
    // Builds dates in the current year because the form opens with 1 January to 31 December of
    // that year; fixed years would fall outside its default range.
    QString Dia(int mes, int dia) const { return Sql(QDate(anio, mes, dia)); }

    // Inserts the order header alone, dated 1 March of the current year, in currency 1 at rate 1.
    // The supplier has to be 7 or 8 to match the rows made in SetUp.
    void Pedido(int numero, int proveedor)
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, CodigoMoneda, Cambio, Estado) "
                                "VALUES (%1, %2, %3, 'Prov', 1, 1, 'Pendiente')")
                     .arg(numero)
                     .arg(Dia(3, 1))
                     .arg(proveedor));
    }
    // A line of the order's supplier dated as its order; entrega "NULL" or a date literal.
    void Linea(int pedido, int linea, const QString &articulo, const QString &estado, double cantidad, double precio,
               const QString &entrega, int proveedor, const QString &fecha = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Dto1, Dto2, Dto3, Importe, PorcentajeIVA, PorcentajeRgo, FechaEntrega, Estado, "
                                "Destino) VALUES (%1, %2, %3, %4, %5, 'Línea %1/%2', %6, %7, 0, 0, 0, %8, 21, 0, %9, '%10', "
                                "'Taller')")
                     .arg(pedido)
                     .arg(linea)
                     .arg(fecha.isEmpty() ? Dia(3, 1) : fecha)
                     .arg(proveedor)
                     .arg(Entrecomillar(articulo))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(cantidad * precio)
                     .arg(entrega)
                     .arg(estado));
    }
    // Adds one receipt line against an order line. Pass a line number not yet used in the same
    // receipt; the note number derives from the register, so receipt 100 carries ALB-100.
    void Recepcion(int registro, int linea, int pedido, int lineaPedido, double cantidad)
    {
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA WHERE NumeroRegistro = %1").arg(registro)) == "0")
            Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, CodigoMoneda, Cambio, "
                                    "NumeroAlbaran) VALUES (%1, %2, 7, 1, 1, 'ALB-%1')")
                         .arg(registro)
                         .arg(Dia(4, 1)));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoAlmacenEntrada, Cantidad, NumeroLote, "
                                "NumeroPedido, LineaPedido, Destino) VALUES (%1, %2, 'A1', %3, 'L%1', %4, %5, 'Taller')")
                     .arg(registro)
                     .arg(linea)
                     .arg(cantidad)
                     .arg(pedido)
                     .arg(lineaPedido));
    }
    // Order 1 of supplier 7: 1/1 TOR-10 pending, delivery 10/04, 4 received; 1/2 the operation
    // 12/3 (COMP-A) without delivery date, 1 received; 1/3 planned, delivery 01/06. Order 2 of
    // supplier 8: 2/1 finished, 2/2 "ÑANDU", 2/3 an operation without component, 2/4
    // cancelled. Order 3 of supplier 7, planned lines only: 3/1 TOR-10, delivery 01/07.
    void Lote()
    {
        // These eight lines are the base for the expected lists and counts below. With the default
        // filters five remain, ordered by supplier: 1/1, 1/2, 1/3 and 3/1 for supplier 7, then 2/3
        // for supplier 8. Adding or changing a line here alters the results of several tests.
        Pedido(1, 7);
        Linea(1, 1, QStringLiteral("TOR-10"), QStringLiteral("Pendiente"), 10, 2, Dia(4, 10), 7);
        Linea(1, 2, QStringLiteral("OF:12/3"), QStringLiteral("Pendiente"), 3, 5, QStringLiteral("NULL"), 7);
        Linea(1, 3, QStringLiteral("ARAND"), QStringLiteral("Previsto"), 5, 1, Dia(6, 1), 7);
        Pedido(2, 8);
        Linea(2, 1, QStringLiteral("TUERCA"), QStringLiteral("Terminado"), 4, 3, Dia(5, 20), 8);
        Linea(2, 2, QStringLiteral("ÑANDU"), QStringLiteral("Pendiente"), 1, 1, QStringLiteral("NULL"), 8);
        Linea(2, 3, QStringLiteral("OF:99/1"), QStringLiteral("Pendiente"), 2, 1, QStringLiteral("NULL"), 8);
        Linea(2, 4, QStringLiteral("ARAND"), QStringLiteral("Anulado"), 1, 1, QStringLiteral("NULL"), 8);
        Pedido(3, 7);
        Linea(3, 1, QStringLiteral("TOR-10"), QStringLiteral("Previsto"), 2, 2, Dia(7, 1), 7);
        Recepcion(100, 1, 1, 1, 4);
        Recepcion(101, 1, 1, 2, 1);
    }
    // The shown lines as "order/line", in order.
    QStringList Lineas() const
    {
        QStringList filas;
        TClientDataSet *d = consulta->ClientDataSet1;
        // A closed data set gives an empty list, the same answer as a query without rows; tests
        // that must tell the two apart check HayFilasCargadas() too.
        if (!d->Active()) return filas;
        for (d->First(); !d->Eof(); d->Next())
            filas << d->FieldByName(QStringLiteral("NumeroPedido"))->AsString() + u'/' + d->FieldByName(QStringLiteral("Linea"))->AsString();
        // Reading to the end leaves the cursor past the last row, so it goes back to the first
        // one. The row that was current before the call is not restored.
        d->First();
        return filas;
    }
    // Makes the given line current and returns false if it is not among the loaded rows, so
    // callers assert it before reading fields that would otherwise belong to another line.
    bool IrA(int pedido, int linea) const
    {
        TClientDataSet *d = consulta->ClientDataSet1;
        return d->Active() && d->Locate(QStringLiteral("NumeroPedido;Linea"), Variant::fromArray({Variant(pedido), Variant(linea)}));
    }

    // Taken once per test object, so the inserted dates and the expected texts agree on the year.
    const int anio = ObtenerAnio(Date());
    QPointer<TfCCOMDPED> consulta;
};

TEST_F(ConsultaLineasPedidoCompra, LaCreacionPreparaLosRangos)
{
    TfCCOMDPED &f = Abrir();
    const QString y = QString::number(anio);
    EXPECT_EQ(f.objectName(), "fCCOMDPED");
    EXPECT_EQ(f.windowTitle(), "Consulta de Detalle de Pedidos a Proveedor");
    EXPECT_TRUE(f.EditDesdeFEntrega->text().isEmpty());
    // The lower delivery bound starts empty and the upper one far in the future; together they let
    // lines through with or without a delivery date.
    EXPECT_EQ(f.EditHastaFEntrega->text(), "31/12/9940");
    EXPECT_EQ(f.EditDesdeFecha->text(), "01/01/" + y);
    EXPECT_EQ(f.EditHastaFecha->text(), "31/12/" + y);
    EXPECT_EQ(f.EditDesdeProveedor->text(), "0");
    EXPECT_EQ(f.EditHastaProveedor->text(), "999999999");
    EXPECT_TRUE(f.EditDesdeArticulo->text().isEmpty());
    // Thirty small z as upper bound stand above the usual capital codes, so the untouched range
    // works as "all articles" apart from the exception tested further on.
    EXPECT_EQ(f.EditHastaArticulo->text(), QString(30, u'z'));
    EXPECT_TRUE(f.PorProveedor->isChecked());
    EXPECT_TRUE(f.Pendientes->isChecked() && f.Previstos->isChecked());
    EXPECT_FALSE(f.Terminados->isChecked() || f.Anulados->isChecked());
    // The grid waits unbound for the first load.
    EXPECT_EQ(f.DBGrid1->DataSource(), nullptr);
    QStringList items;
    for (int i = 0; i < f.PopupMenu1->Items()->Count(); ++i) items << f.PopupMenu1->Items()->Items(i)->Caption();
    // The whole menu is compared, separators included, so adding, moving or renaming an entry
    // changes this list.
    EXPECT_EQ(items, (QStringList{"Filtrar Registros por Valor Contiene a...", "&Filtrar Registros...",
                                  "Filtrar Registros por Valor &Igual a...", "Filtrar Registros por Valor &Desde...",
                                  "Filtrar Registros por Valor &Hasta...", "-", "&Ver Detalle de Cantidad Recibida", "-",
                                  "&Restaurar Configuración Original Rejilla"}));
}

// One statement brings each line's received and pending quantities and its pending amount.
TEST_F(ConsultaLineasPedidoCompra, CantidadesDelServidorEnLaMismaSentencia)
{
    Lote();
    TfCCOMDPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    const QString sql = f.Query->SQLText();
    // The comparison is literal, including the runs of spaces, so even a new layout of the
    // statement makes it fail.
    EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT LP.*,       CASE WHEN LEFT(LP.CodigoArticulo, 3) = 'OF:'"))) << sql.toStdString();
    // The order number is cut from the article code: in 'OF:12/3' the slash is at position 6, so 6
    // - 4 = 2 characters from position 4 give '12'.
    EXPECT_TRUE(sql.contains(QStringLiteral("(SELECT CodigoComponente FROM OORDEN        WHERE NumeroOrden = "
                                            "SUBSTRING(LP.CodigoArticulo, 4, CHARINDEX('/', LP.CodigoArticulo) - 4)")));
    for (const char *funcion : {"dbo.fnPralix_CantidadPteRecibirPedido(NumeroPedido, Linea) as CantidadPendiente",
                                "dbo.fnPralix_CantidadRecibidaPedido(NumeroPedido, Linea) as CantidadRecibida",
                                "dbo.fnPralix_ImportePteRecibirPedido(NumeroPedido, Linea) as ImportePendiente"})
        EXPECT_TRUE(sql.contains(QString::fromLatin1(funcion))) << funcion;
    EXPECT_EQ(Lineas(), (QStringList{"1/1", "1/2", "1/3", "3/1", "2/3"}));
    ASSERT_TRUE(IrA(1, 1));
    const auto valor = [&](const char *campo) { return f.ClientDataSet1->FieldByName(QString::fromLatin1(campo))->AsFloat(); };
    EXPECT_EQ(valor("CantidadRecibida"), 4);
    EXPECT_EQ(valor("CantidadPendiente"), 6);
    EXPECT_EQ(valor("ImportePendiente"), 12);
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("NombreProveedor"))->AsString(), "Siete");
    // The name box shows the supplier of the current row, hence the check after IrA().
    EXPECT_EQ(f.EditNombreProveedor->text(), "Siete");
    EXPECT_EQ(f.DBGrid1->DataSource(), f.DataSource1);
}

// Covers the four combinations of empty and given delivery bounds. Lines without a delivery date
// stay in while at least one bound is empty and drop out once both are given.
TEST_F(ConsultaLineasPedidoCompra, RangoDeFechasDeEntrega)
{
    Lote();
    TfCCOMDPED &f = Abrir();
    const QString y = QString::number(anio);
    const struct
    {
        QString desde, hasta;
        QStringList lineas;
    } casos[] = {
        {QString(), QString(), {"1/2", "2/3"}},
        {QString(), "31/05/" + y, {"1/1", "1/2", "2/3"}},
        {"01/06/" + y, QString(), {"1/2", "1/3", "3/1", "2/3"}},
        {"01/04/" + y, "30/06/" + y, {"1/1", "1/3"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE((c.desde + u'-' + c.hasta).toStdString());
        f.EditDesdeFEntrega->setText(c.desde);
        f.EditHastaFEntrega->setText(c.hasta);
        f.pbAplicarClick(nullptr);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Lineas(), c.lineas);
    }
}

// Lines of manufacturing-order operations go by their component: the query compares the
// article range in capitals, the component again exactly; an operation without component
// passes only while the lower bound is empty, and a code beyond capital Z ("Ñ") is left out.
TEST_F(ConsultaLineasPedidoCompra, RangoDeArticulosYComponentes)
{
    Lote();
    TfCCOMDPED &f = Abrir();
    const struct
    {
        const char *desde, *hasta;
        QStringList lineas;
    } casos[] = {
        {"", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", {"1/1", "1/2", "1/3", "3/1", "2/3"}},
        {"TOR-10", "TOR-10", {"1/1", "3/1"}},
        {"tor-10", "tor-10", {"1/1", "3/1"}},
        {"COMP-A", "COMP-A", {"1/2"}},
        {"comp-a", "comp-a", {}},
        {"ÑANDU", "ÑANDU", {"2/2"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.desde);
        f.EditDesdeArticulo->setText(QString::fromUtf8(c.desde));
        f.EditHastaArticulo->setText(QString::fromUtf8(c.hasta));
        f.pbAplicarClick(nullptr);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Lineas(), c.lineas);
    }
    // The operation's line shows its component, in blue.
    f.EditDesdeArticulo->clear();
    f.EditHastaArticulo->setText(QString(30, u'z'));
    f.pbAplicarClick(nullptr);
    ASSERT_TRUE(IrA(1, 2));
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("CodigoArticulo2"))->AsString(), "COMP-A");
    EXPECT_TRUE(f.ArticuloResaltado());
    ASSERT_TRUE(IrA(1, 1));
    EXPECT_FALSE(f.ArticuloResaltado());
}

// A planned line counts only when its order is planned as a whole (order 3), not beside lines
// already ordered (order 1).
TEST_F(ConsultaLineasPedidoCompra, LineasPrevistasEnLosTotales)
{
    Lote();
    TfCCOMDPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    ASSERT_EQ(Lineas(), (QStringList{"1/1", "1/2", "1/3", "3/1", "2/3"}));
    // Builds the expected caption with the program's own numeric templates, 1 for quantities and 3
    // for the amount, plus the trailing space the panels show.
    const auto texto = [](int plantilla, double v) { return FormatFloat(PlantillasNumericas[plantilla], v) + u' '; };
    double importe = 0;
    for (const auto &[p, l] : {std::pair{1, 1}, {1, 2}, {3, 1}, {2, 3}}) {
        ASSERT_TRUE(IrA(p, l));
        importe += f.ClientDataSet1->FieldByName(QStringLiteral("ImportePendiente"))->AsFloat();
    }
    EXPECT_EQ(f.EditTotalCantidadPedida->Caption(), texto(1, 10 + 3 + 2 + 2));
    EXPECT_EQ(f.EditTotalCantidadRecibida->Caption(), texto(1, 5));
    EXPECT_EQ(f.EditTotalCantidadPendiente->Caption(), texto(1, 6 + 2 + 2 + 2));
    EXPECT_EQ(f.EditTotalImportePendiente->Caption(), texto(3, importe));
    // With the totals on display, this click sets the four panels back to zero.
    f.pbTotales->click();
    for (TPanel *p : {f.EditTotalCantidadPedida, f.EditTotalCantidadRecibida, f.EditTotalCantidadPendiente})
        EXPECT_EQ(p->Caption(), texto(1, 0));
    EXPECT_EQ(f.EditTotalImportePendiente->Caption(), texto(3, 0));
}

TEST_F(ConsultaLineasPedidoCompra, DetalleDeCantidadRecibida)
{
    Lote();
    Recepcion(101, 2, 1, 1, 2);
    TfCCOMDPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    DetalleMostrado visto;
    // Picks the columns to read by position: register, line, delivery note and quantity. A row
    // therefore reads "100 1 ALB-100 4"; changing the column order means changing these indexes.
    LeerDetalleAlMostrar(visto, {0, 1, 3, 5});
    // A pending line: its own receipts.
    ASSERT_TRUE(IrA(1, 1));
    f.VerDetalledeCantidadRecibida1->OnClick(f.VerDetalledeCantidadRecibida1);
    EXPECT_EQ(visto.titulo, "Detalle de Entradas del Pedido/Línea: 1/1") << dialogos.join(u'\n').toStdString();
    QStringList columnas;
    // Keeps the first two parts, title and field name, and drops anything that follows a second
    // colon.
    for (const QString &c : visto.columnas) columnas << c.section(u':', 0, 1);
    EXPECT_EQ(columnas, (QStringList{"R.Entrada:NumeroRegistro", "Línea:Linea", "Fecha:Fecha", "Albarán:NumeroAlbaran",
                                     "AL:CodigoAlmacenEntrada", "Cantidad:Cantidad", "Lote:NumeroLote", "N.Factura:NumeroFactura",
                                     "Versión:Version", "Destino:Destino"}));
    EXPECT_EQ(visto.filas, (QStringList{"100 1 ALB-100 4", "101 2 ALB-101 2"}));
    // A planned line: every receipt of its order.
    ASSERT_TRUE(IrA(1, 3));
    f.VerDetalledeCantidadRecibida1->OnClick(f.VerDetalledeCantidadRecibida1);
    EXPECT_EQ(visto.titulo, "Detalle de Entradas del Pedido/Línea: 1/3");
    EXPECT_EQ(visto.filas.size(), 3);
    EXPECT_TRUE(visto.filas.contains("101 1 ALB-101 1"));
    EXPECT_EQ(visto.vecesMostrado, 2);
    // A statement that cannot open: the warning alone, without the server's words.
    Ejecutar(QStringLiteral("DROP TABLE LENTRADA"));
    dialogos.clear();
    f.VerDetalledeCantidadRecibida1->OnClick(f.VerDetalledeCantidadRecibida1);
    EXPECT_EQ(Textos(), QStringList{"¡Imposible ejecutar la sentencia SQL!"});
    // The count stays at 2, so no detail window opened after the warning.
    EXPECT_EQ(visto.vecesMostrado, 2);
}

// The order entry opens on the current line's order.
TEST_F(ConsultaLineasPedidoCompra, AccesoAlPedidoDeLaLinea)
{
    RegistrarClaseFormulario<TfCCOMPEDI>(QStringLiteral("TfCCOMPEDI"));
    Lote();
    TfCCOMDPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    // A line of order 2 is used so that an entry form resting on its first order would not pass.
    ASSERT_TRUE(IrA(2, 3));
    f.pbAccederA_InformeInspeccion->click();
    const QList<TfCCOMPEDI *> entradas = EntradasPedidoVisibles();
    ASSERT_EQ(entradas.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(entradas[0]->Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(), 2);
}

// As the article master opens it: the article's range, the last 365 days up to the end of the
// month, ordered by delivery date, planned, pending and finished lines.
TEST_F(ConsultaLineasPedidoCompra, AbiertaComoElMaestroDeArticulos)
{
    RegistrarClaseFormulario<TfCCOMDPED>(QStringLiteral("TfCCOMDPED"));
    const QDate hoy = QDate::currentDate();
    const QDate finMes(hoy.year(), hoy.month(), hoy.daysInMonth());
    // The older date lies 400 days before the end of the month, 35 days below the lower bound of
    // 365. The recent one, ten days ago, is inside the range on whatever day the test runs.
    const QString reciente = Sql(hoy.addDays(-10)), antigua = Sql(finMes.addDays(-400));
    Pedido(5, 7);
    Linea(5, 1, QStringLiteral("COMP-A"), QStringLiteral("Terminado"), 1, 1, Sql(hoy.addDays(5)), 7, reciente);
    // This line can enter only through its component: operation 12/3 makes COMP-A.
    Linea(5, 2, QStringLiteral("OF:12/3"), QStringLiteral("Previsto"), 1, 1, Sql(hoy.addDays(2)), 7, reciente);
    Linea(5, 3, QStringLiteral("COMP-A"), QStringLiteral("Pendiente"), 1, 1, QStringLiteral("NULL"), 7, reciente);
    Linea(5, 4, QStringLiteral("COMP-A"), QStringLiteral("Anulado"), 1, 1, Sql(hoy), 7, reciente);
    Linea(5, 5, QStringLiteral("TOR-10"), QStringLiteral("Pendiente"), 1, 1, Sql(hoy), 7, reciente);
    // Shares its order with the lines that are found and differs in its own date, which shows that
    // the date range looks at the line and not at the order header.
    Linea(5, 6, QStringLiteral("COMP-A"), QStringLiteral("Pendiente"), 1, 1, Sql(hoy), 7, antigua);

    // Opens the form by class name as other modules do, which needs the registration above.
    // Keeping the result in the fixture's pointer lets TearDown delete it.
    consulta = qobject_cast<TfCCOMDPED *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMDPED"), QStringLiteral("fCCOMDPED")));
    ASSERT_NE(consulta, nullptr) << dialogos.join(u'\n').toStdString();
    TfCCOMDPED &f = *consulta;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    f.EditDesdeArticulo->setText(QStringLiteral("COMP-A"));
    f.EditHastaArticulo->setText(QStringLiteral("COMP-A"));
    f.EditDesdeFecha->setText(finMes.addDays(-365).toString(formato));
    f.EditHastaFecha->setText(finMes.toString(formato));
    f.pbAplicarClick(nullptr);
    f.PorFechaEntrega->click();
    for (TCheckBox *c : {f.Previstos, f.Pendientes, f.Terminados})
        if (!c->isChecked()) c->click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.NombreIndice, "PorFechaEntrega");
    // The line without a delivery date comes first, then those due in two and in five days.
    EXPECT_EQ(Lineas(), (QStringList{"5/3", "5/2", "5/1"}));
}

// Bad input warns or selects nothing; it never breaks the statement nor loses the rows.
TEST_F(ConsultaLineasPedidoCompra, EntradasIncorrectas)
{
    Lote();
    TfCCOMDPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    ASSERT_EQ(Lineas().size(), 5);
    // The last argument lets the shared check read the loaded lines again around each bad value.
    // An empty order date is an error here, unlike an empty delivery date, which means an open
    // bound.
    ComprobarEntradasIncorrectas(
        f, dialogos,
        {
            {f.EditDesdeFEntrega, "31/02/2025", "A|¡La fecha de Desde Fecha Entrega es incorrecta! Repita por favor."},
            {f.EditHastaFEntrega, "mañana", "A|¡La fecha de Hasta Fecha Entrega es incorrecta! Repita por favor."},
            {f.EditDesdeProveedor, "abc", "A|¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
            {f.EditHastaProveedor, "7; DROP TABLE LPEDIDOC", "A|¡El valor de Hasta Proveedor es incorrecto! Repita por favor."},
            {f.EditDesdeFecha, "", "A|¡La fecha de Desde Fecha es incorrecta! Repita por favor."},
            {f.EditHastaFecha, "1/13/2025", "A|¡La fecha de Hasta Fecha es incorrecta! Repita por favor."},
        },
        [this] { return Lineas(); });
    // The delivery dates are checked first.
    f.EditDesdeProveedor->setText(QStringLiteral("x"));
    // Two boxes are wrong at once, yet a single message is expected: the check stops at the first
    // error.
    f.EditHastaFEntrega->setText(QStringLiteral("x"));
    dialogos.clear();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Textos(), QStringList{"¡La fecha de Hasta Fecha Entrega es incorrecta! Repita por favor."});
    // Both boxes return to valid values; otherwise the cases below would end in a warning before
    // reaching the query.
    f.EditDesdeProveedor->setText(QStringLiteral("0"));
    f.EditHastaFEntrega->setText(QStringLiteral("31/12/9940"));
    // Reversed bounds and quotes select nothing; operations written with text load as well.
    Linea(1, 4, QStringLiteral("OF:AB/C"), QStringLiteral("Pendiente"), 1, 1, QStringLiteral("NULL"), 7);
    // This code has no slash, so the search for it gives 0 and the length of the order number
    // would be 0 - 4 = -4. In 'OF:AB/C' the cut works but yields letters where a number is
    // expected. Both lines must still load.
    Linea(1, 5, QStringLiteral("OF:12"), QStringLiteral("Pendiente"), 1, 1, QStringLiteral("NULL"), 7);
    const struct
    {
        TEdit *desde, *hasta;
        const char *d, *h;
        QStringList lineas;
    } casos[] = {
        {f.EditDesdeProveedor, f.EditHastaProveedor, "8", "7", {}},
        {f.EditDesdeArticulo, f.EditHastaArticulo, "TOR-10", "ARAND", {}},
        {f.EditDesdeArticulo, f.EditHastaArticulo, "O'NEIL", "O'NEIL", {}},
        {f.EditDesdeArticulo, f.EditHastaArticulo, "", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", {"1/1", "1/2", "1/3", "1/4", "1/5", "3/1", "2/3"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.d);
        // The previous bounds are kept and put back after the case, so each case narrows just one
        // range.
        const QString d = c.desde->text(), h = c.hasta->text();
        c.desde->setText(QString::fromUtf8(c.d));
        c.hasta->setText(QString::fromUtf8(c.h));
        dialogos.clear();
        f.pbAplicarClick(nullptr);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString() << f.Query->SQLText().toStdString();
        // Expected even in the cases with no lines: an empty result still counts as a completed
        // load.
        EXPECT_TRUE(f.HayFilasCargadas());
        EXPECT_EQ(Lineas(), c.lineas);
        c.desde->setText(d);
        c.hasta->setText(h);
    }
    // The eight lines of Lote() plus the two added above: none of the texts typed into the boxes
    // removed a row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), "10");
    // No state ticked: the warning, and the rows stay.
    f.Previstos->click();
    ASSERT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Taken after the planned lines are gone, so the comparison below shows that unticking the
    // last state leaves this list untouched.
    const QStringList pendientes = Lineas();
    f.Pendientes->click();
    EXPECT_EQ(Textos(), QStringList{"¡Debe seleccionar al menos una Situación!"});
    EXPECT_EQ(Lineas(), pendientes);
}

// Every state ticked: planned lines green, finished red, cancelled grey and the component of
// an operation blue; the picture is kept when KRM_CAPTURAS names a folder.
TEST_F(ConsultaLineasPedidoCompra, ColoresDeLasLineas)
{
    Lote();
    TfCCOMDPED &f = Abrir();
    // setChecked() does not emit Qt's clicked signal, so the explicit apply below brings in the
    // finished and cancelled lines.
    f.Terminados->setChecked(true);
    f.Anulados->setChecked(true);
    f.pbAplicarClick(nullptr);
    const struct
    {
        int pedido, linea;
        QColor color;
        bool azul;
    } casos[] = {
        {1, 1, QColor(), false},
        {1, 2, QColor(), true},
        {1, 3, QColor(0x00, 0x80, 0x00), false},
        {2, 1, QColor(255, 0, 0), false},
        {2, 4, QColor(0x80, 0x80, 0x80), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pedido * 10 + c.linea);
        ASSERT_TRUE(IrA(c.pedido, c.linea));
        EXPECT_EQ(f.ColorFila(), c.color);
        EXPECT_EQ(f.ArticuloResaltado(), c.azul);
    }
    // Goes back to the first row so that the picture does not depend on the last case checked.
    f.ClientDataSet1->First();
    f.show();
    const QImage imagen = CapturarWidget(f, QStringLiteral("CCOMDPED"), QSize(1180, 620));
    EXPECT_FALSE(imagen.isNull());
    // The exit button and the supplier's name follow the form's width.
    for (const int ancho : {1180, 1300}) {
        f.resize(ancho, 620);
        // QRect::right() is left + width - 1, hence the + 1 to get the real edge. At width 1180
        // the edge must be at 1172, which leaves a margin of 8, and the second width shows that
        // the margin holds when the form grows.
        EXPECT_EQ(f.pbSalir->geometry().right() + 1, ancho - 8);
        EXPECT_EQ(f.EditNombreProveedor->geometry().right() + 1, ancho - 8);
    }
}

} // namespace
