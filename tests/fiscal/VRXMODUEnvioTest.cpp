// Invoices sent, validated and corrected at a VRX peer on 127.0.0.1 that speaks TLS and asks
// for the tax-office certificate: the reply recorded on the invoice (situation, QR link, XML,
// previous invoice), the errors kept with the record sent, and the failure paths.
#include "EnvioVRXPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/db/Field.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Follows one successful sending through all its traces: the request, the invoice row, the QR
// link, the stored XML and the step log. It then sends again to see that nothing is duplicated.
TEST_P(EnvioVRX, EnviarCorrectoConElCertificadoDeHacienda)
{
    // 1899-12-30 is day zero of the TDateTime calendar, so the column carries a time only. The
    // request must join that time to the invoice's date: 2025-03-10T17:05:09, not a day in 1899.
    FacturaConLinea(120001, QStringLiteral("Hora = '1899-12-30 17:05:09'"));
    EXPECT_EQ(Enviar(120001), QStringLiteral("Correcto|"));
    // Both members hold state of the exchange under way, and have to be released once it ends.
    EXPECT_EQ(punto->servicio.NumeroFacturaEnCurso, 0);
    EXPECT_EQ(punto->servicio.ListaLogVRX, nullptr);
    const auto peticiones = Peticiones();
    ASSERT_EQ(peticiones.size(), 1);
    const PeticionHttpRecibida &p = peticiones[0];
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.ruta, "/invoicing/newsales");
    EXPECT_EQ(p.Cabecera("content-type"), "application/json");
    EXPECT_EQ(p.Cabecera("accept"), "*/*");
    // Compares the fingerprint of the certificate the client presented in the handshake with the
    // tax-office one.
    EXPECT_EQ(p.huellaCliente, punto->hacienda.huellaSha1.toUtf8());
    // Only the head of the body is fixed here: series, number and time, in that order.
    EXPECT_TRUE(p.cuerpo.startsWith(R"({"series":"1","number":"20001","dateAndTime":"2025-03-10T17:05:09",)")) << p.cuerpo.constData();
    // The ampersand of the seller's name is expected as an XML entity even though the body is
    // JSON.
    EXPECT_TRUE(p.cuerpo.contains(R"("seller":{"tin":"B12345678","businessName":"A &amp; B"})")) << p.cuerpo.constData();

    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionVRX FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("Enviado-Correcto"));
    // 120000 is series 1 with number 20000, the same scheme that splits 120001 into 1 and 20001.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroFacturaAnterior FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("120000"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Ubicacion + '|' + Descripcion FROM DOCUTRON WHERE NombreTabla = 'FACTURA' AND ClaveTabla = '120001' "
                                   "AND Nombre = 'urlQR'")),
              QStringLiteral("https://qr.vrx/v?n=1&s=2|Enlace a QR (VRX)"));
    // The cast gives the content column a plain text type so it can be joined to the others; 100
    // characters are more than the test's XML needs.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoObjeto + '|' + Nombre + '|' + CAST(Descripcion AS VARCHAR(100)) FROM BLOBTAB WHERE NombreTabla = 'FACTURA' "
                                   "AND ClaveTabla = '120001' AND IdObjeto = 'VRX'")),
              QStringLiteral("XML|VRX_120001|<RegistroAlta><Id>1</Id></RegistroAlta>"));
    EXPECT_TRUE(informes.isEmpty());
    // No error noted: nothing kept of the exchange but the QR link.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")), 1);

    // A second "Enviar" keeps one QR link and one XML.
    EXPECT_EQ(Enviar(120001), QStringLiteral("Correcto|"));
    // Repeating the action replaces the link and the XML under the same keys instead of adding
    // rows.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON WHERE Nombre = 'urlQR'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE IdObjeto = 'VRX'")), 1);

    // The step log holds the exchange from its start to its end.
    const QStringList logs = QDir(TMDVRX::CarpetaLogVRX()).entryList({QStringLiteral("NFact_120001_*.LOG")});
    // The file name has a variable tail, hence the wildcard search; the assertion keeps first()
    // from running on an empty list.
    ASSERT_FALSE(logs.isEmpty());
    QFile log(TMDVRX::CarpetaLogVRX() + u'/' + logs.first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    // The three texts mark the start, the end of the canonical calculation and the end of the
    // whole action. They are searched as fragments, so what stands before them in each line does
    // not matter.
    EXPECT_TRUE(texto.contains(QStringLiteral(") - 01. Envío de Factura N. 120001 a VRX, Acción: Enviar INICIO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("27. Envío de Factura N. 120001 a VRX, Acción: Enviar FIN del Cálculo del Fichero Canónico...")));
    EXPECT_TRUE(texto.contains(QStringLiteral("80. Envío de Factura N. 120001 a VRX, Acción: Enviar FIN")));
}

// Without a certificate, or with one other than the tax office's, the connection fails before the
// peer records a request. The failure is thrown and also shown in a report.
TEST_P(EnvioVRX, SinCertificadoOConOtroNoHayIntercambio)
{
    FacturaConLinea(120001);
    for (const QString &huella : {QString(), punto->otro.huellaSha1}) {
        Huella(huella);
        QString mensaje;
        try {
            punto->servicio.EnviarFacturaVRX(120001, QStringLiteral("Enviar"), mensaje, QString());
            ADD_FAILURE() << "sin excepción";
        } catch (const std::runtime_error &e) {
            // The text of the TLS error follows this prefix and depends on the platform, so it is
            // not compared.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Error: (RESTRequestVRX.Execute) - "))) << e.what();
        }
        // The message is filled although the call throws, and it names the fingerprint in use. For
        // the first case that fingerprint is empty, so only the fixed part is checked.
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("Error:  - Huella de Firma: ") + huella)) << mensaje.toStdString();
        EXPECT_EQ(punto->servicio.NumeroFacturaEnCurso, 0);
    }
    EXPECT_TRUE(Peticiones().isEmpty());
    // One report for each of the two attempts.
    ASSERT_EQ(informes.size(), 2);
    EXPECT_TRUE(informes[0].startsWith(QStringLiteral("Informe de Respuesta de VRX|")));
    EXPECT_TRUE(informes[0].contains(QStringLiteral("Error en el envío a VRX (N.Factura: 120001) RESTRequestVRX.Execute Exception: ")));
    // There was no reply to keep, so the failure is shown but leaves no rows, unlike errors that
    // arrive in a reply.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")), QStringLiteral("0"));
}

// Two transport failures in a row on the same invoice; neither may leave a situation or an XML
// behind.
TEST_P(EnvioVRX, ConexionCortadaYRespuestaDemasiadoGrande)
{
    FacturaConLinea(120001);
    Responder([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.cortar = true;
        return r;
    });
    QString mensaje;
    EXPECT_THROW(punto->servicio.EnviarFacturaVRX(120001, QStringLiteral("Enviar"), mensaje, QString()), std::runtime_error);
    EXPECT_EQ(punto->servicio.NumeroFacturaEnCurso, 0);
    // The body is well-formed JSON with an empty "results", a reply that is accepted when small.
    // What makes this one throw is therefore its size, a little over 5 MiB.
    Responder(QByteArray(R"({"results":[],"x":")") + QByteArray(5 * 1024 * 1024, 'a') + "\"}");
    try {
        punto->servicio.EnviarFacturaVRX(120001, QStringLiteral("Enviar"), mensaje, QString());
        ADD_FAILURE() << "sin excepción";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Error: (RESTRequestVRX.Execute) - "))) << e.what();
    }
    // ISNULL treats a null and a blank situation alike: the invoice still counts as never sent.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ISNULL(SituacionVRX, '') FROM FACTURA WHERE NumeroFactura = 120001")), QString());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE IdObjeto = 'VRX'")), 0);
}

// Conditions found before sending are told in the message and do not throw.
TEST_P(EnvioVRX, FacturaInexistenteOURLVacia)
{
    EXPECT_EQ(Enviar(120009), QStringLiteral("Error: La Factura N. 120009 (Acción: Enviar) NO existe."));
    EXPECT_EQ(punto->servicio.NumeroFacturaEnCurso, 0);
    // "Validar" of an invoice that has no row ends silently.
    EXPECT_EQ(Enviar(120009, QStringLiteral("Validar")), QString());
    FacturaConLinea(120001);
    // Replaces the section by one with an empty address. It follows the calls for the missing
    // invoice, which are made with the address still set.
    Memo(QStringLiteral("CfgOrganismoTributario"), QStringLiteral("[VRX]\r\nURL=\r\nCompanyId=C1\r\n"));
    EXPECT_EQ(Enviar(120001), QStringLiteral("Error: Se debe completar el parámetro URL."));
    // None of the three calls got as far as the peer.
    EXPECT_TRUE(Peticiones().isEmpty());
    // The text is also added to the process messages, where it is still found after the later
    // calls.
    EXPECT_TRUE(nucleo->MensajeProceso.contains(QStringLiteral("La Factura N. 120009 (Acción: Enviar) NO existe.")));
}

// Crosses the situation already stored with the states of the reply, one invoice per case, to fix
// which combinations raise it, lower it or leave it.
TEST_P(EnvioVRX, SituacionSegunLaRespuesta)
{
    struct Caso
    {
        // A null previous situation leaves the column unset, as on an invoice that was never sent.
        const char *antes, *cabecera, *detalle;
        QByteArray errores;
        const char *despues;
        QString mensaje;
    };
    // The reply decides the part after the hyphen and the stored value the part before:
    // Anulado-Parcial with Correcto becomes Anulado-Correcto. AceptadoConErrores does not lower an
    // invoice already Enviado-Correcto, but takes a pending one to Enviado-Parcial. An unknown
    // state with errors also gives Enviado-Parcial, and its message carries the error array with
    // the keys in alphabetical order.
    const Caso casos[] = {
        {nullptr, "Correcto", "Correcto", "[]", "Enviado-Correcto", QStringLiteral("Correcto|")},
        {"Anulado-Parcial", "Correcto", "Correcto", "[]", "Anulado-Correcto", QStringLiteral("Correcto|")},
        {"Enviado-Parcial", "Incorrecto", "Incorrecto", R"([{"text":"NIF","code":"4104"}])", "Enviado-Incorrecto",
         QStringLiteral("Incorrecto|")},
        {"Enviado-Correcto", "ParcialmenteCorrecto", "AceptadoConErrores", "[]", "Enviado-Correcto",
         QStringLiteral("AceptadoConErrores|Error: NIF \"raro\" d'O Code: 1100")},
        {"Enviado-Pendiente", "ParcialmenteCorrecto", "AceptadoConErrores", "[]", "Enviado-Parcial",
         QStringLiteral("AceptadoConErrores|Error: NIF \"raro\" d'O Code: 1100")},
        {"Enviado-Pendiente", "Otro", "Otro", R"([{"text":"Fecha","code":9}])", "Enviado-Parcial",
         QStringLiteral(R"(Otro|[{"code":9,"text":"Fecha"}])")},
        // An empty header leaves the situation as read.
        {"Enviado-Incorrecto", "", "Correcto", "[]", "Enviado-Incorrecto", QString()},
    };
    int numero = 120001;
    for (const Caso &c : casos) {
        FacturaConLinea(numero, c.antes ? QStringLiteral("SituacionVRX = '%1'").arg(QString::fromUtf8(c.antes)) : QString());
        // The builder writes a "status" even when it is blank. For the case with an empty header
        // this turns it into an object without the member; in the other cases the pattern is not
        // found and the body stays as built.
        const QByteArray cuerpo = QByteArray(RespuestaVRX(c.cabecera, c.detalle, "1", "20000", c.errores))
                                      .replace(R"("authorityHeaderResponse":{"status":""})", R"("authorityHeaderResponse":{})");
        Responder(cuerpo);
        const QString mensaje = Enviar(numero);
        EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionVRX FROM FACTURA WHERE NumeroFactura = %1").arg(numero)), QString::fromUtf8(c.despues)) << numero;
        // A null expected message means it is not compared, as in the last case. To demand an
        // empty message a case would need an empty string that is not null.
        if (!c.mensaje.isNull()) EXPECT_EQ(mensaje, c.mensaje) << numero;
        ++numero;
    }
    // The errors of "AceptadoConErrores" are reported with the record sent and the reply.
    EXPECT_TRUE(informes.join(u'\n').contains(QStringLiteral("Error en envío a VRX (N.Factura: 120004): Error: NIF &quot;raro&quot; d'O Code: 1100")))
        << informes.join(u'\n').toStdString();
}

// When a reply brings errors, the exact text sent and the exact text received are kept side by
// side. Quotes and apostrophes run through the whole test to show that storing does not alter
// them.
TEST_P(EnvioVRX, ConErroresSeGuardanElCanonicoYLaRespuesta)
{
    FacturaConLinea(120001, QStringLiteral("SituacionVRX = 'Enviado-Correcto'"));
    // The doubled apostrophe is SQL quoting for a single one, so the stored description holds one
    // double quote and one apostrophe.
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET Descripcion = 'Tubo 3/4\" O''Neil' WHERE NumeroFactura = 120001"));
    const QByteArray respuesta = RespuestaVRX("ParcialmenteCorrecto", "AceptadoConErrores", "1", "20000", R"([{"text":"Aviso \"1\"","code":"7"}])");
    Responder(respuesta);
    const QString mensaje = Enviar(120001);
    EXPECT_EQ(mensaje, QStringLiteral("AceptadoConErrores|Error: NIF \"raro\" d'O Code: 1100"));
    ASSERT_EQ(Peticiones().size(), 1);
    const QByteArray enviado = Peticiones()[0].cuerpo;
    // The double quote is escaped for JSON and the apostrophe is not. The comma before the closing
    // quote is part of the description's value.
    EXPECT_TRUE(enviado.contains(R"("description":"Tubo 3/4\" O'Neil,")")) << enviado.constData();
    // A bare underscore in LIKE matches any character; in T-SQL the brackets make it a literal
    // one.
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON WHERE Nombre LIKE 'VRXCanonico[_]%'")), 1);
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON WHERE Nombre LIKE 'VRXRespuesta[_]%'")), 1);
    TKRMQuery q(nullptr);
    // The ordering puts the canonical row before the reply, and the checks below rely on it when
    // they step with Next().
    q.SetSQLText(QStringLiteral("SELECT Nombre, Descripcion, Ubicacion FROM DOCUTRON WHERE Nombre LIKE 'VRX%' ORDER BY Nombre"));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")));
    // The name ends in two groups of six digits, which is why the other queries look only for the
    // prefix.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Nombre"))->AsString().contains(QRegularExpression(QStringLiteral("^VRXCanonico_\\d{6}_\\d{6}$"))));
    // Compared as UTF-8 bytes with what the peer received, so reformatting the JSON before storing
    // it would fail here.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descripcion"))->AsString().toUtf8(), enviado);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descripcion"))->AsString().toUtf8(), respuesta);
    // The content is in the description, so the location column, used for links such as the QR
    // one, stays empty.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ubicacion"))->AsString(), QString());
    // One report, shown once.
    ASSERT_EQ(informes.size(), 1);
    // The reply has an error in "errorMessages" and another in the detail, and both go into the
    // single report.
    EXPECT_TRUE(informes[0].contains(QStringLiteral("Error en el envío a VRX (N.Factura: 120001): Aviso")));
}

