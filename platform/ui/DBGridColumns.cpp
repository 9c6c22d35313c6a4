/*
 * Keeps the ordered columns of a grid and works out what each one shows: caption, width and
 * alignment follow the bound field until a setter stores an explicit value. Setters such as
 * SetWidth() report through Changed() to the collection, whose NotifyChanged() calls the single
 * OnChange handler. In the csDefault state RebuildColumns() replaces the columns with one per
 * visible field; in any other state it keeps them and only binds them again by field name. Column
 * and collection point at each other, so whichever is destroyed first has to cut that link.
 */
#include "platform/ui/DBGridColumns.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <algorithm>

// ---------------------------------------------------------------- TColumnTitle

QString TColumnTitle::Caption() const
{
    // The flag decides, not the text, so a caption explicitly set to empty stays empty.
    if (m_captionSet || !m_column) return m_caption;
    const TField *f = m_column->Field();
    return f ? f->DisplayLabel() : m_column->FieldName();
}

void TColumnTitle::SetCaption(const QString &Caption)
{
    m_caption = Caption;
    m_captionSet = true;
    if (m_column) m_column->Changed();
}

void TColumnTitle::SetAlignment(TAlignment Alignment)
{
    m_alignment = Alignment;
    if (m_column) m_column->Changed();
}

void TColumnTitle::SetColor(const QColor &Color)
{
    m_color = Color;
    if (m_column) m_column->Changed();
}

void TColumnTitle::SetFont(const QFont &Font)
{
    m_font = Font;
    m_fontSet = true;
    if (m_column) m_column->Changed();
}

// ---------------------------------------------------------------- TColumn

TColumn::TColumn(TDBGridColumns *Collection) : QObject(Collection), m_collection(Collection)
{
    m_title.m_column = this;
}

TColumn::~TColumn()
{
    // Runs only for a column deleted directly; the collection clears m_collection before it
    // deletes one itself.
    if (m_collection) m_collection->m_items.removeAll(this);
}

void TColumn::SetFieldName(const QString &FieldName)
{
    if (FieldName == m_fieldName) return;
    m_fieldName = FieldName;
    // The old field no longer matches the name, so the column stays unbound until SetField() or
    // BindFields() runs.
    m_field = nullptr;
    Changed();
}

TField *TColumn::Field() const
{
    return m_field.data();
}

void TColumn::SetField(TField *Field)
{
    m_field = Field;
    // A null field leaves the name in place, so a later BindFields() can find the field again.
    if (Field) m_fieldName = Field->FieldName();
}

int TColumn::Width() const
{
    if (m_widthSet) return m_width;
    const TField *f = Field();
    const int caracteres = f ? f->DisplayWidth() : 10;
    const int cw = m_collection ? m_collection->CharWidth() : 7;
    // A field 20 characters wide with a CharWidth() of 8 gives 20 * 8 + 4 = 164; with neither
    // field nor collection it is 10 * 7 + 4 = 74.
    return caracteres * cw + 4;
}

void TColumn::SetWidth(int Width)
{
    m_width = std::max(0, Width);
    m_widthSet = true;
    Changed();
}

void TColumn::SetVisible(bool Visible)
{
    if (Visible == m_visible) return;
    m_visible = Visible;
    Changed();
}

void TColumn::SetReadOnly(bool ReadOnly)
{
    m_readOnly = ReadOnly;
}

void TColumn::SetColor(const QColor &Color)
{
    m_color = Color;
    Changed();
}

void TColumn::SetFont(const QFont &Font)
{
    m_font = Font;
    m_fontSet = true;
    Changed();
}

void TColumn::SetFontColor(const QColor &Color)
{
    m_fontColor = Color;
    Changed();
}

TAlignment TColumn::Alignment() const
{
    if (m_alignmentSet) return m_alignment;
    const TField *f = Field();
    return f ? f->Alignment() : TAlignment::taLeftJustify;
}

void TColumn::SetAlignment(TAlignment Alignment)
{
    m_alignment = Alignment;
    m_alignmentSet = true;
    Changed();
}

