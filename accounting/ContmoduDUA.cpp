// TMDContabilidad: import declarations (DUA). A customs agent's received invoice may carry the
// declarations it covers in RECIBIDA.DatosAgenciaAduanas, one line per declaration with the
// fields "invoice|date|base|VAT %|VAT|reference|kind"; the conversion turns each declaration
// into a received invoice of its own, numbered in the import-document series, and splits the
// agent's VAT item into one item per declaration. One invoice is one unit of work: its items,
// balances, records and the clearing of its declarations stand together or not at all.
// Declarations whose VAT does not add up to the agent's VAT item, or a split entry that does not
// balance, leave the invoice as it is.
// Amounts in the declarations are written with "." as decimal point (a "," reads as one) and
// are read with the invariant reader; amounts reach SQL as literals.
#include "accounting/Contmodu.h"

#include "accounting/ContabilidadSQL.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

#include <memory>

using contabilidad::Literal;
using contabilidad::RealCampo;
using contabilidad::TextoCampo;

namespace {

// Ends each message line and joins the "Campo=Valor" lines of the block handed to InsertSQL.
const QString kCrLfDUA = QStringLiteral("\r\n");

// One declaration of an agent's invoice, its amounts and date read.
struct DeclaracionDUA
{
    // Becomes NumeroFactura of the new invoice and, with "Fra." in front, the description of its
    // VAT item.
    QString factura;
    TDateTime fecha = 0;
    double base = 0;
    double porcentaje = 0;
    // Rewritten by ConvertirDocumentosDUA with its rounded value, so the sum check, the VAT item
    // and the new invoice share one figure.
    double iva = 0;
    QString referencia;
    // True just for the exact text "Compra"; with another or a missing kind the base is recorded
    // as investment.
    bool compra = false;
};

// An amount of a declaration: empty reads 0; anything but a plain number with "." (or ",")
// as decimal point is no amount.
bool DUALeerImporte(const QString &Texto, double &Valor)
{
    const QString t = Texto.trimmed();
    if (t.isEmpty()) {
        Valor = 0;
        return true;
    }
    // Commas have already become points, so "1.234,56" arrives as "1.234.56" and is refused, while
    // "1.234" passes and reads as 1.234, not as a thousand. Amounts must come without thousands
    // separators.
    if (t.count(u'.') > 1) return false;
    return TryStrToFloatInvariant(t, Valor);
}

// The declarations of the text, in order; false when a line's date or amounts do not read.
bool DUALeerDeclaraciones(QString Datos, QList<DeclaracionDUA> &Declaraciones)
{
    // Runs on the whole text before it is split into fields, which is why DUALeerImporte has just
    // the point to deal with.
    Datos.replace(u',', u'.');
    Datos.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &linea : Datos.split(u'\n')) {
        // Blank lines, such as the one left by a final line break, are no declaration. A text made
        // up of nothing else gives an empty list and still returns true.
        if (linea.trimmed().isEmpty()) continue;
        const QStringList e = linea.split(u'|');
        // A field beyond the end of the line reads as empty text instead of indexing past the
        // list. A line cut after its VAT therefore has an empty reference, its kind is not
        // "Compra", and missing amounts count as 0.
        const auto elemento = [&e](int i) { return i < e.size() ? e.at(i).trimmed() : QString(); };
        DeclaracionDUA d;
        d.factura = elemento(0);
        // One unreadable line rejects the whole text. The declarations read before it stay in the
        // list, so the caller must not use the list after a false result.
        if (!TryStrToDate(elemento(1), d.fecha)) return false;
        if (!DUALeerImporte(elemento(2), d.base) || !DUALeerImporte(elemento(3), d.porcentaje)
            || !DUALeerImporte(elemento(4), d.iva))
            return false;
        d.referencia = elemento(5);
        d.compra = elemento(6) == QLatin1String("Compra");
        Declaraciones.append(d);
    }
    return true;
}

// A number written for a parameter block or SQL text: "." as decimal point.
QString DUANumero(double Valor)
{
    return ConvertirVariantEnTexto(Variant(Valor), QStringLiteral("Desentrecomillar"));
}

// A column of the agent's invoice copied as plain text (numbers with ".", dates in the SQL
// date format).
QString DUACopia(const TDataSet *Factura, const char *Campo)
{
    // An absent column and a null one both give empty text, so the copied field is still written
    // to the block, with nothing after its "=".
    const TField *f = Factura->FindField(QString::fromLatin1(Campo));
    if (!f || f->IsNull()) return QString();
    return ConvertirVariantEnTexto(f->Value(), QStringLiteral("Desentrecomillar")).trimmed();
}

