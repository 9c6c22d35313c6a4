#pragma once
// TfODETLETI: "Listado de Etiquetas ODETTE", the Odette transport labels of a range of ODETTE
// records (made by the packing list's Odette label run) through the print engine: one row of
// its Temporal per printed label, with the Odette data identifiers, the VSP and AQP symbol
// pictures, the label date, a serial number and, for a dispatch-advice label, the delivery note,
// its customer and the customer's order reference. A format of the type "Etiqueta ODETTE"
// prints them, or the customer's own one when its instructions name it.
//
// The serial numbers come from the EDI parameters' label counter (PARAODET.ContadorEtiquetas),
// read and stored back under the same named lock the Odette run takes, so two workstations
// never print one serial.
//
// The packing list sets PresetListadoEtiquetasOdette before opening it; with the kernel's
// ImprimirDirectamente the form lists at once, without preview or dialogs, and closes.
//
// Files: ODETLETI.cpp (controls, presets, checks, the run), ODETLETI.ui, ODETLETIFilas.cpp
// (the rows), SimbolosOdette.qrc (the two symbol pictures).
#include "platform/ui/Form.h"

#include <QImage>
#include <QString>

class QCheckBox;
class QLineEdit;
class TComboBox;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfODETLETI;
}

// The label codes and the send date a form that opens the listing gives it; used at creation
// when either code is not empty, and the codes are then emptied.
struct TPresetListadoEtiquetasOdette
{
    QString DesdeCodigo, HastaCodigo, FechaEnvio;
};
extern TPresetListadoEtiquetasOdette PresetListadoEtiquetasOdette;

// The named lock under which the label counter is read and stored.
QString BloqueoEtiquetasOdette();

class TfODETLETI : public TForm
{
    Q_OBJECT
public:
    explicit TfODETLETI(QObject *Owner = nullptr);
    ~TfODETLETI() override;

    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeCodigo = nullptr, *HastaCodigo = nullptr, *NumeroEtiquetas = nullptr, *NumeroCopias = nullptr;
    TComboBox *FechaEnvio = nullptr;
    QCheckBox *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QImage BMPSimboloVSP, BMPSimboloAQP;
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    bool ValidacionDatosOK();

    // ---- The rows (ODETLETIFilas.cpp)
    // Fills the engine's header table; the label counter is taken and stored under the lock.
    void RellenarEtiquetas(TfGENELIMP &Motor);

private:
    void RellenarEtiqueta(TKRMTable *Cabecera, TDataSet *Registro, int Serie, const QString &TipoContador,
                          const QString &DireccionRemitente);
    void FormCreate();
    void MensajeEstado(const QString &Texto);
    Ui::TfODETLETI *ui;
};
