#pragma once
// The record search routines every form uses to pick a record: by table name (the chosen
// record's key values back) or on an open table (which also moves to the chosen record). They
// open the general search (TfGENEBUSG) or, with BusquedaClasicaActivada "SI", the classic
// search (TfGENEBUSQ), both created once at start-up, and give back Null when cancelled or a
// Variant array of texts: the key values one per element ("|"-joined per row with the option
// "Multiseleccion"; "column=value" per column for a view or a function).
#include "platform/rtl/Variant.h"

#include <QString>

class TKRMTable;
struct TDialogosNucleo;

// The parameters of the search under way.
struct TParamBuscar
{
    int IndiceBusqueda = 0;
    // The value to search for when the dialog opens; "PorDefecto=" marks one set for the next
    // BuscarRegistro.
    QString PosicionActual;
    // The SQL restriction (without WHERE) and the comma-separated columns shown.
    QString Filtro;
    QString CamposVisibles;
};
extern TParamBuscar ParamBuscar;

Variant BuscarRegistro(const QString &NombreTabla, int Indice, const QString &Opciones);
Variant BuscarRegistroConFiltro(const QString &NombreTabla, int Indice, const QString &Filtro, const QString &Opciones);
Variant BuscarRegistroConFiltroYDato(const QString &NombreTabla, int Indice, const QString &Filtro, const QString &Dato,
                                     const QString &Opciones);
// Parameter block lines "Filtro=", "CamposVisibles=", "DatoABuscarPorDefecto=", "IndiceBusqueda=".
Variant BuscarRegistroConOpciones(const QString &NombreTabla, const QString &Parametros);
Variant BuscarRegistroTabla(TKRMTable *Tabla, int Indice, const QString &Opciones);
Variant BuscarRegistroTablaConFiltro(TKRMTable *Tabla, int Indice, const QString &Filtro, const QString &Opciones);

// The kernel's searches (BuscarRegistro, BuscarRegistroConFiltro, the company choice of
// CambioEmpresa) set to these routines.
void InstalarBusquedas(TDialogosNucleo &Dialogos);
