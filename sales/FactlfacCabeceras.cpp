// TfFACTLFAC: the engine's Temporal, one header row per selected invoice (its address
// block, customer, agent, payment and currency names, the first delivery note's transport
// data, the notes' packages and weights, discounts, taxes and totals valued by the listing's
// percentage and currency, up to sixteen due dates, the bank block, eco tax, cash, works
// retention and the fiscal identifiers), each followed by its lines. A print list selects
// invoices only as the whole numbers it holds. When an invoice's bills cannot be read, its
// row is dropped, the failure reported and the listing ends there: the rows built before it
// print.
#include "sales/Factlfac.h"

#include "sales/FactlfacValores.h"
#include "sales/FilasImpresionVenta.h"
#include "sales/Factmodu.h"
#include "sales/TotalesFacturaObra.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "fiscal/MDTicketBAI.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

#include <QCoreApplication>
#include <QStringList>


using namespace valoreslistado;
using namespace factlfac;

namespace factlfaccabeceras {

// Item i of a record look-up's answer as text (an answer of one value is that value).
QString ElementoValores(const Variant &Valores, int i)
{
    // An index past the end, a null element or an empty one gives an empty string, so a failed
    // look-up (a Variant never assigned) reads the same as blank data. A single value answers
    // index 0 alone: with "NombreEntidad" as the whole answer, index 1 is empty.
    if (Valores.isArray()) return i < Valores.count() && !Valores[i].isNullOrEmpty() ? Valores[i].toString() : QString();
    return i == 0 && !Valores.isNullOrEmpty() ? Valores.toString() : QString();
}

// Opens a query of the form on a statement; false when it does not open.
bool AbrirConsultaFactura(TKRMQuery *Consulta, const QString &Sentencia, const QString &Modo = QStringLiteral("Open,Silencio"))
{
    // The query is closed before its text changes, because the form reuses the same query objects
    // for invoice after invoice.
    Consulta->Close();
    Consulta->SetSQLText(Sentencia);
    try {
        // True means the statement opened, not that it found rows, so callers test Eof as well. An
        // exception is turned into false here, which lets the header go on with the optional data
        // left blank.
        return TModuloDatos::EjecutarQuery(Consulta, Modo) && Consulta->Active();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace factlfaccabeceras

using namespace factlfaccabeceras;

// Motor must already point to the engine of the run, with both of its tables created, since they
// are used here without a check. The method builds one SELECT on the invoices, walks the rows that
// pass the emission filter and, for each, writes the header first and its lines after it.
void TfFACTLFAC::CrearTablasImpresionFacturas()
{
    TKRMTable *cab = Motor->Temporal;
    const QString opciones = ListadoFacturasOpciones;
    const QString tablaFactura = NombreTablaListado(opciones, QStringLiteral("TablaFactura="), QStringLiteral("FACTURA"));

    // 1. The selection.
    QString sentencia;
    QList<int> lista;
    if (!NumerosListaImpresion(lista)) {
        // A line that is not a whole number: warned, nothing is listed.
        cab->EmptyTable();
        // Both tables are emptied on this early exit too, so rows left from an earlier fill are
        // not printed.
        Motor->LTemporal->EmptyTable();
        return;
    }
    if (!lista.isEmpty()) {
        QStringList numeros;
        for (int n : lista) numeros << QString::number(n);
        sentencia = QStringLiteral("SELECT * FROM ") + tablaFactura + QStringLiteral("  WHERE NumeroFactura IN (") + numeros.join(u',') + u')';
    } else {
        // One entry per pair of boxes: column, lower bound, upper bound and the type by which the
        // bounds are turned into SQL. A new range needs one more entry here, and its text must be
        // a complete condition, because the results are joined with AND as they come.
        const struct
        {
            const char *campo;
            TEdit *desde, *hasta;
            const char *tipo;
        } rangos[] = {{"NumeroFactura", DesdeFactura, HastaFactura, "ftInteger"},
                      {"CodigoCliente", DesdeCliente, HastaCliente, "ftInteger"},
                      {"CodigoAgente", DesdeAgente, HastaAgente, "ftInteger"},
                      {"CodigoResponsableCuenta", DesdeResponsableCuenta, HastaResponsableCuenta, "ftInteger"},
                      {"CodigoFPago", DesdeFPago, HastaFPago, "ftInteger"},
                      {"Fecha", DesdeFecha, HastaFecha, "ftDateTime"}};
        QStringList condiciones;
        for (const auto &r : rangos)
            condiciones << ConstruirFiltroRango(QString::fromLatin1(r.campo), r.desde->text(), r.hasta->text(), QString::fromLatin1(r.tipo));
        sentencia = QStringLiteral("SELECT * FROM ") + tablaFactura + QStringLiteral("  WHERE ") + condiciones.join(QStringLiteral(" AND "));
    }
    Factura->Close();
    Factura->SetSQLText(sentencia);
    // The exception is swallowed because the outcome is read from Active() below. A selection that
    // does not open still empties both tables before returning, so the run ends with nothing to
    // print.
    try {
        TModuloDatos::EjecutarQuery(Factura, QStringLiteral("Open"));
    } catch (const std::exception &) {
    }
    cab->EmptyTable();
    Motor->LTemporal->EmptyTable();
    if (!Factura->Active()) return;
    // From here First and Next skip the invoices that FacturaFilterRecord rejects, so the loop
    // needs no emission test of its own.
    Factura->SetFiltered(true);
    // The filter goes off however the build ends.
    struct TFiltroFacturas
    {
        TKRMQuery *Consulta;
        ~TFiltroFacturas()
        {
            // Destructors are noexcept by default, and this one may run while another exception is
            // unwinding; an exception leaving it would end the program, so it is caught here.
            try {
                Consulta->SetFiltered(false);
            } catch (const std::exception &) {
            }
        }
    } filtro{Factura};
    Factura->First();
    // The flag is lowered before the loop because a cancel from an earlier run would otherwise
    // stop this one at its first invoice.
    ListadoCancelado = false;

    // 2. One row per accepted invoice.
    for (; !Factura->Eof(); Factura->Next()) {
        // Pending window events run here, which gives a handler the chance to raise
        // ListadoCancelado. The test comes right after and before the next header, so a cancel
        // falls between invoices and the rows already built keep their lines.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        // The header changes this flag only when the customer's instructions mention it. Without
        // the reset, one customer's "SI" would carry over to the next invoices.
        DetallarRutaEnFactura = false;
        // The header goes first because it also prepares what belongs to the lines: it opens
        // LAlbaran and LFactrob on this invoice and sets CfgLineasAlternativasFactura and
        // DetallarRutaEnFactura. A false result ends the whole listing, not just this invoice.
        if (!GenerarCabeceraFactura()) break;
        // 12.
        if (AgruparAlbaranEnLinea->isChecked()) GenerarLineasAgrupadasPorAlbaran();
        else GenerarLineasFactura();
    }
}

// Works on the current row of Factura: appends a row to Temporal, fills it step by step, posts it,
// and reopens it for the fiscal identifiers. False is returned solely for bills that cannot be
// read; other missing data leaves its columns blank or at zero. A packaging contribution that is
// configured but cannot be calculated leaves by exception instead.
bool TfFACTLFAC::GenerarCabeceraFactura()
{
    TKRMTable *cab = Motor->Temporal;
    const QString opciones = ListadoFacturasOpciones;
    const QString valorTablaLineas = ValorOpcionListado(opciones, QStringLiteral("TablaLAlbaran="));
    // "Memo" is not a table name but a mode: the lines are then taken from LALBARAN by
    // NumeroFacturaProvisional instead of NumeroFactura. The line query, the eco tax sum and the
    // TicketBAI call each branch on it and must stay in agreement.
    const bool memo = valorTablaLineas == QLatin1String("Memo");
    const QString tablaLineas = NombreTablaListado(opciones, QStringLiteral("TablaLAlbaran="), QStringLiteral("LALBARAN"));
    const bool provisional = opciones.contains(QLatin1String("Provisional"));
    const int numero = Factura->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
    const QString numeroTexto = QString::number(numero);
    const int cliente = Factura->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const double cambio = Factura->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    const double totalFactura = Factura->FieldByName(QStringLiteral("TotalFactura"))->AsFloat();
    const bool original = EnMonedaOriginal->isChecked();
    const QString porcentaje = PorcentajeImportes->text();
    // The amounts of the header and its due dates go through this one function, so that the
    // percentage and the currency choice affect them alike and the printed due dates can add up to
    // the printed total.
    const auto valorado = [&](double v) { return ValoradoListado(v, porcentaje, original, cambio); };
    const auto importe = [&](const char *c) { return Factura->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    // The code passes through an integer before it becomes text, which is what lets it be appended
    // to a statement without quotes.
    const auto codigo = [&](const char *c) { return QString::number(Factura->FieldByName(QString::fromLatin1(c))->AsInteger()); };
    // The key is appended unquoted, so pass only text made from an integer, as codigo and
    // QString::number give.
    const auto nombre = [](const char *campo, const char *tabla, const QString &clave) {
        return PrimerValorListado(QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ").arg(QLatin1String(campo), QLatin1String(tabla)) + clave);
    };

    // The row stays open from here to the Post of step 10. An exit added in between must Cancel it
    // first, as the two existing ones do.
    cab->Append();
    // Number, copies, dates.
    Escribir(cab, QStringLiteral("NumeroFactura"), Variant(numero));
    const QString textoCopias = NumeroCopias->currentText();
    bool copiasNumero = false;
    const int copias = textoCopias.trimmed().toInt(&copiasNumero);
    // "3" gives 3 copies. Text that is not a number, such as "Por Cliente", gives 1 for now; step
    // 4 replaces it when the customer's record exists.
    Escribir(cab, QStringLiteral("NumeroCopias"), Variant(copiasNumero ? copias : 1));
    Escribir(cab, QStringLiteral("FechaFactura"), Factura->FieldByName(QStringLiteral("Fecha"))->Value());
    // Without the invoicing module the operation date stays empty. The options are handed over
    // only when they name another line table; otherwise an empty text is passed.
    if (MDFacturacion)
        Escribir(cab, QStringLiteral("FechaOperacion"),
                 Variant::fromDateTime(MDFacturacion->FechaUltimaOperacion(numero, opciones.contains(QLatin1String("TablaLAlbaran="))
                                                                                        ? opciones
                                                                                        : QString())));
    // Customer name and address; 3. the address block.
    Copiar(cab, Factura, {"CodigoCliente", "Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"});
    const auto parte = [&](const char *c) { return TextoCampo(Factura, QString::fromLatin1(c)); };
    // The block is composed from the name and address stored in the invoice, not from the
    // customer's record, so a later change of address does not alter it.
    const QString membrete = filasimpresion::Membrete(parte("Nombre"), parte("RazonSocial"), parte("Direccion"), parte("CodigoPostal"),
                                                      parte("Poblacion"), parte("Provincia"), parte("Pais"));
    Escribir(cab, QStringLiteral("Membrete"), Variant(membrete));
    Copiar(cab, Factura, {"CIF"});

    // 4. Customer data and instructions.
    CfgLineasAlternativasFactura = ParametroFacturacionListado("LineasAlternativasFactura");
    // For a customer without a record the row keeps the defaults set so far: the general
    // LineasAlternativasFactura, one copy where the box holds no number, and DetallarRutaEnFactura
    // false.
    if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), QString::number(cliente), QString())) {
        Variant datos;
        try {
            datos = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("CLIENTE"), QString::number(cliente),
                                                       QStringLiteral("CIF;CopiasFactura;CodigoProveedor"));
        } catch (const std::exception &) {
        }
        // The indexes follow the order of the field list requested above: 1 is CopiasFactura and
        // 2, used below, is CodigoProveedor. Inserting a field in that list shifts them.
        const int copiasCliente = ConvertirTextoEnEntero(ElementoValores(datos, 1).trimmed());
        const QString instrucciones = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT Instrucciones FROM CLIENTE WHERE Codigo = ") + QString::number(cliente), QStringLiteral("Database"),
            QStringLiteral("Silenciosa"));
        if (textoCopias == QLatin1String("Por Cliente")) Escribir(cab, QStringLiteral("NumeroCopias"), Variant(copiasCliente));
        EscribirTexto(cab, QStringLiteral("CodigoProveedor"), ElementoValores(datos, 2));
        QString impreso = ObtenerValorParametro(QStringLiteral("ImpresoFactura"), instrucciones);
        // For a device such as "PDF:" plus a path, the customer's e-mail format replaces the paper
        // one outright; when the customer has none, the code becomes empty and does not fall back
        // to ImpresoFactura.
        if (ImpresoraIncondicional.left(3) == QLatin1String("PDF"))
            impreso = ObtenerValorParametro(QStringLiteral("ImpresoFacturaEMail"), instrucciones);
        EscribirTexto(cab, QStringLiteral("CodigoImpreso"), impreso);
        const QString alternativas = ObtenerValorParametro(QStringLiteral("LineasAlternativasFactura"), instrucciones);
        // An absent value and "Por Defecto" both keep the general parameter read at the start of
        // this step.
        if (!alternativas.isEmpty() && alternativas != QLatin1String("Por Defecto")) CfgLineasAlternativasFactura = alternativas;
        const QString ruta = ObtenerValorParametro(QStringLiteral("DetallarRutaEnFactura"), instrucciones);
        // Any text other than "SI" turns the detail off; an absent one leaves the value the caller
        // set.
        if (!ruta.isEmpty()) DetallarRutaEnFactura = ruta == QLatin1String("SI");
    }

