// TMDVRX: one action on one invoice at the service ("Enviar", "Validar", "Subsanar"): the
// common start, the endpoint, the canonical record sent, and the reply recorded on the
// invoice: its XML in BLOBTAB, the QR link, the previous invoice of the chain, the situation,
// and, when errors were noted, the record sent and the reply kept in DOCUTRON.
// Invariant: every way out releases the step-log list and resets NumeroFacturaEnCurso.
#include "fiscal/MDVRX.h"

#include "fiscal/SeriesFiscales.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Variant.h"
#include "sales/Factmodu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

const QString kTitulo = QStringLiteral("Informe de Respuesta de VRX");

// Raised to leave the reply's handling with the result message as its text.
class EAbortoVRX : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Takes the first field of the first row from the statement's text result, in which rows end in a
// line break and fields are parted by a bar: "A|B" followed by further rows gives "A". An empty
// result gives an empty string, and a value holding a bar is cut there, so it suits single codes
// and counts.
QString Primera(const QString &Sql)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QString()).section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

// A row of DOCUTRON for the invoice. The values come from the service's reply, so they are
// bound as parameters (a line break in them must not become another column).
bool InsertarDocumento(int Numero, const QString &Nombre, const QString &Ubicacion, const QString &Descripcion)
{
    // With no connection the row counts as not inserted, so callers report it just as they report
    // a rejected insert.
    if (!fGENEINIC || !fGENEINIC->Database) return false;
    try {
        fGENEINIC->Database->Execute(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion, Descripcion) "
                                                    "VALUES ('FACTURA', :ClaveTabla, :Nombre, :Ubicacion, :Descripcion)"),
                                     {{QStringLiteral("ClaveTabla"), Variant(QString::number(Numero))},
                                      {QStringLiteral("Nombre"), Variant(Nombre)},
                                      {QStringLiteral("Ubicacion"), Variant(Ubicacion)},
                                      {QStringLiteral("Descripcion"), Variant(Descripcion)}});
        return true;
    } catch (const std::exception &) {
        // The exception becomes a false, so a failed row turns into an error noted by the caller
        // and does not cut short the handling of a reply the service has already given.
        return false;
    }
}

// Every element of "results" is an object with its QR link and XML text: checked before
// anything is stored, so that a reply lacking them leaves nothing half-written.
QJsonArray Resultados(const QJsonObject &Respuesta)
{
    const QJsonValue resultados = Respuesta.value(QStringLiteral("results"));
    // A missing member fails this test as well as one of another type. An empty array passes, and
    // the caller's loop over the results then does nothing.
    if (!resultados.isArray()) throw std::runtime_error("Falta el valor JSON \"results\".");
    for (const QJsonValue &e : resultados.toArray()) {
        if (!e.isObject()) throw std::runtime_error("Elemento de \"results\" no válido.");
        // Only the type is checked: an empty string is accepted, a null or absent member is not.
        // The exception names the member and ends up in the catch that closes EnviarFacturaVRX.
        for (const char *m : {"urlQR", "deliverableContent"})
            if (!e.toObject().value(QLatin1String(m)).isString())
                throw std::runtime_error(("Falta el valor JSON \"" + QString::fromLatin1(m) + "\".").toStdString());
    }
    return resultados.toArray();
}

} // namespace

