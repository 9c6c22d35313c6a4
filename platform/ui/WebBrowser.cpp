/*
 * Wraps a web view in a plain widget and connects it to the program through callbacks, a message
 * channel and a local URL scheme. The constructor either builds the view or, where Chromium cannot
 * start, a notice; m_vista then stays null, and the methods that need the view test it first. Page
 * messages go from the injected script through the channel to the bridge object and on to
 * OnWebMessageReceived. Local pages need the scheme registered first, then a host mapped to a
 * folder, then Navigate. The host table and the scheme flag are shared by all browsers in the
 * process.
 */
#include "platform/ui/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMutex>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <memory>

#include <unistd.h>

namespace {

const QString kEnBlanco = QStringLiteral("about:blank");

// A page whose console messages are the page's own business.
class TPaginaSilenciosa : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

// A function, not a static object: the scheme is registered from static initialisers too.
QByteArray kEsquemaNombre()
{
    return QByteArrayLiteral("krmlocal");
}
// Set once by RegistrarEsquemaLocal; until then no handler is installed and no folder can be
// mapped.
bool esquemaRegistrado = false;

// Host name (lower case) → folder whose files the local scheme serves.
QMutex mutexCarpetas;
// Callers hold mutexCarpetas while they use the table, as the reference returned gives no
// protection of its own.
QHash<QString, QString> &CarpetasLocales()
{
    static QHash<QString, QString> carpetas;
    return carpetas;
}

// The type follows the last suffix without regard to case: "Informe.HTM" is served as text/html,
// and an unlisted suffix as plain bytes.
QByteArray TipoContenido(const QString &Nombre)
{
    const QString ext = QFileInfo(Nombre).suffix().toLower();
    if (ext == QLatin1String("html") || ext == QLatin1String("htm")) return "text/html";
    if (ext == QLatin1String("css")) return "text/css";
    if (ext == QLatin1String("js")) return "text/javascript";
    if (ext == QLatin1String("png")) return "image/png";
    if (ext == QLatin1String("svg")) return "image/svg+xml";
    return "application/octet-stream";
}

// Answers the local scheme from the mapped folders: only a file directly inside its host's
// folder, never a path that climbs out of it.
class TServidorLocal : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        QString carpeta;
        {
            // The lock covers only the lookup; the folder name is copied out, so no file is opened
            // while the mutex is held.
            QMutexLocker l(&mutexCarpetas);
            carpeta = CarpetasLocales().value(url.host().toLower());
        }
        const QString nombre = url.path().mid(1);
        if (carpeta.isEmpty() || nombre.isEmpty() || nombre.contains(u'/') || nombre.contains(u'\\')
            || nombre == QLatin1String("..") || nombre == QLatin1String(".")) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The file is a child of the job because reply() reads from it after this method returns;
        // it is deleted together with the job.
        auto *archivo = new QFile(QDir(carpeta).filePath(nombre), job);
        if (!archivo->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(TipoContenido(nombre), archivo);
    }
};

// The page side of the messages: window.chrome.webview.postMessage over Qt WebChannel; what is
// posted before the channel is up waits for it.
QString GuionMensajes()
{
    QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString canal;
    if (f.open(QIODevice::ReadOnly)) canal = QString::fromUtf8(f.readAll());
    // Qt's channel library goes first, since the function after it uses QWebChannel. Each message
    // is turned into JSON text at once, so postMessage({a: 1}) arrives as {"a":1}, and later
    // changes to the object do not alter a queued message. The queue is sent in posting order once
    // krmHost is known. The first test keeps a second run from replacing a bridge already in
    // place.
    return canal + QStringLiteral(R"JS(
(function () {
  if (window.chrome && window.chrome.webview) return;
  var cola = [], host = null;
  window.chrome = window.chrome || {};
  window.chrome.webview = {
    postMessage: function (m) {
      var t = JSON.stringify(m);
      if (host) host.postMessage(t); else cola.push(t);
    }
  };
  if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
  new QWebChannel(qt.webChannelTransport, function (c) {
    host = c.objects.krmHost;
    for (var i = 0; i < cola.length; ++i) host.postMessage(cola[i]);
    cola = [];
  });
})();
)JS");
}

