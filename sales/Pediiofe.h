#pragma once
// TfPEDIIOFE: the choice of customer-offer lines to bring into a customer order ("Seleccionar
// las Ofertas a Incorporar"), the shared offer-line picker with the order's columns. The order
// entry writes CodigoClienteImportacion, creates the dialog, runs ImportacionOfertas, reads the
// chosen rows of LTemporal and EsOfertaParcial, and frees the dialog.
#include "offers/SeleccionOfertasCliente.h"

#include <QString>

// The customer whose offers the next dialog shows; 0: the first customer of CLIENTE.
extern int CodigoClienteImportacion;

class TfPEDIIOFE : public TSeleccionOfertasCliente
{
    Q_OBJECT
public:
    explicit TfPEDIIOFE(QObject *Owner = nullptr);

    // Result: the chosen lines are not exactly all the lines, with all their quantity, of one
    // single offer (false when no line is chosen).
    bool EsOfertaParcial = false;

    // Runs the dialog; on "&Conforme" also works out EsOfertaParcial.
    bool ImportacionOfertas();

protected:
    QString ClienteAlMostrar() override;

private:
    bool CalcularOfertaParcial();
};
