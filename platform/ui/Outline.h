#pragma once
// TOutline: an outline control, a tree of text items. Items are numbered from 1 in tree order
// (each item before its children, children in their order); Items(i) is item i, ItemCount the
// number of items. Root items have level 1, their children level 2 and so on. Numbers change
// as items are added and deleted.
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TOutline;

class TOutlineNode
{
public:
    QString Text;

    int Level() const;
    bool HasItems() const { return !m_hijos.empty(); }
    // The first child item; none without children.
    TOutlineNode *GetFirstChild() const { return m_hijos.empty() ? nullptr : m_hijos.front().get(); }
    // The parent item; none for a root item.
    TOutlineNode *Parent() const { return m_padre; }
    // The item's number in the outline.
    int Index() const;

private:
    friend class TOutline;
    TOutline *m_outline = nullptr;
    TOutlineNode *m_padre = nullptr;
    std::vector<std::unique_ptr<TOutlineNode>> m_hijos;
};

class TOutline : public QObject
{
    Q_OBJECT
public:
    explicit TOutline(QObject *Owner = nullptr);
    ~TOutline() override;

    int ItemCount() const;
    // Item Index (1 to ItemCount); raises std::out_of_range for any other number.
    TOutlineNode *Items(int Index) const;

    // Adds an item as the last sibling of item Index (0: as the last root item); its number.
    int Add(int Index, const QString &Text);
    // Adds an item as the last child of item Index (0: as the last root item); its number.
    int AddChild(int Index, const QString &Text);
    // Adds an item as the last child of Parent (none: as the last root item); the new item.
    // Numbers are not worked out, so that many items can be added one after another.
    TOutlineNode *AddChildNode(TOutlineNode *Parent, const QString &Text);
    // Adds an item as the first child of Parent (none: as the first root item).
    TOutlineNode *AddChildNodeFirst(TOutlineNode *Parent, const QString &Text);
    // Deletes item Index and its children.
    void Delete(int Index);
    void Clear();

private:
    friend class TOutlineNode;
    TOutlineNode *Insertar(TOutlineNode *Padre, const QString &Text, bool Primero = false);
    const std::vector<TOutlineNode *> &Orden() const;

    TOutlineNode m_raiz;
    mutable std::vector<TOutlineNode *> m_orden;
    mutable bool m_ordenValido = false;
};
