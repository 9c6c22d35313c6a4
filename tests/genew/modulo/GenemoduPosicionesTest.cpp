// Record positions of keyed tables, index changes and stepping queries through a table.
#include "tests/genew/GenemoduFixture.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

namespace {

// Fixture with three tables that differ in their keys: two integers in LPEDIDO, one text in
// CLIENTE, a date and a time in AGENDA. Most tests move a table away after taking a position, so
// that coming back to it proves something.
class GenemoduPosicionesTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        // Month first here, while the time-key test writes its range day first. If the two were
        // confused, 05/03/2024 would mean 3 May and match no row.
        database.FormatoFechaSQL = QStringLiteral("mm/dd/yyyy");
        Ejecutar(QStringLiteral("CREATE TABLE LPEDIDO (Numero INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(10) NULL, "
                                "CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (Numero, Linea))"));
        Ejecutar(QStringLiteral("CREATE INDEX LPEDIDO_Clave2 ON LPEDIDO (Articulo)"));
        // Document 1 has five lines, document 2 one and document 3 two, so the table runs from 1/1
        // to 3/2.
        for (int linea = 1; linea <= 5; ++linea)
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (1, %1, 'A%1')").arg(linea));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (2, 1, 'B1')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (3, 1, 'C1'), (3, 2, 'C2')"));
        Ejecutar(QStringLiteral("CREATE TABLE CLIENTE (Codigo VARCHAR(20) NOT NULL, Nombre VARCHAR(40) NULL, Notas TEXT NULL, "
                                "CONSTRAINT CLIENTE_Clave1 PRIMARY KEY (Codigo))"));
        // In key order these are C1, C2, O'Brien and zeta, the sequence that the navigation test
        // walks through. The quote and the lower-case key are there to test how values are written
        // and ordered.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE VALUES ('C1', 'Uno', 'n'), ('C2', 'Dos', NULL), ('O''Brien', 'Tres', NULL), "
                                "('zeta', 'Cuatro', NULL)"));
        Ejecutar(QStringLiteral("CREATE TABLE AGENDA (Fecha DATETIME NOT NULL, HoraInicio DATETIME NOT NULL, Asunto VARCHAR(20) NULL, "
                                "CONSTRAINT AGENDA_Clave1 PRIMARY KEY (Fecha, HoraInicio))"));
        // The first row starts at midnight on day zero, which makes its time key the number 0, a
        // value easily mistaken for an empty one.
        Ejecutar(QStringLiteral("INSERT INTO AGENDA VALUES ('2024-03-05 00:00:00', '1899-12-30 00:00:00', 'Primera'), "
                                "('2024-03-05 00:00:00', '1899-12-30 08:30:00', 'Segunda'), "
                                "('2024-03-06 00:00:00', '1899-12-30 09:00:00', 'Tercera')"));
    }

    // Gives an open table with no range and no index name set, which means primary key order. form
    // is its owner.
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

    // The current record as "Numero/Linea", for instance "1/4", without moving the table.
    QString Linea(TKRMTable &t)
    {
        return t.FieldByName(QStringLiteral("Numero"))->AsString() + u'/' + t.FieldByName(QStringLiteral("Linea"))->AsString();
    }

    QObject form;
    int tablas = 0;
};

// PosicionUltima keeps the leading key value of the current record and looks for the highest last
// one: from 1/2 it answers "1;5;", not the table's end at 3/2. Each value is followed by a
// semicolon, and a null table gives an empty text.
TEST_F(GenemoduPosicionesTest, LastPositionOfTheSameDocument)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    ASSERT_TRUE(t.Locate(QStringLiteral("Numero;Linea"), Variant::fromArray({Variant(1), Variant(2)})));
    EXPECT_EQ(modulo->PosicionUltima(&t), QStringLiteral("1;5;"));
    EXPECT_EQ(Linea(t), QStringLiteral("1/2")); // the caller's table stays where it was
    ASSERT_TRUE(t.Locate(QStringLiteral("Numero;Linea"), Variant::fromArray({Variant(2), Variant(1)})));
    EXPECT_EQ(modulo->PosicionUltima(&t), QStringLiteral("2;1;"));
    EXPECT_EQ(modulo->PosicionUltima(nullptr), QString());
}

