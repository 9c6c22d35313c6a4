// The general search: the typed modes, field filters and their checks, the lines given back,
// the search routines around it, and the configuration remembered per user and table.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/GenebusgCondiciones.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/Generini.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QPushButton>

namespace {

// Runs the search dialog against a real table. SetUp builds PIEZA and installs a hook that plays
// the user: when the dialog is shown it calls `contestar`, and a form left without a result is
// cancelled so that no test waits for input. Messages gather in `dialogos` as a letter, a bar and
// the text, and many tests end by requiring that list to be empty.
class BusquedaGeneralTest : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base SetUp returns just from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The key has two fields, which the direct search, the returned arrays and the
        // master-detail test all rely on. Nombre, Notas, Alta and Precio give one column for each
        // kind of value the filters and cells treat differently.
        Ejecutar(QStringLiteral("CREATE TABLE PIEZA (Familia INT NOT NULL, Numero INT NOT NULL, Nombre VARCHAR(40) NULL, "
                                "Notas TEXT NULL, Alta DATETIME NULL, Precio DECIMAL(28,8) NULL, "
                                "CONSTRAINT PIEZA_Clave1 PRIMARY KEY (Familia, Numero))"));
        // A second index on two fields; the limited search offers exactly this pair, Nombre;Alta.
        Ejecutar(QStringLiteral("CREATE INDEX PIEZA_Clave2 ON PIEZA (Nombre, Alta)"));
        // "acero" is in Nombre for 1|1 and 1|15 but just in Notas for 2|1, in mixed case, so a
        // search that missed a column or minded the case would lose rows. The NULLs check that an
        // empty column does not drop its row.
        Ejecutar(QStringLiteral("INSERT INTO PIEZA VALUES (1, 1, 'Tubo de acero', NULL, '2024-12-31 00:00:00', 2.5), "
                                "(1, 2, 'Tubo de cobre', 'pieza ácida', '2024-01-15 00:00:00', 10), "
                                "(1, 15, 'Chapa de Acero', NULL, NULL, 3), "
                                "(2, 1, 'Perfil O''Brien', 'ACERO inoxidable', NULL, 4), "
                                "(2, 20, 'Tornillo', NULL, NULL, 5)"));
        // Created before the dialog opens, so a test can prepare the instance first, as the
        // timeout test does with CamposVisibles.
        fGENEBUSG = new TfGENEBUSG();
        // Called for other modal forms too, hence the cast. The steps run first, and the cancel
        // applies just when they set no result, so an Accept made by `contestar` stands.
        TForm::AlMostrarModal() = [this](TForm &forma) {
            if (auto *b = qobject_cast<TfGENEBUSG *>(&forma); b && contestar) contestar(*b);
            if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        TForm::AlMostrarModal() = nullptr;
        delete fGENEBUSG;
        DesactivarIndicesPorUsuarioEnBusquedas.clear();
        EmpresaActiva::TearDown();
    }

    // The keys of the rows found, "Familia|Numero", in the grid's order.
    static QStringList Filas(TfGENEBUSG &b)
    {
        // The walk leaves the cursor on the last row found. A test that accepts straight after
        // Buscar therefore takes that row, and one that needs another row has to move to it first.
        QStringList filas;
        TClientDataSet *d = b.ClientDataSet1;
        if (!d->Active()) return filas;
        for (d->First(); !d->Eof(); d->Next())
            filas << d->FieldByName(QStringLiteral("Familia"))->AsString() + u'|' + d->FieldByName(QStringLiteral("Numero"))->AsString();
        // Sorted as text, so "1|15" comes before "1|2"; the expected lists are written in that
        // order, and the order of the grid is not checked here.
        filas.sort();
        return filas;
    }
    // Searches the text in the open dialog and gives the rows found.
    static QStringList Buscar(TfGENEBUSG &b, const QString &texto)
    {
        b.TextoABuscar->setText(texto);
        // Calls the click handler directly, so the search has finished, or been refused, when the
        // rows are read. After a refusal, the rows are those of whatever the dataset still holds.
        b.pbBuscarClick(b.pbBuscar);
        return Filas(b);
    }
    // Opens the search on PIEZA, runs `pasos` while it is on screen, and gives the lines.
    QString Abrir(std::function<void(TfGENEBUSG &)> pasos, const QString &tabla = QStringLiteral("PIEZA"),
                  const QString &opciones = QString())
    {
        // `contestar` stays set after the call returns. A later search in the same test runs these
        // steps again unless it is replaced or set to nullptr, and what they capture by reference
        // must still exist then.
        contestar = std::move(pasos);
        return BusquedaGeneral(tabla, QString(), opciones);
    }
    // The stored text for the current user, with one entry per table such as
    // "PIEZA:(NMRMostrar:100)...".
    QString Guardado() { return ModuloDatos->LeerConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("DatosBusquedaG")); }

    // When empty, the dialog opens and is cancelled at once, which is how a test plays a user who
    // chooses nothing.
    std::function<void(TfGENEBUSG &)> contestar;
};

QStringList L(std::initializer_list<const char *> filas)
{
    QStringList l;
    for (const char *f : filas) l << QString::fromUtf8(f);
    return l;
}

} // namespace

