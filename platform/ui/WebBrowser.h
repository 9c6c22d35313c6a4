#pragma once
// TWebBrowser: a control that shows one web page, over Qt WebEngine (Chromium). Navigate loads
// an address; an address that is not a web address (http or https, or "about:blank") shows the
// blank page instead. The page's console messages stay out of the program's output.
//
// Chromium refuses to run as the system's root user with its sandbox on; there the control
// shows a notice saying so instead of the page (the sandbox is turned off with the environment
// variable QTWEBENGINE_DISABLE_SANDBOX=1 or the flag "--no-sandbox" in
// QTWEBENGINE_CHROMIUM_FLAGS).
//
// Pages the program writes can be served from a folder under a host name of the local scheme
// ("krmlocal://host/file"), answered inside the process with no network listener; the scheme
// is registered before the application object (RegistrarEsquemaLocal). Such pages post
// messages to the program with window.chrome.webview.postMessage(value) (over Qt WebChannel),
// which reach OnWebMessageReceived as the value's JSON text.
//
// Only this unit includes the WebEngine headers; the program that uses it sets
// Qt::AA_ShareOpenGLContexts before it makes its application object.
#include <QString>
#include <QWidget>

#include <QVariant>

#include <functional>

class QLabel;
class QWebChannel;
class QWebEngineView;

// The object a page's messages arrive at (window.chrome.webview.postMessage).
class TPuenteMensajesWeb : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    std::function<void(const QString &Json)> AlRecibir;
public slots:
    void postMessage(const QString &Json)
    {
        if (AlRecibir) AlRecibir(Json);
    }
};

class TWebBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit TWebBrowser(QWidget *parent = nullptr);
    ~TWebBrowser() override;

    void Navigate(const QString &URL);
    // The address shown now ("about:blank" for the blank page), empty before any navigation.
    QString LocationURL() const;
    QString LocationName() const;
    // Whether the page can be shown here (see above), and the notice shown otherwise.
    static bool NavegadorDisponible();
    static QString TextoNavegadorNoDisponible();
    // The address Navigate loads for a text: the text when it is a web address, otherwise
    // "about:blank".
    static QString DireccionSegura(const QString &URL);

    // Called when a page has loaded (true) or failed to load (false).
    std::function<void(QObject *Sender, bool Ok)> OnNavigateComplete;

    // Whether the page view exists (it does not where the notice above is shown).
    bool WebViewCreated() const { return m_vista != nullptr; }
    // Shows a page given as text (its links resolve against "about:blank").
    void NavigateToString(const QString &Html);
    // Runs a script in the page; Callback, when given, receives its result.
    void ExecuteScript(const QString &Script, std::function<void(const QVariant &)> Callback = {});
    double ZoomFactor() const;
    void SetZoomFactor(double Factor);
    void SetDefaultContextMenusEnabled(bool Enabled);
    // Starts writing the page to a PDF file (A4); false when there is no page view.
    // OnPrintToPdfCompleted tells how it ended.
    bool PrintToPdf(const QString &FilePath);
    std::function<void(QObject *Sender, bool IsSuccessful)> OnPrintToPdfCompleted;
    // The page asked to be printed (window.print()): the print dialog, then the printer.
    std::function<void(QObject *Sender)> OnPrintRequested;
    void PrintWithDialog();
    // A message the page posted, as JSON text.
    std::function<void(QObject *Sender, const QString &Json)> OnWebMessageReceived;

    // The local scheme (see above): registered before the application object exists.
    static void RegistrarEsquemaLocal();
    static bool EsquemaLocalRegistrado();
    static QString EsquemaLocal();
    // Serves the files directly inside Folder as "krmlocal://" + Host + "/" + name; false when
    // the scheme is not registered or there is no page view.
    bool SetVirtualHostNameToFolderMapping(const QString &Host, const QString &Folder);

private:
    QWebEngineView *m_vista = nullptr;
    QWebChannel *m_canal = nullptr;
    TPuenteMensajesWeb *m_puente = nullptr;
    QLabel *m_aviso = nullptr;
};
