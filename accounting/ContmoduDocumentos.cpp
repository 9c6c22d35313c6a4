// TMDContabilidad: the two invoice registers of the accounting, RECIBIDA and EMITIDA: the next
// document number of each by kind of document (numbers are read, not reserved: the caller posts
// with the number and the bounded retry of its own), the total of a registered invoice by its
// origin, the origin behind a self-invoice, where a period's sales invoices come from, the
// destination of an invoice's item, auxiliary collection and payment references, and the
// removal of Intrastat items. The registers of the accounting company are reached through its
// database name when it is not the active company; values reach SQL as literals written by
// ConvertirVariantEnTexto, the year and the bounds as plain integers, names only when they are
// plain SQL names.
#include "accounting/Contmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

// This form gives no failure flag, so callers judge by the answer's text: ContmoduDocumentosEntero
// looks for a leading "Error", EliminarPartidasIntrastat for the word anywhere. Where the answer
// is itself a text to return, the methods use the overload with fallida instead.
QString ContmoduDocumentosSql(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString());
}

// The first value of an answer as an integer; 0 for an error, an empty answer or a text.
qint64 ContmoduDocumentosEntero(const QString &Respuesta)
{
    if (Respuesta.startsWith(QLatin1String("Error"))) return 0;
    bool ok = false;
    // Rows are separated by a line break and columns by "|", so "1207|x" followed by a second row
    // gives 1207.
    const qint64 n = Respuesta.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The prefix that names a table of the accounting company from the active company's database.
QString ContmoduDocumentosPrefijo(int EmpresaContable)
{
    // Code 0 and the active company's own code both leave the table name unqualified, so it
    // resolves in the current database.
    if (EmpresaContable == 0 || EmpresaContable == CodigoEmpresaActual) return QString();
    return ObtenerDirectorioDatos(EmpresaContable) + QStringLiteral(".dbo.");
}

// The result goes into the statement as it is: callers add no quotes around it.
QString ContmoduDocumentosLiteral(const QString &Texto)
{
    return ConvertirVariantEnTexto(Variant(Texto), QString());
}

// The highest number of the year in the register within the inclusive range plus one; the lower
// bound itself when the range holds none.
int ContmoduDocumentosEnSerie(const QString &Tabla, int Ejercicio, qint64 Desde, qint64 Hasta)
{
    // MAX over no rows still answers with one null value, which holds no integer and so arrives as
    // 0. Tabla is joined as written, prefix included, so it must come from constants and
    // ContmoduDocumentosPrefijo.
    const qint64 ultimo = ContmoduDocumentosEntero(ContmoduDocumentosSql(
        QStringLiteral("SELECT MAX(NumeroDocumento) FROM ") + Tabla + QStringLiteral("  WHERE Ejercicio = ")
        + QString::number(Ejercicio) + QStringLiteral("    AND NumeroDocumento >= ") + QString::number(Desde)
        + QStringLiteral("    AND NumeroDocumento <= ") + QString::number(Hasta)));
    // With a range starting at 900000, a highest number of 900014 gives 900015, and an empty range
    // gives 900000.
    return int(ultimo != 0 ? ultimo + 1 : Desde);
}

// The registered invoice's row, opened on the company database; nothing when it does not exist.
std::unique_ptr<TKRMQuery> ContmoduDocumentosFactura(const QString &Registro, int Ejercicio, int NumeroDocumento)
{
    // The query has no parent; the returned pointer owns it, and the row can be read only while
    // the caller keeps that pointer.
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(QStringLiteral("SELECT * FROM ") + Registro + QStringLiteral("   WHERE Ejercicio = ") + QString::number(Ejercicio)
                  + QStringLiteral("    AND NumeroDocumento = ") + QString::number(NumeroDocumento));
    // A failed open and a missing invoice both give a null pointer, which the two total methods
    // turn into a total of 0.
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open")) || q->IsEmpty()) return nullptr;
    return q;
}

// A column the register lacks is skipped instead of raising an error. Factura must not be null and
// must stand on the invoice's row.
double ContmoduDocumentosSuma(TKRMQuery *Factura, const QStringList &Columnas)
{
    double total = 0;
    for (const QString &c : Columnas)
        if (const TField *f = Factura->FindField(c)) total += f->AsFloat();
    return total;
}

// "ImporteIVA" with {2, 3} gives ImporteIVA2 and ImporteIVA3, which lets a total leave out single
// lines.
QStringList ContmoduDocumentosColumnas(const char *Prefijo, std::initializer_list<int> Lineas)
{
    QStringList c;
    for (int i : Lineas) c << QString::fromLatin1(Prefijo) + QString::number(i);
    return c;
}

} // namespace

