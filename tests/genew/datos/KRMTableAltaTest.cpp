// Keyed table: what a caller sees after appending a row — the fields, the current row, the
// table's edges, the window's rows and the rows the next moves visit — after Post and after
// Cancel, one row or several in a row, on an empty table, under a range, and with searches.
#include "KRMTablePrueba.h"

#include <functional>

namespace {

class KRMTableAltaTest : public KRMTablePrueba
{
protected:
    // Appends the row (EMPRESA, CODIGO) with a price and posts it.
    static void Alta(TKRMTable &t, int empresa, const QString &codigo)
    {
        t.Append();
        t.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
        t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
        t.FieldByName(QStringLiteral("PRECIO"))->SetAsFloat(12.5);
        t.Post();
    }

    // Every key from the current row back to the real beginning, with Prior.
    static QStringList RecorrerHastaElPrincipio(TKRMTable &t)
    {
        QStringList out;
        while (!t.Bof()) {
            out << Clave(t);
            t.Prior();
        }
        return out;
    }

    static double Precio(TKRMTable &t) { return t.FieldByName(QStringLiteral("PRECIO"))->AsFloat(); }
};

// A row appended and cancelled: the table stands on its last row, with the last window.
TEST_F(KRMTableAltaTest, CancelledRowLeavesTheTableOnItsLastRow)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    ASSERT_EQ(Clave(t), QStringLiteral("1/C001"));
    t.Append();
    EXPECT_EQ(t.State(), TDataSetState::dsInsert);
    t.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(1);
    t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("C030A"));
    t.Cancel();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    EXPECT_EQ(t.RecordCount(), 50);
    EXPECT_FALSE(t.Eof());
    EXPECT_FALSE(t.Bof());
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C009"));
    t.Next();
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), QStringList{QStringLiteral("70")});

    // Cancelled from a row in the middle, and asked at once for the next row.
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C020"))}));
    t.Append();
    t.Cancel();
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C020"))}));
    t.Append();
    t.Cancel();
    EXPECT_EQ(RecorrerHastaElPrincipio(t).mid(0, 3),
              (QStringList{QStringLiteral("2/C010"), QStringLiteral("2/C009"), QStringLiteral("2/C008")}));
}

// A row posted stays current after the table's last window, whatever its key: the window is
// the last one with the new row after it, which the moves inside the window visit in that
// order; past the window's ends they read the table in key order.
TEST_F(KRMTableAltaTest, PostedRowFollowsTheLastWindow)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    Alta(t, 1, QStringLiteral("C030A"));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));
    EXPECT_DOUBLE_EQ(Precio(t), 12.5);
    EXPECT_EQ(t.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(t.RecordCount(), 51);
    EXPECT_EQ(t.RecNo(), 51);
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));
    // The window's first row is the last window's: C021 of company 1, and before it C020.
    t.MoveBy(-50);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C021"));
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C020"));
    EXPECT_FALSE(t.Bof());
    t.First();
    const QStringList todas = RecorrerHastaElFinal(t);
    ASSERT_EQ(todas.size(), 71);
    EXPECT_EQ(todas.mid(29, 3),
              (QStringList{QStringLiteral("1/C030"), QStringLiteral("1/C030A"), QStringLiteral("1/C031")}));
}

// Asked whether it stands at the end right after the post, the table then looks for rows
// after the new one by its key.
TEST_F(KRMTableAltaTest, EdgesAskedAfterThePostThenNextReadsOnByKey)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    Alta(t, 1, QStringLiteral("C030A"));
    EXPECT_FALSE(t.Eof());
    EXPECT_FALSE(t.Bof());
    t.Next();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C031"));
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));

    // The same at the table's real end: no rows follow.
    Alta(t, 3, QStringLiteral("C001"));
    EXPECT_FALSE(t.Eof());
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("3/C001"));
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
}

// Two rows appended in a row: the second one follows the last window read with the first one
// in the table.
TEST_F(KRMTableAltaTest, TwoAppendsInARow)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    Alta(t, 1, QStringLiteral("C030A"));
    Alta(t, 1, QStringLiteral("C015A"));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C015A"));
    EXPECT_EQ(t.RecordCount(), 51);
    t.MoveBy(-50);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C022"));
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C023"));
    t.MoveBy(49);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C015A"));
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), QStringList{QStringLiteral("72")});

    // Then a third one after the table's last key, and a fourth cancelled: the last row of the
    // table with all three, in the window that held the third one (it reached the table's end
    // in key order, so it is not read again).
    Alta(t, 3, QStringLiteral("C001"));
    t.Append();
    t.Cancel();
    EXPECT_EQ(Clave(t), QStringLiteral("3/C001"));
    EXPECT_EQ(t.RecordCount(), 51);
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
}

