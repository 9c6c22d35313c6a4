// The delivery-note lines query: its ranges at creation, the situations on the loaded lines,
// the valuation in the base currency, the orderings, the type of note, the 1000-line question,
// bad range input and the entry of the note of a line.
#include "FactalbaPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factdalb.h"
#include "tests/support/ConsultaPrueba.h"

#include <QApplication>
#include <QRadioButton>

namespace {

// Fixture that adds to the base fixture's data a dollar currency, notes 8 and 9 and four lines, so
// that each filter has something to keep and something to drop. A test calls Consulta() first,
// drives the form through its controls, and then reads the result with Filas() or the messages in
// dialogos.
class ConsultaLineasAlbaran : public LineasAlbaran
{
protected:
    void SetUp() override
    {
        // The base runs first because the statements below update note 7 and write to tables it
        // must already have prepared.
        LineasAlbaran::SetUp();
        // A skip or fatal failure in the base only returns from the base method, so it has to be
        // checked here before touching the tables.
        if (IsSkipped() || HasFatalFailure()) return;
        // Makes the entry form available by class name for the button that opens it; TearDown puts
        // an empty factory back under the same name.
        RegistrarClaseFormulario<TfFACTALBA>(QStringLiteral("TfFACTALBA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (2, 'Dólar', 'USD', 0.8, 2)"));
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET Nombre = 'O''Brien', SuPedido = 'PO-1' WHERE NumeroAlbaran = 7"));
        // Note 8 is in dollars at 0.8, so its amounts change with the valuation; note 9 is dated
        // 2025 and stays outside the 2026 range set by Consulta().
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio) VALUES "
                                "(8, '2026-11-05', 6, 'Dupont', 2, 0.8), (9, '2025-11-05', 6, 'Dupont', 1, 1)"));
        // The last argument is the invoice: 0 leaves a line pending, so for 2026 the pending lines
        // are 7/1 and 8/1, and 7/2 with invoice 31 is the only invoiced one.
        Linea(7, 1, "A", 2.5, 100.5, 251.25, 0);
        Linea(7, 2, "B", 1.5, 12.5, 18.75, 31);
        Linea(8, 1, "A", 1.5, 12.5, 18.75, 0);
        Linea(9, 1, "O'B", 1, 10, 10, 0);
    }
    void TearDown() override
    {
        // Deleting one form can destroy another widget of the list, for instance a child. QPointer
        // turns null in that case, and deleting null does nothing, whereas a raw pointer would be
        // deleted twice.
        QList<QPointer<QWidget>> abiertas;
        for (QWidget *w : QApplication::allWidgets())
            if (w->inherits("TfFACTALBA") || w->inherits("TfFACTDALB")) abiertas << w;
        for (const QPointer<QWidget> &w : abiertas) delete w.data();
        RegistrarClaseFormulario(QStringLiteral("TfFACTALBA"), TFabricaFormulario());
        LineasAlbaran::TearDown();
    }
    // Inserts one line, always for client 5, whatever the client of its note. The exchange rate is
    // not applied here: amounts go in as given, in the note's currency.
    void Linea(int nota, int linea, const char *articulo, double cantidad, double precio, double importe, int factura)
    {
        // Each arg() fills the lowest marker still present, so the calls must follow the column
        // order, and an article containing something like %4 would catch a later value. Doubles
        // are written with a decimal point and six significant digits: 251.25 stays exact, a
        // longer number would be rounded.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "NumeroFactura, NumeroFacturaProvisional, CodigoCliente) VALUES (%1, %2, %3, 'Línea', %4, %5, %6, %7, 0, 5)")
                     .arg(nota)
                     .arg(linea)
                     .arg(Entrecomillar(QString::fromLatin1(articulo)))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(importe)
                     .arg(factura));
    }
    // The query for 2026, as the user would leave it.
    TfFACTDALB &Consulta()
    {
        // Only the QPointer member keeps track of the form; TearDown finds it by class name and
        // deletes it.
        consulta = new TfFACTDALB(QCoreApplication::instance());
        // Fixed dates replace the default range of the current year, so the expected rows do not
        // depend on the day the tests run.
        consulta->EditDesdeFAlbaran->setText(QStringLiteral("1/1/2026"));
        consulta->EditHastaFAlbaran->setText(QStringLiteral("31/12/2026"));
        // Tests compare dialogos as a whole list, so it must hold only what their own steps
        // produce.
        dialogos.clear();
        return *consulta;
    }
    // Returns one text per row, with the values of the semicolon-separated fields joined by a
    // space. A closed dataset gives an empty list, the same as an open one without rows; use
    // HayFilasCargadas() to ask about loaded rows.
    QStringList Filas(const char *campos) const
    {
        QStringList filas;
        TClientDataSet *d = consulta->ClientDataSet1;
        if (!d->Active()) return filas;
        const QStringList nombres = QString::fromLatin1(campos).split(u';');
        for (d->First(); !d->Eof(); d->Next()) {
            QStringList valores;
            for (const QString &n : nombres) valores << d->FieldByName(n)->AsString();
            filas << valores.join(u' ');
        }
        // Reading moves the cursor to the end, so it goes back to the first row, which becomes the
        // current line for whatever the test checks next.
        d->First();
        return filas;
    }
    // Finds a grid column by field name, not by its title; returns null when no column shows that
    // field.
    TColumn *Columna(const char *campo) const
    {
        for (int i = 0; i < consulta->DBGrid1->Columns().Count(); ++i)
            if (consulta->DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return consulta->DBGrid1->Columns()[i];
        return nullptr;
    }

    // Null until a test creates the form, and Filas() and Columna() use it without checking.
    QPointer<TfFACTDALB> consulta;
};

} // namespace

