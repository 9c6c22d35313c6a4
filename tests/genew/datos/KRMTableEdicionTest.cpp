// Keyed table: posting without nulls, another workstation's changes, deleting, filters.
#include "KRMTablePrueba.h"
#include "KRMDBGridPrueba.h"

#include "genew/datos/KRMDataSource.h"
#include "platform/ui/DBEdit.h"

#include <QKeyEvent>

namespace {

// Runs a keyed table against a real ARTICULO table and checks each result both in the table object
// and with SQL that reads the stored row. The tests share one pattern: LlenarArticulos fills the
// data, Tabla gives a table, Open loads a window of rows, and the test then edits, deletes,
// filters or inserts. The expected counts rest on that data: company 1 gets the number of articles
// asked for, with UNIDADES equal to the article number, and company 2 gets ten. The second fixture
// compares rows written directly by InsertarFila and InsertarFilas with the rows Append and Post
// write.
class KRMTableEdicionTest : public KRMTablePrueba
{
};

TEST_F(KRMTableEdicionTest, UnassignedFieldsPostAsEmptyZeroOrDayZero)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    t.Open();
    t.Append();
    // Company 5 is not among the filled rows, so the queries below, which select by EMPRESA = 5
    // alone, return just the row posted here.
    t.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(5);
    t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("NUEVO"));
    t.Post();
    // The brackets tell an empty text from a null: '' comes back as "[]" and a null as "nulo".
    EXPECT_EQ(Columna(QStringLiteral("SELECT CASE WHEN NOMBRE IS NULL THEN 'nulo' ELSE '[' + NOMBRE + ']' END "
                                     "FROM ARTICULO WHERE EMPRESA = 5")),
              QStringList{QStringLiteral("[]")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT CASE WHEN PRECIO IS NULL THEN 'nulo' WHEN PRECIO = 0 THEN 'cero' ELSE 'otro' "
                                     "END FROM ARTICULO WHERE EMPRESA = 5")),
              QStringList{QStringLiteral("cero")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT CASE WHEN UNIDADES IS NULL THEN 'nulo' WHEN UNIDADES = 0 THEN 'cero' ELSE "
                                     "'otro' END FROM ARTICULO WHERE EMPRESA = 5")),
              QStringList{QStringLiteral("cero")});
    // Style 103 writes dd/mm/yyyy, so day zero of the date type, 30 December 1899, reads
    // "30/12/1899".
    EXPECT_EQ(Columna(QStringLiteral("SELECT CASE WHEN FECHA IS NULL THEN 'nulo' ELSE CONVERT(VARCHAR(10), FECHA, 103) END "
                                     "FROM ARTICULO WHERE EMPRESA = 5")),
              QStringList{QStringLiteral("30/12/1899")});
}

// A date box of the table shows the stored empty date as an empty box; emptied, the row is
// stored with the empty date, day zero.
TEST_F(KRMTableEdicionTest, AnEmptyDateBoxShowsNothingAndStoresDayZero)
{
    // The date box is a widget, and Qt cannot create one without a widget application.
    if (!AplicacionGrid()) GTEST_SKIP() << "needs a widget application";
    LlenarArticulos(2);
    // Both dates are set on the server before Open, so that the table loads them: C001 already has
    // day zero and C002 a real date to be erased.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET FECHA = '1899-12-30 00:00:00' WHERE EMPRESA = 1 AND CODIGO = 'C001'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET FECHA = '2024-03-05 00:00:00' WHERE EMPRESA = 1 AND CODIGO = 'C002'"));
    TKRMTable &t = Tabla();
    t.Open();
    // The box is declared after its data source, so it is destroyed first and never outlives the
    // source it is bound to.
    TKRMDataSource fuente;
    fuente.SetDataSet(&t);
    TDBEdit fecha;
    fecha.SetDataSource(&fuente);
    fecha.SetDataField(QStringLiteral("FECHA"));
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C001"))}));
    EXPECT_EQ(fecha.text(), QString());
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C002"))}));
    EXPECT_EQ(fecha.text(), QStringLiteral("05/03/2024"));
    // With the whole text selected, one Delete key empties the box. The event is sent straight to
    // the widget, so neither focus nor a running event loop is needed.
    fecha.selectAll();
    QKeyEvent borrar(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&fecha, &borrar);
    // Nothing here calls Edit: the key press in the box has to put the table in edit state by
    // itself, and the Post below depends on it.
    ASSERT_EQ(t.State(), TDataSetState::dsEdit);
    t.Post();
    // Both rows of company 1 must read day zero: C001 because it was left alone, C002 because the
    // emptied box stored day zero in place of 05/03/2024.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CASE WHEN FECHA IS NULL THEN 'nulo' ELSE CONVERT(VARCHAR(10), FECHA, 103) END "
                                     "FROM ARTICULO WHERE EMPRESA = 1 ORDER BY CODIGO")),
              QStringList({QStringLiteral("30/12/1899"), QStringLiteral("30/12/1899")}));
    EXPECT_EQ(fecha.text(), QString());
}