// With six key fields the leading values are no longer kept. From the first row, the last of the
// same group would be "1;1;1;1;1;2;", but the answer is the last row of the whole table.
TEST_F(GenemoduPosicionesTest, LastPositionWithSixKeyFieldsIsTheTableEnd)
{
    Ejecutar(QStringLiteral("CREATE TABLE SEIS (A INT NOT NULL, B INT NOT NULL, C INT NOT NULL, D INT NOT NULL, E INT NOT NULL, "
                            "F INT NOT NULL, CONSTRAINT SEIS_Clave1 PRIMARY KEY (A, B, C, D, E, F))"));
    Ejecutar(QStringLiteral("INSERT INTO SEIS VALUES (1, 1, 1, 1, 1, 1), (1, 1, 1, 1, 1, 2), (2, 1, 1, 1, 1, 1)"));
    TKRMTable &t = Tabla(QStringLiteral("SEIS"));
    t.First();
    EXPECT_EQ(modulo->PosicionUltima(&t), QStringLiteral("2;1;1;1;1;1;"));
}

// GetPosicion returns the key values as an array, with one element per key field, and GotoPosicion
// looks the record up again from it. A null position or a key that no longer exists gives false.
TEST_F(GenemoduPosicionesTest, KeyPositionsComeBack)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    ASSERT_TRUE(t.Locate(QStringLiteral("Numero;Linea"), Variant::fromArray({Variant(1), Variant(4)})));
    const Variant p = modulo->GetPosicion(&t);
    ASSERT_TRUE(p.isArray());
    ASSERT_EQ(p.items().size(), 2);
    t.Last();
    EXPECT_TRUE(modulo->GotoPosicion(&t, p));
    EXPECT_EQ(Linea(t), QStringLiteral("1/4"));
    EXPECT_FALSE(modulo->GotoPosicion(&t, Variant::null()));
    EXPECT_FALSE(modulo->GotoPosicion(&t, Variant::fromArray({Variant(9), Variant(9)})));

    // One key field: the array of one value; a date key keeps its date-time value.
    TKRMTable &c = Tabla(QStringLiteral("CLIENTE"));
    ASSERT_TRUE(c.Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("O'Brien"))));
    const Variant q = modulo->GetPosicion(&c);
    ASSERT_EQ(q.items().size(), 1);
    c.First();
    EXPECT_TRUE(modulo->GotoPosicion(&c, q));
    EXPECT_EQ(c.FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Tres"));

    TKRMTable &a = Tabla(QStringLiteral("AGENDA"));
    a.Last();
    const Variant r = modulo->GetPosicion(&a);
    ASSERT_EQ(r.items().size(), 2);
    // The key stays a date-time and is not turned into text, so finding it again does not depend
    // on any date format.
    EXPECT_TRUE(r.items()[0].isDateTime());
    a.First();
    EXPECT_TRUE(modulo->GotoPosicion(&a, r));
    EXPECT_EQ(a.FieldByName(QStringLiteral("Asunto"))->AsString(), QStringLiteral("Tercera"));
}

