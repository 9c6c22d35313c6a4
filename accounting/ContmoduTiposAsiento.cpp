// TMDContabilidad: what kind an entry is, whether a year has entries of some types, whether the
// document behind an item is settled, the counter-entry that cancels an entry, the last
// exchange rate of a document, whether amounts of origin are recorded and the date of the last
// opening entry. Values reach SQL as literals (quotes doubled).
#include "accounting/Contmodu.h"

#include "accounting/ContabilidadSQL.h"
#include "accounting/Efecmodu.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"

#include <cmath>
#include <optional>

using contabilidad::Literal;
using contabilidad::RealCampo;
using contabilidad::TextoCampo;

namespace {

// Trimmed because callers compare the value whole with SI or NO, and padding would make those
// tests fail.
QString TiposAsientoParametro(TKRMTable *Parametros, const char *Campo)
{
    return TextoCampoSiExiste(Parametros, QString::fromLatin1(Campo)).trimmed();
}

QString TiposAsientoEntero(int Valor)
{
    return Literal(Variant(Valor));
}

// The statement's rows, opened on the company database; nothing when it fails.
std::unique_ptr<TKRMQuery> TiposAsientoAbrir(const QString &Sentencia)
{
    // A null pointer stands for a failed statement only. A statement that runs but finds no rows
    // still gives a query, so callers test IsEmpty or Eof as well.
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open,Silencio"))) return nullptr;
    return q;
}

// The invoice's amount by its origin, as its register keeps it.
double TiposAsientoImporteFactura(const TKRMQuery &Factura, bool Recibida)
{
    // Adds up the named fields. A column the register lacks is skipped and counts as zero, so the
    // same lists serve both registers.
    const auto suma = [&Factura](std::initializer_list<const char *> campos) {
        double total = 0;
        for (const char *c : campos)
            if (const TField *f = Factura.FindField(QString::fromLatin1(c))) total += f->AsFloat();
        return total;
    };
    const double bases = suma({"BaseImponible1", "BaseImponible2", "BaseImponible3"});
    // Bases plus the three IVA and three Rgo amounts. With a base of 1000 and ImporteIVA1 of 210
    // the total is 1210.
    const double todo = bases
                        + suma({"ImporteIVA1", "ImporteIVA2", "ImporteIVA3", "ImporteRgo1", "ImporteRgo2", "ImporteRgo3"});
    // Origen only matters for received invoices; an issued one counts with its full total.
    if (!Recibida) return todo;
    const QString origen = TextoCampo(&Factura, "Origen");
    // For these origins the tax is not part of what the bills must cover: the 1210 invoice counts
    // as 1000.
    if (origen == QLatin1String("Intracomunitario") || origen == QLatin1String("Plaza-Exenta")) return bases;
    // Here only the first IVA and Rgo amounts are left out; the second and third still count on
    // top of the bases.
    if (origen == QLatin1String("Inversion SP") || origen == QLatin1String("Intracomunitario SP"))
        return bases + suma({"ImporteIVA2", "ImporteIVA3", "ImporteRgo2", "ImporteRgo3"});
    return todo;
}

// Whether one invoice (issued or received) is settled by its bills in the paid situations.
bool TiposAsientoSaldada(const QString &Registro, const QString &Efectos, const QString &Situacion, int Ejercicio, int Numero,
                         int NumeroAsiento, bool EsFactura)
{
    // Registro, Efectos and Situacion enter the SQL as they come, without quoting, so they must be
    // fixed table names and conditions written in the code, as both calls below pass them. Only
    // the numbers go through Literal.
    const auto factura = TiposAsientoAbrir(QStringLiteral("SELECT TOP 1 * FROM ") + Registro + QStringLiteral(" WHERE Ejercicio = ")
                                           + TiposAsientoEntero(Ejercicio) + QStringLiteral(" AND ")
                                           + QStringLiteral("      NumeroDocumento = ") + TiposAsientoEntero(Numero));
    if (!factura || factura->IsEmpty()) return false;
    // The issued and received registers can both hold the same year and number. For an invoice
    // item the register row must therefore carry the number of the item's own entry, or the other
    // register's invoice would answer for it. Collections and payments have entries of their own,
    // so they skip this test.
    if (EsFactura && factura->FieldByName(QStringLiteral("NumeroAsiento"))->AsInteger() != NumeroAsiento) return false;
    // Both sums are compared as magnitudes, so a negative invoice of -121 paid with bills adding
    // up to -121 is settled just like a positive one.
    const double importe = std::abs(TiposAsientoImporteFactura(*factura, Registro == QLatin1String("RECIBIDA")));
    // Bills are found through the invoice's number: NumeroEfecto holds the same value as
    // NumeroDocumento in the register, and one invoice may have several bills under it.
    const QString clave = QStringLiteral("   WHERE Ejercicio = ") + TiposAsientoEntero(Ejercicio)
                          + QStringLiteral("  AND NumeroEfecto = ") + TiposAsientoEntero(Numero);
    bool ok = false;
    const double pagado = std::abs(
        contabilidad::Numero(QStringLiteral("SELECT SUM(Importe) FROM ") + Efectos + clave + QStringLiteral("  AND ") + Situacion, &ok));
    // A sum that could not be read must not pass for an amount paid, so the answer is no.
    if (!ok) return false;
    // Paying more than the invoice also settles it; EsCero absorbs rounding remainders.
    if (EsCero(importe - pagado) || importe < pagado) return true;
    // When the paid sum falls short, the invoice still counts as settled if none of its bills is
    // left outside the paid situations. With three bills adding up to 99.50 for an invoice of 100,
    // three paid give 3 - 3 = 0 and true; two paid give 1 and false.
    const int todos = contabilidad::Valor(QStringLiteral("SELECT COUNT(*) FROM ") + Efectos + clave).toInt();
    const int pagados = contabilidad::Valor(QStringLiteral("SELECT COUNT(*) FROM ") + Efectos + clave + QStringLiteral("  AND ") + Situacion)
                            .toInt();
    return todos - pagados == 0;
}

} // namespace