// Rows appended one after another in key order after the table's last row (a work table
// filled in order) read the last window once: each new row follows the one before in the
// window and the walk back meets them all in order. A row whose key goes before the last
// one, an edit that changes the key and a row another connection added make the next append
// read the last window again.
TEST_F(KRMTableAltaTest, RowsAppendedInKeyOrderReadTheLastWindowOnce)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    const int desde = int(t.RegistroSentencias().size());
    for (const char *codigo : {"C011", "C012", "C013"}) Alta(t, 2, QString::fromLatin1(codigo));
    EXPECT_EQ(Cuenta(t, QStringLiteral("DESC"), desde), 1);
    EXPECT_EQ(t.RecordCount(), 53);
    const QStringList atras = RecorrerHastaElPrincipio(t);
    ASSERT_EQ(atras.size(), 73);
    EXPECT_EQ(atras.mid(0, 5), (QStringList{QStringLiteral("2/C013"), QStringLiteral("2/C012"), QStringLiteral("2/C011"),
                                            QStringLiteral("2/C010"), QStringLiteral("2/C009")}));

    // A table that goes on appending holds no more than two windows of rows: it reads the last
    // window again when it has them.
    t.Last();
    for (int i = 100; i < 220; ++i) {
        Alta(t, 2, QStringLiteral("C%1").arg(i));
        ASSERT_LT(t.RecordCount(), 101);
    }
    EXPECT_EQ(Clave(t), QStringLiteral("2/C219"));
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C218"));

    int siguiente = 0;
    const auto lecturasDe = [&](const std::function<void()> &antes) {
        t.Last();
        Alta(t, 3, QStringLiteral("A%1").arg(++siguiente, 3, 10, QLatin1Char('0')));
        antes();
        const int n = int(t.RegistroSentencias().size());
        t.Append();
        t.Cancel();
        return Cuenta(t, QStringLiteral("DESC"), n);
    };
    EXPECT_EQ(lecturasDe([] {}), 0);
    // Its key goes before the last row's.
    EXPECT_EQ(lecturasDe([&] { Alta(t, 1, QStringLiteral("C030A")); }), 1);
    EXPECT_EQ(Clave(t), QStringLiteral("3/A002"));
    // An edit of the key, and one of another column.
    EXPECT_EQ(lecturasDe([&] {
                  t.Edit();
                  t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("A003Z"));
                  t.Post();
              }),
              1);
    EXPECT_EQ(lecturasDe([&] {
                  t.Edit();
                  t.FieldByName(QStringLiteral("PRECIO"))->SetAsFloat(2.5);
                  t.Post();
              }),
              0);
    // Its key differs from the last one first in a small letter against a digit: the order is
    // not taken for certain.
    EXPECT_EQ(lecturasDe([&] { Alta(t, 3, QStringLiteral("A00x")); }), 1);
    // Another connection's row is seen once the table reads again.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE, PRECIO, UNIDADES) VALUES (4, 'B001', 'x', 1, 1)"));
    t.Refresh();
    t.Append();
    t.Cancel();
    EXPECT_EQ(Clave(t), QStringLiteral("4/B001"));
}

// A table with fewer rows than a window: the window is the whole table and the new row, and
// moving back past its first row reaches the beginning.
TEST_F(KRMTableAltaTest, SmallTableHoldsEveryRowAndTheNewOne)
{
    LlenarArticulos(5);
    TKRMTable &t = Tabla();
    t.Open();
    Alta(t, 1, QStringLiteral("C003A"));
    EXPECT_EQ(t.RecordCount(), 16);
    const QStringList atras = RecorrerHastaElPrincipio(t);
    ASSERT_EQ(atras.size(), 16);
    EXPECT_EQ(atras.first(), QStringLiteral("1/C003A"));
    EXPECT_EQ(atras.mid(1, 2), (QStringList{QStringLiteral("2/C010"), QStringLiteral("2/C009")}));
    EXPECT_EQ(atras.last(), QStringLiteral("1/C001"));
}

// On an empty table: the new row is the only one; cancelled, the table is empty again.
TEST_F(KRMTableAltaTest, AppendOnAnEmptyTable)
{
    TKRMTable &t = Tabla();
    t.Open();
    ASSERT_TRUE(t.IsEmpty());
    t.Append();
    t.Cancel();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    Alta(t, 1, QStringLiteral("C001"));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_FALSE(t.IsEmpty());
    t.Next();
    EXPECT_TRUE(t.Eof());
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
    Alta(t, 1, QStringLiteral("C000"));
    EXPECT_EQ(t.RecordCount(), 2);
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
}

