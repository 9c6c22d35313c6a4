// Tables created from the definition files and from temporary scripts, the user-defined fields
// of CAMPOUSR, scripts read back from the server, and the creation of a missing table when a
// statement fails on it.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"

namespace {


// Creates tables through the kernel on a test server and then asks the server itself what was
// made. A test hands a table component to CreacionTablaOK, names a table to CreacionTablaSQLOk, or
// lets a statement or an error message about a missing table start the creation. The results are
// read back as rows and catalogue entries with Filas and Existe. The tests share the nucleo object
// with its general and company connections, and the dialogos and simples lists that collect what
// the user would have seen. Definiciones has to run before the creation that is meant to use its
// text.
class Creacion : public BaseDatosDefiniciones
{
protected:
    // A definition folder of the test's own with this DATABASE.TXT.
    void Definiciones(const QString &texto)
    {
        // The helper returns void because ASSERT_TRUE needs that. The file object is flushed and
        // closed when the helper returns, so the whole text is on disk by the time the test asks
        // for a creation.
        const QString carpeta = dir.filePath(QStringLiteral("definiciones"));
        QDir().mkpath(carpeta);
        QFile f(carpeta + QStringLiteral("/DATABASE.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        UsarCarpetaDefiniciones(carpeta);
    }
    std::unique_ptr<TKRMTable> Tabla(const QString &nombre, QObject *dueno = nullptr)
    {
        // The database follows from the table name: a general table such as EMPRESA gets GENERAL
        // and a company table such as MALA gets EMP. The owner matters as well, because its object
        // name changes what the creation does in some tests.
        auto t = std::make_unique<TKRMTable>(dueno);
        t->setObjectName(QStringLiteral("Table1"));
        t->SetTableName(nombre);
        t->SetDatabaseName(EsTablaGeneral(nombre) ? QStringLiteral("GENERAL") : QStringLiteral("EMP"));
        return t;
    }
    void CampoUsuario(const QString &tabla, int orden, const QString &nombre, const QString &tipo, int longitud)
    {
        // orden is given apart from the order of insertion, so a test can insert rows out of
        // sequence and see which of the two the created columns follow.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO CAMPOUSR (NombreTabla, OrdenCampo, NombreCampo, TipoCampo, LongitudCampo) VALUES ('%1', %2, '%3', '%4', %5)")
                                             .arg(tabla).arg(orden).arg(nombre, tipo).arg(longitud));
    }
};

} // namespace

TEST_F(Creacion, TablaDeLaDefinicionConSusIndicesYCamposDeUsuario)
{
    // The kernel's start has made the user fields' table.
    ASSERT_TRUE(Existe(nucleo->DatabaseGeneral, QStringLiteral("CAMPOUSR")));
    // Four rows with a purpose each: the first two are inserted in reverse order, Raro has a type
    // the kernel does not know, and Ajeno belongs to another table. Only Origen and Gravedad may
    // end up in INCAPLIC, in that order.
    CampoUsuario(QStringLiteral("INCAPLIC"), 2, QStringLiteral("Gravedad"), QStringLiteral("Entero"), 0);
    CampoUsuario(QStringLiteral("INCAPLIC"), 1, QStringLiteral("Origen"), QStringLiteral("Alfanumerico"), 25);
    CampoUsuario(QStringLiteral("INCAPLIC"), 3, QStringLiteral("Raro"), QStringLiteral("Desconocido"), 0);
    CampoUsuario(QStringLiteral("EMPRESA"), 1, QStringLiteral("Ajeno"), QStringLiteral("Entero"), 0);

    auto t = Tabla(QStringLiteral("INCAPLIC"));
    ASSERT_TRUE(nucleo->CreacionTablaOK(t.get()));
    // The creation rewrites the component's table name with its dbo prefix, so later code must not
    // expect the bare name that was set before the call.
    EXPECT_EQ(t->TableName(), QStringLiteral("dbo.INCAPLIC"));
    EXPECT_FALSE(t->Exclusive());
    // Sorting by colid gives the columns in the order they were created, which the checks on the
    // first and the last two names depend on.
    const QStringList columnas = Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT C.name FROM SYSCOLUMNS C JOIN SYSOBJECTS O ON C.id = O.id WHERE O.name = 'INCAPLIC' ORDER BY C.colid"));
    // An assertion and not an expectation, since first() and mid() below need the entries to be
    // there.
    ASSERT_GE(columnas.size(), 12);
    EXPECT_EQ(columnas.first(), QStringLiteral("NumeroIncidencia"));
    EXPECT_EQ(columnas.mid(columnas.size() - 2), (QStringList{QStringLiteral("Origen"), QStringLiteral("Gravedad")}));
    EXPECT_FALSE(columnas.contains(QStringLiteral("Ajeno")));
    EXPECT_FALSE(columnas.contains(QStringLiteral("Raro")));
    // sp_helpindex gives one row per index with the index name first. The key may be in either
    // row, so both are tried below.
    const QStringList indices = Filas(nucleo->DatabaseGeneral, QStringLiteral("EXEC sp_helpindex 'INCAPLIC'"));
    ASSERT_EQ(indices.size(), 2) << indices.join(u'\n').toStdString();
    EXPECT_TRUE(indices[0].startsWith(QLatin1String("INCAPLIC_Clave1|")) || indices[1].startsWith(QLatin1String("INCAPLIC_Clave1|")));

    // An existing table is not touched.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO INCAPLIC (NumeroIncidencia) VALUES (7)"));
    auto otra = Tabla(QStringLiteral("INCAPLIC"));
    // False here means that nothing was created, not that something failed. The row inserted above
    // is still counted afterwards, which shows that the table was not dropped and made again.
    EXPECT_FALSE(nucleo->CreacionTablaOK(otra.get()));
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM INCAPLIC")), QStringList{QStringLiteral("1")});

    // The script of the standard files carries the user fields from 1000 on.
    // (the user fields come in the server's order)
    QStringList usuario = nucleo->GetScriptCfgTabla(QStringLiteral("INCAPLIC"), QString(), QStringLiteral("CamposUsuario"))
                              .split(kCRLF, Qt::SkipEmptyParts);
    // Sorting makes the comparison independent of the order in which the server returned the rows.
    usuario.sort();
    // The sequence number is 1000 plus OrdenCampo: Origen with order 1 becomes 1001 and Gravedad
    // with order 2 becomes 1002. Alfanumerico turns into ftString with its length of 25, Entero
    // into ftInteger, and the row with the unknown type gives no line.
    EXPECT_EQ(usuario, (QStringList{QStringLiteral("INCAPLIC/C/1001/Origen/ftString/25/"),
                                    QStringLiteral("INCAPLIC/C/1002/Gravedad/ftInteger/0/")}));
    EXPECT_EQ(nucleo->GetScriptCampo(QStringLiteral("INCAPLIC"), QStringLiteral("Origen"), QStringLiteral("TipoCampo")),
              QStringLiteral("ftString"));
    const QStringList campos = nucleo->GetCamposTablaFromArchivoCfg(QStringLiteral("INCAPLIC"), QString()).split(kCRLF, Qt::SkipEmptyParts);
    // Ten fields of the definition file plus the two valid user fields make twelve. Raro or Ajeno
    // slipping in would change the count.
    ASSERT_EQ(campos.size(), 12);
    EXPECT_EQ(campos[9], QStringLiteral("SistemaOperativo"));
    EXPECT_TRUE(campos.contains(QStringLiteral("Gravedad")));
    EXPECT_TRUE(nucleo->GetScriptCampo(QStringLiteral("INCAPLIC"), QStringLiteral("NoExiste"), QString()).isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Creacion, LaPrimeraCreacionDeEmpresaDaDeAltaLaEmpresa1YSuBaseDeDatos)
{
    auto t = Tabla(QStringLiteral("EMPRESA"));
    ASSERT_TRUE(nucleo->CreacionTablaOK(t.get()));
    // Filas joins the columns of a row with a bar. The new company has code 1, and the default
    // name serves both as its name and as its abbreviation.
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Codigo, Nombre, Abreviatura FROM EMPRESA")),
              QStringList{QStringLiteral("1|") + NombreEmpresaPorDefecto() + u'|' + NombreEmpresaPorDefecto()});
    // The server is opened directly on the data folder, so the check does not depend on a
    // connection of the kernel.
    EXPECT_TRUE(server::Server::open(datos)->databaseExists(QStringLiteral("EMP1")));
}

TEST_F(Creacion, DesdeLaActualizacionDeEmpresasNoSeDaDeAltaNinguna)
{
    QObject actualizacion;
    // This object name is what sets the case apart from the previous test: the same table is
    // created, but with an owner called fGENEACTU it stays empty and EMP1 is not made.
    actualizacion.setObjectName(QStringLiteral("fGENEACTU"));
    auto t = Tabla(QStringLiteral("EMPRESA"), &actualizacion);
    ASSERT_TRUE(nucleo->CreacionTablaOK(t.get()));
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM EMPRESA")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(server::Server::open(datos)->databaseExists(QStringLiteral("EMP1")));
    // Releases the table while the object given as its owner is still alive.
    t.reset();
}

TEST_F(Creacion, TablaTemporalSustituyeALaAnteriorYSeAbreEnExclusiva)
{
    // The lines of a temporary script start with the slash because they carry no table name. The
    // asterisks mark CodigoTemporal and Linea as key columns, and the last line declares the key
    // over both.
    const QString script = QStringLiteral("Tabla Temporal 1\r\n/C/1/CodigoTemporal/ftInteger/0/*\r\n/C/2/Linea/ftSmallint/0/*\r\n"
                                          "/C/3/Importe/ftFloat/0/\r\n/I/1/<Primary>/CodigoTemporal;Linea\r\n");
    QObject listado;
    listado.setObjectName(QStringLiteral("fOPROLIST"));
    // Neither table name nor database is set here. The creation chooses both, and the expectations
    // below read them back from the component.
    auto t = std::make_unique<TKRMTable>(&listado);
    ASSERT_TRUE(nucleo->CreacionTablaOK(t.get(), script, -1));
    // NombreTablaOriginal gives the bare name, which is the form stored in the register and used
    // in the SQL below.
    const QString nombre = TModuloDatos::NombreTablaOriginal(t->TableName());
    // The name is built from the counter in six digits and the owner's object name: counter 1 and
    // fOPROLIST give TEMP000001_fOPROLIST.
    EXPECT_EQ(nombre, QStringLiteral("TEMP000001_fOPROLIST"));
    EXPECT_EQ(t->DatabaseName(), QStringLiteral("GENERAL"));
    // A temporary table comes back already open and exclusive, whereas the ordinary table in the
    // first test is left non-exclusive.
    EXPECT_TRUE(t->Active());
    EXPECT_TRUE(t->Exclusive());
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Contador, NombreTablaTemporal FROM NOMBTTEM")),
              QStringList{QStringLiteral("1|TEMP000001_fOPROLIST")});
    // The script has a single index line, the key, so one index is expected.
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("EXEC sp_helpindex '") + nombre + u'\'').size(), 1);

    // The same use takes the same name: the earlier table and its rows are gone.
    t->Close();
    // The row is there to be lost: a count of zero after the second creation proves that the table
    // was made anew and not just reopened.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO ") + nombre + QStringLiteral(" (CodigoTemporal, Linea) VALUES (1, 1)"));
    auto t2 = std::make_unique<TKRMTable>(&listado);
    ASSERT_TRUE(nucleo->CreacionTablaOK(t2.get(), script, -1));
    EXPECT_EQ(TModuloDatos::NombreTablaOriginal(t2->TableName()), nombre);
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM ") + nombre), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Creacion, TablaTemporalSinNombreDelRegistroLoDice)
{
    // A register that cannot be read or written gives no name: the creation says so.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("CREATE TABLE NOMBTTEM (Contador INT NOT NULL)"));
    QObject listado;
    listado.setObjectName(QStringLiteral("fOPROLIST"));
    auto t = std::make_unique<TKRMTable>(&listado);
    // The NOMBTTEM made above has no NombreTablaTemporal column, so no name can be recorded in it.
    // The call answers with false and one dialog, and does not throw as a failing CREATE statement
    // does.
    EXPECT_FALSE(nucleo->CreacionTablaOK(t.get(), QStringLiteral("Tabla Temporal 1\r\n/C/1/Codigo/ftInteger/0/*\r\n"), -1));
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("E|¡Imposible crear la tabla temporal! Motivo: Error.")))
        << dialogos.first().toStdString();
    EXPECT_FALSE(t->Active());
}

