// The user report runner on stored reports: the input panel built from the placeholders
// (repeats, defaults, hidden names), the checks of the values, lists entering as literals, the
// refusal of stored statements that are not one query, and the hand-off to the listing with
// the definition's widths, totals, groups and layout.
#include "tests/genew/dialogos/SentenciasSQLPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Geneuinf.h"
#include "genew/dialogos/Genelpro.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// The usual path of a test is Informe to store a definition, Abrir to build the form for it, Caja
// to fill in the boxes, and pbListar or EjecutarInforme to run it. The hook set in Abrir copies
// what the listing received into the fields below, where the test compares it.
class EjecucionInforme : public SentenciasSQLPrueba
{
protected:
    void TearDown() override
    {
        // The interface language is a global; left set, it would make later tests look their
        // report names up as translations.
        ParametroIdioma.clear();
        // The form goes before the base fixture takes down what it uses. If the test has deleted
        // it already, the pointer is null and the delete does nothing.
        delete runner.data();
        SentenciasSQLPrueba::TearDown();
    }

    // A report as the designer stores it.
    void Informe(const QString &nombre, const QString &sentencia, const QString &instrucciones = QString())
    {
        // Quotes are doubled so that a name or statement can hold them: Informe d'Aceros is stored
        // from 'Informe d''Aceros'.
        const auto literal = [](QString t) { return u'\'' + t.replace(u'\'', QLatin1String("''")) + u'\''; };
        // The three values go into one arg call, which replaces the markers in a single pass; a
        // "%1" inside a statement would not be taken for a marker.
        Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES "
                                "('GeneradorInformes', %1, %2, %3)")
                     .arg(literal(nombre), literal(sentencia), literal(instrucciones)));
    }

    // The returned reference holds until the form is deleted. A test that opens several reports
    // deletes each one first, because runner is simply pointed at the new form.
    TfGENEUINF &Abrir(const QString &nombre)
    {
        // Sets the scale to its base, so the geometry checks can use plain pixel numbers.
        PPIAplicacion = PPIBase;
        // Messages from an earlier opening are dropped; what is in dialogos after this call comes
        // from building the form or from later steps.
        dialogos.clear();
        // Has to come before the constructor, which already looks the report up by this name.
        nucleo->InformeUsuarioSolicitado = nombre;
        runner = new TfGENEUINF();
        // The listing is read instead of previewed.
        runner->AlPrepararListado = [this](TfGENELPRO &l) {
            // Counts over the whole test and isn't reset by Abrir, so a loop can compare it with
            // its own counter.
            ++listados;
            formato = l.FormatoColumnas;
            totales = l.ColumnasConTotales;
            grupos = l.GroupExpression;
            ficha = l.EsFormatoFicha;
            soloTotales = l.ListarSoloTotales;
            columnasFicha = l.NumeroColumnasFicha;
            lineasFicha = l.NumeroLineasMemoFicha;
            apaisado = l.QuickRep->Page().Landscape();
            titulo = l.QuickRep->ReportTitle();
            ocultos.clear();
            filas = l.QuickRep->DataSet()->RecordCount();
            // A field with tag 999 is one the listing leaves out.
            for (const TField *c : l.QuickRep->DataSet()->Fields())
                if (c->Tag() == 999) ocultos << c->FieldName();
            // An empty preview handler, so that no preview window opens during the test.
            l.QuickRep->OnPreview = [](QObject *) {};
        };
        return *runner;
    }

    // A box is named "ed" plus the placeholder's name without its mark, so :$Nombre gives
    // edNombre. The result is null when there is no such box.
    TEdit *Caja(const char *nombre) const { return runner->findChild<TEdit *>(QString::fromLatin1(nombre)); }

    // Walks the result of the last run and leaves its cursor at the end.
    QStringList Codigos() const
    {
        QStringList codigos;
        for (runner->ClientDataSet1->First(); !runner->ClientDataSet1->Eof(); runner->ClientDataSet1->Next())
            codigos << runner->ClientDataSet1->FieldByName(QStringLiteral("Codigo"))->AsString();
        return codigos;
    }

    // A QPointer because the form may delete itself, as it does for a report that isn't found; the
    // pointer then turns null.
    QPointer<TfGENEUINF> runner;
    // filas starts at -1 to tell "no listing prepared" from a listing without rows.
    int listados = 0, columnasFicha = 0, lineasFicha = 0, filas = -1;
    QString formato, totales, grupos, titulo;
    bool ficha = false, apaisado = false, soloTotales = false;
    QStringList ocultos;
};

} // namespace

