// The changes still allowed on an invoiced delivery note from its entry form: the transport data
// in the record editor, the observations and a line's extended description in the memo viewer,
// the section headings of the observations, and when the popup items are enabled. The form
// flags that let these edits pass the invoiced-note guard are cleared whatever happens. On the
// embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a cluster those
// runs skip themselves).
#include "FactalbaPrueba.h"

#include "genew/dialogos/Generini.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QTabWidget>

namespace {

// Drives the entry form on note 7, whose two lines already carry invoice 120004, through the popup
// items that may still change it. SetUp seeds the rows by SQL and then opens the form; a test
// installs an answer in the shared modal hook, queues the replies to confirmations in `respuestas`
// and clicks the item. While a window is up, the hook records its title and, for the record
// editor, the rows offered. Results are then read back from the database rather than from the
// form, and Flags() confirms that no edit state is left behind.
class AlbaranFacturado : public LineasAlbaranMotores
{
protected:
    void SetUp() override
    {
        LineasAlbaranMotores::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the SQL below would run with no database behind it.
        if (IsSkipped() || HasFatalFailure()) return;
        // Carrier 3 is the note's own and 7 serves as forwarder in the tests. The doubled quote
        // stores O'Hara, so an apostrophe passes through the editor's "name|code" text.
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (3, 'Transportes Norte'), (7, 'Mensajería O''Hara')"));
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 3, Reexpedidor = 'Puerto', CodigoReexpedidor = 0, "
                                "Incoterms = 'FCA (Free carrier)', PesoNeto = 12.5, PesoBruto = 14.25, NumeroBultos = 3, "
                                "Volumen = 0.75, TipoEmbalaje = 'Caja', MarcasEmbalaje = 'Frágil' WHERE NumeroAlbaran = 7"));
        // The invoice number sits on the lines, not on the header: these two values of 120004 are
        // what make note 7 invoiced.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe, NumeroFactura, "
                                "DescripcionAmpliada) VALUES (7, 1, 'A', 3, 12.5, 37.5, 120004, 'Rosca fina'), "
                                "(7, 2, 'B', 2, 100.5, 201, 120004, '')"));
        // Opened last, so the form's tables load the seeded rows. A test that later changes the
        // header by SQL has to call RefrescarTabla before it uses the form again.
        Abrir();
    }
    void TearDown() override
    {
        // The hook is static and its lambdas capture this fixture, so it is emptied before the
        // base closes down; otherwise a later modal form would call into a destroyed object.
        TForm::AlMostrarModal() = nullptr;
        LineasAlbaranMotores::TearDown();
    }

    // Reads the header from the database, with columns joined by "|" and decimals written with a
    // comma: "PesoNeto, NumeroBultos" gives "12,5|3" on the seeded note.
    QString Cabecera(const char *campos)
    {
        return Valor(QStringLiteral("SELECT %1 FROM ALBARAN WHERE NumeroAlbaran = 7").arg(QString::fromLatin1(campos)));
    }
    // The record editor answered by `editar` (a value per row name), or cancelled when empty.
    void EditorTransporte(const QMap<QString, QString> &editar)
    {
        // `editar` is captured by value because the hook runs after this function has returned.
        TForm::AlMostrarModal() = [this, editar](TForm &forma) {
            auto *e = qobject_cast<TfGENERINI *>(&forma);
            if (!e) return;
            titulos << e->windowTitle();
            for (int i = 0; i < e->StringGrid->RowCount(); ++i) {
                const QString nombre = e->StringGrid->Cells(0, i).trimmed();
                // Recorded before the row is overwritten, so `filasEditor` holds what the form
                // offered and not what the test typed.
                filasEditor << nombre + u'=' + e->StringGrid->Cells(1, i);
                // A name in `editar` that matches no row is passed over silently; it would show
                // only as an unchanged value in the database.
                if (editar.contains(nombre)) e->StringGrid->SetCells(1, i, editar.value(nombre));
            }
            // An empty map means cancel. Accepting goes through the form's own button handler, so
            // its checks and its reading of the grid run as they do for a user.
            if (editar.isEmpty())
                forma.SetModalResult(TModalResult::mrCancel);
            else
                e->pbAceptarClick(e->pbAceptar);
        };
    }
    // The memo viewer answered with that text.
    void Visor(const QString &texto)
    {
        TForm::AlMostrarModal() = [this, texto](TForm &forma) {
            auto *v = qobject_cast<TfGENEVMEM *>(&forma);
            if (!v) return;
            titulos << v->Caption();
            // Replaces the whole text, so a test passes the complete final content and not an
            // addition.
            v->DBMemo->setPlainText(texto);
            v->SetModalResult(TModalResult::mrOk);
        };
    }
    // Called after accepted, cancelled and declined edits alike. A flag left true would let a
    // later ordinary edit through the guard, and a table left in edit would hold unposted changes.
    void Flags()
    {
        EXPECT_FALSE(forma->ModificandoObservaciones);
        EXPECT_FALSE(forma->ModificandoDescripcionAmpliada);
        EXPECT_FALSE(EnEdicion(forma->Table1));
        EXPECT_FALSE(EnEdicion(forma->Table2));
    }
    // The hooks only append to these lists; a test that opens the editor several times has to
    // clear them between rounds.
    QStringList titulos, filasEditor;
};

