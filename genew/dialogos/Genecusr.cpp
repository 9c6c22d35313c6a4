// TfGENECUSR: the personal configuration form, its loading, the look items' drawing and
// applying.
#include "genew/dialogos/Genecusr.h"

#include "genew/dialogos/ColorLegible.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Genecusr.h"

#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTabWidget>

namespace {

// The two texts stored for a check box. Reading compares with "SI" exactly, so any other stored
// text leaves the box unchecked.
const QString kSICusr = QStringLiteral("SI");
const QString kNOCusr = QStringLiteral("NO");

// INI keys of the diagnostic switches. CargarValores and GrabarValores pair them by index with
// their own arrays of check boxes, so the three lists must keep the same order and length.
const char *const kInterruptoresDiagnosticoCusr[] = {"DiagnosticoConfiguracionRegistro", "DiagnosticoComprobacionDLLs",
                                     "DiagnosticoRealizacionBackupBD", "DiagnosticoAgenteMSSQL",
                                     "DiagnosticoPswMSSQL"};

QStringList ElementosListaCusr(const QString &lista)
{
    // Pieces are neither trimmed nor dropped when empty, so a blank after a comma in the list
    // would become part of the item.
    return lista.split(u',');
}

// Text that is not a whole number counts as 0, which DimensionesCriticas then treats as below the
// minimum. Blanks around the number are accepted.
int MedidaVentanaCusr(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Builds the form in a fixed order: widgets, combo styles and fixed lists, window frame, handlers
// and finally Create().
TfGENECUSR::TfGENECUSR(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfGENECUSR)
{
    // Creates the widgets, so it must run before the members below copy their pointers from ui.
    // Those members are shortcuts to the same widgets, not owners of them.
    ui->setupUi(this);
    setObjectName(QStringLiteral("fGENECUSR"));
    PageControl1 = ui->PageControl1;
    PagGeneral = ui->PagGeneral;
    PagDashboard = ui->PagDashboard;
    PagDiagnostico = ui->PagDiagnostico;
    PagCertificados = ui->PagCertificados;
    PagAdicional = ui->PagAdicional;
    EditAnularModalidadCoat = ui->EditAnularModalidadCoat;
    EditAspectoAplicacion = ui->EditAspectoAplicacion;
    EditMagnificacionAplicacion = ui->EditMagnificacionAplicacion;
    EditDimensionesVentanaPrincipal = ui->EditDimensionesVentanaPrincipal;
    EditModalidadInterfazOperativa = ui->EditModalidadInterfazOperativa;
    ReinicializarValores = ui->ReinicializarValores;
    EditSituacionInicialMiDashboard = ui->EditSituacionInicialMiDashboard;
    EditCfgMiDashboardDefault = ui->EditCfgMiDashboardDefault;
    pbSubir_Item = ui->pbSubir_Item;
    pbBajar_Item = ui->pbBajar_Item;
    pbEliminar_Item = ui->pbEliminar_Item;
    pbAgregar_Item = ui->pbAgregar_Item;
    pbRestablecer_CfgMiDashboardDefault = ui->pbRestablecer_CfgMiDashboardDefault;
    ForzarReinicioCfgMiDashboard = ui->ForzarReinicioCfgMiDashboard;
    EditDiagnosticoConfiguracionRegistro = ui->EditDiagnosticoConfiguracionRegistro;
    EditDiagnosticoComprobacionDLLs = ui->EditDiagnosticoComprobacionDLLs;
    EditDiagnosticoRealizacionBackupBD = ui->EditDiagnosticoRealizacionBackupBD;
    EditDiagnosticoAgenteMSSQL = ui->EditDiagnosticoAgenteMSSQL;
    EditDiagnosticoPswMSSQL = ui->EditDiagnosticoPswMSSQL;
    EditCertificadoFirmaElectronica = ui->EditCertificadoFirmaElectronica;
    EditTipoUbicacionCertificado = ui->EditTipoUbicacionCertificado;
    EditCertificadoOrganismoTributario = ui->EditCertificadoOrganismoTributario;
    pbCambiarEstado2_ClaveAcceso = ui->pbCambiarEstado2_ClaveAcceso;
    PanelControl = ui->PanelControl;
    pbAplicar = ui->pbAplicar;
    pbCancelar = ui->pbCancelar;

    // The look is chosen from its list (none when the stored one is not there) and drawn by
    // the form; the sizes and modes may also be typed.
    EditAspectoAplicacion->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    EditAspectoAplicacion->OnDrawItem = [this](QObject *c, int i, const QRect &r, TOwnerDrawState e) {
        EditAspectoAplicacionDrawItem(c, i, r, e);
    };
    for (TComboBox *combo : {EditMagnificacionAplicacion, EditDimensionesVentanaPrincipal, EditModalidadInterfazOperativa,
                             EditSituacionInicialMiDashboard})
        combo->SetStyle(TComboBoxStyle::csDropDown);
    EditSituacionInicialMiDashboard->SetItems(
        {QStringLiteral("Activado"), QStringLiteral("Desactivado"), QStringLiteral("Oculto"), QStringLiteral("Minimizado")});
    // Only listed values can be chosen here. The empty first item stands for no location, which is
    // also the default that CargarValores reads.
    EditTipoUbicacionCertificado->SetStyle(TComboBoxStyle::csDropDownList);
    EditTipoUbicacionCertificado->SetItems({QString(), QStringLiteral("Interna"), QStringLiteral("Externa")});

    // The window ends at the control panel, its frame and title bar on top, before the
    // kernel's set-up fixes a single-border form at its size.
    if (QMdiSubWindow *ventana = SubWindow()) {
        // setWindowFlags replaces the whole set of flags, so each wanted button has to be named.
        // The maximize button is not among them.
        ventana->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        ventana->resize(ventana->sizeHint());
    }
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetPosition(TPosition::poMainFormCenter);
    // The form receives the keys before the focused control does, which FormKeyDown and
    // FormKeyPress rely on.
    SetKeyPreview(true);
    // One handler serves all six boxes. It reads only EditAnularModalidadCoat, so a click on a
    // diagnostic box just applies the same enabled state again.
    const auto habilitar = [this](QObject *s) { EditAnularModalidadCoatClick(s); };
    for (TCheckBox *c : {EditAnularModalidadCoat, EditDiagnosticoConfiguracionRegistro, EditDiagnosticoComprobacionDLLs,
                         EditDiagnosticoRealizacionBackupBD, EditDiagnosticoAgenteMSSQL, EditDiagnosticoPswMSSQL})
        c->OnClick = habilitar;
    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbSubir_Item->OnClick = [this](QObject *s) { pbSubir_ItemClick(s); };
    pbBajar_Item->OnClick = [this](QObject *s) { pbBajar_ItemClick(s); };
    pbEliminar_Item->OnClick = [this](QObject *s) { pbEliminar_ItemClick(s); };
    pbAgregar_Item->OnClick = [this](QObject *s) { pbAgregar_ItemClick(s); };
    pbRestablecer_CfgMiDashboardDefault->OnClick = [this](QObject *s) { pbRestablecer_CfgMiDashboardDefaultClick(s); };
    pbCambiarEstado2_ClaveAcceso->OnClick = [this](QObject *s) { pbCambiarEstado2_ClaveAccesoClick(s); };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Comes last, once the widgets, lists and handlers, OnCreate among them, are in place.
    Create();
}

TfGENECUSR::~TfGENECUSR()
{
    // Frees only the holder of the pointers; the widgets are children of the form and go with it.
    delete ui;
}

// Names the INI section after the Windows user, so users who share the file keep separate values.
// Reading and writing both go through here, and changing the text would leave the values already
// stored unread.
QString TfGENECUSR::SeccionUsuario()
{
    return QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
}

// Gives Defecto to the INI reader as the value for a key that is not stored. The same key can be
// read with different defaults, as CfgMiDashboardDefault is.
QString TfGENECUSR::LeerValor(const QString &Clave, const QString &Defecto)
{
    return TModuloDatos::LeerValorArchivoINI(QString(), SeccionUsuario(), Clave, Defecto);
}

void TfGENECUSR::GrabarValor(const QString &Clave, const QString &Valor)
{
    TModuloDatos::GrabarValorArchivoINI(QString(), SeccionUsuario(), Clave, Valor);
}

void TfGENECUSR::FormCreate(QObject *)
{
    // The kernel form may be absent. The form then opens without its set-up, and the first page is
    // selected directly through Qt.
    if (fGENEINIC) {
        fGENEINIC->ConfigurarForm(this);
        fGENEINIC->SetActiveTab(PageControl1, PagGeneral);
    } else {
        PageControl1->setCurrentWidget(PagGeneral);
    }
    SetActiveControl(pbAplicar);
    CargarValores();
}

// Fills the controls from the user's INI section. It also serves
// pbRestablecer_CfgMiDashboardDefaultClick, so it has to work on a form that is already filled:
// lists are replaced, not extended.
void TfGENECUSR::CargarValores()
{
    // 1.
    EditAnularModalidadCoat->SetChecked(LeerValor(QStringLiteral("AnularModalidadCoat"), kNOCusr) == kSICusr);
    // Called directly so that the enabled state matches the value just loaded, whether or not
    // SetChecked raises a click.
    EditAnularModalidadCoatClick(EditAnularModalidadCoat);
    // 2.
    QStringList aspectos{QStringLiteral("Windows"), QStringLiteral("Basic")};
    if (fGENEINIC)
        for (const QString &estilo : fGENEINIC->GetListaEstilos().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            aspectos << estilo;
    // The lists are filled before the texts are set, because the look can only be selected once
    // its item exists.
    EditAspectoAplicacion->SetItems(aspectos);
    EditMagnificacionAplicacion->SetItems(ElementosListaCusr(ListaMagnificaciones));
    EditDimensionesVentanaPrincipal->SetItems(ElementosListaCusr(ListaDimensionesVentana));
    EditModalidadInterfazOperativa->SetItems(ElementosListaCusr(ListaModalidadesInterfaz));
    // 3.
    EditAspectoAplicacion->SetText(LeerValor(QStringLiteral("AspectoAplicacion"), QStringLiteral("Zadodu")));
    EditMagnificacionAplicacion->SetText(LeerValor(QStringLiteral("MagnificacionAplicacion"), QStringLiteral("Auto")));
    EditDimensionesVentanaPrincipal->SetText(
        LeerValor(QStringLiteral("DimensionesVentanaPrincipal"), QStringLiteral("FullScreen")));
    EditModalidadInterfazOperativa->SetText(
        LeerValor(QStringLiteral("ModalidadInterfazOperativa"), QStringLiteral("Tabulada")));
    EditSituacionInicialMiDashboard->SetText(
        LeerValor(QStringLiteral("SituacionInicialMiDashboard"), QStringLiteral("Desactivado")));
    // The dashboard is stored as a single value and shown as lines. LineasDashboard splits it here
    // and DashboardAlmacenado joins it again when saving.
    EditCfgMiDashboardDefault->SetItems(LineasDashboard(LeerValor(QStringLiteral("CfgMiDashboardDefault"), QString())));
    // 4.
    TCheckBox *const casillas[] = {EditDiagnosticoConfiguracionRegistro, EditDiagnosticoComprobacionDLLs,
                                   EditDiagnosticoRealizacionBackupBD, EditDiagnosticoAgenteMSSQL,
                                   EditDiagnosticoPswMSSQL};
    // The default is "SI", so a diagnostic that was never saved starts checked, unlike
    // AnularModalidadCoat, which starts unchecked. The limit of 5 must follow the length of both
    // arrays.
    for (int i = 0; i < 5; ++i)
        casillas[i]->SetChecked(LeerValor(QString::fromLatin1(kInterruptoresDiagnosticoCusr[i]), kSICusr) == kSICusr);
    EditCertificadoFirmaElectronica->SetText(LeerValor(QStringLiteral("CertificadoFirmaElectronica"), QString()));
    EditCertificadoOrganismoTributario->SetText(LeerValor(QStringLiteral("CertificadoOrganismoTributario"), QString()));
    EditTipoUbicacionCertificado->SetText(LeerValor(QStringLiteral("TipoUbicacionCertificado"), QString()));
}

// Disables look, magnification and window size while the box is checked. The interface mode stays
// available. Disabling does not clear the combos, and GrabarValores still saves their texts.
void TfGENECUSR::EditAnularModalidadCoatClick(QObject *)
{
    const bool habilitados = !EditAnularModalidadCoat->Checked();
    EditAspectoAplicacion->setEnabled(habilitados);
    EditMagnificacionAplicacion->setEnabled(habilitados);
    EditDimensionesVentanaPrincipal->setEnabled(habilitados);
}

void TfGENECUSR::EditAspectoAplicacionDrawItem(QObject *, int Index, const QRect &Rect, TOwnerDrawState)
{
    QPainter *lienzo = EditAspectoAplicacion->Canvas();
    // Leaves when there is no canvas to paint on or the index is outside the list, before itemText
    // is used.
    if (!lienzo || Index < 0 || Index >= EditAspectoAplicacion->count()) return;
    const QString elemento = EditAspectoAplicacion->itemText(Index);
    // The separated words are only for display; the item itself, which is compared below and saved
    // later, keeps its text.
    const QString texto = SepararPalabras(elemento);
    lienzo->drawText(Rect, Qt::AlignLeft | Qt::AlignVCenter, texto);
    // The test asks whether the item is contained in "Raduroza", not the reverse. Every string
    // contains the empty one, so an empty item must be ruled out first or it would be marked as
    // new.
    if (elemento.isEmpty() || !QStringLiteral("Raduroza").contains(elemento)) return;
    // The kernel may swap red for a better colour; without it plain red is used.
    const int rojo = fGENEINIC ? fGENEINIC->GetBetterColor(clRed) : clRed;
    // The pen is restored at the end so that the red does not carry over to whatever is painted
    // next on the same canvas.
    lienzo->save();
    lienzo->setPen(QColorDeColor(rojo));
    QRect marca = Rect;
    // The mark starts where the name ends: with the row at 4 and a text 60 pixels wide including
    // its blank, the left edge moves to 64 while the right edge stays.
    marca.setLeft(Rect.left() + lienzo->fontMetrics().horizontalAdvance(texto + u' '));
    lienzo->drawText(marca, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" ¡Nuevo!"));
    lienzo->restore();
}

// Tells whether a window size is below 1280 by 720. Both limits are accepted: "1280x720" gives
// false, while "1024x768" gives true because of its width.
bool TfGENECUSR::DimensionesCriticas(const QString &Dimensiones)
{
    // Has no measures to read, and would otherwise count as 0 by 0.
    if (Dimensiones == QLatin1String("FullScreen")) return false;
    const QString medidas = ObtenerElemento(1, Dimensiones, QStringLiteral(" "));
    const qsizetype x = medidas.indexOf(u'x');
    // Without an "x" the width is 0, so typed text that is not a size counts as critical. In
    // "1366x768" the "x" is at 4, which gives 1366 on the left and 768 from position 5 on.
    const int ancho = x < 0 ? 0 : MedidaVentanaCusr(medidas.left(x));
    const int alto = MedidaVentanaCusr(medidas.mid(x + 1));
    return ancho < 1280 || alto < 720;
}

// Writes the form to the user's section. The reset option affects only the first group of values;
// the diagnostics and certificates are saved in both cases.
void TfGENECUSR::GrabarValores()
{
    // 2.
    const bool reiniciarDashboard = ForzarReinicioCfgMiDashboard->Checked()
        || LeerValor(QStringLiteral("CfgMiDashboardDefault"), kNOCusr) != DashboardAlmacenado(EditCfgMiDashboardDefault->Items());
    // Only three keys are emptied. Window size, interface mode and dashboard keep what was stored,
    // and changes made to them in the form are not saved.
    if (ReinicializarValores->Checked()) {
        // 3. The next start takes the system configuration's values.
        GrabarValor(QStringLiteral("AnularModalidadCoat"), QString());
        GrabarValor(QStringLiteral("AspectoAplicacion"), QString());
        GrabarValor(QStringLiteral("MagnificacionAplicacion"), QString());
    } else {
        // 4.
        GrabarValor(QStringLiteral("AnularModalidadCoat"), EditAnularModalidadCoat->Checked() ? kSICusr : kNOCusr);
        GrabarValor(QStringLiteral("AspectoAplicacion"), EditAspectoAplicacion->Text());
        GrabarValor(QStringLiteral("MagnificacionAplicacion"), EditMagnificacionAplicacion->Text());
        GrabarValor(QStringLiteral("DimensionesVentanaPrincipal"), EditDimensionesVentanaPrincipal->Text());
        GrabarValor(QStringLiteral("ModalidadInterfazOperativa"), EditModalidadInterfazOperativa->Text());
        GrabarValor(QStringLiteral("SituacionInicialMiDashboard"), EditSituacionInicialMiDashboard->Text());
        GrabarValor(QStringLiteral("CfgMiDashboardDefault"), DashboardAlmacenado(EditCfgMiDashboardDefault->Items()));
        // Empties the dashboard in use when its default has changed or the user forces it.
        // Otherwise the user's current arrangement is kept.
        if (reiniciarDashboard) GrabarValor(QStringLiteral("CfgMiDashboard"), QString());
    }
    // 5.
    TCheckBox *const casillas[] = {EditDiagnosticoConfiguracionRegistro, EditDiagnosticoComprobacionDLLs,
                                   EditDiagnosticoRealizacionBackupBD, EditDiagnosticoAgenteMSSQL,
                                   EditDiagnosticoPswMSSQL};
    // Writes with the same pairing by index as the loading loop, so a key returns to the box it
    // came from.
    for (int i = 0; i < 5; ++i) GrabarValor(QString::fromLatin1(kInterruptoresDiagnosticoCusr[i]), casillas[i]->Checked() ? kSICusr : kNOCusr);
    GrabarValor(QStringLiteral("CertificadoFirmaElectronica"), EditCertificadoFirmaElectronica->Text());
    GrabarValor(QStringLiteral("CertificadoOrganismoTributario"), EditCertificadoOrganismoTributario->Text());
    GrabarValor(QStringLiteral("TipoUbicacionCertificado"), EditTipoUbicacionCertificado->Text());
}

// Warns, saves, offers the restart and closes, in that order. The restart is offered only after a
// successful save, so the application starts again with the new values.
void TfGENECUSR::pbAplicarClick(QObject *)
{
    // 1. Only informs.
    if (DimensionesCriticas(EditDimensionesVentanaPrincipal->Text()))
        MensajeInformacionSegunSilencio(QStringLiteral("Tenga en cuenta que, en dimensiones críticas de la Ventana "
                                                       "Principal, la visualización de ciertos elementos puede verse afectada"));
    // 2. – 5. A value the INI file cannot take, or a file that cannot be written, stops here
    // with the form still open.
    try {
        GrabarValores();
    } catch (const std::exception &e) {
        MensajeSegunSilencio(TextoExcepcion(e));
        // Skips both the restart question and Close(), so the user can correct the value and apply
        // again.
        return;
    }
    // 6. The user logs in again: the session's key is not passed on.
    if (ConfirmadoSegunSilencio(QStringLiteral("Para hacer efectivos los cambios realizados es necesario reiniciar la "
                                               "aplicación. ¿Desea hacerlo ahora?"))
        && fGENEINIC)
        fGENEINIC->ReiniciarAplicacion(QStringLiteral("SinClave"));
    // 7.
    Close();
}

void TfGENECUSR::pbCancelarClick(QObject *)
{
    // Nothing is written before pbAplicar, so closing is enough to discard the edits.
    Close();
}

void TfGENECUSR::pbRestablecer_CfgMiDashboardDefaultClick(QObject *)
{
    // Reloads all the values that CargarValores handles, not just the dashboard list, so unsaved
    // edits on the other pages are replaced too. ReinicializarValores and
    // ForzarReinicioCfgMiDashboard keep their state.
    CargarValores();
}

void TfGENECUSR::FormClose(QObject *, TCloseAction &Action)
{
    // Closing frees the form instead of hiding it, so a pointer to it must not be kept for use
    // after Close(). Opening it again means a new form that reads the INI file afresh.
    Action = TCloseAction::caFree;
}

void TfGENECUSR::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // Keys get the kernel's standard treatment, as in FormKeyPress; without the kernel they pass
    // through unchanged.
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENECUSR::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}
