/*
 * Lets the user narrow a list of lines by typing and pick one of them. The caller fills
 * ListaInicial before showing the dialog; FormShow and each change of the search text then rebuild
 * the visible list from it. An event filter passes the keys, focus changes and mouse releases of
 * the controls to EventoControl, which moves the focus or accepts. Accepting stores the selected
 * line in Resultado and closes with mrOk; cancelling closes with mrCancel and leaves Resultado
 * alone.
 */
#include "genew/dialogos/Genebopc.h"

#include "ui_Genebopc.h"

#include "genew/dialogos/DialogoModal.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiBusqueda.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiVentanas.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListaOrdenada.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

int GENEBOPCWidth = 0;
int GENEBOPCHeight = 0;

namespace {

// Hands the events of the controls it watches to the dialog.
class TFiltroControles : public QObject
{
public:
    explicit TFiltroControles(TfGENEBOPC *Dialogo) : QObject(Dialogo), m_dialogo(Dialogo) {}
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        return m_dialogo->EventoControl(watched, e);
    }

private:
    TfGENEBOPC *m_dialogo;
};

} // namespace

TfGENEBOPC::TfGENEBOPC(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEBOPC)
{
    ui->setupUi(this);
    LabelBuscar = ui->LabelBuscar;
    EditBuscar = ui->EditBuscar;
    ListaOpciones = ui->ListaOpciones;
    PanelInferior = ui->PanelInferior;
    PanelBotones = ui->PanelBotones;
    pbCancelar = ui->pbCancelar;
    PanelBotones->SetBevelOuter(TBevelCut::bvNone);
    ListaOpciones->setSelectionMode(QAbstractItemView::SingleSelection);

    connect(EditBuscar, &QLineEdit::textChanged, this, [this] { EditBuscarChange(EditBuscar); });
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    EscapeCancela(*this, [this] { pbCancelarClick(pbCancelar); });
    auto *filtro = new TFiltroControles(this);
    EditBuscar->installEventFilter(filtro);
    ListaOpciones->installEventFilter(filtro);
    // Qt item views get their mouse events on the viewport and their keys and focus on the list
    // itself, so both are watched.
    ListaOpciones->viewport()->installEventFilter(filtro);

    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    Create();
}

TfGENEBOPC::~TfGENEBOPC()
{
    delete ui;
}

void TfGENEBOPC::FormShow(QObject *)
{
    PrepararDialogoDeLista(*this, GENEBOPCWidth, GENEBOPCHeight, 400, 600);
    // Called by hand because textChanged does not fire for an unchanged text, and the list would
    // open empty.
    EditBuscarChange(EditBuscar);
    PosicionarPanel(PanelBotones, QStringLiteral("Centro"));
    SetActiveControl(EditBuscar);
}

void TfGENEBOPC::FormActivate(QObject *)
{
    // Once: the dialog stays centred over the working area beside the lateral menu.
    if (m_desplazada || !fGENEINIC)
        return;
    // Activation comes back whenever the window regains the focus; without the flag a shift of 80
    // would become 160 the second time.
    m_desplazada = true;
    SetLeft(Left() + fGENEINIC->DesplazamientoMenuLateral());
}

void TfGENEBOPC::EditBuscarChange(QObject *)
{
    const QString buscado = EditBuscar->text();
    ListaOpciones->setUpdatesEnabled(false);
    // Starting again from ListaInicial brings lines back when letters are deleted; the selection
    // is lost with the old items.
    ListaOpciones->clear();
    for (const QString &linea : ListaInicial)
        if (ContieneTextoBusqueda(linea, buscado))
            AgregarElementoOrdenado(ListaOpciones, linea);
    ListaOpciones->setUpdatesEnabled(true);
}

void TfGENEBOPC::ListaOpcionesEnter(QObject *)
{
    if (ListaOpciones->count() > 0)
        ListaOpciones->setCurrentRow(0);
}

void TfGENEBOPC::AceptarSeleccion()
{
    const QList<QListWidgetItem *> elegidas = ListaOpciones->selectedItems();
    // A caller that must detect an accept without a line has to empty Resultado beforehand, since
    // the result is mrOk either way.
    if (!elegidas.isEmpty())
        Resultado = elegidas.first()->text();
    SetModalResult(TModalResult::mrOk);
}

void TfGENEBOPC::pbCancelarClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}

bool TfGENEBOPC::EventoControl(QObject *watched, QEvent *e)
{
    if (watched == EditBuscar && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Down) {
        // The focus change comes back here as FocusIn, which selects the first line, so Enter can
        // accept straight away.
        ListaOpciones->setFocus();
        return true;
    }
    if (watched == ListaOpciones) {
        if (e->type() == QEvent::FocusIn)
            ListaOpcionesEnter(ListaOpciones);
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                AceptarSeleccion();
                return true;
            }
        }
    }
    if (watched == ListaOpciones->viewport() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        // The release of the press that selected the line.
        AceptarSeleccion();
        return true;
    }
    return false;
}
