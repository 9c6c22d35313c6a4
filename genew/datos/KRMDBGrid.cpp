// TKRMDBGrid: data-source link, options, row height, keys and scrolling over a windowed table,
// popup items. The export and the AI question are in KRMDBGridExportacion.cpp.
#include "genew/datos/KRMDBGrid.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QScrollBar>

#include <algorithm>

namespace {

QPointer<TKRMDBGridPopupHandler> &ManejadorCompartido()
{
    static QPointer<TKRMDBGridPopupHandler> manejador;
    return manejador;
}

// The grid whose popup menu holds the clicked item, or none.
TKRMDBGrid *GridDelElemento(QObject *Sender)
{
    auto *item = qobject_cast<TMenuItem *>(Sender);
    if (!item) return nullptr;
    auto *menu = qobject_cast<TPopupMenu *>(item->GetParentMenu());
    return menu ? qobject_cast<TKRMDBGrid *>(menu->PopupComponent()) : nullptr;
}

} // namespace

TKRMDBGrid::TKRMDBGrid(QWidget *Owner) : TDBGrid(Owner)
{
    FCustomRowHeight = 20;
    FUseCustomRowHeight = false;
}

TKRMDBGrid::~TKRMDBGrid()
{
    // A grid freed before its data source leaves no dangling link behind.
    if (auto *ds = qobject_cast<TKRMDataSource *>(TDBGrid::DataSource()))
        if (ds->MyGrid() == this) ds->SetMyGrid(nullptr);
}

TKRMTable *TKRMDBGrid::Tabla() const
{
    return qobject_cast<TKRMTable *>(DataSet());
}

// ---------------------------------------------------------------- loading

void TKRMDBGrid::Loaded()
{
    // A second run would chain the key handler to itself and add the items again.
    if (m_cargado) return;
    m_cargado = true;
    TDBGrid::Loaded();
    if (m_designMode) return;
    FOldKeyDownEvent = OnKeyDown;
    OnKeyDown = [this](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) { GridKeyDown(Sender, Key, Shift); };
    if (FUseCustomRowHeight) AplicarAlturaFilas();
    CrearMenuContextual();
}

void TKRMDBGrid::CrearMenuContextual()
{
    if (m_designMode) return;
    const bool existia = PopupMenu() != nullptr;
    if (!existia) {
        QObject *propietario = parent() ? parent() : static_cast<QObject *>(this);
        auto *menu = new TPopupMenu(propietario);
        SetPopupMenu(menu);
    }
    TKRMDBGridPopupHandler *manejador = TKRMDBGridPopupHandler::Instancia();
    TMenuItem *raiz = PopupMenu()->Items();
    QObject *propietarioItems = PopupMenu()->parent() ? PopupMenu()->parent() : PopupMenu();

    auto *exportar = new TMenuItem(propietarioItems);
    exportar->SetCaption(QStringLiteral("Exportar a Excel"));
    exportar->OnClick = [manejador = QPointer<TKRMDBGridPopupHandler>(manejador)](QObject *Sender) {
        if (manejador) manejador->ExportarAExcelMenuClick(Sender);
    };
    raiz->Insert(0, exportar);

    auto *preguntar = new TMenuItem(propietarioItems);
    preguntar->SetCaption(QStringLiteral("Preguntar a la IA"));
    preguntar->OnClick = [manejador = QPointer<TKRMDBGridPopupHandler>(manejador)](QObject *Sender) {
        if (manejador) manejador->PreguntarIAMenuClick(Sender);
    };
    raiz->Insert(1, preguntar);

    if (existia && raiz->Count() > 2) {
        auto *separador = new TMenuItem(propietarioItems);
        separador->SetCaption(QStringLiteral("-"));
        raiz->Insert(2, separador);
    }
}

void TKRMDBGrid::showEvent(QShowEvent *e)
{
    if (!m_cargado)
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (qobject_cast<TForm *>(w)) {
                Loaded();
                break;
            }
    TDBGrid::showEvent(e);
}

void TKRMDBGrid::CreateWnd()
{
    TDBGrid::CreateWnd();
    if (FUseCustomRowHeight && !m_designMode) AplicarAlturaFilas();
}

// ---------------------------------------------------------------- data source and options

