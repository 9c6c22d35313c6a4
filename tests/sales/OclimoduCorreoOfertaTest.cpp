// An offer sent by e-mail: printed to a PDF file through the offer document (minimized, with
// the format of the options), handed to the kernel's mail service and received by the test's
// SMTP peer; the mail service's refusal and a user without the right to the listing answer
// false and send nothing.
#include "DocumentoOfertaPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "tests/support/ServidorSmtpPrueba.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

namespace {

class CorreoOfertas : public DocumentoOfertas
{
protected:
    void SetUp() override
    {
        DocumentoOfertas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Configurar(servidor.puerto());
        Formato(QStringLiteral("OE"), QStringLiteral("OFERTA POR CORREO"), QStringLiteral("Oferta E-Mail"));
        Oferta(1234, 5);
        Linea(1234, 1, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo \"M8\""), 10, 1);
        dialogos.clear();
    }

    // The company's SMTP client on the port, for normal and bulk sending.
    void Configurar(quint16 puerto)
    {
        QStringList lineas;
        for (const QString sufijo : {QString(), QStringLiteral("(Masivo)")})
            lineas << QStringLiteral("ClienteSMTP") + sufijo + QStringLiteral("=Indy")
                   << QStringLiteral("ServidorSMTP") + sufijo + QStringLiteral("=127.0.0.1")
                   << QStringLiteral("PuertoSSL") + sufijo + u'=' + QString::number(puerto)
                   << QStringLiteral("CodigoUsuarioSMTP") + sufijo + QStringLiteral("=ventas@empresa.test");
        TKRMTable *p = ModuloDatos->ParamGenerales;
        if (!p->Active()) p->Open();
        if (p->Eof()) p->Append();
        else p->Edit();
        p->FieldByName(QStringLiteral("CfgCorreoElectronico"))->SetAsString(lineas.join(QStringLiteral("\r\n")));
        p->FieldByName(QStringLiteral("TextoEMailEnvioDocs"))->Clear();
        p->Post();
    }

    // The attachment of a received message, decoded.
    static QByteArray Adjunto(const QByteArray &mensaje)
    {
        static const QRegularExpression re(
            QStringLiteral("filename=\"([^\"]+)\"[^\\r]*\\r\\n(?:[^\\r]+\\r\\n)*\\r\\n([A-Za-z0-9+/=\\r\\n]+)"));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(mensaje));
        return m.hasMatch() ? QByteArray::fromBase64(m.captured(2).toLatin1()) : QByteArray();
    }

    ServidorSmtpPrueba servidor;
};

TEST_F(CorreoOfertas, LaOfertaLlegaAlClienteEnPDFConElFormatoDeLasOpciones)
{
    SeleccionListadoOferta.TipoDocumento = QStringLiteral("Otro");
    EXPECT_TRUE(MDOfertas->EnviarOfertaPorEMail(1234, QStringLiteral("CodigoImpreso=OE,Masivo")))
        << dialogos.join(u'\n').toStdString();
    const auto recibidos = servidor.mensajes();
    ASSERT_EQ(recibidos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(recibidos.first().destinatarios.contains(QStringLiteral("compras@obrien.test")))
        << recibidos.first().destinatarios.join(u' ').toStdString();
    const QString pdf = dir.filePath(QStringLiteral("recibido.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Adjunto(recibidos.first().datos));
    }
    const QString texto = TextosPaginas(pdf).join(u' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("OFERTA POR CORREO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Tornillo \"M8\""))) << texto.toStdString();
    // The options' format and type stay for the next opening; the offer range does not.
    EXPECT_EQ(SeleccionListadoOferta.CodigoImpreso, QStringLiteral("OE"));
    EXPECT_TRUE(SeleccionListadoOferta.TipoDocumento.isEmpty());
    EXPECT_EQ(SeleccionListadoOferta.DesdeOferta, 0);
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) GTEST_SKIP() << "qpdf is needed";
    int codigo = -1;
    Herramienta(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &codigo);
    EXPECT_EQ(codigo, 0);
}

TEST_F(CorreoOfertas, CasosQueNoEnvianNada)
{
    // A server that refuses the message (it asks for STARTTLS, which it cannot offer).
    ServidorSmtpPrueba rechazo(QString(), QString(), true);
    const struct
    {
        const char *caso;
        const char *noAccesibles;
        bool rechaza;
        const char *aviso;  // a message the user is shown
    } casos[] = {
        {"servidor que rechaza", "", true, "Error en el envío del correo electrónico por SMTP"},
        {"sin acceso al listado", "Listado de Documento de Oferta", false,
         "I|Vd. no tiene acceso al programa Listado de Documento de Oferta"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = '%1' WHERE Codigo = 9")
                                             .arg(QLatin1String(c.noAccesibles)));
        Configurar(c.rechaza ? rechazo.puerto() : servidor.puerto());
        dialogos.clear();
        EXPECT_FALSE(MDOfertas->EnviarOfertaPorEMail(1234, QString()));
        EXPECT_TRUE(servidor.mensajes().isEmpty());
        EXPECT_TRUE(rechazo.mensajes().isEmpty());
        EXPECT_TRUE(dialogos.join(u'\n').contains(QString::fromUtf8(c.aviso))) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(SeleccionListadoOferta.DesdeOferta, 0);
    }
}

} // namespace