// Self-invoices and DUA documents are numbered inside their own ranges; any other Opciones takes
// the ordinary numbering, which goes on from the year's highest number outside both ranges. The
// ordinary path dereferences Parametros for its table name, so that table must exist.
int TMDContabilidad::SiguienteDocumentoCompras(int Ejercicio, int EmpresaContable, const QString &Opciones)
{
    // Only the register gets the company prefix; the bounds of the series are read from this
    // module's Parametros, whichever company is asked for.
    const QString tabla = ContmoduDocumentosPrefijo(EmpresaContable) + QStringLiteral("RECIBIDA");
    // The ordinary numbering reads the series it skips in its own statement, as the server
    // holds them (a bound of no parameters row, or a null one, reads as 0).
    if (Opciones != QLatin1String("Autofactura") && Opciones != QLatin1String("DUA")) {
        // ISNULL wraps the whole subselect, so it covers a missing row as well as a null field. A
        // null bound would make the NOT condition unknown for the rows it is compared with and
        // drop them from the MAX. With both bounds at 0 only number 0 is excluded.
        const auto limite = [this](const char *campo) {
            return QStringLiteral("ISNULL((SELECT TOP 1 ") + QString::fromLatin1(campo) + QStringLiteral(" FROM ") + Parametros->TableName()
                   + QStringLiteral("), 0)");
        };
        // With ranges 800000 to 899999 and 900000 to 999999 and documents 1 to 57 and 800003, the
        // MAX is 57 and the answer 58. A year with no documents starts at 1.
        return int(ContmoduDocumentosEntero(ContmoduDocumentosSql(
                       QStringLiteral("SELECT MAX(NumeroDocumento) FROM ") + tabla + QStringLiteral(" WHERE Ejercicio = ")
                       + QString::number(Ejercicio) + QStringLiteral(" AND NOT (NumeroDocumento >= ") + limite("SerieAutofacturaRDesde")
                       + QStringLiteral(" AND NumeroDocumento <= ") + limite("SerieAutofacturaRHasta")
                       + QStringLiteral(") AND NOT (NumeroDocumento >= ") + limite("SerieDUARDesde")
                       + QStringLiteral(" AND NumeroDocumento <= ") + limite("SerieDUARHasta") + QStringLiteral(")")))
                   + 1);
    }
    // The bounds below are read from the table's current row, so the refresh has to come before
    // them.
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Registro"));
    // The cut to a whole number comes before the conversion to text: written as a double, 1000000
    // would become "1e+06" in the statement.
    const auto parametro = [this](const char *campo) {
        return QString::number(qint64(RealCampoSiExiste(Parametros, QString::fromLatin1(campo))));
    };
    const QString autoDesde = parametro("SerieAutofacturaRDesde"), autoHasta = parametro("SerieAutofacturaRHasta");
    const QString duaDesde = parametro("SerieDUARDesde"), duaHasta = parametro("SerieDUARHasta");
    const QString inicio = QStringLiteral("SELECT MAX(NumeroDocumento) FROM ") + tabla + QStringLiteral("  WHERE Ejercicio = ")
                           + QString::number(Ejercicio);
    // Follows the rule of ContmoduDocumentosEnSerie with bounds already in text: highest number
    // plus one, or the lower bound when the range is empty.
    const auto enSerie = [&](const QString &desde, const QString &hasta) {
        const qint64 ultimo = ContmoduDocumentosEntero(ContmoduDocumentosSql(
            inicio + QStringLiteral("    AND NumeroDocumento >= ") + desde + QStringLiteral("    AND NumeroDocumento <= ") + hasta));
        return int(ultimo != 0 ? ultimo + 1 : desde.toLongLong());
    };
    return Opciones == QLatin1String("Autofactura") ? enSerie(autoDesde, autoHasta) : enSerie(duaDesde, duaHasta);
}

