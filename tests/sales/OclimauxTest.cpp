// The offer margins form: the lines of one offer, their expressions over the offer's totals,
// the numbering of new lines, the total margin and its recomputation, and its opening from the
// customer-offer entry.
#include "OclioferPrueba.h"

#include "genew/dialogos/Geneexpr.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "sales/OCLIMAUX.h"

#include <QPlainTextEdit>

namespace {

// The margins form receives its offer through the Margen globals instead of parameters. The
// fixture gives them known values, each test changes what it needs before opening or
// recalculating, and the rows of MARGNAUX are checked directly in the database.
class MargenesOferta : public FormularioOfertasCliente
{
protected:
    void SetUp() override
    {
        FormularioOfertasCliente::SetUp();
        // A skip or a fatal failure in the base class returns from its SetUp alone, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        MargenNumeroOferta = 7;
        MargenCodigoMargen = QStringLiteral("M1");
        MargenDescripcion = QStringLiteral("Margen de montaje");
        MargenSubtotal = 0;
        MargenBaseImponible = 0;
        MargenImpuestos = 0;
        MargenTotalOferta = 0;
    }
    void TearDown() override
    {
        // The form goes before the base class takes down what it works on. If the test already
        // deleted it the pointer is null, and deleting null does nothing.
        delete margenes.data();
        // The hooks set by the tests capture their local variables by reference. One left in place
        // would be called after those variables are gone.
        TForm::AlMostrarModal() = nullptr;
        FormularioOfertasCliente::TearDown();
    }

    // Inserts one margin line directly, without the form. Quotes in the expression are doubled for
    // SQL. The expression must not contain a percent sign followed by a digit, since the later
    // arg() call would take it for a place marker.
    void LineaMargen(const QString &documento, int linea, const QString &expresion, double variable = 0, double resultado = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Descripcion, Variable, Expresion, Resultado) "
                                "VALUES ('%1', %2, 'Margen %2', %3, '%4', %5)")
                     .arg(documento)
                     .arg(linea)
                     .arg(variable)
                     .arg(QString(expresion).replace(u'\'', QStringLiteral("''")))
                     .arg(resultado));
    }
    // Opens a new form on the current globals and expects it to do so without any message. A form
    // opened earlier must be deleted first, because the pointer is overwritten and would lose it.
    TfOCLIMAUX &AbrirMargenes()
    {
        dialogos.clear();
        margenes = new TfOCLIMAUX();
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        return *margenes;
    }
    // Reads the stored value and not the one on screen, so it shows what was really saved.
    QString Resultado(const QString &documento, int linea)
    {
        return Valor(QStringLiteral("SELECT Resultado FROM MARGNAUX WHERE NumeroDocumento = '%1' AND Linea = %2").arg(documento).arg(linea));
    }

    // This becomes null by itself when the form is deleted, so a test may delete it early and open
    // another.
    QPointer<TfOCLIMAUX> margenes;
};

TEST_F(MargenesOferta, LasExpresionesSeEvaluanConLasCifrasDeLaOferta)
{
    struct Caso
    {
        const char *expresion;
        double variable, subtotal, base, impuestos, total, esperado;
    };
    // The letter x multiplies like the asterisk: 5 x 200 / 100 = 10. The # operator rounds to the
    // nearest multiple, so with 5 a subtotal of 12 gives 10 and one of 13 gives 15. Expressions
    // that cannot be worked out must give 0.
    const Caso casos[] = {
        {"TotalOferta-BaseImponible", 0, 0, 100, 21, 121, 21},
        {"VARIABLE x BaseImponible / 100", 5, 0, 200, 0, 0, 10},
        {"Subtotal#5", 0, 12, 0, 0, 0, 10},
        {"Subtotal#5", 0, 13, 0, 0, 0, 15},
        {"(2+3) x 4", 0, 0, 0, 0, 0, 20},
        {"Impuestos*VARIABLE", 0.5, 0, 0, 12.5, 0, 6.25},
        // Unbalanced, division by zero and words the evaluator does not know.
        {"(2+3", 0, 0, 0, 0, 0, 0},
        {"2+3)", 0, 0, 0, 0, 0, 0},
        {"Subtotal / 0", 0, 12, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.expresion);
        Ejecutar(QStringLiteral("DELETE FROM MARGNAUX"));
        // The result starts at 99, a value no case expects, so an expected 0 proves that the
        // recalculation wrote it.
        LineaMargen(QStringLiteral("7"), 1, QString::fromUtf8(c.expresion), c.variable, 99);
        MargenSubtotal = c.subtotal;
        MargenBaseImponible = c.base;
        MargenImpuestos = c.impuestos;
        MargenTotalOferta = c.total;
        TfOCLIMAUX &f = AbrirMargenes();
        f.RecalcularMargenes();
        EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(Resultado(QStringLiteral("7"), 1), QString()), c.esperado);
        // The next case needs a form opened on its own figures and on a table that has been
        // emptied.
        delete margenes.data();
    }
}

