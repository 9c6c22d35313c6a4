// TMDPedidos: payments of orders through the card-payment gateway's virtual point of sale. The
// request and the query are XML documents signed with the merchant key and sent over the
// gateway's two SOAP services; the answers are read without document types and up to a size
// limit, and every value placed in a document is escaped. The merchant key lives encrypted in
// PARAPEDI.CfgTPVVirtual (a clear one is encrypted on first use) and is never written anywhere
// else: neither into the documents (only their signatures) nor into messages.
#include "sales/Pedimodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/comlib/bcUtilidades.h"
#include "platform/db/Field.h"
#include "platform/net/ClienteSOAP.h"
#include "platform/net/MensajeCorreo.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "warehouse/AlmamoduSQL.h"
#include "web_services/SerTPVVirtualConsulta.h"
#include "web_services/SerTPVVirtualEntrada.h"

#include <QDate>
#include <QDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pedidos_tpv {

const QString kClaveSHA256 = QStringLiteral("ClaveSHA256");
const QString kVersionFirma = QStringLiteral("HMAC_SHA256_V1");
// The largest query answer read, in characters.
constexpr qsizetype kTamanoMaximoRespuesta = 1024 * 1024;

// The text as XML character data: & < > " and ' escaped.
QString Escapar(const QString &t)
{
    // One pass over the source characters, so the "&" of an entity just written is not escaped
    // again: "A&B" gives "A&amp;B". Chained replacements would depend on doing "&" first.
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) {
        switch (c.unicode()) {
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        case u'\'': r += QStringLiteral("&apos;"); break;
        default: r += c;
        }
    }
    return r;
}

// Only the value is escaped. The name is written as it comes, so it must already be a valid XML
// name; the callers here pass literals.
QString Elemento(const QString &Nombre, const QString &Valor)
{
    return u'<' + Nombre + u'>' + Escapar(Valor) + QStringLiteral("</") + Nombre + u'>';
}

// An address fit for the gateway: no blanks, quotes, angle brackets nor line breaks, one "@".
bool DireccionValida(const QString &d)
{
    // The separators ";" and "," are refused as well, so a field holding several addresses is not
    // taken for one.
    if (d.isEmpty() || d.count(u'@') != 1) return false;
    for (const QChar c : d)
        if (c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c == u';' || c == u',') return false;
    return true;
}

// The table is refreshed before reading, so a value changed by another workstation is seen. No
// table, a closed one or an unknown field all give empty text, which a caller cannot tell from an
// empty field.
QString Campo(TKRMTable *Tabla, const QString &Nombre)
{
    if (!Tabla) return QString();
    TModuloDatos::RefrescarTabla(Tabla);
    const TField *f = Tabla->Active() ? Tabla->FindField(Nombre) : nullptr;
    return f ? f->AsString() : QString();
}

// The letter must match exactly, in upper case. An unknown one gives empty text, and the formatter
// then leaves the state line out.
QString Estado(const QString &Valor)
{
    static const QList<std::pair<QString, QString>> estados = {
        {QStringLiteral("P"), QStringLiteral("En Proceso")},      {QStringLiteral("F"), QStringLiteral("Finalizado")},
        {QStringLiteral("T"), QStringLiteral("Sin Respuesta")},   {QStringLiteral("E"), QStringLiteral("Error de Formato")},
        {QStringLiteral("S"), QStringLiteral("Solicitada")},      {QStringLiteral("I"), QStringLiteral("Incidencia Especial")},
        {QStringLiteral("W"), QStringLiteral("Estado Temporal")},
    };
    for (const auto &[letra, texto] : estados)
        if (Valor == letra) return texto;
    return QString();
}

} // namespace pedidos_tpv

// RelojTPVVirtual, when set, replaces the system clock. Both the expiry of the payment link and
// the stored request date read the time here, so they follow the same clock.
TDateTime TMDPedidos::AhoraTPVVirtual() const
{
    return RelojTPVVirtual ? RelojTPVVirtual() : Now();
}

