#pragma once
// TfCALILGAM: "Listado de Gamas de Control". Each control plan (GCNTROL) chosen becomes a
// header row of the print engine's Temporal, with its document responsibility and its
// revision history (HGCNTROL), and its characteristics (LGCNTROL) rows of LTemporal; the engine
// prints them in the chosen format of the document type "Gama Control". Plans are chosen by a
// range of codes, by the plans of a range of articles (one document per plan, or per article),
// or by the plans of the manufacturing-order operations listed in the memo; each plan is
// written once per document, and a code that names no plan is left out.
//
// The control plans master sets the presets before opening it on its plan.
//
// Files: CALILGAM.cpp (controls, presets, the run), CALILGAMFilas.cpp (selection and rows).
#include "platform/ui/Form.h"

#include <QSet>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCALILGAM;
}

// The plan range of the next opening, taken and cleared at creation when either is not empty.
extern QString GamaDesdeListado;
extern QString GamaHastaListado;

class TfCALILGAM : public TForm
{
    Q_OBJECT
public:
    explicit TfCALILGAM(QObject *Owner = nullptr);
    ~TfCALILGAM() override;

    static QString TituloPrograma();
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeGama = nullptr, *HastaGama = nullptr, *DesdeArticulo = nullptr, *HastaArticulo = nullptr;
    QCheckBox *IncorporarDescripcionAmpliada = nullptr, *pbAgruparPorArticulo = nullptr, *pbImprimirGamasDocumentos = nullptr,
              *VisualizacionPrevia = nullptr;
    QPlainTextEdit *NumerosDocumento = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional; // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirGamasDocumentosClick(QObject *Sender);
    // Appends the operation chosen among the open ones to the memo.
    Q_INVOKABLE void NumerosDocumentoDblClick(QObject *Sender);

    // ---- The rows (CALILGAMFilas.cpp)
    // Fills Temporal and LTemporal from the options.
    void GenerarTemporal(TfGENELIMP &Motor);

private:
    void PorGamas(TfGENELIMP &Motor);
    void PorOperaciones(TfGENELIMP &Motor);
    void PorArticulos(TfGENELIMP &Motor);
    // The plan's header (when Cabecera) and its lines under Prefijo; false when there is no
    // such plan. Contador: the running line counter, or null to number lines by their own.
    bool EscribirGama(TfGENELIMP &Motor, const QString &Codigo, const QString &Prefijo, bool Cabecera, int *Contador);
    void EscribirCabecera(TfGENELIMP &Motor, TKRMQuery *Gama, const QString &Prefijo);
    void EscribirLineas(TfGENELIMP &Motor, const QString &Codigo, const QString &Prefijo, int *Contador);

    Ui::TfCALILGAM *ui;
};
