// TListadoRangos: the dialog's look, handlers and creation, the run of a listing and the
// checks and readings of its range edits.
#include "supplier_offers/ListadoRangos.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "supplier_offers/InformeListado.h"
#include "supplier_offers/SeleccionListado.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>

namespace {

// Puts back what a run changed, however the run ends: the report form freed first, then the
// progress window, the status bar, the cursor and the flag.
class FinEjecucion
{
public:
    // Expects Listando to be set already by pbListarClick. Qt keeps override cursors on a stack,
    // so the one pushed here is matched by exactly one restore in the destructor.
    explicit FinEjecucion(TListadoRangos &Dialogo) : m_dialogo(Dialogo)
    {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~FinEjecucion()
    {
        // Freed by hand because a member is otherwise destroyed only after the destructor body,
        // when the cursor would be back and Listando already false.
        informe.reset();
        // A destructor is noexcept by default, so an exception leaving it would end the program; a
        // failure to close the progress window is dropped and the remaining steps still run.
        try {
            TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        } catch (const std::exception &) {
        }
        // This processes pending events, so Listando must still be true here: a click on "&Listar"
        // or a close queued during the run is then refused instead of acting on a half-restored
        // dialog.
        m_dialogo.MostrarEstado(QString());
        QGuiApplication::restoreOverrideCursor();
        m_dialogo.Listando = false;
    }
    FinEjecucion(const FinEjecucion &) = delete;
    FinEjecucion &operator=(const FinEjecucion &) = delete;

    std::unique_ptr<TInformeListado> informe;

private:
    TListadoRangos &m_dialogo;
};

} // namespace

TListadoRangos::TListadoRangos(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild) {}

TListadoRangos::~TListadoRangos() = default;

void TListadoRangos::Preparar(bool EnterSoloTabulador)
{
    FijarTamanoDelDiseno();
    SetPosition(TPosition::poMainFormCenter);
    SetKeyPreview(true);
    StatusBar1->SetSimplePanel(true);
    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    pbRangoGruposAnalisis->OnClick = [this](QObject *s) { pbRangoGruposAnalisisClick(s); };
    if (EnterSoloTabulador) {
        // The key arrives by reference, so changing it here alters what the form goes on to
        // handle. IntroComoTabulador is read at each key, not when the handler is bound.
        OnKeyDown = [](QObject *, int &k, Qt::KeyboardModifiers) {
            if (IntroComoTabulador && (k == Qt::Key_Return || k == Qt::Key_Enter)) k = Qt::Key_Tab;
        };
    } else {
        OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
            if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
        };
    }
    // Covers Enter as a character: clearing it consumes the key before the focus moves on.
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { FormClose(a); };
}

// DesdeArticulo and DesdeNuestraReferencia are not written here, so they keep the text they
// already have.
void TListadoRangos::IniciarRangos(std::initializer_list<QLineEdit *> DesdeNumeros,
                                   std::initializer_list<QLineEdit *> HastaNumeros)
{
    for (QLineEdit *e : DesdeNumeros) e->setText(QStringLiteral("0"));
    for (QLineEdit *e : HastaNumeros) e->setText(QStringLiteral("999999999"));
    DesdeProveedor->setText(QStringLiteral("0"));
    HastaProveedor->setText(QStringLiteral("999999999"));
    HastaArticulo->setText(QString(30, u'z'));
    HastaNuestraReferencia->setText(QString(20, u'z'));
}

void TListadoRangos::LeerRangosComunes(TSeleccionListado &Seleccion) const
{
    Seleccion.DesdeProveedor = Entero(DesdeProveedor);
    Seleccion.HastaProveedor = Entero(HastaProveedor);
    Seleccion.DesdeArticulo = DesdeArticulo->text();
    Seleccion.HastaArticulo = HastaArticulo->text();
    Seleccion.DesdeNuestraReferencia = DesdeNuestraReferencia->text();
    Seleccion.HastaNuestraReferencia = HastaNuestraReferencia->text();
    Seleccion.GruposAnalisis = GruposAnalisisSeleccionados;
}

