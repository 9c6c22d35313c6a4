// The article master's stock pages with every warehouse dimension on: lots, locations,
// versions, warehouses by lot, the lots of one warehouse, and the two buttons that record a
// purchase entry or an inventory movement.
#include "ArticulosPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genevlis.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/StringGrid.h"

#include <QTabWidget>

namespace {

// The fixture turns lot, location, version and warehouse control on before each test and gives the
// tests three helpers. Mover writes stock through the module, AbrirEn opens a form on the screw at
// a chosen page, and Filas turns a data set into text that can be compared in one step.
class ArticulosLotes : public Articulos
{
protected:
    void SetUp() override
    {
        Articulos::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked for here. Without this line Parametros would run on a fixture that was skipped or
        // half built.
        if (IsSkipped() || HasFatalFailure()) return;
        Parametros(QStringLiteral("ControlAlmacenes = 'SI', ControlNumeroLote = 'SI', ControlUbicaciones = 'SI', "
                                  "ControlVersion = 'SI'"));
    }
    void TearDown() override
    {
        // The list hook belongs to the object DialogosNucleo() returns, not to the fixture. A test
        // below replaces it with a lambda that holds references to its own locals, so it must be
        // put back before another caller can reach it.
        DialogosNucleo().mantenimientoLista = m_lista;
        Articulos::TearDown();
    }

    // A movement of the screw with its warehouse, lot, location and version.
    int Mover(TDateTime fecha, const QString &tipo, double cantidad, const QString &almacen, const QString &lote,
              const QString &ubicacion, const QString &version = QString())
    {
        // Stays 0 unless the call assigns a number, so a refused movement does not return a random
        // value.
        int numero = 0;
        error.clear();
        // The 2 and the 2 * cantidad go together: a movement of 10 carries 20. Change one and the
        // other must follow.
        const bool ok = Modulo().InsertarMovimiento(QStringLiteral("TORNILLO-M8"), fecha, Hora(8), tipo, 0, almacen, cantidad, 2,
                                                    2 * cantidad, 0, 0, lote, 0, version, QString(), ubicacion, numero, error);
        // An ASSERT cannot be used in a function that returns a value. A refused movement is
        // therefore reported with its error text, but the test goes on.
        EXPECT_TRUE(ok) << error.toStdString();
        return numero;
    }

    // The page is given as a pointer to member because the form does not exist yet when the caller
    // names it; it is applied to the form that Abrir returns.
    TfALMAARTI &AbrirEn(QWidget *(TfALMAARTI::*pagina))
    {
        TfALMAARTI &f = Abrir();
        EXPECT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
        // The screw is found first, so the page is shown for that article. The tests read the
        // page's data sets right after this, with no load call of their own.
        f.PageControl1->setCurrentWidget(f.*pagina);
        // Messages from opening the form are dropped, so a test's expectations on Textos() cover
        // its own actions only.
        dialogos.clear();
        return f;
    }

    // The rows of a data set, its fields joined by "|".
    static QStringList Filas(TDataSet *d, std::initializer_list<const char *> campos)
    {
        QStringList filas;
        // A closed data set gives the same empty list as an open one without rows; a test that
        // must tell them apart has to check Active itself.
        if (!d->Active()) return filas;
        // The loop leaves the cursor past the last row. A test that then acts on the current row
        // must call Locate first, as the location test does.
        for (d->First(); !d->Eof(); d->Next()) {
            QStringList valores;
            for (const char *c : campos) valores << d->FieldByName(QString::fromLatin1(c))->AsString();
            filas << valores.join(u'|');
        }
        return filas;
    }

