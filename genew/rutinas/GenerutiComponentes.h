#pragma once
// Components and published methods by name, the form that owns a control, floating panels,
// the printer's and the screen's metrics and the operating system's version.
//
// Components are QObjects: the owner is the Qt parent, the name the object name, the owned
// components the parent's children in their order. Published methods are the Q_INVOKABLE
// methods and slots of the object's class and its ancestors.
#include <QString>

class QObject;
class QPrinter;
class QWidget;

// The first owned component whose name equals the name without regard to letter case; with
// the deeper search, each component that does not match is searched likewise (depth first)
// before the next one. None (nullptr) without a match.
QObject *BuscarComponente(QObject *propietario, const QString &nombre, bool buscarEnProfundidad);

// The nearest form among the component's owners (its own owner first), or none.
QWidget *BuscarSiguienteFormulario(QObject *componente);

// Calls the published method (name compared without regard to letter case) with the argument;
// true when it exists and ran without throwing. Never throws.
bool EjecutarMetodoPorNombre(QObject *objeto, const QString &metodo, QObject *argumento);
// Calls the published method without argument when it exists; its exceptions pass on.
void EjecutarMetodoSinParametros(QObject *objeto, const QString &metodo);
bool ExisteMetodo(QObject *objeto, const QString &metodo);

// Places the panel in its parent's client area (the main form's when it has no parent):
// "Centro", "Centro-Horizontal", "Centro-Vertical", "Derecha", "Expandir-Derecha", "Abajo".
void PosicionarPanel(QWidget *panel, const QString &posicion);

// The current printer's metrics (Printer(): the default printer until another is chosen, the
// PDF printer's default page where no printer is installed) in device units and dots per inch:
// the whole sheet, the resolution and the offset of the first printable dot.
int ObtenerAnchoFisicoImpresora();
int ObtenerAltoFisicoImpresora();
int ObtenerPixelesPorPulgadaXImpresora();
int ObtenerPixelesPorPulgadaYImpresora();
int ObtenerMargenFisicoXImpresora();
int ObtenerMargenFisicoYImpresora();

// The logical dots per inch of the main form's screen.
int ObtenerPixelesPorPulgadaX();
int ObtenerPixelesPorPulgadaY();

// The operating system's version record.
struct TOSVersionInfoEx
{
    int dwOSVersionInfoSize = 0;
    int dwMajorVersion = 0;
    int dwMinorVersion = 0;
    int dwBuildNumber = 0;
    int dwPlatformId = 0;       // 0 Win32s, 1 Windows 9x, 2 Windows NT, kPlataformaLinux
    QString szCSDVersion;       // service-pack text, at most 128 characters
    int wServicePackMajor = 0;
    int wServicePackMinor = 0;
    int wSuiteMask = 0;
    int wProductType = 0;       // 1 workstation, 3 server
};

inline constexpr int kTamanoVersionSistema = 284;
inline constexpr int kPlataformaLinux = 100;

// Fills the record (size 284) from the running system; false, with size 0, when it cannot.
bool ObtenerVersionSistema(TOSVersionInfoEx &version);

// "PlataformaBase=…", "Plataforma=…", "Version=…", "Nivel=…" lines, CR LF between them. On
// Linux: base "Linux", the distribution's name, the kernel's version and an empty level.
QString DescribirVersionWindows();

namespace generuti {
// A printer's metrics, from its page layout and resolution.
struct TMetricasImpresora
{
    int AnchoFisico = 0;
    int AltoFisico = 0;
    int PixelesPorPulgadaX = 0;
    int PixelesPorPulgadaY = 0;
    int MargenFisicoX = 0;
    int MargenFisicoY = 0;
};
TMetricasImpresora MetricasImpresora(const QPrinter &impresora);
// The description of a version record as the Windows versions are named.
QString DescribirVersion(bool leida, const TOSVersionInfoEx &version);
// True for a form: a top-level window, an MDI child's widget or a TForm.
bool EsFormulario(const QObject *objeto);
} // namespace generuti
