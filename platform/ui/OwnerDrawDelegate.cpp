/*
 * Paints list items through the control's draw event, or as the platform does when the control is
 * not owner-drawn or has no handler.
 */
#include "platform/ui/OwnerDrawDelegate.h"

#include <QPainter>

TOwnerDrawDelegate::TOwnerDrawDelegate(IControlDibujoPropio *Control, QObject *parent)
    : QStyledItemDelegate(parent), m_control(Control)
{
}

void TOwnerDrawDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const TDrawItemEvent &evento = m_control->EventoDibujo();
    if (!m_control->EsDibujoPropio() || !evento) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The flags add up: an item both selected and focused gives 1 + 4 = 5.
    TOwnerDrawState estado;
    if (option.state & QStyle::State_Selected)
        estado |= TOwnerDrawStateFlag::odSelected;
    if (!(option.state & QStyle::State_Enabled))
        estado |= TOwnerDrawStateFlag::odDisabled;
    if (option.state & QStyle::State_HasFocus)
        estado |= TOwnerDrawStateFlag::odFocused;
    painter->save();
    // The canvas is set only for the length of the event, and save and restore keep the handler's
    // pen, font or clipping from reaching the next item.
    m_control->AsignarCanvas(painter);
    evento(m_control->ObjetoControl(), index.row(), option.rect, estado);
    m_control->AsignarCanvas(nullptr);
    painter->restore();
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // A height of 0 or less keeps the platform's own; the width is left alone either way, so 80 ×
    // 17 with an item height of 24 becomes 80 × 24.
    if (m_control->AlturaElemento() > 0)
        s.setHeight(m_control->AlturaElemento());
    return s;
}
