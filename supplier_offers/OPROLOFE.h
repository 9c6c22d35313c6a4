#pragma once
// TfOPROLOFE: "Listado de Ofertas de Proveedor", the range dialog of the listing of supplier
// offer lines (report TfOPQRLOFE): offer, offer date, validity, supplier, article, delivery
// date and our-reference ranges, analysis-group ranges, the ordering, the situations and the
// valuation.
#include "supplier_offers/ControlesRangos.h"
#include "supplier_offers/ListadoRangos.h"

class QRadioButton;
class TEdit;
namespace Ui {
class TfOPROLOFE;
}

class TfOPROLOFE : public TListadoRangos, public TControlesOfertas
{
    Q_OBJECT
public:
    explicit TfOPROLOFE(QObject *Owner = nullptr);
    ~TfOPROLOFE() override;

    TEdit *DesdeFechaEntrega = nullptr, *HastaFechaEntrega = nullptr;
    QRadioButton *PorOferta = nullptr, *PorProveedor = nullptr, *PorNuestraReferencia = nullptr,
                 *PorFechaOferta = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    bool ValidarDatosListado() override;

protected:
    void AsignarSeleccion() override;
    std::unique_ptr<TInformeListado> CrearInformeListado() override;

private:
    Ui::TfOPROLOFE *ui;
};

extern TfOPROLOFE *fOPROLOFE;
