// The programmable listing configuration: the fields offered and chosen, stored
// configurations, filter lines and ranges, the query mode's statement with the analysis-group
// columns, the table mode's filters and sorted copy, the hand-off to the report, and the
// listing services of the data module that open it.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/platform/comlib/LectorXlsx.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/Genelpro.h"
#include "genew/dialogos/Geneprev.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/StringList.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Plays the user of the modal dialog. A test stores its actions in contestar and calls a listing
// service; when the form would be shown, the hook set in SetUp runs them on it and the service
// then returns. Results are copied into locals or into the members below and checked afterwards.
class ListadoProgramableTest : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base ends that function and not this one, so it has to be
        // asked for before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // One column of each kind the dialog treats differently: integer, text, float, date and
        // memo.
        Ejecutar(QStringLiteral("CREATE TABLE MATERIAL (Codigo INT NOT NULL, Nombre VARCHAR(40) NULL, Peso FLOAT NULL, "
                                "Alta DATETIME NULL, Notas TEXT NULL, CONSTRAINT MATERIAL_Clave1 PRIMARY KEY (Codigo))"));
        // The weights do not follow the codes: ordered by Peso the codes come out as 12, 1, 5, 40.
        // A listing that ignored the requested order would therefore show.
        Ejecutar(QStringLiteral("INSERT INTO MATERIAL VALUES (1, 'acero', 2.5, NULL, NULL), (5, 'cobre', 7, NULL, NULL), "
                                "(12, 'zinc', 1, NULL, NULL), (40, 'plomo', 11, NULL, NULL)"));
        // The data module's services work on this global form. It lives until TearDown, so tests
        // can still look at its controls after a service has returned.
        fGENECPRO = new TfGENECPRO();
        // Replaces the modal wait for any form; the test's actions run just for the configuration
        // dialog.
        TForm::AlMostrarModal() = [this](TForm &forma) {
            if (auto *f = qobject_cast<TfGENECPRO *>(&forma)) {
                ++mostrado;
                if (contestar) contestar(*f);
            }
            // A result set by the actions, for instance through pbConformeClick, is kept. Without
            // one the form is cancelled, so the call ends instead of waiting for a user.
            if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the fixture goes away; a later
        // modal form would otherwise run it on a dead object.
        TForm::AlMostrarModal() = nullptr;
        delete fGENECPRO;
        EmpresaActiva::TearDown();
    }

    // Opens a table owned by the member form, so callers must not delete it. A failed open is
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value.
    TKRMTable *Tabla(const QString &nombre)
    {
        auto *t = new TKRMTable(&form);
        t->setObjectName(QStringLiteral("Table1"));
        t->SetTableName(nombre);
        EXPECT_TRUE(nucleo->AperturaTablaOK(t));
        return t;
    }
    // Adds a filter line as the user does.
    static void Agregar(TfGENECPRO &f, const QString &campo, const QString &operador, const QString &valor)
    {
        // Field, operator and value must be in place before the handler runs, since it builds the
        // line from the three controls.
        f.ListaCamposFiltros->SetItemIndex(int(f.ListaCamposFiltros->Items().indexOf(campo)));
        f.Operador->SetItemIndex(int(f.Operador->Items().indexOf(operador)));
        f.Valor->setText(valor);
        // The handler is called directly, so the line is added whatever page is in front.
        f.pbAgregarClick(f.pbAgregar);
    }
    // Sets a range of the grid for a field.
    static void Rango(TfGENECPRO &f, const QString &campo, const QString &desde, const QString &hasta)
    {
        // Row 0 holds the titles, hence the + 1. A field that is not in the list gives -1 + 1 = 0,
        // which the assertion catches before a title is overwritten.
        const int fila = int(f.ListaCampos.indexOf(campo)) + 1;
        ASSERT_GT(fila, 0) << campo.toStdString();
        f.StringGrid->SetCells(1, fila, desde);
        f.StringGrid->SetCells(2, fila, hasta);
    }
    // Walks the whole data set and leaves it at the end; a null field reads as an empty string.
    static QStringList Columna(TDataSet *datos, const QString &campo)
    {
        QStringList valores;
        for (datos->First(); !datos->Eof(); datos->Next()) valores << datos->FieldByName(campo)->AsString();
        return valores;
    }
    // The report runs with the listing's data; the preview window is stood in for by reading
    // the prepared pages' texts.
    void CapturarListado(TfGENECPRO &f)
    {
        // Works in two stages: title, orientation and totals are read while the report is being
        // prepared, the page texts in OnPreview, once the pages exist. Wrapping this hook means
        // calling the stored one first, as some tests do.
        f.AlPrepararListado = [this](TfGENELPRO &l) {
            ++listados;
            titulo = l.QuickRep->ReportTitle();
            apaisado = l.QuickRep->Page().Landscape();
            totales = l.ColumnasConTotales;
            l.QuickRep->OnPreview = [this, &l](QObject *) {
                textos.clear();
                // Textos(1) covers the first page, so the expected texts must fit there.
                for (const TQRTextoPagina &t : l.QuickRep->QRPrinter()->Textos(1)) textos << t.Texto;
                TDataSet *datos = l.QuickRep->DataSet();
                impresos.clear();
                // Fields tagged 999 are left out of the list; in the sorted copy ContadorAutoLP
                // carries that tag.
                for (const TField *c : datos->Fields())
                    if (c->Tag() != 999) impresos << c->FieldName();
            };
        };
    }

    // Owner of the tables opened by Tabla. As a member it is destroyed after TearDown has run.
    QObject form;
    // The user's actions for the next showings of the dialog. It stays set between calls, and when
    // empty the dialog is just cancelled.
    std::function<void(TfGENECPRO &)> contestar;
    // Counts showings over the whole test, not per call, so later expectations include the earlier
    // ones.
    int mostrado = 0;
    // Counts reports prepared after CapturarListado; 0 proves that the records went elsewhere.
    int listados = 0;
    QString titulo, totales;
    bool apaisado = false;
    // Texts of the first printed page, and names of the fields meant for print.
    QStringList textos, impresos;
};

} // namespace

