#pragma once
// TDBGrid: the platform's data grid. It shows the records of its data source's data set in
// columns (TDBGridColumns), follows the data set's cursor through a data link and moves the
// cursor when the user clicks, types or scrolls.
//
// Like the platform's grid it shows one page of rows around the current record, not the
// whole data set: the rows shown are the data set's visible rows from TopRow(), as many as
// fit (VisibleRowCount). The vertical scroll bar is the grid's own: its messages
// (TScrollCode) move the data set, and descendants may take them over (WMVScroll), as they
// may take over the key-down message (WMKeyDown) before the platform's handling.
//
// Cells are drawn by DrawCell: with DefaultDrawing the grid draws the field's display text in
// the column's colours, then OnDrawColumnCell runs with Canvas() set to the painter and the
// data set reading the drawn record (its fields give that record's values);
// DefaultDrawColumnCell draws a cell with the painter's current brush, pen and font.
#include "platform/db/BookmarkList.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/DBGridColumns.h"

#include <QFlags>
#include <QHash>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>

class QPainter;
class QScrollBar;
class TDBGridModel;
class TPopupMenu;

enum class TDBGridOption {
    dgEditing = 0x1, dgAlwaysShowEditor = 0x2, dgTitles = 0x4, dgIndicator = 0x8,
    dgColumnResize = 0x10, dgColLines = 0x20, dgRowLines = 0x40, dgTabs = 0x80,
    dgRowSelect = 0x100, dgAlwaysShowSelection = 0x200, dgConfirmDelete = 0x400,
    dgCancelOnExit = 0x800, dgMultiSelect = 0x1000, dgTitleClick = 0x2000,
    dgTitleHotTrack = 0x4000
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

// The platform grid's default options: editing, titles, indicator, column resize, column
// lines, row lines, tabs, confirm delete, cancel on exit.
TDBGridOptions DefaultDBGridOptions();

enum class TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// The vertical-scroll message's codes.
enum class TScrollCode {
    scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll
};

class TDBGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(int VisibleRowCount READ VisibleRowCount)
    Q_PROPERTY(bool MultiSelect READ MultiSelect)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(bool DefaultDrawing READ DefaultDrawing WRITE SetDefaultDrawing)
    Q_PROPERTY(int SelectedIndex READ SelectedIndex WRITE SetSelectedIndex)
public:
    explicit TDBGrid(QWidget *Owner = nullptr);
    ~TDBGrid() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &Name) { setObjectName(Name); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

    TDataSource *DataSource() const;
    virtual void SetDataSource(TDataSource *Source);
    // The data source's data set, or none.
    TDataSet *DataSet() const;

    TDBGridOptions Options() const { return m_options; }
    virtual void SetOptions(TDBGridOptions Options);
    bool MultiSelect() const { return m_options.testFlag(TDBGridOption::dgMultiSelect); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool ReadOnly);

    TDBGridColumns &Columns() { return *m_columns; }
    const TDBGridColumns &Columns() const { return *m_columns; }
    // Rows marked in a multi-selection, as bookmarks of the data set.
    TBookmarkList &SelectedRows() { return m_selected; }

    // Data rows that fit in the grid (at least 1).
    int VisibleRowCount() const;
    // RecNo of the first row shown (1-based; 0 without rows).
    int TopRow() const { return m_top; }
    // Rows shown now, and the number of the current record's row among them (-1 when none).
    int RowCount() const;
    int CurrentRow() const;
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int Height);
    int RowHeights(int Row) const;
    void SetRowHeights(int Row, int Height);
    // The current column among the visible ones, and its field.
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int Index);
    TColumn *SelectedColumn() const;
    TField *SelectedField() const;
    // Text of a shown cell (row among the shown rows, column among the visible ones).
    QString CellText(int Row, int Col) const;

    TPopupMenu *PopupMenu() const;
    void SetPopupMenu(TPopupMenu *Menu);

    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool On) { m_defaultDrawing = On; }
    // The painter of the cell being drawn (none outside drawing).
    QPainter *Canvas() const { return m_canvas; }
    void DefaultDrawColumnCell(const QRect &Rect, int DataCol, TColumn *Column, TGridDrawState State);

    // The grid's vertical scroll bar.
    QScrollBar *VertScrollBar() const { return m_barra; }
    // True once the grid's window exists (first shown, or HandleNeeded).
    bool HandleAllocated() const { return m_handle; }
    void HandleNeeded();

    // Messages as the window system delivers them; tests and programs may send them too.
    void SendKeyDown(int Key, Qt::KeyboardModifiers Shift = Qt::NoModifier);
    void SendVScroll(TScrollCode Code, int Pos = 0);

    // Events.
    std::function<void(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, TGridDrawState State)>
        OnDrawColumnCell;
    std::function<void(TColumn *Column)> OnTitleClick;
    std::function<void(TColumn *Column)> OnCellClick;
    std::function<void(QObject *Sender)> OnDblClick;
    std::function<void(QObject *Sender)> OnColEnter;
    std::function<void(QObject *Sender)> OnColExit;
    std::function<void(QObject *Sender)> OnEnter;
    std::function<void(QObject *Sender)> OnExit;
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnKeyUp;
    std::function<void(QObject *Sender, QChar &Key)> OnKeyPress;
    std::function<void(QObject *Sender, int FromIndex, int ToIndex)> OnColumnMoved;

    // Runs after the owner's components exist (forms call it from their Loaded).
    virtual void Loaded() {}

