// TMDVRX: the query of an invoice at the service ("ConsultarConMsg", "ConsultarSinMsg"), which
// brings its stored situation up to date, and its cancellation ("Anular"), which moves it to
// the "Anulado-" states. Both send only the invoice's identification.
#include "fiscal/VRXMODU.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/rtl/Variant.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace {

// Both the query and the cancellation show their report under this title.
const QString kTituloVRXConsulta = QStringLiteral("Informe de Respuesta de VRX");

// "Error: " before a text that does not carry it yet.
QString ConErrorVRX(const QString &Texto)
{
    // Applying it twice changes nothing, so a text that already comes with the prefix from a throw
    // below can pass through the catch blocks.
    return Texto.startsWith(QLatin1String("Error: ")) ? Texto : QStringLiteral("Error: ") + Texto;
}

// The function returns at the first match, so a state that has just changed is not matched again
// by a later pair. A state that is not listed stays as it was: with the pairs for "Incorrecto"
// below, "Enviado-Correcto" is not touched.
void CambiarSituacionVRX(QString &Situacion, std::initializer_list<std::pair<const char *, const char *>> Cambios)
{
    for (const auto &[de, a] : Cambios)
        if (Situacion == QLatin1String(de)) {
            Situacion = QString::fromLatin1(a);
            return;
        }
}

// The conversion through Variant turns the text into a literal for the statement. Just this column
// of this invoice is written.
void EscribirSituacionVRX(int NumeroFactura, const QString &Situacion)
{
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE FACTURA SET SituacionVRX = ") + ConvertirVariantEnTexto(Variant(Situacion), QString())
                                           + QStringLiteral(" WHERE NumeroFactura = ") + QString::number(NumeroFactura),
                                       QStringLiteral("Database"), QString());
}

} // namespace

