#include "platform/ui/WebBrowser.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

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

} // namespace

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    if (!NavegadorDisponible()) {
        m_aviso = new QLabel(TextoNavegadorNoDisponible(), this);
        m_aviso->setObjectName(QStringLiteral("AvisoNavegador"));
        m_aviso->setAlignment(Qt::AlignCenter);
        m_aviso->setWordWrap(true);
        capa->addWidget(m_aviso);
        return;
    }
    m_vista = new QWebEngineView(this);
    m_vista->setPage(new TPaginaSilenciosa(m_vista));
    capa->addWidget(m_vista);
    connect(m_vista, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (OnNavigateComplete) OnNavigateComplete(this, ok);
    });
}

TWebBrowser::~TWebBrowser() = default;

bool TWebBrowser::NavegadorDisponible()
{
    if (geteuid() != 0) return true;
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
    const QUrl direccion(URL.trimmed(), QUrl::StrictMode);
    if (!direccion.isValid() || direccion.host().isEmpty()) return kEnBlanco;
    const QString esquema = direccion.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) return kEnBlanco;
    return direccion.toString();
}

void TWebBrowser::Navigate(const QString &URL)
{
    if (m_vista) m_vista->load(QUrl(DireccionSegura(URL)));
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