TEST_F(BusquedaGeneralTest, LasPalabrasSeBuscanEnTodasLasColumnas)
{
    Abrir([&](TfGENEBUSG &b) {
        // Either word, in any column, whatever the case and the accents.
        EXPECT_EQ(Buscar(b, QStringLiteral("ÁCERO,tubo")), L({"1|1", "1|15", "1|2", "2|1"}));
        // The label follows how the text starts: a plain word gives Comprehensiva, "&"
        // Restrictiva, "*" Directa and "Buscar en ...>>" Limitada.
        EXPECT_EQ(b.lbTipoBusqueda->text(), QStringLiteral("Búsqueda Comprehensiva"));
        // Every word.
        EXPECT_EQ(Buscar(b, QStringLiteral("&acero,tubo")), L({"1|1"}));
        // Of the four rows found with either word, 1|1, "Tubo de acero", alone has both.
        EXPECT_EQ(b.lbTipoBusqueda->text(), QStringLiteral("Búsqueda Restrictiva"));
        // Rows without the word; a lone "¬" asks nothing wrong, nor does "**" inside a word.
        EXPECT_EQ(Buscar(b, QStringLiteral("¬acero")), L({"1|2", "2|20"}));
        // 1|1 and 1|15 drop out of the "¬acero" search through Nombre and 2|1 through Notas, while
        // 2|20 stays although its Notas is NULL. With no word after the sign, all five rows come
        // back.
        EXPECT_EQ(Buscar(b, QStringLiteral("¬")).size(), 5);
        EXPECT_EQ(Buscar(b, QStringLiteral("t**o de")), L({"1|1", "1|2"}));
        // Checked here because the next search is meant to raise a message.
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // A lone "**" is a direct search for "*" on the first key field: refused, and the
        // refused value does not stay behind.
        Buscar(b, QStringLiteral("**"));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El valor de Familia es incorrecto! Repita por favor.")});
        // Emptied so that the check after the dialog closes covers just the searches that follow.
        dialogos.clear();
        // A quote, "[" and "%" are searched for as they are.
        EXPECT_EQ(Buscar(b, QStringLiteral("o'brien")), L({"2|1"}));
        // "[" opens a character set in a LIKE pattern, so PatronPalabra writes it as "[[]"; the
        // last lines of LaSentenciaLleva show that form.
        EXPECT_EQ(Buscar(b, QStringLiteral("[a")), QStringList());
        EXPECT_EQ(Buscar(b, QStringLiteral("100%")), QStringList());
        // One field only.
        EXPECT_EQ(Buscar(b, QStringLiteral("Buscar en Notas>> acero")), L({"2|1"}));
        // Rows 1|1 and 1|15 have the word in Nombre, outside the field asked for, so 2|1 is left.
        EXPECT_EQ(b.lbTipoBusqueda->text(), QStringLiteral("Búsqueda Limitada"));
    });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(BusquedaGeneralTest, LaBusquedaDirectaEsPorLosValoresDeLaClave)
{
    Abrir([&](TfGENEBUSG &b) {
        // The values after "*" go to the key fields in order and are split at ";": here Familia is
        // 1 and Numero is 2.
        EXPECT_EQ(Buscar(b, QStringLiteral("*1;2")), L({"1|2"}));
        EXPECT_EQ(b.lbTipoBusqueda->text(), QStringLiteral("Búsqueda Directa"));
        // The key values typed do not stay as filters.
        for (const QString &linea : b.FiltroCampos().toQStringList()) EXPECT_TRUE(linea.endsWith(u'=')) << linea.toStdString();
        // With fewer values than key fields the rest are left open, so both rows of family 2 are
        // found.
        EXPECT_EQ(Buscar(b, QStringLiteral("*2")), L({"2|1", "2|20"}));
    });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(BusquedaGeneralTest, LosFiltrosPorCampoSeComprueban)
{
    struct Caso
    {
        const char *filtro;
        QStringList filas;
    };
    // Both ends of a ".." range count, and so does the limit after ">" or "<": ">15" finds 1|15
    // and "<1" finds the rows numbered 1. A leading "¬" turns the condition round. Text with "**"
    // at the end is matched from the start of the field, so "O'Brien**" misses "Perfil O'Brien".
    // Dates are day/month/year, and the decimal sign is a comma.
    const QList<Caso> casos = {
        {"Numero=10..20", L({"1|15", "2|20"})},
        {"Numero=¬10..20", L({"1|1", "1|2", "2|1"})},
        {"Numero=>15", L({"1|15", "2|20"})},
        {"Numero=<1", L({"1|1", "2|1"})},
        {"Nombre=TUBO**", L({"1|1", "1|2"})},
        {"Nombre=Tornillo", L({"2|20"})},
        {"Alta=31/12/2024", L({"1|1"})},
        {"Alta=01/01/2024..15/01/2024", L({"1|2"})},
        {"Precio=2,5", L({"1|1"})},
        {"Nombre=O'Brien**", QStringList()},
        {"Nombre=Perfil O'Brien", L({"2|1"})},
    };
    Abrir([&](TfGENEBUSG &b) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.filtro);
            const QString linea = QString::fromUtf8(c.filtro);
            // The name is the part before the first "=", and the rest is the value, even if it
            // holds another "=".
            b.FiltroCampos().setValue(linea.section(u'=', 0, 0), linea.section(u'=', 1));
            // With no text typed, the filters alone decide the rows.
            EXPECT_EQ(Buscar(b, QString()), c.filas);
            // Filters add up across fields. If "Numero=<1" were still there, "Nombre=TUBO**" would
            // lose 1|2.
            b.pbLimpiarClick(b.pbLimpiar);
        }
        b.FiltroCampos().setValue(QStringLiteral("Nombre"), QStringLiteral("AC**"));
        Buscar(b, QString());
        // A filter ending in "**" becomes a LIKE with "%" just at the end, which is why it matches
        // from the start of the field.
        EXPECT_TRUE(b.UltimaSentencia().contains(QLatin1String("(Nombre LIKE 'AC%')"))) << b.UltimaSentencia().toStdString();
        b.pbLimpiarClick(b.pbLimpiar);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

        // Values that do not suit the field are refused before any statement runs.
        for (const char *malo : {"Numero=abc", "Alta=32/12/2024", "Numero=AB**"}) {
            SCOPED_TRACE(malo);
            dialogos.clear();
            const QString linea = QString::fromUtf8(malo);
            b.FiltroCampos().setValue(linea.section(u'=', 0, 0), linea.section(u'=', 1));
            // The last statement is kept before the search; finding it unchanged afterwards shows
            // that the refusal came before a new one was issued.
            const QString antes = b.UltimaSentencia();
            Buscar(b, QStringLiteral("x"));
            EXPECT_EQ(b.UltimaSentencia(), antes);
            EXPECT_EQ(dialogos.size(), 1);
            b.pbLimpiarClick(b.pbLimpiar);
        }
        // Left by the last case, "Numero=AB**": a wildcard does not make letters acceptable in a
        // number field.
        EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡El valor de Numero es incorrecto! Repita por favor."));
    });
}

