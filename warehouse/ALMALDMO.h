#pragma once
// TfALMALDMO: the movement document listing ("Listado de Documento de Movimientos de
// Almacén"). It prints the stock movements (MOVIMTO) of a range of movement numbers and of
// article codes as documents, one per movement, in a print format of the document type
// "Movimiento Almacen": it writes one row per movement into the print engine's header table
// Temporal (no lines table) and lets the engine print, preview or write them as a PDF file.
// Callers put the movement numbers into DesdeMovimiento and HastaMovimiento; those that print
// without a user set ImpresoraIncondicional to "PDF:" + a path, clear VisualizacionPrevia and
// call pbListarClick.
#include "platform/ui/Form.h"

class TCheckBox;
class TDBLookupComboBox;
class TEdit;
class TfGENELIMP;
class TKRMDataSource;
class TKRMTable;
class TPanel;
class TSpeedButton;
class TStatusBar;
namespace Ui {
class TfALMALDMO;
}

class TfALMALDMO : public TForm
{
    Q_OBJECT
public:
    explicit TfALMALDMO(QObject *Owner = nullptr);
    ~TfALMALDMO() override;

    // ---- Components
    TKRMTable *Impreso = nullptr;  // IMPRESO, the formats of the document type
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeArticulo = nullptr;
    TEdit *HastaArticulo = nullptr;
    TEdit *DesdeMovimiento = nullptr;
    TEdit *HastaMovimiento = nullptr;
    TEdit *NumeroCopias = nullptr;
    TCheckBox *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr;
    TSpeedButton *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // Empty, or the device the engine must use ("PDF:" + path: that PDF file).
    QString ImpresoraIncondicional;
    // A listing is running: a second one does not start and the form does not close.
    bool Listando = false;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // The "Tabla Temporal" script of the engine's header table.
    static QString DefinicionTablaTemporal();
    // The statement that reads the movements of the selection (numbers already validated).
    QString SentenciaMovimientos() const;

private:
    bool ParametrosListadoOK();
    // Fills the header table; false when there was nothing to load (or the statement failed).
    bool CargarTemporal(TfGENELIMP &Motor);

    Ui::TfALMALDMO *ui;
};
