// The sending of an invoice's stored TicketBAI document: to the territory's REST service,
// whose reply sets the invoice's state and is logged with the document in LOGSII, or, in
// Bizkaia with Batuz, inside an LROE request whose reply the LROE processors book. A
// cancellation is written first when the invoice has none stored.
#include "fiscal/TBAIMODU.h"

#include "fiscal/BATUSEND.h"
#include "fiscal/CFACMODU.h"
#include "fiscal/CFACMODULROE.h"
#include "fiscal/PeticionServicioFiscal.h"
#include "fiscal/bindings/TicketBAIResponse.h"
#include "fiscal/bindings/XMLDocument.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <QRegularExpression>

#include <exception>
#include <memory>

namespace {

// Delivers a stored document or its cancellation and books the answer. EnviarTicketBAI is the
// entry: it checks the invoice, sees that a cancellation exists, and then hands over to
// EnviarLROETicketBAI or posts the text itself. On the REST path ProcesarRespuestaTicketBAI turns
// the reply into a message and a state, and RegistrarEnvioTicketBAI writes them to the database.
// Failures found here travel as returned text beginning with "Error". The request is a member of
// the module and is rebuilt for each try. The constant bounds how often one sending is repeated.
constexpr int kMaxReintentosRespuestaNoValida = 100;


// The document kept to be looked at when the service did not take it.
void GuardarTicketBAIParaRevision(const QString &numero, const QString &documento)
{
    // Invoice 123 goes to TBAI_123.xml in the fiscal temporary folder. The name holds only the
    // number, so a registration and a cancellation of the same invoice use the same path.
    try {
        GuardarTextoEnArchivo(CarpetaTemporalFiscal() + QStringLiteral("TBAI_") + numero + QStringLiteral(".xml"), documento);
    } catch (const std::exception &) {
        // the message of the failed sending is what the user needs
    }
}

// The stored object's text (BLOBTAB.Descripcion) of the invoice; empty when there is none.
QString DocumentoTicketBAIAlmacenado(const QString &objeto, const QString &numero)
{
    const std::unique_ptr<TKRMQuery> q = lroe::Seleccionar(
        QStringLiteral("SELECT Descripcion   FROM BLOBTAB   WHERE NombreTabla = 'FACTURA'     AND IdObjeto = ") + lroe::Literal(objeto)
        + QStringLiteral("    AND ClaveTabla = ") + lroe::Literal(numero));
    // No query and an empty description look the same to the caller, which reports both as an
    // invoice without a stored document.
    return q ? lroe::Texto(*q, QStringLiteral("Descripcion")) : QString();
}

// The reply with the prefix of its "urn:" namespace removed from its elements, so that the
// declaration becomes the default one; unchanged without such a prefix.
QString SinPrefijoTicketBAI(const QString &respuesta)
{
    const qsizetype inicio = respuesta.indexOf(QStringLiteral("xmlns:"));
    if (inicio < 0) return respuesta;
    const qsizetype fin = respuesta.indexOf(QStringLiteral("=\"urn:"), inicio);
    if (fin < 0) return respuesta;
    // The 6 is the length of "xmlns:", so the prefix is what stands between it and the equals
    // sign: xmlns:ns2="urn:..." gives "ns2".
    const QString prefijo = respuesta.mid(inicio + 6, fin - inicio - 6);
    // The first "xmlns:" may belong to another namespace whose value is not a "urn:". The text cut
    // out then runs across quotes and spaces into a later declaration, fails this pattern, and the
    // reply is returned as it came.
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    if (!nombre.match(prefijo).hasMatch()) return respuesta;
    QString texto = respuesta;
    // Two passes with ns2 as the prefix: removing ":ns2" turns xmlns:ns2= into xmlns=, and
    // removing "ns2:" turns <ns2:Salida> into <Salida>.
    texto.remove(u':' + prefijo);
    texto.remove(prefijo + u':');
    return texto;
}

// Records the exchange in one unit of work: the invoice's new state (none to write when
// `estado` is empty), the log row and the invoice's link to it. Answers the service's message,
// or, when any of them cannot be written, none of them stays, the document is kept to be
// looked at and the message says that the reply is not recorded, with the service's message.
QString RegistrarEnvioTicketBAI(const QString &tipo, const QString &numero, const QString &documento, const QString &respuesta,
                                const QString &estado, const QString &mensaje)
{
    const QString silenciosa = QStringLiteral("Silenciosa");
    QString fallo;
    // Opened before the first statement so that the state, the log row and the link are confirmed
    // or undone together. `fallo` carries the first reason for failure, and later steps run only
    // while it is empty.
    UnidadTrabajoServicio unidad;
    bool fallida = false;
    // An empty state means that no reply was received, so the invoice keeps the state it had while
    // the exchange is still logged.
    if (!estado.isEmpty()) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE FACTURA SET SituacionTBAI = ") + lroe::Literal(estado)
                                                                 + QStringLiteral("  WHERE NumeroFactura = ") + lroe::Literal(numero),
                                                             QStringLiteral("Database"), silenciosa, fallida);
        if (fallida) fallo = r;
    }
    if (fallo.isEmpty()) {
        const QString sentencia =
            QStringLiteral("INSERT INTO LOGSII (Id, Fecha, Tipo, XMLEnvio, XMLRespuesta, Procedencia, Documentos, Libro)   VALUES (")
            + lroe::Literal(QStringLiteral("$LOGSII_Id$")) + QStringLiteral(", ") + lroe::Literal(generuti::FechaEnFormatoSQL(Date(), false))
            + QStringLiteral(", ") + lroe::Literal(tipo) + QStringLiteral(", ") + lroe::Literal(documento) + QStringLiteral(", ")
            + lroe::Literal(respuesta) + QStringLiteral(", ") + QStringLiteral("'TicketBAI',") + lroe::Literal(numero) + QStringLiteral(", ")
            + QStringLiteral("'')");
        // The new key is not known when the statement is built, so the marker stands in its place
        // and is passed again here together with the counter of LOGSII.
        const QString id = TModuloDatos::DoInsertarRegistro(sentencia, QStringLiteral("$LOGSII_Id$"),
                                                            ModuloDatos->ContadorLinea(QStringLiteral("LOGSII"), 1), QString())
                               .trimmed();
        bool entero = false;
        // The insertion answers with text in either case: a whole number is the key of the new
        // row, needed for the link below, and other text is taken as the reason for failure.
        id.toLongLong(&entero);
        if (!entero) {
            fallo = id;
        } else {
            const QString r = TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("INSERT INTO RELACION (NombreTablaA, ClaveTablaA, NombreTablaB, ClaveTablaB)   VALUES (")
                    + lroe::Literal(QStringLiteral("FACTURA")) + QStringLiteral(", ") + lroe::Literal(numero) + QStringLiteral(", ")
                    + lroe::Literal(QStringLiteral("LOGSII")) + QStringLiteral(", ") + lroe::Literal(id) + u')',
                QStringLiteral("Database"), silenciosa, fallida);
            if (fallida) fallo = r;
        }
    }
    if (fallo.isEmpty()) {
        // The service's message is returned only once the changes are confirmed; a refused
        // confirmation is handled like a failed statement.
        if (unidad.Terminar(true)) return mensaje;
        fallo = QStringLiteral("No se han podido confirmar los cambios");
    }
    // The service has already answered by now, so only the local record is undone. That is why the
    // document is kept and the returned text still ends with the service's own message.
    unidad.Deshacer();
    GuardarTicketBAIParaRevision(numero, documento);
    return QStringLiteral("Error: La respuesta del servicio TicketBAI no se ha podido registrar en la factura ") + numero
         + QStringLiteral(": ") + fallo.trimmed() + QStringLiteral(" | ") + mensaje;
}

