// Excise documents (DeCA) filed at the VRX peer on 127.0.0.1 with the transport certificate:
// the body in its members' order, the identifier and the PDF link kept, the update, the
// re-notification, the deletion, the refusals' problem details and the failure paths.
#include "EnvioVRXPrueba.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Turns the invoice fixture into one for transport documents: it adds their tables, points the
// configuration at the peer's document path and inserts document 7, on which the tests work.
class DeCAVRX : public EnvioVRX
{
protected:
    // Extends the inherited list instead of replacing it, so the tables the base fixture asks for
    // are kept.
    QStringList TablasAdicionales() const override { return EnvioVRX::TablasAdicionales() << QStringLiteral("DECA") << QStringLiteral("LDECA"); }

    void SetUp() override
    {
        EnvioVRX::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own function. Without this
        // check the setup would go on with a peer that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        punto->deca = true;
        // Cuts the address out of the peer's own section: what follows "URL=" up to the first line
        // end, with "deca" appended. A section with "URL=X/" gives "X/deca".
        url = punto->Seccion().section(QStringLiteral("URL="), 1).section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("deca");
        Memo(QStringLiteral("CfgTransporte"), QStringLiteral("[DeCA]\r\nURL=%1\r\nCompanyId=C1\r\n").arg(url));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertifTrans = %1").arg(Entrecomillar(punto->hacienda.huellaSha1)));
        // The fingerprint was written with plain SQL, so the parameter table already in memory is
        // refreshed to bring it in.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // The charger's name holds double quotes and an apostrophe, to test both SQL and JSON
        // quoting. The channel is stored as the text '2' and has to leave as a number. There are
        // no detail lines yet.
        Ejecutar(QStringLiteral("INSERT INTO DECA (NumeroDocumento, NombreCargador, CIFCargador, DireccionCargador, NombreTransportista, CIFTransportista, "
                                "MatriculaVehiculo, FechaTransporte, Observaciones, Logo, CanalNotificacion, DireccionNotificacion, NombreNotificacion) "
                                "VALUES (7, 'Bodegas \"O''Neil\"', 'B1', 'Calle 1', 'Trans', 'B2', '1234ABC', '2025-03-10', 'obs', 'NO', '2', "
                                "'a@b.es', 'Ana')"));
    }

    QString Documento(const QString &accion, int numero = 7)
    {
        // Starts from a leftover text, so an empty result proves that the service clears the
        // message on success.
        QString mensaje = QStringLiteral("anterior");
        punto->servicio.EnviarDocumentoDeCA(numero, accion, mensaje);
        return mensaje;
    }
    void Contestar(int estado, const QByteArray &cuerpo)
    {
        // State and body are captured by value because the handler is called after this method has
        // returned.
        Responder([estado, cuerpo](const PeticionHttpRecibida &) { return RespuestaHttpPrueba{estado, "application/json", cuerpo}; });
    }

    QString url;
};

