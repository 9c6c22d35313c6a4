#pragma once
// TfOPROIOFC: the choice of customer-offer lines for a request for quotation ("Seleccionar las
// Ofertas a Incorporar"), the shared offer-line picker with the request's columns (offer date,
// delivery term, version). The request entry creates the dialog, runs ImportacionOfertas, reads
// the marked rows of LTemporal and ListaOfertaSeleccionada, and frees the dialog.
#include "offers/SeleccionOfertasCliente.h"

class TfOPROIOFC : public TSeleccionOfertasCliente
{
    Q_OBJECT
public:
    explicit TfOPROIOFC(QObject *Owner = nullptr);
};
