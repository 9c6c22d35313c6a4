#pragma once
// TDBEdit: a one-line edit box bound to a field. It shows the field's display text, and its
// edit text while it has the focus; typing puts the data set in edit mode, and the typed text
// is written into the field when the box is left, on Enter, or when the data set posts.
// Escape shows the field again. The field's EditMask, when it has one, is the box's mask.
// A date or date-time field holding day zero (30/12/1899 00:00, the empty date) shows an
// empty box, as a null one does; an emptied box writes the empty text, which empties the
// field (a keyed table then stores day zero).
#include <QLineEdit>

#include <functional>
#include <memory>

#include "platform/db/NumericFields.h"
#include "platform/ui/DBControl.h"

class TDataSource;
class TField;

class TDBEdit : public QLineEdit, public TDBControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    void SetReadOnly(bool On);
    // The mask in the platform's notation; empty: the field's own EditMask.
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString &Mask);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnEnter;
    std::function<void(QObject *Sender)> OnExit;
    std::function<void(QObject *Sender)> OnDblClick;
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void Mostrar();
    void Escribir();
    void AlEditar();

    QString m_editMask;
    QString m_hint;
    int m_tag = 0;
    bool m_mostrando = false;
    TTextoReal m_textoReal;
};
