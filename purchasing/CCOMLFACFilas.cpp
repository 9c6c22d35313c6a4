// TfCCOMLFAC: the rows of the print run: one header row per selected invoice, with its due
// dates read by the invoice's fiscal year and accounting document, and its receipt lines with
// a separator row before each receipt and each order reference.
#include "purchasing/CCOMLFAC.h"

#include "purchasing/CCOMLDOCValores.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Edit.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <memory>

using ccomldoc::Copiar;
using ccomldoc::Escribir;
using ccomldoc::EscribirTexto;

namespace {

// Number of due-date slots in the header row. The column script and the loop over the bills use
// it, but the names FechaVto6 and ImporteVto6 and the n - 5 in GenerarFacturas are written out by
// hand and have to change with it.
constexpr int kVencimientos = 6;

QString Script(const QString &Titulo, const QStringList &Columnas, const QString &Indice)
{
    QString script = Titulo + kCRLF;
    int n = 1;
    for (const QString &c : Columnas) script += QStringLiteral("/C/%1/").arg(n++) + c + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/") + Indice + kCRLF;
}

// The result may be null, so callers test the pointer before they read Eof or a field; an empty
// result is a separate case from a null one.
std::unique_ptr<TKRMQuery> Consulta(const QString &Sentencia)
{
    return almacen::Abrir(nullptr, Sentencia);
}

QString Texto(const TKRMQuery &q, const char *Campo)
{
    return q.FieldByName(QString::fromLatin1(Campo))->AsString();
}

} // namespace

// The names here must match those GenerarFacturas copies or writes, and the two columns marked
// with * are the ones named in the index. The percentages are texts because they are stored with
// their % sign, and the due dates are texts because they may carry a prefix or the count of the
// remaining bills.
QString TfCCOMLFAC::ScriptTemporal()
{
    QStringList c{QStringLiteral("CodigoProveedor/ftInteger/0/*"), QStringLiteral("NumeroFactura/ftString/60/*")};
    for (const char *d : {"NumeroCopias/ftSmallInt/0", "FechaFactura/ftDateTime/0", "Nombre/ftString/40", "RazonSocial/ftString/100",
                          "Direccion/ftString/40", "CodigoPostal/ftString/20", "Poblacion/ftString/40", "Provincia/ftString/40",
                          "Pais/ftString/40", "CIF/ftString/30", "CodigoFPago/ftSmallInt/0", "DescripcionFPago/ftString/40",
                          "CodigoMoneda/ftSmallInt/0", "DescripcionMoneda/ftString/40", "AbreviaturaMoneda/ftString/5",
                          "Cambio/ftFloat/0", "CodigoTransporte/ftFloat/0", "NombreTransporte/ftString/40",
                          "NuestroPedido/ftString/30", "TipoEmbalaje/ftString/30", "NumeroBultos/ftFloat/0", "PesoNeto/ftFloat/0",
                          "PesoBruto/ftFloat/0", "DtoPPago/ftFloat/0", "ImporteDtoPPago/ftFloat/0", "RgoFinanciacion/ftFloat/0",
                          "ImporteRgoFinanciacion/ftFloat/0", "DtoComercial/ftFloat/0", "ImporteDtoComercial/ftFloat/0",
                          "DtoEspecial/ftFloat/0", "ImporteDtoEspecial/ftFloat/0", "ImporteEmbalaje/ftFloat/0",
                          "TipoPortes/ftString/10", "ImportePortes/ftFloat/0", "ImporteAnticipo/ftFloat/0", "ImporteBruto/ftFloat/0"})
        c << QString::fromLatin1(d);
    // The outer loop runs over the kind and the inner one over the number, so the columns come as
    // BaseImponible1, 2, 3, then PorcentajeIVA1, 2, 3, and so on.
    for (const char *d : {"BaseImponible%1/ftFloat/0", "PorcentajeIVA%1/ftString/10", "ImporteIVA%1/ftFloat/0",
                          "PorcentajeRgo%1/ftString/10", "ImporteRgo%1/ftFloat/0"})
        for (int i = 1; i <= 3; ++i) c << QString::fromLatin1(d).arg(i);
    c << QStringLiteral("TotalFactura/ftFloat/0");
    for (int i = 1; i <= kVencimientos; ++i) c << QStringLiteral("FechaVto%1/ftString/20").arg(i);
    for (int i = 1; i <= kVencimientos; ++i) c << QStringLiteral("ImporteVto%1/ftFloat/0").arg(i);
    for (const char *d : {"NombreEntidad/ftString/40", "NombreSucursal/ftString/40", "CodigoEntidad/ftString/4",
                          "CodigoSucursal/ftString/4", "DigitosControl/ftString/2", "NumeroCuenta/ftString/10",
                          "CodigoSWIFT/ftString/12", "CodigoIBAN/ftString/40", "PorcentajeRetencionIRPF/ftFloat/0",
                          "ImporteRetencionIRPF/ftFloat/0"})
        c << QString::fromLatin1(d);
    return Script(QStringLiteral("Tabla Temporal"), c, QStringLiteral("CodigoProveedor;NumeroFactura"));
}

