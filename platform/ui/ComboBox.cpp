/*
 * Maps text, items and style onto QComboBox and installs the delegate that draws the items.
 */
#include "platform/ui/ComboBox.h"

#include <QAbstractItemView>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    // Matches the initial m_style, csDropDown, as SetStyle is not called here.
    setEditable(true);
    setItemDelegate(new TOwnerDrawDelegate(this, this));
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TComboBox::SetText(const QString &Text)
{
    if (isEditable())
        setEditText(Text);
    else
        setCurrentIndex(findText(Text));
}

QStringList TComboBox::Items() const
{
    QStringList lista;
    for (int i = 0; i < count(); ++i)
        lista << itemText(i);
    return lista;
}

void TComboBox::SetItems(const QStringList &Items)
{
    // The old selection is not restored, and OnChange may run while the list is being replaced.
    clear();
    addItems(Items);
}

// Only the drop-down style lets the user type; the others choose from the list.
void TComboBox::SetStyle(TComboBoxStyle Style)
{
    m_style = Style;
    setEditable(Style == TComboBoxStyle::csDropDown || Style == TComboBoxStyle::csSimple);
}

void TComboBox::SetItemHeight(int Height)
{
    m_itemHeight = Height;
    // Lays the items out again so that the new height takes effect.
    if (view())
        view()->doItemsLayout();
}

bool TComboBox::EsDibujoPropio() const
{
    return m_style == TComboBoxStyle::csOwnerDrawFixed
           || m_style == TComboBoxStyle::csOwnerDrawVariable;
}
