/*
 * Shows a text and, while AutoSize is on, resizes itself through Ajustar. SetCaption, SetAutoSize
 * and a font change in changeEvent lead there, so a text set directly with setText does not change
 * the size. The anchors are not held in a member here: LeerAnclajes and AsignarAnclajes read and
 * set them for the widget.
 */
#pragma once
// TLabel: a static text; with AutoSize it takes the size of its text whenever the text or the
// font changes.
#include "platform/ui/Anchors.h"

#include <QLabel>

class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int Anchors READ AnchorsValue WRITE SetAnchorsValue)
public:
    explicit TLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &Caption);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool On);
    TAnchors Anchors() const { return LeerAnclajes(this); }
    void SetAnchors(TAnchors Anchors) { AsignarAnclajes(this, Anchors); }

protected:
    void changeEvent(QEvent *e) override;

private:
    int AnchorsValue() const { return Anchors().toInt(); }
    void SetAnchorsValue(int v) { SetAnchors(TAnchors::fromInt(v)); }
    // Returns at once while m_autoSize is false, so its callers need not test it.
    void Ajustar();

    int m_tag = 0;
    bool m_autoSize = false;
};
