#pragma once
// TfCCOMCREC: the goods-receipt query ("Consulta de Registros de Entrada"): receipt lines
// selected by supplier, article, receipt date, purchase order and analysis groups, pending or
// invoiced, a manufacturing-order line ("OF:order/sequence") shown and ranged by the component
// it delivers, with the quantity and the amount in the base currency totalled. It leads to the
// receipt entry.
#include "genew/dialogos/FormularioConsulta.h"

class QRadioButton;
class TCheckBox;
class TDBEdit;
class TEdit;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfCCOMCREC;
}

class TfCCOMCREC : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfCCOMCREC(QObject *Owner = nullptr);
    ~TfCCOMCREC() override;

    TEdit *DesdeProveedor = nullptr, *HastaProveedor = nullptr, *DesdeArticulo = nullptr, *HastaArticulo = nullptr,
          *DesdeFecha = nullptr, *HastaFecha = nullptr, *DesdePedido = nullptr, *HastaPedido = nullptr;
    QRadioButton *PorFechaEntrada = nullptr, *PorArticulo = nullptr, *PorDestino = nullptr;
    TCheckBox *Pendientes = nullptr, *Facturados = nullptr;
    TSpeedButton *pbAccederA_IntroduccionRegistrosEntrada = nullptr;
    TPanel *EditTotalCantidad = nullptr, *EditTotalImporte = nullptr;

private:
    QString SentenciaSQL(const QString &Join, const QString &Where) const;
    void CalcularCampos(TDataSet *DataSet);

    Ui::TfCCOMCREC *ui;
};
