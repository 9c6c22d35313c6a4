#pragma once
// TfOCLIDOFE: the consultation of customer-offer lines ("Consulta de Detalle de Ofertas a
// Cliente"): the lines of customer offers with the quantity and amount already taken into
// customer orders, restricted to the states ticked and, for denied lines, to the denial reasons
// chosen; a state box runs the consultation again. Every line of the consultation can be moved
// to "Aceptada" or "Denegada" at once. It leads to the offer entry.
#include "genew/dialogos/FormularioConsulta.h"

class QListWidget;
class QRadioButton;
class TCheckBox;
class TDBEdit;
class TEdit;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfOCLIDOFE;
}

class TfOCLIDOFE : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfOCLIDOFE(QObject *Owner = nullptr);
    ~TfOCLIDOFE() override;

    TEdit *EditDesdeFOferta = nullptr, *EditHastaFOferta = nullptr, *EditDesdeCliente = nullptr, *EditHastaCliente = nullptr,
          *EditDesdeFSolicitud = nullptr, *EditHastaFSolicitud = nullptr;
    QRadioButton *PorCliente = nullptr, *PorArticulo = nullptr, *PorFechaOferta = nullptr, *PorFechaSolicitud = nullptr;
    TCheckBox *Solicitadas = nullptr, *Ofertadas = nullptr, *Aceptadas = nullptr, *Denegadas = nullptr, *Sustituidas = nullptr;
    // The denial reasons, "code - description", enabled while "Denegadas" is ticked.
    QListWidget *ListaMotivos = nullptr;
    TSpeedButton *pbAccederA_InformeInspeccion = nullptr, *pbCancelar_PasarADenegadas = nullptr,
                 *pbConfirmar_PasarAAceptadas = nullptr;
    TDBEdit *EditNombre = nullptr;
    TPanel *PanelCantidadOfertada = nullptr, *PanelImporteOfertado = nullptr, *PanelCantidadAceptada = nullptr,
           *PanelImporteAceptado = nullptr, *PanelTotalLineas = nullptr;

    // Every line of the consultation to "Aceptada" (Sender pbConfirmar_PasarAAceptadas) or to
    // "Denegada" (pbCancelar_PasarADenegadas), after the user's confirmation.
    Q_INVOKABLE void pbPasarAOtroEstadoClick(QObject *Sender);

private:
    QString SentenciaSQL(const QString &Join, const QString &Where) const;
    // The condition on the states and the denial reasons.
    QString CondicionEstados() const;
    void LlenarMotivos();

    Ui::TfOCLIDOFE *ui;
};
