#include "tests/genew/datos/KRMDBGridPrueba.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QScrollBar>

namespace {

class KRMDBGridTest : public KRMDBGridPrueba
{
protected:
    // A table GRANDE keyed by NUMERO with 100,000 rows 0 … 99999.
    void CrearGrande()
    {
        Ejecutar(QStringLiteral("CREATE TABLE DIGITO (N INT NOT NULL)"));
        for (int i = 0; i < 10; ++i) Ejecutar(QStringLiteral("INSERT INTO DIGITO (N) VALUES (%1)").arg(i));
        Ejecutar(QStringLiteral("CREATE TABLE GRANDE (NUMERO INT NOT NULL, NOMBRE VARCHAR(20) NULL, "
                                "CONSTRAINT GRANDE_Clave1 PRIMARY KEY (NUMERO))"));
        Ejecutar(QStringLiteral(
            "INSERT INTO GRANDE (NUMERO, NOMBRE) SELECT A.N * 10000 + B.N * 1000 + C.N * 100 + D.N * 10 + E.N, 'Fila' "
            "FROM DIGITO A CROSS JOIN DIGITO B CROSS JOIN DIGITO C CROSS JOIN DIGITO D CROSS JOIN DIGITO E"));
    }

    TKRMTable &AbrirGrande()
    {
        TKRMTable &t = Abrir();
        t.Close();
        t.SetTableName(QStringLiteral("GRANDE"));
        t.Open();
        return t;
    }

    int Numero() { return tabla->FieldByName(QStringLiteral("NUMERO"))->AsInteger(); }
    QString UltimaMostrada() { return grid->CellText(grid->RowCount() - 1, 0); }

