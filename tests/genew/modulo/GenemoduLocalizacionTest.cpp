// Look-ups through table objects: positioning, reading by key or the record before, sums over
// a table object's rows.
#include "tests/genew/GenemoduFixture.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

namespace {

// Flattens a variant array into texts so that a result can be compared in one go. An empty element
// becomes an empty string and keeps its place.
QStringList Textos(const Variant &v)
{
    QStringList r;
    for (const Variant &e : v.items()) r << e.toString();
    return r;
}

// Fixture with two tables of different key kinds: LPEDIDO has two integers as its key and a
// secondary index, TURNO has a text and a time.
class GenemoduLocalizacionTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE LPEDIDO (Numero INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(10) NULL, "
                                "Importe DECIMAL(28,8) NULL, CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (Numero, Linea))"));
        // The secondary index lets the sum test change which key fields are current.
        Ejecutar(QStringLiteral("CREATE INDEX LPEDIDO_Clave2 ON LPEDIDO (Articulo)"));
        for (int linea = 1; linea <= 5; ++linea)
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (1, %1, 'A%1', %1.5)").arg(linea));
        // The doubled quote stores O'B, a value that breaks a statement if it is pasted in
        // unescaped. Its amount of 100 brings the whole table to 117.5.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (2, 1, 'O''B', 100)"));
        Ejecutar(QStringLiteral("CREATE TABLE TURNO (Operario VARCHAR(10) NOT NULL, HoraInicio DATETIME NOT NULL, Tarea VARCHAR(20) NULL, "
                                "CONSTRAINT TURNO_Clave1 PRIMARY KEY (Operario, HoraInicio))"));
        // 1899-12-30 is day zero of the date-time type, so these values are pure times of day.
        Ejecutar(QStringLiteral("INSERT INTO TURNO VALUES ('P1', '1899-12-30 08:00:00', 'Montaje'), "
                                "('P1', '1899-12-30 13:30:00', 'Embalaje')"));
    }

    // Gives an open table with form as its owner. The counter keeps object names distinct when a
    // test asks for several.
    TKRMTable &Tabla(const QString &nombre)
    {
        auto *t = new TKRMTable(&form);
        t->setObjectName(QStringLiteral("Tabla%1").arg(++tablas));
        t->SetDatabaseName(QString());
        t->SetTableName(nombre);
        t->Loaded();
        t->Open();
        return *t;
    }

    QObject form;
    int tablas = 0;
};

// The key text lists the key values separated by semicolons. "Ant:" before the last one asks for
// the record before it, and a null result means that nothing was found.
TEST_F(GenemoduLocalizacionTest, ReadingByKeyAndThePreviousLine)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    // Standing on the last record, 2/1, lets the final check prove that the readings did not move
    // this table.
    t.Last();
    EXPECT_EQ(Textos(modulo->MirarRegistro(&t, QStringLiteral("1;3"), QStringLiteral("Articulo;Linea"))),
              QStringList({QStringLiteral("A3"), QStringLiteral("3")}));
    // The record before 1/3 is 1/2, whose article is A2. The closing semicolon does not count as
    // one more key value.
    EXPECT_EQ(Textos(modulo->MirarRegistro(&t, QStringLiteral("1;Ant:3;"), QStringLiteral("Articulo"))),
              QStringList({QStringLiteral("A2")}));
    // An empty field list returns the whole record, here four columns.
    EXPECT_EQ(modulo->MirarRegistro(&t, QStringLiteral("1;3"), QString()).items().size(), 4);
    EXPECT_TRUE(modulo->MirarRegistro(&t, QStringLiteral("1;Ant:1"), QStringLiteral("Articulo")).isNull());
    // The table does hold a row before 2/1, namely 1/5, but it belongs to another Numero. The step
    // back stays within the leading key values.
    EXPECT_TRUE(modulo->MirarRegistro(&t, QStringLiteral("2;Ant:1"), QStringLiteral("Articulo")).isNull());
    EXPECT_TRUE(modulo->MirarRegistro(&t, QStringLiteral("1;9"), QStringLiteral("Articulo")).isNull());
    // A value that cannot be an integer key, quote included, gives null like a missing record.
    EXPECT_TRUE(modulo->MirarRegistro(&t, QStringLiteral("x';9"), QStringLiteral("Articulo")).isNull());
    // A field that cannot be read leaves its element empty.
    EXPECT_EQ(Textos(modulo->MirarRegistro(&t, QStringLiteral("2;1"), QStringLiteral("NoExiste;Articulo"))),
              QStringList({QString(), QStringLiteral("O'B")}));
    // The caller's table stays where it was.
    EXPECT_EQ(t.FieldByName(QStringLiteral("Numero"))->AsInteger(), 2);
}

