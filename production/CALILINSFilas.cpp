// TfCALILINS: the engine's Temporal, one row per report with the responsibility of the report
// and of its control plan and the data of the document it inspects, and LTemporal, the
// report's lines with their plan lines. A record that is not found leaves its columns empty.
#include "production/CALILINS.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>

#include <memory>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;

namespace {

// The row of a statement; null when there is none.
std::unique_ptr<TKRMQuery> FilaOrigen(const QString &Sentencia)
{
    // A query that could not be had and one without rows both end as null, so callers need a
    // single test. The caller owns the query, and its fields can be read only while that pointer
    // lives, hence the if statements that declare it and use the row inside their block.
    auto q = produccion::Consulta(Sentencia, QStringLiteral("Open,Silencio"));
    if (!q || q->Eof()) return nullptr;
    return q;
}

// A whole number of a reference's part as a literal; -1 (which names nothing) when it is none.
QString ParteEntera(const QString &Parte)
{
    // The literal is written from the parsed number and not from the text, so nothing else in a
    // reference can reach a statement: "12" gives 12, while an empty part or "x" gives -1.
    int n = 0;
    return produccion::EnteroDe(Parte, n) ? QString::number(n) : QStringLiteral("-1");
}

// The value stays a Variant so that a null reaches the caller as such; GenerarOrigen relies on
// this to leave a column untouched.
Variant ValorOrigen(TKRMQuery *Q, const char *Columna)
{
    return Q->FieldByName(QString::fromLatin1(Columna))->Value();
}

// The code is turned into a whole number first, so it enters the statement as digits without
// quotes.
QString NombreDelCliente(const Variant &Cliente)
{
    return almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = ")
                                + QString::number(qint64(produccion::NumeroDe(Cliente))));
}

} // namespace