// A reply without a previous invoice is right for the first one of a chain and wrong afterwards.
// The service tells the two apart by looking for an invoice that already has a previous one.
TEST_P(EnvioVRX, EncadenamientoConLaFacturaAnterior)
{
    // The first invoice of the company comes back without a previous one.
    FacturaConLinea(120001);
    // Blank series and number mean no previous invoice. This handler stays in place for the later
    // sending too.
    Responder(RespuestaVRX("Correcto", "Correcto", "", ""));
    EXPECT_EQ(Enviar(120001), QStringLiteral("Correcto|"));
    EXPECT_TRUE(informes.isEmpty());
    // Once another has one, none is a chaining error.
    FacturaConLinea(120002, QStringLiteral("NumeroFacturaAnterior = 120001"));
    // 120002 is never sent: its row only has to exist with a previous invoice, and that turns the
    // same reply into an error for 120003.
    FacturaConLinea(120003);
    Enviar(120003);
    ASSERT_EQ(informes.size(), 1);
    // The list was empty after the first sending, so this report comes from 120003.
    EXPECT_TRUE(informes[0].contains(QStringLiteral("Error de encadenamiento (N.Factura: 120003), el número de factura anterior no puede ser 0")));
    // A chaining error is treated like one from the service: the reply is kept for the invoice.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON WHERE ClaveTabla = '120003' AND Nombre LIKE 'VRXRespuesta%'")), 1);
}

