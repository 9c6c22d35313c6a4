/*
 * Shows a data set through a model that holds only the records fitting in the viewport, each row
 * known by its record number and a record being inserted by 0. The data set's cursor is the real
 * position: keys, wheel, scroll bar and mouse move it, and Sincronizar then derives the rows, the
 * row mark, the current cell and the scroll bar from it. Data link notifications arrive through
 * DataChanged or ColumnasCambiadas. m_sincronizando is on while the grid changes its own widgets,
 * so that their signals do not start another round.
 */
#include "platform/ui/DBGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridModel.h"
#include "platform/ui/PopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

TDBGridOptions DefaultDBGridOptions()
{
    return TDBGridOption::dgEditing | TDBGridOption::dgTitles | TDBGridOption::dgIndicator
        | TDBGridOption::dgColumnResize | TDBGridOption::dgColLines | TDBGridOption::dgRowLines
        | TDBGridOption::dgTabs | TDBGridOption::dgConfirmDelete | TDBGridOption::dgCancelOnExit;
}

// ---------------------------------------------------------------- data link and delegate

namespace {

// Whether the columns no longer match the data set's fields: default columns not made yet, or a
// column naming a field the data set has while it holds none (the data set was reopened with
// new fields while its controls were disabled).
bool ColumnasDesfasadas(TDataSet *ds, const TDBGridColumns &columnas)
{
    if (!ds || !ds->Active()) return false;
    // Without the FieldCount test, a data set with no fields would count as out of step on each
    // call, and making the columns again could not settle it.
    if (columnas.State() == TDBGridColumnsState::csDefault && columnas.Count() == 0 && ds->FieldCount() > 0) return true;
    for (int i = 0; i < columnas.Count(); ++i) {
        const TColumn *c = columnas.Items(i);
        // A column with its field, the usual one, is told without copying its field's name.
        if (!c->Field() && !c->FieldName().isEmpty() && ds->FindField(c->FieldName())) return true;
    }
    return false;
}

} // namespace

// Sorts the data set's notifications by cost. A new layout or active state makes the columns
// again, other changes go to DataChanged, and a change of one known field first tries to refresh
// just the current row.
class TDBGridDataLink : public TDataLink
{
public:
    explicit TDBGridDataLink(TDBGrid *grid) : m_grid(grid) {}

protected:
    void ActiveChanged() override { m_grid->ColumnasCambiadas(); }
    void EditingChanged() override { m_grid->DataChanged(); }
    void DataSetChanged() override { m_grid->DataChanged(); }
    void RecordChanged(TField *Field) override
    {
        if (Field && SoloFilaActual()) return;
        m_grid->DataChanged();
    }
    void LayoutChanged() override { m_grid->ColumnasCambiadas(); }

private:
    // A field of the current record changed while the rows, the current row, its mark and the
    // scroll bar stay what the last synchronisation made them: that row's texts are read again
    // and nothing else is rebuilt. False (the whole synchronisation is wanted) with a cell edit
    // open or writing, or another record count, record or state.
    bool SoloFilaActual()
    {
        TDBGrid &g = *m_grid;
        TDataSet *ds = g.DataSet();
        if (g.m_sincronizando || g.m_pendiente || g.m_model->Desfasado() || g.m_model->Escribiendo() || g.state() == QAbstractItemView::EditingState
            || !ds || !ds->Active() || !g.DataSource() || g.DataSource()->State() == TDataSetState::dsInactive
            || ds->RecordCount() != g.m_lastCount || ColumnasDesfasadas(ds, *g.m_columns))
            return false;
        int fila = -1;
        QString marca;
        if (ds->State() == TDataSetState::dsInsert) {
            // Sincronizar puts the row of a new record in the list under number 0, so that is the
            // number to look for.
            fila = g.m_model->RowOfRecNo(0);
            marca = QStringLiteral("*");
        } else if (ds->State() == TDataSetState::dsEdit && ds->RecNo() == g.m_lastRecNo) {
            fila = g.m_model->RowOfRecNo(ds->RecNo());
            marca = QStringLiteral("I");
        }
        // The row header shows the mark only on the row it was set on.
        if (fila < 0 || g.m_model->headerData(fila, Qt::Vertical, Qt::DisplayRole).toString() != marca) return false;
        g.m_model->RefrescarFila(fila);
        g.viewport()->update();
        return true;
    }

    TDBGrid *m_grid;
};

// Hands each cell's painting to the grid, so that colours, selection and the OnDrawColumnCell
// handler are settled in PintarCelda and DrawCell and not by Qt's item styles.
class TDBGridDelegate : public QStyledItemDelegate
{
public:
    explicit TDBGridDelegate(TDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_grid->PintarCelda(painter, option.rect, index.row(), index.column(),
                            option.state.testFlag(QStyle::State_HasFocus));
    }

private:
    TDBGrid *m_grid;
};

