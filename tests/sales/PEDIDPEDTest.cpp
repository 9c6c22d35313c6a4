// The customer order lines query: its statement and the delivery-date range, bad ranges, lines
// placed with a supplier, the pending amount in the order's currency, and the finishing of the
// selected lines with the order's state recomputed.
#include "PedipediPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "sales/PEDIDPED.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/ConsultaPrueba.h"

#include <QPointer>
#include <QRadioButton>

namespace {

// Drives the customer order lines form against test tables: rows are written by SQL, the form is
// opened, its filters are set and its handlers or widgets are fired, and the outcome is read back
// from the form's dataset, from the tables and from the recorded dialogs. The fixture holds the
// one open form, which the row helpers use, so a test must open it before listing or seeking rows.
// Those helpers share the form's dataset cursor, and the row left current matters to the checks
// that follow. Dialogs gather in `dialogos` and scripted replies are taken from `respuestas`, so
// both are prepared before the action under test.
class ConsultaLineasPedido : public FormularioPedidosCliente
{
protected:
    // The base SetUp can skip or fail, and gtest does not stop the derived SetUp by itself, hence
    // the check before creating the extra tables.
    void SetUp() override
    {
        FormularioPedidosCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("LPEDIDOC"), QStringLiteral("ALBARAN"), QStringLiteral("PEDIDOC"), QStringLiteral("PARAALMA")});
    }
    // The form is deleted before the base fixture takes down what it set up. If a test already
    // destroyed the form, the QPointer is null and the delete does nothing.
    void TearDown() override
    {
        delete consulta.data();
        FormularioPedidosCliente::TearDown();
    }
    // The application object is the form's parent, so without the delete in TearDown it would
    // outlive the test. Dialogs recorded up to this point are dropped, so later checks see only
    // what the test itself causes. Call it once per test: only the last form opened is tracked.
    TfPEDIDPED &AbrirConsulta()
    {
        consulta = new TfPEDIDPED(QCoreApplication::instance());
        dialogos.clear();
        return *consulta;
    }
    // Dates are passed as ISO text, year first, unlike the day/month/year typed into the form's
    // edits.
    void FechaEntrega(int numero, int linea, const QString &fecha)
    {
        Ejecutar(QStringLiteral("UPDATE LPEDIDO SET FechaEntrega = '%1' WHERE NumeroRegistro = %2 AND Linea = %3")
                     .arg(fecha)
                     .arg(numero)
                     .arg(linea));
    }
    // Gives the loaded rows as "order/line", for example "12/3", in dataset order, so comparisons
    // also check the sorting. A dataset that is not open gives the same empty list as one without
    // rows. The cursor ends on the first row, so any earlier position is lost.
    QStringList Lineas() const
    {
        QStringList filas;
        TClientDataSet *d = consulta->ClientDataSet1;
        if (!d->Active()) return filas;
        for (d->First(); !d->Eof(); d->Next())
            filas << d->FieldByName(QStringLiteral("NumeroRegistro"))->AsString() + u'/'
                      + d->FieldByName(QStringLiteral("Linea"))->AsString();
        d->First();
        return filas;
    }
    // Leaves the cursor on the row found, which row-dependent calls such as ColorFila and the grid
    // selection then use. When the row is missing the cursor is left at the end, so callers assert
    // the result before going on.
    bool IrA(int numero, int linea) const
    {
        TClientDataSet *d = consulta->ClientDataSet1;
        for (d->First(); !d->Eof(); d->Next())
            if (d->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger() == numero
                && d->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea)
                return true;
        return false;
    }
    // Reads the table itself, not the form's rows, so it shows what was really stored even after
    // the line has left the query. A missing line gives an empty string instead of an index
    // failure.
    QString EstadoLinea(int numero, int linea)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = %1 AND Linea = %2").arg(numero).arg(linea))
            .value(0);
    }

    QPointer<TfPEDIDPED> consulta;
};

