// The purchase-order query: large results, the situation boxes, the valuation in the base
// currency or in each order's own one, sorting by a title, the user's filters, the totals, the
// order detail and the access to the order entry.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMCPED.h"
#include "purchasing/Ccompedi.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/ConsultaPrueba.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>

namespace {

// Works the purchase-order query form and compares its rows, colours, totals and messages with
// orders written straight into the database. Pedido writes an order's heading and Linea its lines,
// from which the totals are calculated; CuatroPedidos is the set that most tests share. Abrir then
// creates the form, and the query runs when Apply or one of the situation or valuation boxes is
// clicked. Answers to questions must be queued in respuestas before the step that asks them.
// TearDown also removes the order entry forms that a test may have opened from the query.
class ConsultaPedidos : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        abreviaturaBase = AbreviaturaMonedaBase;
        AbreviaturaMonedaBase = QStringLiteral("EUR");
        CrearTablas({QStringLiteral("ARTICULO")});
        // The currencies are replaced, not added to, so codes 1 and 2 mean euros and dollars here
        // whatever the table held.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES "
                                "(1, 'Euro', 'EUR', 2, 1), (2, 'Dólar', 'USD', 2, 1.25)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Siete', 'Normal'), "
                                "(8, 'Ocho', 'Normal')"));
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        // Deleting a form deletes its widgets: the forms are gathered first.
        QList<QPointer<TfCCOMPEDI>> entradas;
        // The fixture keeps no pointer to the entry forms opened by the access button, so they are
        // found among the application's widgets. Guarded pointers cover the case where deleting
        // one form takes a later one in the list with it.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *f = qobject_cast<TfCCOMPEDI *>(w)) entradas << f;
        for (const QPointer<TfCCOMPEDI> &f : entradas) delete f.data();
        // An empty factory replaces the one registered by the access test, so that the
        // registration does not carry over to later tests.
        RegistrarClaseFormulario(QStringLiteral("TfCCOMPEDI"), TFabricaFormulario());
        delete consulta.data();
        AbreviaturaMonedaBase = abreviaturaBase;
        FormulariosCompras::TearDown();
    }
    TfCCOMCPED &Abrir()
    {
        consulta = new TfCCOMCPED(QCoreApplication::instance());
        // Messages shown while the form is built are dropped, so tests compare just those caused
        // by their own steps.
        dialogos.clear();
        return *consulta;
    }
    // A date of the current year as the server stores it.
    QString Dia(int mes, int dia) const
    {
        // The quotes are part of the result, and month and day are padded to two digits: in 2025,
        // Dia(3, 1) gives '2025-03-01' with its quotes.
        return QStringLiteral("'%1-%2-%3'").arg(anio).arg(mes, 2, 10, QChar(u'0')).arg(dia, 2, 10, QChar(u'0'));
    }
    void Pedido(int numero, int proveedor, const QString &estado = QStringLiteral("Pendiente"), int moneda = 1,
                double cambio = 1, const QString &fecha = QString())
    {
        // The date marker has no quotes around it in the statement: Dia supplies them, and a
        // caller passing its own date must do so too.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, CodigoMoneda, Cambio, "
                                "NuestroPedido, Estado) VALUES (%1, %2, %3, 'Prov', %4, %5, 'NP', '%6')")
                     .arg(numero)
                     .arg(fecha.isEmpty() ? Dia(3, 1) : fecha)
                     .arg(proveedor)
                     .arg(moneda)
                     .arg(cambio)
                     .arg(estado));
    }
    void Linea(int numero, int linea, const QString &articulo, double importe, double iva)
    {
        // Marker %4 is used twice, so price and amount are equal, which fits the quantity of 1.
        // The line stays Pendiente whatever the order's state, so the lines cannot tell a finished
        // or cancelled order from a pending one.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, "
                                "Importe, PorcentajeIVA, PorcentajeRgo, Estado) VALUES (%1, %2, '%3', 'Línea', 1, %4, %4, %5, "
                                "0, 'Pendiente')")
                     .arg(numero)
                     .arg(linea)
                     .arg(articulo)
                     .arg(importe)
                     .arg(iva));
    }
    // Orders 1 (euros, 100 + 21%) and 2 (dollars at 1.25, 50 + 10%) of supplier 7, order 3
    // (euros, 100 + 21%) of supplier 8, finished, and order 4 of supplier 8, cancelled.
    void CuatroPedidos()
    {
        // With VAT the orders come to 121 euros, 55 dollars, 121 euros and 12.1 euros. The tie
        // between orders 1 and 3 is what lets the sorting test see the second sort field.
        Pedido(1, 7);
        Linea(1, 1, QStringLiteral("TOR-10"), 100, 21);
        Pedido(2, 7, QStringLiteral("Pendiente"), 2, 1.25);
        Linea(2, 1, QStringLiteral("ARAND"), 50, 10);
        Pedido(3, 8, QStringLiteral("Terminado"));
        Linea(3, 1, QStringLiteral("TUERCA"), 100, 21);
        Pedido(4, 8, QStringLiteral("Anulado"));
        Linea(4, 1, QStringLiteral("TUERCA"), 10, 21);
    }
    QStringList Pedidos() const
    {
        QStringList filas;
        TClientDataSet *d = consulta->ClientDataSet1;
        // A data set not yet opened gives the same empty list as a query without rows. The walk
        // below ends on the first row again, so a test must locate the row it wants afterwards.
        if (!d->Active()) return filas;
        for (d->First(); !d->Eof(); d->Next()) filas << d->FieldByName(QStringLiteral("NumeroPedido"))->AsString();
        d->First();
        return filas;
    }
    QString Importe(double valor) const { return FormatFloat(PlantillasNumericas[3], valor) + u' '; }

    const int anio = ObtenerAnio(Date());
    QString abreviaturaBase;
    QPointer<TfCCOMCPED> consulta;
};

