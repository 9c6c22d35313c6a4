#pragma once
// TfFACTLEEN: "Listado de Etiquetas de Envío", the shipping labels of a range of delivery notes
// through the print engine: one label per package of a note, per package of a line, per unit
// of a line, or a fixed number per note. Each label is one row of the engine's Temporal; the
// carrier's instructions may name the format of its labels ("ImpresoEtiquetaEnvio").
//
// Callers preset the note range (DesdeAlbaranEtiquetasEnvio, HastaAlbaranEtiquetasEnvio) and
// open the form by class; with the kernel's ImprimirDirectamente the form lists at once,
// without preview or dialogs, and closes. EtiquetasEnvioImpresora ("PDF:" + a path) sends the
// next run to a printer of its own.
//
// Typed ranges reach SQL only as the integers and dates they were checked to be.
#include "platform/ui/Form.h"

#include <QString>

class QRadioButton;
class TCheckBox;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfFACTLEEN;
}

extern int DesdeAlbaranEtiquetasEnvio;  // 0 = no preset
extern int HastaAlbaranEtiquetasEnvio;
extern QString EtiquetasEnvioImpresora;  // the printer of the next run; reset when the form closes

class TfFACTLEEN : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTLEEN(QObject *Owner = nullptr);
    ~TfFACTLEEN() override;

    static QString TituloPrograma() { return QStringLiteral("Listado de Etiquetas de Envío"); }

    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeAlbaran = nullptr, *HastaAlbaran = nullptr, *DesdeCliente = nullptr, *HastaCliente = nullptr,
          *DesdeFecha = nullptr, *HastaFecha = nullptr, *CantidadEtiquetas = nullptr;
    QRadioButton *PorBultosAlbaran = nullptr, *PorBultosLinea = nullptr, *PorCantidad = nullptr, *PorCantidadFija = nullptr;
    TCheckBox *VisualizacionPrevia = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;

    bool Listando = false;
    TfGENELIMP *Motor = nullptr;

    void pbListarClick(QObject *Sender);
    void pbSalirClick(QObject *Sender);
    void PorBultosAlbaranClick(QObject *Sender);
    // The checks of the selection, warning as they go; false lists nothing.
    bool ValidarCriterios();
    // The label rows of the selection into the engine's Temporal.
    void CrearEtiquetas();
    // The definition text of the label table.
    static QString ScriptTemporal();

private:
    void FormCreate();
    Ui::TfFACTLEEN *ui;
};
