#pragma once
// TfNOMIMAFI: "Sistema RED Afiliación (AFI)", the form in which a user chooses an affiliation
// communication to the Social Security (an action with its situation, inactivity and
// peculiarity codes), a period and a range of operators, and saves the affiliation file
// ("*.AFI"). The opener sets the preset variables below before it creates the form; one
// instance at a time.
//
// Files: NOMIMAFI.cpp (form, presets, choices, validation and saving), NOMIMAFIEjecucion.cpp
// (the run), NOMIMAFIRegistros.cpp (the worker records).
#include "personnel/NOMIMAFIEjecucion.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QRadioButton;
class TComboBox;
class TEdit;
class TKRMTable;
class TLabel;
class TPanel;
class TSpeedButton;
class TStatusBar;
namespace Ui {
class TfNOMIMAFI;
}

// Presets read when the form is created; ModoAFI is cleared by each creation.
extern TDateTime FechaDesdeAFI, FechaHastaAFI;
extern int OperarioDesdeAFI, OperarioHastaAFI;
extern QString ModoAFI;
// The codes taken from the choices when the user confirms.
extern QString CodigoAccionAFI, CodigoSituacionAFI, CodigoInactividadAFI, CodigoInactividad2AFI,
    CodigoSituacionAdicionalAFI;

// Opens the form unless one is open already (the caller sets the presets first).
void AbrirFormularioAFI(QObject *Owner);

class TfNOMIMAFI : public TForm
{
    Q_OBJECT
public:
    explicit TfNOMIMAFI(QObject *Owner = nullptr);
    ~TfNOMIMAFI() override;

    TKRMTable *Epigrafe = nullptr, *Personal = nullptr, *HContrato = nullptr, *Nomina = nullptr,
              *HBonificacion = nullptr;
    TEdit *DesdeFecha = nullptr, *HastaFecha = nullptr, *DesdeOperario = nullptr, *HastaOperario = nullptr,
          *FechaPresentacion = nullptr, *HoraPresentacion = nullptr, *EditPeculiaridades = nullptr,
          *EditNumeroConcepto = nullptr, *EditEntidadGestora = nullptr, *PorcentajeActividad = nullptr;
    TComboBox *IndicadorImpresion = nullptr, *IndicadorPrueba = nullptr, *EditAccion = nullptr, *EditSituacion = nullptr,
              *EditTipoInactividad = nullptr, *EditTipoInactividad2 = nullptr, *EditSituacionAdicional = nullptr;
    QRadioButton *TipoContratoNormal = nullptr, *TipoContratoAprendizaje = nullptr, *TipoContratoParcial = nullptr,
                 *rbNinguna = nullptr, *rbERE = nullptr, *rbHuelga = nullptr, *rbReduccionCuotas = nullptr,
                 *rbTotal = nullptr, *rbParcial = nullptr, *rbInicio = nullptr, *rbFin = nullptr;
    TPanel *PanelControl = nullptr, *PanelTotal = nullptr, *PanelInicio = nullptr, *PanelPorcentaje = nullptr;
    TLabel *LabelNumeroConcepto = nullptr, *LabelEntidadGestora = nullptr;
    TSpeedButton *pbConforme = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // The records of the last run, one per line of the file.
    QStringList ListaFichero;

    // The peculiarity lines the picker offers.
    static QStringList Peculiaridades();

    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The choice handlers (checking a radio button runs its own).
    void rbNingunaClick();
    void rbEREClick();
    void rbHuelgaClick();
    void rbReduccionCuotasClick();
    void rbTotalClick();
    void rbParcialClick();
    void EditAccionChange();
    // Opens the peculiarity picker and appends the chosen code.
    void EditPeculiaridadesClick();
    // Validates the inputs and sets the codes from the boxes; false when an input is refused.
    bool ValidarDatosAFI();
    // The name the file is saved under: ".AFI" removed from the chosen name and appended.
    static QString NombreFicheroAFI(const QString &Elegido);

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    void FormCreate();
    void AplicarModo(const QString &Modo);
    void MostrarEstado(const QString &Texto);
    void GenerarFicheroAFI(const QString &NombreFichero);
    void GuardarFichero(const QString &NombreFichero) const;
    void MostrarConceptoYEntidad(bool Mostrar);

    Ui::TfNOMIMAFI *ui;
};