TEST_F(Creacion, UnaSentenciaFallidaDeshaceLaCreacionYAvisa)
{
    // Three definitions for three outcomes. MALA has a column type for which there is no SQL
    // definition, SINCOL has a table line but no columns, and MALA2 has a valid column but an
    // index on a field, NoHay, that it does not define.
    Definiciones(QStringLiteral("MALA/T/x|1\r\nMALA/C/1/Codigo/ftInteger/0/*\r\nMALA/C/2/Raro/ftVarBytes/4/\r\n\r\n"
                                "SINCOL/T/x|1\r\n\r\nMALA2/C/1/Codigo/ftInteger/0/*\r\nMALA2/I/2/Clave2/NoHay\r\n"));
    auto t = Tabla(QStringLiteral("MALA"));
    // A statement that fails on the server ends in EAbort after the dialog, so a caller has to be
    // ready for an exception as well as for a false result.
    EXPECT_THROW(nucleo->CreacionTablaOK(t.get()), EAbort);
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No es posible crear la tabla SQL (Paso 1)!. Motivo: ")))
        << dialogos.first().toStdString();
    // simples receives the text of the failed statement, once.
    ASSERT_EQ(simples.size(), 1);
    EXPECT_TRUE(simples.first().startsWith(QLatin1String("CREATE TABLE dbo.MALA (")));
    // The exception must not leave a transaction open on the shared connection, nor the component
    // in exclusive mode.
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_FALSE(t->Exclusive());

    // An index that cannot be made undoes the table it belongs to.
    dialogos.clear();
    auto t2 = Tabla(QStringLiteral("MALA2"));
    EXPECT_THROW(nucleo->CreacionTablaOK(t2.get()), EAbort);
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|No es posible crear el índice en SQL. Mensaje: ")));
    // The column of MALA2 is valid, so its table could be made before the index failed. Its
    // absence shows that table and indexes are undone together.
    EXPECT_FALSE(Existe(nucleo->Database, QStringLiteral("MALA2")));
    EXPECT_FALSE(nucleo->Database->InTransaction());

    // No column line: nothing to create. Not a name: nothing reaches the server.
    auto t3 = Tabla(QStringLiteral("SINCOL"));
    // With nothing to create the result is false and there is no exception, unlike the two
    // failures above.
    EXPECT_FALSE(nucleo->CreacionTablaOK(t3.get()));
    auto t4 = Tabla(QStringLiteral("X; DROP TABLE EMPRESA"));
    EXPECT_FALSE(nucleo->CreacionTablaOK(t4.get()));
}

