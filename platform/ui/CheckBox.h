/*
 * Puts Caption, Hint, Checked and Anchors over QCheckBox's own state and the shared anchor
 * functions, so only Tag is stored here. Both clicks and code reach OnClick through the toggled
 * signal connected in the constructor.
 */
#pragma once
// TCheckBox: a check box with a caption and a click event.
#include "platform/ui/Anchors.h"

#include <QCheckBox>

#include <functional>

class TCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(int Anchors READ AnchorsValue WRITE SetAnchorsValue)
public:
    explicit TCheckBox(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &Caption) { setText(Caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    bool Checked() const { return isChecked(); }
    // Setting the state runs OnClick when it changes, as a click does.
    void SetChecked(bool On) { setChecked(On); }
    TAnchors Anchors() const { return LeerAnclajes(this); }
    void SetAnchors(TAnchors Anchors) { AsignarAnclajes(this, Anchors); }

    // May be left empty. Setting the state the box already has does not run it.
    std::function<void(QObject *Sender)> OnClick;

private:
    // The property system sees the anchors as a plain int, the sum of the TAnchorKind values: left
    // and right is 5.
    int AnchorsValue() const { return Anchors().toInt(); }
    void SetAnchorsValue(int v) { SetAnchors(TAnchors::fromInt(v)); }

    int m_tag = 0;
};