// Gives the whole settings text, not just the key, and the key inside it may be encrypted; read
// the key through ValorSecretoLineas. The call can also write to the database, the first time it
// meets a clear key.
QString TMDPedidos::ConfiguracionTPVVirtual()
{
    const QString cfg = pedidos_tpv::Campo(Parametros, QStringLiteral("CfgTPVVirtual"));
    const QString clave = ObtenerValorParametro(pedidos_tpv::kClaveSHA256, cfg);
    // Without a key, or with one already encrypted, there is nothing to convert; this keeps later
    // calls from writing to PARAPEDI again.
    if (clave.isEmpty() || EsSecretoCifrado(clave)) return cfg;
    // A key typed in clear is kept encrypted from now on.
    QString cifrada;
    try {
        cifrada = GuardarSecretosLineas(cfg, cfg, {pedidos_tpv::kClaveSHA256});
    } catch (const std::exception &) {
        return cfg; // no secrets key: the key keeps working as it is
    }
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("UPDATE PARAPEDI SET CfgTPVVirtual = ") + almacen::Literal(cifrada),
                                                   QStringLiteral("Silenciosa"));
    // When the update is refused the table still holds the old text, so that same text is returned
    // and the conversion is tried again on the next call.
    if (almacen::EsFallo(r)) return cfg;
    // The open table would otherwise keep showing the clear key that was just replaced.
    TModuloDatos::RefrescarTabla(Parametros);
    return cifrada;
}

// An order belongs to the gateway when its payment method is the one in the CodigoFPago setting.
// The two are compared as trimmed text, not as numbers, so "07" and "7" differ. Without the
// setting, or when the order cannot be read, the answer is no.
bool TMDPedidos::EsPedidoTPVVirtual(int NumeroRegistro)
{
    const QString codigo = ObtenerValorParametro(QStringLiteral("CodigoFPago"), ConfiguracionTPVVirtual()).trimmed();
    if (codigo.isEmpty()) return false;
    const almacen::Respuesta r = almacen::Ejecutar(
        QStringLiteral("SELECT CodigoFPago FROM PEDIDO WHERE NumeroRegistro = ") + QString::number(NumeroRegistro),
        QStringLiteral("Silenciosa"));
    if (almacen::EsFallo(r) || r.PrimeraFila().isEmpty()) return false;
    return r.PrimeraFila().trimmed() == codigo;
}

// Looks the code up in the name=value lines of ErroresTPVVirtual. With IncluirCodigo the code goes
// in front even when no text was found, so the result is then never empty.
QString TMDPedidos::GetTextoErroresTPVVirtual(const QString &Codigo, const QString &Opciones)
{
    const QString errores = pedidos_tpv::Campo(Parametros, QStringLiteral("ErroresTPVVirtual"));
    QString texto = Codigo.isEmpty() ? QString() : ObtenerValorParametro(Codigo, errores);
    if (texto.isEmpty()) {
        bool ok = false;
        const int numero = Codigo.trimmed().toInt(&ok);
        // A code that is not a number counts as 0, so an unlisted "SIS…" code falls back to the
        // text of entry 099, and so does an unlisted "0050". An unlisted "0180" is not below 100
        // and keeps its empty text.
        if ((ok ? numero : 0) < 100) texto = ObtenerValorParametro(QStringLiteral("099"), errores);
    }
    if (Opciones.contains(QLatin1String("IncluirCodigo"))) texto = Codigo + QStringLiteral(": ") + texto;
    return texto;
}

// Clave and clave are two different things: the parameter is the order number given by the
// callers, the local variable is the merchant key taken from the settings. The signature holds for
// exactly this XML text, so the caller must send the same string it had signed.
QString TMDPedidos::FirmarXMLMensajeTPVVirtual(const QString &XML, const QString &Clave)
{
    const QString clave = ValorSecretoLineas(pedidos_tpv::kClaveSHA256, ConfiguracionTPVVirtual());
    TbcUtilidades utilidades;
    QString firma, error;
    // A failed signature throws instead of returning empty text, so no unsigned document goes out.
    // Neither caller catches it.
    if (!utilidades.CalcularSHA256(XML, Clave, clave, firma, error))
        throw std::runtime_error((QStringLiteral("No se ha podido firmar el mensaje del TPV Virtual: ") + error).toStdString());
    return firma;
}