TEST_F(ConsultaLineasPedido, CreacionYRangoDeFechasDeEntrega)
{
    Pedido(12);
    LineaPedido(12, 1);
    LineaPedido(12, 2);
    LineaPedido(12, 3);
    // Every line starts without a delivery date, then two get one: 12/1 stays undated, 12/2 falls
    // in November and 12/3 in December.
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET FechaEntrega = NULL"));
    FechaEntrega(12, 2, QStringLiteral("2026-11-10"));
    FechaEntrega(12, 3, QStringLiteral("2026-12-20"));
    TfPEDIDPED &f = AbrirConsulta();
    EXPECT_EQ(f.windowTitle(), "Consulta de Detalle de Pedidos de Cliente");
    EXPECT_EQ(f.objectName(), "fPEDIDPED");
    EXPECT_EQ(f.EditDesdeFEntrega->text(), "");
    EXPECT_EQ(f.EditHastaFEntrega->text(), "31/12/9940");
    EXPECT_EQ(f.EditDesdeFecha->text(), "01/01/1990");
    EXPECT_EQ(f.EditHastaFecha->text(), "31/12/9940");
    EXPECT_EQ(f.EditDesdeCliente->text(), "0");
    EXPECT_EQ(f.EditHastaCliente->text(), "999999999");
    EXPECT_TRUE(f.PorCliente->isChecked() && f.Pendientes->isChecked());
    EXPECT_FALSE(f.Previstos->isChecked() || f.Terminados->isChecked() || f.Anulados->isChecked());
    EXPECT_FALSE(f.pbCancelar_DarPorTerminadas->isEnabled());
    EXPECT_FALSE(f.HayFilasCargadas());
    // An empty end lets undated lines through. With only the upper end at 30/11/2026, 12/1 passes
    // undated and 12/2 by its date; with only the lower end at 1/12/2026, 12/1 and 12/3 pass. Both
    // ends empty leave just the undated 12/1, and both filled leave it out, so November gives 12/2
    // alone.
    const struct
    {
        const char *desde, *hasta;
        QStringList lineas;
    } casos[] = {{"", "31/12/9940", {"12/1", "12/2", "12/3"}},
                 {"", "", {"12/1"}},
                 {"", "30/11/2026", {"12/1", "12/2"}},
                 {"1/12/2026", "", {"12/1", "12/3"}},
                 {"1/11/2026", "30/11/2026", {"12/2"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " - " + c.hasta);
        f.EditDesdeFEntrega->setText(QString::fromLatin1(c.desde));
        f.EditHastaFEntrega->setText(QString::fromLatin1(c.hasta));
        f.pbAplicarClick(nullptr);
        EXPECT_EQ(Lineas(), c.lineas);
    }
    // The box is still ticked here, and the function's third argument is then empty. The click
    // that follows must rebuild the statement by itself, as Aplicar is not pressed again.
    EXPECT_TRUE(f.Query->SQLText().contains(QStringLiteral("dbo.fnPralix_ImportePteEnviarPedido(L.NumeroRegistro, L.Linea, '')")));
    // Unticked, the pending amount is asked in the order's own currency.
    f.ValoracionEnMonedaBase->click();
    EXPECT_TRUE(f.Query->SQLText().contains(
        QStringLiteral("dbo.fnPralix_ImportePteEnviarPedido(L.NumeroRegistro, L.Linea, 'MonedaOriginal')")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConsultaLineasPedido, EntradasIncorrectasYSinSituacion)
{
    Pedido(12);
    LineaPedido(12, 1);
    TfPEDIDPED &f = AbrirConsulta();
    // The quote must reach the statement as part of the value; unescaped it would end the SQL
    // literal early. The line's article, TORNILLO, sorts between "O'B" and "Z", so finding 12/1
    // shows that the range still works.
    f.EditDesdeArticulo->setText(QStringLiteral("O'B"));
    f.EditHastaArticulo->setText(QStringLiteral("Z"));
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(), QStringList{"12/1"});
    // The bad dates include ones that look well formed: April has 30 days, 2025 is not a leap
    // year, and 12/13/2026 has month 13 when read day first. The lambda lets the helper read the
    // loaded rows.
    ComprobarEntradasIncorrectas(
        f, dialogos,
        {{f.EditDesdeFEntrega, "31/04/2026", "A|¡La fecha de Desde Fecha Entrega es incorrecta! Repita por favor."},
         {f.EditHastaFEntrega, "hoy", "A|¡La fecha de Hasta Fecha Entrega es incorrecta! Repita por favor."},
         {f.EditDesdeCliente, "5'", "A|¡El valor de Desde Cliente es incorrecto! Repita por favor."},
         {f.EditHastaCliente, "9x", "A|¡El valor de Hasta Cliente es incorrecto! Repita por favor."},
         {f.EditDesdeFecha, "29/02/2025", "A|¡La fecha de Desde Fecha es incorrecta! Repita por favor."},
         {f.EditHastaFecha, "12/13/2026", "A|¡La fecha de Hasta Fecha es incorrecta! Repita por favor."}},
        [this] { return Lineas(); });
    dialogos.clear();
    // Pendientes is the only state ticked on opening, so this click leaves none selected. The
    // warning and the emptied list come from the click alone.
    f.Pendientes->click();
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos una Situación!"});
    EXPECT_TRUE(Lineas().isEmpty());
}

// A pending line that a purchase-order line is destined to ("PC:12/3") reads "Cursado a
// Proveedor" in blue and is still filtered as pending.
TEST_F(ConsultaLineasPedido, LineaCursadaAProveedor)
{
    Pedido(12);
    LineaPedido(12, 1);
    LineaPedido(12, 3);
    LineaPedido(12, 4, QStringLiteral("TUERCA"), 10, 2, QStringLiteral("Previsto"));
    LineaPedido(12, 5, QStringLiteral("TUERCA"), 10, 2, QStringLiteral("Terminado"));
    // Destino joins order and line, so 'PC:12/3' touches 12/3 and leaves 12/1 as a plain pending
    // line.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Destino) VALUES (1, 1, 'TORNILLO', 'PC:12/3')"));
    TfPEDIDPED &f = AbrirConsulta();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Lineas(), (QStringList{"12/1", "12/3"}));
    f.Previstos->click();
    f.Terminados->click();
    const struct
    {
        int linea;
        const char *estado;
        QColor color;
    } casos[] = {{1, "Pendiente", QColor()},
                 {3, "Cursado a Proveedor", QColor(0, 0, 255)},
                 {4, "Previsto", QColor(0, 0x80, 0)},
                 {5, "Terminado", QColor(255, 0, 0)}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        ASSERT_TRUE(IrA(12, c.linea));
        EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("EstadoExtendido"))->AsString(), QString::fromUtf8(c.estado));
        EXPECT_EQ(f.ColorFila(), c.color);
    }
    // With versions controlled, the article cell names the line's version.
    EXPECT_TRUE(f.TextoArticuloConVersion().isEmpty());
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlVersion) VALUES (1, 'SI')"));
    // The parameters were changed by direct SQL, so the table held by the data module is read
    // again before the form is asked.
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    ASSERT_TRUE(IrA(12, 3));
    // Version control alone is not enough: 12/3 has no version yet, so the text stays empty.
    EXPECT_TRUE(f.TextoArticuloConVersion().isEmpty());
    // The version is put straight into the loaded row, with the read-only state lifted just for
    // the edit. Running the query again would lose it.
    f.ClientDataSet1->SetReadOnly(false);
    f.ClientDataSet1->Edit();
    f.ClientDataSet1->FieldByName(QStringLiteral("Version"))->SetAsString(QStringLiteral("V2"));
    f.ClientDataSet1->Post();
    f.ClientDataSet1->SetReadOnly(true);
    EXPECT_EQ(f.TextoArticuloConVersion(), "TORNILLO - V2");
    f.ClientDataSet1->First();
    CapturarWidget(f, QStringLiteral("PEDIDPED"), QSize(1180, 620));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Selected lines finish: nothing shipped → "Anulado", something shipped → "Terminado"; a line
