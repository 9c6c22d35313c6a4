#pragma once
// TDBCheckBox: a check box bound to a field. A boolean field is checked when true; any other
// field is checked when its text is one of ValueChecked's ";"-separated texts (ignoring case),
// unchecked when one of ValueUnchecked's, and greyed otherwise. A click puts the data set in
// edit mode and writes the field at once (true/false, or the first text of the value lists).
#include <QCheckBox>

#include <functional>
#include <memory>

#include "platform/ui/DBControl.h"

class TDataSource;
class TField;

class TDBCheckBox : public QCheckBox, public TDBControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString ValueChecked READ ValueChecked WRITE SetValueChecked)
    Q_PROPERTY(QString ValueUnchecked READ ValueUnchecked WRITE SetValueUnchecked)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Caption READ text WRITE setText)
public:
    explicit TDBCheckBox(QWidget *parent = nullptr);
    ~TDBCheckBox() override;

    void SetReadOnly(bool On);
    QString ValueChecked() const { return m_valueChecked; }
    void SetValueChecked(const QString &Value);
    QString ValueUnchecked() const { return m_valueUnchecked; }
    void SetValueUnchecked(const QString &Value);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    bool Checked() const { return checkState() == Qt::Checked; }

    std::function<void(QObject *Sender)> OnClick;

protected:
    void nextCheckState() override;

private:
    void Mostrar();
    void Escribir();

    QString m_valueChecked = QStringLiteral("True");
    QString m_valueUnchecked = QStringLiteral("False");
    QString m_hint;
    int m_tag = 0;
};
