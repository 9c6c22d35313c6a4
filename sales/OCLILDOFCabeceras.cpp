// TfOCLILDOF: the header rows of Temporal, one per offer of the chosen ranges in number order,
// each followed by its lines. Look-ups that find nothing leave their columns null; a value that
// does not fit its column is left out on its own.
#include "sales/OCLILDOF.h"

#include "sales/Oclimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>

#include <memory>

using namespace valoreslistado;

namespace oclildof {

// Fills the engine's header table from a query over OFERTA and calls the line writer once per
// offer, so headers and lines advance together. Each pass opens a header row, copies the offer's
// own columns, adds look-ups and the customer's settings, posts the row and then hands over to
// GenerarLineasOferta. The decision to value an offer travels as an argument, whereas
// DetallarRutaEnOferta is a member set here and read by the line writer. ScriptTemporal supplies
// the table definition, and its column names must match the names used in the writes.
const QString kSaltoOferta = QStringLiteral("\r\n");

// A silent look-up by a code of the offer; an empty code is not looked up.
QString Nombre(const char *Sentencia, const QString &Codigo)
{
    // The code is appended to the end of the sentence, so an empty one would leave a condition
    // that stops at "Codigo = ". It is also appended without quotes, which suits numeric codes
    // only.
    if (Codigo.trimmed().isEmpty()) return QString();
    // Keeps the text before the first line break: an answer of "Ana", a break and "Luis" gives
    // "Ana".
    return Consultar(QString::fromLatin1(Sentencia) + Codigo).section(kSaltoOferta, 0, 0);
}

} // namespace oclildof

using namespace oclildof;

