// TfFACTFAC3: the run's preset, the module and its work tables, the one-note run.
#include "sales/FACTFAC3.h"

#include "fiscal/MDTicketBAI.h"
#include "fiscal/MDVRX.h"
#include "genew/datos/CacheMetadatos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduGrupoEscrituras.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiEsperaEscritura.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "offers/TablaTemporal.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"
#include "sales/FACTFAC3Campos.h"
#include "sales/Factmodu.h"

int CodigoSerieFacturacion = -1;
QString FuncionSerieFacturacion;
QString ModalidadIVASerieFacturacion;
bool FacturacionAnticipo = false;

TfFACTFAC3 *fFACTFAC3 = nullptr;

void InicializarParametrosFacturacion()
{
    CodigoSerieFacturacion = -1;
    FuncionSerieFacturacion.clear();
    ModalidadIVASerieFacturacion.clear();
    FacturacionAnticipo = false;
}

namespace {

const QString kLockFacturacion = QStringLiteral("Facturación");

// The selection: invoice, delivery-note and line rows of one run.
const char *const kScriptTemporal = "Tabla Temporal\r\n"
                                    "/C/1/ControlDeshacer/ftString/1/*\r\n"
                                    "/C/2/NumeroFactura/ftInteger/0/*\r\n"
                                    "/C/3/CodigoCliente/ftInteger/0/*\r\n"
                                    "/C/4/SuPedido/ftString/30/*\r\n"
                                    "/C/5/NumeroAlbaran/ftInteger/0/*\r\n"
                                    "/C/6/Linea/ftInteger/0/*\r\n"
                                    "/C/7/Descripcion/ftString/100/\r\n"
                                    "/C/8/Cantidad/ftFloat/0/\r\n"
                                    "/C/9/Precio/ftFloat/0/\r\n"
                                    "/C/10/Dto1/ftFloat/0/\r\n"
                                    "/C/11/Dto2/ftFloat/0/\r\n"
                                    "/C/12/Dto3/ftFloat/0/\r\n"
                                    "/C/13/Importe/ftFloat/0/\r\n"
                                    "/C/14/Seleccionado/ftString/1/\r\n"
                                    "/C/15/CodigoClienteFactura/ftInteger/0/\r\n"
                                    "/I/1/<Primary>/ControlDeshacer;NumeroFactura;CodigoCliente;SuPedido;NumeroAlbaran;Linea";

// The definition of a table of the company database as a work-table script: the table's
// prefix taken off its column and index lines.
QString ScriptDesdeDefinicion(const QString &Tabla, const QString &Cabecera, const QString &ColumnasExtra)
{
    const QString txt = ObtenerRutaDatabaseTxt();
    const QString base = txt.left(txt.size() - 4);
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.GetScriptCfgTabla");
    const QString archivo = nucleo.GetArchivoCfg(txt, base + QStringLiteral(".ESP"), base + QStringLiteral(".VRT"));
    QString script = nucleo.GetScriptCfgTabla(Tabla, archivo, QString());
    if (!ColumnasExtra.isEmpty())
        script.replace(Tabla + QStringLiteral("/I/1/"), ColumnasExtra + kCRLF + Tabla + QStringLiteral("/I/1/"));
    script.replace(Tabla + QStringLiteral("/C"), QStringLiteral("/C"));
    script.replace(Tabla + QStringLiteral("/I"), QStringLiteral("/I"));
    return Cabecera + kCRLF + script;
}

// Services of the invoicing that this system does not have yet.
[[noreturn]] void NoDisponible(const char *Operacion)
{
    throw ENoDisponible(QString::fromLatin1(Operacion));
}

// The invoicing module the pre-invoicing reports come from.
TMDFacturacion &Facturacion(const char *Operacion)
{
    if (!MDFacturacion) NoDisponible(Operacion);
    return *MDFacturacion;
}
QString ValidacionPreviaFacturacionGeneral()
{
    return Facturacion("TMDFacturacion.ValidacionPreviaFacturacionGeneral").ValidacionPreviaFacturacionGeneral(QString());
}
QString ValidacionPreviaFacturacionProvisional(const QString &Opciones)
{
    return Facturacion("TMDFacturacion.ValidacionPreviaFacturacionProvisional").ValidacionPreviaFacturacionProvisional(Opciones);
}
QString ValidacionPreviaFacturacionReal(const QString &Opciones)
{
    return Facturacion("TMDFacturacion.ValidacionPreviaFacturacionReal").ValidacionPreviaFacturacionReal(Opciones);
}


// Releases the lock "Facturación" when the run leaves, whichever way.
class LiberacionBloqueo
{
public:
    ~LiberacionBloqueo()
    {
        try {
            if (ModuloDatos) ModuloDatos->LockTableOFF();
        } catch (const std::exception &) {
        }
    }
};

QString TextoError(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TfFACTFAC3::TfFACTFAC3(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("fFACTFAC3"));
    Albaran = CrearTabla(QStringLiteral("Albaran"), QStringLiteral("ALBARAN"));
    Cliente = CrearTabla(QStringLiteral("Cliente"), QStringLiteral("CLIENTE"));
    LAlbaran = CrearTabla(QStringLiteral("LAlbaran"), QStringLiteral("LALBARAN"));
    Serie = CrearTabla(QStringLiteral("Serie"), QStringLiteral("SERIE"));
    Direccion = CrearTabla(QStringLiteral("Direccion"), QStringLiteral("DIRCCION"));
    Articulo = CrearTabla(QStringLiteral("Articulo"), QStringLiteral("ARTICULO"));
    FacturaProvisional = CrearTabla(QStringLiteral("FacturaProvisional"), QStringLiteral("FACTURA2"));
    Factura = CrearTabla(QStringLiteral("Factura"), QStringLiteral("FACTURA"));
    // The run finds these rows by key and appends invoices: a few rows around each one are
    // enough, not the block a browsing form reads at every search and append, and none at
    // their opening.
    for (TKRMTable *t : {Albaran, Cliente, Serie, Direccion, Articulo, FacturaProvisional, Factura}) {
        t->LeerBloquesPequenos();
        t->AbrirSinFilas();
    }
    // The note's lines are read by a range on the note before any is looked at.
    LAlbaran->AbrirSinFilas();
    // The work tables get their names and database when they are created.
    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    TMPFactura = new TKRMTable(this);
    TMPFactura->setObjectName(QStringLiteral("TMPFactura"));
    TMPLAlbaran = new TKRMTable(this);
    TMPLAlbaran->setObjectName(QStringLiteral("TMPLAlbaran"));
    Temporal->SetOnFilterRecord([this](TDataSet *d, bool &a) { TemporalFilterRecord(d, a); });
    // A module is made for each note of a run and customises no field: each table takes the
    // fields the last module's table of its name left, instead of making them again.
    for (TKRMTable *t : {Albaran, Cliente, LAlbaran, Serie, Direccion, Articulo, FacturaProvisional, Factura, Temporal,
                         TMPFactura, TMPLAlbaran})
        t->SetRecycleFields(true);
}

TfFACTFAC3::~TfFACTFAC3()
{
    fFACTFAC3Destroy();
    if (fFACTFAC3 == this) fFACTFAC3 = nullptr;
}

void TfFACTFAC3::ModuloDatosCreate(QObject *Sender)
{
    SetTag(Sender ? 0 : 1);
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.AbrirTablasForm");
    nucleo.ReasignaPlantillaComponentes(this);
    nucleo.AbrirTablasForm(this);
    CreacionTablaTemporal();
}

TADOConnection *TfFACTFAC3::ConexionTablasTrabajo() const
{
    return Temporal ? Temporal->Connection() : nullptr;
}

namespace {

// The work tables a module made, kept for the next module of the same process, user, company
// and connection: each module of the run empties them instead of making them again.
struct TablasTrabajo
{
    QString de;
    QString nombres[3];
    QString bases[3];
};
TablasTrabajo TablasGuardadas;

// The connection is told by the text it connects with, kept by it (not built again).
QString DuenoTablasTrabajo(TfGENEINIC &nucleo)
{
    return QString::number(IdProcesoSQL) + u';' + QString::number(CodigoUsuarioActual) + u';'
         + QString::number(CodigoEmpresaActual) + u';' + BaseDatosTemporales + u';'
         + (nucleo.DatabaseGeneral ? nucleo.DatabaseGeneral->ConnectionString() : QString());
}

// The columns of a work-table row the run gives per row, in the order of its insert.
const char *const kColumnasFilaTemporal[] = {"NumeroAlbaran", "Linea", "Descripcion", "Cantidad", "Precio",
                                             "Dto1",          "Dto2",  "Dto3",        "Importe"};

// The parameters of the row `Fila` of an insert: each column's name and "_" + the row.
const QStringList &ParametrosFilaTemporal(qsizetype Fila)
{
    static QList<QStringList> nombres;
    while (nombres.size() <= Fila) {
        QStringList fila;
        for (const char *columna : kColumnasFilaTemporal)
            fila << QString::fromLatin1(columna) + u'_' + QString::number(nombres.size());
        nombres << fila;
    }
    return nombres.at(Fila);
}

// The insert of `Filas` rows into the selection work table `Tabla`, every column given as a
// keyed post completes it; its text is made once per table and number of rows.
QString InsercionTemporal(const QString &Tabla, qsizetype Filas)
{
    static QHash<QString, QString> textos;
    const QString clave = Tabla + u'#' + QString::number(Filas);
    if (const auto it = textos.constFind(clave); it != textos.cend()) return *it;
    QString texto = QStringLiteral("INSERT INTO ") + Tabla
        + QStringLiteral(" (ControlDeshacer, NumeroFactura, CodigoCliente, SuPedido, NumeroAlbaran, Linea, Descripcion, "
                         "Cantidad, Precio, Dto1, Dto2, Dto3, Importe, Seleccionado, CodigoClienteFactura) VALUES ");
    for (qsizetype i = 0; i < Filas; ++i) {
        if (i > 0) texto += QStringLiteral(", ");
        texto += QStringLiteral("('*', :NumeroFactura, :CodigoCliente, ''");
        for (const QString &nombre : ParametrosFilaTemporal(i)) texto += QStringLiteral(", :") + nombre;
        texto += QStringLiteral(", '*', :CodigoCliente)");
    }
    if (textos.size() >= 64) textos.clear();
    textos.insert(clave, texto);
    return texto;
}

} // namespace

bool TfFACTFAC3::ReabrirTablasTrabajo(const QString &De)
{
    if (De != TablasGuardadas.de) return false;
    TKRMTable *tablas[3] = {Temporal, TMPFactura, TMPLAlbaran};
    try {
        for (int i = 0; i < 3; ++i) {
            tablas[i]->Close();
            tablas[i]->SetDatabaseName(TablasGuardadas.bases[i]);
        }
        // Their keys and openings ask the connection for its schema's version once.
        const RetencionEsquema esquema(ConexionTablasTrabajo());
        for (int i = 0; i < 3; ++i) tablas[i]->SetTableName(TablasGuardadas.nombres[i]);
        // The three emptied in one commit, by one batch when they share the connection.
        TADOConnection *conexion = ConexionTablasTrabajo();
        TGrupoEscrituras trabajo(conexion);
        trabajo.Escribir();
        bool compartida = conexion != nullptr;
        QString vaciado;
        for (TKRMTable *t : tablas) {
            compartida = compartida && t->Connection() == conexion;
            vaciado += QStringLiteral("DELETE FROM ") + NombreServidorTabla(t) + QStringLiteral(";\r\n");
        }
        if (compartida)
            conexion->Execute(vaciado);
        else
            for (TKRMTable *t : tablas) t->EmptyTable();
        for (TKRMTable *t : tablas) {
            t->Open();
            if (!t->Active() || !t->IsEmpty()) return false;
        }
        return trabajo.Terminar();
    } catch (const std::exception &) {
        for (TKRMTable *t : tablas) {
            try {
                t->Close();
            } catch (const std::exception &) {
            }
        }
        return false;
    }
}

void TfFACTFAC3::CreacionTablaTemporal()
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.CreacionTablaOK");
    const QString de = DuenoTablasTrabajo(nucleo);
    if (ReabrirTablasTrabajo(de)) return;
    TablasGuardadas = TablasTrabajo();
    nucleo.CreacionTablaOK(Temporal, QString::fromLatin1(kScriptTemporal), -1);
    nucleo.CreacionTablaOK(TMPFactura,
                           ScriptDesdeDefinicion(QStringLiteral("FACTURA"), QStringLiteral("Tabla Temporal 2"),
                                                 QStringLiteral("FACTURA/C/999/NumeroFacturaReal/ftInteger/0/")),
                           -1);
    nucleo.CreacionTablaOK(TMPLAlbaran,
                           ScriptDesdeDefinicion(QStringLiteral("LALBARAN"), QStringLiteral("Tabla Temporal 3"), QString()),
                           -1);
    TKRMTable *tablas[3] = {Temporal, TMPFactura, TMPLAlbaran};
    for (TKRMTable *t : tablas)
        if (!t->Active()) return;
    TablasGuardadas.de = de;
    for (int i = 0; i < 3; ++i) {
        TablasGuardadas.nombres[i] = tablas[i]->TableName();
        TablasGuardadas.bases[i] = tablas[i]->DatabaseName();
    }
}