TEST_F(BusquedaGeneralTest, FiltrosYConfiguracionSeEditanEnElEditorDeRegistros)
{
    // The record editor answers as the user would: `editar` fills it, or it is cancelled.
    std::function<void(TfGENERINI &)> editar;
    QStringList titulos;
    // The fixture's hook is kept and handed the forms that are not the record editor, the search
    // dialog itself among them. Both hooks run nested, since the editor opens from a click made
    // inside `contestar`.
    const auto busqueda = TForm::AlMostrarModal();
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *e = qobject_cast<TfGENERINI *>(&forma);
        if (!e) return busqueda(forma);
        titulos << e->windowTitle();
        if (editar) editar(*e);
        if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
    };
    // Names are in grid column 0 and values in column 1, and the names are compared without
    // surrounding spaces. Accept is pressed whether or not the name was found, so a mistyped name
    // shows up as a missing value in the checks that follow.
    const auto poner = [](TfGENERINI &e, const QString &nombre, const QString &valor) {
        for (int i = 0; i < e.StringGrid->RowCount(); ++i)
            if (e.StringGrid->Cells(0, i).trimmed() == nombre) e.StringGrid->SetCells(1, i, valor);
        e.pbAceptarClick(e.pbAceptar);
    };
    Abrir([&](TfGENEBUSG &b) {
        // A filter typed in the editor runs the search.
        editar = [&](TfGENERINI &e) { poner(e, QStringLiteral("Nombre"), QStringLiteral("Tornillo")); };
        b.pbFiltrarClick(b.pbFiltrar);
        // value(0) gives an empty string if the editor did not open, so the check fails without
        // reading past the end of the list.
        EXPECT_EQ(titulos.value(0), QStringLiteral("Filtrado por campos"));
        EXPECT_EQ(b.FiltroCampos().Values(QStringLiteral("Nombre")), QStringLiteral("Tornillo"));
        EXPECT_EQ(Filas(b), L({"2|20"}));

        // A refused filter reopens the editor; cancelling it keeps the filters as they were.
        int veces = 0;
        editar = [&](TfGENERINI &e) {
            // Types just on the first opening. The second one is left without a result and the
            // hook cancels it; typing "abc" again would be refused again and the editor would keep
            // reopening.
            if (++veces == 1) poner(e, QStringLiteral("Numero"), QStringLiteral("abc"));
        };
        b.pbFiltrarClick(b.pbFiltrar);
        EXPECT_EQ(veces, 2);
        // The Nombre filter dates from the step before. It survives, and the refused Numero value
        // is not kept.
        EXPECT_EQ(b.FiltroCampos().Values(QStringLiteral("Nombre")), QStringLiteral("Tornillo"));
        EXPECT_TRUE(b.FiltroCampos().Values(QStringLiteral("Numero")).isEmpty());

        // The configuration: a new default mode is stored and switched to at once.
        titulos.clear();
        editar = [&](TfGENERINI &e) { poner(e, QStringLiteral("Modalidad de Búsqueda por Defecto"), QStringLiteral("Restrictiva")); };
        b.pbConfigurarClick(b.pbConfigurar);
        EXPECT_EQ(titulos.value(0), QStringLiteral("Configuración de la búsqueda"));
        EXPECT_EQ(b.pb_ConmutarBusqueda->text(), QStringLiteral("R"));
        // Read while the dialog is still open, so the new default is stored on accepting the
        // editor and not on closing the search.
        EXPECT_TRUE(Guardado().contains(QLatin1String("Restrictiva"))) << Guardado().toStdString();
        // Cancelled, nothing changes.
        editar = nullptr;
        b.pbConfigurarClick(b.pbConfigurar);
        EXPECT_EQ(b.Configuracion().Values(QStringLiteral("Modalidad de Búsqueda por Defecto")), QStringLiteral("Restrictiva"));
    });
}

TEST_F(BusquedaGeneralTest, LaBusquedaLimitadaDeVariosCamposNoSePuedeUsar)
{
    Abrir([&](TfGENEBUSG &b) {
        // Switching to the limited mode writes its prefix into the text box, with the two columns
        // of PIEZA_Clave2 joined by ";".
        b.ConmutarATipoBusqueda(QStringLiteral("L"));
        EXPECT_EQ(b.TextoABuscar->text(), QStringLiteral("Buscar en Nombre;Alta>> "));
        b.pbBuscarClick(b.pbBuscar);
        // No search ran before in this dialog, so an empty statement means that this one was
        // refused before reaching the database.
        EXPECT_TRUE(b.UltimaSentencia().isEmpty());
    });
    EXPECT_EQ(dialogos,
              QStringList{QStringLiteral("A|No es posible utilizar la Búsqueda Limitada en esta tabla. Cambie a otra modalidad.")});
}

