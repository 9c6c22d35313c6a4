#pragma once
// TfCALILDNC: "Listado de Informes de No Conformidad". Every non-conformity report (NOCONFM)
// of the chosen number and date ranges becomes one row of the print engine's Temporal, with
// the names, descriptions and document data a printed report shows, and the engine prints
// them in the chosen format of the document type "No Conformidad". LTemporal is not used.
//
// The entry form sets the presets before opening it on the report on screen; the numbers
// serve one opening, the dates stay until the next preset.
//
// Files: CALILDNC.cpp (controls, presets, checks, the run), CALILDNCFilas.cpp (the rows).
#include "platform/rtl/Variant.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

class QCheckBox;
class QLineEdit;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCALILDNC;
}

// The presets of the next opening (0 = none).
extern int DesdeNumeroInformeInicial;
extern int HastaNumeroInformeInicial;
extern TDateTime DesdeFechaInicial;
extern TDateTime HastaFechaInicial;

class TfCALILDNC : public TForm
{
    Q_OBJECT
public:
    explicit TfCALILDNC(QObject *Owner = nullptr);
    ~TfCALILDNC() override;

    static QString TituloPrograma();
    static QString ScriptTemporal();
    // The destinations of the pieces a scrapped report prints, the report's own ticked.
    static QString DestinosPiezas(const QString &DestinoPiezas);

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeNumeroInforme = nullptr, *HastaNumeroInforme = nullptr, *DesdeFecha = nullptr, *HastaFecha = nullptr;
    QCheckBox *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    bool ValidacionOpcionesOK();
    // The reports of the ranges, by number (the ranges checked before).
    QList<int> InformesSeleccionados() const;

    // ---- The rows (CALILDNCFilas.cpp)
    void GenerarTemporal(TfGENELIMP &Motor);
    void GenerarFila(TfGENELIMP &Motor, TKRMQuery *Informe);

private:
    Ui::TfCALILDNC *ui;
};