// The steps depend on each other: the first stores identifier A1, and the later ones put it in
// their paths. The request list also grows through the test, so the indexes 0 to 4 follow the
// order of the calls.
TEST_P(DeCAVRX, EnviarActualizarReenviarYEliminar)
{
    Contestar(201, R"({"id":"A1","pdfUrl":"https://vrx/a1.pdf"})");
    EXPECT_EQ(Documento(QStringLiteral("Enviar")), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Id FROM DECA WHERE NumeroDocumento = 7")), QStringLiteral("A1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Ubicacion + '|' + Descripcion FROM DOCUTRON WHERE NombreTabla = 'DECA' AND ClaveTabla = '7' AND Nombre = 'pdfURL'")),
              QStringLiteral("https://vrx/a1.pdf|Enlace a PDF (VRX-DeCA)"));
    auto peticiones = Peticiones();
    ASSERT_EQ(peticiones.size(), 1);
    EXPECT_EQ(peticiones[0].metodo, "POST");
    EXPECT_EQ(peticiones[0].ruta, "/deca");
    EXPECT_EQ(peticiones[0].huellaCliente, punto->hacienda.huellaSha1.toUtf8());
    // Compared as a whole text, which fixes the order of the members as well as their values.
    // Columns left out of the insert travel as empty strings, Logo 'NO' gives an empty logo, and
    // no detail lines give an empty array.
    EXPECT_EQ(peticiones[0].cuerpo,
              R"({"contractualCharger":{"businessName":"Bodegas \"O'Neil\"","taxIdentificationNumber":"B1","address":"Calle 1"},)"
              R"("actualCarrier":{"businessName":"Trans","taxIdentificationNumber":"B2"},"shipments":[],)"
              R"("vehicle":{"licensePlate":"1234ABC","tractorLicensePlate":"","semitrailerLicensePlate":"","vehicleChange":""},)"
              R"("transportDate":"2025-03-10","specialCirculationPermit":"","remarks":"obs","logo":"",)"
              R"("recipient":{"channel":2,"address":"a@b.es","name":"Ana"}})");

    // Added between sending and updating, so the update must read the lines again. The weight
    // stays a number, 181.5, while the alternative magnitude is free text and keeps its comma.
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux, LugarOrigenEnvio, LugarDestinoEnvio, "
                            "NaturalezaMercancia, NumeroBultos, Peso, MagnitudAlternativa) VALUES (7, 'ALB', 1, 'Haro', 'Vigo', 'Vino', 12, 181.5, '2,5 hl')"));
    Contestar(200, R"({"id":"A1","pdfUrl":"https://vrx/a1-v2.pdf"})");
    EXPECT_EQ(Documento(QStringLiteral("Actualizar")), QString());
    peticiones = Peticiones();
    ASSERT_EQ(peticiones.size(), 2);
    EXPECT_EQ(peticiones[1].metodo, "PUT");
    EXPECT_EQ(peticiones[1].ruta, "/deca/A1");
    EXPECT_TRUE(peticiones[1].cuerpo.contains(
        R"("shipments":[{"origin":"Haro","destination":"Vigo","goodsNature":"Vino","packageCount":12,"weightKg":181.5,"alternativeMagnitude":"2,5 hl"}])"))
        << peticiones[1].cuerpo.constData();
    // The recipient goes with the first sending only; the re-notification sends the same three
    // members as its whole body.
    EXPECT_FALSE(peticiones[1].cuerpo.contains("recipient"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Ubicacion FROM DOCUTRON WHERE NombreTabla = 'DECA' AND Nombre = 'pdfURL'")), QStringLiteral("https://vrx/a1-v2.pdf"));

    // An empty body with 200 counts as success for the re-notification, although the same status
    // refuses a first sending.
    Contestar(200, QByteArray());
    EXPECT_EQ(Documento(QStringLiteral("Reenviar")), QString());
    peticiones = Peticiones();
    EXPECT_EQ(peticiones[2].metodo, "POST");
    EXPECT_EQ(peticiones[2].ruta, "/deca/A1/resend-notification");
    EXPECT_EQ(peticiones[2].cuerpo, R"({"channel":2,"address":"a@b.es","name":"Ana"})");

    // A deletion answered 200 with a body is a refusal; 204 without one is done.
    Contestar(200, R"({"title":"En uso <b>","status":409})");
    // Without an "errors" array the field and message are left blank, hence the two spaces after
    // the colon. The tag is returned unescaped.
    EXPECT_EQ(Documento(QStringLiteral("Eliminar")), QStringLiteral("Error:  Title: En uso <b> Status: 409"));
    Contestar(204, QByteArray());
    EXPECT_EQ(Documento(QStringLiteral("Eliminar")), QString());
    peticiones = Peticiones();
    // Index 4, because the refused deletion just before took index 3.
    EXPECT_EQ(peticiones[4].metodo, "DELETE");
    EXPECT_EQ(peticiones[4].ruta, "/deca/A1");
    EXPECT_TRUE(peticiones[4].cuerpo.isEmpty());
    EXPECT_TRUE(informes.isEmpty());
    EXPECT_EQ(punto->servicio.ListaLogDeCA, nullptr);
}

// Refusals that can be read come back in the message, while unreadable replies and a failed
// composition throw. The order matters at the end, where the configuration is overwritten.
TEST_P(DeCAVRX, RechazosYFallos)
{
    // 200 to "Enviar" is a refusal; two entries in "errors" give two errors.
    Contestar(200, R"({"title":"Datos","status":400,"errors":[{"field":"a","message":"x"},{"field":"b","message":"y"}]})");
    // Title and status are repeated in each error, so either half can be read alone.
    EXPECT_EQ(Documento(QStringLiteral("Enviar")),
              QStringLiteral("Error: a: x Title: Datos, Status: 400 - Error: b: y Title: Datos, Status: 400"));
    // The refusal must leave the document without an identifier; ISNULL makes a null column
    // comparable with the empty text.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ISNULL(Id, '') FROM DECA WHERE NumeroDocumento = 7")), QString());
    EXPECT_EQ(Documento(QStringLiteral("Mover")), QStringLiteral("Error: Se debe completar el parámetro URL correctamente (Acción Incorrecta)."));

    // Replies without "title" or not JSON: the exception, nothing stored.
    for (const QByteArray &cuerpo : {QByteArray(R"({"status":400})"), QByteArray("<html>")}) {
        Contestar(400, cuerpo);
        EXPECT_THROW(Documento(QStringLiteral("Enviar")), std::runtime_error) << cuerpo.constData();
    }
    // The status says created, but a body that cannot be read still throws, since there is no
    // identifier to keep.
    Contestar(201, "no es JSON");
    EXPECT_THROW(Documento(QStringLiteral("Enviar")), std::runtime_error);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")), 0);

    // A logo that cannot be read stops the composition: nothing sent.
    const qsizetype enviadas = Peticiones().size();
    // With 'SI' the composition has to open the logo file, and the path set next does not exist in
    // the test's folder.
    Ejecutar(QStringLiteral("UPDATE DECA SET Logo = 'SI'"));
    LogotipoEmpresaActual = datos.path() + QStringLiteral("/no-hay-logo.png");
    try {
        Documento(QStringLiteral("Enviar"));
        ADD_FAILURE() << "sin excepción";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Error: (Composición del fichero DeCA) - No se encuentra el archivo: ")))
            << e.what();
    }
    // The count taken before the attempt is unchanged, so the failure came before any request
    // left.
    EXPECT_EQ(Peticiones().size(), enviadas);
    // The logo path is declared outside the fixture, so it is emptied here to keep it from
    // reaching later tests.
    LogotipoEmpresaActual.clear();

    // An empty address is reported through the message, without an exception. It comes last
    // because it replaces the working section.
    Memo(QStringLiteral("CfgTransporte"), QStringLiteral("[DeCA]\r\nURL=\r\n"));
    EXPECT_EQ(Documento(QStringLiteral("Enviar")), QStringLiteral("Error: Se debe completar el parámetro URL."));
}

} // namespace

// Supplies the parameters for the fixture; without them its TEST_P bodies would have nothing to
// run with.
KRM_ON_EVERY_ENGINE(DeCAVRX);
