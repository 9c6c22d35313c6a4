// Analysis groups: profiles and categories, the groups of a record, range selections entered,
// turned into SQL and tested on a record, groups assigned to a record, named selections and
// group accounts.
#include "tests/genew/GeneinicPrueba.h"
#include "tests/genew/GenemoduFixture.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QFile>
#include "platform/rtl/Crlf.h"

namespace {


// Runs the analysis group services of the data module against small tables filled for each test.
// GRANALIS holds the groups with their category, GRANTAB links a record's key to its groups, and
// PARAGENE says which categories each profile has; the expected strings follow from these rows.
// Hooks stand in for the windows, so a test supplies the user's answers and sees what was offered.
// A second fixture adds an open article table and a multi-select grid, from which groups are
// copied to other records or removed.
class GruposAnalisis : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        CrearTablaParamGenerales(database);
        // One profile per line, with its categories after the equals sign. The blank before MARCA
        // is deliberate test data, since some results keep it and others drop it. FAMILIA stands
        // in two profiles, so a search by category has more than one answer.
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, PerfilesCategoriasGA) VALUES (1, "
                                "'Articulo=FAMILIA, MARCA\r\nProceso=SECCION\r\nProveedor=ZONA,FAMILIA\r\nRaro=O''Q')"));
        TKRMTable *p = modulo->ParamGenerales;
        // The table is closed before its connection and name change, then opened on the row just
        // inserted.
        p->Close();
        p->SetConnection(&database);
        p->SetTableName(QStringLiteral("PARAGENE"));
        p->Open();
        Ejecutar(QStringLiteral("CREATE TABLE GRANALIS (Codigo VARCHAR(10) NOT NULL, Descripcion VARCHAR(100), "
                                "DescripcionAmpliada TEXT, CategoriaGrupo VARCHAR(30), CONSTRAINT GRANALIS_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("CREATE TABLE GRANTAB (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(40) NOT NULL, "
                                "GrupoAnalisis VARCHAR(10) NOT NULL, CONSTRAINT GRANTAB_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla, GrupoAnalisis))"));
        // Codes are text, so '10' sorts before '9'; the range tests depend on that. The code
        // written 'Z''1' is stored as Z'1.
        for (const char *g : {"('A','Familia A','FAMILIA')", "('B','Familia B','FAMILIA')", "('D','Familia D','FAMILIA')",
                              "('F1','Uno','FAMILIA')", "('F2','Dos','FAMILIA')", "('10','Diez','FAMILIA')", "('9','Nueve','FAMILIA')",
                              "('M1','Marca','MARCA')", "('S1','Seccion','SECCION')", "('Z''1','Zona','ZONA')"})
            Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, Descripcion, CategoriaGrupo) VALUES ") + QLatin1String(g));
        Ejecutar(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(20) NOT NULL, Nombre VARCHAR(40), "
                                "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"));
        for (const char *a : {"A1", "A2", "A3", "A4"})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo) VALUES ('%1')").arg(QLatin1String(a)));
        Grupos(QStringLiteral("A1"), {QStringLiteral("B"), QStringLiteral("M1")});
        Grupos(QStringLiteral("A2"), {QStringLiteral("D")});
        // F2 is linked before F1 on purpose: results that list F1 first are sorted by code and do
        // not follow the order of insertion.
        Grupos(QStringLiteral("A3"), {QStringLiteral("F2"), QStringLiteral("F1"), QStringLiteral("M1")});
        Grupos(QStringLiteral("A4"), {QStringLiteral("10")});
        // The named selections are written as files under this global path. It points to the
        // test's own folder meanwhile, and the old value is kept for TearDown.
        previo = PathBaseDatosGeneral;
        PathBaseDatosGeneral = dir.path();
        RangoGruposAnalisisListado.clear();
    }
    void TearDown() override
    {
        // Both globals outlive the fixture, so a value left here would reach the tests that run
        // later.
        PathBaseDatosGeneral = previo;
        RangoGruposAnalisisListado.clear();
        GenemoduFixture::TearDown();
    }
    void Grupos(const QString &clave, const QStringList &codigos)
    {
        // Both values go in through one arg call, so a percent sign in the first is not taken for
        // a place marker. Neither is escaped: keys and codes passed here must hold no quote.
        for (const QString &c : codigos)
            Ejecutar(QStringLiteral("INSERT INTO GRANTAB VALUES ('ARTICULO', '%1', '%2')").arg(clave, c));
    }
    QString previo;
};

