// TfPRQRLDR2: what a run of the report reads, collected into its five temporary tables: the
// routes, their operations (by type, as the switches ask), their components, the margin lines
// of each document once, and one footer per route with the offer line's prices and the cost
// breakdown.
#include "production/PRQRLDR2.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "production/PRODLDOFInterno.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

using documentos_of::Numero;
using documentos_of::Texto;
using listado_documento::EscribirColumna;

// These variables outlive the form, whose events read the switches through references and by name
// while printing. The switches start as false, so a caller that sets none gets only the route
// lines.
QString RangoDesdeDocumento, RangoHastaDocumento, RangoDesdeArticulo, RangoHastaArticulo, RangoDesdeRuta, RangoHastaRuta,
    CodigoImpresoRutaAux;
bool ListarOperacionesInternas = false, ListarOperacionesExternas = false, ListarComponentes = false, ListarMargenes = false,
     ListarTotalesFinales = false;

namespace {

// Each line gives position, name, type and size; the asterisk marks the columns that are also in
// the primary index. These three take positions 1 to 3, so the scripts that use them number their
// own columns from 4.
const char *const kClaveRuta[] = {"/C/1/NumeroDocumento/ftString/20/*/", "/C/2/CodigoArticulo/ftString/30/*/",
                                  "/C/3/CodigoRuta/ftString/10/*/"};

// Starts with a blank so that it can be put straight after a table name. The values go through
// almacen::Literal and are compared as texts.
QString Condicion(const QString &Documento, const QString &Articulo, const QString &Ruta)
{
    return QStringLiteral(" WHERE NumeroDocumento = ") + almacen::Literal(Documento) + QStringLiteral(" AND CodigoArticulo = ")
        + almacen::Literal(Articulo) + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(Ruta);
}

// Appends a row unless its key is already in the table this run: a source row repeating a
// key is left out.
bool NuevaFila(TKRMTable *Tabla, QSet<QString> &Claves, const QString &Clave)
{
    // The set must be built from the same columns as the table's primary index, or a repeated row
    // would only be noticed when it is posted. On true the table is left with a new row open,
    // which the caller has to fill and post.
    if (Claves.contains(Clave)) return false;
    Claves.insert(Clave);
    Tabla->Append();
    return true;
}

void Copiar(TKRMTable *Destino, TDataSet *Origen, std::initializer_list<const char *> Columnas)
{
    for (const char *c : Columnas) {
        const QString nombre = QString::fromLatin1(c);
        // Columns are matched by name. One that the source lacks, or that is null there, is
        // skipped, so the new row keeps that column unset instead of receiving a zero or a blank.
        if (const TField *f = Origen->FindField(nombre); f && !f->IsNull()) EscribirColumna(Destino, nombre, f->Value());
    }
}

// The first value of a statement on the company database, empty when there is none.
QString Valor(const QString &Sentencia)
{
    return almacen::PrimerValor(Sentencia);
}

} // namespace

