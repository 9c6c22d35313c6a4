// The customer-offer line picker and the request entry's import of customer-offer lines.
#include "OPROSOLIPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/Genemlis.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "supplier_offers/OPROIOFC.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include <functional>

namespace {

// Tests compare the whole list of recorded dialogs with this one entry, so a second message, or a
// different one, fails them too. Entries begin with a letter for their kind: A for a notice, C for
// a yes/no question, P for a prompt.
const QString kNoCliente = QStringLiteral("A|¡No existe el cliente!");

// Fixture shared by the tests of the dialog alone and of the import. A modal form blocks the code
// that opens it, so a test first stores what to do in contestar, proveedorBuscado and componente
// and then starts the action. The AlMostrarModal hook plays those answers when each form appears.
// Message boxes don't pass through the hook: they are answered from respuestas and recorded in
// dialogos.
class OfertasCliente : public FormularioSolicitudes
{
protected:
    void SetUp() override
    {
        FormularioSolicitudes::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before nucleo is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // These tables must open before the inserts below and in the tests; a failure ends SetUp
        // and names the table.
        for (const char *t : {"CLIENTE", "OFERTA", "LOFERTA", "LPEDIDO", "RUTAAUX", "COMPOAUX"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        // The doubled quote stores Talleres O'Brien, a name that would break any statement built
        // without escaping. Customer 5 gets no offers here, which serves the empty cases.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Talleres O''Brien')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (4, 'Montajes Sur')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Sin ofertas')"));
        // TORN'01 carries a quote through every query that uses an article code. The single
        // argument fills each %1, so the description of ARANDELA becomes "Pieza ARANDELA" and its
        // extended one "Ampliada de ARANDELA", texts the component test looks for.
        for (const char *a : {"TORN'01", "ARANDELA", "TUERCA"})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DescripcionAmpliada, UnidadMedida) "
                                    "VALUES ('%1', 'Pieza %1', 'Ampliada de %1', 'UD')")
                         .arg(QString::fromLatin1(a).replace(u'\'', QStringLiteral("''"))));
        // Runs for each form shown modally. The casts pick the answer by form type, and a form
        // whose answer isn't set falls through to the check at the end.
        TForm::AlMostrarModal() = [this](TForm &forma) {
            ++mostrados;
            if (auto *d = qobject_cast<TfOPROIOFC *>(&forma); d && contestar) contestar(*d);
            // The supplier search is answered as a user would: type the text, search, accept. An
            // empty proveedorBuscado leaves the form unanswered.
            if (auto *b = qobject_cast<TfGENEBUSG *>(&forma); b && !proveedorBuscado.isEmpty()) {
                b->TextoABuscar->setText(proveedorBuscado);
                b->pbBuscarClick(b->pbBuscar);
                b->pbAceptarClick(b->pbAceptar);
            }
            // The caption is noted before choosing, so a test can tell which lists were opened and
            // how often. The row is found by article code and not by position.
            if (auto *l = qobject_cast<TfGENEMLIS *>(&forma); l && !componente.isEmpty()) {
                listas << l->Caption();
                ASSERT_TRUE(l->Temporal->Locate(QStringLiteral("CodigoArticulo"), Variant(componente)));
                l->SetModalResult(TModalResult::mrOk);
            }
            // A form still visible without a result would wait for input for ever. It is reported
            // as a failure and cancelled, so the test run goes on.
            if (forma.ModalResult() == TModalResult::mrNone && forma.isVisible()) {
                ADD_FAILURE() << "a dialog was left open: " << forma.objectName().toStdString();
                forma.SetModalResult(TModalResult::mrCancel);
            }
        };
        // The supplier search is reached through this global pointer, which the fixture owns from
        // here until TearDown.
        fGENEBUSG = new TfGENEBUSG();
    }
    void TearDown() override
    {
        // The hook is static and its lambda holds this fixture's pointer, so it is cleared before
        // the fixture goes away. The search form goes next, and its pointer is nulled so that
        // nothing reaches a deleted form.
        TForm::AlMostrarModal() = nullptr;
        delete fGENEBUSG;
        fGENEBUSG = nullptr;
        FormularioSolicitudes::TearDown();
    }