// The reply read: the message, and the invoice's new state (`Estado`), which the recording of
// the exchange writes. A reply that does not bind is an error with its reason (`Leida` false).
QString ProcesarRespuestaTicketBAI(const QString &respuesta, const QString &tipo, const QString &numero, const QString &documento,
                                   bool &Leida, QString &Estado)
{
    Leida = false;
    Estado.clear();
    // 1. and 2.
    std::shared_ptr<TicketBAIResponse::IXMLTicketBaiResponse> r;
    try {
        // The prefix is removed before binding, so the elements are read under the default
        // namespace. Loading and binding share the try block: malformed XML and a reply of another
        // shape both end as the error below.
        r = TicketBAIResponse::GetTicketBaiResponse(XMLBinding::TXMLDocument::LoadXML(SinPrefijoTicketBAI(respuesta).toUtf8()));
    } catch (const std::exception &e) {
        // `Leida` is still false and `Estado` empty here, which makes EnviarTicketBAI return this
        // text without writing a state or a log row.
        return QStringLiteral("Error: La respuesta del servicio TicketBAI no es válida: ") + QString::fromUtf8(e.what());
    }
    Leida = true;
    TicketBAIResponse::IXMLSalida *salida = r->Salida();
    // 3.
    const bool rechazada = salida->Estado() != QLatin1String("00");
    QString mensaje = salida->Descripcion();
    // 4. and 5.
    QStringList lista;
    bool noFinal = false;
    TicketBAIResponse::IXMLResultadosValidacionList *resultados = salida->ResultadosValidacion();
    for (int i = 0; i < resultados->Count(); ++i) {
        TicketBAIResponse::IXMLResultadosValidacion *v = resultados->Items(i);
        const QString codigo = v->Codigo();
        lista << codigo + QStringLiteral(": ") + v->Descripcion();
        // One of these four codes among the results is enough to leave the outcome open, whatever
        // the other results say.
        if (codigo == QLatin1String("001") || codigo == QLatin1String("005") || codigo == QLatin1String("006")
            || codigo == QLatin1String("007"))
            noFinal = true;
    }
    const QString listaTexto = lista.join(QStringLiteral(", "));
    // The parts are separated by a bar, for example "Recibido|011: texto, 012: texto".
    if (!listaTexto.isEmpty()) mensaje += u'|' + listaTexto;
    // 6. (7. is written with the log row)
    if (noFinal) {
        // Tested first, so it wins over both acceptance and rejection: a reply in state "01" with
        // code 005 leaves the invoice "Pendiente", not "Enviado-Incorrecto", and no copy of the
        // document is kept.
        Estado = QStringLiteral("Pendiente");
    } else if (rechazada) {
        Estado = tipo + QStringLiteral("-Incorrecto");
        GuardarTicketBAIParaRevision(numero, documento);
    } else {
        // An accepted reply with validation results is only partly correct: for a registration,
        // "00" with no results gives "Enviado-Correcto", and "00" with code 011 gives
        // "Enviado-Parcial".
        Estado = tipo + (listaTexto.isEmpty() ? QStringLiteral("-Correcto") : QStringLiteral("-Parcial"));
    }
    return mensaje;
}

} // namespace