void TfFACTFAC3::fFACTFAC3Destroy()
{
    TKRMTable *tablas[3] = {Temporal, TMPFactura, TMPLAlbaran};
    for (int i = 0; i < 3; ++i) {
        TKRMTable *t = tablas[i];
        if (!t || t->TableName().isEmpty()) continue;
        // The tables kept for the next module lose a row being edited and go with the module,
        // their rows and fields at once; the next module empties them.
        if (!TablasGuardadas.de.isEmpty() && t->TableName() == TablasGuardadas.nombres[i]
            && t->DatabaseName() == TablasGuardadas.bases[i]) {
            try {
                if (t->State() == TDataSetState::dsEdit || t->State() == TDataSetState::dsInsert) t->Cancel();
            } catch (const std::exception &) {
            }
            continue;
        }
        EliminarTablaTemporal(t);
    }
}

QString TfFACTFAC3::BaseDatosServidorTabla(const TKRMTable *Tabla) const
{
    QString base = Tabla->DatabaseName();
    if (!base.startsWith(u'?')) base.prepend(u'?');
    return base;
}

QString TfFACTFAC3::NombreServidorTabla(const TKRMTable *Tabla) const
{
    return Tabla->TableName();
}

void TfFACTFAC3::TemporalFilterRecord(TDataSet *DataSet, bool &Accept)
{
    const TField *linea = DataSet ? DataSet->FindField(QStringLiteral("Linea")) : nullptr;
    Accept = linea && linea->AsInteger() == 0;
}

