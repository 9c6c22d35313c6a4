/*
 * Tests a memo box bound through a data source to the Notas field of the shared two-row data set.
 * Keys typed into the box put the data set into edit state, but the text stays pending in the box
 * until Post takes it into the field; Escape or Cancel brings the field's text back. Read-only
 * state, the field's text handlers and line ends are checked along that same path.
 */
#include "DBPrueba.h"

#include "platform/ui/DBMemo.h"

#include <QTextBlock>

using DBMemo = ControlesDatos;

TEST_F(DBMemo, ShowsTheMemoAndWritesItWhenTheDataSetPosts)
{
    TDBMemo memo;
    memo.SetDataSource(fuente.get());
    memo.SetDataField(QStringLiteral("Notas"));
    EXPECT_EQ(memo.Text(), "nota Tornillo");
    // With everything selected, the typed keys replace the old text, so the field ends as "dos"
    // and not as a mix with "nota Tornillo".
    memo.selectAll();
    Teclear(&memo, QStringLiteral("dos"));
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(memo.Modified());
    ds->Post();
    EXPECT_EQ(Campo("Notas")->AsString(), "dos");
    ds->Next();
    EXPECT_EQ(memo.Text(), "nota Tuerca");
}

// The pending text is dropped by two routes: Escape goes to the box as a key, while Cancel is
// called on the data set and has to reach the box from there.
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
    // The key must be refused before it starts an edit, so the state is checked as well as the
    // text.
    Teclear(&memo, QStringLiteral("x"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(memo.Text(), "nota Tornillo");
}

// The box's read-only state follows the field and the data set each time they change, and
// back: shown again unchanged, it stays as it is.
TEST_F(DBMemo, ReadOnlyFollowsTheFieldEachTimeItChanges)
{
    TDBMemo memo;
    memo.SetDataSource(fuente.get());
    memo.SetDataField(QStringLiteral("Notas"));
    // The expected value is true when either flag is set. Repeated rows check that showing an
    // unchanged state does not flip it, and the last rows go back to writable.
    const struct
    {
        bool campo, control;
        bool esperado;
    } pasos[] = {{false, false, false}, {true, false, true}, {false, false, false}, {false, true, true},
                 {false, true, true},   {false, false, false}, {false, false, false}};
    for (const auto &p : pasos) {
        Campo("Notas")->SetReadOnly(p.campo);
        memo.SetReadOnly(p.control);
        // Moving to row 2 and back makes the data set notify the memo, so the checks see the state
        // it takes when the record is shown again.
        ds->Next();
        ds->Prior();
        EXPECT_EQ(memo.isReadOnly(), p.esperado) << p.campo << p.control;
        EXPECT_EQ(memo.testAttribute(Qt::WA_InputMethodEnabled), !p.esperado) << p.campo << p.control;
        EXPECT_EQ(memo.textInteractionFlags(), p.esperado ? Qt::TextSelectableByMouse : Qt::TextEditorInteraction);
    }
    // The last row left both flags false, so typing must start an edit again.
    Teclear(&memo, QStringLiteral("x"));
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
}

// OnGetText shapes only what the box shows and OnSetText what it hands over at Post. AsString goes
// past OnGetText, which is why the stored value reads "dos!" and not "DOS!".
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

// Memo texts are stored with CR LF line ends: two typed lines reach the field so.
TEST_F(DBMemo, TypedLinesAreStoredWithCRLF)
{
    TDBMemo memo;
    memo.SetDataSource(fuente.get());
    memo.SetDataField(QStringLiteral("Notas"));
    memo.selectAll();
    Teclear(&memo, QStringLiteral("Entregar en muelle 2"));
    Tecla(&memo, Qt::Key_Return, QStringLiteral("\r"));
    Teclear(&memo, QStringLiteral("Contacto: Jon O'Donnell"));
    EXPECT_EQ(memo.blockCount(), 2);
    EXPECT_EQ(memo.Text(), "Entregar en muelle 2\r\nContacto: Jon O'Donnell");
    ds->Post();
    EXPECT_EQ(Campo("Notas")->AsString(), "Entregar en muelle 2\r\nContacto: Jon O'Donnell");
}

// A stored text shows its lines whichever break ends them; written back, every break is CR LF
// and a CR LF text comes back as it was.
TEST_F(DBMemo, AStoredTextShowsItsLinesAndGoesBackWithCRLF)
{
    const QString crlf = QStringLiteral("Entregar en muelle 2\r\nContacto: Jon O'Donnell\r\n12,5 x -181,50");
    for (const QString &guardado :
         {crlf, QStringLiteral("Entregar en muelle 2\nContacto: Jon O'Donnell\n12,5 x -181,50"),
          QStringLiteral("Entregar en muelle 2\rContacto: Jon O'Donnell\r12,5 x -181,50"),
          QStringLiteral("Entregar en muelle 2\r\nContacto: Jon O'Donnell\n12,5 x -181,50")}) {
        // Percent encoding makes the line breaks visible in a failure message: CR LF appears as
        // %0D%0A, a lone LF as %0A.
        SCOPED_TRACE(guardado.toUtf8().toPercentEncoding().toStdString());
        ds->Edit();
        Campo("Notas")->SetAsString(guardado);
        ds->Post();
        TDBMemo memo;
        memo.SetDataSource(fuente.get());
        memo.SetDataField(QStringLiteral("Notas"));
        ASSERT_EQ(memo.blockCount(), 3);
        EXPECT_EQ(memo.document()->findBlockByNumber(1).text(), "Contacto: Jon O'Donnell");
        EXPECT_EQ(memo.Text(), crlf);
        // A change undone: the text written is the one shown.
        memo.moveCursor(QTextCursor::End);
        // Typing and deleting one letter leaves the same text but sets Modified, so Post writes
        // it. A value stored with bare LF therefore comes back with CR LF although no visible
        // character changed.
        Teclear(&memo, QStringLiteral("x"));
        Tecla(&memo, Qt::Key_Backspace);
        EXPECT_TRUE(memo.Modified());
        ds->Post();
        EXPECT_EQ(Campo("Notas")->AsString(), crlf);
    }
}
