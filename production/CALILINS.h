#pragma once
// TfCALILINS: "Listado de Informes de Inspección". For every inspection report (INSPECC) of
// the chosen ranges it writes one header row into the print engine's Temporal (the report,
// the responsibility of the report and of its control plan, and the data of the document it
// inspects: a goods receipt, a purchase-order line, a manufacturing order's operation, a
// work order or one of its units) and one row per report line into LTemporal, then the engine
// prints them in the chosen format ("Inspeccion Recepcion" or "Inspeccion OF").
//
// Callers set the range presets before opening it; the report range reaches SQL only as the
// whole numbers it was checked to be, the document range is compared in the program.
//
// Files: CALILINS.cpp (controls, presets, checks, the run), CALILINSFilas.cpp (the rows).
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCALILINS;
}

// The presets of the next opening: the report and document ranges, taken and cleared at
// creation when either report number is not empty, and the kind of report ("Recepcion", or
// anything else for manufacturing and work orders), read and kept.
extern QString InformeDesdeListado;
extern QString InformeHastaListado;
extern QString DocumentoDesdeListado;
extern QString DocumentoHastaListado;
extern QString TipoInformeListado;

class TfCALILINS : public TForm
{
    Q_OBJECT
public:
    explicit TfCALILINS(QObject *Owner = nullptr);
    ~TfCALILINS() override;

    static QString TituloPrograma();
    // The highest document of the default range.
    static QString HastaDocumentoPorDefecto();

    // Sets the presets of the reports of a document (all its lines "/0000" to "/9999") and,
    // with the right, opens the listing; nothing without it.
    static void ListarInformesDocumento(const QString &Documento, const QString &Tipo);

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DataSourceImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeInforme = nullptr, *HastaInforme = nullptr, *DesdeDocumento = nullptr, *HastaDocumento = nullptr;
    QCheckBox *VisualizacionPrevia = nullptr;
    QRadioButton *InspeccionRecepcion = nullptr, *InspeccionOF = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void InspeccionRecepcionClick(QObject *Sender);

    bool ValidacionListadoOK();
    static QString ScriptTemporal();
    static QString ScriptLTemporal();
    // The reports of the ranges in the order they are listed: by number, or by document when
    // the document range is not the default one.
    QList<int> InformesSeleccionados() const;

    // ---- The rows (CALILINSFilas.cpp)
    void GenerarInformes(TfGENELIMP &Motor);
    void GenerarCabecera(TfGENELIMP &Motor, TDataSet *Informe);
    void GenerarOrigen(TfGENELIMP &Motor, const QString &Documento);
    void GenerarLineas(TfGENELIMP &Motor, int NumeroInforme, const QString &CodigoGama);

private:
    Ui::TfCALILINS *ui;
};
