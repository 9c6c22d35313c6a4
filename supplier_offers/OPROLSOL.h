#pragma once
// TfOPROLSOL: "Listado de Solicitudes de Oferta a Proveedor", the range dialog of the listing
// of request lines (report TfOPQRLSOL): request, request date, deadline, supplier, article,
// delivery date and our-reference ranges, analysis-group ranges, the ordering and the states.
#include "supplier_offers/ControlesRangos.h"
#include "supplier_offers/ListadoRangos.h"

class QRadioButton;
class TEdit;
namespace Ui {
class TfOPROLSOL;
}

class TfOPROLSOL : public TListadoRangos, public TControlesSolicitudes
{
    Q_OBJECT
public:
    explicit TfOPROLSOL(QObject *Owner = nullptr);
    ~TfOPROLSOL() override;

    TEdit *DesdeFechaEntrega = nullptr, *HastaFechaEntrega = nullptr;
    QRadioButton *PorSolicitud = nullptr, *PorProveedor = nullptr, *PorNuestraReferencia = nullptr,
                 *PorFechaSolicitud = nullptr;
    TCheckBox *Pendientes = nullptr, *Terminadas = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    bool ValidarDatosListado() override;

protected:
    void AsignarSeleccion() override;
    std::unique_ptr<TInformeListado> CrearInformeListado() override;

private:
    Ui::TfOPROLSOL *ui;
};

extern TfOPROLSOL *fOPROLSOL;
