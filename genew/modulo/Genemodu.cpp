// The general data module itself: its caches, flags and work query, its creation and
// destruction.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiParametros.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/BlobFields.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrinterSetupDialog.h"

TModuloDatos *ModuloDatos = nullptr;
bool ModuloDatosActivo = false;

namespace {

// An empty table name leaves the table unnamed until a later step assigns one; Loaded comes last,
// once both names are set.
TKRMTable *TablaDelModulo(TModuloDatos *modulo, const char *nombre, const char *tabla)
{
    auto *t = new TKRMTable(modulo);
    t->setObjectName(QString::fromLatin1(nombre));
    t->SetTableName(QString::fromLatin1(tabla));
    t->Loaded();
    return t;
}

// A declared field of a table, owned by the module and named after the table and the field.
template <class Campo>
Campo *CampoDeclarado(TModuloDatos *modulo, TDataSet *tabla, const char *nombre, int tamano, bool calculado)
{
    auto *campo = new Campo(modulo);
    const QString campoTabla = QString::fromLatin1(nombre);
    // The table's object name is the prefix, so Iva1 of ParamGenerales becomes
    // "ParamGeneralesIva1". The table must therefore be named before its fields are made.
    campo->setObjectName(tabla->objectName() + campoTabla);
    campo->SetFieldName(campoTabla);
    // A size of 0 in the field list leaves the size the field class starts with.
    if (tamano > 0) campo->SetSize(tamano);
    campo->SetCalculated(calculado);
    // The field joins the table last, when its name, size and calculated flag are already set.
    campo->SetDataSet(tabla);
    return campo;
}

template <class Dialogo>
Dialogo *DialogoDelModulo(TModuloDatos *modulo, const char *nombre)
{
    auto *d = new Dialogo(modulo);
    d->setObjectName(QString::fromLatin1(nombre));
    return d;
}

// Pairs of label and pattern separated by "|"; both file dialogs share it.
const char *const kFiltroArchivosTexto = "Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*";

} // namespace

// Builds, names and wires the components, with no call here that opens a table. It does not set
// the global ModuloDatos either.
TModuloDatos::TModuloDatos(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("ModuloDatos"));
    // The area modules open their tables through the program's module while it has one.
    EnlacesModuloDatosBase().abrirEnModulo = [](TKRMTable *Tabla, bool &Abierta) {
        // The link reads the global and captures no instance, so it can stay set after a module is
        // destroyed. The result tells whether a module took the request, and Abierta whether the
        // table opened; with no module Abierta is left untouched.
        if (!ModuloDatos) return false;
        Abierta = ModuloDatos->AbrirEIniciarTablaOK(Tabla);
        return true;
    };
    // The tables named here are opened by the kernel with the module; the others get their
    // table names when a company is active.
    ParamGenerales = TablaDelModulo(this, "ParamGenerales", "");
    ParamGenerales->AfterPost = [this](TDataSet *ds) { ParamGeneralesAfterPost(ds); };
    ParamGenerales->OnCalcFields = [this](TDataSet *ds) { ParamGeneralesCalcFields(ds); };
// Expands once for each entry of the field list, from which the header also declares the pointers.
// The entry Iva1 creates a field named "Iva1" and stores it in ParamGeneralesIva1, so a new field
// needs only its entry in the list.
#define GENEMODU_CREAR_CAMPO(nombre, clase, tamano, calculado) \
    ParamGenerales##nombre = CampoDeclarado<clase>(this, ParamGenerales, #nombre, tamano, calculado);
    GENEMODU_CAMPOS_PARAMGENERALES(GENEMODU_CREAR_CAMPO)
#undef GENEMODU_CREAR_CAMPO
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
    QR_Export_Table = TablaDelModulo(this, "QR_Export_Table", "");
    QR_Export_LTable = TablaDelModulo(this, "QR_Export_LTable", "");
    DSQR_Export_Table = new TDataSource(this);
    DSQR_Export_Table->setObjectName(QStringLiteral("DSQR_Export_Table"));
    DSQR_Export_Table->SetDataSet(QR_Export_Table);
    LockTable = new TADOTable(this);
    LockTable->setObjectName(QStringLiteral("LockTable"));
    LockTable->SetTableName(QStringLiteral("LOCKTAB"));
    OpenDialog1 = DialogoDelModulo<TOpenDialog>(this, "OpenDialog1");
    OpenDialog1->SetTitle(QStringLiteral("Abrir Archivo"));
    OpenDialog1->SetFilter(QString::fromLatin1(kFiltroArchivosTexto));
    SaveDialog1 = DialogoDelModulo<TSaveDialog>(this, "SaveDialog1");
    SaveDialog1->SetFilter(QString::fromLatin1(kFiltroArchivosTexto));
    FontDialog1 = DialogoDelModulo<TFontDialog>(this, "FontDialog1");
    PrinterSetupDialog1 = DialogoDelModulo<TPrinterSetupDialog>(this, "PrinterSetupDialog1");
    ColorDialog1 = DialogoDelModulo<TColorDialog>(this, "ColorDialog1");
}

