// The main window's surroundings: the standard work of its first activation (the notice of
// the new look, menu bar or lateral menu, the warm-up of the AI assistant's knowledge store),
// the user's dashboard and its menu entries, the version's news document, the help videos, the
// restart after the parameters change and the incident recorder's web answer.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Form.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

const QString kVersion = QStringLiteral("26 DeCA");
const QString kClaveNotificaciones = QStringLiteral("Notificaciones_v26_DeCA");

// The product word of the program family in texts and file names.
QString PalabraProducto()
{
    return EsProgramaEnEjecucion(QStringLiteral("WHQ.exe")) ? QStringLiteral("WHQ") : QStringLiteral("ERP");
}

// The INI section of the person logged in on the workstation.
QString SeccionUsuarioINI()
{
    return QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
}

TMenuItem *SubItemPorNombre(const TMenuItem *item, const QString &nombre)
{
    for (int i = 0; i < item->Count(); ++i)
        if (TMenuItem *sub = item->Items(i))
            if (sub->objectName().compare(nombre, Qt::CaseInsensitive) == 0)
                return sub;
    return nullptr;
}

// Back to the normal window state (an MDI child's window in the MDI area).
void RestaurarEstadoNormal(QWidget *forma)
{
    auto *f = qobject_cast<TForm *>(forma);
    QWidget *ventana = f && f->SubWindow() ? static_cast<QWidget *>(f->SubWindow()) : forma;
    // A window of the MDI area comes back from minimised at its normal size only through its
    // own restore: its state alone leaves it as the minimised title bar.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana)) {
        sub->showNormal();
        return;
    }
    ventana->setWindowState(ventana->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void IniciarHiloPropio(std::function<void()> trabajo)
{
    QThread *hilo = QThread::create(std::move(trabajo));
    QObject::connect(hilo, &QThread::finished, hilo, &QObject::deleteLater);
    hilo->start();
}

} // namespace

void TfGENEINIC::MainFormActivateStandard(QWidget *Sender)
{
    // The notice of the version's new look, once per workstation user and version.
    if (!(u',' + NotificacionesVersion + u',').contains(QLatin1String(",Tema,"))) {
        MensajeInformacionSegunSilencio(
            QStringLiteral("Pralix ") + PalabraProducto() + QStringLiteral(" tiene ahora un nuevo aspecto (tema ")
            + SepararPalabras(AspectoAplicacion) + QStringLiteral("). ")
            + QStringLiteral("Si desea volver al formato anterior, o escoger uno nuevo, puede cambiarlo ")
            + QStringLiteral("en su Configuración Personal (dentro del menú Aplicación)."));
        // The word list keeps its "," between words, so that "Tema" is found as a word next time.
        QString notificaciones = NotificacionesVersion;
        if (!notificaciones.isEmpty() && !notificaciones.endsWith(u','))
            notificaciones += u',';
        notificaciones += QStringLiteral("Tema,");
        // An INI file that cannot be written (or read) does not hold the start: the notice
        // is then given again next time.
        try {
            TIniFile ini(ArchivoINI);
            ini.WriteString(SeccionUsuarioINI(), kClaveNotificaciones, notificaciones);
            ini.WriteString(SeccionUsuarioINI(), QStringLiteral("AspectoAplicacion"), AspectoAplicacion);
        } catch (const EIniFileException &) {
        }
        NotificacionesVersion = notificaciones;
    }

    if (MainFormActivated)
        return;

    if (ModalidadInterfazOperativa != QLatin1String("Lateral")) {
        if (auto *forma = qobject_cast<TForm *>(Sender))
            if (auto *menu = qobject_cast<TMainMenu *>(BuscarComponente(Sender, QStringLiteral("MainMenu1"), true)))
                forma->SetMenu(menu);
        EjecutarMetodoSinParametros(Sender, QStringLiteral("SetOpcionesMenu"));
    } else {
        CreacionMenuLateral(Sender);
        EjecutarMetodoSinParametros(Sender, QStringLiteral("SetOpcionesMenu"));
        if (auto *logotipo = qobject_cast<QWidget *>(BuscarComponente(Sender, QStringLiteral("ImagenLogotipo"), true)))
            logotipo->move(logotipo->x() + 2 * AnchoPanelLateral, logotipo->y());
    }

    // The warm-up of the AI assistant's knowledge store; nothing of it may stop the start.
    try {
        if (NivelAccesoIA != QLatin1String("Ninguno") && WarmUpCoreVectorStore && ModuloDatos
            && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active()) {
            const TField *campo = ModuloDatos->ParamGenerales->FindField(QStringLiteral("CfgIAG"));
            const QString cfg = campo ? campo->AsString() : QString();
            const QString clave = ValorSecretoLineas(QStringLiteral("ChatGPTAPIKey"), cfg);
            const QString modelo = ObtenerValorParametro(QStringLiteral("LangModel"), cfg);
            const QString base = ObtenerValorParametro(QStringLiteral("URLBaseIA"), cfg);
            if (!clave.trimmed().isEmpty()) {
                QStringList archivos;
                for (const QString &a : QStringLiteral("Database.txt;Forgkeys.txt;DBFuncs.txt").split(u';'))
                    archivos << a.trimmed();
                // The thread owns copies of what it needs and shares nothing else.
                auto trabajo = [calentar = WarmUpCoreVectorStore, clave, modelo, archivos, base] {
                    try {
                        calentar(clave, modelo, archivos, base);
                    } catch (...) {
                        // The assistant reports its own failures.
                    }
                };
                if (IniciarHiloSegundoPlano)
                    IniciarHiloSegundoPlano(trabajo);
                else
                    IniciarHiloPropio(trabajo);
            }
        }
    } catch (...) {
    }

    MainFormActivated = true;
}