    // The defaults give an offer that the dialog lists. Only the reference has its quotes doubled;
    // the delivery term and the state go in as they are and must contain none.
    void OfertaCliente(int numero, int cliente, const QString &estado = QStringLiteral("Ofertada"),
                       const QString &referencia = QStringLiteral("S/REF'1"), const QString &plazo = QStringLiteral("15 días"))
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, FechaOferta, CodigoCliente, SuReferencia, PlazoEntrega, "
                                "EstadoGlobal) VALUES (%1, '2025-03-01', %2, '%3', '%4', '%5')")
                     .arg(numero)
                     .arg(cliente)
                     .arg(QString(referencia).replace(u'\'', QStringLiteral("''")), plazo, estado));
    }
    void LineaOferta(int numero, int linea, const QString &articulo, double cantidad,
                     const QString &estado = QStringLiteral("Ofertada"))
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Descripcion, DescripcionAmpliada, "
                                "Version, Cantidad, FechaEntrega, Estado) VALUES (%1, %2, '%3', 'Línea %2', 'Detalle %2', 'V%2', "
                                "%4, '2025-04-%5', '%6')")
                     .arg(numero)
                     .arg(linea)
                     .arg(QString(articulo).replace(u'\'', QStringLiteral("''")))
                     .arg(cantidad)
                     .arg(10 + linea)
                     .arg(estado));
    }
    // A customer order line taken from a customer-offer line.
    void PedidoCliente(int pedido, int linea, int oferta, int lineaOferta, double cantidad)
    {
        // The order line is tied to the offer line by NumeroOferta and LineaOferta. The article is
        // TORN'01 whatever the offer line holds. Several orders may point at one offer line, and
        // their quantities add up.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, NumeroOferta, "
                                "LineaOferta) VALUES (%1, %2, 'TORN''01', %3, 'Pendiente', %4, %5)")
                     .arg(pedido)
                     .arg(linea)
                     .arg(cantidad)
                     .arg(oferta)
                     .arg(lineaOferta));
    }

    // Types the customer and leaves the edit (its offers load).
    static void Cargar(TfOPROIOFC &d, const QString &cliente)
    {
        // Setting the text from code moves no focus, so the exit handler that checks the customer
        // and loads the offers is called by hand.
        d.EditCodigoCliente->setText(cliente);
        d.EditCodigoClienteExit(d.EditCodigoCliente);
    }
    // Moving to an offer also changes the lines that LTemporal shows. A failed ASSERT returns only
    // from this helper; the calling test carries on.
    static void IrAOferta(TfOPROIOFC &d, int numero)
    {
        ASSERT_TRUE(d.Oferta->Locate(QStringLiteral("NumeroOferta"), Variant(numero))) << numero;
    }
    static void IrALinea(TfOPROIOFC &d, int linea)
    {
        ASSERT_TRUE(d.LTemporal->Locate(QStringLiteral("Linea"), Variant(linea))) << linea;
    }
    // Changing the column runs the dialog's checks on the column being left: tests use it to have
    // the state recalculated after a quantity, or a wrong state refused. A field name without a
    // column leaves the selection where it was.
    static void Columna(TfOPROIOFC &d, const char *campo)
    {
        for (int i = 0; i < d.DBGrid2->Columns().Count(); ++i)
            if (d.DBGrid2->Columns()[i]->FieldName() == QLatin1String(campo)) d.DBGrid2->SetSelectedIndex(i);
    }
    // The candidate lines the lines grid shows, as "offer/line VS quantity accepted state".
    static QStringList Candidatas(TfOPROIOFC &d)
    {
        // A line of 50 with 30 in customer orders, not yet marked, reads "10/1 NO 50 30 Ofertada".
        QStringList filas;
        TKRMTable *t = d.LTemporal;
        // A closed table gives an empty list, the same result as a table without rows.
        if (!t->Active()) return filas;
        // The walk leaves the cursor past the last line, so a test that then acts on a line has to
        // go to it again with IrALinea.
        for (t->First(); !t->Eof(); t->Next())
            filas << QStringLiteral("%1/%2 %3 %4 %5 %6")
                         .arg(t->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger())
                         .arg(t->FieldByName(QStringLiteral("Linea"))->AsInteger())
                         .arg(t->FieldByName(QStringLiteral("VSeleccionado"))->AsString())
                         .arg(t->FieldByName(QStringLiteral("Cantidad"))->AsFloat())
                         .arg(t->FieldByName(QStringLiteral("CantidadAceptada"))->AsFloat())
                         .arg(t->FieldByName(QStringLiteral("Estado"))->AsString());
        return filas;
    }
    // Leaves the offer cursor at the end, like the walk over the lines; callers go back to an
    // offer before using the grids.
    static QStringList OfertasListadas(TfOPROIOFC &d)
    {
        QStringList ofertas;
        if (!d.Oferta->Active()) return ofertas;
        for (d.Oferta->First(); !d.Oferta->Eof(); d.Oferta->Next())
            ofertas << d.Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsString();
        return ofertas;
    }
    // Runs the dialog with `trabajo` done inside it, then accepts (or cancels) it; gives the
    // lines handed back.
    QStringList Ejecutar(TfOPROIOFC &d, const std::function<void(TfOPROIOFC &)> &trabajo, bool aceptar = true)
    {
        contestar = [&, aceptar](TfOPROIOFC &) {
            trabajo(d);
            (aceptar ? d.pbConforme : d.pbCancelar)->click();
        };
        EXPECT_EQ(d.ImportacionOfertas(), aceptar);
        // The stored lambda refers to arguments of this call, so it must not outlive it.
        contestar = nullptr;
        return Candidatas(d);
    }
    using FormularioSolicitudes::Ejecutar;

    // The lines of a request as "article version quantity delivery description extended".
    QStringList LineasSolicitud(int numero)
    {
        // Filas joins the columns with "|". The supplier code comes last, so a row for supplier 7
        // ends in "|7"; tests match the start or the end of these rows.
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT CodigoArticulo, Version, Cantidad, FechaEntrega, Descripcion, DescripcionAmpliada, "
                                    "CodigoProveedor FROM LSOLICTD WHERE NumeroSolicitud = %1 ORDER BY Linea")
                         .arg(numero));
    }

    // Work to do inside the customer-offer dialog, ending with a click that closes it. When empty,
    // the hook reports the dialog as left open.
    std::function<void(TfOPROIOFC &)> contestar;
    QString proveedorBuscado;
    // Article to choose in the component list. Empty means that no such list is expected.
    QString componente;
    QStringList listas;
    // Counts the modal forms, the supplier search included, but not message boxes; an unchanged
    // count shows that an import stopped before any form opened.
    int mostrados = 0;
};