TEST_F(KRMTableEdicionTest, PostNeverOverwritesAnotherWorkstationsChange)
{
    // The order of steps makes the conflict: the table reads C002 and enters edit state, a second
    // connection changes the same row, and only then does the table post.
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C002"))}));
    t.Edit();
    t.FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Mio"));

    // A connection of its own plays the other workstation, so its update does not pass through the
    // table or the connection the table uses.
    TKRMDatabase otro;
    Conectar(otro);
    otro.Execute(QStringLiteral("UPDATE ARTICULO SET NOMBRE = 'Suyo' WHERE EMPRESA = 1 AND CODIGO = 'C002'"));

    try {
        t.Post();
        FAIL() << "the post went through";
    } catch (const std::exception &e) {
        // Only the start of the message is compared; it is the text ADO gives when the row to
        // update no longer matches the values read before.
        EXPECT_TRUE(ExceptionMessage(e).startsWith(QLatin1String("Row cannot be located for updating")))
            << ExceptionMessage(e).toStdString();
    }
    EXPECT_EQ(Columna(QStringLiteral("SELECT NOMBRE FROM ARTICULO WHERE EMPRESA = 1 AND CODIGO = 'C002'")),
              QStringList{QStringLiteral("Suyo")});
    // the table shows the row as it is now, ready to be edited again
    EXPECT_EQ(t.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C002"));
    // The failed post drops the pending "Mio" and the table reads the row again. That is why the
    // second Edit and Post below succeed: they start from "Suyo", the value now stored.
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("Suyo"));
    t.Edit();
    t.FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Mio"));
    t.Post();
    EXPECT_EQ(Columna(QStringLiteral("SELECT NOMBRE FROM ARTICULO WHERE EMPRESA = 1 AND CODIGO = 'C002'")),
              QStringList{QStringLiteral("Mio")});
}

TEST_F(KRMTableEdicionTest, PostOfARowDeletedElsewhereFailsWithTheFirstError)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    t.Open();
    // No search is needed: Open leaves the table on the first row in key order, 1/C001, which is
    // the row deleted below.
    t.Edit();
    t.FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Mio"));
    Ejecutar(QStringLiteral("DELETE FROM ARTICULO WHERE EMPRESA = 1 AND CODIGO = 'C001'"));
    EXPECT_THROW(t.Post(), EOleException);
    EXPECT_TRUE(t.Active());
    // Company 2 also has a C001, so a count of 1 means that only that one is left; 2 would mean
    // the failed post had written the deleted row again.
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM ARTICULO WHERE CODIGO = 'C001'")), QStringList{QStringLiteral("1")});
}

TEST_F(KRMTableEdicionTest, DeleteKeepsThePositionAtTheNextRecord)
{
    // Eighty articles and company 2's ten make more rows than the 50 of one window, so the
    // deletion at C060 happens beyond the first window.
    LlenarArticulos(80);
    TKRMTable &t = Tabla();
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C060"))}));
    t.Delete();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C061"));
    EXPECT_FALSE(t.Eliminando());
    // the last row of the table: the table stays on the one before it
    t.Last();
    t.Delete();
    // Company 2's last row was C010; with no row after it, the position falls back to C009.
    EXPECT_EQ(Clave(t), QStringLiteral("2/C009"));
}

TEST_F(KRMTableEdicionTest, EmptyTableLeavesAnOpenEmptyTable)
{
    LlenarArticulos(5);
    TKRMTable &t = Tabla();
    t.Open();
    t.EmptyTable();
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    // The statement log must hold exactly one DELETE for the table, so five plus ten rows removed
    // one by one would fail here.
    EXPECT_EQ(t.RegistroSentencias().filter(QStringLiteral("DELETE FROM ARTICULO")).size(), 1);
}

// ---------------------------------------------------------------- filters

