#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "tests/platform/ui/DBPrueba.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <functional>

namespace {

class DBGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AplicacionControles()) GTEST_SKIP() << "needs a widget application";
        auto &d = ds.FieldDefs();
        d.Add(QStringLiteral("Codigo"), TFieldType::ftInteger, 0, true);
        d.Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
        d.Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        ds.CreateDataSet();
        fuente.SetDataSet(&ds);
        g = std::make_unique<TDBGrid>();
    }

    void Llenar(int n)
    {
        ds.DisableControls();
        for (int i = 1; i <= n; ++i) {
            ds.Append();
            ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(i);
            ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Fila %1").arg(i));
            ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(i * 1.5);
            ds.Post();
        }
        ds.EnableControls();
        ds.First();
    }

    // A grid of 10 rows' height, shown offscreen.
    void Mostrar()
    {
        grid().SetDataSource(&fuente);
        grid().resize(400, 40 + 10 * grid().DefaultRowHeight() + grid().horizontalHeader()->sizeHint().height());
        grid().show();
    }

    int Codigo() { return ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(); }
    // Códigos of the rows the grid shows.
    QStringList Mostrados()
    {
        QStringList out;
        for (int r = 0; r < grid().RowCount(); ++r) out << grid().CellText(r, 0);
        return out;
    }

    void Clic(int fila, int columna, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint p = grid().visualRect(grid().model()->index(fila, columna)).center();
        QMouseEvent e(QEvent::MouseButtonPress, p, grid().viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      mods);
        QCoreApplication::sendEvent(grid().viewport(), &e);
    }

    TClientDataSet ds;
    TDataSource fuente;
    std::unique_ptr<TDBGrid> g;
    TDBGrid &grid() { return *g; }
};

