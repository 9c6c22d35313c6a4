#pragma once
// Parameters of ADO commands and queries: the ":Name" markers of the statement text (outside
// quoted literals and comments), with their values.
//
// A marker is ":" and a name. The name begins with a letter or "_", or with one of the type
// marks "$" (text), "#" (number) or "&" (date) of user-written statements, which then belongs
// to the name (":$Cliente" is the parameter "$Cliente"); it goes on with letters, digits and
// "_". The server is given names it can read (Bind).
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QString>

enum class TParameterDirection { pdUnknown, pdInput, pdOutput, pdInputOutput, pdReturnValue };

struct TParameter
{
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    TParameterDirection Direction = TParameterDirection::pdInput;
    int Size = 0;
    Variant Value;
};

// One ":Name" marker of a statement: where it starts (at the ":"), its length with the ":",
// and the name without the ":".
struct TParameterMarker
{
    int Position = 0;
    int Length = 0;
    QString Name;
};

// A statement as the server receives it: its text and the value of each parameter it names.
struct TBoundStatement
{
    QString Text;
    QHash<QString, Variant> Values;
};

class TParameters
{
public:
    // Every marker of a statement, in text order (repeated names once per occurrence).
    static QList<TParameterMarker> ParseMarkers(const QString &sql);
    // The parameter names of a statement, in order of first appearance.
    static QStringList ParseNames(const QString &sql);
    // Rebuilds the list from a statement, keeping the values of names that remain.
    void ParseSQL(const QString &sql);
    TParameter &AddParameter(const QString &name, TFieldType type = TFieldType::ftUnknown,
                             TParameterDirection direction = TParameterDirection::pdInput, int size = 0,
                             const Variant &value = Variant());
    TParameter *FindParam(const QString &name);
    TParameter &ParamByName(const QString &name); // raises "Parameter 'X' not found"
    void SetValue(const QString &name, const Variant &value) { ParamByName(name).Value = value; }
    int Count() const { return int(m_items.size()); }
    TParameter &operator[](int i) { return m_items[i]; }
    void Clear() { m_items.clear(); }
    // Name → value for the server (unassigned values are null).
    QHash<QString, Variant> Values() const;
    // The statement for the server. Markers bind by name; but when the list holds one
    // parameter per marker and the statement uses the typed marks ("$", "#", "&"), as the
    // parameters of user-written statements are made, they bind by position: the n-th marker
    // takes the n-th parameter, so a name written twice can take two values. Markers with a
    // type mark, and all markers bound by position, are renamed to names the server reads;
    // the others keep their text.
    TBoundStatement Bind(const QString &sql) const;

private:
    QList<TParameter> m_items;
};
