/*
 * Serves a page of data set rows to Qt views, turning record numbers into cell texts that are read
 * on first display and then kept in m_texts. SetRows replaces rows, indicator, columns and texts
 * in one reset; data then fills a row's texts through LeerTextos and LeerFila, which makes the
 * data set read that record while a callable runs. The overrides the views call begin with
 * PonerAlDia, so a page marked out of date is rebuilt before it is read. Edits go the other way:
 * setData writes a field of the current record and reports through OnError and OnEscrito.
 */
#include "platform/ui/DBGridModel.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBGridColumns.h"

#include <QEvent>

namespace {

Qt::Alignment AlineacionQt(TAlignment a)
{
    switch (a) {
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

TDBGridModel::TDBGridModel(TDBGridColumns *Columns, QObject *parent)
    : QAbstractTableModel(parent), m_cols(Columns)
{
}

TDBGridModel::~TDBGridModel() = default;

// Only the pointer changes here: the rows and texts shown stay as they were until the next
// SetRows.
void TDBGridModel::SetDataSet(TDataSet *DataSet)
{
    m_dataSet = DataSet;
}

// Model columns count visible columns only: with A, a hidden B and C, model column 1 is C. The
// list is a copy, so showing, hiding or moving a column takes effect here at the next SetRows.
void TDBGridModel::LeerColumnas()
{
    m_columns.clear();
    if (!m_cols) return;
    for (int i = 0; i < m_cols->Count(); ++i)
        if (m_cols->Items(i)->Visible()) m_columns.append(m_cols->Items(i));
}

// Accion is not run, and nothing is raised, for a row outside the page, a closed data set or a
// record number past RecordCount. Callers therefore start from an empty result.
void TDBGridModel::LeerFila(int Row, const std::function<void()> &Accion) const
{
    TDataSet *ds = m_dataSet;
    const int recNo = RecNoOfRow(Row);
    if (!ds || !ds->Active() || recNo < 0) return;
    // The active record is read in place. During an insert the active record is the new one, shown
    // as 0, so RecNo is not compared and the numbered rows go through BeginReadRecord.
    if (recNo == 0 || (ds->State() != TDataSetState::dsInsert && recNo == ds->RecNo())) {
        Accion();
        return;
    }
    if (recNo > ds->RecordCount()) return;
    ds->BeginReadRecord(recNo);
    try {
        Accion();
    } catch (...) {
        // The read is ended on this path too, so that each BeginReadRecord keeps its matching
        // EndReadRecord when a field's code throws.
        ds->EndReadRecord();
        throw;
    }
    ds->EndReadRecord();
}

// Gives one text per visible column even when reading fails: if the second of three columns
// throws, the first text is kept and the other two are empty. A record no longer on the page gives
// row -1 and so only empty texts.
QStringList TDBGridModel::LeerTextos(int RecNo) const
{
    QStringList textos;
    const int row = int(m_rows.indexOf(RecNo));
    try {
        LeerFila(row, [&] {
            for (TColumn *c : m_columns) {
                const TField *f = c->Field();
                textos << (f ? f->DisplayText() : QString());
            }
        });
    } catch (const std::exception &) {
        // a row that cannot be read shows empty
    }
    while (textos.size() < m_columns.size()) textos << QString();
    return textos;
}

void TDBGridModel::SetRows(const QList<int> &RecNos)
{
    SetRows(RecNos, m_filaIndicador, m_marca);
}

void TDBGridModel::SetRows(const QList<int> &RecNos, int FilaIndicador, const QString &Marca)
{
    beginResetModel();
    m_rows = RecNos;
    // The views read the row header again after the reset: no change of it is announced apart.
    m_filaIndicador = FilaIndicador;
    m_marca = Marca;
    LeerColumnas();
    // Resizing alone would keep the texts of the old rows in the first entries; clearing first
    // leaves each entry unread.
    m_texts.clear();
    m_texts.resize(m_rows.size());
    endResetModel();
}

void TDBGridModel::Refrescar()
{
    SetRows(m_rows);
}

// Forgets the row's texts and announces all its cells, so a view that shows it asks data again.
// With three columns the range is 0 to 2.
void TDBGridModel::RefrescarFila(int Row)
{
    if (Row < 0 || Row >= m_rows.size()) return;
    m_texts[Row].reset();
    emit dataChanged(index(Row, 0), index(Row, std::max(0, int(m_columns.size()) - 1)));
}

void TDBGridModel::PonerAlDia() const
{
    // The grid's step marks the rows up to date when it rebuilds them; a step that cannot
    // rebuild them now (the grid is already rebuilding, a cell edit is writing) leaves them
    // marked.
    if (!m_desfasado || !m_ponerAlDia || m_poniendoAlDia) return;
    // The flag stops the step from starting again when the reset it causes makes a view call
    // rowCount or data. The destructor lowers it even if the step throws; otherwise no later step
    // could run.
    struct Paso
    {
        bool &enCurso;
        explicit Paso(bool &b) : enCurso(b) { enCurso = true; }
        ~Paso() { enCurso = false; }
    } paso(m_poniendoAlDia);
    m_ponerAlDia();
}

// An event filter runs before the watched object handles the event, so painting, keys and clicks
// meet rows already rebuilt. The event itself is passed on to the base class.
bool TDBGridModel::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (m_desfasado) {
        switch (Evento->type()) {
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::UpdateRequest:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::ToolTip:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            PonerAlDia();
            break;
        default:
            break;
        }
    }
    return QAbstractTableModel::eventFilter(Objeto, Evento);
}

int TDBGridModel::rowCount(const QModelIndex &parent) const
{
    PonerAlDia();
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TDBGridModel::columnCount(const QModelIndex &parent) const
{
    PonerAlDia();
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDBGridModel::data(const QModelIndex &index, int role) const
{
    PonerAlDia();
    if (!index.isValid() || index.row() >= m_texts.size() || index.column() >= m_columns.size()) return {};
    const TColumn *c = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        if (const std::optional<QStringList> &leidos = m_texts[index.row()]) return leidos->value(index.column());
        // Reading may run the data set's own code: the rows are looked up again afterwards.
        const int recNo = m_rows[index.row()];
        const QStringList textos = LeerTextos(recNo);
        if (index.row() < m_texts.size() && m_rows[index.row()] == recNo) m_texts[index.row()] = textos;
        return textos.value(index.column());
    }
    // The editor's text comes from Text, not DisplayText, and is read each time instead of being
    // kept. A failed read gives an empty text.
    case Qt::EditRole: {
        QString texto;
        try {
            LeerFila(index.row(), [&] {
                if (const TField *f = c->Field()) texto = f->Text();
            });
        } catch (const std::exception &) {
        }
        return texto;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlineacionQt(c->Alignment()));
    case Qt::BackgroundRole:
        return c->Color().isValid() ? QVariant(c->Color()) : QVariant();
    case Qt::ForegroundRole:
        return c->FontColor().isValid() ? QVariant(c->FontColor()) : QVariant();
    case Qt::FontRole:
        return c->FontAssigned() ? QVariant(c->Font()) : QVariant();
    default:
        return {};
    }
}

// The new mark is stored before the signals because a view may call headerData at once. Moving
// from row 2 to row 4 announces both, one to erase and one to draw; a row outside the page is not
// announced.
void TDBGridModel::SetIndicador(int Row, const QString &Marca)
{
    const int anterior = m_filaIndicador;
    m_filaIndicador = Row;
    m_marca = Marca;
    if (anterior >= 0 && anterior < m_rows.size()) emit headerDataChanged(Qt::Vertical, anterior, anterior);
    if (Row >= 0 && Row < m_rows.size()) emit headerDataChanged(Qt::Vertical, Row, Row);
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    PonerAlDia();
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section == m_filaIndicador ? m_marca : QString()) : QVariant();
    const TColumn *c = ColumnOf(section);
    if (!c) return {};
    switch (role) {
    case Qt::DisplayRole:
        return c->Title().Caption();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlineacionQt(c->Title().Alignment()));
    case Qt::BackgroundRole:
        return c->Title().Color().isValid() ? QVariant(c->Title().Color()) : QVariant();
    case Qt::FontRole:
        return c->Title().FontAssigned() ? QVariant(c->Title().Font()) : QVariant();
    default:
        return {};
    }
}