namespace {

int AlineacionTexto(TAlignment a)
{
    switch (a) {
    case TAlignment::taRightJustify: return int(Qt::AlignRight | Qt::AlignVCenter);
    case TAlignment::taCenter: return int(Qt::AlignHCenter | Qt::AlignVCenter);
    default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Keeps a flag set for a scope.
class Bandera
{
public:
    // The earlier value is put back rather than false, so an inner scope does not switch off a
    // flag that an outer one still needs. The destructor also runs when an exception leaves the
    // scope.
    explicit Bandera(bool &b) : m_b(b), m_prev(b) { m_b = true; }
    ~Bandera() { m_b = m_prev; }
    Bandera(const Bandera &) = delete;
    Bandera &operator=(const Bandera &) = delete;

private:
    bool &m_b;
    bool m_prev;
};

} // namespace

// ---------------------------------------------------------------- construction

TDBGrid::TDBGrid(QWidget *Owner)
    : QTableView(Owner), m_link(std::make_unique<TDBGridDataLink>(this)), m_columns(new TDBGridColumns(this)),
      m_model(new TDBGridModel(m_columns, this)), m_barra(new QScrollBar(Qt::Vertical, this)),
      m_options(DefaultDBGridOptions())
{
    setModel(m_model);
    setItemDelegate(new TDBGridDelegate(this));
    // Qt's own bar would cover just the rows in the model, which are one window of the data set.
    // m_barra stands in for it and covers the whole record count.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Qt's selection is not used: the selected look comes from the current row, the options and
    // the bookmarks in m_selected.
    setSelectionMode(QAbstractItemView::NoSelection);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    m_columns->SetCharWidth(fontMetrics().averageCharWidth());
    m_columns->OnChange = [this] { Sincronizar(); };
    m_model->OnError = [this](const QString &m) { QMessageBox::warning(this, QString(), m); };
    // Runs the synchronisation that Sincronizar put off while the model was writing a cell.
    m_model->OnEscrito = [this] {
        if (m_pendiente) Sincronizar();
    };
    // Lets the model call for the rows when they are read after DataChanged only marked them as
    // out of date.
    m_model->SetPonerAlDia([this] { Sincronizar(); });
    installEventFilter(m_model);
    viewport()->installEventFilter(m_model);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        TColumn *c = m_model->ColumnOf(section);
        if (c && m_options.testFlag(TDBGridOption::dgTitleClick) && OnTitleClick) OnTitleClick(c);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Widths set by AplicarAnchos during a synchronisation come from the columns already, so
        // they must not be stored back into them.
        if (m_sincronizando) return;
        if (TColumn *c = m_model->ColumnOf(section)) {
            // Keeps a change notice from the column from starting a synchronisation in the middle
            // of the user's drag.
            Bandera b(m_sincronizando);
            c->SetWidth(size);
        }
    });
    // A title dragged onto another column moves the column: the header's own move is undone and
    // the grid's columns are reordered, so that the columns stay the one order of the grid.
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int desde, int hasta) {
        if (m_sincronizando) return;
        QHeaderView *cabecera = horizontalHeader();
        {
            // The move back would emit sectionMoved again and run this handler a second time.
            const QSignalBlocker bloqueo(cabecera);
            cabecera->moveSection(hasta, desde);
        }
        // Read after the move was undone, so both positions refer to the old order. For A, B, C
        // with A dragged from 0 to 2, movida is A and destino is C.
        TColumn *movida = m_model->ColumnOf(cabecera->logicalIndex(desde));
        TColumn *destino = m_model->ColumnOf(cabecera->logicalIndex(hasta));
        if (!movida || !destino) return;
        // Header sections are the model's numbering, while Move works on positions in m_columns,
        // so each column is looked up there.
        const int origen = m_columns->IndexOf(movida);
        const int nuevo = m_columns->IndexOf(destino);
        if (origen < 0 || nuevo < 0 || origen == nuevo) return;
        m_columns->Move(origen, nuevo);
        if (OnColumnMoved) OnColumnMoved(this, origen, nuevo);
    });
    connect(m_barra, &QScrollBar::actionTriggered, this, &TDBGrid::AccionBarra);
    connect(m_barra, &QScrollBar::sliderReleased, this, [this] {
        // Letting go of the thumb sends the final position first and the end of the scroll after
        // it, so an override of WMVScroll sees them in that order.
        SendVScroll(TScrollCode::scPosition, m_barra->sliderPosition());
        SendVScroll(TScrollCode::scEndScroll, m_barra->sliderPosition());
    });
    AplicarOpciones();
    UpdateScrollBar();
}

TDBGrid::~TDBGrid()
{
    // The two hooks cleared here capture this and would otherwise call into a grid being
    // destroyed. The link is detached last, while the members its notifications use still exist.
    m_model->SetPonerAlDia(nullptr);
    m_columns->OnChange = nullptr;
    m_link->SetDataSource(nullptr);
}

TDataSource *TDBGrid::DataSource() const
{
    return m_link->DataSource();
}

void TDBGrid::SetDataSource(TDataSource *Source)
{
    if (Source == m_link->DataSource()) return;
    // The link changes first because DataSet() answers through it: the bookmark list and the
    // columns below must both see the new data set.
    m_link->SetDataSource(Source);
    m_selected.SetDataSet(DataSet());
    ColumnasCambiadas();
}