// Returns empty text when the request was accepted and its date stored, otherwise a message for
// the user. A failed signature or a setting that is not a number leaves as an exception. The
// address and the settings are checked before anything is sent.
QString TMDPedidos::EnviarSolicitudPagoDePedidoATPVVirtual(int NumeroPedido, int CodigoCliente, double Importe)
{
    const QString cliente = QString::number(CodigoCliente);
    // The address for sending orders comes first; the customer's general address is used only when
    // that one is blank.
    QString direccion = TModuloDatos::GetValorInstruccionTabla(QStringLiteral("CLIENTE"), cliente, QStringLiteral("EMailEnvioPedido"));
    if (direccion.trimmed().isEmpty())
        direccion = almacen::PrimerValor(QStringLiteral("SELECT DirecCorreoElectronico FROM CLIENTE   WHERE Codigo = ") + cliente);
    // Of several addresses separated by ";" only the first is used.
    direccion = correo::DireccionPura(direccion.section(u';', 0, 0));
    if (direccion.isEmpty()) return QStringLiteral("No hay Direccion de Correo Electrónico rellenado para este cliente.");
    if (!pedidos_tpv::DireccionValida(direccion))
        return QStringLiteral("La Direccion de Correo Electrónico del cliente no es válida: ") + direccion;

    const QString cfg = ConfiguracionTPVVirtual();
    auto valor = [&cfg](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), cfg); };
    // A CaducidadEnlace that is empty or not a number raises EConvertError here, before the
    // gateway is called.
    const int dias = StrToInt(valor("CaducidadEnlace").trimmed());
    // The link lasts until the end of the last day, whatever the hour of the request: 3 days asked
    // for on 30 January end on 2 February at 23:59:59.
    const QString caducidad = DateTimeToQDate(DateOf(AhoraTPVVirtual())).addDays(dias).toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral("-23.59.59.000");
    // The gateway takes the amount in cents without a decimal point: 12.34 is sent as "1234".
    // Rounding matters, because 19.99 * 100 falls just below 1999 in binary and cutting the
    // decimals would send 1998.
    const QString importe = QString::number(qint64(RedondearEntero(static_cast<long double>(Importe) * 100)));
    // This is the order's NumeroRegistro, as the UPDATE below shows. The same text is sent as
    // DS_MERCHANT_ORDER and handed to the signature, and the two must stay equal.
    const QString numero = QString::number(NumeroPedido);
    using pedidos_tpv::Elemento;
    // Built once and kept, because the signature covers this text character by character;
    // assembling it again for the request, even with other spacing, would break the match.
    const QString datos = QStringLiteral("<DATOSENTRADA>") + Elemento(QStringLiteral("DS_MERCHANT_AMOUNT"), importe)
        + Elemento(QStringLiteral("DS_MERCHANT_ORDER"), numero)
        + Elemento(QStringLiteral("DS_MERCHANT_MERCHANTCODE"), valor("CodigoComercio"))
        + Elemento(QStringLiteral("DS_MERCHANT_CURRENCY"), valor("Moneda"))
        + Elemento(QStringLiteral("DS_MERCHANT_TERMINAL"), valor("Terminal"))
        + Elemento(QStringLiteral("DS_MERCHANT_CUSTOMER_MAIL"), direccion)
        + Elemento(QStringLiteral("DS_MERCHANT_TRANSACTIONTYPE"), valor("TipoTransaccion"))
        + Elemento(QStringLiteral("DS_MERCHANT_P2F_EXPIRYDATE"), caducidad) + QStringLiteral("</DATOSENTRADA>");
    const QString peticion = QStringLiteral("<REQUEST>") + datos
        + Elemento(QStringLiteral("DS_SIGNATURE"), FirmarXMLMensajeTPVVirtual(datos, numero))
        + Elemento(QStringLiteral("DS_SIGNATUREVERSION"), pedidos_tpv::kVersionFirma) + QStringLiteral("</REQUEST>");

    // The document type is looked for in the raw text, before the answer reaches the XML reader,
    // since it could declare entities for the reader to expand.
    const QString respuesta = GetSerClsWSEntrada(false, valor("URLServicioWeb"))->trataPeticion(peticion);
    if (respuesta.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive))
        return QStringLiteral("La respuesta del TPV Virtual no se puede leer: declara un tipo de documento.");
    QString codigo;
    try {
        codigo = NucleoRequerido("EnviarSolicitudPagoDePedidoATPVVirtual")
                     .GetValorAtributoXML(QString(), respuesta, QStringLiteral("RETORNOXML.CODIGO"), QStringLiteral("Texto"),
                                          QString(), QString(), 0)
                     .trimmed();
    } catch (const EXMLDocError &e) {
        return QStringLiteral("La respuesta del TPV Virtual no se puede leer: ") + QString::fromUtf8(e.what());
    }
    // This test has to come before the conversion to a number, which would raise an exception for
    // these codes. The request is kept in the temporary folder for diagnosis; it carries the
    // signature, not the merchant key.
    if (codigo.startsWith(QLatin1String("SIS"))) {
        GuardarTextoEnArchivo(QDir(DirectorioTemporalWindows).filePath(QStringLiteral("TpvVirtual.xml")), peticion);
        return GetTextoErroresTPVVirtual(codigo, QStringLiteral("IncluirCodigo"));
    }
    const int numeroCodigo = StrToInt(codigo); // neither "SIS…" nor a number: EConvertError
    // Codes from 101 up are refusals. Lower ones, such as "0", count as accepted and go on to
    // store the date.
    if (numeroCodigo >= 101) return GetTextoErroresTPVVirtual(codigo, QStringLiteral("IncluirCodigo"));
    // The date is written only once the gateway has accepted. If this update fails the request has
    // already gone out, so the message speaks of the date alone, and calling the method again
    // sends a second request.
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("UPDATE PEDIDO SET FechaSolicitudTPVVirtual = ")
                                                       + ConvertirVariantEnTexto(Variant::fromDateTime(AhoraTPVVirtual()), QString())
                                                       + QStringLiteral(" WHERE NumeroRegistro = ")
                                                       + ConvertirVariantEnTexto(Variant(NumeroPedido), QString()));
    if (almacen::EsFallo(r)) return QStringLiteral("No se ha podido grabar la fecha de la solicitud de pago: ") + r.texto;
    return QString();
}

