#include "supplier_offers/ArranquePrograma.h"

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
#include "genew/ia/OpenAIClient.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/DbError.h"
#include "supplier_offers/MensajesSinPantalla.h"
#include "supplier_offers/OPROMENU.h"

#include <QApplication>

namespace {

const QString kTitulo = QStringLiteral("Ofertas de Proveedores");

} // namespace

bool TArranquePrograma::Iniciar(const QString &carpetaDatos, const QStringList &argumentos)
{
    // The data folder is the embedded server's folder for every server name, and the working
    // folder of the run: the INI file and the maps live beside the databases.
    TADOConnection::SetDefaultDataFolder(carpetaDatos);
    TEntornoProceso entorno = TEntornoProceso::Actual();
    entorno.Argumentos = argumentos;
    entorno.CarpetaActual = carpetaDatos;
    CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"), entorno);
    QApplication::setApplicationName(kTitulo);

    // The main window first: it is the main form.
    new TfOPROMENU();
    HooksGeneruti().formularioPrincipal = [] { return static_cast<QWidget *>(fOPROMENU); };
    fGENEMENS = new TfGENEMENS();
    InstalarDialogosGenerales();
    auto *nucleo = new TfGENEINIC();
    nucleo->SolicitarTerminacion = [this] {
        m_terminacion = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    };
    nucleo->MostrarAyuda = [](const QString &numero) { TfOPROMENU::MostrarAyuda(numero); };
    // The AI assistant's core store is warmed up on a thread of its own at the first activation.
    nucleo->WarmUpCoreVectorStore = [](const QString &clave, const QString &modelo, const QStringList &archivos,
                                       const QString &base) {
        TOpenAIClient::WarmUpCoreVectorStore(clave, modelo, archivos, base);
    };
    if (presentarMensajes) presentarMensajes(*nucleo);
    else if (SinPantalla()) PresentarMensajesSinPantalla(*nucleo);
    try {
        nucleo->FormCreate(nucleo);
    } catch (const EAbort &) {
        return false; // the kernel has given its reason
    } catch (const std::exception &e) {
        error = TextoExcepcion(e);
        return false;
    }
    if (m_terminacion) return false;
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

    // The main window's first show starts the program.
    fOPROMENU->show();
    return !m_terminacion;
}

void TArranquePrograma::Liberar()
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