// One row per report, keyed by NumeroInforme. The names are more than labels: GenerarCabecera
// copies the INSPECC columns under their own names and forms the Gama ones by putting "Gama"
// before a responsibility name, as in GamaFechaAprobacion. A column renamed here has to be renamed
// there as well.
QString TfCALILINS::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroInforme/ftInteger/0/*", "Fecha/ftDateTime/0", "NumeroDocumento/ftString/20", "NivelModificacion/ftString/6",
        "Cantidad/ftFloat/0", "CantidadDefectuosas/ftFloat/0", "CodigoOperario/ftSmallint/0", "GradoAvance/ftString/1",
        "CodigoGama/ftString/20", "PiezasContables/ftString/2", "CantidadRecuperable/ftFloat/0", "CantidadRetenida/ftFloat/0",
        "Importe/ftFloat/0", "Tiempo/ftFloat/0", "CodigoDemerito/ftSmallint/0", "PuntosDemerito/ftSmallint/0",
        "Observaciones/ftMemo/1", "RealizadoPor/ftInteger/0", "NombreRealizadoPor/ftString/40", "FechaRealizacion/ftString/10",
        "AprobadoPor/ftInteger/0", "NombreAprobadoPor/ftString/40", "FechaAprobacion/ftString/10", "GamaRealizadoPor/ftInteger/0",
        "GamaNombreRealizadoPor/ftString/40", "GamaFechaRealizacion/ftString/10", "GamaAprobadoPor/ftInteger/0",
        "GamaNombreAprobadoPor/ftString/40", "GamaFechaAprobacion/ftString/10", "CodigoCuenta/ftInteger/0",
        "FechaEntrega/ftDateTime/0", "CodigoArticulo/ftString/30", "CodigoComponente/ftString/30", "CodigoCliente/ftInteger/0",
        "Version/ftString/20", "NumeroLote/ftString/20", "NumeroDocumentoOrigen/ftInteger/0", "LineaDocumentoOrigen/ftSmallint/0",
        "StockArticulo/ftFloat/0", "NombreCliente/ftString/40"};
    QString script = QStringLiteral("Tabla Temporal") + kCRLF;
    int n = 1;
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/NumeroInforme") + kCRLF;
}

// The key starts with NumeroInforme, which ties a line to its report. Linea is a fresh count from
// GenerarLineas, while LineaInforme and LineaGamaControl keep the numbers stored with the report
// line.
QString TfCALILINS::ScriptLTemporal()
{
    static const char *const columnas[] = {
        "NumeroInforme/ftInteger/0/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*", "LineaInforme/ftSmallint/0",
        "LineaGamaControl/ftSmallint/0", "Descripcion/ftMemo/10", "ValorMinimo/ftString/20", "ValorMaximo/ftString/20",
        "ValorMedio/ftString/20", "Estado/ftString/15", "Especificacion/ftString/25", "NCA/ftString/25", "Frecuencia/ftString/25",
        "Instrumento/ftString/25", "MetodoAnalisis/ftString/25", "Condiciones/ftString/25", "Observaciones/ftString/40",
        "CodigoGama/ftString/20"};
    QString script = QStringLiteral("Tabla Temporal 1") + kCRLF;
    int n = 1;
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/NumeroInforme;Linea;LineaMemo") + kCRLF;
}

// Builds each report in a fixed order: GenerarCabecera appends the row in Temporal, GenerarOrigen
// fills in the inspected document, the stock is added, and only then is the row posted and its
// lines written. Neither of the two methods posts, so a new step that writes header columns
// belongs before the Post below.
void TfCALILINS::GenerarInformes(TfGENELIMP &Motor)
{
    Motor.Temporal->EmptyTable();
    Motor.LTemporal->EmptyTable();
    ListadoCancelado = false;
    for (int numero : InformesSeleccionados()) {
        // Pending events run between reports, so a cancel takes effect before the next one starts
        // and a report already begun is finished with all its lines.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        auto informe = FilaOrigen(QStringLiteral("SELECT * FROM INSPECC WHERE NumeroInforme = ") + QString::number(numero));
        // The numbers were read beforehand, so a report may have gone by the time its turn comes;
        // it is passed over before any row is opened.
        if (!informe) continue;
        GenerarCabecera(Motor, informe.get());
        GenerarOrigen(Motor, produccion::TextoCampo(informe.get(), "NumeroDocumento"));
        TKRMTable *cab = Motor.Temporal;
        // This has to follow GenerarOrigen, since the article is read back from the open row,
        // where that method has just written it.
        if (MDAlmacen)
            EscribirColumna(cab, QStringLiteral("StockArticulo"),
                            Variant(MDAlmacen->StockArticulo(cab->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())));
        cab->Post();
        GenerarLineas(Motor, numero, produccion::TextoCampo(informe.get(), "CodigoGama"));
    }
}

// Leaves the new row open on purpose, also when it returns early without ModuloDatos, because the
// caller goes on writing to it.
void TfCALILINS::GenerarCabecera(TfGENELIMP &Motor, TDataSet *Informe)
{
    TKRMTable *cab = Motor.Temporal;
    cab->Append();
    for (const char *c : {"NumeroInforme", "Fecha", "NumeroDocumento", "NivelModificacion", "Cantidad", "CantidadDefectuosas",
                          "CodigoOperario", "GradoAvance", "CodigoGama", "PiezasContables", "CantidadRecuperable",
                          "CantidadRetenida", "Importe", "Tiempo", "CodigoDemerito", "PuntosDemerito", "Observaciones"}) {
        const QString nombre = QString::fromLatin1(c);
        // FindField gives null for a column that the record lacks, where FieldByName would raise
        // an error. Missing and null columns are both skipped and stay empty in Temporal.
        if (const TField *f = Informe->FindField(nombre); f && !f->IsNull()) EscribirColumna(cab, nombre, f->Value());
    }
    if (!ModuloDatos) return;
    const QString campos = QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor");
    const QStringList nombres = campos.split(u';');
    // Used twice on the same row, for the report with no prefix and for its plan with "Gama". The
    // names in campos are at once the fields asked for and the ends of the column names: index 1
    // is written to FechaRealizacion the first time and to GamaFechaRealizacion the second.
    const auto responsabilidad = [&](const QString &tabla, const QString &clave, const QString &prefijo) {
        Variant r;
        try {
            r = ModuloDatos->MirarRegistroResponsabilidad(tabla, clave + u'|', campos);
        } catch (const std::exception &) {
            // Returns from the lambda only, so a failed lookup for the report does not stop the
            // one for its plan.
            return;
        }
        if (!r.isArray()) return;
        for (int i = 0; i < nombres.size() && i < r.count(); ++i)
            if (!r[i].isNullOrEmpty()) EscribirColumna(cab, prefijo + nombres[i], r[i]);
    };
    responsabilidad(QStringLiteral("INSPECC"), Informe->FieldByName(QStringLiteral("NumeroInforme"))->AsString(), QString());
    responsabilidad(QStringLiteral("GCNTROL"), Informe->FieldByName(QStringLiteral("CodigoGama"))->AsString(), QStringLiteral("Gama"));
}

// Tests the kinds of reference one after another, and each branch returns once it has matched,
// even when its record is not found. Whatever matches none of them is read as a goods receipt, so
// a new kind needs its test before that last part. The method only fills columns of the row that
// GenerarCabecera left open.
void TfCALILINS::GenerarOrigen(TfGENELIMP &Motor, const QString &Documento)
{
    TKRMTable *cab = Motor.Temporal;
    // A null or empty value is not written, so it cannot wipe out what an earlier record put in
    // the same column. Several branches count on this when they write NumeroDocumentoOrigen first
    // from the heading and again from the line.
    const auto escribir = [cab](const char *columna, const Variant &v) {
        if (!v.isNullOrEmpty()) EscribirColumna(cab, QString::fromLatin1(columna), v);
    };
    const auto parte = [&Documento](const char *p) { return ObtenerParteReferencia(QString::fromLatin1(p), Documento); };
    if (EsReferenciaOF(Documento)) {
        // The order and its operation are looked up separately, so a reference whose operation is
        // missing still gets the customer, the delivery date and the order number.
        if (auto o = FilaOrigen(QStringLiteral("SELECT * FROM ORDEN WHERE Numero = ") + ParteEntera(parte("OF")))) {
            escribir("CodigoCuenta", ValorOrigen(o.get(), "CodigoCliente"));
            escribir("CodigoCliente", ValorOrigen(o.get(), "CodigoCliente"));
            EscribirTexto(cab, QStringLiteral("NombreCliente"), NombreDelCliente(ValorOrigen(o.get(), "CodigoCliente")));
            escribir("FechaEntrega", ValorOrigen(o.get(), "FechaEntrega"));
            escribir("Version", ValorOrigen(o.get(), "Version"));
            escribir("NumeroLote", ValorOrigen(o.get(), "NumeroLote"));
            escribir("NumeroDocumentoOrigen", ValorOrigen(o.get(), "Numero"));
        }
        if (auto op = FilaOrigen(QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden = ") + ParteEntera(parte("OF"))
                           + QStringLiteral(" AND NumeroSecuencia = ") + ParteEntera(parte("SEC")))) {
            // The article of the report is the component made by the operation; the order itself
            // supplies none.
            escribir("CodigoArticulo", ValorOrigen(op.get(), "CodigoComponente"));
            escribir("NumeroDocumentoOrigen", ValorOrigen(op.get(), "NumeroOrden"));
            escribir("LineaDocumentoOrigen", ValorOrigen(op.get(), "NumeroSecuencia"));
        }
        return;
    }
    if (EsReferenciaOT(Documento)) {
        if (auto o = FilaOrigen(QStringLiteral("SELECT * FROM ORDENF WHERE NumeroOrden = ") + ParteEntera(parte("OT")))) {
            escribir("CodigoCuenta", ValorOrigen(o.get(), "CodigoCliente"));
            escribir("CodigoCliente", ValorOrigen(o.get(), "CodigoCliente"));
            EscribirTexto(cab, QStringLiteral("NombreCliente"), NombreDelCliente(ValorOrigen(o.get(), "CodigoCliente")));
            escribir("NumeroDocumentoOrigen", ValorOrigen(o.get(), "NumeroOrden"));
            escribir("CodigoArticulo", ValorOrigen(o.get(), "CodigoArticulo"));
        }
        return;
    }
    // Inside this method the name ui is this flag and hides the member that holds the form's
    // controls.
    const bool ui = EsReferenciaUI(Documento);
    const bool ue = EsReferenciaUE(Documento);
    const bool uc = EsReferenciaUC(Documento);
    if (ui || ue || uc) {
        const QString tabla = ui ? QStringLiteral("UDADINT") : ue ? QStringLiteral("UDADEXT") : QStringLiteral("UDADCOM");
        const QString orden = ParteEntera(parte("OT"));
        // Takes all that follows the first slash, further slashes included: a reference ending in
        // "15/3/2" gives the unit "3/2". The unit is compared as text, so it goes through Literal
        // and not ParteEntera.
        const QString unidad = Documento.section(u'/', 1);
        auto u = FilaOrigen(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE NumeroOrden = ") + orden
                      + QStringLiteral(" AND Unidad = ") + almacen::Literal(unidad));
        // Without the unit nothing is written, even if its order exists.
        if (!u) return;
        if (auto o = FilaOrigen(QStringLiteral("SELECT * FROM ORDENF WHERE NumeroOrden = ") + orden)) {
            // The account is the order's customer for a row of UDADINT and the unit's own supplier
            // for the other two tables. CodigoCliente is the order's customer in all three cases.
            escribir("CodigoCuenta", ui ? ValorOrigen(o.get(), "CodigoCliente") : ValorOrigen(u.get(), "CodigoProveedor"));
            escribir("CodigoCliente", ValorOrigen(o.get(), "CodigoCliente"));
            EscribirTexto(cab, QStringLiteral("NombreCliente"), NombreDelCliente(ValorOrigen(o.get(), "CodigoCliente")));
            // Only UDADCOM rows bring an article of their own; for the others it is the one of the
            // order.
            escribir("CodigoArticulo", uc ? ValorOrigen(u.get(), "CodigoArticulo") : ValorOrigen(o.get(), "CodigoArticulo"));
        }
        // Stands outside the lookup of the order, so the unit's number and line appear even when
        // ORDENF has no such order.
        escribir("NumeroDocumentoOrigen", ValorOrigen(u.get(), "NumeroOrden"));
        escribir("LineaDocumentoOrigen", ValorOrigen(u.get(), "Unidad"));
        return;
    }
    // The operation an article code that is itself an "OF:" reference stands for.
    const auto operacion = [](const QString &referencia) {
        // A reference without a sequence gives -1 for that part, finds no operation and returns
        // null, which both callers test for.
        return FilaOrigen(QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden = ") + ParteEntera(ObtenerParteReferencia(QStringLiteral("OF"), referencia))
                    + QStringLiteral(" AND NumeroSecuencia = ") + ParteEntera(ObtenerParteReferencia(QStringLiteral("SEC"), referencia)));
    };
    // The heading gives the supplier and the line gives the date and the article, each looked up
    // by itself, so one of them missing does not empty the columns of the other.
    if (EsReferenciaPP(Documento)) {
        if (auto p = FilaOrigen(QStringLiteral("SELECT * FROM PEDIDOC WHERE NumeroPedido = ") + ParteEntera(parte("PP")))) {
            escribir("CodigoCuenta", ValorOrigen(p.get(), "CodigoProveedor"));
            escribir("NumeroDocumentoOrigen", ValorOrigen(p.get(), "NumeroPedido"));
        }
        if (auto l = FilaOrigen(QStringLiteral("SELECT * FROM LPEDIDOC WHERE NumeroPedido = ") + ParteEntera(parte("PP"))
                          + QStringLiteral(" AND Linea = ") + ParteEntera(parte("LIN")))) {
            const QString articulo = produccion::TextoCampo(l.get(), "CodigoArticulo");
            escribir("FechaEntrega", ValorOrigen(l.get(), "Fecha"));
            EscribirTexto(cab, QStringLiteral("CodigoArticulo"), articulo);
            escribir("NumeroDocumentoOrigen", ValorOrigen(l.get(), "NumeroPedido"));
            escribir("LineaDocumentoOrigen", ValorOrigen(l.get(), "Linea"));
            // For a purchase line, CodigoArticulo keeps the reference text and the operation's
            // component goes to CodigoComponente. The customer comes from the manufacturing order
            // behind the reference, and is looked for only when the operation exists.
            if (EsReferenciaOF(articulo)) {
                if (auto op = operacion(articulo)) {
                    escribir("CodigoComponente", ValorOrigen(op.get(), "CodigoComponente"));
                    if (auto o = FilaOrigen(QStringLiteral("SELECT CodigoCliente FROM ORDEN WHERE Numero = ")
                                      + ParteEntera(ObtenerParteReferencia(QStringLiteral("OF"), articulo))))
                        escribir("CodigoCliente", ValorOrigen(o.get(), "CodigoCliente"));
                }
            }
        }
        return;
    }
    // A goods receipt: its number and line; no line, or not a number, or 0, is line 1.
    const QString registro = ParteEntera(parte("DOC"));
    if (auto e = FilaOrigen(QStringLiteral("SELECT * FROM ENTRADA WHERE NumeroRegistro = ") + registro)) {
        escribir("CodigoCuenta", ValorOrigen(e.get(), "CodigoProveedor"));
        escribir("FechaEntrega", ValorOrigen(e.get(), "Fecha"));
        escribir("NumeroDocumentoOrigen", ValorOrigen(e.get(), "NumeroRegistro"));
    }
    int linea = 0;
    if (!produccion::EnteroDe(parte("LIN"), linea) || linea == 0) linea = 1;
    if (auto l = FilaOrigen(QStringLiteral("SELECT * FROM LENTRADA WHERE NumeroRegistro = ") + registro + QStringLiteral(" AND Linea = ")
                      + QString::number(linea))) {
        const QString articulo = produccion::TextoCampo(l.get(), "CodigoArticulo");
        // Unlike in the purchase branch, the component takes the place of the reference in
        // CodigoArticulo, so the stock added afterwards is that of the component. If the operation
        // is missing the column stays empty and does not show the reference.
        if (EsReferenciaOF(articulo)) {
            if (auto op = operacion(articulo)) escribir("CodigoArticulo", ValorOrigen(op.get(), "CodigoComponente"));
        } else {
            EscribirTexto(cab, QStringLiteral("CodigoArticulo"), articulo);
        }
        escribir("Version", ValorOrigen(l.get(), "Version"));
        escribir("NumeroLote", ValorOrigen(l.get(), "NumeroLote"));
        escribir("NumeroDocumentoOrigen", ValorOrigen(l.get(), "NumeroRegistro"));
        escribir("LineaDocumentoOrigen", ValorOrigen(l.get(), "Linea"));
    }
}

// Writes one row per report line and adds what the plan says about the same characteristic.
// CodigoGama is the plan named in the report and, together with the LineaGamaControl of each line,
// finds the plan line.
void TfCALILINS::GenerarLineas(TfGENELIMP &Motor, int NumeroInforme, const QString &CodigoGama)
{
    auto lineas = produccion::Consulta(QStringLiteral("SELECT * FROM LINSPECC WHERE NumeroInforme = ") + QString::number(NumeroInforme)
                                           + QStringLiteral(" ORDER BY Linea"),
                                       QStringLiteral("Open,Silencio"));
    TKRMTable *l = Motor.LTemporal;
    int contador = 1;
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        l->Append();
        EscribirColumna(l, QStringLiteral("NumeroInforme"), Variant(NumeroInforme));
        EscribirColumna(l, QStringLiteral("Linea"), Variant(contador++));
        EscribirColumna(l, QStringLiteral("LineaMemo"), Variant(0));
        EscribirColumna(l, QStringLiteral("LineaInforme"), ValorOrigen(lineas.get(), "Linea"));
        const Variant lineaGama = ValorOrigen(lineas.get(), "LineaGamaControl");
        EscribirColumna(l, QStringLiteral("LineaGamaControl"), lineaGama);
        // Both descriptions are always joined, with a line break between them even when the second
        // is empty.
        EscribirColumna(l, QStringLiteral("Descripcion"),
                        Variant(produccion::TextoCampo(lineas.get(), "Descripcion") + kCRLF
                                + produccion::TextoCampo(lineas.get(), "DescripcionAmpliada")));
        for (const char *c : {"ValorMinimo", "ValorMaximo", "ValorMedio", "Estado"})
            EscribirTexto(l, QString::fromLatin1(c), produccion::TextoCampo(lineas.get(), c));
        // One query for each report line. When the plan no longer has that line, the row is still
        // posted with the measured values, and the columns filled below stay empty.
        if (auto g = FilaOrigen(QStringLiteral("SELECT * FROM LGCNTROL WHERE Codigo = ") + almacen::Literal(CodigoGama)
                          + QStringLiteral(" AND Linea = ") + QString::number(qint64(produccion::NumeroDe(lineaGama))))) {
            // Observaciones is the remark of the plan line, not one of the report; the report's
            // own remarks are in the header row.
            for (const char *c : {"Especificacion", "NCA", "Frecuencia", "Instrumento", "MetodoAnalisis", "Condiciones", "Observaciones"})
                EscribirTexto(l, QString::fromLatin1(c), produccion::TextoCampo(g.get(), c));
            // Taken from the plan line found and not from the parameter, so a filled CodigoGama
            // tells that the plan line exists.
            EscribirTexto(l, QStringLiteral("CodigoGama"), produccion::TextoCampo(g.get(), "Codigo"));
        }
        l->Post();
    }
}
