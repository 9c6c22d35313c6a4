#pragma once
// TDataSet: the platform's data set. It holds the ordered list of fields, the rows of the
// open data set with a record buffer for the current row and an edit buffer, the states and
// the edit cycle with its events, navigation, searches, filters, bookmarks and the link to
// data sources.
//
// The public operations First, Last, Next, Prior, MoveBy, Open, Close, Refresh, Append,
// Insert, Edit, Post, Cancel, Delete, Locate and the bookmark calls are deliberately not
// virtual: a descendant may hide them with operations of the same names and still reach
// these ones as TDataSet::First() and so on. What descendants change is done through the
// protected Internal* hooks.
#include "platform/db/DbTypes.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVarLengthArray>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TFilterExpression;

// One row: its stable identity (bookmarks), the current values of its data fields and the
// values as they were read (original values, for updates by key).
struct TRecord
{
    qint64 Id = 0;
    // The row as last read or posted: also the values an update or a delete finds it by.
    QList<Variant> Values;

private:
    friend class TDataSet;
    // The calculated values a filter worked out for the row, kept for the next read of it
    // (TDataSet::KeepCalculatedValues); for the values list they were worked out from, and
    // valid while the data sets' stamp is the one they were kept with (0: none kept).
    mutable QList<Variant> m_calc;
    mutable const Variant *m_calcOf = nullptr;
    mutable quint64 m_calcStamp = 0;
};

class TDataSet : public QObject
{
    Q_OBJECT
public:
    explicit TDataSet(QObject *owner = nullptr);
    ~TDataSet() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    // ---- life cycle
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    void SetActive(bool active);
    void Open();
    void Close();
    TDataSetState State() const { return m_state; }
    bool Modified() const { return m_modified; }
    bool IsEmpty() const;
    bool CanModify() const { return GetCanModify(); }
    bool AutoCalcFields() const { return m_autoCalcFields; }
    void SetAutoCalcFields(bool on) { m_autoCalcFields = on; }
    bool DefaultFields() const { return m_defaultFields; }
    // For data sets made and freed over and over with the same columns (a run's module made
    // for each document) whose fields nobody customises: when this data set is freed, its
    // default fields wait for the next data set of the same name that asks the same, which
    // takes them on opening with the same columns (their display properties as made) instead
    // of making its own. Off by default.
    void SetRecycleFields(bool on) { m_recycleFields = on; }

    // ---- fields
    TFieldDefs &FieldDefs() { return m_fieldDefs; }
    const TFieldDefs &FieldDefs() const { return m_fieldDefs; }
    const QList<TField *> &Fields() const { return m_fields; }
    // How many fields name this data set as their lookup data set (TField::SetLookupDataSet):
    // none, and no field anywhere looks values up in it.
    int LookupReferences() const { return m_lookupReferences; }
    int FieldCount() const { return int(m_fields.size()); }
    TField *FindField(const QString &fieldName) const; // case-insensitive
    TField *FieldByName(const QString &fieldName) const; // raises "Field 'X' not found"
    TField *FieldByNumber(int fieldNo) const;
    QStringList FieldNames() const;
    // Fields named in a ";"-separated list, in order; raises for an unknown name.
    QList<TField *> GetFieldList(const QString &fieldNames) const;
    // The same for names given one by one (each trimmed, empty ones skipped).
    QList<TField *> GetFieldList(const QStringList &fieldNames) const;
    // One field's value, or an array of values for "A;B".
    Variant FieldValues(const QString &fieldNames) const;
    void SetFieldValues(const QString &fieldNames, const Variant &values);
    void ClearFields();

    // ---- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecNo() const;           // 1-based position in the visible rows; -1 when none
    void SetRecNo(int recNo);
    int RecordCount() const;     // visible rows (after filter and range)

    // ---- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void AppendRecord(const QList<Variant> &values);
    void InsertRecord(const QList<Variant> &values);
    void CheckBrowseMode();
    void UpdateRecord();
    void Refresh();