void InstalarServidorLocal(QWebEngineProfile *perfil)
{
    // Browsers whose pages share a profile also share its handler, so only the first one installs
    // it.
    if (!esquemaRegistrado || perfil->urlSchemeHandler(kEsquemaNombre())) return;
    // The profile owns the handler, which can thus outlive the browser that installed it.
    perfil->installUrlSchemeHandler(kEsquemaNombre(), new TServidorLocal(perfil));
}

} // namespace

void TWebBrowser::RegistrarEsquemaLocal()
{
    if (esquemaRegistrado) return;
    QWebEngineUrlScheme esquema(kEsquemaNombre());
    // Host syntax makes the part after the two slashes a host name, which is the key
    // requestStarted looks up.
    esquema.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    esquema.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme
                     | QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
    // WebEngine takes schemes only before the application object exists, and the flags cannot be
    // changed afterwards.
    QWebEngineUrlScheme::registerScheme(esquema);
    esquemaRegistrado = true;
}

bool TWebBrowser::EsquemaLocalRegistrado()
{
    return esquemaRegistrado;
}

QString TWebBrowser::EsquemaLocal()
{
    return QString::fromLatin1(kEsquemaNombre());
}

bool TWebBrowser::SetVirtualHostNameToFolderMapping(const QString &Host, const QString &Folder)
{
    if (!m_vista || !esquemaRegistrado || Host.trimmed().isEmpty()) return false;
    InstalarServidorLocal(m_vista->page()->profile());
    QMutexLocker l(&mutexCarpetas);
    // The host is stored trimmed and in lower case, the form the lookups use: " Informes " becomes
    // "informes". Mapping the same host again replaces its folder for every browser. The absolute
    // path keeps the mapping valid if the working directory changes.
    CarpetasLocales().insert(Host.trimmed().toLower(), QDir(Folder).absolutePath());
    return true;
}

void TWebBrowser::NavigateToString(const QString &Html)
{
    if (m_vista) m_vista->setHtml(Html, QUrl(kEnBlanco));
}

void TWebBrowser::ExecuteScript(const QString &Script, std::function<void(const QVariant &)> Callback)
{
    if (!m_vista) return;
    // The result arrives later, through the event loop, so whatever Callback captures must still
    // exist then.
    if (Callback) m_vista->page()->runJavaScript(Script, Callback);
    else m_vista->page()->runJavaScript(Script);
}

double TWebBrowser::ZoomFactor() const
{
    return m_vista ? m_vista->zoomFactor() : 1.0;
}

void TWebBrowser::SetZoomFactor(double Factor)
{
    // Zero and negative factors are ignored and the current zoom stays.
    if (m_vista && Factor > 0) m_vista->setZoomFactor(Factor);
}

