// The production needs the request and offer entries turn into lines: the lists shown in the
// kernel's list dialog, the record searches of route operations and components, the supplier
// of a new document and the watch on line posts.
#include "supplier_offers/ImportacionProduccion.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Crlf.h"

namespace {

// Builds the SQL and parameter texts behind the lists and record searches that supply production
// needs, and turns what the user picks into codes and numbers. Lists read their rows through
// FilasLista and single values through ValorSilencioso; both treat an answer starting with "Error"
// as no data, so callers see an empty text instead of a failure. A picked record comes back as
// keys known by position, which ClavesElegidas turns into texts and the choosing functions check
// before they touch their output argument. The functions share no changing state;
// TVigiaGrabaciones keeps its own while it sits in a data set's AfterPost.
const QString kDatabase = QStringLiteral("Database");

// The rows of a list statement, which reports its own errors; empty for none or a failure.
QString FilasLista(const QString &Sql)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, kDatabase, QString());
    return r.startsWith(QLatin1String("Error")) ? QString() : r;
}

// The first column of the first row of a silent statement; empty on failure.
QString ValorSilencioso(const QString &Sql)
{
    // "Silenciosa" is what sets this call apart from the one in FilasLista: a failed lookup of a
    // single value ends as an empty text.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, kDatabase, QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return QString();
    // For the rows "12|Bolt" and "15|Nut", section keeps "12|Bolt" and the element at position 0
    // is "12".
    return ObtenerElemento(0, r.section(kCRLF, 0, 0), QStringLiteral("|"));
}

// The destinations purchase-order lines already carry. NOT IN over a list holding a null
// finds nothing, so the empty destinations stay out of it.
const QString kDestinosPedidos = QStringLiteral(" NOT IN (SELECT Destino FROM LPEDIDOC WHERE Destino IS NOT NULL)");

// The key values a record search gave back, or none when it was abandoned.
QStringList ClavesElegidas(const Variant &Elegido)
{
    QStringList claves;
    // An answer that is not an array counts as an abandoned search. Callers must check the size
    // before indexing, because the list may be empty.
    if (!Elegido.isArray()) return claves;
    for (int i = 0; i < Elegido.count(); ++i) claves << Elegido[i].toString();
    return claves;
}

} // namespace

// Numero is written only on success, so a caller keeps its earlier value when the text does not
// read. Text beyond the range of qint64 fails like any other unreadable text.
bool LeerEnteroTecleado(const QString &Texto, qint64 &Numero)
{
    bool ok = false;
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    if (ok) Numero = n;
    return ok;
}

double LeerCantidadLista(const QString &Texto)
{
    return ConvertirTextoEnReal(Texto, QString());
}

QStringList FilasElegidas(const QString &Resultado)
{
    QStringList filas;
    for (const QString &fila : generuti::LeerLineas(Resultado))
        if (!fila.trimmed().isEmpty()) filas << fila;
    return filas;
}