protected:
    // The key-down message. The platform's handling runs OnKeyDown and then KeyDown.
    virtual void WMKeyDown(int &Key, Qt::KeyboardModifiers Shift);
    void DefaultKeyDown(int &Key, Qt::KeyboardModifiers Shift);
    // The grid's own keys: moves of the record and the column, editing keys.
    virtual void KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    // The vertical-scroll message; the platform's handling is DefaultVScroll.
    virtual void WMVScroll(TScrollCode Code, int Pos);
    void DefaultVScroll(TScrollCode Code, int Pos);
    // The grid's window is created (first show): descendants finish their set-up.
    virtual void CreateWnd() {}
    // Draws one data cell (Row among the shown rows, Col among the visible columns).
    virtual void DrawCell(int Col, int Row, const QRect &Rect, TGridDrawState State);
    // The data link says the data set changed (scroll, new rows, state).
    virtual void DataChanged();
    // Places the thumb of the scroll bar for the current record.
    virtual void UpdateScrollBar();

    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class TDBGridDataLink;
    friend class TDBGridDelegate;
    void PintarCelda(QPainter *Painter, const QRect &Rect, int Row, int Col, bool Focused);
    void Sincronizar();
    void ColumnasCambiadas();
    void AplicarOpciones();
    void AplicarAnchos();
    void MoverARegistro(int RecNo);
    bool PuedeEditar() const;
    void AccionBarra(int Accion);
    void SeleccionarFilaActual(bool Seleccionar);
    bool FilaSeleccionada(int Row) const;

    std::unique_ptr<class TDBGridDataLink> m_link;
    TDBGridColumns *m_columns;
    TDBGridModel *m_model;
    QScrollBar *m_barra;
    TBookmarkList m_selected;
    QPointer<QObject> m_popup;
    QPainter *m_canvas = nullptr;
    TDBGridOptions m_options;
    int m_tag = 0;
    bool m_readOnly = false;
    bool m_defaultDrawing = true;
    bool m_handle = false;
    int m_selectedIndex = 0;
    int m_top = 0;         // RecNo of the first row shown
    int m_lastRecNo = 0;   // RecNo of the current record at the last synchronisation
    int m_lastCount = 0;   // rows of the data set at the last synchronisation
    bool m_sincronizando = false;
    bool m_pendiente = false;
    bool m_geometria = false;
};
