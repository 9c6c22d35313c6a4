#pragma once
// What every data-aware control shares: the link to one field of a data source, showing the
// field again whenever the record, the field or the data set's state changes, and writing the
// control's edited value back into the field when the data set asks for pending edits (posting,
// scrolling) or when the control says so (leaving it, Enter).
#include "platform/db/DataSource.h"

#include <QString>

#include <functional>

class TField;

class TDBFieldBinding
{
public:
    // Mostrar shows the field's value (the control empties itself when Field() is null);
    // Escribir writes the control's value into Field().
    TDBFieldBinding(std::function<void()> Mostrar, std::function<void()> Escribir);
    TDBFieldBinding(const TDBFieldBinding &) = delete;
    TDBFieldBinding &operator=(const TDBFieldBinding &) = delete;

    TDataSource *DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TDataSource *Source);
    QString DataField() const { return m_link.FieldName(); }
    void SetDataField(const QString &Name);
    TField *Field() const { return m_link.Field(); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool On);

    // The control may change the field: bound to a field of an active data set that can be
    // modified, neither the control nor the field read-only.
    bool CanModify() const;
    bool Editing() const { return m_link.Editing(); }
    // The user changed the control: the data set goes into edit mode and the change is pending.
    // False when that is not possible (the control should show the field again).
    bool Modificar();
    bool Modified() const { return m_modified; }
    // Writes a pending change into the field now. A value the field refuses raises and stays
    // pending.
    void UpdateRecord();
    // Drops a pending change and shows the field again.
    void Reset();

private:
    void Refrescar();

    TFieldDataLink m_link;
    std::function<void()> m_mostrar;
    std::function<void()> m_escribir;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_escribiendo = false;
};
