// TMDOdette::GenerarFacturae: the issued sales invoice as a Facturae document, from the file
// header to the invoice totals; the lines, the file and the signature follow in
// ODETMODUFacturaeLineas.cpp.
#include "edi/CodigosPais.h"
#include "edi/ODETMODU.h"
#include "edi/ODETMODUFacturae.h"
#include "edi/ODETMODUXmlPropio.h"
#include "edi/ODETMODX.h"

#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

#include <cmath>
#include <memory>

// Writes the invoice as a list of text lines and remembers the open elements in a stack, so that
// Cerrar can name the element it ends. GenerarFacturae first checks what it needs, then fills one
// TDocumentoFacturae strictly from top to bottom, because nothing already written can be changed
// or moved. Each Abrir therefore needs its own Cerrar, in reverse order, and the depth of the
// stack also sets the indentation. Values needed further on are gathered in a TDatosFacturae, and
// CompletarFacturae receives both while Invoices and Invoice are still open.
void TDocumentoFacturae::Abrir(const QString &Elemento)
{
    m_lineas << QString(2 * int(m_abiertos.size()), u' ') + u'<' + Elemento + u'>';
    m_abiertos << Elemento;
}

// Takes the name off the stack before measuring the depth, so that the end tag lines up with its
// start tag. The stack must not be empty: takeLast needs an element to take.
void TDocumentoFacturae::Cerrar()
{
    const QString e = m_abiertos.takeLast();
    m_lineas << QString(2 * int(m_abiertos.size()), u' ') + QStringLiteral("</") + e + u'>';
}

// Only the text is escaped. The element name goes out as given, so it must already be a valid XML
// name.
void TDocumentoFacturae::Valor(const QString &Elemento, const QString &Texto)
{
    m_lineas << QString(2 * int(m_abiertos.size()), u' ') + u'<' + Elemento + u'>' + TEscritorXmlPropio::Escapar(Texto) +
                    QStringLiteral("</") + Elemento + u'>';
}

// The parameter Valor hides the method of the same name in this body, which is why the amount goes
// through Numero.
void TDocumentoFacturae::Total(const QString &Elemento, double Valor)
{
    Abrir(Elemento);
    Numero(QStringLiteral("TotalAmount"), Valor, 2);
    Cerrar();
}

// With two decimals the threshold is 0.005, so -0.004 becomes 0 and is written "0.00" instead of
// "-0.00", while -0.006 stays and gives "-0.01". The 'f' format of QString::number does not depend
// on the user's locale and never switches to an exponent.
QString TDocumentoFacturae::NumeroFacturae(double Valor, int Decimales)
{
    // A value that rounds to zero is written without a sign.
    if (std::abs(Valor) < 0.5 * std::pow(10.0, -Decimales)) Valor = 0;
    return QString::number(Valor, 'f', Decimales);
}