TPopupMenu *TDBGrid::PopupMenu() const
{
    return qobject_cast<TPopupMenu *>(m_popup.data());
}

void TDBGrid::SetPopupMenu(TPopupMenu *Menu)
{
    m_popup = Menu;
}

TDataSet *TDBGrid::DataSet() const
{
    return m_link->DataSet();
}

void TDBGrid::SetOptions(TDBGridOptions Options)
{
    const bool multi = m_options.testFlag(TDBGridOption::dgMultiSelect);
    m_options = Options;
    if (multi && !Options.testFlag(TDBGridOption::dgMultiSelect)) {
        // Rows marked earlier would show as selected again if multi-selection were switched back
        // on.
        m_selected.Clear();
    }
    AplicarOpciones();
    viewport()->update();
}

void TDBGrid::SetReadOnly(bool ReadOnly)
{
    m_readOnly = ReadOnly;
    AplicarOpciones();
}

bool TDBGrid::PuedeEditar() const
{
    const TDataSet *ds = DataSet();
    return m_options.testFlag(TDBGridOption::dgEditing) && !m_readOnly && ds && ds->CanModify();
}

void TDBGrid::AplicarOpciones()
{
    horizontalHeader()->setVisible(m_options.testFlag(TDBGridOption::dgTitles));
    verticalHeader()->setVisible(m_options.testFlag(TDBGridOption::dgIndicator));
    horizontalHeader()->setSectionResizeMode(m_options.testFlag(TDBGridOption::dgColumnResize) ? QHeaderView::Interactive
                                                                                               : QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(m_options.testFlag(TDBGridOption::dgColumnResize));
    setShowGrid(m_options.testFlag(TDBGridOption::dgColLines) || m_options.testFlag(TDBGridOption::dgRowLines));
    setTabKeyNavigation(false);
    m_model->SetEditable(PuedeEditar());
    setEditTriggers(PuedeEditar() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        | QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
}

// ---------------------------------------------------------------- sizes

int TDBGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TDBGrid::SetDefaultRowHeight(int Height)
{
    if (Height < 1) return;
    verticalHeader()->setDefaultSectionSize(Height);
    for (int r = 0; r < m_model->rowCount(); ++r) verticalHeader()->resizeSection(r, Height);
    // Another row height changes how many records fit, so the window of rows is made again.
    Sincronizar();
}

int TDBGrid::RowHeights(int Row) const
{
    // The rows of a hidden grid may only be marked as out of date; they are brought up to date
    // before being counted or measured.
    m_model->PonerAlDia();
    return Row >= 0 && Row < m_model->rowCount() ? rowHeight(Row) : DefaultRowHeight();
}

void TDBGrid::SetRowHeights(int Row, int Height)
{
    if (Row >= 0 && Row < m_model->rowCount() && Height > 0) setRowHeight(Row, Height);
}

// Counts whole rows only: a viewport 100 pixels high with rows of 18 gives 5, and the part of a
// sixth row is left out. The result is at least 1, so page moves and the row window never work
// with zero.
int TDBGrid::VisibleRowCount() const
{
    const int alto = std::max(1, DefaultRowHeight());
    return std::max(1, viewport()->height() / alto);
}

int TDBGrid::RowCount() const
{
    m_model->PonerAlDia();
    return m_model->rowCount();
}

// Gives the row in the window, not the record number, or -1 without an active data set. While
// inserting, the row is the one listed under record number 0.
int TDBGrid::CurrentRow() const
{
    m_model->PonerAlDia();
    const TDataSet *ds = DataSet();
    if (!ds || !ds->Active()) return -1;
    return m_model->RowOfRecNo(ds->State() == TDataSetState::dsInsert ? 0 : ds->RecNo());
}

void TDBGrid::SetSelectedIndex(int Index)
{
    // The upper limit is at least 1, so index 0 is still valid in range while the grid has no
    // columns. Callers rely on this test to stop at the edges: Left on column 0 asks for -1 and
    // nothing happens.
    if (Index < 0 || Index >= std::max(1, m_model->ColumnCount()) || Index == m_selectedIndex) return;
    // Has to come before the flag is set below, because Sincronizar returns at once while
    // m_sincronizando is on.
    m_model->PonerAlDia();
    // OnColExit runs while the old column is still selected and OnColEnter once the new one is, so
    // each handler can ask SelectedColumn for the column it concerns.
    if (OnColExit) OnColExit(this);
    m_selectedIndex = Index;
    {
        // Makes currentChanged ignore the new current cell; the column events are raised here.
        Bandera b(m_sincronizando);
        const int fila = CurrentRow();
        if (fila >= 0) setCurrentIndex(m_model->index(fila, Index));
        scrollTo(m_model->index(std::max(0, fila), Index));
    }
    if (OnColEnter) OnColEnter(this);
}

TColumn *TDBGrid::SelectedColumn() const
{
    return m_model->ColumnOf(m_selectedIndex);
}

TField *TDBGrid::SelectedField() const
{
    const TColumn *c = SelectedColumn();
    return c ? c->Field() : nullptr;
}

QString TDBGrid::CellText(int Row, int Col) const
{
    m_model->PonerAlDia();
    return m_model->data(m_model->index(Row, Col), Qt::DisplayRole).toString();
}

void TDBGrid::HandleNeeded()
{
    if (m_handle) return;
    // Set before the call, so that CreateWnd runs once even if it leads back here.
    m_handle = true;
    CreateWnd();
}

// ---------------------------------------------------------------- following the data set

void TDBGrid::ColumnasCambiadas()
{
    // The columns are made first, then the model gets the data set, and the rows come last,
    // because Sincronizar reads both. The guard keeps a notification that arrives during a
    // synchronisation from replacing the columns under it.
    if (m_sincronizando) return;
    m_columns->SetCharWidth(fontMetrics().averageCharWidth());
    m_columns->RebuildColumns(DataSet());
    m_model->SetDataSet(DataSet());
    m_model->SetEditable(PuedeEditar());
    Sincronizar();
}

void TDBGrid::DataChanged()
{
    // A data set reopened while its controls were disabled has new fields: the columns follow.
    if (!m_sincronizando && ColumnasDesfasadas(DataSet(), *m_columns)) ColumnasCambiadas();
    // A grid nobody sees rebuilds its rows once, when they are next read or it is next shown.
    else if (!m_sincronizando && !isVisible()) m_model->MarcarDesfasado();
    else Sincronizar();
}

// Works out which record numbers the window shows and which row is current, gives them to the
// model, and then sets widths, heights, current cell and scroll bar to match. m_top is the first
// record shown; it moves only as far as needed to keep the current record in view, so small moves
// do not make the rows jump.
void TDBGrid::Sincronizar()
{
    if (m_sincronizando) return;
    if (m_model->Escribiendo() || state() == QAbstractItemView::EditingState) {
        // a cell edit is writing its field: the rows are rebuilt once it ends
        m_pendiente = true;
        // Only a write in progress puts the rebuild off; with a cell editor merely open it goes
        // ahead.
        if (m_model->Escribiendo()) return;
    }
    m_pendiente = false;
    m_model->Sincronizado();
    Bandera b(m_sincronizando);
    TDataSet *ds = DataSet();
    QList<int> filas;
    const int vis = VisibleRowCount();
    int actual = -1;
    if (ds && ds->Active() && DataSource()->State() != TDataSetState::dsInactive) {
        const int total = ds->RecordCount();
        const bool insertando = ds->State() == TDataSetState::dsInsert;
        // While inserting, the place where the cursor stood is kept in m_lastRecNo, which the
        // insert branch reads and leaves unchanged.
        int recNo = insertando ? m_lastRecNo : ds->RecNo();
        if (insertando) {
            // The new record shows where the cursor was; appended after the last row.
            const bool alFinal = total == 0 || m_lastRecNo >= total;
            // Counts the records above the new row. With 10 records and the cursor last on 4 it is
            // 3, so the new row stands between records 3 and 4; with the cursor last on 10 it is
            // 10 and the new row comes at the end.
            const int antes = alFinal ? total : std::max(1, m_lastRecNo) - 1;
            int top = m_top < 1 ? 1 : m_top;
            if (antes + 1 < top) top = antes + 1;
            // The new row takes position antes + 1. With 5 rows visible, m_top 1 and antes 10, top
            // becomes 7 and the window is 7, 8, 9, 10 and the new row.
            if (antes + 1 > top + vis - 1) top = antes + 1 - vis + 1;
            top = std::max(1, top);
            for (int r = top; r <= antes && filas.size() < vis; ++r) filas << r;
            if (filas.size() < vis) {
                actual = int(filas.size());
                filas << 0;
            }
            for (int r = antes + 1; r <= total && filas.size() < vis; ++r) filas << r;
            m_top = top;
        } else if (total > 0 && recNo > 0) {
            int top = m_top < 1 ? 1 : m_top;
            // With 20 records, 5 rows visible and m_top 1, going to record 8 makes top 4: records
            // 4 to 8 are shown and the current row is 4, the last one.
            if (recNo < top) top = recNo;
            else if (recNo > top + vis - 1) top = recNo - vis + 1;
            // Fills the window again after records are gone: with 6 left and 5 rows visible, top
            // can be 2 at most. The inner max keeps the upper bound from falling below 1 when all
            // the records fit.
            top = std::clamp(top, 1, std::max(1, total - vis + 1));
            for (int r = top; r <= total && filas.size() < vis; ++r) filas << r;
            m_top = top;
            actual = recNo - top;
            m_lastRecNo = recNo;
        } else {
            m_top = 0;
            m_lastRecNo = 0;
        }
        // Kept for resizeEvent, which works out the expected number of rows from it, and for the
        // data link, which takes another count as a sign that one row is not enough.
        m_lastCount = total;
        m_model->SetDataSet(ds);
        // SoloFilaActual compares the row header with these same marks, so a mark changed here
        // must be changed there too.
        QString marca = QStringLiteral("\u25B6");
        if (ds->State() == TDataSetState::dsInsert) marca = QStringLiteral("*");
        else if (ds->State() == TDataSetState::dsEdit) marca = QStringLiteral("I");
        m_model->SetRows(filas, actual, marca);
    } else {
        m_top = 0;
        m_lastRecNo = 0;
        m_lastCount = 0;
        m_model->SetRows({}, -1, QString());
    }
    AplicarAnchos();
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (rowHeight(r) != DefaultRowHeight()) verticalHeader()->resizeSection(r, DefaultRowHeight());
    // The index is corrected directly when columns have gone, without the column events that
    // SetSelectedIndex would raise.
    if (m_selectedIndex >= m_model->ColumnCount()) m_selectedIndex = std::max(0, m_model->ColumnCount() - 1);
    if (actual >= 0) setCurrentIndex(m_model->index(actual, m_selectedIndex));
    // The model's first row is already the first record to show, so Qt must not scroll within the
    // window as well.
    verticalScrollBar()->setValue(0);
    UpdateScrollBar();
    viewport()->update();
}

void TDBGrid::AplicarAnchos()
{
    for (int c = 0; c < m_model->ColumnCount(); ++c) {
        const int ancho = m_model->ColumnOf(c)->Width();
        // Setting a width only when it differs spares the header a new layout on each
        // synchronisation.
        if (columnWidth(c) != ancho) setColumnWidth(c, ancho);
    }
}

void TDBGrid::UpdateScrollBar()
{
    // The bar is being set from the data set here, so its signals must not come back as scrolling.
    const QSignalBlocker bloqueo(m_barra);
    const TDataSet *ds = DataSet();
    if (!ds || !ds->Active() || ds->RecordCount() == 0) {
        m_barra->setRange(0, 0);
        m_barra->setValue(0);
        return;
    }
    const int total = ds->RecordCount();
    // Bar values start at 0 and record numbers at 1: 20 records give the range 0 to 19, and record
    // 8 stands at 7.
    m_barra->setRange(0, std::max(0, total - 1));
    m_barra->setPageStep(std::max(1, VisibleRowCount()));
    m_barra->setSingleStep(1);
    const int recNo = ds->State() == TDataSetState::dsInsert ? m_lastRecNo : ds->RecNo();
    m_barra->setValue(std::max(0, recNo - 1));
}

void TDBGrid::MoverARegistro(int RecNo)
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active() || RecNo < 1) return;
    try {
        // A pending edit or insert is settled before moving. The current number is read only
        // afterwards, since ending an insert can change it and the distance for MoveBy depends on
        // it.
        if (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit) ds->CheckBrowseMode();
        const int actual = ds->RecNo();
        // From record 3 to record 7 this moves by 4. Without a current record there is no distance
        // to count from, so the number is set directly.
        if (actual > 0 && RecNo != actual) ds->MoveBy(RecNo - actual);
        else if (actual <= 0) ds->SetRecNo(RecNo);
    } catch (const std::exception &e) {
        QMessageBox::warning(this, QString(), ExceptionMessage(e));
    }
    // Runs after a failure too, which puts the grid back on the record where the data set really
    // stands.
    Sincronizar();
}

