// The readings of the offer and request range controls.
#include "supplier_offers/ControlesRangos.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "supplier_offers/ListadoRangos.h"

#include <QRadioButton>

void TControlesOfertas::LeerRangosOfertas(TRangosOfertas &Rangos) const
{
    Rangos.Valoracion = SinValorar->isChecked()     ? QStringLiteral("SinValorar")
                        : EnMonedaBase->isChecked() ? QStringLiteral("EnMonedaBase")
                                                    : QStringLiteral("EnMonedaOriginal");
    Rangos.DesdeOferta = TListadoRangos::Entero(DesdeOferta);
    Rangos.HastaOferta = TListadoRangos::Entero(HastaOferta);
    Rangos.DesdeFechaOferta = TListadoRangos::Fecha(DesdeFechaOferta);
    Rangos.HastaFechaOferta = TListadoRangos::Fecha(HastaFechaOferta);
    Rangos.DesdeFechaValidez = TListadoRangos::FechaOpcional(DesdeFechaValidez);
    Rangos.HastaFechaValidez = TListadoRangos::FechaOpcional(HastaFechaValidez);
    Rangos.Ofertadas = Ofertadas->isChecked();
    Rangos.Aceptadas = Aceptadas->isChecked();
    Rangos.Denegadas = Denegadas->isChecked();
}

void TControlesSolicitudes::LeerRangosSolicitudes(TRangosSolicitudes &Rangos) const
{
    Rangos.DesdeSolicitud = TListadoRangos::Entero(DesdeSolicitud);
    Rangos.HastaSolicitud = TListadoRangos::Entero(HastaSolicitud);
    Rangos.DesdeFechaSolicitud = TListadoRangos::Fecha(DesdeFechaSolicitud);
    Rangos.HastaFechaSolicitud = TListadoRangos::Fecha(HastaFechaSolicitud);
    Rangos.DesdeFechaLimite = TListadoRangos::FechaOpcional(DesdeFechaLimite);
    Rangos.HastaFechaLimite = TListadoRangos::FechaOpcional(HastaFechaLimite);
}
