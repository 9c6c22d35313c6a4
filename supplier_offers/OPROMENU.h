#pragma once
// TfOPROMENU: the program's main window "Ofertas de Proveedores", the parent of every module
// window (MDI). Its first show starts the program: the core data module, the login, the right to
// the program, the company table and the user's first company. Activating a company closes the
// module windows, switches the company database, sets the title and creates the data modules
// anew; its menu opens the programs, changes the company and gives help.
//
// Files: OPROMENU.cpp (the window, its start-up and the company activation), OPROMENUMenu.cpp
// (the menu and the opening of programs), OPROMENUAyuda.cpp (help, about box, web label,
// window arrangement) and OPROMENUFormularios.cpp (the form classes opened by class name).
#include "platform/ui/Form.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QMdiArea;
class TKRMTable;
class TMainMenu;
class TMenuItem;
namespace Ui {
class TfOPROMENU;
}

class TfOPROMENU : public TForm
{
    Q_OBJECT
public:
    explicit TfOPROMENU(QObject *Owner = nullptr);
    ~TfOPROMENU() override;

    // Components the kernel finds by name.
    TMainMenu *MainMenu1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *ImagenKRM = nullptr;
    QLabel *ImagenLogotipo = nullptr;
    QLabel *IrAPaginaWeb = nullptr;
    // EMPRESA of the general database.
    TKRMTable *Empresa = nullptr;
    // The area of the module windows.
    QMdiArea *AreaMDI = nullptr;

    // Menu items the window's own code refers to.
    TMenuItem *Aplicacion = nullptr;
    TMenuItem *CambioEmpresa1 = nullptr;
    TMenuItem *ConfiguracionPersonal = nullptr;
    TMenuItem *ConsultasSQL1 = nullptr;
    TMenuItem *Salir1 = nullptr;
    TMenuItem *Ventana1 = nullptr;
    TMenuItem *OrganizarIconos1 = nullptr;
    TMenuItem *Ayuda1 = nullptr;
    TMenuItem *IndicedeAyuda = nullptr;
    TMenuItem *AyudadeMenu = nullptr;
    TMenuItem *Ayudade = nullptr;
    TMenuItem *AccesoSoporteRemoto = nullptr;
    TMenuItem *EnvioEMailASoporte = nullptr;
    TMenuItem *LoNuevoDeMenu = nullptr;
    TMenuItem *AcercadeMenu = nullptr;

    // The program title, taken from the caption at creation: the key of the user's rights to
    // the program, of its translated title and of its menu personalisation.
    QString TituloForm;
    // The next activation opens the user's initial programs.
    bool ActivarProgramasIniciales = true;

    // ---- The window and the company (OPROMENU.cpp) ---------------------------------------
    void FormCreate(QObject *Sender);
    // The start-up with the window as sender (once); without sender only the configuration,
    // the size and the enabling of the company change and the SQL queries.
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    // The core data module and, with an active company, the area data modules.
    void CrearModulosDatos();
    // Activates the company of CodigoEmpresaActual; leaves it at 0 when the user may not use it.
    void ActivarEmpresa();
    // Lets the user choose one of his companies into CodigoEmpresaActual (unchanged when none).
    void ElegirEmpresa();
    Q_INVOKABLE void CambioEmpresa1Click(QObject *Sender);
    // Repaints the active module window when the active window changes.
    void RefrescarHijoActivo();

    // ---- The menu (OPROMENUMenu.cpp) -------------------------------------------------------
    // Opens the program of a menu item when the user has the right to it: the access title is
    // the item's caption path; an open window of the form name is brought forward.
    void AbrirProgramaMenu(const QString &Clase, QObject *Sender, const QString &NombreForm);
    // The form class an item opens (empty for items that open none).
    QString ClaseItemMenu(const TMenuItem *Item) const;
    // Items whose form class is not part of the program are disabled, with the hint that the
    // function is not available yet.
    void ActualizarDisponibilidadMenu();
    // The active module window's menu is merged into the main menu by group index (the
    // window's groups 0, 1 and 9 replace "&Aplicación", the working menus and "&Ayuda").
    void MezclarMenuHijoActivo();
    Q_INVOKABLE void SetOpcionesMenu();
    Q_INVOKABLE void ConfiguracionPersonalClick(QObject *Sender);
    Q_INVOKABLE void SalirAplicacion(QObject *Sender);
    Q_INVOKABLE void OrganizarIconos1Click(QObject *Sender);
    Q_INVOKABLE void AccesoSoporteRemotoClick(QObject *Sender);
    Q_INVOKABLE void EnvioEMailASoporteClick(QObject *Sender);
    Q_INVOKABLE void LoNuevodeMenuClick(QObject *Sender);

    // ---- Help, about box, web label (OPROMENUAyuda.cpp) ------------------------------------
    Q_INVOKABLE void Ayuda1Click(QObject *Sender);
    Q_INVOKABLE void IndicedeAyudaClick(QObject *Sender);
    Q_INVOKABLE void AyudadeMenuClick(QObject *Sender);
    Q_INVOKABLE void AyudadeClick(QObject *Sender);
    Q_INVOKABLE void AcercadeMenuClick(QObject *Sender);
    Q_INVOKABLE void IrAPaginaWebClick(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void FormResize(QObject *Sender);
    // F1 goes to the help of the active module window while there is one, else to the
    // program's help.
    void AsignarAtajoAyuda();
    // Asks the top-level window of exactly that title to close, when there is one.
    static void CerrarVentanaPorTitulo(const QString &Titulo);
    // The help page of a help number: the address of the INI key "DireccionAyuda" (section
    // "Configuración"), with "$NumeroAyuda" replaced by the number, opened in the user's
    // browser; without address the user is told that no help is installed.
    static void MostrarAyuda(const QString &NumeroAyuda);
    // Registers the user dashboard; set by the program's entry point, which links its library.
    static std::function<void()> &RegistroMiDashboard();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Registers the form classes that other units and the menu open by class name.
    static void RegistrarClasesFormulario();
    void CrearMenu();
    // Login, program right, company table and first company; false when the program must end
    // (the message has been given).
    bool Arrancar();
    bool AbrirTablaEmpresa();
    // The ending of the program at start.
    void TerminarAplicacion();
    // The background picture, the information picture and the web label over the module area.
    void ColocarImagenes();

    Ui::TfOPROMENU *ui;
    // The form class of each program item.
    QHash<const TMenuItem *, QString> m_clasesMenu;
    bool m_mostrado = false;
    bool m_arrancado = false;
};

// The main window, from its creation to its destruction.
extern TfOPROMENU *fOPROMENU;