// TipoAsiento may list several types separated by semicolons, and one entry of any of them in the
// year is enough. Apertura;Cierre becomes (Tipo = 'Apertura' OR Tipo = 'Cierre'). The pieces are
// not trimmed, so a space after the semicolon would become part of the type.
bool TMDContabilidad::HayTipoAsiento(const QString &TipoAsiento, int Ejercicio)
{
    if (!AbrirEIniciarTabla(Asiento) || !ModuloDatos) return false;
    QStringList condiciones;
    for (const QString &tipo : TipoAsiento.split(u';')) condiciones << QStringLiteral("Tipo = ") + Literal(tipo);
    const QString respuesta = ModuloDatos->EjecutarSentenciaSQLBuffer(
        QStringLiteral("SELECT TOP 1 Numero FROM ASIENTO   WHERE Ejercicio = ") + TiposAsientoEntero(Ejercicio) + QStringLiteral("  AND (")
            + condiciones.join(QStringLiteral(" OR ")) + u')',
        ModuloDatos->BufferGeneral, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // The answer comes back as text, either a number or an error message. Both tests are needed,
    // because an error text is not empty and would otherwise read as an entry found.
    return !contabilidad::EsError(respuesta) && !respuesta.isEmpty();
}

// Gives Contraasiento for a counter-entry, otherwise the stored Tipo, to which ,Compras or ,Ventas
// is added according to the concept of its items. Callers must expect that suffix: an entry of
// type Apertura with a sales concept would give Apertura,Ventas.
QString TMDContabilidad::GetTipoAsiento(int Ejercicio, int NumeroAsiento)
{
    // The descriptions are looked at before the header because ContabilizarContraasiento copies
    // Tipo from the entry it cancels, so the header alone cannot tell a counter-entry from an
    // ordinary one.
    const QString ejercicio = TiposAsientoEntero(Ejercicio), numero = TiposAsientoEntero(NumeroAsiento);
    // Counter-entries as this module writes them, and as stored data may hold them.
    if (!contabilidad::Valor(QStringLiteral("SELECT Descripcion FROM APUNTE   WHERE Ejercicio = ") + ejercicio
                             + QStringLiteral("    AND NumeroAsiento = ") + numero
                             + QStringLiteral("    AND (Descripcion LIKE 'Contraasiento:%' OR Descripcion LIKE '$Contraasiento:%')"))
             .isEmpty())
        return QStringLiteral("Contraasiento");
    QString tipo = contabilidad::Valor(QStringLiteral("SELECT Tipo FROM ASIENTO   WHERE Ejercicio = ") + ejercicio
                                       + QStringLiteral("    AND Numero = ") + numero);
    // The inner join drops items whose concept is not in CONCEPTO, so the lowest numbered item
    // with a known concept decides for the whole entry.
    const QString funcion = contabilidad::Valor(
        QStringLiteral("SELECT TOP 1 C.Funcion FROM APUNTE A   JOIN CONCEPTO C ON A.CodigoConcepto = C.Codigo   WHERE A.Ejercicio = ")
        + ejercicio + QStringLiteral("    AND A.NumeroAsiento = ") + numero + QStringLiteral("  ORDER BY A.Ejercicio, A.NumeroAsiento, A.NumeroApunte"));
    // Purchases are tested first, so a function naming both Compras and Ventas gets only the
    // purchases suffix. The comparison is case sensitive.
    if (funcion == QLatin1String("Proveedores Varios") || funcion.contains(QLatin1String("Compras")))
        tipo += QStringLiteral(",Compras");
    else if (funcion == QLatin1String("Clientes Varios") || funcion.contains(QLatin1String("Ventas")))
        tipo += QStringLiteral(",Ventas");
    return tipo;
}

// The item's concept tells whether its document is an invoice, a collection or a payment. The
// document text is then turned into pairs of year and number, and the item is reconciled only if
// TiposAsientoSaldada accepts all of them.
bool TMDContabilidad::EsApunteConciliadoPorDocumento(int Ejercicio, int NumeroAsiento, int NumeroApunte)
{
    const auto apunte = TiposAsientoAbrir(QStringLiteral("SELECT * FROM APUNTE WHERE Ejercicio = ") + TiposAsientoEntero(Ejercicio)
                                          + QStringLiteral(" AND ") + QStringLiteral("      NumeroAsiento = ")
                                          + TiposAsientoEntero(NumeroAsiento) + QStringLiteral(" AND ")
                                          + QStringLiteral("      NumeroApunte = ") + TiposAsientoEntero(NumeroApunte));
    if (!apunte || apunte->IsEmpty()) return false;
    const QString documento = TextoCampo(apunte.get(), "NumeroDocumento");
    if (documento.isEmpty() || EsDocumentoAuxCobroPago(documento)) return false;
    // The concept codes and ContabDirectaRemesas are read from this table below, so it is
    // refreshed first to follow changes in the settings.
    TModuloDatos::RefrescarTabla(Parametros);
    const int concepto = apunte->FieldByName(QStringLiteral("CodigoConcepto"))->AsInteger();
    const auto esConcepto = [this, concepto](std::initializer_list<const char *> campos) {
        for (const char *c : campos)
            if (int(RealCampoSiExiste(Parametros, QString::fromLatin1(c))) == concepto) return true;
        return false;
    };
    // Invoice is what remains when no collection or payment concept matches. Collections are
    // tested first, so a code set up for both sides is taken as a collection.
    QString clase = QStringLiteral("Factura");
    if (esConcepto({"CodigoConceptoCobro", "CodigoConceptoMetalico", "CodigoConceptoImpagado", "CodigoConceptoRemesa"}))
        clase = QStringLiteral("Cobro");
    else if (esConcepto({"CodigoConceptoPago", "CodigoConceptoTransf"}))
        clase = QStringLiteral("Pago");

    QList<QPair<int, int>> documentos;
    if (clase == QLatin1String("Factura")) {
        // An invoice document with a slash brings its own year: 2023/45 gives the pair 2023, 45.
        // Without one, the item's year is used and whatever follows a comma is dropped, so 45,2 in
        // 2024 gives 2024, 45.
        if (documento.contains(u'/'))
            documentos << qMakePair(ConvertirTextoEnEntero(documento.section(u'/', 0, 0)), ConvertirTextoEnEntero(documento.section(u'/', 1, 1)));
        else
            documentos << qMakePair(Ejercicio, ConvertirTextoEnEntero(documento.section(u',', 0, 0)));
    } else if (MDEfectos && MDEfectos->EsEfectoAgrupacion(clase, documento)) {
        // A grouped document covers bills of several invoices, found by their shared Referencia.
        // The class in capitals, COBRO or PAGO, is also the name of the table. DISTINCT leaves one
        // pair per invoice even when several of its bills are in the group.
        const auto q = TiposAsientoAbrir(QStringLiteral("SELECT DISTINCT Ejercicio, NumeroEfecto FROM ") + clase.toUpper()
                                         + QStringLiteral("  WHERE Referencia = ") + Literal(documento)
                                         + QStringLiteral("  ORDER BY Ejercicio, NumeroEfecto"));
        // A failed read leaves the pair 0, 0 to be looked up like the others, whereas a read
        // without rows leaves the list empty.
        if (!q) documentos << qMakePair(0, 0);
        else
            for (q->First(); !q->Eof(); q->Next())
                documentos << qMakePair(int(q->FieldByName(QStringLiteral("Ejercicio"))->AsInteger()),
                                        int(q->FieldByName(QStringLiteral("NumeroEfecto"))->AsInteger()));
    } else {
        // A single bill is written as year, invoice number and possibly more parts; only the first
        // two count, so 2023/45/1 gives 2023, 45.
        documentos << qMakePair(ConvertirTextoEnEntero(documento.section(u'/', 0, 0)), ConvertirTextoEnEntero(documento.section(u'/', 1, 1)));
    }
    // The loop below returns true unless some document fails, so an empty list has to be stopped
    // here or it would count as settled.
    if (documentos.isEmpty()) return false;
    // Anything other than NO counts as direct posting of remittances, and then a collection bill
    // is already paid when it is Contabilizado, without waiting for Fuera Riesgo.
    const bool directa = TiposAsientoParametro(Parametros, "ContabDirectaRemesas") != QLatin1String("NO");
    const QString situacionCobro = directa ? QStringLiteral("Situacion IN ('Contabilizado', 'Fuera Riesgo')")
                                           : QStringLiteral("Situacion = 'Fuera Riesgo'");
    const bool esFactura = clase == QLatin1String("Factura");
    // Collections look only in EMITIDA and payments only in RECIBIDA. An invoice tries the issued
    // register first and then the received one. The first document that is not settled ends the
    // search.
    for (const auto &d : documentos) {
        bool saldado = false;
        if (clase != QLatin1String("Pago"))
            saldado = TiposAsientoSaldada(QStringLiteral("EMITIDA"), QStringLiteral("COBRO"), situacionCobro, d.first, d.second,
                                          NumeroAsiento, esFactura);
        if (!saldado && clase != QLatin1String("Cobro"))
            saldado = TiposAsientoSaldada(QStringLiteral("RECIBIDA"), QStringLiteral("PAGO"), QStringLiteral("Situacion = 'Contabilizado'"),
                                          d.first, d.second, NumeroAsiento, esFactura);
        if (!saldado) return false;
    }
    return true;
}

// Writes a new entry at Fecha with the amounts of the given one negated, and leaves the original
// in place. Returns the new year and number, such as 2024/12, or a text starting with Error:,
// which callers must test for. Header, items, balances and analytic deletions share one unit of
// work, so a failure in any of these steps undoes the earlier ones.
QString TMDContabilidad::ContabilizarContraasiento(int Ejercicio, int NumeroAsiento, TDateTime Fecha)
{
    const QString error = QStringLiteral("Error: No ha sido posible grabar el asiento. Mensaje: ");
    const QString origen = QStringLiteral("    WHERE Ejercicio = ") + TiposAsientoEntero(Ejercicio) + QStringLiteral("      AND Numero = ")
                           + TiposAsientoEntero(NumeroAsiento);
    // Checked beforehand because the header is written with INSERT ... SELECT, which inserts no
    // rows and reports no failure when the source entry does not exist.
    if (contabilidad::Valor(QStringLiteral("SELECT Numero FROM ASIENTO ") + origen).isEmpty())
        return error + QStringLiteral("No existe el asiento ") + QString::number(Ejercicio) + u'/' + QString::number(NumeroAsiento);
    UnidadTrabajoServicio unidad;
    // Failures from here up to the commit leave through this function, which undoes the unit
    // before building the message.
    const auto fallo = [&unidad, &error](const QString &Motivo) {
        unidad.Deshacer();
        return error + Motivo;
    };
    // The header under the next free number of the new year; a number another workstation
    // took moves to the next one, at most kIntentosContraasiento times.
    int nuevoEjercicio = 0, nuevoNumero = 0;
    QString motivo;
    // The loop ends only by the break after a successful insert or by the return when the attempts
    // run out, which reports the reason of the last one. A missing year or number also uses up an
    // attempt.
    for (int intento = 0;; ++intento) {
        if (intento >= kIntentosContraasiento) return fallo(motivo);
        nuevoEjercicio = GetEjercicio(Fecha);
        nuevoNumero = nuevoEjercicio == 0 ? 0 : SiguienteAsientoDisponible(nuevoEjercicio);
        if (nuevoEjercicio == 0 || nuevoNumero == 0) {
            motivo = QStringLiteral("No se ha podido obtener el ejercicio o el número del asiento");
            continue;
        }
        bool fallida = false;
        // Only year, number and date are new; journal and type are copied from the cancelled
        // entry. Any failed insert leads to another attempt with a freshly requested number,
        // whatever its cause.
        const QString respuesta = contabilidad::Sql(
            QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, Fecha, NumeroDiario, Tipo)   SELECT ") + TiposAsientoEntero(nuevoEjercicio)
                + QStringLiteral(", ") + TiposAsientoEntero(nuevoNumero) + QStringLiteral(", ") + Literal(Variant::fromDateTime(Fecha))
                + QStringLiteral(", NumeroDiario, Tipo ") + QStringLiteral("    FROM ASIENTO ") + origen,
            QStringLiteral("Silenciosa"), fallida);
        if (!fallida) break;
        // Keeps what follows the Motivo: mark of the error text, or the whole text when the mark
        // is absent.
        motivo = respuesta.section(QStringLiteral("Motivo: "), 1);
        if (motivo.isEmpty()) motivo = respuesta;
    }

    // What has to be remembered of each original item: its number to copy the row, its account and
    // amounts to reverse the balance, and its destination to find the linked analytic entry.
    struct Item
    {
        int numero;
        QString cuenta, destino;
        double debe, haber;
        TDateTime fecha;
    };
    // The items are read into memory in a block of their own, so the query is closed before rows
    // are inserted into the same table. The list serves both the copy and the analytic part.
    QList<Item> items;
    {
        const auto q = TiposAsientoAbrir(QStringLiteral("SELECT * FROM APUNTE   WHERE Ejercicio = ") + TiposAsientoEntero(Ejercicio)
                                         + QStringLiteral("    AND NumeroAsiento = ") + TiposAsientoEntero(NumeroAsiento)
                                         + QStringLiteral(" ORDER BY NumeroApunte"));
        if (!q) return fallo(QStringLiteral("No se han podido leer los apuntes del asiento"));
        for (q->First(); !q->Eof(); q->Next())
            items.append({q->FieldByName(QStringLiteral("NumeroApunte"))->AsInteger(), TextoCampo(q.get(), "CodigoCuenta"),
                          TextoCampo(q.get(), "Destino"), RealCampo(q.get(), "ImporteDebe"), RealCampo(q.get(), "ImporteHaber"),
                          q->FieldByName(QStringLiteral("Fecha"))->AsDateTime()});
    }
    // GetTipoAsiento recognises counter-entries by this prefix, so the two texts must change
    // together.
    const QString descripcion = Literal(QStringLiteral("Contraasiento:") + QString::number(Ejercicio) + u'/' + QString::number(NumeroAsiento));
    for (const Item &i : items) {
        bool fallida = false;
        // The amounts change sign but stay on their side: a debit of 100 becomes a debit of -100,
        // not a credit of 100. Concept 0 and the empty document keep the copy from being taken for
        // a movement of the original document, while the item number is kept. The balance then
        // moves by the same negated amounts; an item without an account is copied but touches no
        // balance.
        const QString respuesta = contabilidad::Sql(
            QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, NumeroDiario, CodigoCuenta, "
                           "CodigoConcepto, Descripcion, NumeroDocumento, CodigoContrapartida, ImporteDebe, ImporteHaber, ImporteOrigen, "
                           "Destino, Destino2, Observaciones, Marca, Tipo)   SELECT ")
                + TiposAsientoEntero(nuevoEjercicio) + QStringLiteral(", ") + TiposAsientoEntero(nuevoNumero)
                + QStringLiteral(", NumeroApunte, ") + Literal(Variant::fromDateTime(Fecha))
                + QStringLiteral(", NumeroDiario, CodigoCuenta, 0, ") + descripcion
                + QStringLiteral(", '', CodigoContrapartida, -ImporteDebe, -ImporteHaber, -ImporteOrigen, Destino, Destino2, "
                                 "Observaciones, Marca, Tipo    FROM APUNTE   WHERE Ejercicio = ")
                + TiposAsientoEntero(Ejercicio) + QStringLiteral("    AND NumeroAsiento = ") + TiposAsientoEntero(NumeroAsiento)
                + QStringLiteral("    AND NumeroApunte = ") + TiposAsientoEntero(i.numero),
            QStringLiteral("Silenciosa"), fallida);
        if (fallida) {
            const QString m = respuesta.section(QStringLiteral("Motivo: "), 1);
            return fallo(m.isEmpty() ? respuesta : m);
        }
        // The balances at the counter-entry's date, where its items are, as a rebuild of the
        // balances from the items finds them.
        if (!i.cuenta.isEmpty() && !ActualizaSaldoCuenta(i.cuenta, Fecha, -i.debe, -i.haber))
            return fallo(QStringLiteral("No se han podido actualizar los saldos de la cuenta ") + i.cuenta);
    }

    // The analytic entries linked to the cancelled items go with it, their balances reversed.
    TModuloDatos::RefrescarTabla(Parametros);
    if (TiposAsientoParametro(Parametros, "ContabilidadAnalitica") == QLatin1String("SI")) {
        for (const Item &i : items) {
            // Only a destination such as Asiento:57 links to an analytic entry, here number 57,
            // looked up in the year of the cancelled entry and not in the new one.
            if (!i.destino.startsWith(QLatin1String("Asiento:"))) continue;
            const QString analitica = Literal(i.destino.section(u':', 1, 1).trimmed());
            bool fallida = false;
            contabilidad::Sql(QStringLiteral("DELETE FROM ASIENTO   WHERE Ejercicio = ") + TiposAsientoEntero(Ejercicio)
                                  + QStringLiteral("    AND Numero = ") + analitica,
                              QStringLiteral("Silenciosa"), fallida);
            if (fallida) return fallo(QStringLiteral("No se ha podido eliminar el asiento de analítica ") + i.destino);
            // The analytic items must be read before they are deleted further down, since their
            // amounts are what the balances are reversed with. If two items link to the same
            // entry, the second round finds no rows left and the balances are not reversed twice.
            const auto q = TiposAsientoAbrir(QStringLiteral("SELECT CodigoCuenta, Fecha, ImporteDebe, ImporteHaber FROM APUNTE   WHERE Ejercicio = ")
                                             + TiposAsientoEntero(Ejercicio) + QStringLiteral("    AND NumeroAsiento = ") + analitica);
            if (!q) return fallo(QStringLiteral("No se han podido leer los apuntes de analítica ") + i.destino);
            for (q->First(); !q->Eof(); q->Next()) {
                // These items are removed and not countered, so the balance is corrected at the
                // date each item had, not at Fecha.
                const QString cuenta = TextoCampo(q.get(), "CodigoCuenta");
                if (!cuenta.isEmpty()
                    && !ActualizaSaldoCuenta(cuenta, q->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), -RealCampo(q.get(), "ImporteDebe"),
                                             -RealCampo(q.get(), "ImporteHaber")))
                    return fallo(QStringLiteral("No se han podido actualizar los saldos de la cuenta ") + cuenta);
            }
            contabilidad::Sql(QStringLiteral("DELETE FROM APUNTE   WHERE Ejercicio = ") + TiposAsientoEntero(Ejercicio)
                                  + QStringLiteral("    AND NumeroAsiento = ") + analitica,
                              QStringLiteral("Silenciosa"), fallida);
            if (fallida) return fallo(QStringLiteral("No se han podido eliminar los apuntes de analítica ") + i.destino);
        }
    }
    // Tested before the commit so that an error flagged during the work undoes everything while
    // that is still possible.
    if (unidad.Propia() && ErrorEnTransaccion) return fallo(QStringLiteral("No se ha podido grabar el contraasiento"));
    if (!unidad.Terminar(true)) return error + QStringLiteral("No se ha podido confirmar el contraasiento");
    // The number is handed out only after Terminar has succeeded.
    return QString::number(nuevoEjercicio) + u'/' + QString::number(nuevoNumero);
}

