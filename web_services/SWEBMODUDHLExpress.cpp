// TMDServiciosWeb: DHL Express. The shipment request and the rate request are filled from the
// note's shipment data, its label configuration, the recipient's special services and the
// note's packing list (one package per line when it has containers, else one per container
// group). Numbers travel with the point; a weight or a measure with letters is refused.
//
// Every message carries a WS-Security header with a fresh nonce and the current time. Once
// the carrier has accepted a booking the note records the shipment before its labels are
// stored and printed; a failure with the labels answers "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUBultos.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"
#include "web_services/SWEBSecurity.h"
#include "web_services/SerDHLExpressRateBook.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"

#include <QRandomGenerator>

#include <stdexcept>

using namespace dhlexpress;

namespace {

// Fills the shipment and rate requests from a note and exchanges them, with the cancellation, over
// the carrier's rate and booking service. Lineas turns configuration text into "Key=value" lines,
// from which small helpers pick enums, numbers and packages; Bultos supplies the packages for both
// requests. Every call goes through PuertoDHL, which adds a new security header, and each reply
// passes through Rechazo before its data are read. The pickup type links booking and cancellation:
// it decides which identifier the note stores and whether a cancellation is sent at all.
TStringList Lineas(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// The first non-empty value of the keys.
QString Clave(const TStringList &Etiqueta, const char *Nombre, const char *Alternativa = nullptr)
{
    // The first key wins when both are filled: Peso=2 beside Packages.RequestedPackages.Weight=5
    // gives "2". The second is consulted when the first is absent or empty.
    const QString v = Etiqueta.Values(QLatin1String(Nombre));
    return v.isEmpty() && Alternativa ? Etiqueta.Values(QLatin1String(Alternativa)) : v;
}

// Everything but the exact text REQUEST_COURIER, an empty value included, means the regular
// pickup. Booking, rate query and cancellation all decide through this method, so they read the
// setting alike.
DropOffType TipoRecogida(const TStringList &Etiqueta)
{
    return Clave(Etiqueta, "TipoEnvio", "ShipmentInfo.DropOffType") == QLatin1String("REQUEST_COURIER") ? DropOffType::REQUEST_COURIER
                                                                                                     : DropOffType::REGULAR_PICKUP;
}

// SI is the default; only the exact text "SU" changes it. The weights and measures are not
// converted, so they must already be written in the chosen units.
UnitOfMeasurement Unidades(const TStringList &Etiqueta)
{
    return Clave(Etiqueta, "UnidadMedida", "ShipmentInfo.UnitOfMeasurement") == QLatin1String("SU") ? UnitOfMeasurement::SU
                                                                                                    : UnitOfMeasurement::SI;
}

// A decimal with three decimals, the point, no thousands separator and no zero before it:
// 1234.5 → "1234.500", 0.5 → ".500", 0 → ".000".
QString TresDecimales(double Valor)
{
    QString t = QString::number(Valor, 'f', 3);
    // Only a zero standing alone before the point is dropped, so "10.500" stays whole. With a sign
    // the zero is the second character: -0.5 becomes "-0.500" and then "-.500".
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
    return t;
}

// The carrier's time of a date and a time of the day: with the offset the local time has on
// that date ("GMT+02:00" in summer).
QString MarcaTiempo(double Fecha, double Hora)
{
    // The day comes from Fecha and the time from Hora; the other half of each value is ignored.
    // Joining them before asking for the offset makes daylight saving follow the shipping date and
    // not today.
    const QDateTime local(DateTimeToQDateTime(Fecha).date(), DateTimeToQDateTime(Hora).time());
    const int segundos = local.offsetFromUtc();
    // The sign is written separately, so hours and minutes come from the absolute value: -12600
    // seconds are 210 minutes, written "GMT-03:30".
    const int minutos = std::abs(segundos) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("GMT") + (segundos < 0 ? u'-' : u'+')
        + QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// Street lines: 35 characters and the next five (a limit of the carrier).
Address Calles(const QString &Direccion)
{
    Address a;
    a.StreetLines = Direccion.left(35);
    // The second line is set only when there is something for it. An address of 38 characters puts
    // its last three there; one of 50 keeps its first 40.
    if (Direccion.size() > 35) a.StreetLines2 = Direccion.mid(35, 5);
    return a;
}

// Inside the carrier's area no customs value is declared; Spain is inside it.
bool DentroDelArea(const TMDServiciosWeb_DatosExpedicion &Datos)
{
    // Spain is tested here, ignoring case and blanks; other countries go to EsPaisComunitario
    // together with the postal code, so the answer can depend on the region and not just the
    // country.
    return Datos.Destinatario_CodigoPais().trimmed().toUpper() == QLatin1String("ES")
        || TMDServiciosWeb::EsPaisComunitario(Datos.Destinatario_CodigoPais(), Datos.Destinatario_CodigoPostal());
}

// Runs a statement that gives a single value. On failure the returned text is the error message,
// so it is raised and never mistaken for data.
QString Valor(const QString &SentenciaSQL)
{
    bool fallida = false;
    const QString v = TModuloDatos::EjecutarSentenciaSQL(SentenciaSQL, QString(), QString(), fallida);
    if (fallida) throw std::runtime_error(v.toStdString());
    return v;
}

// A package ready for either request: its numbers are already text with the decimal point, and an
// empty measure means none was given.
struct Bulto
{
    QString Referencia;
    QString Peso;
    QString Largo, Ancho, Alto;
};

// Takes the package by value and returns it completed, so the caller's copy does not change.
// Inside, Medidas is the text parameter, which hides the function of the same name.
Bulto Medidas(Bulto b, const QString &Medidas)
{
    const auto m = MedidasBulto(Medidas);
    b.Largo = m[0];
    b.Ancho = m[1];
    b.Alto = m[2];
    return b;
}

// The packages of the note: the configured one, or its packing list's (made first when it has
// none).
QList<Bulto> Bultos(const TStringList &Etiqueta, int NumeroAlbaran, const TMDServiciosWeb_DatosExpedicion &Datos)
{
    const QString numero = QString::number(NumeroAlbaran);
    // A configured length is the switch: with it the note travels as a single package and the
    // packing list is neither read nor generated. Without it, a configured weight, width or height
    // has no effect here.
    if (!Etiqueta.Values(QStringLiteral("Packages.RequestedPackages.Dimensions.Length")).isEmpty()) {
        Bulto b;
        b.Referencia = numero + QStringLiteral("-1");
        const QString peso = Clave(Etiqueta, "Peso", "Packages.RequestedPackages.Weight");
        // The configured weight is checked as handwritten text, so "2,5" becomes 2.5 and letters
        // raise; without one the note's total weight serves for the single package.
        b.Peso = peso.isEmpty() ? TextoSOAP(Datos.Peso()) : NumeroBulto(peso, QStringLiteral("El peso"));
        b.Largo = NumeroBulto(Etiqueta.Values(QStringLiteral("Packages.RequestedPackages.Dimensions.Length")), QStringLiteral("La medida"));
        b.Ancho = NumeroBulto(Etiqueta.Values(QStringLiteral("Packages.RequestedPackages.Dimensions.Width")), QStringLiteral("La medida"));
        b.Alto = NumeroBulto(Etiqueta.Values(QStringLiteral("Packages.RequestedPackages.Dimensions.Height")), QStringLiteral("La medida"));
        return {b};
    }
    QList<Bulto> bultos;
    // Weights come from the database as numbers and only need formatting, while the measures are
    // text and may raise if they contain letters.
    for (const TBultoPackingList &p : LeerBultosPackingList(NumeroAlbaran)) {
        Bulto b;
        b.Referencia = p.Referencia;
        b.Peso = TextoSOAP(p.Peso);
        bultos << Medidas(b, p.Medidas);
    }
    return bultos;
}

// Dimensions is filled by position, so the order length, width, height must match its declaration.
Dimensions DimensionesDe(const Bulto &b)
{
    return Dimensions{b.Largo, b.Ancho, b.Alto};
}

// The main customer of the recipient's customer group, when it has a customer record.
std::optional<Party> Comprador(int CodigoCliente)
{
    // Finds a group to which the customer belongs and takes that group's main customer; with no
    // group the value is empty and no buyer is sent.
    const QString principal = Valor(QStringLiteral("SELECT TOP 1 CENTRAL.CodigoClientePrincipal  FROM LCENTRAL LEFT OUTER JOIN CENTRAL ON "
                                                   "LCENTRAL.Codigo = CENTRAL.Codigo   WHERE LCENTRAL.CodigoCliente = ")
                                    + QString::number(CodigoCliente))
                                  .trimmed();
    if (principal.isEmpty() || !ModuloDatos) return std::nullopt;
    // The row is read by position below, so the field list and the campo indexes must change
    // together: 1 is Nombre, 2 RazonSocial, 8 CIF, 12 CodigoPais.
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(
        QStringLiteral("CLIENTE"), principal,
        QStringLiteral("Codigo;Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;Pais;CIF;PersonaContacto;Telefono;"
                       "DirecCorreoElectronico;CodigoPais"));
    // Without an array there is no customer record, and the request goes without a buyer.
    if (!fila.isArray()) return std::nullopt;
    const auto campo = [&](int i) { return fila[i].toString(); };
    // The customer's own country code is translated to the ISO one through PAIS. If either is
    // empty, the country is left out of the address and of the tax registration instead of being
    // sent blank.
    QString iso;
    if (!campo(12).isEmpty())
        iso = Valor(QStringLiteral("SELECT CodigoPaisISO FROM PAIS WHERE Codigo = ") + Entrecomillar(campo(12))).trimmed();
    Party p;
    // The company is the RazonSocial, or the Nombre when that is empty; the texts are cut to the
    // lengths used for the other parties.
    p.Contact = Contact{campo(9).left(45), (campo(2).isEmpty() ? campo(1) : campo(2)).left(35), campo(10), campo(11).left(50)};
    Address a = Calles(campo(3));
    a.City = campo(5).left(35);
    a.PostalCode = campo(4);
    if (!iso.isEmpty()) a.CountryCode = iso;
    p.Address = a;
    RegistrationNumber r{campo(8), QStringLiteral("VAT"), std::nullopt};
    if (!iso.isEmpty()) r.NumberIssuerCountryCode = iso;
    p.RegistrationNumbers = QList<RegistrationNumber>{r};
    return p;
}

} // namespace

// Builds everything in a local shipment and assigns it to Request at the end, so a failure on the
// way leaves Request as the caller passed it. The one exception is an extension, which receives
// Request directly.
void TMDServiciosWeb::ObtenerDatosEnvioDHLExpress(const QString &CfgEtiqueta, int NumeroAlbaran, double ValorMercancia,
                                                  ShipmentRequest &Request)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioDHLExpress"))) {
        // A method announced as implemented but without its module raises a named error instead of
        // using a null pointer.
        if (!MDServiciosWebExt) throw ENoDisponible(QStringLiteral("TMDServiciosWebExt.ObtenerDatosEnvioDHLExpress"));
        MDServiciosWebExt->ObtenerDatosEnvioDHLExpress(CfgEtiqueta, NumeroAlbaran, ValorMercancia, Request);
        return;
    }
    const TStringList etiqueta = Lineas(CfgEtiqueta);
    TMDServiciosWeb_DatosExpedicion datos;
    // Passed on only when configured; otherwise ObtenerDatosExpedicionAlbaran gets an empty option
    // text.
    const QString nombre = etiqueta.Values(QStringLiteral("NombreORazonSocial"));
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, datos, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);
    // The customer's instruction, as the invoicing module reads it.
    const QString especiales = TModuloDatos::GetValorInstruccionTabla(
        QStringLiteral("CLIENTE"), QString::number(datos.Destinatario_CodigoCliente()), QStringLiteral("ServicioEspecialTransporte"));
    // The code WY switches on the whole paperless part: the label options, the PDF of the note,
    // the export declaration and the buyer. They belong together, so a change to one should
    // consider the others.
    const bool sinPapel = especiales.contains(QLatin1String("WY"));
    // The packages are read first: a measure with letters leaves the request unfilled.
    const QList<Bulto> bultos = Bultos(etiqueta, NumeroAlbaran, datos);

    RequestedShipment r;
    ShipmentInfo info;
    info.DropOffType_ = TipoRecogida(etiqueta);
    info.ServiceType = etiqueta.Values(QStringLiteral("TipoServicio"));
    info.Account = Clave(etiqueta, "CodigoCliente", "ShipmentInfo.Account");
    // The codes are sent in the order and form in which they were written, one Service for each
    // piece between commas. The list is left unset when the customer has none.
    if (!especiales.isEmpty()) {
        QList<Service> servicios;
        for (const QString &codigo : especiales.split(u',')) servicios.append(Service{codigo});
        info.SpecialServices = servicios;
    }
    info.Currency = datos.AbreviaturaMoneda();
    info.UnitOfMeasurement_ = Unidades(etiqueta);
    const QString tipoEtiqueta = etiqueta.Values(QStringLiteral("TipoEtiqueta"));
    // Any other text, an empty one included, asks for PDF. The booking later looks at this field
    // to know how to store the labels.
    info.LabelType_ = tipoEtiqueta == QLatin1String("ZPL")   ? LabelType::ZPL
                      : tipoEtiqueta == QLatin1String("EPL") ? LabelType::EPL
                      : tipoEtiqueta == QLatin1String("LP2") ? LabelType::LP2
                                                             : LabelType::PDF;
    if (sinPapel) {
        info.LabelOptions = LabelOptions{YesNo::Y, InvoiceType::COMMERCIAL_INVOICE};
        info.PaperlessTradeEnabled = true;
        QString pdf;
        ObtenerAlbaranPDFBase64(NumeroAlbaran, pdf);
        info.PaperlessTradeImage = pdf;
    }
    r.ShipmentInfo = info;
    r.ShipTimestamp = MarcaTiempo(datos.FechaTransporte(), datos.HoraTransporte());
    // Without Incoterms the term is CFR. Otherwise the result of ConvertirIncoterms is taken
    // directly as the enum's value, so the two must keep the same numbering.
    r.PaymentInfo = datos.Incoterms().isEmpty() ? PaymentInfo::CFR : PaymentInfo(ConvertirIncoterms(datos.Incoterms()));

    InternationalDetail detalle;
    // Decided once, because the customs value and the kind of content must agree: inside the area
    // DOCUMENTS and no value, outside it NON_DOCUMENTS with one, 1234.5 being sent as "1234.500".
    const bool dentro = DentroDelArea(datos);
    detalle.Commodities = Commodities{datos.DescripcionMercancia().left(35), std::nullopt};
    if (!dentro) detalle.Commodities->CustomsValue = TresDecimales(ValorMercancia);
    detalle.Content_ = dentro ? Content::DOCUMENTS : Content::NON_DOCUMENTS;
    if (sinPapel) {
        ExportDeclaration declaracion;
        declaracion.InvoiceDate = DateTimeToQDateTime(datos.FechaAlbaran()).date();
        declaracion.InvoiceNumber = QString::number(NumeroAlbaran);
        std::vector<TMDServiciosWeb_LineaDetalleExpedicion> lineas;
        ObtenerLineasDetalleExpedicionAlbaran(NumeroAlbaran, lineas);
        // With no detail lines the list stays unset, and the declaration carries just the
        // invoice's date and number.
        if (!lineas.empty()) {
            QList<ExportLineItem> items;
            for (const TMDServiciosWeb_LineaDetalleExpedicion &l : lineas) {
                ExportLineItem i;
                i.ItemNumber = l.Numero;
                i.Quantity = int(l.Cantidad);
                // PCS is the only unit translated; for any other the field is left out.
                if (l.Medida == QLatin1String("PCS")) i.QuantityUnitOfMeasurement_ = QuantityUnitOfMeasurement::PCS;
                i.ItemDescription = l.Descripcion;
                i.UnitPrice = TresDecimales(l.Precio);
                i.NetWeight = QStringLiteral("0");
                i.GrossWeight = QStringLiteral("0");
                i.ManufacturingCountryCode = l.ISOCodigoPaisFabricacion;
                items.append(i);
            }
            declaracion.ExportLineItems = items;
        }
        detalle.ExportDeclaration = declaracion;
    }
    r.InternationalDetail = detalle;

    Ship envio;
    Party emisor;
    emisor.Contact = Contact{datos.Emisor_PersonaContacto().left(45), datos.Emisor_Nombre().left(35), datos.Emisor_Telefono(),
                             std::nullopt};
    // The sender's address for mail comes from the label configuration, not from the note, and is
    // omitted when it is not configured.
    const QString correo = etiqueta.Values(QStringLiteral("Ship.Shipper.Contact.EmailAddress"));
    if (!correo.isEmpty()) emisor.Contact->EmailAddress = correo.left(50);
    Address direccionEmisor = Calles(datos.Emisor_Direccion());
    direccionEmisor.City = datos.Emisor_Poblacion().left(35);
    direccionEmisor.PostalCode = datos.Emisor_CodigoPostal();
    direccionEmisor.CountryCode = QStringLiteral("ES");
    emisor.Address = direccionEmisor;
    // The company's tax number comes from the general parameters; if the data module or the field
    // is missing, the registration goes with an empty number.
    const QString cif = ModuloDatos && ModuloDatos->ParamGeneralesCIF ? ModuloDatos->ParamGeneralesCIF->AsString() : QString();
    emisor.RegistrationNumbers = QList<RegistrationNumber>{{cif, QStringLiteral("VAT"), QStringLiteral("ES")}};
    envio.Shipper = emisor;
    // Even then the buyer may stay unset, since Comprador gives nothing for a customer without a
    // group or a main customer's record.
    if (sinPapel) envio.Buyer = Comprador(datos.Destinatario_CodigoCliente());
    Party destinatario;
    destinatario.Contact = Contact{datos.Destinatario_PersonaContacto().left(45), datos.Destinatario_Nombre().left(35),
                                   datos.Destinatario_Telefono().left(25), std::nullopt};
    Address direccion = Calles(datos.Destinatario_Direccion());
    direccion.City = datos.Destinatario_Poblacion().left(35);
    direccion.PostalCode = datos.Destinatario_CodigoPostal();
    direccion.CountryCode = datos.Destinatario_CodigoPais();
    destinatario.Address = direccion;
    envio.Recipient = destinatario;
    r.Ship = envio;

    QList<RequestedPackage> paquetes;
    // The number is taken from the list's size before the package is added, so packages are
    // numbered 1, 2, 3 in the order of Bultos.
    for (const Bulto &b : bultos)
        paquetes.append(RequestedPackage{int(paquetes.size()) + 1, b.Peso, DimensionesDe(b), b.Referencia});
    r.Packages = paquetes;
    Request.RequestedShipment = r;
}

