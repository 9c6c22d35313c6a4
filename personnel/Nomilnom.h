#pragma once
// TfNOMILNOM: "Listado de Nóminas", the stored payslips of a selection of operators and months
// printed through the print engine with a format of the kinds "Nomina" or "Nomina E-Mail". A
// run fills the engine's Temporal (one header row per payslip, or one arrears payslip per
// operator) and LTemporal (its printed lines) and prints them to the preview, the printer or
// the forced device ("PDF:" + path).
//
// Ranges reach SQL only as the integers and dates they were checked to be; months are compared
// as year × 100 + month, so that a range may cross the end of a year.
//
// Files: Nomilnom.cpp (controls, presets, checks, filter, the run), NomilnomCabeceras.cpp (the
// header rows), NomilnomLineas.cpp (the lines), NomilnomAtrasos.cpp (arrears payslips).
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TListBox;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfNOMILNOM;
}

// The selection the payroll module presets before creating the listing (the e-mailing of one
// payslip). Either operator bound not 0 switches it on; creation copies it into the edits and
// clears both operator bounds.
struct TPreseleccionListadoNominas
{
    int DesdeOperario = 0, HastaOperario = 0;
    QString DesdeFecha, HastaFecha;
    int DesdeCentroTrabajo = 0, HastaCentroTrabajo = 0;
    QString DesdeSeccion, HastaSeccion;
    int DesdeGrupoCotizacion = 0, HastaGrupoCotizacion = 0;
    QString FechaNomina;
    QString TipoNomina;     // the kind to select (its first 9 characters)
    QString CodigoImpreso;  // the format to choose; empty: the first
    QString TipoDocumento;  // the format kind offered; empty: "Nomina" and "Nomina E-Mail"
};
extern TPreseleccionListadoNominas PreseleccionListadoNominas;

// What the builders share while a listing runs: the key of the rows being built and the sums
// of an arrears payslip.
struct TEstadoListadoNominas
{
    int AnoActual = 0, MesActual = 0;
    QString TipoNominaActual;
    int LineaActual = 0;
    double SumaImportesLineas = 0, SumaDeducciones = 0, SumaDeduccionCC = 0, SumaDeduccionHEE = 0,
           SumaDeduccionHENE = 0, SumaDeduccionPSV = 0, SumaDeduccionIRPF = 0, SumaDeduccionEspecie = 0,
           DesempleoOperarioAtrasos = 0, FPOperarioAtrasos = 0, SumaTramosSolidaridad = 0;
};
extern TEstadoListadoNominas EstadoListadoNominas;

class TfNOMILNOM : public TForm
{
    Q_OBJECT
public:
    explicit TfNOMILNOM(QObject *Owner = nullptr);
    ~TfNOMILNOM() override;

    // The title of the program, which is also the right that governs it.
    static QString TituloPrograma();

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DataSourceImpreso = nullptr;
    TKRMQuery *Nomina = nullptr, *Nomina2 = nullptr, *LNomina = nullptr;
    TKRMQuery *Personal = nullptr;  // PERSONAL, the operator of the row being filtered
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeOperario = nullptr, *HastaOperario = nullptr, *DesdeFecha = nullptr, *HastaFecha = nullptr,
              *DesdeCentroTrabajo = nullptr, *HastaCentroTrabajo = nullptr, *DesdeSeccion = nullptr,
              *HastaSeccion = nullptr, *DesdeGrupoCotizacion = nullptr, *HastaGrupoCotizacion = nullptr,
              *FechaNomina = nullptr, *NumeroCopias = nullptr;
    TListBox *TipoNomina = nullptr;
    QCheckBox *EmisionNormal = nullptr, *EmisionEMail = nullptr, *ListarPorNombre = nullptr,
              *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void DesdeFechaExit(QObject *Sender);
    Q_INVOKABLE void TipoNomina2Change(QObject *Sender);

    bool ValidacionDatosOK();
    // The definition texts of the engine's two tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();
    // Whether a list item (by its text) is selected.
    bool TipoSeleccionado(const QString &Tipo) const;

    // ---- Filter (Nomilnom.cpp)
    // Whether the current row of the query passes the emission kind, centre, section and
    // access filter; Personal is left on the operator.
    bool EsNominaImprimible(TKRMQuery *Consulta, int CodigoOperario);

    // ---- Builders, over the engine's tables
    void GenerarDatosNominas(TfGENELIMP &Motor);        // NomilnomCabeceras.cpp
    void GenerarLineasNomina(TfGENELIMP &Motor);        // NomilnomLineas.cpp
    void AsignarClaveLineaNomina(TKRMTable *LTemporal); // NomilnomLineas.cpp
    void GenerarDatosAtrasos(TfGENELIMP &Motor);        // NomilnomAtrasos.cpp
    void GenerarLineasAtrasosDetalladas(TfGENELIMP &Motor);
    void GenerarLineasAtrasosAgrupadas(TfGENELIMP &Motor);

    // The classification value of a row: the operator's name when listing by name, else "X".
    QString CampoClasificacion() const;

private:
    void MostrarEstado(const QString &Texto);
    // The header row of the payslip on Nomina (NomilnomCabeceras.cpp): found or appended with
    // its opening values; Atrasos starts the days and short-contract columns empty. Leaves
    // Temporal on the row, not in edit.
    void CabeceraNomina(TfGENELIMP &Motor, const QString &Clasificacion, const QString &TipoContrato, bool Atrasos);
    // The accumulation of the payslip on Nomina into the header row Temporal stands on.
    void AcumularCabecera(TfGENELIMP &Motor, const QString &TipoContrato, bool Atrasos);
    Ui::TfNOMILNOM *ui;
};

extern TfNOMILNOM *fNOMILNOM;
