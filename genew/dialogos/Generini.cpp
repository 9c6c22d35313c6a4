/*
 * Edits names and values in a two-column grid and ends with an accept or cancel result.
 * Construction runs FormCreate, which takes the geometry from FormatoVentanaINI and empties the
 * row options, so rows, options, pick lists and ellipsis marks are to be set between construction
 * and showing. FormShow then installs the delegate, locks the rows that cannot be entered and fits
 * the height to the rest. The delegate asks the form which editor a row gets, and its ellipsis
 * button calls back into StringGridEditButtonClick, which reads and writes the grid cell.
 * FormClose leaves the geometry in the shared array.
 */
#include "genew/dialogos/Generini.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include "ui_Generini.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>

// The meaning changes while an editor lives: the requested geometry until FormCreate, the geometry
// left by ConfigurarForm while the form is open, and unscaled figures once FormClose has run. The
// array is shared by all instances, so it serves one open editor at a time.
int FormatoVentanaINI[4] = {0, 0, 0, 0};

namespace {

constexpr int kAltoFila = 18;
constexpr int kAnchoNombres = 145;
constexpr int kColorNavy = 0x800000; // red in the low byte

// Positions in FormatoVentanaINI. Height comes before width, and the two local arrays of FormClose
// follow the same order, so they must change together.
enum Formato { kLeft = 0, kTop = 1, kHeight = 2, kWidth = 3 };

// Red is the lowest byte, then green, then blue: 0x800000 gives red 0, green 0 and blue 128.
QColor ColorDesdeEntero(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Without fGENEINIC the value passes unscaled; Desescalar follows the same rule in the other
// direction.
int EscalarInicio(int valor)
{
    return fGENEINIC ? fGENEINIC->ScaleValue(valor) : valor;
}

int Desescalar(int valor)
{
    return fGENEINIC ? fGENEINIC->UnscaleValue(valor) : valor;
}

// The height of the main window, or of the screen while there is none.
int AlturaVentanaPrincipal()
{
    if (QWidget *principal = generuti::FormularioPrincipal()) return principal->height();
    if (QScreen *pantalla = QGuiApplication::primaryScreen()) return pantalla->availableGeometry().height();
    return 768;
}

// The value editor of a row: a drop-down of its values, a line with an ellipsis button, or a
// plain line. Names are navy and cut into words, the text 2 pixels from the cell's corner.
class DelegadoRegistroINI : public QStyledItemDelegate
{
public:
    DelegadoRegistroINI(TfGENERINI *editor, QColor navy)
        : QStyledItemDelegate(editor->StringGrid), m_editor(editor), m_navy(navy)
    {
    }

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        const int fila = indice.row();
        const QStringList valores = m_editor->ListaValores(fila);
        // The pick list is tested first, so a row with both a list and an ellipsis mark gets the
        // drop-down. An empty list counts as no list.
        if (!valores.isEmpty()) {
            auto *combo = new QComboBox(padre);
            // Editable, so that a value outside the list can be typed, and a stored one that is
            // not in the list still shows.
            combo->setEditable(true);
            combo->addItems(valores);
            return combo;
        }
        if (m_editor->TieneEllipsis(fila)) {
            auto *marco = new QWidget(padre);
            auto *capa = new QHBoxLayout(marco);
            capa->setContentsMargins(0, 0, 0, 0);
            capa->setSpacing(0);
            auto *linea = new QLineEdit(marco);
            // setEditorData and setModelData find the inner line by this name. If it changed here
            // alone, they would fall through to the base class, which does not know the line
            // inside the frame.
            linea->setObjectName(QStringLiteral("Valor"));
            auto *boton = new QToolButton(marco);
            boton->setText(QStringLiteral("..."));
            capa->addWidget(linea);
            capa->addWidget(boton);
            // The view gives the focus to the frame; the proxy hands it on to the line, where the
            // typing belongs.
            marco->setFocusProxy(linea);
            QPointer<TfGENERINI> editor = m_editor;
            QObject::connect(boton, &QToolButton::clicked, marco, [editor, linea, fila] {
                if (!editor) return;
                // The picker works on the cell, not on the line, so the typed text is stored
                // first. It also takes the grid's current row instead of this one, so the row
                // being edited has to be the current row.
                editor->StringGrid->SetCells(1, fila, linea->text());
                editor->StringGridEditButtonClick(editor->StringGrid);
                linea->setText(editor->StringGrid->Cells(1, fila));
            });
            return marco;
        }
        return QStyledItemDelegate::createEditor(padre, opcion, indice);
    }

    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        const QString texto = indice.data(Qt::EditRole).toString();
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            combo->setCurrentText(texto);
            return;
        }
        if (auto *linea = editor->findChild<QLineEdit *>(QStringLiteral("Valor"))) {
            linea->setText(texto);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, indice);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            modelo->setData(indice, combo->currentText());
            return;
        }
        if (auto *linea = editor->findChild<QLineEdit *>(QStringLiteral("Valor"))) {
            modelo->setData(indice, linea->text());
            return;
        }
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        const bool seleccionada = opcion.state & QStyle::State_Selected;
        const QPalette &paleta = opcion.palette;
        p->save();
        p->fillRect(opcion.rect, seleccionada ? paleta.highlight() : paleta.base());
        QString texto = indice.data(Qt::DisplayRole).toString();
        QColor color = paleta.color(QPalette::Active, QPalette::WindowText);
        if (indice.column() == 0) {
            color = m_navy;
            // Only the painted text is split. The cell keeps the name as it was given, which is
            // what OpcionFila compares with the options.
            texto = SepararPalabras(texto);
        }
        // Comes after the choice of navy, so that a selected name is drawn in the highlighted text
        // colour.
        if (seleccionada) color = paleta.color(QPalette::Active, QPalette::HighlightedText);
        p->setPen(color);
        p->drawText(opcion.rect.adjusted(2, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
        if (indice.column() == 1 && m_editor->TieneEllipsis(indice.row())) {
            // The ellipsis button shows on its row even while the cell is not being edited.
            const QRect boton(opcion.rect.right() - opcion.rect.height() + 1, opcion.rect.top(), opcion.rect.height(),
                              opcion.rect.height());
            // A square as high as the row, against the right edge: with the cell's right at 199
            // and a height of 18 it covers 182 to 199. It is only a picture; the button that
            // reacts to clicks is the one made by createEditor.
            p->fillRect(boton, paleta.button());
            p->setPen(paleta.color(QPalette::Active, QPalette::ButtonText));
            // Shrunk by one because a one-pixel outline reaches one pixel beyond the rectangle's
            // width and height.
            p->drawRect(boton.adjusted(0, 0, -1, -1));
            p->drawText(boton, Qt::AlignCenter, QStringLiteral("..."));
        }
        p->restore();
    }

private:
    TfGENERINI *m_editor;
    QColor m_navy;
};

} // namespace

