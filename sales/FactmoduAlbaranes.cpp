// TMDFacturacion: the delivery-note services: numbering, invoicing state, totals, series,
// the last-accepted-shipment mark, lists for SQL IN clauses and the work-order link.
#include "sales/Factmodu.h"

#include "genew/modulo/GeneinicExcepciones.h"

int TMDFacturacion::NuevoNumeroAlbaran(int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.NuevoNumeroAlbaran"));
}

bool TMDFacturacion::EsAlbaranFacturado(int, int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.EsAlbaranFacturado"));
}

void TMDFacturacion::CalculaTotalesAlbaran(int, const QString &, bool, TTotalesAlbaran &)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaTotalesAlbaran"));
}

int TMDFacturacion::SerieAlbaran(int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.SerieAlbaran"));
}

QString TMDFacturacion::SituacionAlbaran(int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.SituacionAlbaran"));
}

void TMDFacturacion::MarcarUltimoAlbaranEnvioAceptado(const QString &, int, int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.MarcarUltimoAlbaranEnvioAceptado"));
}

int TMDFacturacion::UltimoAlbaranEnvioAceptado(const QString &, int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.UltimoAlbaranEnvioAceptado"));
}

QString TMDFacturacion::GetNumerosAlbaran(int, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.GetNumerosAlbaran"));
}

QString TMDFacturacion::GetClausulaINLineasAlbaran(const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.GetClausulaINLineasAlbaran"));
}

QString TMDFacturacion::GetClausulaINAlbaranesNoComputables(TDateTime, TDateTime)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.GetClausulaINAlbaranesNoComputables"));
}

void TMDFacturacion::AgregarAlbaranOrdenTrabajo(const QString &, int, int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.AgregarAlbaranOrdenTrabajo"));
}