// A mark holds more than a position: index name, start of the range, end of the range, and then
// the record's key values. That makes 3 + 2 = 5 elements for this table and 3 + 1 = 4 for CLIENTE.
TEST_F(GenemoduPosicionesTest, MarkSurvivesClosingAndBringsBackIndexRangeAndRecord)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    // Only Numero is given, so the range covers all the lines of document 1, from 1/1 to 1/5.
    t.SetRange({TVarRec(1)}, {TVarRec(1)});
    ASSERT_TRUE(t.Locate(QStringLiteral("Numero;Linea"), Variant::fromArray({Variant(1), Variant(3)})));
    const Variant marca = modulo->MarcarPosicion(&t);
    ASSERT_TRUE(marca.isArray());
    ASSERT_EQ(marca.items().size(), 5);
    // An empty index name stands for primary key order. The next two elements are the keys of the
    // first and last records in the range.
    EXPECT_EQ(marca.items()[0].toString(), QString());
    EXPECT_EQ(marca.items()[1].toString(), QStringLiteral("1;1;"));
    EXPECT_EQ(marca.items()[2].toString(), QStringLiteral("1;5;"));
    // Finding both ends of the range must not move the caller's record.
    EXPECT_EQ(Linea(t), QStringLiteral("1/3"));

    // Drops everything that the mark has to restore. Reaching 3/2 below proves that the range is
    // really gone.
    t.Close();
    t.CancelRange();
    t.Open();
    t.Last();
    ASSERT_EQ(Linea(t), QStringLiteral("3/2"));
    EXPECT_TRUE(modulo->IrAPosicion(&t, marca));
    EXPECT_EQ(Linea(t), QStringLiteral("1/3"));
    // Going to both ends shows that the range came back with the record: without it, Last would
    // land on 3/2 again.
    t.First();
    EXPECT_EQ(Linea(t), QStringLiteral("1/1"));
    t.Last();
    EXPECT_EQ(Linea(t), QStringLiteral("1/5"));

    EXPECT_FALSE(modulo->IrAPosicion(&t, Variant()));
}

// Here the mark also has to bring back an index. No range is set, so its two ends are the first
// and last articles of the whole table, A1 and C2.
TEST_F(GenemoduPosicionesTest, MarkOnASecondaryIndexAndOneKeyField)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    // Only the suffix is passed; the table name and an underscore are put in front of it to give
    // LPEDIDO_Clave2.
    ASSERT_TRUE(modulo->CambiarIndiceTabla(&t, QStringLiteral("Clave2")));
    EXPECT_EQ(t.IndexName(), QStringLiteral("LPEDIDO_Clave2"));
    ASSERT_TRUE(t.Locate(QStringLiteral("Numero;Linea"), Variant::fromArray({Variant(2), Variant(1)})));
    const Variant marca = modulo->MarcarPosicion(&t);
    EXPECT_EQ(marca.items()[0].toString(), QStringLiteral("LPEDIDO_Clave2"));
    EXPECT_EQ(marca.items()[1].toString(), QStringLiteral("A1;"));
    EXPECT_EQ(marca.items()[2].toString(), QStringLiteral("C2;"));
    // This clears the index name, so IrAPosicion can only restore it from the mark.
    EXPECT_TRUE(modulo->AbrirEIniciarTablaOK(&t));
    EXPECT_EQ(t.IndexName(), QString());
    EXPECT_TRUE(modulo->IrAPosicion(&t, marca));
    EXPECT_EQ(t.IndexName(), QStringLiteral("LPEDIDO_Clave2"));
    EXPECT_EQ(Linea(t), QStringLiteral("2/1"));

    TKRMTable &c = Tabla(QStringLiteral("CLIENTE"));
    ASSERT_TRUE(c.Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("C2"))));
    const Variant m = modulo->MarcarPosicion(&c);
    ASSERT_EQ(m.items().size(), 4);
    c.First();
    EXPECT_TRUE(modulo->IrAPosicion(&c, m));
    EXPECT_EQ(c.FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("C2"));
}

// Converting a date-time to text commonly leaves out a time of zero. The mark must still write
// "00:00:00", or its start would be one key value short.
TEST_F(GenemoduPosicionesTest, MarkWithATimeKeyStartingAtMidnight)
{
    TKRMTable &a = Tabla(QStringLiteral("AGENDA"));
    // The range gives only the date, so it takes in both rows of 5 March and leaves out Tercera on
    // the 6th.
    a.SetRange({TVarRec(QStringLiteral("05/03/2024"))}, {TVarRec(QStringLiteral("05/03/2024"))});
    a.Last();
    ASSERT_EQ(a.FieldByName(QStringLiteral("Asunto"))->AsString(), QStringLiteral("Segunda"));
    const Variant marca = modulo->MarcarPosicion(&a);
    EXPECT_EQ(marca.items()[1].toString(), QStringLiteral("05/03/2024;00:00:00;"));
    // Without the range, Last moves on to Tercera, so finding Segunda again is the work of the
    // mark.
    a.CancelRange();
    a.Last();
    EXPECT_TRUE(modulo->IrAPosicion(&a, marca));
    EXPECT_EQ(a.FieldByName(QStringLiteral("Asunto"))->AsString(), QStringLiteral("Segunda"));
    a.First();
    EXPECT_EQ(a.FieldByName(QStringLiteral("Asunto"))->AsString(), QStringLiteral("Primera"));
}