TEST_F(GruposAnalisis, PerfilesCategoriasYFiltro)
{
    // The order is that of the parameters, Articulo before Proveedor, although the call names them
    // the other way round. FAMILIA comes twice because repeats are kept, and the unknown Nada adds
    // nothing.
    EXPECT_EQ(modulo->ListaCategoriasGAPerfil(QStringLiteral("Proveedor,Articulo,Nada")),
              QStringLiteral("FAMILIA\r\n MARCA\r\nZONA\r\nFAMILIA\r\n"));
    EXPECT_EQ(modulo->ListaCategoriasGAPerfil(QStringLiteral("Nada")), QString());
    // The default is the first category of the profile: ZONA out of ZONA,FAMILIA.
    EXPECT_EQ(modulo->CategoriaGrupoPorDefecto(QStringLiteral("Proveedor")), QStringLiteral("ZONA"));
    // Each match is followed by a comma, the last one too, so a caller that splits the text gets
    // an empty last piece.
    EXPECT_EQ(modulo->PerfilDeCategoria(QStringLiteral("FAMILIA")), QStringLiteral("Articulo,Proveedor,"));
    EXPECT_EQ(modulo->TablaDeCategoria(QStringLiteral("FAMILIA")), QStringLiteral("ARTICULO,PROVEEDR,"));
    EXPECT_EQ(modulo->CampoClaveDeCategoria(QStringLiteral("FAMILIA")), QStringLiteral("Codigo"));
    // The blank before MARCA is gone here, unlike in the list of categories; with it the
    // comparison would look for another category.
    EXPECT_EQ(modulo->FiltroGrupoAnalisis(QStringLiteral("Articulo")),
              QStringLiteral("(CategoriaGrupo = 'FAMILIA') OR (CategoriaGrupo = 'MARCA')"));
    // A quote stays a quote, doubled inside the literal; an unknown profile: the empty category.
    EXPECT_EQ(modulo->FiltroGrupoAnalisis(QStringLiteral("Raro")), QStringLiteral("(CategoriaGrupo = 'O''Q')"));
    EXPECT_EQ(modulo->FiltroGrupoAnalisis(QStringLiteral("Nada")), QStringLiteral("(CategoriaGrupo = '')"));
}

TEST_F(GruposAnalisis, GruposDeUnRegistro)
{
    // A3 has both F1 and F2 in FAMILIA, but asking for one category gives a single code, the first
    // in order.
    EXPECT_EQ(modulo->GrupoAnalisisDelDato(QStringLiteral("ARTICULO"), QStringLiteral("FAMILIA"), QStringLiteral("A3"), QString()),
              QStringLiteral("F1"));
    // GRANTAB stores the bare table name, so the owner prefix has to be dropped before the search.
    // Todas takes every category and joins the codes with commas.
    EXPECT_EQ(modulo->GrupoAnalisisDelDato(QStringLiteral("dbo.ARTICULO"), QStringLiteral("Todas"), QStringLiteral("A3"), QString()),
              QStringLiteral("F1,F2,M1"));
    // Verbose gives one line per group with category, code and description, and no CRLF after the
    // last.
    EXPECT_EQ(modulo->GrupoAnalisisDelDato(QStringLiteral("ARTICULO"), QStringLiteral("Todas"), QStringLiteral("A1"), QStringLiteral("Verbose")),
              QStringLiteral("FAMILIA|B|Familia B\r\nMARCA|M1|Marca"));
    // The whole text is compared as a key. If its quotes ended the literal, the OR would match
    // every row and codes would come back.
    EXPECT_EQ(modulo->GrupoAnalisisDelDato(QStringLiteral("ARTICULO"), QStringLiteral("Todas"), QStringLiteral("A1' OR '1'='1"), QString()),
              QString());
}