// Situacion arrives by value: the new state is worked out on this copy and reaches the caller only
// through FACTURA. Mensaje carries the result for the user. A negative answer from the service
// ends normally, while a transport failure, an unreadable reply or another exception is thrown and
// leaves the stored situation as it was.
void TMDVRX::ConsultarFacturaVRX(int NumeroFactura, const QString &Accion, QString Situacion, QString &Mensaje)
{
    const QString numero = QString::number(NumeroFactura);
    // With the silent action the report is not shown for an unreadable reply or at the end. A
    // transport failure shows it in both cases.
    const bool conMensaje = Accion == QLatin1String("ConsultarConMsg");
    const QString huella = ModuloDatos->GetHuellaDigitalCertificadoOrganismoTributario();
    try {
        // 1. – 2.
        PasoLog(QStringLiteral("57"), QStringLiteral(" Calculando DatosFactura..."));
        // The query sends a list with one element, while the cancellation sends the bare object.
        // The two bodies are not interchangeable.
        TValorJSON lista = TValorJSON::Lista();
        lista.Agregar(IdentificacionFactura(NumeroFactura));
        // The bytes are kept because the exchange saved in step 5 must show exactly what was sent.
        const QByteArray enviado = lista.Escribir();
        PasoLog(QStringLiteral("58"), QStringLiteral(" RESTRequestVRX"));
        RESTRequestVRX.Cuerpo.clear();
        PasoLog(QStringLiteral("58.1"), QStringLiteral(" RESTRequestVRX.AddBody(ListaFacturas.ToString, ctAPPLICATION_JSON)"));
        RESTRequestVRX.Cuerpo = enviado;
        PasoLog(QStringLiteral("58.2"), QStringLiteral(" RESTRequestVRX.Execute"));
        QString errorTransporte;
        // The failure has two texts: errorTransporte, which goes into the exception, and the body
        // of the response with the certificate's fingerprint, which goes into the report and
        // Mensaje.
        if (!EjecutarPeticion(errorTransporte)) {
            PasoLog(QStringLiteral("58.3"), QStringLiteral(" RESTRequestVRX.Execute Exception Error: ") + errorTransporte);
            const QString detalle = QString::fromUtf8(RESTResponseVRX.Cuerpo) + QStringLiteral(" - Huella de Firma: ") + huella;
            PasoLog(QStringLiteral("58.4"), QStringLiteral(" RESTRequestVRX.Execute Exception: ") + detalle);
            AgregarErrorInforme(QStringLiteral("Error en el envío a VRX (N.Factura: ") + numero + QStringLiteral(") RESTRequestVRX.Execute Exception: ") + detalle);
            AgregarError(Mensaje, detalle);
            MostrarInforme(kTituloVRXConsulta);
            // The catch at the end of this method receives this. The text already starts with
            // "Error: ", so the prefix is not repeated.
            throw std::runtime_error(("Error: (RESTRequestVRX.Execute - Consulta) - " + errorTransporte).toStdString());
        }

        // 3.
        const QString textoRespuesta = QString::fromUtf8(RESTResponseVRX.Cuerpo);
        PasoLog(QStringLiteral("59"), QStringLiteral(" Calculando RespuestaVRX..."));
        QJsonParseError error;
        const QJsonDocument documento = QJsonDocument::fromJson(RESTResponseVRX.Cuerpo, &error);
        // Valid JSON is not enough: a reply such as [] parses without error but is not an object,
        // and it is treated like a broken one.
        if (error.error != QJsonParseError::NoError || !documento.isObject()) {
            const QString detalle = textoRespuesta + QStringLiteral(" - Huella de Firma: ") + huella;
            PasoLog(QStringLiteral("60"), QStringLiteral(" Error: ") + detalle);
            AgregarErrorInforme(QStringLiteral("Error en el envío a VRX (N.Factura: ") + numero + QStringLiteral("): ") + detalle);
            AgregarError(Mensaje, detalle);
            if (conMensaje) MostrarInforme(kTituloVRXConsulta);
            throw std::runtime_error(Mensaje.toStdString());
        }
        // The raw value is kept next to the array because toArray() gives an empty array both for
        // an empty list and for a missing member. The isArray() test further down needs to tell
        // them apart.
        const QJsonValue mensajesError = documento.object().value(QStringLiteral("errorMessages"));
        const QJsonArray errores = mensajesError.toArray();

        // 4. Every state is read before the situation moves.
        PasoLog(QStringLiteral("61"), QStringLiteral(" Recalculando SituacionVRX..."));
        const QString separador = ModuloDatos->ValorParamGenerales(QStringLiteral("CaracterSeparadorASCII"));
        const QString inicio = QStringLiteral("Error en la consulta a VRX (N.Factura: ") + numero + QStringLiteral("): ");
        // The header is read first because the state of the detail is only consulted when the
        // header says "ConDatos".
        const QString cabecera = LeerEstadoCabeceraConsulta(textoRespuesta);
        if (cabecera != QLatin1String("ConDatos")) {
            // An empty header gets a wording of its own; another value is passed on as it came.
            const QString texto = cabecera.isEmpty() ? QStringLiteral("Error: Indeterminado en Veri*factu (Estado de Cabecera en Verifactu Vacío: "
                                                                      "La factura no existe en VRX)")
                                                     : cabecera;
            // The state is set outright, without looking at the previous one.
            Situacion = QStringLiteral("Enviado-Incorrecto");
            AgregarErrorInforme(inicio + texto);
            PasoLog(QStringLiteral("67"), u' ' + texto);
            // This replaces what Mensaje held. In this and the following branches the separator
            // parts the state from its explanation.
            Mensaje = QStringLiteral("Indeterminado. ") + separador + texto;
        } else {
            const QString detalle = LeerEstadoDetalle(textoRespuesta);
            const QString estados = QStringLiteral(" Estado Verifactu Cabecera: ") + cabecera;
            if (detalle == QLatin1String("Correcto")) {
                // The prefix tells whether the invoice was sent or cancelled and is kept:
                // "Enviado-Pendiente" becomes "Enviado-Correcto" and "Anulado-Parcial" becomes
                // "Anulado-Correcto". A situation with neither prefix does not change.
                if (Situacion.startsWith(QLatin1String("Enviado-"))) Situacion = QStringLiteral("Enviado-Correcto");
                else if (Situacion.startsWith(QLatin1String("Anulado-"))) Situacion = QStringLiteral("Anulado-Correcto");
                PasoLog(QStringLiteral("62"), estados + QStringLiteral(" - Estado Verifactu: ") + detalle + QStringLiteral(" - Situación VRX: ") + Situacion);
                Mensaje = detalle + separador;
            } else if (detalle == QLatin1String("Incorrecto")) {
                // The situation moves inside the loop: the first error changes it, and the later
                // ones find a state that is not in the table and leave it. With an empty list
                // neither the situation nor Mensaje changes.
                for (qsizetype i = 0; i < errores.size(); ++i) {
                    const QJsonObject o = errores.at(i).toObject();
                    const QString texto = TextoJSON(o.value(QStringLiteral("text")));
                    CambiarSituacionVRX(Situacion, {{"Enviado-Pendiente", "Enviado-Incorrecto"}, {"Enviado-Parcial", "Enviado-Incorrecto"},
                                        {"Anulado-Pendiente", "Anulado-Incorrecto"}, {"Anulado-Parcial", "Anulado-Incorrecto"}});
                    AgregarErrorInforme(inicio + texto + QStringLiteral(" Code: ") + TextoJSON(o.value(QStringLiteral("code"))));
                    PasoLog(QStringLiteral("63"), estados + QStringLiteral(" - Estado Verifactu: ") + detalle + QStringLiteral(" - Situación VRX: ") + Situacion
                                                      + QStringLiteral(" - Error") + QString::number(i + 1) + QStringLiteral(": ") + texto);
                }
                if (!errores.isEmpty()) Mensaje = detalle + separador;
            } else if (detalle == QLatin1String("AceptadoConErrores")) {
                // Here the explanation comes from the detail of the reply and not from
                // errorMessages, so there is a single error text.
                const QString e = QStringLiteral("Error: ") + LeerDescripcionDetalle(textoRespuesta) + QStringLiteral(" Code: ") + LeerCodigoErrorDetalle(textoRespuesta);
                // "Incorrecto" can rise to "Parcial" here, while the branch above lowers "Parcial"
                // to "Incorrecto". A repeated query can therefore move an invoice either way,
                // until a "Correcto" state, which neither table lists.
                CambiarSituacionVRX(Situacion, {{"Enviado-Pendiente", "Enviado-Parcial"}, {"Enviado-Incorrecto", "Enviado-Parcial"},
                                    {"Anulado-Pendiente", "Anulado-Parcial"}, {"Anulado-Incorrecto", "Anulado-Parcial"}});
                AgregarErrorInforme(inicio + e);
                PasoLog(QStringLiteral("64"), estados + QStringLiteral(" Estado Verifactu: ") + detalle + QStringLiteral(" - Situación VRX: ") + Situacion
                                                  + QStringLiteral(" - ") + e);
                Mensaje = detalle + separador + e;
            } else if (mensajesError.isArray()) {
                // This branch takes the remaining detail states, the empty one included. One error
                // is enough for "Enviado-Parcial", and the previous state is not consulted.
                for (qsizetype i = 0; i < errores.size(); ++i) {
                    const QJsonObject o = errores.at(i).toObject();
                    const QString texto = TextoJSON(o.value(QStringLiteral("text")));
                    Situacion = QStringLiteral("Enviado-Parcial");
                    AgregarErrorInforme(inicio + texto + QStringLiteral(" Code: ") + TextoJSON(o.value(QStringLiteral("code"))));
                    PasoLog(QStringLiteral("65"), estados + QStringLiteral(" Estado Verifactu: ") + detalle + QStringLiteral(" - Situación VRX: ") + Situacion
                                                      + QStringLiteral(" - Error") + QString::number(i + 1) + QStringLiteral(": ") + texto);
                }
                // Mensaje gets the whole list as compact JSON, while the report has one line for
                // each error.
                if (!errores.isEmpty()) Mensaje = detalle + separador + QString::fromUtf8(QJsonDocument(errores).toJson(QJsonDocument::Compact));
            } else {
                // Without a list of errors there is nothing to decide on: the report and Mensaje
                // say so, and step 6 writes the same situation back.
                AgregarErrorInforme(QStringLiteral("Error Indeterminado en la consulta a VRX (N.Factura: ") + numero + QStringLiteral("): sin errorMessages "));
                PasoLog(QStringLiteral("66"), estados + QStringLiteral(" Estado Verifactu: ") + detalle + QStringLiteral(" - Situación VRX: ") + Situacion
                                                  + QStringLiteral(" - Error Indeterminado en la consulta a VRX (sin errorMessages)"));
                Mensaje = detalle + separador + QStringLiteral("Error Indeterminado en la consulta a VRX (sin errorMessages).");
            }
        }

        // 5.
        PasoLog(QStringLiteral("68"), QStringLiteral(" Fin Recálculo SituacionVRX..."));
        // The exchange is saved only when the report holds an error, and after Mensaje has its
        // final text, because that text is saved with it.
        if (ErrorEnInforme) {
            GuardarIntercambio(NumeroFactura, QString::fromUtf8(enviado), textoRespuesta, Mensaje);
            if (conMensaje) MostrarInforme(kTituloVRXConsulta);
        }
        // 6.
        PasoLog(QStringLiteral("71"), QStringLiteral(" Reactualizando SituacionVRX (") + Situacion + QStringLiteral(")..."));
        // This is reached after a negative answer too, so the refusal is recorded. It comes last
        // so that an exception in an earlier step leaves the old situation in place.
        EscribirSituacionVRX(NumeroFactura, Situacion);
    } catch (const std::exception &e) {
        // The throws above and a failure while saving all end here. The same text is shown and
        // thrown again, so the caller learns of it even if the message is silenced.
        const QString texto = QString::fromUtf8(e.what());
        PasoLog(QStringLiteral("72"), QStringLiteral(" Exception Error: ") + texto);
        MensajeSegunSilencio(ConErrorVRX(texto));
        throw std::runtime_error(ConErrorVRX(texto).toStdString());
    }
    // 7.
    PasoLog(QStringLiteral("80"), QStringLiteral(" FIN"));
}