TEST_F(ConsultaLineasAlbaran, SeCreaConSusRangosYSinFilas)
{
    consulta = new TfFACTDALB(QCoreApplication::instance());
    TfFACTDALB &f = *consulta;
    const QString anio = QString::number(ObtenerAnio(Date()));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consulta de Detalle de Albaranes"));
    EXPECT_EQ(f.objectName(), QStringLiteral("fFACTDALB"));
    // Joining the limits compares them all at once; the empty lower article limit is what leaves
    // two bars together in the expected text.
    EXPECT_EQ(QStringList({f.EditDesdeFAlbaran->text(), f.EditHastaFAlbaran->text(), f.EditDesdeCliente->text(), f.EditHastaCliente->text(),
                           f.EditDesdeNAlbaran->text(), f.EditHastaNAlbaran->text(), f.EditDesdeArticulo->text(),
                           f.EditHastaArticulo->text(), f.ComboBoxTipo->Text()})
                  .join(u'|'),
              QStringLiteral("1/1/%1|31/12/%1|0|999999999|0|999999999||zzzzzzzzzz|Normales").arg(anio));
    EXPECT_TRUE(f.PorCliente->isChecked() && f.Pendientes->isChecked() && f.ValoracionEnMonedaBase->isChecked());
    EXPECT_FALSE(f.Facturados->isChecked());
    EXPECT_EQ(f.ProximaOrdenacion, QStringLiteral("Ascendente"));
    EXPECT_FALSE(f.HayFilasCargadas());
    QStringList titulos;
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i) titulos << f.DBGrid1->Columns()[i]->Title().Caption();
    EXPECT_EQ(titulos.first(), QStringLiteral("Nº Albarán"));
    EXPECT_EQ(titulos.last(), QStringLiteral("Mon"));
    EXPECT_TRUE(titulos.contains(QStringLiteral("N.Mov.Entrada")));
}

// "Pendientes" shows the lines without invoice, "Facturados" the invoiced ones; with neither
// the warning and no query.
TEST_F(ConsultaLineasAlbaran, LasSituacionesFiltranLasLineasCargadas)
{
    TfFACTDALB &f = Consulta();
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas("NumeroAlbaran;Linea;NumeroFactura"), (QStringList{"7 1 0", "8 1 0"}));
    // Both situations are now checked, so 7/2 joins the two pending lines without applying again.
    f.Facturados->click();
    EXPECT_EQ(Filas("NumeroAlbaran;Linea"), (QStringList{"7 1", "7 2", "8 1"}));
    f.Pendientes->click();
    EXPECT_EQ(Filas("NumeroAlbaran;Linea"), QStringList{"7 2"});
    f.Facturados->click();
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos una Situación!"});
    const QString sentencia = f.Query->SQLText();
    dialogos.clear();
    // Changing a limit would alter the text of a newly built query, so the unchanged SQL below
    // shows that none was prepared.
    f.EditDesdeNAlbaran->setText(QStringLiteral("8"));
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos una Situación!"});
    EXPECT_EQ(f.Query->SQLText(), sentencia);
}

