// The general dialogs behind the kernel's and the data module's dialog entry points: the
// message form, the progress window, the calculator, the web window, the responsibility form
// and the field viewer here, the option pickers, the list dialogs, the record searches, the
// detail viewer, the installation diagnosis, the chart viewer and the module's editors in
// their own files; the documentation and contact persons forms' and the keypad's classes
// are registered for the opening of programs.
#include "genew/dialogos/RegistroDialogosGenerales.h"

#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genecalc.h"
#include "genew/dialogos/Genecont.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/dialogos/Genediag.h"
#include "genew/dialogos/Genedict.h"
#include "genew/dialogos/Genedoce.h"
#include "genew/dialogos/Genegraf.h"
#include "genew/dialogos/Genekpad.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/Geneprog.h"
#include "genew/dialogos/Generesp.h"
#include "genew/dialogos/Genevlis.h"
#include "genew/dialogos/Genewebb.h"
#include "genew/dialogos/RegistroDialogosGeneralesInterno.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace {

// Drives the forms behind the dialog entry points through free functions, which
// InstalarDialogosGenerales stores in the tables of DialogosModulo and DialogosNucleo. Callers can
// reach them through those tables only after it has run. The message form and the calculator are
// created on first use and kept in globals, while the web window, the responsibility form and the
// field viewer are built for each use. The progress functions keep no pointer and look their
// window up every time.
TModalResult MostrarMensaje(const QString &Tipo, const QString &Texto, QString &Respuesta,
                            const QString &ValorDefecto)
{
    // Text, default and answer travel through globals, so they are filled before the form is
    // created or shown, and the answer is read back from MensajeRespuesta.
    MensajeTipo = Tipo;
    MensajeTexto = Texto;
    MensajeRespuesta = Respuesta;
    MensajeValorDefecto = ValorDefecto;

    int resultado = TfGENEMENS::mrNone;
    if (!fGENEMENS) fGENEMENS = new TfGENEMENS();
    // A form already on screen is not shown a second time; the call then returns mrNone.
    if (!fGENEMENS->EnPantalla()) resultado = fGENEMENS->Mostrar();
    Respuesta = MensajeRespuesta;
    return static_cast<TModalResult>(resultado);
}

QPixmap ImagenInformacionMensaje()
{
    // Until a first message has created the form there is no image to copy, and the result is an
    // empty pixmap.
    if (fGENEMENS)
        if (auto *origen = fGENEMENS->findChild<QLabel *>(QStringLiteral("ImagenInformacion")))
            return origen->pixmap();
    return QPixmap();
}

TfGENEPROG *VentanaProgreso()
{
    // Top-level widgets exist only under a QApplication; in a program with a plain core
    // application, or none, there is no progress window to find.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName().startsWith(QLatin1String("fGENEPROG")))
            if (auto *p = qobject_cast<TfGENEPROG *>(w)) return p;
    return nullptr;
}

void AbrirProgreso(const QString &Titulo, const QString &Mensaje)
{
    auto *ventana = new TfGENEPROG();
    // Nobody holds the pointer after this function, so the window frees itself on closing, and
    // later lookups simply find none.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowTitle(Titulo);
    ventana->EditProgreso->setText(Mensaje);
    ventana->EditProgresoChange();
    ventana->show();
}

bool CerrarProgreso()
{
    TfGENEPROG *abierta = VentanaProgreso();
    if (!abierta) return false;
    // Deleting takes the window out of the top-level list at once, which a deferred deletion would
    // not. One call removes one window.
    delete abierta;
    return true;
}

void ActualizarProgreso(const QString &Mensaje)
{
    if (TfGENEPROG *abierta = VentanaProgreso()) {
        abierta->EditProgreso->setText(Mensaje);
        abierta->EditProgresoChange();
        // Paints immediately instead of queuing an update, so the text appears even while a long
        // task keeps the event loop from running.
        abierta->repaint();
    }
}

double Calculadora(double ValorPorDefecto)
{
    // The application object owns the calculator, and later calls reuse it.
    if (!fGENECALC) fGENECALC = new TfGENECALC(QCoreApplication::instance());
    // The pattern keeps at most two decimals, so a default of 3.14159 is displayed rounded to
    // hundredths.
    fGENECALC->Display->setText(FormatFloat(QStringLiteral("0.##"), ValorPorDefecto));
    fGENECALC->ShowModal();
    return fGENECALC->Resultado;
}

