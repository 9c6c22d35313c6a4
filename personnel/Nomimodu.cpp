// TMDNominas: the module, its table components, their opening at creation, its destruction,
// the leave kind of Baja.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDefiniciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"

// The payslip listing calls TipoContrato and RedondeoNomina through this pointer, so it must point
// to a live module before lines are generated.
TMDNominas *MDNominas = nullptr;

// Only creates and names the components, all before ModuloDatosCreate walks the module's children
// to adjust and open them. A table added later than that walk would miss those steps.
TMDNominas::TMDNominas(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDNominas"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARANOMI"));
    Calendario = CrearTabla(QStringLiteral("Calendario"), QStringLiteral("CALENDAR"));
    Personal = CrearTabla(QStringLiteral("Personal"), QStringLiteral("PERSONAL"));
    // The leave table carries its leave kind, looked up for every row read.
    Baja = new TTablaCamposCalculados(this);
    Baja->setObjectName(QStringLiteral("Baja"));
    Baja->SetTableName(QStringLiteral("BAJA"));
    Baja->AgregarCampoCalculado(QStringLiteral("TipoBaja"), TFieldType::ftString, 40, QString());
    Baja->Loaded();
    // Baja is built by hand rather than with CrearTabla because it needs the extra field and this
    // handler. The handler captures the module, which owns the table.
    Baja->OnCalcFields = [this](TDataSet *DataSet) { BajaCalcFields(DataSet); };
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
    // A second component over LNOMINA, with its own current row, so moving through it leaves
    // LNomina where it stands. The Atrasos and NominaAux tables repeat NOMINA and LNOMINA in the
    // same way.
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

// Clears the global pointer only if it refers to this instance; destroying another instance leaves
// the current one reachable.
TMDNominas::~TMDNominas()
{
    if (MDNominas == this) MDNominas = nullptr;
}

// The order matters: table names are settled first, then the components are reassigned, and
// opening comes last, so that the tables open under their final names.
void TMDNominas::ModuloDatosCreate(QObject *)
{
    if (generuti::ValorKernel(QStringLiteral("MotorBaseDatos")) == QLatin1String("Microsoft SQL Server")) {
        CursorEspera reloj;
        // Components that are not tables, and tables without a name, are passed over.
        for (QObject *componente : children())
            if (auto *tabla = qobject_cast<TKRMTable *>(componente); tabla && !tabla->TableName().isEmpty())
                tabla->SetTableName(TModuloDatos::NombreTablaReal(tabla->TableName()));
    }
    // Without fGENEINIC the module stays created but its tables are not opened here.
    if (!fGENEINIC) return;
    {
        CursorEspera reloj;
        for (QObject *componente : children()) fGENEINIC->ReasignaPlantillaComponente(componente);
    }
    fGENEINIC->AbrirTablasForm(this);
}

// Runs one query for each row calculated, so long passes over Baja cost as many lookups.
void TMDNominas::BajaCalcFields(TDataSet *DataSet)
{
    TField *tipo = DataSet ? DataSet->FindField(QStringLiteral("TipoBaja")) : nullptr;
    if (!tipo) return;
    // Emptied first, so a code without a match, or a failed lookup, shows no kind instead of an
    // earlier value.
    tipo->SetAsString(QString());
    const QString sentencia = QStringLiteral("SELECT * FROM TSUBSDIO   WHERE Codigo = ")
        + nominas::Literal(nominas::TextoCampo(DataSet, QStringLiteral("CodigoBaja")));
    auto consulta = nominas::Consulta(this, sentencia);
    // If several rows share the code, the first one returned supplies the kind.
    if (consulta && !consulta->IsEmpty()) tipo->SetAsString(nominas::TextoCampo(consulta.get(), QStringLiteral("TipoBaja")));
}

// Runs Pasos inside a transaction, opening one only when none is under way. The call that opened
// it also closes it; a nested call merely reports failure through ErrorEnTransaccion and its
// result. True from a nested call thus means its steps succeeded, not that anything is committed.
bool TMDNominas::EnUnidadDeTrabajo(const std::function<bool()> &Pasos)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // Both the module's own flag and the database state are checked, so a transaction started by
    // other means is joined too.
    const bool propia = !TransaccionEnCurso && !fGENEINIC->Database->InTransaction();
    // If the transaction cannot be started, Pasos is not run at all.
    if (propia && !fGENEINIC->IniciarTransaccion()) return false;
    bool correcto = false;
    try {
        correcto = Pasos();
    } catch (...) {
        // An exception undoes the work only at the level that owns the transaction, then continues
        // to the caller in both cases.
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else ErrorEnTransaccion = true;
        throw;
    }
    if (propia) {
        // The result of closing replaces that of the steps: steps that succeed still return false
        // when the commit fails.
        if (correcto) correcto = fGENEINIC->FinalizarTransaccion();
        else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!correcto) {
        // Nothing is undone here, since the outer steps belong to the same transaction; the flag
        // leaves that decision to its owner.
        ErrorEnTransaccion = true;
    }
    return correcto;
}
