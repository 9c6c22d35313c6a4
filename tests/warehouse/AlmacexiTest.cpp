// The stock query: the articles of a code range with their six quantities in the chosen unit,
// restricted by analysis groups, filtered and opened for one article.
#include "ConsultasAlmacenPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "genew/modulo/RegistroFormularios.h"
#include "warehouse/Almaarti.h"
#include "warehouse/Almacexi.h"

#include <QMdiArea>

#include <QPointer>
#include <QRadioButton>

namespace {

// Four articles cover the cases of the query: A has no alternative units, B has both, C has no
// stock movement, and O'X carries a quote in its code. The form is built last, once the data it
// reads is in place.
class ConsultaExistencias : public ConsultasAlmacen
{
protected:
    void SetUp() override
    {
        ConsultasAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A: no alternative units. B: boxes of 10 to buy, packs of 5 to sell.
        ArticuloConUnidades(QStringLiteral("A"), QStringLiteral("UD"));
        // The factors count stock units per alternative unit: the 100 UD entered below are 100 /
        // 10 = 10 CAJ or 100 / 5 = 20 PAQ.
        ArticuloConUnidades(QStringLiteral("B"), QStringLiteral("UD"), QStringLiteral("CAJ"), 10, QStringLiteral("PAQ"), 5);
        ArticuloConUnidades(QStringLiteral("C"), QStringLiteral("KG"));
        ArticuloConUnidades(QStringLiteral("O'X"), QStringLiteral("UD"));
        // The result must be above zero for the entry to count as made; otherwise the text left in
        // error is printed. C gets no entry and so stays without stock.
        ASSERT_GT(Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 12, 1, 12), 0) << error.toStdString();
        ASSERT_GT(Movimiento(QStringLiteral("B"), Dia(1), Hora(8), QStringLiteral("EC"), 100, 1, 100), 0) << error.toStdString();
        ASSERT_GT(Movimiento(QStringLiteral("O'X"), Dia(1), Hora(8), QStringLiteral("EC"), 7, 1, 7), 0) << error.toStdString();
        // Customer orders in the sale unit, purchase orders in the purchase unit.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET UdAltVentaEnPedido = 'SI'"));
        // The parameter was changed by SQL behind the open dataset, which keeps the old value
        // until it is reread.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // B's 4 are PAQ here: 4 x 5 = 20 UD, which is also 20 / 10 = 2 CAJ.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) "
                                "VALUES (1, 1, 'A', 3, 'Pendiente', '03/05/2026'), (1, 2, 'B', 4, 'Pendiente', '03/05/2026')"));
        // B's 2 are CAJ: 2 x 10 = 20 UD, or 20 / 5 = 4 PAQ.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) "
                                "VALUES (1, 1, 'A', 5, 'Pendiente', '03/05/2026'), (1, 2, 'B', 2, 'Pendiente', '03/05/2026')"));
        forma = new TfALMACEXI(QCoreApplication::instance());
        forma->resize(1000, 600);
        dialogos.clear();
    }
    void TearDown() override
    {
        // The form goes first, while the fixture around it still stands. If it has already been
        // destroyed the QPointer is null and the delete does nothing.
        delete forma.data();
        ConsultasAlmacen::TearDown();
    }

    // Fills in the range and runs the query as the apply button does. Filters, analysis groups and
    // the chosen unit are left as the test set them, so successive calls build on each other.
    void Aplicar(const QString &desde, const QString &hasta)
    {
        forma->EditDesdeArticulo->setText(desde);
        forma->EditHastaArticulo->setText(hasta);
        // The slot is found by name, so renaming it or changing its parameter fails here at run
        // time and not when compiling. It runs before the call returns, as form and test share a
        // thread.
        ASSERT_TRUE(QMetaObject::invokeMethod(forma.data(), "pbAplicarClick", Q_ARG(QObject *, forma.data())));
    }
    QStringList Codigos() { return Columna(forma->Articulo, "Codigo"); }
    // The six quantities and the unit of an article's row.
    QStringList Fila(const QString &codigo)
    {
        // The search moves the form's own cursor and leaves it on the row found.
        TKRMQuery *q = forma->Articulo;
        for (q->First(); !q->Eof(); q->Next()) {
            if (q->FieldByName(QStringLiteral("Codigo"))->AsString() != codigo) continue;
            QStringList v;
            // Tests pick values by position in this order: first() is the stock, value(3) the
            // quantity pending to send and last() the unit. The display text is taken, so number
            // formatting is compared too.
            for (const char *c : {"Existencia", "Reservado", "Disponible", "PendienteEnviar", "PendienteRecibir",
                                  "PendienteFabricar", "Unidad"})
                v << q->FieldByName(QString::fromLatin1(c))->DisplayText();
            return v;
        }
        // A one-item list instead of an empty one: first() and last() remain valid and the failure
        // message says that the row was missing.
        return {QStringLiteral("<sin fila>")};
    }

    QPointer<TfALMACEXI> forma;
};

