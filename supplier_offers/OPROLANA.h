#pragma once
// TfOPROLANA: "Listado Análisis Comparativo de Ofertas", the range dialog of the comparison
// listing (report TfOPQRLANA): request, request date, deadline, offer, offer date, validity,
// supplier, article and our-reference ranges, analysis-group ranges, the situations of the
// offer lines and the valuation.
#include "supplier_offers/ListadoRangos.h"

class QRadioButton;
class TEdit;
namespace Ui {
class TfOPROLANA;
}

class TfOPROLANA : public TListadoRangos
{
    Q_OBJECT
public:
    explicit TfOPROLANA(QObject *Owner = nullptr);
    ~TfOPROLANA() override;

    TEdit *DesdeSolicitud = nullptr, *HastaSolicitud = nullptr, *DesdeFechaSolicitud = nullptr,
          *HastaFechaSolicitud = nullptr, *DesdeFechaLimite = nullptr, *HastaFechaLimite = nullptr,
          *DesdeOferta = nullptr, *HastaOferta = nullptr, *DesdeFechaOferta = nullptr, *HastaFechaOferta = nullptr,
          *DesdeFechaValidez = nullptr, *HastaFechaValidez = nullptr, *DesdeProveedor = nullptr,
          *HastaProveedor = nullptr, *DesdeArticulo = nullptr, *HastaArticulo = nullptr,
          *DesdeNuestraReferencia = nullptr, *HastaNuestraReferencia = nullptr;
    TCheckBox *Ofertadas = nullptr, *Aceptadas = nullptr, *Denegadas = nullptr;
    QRadioButton *SinValorar = nullptr, *EnMonedaBase = nullptr, *EnMonedaOriginal = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    bool ValidarDatosListado() override;

protected:
    void AsignarSeleccion() override;
    std::unique_ptr<TInformeListado> CrearInformeListado() override;

private:
    Ui::TfOPROLANA *ui;
};

extern TfOPROLANA *fOPROLANA;