TEST_F(ListadoProgramableTest, WithoutConfigurationEveryFieldIsChosen)
{
    TKRMTable *proveedores = Tabla(QStringLiteral("PROVEEDR"));
    QStringList disponibles, elegidos;
    QString texto;
    // The lists are copied while the dialog is up. The same actions serve both calls of this test,
    // so the second one overwrites these variables.
    contestar = [&](TfGENECPRO &f) {
        disponibles = f.LBDisponible->Items();
        elegidos = f.LBSeleccionado->Items();
        texto = f.Titulo->text();
    };
    ModuloDatos->ListadoProgramableTabla(proveedores);
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(texto, QStringLiteral("Listado programable de la tabla PROVEEDR"));
    EXPECT_EQ(elegidos, disponibles);
    // The table's fields in order of name; the analysis groups of the company's supplier
    // profile (the default "Proveedor=Zona,Sector,Segmento") follow them.
    QStringList grupos;
    for (const QString &campo : std::as_const(disponibles))
        if (campo.startsWith(QLatin1String("GA_"))) grupos << campo;
    QStringList ordenados = disponibles;
    // The expected order is rebuilt from the result itself: the groups are taken out, the rest is
    // sorted without regard to case, and the groups are put back behind. This proves that they
    // come last, and the check below proves which they are.
    ordenados.removeIf([](const QString &campo) { return campo.startsWith(QLatin1String("GA_")); });
    ordenados.sort(Qt::CaseInsensitive);
    ordenados += grupos;
    EXPECT_EQ(disponibles, ordenados);
    grupos.sort();
    EXPECT_EQ(grupos, (QStringList{"GA_Sector", "GA_Segmento", "GA_Zona"}));

    // With "CamposOrdenadosOFF" the fields keep the table's order, and the caller's title.
    TKRMTable *material = Tabla(QStringLiteral("MATERIAL"));
    // Called on the form itself to pass the option and the title. MATERIAL has no supplier groups,
    // so its own five columns are the whole list.
    fGENECPRO->ListadoProgramable(material, QString(), QStringLiteral("CamposOrdenadosOFF"), QStringLiteral("Materiales"));
    EXPECT_EQ(disponibles, (QStringList{"Codigo", "Nombre", "Peso", "Alta", "Notas"}));
    EXPECT_EQ(texto, QStringLiteral("Materiales"));
}

TEST_F(ListadoProgramableTest, StoredConfigurationsLoadSaveAndRefuseAUsedName)
{
    TKRMTable *material = Tabla(QStringLiteral("MATERIAL"));
    // Opened before the insert, which needs FORMLIST to be there.
    nucleo->AperturaTablaOK(fGENECPRO->Formato);
    // The chosen fields are stored one name per line, separated by CR LF. Borrado is not a column
    // of MATERIAL.
    Ejecutar(QStringLiteral("INSERT INTO FORMLIST (Prefijo, Nombre, Titulo, ListaSeleccionado, ListaFiltrosSQL) VALUES "
                            "('MATERIAL', 'Ligeros', 'Materiales ligeros', 'Peso' + CHAR(13) + CHAR(10) + 'Borrado' + "
                            "CHAR(13) + CHAR(10) + 'Codigo', '(Peso < 3)')"));
    QStringList elegidos;
    QString texto, filtros;
    // Answers the prompt for the new name with one that is already stored for this table.
    responder = [](TfGENEMENS &m) {
        m.EditRespuesta->setText(QStringLiteral("Ligeros"));
        m.pbAceptar->click();
        return m.result();
    };
    contestar = [&](TfGENECPRO &f) {
        elegidos = f.LBSeleccionado->Items();
        texto = f.Titulo->text();
        filtros = f.MemoFiltros->toPlainText();
        // Saving as under the name the table already has changes nothing.
        f.Titulo->setText(QStringLiteral("Otro"));
        f.pbGuardar2_ComoClick(f.pbGuardar2_Como);
    };
    ModuloDatos->ListadoProgramableTabla(material);
    // A field no longer in the table is left out.
    EXPECT_EQ(elegidos, (QStringList{"Peso", "Codigo"}));
    EXPECT_EQ(texto, QStringLiteral("Materiales ligeros"));
    EXPECT_EQ(filtros, QStringLiteral("(Peso < 3)"));
    // An entry of dialogos is a letter, a bar and the message text.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Ya existe el formato!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Nombre + '|' + Titulo FROM FORMLIST")),
              QStringList{QStringLiteral("Ligeros|Materiales ligeros")});

    // A new name is stored under the table's prefix; saving writes the current one.
    responder = [](TfGENEMENS &m) {
        m.EditRespuesta->setText(QStringLiteral("Pesados"));
        m.pbAceptar->click();
        return m.result();
    };
    // The save under a new name comes first and makes Pesados the current record. The title is
    // changed after it, so finding "Pesados y grandes" in the row proves that the plain save wrote
    // to that same record.
    contestar = [&](TfGENECPRO &f) {
        f.LBSeleccionado->SetItems({QStringLiteral("Nombre")});
        f.MemoFiltros->setPlainText(QStringLiteral("(Peso > 5)"));
        f.pbGuardar2_ComoClick(f.pbGuardar2_Como);
        f.Titulo->setText(QStringLiteral("Pesados y grandes"));
        f.pbGuardarClick(f.pbGuardar);
    };
    ModuloDatos->ListadoProgramableTabla(material);
    // The columns are joined into one text to compare the row at once. In SQL Server a null
    // operand makes the whole sum null, so this works because the five columns are filled.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Prefijo + '|' + Nombre + '|' + Titulo + '|' + ListaSeleccionado + "
                                                     "'|' + ListaFiltrosSQL FROM FORMLIST WHERE Nombre = 'Pesados'")),
              QStringList{QStringLiteral("MATERIAL|Pesados|Pesados y grandes|Nombre|(Peso > 5)")});
}