TModuloDatos::~TModuloDatos()
{
    // The links and caches are released here while the members still exist; QObject deletes the
    // child components only after this body and the members are gone.
    ModuloDatosDestroy(this);
    // Destroying another instance must not clear the pointer to the one in use.
    if (ModuloDatos == this) ModuloDatos = nullptr;
}

// It is public and the destructor calls it as well, so it can run twice on the same module and its
// steps must bear repetition.
void TModuloDatos::ModuloDatosDestroy(QObject *)
{
    ListaRejillasCambiadas.Clear();
    BufferDatabaseTXT.Clear();
    BufferGeneral.Clear();
    RetirarTextosYConfiguracion();
    EnlazarServiciosAcceso(false);
    EnlazarServiciosRegistros(false);
    ModuloDatosActivo = false;
}

// Gives a second table object over the same table, so that it can be moved without disturbing the
// position of modelo. It belongs to owner and is returned without a call to open it; modelo must
// not be null.
TKRMTable *genemodu::SegundaTabla(QObject *owner, TKRMTable *modelo)
{
    auto *tabla = new TKRMTable(owner);
    tabla->SetDatabaseName(modelo->DatabaseName());
    tabla->SetTableName(modelo->TableName());
    // A table given its connection directly (not by database name) lends it.
    if (modelo->Connection() && modelo->ConnectionString().isEmpty() && tabla->Connection() != modelo->Connection())
        tabla->SetConnection(modelo->Connection());
    // Called after the database, table and any lent connection are in place.
    tabla->Loaded();
    return tabla;
}

bool TModuloDatos::AbrirEIniciarTablaOK(TKRMTable *Tabla)
{
    if (!Tabla) return false;
    // Read before opening, because afterwards the table is active in either case and an earlier
    // range could no longer be suspected.
    const bool abierta = Tabla->Active();
    try {
        // A filter that cannot be removed does not stop the opening; the exception is swallowed
        // and the result depends on the steps below.
        if (Tabla->Filtered()) Tabla->SetFiltered(false);
    } catch (...) {
    }
    // The kernel's hook replaces the plain opening when it is set, and its refusal ends the call
    // before index and range are touched.
    if (const auto &apertura = HooksGenemodu().aperturaTablaOK) {
        if (!apertura(Tabla)) return false;
    } else {
        // Without the kernel form (tools and tests) the table is opened as it is.
        try {
            Tabla->Open();
        } catch (...) {
            return false;
        }
    }
    try {
        // A table without index fields skips both resets and still counts as ready. The index name
        // is cleared before the range, and only when one is set.
        if (Tabla->IndexFieldCount() > 0) {
            if (!Tabla->IndexName().isEmpty()) Tabla->SetIndexName(QString());
            if (abierta) Tabla->CancelRange();
        }
        return true;
    } catch (...) {
        // A failure while resetting the index or range also gives false, though the table may by
        // then be open.
        return false;
    }
}

bool TModuloDatos::EsTablaVacia(TDataSet *Tabla)
{
    // The order matters: IsEmpty is asked only of an existing, open table. A null or closed one
    // counts as empty, so true does not prove that the database table has no rows.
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
        // A plain substring test, so the name counts wherever it occurs in the text. A parameter
        // present with an empty value gives an empty mask, not mask 0.
        if (!PlantillaNumericaExt.contains(nombre)) {
            mascaras[n] = mascaras[0];
            // The field list keeps what the caller had in it, so a reused array must be emptied
            // beforehand.
            continue;
        }
        const QString valor = ObtenerValorParametro(nombre, PlantillaNumericaExt);
        // Only the first blank separates mask from names. For n = 2 the value "#,##0.000
        // Precio,Coste" gives mascaras[2] "#,##0.000" and campos[1] with Precio and Coste on two
        // lines.
        const qsizetype blanco = valor.indexOf(u' ');
        mascaras[n] = blanco < 0 ? valor : valor.left(blanco);
        QString lista = blanco < 0 ? QString() : valor.mid(blanco + 1);
        // The index is one lower because mask 0 has no field list. Blanks after a comma stay at
        // the start of the next name.
        campos[n - 1] = lista.replace(u',', QLatin1String("\r\n"));
    }
}