// Returns the formatted operations, or a text starting with "Error: " when the gateway reports an
// error or its answer cannot be read. It only queries: the order is not changed.
QString TMDPedidos::ConsultaSituacionPagoDePedidoTPVVirtual(int NumeroPedido)
{
    const QString cfg = ConfiguracionTPVVirtual();
    auto valor = [&cfg](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), cfg); };
    const QString numero = QString::number(NumeroPedido);
    using pedidos_tpv::Elemento;
    // The signed part is the Version element; Messages, Signature and SignatureVersion are put
    // around it afterwards and are not covered by the signature.
    const QString datos = QStringLiteral("<Version Ds_Version=\"0.0\"><Message><Monitor>")
        + Elemento(QStringLiteral("Ds_MerchantCode"), valor("CodigoComercio")) + Elemento(QStringLiteral("Ds_Terminal"), valor("Terminal"))
        + Elemento(QStringLiteral("Ds_Order"), numero) + QStringLiteral("</Monitor></Message></Version>");
    const QString mensaje = QStringLiteral("<Messages>") + datos
        + Elemento(QStringLiteral("Signature"), FirmarXMLMensajeTPVVirtual(datos, numero))
        + Elemento(QStringLiteral("SignatureVersion"), pedidos_tpv::kVersionFirma) + QStringLiteral("</Messages>");

    // This call and the signature stand outside the try block, so their exceptions reach the
    // caller; only XML reading errors become text.
    const QString respuesta = GetSerClsWSConsulta(false, valor("URLServicioWebConsultas"))->consultaOperaciones(mensaje);
    try {
        // An answer holding only an ErrorMsg has no Response element, and the formatter would turn
        // it into empty text, as if there were no operations.
        if (respuesta.contains(QLatin1String("<ErrorMsg>"))) {
            const QString codigo = NucleoRequerido("ConsultaSituacionPagoDePedidoTPVVirtual")
                                       .GetValorAtributoXML(QString(), respuesta,
                                                            QStringLiteral("Messages.Version.Message.ErrorMsg.Ds_ErrorCode"),
                                                            QStringLiteral("Texto"), QString(), QString(), 0)
                                       .trimmed();
            return QStringLiteral("Error: ") + GetTextoErroresTPVVirtual(codigo, QStringLiteral("IncluirCodigo"));
        }
        return FormatearTextoConsultaTPVVirtual(respuesta);
    } catch (const EXMLDocError &e) {
        return QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
}