namespace {

// "J" for a legal entity, "F" for a person: an identifier that begins with a digit is a
// Spanish individual's (NIF), and one that begins with X, Y or Z followed by digits a foreign
// individual's (NIE).
QString TipoPersona(const QString &CIF)
{
    // This test has to come before the comparison below, which would take "X1234567L" for a legal
    // entity because X sorts after A. The size is checked first, so that CIF[1] exists when it is
    // read.
    if (CIF.size() > 1 && (CIF[0] == u'X' || CIF[0] == u'Y' || CIF[0] == u'Z') && CIF[1].isDigit()) return QStringLiteral("F");
    // Compares by character code: "B12345678" lies between the two bounds and gives J, while
    // "12345678Z" begins with a digit, which sorts before A, and gives F.
    return CIF > QLatin1String("A") && CIF < QLatin1String("zzzz") ? QStringLiteral("J") : QStringLiteral("F");
}

// Filled by position from brace lists, so the order of the fields is part of the contract:
// swapping two of them would still compile and would put, say, the town under PostCode.
struct TDireccionFacturae
{
    QString Direccion, CodigoPostal, Poblacion, Provincia, Pais;
};

// Writes one address into whatever element is open. An empty Pais becomes ESP, which the seller's
// address relies on, and so does a centre or a buyer whose country has no code in the PAIS table.
void Direccion(TDocumentoFacturae &d, const TDireccionFacturae &a)
{
    d.Abrir(QStringLiteral("AddressInSpain"));
    d.Valor(QStringLiteral("Address"), a.Direccion);
    d.Valor(QStringLiteral("PostCode"), a.CodigoPostal);
    d.Valor(QStringLiteral("Town"), a.Poblacion);
    d.Valor(QStringLiteral("Province"), a.Provincia);
    // The country table stores two-letter codes; the document wants the three-letter form.
    d.Valor(QStringLiteral("CountryCode"), a.Pais.isEmpty() ? QStringLiteral("ESP") : CodigoPaisAlfa3(a.Pais));
    d.Cerrar();
}

// LegalEntity or Individual with the name, the address and the mail address when there is one.
void Entidad(TDocumentoFacturae &d, const QString &Tipo, const QString &Nombre, const TDireccionFacturae &a,
             const QString &Correo)
{
    // The element opened in either branch stays open for the address and the contact details, and
    // the last Cerrar of the function ends whichever it was. Tipo must be the same value given to
    // Identificacion, or PersonTypeCode would contradict the block that follows.
    if (Tipo == QLatin1String("J")) {
        d.Abrir(QStringLiteral("LegalEntity"));
        d.Valor(QStringLiteral("CorporateName"), Nombre);
    } else {
        d.Abrir(QStringLiteral("Individual"));
        d.Valor(QStringLiteral("Name"), Nombre);
        d.Valor(QStringLiteral("FirstSurname"), Nombre);
    }
    Direccion(d, a);
    // The whole ContactDetails block is left out without a mail address, so no empty
    // ElectronicMail is written. The buyer is passed an empty one and never gets the block.
    if (!Correo.isEmpty()) {
        d.Abrir(QStringLiteral("ContactDetails"));
        d.Valor(QStringLiteral("ElectronicMail"), Correo);
        d.Cerrar();
    }
    d.Cerrar();
}

// Residencia is R for a resident in Spain, U for the rest of the European Union and E for any
// other country.
void Identificacion(TDocumentoFacturae &d, const QString &Tipo, const QString &Residencia, const QString &CIF)
{
    d.Abrir(QStringLiteral("TaxIdentification"));
    d.Valor(QStringLiteral("PersonTypeCode"), Tipo);
    d.Valor(QStringLiteral("ResidenceTypeCode"), Residencia);
    d.Valor(QStringLiteral("TaxIdentificationNumber"), CIF);
    d.Cerrar();
}

// The namespace must belong to the same version as SchemaVersion, since a validator picks the
// schema by it. Both are taken from datos.Version, and a value other than the first two gets the
// 3.2.2 address.
QString EspacioNombres(const QString &Version)
{
    if (Version == QLatin1String("3.2")) return QStringLiteral("http://www.facturae.es/Facturae/2009/v3.2/Facturae");
    if (Version == QLatin1String("3.2.1")) return QStringLiteral("http://www.facturae.es/Facturae/2014/v3.2.1/Facturae");
    return QStringLiteral("http://www.facturae.gob.es/formato/Versiones/Facturaev3_2_2.xml");
}

// The tax period of a corrective invoice by the company's VAT regime; both 0 for a regime of
// no rule.
void PeriodoImpositivo(const QString &Regimen, TDateTime Fecha, TDateTime &Inicio, TDateTime &Fin)
{
    // Clears both results first, so that a regime matching neither branch leaves 0 and not what
    // the caller had in them.
    Inicio = Fin = 0;
    // An empty regime counts as quarterly. The caller also passes an empty text when the regime
    // could not be read, so that case lands here too.
    if (Regimen.isEmpty() || Regimen == QLatin1String("IVA Normal Trimestral")) {
        int a = 0, m = 0, dia = 0;
        DecodeDate(Fecha, a, m, dia);
        // Integer division finds the first month of the quarter: for November, (11 - 1) / 3 is 3,
        // times 3 is 9, plus 1 is 10, so the quarter starts in October.
        const int primero = (m - 1) / 3 * 3 + 1;
        Inicio = EncodeDate(a, primero, 1);
        // The third month of the quarter gives the end: with primero = 10 it is December, and the
        // period ends on the 31st. primero is at most 10, so the month never passes 12.
        Fin = ObtenerFinDeMes(EncodeDate(a, primero + 2, 1));
    } else if (Regimen == QLatin1String("IVA Normal Mensual")) {
        Inicio = ObtenerPrimerDiaMes(Fecha);
        Fin = ObtenerFinDeMes(Fecha);
    }
}

// Wants exactly two digits from 01 to 19: "1", "00", "20" and "1A" are all refused. The length is
// tested first, which makes the two index accesses valid.
bool CodigoPagoValido(const QString &Codigo)
{
    if (Codigo.size() != 2 || !Codigo[0].isDigit() || !Codigo[1].isDigit()) return false;
    const int n = Codigo.toInt();
    return n >= 1 && n <= 19;
}

} // namespace

