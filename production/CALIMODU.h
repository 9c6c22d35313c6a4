#pragma once
// TMDCalidad: the quality area's data module. It holds the quality parameters
// (PARACALI, one row per company) as its dataset Parametros, which purchasing, goods receipts,
// the launch of manufacturing orders and the quality forms read, and the quality rules other
// areas ask for: the rating of a supplier, pending inspections of a lot, the exemption of an
// inspection, counted parts of an operation and the calibration dates of measuring equipment.
// It keeps no other state: every rule reads the database afresh. The main window creates it
// first among the area data modules each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QString>

class TKRMTable;

class TMDCalidad : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDCalidad(QObject *Owner = nullptr);
    ~TMDCalidad() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARACALI, the area's parameters.
    TKRMTable *Parametros = nullptr;

    // ---- Suppliers (CALIMODUProveedores.cpp)
    // The supplier's category over the goods receipts dated from DesdeFecha to HastaFecha
    // (both included): "A" to "D", the first whose level (NivelCategoriaProveedorA …) the IQS
    // index reaches, or "?". IQS = 101 minus the mean demerit points of the deliveries, each
    // inspection report of a receipt line counting with its points (below 0 as 0, above 100 as
    // 100), the reports of a whole receipt when its lines have none, and a delivered line
    // without reports once with 0 points; a point of 0 weighs as 1, so the index never passes
    // 100. -1 when nothing was delivered in the period.
    QString CategoriaProveedor(int CodigoProveedor, TDateTime DesdeFecha, TDateTime HastaFecha, double &IQS);

    // ---- Inspections (CALIMODUInspecciones.cpp)
    // Whether the lot of the article was produced ("EOF" movements) by a manufacturing order
    // one of whose inspection reports is still "Pendiente"; false for an empty article or lot
    // (without asking the database) and when the statement cannot run.
    bool TieneInspeccionesPendientes(const QString &CodigoArticulo, const QString &NumeroLote);
    // Whether the inspection of the supplier's delivery of the article under the plan may be
    // skipped by the supplier's inspection level (NIVINSP, LNIVINSP): the count of accepted
    // inspections starts at InspeccionesIniciales, grows by each "Terminado" report without
    // defects newer than the last one with defects, which takes InspeccionesIniciales off; the
    // last step whose NumInspeccionesMin lies below the count decides, the delivery being
    // inspected when count + 1 is a multiple of its FrecuenciaInspeccion (below 1 counts as
    // 1). False without a level or without such a step.
    bool EsInspeccionExenta(int CodigoProveedor, const QString &CodigoArticulo, const QString &CodigoGama);
    // Whether the operation "OF:" order "/" sequence counts inspected parts: one of its
    // inspection reports does (PiezasContables "SI") or one of its control plans
    // (OORDEN.CodigoGama, one code per line) does. False for order or sequence 0 or an
    // operation without plans.
    bool HayInspeccionConPiezasContables(int NumeroOrden, int NumeroSecuencia);

    // ---- Measuring equipment (CALIMODUEquipos.cpp)
    // The date of the equipment's last calibration (CALIBRAC); 0 when it has none or on any
    // failure.
    TDateTime FechaUltimaCalibracion(const QString &CodigoEquipo);
    // Sets EQUIPO.FechaProximaCalibracion to the last calibration plus IntervaloCalibracion
    // months, or, without calibrations, to a date the user gives (an empty answer writes
    // nothing). Nothing for an equipment that does not exist or whose date is locked
    // (FechaProxCalBloqueada "SI").
    void AjustaFechaProximaCalibracion(const QString &CodigoEquipo);
    // The SQL result text (rows of FechaProximaCalibracion|CodigoEquipo|Descripcion) of the
    // equipment in service whose planned calibration, less its warning days, falls on or
    // before the date; earliest first.
    QString GetEquiposSinCalibrar(TDateTime DesdeFecha);

private:
    // A field of the current parameter row as a number; 0 without it.
    double ParametroNumerico(const char *Campo) const;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDCalidad *MDCalidad;