// Opciones picks the numbering: "Autofactura" and "Abono" use their ranges, "Serie:" with a code
// uses the range built from that code, and anything else the ordinary numbers below the reserved
// ones. Each branch reads Parametros, hence the refresh at the start. In the series branch, 0
// tells the caller that no number can be given.
int TMDContabilidad::SiguienteDocumentoVentas(int Ejercicio, int EmpresaContable, const QString &Opciones)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const auto parametro = [this](const char *campo) {
        return qint64(RealCampoSiExiste(Parametros, QString::fromLatin1(campo)));
    };
    const QString tabla = ContmoduDocumentosPrefijo(EmpresaContable) + QStringLiteral("EMITIDA");
    if (Opciones == QLatin1String("Autofactura"))
        return ContmoduDocumentosEnSerie(tabla, Ejercicio, parametro("SerieAutofacturaEDesde"), parametro("SerieAutofacturaEHasta"));
    if (Opciones == QLatin1String("Abono"))
        return ContmoduDocumentosEnSerie(tabla, Ejercicio, parametro("SerieAbonosEDesde"), parametro("SerieAbonosEHasta"));
    if (Opciones.left(5) == QLatin1String("Serie")) {
        // The series must be switched on with exactly "SI", in capitals, before SERIE is looked
        // at.
        if (TextoCampoSiExiste(Parametros, QStringLiteral("SeriesFacturasEmitidas")).trimmed() != QLatin1String("SI")) return 0;
        // Only the integer after ":" reaches the statements.
        const int codigo = ConvertirTextoEnEntero(Opciones.section(u':', 1).trimmed());
        bool fallida = false;
        const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT NumeroDigitos FROM SERIE   WHERE Codigo = ") + QString::number(codigo), QStringLiteral("Database"),
            QString(), fallida);
        // A series that does not exist gives no number.
        if (fallida || respuesta.isEmpty()) return 0;
        // NumeroDigitos is the length of the whole document number, series code included, not of
        // the counter after it.
        int digitos = ConvertirTextoEnEntero(respuesta.section(QStringLiteral("\r\n"), 0, 0));
        // Nine digits is also the widest number that is sure to fit the int returned: 999999999
        // does, while ten digits may not.
        if (digitos < 4 || digitos > 9) digitos = 9;
        const QString texto = QString::number(codigo);
        // The code is padded on the right and cut to the length: code 12 with 6 digits gives
        // 120000 here and 129999 as the upper bound.
        const qint64 desde = (texto + QStringLiteral("000000000")).left(digitos).toLongLong();
        const qint64 hasta = (texto + QStringLiteral("999999999")).left(digitos).toLongLong();
        const QString ultimo = ContmoduDocumentosSql(QStringLiteral("SELECT TOP 1 NumeroDocumento FROM ") + tabla
                                                     + QStringLiteral("  WHERE Ejercicio = ") + QString::number(Ejercicio)
                                                     + QStringLiteral("  AND (NumeroDocumento >= ") + QString::number(desde)
                                                     + u')' + QStringLiteral("  AND (NumeroDocumento <= ")
                                                     + QString::number(hasta) + u')'
                                                     + QStringLiteral("  ORDER BY NumeroDocumento DESC"));
        const qint64 n = ContmoduDocumentosEntero(ultimo);
        // Unlike the other ranges, an empty series starts one above its lower bound: 120000 gives
        // 120001, and a last number of 120007 gives 120008.
        return int((n != 0 ? n : desde) + 1);
    }
    // Ordinary numbers lie below the start of both reserved ranges. With starts at 900000 and
    // 800000 and a last ordinary number of 412, the answer is 413, whatever the ranges hold.
    const qint64 abonos = parametro("SerieAbonosEDesde"), autofacturas = parametro("SerieAutofacturaEDesde");
    QString sentencia = QStringLiteral("SELECT MAX(NumeroDocumento) FROM ") + tabla + QStringLiteral("  WHERE Ejercicio = ")
                        + QString::number(Ejercicio);
    // A start of 0 means the range is not set up; without this test the condition "< 0" would shut
    // out the positive numbers and the numbering would fall back to 1.
    if (abonos != 0) sentencia += QStringLiteral("    AND NumeroDocumento < ") + QString::number(abonos);
    if (autofacturas != 0) sentencia += QStringLiteral("    AND NumeroDocumento < ") + QString::number(autofacturas);
    return int(ContmoduDocumentosEntero(ContmoduDocumentosSql(sentencia)) + 1);
}