QString SeleccionUnidadesOrdenTrabajoProduccion(const QString &Modo, qint64 Orden)
{
    // Any Modo other than "UC" is handled as external units. The flag picks title, table,
    // reference column and prefix together, and these must stay in step.
    const bool comerciales = Modo == QLatin1String("UC");
    const QString titulo =
        comerciales ? QStringLiteral("Selección de Unidades Comerciales") : QStringLiteral("Selección de Unidades Externas");
    const QString tabla = comerciales ? QStringLiteral("UDADCOM") : QStringLiteral("UDADEXT");
    const QString columna = comerciales ? QStringLiteral("CodigoArticulo") : QStringLiteral("CodigoOperacion");
    const QString prefijo = comerciales ? QStringLiteral("UC") : QStringLiteral("UE");
    QString condicion = QStringLiteral("O.Situacion = ") + Entrecomillar(QStringLiteral("Abierta"));
    // A negative Orden leaves only the open-order condition and so lists the units of all open
    // work orders; 0 still filters, by order number 0.
    if (Orden >= 0) condicion = QStringLiteral("U.NumeroOrden = ") + QString::number(Orden) + QStringLiteral(" AND ") + condicion;
    // The unit joins the reference as text, whatever the column's type.
    const QString sql = QStringLiteral("SELECT U.NumeroOrden, U.Unidad, U.") + columna
        + QStringLiteral(", U.Descripcion, U.Cantidad, ") + QStringLiteral("       U.CodigoProveedor ")
        + QStringLiteral("  FROM ") + tabla + QStringLiteral(" U") + QStringLiteral("  JOIN ORDENF O ON O.NumeroOrden = U.NumeroOrden")
        + QStringLiteral("  WHERE ") + condicion + QStringLiteral("  AND ") + Entrecomillar(prefijo + u':')
        + QStringLiteral("+CAST(U.NumeroOrden AS VARCHAR(8))+") + Entrecomillar(QStringLiteral("/"))
        + QStringLiteral("+CAST(U.Unidad AS VARCHAR(20))") + kDestinosPedidos;
    // NumeroCampos, DefinicionCampos and the SELECT above describe the same six columns in the
    // same order. A column added to one has to be added to the others, and callers that split the
    // accepted row by position are affected too.
    const QString parametros = QStringLiteral("Titulo=") + titulo + kCRLF + QStringLiteral("Formato=0,0,550,300") + kCRLF
        + QStringLiteral("Modo=Consulta") + kCRLF + QStringLiteral("NumeroCampos=6") + kCRLF
        + QStringLiteral("DefinicionCampos=NumeroOrden,ftInteger,0,ReadOnly;") + QStringLiteral("Unidad,ftString,20,ReadOnly;")
        + columna + QStringLiteral(",ftString,12,ReadOnly;") + QStringLiteral("Descripcion,ftString,40,ReadOnly;")
        + QStringLiteral("Cantidad,ftFloat,0,ReadOnly;") + QStringLiteral("CodigoProveedor,ftInteger,0,ReadOnly;") + kCRLF;
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.MantenimientoLista");
    // A failed statement yields no rows, so the list still opens, but empty.
    return nucleo.MantenimientoLista(parametros, FilasLista(sql));
}

// Unlike the work-order units, these rows are not checked against LPEDIDOC, and Orden has no "all
// orders" value: whatever number comes in is the one filtered by.
QString SeleccionOrdenFabricacionProduccion(const QString &Modo, qint64 Orden)
{
    const bool componentes = Modo == QLatin1String("OFC");
    const QString titulo = componentes ? QStringLiteral("Selección de Componentes") : QStringLiteral("Selección de Operaciones Externas");
    const QString tabla = componentes ? QStringLiteral("CORDEN") : QStringLiteral("OORDEN");
    const QString columna = componentes ? QStringLiteral("CodigoComponente") : QStringLiteral("CodigoOperacion");
    // Components have no process code, so NULL fills the supplier's place. That keeps seven
    // columns in both modes, with the order's quantity last.
    const QString proveedor = componentes ? QStringLiteral("NULL") : QStringLiteral("U.CodigoProceso");
    QString condicion = QStringLiteral("U.NumeroOrden = ") + QString::number(Orden) + QStringLiteral(" AND O.Situacion = ")
        + Entrecomillar(QStringLiteral("Abierta"));
    // Only operations carry a type; without this condition the order's internal operations would
    // be listed as well.
    if (!componentes) condicion += QStringLiteral(" AND TipoOperacion = ") + Entrecomillar(QStringLiteral("Externa"));
    const QString sql = QStringLiteral("SELECT U.NumeroOrden, U.NumeroSecuencia, U.") + columna
        + QStringLiteral(", U.Descripcion, U.Cantidad, ") + proveedor + QStringLiteral(", O.Cantidad ") + QStringLiteral("  FROM ")
        + tabla + QStringLiteral(" U") + QStringLiteral("  JOIN ORDEN O ON O.Numero = U.NumeroOrden") + QStringLiteral("  WHERE ")
        + condicion;
    QString parametros = QStringLiteral("Titulo=") + titulo + kCRLF + QStringLiteral("Formato=0,0,550,300") + kCRLF
        + QStringLiteral("Modo=Consulta") + kCRLF + QStringLiteral("NumeroCampos=7") + kCRLF;
    // Several rows can be accepted only for components, so the result may hold more than one line;
    // FilasElegidas splits it into rows.
    if (componentes) parametros += QStringLiteral("Opciones=Multiseleccion") + kCRLF;
    parametros += QStringLiteral("DefinicionCampos=NumeroOrden,ftInteger,0,ReadOnly;") + QStringLiteral("Secuencia,ftInteger,0,ReadOnly;")
        + columna + QStringLiteral(",ftString,30,ReadOnly;") + QStringLiteral("Descripcion,ftString,40,ReadOnly;")
        + QStringLiteral("Cantidad,ftFloat,0,ReadOnly;") + QStringLiteral("CodigoProveedor,ftInteger,0,ReadOnly;")
        + QStringLiteral("CantidadOrden,ftFloat,0,ReadOnly;") + kCRLF;
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.MantenimientoLista");
    return nucleo.MantenimientoLista(parametros, FilasLista(sql));
}

