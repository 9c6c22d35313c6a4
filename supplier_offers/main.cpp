// The program's entry point: the application object, the configuration, the main window, the
// message form and the kernel form, then the message loop.
//
// Without a screen (the "offscreen" or "minimal" platform) every message is written to the
// error output and takes its default answer, so that no dialog waits for a user.
#include "genew/Geneinic.h"
#include "genew/GeneinicAplicacion.h"
#include "genew/Genecalc.h"
#include "genew/Genemens.h"
#include "genew/GenerutiHooks.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/DbError.h"
#include "supplier_offers/StartOptions.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

const QString kTitulo = QStringLiteral("Ofertas de Proveedores");

void EscribirError(const QString &texto)
{
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
    std::fflush(stderr);
}

bool SinPantalla()
{
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}

// Messages without a screen: written to the error output, each answered with its default.
void PresentarEnSalidaDeErrores(TfGENEINIC &nucleo)
{
    TfGENEMENS::Presentar() = [](TfGENEMENS &) {
        EscribirError(MensajeTipo + QStringLiteral(": ") + MensajeTexto);
        if (MensajeTipo == QLatin1String("C") && MensajeValorDefecto == QLatin1String("SI"))
            return int(TfGENEMENS::mrYes);
        return int(TfGENEMENS::mrCancel);
    };
    nucleo.PresentarMensajeSimple = [](const QString &texto) { EscribirError(texto); };
}

} // namespace

int main(int argc, char *argv[])
{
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

    TAplicacionKRM app(argc, argv);
    if (!QDir().mkpath(options.dataFolder)) {
        EscribirError(QStringLiteral("Cannot create the data folder ") + options.dataFolder);
        return 1;
    }

    // The data folder is the embedded server's folder for every server name, and the working
    // folder of the run: the INI file and the maps live beside the databases.
    TADOConnection::SetDefaultDataFolder(options.dataFolder);
    TEntornoProceso entorno = TEntornoProceso::Actual();
    entorno.Argumentos = QStringList{arguments.value(0)} + options.kernelArguments;
    entorno.CarpetaActual = options.dataFolder;
    CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"), entorno);
    QApplication::setApplicationName(kTitulo);

    // The main window (for now a plain window with the area of the MDI children).
    QMainWindow principal;
    principal.setObjectName(QStringLiteral("fOPROMENU"));
    principal.setWindowTitle(kTitulo);
    principal.setCentralWidget(new QMdiArea(&principal));
    principal.resize(1024, 700);

    fGENEMENS = new TfGENEMENS();
    auto nucleo = std::make_unique<TfGENEINIC>();
    HooksGeneruti().formularioPrincipal = [&principal] { return &principal; };
    bool terminacionSolicitada = false;
    nucleo->SolicitarTerminacion = [&] {
        terminacionSolicitada = true;
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    if (SinPantalla()) PresentarEnSalidaDeErrores(*nucleo);

    auto liberar = [&] {
        delete fGENECALC;
        fGENECALC = nullptr;
        nucleo->FormDestroy(nucleo.get());
        nucleo.reset();
        delete fGENEMENS;
        fGENEMENS = nullptr;
        TfGENEMENS::Presentar() = nullptr;
    };

    try {
        nucleo->FormCreate(nucleo.get());
    } catch (const EAbort &) {
        // The kernel has given its reason.
        liberar();
        return 1;
    } catch (const std::exception &e) {
        EscribirError(TextoExcepcion(e));
        liberar();
        return 1;
    }
    if (terminacionSolicitada) {
        liberar();
        return 1;
    }

    // The dialogs that live for the whole run.
    fGENECALC = new TfGENECALC();

    principal.show();
    if (options.quitAfterStart)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int resultado = app.exec();
    liberar();
    return terminacionSolicitada && resultado == 0 ? 1 : resultado;
}