// Adds the three bases and, unless the origin is one of the bases-only kinds, the three ImporteIVA
// and ImporteRgo amounts. Bases of 100 and 50 with ImporteIVA of 21 and 5 total 176, or 150 for
// "Intracomunitario". An invoice that cannot be read totals 0.
double TMDContabilidad::CalculaTotalFacturaEmitida(int Ejercicio, int NumeroDocumento)
{
    const auto factura = ContmoduDocumentosFactura(QStringLiteral("EMITIDA"), Ejercicio, NumeroDocumento);
    if (!factura) return 0;
    const QString origen = factura->FieldByName(QStringLiteral("Origen"))->AsString().trimmed();
    double total = ContmoduDocumentosSuma(factura.get(), ContmoduDocumentosColumnas("BaseImponible", {1, 2, 3}));
    // The comparison is exact and case-sensitive, so an origin missing from this list gets the
    // full total.
    static const QStringList soloBases = {QStringLiteral("Intracomunitario"), QStringLiteral("Inversion SP"),
                                          QStringLiteral("Autofactura"), QStringLiteral("Plaza-Exenta"),
                                          QStringLiteral("Intracomunitario SP")};
    if (!soloBases.contains(origen))
        total += ContmoduDocumentosSuma(factura.get(), ContmoduDocumentosColumnas("ImporteIVA", {1, 2, 3}))
                 + ContmoduDocumentosSuma(factura.get(), ContmoduDocumentosColumnas("ImporteRgo", {1, 2, 3}));
    return total;
}

// Received invoices have three cases where issued ones have two: bases only, bases with part of
// the ImporteIVA amounts, and everything. The two methods therefore can't share one list of
// origins.
double TMDContabilidad::CalculaTotalFacturaRecibida(int Ejercicio, int NumeroDocumento)
{
    const auto factura = ContmoduDocumentosFactura(QStringLiteral("RECIBIDA"), Ejercicio, NumeroDocumento);
    if (!factura) return 0;
    const QString origen = factura->FieldByName(QStringLiteral("Origen"))->AsString().trimmed();
    double total = ContmoduDocumentosSuma(factura.get(), ContmoduDocumentosColumnas("BaseImponible", {1, 2, 3}));
    if (origen == QLatin1String("Intracomunitario") || origen == QLatin1String("Plaza-Exenta")) return total;
    // These origins leave out ImporteIVA1 and the ImporteRgo amounts. A base of 100 with
    // ImporteIVA1 of 21 and ImporteIVA2 of 2 totals 102 here and 123 in the general case.
    if (origen == QLatin1String("Intracomunitario SP") || origen == QLatin1String("Inversion SP")
        || origen == QLatin1String("Autofactura"))
        return total + ContmoduDocumentosSuma(factura.get(), ContmoduDocumentosColumnas("ImporteIVA", {2, 3}));
    return total + ContmoduDocumentosSuma(factura.get(), ContmoduDocumentosColumnas("ImporteIVA", {1, 2, 3}))
           + ContmoduDocumentosSuma(factura.get(), ContmoduDocumentosColumnas("ImporteRgo", {1, 2, 3}));
}

// Works in two steps: it reads the document in the register named by Tipo and, only if its origin
// is "Autofactura", looks in RECIBIDA for the invoice tied to the same journal entry and item.
// Anything else gives an empty text.
QString TMDContabilidad::GetOrigenAutofactura(int Ejercicio, int NumeroDocumento, const QString &Tipo)
{
    // The register is named by the caller: only a plain table name is looked at.
    if (!ModuloDatos || !EsIdentificadorSQL(Tipo)) return QString();
    // The key is year and number joined by ";". The values come back in the order of the field
    // list, and the code below relies on it: 0 is the entry, 1 the item, 2 the origin.
    const Variant factura = ModuloDatos->MirarRegistroSinTabla(Tipo, QString::number(Ejercicio) + u';' + QString::number(NumeroDocumento),
                                                               QStringLiteral("NumeroAsiento;NumeroApunte;Origen"));
    if (!factura.isArray() || ConvertirVariantEnCadena(factura.items().value(2)).trimmed() != QLatin1String("Autofactura"))
        return QString();
    bool fallida = false;
    // The list of origins also keeps the self-invoice from finding itself: when Tipo is RECIBIDA,
    // its own row has the same year, entry and item.
    const QString origen = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Origen FROM RECIBIDA   WHERE Ejercicio = ") + QString::number(Ejercicio)
            + QStringLiteral("    AND NumeroAsiento = ") + QString::number(ConvertirTextoEnEntero(ConvertirVariantEnCadena(factura.items().value(0))))
            + QStringLiteral("    AND NumeroApunte = ") + QString::number(ConvertirTextoEnEntero(ConvertirVariantEnCadena(factura.items().value(1))))
            + QStringLiteral("    AND (Origen = ") + ContmoduDocumentosLiteral(QStringLiteral("Inversion SP"))
            + QStringLiteral("         OR Origen = ") + ContmoduDocumentosLiteral(QStringLiteral("Intracomunitario SP"))
            + QStringLiteral("         OR Origen = ") + ContmoduDocumentosLiteral(QStringLiteral("Extracomunitario SP"))
            + QStringLiteral("         OR Origen = ") + ContmoduDocumentosLiteral(QStringLiteral("Intracomunitario")) + QStringLiteral(") "),
        QStringLiteral("Database"), QString(), fallida);
    return fallida ? QString() : origen;
}

