// Keyed table: the platform data set's bookmarks (what a grid's selected rows hold) name the
// same rows after the table reads other windows, and reach rows outside the loaded window.
#include "KRMTablePrueba.h"

#include "platform/db/BookmarkList.h"

#include <functional>

namespace {

class KRMTableMarcadoresTest : public KRMTablePrueba
{
protected:
    // Selects the rows of those keys ("EMPRESA/CODIGO") as a grid does, through the data set.
    void Seleccionar(TKRMTable &t, TBookmarkList &seleccion, const QStringList &claves)
    {
        for (const QString &c : claves) {
            ASSERT_TRUE(t.FindKey({Variant(c.section(u'/', 0, 0)), Variant(c.section(u'/', 1))})) << c.toStdString();
            seleccion.SetCurrentRowSelected(true);
        }
    }

    // The keys of the selected rows, read as callers do: BookmarkValid, then GotoBookmark, both
    // through a TDataSet pointer.
    static QStringList LeerSeleccion(TKRMTable &t, const TBookmarkList &seleccion)
    {
        TDataSet *ds = &t;
        QStringList out;
        for (int i = 0; i < seleccion.Count(); ++i) {
            if (!ds->BookmarkValid(seleccion.Items(i))) {
                out << QStringLiteral("<invalid>");
                continue;
            }
            ds->GotoBookmark(seleccion.Items(i));
            out << Clave(t);
        }
        return out;
    }
};

struct Movimiento
{
    const char *nombre;
    std::function<void(TKRMTable &)> mover;
};

TEST_F(KRMTableMarcadoresTest, SelectedRowsSurviveEveryNewWindow)
{
    const QList<Movimiento> movimientos{
        {"First after Last", [](TKRMTable &t) { t.Last(); t.First(); }},
        {"Last", [](TKRMTable &t) { t.Last(); }},
        {"Next past the window", [](TKRMTable &t) {
             t.First();
             for (int i = 0; i < 50; ++i) t.Next();
         }},
        {"Prior past the window", [](TKRMTable &t) {
             t.Last();
             for (int i = 0; i < 50; ++i) t.Prior();
         }},
        {"FindKey far away", [](TKRMTable &t) { t.FindKey({Variant(1), Variant(QStringLiteral("C250"))}); }},
        {"FindNearest", [](TKRMTable &t) { t.FindNearest({Variant(1), Variant(QStringLiteral("C2"))}); }},
        {"Refresh", [](TKRMTable &t) { t.Refresh(); }},
        {"Refresh after Last", [](TKRMTable &t) { t.Last(); t.Refresh(); }},
    };
    LlenarArticulos(300);
    for (const Movimiento &m : movimientos) {
        SCOPED_TRACE(m.nombre);
        TKRMTable &t = Tabla();
        t.Open();
        TBookmarkList seleccion(&t);
        // two rows of the first window, one of a middle window and the real last row
        Seleccionar(t, seleccion, {"1/C002", "1/C003", "1/C150", "2/C010"});
        ASSERT_EQ(seleccion.Count(), 4);
        const QStringList antes = LeerSeleccion(t, seleccion);
        ASSERT_EQ(antes, (QStringList{"1/C002", "1/C003", "1/C150", "2/C010"}));
        m.mover(t);
        EXPECT_EQ(LeerSeleccion(t, seleccion), antes);
        // a second reading, after the windows the first one read, finds them again
        t.First();
        EXPECT_EQ(LeerSeleccion(t, seleccion), antes);
        // the selection still recognises each selected row and no other
        for (int i = 0; i < seleccion.Count(); ++i) {
            static_cast<TDataSet &>(t).GotoBookmark(seleccion.Items(i));
            EXPECT_TRUE(seleccion.CurrentRowSelected()) << Clave(t).toStdString();
        }
        ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C004"))}));
        EXPECT_FALSE(seleccion.CurrentRowSelected());
    }
}

TEST_F(KRMTableMarcadoresTest, SelectingAgainAfterNewWindowsKeepsOneItemPerRow)
{
    LlenarArticulos(300);
    TKRMTable &t = Tabla();
    t.Open();
    TBookmarkList seleccion(&t);
    Seleccionar(t, seleccion, {"1/C002", "2/C005"});
    t.First();
    // rows met again in other windows are the same rows: selecting twice is once, and
    // unselecting removes the one item
    Seleccionar(t, seleccion, {"2/C005", "1/C002", "1/C280"});
    EXPECT_EQ(seleccion.Count(), 3);
    t.Last();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C002"))}));
    seleccion.SetCurrentRowSelected(false);
    QStringList leidas = LeerSeleccion(t, seleccion);
    leidas.sort();
    EXPECT_EQ(leidas, (QStringList{"1/C280", "2/C005"}));
}

TEST_F(KRMTableMarcadoresTest, BookmarksKeepNamingTheSameRowInWindowsOfOtherSizes)
{
    LlenarArticulos(300);
    TKRMTable &t = Tabla();
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C040"))}));
    TDataSet *ds = &t;
    const TBookmark marca = ds->GetBookmark();
    // a block of a thousand read from C040 on, then the last window, then the first
    for (int i = 0; i < 20; ++i) t.Next();
    t.Last();
    t.First();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C040"))}));
    EXPECT_EQ(ds->CompareBookmarks(ds->GetBookmark(), marca), 0);
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C041"))}));
    EXPECT_NE(ds->CompareBookmarks(ds->GetBookmark(), marca), 0);
}

// Walking through a table keeps only its window: the rows remembered are those whose bookmarks
// were handed out, and they stay reachable however far the table moved.
TEST_F(KRMTableMarcadoresTest, WalkingRemembersOnlyRowsWhoseBookmarksWereTaken)
{
    LlenarArticulos(300);
    TKRMTable &t = Tabla();
    t.Open();
    TDataSet *ds = &t;
    for (int i = 0; i < 120; ++i) t.Next(); // past the first window
    ASSERT_EQ(Clave(t), QStringLiteral("1/C121"));
    EXPECT_EQ(t.MarcadoresRecordados(), 0);
    EXPECT_FALSE(ds->BookmarkOfRecNo(1).isEmpty()); // read to compare, not handed out
    EXPECT_EQ(t.MarcadoresRecordados(), 0);
    const TBookmark marca = ds->GetBookmark();
    EXPECT_EQ(ds->GetBookmark(), marca);
    EXPECT_EQ(t.MarcadoresRecordados(), 1);
    RecorrerHastaElFinal(t);
    t.First();
    EXPECT_EQ(t.MarcadoresRecordados(), 1);
    ASSERT_TRUE(ds->BookmarkValid(marca));
    ds->GotoBookmark(marca);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C121"));
}

TEST_F(KRMTableMarcadoresTest, RowsNoLongerInTheTableOrItsRangeAreNotSelected)
{
    LlenarArticulos(120);
    // a row deleted through the table
    {
        TKRMTable &t = Tabla();
        t.Open();
        TBookmarkList seleccion(&t);
        Seleccionar(t, seleccion, {"1/C002", "1/C003"});
        ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C002"))}));
        t.Delete();
        t.Last();
        EXPECT_EQ(LeerSeleccion(t, seleccion), (QStringList{"<invalid>", "1/C003"}));
        EXPECT_TRUE(seleccion.Refresh());
        EXPECT_EQ(seleccion.Count(), 1);
    }
    // a range that leaves the selected rows out, and a closed table
    {
        TKRMTable &t = Tabla();
        t.Open();
        TBookmarkList seleccion(&t);
        Seleccionar(t, seleccion, {"1/C010", "2/C003"});
        t.SetRange({TVarRec(2)}, {TVarRec(2)});
        EXPECT_EQ(LeerSeleccion(t, seleccion), (QStringList{"<invalid>", "<invalid>"}));
        t.CancelRange();
        Seleccionar(t, seleccion, {"1/C010"});
        t.Close();
        t.Open();
        TDataSet *ds = &t;
        for (int i = 0; i < seleccion.Count(); ++i) EXPECT_FALSE(ds->BookmarkValid(seleccion.Items(i)));
    }
}

TEST_F(KRMTableMarcadoresTest, RowsSharingAKeyOfANonUniqueIndexKeepTheirOwnBookmarks)
{
    LlenarArticulos(20);
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET NOMBRE = 'Igual' WHERE EMPRESA = 1 AND CODIGO IN ('C004', 'C007', 'C012')"));
    TKRMTable &t = Tabla();
    t.SetIndexName(QStringLiteral("Nombre"));
    t.Open();
    ASSERT_FALSE(t.EsIndiceUnico());
    TDataSet *ds = &t;
    TBookmarkList seleccion(&t);
    for (const char *codigo : {"C012", "C004"}) {
        ASSERT_TRUE(ds->Locate(QStringLiteral("EMPRESA;CODIGO"), Variant::fromArray({Variant(1), Variant(codigo)})));
        seleccion.SetCurrentRowSelected(true);
    }
    ASSERT_EQ(seleccion.Count(), 2);
    t.Refresh();
    t.Last();
    t.First();
    QStringList leidas = LeerSeleccion(t, seleccion);
    leidas.sort();
    EXPECT_EQ(leidas, (QStringList{"1/C004", "1/C012"}));
}

TEST_F(KRMTableMarcadoresTest, PostedRowsKeepTheirBookmarksAcrossWindows)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    TDataSet *ds = &t;
    t.Append();
    t.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(1);
    t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("C0005"));
    t.Post();
    ASSERT_EQ(Clave(t), QStringLiteral("1/C0005"));
    const TBookmark nueva = ds->GetBookmark();
    // an edited key: the row's bookmark follows it
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C060"))}));
    const TBookmark editada = ds->GetBookmark();
    t.Edit();
    t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("C1000"));
    t.Post();
    t.Last();
    t.First();
    ASSERT_TRUE(ds->BookmarkValid(nueva));
    ds->GotoBookmark(nueva);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C0005"));
    ASSERT_TRUE(ds->BookmarkValid(editada));
    ds->GotoBookmark(editada);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C1000"));
}

} // namespace