TEST_F(BusquedaGeneralTest, SeleccionarDevuelveLasLineasDeLaClave)
{
    // One row: its key values; the routine turns them into the array callers receive.
    contestar = [&](TfGENEBUSG &b) {
        Buscar(b, QStringLiteral("*1;15"));
        b.pbAceptarClick(b.pbAceptar);
    };
    const Variant uno = BuscarRegistro(QStringLiteral("PIEZA"), 0, QString());
    // Fatal, because the lines below index the result.
    ASSERT_TRUE(uno.isArray());
    EXPECT_EQ(uno.count(), 2);
    EXPECT_EQ(uno[0].toString(), QStringLiteral("1"));
    EXPECT_EQ(uno[1].toString(), QStringLiteral("15"));

    // Several rows: each its key values joined by "|".
    const QString lineas = Abrir(
        [&](TfGENEBUSG &b) {
            Buscar(b, QStringLiteral("tubo,chapa"));
            TClientDataSet *d = b.ClientDataSet1;
            // Marks the rows during the walk, with the current row as the one selected. Accept
            // then gives back the marked rows, 1|1, 1|2 and 1|15.
            for (d->First(); !d->Eof(); d->Next()) b.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
            b.pbAceptarClick(b.pbAceptar);
        },
        QStringLiteral("PIEZA"), QStringLiteral("Multiseleccion"));
    QStringList filas = lineas.split(QStringLiteral("\r\n"));
    // Sorted as Filas does, so the order in which the lines come back is not checked.
    filas.sort();
    EXPECT_EQ(filas, L({"1|1", "1|15", "1|2"}));

    // Choosing with nothing found, or cancelling, is no choice.
    contestar = [&](TfGENEBUSG &b) {
        Buscar(b, QStringLiteral("nada de esto"));
        // Accept is pressed on an empty result, and the routine still answers null, the same as
        // for a cancel.
        b.pbAceptarClick(b.pbAceptar);
    };
    EXPECT_TRUE(BuscarRegistro(QStringLiteral("PIEZA"), 0, QString()).isNull());
    contestar = nullptr;
    EXPECT_TRUE(BuscarRegistro(QStringLiteral("PIEZA"), 0, QString()).isNull());
    // An empty table name is answered with null too, and the check below shows that it raises no
    // message.
    EXPECT_TRUE(BuscarRegistro(QString(), 0, QString()).isNull());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(BusquedaGeneralTest, UnaClaveVaciaDevuelveElTextoVacio)
{
    Ejecutar(QStringLiteral("CREATE TABLE CODIGO (Tipo VARCHAR(5) NOT NULL, Sub VARCHAR(5) NOT NULL, "
                            "CONSTRAINT CODIGO_Clave1 PRIMARY KEY (Tipo, Sub))"));
    // The second key field is empty on purpose: the result must still have two elements, with the
    // empty one in its place.
    Ejecutar(QStringLiteral("INSERT INTO CODIGO VALUES ('A', '')"));
    contestar = [&](TfGENEBUSG &b) {
        // Written out instead of calling Buscar, which reads Familia and Numero, fields this table
        // does not have.
        b.TextoABuscar->setText(QStringLiteral("A"));
        b.pbBuscarClick(b.pbBuscar);
        b.pbAceptarClick(b.pbAceptar);
    };
    const Variant r = BuscarRegistro(QStringLiteral("CODIGO"), 0, QString());
    ASSERT_EQ(r.count(), 2);
    EXPECT_EQ(r[0].toString(), QStringLiteral("A"));
    EXPECT_EQ(r[1].toString(), QString());
}

TEST_F(BusquedaGeneralTest, UnaVistaDevuelveLineasColumnaIgualValor)
{
    // A view has no primary key to give back, so the choice comes back as lines of column=value.
    Ejecutar(QStringLiteral("CREATE VIEW VPIEZA AS SELECT Numero, Nombre, Notas FROM PIEZA WHERE Familia = 1"));
    // CRLF separates the columns of the result, so a line break inside a value would look like the
    // start of another column; this row checks that it is replaced.
    Ejecutar(QStringLiteral("UPDATE PIEZA SET Notas = 'una' + CHAR(13) + CHAR(10) + 'dos' WHERE Familia = 1 AND Numero = 2"));
    // The steps stay in `contestar` after this lambda returns, so `texto` is captured by copy and
    // not by reference.
    const auto elegir = [&](const char *texto) {
        return Abrir(
            [&, texto](TfGENEBUSG &b) {
                b.TextoABuscar->setText(QString::fromUtf8(texto));
                b.pbBuscarClick(b.pbBuscar);
                // In a lambda, ASSERT leaves just the lambda. The dialog then has no result and is
                // cancelled, so the comparison below fails as well and nothing waits.
                ASSERT_EQ(b.ClientDataSet1->RecordCount(), 1);
                b.pbAceptarClick(b.pbAceptar);
            },
            QStringLiteral("VPIEZA"));
    };
    // Every column of the chosen row; an empty value is "NULL", a line break inside one "·".
    EXPECT_EQ(elegir("chapa"), QStringLiteral("Numero=15\r\nNombre=Chapa de Acero\r\nNotas=NULL"));
    EXPECT_EQ(elegir("cobre"), QStringLiteral("Numero=2\r\nNombre=Tubo de cobre\r\nNotas=una·dos"));
}

TEST_F(BusquedaGeneralTest, UnaTablaDeDetalleSePosicionaPorLaClaveMenosElUltimoValor)
{
    Ejecutar(QStringLiteral("CREATE TABLE FAMPIEZA (Familia INT NOT NULL, CONSTRAINT FAMPIEZA_Clave1 PRIMARY KEY (Familia))"));
    Ejecutar(QStringLiteral("INSERT INTO FAMPIEZA VALUES (1), (2)"));
    // Owns the tables and the data source created below, and deletes them when the test ends.
    QObject propietario;
    auto *familias = new TKRMTable(&propietario);
    familias->setObjectName(QStringLiteral("Familias"));
    familias->SetDatabaseName(QString());
    familias->SetTableName(QStringLiteral("FAMPIEZA"));
    // No form loads these components, so Loaded is called by hand, after the properties are set
    // and before Open.
    familias->Loaded();
    familias->Open();
    // Places the master on family 2, whose rows in PIEZA are 2|1 and 2|20.
    ASSERT_TRUE(familias->FindKey({Variant(2)}));
    auto *fuente = new TDataSource(&propietario);
    fuente->SetDataSet(familias);
    auto *piezas = new TKRMTable(&propietario);
    piezas->setObjectName(QStringLiteral("Piezas"));
    piezas->SetDatabaseName(QString());
    piezas->SetTableName(QStringLiteral("PIEZA"));
    // Links the detail to the master by Familia, so it shows the rows of the master's current
    // family. `sola` opens the same table without this link, for comparison.
    piezas->SetMasterSource(fuente);
    piezas->SetMasterFields(QStringLiteral("Familia"));
    piezas->Loaded();
    piezas->Open();
    auto *sola = new TKRMTable(&propietario);
    sola->setObjectName(QStringLiteral("Sola"));
    sola->SetDatabaseName(QString());
    sola->SetTableName(QStringLiteral("PIEZA"));
    sola->Loaded();
    sola->Open();

    contestar = [&](TfGENEBUSG &b) {
        Buscar(b, QStringLiteral("tornillo"));
        b.pbAceptarClick(b.pbAceptar);
    };
    // The detail goes to the first row of the chosen master values; the array holds the whole key.
    const Variant detalle = BuscarRegistroTabla(piezas, 0, QString());
    ASSERT_EQ(detalle.count(), 2);
    EXPECT_EQ(detalle[1].toString(), QStringLiteral("20"));
    EXPECT_EQ(piezas->FieldByName(QStringLiteral("Familia"))->AsString(), QStringLiteral("2"));
    // The chosen row is 2|20, yet the detail stands on 2|1: the last key value, 20, is returned in
    // the array but not used to position the table.
    EXPECT_EQ(piezas->FieldByName(QStringLiteral("Numero"))->AsString(), QStringLiteral("1"));
    // A table without a master goes to the chosen row itself.
    BuscarRegistroTabla(sola, 0, QString());
    EXPECT_EQ(sola->FieldByName(QStringLiteral("Numero"))->AsString(), QStringLiteral("20"));
}

TEST_F(BusquedaGeneralTest, UnValorPorDefectoSirveSoloParaLaBusquedaSiguiente)
{
    QStringList textos;
    // Notes the text the dialog opens with and chooses nothing, so each call ends as a cancel.
    contestar = [&](TfGENEBUSG &b) { textos << b.TextoABuscar->text(); };
    BuscarRegistroConOpciones(QStringLiteral("PIEZA"), QStringLiteral("DatoABuscarPorDefecto=tubo\r\nIndiceBusqueda=x"));
    BuscarRegistro(QStringLiteral("PIEZA"), 0, QString());
    // The first search opens with "tubo" and the second with an empty box, so the default does not
    // carry over to a search that gives none.
    EXPECT_EQ(textos, L({"tubo", ""}));
}

TEST_F(BusquedaGeneralTest, SinConfiguracionSeUsanLosValoresPorDefecto)
{
    Abrir([&](TfGENEBUSG &b) {
        // Compared whole, so the names, the order and the values of the options are all fixed by
        // this check.
        EXPECT_EQ(b.Configuracion().Text(),
                  QStringLiteral("Número Máximo de Registros a Mostrar=100\r\nTiempo de Espera Máximo=5\r\n"
                                 "Modalidad de Búsqueda por Defecto=Auto\r\nMostrar Resultados Siempre=NO\r\n"
                                 "Formato de Rejilla=Auto\r\n"));
        EXPECT_EQ(b.lbTipoBusqueda->text(), QStringLiteral("Búsqueda Comprehensiva"));
        // "Mostrar Resultados Siempre" is NO, so opening the dialog does not search by itself.
        EXPECT_FALSE(b.ClientDataSet1->Active());
        Buscar(b, QStringLiteral("tubo"));
        EXPECT_TRUE(b.UltimaSentencia().startsWith(QLatin1String("SELECT  TOP 100 *  FROM PIEZA WHERE ")))
            << b.UltimaSentencia().toStdString();
        // Without an order being chosen, the rows come in the order of the primary key.
        EXPECT_TRUE(b.UltimaSentencia().endsWith(QLatin1String("  ORDER BY Familia,Numero")));
    });
}

TEST_F(BusquedaGeneralTest, LaModalidadUsadaSeGuardaYSeRecupera)
{
    // The dialog ends as a cancel, yet the mode is stored, so saving does not depend on a row
    // being chosen.
    Abrir([&](TfGENEBUSG &b) { Buscar(b, QStringLiteral("&tubo")); });
    // The stored form shortens the option names. After "Auto" comes ">>" and the mode last used,
    // here Restrictiva because of the "&", and the next opening of this table starts in it.
    EXPECT_TRUE(Guardado().contains(QStringLiteral("PIEZA:(NMRMostrar:100)(TEMáximo:5)(MBDefecto:Auto>>Restrictiva)(MRSiempre:NO)"
                                                   "(FRejilla:Auto)")))
        << Guardado().toStdString();
    QString modo;
    Abrir([&](TfGENEBUSG &b) { modo = b.lbTipoBusqueda->text(); });
    EXPECT_EQ(modo, QStringLiteral("Búsqueda Restrictiva"));
    // Another table starts from the defaults.
    Ejecutar(QStringLiteral("CREATE TABLE OTRA (Codigo INT NOT NULL, CONSTRAINT OTRA_Clave1 PRIMARY KEY (Codigo))"));
    Abrir([&](TfGENEBUSG &b) { modo = b.lbTipoBusqueda->text(); }, QStringLiteral("OTRA"));
    EXPECT_EQ(modo, QStringLiteral("Búsqueda Comprehensiva"));
}

TEST_F(BusquedaGeneralTest, ElOrdenDeColumnasElegidoSeGuarda)
{
    // The question raised by moving a column is answered with yes; the new layout is stored on
    // that answer.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    Abrir([&](TfGENEBUSG &b) {
        Buscar(b, QStringLiteral("tubo"));
        b.DBGrid1->Columns().ColumnOfField(QStringLiteral("Nombre"))->SetIndex(0);
        // Set before the handler is called, so that the layout it stores already has the new
        // width.
        b.DBGrid1->Columns().ColumnOfField(QStringLiteral("Nombre"))->SetWidth(150);
        // The move was made from code, so the handler is called with its positions: Nombre was the
        // third column, index 2, and is now the first, index 0.
        b.DBGrid1ColumnMoved(b.DBGrid1, 2, 0);
    });
    // The layout is kept as column name and width, with ";" between columns.
    EXPECT_TRUE(Guardado().contains(QLatin1String("(FRejilla:Nombre 150;Familia "))) << Guardado().toStdString();
    QString primera;
    int ancho = 0;
    QString formato;
    Abrir([&](TfGENEBUSG &b) {
        formato = b.Configuracion().Values(QStringLiteral("Formato de Rejilla"));
        Buscar(b, QStringLiteral("tubo"));
        // Read after a search, once the grid has its columns; the stored order and width have been
        // applied to them by then.
        primera = b.DBGrid1->Columns()[0]->FieldName();
        ancho = b.DBGrid1->Columns()[0]->Width();
    });
    // The option shows this one word, while the column list itself is kept in the stored text.
    EXPECT_EQ(formato, QStringLiteral("Personalizado"));
    EXPECT_EQ(primera, QStringLiteral("Nombre"));
    EXPECT_EQ(ancho, 150);
}