// Looks first for the latest exchange-difference item of the document and account, where Cambio:
// 1,08 is read as 1.08 under a regional format with a decimal comma. Failing that, it takes the
// Cambio column of the document's own table, where NumeroDocumento must be written as year/number:
// 2023/45 matches Ejercicio 2023 and document 45.
double TMDContabilidad::GetUltimoCambio(const QString &NombreTabla, const QString &NumeroDocumento, const QString &CodigoCuenta)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const QString concepto = TiposAsientoParametro(Parametros, "CodigoConceptoDifCambio");
    // The rate of an exchange-difference item is written in its observations after "Cambio: ",
    // as a number in the regional format.
    double cambio = ConvertirTextoEnReal(
        contabilidad::Valor(QStringLiteral("SELECT TOP 1 REPLACE(Observaciones, 'Cambio: ', '')   FROM APUNTE   WHERE CodigoConcepto = ")
                            + Literal(concepto) + QStringLiteral("    AND NumeroDocumento = ") + Literal(NumeroDocumento)
                            + QStringLiteral("    AND CodigoCuenta = ") + Literal(CodigoCuenta) + QStringLiteral("  ORDER BY Fecha DESC")),
        QString());
    // The table is a name the caller gives: only a plain identifier reaches the statement.
    if (EsCero(cambio) && EsIdentificadorSQL(NombreTabla))
        cambio = contabilidad::Numero(QStringLiteral("SELECT Cambio FROM ") + NombreTabla
                                      + QStringLiteral("  WHERE CAST(Ejercicio AS VARCHAR) + '/' + ")
                                      + QStringLiteral("CAST(NumeroDocumento AS VARCHAR) = ") + Literal(NumeroDocumento));
    // Without a rate in either place the answer is 1, so amounts multiplied or divided by it stay
    // as they are.
    return EsCero(cambio) ? 1.0 : cambio;
}