// whose update fails is reported and the next one follows; the order's state is recomputed.
TEST_F(ConsultaLineasPedido, TerminarLineasSeleccionadas)
{
    Pedido(12);
    Pedido(13);
    for (int linea : {1, 2}) {
        LineaPedido(12, linea);
        LineaPedido(13, linea);
    }
    Servida(12, 2);
    TfPEDIDPED &f = AbrirConsulta();
    f.pbAplicarClick(nullptr);
    ASSERT_EQ(Lineas(), (QStringList{"12/1", "12/2", "13/1", "13/2"}));
    EXPECT_FALSE(f.TerminarLineasPedido->Enabled());
    f.SeleccionMultiple->Click();
    EXPECT_TRUE(f.SeleccionMultiple->Checked());
    EXPECT_TRUE(f.TerminarLineasPedido->Enabled() && f.pbCancelar_DarPorTerminadas->isEnabled());
    // The selection acts on the current row, so each line is sought first. A failed ASSERT inside
    // the lambda leaves the lambda only, not the test.
    const auto seleccionar = [&](int numero, std::initializer_list<int> lineas) {
        for (int linea : lineas) {
            ASSERT_TRUE(IrA(numero, linea));
            f.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
        }
    };
    seleccionar(12, {2, 1});
    // "NO" leaves everything as it was.
    respuestas = QStringList{"NO"};
    f.TerminarLineasPedido->Click();
    EXPECT_EQ(dialogos, QStringList{"C|¿Está seguro de dar por Terminadas las líneas de pedido seleccionadas?"});
    EXPECT_EQ(EstadoLinea(12, 1), "Pendiente");
    dialogos.clear();
    respuestas = QStringList{"SI"};
    f.TerminarLineasPedido->Click();
    // The single dialog is the question itself, so neither line reported an error.
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(EstadoLinea(12, 1), "Anulado");
    EXPECT_EQ(EstadoLinea(12, 2), "Terminado");
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Observaciones FROM LPEDIDO WHERE Linea = 1")).value(0),
              "Anulación automática de pedido");
    // The query ran again: the pending lines are left.
    EXPECT_EQ(Lineas(), (QStringList{"13/1", "13/2"}));
    // Every line of an order cancelled: the order's state follows.
    seleccionar(13, {1, 2});
    dialogos.clear();
    respuestas = QStringList{"SI"};
    // The button must do the same as the menu item used above. Nothing was shipped for order 13,
    // so both its lines are cancelled and the order becomes "Anulado" too.
    f.pbCancelar_DarPorTerminadas->click();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM PEDIDO WHERE NumeroRegistro = 13")).value(0),
              "Anulado");
    f.SeleccionMultiple->Click();
    EXPECT_FALSE(f.TerminarLineasPedido->Enabled());
}