// Lines belong to a document by its exact number. The offer is 7, and 17 and the route 7/1 are
// chosen because a partial match on the text would pull them in.
TEST_F(MargenesOferta, MuestraSoloLasLineasDeLaOfertaYSuTotal)
{
    LineaMargen(QStringLiteral("7"), 1, QStringLiteral("VARIABLE"), 1250.5, 1250.5);
    LineaMargen(QStringLiteral("7"), 2, QStringLiteral("VARIABLE"), 4, 4);
    // Another offer and a route of this one keep their own lines.
    LineaMargen(QStringLiteral("17"), 1, QStringLiteral("VARIABLE"), 3, 3);
    LineaMargen(QStringLiteral("7/1"), 1, QStringLiteral("VARIABLE"), 5, 5);
    TfOCLIMAUX &f = AbrirMargenes();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Márgenes de Oferta"));
    EXPECT_EQ(f.EditNumeroOferta->text(), QStringLiteral("7"));
    EXPECT_EQ(f.EditCodigoMargen->text(), QStringLiteral("M1"));
    EXPECT_EQ(f.EditDescripcionMargen->text(), QStringLiteral("Margen de montaje"));
    // 1250.5 + 4 = 1254.5, shown with a point for thousands, a comma and two decimals.
    EXPECT_EQ(f.EditTotalMargenes->text(), QStringLiteral("1.254,50"));
    QStringList lineas;
    for (f.Table1->First(); !f.Table1->Eof(); f.Table1->Next())
        lineas << f.Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString() + u'/'
                      + f.Table1->FieldByName(QStringLiteral("Linea"))->AsString();
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("7/1"), QStringLiteral("7/2")}));
    f.RecalcularMargenes();
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    if (!capturas.isEmpty()) f.grab().save(capturas + QStringLiteral("/oclimaux.png"));
    EXPECT_EQ(Resultado(QStringLiteral("17"), 1), QStringLiteral("3"));
    EXPECT_EQ(Resultado(QStringLiteral("7/1"), 1), QStringLiteral("5"));
    // An offer without lines shows an empty total.
    delete margenes.data();
    MargenNumeroOferta = 8;
    // The total is an empty text and not "0,00", and the same holds for the table made anew below.
    EXPECT_EQ(AbrirMargenes().EditTotalMargenes->text(), QString());
    // A new company has no margin lines' table until the form makes it.
    delete margenes.data();
    Ejecutar(QStringLiteral("DROP TABLE MARGNAUX"));
    TfOCLIMAUX &nueva = AbrirMargenes();
    EXPECT_TRUE(TModuloDatos::EsTablaVacia(nueva.Table1));
    EXPECT_EQ(nueva.EditTotalMargenes->text(), QString());
}

TEST_F(MargenesOferta, LasLineasNuevasSeNumeranTrasLaMayorDeLaOferta)
{
    LineaMargen(QStringLiteral("7"), 3, QStringLiteral("1"));
    LineaMargen(QStringLiteral("17"), 9, QStringLiteral("1"));
    TfOCLIMAUX &f = AbrirMargenes();
    for (int esperada : {4, 5}) {
        f.AgregarClick(nullptr);
        EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString(), QStringLiteral("7"));
        EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Linea"))->AsInteger(), esperada);
        f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Transporte"));
        f.Table1->FieldByName(QStringLiteral("Expresion"))->SetAsString(QStringLiteral("Subtotal*2/100"));
        f.pbConformeClick(nullptr);
    }
    // Cancelling after the last line was confirmed must not take back any saved line.
    f.pbCancelarClick(nullptr);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea FROM MARGNAUX WHERE NumeroDocumento = '7' ORDER BY Linea")),
              (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
}