// The steps run in a fixed order: situation, existence, address, then either a hand-over to the
// query or cancellation method, or the sending and the recording of the reply. Callers must expect
// two kinds of failure: an early return with the reason in Mensaje, and a std::runtime_error whose
// text starts with "Error: " for a failure in composing, transport or reading the reply. Errors
// that the service lists inside a readable reply do not throw; they go to the report and the
// situation.
void TMDVRX::EnviarFacturaVRX(int NumeroFactura, const QString &Accion, QString &Mensaje, const QString &Opciones)
{
    // 1. – 3.
    delete ListaLogVRX;
    // Deleting first frees a list still held by the object. On the usual path the pointer is
    // already null, because the exit handler sets it so, and the delete does nothing.
    ListaLogVRX = new QStringList;
    ServicioEnCurso = QStringLiteral("Verifactu");
    AccionEnCurso = Accion;
    const bool provisional = CasoValidacionProvisional(Accion, Opciones);
    // Two numbers are in play from here on. In the provisional case efectivo is the next free
    // number of the invoice's series and serves for the log, the messages, the situation and the
    // rows written, while the invoice data is still read under NumeroFactura. Otherwise, or when
    // either module is absent, both are equal.
    int efectivo = NumeroFactura;
    if (provisional && MDFacturacion && ModuloDatos)
        efectivo = MDFacturacion->SiguienteFacturaDisponible(ModuloDatos->GetSerie(NumeroFactura, QStringLiteral("Facturas")));
    ArchivoLogEnCurso = NombreLogFactura(efectivo);
    // RecalcularSituacion reads this member and the log file name for its texts, so both must be
    // set before the reply is handled.
    NumeroFacturaEnCurso = efectivo;
    const auto liberar = [this] {
        delete ListaLogVRX;
        ListaLogVRX = nullptr;
        NumeroFacturaEnCurso = 0;
    };
    // The destructor does the release, so it runs on each return and also when an exception leaves
    // the method. Being declared before the working steps, it is destroyed after their locals, and
    // the log list is still there for the PasoLog calls inside the catch blocks.
    struct Salida
    {
        std::function<void()> f;
        ~Salida() { f(); }
    } salida{liberar};

    PasoLog(QStringLiteral("01"), QStringLiteral(" INICIO"));
    Mensaje.clear();
    // Step 8 tests this flag to decide whether the exchange is stored and the report shown. Left
    // over from an earlier invoice, it would trigger both for one without errors.
    ErrorEnInforme = false;
    const QString numero = QString::number(efectivo);

    // 4.
    PasoLog(QStringLiteral("02"), QStringLiteral(" Leyendo situación VRX..."));
    QString situacion = Primera(QStringLiteral("SELECT SituacionVRX FROM FACTURA WHERE NumeroFactura = ") + numero);
    // An invoice without a row or with a blank situation is treated as sent and pending, so that
    // the later transitions have a state to start from.
    if (situacion.isEmpty()) situacion = QStringLiteral("Enviado-Pendiente");
    PasoLog(QStringLiteral("03"), QStringLiteral(" Situación VRX leída (") + situacion + QStringLiteral(")..."));
    // 5.
    IniciarInforme(QStringLiteral("INFORME DE RESPUESTA DE VRX"));

    // 6.
    if (Accion != QLatin1String("Validar") && !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("FACTURA"), numero, QString())) {
        // Validar never gets here: it may work on a provisional invoice, whose data is read from
        // FACTURA2 under another number, so a missing FACTURA row is no obstacle to it.
        PasoLog(QStringLiteral("03.1"), QStringLiteral(" Factura NO existe."));
        const QString texto = QStringLiteral("La Factura N. ") + numero + QStringLiteral(" (Acción: ") + Accion + QStringLiteral(") NO existe.");
        MensajeSegunSilencio(texto);
        AgregarError(Mensaje, texto);
        return;
    }
    // 7.
    const QString url = GetParametroVRX(QStringLiteral("URL"));
    if (url.isEmpty()) {
        PasoLog(QStringLiteral("03.2"), QStringLiteral(" URL en blanco."));
        MensajeSegunSilencio(QStringLiteral("Se debe completar el parámetro URL"));
        AgregarError(Mensaje, QStringLiteral("Se debe completar el parámetro URL."));
        return;
    }
    // 8.
    PasoLog(QStringLiteral("04"), QStringLiteral(" Configurando URL (") + url + QStringLiteral(")..."));
    // The path is appended without a separator, so the URL parameter has to end in its own slash.
    // An action not listed below keeps the bare address and leaves further down, before anything
    // is sent.
    QString direccion = url;
    if (Accion == QLatin1String("Enviar")) direccion += QStringLiteral("invoicing/newsales");
    else if (Accion == QLatin1String("Validar")) direccion += QStringLiteral("invoicing/checknewsales");
    else if (Accion == QLatin1String("ConsultarConMsg") || Accion == QLatin1String("ConsultarSinMsg")) direccion += QStringLiteral("invoicing/querysales");
    else if (Accion == QLatin1String("Anular")) direccion += QStringLiteral("invoicing/deletesales");
    else if (Accion == QLatin1String("Subsanar")) {
        // A correction goes to one of two endpoints. For an invoice in Enviado-Incorrecto the
        // new-record one is taken without asking. In other situations the service is queried
        // first, and only the answer "ConDatos" for this invoice switches to the endpoint that
        // modifies an existing record.
        QString endpoint = QStringLiteral("invoicing/correctnewsales");
        if (situacion != QLatin1String("Enviado-Incorrecto")) {
            // The query body is a list, here with a single element that identifies the invoice by
            // series and number.
            TValorJSON cuerpo = TValorJSON::Lista();
            cuerpo.Agregar(IdentificacionFactura(efectivo));
            SetVRXRestClientParameters(url + QStringLiteral("invoicing/querysales"));
            RESTRequestVRX.Cuerpo = cuerpo.Escribir();
            QString error;
            // A query that cannot be read leaves the new-record endpoint, whose own reply is judged.
            try {
                // The state is read only after a successful request; when the transport fails, the
                // body is not looked at and the default endpoint stays.
                if (EjecutarPeticion(error)
                    && LeerEstadoCabeceraConsulta(QString::fromUtf8(RESTResponseVRX.Cuerpo)) == QLatin1String("ConDatos"))
                    endpoint = QStringLiteral("invoicing/correctmodifysales");
            } catch (const std::exception &) {
            }
        }
        direccion += endpoint;
    }
    // 9.
    PasoLog(QStringLiteral("05"), QStringLiteral(" SetVRXRestClientParameters(URL) URL: ") + direccion);
    // Must come after the choice of endpoint: the query for Subsanar uses the same request object
    // and has left its own address in it. Its body is replaced in the same way before the record
    // is sent.
    SetVRXRestClientParameters(direccion);

    // 10.
    if (Accion == QLatin1String("ConsultarConMsg") || Accion == QLatin1String("ConsultarSinMsg")) {
        // Both hand-overs rely on the address set just above, and on the exit handler here to
        // release the log when they return.
        ConsultarFacturaVRX(efectivo, Accion, situacion, Mensaje);
        return;
    }
    if (Accion == QLatin1String("Anular")) {
        AnularFacturaVRX(efectivo, Mensaje);
        return;
    }
    if (Accion != QLatin1String("Enviar") && Accion != QLatin1String("Validar") && Accion != QLatin1String("Subsanar")) {
        PasoLog(QStringLiteral("80"), QStringLiteral(" FIN"));
        return;
    }

    // Sending 1.
    auto consulta = std::make_unique<TKRMQuery>(nullptr);
    // The table changes with the case but the number does not: the provisional invoice is looked
    // up in FACTURA2 under the number the caller gave, not under efectivo.
    AbrirQryFactura(consulta.get(), NumeroFactura, provisional ? QStringLiteral("FACTURA2") : QStringLiteral("FACTURA"));
    if (!consulta->Active() || consulta->IsEmpty()) {
        if (Accion != QLatin1String("Validar")) AgregarError(Mensaje, QStringLiteral("QryFactura vacío."));
        return;
    }
    // 2.
    QByteArray canonico;
    try {
        // The record is turned into bytes once, and those same bytes are sent and later stored, so
        // the copy kept in DOCUTRON matches what the service received.
        canonico = ComponerCanonico(consulta.get(), NumeroFactura, Accion, Opciones).Escribir();
    } catch (const std::exception &e) {
        const QString texto = QString::fromUtf8(e.what());
        PasoLog(QStringLiteral("28"), QStringLiteral(" (Composición del Fichero Canónico) Exception Error: ") + texto);
        const QString error = QStringLiteral("Error: (Composición del fichero canónico) - ") + texto;
        MensajeSegunSilencio(error);
        // This throw lies outside the try block that handles the reply, so the text gets its
        // "Error: " prefix here and is shown once.
        throw std::runtime_error(error.toStdString());
    }
    // The query is destroyed before the request, since the record no longer needs it and the wait
    // for the service may be long.
    consulta.reset();

    // 3.
    PasoLog(QStringLiteral("29"), QStringLiteral(" RESTRequestVRX.ClearBody"));
    RESTRequestVRX.Cuerpo.clear();
    PasoLog(QStringLiteral("30"), QStringLiteral(" RESTRequestVRX.AddBody(DatosVRXCanonico.ToString, ctAPPLICATION_JSON)"));
    RESTRequestVRX.Cuerpo = canonico;
    PasoLog(QStringLiteral("31"), QStringLiteral(" RESTRequestVRX.Execute"));
    // Obtained before the request because both failure texts quote it, the one for transport and
    // the one for an unreadable reply.
    const QString huella = ModuloDatos->GetHuellaDigitalCertificadoOrganismoTributario();
    QString errorTransporte;
    if (!EjecutarPeticion(errorTransporte)) {
        PasoLog(QStringLiteral("32"), QStringLiteral(" RESTRequestVRX.Execute Exception Error: ") + errorTransporte);
        // The body may hold an explanation even when the request failed, so it goes to the report
        // and to Mensaje, while the exception carries the transport error. The situation in
        // FACTURA stays as it was.
        const QString detalle = QString::fromUtf8(RESTResponseVRX.Cuerpo) + QStringLiteral(" - Huella de Firma: ") + huella;
        PasoLog(QStringLiteral("33"), QStringLiteral(" RESTRequestVRX.Execute Exception: ") + detalle);
        AgregarErrorInforme(QStringLiteral("Error en el envío a VRX (N.Factura: ") + numero + QStringLiteral(") RESTRequestVRX.Execute Exception: ") + detalle);
        AgregarError(Mensaje, detalle);
        MostrarInforme(kTitulo);
        throw std::runtime_error(("Error: (RESTRequestVRX.Execute) - " + errorTransporte).toStdString());
    }

    const QString textoRespuesta = QString::fromUtf8(RESTResponseVRX.Cuerpo);
    try {
        // 4.
        PasoLog(QStringLiteral("34"), QStringLiteral(" Leyendo RespuestaVRX..."));
        QJsonParseError error;
        const QJsonDocument documento = QJsonDocument::fromJson(RESTResponseVRX.Cuerpo, &error);
        // The root has to be an object. An empty body is a parse error and a bare array is valid
        // JSON, yet both are refused here, before anything is stored.
        if (error.error != QJsonParseError::NoError || !documento.isObject()) {
            const QString detalle = textoRespuesta + QStringLiteral(" - Huella de Firma: ") + huella;
            PasoLog(QStringLiteral("35"), QStringLiteral(" RespuestaVRX errónea: ") + detalle);
            AgregarErrorInforme(QStringLiteral("Error en el envío a VRX (N.Factura: ") + numero + QStringLiteral("): ") + detalle);
            AgregarError(Mensaje, detalle);
            MostrarInforme(kTitulo);
            // The general catch below takes this exception too, logs it and throws it again as a
            // plain std::runtime_error, so callers do not see this type.
            throw EAbortoVRX(Mensaje.toStdString());
        }
        const QJsonObject respuesta = documento.object();

        // 5. The members the situation needs are read before anything is stored.
        PasoLog(QStringLiteral("36"), QStringLiteral(" Leyendo ListaRespuestaVRX..."));
        const QJsonArray resultados = Resultados(respuesta);
        if (Accion != QLatin1String("Validar") && !LeerEstadoCabecera(textoRespuesta).isEmpty()
            && LeerEstadoDetalle(textoRespuesta) == QLatin1String("AceptadoConErrores")) {
            // The returned texts are dropped on purpose: RecalcularSituacion reads the same two
            // members in its AceptadoConErrores branch, and reading them here makes an exception
            // from either arrive before the XML, the link and the chain are written.
            LeerDescripcionDetalle(textoRespuesta);
            LeerCodigoErrorDetalle(textoRespuesta);
        }
        for (qsizetype i = 0; i < resultados.size(); ++i) {
            const QJsonObject r = resultados.at(i).toObject();
            const QString iteracion = QString::number(i + 1);
            const QString urlQR = r.value(QStringLiteral("urlQR")).toString();
            const QString xml = r.value(QStringLiteral("deliverableContent")).toString();
            // Trailing separators are removed so that exactly one is added below: "/tmp//" becomes
            // "/tmp", and a root "/" becomes empty and gets its slash back.
            QString carpeta = CarpetaTemporal;
            while (carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')) carpeta.chop(1);
            // The unique identifier keeps simultaneous runs for the same invoice from writing to
            // one file.
            const QString archivo = carpeta + QDir::separator() + GenerarIdentificadorUnico() + u'_' + numero + QStringLiteral(".xml");
            BorrarArchivos(archivo);
            PasoLog(QStringLiteral("37"), QStringLiteral(" Insertando XML en BLOBTAB, Iteración del Bucle: ") + iteracion);
            bool guardado = false;
            QFile f(archivo);
            if (f.open(QIODevice::WriteOnly)) {
                // The UTF-8 byte order mark goes first and must be written whole. The second test
                // only excludes the -1 of a failed write, so an empty XML, with 0 bytes written,
                // still counts as saved.
                guardado = f.write("\xEF\xBB\xBF") == 3 && f.write(xml.toUtf8()) >= 0;
                f.close();
            }
            try {
                guardado = guardado
                        && ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), numero, QStringLiteral("VRX"), QStringLiteral("XML"), archivo,
                                                            QStringLiteral("VRX_") + numero, xml);
            } catch (const std::exception &) {
                guardado = false;
            }
            // Done whether or not the insert worked, so no copy of the invoice is left in the
            // temporary folder. It has to wait until SetArchivoEnBLOBTAB has returned, as that
            // call is given the file's path.
            QFile::remove(archivo);
            // A failure here is noted and the loop goes on: the service has already answered, and
            // the link, the chain and the situation still have to be recorded.
            if (!guardado) {
                PasoLog(QStringLiteral("38"), QStringLiteral(" Error Insertando XML en BLOBTAB: ") + xml);
                AgregarErrorInforme(QStringLiteral("Error insertando archivo XML en BLOBTAB (N.Factura: ") + numero + QStringLiteral(") "));
                AgregarError(Mensaje, QStringLiteral("Insertando archivo XML en BLOBTAB (N.Factura: ") + numero + u')');
            }
            PasoLog(QStringLiteral("38.1"), QStringLiteral(" XML Insertado en BLOBTAB, Iteración del Bucle: ") + iteracion);

            // The link is inserted only while the invoice has none, so a second result or a later
            // correction adds no further row. Validar stores the XML above but no link.
            if (Accion != QLatin1String("Validar") && NoExisteEnlaceQR(efectivo)) {
                PasoLog(QStringLiteral("39"), QStringLiteral(" Insertando QR en DOCUTRON..."));
                if (!InsertarDocumento(efectivo, QStringLiteral("urlQR"), urlQR, QStringLiteral("Enlace a QR (VRX)"))) {
                    PasoLog(QStringLiteral("40"), QStringLiteral(" Error insertando QR en DOCUTRON: "));
                    AgregarErrorInforme(QStringLiteral("Error insertando enlace a QR en DOCUTRON (N.Factura: ") + numero + QStringLiteral(") "));
                    AgregarError(Mensaje, QStringLiteral("Insertando enlace a QR en DOCUTRON (N.Factura: ") + numero + u')');
                }
            }

            if (Accion == QLatin1String("Enviar")) {
                PasoLog(QStringLiteral("41"), QStringLiteral(" Calculando Número de Factura Anterior..."));
                bool entero = false;
                // Series and number are joined as text and then read as one integer: "24" and
                // "0015" give 240015. If both are missing the text is empty, and entero stays
                // false, as it does for a value too large for an int.
                const int anterior = (TMDVRX::TextoJSON(r.value(QStringLiteral("previousSeries"))) + TMDVRX::TextoJSON(r.value(QStringLiteral("previousNumber")))).toInt(&entero);
                if (entero && anterior != 0) {
                    PasoLog(QStringLiteral("42"), QStringLiteral(" Actualizando Número de Factura Anterior: ") + QString::number(anterior) + QStringLiteral("..."));
                    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE FACTURA SET NumeroFacturaAnterior = ")
                                                           + ConvertirVariantEnTexto(Variant(anterior), QString())
                                                           + QStringLiteral(" WHERE NumeroFactura = ") + numero,
                                                       QStringLiteral("Database"), QString());
                } else if (Primera(QStringLiteral("SELECT COUNT(*) FROM FACTURA WHERE NumeroFacturaAnterior > 0")).toInt() > 0) {
                    // Having no previous invoice is accepted only for the start of a chain, that
                    // is, while no row of FACTURA has a positive NumeroFacturaAnterior. Once one
                    // has, the gap is noted as an error and this invoice's field is left
                    // untouched.
                    PasoLog(QStringLiteral("43"), QStringLiteral(" Error de encadenamiento, el número de factura anterior no puede ser 0"));
                    AgregarErrorInforme(QStringLiteral("Error de encadenamiento (N.Factura: ") + numero
                                        + QStringLiteral("), el número de factura anterior no puede ser 0 "));
                    AgregarError(Mensaje, QStringLiteral("Encadenamiento (N.Factura: ") + numero + QStringLiteral("), el número de factura anterior no puede ser 0"));
                }
            }
        }

        // 6.
        PasoLog(QStringLiteral("44"), QStringLiteral(" Tratamiento de Errores si existen..."));
        // The raw value is kept next to the array because RecalcularSituacion has to tell an
        // array, even an empty one, from an absent member; toArray gives an empty array for both.
        const QJsonValue mensajesError = respuesta.value(QStringLiteral("errorMessages"));
        const QJsonArray errores = mensajesError.toArray();
        for (qsizetype i = 0; i < errores.size(); ++i) {
            const QJsonObject o = errores.at(i).toObject();
            const QString e = TMDVRX::TextoJSON(o.value(QStringLiteral("text"))) + QStringLiteral(" Code: ") + TMDVRX::TextoJSON(o.value(QStringLiteral("code")));
            PasoLog(QStringLiteral("45"), QStringLiteral(" Error") + QString::number(i + 1) + QStringLiteral(": ") + e);
            AgregarErrorInforme(QStringLiteral("Error en el envío a VRX (N.Factura: ") + numero + QStringLiteral("): ") + e);
            AgregarError(Mensaje, e);
        }

        // 7.
        PasoLog(QStringLiteral("48"), QStringLiteral(" Recálculo de la Situación VRX..."));
        if (Accion != QLatin1String("Validar")) {
            RecalcularSituacion(textoRespuesta, mensajesError, situacion, Mensaje);
            PasoLog(QStringLiteral("53"), QStringLiteral(" Reactualización de la Situación VRX: ") + situacion);
            // Runs even when the reply carried no header state and nothing was recalculated, so a
            // situation that was blank in the table is then stored as Enviado-Pendiente.
            TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE FACTURA SET SituacionVRX = ") + ConvertirVariantEnTexto(Variant(situacion), QString())
                                                   + QStringLiteral(" WHERE NumeroFactura = ") + numero,
                                               QStringLiteral("Database"), QString());
        }

        // 8.
        if (ErrorEnInforme) {
            // Comes after the recalculation, which can itself note errors and assigns Mensaje
            // anew; the storing only appends to it. The report is shown last so that it includes a
            // failure to store the exchange.
            GuardarIntercambio(efectivo, QString::fromUtf8(canonico), textoRespuesta, Mensaje);
            MostrarInforme(kTitulo);
        }
    } catch (const std::exception &e) {
        // Receives the failures of steps 4 to 8. Rows already written stay written, since nothing
        // here undoes them.
        QString texto = QString::fromUtf8(e.what());
        PasoLog(QStringLiteral("56"), QStringLiteral(" Exception Error: ") + texto);
        // The unreadable reply's text already carries its "Error: ".
        if (!texto.startsWith(QLatin1String("Error: "))) texto = QStringLiteral("Error: ") + texto;
        MensajeSegunSilencio(texto);
        throw std::runtime_error(texto.toStdString());
    }

    // 9.
    PasoLog(QStringLiteral("80"), QStringLiteral(" FIN"));
}

