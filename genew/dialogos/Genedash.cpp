#include "genew/dialogos/Genedash.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/WebBrowser.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TfGENEDASH> fGENEDASH;

namespace {

const QString kClavePaginas = QStringLiteral("CfgMiDashboardDefault");
const QString kClaveDisposicion = QStringLiteral("CfgMiDashboard");
const QChar kSeparadorElementos(0x00B7);

QString SeccionUsuario()
{
    return QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
}

int Escala(int Valor)
{
    return fGENEINIC ? fGENEINIC->ScaleValue(Valor) : Valor;
}

// The window that holds the form inside the main window (the form itself outside it).
QWidget *Ventana(TfGENEDASH *Forma)
{
    return Forma->SubWindow() ? static_cast<QWidget *>(Forma->SubWindow()) : static_cast<QWidget *>(Forma);
}

// The "Mi Dashboard" submenu of the main window's menu "Aplicacion".
TMenuItem *SubmenuMiDashboard()
{
    QWidget *principal = generuti::FormularioPrincipal();
    auto *aplicacion = principal ? qobject_cast<TMenuItem *>(BuscarComponente(principal, QStringLiteral("Aplicacion"), true))
                                 : nullptr;
    if (!aplicacion) return nullptr;
    for (int i = 0; i < aplicacion->Count(); ++i)
        if (TMenuItem *item = aplicacion->Items(i); item && item->objectName() == QLatin1String("MiDashboard"))
            return item;
    return nullptr;
}

} // namespace

TfGENEDASH::TfGENEDASH(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild)
{
    setObjectName(QStringLiteral("fGENEDASH"));
    SetCaption(QStringLiteral("Mi Dashboard"));
    resize(800, 500);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    MainDockSite = new QMainWindow(this);
    MainDockSite->setObjectName(QStringLiteral("MainDockSite"));
    MainDockSite->setWindowFlags(Qt::Widget);
    MainDockSite->setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    capa->addWidget(MainDockSite);
    fGENEDASH = this;
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    Create();
    // Designed minimised: the opening brings it to its normal size, the standard size its
    // creation gave it, unless asked otherwise.
    if (SubWindow()) SubWindow()->setWindowState(Qt::WindowMinimized);
}

TfGENEDASH::~TfGENEDASH()
{
    // Here, not through OnDestroy: the base's destructor runs when this form's fields are gone.
    FormDestroy(this);
}

void TfGENEDASH::FormCreate(QObject *)
{
    if (!fGENEINIC) return;
    fGENEINIC->EscalaFormulario(this, 96);
    fGENEINIC->ConfigurarAspecto(this);
    fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Fit"));
}

void TfGENEDASH::FormShow(QObject *)
{
    // Built once: a window restored from minimised shows again with its pages as they were.
    if (property("construido").toBool()) return;
    setProperty("construido", true);
    ConstruirPaneles();
}

void TfGENEDASH::FormClose(QObject *, TCloseAction &Action)
{
    // 1.
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea guardar la configuración actual del dashboard?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta == QLatin1String("SI")) GuardarConfiguracion();
    // 2.
    if (TMenuItem *submenu = SubmenuMiDashboard())
        for (int i = 0; i < submenu->Count(); ++i)
            if (TMenuItem *item = submenu->Items(i))
                item->SetEnabled(item->objectName() == QLatin1String("AbrirMiDashboard"));
    // 3.
    Action = TCloseAction::caFree;
}

void TfGENEDASH::FormDestroy(QObject *)
{
    LiberarPaneles();
    ListaVParts.clear();
}

void TfGENEDASH::LiberarPaneles()
{
    for (QDockWidget *panel : std::as_const(VParts)) {
        MainDockSite->removeDockWidget(panel);
        delete panel;
    }
    VParts.clear();
    Labels.clear();
    WebBrowsers.clear();
}

QString TfGENEDASH::Direccion(int Indice) const
{
    if (Indice < 0 || Indice >= ListaVParts.size()) return QString();
    return ListaVParts.at(Indice).section(u'|', 1).trimmed();
}

