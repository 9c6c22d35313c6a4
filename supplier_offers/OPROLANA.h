#pragma once
// TfOPROLANA: "Listado Análisis Comparativo de Ofertas", the range dialog of the comparison
// listing (report TfOPQRLANA): request, request date, deadline, offer, offer date, validity,
// supplier, article and our-reference ranges, analysis-group ranges, the situations of the
// offer lines and the valuation.
#include "supplier_offers/ControlesRangos.h"
#include "supplier_offers/ListadoRangos.h"

class QRadioButton;
class TEdit;
namespace Ui {
class TfOPROLANA;
}

class TfOPROLANA : public TListadoRangos, public TControlesSolicitudes, public TControlesOfertas
{
    Q_OBJECT
public:
    explicit TfOPROLANA(QObject *Owner = nullptr);
    ~TfOPROLANA() override;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    bool ValidarDatosListado() override;

protected:
    void AsignarSeleccion() override;
    std::unique_ptr<TInformeListado> CrearInformeListado() override;

private:
    Ui::TfOPROLANA *ui;
};

extern TfOPROLANA *fOPROLANA;
