/*
 * Shows field names and values in a two-column grid, either to read or to fill in, as
 * ModoVisorCampos says. That mode must be set and the rows filled before the form is shown,
 * because FormShow derives cell flags, caption, buttons and height from them. Double-click or F2
 * on a row looks up a value or opens a text editor, helped by the lines in ListaTablasConexion and
 * ListaCamposMemo. Saving checks the values against those lines and ends the dialog only if they
 * pass. The VisorCampos globals carry the window's position from one form to the next.
 */
#include "genew/dialogos/Genevlis.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include "ui_Genevlis.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

// Compared as exact text. Only "VisorCampos" is the read-only mode; any other value, the empty one
// included, opens the grid for entry.
QString ModoVisorCampos;
// Left and top both at 0 mean that no position is remembered, and FormCreate then centres the
// window. A width or height of 0 keeps the form's own size.
int VisorCamposLeft = 0;
int VisorCamposTop = 0;
int VisorCamposHeight = 0;
int VisorCamposWidth = 0;

namespace {

// Height computations count 17 pixels for each row: these 16 plus 1.
constexpr int kAltoFilaVisor = 16;
constexpr int kAnchoColumna = 150;
constexpr int kColorNavyVisor = 0x800000; // red in the low byte
// Parts the field name from its contents in a line of ListaCamposMemo.
const QString kSeparadorMemo = QStringLiteral("ÿ");
// Stands for a line break inside a memo value, which has to fit on one line of ListaCamposMemo and
// in one grid cell.
const QString kSaltoMemo = QStringLiteral("·");

// Takes red from the lowest byte, then green, then blue: 0x800000 gives red 0, green 0, blue 128.
QColor ColorDesdeEnteroVisor(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool EsModo(const char *modo)
{
    return ModoVisorCampos == QLatin1String(modo);
}

bool ModoEntrada()
{
    return !EsModo("VisorCampos");
}

// Line breaks of any kind turned into the given text.
QString SaltosA(const QString &texto, const QString &por)
{
    QString r = texto;
    // The pair goes first: replaced singly, its two characters would give the text twice, so
    // "a\r\nb" would become "a··b" instead of "a·b".
    r.replace(QStringLiteral("\r\n"), por);
    r.replace(u'\n', por);
    r.replace(u'\r', por);
    return r;
}

// The height of the main window, or of the screen while there is none.
int AlturaVentanaPrincipalVisor()
{
    if (QWidget *principal = generuti::FormularioPrincipal()) return principal->height();
    if (QScreen *pantalla = QGuiApplication::primaryScreen()) return pantalla->availableGeometry().height();
    // Used only when there is neither a main window nor a screen to measure.
    return 768;
}

// Names in navy (as the look best shows it), the title row in bold, values of locked rows in
// the button-face colour; the text 2 pixels right of and below the cell's corner.
class DelegadoVisor : public QStyledItemDelegate
{
public:
    DelegadoVisor(TfGENEVLIS *visor, QColor navy)
        : QStyledItemDelegate(visor->StringGrid), m_visor(visor), m_navy(navy)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        const int fila = indice.row();
        const int columna = indice.column();
        // The title row is never painted as selected, whatever state the view reports.
        const bool seleccionada = (opcion.state & QStyle::State_Selected) && fila > 0;
        const QPalette &paleta = opcion.palette;
        p->save();
        p->fillRect(opcion.rect, seleccionada ? paleta.highlight() : paleta.base());
        QFont fuente = opcion.font;
        QColor color = paleta.color(QPalette::Active, QPalette::WindowText);
        QString texto = indice.data(Qt::DisplayRole).toString();
        // The order of the cases matters: the title row wins over the name column, and the name
        // column over the lock, so a locked row keeps its name in navy and only its value changes
        // colour.
        if (fila == 0) {
            fuente.setBold(true);
            color = m_navy;
        } else if (columna == 0) {
            color = m_navy;
            // Only the painted text is changed. The cell keeps the stored name, which the lookups
            // and the lock test compare.
            texto = m_visor->NombreVisible(texto);
        } else if (m_visor->FilaBloqueada(fila)) {
            color = paleta.color(QPalette::Active, QPalette::Button);
        }
        // Comes after the cases above so that the highlight colour replaces whichever they chose.
        if (seleccionada) color = paleta.color(QPalette::Active, QPalette::HighlightedText);
        p->setFont(fuente);
        p->setPen(color);
        p->drawText(opcion.rect.adjusted(2, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
        p->restore();
    }

private:
    TfGENEVLIS *m_visor;
    QColor m_navy;
};

} // namespace

TfGENEVLIS::TfGENEVLIS(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEVLIS)
{
    ui->setupUi(this);
    PanelGrid = ui->PanelGrid;
    StringGrid = ui->StringGrid;
    pbAjustar_Auto = ui->pbAjustar_Auto;
    PanelControl = ui->PanelControl;
    pbGrabar = ui->pbGrabar;
    pbCancelar = ui->pbCancelar;
    pbAjustar_Auto->raise();

    // The form's height follows its rows, however few.
    StringGrid->setMinimumSize(1, 1);
    // The titles are ordinary cells in row 0, so data rows start at 1 throughout the form.
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    // The minimum is lowered before the row height is set, since a header does not make a section
    // smaller than its minimum.
    StringGrid->verticalHeader()->setMinimumSectionSize(0);
    StringGrid->verticalHeader()->setDefaultSectionSize(kAltoFilaVisor);
    StringGrid->horizontalHeader()->setMinimumSectionSize(0);
    StringGrid->setColumnCount(2);
    StringGrid->setColumnWidth(0, kAnchoColumna);
    StringGrid->setColumnWidth(1, kAnchoColumna);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid->setTabKeyNavigation(true);
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The signal's row and column are dropped; the handler works on the grid's current row, which
    // lets F2 share it.
    connect(StringGrid, &QTableWidget::cellDoubleClicked, this, [this] { StringGridDblClick(StringGrid); });

    pbGrabar->OnClick = [this](QObject *s) { pbGrabarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbAjustar_Auto->OnClick = [this](QObject *s) { pbAjustar_AutoClick(s); };

    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnResize = [this](QObject *s) { FormResize(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Comes last, when the widgets are assigned and the handlers are in place.
    Create();
}

TfGENEVLIS::~TfGENEVLIS()
{
    // Called directly while the form's members still exist; OnDestroy is then emptied so that the
    // base class has no handler left to call.
    FormDestroy(this);
    OnDestroy = nullptr;
    delete ui;
}

void TfGENEVLIS::FormCreate(QObject *)
{
    // The layout is applied first so that the heights measured next are the final ones.
    if (layout()) layout()->activate();
    // The height taken up by everything except the grid and the button panel, plus 6. A form of
    // 300 with a grid of 230 and a panel of 40 gives 36.
    BordersHeight = Height() - PanelGrid->height() - PanelControl->height() + 6;
    // Taken before any remembered bounds are applied. FormClose stores this width, so later
    // widening of the form is not carried to the next one.
    OldWidth = Width();
    if (VisorCamposLeft != 0 || VisorCamposTop != 0) {
        SetBounds(VisorCamposLeft, VisorCamposTop, VisorCamposWidth > 0 ? VisorCamposWidth : Width(),
                  VisorCamposHeight > 0 ? VisorCamposHeight : Height());
    } else if (QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        SetBounds(r.x() + (r.width() - Width()) / 2, r.y() + (r.height() - Height()) / 2, Width(), Height());
    }
    // Both lists are emptied here, so a caller must fill them after this has run.
    ListaTablasConexion.clear();
    ListaCamposMemo.clear();
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
}

// Needs the final row count and names, because the flags of a row depend on the "(*)" mark in its
// name.
void TfGENEVLIS::AplicarModo()
{
    // Items for every cell: the title row and locked rows cannot be selected, names cannot be
    // edited, values only in the entry modes.
    const bool entrada = ModoEntrada();
    for (int fila = 0; fila < StringGrid->rowCount(); ++fila) {
        for (int columna = 0; columna < StringGrid->columnCount(); ++columna) {
            QTableWidgetItem *item = StringGrid->item(fila, columna);
            // Flags belong to items, so a cell without one gets an empty item; otherwise it would
            // keep the grid's default behaviour.
            if (!item) {
                item = new QTableWidgetItem;
                StringGrid->setItem(fila, columna, item);
            }
            Qt::ItemFlags flags = Qt::ItemNeverHasChildren;
            if (fila > 0 && !FilaBloqueada(fila)) {
                flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (entrada && columna > 0) flags |= Qt::ItemIsEditable;
            }
            item->setFlags(flags);
        }
    }
    // Double-click is not among the triggers because it opens the lookup in StringGridDblClick.
    StringGrid->setEditTriggers(entrada ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                              | QAbstractItemView::SelectedClicked
                                        : QAbstractItemView::NoEditTriggers);
}

// Flags are set first, then the height is worked out from the rows, then FormResize shares out the
// width, and last the focus is placed.
void TfGENEVLIS::FormShow(QObject *)
{
    const int navy = fGENEINIC ? fGENEINIC->GetBetterColor(kColorNavyVisor) : kColorNavyVisor;
    StringGrid->setItemDelegate(new DelegadoVisor(this, ColorDesdeEnteroVisor(navy)));

    // Trimming before indenting keeps the title from moving further right each time the form is
    // shown.
    StringGrid->SetCells(0, 0, QStringLiteral("      ") + StringGrid->Cells(0, 0).trimmed());
    StringGrid->setColumnWidth(0, kAnchoColumna);
    AplicarModo();
    const int filas = StringGrid->rowCount();
    if (!ModoEntrada()) {
        PanelControl->hide();
        SetCaption(QStringLiteral("Visor de Campos"));
        // Ten rows, title included, take 10 * 17 = 170 pixels plus BordersHeight. FormResize later
        // uses the result as the upper limit of the height.
        MaxHeight = filas * (kAltoFilaVisor + 1) + BordersHeight;
    } else {
        PanelControl->show();
        if (EsModo("VisorCamposUsuario")) SetCaption(QStringLiteral("Introducción de Campos de Usuario"));
        if (EsModo("VisorInstrucciones")) {
            // Column and form grow by the same 50 pixels, so the names gain room without taking it
            // from the values.
            StringGrid->setColumnWidth(0, StringGrid->columnWidth(0) + 50);
            SetWidth(Width() + 50);
        }
        MaxHeight = filas * (kAltoFilaVisor + 1) + BordersHeight + PanelControl->height();
    }
    // A form that would come within 100 pixels of the main window's height is cut to 20 rows, 340
    // pixels plus BordersHeight, and the grid scrolls.
    if (MaxHeight > AlturaVentanaPrincipalVisor() - 100) MaxHeight = BordersHeight + 20 * (kAltoFilaVisor + 1);
    SetHeight(MaxHeight);
    FormResize(this);
    if (ModoEntrada()) {
        StringGrid->setFocus(Qt::OtherFocusReason);
        SetActiveControl(StringGrid);
        // Entry starts at the value of the first row that is not locked; if every row is locked,
        // no cell is chosen.
        for (int fila = 1; fila < filas; ++fila)
            if (!FilaBloqueada(fila)) {
                StringGrid->setCurrentCell(fila, 1);
                break;
            }
    }
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

// The value column takes whatever the name column leaves of the visible width, so this must also
// be called after each change to column 0.
void TfGENEVLIS::FormResize(QObject *)
{
    const int nombres = StringGrid->columnWidth(0);
    StringGrid->setColumnWidth(1, qMax(0, StringGrid->viewport()->width() - nombres));
    if (Width() < nombres) SetWidth(nombres);
    // Centres the two buttons with 2 pixels between them: a panel of 300 and buttons of 80 put
    // them at 69 and 151.
    const int x = (PanelControl->width() - 2 * pbGrabar->width() - 2) / 2;
    pbGrabar->move(x, pbGrabar->y());
    pbCancelar->move(x + pbGrabar->width() + 2, pbCancelar->y());
    // MaxHeight above 0 means that FormShow has computed it; until then the height is not limited.
    if (MaxHeight > 0 && Height() > MaxHeight) SetHeight(MaxHeight);
}

// The remembered width is OldWidth, the one at creation, while position and height are those at
// closing.
void TfGENEVLIS::FormClose(QObject *, TCloseAction &)
{
    VisorCamposLeft = Left();
    VisorCamposTop = Top();
    VisorCamposHeight = Height();
    VisorCamposWidth = OldWidth;
}

void TfGENEVLIS::FormDestroy(QObject *)
{
    ListaTablasConexion.clear();
}

void TfGENEVLIS::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // The keypad flag is removed so that Ctrl can be compared exactly; the original Shift is still
    // needed below to tell the keypad's plus from the other one.
    const Qt::KeyboardModifiers mods = Shift & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    if (Key == Qt::Key_Escape) {
        // Setting Key to 0 marks the key as used; here and below the method also returns before
        // the standard handler.
        Key = 0;
        pbCancelarClick(this);
        return;
    }
    if (Key == Qt::Key_F2 && mods == Qt::NoModifier) {
        Key = 0;
        if (ActiveControl() == StringGrid || StringGrid->hasFocus()) StringGridDblClick(StringGrid);
        return;
    }
    if (EsModo("VisorCampos") && ctrl && Key == Qt::Key_Z) {
        Key = 0;
        Close();
        return;
    }
    // Needs Ctrl and the plus of the numeric keypad. It closes without passing through
    // pbGrabarClick, so ValidarValores does not run.
    if ((EsModo("VisorCamposUsuario") || EsModo("VisorAgregarDatos")) && ctrl && Key == Qt::Key_Plus
        && (Shift & Qt::KeypadModifier)) {
        Key = 0;
        Close();
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift, QString(), QString());
}

void TfGENEVLIS::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key, QString(), QString());
}

// The option RespetarNombresCampos wins over the mode and leaves the name as stored.
QString TfGENEVLIS::NombreVisible(const QString &Nombre) const
{
    if (Opciones.contains(QLatin1String("RespetarNombresCampos"))) return Nombre;
    if (EsModo("VisorInstrucciones")) return AbreviarNombre(Nombre, 1);
    return SepararPalabras(Nombre);
}

// A row is locked by "(*)" anywhere in its name. The title row is never reported as locked, so
// callers exclude it themselves.
bool TfGENEVLIS::FilaBloqueada(int Fila) const
{
    return Fila > 0 && StringGrid->Cells(0, Fila).contains(QLatin1String("(*)"));
}

// A line holds table, field, values and options, numbered 0 to 3 and parted by ">", as in
// "Clientes>Cliente>>Multiseleccion". The field must match exactly, the first match wins, and no
// match gives an empty text.
QString TfGENEVLIS::LineaConexion(const QString &Nombre) const
{
    for (const QString &linea : ListaTablasConexion)
        if (ObtenerElemento(1, linea, QStringLiteral(">")) == Nombre) return linea;
    return QString();
}

// A field that is not listed and one listed with empty contents both give an empty text, so
// neither opens the editor.
QString TfGENEVLIS::ValorMemo(const QString &Nombre) const
{
    for (const QString &linea : generuti::LeerLineas(ListaCamposMemo))
        if (ObtenerElemento(0, linea, kSeparadorMemo) == Nombre) return ObtenerElemento(1, linea, kSeparadorMemo);
    return QString();
}

// Works in two steps: a lookup that depends on the mode, then the text editor if the field has
// memo contents. A field with both goes through both.
void TfGENEVLIS::StringGridDblClick(QObject *)
{
    const int fila = StringGrid->currentRow();
    // With no current row currentRow is -1, which this test also stops.
    if (fila < 1 || fila >= StringGrid->rowCount() || FilaBloqueada(fila)) return;
    const QString nombre = StringGrid->Cells(0, fila);
    // Of a key with several parts only the first is used. An empty answer returns false and the
    // cell keeps its value.
    const auto primeraClave = [](const Variant &v, QString &clave) {
        if (v.isNullOrEmpty()) return false;
        clave = v.isArray() ? (v.count() > 0 ? v[0].toString() : QString()) : v.toString();
        return !clave.isEmpty();
    };

    if (EsModo("VisorCamposUsuario") && fGENEINIC && fGENEINIC->CamposUsuario) {
        TKRMTable *cu = fGENEINIC->CamposUsuario;
        // The table is shared, so it is closed again only if it was opened here. If it was already
        // open, its current record moves with the search.
        const bool abierta = cu->Active();
        if (!abierta) cu->Open();
        QString tabla;
        for (cu->First(); !cu->Eof(); cu->Next()) {
            if (cu->FieldByName(QStringLiteral("NombreCampo"))->AsString() != nombre) continue;
            tabla = cu->FieldByName(QStringLiteral("NombreTablaConexion"))->AsString();
            // A record with the right name but no table does not end the search; a later one may
            // have it.
            if (!tabla.isEmpty()) break;
        }
        if (!abierta) cu->Close();
        if (!tabla.isEmpty()) {
            // BuscarRegistro is a replaceable function that may be unset, so its absence is
            // reported before it is called.
            if (!fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
            QString clave;
            if (primeraClave(fGENEINIC->BuscarRegistro(tabla, 0, QString()), clave))
                StringGrid->SetCells(1, fila, clave);
        }
    } else if (EsModo("VisorAgregarDatos") && fGENEINIC) {
        const QString linea = LineaConexion(nombre);
        const QString tabla = ObtenerElemento(0, linea, QStringLiteral(">"));
        const QString valores = ObtenerElemento(2, linea, QStringLiteral(">"));
        const QString opciones = ObtenerElemento(3, linea, QStringLiteral(">"));
        // A "?" in the table part means a fixed list instead of a table: values "A/B/C" are
        // offered one on each line, and an empty answer leaves the cell alone.
        if (tabla.contains(u'?')) {
            const QString respuesta = QuitarCRLFFinal(fGENEINIC->SeleccionOpciones(
                QStringLiteral("Titulo=Selección de ") + SepararPalabras(nombre) + QStringLiteral("\r\nModo=Normal"),
                QString(valores).replace(u'/', QStringLiteral("\r\n"))));
            if (!respuesta.isEmpty()) StringGrid->SetCells(1, fila, respuesta);
        } else if (!tabla.isEmpty()) {
            if (!fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
            QString clave;
            if (primeraClave(fGENEINIC->BuscarRegistro(tabla, 0, QString()), clave)) {
                QString valor = StringGrid->Cells(1, fila);
                // With Multiseleccion the key is added to the list: "A,B" or "A,B," plus "C" both
                // give "A,B,C". Otherwise, or in an empty cell, it becomes the whole value.
                if (opciones.contains(QLatin1String("Multiseleccion")) && !valor.isEmpty())
                    valor += (valor.endsWith(u',') ? QString() : QStringLiteral(",")) + clave;
                else
                    valor = clave;
                StringGrid->SetCells(1, fila, valor);
            }
        }
    }

    const QString memo = ValorMemo(nombre);
    if (!memo.isEmpty() && fGENEINIC) {
        const QString editado = fGENEINIC->EditarTexto(
            QStringLiteral("Titulo=Contenido del Campo: ") + AbreviarNombre(nombre, 1)
                + QStringLiteral("\r\nFormato=0,0,400,500"),
            QString(memo).replace(kSaltoMemo, QStringLiteral("\r\n")));
        // The marks turned into line breaks for the editor are turned back here, so "uno·dos" is
        // edited as two lines and returns to the cell as one.
        StringGrid->SetCells(1, fila, SaltosA(editado, kSaltoMemo));
    }
}

// Goes through all the rows instead of stopping at the first error, so each wrong value gets its
// own warning. Modes other than VisorAgregarDatos pass unchecked.
bool TfGENEVLIS::ValidarValores()
{
    if (!EsModo("VisorAgregarDatos")) return true;
    bool correcto = true;
    for (int fila = 1; fila < StringGrid->rowCount(); ++fila) {
        const QString nombre = StringGrid->Cells(0, fila);
        const QString linea = LineaConexion(nombre);
        const QString tabla = ObtenerElemento(0, linea, QStringLiteral(">"));
        // A field without a table has nothing to be checked against.
        if (tabla.isEmpty()) continue;
        const QString opciones = ObtenerElemento(3, linea, QStringLiteral(">"));
        QString valor = StringGrid->Cells(1, fila);
        if (tabla.contains(u'?')) {
            const QStringList valores = ObtenerElemento(2, linea, QStringLiteral(">")).split(u'/');
            bool encontrado = false;
            // The whole value must equal one item, ignoring case: with "S/N", "s" passes, while
            // "S,N" and an empty value do not.
            for (const QString &v : valores)
                if (v.compare(valor, Qt::CaseInsensitive) == 0) encontrado = true;
            if (!encontrado) {
                MensajeSegunSilencio(QStringLiteral("¡El valor para el campo ") + SepararPalabras(nombre)
                                     + QStringLiteral(" es incorrecto!"));
                correcto = false;
            }
            continue;
        }
        // "A,B," becomes "A,B" in the cell too; the split below would otherwise yield an empty
        // last key to look up. This runs even with NoValidar.
        if (opciones.contains(QLatin1String("Multiseleccion")) && valor.endsWith(u',')) {
            valor.chop(1);
            StringGrid->SetCells(1, fila, valor);
        }
        if (opciones.contains(QLatin1String("NoValidar")) || valor.isEmpty()) continue;
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExisteRegistroSinTabla"));
        // Each key between commas is looked up separately, so "A,B" can give two warnings.
        for (const QString &parte : valor.split(u',')) {
            if (ModuloDatos->ExisteRegistroSinTabla(tabla, parte, QString())) continue;
            MensajeSegunSilencio(QStringLiteral("¡No existe el valor para el campo ")
                                 + SepararPalabras(nombre + u'!'));
            correcto = false;
        }
    }
    return correcto;
}

void TfGENEVLIS::pbGrabarClick(QObject *)
{
    // A value being typed reaches its cell first.
    const QModelIndex actual = StringGrid->currentIndex();
    StringGrid->setCurrentIndex(QModelIndex());
    // Returning to the same cell lets the user go on from there if validation fails.
    StringGrid->setCurrentIndex(actual);
    // A failed check leaves the modal result unset, so the form stays open with its values.
    if (!ValidarValores()) return;
    SetModalResult(TModalResult::mrOk);
}

void TfGENEVLIS::pbCancelarClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
    // Close is called only if setting the result has not already hidden the form.
    if (isVisible()) Close();
}

void TfGENEVLIS::pbAjustar_AutoClick(QObject *)
{
    const QFontMetrics medidas(StringGrid->font());
    const int inicial = StringGrid->columnWidth(0);
    int ancho = inicial;
    for (int fila = 1; fila < StringGrid->rowCount(); ++fila) {
        // Measures the name as it is painted, not as stored, since separating or abbreviating
        // words changes its width.
        const int w = medidas.horizontalAdvance(NombreVisible(StringGrid->Cells(0, fila)));
        // From 150, a name of 170 raises the width to 178; a later one of 175 then already fits.
        if (w > ancho) ancho = w + 8;
    }
    // The column only grows, and the form grows with it, so the values keep their width.
    if (ancho > inicial) {
        SetWidth(Width() + ancho - inicial);
        StringGrid->setColumnWidth(0, ancho);
        FormResize(this);
    }
    StringGrid->setFocus(Qt::OtherFocusReason);
}

// The grid draws no column titles to drag, so the name column is sized by dragging its right
// edge inside the grid: the press remembers where it started, the release applies the move.
void TfGENEVLIS::StringGridMouseDown(int X)
{
    PosXInicio = X;
}

void TfGENEVLIS::StringGridMouseUp(int X)
{
    const int borde = StringGrid->columnWidth(0);
    // Only a press within 3 pixels of the column's edge counts as a drag, and a release at the
    // same position changes nothing.
    if (qAbs(PosXInicio - borde) > 3 || X == PosXInicio) return;
    // The edge moves as far as the mouse did: at 150, a press at 149 and a release at 190 give
    // 191. It stops at 8 so that the edge can still be grabbed.
    StringGrid->setColumnWidth(0, qMax(8, borde + X - PosXInicio));
    FormResize(this);
}

// The form already watches every event of the application (key preview).
bool TfGENEVLIS::eventFilter(QObject *watched, QEvent *e)
{
    // Mouse events reach the grid's viewport, not the grid, and their positions are relative to
    // it. They are only observed here and go on to the base filter, so clicks still select cells.
    if (StringGrid && watched == StringGrid->viewport()) {
        if (e->type() == QEvent::MouseButtonPress)
            StringGridMouseDown(static_cast<QMouseEvent *>(e)->position().toPoint().x());
        else if (e->type() == QEvent::MouseButtonRelease)
            StringGridMouseUp(static_cast<QMouseEvent *>(e)->position().toPoint().x());
    }
    return TForm::eventFilter(watched, e);
}