// Builds the text from which CreacionTablaOK makes a table: a title, one line per column and the
// index line, separated by CRLF. For number 4 the last line is
// "/I/1/<Primary>/NumeroDocumento;Linea". A number outside 1 to 4 gives the footer's definition.
QString TfPRQRLDR2::ScriptTemporal(int Numero)
{
    QStringList columnas;
    const auto clave = [&] {
        for (const char *c : kClaveRuta) columnas << QString::fromLatin1(c);
    };
    // Starts with the route key, which the operations and components extend and the margins
    // replace. The order matters beyond uniqueness, because Restringir sets its ranges on the
    // leading columns of this index.
    QString indice = QStringLiteral("NumeroDocumento;CodigoArticulo;CodigoRuta");
    switch (Numero) {
    case 1:
        clave();
        columnas << QStringLiteral("/C/4/Descripcion/ftString/40/") << QStringLiteral("/C/5/Version/ftString/20/")
                 << QStringLiteral("/C/6/FechaAprobacion/ftDateTime/0/") << QStringLiteral("/C/7/DescripcionArticulo/ftString/40/");
        break;
    case 2:
        clave();
        columnas << QStringLiteral("/C/4/TipoOperacion/ftString/10/*/") << QStringLiteral("/C/5/NumeroOperacion/ftSmallint/0/*/")
                 << QStringLiteral("/C/6/CodigoOperacion/ftString/8/") << QStringLiteral("/C/7/CodigoProceso/ftString/8/")
                 << QStringLiteral("/C/8/Descripcion/ftString/40/") << QStringLiteral("/C/9/DescripcionAmpliada/ftMemo/10/")
                 << QStringLiteral("/C/10/TiempoPreparacionPrev/ftFloat/0/") << QStringLiteral("/C/11/TiempoEjecucionPrev/ftFloat/0/")
                 << QStringLiteral("/C/12/UnidadTiempo/ftString/10/") << QStringLiteral("/C/13/Precio/ftFloat/0/")
                 << QStringLiteral("/C/14/DescripcionProceso/ftString/40/") << QStringLiteral("/C/15/TarifaProceso/ftFloat/0/");
        // The type comes before the number so that a range on route plus type takes in just the
        // internal or just the external operations, sorted by number.
        indice += QStringLiteral(";TipoOperacion;NumeroOperacion");
        break;
    case 3:
        clave();
        columnas << QStringLiteral("/C/4/NumeroSecuencia/ftSmallint/0/*/") << QStringLiteral("/C/5/CodigoComponente/ftString/30/")
                 << QStringLiteral("/C/6/Cantidad/ftFloat/0/") << QStringLiteral("/C/7/Precio/ftFloat/0/")
                 << QStringLiteral("/C/8/Importe/ftFloat/0/") << QStringLiteral("/C/9/Tipo/ftString/15/")
                 << QStringLiteral("/C/10/NumeroOperacion/ftSmallint/0/") << QStringLiteral("/C/11/DescuentoManual/ftString/2/")
                 << QStringLiteral("/C/12/DescripcionComponente/ftString/40/");
        indice += QStringLiteral(";NumeroSecuencia");
        break;
    case 4:
        // The route key is not used here: margin lines belong to a document, and the band event
        // restricts this table by the document alone.
        columnas << QStringLiteral("/C/1/NumeroDocumento/ftString/20/*/") << QStringLiteral("/C/2/Linea/ftSmallint/0/*/")
                 << QStringLiteral("/C/3/Descripcion/ftString/40/") << QStringLiteral("/C/4/Variable/ftFloat/0/")
                 << QStringLiteral("/C/5/Expresion/ftString/255/") << QStringLiteral("/C/6/Resultado/ftFloat/0/");
        indice = QStringLiteral("NumeroDocumento;Linea");
        break;
    default:
        clave();
        // The customer's name and the margin's description take their sources' 40 characters.
        columnas << QStringLiteral("/C/4/Cantidad/ftFloat/0/") << QStringLiteral("/C/5/PrecioCosto/ftFloat/0/")
                 << QStringLiteral("/C/6/Precio/ftFloat/0/") << QStringLiteral("/C/7/PorcentajeBeneficio/ftFloat/0/")
                 << QStringLiteral("/C/8/Importe/ftFloat/0/") << QStringLiteral("/C/9/FechaEntrega/ftDateTime/0/")
                 << QStringLiteral("/C/10/CodigoCliente/ftInteger/0/") << QStringLiteral("/C/11/CodigoMargen/ftString/20/")
                 << QStringLiteral("/C/12/NombreCliente/ftString/40/") << QStringLiteral("/C/13/DescripcionMargen/ftString/40/")
                 << QStringLiteral("/C/14/PrecioComponentes/ftFloat/0/") << QStringLiteral("/C/15/PrecioOperacionesInt/ftFloat/0/")
                 << QStringLiteral("/C/16/PrecioOperacionesExt/ftFloat/0/") << QStringLiteral("/C/17/PrecioOperaciones/ftFloat/0/")
                 << QStringLiteral("/C/18/PrecioMargenes/ftFloat/0/");
        break;
    }
    return QStringLiteral("Tabla Temporal %1").arg(Numero) + kCRLF + columnas.join(kCRLF) + kCRLF + QStringLiteral("/I/1/<Primary>/")
        + indice + kCRLF;
}

