// The program's entry point: the application, the kernel's configuration, the title, the forms
// that live for the whole run (the main window first), then the message loop. The main
// window's first show starts the program (log-in, right to the program, first company).
//
// Without a screen (the "offscreen" or "minimal" platform) every message is written to the
// error output and answered without a dialog (MensajesSinPantalla.h). With --quit-after-start
// the program writes the main window's title on the standard output once it has started and
// leaves. The platform library's own notices are left out of the error output
// (AvisosPlataforma.h). The user dashboard, the AI chat and the audio recorder are registered
// here, so that only the program links the web pages' and the sound libraries.
#include "genew/dialogos/Geneciag.h"
#include "genew/dialogos/Genedash.h"
#include "genew/dialogos/Genemdia.h"
#include "genew/nucleo/GeneinicAplicacion.h"
#include "supplier_offers/ArranquePrograma.h"
#include "supplier_offers/AvisosPlataforma.h"
#include "supplier_offers/OPROMENU.h"
#include "supplier_offers/StartOptions.h"
#include "platform/ui/WebBrowser.h"

#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

void EscribirError(const QString &texto)
{
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    // Before the platform plugin loads: its notices are not the program's.
    FiltrarAvisosPlataforma();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartOptions options = StartOptions::parse(arguments);
    if (!options.error.isEmpty()) {
        EscribirError(options.error);
        return 2;
    }
    if (!displayAvailable()) {
        EscribirError(QStringLiteral(
            "No display is available for the program's window.\n"
            "Run it on a desktop session, or headless with one of:\n"
            "  QT_QPA_PLATFORM=offscreen scripts/run\n"
            "  xvfb-run -a scripts/run"));
        return 1;
    }

    // 1. The dashboard's web pages share their drawing contexts, set before the application.
    // The AI chat's pages are served under a local scheme, known before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TWebBrowser::RegistrarEsquemaLocal();
    TAplicacionKRM app(argc, argv);
    TfOPROMENU::RegistroMiDashboard() = RegistrarMiDashboard;
    RegistrarConsultaIA();
    InstalarGrabadoraAudio();
    if (!QDir().mkpath(options.dataFolder)) {
        EscribirError(QStringLiteral("Cannot create the data folder ") + options.dataFolder);
        return 1;
    }

    // 2.-5. The kernel, the forms of the whole run and the main window's first show.
    TArranquePrograma arranque;
    if (!arranque.Iniciar(options.dataFolder, QStringList{arguments.value(0)} + options.kernelArguments)) {
        if (!arranque.error.isEmpty()) EscribirError(arranque.error);
        arranque.Liberar();
        return 1;
    }
    if (options.quitAfterStart) {
        std::printf("%s\n", fOPROMENU->windowTitle().toUtf8().constData());
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    const int resultado = app.exec();
    arranque.Liberar();
    return arranque.TerminacionSolicitada() && resultado == 0 ? 1 : resultado;
}