    // ---- searches
    bool Locate(const QString &keyFields, const Variant &keyValues, TLocateOptions options = {});
    Variant Lookup(const QString &keyFields, const Variant &keyValues, const QString &resultFields);

    // ---- bookmarks (they survive changes of other rows; a deleted row's one is invalid). A
    // bookmark of a row not among the rows held is asked to the descendant
    // (InternalBookmarkValid, InternalGotoBookmark): one that holds only part of its rows at a
    // time may still know the row and read it in. GetBookmark hands the bookmark out, and the
    // descendant is told (BookmarkTaken), so that it remembers only rows someone may come
    // back to.
    TBookmark GetBookmark() const;
    // The bookmark of the visible row at 1-based position recNo, without moving to it; empty
    // when there is no such row. It is meant for comparing with bookmarks taken before (a
    // grid drawing its selected rows): a bookmark kept for later is taken with GetBookmark.
    TBookmark BookmarkOfRecNo(int recNo) const;
    void GotoBookmark(const TBookmark &bookmark);
    void FreeBookmark(TBookmark &bookmark) { bookmark.clear(); }
    bool BookmarkValid(const TBookmark &bookmark) const;
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark &bookmark) { GotoBookmark(bookmark); }

    // ---- filters
    QString Filter() const { return m_filterText; }
    virtual void SetFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    virtual void SetFiltered(bool on);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions options);
    virtual TFilterRecordEvent OnFilterRecord() const { return m_onFilterRecord; }
    virtual void SetOnFilterRecord(const TFilterRecordEvent &handler);

    // ---- data-aware controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    // Grids read other rows than the current one: between these calls the fields show the
    // visible row recNo (1-based), calculated fields included. Calls nest as a stack.
    void BeginReadRecord(int recNo);
    void EndReadRecord();

    // ---- events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnPostError, OnDeleteError, OnEditError;
    // Set by a BeforeDelete handler for the delete it precedes: called once when that delete
    // ends, before AfterDelete (true: the row was deleted; false: a later handler or the
    // server refused it), and cleared before the call.
    std::function<void(bool deleted)> OnDeleteEnded;

    // ---- used by fields and data sources
    Variant GetFieldValue(const TField *field) const;
    // The value GetFieldValue gives, read where the record buffer holds it: valid until the
    // buffer changes (a move, an edit). Null when the value is not held there.
    const Variant *FieldValueInBuffer(const TField *field) const;
    void SetFieldValue(TField *field, const Variant &value);
    Variant GetOldFieldValue(const TField *field) const;
    void AddField(TField *field);
    void MoveField(TField *field, int index); // a field's place in Fields
    void RemoveField(TField *field);
    void AddDataSource(TDataSource *source);
    void RemoveDataSource(TDataSource *source);
    const QList<TDataSource *> &DataSources() const { return m_dataSources; }
    void DataEvent(TDataEvent event, TField *field = nullptr);
    // The record behind the current row (null while inserting or when empty).
    const TRecord *CurrentRecord() const;