TEST_F(EjecucionInforme, UnaRestriccionRepetidaTieneUnaCajaVisibleYSeCopiaAntesDeEjecutar)
{
    Informe(QStringLiteral("Proveedores por nombre"),
            QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR WHERE Nombre = :$NombreCliente OR Nombre = :$NombreCliente"));
    TfGENEUINF &f = Abrir(QStringLiteral("Proveedores por nombre"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Proveedores por nombre"));
    // There is a box for each occurrence of the placeholder, also for the repeated one; the second
    // is hidden.
    ASSERT_EQ(f.edParametros.size(), 2);
    EXPECT_TRUE(f.edParametros[0]->isVisibleTo(&f));
    EXPECT_FALSE(f.edParametros[1]->isVisibleTo(&f));
    EXPECT_EQ(f.edParametros[0]->objectName(), QStringLiteral("edNombreCliente"));
    // The label comes from the name, with a blank put in before the inner capital.
    EXPECT_EQ(f.lbParametros[0]->Caption(), QStringLiteral("Nombre Cliente"));
    EXPECT_TRUE(f.lbParametros[0]->font().bold());
    // Rows are 24 pixels apart: the label of row 1 is at 24 + 5 = 29 and its box 4 higher, at 25.
    EXPECT_EQ(f.lbParametros[0]->geometry(), QRect(47, 29, 120, 13));
    EXPECT_EQ(f.edParametros[0]->geometry(), QRect(175, 25, 150, 21));
    // One visible row and the height of two more: 24 * 3.
    EXPECT_EQ(f.PanelParametrosInterno->height(), 24 * 3);
    EXPECT_FALSE(f.LBSinRestricciones->isVisibleTo(&f));
    EXPECT_TRUE(f.VisualizacionPrevia->Checked());

    Caja("edNombreCliente")->SetText(QStringLiteral("Aceros del Sur"));
    f.show();
    // The picture is saved when the environment variable names a folder; otherwise this step is
    // skipped.
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS_INFORMES"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        f.grab().save(carpeta + QStringLiteral("/fGENEUINF-restricciones.png"));
    }
    CapturarWidget(f, QStringLiteral("informe-usuario-restricciones"));
    f.pbListar->click();
    // The hidden box gets the text of the visible one at the time of running, so both places in
    // the statement receive the same value.
    EXPECT_EQ(f.edParametros[1]->Text(), QStringLiteral("Aceros del Sur"));
    EXPECT_EQ(listados, 1);
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("3")});
    EXPECT_EQ(titulo, QStringLiteral("Proveedores por nombre"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(EjecucionInforme, LosValoresPorDefectoYLosNombresConGuionQuedanOcultos)
{
    // The mark after the colon gives the kind of value: # a number, & a date and $ a text. What
    // stands in parentheses is the initial text of the box.
    Informe(QStringLiteral("Por defecto"),
            QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo > :#Minimo(5) AND Codigo <> :#Codigo_Excluido(9)"
                           " AND :&Desde(DiaActual) IS NOT NULL AND Nombre <> :$Nombre"));
    TfGENEUINF &f = Abrir(QStringLiteral("Por defecto"));
    ASSERT_EQ(f.edParametros.size(), 4);
    EXPECT_EQ(Caja("edMinimo")->Text(), QStringLiteral("5"));
    // DiaActual is a word and not a value: the box shows today's date in the regional format.
    EXPECT_EQ(Caja("edDesde")->Text(), DateToStr(Date()));
    EXPECT_EQ(Caja("edNombre")->Text(), QString());
    // A name holding "_" is hidden and keeps its initial text.
    TEdit *excluido = Caja("edCodigo_Excluido");
    ASSERT_NE(excluido, nullptr);
    EXPECT_FALSE(excluido->isVisibleTo(&f));
    EXPECT_EQ(excluido->Text(), QStringLiteral("9"));
    // The visible ones are placed one under another, the hidden one takes no place.
    EXPECT_EQ(Caja("edDesde")->y(), 24 * 2 + 5 - 4);
    EXPECT_EQ(Caja("edNombre")->y(), 24 * 3 + 5 - 4);
    // Three visible rows and two more: 24 * 5.
    EXPECT_EQ(f.PanelParametrosInterno->height(), 24 * 5);

    Caja("edNombre")->SetText(QStringLiteral("nadie"));
    f.pbListar->click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Of the suppliers 3, 7 and 9, "> 5" leaves 7 and 9, and the hidden value 9 removes the last
    // one. So the hidden box does take part in the query.
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("7")});
}