TDataSource *TKRMDBGrid::GetDataSource()
{
    TDataSource *ds = TDBGrid::DataSource();
    if (!Options().testFlag(TDBGridOption::dgColLines)) AlinearTitulos();
    return ds;
}

void TKRMDBGrid::AlinearTitulos()
{
    try {
        for (int i = 0; i < Columns().Count(); ++i) {
            TColumn *c = Columns().Items(i);
            if (c->Title().Alignment() != c->Alignment()) c->Title().SetAlignment(c->Alignment());
        }
    } catch (...) {
        // the pass ends silently at its first error
    }
}

void TKRMDBGrid::SetDataSource(TDataSource *Source)
{
    if (auto *anterior = qobject_cast<TKRMDataSource *>(TDBGrid::DataSource())) anterior->SetMyGrid(nullptr);
    TDBGrid::SetDataSource(Source);
    if (auto *nuevo = qobject_cast<TKRMDataSource *>(Source)) nuevo->SetMyGrid(this);
}

QString TKRMDBGrid::GuardarColumnasVisibles() const
{
    QString texto;
    for (int i = 0; i < Columns().Count(); ++i)
        texto += (Columns().Items(i)->Visible() ? QStringLiteral("True") : QStringLiteral("False")) + u';';
    return texto;
}

void TKRMDBGrid::RestaurarColumnasVisibles(const QString &Texto)
{
    const QStringList items = Texto.split(u';');
    for (int i = 0; i < Columns().Count() && i < items.size(); ++i)
        Columns().Items(i)->SetVisible(items[i].compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
}

void TKRMDBGrid::SetOptions(TDBGridOptions Options)
{
    const bool multiAntes = MultiSelect();
    TDBGrid::SetOptions(Options);
    TKRMTable *t = Tabla();
    if (!t || multiAntes || !Options.testFlag(TDBGridOption::dgMultiSelect)) return;
    // The table loads every row while its grid allows multi-selection: it is reopened so
    // that every row can be selected.
    const QString marca = t->BookMark();
    const QString visibles = GuardarColumnasVisibles();
    t->Close();
    t->Open();
    RestaurarColumnasVisibles(visibles);
    t->SetBookMark(marca);
}

// ---------------------------------------------------------------- row height

void TKRMDBGrid::SetCustomRowHeight(int Value)
{
    if (Value == FCustomRowHeight || Value < 9) return;
    FCustomRowHeight = Value;
    if (FUseCustomRowHeight) AplicarAlturaFilas();
}

void TKRMDBGrid::SetUseCustomRowHeight(bool Value)
{
    if (Value == FUseCustomRowHeight) return;
    FUseCustomRowHeight = Value;
    AplicarAlturaFilas();
}

void TKRMDBGrid::ApplyRowHeight()
{
    AplicarAlturaFilas();
}

void TKRMDBGrid::AplicarAlturaFilas()
{
    if (!HandleAllocated()) return;
    if (FUseCustomRowHeight) {
        SetDefaultRowHeight(FCustomRowHeight);
        for (int r = 0; r < RowCount(); ++r) SetRowHeights(r, FCustomRowHeight);
    } else {
        SetDefaultRowHeight(QFontMetrics(font()).boundingRect(QStringLiteral("Wg")).height() + 4);
    }
    viewport()->update();
}

void TKRMDBGrid::DrawCell(int Col, int Row, const QRect &Rect, TGridDrawState State)
{
    if (FUseCustomRowHeight && Row >= 0 && RowHeights(Row) != FCustomRowHeight) SetRowHeights(Row, FCustomRowHeight);
    TDBGrid::DrawCell(Col, Row, Rect, State);
}

// ---------------------------------------------------------------- keys

void TKRMDBGrid::WMKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    Mensaje_KeyDown(Key, Shift);
}