TEST_F(GruposAnalisis, PruebaDeRangosSobreUnRegistro)
{
    struct Caso
    {
        // Each line of rango is category, lower bound and upper bound; origen is either empty or
        // Filtro, which selects the other set of rules.
        const char *clave, *rango, *origen;
        bool cumple;
    };
    // Bounds are compared as text and include both ends. A1 has B, which lies between A and C, and
    // A2 has D, which does not. For A3 the MARCA line holds, M1 being both bounds, but F1 lies
    // beyond C: one failing line is enough to refuse the record. A9 is not in ARTICULO and has no
    // groups.
    const Caso casos[] = {
        {"A1", "FAMILIA|A|C", "", true},
        {"A2", "FAMILIA|A|C", "", false},
        {"A4", "FAMILIA|1|2", "", true},   // "10" lies within "1"-"2"
        {"A4", "FAMILIA|9|99", "", false}, // and not within "9"-"99"
        {"A3", "FAMILIA|A|C\r\nMARCA|M1|M1", "", false},
        {"A1", "ZONA|Z|Z", "", true},      // not a category of the article's profile
        {"A1", "FAMILIA||", "", true},
        // No group of the category: passes with an empty lower bound only.
        {"A4", "MARCA||M9", "", true},
        {"A4", "MARCA|A|M9", "", false},
        {"A1", "", "", true},
        // The filter's rules: an empty lower bound passes a record without groups, an empty
        // upper bound is not tested.
        {"A9", "MARCA||M9", "Filtro", true},
        {"A9", "FAMILIA|A|C", "Filtro", false},
        {"A1", "FAMILIA|A|C", "Filtro", true},
        {"A2", "FAMILIA|X|", "Filtro", true},
    };
    // All the rows fail on the same source line, so the inputs are added to the message to tell
    // them apart.
    for (const Caso &c : casos)
        EXPECT_EQ(modulo->CumpleCondicionesRangoGA(QStringLiteral("ARTICULO"), QLatin1String(c.clave), QString::fromUtf8(c.rango),
                                                   QLatin1String(c.origen)),
                  c.cumple)
            << c.clave << " " << c.rango << " " << c.origen;
}

TEST_F(GruposAnalisis, CondicionesSQLDeUnaSeleccion)
{
    QString join, where;
    // FAMILIA|| has no bounds and adds nothing, so the second line still gets number 0 in TAB0,
    // GRT0 and GRA0. The items pair a table with the column of the caller's query that holds its
    // key, here under the alias L.
    modulo->AsignaCondicionesSQLGA(QStringLiteral("FAMILIA||\r\nFAMILIA|A|C\r\nZONA|A|Z"),
                                   QStringLiteral("ARTICULO=L.CodigoArticulo,CLIENTE=L.CodigoCliente"), join, where);
    EXPECT_TRUE(join.startsWith(QStringLiteral(" JOIN ARTICULO TAB0     ON L.CodigoArticulo = TAB0.Codigo JOIN GRANTAB GRT0"))) << join.toStdString();
    EXPECT_FALSE(join.contains(QLatin1String("TAB1"))) << join.toStdString(); // ZONA has no table among the items
    EXPECT_TRUE(join.endsWith(QStringLiteral("GRA0.CategoriaGrupo = 'FAMILIA' "))) << join.toStdString();
    EXPECT_EQ(where, QStringLiteral(" ((GRA0.Codigo >= 'A' AND GRA0.Codigo <= 'C')) "));
    // The joins run on the server and drop the records without the category.
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT L.CodigoArticulo FROM (SELECT Codigo AS CodigoArticulo FROM ARTICULO) L")
                                                                 + join + QStringLiteral(" WHERE 1 = 1 AND ") + where
                                                                 + QStringLiteral(" ORDER BY 1"),
                                                             QStringLiteral("Database"), QString());
    // Only A1 has a FAMILIA code from A to C. D, F1, F2 and 10 fall outside, and M1 belongs to
    // another category, so it neither helps nor repeats a row.
    EXPECT_EQ(filas, QStringLiteral("A1"));

    // The same two variables still hold the text of the first call. Their coming back empty shows
    // that they are overwritten even when no condition applies.
    modulo->AsignaCondicionesSQLGA(QStringLiteral("ZONA|A|Z"), QStringLiteral("ARTICULO=L.CodigoArticulo"), join, where);
    EXPECT_EQ(join, QString());
    EXPECT_EQ(where, QString());
    // A column that is not a column reference never enters the statement.
    modulo->AsignaCondicionesSQLGA(QStringLiteral("FAMILIA|A|C"), QStringLiteral("ARTICULO=L.Codigo; DROP TABLE X"), join, where);
    EXPECT_EQ(join, QString());
}