// Returns the path of the saved file, or an empty text when the invoice cannot be read, a required
// value is missing or the save does not take place. The checks on both CIFs and the payment code
// come before the first element is written, so a refused invoice leaves nothing half done.
QString TMDOdette::GenerarFacturae(int NumeroFactura, const QString &OficinaContable, const QString &OrganoGestor,
                                   const QString &UnidadTramitadora, const QString &OrganoProponente, bool Esquemav32,
                                   bool Esquemav321, bool Esquemav322)
{
    // An implemented extension replaces the whole generation, including the checks below, and its
    // result is returned as it is.
    if (MetodoExtImplementado(QStringLiteral("GenerarFacturae")))
        return MDOdetteExt->GenerarFacturae(NumeroFactura, OficinaContable, OrganoGestor, UnidadTramitadora,
                                            OrganoProponente, Esquemav32, Esquemav321, Esquemav322);
    const auto Texto = [](const TKRMQuery &q, const char *c) { return TextoCampoXmlPropio(q, QLatin1String(c)); };
    const auto Numero = [](const TKRMQuery &q, const char *c) { return NumeroCampoXmlPropio(q, QLatin1String(c)); };

    // Held by pointer so that the query can be released before the lines are read, well before the
    // end of the method.
    auto factura = std::make_unique<TKRMQuery>(this);
    // The outer joins keep the invoice's row even when its currency, payment method, customer or
    // country has no match; an inner join would make such an invoice look nonexistent. The country
    // is joined by name, because the invoice stores the name and the document needs the code.
    // DescripcionMoneda holds the currency's abbreviation, not its description.
    factura->SetSQLText(QStringLiteral(
        "SELECT F.NumeroFactura, F.Fecha, F.CIF, F.Nombre, F.Direccion, F.CodigoPostal,        F.Poblacion, F.Provincia, "
        "F.Pais, F.CodigoMoneda,        F.NumeroFacturaRectificada, F.TipoFacturaRectificativa, F.ClaveTipoFactura,        "
        "F.DtoComercial, F.DtoEspecial, F.DtoPPago,        F.ImportePortes, F.ImporteEmbalaje, F.Seguros, F.Fletes, "
        "F.RgoFinanciacion,        F.ImporteDtoComercial, F.ImporteDtoEspecial, F.ImporteDtoPPago, F.ImporteRgoFinanciacion,"
        "        F.ImporteBruto, F.BaseImponible1, F.BaseImponible2, F.BaseImponible3,        F.PorcentajeIVA1, "
        "F.PorcentajeIVA2, F.PorcentajeIVA3,        F.ImporteIVA1, F.ImporteIVA2, F.ImporteIVA3,        F.PorcentajeRgo1, "
        "F.PorcentajeRgo2, F.PorcentajeRgo3,        F.ImporteRgo1, F.ImporteRgo2, F.ImporteRgo3, F.TotalFactura, "
        "F.ImporteAnticipo, F.ImporteRetencionIRPF, F.PorcentajeRetencionIRPF,        M.Abreviatura AS DescripcionMoneda,        FP.SituacionEfectoPago, "
        "FP.CodigoPagoFacturae, FP.DomiciliacionFactura, CL.Codigo, CL.Nombre AS NombreCliente, CL.Direccion AS "
        "DireccionCliente,        CL.CodigoPostal AS CPostalCliente, CL.Pais AS PaisCliente, CL.Poblacion AS "
        "PoblacionCliente,        CL.Provincia AS ProvinciaCliente, CL.CIF AS CIFCliente, CL.Origen AS OrigenCliente, "
        "CL.Instrucciones,        PA.CodigoPaisISO AS CodigoPaisISO   FROM FACTURA F LEFT OUTER JOIN MONEDA M                  "
        "ON F.CodigoMoneda = M.Codigo                  LEFT OUTER JOIN FPAGO FP                  ON F.CodigoFPago = "
        "FP.Codigo                  LEFT OUTER JOIN CLIENTE CL                  ON F.CodigoCliente = CL.Codigo                  "
        "LEFT OUTER JOIN PAIS PA                  ON F.Pais = PA.Nombre   WHERE F.NumeroFactura = ") +
                        QString::number(NumeroFactura));
    // A failed query and an unknown invoice number both end here with the empty text, and this
    // method adds no message of its own.
    if (!TModuloDatos::EjecutarQuery(factura.get(), QStringLiteral("Open")) || factura->Eof()) return QString();
    const TKRMQuery &f = *factura;

    // Reads a general parameter of the company. Without a data module it gives an empty text, so
    // the check of the company's CIF just below stops that case as well.
    const auto General = [](const char *c) {
        return ModuloDatos ? ModuloDatos->ValorParamGenerales(QLatin1String(c)).trimmed() : QString();
    };
    const QString cifEmpresa = General("CIF");
    if (cifEmpresa.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("Debe definir el CIF de su empresa en Parámetros Globales"));
        return QString();
    }
    // This is the CIF stored on the invoice, not the one on the customer's card, which the query
    // returns as CIFCliente.
    const QString cif = Texto(f, "CIF");
    if (cif.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("El cliente no tiene el CIF definido"));
        return QString();
    }
    TDatosFacturae datos;
    datos.NumeroFactura = NumeroFactura;
    // Cut to two characters before the check, so a stored text such as "01 Contado" passes as
    // "01".
    datos.CodigoPago = Texto(f, "CodigoPagoFacturae").left(2);
    if (!CodigoPagoValido(datos.CodigoPago)) {
        MensajeSegunSilencio(QStringLiteral(
            "El código de Forma de Pago de Factura-e no es un valor válido. Revisa la tabla de Formas de Pago."));
        return QString();
    }
    datos.Domiciliacion = Texto(f, "DomiciliacionFactura");
    datos.OrigenCliente = Texto(f, "OrigenCliente");
    // FindField answers null for a field that is not there, and the instructions then stay empty.
    // Referencias reads its settings from this text.
    if (const TField *instrucciones = f.FindField(QStringLiteral("Instrucciones"))) datos.Instrucciones = instrucciones->AsString();
    const QString tipoVendedor = TipoPersona(cifEmpresa), tipoComprador = TipoPersona(cif);
    // Any other origin counts as resident, among them "Inversion SP", which CompletarFacturae uses
    // for the legal literal.
    const QString residencia = datos.OrigenCliente == QLatin1String("Intracomunitario")   ? QStringLiteral("U")
                               : datos.OrigenCliente == QLatin1String("Extracomunitario") ? QStringLiteral("E")
                                                                                          : QStringLiteral("R");
    // Asked before anything is written, as the answer is needed for each line. Only the exact
    // answer SI adds the long descriptions.
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea incorporar las descripciones ampliadas?"), QStringLiteral("NO"), respuesta);
    datos.DescripcionesAmpliadas = respuesta == QLatin1String("SI");
    // The flags are tried in order: 3.2 wins over 3.2.1, and with neither of them the version is
    // 3.2.2.
    datos.Version = Esquemav32 ? QStringLiteral("3.2") : Esquemav321 ? QStringLiteral("3.2.1") : QStringLiteral("3.2.2");

    // Sums the three VAT bands of the invoice. The bases serve again as the base of the
    // withholding and as the total before taxes, the other two as the total of taxes.
    double bases = 0, cuotas = 0, recargos = 0;
    for (int i = 1; i <= 3; ++i) {
        // The band number completes the field name, as in BaseImponible1. The joined text is a
        // temporary that lives until the end of the statement, so the pointer from constData must
        // not be kept beyond the call.
        const QByteArray n = QByteArray::number(i);
        bases += Numero(f, ("BaseImponible" + n).constData());
        cuotas += Numero(f, ("ImporteIVA" + n).constData());
        recargos += Numero(f, ("ImporteRgo" + n).constData());
    }
    const double total = Numero(f, "TotalFactura"), anticipo = Numero(f, "ImporteAnticipo"),
                 retencion = Numero(f, "ImporteRetencionIRPF");
    // The invoice's totals, as the format adds them up: the invoice less what is withheld
    // (TotalFactura never deducts it), what is owed less the advance, and what is to be paid,
    // nothing being held in guarantee. The batch of one invoice states the same.
    const double totalFactura = total - retencion;
    // With TotalFactura 1210, a withholding of 150 and an advance of 200, totalFactura is 1060 and
    // both pendiente and ejecutable are 860.
    const double pendiente = totalFactura - anticipo;
    const double ejecutable = pendiente;
    // The same code goes into the batch and into the invoice's issue data. It is the abbreviation
    // of the MONEDA table, so that table has to hold the three-letter currency code.
    const QString moneda = Texto(f, "DescripcionMoneda").toUpper();
    const TDateTime fecha = FechaCampoXmlPropio(f, QStringLiteral("Fecha"));
    datos.Fecha = fecha;

    TDocumentoFacturae d;
    d.Linea(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"));
    // The root is written with Linea because it carries attributes, which Abrir and Cerrar would
    // repeat in the end tag. It is therefore not on the stack: the elements below it start without
    // indentation, and CompletarFacturae has to write its end tag by hand.
    d.Linea(QStringLiteral("<namespace:Facturae xmlns:namespace2=\"http://uri.etsi.org/01903/v1.2.2#\" "
                           "xmlns:namespace3=\"http://www.w3.org/2000/09/xmldsig#\" xmlns:namespace=\"") +
            EspacioNombres(datos.Version) + QStringLiteral("\">"));
    d.Abrir(QStringLiteral("FileHeader"));
    d.Valor(QStringLiteral("SchemaVersion"), datos.Version);
    d.Valor(QStringLiteral("Modality"), QStringLiteral("I"));
    d.Valor(QStringLiteral("InvoiceIssuerType"), QStringLiteral("EM"));
    d.Abrir(QStringLiteral("Batch"));
    d.Valor(QStringLiteral("BatchIdentifier"), cif + QString::number(NumeroFactura));
    d.Valor(QStringLiteral("InvoicesCount"), QStringLiteral("1"));
    // The batch holds this single invoice, so these three amounts must equal the ones written
    // under InvoiceTotals. Both places use the same variables to keep them equal.
    d.Total(QStringLiteral("TotalInvoicesAmount"), totalFactura);
    d.Total(QStringLiteral("TotalOutstandingAmount"), pendiente);
    d.Total(QStringLiteral("TotalExecutableAmount"), ejecutable);
    d.Valor(QStringLiteral("InvoiceCurrencyCode"), moneda);
    d.Cerrar();
    d.Cerrar();

    d.Abrir(QStringLiteral("Parties"));
    d.Abrir(QStringLiteral("SellerParty"));
    Identificacion(d, tipoVendedor, QStringLiteral("R"), cifEmpresa);
    // The fifth value, the country, is left empty on purpose of the default: Direccion turns it
    // into ESP.
    Entidad(d, tipoVendedor, General("RazonSocial"),
            {General("Direccion"), General("CodigoPostal"), General("Poblacion"), General("Provincia"), QString()},
            General("DirecCorreoElectronico"));
    d.Cerrar();
    d.Abrir(QStringLiteral("BuyerParty"));
    Identificacion(d, tipoComprador, residencia, cif);
    // The position in this array decides the role code: 01 for the accounting office, 02 for the
    // managing body, 03 for the processing unit and 04 for the proposing body. Reordering it would
    // assign the centres wrong roles.
    const QString centros[4] = {OficinaContable, OrganoGestor, UnidadTramitadora, OrganoProponente};
    if (!OficinaContable.isEmpty() || !OrganoGestor.isEmpty() || !UnidadTramitadora.isEmpty() || !OrganoProponente.isEmpty()) {
        d.Abrir(QStringLiteral("AdministrativeCentres"));
        // Passing the code through a number means that nothing but an integer reaches the SQL
        // text; a code that is not numeric becomes 0.
        const QString cliente = QString::number(Texto(f, "Codigo").toLongLong());
        for (int i = 0; i < 4; ++i) {
            // An empty centre is skipped but keeps its number, because the role comes from i and
            // not from a counter: with just OrganoGestor given, the one centre written has the
            // role 02.
            if (centros[i].isEmpty()) continue;
            const QString fila = TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("SELECT C.TipoRol, C.Direccion, C.CodigoPostal, C.Poblacion, C.Provincia, PA.CodigoPaisISO AS "
                               "CodigoPaisISO FROM CENTRO C                 LEFT OUTER JOIN PAIS PA                  ON C.Pais = "
                               "PA.Nombre               WHERE CodigoCliente = ") +
                    cliente + QStringLiteral(" AND                     CodigoCentro = ") + Entrecomillar(centros[i]),
                QStringLiteral("Database"), QString());
            // The answer comes as text, and only its first row is used. An error text must not be
            // taken for an address, so it becomes an empty row; the centre is still written, with
            // empty address elements and ESP as country.
            const QString linea = fila.startsWith(QLatin1String("Error")) ? QString() : fila.split(QStringLiteral("\r\n")).value(0);
            d.Abrir(QStringLiteral("AdministrativeCentre"));
            d.Valor(QStringLiteral("CentreCode"), centros[i]);
            d.Valor(QStringLiteral("RoleTypeCode"), QStringLiteral("0%1").arg(i + 1));
            // Elements 1 to 5 are the address, post code, town, province and country code, with
            // TipoRol, the first column, counting as 0. A change to the column order of the SELECT
            // has to be repeated here.
            Direccion(d, {ObtenerElemento(1, linea, QStringLiteral("|")), ObtenerElemento(2, linea, QStringLiteral("|")),
                          ObtenerElemento(3, linea, QStringLiteral("|")), ObtenerElemento(4, linea, QStringLiteral("|")),
                          ObtenerElemento(5, linea, QStringLiteral("|"))});
            d.Cerrar();
        }
        d.Cerrar();
    }
    // Name and address come from the invoice's own columns, not from the customer's card, so a
    // later change of the card does not alter an invoice already issued.
    Entidad(d, tipoComprador, Texto(f, "Nombre"),
            {Texto(f, "Direccion"), Texto(f, "CodigoPostal"), Texto(f, "Poblacion"), Texto(f, "Provincia"),
             Texto(f, "CodigoPaisISO")},
            QString());
    d.Cerrar();
    d.Cerrar();

    d.Abrir(QStringLiteral("Invoices"));
    d.Abrir(QStringLiteral("Invoice"));
    d.Abrir(QStringLiteral("InvoiceHeader"));
    d.Valor(QStringLiteral("InvoiceNumber"), Texto(f, "NumeroFactura"));
    d.Valor(QStringLiteral("InvoiceDocumentType"), QStringLiteral("FC"));
    const QString rectificada = Texto(f, "NumeroFacturaRectificada");
    // OO marks an original invoice and OR a corrective one. The stored number of the corrected
    // invoice is all that decides it, and the Corrective block follows the same test.
    d.Valor(QStringLiteral("InvoiceClass"), rectificada.isEmpty() ? QStringLiteral("OO") : QStringLiteral("OR"));
    if (!rectificada.isEmpty()) {
        d.Abrir(QStringLiteral("Corrective"));
        d.Valor(QStringLiteral("InvoiceNumber"), rectificada);
        d.Valor(QStringLiteral("ReasonCode"), QStringLiteral("80"));
        d.Valor(QStringLiteral("ReasonDescription"), QStringLiteral("Cálculo de cuotas repercutidas"));
        TDateTime inicio = 0, fin = 0;
        // EjecutarSentenciaSQL answers with text, one row a line; the first row is the regime. A
        // text that begins with Error is replaced below by an empty one, which PeriodoImpositivo
        // treats as quarterly.
        const QString regimen =
            TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT RegimenIva FROM PARACONT"), QStringLiteral("Database"), QString())
                .split(QStringLiteral("\r\n"))
                .value(0)
                .trimmed();
        // The period is worked out from the date of this corrective invoice, not from that of the
        // invoice it corrects.
        PeriodoImpositivo(regimen.startsWith(QLatin1String("Error")) ? QString() : regimen, fecha, inicio, fin);
        d.Abrir(QStringLiteral("TaxPeriod"));
        d.Valor(QStringLiteral("StartDate"), FormatDateTime(QStringLiteral("yyyy-mm-dd"), inicio));
        d.Valor(QStringLiteral("EndDate"), FormatDateTime(QStringLiteral("yyyy-mm-dd"), fin));
        d.Cerrar();
        const QString tipo = Texto(f, "TipoFacturaRectificativa");
        // The method and its description are written together or not at all; a type other than
        // these two writes neither.
        if (tipo == QLatin1String("Sustitucion")) {
            d.Valor(QStringLiteral("CorrectionMethod"), QStringLiteral("01"));
            d.Valor(QStringLiteral("CorrectionMethodDescription"), QStringLiteral("Rectificación íntegra"));
        } else if (tipo == QLatin1String("Diferencias")) {
            d.Valor(QStringLiteral("CorrectionMethod"), QStringLiteral("02"));
            d.Valor(QStringLiteral("CorrectionMethodDescription"), QStringLiteral("Rectificación por diferencias"));
        }
        if (Esquemav322) {
            // The corrected invoice's number is read as an integer: the stored text reaches
            // the statement as nothing else.
            const QString numero = rectificada.section(u',', 0, 0).section(u'(', 0, 0).trimmed();
            bool ok = false;
            const qlonglong n = numero.toLongLong(&ok);
            TKRMQuery corregida(this);
            corregida.SetSQLText(QStringLiteral("SELECT Fecha FROM FACTURA              WHERE NumeroFactura = ") +
                                 QString::number(ok ? n : 0));
            // The order of the tests matters: with a text that is no number, the query is not even
            // opened. The exception ends the whole generation before any file is written, so no
            // document goes out without the date of the corrected invoice, and the smart pointer
            // releases the main query on the way out.
            if (!ok || !TModuloDatos::EjecutarQuery(&corregida, QStringLiteral("Open")) || corregida.Eof())
                throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(numero));
            d.Valor(QStringLiteral("InvoiceIssueDate"),
                    FormatDateTime(QStringLiteral("yyyy-mm-dd"), FechaCampoXmlPropio(corregida, QStringLiteral("Fecha"))));
        }
        d.Cerrar();
    }
    d.Cerrar();
    d.Abrir(QStringLiteral("InvoiceIssueData"));
    d.Valor(QStringLiteral("IssueDate"), FormatDateTime(QStringLiteral("yyyy-mm-dd"), fecha));
    d.Valor(QStringLiteral("InvoiceCurrencyCode"), moneda);
    // The tax currency is fixed at EUR, whatever currency the invoice itself is in.
    d.Valor(QStringLiteral("TaxCurrencyCode"), QStringLiteral("EUR"));
    d.Valor(QStringLiteral("LanguageName"), QStringLiteral("es"));
    d.Cerrar();

    d.Abrir(QStringLiteral("TaxesOutputs"));
    for (int i = 1; i <= 3; ++i) {
        const QByteArray n = QByteArray::number(i);
        const double base = Numero(f, ("BaseImponible" + n).constData());
        // A band without a base is unused and gets no Tax element.
        if (base == 0) continue;
        const double cuota = Numero(f, ("ImporteIVA" + n).constData()), recargo = Numero(f, ("ImporteRgo" + n).constData());
        d.Abrir(QStringLiteral("Tax"));
        // The code depends on the band's tax amount, so a band with a base but no tax gets 07.
        d.Valor(QStringLiteral("TaxTypeCode"), cuota != 0 ? QStringLiteral("01") : QStringLiteral("07"));
        d.Numero(QStringLiteral("TaxRate"), Numero(f, ("PorcentajeIVA" + n).constData()), 2);
        d.Total(QStringLiteral("TaxableBase"), base);
        d.Total(QStringLiteral("TaxAmount"), cuota);
        // The surcharge has a rate and an amount, and both are left out together when the band has
        // none.
        if (recargo != 0) {
            d.Numero(QStringLiteral("EquivalenceSurcharge"), Numero(f, ("PorcentajeRgo" + n).constData()), 2);
            d.Total(QStringLiteral("EquivalenceSurchargeAmount"), recargo);
        }
        d.Cerrar();
    }
    d.Cerrar();
    // The withholding on the taxable bases, so that TotalTaxesWithheld is the sum of its block.
    if (retencion != 0) {
        d.Abrir(QStringLiteral("TaxesWithheld"));
        d.Abrir(QStringLiteral("Tax"));
        d.Valor(QStringLiteral("TaxTypeCode"), QStringLiteral("04"));
        d.Numero(QStringLiteral("TaxRate"), Numero(f, "PorcentajeRetencionIRPF"), 2);
        // The base is the sum of the three bands: with bases of 1000 and a rate of 15, the amount
        // withheld is 150.
        d.Total(QStringLiteral("TaxableBase"), bases);
        d.Total(QStringLiteral("TaxAmount"), retencion);
        d.Cerrar();
        d.Cerrar();
    }

    d.Abrir(QStringLiteral("InvoiceTotals"));
    d.Numero(QStringLiteral("TotalGrossAmount"), Numero(f, "ImporteBruto"), 2);
    // Describes one discount or charge by the names of its fields in the invoice's query. A null
    // Tasa means that there is no rate field; the discount loop reads Tasa without testing it, so
    // each entry of descuentos must have one.
    struct Concepto { const char *Importe, *Tasa; QString Motivo; };
    const Concepto descuentos[] = {{"ImporteDtoComercial", "DtoComercial", QStringLiteral("Descuento Comercial")},
                                   {"ImporteDtoEspecial", "DtoEspecial", QStringLiteral("Descuento Especial")},
                                   {"ImporteDtoPPago", "DtoPPago", QStringLiteral("Descuento Pronto Pago")}};
    const Concepto cargos[] = {{"ImporteRgoFinanciacion", "RgoFinanciacion", QStringLiteral("Recargo Financiero")},
                               {"ImportePortes", nullptr, QStringLiteral("Portes")},
                               {"ImporteEmbalaje", nullptr, QStringLiteral("Embalajes")},
                               {"Seguros", nullptr, QStringLiteral("Seguros")},
                               {"Fletes", nullptr, QStringLiteral("Fletes")}};
    double totalDescuentos = 0, totalCargos = 0;
    for (const Concepto &c : descuentos) totalDescuentos += Numero(f, c.Importe);
    for (const Concepto &c : cargos) totalCargos += Numero(f, c.Importe);
    // Looks at each amount and not at the sum: charges of 10 and -10 add up to 0, yet both must be
    // listed. It takes the list as auto because the two arrays differ in length, and so in type.
    const auto HayAlguno = [&](const auto &lista) {
        for (const Concepto &c : lista)
            if (Numero(f, c.Importe) != 0) return true;
        return false;
    };
    const bool conDescuentos = HayAlguno(descuentos), conCargos = HayAlguno(cargos);
    if (conDescuentos) {
        d.Abrir(QStringLiteral("GeneralDiscounts"));
        for (const Concepto &c : descuentos) {
            if (Numero(f, c.Importe) == 0) continue;
            d.Abrir(QStringLiteral("Discount"));
            d.Valor(QStringLiteral("DiscountReason"), c.Motivo);
            // Discounts are written with four decimals for the rate and six for the amount, as on
            // the invoice lines; the charges below use two for both.
            d.Numero(QStringLiteral("DiscountRate"), Numero(f, c.Tasa), 4);
            d.Numero(QStringLiteral("DiscountAmount"), Numero(f, c.Importe), 6);
            d.Cerrar();
        }
        d.Cerrar();
    }
    if (conCargos) {
        d.Abrir(QStringLiteral("GeneralSurcharges"));
        for (const Concepto &c : cargos) {
            if (Numero(f, c.Importe) == 0) continue;
            d.Abrir(QStringLiteral("Charge"));
            d.Valor(QStringLiteral("ChargeReason"), c.Motivo);
            // Freight, packaging, insurance and carriage have no percentage, so ChargeRate is left
            // out for them.
            if (c.Tasa) d.Numero(QStringLiteral("ChargeRate"), Numero(f, c.Tasa), 2);
            d.Numero(QStringLiteral("ChargeAmount"), Numero(f, c.Importe), 2);
            d.Cerrar();
        }
        d.Cerrar();
    }
    // Each total appears exactly when its block does. Both come after the two blocks because the
    // schema fixes the sequence of the elements, which is also why the advance's total stands
    // apart from its block further down.
    if (conDescuentos) d.Numero(QStringLiteral("TotalGeneralDiscounts"), totalDescuentos, 2);
    if (conCargos) d.Numero(QStringLiteral("TotalGeneralSurcharges"), totalCargos, 2);
    d.Numero(QStringLiteral("TotalGrossAmountBeforeTaxes"), bases, 2);
    // The surcharges count as tax here: with 210 of VAT and 52 of surcharge the total is 262.
    d.Numero(QStringLiteral("TotalTaxOutputs"), cuotas + recargos, 2);
    // Written even without a withholding, then as 0.00, while the TaxesWithheld block is left out
    // in that case.
    d.Numero(QStringLiteral("TotalTaxesWithheld"), retencion, 2);
    d.Numero(QStringLiteral("InvoiceTotal"), totalFactura, 2);
    if (anticipo != 0) {
        d.Abrir(QStringLiteral("PaymentsOnAccount"));
        d.Abrir(QStringLiteral("PaymentOnAccount"));
        // The advance is given the invoice's own date; the query brings no separate date for it.
        d.Valor(QStringLiteral("PaymentOnAccountDate"), FormatDateTime(QStringLiteral("yyyy-mm-dd"), fecha));
        d.Numero(QStringLiteral("PaymentOnAccountAmount"), anticipo, 2);
        d.Cerrar();
        d.Cerrar();
    }
    d.Numero(QStringLiteral("TotalOutstandingAmount"), pendiente, 2);
    if (anticipo != 0) d.Numero(QStringLiteral("TotalPaymentsOnAccount"), anticipo, 2);
    d.Numero(QStringLiteral("TotalExecutableAmount"), ejecutable, 2);
    d.Cerrar();
    // Frees the query before the lines are read. The reference f is invalid from here on, so
    // whatever the second half needs of the invoice must already be in datos.
    factura.reset();

    return CompletarFacturae(d, datos);
}
