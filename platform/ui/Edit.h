/*
 * Wraps a QLineEdit in property-style accessors and optional callbacks. Apart from the tag, the
 * class keeps no copy of what the accessors handle: text, hint, read-only state and length live in
 * the Qt widget, and anchors go through helper functions, so Qt calls and these methods work on
 * the same state.
 */
#pragma once
// TEdit: a one-line text box with the events forms use.
#include "platform/ui/Anchors.h"

#include <QLineEdit>

#include <functional>

class TEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int Anchors READ AnchorsValue WRITE SetAnchorsValue)
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &Text) { setText(Text); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool On) { setReadOnly(On); }
    // A box without a limit returns 32767 here, not the 0 given to SetMaxLength.
    int MaxLength() const { return maxLength(); }
    // 0: no limit.
    void SetMaxLength(int N) { setMaxLength(N > 0 ? N : 32767); }
    TAnchors Anchors() const { return LeerAnclajes(this); }
    void SetAnchors(TAnchors Anchors) { AsignarAnclajes(this, Anchors); }

    // Runs on each change of the text, including one made in code through SetText.
    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnDblClick;
    std::function<void(QObject *Sender)> OnEnter;
    std::function<void(QObject *Sender)> OnExit;

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    // The property carries the anchors as an int, so these two convert the flag set each way.
    int AnchorsValue() const { return Anchors().toInt(); }
    void SetAnchorsValue(int v) { SetAnchors(TAnchors::fromInt(v)); }

    int m_tag = 0;
};