// One row of FACTURA dated within the range is enough to answer "Facturación". No row, or a failed
// read, answers "Contabilidad".
QString TMDContabilidad::GetProcedenciaFactura(const QString &DesdeFecha, const QString &HastaFecha)
{
    bool fallida = false;
    const QString fila = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TOP 1 NumeroFactura   FROM FACTURA   WHERE ")
            + ConstruirFiltroRango(QStringLiteral("Fecha"), DesdeFecha, HastaFecha, QStringLiteral("ftDateTime")),
        QStringLiteral("Database"), QString(), fallida);
    return !fallida && !fila.isEmpty() ? QStringLiteral("Facturación") : QStringLiteral("Contabilidad");
}

// The invoice only serves to locate the journal item; the destination itself is a column of
// APUNTE, named by TipoDestino. Collections look in EMITIDA and payments in RECIBIDA.
QString TMDContabilidad::DestinoDeDocumento(const QString &TipoDocumento, const QString &NumeroDocumento,
                                            const QString &TipoDestino)
{
    QString registro;
    if (TipoDocumento == QLatin1String("Cobro"))
        registro = QStringLiteral("EMITIDA");
    else if (TipoDocumento == QLatin1String("Pago"))
        registro = QStringLiteral("RECIBIDA");
    // Another kind names no register; the column is the caller's and must be a plain name.
    if (registro.isEmpty() || !EsIdentificadorSQL(TipoDestino)) return QString();
    // NumeroDocumento has the form year/number. Both parts pass through an integer, so no other
    // text from the reference reaches the statement.
    const QString ejercicio = QString::number(ConvertirTextoEnEntero(ObtenerElemento(0, NumeroDocumento, QStringLiteral("/"))));
    const QString numero = QString::number(ConvertirTextoEnEntero(ObtenerElemento(1, NumeroDocumento, QStringLiteral("/"))));
    // These spaces only lay out the statement's text and don't change its result.
    const QString alineado = GenerarEspacios(26);
    bool fallida = false;
    // Year, entry and item together link the invoice to its journal item; dropping one of the
    // three could bring in another item's destination.
    const QString destino = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TOP 1 a.") + TipoDestino + u' ' + QStringLiteral("FROM APUNTE a ") + QStringLiteral("     JOIN ")
            + registro + QStringLiteral(" e ON e.Ejercicio = a.Ejercicio AND ") + alineado
            + QStringLiteral("e.NumeroAsiento = a.NumeroAsiento AND ") + alineado + QStringLiteral("e.NumeroApunte = a.NumeroApunte AND ")
            + alineado + QStringLiteral("e.Ejercicio = ") + ContmoduDocumentosLiteral(ejercicio) + QStringLiteral(" AND ") + alineado
            + QStringLiteral("e.NumeroDocumento = ") + ContmoduDocumentosLiteral(numero),
        QStringLiteral("Database"), QString(), fallida);
    return fallida ? QString() : destino;
}

// Three separators mean at least four parts: "a/b/c/d" is an auxiliary reference, while the plain
// year/number form read by DestinoDeDocumento has one separator and is not.
bool TMDContabilidad::EsDocumentoAuxCobroPago(const QString &NumeroDocumento)
{
    return ContarCaracter(u'/', NumeroDocumento) >= 3;
}

// Deletes each Intrastat item that matches both the transaction type and the source document, in
// the accounting company's database. True means that no error came back, not that something was
// deleted.
bool TMDContabilidad::EliminarPartidasIntrastat(const QString &TipoTransaccion, const QString &DocumentoOrigen,
                                                int EmpresaContable)
{
    // Having no source document counts as success, and the early return keeps the DELETE from
    // running against items whose DocumentoOrigen is blank.
    if (DocumentoOrigen.isEmpty()) return true;
    const QString respuesta = ContmoduDocumentosSql(
        QStringLiteral("DELETE FROM ") + ContmoduDocumentosPrefijo(EmpresaContable) + QStringLiteral("INTRSTAT ")
        + QStringLiteral("  WHERE TipoTransaccion = ") + ConvertirVariantEnTexto(Variant(TipoTransaccion), QString())
        + QStringLiteral("  AND DocumentoOrigen = ") + ConvertirVariantEnTexto(Variant(DocumentoOrigen), QString()));
    return !respuesta.contains(QLatin1String("Error"));
}
