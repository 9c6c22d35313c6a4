#pragma once
// TStringGrid: a grid of texts addressed by column and row (Cells(ACol, ARow)), fixed rows and
// columns included in the numbering.
#include <QString>
#include <QTableWidget>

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

private:
    int m_tag = 0;
};
