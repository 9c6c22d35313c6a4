#pragma once
// TfCCOMLDOC: the purchase-order document "Listado de Documento de Pedido a Proveedor". For
// every order of the chosen ranges it writes one header row into the print engine's Temporal
// (the order, its supplier, reception address, payment, currency, carrier, responsibility and,
// for a valued order, its totals) and one row per order line into LTemporal, then the engine
// prints each order in the format of IMPRESO chosen here or named by the supplier. Callers
// (the order entry, the mailing of an order) preset the selection before creating the form;
// "PDF:" + a path in ImpresoraIncondicional writes the document to that file.
//
// Typed ranges reach SQL only as the numbers and dates they were checked to be, and the lines
// to print only as integers: "1,,3" prints line 1, "1;DELETE" is refused.
//
// Files: CCOMLDOC.cpp (controls, presets, checks, the listing), CCOMLDOCCabeceras.cpp (the
// header rows), CCOMLDOCLineas.cpp (the lines filter, the line rows and their description).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

class QAction;
class TCheckBox;
class TComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TDBLookupComboBox;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCCOMLDOC;
}

// Selection presets: set by a caller before it creates the form, read once by its creation
// when either order number is not 0; afterwards both numbers are 0 again and the lines "Todas".
extern int ListadoPedidoDesdeNumero;
extern int ListadoPedidoHastaNumero;
extern TDateTime ListadoPedidoDesdeFecha;
extern TDateTime ListadoPedidoHastaFecha;
extern int ListadoPedidoDesdeProveedor;
extern int ListadoPedidoHastaProveedor;
extern QString ListadoPedidoLineas;

class TfCCOMLDOC : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMLDOC(QObject *Owner = nullptr);
    ~TfCCOMLDOC() override;

    // ---- Components
    TKRMTable *Impreso = nullptr;  // IMPRESO, range "Pedido Proveedor"
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeNumeroPedido = nullptr, *HastaNumeroPedido = nullptr, *LineasAImprimir = nullptr;
    TEdit *DesdeProveedor = nullptr, *HastaProveedor = nullptr, *DesdeFecha = nullptr, *HastaFecha = nullptr;
    TComboBox *NumeroCopias = nullptr;
    TCheckBox *ListarPedidosValorados = nullptr, *ListarPedidosValoradosDependiendoProveedor = nullptr,
              *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    QString PedidoValoradoProveedor;  // "SI"/"NO" for the order being written
    QString ImpresoraIncondicional;   // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void ListarPedidosValoradosClick(QObject *Sender);

    // The checks of the selection, warning as they go; false stops the listing.
    bool DatosListadoOK();
    // " AND (Linea = 1 OR Linea = 3)" for "1,3"; empty for "Todas" or an empty text. Only
    // checked input reaches it (DatosListadoOK); each element is written as its integer.
    QString FiltroLineasAImprimir() const;

    // ---- The rows (CCOMLDOCCabeceras.cpp, CCOMLDOCLineas.cpp); Motor is the running engine
    void GenerarCabecerasPedidos(TfGENELIMP &Motor);
    void GenerarLineasPedido(TfGENELIMP &Motor, int NumeroPedido, bool Valorado);
    // The description of a line from the items of CfgDescripcionPedidoC.
    static QString DescripcionLinea(const QString &Configuracion, const QString &Descripcion,
                                    const QString &DescripcionAmpliada, const QString &GamaControl);
    // The definition texts of the engine's two tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

private:
    // The integer of a checked range edit.
    static int EnteroDe(const TEdit *Edit);
    Ui::TfCCOMLDOC *ui;
};