void MostrarNavegador(const QString &URL, const QString &Opciones)
{
    // The window may be destroyed while Ir or ShowModal runs. The QPointer then turns null, which
    // skips the showing and makes the final delete harmless.
    QPointer<TfGENEWEBB> ventana = new TfGENEWEBB(nullptr);
    if (!Opciones.contains(QLatin1String("Interactivo"))) ventana->PanelControl->hide();
    ventana->URL->setText(URL);
    ventana->Ir();
    if (ventana) ventana->ShowModal();
    delete ventana.data();
}

void MostrarResponsabilidadDocumental(const QString &NombreTabla, const QString &ClaveTabla)
{
    // Both globals are set before the form is constructed, so its constructor can already use
    // them; the form's own flag then decides whether it is shown.
    NombreTablaResponsabilidad = NombreTabla;
    ClaveTablaResponsabilidad = ClaveTabla;

    TfGENERESP responsabilidad(nullptr);
    if (responsabilidad.MostrarResponsabilidadDocumental) responsabilidad.ShowModal();
}

// The field viewer as the kernel and the data module fill and read it.
class VisorCampos : public TVisorCamposNucleo, public TVisorCamposModulo
{
public:
    explicit VisorCampos(const QString &Modo)
    {
        // The mode is a global and has to be in place before the next line constructs the form.
        ModoVisorCampos = Modo;
        m_visor = std::make_unique<TfGENEVLIS>(nullptr);
    }
    // Each override serves both base interfaces at once. The pointer and references handed out
    // belong to the form, so they are valid only while this object lives.
    TStringGrid *StringGrid() override { return m_visor->StringGrid; }
    QString &ListaCamposMemo() override { return m_visor->ListaCamposMemo; }
    QStringList &ListaTablasConexion() override { return m_visor->ListaTablasConexion; }
    QString &Opciones() override { return m_visor->Opciones; }
    void SetCaption(const QString &Caption) override { m_visor->SetCaption(Caption); }
    TModalResult ShowModal() override { return m_visor->ShowModal(); }

private:
    std::unique_ptr<TfGENEVLIS> m_visor;
};

} // namespace

// Fills the tables in place through references, so the entries take effect for every later caller.
void InstalarDialogosGenerales()
{
    DialogosModulo().crearVisorCampos = [](const QString &Modo) -> std::unique_ptr<TVisorCamposModulo> {
        return std::make_unique<VisorCampos>(Modo);
    };
    InstalarEditoresModulo(DialogosModulo());
    DialogosModulo().listadoProgramable = ListadoProgramableEnModo;
    DialogosModulo().visualizarGrafico = VisualizarGrafico;
    TDialogosNucleo &dialogos = DialogosNucleo();
    dialogos.mostrarMensaje = MostrarMensaje;
    dialogos.imagenInformacionMensaje = ImagenInformacionMensaje;
    dialogos.abrirProgreso = AbrirProgreso;
    dialogos.cerrarProgreso = CerrarProgreso;
    dialogos.actualizarProgreso = ActualizarProgreso;
    dialogos.calculadora = Calculadora;
    dialogos.mostrarNavegador = MostrarNavegador;
    dialogos.mostrarResponsabilidadDocumental = MostrarResponsabilidadDocumental;
    // Makes the same class as the module's factory above, but returns it through the kernel's
    // interface.
    dialogos.crearVisorCampos = [](const QString &Modo) -> std::unique_ptr<TVisorCamposNucleo> {
        return std::make_unique<VisorCampos>(Modo);
    };
    InstalarSelectoresGenerales(dialogos);
    InstalarListasGenerales(dialogos);
    InstalarBusquedas(dialogos);
    InstalarVisorDetalle(dialogos);
    InstalarDiagnosticoInstalacion(dialogos);
    InstalarDictado();
    RegistrarClaseFormulario<TfGENEDOCE>(QStringLiteral("TfGENEDOCE"));
    // The contact persons, opened modally by the masters of their owners.
    RegistrarClaseFormulario<TfGENECONT>(QStringLiteral("TfGENECONT"));
    // The on-screen keypad, created by the kernel's keypad timer.
    RegistrarClaseFormulario(QStringLiteral("TfGENEKPAD"), [](QObject *Owner) -> QWidget * {
        fGENEKPAD = new TfGENEKPAD(Owner);
        return fGENEKPAD;
    });
}