    using Articulos::Filas;
    // Initialised when the fixture is constructed, which is before any test body can replace the
    // hook, so it holds the hook to restore.
    std::function<QString(TfGENEINIC &, const QString &, const QString &)> m_lista = DialogosNucleo().mantenimientoLista;
};

// L2 receives 5 and loses 5, so its stock is 0 and it stays hidden until the menu option is on.
// L'1 keeps its 10 and is listed in both states.
TEST_F(ArticulosLotes, UnLoteACeroSoloSeVeConLosLotesDeStockNegativo)
{
    // The quote in the lot code must come through the page's queries as a plain character.
    Mover(Dia(1), QStringLiteral("EC"), 10, QStringLiteral("AL1"), QStringLiteral("L'1"), QStringLiteral("A-01"));
    Mover(Dia(2), QStringLiteral("EC"), 5, QStringLiteral("AL1"), QStringLiteral("L2"), QStringLiteral("A-02"));
    Mover(Dia(3), QStringLiteral("SV"), 5, QStringLiteral("AL1"), QStringLiteral("L2"), QStringLiteral("A-02"));
    TfALMAARTI &f = AbrirEn(&TfALMAARTI::TabLotes);
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->indexOf(f.TabLotes)), QStringLiteral("Lotes"));
    EXPECT_EQ(f.DBGridLotes->Columns()[0]->Title().Caption(), QStringLiteral("Lote"));
    EXPECT_EQ(Filas(f.MovLoteQuery, {"NumeroLote", "StockLote", "Ubicacion"}), QStringList{QStringLiteral("L'1|10|A-01")});

    // The handler flips the option itself and reloads the lots: the first call checks it and the
    // second, below, unchecks it.
    f.VerLotesconStockNegativo1Click(f.VerLotesconStockNegativo1);
    EXPECT_TRUE(f.VerLotesconStockNegativo1->Checked());
    EXPECT_EQ(Filas(f.MovLoteQuery, {"NumeroLote", "StockLote"}), (QStringList{QStringLiteral("L'1|10"), QStringLiteral("L2|0")}));
    f.VerLotesconStockNegativo1Click(f.VerLotesconStockNegativo1);
    EXPECT_EQ(Filas(f.MovLoteQuery, {"NumeroLote"}), QStringList{QStringLiteral("L'1")});

    // Serial numbers name the page and its first column.
    f.Table1->Edit();
    // The value is only set on the record being edited, never posted, so the titles must follow
    // the edit buffer and not the stored row.
    Poner(f.Table1, "ControlNumerosSerie", QStringLiteral("SI"));
    f.ActualizarTituloLotes();
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->indexOf(f.TabLotes)), QStringLiteral("Números Serie"));
    EXPECT_EQ(f.DBGridLotes->Columns()[0]->Title().Caption(), QStringLiteral("Número Serie"));
    // Drops the edit, so the article keeps its stored value.
    f.Table1->Cancel();
    EXPECT_TRUE(dialogos.isEmpty()) << Textos().join(u'\n').toStdString();
}

// The location shown for a lot is kept on its entry movement. The handler therefore has to change
// that row in the ledger and refresh the page, and has nothing to write to when the lot has no
// entry.
TEST_F(ArticulosLotes, IntroducirLaUbicacionReescribeLaDelMovimientoDeEntrada)
{
    // The movement number is kept so that the stored row can be read directly, apart from what the
    // page shows.
    const int entrada = Mover(Dia(1), QStringLiteral("EC"), 10, QStringLiteral("AL1"), QStringLiteral("L1"), QStringLiteral("A-01"));
    // A lot that only left: no entry carries its location.
    Mover(Dia(2), QStringLiteral("SV"), 2, QStringLiteral("AL1"), QStringLiteral("L9"), QStringLiteral("A-01"));
    TfALMAARTI &f = AbrirEn(&TfALMAARTI::TabLotes);
    // L9 stands at -2 and is hidden while the option is off, so the cursor is on L1.
    ASSERT_EQ(Texto(f.MovLoteQuery, "NumeroLote"), QStringLiteral("L1"));
    respuestas = {QStringLiteral("B-'02")};
    f.IntroducirlaUbicacion1Click(f.IntroducirlaUbicacion1);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca la Ubicación para el Número de Lote/Serie L1:")});
    // The first check reads the ledger and the next one the page; a handler that wrote without
    // refreshing would pass only the first.
    EXPECT_EQ(Columna(entrada, QStringLiteral("Ubicacion")), QStringLiteral("B-'02"));
    EXPECT_EQ(Filas(f.MovLoteQuery, {"NumeroLote", "Ubicacion"}), QStringList{QStringLiteral("L1|B-'02")});
    // A cancelled prompt leaves the location.
    ASSERT_TRUE(f.MovLoteQuery->Locate(QStringLiteral("NumeroLote"), Variant(QStringLiteral("L1")), {}));
    // From here on the prompt is closed with mrCancel instead of being answered from respuestas.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrCancel); };
    f.IntroducirlaUbicacion1Click(f.IntroducirlaUbicacion1);
    EXPECT_EQ(Columna(entrada, QStringLiteral("Ubicacion")), QStringLiteral("B-'02"));

    // L9 is listed only with this option on, and the handler works on the current lot.
    f.VerLotesconStockNegativo1Click(f.VerLotesconStockNegativo1);
    ASSERT_TRUE(f.MovLoteQuery->Locate(QStringLiteral("NumeroLote"), Variant(QStringLiteral("L9")), {}));
    dialogos.clear();
    f.IntroducirlaUbicacion1Click(f.IntroducirlaUbicacion1);
    // The refusal is the only text, so the missing entry is noticed before any location is asked
    // for.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡El Número de Lote/Serie no tiene movimiento de entrada!")});
}

