#pragma once
// TDBControl: what every data-aware control answers about the field it is bound to - its data
// source, the field's name and the field itself, whether it is read-only, and its pending
// change. A control derives from its Qt widget and from this, and gives the binding the steps
// that show the field in the control and write the control's value into the field.
#include <QString>

#include <functional>
#include <memory>

class TDataSource;
class TField;
class TDBFieldBinding;

class TDBControl
{
public:
    TDBControl(const TDBControl &) = delete;
    TDBControl &operator=(const TDBControl &) = delete;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *Source);
    QString DataField() const;
    void SetDataField(const QString &Name);
    TField *Field() const;
    bool ReadOnly() const;
    bool Modified() const;
    // Writes a pending change into the field now (a value the field refuses raises).
    void UpdateRecord();
    // Drops a pending change and shows the field again.
    void Reset();

protected:
    TDBControl(std::function<void()> Mostrar, std::function<void()> Escribir);
    ~TDBControl();

    std::unique_ptr<TDBFieldBinding> m_binding;
};
