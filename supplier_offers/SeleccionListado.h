#pragma once
// The parts of a listing's selection that more than one listing of request and offer lines
// takes from its dialog: the ranges every one of them has (supplier, article, our reference
// and the analysis groups), the ordering and delivery dates of the listings of lines, the
// offer ranges with their situations and valuation, and the request ranges.
#include "platform/rtl/DateTime.h"

#include <QString>

struct TSeleccionListado
{
    int DesdeProveedor = 0, HastaProveedor = 999999999;
    QString DesdeArticulo, HastaArticulo;
    QString DesdeNuestraReferencia, HastaNuestraReferencia;
    QString GruposAnalisis;
};

// The selection of a listing of the lines of one kind of document: the ordering ("Por…") and
// the delivery dates besides the common ranges.
struct TSeleccionLineas : TSeleccionListado
{
    QString Clasificacion;
    TDateTime DesdeFechaEntrega = 0, HastaFechaEntrega = 0;
};

struct TRangosOfertas
{
    // "SinValorar", "EnMonedaBase" or "EnMonedaOriginal".
    QString Valoracion = QStringLiteral("SinValorar");
    int DesdeOferta = 0, HastaOferta = 999999999;
    TDateTime DesdeFechaOferta = 0, HastaFechaOferta = 0;
    TDateTime DesdeFechaValidez = 0, HastaFechaValidez = 0;
    bool Ofertadas = true, Aceptadas = false, Denegadas = false;
};

struct TRangosSolicitudes
{
    int DesdeSolicitud = 0, HastaSolicitud = 999999999;
    TDateTime DesdeFechaSolicitud = 0, HastaFechaSolicitud = 0;
    TDateTime DesdeFechaLimite = 0, HastaFechaLimite = 0;
};
