// TfFACTLALB: the engine's Temporal, one document row per delivery note taken by the listing:
// the note's own data and address block, the customer's copies, format, customs code and
// supplier code, the purchasing centre's main customer, the names of the masters it refers
// to, the discounts, totals and tax summary when the note prints valued, the first customer
// order, the eco tax and the excise document; after the row its lines, then its goods codes.
// While the row is written the note's three decisions for its lines are taken: valued or not,
// the order-heading configuration and the route detail.
#include "sales/Factlalb.h"

#include "sales/FactlfacValores.h"
#include "sales/FilasImpresionVenta.h"
#include "sales/Factmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "warehouse/AlmamoduSQL.h"

#include <QString>
#include <QStringList>

#include <iterator>

using namespace valoreslistado;

namespace factlalbdocumentos {


// Item i of a record look-up's answer as text (an answer of one value is that value).
QString ElementoRegistro(const Variant &Valores, int i)
{
    // An item past the end of the answer, or a null one, reads as empty text, so callers can ask
    // for a position without checking how many values came back.
    if (Valores.isArray()) return i < Valores.count() && !Valores[i].isNullOrEmpty() ? Valores[i].toString() : QString();
    // A single value counts as item 0 and nothing else: for an answer "B12", item 0 is "B12" and
    // item 1 is empty.
    return i == 0 && !Valores.isNullOrEmpty() ? Valores.toString() : QString();
}

// The first value of a statement on the company database whose failure the kernel reports.
QString PrimerValorInformado(const QString &Sentencia)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString(), fallida);
    // The answer is cut at the first line end and then at the first "|": "12|AB", a line end,
    // "13|CD" gives "12". A failed statement gives the same empty text as one without rows, so
    // callers can't tell the two apart.
    return fallida ? QString() : ObtenerElemento(0, r.section(kCRLF, 0, 0), QStringLiteral("|"));
}

// The instructions memo of a customer, whole (silently; empty when it cannot be read).
QString InstruccionesCliente(int Codigo)
{
    // Unlike PrimerValorInformado, the answer is not cut at the first line end, because the memo
    // can run over several lines and the parameters looked up in it may stand on any of them.
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Instrucciones FROM CLIENTE WHERE Codigo = ")
                                                             + QString::number(Codigo),
                                                         QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    // A memo that can't be read looks like a customer without instructions, so the note goes on
    // with the general defaults.
    return fallida ? QString() : r;
}

// A master's name: "SELECT <Campo> FROM <Tabla> WHERE Codigo = " + the code, silently.
QString NombreMaestro(const char *Campo, const char *Tabla, int Codigo)
{
    // Campo and Tabla go into the statement as they are, so they must be names fixed in the code,
    // as they are in the calls below; the code is an integer and needs no quoting. ("Nombre",
    // "AGENTE", 7) gives SELECT Nombre FROM AGENTE WHERE Codigo = 7.
    return almacen::PrimerValor(QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ").arg(QLatin1String(Campo), QLatin1String(Tabla))
                                + QString::number(Codigo));
}

} // namespace factlalbdocumentos

// Whether the note being written prints valued: "Listar Albaranes Valorados" checked and the
// note's decision "SI".
bool AlbaranImpresoValorado(const TfFACTLALB &Forma)
{
    // Both conditions count: a customer with "SI" still prints unvalued while the box is
    // unchecked. The answer holds only once GenerarCabeceraAlbaran has settled
    // AlbaranValoradoCliente for the current note; before that the decision is empty and the
    // result is false. The comparison is exact, so "Si" would not do.
    return Forma.ListarAlbaranesValorados->isChecked() && Forma.AlbaranValoradoCliente == QLatin1String("SI");
}

using namespace factlalbdocumentos;