// Valued in the base currency, the price and amount of a note in dollars are multiplied by its
// exchange rate and every line shows the base abbreviation; otherwise the note's own.
TEST_F(ConsultaLineasAlbaran, LaValoracionEnMonedaBaseAplicaElCambio)
{
    TfFACTDALB &f = Consulta();
    f.pbAplicarClick(nullptr);
    // For note 8, 12.5 x 0.8 = 10 and 18.75 x 0.8 = 15; note 7 is unchanged. The total is then
    // 251.25 + 15 = 266.25.
    EXPECT_EQ(Filas("NumeroAlbaran;Precio;Importe;AbreviaturaMoneda"),
              (QStringList{"7 100,5 251,25 " + AbreviaturaMonedaBase, "8 10 15 " + AbreviaturaMonedaBase}));
    EXPECT_EQ(f.EditTotalImporte->Caption().trimmed(), QStringLiteral("266,25"));
    f.ValoracionEnMonedaBase->click();
    EXPECT_EQ(Filas("NumeroAlbaran;Precio;Importe;AbreviaturaMoneda"), (QStringList{"7 100,5 251,25 EUR", "8 12,5 18,75 USD"}));
    // The footer follows the current line.
    EXPECT_EQ(f.EditNombre->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(f.EditSuPedido->text(), QStringLiteral("PO-1"));
}

// An option orders the lines; a title clicked once orders by it descending, twice ascending.
TEST_F(ConsultaLineasAlbaran, LosTitulosOrdenanAlternando)
{
    TfFACTDALB &f = Consulta();
    // With pending lines alone 7/2 would be missing, and there would be no article B to order.
    f.Facturados->setChecked(true);
    f.PorArticulo->click();
    ASSERT_TRUE(f.HayFilasCargadas());
    EXPECT_EQ(f.NombreIndice, QStringLiteral("PorArticulo"));
    EXPECT_EQ(Filas("CodigoArticulo;NumeroAlbaran"), (QStringList{"A 7", "A 8", "B 7"}));
    f.TituloClick(Columna("Importe"));
    EXPECT_EQ(f.NombreIndice, QStringLiteral("ImporteDescendente"));
    // The stored amounts of 7/2 and 8/1 are both 18.75, but in the base currency they are 18.75
    // and 15, which fits 7/2 coming first here and last but one when ascending.
    EXPECT_EQ(Filas("NumeroAlbaran;Linea"), (QStringList{"7 1", "7 2", "8 1"}));
    f.TituloClick(Columna("Importe"));
    EXPECT_EQ(f.NombreIndice, QStringLiteral("ImporteAscendente"));
    EXPECT_EQ(Filas("NumeroAlbaran;Linea"), (QStringList{"8 1", "7 2", "7 1"}));
}

// Leaving a lower limit copies it to the upper one, so typing a single client or article selects
// just that one. The handlers are called directly because setText() does not move the focus.
TEST_F(ConsultaLineasAlbaran, ElClienteDesdeSeCopiaAlHastaSalvoCero)
{
    TfFACTDALB &f = Consulta();
    f.EditDesdeCliente->setText(QStringLiteral("25"));
    f.EditDesdeCliente->OnExit(f.EditDesdeCliente);
    EXPECT_EQ(f.EditHastaCliente->text(), QStringLiteral("25"));
    f.EditHastaCliente->setText(QStringLiteral("30"));
    // Zero is the lower limit the form starts with; copying it would shrink the range to client 0,
    // so the 30 must survive.
    f.EditDesdeCliente->setText(QStringLiteral("0"));
    f.EditDesdeCliente->OnExit(f.EditDesdeCliente);
    EXPECT_EQ(f.EditHastaCliente->text(), QStringLiteral("30"));
    f.EditDesdeArticulo->setText(QStringLiteral("O'B"));
    f.EditDesdeArticulo->OnExit(f.EditDesdeArticulo);
    EXPECT_EQ(f.EditHastaArticulo->text(), QStringLiteral("O'B"));
}

// Only with warehouse control the type of note limits the query.
TEST_F(ConsultaLineasAlbaran, ElTipoSoloCuentaConControlDeAlmacenes)
{
    // Note 8 now has an entry warehouse and note 7 has none, which is the difference the type of
    // note selects on.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoAlmacenEntrada = 'CONS' WHERE NumeroAlbaran = 8"));
    TfFACTDALB &f = Consulta();
    f.pbAplicarClick(nullptr);
    const QString sentencia = f.Query->SQLText();
    EXPECT_EQ(Filas("NumeroAlbaran"), (QStringList{"7", "8"}));
    f.ComboBoxTipo->SetItemIndex(1);
    f.ComboBoxTipo->OnChange(f.ComboBoxTipo);
    EXPECT_EQ(f.Query->SQLText(), sentencia);
    EXPECT_EQ(Filas("NumeroAlbaran"), (QStringList{"7", "8"}));

    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    // The parameter was changed directly in the database, so the table held by the data module has
    // to be refreshed before the form can see it.
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    const struct
    {
        // Index 0 keeps the note without entry warehouse, 1 the one with it, and 2 both.
        int indice;
        QStringList notas;
    } casos[] = {{0, {"7"}}, {1, {"8"}}, {2, {"7", "8"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.indice);
        f.ComboBoxTipo->SetItemIndex(c.indice);
        f.ComboBoxTipo->OnChange(f.ComboBoxTipo);
        EXPECT_EQ(Filas("NumeroAlbaran"), c.notas);
    }
}

// More than 1000 lines ask first; "NO" leaves the grid empty, "SI" loads them.
TEST_F(ConsultaLineasAlbaran, DemasiadasLineasPreguntanAntes)
{
    for (int tanda = 0; tanda < 2; ++tanda) {
        QStringList filas;
        for (int i = 0; i < 500; ++i) filas << QStringLiteral("(7, %1, 'A', 1.5, 0, 0, 5)").arg(100 + tanda * 500 + i);
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, NumeroFactura, "
                                "NumeroFacturaProvisional, CodigoCliente) VALUES ")
                 + filas.join(u','));
    }
    TfFACTDALB &f = Consulta();
    // The answer must be in place before the click, since the question is asked while the query is
    // being applied.
    respuestas = {QStringLiteral("NO")};
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{"C|¡El número de registros es demasiado grande!. Debería ajustar la selección a un rango menor. "
                                    "¿Desea continuar en cualquier caso?"});
    EXPECT_FALSE(f.HayFilasCargadas());
    respuestas = {QStringLiteral("SI")};
    f.pbAplicarClick(nullptr);
    // The 1000 new lines plus 7/1 and 8/1; 7/2 is invoiced and does not count.
    EXPECT_EQ(Filas("Linea").size(), 1002);
}