// Times may be written without seconds: "13:30" finds the 13:30:00 row. The time read back carries
// no date, and "Ant:" steps from it to the 08:00 shift.
TEST_F(GenemoduLocalizacionTest, ReadingByATimeKey)
{
    TKRMTable &t = Tabla(QStringLiteral("TURNO"));
    EXPECT_EQ(Textos(modulo->MirarRegistro(&t, QStringLiteral("P1;13:30"), QStringLiteral("Tarea;HoraInicio"))),
              QStringList({QStringLiteral("Embalaje"), QStringLiteral("13:30:00")}));
    EXPECT_EQ(Textos(modulo->MirarRegistro(&t, QStringLiteral("P1;Ant:13:30:00"), QStringLiteral("Tarea"))),
              QStringList({QStringLiteral("Montaje")}));
}

// The row exists and the key text matches it, yet the result is null: a key of five fields is not
// looked up.
TEST_F(GenemoduLocalizacionTest, ReadingATableWithFiveKeyFieldsFindsNothing)
{
    Ejecutar(QStringLiteral("CREATE TABLE CINCO (A INT NOT NULL, B INT NOT NULL, C INT NOT NULL, D INT NOT NULL, E INT NOT NULL, "
                            "CONSTRAINT CINCO_Clave1 PRIMARY KEY (A, B, C, D, E))"));
    Ejecutar(QStringLiteral("INSERT INTO CINCO VALUES (1, 1, 1, 1, 1)"));
    TKRMTable &t = Tabla(QStringLiteral("CINCO"));
    EXPECT_TRUE(modulo->MirarRegistro(&t, QStringLiteral("1;1;1;1;1"), QStringLiteral("A")).isNull());
}

// LocalizarRegistro moves the given table to the record. LocalizarRegistroSinTabla takes only a
// table name and answers whether such a record exists. Both accept fields outside the primary key,
// such as Articulo.
TEST_F(GenemoduLocalizacionTest, PositioningByFields)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    EXPECT_TRUE(modulo->LocalizarRegistro(&t, QStringLiteral("O'B"), QStringLiteral("Articulo")));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Numero"))->AsInteger(), 2);
    EXPECT_TRUE(modulo->LocalizarRegistro(&t, QStringLiteral("1;4"), QStringLiteral("Numero;Linea")));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Articulo"))->AsString(), QStringLiteral("A4"));
    // An unknown field gives false, as does an empty table name in the last check below.
    EXPECT_FALSE(modulo->LocalizarRegistro(&t, QStringLiteral("x"), QStringLiteral("NoExiste")));

    EXPECT_TRUE(modulo->LocalizarRegistroSinTabla(QStringLiteral("LPEDIDO"), QStringLiteral("1;4"), QStringLiteral("Numero;Linea")));
    EXPECT_TRUE(modulo->LocalizarRegistroSinTabla(QStringLiteral("LPEDIDO"), QStringLiteral("O'B"), QStringLiteral("Articulo")));
    EXPECT_FALSE(modulo->LocalizarRegistroSinTabla(QStringLiteral("LPEDIDO"), QStringLiteral("1;9"), QStringLiteral("Numero;Linea")));
    EXPECT_FALSE(modulo->LocalizarRegistroSinTabla(QString(), QStringLiteral("1"), QStringLiteral("Numero")));
}

TEST_F(GenemoduLocalizacionTest, SumsOverATableObjectsRows)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    // No fields: the current index's key fields.
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTabla(&t, QString(), QStringLiteral("1"), QStringLiteral("Importe")), 17.5);
    // Fewer values than key fields are allowed: "1" alone limited Numero and summed 17.5, "1;2"
    // narrows it to the single row of 2.5, and no values at all sum every row, 17.5 + 100.
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTabla(&t, QString(), QStringLiteral("1;2"), QStringLiteral("Importe")), 2.5);
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTabla(&t, QString(), QString(), QStringLiteral("Importe")), 117.5);
    // The key fields now come from this index, so the lone value is compared with Articulo instead
    // of Numero.
    t.SetIndexName(QStringLiteral("LPEDIDO_Clave2"));
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTabla(&t, QString(), QStringLiteral("O'B"), QStringLiteral("Importe")), 100);
    // A field named by the caller takes the place of the index's fields. No matching row gives 0,
    // and so does an unknown column to sum.
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTabla(&t, QStringLiteral("Numero"), QStringLiteral("9"), QStringLiteral("Importe")), 0);
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTabla(&t, QStringLiteral("Numero"), QStringLiteral("1"), QStringLiteral("NoExiste")), 0);
}

} // namespace