TEST_F(ConsultaPedidos, LaCreacionPreparaLosRangos)
{
    TfCCOMCPED &f = Abrir();
    const QString y = QString::number(anio);
    EXPECT_EQ(f.objectName(), "fCCOMCPED");
    EXPECT_EQ(f.EditDesdeFPedido->text(), "01/01/" + y);
    EXPECT_EQ(f.EditHastaFPedido->text(), "31/12/" + y);
    for (TEdit *e : {f.EditDesdeProveedor, f.EditDesdePedido}) EXPECT_EQ(e->text(), "0");
    for (TEdit *e : {f.EditHastaProveedor, f.EditHastaPedido}) EXPECT_EQ(e->text(), "999999999");
    EXPECT_TRUE(f.PorProveedor->isChecked());
    EXPECT_TRUE(f.Pendientes->isChecked());
    EXPECT_FALSE(f.Terminados->isChecked() || f.Anulados->isChecked());
    EXPECT_TRUE(f.ValoracionEnMonedaBase->isChecked());
    EXPECT_TRUE(f.pbTotales->isChecked());
    EXPECT_FALSE(f.HayFilasCargadas());
}

TEST_F(ConsultaPedidos, LaSentenciaLlevaRangosEstadosYGrupos)
{
    // The category of the suppliers' analysis groups.
    if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET PerfilesCategoriasGA = 'Proveedor=ZONA'"));
    // The change went straight to the table, so the open parameter data set has to be refreshed
    // before the condition is built from it.
    ModuloDatos->ParamGenerales->Refresh();
    TfCCOMCPED &f = Abrir();
    EXPECT_EQ(f.windowTitle(), "Consulta de Pedidos a Proveedor");
    f.GruposAnalisisSeleccionados = QStringLiteral("ZONA|A|B");
    QString join, where;
    // The expected join and condition come from the module's own method, so the test checks where
    // they stand in the statement, not what they say. An empty condition would prove nothing about
    // the groups, so it stops the test.
    ModuloDatos->AsignaCondicionesSQLGA(f.GruposAnalisisSeleccionados, QStringLiteral("PROVEEDR=P.CodigoProveedor"), join, where);
    ASSERT_FALSE(where.isEmpty());
    f.EditDesdeFPedido->setText(QStringLiteral("1/1/2025"));
    f.EditHastaFPedido->setText(QStringLiteral("31/12/2025"));
    f.EditDesdePedido->setText(QStringLiteral("5"));
    f.Terminados->setChecked(true);
    f.Anulados->setChecked(true);
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(f.Query->SQLText(),
              QStringLiteral("SELECT P.*  FROM PEDIDOC P") + join
                  + QStringLiteral(" WHERE NumeroPedido >= 5   AND NumeroPedido <= 999999999   AND CodigoProveedor >= 0   AND "
                                   "CodigoProveedor <= 999999999   AND Fecha >= '01/01/2025 00:00:00'   AND Fecha <= "
                                   "'12/31/2025 00:00:00'   AND Estado IN ('Pendiente','Terminado','Anulado') AND ")
                  + where);
}

