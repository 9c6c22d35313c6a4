// Documents sent by e-mail with the templates of EMAILFMT: the recipient's address by document
// kind, the template by language and document key, the attachment's readable name, the
// defaults, the question for a missing address and the recipient code kept out of the SQL.
#include "tests/genew/CorreoPrueba.h"

#include <QFileInfo>

namespace {

// Runs each test with a company set up for the test SMTP server, one supplier, two customers and
// two templates. A test describes a document with Datos, sends it with EnviarEMail and then
// examines what the server received, what was handed to the desktop and which files are left.
class CorreoDocumentos : public CorreoPrueba
{
protected:
    void SetUp() override
    {
        CorreoPrueba::SetUp();
        // The base SetUp may have skipped or failed, and the rows below need its database.
        if (IsSkipped() || HasFatalFailure()) return;
        servidor = std::make_unique<ServidorSmtpPrueba>(cert.archivoClave, cert.archivoCertificado, true);
        ConfiguracionEmpresa(ConfiguracionSMTP(*servidor));
        // Supplier 5 has two addresses in its general field and another in its instructions for
        // one kind of document, so the recipients received tell which source was used.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, PersonaContacto, DirecCorreoElectronico, Idioma, Instrucciones) "
                                "VALUES (5, 'Aceros', 'Luis', 'compras@aceros.test;jefe@aceros.test', '', "
                                "'EMailEnvioSolicitudOferta=ofertas@aceros.test')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, PersonaContacto, DirecCorreoElectronico, Idioma) "
                                "VALUES (9, 'Acme', 'Mr. Smith', 'buyer@acme.test', 'ENG')"));
        // Customer 10 has no address, and its language is E'S, written with the quote doubled for
        // the literal. The stored quote tests the query that looks up the template by language.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, PersonaContacto, DirecCorreoElectronico, Idioma) "
                                "VALUES (10, 'Sin correo', 'Nadie', '', 'E''S')"));
        Ejecutar(QStringLiteral("INSERT INTO EMAILFMT (Codigo, Idioma, TipoDocumento, Modo, Formato, PrefijoDocumento, Asunto, Cuerpo) "
                                "VALUES (1, 'ENG', 'Oferta Cliente', 'Normal', 'Texto', 'Quotation', "
                                "'Our $TipoDocumento$ $NumeroDocumento$', 'Dear $PersonaContacto$, quotation $NumeroDocumento$ of $FechaDocumento$')"));
        // A decoy: its type is the plain document name, Oferta, while the template that an offer
        // to a customer must use is stored as Oferta Cliente.
        Ejecutar(QStringLiteral("INSERT INTO EMAILFMT (Codigo, Idioma, TipoDocumento, Modo, Formato, PrefijoDocumento, Asunto, Cuerpo) "
                                "VALUES (2, 'ENG', 'Oferta', 'Normal', 'Texto', 'Wrong', 'Wrong', 'Wrong')"));
    }
    void TearDown() override
    {
        // The server is released before the base fixture puts away what the server was built on.
        servidor.reset();
        CorreoPrueba::TearDown();
    }

    // Builds the Name=Value lines that EnviarEMail takes as its description of the document.
    // TipoDocumento repeats the document key except for Solicitud Oferta, which gets its readable
    // form with "de".
    QString Datos(const QString &documento, const QString &destinatario, const QString &codigo, const QString &numero,
                  const QString &archivo, const QString &modo = QStringLiteral("Normal"))
    {
        // The values go in through a single arg call, so a percent sign inside one of them is not
        // taken for another placeholder.
        return QStringLiteral("Modo=%1\r\nDestinatario=%2\r\nCodigoDestinatario=%3\r\nDocumento=%4\r\nTipoDocumento=%5\r\n"
                              "NumeroDocumento=%6\r\nArchivoTemporal=%7\r\nFechaDocumento=01/12/2026")
            .arg(modo, destinatario, codigo, documento,
                 documento == QLatin1String("Solicitud Oferta") ? QStringLiteral("Solicitud de Oferta") : documento, numero, archivo);
    }

    std::unique_ptr<ServidorSmtpPrueba> servidor;
};

