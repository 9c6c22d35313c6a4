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
// Only this unit includes the WebEngine headers; the program that uses it sets
// Qt::AA_ShareOpenGLContexts before it makes its application object.
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QWebEngineView;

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

private:
    QWebEngineView *m_vista = nullptr;
    QLabel *m_aviso = nullptr;
};