TEST_F(ConsultaPedidos, ResultadosGrandesPreguntan)
{
    for (int bloque = 0; bloque < 10; ++bloque) {
        QStringList filas;
        // Ten statements of 100 rows give the numbers 1 to 1000: the last is 9 * 100 + 100.
        for (int i = 1; i <= 100; ++i) filas << QStringLiteral("(%1, %2, 7, 1, 1, 'Pendiente')").arg(bloque * 100 + i).arg(Dia(3, 1));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, Estado) VALUES ")
                 + filas.join(u','));
    }
    TfCCOMCPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.ClientDataSet1->RecordCount(), 1000);
    Pedido(1001, 7);
    // 1000 rows loaded without a question; order 1001 brings it up. The answer is queued first
    // because the question is asked inside pbAplicarClick. NO leaves the form without rows, not
    // with the 1000 loaded before.
    respuestas = QStringList{"NO"};
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{"C|¡El número de registros es demasiado grande!. Debería ajustar la selección a un rango "
                                    "menor. ¿Desea continuar en cualquier caso?"});
    EXPECT_FALSE(f.HayFilasCargadas());
    EXPECT_TRUE(f.DBGrid1->CellText(0, 0).isEmpty());
}

TEST_F(ConsultaPedidos, SituacionesYColores)
{
    CuatroPedidos();
    // Order 5 is planned, a state that no box stands for, so it must stay out of the lists below.
    Pedido(5, 7, QStringLiteral("Previsto"));
    TfCCOMCPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Pedidos(), (QStringList{"1", "2"}));
    // Each box runs the query again.
    f.Terminados->click();
    f.Anulados->click();
    EXPECT_EQ(Pedidos(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const std::pair<int, QColor> colores[] = {{1, QColor()}, {3, QColor(255, 0, 0)}, {4, QColor(0x80, 0x80, 0x80)}};
    for (const auto &[numero, color] : colores) {
        ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroPedido"), Variant(numero)));
        EXPECT_EQ(f.ColorFila(), color) << numero;
    }
    // No box loads a planned order; one among the rows would be drawn green.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroPedido"), Variant(2)));
    // The state is changed in the loaded rows alone; order 2 is still pending in the table.
    // Read-only is lifted for the edit and set again before the form is used further.
    f.ClientDataSet1->SetReadOnly(false);
    f.ClientDataSet1->Edit();
    f.ClientDataSet1->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Previsto"));
    f.ClientDataSet1->Post();
    f.ClientDataSet1->SetReadOnly(true);
    EXPECT_EQ(f.ColorFila(), QColor(0x00, 0x80, 0x00));
    f.ClientDataSet1->First();
    CapturarWidget(f, QStringLiteral("CCOMCPED"), QSize(1180, 620));
    // Unticking the last box warns once and keeps the rows loaded.
    f.Pendientes->click();
    f.Terminados->click();
    EXPECT_EQ(Pedidos(), QStringList{"4"});
    // With no box left there is no state to ask for, so the form warns and leaves order 4 in
    // place.
    f.Anulados->click();
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos una Situación!"});
    EXPECT_EQ(Pedidos(), QStringList{"4"});
}

// A range that does not pass its check warns and keeps the rows loaded; reversed bounds select
// nothing.
TEST_F(ConsultaPedidos, EntradasIncorrectas)
{
    CuatroPedidos();
    TfCCOMCPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    ASSERT_EQ(Pedidos(), (QStringList{"1", "2"}));
    // An empty date is refused as well as an impossible one. A number followed by other text is
    // refused whole, not cut down to its leading digits.
    ComprobarEntradasIncorrectas(
        f, dialogos,
        {
            {f.EditDesdeFPedido, "31/02/2025", "A|¡La fecha de Desde Fecha Pedido es incorrecta! Repita por favor."},
            {f.EditHastaFPedido, "", "A|¡La fecha de Hasta Fecha Pedido es incorrecta! Repita por favor."},
            {f.EditDesdeProveedor, "abc", "A|¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
            {f.EditHastaPedido, "7; DROP TABLE PEDIDOC", "A|¡El valor de Hasta Nº Pedido es incorrecto! Repita por favor."},
            {f.EditDesdePedido, "1'", "A|¡El valor de Desde Nº Pedido es incorrecto! Repita por favor."},
        },
        [this] { return Pedidos(); });
    dialogos.clear();
    // Each bound is a valid number, so no warning comes; the query runs, and its condition from 2
    // up to 1 matches nothing. HayFilasCargadas is true all the same: it says that a result is
    // loaded, not that it has rows.
    f.EditDesdePedido->setText(QStringLiteral("2"));
    f.EditHastaPedido->setText(QStringLiteral("1"));
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(f.HayFilasCargadas());
    EXPECT_TRUE(Pedidos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), "4");
}

TEST_F(ConsultaPedidos, ValoracionEnMonedaBaseOEnLaDelPedido)
{
    CuatroPedidos();
    TfCCOMCPED &f = Abrir();
    f.PorNumeroPedido->setChecked(true);
    f.Terminados->setChecked(true);
    f.pbAplicarClick(nullptr);
    TTotalesPedidoC base2;
    // The converted figures of order 2 come from the purchasing module, so the test checks that
    // the form shows the module's result, without fixing how the rate is applied or rounded.
    MDCompras->CalculaTotalesPedido(2, true, base2);
    // In its own currency order 2 comes to 50 + 10% = 55. If the conversion also gave 55, the
    // totals before and after the click could not be told apart.
    ASSERT_NE(base2.TotalPedido, 55);
    const QString linea2 = QStringLiteral("2 EUR ") + QString::number(base2.BaseImponible) + u' ' + QString::number(base2.TotalPedido);
    const auto filas = [&] {
        QStringList r;
        for (f.ClientDataSet1->First(); !f.ClientDataSet1->Eof(); f.ClientDataSet1->Next()) {
            QStringList v;
            for (const char *n : {"NumeroPedido", "AbreviaturaMoneda"})
                v << f.ClientDataSet1->FieldByName(QString::fromLatin1(n))->AsString();
            for (const char *n : {"BaseImponible", "TotalPedido"})
                v << QString::number(f.ClientDataSet1->FieldByName(QString::fromLatin1(n))->AsFloat());
            r << v.join(u' ');
        }
        return r;
    };
    EXPECT_EQ(filas(), (QStringList{"1 EUR 100 121", linea2, "3 EUR 100 121"}));
    // The box runs the query again, each order in its own currency.
    f.ValoracionEnMonedaBase->click();
    EXPECT_EQ(filas(), (QStringList{"1 EUR 100 121", "2 USD 50 55", "3 EUR 100 121"}));
    // The walk in filas does not return to the first row, so the cursor is still where it ended,
    // on order 3 with 121.
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("TotalPedido"))->DisplayText(), FormatFloat(QStringLiteral("#,###.##"), 121));
}

