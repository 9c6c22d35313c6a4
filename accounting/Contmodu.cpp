// TMDContabilidad: the module, its tables, what its creation computes, its destruction.
#include "accounting/Contmodu.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDefiniciones.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

// Builds the accounting data module: the constructor creates its tables, and ModuloDatosCreate
// opens the parameters and accounts and derives from the parameters the column types of two
// destination tables and the first month of the year. MDContabilidad is the shared pointer through
// which other units reach the module. The constructor does not set it, and it can be null, so
// users test it first.
TMDContabilidad *MDContabilidad = nullptr;

namespace {

// The type of the first column of a table in the assembled definition text.
QString TipoPrimerCampo(const QString &archivoCfg, const QString &tabla)
{
    // ftString is the answer whenever the type cannot be found: no kernel object, no table
    // configured, or a definition without a type.
    if (!fGENEINIC || tabla.isEmpty()) return QStringLiteral("ftString");
    const QString script = fGENEINIC->GetScriptCfgTabla(tabla, archivoCfg, QString());
    // In a definition such as "/C/1/Codigo/ftString/10/" the type follows the name of column 1, so
    // cutting the whole text at "/" reaches the first column's type without parsing lines.
    const QString tipo = ObtenerElemento(4, script, QStringLiteral("/"));
    return tipo.isEmpty() ? QStringLiteral("ftString") : tipo;
}

} // namespace

TMDContabilidad::TMDContabilidad(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDContabilidad"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARACONT"));
    Cuenta = CrearTabla(QStringLiteral("Cuenta"), QStringLiteral("CUENTA"));
    Mascara = CrearTabla(QStringLiteral("Mascara"), QStringLiteral("MASCARA"));
    LMascara = CrearTabla(QStringLiteral("LMascara"), QStringLiteral("LMASCARA"));
    Concepto = CrearTabla(QStringLiteral("Concepto"), QStringLiteral("CONCEPTO"));
    Saldo = CrearTabla(QStringLiteral("Saldo"), QStringLiteral("SALDO"));
    Presupuesto = CrearTabla(QStringLiteral("Presupuesto"), QStringLiteral("PRESPUES"));
    PresupuestoCC = CrearTabla(QStringLiteral("PresupuestoCC"), QStringLiteral("PRESCOST"));
    Asiento = CrearTabla(QStringLiteral("Asiento"), QStringLiteral("ASIENTO"));
    Apunte = CrearTabla(QStringLiteral("Apunte"), QStringLiteral("APUNTE"));
    Analitica = CrearTabla(QStringLiteral("Analitica"), QStringLiteral("ANALITIC"));
    Cobro = CrearTabla(QStringLiteral("Cobro"), QStringLiteral("COBRO"));
    Pago = CrearTabla(QStringLiteral("Pago"), QStringLiteral("PAGO"));
    FPago = CrearTabla(QStringLiteral("FPago"), QStringLiteral("FPAGO"));
    CuentaConsolidacion = CrearTabla(QStringLiteral("CuentaConsolidacion"), QString());
}

TMDContabilidad::~TMDContabilidad()
{
    // Another instance may have taken the pointer over; only the module it refers to may clear it.
    if (MDContabilidad == this) MDContabilidad = nullptr;
}

void TMDContabilidad::ModuloDatosCreate(QObject *Sender)
{
    // Parametros must be ready first, as everything below reads it. If either table fails, the
    // types and the month are not computed.
    if (!CrearModuloEstandar(Sender, Parametros) || !AbrirEIniciarTabla(Cuenta)) return;

    // The definition file with its special and complementary companions, read once for both
    // destination tables.
    const QString archivoCfg = fGENEINIC
        ? fGENEINIC->GetArchivoCfg(definiciones::RutaDefiniciones(QStringLiteral(".TXT")),
                                   definiciones::RutaDefiniciones(QStringLiteral(".ESP")),
                                   definiciones::RutaDefiniciones(QStringLiteral(".VRT")))
        : QString();
    TipoCampoDestino = TipoPrimerCampo(archivoCfg, TextoCampoSiExiste(Parametros, QStringLiteral("NombreTablaDestino")));
    TipoCampoDestino2 = TipoPrimerCampo(archivoCfg, TextoCampoSiExiste(Parametros, QStringLiteral("NombreTablaDestino2")));

    const TField *mes = Parametros->FindField(QStringLiteral("MesInicioEjercicio"));
    // A missing field or a stored 0 ends up as 1, January; other values are kept as they are.
    MesInicioEjercicio = mes ? mes->AsInteger() : 0;
    if (MesInicioEjercicio == 0) MesInicioEjercicio = 1;
}
