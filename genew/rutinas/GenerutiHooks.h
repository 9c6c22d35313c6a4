#pragma once
// How the shared unit routines reach the kernel without depending on it: the kernel form sets
// these members when it is created and clears them when it goes. While a member is unset the
// routines fall back on a store of their own: messages are collected silently, confirmations
// take their default answer and the kernel values read empty (the database engine reads
// "Microsoft SQL Server", as the configuration loading always sets it).
#include <QString>

#include <functional>

class QWidget;

struct GenerutiHooks
{
    // The kernel form's published text GradoSilencioProceso.
    std::function<QString()> gradoSilencioProceso;
    // The kernel form's published text MensajeProceso, read and written.
    std::function<QString()> mensajeProceso;
    std::function<void(const QString &)> asignarMensajeProceso;
    // TfGENEINIC.Mensaje: kind ("I", "A", "E", "C", "P"), text, answer (in and out), default.
    std::function<void(const QString &tipo, const QString &texto, QString &respuesta,
                       const QString &respuestaDefecto)> mensaje;
    // TfGENEINIC.MensajeProgreso: function word ("ON", "OFF" or empty), title, text, value.
    std::function<void(const QString &funcion, const QString &titulo, const QString &mensaje,
                       const QString &valor)> mensajeProgreso;
    // A kernel value by its own name ("CarpetaPrograma", "AliasBaseDatosGeneral",
    // "MotorBaseDatos", "AnchoPanelLateral" …); numbers come as decimal text.
    std::function<QString(const QString &nombre)> valorKernel;
    // The application's main form, or none.
    std::function<QWidget *()> formularioPrincipal;
    // The platform's simple message box (a text and an OK button), outside silent mode.
    std::function<void(const QString &texto)> mensajeSimple;
    // A metric of a printer that stands for the current one (Printer() when unset):
    // "AnchoFisico", "AltoFisico", "PixelesPorPulgadaX", "PixelesPorPulgadaY", "MargenFisicoX",
    // "MargenFisicoY".
    std::function<int(const QString &metrica)> metricaImpresora;
};

// The one set of hooks of the program.
GenerutiHooks &HooksGeneruti();

// What the routines use, hook or fallback store.
namespace generuti {
QString GradoSilencioProceso();
QString MensajeProceso();
void AsignarMensajeProceso(const QString &texto);
// Sets the fallback store's silence degree (used while the kernel has not set its hook).
void AsignarGradoSilencioProcesoLocal(const QString &grado);
QString ValorKernel(const QString &nombre);
int ValorKernelEntero(const QString &nombre);
QWidget *FormularioPrincipal();
// Shows the text in the simple message box: the hook, else a message box when the program
// has a window system, else a warning on the error output.
void MostrarMensajeSimple(const QString &texto);
} // namespace generuti