TEST_F(CorreoDocumentos, SolicitudDeOfertaAlProveedorConAdjuntoLegibleYArchivoBorrado)
{
    const QString archivo = Documento(QStringLiteral("QRP1234.pdf"), "%PDF-1.4 solicitud 123");
    QString error;
    ASSERT_TRUE(nucleo->EnviarEMail(Datos(QStringLiteral("Solicitud Oferta"), QStringLiteral("Proveedor"), QStringLiteral("5"),
                                          QStringLiteral("123"), archivo),
                                    error, QString(), QString()))
        << error.toStdString();
    const auto recibidos = servidor->mensajes();
    // Fatal on purpose, since first() on an empty list is not allowed.
    ASSERT_EQ(recibidos.size(), 1);
    const MensajeSmtpRecibido &m = recibidos.first();
    EXPECT_TRUE(m.conTLS);
    // The address of the supplier's instructions for this kind, the copies account hidden.
    EXPECT_EQ(m.destinatarios, (QStringList{QStringLiteral("ofertas@aceros.test"), QStringLiteral("archivo@compras.test")}));
    EXPECT_TRUE(m.datos.contains("To: <ofertas@aceros.test>\r\n"));
    // The copies account is among the envelope's recipients but must not show in the headers that
    // the others receive.
    EXPECT_FALSE(m.datos.contains("Bcc:"));
    EXPECT_TRUE(m.datos.contains("filename=\"Solicitud_Oferta_123.pdf\""));
    EXPECT_TRUE(m.datos.contains(QByteArray("%PDF-1.4 solicitud 123").toBase64()));
    // Without template, the default subject and body.
    EXPECT_TRUE(m.datos.contains("Subject: Nuestra Solicitud de Oferta N.123 de Fecha 01/12/2026 (Empresa de Prueba)\r\n"));
    // The body is quoted-printable: its soft line breaks go before looking into it.
    const QByteArray cuerpo = QByteArray(m.datos).replace("=\r\n", "");
    EXPECT_TRUE(cuerpo.contains("Adjunto le remitimos Nuestro Documento de Solicitud de Oferta N.123 de Fecha 01/12/2026"));
    EXPECT_TRUE(cuerpo.contains("Atentamente,\r\n\r\nCompras Norte, S.A."));
    // After sending, both the temporary file and the one with the readable name must be gone.
    EXPECT_FALSE(QFileInfo::exists(archivo));
    EXPECT_FALSE(QFileInfo::exists(trabajo.filePath(QStringLiteral("Solicitud_Oferta_123.pdf"))));
}

TEST_F(CorreoDocumentos, OtrosDocumentosVanALaDireccionDelProveedor)
{
    QString error;
    ASSERT_TRUE(nucleo->EnviarEMail(Datos(QStringLiteral("Pedido"), QStringLiteral("Proveedor"), QStringLiteral("5"),
                                          QStringLiteral("44"), Documento(QStringLiteral("p.pdf"))),
                                    error, QString(), QString()));
    const auto m = servidor->mensajes().value(0);
    // The instructions of supplier 5 have no entry for this kind, so its general field is used: it
    // is split at the semicolon and both addresses receive the message, followed by the copies
    // account.
    EXPECT_EQ(m.destinatarios, (QStringList{QStringLiteral("compras@aceros.test"), QStringLiteral("jefe@aceros.test"),
                                            QStringLiteral("archivo@compras.test")}));
    EXPECT_TRUE(m.datos.contains("filename=\"Pedido_44.pdf\""));
    EXPECT_TRUE(m.datos.contains("Subject: Nuestro Pedido N.44"));
}