    // 5. Names of agent, account manager, payment method and currency.
    Copiar(cab, Factura, {"CodigoAgente", "CodigoResponsableCuenta", "CodigoFPago", "CodigoMoneda", "Cambio"});
    EscribirTexto(cab, QStringLiteral("NombreAgente"), nombre("Nombre", "AGENTE", codigo("CodigoAgente")));
    EscribirTexto(cab, QStringLiteral("NombreResponsableCuenta"), nombre("Nombre", "RESPCTA", codigo("CodigoResponsableCuenta")));
    EscribirTexto(cab, QStringLiteral("DescripcionFPago"), nombre("Descripcion", "FPAGO", codigo("CodigoFPago")));
    // The currency name and abbreviation follow the same box as the amounts: the invoice's own
    // currency when it is checked, the base currency otherwise. Changing one without the other
    // would print figures under the wrong currency.
    EscribirTexto(cab, QStringLiteral("DescripcionMoneda"),
                  original ? nombre("Descripcion", "MONEDA", codigo("CodigoMoneda")) : DescripcionMonedaBase);
    EscribirTexto(cab, QStringLiteral("AbreviaturaMoneda"),
                  original ? nombre("Abreviatura", "MONEDA", codigo("CodigoMoneda")) : AbreviaturaMonedaBase);
    Copiar(cab, Factura, {"DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial"});
    // 6. Rates as text.
    for (const char *tasa : {"PorcentajeIVA1", "PorcentajeIVA2", "PorcentajeIVA3", "PorcentajeRgo1", "PorcentajeRgo2", "PorcentajeRgo3"}) {
        const TField *f = Factura->FieldByName(QString::fromLatin1(tasa));
        // A rate of zero leaves its column empty instead of printing "0%". A rate whose text is 21
        // is stored as "21%", so these columns hold text and not numbers.
        if (f->AsFloat() != 0) Escribir(cab, QString::fromLatin1(tasa), Variant(f->Text() + u'%'));
    }
    Copiar(cab, Factura, {"PorcentajeRetencionIRPF", "ImporteRetencionIRPF", "NumeroFacturaRectificada"});

