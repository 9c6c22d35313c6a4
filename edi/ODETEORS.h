#pragma once
// TfODETEORS: "Exportación de Mensajes EDI de Respuesta de Pedidos de Cliente", the order
// responses (ORDRSP, EDIFACT) that confirm a customer's orders. The customer orders (PEDIDO) of
// one customer in a register and order-date range whose response was not written before are
// handed one by one, in date order, to the EDI data module's writer
// (TMDOdette::GenerarRespuestaPedidoEDI), each into a file of its own; the files go to the
// document platform with "&Enviar".
//
// The customer-order form sets PresetEDIRespuestaPedidos before opening it.
//
// Files: ODETEORS.cpp, ODETEORS.ui; the parts shared with the dispatch export in
// ExportacionEDI.h.
#include "edi/ExportacionEDI.h"

#include "platform/rtl/DateTime.h"

class QRadioButton;
namespace Ui {
class TfODETEORS;
}

// The selection the opener gives the next form; CodigoCliente 0: none. Read once at creation,
// then CodigoCliente is set back to 0.
struct TPresetEDIRespuestaPedidos
{
    int CodigoCliente = 0;
    int DesdeNumeroRegistro = 0, HastaNumeroRegistro = 0;
    TDateTime DesdeFecha = 0, HastaFecha = 0;
};
extern TPresetEDIRespuestaPedidos PresetEDIRespuestaPedidos;

class TfODETEORS : public TFormularioExportacionEDI
{
    Q_OBJECT
public:
    explicit TfODETEORS(QObject *Owner = nullptr);
    ~TfODETEORS() override;

    static QString TituloPrograma() { return QStringLiteral("Exportación de Mensajes EDI de Respuesta de Pedidos de Cliente"); }

    // ---- Components
    TKRMQuery *QryPedido = nullptr;
    TEdit *DesdeNumeroRegistro = nullptr, *HastaNumeroRegistro = nullptr, *DesdeFechaPedido = nullptr,
          *HastaFechaPedido = nullptr;
    QRadioButton *rbEDIFACT = nullptr;
    TSpeedButton *pbExportar = nullptr;

    Q_INVOKABLE void rbEDIFACTClick(QObject *Sender);
    Q_INVOKABLE void DesdeNumeroRegistroExit(QObject *Sender);
    Q_INVOKABLE void pbGenerarClick(QObject *Sender);
    void EditCodigoClienteChange(QObject *Sender) override;

    bool ValidacionDatosOK();

private:
    void FormCreate();
    void GenerarMensajePedido(int NumeroRegistro);
    // The order-response folder followed by one separator.
    static QString CarpetaORDRSP();

    Ui::TfODETEORS *ui;
};