// The key is the invoice plus Linea and LineaMemo. LineaMemo is written as 0 in every row, so the
// running counter of GenerarLineasFactura alone keeps the rows of one invoice apart and in order.
QString TfCCOMLFAC::ScriptLTemporal()
{
    QStringList c;
    for (const char *d : {"CodigoProveedor/ftInteger/0/*", "NumeroFactura/ftString/60/*", "Linea/ftSmallint/0/*",
                          "LineaMemo/ftSmallint/0/*", "CodigoArticulo/ftString/30", "Descripcion/ftMemo/10",
                          "NumeroPlano/ftString/30", "Version/ftString/6", "Cantidad/ftFloat/0", "Cantidad2/ftFloat/0",
                          "Precio/ftFloat/0", "Dto1/ftFloat/0", "Dto2/ftFloat/0", "Dto3/ftFloat/0", "Importe/ftFloat/0",
                          "PrecioNeto/ftFloat/0", "NumeroRegistro/ftInteger/0", "NuestroPedido/ftString/30"})
        c << QString::fromLatin1(d);
    return Script(QStringLiteral("Tabla Temporal 1"), c, QStringLiteral("CodigoProveedor;NumeroFactura;Linea;LineaMemo"));
}

// Joins the configured items in their configured order, one per line. With
// "Descripcion+GamaControl", the text "Eje" and the plan "G7" the result is "Eje", a line break
// and "Gama Control: G7". Items are compared exactly, so an unknown name, or one with spaces
// around it, adds nothing.
QString TfCCOMLFAC::DescripcionLinea(const QString &Configuracion, const QString &Descripcion,
                                     const QString &DescripcionAmpliada, const QString &GamaControl)
{
    const QStringList items = (Configuracion.trimmed().isEmpty() ? QStringLiteral("Descripcion+DescripcionAmpliada") : Configuracion)
                                  .split(u'+');
    // An empty extended text is replaced by the plain description only when the configuration does
    // not already ask for that one. With "DescripcionAmpliada" alone, an article "Eje" still
    // prints "Eje"; with both items it is not printed twice.
    const QString ampliada = !DescripcionAmpliada.isEmpty()                     ? DescripcionAmpliada
                             : items.contains(QStringLiteral("Descripcion")) ? QString()
                                                                              : Descripcion;
    QString texto;
    for (const QString &item : items) {
        if (item == QLatin1String("Descripcion"))
            texto += Descripcion + kCRLF;
        else if (item == QLatin1String("DescripcionAmpliada"))
            texto += ampliada + kCRLF;
        else if (item == QLatin1String("GamaControl") && !GamaControl.isEmpty())
            texto += QStringLiteral("Gama Control: ") + GamaControl + kCRLF;
    }
    // Takes off just the break that the last item added; breaks between items stay. With no item
    // recognised the text is empty and is returned as it is.
    return texto.endsWith(kCRLF) ? texto.chopped(kCRLF.size()) : texto;
}