int TColumn::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TColumn::SetIndex(int Index)
{
    if (m_collection) m_collection->Move(this->Index(), Index);
}

void TColumn::Changed()
{
    if (m_collection) m_collection->NotifyChanged();
}

// ---------------------------------------------------------------- TDBGridColumns

TDBGridColumns::TDBGridColumns(QObject *Grid) : QObject(Grid) {}

TDBGridColumns::~TDBGridColumns()
{
    OnChange = nullptr;
    const QList<TColumn *> items = m_items;
    // Emptied and deleted here because ~QObject would delete the child columns only after m_items
    // is gone, and ~TColumn uses that list.
    m_items.clear();
    for (TColumn *c : items) {
        c->m_collection = nullptr;
        delete c;
    }
}

TColumn *TDBGridColumns::Items(int Index) const
{
    return Index >= 0 && Index < m_items.size() ? m_items[Index] : nullptr;
}

TColumn *TDBGridColumns::Add()
{
    // During a rebuild the state must stay csDefault, or the next RebuildColumns() would only bind
    // the fields.
    if (!m_rebuilding) m_state = TDBGridColumnsState::csCustomized;
    auto *c = new TColumn(this);
    m_items.append(c);
    NotifyChanged();
    return c;
}

void TDBGridColumns::Delete(int Index)
{
    TColumn *c = Items(Index);
    if (!c) return;
    m_items.removeAt(Index);
    c->m_collection = nullptr;
    delete c;
    NotifyChanged();
}

void TDBGridColumns::Clear()
{
    const QList<TColumn *> items = m_items;
    m_items.clear();
    for (TColumn *c : items) {
        c->m_collection = nullptr;
        delete c;
    }
    NotifyChanged();
}

int TDBGridColumns::IndexOf(const TColumn *Column) const
{
    return int(m_items.indexOf(const_cast<TColumn *>(Column)));
}

void TDBGridColumns::Move(int From, int To)
{
    if (From < 0 || From >= m_items.size()) return;
    // With 4 columns a target of 9 becomes 3, whereas a bad From is ignored.
    To = std::clamp(To, 0, int(m_items.size()) - 1);
    if (From == To) return;
    m_items.move(From, To);
    m_state = TDBGridColumnsState::csCustomized;
    NotifyChanged();
}

void TDBGridColumns::SetState(TDBGridColumnsState State)
{
    if (State == m_state) return;
    m_state = State;
    // The new state is already stored, so a handler that calls RebuildColumns() from this
    // notification takes the default path.
    if (State == TDBGridColumnsState::csDefault) Clear();
}

void TDBGridColumns::RebuildColumns(TDataSet *DataSet)
{
    if (m_state != TDBGridColumnsState::csDefault) {
        BindFields(DataSet);
        return;
    }
    m_rebuilding = true;
    // Holds the handler back while the list is incomplete: with 5 visible fields, Clear() and
    // Add() would call it 6 times before the final notification.
    const std::function<void()> aviso = std::move(OnChange);
    OnChange = nullptr;
    Clear();
    if (DataSet && DataSet->Active()) {
        for (TField *f : DataSet->Fields()) {
            if (!f->Visible()) continue;
            TColumn *c = Add();
            c->SetField(f);
        }
    }
    // Must come before NotifyChanged(), or the one notification for the whole rebuild would be
    // lost.
    OnChange = aviso;
    m_rebuilding = false;
    NotifyChanged();
}

void TDBGridColumns::BindFields(TDataSet *DataSet)
{
    // A missing or closed data set unbinds each column but keeps its name for the next binding.
    for (TColumn *c : m_items)
        c->SetField(DataSet && DataSet->Active() && !c->FieldName().isEmpty() ? DataSet->FindField(c->FieldName())
                                                                              : nullptr);
}

TColumn *TDBGridColumns::ColumnOfField(const QString &FieldName) const
{
    for (TColumn *c : m_items)
        if (c->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void TDBGridColumns::NotifyChanged()
{
    if (OnChange) OnChange();
}