TEST_F(ListadoProgramableTest, HiddenFieldsAndTheListLineAreNeverOffered)
{
    // GENEMLISLinea is the primary key here and is still kept out of both lists.
    Ejecutar(QStringLiteral("CREATE TABLE LINEAS (GENEMLISLinea INT NOT NULL, Texto VARCHAR(20) NULL, Coste FLOAT NULL, "
                            "CONSTRAINT LINEAS_Clave1 PRIMARY KEY (GENEMLISLinea))"));
    nucleo->AperturaTablaOK(fGENECPRO->Formato);
    // The stored selection names Coste as well, so the hidden field must be removed from the
    // chosen list and not just from the offered one.
    Ejecutar(QStringLiteral("INSERT INTO FORMLIST (Prefijo, Nombre, Titulo, ListaSeleccionado) VALUES "
                            "('LINEAS', 'Todo', 'Todo', 'Coste' + CHAR(13) + CHAR(10) + 'Texto')"));
    TKRMTable *lineas = Tabla(QStringLiteral("LINEAS"));
    // A global setting, a list of names with a comma after each. It is emptied right after the
    // call so that it does not reach other tests.
    CamposNoVisiblesUsuario = QStringLiteral("Coste,");
    QStringList disponibles, elegidos;
    contestar = [&](TfGENECPRO &f) {
        disponibles = f.LBDisponible->Items();
        elegidos = f.LBSeleccionado->Items();
    };
    ModuloDatos->ListadoProgramableTablaLogica(lineas, QString());
    CamposNoVisiblesUsuario.clear();
    EXPECT_EQ(disponibles, QStringList{QStringLiteral("Texto")});
    EXPECT_EQ(elegidos, QStringList{QStringLiteral("Texto")});
    // The mode button is back up after the call.
    EXPECT_FALSE(fGENECPRO->pbDatabase_TablaLogica->isChecked());
}

TEST_F(ListadoProgramableTest, FilterLinesAndRangesBuildTheStatement)
{
    TKRMTable *material = Tabla(QStringLiteral("MATERIAL"));
    QString memo, valor, rangos, sql;
    QStringList nombres;
    contestar = [&](TfGENECPRO &f) {
        Agregar(f, QStringLiteral("Nombre"), QStringLiteral(">="), QStringLiteral("b"));
        Agregar(f, QStringLiteral("Peso"), QStringLiteral(">"), QStringLiteral("3.5"));
        // Read before the next line is added, since that overwrites the edit with its own value.
        valor = f.Valor->text();
        // The text is no date, so no line is added and the memo keeps the first two.
        Agregar(f, QStringLiteral("Alta"), QStringLiteral("="), QStringLiteral("no es fecha"));
        memo = f.MemoFiltros->toPlainText();
        // The lines are removed so that the WHERE checked below comes from the ranges alone.
        f.MemoFiltros->clear();
        Rango(f, QStringLiteral("Nombre"), QString(), QStringLiteral("B"));
        rangos = f.CondicionRangos();
        // Emptying both cells withdraws the range; otherwise Nombre would stay in the condition
        // beside Codigo.
        Rango(f, QStringLiteral("Nombre"), QString(), QString());
        Rango(f, QStringLiteral("Codigo"), QStringLiteral("5"), QStringLiteral("12"));
        // The order of the chosen fields becomes the ORDER BY, so it has to be set before the page
        // is changed.
        f.LBSeleccionado->SetItems({QStringLiteral("Nombre"), QStringLiteral("Codigo")});
        // Moving to this page builds the statement and opens Query1; no other call is needed
        // before reading it.
        f.PageControl1->setCurrentWidget(f.PagAjustar);
        EXPECT_EQ(f.PageControl1->currentWidget(), f.PagAjustar);
        sql = f.Query1->SQLText();
        nombres = Columna(f.Query1, QStringLiteral("Nombre"));
    };
    ModuloDatos->ListadoProgramableTabla(material);
    EXPECT_EQ(memo, QStringLiteral("(Nombre >= 'b') AND\n(Peso > 3.500000)"));
    EXPECT_EQ(valor, QStringLiteral("3,5"));
    EXPECT_EQ(rangos, QStringLiteral("((Nombre <= 'B'))"));
    // Just the end is compared, which leaves the column list and the inner SELECT out of this
    // test.
    EXPECT_TRUE(sql.endsWith(QStringLiteral("WHERE ((Codigo >= 5) AND (Codigo <= 12))\r\nORDER BY Nombre,Codigo"))) << sql.toStdString();
    // 5 to 12 compares numbers: 40 is out.
    EXPECT_EQ(nombres, (QStringList{"cobre", "zinc"}));
}