// Asks for prices with the same package, pickup, unit and time helpers as the booking, so that the
// quotation describes the same shipment. Like the booking, it fills Request only at the end.
void TMDServiciosWeb::ObtenerDatosTarifaDHLExpress(const QString &CfgEtiqueta, int NumeroAlbaran, double ValorMercancia,
                                                   RateRequest &Request)
{
    const TStringList etiqueta = Lineas(CfgEtiqueta);
    TMDServiciosWeb_DatosExpedicion datos;
    // No name option is passed, because the rate request carries addresses but no contact names.
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, datos, QString());
    const QList<Bulto> bultos = Bultos(etiqueta, NumeroAlbaran, datos);
    RateRequestedShipment r;
    r.DropOffType = TipoRecogida(etiqueta);
    RateShip envio;
    // The two street lines are left unset: the sender is described by town, postal code and
    // country.
    envio.Shipper = Address{std::nullopt, std::nullopt, datos.Emisor_Poblacion().left(35), datos.Emisor_CodigoPostal(), QStringLiteral("ES")};
    Address destino = Calles(datos.Destinatario_Direccion());
    destino.City = datos.Destinatario_Poblacion().left(35);
    destino.PostalCode = datos.Destinatario_CodigoPostal();
    destino.CountryCode = datos.Destinatario_CodigoPais();
    envio.Recipient = destino;
    r.Ship = envio;
    QList<RatePackage> paquetes;
    for (const Bulto &b : bultos) paquetes.append(RatePackage{int(paquetes.size()) + 1, b.Peso, DimensionesDe(b)});
    r.Packages = paquetes;
    r.ShipTimestamp = MarcaTiempo(datos.FechaTransporte(), datos.HoraTransporte());
    r.UnitOfMeasurement = Unidades(etiqueta);
    r.Content = DentroDelArea(datos) ? Content::DOCUMENTS : Content::NON_DOCUMENTS;
    // Unlike the customs value of the booking, this is sent for every destination, inside the area
    // too.
    r.DeclaredValue = TresDecimales(ValorMercancia);
    r.Account = Clave(etiqueta, "CodigoCliente", "ShipmentInfo.Account");
    Request.RequestedShipment = r;
}

