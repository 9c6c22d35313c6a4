#pragma once
// What the warehouse asks of the production data module, which stands above it: the default
// route of an article, the costing limit of an operation code, the production parameters and
// the unit cost of a manufacturing-order line. The production module sets itself here when it
// is created at the activation of a company and clears the pointer when it goes; a question
// asked while no module is set raises ENoDisponible naming the service (ProduccionPara).
#include "platform/rtl/DateTime.h"

#include <QString>

class TKRMTable;

class TServiciosProduccion
{
public:
    virtual ~TServiciosProduccion() = default;

    // TMDProduccion.CodigoRutaPorDefecto (CodigoArticulo).
    virtual QString CodigoRutaPorDefecto(const QString &CodigoArticulo) = 0;
    // TMDProduccion.ActividadMaximaCosto (CodigoOperacion).
    virtual double ActividadMaximaCosto(const QString &CodigoOperacion) = 0;
    // TMDProduccion.Parametros: the production parameters (PARAPROD) on their current row.
    virtual TKRMTable *ParametrosProduccion() = 0;
    // TMDProduccion.CalculaPrecioCosteUnitario (NumeroOrden, NumeroSecuencia, Fecha: 0 for no
    // limit): the unit cost of an order line.
    virtual double CalculaPrecioCosteUnitario(int NumeroOrden, int NumeroSecuencia, TDateTime Fecha) = 0;
};

// The production module of the active company; null while there is none.
extern TServiciosProduccion *ServiciosProduccion;

// The production module for the named service ("TMDProduccion.CodigoRutaPorDefecto"); raises
// ENoDisponible with that name while none is set.
TServiciosProduccion &ProduccionPara(const QString &Servicio);