TEST_F(ConsultaPedidos, OrdenPorTituloYTotales)
{
    CuatroPedidos();
    TfCCOMCPED &f = Abrir();
    f.Terminados->setChecked(true);
    f.ValoracionEnMonedaBase->setChecked(false);
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(f.NombreIndice, "PorProveedor");
    // Euros and dollars are not added up.
    EXPECT_TRUE(f.EditTotalBaseImponible->Caption().isEmpty());
    EXPECT_TRUE(f.EditTotalTotalPedido->Caption().isEmpty());
    TColumn *total = f.DBGrid1->Columns()[6];
    // The column is taken by position, so its title is checked before it is clicked.
    ASSERT_EQ(total->Title().Caption(), "Total Pedido");
    // The first click sorts downwards on both fields: orders 3 and 1 tie at 121 and the higher
    // number goes first, with the 55 of order 2 last. The second click turns the whole order
    // round, giving 2, 1, 3.
    f.DBGrid1->OnTitleClick(total);
    EXPECT_EQ(f.CamposIndice, "TotalPedido;NumeroPedido");
    EXPECT_EQ(Pedidos(), (QStringList{"3", "1", "2"}));
    f.DBGrid1->OnTitleClick(total);
    EXPECT_EQ(Pedidos(), (QStringList{"2", "1", "3"}));
    // Orders of one currency are added up.
    f.EditDesdeProveedor->setText(QStringLiteral("8"));
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(f.EditTotalBaseImponible->Caption(), Importe(100));
    EXPECT_EQ(f.EditTotalTotalPedido->Caption(), Importe(121));
    // In the base currency every order is.
    f.EditDesdeProveedor->setText(QStringLiteral("0"));
    // This click switches the valuation and runs the query, so the wider supplier range takes
    // effect too.
    f.ValoracionEnMonedaBase->click();
    TTotalesPedidoC base2;
    MDCompras->CalculaTotalesPedido(2, true, base2);
    EXPECT_EQ(f.EditTotalBaseImponible->Caption(), Importe(200 + base2.BaseImponible));
    EXPECT_EQ(f.EditTotalTotalPedido->Caption(), Importe(242 + base2.TotalPedido));
    // With the button up the panels show 0.
    f.pbTotales->click();
    EXPECT_FALSE(f.pbTotales->isChecked());
    EXPECT_EQ(f.EditTotalBaseImponible->Caption(), Importe(0));
    EXPECT_EQ(f.EditTotalTotalPedido->Caption(), Importe(0));
}

