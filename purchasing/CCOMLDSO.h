#pragma once
// TfCCOMLDSO: the material-request document listing ("Listado de Documento de Solicitud de
// Material"). It writes the chosen requests (SOLIMAT) into the print engine's header table
// Temporal and their lines (LSOLIMAT) into LTemporal, and lets the engine print, preview or
// write them as a PDF file in a print format of the document type "Solicitud Material".
// Callers that print without a user set the presets below, open the form, set
// ImpresoraIncondicional to "PDF:" + a path, clear VisualizacionPrevia and call pbListarClick.
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

class TCheckBox;
class TDataSet;
class TDBLookupComboBox;
class TEdit;
class TfGENELIMP;
class TKRMDataSource;
class TKRMTable;
class TPanel;
class TSpeedButton;
class TStatusBar;
namespace Ui {
class TfCCOMLDSO;
}

// Presets a caller sets before opening the form; they apply when one of the two numbers is
// not 0, and the form's creation puts both numbers back to 0.
extern int ListadoSolicitudDesdeNumero;
extern int ListadoSolicitudHastaNumero;
extern TDateTime ListadoSolicitudDesdeFecha;
extern TDateTime ListadoSolicitudHastaFecha;
extern int ListadoSolicitudDesdeOperario;
extern int ListadoSolicitudHastaOperario;

class TfCCOMLDSO : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMLDSO(QObject *Owner = nullptr);
    ~TfCCOMLDSO() override;

    // ---- Components
    TKRMTable *Solicitud = nullptr;   // SOLIMAT, filtered by SolicitudFilterRecord
    TKRMTable *LSolicitud = nullptr;  // LSOLIMAT
    TKRMTable *Impreso = nullptr;     // IMPRESO
    TKRMDataSource *DSImpreso = nullptr;
    TKRMTable *Proveedor = nullptr;   // PROVEEDR
    TKRMTable *Articulo = nullptr;    // ARTICULO
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeSolicitud = nullptr;
    TEdit *HastaSolicitud = nullptr;
    TEdit *DesdeOperario = nullptr;
    TEdit *HastaOperario = nullptr;
    TEdit *DesdeFechaSolicitud = nullptr;
    TEdit *HastaFechaSolicitud = nullptr;
    TCheckBox *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr;
    TSpeedButton *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // Empty, or the device the engine must use ("PDF:" + path: that PDF file).
    QString ImpresoraIncondicional;
    // A listing is running: a second one does not start and the form does not close.
    bool Listando = false;
    bool DetallarRutaEnOferta = false;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // A request passes when its operator and its date lie within the boxes' ranges.
    void SolicitudFilterRecord(TDataSet *DataSet, bool &Accept);

    // The default date range of a day's year: "1/1/" and "31/12/" followed by the year's last
    // two digits written as a number (2026 gives "1/1/26", 2005 "1/1/5").
    static void FechasPorDefecto(TDateTime Hoy, QString &Desde, QString &Hasta);
    // The two "Tabla Temporal" scripts of the engine's tables.
    static QString DefinicionTablaCabeceras();
    static QString DefinicionTablaLineas();

private:
    bool DatosListadoOK();
    void GenerarCabecerasSolicitudes(TfGENELIMP &Motor);
    void GenerarLineasSolicitud(TfGENELIMP &Motor, int NumeroSolicitud);
    void AsignarResponsabilidad(TKRMTable *Temporal, int NumeroSolicitud);

    Ui::TfCCOMLDSO *ui;
};
