/*
 * Keeps a table of texts addressed column first and lets the program paint over its cells. The
 * constructor installs a delegate that draws every cell; when OnDrawCell is set, the delegate
 * lends its painter to the grid as Canvas() for the length of that call. Cells and SetCells swap
 * their arguments on the way to Qt, which takes the row first, and a cell has no item until
 * something is written to it.
 */
#include "platform/ui/StringGrid.h"

#include <QPainter>
#include <QStyledItemDelegate>

// Hands each cell to the grid's OnDrawCell once its background (and, by default, its text) is
// drawn; without the event the platform draws the cell.
class TStringGridDelegate : public QStyledItemDelegate
{
public:
    explicit TStringGridDelegate(TStringGrid *Grid) : QStyledItemDelegate(Grid), m_grid(Grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_grid->OnDrawCell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The work is done on a copy because initStyleOption fills in the cell's text and colours,
        // and the option received is const.
        QStyleOptionViewItem opcion(option);
        initStyleOption(&opcion, index);
        // With the text emptied, the style still draws the background and selection, leaving the
        // text to OnDrawCell.
        if (!m_grid->DefaultDrawing()) opcion.text.clear();
        const QWidget *vista = opcion.widget;
        QStyle *estilo = vista ? vista->style() : nullptr;
        if (estilo) estilo->drawControl(QStyle::CE_ItemViewItem, &opcion, painter, vista);
        TGridDrawState estado;
        if (option.state & QStyle::State_Selected) estado |= TGridDrawStateFlag::gdSelected;
        if (option.state & QStyle::State_HasFocus) estado |= TGridDrawStateFlag::gdFocused;
        painter->save();
        QPainter *anterior = m_grid->m_canvas;
        m_grid->m_canvas = painter;
        // The destructor puts back the previous canvas and painter state even if OnDrawCell
        // throws.
        struct Restaurar
        {
            TStringGrid *Grid;
            QPainter *Anterior, *Pintor;
            ~Restaurar()
            {
                Grid->m_canvas = Anterior;
                Pintor->restore();
            }
        } restaurar{m_grid, anterior, painter};
        m_grid->OnDrawCell(m_grid, index.column(), index.row(), option.rect, estado);
    }

private:
    TStringGrid *m_grid;
};

TStringGrid::TStringGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(5);
    setRowCount(5);
    setItemDelegate(new TStringGridDelegate(this));
}

QString TStringGrid::Cells(int ACol, int ARow) const
{
    const QTableWidgetItem *celda = item(ARow, ACol);
    return celda ? celda->text() : QString();
}

void TStringGrid::SetCells(int ACol, int ARow, const QString &Text)
{
    if (ACol < 0 || ARow < 0 || ACol >= columnCount() || ARow >= rowCount()) return;
    QTableWidgetItem *celda = item(ARow, ACol);
    // setItem hands the new item to the table, which deletes it later.
    if (celda) celda->setText(Text);
    else setItem(ARow, ACol, new QTableWidgetItem(Text));
}