QString TMDVRX::TextoJSON(const QJsonValue &Valor)
{
    // With 17 significant digits whole numbers keep their plain form: 1234567 gives "1234567",
    // where the default of six digits would give "1.23457e+06" and the conversion to an integer
    // would fail. A string is returned as it is, and other types give an empty text.
    if (Valor.isDouble()) return QString::number(Valor.toDouble(), 'g', 17);
    return Valor.toString();
}

TValorJSON TMDVRX::IdentificacionFactura(int NumeroFactura)
{
    const QString serie = QString::number(ModuloDatos->GetSerie(NumeroFactura, QStringLiteral("Facturas")));
    QString sinSerie = QString::number(NumeroFactura);
    // The series is cut out of the number's text, not subtracted, so leading zeros survive: if
    // GetSerie gives 24 for 240015, the parts are "24" and "0015". When the series does not occur
    // in the text, the whole number is sent.
    const qsizetype donde = sinSerie.indexOf(serie);
    if (donde >= 0) sinSerie.remove(donde, serie.size());
    TValorJSON identificacion = TValorJSON::Objeto();
    identificacion.Agregar(QStringLiteral("series"), serie);
    identificacion.Agregar(QStringLiteral("number"), sinSerie);
    return identificacion;
}

void TMDVRX::GuardarIntercambio(int NumeroFactura, const QString &Enviado, const QString &Respuesta, QString &Mensaje)
{
    const QString numero = QString::number(NumeroFactura);
    // Both rows carry the same stamp, which pairs a record with its reply and keeps them apart
    // from those of other attempts, to the second: 14:07:09 ends in "140709".
    const QString sello = QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd_hhmmss"));
    if (!InsertarDocumento(NumeroFactura, QStringLiteral("VRXCanonico_") + sello, QString(), Enviado)) {
        PasoLog(QStringLiteral("54"), QStringLiteral(" Error insertando Canónico enviado a VRX en DOCUTRON: ") + Enviado);
        AgregarErrorInforme(QStringLiteral("Error insertando Canónico enviado a VRX en DOCUTRON (N.Factura: ") + numero + QStringLiteral(") "));
        AgregarError(Mensaje, QStringLiteral("Insertando Canónico enviado a VRX en DOCUTRON (N.Factura: ") + numero + u')');
    }
    // Tried even if the first insert failed, so one half of the exchange can be kept without the
    // other.
    if (!InsertarDocumento(NumeroFactura, QStringLiteral("VRXRespuesta_") + sello, QString(), Respuesta)) {
        PasoLog(QStringLiteral("55"), QStringLiteral(" Error insertando Respuesta de VRX en DOCUTRON: ") + Respuesta);
        AgregarErrorInforme(QStringLiteral("Error insertando Respuesta de VRX en DOCUTRON (N.Factura: ") + numero + QStringLiteral(") "));
        AgregarError(Mensaje, QStringLiteral("Insertando Respuesta de VRX en DOCUTRON (N.Factura: ") + numero + u')');
    }
}