// ---------------------------------------------------------------- multi-selection

void TDBGrid::SeleccionarFilaActual(bool Seleccionar)
{
    TDataSet *ds = DataSet();
    // A record still being inserted cannot be marked; its row has number 0, which FilaSeleccionada
    // rejects as well.
    if (!MultiSelect() || !ds || !ds->Active() || ds->State() == TDataSetState::dsInsert) return;
    m_selected.SetCurrentRowSelected(Seleccionar);
    viewport()->update();
}

bool TDBGrid::FilaSeleccionada(int Row) const
{
    if (!MultiSelect() || m_selected.Count() == 0) return false;
    // The row's own bookmark: rows drawn after a re-read or a new order show their own mark.
    const int recNo = m_model->RecNoOfRow(Row);
    const TDataSet *ds = DataSet();
    if (recNo < 1 || !ds) return false;
    const TBookmark marca = ds->BookmarkOfRecNo(recNo);
    int indice = 0;
    return !marca.isEmpty() && m_selected.Find(marca, indice);
}

// ---------------------------------------------------------------- drawing

void TDBGrid::PintarCelda(QPainter *Painter, const QRect &Rect, int Row, int Col, bool Focused)
{
    // The state is worked out from the data set's current row and m_selected, before the row is
    // read for painting. With dgRowSelect each cell of the current row is selected, otherwise only
    // the one in the selected column, besides the rows that were marked.
    TGridDrawState estado;
    const bool filaActual = Row == CurrentRow();
    const bool seleccionFila = m_options.testFlag(TDBGridOption::dgRowSelect) || FilaSeleccionada(Row);
    if ((filaActual && (Col == m_selectedIndex || m_options.testFlag(TDBGridOption::dgRowSelect)))
        || FilaSeleccionada(Row) || (filaActual && seleccionFila && m_options.testFlag(TDBGridOption::dgRowSelect)))
        estado |= TGridDrawStateFlag::gdSelected;
    if (filaActual && Col == m_selectedIndex && (hasFocus() || Focused)) estado |= TGridDrawStateFlag::gdFocused;
    // The previous canvas is kept and put back, so m_canvas is set only while a cell is being
    // drawn and a nested call does not lose the outer one.
    QPainter *anterior = m_canvas;
    m_canvas = Painter;
    Painter->save();
    try {
        // The default drawing takes its text from the column's field and not from a row number, so
        // it has to run inside LeerFila for this row.
        m_model->LeerFila(Row, [&] { DrawCell(Col, Row, Rect, estado); });
    } catch (const std::exception &) {
        // a cell that cannot be read is left blank
    }
    // Also reached after an exception, so one unreadable cell does not leave its pen, brush or
    // font to the next.
    Painter->restore();
    m_canvas = anterior;
}