// Under a range the last window is the range's, and the new row follows it.
TEST_F(KRMTableAltaTest, AppendUnderARange)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    t.SetRange({TVarRec(1), TVarRec(QStringLiteral("C010"))}, {TVarRec(1), TVarRec(QStringLiteral("C020"))});
    ASSERT_EQ(Clave(t), QStringLiteral("1/C010"));
    Alta(t, 1, QStringLiteral("C015A"));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C015A"));
    EXPECT_EQ(t.RecordCount(), 12);
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C020"));
    t.Append();
    t.Cancel();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C020"));
    EXPECT_EQ(t.RecordCount(), 12);
    t.First();
    const QStringList rango = RecorrerHastaElFinal(t);
    EXPECT_EQ(rango.size(), 12);
    EXPECT_EQ(rango.mid(5, 3),
              (QStringList{QStringLiteral("1/C015"), QStringLiteral("1/C015A"), QStringLiteral("1/C016")}));
}

// Searches after a post: a key in the last window is found there, one outside it is read,
// and the new row itself is found where it stands.
TEST_F(KRMTableAltaTest, SearchesAfterThePost)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    Alta(t, 1, QStringLiteral("C030A"));
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C030A"))}));
    EXPECT_EQ(t.RecNo(), 51);
    ASSERT_TRUE(t.FindKey({Variant(2), Variant(QStringLiteral("C005"))}));
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C006"));
    t.MoveBy(4);
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));
    Alta(t, 1, QStringLiteral("C040A"));
    ASSERT_TRUE(t.Locate(QStringLiteral("EMPRESA;CODIGO"),
                         Variant::fromArray({Variant(1), Variant(QStringLiteral("C030"))})));
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));
    Alta(t, 1, QStringLiteral("C050A"));
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C003"))}));
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C004"));
    EXPECT_FALSE(t.FindKey({Variant(1), Variant(QStringLiteral("C003B"))}));
}

// The run's way with a row: posted, found again by its key, edited and posted again; then the
// window is still the last one with the row after it.
TEST_F(KRMTableAltaTest, PostedRowFoundAgainAndEdited)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    Alta(t, 1, QStringLiteral("C030A"));
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C030A"))}));
    t.Edit();
    t.FieldByName(QStringLiteral("UNIDADES"))->SetAsInteger(7);
    t.Post();
    EXPECT_EQ(Columna(QStringLiteral("SELECT UNIDADES FROM ARTICULO WHERE CODIGO = 'C030A'")),
              QStringList{QStringLiteral("7")});
    EXPECT_EQ(t.FieldByName(QStringLiteral("UNIDADES"))->AsInteger(), 7);
    EXPECT_EQ(t.RecordCount(), 51);
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    t.Next();
    EXPECT_EQ(t.FieldByName(QStringLiteral("UNIDADES"))->AsInteger(), 7);
}

// Asked for its rows while the row is still being appended, the table counts the last window;
// the row then posts with the values given before, and the columns not given keep their
// defaults.
TEST_F(KRMTableAltaTest, RowsCountedWhileTheRowIsBeingAppended)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(1);
    t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("C030A"));
    EXPECT_EQ(t.RecordCount(), 50);
    EXPECT_FALSE(t.IsEmpty());
    EXPECT_EQ(t.State(), TDataSetState::dsInsert);
    t.FieldByName(QStringLiteral("PRECIO"))->SetAsFloat(-181.5);
    t.Post();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));
    EXPECT_EQ(t.RecordCount(), 51);
    EXPECT_EQ(Columna(QStringLiteral("SELECT PRECIO FROM ARTICULO WHERE CODIGO = 'C030A'")).size(), 1);
    EXPECT_DOUBLE_EQ(Precio(t), -181.5);
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
}

// Refreshed, or with the new row deleted, right after the post.
TEST_F(KRMTableAltaTest, RefreshAndDeleteAfterThePost)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    Alta(t, 1, QStringLiteral("C030A"));
    t.Refresh();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));
    EXPECT_EQ(t.RecordCount(), 50);
    t.MoveBy(-50);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C022"));

    Alta(t, 2, QStringLiteral("C005A"));
    t.Delete();
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), QStringList{QStringLiteral("71")});
    EXPECT_EQ(Clave(t), QStringLiteral("2/C006"));
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C005"));
}

// A platform bookmark of the new row, taken after the post, brings the table back to it.
TEST_F(KRMTableAltaTest, BookmarkOfThePostedRow)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    Alta(t, 1, QStringLiteral("C030A"));
    const TBookmark marca = t.TDataSet::GetBookmark();
    t.Prior();
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C009"));
    t.TDataSet::GotoBookmark(marca);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030A"));
    EXPECT_EQ(t.RecNo(), 51);
}

} // namespace