// Writes one block of name=value lines for each Response element, closed by a line of dashes. The
// lines follow the order of the answer, and child elements without a branch below are dropped.
QString TMDPedidos::FormatearTextoConsultaTPVVirtual(const QString &Texto)
{
    // Checked before the reader starts. An answer that is too long is refused whole, not cut, as a
    // cut one would lose operations.
    if (Texto.size() > pedidos_tpv::kTamanoMaximoRespuesta)
        throw EXMLDocError(QStringLiteral("La respuesta del TPV Virtual excede el tamaño máximo de %1 caracteres.")
                               .arg(pedidos_tpv::kTamanoMaximoRespuesta));
    QXmlStreamReader xml(Texto);
    QString resultado;
    auto linea = [&resultado](const QString &nombre, const QString &valor) { resultado += nombre + u'=' + valor + kCRLF; };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // A document type comes before the root element, so reading stops here before any
        // operation is formatted.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            throw EXMLDocError(QStringLiteral("La respuesta del TPV Virtual declara un tipo de documento y no se lee."));
        // Other elements are simply walked through, so Response is found at any depth and the
        // names of its parents do not matter.
        if (token != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Response")) continue;
        // The loop ends at the closing tag of Response. It relies on the text reader below leaving
        // the position at the end of each child; otherwise the next call would miss siblings.
        while (xml.readNextStartElement()) {
            const QString nombre = xml.name().toString();
            QString valor;
            try {
                valor = LeerTextoElementoSOAP(xml).trimmed();
            } catch (const ESOAPError &e) {
                // Turned into EXMLDocError because that is the one type the query method catches.
                throw EXMLDocError(e.Message());
            }
            if (nombre == QLatin1String("Ds_Order")) {
                linea(QStringLiteral("Numero Pedido"), valor);
            } else if (nombre == QLatin1String("Ds_Date")) {
                // The gateway's year-month-day order is turned round: "2030-05-31" is shown as
                // "31/05/2030".
                QStringList partes = valor.split(u'-');
                std::reverse(partes.begin(), partes.end());
                linea(QStringLiteral("Fecha"), partes.join(u'/'));
            } else if (nombre == QLatin1String("Ds_Hour")) {
                linea(QStringLiteral("Hora"), valor);
            } else if (nombre == QLatin1String("Ds_Amount")) {
                bool ok = false;
                // Invariant: the gateway's XML gives the amount in cents, plain digits.
                const double centimos = valor.toDouble(&ok);
                // "1234" is shown as 12.34; a value that is not a number is shown as 0 instead of
                // stopping the answer.
                linea(QStringLiteral("Importe"), FloatToStr(ok ? centimos / 100 : 0));
            } else if (nombre == QLatin1String("Ds_Response")) {
                linea(QStringLiteral("Código Respuesta"), valor);
                // The code already has its own line above, so the text is asked for without it. An
                // unlisted "0000" gets the text of entry 099.
                linea(QStringLiteral("Texto Respuesta"), GetTextoErroresTPVVirtual(valor, QString()));
            } else if (nombre == QLatin1String("Ds_SecurePayment")) {
                bool ok = false;
                const qint64 n = valor.toLongLong(&ok);
                // Any number other than 0 means a secure payment; a value that is not a number
                // leaves the line out.
                if (ok) linea(QStringLiteral("Pago Seguro"), n != 0 ? QStringLiteral("SI") : QStringLiteral("NO"));
            } else if (nombre == QLatin1String("Ds_TransactionType")) {
                linea(QStringLiteral("Tipo Operación"), valor);
            } else if (nombre == QLatin1String("Ds_State")) {
                const QString estado = pedidos_tpv::Estado(valor);
                if (!estado.isEmpty()) linea(QStringLiteral("Estado"), estado);
            }
        }
        resultado += QStringLiteral("--------") + kCRLF;
    }
    // The loop also ends on malformed XML, so the error is checked here. The blocks read up to
    // then are discarded, and a truncated answer does not pass for a complete one.
    if (xml.hasError())
        throw EXMLDocError(QStringLiteral("La respuesta del TPV Virtual no es XML válido: ") + xml.errorString());
    return resultado;
}