void TfGENEDASH::ConstruirPaneles()
{
    // 1.
    ListaVParts.clear();
    const TIniFile ini(ArchivoINI);
    // 2.
    const QString paginas = ini.ReadString(SeccionUsuario(), kClavePaginas, QString());
    if (paginas.isEmpty()) return;
    for (const QString &elemento : paginas.split(kSeparadorElementos))
        if (!elemento.trimmed().isEmpty()) ListaVParts << elemento;

    // 3.
    const int margen = Escala(5);
    QFont fuente = FuenteAplicacion;
    if (fuente.pointSize() > 0) fuente.setPointSize(Escala(fuente.pointSize()));
    for (int i = 0; i < ListaVParts.size(); ++i) {
        auto *panel = new QDockWidget(MainDockSite);
        panel->setObjectName(QStringLiteral("VPart_") + QString::number(i));
        panel->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

        auto *titulo = new TLabel(panel);
        titulo->setObjectName(QStringLiteral("Label_") + QString::number(i));
        titulo->SetAutoSize(false);
        titulo->setFixedHeight(Escala(15));
        titulo->setFont(fuente);
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setText(ListaVParts.at(i).section(u'|', 0, 0).trimmed());
        titulo->setCursor(Qt::PointingHandCursor);
        titulo->SetHint(QStringLiteral("Ir a la dirección de la configuración inicial"));
        titulo->installEventFilter(this);
        // The title is the panel's handle: dragging it moves the panel.
        panel->setTitleBarWidget(titulo);

        auto *contenido = new QFrame(panel);
        contenido->setFrameStyle(QFrame::Panel | QFrame::Raised);
        auto *capa = new QVBoxLayout(contenido);
        capa->setContentsMargins(margen, 0, margen, margen);
        auto *navegador = new TWebBrowser(contenido);
        navegador->setObjectName(QStringLiteral("WebBrowser_") + QString::number(i));
        capa->addWidget(navegador);
        panel->setWidget(contenido);

        if (VParts.isEmpty())
            MainDockSite->addDockWidget(Qt::TopDockWidgetArea, panel);
        else
            MainDockSite->splitDockWidget(VParts.last(), panel, Qt::Horizontal);
        panel->show();
        VParts << panel;
        Labels << titulo;
        WebBrowsers << navegador;
    }

    // 4. A saved arrangement that does not fit leaves the panels in list order, sharing the width.
    const QByteArray disposicion = QByteArray::fromHex(ini.ReadString(SeccionUsuario(), kClaveDisposicion, QString()).toLatin1());
    if ((disposicion.isEmpty() || !MainDockSite->restoreState(disposicion)) && !VParts.isEmpty()) {
        const auto repartir = [this] {
            MainDockSite->resizeDocks(VParts, QList<int>(VParts.size(), std::max(1, width() / int(VParts.size()))),
                                      Qt::Horizontal);
        };
        repartir();
        // Again once the opening has brought the window from minimised to its normal size.
        QTimer::singleShot(0, this, repartir);
    }

    // 5.
    for (int i = 0; i < VParts.size(); ++i)
        if (!VParts.at(i)->isHidden()) WebBrowsers.at(i)->Navigate(Direccion(i));
}

void TfGENEDASH::RestablecerConfiguracionPreviaMiDashboardClick(QObject *)
{
    LiberarPaneles();
    ConstruirPaneles();
}

void TfGENEDASH::GuardarConfiguracion()
{
    TIniFile(ArchivoINI).WriteString(SeccionUsuario(), kClaveDisposicion,
                                     QString::fromLatin1(MainDockSite->saveState().toHex().toUpper()));
}

void TfGENEDASH::LabelClick(QObject *Sender)
{
    const QString nombre = Sender ? Sender->objectName() : QString();
    bool ok = false;
    const int indice = nombre.section(u'_', 1).toInt(&ok);
    // A label without a number of this dashboard names no panel.
    if (!ok || indice < 0 || indice >= WebBrowsers.size()) return;
    WebBrowsers.at(indice)->Navigate(Direccion(indice));
}

bool TfGENEDASH::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && Labels.contains(qobject_cast<TLabel *>(watched))) {
        auto *raton = static_cast<QMouseEvent *>(e);
        auto *etiqueta = static_cast<QWidget *>(watched);
        if (raton->button() == Qt::LeftButton && etiqueta->rect().contains(raton->position().toPoint()))
            LabelClick(watched);
        return false;
    }
    return TForm::eventFilter(watched, e);
}

void TfGENEDASH::AbrirMiDashboardClick(QObject *Sender)
{
    if (!fGENEINIC) return;
    QWidget *principal = generuti::FormularioPrincipal();
    fGENEINIC->AbrirMiDashboard(principal ? BuscarComponente(principal, QStringLiteral("MainMenu1"), true) : nullptr);
    MostrarMiDashboardClick(Sender);
}

void TfGENEDASH::CerrarMiDashboardClick(QObject *)
{
    if (fGENEDASH) fGENEDASH->Close();
}

void TfGENEDASH::GuardarConfiguracionActualMiDashboardClick(QObject *)
{
    if (fGENEDASH) fGENEDASH->GuardarConfiguracion();
}

void TfGENEDASH::OcultarMiDashboardClick(QObject *)
{
    if (fGENEDASH) Ventana(fGENEDASH)->showMinimized();
}

void TfGENEDASH::MostrarMiDashboardClick(QObject *)
{
    if (!fGENEDASH) return;
    // Its own restore brings a window of the MDI area back at its normal size.
    Ventana(fGENEDASH)->showNormal();
}

void RegistrarMiDashboard()
{
    RegistrarClaseFormulario<TfGENEDASH>(QStringLiteral("TfGENEDASH"));
    if (!fGENEINIC) return;
    auto &m = fGENEINIC->ManejadoresMiDashboard;
    m.AbrirMiDashboardClick = &TfGENEDASH::AbrirMiDashboardClick;
    m.CerrarMiDashboardClick = &TfGENEDASH::CerrarMiDashboardClick;
    m.GuardarConfiguracionActualMiDashboardClick = &TfGENEDASH::GuardarConfiguracionActualMiDashboardClick;
    m.OcultarMiDashboardClick = &TfGENEDASH::OcultarMiDashboardClick;
    m.MostrarMiDashboardClick = &TfGENEDASH::MostrarMiDashboardClick;
}