TEST_F(KRMTableEdicionTest, SqlFiltersGoIntoEveryWindowStatement)
{
    // With 120 articles, UNIDADES > 100 keeps C101 to C120 of company 1 and nothing of company 2,
    // which gives the 20 rows expected once the filter is on.
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    t.SetFilter(QStringLiteral("UNIDADES > 100"));
    // Setting the text alone changes nothing while Filtered is off: the count is still the 50 rows
    // of an unfiltered window, out of 130 in the table.
    EXPECT_EQ(t.RecordCount(), 50); // not filtered yet
    t.SetFiltered(true);
    // The filter stands in parentheses inside the statement, so an OR written in it cannot change
    // how the other conditions combine with it.
    EXPECT_EQ(t.RegistroSentencias().last(),
              QStringLiteral("SELECT TOP 50 * FROM ARTICULO WHERE (UNIDADES > 100) ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_EQ(t.RecordCount(), 20);
    t.SetFiltroWHERE(QStringLiteral("EMPRESA = 1"));
    t.SetFiltroUsuario(QStringLiteral("CODIGO <> 'C110'"));
    // The text is compared exactly, spaces included: the filter is joined with " AND ", the other
    // two conditions with "AND" and no spaces. Excluding C110 takes the count from 20 to 19.
    EXPECT_EQ(t.CalculaRangoFiltro(), QStringLiteral("(UNIDADES > 100) AND (EMPRESA = 1)AND(CODIGO <> 'C110')"));
    EXPECT_EQ(t.RecordCount(), 19);
    // A range from 1 to 1 on the first key field becomes an equality with the value quoted as
    // text, and goes before the other conditions.
    t.SetRange({TVarRec(1)}, {TVarRec(1)});
    EXPECT_EQ(t.CalculaRangoFiltro(),
              QStringLiteral("((EMPRESA = '1')) AND (UNIDADES > 100) AND (EMPRESA = 1)AND(CODIGO <> 'C110')"));
    // clearing the filter clears the user's condition too
    t.SetFilter(QString());
    EXPECT_EQ(t.FiltroUsuario(), QString());
    t.SetFiltered(false);
    // The range does not depend on Filtered: with it off, the range is the only condition left.
    EXPECT_EQ(t.CalculaRangoFiltro(), QStringLiteral("((EMPRESA = '1'))"));
}

TEST_F(KRMTableEdicionTest, AFilterThatDoesNotRunKeepsTheTableOpenAndPositioned)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    // Filtered is turned on before opening, so each filter set later is run at once and its error
    // comes out of the setter itself.
    t.SetFiltered(true);
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C090"))}));
    // The comparison lacks its right side, so the server refuses the statement. The setter must
    // then put back the former filter, here empty, and leave the table on C090.
    EXPECT_THROW(t.SetFilter(QStringLiteral("UNIDADES >")), EOleException);
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.Filter(), QString());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C090"));
    // Moving on shows that the rows around the position are usable after the failure, not just
    // that the current key was kept.
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C091"));

    // A calculated filter is not sent to the server, so its errors are of another type: first a
    // condition without a value, then a field the table does not have. Neither may replace the
    // current filter or move the table from C091.
    EXPECT_THROW(t.SetFiltroCalculado(QStringLiteral("NOMBRE =")), EDatabaseError);
    EXPECT_THROW(t.SetFiltroCalculado(QStringLiteral("NOEXISTE = 'x'")), EDatabaseError);
    EXPECT_EQ(t.FiltroCalculado(), QString());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C091"));
}

TEST_F(KRMTableEdicionTest, CalculatedFilterTestsEachRowOfAWholeWindow)
{
    LlenarArticulos(60);
    // The name holds one apostrophe, doubled in the SQL text. It goes to a row of company 2, so
    // the company 1 counts below are not affected.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET NOMBRE = 'O''Brien' WHERE EMPRESA = 2 AND CODIGO = 'C004'"));
    TKRMTable &t = Tabla();
    t.Open();
    t.SetFiltered(true);
    t.SetFiltroCalculado(QStringLiteral("UNIDADES >= 55 AND EMPRESA = 1"));
    // The condition is tested row by row after reading, so a window of 50 could miss matches
    // further on; the window size becomes the whole table.
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("100 PERCENT"));
    // Articles 55 to 60 of company 1 make 6. The OR that follows gives 12: articles 59 and 60 plus
    // the ten rows of company 2.
    EXPECT_EQ(t.RecordCount(), 6);
    t.SetFiltroCalculado(QStringLiteral("UNIDADES >= 59 OR EMPRESA = 2"));
    EXPECT_EQ(t.RecordCount(), 12);
    // texts compare with their quotes, as SQL writes them
    t.SetFiltroCalculado(QStringLiteral("NOMBRE = 'O''Brien'"));
    EXPECT_EQ(t.RecordCount(), 1);
    // A value without quotes is accepted as a text to compare with; no article has that name, so
    // the result is zero rows and not an error.
    t.SetFiltroCalculado(QStringLiteral("NOMBRE = Otro"));
    EXPECT_EQ(t.RecordCount(), 0);
    t.SetFiltroCalculado(QStringLiteral("PRECIO < 3"));
    EXPECT_EQ(t.RecordCount(), 11); // 1.5 and company 2's 1s
}

TEST_F(KRMTableEdicionTest, ConditionsWaitForFilteredAndBadDatesReachTheMove)
{
    LlenarArticulos(5);
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET FECHA = '04/03/2024' WHERE EMPRESA = 1"));
    TKRMTable &t = Tabla();
    t.SetFiltroUsuario(QStringLiteral("EMPRESA = 2"));
    t.Open();
    // The user's condition is already set, but the range text stays empty until Filtered is on;
    // hence all 15 rows, five of company 1 and ten of company 2.
    EXPECT_EQ(t.CalculaRangoFiltro(), QString());
    EXPECT_EQ(t.RecordCount(), 15);
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 10);
    // The condition on company 2 is removed first; otherwise it would hide the company 1 rows that
    // the date filter has to find.
    t.SetFiltroUsuario(QString());
    // dates of a calculated filter are read in the regional format
    t.SetFiltroCalculado(QStringLiteral("FECHA >= '01/04/2024'"));
    EXPECT_EQ(t.RecordCount(), 5);
    // The text is only converted when a row is tested. With Filtered on, setting the filter tests
    // rows at once, so the conversion error reaches this call.
    EXPECT_THROW(t.SetFiltroCalculado(QStringLiteral("FECHA >= 'mañana'")), EConvertError);
}