bool TfFACTFAC3::AvisarFacturasImporteNegativo()
{
    if (FuncionSerieFacturacion == QLatin1String("Facturas Rectificativas")) return false;
    if (!MDFacturacion || !TextoCampoSiExiste(MDFacturacion->Parametros, QStringLiteral("AvisoPorFacturaNeg"))
                              .contains(QLatin1String("SI")))
        return false;
    if (!Temporal->Active()) return false;
    bool fallida = false;
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT COUNT(DISTINCT(NumeroFactura)) FROM ") + NombreServidorTabla(Temporal)
            + QStringLiteral(" WHERE NumeroFactura > 0") + QStringLiteral(" GROUP BY NumeroFactura")
            + QStringLiteral(" HAVING SUM(Importe) < 0"),
        BaseDatosServidorTabla(Temporal), QStringLiteral("Silenciosa"), fallida);
    if (fallida) return false;
    bool leido = false;
    const int facturas = resultado.trimmed().toInt(&leido);
    return leido && facturas != 0;
}

void TfFACTFAC3::RefrescaDescripcionTemporal()
{
    if (!Temporal->Active() || !TMPFactura->Active()) return;
    Temporal->DisableControls();
    try {
        for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
            const QString descripcion = Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString();
            if (!descripcion.startsWith(QLatin1String("Factura:"))) continue;
            const int numero = Temporal->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
            if (!TMPFactura->FindKey({Variant(numero)})) continue;
            const int real = TMPFactura->FieldByName(QStringLiteral("NumeroFacturaReal"))->AsInteger();
            const QString mostrado = real == 0 ? QString::number(numero)
                : real == -1                   ? QStringLiteral("NO PROCESADA")
                                               : QString::number(real);
            const QString anterior = descripcion.split(u' ', Qt::SkipEmptyParts).value(1);
            QString nueva = descripcion;
            nueva.replace(QStringLiteral("Factura: ") + anterior + u' ', QStringLiteral("Factura: ") + mostrado + u' ');
            if (nueva == descripcion) continue;
            Temporal->Edit();
            Temporal->FieldByName(QStringLiteral("Descripcion"))->SetAsString(nueva);
            Temporal->Post();
        }
        Temporal->First();
    } catch (const std::exception &) {
        if (Temporal->State() != TDataSetState::dsBrowse) Temporal->Cancel();
    }
    Temporal->EnableControls();
}

