/*
 * Keeps a widget's limits in a dynamic property, so that they can be read back as set, with 0 for
 * no limit.
 */
#include "platform/ui/SizeConstraints.h"

#include <QRect>
#include <QWidget>

namespace {
const char *const kPropiedad = "_krmConstraints";
}

TSizeConstraints LeerRestricciones(const QWidget *Control)
{
    TSizeConstraints c;
    if (!Control)
        return c;
    const QRect v = Control->property(kPropiedad).toRect();
    if (!Control->property(kPropiedad).isValid())
        return c;
    c.MinWidth = v.x();
    c.MinHeight = v.y();
    c.MaxWidth = v.width();
    c.MaxHeight = v.height();
    return c;
}

void AsignarRestricciones(QWidget *Control, const TSizeConstraints &c)
{
    if (!Control)
        return;
    // The QRect is just a carrier for four numbers; LeerRestricciones unpacks them in this same
    // order.
    Control->setProperty(kPropiedad, QRect(c.MinWidth, c.MinHeight, c.MaxWidth, c.MaxHeight));
    Control->setMinimumSize(c.MinWidth, c.MinHeight);
    // Qt's own "no limit" replaces 0, which would otherwise shrink the widget to nothing.
    Control->setMaximumSize(c.MaxWidth > 0 ? c.MaxWidth : QWIDGETSIZE_MAX,
                            c.MaxHeight > 0 ? c.MaxHeight : QWIDGETSIZE_MAX);
}