TEST_F(KRMTableEdicionTest, DeletingTheOnlyRowOfAWindowLoadsTheNextOne)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C100"))}));
    ASSERT_EQ(t.RecordCount(), 1); // the key window of a table without data source
    // Deleting the one loaded row leaves an empty window, so the table has to read a new one to
    // land on C101.
    t.Delete();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C101"));
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C102"));
    // Going back from C102 passes C101 and then C099, which shows that the new window joins up
    // with the rows before the deleted one.
    t.Prior();
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C099"));
}

} // namespace

namespace {

// InsertarFila and InsertarFilas take their values from a callback that gets a field, and for
// several rows also the row number, and returns the value for it. Returning null means the test
// gives no value for that column, and the table completes it. Keys use companies or codes the
// filled data does not have, except where a taken key is wanted.
class KRMTableInsercionTest : public KRMTablePrueba
{
};

// A row written by InsertarFila is the row Append, the same values and Post write: the values
// given converted by their fields (12,5 into the decimal column, a text of digits into the
// integer one), nulls completed with empty text, 0 and day zero.
TEST_F(KRMTableInsercionTest, TheInsertedRowIsTheOneAPostWrites)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    t.Open();
    struct Caso
    {
        const char *codigo;
        // Fields named here get a value by both ways of writing; the others are left unassigned
        // before Post and returned as null to InsertarFila.
        QList<QPair<QString, Variant>> valores;
    };
    // The cases go from the key alone, where every other column has to be completed, to a row with
    // all columns given. The full one has quotes, a comma and a bar in its text, a negative price,
    // and a date with a time: 45356.5 is 5 March 2024 at noon.
    const Caso casos[] = {
        {"SOLO", {}},
        {"PRECIO", {{QStringLiteral("PRECIO"), Variant(12.5)}, {QStringLiteral("UNIDADES"), Variant(QStringLiteral("7"))}}},
        {"TODO",
         {{QStringLiteral("NOMBRE"), Variant(QStringLiteral("Tornillo | M8, 'de 2,5'"))},
          {QStringLiteral("PRECIO"), Variant(-181.5)},
          {QStringLiteral("FECHA"), Variant::fromDateTime(45356.5)},
          {QStringLiteral("UNIDADES"), Variant(3)}}},
    };
    const QString fila = QStringLiteral("SELECT CASE WHEN NOMBRE IS NULL THEN 'nulo' ELSE '[' + NOMBRE + ']' END, "
                                        "COALESCE(CAST(PRECIO AS VARCHAR(20)), 'nulo'), COALESCE(CONVERT(VARCHAR(19), FECHA, 120), 'nulo'), "
                                        "COALESCE(CAST(UNIDADES AS VARCHAR(10)), 'nulo') FROM ARTICULO WHERE EMPRESA = %1 AND CODIGO = '%2'");
    // Each case writes its code twice, under company 5 through Post and under company 6 through
    // InsertarFila, so the two rows differ only in EMPRESA and the query leaves that out.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString codigo = QString::fromLatin1(c.codigo);
        t.Append();
        t.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(5);
        t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
        for (const auto &[nombre, valor] : c.valores) t.FieldByName(nombre)->SetValue(valor);
        t.Post();
        t.InsertarFila([&](const TField *campo) {
            if (campo->FieldName() == QLatin1String("EMPRESA")) return Variant(6);
            if (campo->FieldName() == QLatin1String("CODIGO")) return Variant(codigo);
            for (const auto &[nombre, valor] : c.valores)
                if (campo->FieldName() == nombre) return valor;
            return Variant::null();
        });
        const QStringList publicada = Columna(fila.arg(5).arg(codigo));
        ASSERT_EQ(publicada.size(), 1);
        // Without this check, two rows that both kept a null would compare equal and the test
        // would pass.
        EXPECT_FALSE(publicada.first().contains(QLatin1String("nulo"))) << publicada.first().toStdString();
        EXPECT_EQ(Columna(fila.arg(6).arg(codigo)), publicada);
    }
}