INSTANTIATE_TEST_SUITE_P(Motores, AlbaranFacturado, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(AlbaranFacturado, LasPaginasDelPieLlevanSusMenus)
{
    QStringList paginas;
    for (int i = 0; i < forma->PageControlPie->count(); ++i) paginas << forma->PageControlPie->tabText(i);
    EXPECT_EQ(paginas, (QStringList{QStringLiteral("Stocks"), QStringLiteral("Transporte"), QStringLiteral("Observaciones")}));
    QStringList items;
    // The separator is an item like the others, with "-" as its caption, so it counts in the
    // expected order; the "&" marks are part of the captions too.
    for (int i = 0; i < forma->MenuObservaciones->Items()->Count(); ++i) items << forma->MenuObservaciones->Items()->Items(i)->Caption();
    EXPECT_EQ(items, (QStringList{QStringLiteral("Insertar Observaciones de &Albarán"), QStringLiteral("Insertar Observaciones de &Factura"),
                                  QStringLiteral("Insertar Observaciones de Lista de &Empaque"),
                                  QStringLiteral("Insertar Observaciones de &Talón de Transporte"),
                                  QStringLiteral("Insertar Aviso de Expedición"), QStringLiteral("-"),
                                  QStringLiteral("Modificar Observaciones")}));
    EXPECT_EQ(forma->ModificarDatosdeTransporte1->Caption(), QStringLiteral("Modificar Datos de Transporte"));
    EXPECT_EQ(forma->ModificarDescripcionAmpliada1->Caption(), QStringLiteral("Modificar Descripción Ampliada"));
    EXPECT_EQ(forma->EditObservaciones->DataField(), QStringLiteral("Observaciones"));
}

TEST_P(AlbaranFacturado, LosItemsDeModificarSoloEnAlbaranesConFacturas)
{
    const struct
    {
        const char *nombre, *lineas;
        bool activos;
    } casos[] = {{"not invoiced", "NumeroFactura = 0, NumeroFacturaProvisional = 0", false},
                 {"only provisionally invoiced", "NumeroFactura = 0, NumeroFacturaProvisional = 55", false},
                 {"partly invoiced", "NumeroFactura = CASE WHEN Linea = 1 THEN 120004 ELSE 0 END", true},
                 {"invoiced", "NumeroFactura = 120004", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears the 55 left by the provisional case, since the cases after it set only
        // NumeroFactura.
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFacturaProvisional = 0"));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET %1").arg(QString::fromLatin1(c.lineas)));
        // The enabled state is worked out when the menu pops up, so the handlers are called
        // directly; without them the items would keep the state of the previous case.
        forma->MenuTransporte->OnPopup(forma->MenuTransporte);
        forma->MenuObservaciones->OnPopup(forma->MenuObservaciones);
        EXPECT_EQ(forma->ModificarDatosdeTransporte1->Enabled(), c.activos);
        EXPECT_EQ(forma->ModificarObservaciones1->Enabled(), c.activos);
    }
}

TEST_P(AlbaranFacturado, DatosDeTransporteCanceladosQuedanIguales)
{
    // Taken while the forwarder is still 0; the test sets it to 7 further on and has to put it
    // back before comparing.
    const QString antes = Cabecera("CodigoTransporte, Reexpedidor, CodigoReexpedidor, Incoterms, PesoNeto, PesoBruto, NumeroBultos, "
                                   "Volumen, TipoEmbalaje, MarcasEmbalaje");
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoReexpedidor = 7 WHERE NumeroAlbaran = 7"));
    TModuloDatos::RefrescarTabla(forma->Table1);
    // The empty map makes the editor cancel.
    EditorTransporte({});
    respuestas = {QStringLiteral("SI")};
    forma->ModificarDatosdeTransporte1->Click();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Datos transporte")});
    // The editor shows a carrier as "name|code": code 3 in the header becomes "Transportes
    // Norte|3".
    EXPECT_TRUE(filasEditor.contains(QStringLiteral("Transportista=Transportes Norte|3"))) << filasEditor.join(u'\n').toStdString();
    EXPECT_TRUE(filasEditor.contains(QStringLiteral("TransportistaReexpedidor=Mensajería O'Hara|7")));
    EXPECT_EQ(Cabecera("CodigoReexpedidor"), QStringLiteral("7"));
    // Undoes the test's own change, so that any difference from `antes` can come only from the
    // cancelled editor.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoReexpedidor = 0 WHERE NumeroAlbaran = 7"));
    EXPECT_EQ(Cabecera("CodigoTransporte, Reexpedidor, CodigoReexpedidor, Incoterms, PesoNeto, PesoBruto, NumeroBultos, Volumen, "
                       "TipoEmbalaje, MarcasEmbalaje"),
              antes);
    Flags();
}