    // The table keeps a bounded window and the grid a page, whatever was done.
    void ComprobarMemoria()
    {
        EXPECT_LE(tabla->RecordCount(), 1000);
        EXPECT_LE(grid->RowCount(), grid->VisibleRowCount());
    }
};

TEST_F(KRMDBGridTest, HundredThousandRowsScrollToTheEndAndBackWithBoundedMemory)
{
    CrearGrande();
    TKRMTable &t = AbrirGrande();
    ASSERT_EQ(t.NumRegistrosBloque(), QStringLiteral("50"));
    ComprobarMemoria();
    QScrollBar *barra = grid->VertScrollBar();
    // the thumb released at the bottom goes to the real end of the table
    grid->SendVScroll(TScrollCode::scPosition, barra->maximum());
    EXPECT_EQ(Numero(), 99999);
    EXPECT_EQ(UltimaMostrada(), QStringLiteral("99999"));
    EXPECT_EQ(barra->value(), barra->maximum()) << "thumb at the end";
    ComprobarMemoria();
    // paging up crosses windows backwards
    for (int i = 0; i < 60; ++i) grid->SendKeyDown(Qt::Key_Up);
    EXPECT_EQ(Numero(), 99999 - 60);
    EXPECT_EQ(barra->value(), barra->maximum() / 2) << "thumb in the middle";
    ComprobarMemoria();
    // and back to the beginning
    grid->SendVScroll(TScrollCode::scPosition, 0);
    EXPECT_EQ(Numero(), 0);
    EXPECT_EQ(grid->CellText(0, 0), QStringLiteral("0"));
    EXPECT_EQ(barra->value(), barra->minimum());
    ComprobarMemoria();
    // line by line forward through several windows
    for (int i = 0; i < 120; ++i) grid->SendVScroll(TScrollCode::scLineDown);
    EXPECT_EQ(Numero(), 120);
    ComprobarMemoria();
    // keyboard to the real ends
    grid->SendKeyDown(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Numero(), 99999);
    grid->SendKeyDown(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Numero(), 0);
    ComprobarMemoria();
}

TEST_F(KRMDBGridTest, DownOnTheLastLoadedRowLoadsTheNextWindowAndTheShownRowsStay)
{
    LlenarArticulos(120);
    TKRMTable &t = Abrir();
    ASSERT_EQ(t.RecordCount(), 50);
    t.TDataSet::Last(); // the last row of the window
    EXPECT_EQ(Clave(t), QStringLiteral("1/C050"));
    const QString ultimaAntes = UltimaMostrada();
    grid->SendKeyDown(Qt::Key_Down);
    EXPECT_EQ(t.State(), TDataSetState::dsBrowse) << "no row appended";
    EXPECT_EQ(Clave(t), QStringLiteral("1/C051"));
    EXPECT_EQ(UltimaMostrada(), QStringLiteral("1")) << "the new row is shown at the bottom";
    EXPECT_EQ(grid->CellText(grid->RowCount() - 1, 1), QStringLiteral("C051"));
    EXPECT_EQ(grid->CellText(grid->RowCount() - 2, 1), QStringLiteral("C050"));
    Q_UNUSED(ultimaAntes);
    // Up moves back through the table; Ctrl+End and Ctrl+Home reach the real ends
    grid->SendKeyDown(Qt::Key_Up);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C050"));
    grid->SendKeyDown(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    grid->SendKeyDown(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
    // Down on the real last row hands the key to the grid, which appends
    grid->SendKeyDown(Qt::Key_End, Qt::ControlModifier);
    grid->SendKeyDown(Qt::Key_Down);
    EXPECT_EQ(t.State(), TDataSetState::dsInsert);
    grid->SendKeyDown(Qt::Key_Escape);
    EXPECT_EQ(t.State(), TDataSetState::dsBrowse);
}

TEST_F(KRMDBGridTest, FindKeyOfAGridsTableKnowsTheRealEndsFromItsOwnStatementAndShowsAFullWindow)
{
    LlenarArticulos(120);
    TKRMTable &t = Abrir();
    t.IniciarRegistroSentencias();
    ASSERT_TRUE(t.FindKey({Variant(2), Variant(QStringLiteral("C008"))}));
    EXPECT_EQ(Clave(t), QStringLiteral("2/C008"));
    // the search itself tells whether rows lie before and after the key, which the window a
    // grid shows needs at once: a full last window around the key, found in it again
    ASSERT_FALSE(t.RegistroSentencias().isEmpty());
    EXPECT_EQ(t.RegistroSentencias().first(),
              QStringLiteral(
                  "SELECT TOP 50 *, (SELECT TOP 1 1 FROM ARTICULO WHERE ((EMPRESA = '2' AND CODIGO < 'C008') OR ((EMPRESA < "
                  "'2'))) ORDER BY EMPRESA DESC, CODIGO DESC) AS KRMFilasAntes, (SELECT TOP 1 1 FROM ARTICULO WHERE ((EMPRESA = "
                  "'2' AND CODIGO > 'C008') OR ((EMPRESA > '2'))) ORDER BY EMPRESA ASC, CODIGO ASC) AS KRMFilasDespues "
                  "FROM ARTICULO WHERE ((EMPRESA = '2' AND CODIGO>= 'C008') OR ((EMPRESA>'2'))) ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_EQ(t.RecordCount(), 50);
    EXPECT_EQ(t.FieldCount(), 6);
    t.TDataSet::Last();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
}

TEST_F(KRMDBGridTest, ThumbPositionRule)
{
    LlenarArticulos(120);
    TKRMTable &t = Abrir();
    struct Caso
    {
        int maximo;
        int pos;
        QString esperado; // "ultimo", "primero" or "plataforma"
    };
    const QList<Caso> casos = {{100, 71, "ultimo"},   {100, 70, "plataforma"}, {100, 10, "primero"},
                               {100, 11, "plataforma"}, {15, 10, "ultimo"},     {15, 9, "plataforma"},
                               {8, 5, "ultimo"},       {8, 0, "primero"}};
    for (const Caso &c : casos) {
        t.First();
        t.TDataSet::MoveBy(20); // somewhere in the middle of the window
        const QString antes = Clave(t);
        grid->VertScrollBar()->setRange(0, c.maximo);
        grid->Mensaje_VScroll(TScrollCode::scPosition, c.pos);
        if (c.esperado == QLatin1String("ultimo")) {
            EXPECT_EQ(Clave(t), QStringLiteral("2/C010")) << c.maximo << " " << c.pos;
        } else if (c.esperado == QLatin1String("primero")) {
            EXPECT_EQ(Clave(t), QStringLiteral("1/C001")) << c.maximo << " " << c.pos;
        } else {
            EXPECT_NE(Clave(t), QStringLiteral("2/C010")) << c.maximo << " " << c.pos;
            EXPECT_NE(Clave(t), QStringLiteral("1/C001")) << c.maximo << " " << c.pos;
            Q_UNUSED(antes);
        }
    }
}

TEST_F(KRMDBGridTest, DataSourceLinkAndMultiSelectionReopenTheTableWhole)
{
    LlenarArticulos(120);
    TKRMTable &t = Abrir();
    EXPECT_EQ(fuente->MyGrid(), grid.get());
    EXPECT_EQ(t.GridAsociado(), grid.get());
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("50"));
    t.Next();
    t.Next();
    grid->Columns().Clear();
    grid->Columns().Add()->SetFieldName(QStringLiteral("CODIGO"));
    grid->Columns().Add()->SetFieldName(QStringLiteral("NOMBRE"));
    grid->Columns().Items(1)->SetVisible(false);
    grid->SetOptions(grid->Options() | TDBGridOption::dgMultiSelect);
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("100 PERCENT"));
    EXPECT_EQ(t.RecordCount(), 130);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C003")) << "back on its record";
    EXPECT_FALSE(grid->Columns().Items(1)->Visible()) << "column visibility kept";
    // another data source takes the link away
    TKRMDataSource otra(&form);
    grid->SetDataSource(&otra);
    EXPECT_EQ(fuente->MyGrid(), nullptr);
    EXPECT_EQ(otra.MyGrid(), grid.get());
    grid.reset();
    EXPECT_EQ(otra.MyGrid(), nullptr);
}

TEST_F(KRMDBGridTest, TitlesFollowColumnsWithoutColumnLines)
{
    LlenarArticulos(3);
    Abrir();
    TColumn *c = grid->Columns().Items(3); // PRECIO, right-aligned
    ASSERT_EQ(c->Alignment(), TAlignment::taRightJustify);
    grid->GetDataSource();
    EXPECT_EQ(c->Title().Alignment(), TAlignment::taLeftJustify) << "column lines on: titles untouched";
    grid->SetOptions(grid->Options() & ~TDBGridOptions(TDBGridOption::dgColLines));
    EXPECT_EQ(grid->GetDataSource(), fuente);
    EXPECT_EQ(c->Title().Alignment(), TAlignment::taRightJustify);
}

TEST_F(KRMDBGridTest, PopupItemsComeFirstWithASeparatorBeforeTheFormsOwn)
{
    LlenarArticulos(3);
    Abrir();
    TPopupMenu *menu = grid->PopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items()->Count(), 2);
    EXPECT_EQ(menu->Items()->Items(0)->Caption(), QStringLiteral("Exportar a Excel"));
    EXPECT_EQ(menu->Items()->Items(1)->Caption(), QStringLiteral("Preguntar a la IA"));
    EXPECT_TRUE(TKRMDBGridPopupHandler::Existe());

    // a form's own popup keeps its items after a separator
    TKRMDBGrid otro;
    TPopupMenu propio(&form);
    auto *item = new TMenuItem(&form);
    item->SetCaption(QStringLiteral("Filtrar"));
    propio.Items()->Add(item);
    otro.SetPopupMenu(&propio);
    otro.Loaded();
    ASSERT_EQ(propio.Items()->Count(), 4);
    EXPECT_EQ(propio.Items()->Items(2)->Caption(), QStringLiteral("-"));
    EXPECT_EQ(propio.Items()->Items(3), item);

    // the items act on the grid the menu was shown for
    menu->SetPopupComponent(grid.get());
    menu->Items()->Items(0)->Click();
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("G|Introducir el Nombre del Fichero de exportación")));
    menu->Items()->Items(1)->Click();
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|El asistente de IA no está configurado."));
    // a click from a menu shown for no grid does nothing
    menu->SetPopupComponent(nullptr);
    menu->Items()->Items(0)->Click();
    EXPECT_EQ(dialogos.size(), 2);
}