// ---- Booking, cancellation and service types ------------------------------------------------

namespace {

const QString kProveedorDHL = QStringLiteral("DHLExpress");
const QString kCRLF = QStringLiteral("\r\n");

// A reply element the program reads is missing.
class ERespuestaIncompleta : public std::runtime_error
{
public:
    // Being a runtime_error, it reaches the handlers of the public methods, which turn it into an
    // "Error: " or "Advertencia: " text naming the element.
    explicit ERespuestaIncompleta(const QString &Elemento)
        : std::runtime_error((QStringLiteral("Respuesta incompleta del transportista: ") + Elemento).toStdString())
    {
    }
};

// Treats an absent element and one with only blanks alike, but returns the value untrimmed, just
// as the carrier sent it.
QString Requerido(const std::optional<QString> &Valor, const QString &Elemento)
{
    if (!Valor || Valor->trimmed().isEmpty()) throw ERespuestaIncompleta(Elemento);
    return *Valor;
}

// The WS-Security header of one message: the account's user and key, a fresh nonce and the
// current time.
TElementoSOAP CabeceraSeguridad(const QString &CfgServicioWeb)
{
    wsse::UsernameToken token;
    token.Id = QStringLiteral("UsernameToken-5");
    token.Username = wsse::Username{TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"))};
    wsse::Password clave;
    // The key travels as PasswordText and not as a digest, so the nonce and the creation time go
    // beside it without entering into its value.
    clave.Text = TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"));
    clave.Type_ = wsse::TipoPasswordText;
    token.Password = clave;
    // Sixteen bytes from the system's random generator, which Base64 turns into 24 characters.
    QByteArray aleatorio(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(aleatorio.begin(), aleatorio.end());
    wsse::Nonce nonce;
    nonce.Text = QString::fromLatin1(aleatorio.toBase64());
    nonce.EncodingType = wsse::CodificacionBase64Binary;
    token.Nonce = nonce;
    // Taken in UTC, so the header does not depend on the computer's time zone.
    token.Created = wsse::Created{QDateTime::currentDateTimeUtc()};
    wsse::Security seguridad;
    // Under SOAP, a receiver that does not process a header marked this way must answer with a
    // fault instead of ignoring it.
    seguridad.MustUnderstand = true;
    seguridad.UsernameToken = token;
    return seguridad.Elemento();
}

// Gives a port with its security header already set. Nonce and time are fixed at this moment, so a
// port should serve one message and be obtained right before the call, as the three callers do.
std::unique_ptr<gblExpressRateBook> PuertoDHL(TMDServiciosWeb &Modulo, const QString &CfgServicioWeb, const QString &Direccion)
{
    auto puerto = GetgblExpressRateBook(false, Direccion, &Modulo.HTTPRIO_DHL);
    puerto->EnviarCabeceras({CabeceraSeguridad(CfgServicioWeb)});
    return puerto;
}

// The carrier's refusal: one "Error: " line per notification; empty when the first is "0".
QString Rechazo(const QList<Notification> &Notificaciones)
{
    // Every code is checked first, so the code can be read below without further tests. The list
    // must not be empty; the callers make sure of that before calling.
    for (const Notification &n : Notificaciones) Requerido(n.code, QStringLiteral("code"));
    // The first notification decides alone: with "0" in front the rest are ignored. Otherwise all
    // are listed, code 101 with message "X" giving "Error: 101 X".
    if (Notificaciones.first().code->trimmed() == QLatin1String("0")) return QString();
    QString errores;
    for (const Notification &n : Notificaciones)
        errores += QStringLiteral("Error: ") + *n.code + u' ' + n.Message_.value_or(QString()) + kCRLF;
    return errores;
}

QString Mensaje(const std::exception &e)
{
    return QString::fromStdString(e.what());
}

// A section of the configuration text: from its mark to the next "[" or the end.
TStringList Seccion(const QString &Cfg, const QString &Marca)
{
    const qsizetype inicio = Cfg.indexOf(Marca);
    // A missing section gives an empty list, which TipoRecogida then reads as the regular pickup.
    if (inicio < 0) return {};
    const qsizetype desde = inicio + Marca.size();
    // Any "[" ends the section, even one inside a value, so the values of a section must not
    // contain it.
    const qsizetype fin = Cfg.indexOf(u'[', desde);
    return Lineas(Cfg.mid(desde, fin < 0 ? -1 : fin - desde));
}

} // namespace

// Works in two stages with a handler each. The first books and marks the note, and its failures
// are errors; the second stores and prints the labels, and its failures are warnings because the
// shipment already exists.
void TMDServiciosWeb::GenerarExpedicionDHLExpress(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                  double ValorMercancia, QString &Resultado)
{
    Resultado.clear();
    const QString albaran = QString::number(NumeroAlbaran);
    // The shipment's code, the labels and their format are what the first stage hands to the
    // second, so they are declared outside both.
    QString idEnvio;
    QList<LabelImage> etiquetas;
    bool pdf = true;
    try {
        ShipmentRequest peticion;
        // Present from the start so that an extension finds a shipment to fill.
        peticion.RequestedShipment = RequestedShipment{};
        ObtenerDatosEnvioDHLExpress(CfgEtiqueta, NumeroAlbaran, ValorMercancia, peticion);
        // The format is read from the finished request and not from the configuration, because an
        // extension may have chosen another; if it is not stated, PDF is assumed.
        if (peticion.RequestedShipment && peticion.RequestedShipment->ShipmentInfo)
            pdf = peticion.RequestedShipment->ShipmentInfo->LabelType_.value_or(LabelType::PDF) == LabelType::PDF;
        ShipmentResponse respuesta;
        {
            // The port is created before the log context and so outlives it; the context ends as
            // soon as the reply has arrived or the call has failed.
            const auto puerto = PuertoDHL(*this, CfgServicioWeb, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")));
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorDHL, QStringLiteral("GenerarExpedicion_") + albaran);
            respuesta = puerto->createShipmentRequest(peticion);
        }
        // Rechazo reads the first notification, so an empty list has to be handled before it.
        if (respuesta.Notification.isEmpty()) {
            Resultado = QStringLiteral("Error: Respuesta vacía del transportista");
            return;
        }
        Resultado = Rechazo(respuesta.Notification);
        if (!Resultado.isEmpty()) return;
        // Collects one line for each package, such as "TrackingBulto1=" followed by its tracking
        // number, to be stored with the note.
        QString ids;
        for (const PackageResult &p : respuesta.PackagesResult)
            ids += QStringLiteral("TrackingBulto") + Requerido(p.number, QStringLiteral("number")) + u'='
                + Requerido(p.TrackingNumber, QStringLiteral("TrackingNumber")) + kCRLF;
        const QString identificacion = Requerido(respuesta.ShipmentIdentificationNumber, QStringLiteral("ShipmentIdentificationNumber"));
        // For a requested courier the note's main code is the dispatch confirmation, since that is
        // what the cancellation must send; the shipment's number is then kept as an extra line.
        // For the regular pickup the shipment's number is itself the main code.
        if (TipoRecogida(Lineas(CfgEtiqueta)) == DropOffType::REQUEST_COURIER) {
            ids += QStringLiteral("IdentificacionEnvio=") + identificacion + kCRLF;
            idEnvio = Requerido(respuesta.DispatchConfirmationNumber, QStringLiteral("DispatchConfirmationNumber"));
        } else {
            idEnvio = identificacion;
        }
        // Accepted: the note knows the shipment before its labels are stored and printed.
        MarcarExpedicionCorrecta(NumeroAlbaran, idEnvio, &ids);
        // Copied out because respuesta ends with this block.
        etiquetas = respuesta.LabelImage;
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + Mensaje(e);
        return;
    }
    try {
        for (int i = 0; i < etiquetas.size(); ++i) {
            // Labels are handled in order, and the first bad one stops the loop: those before it
            // are already stored and printed, and the warning covers the rest.
            const QString imagen = Requerido(etiquetas[i].GraphicImage, QStringLiteral("GraphicImage"));
            const auto contenido = QByteArray::fromBase64Encoding(imagen.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!contenido) throw std::runtime_error("La etiqueta recibida no está en Base64.");
            const QString n = QString::number(i);
            // The index starts at 0 and keeps the names apart: "0Etiqueta-" and the code,
            // "EtiquetaDHL0", then the same with 1.
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, *contenido, n + QStringLiteral("Etiqueta-") + idEnvio,
                                     QStringLiteral("EtiquetaDHL") + n, pdf ? QStringLiteral("PDF") : QStringLiteral("TXT"));
        }
    } catch (const std::exception &e) {
        Resultado = AdvertenciaEtiquetas(idEnvio, Mensaje(e));
    }
}

// IdEnvio is the code stored at booking. Where the carrier is asked, the note is cleared only
// after it has accepted, so a refusal leaves the note unchanged.
void TMDServiciosWeb::EliminarExpedicionDHLExpress(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                   QString &Resultado)
{
    Resultado.clear();
    try {
        // The pickup type is read here from the [Plantilla] section of the service's
        // configuration, whereas the booking reads it from the label configuration; the two must
        // agree for the stored code to be of the expected kind.
        if (TipoRecogida(Seccion(CfgServicioWeb, QStringLiteral("[Plantilla]"))) != DropOffType::REQUEST_COURIER) {
            // Nothing is asked of the carrier for a shipment it collects on its regular round.
            AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
            Resultado = QStringLiteral("Advertencia: La expedición ") + IdEnvio
                + QStringLiteral(" se ha anulado en el albarán; anúlela también con DHL Express, que no ha recibido aviso.");
            return;
        }
        // Keeps what comes before the first "|" of the statement's result, and from that only the
        // date is sent as the pickup day.
        const QString fecha = Valor(QStringLiteral("SELECT A.FechaTransporte  FROM ALBARAN A  WHERE A.NumeroAlbaran = ")
                                    + Entrecomillar(QString::number(NumeroAlbaran)))
                                  .section(u'|', 0, 0)
                                  .trimmed();
        DeleteRequest peticion;
        peticion.PickupDate = DateTimeToQDateTime(StrToDateTime(fecha)).date();
        peticion.PickupCountry = QStringLiteral("ES");
        // For a requested courier the booking stored precisely this number as the note's shipment
        // code.
        peticion.DispatchConfirmationNumber = IdEnvio;
        peticion.RequestorName = ModuloDatos && ModuloDatos->ParamGeneralesPersonaContacto
            ? ModuloDatos->ParamGeneralesPersonaContacto->AsString()
            : QString();
        DeleteResponse respuesta;
        {
            const auto puerto = PuertoDHL(*this, CfgServicioWeb, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")));
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorDHL,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            respuesta = puerto->deleteShipmentRequest(peticion);
        }
        // Without a notification it is unknown whether the carrier cancelled, so it counts as a
        // failure and the note keeps its shipment.
        if (!respuesta.Notification) throw ERespuestaIncompleta(QStringLiteral("Notification"));
        // The single notification is wrapped in a list to share the booking's check, which needs
        // at least one element.
        Resultado = Rechazo({*respuesta.Notification});
        if (!Resultado.isEmpty()) return;
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + Mensaje(e);
    }
}

// Answers with one line for each service offered, or with "Error: " lines. It only consults: the
// note is neither marked nor changed.
void TMDServiciosWeb::ObtenerTiposServicioDHLExpress(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                     double ValorMercancia, QString &Resultado)
{
    Resultado.clear();
    try {
        RateRequest peticion;
        ObtenerDatosTarifaDHLExpress(CfgEtiqueta, NumeroAlbaran, ValorMercancia, peticion);
        // The rate service may have its own address; when it is not configured, the booking's
        // address is used.
        QString direccion = ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLTarifa"));
        if (direccion.trimmed().isEmpty()) direccion = ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL"));
        RateResponse respuesta;
        {
            const auto puerto = PuertoDHL(*this, CfgServicioWeb, direccion);
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorDHL,
                                              QStringLiteral("ConsultaTipoServicio_") + QString::number(NumeroAlbaran));
            respuesta = puerto->getRateRequest(peticion);
        }
        // A reply without a provider or without notifications leaves Resultado empty, which means
        // no services and not an error.
        if (respuesta.Provider.isEmpty() || respuesta.Provider.first().Notification.isEmpty()) return;
        const Provider &proveedor = respuesta.Provider.first();
        Resultado = Rechazo(proveedor.Notification);
        if (!Resultado.isEmpty()) return;
        // Each line is the service's type followed by "-" and the type of the first charge in each
        // group: type "T" with the groups "A" and "B" gives "T-A-B". Empty groups add nothing.
        // Rechazo left Resultado empty, so the list starts clean.
        for (const RateService &s : proveedor.Service) {
            Resultado += Requerido(s.type, QStringLiteral("type"));
            for (const Charges &c : s.Charges)
                if (!c.Charge.isEmpty()) Resultado += u'-' + c.Charge.first().ChargeType.value_or(QString());
            Resultado += kCRLF;
        }
        Resultado = QuitarCRLFFinal(Resultado);
    } catch (const std::exception &e) {
        // Replaces any lines already gathered, so a partial list is never returned as if it were
        // complete.
        Resultado = QStringLiteral("Error: ") + Mensaje(e);
    }
}