bool TfFACTFAC3::ContinuarTrasValidacion(const QString &Informe, const QString &Titulo, QString &Msg)
{
    if (Informe.isEmpty()) return true;
    const bool hayError = Informe.contains(QLatin1String("$Error$"));
    const bool hayAviso = Informe.contains(QLatin1String("$Warning$"));
    QString texto = Informe;
    texto.remove(QStringLiteral("$Error$ "));
    texto.remove(QStringLiteral("$Warning$ "));
    VisualizarDetalle(texto, Titulo, QStringLiteral("Interprete=HTML") + kCRLF + QStringLiteral("Formato=640,480"));
    if (hayError) {
        Msg = texto;
        return false;
    }
    if (hayAviso) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿Desea continuar con el proceso en cualquier caso?"), QStringLiteral("NO"),
                                  respuesta);
        if (respuesta == QLatin1String("NO")) {
            Msg = texto;
            return false;
        }
    }
    return true;
}

bool TfFACTFAC3::SituarLineaAlbaran(int NumeroAlbaran, int Linea)
{
    const auto clave = [this](int &albaran, int &linea) {
        albaran = LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
        linea = LAlbaran->FieldByName(QStringLiteral("Linea"))->AsInteger();
    };
    // The note's lines are read in one range on the primary key; walking them then reads
    // nothing more, where moving past a window of the whole table read a block per line.
    if (LAlbaran->Active()) RangoLineasAlbaran(NumeroAlbaran);
    if (LAlbaran->Active() && LAlbaran->State() == TDataSetState::dsBrowse && !LAlbaran->IsEmpty() && !LAlbaran->Eof()) {
        int albaran = 0, linea = 0;
        clave(albaran, linea);
        if (albaran == NumeroAlbaran && linea < Linea) {
            LAlbaran->Next();
            if (!LAlbaran->Eof()) {
                clave(albaran, linea);
                if (albaran == NumeroAlbaran && linea == Linea) return true;
            }
        }
    }
    return LAlbaran->FindKey({Variant(NumeroAlbaran), Variant(Linea)});
}