void TfPRQRLDR2::CrearTemporales()
{
    // Checked before any table is created. As the constructor calls this method, the exception
    // also stops the creation of the form.
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    int n = 1;
    // The position in this list is the script number, from 1 for the routes to 5 for the footers.
    // Changing the order would give a table the columns of another.
    for (TKRMTable *t : {TemporalRutaAux, TemporalOperaciones, TemporalComponentes, TemporalMargenes, TemporalPieRutaAux})
        fGENEINIC->CreacionTablaOK(t, ScriptTemporal(n++), -1);
}

// Runs at the start of each print or preview: it selects the routes, empties the temporary tables,
// collects the rows, lays out the labels and returns to the first route. The caller's presets are
// read here, so a change made between two runs takes effect, except for the format, which the
// constructor has already read.
void TfPRQRLDR2::QuickReportBeforePrint(QObject *, bool &PrintReport)
{
    RutaAux->Close();
    // Both ends of each range are included. The comparison is between texts and not numbers, so
    // document 10/1 sorts before 9/1.
    RutaAux->SetSQLText(QStringLiteral("SELECT * FROM RUTAAUX WHERE NumeroDocumento >= ") + almacen::Literal(RangoDesdeDocumento)
                        + QStringLiteral(" AND NumeroDocumento <= ") + almacen::Literal(RangoHastaDocumento)
                        + QStringLiteral(" AND CodigoArticulo >= ") + almacen::Literal(RangoDesdeArticulo)
                        + QStringLiteral(" AND CodigoArticulo <= ") + almacen::Literal(RangoHastaArticulo)
                        + QStringLiteral(" AND CodigoRuta >= ") + almacen::Literal(RangoDesdeRuta)
                        + QStringLiteral(" AND CodigoRuta <= ") + almacen::Literal(RangoHastaRuta));
    TModuloDatos::EjecutarQuery(RutaAux, QStringLiteral("Open"));
    // A query that did not open is treated like one without rows: the user is told and the print
    // is refused. The return comes before the tables are emptied, so the rows of an earlier run
    // stay as they were.
    if (!RutaAux->Active() || TModuloDatos::EsTablaVacia(RutaAux)) {
        MensajeInformacionSegunSilencio(QStringLiteral("No existen datos para listar"));
        PrintReport = false;
        return;
    }
    // Every run starts from empty tables, the footers too: a second preview shows them again.
    for (TKRMTable *t : {TemporalRutaAux, TemporalOperaciones, TemporalComponentes, TemporalMargenes, TemporalPieRutaAux}) {
        try {
            // The band events of an earlier run leave these tables restricted to the last route
            // they printed. The range is lifted first so that the new run works on whole tables;
            // an error in doing so is ignored.
            t->CancelRange();
        } catch (const std::exception &) {
        }
        t->EmptyTable();
    }
    // The rows are collected before the labels are made, and the labels before any band prints,
    // since the band events fill those labels from these rows.
    ProcesarRutasAux();
    CrearEtiquetas();
    // Collecting leaves the table on the last row added, so it has to go back to the first route
    // before the report starts.
    TemporalRutaAux->First();
}