void TKRMDBGrid::Mensaje_KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    TKRMTable *t = Tabla();
    if (!t || !t->TDataSet::Active()) {
        DefaultKeyDown(Key, Shift);
        return;
    }
    switch (Key) {
    case Qt::Key_PageUp:
        t->TDataSet::MoveBy(-1);
        if (t->TDataSet::Bof()) t->Prior();
        DefaultKeyDown(Key, Shift);
        break;
    case Qt::Key_PageDown:
        t->TDataSet::MoveBy(1);
        if (t->TDataSet::Eof()) t->Next();
        DefaultKeyDown(Key, Shift);
        break;
    case Qt::Key_Up: {
        const TDataSetState estado = t->State();
        t->Prior();
        if (t->Bof()) {
            DefaultKeyDown(Key, Shift);
        } else {
            if (estado == TDataSetState::dsInsert) t->Next();
            Key = 0;
        }
        break;
    }
    case Qt::Key_Down:
        t->Next();
        if (t->Eof()) DefaultKeyDown(Key, Shift);
        else Key = 0;
        break;
    default:
        DefaultKeyDown(Key, Shift);
        return;
    }
    DataChanged();
}

void TKRMDBGrid::GridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    const Qt::KeyboardModifiers mods = Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier) {
        if (TKRMTable *t = Tabla(); t && t->TDataSet::Active()) {
            if (Key == Qt::Key_End) t->Last();
            else if (Key == Qt::Key_Home) t->First();
        }
    }
    if (FOldKeyDownEvent) FOldKeyDownEvent(Sender, Key, Shift);
}

// ---------------------------------------------------------------- vertical scroll

void TKRMDBGrid::WMVScroll(TScrollCode Code, int Pos)
{
    Mensaje_VScroll(Code, Pos);
}

void TKRMDBGrid::Mensaje_VScroll(TScrollCode Code, int Pos)
{
    TKRMTable *t = Tabla();
    if (!t || !t->TDataSet::Active()) {
        DefaultVScroll(Code, Pos);
        return;
    }
    switch (Code) {
    case TScrollCode::scLineUp:
        t->Prior();
        break;
    case TScrollCode::scLineDown:
        t->Next();
        break;
    case TScrollCode::scPageUp:
        DefaultVScroll(Code, Pos);
        t->Prior();
        break;
    case TScrollCode::scPageDown:
        DefaultVScroll(Code, Pos);
        t->Next();
        break;
    case TScrollCode::scPosition: {
        const double minimo = VertScrollBar()->minimum();
        const double maximo = VertScrollBar()->maximum();
        if (Pos > 0.7 * maximo || (maximo < 20 && Pos > 0.6 * maximo) || (maximo < 10 && Pos > 0.5 * maximo))
            t->Last();
        else if (Pos <= std::max(minimo, 0.1 * maximo))
            t->First();
        else
            DefaultVScroll(Code, Pos);
        break;
    }
    case TScrollCode::scTrack:
    case TScrollCode::scTop:
    case TScrollCode::scBottom:
    case TScrollCode::scEndScroll:
        DefaultVScroll(Code, Pos);
        return;
    }
    DataChanged();
}

void TKRMDBGrid::UpdateScrollBar()
{
    TDBGrid::UpdateScrollBar();
    SetScrollPosicion();
}

void TKRMDBGrid::SetScrollPosicion()
{
    TKRMTable *t = Tabla();
    if (!t) return;
    QScrollBar *barra = VertScrollBar();
    const int minimo = barra->minimum();
    const int maximo = barra->maximum();
    const QSignalBlocker bloqueo(barra);
    if (t->Bof()) barra->setValue(minimo);
    else if (t->Eof()) barra->setValue(maximo);
    else barra->setValue(maximo / 2);
    barra->update();
}

// ---------------------------------------------------------------- popup handler

TKRMDBGridPopupHandler *TKRMDBGridPopupHandler::Instancia()
{
    QPointer<TKRMDBGridPopupHandler> &m = ManejadorCompartido();
    // Lives until the program ends; it belongs to no form.
    if (!m) m = new TKRMDBGridPopupHandler(nullptr);
    return m;
}

bool TKRMDBGridPopupHandler::Existe()
{
    return !ManejadorCompartido().isNull();
}

void TKRMDBGridPopupHandler::ExportarAExcelMenuClick(QObject *Sender)
{
    if (TKRMDBGrid *grid = GridDelElemento(Sender)) grid->ExportarAExcel(QString(), QString());
}

void TKRMDBGridPopupHandler::PreguntarIAMenuClick(QObject *Sender)
{
    if (TKRMDBGrid *grid = GridDelElemento(Sender)) grid->PreguntarIAGrid();
}
