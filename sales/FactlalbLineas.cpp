// TfFACTLALB: the printed lines of each delivery note in the engine's LTemporal.
#include "sales/Factlalb.h"

#include "genew/modulo/GeneinicExcepciones.h"

#include <QString>

void TfFACTLALB::CrearLineasImpresionAlbaran()
{
    throw ENoDisponible(QStringLiteral("TfFACTLALB.CrearLineasImpresionAlbaran"));
}

QString TfFACTLALB::ObtenerReferenciaPedido()
{
    throw ENoDisponible(QStringLiteral("TfFACTLALB.ObtenerReferenciaPedido"));
}

void TfFACTLALB::AgregarLineaPedido(int &)
{
    throw ENoDisponible(QStringLiteral("TfFACTLALB.AgregarLineaPedido"));
}

void TfFACTLALB::AgregarLineaSeparadora(int &)
{
    throw ENoDisponible(QStringLiteral("TfFACTLALB.AgregarLineaSeparadora"));
}

QString TfFACTLALB::ScriptLTemporal()
{
    throw ENoDisponible(QStringLiteral("TfFACTLALB.ScriptLTemporal"));
}
