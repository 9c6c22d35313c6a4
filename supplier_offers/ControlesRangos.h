#pragma once
// The range controls two listing dialogs each share, beside the ones of TListadoRangos: the
// offer ranges with their situations and valuation (offer listing and comparison), and the
// request ranges (request listing and comparison). A dialog derives from the ones it has,
// takes them from its layout (named as the members) and reads them into its selection.
#include "supplier_offers/SeleccionListado.h"

class QRadioButton;
class TCheckBox;
class TEdit;

class TControlesOfertas
{
public:
    TEdit *DesdeOferta = nullptr, *HastaOferta = nullptr, *DesdeFechaOferta = nullptr, *HastaFechaOferta = nullptr,
          *DesdeFechaValidez = nullptr, *HastaFechaValidez = nullptr;
    TCheckBox *Ofertadas = nullptr, *Aceptadas = nullptr, *Denegadas = nullptr;
    QRadioButton *SinValorar = nullptr, *EnMonedaBase = nullptr, *EnMonedaOriginal = nullptr;

protected:
    template <class Disposicion>
    void TomarControlesOfertas(const Disposicion *ui)
    {
        DesdeOferta = ui->DesdeOferta;
        HastaOferta = ui->HastaOferta;
        DesdeFechaOferta = ui->DesdeFechaOferta;
        HastaFechaOferta = ui->HastaFechaOferta;
        DesdeFechaValidez = ui->DesdeFechaValidez;
        HastaFechaValidez = ui->HastaFechaValidez;
        Ofertadas = ui->Ofertadas;
        Aceptadas = ui->Aceptadas;
        Denegadas = ui->Denegadas;
        SinValorar = ui->SinValorar;
        EnMonedaBase = ui->EnMonedaBase;
        EnMonedaOriginal = ui->EnMonedaOriginal;
    }
    // The valuation chosen, the ranges (the validity dates optional) and the situations.
    void LeerRangosOfertas(TRangosOfertas &Rangos) const;
};

class TControlesSolicitudes
{
public:
    TEdit *DesdeSolicitud = nullptr, *HastaSolicitud = nullptr, *DesdeFechaSolicitud = nullptr,
          *HastaFechaSolicitud = nullptr, *DesdeFechaLimite = nullptr, *HastaFechaLimite = nullptr;

protected:
    template <class Disposicion>
    void TomarControlesSolicitudes(const Disposicion *ui)
    {
        DesdeSolicitud = ui->DesdeSolicitud;
        HastaSolicitud = ui->HastaSolicitud;
        DesdeFechaSolicitud = ui->DesdeFechaSolicitud;
        HastaFechaSolicitud = ui->HastaFechaSolicitud;
        DesdeFechaLimite = ui->DesdeFechaLimite;
        HastaFechaLimite = ui->HastaFechaLimite;
    }
    // The ranges, the limit dates optional.
    void LeerRangosSolicitudes(TRangosSolicitudes &Rangos) const;
};
