#pragma once
// TfPEDIDPED: the customer order lines query ("Consulta de Detalle de Pedidos de Cliente"):
// order lines selected by delivery date, article, order date, customer and analysis groups,
// with the quantity shipped, the quantity and the amount still to ship, filtered by state on
// the loaded rows; pending lines already placed with a supplier show "Cursado a Proveedor". It
// shows the delivery-note lines of a line, leads to the order entry and finishes the selected
// lines at one stroke.
#include "genew/dialogos/FormularioConsulta.h"

class QRadioButton;
class TCheckBox;
class TEdit;
class TMenuItem;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfPEDIDPED;
}

class TfPEDIDPED : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfPEDIDPED(QObject *Owner = nullptr);
    ~TfPEDIDPED() override;

    TEdit *EditDesdeFEntrega = nullptr, *EditHastaFEntrega = nullptr, *EditDesdeFecha = nullptr, *EditHastaFecha = nullptr,
          *EditDesdeCliente = nullptr, *EditHastaCliente = nullptr;
    QRadioButton *PorCliente = nullptr, *PorFechaEntrega = nullptr, *PorArticulo = nullptr, *PorOF = nullptr;
    TCheckBox *Previstos = nullptr, *Pendientes = nullptr, *Terminados = nullptr, *Anulados = nullptr,
              *ValoracionEnMonedaBase = nullptr;
    TSpeedButton *pbAccederA_PedidosClientes = nullptr, *pbCancelar_DarPorTerminadas = nullptr;
    TPanel *EditTotalCantidad = nullptr, *EditTotalCantidadEnviada = nullptr, *EditTotalCantidadPendiente = nullptr,
           *EditTotalImportePendiente = nullptr;
    TMenuItem *VerDetalledeCantidadEnviada1 = nullptr, *SeleccionMultiple = nullptr, *TerminarLineasPedido = nullptr;

    // Bounds of the lines' manufacturing order in the statement.
    int DesdeOrden = 0, HastaOrden = 999999999;

    // The delivery-note lines of the current line in the detail viewer, shown modally.
    Q_INVOKABLE void VerDetalledeCantidadEnviada1Click(QObject *Sender);
    // Switches the grid between multiple row selection and in-memory editing.
    Q_INVOKABLE void SeleccionMultipleClick(QObject *Sender);
    // Finishes the selected lines: "Terminado" when something was shipped, else "Anulado".
    Q_INVOKABLE void TerminarLineasPedidoClick(QObject *Sender);
    // The current row's article followed by " - " and its version, when it has one and versions
    // are controlled (PARAALMA.ControlVersion); empty otherwise.
    QString TextoArticuloConVersion() const;

private:
    QString SentenciaSQL(const QString &Join, const QString &Where) const;
    void CalcularCampos(TDataSet *DataSet);
    bool CuentaEnTotales(TDataSet *DataSet) const;

    Ui::TfPEDIDPED *ui;
};
