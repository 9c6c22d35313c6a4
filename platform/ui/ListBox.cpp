/*
 * Fills the list, forwards clicks to the handlers and answers the questions about style and row
 * height that owner drawing depends on.
 */
#include "platform/ui/ListBox.h"

TListBox::TListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new TOwnerDrawDelegate(this, this));
    // The handler is looked up at each click, so it may be assigned or replaced later; an empty
    // std::function would throw if called.
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
}

QStringList TListBox::Items() const
{
    QStringList lista;
    for (int i = 0; i < count(); ++i)
        lista << item(i)->text();
    return lista;
}

void TListBox::SetItems(const QStringList &Items)
{
    clear();
    addItems(Items);
}

void TListBox::SetItemHeight(int Height)
{
    m_itemHeight = Height;
    doItemsLayout();
}

bool TListBox::EsDibujoPropio() const
{
    // lbVirtual is left out: it is not owner-drawn, yet AlturaElemento still gives it
    // m_itemHeight.
    return m_style == TListBoxStyle::lbOwnerDrawFixed
           || m_style == TListBoxStyle::lbOwnerDrawVariable
           || m_style == TListBoxStyle::lbVirtualOwnerDraw;
}

// A standard list keeps the platform's row height.
int TListBox::AlturaElemento() const
{
    return m_style == TListBoxStyle::lbStandard ? 0 : m_itemHeight;
}