// Works only on the caller's variables; the caller writes Situacion to FACTURA. It also reads the
// action and invoice number in progress from the object, so it is valid only while
// EnviarFacturaVRX is running.
void TMDVRX::RecalcularSituacion(const QString &Respuesta, const QJsonValue &MensajesError, QString &Situacion, QString &Mensaje)
{
    const QString cabecera = LeerEstadoCabecera(Respuesta);
    // Without a header state there is nothing to judge by: Situacion and Mensaje stay as they
    // were, including the service's errors already gathered there.
    if (cabecera.isEmpty()) return;
    const QString detalle = LeerEstadoDetalle(Respuesta);
    const QString separador = ModuloDatos->ValorParamGenerales(QStringLiteral("CaracterSeparadorASCII"));
    const QString inicio = (AccionEnCurso == QLatin1String("Subsanar") ? QStringLiteral("Error en subsanación en VRX (N.Factura: ")
                                                                       : QStringLiteral("Error en envío a VRX (N.Factura: "))
                         + QString::number(NumeroFacturaEnCurso) + QStringLiteral("): ");
    const QString estados = QStringLiteral(" Estado Verifactu Cabecera: ") + cabecera + QStringLiteral(" - Estado Verifactu: ") + detalle;
    // Applies the first pair whose left side matches and stops, so a new state is never fed into a
    // later pair. A situation that is not listed stays unchanged.
    const auto cambiar = [&Situacion](std::initializer_list<std::pair<const char *, const char *>> cambios) {
        for (const auto &[de, a] : cambios)
            if (Situacion == QLatin1String(de)) {
                Situacion = QString::fromLatin1(a);
                return;
            }
    };
    const QJsonArray errores = MensajesError.toArray();
    if (detalle == QLatin1String("Correcto")) {
        // The prefix decides the family, so an invoice already cancelled moves to Anulado-Correcto
        // and does not go back to a sent state.
        if (Situacion.startsWith(QLatin1String("Enviado-"))) Situacion = QStringLiteral("Enviado-Correcto");
        else if (Situacion.startsWith(QLatin1String("Anulado-"))) Situacion = QStringLiteral("Anulado-Correcto");
        PasoLog(QStringLiteral("49"), estados + QStringLiteral(", Situación VRX: ") + Situacion);
        // In each branch Mensaje is assigned, not extended: it starts with the detail state and
        // the separator, followed by error text where there is any, so a caller can split it. What
        // was noted before remains in the report.
        Mensaje = detalle + separador;
    } else if (detalle == QLatin1String("Incorrecto")) {
        for (const QJsonValue &v : errores) {
            const QJsonObject o = v.toObject();
            const QString texto = TMDVRX::TextoJSON(o.value(QStringLiteral("text")));
            // Repeating this for each error does no harm: after the first pass the situation is an
            // Incorrecto one, which has no pair in this list.
            cambiar({{"Enviado-Pendiente", "Enviado-Incorrecto"}, {"Enviado-Parcial", "Enviado-Incorrecto"},
                     {"Anulado-Pendiente", "Anulado-Incorrecto"}, {"Anulado-Parcial", "Anulado-Incorrecto"}});
            AgregarErrorInforme(inicio + texto + QStringLiteral("Code: ") + TMDVRX::TextoJSON(o.value(QStringLiteral("code"))));
            PasoLog(QStringLiteral("49.1"), estados + QStringLiteral(" - Situación VRX: ") + Situacion + QStringLiteral(" - Error: ") + texto);
        }
        EscribirLogVRX(QStringLiteral("50. Envío de Factura N. ") + QString::number(NumeroFacturaEnCurso) + QStringLiteral(" a VRX, Acción: ") + AccionEnCurso
                           + QStringLiteral("Estado Verifactu Cabecera: ") + cabecera + QStringLiteral(" - Estado Verifactu: ") + detalle
                           + QStringLiteral(", Situación VRX: ") + Situacion,
                       ArchivoLogEnCurso);
        Mensaje = detalle + separador;
    } else if (detalle == QLatin1String("AceptadoConErrores")) {
        // Enviado-Incorrecto also moves up to Enviado-Parcial, as happens when a correction is
        // accepted with errors.
        cambiar({{"Enviado-Pendiente", "Enviado-Parcial"}, {"Enviado-Incorrecto", "Enviado-Parcial"},
                 {"Anulado-Pendiente", "Anulado-Parcial"}, {"Anulado-Incorrecto", "Anulado-Parcial"}});
        const QString e = QStringLiteral("Error: ") + LeerDescripcionDetalle(Respuesta) + QStringLiteral(" Code: ") + LeerCodigoErrorDetalle(Respuesta);
        AgregarErrorInforme(inicio + e);
        PasoLog(QStringLiteral("51"), estados + QStringLiteral(" - Situación VRX: ") + Situacion + QStringLiteral(" - ") + e);
        // The description and code come from the detail of the reply, not from errorMessages,
        // which this branch does not use.
        Mensaje = detalle + separador + e;
    } else if (MensajesError.isArray()) {
        for (qsizetype i = 0; i < errores.size(); ++i) {
            const QJsonObject o = errores.at(i).toObject();
            const QString texto = TMDVRX::TextoJSON(o.value(QStringLiteral("text")));
            Situacion = QStringLiteral("Enviado-Parcial");
            AgregarErrorInforme(inicio + texto + QStringLiteral(" Code: ") + TMDVRX::TextoJSON(o.value(QStringLiteral("code"))));
            PasoLog(QStringLiteral("52"), estados + QStringLiteral(" - Situación VRX: ") + Situacion + QStringLiteral(" - Error") + QString::number(i + 1)
                                              + QStringLiteral(": ") + texto);
        }
        // The whole list follows the state as JSON on a single line. With an empty array the loop
        // does not run, the situation is kept and the text ends in "[]".
        Mensaje = detalle + separador + QString::fromUtf8(QJsonDocument(errores).toJson(QJsonDocument::Compact));
    }
}