TEST_F(BusquedaGeneralTest, NadaSeGuardaConIndicesDesactivadosNiParaTablasGenerales)
{
    const QString antes = Guardado();
    DesactivarIndicesPorUsuarioEnBusquedas = QStringLiteral("SI");
    // The same search stores "Auto>>Restrictiva" in LaModalidadUsadaSeGuardaYSeRecupera; with the
    // global at SI it must leave no trace.
    Abrir([&](TfGENEBUSG &b) { Buscar(b, QStringLiteral("&tubo")); });
    // Cleared before the second part, so that there the table is the sole reason for not storing.
    DesactivarIndicesPorUsuarioEnBusquedas.clear();
    Abrir(
        [&](TfGENEBUSG &b) {
            b.TextoABuscar->setText(QStringLiteral("&empresa"));
            b.pbBuscarClick(b.pbBuscar);
            // Shows that the search did run, so the unchanged configuration is not the result of a
            // search that failed.
            EXPECT_TRUE(b.ClientDataSet1->Active());
        },
        QStringLiteral("EMPRESA"));
    EXPECT_EQ(Guardado(), antes);
}

TEST_F(BusquedaGeneralTest, UnaConfiguracionGuardadaIlegibleDaLosValoresPorDefecto)
{
    // Damaged part by part: a maximum that is no number, an empty wait, no mode after ">>", and a
    // layout with a bad width and empty columns. The setting to show results on opening is
    // missing.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("DatosBusquedaG"),
                                            QStringLiteral("PIEZA:(NMRMostrar:abc)(TEMáximo:)(MBDefecto:Auto>>)(FRejilla:Nombre x;;)"));
    Abrir([&](TfGENEBUSG &b) {
        EXPECT_EQ(b.lbTipoBusqueda->text(), QStringLiteral("Búsqueda Comprehensiva"));
        EXPECT_EQ(Buscar(b, QStringLiteral("tornillo")), L({"2|20"}));
        // "abc" gives way to the default of 100 rows.
        EXPECT_TRUE(b.UltimaSentencia().startsWith(QLatin1String("SELECT  TOP 100 "))) << b.UltimaSentencia().toStdString();
    });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(BusquedaGeneralTest, UnaBusquedaQueAgotaElTiempoDeEsperaSeAbandona)
{
    // A search that cannot end within its second: the question is answered "NO".
    Ejecutar(QStringLiteral("CREATE TABLE NUMERO (n INT NOT NULL)"));
    Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 3000) INSERT INTO NUMERO SELECT i FROM N"));
    // Gives just the maximum wait; the options left out take their defaults.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("DatosBusquedaG"),
                                            QStringLiteral("PIEZA:(TEMáximo:1)"));
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    // The extra column counts over three crossed copies of NUMERO, which is what makes the search
    // slow. It is set on the instance before opening, because the dialog builds its statement from
    // it.
    fGENEBUSG->CamposVisibles =
        QStringLiteral("*, (SELECT COUNT(*) FROM NUMERO a, NUMERO b, NUMERO c WHERE a.n + b.n <> c.n) AS Cuenta");
    bool abierta = false;
    Abrir([&](TfGENEBUSG &b) {
        Buscar(b, QStringLiteral("tubo"));
        // Taken while the steps run: giving up the search must leave the dialog on screen without
        // a result, ready for another try.
        abierta = b.isVisible() && b.ModalResult() == TModalResult::mrNone;
    });
    EXPECT_TRUE(abierta);
    // Fatal, because both messages are read by index below: first the question about the wait,
    // then the notice that the search could not be done.
    ASSERT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("C|El tiempo de espera para la consulta se ha agotado.")));
    EXPECT_EQ(dialogos[1], QStringLiteral("A|No ha sido posible realizar la búsqueda"));
}

