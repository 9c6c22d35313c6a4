// TfGENEVDET: sizing and placing on show, totals, filters by value and cell drawing.
#include "genew/dialogos/Genevdet.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Genevdet.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPainter>
#include <QScreen>

// Shows detail rows in a read-only grid on a form that stays on top, with optional totals below.
// The constructor builds the data sets, menu and handlers; FormShow then sizes and places the
// form, gives the fields their masks and calls CalcularTotales, which runs again when a filter is
// applied or cancelled. Data is reached through the grid's data source, so totals and filters
// follow whichever data set is attached to it. Totals and numeric cells take their masks from the
// same function, so they are written alike.
TfGENEVDET *fGENEVDET = nullptr;

namespace {

// Returns null when the grid has no data source or the source has no data set; callers must test
// it.
TDataSet *DatosRejilla(TKRMDBGrid *Rejilla)
{
    return Rejilla->DataSource() ? Rejilla->DataSource()->DataSet() : nullptr;
}

QString MascaraDetalle(const QString &Campo)
{
    return fGENEINIC ? fGENEINIC->ReasignaPlantilla(Campo) : QString();
}

} // namespace

// The data source starts on TablaDetalle; QueryDetalle is created but not attached here. Data sets
// and menu are owned by the form and go with it.
TfGENEVDET::TfGENEVDET(QObject *Owner) : TForm(Owner, TFormStyle::fsStayOnTop), ui(new Ui::TfGENEVDET)
{
    ui->setupUi(this);
    DBGrid1 = ui->DBGrid1;
    PanelTotales = ui->PanelTotales;
    PanelControl = ui->PanelControl;
    pbSalir = ui->pbSalir;

    QueryDetalle = new TKRMQuery(this);
    QueryDetalle->setObjectName(QStringLiteral("QueryDetalle"));
    TablaDetalle = new TKRMTable(this);
    TablaDetalle->setObjectName(QStringLiteral("TablaDetalle"));
    TablaDetalle->SetTableName(QStringLiteral("LENTRADA"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(TablaDetalle);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char *nombre, const QString &titulo, void (TfGENEVDET::*clic)(QObject *)) {
        // Stays empty when no method is given, which is how the "-" separators get no action.
        std::function<void(QObject *)> alPulsar;
        if (clic) alPulsar = [this, clic](QObject *s) { (this->*clic)(s); };
        return PopupMenu1->AddItem(this, QString::fromLatin1(nombre), titulo, std::move(alPulsar));
    };
    FiltrarRegistrosporValorIgualA = item("FiltrarRegistrosporValorIgualA", QStringLiteral("Filtrar Registros por Valor &Igual a..."),
                                          &TfGENEVDET::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValorDesde = item("FiltrarRegistrosporValorDesde", QStringLiteral("Filtrar Registros por Valor &Desde..."),
                                         &TfGENEVDET::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValorHasta = item("FiltrarRegistrosporValorHasta", QStringLiteral("Filtrar Registros por Valor &Hasta..."),
                                         &TfGENEVDET::FiltrarRegistrosporValorClick);
    item(nullptr, QStringLiteral("-"), nullptr);
    CancelarFiltros1 = item("CancelarFiltros1", QStringLiteral("&Cancelar Filtros"), &TfGENEVDET::CancelarFiltros1Click);
    item(nullptr, QStringLiteral("-"), nullptr);
    ListadoProgramable1 = item("ListadoProgramable1", QStringLiteral("Listado Programable..."),
                               &TfGENEVDET::ListadoProgramable1Click);

    DBGrid1->SetOptions(TDBGridOption::dgEditing | TDBGridOption::dgTitles | TDBGridOption::dgIndicator
                        | TDBGridOption::dgColumnResize | TDBGridOption::dgColLines | TDBGridOption::dgRowLines
                        | TDBGridOption::dgTabs | TDBGridOption::dgConfirmDelete | TDBGridOption::dgCancelOnExit
                        | TDBGridOption::dgTitleClick | TDBGridOption::dgTitleHotTrack);
    // Editing stays among the options above, but this keeps the rows from being changed.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *c, TGridDrawState) {
        DBGrid1DrawColumnCell(r, c);
    };
    QFont fuente(QStringLiteral("Arial"));
    fuente.setItalic(true);
    PanelTotales->setFont(fuente);
    QPalette paleta = PanelTotales->palette();
    paleta.setColor(QPalette::WindowText, QColor(0, 0, 128));
    PanelTotales->setPalette(paleta);
    // Stays hidden unless CamposTotalizadores names some field when totals are calculated.
    PanelTotales->hide();

    pbSalir->OnClick = [this](QObject *) {
        SetModalResult(TModalResult::mrOk);
        Close();
    };
    SetKeyPreview(true);
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnResize = [this](QObject *s) { FormResize(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Comes last, once the controls and handlers it may need are in place.
    Create();
}

TfGENEVDET::~TfGENEVDET()
{
    // Clears the global only if it points to this instance, so destroying another one does not
    // lose the current form.
    if (fGENEVDET == this) fGENEVDET = nullptr;
    delete ui;
}

// Adds one pixel per column for its line, plus 41 for the rest, and caps the result at the screen
// width less 41. On a 1024 screen, three columns of 100 give 41 + 303 = 344; twenty would need
// 2061 and get 983.
int TfGENEVDET::AnchoVentana(int AnchoPantalla) const
{
    int ancho = 41;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) ancho += DBGrid1->Columns()[i]->Width() + 1;
    return AnchoPantalla - 41 < ancho ? AnchoPantalla - 41 : ancho;
}

void TfGENEVDET::FormShow(QObject *)
{
    const QRect pantalla = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    const int ancho = AnchoVentana(pantalla.width());
    // bottom() is the last pixel row inside the rectangle, so one is added to get the height down
    // to the panel's lower edge.
    const int alto = PanelControl->geometry().bottom() + 1 + AlturaExtraVentana;
    resize(ancho, alto);
    const QWidget *principal = MDIArea() ? MDIArea()->window() : nullptr;
    const int anchoPrincipal = principal ? principal->width() : pantalla.width();
    // Centred across the main window but, further down, on the screen's height. With a main window
    // 1200 wide at x 100 and a form 400 wide, the left edge is 400 + 100 = 500, plus the shift for
    // the side menu.
    const int izquierda = (anchoPrincipal - ancho) / 2 + (principal ? principal->x() : 0)
                          + (fGENEINIC ? fGENEINIC->DesplazamientoMenuLateral() : 0);
    move(izquierda, (pantalla.height() - alto) / 2);

    if (TDataSet *datos = DatosRejilla(DBGrid1); datos && fGENEINIC) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (TField *f : datos->Fields()) fGENEINIC->ReasignaPlantillaComponente(f);
        QApplication::restoreOverrideCursor();
    }
    if (fGENEINIC) {
        fGENEINIC->EscalaFormulario(this);
        fGENEINIC->ConfigurarAspecto(this);
    }
    // Left to the end because it moves through the rows and finishes on the last one.
    CalcularTotales();
}

// Centres the form again across the main window, which may have moved or changed width since; the
// height on screen is kept.
void TfGENEVDET::FormActivate(QObject *)
{
    const QWidget *principal = MDIArea() ? MDIArea()->window() : nullptr;
    if (principal) move((principal->width() - width()) / 2 + principal->x(), y());
}

void TfGENEVDET::FormResize(QObject *)
{
    pbSalir->move((PanelControl->width() - pbSalir->width()) / 2, pbSalir->y());
}

void TfGENEVDET::FormClose(QObject *, TCloseAction &Action)
{
    // The form is destroyed after closing, so a pointer to it must not be used from then on.
    Action = TCloseAction::caFree;
}

void TfGENEVDET::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEVDET::FormKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(u'\r')) return;
    // Enter becomes a Tab only when the grid has the focus and the setting asks for it. Otherwise
    // the key is blanked, so the focused control does not handle it, and focus moves to the next
    // one.
    if (IntroComoTabulador && qobject_cast<TKRMDBGrid *>(QApplication::focusWidget())) {
        Key = QChar(u'\t');
        return;
    }
    Key = QChar();
    focusNextChild();
}