// The last record is reached whatever the key type: text, a pair of integers, or a date with a
// time.
TEST_F(GenemoduPosicionesTest, CursorToTheLastRecordByKeyType)
{
    TKRMTable &c = Tabla(QStringLiteral("CLIENTE"));
    c.First();
    modulo->SituarCursorEnUltimoRegistro(&c);
    EXPECT_EQ(c.FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("zeta"));

    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    t.First();
    modulo->SituarCursorEnUltimoRegistro(&t);
    EXPECT_EQ(Linea(t), QStringLiteral("3/2"));

    TKRMTable &a = Tabla(QStringLiteral("AGENDA"));
    a.First();
    modulo->SituarCursorEnUltimoRegistro(&a);
    EXPECT_EQ(a.FieldByName(QStringLiteral("Asunto"))->AsString(), QStringLiteral("Tercera"));
}

// An empty suffix selects LPEDIDO_Clave1 by name; it does not clear the index name. Asking for the
// index already in use succeeds as well.
TEST_F(GenemoduPosicionesTest, IndexChangesBySuffix)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    EXPECT_TRUE(modulo->CambiarIndiceTabla(&t, QString()));
    EXPECT_EQ(t.IndexName(), QStringLiteral("LPEDIDO_Clave1"));
    EXPECT_TRUE(modulo->CambiarIndiceTabla(&t, QStringLiteral("Clave2")));
    EXPECT_TRUE(modulo->CambiarIndiceTabla(&t, QStringLiteral("Clave2")));
    EXPECT_EQ(t.IndexName(), QStringLiteral("LPEDIDO_Clave2"));
}

// AbrirEIniciarTablaOK removes both the index and the range. With the range on B1 still in place,
// First and Last would meet on the single row 2/1.
TEST_F(GenemoduPosicionesTest, NeutralOpening)
{
    TKRMTable &t = Tabla(QStringLiteral("LPEDIDO"));
    t.SetIndexName(QStringLiteral("LPEDIDO_Clave2"));
    t.SetRange({TVarRec(QStringLiteral("B1"))}, {TVarRec(QStringLiteral("B1"))});
    EXPECT_TRUE(modulo->AbrirEIniciarTablaOK(&t));
    EXPECT_EQ(t.IndexName(), QString());
    t.First();
    EXPECT_EQ(Linea(t), QStringLiteral("1/1"));
    t.Last();
    EXPECT_EQ(Linea(t), QStringLiteral("3/2"));

    auto *nueva = new TKRMTable(&form);
    nueva->SetTableName(QStringLiteral("NOEXISTE"));
    // A table that cannot be opened and a null pointer both come back as false.
    EXPECT_FALSE(modulo->AbrirEIniciarTablaOK(nueva));
    EXPECT_FALSE(modulo->AbrirEIniciarTablaOK(nullptr));
}

