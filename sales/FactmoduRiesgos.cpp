// TMDFacturacion: the customer's credit risk: the switch of the control, the current risk
// (pending order lines, delivered lines not yet invoiced and open receivables, with taxes
// and in the base currency) with the list of documents behind it, the over-limit test, the
// unpaid-receivables test and the detail dialog.
//
// Customer codes reach SQL only as integers (or their quoted decimal text).
#include "sales/Factmodu.h"
#include "sales/FactmodX.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"

#include <QStringList>

#include <memory>

namespace {


// Fails with ENoDisponible instead of dereferencing a null MDAlmacen. The pending order lines are
// the one place that asks for it, so a calculation that skips them, or finds none, works without
// the warehouse module.
TMDAlmacen &AlmacenRiesgo()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

QString TextoRiesgo(const TKRMQuery &q, const char *Campo)
{
    // A column missing from the result and a NULL value both give the empty text, so the caller
    // can't tell them apart; the two numeric readers below follow the same rule with 0.
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

double NumeroRiesgo(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

int EnteroRiesgo(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// One line of the documents list: six fields joined by ";", ended by CRLF.
QString LineaDocumentoRiesgo(const QString &Tipo, const QString &NumeroRiesgo, double Importe, const QString &Fecha,
                       const QString &Vencimiento, const QString &Situacion)
{
    // The order of the six fields must match DefinicionCampos in VerDetalleRiesgoEnCurso, which
    // shows these lines as columns. No field may contain ";", since that would shift the columns
    // after it.
    return QStringList{Tipo, NumeroRiesgo, FloatToStr(Importe), Fecha, Vencimiento, Situacion}.join(u';') + kCRLF;
}

// The base-currency value at a document's rate, rounded to the base currency's decimals.
double EnMonedaBaseRiesgo(double Valor, double Cambio)
{
    // Without ModuloDatos the value comes back as it is, neither converted nor rounded.
    return ModuloDatos ? ModuloDatos->ValorAlCambio(Valor, Cambio, QString()) : Valor;
}

// Opens a statement on a query of its own; the kernel reports a failure.
bool AbrirRiesgo(TKRMQuery &q, const QString &Sentencia)
{
    q.SetSQLText(Sentencia);
    return TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"));
}

} // namespace

QString TMDFacturacion::ParametroRiesgo(const QString &Campo)
{
    // Refreshes Parametros at each read, so a changed setting counts from the next call.
    // RiesgoEnCursoCalculado relies on this refresh when it later reads RiesgosDesdeFecha straight
    // from the table.
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    return TextoCampoSiExiste(Parametros, Campo).trimmed();
}

bool TMDFacturacion::ControlDeRiesgosActivado()
{
    // "SI" and "P1" both switch the control on; with "P1" the pending orders are left out of the
    // risk. Any other value, a blank one included, means the control is off.
    const QString control = ParametroRiesgo(QStringLiteral("ControlRiesgosCliente"));
    return control == QLatin1String("SI") || control == QLatin1String("P1");
}

double TMDFacturacion::RiesgoEnCurso(int CodigoCliente)
{
    QString lista;
    return RiesgoEnCurso(CodigoCliente, lista);
}

double TMDFacturacion::RiesgoEnCurso(int CodigoCliente, QString &ListaDocumentos)
{
    return RiesgoEnCursoSQL(CodigoCliente, ListaDocumentos);
}

// Drops the success flag: when a statement fails the answer is 0, the same as for a customer
// without risk. A caller that must tell the two apart has to use RiesgoEnCursoCalculado, as
// EstaEnRiesgo does.
double TMDFacturacion::RiesgoEnCursoSQL(int CodigoCliente, QString &ListaDocumentos)
{
    double riesgo = 0;
    RiesgoEnCursoCalculado(CodigoCliente, riesgo, ListaDocumentos);
    return riesgo;
}

// Adds up three blocks, orders, delivery notes and receivables, and appends one line to
// ListaDocumentos for each amount added. False means a statement could not be opened: Riesgo is
// then still 0, because the sum is handed over at the very end, while ListaDocumentos keeps the
// lines gathered before the failure.
bool TMDFacturacion::RiesgoEnCursoCalculado(int CodigoCliente, double &Riesgo, QString &ListaDocumentos)
{
    Riesgo = 0;
    // An extension replaces the whole calculation. It is asked before the list is cleared and
    // before the switch is read, so filling the list and respecting the switch are left to it.
    if (MetodoExtImplementado(QStringLiteral("RiesgoEnCursoSQL"))) {
        Riesgo = Extension().RiesgoEnCursoSQL(CodigoCliente, ListaDocumentos);
        return true;
    }
    ListaDocumentos.clear();
    // A control that is off is not a failure: the answer is true, with zero risk and an empty
    // list.
    if (!ControlDeRiesgosActivado()) return true;

    CursorEspera espera;
    const QString cliente = QString::number(CodigoCliente);
    const bool sinPedidos = ParametroRiesgo(QStringLiteral("ControlRiesgosCliente")) == QLatin1String("P1");
    // Must come after the ParametroRiesgo calls above, which refresh the table this field is read
    // from.
    const TField *desde = Parametros && Parametros->Active() ? Parametros->FindField(QStringLiteral("RiesgosDesdeFecha")) : nullptr;
    // A NULL or zero date means no lower limit, and the three statements then take documents of
    // any age.
    const bool conFecha = desde && !desde->IsNull() && desde->AsDateTime() > 0;
    const QString fecha = conFecha ? ConvertirVariantEnTexto(Variant::fromDateTime(desde->AsDateTime()), QString()) : QString();
    const int decimalesBase = DecimalesMonedaBase;

    // The three blocks share this query, so each loop has to be finished before the next statement
    // replaces the text.
    TKRMQuery q;
    double riesgo = 0;

    // Pending order lines: the line's share of the order's total at what is still to deliver.
    if (!sinPedidos) {
        // The ImporteTotalLineas subquery has no filter on Estado: it sums all the lines of the
        // order with their taxes, including those no longer pending. It is the divisor of each
        // line's share, so narrowing it to pending lines would inflate the risk of partly
        // delivered orders.
        QString sql = QStringLiteral("SELECT L.NumeroRegistro, L.Linea, L.PorcentajeIVA,        dbo.fnPralix_CalculaTotalesPedido(L.NumeroRegistro, ")
                      + Entrecomillar(QStringLiteral("EnMonedaBase")) + QStringLiteral(") as TotalesPedido, ")
                      + QStringLiteral("       L.PorcentajeRgo, P.CodigoMoneda, P.Cambio, P.Fecha, ")
                      + QStringLiteral("       (SELECT SUM(L1.Importe * (1 + ((L1.PorcentajeIVA + L1.PorcentajeRgo) / 100))) ")
                      + QStringLiteral("          FROM LPEDIDO L1 ") + QStringLiteral("          WHERE L1.NumeroRegistro = L.Numeroregistro) as ImporteTotalLineas ")
                      + QStringLiteral("  FROM LPEDIDO L ") + QStringLiteral("  JOIN PEDIDO P ON L.NumeroRegistro = P.NumeroRegistro AND ")
                      + QStringLiteral("                   P.Estado = 'Pendiente' AND ") + QStringLiteral("                   P.CodigoCliente = ") + cliente
                      + QStringLiteral(" AND ") + QStringLiteral("                   L.Estado = 'Pendiente'");
        // The statement has no WHERE, so this condition extends the ON of the join; as it is an
        // inner join, the effect is that of a filter. Turning it into an outer join would bring
        // the excluded rows back.
        if (conFecha) sql += kCRLF + QStringLiteral("  AND P.Fecha >= ") + fecha;
        // The loop recomputes the order's total when NumeroRegistro changes, so the lines of one
        // order must arrive together.
        sql += kCRLF + QStringLiteral("  ORDER BY L.NumeroRegistro, L.Linea");
        if (!AbrirRiesgo(q, sql)) return false;
        int pedido = -1;
        double total = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            const int registro = EnteroRiesgo(q, "NumeroRegistro");
            const int linea = EnteroRiesgo(q, "Linea");
            if (registro != pedido) {
                pedido = registro;
                // Computed once per order, on its first line, and reused for the rest; the
                // starting value -1 makes the first row count as a change.
                total = RedondearDecimales(decimalesBase, EnMonedaBaseRiesgo(NumeroRiesgo(q, "ImporteTotalLineas"), NumeroRiesgo(q, "Cambio")));
            }
            const double impuestos = 1 + (NumeroRiesgo(q, "PorcentajeIVA") + NumeroRiesgo(q, "PorcentajeRgo")) / 100;
            const int decimales = ModuloDatos ? ModuloDatos->DecimalesMoneda(EnteroRiesgo(q, "CodigoMoneda")) : decimalesBase;
            const double pendiente =
                RedondearDecimales(decimales, AlmacenRiesgo().ImportePteEnviarPedido(registro, linea, QString()) * impuestos);
            // TotalesPedido is a text of named values; TotalPedido is taken out of it and read
            // with a decimal point.
            const double valor = RedondearImporte(
                ConvertirTextoEnReal(ObtenerValorParametro(QStringLiteral("TotalPedido"), TextoRiesgo(q, "TotalesPedido")), QStringLiteral("PuntoDecimal")));
            // Scales the pending amount by the ratio between the order's total and the sum of its
            // lines, so whatever makes them differ is spread over the lines. With an order total
            // of 1089, lines adding up to 1210 and 605 pending, the line adds 1089 * 605 / 1210 =
            // 544.5. A zero sum gives 0 and avoids the division.
            const double linRiesgo = EsCero(total) ? 0 : valor * pendiente / total;
            ListaDocumentos += LineaDocumentoRiesgo(QStringLiteral("Pedido"), QString::number(registro) + u'/' + QString::number(linea), linRiesgo,
                                              TextoRiesgo(q, "Fecha"), QStringLiteral(" "), QStringLiteral(" "));
            riesgo += linRiesgo;
        }
    }

    // Delivered lines not yet invoiced (transfers between warehouses do not count).
    {
        // As with the orders, the subquery sums all the lines of the delivery note, also those
        // already invoiced, while the outer rows are just the ones without an invoice.
        QString sql = QStringLiteral("SELECT L.NumeroAlbaran, L.Linea, L.PorcentajeIVA, dbo.fnPralix_CalculaTotalesAlbaran(L.NumeroAlbaran, ")
                      + Entrecomillar(QStringLiteral("EnMonedaBase")) + QStringLiteral(") as TotalesAlbaran, ")
                      + QStringLiteral("       L.PorcentajeRgo, L.Importe, A.Cambio, A.Fecha, ")
                      + QStringLiteral("       (SELECT SUM(L1.Importe * (1 + ((L1.PorcentajeIVA + L1.PorcentajeRgo) / 100))) ")
                      + QStringLiteral("        FROM LALBARAN L1 ") + QStringLiteral("        WHERE L1.NumeroAlbaran = L.NumeroAlbaran) as ImporteTotalLineas ")
                      + QStringLiteral("FROM LALBARAN L ") + QStringLiteral("     JOIN ALBARAN A ON L.NumeroAlbaran = A.NumeroAlbaran AND ")
                      + QStringLiteral("                       (L.NumeroFactura = 0 OR L.NumeroFactura IS NULL) AND ")
                      + QStringLiteral("                       (A.CodigoAlmacenEntrada = '' OR A.CodigoAlmacenEntrada IS NULL) AND ")
                      + QStringLiteral("                       A.CodigoCliente = ") + cliente;
        if (conFecha) sql += kCRLF + QStringLiteral("  AND A.Fecha >= ") + fecha;
        sql += kCRLF + QStringLiteral("  ORDER BY L.NumeroAlbaran, L.Linea");
        if (!AbrirRiesgo(q, sql)) return false;
        int albaran = -1;
        double total = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            const int numero = EnteroRiesgo(q, "NumeroAlbaran");
            const double cambio = NumeroRiesgo(q, "Cambio");
            if (numero != albaran) {
                albaran = numero;
                total = RedondearDecimales(decimalesBase, EnMonedaBaseRiesgo(NumeroRiesgo(q, "ImporteTotalLineas"), cambio));
            }
            // The two percentages are added before being applied to the line: 21 and 5.2 on an
            // amount of 100 give 1.262 * 100 = 126.2, which is then converted at the note's rate.
            const double conImpuestos =
                EnMonedaBaseRiesgo((1 + (NumeroRiesgo(q, "PorcentajeIVA") + NumeroRiesgo(q, "PorcentajeRgo")) / 100) * NumeroRiesgo(q, "Importe"), cambio);
            const double valor = RedondearImporte(
                ConvertirTextoEnReal(ObtenerValorParametro(QStringLiteral("TotalAlbaran"), TextoRiesgo(q, "TotalesAlbaran")), QStringLiteral("PuntoDecimal")));
            // Takes the line's part of the note's total. For a note of two lines of 121 each, one
            // of them invoiced, the open line adds 242 * 121 / 242 = 121; the invoiced one stays
            // in the divisor and so out of the risk.
            const double linRiesgo = EsCero(total) ? 0 : valor * conImpuestos / total;
            ListaDocumentos += LineaDocumentoRiesgo(QStringLiteral("Albaran"), QString::number(numero) + u'/' + QString::number(EnteroRiesgo(q, "Linea")),
                                              linRiesgo, TextoRiesgo(q, "Fecha"), QStringLiteral(" "), QStringLiteral(" "));
            riesgo += linRiesgo;
        }
    }

    // Open receivables that are not grouped into another effect nor out of the risk.
    {
        // Receivables hang from the accounting account, not from the customer code. The test for a
        // non-empty CuentaContable keeps a customer without an account from matching receivables
        // that have none either.
        QString sql = QStringLiteral("SELECT co.Ejercicio, co.NumeroEfecto, co.NumeroOrden,        co.Importe, co.Cambio, co.FechaFactura, "
                                     "co.FechaVencimiento, co.Situacion   FROM COBRO co        JOIN CLIENTE cli ON co.CodigoCuenta = "
                                     "cli.CuentaContable AND                            cli.Codigo = ")
                      + Entrecomillar(cliente) + QStringLiteral(" AND ") + QStringLiteral("                           cli.CuentaContable <> '' AND ")
                      + QStringLiteral("                           co.Situacion <> 'Fuera Riesgo' AND ")
                      + QStringLiteral("                           co.Situacion <> 'Impagado Inactivo' AND ")
                      + QStringLiteral("                           (co.Referencia = '' OR co.Referencia IS NULL)");
        // Here the limit applies to the due date, not to the invoice date: a receivable invoiced
        // before the limit but due after it still counts.
        if (conFecha) sql += QStringLiteral("  AND co.FechaVencimiento >= ") + fecha;
        if (!AbrirRiesgo(q, sql)) return false;
        for (q.First(); !q.Eof(); q.Next()) {
            // The amount is taken whole, with no taxes added and with its sign, so a negative
            // receivable lowers the risk.
            const double linRiesgo = EnMonedaBaseRiesgo(NumeroRiesgo(q, "Importe"), NumeroRiesgo(q, "Cambio"));
            ListaDocumentos += LineaDocumentoRiesgo(QStringLiteral("Cobro"),
                                              TextoRiesgo(q, "Ejercicio") + u'/' + TextoRiesgo(q, "NumeroEfecto") + u'/' + TextoRiesgo(q, "NumeroOrden"),
                                              linRiesgo, TextoRiesgo(q, "FechaFactura"), TextoRiesgo(q, "FechaVencimiento"), TextoRiesgo(q, "Situacion"));
            riesgo += linRiesgo;
        }
    }
    Riesgo = riesgo;
    return true;
}

// A limit of 0, or one that can't be read, is replaced by LimiteRiesgoPorDefecto, and a negative
// limit means no limit at all. The comparison is strict: with a limit of 3000, a risk of 3000 is
// still within it and 3000.01 is over. If the default is 0 too, any positive risk is over the
// limit.
bool TMDFacturacion::EstaEnRiesgo(int CodigoCliente)
{
    if (!ControlDeRiesgosActivado()) return false;
    bool fallida = false;
    const QString texto = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT LimiteRiesgo FROM CLIENTE  WHERE Codigo = ")
                                                                 + QString::number(CodigoCliente),
                                                             QStringLiteral("Database"), QString(), fallida);
    double limite = fallida ? 0 : ConvertirTextoEnReal(QuitarCRLFFinal(texto).trimmed(), QString());
    if (limite == 0) limite = ConvertirTextoEnReal(ParametroRiesgo(QStringLiteral("LimiteRiesgoPorDefecto")), QString());
    if (limite < 0) return false;
    // Without a figure (a statement failed and the failure was shown) the customer is never
    // taken as within the limit.
    double riesgo = 0;
    QString lista;
    // The order of the operands matters: the call on the left fills riesgo before the right side
    // compares it.
    return !RiesgoEnCursoCalculado(CodigoCliente, riesgo, lista) || limite < riesgo;
}

