#pragma once
// TDBRadioGroup: a group of radio buttons bound to a field. Item i stands for the value
// Values[i], or for its caption Items[i] when Values has no entry i. The button whose value
// equals the field's text is checked (none when no value matches); choosing a button puts the
// data set in edit mode and writes its value into the field at once.
#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <memory>

#include "platform/ui/DBControl.h"

class QButtonGroup;
class QVBoxLayout;
class TDataSource;
class TField;

class TDBRadioGroup : public QGroupBox, public TDBControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Caption READ title WRITE setTitle)
public:
    explicit TDBRadioGroup(QWidget *parent = nullptr);
    ~TDBRadioGroup() override;

    void SetReadOnly(bool On);
    QStringList Items() const { return m_items; }
    void SetItems(const QStringList &Items);
    QStringList Values() const { return m_values; }
    void SetValues(const QStringList &Values);
    // The checked button, -1 when none.
    int ItemIndex() const;
    // Checks a button as the user would (the field is written).
    void SetItemIndex(int Index);
    QString Value() const;
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnClick;

private:
    void Construir();
    void Mostrar();
    void Escribir();
    void Elegir(int Index);
    QString ValorDe(int Index) const;

    QButtonGroup *m_grupo = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QStringList m_items, m_values;
    QString m_hint;
    int m_tag = 0;
    bool m_mostrando = false;
};
