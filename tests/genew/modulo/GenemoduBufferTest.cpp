// Record pictures, the record buffer, records inserted from name=value lines and copied between
// company databases.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"

namespace {

class GenemoduBufferTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Descripcion VARCHAR(40) NULL, "
                                "Precio DECIMAL(28,8) NULL, Notas TEXT NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO VALUES ('A1', 'Tornillo|largo', 1.5, 'una' + CHAR(13) + CHAR(10) + 'dos'), "
                                "('A2', 'Tuerca', 2, NULL), ('A3', 'Arandela', 3, NULL)"));
    }
    void TearDown() override
    {
        BufferRegistro.clear();
        GenemoduFixture::TearDown();
    }

    TKRMTable *Tabla(const QString &nombre, const QString &database = QString())
    {
        auto *t = new TKRMTable(&form);
        t->setObjectName(QStringLiteral("Tabla%1").arg(++tablas));
        t->SetDatabaseName(database);
        t->SetTableName(nombre);
        t->Loaded();
        t->Open();
        return t;
    }
    QString Filas(const QString &sql, const QString &database = QStringLiteral("Database"))
    {
        return TModuloDatos::EjecutarSentenciaSQL(sql, database, QString());
    }

    QObject form;
    int tablas = 0;
};

TEST_F(GenemoduBufferTest, ABarInADescriptionPastesBackWithoutShiftingFields)
{
    TKRMTable *t = Tabla(QStringLiteral("dbo.ARTICULO"));
    ASSERT_TRUE(t->FindKey({Variant("A1")}));
    // Values as their fields give them as text (numbers in the regional format).
    EXPECT_EQ(modulo->CopiarRegistroAlBuffer(t), QStringLiteral("A1|Tornillo largo|1,5|una\r\ndos|"));
    EXPECT_EQ(BufferRegistro, QStringLiteral("A1|Tornillo largo|1,5|una\r\ndos|"));
    ASSERT_TRUE(t->FindKey({Variant("A2")}));
    modulo->PegarRegistroDelBuffer(t, QStringLiteral("SinIndices"));
    EXPECT_EQ(t->State(), TDataSetState::dsEdit); // pasted, not posted
    EXPECT_EQ(t->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("A2"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Tornillo largo"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Precio"))->AsFloat(), 1.5);
    t->Cancel();
    // With names: empty fields are left out; "FormatoINI" puts each on its own line.
    ASSERT_TRUE(t->FindKey({Variant("A1")}));
    EXPECT_EQ(modulo->CopiarRegistroAlBufferConNombres(t, QStringLiteral("FormatoINI")),
              QStringLiteral("Codigo=A1\r\nDescripcion=Tornillo|largo\r\nPrecio=1,5\r\nNotas=una·dos\r\n"));
    ASSERT_TRUE(t->FindKey({Variant("A2")}));
    EXPECT_EQ(modulo->CopiarRegistroAlBufferConNombres(t, QString()), QStringLiteral("Codigo=A2|Descripcion=Tuerca|Precio=2|"));
}