void TDBGrid::DrawCell(int Col, int Row, const QRect &Rect, TGridDrawState State)
{
    Q_UNUSED(Row);
    TColumn *columna = m_model->ColumnOf(Col);
    if (!columna || !m_canvas) return;
    const QPalette pal = palette();
    // A grid without the focus does not highlight its current cell unless dgAlwaysShowSelection is
    // set, but rows marked in a multi-selection keep their highlight.
    const bool seleccionada = State.testFlag(TGridDrawStateFlag::gdSelected)
        && (hasFocus() || m_options.testFlag(TDBGridOption::dgAlwaysShowSelection) || FilaSeleccionada(Row));
    QColor fondo = columna->Color().isValid() ? columna->Color() : pal.color(QPalette::Base);
    QColor texto = columna->FontColor().isValid() ? columna->FontColor() : pal.color(QPalette::Text);
    if (seleccionada) {
        fondo = pal.color(QPalette::Highlight);
        texto = pal.color(QPalette::HighlightedText);
    }
    // Brush, pen and font are set before both drawing steps: the default drawing fills with this
    // brush, and a handler finds them ready if it draws the cell by itself.
    m_canvas->setBrush(fondo);
    m_canvas->setPen(texto);
    m_canvas->setFont(columna->FontAssigned() ? columna->Font() : font());
    if (m_defaultDrawing) DefaultDrawColumnCell(Rect, Col, columna, State);
    // Comes after the default drawing, so that what the handler paints stays on top.
    if (OnDrawColumnCell) OnDrawColumnCell(this, Rect, Col, columna, State);
}

