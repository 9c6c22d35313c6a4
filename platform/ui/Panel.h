#pragma once
// TPanel: a container with outer and inner bevels, an optional border and a centred caption.
#include "platform/ui/Anchors.h"

#include <QFrame>
#include <QString>

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBorderStyle { bsNone, bsSingle };

class TPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Anchors READ AnchorsValue WRITE SetAnchorsValue)
public:
    explicit TPanel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Caption);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    TAnchors Anchors() const { return LeerAnclajes(this); }
    void SetAnchors(TAnchors Anchors) { AsignarAnclajes(this, Anchors); }

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut Bevel);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut Bevel);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle Style);
    // The parent's background shows through the panel.
    bool ParentBackground() const { return !autoFillBackground(); }
    void SetParentBackground(bool On) { setAutoFillBackground(!On); }
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int Order) { m_tabOrder = Order; }
    void SetBounds(int Left, int Top, int Width, int Height) { setGeometry(Left, Top, Width, Height); }

    // A panel whose controls are placed by hand is never laid out smaller than the controls
    // that keep their place (one anchored to its right or bottom edge follows it instead).
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int AnchorsValue() const { return Anchors().toInt(); }
    void SetAnchorsValue(int v) { SetAnchors(TAnchors::fromInt(v)); }
    void AplicarMarco();

    QString m_caption;
    int m_tag = 0;
    int m_tabOrder = 0;
    TBevelCut m_bevelOuter = TBevelCut::bvRaised;
    TBevelCut m_bevelInner = TBevelCut::bvNone;
    TBorderStyle m_borderStyle = TBorderStyle::bsNone;
};