TEST_F(GruposAnalisis, SeleccionDeRangosConAviso)
{
    QStringList datos;
    // The first answer has B as lower and A as upper bound and must be refused; the second is in
    // order.
    QStringList respuestas = {QStringLiteral("FAMILIA|B|A\r\n MARCA||"), QStringLiteral("FAMILIA|A|B\r\n MARCA|M1|")};
    HooksGenemodu().mantenimientoLista = [&](const QString &parametros, const QString &d) {
        EXPECT_TRUE(parametros.startsWith(QStringLiteral("Titulo=Selección de Rangos de Grupos de Análisis\r\nNumeroCampos=3\r\n")));
        datos << d;
        // takeFirst needs a list with something in it, so a call beyond the two answers gets an
        // empty text.
        return respuestas.isEmpty() ? QString() : respuestas.takeFirst();
    };
    EXPECT_EQ(modulo->SeleccionGruposAnalisis(QStringLiteral("Articulo"), QStringLiteral("FAMILIA|X|Y"), QString()),
              QStringLiteral("FAMILIA|A|B\r\n MARCA|M1|"));
    // The first call is offered the starting ranges, completed with an empty line for MARCA, which
    // the caller did not pass. The second is offered the refused answer, so that the user corrects
    // it instead of typing it again.
    EXPECT_EQ(datos, (QStringList{QStringLiteral("FAMILIA|X|Y\r\n MARCA||"), QStringLiteral("FAMILIA|B|A\r\n MARCA||")}));
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral("A|¡El valor Desde es mayor que el valor Hasta en la categoría FAMILIA")});
    // The accepted ranges are also left in this global, besides being returned.
    EXPECT_EQ(RangoGruposAnalisisListado, QStringLiteral("FAMILIA|A|B\r\n MARCA|M1|"));
    // The hook refers to local variables of this test and must not outlive it. Without a hook the
    // module has nobody to ask and throws.
    HooksGenemodu().mantenimientoLista = nullptr;
    EXPECT_THROW(modulo->SeleccionGruposAnalisis(QStringLiteral("Articulo"), QString(), QString()), ENoDisponible);
}

TEST_F(GruposAnalisis, AsignarGruposSegunElPerfilDeLaTabla)
{
    QString ofrecidas;
    QString respuesta = QStringLiteral("FAMILIA - A - Familia A\r\n MARCA - M1 - Marca");
    // Both variables are captured by reference: assigning respuesta later changes the next answer,
    // and ofrecidas keeps the last list offered.
    HooksGenemodu().seleccionOpciones = [&](const QString &, const QString &datos) {
        ofrecidas = datos;
        return respuesta;
    };
    // An article is offered its own profile's groups, the ones it has marked.
    EXPECT_EQ(modulo->SeleccionarYAsignarGruposAnalisis(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QString()),
              QStringLiteral("A,M1"));
    // The asterisk marks a group the record already has; B was linked to A1 in SetUp.
    EXPECT_TRUE(ofrecidas.contains(QStringLiteral("*FAMILIA - B - Familia B"))) << ofrecidas.toStdString();
    EXPECT_FALSE(ofrecidas.contains(QLatin1String("SECCION")));
    // The answer replaces the groups of the record: B is gone, A has come in and M1 stays because
    // it was chosen again. The code is the middle part of each line.
    EXPECT_EQ(modulo->GrupoAnalisisDelDato(QStringLiteral("ARTICULO"), QStringLiteral("Todas"), QStringLiteral("A1"), QString()),
              QStringLiteral("A,M1"));
    // A key with quotes is a literal.
    respuesta = QStringLiteral("SECCION - S1 - Seccion");
    EXPECT_EQ(modulo->SeleccionarYAsignarGruposAnalisis(QStringLiteral("PROCESO"), QStringLiteral("P'1"), QString()), QStringLiteral("S1"));
    EXPECT_EQ(modulo->GrupoAnalisisDelDato(QStringLiteral("PROCESO"), QStringLiteral("SECCION"), QStringLiteral("P'1"), QString()),
              QStringLiteral("S1"));
    // A cancel changes nothing; a table without profile categories asks nothing.
    respuesta = QStringLiteral("Cancelar");
    EXPECT_EQ(modulo->SeleccionarYAsignarGruposAnalisis(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QString()), QString());
    EXPECT_EQ(modulo->GrupoAnalisisDelDato(QStringLiteral("ARTICULO"), QStringLiteral("Todas"), QStringLiteral("A1"), QString()),
              QStringLiteral("A,M1"));
    // Emptied first, so that finding it still empty afterwards proves the hook was not called.
    ofrecidas.clear();
    EXPECT_EQ(modulo->SeleccionarYAsignarGruposAnalisis(QStringLiteral("CLIENTE"), QStringLiteral("C1"), QString()), QString());
    EXPECT_TRUE(ofrecidas.isEmpty());
}