// Bad limits warn and run nothing; quotes in the article limits are only text.
TEST_F(ConsultaLineasAlbaran, LasEntradasIncorrectasNoConsultan)
{
    TfFACTDALB &f = Consulta();
    // Widening the range to 2025 brings in note 9, whose article contains a quote.
    f.EditDesdeFAlbaran->setText(QStringLiteral("1/1/2025"));
    f.EditDesdeArticulo->setText(QStringLiteral("O'B"));
    f.EditHastaArticulo->setText(QStringLiteral("O'B"));
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas("NumeroAlbaran;CodigoArticulo"), QStringList{"9 O'B"});
    // Several of the bad texts begin with a valid number, such as 7x, so a conversion that stopped
    // at the first wrong character would accept them; the whole text has to be valid. 31/02/2026
    // has the form of a date but does not exist.
    ComprobarEntradasIncorrectas(f, dialogos,
                                 {{f.EditDesdeFAlbaran, "31/02/2026", "A|¡La fecha de Desde Fecha Albarán es incorrecta! Repita por favor."},
                                  {f.EditHastaFAlbaran, "hoy", "A|¡La fecha de Hasta Fecha Albarán es incorrecta! Repita por favor."},
                                  {f.EditDesdeCliente, "abc", "A|¡El valor de Desde Cliente es incorrecto! Repita por favor."},
                                  {f.EditHastaCliente, "5' OR 1=1", "A|¡El valor de Hasta Cliente es incorrecto! Repita por favor."},
                                  {f.EditDesdeNAlbaran, "7x", "A|¡El valor de Desde Nº Albarán es incorrecto! Repita por favor."},
                                  {f.EditHastaNAlbaran, "1 OR 1=1", "A|¡El valor de Hasta Nº Albarán es incorrecto! Repita por favor."}},
                                 [this] { return Filas("NumeroAlbaran;Linea"); });
}

// The entry opens on the note of the current line; a note deleted meanwhile closes it again.
TEST_F(ConsultaLineasAlbaran, ElBotonAbreLaEntradaDelAlbaran)
{
    TfFACTDALB &f = Consulta();
    f.pbAplicarClick(nullptr);
    // The button works on the current line, so the cursor is moved off note 7, the first row, to
    // show that the note is not simply the first one.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroAlbaran"), Variant(8)));
    f.pbAccederA_IntroduccionAlbaranes->click();
    TfFACTALBA *entrada = nullptr;
    // The click returns no pointer to the form it opens, so it is looked for among all the
    // widgets.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *e = qobject_cast<TfFACTALBA *>(w)) entrada = e;
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->NumeroAlbaran(), 8);
    // Removed so that the search at the end can only meet the form of the second click.
    delete entrada;
    Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE NumeroAlbaran = 7"));
    Ejecutar(QStringLiteral("DELETE FROM ALBARAN WHERE NumeroAlbaran = 7"));
    // The rows already loaded still include note 7 although the database no longer does, which is
    // how a user could reach a deleted note.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroAlbaran"), Variant(7)));
    f.pbAccederA_IntroduccionAlbaranes->click();
    // No event loop runs between the steps of a test, so deletions put off with deleteLater() are
    // carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checks visibility, not existence: a form that is closed but not yet destroyed is accepted.
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits("TfFACTALBA")) EXPECT_FALSE(w->isVisible());
}