TEST_F(ListadoProgramableTest, AFilterThatIsNotOneConditionRunsNothing)
{
    TKRMTable *material = Tabla(QStringLiteral("MATERIAL"));
    // Starts as true so that the check fails if the actions never run.
    bool abierta = true;
    QWidget *pagina = nullptr;
    contestar = [&](TfGENECPRO &f) {
        f.MemoFiltros->setPlainText(QStringLiteral("(Peso > 1); DELETE FROM MATERIAL"));
        // The move is refused: the query stays closed and the selection page comes to the front.
        f.PageControl1->setCurrentWidget(f.PagAjustar);
        abierta = f.Query1->Active();
        pagina = f.PageControl1->currentWidget();
        // A second attempt by the other route. It is refused with the same message, which is why
        // two are expected below.
        f.pbConformeClick(f.pbConforme);
    };
    ModuloDatos->ListadoProgramableTabla(material);
    EXPECT_FALSE(abierta);
    EXPECT_EQ(pagina, fGENECPRO->PagSeleccionCampos);
    EXPECT_EQ(dialogos.filter(QStringLiteral("Imposible ejecutar la sentencia SQL. Motivo: ")).size(), 2)
        << dialogos.join(u'\n').toStdString();
    // All four rows are still there, so the second statement in the text did not run.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM MATERIAL")), QStringList{QStringLiteral("4")});

    // In table mode the table keeps its own filter.
    material->SetFilter(QStringLiteral("Codigo > 1"));
    material->SetFiltered(true);
    QString filtro;
    contestar = [&](TfGENECPRO &f) {
        f.MemoFiltros->setPlainText(QStringLiteral("Peso > 1 -- y lo que siga"));
        f.pbConformeClick(f.pbConforme);
        // Read while the dialog is still open. It shows that the filter was never replaced, rather
        // than that it was put back on closing.
        filtro = material->Filter();
    };
    ModuloDatos->ListadoProgramableTablaLogica(material, QString());
    EXPECT_EQ(filtro, QStringLiteral("Codigo > 1"));
}

TEST_F(ListadoProgramableTest, SuppliersOfferOneAnalysisGroupColumnPerCategory)
{
    // The parameters are one record: an empty table gets it appended, otherwise the existing one
    // is edited.
    TKRMTable *p = ModuloDatos->ParamGenerales;
    if (!p->Active()) p->Open();
    if (p->Eof()) p->Append();
    else p->Edit();
    // The profile gives the categories after the equals sign, separated by commas; a name may
    // contain blanks.
    p->FieldByName(QStringLiteral("PerfilesCategoriasGA"))->SetAsString(QStringLiteral("Proveedor=Zona,Tamaño de Empresa"));
    p->Post();
    TKRMTable *proveedores = Tabla(QStringLiteral("PROVEEDR"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (1, 'Uno'), (2, 'Dos')"));
    // These two are opened so that the rows can be inserted into them below.
    TKRMTable grupos, asignaciones;
    grupos.SetTableName(QStringLiteral("GRANALIS"));
    asignaciones.SetTableName(QStringLiteral("GRANTAB"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&grupos));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&asignaciones));
    // Each supplier gets a group in one category and none in the other, so each column has one
    // filled and one empty value: Zona gives NORTE and "", the size gives "" and PYME.
    Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, CategoriaGrupo) VALUES ('NORTE', 'Zona'), ('PYME', 'Tamaño de Empresa')"));
    Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('PROVEEDR', '1', 'NORTE'), "
                            "('PROVEEDR', '2', 'PYME')"));
    QStringList disponibles, zonas, tamanios, enModoTabla;
    contestar = [&](TfGENECPRO &f) {
        disponibles = f.LBDisponible->Items();
        f.LBSeleccionado->SetItems({QStringLiteral("Codigo"), QStringLiteral("GA_Zona"), QStringLiteral("GA_TamañodeEmpresa")});
        // PrepararConsulta builds and opens the query without a change of page. A failed ASSERT
        // leaves the lambda and not the test.
        ASSERT_TRUE(f.PrepararConsulta());
        zonas = Columna(f.Query1, QStringLiteral("GA_Zona"));
        tamanios = Columna(f.Query1, QStringLiteral("GA_TamañodeEmpresa"));
        // The table mode, chosen with the dialog on screen, reloads the fields: the table's own.
        f.pbDatabase_TablaLogica->setChecked(true);
        f.pbDatabase_TablaLogicaClick(f.pbDatabase_TablaLogica);
        enModoTabla = f.LBDisponible->Items();
        f.pbDatabase_TablaLogica->setChecked(false);
    };
    ModuloDatos->ListadoProgramableTabla(proveedores);
    // The group columns close the list in the order of the profile, not by name.
    EXPECT_EQ(disponibles.mid(disponibles.size() - 2), (QStringList{"GA_Zona", "GA_TamañodeEmpresa"}));
    EXPECT_EQ(zonas, (QStringList{"NORTE", ""}));
    EXPECT_EQ(tamanios, (QStringList{"", "PYME"}));
    // Changing the mode reloads the fields in the open dialog; it is not shown a second time.
    EXPECT_EQ(mostrado, 1);
    EXPECT_FALSE(enModoTabla.contains(QStringLiteral("GA_Zona")));
    EXPECT_TRUE(enModoTabla.contains(QStringLiteral("Nombre")));
}