// A buffer with fewer values than the record has fields fills the fields it has, in order, and
// leaves the rest empty; a last value without its bar is still a value.
TEST_F(GenemoduBufferTest, AShortBufferFillsItsFieldsAndEmptiesTheRest)
{
    TKRMTable *t = Tabla(QStringLiteral("dbo.ARTICULO"));
    for (const QString &buffer : {QStringLiteral("A9|Corta|"), QStringLiteral("A9|Corta")}) {
        ASSERT_TRUE(t->FindKey({Variant("A1")}));
        BufferRegistro = buffer;
        modulo->PegarRegistroDelBuffer(t, QString());
        EXPECT_EQ(t->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("A9")) << buffer.toStdString();
        EXPECT_EQ(t->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Corta"));
        EXPECT_TRUE(t->FieldByName(QStringLiteral("Precio"))->IsNull());
        EXPECT_EQ(t->FieldByName(QStringLiteral("Notas"))->AsString(), QString());
        t->Cancel();
    }
    // Empty values between bars are empty fields, the ones after them still in their places.
    ASSERT_TRUE(t->FindKey({Variant("A1")}));
    BufferRegistro = QStringLiteral("||12,5|nota|");
    modulo->PegarRegistroDelBuffer(t, QStringLiteral("SinIndices"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("A1"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Descripcion"))->AsString(), QString());
    EXPECT_EQ(t->FieldByName(QStringLiteral("Precio"))->AsFloat(), 12.5);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Notas"))->AsString(), QStringLiteral("nota"));
    t->Cancel();
}

TEST_F(GenemoduBufferTest, PicturesTellWhatChanged)
{
    TKRMTable *t = Tabla(QStringLiteral("dbo.ARTICULO"));
    ASSERT_TRUE(t->FindKey({Variant("A2")}));
    const Variant antes = modulo->GuardaValoresAnterioresRegistro(t);
    t->Edit();
    t->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("a=b"));
    EXPECT_TRUE(modulo->HaCambiadoValorCampo(t, QStringLiteral("Descripcion"), antes));
    EXPECT_FALSE(modulo->HaCambiadoValorCampo(t, QStringLiteral("codigo;Precio"), antes));
    EXPECT_TRUE(modulo->HaCambiadoValorCampo(t, QStringLiteral("Codigo"), Variant()));
    const Variant despues = modulo->GuardaValoresAnterioresRegistro(t);
    // A value holding "=" is kept whole.
    EXPECT_FALSE(modulo->HaCambiadoValorCampo(t, QStringLiteral("Descripcion"), despues));
    EXPECT_EQ(modulo->ValorAnteriorCampo(QStringLiteral("descripcion"), despues), QStringLiteral("a=b"));
    EXPECT_EQ(modulo->ValorAnteriorCampo(QStringLiteral("Nada"), despues), QString());
    EXPECT_EQ(modulo->ValorAnteriorCampo(QStringLiteral("Codigo"), Variant::null()), QString());
    t->Cancel();
    t->Insert();
    EXPECT_TRUE(modulo->HaCambiadoValorCampo(t, QStringLiteral("Precio"), antes));
    t->Cancel();
}

TEST_F(GenemoduBufferTest, ARecordInsertedFromLinesKeepsItsApostrophes)
{
    const QString r = modulo->DuplicarRegistro(
        QStringLiteral("ARTICULO\r\nCodigo=A1\r\nDescripcion=O'Brien\r\nNotas=uno·dos\r\nNoExiste=x"),
        QStringLiteral("ARTICULO\r\nCodigo=B1"));
    EXPECT_EQ(r, QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = 'B1'")), QStringLiteral("O'Brien"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Notas FROM ARTICULO WHERE Codigo = 'B1'")), QStringLiteral("uno\r\ndos"));
    EXPECT_EQ(modulo->DuplicarRegistro(QString(), QStringLiteral("ARTICULO")), QString());
}

// A date column left empty in the copied record gets no date (NULL), never an empty text; an
// empty text column stays empty; a date of the record is written in the SQL date format.
TEST_F(GenemoduBufferTest, AnEmptyDateIsCopiedAsNoDate)
{
    Ejecutar(QStringLiteral("CREATE TABLE ENVIO (Codigo VARCHAR(10) NOT NULL, FechaEnvio DATETIME NULL, Nota VARCHAR(20) NULL, "
                            "Importe DECIMAL(28,8) NULL, CONSTRAINT ENVIO_Clave1 PRIMARY KEY (Codigo))"));
    EXPECT_EQ(modulo->DuplicarRegistro(QStringLiteral("ENVIO\r\nCodigo=E1\r\nFechaEnvio=\r\nNota=\r\nImporte=100.5"),
                                       QStringLiteral("ENVIO\r\nCodigo=E2")),
              QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM ENVIO WHERE Codigo = 'E2' AND FechaEnvio IS NULL AND Nota = ''")),
              QStringLiteral("1"));
    // The date given by the destination's values is written.
    EXPECT_EQ(modulo->DuplicarRegistro(QStringLiteral("ENVIO\r\nCodigo=E1\r\nFechaEnvio="),
                                       QStringLiteral("ENVIO\r\nCodigo=E3\r\nFechaEnvio=2026-11-05")),
              QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM ENVIO WHERE Codigo = 'E3' AND FechaEnvio IS NOT NULL")), QStringLiteral("1"));
    // A date of the record, read in the regional settings (day first), keeps its day and month.
    EXPECT_EQ(modulo->DuplicarRegistro(QStringLiteral("ENVIO\r\nCodigo=E1\r\nFechaEnvio=05/11/2026 10:30:00"),
                                       QStringLiteral("ENVIO\r\nCodigo=E4")),
              QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT YEAR(FechaEnvio), MONTH(FechaEnvio), DAY(FechaEnvio) FROM ENVIO WHERE Codigo = 'E4'")),
              QStringLiteral("2026|11|5"));
    // Day 30 cannot be read as a month.
    EXPECT_EQ(modulo->DuplicarRegistro(QStringLiteral("ENVIO\r\nCodigo=E1\r\nFechaEnvio=30/12/1899"), QStringLiteral("ENVIO\r\nCodigo=E5")),
              QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM ENVIO WHERE Codigo = 'E5'")), QStringLiteral("1"));
}

TEST_F(GenemoduBufferTest, SameNamedFieldsAreCopied)
{
    TKRMTable *a = Tabla(QStringLiteral("dbo.ARTICULO"));
    TKRMTable *b = Tabla(QStringLiteral("dbo.ARTICULO"));
    ASSERT_TRUE(a->FindKey({Variant("A2")}));
    ASSERT_TRUE(b->FindKey({Variant("A1")}));
    b->Edit();
    modulo->CopiaCamposCoincidentes(a, b, QStringLiteral("Descripcion;Notas"), QStringLiteral("NoCopiarBlancos"));
    EXPECT_EQ(b->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Tuerca"));
    EXPECT_EQ(b->FieldByName(QStringLiteral("Notas"))->AsString(), QStringLiteral("una\r\ndos"));
    modulo->CopiaCamposCoincidentes(a, b, QString(), QString());
    EXPECT_EQ(b->FieldByName(QStringLiteral("Notas"))->AsString(), QString());
    b->Cancel();
}

TEST_F(GenemoduBufferTest, RecordsAreCopiedToAnotherCompanyInThreeModes)
{
    server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP2"));
    const QString emp2 = QStringLiteral("?EMP2");
    struct Caso { const char *modo; QString destino; };
    const Caso casos[] = {
        // EMP2 holds A1 (old) and A9 before each copy.
        {"Agregar", QStringLiteral("A1|Viejo\r\nA2|Tuerca\r\nA3|Arandela\r\nA9|Otro")},
        {"Sustituir", QStringLiteral("A1|Tornillo|largo\r\nA9|Otro")},
        {"Agregar/Sustituir", QStringLiteral("A1|Tornillo|largo\r\nA2|Tuerca\r\nA3|Arandela\r\nA9|Otro")},
    };
    TKRMTable *origen = Tabla(QStringLiteral("dbo.ARTICULO"), QStringLiteral("KRMPDX"));
    for (const Caso &c : casos) {
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DROP TABLE ARTICULO"), emp2, QStringLiteral("Silenciosa"));
        Filas(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Descripcion VARCHAR(40) NULL, "
                             "Precio DECIMAL(28,8) NULL, Notas TEXT NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"),
              emp2);
        Filas(QStringLiteral("INSERT INTO ARTICULO VALUES ('A1', 'Viejo', 9, NULL), ('A9', 'Otro', 9, NULL)"), emp2);
        TKRMTable destino;
        destino.SetDatabaseName(emp2);
        destino.SetTableName(QStringLiteral("dbo.ARTICULO"));
        modulo->CopiarRegistros(origen, &destino, QString::fromLatin1(c.modo));
        EXPECT_EQ(Filas(QStringLiteral("SELECT Codigo, Descripcion FROM ARTICULO ORDER BY Codigo"), emp2), c.destino) << c.modo;
    }
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
}

// Records are matched by their key columns themselves: keys longer than thirty characters that
// share their beginning, and keys whose parts hold ";", are different records.
TEST_F(GenemoduBufferTest, CopiedRecordsAreMatchedByTheirWholeKey)
{
    server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP2"));
    const QString emp2 = QStringLiteral("?EMP2");
    const QString crear = QStringLiteral("CREATE TABLE CLAVES (Grupo VARCHAR(60) NOT NULL, Codigo VARCHAR(60) NOT NULL, "
                                         "Nombre VARCHAR(20) NULL, CONSTRAINT CLAVES_Clave1 PRIMARY KEY (Grupo, Codigo))");
    const QString p = QStringLiteral("Grupo de claves largas 1234567890_");
    ASSERT_GT(p.size(), 30);
    Ejecutar(crear);
    Ejecutar(QStringLiteral("INSERT INTO CLAVES VALUES ('%1', '1', 'Origen 1'), ('%1', '2', 'Origen 2'), "
                            "('a;b', 'c', 'Origen ab'), ('O''Neil', 'x', 'Origen O')").arg(p));
    struct Caso { const char *modo; QStringList destino; };
    const Caso casos[] = {
        {"Agregar", {p + QStringLiteral("|1|Viejo"), p + QStringLiteral("|2|Origen 2"), p + QStringLiteral("|3|Otro"),
                     QStringLiteral("a;b|c|Origen ab"), QStringLiteral("a|b;c|Ajeno"), QStringLiteral("O'Neil|x|Origen O")}},
        {"Sustituir", {p + QStringLiteral("|1|Origen 1"), p + QStringLiteral("|3|Otro"), QStringLiteral("a|b;c|Ajeno")}},
        {"Agregar/Sustituir", {p + QStringLiteral("|1|Origen 1"), p + QStringLiteral("|2|Origen 2"), p + QStringLiteral("|3|Otro"),
                               QStringLiteral("a;b|c|Origen ab"), QStringLiteral("a|b;c|Ajeno"),
                               QStringLiteral("O'Neil|x|Origen O")}},
    };
    TKRMTable *origen = Tabla(QStringLiteral("dbo.CLAVES"), QStringLiteral("KRMPDX"));
    ASSERT_EQ(origen->IndexFieldCount(), 2);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DROP TABLE CLAVES"), emp2, QStringLiteral("Silenciosa"));
        Filas(crear, emp2);
        Filas(QStringLiteral("INSERT INTO CLAVES VALUES ('%1', '3', 'Otro'), ('%1', '1', 'Viejo'), ('a', 'b;c', 'Ajeno')").arg(p),
              emp2);
        TKRMTable destino;
        destino.SetDatabaseName(emp2);
        destino.SetTableName(QStringLiteral("dbo.CLAVES"));
        modulo->CopiarRegistros(origen, &destino, QString::fromLatin1(c.modo));
        QStringList filas = Filas(QStringLiteral("SELECT Grupo, Codigo, Nombre FROM CLAVES"), emp2).split(QStringLiteral("\r\n"));
        filas.sort();
        QStringList esperadas = c.destino;
        esperadas.sort();
        EXPECT_EQ(filas, esperadas);
    }
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
}

TEST_F(GenemoduBufferTest, AFailedReplacementLeavesTheDestinationAsItWas)
{
    server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP2"));
    const QString emp2 = QStringLiteral("?EMP2");
    // Another layout: the rows can be deleted but not inserted.
    Filas(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Descripcion VARCHAR(40) NULL, "
                         "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"),
          emp2);
    Filas(QStringLiteral("INSERT INTO ARTICULO VALUES ('A1', 'Viejo')"), emp2);
    TKRMTable *origen = Tabla(QStringLiteral("dbo.ARTICULO"));
    TKRMTable destino;
    destino.SetDatabaseName(emp2);
    destino.SetTableName(QStringLiteral("dbo.ARTICULO"));
    nucleo.grado = QStringLiteral("Silencio");
    modulo->CopiarRegistros(origen, &destino, QStringLiteral("Agregar/Sustituir"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Codigo, Descripcion FROM ARTICULO"), emp2), QStringLiteral("A1|Viejo"));
    // Names that are no plain identifiers never reach a statement.
    nucleo.grado.clear();
    nucleo.dialogos.clear();
    destino.SetDatabaseName(QStringLiteral("?EMP2; DROP TABLE ARTICULO"));
    modulo->CopiarRegistros(origen, &destino, QStringLiteral("Agregar"));
    EXPECT_EQ(Dialogos().size(), 1) << Dialogos().join(u'\n').toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM ARTICULO"), emp2), QStringLiteral("1"));
}

} // namespace
