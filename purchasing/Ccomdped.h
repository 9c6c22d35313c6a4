#pragma once
// TfCCOMDPED: the purchase-order line query ("Consulta de Detalle de Pedidos a Proveedor"):
// order lines selected by delivery date, supplier, order date, article, state and analysis
// groups, each with the quantity received, the quantity and the amount still to receive. A
// line of a manufacturing-order operation ("OF:order/sequence") is shown and selected by the
// component that operation makes, in blue. From a line the user sees its receipts or reaches
// the order entry.
#include "genew/dialogos/FormularioConsulta.h"

#include <QHash>

class TCheckBox;
namespace Ui {
class TfCCOMDPED;
}

class TfCCOMDPED : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfCCOMDPED(QObject *Owner = nullptr);
    ~TfCCOMDPED() override;

    TEdit *EditDesdeFEntrega = nullptr, *EditHastaFEntrega = nullptr, *EditDesdeFecha = nullptr, *EditHastaFecha = nullptr;
    QRadioButton *PorFechaEntrega = nullptr, *PorArticulo = nullptr, *PorDestino = nullptr;
    TCheckBox *Pendientes = nullptr, *Terminados = nullptr, *Previstos = nullptr, *Anulados = nullptr;
    TSpeedButton *pbAccederA_InformeInspeccion = nullptr;
    TPanel *EditTotalCantidadPedida = nullptr, *EditTotalCantidadRecibida = nullptr, *EditTotalCantidadPendiente = nullptr,
           *EditTotalImportePendiente = nullptr;
    TMenuItem *VerDetalledeCantidadRecibida1 = nullptr;

    // The receipts of the current line in the detail viewer, shown modally; those of its
    // whole order for a planned line.
    Q_INVOKABLE void VerDetalledeCantidadRecibida1Click(QObject *Sender);
    // The exit button keeps 8 pixels from the right edge; the supplier's name stretches to
    // 8 pixels from it.
    Q_INVOKABLE void FormResize(QObject *Sender);

private:
    QString SentenciaSQL(const QString &Join, const QString &Where);
    void CalcularCampos(TDataSet *DataSet);
    // A planned line counts in the totals only when its order line is computable.
    bool CuentaEnTotales(TDataSet *DataSet) const;
    QString NombreProveedor(int Codigo);

    QHash<int, QString> m_nombresProveedor; // supplier → name, for one run
    mutable TCampoRecordado m_nombreProveedor, m_codigoProveedor, m_estado, m_numeroPedido, m_linea;
    Ui::TfCCOMDPED *ui;
};
