#pragma once
// TfOCLICOFE: the consultation of customer offers ("Consulta de Ofertas a Cliente"): offer
// headers with their taxable base and total, valued in the base currency or in each offer's own
// currency, the offers in a chain of revisions marked "*", coloured by their global state, the
// lines of the current offer in the shared detail viewer and its revision history. It leads to
// the offer entry. In revision-history mode (VerSoloRevisionesOferta) one offer and every offer
// that revises it are listed, and the ranges cannot be changed.
#include "genew/dialogos/FormularioConsulta.h"

class QRadioButton;
class TCheckBox;
class TEdit;
class TKRMDBGrid;
class TMenuItem;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfOCLICOFE;
}

class TfOCLICOFE : public TFormularioConsulta
{
    Q_OBJECT
    Q_PROPERTY(bool VerSoloRevisionesOferta MEMBER VerSoloRevisionesOferta)
public:
    explicit TfOCLICOFE(QObject *Owner = nullptr);
    ~TfOCLICOFE() override;

    TPanel *PanelFiltro = nullptr;
    TEdit *EditDesdeFOferta = nullptr, *EditHastaFOferta = nullptr, *EditDesdeCliente = nullptr, *EditHastaCliente = nullptr,
          *EditDesdeOferta = nullptr, *EditHastaOferta = nullptr, *EditDesdeFSolicitud = nullptr,
          *EditHastaFSolicitud = nullptr;
    QRadioButton *PorCliente = nullptr, *PorFechaOferta = nullptr, *PorFechaSolicitud = nullptr, *PorNumeroOferta = nullptr;
    TCheckBox *Solicitadas = nullptr, *Ofertadas = nullptr, *Resueltas = nullptr, *Sustituidas = nullptr,
              *ValoracionEnMonedaBase = nullptr;
    TSpeedButton *pbAccederA_IntroduccionOfertas = nullptr;
    TPanel *EditTotalBaseImponible = nullptr, *EditTotalTotalOferta = nullptr;
    TMenuItem *VerDetalledeOferta = nullptr, *VerRevisionesdeOferta = nullptr;

    // Revision-history mode: the offer of EditDesdeOferta and the offers that revise it.
    bool VerSoloRevisionesOferta = false;

    // Runs the consultation (the customer-offers data module calls it after its presets).
    Q_INVOKABLE void AplicarRango();
    // The lines of the current offer in the detail viewer, shown modally.
    Q_INVOKABLE void VerDetalledeOfertaClick(QObject *Sender);
    // The revision history of the current offer, in an instance of its own.
    Q_INVOKABLE void VerRevisionesdeOfertaClick(QObject *Sender);

private:
    QString SentenciaSQL(const QString &Join, const QString &Where);
    void CalcularCampos(TDataSet *DataSet);

    // The valuation of the rows loaded.
    bool m_enMonedaBase = true;
    Ui::TfOCLICOFE *ui;
};
