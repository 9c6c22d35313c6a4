#pragma once
// TfOPROCOFE: the consultation of supplier offers ("Consulta de Ofertas de Proveedor"): offer
// headers with their taxable base and total, valued in the base currency or in each offer's
// own currency, the resolved offers in red, and the lines of the current offer in the shared
// detail viewer. It leads to the offer entry.
#include "genew/dialogos/FormularioConsulta.h"

class QRadioButton;
class TCheckBox;
class TEdit;
class TKRMDBGrid;
class TMenuItem;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfOPROCOFE;
}

class TfOPROCOFE : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfOPROCOFE(QObject *Owner = nullptr);
    ~TfOPROCOFE() override;

    TEdit *EditDesdeFOferta = nullptr, *EditHastaFOferta = nullptr, *EditDesdeOferta = nullptr, *EditHastaOferta = nullptr,
          *EditDesdeFValidez = nullptr, *EditHastaFValidez = nullptr;
    QRadioButton *PorFechaOferta = nullptr, *PorNumeroOferta = nullptr, *PorFechaValidez = nullptr;
    TCheckBox *Ofertadas = nullptr, *Resueltas = nullptr, *ValoracionEnMonedaBase = nullptr;
    TSpeedButton *pbAccederA_IntroduccionOfertas = nullptr;
    TPanel *PanelTotalBaseImponible = nullptr, *PanelTotalOfertas = nullptr;
    TMenuItem *VerDetalledeOferta1 = nullptr;

    // The lines of the current offer in the detail viewer, shown modally.
    Q_INVOKABLE void VerDetalledeOferta1Click(QObject *Sender);

private:
    QString SentenciaSQL(const QString &Join, const QString &Where);
    void CalcularCampos(TDataSet *DataSet);

    // The valuation of the rows loaded.
    bool m_enMonedaBase = true;
    Ui::TfOPROCOFE *ui;
};