TEST_F(ListadoProgramableTest, TheReportGetsTheChosenFieldsTitleAndFormat)
{
    TKRMTable *p = ModuloDatos->ParamGenerales;
    if (!p->Active()) p->Open();
    if (p->Eof()) p->Append();
    else p->Edit();
    // Turns on the list of restrictions in the page header, which the last checks read.
    p->FieldByName(QStringLiteral("ListarRestricciones"))->SetAsString(QStringLiteral("SI"));
    p->Post();
    TKRMTable *material = Tabla(QStringLiteral("MATERIAL"));
    QString restricciones;
    contestar = [&](TfGENECPRO &f) {
        CapturarListado(f);
        // The capture copies the current hook before the assignment replaces it, so the new one
        // can call it first and then add its own reading. OnPreview is wrapped in the same way
        // below.
        f.AlPrepararListado = [&, previo = f.AlPrepararListado](TfGENELPRO &l) {
            previo(l);
            l.QuickRep->OnPreview = [&, vista = l.QuickRep->OnPreview](QObject *s) {
                vista(s);
                // The memo may be absent, so the pointer is tested; it is read after the wrapped
                // preview has collected its texts.
                if (MemoRestriccionesListado) restricciones = MemoRestriccionesListado->Text();
            };
        };
        // The two conditions work together: codes 1, 5 and 12 pass the range and the weight filter
        // then drops 12, which weighs 1. Code 40, plomo, falls outside the range.
        Rango(f, QStringLiteral("Codigo"), QStringLiteral("1"), QStringLiteral("12"));
        f.MemoFiltros->setPlainText(QStringLiteral("(Peso > 1)"));
        f.LBSeleccionado->SetItems({QStringLiteral("Nombre"), QStringLiteral("Peso")});
        f.Titulo->setText(QStringLiteral("Materiales"));
        f.cbApaisado->SetChecked(true);
        f.pbConformeClick(f.pbConforme);
    };
    ModuloDatos->ListadoProgramableTabla(material);
    EXPECT_EQ(listados, 1);
    EXPECT_EQ(titulo, QStringLiteral("Materiales"));
    EXPECT_TRUE(apaisado);
    EXPECT_EQ(totales, QStringLiteral("Todas"));
    // Codigo limits the rows without being printed; a field need not be chosen to be used in a
    // range.
    EXPECT_EQ(impresos, (QStringList{"Nombre", "Peso"}));
    EXPECT_TRUE(textos.contains(QStringLiteral("acero"))) << textos.join(u',').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("plomo")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Materiales")));
    // The page header lists the statement, the ranges and the filters of the listing.
    EXPECT_TRUE(restricciones.contains(QStringLiteral("Sentencia SQL: SELECT Nombre,Peso FROM"))) << restricciones.toStdString();
    EXPECT_TRUE(restricciones.contains(QStringLiteral("Desde Codigo: 1, Hasta Codigo: 12,  Filtros: (Peso > 1)")))
        << restricciones.toStdString();
}

// The preview window outlives the configuration's call: the report form stays with it, so
// its pages are still there to show, and goes when the window closes.
TEST_F(ListadoProgramableTest, ThePreviewKeepsTheReportUntilItCloses)
{
    TKRMTable *material = Tabla(QStringLiteral("MATERIAL"));
    contestar = [&](TfGENECPRO &f) {
        // No capture hook is set here, so the real preview window opens.
        f.VisualizacionPrevia->SetChecked(true);
        f.pbConformeClick(f.pbConforme);
    };
    ModuloDatos->ListadoProgramableTabla(material);
    // Runs the deletions already queued. A report form released when the call returned would be
    // gone after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TfGENEPREV *vista = nullptr;
    // The service hands back no window, so it is looked for among the top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfGENEPREV *>(w)) vista = v;
    ASSERT_NE(vista, nullptr);
    ASSERT_NE(vista->QuickRep(), nullptr);
    EXPECT_GT(vista->QuickRep()->QRPrinter()->PageCount(), 0);
    // A QPointer turns null when its object is destroyed, which makes the deletion visible later.
    // The loop climbs from the report through its parents until it meets the form.
    QPointer<TfGENELPRO> informe;
    for (QObject *o = vista->QuickRep(); o && !informe; o = o->parent()) informe = qobject_cast<TfGENELPRO *>(o);
    ASSERT_FALSE(informe.isNull());
    vista->Close();
    // Several rounds, because an object deleted in one may queue the deletion of another.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(informe.isNull());
}