// The inserted row stays out of the rows the table holds until it reads them again; a row the
// server refuses (its key is taken) reaches the caller as the server's error and writes nothing.
TEST_F(KRMTableInsercionTest, TheRowShowsWhenReadAgainAndARefusalReachesTheCaller)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    t.Open();
    const auto valor = [](const QString &codigo, const QString &nombre) {
        // The inner function copies the code and the name, because it is called after the outer
        // one has returned and its arguments are gone.
        return [=](const TField *campo) {
            if (campo->FieldName() == QLatin1String("EMPRESA")) return Variant(1);
            if (campo->FieldName() == QLatin1String("CODIGO")) return Variant(codigo);
            if (campo->FieldName() == QLatin1String("NOMBRE")) return Variant(nombre);
            return Variant::null();
        };
    };
    // Three articles and company 2's ten make 13 rows, fewer than a window, so RecordCount covers
    // the whole table and grows to 14 after Refresh.
    const int filas = t.RecordCount();
    t.InsertarFila(valor(QStringLiteral("C004"), QStringLiteral("Nuevo")));
    EXPECT_EQ(t.RecordCount(), filas);
    // The row is written without Append, so the table never leaves browse state and there is
    // nothing to post or cancel.
    EXPECT_EQ(t.State(), TDataSetState::dsBrowse);
    t.Refresh();
    EXPECT_EQ(t.RecordCount(), filas + 1);
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C004"))}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("Nuevo"));

    try {
        // C002 of company 1 is already there, so the primary key refuses the row. The two checks
        // after the catch confirm that neither the server nor the loaded rows changed.
        t.InsertarFila(valor(QStringLiteral("C002"), QStringLiteral("Repetido")));
        ADD_FAILURE() << "a taken key was written";
    } catch (const EOleException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).toUpper().contains(QLatin1String("PRIMARY KEY"))) << e.what();
    }
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM ARTICULO WHERE NOMBRE = 'Repetido'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(t.RecordCount(), filas + 1);
}

// Rows inserted one after another with the same columns go into the table the keyed table is
// on now, also after it read its rows again: after it is opened on another table of other
// columns, the next row is written there with its own columns.
TEST_F(KRMTableInsercionTest, AfterOpeningAnotherTableTheRowsGoThere)
{
    LlenarArticulos(1);
    // The same columns as ARTICULO but in another order, so values placed by the first table's
    // column positions would end in the wrong columns.
    Ejecutar(QStringLiteral("CREATE TABLE ARTICULO2 (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, "
                            "PRECIO DECIMAL(12,4) NULL, NOMBRE VARCHAR(40) NULL, FECHA DATETIME NULL, UNIDADES INT NULL, "
                            "CONSTRAINT ARTICULO2_Clave1 PRIMARY KEY (EMPRESA, CODIGO))"));
    TKRMTable &t = Tabla();
    t.Open();
    const auto fila = [](const QString &codigo) {
        return [=](const TField *campo) {
            if (campo->FieldName() == QLatin1String("EMPRESA")) return Variant(9);
            if (campo->FieldName() == QLatin1String("CODIGO")) return Variant(codigo);
            if (campo->FieldName() == QLatin1String("PRECIO")) return Variant(2.5);
            return Variant::null();
        };
    };
    for (const char *codigo : {"A1", "A2", "A3"}) {
        t.InsertarFila(fila(QString::fromLatin1(codigo)));
        // Reading again between inserts makes sure that the next row still goes in correctly after
        // the table has reloaded its rows.
        t.Refresh();
    }
    // The same object is closed, renamed and opened again, so anything it kept from writing into
    // ARTICULO must not be used for ARTICULO2.
    t.Close();
    t.SetTableName(QStringLiteral("ARTICULO2"));
    t.Open();
    for (const char *codigo : {"B1", "B2"}) t.InsertarFila(fila(QString::fromLatin1(codigo)));
    // Asking for NOMBRE = '' also checks that the null from the callback was completed, since a
    // null name would not match.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 9 AND PRECIO = 2.5 AND NOMBRE = '' ORDER BY CODIGO")),
              (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT CODIGO FROM ARTICULO2 WHERE EMPRESA = 9 AND PRECIO = 2.5 AND NOMBRE = '' ORDER BY CODIGO")),
              (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
}

// Each keyed table made anew writes its rows into its own table with its own columns, whatever
// an earlier table of the same name wrote: one on a table of the same columns in another order,
// one on the table after it gained a column, one writing several rows at once.
TEST_F(KRMTableInsercionTest, ATableMadeAnewWritesItsRowsWithItsOwnColumns)
{
    Ejecutar(QStringLiteral("CREATE TABLE ARTICULO2 (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, "
                            "PRECIO DECIMAL(12,4) NULL, NOMBRE VARCHAR(40) NULL, FECHA DATETIME NULL, UNIDADES INT NULL, "
                            "CONSTRAINT ARTICULO2_Clave1 PRIMARY KEY (EMPRESA, CODIGO))"));
    const auto valor = [](const QString &codigo, double precio, const QString &color) {
        return [=](const TField *campo) {
            if (campo->FieldName() == QLatin1String("EMPRESA")) return Variant(9);
            if (campo->FieldName() == QLatin1String("CODIGO")) return Variant(codigo);
            if (campo->FieldName() == QLatin1String("PRECIO")) return Variant(precio);
            if (campo->FieldName() == QLatin1String("NOMBRE")) return Variant(QStringLiteral("N") + codigo);
            // The callback can answer for COLOR at any time, but the column only exists in
            // ARTICULO after the ALTER TABLE below.
            if (campo->FieldName() == QLatin1String("COLOR")) return Variant(color);
            return Variant::null();
        };
    };
    const auto escribir = [&](const QString &tabla, const QString &codigo, double precio, const QString &color = QString()) {
        // The pointer destroys the table at the end of each call, so every write starts from a new
        // object that has to find out the columns by itself.
        std::unique_ptr<TKRMTable> t(&Tabla(tabla));
        t->Open();
        t->InsertarFila(valor(codigo, precio, color));
    };
    escribir(QStringLiteral("ARTICULO"), QStringLiteral("A1"), 12.5);
    escribir(QStringLiteral("ARTICULO"), QStringLiteral("A2"), 3.35);
    escribir(QStringLiteral("ARTICULO2"), QStringLiteral("B1"), -181.5);
    // The column is added between two writes to the same table name: A3 must be written with
    // COLOR, although A1 and A2 went in without it.
    Ejecutar(QStringLiteral("ALTER TABLE ARTICULO ADD COLOR VARCHAR(10) NULL"));
    escribir(QStringLiteral("ARTICULO"), QStringLiteral("A3"), 2.5, QStringLiteral("Rojo"));
    {
        std::unique_ptr<TKRMTable> t(&Tabla());
        t->Open();
        // Rows are numbered from 0: row 0 becomes A4 at 1.25 and row 1 becomes A5 at 2.5.
        t->InsertarFilas(2, [&](qsizetype fila, const TField *campo) {
            return valor(QStringLiteral("A%1").arg(4 + fila), 1.25 * double(fila + 1), QStringLiteral("Azul"))(campo);
        });
    }
    // A1 and A2 read "nulo" because they were there before the column was added, and a new
    // nullable column leaves existing rows null.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CODIGO + '|' + NOMBRE + '|' + CAST(PRECIO AS VARCHAR(20)) + '|' + ISNULL(COLOR, 'nulo') "
                                     "FROM ARTICULO WHERE EMPRESA = 9 ORDER BY CODIGO")),
              (QStringList{QStringLiteral("A1|NA1|12.5000|nulo"), QStringLiteral("A2|NA2|3.3500|nulo"),
                           QStringLiteral("A3|NA3|2.5000|Rojo"), QStringLiteral("A4|NA4|1.2500|Azul"),
                           QStringLiteral("A5|NA5|2.5000|Azul")}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT CODIGO + '|' + NOMBRE + '|' + CAST(PRECIO AS VARCHAR(20)) FROM ARTICULO2 WHERE EMPRESA = 9")),
              (QStringList{QStringLiteral("B1|NB1|-181.5000")}));
}