std::unique_ptr<TKRMQuery> DUAAbrir(const QString &Sentencia)
{
    // The caller owns the returned query, which closes when the pointer goes out of scope. A null
    // pointer means that the opening failed; a query without rows comes back as a valid pointer,
    // so callers test IsEmpty separately.
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open,Silencio"))) return nullptr;
    return q;
}

QString DUAEntero(qint64 Valor)
{
    // QString::number adds no group separators, so 1234 gives "1234" and the text serves SQL,
    // messages and the parameter block alike.
    return QString::number(Valor);
}

} // namespace

// Checks the number piece by piece: two digits, two letters and then 14 alphanumeric characters,
// taken as 6, 7 and 1. "24ES00280112345678" has that shape.
bool TMDContabilidad::ValidarNumeroDUA(const QString &Numero)
{
    // The length goes first because the at() calls below need at least two characters and the
    // mid() pieces must add up to the whole number.
    if (Numero.size() != 18) return false;
    const QString cabeza = Numero.left(2);
    // isDigit also accepts digits of other scripts, so the code limit of 127 is what restricts the
    // first two characters to 0-9.
    if (!cabeza.at(0).isDigit() || !cabeza.at(1).isDigit() || cabeza.at(0).unicode() > 127 || cabeza.at(1).unicode() > 127)
        return false;
    return ValidarEntero(cabeza, QString()) && ValidarSoloLetras(Numero.mid(2, 2), QString())
           && ValidarAlfanumerico(Numero.mid(4, 6), QString()) && ValidarAlfanumerico(Numero.mid(10, 7), QString())
           && ValidarAlfanumerico(Numero.mid(17, 1), QString());
}

