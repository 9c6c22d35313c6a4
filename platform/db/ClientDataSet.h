#pragma once
// TClientDataSet: rows held in memory, created empty from FieldDefs, copied from another data
// set or taken from a TDataSetProvider. Named indexes added at run time order the rows
// (several fields, ascending or descending, with or without case); IndexName or
// IndexFieldNames choose the order (the definitions and the chosen index outlive Close and
// Open, whether added before or after opening); SetRange restricts the rows to a key range of
// the current index; FindKey/FindNearest search it; aggregates total the visible rows.
// Rows taken from a provider keep a change log: edits, new rows and deletions stay in memory
// until ApplyUpdates writes them back through the provider's data set.
#include "platform/db/Aggregates.h"
#include "platform/db/DataSet.h"

#include <QFlags>
#include <QHash>

class TDataSetProvider;
struct TRecordChange;

enum class TIndexOption { ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 8 };
Q_DECLARE_FLAGS(TIndexOptions, TIndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TIndexOptions)

struct TIndexDef
{
    QString Name;
    QString Fields;        // ";"-separated
    TIndexOptions Options;
    QString DescFields;    // fields ordered downwards (all with ixDescending)
    QString CaseInsFields; // fields compared without case (all with ixCaseInsensitive)
};

class TClientDataSet : public TDataSet
{
    Q_OBJECT
public:
    explicit TClientDataSet(QObject *owner = nullptr);
    ~TClientDataSet() override;

    // Opens an empty data set with the columns of FieldDefs (or of the persistent fields).
    void CreateDataSet();
    // Removes every row.
    void EmptyDataSet();
    // Opens with the columns and the visible rows of `source` (opened when closed).
    void LoadFromDataSet(TDataSet *source);
    QString ProviderName() const { return m_providerName; }
    void SetProviderName(const QString &name) { m_providerName = name; }
    void SetProvider(TDataSetProvider *provider) { m_provider = provider; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    // ---- indexes
    void AddIndex(const QString &name, const QString &fields, TIndexOptions options = {},
                  const QString &descFields = QString(), const QString &caseInsFields = QString());
    void DeleteIndex(const QString &name);
    const QList<TIndexDef> &IndexDefs() const { return m_indexDefs; }
    QString IndexName() const { return m_indexName; }
    void SetIndexName(const QString &name);
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &names);
    int IndexFieldCount() const;
    TField *IndexFields(int i) const;

    // ---- key range and searches on the current index
    void SetRange(const QList<Variant> &startValues, const QList<Variant> &endValues);
    void CancelRange();
    bool HasRange() const { return m_rangeActive; }
    bool FindKey(const QList<Variant> &keyValues);
    void FindNearest(const QList<Variant> &keyValues);

    // ---- changes kept for the provider
    // Rows inserted, changed or deleted since the rows came from the provider or were last
    // applied; 0 for rows not taken from a provider.
    int ChangeCount() const;
    // Writes the kept changes to the provider's data set's base table in one unit of work;
    // the first refusal undoes them all and is raised (MaxErrors is taken as 0), the changes
    // staying kept. Returns the number of errors: 0.
    int ApplyUpdates(int MaxErrors);
    // Forgets the kept changes (the rows stay as they are now).
    void MergeChangeLog();

    // ---- aggregates
    TAggregates &Aggregates() { return m_aggregates; }
    bool AggregatesActive() const { return m_aggregatesActive; }
    void SetAggregatesActive(bool on) { m_aggregatesActive = on; }
    Variant AggregateValue(const TAggregate &aggregate) const;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void FieldsBound() override { ResolveKey(); }
    QList<Variant> InternalPost(const TRecord *record, const QList<Variant> &values) override;
    void InternalDelete(const TRecord &record) override;
    bool GetCanModify() const override { return !m_readOnly; }
    bool RecordInRange(const TRecord &record) const override;
    bool IsOrdered() const override { return !m_keyFields.isEmpty(); }
    int CompareRecords(const TRecord &a, const TRecord &b) const override;
    // By the keys read once per row, when the index's fields are stored ones and hold numbers.
    bool SortView(QList<TRecord *> &view) const override;

private:
    struct KeyPart
    {
        TField *Field;
        bool Descending;
        bool CaseInsensitive;
    };
    const TIndexDef *FindIndex(const QString &name) const;
    void ResolveKey();       // key parts of the current index
    int CompareKey(const TRecord &rec, const QList<Variant> &key) const; // over key.size() parts
    void CheckUniqueIndexes(const TRecord *record, const QList<Variant> &values) const;
    void ApplyOrder();

    // The changes ApplyUpdates would write now.
    QList<TRecordChange> Changes() const;
    // The data set rows came from (a provider's), and each row's values as it gave them.
    TDataSet *ProviderSource() const;

    // Rows taken from a provider, or held when the log was last merged, are those of ids up
    // to m_originalsUpTo (the ids of rows added later are higher); each keeps its values as
    // they were in m_originals from its first change on.
    void KeepOriginals();

    QString m_providerName;
    bool m_logChanges = false;
    int m_sourceColumns = 0;
    qint64 m_originalsUpTo = 0;
    QHash<qint64, QList<Variant>> m_originals;
    QList<QList<Variant>> m_deleted;
    TDataSetProvider *m_provider = nullptr;
    TDataSet *m_loadSource = nullptr;
    bool m_createPending = false;
    bool m_readOnly = false;
    QList<TIndexDef> m_indexDefs;
    QString m_indexName;
    QString m_indexFieldNames;
    QList<KeyPart> m_keyFields;
    bool m_rangeActive = false;
    QList<Variant> m_rangeStart, m_rangeEnd;
    TAggregates m_aggregates;
    bool m_aggregatesActive = false;
};