// Rows written together are the rows InsertarFila writes one by one, however many statements
// they take: decimals, texts with quotes, dates and nulls completed alike.
TEST_F(KRMTableInsercionTest, RowsWrittenTogetherAreTheOnesWrittenOneByOne)
{
    TKRMTable &t = Tabla();
    t.Open();
    // Each sample lists its values in the order of the names below: price, name, date, units.
    // Between them they mix given values and nulls, with one sample all null and one giving the
    // units as text.
    const QList<QList<Variant>> muestras = {
        {Variant(12.5), Variant(QStringLiteral("Tornillo | M8, 'de 2,5'")), Variant::fromDateTime(45356.5), Variant(3)},
        {Variant::null(), Variant::null(), Variant::null(), Variant::null()},
        {Variant(-181.5), Variant(QStringLiteral("Tuerca")), Variant::null(), Variant(QStringLiteral("7"))},
        {Variant(2.5), Variant::null(), Variant::fromDateTime(45000), Variant::null()},
    };
    const QStringList nombres = {QStringLiteral("PRECIO"), QStringLiteral("NOMBRE"), QStringLiteral("FECHA"), QStringLiteral("UNIDADES")};
    // Enough rows for more than one statement of bound values.
    constexpr qsizetype kFilas = 1500;
    const auto valor = [&](int empresa, qsizetype fila, const TField *campo) {
        if (campo->FieldName() == QLatin1String("EMPRESA")) return Variant(empresa);
        // The row number is padded to five digits, F00000 to F01499, so sorting by code gives the
        // order of writing.
        if (campo->FieldName() == QLatin1String("CODIGO")) return Variant(QStringLiteral("F%1").arg(fila, 5, 10, QLatin1Char('0')));
        const qsizetype c = nombres.indexOf(campo->FieldName());
        // The samples repeat every four rows: row 5 takes sample 1, all nulls, and row 6 takes
        // sample 2, "Tuerca" at -181.5.
        return c < 0 ? Variant::null() : muestras.at(fila % muestras.size()).at(c);
    };
    for (qsizetype i = 0; i < kFilas; ++i) t.InsertarFila([&](const TField *campo) { return valor(5, i, campo); });
    // Starting at -1, a count that InsertarFilas never filled in would fail the check instead of
    // passing by chance.
    qsizetype escritas = -1;
    t.InsertarFilas(kFilas, [&](qsizetype fila, const TField *campo) { return valor(6, fila, campo); }, &escritas);
    EXPECT_EQ(escritas, kFilas);
    const QString filas = QStringLiteral("SELECT CODIGO + '|' + NOMBRE + '|' + CAST(PRECIO AS VARCHAR(20)) + '|' + CONVERT(VARCHAR(19), FECHA, 120) "
                                         "+ '|' + CAST(UNIDADES AS VARCHAR(10)) FROM ARTICULO WHERE EMPRESA = %1 ORDER BY CODIGO");
    const QStringList unaAUna = Columna(filas.arg(5));
    ASSERT_EQ(unaAUna.size(), kFilas);
    EXPECT_EQ(Columna(filas.arg(6)), unaAUna);
}

