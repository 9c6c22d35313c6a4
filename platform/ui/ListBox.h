/*
 * Combines a Qt list widget with the interface through which its items can be drawn by a handler.
 * The style decides both whether the list counts as owner-drawn and which row height it reports,
 * while the texts and the current row stay with QListWidget. The painter is handed in through
 * AsignarCanvas, and the handler reads it back through Canvas.
 */
#pragma once
// TListBox: a list of texts; the owner-draw styles draw each item through OnDrawItem, every
// item ItemHeight pixels high.
#include "platform/ui/Anchors.h"
#include "platform/ui/OwnerDrawDelegate.h"

#include <QListWidget>
#include <QStringList>

#include <functional>

// Three of the styles count as owner-drawn in EsDibujoPropio; lbStandard and lbVirtual do not.
enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual,
                           lbVirtualOwnerDraw };

class TListBox : public QListWidget, public IControlDibujoPropio
{
    Q_OBJECT
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(int Anchors READ AnchorsValue WRITE SetAnchorsValue)
public:
    explicit TListBox(QWidget *parent = nullptr);

    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    QStringList Items() const;
    void SetItems(const QStringList &Items);
    // Zero-based; -1 when no row is current.
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int Index) { setCurrentRow(Index); }
    TListBoxStyle Style() const { return m_style; }
    void SetStyle(TListBoxStyle Style) { m_style = Style; }
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int Height);
    TAnchors Anchors() const { return LeerAnclajes(this); }
    void SetAnchors(TAnchors Anchors) { AsignarAnclajes(this, Anchors); }
    // The painter of the item being drawn; valid only during OnDrawItem.
    QPainter *Canvas() const { return m_canvas; }

    TDrawItemEvent OnDrawItem;
    std::function<void(QObject *Sender)> OnClick;
    std::function<void(QObject *Sender)> OnDblClick;

    // IControlDibujoPropio
    bool EsDibujoPropio() const override;
    // Gives a reference to OnDrawItem itself, so the caller sees whichever handler is assigned at
    // that moment.
    const TDrawItemEvent &EventoDibujo() const override { return OnDrawItem; }
    int AlturaElemento() const override;
    void AsignarCanvas(QPainter *Canvas) override { m_canvas = Canvas; }
    QObject *ObjetoControl() override { return this; }

private:
    int AnchorsValue() const { return Anchors().toInt(); }
    void SetAnchorsValue(int v) { SetAnchors(TAnchors::fromInt(v)); }

    int m_tag = 0;
    // In pixels; not used while the style is lbStandard, for which AlturaElemento returns 0.
    int m_itemHeight = 13;
    TListBoxStyle m_style = TListBoxStyle::lbStandard;
    // Not owned; null until AsignarCanvas sets it.
    QPainter *m_canvas = nullptr;
};