// ---- The dialog ----------------------------------------------------------------------------------

TEST_F(OfertasCliente, SoloLasOfertasYLineasOfertadasDelClienteConLoYaAceptado)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 50);
    LineaOferta(10, 2, QStringLiteral("ARANDELA"), 8, QStringLiteral("Aceptada"));
    LineaOferta(10, 3, QStringLiteral("TUERCA"), 8, QStringLiteral("Denegada"));
    OfertaCliente(11, 3, QStringLiteral("Aceptada"));
    LineaOferta(11, 1, QStringLiteral("TUERCA"), 1);
    OfertaCliente(12, 3);
    LineaOferta(12, 1, QStringLiteral("TUERCA"), 7);
    OfertaCliente(13, 4);
    LineaOferta(13, 1, QStringLiteral("ARANDELA"), 2);
    PedidoCliente(70, 1, 10, 1, 20);
    PedidoCliente(71, 1, 10, 1, 10);
    const struct
    {
        const char *cliente;
        QStringList ofertas, lineas;
    } casos[] = {{"3", {"10", "12"}, {"10/1 NO 50 30 Ofertada", "12/1 NO 7 0 Ofertada"}},
                 {"4", {"13"}, {"13/1 NO 2 0 Ofertada"}},
                 {"5", {}, {}}};
    // A new dialog for each customer, so that no list is carried over from the one before.
    for (const auto &c : casos) {
        TfOPROIOFC d;
        Ejecutar(d, [&](TfOPROIOFC &d) {
            Cargar(d, QString::fromLatin1(c.cliente));
            EXPECT_EQ(d.EditNombreCliente->text().isEmpty(), false) << c.cliente;
            EXPECT_EQ(OfertasListadas(d), c.ofertas) << c.cliente;
            // The lines grid shows the current offer's lines only.
            QStringList todas;
            // Each step of the offer cursor changes the lines shown, so customer 3 collects 10/1
            // and then 12/1. Offers or lines shown under the wrong header would appear twice or
            // out of order.
            for (d.Oferta->First(); !d.Oferta->Eof(); d.Oferta->Next()) todas << Candidatas(d);
            EXPECT_EQ(todas, c.lineas) << c.cliente;
        });
    }
    // A customer without offers is a normal case: it gives empty grids and no message.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(OfertasCliente, SinOfertasOfertadasLasRejillasQuedanVaciasYNadaSeDevuelve)
{
    // The customer has an offer, but not in the Ofertada state, so the query runs and returns no
    // rows. That differs from a refused customer, for whom no query is opened.
    OfertaCliente(10, 5, QStringLiteral("Aceptada"));
    LineaOferta(10, 1, QStringLiteral("TUERCA"), 1);
    TfOPROIOFC d;
    const QStringList elegidas = Ejecutar(d, [&](TfOPROIOFC &d) {
        Cargar(d, QStringLiteral("5"));
        EXPECT_TRUE(d.Oferta->IsEmpty());
        EXPECT_TRUE(d.LTemporal->IsEmpty());
        // Double clicks on empty grids must neither fail nor add an offer to the list.
        d.DBGrid1DblClick(d.DBGrid1);
        d.DBGrid2DblClick(d.DBGrid2);
        EXPECT_TRUE(d.ListaOfertaSeleccionada.isEmpty());
    });
    EXPECT_TRUE(elegidas.isEmpty());
}