void TListadoRangos::CrearDialogo(std::initializer_list<QLineEdit *> DesdeFechas,
                                  std::initializer_list<QLineEdit *> HastaFechas)
{
    // 1.
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
    // 2.
    if (layout()) layout()->activate();
    // The panel's position and height are read after the layout has been activated, since before
    // that they may not be final. The height is the panel's bottom edge plus AlturaExtraVentana
    // and the status bar, but never below the form's minimum hint.
    if (PanelControl)
        setFixedHeight(qMax(PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height(),
                            minimumSizeHint().height()));
    // 3.
    const QString anio = AnioCorto(Date());
    // In 2026 the lower edits get "1/1/26" and the upper ones "31/12/26", the whole current year.
    for (QLineEdit *e : DesdeFechas) e->setText(QStringLiteral("1/1/") + anio);
    for (QLineEdit *e : HastaFechas) e->setText(QStringLiteral("31/12/") + anio);
    // 4.
    GruposAnalisisSeleccionados.clear();
    Listando = false;
}

QString TListadoRangos::AnioCorto(TDateTime Fecha)
{
    return QString::number(ObtenerAnioCorto(Fecha));
}

void TListadoRangos::FormActivate(QObject *)
{
    update();
}

void TListadoRangos::FormClose(TCloseAction &Action)
{
    Action = Listando ? TCloseAction::caNone : TCloseAction::caFree;
}

void TListadoRangos::pbSalirClick(QObject *)
{
    Close();
}

void TListadoRangos::pbRangoGruposAnalisisClick(QObject *)
{
    if (!ModuloDatos) return;
    // The current selection goes in as the starting value and is replaced by whatever comes back.
    GruposAnalisisSeleccionados = ModuloDatos->SeleccionGruposAnalisis(QStringLiteral("Articulo,Proveedor"),
                                                                       GruposAnalisisSeleccionados, QString());
}

// Event processing lets other handlers of the dialog run inside this call, so callers need
// Listando set beforehand. Exceptions are swallowed because FinEjecucion's destructor calls this
// too.
void TListadoRangos::MostrarEstado(const QString &Texto)
{
    try {
        if (fGENEINIC) fGENEINIC->MensajeStatusBar(StatusBar1, Texto, {}, QString());
        else StatusBar1->SetSimpleText(Texto);
        StatusBar1->repaint();
        QCoreApplication::processEvents();
    } catch (const std::exception &) {
    }
}

// Listando is tested first, so a click during a run does not even show validation warnings. A
// failed validation returns before anything is changed, leaving nothing to restore.
void TListadoRangos::pbListarClick(QObject *)
{
    // 1.
    if (Listando || !ValidarDatosListado()) return;
    // 2.
    Listando = true;
    // Declared outside the try block, so it outlives the catch: an error is handled while the
    // report still exists and Listando is still true, and the cleanup comes afterwards.
    FinEjecucion fin(*this);
    MostrarEstado(QStringLiteral("Creando informe..."));
    // The selection is handed over before the report is created, and the report is stored in fin
    // so that an exception in preview or printing still frees it.
    try {
        // 3.
        AsignarSeleccion();
        // 4.
        fin.informe = CrearInformeListado();
        // 5.
        if (VisualizacionPrevia->isChecked()) fin.informe->Previsualizar();
        else fin.informe->Imprimir();
    } catch (const std::exception &e) {
        if (fGENEINIC) fGENEINIC->GestionExcepciones(this, e);
        else MensajeSegunSilencio(QString::fromUtf8(e.what()));
    }
    // 6. (FinEjecucion)
}

bool TListadoRangos::ValidarEnteros(std::initializer_list<std::pair<const QLineEdit *, const char *>> Edits)
{
    for (const auto &[edit, nombre] : Edits)
        if (!ValidarEntero(edit->text(), QString::fromUtf8(nombre))) return false;
    return true;
}

bool TListadoRangos::ValidarFechas(std::initializer_list<std::pair<const QLineEdit *, const char *>> Edits,
                                   bool Opcionales)
{
    for (const auto &[edit, nombre] : Edits) {
        // With Opcionales, an edit holding only spaces counts as empty and is skipped without a
        // warning.
        if (Opcionales && edit->text().trimmed().isEmpty()) continue;
        if (!ValidarFecha(edit->text(), QString::fromUtf8(nombre))) return false;
    }
    return true;
}

// toInt gives 0 for empty, non-numeric or overflowing text: " 25 " reads as 25, "3000000000" as 0.
// The default upper limit 999999999 fits in an int. A 0 does not reveal a bad entry, so
// ValidarEnteros has to come first.
int TListadoRangos::Entero(const QLineEdit *Edit)
{
    return Edit->text().trimmed().toInt();
}

TDateTime TListadoRangos::Fecha(const QLineEdit *Edit)
{
    return StrToDate(Edit->text().trimmed());
}

TDateTime TListadoRangos::FechaOpcional(const QLineEdit *Edit)
{
    return ConvertirTextoEnRealSimple(Edit->text().trimmed());
}
