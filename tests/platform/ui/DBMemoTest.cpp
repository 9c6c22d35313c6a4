#include "DBPrueba.h"

#include "platform/ui/DBMemo.h"

using DBMemo = ControlesDatos;

TEST_F(DBMemo, ShowsTheMemoAndWritesItWhenTheDataSetPosts)
{
    TDBMemo memo;
    memo.SetDataSource(fuente.get());
    memo.SetDataField(QStringLiteral("Notas"));
    EXPECT_EQ(memo.Text(), "nota Tornillo");
    memo.selectAll();
    Teclear(&memo, QStringLiteral("dos"));
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(memo.Modified());
    ds->Post();
    EXPECT_EQ(Campo("Notas")->AsString(), "dos");
    ds->Next();
    EXPECT_EQ(memo.Text(), "nota Tuerca");
}

TEST_F(DBMemo, EscapeAndCancelDropThePendingText)
{
    TDBMemo memo;
    memo.SetDataSource(fuente.get());
    memo.SetDataField(QStringLiteral("Notas"));
    memo.selectAll();
    Teclear(&memo, QStringLiteral("x"));
    Tecla(&memo, Qt::Key_Escape);
    EXPECT_EQ(memo.Text(), "nota Tornillo");
    memo.selectAll();
    Teclear(&memo, QStringLiteral("y"));
    ds->Cancel();
    EXPECT_EQ(memo.Text(), "nota Tornillo");
    EXPECT_FALSE(memo.Modified());
}

TEST_F(DBMemo, ReadOnlyMemoDoesNotEdit)
{
    TDBMemo memo;
    memo.SetDataSource(fuente.get());
    memo.SetDataField(QStringLiteral("Notas"));
    memo.SetReadOnly(true);
    Teclear(&memo, QStringLiteral("x"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(memo.Text(), "nota Tornillo");
}

TEST_F(DBMemo, TheFieldsTextHandlersGiveAndTakeTheText)
{
    Campo("Notas")->OnGetText = [](TField *f, QString &texto, bool) { texto = f->AsString().toUpper(); };
    Campo("Notas")->OnSetText = [](TField *f, const QString &texto) { f->SetAsString(texto + QStringLiteral("!")); };
    TDBMemo memo;
    memo.SetDataSource(fuente.get());
    memo.SetDataField(QStringLiteral("Notas"));
    EXPECT_EQ(memo.Text(), "NOTA TORNILLO");
    memo.selectAll();
    Teclear(&memo, QStringLiteral("dos"));
    ds->Post();
    EXPECT_EQ(Campo("Notas")->AsString(), "dos!");
    Campo("Notas")->OnGetText = nullptr;
    Campo("Notas")->OnSetText = nullptr;
}
