// TfFACTLFAC: the line operations of the invoice listing (separator, delivery-note and order
// lines, one line per delivery note, works-invoice lines).
#include "sales/Factlfac.h"

#include "genew/modulo/GeneinicExcepciones.h"

#include <QString>

void TfFACTLFAC::AgregarLineaSeparadora(int &)
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.AgregarLineaSeparadora"));
}

void TfFACTLFAC::ObtenerReferenciaPedido(QString &)
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.ObtenerReferenciaPedido"));
}

void TfFACTLFAC::AgregarLineaPedido(int &)
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.AgregarLineaPedido"));
}

void TfFACTLFAC::AgregarLineaAlbaran(int &)
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.AgregarLineaAlbaran"));
}

void TfFACTLFAC::GenerarLineasAgrupadasPorAlbaran()
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.GenerarLineasAgrupadasPorAlbaran"));
}

void TfFACTLFAC::GenerarLineasFactura()
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.GenerarLineasFactura"));
}

void TfFACTLFAC::GenerarLineasFacturaObra()
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.GenerarLineasFacturaObra"));
}