// The total is recalculated on request and not when a row is saved. The stored 12 agrees with the
// expression, 120 x 10 / 100, until the test overwrites it by hand.
TEST_F(MargenesOferta, UnResultadoEditadoAManoNoCambiaElTotalHastaActualizar)
{
    LineaMargen(QStringLiteral("7"), 1, QStringLiteral("Subtotal*10/100"), 0, 12);
    MargenSubtotal = 120;
    TfOCLIMAUX &f = AbrirMargenes();
    EXPECT_EQ(f.EditTotalMargenes->text(), QStringLiteral("12,00"));
    f.Table1->First();
    f.DBGrid1->SetSelectedIndex(5);
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Resultado"))->SetAsFloat(99);
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Resultado(QStringLiteral("7"), 1), QStringLiteral("99"));
    // The saved 99 has not reached the total, which still shows the figure from when the form was
    // opened.
    EXPECT_EQ(f.EditTotalMargenes->text(), QStringLiteral("12,00"));
    // Answering "NO" keeps everything; "SI" recomputes every line from its expression.
    respuestas = {QStringLiteral("NO")};
    dialogos.clear();
    f.pbActualizarClick(f.pbActualizar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿ Desea actualizar los márgenes ?")});
    EXPECT_EQ(Resultado(QStringLiteral("7"), 1), QStringLiteral("99"));
    // The question comes up again with each click, so an answer is set before every one.
    respuestas = {QStringLiteral("SI")};
    f.pbActualizarClick(f.pbActualizar);
    // The edit by hand is lost: the expression gives 120 x 10 / 100 = 12 again and replaces the
    // 99.
    EXPECT_EQ(Resultado(QStringLiteral("7"), 1), QStringLiteral("12"));
    EXPECT_EQ(f.EditTotalMargenes->text(), QStringLiteral("12,00"));
    // The open form uses the new subtotal at the next recalculation, without being reopened: 250 x
    // 10 / 100 = 25.
    MargenSubtotal = 250;
    respuestas = {QStringLiteral("SI")};
    f.pbActualizarClick(f.pbActualizar);
    EXPECT_EQ(f.EditTotalMargenes->text(), QStringLiteral("25,00"));
}

TEST_F(MargenesOferta, ElGeneradorDeExpresionesEscribeLaExpresionDeLaLinea)
{
    LineaMargen(QStringLiteral("7"), 1, QStringLiteral("1"));
    TfOCLIMAUX &f = AbrirMargenes();
    QStringList variables;
    QString escrita = QStringLiteral("TotalOferta-BaseImponible");
    // The hook is called with each modal dialog and plays the user: it notes the variables on
    // offer, types the text and accepts. It holds escrita by reference, so clearing that text
    // later changes what the second call types.
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *g = qobject_cast<TfGENEEXPR *>(&d)) {
            variables = g->ListaVariables;
            g->MemoExpresion->setPlainText(escrita);
            g->pbAceptarClick(g->pbAceptar);
        }
    };
    f.Table1->First();
    // The edit button works on the selected column, so the expression's column is chosen before
    // the handler is called.
    f.DBGrid1->SetSelectedIndex(4);
    f.DBGrid1EditButtonClick(f.DBGrid1);
    // The line's own VARIABLE comes first, followed by the four figures of the offer under the
    // names the expressions use.
    EXPECT_EQ(variables, (QStringList{QStringLiteral("VARIABLE"), QStringLiteral("Subtotal"), QStringLiteral("BaseImponible"),
                                      QStringLiteral("Impuestos"), QStringLiteral("TotalOferta")}));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Expresion FROM MARGNAUX WHERE NumeroDocumento = '7'")),
              QStringLiteral("TotalOferta-BaseImponible"));
    // An empty expression leaves the line as it was.
    escrita.clear();
    f.DBGrid1EditButtonClick(f.DBGrid1);
    // The table must not be left in edit mode, as a pending change could still be saved later.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Expresion FROM MARGNAUX WHERE NumeroDocumento = '7'")),
              QStringLiteral("TotalOferta-BaseImponible"));
}

} // namespace