namespace {

// Makes current the row of PIEZA with that key.
void IrA(TfGENEBUSG &b, int familia, int numero)
{
    TClientDataSet *d = b.ClientDataSet1;
    // Returning from inside the loop leaves the cursor on the row, which is what AspectoCelda
    // looks at.
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName(QStringLiteral("Familia"))->AsInteger() == familia
            && d->FieldByName(QStringLiteral("Numero"))->AsInteger() == numero)
            return;
    // Does not stop the test: the caller goes on with the cursor on the last row, so the checks
    // after it may fail too.
    ADD_FAILURE() << "no row " << familia << "|" << numero;
}

TColumn *Columna(TfGENEBUSG &b, const char *campo)
{
    TColumn *c = b.DBGrid1->Columns().ColumnOfField(QString::fromLatin1(campo));
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // missing column is reported and null is returned.
    EXPECT_NE(c, nullptr) << campo;
    return c;
}

} // namespace

TEST_F(BusquedaGeneralTest, LasCeldasSeMuestranSegunLaBusqueda)
{
    // The memo becomes 126 characters, "ACERO " and 120 times "n", which is more than a cell
    // shows.
    Ejecutar(QStringLiteral("UPDATE PIEZA SET Notas = 'ACERO %1' WHERE Familia = 2 AND Numero = 1").arg(QString(120, u'n')));
    // Plain colours, without the looks' palette.
    const QString capacidades = CapacidadesAplicacion;
    CapacidadesAplicacion.remove(QLatin1String("Coat"));
    const QColor fucsia(255, 0, 255), rojo(255, 0, 0);
    Abrir([&](TfGENEBUSG &b) {
        b.FiltroCampos().setValue(QStringLiteral("Numero"), QStringLiteral("1..20"));
        // The range filter lets all five rows through, so the word decides which are found; its
        // purpose is to have Numero marked as a filtered column.
        EXPECT_EQ(Buscar(b, QStringLiteral("acero")), L({"1|1", "1|15", "2|1"}));
        IrA(b, 1, 1);
        // The filtered column, the cell holding the word, and a cell without it.
        EXPECT_EQ(b.AspectoCelda(Columna(b, "Numero")).color, fucsia);
        EXPECT_EQ(b.AspectoCelda(Columna(b, "Nombre")).color, rojo);
        EXPECT_FALSE(b.AspectoCelda(Columna(b, "Familia")).color.isValid());
        // False means that the cell has no text of its own here and the grid shows the field's.
        // The Precio cell below is the opposite case.
        EXPECT_FALSE(b.AspectoCelda(Columna(b, "Nombre")).textoPropio);
        // Floats right-aligned with the mask for their name.
        const TfGENEBUSG::TAspectoCelda precio = b.AspectoCelda(Columna(b, "Precio"));
        EXPECT_TRUE(precio.textoPropio);
        EXPECT_TRUE(precio.derecha);
        EXPECT_EQ(precio.texto, FormatFloat(nucleo->ReasignaPlantilla(QStringLiteral("Precio")), 2.5));
        // A long memo fits in one cell; an empty one shows nothing.
        EXPECT_EQ(b.AspectoCelda(Columna(b, "Notas")).texto, QString());
        // Moves from 1|1, whose Notas is NULL, to the row with the long memo.
        IrA(b, 2, 1);
        const TfGENEBUSG::TAspectoCelda notas = b.AspectoCelda(Columna(b, "Notas"));
        // A cell keeps the first 99 characters: the 6 of "ACERO " and 93 of the 120 "n", followed
        // by "...".
        EXPECT_EQ(notas.texto, QStringLiteral("ACERO ") + QString(93, u'n') + QStringLiteral("..."));
        EXPECT_EQ(notas.color, rojo);
        // Key values typed mark their fields, not the words.
        Buscar(b, QStringLiteral("*1;15"));
        // The row found is 1|15, "Chapa de Acero". Its key fields are coloured as filtered, and
        // Nombre has no colour because the typed text holds key values and not words.
        EXPECT_EQ(b.AspectoCelda(Columna(b, "Familia")).color, fucsia);
        EXPECT_FALSE(b.AspectoCelda(Columna(b, "Nombre")).color.isValid());
        // The grid draws them without failing.
        b.resize(600, 400);
        // grab() paints the grid into a pixmap, so its drawing code runs here without anyone
        // looking at the screen.
        EXPECT_FALSE(b.DBGrid1->grab().isNull());
    });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    Ejecutar(QStringLiteral("CREATE TABLE TURNO (Codigo INT NOT NULL, HoraInicio DATETIME NULL, CONSTRAINT TURNO_Clave1 PRIMARY KEY (Codigo))"));
    // 1899-12-30 is day zero of TDateTime, so the value holds just a time of day and the cell
    // shows "08:30:00" without a date.
    Ejecutar(QStringLiteral("INSERT INTO TURNO VALUES (1, '1899-12-30 08:30:00')"));
    Abrir([&](TfGENEBUSG &b) {
        b.pbBuscarClick(b.pbBuscar);
        ASSERT_EQ(b.ClientDataSet1->RecordCount(), 1);
        EXPECT_EQ(b.AspectoCelda(Columna(b, "HoraInicio")).texto, QStringLiteral("08:30:00"));
    }, QStringLiteral("TURNO"));
    // A global that was changed for this test. An ASSERT inside the steps leaves just the lambda,
    // so this line is still reached.
    CapacidadesAplicacion = capacidades;
}