TEST_F(Creacion, UnaSentenciaSobreUnaTablaQueFaltaLaCrea)
{
    // The rest of the test proves nothing unless SERIE is missing at this point.
    EXPECT_FALSE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    // A query's rows come back as text, so a table that has just been made and holds no rows gives
    // an empty string. Existe then confirms that the creation took place.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE"),
                                                         QStringLiteral("Database"), QString());
    EXPECT_TRUE(r.isEmpty()) << r.toStdString();
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    // A general table is made in the general database.
    const QString g = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Idioma FROM TXIDIOMA"),
                                                         QStringLiteral("DatabaseGeneral"), QString());
    EXPECT_TRUE(g.isEmpty()) << g.toStdString();
    EXPECT_TRUE(Existe(nucleo->DatabaseGeneral, QStringLiteral("TXIDIOMA")));
    // Guards against the general table being made in the company database too.
    EXPECT_FALSE(Existe(nucleo->Database, QStringLiteral("TXIDIOMA")));
}

// Two workstations run their first statement on a table the company lacks at once: both find it
// missing, the other one makes it first (here while this one reads the user fields of its
// definition), and this one goes on with that table, without a word.
TEST_F(Creacion, UnaTablaQueOtroPuestoCreaALaVezSeUsaTalCual)
{
    ASSERT_FALSE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    // The second connection plays the other workstation. Its statements are not part of any
    // transaction that the kernel has open on its own connection.
    TADOConnection otro;
    otro.SetConnectionString(nucleo->GetADOConnectionString(QString()));
    otro.SetLoginPrompt(false);
    otro.Open();
    bool creada = false;
    // Reading the user fields falls between finding SERIE missing and creating it, so this event
    // is the moment to let the other connection get in first.
    nucleo->CamposUsuario->AfterOpen = [&](TDataSet *) {
        // The dataset may be opened more than once, and a second CREATE TABLE for SERIE would
        // fail.
        if (creada) return;
        creada = true;
        otro.Execute(QStringLiteral("CREATE TABLE SERIE (Codigo INT NOT NULL, NumeroDigitos INT NULL, "
                                    "CONSTRAINT SERIE_Clave1 PRIMARY KEY (Codigo))"));
        otro.Execute(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (12, 6)"));
    };
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE"),
                                                         QStringLiteral("Database"), QString());
    // The handler refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    nucleo->CamposUsuario->AfterOpen = nullptr;
    // Confirms that the event fired and the race really happened.
    EXPECT_TRUE(creada);
    // The row 12|6 was inserted by the other connection. A table made by the kernel would have
    // been empty, so this shows that the existing one was used.
    EXPECT_EQ(r.trimmed(), QStringLiteral("12|6"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The kernel's own attempt to create the table must leave no trace for the user, neither a
    // dialog nor a failed statement.
    EXPECT_TRUE(simples.isEmpty()) << simples.join(u'\n').toStdString();
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

// The other workstation makes the missing table after this one found it missing and before its
// creation looks again: the creation finds it there, and the statement runs on it, without a word.
TEST_F(Creacion, UnaTablaQueOtroPuestoCreaAntesDeLaCreacionSeUsaTalCual)
{
    ASSERT_FALSE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    TADOConnection otro;
    otro.SetConnectionString(nucleo->GetADOConnectionString(QString()));
    otro.SetLoginPrompt(false);
    otro.Open();
    // A reference to the shared hooks, so a change made here affects the rest of the program until
    // it is undone.
    GenemoduHooks &hooks = HooksGenemodu();
    // A copy of the real creation function, needed both to call it from the replacement and to put
    // it back at the end.
    const auto crear = hooks.crearTabla;
    ASSERT_TRUE(crear);
    // The hook is called once the statement has found SERIE missing. The replacement makes the
    // table first and only then runs the real creation, which therefore meets an existing table
    // from the start.
    hooks.crearTabla = [&](const QString &tabla, const QString &database) {
        otro.Execute(QStringLiteral("CREATE TABLE SERIE (Codigo INT NOT NULL, NumeroDigitos INT NULL, "
                                    "CONSTRAINT SERIE_Clave1 PRIMARY KEY (Codigo))"));
        otro.Execute(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (12, 6)"));
        return crear(tabla, database);
    };
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE"),
                                                         QStringLiteral("Database"), QString());
    // The replacement captures locals by reference and must not stay in the shared hooks after the
    // test.
    hooks.crearTabla = crear;
    EXPECT_EQ(r.trimmed(), QStringLiteral("12|6"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(simples.isEmpty()) << simples.join(u'\n').toStdString();
}

TEST_F(Creacion, ScriptLeidoDelServidorMarcaLaClaveDeclarada)
{
    // The key is declared as Numero, Linea although Linea comes first among the columns. This
    // tells key order and column order apart in the script.
    nucleo->Database->Execute(QStringLiteral("CREATE TABLE LINEA (Texto varchar(40), Importe decimal(28,8), Linea smallint, "
                                             "Numero int, Fecha datetime, Notas text, CONSTRAINT LINEA_Clave1 PRIMARY KEY (Numero, Linea))"));
    nucleo->Database->Execute(QStringLiteral("CREATE INDEX LINEA_Clave2 ON LINEA (Fecha)"));
    const QString script = nucleo->GetScriptCfgTablaFromDB(QStringLiteral("LINEA"), QString());
    const QStringList lineas = script.split(kCRLF, Qt::SkipEmptyParts);
    // Six column lines and two index lines.
    ASSERT_EQ(lineas.size(), 8) << script.toStdString();
    // Columns keep their order in the table, and the asterisk is set on both key columns. The
    // length of varchar(40) is carried over, while decimal(28,8) becomes a plain ftFloat with
    // length 0.
    EXPECT_EQ(lineas.mid(0, 6), (QStringList{QStringLiteral("LINEA/C/1/Texto/ftString/40/"),
                                             QStringLiteral("LINEA/C/2/Importe/ftFloat/0/"),
                                             QStringLiteral("LINEA/C/3/Linea/ftSmallint/0/*"),
                                             QStringLiteral("LINEA/C/4/Numero/ftInteger/0/*"),
                                             QStringLiteral("LINEA/C/5/Fecha/ftDateTime/0/"),
                                             QStringLiteral("LINEA/C/6/Notas/ftMemo/10/")}));
    // The fields must appear in key order, Numero;Linea. The index number is left open because it
    // depends on the order in which the server lists the indexes.
    EXPECT_TRUE(lineas.contains(QStringLiteral("LINEA/I/1/<Primary>/Numero;Linea")) || lineas.contains(QStringLiteral("LINEA/I/2/<Primary>/Numero;Linea")))
        << script.toStdString();
    // LINEA_Clave2 on the server is written as Clave2 in the script, without the table name in
    // front.
    EXPECT_TRUE(script.contains(QLatin1String("/Clave2/Fecha")));
    // A table of the general database is read there.
    EXPECT_TRUE(nucleo->GetScriptCfgTablaFromDB(QStringLiteral("NOHAY"), QString()).isEmpty());
}

TEST_F(Creacion, TablasDeLosArchivosEstandarPorBaseDeDatos)
{
    const QStringList generales = nucleo->GetTablasFromArchivoCfg(QStringLiteral("IncluirSoloTablasBDGeneral")).split(kCRLF, Qt::SkipEmptyParts);
    const QStringList empresa = nucleo->GetTablasFromArchivoCfg(QStringLiteral("ExcluirTablasBDGeneral")).split(kCRLF, Qt::SkipEmptyParts);
    const QStringList todas = nucleo->GetTablasFromArchivoCfg(QString()).split(kCRLF, Qt::SkipEmptyParts);
    EXPECT_TRUE(generales.contains(QStringLiteral("EMPRESA")));
    EXPECT_TRUE(generales.contains(QStringLiteral("CAMPOUSR")));
    EXPECT_FALSE(generales.contains(QStringLiteral("PARAGENE")));
    EXPECT_TRUE(empresa.contains(QStringLiteral("PARAGENE")));
    EXPECT_FALSE(empresa.contains(QStringLiteral("USUARIO")));
    // The two options have to split the full list between them: a table in both would make the sum
    // too large, and one in neither too small.
    EXPECT_EQ(todas.size(), generales.size() + empresa.size());
}

TEST_F(Creacion, CadaTablaDelEsquemaSePuedeCrear)
{
    for (const QString &tabla : nucleo->GetTablasFromArchivoCfg(QString()).split(kCRLF, Qt::SkipEmptyParts)) {
        // CreacionTablaSQLOk takes the name of the connection, Database or DatabaseGeneral, and
        // not the database name that the Tabla helper sets on a component.
        const QString database = EsTablaGeneral(tabla) ? QStringLiteral("DatabaseGeneral") : QStringLiteral("Database");
        // Declared outside the macro so that its value can be checked afterwards. It stays false
        // if the creation throws.
        bool creada = false;
        EXPECT_NO_THROW(creada = nucleo->CreacionTablaSQLOk(tabla, database, QString())) << tabla.toStdString();
        // CAMPOUSR is the exception because the kernel's start has already made it, and creating
        // an existing table answers false.
        EXPECT_TRUE(creada || tabla == QLatin1String("CAMPOUSR")) << tabla.toStdString();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Creacion, UnaTablaQueElServidorNoEncuentraSeReconstruye)
{
    // The message text is all there is to go on: the table name is taken from between the quotes.
    const std::runtime_error falta("Invalid object name 'SERIE'.");
    // Despite the method's name the table exists as soon as the call returns.
    nucleo->RegistrarTablaPendienteDeReconstruir(nullptr, &falta, nullptr);
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    // With a qualified name the last part is the table, here TXIDIOMA, which is made in the
    // general database.
    const std::runtime_error general("Invalid object name 'GENERAL.dbo.TXIDIOMA'.");
    nucleo->RegistrarTablaPendienteDeReconstruir(nullptr, &general, nullptr);
    EXPECT_TRUE(Existe(nucleo->DatabaseGeneral, QStringLiteral("TXIDIOMA")));
    // Any other error, or a name that is no name, creates nothing.
    const std::runtime_error otro("Index is out of date");
    nucleo->RegistrarTablaPendienteDeReconstruir(nullptr, &otro, nullptr);
    // MONEDA would do as a table name, but the part before it is not a valid name, and that is
    // enough to refuse the whole.
    const std::runtime_error raro("Invalid object name 'X;Y.dbo.MONEDA'.");
    nucleo->RegistrarTablaPendienteDeReconstruir(nullptr, &raro, nullptr);
    EXPECT_FALSE(Existe(nucleo->Database, QStringLiteral("MONEDA")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Creacion, UnaTablaQueFaltaSinGestionarSeCreaYElProgramaSigue)
{
    // The handler recognises the same message, creates SERIE and returns normally. An exception
    // leaving it would fail the test.
    nucleo->GestionExcepciones(nullptr, std::runtime_error("Invalid object name 'SERIE'."));
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("SERIE")));
}