TEST_F(OfertasCliente, MarcarUnaOfertaYLuegoUnaDeSusLineasLaDesmarcaYLaOfertaSigueMarcada)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 5);
    LineaOferta(10, 2, QStringLiteral("ARANDELA"), 3);
    OfertaCliente(12, 3);
    LineaOferta(12, 1, QStringLiteral("TUERCA"), 7);
    TfOPROIOFC d;
    const QStringList elegidas = Ejecutar(d, [&](TfOPROIOFC &d) {
        Cargar(d, QStringLiteral("3"));
        IrAOferta(d, 10);
        // Marking the offer marks all its lines. Nothing has been ordered from them, so each
        // quantity covers what is pending and the state turns to Aceptada.
        d.DBGrid1DblClick(d.DBGrid1);
        EXPECT_EQ(Candidatas(d), (QStringList{"10/1 SI 5 0 Aceptada", "10/2 SI 3 0 Aceptada"}));
        IrALinea(d, 2);
        d.DBGrid2DblClick(d.DBGrid2);
        EXPECT_EQ(Candidatas(d), (QStringList{"10/1 SI 5 0 Aceptada", "10/2 NO 3 0 Ofertada"}));
        EXPECT_EQ(d.ListaOfertaSeleccionada, QStringList{"10"});
        // A single line of another offer adds no offer to the list.
        IrAOferta(d, 12);
        d.DBGrid2DblClick(d.DBGrid2);
        EXPECT_EQ(d.ListaOfertaSeleccionada, QStringList{"10"});
    });
    // Every marked line of every offer, in key order, and the list for the caller.
    EXPECT_EQ(elegidas, (QStringList{"10/1 SI 5 0 Aceptada", "12/1 SI 7 0 Aceptada"}));
    // The list is still readable after the dialog closes. It names offer 10, marked whole at
    // first, but not 12, of which only a line was marked.
    EXPECT_EQ(d.ListaOfertaSeleccionada, QStringList{"10"});
}

TEST_F(OfertasCliente, ElEstadoSigueALaCantidadFrenteALoPendiente)
{
    // Line of 9 with 4 already in customer orders: 5 pending.
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 9);
    PedidoCliente(70, 1, 10, 1, 4);
    const struct
    {
        double cantidad;
        // With 5 pending, 5 and 6 cover it and 4 doesn't. 4.999995 is short by 0.000005 and still
        // counts as covering, so the comparison allows for small rounding differences.
        const char *estado;
    } casos[] = {{5, "Aceptada"}, {4, "Ofertada"}, {4.999995, "Aceptada"}, {6, "Aceptada"}};
    for (const auto &c : casos) {
        TfOPROIOFC d;
        const QStringList elegidas = Ejecutar(d, [&](TfOPROIOFC &d) {
            Cargar(d, QStringLiteral("3"));
            // The line is marked first and the quantity changed afterwards, so the state must be
            // worked out again from the new value and not kept from the marking.
            d.DBGrid2DblClick(d.DBGrid2);
            Columna(d, "Cantidad");
            d.LTemporal->Edit();
            d.LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(c.cantidad);
            // Leaving the Cantidad column is what updates the state, so it is read here, before
            // Post, and checked again in the lines handed back.
            Columna(d, "Estado");
            EXPECT_EQ(d.LTemporal->FieldByName(QStringLiteral("Estado"))->AsString(), QString::fromLatin1(c.estado))
                << c.cantidad;
            d.LTemporal->Post();
        });
        ASSERT_EQ(elegidas.size(), 1);
        EXPECT_TRUE(elegidas.first().endsWith(QString::fromLatin1(c.estado))) << elegidas.first().toStdString();
    }
    // The line's own quantity, 9, covers the 5 pending when it is marked.
    TfOPROIOFC d;
    // No quantity is typed this time: marking alone must compare 9 with the 9 - 4 = 5 pending.
    EXPECT_EQ(Ejecutar(d, [&](TfOPROIOFC &d) {
                  Cargar(d, QStringLiteral("3"));
                  d.DBGrid2DblClick(d.DBGrid2);
              }),
              QStringList{"10/1 SI 9 4 Aceptada"});
}

TEST_F(OfertasCliente, UnEstadoFueraDeLaListaYCerrarEditandoSeRechazanYCancelarNoDevuelveNada)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 5);
    TfOPROIOFC d;
    // Set directly instead of through Ejecutar, because this test presses both buttons itself and
    // looks at the dialog in between.
    contestar = [&](TfOPROIOFC &) {
        Cargar(d, QStringLiteral("3"));
        d.DBGrid2DblClick(d.DBGrid2);
        Columna(d, "Estado");
        d.LTemporal->Edit();
        d.LTemporal->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("X"));
        // A refused state shows its message and throws EAbort, which stops the column change, so
        // the selection stays on Estado.
        EXPECT_THROW(Columna(d, "Cantidad"), EAbort);
        EXPECT_EQ(d.DBGrid2->SelectedField()->FieldName(), QStringLiteral("Estado"));
        // The row is still being edited, so accepting only adds the second message and the dialog
        // stays open. Cancelling then closes it in spite of the unfinished edit.
        d.pbConforme->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialogos, (QStringList{"A|¡ El valor \"X\" de la columna \"Estado\" no es correcto !",
                                         "A|¡Debe finalizar la edición de la linea!"}));
        d.pbCancelar->click();
    };
    EXPECT_FALSE(d.ImportacionOfertas());
    EXPECT_TRUE(Candidatas(d).isEmpty());
    EXPECT_FALSE(d.isVisible());
}

