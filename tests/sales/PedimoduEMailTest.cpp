// Customer orders by e-mail: the order's PDF confirmation to its customer through the test's
// SMTP peer, the failures that send nothing or report false, and the answers to web orders
// (recipients by origin and instructions, subject, text and attachment).
#include "ConfirmacionPedidoPrueba.h"

#include "platform/comlib/CifradoSecretos.h"
#include "tests/sales/CertificadoProcesoPrueba.h"
#include "tests/support/ServidorSmtpPrueba.h"

namespace {

// Fixture for the order mails. It runs a local SMTP peer with TLS and points the program's mail
// settings at it through the INI file and the PARAGENE row, so that the real sending path is used
// and the tests read what arrived. The file names, the company name and the INI path are globals,
// which SetUp sets and TearDown puts back or clears. The order of the steps in SetUp matters: the
// settings need both the key file and the peer's port.
class CorreoPedidoCliente : public ConfirmacionPedido
{
protected:
    void SetUp() override
    {
        ConfirmacionPedido::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("EMAILFMT"), QStringLiteral("PEDIWEB"), QStringLiteral("CONTACTO")});
        // Must be set before the SMTP settings are made further down, because their passwords are
        // encrypted with CifrarSecreto.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("clave.key"));
        cert = CertificadoDelProceso(dir.path(), QStringLiteral("localhost"));
        iniAnterior = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("CORREO.INI"));
        // The peer's own certificate is given as the CA file, so the client can verify the TLS
        // connection without the system's certificate store.
        QFile ini(ArchivoINI);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Configuración]\r\nArchivoCACorreoElectronico=" + cert.archivoCertificado.toUtf8() + "\r\n");
        ini.close();
        // The peer has to exist before ConfiguracionSMTP is called, which asks it for its port.
        servidor = std::make_unique<ServidorSmtpPrueba>(cert.archivoClave, cert.archivoCertificado, true);
        NombreEmpresaActual = QStringLiteral("Ventas Sur");
        Configuracion(ConfiguracionSMTP(true));
        // The customer's general address, which the tests expect when the customer has no special
        // one for orders.
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET DirecCorreoElectronico = 'compras@obrien.test' WHERE Codigo = 5"));
        Ejecutar(QStringLiteral("INSERT INTO AGENTE (Codigo, Nombre, DirecCorreoElectronico) VALUES (3, 'Luis', 'luis@agentes.test')"));
        // Dialogs recorded during the preparation would spoil the tests that expect none or an
        // exact list.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The peer stops before the settings that lead to it are undone.
        servidor.reset();
        NombreEmpresaActual.clear();
        ArchivoClaveSecretos.clear();
        ArchivoINI = iniAnterior;
        ConfirmacionPedido::TearDown();
    }

    // The SMTP client of the test's peer, for the normal and the bulk mode (each its own user);
    // without TLS the peer refuses the message.
    QString ConfiguracionSMTP(bool conTLS) const
    {
        QStringList lineas;
        for (const QString &sufijo : {QString(), QStringLiteral("(Masivo)")}) {
            const QString usuario = sufijo.isEmpty() ? QStringLiteral("ventas@sur.test") : QStringLiteral("masivo@sur.test");
            lineas << QStringLiteral("ClienteSMTP%1=Indy").arg(sufijo) << QStringLiteral("ServidorSMTP%1=127.0.0.1").arg(sufijo)
                   << QStringLiteral("CodigoUsuarioSMTP%1=").arg(sufijo) + usuario
                   << QStringLiteral("ClaveAccesoSMTP%1=").arg(sufijo) + CifrarSecreto(QStringLiteral("secreta"))
                   << QStringLiteral("PuertoSSL%1=").arg(sufijo) + QString::number(servidor->puerto());
            // Leaving this key out is how a test makes the sending fail.
            if (conTLS) lineas << QStringLiteral("NivelSeguridad%1=TLSv1.2").arg(sufijo);
        }
        return lineas.join(QStringLiteral("\r\n"));
    }
    void Configuracion(const QString &cfg)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CfgCorreoElectronico = ") + Entrecomillar(cfg));
        // ParamGenerales is already open and would go on giving the earlier settings without this
        // refresh.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
    // The attachment of that file name in a received message, decoded.
    static QByteArray Adjunto(const QByteArray &mensaje, const QByteArray &nombre)
    {
        // Returns empty if the message has no such attachment. The name is compared with its
        // quotes, so Pedido_7.pdf is not found inside a longer name.
        const qsizetype cabecera = mensaje.indexOf("filename=\"" + nombre + '"');
        if (cabecera < 0) return {};
        // The part's content starts after the blank line that closes its headers and ends at the
        // line break before the next boundary. The 4 is the length of the two line breaks skipped;
        // those inside the Base64 text are ignored when decoding.
        const qsizetype inicio = mensaje.indexOf("\r\n\r\n", cabecera);
        const qsizetype fin = mensaje.indexOf("\r\n--", inicio);
        if (inicio < 0 || fin < 0) return {};
        return QByteArray::fromBase64(mensaje.mid(inicio + 4, fin - inicio - 4));
    }
    QString TextoAdjunto(const QByteArray &pdf)
    {
        // Each call writes over the same file in the test's folder, so only the last PDF received
        // is kept there.
        const QString archivo = dir.filePath(QStringLiteral("recibido.pdf"));
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(pdf);
        f.close();
        EXPECT_TRUE(PDFCorrecto(archivo));
        return TextoPDF(archivo);
    }
    // The subject as the recipient reads it (encoded words decoded).
    static QString asuntos(const MensajeSmtpRecibido &m)
    {
        const qsizetype i = m.datos.indexOf("Subject: ");
        if (i < 0) return {};
        // A long header goes on in the next line when that line starts with a space. The loop
        // moves the end forward until a line break is followed by something else.
        qsizetype fin = m.datos.indexOf("\r\n", i);
        while (fin >= 0 && fin + 2 < m.datos.size() && m.datos.at(fin + 2) == ' ') fin = m.datos.indexOf("\r\n", fin + 2);
        // The 9 is the length of "Subject: ", taken off both the start and the count.
        const QByteArray valor = m.datos.mid(i + 9, fin - i - 9);
        if (!valor.startsWith("=?UTF-8?B?")) return QString::fromUtf8(valor);
        QByteArray texto;
        // Once simplified, the folded lines are words separated by one space. Each word loses its
        // 10 leading characters "=?UTF-8?B?" and the 2 closing ones "?=", hence size - 12. The
        // bytes are joined before being read as UTF-8, because an accented letter may be split
        // between two words.
        for (const QByteArray &palabra : valor.simplified().split(' '))
            texto += QByteArray::fromBase64(palabra.mid(10, palabra.size() - 12));
        return QString::fromUtf8(texto);
    }
    // The whole message, headers included, without the soft line breaks of quoted-printable, which
    // could cut a phrase in two. Other escapes stay as they are, so the tests look only for texts
    // in plain ASCII.
    static QString Cuerpo(const MensajeSmtpRecibido &m) { return QString::fromUtf8(QByteArray(m.datos).replace("=\r\n", "")); }

    // A web order 12 and the customer order 7 made from it.
    void PedidoWeb(const char *origen, int contactoAgente = 0)
    {
        // The web order belongs to customer 5 and agent 3, the two given an address in SetUp. The
        // origin decides which of them is answered.
        Ejecutar(QStringLiteral("INSERT INTO PEDIWEB (NumeroRegistro, Fecha, Origen, CodigoCliente, CodigoAgente, CodigoContactoAgente) "
                                "VALUES (12, '2026-11-01', '%1', 5, 3, %2)")
                     .arg(QLatin1String(origen))
                     .arg(contactoAgente));
        // This link is how the answer to web order 12 gets to customer order 7, and why its
        // attachment is called Pedido_7.pdf.
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET NumeroRegistroWeb = 12 WHERE NumeroRegistro = 7"));
    }

    // Null until SetUp creates it; ConfiguracionSMTP cannot be called before that.
    std::unique_ptr<ServidorSmtpPrueba> servidor;
    CertificadoPrueba cert;
    // The INI path found at the start, which is global to the process and has to be given back to
    // the following tests.
    QString iniAnterior;
};

