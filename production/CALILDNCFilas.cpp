// TfCALILDNC: the engine's Temporal, one row per non-conformity report with the names of its
// operators and account, its document responsibility and the article of the document it
// refers to. A look-up that finds nothing leaves its column empty and the listing goes on.
#include "production/CALILDNC.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>

#include <memory>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;

namespace {

// Builds the printed rows: GenerarTemporal empties the table and walks the selected reports, and
// GenerarFila appends one row for each. A row starts with the fields copied straight from NOCONFM
// and is completed by look-ups that depend on one another: the report's document leads to the
// related document, and that one decides where the article, process and version come from. The row
// is posted only at the end. The helpers here return a null pointer, -1 or an empty text when
// there is nothing to find, so a failed look-up does not stop the row.
std::unique_ptr<TKRMQuery> FilaNoConformidad(const QString &Sentencia)
{
    auto q = produccion::Consulta(Sentencia, QStringLiteral("Open,Silencio"));
    // A failed query and one without rows both end as null, so callers test only the pointer.
    if (!q || q->Eof()) return nullptr;
    return q;
}

// A whole number of a reference's part as a literal; -1 (which names nothing) when it is none.
QString ParteEnteraNoConformidad(const QString &Parte)
{
    int n = 0;
    return produccion::EnteroDe(Parte, n) ? QString::number(n) : QStringLiteral("-1");
}

// Both arguments go into the SQL as they are, without quoting: pass a fixed table name and a code
// already formatted as a whole number, as GenerarFila does.
QString NombreCodigo(const QString &Tabla, const QString &Codigo)
{
    return almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM ") + Tabla + QStringLiteral(" WHERE Codigo = ") + Codigo);
}

} // namespace