TEST_F(ConsultaPedidos, FiltroPorValorYSuCancelacion)
{
    CuatroPedidos();
    TfCCOMCPED &f = Abrir();
    f.Terminados->setChecked(true);
    f.pbAplicarClick(nullptr);
    ASSERT_EQ(f.ClientDataSet1->RecordCount(), 3);
    // The filter acts on the selected column; index 2 is the supplier code, as the filter text
    // below shows.
    f.DBGrid1->SetSelectedIndex(2);
    respuestas = QStringList{"8"};
    f.FiltrarRegistrosporValorIgualA->OnClick(f.FiltrarRegistrosporValorIgualA);
    EXPECT_EQ(f.ClientDataSet1->Filter(), "(CodigoProveedor = '8')");
    EXPECT_EQ(Pedidos(), QStringList{"3"});
    // The filter stays on the reloaded rows.
    Pedido(6, 8);
    // Order 6 is pending and of supplier 8, so it passes both the query and the filter; orders 1
    // and 2 stay hidden.
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Pedidos(), (QStringList{"3", "6"}));
    f.CancelarFiltros1->OnClick(f.CancelarFiltros1);
    EXPECT_TRUE(f.ClientDataSet1->Filter().isEmpty());
    EXPECT_EQ(Pedidos(), (QStringList{"1", "2", "3", "6"}));
}

