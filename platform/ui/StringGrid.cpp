#include "platform/ui/StringGrid.h"

TStringGrid::TStringGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(5);
    setRowCount(5);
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
    if (celda) celda->setText(Text);
    else setItem(ARow, ACol, new QTableWidgetItem(Text));
}