// The stored situation picks the endpoint. Enviado-Incorrecto goes straight to correcting a new
// sale; Enviado-Parcial is first queried at the peer and then corrected as a modification.
TEST_P(EnvioVRX, SubsanarSegunLaSituacion)
{
    FacturaConLinea(120001, QStringLiteral("SituacionVRX = 'Enviado-Incorrecto'"));
    EXPECT_EQ(Enviar(120001, QStringLiteral("Subsanar")), QStringLiteral("Correcto|"));
    ASSERT_EQ(Peticiones().size(), 1);
    EXPECT_EQ(Peticiones()[0].ruta, "/invoicing/correctnewsales");

    FacturaConLinea(120002, QStringLiteral("SituacionVRX = 'Enviado-Parcial'"));
    // One action now makes two requests that need replies of different shape, so the handler
    // chooses by path.
    Responder([](const PeticionHttpRecibida &p) {
        if (p.ruta == "/invoicing/querysales")
            return RespuestaHttpPrueba{200, "application/json",
                                       R"({"results":[{"veriFactuConsultaResults":[{"authorityHeaderResponse":{"status":"ConDatos"}}]}]})"};
        return RespuestaHttpPrueba{200, "application/json", RespuestaVRX("Correcto", "Correcto")};
    });
    EXPECT_EQ(Enviar(120002, QStringLiteral("Subsanar")), QStringLiteral("Correcto|"));
    const auto peticiones = Peticiones();
    // One request for the first invoice and two for the second, so its query is at index 1 and its
    // correction at index 2.
    ASSERT_EQ(peticiones.size(), 3);
    EXPECT_EQ(peticiones[1].ruta, "/invoicing/querysales");
    // The query made inside a correction identifies the invoice in the same array form as a query
    // asked for directly.
    EXPECT_EQ(peticiones[1].cuerpo, R"([{"series":"1","number":"20002"}])");
    EXPECT_EQ(peticiones[2].ruta, "/invoicing/correctmodifysales");
    // The final situation comes from the correction's reply, not from the query before it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionVRX FROM FACTURA WHERE NumeroFactura = 120002")), QStringLiteral("Enviado-Correcto"));
    // "Subsanar" never rewrites the previous invoice.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ISNULL(NumeroFacturaAnterior, 0) FROM FACTURA WHERE NumeroFactura = 120002")), QStringLiteral("0"));
}