void TDBGrid::DefaultDrawColumnCell(const QRect &Rect, int DataCol, TColumn *Column, TGridDrawState State)
{
    Q_UNUSED(DataCol);
    Q_UNUSED(State);
    if (!m_canvas || !Column) return;
    // Filled before the field is looked at, so a column without a field still gets its background.
    m_canvas->fillRect(Rect, m_canvas->brush());
    const TField *f = Column->Field();
    if (!f) return;
    const QRect interior = Rect.adjusted(2, 0, -2, 0);
    // Cut to the width inside the 2-pixel margins, with an ellipsis at the end when the text is
    // too long.
    const QString texto = m_canvas->fontMetrics().elidedText(f->DisplayText(), Qt::ElideRight, interior.width());
    m_canvas->drawText(interior, AlineacionTexto(Column->Alignment()), texto);
}

// ---------------------------------------------------------------- keys

void TDBGrid::SendKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // Takes the same path as a real key press. Key is a copy here, so a handler that sets it to 0
    // stops the key but the caller does not see that.
    WMKeyDown(Key, Shift);
}

void TDBGrid::WMKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    DefaultKeyDown(Key, Shift);
}

void TDBGrid::DefaultKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    // A handler that sets Key to 0 has dealt with the key, and the grid's own action is left out.
    if (Key != 0) KeyDown(Key, Shift);
}

