#pragma once
// TDBMemo: a multi-line text box bound to a (memo or text) field. Typing puts the data set in
// edit mode; the text is written into the field when the box is left or the data set posts.
// Escape shows the field again. The field's OnGetText and OnSetText, when set, give and take
// the text. Its lines end in CR LF, as memo texts are stored: a field's text whose lines end in
// CR LF, a lone LF or a lone CR shows the same lines, and what the box writes ends every line
// but the last in CR LF.
#include <QPlainTextEdit>

#include <functional>
#include <memory>

#include "platform/ui/DBControl.h"

class TDataSource;
class TField;

class TDBMemo : public QPlainTextEdit, public TDBControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    ~TDBMemo() override;

    void SetReadOnly(bool On);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    // The lines of the box, each but the last ended by CR LF.
    QString Text() const;

    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnExit;
    std::function<void(QObject *Sender)> OnDblClick;

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void Mostrar();
    void Escribir();
    void AlCambiar();

    QString m_hint;
    int m_tag = 0;
    bool m_mostrando = false;
};
