#include "genew/rutinas/GenerutiComponentes.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/Printers.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QWidget>

namespace {

// A metric of the current printer, or of the printer the hook stands for.
int MetricaImpresora(int generuti::TMetricasImpresora::*metrica, const QString &nombre)
{
    const auto &h = HooksGeneruti();
    if (h.metricaImpresora) return h.metricaImpresora(nombre);
    return generuti::MetricasImpresora(*Printer()).*metrica;
}

// The published method of that name (letter case aside), taking at most one argument; the
// one-argument form is preferred when both exist. Index -1 when there is none.
int BuscarMetodo(const QObject *objeto, const QString &nombre)
{
    if (!objeto || nombre.isEmpty())
        return -1;
    const QMetaObject *meta = objeto->metaObject();
    const QByteArray buscado = nombre.toLatin1().toLower();
    int sinArgumentos = -1;
    for (int i = meta->methodCount() - 1; i >= 0; --i) { // the class's own methods first
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot)
            continue;
        if (m.name().toLower() != buscado)
            continue;
        if (m.parameterCount() == 1 && m.parameterTypeName(0).endsWith('*'))
            return i;
        if (m.parameterCount() == 0 && sinArgumentos < 0)
            sinArgumentos = i;
    }
    return sinArgumentos;
}

// Calls the method, with the argument when it takes one; exceptions pass on.
bool Invocar(QObject *objeto, int indice, QObject *argumento)
{
    const QMetaMethod m = objeto->metaObject()->method(indice);
    if (m.parameterCount() == 0)
        return m.invoke(objeto, Qt::DirectConnection);
    // An argument of another class than the method takes is not passed: it gets none.
    const QMetaObject *clase = m.parameterMetaType(0).metaObject();
    if (argumento && (!clase || !argumento->metaObject()->inherits(clase)))
        argumento = nullptr;
    return m.invoke(objeto, Qt::DirectConnection,
                    QGenericArgument(m.parameterTypeName(0).constData(), &argumento));
}

QSize AreaCliente(const QWidget *w)
{
    if (const auto *ventana = qobject_cast<const QMainWindow *>(w))
        if (const QWidget *central = ventana->centralWidget())
            return central->size();
    return w->contentsRect().size();
}

int PpiPantalla(bool horizontal)
{
    if (const QWidget *principal = generuti::FormularioPrincipal())
        return horizontal ? principal->logicalDpiX() : principal->logicalDpiY();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *pantalla = QGuiApplication::primaryScreen())
            return qRound(horizontal ? pantalla->logicalDotsPerInchX()
                                     : pantalla->logicalDotsPerInchY());
    return 96;
}

} // namespace

QObject *BuscarComponente(QObject *propietario, const QString &nombre, bool buscarEnProfundidad)
{
    if (!propietario)
        return nullptr;
    for (QObject *componente : propietario->children()) {
        if (componente->objectName().compare(nombre, Qt::CaseInsensitive) == 0)
            return componente;
        if (buscarEnProfundidad)
            if (QObject *hallado = BuscarComponente(componente, nombre, true))
                return hallado;
    }
    return nullptr;
}

namespace generuti {

bool EsFormulario(const QObject *objeto)
{
    if (!objeto)
        return false;
    if (objeto->inherits("TForm"))
        return true;
    const auto *w = qobject_cast<const QWidget *>(objeto);
    // Menus (popup windows) and menu bars not yet placed on their form are windows, not forms.
    if (!w || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip || w->inherits("QMenuBar"))
        return false;
    return !qobject_cast<const QMdiSubWindow *>(w)
           && (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget()));
}

} // namespace generuti

QWidget *BuscarSiguienteFormulario(QObject *componente)
{
    for (QObject *o = componente ? componente->parent() : nullptr; o; o = o->parent())
        if (generuti::EsFormulario(o))
            return static_cast<QWidget *>(o);
    return nullptr;
}

bool EjecutarMetodoPorNombre(QObject *objeto, const QString &metodo, QObject *argumento)
{
    const int indice = BuscarMetodo(objeto, metodo);
    if (indice < 0)
        return false;
    try {
        return Invocar(objeto, indice, argumento);
    } catch (...) {
        return false;
    }
}

void EjecutarMetodoSinParametros(QObject *objeto, const QString &metodo)
{
    const int indice = BuscarMetodo(objeto, metodo);
    if (indice >= 0)
        Invocar(objeto, indice, nullptr);
}

bool ExisteMetodo(QObject *objeto, const QString &metodo)
{
    return BuscarMetodo(objeto, metodo) >= 0;
}

void PosicionarPanel(QWidget *panel, const QString &posicion)
{
    if (!panel)
        return;
    QWidget *principal = generuti::FormularioPrincipal();
    const QWidget *padre = panel->parentWidget() ? panel->parentWidget() : principal;
    if (!padre)
        return;
    const QSize cliente = AreaCliente(padre);
    const int w = cliente.width();
    const int h = cliente.height();
    const int lateral = (padre == principal && principal)
                            ? generuti::ValorKernelEntero(QStringLiteral("AnchoPanelLateral"))
                            : 0;
    const int izquierdaCentro = (w - panel->width()) / 2 + lateral;
    const int arribaCentro = (h - panel->height()) / 2;
    if (posicion == u"Centro")
        panel->move(izquierdaCentro, arribaCentro);
    else if (posicion == u"Centro-Horizontal")
        panel->move(izquierdaCentro, panel->y());
    else if (posicion == u"Centro-Vertical")
        panel->move(panel->x(), arribaCentro);
    else if (posicion == u"Derecha")
        panel->move(w - panel->width() - 4, panel->y());
    else if (posicion == u"Expandir-Derecha")
        panel->resize(w - panel->x() - 4, panel->height());
    else if (posicion == u"Abajo")
        panel->move(panel->x(), h - panel->height());
}

