#pragma once
// Size constraints of a control or form: the largest and smallest width and height it may take;
// 0 means no limit.
class QWidget;

struct TSizeConstraints
{
    int MaxHeight = 0;
    int MaxWidth = 0;
    int MinHeight = 0;
    int MinWidth = 0;
    bool operator==(const TSizeConstraints &) const = default;
};

// The constraints as last set on the widget (all 0 when never set).
TSizeConstraints LeerRestricciones(const QWidget *Control);
// Sets the constraints and applies them to the widget's minimum and maximum sizes.
void AsignarRestricciones(QWidget *Control, const TSizeConstraints &Constraints);
