/*
 * Adds a style, an item height and a draw event to QComboBox. The constructor installs a
 * TOwnerDrawDelegate on the control, and the IControlDibujoPropio overrides give access to the
 * style test, the event, the height and the canvas. SetStyle decides both whether the user can
 * type and whether the items count as owner-drawn.
 */
#pragma once
// TComboBox: a drop-down list with the styles of the platform it stands in for. The owner-draw
// styles draw each item through OnDrawItem, every item ItemHeight pixels high.
#include "platform/ui/Anchors.h"
#include "platform/ui/OwnerDrawDelegate.h"

#include <QComboBox>
#include <QStringList>

#include <functional>

// csDropDown and csSimple are both editable, and the two owner-draw styles are treated alike here.
enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed,
                            csOwnerDrawVariable };

class TComboBox : public QComboBox, public IControlDibujoPropio
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(int Anchors READ AnchorsValue WRITE SetAnchorsValue)
public:
    explicit TComboBox(QWidget *parent = nullptr);

    QString Text() const { return currentText(); }
    void SetText(const QString &Text);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    QStringList Items() const;
    void SetItems(const QStringList &Items);
    int ItemIndex() const { return currentIndex(); }
    // An index of -1 leaves nothing selected.
    void SetItemIndex(int Index) { setCurrentIndex(Index); }
    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle Style);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int Height);
    TAnchors Anchors() const { return LeerAnclajes(this); }
    void SetAnchors(TAnchors Anchors) { AsignarAnclajes(this, Anchors); }
    // The painter of the item being drawn; valid only during OnDrawItem.
    QPainter *Canvas() const { return m_canvas; }

    TDrawItemEvent OnDrawItem;
    // Runs when the current text changes, whether by typing, by choosing or from code, so a
    // handler that sets the text can be entered again.
    std::function<void(QObject *Sender)> OnChange;

    // IControlDibujoPropio
    bool EsDibujoPropio() const override;
    const TDrawItemEvent &EventoDibujo() const override { return OnDrawItem; }
    int AlturaElemento() const override { return m_itemHeight; }
    // Only the pointer is kept; the control does not own the painter.
    void AsignarCanvas(QPainter *Canvas) override { m_canvas = Canvas; }
    QObject *ObjetoControl() override { return this; }

private:
    int AnchorsValue() const { return Anchors().toInt(); }
    void SetAnchorsValue(int v) { SetAnchors(TAnchors::fromInt(v)); }

    int m_tag = 0;
    // In pixels.
    int m_itemHeight = 16;
    // Has to agree with the editable state set in the constructor.
    TComboBoxStyle m_style = TComboBoxStyle::csDropDown;
    QPainter *m_canvas = nullptr;
};
