#include "platform/db/BookmarkList.h"

#include "platform/db/DataSet.h"

void TBookmarkList::SetDataSet(TDataSet *dataSet)
{
    m_dataSet = dataSet;
    m_items.clear();
}

bool TBookmarkList::Find(const TBookmark &bookmark, int &index) const
{
    index = 0;
    if (!m_dataSet || bookmark.isEmpty()) return false;
    // The whole list is searched: rows of a data set that reads its rows in windows compare by
    // place only while they are held together, so an older item may sit out of order.
    int destino = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        const int c = m_dataSet->CompareBookmarks(m_items[i], bookmark);
        if (c == 0) {
            index = i;
            return true;
        }
        if (c > 0 && destino < 0) destino = i;
    }
    index = destino < 0 ? int(m_items.size()) : destino;
    return false;
}

bool TBookmarkList::CurrentRowSelected() const
{
    if (!m_dataSet || !m_dataSet->Active()) return false;
    int index = 0;
    return Find(m_dataSet->GetBookmark(), index);
}

void TBookmarkList::SetCurrentRowSelected(bool selected)
{
    if (!m_dataSet || !m_dataSet->Active()) return;
    const TBookmark current = m_dataSet->GetBookmark();
    if (current.isEmpty()) return;
    int index = 0;
    const bool found = Find(current, index);
    if (selected && !found) m_items.insert(index, current);
    else if (!selected && found) m_items.removeAt(index);
}

bool TBookmarkList::Refresh()
{
    if (!m_dataSet) return false;
    const qsizetype before = m_items.size();
    m_items.removeIf([this](const TBookmark &b) { return !m_dataSet->BookmarkValid(b); });
    return m_items.size() != before;
}

void TBookmarkList::Delete()
{
    if (!m_dataSet) return;
    m_dataSet->DisableControls();
    try {
        for (const TBookmark &b : QList<TBookmark>(m_items)) {
            if (!m_dataSet->BookmarkValid(b)) continue;
            m_dataSet->GotoBookmark(b);
            m_dataSet->Delete();
        }
    } catch (...) {
        m_dataSet->EnableControls();
        Refresh();
        throw;
    }
    m_items.clear();
    m_dataSet->EnableControls();
}