bool TMDContabilidad::HayRegistroImporteOrigen(int CodigoMoneda, double Cambio)
{
    TModuloDatos::RefrescarTabla(Parametros);
    // The setting must be SI, and a currency code or rate of zero means there is no foreign amount
    // to record.
    if (TiposAsientoParametro(Parametros, "RegistrarImporteOrigen") != QLatin1String("SI") || CodigoMoneda == 0 || Cambio == 0)
        return false;
    // Without general parameters the base currency reads as 0. Code 0 has already been turned
    // away, so any currency then counts as foreign.
    const int base = ModuloDatos && ModuloDatos->ParamGenerales
                         ? int(RealCampoSiExiste(ModuloDatos->ParamGenerales, QStringLiteral("CodigoMonedaBase")))
                         : 0;
    return CodigoMoneda != base;
}

TDateTime TMDContabilidad::GetFechaUltimaApertura(int Ejercicio, TDateTime Fecha)
{
    // With an empty prefix the table name is plain ASIENTO.
    return FechaUltimaApertura(QString(), Ejercicio, Fecha);
}

// Tries three dates in turn: the last opening entry up to and including Fecha, the earliest entry
// of all, and the start of Ejercicio. Prefijo is put directly before ASIENTO, so it must bring any
// separator the name needs.
TDateTime TMDContabilidad::FechaUltimaApertura(const QString &Prefijo, int Ejercicio, TDateTime Fecha)
{
    const auto fecha = [](const QString &Sentencia) -> std::optional<TDateTime> {
        TKRMQuery q(nullptr);
        q.SetSQLText(Sentencia);
        // MAX and MIN without grouping return one row even when nothing matches, with a null in
        // it. The null test is therefore what detects that there is no such entry; IsEmpty alone
        // would let it through.
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Silencio")) || q.IsEmpty() || q.Fields()[0]->IsNull())
            return std::nullopt;
        return q.Fields()[0]->AsDateTime();
    };
    if (const auto apertura = fecha(QStringLiteral("SELECT MAX(Fecha)   FROM ") + Prefijo + QStringLiteral("ASIENTO   WHERE Tipo = 'Apertura'    AND Fecha <= ")
                                    + Literal(Variant::fromDateTime(Fecha))))
        return *apertura;
    // This search is not limited by Fecha or Ejercicio; it is reached when no opening entry exists
    // up to that date or its query fails.
    if (const auto primera = fecha(QStringLiteral("SELECT MIN(Fecha)   FROM ") + Prefijo + QStringLiteral("ASIENTO "))) return *primera;
    return GetFechaInicioEjercicio(Ejercicio);
}