TfGENERINI::TfGENERINI(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENERINI)
{
    ui->setupUi(this);
    Descripcion = ui->Descripcion;
    PanelGrid = ui->PanelGrid;
    StringGrid = ui->StringGrid;
    PanelBotones = ui->PanelBotones;
    pbAceptar = ui->pbAceptar;
    pbCancelar = ui->pbCancelar;

    StringGrid->setMinimumSize(1, 1);
    StringGrid->verticalHeader()->hide();
    // The style's own minimum could otherwise keep the rows taller than kAltoFila, and the height
    // worked out in FormShow counts on that figure.
    StringGrid->verticalHeader()->setMinimumSectionSize(0);
    StringGrid->verticalHeader()->setDefaultSectionSize(kAltoFila);
    StringGrid->horizontalHeader()->setMinimumSectionSize(0);
    StringGrid->horizontalHeader()->setFixedHeight(kAltoFila);
    StringGrid->setColumnCount(2);
    StringGrid->setColumnWidth(0, kAnchoNombres);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid->setTabKeyNavigation(true);

    pbAceptar->OnClick = [this](QObject *s) { pbAceptarClick(s); };
    pbCancelar->OnClick = [this](QObject *) { SetModalResult(TModalResult::mrCancel); };

    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnResize = [this](QObject *s) { FormResize(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Comes last, so that the widgets and handlers are in place when FormCreate runs.
    Create();
}

TfGENERINI::~TfGENERINI()
{
    // Runs after FormClose has stored the geometry, so of the four figures only height and width
    // carry over to the next editor.
    FormDestroy(this);
    OnDestroy = nullptr;
    delete ui;
}

void TfGENERINI::FormCreate(QObject *)
{
    // The layout is activated first so that the panel heights read below are the laid-out ones.
    // BordersHeight is what the form needs besides the grid and the buttons, and FormShow builds
    // the total height on it.
    if (layout()) layout()->activate();
    BordersHeight = Height() - PanelGrid->height() - PanelBotones->height() + 6;
    int left = Left(), top = Top();
    const int width = FormatoVentanaINI[kWidth] > 0 ? FormatoVentanaINI[kWidth] : Width();
    const int height = FormatoVentanaINI[kHeight] > 0 ? FormatoVentanaINI[kHeight] : Height();
    // One nonzero coordinate is enough for both to be used as given, so (0, 40) is a real
    // position; only (0, 0) asks for centring.
    if (FormatoVentanaINI[kLeft] != 0 || FormatoVentanaINI[kTop] != 0) {
        left = FormatoVentanaINI[kLeft];
        top = FormatoVentanaINI[kTop];
    } else if (QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        left = r.x() + (r.width() - width) / 2;
        top = r.y() + (r.height() - height) / 2;
    }
    SetBounds(left, top, width, height);
    // Taken before ConfigurarForm can alter the bounds. FormClose compares against the figures
    // stored after that call and, where nothing moved, hands back these.
    PrevFormLeft = Left();
    PrevFormTop = Top();
    PrevFormHeight = Height();
    PrevFormWidth = Width();
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
    FormatoVentanaINI[kLeft] = Left();
    FormatoVentanaINI[kTop] = Top();
    FormatoVentanaINI[kHeight] = Height();
    FormatoVentanaINI[kWidth] = Width();
    if (fGENEINIC) fGENEINIC->ConfigurarAspecto(this);
    // Options filled in before this point are lost, so they have to be added once the form is
    // constructed.
    OpcionesLineas.clear();
}

// Replaces any earlier list of the row. Lists and ellipsis marks are tied to the row index, so
// rows must not be inserted or moved after they are set.
void TfGENERINI::SetListaValores(int Fila, const QStringList &Valores)
{
    ListasValores.insert(Fila, Valores);
}

void TfGENERINI::SetEllipsis(int Fila)
{
    if (!FilasEllipsis.contains(Fila)) FilasEllipsis << Fila;
}

// Both the item flags and the picker rest on this test. An index outside the grid gives false,
// including the -1 that currentRow returns when there is no current cell.
bool TfGENERINI::FilaSeleccionable(int Fila) const
{
    return Fila >= 0 && Fila < StringGrid->rowCount() && !StringGrid->Cells(0, Fila).contains(QLatin1String("(*)"));
}

// Works on the rows present at the time of the call. Cells never written have no item in a
// QTableWidget, so one is created to carry the flags; a locked row is left without the enabled,
// selectable and editable flags.
void TfGENERINI::AplicarFilas()
{
    for (int fila = 0; fila < StringGrid->rowCount(); ++fila)
        for (int columna = 0; columna < 2; ++columna) {
            QTableWidgetItem *item = StringGrid->item(fila, columna);
            if (!item) {
                item = new QTableWidgetItem;
                StringGrid->setItem(fila, columna, item);
            }
            Qt::ItemFlags flags = Qt::ItemNeverHasChildren;
            if (FilaSeleccionable(fila)) flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
            item->setFlags(flags);
        }
}

void TfGENERINI::FormShow(QObject *)
{
    PanelBotones->show();
    int navy = kColorNavy;
    if (fGENEINIC) navy = fGENEINIC->GetBetterColor(kColorNavy);
    StringGrid->setItemDelegate(new DelegadoRegistroINI(this, ColorDesdeEntero(navy)));
    QFont titulo = StringGrid->horizontalHeader()->font();
    titulo.setBold(true);
    StringGrid->horizontalHeader()->setFont(titulo);
    // Typing, a click on the current cell or a double click opens the cell's editor; moving
    // between cells does not, so that a picker's value is never overwritten by an editor
    // opened before it.
    StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    StringGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    AplicarFilas();

    const int filas = StringGrid->rowCount() + 1; // the title row too
    // Each row counts 18 pixels plus 1 for the grid line: 10 rows and the title make 11 * 19 =
    // 209, plus borders and buttons. BordersHeight must already have been measured by FormCreate.
    MaxHeight = filas * (kAltoFila + 1) + BordersHeight + PanelBotones->height();
    // A form that would come within 100 scaled pixels of the main window's height gets a fixed
    // height instead, BordersHeight + 380, and the remaining rows are reached by scrolling.
    if (MaxHeight > AlturaVentanaPrincipal() - EscalarInicio(100)) MaxHeight = BordersHeight + 20 * kAltoFila + 20;
    SetHeight(MaxHeight);
    StringGrid->setFocus(Qt::OtherFocusReason);
    SetActiveControl(StringGrid);
    // Starts on the value of the first row that can be entered; when every row is locked, no cell
    // is chosen here.
    for (int fila = 0; fila < StringGrid->rowCount(); ++fila)
        if (FilaSeleccionable(fila)) {
            StringGrid->setCurrentCell(fila, 1);
            break;
        }
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());

    Descripcion->SetCaption(Descripcion->Caption());
    if (!Descripcion->Caption().isEmpty()) {
        Descripcion->show();
        const QMargins m = Descripcion->contentsMargins();
        // Measured after SetInternacionalizacion, so that the height belongs to the caption that
        // call leaves. MaxHeight grows by it because FormResize would otherwise cut the form back
        // to the height without the description.
        MaxHeight += Descripcion->heightForWidth(qMax(1, Width())) + m.top() + m.bottom();
    } else {
        Descripcion->hide();
    }
    SetHeight(MaxHeight);
    FormResize(this);
}

void TfGENERINI::FormResize(QObject *)
{
    const int nombres = StringGrid->columnWidth(0);
    // The value column takes whatever the names leave of the viewport, never less than 0.
    StringGrid->setColumnWidth(1, qMax(0, StringGrid->viewport()->width() - nombres));
    if (Width() < nombres) SetWidth(nombres);
    // Centres the pair with a gap of 2, taking both buttons as equally wide: in a panel of 400
    // with buttons of 90, x is 109 and the second button starts at 201.
    const int x = (PanelBotones->width() - 2 * pbAceptar->width() - 2) / 2;
    pbAceptar->move(x, pbAceptar->y());
    pbCancelar->move(x + pbAceptar->width() + 2, pbCancelar->y());
    // MaxHeight is 0 until FormShow sets it, so the limit does not act on earlier resizes. Setting
    // the height may bring another resize, which stops here because the height then equals the
    // limit.
    if (MaxHeight > 0 && Height() > MaxHeight) SetHeight(MaxHeight);
}

void TfGENERINI::FormClose(QObject *, TCloseAction &)
{
    const int actuales[4] = {Left(), Top(), Height(), Width()};
    const int previos[4] = {PrevFormLeft, PrevFormTop, PrevFormHeight, PrevFormWidth};
    // A side that still equals the configured figure returns the one held before configuration,
    // which avoids rounding from scaling and unscaling; a changed side is unscaled. If 300 became
    // 450 on configuring and is still 450 on closing, 300 is stored.
    for (int i = 0; i < 4; ++i)
        FormatoVentanaINI[i] = actuales[i] == FormatoVentanaINI[i] ? previos[i] : Desescalar(actuales[i]);
}

void TfGENERINI::FormDestroy(QObject *)
{
    FormatoVentanaINI[kLeft] = 0;
    FormatoVentanaINI[kTop] = 0;
    OpcionesLineas.clear();
}

void TfGENERINI::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    const Qt::KeyboardModifiers mods = Shift & ~Qt::KeypadModifier;
    if (Key == Qt::Key_Escape) {
        Key = 0;
        SetModalResult(TModalResult::mrCancel);
        return;
    }
    // Plain F2 is left out of the standard handling, with Key untouched, so that the grid can use
    // it to open the cell's editor.
    if (Key == Qt::Key_F2 && mods == Qt::NoModifier) return;
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift, QString(), QString());
}