void TfGENEINIC::AbrirMiDashboard(QObject *)
{
    if (SituacionMiDashboard.isEmpty()) {
        SituacionMiDashboard = TModuloDatos::LeerValorArchivoINI(
            QString(), SeccionUsuarioINI(), QStringLiteral("SituacionInicialMiDashboard"), QString());
        if (SituacionMiDashboard.isEmpty())
            SituacionMiDashboard = QStringLiteral("Desactivado");
    }
    const bool minimizado = SituacionMiDashboard == QLatin1String("Minimizado");
    const bool oculto = SituacionMiDashboard == QLatin1String("Oculto");
    if (SituacionMiDashboard != QLatin1String("Activado") && !minimizado && !oculto)
        return;

    QWidget *principal = generuti::FormularioPrincipal();
    auto *aplicacion = qobject_cast<TMenuItem *>(BuscarComponentePropio(principal, QStringLiteral("Aplicacion")));
    if (aplicacion) {
        TMenuItem *dashboard = SubItemPorNombre(aplicacion, QStringLiteral("MiDashboard"));
        if (!dashboard) {
            QObject *propietario = principal ? static_cast<QObject *>(principal) : aplicacion;
            const auto nuevo = [propietario](const QString &titulo, const QString &nombre) {
                auto *item = new TMenuItem(propietario);
                item->setObjectName(nombre);
                item->SetCaption(titulo);
                return item;
            };
            aplicacion->Insert(5, nuevo(QStringLiteral("-"), QString()));
            dashboard = nuevo(QStringLiteral("Mi Dashboard"), QStringLiteral("MiDashboard"));
            aplicacion->Insert(6, dashboard);
            using TManejador = std::function<void(QObject *)> TManejadoresMiDashboard::*;
            const auto entrada = [&](const QString &titulo, const QString &nombre, TManejador manejador,
                                     const char *operacion) {
                TMenuItem *item = nuevo(titulo, nombre);
                item->OnClick = [this, manejador, operacion](QObject *s) {
                    const auto &click = ManejadoresMiDashboard.*manejador;
                    if (!click)
                        throw ENoDisponible(QString::fromLatin1(operacion));
                    click(s);
                };
                dashboard->Add(item);
            };
            entrada(QStringLiteral("Abrir Mi Dashboard"), QStringLiteral("AbrirMiDashboard"),
                    &TManejadoresMiDashboard::AbrirMiDashboardClick, "AbrirMiDashboardClick");
            entrada(QStringLiteral("Cerrar Mi Dashboard"), QString(),
                    &TManejadoresMiDashboard::CerrarMiDashboardClick, "CerrarMiDashboardClick");
            dashboard->Add(nuevo(QStringLiteral("-"), QString()));
            entrada(QStringLiteral("Guardar la Configuración Actual de Mi Dashboard"), QString(),
                    &TManejadoresMiDashboard::GuardarConfiguracionActualMiDashboardClick,
                    "GuardarConfiguracionActualMiDashboardClick");
            dashboard->Add(nuevo(QStringLiteral("-"), QString()));
            entrada(QStringLiteral("Ocultar Mi Dashboard"), QString(),
                    &TManejadoresMiDashboard::OcultarMiDashboardClick, "OcultarMiDashboardClick");
            entrada(QStringLiteral("Mostrar Mi Dashboard"), QString(),
                    &TManejadoresMiDashboard::MostrarMiDashboardClick, "MostrarMiDashboardClick");
        }
        for (int i = 0; i < dashboard->Count(); ++i)
            if (TMenuItem *item = dashboard->Items(i))
                item->SetEnabled(true);
    }

    if (!oculto) {
        if (QWidget *forma = ModuloDatos ? geneinic::Servicio(ServiciosModuloDatos().llamarPrograma, "LlamarPrograma")(
                                               QStringLiteral("TfGENEDASH"), QStringLiteral("fGENEDASH"), QString())
                                         : nullptr)
            if (!minimizado)
                RestaurarEstadoNormal(forma);
    } else {
        SituacionMiDashboard = QStringLiteral("Activado");
    }
}

