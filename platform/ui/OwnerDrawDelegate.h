#pragma once
// The item delegate of combo boxes and list boxes: in an owner-draw style it hands each item to
// the control's OnDrawItem with the control's canvas set to the painter, and gives every item the
// control's item height; otherwise it draws as the platform does.
#include "platform/ui/OwnerDraw.h"

#include <QStyledItemDelegate>

class QPainter;

// What the delegate needs of its control.
class IControlDibujoPropio
{
public:
    virtual ~IControlDibujoPropio() = default;
    virtual bool EsDibujoPropio() const = 0;
    virtual const TDrawItemEvent &EventoDibujo() const = 0;
    virtual int AlturaElemento() const = 0;
    virtual void AsignarCanvas(QPainter *Canvas) = 0;
    virtual QObject *ObjetoControl() = 0;
};

class TOwnerDrawDelegate : public QStyledItemDelegate
{
public:
    TOwnerDrawDelegate(IControlDibujoPropio *Control, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    IControlDibujoPropio *m_control;
};