void TfPRQRLDR2::ProcesarRutasAux()
{
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Procesamiento de Hojas de Ruta Aux."),
                                  QStringLiteral("Procesando..."), QString());
    // Closes the progress message however the method ends, including when ENoDisponible comes out
    // of CargarPieRutaAux. Its own errors are caught because an exception leaving a destructor
    // would terminate the program.
    struct Cierre
    {
        ~Cierre()
        {
            try {
                TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
            } catch (const std::exception &) {
            }
        }
    } cierre;
    // Must be cleared together with the emptying of the tables. If a document were still marked
    // from the run before, its margin lines would not be read again and the second preview would
    // show none.
    m_margenesLeidos.clear();
    QSet<QString> rutas;
    for (RutaAux->First(); !RutaAux->Eof(); RutaAux->Next()) {
        const QString documento = Texto(RutaAux, "NumeroDocumento");
        const QString articulo = Texto(RutaAux, "CodigoArticulo");
        const QString ruta = Texto(RutaAux, "CodigoRuta");
        TModuloDatos::MensajeProgreso(QString(), QString(),
                                      QStringLiteral("Procesando H. Ruta N. ") + documento + u'-' + articulo + u'-' + ruta, QString());
        try {
            // The separator keeps the parts of the key apart: without it, article A with route BC
            // and article AB with route C would look like the same route.
            if (NuevaFila(TemporalRutaAux, rutas, documento + u'\x1f' + articulo + u'\x1f' + ruta)) {
                Copiar(TemporalRutaAux, RutaAux, {"NumeroDocumento", "CodigoArticulo", "CodigoRuta", "Descripcion", "Version",
                                                  "FechaAprobacion"});
                // RUTAAUX is not the source of this column; the description is looked up in
                // ARTICULO by the route's article code.
                listado_documento::EscribirTexto(
                    TemporalRutaAux, QStringLiteral("DescripcionArticulo"),
                    Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo)));
                TemporalRutaAux->Post();
            }
        } catch (const std::exception &) {
            // Drops the half-filled row so that the table is ready for the next Append. The error
            // goes no further, and the loop continues with the loads below and the remaining
            // routes.
            TemporalRutaAux->Cancel();
        }
        // The four loads take the key as plain texts and not from the row just posted, so they do
        // not depend on the position of TemporalRutaAux.
        CargarOperacionesAux(documento, articulo, ruta);
        CargarComponentesAux(documento, articulo, ruta);
        CargarMargenesAux(documento);
        CargarPieRutaAux(documento, articulo, ruta);
    }
}