TEST_F(ListadoProgramableTest, TableModeSortsTiesInSourceOrderAndRestoresTheFilter)
{
    QStringList columnas;
    // Eleven text columns are one more than the ten that make up the sort key.
    for (int i = 1; i <= 11; ++i) columnas << QStringLiteral("C%1 VARCHAR(5) NULL").arg(i);
    Ejecutar(QStringLiteral("CREATE TABLE DOCE (") + columnas.join(u',')
             + QStringLiteral(", Id INT NOT NULL, CONSTRAINT DOCE_Clave1 PRIMARY KEY (Id))"));
    // Ids 2 and 3 differ just in C11, with z and y. If C11 took part in the sort, 3 would come
    // before 2.
    Ejecutar(QStringLiteral("INSERT INTO DOCE VALUES ('b','a','a','a','a','a','a','a','a','a','z',1), "
                            "('a','a','a','a','a','a','a','a','a','a','z',2), ('a','a','a','a','a','a','a','a','a','a','y',3)"));
    TKRMTable *doce = Tabla(QStringLiteral("DOCE"));
    // The table starts with an active filter, so the dialog has something to restore when it
    // closes.
    doce->SetFilter(QStringLiteral("Id > 0"));
    doce->SetFiltered(true);
    QStringList orden, definicion;
    QString sentencia;
    contestar = [&](TfGENECPRO &f) {
        CapturarListado(f);
        f.AlPrepararListado = [&, previo = f.AlPrepararListado](TfGENELPRO &l) {
            previo(l);
            // Reads the ids from the data set the report is about to use, which is the sorted copy
            // and not DOCE.
            orden = Columna(l.QuickRep->DataSet(), QStringLiteral("Id"));
            sentencia = qobject_cast<TKRMTable *>(l.QuickRep->DataSet())->SQLText();
            for (const TField *c : l.QuickRep->DataSet()->Fields())
                if (c->Tag() == 999) definicion << c->FieldName();
        };
        // Asks for the sorted copy; without it there would be no counter field to find.
        f.cbClasificado->SetChecked(true);
        // The chosen order sorts: C1 to C10 are the key.
        QStringList elegidos;
        for (int i = 1; i <= 11; ++i) elegidos << QStringLiteral("C%1").arg(i);
        f.LBSeleccionado->SetItems(elegidos << QStringLiteral("Id"));
        // Drops id 1, whose C1 is b, and leaves the two tied rows.
        Agregar(f, QStringLiteral("C1"), QStringLiteral("="), QStringLiteral("a"));
        f.pbConformeClick(f.pbConforme);
    };
    ModuloDatos->ListadoProgramableTablaLogica(doce, QString());
    // Equal in the ten key fields, ids 2 and 3 keep the source order although C11 differs.
    EXPECT_EQ(orden, (QStringList{"2", "3"})) << sentencia.toStdString();
    // The counter orders the copy and is not printed.
    EXPECT_EQ(definicion, QStringList{QStringLiteral("ContadorAutoLP")});
    // Closing gives the table its own filter back.
    EXPECT_EQ(doce->Filter(), QStringLiteral("Id > 0"));
    // The filter must be active again too, not just hold its text.
    EXPECT_TRUE(doce->Filtered());
}