// A statement the server refuses (a key taken) writes none of its rows and its error reaches
// the caller; the rows of the statements before it stay written and are the ones counted.
TEST_F(KRMTableInsercionTest, ARefusedStatementWritesNoneOfItsRows)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    t.Open();
    struct Caso
    {
        const char *nombre;
        qsizetype filas;
        qsizetype repetida; // the row given the taken key C002
    };
    // In the first case row 1 of 3 has the taken key; in the second it is row 1400 of 1500, far
    // enough on for earlier statements to have been written.
    const Caso casos[] = {{"en la primera sentencia", 3, 1}, {"en una sentencia posterior", 1500, 1400}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the rows the previous case may have left, so the count below belongs to this
        // case alone and its R codes are free.
        Ejecutar(QStringLiteral("DELETE FROM ARTICULO WHERE EMPRESA = 1 AND CODIGO LIKE 'R%'"));
        qsizetype escritas = -1;
        try {
            t.InsertarFilas(
                c.filas,
                [&](qsizetype fila, const TField *campo) {
                    if (campo->FieldName() == QLatin1String("EMPRESA")) return Variant(1);
                    if (campo->FieldName() == QLatin1String("CODIGO"))
                        return Variant(fila == c.repetida ? QStringLiteral("C002") : QStringLiteral("R%1").arg(fila, 5, 10, QLatin1Char('0')));
                    if (campo->FieldName() == QLatin1String("PRECIO")) return Variant(12.5);
                    return Variant::null();
                },
                &escritas);
            ADD_FAILURE() << "a taken key was written";
        } catch (const EOleException &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).toUpper().contains(QLatin1String("PRIMARY KEY"))) << e.what();
        }
        EXPECT_GE(escritas, 0);
        // Rows go in by number, so at most those before the repeated one can be counted: no more
        // than 1 in the first case and 1400 in the second.
        EXPECT_LT(escritas, c.repetida + 1);
        const QStringList escritos = Columna(QStringLiteral("SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 1 AND CODIGO LIKE 'R%' ORDER BY CODIGO"));
        ASSERT_EQ(escritos.size(), escritas);
        // The written rows must be the first ones without gaps: with 700 counted, for example, the
        // last code would be R00699.
        if (!escritos.isEmpty()) EXPECT_EQ(escritos.last(), QStringLiteral("R%1").arg(escritas - 1, 5, 10, QLatin1Char('0')));
        // The existing C002 keeps its own name, so the refused row did not replace it.
        EXPECT_EQ(Columna(QStringLiteral("SELECT NOMBRE FROM ARTICULO WHERE EMPRESA = 1 AND CODIGO = 'C002'")),
                  QStringList{QStringLiteral("Articulo 002")});
    }
}

