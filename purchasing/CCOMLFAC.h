#pragma once
// TfCCOMLFAC: "Listado de Facturas de Compras". For every purchase invoice of the chosen
// ranges of invoice numbers, suppliers and dates it writes one header row into the print
// engine's Temporal (the invoice, its supplier, payment, currency, carrier, totals, bank and
// up to six due dates) and its receipt lines into LTemporal, with a separator row before each
// receipt and each order reference, then the engine prints them in the chosen format of the
// kind "Factura Proveedor". Callers that print one invoice preset the ranges before creating
// the form; "PDF:" + a path in ImpresoraIncondicional writes the document to that file.
//
// The supplier and date ranges reach SQL only as the integers and dates they were checked to
// be; invoice numbers are compared as texts, by character codes, in the program.
//
// Files: CCOMLFAC.cpp (controls, presets, checks, the run), CCOMLFACFilas.cpp (the rows).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

class TCheckBox;
class TEdit;
class TKRMDataSource;
class TKRMTable;
class TDBLookupComboBox;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCCOMLFAC;
}

// Selection presets: set by a caller before it creates the form, read by its creation when
// either invoice number is not empty; the two invoice numbers are emptied then.
extern QString FacturaDesdeListado;
extern QString FacturaHastaListado;
extern int ProveedorDesdeListado;
extern int ProveedorHastaListado;
extern TDateTime FechaDesdeListado;
extern TDateTime FechaHastaListado;

class TfCCOMLFAC : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMLFAC(QObject *Owner = nullptr);
    ~TfCCOMLFAC() override;

    TKRMTable *Impreso = nullptr; // IMPRESO, range "Factura Proveedor"
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeFactura = nullptr, *HastaFactura = nullptr, *DesdeProveedor = nullptr, *HastaProveedor = nullptr,
          *DesdeFecha = nullptr, *HastaFecha = nullptr;
    TCheckBox *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional; // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // The checks of the selection, warning as they go; false stops the listing.
    bool DatosListadoOK();
    // The rows of the selected invoices (CCOMLFACFilas.cpp).
    void GenerarFacturas(TfGENELIMP &Motor);
    // The lines of one invoice; the receipt of its last line, 0 without lines.
    int GenerarLineasFactura(TfGENELIMP &Motor, int CodigoProveedor, const QString &NumeroFactura);
    // The description of a detail row from the items of CfgDescripcionFacturaC.
    static QString DescripcionLinea(const QString &Configuracion, const QString &Descripcion,
                                    const QString &DescripcionAmpliada, const QString &GamaControl);
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

private:
    Ui::TfCCOMLFAC *ui;
};
