#pragma once
// TfFACTECLA: the customer-article agreements master "Maestro de Especificaciones
// Cliente-Artículo" over CLIEARTI, one agreement at a time: the customer's own code and
// description of the article, the agreed price, discounts and commission, the sales account,
// drawing and versions on the page "General", its date and quantity ranges (CLIEARTR) in a grid
// on the page "Rango", and packaging, packing instructions and EDI configuration on the page
// "Empaque". The behaviour is the agreements master's (TMaestroEspecificaciones); this unit lays
// out the controls, resolves the article codes and edits the EDI configuration.
#include "genew/dialogos/MaestroEspecificaciones.h"

class TDBLookupComboBox;
class TDBMemo;
namespace Ui {
class TfFACTECLA;
}

class TfFACTECLA : public TMaestroEspecificaciones
{
    Q_OBJECT
public:
    explicit TfFACTECLA(QObject *Owner = nullptr);
    ~TfFACTECLA() override;

    // The packagings the two look-ups offer.
    TKRMTable *Envase = nullptr;
    TKRMDataSource *DSEnvase = nullptr;
    QWidget *TabEmpaque = nullptr;
    TDBEdit *EditCodigoCliente = nullptr, *EditCuentaVentas = nullptr;
    TDBLookupComboBox *EditCodigoEnvase = nullptr, *EditCodigoEnvaseContenedor = nullptr;
    TDBMemo *EditConfiguracionEDI = nullptr;

protected:
    bool CodigoArticuloPropio(const QString &CualquierCodigo, QString &CodigoArticulo) override;
    // The EDI configuration is edited as name=value lines.
    void BuscarDatosOtroControl(QObject *Sender) override;

private:
    void CrearControles();

    Ui::TfFACTECLA *ui;
};
