// The general data module itself: its caches, flags and work query, its creation and
// destruction.
#include "genew/Genemodu.h"
#include "genew/GenemoduInterno.h"

#include "genew/Geneinic.h"
#include "genew/GenerutiParametros.h"
#include "genew/KRMQuery.h"
#include "genew/KRMTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/PrintDialog.h"

TModuloDatos *ModuloDatos = nullptr;
bool ModuloDatosActivo = false;

namespace {

TKRMTable *TablaDelModulo(TModuloDatos *modulo, const char *nombre, const char *tabla)
{
    auto *t = new TKRMTable(modulo);
    t->setObjectName(QString::fromLatin1(nombre));
    t->SetTableName(QString::fromLatin1(tabla));
    t->Loaded();
    return t;
}

} // namespace

TModuloDatos::TModuloDatos(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("ModuloDatos"));
    // The tables named here are opened by the kernel with the module; the others get their
    // table names when a company is active.
    ParamGenerales = TablaDelModulo(this, "ParamGenerales", "");
    ParamGenerales->AfterPost = [this](TDataSet *ds) { ParamGeneralesAfterPost(ds); };
    ParamGenerales->OnCalcFields = [this](TDataSet *ds) { ParamGeneralesCalcFields(ds); };
    Usuario = TablaDelModulo(this, "Usuario", "USUARIO");
    Responsabilidad = TablaDelModulo(this, "Responsabilidad", "");
    Empresa = TablaDelModulo(this, "Empresa", "EMPRESA");
    DSEmpresa = new TDataSource(this);
    DSEmpresa->setObjectName(QStringLiteral("DSEmpresa"));
    DSEmpresa->SetDataSet(Empresa);
    IncAplicacion = TablaDelModulo(this, "IncAplicacion", "INCAPLIC");
    Query1 = new TKRMQuery(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    Moneda = TablaDelModulo(this, "Moneda", "");
    DSMoneda = new TDataSource(this);
    DSMoneda->setObjectName(QStringLiteral("DSMoneda"));
    GATablas = TablaDelModulo(this, "GATablas", "");
    GAnalisis = TablaDelModulo(this, "GAnalisis", "");
    RegistroAccesos = TablaDelModulo(this, "RegistroAccesos", "");
}

TModuloDatos::~TModuloDatos()
{
    ModuloDatosDestroy(this);
    if (ModuloDatos == this) ModuloDatos = nullptr;
}

void TModuloDatos::ModuloDatosDestroy(QObject *)
{
    ListaRejillasCambiadas.Clear();
    BufferDatabaseTXT.Clear();
    BufferGeneral.Clear();
    RetirarTextosYConfiguracion();
    EnlazarServiciosAcceso(false);
    ModuloDatosActivo = false;
}

TKRMTable *genemodu::SegundaTabla(QObject *owner, TKRMTable *modelo)
{
    auto *tabla = new TKRMTable(owner);
    tabla->SetDatabaseName(modelo->DatabaseName());
    tabla->SetTableName(modelo->TableName());
    // A table given its connection directly (not by database name) lends it.
    if (modelo->Connection() && modelo->ConnectionString().isEmpty() && tabla->Connection() != modelo->Connection())
        tabla->SetConnection(modelo->Connection());
    tabla->Loaded();
    return tabla;
}

bool TModuloDatos::AbrirEIniciarTablaOK(TKRMTable *Tabla)
{
    if (!Tabla) return false;
    const bool abierta = Tabla->Active();
    try {
        if (Tabla->Filtered()) Tabla->SetFiltered(false);
    } catch (...) {
    }
    if (fGENEINIC) {
        if (!fGENEINIC->AperturaTablaOK(Tabla)) return false;
    } else {
        // Without the kernel form (tools and tests) the table is opened as it is.
        try {
            Tabla->Open();
        } catch (...) {
            return false;
        }
    }
    try {
        if (Tabla->IndexFieldCount() > 0) {
            if (!Tabla->IndexName().isEmpty()) Tabla->SetIndexName(QString());
            if (abierta) Tabla->CancelRange();
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TModuloDatos::EsTablaVacia(TDataSet *Tabla)
{
    return !Tabla || !Tabla->Active() || Tabla->IsEmpty();
}

void TModuloDatos::CalcularPlantillasNumericas(const QString &PlantillaNumericaStd,
                                               const QString &PlantillaNumericaExt,
                                               QString (&mascaras)[6], QString (&campos)[5])
{
    mascaras[0] = QStringLiteral("#,###.##");
    if (!PlantillaNumericaStd.isEmpty())
        mascaras[0] = PlantillaNumericaStd == QLatin1String("Ninguna") ? QString() : PlantillaNumericaStd;
    for (int n = 1; n <= 5; ++n) {
        const QString nombre = QStringLiteral("PlantillaNumerica") + QString::number(n);
        if (!PlantillaNumericaExt.contains(nombre)) {
            mascaras[n] = mascaras[0];
            continue;
        }
        const QString valor = ObtenerValorParametro(nombre, PlantillaNumericaExt);
        const qsizetype blanco = valor.indexOf(u' ');
        mascaras[n] = blanco < 0 ? valor : valor.left(blanco);
        QString lista = blanco < 0 ? QString() : valor.mid(blanco + 1);
        campos[n - 1] = lista.replace(u',', QLatin1String("\r\n"));
    }
}