void TfGENEINIC::VerLoNuevoDe(const QString &)
{
    const QString archivo = CarpetaPrograma + QStringLiteral("Lo Nuevo de Pralix ") + PalabraProducto()
        + u' ' + kVersion + QStringLiteral(".pdf");
    if (!QFileInfo::exists(archivo) || !AbrirConProgramaDelUsuario(archivo))
        MensajeSegunSilencio(QStringLiteral("¡No se puede abrir el archivo con Adobe Reader!."));
}

void TfGENEINIC::MostrarVideoAyuda(QObject *Sender)
{
    auto *boton = qobject_cast<TSpeedButton *>(Sender);
    if (!boton)
        return;
    const QString nombre = ExtraerEntre(boton->Hint(), QStringLiteral("("), QStringLiteral(")"))
                               .replace(u' ', u'_');
    QString direccion;
    for (const QString &linea : std::as_const(MapaVideosAyuda)) {
        const int igual = linea.indexOf(u'=');
        if (igual > 0 && linea.left(igual).compare(nombre, Qt::CaseInsensitive) == 0) {
            direccion = linea.mid(igual + 1);
            break;
        }
    }
    if (nombre.isEmpty() || direccion.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡La URL no es correcta!"));
        return;
    }
    if (!direccion.contains(QLatin1String("://")))
        direccion = QStringLiteral("http://") + direccion;
    AbrirConProgramaDelUsuario(direccion);
}

void TfGENEINIC::ParametrosFormClose(QWidget *AForm)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("Para hacer efectivos los cambios realizados puede ser necesario "
                                             "reiniciar la aplicación. ¿Desea hacerlo ahora?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) {
        if (auto *forma = qobject_cast<TForm *>(AForm))
            forma->Close();
        else if (AForm)
            AForm->close();
        return;
    }
    ReiniciarAplicacion(QString());
}

void TfGENEINIC::ReiniciarAplicacion(const QString &Opciones)
{
    // The program's own file as it is on disk (file names are case-sensitive here), with the
    // command line that repeats the session; without the key the user logs in again.
    QDir::setCurrent(CarpetaPrograma);
    const QString programa = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    QStringList argumentos = GetParametrosEntrada().trimmed().split(
        QRegularExpression(QStringLiteral(" (?=[UITP]=)")), Qt::SkipEmptyParts);
    if (Opciones.contains(QLatin1String("SinClave")))
        argumentos.removeIf([](const QString &a) { return a.startsWith(QLatin1String("P=")); });
    if (IniciarPrograma)
        IniciarPrograma(programa, argumentos, CarpetaPrograma);
    else
        QProcess::startDetached(programa, argumentos, CarpetaPrograma);
    if (SolicitarTerminacion)
        SolicitarTerminacion();
    else if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

QString TfGENEINIC::ObtenerRespuestaWebKRM(const QString &)
{
    return QString();
}