TEST_F(DBGridTest, ShowsVisibleFieldsAsColumnsAndFollowsTheCursor)
{
    Llenar(3);
    ds.FieldByName(QStringLiteral("Importe"))->SetVisible(false);
    ds.FieldByName(QStringLiteral("Nombre"))->SetDisplayLabel(QStringLiteral("Descripción"));
    Mostrar();
    ASSERT_EQ(grid().Columns().Count(), 2);
    EXPECT_EQ(grid().Columns().State(), TDBGridColumnsState::csDefault);
    EXPECT_EQ(grid().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descripción"));
    EXPECT_EQ(Mostrados(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(grid().CellText(1, 1), QStringLiteral("Fila 2"));
    EXPECT_EQ(grid().CurrentRow(), 0);
    ds.Next();
    ds.Next();
    EXPECT_EQ(grid().CurrentRow(), 2);
    EXPECT_EQ(grid().VertScrollBar()->value(), 2);
    // a closed data set shows nothing
    ds.Close();
    EXPECT_EQ(grid().RowCount(), 0);
    EXPECT_EQ(grid().Columns().Count(), 0);
}

TEST_F(DBGridTest, ShowsOnlyAPageAroundTheCurrentRecord)
{
    Llenar(500);
    Mostrar();
    const int vis = grid().VisibleRowCount();
    ASSERT_GE(vis, 5);
    EXPECT_EQ(grid().RowCount(), vis);
    EXPECT_EQ(grid().TopRow(), 1);
    // moving below the page scrolls it by one row
    ds.MoveBy(vis);
    EXPECT_EQ(grid().TopRow(), 2);
    EXPECT_EQ(grid().CurrentRow(), vis - 1);
    ds.Last();
    EXPECT_EQ(grid().TopRow(), 500 - vis + 1);
    EXPECT_EQ(Mostrados().last(), QStringLiteral("500"));
    EXPECT_EQ(grid().RowCount(), vis);
    // moving up inside the page keeps it
    ds.MoveBy(-2);
    EXPECT_EQ(grid().TopRow(), 500 - vis + 1);
    ds.First();
    EXPECT_EQ(Mostrados().first(), QStringLiteral("1"));
    // scroll messages move the data set
    grid().SendVScroll(TScrollCode::scPageDown);
    EXPECT_EQ(Codigo(), 1 + vis);
    grid().SendVScroll(TScrollCode::scPosition, 249);
    EXPECT_EQ(Codigo(), 250);
    grid().SendVScroll(TScrollCode::scBottom);
    EXPECT_EQ(Codigo(), 500);
    grid().SendVScroll(TScrollCode::scLineUp);
    EXPECT_EQ(Codigo(), 499);
}

// The grid reads the texts of a row when the row is shown, not at every change of the data
// set: posting records one after another reads nothing until the rows are drawn, and then the
// rows show the values they have then.
TEST_F(DBGridTest, RowsAreReadWhenShownNotAtEveryChange)
{
    Llenar(50);
    Mostrar();
    int lecturas = 0;
    ds.FieldByName(QStringLiteral("Nombre"))->OnGetText = [&](TField *f, QString &texto, bool) {
        ++lecturas;
        texto = f->AsString();
    };
    for (int i = 0; i < 20; ++i) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Cambio %1").arg(i));
        ds.Post();
        ds.Next();
    }
    EXPECT_EQ(lecturas, 0);
    ds.First();
    EXPECT_EQ(grid().CellText(0, 1), QStringLiteral("Cambio 0"));
    EXPECT_EQ(grid().CellText(2, 1), QStringLiteral("Cambio 2"));
    const int leidas = lecturas;
    EXPECT_GE(leidas, 2);
    // a row already read is not read again until it changes
    EXPECT_EQ(grid().CellText(2, 1), QStringLiteral("Cambio 2"));
    EXPECT_EQ(lecturas, leidas);
    ds.Next();
    ds.Next();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Otra vez"));
    ds.Post();
    EXPECT_EQ(grid().CellText(2, 1), QStringLiteral("Otra vez"));
}

// A field typed into the record being appended or edited shows in its row at once; the other
// rows, the current row and its mark stay, and a cancel gives the stored values back.
TEST_F(DBGridTest, FieldChangesShowInTheCurrentRowAndLeaveTheOthers)
{
    Llenar(4);
    Mostrar();
    ds.Last();
    ds.Append();
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Nueva"));
    ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(12.5);
    EXPECT_EQ(grid().RowCount(), 5);
    EXPECT_EQ(grid().CurrentRow(), 4);
    EXPECT_EQ(grid().model()->headerData(4, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_EQ(grid().CellText(4, 1), QStringLiteral("Nueva"));
    EXPECT_EQ(grid().CellText(4, 2), ds.FieldByName(QStringLiteral("Importe"))->DisplayText());
    EXPECT_EQ(grid().CellText(3, 1), QStringLiteral("Fila 4"));
    ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(5);
    ds.Post();
    EXPECT_EQ(grid().RowCount(), 5);
    EXPECT_EQ(grid().CellText(4, 1), QStringLiteral("Nueva"));
    EXPECT_EQ(grid().model()->headerData(4, Qt::Vertical).toString(), QStringLiteral("\u25B6"));

    ds.First();
    ds.Next();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Cambiada"));
    EXPECT_EQ(grid().CurrentRow(), 1);
    EXPECT_EQ(grid().model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("I"));
    EXPECT_EQ(grid().CellText(1, 1), QStringLiteral("Cambiada"));
    EXPECT_EQ(grid().CellText(0, 1), QStringLiteral("Fila 1"));
    EXPECT_EQ(grid().CellText(2, 1), QStringLiteral("Fila 3"));
    ds.Cancel();
    EXPECT_EQ(grid().CellText(1, 1), QStringLiteral("Fila 2"));
    EXPECT_EQ(grid().model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
}

TEST_F(DBGridTest, KeysMoveAppendAndCancel)
{
    Llenar(3);
    Mostrar();
    grid().SendKeyDown(Qt::Key_Down);
    EXPECT_EQ(Codigo(), 2);
    grid().SendKeyDown(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Codigo(), 3);
    // Down on the last row appends a row; Up leaves it again without a trace
    grid().SendKeyDown(Qt::Key_Down);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(grid().RowCount(), 4);
    EXPECT_EQ(grid().CurrentRow(), 3);
    grid().SendKeyDown(Qt::Key_Up);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds.RecordCount(), 3);
    // a read-only grid never appends
    grid().SetReadOnly(true);
    grid().SendKeyDown(Qt::Key_Down);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    // the form's handler sees the key first and may consume it
    grid().SendKeyDown(Qt::Key_Home, Qt::ControlModifier);
    QList<int> vistas;
    grid().OnKeyDown = [&](QObject *, int &Key, Qt::KeyboardModifiers) {
        vistas << Key;
        if (Key == Qt::Key_Down) Key = 0;
    };
    grid().SendKeyDown(Qt::Key_Down);
    EXPECT_EQ(Codigo(), 1);
    EXPECT_EQ(vistas, QList<int>{Qt::Key_Down});
    // keys typed on the widget arrive the same way
    grid().OnKeyDown = nullptr;
    Tecla(&grid(), Qt::Key_Down);
    EXPECT_EQ(Codigo(), 2);
}

TEST_F(DBGridTest, ClicksMoveTheRecordAndMarkRowsInAMultiSelection)
{
    Llenar(6);
    Mostrar();
    Clic(3, 1);
    EXPECT_EQ(Codigo(), 4);
    EXPECT_EQ(grid().SelectedIndex(), 1);
    EXPECT_EQ(grid().SelectedRows().Count(), 0) << "no multi-selection without the option";

    grid().SetOptions(grid().Options() | TDBGridOption::dgMultiSelect);
    EXPECT_TRUE(grid().property("MultiSelect").toBool());
    Clic(1, 0, Qt::ControlModifier);
    Clic(4, 0, Qt::ControlModifier);
    ASSERT_EQ(grid().SelectedRows().Count(), 2);
    ds.GotoBookmark(grid().SelectedRows().Items(0));
    EXPECT_EQ(Codigo(), 2);
    ds.GotoBookmark(grid().SelectedRows().Items(1));
    EXPECT_EQ(Codigo(), 5);
    Clic(4, 0, Qt::ControlModifier); // again: unmarked
    EXPECT_EQ(grid().SelectedRows().Count(), 1);
    Clic(2, 0); // a plain click starts over
    EXPECT_EQ(grid().SelectedRows().Count(), 0);
    grid().SendKeyDown(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid().SelectedRows().Count(), 2);
    grid().SetOptions(grid().Options() & ~TDBGridOptions(TDBGridOption::dgMultiSelect));
    EXPECT_EQ(grid().SelectedRows().Count(), 0);
}

TEST_F(DBGridTest, CustomColumnsKeepTitlesWidthsAndOrder)
{
    Llenar(2);
    TColumn *c1 = grid().Columns().Add();
    c1->SetFieldName(QStringLiteral("Nombre"));
    c1->Title().SetCaption(QStringLiteral("Artículo"));
    c1->SetWidth(123);
    TColumn *c2 = grid().Columns().Add();
    c2->SetFieldName(QStringLiteral("Importe"));
    c2->SetColor(QColor(Qt::yellow));
    EXPECT_EQ(grid().Columns().State(), TDBGridColumnsState::csCustomized);
    Mostrar();
    ASSERT_EQ(grid().model()->columnCount(), 2);
    EXPECT_EQ(grid().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Artículo"));
    EXPECT_EQ(grid().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Importe"));
    EXPECT_EQ(grid().columnWidth(0), 123);
    EXPECT_EQ(grid().CellText(0, 0), QStringLiteral("Fila 1"));
    EXPECT_EQ(grid().CellText(1, 1), QStringLiteral("3"));
    EXPECT_EQ(c2->Field(), ds.FieldByName(QStringLiteral("Importe")));
    EXPECT_EQ(c2->Alignment(), TAlignment::taRightJustify) << "follows the field";
    c2->SetIndex(0);
    EXPECT_EQ(grid().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Importe"));
    c1->SetVisible(false);
    EXPECT_EQ(grid().model()->columnCount(), 1);
    // the user's resizing is kept by the column
    grid().horizontalHeader()->resizeSection(0, 77);
    EXPECT_EQ(c2->Width(), 77);
}

TEST_F(DBGridTest, DraggingATitleMovesTheColumnAndTellsTheGrid)
{
    Llenar(1);
    Mostrar();
    QList<std::pair<int, int>> movidas;
    grid().OnColumnMoved = [&](QObject *, int desde, int hasta) { movidas.append({desde, hasta}); };
    QHeaderView *cabecera = grid().horizontalHeader();
    ASSERT_TRUE(cabecera->sectionsMovable());
    // The user drops "Importe" (third) on the first title.
    cabecera->moveSection(2, 0);
    ASSERT_EQ(movidas.size(), 1);
    EXPECT_EQ(movidas[0], std::make_pair(2, 0));
    EXPECT_EQ(grid().Columns().State(), TDBGridColumnsState::csCustomized);
    EXPECT_EQ(grid().Columns().Items(0)->FieldName(), QStringLiteral("Importe"));
    EXPECT_EQ(grid().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Importe"));
    // The header shows the grid's order, not a visual move of its own.
    EXPECT_EQ(cabecera->logicalIndex(0), 0);
    EXPECT_EQ(grid().CellText(0, 0), ds.FieldByName(QStringLiteral("Importe"))->DisplayText());

    // Without column resizing the titles stay where they are.
    grid().SetOptions(grid().Options() & ~TDBGridOptions(TDBGridOption::dgColumnResize));
    EXPECT_FALSE(cabecera->sectionsMovable());
}

TEST_F(DBGridTest, TitleClicksOnlyWithTheOption)
{
    Llenar(1);
    Mostrar();
    TColumn *pulsada = nullptr;
    grid().OnTitleClick = [&](TColumn *c) { pulsada = c; };
    emit grid().horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(pulsada, nullptr);
    grid().SetOptions(grid().Options() | TDBGridOption::dgTitleClick);
    emit grid().horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(pulsada, grid().Columns().Items(1));
}

// Marked rows are drawn by what they are, not where they stood: after the rows take a new
// order (same number of rows) the marks move with their records.
TEST_F(DBGridTest, MarkedRowsKeepTheirMarkWhenTheRowsAreReordered)
{
    Llenar(6);
    Mostrar();
    grid().SetOptions(grid().Options() | TDBGridOption::dgMultiSelect);
    Clic(1, 0, Qt::ControlModifier);
    Clic(2, 0, Qt::ControlModifier);
    ASSERT_EQ(grid().SelectedRows().Count(), 2);
    // Codes drawn as marked, read from the second column (the cursor's own cell is the first).
    const auto marcados = [&] {
        QStringList out;
        grid().OnDrawColumnCell = [&](QObject *, const QRect &Rect, int DataCol, TColumn *Column,
                                      TGridDrawState State) {
            if (DataCol == 1 && State.testFlag(TGridDrawStateFlag::gdSelected))
                out << ds.FieldByName(QStringLiteral("Codigo"))->AsString();
            grid().DefaultDrawColumnCell(Rect, DataCol, Column, State);
        };
        grid().SetSelectedIndex(0);
        grid().grab();
        out.removeDuplicates();
        out.sort();
        return out;
    };
    EXPECT_EQ(marcados(), (QStringList{"2", "3"}));
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(100 - Codigo());
        ds.Post();
    }
    ds.EnableControls();
    ds.SetIndexFieldNames(QStringLiteral("Importe"));
    ds.First();
    ASSERT_EQ(Mostrados().first(), QStringLiteral("6"));
    EXPECT_EQ(marcados(), (QStringList{"2", "3"}));
}

TEST_F(DBGridTest, DrawingEventsReadTheDrawnRecord)
{
    Llenar(4);
    Mostrar();
    ds.Next();
    QStringList vistos;
    int seleccionadas = 0;
    grid().OnDrawColumnCell = [&](QObject *, const QRect &Rect, int DataCol, TColumn *Column, TGridDrawState State) {
        ASSERT_NE(grid().Canvas(), nullptr);
        if (DataCol != 0) return;
        vistos << Column->Field()->AsString() + u'/' + ds.FieldByName(QStringLiteral("Nombre"))->AsString();
        if (State.testFlag(TGridDrawStateFlag::gdSelected)) ++seleccionadas;
        grid().Canvas()->setBrush(QColor(Qt::red));
        grid().DefaultDrawColumnCell(Rect, DataCol, Column, State);
    };
    grid().grab();
    vistos.removeDuplicates();
    EXPECT_EQ(vistos, (QStringList{"1/Fila 1", "2/Fila 2", "3/Fila 3", "4/Fila 4"}));
    EXPECT_EQ(seleccionadas > 0, true);
    EXPECT_EQ(Codigo(), 2) << "drawing leaves the current record where it was";
}

TEST_F(DBGridTest, EditingACellWritesTheField)
{
    Llenar(2);
    Mostrar();
    const QModelIndex celda = grid().model()->index(0, 1);
    ASSERT_TRUE(grid().model()->flags(celda) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid().model()->flags(grid().model()->index(1, 1)) & Qt::ItemIsEditable) << "only the current record";
    ASSERT_TRUE(grid().model()->setData(celda, QStringLiteral("Cambiado"), Qt::EditRole));
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(grid().CellText(0, 1), QStringLiteral("Cambiado"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Cambiado"));
    grid().SetOptions(grid().Options() & ~TDBGridOptions(TDBGridOption::dgEditing));
    EXPECT_FALSE(grid().model()->flags(celda) & Qt::ItemIsEditable);
}

TEST_F(DBGridTest, ContextMenuShowsThePopupForTheGrid)
{
    Llenar(1);
    Mostrar();
    TPopupMenu menu;
    int mostrado = 0;
    menu.OnPopup = [&](QObject *) { ++mostrado; };
    grid().SetPopupMenu(&menu);
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), grid().mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(grid().viewport(), &e);
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(menu.PopupComponent(), &grid());
    if (menu.Menu()) menu.Menu()->close();
}

// A grid nobody sees, told of many changes, rebuilds its rows once, when they are next read;
// whatever is read of it (rows, cells, the row header's mark, the current row, a key pressed)
// follows the data set as it is at that moment, and once shown it shows them so too.
TEST_F(DBGridTest, AHiddenGridRebuildsOnceWhenReadAndReadsAsAShownOne)
{
    Llenar(30);
    TDBGrid oculta;
    oculta.SetDataSource(&fuente);
    oculta.resize(400, 200);
    int reinicios = 0;
    QObject::connect(oculta.model(), &QAbstractItemModel::modelReset, [&reinicios] { ++reinicios; });
    // The current row shows the current record with its mark, and the rows around it the
    // records before and after it in order.
    const auto iguales = [&](const char *paso) {
        SCOPED_TRACE(paso);
        const int fila = oculta.CurrentRow();
        ASSERT_GE(fila, 0);
        ASSERT_LT(fila, oculta.RowCount());
        const QString marca = ds.State() == TDataSetState::dsInsert ? QStringLiteral("*")
                              : ds.State() == TDataSetState::dsEdit ? QStringLiteral("I")
                                                                     : QStringLiteral("\u25B6");
        for (int r = 0; r < oculta.RowCount(); ++r)
            EXPECT_EQ(oculta.model()->headerData(r, Qt::Vertical).toString(), r == fila ? marca : QString()) << r;
        for (int c = 0; c < oculta.model()->columnCount(); ++c)
            EXPECT_EQ(oculta.model()->index(fila, c).data().toString(), ds.Fields().value(c)->DisplayText()) << c;
        for (int r = 1; r < oculta.RowCount(); ++r)
            if (r != fila && r - 1 != fila)
                EXPECT_EQ(oculta.CellText(r, 0).toInt(), oculta.CellText(r - 1, 0).toInt() + 1) << r;
    };
    const struct
    {
        const char *nombre;
        std::function<void()> paso;
    } pasos[] = {
        {"recorrido", [&] { for (int i = 0; i < 12; ++i) ds.Next(); }},
        {"edición", [&] {
             ds.Edit();
             ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Cambiada"));
             ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(-181.5);
         }},
        {"grabación", [&] { ds.Post(); }},
        {"alta", [&] {
             ds.Append();
             ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(31);
             ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(12.5);
         }},
        {"alta grabada", [&] { ds.Post(); }},
        {"al principio", [&] { ds.First(); }},
    };
    for (const auto &p : pasos) {
        reinicios = 0;
        p.paso();
        EXPECT_EQ(reinicios, 0) << p.nombre;
        iguales(p.nombre);
        EXPECT_EQ(reinicios, 1) << p.nombre;
    }
    // A key pressed on the hidden grid moves from the rows as they are.
    for (int i = 0; i < 5; ++i) ds.Next();
    oculta.SendKeyDown(Qt::Key_Down);
    EXPECT_EQ(Codigo(), 7);
    iguales("tecla");
    for (int i = 0; i < 3; ++i) ds.Next();
    oculta.show();
    EXPECT_EQ(oculta.CellText(oculta.CurrentRow(), 0), QStringLiteral("10"));
    iguales("mostrada");
}

} // namespace
