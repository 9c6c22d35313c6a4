#pragma once
// TfGENECUSR: the personal configuration, an MDI child of five pages ("General", "Dashboard",
// "Diagnóstico", "Certificados", "Adicional"). Its values belong to the user of the operating
// system and live in the INI file's section "Configuración " + the login name; the kernel
// reads them at the next start, which "Aplicar" offers. The access key is the one setting of
// the suite's own user: it is checked against the stored hash and replaced by the new key's
// hash (GenecusrClaveAcceso.cpp). The dashboard's default items (GenecusrDashboard.cpp) are
// stored as title "|" address "·" each and shown as title " - " address.
#include "platform/ui/Form.h"
#include "platform/ui/OwnerDraw.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QTabWidget;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENECUSR;
}

class TfGENECUSR : public TForm
{
    Q_OBJECT
public:
    explicit TfGENECUSR(QObject *Owner = nullptr);
    ~TfGENECUSR() override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *PagGeneral = nullptr;
    QWidget *PagDashboard = nullptr;
    QWidget *PagDiagnostico = nullptr;
    QWidget *PagCertificados = nullptr;
    QWidget *PagAdicional = nullptr;
    TCheckBox *EditAnularModalidadCoat = nullptr;
    TComboBox *EditAspectoAplicacion = nullptr;
    TComboBox *EditMagnificacionAplicacion = nullptr;
    TComboBox *EditDimensionesVentanaPrincipal = nullptr;
    TComboBox *EditModalidadInterfazOperativa = nullptr;
    TCheckBox *ReinicializarValores = nullptr;
    TComboBox *EditSituacionInicialMiDashboard = nullptr;
    TListBox *EditCfgMiDashboardDefault = nullptr;
    TSpeedButton *pbSubir_Item = nullptr;
    TSpeedButton *pbBajar_Item = nullptr;
    TSpeedButton *pbEliminar_Item = nullptr;
    TSpeedButton *pbAgregar_Item = nullptr;
    TSpeedButton *pbRestablecer_CfgMiDashboardDefault = nullptr;
    TCheckBox *ForzarReinicioCfgMiDashboard = nullptr;
    TCheckBox *EditDiagnosticoConfiguracionRegistro = nullptr;
    TCheckBox *EditDiagnosticoComprobacionDLLs = nullptr;
    TCheckBox *EditDiagnosticoRealizacionBackupBD = nullptr;
    TCheckBox *EditDiagnosticoAgenteMSSQL = nullptr;
    TCheckBox *EditDiagnosticoPswMSSQL = nullptr;
    TEdit *EditCertificadoFirmaElectronica = nullptr;
    TComboBox *EditTipoUbicacionCertificado = nullptr;
    TEdit *EditCertificadoOrganismoTributario = nullptr;
    TSpeedButton *pbCambiarEstado2_ClaveAcceso = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbAplicar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    // Look, magnification and window size are enabled exactly when the traditional look is
    // not kept.
    Q_INVOKABLE void EditAnularModalidadCoatClick(QObject *Sender);
    void EditAspectoAplicacionDrawItem(QObject *Control, int Index, const QRect &Rect, TOwnerDrawState State);
    // Checks the window size, saves, offers the restart and closes the form.
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbSubir_ItemClick(QObject *Sender);
    Q_INVOKABLE void pbBajar_ItemClick(QObject *Sender);
    Q_INVOKABLE void pbEliminar_ItemClick(QObject *Sender);
    Q_INVOKABLE void pbAgregar_ItemClick(QObject *Sender);
    // Loads every value of the form again, dropping what was not saved.
    Q_INVOKABLE void pbRestablecer_CfgMiDashboardDefaultClick(QObject *Sender);
    Q_INVOKABLE void pbCambiarEstado2_ClaveAccesoClick(QObject *Sender);

    // The INI section of the user of the operating system.
    static QString SeccionUsuario();
    // The stored dashboard items as the list's lines, and the lines in stored form.
    static QStringList LineasDashboard(const QString &Almacenado);
    static QString DashboardAlmacenado(const QStringList &Lineas);
    // True when the window size is below 1280x720 (a text that is not "FullScreen"; width
    // and height read from its second word, a part that is not a number counting as 0).
    static bool DimensionesCriticas(const QString &Dimensiones);

private:
    void CargarValores();
    static QString LeerValor(const QString &Clave, const QString &Defecto);
    static void GrabarValor(const QString &Clave, const QString &Valor);
    void GrabarValores();

    Ui::TfGENECUSR *ui;
};