// Validation makes a real request to a checking endpoint, but the invoice must look untouched
// afterwards.
TEST_P(EnvioVRX, ValidarNoEscribeLaSituacionNiElQR)
{
    FacturaConLinea(120001);
    // The message is empty on success, where a sending would return "Correcto|".
    EXPECT_EQ(Enviar(120001, QStringLiteral("Validar")), QString());
    ASSERT_EQ(Peticiones().size(), 1);
    EXPECT_EQ(Peticiones()[0].ruta, "/invoicing/checknewsales");
    EXPECT_EQ(Valor(QStringLiteral("SELECT ISNULL(SituacionVRX, '') FROM FACTURA WHERE NumeroFactura = 120001")), QString());
    // No QR link and no kept reply: the table is still empty.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")), 0);
}

// In the provisional mode a validated invoice is read from FACTURA2 and has no definitive number
// yet, so it borrows the next one for the request, the XML and the log.
TEST_P(EnvioVRX, ValidacionProvisionalConElSiguienteNumero)
{
    // The mode has to be set before the call, since it decides which table the invoice is read
    // from.
    Memo(QStringLiteral("ModalidadFacturacion"), QStringLiteral("Provisional"));
    FacturaConLinea(120001);
    // The amounts agree with each other: 21% of 12.5 is 2.625, rounded to 2.63, and the total is
    // 15.13. The quotes in the name test the JSON escaping on this path too.
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, Fecha, CodigoCliente, Cambio, Origen, RazonSocial, BaseImponible1, "
                            "PorcentajeIVA1, ImporteIVA1, TotalFactura) VALUES (120007, '2025-03-10', 1, 1, 'Nacional', 'Prov \"B\" SL', 12.5, 21, 2.63, 15.13)"));
    // The provisional invoice is validated under the next free number of its series.
    EXPECT_EQ(Enviar(120007, QStringLiteral("Validar")), QString());
    // The highest real invoice is 120001, so the borrowed number is 120002, sent as series 1 and
    // number 20002. Its own number, 120007, does not appear in the head of the body.
    ASSERT_EQ(Peticiones().size(), 1);
    const QByteArray cuerpo = Peticiones()[0].cuerpo;
    EXPECT_TRUE(cuerpo.startsWith(R"({"series":"1","number":"20002",)")) << cuerpo.constData();
    EXPECT_TRUE(cuerpo.contains(R"("businessName":"Prov \"B\" SL")")) << cuerpo.constData();
    // The XML is stored under the borrowed number even though no invoice 120002 exists in FACTURA.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE IdObjeto = 'VRX' AND ClaveTabla = '120002'")), 1);
    // No real invoice may receive a situation from a provisional validation.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA WHERE ISNULL(SituacionVRX, '') <> ''")), 0);
    // The log file is named after the borrowed number as well.
    EXPECT_FALSE(QDir(TMDVRX::CarpetaLogVRX()).entryList({QStringLiteral("NFact_120002_*.LOG")}).isEmpty());
    // With the invoicing's own option the invoice is a real one read by its number.
    EXPECT_EQ(Enviar(120001, QStringLiteral("Validar"), QStringLiteral("FacturacionProvisional")), QString());
    // With that option the provisional mode is passed over: the second request carries 20001, read
    // from FACTURA.
    ASSERT_EQ(Peticiones().size(), 2);
    EXPECT_TRUE(Peticiones()[1].cuerpo.startsWith(R"({"series":"1","number":"20001",)")) << Peticiones()[1].cuerpo.constData();
}