// Rows written together after the table read its rows again go into the same table; after it
// is opened on another table of other columns, into that one with its own columns.
TEST_F(KRMTableInsercionTest, RowsWrittenTogetherGoIntoTheTableOpenNow)
{
    LlenarArticulos(1);
    // This table has no FECHA or UNIDADES: a row takes four values here and not the six of
    // ARTICULO, and price comes before name.
    Ejecutar(QStringLiteral("CREATE TABLE ARTICULO2 (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, "
                            "PRECIO DECIMAL(12,4) NULL, NOMBRE VARCHAR(40) NULL, "
                            "CONSTRAINT ARTICULO2_Clave1 PRIMARY KEY (EMPRESA, CODIGO))"));
    TKRMTable &t = Tabla();
    t.Open();
    const auto escribir = [&](const QString &prefijo) {
        t.InsertarFilas(3, [&](qsizetype fila, const TField *campo) {
            if (campo->FieldName() == QLatin1String("EMPRESA")) return Variant(9);
            if (campo->FieldName() == QLatin1String("CODIGO")) return Variant(prefijo + QString::number(fila));
            // The price depends on the row number, 12.5, 25 and 37.5, so values swapped between
            // rows of one statement would show in the result.
            if (campo->FieldName() == QLatin1String("PRECIO")) return Variant(12.5 * double(fila + 1));
            if (campo->FieldName() == QLatin1String("NOMBRE")) return Variant(prefijo);
            return Variant::null();
        });
    };
    escribir(QStringLiteral("A"));
    // The B rows have the same number and columns as the A rows, with a Refresh between them; the
    // C rows then repeat that shape on another table.
    t.Refresh();
    escribir(QStringLiteral("B"));
    t.Close();
    t.SetTableName(QStringLiteral("ARTICULO2"));
    t.Open();
    escribir(QStringLiteral("C"));
    EXPECT_EQ(Columna(QStringLiteral("SELECT CODIGO + '|' + NOMBRE + '|' + CAST(PRECIO AS VARCHAR(20)) FROM ARTICULO WHERE EMPRESA = 9 ORDER BY CODIGO")),
              (QStringList{QStringLiteral("A0|A|12.5000"), QStringLiteral("A1|A|25.0000"), QStringLiteral("A2|A|37.5000"),
                           QStringLiteral("B0|B|12.5000"), QStringLiteral("B1|B|25.0000"), QStringLiteral("B2|B|37.5000")}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT CODIGO + '|' + NOMBRE + '|' + CAST(PRECIO AS VARCHAR(20)) FROM ARTICULO2 WHERE EMPRESA = 9 ORDER BY CODIGO")),
              (QStringList{QStringLiteral("C0|C|12.5000"), QStringLiteral("C1|C|25.0000"), QStringLiteral("C2|C|37.5000")}));
}

// Rows written together in turns of several sizes and columns each go in whole, with their own
// values, into the table open at the time: the turns before another table was opened write
// nothing into it.
TEST_F(KRMTableInsercionTest, RowsWrittenInTurnsOfSeveralShapesGoIntoTheTableOpenNow)
{
    Ejecutar(QStringLiteral("CREATE TABLE ARTICULO2 (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, "
                            "PRECIO DECIMAL(12,4) NULL, NOMBRE VARCHAR(40) NULL, "
                            "CONSTRAINT ARTICULO2_Clave1 PRIMARY KEY (EMPRESA, CODIGO))"));
    TKRMTable &t = Tabla();
    t.Open();
    // Each turn varies two things: how many rows it writes, and whether NOMBRE is given or
    // returned as null. The prefix marks the turn both in the code and in the name.
    const auto escribir = [&](const QString &prefijo, qsizetype filas, bool conNombre) {
        t.InsertarFilas(filas, [&](qsizetype fila, const TField *campo) {
            if (campo->FieldName() == QLatin1String("EMPRESA")) return Variant(9);
            if (campo->FieldName() == QLatin1String("CODIGO")) return Variant(prefijo + QString::number(fila));
            // Prices rise by 12.5 from -181.5, so rows 0, 1 and 2 hold -181.5, -169 and -156.5.
            if (campo->FieldName() == QLatin1String("PRECIO")) return Variant(-181.5 + 12.5 * double(fila));
            if (campo->FieldName() == QLatin1String("NOMBRE") && conNombre) return Variant(prefijo);
            return Variant::null();
        });
    };
    escribir(QStringLiteral("A"), 2, true);
    escribir(QStringLiteral("B"), 3, true);
    escribir(QStringLiteral("C"), 2, false);
    // D repeats the shape of A, two rows with a name, after turns of other shapes, so whatever was
    // used for A must still give the right rows.
    escribir(QStringLiteral("D"), 2, true);
    escribir(QStringLiteral("E"), 3, false);
    t.Close();
    t.SetTableName(QStringLiteral("ARTICULO2"));
    t.Open();
    // F, G and H repeat the shapes of B, A and C, now on a table with fewer columns; a statement
    // kept for ARTICULO with the same row count would not fit.
    escribir(QStringLiteral("F"), 3, true);
    escribir(QStringLiteral("G"), 2, true);
    escribir(QStringLiteral("H"), 2, false);
    const QString filas = QStringLiteral("SELECT CODIGO + '|' + NOMBRE + '|' + CAST(PRECIO AS VARCHAR(20)) FROM %1 "
                                         "WHERE EMPRESA = 9 ORDER BY CODIGO");
    // C and E show nothing between the bars: their null names were stored as empty text. A null
    // would have made the whole joined text null.
    EXPECT_EQ(Columna(filas.arg(QStringLiteral("ARTICULO"))),
              (QStringList{QStringLiteral("A0|A|-181.5000"), QStringLiteral("A1|A|-169.0000"), QStringLiteral("B0|B|-181.5000"),
                           QStringLiteral("B1|B|-169.0000"), QStringLiteral("B2|B|-156.5000"), QStringLiteral("C0||-181.5000"),
                           QStringLiteral("C1||-169.0000"), QStringLiteral("D0|D|-181.5000"), QStringLiteral("D1|D|-169.0000"),
                           QStringLiteral("E0||-181.5000"), QStringLiteral("E1||-169.0000"), QStringLiteral("E2||-156.5000")}));
    EXPECT_EQ(Columna(filas.arg(QStringLiteral("ARTICULO2"))),
              (QStringList{QStringLiteral("F0|F|-181.5000"), QStringLiteral("F1|F|-169.0000"), QStringLiteral("F2|F|-156.5000"),
                           QStringLiteral("G0|G|-181.5000"), QStringLiteral("G1|G|-169.0000"), QStringLiteral("H0||-181.5000"),
                           QStringLiteral("H1||-169.0000")}));
}

} // namespace