int ObtenerAnchoFisicoImpresora()
{
    return MetricaImpresora(&generuti::TMetricasImpresora::AnchoFisico, QStringLiteral("AnchoFisico"));
}
int ObtenerAltoFisicoImpresora()
{
    return MetricaImpresora(&generuti::TMetricasImpresora::AltoFisico, QStringLiteral("AltoFisico"));
}
int ObtenerPixelesPorPulgadaXImpresora()
{
    return MetricaImpresora(&generuti::TMetricasImpresora::PixelesPorPulgadaX, QStringLiteral("PixelesPorPulgadaX"));
}
int ObtenerPixelesPorPulgadaYImpresora()
{
    return MetricaImpresora(&generuti::TMetricasImpresora::PixelesPorPulgadaY, QStringLiteral("PixelesPorPulgadaY"));
}
int ObtenerMargenFisicoXImpresora()
{
    return MetricaImpresora(&generuti::TMetricasImpresora::MargenFisicoX, QStringLiteral("MargenFisicoX"));
}
int ObtenerMargenFisicoYImpresora()
{
    return MetricaImpresora(&generuti::TMetricasImpresora::MargenFisicoY, QStringLiteral("MargenFisicoY"));
}

generuti::TMetricasImpresora generuti::MetricasImpresora(const QPrinter &impresora)
{
    const QPageLayout pagina = impresora.pageLayout();
    // Device units are the printer's dots: its resolution in each direction.
    const int ppp = impresora.resolution();
    const QRect papel = pagina.fullRectPixels(ppp);
    // The non-printable border is the layout's minimum margins: a layout whose margins are
    // those minimums paints from the first printable dot.
    QPageLayout imprimible(pagina.pageSize(), pagina.orientation(), pagina.minimumMargins(), pagina.units(),
                           pagina.minimumMargins());
    const QPoint origen = imprimible.paintRectPixels(ppp).topLeft();
    return TMetricasImpresora{papel.width(), papel.height(), impresora.logicalDpiX(), impresora.logicalDpiY(),
                              origen.x(), origen.y()};
}

int ObtenerPixelesPorPulgadaX() { return PpiPantalla(true); }
int ObtenerPixelesPorPulgadaY() { return PpiPantalla(false); }

bool ObtenerVersionSistema(TOSVersionInfoEx &version)
{
    version = TOSVersionInfoEx{};
    version.dwOSVersionInfoSize = kTamanoVersionSistema;
    // The kernel's version "6.1.0-13-amd64": major, minor and patch level as the build.
    const QString nucleo = QSysInfo::kernelVersion();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?")).match(nucleo);
    if (QSysInfo::kernelType() != u"linux" || !m.hasMatch()) {
        version.dwOSVersionInfoSize = 0;
        return false;
    }
    version.dwMajorVersion = m.captured(1).toInt();
    version.dwMinorVersion = m.captured(2).toInt();
    version.dwBuildNumber = m.captured(3).toInt();
    version.dwPlatformId = kPlataformaLinux;
    version.wProductType = 1;
    return true;
}

QString DescribirVersionWindows()
{
    TOSVersionInfoEx version;
    const bool leida = ObtenerVersionSistema(version);
    return generuti::DescribirVersion(leida, version);
}

namespace generuti {

QString DescribirVersion(bool leida, const TOSVersionInfoEx &v)
{
    QString base = QStringLiteral("Desconocida");
    QString nombre = base;
    if (leida) {
        switch (v.dwPlatformId) {
        case 0:
            base = nombre = QStringLiteral("Windows 3x");
            break;
        case 1:
            base = QStringLiteral("Windows 95");
            if (v.dwMajorVersion > 4)
                nombre = QStringLiteral("Windows ME");
            else if (v.dwMajorVersion == 4 && v.dwMinorVersion != 0)
                nombre = QStringLiteral("Windows 98");
            else
                nombre = QStringLiteral("Windows 95");
            break;
        case 2: {
            base = QStringLiteral("Windows NT");
            const int ma = v.dwMajorVersion, mi = v.dwMinorVersion;
            if (ma <= 4)
                nombre = QStringLiteral("Windows NT");
            else if (ma == 5 && mi == 0)
                nombre = QStringLiteral("Windows 2000");
            else if (ma == 5 && mi == 1)
                nombre = QStringLiteral("Windows XP");
            else if (ma == 5 && mi == 2)
                nombre = QStringLiteral("Windows 2003 Server");
            else if (ma == 6 && mi == 0 && v.wProductType == 3)
                nombre = QStringLiteral("Windows 2008 Server");
            else if (ma == 6 && mi == 0)
                nombre = QStringLiteral("Windows VISTA");
            else if (ma == 6 && mi == 1)
                nombre = QStringLiteral("Windows 7");
            else if (ma == 6 && mi == 2)
                nombre = QStringLiteral("Windows 8");
            else
                nombre = QStringLiteral("Windows NT ?");
            break;
        }
        case kPlataformaLinux:
            base = QStringLiteral("Linux");
            nombre = QSysInfo::prettyProductName();
            break;
        default:
            break;
        }
    }
    return QStringLiteral("PlataformaBase=") + base + QStringLiteral("\r\nPlataforma=") + nombre
           + QStringLiteral("\r\nVersion=%1.%2.%3").arg(v.dwMajorVersion).arg(v.dwMinorVersion)
                 .arg(v.dwBuildNumber)
           + QStringLiteral("\r\nNivel=") + v.szCSDVersion.left(128);
}

} // namespace generuti
