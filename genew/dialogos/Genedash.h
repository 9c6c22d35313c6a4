#pragma once
// TfGENEDASH: "Mi Dashboard", an MDI child window that shows side by side the web pages the
// workstation user chose (INI key "CfgMiDashboardDefault" of the section "Configuración " + the
// user name: items "title|address" separated by "·"), each in a dock panel "VPart_" + i with
// its title "Label_" + i (a click brings the page back to its address) and its browser
// "WebBrowser_" + i. The panels are arranged by dragging them in MainDockSite; the arrangement
// (the dock layout's saved state) is kept as the hexadecimal INI value "CfgMiDashboard". A
// layout that cannot be restored (damaged, or of other panels) is ignored: the panels then dock
// in list order.
//
// Qt WebEngine is linked only by this unit's library (genew_dash), its tests and the program.
#include "platform/ui/Form.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QDockWidget;
class QMainWindow;
class TLabel;
class TWebBrowser;

class TfGENEDASH : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEDASH(QObject *Owner = nullptr);
    ~TfGENEDASH() override;

    // One line "title|address" per page.
    QStringList ListaVParts;
    QList<QDockWidget *> VParts;
    QList<TLabel *> Labels;
    QList<TWebBrowser *> WebBrowsers;
    // The dock site filling the form.
    QMainWindow *MainDockSite = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    Q_INVOKABLE void FormDestroy(QObject *Sender);
    Q_INVOKABLE void LabelClick(QObject *Sender);
    // Frees the panels and builds them again from the configuration.
    Q_INVOKABLE void RestablecerConfiguracionPreviaMiDashboardClick(QObject *Sender);
    // Writes the arrangement as "CfgMiDashboard".
    void GuardarConfiguracion();

    // The "Mi Dashboard" menu entries; each acts on the dashboard open at that moment and does
    // nothing without one (the opening excepted).
    static void AbrirMiDashboardClick(QObject *Sender);
    static void CerrarMiDashboardClick(QObject *Sender);
    static void GuardarConfiguracionActualMiDashboardClick(QObject *Sender);
    static void OcultarMiDashboardClick(QObject *Sender);
    static void MostrarMiDashboardClick(QObject *Sender);

    // The address of the line of a panel ("" for an index out of the list).
    QString Direccion(int Indice) const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void ConstruirPaneles();
    void LiberarPaneles();
};

// The dashboard open now, while there is one.
extern QPointer<TfGENEDASH> fGENEDASH;

// Makes the dashboard part of the program: its form class and the kernel's "Mi Dashboard"
// entries.
void RegistrarMiDashboard();