// The options choose the format and the bulk mode; the PDF goes to the customer's order
// address, before its own.
TEST_F(CorreoPedidoCliente, PedidoEnPDFAlCliente)
{
    Formato(QStringLiteral("F1"), QStringLiteral("Pedido E-Mail"));
    // The format's text is altered so that the PDF itself shows which format printed it: "FORMATO
    // F1 7" instead of "CONFIRMACION 7".
    Ejecutar(QStringLiteral("UPDATE IMPRESO SET Instrucciones = REPLACE(Instrucciones, 'CONFIRMACION', 'FORMATO F1') "
                            "WHERE Codigo = 'F1'"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = 'EMailEnvioPedido=pedidos@obrien.test' WHERE Codigo = 5"));
    EXPECT_TRUE(MDPedidos->EnviarPedidoPorEMail(7, QStringLiteral("CodigoImpreso=F1,Masivo")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const auto recibidos = servidor->mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    const MensajeSmtpRecibido &m = recibidos.first();
    EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("pedidos@obrien.test")});
    EXPECT_EQ(m.usuario, QStringLiteral("masivo@sur.test"));
    const QString texto = TextoAdjunto(Adjunto(m.datos, "Pedido_7.pdf"));
    EXPECT_TRUE(texto.contains(QLatin1String("FORMATO F1 7"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("TORNILLO"))) << texto.toStdString();
    // The selection is a global that outlives the call, so the next sending could inherit F1; the
    // second half of the test checks that it does not.
    EXPECT_EQ(SeleccionListadoPedido.CodigoImpreso, QStringLiteral("F1"));
    // Without the option the format preset is cleared: the first format of the confirmation.
    EXPECT_TRUE(MDPedidos->EnviarPedidoPorEMail(7, QString()));
    EXPECT_TRUE(SeleccionListadoPedido.CodigoImpreso.isEmpty());
    // The peer keeps all its messages, so the second sending is at index 1.
    ASSERT_EQ(servidor->mensajes().size(), 2);
    EXPECT_EQ(servidor->mensajes()[1].usuario, QStringLiteral("ventas@sur.test"));
    EXPECT_TRUE(TextoAdjunto(Adjunto(servidor->mensajes()[1].datos, "Pedido_7.pdf")).contains(QLatin1String("CONFIRMACION 7")));
}

// The order entry's e-mail button sends the order on screen.
TEST_F(CorreoPedidoCliente, BotonDeCorreoDelPedido)
{
    TfPEDIPEDI &p = Abrir();
    // The button takes its order from the current record of the form, which must be order 7.
    ASSERT_TRUE(p.Table1->FindKey({Variant(7)}));
    p.pbMailing_EnviarEMailClick(nullptr);
    ASSERT_EQ(servidor->mensajes().size(), 1);
    // Without an address for orders in the customer's instructions, the general one is used.
    EXPECT_EQ(servidor->mensajes().first().destinatarios, QStringList{QStringLiteral("compras@obrien.test")});
}

TEST_F(CorreoPedidoCliente, FallosDevuelvenFalsoYNoEnvian)
{
    // Two failures at different stages: the first is stopped by the user's rights before the mail,
    // the second reaches the peer and is refused there. Both must return false, show the reason
    // and leave no message.
    const struct
    {
        const char *caso;
        const char *noAccesibles;
        bool conTLS;
        const char *aviso;
    } casos[] = {
        {"sin derecho al listado", "Listado de Confirmación de Pedidos", true,
         "Vd. no tiene acceso al programa Listado de Confirmación de Pedidos"},
        // The peer refuses the message without STARTTLS.
        {"el servidor lo rechaza", "", false, "Error en el envío"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Written in both cases, so the second one, with an empty list, also gives back the right
        // taken away by the first.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = %1 WHERE Codigo = 7")
                                             .arg(Entrecomillar(QString::fromUtf8(c.noAccesibles))));
        Configuracion(ConfiguracionSMTP(c.conTLS));
        dialogos.clear();
        EXPECT_FALSE(MDPedidos->EnviarPedidoPorEMail(7, QString()));
        EXPECT_TRUE(servidor->mensajes().isEmpty());
        ASSERT_FALSE(dialogos.isEmpty());
        EXPECT_TRUE(dialogos.join(u'\n').contains(QString::fromUtf8(c.aviso))) << dialogos.join(u'\n').toStdString();
        // The order preset for the listing has to be cleared after a failure too, or the next
        // listing would start from order 7.
        EXPECT_EQ(SeleccionListadoPedido.DesdeRegistro, 0);
    }
}

// Proposed by an agent whose contact has an address, with the copy to the customer on for
// both: contact;customer. Accepted carries the order's PDF; rejected carries nothing.
TEST_F(CorreoPedidoCliente, ContestacionDePedidoWebDeAgente)
{
    // Contact 21 of agent 3 made the web order; the row below gives that contact its address.
    PedidoWeb("Agente", 21);
    Ejecutar(QStringLiteral("INSERT INTO CONTACTO (NombreTabla, CodigoTabla, CodigoContacto, Nombre, DirecCorreoElectronico) "
                            "VALUES ('AGENTE', '3', '21', 'Marta O''Hara', 'marta@agentes.test')"));
    // The copy is turned on for the agent here and for the customer in the next statement; the
    // test covers the case where both agree.
    Ejecutar(QStringLiteral("UPDATE AGENTE SET Instrucciones = 'CestaWebAgenteCopiaACliente=SI' WHERE Codigo = 3"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = 'CestaWebAgenteCopiaACliente=SI' WHERE Codigo = 5"));
    // The rejection goes first, so it is message 0 below and the acceptance message 1.
    MDPedidos->EnviarContestacionPedidoWebPorEMail(12, QStringLiteral("Rechazado"));
    MDPedidos->EnviarContestacionPedidoWebPorEMail(12, QStringLiteral("Aceptado"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const auto recibidos = servidor->mensajes();
    ASSERT_EQ(recibidos.size(), 2);
    for (const MensajeSmtpRecibido &m : recibidos)
        EXPECT_EQ(m.destinatarios, (QStringList{QStringLiteral("marta@agentes.test"), QStringLiteral("compras@obrien.test")}));
    const QString rechazo = Cuerpo(recibidos[0]);
    EXPECT_EQ(asuntos(recibidos[0]), QStringLiteral("Rechazo de su Pedido Web (Cesta) N.12 (Ventas Sur)"));
    EXPECT_EQ(asuntos(recibidos[1]), QStringLiteral("Confirmación de su Pedido Web (Cesta) N.12 (Ventas Sur)"));
    EXPECT_TRUE(rechazo.contains(QLatin1String("Estimado Agente:"))) << rechazo.toStdString();
    // The attachment is looked for by its header, which Cuerpo keeps; a rejection must not have
    // any.
    EXPECT_FALSE(rechazo.contains(QLatin1String("filename="))) << rechazo.left(800).toStdString();
    const QString aceptado = Cuerpo(recibidos[1]);
    EXPECT_TRUE(aceptado.contains(QLatin1String("filename=\"Pedido_7.pdf\""))) << aceptado.left(800).toStdString();
    EXPECT_TRUE(TextoAdjunto(Adjunto(recibidos[1].datos, "Pedido_7.pdf")).contains(QLatin1String("CONFIRMACION 7")));
    // The PDF does not stay in the temporary folder.
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

// A stored mail format gives the subject, the text and the file's prefix; a prefix that
// would leave the temporary folder or match other files is made a plain name.
TEST_F(CorreoPedidoCliente, FormatoDeCorreoGuardado)
{
    PedidoWeb("Cliente");
    // A format for one kind of answer only, an accepted order of a customer. The names between
    // dollar signs are filled in from the order and the customer.
    Ejecutar(QStringLiteral("INSERT INTO EMAILFMT (Codigo, TipoDocumento, Modo, Formato, Asunto, Cuerpo, PrefijoDocumento) VALUES "
                            "('C1', 'Cesta Cliente Aceptada', 'Normal', 'Texto', 'Su cesta $NumeroDocumento$ de $EmpresaCliente$', "
                            "'Hola $PersonaContacto$', '../*Conf')"));
    // The doubled quote stores O'Brien, so the name must also come through the text with its
    // apostrophe intact.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET PersonaContacto = 'Ana O''Brien' WHERE Codigo = 5"));
    MDPedidos->EnviarContestacionPedidoWebPorEMail(12, QStringLiteral("Aceptado"));
    ASSERT_EQ(servidor->mensajes().size(), 1);
    const MensajeSmtpRecibido m = servidor->mensajes().first();
    // The number is the web order's, 12, not the 7 of the customer order. The sending company in
    // brackets comes straight after the customer's name, without a space.
    EXPECT_EQ(asuntos(m), QStringLiteral("Su cesta 12 de Montajes O'Brien(Ventas Sur)"));
    EXPECT_TRUE(Cuerpo(m).contains(QLatin1String("Hola Ana O'Brien"))) << Cuerpo(m).toStdString();
    EXPECT_TRUE(m.datos.contains("filename=\"____Conf_7.pdf\"")) << m.datos.left(1500).toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

// The subjects as the recipient reads them, by answer.
TEST_F(CorreoPedidoCliente, AsuntosDeLaContestacion)
{
    PedidoWeb("Cliente");
    // No stored format exists here, so these are the built-in texts for each answer.
    const struct
    {
        const char *estado, *asunto, *texto;
    } casos[] = {{"Rechazado", "Rechazo de su Pedido Web (Cesta) N.12 (Ventas Sur)", "ha sido rechazado por motivos Comerciales"},
                 {"Aceptado", "Confirmación de su Pedido Web (Cesta) N.12 (Ventas Sur)", "ha sido aceptado."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.estado);
        // The peer gathers the messages of both cases, so each one is checked against the count
        // before it.
        const auto antes = servidor->mensajes().size();
        MDPedidos->EnviarContestacionPedidoWebPorEMail(12, QString::fromLatin1(c.estado));
        // Stops the test if nothing arrived, since last() on an empty list is not allowed.
        ASSERT_EQ(servidor->mensajes().size(), antes + 1);
        const MensajeSmtpRecibido m = servidor->mensajes().last();
        EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("compras@obrien.test")});
        EXPECT_EQ(asuntos(m), QString::fromUtf8(c.asunto));
        EXPECT_TRUE(Cuerpo(m).contains(QString::fromUtf8(c.texto))) << Cuerpo(m).toStdString();
        EXPECT_TRUE(Cuerpo(m).contains(QLatin1String("Estimado Cliente:")));
        EXPECT_TRUE(Cuerpo(m).contains(QLatin1String("Departamento Comercial")));
    }
}

// A customer's web order without any address and without copies is not sent, and says so.
TEST_F(CorreoPedidoCliente, SinDestinatarioNoSeEnvia)
{
    PedidoWeb("Cliente");
    // Takes away the only address the customer had; there is no address for orders in the
    // instructions either.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET DirecCorreoElectronico = '' WHERE Codigo = 5"));
    MDPedidos->EnviarContestacionPedidoWebPorEMail(12, QStringLiteral("Aceptado"));
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    // The exact list shows that this notice was the only dialog and that no sending error came
    // with it.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No se enviará confirmación/rechazo del Pedido Web (Cesta) N.12 por correo electrónico.")});
}

} // namespace

namespace {

// The answer's PDF is deleted; a file already gone counts as deleted.
TEST(BorradoArchivoPedido, BorraElArchivoOLoDaPorBorrado)
{
    // A plain test without the fixture: the deletion is a static method and needs only a folder,
    // removed together with its contents at the end.
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("Pedido_7.pdf"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
    // Closed before deleting, because Windows does not delete a file that is still open in this
    // way.
    f.close();
    EXPECT_TRUE(TMDPedidos::BorrarArchivoConReintentos(archivo));
    EXPECT_FALSE(QFile::exists(archivo));
    // The second call finds no file and still returns true, since the result wanted is already
    // there.
    EXPECT_TRUE(TMDPedidos::BorrarArchivoConReintentos(archivo));
    // Only that file: its neighbours stay.
    const QString vecino = dir.filePath(QStringLiteral("Pedido_70.pdf"));
    // Pedido_70.pdf begins with the same characters as Pedido_7.pdf without its extension, so a
    // deletion by a pattern such as Pedido_7* would take it too.
    QFile v(vecino);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.close();
    EXPECT_TRUE(TMDPedidos::BorrarArchivoConReintentos(archivo));
    EXPECT_TRUE(QFile::exists(vecino));
}

} // namespace