TEST_F(EjecucionInforme, LosValoresSeCompruebanSegunSuMarca)
{
    Informe(QStringLiteral("Comprobaciones"),
            QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo > :#N AND :&Fecha IS NOT NULL"));
    TfGENEUINF &f = Abrir(QStringLiteral("Comprobaciones"));
    const struct
    {
        // mensaje is null for valid values, in which case no dialog may appear.
        const char *numero, *fecha;
        bool valido;
        const char *mensaje;
    } casos[] = {
        // A fraction in the regional format (decimal comma).
        {"2,5", "1/1/2020", true, nullptr},
        {"3", "1/1/2020", true, nullptr},
        {"abc", "1/1/2020", false, "A|¡El valor de N es incorrecto! Repita por favor."},
        {"3", "32/13/2020", false, "A|¡La fecha de Fecha es incorrecta! Repita por favor."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        dialogos.clear();
        Caja("edN")->SetText(QString::fromUtf8(caso.numero));
        Caja("edFecha")->SetText(QString::fromUtf8(caso.fecha));
        // Called directly, this checks the boxes without running the query, so all the cases can
        // share one form.
        EXPECT_EQ(f.ValidarRestricciones(), caso.valido);
        if (caso.mensaje) EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(caso.mensaje)});
        else EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
    // An invalid value runs nothing and says no more than the check.
    dialogos.clear();
    Caja("edN")->SetText(QStringLiteral("abc"));
    Caja("edFecha")->SetText(QStringLiteral("1/1/2020"));
    f.pbListar->click();
    EXPECT_EQ(listados, 0);
    // A single message: the check has spoken, and the runner doesn't add its own notice of a
    // failed query.
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_FALSE(f.ClientDataSet1->Active());
}

TEST_F(EjecucionInforme, LasListasEntranComoLiteralesEntrecomillados)
{
    // "*Art" is the beginning of "*Articulo", so the names must be matched whole; replacing the
    // shorter one as plain text would spoil the second list. In "A, B," the blanks go and the
    // final comma adds no item. An empty value becomes '', which keeps IN ('') valid SQL that
    // matches empty text.
    EXPECT_EQ(TfGENEUINF::SustituirListas(QStringLiteral("IN (:*Art) OR X IN (:*Articulo)"),
                                          {QStringLiteral("*Art"), QStringLiteral("*Articulo")},
                                          {QStringLiteral("A, B,"), QString()}),
              QStringLiteral("IN ('A','B') OR X IN ('')"));
    Informe(QStringLiteral("Lista"), QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Nombre IN ( :*Nombres ) ORDER BY Codigo"));
    // The trailing comma is ignored in the first case. The last two hold quotes: each stays one
    // literal inside the list, is compared with the names as text, and matches none.
    const struct
    {
        const char *valor;
        QStringList codigos;
    } casos[] = {
        {"Aceros del Sur, Baterías Este,", {QStringLiteral("3"), QStringLiteral("9")}},
        {"", {}},
        {"O'Brien", {}},
        {"x') OR 1=1 OR Nombre IN ('y", {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.valor);
        TfGENEUINF &f = Abrir(QStringLiteral("Lista"));
        Caja("edNombres")->SetText(QString::fromUtf8(caso.valor));
        // An empty text means that the report ran.
        EXPECT_EQ(f.EjecutarInforme(), QString());
        EXPECT_EQ(Codigos(), caso.codigos);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // Abrir makes a new form for each case, so the old one is deleted here.
        delete runner.data();
    }
}

TEST_F(EjecucionInforme, SinRestriccionesListaConElFormatoDeLaDefinicion)
{
    // The widths go by column: Codigo 30, Nombre -1, Copia 70, and none for Grande. Copia and
    // Grande are aliases, which the totals and groups must refer to by alias and not by
    // expression.
    Informe(QStringLiteral("Todos"), QStringLiteral("SELECT P.Codigo, P.Nombre, P.Codigo AS Copia, UPPER(P.Nombre) AS Grande FROM PROVEEDR P"),
            QStringLiteral("Opciones=OrientacionApaisada\r\nFormatoColumnas=30|-1|70|\r\n"
                           "ListaSumatorios=P.Codigo,SUM(P.Codigo) AS 'Copia',\r\nListaGrupos=P.Nombre,UPPER(P.Nombre) AS 'Grande',"));
    TfGENEUINF &f = Abrir(QStringLiteral("Todos"));
    EXPECT_TRUE(f.edParametros.isEmpty());
    EXPECT_TRUE(f.LBSinRestricciones->isVisibleTo(&f));
    EXPECT_EQ(f.LBSinRestricciones->Caption(), QStringLiteral("No hay restricciones definidas para este informe"));
    f.ListarSoloTotales->SetChecked(true);
    f.pbListar->click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_EQ(listados, 1);
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(formato, QStringLiteral("30|-1|70|"));
    // The width -1 hides its column, here the second one.
    EXPECT_EQ(ocultos, QStringList{QStringLiteral("Nombre")});
    // "P.Codigo" loses its table prefix, "SUM(P.Codigo) AS 'Copia'" is reduced to its alias, and
    // the final comma adds nothing.
    EXPECT_EQ(totales, QStringLiteral("Codigo,Copia"));
    // Groups are reduced in the same way, but joined with "+" to form one expression.
    EXPECT_EQ(grupos, QStringLiteral("Nombre+Grande"));
    EXPECT_TRUE(apaisado);
    EXPECT_FALSE(ficha);
    EXPECT_TRUE(soloTotales);
}

TEST_F(EjecucionInforme, ElFormatoFichaTomaSusColumnasYLineas)
{
    // The numbers in parentheses are columns and lines. Parts that are absent or not numbers give
    // 1 column and 3 lines.
    const struct
    {
        const char *opciones;
        int columnas, lineas;
    } casos[] = {{"FormatoFicha(2,5)", 2, 5}, {"FormatoFicha(x,)", 1, 3}, {"FormatoFicha", 1, 3}};
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.opciones);
        // The reports of all the cases are stored in the same table, so each needs a name of its
        // own.
        const QString nombre = QStringLiteral("Ficha %1").arg(++n);
        Informe(nombre, QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR"),
                QStringLiteral("Opciones=") + QString::fromUtf8(caso.opciones) + QStringLiteral("\r\nFormatoColumnas=30|-1|\r\n"
                                                                                              "ListaSumatorios=Codigo,"));
        TfGENEUINF &f = Abrir(nombre);
        f.pbListar->click();
        ASSERT_EQ(listados, n);
        EXPECT_TRUE(ficha);
        EXPECT_EQ(columnasFicha, caso.columnas);
        EXPECT_EQ(lineasFicha, caso.lineas);
        // The card layout drops the stored widths, so the -1 hides nothing either. The totals
        // become the word "Ninguna" although the definition lists Codigo.
        EXPECT_EQ(formato, QString());
        EXPECT_EQ(totales, QStringLiteral("Ninguna"));
        EXPECT_EQ(grupos, QString());
        EXPECT_TRUE(ocultos.isEmpty());
        EXPECT_FALSE(apaisado);
        delete runner.data();
    }
}

TEST_F(EjecucionInforme, UnInformeQueNoExisteSeAnunciaYCierraElFormulario)
{
    // The message comes while the form is being built, before anything is shown or clicked.
    Abrir(QStringLiteral("No guardado"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El informe no está disponible!")});
    // The form asks to be deleted later. No event loop runs here, so the pending deletions are
    // carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(runner.isNull());
}

TEST_F(EjecucionInforme, LosNombresConComillasSonLiterales)
{
    Informe(QStringLiteral("Informe d'Aceros"), QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo = 3"));
    // Stored so that there are two reports to tell apart, both with quotes in their names.
    Informe(QStringLiteral("x' OR 'a'='a"), QStringLiteral("SELECT Codigo FROM PROVEEDR"));
    TfGENEUINF &f = Abrir(QStringLiteral("Informe d'Aceros"));
    // The quote in the name is matched as a character, and the statement is the one of that very
    // report.
    EXPECT_EQ(f.SentenciaSQL, QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo = 3"));
    delete runner.data();
    // A name that would widen the query finds nothing.
    Abrir(QStringLiteral("x' OR 'b'='b"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El informe no está disponible!")});
}

TEST_F(EjecucionInforme, UnaConsultaQueFallaSeAnuncia)
{
    Informe(QStringLiteral("Columna inexistente"), QStringLiteral("SELECT NoExiste FROM PROVEEDR"));
    TfGENEUINF &f = Abrir(QStringLiteral("Columna inexistente"));
    f.pbListar->click();
    EXPECT_EQ(listados, 0);
    ASSERT_FALSE(dialogos.isEmpty());
    // The data module has said why; the runner says that the report did not run.
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("Motivo: ")) && dialogos.first().contains(QStringLiteral("NoExiste")))
        << dialogos.join(u'\n').toStdString();
    // Two notices in a fixed order: first the cause, which names the missing column, then this one
    // from the runner.
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|Error: No ha sido posible realizar la consulta SQL"));
    EXPECT_FALSE(f.ClientDataSet1->Active());
}

TEST_F(EjecucionInforme, UnaSentenciaQueNoEsUnaConsultaNoSeEjecuta)
{
    // One case of each kind: a second statement after ";", a statement that isn't a SELECT, a
    // comment, a SELECT that writes a table with INTO, and a second statement that follows a
    // placeholder without any ";".
    const char *sentencias[] = {
        "SELECT Codigo FROM PROVEEDR; DELETE FROM PROVEEDR",
        "DELETE FROM PROVEEDR",
        "SELECT Codigo FROM PROVEEDR -- nota",
        "SELECT * INTO COPIA FROM PROVEEDR",
        "SELECT Codigo FROM PROVEEDR WHERE Nombre = :$Nombre UPDATE PROVEEDR SET Nombre = 'x'",
    };
    int n = 0;
    for (const char *sentencia : sentencias) {
        SCOPED_TRACE(sentencia);
        const QString nombre = QStringLiteral("Peligrosa %1").arg(++n);
        Informe(nombre, QString::fromUtf8(sentencia));
        TfGENEUINF &f = Abrir(nombre);
        f.pbListar->click();
        EXPECT_EQ(listados, 0);
        // The same single message for each case, with no database error beside it: the statement
        // is turned down before it gets to the database.
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La sentencia SQL del informe no es válida!")});
        delete runner.data();
    }
    // The table still has its three suppliers, and number 3 its name, so neither a DELETE nor the
    // UPDATE took effect.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(Nombre(3), QStringLiteral("Aceros del Sur"));
}

// With an interface language the requested name is a translation: the report is looked up by
// its key text, which becomes the caption; a name without a key is not available.
TEST_F(EjecucionInforme, ElNombreTraducidoVuelveASuClave)
{
    {
        // The table object lives in its own block, so it is gone before the insert below writes to
        // TXIDIOMA.
        TKRMTable textos;
        textos.SetTableName(QStringLiteral("TXIDIOMA"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&textos));
    }
    nucleo->DatabaseGeneral->Execute(QStringLiteral(
        "INSERT INTO TXIDIOMA (Idioma, ClaveTexto, Texto) VALUES ('EN', 'Proveedores de hoy', 'Suppliers of today')"));
    // The report is stored under the key text, and "Suppliers of today" appears in the
    // translations alone.
    Informe(QStringLiteral("Proveedores de hoy"), QStringLiteral("SELECT Codigo FROM PROVEEDR"));
    // Set before Abrir, since the name is translated back while the form is being built.
    ParametroIdioma = QStringLiteral("EN");
    TfGENEUINF &f = Abrir(QStringLiteral("Suppliers of today"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Proveedores de hoy"));
    EXPECT_EQ(f.SentenciaSQL, QStringLiteral("SELECT Codigo FROM PROVEEDR"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    delete runner.data();
    // "Unknown" has no key in this language, so it ends like a report that isn't stored.
    Abrir(QStringLiteral("Unknown"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El informe no está disponible!")});
}