TEST_F(OfertasCliente, UnClienteQueNoExisteOQueNoEsUnNumeroNoListaNada)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 5);
    // 99 is a proper number with no customer behind it; the others aren't numbers. Those that
    // start with 3 or 12 would slip through a conversion that stops at the first wrong character.
    for (const char *texto : {"99", "12 OR 1=1", "3 OR 1=1", "3'--", "x"}) {
        dialogos.clear();
        TfOPROIOFC d;
        Ejecutar(d, [&](TfOPROIOFC &d) {
            // Customer 3 is loaded first, so that a statement exists which the refused text could
            // change. Its SQL must stay the same afterwards.
            Cargar(d, QStringLiteral("3"));
            ASSERT_FALSE(Candidatas(d).isEmpty());
            Cargar(d, QString::fromLatin1(texto));
            EXPECT_EQ(dialogos, QStringList{kNoCliente}) << texto;
            // The statement of the customer loaded before is the only one run.
            EXPECT_FALSE(d.Oferta->SQLText().contains(QStringLiteral("1=1"))) << texto;
            // The space after the 3 matters: without it, a statement for customer 33 would match
            // as well.
            EXPECT_TRUE(d.Oferta->SQLText().contains(QStringLiteral("CodigoCliente = 3 "))) << texto;
            EXPECT_FALSE(d.Oferta->SQLText().contains(QStringLiteral("'--"))) << texto;
        });
    }
    // Nothing listed when the first customer typed is refused.
    dialogos.clear();
    // With no customer loaded before, the offers table was never opened, and a double click on its
    // grid must cope with that and add no message.
    TfOPROIOFC d;
    EXPECT_TRUE(Ejecutar(d, [&](TfOPROIOFC &d) {
                    Cargar(d, QStringLiteral("12 OR 1=1"));
                    EXPECT_FALSE(d.Oferta->Active());
                    d.DBGrid1DblClick(d.DBGrid1);
                }).isEmpty());
    EXPECT_EQ(dialogos, QStringList{kNoCliente});
}

TEST_F(OfertasCliente, CadaDialogoTieneSuTablaDeTrabajoYLaEliminaAlLiberarse)
{
    // The table object carries its schema ("dbo."); the catalogue holds the bare name.
    const auto existe = [&](const QString &tabla) {
        const QString nombre = TModuloDatos::NombreTablaOriginal(tabla);
        return !Filas(nucleo->Database, QStringLiteral("SELECT name FROM SYSOBJECTS WHERE name = '%1'").arg(nombre)).isEmpty()
               || !Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT name FROM SYSOBJECTS WHERE name = '%1'").arg(nombre))
                       .isEmpty();
    };
    // Created with new because the destructor is what drops the table, and the test needs to
    // choose when each one runs.
    auto *uno = new TfOPROIOFC;
    auto *dos = new TfOPROIOFC;
    // The names are copied now, since they are needed after the dialogs are gone.
    const QString tablaUno = uno->LTemporal->TableName();
    const QString tablaDos = dos->LTemporal->TableName();
    ASSERT_FALSE(tablaUno.isEmpty());
    EXPECT_NE(tablaUno, tablaDos);
    EXPECT_TRUE(existe(tablaUno));
    EXPECT_TRUE(existe(tablaDos));
    // Freeing one dialog must drop its own table and leave that of the other, which is still in
    // use.
    delete uno;
    EXPECT_FALSE(existe(tablaUno));
    EXPECT_TRUE(existe(tablaDos));
    delete dos;
    EXPECT_FALSE(existe(tablaDos));
}

TEST_F(OfertasCliente, CapturaDelDialogo)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 50);
    LineaOferta(10, 2, QStringLiteral("ARANDELA"), 1234.5);
    OfertaCliente(12, 3, QStringLiteral("Ofertada"), QStringLiteral("PEDIDO MARZO"), QStringLiteral("Inmediato"));
    LineaOferta(12, 1, QStringLiteral("TUERCA"), 7);
    PedidoCliente(70, 1, 10, 1, 20);
    TfOPROIOFC d;
    Ejecutar(d, [&](TfOPROIOFC &d) {
        d.resize(760, d.height());
        Cargar(d, QStringLiteral("3"));
        IrAOferta(d, 10);
        d.DBGrid1DblClick(d.DBGrid1);
        IrALinea(d, 2);
        d.DBGrid2DblClick(d.DBGrid2);
        // Lets the pending resize and layout events run; the widths measured next would otherwise
        // be the old ones.
        QCoreApplication::processEvents();
        // The customer's name fills its panel but for 4 pixels.
        EXPECT_EQ(d.EditNombreCliente->x() + d.EditNombreCliente->width() + 4, d.PanelCliente->width());
        EXPECT_EQ(d.EditNombreCliente->text(), QStringLiteral("Talleres O'Brien"));
        EXPECT_EQ(d.DBGrid2->CellText(0, 1), QStringLiteral("TORN'01"));
        // This variable names the picture file itself. When neither variable is set, nothing is
        // written and only the layout and text checks count.
        const QString captura = QString::fromLocal8Bit(qgetenv("KRM_CAPTURA_OFERTAS_CLIENTE"));
        if (!captura.isEmpty()) {
            QDir().mkpath(QFileInfo(captura).absolutePath());
            EXPECT_TRUE(d.grab().toImage().save(captura));
        }
        // KRM_CAPTURAS names a folder to keep the picture in.
        if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
            QDir().mkpath(carpeta);
            EXPECT_TRUE(d.grab().toImage().save(QDir(carpeta).filePath(QStringLiteral("OPROIOFC.png"))));
        }
    });
}

