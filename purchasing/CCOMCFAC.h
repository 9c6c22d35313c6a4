#pragma once
// TfCCOMCFAC: the purchase-invoice query ("Consulta de Facturas de Compras"): invoices selected
// by date, supplier, number and analysis groups, posted or not, valued in the base currency or
// in each invoice's own one, with the receipt lines of the current invoice in the shared detail
// viewer. It leads to the invoice history.
#include "genew/dialogos/FormularioConsulta.h"

class QRadioButton;
class TCheckBox;
class TEdit;
class TMenuItem;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfCCOMCFAC;
}

class TfCCOMCFAC : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfCCOMCFAC(QObject *Owner = nullptr);
    ~TfCCOMCFAC() override;

    TEdit *EditDesdeFFactura = nullptr, *EditHastaFFactura = nullptr, *EditDesdeFactura = nullptr, *EditHastaFactura = nullptr;
    QRadioButton *PorFechaFactura = nullptr, *PorNumeroFactura = nullptr;
    TCheckBox *Contabilizadas = nullptr, *SinContabilizar = nullptr, *ValoracionEnMonedaBase = nullptr;
    TSpeedButton *pbAccederA_HistoricoFactura = nullptr;
    TPanel *EditTotalImporteBruto = nullptr, *EditTotalBaseImponible = nullptr, *EditTotalImporteIVA = nullptr,
           *EditTotalTotalFacturas = nullptr;
    TMenuItem *VerDetalledeAlbaran = nullptr;

    // The receipt lines of the current invoice in the detail viewer, shown modally.
    Q_INVOKABLE void VerDetalledeAlbaranClick(QObject *Sender);
    // Opens the invoice history on the current invoice.
    Q_INVOKABLE void pbAccederA_HistoricoFacturaClick(QObject *Sender);

private:
    QString SentenciaSQL(const QString &Join, const QString &Where);
    void CalcularCampos(TDataSet *DataSet);

    // The valuation of the rows loaded.
    bool m_enMonedaBase = true;
    Ui::TfCCOMCFAC *ui;
};
