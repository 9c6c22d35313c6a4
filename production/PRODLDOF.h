#pragma once
// TfPRODLDOF: "Listado de Documentos de Orden de Fabricación", the shop-floor documents of a
// range of manufacturing orders. For each order (or each order and component, when separating
// by components) it writes one header row into the print engine's Temporal and the component
// headings, operations, alternative operations and materials into LTemporal; the engine prints
// them in the chosen format ("Orden Fabricacion", or "Etiqueta Adjunta OF" for the attached
// labels). After printing it can send the orders' electronic documents to the printer.
//
// Typed ranges reach SQL only as the whole numbers they were checked to be; texts go as quoted
// literals.
//
// Files: PRODLDOF.cpp (controls, presets, checks, the run), PRODLDOFCabeceras.cpp (the header
// rows), PRODLDOFLineas.cpp (the line rows).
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
class TfPRODLDOF;
}

// The first and the last manufacturing order number of the listing's next opening; 0: not
// preset. The listing copies both into its order range when either is not 0 and clears them.
extern int OrdenDesdeListado;
extern int OrdenHastaListado;

class TfPRODLDOF : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODLDOF(QObject *Owner = nullptr);
    ~TfPRODLDOF() override;

    // The title of the program, which is also the right that governs it.
    static QString TituloPrograma();

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DataSourceImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QRadioButton *ImpresoDocumentoOf = nullptr, *ImpresoEtiquetaAdjuntaOF = nullptr;
    QLineEdit *DesdeOrden = nullptr, *HastaOrden = nullptr, *DesdeSecuencia = nullptr, *HastaSecuencia = nullptr;
    QCheckBox *ListarOrdenesValoradas = nullptr, *ListarDescripcionProceso = nullptr, *SepararPorComponentes = nullptr,
              *ImprimirOperacionesExternas = nullptr, *ListarMateriales = nullptr, *ImprimirDocElectronica = nullptr,
              *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    QString CodigoComponente;        // the document's component while separating
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void ImpresoDocumentoOfClick(QObject *Sender);

    bool ValidacionListadoOK();
    // The definition texts of the engine's two tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    // ---- The rows (PRODLDOFCabeceras.cpp, PRODLDOFLineas.cpp)
    void GenerarTemporal(TfGENELIMP &Motor);
    void GenerarTemporalPorComponentes(TfGENELIMP &Motor);
    void GenerarCabecera(TfGENELIMP &Motor, TDataSet *Orden);
    void GenerarLineasOrden(TfGENELIMP &Motor, int NumeroOrden);
    // The orders' electronic documents (DOCUTRON of "ORDEN" in the range) sent to the printer.
    void ImprimirDocumentacionElectronica();

private:
    void GenerarLineasMateriales(TfGENELIMP &Motor, int NumeroOrden, const QString &Componente, int &Linea);
    void GenerarLineaOperacion(TfGENELIMP &Motor, TDataSet *Operacion, TDataSet *Principal, int &Linea);
    void LineaEnBlanco(TfGENELIMP &Motor, int NumeroOrden, int &Linea);
    void MostrarEstado(const QString &Texto);
    Ui::TfPRODLDOF *ui;
};