void TfGENEVDET::CalcularTotales()
{
    // Without fields to total the panel is never shown and the row position is not touched.
    if (CamposTotalizadores.isEmpty()) return;
    PanelTotales->show();
    QString texto;
    TDataSet *datos = DatosRejilla(DBGrid1);
    if (datos && datos->Active()) {
        // Keeps the grid from following the cursor through the passes below, one whole pass per
        // field.
        datos->DisableControls();
        for (int i = 0;; ++i) {
            const QString nombre = ObtenerElemento(i, CamposTotalizadores, QStringLiteral(";"));
            // An empty element ends the list, so "A;;B" totals only A.
            if (nombre.isEmpty()) break;
            double suma = 0;
            // A name that is not in the data set is still listed, with a sum of zero.
            const TField *campo = datos->FindField(nombre);
            for (datos->First(); !datos->Eof(); datos->Next()) {
                // A value that cannot be read as a number is left out of the sum and the pass goes
                // on.
                try {
                    if (campo) suma += campo->AsFloat();
                } catch (const std::exception &) {
                }
            }
            // A mask that writes nothing for zero ("#,###.##") still shows a total of 0.
            QString importe = FormatFloat(MascaraDetalle(nombre), suma);
            if (importe.isEmpty()) importe = QStringLiteral("0");
            texto += (texto.isEmpty() ? QStringLiteral("Total ") : QStringLiteral(", Total ")) + nombre + QStringLiteral(": ")
                     + importe + QStringLiteral("  ");
        }
        // Controls are enabled before the jump, so the grid follows it to the last row. The row
        // the user was on is not restored.
        datos->EnableControls();
        datos->Last();
    }
    PanelTotales->SetCaption(texto);
}