TEST_F(ArticulosLotes, UbicacionesConStockPorAlmacenLoteYVersion)
{
    // The same lot and version go into two warehouses. They must stay two rows, 10 in AL1 and 3 in
    // AL2, and not become one row of 13.
    Mover(Dia(1), QStringLiteral("EC"), 10, QStringLiteral("AL1"), QStringLiteral("L1"), QStringLiteral("A-01"), QStringLiteral("V1"));
    Mover(Dia(1), QStringLiteral("EC"), 3, QStringLiteral("AL2"), QStringLiteral("L1"), QStringLiteral("N-01"), QStringLiteral("V1"));
    // A location emptied in every warehouse, lot and version is absent.
    Mover(Dia(2), QStringLiteral("EC"), 4, QStringLiteral("AL1"), QStringLiteral("L2"), QStringLiteral("A-02"), QStringLiteral("V1"));
    Mover(Dia(3), QStringLiteral("SV"), 4, QStringLiteral("AL1"), QStringLiteral("L2"), QStringLiteral("A-02"), QStringLiteral("V1"));
    TfALMAARTI &f = AbrirEn(&TfALMAARTI::TabUbicaciones);
    EXPECT_EQ(Filas(f.ClientDataSet1, {"CodigoAlmacen", "NombreAlmacen", "Ubicacion", "NumeroLote", "Version", "Existencias"}),
              (QStringList{QStringLiteral("AL1|Almacén Central|A-01|L1|V1|10"), QStringLiteral("AL2|Almacén Norte|N-01|L1|V1|3")}));
    // The page's rows are read from ClientDataSet1, and the query does not stay open after the
    // load.
    EXPECT_FALSE(f.QryUbicacion->Active());
    EXPECT_EQ(f.DBGridUbicaciones->DataSource(), f.DSUbicacion);

    // Without warehouses, their columns are blank and hidden.
    Parametros(QStringLiteral("ControlAlmacenes = 'NO'"));
    // The parameter changed after the page was filled, so the load is repeated by hand.
    f.CargarUbicaciones();
    EXPECT_EQ(Filas(f.ClientDataSet1, {"CodigoAlmacen", "Ubicacion", "Existencias"}),
              (QStringList{QStringLiteral("|A-01|10"), QStringLiteral("|N-01|3")}));
    for (int i = 0; i < f.DBGridUbicaciones->Columns().Count(); ++i) {
        const TColumn *c = f.DBGridUbicaciones->Columns()[i];
        // One comparison checks both directions: the two warehouse columns are hidden and the
        // remaining ones are still visible.
        EXPECT_EQ(c->Visible(), c->FieldName() != QLatin1String("CodigoAlmacen") && c->FieldName() != QLatin1String("NombreAlmacen"))
            << c->FieldName().toStdString();
    }
}

