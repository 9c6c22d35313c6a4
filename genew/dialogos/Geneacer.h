#pragma once
// TfGENEACER: the about box. A narrow modal window with the program's title, its version and
// build date, the product's and the maker's logos (links to their web sites), the maker's name
// and tax identification, the support mailbox and a button to the remote-support page.
//
// Settings of the INI section "Configuración": "DireccionWebProducto" and
// "DireccionWebFabricante" (both by default the main window's web address), "NombreFabricante"
// and "CIFFabricante"; the support mailbox and the remote-support page are the kernel's.
// Every address opens through the desktop (AbrirConProgramaDelUsuario).
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class TLabel;
class TPanel;
namespace Ui {
class TfGENEACER;
}

class TfGENEACER : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEACER(QObject *Owner = nullptr);
    ~TfGENEACER() override;

    QLabel *Image1 = nullptr;
    TLabel *NombreProducto = nullptr;
    TLabel *Version = nullptr;
    QPushButton *Button1 = nullptr;
    TPanel *PanelLogo = nullptr;
    QLabel *ImageLogo = nullptr;
    TPanel *Panel2 = nullptr;
    QLabel *LogoDorvantix = nullptr;
    QLabel *LogoDorvantixDark = nullptr;
    TLabel *DireccionEMail = nullptr;
    // The current year and the maker's name.
    TLabel *Copyright = nullptr;
    TLabel *CIF = nullptr;

    // "WHQ" when the executable's path holds a folder "WHQ", otherwise "ERP".
    static QString PalabraProducto(const QString &RutaEjecutable);
    // The version text for an executable: "Pralix " + product word + " 26 DeCA - (" + the
    // file's date and time in the regional short formats + ")".
    static QString TextoVersion(const QString &RutaEjecutable);
    // The web sites of the product and of the maker.
    static QString DireccionWebProducto();
    static QString DireccionWebFabricante();

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void DireccionEMailClick(QObject *Sender);
    // The year label, CIF and the maker's logo: the maker's web site.
    Q_INVOKABLE void CopyrightClick(QObject *Sender);
    Q_INVOKABLE void ImageLogoClick(QObject *Sender);
    Q_INVOKABLE void LogoDorvantixClick(QObject *Sender);
    Q_INVOKABLE void Button1Click(QObject *Sender);

    // Hands the clicks of the linked pictures and labels to their handlers.
    bool EventoEnlace(QObject *Enlace, QEvent *e);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    Ui::TfGENEACER *ui;
};

extern TfGENEACER *fGENEACER;