// An update that fails is reported, and the next line follows.
TEST_F(ConsultaLineasPedido, UnaActualizacionFallidaSeComunicaYSigueLaSiguiente)
{
    Pedido(12);
    for (int linea : {1, 2}) LineaPedido(12, linea);
    TfPEDIDPED &f = AbrirConsulta();
    f.pbAplicarClick(nullptr);
    f.SeleccionMultiple->Click();
    for (int linea : {1, 2}) {
        ASSERT_TRUE(IrA(12, linea));
        f.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
    }
    // The lines' table loses its remarks column: every update fails.
    Ejecutar(QStringLiteral("DROP TABLE LPEDIDO"));
    // The rows and the selection are already loaded in the form, so the process still has two
    // lines to update. Each update fails because the statement names a column that is gone, not
    // because the new table is empty.
    Ejecutar(QStringLiteral("CREATE TABLE LPEDIDO (NumeroRegistro INTEGER, Linea INTEGER, Estado VARCHAR(10))"));
    respuestas = QStringList{"SI"};
    f.TerminarLineasPedido->Click();
    // The first dialog is the question, and the next two are the errors of the two lines. The size
    // is asserted first because the entries are then indexed; further dialogs are allowed.
    ASSERT_GE(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[1].contains(QStringLiteral("Observaciones"))) << dialogos[1].toStdString();
    EXPECT_TRUE(dialogos[2].contains(QStringLiteral("Observaciones"))) << dialogos[2].toStdString();
}

} // namespace
