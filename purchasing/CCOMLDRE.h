#pragma once
// TfCCOMLDRE: the goods-receipt document "Listado de Documento de Registro de Entrada". For
// every receipt of the chosen ranges of receipt numbers, suppliers and dates it writes one
// header row into the print engine's Temporal (the receipt, its supplier, reception address,
// payment, currency, carrier, packing, responsibility and, for a valued listing, its discounts
// and totals) and one row per receipt line into LTemporal, then the engine prints them in the
// chosen format of the kind "Registro Entrada". The receipt entry presets the selection before
// it creates the form; "PDF:" + a path in ImpresoraIncondicional writes the document to that
// file.
//
// Typed ranges reach SQL only as the integers and dates they were checked to be.
//
// Files: CCOMLDRE.cpp (controls, presets, checks, the run), CCOMLDREFilas.cpp (the rows).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

class TCheckBox;
class TComboBox;
class TEdit;
class TKRMDataSource;
class TKRMTable;
class TDBLookupComboBox;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCCOMLDRE;
}

// Selection presets: set by a caller before it creates the form, read once by its creation
// when either receipt number is not 0; afterwards both receipt numbers are 0 again.
extern int DocumentoDesdeRegistro;
extern int DocumentoHastaRegistro;
extern TDateTime DocumentoDesdeFecha;
extern TDateTime DocumentoHastaFecha;
extern int DocumentoDesdeProveedor;
extern int DocumentoHastaProveedor;
// Set by a caller before it creates a document listing: the listing unticks its preview,
// prints at once without printer dialogs and closes; cleared when the listing closes.
extern bool ImpresionDirectaDocumento;

class TfCCOMLDRE : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMLDRE(QObject *Owner = nullptr);
    ~TfCCOMLDRE() override;

    // ---- Components
    TKRMTable *Entrada = nullptr; // ENTRADA: the receipts (its emptiness stops a run)
    TKRMTable *Impreso = nullptr; // IMPRESO, range "Registro Entrada"
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeNumeroRegistro = nullptr, *HastaNumeroRegistro = nullptr, *DesdeProveedor = nullptr,
          *HastaProveedor = nullptr, *DesdeFecha = nullptr, *HastaFecha = nullptr;
    TComboBox *NumeroCopias = nullptr;
    TCheckBox *ListarRegistrosEntradaValorados = nullptr, *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    QString ImpresoraIncondicional; // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // The checks of the selection, warning as they go; false stops the listing.
    bool DatosListadoOK();

    // ---- The rows (CCOMLDREFilas.cpp); Motor is the running engine
    void GenerarRegistros(TfGENELIMP &Motor);
    void GenerarLineasRegistro(TfGENELIMP &Motor, int NumeroRegistro, int CodigoProveedor, bool Valorado);
    // The description of a line from the items of CfgDescripcionEntrada ("+"-separated).
    static QString DescripcionLinea(const QString &Configuracion, const QString &Descripcion,
                                    const QString &DescripcionAmpliada, const QString &GamaControl);
    // The definition texts of the engine's two tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

private:
    // The integer of a checked range edit.
    static int EnteroDe(const TEdit *Edit);
    Ui::TfCCOMLDRE *ui;
};