// ---- The import into the request -----------------------------------------------------------------

TEST_F(OfertasCliente, UnaCabeceraFiltradaOUnaLineaEnEdicionNoImportan)
{
    Solicitud(1);
    TfOPROSOLI &f = Abrir();
    // The filter needs both its text and the Filtered flag, and both are undone below; otherwise
    // the second half of the test would stop at the filter message again.
    f.Table1->SetFiltroUsuario(QStringLiteral("(NumeroSolicitud = 1)"));
    f.Table1->SetFiltered(true);
    EXPECT_TRUE(f.pbImportar_Oferta->isEnabled());
    EXPECT_EQ(f.pbImportar_Oferta->Hint(), QStringLiteral("Importar Oferta de Cliente"));
    f.pbImportar_Oferta->click();
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe eliminar los filtros antes de realizar este proceso!"});
    f.Table1->SetFiltered(false);
    f.Table1->SetFiltroUsuario(QString());

    Linea(1, 1, QStringLiteral("Pendiente"));
    // The line was inserted with SQL, behind the table's back, so the table is read again before
    // it can be edited.
    TModuloDatos::RefrescarTabla(f.Table2);
    f.Table2->Edit();
    dialogos.clear();
    // The handler is called directly, so the check on unsaved edits is tested whatever the state
    // of the button.
    f.pbImportar_OfertaClick(f.pbImportar_Oferta);
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe grabar o cancelar la edición previamente!"});
    f.Table2->Cancel();
    // Both attempts stopped before the customer-offer dialog opened.
    EXPECT_EQ(mostrados, 0);
}

TEST_F(OfertasCliente, LaSolicitudActualDeUnProveedorQueNoExisteNoImporta)
{
    // The third argument is the supplier, and 99 doesn't exist. Answering NO keeps the current
    // request, so its supplier is checked after the question and before any dialog opens.
    Solicitud(1, QStringLiteral("Pendiente"), 99);
    TfOPROSOLI &f = Abrir();
    respuestas = {QStringLiteral("NO")};
    f.pbImportar_OfertaClick(f.pbImportar_Oferta);
    EXPECT_EQ(dialogos, (QStringList{"C|¿ Desea crear una nueva solicitud ?", "A|¡No existe el proveedor!"}));
    EXPECT_EQ(mostrados, 0);
}

TEST_F(OfertasCliente, LasLineasMarcadasSeAnadenALaSolicitudActual)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 50);
    LineaOferta(10, 2, QStringLiteral("ARANDELA"), 3);
    // 30 of the 50 offered are ordered. The imported line must carry those 30, neither the full 50
    // nor the 20 left.
    PedidoCliente(70, 1, 10, 1, 30);
    Solicitud(1);
    Linea(1, 1, QStringLiteral("Pendiente"));
    TfOPROSOLI &f = Abrir();
    // Makes the last request current, since answering NO adds the lines to the current one.
    f.pbUltimoClick(f.pbUltimo);
    respuestas = {QStringLiteral("NO")};
    contestar = [&](TfOPROIOFC &d) {
        Cargar(d, QStringLiteral("3"));
        IrALinea(d, 1);
        d.DBGrid2DblClick(d.DBGrid2);
        d.pbConforme->click();
    };
    f.pbImportar_OfertaClick(f.pbImportar_Oferta);
    EXPECT_EQ(dialogos, QStringList{"C|¿ Desea crear una nueva solicitud ?"});
    // The new line takes what customer orders took of the offer line, with its delivery date.
    const QStringList lineas = LineasSolicitud(1);
    // The request's own line comes first and the imported one second, so lineas[1] is the new
    // line. Of its delivery date only the year is checked, which doesn't depend on the date
    // format.
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("TORN'01|V1|30")) ) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[1].contains(QStringLiteral("2025"))) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral("|Línea 1|Detalle 1|7"))) << lineas[1].toStdString();
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    // Answering NO must not have created a second request.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("1"));
}

