#pragma once
// TfCALILETI: "Listado de Etiquetas de Inspecciones". For every inspection report (INSPECC) of
// the chosen ranges it writes one label row into the print engine's Temporal: the quantity of
// the chosen kinds of parts, the number of copies (typed, or the good parts), the lot, article,
// version and account of the inspected goods (a manufacturing order's stock movement, a
// goods receipt's line; a purchase-order line has none) and the delivery date; the engine
// prints each row as many times as its copies, in an "Etiqueta Recepcion" or "Etiqueta
// Operacion" format.
//
// The report range reaches SQL as the whole numbers it was checked to be, the document range
// as quoted literals, and a reference's parts only as whole numbers.
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TComboBox;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCALILETI;
}

// The presets of the next opening: the report and document ranges, taken and cleared at
// creation when either report number is not empty, and the kind of label ("Recepcion", or
// anything else for manufacturing orders), read and kept.
extern QString InformeDesdeEtiquetas;
extern QString InformeHastaEtiquetas;
extern QString DocumentoDesdeEtiquetas;
extern QString DocumentoHastaEtiquetas;
extern QString TipoEtiquetaListado;

class TfCALILETI : public TForm
{
    Q_OBJECT
public:
    explicit TfCALILETI(QObject *Owner = nullptr);
    ~TfCALILETI() override;

    static QString TituloPrograma();
    static QString ScriptTemporal();

    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeInforme = nullptr, *HastaInforme = nullptr, *DesdeDocumento = nullptr, *HastaDocumento = nullptr;
    TComboBox *NumeroCopias = nullptr;
    QCheckBox *VisualizacionPrevia = nullptr, *ListarPiezasBuenas = nullptr, *ListarPiezasDefectuosas = nullptr,
              *ListarPiezasRecuperables = nullptr, *ListarPiezasRetenidas = nullptr;
    QRadioButton *EtiquetaInspeccionRecepcion = nullptr, *EtiquetaInspeccionOF = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional; // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void EtiquetaInspeccionRecepcionClick(QObject *Sender);

    // True when the format is chosen and the numbers are whole numbers; warns otherwise.
    bool ValidacionListadoOK();
    // Fills Temporal with one label per report of the ranges.
    void GenerarEtiquetas(TfGENELIMP &Motor);

private:
    void Etiqueta(TfGENELIMP &Motor, TKRMQuery *Informe);

    Ui::TfCALILETI *ui;
};