namespace {

// The offer entry's margin button is pressed four times: refusing the lines of the margin table,
// accepting them, with lines already there, and without a margin code. The hook records what the
// form shows at each opening.
TEST_F(MargenesOferta, LaOfertaAbreSusMargenesConSusCifras)
{
    Ejecutar(QStringLiteral("INSERT INTO MARGEN (CodigoMargen, Descripcion) VALUES ('M1', 'Margen de montaje')"));
    Ejecutar(QStringLiteral("INSERT INTO LMARGEN (CodigoMargen, Linea, Descripcion, Expresion) VALUES "
                            "('M1', 1, 'Sobre base', 'BaseImponible*10/100'), ('M1', 2, 'Fijo', 'VARIABLE')"));
    Oferta(1234);
    LineaOferta(1234, 1, QStringLiteral("Ofertada"), QStringLiteral("TORNILLO"), 10, 20);
    // The code is set before the entry is opened, so the offer is loaded with it.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET CodigoMargen = 'M1' WHERE NumeroOferta = 1234"));
    TfOCLIOFER &oferta = Abrir();
    QStringList vistas;
    int numero = 0;
    // A base of -1 is no real amount, so it would show that the hook never ran.
    double base = -1;
    TForm::AlMostrarModal() = [&](TForm &d) {
        auto *m = qobject_cast<TfOCLIMAUX *>(&d);
        if (!m) return;
        numero = MargenNumeroOferta;
        base = MargenBaseImponible;
        vistas << m->EditCodigoMargen->text() + u'|' + m->EditDescripcionMargen->text();
        for (m->Table1->First(); !m->Table1->Eof(); m->Table1->Next())
            vistas << m->Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString() + u'|'
                          + m->Table1->FieldByName(QStringLiteral("Descripcion"))->AsString();
        // Giving a result closes the dialog, so the click that opened it can return.
        m->SetModalResult(TModalResult::mrOk);
    };
    // Without lines the offer offers its margin table's; "NO" opens the form empty.
    respuestas = {QStringLiteral("NO")};
    dialogos.clear();
    oferta.pbAccederA_MargenesClick(oferta.pbAccederA_Margenes);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Desea actualizar los márgenes de la ruta auxiliar?")});
    // The heading is there but no line follows, so answering "NO" copied nothing.
    EXPECT_EQ(vistas, QStringList{QStringLiteral("M1|Margen de montaje")});
    EXPECT_EQ(numero, 1234);
    EXPECT_DOUBLE_EQ(base, oferta.TotalesOferta.value(5));
    // This rules out the check above passing because both amounts are 0.
    EXPECT_GT(base, 0);
    vistas.clear();
    respuestas = {QStringLiteral("SI")};
    oferta.pbAccederA_MargenesClick(oferta.pbAccederA_Margenes);
    // After "SI" the two lines of margin M1 appear under the offer's number, in their order.
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("M1|Margen de montaje"), QStringLiteral("1234|Sobre base"), QStringLiteral("1234|Fijo")}));
    // With lines it asks nothing; without a margin code nothing opens.
    vistas.clear();
    dialogos.clear();
    oferta.pbAccederA_MargenesClick(oferta.pbAccederA_Margenes);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // One heading and two lines, so opening again has not copied the lines a second time.
    EXPECT_EQ(vistas.size(), 3);
    Ejecutar(QStringLiteral("UPDATE OFERTA SET CodigoMargen = NULL"));
    // The update went straight to the database, so the entry's table has to be refreshed before it
    // sees the missing code.
    TModuloDatos::RefrescarTabla(oferta.Table1);
    vistas.clear();
    oferta.pbAccederA_MargenesClick(oferta.pbAccederA_Margenes);
    EXPECT_TRUE(vistas.isEmpty());
}

} // namespace