TEST_F(ConsultaPedidos, MenuYDetalleDelPedido)
{
    // The date is fixed because the detail's title contains it. The range edits then have to be
    // set to 2026, as they start with the current year.
    Pedido(12, 7, QStringLiteral("Pendiente"), 1, 1, QStringLiteral("'2026-03-15'"));
    Linea(12, 1, QStringLiteral("TOR-10"), 100, 21);
    TfCCOMCPED &f = Abrir();
    QStringList items;
    for (int i = 0; i < f.PopupMenu1->Items()->Count(); ++i) items << f.PopupMenu1->Items()->Items(i)->Caption();
    // The kernel's own filter item comes first.
    EXPECT_EQ(items, (QStringList{"Filtrar Registros por Valor Contiene a...", "&Filtrar Registros...", "Filtrar Registros por Valor &Igual a...",
                                  "Filtrar Registros por Valor &Desde...", "Filtrar Registros por Valor &Hasta...",
                                  "Cancelar Filtros", "-", "&Ver Detalle de Pedido", "-",
                                  "&Restaurar Configuración Original Rejilla"}));
    f.EditDesdeFPedido->setText(QStringLiteral("1/1/2026"));
    f.EditHastaFPedido->setText(QStringLiteral("31/12/2026"));
    f.pbAplicarClick(nullptr);
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroPedido"), Variant(12)));
    DetalleMostrado visto;
    // The reader is installed before the menu item runs, since the viewer is modal. Columns 1 and
    // 6 are the article and the amount.
    LeerDetalleAlMostrar(visto, {1, 6});
    f.VerDetalledePedido1->OnClick(f.VerDetalledePedido1);
    EXPECT_EQ(visto.titulo, "Detalle del Pedido: 12 de Fecha: 15/03/2026") << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(visto.columnas, (QStringList{"Lín:Linea:25", "Articulo:CodigoArticulo:75", "C.Alternativo:CodigoAlternativo:75",
                                           "Descripción:Descripcion:200", "Cantidad:Cantidad:47", "Precio:Precio:47",
                                           "Importe:Importe:64", "Estado:Estado:51"}));
    EXPECT_EQ(visto.filas, QStringList{"TOR-10 100"});
}

TEST_F(ConsultaPedidos, AccesoAUnPedidoBorradoEntretanto)
{
    // The entry form is registered under its class name before the click, so that the access
    // button can open it.
    RegistrarClaseFormulario<TfCCOMPEDI>(QStringLiteral("TfCCOMPEDI"));
    CuatroPedidos();
    TfCCOMCPED &f = Abrir();
    f.pbAplicarClick(nullptr);
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroPedido"), Variant(2)));
    const auto entradas = [] {
        QList<TfCCOMPEDI *> r;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *p = qobject_cast<TfCCOMPEDI *>(w); p && p->isVisible()) r << p;
        return r;
    };
    f.pbAccederA_IntroduccionPedido->click();
    ASSERT_EQ(entradas().size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(entradas()[0]->Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(), 2);
    // The first entry form has to go, or it would still be counted after the second click.
    delete entradas()[0];
    // The query keeps its loaded row, so the button still has order 2 to ask for although the
    // table no longer holds it; no entry form may then be left visible.
    Ejecutar(QStringLiteral("DELETE FROM PEDIDOC WHERE NumeroPedido = 2"));
    f.pbAccederA_IntroduccionPedido->click();
    EXPECT_TRUE(entradas().isEmpty());
}

} // namespace