TEST_F(GruposAnalisis, SeleccionesConNombreYCuentasDeGrupo)
{
    EXPECT_EQ(modulo->GestionSeleccionRangos(QStringLiteral("Listado"), QStringLiteral("Leer"), QString()), QString());
    // Each name has a list of its own: the Etiqueta line added next does not turn up when Listado
    // is read. Agregar appends one line and returns the whole list, every line ended by CRLF.
    modulo->GestionSeleccionRangos(QStringLiteral("Listado"), QStringLiteral("Agregar"), QStringLiteral("Uno|FAMILIA|A|B"));
    modulo->GestionSeleccionRangos(QStringLiteral("Etiqueta Recepcion"), QStringLiteral("Agregar"), QStringLiteral("Etiqueta"));
    EXPECT_EQ(modulo->GestionSeleccionRangos(QStringLiteral("Listado"), QStringLiteral("Agregar"), QStringLiteral("Dos")),
              QStringLiteral("Uno|FAMILIA|A|B\r\nDos\r\n"));
    // The file lands in the test's folder because PathBaseDatosGeneral points there.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("RANGOSTD.TXT"))));
    EXPECT_EQ(modulo->GestionSeleccionRangos(QStringLiteral("Etiqueta Recepcion"), QStringLiteral("Leer"), QString()),
              QStringLiteral("Etiqueta\r\n"));
    EXPECT_EQ(modulo->GestionSeleccionRangos(QStringLiteral("Listado"), QStringLiteral("Inicializar"), QString()), QString());
    EXPECT_EQ(modulo->GestionSeleccionRangos(QStringLiteral("Listado"), QStringLiteral("Leer"), QString()), QString());

    // The hook acts as a user who adds a line. It gets the list without the last CRLF, otherwise
    // an empty line would stand between Dos and Tres.
    HooksGenemodu().mantenimientoLista = [](const QString &, const QString &d) { return d + QStringLiteral("\r\nTres"); };
    modulo->GestionSeleccionRangos(QStringLiteral("Listado"), QStringLiteral("Agregar"), QStringLiteral("Dos"));
    EXPECT_EQ(modulo->MantenimientoSeleccionRangos(QStringLiteral("Listado"), QString(), QString()), QStringLiteral("Dos\r\nTres"));
    // The edited list was saved, not just returned: reading it again gives both lines.
    EXPECT_EQ(modulo->GestionSeleccionRangos(QStringLiteral("Listado"), QStringLiteral("Leer"), QString()), QStringLiteral("Dos\r\nTres\r\n"));

    EXPECT_FALSE(modulo->EsGrupo(QStringLiteral("4300"))); // no accounting parameters: false
    Ejecutar(QStringLiteral("CREATE TABLE PARACONT (IdRegistro INT NOT NULL, DigitosCuentas SMALLINT, CONSTRAINT PARACONT_Clave1 PRIMARY KEY (IdRegistro))"));
    Ejecutar(QStringLiteral("INSERT INTO PARACONT VALUES (1, 8)"));
    // With eight digits per account, the four of 4300 make a group and the eight of 43000001 an
    // account. The false given before the table existed has not been kept.
    EXPECT_TRUE(modulo->EsGrupo(QStringLiteral("4300")));
    EXPECT_FALSE(modulo->EsGrupo(QStringLiteral("43000001")));
}