bool ElegirOperacionRutaExterna(TOperacionRutaElegida &Elegida)
{
    TfGENEINIC &nucleo = NucleoRequerido("BuscarRegistroConFiltro");
    // The search is a replaceable handler that may be unset, so it is tested first and its absence
    // raised as ENoDisponible.
    if (!nucleo.BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
    const QStringList claves = ClavesElegidas(nucleo.BuscarRegistroConFiltro(
        QStringLiteral("OPERCION"), 0, QStringLiteral("TipoOperacion = ") + Entrecomillar(QStringLiteral("Externa")), QString()));
    qint64 operacion = 0;
    // The keys come as article, route and operation number. The third goes into the statement
    // below without quotes, so it must first read as a whole number. Leaving here keeps Elegida
    // unchanged.
    if (claves.size() < 3 || !LeerEnteroTecleado(claves[2], operacion)) return false;
    Elegida.Articulo = claves[0];
    Elegida.Ruta = claves[1];
    Elegida.Operacion = operacion;
    // The supplier may end up empty, when the operation has no process code or the read fails. The
    // choice still counts as made, so the caller has to deal with an empty Proveedor.
    Elegida.Proveedor = ValorSilencioso(QStringLiteral("SELECT CodigoProceso FROM OPERCION WHERE CodigoArticulo = ")
                                        + Entrecomillar(Elegida.Articulo) + QStringLiteral(" AND CodigoRuta = ")
                                        + Entrecomillar(Elegida.Ruta) + QStringLiteral(" AND NumeroOperacion = ")
                                        + QString::number(operacion))
                            .trimmed();
    return true;
}

// Works like ElegirOperacionRutaExterna but without a filter, and needs two lookups: the key gives
// the component, and the component gives the supplier.
bool ElegirComponenteRuta(TComponenteRutaElegido &Elegido)
{
    TfGENEINIC &nucleo = NucleoRequerido("BuscarRegistro");
    if (!nucleo.BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const QStringList claves = ClavesElegidas(nucleo.BuscarRegistro(QStringLiteral("COMPONEN"), 0, QString()));
    qint64 secuencia = 0;
    // Fewer than three keys, or a sequence that is not a whole number, ends the choice before any
    // field of Elegido is set.
    if (claves.size() < 3 || !LeerEnteroTecleado(claves[2], secuencia)) return false;
    Elegido.Articulo = claves[0];
    Elegido.Ruta = claves[1];
    Elegido.Secuencia = secuencia;
    Elegido.Componente = ValorSilencioso(QStringLiteral("SELECT CodigoComponente FROM COMPONEN WHERE CodigoArticulo = ")
                                         + Entrecomillar(Elegido.Articulo) + QStringLiteral(" AND CodigoRuta = ")
                                         + Entrecomillar(Elegido.Ruta) + QStringLiteral(" AND NumeroSecuencia = ")
                                         + QString::number(secuencia));
    // Depends on Componente having been read just above. The supplier is that of the component's
    // own article record, not that of the article the route belongs to.
    Elegido.Proveedor = ProveedorArticulo(Elegido.Componente);
    return true;
}

// Operacion needs no quoting because it is already a number; the two codes are text and go through
// Entrecomillar.
QString DescripcionOperacionRuta(const QString &Articulo, const QString &Ruta, qint64 Operacion)
{
    return ValorSilencioso(QStringLiteral("SELECT Descripcion FROM OPERCION WHERE  CodigoArticulo = ") + Entrecomillar(Articulo)
                           + QStringLiteral(" AND ") + QStringLiteral(" CodigoRuta = ") + Entrecomillar(Ruta) + QStringLiteral(" AND ")
                           + QStringLiteral(" NumeroOperacion = ") + QString::number(Operacion));
}

QString DescripcionArticulo(const QString &Articulo)
{
    return ValorSilencioso(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE  Codigo = ") + Entrecomillar(Articulo));
}

QString ProveedorArticulo(const QString &Articulo)
{
    return ValorSilencioso(QStringLiteral("SELECT CodigoProveedor FROM ARTICULO WHERE Codigo = ") + Entrecomillar(Articulo)).trimmed();
}

bool ExisteProveedor(qint64 Codigo)
{
    // Without the data module the question cannot be answered, so it throws; returning false would
    // pass for a supplier that does not exist.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExisteRegistroSinTabla"));
    return ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PROVEEDR"), QString::number(Codigo), QString());
}

bool ProveedorDocumentoNuevo(const QString &Proveedor, qint64 &Codigo)
{
    qint64 codigo = 0;
    // The order matters: the table is asked only once the text has read as a number. An empty
    // Proveedor therefore goes straight to the question below.
    if (LeerEnteroTecleado(Proveedor, codigo) && ExisteProveedor(codigo)) {
        Codigo = codigo;
        return true;
    }
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¡No existe el proveedor ") + Proveedor + QStringLiteral(" asociado!. ")
                                  + QStringLiteral("¿Desea asignar uno nuevo?"),
                              QStringLiteral("NO"), respuesta);
    // Only the exact text "SI" goes on to the search; any other answer, an empty one included,
    // ends without a supplier.
    if (respuesta != QLatin1String("SI")) return false;
    TfGENEINIC &nucleo = NucleoRequerido("BuscarRegistro");
    if (!nucleo.BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const QStringList claves = ClavesElegidas(nucleo.BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString()));
    // The chosen code is checked against PROVEEDR again, so Codigo only ever receives a supplier
    // found there. On every false return it keeps the caller's value.
    if (claves.isEmpty() || !LeerEnteroTecleado(claves[0], codigo) || !ExisteProveedor(codigo)) return false;
    Codigo = codigo;
    return true;
}

// DataSet must not be null and must outlive the watch. The earlier handler is saved before the
// body replaces it; the new one captures this, which is why the class cannot be copied.
TVigiaGrabaciones::TVigiaGrabaciones(TDataSet *DataSet) : m_dataSet(DataSet), m_anterior(DataSet->AfterPost)
{
    m_dataSet->AfterPost = [this](TDataSet *d) {
        // Counted before the earlier handler runs, so the post is included even if that handler
        // throws.
        ++m_grabaciones;
        if (m_anterior) m_anterior(d);
    };
}

TVigiaGrabaciones::~TVigiaGrabaciones()
{
    // Watches nested on one data set must end in reverse order of creation; otherwise this would
    // put back a handler whose object is already gone.
    m_dataSet->AfterPost = m_anterior;
}
