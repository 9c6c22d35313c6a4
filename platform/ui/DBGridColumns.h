#pragma once
// The columns of a data grid. TColumn shows one field of the grid's data set with its own
// title, width, visibility, colour, alignment and read-only flag; TDBGridColumns is the grid's
// ordered list of them.
//
// While the list is in its default state (csDefault) the grid rebuilds it from the data set's
// visible fields whenever the fields change; adding a column makes it customized
// (csCustomized) and the grid then keeps exactly the columns given. Unset properties follow
// the field (title = display label, width from the display width, alignment).
#include "platform/db/DbTypes.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class TDBGridColumns;

class TColumnTitle
{
public:
    QString Caption() const;
    void SetCaption(const QString &Caption);
    // True when the caption was given (else it follows the field's display label).
    bool CaptionAssigned() const { return m_captionSet; }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment Alignment);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &Color);
    QFont Font() const { return m_font; }
    void SetFont(const QFont &Font);
    bool FontAssigned() const { return m_fontSet; }

private:
    friend class TColumn;
    class TColumn *m_column = nullptr;
    QString m_caption;
    bool m_captionSet = false;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    QColor m_color;
    QFont m_font;
    bool m_fontSet = false;
};

class TColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Index READ Index WRITE SetIndex)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TColumn(TDBGridColumns *Collection);
    ~TColumn() override;

    TDBGridColumns *Collection() const { return m_collection; }
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &FieldName);
    // The field of the grid's data set named FieldName (none when closed or unknown).
    TField *Field() const;
    void SetField(TField *Field);

    TColumnTitle &Title() { return m_title; }
    const TColumnTitle &Title() const { return m_title; }

    // Width in pixels; the field's display width in characters when not given.
    int Width() const;
    void SetWidth(int Width);
    bool WidthAssigned() const { return m_widthSet; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool Visible);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool ReadOnly);
    // Background of the column's cells; invalid for the grid's own colour.
    QColor Color() const { return m_color; }
    void SetColor(const QColor &Color);
    // Text colour and style of the cells; unset for the grid's font.
    QFont Font() const { return m_font; }
    void SetFont(const QFont &Font);
    bool FontAssigned() const { return m_fontSet; }
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &Color);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment Alignment);
    bool AlignmentAssigned() const { return m_alignmentSet; }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    // The values offered for the column's cells.
    QStringList PickList() const { return m_pickList; }
    void SetPickList(const QStringList &PickList) { m_pickList = PickList; }
    // Position in the grid's columns.
    int Index() const;
    void SetIndex(int Index);

    // Tells the grid that the column's look changed.
    void Changed();

private:
    friend class TDBGridColumns;
    TDBGridColumns *m_collection;
    QString m_fieldName;
    QPointer<TField> m_field;
    TColumnTitle m_title;
    int m_width = 0;
    bool m_widthSet = false;
    bool m_visible = true;
    bool m_readOnly = false;
    QColor m_color;
    QFont m_font;
    bool m_fontSet = false;
    QColor m_fontColor;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    bool m_alignmentSet = false;
    int m_tag = 0;
    QStringList m_pickList;
};

enum class TDBGridColumnsState { csDefault, csCustomized };

class TDBGridColumns : public QObject
{
    Q_OBJECT
public:
    explicit TDBGridColumns(QObject *Grid = nullptr);
    ~TDBGridColumns() override;

    int Count() const { return int(m_items.size()); }
    TColumn *Items(int Index) const;
    TColumn *operator[](int Index) const { return Items(Index); }
    // A new column at the end; the list becomes customized.
    TColumn *Add();
    void Delete(int Index);
    void Clear();
    int IndexOf(const TColumn *Column) const;
    void Move(int From, int To);
    TDBGridColumnsState State() const { return m_state; }
    // Back to csDefault rebuilds the columns from the fields; csCustomized keeps them.
    void SetState(TDBGridColumnsState State);
    // Rebuilds default columns from the data set's visible fields (nothing when customized).
    void RebuildColumns(TDataSet *DataSet);
    // Binds each column to the field of its name (none when closed or unknown).
    void BindFields(TDataSet *DataSet);
    // The column showing that field, or none.
    TColumn *ColumnOfField(const QString &FieldName) const;

    // Average character width used for widths given in characters (set by the grid).
    int CharWidth() const { return m_charWidth; }
    void SetCharWidth(int Width) { m_charWidth = Width > 0 ? Width : 7; }

    // Run on every change of the list or of a column's look.
    std::function<void()> OnChange;
    void NotifyChanged();

private:
    friend class TColumn;
    QList<TColumn *> m_items;
    TDBGridColumnsState m_state = TDBGridColumnsState::csDefault;
    int m_charWidth = 7;
    bool m_rebuilding = false;
};
