// TMDVRX: the excise accompanying documents (DeCA) filed at the service: sent, updated,
// deleted and re-notified. A sent document keeps the service's identifier in DECA.Id and the
// link to its PDF in DOCUTRON; a refusal's problem details reach the result message.
#include "fiscal/VRXMODU.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <stdexcept>

namespace {

// This title is for a transport failure or an unreadable reply to a successful request; the next
// one is for a refusal that cannot be read.
const QString kTituloDeCA = QStringLiteral("Informe de Respuesta de VRX (DeCA)");
const QString kTituloDeCARechazo = QStringLiteral("Informe de Respuesta de VRX-DeCA");

// The step line of a DeCA exchange: its number, the action's prefix, the document, the
// action's connector, the action and the wording; some steps have wordings of their own.
QString LineaPasoDeCA(const QString &Paso, int Numero, const QString &Accion, const QString &Texto)
{
    // Only the two leading digits count, so "03.1" is treated as step 3.
    const int n = Paso.left(2).toInt();
    // These two wordings serve "Enviar" and also an action that is not recognised.
    QString prefijo = QStringLiteral(". Envío de Documento N. ");
    QString conector = QStringLiteral(" a VRX-DeCA, Acción: ");
    if (Accion == QLatin1String("Actualizar")) {
        prefijo = n == 61 ? QStringLiteral(". Actualizción de Documento N. ") : QStringLiteral(". Actualización de Documento N. ");
        conector = QStringLiteral(" en VRX-DeCA, Acción: ");
    } else if (Accion == QLatin1String("Eliminar")) {
        prefijo = n >= 68 ? QStringLiteral(". Elimininación de Documento N. ") : QStringLiteral(". Eliminación de Documento N. ");
        conector = n == 67 ? QStringLiteral(" en VRX-DeCA correcta, Acción: ") : QStringLiteral(" en VRX-DeCA, Acción: ");
    } else if (Accion == QLatin1String("Reenviar")) {
        prefijo = n == 75 ? QStringLiteral(". Reenvío de nofificación de Documento N. ") : QStringLiteral(". Reenvío de notificación de Documento N. ");
        if (n == 82 || n == 84) conector = QStringLiteral(" en VRX-DeCA, Acción: ");
    }
    // Texto brings its own leading space: step 18 of document 7 gives "18. Envío de Documento N. 7
    // a VRX-DeCA, Acción: Enviar RESTRequestVRX.Execute".
    return Paso + prefijo + QString::number(Numero) + conector + Accion + Texto;
}

// Raised to leave a reply's handling with the result message as its text.
class EAbortoDeCA : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The rows of PasosDeAccionDeCA fill these fields by position, so the order here and the order of
// the numbers there must change together.
struct PasosDeCA
{
    // Steps of "Enviar" / "Actualizar" / "Eliminar" / "Reenviar".
    int ejecutar, fallo1, fallo2, leer, erronea, excepcion, rechazoLeer, rechazoErronea, rechazoLista, rechazoError, rechazoSinErrores,
        rechazoExcepcion;
};

PasosDeCA PasosDeAccionDeCA(const QString &Accion)
{
    // The two zeros of "Eliminar" and "Reenviar" stand in leer and erronea: a success of theirs
    // has no body to read, so those steps are not used.
    if (Accion == QLatin1String("Actualizar")) return {46, 47, 48, 49, 50, 55, 56, 57, 58, 59, 60, 61};
    if (Accion == QLatin1String("Eliminar")) return {64, 65, 66, 0, 0, 73, 68, 69, 70, 71, 72, 73};
    if (Accion == QLatin1String("Reenviar")) return {79, 80, 81, 0, 0, 88, 83, 84, 85, 86, 87, 88};
    // This row is for "Enviar". An unknown action has already left EnviarDocumentoDeCA before the
    // table is consulted.
    return {18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32, 33};
}

QString DosCifrasDeCA(int n)
{
    // Pads to two digits: 5 gives "05" and 18 stays "18". LineaPasoDeCA relies on this width when
    // it takes the first two characters.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The work goes from the address to the body, the request and the reading of the reply. A missing
// URL, an unknown action and a refusal with readable details end normally with the reason in
// Mensaje. A failure in the composition, the transport or the reading of the reply is thrown, so
// the caller must attend to both.
void TMDVRX::EnviarDocumentoDeCA(int NumeroDeCA, const QString &Accion, QString &Mensaje)
{
    // Common start 1.
    delete ListaLogDeCA;
    // The list belongs to this call: it is created here, after deleting one that might be left,
    // and the guard below frees it.
    ListaLogDeCA = new QStringList;
    ServicioEnCurso = QStringLiteral("DeCA");
    const QString archivoLog = NombreLogDocumento(NumeroDeCA);
    // Captures the document, the action and the log file, so the steps below give only a number
    // and a text.
    const auto paso = [&](const QString &n, const QString &texto) { EscribirLogDeCA(LineaPasoDeCA(n, NumeroDeCA, Accion, texto), archivoLog); };
    struct Salida
    {
        // A reference to the member pointer, not a copy of it: the destructor frees the list and
        // also leaves the member null, on each return and on each throw. No step may be logged
        // after this guard is gone.
        QStringList *&lista;
        ~Salida()
        {
            delete lista;
            lista = nullptr;
        }
    } salida{ListaLogDeCA};
    paso(QStringLiteral("01"), QStringLiteral(" INICIO"));
    // Cleared before the first check, so that text from an earlier call is not taken for an error
    // of this one.
    Mensaje.clear();
    IniciarInforme(QStringLiteral("INFORME DE RESPUESTA DE VRX (DeCA)"));
    const QString numero = QString::number(NumeroDeCA);

    // 2.
    const QString url = GetParametroDeCA(QStringLiteral("URL"));
    // Without a URL nothing can be sent. The call ends before the query is opened, without an
    // exception.
    if (url.isEmpty()) {
        paso(QStringLiteral("02"), QStringLiteral(" URL en blanco."));
        MensajeSegunSilencio(QStringLiteral("Se debe completar el parámetro URL"));
        AgregarError(Mensaje, QStringLiteral("Se debe completar el parámetro URL."));
        return;
    }
    // 3.
    paso(QStringLiteral("03"), QStringLiteral(" Configurando URL (") + url + QStringLiteral(")..."));
    // Held by pointer so that it can be released before the request is sent.
    auto cabecera = std::make_unique<TKRMQuery>(nullptr);
    cabecera->SetSQLText(QStringLiteral("SELECT * FROM DECA WHERE NumeroDocumento = ") + numero);
    // A query that does not open and a document without a row are treated alike: columna() then
    // answers with empty texts and the process goes on.
    const bool hayCabecera = TModuloDatos::EjecutarQuery(cabecera.get(), QStringLiteral("Open")) && !cabecera->IsEmpty();
    const auto columna = [&](const char *nombre) {
        return hayCabecera ? cabecera->FieldByName(QString::fromLatin1(nombre))->AsString() : QString();
    };
    // This is the identifier that a previous "Enviar" stored from the service's reply. The other
    // three actions need it to name the document in their address.
    const QString id = columna("Id");
    QString direccion;
    // With Id "A1", "Enviar" uses the URL alone, "Actualizar" and "Eliminar" add "/A1", and
    // "Reenviar" adds "/A1/resend-notification".
    if (Accion == QLatin1String("Enviar")) direccion = url;
    else if (Accion == QLatin1String("Actualizar") || Accion == QLatin1String("Eliminar")) direccion = url + u'/' + id;
    else if (Accion == QLatin1String("Reenviar")) direccion = url + u'/' + id + QStringLiteral("/resend-notification");
    else {
        // Rejecting other actions here is what lets the code below take its last alternative as
        // one of the four without testing again.
        AgregarError(Mensaje, QStringLiteral("Se debe completar el parámetro URL correctamente (Acción Incorrecta)."));
        paso(QStringLiteral("03.1"), QStringLiteral(" (Acción incorrecta) Configurando URL (") + url + QStringLiteral(")..."));
        return;
    }
    // 4.
    paso(QStringLiteral("04"), QStringLiteral(" SetVRXRestClientParameters(URL) URL: ") + direccion);
    SetVRXRestClientParameters(direccion, Accion);

    // Composition.
    QByteArray cuerpo;
    // A deletion has no body: the identifier in its address is enough, and cuerpo stays empty.
    if (Accion != QLatin1String("Eliminar")) {
        try {
            // The same object has two uses: in "Enviar" it is the last member of the document, and
            // in "Reenviar" it is the whole body.
            const auto recipient = [&] {
                TValorJSON r = TValorJSON::Objeto();
                bool numerico = false;
                const int canal = columna("CanalNotificacion").trimmed().toInt(&numerico);
                // A channel that is empty or not a number is sent as 0.
                r.Agregar(QStringLiteral("channel"), numerico ? canal : 0);
                r.Agregar(QStringLiteral("address"), columna("DireccionNotificacion"));
                r.Agregar(QStringLiteral("name"), columna("NombreNotificacion"));
                return r;
            };
            if (Accion == QLatin1String("Reenviar")) {
                paso(QStringLiteral("74"), QStringLiteral(" Inicio de Cálculo del Formato DeCA..."));
                paso(QStringLiteral("75"), QStringLiteral(" Cálculo de nueva notificación..."));
                cuerpo = recipient().Escribir();
            } else {
                const bool enviar = Accion == QLatin1String("Enviar");
                // The steps are counted from here: "Enviar" logs 05 to 14 and "Actualizar" 34 to
                // 42, which has no recipient step. The next numbers, 15 and 43, belong to the
                // catch below, so one more step in between would collide with them.
                int n = enviar ? 5 : 34;
                // Captures n by reference and advances it after use, so the order of the calls is
                // the numbering.
                const auto siguiente = [&](const char *texto) { paso(DosCifrasDeCA(n++), QString::fromUtf8(texto)); };
                TValorJSON datos = TValorJSON::Objeto();
                siguiente(" Inicio de Cálculo del Formato DeCA...");
                siguiente(" Cálculo de contractualCharger...");
                TValorJSON cargador = TValorJSON::Objeto();
                cargador.Agregar(QStringLiteral("businessName"), columna("NombreCargador"));
                cargador.Agregar(QStringLiteral("taxIdentificationNumber"), columna("CIFCargador"));
                cargador.Agregar(QStringLiteral("address"), columna("DireccionCargador"));
                datos.Agregar(QStringLiteral("contractualCharger"), cargador);
                siguiente(" Cálculo de actualCarrier...");
                TValorJSON transportista = TValorJSON::Objeto();
                transportista.Agregar(QStringLiteral("businessName"), columna("NombreTransportista"));
                transportista.Agregar(QStringLiteral("taxIdentificationNumber"), columna("CIFTransportista"));
                datos.Agregar(QStringLiteral("actualCarrier"), transportista);
                siguiente(" Cálculo de shipments...");
                TValorJSON envios = TValorJSON::Lista();
                TKRMQuery lineas(nullptr);
                lineas.SetSQLText(QStringLiteral("SELECT * FROM LDECA WHERE NumeroDocumento = ") + numero);
                // Unlike the header, lines that cannot be read stop the composition. A document
                // that has no lines gives an empty list.
                if (!TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Open"))) throw std::runtime_error("No se pueden leer las líneas del DeCA.");
                // One entry for each row of LDECA, in the order the database returns them, since
                // the statement asks for none.
                for (lineas.First(); !lineas.Eof(); lineas.Next()) {
                    TValorJSON e = TValorJSON::Objeto();
                    e.Agregar(QStringLiteral("origin"), lineas.FieldByName(QStringLiteral("LugarOrigenEnvio"))->AsString());
                    e.Agregar(QStringLiteral("destination"), lineas.FieldByName(QStringLiteral("LugarDestinoEnvio"))->AsString());
                    e.Agregar(QStringLiteral("goodsNature"), lineas.FieldByName(QStringLiteral("NaturalezaMercancia"))->AsString());
                    // The packages and the weight are read as numbers so that they do not go out
                    // as quoted text.
                    e.Agregar(QStringLiteral("packageCount"), lineas.FieldByName(QStringLiteral("NumeroBultos"))->AsInteger());
                    e.Agregar(QStringLiteral("weightKg"), lineas.FieldByName(QStringLiteral("Peso"))->AsFloat());
                    e.Agregar(QStringLiteral("alternativeMagnitude"), lineas.FieldByName(QStringLiteral("MagnitudAlternativa"))->AsString());
                    envios.Agregar(e);
                }
                datos.Agregar(QStringLiteral("shipments"), envios);
                siguiente(" Cálculo de vehicle...");
                TValorJSON vehiculo = TValorJSON::Objeto();
                vehiculo.Agregar(QStringLiteral("licensePlate"), columna("MatriculaVehiculo"));
                vehiculo.Agregar(QStringLiteral("tractorLicensePlate"), columna("MatriculaRemolque"));
                vehiculo.Agregar(QStringLiteral("semitrailerLicensePlate"), columna("MatriculaSemiRemolque"));
                vehiculo.Agregar(QStringLiteral("vehicleChange"), columna("CambioVehiculo"));
                datos.Agregar(QStringLiteral("vehicle"), vehiculo);
                siguiente(" Cálculo de transportDaTMDVRX...");
                // The pointer is null when there is no header row and is tested before IsNull(). A
                // missing date is sent as an empty text; 5 March 2024 is sent as "2024-03-05",
                // without a time.
                const TField *fecha = hayCabecera ? cabecera->FieldByName(QStringLiteral("FechaTransporte")) : nullptr;
                datos.Agregar(QStringLiteral("transportDate"),
                              fecha && !fecha->IsNull() ? DateTimeToQDate(fecha->AsDateTime()).toString(QStringLiteral("yyyy-MM-dd")) : QString());
                siguiente(" Cálculo de specialCirculationPermit...");
                datos.Agregar(QStringLiteral("specialCirculationPermit"), columna("PermisoCirculacionEspecial"));
                siguiente(" Cálculo de remarks...");
                datos.Agregar(QStringLiteral("remarks"), columna("Observaciones"));
                siguiente(" Cálculo del logo...");
                QString logo;
                // Only the exact text "SI" sends the logo; otherwise the member is still present
                // but empty. The image comes from fGENEINIC, so without it the composition cannot
                // go on.
                if (columna("Logo") == QLatin1String("SI")) {
                    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.ImagenAStringBase64"));
                    logo = fGENEINIC->ImagenAStringBase64(LogotipoEmpresaActual);
                }
                datos.Agregar(QStringLiteral("logo"), logo);
                // An update does not carry the recipient; a change in the notification data goes
                // out with "Reenviar".
                if (enviar) {
                    siguiente(" Cálculo de recipient...");
                    datos.Agregar(QStringLiteral("recipient"), recipient());
                }
                cuerpo = datos.Escribir();
            }
        } catch (const std::exception &e) {
            const QString texto = QString::fromUtf8(e.what());
            // Each number follows the last composition step of its action: 14, 42 and 75.
            const QString n = Accion == QLatin1String("Enviar") ? QStringLiteral("15") : Accion == QLatin1String("Actualizar") ? QStringLiteral("43") : QStringLiteral("76");
            paso(n, QStringLiteral(" (Composición del DeCA) Exception Error: ") + texto);
            const QString error = QStringLiteral("Error: (Composición del fichero DeCA) - ") + texto;
            MensajeSegunSilencio(error);
            // Leaves before the request is prepared, so nothing has been sent. The error has
            // already been shown, and the caller receives the same text.
            throw std::runtime_error(error.toStdString());
        }
    }
    // The query is not held open during the exchange. From here on columna() must not be called,
    // because it would go through a null pointer when there was a header; id and cuerpo already
    // hold what is needed.
    cabecera.reset();

    // Sending.
    const PasosDeCA p = PasosDeAccionDeCA(Accion);
    // The two preparatory steps come just before ejecutar: 16, 17 and 18 for "Enviar". "Eliminar"
    // goes from 62 to 64, because it adds no body.
    paso(DosCifrasDeCA(p.ejecutar - 2), QStringLiteral(" RESTRequestVRX.ClearBody"));
    // The request object is a shared member, so the body of a previous exchange must be removed;
    // "Eliminar" would otherwise send it.
    RESTRequestVRX.Cuerpo.clear();
    if (Accion != QLatin1String("Eliminar")) {
        paso(DosCifrasDeCA(p.ejecutar - 1), QStringLiteral(" RESTRequestVRX.AddBody(DatosFormatoDeCA.ToString, ctAPPLICATION_JSON)"));
        RESTRequestVRX.Cuerpo = cuerpo;
    }
    paso(DosCifrasDeCA(p.ejecutar), QStringLiteral(" RESTRequestVRX.Execute"));
    const QString huella = ModuloDatos->GetHuellaDigitalCertificadoTransporte();
    // These open the report's lines: the first for a failed exchange or an unreadable success, the
    // second for an unreadable refusal or one with a list of errors, the third for a refusal
    // without that list.
    QString inicioFallo, inicioRechazo, inicioRechazoSinErrores;
    if (Accion == QLatin1String("Enviar")) inicioFallo = inicioRechazo = inicioRechazoSinErrores = QStringLiteral("Error en el envío a VRX-DeCA (N.Documento: ");
    else if (Accion == QLatin1String("Actualizar")) {
        inicioFallo = QStringLiteral("Error de actualización en VRX-DeCA (N.Documento: ");
        inicioRechazo = inicioRechazoSinErrores = QStringLiteral("Error en la actualización en VRX-DeCA (N.Documento: ");
    } else if (Accion == QLatin1String("Eliminar")) {
        inicioFallo = QStringLiteral("Error en la eliminación en VRX-DeCA (N.Documento: ");
        inicioRechazo = QStringLiteral("Error en la Elimininación en VRX-DeCA (N.Documento: ");
        inicioRechazoSinErrores = QStringLiteral("Error en la Eliminación en VRX-DeCA (N.Documento: ");
    } else {
        inicioFallo = inicioRechazoSinErrores = QStringLiteral("Error en el reenvío de notificación a VRX-DeCA (N.Documento: ");
        inicioRechazo = QStringLiteral("Error en el reenvío de nofificación a VRX-DeCA (N.Documento: ");
    }
    QString errorTransporte;
    // This stands outside the try below, so its throw goes straight to the caller without the
    // exception step or a further message. Neither DECA nor DOCUTRON has been touched.
    if (!EjecutarPeticion(errorTransporte)) {
        paso(DosCifrasDeCA(p.fallo1), QStringLiteral(" RESTRequestVRX.Execute Exception Error: ") + errorTransporte);
        const QString detalle = QString::fromUtf8(RESTResponseVRX.Cuerpo) + QStringLiteral(" - Huella de Firma: ") + huella;
        paso(DosCifrasDeCA(p.fallo2), QStringLiteral(" RESTRequestVRX.Execute Exception: ") + detalle);
        AgregarErrorInforme(inicioFallo + numero + QStringLiteral(") RESTRequestVRX.Execute Exception: ") + detalle);
        AgregarError(Mensaje, detalle);
        MostrarInforme(kTituloDeCA);
        throw std::runtime_error(("Error: (RESTRequestVRX.Execute) - " + errorTransporte).toStdString());
    }

    const QString texto = QString::fromUtf8(RESTResponseVRX.Cuerpo);
    const int estado = RESTResponseVRX.Estado;
    // A body made only of white space counts as no body.
    const bool conCuerpo = !RESTResponseVRX.Cuerpo.trimmed().isEmpty();
    // The status and the body must both fit the action: 201 or 200 with a body for "Enviar" and
    // "Actualizar", 204 or 200 without one for "Eliminar" and "Reenviar". Another combination,
    // such as a deletion answered with 200, is handled as a refusal.
    const bool exito = Accion == QLatin1String("Enviar")       ? estado == 201 && conCuerpo
                     : Accion == QLatin1String("Actualizar") ? estado == 200 && conCuerpo
                     : Accion == QLatin1String("Eliminar")   ? estado == 204 && !conCuerpo
                                                             : estado == 200 && !conCuerpo;
    // Returns the reply as an object or does not return: when it is not a JSON object, the raw
    // text goes to the log, the report and Mensaje, the report is shown and EAbortoDeCA is thrown.
    // The callers can therefore use the result without a test.
    const auto leerObjeto = [&](const QString &pasoErronea, const QString &wording, const QString &inicio, const QString &titulo) {
        QJsonParseError error;
        const QJsonDocument documento = QJsonDocument::fromJson(RESTResponseVRX.Cuerpo, &error);
        if (error.error == QJsonParseError::NoError && documento.isObject()) return documento.object();
        const QString detalle = texto + QStringLiteral(" - Huella de Firma: ") + huella;
        paso(pasoErronea, wording + detalle);
        AgregarErrorInforme(inicio + numero + QStringLiteral("): ") + detalle);
        AgregarError(Mensaje, detalle);
        MostrarInforme(titulo);
        throw EAbortoDeCA(Mensaje.toStdString());
    };
    // Chosen before the try because the catch serves both outcomes: for "Enviar" it is 27 after a
    // success and 33 after a refusal.
    int pasoExcepcion = exito ? p.excepcion : p.rechazoExcepcion;
    try {
        if (exito && (Accion == QLatin1String("Enviar") || Accion == QLatin1String("Actualizar"))) {
            const bool enviar = Accion == QLatin1String("Enviar");
            paso(DosCifrasDeCA(p.leer), QStringLiteral(" Leyendo RespuestaDeCA..."));
            const QJsonObject r = leerObjeto(DosCifrasDeCA(p.erronea), QStringLiteral(" RespuestaDeCA errónea: "), inicioFallo, kTituloDeCA);
            paso(DosCifrasDeCA(enviar ? 23 : 51), QStringLiteral(" Leyendo RespuestaDeCA..."));
            const QString nuevoId = TextoJSON(r.value(QStringLiteral("id")));
            const QString pdf = TextoJSON(r.value(QStringLiteral("pdfUrl")));
            // A failure to store the link is caught apart so that the Id is still saved
            // afterwards. The service has already accepted the document, and without its Id it
            // could not be updated, deleted or notified again.
            bool guardado = true;
            try {
                if (enviar) {
                    paso(QStringLiteral("24"), QStringLiteral(" Insertando PDF en DOCUTRON..."));
                    // The row is found later by the table, the document number as text and the
                    // name 'pdfURL'; "Actualizar" uses the same three values, so they must agree
                    // in both statements.
                    fGENEINIC->Database->Execute(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion, Descripcion) "
                                                                "VALUES ('DECA', :ClaveTabla, 'pdfURL', :Ubicacion, 'Enlace a PDF (VRX-DeCA)')"),
                                                 {{QStringLiteral("ClaveTabla"), Variant(numero)}, {QStringLiteral("Ubicacion"), Variant(pdf)}});
                } else {
                    paso(QStringLiteral("52"), QStringLiteral(" Actualizando PDF en DOCUTRON..."));
                    fGENEINIC->Database->Execute(QStringLiteral("UPDATE DOCUTRON SET Ubicacion = :Ubicacion WHERE NombreTabla = 'DECA' "
                                                                "AND ClaveTabla = :ClaveTabla AND Nombre = 'pdfURL'"),
                                                 {{QStringLiteral("ClaveTabla"), Variant(numero)}, {QStringLiteral("Ubicacion"), Variant(pdf)}});
                }
            } catch (const std::exception &) {
                guardado = false;
            }
            if (!guardado) {
                paso(enviar ? QStringLiteral("25") : QStringLiteral("53"),
                     (enviar ? QStringLiteral(" Error insertando PDF en DOCUTRON: ") : QStringLiteral(" Error actualizando PDF en DOCUTRON: ")) + pdf);
                AgregarErrorInforme((enviar ? QStringLiteral("Error insertando enlace a PDF en DOCUTRON (N.Documento: ")
                                            : QStringLiteral("Error actualizando enlace a PDF en DOCUTRON (N.Documento: "))
                                    + numero + QStringLiteral(") "));
                // Mensaje can thus hold a text although the service accepted the document: it
                // speaks of the link and not of the sending.
                AgregarError(Mensaje, (enviar ? QStringLiteral("Insertando enlace a PDF en DOCUTRON (N.Documento: ")
                                              : QStringLiteral("Actualizando enlace a PDF en DOCUTRON (N.Documento: "))
                                          + numero + u')');
            }
            paso(enviar ? QStringLiteral("26") : QStringLiteral("54"), QStringLiteral(" Actualizando ID..."));
            // Both actions store the Id that comes in the reply, so the next action uses the
            // latest one.
            TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE DECA SET Id = ") + ConvertirVariantEnTexto(Variant(nuevoId), QString())
                                                   + QStringLiteral(" WHERE NumeroDocumento = ") + numero,
                                               QStringLiteral("Database"), QString());
        } else if (exito) {
            // There is no reply to read, and no table is changed here: the step line is the whole
            // treatment.
            paso(Accion == QLatin1String("Eliminar") ? QStringLiteral("67") : QStringLiteral("82"), QString());
        } else {
            // A refusal: the problem details.
            const bool leeDeCA = Accion == QLatin1String("Eliminar") || Accion == QLatin1String("Reenviar");
            paso(DosCifrasDeCA(p.rechazoLeer), leeDeCA ? QStringLiteral(" Leyendo RespuestaDeCA...") : QStringLiteral(" Leyendo RespuestaVRX..."));
            const QJsonObject r = leerObjeto(DosCifrasDeCA(p.rechazoErronea), QStringLiteral(" RespuestaVRX errónea: "), inicioRechazo, kTituloDeCARechazo);
            paso(DosCifrasDeCA(p.rechazoLista), QStringLiteral(" Leyendo ListaRespuestaDeCA (Errores)..."));
            // The title is required before the details are used. Without it the catch below logs
            // the step for exceptions in a refusal and throws to the caller.
            if (!r.value(QStringLiteral("title")).isString()) throw std::runtime_error("Falta el valor JSON \"title\".");
            const QString titulo = r.value(QStringLiteral("title")).toString();
            // A status that is missing or is not a JSON number gives "0".
            const QString codigo = QString::number(r.value(QStringLiteral("status")).toInt());
            // The presence of the member decides, not its contents: an empty list takes this
            // branch and adds no text.
            if (r.contains(QStringLiteral("errors"))) {
                const QJsonArray errores = r.value(QStringLiteral("errors")).toArray();
                for (qsizetype i = 0; i < errores.size(); ++i) {
                    const QJsonObject o = errores.at(i).toObject();
                    // The title and status are repeated in each error so that it can be read
                    // alone: "weightKg: required Title: Invalid, Status: 422".
                    const QString e = TextoJSON(o.value(QStringLiteral("field"))) + QStringLiteral(": ") + TextoJSON(o.value(QStringLiteral("message")))
                                    + QStringLiteral(" Title: ") + titulo + QStringLiteral(", Status: ") + codigo;
                    paso(DosCifrasDeCA(p.rechazoError), QStringLiteral(" Error") + QString::number(i + 1) + QStringLiteral(": ") + e);
                    AgregarErrorInforme(inicioRechazo + numero + QStringLiteral("): ") + e);
                    AgregarError(Mensaje, e);
                }
            } else {
                // Without a list, the title and the status are the whole explanation. The method
                // then ends normally, as it does after a list, and Mensaje tells of the refusal.
                const QString e = QStringLiteral(" Title: ") + titulo + QStringLiteral(" Status: ") + codigo;
                paso(DosCifrasDeCA(p.rechazoSinErrores), QStringLiteral(" Error:") + e);
                AgregarErrorInforme(inicioRechazoSinErrores + numero + QStringLiteral("): ") + e);
                AgregarError(Mensaje, e);
            }
        }
    } catch (const std::exception &e) {
        // Receives EAbortoDeCA, whose text is the whole Mensaje, as well as other errors raised
        // while the reply was handled.
        QString textoError = QString::fromUtf8(e.what());
        paso(DosCifrasDeCA(pasoExcepcion), QStringLiteral(" Exception Error: ") + textoError);
        // Added only when missing, so the text shown and thrown has the prefix once.
        if (!textoError.startsWith(QLatin1String("Error: "))) textoError = QStringLiteral("Error: ") + textoError;
        MensajeSegunSilencio(textoError);
        // The report is emptied after it has been shown, so its lines do not outlast a failed
        // handling.
        InformeRespuesta.clear();
        throw std::runtime_error(textoError.toStdString());
    }
}
