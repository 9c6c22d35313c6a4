#pragma once
// TfODETLDCP: "Listado Comparativo de Mensajes EDI con Pedidos de Cliente". Each stored customer
// message of the chosen range is printed beside the customer's pending order lines: a message
// line carries what the pending orders hold for its JIT date, the pending order lines that fall
// between two consecutive delivery dates of one customer article are printed between them ("En
// Pedido"), and, when asked, the pending order lines of articles the message does not carry
// ("Pedido sin mensaje"). The chosen format of the type "Mensaje DELINS C" prints them.
//
// The maintenance form sets PresetListadoComparativoEDI before opening it; with the kernel's
// ImprimirDirectamente the form lists at once, without preview or dialogs, and closes.
//
// Files: ODETLDCP.cpp (controls, presets, checks, the run), ODETLDCP.ui, ODETLDCPFilas.cpp
// (the rows).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfODETLDCP;
}

// The message range and the message date a form that opens the listing gives it; the numbers
// are read once and cleared when the listing is created.
struct TPresetListadoComparativoEDI
{
    QString DesdeMensaje, HastaMensaje;
    TDateTime FechaMensaje = 0;
};
extern TPresetListadoComparativoEDI PresetListadoComparativoEDI;

class TfODETLDCP : public TForm
{
    Q_OBJECT
public:
    explicit TfODETLDCP(QObject *Owner = nullptr);
    ~TfODETLDCP() override;

    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeNumeroMensaje = nullptr, *HastaNumeroMensaje = nullptr;
    QLineEdit *DesdeFechaEntrega = nullptr, *HastaFechaEntrega = nullptr;
    QCheckBox *IncluirArticulosSinMensaje = nullptr, *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    bool ValidacionDatosOK();

    // ---- The rows (ODETLDCPFilas.cpp)
    void RellenarCabeceras(TfGENELIMP &Motor);
    void RellenarLineas(TfGENELIMP &Motor, const QString &NumeroMensaje, int CodigoCliente);
    // The pending quantity of the customer's order lines of the article for one unloading point
    // whose JIT date is the date.
    static double CantidadPedidaFechaJIT(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha,
                                         const QString &CodigoDireccionEnvio);

private:
    // What one message's printed lines remember: the customer article and unloading point of
    // the previous printed line and the printed line counter.
    struct TEstadoLineas
    {
        QString Alternativo, Descarga;
        int Linea = 1;
    };
    void AgregarLineasEnPedido(TKRMTable *Lineas, TDataSet *LineaMensaje, int CodigoCliente, TDateTime Fecha, TDateTime Desde,
                               TEstadoLineas &Estado);
    void AgregarPedidosSinMensaje(TKRMTable *Lineas, const QString &NumeroMensaje, int CodigoCliente, TEstadoLineas &Estado);
    void CopiarDatosLineaMensaje(TKRMTable *Lineas, TDataSet *LineaMensaje, const TEstadoLineas &Estado);
    void FormCreate();
    void MensajeEstado(const QString &Texto);
    Ui::TfODETLDCP *ui;
};