TEST_F(OfertasCliente, UnaSolicitudNuevaTomaReferenciaYPlazoSoloDeUnaOferta)
{
    OfertaCliente(10, 3, QStringLiteral("Ofertada"), QStringLiteral("S/REF'1"), QStringLiteral("15 días"));
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 5);
    PedidoCliente(70, 1, 10, 1, 5);
    OfertaCliente(12, 3, QStringLiteral("Ofertada"), QStringLiteral("OTRA"), QStringLiteral("Inmediato"));
    LineaOferta(12, 1, QStringLiteral("TUERCA"), 7);
    const struct
    {
        QList<int> ofertas;
        const char *referencia, *plazo;
        // With one offer, its reference and delivery term pass to the request. With two offers
        // they differ, so both fields stay empty while the lines of both are imported.
        int lineas;
    } casos[] = {{{10}, "S/REF'1", "15 días", 1}, {{10, 12}, "", "", 2}};
    // Requests from earlier cases stay in the table, so the expected number goes up by one with
    // each case.
    int numero = 0;
    for (const auto &c : casos) {
        ++numero;
        TfOPROSOLI &f = Abrir();
        respuestas = {QStringLiteral("SI")};
        // The search text finds supplier 7, whose name, Tornillos O'Neil, puts another quote
        // through the import.
        proveedorBuscado = QStringLiteral("Tornillos");
        contestar = [&](TfOPROIOFC &d) {
            Cargar(d, QStringLiteral("3"));
            for (int o : c.ofertas) {
                IrAOferta(d, o);
                d.DBGrid1DblClick(d.DBGrid1);
            }
            d.pbConforme->click();
        };
        f.pbImportar_OfertaClick(f.pbImportar_Oferta);
        EXPECT_EQ(dialogos, QStringList{"C|¿ Desea crear una nueva solicitud ?"});
        dialogos.clear();
        EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor, NuestraReferencia, PlazoEntrega, Nombre, TipoPortes, "
                                       "CodigoDireccionRecepcion, EstadoGlobal FROM SOLICTD WHERE NumeroSolicitud = %1")
                            .arg(numero)),
                  QStringLiteral("7|%1|%2|Tornillos O'Neil|Debidos|R2|Pendiente")
                      .arg(QString::fromLatin1(c.referencia), QString::fromUtf8(c.plazo)));
        EXPECT_EQ(LineasSolicitud(numero).size(), c.lineas);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD WHERE NumeroSolicitud = %1 AND CodigoProveedor = 7")
                            .arg(numero)),
                  QString::number(c.lineas));
        EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
        // Each case opens a new form, so this one is freed first. The reference f is not valid
        // after this.
        delete forma.data();
    }
}

TEST_F(OfertasCliente, NadaMarcadoNoCreaSolicitud)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 5);
    const struct
    {
        int cliente;
        bool aceptar;
    } casos[] = {{5, true}, {3, true}, {3, false}};
    for (const auto &c : casos) {
        TfOPROSOLI &f = Abrir();
        respuestas = {QStringLiteral("SI")};
        proveedorBuscado = QStringLiteral("Tornillos");
        contestar = [&](TfOPROIOFC &d) {
            Cargar(d, QString::number(c.cliente));
            if (!c.aceptar) d.DBGrid2DblClick(d.DBGrid2);
            (c.aceptar ? d.pbConforme : d.pbCancelar)->click();
        };
        f.pbImportar_OfertaClick(f.pbImportar_Oferta);
        // The user asked for a new request and chose a supplier, but the header must not be saved
        // without lines either.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("0")) << c.cliente;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD")), QStringLiteral("0")) << c.cliente;
        delete forma.data();
    }
    // Three cases with two forms each, the supplier search and the customer-offer dialog. The
    // count shows that each case got as far as the dialog.
    EXPECT_EQ(mostrados, 6);
}

TEST_F(OfertasCliente, UnaRutaAuxiliarOfreceSusComponentes)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 5);
    LineaOferta(10, 2, QStringLiteral("TUERCA"), 2);
    // Both lines are ordered in full, so without components the request gets 5 and 2.
    PedidoCliente(70, 1, 10, 1, 5);
    PedidoCliente(70, 2, 10, 2, 2);
    Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta) VALUES ('10/1', 'TORN''01', 'R')"));
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, "
                            "CodigoComponente, Cantidad) VALUES ('10/1', 'TORN''01', 'R', 1, 'ARANDELA', 2.5)"));
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, "
                            "CodigoComponente, Cantidad) VALUES ('10/1', 'TORN''01', 'R', 2, 'TUERCA', 4)"));
    // A component of another document is not offered.
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, "
                            "CodigoComponente, Cantidad) VALUES ('10/11', 'TORN''01', 'R', 1, 'TORN''01', 9)"));
    const struct
    {
        const char *respuesta, *componente;
        // With SI, the chosen component takes the place of TORN'01. Its quantity is the stored
        // 2.5, not 2.5 × 5, its texts come from the article, and version and delivery date stay
        // empty. With NO, the offer line itself is imported.
        QStringList lineas;
    } casos[] = {{"SI", "ARANDELA", {"ARANDELA||2,5||Pieza ARANDELA|Ampliada de ARANDELA|7", "TUERCA|V2|2|"}},
                 {"NO", "", {"TORN'01|V1|5|", "TUERCA|V2|2|"}}};
    int numero = 0;
    for (const auto &c : casos) {
        ++numero;
        Solicitud(numero);
        TfOPROSOLI &f = Abrir();
        f.pbUltimoClick(f.pbUltimo);
        // Answers are used in the order of the questions: keep the current request, then whether
        // to import the components.
        respuestas = {QStringLiteral("NO"), QString::fromLatin1(c.respuesta)};
        componente = QString::fromLatin1(c.componente);
        contestar = [&](TfOPROIOFC &d) {
            Cargar(d, QStringLiteral("3"));
            d.DBGrid1DblClick(d.DBGrid1);
            d.pbConforme->click();
        };
        f.pbImportar_OfertaClick(f.pbImportar_Oferta);
        EXPECT_EQ(dialogos, (QStringList{"C|¿ Desea crear una nueva solicitud ?",
                                         "C|Desea importar los componentes de la Ruta Auxiliar del Documento?"}));
        dialogos.clear();
        const QStringList lineas = LineasSolicitud(numero);
        ASSERT_EQ(lineas.size(), c.lineas.size()) << c.respuesta;
        // Only the start of each row is compared. The bar after the quantity keeps "2" from
        // matching "20".
        for (int i = 0; i < lineas.size(); ++i)
            EXPECT_TRUE(lineas[i].startsWith(c.lineas[i])) << lineas[i].toStdString() << " / " << c.lineas[i].toStdString();
        delete forma.data();
    }
    // One list for the SI case. In the NO case componente is empty, so a list opened by mistake
    // would be reported by the hook as left open.
    EXPECT_EQ(listas, QStringList{"Seleccion de componentes"});
}