// A table of articles on A1 and the grid of A1's groups (GrupoAnalisis, CategoriaGA) with the
// rows of the given codes selected; the dialogs answered in turn.
class GruposAnalisisEnTabla : public GruposAnalisis
{
protected:
    void SetUp() override
    {
        // The grid is a widget and needs a QApplication. The skip leaves SetUp at once and the
        // test body does not run.
        if (!AplicacionDePrueba()) GTEST_SKIP() << "needs a widget application";
        GruposAnalisis::SetUp();
        // Two records without groups, which a copy that does not overwrite can fill. The quote in
        // A'6 checks that keys are escaped in the statements that write the links.
        for (const char *a : {"A5", "A'6"})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo) VALUES ('%1')").arg(QString::fromLatin1(a).replace(u'\'', QLatin1String("''"))));
        articulos = new TKRMTable(&propietario);
        articulos->setObjectName(QStringLiteral("Articulos"));
        articulos->SetDatabaseName(QString());
        articulos->SetTableName(QStringLiteral("dbo.ARTICULO"));
        articulos->Loaded();
        articulos->Open();
        // The current record must be A1, as the grid below shows the groups of A1 by a fixed
        // condition and does not follow the table.
        ASSERT_TRUE(articulos->FindKey({Variant(QStringLiteral("A1"))}));
        grupos = new TKRMQuery(&propietario);
        grupos->setObjectName(QStringLiteral("GruposA1"));
        grupos->SetDatabaseName(QString());
        grupos->SetSQLText(QStringLiteral("SELECT T.GrupoAnalisis, G.CategoriaGrupo AS CategoriaGA FROM GRANTAB T "
                                          "JOIN GRANALIS G ON G.Codigo = T.GrupoAnalisis "
                                          "WHERE T.NombreTabla = 'ARTICULO' AND T.ClaveTabla = 'A1' ORDER BY 1"));
        grupos->Open();
        fuente = new TDataSource(&propietario);
        fuente->SetDataSet(grupos);
        rejilla = std::make_unique<TKRMDBGrid>(nullptr);
        // The option is added to those already set; assigning it alone would drop the others.
        rejilla->SetOptions(rejilla->Options() | TDBGridOption::dgMultiSelect);
        rejilla->SetDataSource(fuente);
        HooksGeneruti().mensaje = [this](const QString &tipo, const QString &texto, QString &respuesta, const QString &) {
            // Thirty characters are enough to recognise a question and keep the expected strings
            // short.
            dialogos << tipo + u'|' + texto.left(30);
            // With no answers left the reply is NO, so a test that prepares none refuses the first
            // question.
            respuesta = respuestas.isEmpty() ? QStringLiteral("NO") : respuestas.takeFirst();
        };
    }
    void TearDown() override
    {
        // The grid goes while its data source and query still exist; those belong to propietario
        // and last until the fixture is destroyed.
        rejilla.reset();
        GruposAnalisis::TearDown();
    }
    void Seleccionar(const QStringList &codigos)
    {
        // The new selection replaces the old one. Rows are marked through the query's current row,
        // hence the walk over all of them and the return to the first.
        rejilla->SelectedRows().Clear();
        for (grupos->First(); !grupos->Eof(); grupos->Next())
            if (codigos.contains(grupos->FieldByName(QStringLiteral("GrupoAnalisis"))->AsString()))
                rejilla->SelectedRows().SetCurrentRowSelected(true);
        grupos->First();
    }
    // Every article's groups, "key:codes" joined by " ".
    QString Estado()
    {
        // Read through the module from GRANTAB and not from the grid, so it shows what is stored.
        // A record without groups gives just its key and the colon.
        QStringList partes;
        for (const char *a : {"A1", "A2", "A3", "A4", "A5", "A'6"})
            partes << QLatin1String(a) + u':'
                    + modulo->GrupoAnalisisDelDato(QStringLiteral("ARTICULO"), QStringLiteral("Todas"), QLatin1String(a), QString());
        return partes.join(u' ');
    }
    QString Actual() const { return articulos->FieldByName(QStringLiteral("Codigo"))->AsString(); }

    // Owns the table, the query and the data source through the Qt parent link; the plain pointers
    // below are not deleted by hand.
    QObject propietario;
    TKRMTable *articulos = nullptr;
    TKRMQuery *grupos = nullptr;
    TDataSource *fuente = nullptr;
    std::unique_ptr<TKRMDBGrid> rejilla;
    QStringList respuestas;
    QStringList dialogos;
};