// During an insert only the row numbered 0 is current; otherwise it is the row whose number equals
// RecNo, and 0 never matches.
bool TDBGridModel::EsFilaActual(int Row) const
{
    const TDataSet *ds = m_dataSet;
    if (!ds || !ds->Active()) return false;
    const int recNo = RecNoOfRow(Row);
    return ds->State() == TDataSetState::dsInsert ? recNo == 0 : recNo > 0 && recNo == ds->RecNo();
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex &index) const
{
    PonerAlDia();
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TColumn *c = ColumnOf(index.column());
    const TField *campo = c ? c->Field() : nullptr;
    // Writing goes to the data set's active record, so a cell of another row must not be editable:
    // its text would land in the wrong record.
    if (m_editable && c && !c->ReadOnly() && campo && !campo->ReadOnly() && m_dataSet && m_dataSet->CanModify()
        && EsFilaActual(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDBGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    PonerAlDia();
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    TField *f = ColumnOf(index.column())->Field();
    bool ok = true;
    m_escribiendo = true;
    try {
        // A data set already in a write state goes on with its pending change; otherwise Edit
        // starts one before the field is set.
        if (!IsWriteState(m_dataSet->State())) m_dataSet->Edit();
        f->SetText(value.toString());
    } catch (const std::exception &e) {
        ok = false;
        // Lowered before OnError so that the handler already finds Escribiendo false.
        m_escribiendo = false;
        if (OnError) OnError(ExceptionMessage(e));
    }
    m_escribiendo = false;
    // Runs after a failed write as well as after a good one.
    if (OnEscrito) OnEscrito();
    return ok;
}