TEST_F(BusquedaGeneralTest, LaElipsisDeUnMemoMuestraElTextoSoloParaLeer)
{
    Abrir([&](TfGENEBUSG &b) {
        Buscar(b, QStringLiteral("acero"));
        QStringList vistos;
        // Replaced while the search dialog is already on screen, so from here on the hook receives
        // the forms opened from it. It is put back before the steps end.
        const auto gancho = TForm::AlMostrarModal();
        TForm::AlMostrarModal() = [&](TForm &forma) {
            auto *visor = qobject_cast<TfGENEVMEM *>(&forma);
            ASSERT_NE(visor, nullptr);
            // Caption, text and read-only state are joined in one string, so a single comparison
            // at the end covers all three.
            vistos << visor->Caption() + u'|' + visor->Texto() + u'|' + (visor->DBMemo->isReadOnly() ? "RO" : "RW");
            forma.SetModalResult(TModalResult::mrCancel);
        };
        // Row 2|1 is the one among those found whose Notas has text.
        ASSERT_TRUE(b.ClientDataSet1->Locate(QStringLiteral("Familia;Numero"),
                                             Variant::fromArray({Variant(2), Variant(1)})));
        // Ctrl+Enter on a memo cell stands for its ellipsis; no row is chosen.
        b.DBGrid1->SetSelectedIndex(Columna(b, "Notas")->Index());
        b.DBGrid1->SendKeyDown(Qt::Key_Return, Qt::ControlModifier);
        // Enter by itself chooses the row; with Ctrl on a memo cell it must leave the dialog open.
        EXPECT_EQ(b.ModalResult(), TModalResult::mrNone);
        // On another column it is no ellipsis.
        b.DBGrid1->SetSelectedIndex(Columna(b, "Nombre")->Index());
        b.DBGrid1->SendKeyDown(Qt::Key_Return, Qt::ControlModifier);
        TForm::AlMostrarModal() = gancho;
        // One entry for two key presses: the second one, on Nombre, opened no viewer.
        EXPECT_EQ(vistos, QStringList{QStringLiteral("Búsqueda General; Campo Notas|ACERO inoxidable|RO")});
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    });
}