// Turns a key into moves of the data set or of the selected column and then synchronises. Keys not
// listed return before that, so ordinary typing does not rebuild the rows.
void TDBGrid::KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active()) return;
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    const bool mayus = Shift.testFlag(Qt::ShiftModifier);
    try {
        switch (Key) {
        case Qt::Key_Up:
            // Up on a new record that nobody has filled in gives the record up instead of trying
            // to post it.
            if (ds->State() == TDataSetState::dsInsert && !ds->Modified()) {
                ds->Cancel();
            } else {
                // Marking before and after the move makes Shift take in both the row left and the
                // row reached.
                if (mayus) SeleccionarFilaActual(true);
                ds->MoveBy(-1);
                if (mayus) SeleccionarFilaActual(true);
            }
            break;
        case Qt::Key_Down:
            // A new record still untouched stays where it is; otherwise each Down would end at
            // Append again.
            if (ds->State() == TDataSetState::dsInsert && !ds->Modified()) break;
            if (mayus) SeleccionarFilaActual(true);
            ds->MoveBy(1);
            // Down on the last record opens a new one when the grid can be edited. With Shift or
            // Ctrl held it does not, so extending a selection to the end adds no record.
            if (ds->Eof() && PuedeEditar() && !mayus && !ctrl) ds->Append();
            else if (mayus) SeleccionarFilaActual(true);
            break;
        case Qt::Key_PageUp:
            ds->MoveBy(-VisibleRowCount());
            break;
        case Qt::Key_PageDown:
            ds->MoveBy(VisibleRowCount());
            break;
        case Qt::Key_Home:
            if (ctrl) ds->First();
            else SetSelectedIndex(0);
            break;
        case Qt::Key_End:
            if (ctrl) ds->Last();
            else SetSelectedIndex(m_model->ColumnCount() - 1);
            break;
        case Qt::Key_Left:
            SetSelectedIndex(m_selectedIndex - 1);
            break;
        case Qt::Key_Right:
            SetSelectedIndex(m_selectedIndex + 1);
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!m_options.testFlag(TDBGridOption::dgTabs)) return;
            if (Key == Qt::Key_Backtab || mayus) SetSelectedIndex(m_selectedIndex - 1);
            else SetSelectedIndex(m_selectedIndex + 1);
            break;
        case Qt::Key_Escape:
            if (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit) ds->Cancel();
            break;
        case Qt::Key_Insert:
            if (PuedeEditar() && !ctrl && !mayus) ds->Insert();
            break;
        case Qt::Key_Space:
            // Only Ctrl+Space changes the mark; a plain space passes through here without effect
            // and can still start typing in the cell.
            if (MultiSelect() && ctrl) SeleccionarFilaActual(!m_selected.CurrentRowSelected());
            break;
        default:
            return;
        }
    } catch (const std::exception &e) {
        // Errors such as a refused post are shown here, so no exception leaves through Qt's event
        // handling.
        QMessageBox::warning(this, QString(), ExceptionMessage(e));
    }
    Sincronizar();
}

void TDBGrid::keyPressEvent(QKeyEvent *e)
{
    int key = e->key();
    // Kept because a handler may change key, while the test below is about the key that was really
    // pressed.
    const int original = key;
    WMKeyDown(key, e->modifiers());
    if (key == 0) {
        e->accept();
        return;
    }
    // These keys end here even when KeyDown did nothing with them. The base class would move its
    // current cell as well, a second move on top of the data set's.
    switch (original) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
    case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Escape: case Qt::Key_Insert:
        e->accept();
        return;
    default:
        break;
    }
    const QString texto = e->text();
    if (!texto.isEmpty() && texto.at(0).isPrint()) {
        QChar c = texto.at(0);
        if (OnKeyPress) OnKeyPress(this, c);
        // A handler refuses a character by setting it to null, and the base class then never sees
        // the key to open an editor with it.
        if (c.isNull()) {
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void TDBGrid::keyReleaseEvent(QKeyEvent *e)
{
    int key = e->key();
    if (OnKeyUp) OnKeyUp(this, key, e->modifiers());
    if (key == 0) {
        e->accept();
        return;
    }
    QTableView::keyReleaseEvent(e);
}

// ---------------------------------------------------------------- vertical scrolling

void TDBGrid::SendVScroll(TScrollCode Code, int Pos)
{
    WMVScroll(Code, Pos);
}

void TDBGrid::WMVScroll(TScrollCode Code, int Pos)
{
    DefaultVScroll(Code, Pos);
}

void TDBGrid::DefaultVScroll(TScrollCode Code, int Pos)
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active()) return;
    try {
        switch (Code) {
        case TScrollCode::scLineUp: ds->MoveBy(-1); break;
        case TScrollCode::scLineDown: ds->MoveBy(1); break;
        case TScrollCode::scPageUp: ds->MoveBy(-VisibleRowCount()); break;
        case TScrollCode::scPageDown: ds->MoveBy(VisibleRowCount()); break;
        case TScrollCode::scPosition:
        case TScrollCode::scTrack:
            // Pos counts from 0, so 7 goes to record 8, and values beyond either end are held to
            // the first or last record. The count is tested first because clamp needs an upper
            // bound of at least 1.
            if (ds->RecordCount() > 0) ds->SetRecNo(std::clamp(Pos + 1, 1, ds->RecordCount()));
            break;
        case TScrollCode::scTop: ds->First(); break;
        case TScrollCode::scBottom: ds->Last(); break;
        case TScrollCode::scEndScroll: break;
        }
    } catch (const std::exception &e) {
        QMessageBox::warning(this, QString(), ExceptionMessage(e));
    }
    // The scroll bar follows from the record reached, so it is also right when the move stopped
    // early or failed.
    Sincronizar();
}

void TDBGrid::AccionBarra(int Accion)
{
    switch (Accion) {
    case QAbstractSlider::SliderSingleStepAdd: SendVScroll(TScrollCode::scLineDown); break;
    case QAbstractSlider::SliderSingleStepSub: SendVScroll(TScrollCode::scLineUp); break;
    case QAbstractSlider::SliderPageStepAdd: SendVScroll(TScrollCode::scPageDown); break;
    case QAbstractSlider::SliderPageStepSub: SendVScroll(TScrollCode::scPageUp); break;
    case QAbstractSlider::SliderToMinimum: SendVScroll(TScrollCode::scTop); break;
    case QAbstractSlider::SliderToMaximum: SendVScroll(TScrollCode::scBottom); break;
    // Returns without resetting the thumb, which the user is still dragging.
    case QAbstractSlider::SliderMove: SendVScroll(TScrollCode::scTrack, m_barra->sliderPosition()); return;
    default: return;
    }
    // the thumb goes where the grid placed it, not where the action would move it
    m_barra->setSliderPosition(m_barra->value());
}