void TMDTicketBAI::ConfigurarPeticionREST(const QString &BaseURL)
{
    // Replaces the whole request, so nothing of an earlier sending remains. The body must
    // therefore be set after this call.
    RESTRequestTBAI = PeticionServicioFiscal(BaseURL);
    RESTRequestTBAI.Metodo = "POST";
    RESTRequestTBAI.Cabeceras = {{"Accept", "*/*"}, {"Content-Type", "application/xml;charset=UTF-8"}};
}

QString TMDTicketBAI::EnviarTicketBAI(int NumeroFactura, const QString &Accion)
{
    // 1.
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.ExisteRegistroSinTabla");
    const QString numero = QString::number(NumeroFactura);
    // An invoice that does not exist gives empty text, not an error.
    if (!modulo.ExisteRegistroSinTabla(QStringLiteral("FACTURA"), numero, QString())) return QString();
    // 2. and 3.
    const bool enviar = Accion == QLatin1String("Enviar");
    const bool anular = Accion == QLatin1String("Anular");
    // The cancellation has to be stored before either path goes on. GenerarAnulacionTicketBAI
    // answers with empty text when it succeeds; other text is its error, and nothing is sent.
    if (anular && !TieneAnulacionTicketBAI(NumeroFactura)) {
        const QString escrita = GenerarAnulacionTicketBAI(NumeroFactura);
        if (!escrita.isEmpty()) return escrita;
    }
    const QString url = GetParametroTBAI(enviar ? QStringLiteral("URLAlta") : QStringLiteral("URLAnulacion"), false);
    const QString organismo = modulo.ValorParamGenerales(QStringLiteral("OrganismoTributario"));
    // Both conditions are needed: Bizkaia without Batuz stays on the REST path. This comes before
    // the check of the action because the LROE path also takes actions other than "Enviar" and
    // "Anular".
    if (organismo.contains(QLatin1String("Bizkaia"))
        && modulo.ValorParamGenerales(QStringLiteral("TieneBATUZEnFacturacion")).trimmed() == QLatin1String("SI"))
        return EnviarLROETicketBAI(NumeroFactura, Accion, url);

    // REST path: only registration and cancellation exist there.
    if (!enviar && !anular) return QStringLiteral("Error: Acción no válida para el servicio TicketBAI: ") + Accion;
    const QString objeto = enviar ? QStringLiteral("TBAI") : QStringLiteral("TBAIAnulada");
    // Serves twice: as the type of the log row and as the first half of the invoice's state, as in
    // "Anulado-Correcto".
    const QString tipo = enviar ? QStringLiteral("Enviado") : QStringLiteral("Anulado");
    // 1.
    const QString documento = DocumentoTicketBAIAlmacenado(objeto, numero);
    if (documento.isEmpty())
        return QStringLiteral("Error: La factura ") + numero + QStringLiteral(" no tiene documento '") + objeto
             + QStringLiteral("' almacenado.");
    // 2. and 3.
    int contador = 0;
    QString respuesta, ultimoError;
    for (;;) {
        // Set up again on every turn, so a repeated sending starts from a fresh request with the
        // same document.
        ConfigurarPeticionREST(url);
        RESTRequestTBAI.Cuerpo = documento.toUtf8();
        QString error;
        if (EnviarPeticionHTTP(RESTRequestTBAI, RESTResponseTBAI, error)) {
            respuesta = QString::fromUtf8(RESTResponseTBAI.Cuerpo);
            break;
        }
        // Only an error whose text contains 12152 is repeated, at once and without a pause, until
        // the counter passes the limit. Other errors, and this one after the limit, keep the
        // document and end the sending with no log row.
        if (error.contains(QLatin1String("12152")) && contador <= kMaxReintentosRespuestaNoValida) {
            ++contador;
            ultimoError = error;
            continue;
        }
        GuardarTicketBAIParaRevision(numero, documento);
        return QStringLiteral("Error: ") + error;
    }
    // 4.
    QString mensaje, estado;
    // A call that succeeds with an empty body is still logged. `estado` stays empty, so the
    // invoice's state is not touched, and the log gets the last repeated error in place of the
    // reply, or nothing if no try had failed.
    if (respuesta.isEmpty()) {
        mensaje = QStringLiteral("Error: El servicio TicketBAI no ha devuelto respuesta.");
        respuesta = ultimoError;
    } else {
        bool leida = false;
        mensaje = ProcesarRespuestaTicketBAI(respuesta, tipo, numero, documento, leida, estado);
        // A reply that cannot be read is not booked.
        if (!leida) return mensaje;
    }
    // 5.
    return RegistrarEnvioTicketBAI(tipo, numero, documento, respuesta, estado, mensaje);
}

