#pragma once
// TOutlineView: an outline drawn as a tree: it owns the TOutline it shows, and shows it again
// after Refrescar. The selected item is known by its outline number (0: none). A popup menu,
// when given, opens on a right click after running its OnPopup; a mouse release on the tree
// runs OnMouseUp.
#include <QTreeWidget>

#include <functional>
#include <vector>

class TOutline;
class TPopupMenu;

class TOutlineView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TOutlineView(QWidget *parent = nullptr);
    ~TOutlineView() override;

    TOutline *Outline() const { return m_outline; }
    // Draws the outline's items again, every item expanded, and selects none.
    void Refrescar();
    // The selected item's number in the outline; 0 when none.
    int SelectedItem() const;
    // Selects item Index (0 or a number out of range selects none).
    void SetSelectedItem(int Index);
    // The text shown on line Index (from 1) of the drawn tree.
    QString TextoMostrado(int Index) const;

    void SetPopupMenu(TPopupMenu *Menu) { m_popup = Menu; }
    TPopupMenu *PopupMenu() const { return m_popup; }

    std::function<void(QObject *Sender)> OnMouseUp;

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    TOutline *m_outline;
    TPopupMenu *m_popup = nullptr;
    std::vector<QTreeWidgetItem *> m_items; // drawn item of each outline item, in tree order
};
