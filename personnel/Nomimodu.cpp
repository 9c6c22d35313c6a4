// TMDNominas: the module, its table components, their opening at creation, its destruction.
#include "personnel/Nomimodu.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDefiniciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"

TMDNominas *MDNominas = nullptr;

TMDNominas::TMDNominas(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDNominas"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARANOMI"));
    Calendario = CrearTabla(QStringLiteral("Calendario"), QStringLiteral("CALENDAR"));
    Personal = CrearTabla(QStringLiteral("Personal"), QStringLiteral("PERSONAL"));
    Baja = CrearTabla(QStringLiteral("Baja"), QStringLiteral("BAJA"));
    Antiguedad = CrearTabla(QStringLiteral("Antiguedad"), QStringLiteral("ANTIGUED"));
    Base = CrearTabla(QStringLiteral("Base"), QStringLiteral("BASE"));
    Nomina = CrearTabla(QStringLiteral("Nomina"), QStringLiteral("NOMINA"));
    LNomina = CrearTabla(QStringLiteral("LNomina"), QStringLiteral("LNOMINA"));
    Conccate = CrearTabla(QStringLiteral("Conccate"), QStringLiteral("CONCCATE"));
    Concoper = CrearTabla(QStringLiteral("Concoper"), QStringLiteral("CONCOPER"));
    Epigrafe = CrearTabla(QStringLiteral("Epigrafe"), QStringLiteral("EPIGRAFE"));
    Contrato = CrearTabla(QStringLiteral("Contrato"), QStringLiteral("CONTRATO"));
    ConcNomi = CrearTabla(QStringLiteral("ConcNomi"), QStringLiteral("CONCNOMI"));
    HContrato = CrearTabla(QStringLiteral("HContrato"), QStringLiteral("HCONTRAT"));
    LNominaAux = CrearTabla(QStringLiteral("LNominaAux"), QStringLiteral("LNOMINA"));
    NominaAtrasos = CrearTabla(QStringLiteral("NominaAtrasos"), QStringLiteral("NOMINA"));
    LNominaAtrasos = CrearTabla(QStringLiteral("LNominaAtrasos"), QStringLiteral("LNOMINA"));
    HBonificacion = CrearTabla(QStringLiteral("HBonificacion"), QStringLiteral("HBONIFIC"));
    LBonificacion = CrearTabla(QStringLiteral("LBonificacion"), QStringLiteral("LBONIFIC"));
    NominaAux = CrearTabla(QStringLiteral("NominaAux"), QStringLiteral("NOMINA"));
    LTramos = CrearTabla(QStringLiteral("LTramos"), QStringLiteral("LTRAMOS"));
    QryLNomina2 = new TKRMQuery(this);
    QryLNomina2->setObjectName(QStringLiteral("QryLNomina2"));
}

TMDNominas::~TMDNominas()
{
    if (MDNominas == this) MDNominas = nullptr;
}

void TMDNominas::ModuloDatosCreate(QObject *)
{
    if (generuti::ValorKernel(QStringLiteral("MotorBaseDatos")) == QLatin1String("Microsoft SQL Server")) {
        CursorEspera reloj;
        for (QObject *componente : children())
            if (auto *tabla = qobject_cast<TKRMTable *>(componente); tabla && !tabla->TableName().isEmpty())
                tabla->SetTableName(TModuloDatos::NombreTablaReal(tabla->TableName()));
    }
    if (!fGENEINIC) return;
    {
        CursorEspera reloj;
        for (QObject *componente : children()) fGENEINIC->ReasignaPlantillaComponente(componente);
    }
    fGENEINIC->AbrirTablasForm(this);
}