TEST_F(ArticulosLotes, AlmacenesPorLoteUnaColumnaPorLoteConStock)
{
    // Both warehouses have a row for the screw before any movement exists, so they are listed with
    // stock 0.
    Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen) VALUES ('TORNILLO-M8', 'AL1'), ('TORNILLO-M8', 'AL2')"));
    {
        // Without lots: the three fixed columns.
        TfALMAARTI &f = AbrirEn(&TfALMAARTI::TabAlmacenLote);
        EXPECT_EQ(f.DBGridAlmacenLote->Columns().Count(), 3);
        EXPECT_EQ(Filas(f.qAlmacenLote, {"Codigo", "Nombre", "StockAlmacen"}),
                  (QStringList{QStringLiteral("AL1|Almacén Central|0"), QStringLiteral("AL2|Almacén Norte|0")}));
    }
    // L'1 ends at 10, L4 at 3 and L5 at 6 - 6 = 0. Two lots have stock, which makes 3 fixed
    // columns + 2 = 5.
    Mover(Dia(1), QStringLiteral("EC"), 10, QStringLiteral("AL1"), QStringLiteral("L'1"), QString());
    Mover(Dia(2), QStringLiteral("EC"), 3, QStringLiteral("AL2"), QStringLiteral("L4"), QString());
    Mover(Dia(3), QStringLiteral("EC"), 6, QStringLiteral("AL2"), QStringLiteral("L5"), QString());
    Mover(Dia(4), QStringLiteral("SV"), 6, QStringLiteral("AL2"), QStringLiteral("L5"), QString());
    TfALMAARTI &f = AbrirEn(&TfALMAARTI::TabAlmacenLote);
    // Fatal, because columns 3 and 4 are read next and would not exist with a smaller count.
    ASSERT_EQ(f.DBGridAlmacenLote->Columns().Count(), 5);
    EXPECT_EQ(f.DBGridAlmacenLote->Columns()[3]->Title().Caption(), QStringLiteral("L'1"));
    EXPECT_EQ(f.DBGridAlmacenLote->Columns()[4]->Title().Caption(), QStringLiteral("L4"));
    EXPECT_EQ(f.DBGridAlmacenLote->Columns()[4]->Width(), 64);
    // The lot fields are numbered in column order, so StockLote0 is L'1 and StockLote1 is L4. A
    // warehouse that lacks a lot shows 0 for it, not a blank.
    EXPECT_EQ(Filas(f.qAlmacenLote, {"Codigo", "StockAlmacen", "StockLote0", "StockLote1"}),
              (QStringList{QStringLiteral("AL1|10|10|0"), QStringLiteral("AL2|3|0|3")}));
    // Refreshed, the lot columns are made again, not added.
    f.CargarAlmacenLote();
    EXPECT_EQ(f.DBGridAlmacenLote->Columns().Count(), 5);
}