// Works in two passes: it first lists the invoices with pending declarations, then converts them
// one by one. A failure adds its lines to MsgError and moves on to the next invoice, so a single
// call can fill both messages. Whatever the caller had in them is discarded.
void TMDContabilidad::ConvertirDocumentosDUA(QString &MsgInfo, QString &MsgError)
{
    MsgInfo.clear();
    MsgError.clear();
    // The first open day: the day after the last closing entry (any day without one).
    bool hayCierre = false;
    TDateTime ultimoCierre = 0;
    {
        const auto q = DUAAbrir(QStringLiteral("SELECT MAX(Fecha) FROM ASIENTO WHERE Tipo = 'Cierre'"));
        // MAX over no rows still returns one row, holding null, so IsEmpty alone would not reveal
        // that there is no closing entry.
        if (q && !q->IsEmpty() && !q->Fields()[0]->IsNull()) {
            ultimoCierre = q->Fields()[0]->AsDateTime();
            hayCierre = true;
        }
    }
    // The conversion to qint64 drops the time of day before the day is added: a last closing on 31
    // December at 18:00 gives 1 January at 00:00.
    const TDateTime primerDia = hayCierre ? TDateTime(double(qint64(ultimoCierre)) + 1) : TDateTime(1);

    struct Pendiente
    {
        int ejercicio, numero;
    };
    // The keys are gathered and the query closed before anything is written, because the loop
    // below inserts into RECIBIDA and updates the column this query filters by.
    QList<Pendiente> facturas;
    {
        // The open period is judged by the date of the accounting entry, not by the invoice's own
        // date, since it is the entry that gets modified.
        const auto q = DUAAbrir(
            QStringLiteral("SELECT R.Ejercicio, R.NumeroDocumento FROM RECIBIDA R   JOIN ASIENTO A   ON A.Ejercicio = R.Ejercicio AND "
                           "A.Numero = R.NumeroAsiento   WHERE A.Fecha >= ")
            + Literal(Variant::fromDateTime(primerDia))
            + QStringLiteral("    AND CAST(R.DatosAgenciaAduanas AS VARCHAR) <> '' AND R.DatosAgenciaAduanas IS NOT NULL"
                             "  ORDER BY R.Ejercicio, R.NumeroDocumento"));
        if (!q) return;
        for (q->First(); !q->Eof(); q->Next())
            facturas.append({q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger()});
    }

    for (const Pendiente &p : facturas) {
        const QString E = DUAEntero(p.ejercicio), N = DUAEntero(p.numero);
        const QString documento = QStringLiteral("El documento ") + E + u'/' + N + u' ';
        const auto factura = DUAAbrir(QStringLiteral("SELECT * FROM RECIBIDA  WHERE Ejercicio = ") + E
                                      + QStringLiteral("    AND NumeroDocumento = ") + N);
        if (!factura || factura->IsEmpty()) continue;
        const int A = factura->FieldByName(QStringLiteral("NumeroAsiento"))->AsInteger();
        const QString AS = DUAEntero(A);

        // The import-VAT line: the first with no base and some VAT.
        int lineaIVA = 0;
        for (int i = 1; i <= 3 && lineaIVA == 0; ++i) {
            const QString n = QString::number(i);
            if (EsCero(factura->FieldByName(QStringLiteral("BaseImponible") + n)->AsFloat())
                && !EsCero(factura->FieldByName(QStringLiteral("ImporteIVA") + n)->AsFloat()))
                lineaIVA = i;
        }
        const QString incoherentes =
            documento + QStringLiteral("tiene datos de documentos DUA incoherentes con los importes de IVA") + kCrLfDUA;
        QList<DeclaracionDUA> declaraciones;
        // The text is not even read when there is no import-VAT line; both cases give the same
        // message and leave the invoice untouched.
        if (lineaIVA == 0 || !DUALeerDeclaraciones(factura->FieldByName(QStringLiteral("DatosAgenciaAduanas"))->AsString(),
                                                   declaraciones)) {
            MsgError += incoherentes;
            continue;
        }
        // The column can hold nothing but blanks and line breaks, which passes the SQL filter;
        // such an invoice is skipped without a message.
        if (declaraciones.isEmpty()) continue;

        const auto itemIVA = DUAAbrir(QStringLiteral("SELECT TOP 1 * FROM APUNTE   WHERE Ejercicio = ") + E
                                      + QStringLiteral("    AND NumeroAsiento = ") + AS
                                      + QStringLiteral("    AND CodigoConcepto = (SELECT TOP 1 Codigo FROM CONCEPTO WHERE Funcion = ")
                                      + Literal(QStringLiteral("IVA Compras ") + QString::number(lineaIVA)) + QStringLiteral(")"));
        const auto asiento = DUAAbrir(QStringLiteral("SELECT * FROM ASIENTO   WHERE Ejercicio = ") + E
                                      + QStringLiteral("    AND Numero = ") + AS);
        if (!itemIVA || itemIVA->IsEmpty() || !asiento || asiento->IsEmpty()) {
            MsgError += documento + QStringLiteral("no tiene un apunte correctamente formado para los datos de documentos DUA")
                        + kCrLfDUA;
            continue;
        }
        // These values are kept from the item as it stands before the split: the first declaration
        // takes over its number, the others repeat its account and concept, and its debit is the
        // total that the declarations must reach.
        const int apunteIVA = itemIVA->FieldByName(QStringLiteral("NumeroApunte"))->AsInteger();
        const QString cuentaIVA = TextoCampo(itemIVA.get(), "CodigoCuenta");
        const int conceptoIVA = itemIVA->FieldByName(QStringLiteral("CodigoConcepto"))->AsInteger();
        const double debeIVA = RealCampo(itemIVA.get(), "ImporteDebe");
        // The declarations' VAT, each in the base currency's decimals, must be the item's: an
        // item split otherwise would leave the entry unbalanced.
        double ivaDeclarado = 0;
        for (DeclaracionDUA &d : declaraciones) {
            // Rounding comes before adding, because the items are recorded with rounded amounts.
            // With two decimals, 100.004 and 49.996 become 100.00 and 50.00, and their sum of
            // 150.00 is what gets compared.
            d.iva = RedondearDecimales(DecimalesMonedaBase, d.iva);
            ivaDeclarado += d.iva;
        }
        if (!EsCeroContable(ivaDeclarado - debeIVA)) {
            MsgError += incoherentes;
            continue;
        }
        // The two dates have different uses: the balance correction goes to the date of the
        // existing item, while the added items and FechaRegistro take the date of the entry.
        const TDateTime fechaItemIVA = itemIVA->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
        const TDateTime fechaAsiento = asiento->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
        const int diario = asiento->FieldByName(QStringLiteral("NumeroDiario"))->AsInteger();
        const QString cuentaAgente = TextoCampo(factura.get(), "CodigoCuenta");

        QString info, errores;
        bool fallo = false;
        // Opened after the last "continue", so an invoice rejected by the checks never starts a
        // unit. From here on the exits are breaks of the inner loop, which lead to the single
        // place below where the unit is undone or finished. A new "continue" or "return" in
        // between would skip that step.
        UnidadTrabajoServicio unidad;
        // Read once and then counted up in memory. If the entry's last item is 4 and the VAT item
        // is 3, three declarations use items 3, 5 and 6.
        int ultimoApunte = int(contabilidad::Numero(QStringLiteral("SELECT MAX(NumeroApunte) FROM APUNTE   WHERE Ejercicio = ")
                                                    + E + QStringLiteral("    AND NumeroAsiento = ") + AS));
        for (qsizetype l = 0; l < declaraciones.size() && !fallo; ++l) {
            const DeclaracionDUA &d = declaraciones.at(l);
            const int D = SiguienteDocumentoCompras(p.ejercicio, CodigoEmpresaActual, QStringLiteral("DUA"));
            const QString DS = DUAEntero(D);
            const QString descripcion = QStringLiteral("Fra.") + d.factura;
            int apunte = 0;
            if (l == 0) {
                // The first declaration reuses the agent's VAT item, and the rest add items to the
                // same entry. An item of 300.00 split into 100.00, 120.00 and 80.00 drops to
                // 100.00, its account balance moves by -200.00, and the two new items bring the
                // debit back to 300.00.
                apunte = apunteIVA;
                const QString ref = E + u'/' + AS + u'/' + DUAEntero(apunte);
                info += QStringLiteral("Modificación del apunte ") + ref + kCrLfDUA;
                QString asignaciones = QStringLiteral("NumeroDocumento = ") + Literal(DS) + QStringLiteral(", ")
                                       + QStringLiteral("Descripcion = ") + Literal(descripcion);
                const double debe = RedondearDecimales(DecimalesMonedaBase, d.iva);
                // A single declaration already matches the item's debit, as checked above, so the
                // item just gets its document number and description, and the balances need no
                // correction.
                if (declaraciones.size() > 1) asignaciones += QStringLiteral(", ImporteDebe = ") + Literal(Variant(debe));
                bool fallida = false;
                const QString r = contabilidad::Sql(QStringLiteral("UPDATE APUNTE SET ") + asignaciones
                                                        + QStringLiteral("  WHERE Ejercicio = ") + E
                                                        + QStringLiteral("    AND NumeroAsiento = ") + AS
                                                        + QStringLiteral("    AND NumeroApunte = ") + DUAEntero(apunte),
                                                    QStringLiteral("Silenciosa"), fallida);
                // The account's balances follow the item's new amount.
                if (!fallida && declaraciones.size() > 1 && !EsCero(debe - debeIVA)
                    && !ActualizaSaldoCuenta(cuentaIVA, fechaItemIVA, debe - debeIVA, 0)) {
                    fallida = true;
                }
                // ErrorEnTransaccion is tested besides the result of the call, here and after the
                // other writes of this loop, so an error flagged in the transaction also stops the
                // conversion.
                if (fallida || ErrorEnTransaccion) {
                    errores += QStringLiteral("El apunte ") + ref + u' ' + QStringLiteral("no ha podido ser modificado") + u' ' + r
                               + kCrLfDUA;
                    fallo = true;
                    break;
                }
            } else {
                apunte = ++ultimoApunte;
                const QString ref = E + u'/' + AS + u'/' + DUAEntero(apunte);
                // The new item keeps the account and concept of the agent's VAT item, and carries
                // the declaration's document number and VAT.
                const int hecho = AgregarApunteYAnalitica(p.ejercicio, A, apunte, fechaAsiento, diario, QStringLiteral("Normal"),
                                                          cuentaIVA, conceptoIVA, descripcion, DS, cuentaAgente, d.iva, 0, QString(),
                                                          QString(), QString(), 0);
                if (hecho == 0 || ErrorEnTransaccion) {
                    errores += QStringLiteral("El apunte ") + ref + u' ' + QStringLiteral("no ha sido grabado") + kCrLfDUA;
                    fallo = true;
                    break;
                }
                info += QStringLiteral("Alta del apunte ") + ref + kCrLfDUA;
            }

            const QString fecha = generuti::FechaEnFormatoSQL(d.fecha, false);
            // The block for InsertSQL starts with the table name, followed by one "Campo=Valor"
            // line per column.
            QStringList bloque{QStringLiteral("RECIBIDA")};
            const auto poner = [&bloque](const QString &Campo, const QString &Valor) { bloque << Campo + u'=' + Valor; };
            poner(QStringLiteral("Ejercicio"), E);
            poner(QStringLiteral("NumeroDocumento"), DS);
            poner(QStringLiteral("Fecha"), fecha);
            poner(QStringLiteral("FechaOperacion"), fecha);
            poner(QStringLiteral("NumeroFactura"), d.factura);
            // The party, currency and operation description come from the agent's invoice; the
            // number, dates, amounts and reference come from the declaration.
            for (const char *c : {"CodigoCuenta", "Nombre", "CIF", "CodigoPostal", "CodigoMoneda", "Cambio", "DescripcionOperacion"})
                poner(QString::fromLatin1(c), DUACopia(factura.get(), c));
            // Ties the new invoice to the agent's entry and to the particular VAT item that holds
            // its amount, which is why the item is written first.
            poner(QStringLiteral("NumeroAsiento"), AS);
            poner(QStringLiteral("NumeroApunte"), DUAEntero(apunte));
            poner(QStringLiteral("Origen"), QStringLiteral("DUA"));
            poner(QStringLiteral("IVACaja"), QStringLiteral("NO"));
            poner(QStringLiteral("Anticipo"), QStringLiteral("NO"));
            poner(QStringLiteral("BaseImponible1"), DUANumero(d.base));
            poner(QStringLiteral("PorcentajeIVA1"), DUANumero(d.porcentaje));
            poner(QStringLiteral("ImporteIVA1"), DUANumero(d.iva));
            poner(QStringLiteral("Referencia"), d.referencia);
            // The whole base goes to one side: 1000 with kind "Compra" gives BaseCompras1 1000 and
            // BaseInversiones1 0, and otherwise the reverse.
            poner(QStringLiteral("BaseCompras1"), DUANumero(d.compra ? d.base : 0));
            poner(QStringLiteral("BaseInversiones1"), DUANumero(d.compra ? 0 : d.base));
            // A declaration fills just the first VAT line, so the amounts of the other two, and
            // the remaining ones listed here, are written as explicit zeros.
            for (const char *c : {"BaseImponible2", "BaseImponible3", "PorcentajeIVA2", "PorcentajeIVA3", "ImporteIVA2", "ImporteIVA3",
                                  "BaseNoDeducible1", "BaseNoDeducible2", "BaseNoDeducible3", "BaseDeducible1", "BaseDeducible2",
                                  "BaseDeducible3", "BaseCompras2", "BaseCompras3", "BaseInversiones2", "BaseInversiones3",
                                  "ImporteRgoFinanciacion"})
                poner(QString::fromLatin1(c), QStringLiteral("0"));
            poner(QStringLiteral("SituacionSII"), QStringLiteral("Pendiente"));
            poner(QStringLiteral("SituacionBATUZ"), QStringLiteral("Pendiente"));
            poner(QStringLiteral("FechaRegistro"), generuti::FechaEnFormatoSQL(fechaAsiento, false));
            if (!TModuloDatos::InsertSQL(bloque.join(kCrLfDUA), QStringLiteral("Database"), QStringLiteral("Silenciosa"))
                || ErrorEnTransaccion) {
                errores += QStringLiteral("La factura recibida ") + E + u'/' + DS + u' ' + QStringLiteral("no ha podido ser creada")
                           + kCrLfDUA;
                fallo = true;
                break;
            }
            info += QStringLiteral("Alta de la factura recibida ") + E + u'/' + DS + kCrLfDUA;
        }
        // The entry split must still balance.
        if (!fallo && !CuadreAsientoOK(p.ejercicio, A)) {
            errores += incoherentes;
            fallo = true;
        }
        if (!fallo) {
            bool fallida = false;
            // Emptying the text is what marks the invoice as converted, since the initial query
            // skips empty values and a later run would otherwise create the same invoices again.
            // It belongs to the same unit, so undoing the unit brings the text back and the
            // invoice can be tried again.
            const QString r = contabilidad::Sql(QStringLiteral("UPDATE RECIBIDA   SET DatosAgenciaAduanas = ''  WHERE Ejercicio = ") + E
                                                    + QStringLiteral("    AND NumeroDocumento = ") + N,
                                                QStringLiteral("Silenciosa"), fallida);
            if (fallida) {
                errores += documento + r + kCrLfDUA;
                fallo = true;
            }
        }
        // What was written for a failed invoice is undone: its lines say what was not made.
        if (fallo) {
            unidad.Deshacer();
        } else if (!unidad.Terminar(true)) {
            // The writes succeeded but the unit could not be finished; setting fallo keeps the
            // info lines, which announce new records, out of MsgInfo.
            errores += documento + QStringLiteral("no ha podido ser grabado") + kCrLfDUA;
            fallo = true;
        }
        // The info lines were collected while writing and hold true once the unit is finished, so
        // they are passed on just then. The error text is appended in either case and is empty
        // after a success.
        if (!fallo) MsgInfo += info;
        MsgError += errores;
    }
}