// Packages with decimals (a float column) go through the transport editor as numbers; an editor
// that returns the lines it was given (cancelled, or accepted unchanged) writes nothing, so the
// weight another workstation set meanwhile stays; "siete" is no number and reads as 0.
TEST_P(AlbaranFacturado, LosBultosConDecimalesPasanPorElEditorDeTransporte)
{
    // No case resets the forwarder, so it stays 7 in all the expected rows.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoReexpedidor = 7 WHERE NumeroAlbaran = 7"));
    int posteos = 0;
    const auto anterior = forma->Table1->BeforePost;
    // Counts the posts, because the database alone cannot tell a row left alone from one rewritten
    // with equal values. The earlier handler is still called, so the form's own work before a post
    // goes on.
    forma->Table1->BeforePost = [&](TDataSet *d) {
        ++posteos;
        if (anterior) anterior(d);
    };
    // A gross weight of 15,75 shows that the other workstation's value survived. Typing 12,5 over
    // 12,5 posts nothing and keeps it; typing 13,5 posts once, and there the gross stays at 14,25
    // because nobody else wrote.
    const struct
    {
        const char *nombre;
        QMap<QString, QString> editar;
        bool aceptar;
        const char *esperado; // packages, net, volume, carrier, forwarding carrier, gross
        int posteos;
    } casos[] = {
        {"cancelled", {}, false, "7,6|12,5|0,75|3|7|15,75", 0},
        {"accepted unchanged", {{QStringLiteral("PesoNeto"), QStringLiteral("12,5")}}, true, "7,6|12,5|0,75|3|7|15,75", 0},
        {"net weight changed", {{QStringLiteral("PesoNeto"), QStringLiteral("13,5")}}, true, "7,6|13,5|0,75|3|7|14,25", 1},
        {"packages typed", {{QStringLiteral("NumeroBultos"), QStringLiteral("8,25")}}, true, "8,25|12,5|0,75|3|7|14,25", 1},
        {"not numbers", {{QStringLiteral("NumeroBultos"), QStringLiteral("siete")}, {QStringLiteral("PesoBruto"), QStringLiteral("siete")}}, true,
         "0|12,5|0,75|3|7|0", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Puts back the three weights and packages that a case or the other workstation may have
        // changed; the refresh then loads them into the form.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 7.6, PesoNeto = 12.5, PesoBruto = 14.25 WHERE NumeroAlbaran = 7"));
        TModuloDatos::RefrescarTabla(forma->Table1);
        posteos = 0;
        filasEditor.clear();
        // Installed here instead of through EditorTransporte because the other workstation has to
        // write while the editor is open, after the form has read its values.
        TForm::AlMostrarModal() = [&](TForm &f) {
            auto *e = qobject_cast<TfGENERINI *>(&f);
            if (!e) return;
            // Another workstation weighs the note again while an editor that changes nothing is open.
            if (c.posteos == 0) OtroPuesto(QStringLiteral("UPDATE ALBARAN SET PesoBruto = 15.75 WHERE NumeroAlbaran = 7"));
            for (int i = 0; i < e->StringGrid->RowCount(); ++i) {
                const QString nombre = e->StringGrid->Cells(0, i).trimmed();
                filasEditor << nombre + u'=' + e->StringGrid->Cells(1, i);
                if (c.editar.contains(nombre)) e->StringGrid->SetCells(1, i, c.editar.value(nombre));
            }
            if (c.aceptar) e->pbAceptarClick(e->pbAceptar);
            else f.SetModalResult(TModalResult::mrCancel);
        };
        respuestas = {QStringLiteral("SI")};
        forma->ModificarDatosdeTransporte1->Click();
        EXPECT_TRUE(filasEditor.contains(QStringLiteral("NumeroBultos=7,6"))) << filasEditor.join(u'\n').toStdString();
        EXPECT_EQ(Cabecera("NumeroBultos, PesoNeto, Volumen, CodigoTransporte, CodigoReexpedidor, PesoBruto"), QString::fromLatin1(c.esperado))
            << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(posteos, c.posteos);
        Flags();
    }
}

// An emptied carrier is stored as 0, "Mensajería O'Hara|7" as its code 7, "100,50" as 100.5 and
// the word "cinco" as 0. Reexpedidor and PesoBruto are not edited and keep their seeded values.
TEST_P(AlbaranFacturado, DatosDeTransporteEditadosEnUnAlbaranFacturado)
{
    EditorTransporte({{QStringLiteral("TransportistaReexpedidor"), QStringLiteral("Mensajería O'Hara|7")},
                      {QStringLiteral("Transportista"), QString()},
                      {QStringLiteral("PesoNeto"), QStringLiteral("100,50")},
                      {QStringLiteral("NumeroBultos"), QStringLiteral("cinco")},
                      {QStringLiteral("Incoterms"), QStringLiteral("DAP (Delivery at Place)")}});
    respuestas = {QStringLiteral("SI")};
    forma->ModificarDatosdeTransporte1->Click();
    EXPECT_EQ(Cabecera("CodigoTransporte, CodigoReexpedidor, PesoNeto, NumeroBultos, Incoterms, Reexpedidor, PesoBruto"),
              QStringLiteral("0|7|100,5|0|DAP (Delivery at Place)|Puerto|14,25"));
    Flags();
}

TEST_P(AlbaranFacturado, RespuestaNoNoCambiaNada)
{
    const QString antes = Cabecera("CodigoTransporte, Observaciones");
    EditorTransporte({{QStringLiteral("Transportista"), QString()}});
    Visor(QStringLiteral("otra"));
    for (TMenuItem *item : {forma->ModificarDatosdeTransporte1, forma->ModificarObservaciones1, forma->ModificarDescripcionAmpliada1}) {
        SCOPED_TRACE(item->objectName().toStdString());
        // The reply is queued again for each item, as each asks its own confirmation.
        respuestas = {QStringLiteral("NO")};
        item->Click();
        Flags();
    }
    EXPECT_TRUE(titulos.isEmpty());
    EXPECT_EQ(Cabecera("CodigoTransporte, Observaciones"), antes);
}

TEST_P(AlbaranFacturado, ObservacionesDeUnAlbaranFacturado)
{
    Visor(QStringLiteral("Observaciones de Factura=\nEntregar en muelle 2"));
    respuestas = {QStringLiteral("SI")};
    forma->ModificarObservaciones1->Click();
    // Fatal on purpose: the next line indexes the list, which would be empty if the viewer had not
    // opened.
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_TRUE(titulos[0].contains(QStringLiteral("Albarán 7 - Observaciones"))) << titulos[0].toStdString();
    // Carriage returns are dropped before comparing, so the check covers the text and its line
    // order and not the kind of line break stored.
    EXPECT_EQ(Cabecera("Observaciones").remove(u'\r'), QStringLiteral("Observaciones de Factura=\nEntregar en muelle 2"));
    Flags();
}

TEST_P(AlbaranFacturado, DescripcionAmpliadaDeUnaLineaFacturada)
{
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    // The extended description is no stock field, so the edit must neither add nor remove a
    // movement; the count is compared again after the post.
    const int movimientos = Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO"));
    Visor(QStringLiteral("Rosca fina, acero inoxidable"));
    respuestas = {QStringLiteral("SI")};
    forma->ModificarDescripcionAmpliada1->Click();
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_TRUE(titulos[0].contains(QStringLiteral("Artículo A - Descripción Ampliada"))) << titulos[0].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1")),
              QStringLiteral("Rosca fina, acero inoxidable"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroFactura FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1")), QStringLiteral("120004"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), movimientos);
    Flags();
}

TEST_P(AlbaranFacturado, SeccionesDeLasObservaciones)
{
    // An invoiced note cannot be put into edit: nothing is inserted.
    forma->findChild<TMenuItem *>(QStringLiteral("InsertarObservacionesFactura1"))->Click();
    EXPECT_FALSE(EnEdicion(forma->Table1));
    EXPECT_TRUE(Cabecera("Observaciones").isEmpty());

    // With no invoice number left on the lines the note is no longer invoiced, and the same item
    // now inserts its heading.
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 0"));
    // The order matters: the second case adds to the text the first one left in the field, so it
    // expects both headings, joined by a line break.
    const struct
    {
        const char *item, *memo;
    } casos[] = {{"InsertarObservacionesFactura1", "Observaciones de Factura="},
                 {"InsertarAvisoExpedicion1", "Observaciones de Factura=\r\nAviso de Expedición="}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        forma->findChild<TMenuItem *>(QString::fromLatin1(c.item))->Click();
        EXPECT_TRUE(EnEdicion(forma->Table1));
        // Read from the dataset because the heading is only in the open edit and has not been
        // posted.
        EXPECT_EQ(forma->Table1->FieldByName(QStringLiteral("Observaciones"))->AsString(), QString::fromUtf8(c.memo));
    }
    // Drops the unposted headings so that the form is not closed with an edit pending.
    forma->Table1->Cancel();
}

} // namespace
