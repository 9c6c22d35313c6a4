#pragma once
// TfPEDILCNF: "Listado de Confirmación de Pedidos", the customer-order confirmation. For
// every order of the chosen ranges it writes one header row into the print engine's Temporal
// (the order, its customer, agent, payment, currency, carrier, responsibility and, when
// valued, its totals) and one row per order line into LTemporal, then the engine prints each
// order in the format chosen here or named by the customer's instructions. Callers (the order
// entry's print buttons, the order e-mail) write SeleccionListadoPedido before creating the
// form; "PDF:" + a path in ImpresoraIncondicional writes the document to that file, and the
// kernel's ImprimirDirectamente makes the form list at once, without preview, and close.
//
// Typed ranges reach SQL only as the numbers and dates they were checked to be; every text
// value of a statement is a quoted literal. Orders are listed by number, lines by Linea.
//
// Files: PEDILCNF.cpp (controls, presets, checks, the run), PEDILCNFCabeceras.cpp (the header
// rows), PEDILCNFLineas.cpp (the line rows).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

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
class TfPEDILCNF;
}

// The presets of the next opening. The ranges are taken (and both numbers cleared) when
// either number is not 0; CodigoImpreso preselects a format and TipoDocumento restricts the
// formats offered until a caller changes them.
struct TSeleccionListadoPedido
{
    int DesdeRegistro = 0, HastaRegistro = 0;
    TDateTime DesdeFecha = 0, HastaFecha = 0;
    int DesdeCliente = 0, HastaCliente = 0;
    QString CodigoImpreso, TipoDocumento;
};
extern TSeleccionListadoPedido SeleccionListadoPedido;

class TfPEDILCNF : public TForm
{
    Q_OBJECT
public:
    explicit TfPEDILCNF(QObject *Owner = nullptr);
    ~TfPEDILCNF() override;

    // The title of the program, which is also the right that governs it from every road.
    static QString TituloPrograma();

    // ---- Components
    TKRMQuery *Impreso = nullptr;  // the formats offered
    TKRMDataSource *DataSourceImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeRegistro = nullptr, *HastaRegistro = nullptr, *DesdeCliente = nullptr, *HastaCliente = nullptr,
              *DesdeFecha = nullptr, *HastaFecha = nullptr;
    QCheckBox *ListarConfirmacionesValoradas = nullptr, *ListarSoloArticulosPdtes = nullptr,
              *ExcluirLineasAnuladas = nullptr, *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    // The order entry's print buttons: presets the order (number, customer, date) and, with
    // the right, opens the form; Directamente makes it print at once and close.
    static void ImprimirPedido(int NumeroRegistro, int CodigoCliente, TDateTime Fecha, bool Directamente);

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // The checks before a run, warning as they go; false stops it.
    bool ValidacionSeleccionOK();
    // The statements of a run, from the checked ranges and options.
    QString SentenciaPedidos() const;
    QString SentenciaLineas(int NumeroRegistro) const;
    // The definition texts of the engine's two tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    // ---- The rows (PEDILCNFCabeceras.cpp, PEDILCNFLineas.cpp); the engine of the run
    void GenerarDocumentos(TfGENELIMP &Motor);
    void GenerarCabecera(TfGENELIMP &Motor, TDataSet *Pedido);
    void GenerarLineasPedido(TfGENELIMP &Motor, int NumeroRegistro, int CodigoCliente);

private:
    void CargarFormatos();
    Ui::TfPEDILCNF *ui;
};
