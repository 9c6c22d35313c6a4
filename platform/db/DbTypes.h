#pragma once
// Enumerations and event signatures shared by the data-set framework.
#include <QByteArray>
#include <QFlags>
#include <functional>

class TDataSet;
class TField;
class TDataSource;
class QString;
class QObject;
class EDatabaseError;

enum class TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftFixedChar, ftWideString, ftLargeint, ftGuid, ftFMTBcd, ftWideMemo
};

enum class TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

enum class TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
    dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

enum class TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

enum class TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFilterOptions)

enum class TDataAction { daFail, daAbort, daRetry };

// What a data set tells its data sources.
enum class TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
    deUpdateRecord, deUpdateState, deCheckBrowseMode, dePropertyChange, deFieldListChange,
    deFocusControl
};

// A platform bookmark: an opaque byte string; empty means "no bookmark".
using TBookmark = QByteArray;

using TDataSetNotifyEvent = std::function<void(TDataSet *)>;
using TFilterRecordEvent = std::function<void(TDataSet *, bool &accept)>;
using TDataSetErrorEvent = std::function<void(TDataSet *, EDatabaseError &, TDataAction &)>;
using TFieldNotifyEvent = std::function<void(TField *)>;
using TFieldGetTextEvent = std::function<void(TField *, QString &text, bool displayText)>;
using TFieldSetTextEvent = std::function<void(TField *, const QString &text)>;
using TNotifyEvent = std::function<void(QObject *)>;
using TDataChangeEvent = std::function<void(QObject *, TField *)>;

// True for the field types that hold whole numbers.
inline bool IsIntegerFieldType(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftWord
        || t == TFieldType::ftAutoInc || t == TFieldType::ftLargeint;
}

// True for the states in which field values may be written.
inline bool IsWriteState(TDataSetState s)
{
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert
        || s == TDataSetState::dsSetKey || s == TDataSetState::dsCalcFields
        || s == TDataSetState::dsFilter || s == TDataSetState::dsNewValue
        || s == TDataSetState::dsInternalCalc;
}