QString TMDTicketBAI::EnviarLROETicketBAI(int NumeroFactura, const QString &Accion, const QString &URL)
{
    const QString numero = QString::number(NumeroFactura);
    // 1.
    const std::unique_ptr<TKRMQuery> fecha = lroe::Seleccionar(QStringLiteral("SELECT Fecha FROM FACTURA WHERE NumeroFactura = ") + numero);
    const TField *campo = fecha ? fecha->FindField(QStringLiteral("Fecha")) : nullptr;
    // An invoice dated 15 March 2024 gives "2024"; without a row or a date the year is "0".
    const QString ejercicio = QString::number(campo && !campo->IsNull() ? YearOf(campo->AsDateTime()) : 0);
    // 2.
    const bool modelo240 = ModuloDatos->ValorParamGenerales(QStringLiteral("OrganismoTributario")).contains(QLatin1String("240"));
    const QString modelo = modelo240 ? QStringLiteral("240") : QStringLiteral("140");
    const bool enviar = Accion == QLatin1String("Enviar");
    const bool anular = Accion == QLatin1String("Anular");
    const QString apartado = enviar || anular ? QStringLiteral("1.1") : QStringLiteral("1.2");
    // Cancelling gives "Baja"; "Enviar", or an action containing "/Alta", gives "Alta"; what
    // remains is a "Modificacion". The last two cases without "Enviar" belong to section 1.2.
    const QString operacion = anular ? QStringLiteral("Baja")
                            : enviar || Accion.contains(QLatin1String("/Alta")) ? QStringLiteral("Alta")
                                                                                : QStringLiteral("Modificacion");
    // Used by the 140 registrations and by the 140 entries of section 1.2. The marker $ClaveDato1$
    // is left in place for the generator, which gets the invoice number separately. The outer join
    // keeps an invoice whose customer is not found.
    static const QString kSentencia140 =
        QStringLiteral("SELECT FACTURA.*,   CLIENTE.ClaveIdPaisResidencia,   dbo.fnPralix_GetValorLista(CLIENTE.Instrucciones, "
                       "'TipoFuncionContable', '') AS TipoFuncionCuenta,   dbo.fnPralix_GetValorLista(CLIENTE.Instrucciones, "
                       "'SituacionInmueble','') AS SituacionInmuebleCuenta,   dbo.fnPralix_GetValorLista(CLIENTE.Instrucciones, "
                       "'ReferenciaCatastral', '') AS ReferenciaCatastralCuenta   FROM FACTURA   LEFT OUTER JOIN CLIENTE ON "
                       "FACTURA.CodigoCliente = CLIENTE.Codigo   WHERE FACTURA.NumeroFactura = $ClaveDato1$");
    // 3.
    TMDCFactura &cfactura = MDCFactura();
    // `documentos` and `relacion` go to the generator and afterwards to the processor of the
    // reply, so the two must belong to the same sending.
    QString documentos, relacion, xml, libro;
    // Three cases by two models: each generator has its processor further down, chosen by the same
    // flags, and `libro` names the matching book. A change to one branch has to be made in both
    // places.
    if (enviar) {
        libro = modelo240 ? QStringLiteral("FE_CSG") : QStringLiteral("FE_CF_CSG");
        xml = modelo240 ? cfactura.GenerarLROE240Alta(numero, ejercicio, false, documentos, relacion)
                        : cfactura.GenerarLROE140Alta(kSentencia140, numero, ejercicio, false, documentos, relacion);
    } else if (anular) {
        libro = modelo240 ? QStringLiteral("FE_A_CSG") : QStringLiteral("FE_A_CF_CSG");
        xml = modelo240 ? cfactura.GenerarLROE240Anulacion(numero, ejercicio, false, documentos, relacion)
                        : cfactura.GenerarLROE140Anulacion(numero, ejercicio, false, documentos, relacion);
    } else {
        libro = modelo240 ? QStringLiteral("FE_SSG") : QStringLiteral("FE_CF_SSG");
        // The order of the arguments differs between the generators: here the year comes before
        // the invoice number, while the registrations and cancellations take the number first. All
        // are texts, so a swap would compile unnoticed.
        xml = modelo240 ? cfactura.GenerarLROE240SinSG(ejercicio, numero, false, operacion, documentos, relacion)
                        : cfactura.GenerarLROE140SinSG(kSentencia140, ejercicio, false, operacion, numero, documentos, relacion);
    }
    // The generators return either the XML or an error text in the same value, so this test has to
    // come before the text is prepared for sending.
    if (xml.startsWith(QLatin1String("Error"))) return xml;
    // 4.
    std::unique_ptr<TMDEnvioBatuz> propio;
    // The shared sending module is used when there is one; otherwise a temporary one is made,
    // which has to live until the sending below is done.
    if (!MDEnvioBatuz) propio = std::make_unique<TMDEnvioBatuz>();
    TMDEnvioBatuz &envio = MDEnvioBatuz ? *MDEnvioBatuz : *propio;
    // The prepared text is kept in a variable because it is needed twice: it is what is sent, and
    // the processors receive it together with the reply.
    const QString peticion = envio.PrepararXMLLROE(xml);
    QString resultado;
    envio.EnviarLROE(peticion, modelo, libro, apartado, ejercicio, URL, resultado);
    // 5.
    if (resultado.startsWith(QLatin1String("Error"))) return resultado;
    QString mensaje;
    // The processors fill `mensaje`. An exception from one of them becomes an error text, so
    // callers of the LROE path get text here as well.
    try {
        if (enviar) {
            if (modelo240) cfactura.ProcesarRespuestaLROE240Alta(resultado, relacion, mensaje, false, documentos, peticion, operacion);
            else cfactura.ProcesarRespuestaLROE140Alta(resultado, relacion, mensaje, false, documentos, peticion, operacion);
        } else if (anular) {
            if (modelo240) cfactura.ProcesarRespuestaLROE240Anulacion(resultado, relacion, mensaje, false, documentos, peticion, operacion);
            else cfactura.ProcesarRespuestaLROE140Anulacion(resultado, relacion, mensaje, false, documentos, peticion, operacion);
        } else {
            if (modelo240) cfactura.ProcesarRespuestaLROE240SinSG(resultado, relacion, mensaje, false, documentos, peticion, operacion);
            else cfactura.ProcesarRespuestaLROE140SinSG(resultado, relacion, mensaje, false, documentos, peticion, operacion);
        }
    } catch (const std::exception &e) {
        return QStringLiteral("Error: La respuesta del servicio no es válida: ") + QString::fromUtf8(e.what());
    }
    return mensaje;
}
