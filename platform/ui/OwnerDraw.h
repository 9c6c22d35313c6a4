#pragma once
// Owner drawing of list items (combo boxes, list boxes): the state an item is drawn in and
// the event that draws it. During the event the control's Canvas() is the painter to draw with.
#include <QFlags>
#include <QRect>

#include <functional>

class QObject;

enum class TOwnerDrawStateFlag { odSelected = 1, odDisabled = 2, odFocused = 4, odComboBoxEdit = 8 };
Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOwnerDrawState)

using TDrawItemEvent =
    std::function<void(QObject *Control, int Index, const QRect &Rect, TOwnerDrawState State)>;