// Reads the invoices of the supplier and date ranges with one query, skips those outside the
// number range, and for each one left writes its lines first and its header afterwards. The header
// comes second because the carrier, packages and weights are taken from the receipt that
// GenerarLineasFactura returns. Both temporary tables are emptied at the start, so a run that
// finds nothing leaves them empty.
void TfCCOMLFAC::GenerarFacturas(TfGENELIMP &Motor)
{
    TKRMTable *cab = Motor.Temporal;
    cab->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // The ranges were checked: integers and dates reach the statement as such.
    const auto fecha = [](const TEdit *e) {
        // The text goes into the statement with no quotes added around it, so the conversion has
        // to return a complete SQL date literal.
        return ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(e->Text().trimmed())), QString());
    };
    const std::unique_ptr<TKRMQuery> facturas =
        Consulta(QStringLiteral("SELECT * FROM FACTURAC WHERE CodigoProveedor >= ") + QString::number(ConvertirTextoEnEntero(DesdeProveedor->Text().trimmed()))
                 + QStringLiteral(" AND CodigoProveedor <= ") + QString::number(ConvertirTextoEnEntero(HastaProveedor->Text().trimmed()))
                 + QStringLiteral(" AND Fecha >= ") + fecha(DesdeFecha) + QStringLiteral(" AND Fecha <= ") + fecha(HastaFecha)
                 + QStringLiteral(" ORDER BY CodigoProveedor, NumeroFactura"));
    if (!facturas) return;
    const QString desde = DesdeFactura->Text(), hasta = HastaFactura->Text();
    // Cleared before the loop, since a cancel left from an earlier run would end this one at its
    // first invoice.
    ListadoCancelado = false;
    for (; !facturas->Eof(); facturas->Next()) {
        // Lets the window handle a click on cancel, which is looked at straight after. As the test
        // comes before any row of the invoice is written, a cancelled run holds whole invoices:
        // lines and header of each one already done.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const QString numero = Texto(*facturas, "NumeroFactura");
        // Invoice numbers compare as texts, by character codes.
        if (QString::compare(numero, desde) < 0 || QString::compare(numero, hasta) > 0) continue;
        const int proveedor = facturas->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        // Zero here means that the invoice has no receipt to take transport data from, and the
        // block further down is skipped.
        const int registro = GenerarLineasFactura(Motor, proveedor, numero);

        cab->Append();
        Copiar(cab, facturas.get(),
               {"CodigoProveedor", "NumeroFactura", "Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia",
                "Pais", "CIF", "CodigoFPago", "CodigoMoneda", "Cambio", "DtoPPago", "ImporteDtoPPago", "RgoFinanciacion",
                "ImporteRgoFinanciacion", "DtoComercial", "ImporteDtoComercial", "DtoEspecial", "ImporteDtoEspecial",
                "ImporteEmbalaje", "TipoPortes", "ImportePortes", "ImporteAnticipo", "ImporteBruto", "BaseImponible1",
                "BaseImponible2", "BaseImponible3", "ImporteIVA1", "ImporteIVA2", "ImporteIVA3", "ImporteRgo1", "ImporteRgo2",
                "ImporteRgo3", "TotalFactura", "CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta",
                "CodigoSWIFT", "CodigoIBAN", "PorcentajeRetencionIRPF", "ImporteRetencionIRPF"});
        // Written apart from the copied list because the source field is Fecha while the printed
        // column is FechaFactura.
        Escribir(cab, QStringLiteral("FechaFactura"), facturas->FieldByName(QStringLiteral("Fecha"))->Value());
        Escribir(cab, QStringLiteral("NumeroCopias"), Variant(1));
        for (int i = 1; i <= 3; ++i)
            for (const QString &tipo : {QStringLiteral("PorcentajeIVA"), QStringLiteral("PorcentajeRgo")}) {
                // A rate of 21 is stored as "21%" and a rate of 0 as an empty text, so unused tax
                // slots print blank instead of as zero.
                const double p = facturas->FieldByName(tipo + QString::number(i))->AsFloat();
                EscribirTexto(cab, tipo + QString::number(i), p != 0 ? FloatToStr(p) + u'%' : QString());
            }
        // A payment code without a row in FPAGO leaves the description unwritten and the invoice
        // is still listed; the currency and the bank below are treated alike.
        const std::unique_ptr<TKRMQuery> fpago = Consulta(QStringLiteral("SELECT Descripcion FROM FPAGO WHERE Codigo = ")
                                                          + QString::number(facturas->FieldByName(QStringLiteral("CodigoFPago"))->AsInteger()));
        if (fpago && !fpago->Eof()) EscribirTexto(cab, QStringLiteral("DescripcionFPago"), Texto(*fpago, "Descripcion"));
        const std::unique_ptr<TKRMQuery> moneda = Consulta(QStringLiteral("SELECT Descripcion, Abreviatura FROM MONEDA WHERE Codigo = ")
                                                           + QString::number(facturas->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger()));
        if (moneda && !moneda->Eof()) {
            EscribirTexto(cab, QStringLiteral("DescripcionMoneda"), Texto(*moneda, "Descripcion"));
            EscribirTexto(cab, QStringLiteral("AbreviaturaMoneda"), Texto(*moneda, "Abreviatura"));
        }
        // The receipt of the invoice's last line; none for an invoice without lines.
        if (registro != 0) {
            // The outer join keeps the packages and weights of a receipt whose carrier code has no
            // row in TRANSPRT; only the carrier's name is then empty.
            const std::unique_ptr<TKRMQuery> e = Consulta(
                QStringLiteral("SELECT E.CodigoTransporte, E.NuestroPedido, E.TipoEmbalaje, E.NumeroBultos, E.PesoNeto, E.PesoBruto, "
                               "T.Nombre AS NombreTransporte FROM ENTRADA E LEFT OUTER JOIN TRANSPRT T ON T.Codigo = E.CodigoTransporte "
                               "WHERE E.NumeroRegistro = ")
                + QString::number(registro));
            if (e && !e->Eof()) {
                Copiar(cab, e.get(), {"CodigoTransporte", "NuestroPedido", "TipoEmbalaje", "NumeroBultos", "PesoNeto", "PesoBruto"});
                EscribirTexto(cab, QStringLiteral("NombreTransporte"), Texto(*e, "NombreTransporte"));
            }
        }
        // The two bank codes are texts, so they go through almacen::Literal, unlike the integers
        // joined directly into the other statements.
        const std::unique_ptr<TKRMQuery> entidad = Consulta(
            QStringLiteral("SELECT NombreEntidad, NombreSucursal FROM ENTIDAD WHERE CodigoEntidad = ")
            + almacen::Literal(Texto(*facturas, "CodigoEntidad")) + QStringLiteral(" AND CodigoSucursal = ")
            + almacen::Literal(Texto(*facturas, "CodigoSucursal")));
        if (entidad && !entidad->Eof()) {
            EscribirTexto(cab, QStringLiteral("NombreEntidad"), Texto(*entidad, "NombreEntidad"));
            EscribirTexto(cab, QStringLiteral("NombreSucursal"), Texto(*entidad, "NombreSucursal"));
        }
        // The due dates: the bills of the invoice's fiscal year and accounting document.
        const std::unique_ptr<TKRMQuery> pagos = Consulta(
            QStringLiteral("SELECT FechaVencimiento, Importe FROM PAGO WHERE Ejercicio = ")
            + QString::number(facturas->FieldByName(QStringLiteral("Ejercicio"))->AsInteger()) + QStringLiteral(" AND NumeroEfecto = ")
            + QString::number(facturas->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger())
            + QStringLiteral(" ORDER BY Ejercicio, NumeroEfecto, NumeroOrden"));
        // Past six bills the sixth slot holds the sum of the bills from the sixth on: the bills
        // add up to the total less any withholding, never to the total itself.
        int n = 0;
        // With eight bills of 100, slots one to five hold 100 each, this sum reaches 300 with
        // bills six, seven and eight, and after the loop the sixth slot becomes " + 3 Vto(s)" with
        // 300, since n - 5 is 3.
        double desdeElSexto = 0;
        for (; pagos && !pagos->Eof(); pagos->Next()) {
            ++n;
            const double importe = pagos->FieldByName(QStringLiteral("Importe"))->AsFloat();
            const QString fechaVto = DateToStr(pagos->FieldByName(QStringLiteral("FechaVencimiento"))->AsDateTime());
            // The sum starts at the sixth bill itself. With exactly six bills it is not used: the
            // slot keeps that bill's own date and amount.
            if (n >= kVencimientos) desdeElSexto += importe;
            if (n > kVencimientos) continue;
            // The first date stands alone; the later ones carry their number, as in "Vto.2º : "
            // followed by the date.
            Escribir(cab, QStringLiteral("FechaVto%1").arg(n),
                     Variant(n == 1 ? fechaVto : QStringLiteral("Vto.%1º : ").arg(n) + fechaVto));
            Escribir(cab, QStringLiteral("ImporteVto%1").arg(n), Variant(importe));
        }
        // The number of bills is known only once the loop has ended, so the sixth slot, already
        // filled with its own bill, is overwritten here.
        if (n > kVencimientos) {
            Escribir(cab, QStringLiteral("FechaVto6"), Variant(QStringLiteral(" + %1 Vto(s)").arg(n - 5)));
            const int moneda = facturas->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
            const int decimales = ModuloDatos ? ModuloDatos->DecimalesMoneda(moneda) : DecimalesMonedaBase;
            // Adding doubles can leave tiny remainders, so the sum is rounded to the decimals of
            // the invoice's currency, or to the base number of decimals when there is no data
            // module.
            Escribir(cab, QStringLiteral("ImporteVto6"), Variant(RedondearDecimales(decimales, desdeElSexto)));
        }
        cab->Post();
    }
}