void TfFACTFAC3::RangoLineasAlbaran(int NumeroAlbaran)
{
    // A table without an index or key columns named is in its primary key's order already.
    const bool primario = (LAlbaran->IndexName().isEmpty() && LAlbaran->IndexFieldNames().isEmpty())
        || LAlbaran->IndexName() == TModuloDatos::IndexNameReal(LAlbaran, QString());
    if (NumeroAlbaranEnRango == NumeroAlbaran && !LAlbaran->Range().isEmpty() && primario) return;
    NumeroAlbaranEnRango = -1;
    // The key's columns are read again only for another index.
    if (!primario) LAlbaran->SetIndexName(TModuloDatos::IndexNameReal(LAlbaran, QString()));
    LAlbaran->SetRange({TVarRec(NumeroAlbaran)}, {TVarRec(NumeroAlbaran)});
    NumeroAlbaranEnRango = NumeroAlbaran;
}

void TfFACTFAC3::EjecutarEnTablaTrabajo(TKRMTable *Tabla, const QString &Sentencia, const QHash<QString, Variant> &Valores)
{
    if (TADOConnection *conexion = Tabla->Connection()) {
        conexion->Execute(Sentencia, Valores);
        return;
    }
    bool fallida = false;
    EjecutarSentenciaSQLConValores(Sentencia, BaseDatosServidorTabla(Tabla), QString(), Valores, fallida);
}

void TfFACTFAC3::VaciarTablaTrabajo(TKRMTable *Tabla)
{
    EjecutarEnTablaTrabajo(Tabla, QStringLiteral("DELETE FROM ") + NombreServidorTabla(Tabla));
    // Cancelling a range reads the table again; without one it is read again once.
    if (!Tabla->Range().isEmpty())
        Tabla->CancelRange();
    else
        Tabla->Refresh();
}

bool TfFACTFAC3::TablasTrabajoVacias()
{
    TADOConnection *conexion = ConexionTablasTrabajo();
    if (!conexion || !conexion->Connected()) return false;
    QString sentencia = QStringLiteral("SELECT ");
    const TKRMTable *tablas[3] = {Temporal, TMPFactura, TMPLAlbaran};
    for (int i = 0; i < 3; ++i) {
        const TKRMTable *t = tablas[i];
        if (!t->Active() || t->State() != TDataSetState::dsBrowse || t->Connection() != conexion || t->Filtered()
            || !t->Range().isEmpty() || !t->IsEmpty())
            return false;
        if (i > 0) sentencia += QStringLiteral(" + ");
        sentencia += QStringLiteral("(SELECT COUNT(*) FROM ") + NombreServidorTabla(t) + u')';
    }
    return EjecutarSQLTexto(sentencia, conexion, QString()).trimmed() == QLatin1String("0");
}

