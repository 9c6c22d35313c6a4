// Application-wide services of the kernel form: the application's message hook (help and menu
// search keys, the program-access log when a form is released) and the internal messaging
// program.
#include "genew/nucleo/GeneinicMensajesAplicacion.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>

namespace {

// Hands every event of the application to ApplicationOnMessage.
class TFiltroMensajesAplicacion : public QObject
{
public:
    explicit TFiltroMensajesAplicacion(TfGENEINIC *kernel) : QObject(kernel), m_kernel(kernel)
    {
        setObjectName(QStringLiteral("FiltroMensajesAplicacion"));
    }

protected:
    bool eventFilter(QObject *receptor, QEvent *evento) override
    {
        bool tratado = false;
        m_kernel->ApplicationOnMessage(receptor, evento, tratado);
        return tratado;
    }

private:
    TfGENEINIC *m_kernel;
};

} // namespace

namespace geneinic {

QString ProgramaMensajeriaInterna()
{
    for (const char *nombre : {"LUDROMA.EXE", "LUDROMA", "ludroma"}) {
        const QFileInfo programa(CarpetaPrograma + QString::fromLatin1(nombre));
        if (programa.isFile()) return programa.filePath();
    }
    return QString();
}

QStringList ArgumentosMensajeriaInterna(const QString &Parametros)
{
    QStringList argumentos{QString::number(CodigoUsuarioActual),
                           ClaveUsuarioActualEncriptada.isEmpty() ? QStringLiteral("Indefinida")
                                                                  : ClaveUsuarioActualEncriptada};
    argumentos << QProcess::splitCommand(Parametros);
    return argumentos;
}

TIniciarPrograma &IniciarProgramaDesacoplado()
{
    static TIniciarPrograma iniciar = [](const QString &programa, const QStringList &argumentos) {
        return QProcess::startDetached(programa, argumentos);
    };
    return iniciar;
}

} // namespace geneinic

void TfGENEINIC::ApplicationOnMessage(QObject *Receptor, QEvent *Msg, bool &Handled)
{
    if (!Msg) return;
    if (Msg->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(Msg);
        const Qt::KeyboardModifiers mods = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (ModalidadInterfazOperativa == QLatin1String("Lateral") && tecla->key() == Qt::Key_F1
            && !mods.testFlag(Qt::AltModifier)) {
            Handled = true;
            EjecutarMetodoPorNombre(generuti::FormularioPrincipal(), QStringLiteral("AyudaDeClick"), nullptr);
        }
        if (tecla->key() == Qt::Key_F11 && mods == Qt::AltModifier) {
            Handled = true;
            EjecutarMetodoPorNombre(this, QStringLiteral("pbBuscarOpcionMenu"), nullptr);
        }
    }
    // A released form is recorded in the program-access log as it goes.
    if (Msg->type() == QEvent::DeferredDelete && generuti::EsFormulario(Receptor))
        if (const auto &registrar = ServiciosModuloDatos().registrarAccesoAPrograma)
            registrar(static_cast<QWidget *>(Receptor), QStringLiteral("Free"));
}

void TfGENEINIC::ActivarMensajesAplicacion()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || findChild<QObject *>(QStringLiteral("FiltroMensajesAplicacion"), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new TFiltroMensajesAplicacion(this));
}

void TfGENEINIC::AccesoMensajeriaInterna(const QString &Parametros)
{
    if (MensajeriaInternaActivada != QLatin1String("SI")) return;
    const QString programa = geneinic::ProgramaMensajeriaInterna();
    if (programa.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("No se encuentra el programa de mensajería interna ")
                             + CarpetaPrograma + QStringLiteral("LUDROMA.EXE"));
        return;
    }
    if (!geneinic::IniciarProgramaDesacoplado()(programa, geneinic::ArgumentosMensajeriaInterna(Parametros)))
        MensajeSegunSilencio(QStringLiteral("No ha sido posible iniciar el programa de mensajería interna ") + programa);
}
