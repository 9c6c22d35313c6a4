#pragma once
// TDBGridModel: the rows a data grid shows, as a table model. Like the platform's grid, the
// grid does not show the whole data set: it shows a page of rows around the current record
// (the grid decides which), so that a data set of any size costs one page of texts. A row is
// a visible row of the data set (its 1-based RecNo) or, while a record is being inserted, the
// record being edited (row number 0). Columns are the grid's visible columns.
//
// The texts of a row are read with TDataSet::BeginReadRecord when the row is first shown
// after a change (SetRows, Refrescar, RefrescarFila), as the platform's grid reads the record
// it draws: a grid that is not drawn reads nothing. Editing a cell writes the field of the
// current record.
#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class TColumn;
class TDataSet;
class TDBGridColumns;
class TField;

class TDBGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDBGridModel(TDBGridColumns *Columns, QObject *parent = nullptr);
    ~TDBGridModel() override;

    void SetDataSet(TDataSet *DataSet);
    TDataSet *DataSet() const { return m_dataSet; }

    // Shows these rows (RecNo of each, 0 for the record being inserted); their texts are read
    // again when shown.
    void SetRows(const QList<int> &RecNos);
    // The same, with the row header's indicator (see SetIndicador) set within the same reset.
    void SetRows(const QList<int> &RecNos, int FilaIndicador, const QString &Marca);
    const QList<int> &Rows() const { return m_rows; }
    // RecNo shown in a model row (-1 outside).
    int RecNoOfRow(int Row) const { return Row >= 0 && Row < m_rows.size() ? m_rows[Row] : -1; }
    // Model row showing that RecNo (-1 when not shown).
    int RowOfRecNo(int RecNo) const { return int(m_rows.indexOf(RecNo)); }
    // Re-reads the texts of the rows shown and the visible columns.
    void Refrescar();
    // Re-reads one row (the current record after a field change).
    void RefrescarFila(int Row);

    // The visible columns, in order.
    int ColumnCount() const { return int(m_columns.size()); }
    TColumn *ColumnOf(int Col) const { return Col >= 0 && Col < m_columns.size() ? m_columns[Col] : nullptr; }
    int IndexOfColumn(const TColumn *Column) const { return int(m_columns.indexOf(const_cast<TColumn *>(Column))); }

    // Cells may be edited (the grid's editing option, the data set and the column allow it).
    void SetEditable(bool Editable) { m_editable = Editable; }
    // Runs a callable with the data set reading the record of a model row (0 = the current one).
    void LeerFila(int Row, const std::function<void()> &Accion) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // What a failed cell edit raised; the grid shows it.
    std::function<void(const QString &Message)> OnError;
    // True while a cell edit writes its field: the grid must not rebuild the rows meanwhile.
    bool Escribiendo() const { return m_escribiendo; }
    // Run when a cell edit has written its field.
    std::function<void()> OnEscrito;
    // The indicator of the current row in the row header ("▶" browsing, "I" editing, "*"
    // inserting); -1 for none.
    void SetIndicador(int Row, const QString &Marca);

    // A grid not shown that is told of changes marks its rows out of date instead of
    // rebuilding them each time; they are rebuilt (PonerAlDia runs the grid's step) before
    // anything of them is read, through this model, the grid's own questions or an event the
    // grid or its viewport receive (painted, shown, keys, mouse, focus, resized).
    void SetPonerAlDia(std::function<void()> Paso) { m_ponerAlDia = std::move(Paso); }
    void MarcarDesfasado() { m_desfasado = true; }
    bool Desfasado() const { return m_desfasado; }
    void Sincronizado() { m_desfasado = false; }
    void PonerAlDia() const;
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    void LeerColumnas();
    QStringList LeerTextos(int RecNo) const;
    bool EsFilaActual(int Row) const;

    TDBGridColumns *m_cols;
    QPointer<TDataSet> m_dataSet;
    QList<TColumn *> m_columns;
    QList<int> m_rows;
    // The texts read of each row shown; a row not read since its last change has none.
    mutable QList<std::optional<QStringList>> m_texts;
    bool m_editable = false;
    bool m_escribiendo = false;
    int m_filaIndicador = -1;
    QString m_marca;
    std::function<void()> m_ponerAlDia;
    bool m_desfasado = false;
    mutable bool m_poniendoAlDia = false;
};
