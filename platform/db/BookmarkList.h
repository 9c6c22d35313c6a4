#pragma once
// A multi-selection of rows of a data set, kept as bookmarks in the data set's order (what a
// grid with multiple selection holds). The bookmarks are the data set's own (TDataSet's), so
// whoever reads the selection through a TDataSet pointer reaches the selected rows.
#include "platform/db/DbTypes.h"

#include <QList>

class TBookmarkList
{
public:
    explicit TBookmarkList(TDataSet *dataSet = nullptr) : m_dataSet(dataSet) {}
    void SetDataSet(TDataSet *dataSet);
    TDataSet *DataSet() const { return m_dataSet; }

    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    int Count() const { return int(m_items.size()); }
    const TBookmark &Items(int i) const { return m_items[i]; }
    bool Find(const TBookmark &bookmark, int &index) const;
    void Clear() { m_items.clear(); }
    // Drops the bookmarks of rows that no longer exist; true when some were dropped.
    bool Refresh();
    // Deletes the selected rows from the data set and empties the selection.
    void Delete();

private:
    TDataSet *m_dataSet = nullptr;
    QList<TBookmark> m_items;
};
