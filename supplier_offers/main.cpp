// The program's entry point: the application, the kernel's configuration, the title, the forms
// that live for the whole run (the main window first), then the message loop. The main
// window's first show starts the program (log-in, right to the program, first company).
//
// Without a screen (the "offscreen" or "minimal" platform) every message is written to the
// error output and answered without a dialog (MensajesSinPantalla.h). With --quit-after-start
// the program writes the main window's title on the standard output once it has started and
// leaves. The platform library's own notices are left out of the error output
// (AvisosPlataforma.h).
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAplicacion.h"
#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/Genebusq.h"
#include "genew/dialogos/Genecalc.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/dialogos/RegistroDialogosGenerales.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/DbError.h"
#include "supplier_offers/AvisosPlataforma.h"
#include "supplier_offers/MensajesSinPantalla.h"
#include "supplier_offers/OPROMENU.h"
#include "supplier_offers/StartOptions.h"

#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

const QString kTitulo = QStringLiteral("Ofertas de Proveedores");

void EscribirError(const QString &texto)
{
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
    std::fflush(stderr);
}

// Everything the entry created, in the reverse order: the module windows and data modules
// first, while the kernel still serves them.
void Liberar()
{
    if (fGENEINIC) fGENEINIC->CierraFormsAplicacion();
    delete fOPROMENU;
    HooksGeneruti().formularioPrincipal = nullptr;
    delete fGENECALC;
    fGENECALC = nullptr;
    delete fGENEBUSG;
    delete fGENEBUSQ;
    delete fGENECOPI;
    delete fGENEFILT;
    delete fGENEVMEM;
    delete fGENECPRO;
    delete fGENEDETA;
    if (fGENEINIC) {
        fGENEINIC->FormDestroy(fGENEINIC);
        delete fGENEINIC;
    }
    delete fGENEMENS;
    fGENEMENS = nullptr;
    RetirarMensajesSinPantalla();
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

    // 1.
    TAplicacionKRM app(argc, argv);
    if (!QDir().mkpath(options.dataFolder)) {
        EscribirError(QStringLiteral("Cannot create the data folder ") + options.dataFolder);
        return 1;
    }

    // 2. The data folder is the embedded server's folder for every server name, and the working
    // folder of the run: the INI file and the maps live beside the databases.
    TADOConnection::SetDefaultDataFolder(options.dataFolder);
    TEntornoProceso entorno = TEntornoProceso::Actual();
    entorno.Argumentos = QStringList{arguments.value(0)} + options.kernelArguments;
    entorno.CarpetaActual = options.dataFolder;
    CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"), entorno);
    // 3.
    QApplication::setApplicationName(kTitulo);

    // 4. The main window first: it is the main form.
    new TfOPROMENU();
    HooksGeneruti().formularioPrincipal = [] { return static_cast<QWidget *>(fOPROMENU); };
    fGENEMENS = new TfGENEMENS();
    InstalarDialogosGenerales();
    auto *nucleo = new TfGENEINIC();
    bool terminacionSolicitada = false;
    nucleo->SolicitarTerminacion = [&] {
        terminacionSolicitada = true;
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    nucleo->MostrarAyuda = [](const QString &numero) { TfOPROMENU::MostrarAyuda(numero); };
    if (SinPantalla()) PresentarMensajesSinPantalla(*nucleo);
    try {
        nucleo->FormCreate(nucleo);
    } catch (const EAbort &) {
        // The kernel has given its reason.
        Liberar();
        return 1;
    } catch (const std::exception &e) {
        EscribirError(TextoExcepcion(e));
        Liberar();
        return 1;
    }
    if (terminacionSolicitada) {
        Liberar();
        return 1;
    }
    // The dialogs that live for the whole run: the record search of the configured kind, the
    // copy to other companies, the record filter, the memo viewer, the calculator, the
    // programmable listing and the detail viewer.
    if (BusquedaClasicaActivada == QLatin1String("SI")) fGENEBUSQ = new TfGENEBUSQ();
    else fGENEBUSG = new TfGENEBUSG();
    new TfGENECOPI();
    fGENEFILT = new TfGENEFILT();
    fGENEVMEM = new TfGENEVMEM();
    fGENECALC = new TfGENECALC();
    fGENECPRO = new TfGENECPRO();
    fGENEDETA = new TfGENEDETA();

    // 5. The main window's first show starts the program.
    fOPROMENU->show();
    if (terminacionSolicitada) {
        Liberar();
        return 1;
    }
    if (options.quitAfterStart) {
        std::printf("%s\n", fOPROMENU->windowTitle().toUtf8().constData());
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    const int resultado = app.exec();
    Liberar();
    return terminacionSolicitada && resultado == 0 ? 1 : resultado;
}