void TWebBrowser::SetDefaultContextMenusEnabled(bool Enabled)
{
    if (m_vista) m_vista->setContextMenuPolicy(Enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

bool TWebBrowser::PrintToPdf(const QString &FilePath)
{
    if (!m_vista) return false;
    // Margins of 12 mm on each side leave 186 by 273 mm of the 210 by 297 mm sheet. The call
    // returns before the file is written, so true means only that the work has begun.
    m_vista->page()->printToPdf(FilePath, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    return true;
}

void TWebBrowser::PrintWithDialog()
{
    if (!m_vista) return;
    // The printer lives on the heap because printing goes on after this method returns; it is
    // deleted on cancel or when printFinished arrives.
    auto *impresora = new QPrinter(QPrinter::HighResolution);
    QPrintDialog dialogo(impresora, this);
    if (dialogo.exec() != QDialog::Accepted) {
        delete impresora;
        return;
    }
    // The handler has to disconnect itself, but its connection is known only after connect
    // returns, hence the shared holder. Without the disconnect, the next print would run this
    // handler again and delete the same printer twice.
    auto conexion = std::make_shared<QMetaObject::Connection>();
    *conexion = connect(m_vista, &QWebEngineView::printFinished, this, [impresora, conexion](bool) {
        QObject::disconnect(*conexion);
        delete impresora;
    });
    m_vista->print(impresora);
}

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // The early return leaves the view, channel and bridge null, and the notice fills the layout
    // in their place.
    if (!NavegadorDisponible()) {
        m_aviso = new QLabel(TextoNavegadorNoDisponible(), this);
        m_aviso->setObjectName(QStringLiteral("AvisoNavegador"));
        m_aviso->setAlignment(Qt::AlignCenter);
        m_aviso->setWordWrap(true);
        capa->addWidget(m_aviso);
        return;
    }
    m_vista = new QWebEngineView(this);
    // The page is replaced before anything else is attached: the PDF signal, the channel and the
    // script below belong to this page object and would not follow a later change of page.
    m_vista->setPage(new TPaginaSilenciosa(m_vista));
    capa->addWidget(m_vista);
    connect(m_vista, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (OnNavigateComplete) OnNavigateComplete(this, ok);
    });
    connect(m_vista->page(), &QWebEnginePage::pdfPrintingFinished, this, [this](const QString &, bool ok) {
        if (OnPrintToPdfCompleted) OnPrintToPdfCompleted(this, ok);
    });
    // A handler set by the program replaces the dialog; it can still call PrintWithDialog itself.
    connect(m_vista, &QWebEngineView::printRequested, this, [this] {
        if (OnPrintRequested) OnPrintRequested(this);
        else PrintWithDialog();
    });
    // The page's messages, through a channel object that offers nothing but postMessage.
    m_puente = new TPuenteMensajesWeb(this);
    // OnWebMessageReceived is looked up for each message, so it may be set or changed after
    // construction.
    m_puente->AlRecibir = [this](const QString &json) {
        if (OnWebMessageReceived) OnWebMessageReceived(this, json);
    };
    m_canal = new QWebChannel(this);
    // The name must match c.objects.krmHost in the injected script, or messages would find no
    // receiver.
    m_canal->registerObject(QStringLiteral("krmHost"), m_puente);
    m_vista->page()->setWebChannel(m_canal);
    QWebEngineScript guion;
    guion.setName(QStringLiteral("krmMensajes"));
    // Running at document creation puts postMessage in place before the page's own scripts; the
    // main world makes it visible to them, as other worlds have separate script objects.
    guion.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guion.setWorldId(QWebEngineScript::MainWorld);
    // Only the top page gets the script; frames inside it are given no postMessage.
    guion.setRunsOnSubFrames(false);
    guion.setSourceCode(GuionMensajes());
    m_vista->page()->scripts().insert(guion);
    InstalarServidorLocal(m_vista->page()->profile());
}

TWebBrowser::~TWebBrowser() = default;

bool TWebBrowser::NavegadorDisponible()
{
    // The effective user counts, so a program started by another user but running with root's
    // rights is treated as root.
    if (geteuid() != 0) return true;
    // An unset or non-numeric variable reads as 0, which leaves the sandbox on and the answer to
    // the flag test below.
    if (qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0) return true;
    return qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

QString TWebBrowser::TextoNavegadorNoDisponible()
{
    return QStringLiteral("El navegador integrado no puede funcionar con el usuario root del sistema. "
                          "Inicie el programa con otro usuario para ver esta página.");
}

QString TWebBrowser::DireccionSegura(const QString &URL)
{
    // Strict parsing rejects malformed text instead of repairing it. "servidor/pagina" has no host
    // and gives the blank page, as does a file address without one; an ftp address has a host but
    // fails the scheme test.
    const QUrl direccion(URL.trimmed(), QUrl::StrictMode);
    if (!direccion.isValid() || direccion.host().isEmpty()) return kEnBlanco;
    const QString esquema = direccion.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) return kEnBlanco;
    return direccion.toString();
}

void TWebBrowser::Navigate(const QString &URL)
{
    if (!m_vista) return;
    // A page of a mapped local folder is shown as it is; anything else goes through the check.
    const QUrl local(URL.trimmed(), QUrl::StrictMode);
    // QUrl keeps the scheme in lower case, so a direct comparison is enough. A local address whose
    // host is not mapped falls through to DireccionSegura, which turns it into the blank page
    // because its scheme is neither http nor https.
    if (local.isValid() && local.scheme() == EsquemaLocal()) {
        QMutexLocker l(&mutexCarpetas);
        if (CarpetasLocales().contains(local.host().toLower())) {
            // Released before loading, because requestStarted takes the same mutex to answer the
            // request.
            l.unlock();
            m_vista->load(local);
            return;
        }
    }
    m_vista->load(QUrl(DireccionSegura(URL)));
}

QString TWebBrowser::LocationURL() const
{
    if (!m_vista) return QString();
    return m_vista->url().toString();
}

QString TWebBrowser::LocationName() const
{
    return m_vista ? m_vista->title() : QString();
}
