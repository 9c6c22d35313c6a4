#pragma once
// The detail lines of an invoice as the tax documents list them: quantity, unit price without
// VAT, discount and total with VAT, in the company currency.
#include <QList>
#include <QString>

struct TLineaDetalleTicketBAI
{
    QString Descripcion;
    double Cantidad = 0;
    double PrecioSinIVA = 0;
    double ImporteDescuentoSinIVA = 0;
    double ImporteTotalConIVA = 0;
};

// In the order the lines were appended.
using TListaLineasDetalleTicketBAI = QList<TLineaDetalleTicketBAI>;