    // 7. Works code and delivery notes.
    if (AbrirConsultaFactura(LFactrob,
              QStringLiteral("SELECT L.*, F.CodigoObra AS CodigoObraFactura FROM LFACTROB L  INNER JOIN FACTROB F      ON F.NumeroFactura = L.NumeroFactura  WHERE "
                             "F.NumeroFacturaReal <> 0     AND F.NumeroFacturaReal = ")
                  + numeroTexto + QStringLiteral("  ORDER BY L.NumeroFactura, L.Linea"))
        && !LFactrob->Eof()) {
        // FindField gives a null pointer for a column that is not in the result, where FieldByName
        // would raise an error, so the code works whether or not the line table has CodigoObra. A
        // failure here costs the works code and not the invoice.
        try {
            // The line's works code, or the works invoice's where the lines carry none.
            const TField *obra = LFactrob->FindField(QStringLiteral("CodigoObra"));
            if (!obra || obra->IsNull() || obra->AsString().trimmed().isEmpty()) obra = LFactrob->FindField(QStringLiteral("CodigoObraFactura"));
            if (obra) Escribir(cab, QStringLiteral("CodigoObra"), obra->Value());
        } catch (const std::exception &) {
        }
    }
    // Both orders end in note number and line, which keeps the lines of a note in sequence. If
    // note 7 is dated 10 May and note 9 is dated 3 May, the box puts 9 before 7; without it 7
    // comes first.
    const bool porFecha = OrdenarAlbaranesPorFecha->isChecked();
    // The join with ALBARAN is an inner one in both statements: a line whose delivery note is not
    // there is neither printed nor counted in the quantities below.
    if (memo)
        AbrirConsultaFactura(LAlbaran, QStringLiteral("SELECT L.*, A.Fecha   FROM LALBARAN L   JOIN ALBARAN A     ON L.NumeroAlbaran=A.NumeroAlbaran   "
                                       "WHERE L.NumeroFacturaProvisional = ")
                            + numeroTexto
                            + (porFecha ? QStringLiteral(" ORDER BY L.NumeroFacturaProvisional, A.Fecha, L.NumeroAlbaran, L.Linea")
                                        : QStringLiteral(" ORDER BY L.NumeroFacturaProvisional, L.NumeroAlbaran, L.Linea")),
              QStringLiteral("Open"));
    else
        AbrirConsultaFactura(LAlbaran, QStringLiteral("SELECT L.*, A.Fecha   FROM ") + tablaLineas
                            + QStringLiteral(" L   JOIN ALBARAN A     ON L.NumeroAlbaran=A.NumeroAlbaran   WHERE L.NumeroFactura = ")
                            + numeroTexto
                            + (porFecha ? QStringLiteral(" ORDER BY L.NumeroFactura, A.Fecha, L.NumeroAlbaran, L.Linea")
                                        : QStringLiteral(" ORDER BY L.NumeroFactura, L.NumeroAlbaran, L.Linea")),
              QStringLiteral("Open"));
    // Bof and Eof hold together just when the result is empty. A query that did not open is
    // treated the same way, and the header is still built, with zero quantities.
    const bool hayLineas = LAlbaran->Active() && !(LAlbaran->Bof() && LAlbaran->Eof());
    if (hayLineas) {
        LAlbaran->First();
        // The first note depends on the order chosen above: with the date order it is the earliest
        // one, and its transport, packaging and remarks stand for the whole invoice.
        const QString primerAlbaran = QString::number(LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger());
        if (AbrirConsultaFactura(Albaran, QStringLiteral("SELECT * FROM ALBARAN   WHERE NumeroAlbaran = ") + primerAlbaran
                               + QStringLiteral("  ORDER BY NumeroAlbaran"))
            && !Albaran->Eof()) {
            Copiar(cab, Albaran, {"CodigoTransporte", "TipoPortes", "SuPedido", "TipoEmbalaje", "Observaciones", "NumeroAlbaran", "Incoterms",
                                  "CodigoDireccionEnvio"});
            EscribirTexto(cab, QStringLiteral("NombreTransporte"),
                          nombre("Nombre", "TRANSPRT", QString::number(Albaran->FieldByName(QStringLiteral("CodigoTransporte"))->AsInteger())));
            const QString observaciones = TextoCampo(Albaran, QStringLiteral("Observaciones"));
            EscribirTexto(cab, QStringLiteral("ObservacionesAlbaran"),
                          TModuloDatos::ExtraerAviso(QStringLiteral("Observaciones de Albarán="), observaciones));
            EscribirTexto(cab, QStringLiteral("ObservacionesFactura"),
                          TModuloDatos::ExtraerAviso(QStringLiteral("Observaciones de Factura="), observaciones));
            Escribir(cab, QStringLiteral("FechaAlbaran"), Albaran->FieldByName(QStringLiteral("Fecha"))->Value());
            // This reads the first line's value, so it must stay ahead of the summing loop, which
            // leaves LAlbaran at its end.
            Escribir(cab, QStringLiteral("PrimerNumeroRegistro"), LAlbaran->FieldByName(QStringLiteral("NumeroRegistro"))->Value());
        }
    }
    QStringList albaranes;
    double cantidad = 0, cantidad2 = 0;
    if (hayLineas)
        for (LAlbaran->First(); !LAlbaran->Eof(); LAlbaran->Next()) {
            const QString n = QString::number(LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger());
            // Each note is kept once however many lines it has. Lines of notes 7, 7 and 9 give the
            // list 7, 9, so the packages and weights of note 7, stored per note, are not added
            // twice.
            if (!albaranes.contains(n)) albaranes << n;
            cantidad += LAlbaran->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
            cantidad2 += LAlbaran->FieldByName(QStringLiteral("Cantidad2"))->AsFloat();
        }
    // The sort is by text, so "10" comes before "9". That has no effect on the result, as the list
    // serves only to add up the notes.
    albaranes.sort();
    Escribir(cab, QStringLiteral("TotalCantidad"), Variant(cantidad));
    Escribir(cab, QStringLiteral("TotalCantidad2"), Variant(cantidad2));
    // Without notes the three columns stay empty, while the two quantities above are written as
    // zero.
    if (!albaranes.isEmpty()) {
        double bultos = 0, neto = 0, bruto = 0;
        // This reuses the Albaran query and leaves it on the last note read, so whatever is needed
        // from the first note has to be copied before this point. A note that cannot be read adds
        // nothing.
        for (const QString &n : albaranes)
            if (AbrirConsultaFactura(Albaran, QStringLiteral("SELECT * FROM ALBARAN  WHERE NumeroAlbaran = ") + n + QStringLiteral(" ORDER BY NumeroAlbaran"))
                && !Albaran->Eof()) {
                bultos += Albaran->FieldByName(QStringLiteral("NumeroBultos"))->AsFloat();
                neto += Albaran->FieldByName(QStringLiteral("PesoNeto"))->AsFloat();
                bruto += Albaran->FieldByName(QStringLiteral("PesoBruto"))->AsFloat();
            }
        Escribir(cab, QStringLiteral("NumeroBultos"), Variant(bultos));
        Escribir(cab, QStringLiteral("PesoNeto"), Variant(neto));
        Escribir(cab, QStringLiteral("PesoBruto"), Variant(bruto));
    }