void TfFACTFAC3::LlenarTemporal(int NumeroFactura, int NumeroAlbaran, bool Vaciar)
{
    if (Vaciar) VaciarTablaTrabajo(Temporal);
    const int cliente = Albaran->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    QString nombreCliente;
    if (Cliente->Active() && Cliente->FindKey({Variant(cliente)}))
        nombreCliente = Cliente->FieldByName(QStringLiteral("Nombre"))->AsString();
    // The rows go in by batches in the order they are made, each batch one statement bound with
    // its rows' values and every column given as a keyed post completes it (no amounts: 0): a
    // batch of the same size has the same text, translated once. The table reads its rows when
    // the run sets its range on them.
    struct FilaTemporal
    {
        int albaran = 0, linea = 0;
        QString descripcion;
        double cantidad = 0, dto1 = 0, dto2 = 0, dto3 = 0, precio = 0, importe = 0;
    };
    QList<FilaTemporal> filas;
    const auto insertar = [&] {
        if (filas.isEmpty()) return;
        QHash<QString, Variant> valores;
        valores.reserve(2 + filas.size() * qsizetype(std::size(kColumnasFilaTemporal)));
        valores.insert(QStringLiteral("NumeroFactura"), Variant(NumeroFactura));
        valores.insert(QStringLiteral("CodigoCliente"), Variant(cliente));
        for (qsizetype i = 0; i < filas.size(); ++i) {
            const FilaTemporal &f = filas.at(i);
            const QStringList &nombres = ParametrosFilaTemporal(i);
            const Variant fila[] = {Variant(f.albaran), Variant(f.linea), Variant(f.descripcion), Variant(f.cantidad), Variant(f.precio),
                                    Variant(f.dto1),    Variant(f.dto2),  Variant(f.dto3),        Variant(f.importe)};
            for (qsizetype c = 0; c < nombres.size(); ++c) valores.insert(nombres.at(c), fila[c]);
        }
        EjecutarEnTablaTrabajo(Temporal, InsercionTemporal(NombreServidorTabla(Temporal), filas.size()), valores);
        filas.clear();
    };
    // Enough rows for a note of many lines in a few statements, few enough for any server's
    // limit of values in one.
    constexpr qsizetype kFilasPorInsercion = 32;
    // The note's lines ask for the same columns: their places are kept.
    enum Columna { cNumeroFactura, cImporte, cLinea, cCodigoArticulo, cDescripcion, cCantidad, cDto1, cDto2, cDto3, cPrecio, cColumnas };
    static const QString nombres[cColumnas] = {QStringLiteral("NumeroFactura"), QStringLiteral("Importe"), QStringLiteral("Linea"),
                                               QStringLiteral("CodigoArticulo"), QStringLiteral("Descripcion"), QStringLiteral("Cantidad"),
                                               QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Precio")};
    static qsizetype posiciones[cColumnas] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const auto columna = [](const TDataSet *tabla, Columna c) { return facturacion::CampoRequerido(tabla, nombres[c], posiciones[c]); };
    const auto fila = [&](int albaran, int linea, const QString &descripcion, const TDataSet *importes, double importe) {
        FilaTemporal f;
        f.albaran = albaran;
        f.linea = linea;
        f.descripcion = descripcion.left(100);
        if (importes) {
            f.cantidad = columna(importes, cCantidad)->AsFloat();
            f.dto1 = columna(importes, cDto1)->AsFloat();
            f.dto2 = columna(importes, cDto2)->AsFloat();
            f.dto3 = columna(importes, cDto3)->AsFloat();
            f.precio = columna(importes, cPrecio)->AsFloat();
        }
        f.importe = importe;
        filas.append(f);
        if (filas.size() == kFilasPorInsercion) insertar();
    };
    fila(0, 0, QStringLiteral("Cliente: ") + QString::number(cliente) + QStringLiteral(" - ") + nombreCliente, nullptr, 0);
    fila(NumeroAlbaran, 0,
         QStringLiteral("Albarán Nº ") + QString::number(NumeroAlbaran) + QStringLiteral(" de Fecha ")
             + Albaran->FieldByName(QStringLiteral("Fecha"))->AsString(),
         nullptr, 0);

    const double cambio = Albaran->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    // A range read now: rows another connection changed since are seen. Its window stands on
    // the note's first line and knows whether it holds the last one.
    NumeroAlbaranEnRango = -1;
    RangoLineasAlbaran(NumeroAlbaran);
    const quint64 ventana = LAlbaran->VentanasLeidas();
    bool enteras = false;
    for (bool hayLinea = !LAlbaran->Eof(); hayLinea;) {
        if (columna(LAlbaran, cNumeroFactura)->AsInteger() == 0) {
            double importe = columna(LAlbaran, cImporte)->AsFloat();
            if (cambio != 0)
                importe = RedondearDecimales(DecimalesMonedaBase, ModuloDatosRequerido("TModuloDatos.ValorAlCambio")
                                                                      .ValorAlCambio(importe, cambio, QStringLiteral("SinRedondeo")));
            fila(NumeroAlbaran, columna(LAlbaran, cLinea)->AsInteger(),
                 columna(LAlbaran, cCodigoArticulo)->AsString() + QStringLiteral(" - ") + columna(LAlbaran, cDescripcion)->AsString(),
                 LAlbaran, importe);
        }
        // The range just read holds the note's last line: nothing is asked past it.
        if (LAlbaran->EnUltimaFilaLeida()) {
            enteras = true;
            break;
        }
        LAlbaran->Next();
        hayLinea = !LAlbaran->Eof();
    }
    insertar();
    // The range stays for the preparation of the lines. The one window read above that holds
    // every line of the note is where the preparation finds them: it is not read again.
    if (!enteras || LAlbaran->VentanasLeidas() != ventana) LAlbaran->First();
}

int TfFACTFAC3::FacturacionAutomatica(int NumeroAlbaran, QString &Msg)
{
    Msg.clear();
    if (!Albaran->Active() || !Albaran->FindKey({Variant(NumeroAlbaran)})) return 0;
    LiberacionBloqueo liberacion;
    try {
        return FacturacionAutomaticaAlbaran(NumeroAlbaran, Msg);
    } catch (const EAbort &) {
        return 0;
    } catch (const std::exception &e) {
        Msg = QStringLiteral("Error: ") + TextoError(e);
        return 0;
    }
}

int TfFACTFAC3::FacturacionAutomaticaAlbaran(int NumeroAlbaran, QString &Msg)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.LockTableON");
    {
        CursorEspera espera;
        if (!ContinuarTrasValidacion(ValidacionPreviaFacturacionGeneral(),
                                     QStringLiteral("Validación previa de Facturación General"), Msg))
            return 0;
    }

    int serie = CodigoSerieFacturacion;
    if (serie == -1) {
        if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.SerieFacturacionAutomatica"));
        serie = MDFacturacion->SerieFacturacionAutomatica(NumeroAlbaran);
    }
    if (serie == -1) {
        MensajeSegunSilencio(QStringLiteral("¡La serie para facturar el albarán no está definida!"));
        return 0;
    }

    if (modulo.ValorParamGenerales(QStringLiteral("TieneTicketBAI")) == QLatin1String("SI")) {
        TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.FirmarPDF");
        if (!nucleo.FirmarPDF(CarpetaPrograma + QStringLiteral("Dummy.pdf"), CarpetaTemporal + QStringLiteral("Dummy_signed.pdf")))
            return 0;
    }

    // The lock's table does not exist in a new company until something creates it.
    CrearTablasQueFaltan({"LOCKTAB"});
    // Taking the lock may write its row: another workstation's write is waited for.
    EsperaEscritura espera(1);
    ConEsperaEscritura(espera, kLockFacturacion, [&] { modulo.LockTableON(kLockFacturacion); });
    if (MDFacturacion && MDFacturacion->EsAlbaranFacturado(NumeroAlbaran, 0)) {
        modulo.LockTableOFF();
        return 0;
    }

    int numeroFactura = -1;
    if (MDFacturacion
        && TextoCampoSiExiste(MDFacturacion->Parametros, QStringLiteral("ForzarNFacturaANAlbaran")) == QLatin1String("SI"))
        numeroFactura = NumeroAlbaran;
    else if (MDFacturacion)
        numeroFactura = MDFacturacion->SiguienteFacturaDisponible(serie);
    else
        throw ENoDisponible(QStringLiteral("TMDFacturacion.SiguienteFacturaDisponible"));
    if (numeroFactura == -1) {
        modulo.LockTableOFF();
        Msg = QStringLiteral("Error: No se ha podido determinar un número de factura para la serie ") + QString::number(serie)
            + u'.';
        return 0;
    }

    // The work tables' rows of the note are committed together, before anything is shown.
    TGrupoEscrituras trabajo(ConexionTablasTrabajo());
    trabajo.Escribir();
    // Nothing an earlier run of the module prepared is written again; work tables that hold
    // nothing, as this module opened them, are not emptied again.
    const bool vacias = TablasTrabajoVacias();
    if (!vacias) {
        VaciarTablaTrabajo(TMPFactura);
        VaciarTablaTrabajo(TMPLAlbaran);
    }
    LlenarTemporal(numeroFactura, NumeroAlbaran, !vacias);

    EmpresaContable = CodigoEmpresaActual;
    if (Serie->Active() && Serie->FindKey({Variant(serie)})) {
        const int empresa = Serie->FieldByName(QStringLiteral("EmpresaContable"))->AsInteger();
        if (empresa != 0) EmpresaContable = empresa;
    }
    FechaFacturacion = QStringLiteral("Fecha Albaran");
    Temporal->SetRange({TVarRec(QStringLiteral("*"))}, {TVarRec(QStringLiteral("*"))});
    Temporal->SetFiltered(false);
    trabajo.Terminar();

    {
        CursorEspera espera;
        if (!ContinuarTrasValidacion(
                ValidacionPreviaFacturacionProvisional(QStringLiteral("TablaTemporal=") + NombreServidorTabla(Temporal)),
                QStringLiteral("Validación previa de Facturación Provisional"), Msg)) {
            modulo.LockTableOFF();
            return 0;
        }
    }

    if (AvisarFacturasImporteNegativo()) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¡ Se va a realizar una factura negativa en una serie NO rectificativa !. "
                                                 "¿ Quieres continuar de todas maneras ?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) {
            modulo.LockTableOFF();
            return 0;
        }
    }

    FechaInicioPeriodo.clear();
    FechaFinalPeriodo.clear();
    {
        TGrupoEscrituras preparacion(ConexionTablasTrabajo());
        preparacion.Escribir();
        PrepararFacturas(QStringLiteral("FacturacionAutomatica"));
        preparacion.Terminar();
    }

    // An invoice refused by its amounts has left nothing to write.
    if (TMPFactura->IsEmpty()) {
        modulo.LockTableOFF();
        Msg = QStringLiteral("Error: No se ha podido preparar la factura del albarán ") + QString::number(NumeroAlbaran) + u'.';
        return 0;
    }
    // The writing walk starts from this first window: read now, it knows its last invoice.
    TMPFactura->PrimeraFilaLeida();
    {
        CursorEspera espera;
        const QString opciones = QStringLiteral("TablaTemporal=") + NombreServidorTabla(TMPFactura) + kCRLF
            + QStringLiteral("TablaLTemporal=") + NombreServidorTabla(TMPLAlbaran) + kCRLF
            + QStringLiteral("FacturasProvisionales=") + TMPFactura->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
        if (!ContinuarTrasValidacion(ValidacionPreviaFacturacionReal(opciones),
                                     QStringLiteral("Validación previa de Facturación Real"), Msg)) {
            modulo.LockTableOFF();
            return 0;
        }
    }

    Msg = ActualizarFacturas(QStringLiteral("Automatica"));
    modulo.LockTableOFF();
    TMPFactura->First();
    if (Msg.startsWith(QLatin1String("Error:"))) {
        MensajeSegunSilencio(QStringLiteral("Se han producido errores en el proceso. Motivo: ") + Msg);
        return 0;
    }
    if (modulo.ValorParamGenerales(QStringLiteral("TieneTicketBAI")) == QLatin1String("SI")) {
        if (!Msg.isEmpty()) ServicioTicketBAI().MostrarInformeRespuesta(Msg);
    } else if (modulo.ValorParamGenerales(QStringLiteral("TieneVRX")) == QLatin1String("SI") && !Msg.isEmpty()) {
        ServicioVRX().MostrarInformeRespuesta(Msg);
    }
    if (TMPFactura->IsEmpty()) return 0;
    return TMPFactura->FieldByName(QStringLiteral("NumeroFacturaReal"))->AsInteger();
}