protected:
    // Reads the field definitions and the rows (AddRecordValues) of a data set being opened.
    virtual void InternalOpen() {}
    virtual void InternalClose() {}
    // Writes a posted record. `record` is null for a new row; `values` are the buffer's data
    // values. The default keeps them in memory; descendants write elsewhere first and raise
    // to refuse (nothing is changed then). Returns the values to keep (identity filled …).
    virtual QList<Variant> InternalPost(const TRecord *record, const QList<Variant> &values);
    // While a new record is posted: whether the program gave the data field at that index a
    // value (NULL included); a field never assigned keeps its column's default.
    bool FieldAssigned(int index) const { return m_cur.Assigned.value(index); }
    virtual void InternalDelete(const TRecord &record) {}
    // The current row is being put in edit (after BeforeEdit); raising refuses the edit.
    virtual void InternalEdit() {}
    // The edit of the current row ended: posted or cancelled.
    virtual void InternalEditEnded() {}
    // Re-reads the rows; the default keeps them and rebuilds the visible order.
    virtual void InternalRefresh() {}
    virtual bool GetCanModify() const { return true; }
    // Visible rows: a range restriction and an order (client data sets' indexes).
    virtual bool RecordInRange(const TRecord &) const { return true; }
    virtual bool IsOrdered() const { return false; }
    virtual int CompareRecords(const TRecord &, const TRecord &) const { return 0; }
    // Sorts the rows of a view into the order CompareRecords gives them, stably, when it can do
    // it without comparing the rows one by one; false when it leaves them to CompareRecords.
    virtual bool SortView(QList<TRecord *> &) const { return false; }
    // Called once the fields of a data set being opened are bound (before its rows show).
    virtual void FieldsBound() {}
    // Binds the fields to the field definitions, creating the default fields when none were
    // declared. A descendant that adds fields in FieldsBound binds again to number them.
    void BindFields();
    // While a descendant reloads its rows by closing and opening again (a new window of a
    // table), its default fields outlive the close: the open takes them back when the columns
    // are the same, so callers holding a field keep a live one. Fields of columns that changed
    // are released when the reload ends.
    class TKeepDefaultFields
    {
    public:
        explicit TKeepDefaultFields(TDataSet *dataSet);
        ~TKeepDefaultFields();
        TKeepDefaultFields(const TKeepDefaultFields &) = delete;
        TKeepDefaultFields &operator=(const TKeepDefaultFields &) = delete;

    private:
        TDataSet *m_dataSet;
        bool m_before;
    };
    // Called when the visible rows were rebuilt (aggregates, selections).
    virtual void ViewChanged() {}
    // A bookmark's row is not among the rows held: whether the descendant still knows it
    // (false by default), and making it visible (true when the descendant read it in; the
    // caller then looks for it again).
    virtual bool InternalBookmarkValid(qint64) const { return false; }
    virtual bool InternalGotoBookmark(qint64) { return false; }
    // GetBookmark handed out the bookmark of that row.
    virtual void BookmarkTaken(const TRecord &) const {}

    // Row store for descendants.
    TRecord &AddRecordValues(const QList<Variant> &values);
    TRecord &AddRecordValues(QList<Variant> &&values);
    void ClearRecords();
    // Ids of the rows in load order, and giving reloaded rows the ids of the rows they
    // replace (bookmarks taken before a re-read stay valid). An id of 0 (or one already
    // given to an earlier row of the list) gets a new id.
    QList<qint64> RecordIds() const;
    void ReassignRecordIds(const QList<qint64> &ids);
    const std::vector<std::unique_ptr<TRecord>> &Records() const { return m_records; }
    // How many times the rows held were let go (a close, a new window, a re-read): a
    // descendant that noted this count when it learnt something of the rows it read knows
    // that they are still those rows (rows posted since among them) while the count stays.
    quint64 RowsReleased() const { return m_rowsReleased; }
    const QList<TRecord *> &View() const { return m_view; }
    TRecord *RecordById(qint64 id) const { return IdIndex().value(id); }
    // Rebuilds the visible rows (range, filter, order) keeping the current row when it stays.
    void RebuildView();
    // The same when only the order changed: the rows visible stay those of the view, without
    // the range and filters being asked again, in the order RebuildView gives them.
    void ReorderView();
    // Re-applies the visible rows after a change of range, order or filter: the cursor goes
    // to the first row, with the scroll notification.
    void ResetView();
    // Stored form of a value read from outside for the definition of column `col`.
    Variant NormalizeValue(int col, const Variant &value) const;
    void CheckActive() const;
    void CheckInactive() const;
    // Temporarily changes the state without notifications.
    TDataSetState SetTempState(TDataSetState state);
    void RestoreState(TDataSetState state);
    // Evaluates whether a record passes Filter/OnFilterRecord (when Filtered).
    bool RecordPassesFilter(TRecord &record);
    // Values of the given fields for a record (calculated fields computed), used by indexes.
    Variant RecordFieldValue(const TRecord &record, const TField *field) const;
    // Moves to that row (with the scroll events) when it is visible; false otherwise.
    bool GotoRecord(const TRecord *record);
    // Locate for a key that at most one row of the view holds (a unique key given whole): the
    // current row and the ones next to it are tried before the whole view, as a caller
    // walking the rows in key order finds its next key there. The row found is the one
    // Locate finds.
    bool LocateUnique(const QString &keyFields, const Variant &keyValues);
    // The same with the key's fields already found, as a caller that keeps its key's names
    // gives them.
    bool LocateUnique(const QList<TField *> &fields, const Variant &keyValues);
    // For a caller that knows the first row it loaded is the one a Locate would find (the
    // first row of a statement's rows for a unique key): moves to it as that Locate would,
    // with the scroll events, when it is the view's first row; false, unmoved, otherwise.
    bool LocateFirstLoaded();