    // 8. Valued amounts.
    for (const char *c : {"ImporteEmbalaje", "ImportePortes", "Seguros", "Fletes", "ImporteAnticipo", "ImporteDtoComercial",
                          "ImporteDtoEspecial", "ImporteDtoPPago", "ImporteRgoFinanciacion", "ImporteBruto", "BaseImponible1",
                          "BaseImponible2", "BaseImponible3", "ImporteIVA1", "ImporteIVA2", "ImporteIVA3", "ImporteRgo1", "ImporteRgo2",
                          "ImporteRgo3", "TotalFactura"})
        Escribir(cab, QString::fromLatin1(c), Variant(valorado(importe(c))));
    // With the original-currency box checked, the percentage is applied first and the result is
    // converted at the invoice's exchange rate. Without it, the figure is the same as the
    // TotalFactura column.
    Escribir(cab, QStringLiteral("TotalFacturaMonedaBase"),
             Variant(original && ModuloDatos ? ModuloDatos->ValorAlCambio(EscaladoListado(totalFactura, porcentaje), cambio, QString())
                                             : valorado(totalFactura)));

    // 9. Bank block and due dates.
    QString domiciliacion, vencimientos;
    // If the payment method has no record, both texts stay empty and neither the bank block nor
    // the due dates are filled.
    if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("FPAGO"), codigo("CodigoFPago"), QString())) {
        Variant fp;
        try {
            fp = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("FPAGO"), codigo("CodigoFPago"),
                                                   QStringLiteral("DomiciliacionFactura;VencimientosFactura"));
        } catch (const std::exception &) {
        }
        domiciliacion = ElementoValores(fp, 0);
        // A provisional invoice is forced to "NO", whatever its payment method says, so its due
        // dates are not looked up.
        vencimientos = provisional ? QStringLiteral("NO") : ElementoValores(fp, 1);
    }
    // "SI" prints the account stored in the invoice. ModuloDatos needs no check here, because
    // domiciliacion can be "SI" only if the guarded block above has run. If the bank is not found,
    // its names are blank but the account codes are still copied.
    if (domiciliacion == QLatin1String("SI")) {
        Variant entidad;
        try {
            // The key of ENTIDAD has two parts, bank and branch, passed as one text separated by a
            // semicolon.
            entidad = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ENTIDAD"),
                                                        TextoCampo(Factura, QStringLiteral("CodigoEntidad")) + u';'
                                                            + TextoCampo(Factura, QStringLiteral("CodigoSucursal")),
                                                        QStringLiteral("NombreEntidad;NombreSucursal;Poblacion"));
        } catch (const std::exception &) {
        }
        EscribirTexto(cab, QStringLiteral("NombreEntidad"), ElementoValores(entidad, 0));
        EscribirTexto(cab, QStringLiteral("NombreSucursal"), ElementoValores(entidad, 1));
        EscribirTexto(cab, QStringLiteral("PoblacionSucursal"), ElementoValores(entidad, 2));
        Copiar(cab, Factura, {"CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta", "CodigoIBAN", "CodigoSWIFT"});
    }
    // Without the bills module or its open parameters this is empty, which counts as neither "SI"
    // nor "NO" in the two tests that use it: a negative invoice then looks in PAGO and keeps the
    // sign of its due dates.
    const QString gestionNegativos = MDEfectos && MDEfectos->Parametros && MDEfectos->Parametros->Active()
                                         ? MDEfectos->Parametros->FieldByName(QStringLiteral("GestionEfectosNegativos"))->AsString()
                                         : QString();
    // "I" needs the bills even when no due dates are printed, because the bank comes from the
    // first of them. The provisional test is repeated because "I" is not cleared for such
    // invoices.
    if ((vencimientos == QLatin1String("SI") || domiciliacion == QLatin1String("I")) && !provisional) {
        // A total of -120 is looked up in PAGO, unless the parameter is "SI", in which case it
        // stays in COBRO like a positive one.
        const bool pago = totalFactura < 0 && gestionNegativos != QLatin1String("SI");
        const int ejercicio = MDContabilidad ? MDContabilidad->GetEjercicio(Factura->FieldByName(QStringLiteral("Fecha"))->AsDateTime()) : 0;
        Efecto->Close();
        // The database is chosen from the invoice's accounting company. It has to be set while the
        // query is closed and before the statement opens, or the bills would be looked up in the
        // wrong one.
        if (fGENEINIC) fGENEINIC->AsignarDatabaseNameAlternativo(Efecto, Factura->FieldByName(QStringLiteral("EmpresaContable"))->AsInteger());
        // Only a query that fails to open ends here; an invoice with no bills opens an empty
        // result and goes on with blank due dates.
        if (!AbrirConsultaFactura(Efecto,
                   QStringLiteral("SELECT * FROM ") + (pago ? QStringLiteral("PAGO") : QStringLiteral("COBRO"))
                       + QStringLiteral(" WHERE Ejercicio = ") + QString::number(ejercicio) + QStringLiteral(" AND NumeroEfecto = ")
                       + numeroTexto + (pago ? QStringLiteral(" AND NumeroOrden >= 100") : QStringLiteral(" AND NumeroOrden <= 100")),
                   QStringLiteral("Open"))) {
            // The invoice cannot be completed: its row goes, the ones before it print.
            cab->Cancel();
            MensajeSegunSilencio(QStringLiteral("¡No se han podido leer los vencimientos de la Factura ") + numeroTexto
                                 + QStringLiteral("! Se imprimen las facturas anteriores."));
            return false;
        }
        if (domiciliacion == QLatin1String("I")) {
            // "I" prints the bank of the first bill. With no bills, the bank columns stay blank.
            Efecto->First();
            if (!Efecto->Eof()) {
                Variant banco;
                try {
                    banco = ModuloDatos->MirarRegistroSinTabla(
                        QStringLiteral("BANCO"), QString::number(Efecto->FieldByName(QStringLiteral("CodigoBanco"))->AsInteger()),
                        QStringLiteral("Nombre;Sucursal;CodigoEntidad;CodigoSucursal;DigitosControl;NumeroCuenta;CodigoIBAN;CodigoSWIFT"));
                } catch (const std::exception &) {
                }
                // These columns pair by position with the fields requested above: Nombre goes to
                // NombreEntidad, Sucursal to NombreSucursal, and the rest keep their names. Both
                // lists must change together, along with the 8 of the loop.
                const char *columnas[] = {"NombreEntidad", "NombreSucursal", "CodigoEntidad", "CodigoSucursal",
                                          "DigitosControl", "NumeroCuenta", "CodigoIBAN", "CodigoSWIFT"};
                for (int i = 0; i < 8; ++i) EscribirTexto(cab, QString::fromLatin1(columnas[i]), ElementoValores(banco, i));
            }
        }
        if (vencimientos == QLatin1String("SI")) {
            int n = 0;
            double suma = 0;
            for (Efecto->First(); !Efecto->Eof(); Efecto->Next()) {
                ++n;
                // The row has sixteen places, but the count must go on past them, because the
                // summary below needs the real number of bills.
                if (n > 16) continue;
                const QString i = QString::number(n);
                const double vto = valorado(Efecto->FieldByName(QStringLiteral("Importe"))->AsFloat());
                Escribir(cab, QStringLiteral("FechaVto") + i, Variant(Efecto->FieldByName(QStringLiteral("FechaVencimiento"))->Text()));
                Escribir(cab, QStringLiteral("ImporteVto") + i, Variant(vto));
                // The sixteenth is left out of the sum because its place may be taken over by the
                // summary. CodigoBanco is overwritten at each turn, so the header ends up with
                // that of the last bill among the first fifteen.
                if (n <= 15) {
                    Escribir(cab, QStringLiteral("CodigoBanco"), Efecto->FieldByName(QStringLiteral("CodigoBanco"))->Value());
                    suma += vto;
                }
            }
            // With more than sixteen bills, the last place becomes a summary of those after the
            // fifteenth. For 18 bills it reads " + 3 Vto(s)", and its amount is the valued total
            // less the advance, minus the fifteen already printed. With exactly sixteen, the last
            // bill keeps its place.
            if (n > 16) {
                Escribir(cab, QStringLiteral("FechaVto16"), Variant(QStringLiteral(" + ") + QString::number(n - 15) + QStringLiteral(" Vto(s)")));
                Escribir(cab, QStringLiteral("ImporteVto16"), Variant(valorado(totalFactura - importe("ImporteAnticipo")) - suma));
            }
        }
    }
    // This has to follow the filling of the due dates, since it reverses what the columns hold: an
    // ImporteVto1 of 120 becomes -120.
    if (totalFactura < 0 && gestionNegativos == QLatin1String("NO"))
        for (int i = 1; i <= 16; ++i) {
            const QString c = QStringLiteral("ImporteVto") + QString::number(i);
            Escribir(cab, c, Variant(-cab->FieldByName(c)->AsFloat()));
        }

    // 10. Eco tax, cash, works retention, SCRAP.
    if (ParametroFacturacionListado("TieneImpuestoEcologico") == QLatin1String("SI")) {
        // The sum comes back as text. Only its first line is converted, and an answer beginning
        // with "Error" counts as zero, so a failed query does not stop the invoice.
        const QString eco = TModuloDatos::EjecutarSentenciaSQL(
            memo ? QStringLiteral("SELECT SUM(Importe) FROM LALBARAN   WHERE NumeroFacturaProvisional = ") + numeroTexto
                       + QStringLiteral("    AND Linea >= 9000")
                 : QStringLiteral("SELECT SUM(Importe) FROM ") + tablaLineas + QStringLiteral("  WHERE NumeroFactura = ") + numeroTexto
                       + QStringLiteral("    AND Linea >= 9000"),
            QStringLiteral("Database"), QString());
        Escribir(cab, QStringLiteral("TotalImpuestoEco"),
                 Variant(eco.startsWith(QLatin1String("Error")) ? 0.0 : ConvertirTextoEnReal(eco.section(kCRLF, 0, 0), QString())));
    }
    // Cash and change come from the preset text, which carries no invoice number, so every invoice
    // of the run receives the same two figures.
    Escribir(cab, QStringLiteral("Vueltas"), Variant(ConvertirTextoEnReal(ObtenerValorParametro(QStringLiteral("Vueltas"), ListadoFacturasCobro), QString())));
    Escribir(cab, QStringLiteral("Efectivo"),
             Variant(ConvertirTextoEnReal(ObtenerValorParametro(QStringLiteral("Efectivo"), ListadoFacturasCobro), QString())));
    Escribir(cab, QStringLiteral("ImporteRetencionObra"),
             Variant(EsProgramaEnEjecucion(QStringLiteral("GANDRIS.EXE")) ? CalculaRetencionObraFactura(numero) : 0.0));
    EscribirTexto(cab, QStringLiteral("NombreEmpresaSCRAP"), ParametroFacturacionListado("NombreEmpresaSCRAP"));
    EscribirTexto(cab, QStringLiteral("NumeroRegistroSCRAP"), ParametroFacturacionListado("NumeroRegistroSCRAP"));
    {
        // The packaging-waste contribution; none leaves both columns empty.
        const QString modalidad = ParametroFacturacionListado("ModalidadSCRAP");
        // The module is required only when a contribution scheme is configured. The row is
        // cancelled before throwing so that it is not left half-filled in the table; the exception
        // then ends the build, and the caller's guard switches the filter off.
        if (!MDFacturacion && !modalidad.isEmpty()) {
            cab->Cancel();
            throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaImporteAportacionSCRAP"));
        }
        const double scrap = modalidad.isEmpty() ? 0.0 : MDFacturacion->CalculaImporteAportacionSCRAP(numero, modalidad);
        if (scrap != 0.0) {
            Escribir(cab, QStringLiteral("ImporteSCRAP"), Variant(scrap));
            // The format shows two decimals at least and four at most: 12.5 appears with two and
            // 0.1234 with all four.
            EscribirTexto(cab, QStringLiteral("TextoSCRAP"),
                          QStringLiteral("Aportación a ") + ParametroFacturacionListado("NombreEmpresaSCRAP")
                              + QStringLiteral(" según RD 1055/2022 de: ") + FormatFloat(QStringLiteral("#,##0.00##"), scrap)
                              + QStringLiteral(" €"));
        }
    }
    // The row is complete and stored at this point. The fiscal steps reopen it with Edit, so a
    // failure in the calls made before that Edit leaves a header that is already posted.
    cab->Post();

    // 11. Fiscal identifiers.
    if (ParametroGeneralListado("TieneTicketBAI") == QLatin1String("SI")) {
        QString identificador, qr;
        // In "Memo" mode the service receives 0 in place of the invoice number.
        ServicioTicketBAI().GetIdentificadorYURLQR(memo ? 0 : numero, identificador, qr);
        cab->Edit();
        EscribirTexto(cab, QStringLiteral("IdTicketBAI"), identificador);
        EscribirTexto(cab, QStringLiteral("QRTicketBAI"), qr);
        // The identifier is also split at its hyphens into five columns: element 0 goes to
        // IdTicketBAI1 and element 4 to IdTicketBAI5. The numbering of the columns is one ahead of
        // that of the elements.
        for (int i = 0; i < 5; ++i)
            EscribirTexto(cab, QStringLiteral("IdTicketBAI") + QString::number(i + 1), ObtenerElemento(i, identificador, QStringLiteral("-")));
        cab->Post();
    }
    if (ParametroGeneralListado("TieneVRX") == QLatin1String("SI")) {
        // The QR address is kept as a document of the invoice, found by table name, invoice number
        // and the name "urlQR". The number is quoted because ClaveTabla is compared as text.
        const QString qr = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT Ubicacion FROM DOCUTRON  WHERE NombreTabla = ") + Entrecomillar(QStringLiteral("FACTURA"))
                + QStringLiteral("   AND ClaveTabla = ") + Entrecomillar(numeroTexto) + QStringLiteral("   AND Nombre = ")
                + Entrecomillar(QStringLiteral("urlQR")),
            QStringLiteral("Database"), QString());
        cab->Edit();
        // An answer beginning with "Error" leaves the column empty instead of printing the message
        // as a QR; otherwise its first line is taken.
        if (!qr.startsWith(QLatin1String("Error"))) EscribirTexto(cab, QStringLiteral("QRVRX"), qr.section(kCRLF, 0, 0));
        cab->Post();
    }
    return true;
}
