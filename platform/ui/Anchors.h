#pragma once
// Anchors of a control: the sides of its parent whose distance it keeps when the parent is
// resized. A control anchored left and right stretches; anchored right only, it moves. The
// default is left and top, which leaves the control where it is.
#include <QFlags>

class QWidget;

enum class TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

inline constexpr int kAnclajesPorDefecto = int(TAnchorKind::akLeft) | int(TAnchorKind::akTop);

// The control's anchors (left and top when never set).
TAnchors LeerAnclajes(const QWidget *Control);
// Sets the control's anchors; from then on a resize of its parent moves or stretches it.
void AsignarAnclajes(QWidget *Control, TAnchors Anchors);

// While one of these lives, resizes move no anchored control (the caller places them itself).
class TPausaAnclajes
{
public:
    TPausaAnclajes();
    ~TPausaAnclajes();
    TPausaAnclajes(const TPausaAnclajes &) = delete;
    TPausaAnclajes &operator=(const TPausaAnclajes &) = delete;
    static bool Activa();
};