// No value means that the grid's own drawing is good enough. Date and time fields are only handled
// when the name contains "Hora" in exactly that case: "HoraAlta" shows just the time, "HORA" is
// left alone.
std::optional<QString> TfGENEVDET::TextoCelda(const TField *Campo)
{
    if (!Campo) return std::nullopt;
    switch (Campo->DataType()) {
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return FormatFloat(MascaraDetalle(Campo->FieldName()), Campo->AsFloat());
    case TFieldType::ftDateTime:
        if (Campo->FieldName().contains(QLatin1String("Hora"), Qt::CaseSensitive))
            return FormatDateTime(QStringLiteral("hh:nn:ss"), Campo->AsDateTime());
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void TfGENEVDET::DBGrid1DrawColumnCell(const QRect &Rect, TColumn *Column)
{
    QPainter *p = DBGrid1->Canvas();
    const TField *campo = Column ? Column->Field() : nullptr;
    const std::optional<QString> texto = TextoCelda(campo);
    if (!p || !texto) return;
    // Covers the text the grid may already have drawn, using the cell's current brush.
    p->fillRect(Rect, p->brush());
    const int ancho = p->fontMetrics().horizontalAdvance(*texto);
    const bool numero = campo->DataType() != TFieldType::ftDateTime;
    // Numbers end one pixel short of the right edge, times start two pixels in. In a cell from 0
    // to 99, a number 30 wide starts at 99 + 1 - 30 - 1 = 69.
    const int x = numero ? Rect.right() + 1 - ancho - 1 : Rect.left() + 2;
    // The y coordinate of drawText is the baseline, so the font's ascent is added to the top
    // margin.
    p->drawText(QPoint(x, Rect.top() + 2 + p->fontMetrics().ascent()), *texto);
}

void TfGENEVDET::FiltrarRegistrosporValorClick(QObject *Sender)
{
    // Totals are recalculated only when the call reports true; otherwise the panel and the current
    // row stay as they were.
    if (fGENEINIC && fGENEINIC->FiltrarRegistrosporValorClick(Sender, DBGrid1, QString())) CalcularTotales();
}

void TfGENEVDET::CancelarFiltros1Click(QObject *)
{
    if (TDataSet *datos = DatosRejilla(DBGrid1)) {
        try {
            datos->SetFilter(QString());
            datos->SetFiltered(false);
        } catch (const std::exception &) {
        }
    }
    // Runs even if clearing the filter threw, so the totals match the rows that are actually left
    // in view.
    CalcularTotales();
}

void TfGENEVDET::ListadoProgramable1Click(QObject *)
{
    if (ModuloDatos && DBGrid1->DataSource())
        ModuloDatos->ListadoProgramableDataSet(DBGrid1->DataSource()->DataSet(), QStringLiteral("fGENEVDET"), QString());
}

void TfGENEVDET::BuscarDatosDBEdit(QObject *) {}