// A reply is checked to its end before anything is written, so one that breaks off halfway leaves
// no link, XML or situation.
TEST_P(EnvioVRX, RespuestasMalFormadasNoDejanNadaAMedias)
{
    FacturaConLinea(120001);
    struct Caso
    {
        QByteArray cuerpo;
        const char *error;
    };
    // Each case gets further than the one before: not JSON, no "results", no XML content, and last
    // a reply whose XML and link are present but whose tax-office results are missing. That last
    // one shows that the first two are not stored as they are read.
    const Caso casos[] = {
        {"<html>Error 502</html>", "Error: <html>Error 502</html> - Huella de Firma: "},
        {R"({"errorMessages":[]})", "Error: Falta el valor JSON \"results\"."},
        {R"({"results":[{"urlQR":"https://qr"}]})", "Error: Falta el valor JSON \"deliverableContent\"."},
        {R"({"results":[{"deliverableContent":"<a/>","urlQR":"https://qr","authorityHeaderResponse":{"status":"Correcto"}}]})",
         "Error: Falta el valor JSON \"veriFactuConsultaResults\"."},
    };
    for (const Caso &c : casos) {
        Responder(c.cuerpo);
        QString mensaje;
        try {
            punto->servicio.EnviarFacturaVRX(120001, QStringLiteral("Enviar"), mensaje, QString());
            ADD_FAILURE() << "sin excepción: " << c.cuerpo.constData();
        } catch (const std::runtime_error &e) {
            // The first text goes on with the certificate's fingerprint, so a prefix is compared
            // for all of them.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.error))) << e.what();
        }
        // The next case reuses the service, so the number in progress must be free after each
        // exception.
        EXPECT_EQ(punto->servicio.NumeroFacturaEnCurso, 0);
    }
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")) + Contar(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ISNULL(SituacionVRX, '') FROM FACTURA WHERE NumeroFactura = 120001")), QString());
    // An empty "results" array is a reply without news: nothing is stored, the situation stays.
    Responder(QByteArray(R"({"results":[],"errorMessages":[]})"));
    // A readable reply with nothing in it is no error: the call returns normally with an empty
    // message.
    EXPECT_EQ(Enviar(120001), QString());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")) + Contar(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), 0);
    // Blank after the failed replies, the situation is now Enviado-Pendiente: the invoice went
    // out, but no result for it is known yet.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionVRX FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("Enviado-Pendiente"));
}

} // namespace

// Instantiates the tests of the fixture itself; suites derived from it need a line of their own.
KRM_ON_EVERY_ENGINE(EnvioVRX);
