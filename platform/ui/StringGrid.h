#pragma once
// TStringGrid: a grid of texts addressed by column and row (Cells(ACol, ARow)), fixed rows and
// columns included in the numbering.
//
// Cells are drawn by the platform unless OnDrawCell is set: then each cell's background is
// drawn in its state's colours, its text too when DefaultDrawing is on, and OnDrawCell runs
// with Canvas() set to the painter (saved before and restored after the event). The cell
// states are the data grid's (TGridDrawState).
#include "platform/ui/DBGrid.h"

#include <QRect>
#include <QString>
#include <QTableWidget>

#include <functional>

class QPainter;

class TStringGrid : public QTableWidget
{
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TStringGrid(QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    void SetColCount(int Count) { setColumnCount(Count); }
    int RowCount() const { return rowCount(); }
    void SetRowCount(int Count) { setRowCount(Count); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    // The text of a cell; empty outside the grid or for a cell never written.
    QString Cells(int ACol, int ARow) const;
    // Writes a cell's text; nothing happens outside the grid.
    void SetCells(int ACol, int ARow, const QString &Text);

    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool On) { m_defaultDrawing = On; }
    // The painter of the cell being drawn (none outside drawing).
    QPainter *Canvas() const { return m_canvas; }

    std::function<void(QObject *Sender, int ACol, int ARow, const QRect &Rect, TGridDrawState State)> OnDrawCell;

private:
    friend class TStringGridDelegate;
    int m_tag = 0;
    bool m_defaultDrawing = true;
    QPainter *m_canvas = nullptr;
};