TEST_F(CorreoDocumentos, OfertaAlClienteConLaPlantillaDeSuIdioma)
{
    const QString principal = Documento(QStringLiteral("QRP9.pdf"));
    const QString anexo = Documento(QStringLiteral("anexo.txt"), "anexo");
    QString error;
    // The files travel in one text separated by a vertical bar, with the document itself first.
    ASSERT_TRUE(nucleo->EnviarEMail(Datos(QStringLiteral("Oferta"), QStringLiteral("Cliente"), QStringLiteral("9"),
                                          QStringLiteral("77"), principal + u'|' + anexo),
                                    error, QString(), QString()));
    const auto m = servidor->mensajes().value(0);
    EXPECT_EQ(m.destinatarios.value(0), QStringLiteral("buyer@acme.test"));
    // The markers between dollar signs are filled from the data, so the type reads Oferta, as
    // sent, and not Oferta Cliente, the key under which the template is stored.
    EXPECT_TRUE(m.datos.contains("Subject: Our Oferta 77\r\n"));
    EXPECT_TRUE(m.datos.contains("Dear Mr. Smith, quotation 77 of 01/12/2026"));
    // The template's prefix replaces the document's name in the file name: Quotation, an
    // underscore and the number 77.
    EXPECT_TRUE(m.datos.contains("filename=\"Quotation_77.pdf\""));
    EXPECT_TRUE(m.datos.contains("filename=\"anexo.txt\""));
    // Only the first file is the document's and goes away.
    EXPECT_FALSE(QFileInfo::exists(trabajo.filePath(QStringLiteral("Quotation_77.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(anexo));
}

TEST_F(CorreoDocumentos, PlantillaPorCodigoDeLasInstrucciones)
{
    // The instruction's name ends in the kind of document, so it applies to invoices only, and its
    // value is the code of the template.
    ASSERT_TRUE(TModuloDatos::SetValorInstruccionTabla(QStringLiteral("CLIENTE"), QStringLiteral("9"),
                                                       QStringLiteral("FormatoEMailFactura"), QStringLiteral("3")));
    // Language, type and mode all differ from those of the document, so this template can be
    // reached by its code alone. Its prefix also tests the cleaning of file names: ../Fra:$
    // becomes _Fra_$, with the path part and the colon turned into underscores and the dollar sign
    // kept.
    Ejecutar(QStringLiteral("INSERT INTO EMAILFMT (Codigo, Idioma, TipoDocumento, Modo, Formato, PrefijoDocumento, Asunto, Cuerpo) "
                            "VALUES (3, 'XX', 'Otra', 'Masivo', 'HTML', '../Fra:$', 'Factura $NumeroDocumento$', 'Cuerpo')"));
    QString error;
    ASSERT_TRUE(nucleo->EnviarEMail(Datos(QStringLiteral("Factura"), QStringLiteral("Cliente"), QStringLiteral("9"),
                                          QStringLiteral("8"), Documento(QStringLiteral("f.pdf"))),
                                    error, QString(), QString()));
    const auto m = servidor->mensajes().value(0);
    EXPECT_TRUE(m.datos.contains("Subject: Factura 8\r\n"));
    // The prefix cannot lead out of the document's folder.
    EXPECT_TRUE(m.datos.contains("filename=\"_Fra_$_8.pdf\""));
}

TEST_F(CorreoDocumentos, SinDireccionEnSilencioNoSeEnviaNadaYElArchivoQueda)
{
    // In this mode the missing address must not raise a question, which would leave the test
    // waiting for an answer.
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    const QString archivo = Documento(QStringLiteral("QRP10.pdf"));
    QString error;
    EXPECT_FALSE(nucleo->EnviarEMail(Datos(QStringLiteral("Factura"), QStringLiteral("Cliente"), QStringLiteral("10"),
                                           QStringLiteral("1"), archivo),
                                     error, QString(), QString()));
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    // The document is deleted only once it has been delivered, so here it stays for another try.
    EXPECT_TRUE(QFileInfo::exists(archivo));
}

TEST_F(CorreoDocumentos, ElCodigoDelDestinatarioNoEntraComoSQL)
{
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    QString error;
    // Joined to a condition as it is, this code would hold for every supplier and would find the
    // address of supplier 5. No message at the server shows that it was treated as a value.
    EXPECT_FALSE(nucleo->EnviarEMail(Datos(QStringLiteral("Pedido"), QStringLiteral("Proveedor"), QStringLiteral("0 OR 1=1"),
                                           QStringLiteral("1"), Documento(QStringLiteral("x.pdf"))),
                                     error, QString(), QString()));
    EXPECT_TRUE(servidor->mensajes().isEmpty());
}

TEST_F(CorreoDocumentos, ConOutlookSinDireccionElBorradorSeEntregaIgualmente)
{
    // Replaces the SMTP settings of SetUp, so the message becomes a draft for the desktop. The
    // user can fill in the recipient there, and so a missing address does not stop it.
    ConfiguracionEmpresa(QStringLiteral("ClienteSMTP=Outlook"));
    const QString archivo = Documento(QStringLiteral("QRP11.pdf"));
    QString error;
    EXPECT_TRUE(nucleo->EnviarEMail(Datos(QStringLiteral("Factura"), QStringLiteral("Cliente"), QStringLiteral("10"),
                                          QStringLiteral("2"), archivo),
                                    error, QString(), QString()));
    ASSERT_EQ(aperturas.size(), 1);
    // No question, and the customer's language with a quote does not break the template query.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(LeerArchivo(aperturas.first().toLocalFile()).contains("filename=\"Factura_2.pdf\""));
    // The draft carries the attachment inside it, so the renamed file is no longer needed.
    EXPECT_FALSE(QFileInfo::exists(trabajo.filePath(QStringLiteral("Factura_2.pdf"))));
}

TEST_F(CorreoDocumentos, ModoMasivoUsaLaConfiguracionMasivaDelUsuario)
{
    ConfiguracionEmpresa(QStringLiteral("ClienteSMTP=Outlook"));
    // The company asks for Outlook while the user's own settings, marked with the suffix (Masivo),
    // name the test server. Where the message ends up therefore shows which of the two was read.
    QString memo = ConfiguracionSMTP(*servidor, QStringLiteral("(Masivo)"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET Configuracion = ") + Entrecomillar(memo)
                                     + QStringLiteral(" WHERE Codigo = 7"));
    QString error;
    ASSERT_TRUE(nucleo->EnviarEMail(Datos(QStringLiteral("Pedido"), QStringLiteral("Proveedor"), QStringLiteral("5"),
                                          QStringLiteral("45"), Documento(QStringLiteral("m.pdf")), QStringLiteral("Masivo")),
                                    error, QString(), QString()));
    EXPECT_EQ(servidor->mensajes().size(), 1);
    EXPECT_TRUE(aperturas.isEmpty());
}

TEST_F(CorreoDocumentos, UnNombreOcupadoNoSustituyeAlDocumento)
{
    // Occupies the readable name that the document below would take, with other contents so that
    // the two can be told apart in the message.
    Documento(QStringLiteral("Pedido_46.pdf"), "%PDF-1.4 de otra vez");
    const QString archivo = Documento(QStringLiteral("QRP46.pdf"), "%PDF-1.4 el de ahora");
    QString error;
    ASSERT_TRUE(nucleo->EnviarEMail(Datos(QStringLiteral("Pedido"), QStringLiteral("Proveedor"), QStringLiteral("5"),
                                          QStringLiteral("46"), archivo),
                                    error, QString(), QString()));
    const auto m = servidor->mensajes().value(0);
    EXPECT_TRUE(m.datos.contains(QByteArray("%PDF-1.4 el de ahora").toBase64()));
    // Attaching whatever file has the expected name would send the old document. The earlier file
    // must be neither sent nor deleted, while the new temporary one goes as usual.
    EXPECT_FALSE(m.datos.contains(QByteArray("%PDF-1.4 de otra vez").toBase64()));
    EXPECT_FALSE(QFileInfo::exists(archivo));
    EXPECT_TRUE(QFileInfo::exists(trabajo.filePath(QStringLiteral("Pedido_46.pdf"))));
}

} // namespace