TEST_F(BusquedaGeneralTest, IntroEnElTextoBuscaYEnLaRejillaNoPasaAlNucleo)
{
    Abrir([&](TfGENEBUSG &b) {
        b.TextoABuscar->setText(QStringLiteral("tubo"));
        // FormKeyPress decides by the active control, so it is set before each call.
        b.SetActiveControl(b.TextoABuscar);
        QChar tecla = u'\r';
        b.FormKeyPress(&b, tecla);
        // The key goes in by reference, and a null one on return means that the handler has used
        // it up.
        EXPECT_TRUE(tecla.isNull());
        EXPECT_EQ(Filas(b), L({"1|1", "1|2"}));
        // In the grid Enter is the choice, not a Tab.
        const QString antes = b.UltimaSentencia();
        b.SetActiveControl(b.DBGrid1);
        // Set again because the first call left it null.
        tecla = u'\r';
        b.FormKeyPress(&b, tecla);
        EXPECT_EQ(tecla, QChar(u'\r'));
        // The same statement as before shows that Enter in the grid did not start another search.
        EXPECT_EQ(b.UltimaSentencia(), antes);
        // Other keys take the kernel's rules: the keypad's decimal point types ",".
        b.SetActiveControl(b.TextoABuscar);
        // The handler receives just the character, so the key it came from is taken from this
        // global. It is reset below so that later keys do not count as the keypad's.
        UltimaTeclaPulsada = 110; // the numeric keypad's decimal key
        tecla = u'.';
        b.FormKeyPress(&b, tecla);
        UltimaTeclaPulsada = 0;
        EXPECT_EQ(tecla, QChar(u','));
    });
}

TEST(GenebusgCondiciones, LaSentenciaLleva)
{
    using namespace genebusg;
    EXPECT_EQ(SentenciaBusqueda(QStringLiteral("T"), QString(), QStringLiteral("Todos"), QString(), QString(), QString(), QString()),
              QStringLiteral("SELECT  *  FROM T"));
    // The two conditions are put in brackets and joined with AND, so an OR inside one of them
    // cannot reach the other. The order fields come separated by ";" and are written with ",".
    EXPECT_EQ(SentenciaBusqueda(QStringLiteral("T"), QStringLiteral("A,B"), QStringLiteral("1000"), QStringLiteral("A > 1"),
                                QStringLiteral(" (B = '')"), QString(), QStringLiteral("A;B")),
              QStringLiteral("SELECT  TOP 1000 A,B  FROM T WHERE (A > 1) AND ( (B = ''))  ORDER BY A,B"));
    // Traced through: letters go to lower case; a vowel becomes a set with its accented form, so
    // "u" gives "[uú]" and "Á" gives "[aá]"; "_", "[" and "%" are put in brackets to stand for
    // themselves; "]" stays as it is, and the final "**" becomes the one real wildcard, "%".
    EXPECT_EQ(PatronPalabra(QStringLiteral("Tubo_[Á]%**")), QStringLiteral("t[uú]b[oó][_][[][aá]][%]%"));
}

TEST_F(BusquedaGeneralTest, ImprimirListaLasFilasEncontradas)
{
    // Stays at -1 if the list is not shown, which tells that apart from a list with no rows.
    int filas = -1;
    QString titulo, prefijo;
    Abrir([&](TfGENEBUSG &b) {
        // Without a search there is nothing to list.
        b.pbImprimirClick(b.pbImprimir);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Debe hacer efectiva la búsqueda previamente")});
        Buscar(b, QStringLiteral("tubo"));
        const auto busqueda = TForm::AlMostrarModal();
        // Replaces the fixture's hook while the list opens. Everything is read while the form is
        // on screen, and then it is cancelled.
        TForm::AlMostrarModal() = [&](TForm &forma) {
            if (auto *l = qobject_cast<TfGENECPRO *>(&forma)) {
                filas = l->DSAjustar->DataSet()->RecordCount();
                titulo = l->Titulo->text();
                prefijo = l->NombreTablaAlternativo;
            }
            forma.SetModalResult(TModalResult::mrCancel);
        };
        b.pbImprimirClick(b.pbImprimir);
        TForm::AlMostrarModal() = busqueda;
    });
    // The list form is still there after it closes, so the test deletes it.
    delete fGENECPRO;
    // The two rows with "tubo", 1|1 and 1|2: the list works on what the search found and not on
    // the whole table.
    EXPECT_EQ(filas, 2);
    EXPECT_EQ(titulo, QStringLiteral("Listado de la tabla PIEZA"));
    EXPECT_EQ(prefijo, QStringLiteral("L.Tabla"));
}
