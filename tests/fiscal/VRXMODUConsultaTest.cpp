// Invoices queried and cancelled at the VRX peer on 127.0.0.1: the identification sent, the
// situation brought up to date from the reply, the report and the rows kept when errors come,
// and the failure paths.
#include "EnvioVRXPrueba.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Adds two helpers to the inherited fixture: one builds the JSON of a query reply from a few
// states, the other reads the stored situation back. The tests set the peer's reply first, then
// run an action through the service, then compare message, row, reports and requests.
class ConsultaVRX : public EnvioVRX
{
protected:
    // A query reply: the header and detail states, the detail's error and "errorMessages"
    // (left out when null).
    static QByteArray Respuesta(const char *cabecera, const char *detalle, const char *errores = nullptr)
    {
        // An empty header state gives an empty object, so "status" is missing rather than blank,
        // while the detail state is written even when empty. Error 1100 and its description with
        // bold tags are in every reply, so a case without an error message is one where the
        // service chose not to use them.
        QByteArray r = QByteArray(R"({"results":[{"veriFactuConsultaResults":[{"authorityHeaderResponse":)")
                     + (*cabecera ? QByteArray(R"({"status":")") + cabecera + R"("})" : QByteArray("{}"))
                     + R"(,"authorityDetailResponses":[{"status":")" + detalle + R"(","errorCode":"1100","description":"NIF <b>raro</b>"}]}]}])";
        // The text is inserted unquoted and must itself be valid JSON. Null and "[]" are different
        // inputs: the first leaves the member out, the second sends it empty.
        if (errores) r += QByteArray(R"(,"errorMessages":)") + errores;
        return r + "}";
    }

    // Reads the row itself rather than anything the service returns, so a situation that was
    // computed but not written fails the test.
    QString Situacion(int numero)
    {
        return Valor(QStringLiteral("SELECT SituacionVRX FROM FACTURA WHERE NumeroFactura = %1").arg(numero));
    }
};

// Each case works on an invoice of its own, so no case sees the situation or the rows left by the
// one before.
TEST_P(ConsultaVRX, SituacionSegunLaConsulta)
{
    struct Caso
    {
        const char *antes, *cabecera, *detalle, *errores, *despues;
        QString mensaje;
        bool informe;
    };
    // The part before the hyphen survives: Anulado-Pendiente with Correcto becomes
    // Anulado-Correcto. Incorrecto alone does not lower the situation: with "[]" Enviado-Parcial
    // stays and no message comes, with one entry it becomes Enviado-Incorrecto. An unknown state
    // such as Otro depends on the errors too: one entry gives Enviado-Parcial, a missing member
    // leaves Enviado-Correcto.
    const Caso casos[] = {
        {"Enviado-Pendiente", "", "", nullptr, "Enviado-Incorrecto",
         QStringLiteral("Indeterminado. |Error: Indeterminado en Veri*factu (Estado de Cabecera en Verifactu Vacío: La factura no existe en VRX)"), true},
        {"Enviado-Correcto", "SinDatos", "", nullptr, "Enviado-Incorrecto", QStringLiteral("Indeterminado. |SinDatos"), true},
        {"Anulado-Pendiente", "ConDatos", "Correcto", "[]", "Anulado-Correcto", QStringLiteral("Correcto|"), false},
        {"Enviado-Parcial", "ConDatos", "Incorrecto", R"([{"text":"NIF","code":"4104"}])", "Enviado-Incorrecto", QStringLiteral("Incorrecto|"), true},
        {"Enviado-Parcial", "ConDatos", "Incorrecto", "[]", "Enviado-Parcial", QString(), false},
        {"Enviado-Pendiente", "ConDatos", "AceptadoConErrores", "[]", "Enviado-Parcial",
         QStringLiteral("AceptadoConErrores|Error: NIF <b>raro</b> Code: 1100"), true},
        {"Enviado-Correcto", "ConDatos", "Otro", R"([{"text":"Fecha","code":9}])", "Enviado-Parcial", QStringLiteral(R"(Otro|[{"code":9,"text":"Fecha"}])"), true},
        {"Enviado-Correcto", "ConDatos", "Otro", nullptr, "Enviado-Correcto",
         QStringLiteral("Otro|Error Indeterminado en la consulta a VRX (sin errorMessages)."), true},
    };
    int numero = 120001;
    for (const Caso &c : casos) {
        FacturaConLinea(numero, QStringLiteral("SituacionVRX = '%1'").arg(QString::fromUtf8(c.antes)));
        // The reply has to be in place before the action runs, because the peer answers during the
        // call.
        Responder(Respuesta(c.cabecera, c.detalle, c.errores));
        // Reports pile up over the whole test; clearing them makes the count below belong to this
        // case alone.
        informes.clear();
        EXPECT_EQ(Enviar(numero, QStringLiteral("ConsultarConMsg")), c.mensaje) << numero;
        EXPECT_EQ(Situacion(numero), QString::fromUtf8(c.despues)) << numero;
        EXPECT_EQ(informes.size(), c.informe ? 1 : 0) << numero;
        // The reply is kept exactly when a report is shown. Filtering by the invoice's key leaves
        // out rows stored by earlier cases.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON WHERE ClaveTabla = '%1' AND Nombre LIKE 'VRXRespuesta%'").arg(numero)), c.informe ? 1 : 0)
            << numero;
        ++numero;
    }
    // The identification alone goes to the query endpoint, as an array.
    const auto peticiones = Peticiones();
    ASSERT_FALSE(peticiones.isEmpty());
    EXPECT_EQ(peticiones[0].ruta, "/invoicing/querysales");
    // Invoice 120001 travels as series 1 and number 20001: the first digit is split off and the
    // other five are the number.
    EXPECT_EQ(peticiones[0].cuerpo, R"([{"series":"1","number":"20001"}])");
    // The number in progress and the log list must be back to zero and null after the last query,
    // or the next invoice would start with this one's state.
    EXPECT_EQ(punto->servicio.NumeroFacturaEnCurso, 0);
    EXPECT_EQ(punto->servicio.ListaLogVRX, nullptr);
}

TEST_P(ConsultaVRX, SinMensajeGuardaLasFilasSinMostrarNada)
{
    FacturaConLinea(120001, QStringLiteral("SituacionVRX = 'Enviado-Pendiente'"));
    // Held in a variable because the stored row is compared with it in full further down.
    const QByteArray respuesta = Respuesta("ConDatos", "AceptadoConErrores", "[]");
    Responder(respuesta);
    EXPECT_EQ(Enviar(120001, QStringLiteral("ConsultarSinMsg")), QStringLiteral("AceptadoConErrores|Error: NIF <b>raro</b> Code: 1100"));
    EXPECT_TRUE(informes.isEmpty());
    // Rows are looked up by prefix because their names go on after it. What is kept as canonical
    // is the same array the query sends.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM DOCUTRON WHERE Nombre LIKE 'VRXCanonico%'")), QStringLiteral(R"([{"series":"1","number":"20001"}])"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM DOCUTRON WHERE Nombre LIKE 'VRXRespuesta%'")), QString::fromUtf8(respuesta));
    // With the message the same errors are shown, the service's markup as text.
    Enviar(120001, QStringLiteral("ConsultarConMsg"));
    // No report existed before this second call, so the one found here is its own; the assertion
    // also protects the index below. The returned message keeps the tags as received, and only the
    // report escapes them.
    ASSERT_EQ(informes.size(), 1);
    EXPECT_TRUE(informes[0].startsWith(QStringLiteral("Informe de Respuesta de VRX|")));
    EXPECT_TRUE(informes[0].contains(QStringLiteral("Error en la consulta a VRX (N.Factura: 120001): Error: NIF &lt;b&gt;raro&lt;/b&gt; Code: 1100")))
        << informes[0].toStdString();
}

// A cancellation passes through two stages: the accepted request leaves the invoice pending, and a
// later query settles it. The second invoice takes the refused path.
TEST_P(ConsultaVRX, AnularSinErroresYConDos)
{
    FacturaConLinea(120001, QStringLiteral("SituacionVRX = 'Enviado-Correcto'"));
    FacturaConLinea(120002, QStringLiteral("SituacionVRX = 'Enviado-Correcto'"));
    Responder(QByteArray(R"({"results":[]})"));
    EXPECT_EQ(Enviar(120001, QStringLiteral("Anular")), QString());
    EXPECT_EQ(Situacion(120001), QStringLiteral("Anulado-Pendiente"));
    EXPECT_TRUE(informes.isEmpty());
    ASSERT_EQ(Peticiones().size(), 1);
    EXPECT_EQ(Peticiones()[0].ruta, "/invoicing/deletesales");
    // The cancellation sends a single object, where the query sends the same members inside an
    // array.
    EXPECT_EQ(Peticiones()[0].cuerpo, R"({"series":"1","number":"20001"})");

    Responder(QByteArray(R"({"errorMessages":[{"text":"Ya anulada","code":"3000"},{"text":"Fuera de plazo","code":3001}]})"));
    // One code arrives as a string and the other as a number, and both end up as text. The entries
    // are joined with a hyphen, in the order of the reply.
    EXPECT_EQ(Enviar(120002, QStringLiteral("Anular")), QStringLiteral("Error: Ya anuladaCode: 3000 - Error: Fuera de plazoCode: 3001"));
    EXPECT_EQ(Situacion(120002), QStringLiteral("Anulado-Incorrecto"));
    ASSERT_EQ(informes.size(), 1);
    // Two errors make one report with two lines, and one canonical row for the exchange rather
    // than one per error.
    EXPECT_EQ(informes[0].count(QStringLiteral("Error en la anulación en VRX (N.Factura: 120002): ")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON WHERE ClaveTabla = '120002' AND Nombre LIKE 'VRXCanonico%'")), 1);
    // A later query of the accepted cancellation.
    Responder(Respuesta("ConDatos", "Correcto", "[]"));
    EXPECT_EQ(Enviar(120001, QStringLiteral("ConsultarSinMsg")), QStringLiteral("Correcto|"));
    EXPECT_EQ(Situacion(120001), QStringLiteral("Anulado-Correcto"));
}

// Enviado-Parcial is the starting point of all the cases and has to survive each of them, so one
// invoice serves for the whole table.
TEST_P(ConsultaVRX, RespuestasIlegiblesYPeticionesFallidasNoTocanLaSituacion)
{
    FacturaConLinea(120001, QStringLiteral("SituacionVRX = 'Enviado-Parcial'"));
    struct Caso
    {
        const char *accion;
        QByteArray cuerpo;
        bool cortar;
        const char *excepcion;
    };
    // "[1]" is valid JSON but not an object, and is refused like plain text. The body of 5 MiB
    // (5,242,880 letters plus the wrapping) fails with the same prefix as the cut connection in a
    // query, so it is rejected as a failed request and not as bad content.
    const Caso casos[] = {
        {"ConsultarConMsg", "no es JSON", false, "Error: no es JSON - Huella de Firma: "},
        {"Anular", "[1]", false, "Error: (Actualizando Situación VRX)Error: [1] - Huella de Firma: "},
        {"ConsultarSinMsg", "", true, "Error: (RESTRequestVRX.Execute - Consulta) - "},
        {"Anular", "", true, "Error: (Actualizando Situación VRX)Error: (RESTRequestVRX.Execute - Anulación)"},
        {"ConsultarConMsg", QByteArray(R"({"x":")") + QByteArray(5 * 1024 * 1024, 'a') + "\"}", false, "Error: (RESTRequestVRX.Execute - Consulta) - "},
        // A query reply without its arrays.
        {"ConsultarConMsg", R"({"errorMessages":[]})", false, "Error: "},
    };
    for (const Caso &c : casos) {
        // The handler stays installed after this iteration, so it captures its own copy instead of
        // a reference into the table.
        const Caso caso = c;
        Responder([caso](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r{200, "application/json", caso.cuerpo};
            r.cortar = caso.cortar;
            return r;
        });
        QString mensaje;
        try {
            punto->servicio.EnviarFacturaVRX(120001, QString::fromLatin1(c.accion), mensaje, QString());
            // Reached only if nothing was thrown. It records the failure without ending the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "sin excepción: " << c.accion;
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.excepcion))) << e.what();
        }
        EXPECT_EQ(Situacion(120001), QStringLiteral("Enviado-Parcial")) << c.accion;
        // The number in progress has to be released on the exception path too, since the next case
        // calls the same service.
        EXPECT_EQ(punto->servicio.NumeroFacturaEnCurso, 0);
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")), 0);
}

} // namespace

// Tests written with TEST_P run only once their suite is instantiated; this line does it for the
// fixture.
KRM_ON_EVERY_ENGINE(ConsultaVRX);