// Describes the table that GenerarFila writes. The column names must match the ones used there,
// and those copied directly must also match the NOCONFM fields. The primary index on NumeroInforme
// allows one row per report.
QString TfCALILDNC::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroInforme/ftInteger/0/*", "NumeroCopias/ftSmallInt/0", "Fecha/ftDateTime/0", "Cantidad/ftFloat/0",
        "Origen/ftString/20", "NumeroDocumento/ftString/20", "DocumentoRelacionado/ftString/20",
        "GrAnalisisDescripcionNC/ftString/10", "DescripcionNC/ftMemo/10", "GrAnalisisRepercusionNC/ftString/10",
        "RepercusionNC/ftMemo/10", "GrAnalisisMotivoNC/ftString/10", "MotivoNC/ftMemo/10",
        "GrAnalisisAccCorrectoraNC/ftString/10", "AccionCorrectoraNC/ftMemo/10", "TipoNC/ftString/15",
        "NumeroHDProveedor/ftInteger/0", "NumeroHAccCorrectora/ftInteger/0", "NumeroHReparacion/ftInteger/0",
        "NumeroHPetDerogacion/ftInteger/0", "Observaciones/ftMemo/10", "ObservacionesAdicionales/ftMemo/10",
        "Situacion/ftString/15", "OpAccCorrectora/ftSmallint/0", "NombreOpAccCorrectora/ftString/40",
        "OpCompAccCorrectora/ftSmallint/0", "NombreOpCompAccCorrectora/ftString/40", "DestinoPiezas/ftString/40",
        "CodigoProveedor/ftInteger/0", "RealizadoPor/ftSmallint/0", "FechaRealizacion/ftDateTime/0",
        "AprobadoPor/ftSmallint/0", "FechaAprobacion/ftDateTime/0", "NombreRealizadoPor/ftString/40",
        "NombreAprobadoPor/ftString/40", "CodigoArticulo/ftString/30", "DescripcionArticulo/ftString/40",
        "CodigoProceso/ftString/8", "Version/ftString/6", "CodigoCuenta/ftInteger/0", "NombreCuenta/ftString/40",
        "GrAnalisisAccInmediataNC/ftString/10", "AccionInmediataNC/ftMemo/10", "FechaResolucion/ftDateTime/0",
        "FechaPrevistaResolucion/ftDateTime/0", "FechaComprobacion/ftDateTime/0", "Declarante/ftString/40",
        "NumDocumento/ftString/20", "LinDocumento/ftString/10", "Coste/ftFloat/0"};
    QString script = QStringLiteral("Tabla Temporal") + kCRLF;
    int n = 1;
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/NumeroInforme") + kCRLF;
}

QString TfCALILDNC::DestinosPiezas(const QString &DestinoPiezas)
{
    QString texto = QStringLiteral("DESTINO DE LAS PIEZAS:") + kCRLF + kCRLF
        + QStringLiteral("- Sin Determinar") + kCRLF + QStringLiteral("- Chatarra") + kCRLF
        + QStringLiteral("- Enviar a Cliente") + kCRLF + QStringLiteral("- Enviar a Proveedor") + kCRLF
        + QStringLiteral("- Muestra");
    if (DestinoPiezas.isEmpty()) return texto;
    // The mark is set by replacing text: Chatarra turns "- Chatarra" into "x Chatarra" and leaves
    // the other lines with their dash. The stored value must be spelled as in the list, capitals
    // included, or nothing is ticked.
    return texto.replace(QStringLiteral("- ") + DestinoPiezas, QStringLiteral("x ") + DestinoPiezas);
}

void TfCALILDNC::GenerarTemporal(TfGENELIMP &Motor)
{
    Motor.Temporal->EmptyTable();
    // The flag is shared and may still be set from an earlier cancelled listing, so it is cleared
    // before the loop.
    ListadoCancelado = false;
    for (int numero : InformesSeleccionados()) {
        // Pending events are handled before each report, which is what lets a cancellation reach
        // the flag. Breaking out keeps the rows already posted in Temporal.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        auto informe = FilaNoConformidad(QStringLiteral("SELECT * FROM NOCONFM WHERE NumeroInforme = ") + QString::number(numero));
        // Each report is read again by its number, so one deleted since the selection is skipped.
        if (informe) GenerarFila(Motor, informe.get());
    }
}

void TfCALILDNC::GenerarFila(TfGENELIMP &Motor, TKRMQuery *Informe)
{
    TKRMTable *t = Motor.Temporal;
    t->Append();
    const auto copiar = [&](const char *columna) {
        const QString nombre = QString::fromLatin1(columna);
        // A field that is absent or null is not written, so its column stays as Append left it.
        if (const TField *f = Informe->FindField(nombre); f && !f->IsNull()) EscribirColumna(t, nombre, f->Value());
    };
    // These columns have the same name in NOCONFM and in Temporal. CodigoArticulo is left out on
    // purpose of order: it is settled further down, where a manufacturing order can replace the
    // report's own article.
    for (const char *c : {"NumeroInforme", "Fecha", "Cantidad", "Origen", "NumeroDocumento", "GrAnalisisDescripcionNC",
                          "DescripcionNC", "GrAnalisisRepercusionNC", "RepercusionNC", "GrAnalisisMotivoNC", "MotivoNC",
                          "GrAnalisisAccCorrectoraNC", "AccionCorrectoraNC", "TipoNC", "NumeroHDProveedor",
                          "NumeroHAccCorrectora", "NumeroHReparacion", "NumeroHPetDerogacion", "Observaciones", "Situacion",
                          "OpAccCorrectora", "OpCompAccCorrectora", "DestinoPiezas", "CodigoCuenta", "GrAnalisisAccInmediataNC",
                          "AccionInmediataNC", "FechaResolucion", "FechaPrevistaResolucion", "FechaComprobacion", "Declarante",
                          "Coste"})
        copiar(c);
    EscribirColumna(t, QStringLiteral("NumeroCopias"), Variant(1));

    const QString numero = produccion::TextoCampo(Informe, "NumeroInforme");
    const QString documento = produccion::TextoCampo(Informe, "NumeroDocumento");
    // Splits the reference for printing: the part before the first slash loses its prefix up to
    // the colon, and everything after that slash becomes the line. "X:12/3/4" gives NumDocumento
    // "12" and LinDocumento "3/4"; "12" alone gives "12" and no line.
    QString numDocumento = documento.section(u'/', 0, 0);
    if (numDocumento.contains(u':')) numDocumento = numDocumento.section(u':', 1);
    EscribirTexto(t, QStringLiteral("NumDocumento"), numDocumento);
    if (documento.contains(u'/')) EscribirTexto(t, QStringLiteral("LinDocumento"), documento.section(u'/', 1));

    QString relacionado;
    // An II reference is followed to the document its inspection report was made for, while an OF
    // reference is its own related document. Any other kind leaves this empty, and the article
    // then comes from the report itself.
    if (EsReferenciaII(documento)) {
        relacionado = almacen::PrimerValor(QStringLiteral("SELECT NumeroDocumento FROM INSPECC WHERE NumeroInforme = ")
                                           + ParteEnteraNoConformidad(ObtenerParteReferencia(QStringLiteral("II"), documento)));
    } else if (EsReferenciaOF(documento)) {
        relacionado = documento;
    }
    EscribirTexto(t, QStringLiteral("DocumentoRelacionado"), relacionado);

    const QString tipo = produccion::TextoCampo(Informe, "TipoNC");
    const QString operario = QString::number(qint64(produccion::NumeroCampo(Informe, "OpAccCorrectora")));
    const QString nombreOperario = NombreCodigo(QStringLiteral("OPERARIO"), operario);
    EscribirTexto(t, QStringLiteral("NombreOpAccCorrectora"), nombreOperario);
    EscribirTexto(t, QStringLiteral("NombreOpCompAccCorrectora"),
                  NombreCodigo(QStringLiteral("OPERARIO"), QString::number(qint64(produccion::NumeroCampo(Informe, "OpCompAccCorrectora")))));
    // One column serves two texts: a report of type Inutilidad prints the list of destinations
    // with its own ticked, and the other types print the code and name of the operator in charge
    // of the corrective action.
    EscribirColumna(t, QStringLiteral("ObservacionesAdicionales"),
                    Variant(tipo == QLatin1String("Inutilidad")
                                ? DestinosPiezas(produccion::TextoCampo(Informe, "DestinoPiezas"))
                                : QStringLiteral("RESPONSABLE DE LA ACCION CORRECTORA: ") + kCRLF + operario + QStringLiteral(" - ")
                                      + nombreOperario));

    // The origin decides two things: whether the supplier is looked up from the goods receipt
    // here, and whether the account name at the end is read from PROVEEDR or from CLIENTE.
    const bool deProveedor = produccion::TextoCampo(Informe, "Origen") == QLatin1String("Proveedor");
    if (deProveedor) {
        const QString proveedor =
            almacen::PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM ENTRADA WHERE NumeroRegistro = ")
                                 + ParteEnteraNoConformidad(ObtenerParteReferencia(QStringLiteral("DOC"), documento)));
        int codigo = 0;
        // The column is an integer, so it is written only when the look-up returned a whole
        // number; a receipt that is not found leaves it empty.
        if (produccion::EnteroDe(proveedor, codigo)) EscribirColumna(t, QStringLiteral("CodigoProveedor"), Variant(codigo));
    }

    if (ModuloDatos) {
        const QString campos =
            QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor");
        // The values are matched to the columns by position, so the same list serves for the
        // request and for the names written. Each name must also be a column of Temporal.
        const QStringList nombres = campos.split(u';');
        Variant r;
        try {
            // If the look-up throws, r remains a non-array Variant, the loop below is skipped and
            // the six responsibility columns stay empty.
            r = ModuloDatos->MirarRegistroResponsabilidad(QStringLiteral("NOCONFM"), numero + u'|', campos);
        } catch (const std::exception &) {
        }
        if (r.isArray())
            for (int i = 0; i < nombres.size() && i < r.count(); ++i)
                if (!r[i].isNullOrEmpty()) EscribirColumna(t, nombres[i], r[i]);
    }

    QString articulo = produccion::TextoCampo(Informe, "CodigoArticulo");
    if (EsReferenciaOF(relacionado)) {
        // With a manufacturing order the report's own article is discarded before the look-up, so
        // an operation that is not found leaves the article and its description empty instead of
        // showing the report's article.
        articulo.clear();
        const QString orden = ParteEnteraNoConformidad(ObtenerParteReferencia(QStringLiteral("OF"), relacionado));
        // The operation is identified by order and sequence together. A reference without a
        // readable sequence searches for -1 and finds no operation, but the version below still
        // appears because it needs only the order.
        if (auto op = FilaNoConformidad(QStringLiteral("SELECT CodigoComponente, CodigoProceso FROM OORDEN WHERE NumeroOrden = ") + orden
                           + QStringLiteral(" AND NumeroSecuencia = ")
                           + ParteEnteraNoConformidad(ObtenerParteReferencia(QStringLiteral("SEC"), relacionado)))) {
            articulo = produccion::TextoCampo(op.get(), "CodigoComponente");
            EscribirTexto(t, QStringLiteral("CodigoProceso"), produccion::TextoCampo(op.get(), "CodigoProceso"));
        }
        EscribirTexto(t, QStringLiteral("Version"),
                      almacen::PrimerValor(QStringLiteral("SELECT Version FROM ORDEN WHERE Numero = ") + orden));
    }
    EscribirTexto(t, QStringLiteral("CodigoArticulo"), articulo);
    if (!articulo.isEmpty())
        EscribirTexto(t, QStringLiteral("DescripcionArticulo"),
                      almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo)));

    // CodigoCuenta holds either a supplier or a customer code, so the table must follow the origin
    // or the name of an unrelated account could be printed.
    EscribirTexto(t, QStringLiteral("NombreCuenta"),
                  NombreCodigo(deProveedor ? QStringLiteral("PROVEEDR") : QStringLiteral("CLIENTE"),
                         QString::number(qint64(produccion::NumeroCampo(Informe, "CodigoCuenta")))));
    // Completes the row opened by Append; every column has to be written before this point.
    t->Post();
}