// Gives the layout as name/type/size entries. The names are the contract with
// GenerarCabeceraAlbaran, which writes the columns by name: a column renamed or removed here must
// be changed there as well.
QString TfFACTLALB::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroAlbaran/ftInteger/0/*", "NumeroCopias/ftSmallint/0", "CodigoImpreso/ftString/20", "FechaAlbaran/ftDateTime/0",
        "CodigoCliente/ftInteger/0", "Nombre/ftString/40", "RazonSocial/ftString/100", "Direccion/ftString/100",
        "CodigoPostal/ftString/20", "Poblacion/ftString/40", "Provincia/ftString/40", "Pais/ftString/40", "Membrete/ftMemo/10",
        "CIF/ftString/30", "PlazoEntrega/ftString/30", "CodigoAgente/ftSmallint/0", "NombreAgente/ftString/40",
        "CodigoFPago/ftSmallint/0", "DescripcionFPago/ftString/40", "CodigoMoneda/ftSmallint/0", "DescripcionMoneda/ftString/40",
        "AbreviaturaMoneda/ftString/5", "Cambio/ftFloat/0", "CodigoTransporte/ftSmallint/0", "NombreTransporte/ftString/40",
        "CodigoReexpedidor/ftSmallint/0", "NombreReexpedidor/ftString/40", "Reexpedidor/ftString/40", "SuPedido/ftString/30",
        "CodigoProveedor/ftString/20", "TipoEmbalaje/ftString/30", "MarcasEmbalaje/ftString/20", "NumeroBultos/ftFloat/0",
        "PesoNeto/ftFloat/0", "PesoBruto/ftFloat/0", "Volumen/ftFloat/0", "DtoPPago/ftFloat/0", "ImporteDtoPPago/ftFloat/0",
        "RgoFinanciacion/ftFloat/0", "ImporteRgoFinanciacion/ftFloat/0", "DtoComercial/ftFloat/0", "ImporteDtoComercial/ftFloat/0",
        "DtoEspecial/ftFloat/0", "ImporteDtoEspecial/ftFloat/0", "ImporteEmbalaje/ftFloat/0", "TipoPortes/ftString/10",
        "ImportePortes/ftFloat/0", "ImporteAnticipo/ftFloat/0", "Subtotal/ftFloat/0", "BaseImponible/ftFloat/0",
        "Impuestos/ftFloat/0", "TotalAlbaran/ftFloat/0", "Observaciones/ftMemo/10", "ObservacionesAlbaran/ftMemo/10",
        "Incoterms/ftString/40", "Seguros/ftFloat/0", "Fletes/ftFloat/0", "ImporteBruto/ftFloat/0", "BaseImponible1/ftFloat/0",
        "BaseImponible2/ftFloat/0", "BaseImponible3/ftFloat/0", "PorcentajeIVA1/ftString/10", "PorcentajeIVA2/ftString/10",
        "PorcentajeIVA3/ftString/10", "ImporteIVA1/ftFloat/0", "ImporteIVA2/ftFloat/0", "ImporteIVA3/ftFloat/0",
        "PorcentajeRgo1/ftString/10", "PorcentajeRgo2/ftString/10", "PorcentajeRgo3/ftString/10", "ImporteRgo1/ftFloat/0",
        "ImporteRgo2/ftFloat/0", "ImporteRgo3/ftFloat/0", "CodigoMercancia/ftMemo/10", "PrimerNumeroRegistro/ftInteger/0",
        "RealizadoPor/ftInteger/0", "NombreRealizadoPor/ftString/40", "FechaRealizacion/ftDateTime/0", "AprobadoPor/ftInteger/0",
        "NombreAprobadoPor/ftString/40", "FechaAprobacion/ftDateTime/0", "TotalImpuestoEco/ftFloat/0",
        "CodigoDireccionEnvio/ftString/10", "CodigoResponsableCuenta/ftInteger/0", "NombreResponsableCuenta/ftString/40",
        "CodigoAduana/ftString/100", "CodigoClienteCCompra/ftInteger/0", "NombreCCompra/ftString/40",
        "RazonSocialCCompra/ftString/40", "DireccionCCompra/ftString/100", "CodigoPostalCCompra/ftString/20",
        "PoblacionCCompra/ftString/40", "ProvinciaCCompra/ftString/40", "PaisCCompra/ftString/40", "MembreteCCompra/ftMemo/10",
        "CIFCCompra/ftString/30", "PorcentajeRetencionIRPF/ftFloat/0", "CodigoAgrupacion/ftString/2", "UrlDeCA/ftString/255"};
    // The column count comes from the array itself, so adding an entry needs no other change here.
    // The primary index on NumeroAlbaran means a note can have one row per run, so the selection
    // must not bring the same note twice.
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal 1"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroAlbaran"));
}

// Builds the row while it is still in insert state, posts it, and then has the lines written.
// Later steps refine what earlier ones wrote: defaults first, then the customer's instructions,
// then those of its purchasing centre where the customer says nothing. It needs a run in progress,
// since Motor is used without a check, and QueryAlbaran standing on the note. Failed record
// look-ups leave their columns unfilled and the note still prints; a missing invoicing module
// stops it with an exception.
void TfFACTLALB::GenerarCabeceraAlbaran()
{
    TKRMTable *doc = Motor->Temporal;
    TKRMQuery *alb = QueryAlbaran;
    const int numero = alb->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    // The number written out from an integer is what the statements below join in, so they receive
    // digits and nothing typed by the user.
    const QString numeroTexto = QString::number(numero);
    const int cliente = alb->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const QString textoCopias = NumeroCopias->currentText();
    const bool aduana = ListadoAlbaranesFormatoAduana;
    const auto entero = [&](const char *c) { return alb->FieldByName(QString::fromLatin1(c))->AsInteger(); };
    const auto texto = [&](const char *c) { return TextoCampo(alb, QString::fromLatin1(c)); };

    // The tables the rows read only through statements: on a new company they may not exist
    // yet. Checked once per run, at its first note.
    if (doc->IsEmpty())
        CrearTablasQueFaltan({"RESPCTA", "CENTRAL", "LCENTRAL", "LDECA", "DOCUTRON", "RESPDOC", "LPEDIDO", "LOFERTA", "RUTAAUX",
                              "COMPOAUX", "COMPONEN", "UDADCOM"});

    // 1. Number, copies, date, customer, address.
    doc->Append();
    // This is the key of the row, written first; the lines and the primary index depend on it.
    Escribir(doc, QStringLiteral("NumeroAlbaran"), Variant(numero));
    // A choice such as "3" is written as 3. "Por Cliente" is not a number, so 1 goes in for now
    // and step 4 replaces it with the customer's own figure; the 1 stays when the customer record
    // is not found.
    Escribir(doc, QStringLiteral("NumeroCopias"), Variant(EnteroODefecto(textoCopias.trimmed(), 1)));
    // Written on its own because the source column is called Fecha and the target FechaAlbaran,
    // while Copiar takes one name for both sides.
    Escribir(doc, QStringLiteral("FechaAlbaran"), alb->FieldByName(QStringLiteral("Fecha"))->Value());
    // Name and address are taken from the note and not from the customer master, so the print
    // shows what the note holds even if the customer has changed since.
    Copiar(doc, alb, {"CodigoCliente", "Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais",
                      "CodigoDireccionEnvio"});
    // 2. The address block.
    Escribir(doc, QStringLiteral("Membrete"),
             Variant(filasimpresion::Membrete(texto("Nombre"), texto("RazonSocial"), texto("Direccion"), texto("CodigoPostal"),
                                              texto("Poblacion"), texto("Provincia"), texto("Pais"))));
    // 3. Tax code and the note's decisions.
    Copiar(doc, alb, {"CIF"});
    // The three decisions live in the form and outlast a note. Without this reset, a customer with
    // no instructions would inherit the "SI", the headings or the route detail of the note printed
    // before it.
    AlbaranValoradoCliente.clear();
    // The general setting is the starting value; an explicit instruction of the customer replaces
    // it below.
    CfgLineasAlternativas = factlfac::ParametroFacturacionListado("LineasAlternativas");
    DetallarRutaEnAlbaran = false;

    // 4. The customer's data and instructions; 5. its purchasing centre. The customs format is
    // chosen afresh for every note.
    bool aduanaElegida = false;
    // Without the data module or the customer record the whole block is skipped: format, customs
    // code, supplier code and centre columns stay unwritten, and steps 6 to 11 still run.
    if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), QString::number(cliente), QString())) {
        Variant datos;
        try {
            // The values are read back by position: 0 is CIF, 1 is CopiasAlbaran, 2 is
            // CodigoProveedor. A change in this list must be carried to the ElementoRegistro calls
            // below. If the look-up throws, those items read as empty.
            datos = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("CLIENTE"), QString::number(cliente),
                                                       QStringLiteral("CIF;CopiasAlbaran;CodigoProveedor"));
        } catch (const std::exception &) {
        }
        // The memo is read once per note and the lookups below search this copy, instead of asking
        // the database for each instruction.
        const QString instrucciones = InstruccionesCliente(cliente);
        const auto instruccion = [&](const char *n) { return ObtenerValorParametro(QString::fromLatin1(n), instrucciones); };
        // Here the provisional 1 of step 1 gives way to CopiasAlbaran. With a number chosen in the
        // box, the customer's figure is ignored.
        if (textoCopias == QLatin1String("Por Cliente"))
            Escribir(doc, QStringLiteral("NumeroCopias"), Variant(ConvertirTextoEnEntero(ElementoRegistro(datos, 1).trimmed())));
        EscribirTexto(doc, QStringLiteral("CodigoProveedor"), ElementoRegistro(datos, 2));
        // The tax code of the note wins; the one in the customer master only fills a gap.
        if (TextoCampo(doc, QStringLiteral("CIF")).isEmpty()) EscribirTexto(doc, QStringLiteral("CIF"), ElementoRegistro(datos, 0));
        // With the box unchecked, or a customer that doesn't state AlbaranesValorados, the
        // decision stays empty and step 6 takes it from the general box.
        if (ListarAlbaranesValoradosDependiendoCliente->isChecked()) AlbaranValoradoCliente = instruccion("AlbaranesValorados");
        QString impreso = instruccion("ImpresoAlbaran");
        // Three letters are enough to recognise a run to "PDF:" plus a path. The e-mail format
        // takes the place of the printer one and does not fall back on it.
        if (Motor->ImpresoraIncondicional.left(3) == QLatin1String("PDF")) impreso = instruccion("ImpresoAlbaranEMail");
        const QString alternativas = instruccion("LineasAlternativas");
        // Both an absent instruction and the literal "Por Defecto" keep the general setting. Other
        // values replace it, including "NO", which suppresses the order headings for this
        // customer.
        if (!alternativas.isEmpty() && alternativas != QLatin1String("Por Defecto")) CfgLineasAlternativas = alternativas;
        const QString ruta = instruccion("DetallarRutaEnAlbaran");
        // Only the exact text "SI" turns the route detail on; an absent instruction keeps the
        // false set above.
        if (!ruta.isEmpty()) DetallarRutaEnAlbaran = ruta == QLatin1String("SI");
        // The customs code is gathered in ordinary runs too; the aduana preset governs the choice
        // of format, not this column.
        QString codigoAduana = instruccion("CodigoAduana");
        // In a customs run the customer's customs format beats both the printer and the e-mail
        // format. The flag then keeps the centre and the general fallback from replacing it.
        if (aduana && !instruccion("FormatoImpresoAduana").isEmpty()) {
            impreso = instruccion("FormatoImpresoAduana");
            aduanaElegida = true;
        }

        // 5.
        const int principal = ConvertirTextoEnEntero(
            PrimerValorInformado(QStringLiteral("SELECT TOP 1 CENTRAL.CodigoClientePrincipal  FROM LCENTRAL LEFT OUTER JOIN CENTRAL ON "
                                                "LCENTRAL.Codigo = CENTRAL.Codigo   WHERE LCENTRAL.CodigoCliente = ")
                                 + QString::number(cliente))
                .trimmed());
        // 0 is taken as a customer without a purchasing centre, and the centre's columns are then
        // left unwritten.
        if (principal != 0) {
            const QString deCentral = InstruccionesCliente(principal);
            // The customer's own customs code has priority; the centre's is used when the customer
            // has none.
            if (codigoAduana.isEmpty()) codigoAduana = ObtenerValorParametro(QStringLiteral("CodigoAduana"), deCentral);
            const QString formatoCentral = ObtenerValorParametro(QStringLiteral("FormatoImpresoAduana"), deCentral);
            // Order of preference in a customs run: if the customer names format F1 and the centre
            // F2, F1 is printed; if the customer names none, F2; if neither does, the first
            // "Albaran Aduana" format by code.
            if (aduana && !aduanaElegida && !formatoCentral.isEmpty()) {
                impreso = formatoCentral;
                aduanaElegida = true;
            }
            Variant p;
            try {
                // The order of these nine fields is matched by the columnas array below and by the
                // positions passed to Membrete.
                p = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("CLIENTE"), QString::number(principal),
                                                       QStringLiteral("Codigo;Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;Pais;CIF"));
            } catch (const std::exception &) {
            }
            // When the main customer can't be read, neither its columns nor its address block are
            // written.
            if (!p.isNullOrEmpty()) {
                // Entry i receives field i of the look-up: Codigo goes to CodigoClienteCCompra at
                // 0 and CIF to CIFCCompra at 8. A field added in one list has to be added at the
                // same place in the other, and the 9 of the loop raised.
                const char *columnas[] = {"CodigoClienteCCompra", "NombreCCompra",    "RazonSocialCCompra",
                                          "DireccionCCompra",     "CodigoPostalCCompra", "PoblacionCCompra",
                                          "ProvinciaCCompra",     "PaisCCompra",      "CIFCCompra"};
                for (int i = 0; i < 9; ++i) EscribirTexto(doc, QString::fromLatin1(columnas[i]), ElementoRegistro(p, i));
                // Items 1 to 7, from name to country, in the same order used for the note's own
                // address block; the code (0) and the tax code (8) stay out of it.
                Escribir(doc, QStringLiteral("MembreteCCompra"),
                         Variant(filasimpresion::Membrete(ElementoRegistro(p, 1), ElementoRegistro(p, 2), ElementoRegistro(p, 3),
                                                          ElementoRegistro(p, 4), ElementoRegistro(p, 5), ElementoRegistro(p, 6),
                                                          ElementoRegistro(p, 7))));
            }
        }
        // A customs run without a customs format of the customer or its centre takes the first
        // customs format.
        if (aduana && !aduanaElegida)
            impreso = PrimerValorInformado(QStringLiteral("SELECT TOP 1 Codigo   FROM IMPRESO WHERE TipoDocumento = ")
                                           + Entrecomillar(QStringLiteral("Albaran Aduana")) + QStringLiteral(" ORDER BY Codigo"));
        // Written last, once the customer, the centre and the fallback have had their turn, so the
        // row receives the final choice.
        EscribirTexto(doc, QStringLiteral("CodigoImpreso"), impreso);
        EscribirTexto(doc, QStringLiteral("CodigoAduana"), codigoAduana);
    }

    // 6. Valued or not.
    if (AlbaranValoradoCliente.isEmpty())
        AlbaranValoradoCliente = ListarAlbaranesValorados->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO");
    // Must come after the decision is settled. With the valued box checked, a customer whose
    // instruction was read as "NO" gives false, and one without the instruction gets "SI" and
    // gives true.
    const bool valorado = AlbaranImpresoValorado(*this);

    // 7. Names and plain copies.
    Copiar(doc, alb, {"CodigoAgente", "CodigoResponsableCuenta", "CodigoFPago", "CodigoMoneda", "PlazoEntrega", "Cambio",
                      "CodigoTransporte", "CodigoReexpedidor", "SuPedido", "TipoEmbalaje", "MarcasEmbalaje", "NumeroBultos",
                      "PesoNeto", "PesoBruto", "Volumen", "TipoPortes", "Incoterms", "Reexpedidor", "CodigoAgrupacion",
                      "Observaciones"});
    // The note stores codes, so the names are looked up in their masters one statement at a time,
    // which repeats for each note of the run.
    EscribirTexto(doc, QStringLiteral("NombreAgente"), NombreMaestro("Nombre", "AGENTE", entero("CodigoAgente")));
    EscribirTexto(doc, QStringLiteral("NombreResponsableCuenta"), NombreMaestro("Nombre", "RESPCTA", entero("CodigoResponsableCuenta")));
    EscribirTexto(doc, QStringLiteral("DescripcionFPago"), NombreMaestro("Descripcion", "FPAGO", entero("CodigoFPago")));
    EscribirTexto(doc, QStringLiteral("DescripcionMoneda"), NombreMaestro("Descripcion", "MONEDA", entero("CodigoMoneda")));
    EscribirTexto(doc, QStringLiteral("AbreviaturaMoneda"), NombreMaestro("Abreviatura", "MONEDA", entero("CodigoMoneda")));
    EscribirTexto(doc, QStringLiteral("NombreTransporte"), NombreMaestro("Nombre", "TRANSPRT", entero("CodigoTransporte")));
    // The forwarder is looked up in the same master as the carrier. The Reexpedidor text copied
    // above is a separate column and is not touched by this name.
    EscribirTexto(doc, QStringLiteral("NombreReexpedidor"), NombreMaestro("Nombre", "TRANSPRT", entero("CodigoReexpedidor")));
    // The Observaciones memo is copied whole above; this column takes just the part stored in it
    // under the delivery note's own key. The accent belongs to that key.
    EscribirTexto(doc, QStringLiteral("ObservacionesAlbaran"),
                  ObtenerValorParametro(QStringLiteral("Observaciones de Albarán"), texto("Observaciones")));
    if (ModuloDatos) {
        Variant responsable;
        try {
            // The key is the note number closed with a bar, for example "1520|". A failed look-up
            // leaves the six columns unfilled and the note still prints.
            responsable = ModuloDatos->MirarRegistroResponsabilidad(
                QStringLiteral("ALBARAN"), numeroTexto + u'|',
                QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor"));
        } catch (const std::exception &) {
        }
        // An answer that isn't a list of values can't be matched to the six columns, so it is
        // passed over.
        if (responsable.isArray()) {
            const char *columnas[] = {"RealizadoPor", "FechaRealizacion", "AprobadoPor", "FechaAprobacion", "NombreRealizadoPor",
                                      "NombreAprobadoPor"};
            // The columns follow the order of the fields asked for, and the loop stops early on a
            // shorter answer. A null value is skipped so that, for a note not yet approved, no
            // approver or date is written.
            for (int i = 0; i < 6 && i < responsable.count(); ++i)
                if (!responsable[i].isNullOrEmpty()) Escribir(doc, QString::fromLatin1(columnas[i]), responsable[i]);
        }
    }

    // 8. Discounts, totals and taxes of a valued note, in its currency.
    if (valorado) {
        // These amounts are copied inside the condition so that the row of an unvalued note
        // carries no discounts, charges or totals for a print format to show.
        Copiar(doc, alb, {"DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial", "ImporteEmbalaje", "ImportePortes",
                          "ImporteAnticipo", "Seguros", "Fletes"});
        // A valued note can't be printed without its totals, so the run is broken off here, before
        // the row is posted and before any line is written.
        if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaTotalesAlbaran"));
        // The braces clear the totals first, so a slot that the calculation leaves alone reads as
        // zero and not as leftover memory.
        TTotalesAlbaran t{};
        MDFacturacion->CalculaTotalesAlbaran(numero, QStringLiteral("Todo"), false, t);
        // Pairs each target column with its place in the calculated totals. A new total needs an
        // entry here and a column in ScriptTemporal.
        const struct
        {
            const char *columna;
            int indice;
        } totales[] = {{"ImporteDtoComercial", taImporteDtoComercial},
                       {"ImporteDtoEspecial", taImporteDtoEspecial},
                       {"ImporteDtoPPago", taImporteDtoPPago},
                       {"ImporteRgoFinanciacion", taImporteRgoFinanciacion},
                       {"ImporteBruto", taSubtotal},
                       {"Subtotal", taSubtotal},
                       {"BaseImponible", taBaseImponible},
                       {"Impuestos", taImpuestos},
                       {"TotalAlbaran", taTotalAlbaran},
                       {"BaseImponible1", taBaseImponible1},
                       {"BaseImponible2", taBaseImponible2},
                       {"BaseImponible3", taBaseImponible3},
                       {"ImporteIVA1", taImporteIVA1},
                       {"ImporteIVA2", taImporteIVA2},
                       {"ImporteIVA3", taImporteIVA3},
                       {"ImporteRgo1", taImporteRGO1},
                       {"ImporteRgo2", taImporteRGO2},
                       {"ImporteRgo3", taImporteRGO3}};
        for (const auto &c : totales) Escribir(doc, QString::fromLatin1(c.columna), Variant(t[c.indice]));
        // Relies on the three percentage indexes of each tax being consecutive: with i = 1,
        // PorcentajeIVA2 takes t[taPorcentajeIVA1 + 1]. The columns are text because the
        // percentage is stored already formatted for printing.
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            EscribirTexto(doc, QStringLiteral("PorcentajeIVA") + n, filasimpresion::PorcentajeImpreso(t[taPorcentajeIVA1 + i]));
            EscribirTexto(doc, QStringLiteral("PorcentajeRgo") + n, filasimpresion::PorcentajeImpreso(t[taPorcentajeRGO1 + i]));
        }
        Copiar(doc, alb, {"PorcentajeRetencionIRPF"});
    }

    // 9. First customer order and eco tax.
    Escribir(doc, QStringLiteral("PrimerNumeroRegistro"),
             Variant(ConvertirTextoEnEntero(almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroRegistro FROM LALBARAN  WHERE NumeroAlbaran = ")
                                                                 + numeroTexto + QStringLiteral(" ORDER BY NumeroAlbaran, Linea"))
                                                .trimmed())));
    if (factlfac::ParametroFacturacionListado("TieneImpuestoEcologico") == QLatin1String("SI"))
        Escribir(doc, QStringLiteral("TotalImpuestoEco"),
                 Variant(TModuloDatos::EjecutarSentenciaSQLValor(QStringLiteral("SELECT SUM(Importe) FROM LALBARAN   WHERE NumeroAlbaran = ")
                                                                     + numeroTexto + QStringLiteral("    AND Linea >= 9000"),
                                                                 QStringLiteral("Database"), QString())
                             .toDouble()));

    // 10. The excise accompanying document.
    const QString deca = PrimerValorInformado(QStringLiteral("SELECT TOP 1 NumeroDocumento FROM LDECA  WHERE TipoDocumentoAux = ")
                                              + Entrecomillar(QStringLiteral("Albaran")) + QStringLiteral("   AND NumeroDocumentoAux = ")
                                              + Entrecomillar(numeroTexto));
    // A note without an excise document gets the four letters "null" as text, not a database null;
    // a failed look-up ends the same way. Otherwise deca is the key under which the document's
    // "pdfURL" entry is searched, and its location is stored.
    if (deca.isEmpty())
        Escribir(doc, QStringLiteral("UrlDeCA"), Variant(QStringLiteral("null")));
    else
        EscribirTexto(doc, QStringLiteral("UrlDeCA"),
                      PrimerValorInformado(QStringLiteral("SELECT Ubicacion FROM DOCUTRON  WHERE NombreTabla = ")
                                           + Entrecomillar(QStringLiteral("DECA")) + QStringLiteral("   AND Nombre = ")
                                           + Entrecomillar(QStringLiteral("pdfURL")) + QStringLiteral("   AND ClaveTabla = ")
                                           + Entrecomillar(deca)));

    // 11. The row, then its lines and its goods codes.
    doc->Post();
    // Called after the decisions are settled, because the lines read them from the form, and while
    // QueryAlbaran still stands on this note. The row just posted also leaves Temporal not empty,
    // so the check for missing tables isn't repeated for the next note.
    CrearLineasImpresionAlbaran();
}