TEST_F(GruposAnalisisEnTabla, CopiarNuncaCambiaElRegistroActual)
{
    const QString inicial = QStringLiteral("A1:B,M1 A2:D A3:F1,F2,M1 A4:10 A5: A'6:");
    ASSERT_EQ(Estado(), inicial);
    // Nothing selected, or the first question answered "NO": nothing is asked or changed.
    modulo->CopiarGAEnTabla(articulos, rejilla.get());
    EXPECT_TRUE(dialogos.isEmpty());
    Seleccionar({QStringLiteral("B")});
    modulo->CopiarGAEnTabla(articulos, rejilla.get());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¡Esta opción copia los GA sele")});
    EXPECT_EQ(Estado(), inicial);

    // Without overwriting, only the records without a FAMILIA group get B.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    modulo->CopiarGAEnTabla(articulos, rejilla.get());
    // B belongs to FAMILIA, and A2, A3 and A4 already have a group there, so only A5 and A'6
    // change.
    EXPECT_EQ(Estado(), QStringLiteral("A1:B,M1 A2:D A3:F1,F2,M1 A4:10 A5:B A'6:B"));
    EXPECT_EQ(Actual(), QStringLiteral("A1"));

    // Overwriting replaces the FAMILIA groups of every other record; the MARCA ones stay.
    Seleccionar({QStringLiteral("B"), QStringLiteral("M1")});
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    ASSERT_TRUE(articulos->FindKey({Variant(QStringLiteral("A1"))}));
    modulo->CopiarGAEnTabla(articulos, rejilla.get());
    // A3 shows the replacement by category: F1 and F2 give way to the single B, and M1 is not
    // doubled. A1, the source, keeps what it had.
    EXPECT_EQ(Estado(), QStringLiteral("A1:B,M1 A2:B,M1 A3:B,M1 A4:B,M1 A5:B,M1 A'6:B,M1"));
    EXPECT_EQ(Actual(), QStringLiteral("A1"));
}

TEST_F(GruposAnalisisEnTabla, EliminarTambienQuitaLosGruposDelRegistroActual)
{
    // Only the selected code, from every record, the current one included.
    Seleccionar({QStringLiteral("M1")});
    // The second question decides the reach: NO removes only the selected codes, SI the whole
    // category of each.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    modulo->EliminarGADeTabla(articulos, rejilla.get());
    EXPECT_EQ(Estado(), QStringLiteral("A1:B A2:D A3:F1,F2 A4:10 A5: A'6:"));
    EXPECT_EQ(Actual(), QStringLiteral("A1"));
    EXPECT_EQ(dialogos.size(), 2);

    // Every group of the selected code's category.
    grupos->Close();
    // The query still held the M1 row just deleted; opened again, it reads what is left of A1,
    // which is B.
    grupos->Open();
    Seleccionar({QStringLiteral("B")});
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    modulo->EliminarGADeTabla(articulos, rejilla.get());
    // Only B was selected, yet D, F1, F2 and 10 go too, being FAMILIA codes. The MARCA links had
    // gone in the first removal, so nothing remains.
    EXPECT_EQ(Estado(), QStringLiteral("A1: A2: A3: A4: A5: A'6:"));
    EXPECT_EQ(Actual(), QStringLiteral("A1"));
}

} // namespace