// The result does not depend on the state stored before: it is "Anulado-Pendiente" when the
// service gives no errors and "Anulado-Incorrecto" when it gives one or more. It is
// ConsultarFacturaVRX that later moves a pending cancellation to its final state.
void TMDVRX::AnularFacturaVRX(int NumeroFactura, QString &Mensaje)
{
    const QString numero = QString::number(NumeroFactura);
    const QString huella = ModuloDatos->GetHuellaDigitalCertificadoOrganismoTributario();
    try {
        // 1. – 2.
        PasoLog(QStringLiteral("73"), QStringLiteral(" Calculando DatosFactura..."));
        // This is the value stored if the error loop does not run.
        QString situacion = QStringLiteral("Anulado-Pendiente");
        const QByteArray enviado = IdentificacionFactura(NumeroFactura).Escribir();
        PasoLog(QStringLiteral("74"), QStringLiteral(" Calculando RESTRequestVRX.ClearBody"));
        RESTRequestVRX.Cuerpo.clear();
        PasoLog(QStringLiteral("74.1"), QStringLiteral(" Calculando RESTRequestVRX.AddBody(DatosFactura.ToString, ctAPPLICATION_JSON)"));
        RESTRequestVRX.Cuerpo = enviado;
        PasoLog(QStringLiteral("74.2"), QStringLiteral(" Calculando RESTRequestVRX.Execute"));
        QString errorTransporte;
        // Nothing is written to FACTURA on this path: the throw skips step 6, so the invoice keeps
        // the situation it had before the attempt.
        if (!EjecutarPeticion(errorTransporte)) {
            PasoLog(QStringLiteral("74.3"), QStringLiteral(" RESTRequestVRX.Execute Exception Error: ") + errorTransporte);
            const QString detalle = QString::fromUtf8(RESTResponseVRX.Cuerpo) + QStringLiteral(" - Huella de Firma: ") + huella;
            PasoLog(QStringLiteral("74.4"), QStringLiteral(" RESTRequestVRX.Execute Exception: ") + detalle);
            AgregarErrorInforme(QStringLiteral("Error en el envío a VRX (N.Factura: ") + numero + QStringLiteral(") RESTRequestVRX.Execute Exception: ") + detalle);
            AgregarError(Mensaje, detalle);
            MostrarInforme(kTituloVRXConsulta);
            throw std::runtime_error(("Error: (RESTRequestVRX.Execute - Anulación)" + errorTransporte).toStdString());
        }

        // 3.
        const QString textoRespuesta = QString::fromUtf8(RESTResponseVRX.Cuerpo);
        PasoLog(QStringLiteral("75"), QStringLiteral(" Calculando RespuestaVRX..."));
        QJsonParseError error;
        const QJsonDocument documento = QJsonDocument::fromJson(RESTResponseVRX.Cuerpo, &error);
        // The report is shown without a condition, since the cancellation has no silent action as
        // the query has.
        if (error.error != QJsonParseError::NoError || !documento.isObject()) {
            const QString detalle = textoRespuesta + QStringLiteral(" - Huella de Firma: ") + huella;
            PasoLog(QStringLiteral("76"), QStringLiteral(" RespuestaVRX con Error: ") + detalle);
            AgregarErrorInforme(QStringLiteral("Error en el envío a VRX (N.Factura: ") + numero + QStringLiteral("): ") + detalle);
            AgregarError(Mensaje, detalle);
            MostrarInforme(kTituloVRXConsulta);
            throw std::runtime_error(Mensaje.toStdString());
        }

        // 4. The refusal also reaches Mensaje, so that the caller sees the failure the
        // situation records.
        PasoLog(QStringLiteral("77"), QStringLiteral(" Tratando errores si existen..."));
        // A missing member, or one that is not a list, gives an empty array here and is taken as
        // no errors.
        const QJsonArray errores = documento.object().value(QStringLiteral("errorMessages")).toArray();
        for (qsizetype i = 0; i < errores.size(); ++i) {
            const QJsonObject o = errores.at(i).toObject();
            const QString e = TextoJSON(o.value(QStringLiteral("text"))) + QStringLiteral("Code: ") + TextoJSON(o.value(QStringLiteral("code")));
            PasoLog(QStringLiteral("77.1"), QStringLiteral(" Error") + QString::number(i + 1) + QStringLiteral(": ") + e);
            AgregarErrorInforme(QStringLiteral("Error en la anulación en VRX (N.Factura: ") + numero + QStringLiteral("): ") + e);
            // Each error goes to Mensaje, unlike the query, which assigns it once for each
            // outcome.
            AgregarError(Mensaje, e);
            situacion = QStringLiteral("Anulado-Incorrecto");
        }
        // 5.
        if (ErrorEnInforme) {
            // Saved before the situation is written, so a failure in that statement does not lose
            // the record of what was exchanged.
            GuardarIntercambio(NumeroFactura, QString::fromUtf8(enviado), textoRespuesta, Mensaje);
            MostrarInforme(kTituloVRXConsulta);
        }
        // 6.
        PasoLog(QStringLiteral("78"), QStringLiteral(" Actualizando SituacionVRX..."));
        EscribirSituacionVRX(NumeroFactura, situacion);
    } catch (const std::exception &e) {
        // The message shown carries "Error: " once. The exception for the caller puts its own
        // opening before the text, whichever step failed, so the caller must look at the end of
        // the text for the cause.
        const QString texto = QString::fromUtf8(e.what());
        PasoLog(QStringLiteral("79"), QStringLiteral(" Exception Error: ") + texto);
        MensajeSegunSilencio(ConErrorVRX(texto));
        throw std::runtime_error((QStringLiteral("Error: (Actualizando Situación VRX)") + texto).toStdString());
    }
    // 7.
    PasoLog(QStringLiteral("80"), QStringLiteral(" FIN"));
}