// The query holds one record at a time, and each step loads another record of its table into it.
// An empty result means success; otherwise a code comes back and the query stays on the record it
// had.
TEST_F(GenemoduPosicionesTest, NavigatingAOneRecordQuery)
{
    TKRMQuery q(&form);
    q.SetSQLText(QStringLiteral("SELECT Codigo, Nombre FROM CLIENTE WHERE Codigo = 'C2'"));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&q, QString()));
    // Looks the field up at each call, because a step can replace the query's fields: it starts
    // with two and has three after the first move.
    auto codigo = [&] { return q.Fields().first()->AsString(); };

    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Siguiente"), QString()), QString());
    EXPECT_EQ(codigo(), QStringLiteral("O'Brien"));
    EXPECT_EQ(q.Fields().size(), 3); // the whole record of the table
    // This step starts from O'Brien, so the quote in the current key must not upset the search for
    // the next one.
    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Siguiente"), QString()), QString());
    EXPECT_EQ(codigo(), QStringLiteral("zeta"));
    EXPECT_TRUE(Dialogos().isEmpty());

    // At the end there is nowhere to go: the record stays, the code says why and one dialog tells
    // the user.
    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Siguiente"), QString()), QStringLiteral("Ultimo_Registro"));
    EXPECT_EQ(codigo(), QStringLiteral("zeta"));
    ASSERT_EQ(Dialogos().size(), 1);
    EXPECT_TRUE(Dialogos().last().endsWith(QStringLiteral("Está Vd. en el último registro")));

    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Primero"), QString()), QString());
    EXPECT_EQ(codigo(), QStringLiteral("C1"));
    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Anterior"), QString()), QStringLiteral("Primer_Registro"));
    EXPECT_TRUE(Dialogos().last().endsWith(QStringLiteral("Está Vd. en el primer registro")));
    // A value after "=" replaces the current record as the starting point. The query stands on C1,
    // but the record before zeta is O'Brien.
    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Anterior=zeta"), QStringLiteral("Silenciosa")), QString());
    EXPECT_EQ(codigo(), QStringLiteral("O'Brien"));
    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Ultimo"), QString()), QString());
    EXPECT_EQ(codigo(), QStringLiteral("zeta"));

    // Counting from here lets the checks below tell how many dialogs the last steps add.
    const qsizetype vistos = Dialogos().size();
    // The whole text counts as one key value, which no record has. If its quotes were read as SQL,
    // the condition would match every row.
    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Actual=X' OR '1'='1"), QString()),
              QStringLiteral("Registro_No_Encontrado"));
    EXPECT_EQ(codigo(), QStringLiteral("zeta"));
    ASSERT_EQ(Dialogos().size(), vistos + 1);
    EXPECT_TRUE(Dialogos().last().endsWith(QStringLiteral("¡El registro no existe!")));
    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Actual=C1"), QStringLiteral("Silenciosa")), QString());
    EXPECT_EQ(codigo(), QStringLiteral("C1"));
    // An unknown command gives the same code as a missing record. "Silenciosa" holds back the
    // dialog, so the count stays at vistos + 1.
    EXPECT_EQ(modulo->NavegarDataSet(&q, QStringLiteral("Otra"), QStringLiteral("Silenciosa")),
              QStringLiteral("Registro_No_Encontrado"));
    EXPECT_EQ(Dialogos().size(), vistos + 1);
}

// The search text is a table name followed by "field=value" parts, separated by bars. The result
// is true only if a record is found, and failures raise no dialog.
TEST_F(GenemoduPosicionesTest, SearchingAQueryByFields)
{
    TKRMQuery q(&form);
    // With no conditions the statement has no WHERE and all four clients come back.
    EXPECT_TRUE(modulo->BuscarEnQuery(&q, QStringLiteral("CLIENTE"), QString()));
    EXPECT_EQ(q.SQLText(), QStringLiteral("SELECT * FROM CLIENTE "));
    EXPECT_EQ(q.RecordCount(), 4);
    // The empty part between the two bars ends the list of conditions. If Nombre=X were applied as
    // well, no record could match both names, yet one is found.
    EXPECT_TRUE(modulo->BuscarEnQuery(&q, QStringLiteral("CLIENTE|Codigo=O'Brien|Nombre=Tres||Nombre=X"), QStringLiteral("RequestLive")));
    EXPECT_TRUE(q.RequestLive());
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields().size(), 3);
    // "SinMemos" leaves out the TEXT column Notas, so two of the three columns remain.
    EXPECT_TRUE(modulo->BuscarEnQuery(&q, QStringLiteral("CLIENTE|Codigo=C1"), QStringLiteral("SinMemos")));
    EXPECT_EQ(q.Fields().size(), 2);
    EXPECT_FALSE(modulo->BuscarEnQuery(&q, QStringLiteral("CLIENTE|Codigo=X' OR '1'='1"), QString()));
    EXPECT_TRUE(Dialogos().isEmpty());
}

} // namespace