private:
    // Orders the rows gathered in m_spareView and makes them the view, keeping the current row
    // (`curId`) or the cursor's place (`oldCursor`).
    void InstallView(qint64 curId, int oldCursor);
    struct RecBuf
    {
        QList<Variant> Data;
        QList<Variant> Calc;
        QList<bool> Assigned; // of a new record: the data fields given a value, NULL included
        const TRecord *Rec = nullptr;
    };

    void SetState(TDataSetState state);
    void UnbindFields();
    void ReleaseKeptFields();
    // At freeing, with recycling on: the default fields handed to the waiting ones.
    void RecycleFields();
    void LoadCurrent();             // current buffer from the cursor row
    // The buffer of a row (a new one for null), its calculated fields worked out; `takeKept`:
    // or taken from those a filter kept for the row, while they are valid.
    void FillBuffer(RecBuf &buf, const TRecord *rec, bool takeKept = false);
    void CalculateFields(RecBuf &buf);
    // Calculated values kept from a filter. A filter works a row's calculated fields out to
    // decide on it, and the row passed is read next (a client data set copying the rows, a
    // grid): the values are kept with the row and handed to its next read, once, instead of
    // the handler running again, while nothing they may have been worked out from has
    // changed. Any data set's rows, states, edits, current row and visible rows count as
    // such changes (s_changes); this data set's own moves and views do not change its rows'
    // values, and count in m_ownMoves as well, so that the stamp stays while only they happen.
    static std::atomic<quint64> s_changes;
    quint64 m_ownMoves = 0;
    quint64 CalcStamp() const { return s_changes.load(std::memory_order_relaxed) - m_ownMoves; }
    static void NoteChange() { s_changes.fetch_add(1, std::memory_order_relaxed); }
    void NoteMove()
    {
        NoteChange();
        ++m_ownMoves;
    }
    // The rows of a data set being opened or closed are seen by no one: its opening and
    // closing count instead.
    void NoteRowsChange()
    {
        if (m_state != TDataSetState::dsInactive && m_state != TDataSetState::dsOpening) NoteChange();
    }
    void KeepCalculatedValues(const TRecord &record, const QList<Variant> &calc, quint64 stamp) const;
    bool TakeCalculatedValues(RecBuf &buf, const TRecord &record) const;
    void ClearBuffer(RecBuf &buf);
    void DoEvent(const TDataSetNotifyEvent &ev) { if (ev) ev(this); }
    void CheckOperation(const std::function<void()> &op, const TDataSetErrorEvent &onError);
    void CheckRequiredFields();
    void BeginInsertAppend();
    void EndInsertAppend();
    void ScrollTo(int index);        // moves the cursor and loads the buffer
    int ViewIndexOf(qint64 id) const;
    int FindViewPosition(const TRecord &rec) const; // where a record belongs in an ordered view
    void PlaceRecordInView(TRecord *rec, int preferredIndex, bool isNew);
    // Whether PlaceRecordInView would put the edited row at `index` again.
    bool StaysInPlace(TRecord &rec, int index, int preferredIndex);
    void ParseFilter();
    // The key values of a search converted to their fields' types, each when a row first needs it.
    using TKeyConversions = QVarLengthArray<std::optional<Variant>, 4>;
    bool MatchesKey(const TRecord &rec, const QList<TField *> &fields, const QList<Variant> &values,
                    TLocateOptions options, TKeyConversions &converted);
    bool LocateFrom(const QString &keyFields, const Variant &keyValues, TLocateOptions options, bool unique);
    // One value for each of `fieldCount` key fields, from a Locate's key value (an array for
    // more than one field).
    static QList<Variant> KeyValueList(qsizetype fieldCount, const Variant &keyValues);
    // The search of a Locate once the data set is ready for it and told of the scroll.
    bool LocateIn(const QList<TField *> &fields, const QList<Variant> &values, TLocateOptions options, bool unique);
    // A Locate's row found: the cursor moves to it and the scroll is told.
    bool Located(int index);
    static qint64 BookmarkId(const TBookmark &b);

    TDataSetState m_state = TDataSetState::dsInactive;
    bool m_modified = false;
    bool m_autoCalcFields = true;
    bool m_defaultFields = false;
    bool m_keepDefaultFields = false;
    bool m_recycleFields = false;
    QList<TField *> m_keptFields; // default fields between the close and open of a reload
    bool m_bof = true;
    bool m_eof = true;
    TFieldDefs m_fieldDefs;
    QList<TField *> m_fields;
    // Where a name was last found exactly in m_fields; checked against the field at each use,
    // so fields added, moved or renamed since only cost a search. The names found last are
    // compared first: code reading fields by name row after row asks for the same few, in
    // turn.
    mutable QHash<QString, qsizetype> m_fieldPositions;
    struct TNameFound
    {
        QString Asked;          // the name as it was asked for
        QString Own;            // the field's own name, sharing its text
        qsizetype Position = -1;
    };
    static constexpr size_t kNamesFound = 8;
    mutable std::array<TNameFound, kNamesFound> m_namesFound;
    mutable size_t m_nextNameFound = 0;
    QList<TField *> m_calcFields;
    QList<TDataSource *> m_dataSources;

    std::vector<std::unique_ptr<TRecord>> m_records;
    quint64 m_rowsReleased = 0;
    // The data set's name when its fields were last bound: each field without a name of its
    // own was named after it then.
    QString m_fieldsNamedFor;
    int m_lookupReferences = 0;
    friend class TField;
    // Records of earlier loads, emptied, that the next rows read take again instead of
    // allocating one each: a table moving window by window reuses the same few records.
    // At most kSpareRecords are kept, so that memory follows the window.
    std::vector<std::unique_ptr<TRecord>> m_spareRecords;
    static constexpr size_t kSpareRecords = 4096;
    // Id → row, built on first use after a load: reading rows does not pay for it.
    mutable QHash<qint64, TRecord *> m_byId;
    mutable bool m_byIdValid = false;
    const QHash<qint64, TRecord *> &IdIndex() const;
    qint64 m_nextId = 1;
    QList<TRecord *> m_view;
    QList<TRecord *> m_spareView; // the view before, kept for its room (RebuildView)
    mutable QHash<qint64, int> m_viewPos; // id → view index, rebuilt after view changes
    mutable bool m_viewPosValid = false;
    int m_cursor = -1;
    int m_insertIndex = -1;  // view position of the row being inserted
    int m_savedCursor = -1;  // cursor before Insert/Append, back on Cancel

    RecBuf m_cur;
    RecBuf *m_active = &m_cur;
    QList<std::pair<std::shared_ptr<RecBuf>, RecBuf *>> m_readStack;

    QString m_filterText;
    bool m_filtered = false;
    TFilterOptions m_filterOptions;
    TFilterRecordEvent m_onFilterRecord;
    std::unique_ptr<TFilterExpression> m_filterExpr;

    int m_disableCount = 0;
    TDataSetState m_disableState = TDataSetState::dsInactive;
};
