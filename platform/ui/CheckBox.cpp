/*
 * Passes Qt's toggled signal on to OnClick, whatever caused the change.
 */
#include "platform/ui/CheckBox.h"

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}