TEST_F(ConsultaExistencias, SeisCantidadesEnLaUnidadElegida)
{
    // The available quantity is asked of the module and not written as a number, so this test
    // checks just its conversion: as it is for UD, divided by 10 for CAJ and by 5 for PAQ.
    const double disponibleA = Modulo().Disponible(QStringLiteral("A"), QString());
    const double disponibleB = Modulo().Disponible(QStringLiteral("B"), QString());
    // Expected texts go through the same template as the fixture sets, so zero is compared in
    // whatever form that template gives it.
    const auto cifra = [](double v) { return FormatFloat(QStringLiteral("#,###.##"), v); };
    const QString cero = cifra(0);
    const struct
    {
        // A pointer to member, because the table names a button of the form without depending on
        // the form object of one test.
        QRadioButton *TfALMACEXI::*opcion;
        QStringList a, b;
    } casos[] = {
        // The stock unit: pending to send and receive converted from the order units.
        {&TfALMACEXI::EnUnidadMedida,
         {"12", cero, cifra(disponibleA), "3", "5", cero, "UD"},
         {"100", cero, cifra(disponibleB), "20", "20", cero, "UD"}},
        {&TfALMACEXI::EnUnidadAlternativaCompra,
         {"12", cero, cifra(disponibleA), "3", "5", cero, "UD"},
         {"10", cero, cifra(disponibleB / 10), "2", "2", cero, "CAJ"}},
        {&TfALMACEXI::EnUnidadAlternativaVenta,
         {"12", cero, cifra(disponibleA), "3", "5", cero, "UD"},
         {"20", cero, cifra(disponibleB / 5), "4", "4", cero, "PAQ"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE((forma->*c.opcion)->text().toStdString());
        (forma->*c.opcion)->setChecked(true);
        // Choosing the unit does not requery; the new figures appear after this call. A has no
        // alternative units, so its row must stay in UD for the three options.
        Aplicar(QStringLiteral("A"), QStringLiteral("B"));
        // The parentheses around the list are needed: the preprocessor would otherwise split the
        // macro's arguments at the comma between the braces.
        EXPECT_EQ(Codigos(), (QStringList{"A", "B"}));
        EXPECT_EQ(Fila(QStringLiteral("A")), c.a);
        EXPECT_EQ(Fila(QStringLiteral("B")), c.b);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// With customer orders entered in the stock unit, the pending line of 4 of B (sold in packs of 5)
// is 4 in the stock unit, as the article master shows it, 0.8 packs in the sale unit; a filter
// on the column ("from 10") sees the same figure.
TEST_F(ConsultaExistencias, PendienteDeEnviarSegunLaUnidadDeLosPedidos)
{
    // With NO, the 4 ordered of B is already in stock units, and it is no longer multiplied by the
    // pack factor of 5.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET UdAltVentaEnPedido = 'NO'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    const auto cifra = [](double v) { return FormatFloat(QStringLiteral("#,###.##"), v); };
    Aplicar(QStringLiteral("B"), QStringLiteral("B"));
    EXPECT_EQ(Fila(QStringLiteral("B")).value(3), cifra(4));
    forma->EnUnidadAlternativaVenta->setChecked(true);
    Aplicar(QStringLiteral("B"), QStringLiteral("B"));
    // 4 UD / 5 per pack = 0.8 PAQ.
    EXPECT_EQ(Fila(QStringLiteral("B")).value(3), cifra(0.8));
    forma->EnUnidadMedida->setChecked(true);
    // Entries have the form field;operator;value. B's 4 fails >= 10; had it been converted to 4 x
    // 5 = 20 it would pass and the list would not be empty.
    forma->ListaFiltros.Add(QStringLiteral("PendienteEnviar;>=;10"));
    Aplicar(QString(), QStringLiteral("zzz"));
    EXPECT_EQ(Codigos(), QStringList());
    forma->ListaFiltros.Clear();
    // The value is written with a decimal comma. 3,5 lies between A's 3 and B's 4, so B alone
    // remains, which also shows that the fraction is not lost.
    forma->ListaFiltros.Add(QStringLiteral("PendienteEnviar;>=;3,5"));
    Aplicar(QString(), QStringLiteral("zzz"));
    EXPECT_EQ(Codigos(), QStringList{"B"});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConsultaExistencias, LaOpcionDeUnidadCuentaAlAplicar)
{
    Aplicar(QStringLiteral("B"), QStringLiteral("B"));
    // Changes the option alone; the rows keep the unit they were queried with until the next
    // apply.
    forma->EnUnidadAlternativaCompra->setChecked(true);
    // Shown again without applying: still the stock unit.
    forma->Articulo->First();
    EXPECT_EQ(Fila(QStringLiteral("B")).last(), "UD");
    // F9 applies.
    int tecla = Qt::Key_F9;
    // The handler is called directly, without needing keyboard focus. The range is still B to B
    // from the earlier apply, so CAJ in the row shows that the key ran the query again.
    forma->OnKeyDown(forma.data(), tecla, Qt::NoModifier);
    EXPECT_EQ(Fila(QStringLiteral("B")).last(), "CAJ");
}

// Both bounds are inclusive and compared as text. The apostrophe sorts before the letters, so a
// bound starting with it lies below the four codes: as lower bound it lets them through, as upper
// bound it leaves nothing from B onwards.
TEST_F(ConsultaExistencias, RangosLiteralesYUnSoloArticulo)
{
    const struct
    {
        const char *desde, *hasta;
        QStringList codigos;
    } casos[] = {
        {"A", "A", {"A"}},                       // opened for one article: exactly that one
        {"", "zzz", {"A", "B", "C", "O'X"}},     // the whole file
        {"O'X", "O'X", {"O'X"}},                 // a quote in a code is a literal's character
        {"A", "", {}},                           // an empty upper bound: only empty codes
        {"' OR '1'='1", "zzz", {"A", "B", "C", "O'X"}}, // no injection: a plain lower bound
        {"B", "' OR 1=1 --", {}},
    };
    // The trace names the pair of bounds, since the same expectation fails on the same line for
    // the whole table.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " - " + c.hasta);
        Aplicar(QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta));
        EXPECT_EQ(Codigos(), c.codigos);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Two articles share the family TORN, C has another and B is given none, so selecting TORN must
// drop both an article of a different group and one without a group.
TEST_F(ConsultaExistencias, GruposDeAnalisisRestringenLasFilas)
{
    Familia(QStringLiteral("A"), QStringLiteral("TORN"));
    Familia(QStringLiteral("C"), QStringLiteral("TUER"));
    Familia(QStringLiteral("O'X"), QStringLiteral("TORN"));
    QString propuesto;
    // Answers in place of the selection list. The lambda refers to a local of the test, so it may
    // be called only while the test body is running.
    HooksGenemodu().mantenimientoLista = [&](const QString &, const QString &datos) {
        propuesto = datos;
        return QStringLiteral("FAMILIA|TORN|TORN");
    };
    // The answer is kept in the form as it came, and it restricts rows from the next apply on.
    forma->pbRangoGruposAnalisis->OnClick(forma->pbRangoGruposAnalisis);
    EXPECT_EQ(forma->GruposAnalisisSeleccionados, "FAMILIA|TORN|TORN");
    Aplicar(QString(), QStringLiteral("zzz"));
    EXPECT_EQ(Codigos(), (QStringList{"A", "O'X"}));
    // The code range still applies beside the groups.
    Aplicar(QStringLiteral("B"), QStringLiteral("zzz"));
    // Of A and O'X, the two in the group, only O'X is not below B.
    EXPECT_EQ(Codigos(), QStringList{"O'X"});
}

TEST_F(ConsultaExistencias, FiltrosYCancelarFiltros)
{
    Aplicar(QString(), QStringLiteral("zzz"));
    ASSERT_EQ(Codigos().size(), 4);
    // Menu items are looked up by object name; a renamed item gives null, which the ASSERTs catch
    // before anything is clicked.
    TMenuItem *filtrar = forma->findChild<TMenuItem *>(QStringLiteral("FiltrarRegistros1"));
    TMenuItem *cancelar = forma->findChild<TMenuItem *>(QStringLiteral("CancelarFiltros1"));
    ASSERT_NE(filtrar, nullptr);
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(cancelar->Caption(), "&Cancelar Filtros");
    // The condition the filter dialog will answer with. C is the one article measured in KG.
    modales->filtro = QStringLiteral("UnidadMedida = 'KG'");
    filtrar->Click();
    EXPECT_EQ(Codigos(), QStringList{"C"});
    // Cancelling queries again by itself with the range still in the edits, so the four rows
    // return without an apply.
    cancelar->Click();
    EXPECT_EQ(Codigos(), (QStringList{"A", "B", "C", "O'X"}));

    // A filter on the calculated quantities sees the values the grid shows.
    forma->ListaFiltros.Add(QStringLiteral("Existencia;>=;10"));
    Aplicar(QString(), QStringLiteral("zzz"));
    // A has 12 and B 100; O'X with 7 and C without stock fall below 10.
    EXPECT_EQ(Codigos(), (QStringList{"A", "B"}));
    EXPECT_EQ(Fila(QStringLiteral("B")).first(), "100");
    // Must both empty the list and refresh the rows; an entry left behind would come back with the
    // next apply.
    cancelar->Click();
    EXPECT_EQ(forma->ListaFiltros.Count(), 0);
    EXPECT_EQ(Codigos(), (QStringList{"A", "B", "C", "O'X"}));
}

// The range is reduced to A so that the current row, whose code the detail titles carry, is known.
TEST_F(ConsultaExistencias, DetallesDelArticuloActual)
{
    Aplicar(QStringLiteral("A"), QStringLiteral("A"));
    QStringList titulos;
    HooksGenemodu().mantenimientoLista = [&](const QString &parametros, const QString &) {
        // The parameters arrive as lines separated by CR LF, the title being the first; the rest
        // is not compared here.
        titulos << parametros.section(QStringLiteral("\r\n"), 0, 0);
        return QString();
    };
    for (const char *item : {"VerDetalleCantidadPendienteEnviar1", "VerDetalleCantidadPendienteRecibir1"}) {
        TMenuItem *m = forma->findChild<TMenuItem *>(QString::fromLatin1(item));
        ASSERT_NE(m, nullptr) << item;
        m->Click();
    }
    EXPECT_EQ(titulos, (QStringList{"Titulo=Detalle de Cantidad Pendiente de Enviar del Artículo: A",
                                    "Titulo=Detalle de Cantidad Pendiente de Recibir del Artículo: A"}));
}

// The form on screen: the focus on the exit button, the exit button at the right edge; with
// KRM_CAPTURAS set its picture is kept there.
TEST_F(ConsultaExistencias, ElFormularioMuestraLasExistencias)
{
    forma->resize(1100, 500);
    forma->show();
    // Layout and focus changes are settled through events, so they must be processed before
    // ActiveControl or any geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(forma->ActiveControl(), forma->pbSalir) << (forma->ActiveControl() ? forma->ActiveControl()->objectName().toStdString() : "-");
    Aplicar(QString(), QStringLiteral("zzz"));
    QCoreApplication::processEvents();
    const QWidget *panel = forma->pbSalir->parentWidget();
    // right() is x + width - 1, so a button that fits ends below the panel's width. In a panel
    // 1000 wide, the two checks together accept 988 to 999.
    EXPECT_GE(forma->pbSalir->geometry().right(), panel->width() - 12);
    EXPECT_LT(forma->pbSalir->geometry().right(), panel->width());
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    // An unset variable gives an empty string, and then no picture is written.
    if (!capturas.isEmpty()) forma->grab().save(capturas + QStringLiteral("/fALMACEXI.png"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConsultaExistencias, AccesoAlMaestroDelArticuloActual)
{
    // The tables the article master opens.
    for (const char *tabla : {"TARIFA", "DESARTIC", "EQVARTIC", "ECOARTIC", "SPECTECD", "CODSPECT", "ENVASE", "MERCNCIA",
                              "GCNTROL", "BLOBTAB", "DOCUTRON", "RESPDOC", "CUENTA", "PARACONT", "CONTACTO"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    // Ties the class to its name, under which the form is to be created when the button is
    // pressed.
    RegistrarClaseFormulario<TfALMAARTI>(QStringLiteral("TfALMAARTI"));
    // The master form is looked for among the children of this area, so the area has to be set
    // before the button is pressed.
    QMdiArea area;
    TForm::SetMDIArea(&area);
    Aplicar(QString(), QStringLiteral("zzz"));
    // Makes O'X the current row; the quote in the code must survive both this search and the
    // opening of the master.
    ASSERT_TRUE(forma->Articulo->Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("O'X"))));
    forma->pbAccederA_MaestroArticulos->OnClick(forma->pbAccederA_MaestroArticulos);
    auto *maestro = area.findChild<TfALMAARTI *>();
    ASSERT_NE(maestro, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(maestro->Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), "O'X");
    // The master is destroyed while its area and the company's tables still exist.
    delete maestro;
    // The area is a local of this test, so the pointer to it held by TForm is withdrawn before it
    // goes out of scope.
    TForm::SetMDIArea(nullptr);
}

} // namespace