TEST_F(ArticulosLotes, VersionesYLotesDeUnAlmacen)
{
    Mover(Dia(1), QStringLiteral("EC"), 10, QStringLiteral("AL1"), QStringLiteral("L1"), QString(), QStringLiteral("A"));
    Mover(Dia(2), QStringLiteral("EC"), 4, QStringLiteral("AL1"), QStringLiteral("L2"), QString(), QStringLiteral("B"));
    // The field holds one version per line: "A", an empty line and "B".
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET OtrasVersiones = 'A' + CHAR(13) + CHAR(10) + CHAR(13) + CHAR(10) + 'B' "
                            "WHERE Codigo = 'TORNILLO-M8'"));
    TfALMAARTI &f = AbrirEn(&TfALMAARTI::TabVersiones);
    TStringGrid *g = f.StringGridVersiones;
    // Three lines plus the title row. The empty line counts as a row of its own, which is why B is
    // expected in row 3 and not in row 2.
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(0, 0) + u'|' + g->Cells(1, 0), QStringLiteral("Versión|Existencias"));
    // The expected figure goes through the same formatter as the grid, so the check does not
    // depend on how many decimals it prints.
    EXPECT_EQ(g->Cells(0, 1) + u'|' + g->Cells(1, 1), QStringLiteral("A|") + FormatearNumero(1, 10));
    EXPECT_EQ(g->Cells(0, 2) + u'|' + g->Cells(1, 2), QStringLiteral("|"));
    EXPECT_EQ(g->Cells(0, 3) + u'|' + g->Cells(1, 3), QStringLiteral("B|") + FormatearNumero(1, 4));

    QString parametros, datos;
    // Stands in for the list dialog and keeps what it was given. It refers to locals of this test,
    // which is why TearDown must restore the hook.
    DialogosNucleo().mantenimientoLista = [&](TfGENEINIC &, const QString &p, const QString &d) {
        parametros = p;
        datos = d;
        return QString();
    };
    f.PageControl1->setCurrentWidget(f.TabAlmacenes);
    // The handler takes the current warehouse, so AL1 has to be the current row. Its stock of 14
    // is the 10 of L1 plus the 4 of L2.
    ASSERT_TRUE(f.Almacen->Locate(QStringLiteral("CodigoAlmacen"), Variant(QStringLiteral("AL1")), {}));
    EXPECT_DOUBLE_EQ(f.Almacen->FieldByName(QStringLiteral("StockExistencias"))->AsFloat(), 14);
    f.VerDetalledeLotesenelAlmacen1Click(f.VerDetalledeLotesenelAlmacen1);
    EXPECT_EQ(parametros, QStringLiteral("Titulo=Detalle de Lotes en el Almacén AL1\r\nNumeroCampos=3\r\n"
                                         "DefinicionCampos=NumeroLote,ftString,20;Cantidad,ftFloat,0;FechaCaducidad,ftDateTime,0\r\n"
                                         "Modo=Consulta\r\n"));
    // Only the start is compared, because the value of FechaCaducidad follows.
    EXPECT_TRUE(datos.startsWith(QStringLiteral("L1|10|"))) << datos.toStdString();
    // The values of a row are separated by "|"; the semicolon separates field definitions and must
    // not turn up in the data.
    EXPECT_FALSE(datos.contains(u';')) << datos.toStdString();
}