TEST_F(ListadoProgramableTest, DataSetListingChecksItsRowsFirstAndDropsTheWorkTable)
{
    // A data set that was never opened counts as having no rows: a message appears and the dialog
    // does not.
    TClientDataSet cerrado;
    ModuloDatos->ListadoProgramableDataSet(&cerrado, QStringLiteral("L.Tabla"), QString());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No hay registros para listar")});
    EXPECT_EQ(mostrado, 0);

    TClientDataSet datos;
    datos.setObjectName(QStringLiteral("Datos"));
    datos.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger, 0);
    datos.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
    datos.CreateDataSet();
    // 1000 rows are the most that are listed without a question; the record added later crosses
    // that limit.
    for (int i = 1; i <= 1000; ++i) datos.AppendRecord({Variant(i), Variant(QStringLiteral("N%1").arg(i))});
    int filas = 0;
    QStringList disponibles;
    QString texto;
    bool fijo = false;
    // These actions stay set for the later calls, so filas also tells how many rows the last
    // listing had.
    contestar = [&](TfGENECPRO &f) {
        filas = f.DSAjustar->DataSet()->RecordCount();
        disponibles = f.LBDisponible->Items();
        texto = f.Titulo->text();
        // A loose data set has no statement to run, so the table mode is pressed and cannot be
        // changed while the dialog is up.
        fijo = f.pbDatabase_TablaLogica->isChecked() && !f.pbDatabase_TablaLogica->isEnabled();
    };
    dialogos.clear();
    ModuloDatos->ListadoProgramableDataSet(&datos, QStringLiteral("L.Tabla"), QStringLiteral("Listado de la tabla X"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(filas, 1000);
    EXPECT_EQ(disponibles, (QStringList{"Codigo", "Nombre"}));
    EXPECT_EQ(texto, QStringLiteral("Listado de la tabla X"));
    EXPECT_TRUE(fijo);
    // The shared form gets its mode button back, raised and enabled, for the next caller.
    EXPECT_FALSE(fGENECPRO->pbDatabase_TablaLogica->isChecked());
    EXPECT_TRUE(fGENECPRO->pbDatabase_TablaLogica->isEnabled());
    // The rows were copied to a work table in the general database; none whose name starts with
    // TEMP may remain after the call.
    EXPECT_TRUE(Filas(nucleo->DatabaseGeneral,
                      QStringLiteral("SELECT name FROM SYSOBJECTS WHERE xtype = 'U' AND name LIKE 'TEMP%'"))
                    .isEmpty());

    // 1001 rows ask first; "NO", and silently the default "NO", list nothing.
    datos.AppendRecord({Variant(1001), Variant(QStringLiteral("N1001"))});
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    dialogos.clear();
    ModuloDatos->ListadoProgramableDataSet(&datos, QString(), QString());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|El informe tiene más de 1000 registros. ¿Desea continuar?")});
    // In silent mode the question takes its default answer. The setting is emptied straight after
    // the call so that the next one asks again.
    nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
    ModuloDatos->ListadoProgramableDataSet(&datos, QString(), QString());
    nucleo->GradoSilencioProceso.clear();
    // Still the one showing of the 1000 rows: neither refusal opened the dialog.
    EXPECT_EQ(mostrado, 1);
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    ModuloDatos->ListadoProgramableDataSet(&datos, QString(), QString());
    EXPECT_EQ(mostrado, 2);
    EXPECT_EQ(filas, 1001);

    // A data set that is neither a keyed table nor a keyed query is not listed.
    ModuloDatos->ListadoProgramableTabla(&datos);
    EXPECT_EQ(mostrado, 2);
}

// The range grid keeps the field names and draws them shortened and translated, its titles
// translated, its values as typed.
TEST_F(ListadoProgramableTest, TheRangeGridDrawsShortenedTranslatedNames)
{
    Ejecutar(QStringLiteral("CREATE TABLE ALTAS (CodigoAlta INT NOT NULL, FechaAlta DATETIME NULL, "
                            "CONSTRAINT ALTAS_Clave1 PRIMARY KEY (CodigoAlta))"));
    TKRMTable *altas = Tabla(QStringLiteral("ALTAS"));
    // The language is global, so it is kept here and put back before the checks.
    const QString idioma = IdiomaInterfaz;
    IdiomaInterfaz = QStringLiteral("ENG");
    // Entries have the form text=translation. The second is keyed by the shortened name, so
    // FechaAlta is first cut to F.Alta and then translated to Reg.Date.
    CacheTraducciones.Add(QStringLiteral("Desde Valor=From"));
    CacheTraducciones.Add(QStringLiteral("F.Alta=Reg.Date"));
    QStringList celdas, mostrados;
    contestar = [&](TfGENECPRO &f) {
        const int fila = int(f.ListaCampos.indexOf(QStringLiteral("FechaAlta"))) + 1;
        f.StringGrid->SetCells(1, fila, QStringLiteral("01/02/2024"));
        // Cells holds the stored texts, which must stay untranslated because the field name is
        // read from them.
        celdas = QStringList{f.StringGrid->Cells(1, 0), f.StringGrid->Cells(0, fila), f.StringGrid->Cells(1, fila)};
        // "Hasta Valor" has no entry in the cache and is drawn as it is.
        mostrados = QStringList{f.TextoCeldaRangos(1, 0), f.TextoCeldaRangos(2, 0), f.TextoCeldaRangos(0, fila),
                                f.TextoCeldaRangos(1, fila)};
    };
    ModuloDatos->ListadoProgramableTabla(altas);
    IdiomaInterfaz = idioma;
    CacheTraducciones.Clear();
    EXPECT_EQ(celdas, (QStringList{"Desde Valor", "FechaAlta", "01/02/2024"}));
    EXPECT_EQ(mostrados, (QStringList{"From", "Hasta Valor", "Reg.Date", "01/02/2024"}));
    // The translated text reaches the screen through this handler, and default drawing must be off
    // or the stored names would be painted as well.
    EXPECT_TRUE(fGENECPRO->StringGrid->OnDrawCell);
    EXPECT_FALSE(fGENECPRO->StringGrid->DefaultDrawing());
}

TEST_F(ListadoProgramableTest, TheSelectionPageComesForwardWhenTheConfigurationChanges)
{
    TKRMTable *material = Tabla(QStringLiteral("MATERIAL"));
    nucleo->AperturaTablaOK(fGENECPRO->Formato);
    // Two configurations, so that there is a record to move to in both directions.
    Ejecutar(QStringLiteral("INSERT INTO FORMLIST (Prefijo, Nombre, Titulo) VALUES ('MATERIAL', 'A', 'Uno'), "
                            "('MATERIAL', 'B', 'Dos')"));
    QList<QWidget *> paginas;
    contestar = [&](TfGENECPRO &f) {
        // Another page is brought forward before each step; otherwise the selection page could be
        // in front already and the check would prove nothing.
        f.ActivarPagina(f.PagFiltros);
        f.Formato->Next();
        paginas << f.PageControl1->currentWidget();
        // Typing into the configuration is no change of record.
        f.ActivarPagina(f.PagDesdeHasta);
        f.Formato->Edit();
        f.Formato->FieldByName(QStringLiteral("Titulo"))->SetAsString(QStringLiteral("Otro"));
        paginas << f.PageControl1->currentWidget();
        // Drops the typed title before moving, so that the move starts from an unchanged record.
        f.Formato->Cancel();
        f.ActivarPagina(f.PagFiltros);
        f.Formato->Prior();
        paginas << f.PageControl1->currentWidget();
    };
    ModuloDatos->ListadoProgramableTabla(material);
    EXPECT_EQ(paginas, (QList<QWidget *>{fGENECPRO->PagSeleccionCampos, fGENECPRO->PagDesdeHasta,
                                         fGENECPRO->PagSeleccionCampos}));
}

// "Conforme" with the spreadsheet button down writes the listing's records to a workbook
// instead of a report: the chosen fields in their order, the ranges applied.
TEST_F(ListadoProgramableTest, ConformeExportsTheChosenFieldsToAWorkbook)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QString propuesto;
    QString destino;
    // Stands in for the save dialog: it notes the proposed name, puts the test's path in its place
    // and accepts. The path is read at the time of the call, so each export can set its own.
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        propuesto = d.FileName();
        d.SetFileName(destino);
        return true;
    };
    // Answers no to the closing message that the result was saved and yes to the other questions,
    // among them the one about field formats.
    responder = [](TfGENEMENS &) {
        return MensajeTexto.startsWith(QStringLiteral("El resultado ha sido guardado")) ? int(TfGENEMENS::mrNo)
                                                                                        : int(TfGENEMENS::mrYes);
    };
    TKRMTable *material = Tabla(QStringLiteral("MATERIAL"));
    // Reads three columns although two are exported; the empty text after the last bar shows that
    // no extra column was written.
    const auto filas = [](const QString &archivo) {
        const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo);
        QStringList r;
        for (int f = 1; f <= h.Filas(); ++f) {
            QStringList fila;
            for (int c = 1; c <= 3; ++c) fila << h.Texto(f, c);
            r << fila.join(u'|');
        }
        return r;
    };

    // Query mode: the statement's columns.
    destino = carpeta.filePath(QStringLiteral("consulta.xlsx"));
    contestar = [&](TfGENECPRO &f) {
        // Used here for its counter: listados must stay at 0 because no report is made.
        CapturarListado(f);
        f.pbExcel_Exportar->setChecked(true);
        f.LBSeleccionado->SetItems({QStringLiteral("Nombre"), QStringLiteral("Peso")});
        Rango(f, QStringLiteral("Codigo"), QStringLiteral("1"), QStringLiteral("12"));
        f.pbConformeClick(f.pbConforme);
    };
    ModuloDatos->ListadoProgramableTabla(material);
    EXPECT_EQ(propuesto, QStringLiteral("LISTPRG.XLS.xlsx"));
    EXPECT_EQ(listados, 0);
    // The first row holds the field names. Plomo, with code 40, is cut by the range, and the rest
    // come ordered by Nombre, the first chosen field.
    EXPECT_EQ(filas(destino), (QStringList{"Nombre|Peso|", "acero|2.5|", "cobre|7|", "zinc|1|"}));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¿Desea incluir la definición del formato de los campos?")))
        << dialogos.join(u'\n').toStdString();

    // Table mode: the sorted copy, its counter left out, the fields in the chosen order.
    destino = carpeta.filePath(QStringLiteral("tabla.xlsx"));
    // The spreadsheet button is not pressed again: the form is shared and it is still down from
    // the first export.
    contestar = [&](TfGENECPRO &f) {
        CapturarListado(f);
        f.cbClasificado->SetChecked(true);
        f.LBSeleccionado->SetItems({QStringLiteral("Peso"), QStringLiteral("Codigo")});
        f.pbConformeClick(f.pbConforme);
    };
    ModuloDatos->ListadoProgramableTablaLogica(material, QString());
    // Raised after the second export, and the save hook is removed because it refers to locals of
    // this test.
    fGENECPRO->pbExcel_Exportar->setChecked(false);
    TSaveDialog::AlEjecutar() = nullptr;
    EXPECT_EQ(listados, 0);
    // The rows follow Peso as numbers, so 11 comes after 7; as texts it would come before 2.5.
    EXPECT_EQ(filas(destino), (QStringList{"Peso|Codigo|", "1|12|", "2.5|1|", "7|5|", "11|40|"}));
    // The export also drops the work table that held the sorted copy.
    EXPECT_TRUE(Filas(nucleo->DatabaseGeneral,
                      QStringLiteral("SELECT name FROM SYSOBJECTS WHERE xtype = 'U' AND name LIKE 'TEMP%'"))
                    .isEmpty());
}