void TfGENERINI::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key, QString(), QString());
}

QString TfGENERINI::OpcionFila(int Fila) const
{
    const QString nombre = StringGrid->Cells(0, Fila);
    for (const QString &linea : OpcionesLineas) {
        const qsizetype igual = linea.indexOf(u'=');
        // Lines without "=" or with nothing before it are skipped, and the first match wins. Only
        // the first "=" separates, so the option may hold others: "Zona=ELLIPSIS_VALORES:A,B"
        // gives "ELLIPSIS_VALORES:A,B" for a row named "zona".
        if (igual > 0 && linea.left(igual).compare(nombre, Qt::CaseInsensitive) == 0) return linea.mid(igual + 1);
    }
    return QString();
}

void TfGENERINI::StringGridEditButtonClick(QObject *)
{
    const int fila = StringGrid->currentRow();
    if (!FilaSeleccionable(fila)) return;
    const QString opcion = OpcionFila(fila);
    if (!opcion.contains(QLatin1String("ELLIPSIS"))) return;
    const QString nombre = StringGrid->Cells(0, fila);
    const QString valor = StringGrid->Cells(1, fila);
    if (opcion.contains(QLatin1String("ELLIPSIS_RANGO"))) {
        const qsizetype puntos = valor.indexOf(QLatin1String(".."));
        // "10..20" splits into "10" and "20". A value without ".." is taken as the lower end with
        // an empty upper one, and the result is written with ".." in any case, so "10" left as it
        // is becomes "10..".
        QString desde = puntos < 0 ? valor : valor.left(puntos);
        QString hasta = puntos < 0 ? QString() : valor.mid(puntos + 2);
        PreguntaSegunSilencio(QStringLiteral("Introduzca el valor Desde para ") + nombre, desde);
        PreguntaSegunSilencio(QStringLiteral("Introduzca el valor Hasta para ") + nombre, hasta);
        StringGrid->SetCells(1, fila, desde + QStringLiteral("..") + hasta);
    } else if (opcion.contains(QLatin1String("ELLIPSIS_GA"))) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SeleccionGruposAnalisis"));
        QString iniciales = valor;
        // The cell holds the ranges on one line with "·" between them, while the picker exchanges
        // them one per line; the replacement is undone on the way back.
        iniciales.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
        QString rangos = ModuloDatos->SeleccionGruposAnalisis(opcion.mid(opcion.indexOf(u':') + 1), iniciales, QString());
        rangos.replace(QStringLiteral("\r\n"), QStringLiteral("·"));
        StringGrid->SetCells(1, fila, rangos);
    } else if (opcion.contains(QLatin1String("ELLIPSIS_VALORES"))) {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("SeleccionOpciones"));
        // Takes what follows the first ":" and puts one value on each line:
        // "ELLIPSIS_VALORES:A,B,C" offers A, B and C.
        const QString valores = opcion.mid(opcion.indexOf(u':') + 1).split(u',').join(QStringLiteral("\r\n"));
        const QString elegidos = fGENEINIC->SeleccionOpciones(
            QStringLiteral("Titulo=Seleccione los valores\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=AccionCancelarON"),
            valores);
        // An answer that begins with "Cancelar" leaves the cell as it was.
        if (elegidos.startsWith(QLatin1String("Cancelar"))) return;
        QStringList lista = elegidos.split(QStringLiteral("\r\n"));
        // Empty lines, such as the one after a final line break, would otherwise add stray commas:
        // "A", "C" and an empty line become "A,C".
        lista.removeAll(QString());
        StringGrid->SetCells(1, fila, lista.join(u','));
    }
}

void TfGENERINI::pbAceptarClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}
