#pragma once
// TfCCOMCPED: the purchase-order query ("Consulta de Pedidos a Proveedor"): order headers
// selected by number, supplier, date, state and analysis groups, each with its taxable base
// and total valued in the base currency or in the order's own one, and the lines of the
// current order in the shared detail viewer. It leads to the order entry.
#include "genew/dialogos/FormularioConsulta.h"
#include "purchasing/CCommodu.h"

#include <QHash>

#include <optional>

class QRadioButton;
class TCheckBox;
class TEdit;
class TMenuItem;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfCCOMCPED;
}

class TfCCOMCPED : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfCCOMCPED(QObject *Owner = nullptr);
    ~TfCCOMCPED() override;

    TEdit *EditDesdeFPedido = nullptr, *EditHastaFPedido = nullptr, *EditDesdePedido = nullptr, *EditHastaPedido = nullptr;
    QRadioButton *PorFechaPedido = nullptr, *PorNumeroPedido = nullptr;
    TCheckBox *Pendientes = nullptr, *Terminados = nullptr, *Anulados = nullptr, *ValoracionEnMonedaBase = nullptr;
    TSpeedButton *pbAccederA_IntroduccionPedido = nullptr;
    TPanel *EditTotalBaseImponible = nullptr, *EditTotalTotalPedido = nullptr;
    TMenuItem *VerDetalledePedido1 = nullptr;

    // The lines of the current order in the detail viewer, shown modally.
    Q_INVOKABLE void VerDetalledePedido1Click(QObject *Sender);

private:
    QString SentenciaSQL(const QString &Join, const QString &Where);
    void CalcularCampos(TDataSet *DataSet);

    // The valuation of the rows loaded.
    bool m_enMonedaBase = true;
    // The FROM and WHERE of the statement loaded, and the totals of its orders, read at the
    // first row that needs them.
    QString m_origen;
    std::optional<QHash<int, TTotalesPedidoC>> m_totales;
    Ui::TfCCOMCPED *ui;
};
