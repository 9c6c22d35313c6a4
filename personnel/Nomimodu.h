#pragma once
// TMDNominas: the payroll data module. Its components are table cursors over the payroll
// tables of the company database (several tables have more than one cursor), addressed by
// name by the payroll operations; all of them are opened at creation, a missing table being
// created first. The main window creates it after TMDPresenciaExt, before TMDAlmacenExt,
// each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMQuery;
class TKRMTable;

class TMDNominas : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDNominas(QObject *Owner = nullptr);
    ~TMDNominas() override;

    // Creation: on the SQL Server engine every table component takes its owner-qualified
    // name ("dbo." added unless present); the numeric display templates and time masks are
    // given to every component; every table is opened, a missing one created from the
    // database definition file (an opening or creation failure is reported by the kernel).
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // Components, in creation order.
    TKRMTable *Parametros = nullptr;    // PARANOMI
    TKRMTable *Calendario = nullptr;    // CALENDAR
    TKRMTable *Personal = nullptr;      // PERSONAL
    TKRMTable *Baja = nullptr;          // BAJA
    TKRMTable *Antiguedad = nullptr;    // ANTIGUED
    TKRMTable *Base = nullptr;          // BASE
    TKRMTable *Nomina = nullptr;        // NOMINA
    TKRMTable *LNomina = nullptr;       // LNOMINA
    TKRMTable *Conccate = nullptr;      // CONCCATE
    TKRMTable *Concoper = nullptr;      // CONCOPER
    TKRMTable *Epigrafe = nullptr;      // EPIGRAFE
    TKRMTable *Contrato = nullptr;      // CONTRATO
    TKRMTable *ConcNomi = nullptr;      // CONCNOMI
    TKRMTable *HContrato = nullptr;     // HCONTRAT
    TKRMTable *LNominaAux = nullptr;    // LNOMINA, second cursor
    TKRMTable *NominaAtrasos = nullptr; // NOMINA, arrears calculation
    TKRMTable *LNominaAtrasos = nullptr; // LNOMINA, arrears calculation
    TKRMTable *HBonificacion = nullptr; // HBONIFIC
    TKRMTable *LBonificacion = nullptr; // LBONIFIC
    TKRMTable *NominaAux = nullptr;     // NOMINA, second cursor
    TKRMTable *LTramos = nullptr;       // LTRAMOS
    TKRMQuery *QryLNomina2 = nullptr;   // spare query, no statement
};

extern TMDNominas *MDNominas;