// Walks the receipt lines of the invoice and numbers every row it writes, separators and details
// alike, with the single counter c. Receipt 120 with two lines of order 45 gives row 1 "REGISTRO:
// 120 DEL: ..." with its date, row 2 "N/PEDIDO: 45", and rows 3 and 4 with the details. The
// previous receipt and reference are remembered to notice where a new group begins.
int TfCCOMLFAC::GenerarLineasFactura(TfGENELIMP &Motor, int CodigoProveedor, const QString &NumeroFactura)
{
    TKRMTable *lin = Motor.LTemporal;
    // The order matters: lines of one receipt must be adjacent or its separator would repeat, and
    // the value returned is the receipt of the last line read, thus the highest number.
    const std::unique_ptr<TKRMQuery> lineas =
        Consulta(QStringLiteral("SELECT * FROM LENTRADA WHERE CodigoProveedor = ") + QString::number(CodigoProveedor)
                 + QStringLiteral(" AND NumeroFactura = ") + almacen::Literal(NumeroFactura)
                 + QStringLiteral(" ORDER BY NumeroRegistro, Linea"));
    if (!lineas) return 0;
    const QString configuracion = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 CfgDescripcionFacturaC FROM PARACCOM"));
    int c = 1, registroAnterior = 0;
    // Starts empty, so lines without any order reference at the top of the invoice get no
    // reference separator.
    QString referenciaAnterior;
    const auto separador = [&](const QString &texto) {
        try {
            lin->Append();
            Escribir(lin, QStringLiteral("CodigoProveedor"), Variant(CodigoProveedor));
            Escribir(lin, QStringLiteral("NumeroFactura"), Variant(NumeroFactura));
            Escribir(lin, QStringLiteral("Linea"), Variant(c));
            Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
            Escribir(lin, QStringLiteral("Descripcion"), Variant(texto));
            lin->Post();
        } catch (const std::exception &) {
            // Drops the half-written row so that the table is free for the next Append; a
            // separator that fails does not stop the detail lines. Its number is used up all the
            // same, which leaves a gap but never a duplicate.
            lin->Cancel();
        }
        ++c;
    };
    for (; !lineas->Eof(); lineas->Next()) {
        const int registro = lineas->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        const int pedido = lineas->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger();
        const std::unique_ptr<TKRMQuery> entrada = Consulta(
            QStringLiteral("SELECT Fecha, NuestroPedido FROM ENTRADA WHERE NumeroRegistro = ") + QString::number(registro));
        const bool hayEntrada = entrada && !entrada->Eof();
        // 1. The order reference.
        QString referencia;
        // The order number of the line counts only if PEDIDOC holds it. Otherwise the reference
        // text of the receipt is used, and with no receipt row the reference stays empty.
        if (!almacen::PrimerValor(QStringLiteral("SELECT NumeroPedido FROM PEDIDOC WHERE NumeroPedido = ") + QString::number(pedido))
                 .isEmpty())
            referencia = QString::number(pedido);
        else if (hayEntrada)
            referencia = Texto(*entrada, "NuestroPedido");
        // 2 and 3. The separators.
        if (registro != registroAnterior && hayEntrada)
            separador(QStringLiteral("REGISTRO: ") + QString::number(registro) + QStringLiteral(" DEL: ")
                      + DateToStr(entrada->FieldByName(QStringLiteral("Fecha"))->AsDateTime()));
        // The comparison carries on across receipts: when two receipts in a row serve the same
        // order, the second gets its own receipt row but no new reference row.
        if (referencia != referenciaAnterior) separador(QStringLiteral("N/PEDIDO: ") + referencia);
        // 4. The detail row.
        const QString articulo = Texto(*lineas, "CodigoArticulo");
        const std::unique_ptr<TKRMQuery> a = Consulta(
            QStringLiteral("SELECT NumeroPlano, Version, CodigoGama FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo));
        const bool hayArticulo = a && !a->Eof();
        // The control plan: the operation's of an "OF:" reference, else the article's.
        QString gama = hayArticulo ? Texto(*a, "CodigoGama").trimmed() : QString();
        // For such a reference the operation's plan replaces the article's even when it is empty.
        // The operation is found by two parts of the article code, the order number after OF and
        // the sequence after SEC.
        if (EsReferenciaOF(articulo))
            gama = almacen::PrimerValor(QStringLiteral("SELECT CodigoGama FROM OORDEN WHERE NumeroOrden = ")
                                        + QString::number(ConvertirTextoEnEntero(ObtenerParteReferencia(QStringLiteral("OF"), articulo)))
                                        + QStringLiteral(" AND NumeroSecuencia = ")
                                        + QString::number(ConvertirTextoEnEntero(ObtenerParteReferencia(QStringLiteral("SEC"), articulo))))
                       .trimmed();
        lin->Append();
        Escribir(lin, QStringLiteral("CodigoProveedor"), Variant(CodigoProveedor));
        Escribir(lin, QStringLiteral("NumeroFactura"), Variant(NumeroFactura));
        Escribir(lin, QStringLiteral("Linea"), Variant(c));
        Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
        Escribir(lin, QStringLiteral("CodigoArticulo"), Variant(articulo));
        Escribir(lin, QStringLiteral("Descripcion"),
                 Variant(DescripcionLinea(configuracion, Texto(*lineas, "Descripcion"), Texto(*lineas, "DescripcionAmpliada"),
                                          gama)));
        // A code that is not in ARTICULO, such as a free-text line, leaves drawing number and
        // version unwritten.
        if (hayArticulo) Copiar(lin, a.get(), {"NumeroPlano", "Version"});
        Copiar(lin, lineas.get(), {"Cantidad", "Cantidad2", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "NumeroRegistro"});
        const double cantidad = lineas->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        // Net price per unit after discounts: an amount of 90 for 10 units gives 9. A quantity of
        // 0 gives infinity or not-a-number in floating point, with no exception, and the test
        // below stores 0 instead.
        const double neto = lineas->FieldByName(QStringLiteral("Importe"))->AsFloat() / cantidad;
        Escribir(lin, QStringLiteral("PrecioNeto"), Variant(std::isfinite(neto) ? neto : 0.0));
        EscribirTexto(lin, QStringLiteral("NuestroPedido"), referencia);
        lin->Post();
        // 5.
        registroAnterior = registro;
        referenciaAnterior = referencia;
        ++c;
    }
    return registroAnterior;
}