void TDBGrid::wheelEvent(QWheelEvent *e)
{
    // Qt gives 120 for one notch of an ordinary wheel, so a delta of -240 moves two records down,
    // one call at a time.
    const int pasos = e->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(pasos); ++i) SendVScroll(pasos > 0 ? TScrollCode::scLineUp : TScrollCode::scLineDown);
    e->accept();
}

// ---------------------------------------------------------------- mouse, focus, geometry

void TDBGrid::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex indice = indexAt(e->position().toPoint());
    if (!indice.isValid() || e->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(e);
        return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    const int recNo = m_model->RecNoOfRow(indice.row());
    // The row of a new record has number 0, so a click on it changes only the column and does not
    // end the insert. The record is moved before the marks are touched, because those act on the
    // current record.
    if (recNo > 0) MoverARegistro(recNo);
    SetSelectedIndex(indice.column());
    if (MultiSelect()) {
        if (mods.testFlag(Qt::ControlModifier)) SeleccionarFilaActual(!m_selected.CurrentRowSelected());
        else if (mods.testFlag(Qt::ShiftModifier)) SeleccionarFilaActual(true);
        else {
            // A plain click starts a new selection, so the marks on the other rows go and they
            // must be painted again.
            m_selected.Clear();
            viewport()->update();
        }
    }
    setFocus(Qt::MouseFocusReason);
    if (OnCellClick) OnCellClick(m_model->ColumnOf(indice.column()));
    e->accept();
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The handler runs before the base class, which may open the cell editor on a double click.
    if (OnDblClick) OnDblClick(this);
    QTableView::mouseDoubleClickEvent(e);
}

void TDBGrid::contextMenuEvent(QContextMenuEvent *e)
{
    if (TPopupMenu *menu = PopupMenu()) {
        // The menu is told which grid it was opened from before it shows, so its handlers can
        // already ask for it.
        menu->SetPopupComponent(this);
        menu->Popup(e->globalPos().x(), e->globalPos().y());
        e->accept();
        return;
    }
    QTableView::contextMenuEvent(e);
}

void TDBGrid::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    if (OnEnter) OnEnter(this);
    viewport()->update();
}

void TDBGrid::focusOutEvent(QFocusEvent *e)
{
    QTableView::focusOutEvent(e);
    if (OnExit) OnExit(this);
    // The highlight and the focused state depend on hasFocus, so the cells are painted again on
    // leaving, as they are on entering.
    viewport()->update();
}

void TDBGrid::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    // Rebuilds only when another number of rows fits: with 20 records, growing from 5 rows to 7
    // does, while a few pixels more or a change of width alone do not.
    if (m_model->rowCount() != std::min(VisibleRowCount(), std::max(0, m_lastCount))) Sincronizar();
}

void TDBGrid::showEvent(QShowEvent *e)
{
    QTableView::showEvent(e);
    HandleNeeded();
    // Picks up the changes that DataChanged only marked while the grid was hidden.
    Sincronizar();
}

void TDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Changing the viewport margins below can bring Qt back into this method, and the flag ends
    // that second call.
    if (m_geometria) return;
    Bandera b(m_geometria);
    // The grid's own scroll bar takes the right edge of the viewport.
    const int ancho = m_barra->sizeHint().width();
    QMargins margenes = viewportMargins();
    // The margins are set only when they differ, which avoids another layout pass each time.
    if (margenes.right() != ancho) {
        margenes.setRight(ancho);
        setViewportMargins(margenes);
    }
    const QRect vg = viewport()->geometry();
    const int alto = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    if (horizontalHeader()->isVisible())
        horizontalHeader()->setGeometry(vg.left(), vg.top() - alto, vg.width(), alto);
    // The bar stands just right of the viewport and starts at the top of the titles, so its height
    // is the viewport's plus that of the visible header.
    m_barra->setGeometry(vg.right() + 1, vg.top() - alto, ancho, vg.height() + alto);
    m_barra->raise();
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Only changes of cell that Qt makes by itself go further, and the data set is then brought to
    // the same place. Those made by Sincronizar or SetSelectedIndex already match it.
    if (m_sincronizando || !current.isValid()) return;
    if (current.column() != m_selectedIndex) {
        if (OnColExit) OnColExit(this);
        m_selectedIndex = current.column();
        if (OnColEnter) OnColEnter(this);
    }
    const int recNo = m_model->RecNoOfRow(current.row());
    const TDataSet *ds = DataSet();
    // A row that already is the current record needs no move, which would settle a pending edit
    // for nothing.
    if (recNo > 0 && ds && ds->Active() && recNo != ds->RecNo()) MoverARegistro(recNo);
}
