#pragma once
// TDataSource links one data set to data-aware controls, and TDataLink is what each control
// holds. The data source reports state changes (OnStateChange), every scroll (OnDataChange
// without field), every field change (OnDataChange with the field) and the moment to write
// pending control edits (OnUpdateData). While the data set's controls are disabled nothing
// is reported; EnableControls reports once.
#include "platform/db/DbTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>

class TDataLink;

class TDataSource : public QObject
{
    Q_OBJECT
public:
    explicit TDataSource(QObject *owner = nullptr);
    ~TDataSource() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool on) { m_autoEdit = on; }
    // The data set's state as this source shows it (dsInactive when disabled or without one).
    TDataSetState State() const { return m_state; }
    // Puts a browsing data set in edit mode when AutoEdit (what a control does on typing).
    void Edit();
    bool IsLinkedTo(TDataSet *dataSet) const;

    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

    // Used by the data set and the links.
    void DataEvent(TDataEvent event, TField *field);
    void DataSetDestroyed();
    void AddDataLink(TDataLink *link);
    void RemoveDataLink(TDataLink *link);
    const QList<TDataLink *> &DataLinks() const { return m_links; }

private:
    void UpdateState();
    TDataSet *m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_autoEdit = true;
    TDataSetState m_state = TDataSetState::dsInactive;
    QList<TDataLink *> m_links;
};

// What a data-aware control holds: override the notifications it needs.
class TDataLink
{
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *DataSource() const { return m_dataSource; }
    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;
    bool Active() const;
    bool Editing() const;
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    // Puts the data set in edit mode through the data source; false when it cannot.
    bool Edit();

    void SourceDestroyed() { m_dataSource = nullptr; }
    void Notify(TDataEvent event, TField *field);

protected:
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() {}      // scroll, record change, open
    virtual void RecordChanged(TField *) {} // a field value changed (null: whole record)
    virtual void LayoutChanged() {}
    virtual void UpdateData() {}          // write the control's pending value now
    virtual void FocusControl(TField *) {}

private:
    TDataSource *m_dataSource = nullptr;
    bool m_readOnly = false;
    bool m_active = false;
    bool m_editing = false;
};

// A link to one field of the data set, with std::function notifications.
class TFieldDataLink : public TDataLink
{
public:
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    TField *Field() const;

    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override { if (OnActiveChange) OnActiveChange(); }
    void EditingChanged() override { if (OnEditingChange) OnEditingChange(); }
    void DataSetChanged() override { if (OnDataChange) OnDataChange(); }
    void RecordChanged(TField *field) override;
    void LayoutChanged() override { if (OnDataChange) OnDataChange(); }
    void UpdateData() override { if (OnUpdateData) OnUpdateData(); }

private:
    QString m_fieldName;
    // The field found last and its place in the data set's fields.
    mutable QPointer<TField> m_field;
    mutable qsizetype m_fieldPos = -1;
};