QString TfOCLILDOF::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroOferta/ftInteger/0/*", "NumeroCopias/ftSmallInt/0", "CodigoImpreso/ftString/20", "FechaOferta/ftDateTime/0",
        "FechaSolicitud/ftDateTime/0", "FechaValidez/ftDateTime/0", "CodigoCliente/ftInteger/0", "Nombre/ftString/40",
        "RazonSocial/ftString/100", "Direccion/ftString/100", "CodigoPostal/ftString/20", "Poblacion/ftString/40",
        "Provincia/ftString/40", "Pais/ftString/40", "Membrete/ftMemo/10", "PersonaContacto/ftString/40",
        "SuReferencia/ftString/40", "CIF/ftString/30", "FAX/ftString/30", "Telefono/ftString/30",
        "RealizadoPor/ftInteger/0", "NombreRealizadoPor/ftString/40", "FechaRealizacion/ftDateTime/0",
        "AprobadoPor/ftInteger/0", "NombreAprobadoPor/ftString/40", "FechaAprobacion/ftDateTime/0",
        "CodigoAgente/ftSmallInt/0", "NombreAgente/ftString/40", "CodigoFPago/ftSmallInt/0",
        "DescripcionFPago/ftString/40", "CodigoMoneda/ftSmallInt/0", "DescripcionMoneda/ftString/40",
        "AbreviaturaMoneda/ftString/5", "Cambio/ftFloat/0", "CodigoTransporte/ftFloat/0", "NombreTransporte/ftString/40",
        "CodigoReexpedidor/ftFloat/0", "NombreReexpedidor/ftString/40", "Reexpedidor/ftString/40",
        "PlazoEntrega/ftString/30", "TipoPortes/ftString/10", "ImportePortes/ftFloat/0", "TipoEmbalaje/ftString/30",
        "MarcasEmbalaje/ftString/20", "ImporteEmbalaje/ftFloat/0", "PesoBruto/ftFloat/0", "PesoNeto/ftFloat/0",
        "Volumen/ftFloat/0", "NumeroBultos/ftFloat/0", "EstadoGlobal/ftString/10", "DtoPPago/ftFloat/0",
        "ImporteDtoPPago/ftFloat/0", "RgoFinanciacion/ftFloat/0", "ImporteRgoFinanciacion/ftFloat/0",
        "DtoComercial/ftFloat/0", "ImporteDtoComercial/ftFloat/0", "DtoEspecial/ftFloat/0", "ImporteDtoEspecial/ftFloat/0",
        "Seguros/ftFloat/0", "Fletes/ftFloat/0", "Subtotal/ftFloat/0", "BaseImponible/ftFloat/0", "Impuestos/ftFloat/0",
        "ImporteBruto/ftFloat/0", "BaseImponible1/ftFloat/0", "BaseImponible2/ftFloat/0", "BaseImponible3/ftFloat/0",
        "PorcentajeIVA1/ftFloat/0", "PorcentajeIVA2/ftFloat/0", "PorcentajeIVA3/ftFloat/0", "ImporteIVA1/ftFloat/0",
        "ImporteIVA2/ftFloat/0", "ImporteIVA3/ftFloat/0", "PorcentajeRgo1/ftFloat/0", "PorcentajeRgo2/ftFloat/0",
        "PorcentajeRgo3/ftFloat/0", "ImporteRgo1/ftFloat/0", "ImporteRgo2/ftFloat/0", "ImporteRgo3/ftFloat/0",
        "TotalOferta/ftFloat/0", "Incoterms/ftString/40", "Observaciones/ftMemo/10", "ObservacionesOferta/ftMemo/10",
        "TotalPesoNeto/ftFloat/0", "CodigoBanco/ftSmallInt/0", "CodigoResponsableCuenta/ftInteger/0",
        "NombreResponsableCuenta/ftString/40", "FechaEnLetras/ftString/50"};
    QString script = QStringLiteral("Tabla Temporal") + kSaltoOferta;
    int n = 1;
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kSaltoOferta;
    return script + QStringLiteral("/I/1/<Primary>/NumeroOferta") + kSaltoOferta;
}

// Runs the whole selection into Motor's two tables, leaving the printing to the engine. It expects
// ValidacionSeleccionOK to have accepted the ranges, since the texts are converted here without
// another check.
void TfOCLILDOF::GenerarDocumentos(TfGENELIMP &Motor)
{
    // 1. The ranges were checked: they are written as the numbers and dates they are.
    const auto rango = [this](const char *columna, const TEdit *desde, const TEdit *hasta) {
        return ConstruirFiltroRango(QString::fromLatin1(columna), QString::number(EnteroDe(desde)),
                                    QString::number(EnteroDe(hasta)), QStringLiteral("ftInteger"));
    };
    const auto fecha = [](const TEdit *e) {
        return ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(e->Text().trimmed())), QString());
    };
    auto ofertas = std::make_unique<TKRMQuery>(nullptr);
    // The conditions are joined with AND, so an offer has to satisfy every range. Both date limits
    // are inclusive, and an offer with a null FechaOferta meets neither comparison and is not
    // listed.
    ofertas->SetSQLText(QStringLiteral("SELECT * FROM OFERTA WHERE ") + rango("NumeroOferta", DesdeOferta, HastaOferta)
                        + QStringLiteral(" AND ") + rango("CodigoCliente", DesdeCliente, HastaCliente) + QStringLiteral(" AND ")
                        + rango("CodigoAgente", DesdeAgente, HastaAgente) + QStringLiteral(" AND ")
                        + rango("CodigoResponsableCuenta", DesdeResponsableCuenta, HastaResponsableCuenta)
                        + QStringLiteral(" AND FechaOferta >= ") + fecha(DesdeFechaOferta)
                        + QStringLiteral(" AND FechaOferta <= ") + fecha(HastaFechaOferta)
                        + QStringLiteral(" ORDER BY NumeroOferta"));
    // 2, 3.
    TKRMTable *cab = Motor.Temporal;
    // Both tables are emptied before the query opens. Rows of an earlier run would otherwise mix
    // with the new ones and repeat their keys, and a query that fails leaves nothing old to print.
    cab->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // Cleared before the loop, because a cancellation left over from an earlier listing would stop
    // this one at its first offer.
    ListadoCancelado = false;
    if (!TModuloDatos::EjecutarQuery(ofertas.get(), QStringLiteral("Open"))) return;
    const QString separadorCRLF = ModuloDatos ? ModuloDatos->ParamGeneralesCaracterSeparadorCRLF->AsString() : QString();
    const bool valoradas = ListarOfertasValoradas->Checked();
    const bool segunCliente = ListarOfertasValoradasDependiendoCliente->Checked();
    const bool porPDF = ImpresoraIncondicional.left(3) == QLatin1String("PDF");
    TDataSet *oferta = ofertas.get();
    // 4.
    for (ofertas->First(); !ofertas->Eof(); ofertas->Next()) {
        // Lets pending interface events run, which gives a cancellation the chance to set the flag
        // tested next. The test comes before the row is opened, so an offer already started keeps
        // its header and its lines together.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int numero = oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
        const int cliente = oferta->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
        const QString codigoCliente = QString::number(cliente);
        // The row stays open from here to the Post near the end of the loop; the writes to cab in
        // between all go to this one row.
        cab->Append();
        // 1.
        Escribir(cab, QStringLiteral("NumeroOferta"), Variant(numero));
        // Name and address come from the offer, not from CLIENTE, so the document shows what was
        // stored with the offer even if the customer's record differs.
        Copiar(cab, oferta,
               {"FechaOferta", "FechaSolicitud", "FechaValidez", "CodigoCliente", "Nombre", "RazonSocial", "Direccion",
                "CodigoPostal", "Poblacion", "Provincia", "Pais"});
        // One copy is the default; it stands when the customer is not found, and the customer's
        // CopiasOferta replaces it below.
        Escribir(cab, QStringLiteral("NumeroCopias"), Variant(1));
        // 2.
        QString membrete = TextoCampo(oferta, "Nombre") + kSaltoOferta + TextoCampo(oferta, "RazonSocial") + kSaltoOferta
                           + TextoCampo(oferta, "Direccion") + kSaltoOferta + TextoCampo(oferta, "CodigoPostal") + u' '
                           + TextoCampo(oferta, "Poblacion") + kSaltoOferta + TextoCampo(oferta, "Provincia") + u' '
                           + TextoCampo(oferta, "Pais");
        // Separators become line breaks before double breaks are collapsed, because the
        // replacement can itself create doubles. If the separator were "#", "Calle 1##Bajo" would
        // first gain two breaks and then keep one. With no separator set there is nothing to
        // search for and the step is skipped.
        if (!separadorCRLF.isEmpty()) membrete = ReemplazarTodo(separadorCRLF, kSaltoOferta, static_cast<const QString &>(membrete));
        // An empty part of the address leaves two breaks in a row: "Ana", an empty RazonSocial and
        // "Calle 1" would print with a gap between them. Collapsing the pair puts "Calle 1"
        // directly under "Ana".
        membrete = ReemplazarTodo(kSaltoOferta + kSaltoOferta, kSaltoOferta, static_cast<const QString &>(membrete));
        Escribir(cab, QStringLiteral("Membrete"), Variant(membrete));
        // 3.
        Copiar(cab, oferta, {"PersonaContacto", "SuReferencia"});
        // 4.
        DetallarRutaEnOferta = OpcionDetallarOperacionesEnOferta->Checked();
        // This member and the one above are set again for each offer, otherwise a setting of the
        // previous customer would carry over to the next.
        OfertaValoradaCliente.clear();
        // 5.
        if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), codigoCliente, QString())) {
            // The values are read back by position, so the order of this list has to match the
            // array below, with CopiasOferta at index 3.
            const Variant datos = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("CLIENTE"), codigoCliente,
                                                                    QStringLiteral("Telefono;FAX;CIF;CopiasOferta"));
            if (datos.isArray()) {
                const char *const columnas[] = {"Telefono", "FAX", "CIF"};
                for (int i = 0; i < 3 && i < datos.count(); ++i)
                    EscribirTexto(cab, QString::fromLatin1(columnas[i]), datos[i].toString());
                if (datos.count() > 3)
                    Escribir(cab, QStringLiteral("NumeroCopias"), Variant(EnteroODefecto(datos[3].toString(), 1)));
            }
            // Instrucciones is read whole, without cutting it at the first line break, because
            // several named parameters are looked up in it.
            const QString instrucciones =
                Consultar(QStringLiteral("SELECT Instrucciones FROM CLIENTE WHERE Codigo = ") + codigoCliente);
            // A customer can name one format for mailing and another for paper; the device text,
            // "PDF" at its start, decides which parameter is read.
            const QString impreso = ObtenerValorParametro(
                porPDF ? QStringLiteral("ImpresoOfertaClienteEMail") : QStringLiteral("ImpresoOfertaCliente"), instrucciones);
            EscribirTexto(cab, QStringLiteral("CodigoImpreso"), impreso);
            const QString detallar = ObtenerValorParametro(QStringLiteral("DetallarRutaEnOferta"), instrucciones);
            // The customer's setting overrides the check box in both directions, but only when
            // present. With the box off, "SI" turns the costs on; with it on, a value other than
            // "SI" turns them off.
            if (!detallar.isEmpty()) DetallarRutaEnOferta = detallar == QLatin1String("SI");
            if (segunCliente) OfertaValoradaCliente = ObtenerValorParametro(QStringLiteral("OfertasValoradas"), instrucciones);
        }
        // 6.
        if (OfertaValoradaCliente.isEmpty()) OfertaValoradaCliente = valoradas ? QStringLiteral("SI") : QStringLiteral("NO");
        // The general check box is a condition for everyone: a customer's "SI" does not value an
        // offer while the box is off, but a customer's "NO" does remove the prices while it is on.
        const bool valorada = valoradas && OfertaValoradaCliente == QLatin1String("SI");
        // 7.
        const auto codigo = [&](const char *c) { return TextoCampo(oferta, QString::fromLatin1(c)).trimmed(); };
        Copiar(cab, oferta,
               {"CodigoAgente", "CodigoResponsableCuenta", "CodigoFPago", "CodigoMoneda", "Cambio", "CodigoTransporte",
                "CodigoReexpedidor"});
        EscribirTexto(cab, QStringLiteral("NombreAgente"), Nombre("SELECT Nombre FROM AGENTE WHERE Codigo = ", codigo("CodigoAgente")));
        EscribirTexto(cab, QStringLiteral("NombreResponsableCuenta"),
                      Nombre("SELECT Nombre FROM RESPCTA WHERE Codigo = ", codigo("CodigoResponsableCuenta")));
        EscribirTexto(cab, QStringLiteral("DescripcionFPago"),
                      Nombre("SELECT Descripcion FROM FPAGO WHERE Codigo = ", codigo("CodigoFPago")));
        EscribirTexto(cab, QStringLiteral("DescripcionMoneda"),
                      Nombre("SELECT Descripcion FROM MONEDA WHERE Codigo = ", codigo("CodigoMoneda")));
        EscribirTexto(cab, QStringLiteral("AbreviaturaMoneda"),
                      Nombre("SELECT Abreviatura FROM MONEDA WHERE Codigo = ", codigo("CodigoMoneda")));
        EscribirTexto(cab, QStringLiteral("NombreTransporte"),
                      Nombre("SELECT Nombre FROM TRANSPRT WHERE Codigo = ", codigo("CodigoTransporte")));
        const QString reexpedidor = codigo("CodigoReexpedidor");
        if (!reexpedidor.isEmpty() && ModuloDatos
            && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("TRANSPRT"), reexpedidor, QString()))
            EscribirTexto(cab, QStringLiteral("NombreReexpedidor"),
                          Nombre("SELECT Nombre FROM TRANSPRT WHERE Codigo = ", reexpedidor));
        // 8.
        Copiar(cab, oferta,
               {"PlazoEntrega", "TipoPortes", "TipoEmbalaje", "MarcasEmbalaje", "PesoBruto", "PesoNeto", "Volumen",
                "NumeroBultos", "Incoterms", "Reexpedidor", "EstadoGlobal", "Observaciones"});
        // Observaciones is copied whole just above; this column gets only the part stored in it
        // under the named parameter.
        EscribirTexto(cab, QStringLiteral("ObservacionesOferta"),
                      ObtenerValorParametro(QStringLiteral("Observaciones de Oferta"), TextoCampo(oferta, "Observaciones")));
        // 9.
        if (ModuloDatos) {
            // The same list serves as the fields requested and as the target columns, paired by
            // position: the value at index 2 goes to AprobadoPor. Each name must therefore also
            // exist in Temporal.
            const QString campos =
                QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor");
            // An exception here costs only the responsibility columns not yet written; the offer
            // is still listed.
            try {
                const Variant resp = ModuloDatos->MirarRegistroResponsabilidad(QStringLiteral("OFERTA"),
                                                                              QString::number(numero) + u'|', campos);
                if (resp.isArray())
                    for (int i = 0; i < resp.count(); ++i) {
                        if (!resp[i].isNullOrEmpty()) Escribir(cab, ObtenerElemento(i, campos, QStringLiteral(";")), resp[i]);
                    }
            } catch (const std::exception &) {
            }
        }
        // 10.
        const almacen::Respuesta banco = almacen::Ejecutar(
            QStringLiteral("SELECT CodigoBancoCobro FROM CLIENTE WHERE Codigo = ") + almacen::Literal(codigoCliente),
            QStringLiteral("Silenciosa"));
        // Unlike the other look-ups, a failed statement or an unusable value writes 0 here instead
        // of leaving the column null.
        Escribir(cab, QStringLiteral("CodigoBanco"),
                 Variant(banco.fallo ? 0 : EnteroODefecto(banco.PrimeraFila().section(u'|', 0, 0), 0)));
        // 11.
        if (valorada) {
            // For an offer that is not valued, these columns and the totals are left unwritten, so
            // no amounts reach the format.
            Copiar(cab, oferta,
                   {"DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial", "ImportePortes", "ImporteEmbalaje",
                    "Seguros", "Fletes"});
            if (MDOfertas) {
                QList<double> totales;
                MDOfertas->CalculaTotalesOferta(numero, totales);
                const QStringList &nombres = TMDOfertas::NombresTotalesOferta();
                // Names and totals are two parallel lists; the loop ends with the shorter one, so
                // a missing total leaves its column unwritten.
                for (int i = 0; i < nombres.size() && i < totales.size(); ++i)
                    Escribir(cab, nombres[i], Variant(totales[i]));
                // ImporteBruto repeats the Subtotal figure. indexOf gives -1 when the name is
                // absent, hence the lower bound in the test.
                const int subtotal = nombres.indexOf(QStringLiteral("Subtotal"));
                if (subtotal >= 0 && subtotal < totales.size())
                    Escribir(cab, QStringLiteral("ImporteBruto"), Variant(totales[subtotal]));
            }
        }
        // 12.
        Escribir(cab, QStringLiteral("FechaEnLetras"), Variant(FormatearFechaLarga(Date())));
        // The header is posted before its lines are written, so the offer's row is complete when
        // GenerarLineasOferta starts on the other table.
        cab->Post();
        GenerarLineasOferta(Motor, numero, cliente, valorada);
    }
}
