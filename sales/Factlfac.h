#pragma once
// TfFACTLFAC: "Listado de Facturas", the sales invoices to the screen, a printer or a PDF
// file through the print engine. The user selects invoices by ranges (invoice, customer,
// date, agent, account manager, payment form) or by a list of invoice numbers, chooses the
// format, the copies, a percentage of the printed amounts, a watermark and the customers'
// emission types to list. A run creates the engine's Temporal (one row per invoice) and
// LTemporal (one row per printed line), fills them and prints.
//
// Callers preset the selection through the ListadoFacturas* variables below before opening
// the form by class ("TfFACTLFAC", "fFACTLFAC"); an invoice preset serves one opening, the
// others last until InicializarSeleccionListadoFacturas (run again when the form closes).
// "PDF:" + a path in ImpresoraIncondicional writes the document to that file; the kernel's
// ImprimirDirectamente makes the form list at once, without preview or dialogs, and close.
//
// Typed ranges reach SQL only as the numbers and dates they were checked to be, and each line
// of the print list only as an integer; text values are quoted literals.
//
// Files: Factlfac.cpp (controls, presets, checks, the emission filter, the run),
// FactlfacCabeceras.cpp (the header rows), FactlfacLineas.cpp (the detailed lines),
// FactlfacOperaciones.cpp (separator, delivery-note and order lines, one line per delivery
// note, works-invoice lines).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TCheckBox;
class TComboBox;
class TDataSet;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfFACTLFAC;
}

// ---- Presets of the next opening, with the values InicializarSeleccionListadoFacturas gives.
extern int ListadoFacturasDesdeFactura;          // 0; with the next: the invoice range taken once
extern int ListadoFacturasHastaFactura;          // 999999999
extern int ListadoFacturasDesdeCliente;          // 0
extern int ListadoFacturasHastaCliente;          // 999999999
extern TDateTime ListadoFacturasDesdeFecha;      // 1 January of the current year
extern TDateTime ListadoFacturasHastaFecha;      // 31 December of the current year
extern QString ListadoFacturasCodigoImpreso;     // the format preselected
extern QString ListadoFacturasTipoDocumento;     // IMPRESO.TipoDocumento of the formats offered
extern QString ListadoFacturasOpciones;          // "Previsualizar", "Provisional", "MarcaAgua=...", "Tabla...="
extern QString ListadoFacturasCobro;             // "Efectivo=" and "Vueltas=" lines of a cash sale
extern QString ListadoFacturasListaImpresion;    // initial text of the print list

// Resets every preset above and lowers the kernel's ImprimirDirectamente.
void InicializarSeleccionListadoFacturas();

class TfFACTLFAC : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTLFAC(QObject *Owner = nullptr);
    ~TfFACTLFAC() override;

    // The title of the program, which is also the right that governs it from every road.
    static QString TituloPrograma();
    // Opens the form by class for the current user when the user holds its right (the kernel
    // tells the user otherwise, and the presets are reset); the form, or none.
    static TfFACTLFAC *AbrirListado();

    // ---- Components
    QTabWidget *PageControl = nullptr;
    QWidget *PagGeneral = nullptr, *PagLista = nullptr;
    TEdit *DesdeFactura = nullptr, *HastaFactura = nullptr, *DesdeCliente = nullptr, *HastaCliente = nullptr,
          *DesdeFecha = nullptr, *HastaFecha = nullptr, *DesdeAgente = nullptr, *HastaAgente = nullptr,
          *DesdeResponsableCuenta = nullptr, *HastaResponsableCuenta = nullptr, *DesdeFPago = nullptr,
          *HastaFPago = nullptr, *PorcentajeImportes = nullptr;
    QPlainTextEdit *MemoListaImpresion = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TComboBox *NumeroCopias = nullptr, *MarcaAgua = nullptr;
    TCheckBox *EmisionNormal = nullptr, *EmisionEMail = nullptr, *EmisionEMailQBX = nullptr, *EmisionXMLQBX = nullptr;
    TCheckBox *EnMonedaOriginal = nullptr, *AgruparArticulosConDistintoLote = nullptr,
              *AgruparAlbaranEnLinea = nullptr, *OrdenarAlbaranesPorFecha = nullptr, *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- Data sets: the selected invoices (filtered by FacturaFilterRecord), the printed
    // lines of the current invoice, one delivery note, the offered formats, the invoice's
    // bills and the works-invoice lines.
    TKRMQuery *Factura = nullptr, *LAlbaran = nullptr, *Albaran = nullptr, *Impreso = nullptr, *Efecto = nullptr,
              *LFactrob = nullptr;
    TKRMDataSource *DSImpreso = nullptr;

    // ---- State
    bool Listando = false;                 // a run is in progress
    QString CfgLineasAlternativasFactura;  // "+"-separated extra line kinds of the invoice being filled
    bool DetallarRutaEnFactura = false;    // the route components follow the article lines
    QString ImpresoraIncondicional;        // empty, or the engine's device ("PDF:" + path)
    // The engine of the run in progress (its Temporal and LTemporal), none outside a run.
    TfGENELIMP *Motor = nullptr;

    // ---- The form and the run (Factlfac.cpp)
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The checks of the selection, warning as they go; false stops the run.
    bool ValidacionSeleccionOK();
    // The emission filter of Factura: the customer's "TipoEmisionFactura" against the boxes.
    void FacturaFilterRecord(TDataSet *DataSet, bool &Accept);
    // True when the checked boxes accept that "TipoEmisionFactura" value.
    bool TipoEmisionAceptado(const QString &TipoEmision) const;
    // The engine's Temporal and LTemporal of the current run; the kernel's result.
    bool CrearTablaTemporalFacturas();
    bool CrearTablaTemporalLineas();
    // The definition texts of the two tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();
    // The invoice numbers of the print list; false (with the integer warning) when a line
    // that is not empty is not an integer.
    bool NumerosListaImpresion(QList<int> &Numeros) const;

    // ---- The header rows (FactlfacCabeceras.cpp): selects the invoices and fills both tables.
    void CrearTablasImpresionFacturas();
    // The header row of the current invoice, posted with its fiscal identifiers; false (the row
    // dropped, the failure reported) when its bills cannot be read.
    bool GenerarCabeceraFactura();

    // ---- The detailed lines of the current invoice (FactlfacLineas.cpp).
    void CrearLineasImpresionFactura();

    // ---- Line operations (FactlfacOperaciones.cpp); Linea is the caller's counter, advanced
    // by one for each row written.
    void AgregarLineaSeparadora(int &Linea);
    void ObtenerReferenciaPedido(QString &Referencia);
    void AgregarLineaPedido(int &Linea);
    void AgregarLineaAlbaran(int &Linea);
    void GenerarLineasAgrupadasPorAlbaran();
    void GenerarLineasFactura();
    void GenerarLineasFacturaObra();

private:
    void CargarFormatos();
    Ui::TfFACTLFAC *ui;
};

extern TfFACTLFAC *fFACTLFAC;