TEST_F(ArticulosLotes, LosBotonesDeMovimientoProponenPrecioYProveedor)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioCompra = 1.25, CodigoProveedor = 7 WHERE Codigo = 'TORNILLO-M8'"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería del Norte')"));
    Mover(Dia(1), QStringLiteral("EC"), 10, QStringLiteral("AL1"), QStringLiteral("L1"), QString());
    TfALMAARTI &f = AbrirEn(&TfALMAARTI::TabGeneral);
    QStringList vistos;
    QString titulo;
    std::function<void(TfGENEVLIS &)> rellenar;
    // Runs whenever a modal form is shown and acts only on TfGENEVLIS. It records the title and
    // the proposed values before rellenar types anything, so vistos holds what the form proposed.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *v = qobject_cast<TfGENEVLIS *>(&forma);
        if (!v) return;
        titulo = v->Caption();
        vistos.clear();
        // Row 0 holds the titles. Column 0 is the field name and column 1 its value.
        for (int i = 1; i < v->StringGrid->RowCount(); ++i) vistos << v->StringGrid->Cells(0, i) + u'=' + v->StringGrid->Cells(1, i);
        if (rellenar) rellenar(*v);
        // If nothing has closed the dialog by now it is cancelled; otherwise the modal form would
        // wait for a user.
        if (v->ModalResult() == TModalResult::mrNone) v->pbCancelarClick(v->pbCancelar);
    };
    // A field name that the grid does not have is ignored without a word, so a misspelt name shows
    // up only in the later checks.
    const auto poner = [](TfGENEVLIS &v, const QString &campo, const QString &valor) {
        for (int i = 1; i < v.StringGrid->RowCount(); ++i)
            if (v.StringGrid->Cells(0, i) == campo) v.StringGrid->SetCells(1, i, valor);
    };

    // The purchase entry proposes the purchase price and the usual supplier.
    rellenar = [&](TfGENEVLIS &v) {
        // The price and the supplier are left as proposed, so the recorded movement shows whether
        // the proposals were used.
        poner(v, QStringLiteral("CodigoAlmacen"), QStringLiteral("AL2"));
        poner(v, QStringLiteral("Cantidad"), QStringLiteral("4"));
        poner(v, QStringLiteral("NumeroLote"), QStringLiteral("L'7"));
        poner(v, QStringLiteral("Ubicacion"), QStringLiteral("N-01"));
        v.pbGrabarClick(v.pbGrabar);
    };
    // Both buttons share this handler, and the sender decides which movement is made.
    f.pbGenerarMovimientoClick(f.pbGenerarMovimientoCompra);
    EXPECT_EQ(titulo, QStringLiteral("Cumplimentar Entrada de Compras"));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("CodigoAlmacen="), QStringLiteral("Cantidad="),
                                   QStringLiteral("Precio=1,25"), QStringLiteral("CodigoProveedor=7"),
                                   QStringLiteral("NumeroDocumento="), QStringLiteral("LineaDocumento="),
                                   QStringLiteral("Ubicacion="), QStringLiteral("NumeroLote="),
                                   QStringLiteral("FechaCaducidad="), QStringLiteral("Version="),
                                   QStringLiteral("Observaciones=")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoMovimiento + '|' + CodigoAlmacen + '|' + NumeroLote + '|' + Ubicacion "
                                   "FROM MOVIMTO WHERE NumeroLote = 'L''7'")),
              QStringLiteral("EC|AL2|L'7|N-01")) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM MOVIMTO WHERE NumeroLote = 'L''7'")).toDouble(), 4);
    // 4 units at the proposed 1.25 make 5.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM MOVIMTO WHERE NumeroLote = 'L''7'")).toDouble(), 5);
    // The supplier code ends up in CodigoCuenta.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCuenta FROM MOVIMTO WHERE NumeroLote = 'L''7'")), QStringLiteral("7"));

    // The inventory proposes the average cost. Without a warehouse the ledger refuses it, and
    // the user is told why.
    const QString medio = FloatToStr(Modulo().PrecioMedio(QStringLiteral("TORNILLO-M8")));
    rellenar = [&](TfGENEVLIS &v) {
        poner(v, QStringLiteral("Cantidad"), QStringLiteral("3"));
        v.pbGrabarClick(v.pbGrabar);
    };
    // Counted after the purchase entry, so the checks below see only what the inventory button
    // adds.
    const int antes = FilasMovimientos();
    dialogos.clear();
    f.pbGenerarMovimientoClick(f.pbGenerarMovimientoInventario);
    EXPECT_EQ(titulo, QStringLiteral("Cumplimentar Movimiento de Inventario"));
    // The price is the third row here too. value() gives an empty string when the row is missing,
    // so a short list fails the check instead of reading out of range.
    EXPECT_EQ(vistos.value(2), QStringLiteral("Precio=") + medio);
    EXPECT_EQ(vistos.size(), 8);
    EXPECT_EQ(FilasMovimientos(), antes);
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(Textos().last(), QStringLiteral("¡ Movimiento no registrado !\r\n"
                                              "El movimiento del artículo TORNILLO-M8 no tiene el almacén asignado."));

    // A quantity that is not a number counts 0.
    rellenar = [&](TfGENEVLIS &v) {
        poner(v, QStringLiteral("CodigoAlmacen"), QStringLiteral("AL1"));
        poner(v, QStringLiteral("Cantidad"), QStringLiteral("doce"));
        v.pbGrabarClick(v.pbGrabar);
    };
    dialogos.clear();
    f.pbGenerarMovimientoClick(f.pbGenerarMovimientoInventario);
    // The quantity 0 does not stop the movement: one row is added, and the highest Numero
    // identifies it below.
    EXPECT_EQ(FilasMovimientos(), antes + 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoMovimiento + '|' + CodigoAlmacen FROM MOVIMTO WHERE Numero = "
                                   "(SELECT MAX(Numero) FROM MOVIMTO)")),
              QStringLiteral("I|AL1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM MOVIMTO WHERE Numero = (SELECT MAX(Numero) FROM MOVIMTO)")).toDouble(), 0);

    // A dialog closed without values records nothing.
    rellenar = nullptr;
    // With no rellenar, the hook cancels the dialog.
    f.pbGenerarMovimientoClick(f.pbGenerarMovimientoInventario);
    EXPECT_EQ(FilasMovimientos(), antes + 1);
    // The list was last cleared before the "doce" movement, so this covers both: neither that
    // entry nor the cancelled dialog showed a message.
    EXPECT_TRUE(dialogos.isEmpty()) << Textos().join(u'\n').toStdString();
}

} // namespace
