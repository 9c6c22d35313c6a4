/*
 * Copies the outline into tree widget items and translates between those and outline numbers.
 * Refrescar fills m_items in outline order, so item i is drawn by m_items[i - 1]; selection and
 * text lookups rest on that. Changes to the outline stay unseen, and numbers may differ from it,
 * until Refrescar runs again.
 */
#include "platform/ui/OutlineView.h"

#include "platform/ui/Outline.h"
#include "platform/ui/PopupMenu.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

TOutlineView::TOutlineView(QWidget *parent) : QTreeWidget(parent), m_outline(new TOutline(this))
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Sizing the column to its text, without stretching it, lets long lines scroll sideways
    // instead of being cut to the view's width.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
}

TOutlineView::~TOutlineView() = default;

void TOutlineView::Refrescar()
{
    clear();
    // The drawn items were freed by clear(), so the pointers to them go too.
    m_items.clear();
    const int n = m_outline->ItemCount();
    m_items.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const TOutlineNode *nodo = m_outline->Items(i);
        QTreeWidgetItem *item = nullptr;
        if (const TOutlineNode *padre = nodo->Parent())
            // A parent comes before its children, so its drawn item exists.
            item = new QTreeWidgetItem(m_items[size_t(padre->Index() - 1)]);
        else
            item = new QTreeWidgetItem(this);
        item->setText(0, nodo->Text);
        m_items.push_back(item);
    }
    expandAll();
    setCurrentItem(nullptr);
    clearSelection();
}

int TOutlineView::SelectedItem() const
{
    const QTreeWidgetItem *actual = currentItem();
    // The current item can be unselected, so being current is not enough to count.
    if (!actual || !actual->isSelected()) return 0;
    const auto it = std::find(m_items.begin(), m_items.end(), actual);
    return it == m_items.end() ? 0 : int(it - m_items.begin()) + 1;
}

void TOutlineView::SetSelectedItem(int Index)
{
    if (Index < 1 || Index > int(m_items.size())) {
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    setCurrentItem(m_items[size_t(Index - 1)]);
}

QString TOutlineView::TextoMostrado(int Index) const
{
    if (Index < 1 || Index > int(m_items.size())) return QString();
    return m_items[size_t(Index - 1)]->text(0);
}

void TOutlineView::contextMenuEvent(QContextMenuEvent *e)
{
    if (!m_popup) {
        QTreeWidget::contextMenuEvent(e);
        return;
    }
    // The item under the pointer is selected before the popup opens, so its handlers see it in
    // SelectedItem; over empty space the selection stays as it was.
    if (QTreeWidgetItem *item = itemAt(e->pos())) setCurrentItem(item);
    m_popup->SetPopupComponent(this);
    m_popup->Popup(e->globalPos().x(), e->globalPos().y());
    e->accept();
}

void TOutlineView::mouseReleaseEvent(QMouseEvent *e)
{
    // The tree handles the release first, so OnMouseUp sees the resulting selection.
    QTreeWidget::mouseReleaseEvent(e);
    if (OnMouseUp) OnMouseUp(this);
}