void TfPRQRLDR2::CargarOperacionesAux(const QString &Documento, const QString &Articulo, const QString &Ruta)
{
    std::unique_ptr<TKRMQuery> q;
    try {
        // If this query fails the pointer stays null and the loop below does not run, so the route
        // is printed without operations instead of ending the whole run.
        q = produccion::Consulta(QStringLiteral("SELECT * FROM OPERAUX") + Condicion(Documento, Articulo, Ruta));
    } catch (const std::exception &) {
    }
    // Local to the call, so the keys need only tell apart the operations of one route; the route
    // itself is not part of them.
    QSet<QString> claves;
    for (; q && !q->Eof(); q->Next()) {
        const QString tipo = Texto(q.get(), "TipoOperacion");
        const bool interna = tipo == QLatin1String("Interna");
        // Operations that are switched off are not even stored, unlike components and margins,
        // which are collected regardless and held back only when printing. A row of any other type
        // passes this test, but neither operation block selects it.
        if ((interna && !ListarOperacionesInternas) || (tipo == QLatin1String("Externa") && !ListarOperacionesExternas)) continue;
        // Type and number together form the key, so internal operation 10 and external operation
        // 10 of one route are both kept.
        if (!NuevaFila(TemporalOperaciones, claves, tipo + u'\x1f' + Texto(q.get(), "NumeroOperacion"))) continue;
        // The route key is written from the parameters, and so it agrees with the row in
        // TemporalRutaAux that the band events use to find these operations.
        EscribirColumna(TemporalOperaciones, QStringLiteral("NumeroDocumento"), Variant(Documento));
        EscribirColumna(TemporalOperaciones, QStringLiteral("CodigoArticulo"), Variant(Articulo));
        EscribirColumna(TemporalOperaciones, QStringLiteral("CodigoRuta"), Variant(Ruta));
        Copiar(TemporalOperaciones, q.get(),
               {"NumeroOperacion", "CodigoOperacion", "CodigoProceso", "Descripcion", "DescripcionAmpliada", "TiempoPreparacionPrev",
                "TiempoEjecucionPrev", "TipoOperacion", "UnidadTiempo", "Precio"});
        // The meaning of this code depends on the type: for an internal operation it is looked up
        // in PROCESO, and for the rest it is read as a supplier number and looked up in PROVEEDR.
        const QString proceso = Texto(q.get(), "CodigoProceso");
        if (interna) {
            listado_documento::EscribirTexto(
                TemporalOperaciones, QStringLiteral("DescripcionProceso"),
                Valor(QStringLiteral("SELECT Descripcion FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso)));
            // Only internal operations get a rate, taken from the process. In the others the
            // column stays unset, and the cost shown is the Precio copied from the operation.
            EscribirColumna(TemporalOperaciones, QStringLiteral("TarifaProceso"),
                            Variant(almacen::PrimerNumero(QStringLiteral("SELECT TarifaCTS FROM PROCESO WHERE Codigo = ")
                                                          + almacen::Literal(proceso))));
        } else if (int proveedor = 0; produccion::EnteroDe(proceso, proveedor)) {
            // The supplier's code is a number: only a number reaches the statement.
            listado_documento::EscribirTexto(
                TemporalOperaciones, QStringLiteral("DescripcionProceso"),
                Valor(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor)));
        }
        TemporalOperaciones->Post();
    }
}

// Collects the components of one route whether or not their block is switched on, as
// ListarComponentes is consulted only by the band events.
void TfPRQRLDR2::CargarComponentesAux(const QString &Documento, const QString &Articulo, const QString &Ruta)
{
    auto q = produccion::Consulta(QStringLiteral("SELECT * FROM COMPOAUX") + Condicion(Documento, Articulo, Ruta));
    QSet<QString> claves;
    for (; q && !q->Eof(); q->Next()) {
        // The sequence number is enough as a key here because the query returns a single route and
        // the set starts empty at each call.
        if (!NuevaFila(TemporalComponentes, claves, Texto(q.get(), "NumeroSecuencia"))) continue;
        EscribirColumna(TemporalComponentes, QStringLiteral("NumeroDocumento"), Variant(Documento));
        EscribirColumna(TemporalComponentes, QStringLiteral("CodigoArticulo"), Variant(Articulo));
        EscribirColumna(TemporalComponentes, QStringLiteral("CodigoRuta"), Variant(Ruta));
        Copiar(TemporalComponentes, q.get(),
               {"NumeroSecuencia", "CodigoComponente", "Cantidad", "Precio", "Importe", "Tipo", "NumeroOperacion", "DescuentoManual"});
        // COMPOAUX gives the component's code; its description comes from ARTICULO, since
        // components are articles too. It is a separate statement for each component.
        listado_documento::EscribirTexto(TemporalComponentes, QStringLiteral("DescripcionComponente"),
                                         Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                               + almacen::Literal(Texto(q.get(), "CodigoComponente"))));
        TemporalComponentes->Post();
    }
}

void TfPRQRLDR2::CargarMargenesAux(const QString &Documento)
{
    // The margin lines belong to the document: collected once, whatever its routes.
    if (m_margenesLeidos.contains(Documento)) return;
    // Marked before the query, so a document without margin lines is not asked for again by its
    // next route. With routes A and B on document 12/1, the call for B returns at the test above.
    m_margenesLeidos.insert(Documento);
    auto q = produccion::Consulta(QStringLiteral("SELECT * FROM MARGNAUX WHERE NumeroDocumento = ") + almacen::Literal(Documento));
    QSet<QString> claves;
    for (; q && !q->Eof(); q->Next()) {
        // Line numbers are unique only within a document, which suffices because the set serves a
        // single document.
        if (!NuevaFila(TemporalMargenes, claves, Texto(q.get(), "Linea"))) continue;
        EscribirColumna(TemporalMargenes, QStringLiteral("NumeroDocumento"), Variant(Documento));
        Copiar(TemporalMargenes, q.get(), {"Linea", "Descripcion", "Variable", "Expresion", "Resultado"});
        TemporalMargenes->Post();
    }
}

// Adds one footer row per route, from three sources: the offer line, the cost calculation of
// MDAlmacen and the sum of the margins. The row is opened first, so each way out must either post
// it or cancel it.
void TfPRQRLDR2::CargarPieRutaAux(const QString &Documento, const QString &Articulo, const QString &Ruta)
{
    try {
        TemporalPieRutaAux->Append();
        EscribirColumna(TemporalPieRutaAux, QStringLiteral("NumeroDocumento"), Variant(Documento));
        EscribirColumna(TemporalPieRutaAux, QStringLiteral("CodigoArticulo"), Variant(Articulo));
        EscribirColumna(TemporalPieRutaAux, QStringLiteral("CodigoRuta"), Variant(Ruta));
        int oferta = 0, linea = 0;
        std::unique_ptr<TKRMQuery> l;
        if (produccion::EnteroDe(Documento.section(u'/', 0, 0), oferta) && produccion::EnteroDe(Documento.section(u'/', 1, 1), linea))
            l = produccion::Consulta(QStringLiteral("SELECT Cantidad, PrecioCosto, Precio, PorcentajeBeneficio, Importe, FechaEntrega, "
                                                    "CodigoCliente, CodigoMargen FROM LOFERTA WHERE NumeroOferta = %1 AND Linea = %2")
                                         .arg(oferta)
                                         .arg(linea),
                                     QStringLiteral("Open,Silencio"));
        // Without an offer line the footer is still stored with its key and the cost breakdown;
        // just the prices, the customer and the margin stay unset.
        const bool hayLinea = l && !l->Eof();
        if (hayLinea)
            Copiar(TemporalPieRutaAux, l.get(),
                   {"Cantidad", "PrecioCosto", "Precio", "PorcentajeBeneficio", "Importe", "FechaEntrega", "CodigoCliente", "CodigoMargen"});
        if (hayLinea) {
            // The customer's code is a number and goes into the statement as such, while the
            // margin's code below is a text and needs quoting.
            listado_documento::EscribirTexto(TemporalPieRutaAux, QStringLiteral("NombreCliente"),
                                             Valor(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = ")
                                                   + QString::number(qint64(Numero(l.get(), "CodigoCliente")))));
            listado_documento::EscribirTexto(TemporalPieRutaAux, QStringLiteral("DescripcionMargen"),
                                             Valor(QStringLiteral("SELECT Descripcion FROM MARGEN WHERE CodigoMargen = ")
                                                   + almacen::Literal(Texto(l.get(), "CodigoMargen"))));
        }
        // Tested only now, with the row already open, which is why the ENoDisponible handler has
        // to cancel the row before passing the exception on.
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.PrecioCostoUnitario"));
        double materiales = 0, internas = 0, externas = 0;
        // Returns the unit cost and fills the three parts by reference. It is asked by document
        // and not by route, so all routes of a document show the same breakdown.
        const double unitario = MDAlmacen->PrecioCostoUnitario(Documento, 0, materiales, internas, externas);
        EscribirColumna(TemporalPieRutaAux, QStringLiteral("PrecioComponentes"), Variant(materiales));
        EscribirColumna(TemporalPieRutaAux, QStringLiteral("PrecioOperacionesInt"), Variant(internas));
        EscribirColumna(TemporalPieRutaAux, QStringLiteral("PrecioOperacionesExt"), Variant(externas));
        // The total of operations is worked out here from both kinds: 30 internal and 12 external
        // give 42. The listing switches do not affect it.
        EscribirColumna(TemporalPieRutaAux, QStringLiteral("PrecioOperaciones"), Variant(internas + externas));
        // The cost price of the offer line has priority, and the calculated one only replaces a
        // zero. With 7 on the line the footer shows 7; with 0 there and a calculated cost of 8.5
        // it shows 8.5. The test must come after the offer line has been copied.
        if (TemporalPieRutaAux->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat() == 0)
            EscribirColumna(TemporalPieRutaAux, QStringLiteral("PrecioCosto"), Variant(unitario));
        // Summed straight from MARGNAUX for the whole document, so the figure does not depend on
        // which lines were collected into TemporalMargenes.
        EscribirColumna(TemporalPieRutaAux, QStringLiteral("PrecioMargenes"),
                        Variant(almacen::PrimerNumero(QStringLiteral("SELECT SUM(Resultado) FROM MARGNAUX WHERE NumeroDocumento = ")
                                                      + almacen::Literal(Documento))));
        TemporalPieRutaAux->Post();
    } catch (const ENoDisponible &) {
        // This handler comes before the general one so that a missing component ends the run with
        // its message. Other failures cost only this route's footer.
        TemporalPieRutaAux->Cancel();
        throw;
    } catch (const std::exception &) {
        // A footer that cannot be stored (its route repeated) is left out.
        TemporalPieRutaAux->Cancel();
    }
}