// Looks at the 'Impagado' situation alone; neither RiesgosDesdeFecha nor the credit limit plays a
// part. With the control off the answer is false without a query.
bool TMDFacturacion::TieneEfectosImpagados(int CodigoCliente)
{
    if (!ControlDeRiesgosActivado()) return false;
    const QString texto = TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("SELECT COUNT(*) FROM COBRO co      JOIN CLIENTE cli ON cli.CuentaContable=co.CodigoCuenta AND                 "
                       "         co.Situacion = 'Impagado' AND                          cli.CuentaContable <> '' AND                   "
                       "       cli.Codigo = ")
            + Entrecomillar(QString::number(CodigoCliente)),
        QStringLiteral("Database"), QString());
    // The count arrives as text; an empty or non-numeric answer converts to 0 and so gives false.
    return QuitarCRLFFinal(texto).trimmed().toInt() > 0;
}

void TMDFacturacion::VerDetalleRiesgoEnCurso(int CodigoCliente)
{
    // The extension is asked before the test for customer 0, so it also receives that code.
    if (MetodoExtImplementado(QStringLiteral("VerDetalleRiesgoEnCurso"))) {
        Extension().VerDetalleRiesgoEnCurso(CodigoCliente);
        return;
    }
    if (CodigoCliente == 0) return;
    QString lista;
    {
        // The inner block ends the wait cursor's life before the dialog opens; without it the
        // object would last until the user closed the list.
        CursorEspera espera;
        RiesgoEnCurso(CodigoCliente, lista);
    }
    lista.replace(u';', u'|');
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    // The definition has to keep six fields in the order LineaDocumentoRiesgo writes them. With
    // the control off and no extension calculating the risk, the list is empty and the dialog
    // opens without rows.
    fGENEINIC->MantenimientoLista(QStringLiteral("Titulo=Detalle de Riesgo en Curso del Cliente: ") + QString::number(CodigoCliente) + kCRLF
                                      + QStringLiteral("Formato=0,0,620,0;") + kCRLF + QStringLiteral("NumeroCampos=6") + kCRLF
                                      + QStringLiteral("DefinicionCampos=TipoDocumento,ftString,14;") + QStringLiteral("NumeroDocumento,ftString,20;")
                                      + QStringLiteral("Importe,ftFloat,0;") + QStringLiteral("FechaDocumento,ftString,14;")
                                      + QStringLiteral("FechaVencimiento,ftString,14;") + QStringLiteral("Situacion,ftString,14;") + kCRLF
                                      + QStringLiteral("Modo=Consulta") + kCRLF,
                                  lista);
}