TEST_F(OfertasCliente, UnaLineaRechazadaDetieneLaImportacionYLasAnterioresQuedan)
{
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 5);
    // The article of the middle line is the one the request refuses, so the test can tell the line
    // before it, which is kept, from the line after it, which is never reached.
    LineaOferta(10, 2, QStringLiteral("UC:999/U'1"), 2);
    LineaOferta(10, 3, QStringLiteral("TUERCA"), 2);
    Solicitud(1);
    TfOPROSOLI &f = Abrir();
    f.pbUltimoClick(f.pbUltimo);
    respuestas = {QStringLiteral("NO")};
    contestar = [&](TfOPROIOFC &d) {
        Cargar(d, QStringLiteral("3"));
        d.DBGrid1DblClick(d.DBGrid1);
        d.pbConforme->click();
    };
    f.pbImportar_OfertaClick(f.pbImportar_Oferta);
    // One entry is the question about a new request and the other comes from the refused line. A
    // third would mean that the import had gone on.
    ASSERT_EQ(dialogos.size(), 2);
    const QStringList lineas = LineasSolicitud(1);
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("TORN'01|"))) << lineas[0].toStdString();
    // The refused line stays in insert for the buyer.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea(f, "CodigoArticulo"), QStringLiteral("UC:999/U'1"));
}

} // namespace

namespace {

TEST_F(OfertasCliente, ConSeriesLaSolicitudNuevaTomaElNumeroDeLaSerieContestada)
{
    SeriesSolicitudes("SI");
    // Series 5 has numbers of six digits, so its first request is 500001. Payment method 9 must
    // pass from the series to the request.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago) VALUES (5, 6, 9)"));
    OfertaCliente(10, 3);
    LineaOferta(10, 1, QStringLiteral("TORN'01"), 5);
    PedidoCliente(70, 1, 10, 1, 5);
    const struct
    {
        const char *serie;
        const char *solicitudes;
        bool aviso;
    } casos[] = {{"5", "500001|9|1", false}, {"9", "", true}, {"5 OR 1=1", "", true}};
    for (const auto &c : casos) {
        // Lines go before their headers. Emptying both lets each case count from zero.
        Ejecutar(QStringLiteral("DELETE FROM LSOLICTD"));
        Ejecutar(QStringLiteral("DELETE FROM SOLICTD"));
        TfOPROSOLI &f = Abrir();
        respuestas = {QStringLiteral("SI"), QString::fromLatin1(c.serie)};
        proveedorBuscado = QStringLiteral("Tornillos");
        contestar = [&](TfOPROIOFC &d) {
            Cargar(d, QStringLiteral("3"));
            d.DBGrid1DblClick(d.DBGrid1);
            d.pbConforme->click();
        };
        f.pbImportar_OfertaClick(f.pbImportar_Oferta);
        EXPECT_EQ(dialogos.contains(QStringLiteral("A|¡ No existe la Serie !")), c.aviso) << c.serie;
        EXPECT_TRUE(dialogos.contains(QStringLiteral("P|Introduzca la Serie por Defecto:"))) << c.serie;
        dialogos.clear();
        // The join gives no row for a header without lines, so the plain count below is needed to
        // show that a refused series leaves no empty request.
        EXPECT_EQ(Valor(QStringLiteral("SELECT S.NumeroSolicitud, S.CodigoFPago, COUNT(L.Linea) FROM SOLICTD S "
                                       "JOIN LSOLICTD L ON L.NumeroSolicitud = S.NumeroSolicitud "
                                       "GROUP BY S.NumeroSolicitud, S.CodigoFPago")),
                  QString::fromLatin1(c.solicitudes))
            << c.serie;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QString::fromLatin1(c.aviso ? "0" : "1")) << c.serie;
        delete forma.data();
    }
}

} // namespace