TEST_F(KRMDBGridTest, KeyHandlerOfTheFormRunsAfterTheGrids)
{
    LlenarArticulos(120);
    TKRMTable &t = Abrir();
    QList<int> teclas;
    TKRMDBGrid otro;
    otro.OnKeyDown = [&](QObject *, int &Key, Qt::KeyboardModifiers) { teclas << Key; };
    otro.SetDataSource(fuente);
    otro.Loaded();
    otro.resize(300, 200);
    otro.show();
    otro.SendKeyDown(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    otro.SendKeyDown(Qt::Key_F5);
    EXPECT_EQ(teclas, (QList<int>{Qt::Key_End, Qt::Key_F5}));
    // Ctrl+Shift+Home is not Ctrl+Home
    otro.SendKeyDown(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(Clave(t), QStringLiteral("1/C001"));
}

// A grid of a form is loaded as the form's components are, at the latest when it is first
// shown, and once only: its popup items are there once and the form's key handler runs once
// after the grid's. A grid that stands on no form is loaded only when called.
TEST_F(KRMDBGridTest, AGridOfAFormIsLoadedOnceWhenFirstShown)
{
    LlenarArticulos(120);
    TKRMTable &t = Abrir();
    TForm ventana;
    auto *panel = new QWidget(&ventana);
    auto *deLaForma = new TKRMDBGrid(panel);
    QList<int> teclas;
    deLaForma->OnKeyDown = [&](QObject *, int &Key, Qt::KeyboardModifiers) { teclas << Key; };
    deLaForma->SetDataSource(fuente);
    EXPECT_EQ(deLaForma->PopupMenu(), nullptr);
    ventana.resize(400, 300);
    ventana.show();
    ASSERT_NE(deLaForma->PopupMenu(), nullptr);
    // Called again, or shown again, nothing is added twice.
    deLaForma->Loaded();
    deLaForma->hide();
    deLaForma->show();
    TMenuItem *items = deLaForma->PopupMenu()->Items();
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Items(1)->Caption(), QStringLiteral("Preguntar a la IA"));
    deLaForma->SendKeyDown(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    EXPECT_EQ(teclas, QList<int>{Qt::Key_End});

    TKRMDBGrid suelta;
    suelta.SetDataSource(fuente);
    suelta.show();
    EXPECT_EQ(suelta.PopupMenu(), nullptr);
}

TEST_F(KRMDBGridTest, CustomRowHeight)
{
    LlenarArticulos(30);
    Abrir();
    EXPECT_EQ(grid->CustomRowHeight(), 20);
    grid->SetCustomRowHeight(8);
    EXPECT_EQ(grid->CustomRowHeight(), 20) << "below 9 is ignored";
    grid->SetCustomRowHeight(30);
    EXPECT_NE(grid->DefaultRowHeight(), 30) << "not in force yet";
    grid->SetUseCustomRowHeight(true);
    EXPECT_EQ(grid->DefaultRowHeight(), 30);
    for (int r = 0; r < grid->RowCount(); ++r) EXPECT_EQ(grid->RowHeights(r), 30);
    grid->SetUseCustomRowHeight(false);
    EXPECT_EQ(grid->DefaultRowHeight(), QFontMetrics(grid->font()).boundingRect(QStringLiteral("Wg")).height() + 4);
}

} // namespace
