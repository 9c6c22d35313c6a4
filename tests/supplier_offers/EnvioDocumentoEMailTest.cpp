// Requests and offers sent by e-mail: the document printed to a PDF file with the supplier's
// e-mail format, handed to the mail service and received by the SMTP peer; the rights, a
// missing document and a missing format send nothing.
#include "DocumentosPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "supplier_offers/EnvioDocumentoEMail.h"
#include "tests/support/ServidorSmtpPrueba.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The fixture runs as user 9 and points the company's mail settings at an SMTP peer on this
// machine. Each format prints a title of its own, so the text of a received PDF tells which format
// was used.
class CorreoDocumentosOferta : public DocumentosOfertas
{
protected:
    void SetUp() override
    {
        DocumentosOfertas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        {
            // The table object lives only in this block and is gone before the statements below
            // write to the same table.
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        // Deleting first lets the insertion work whether or not a user 9 is already there.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre) VALUES (9, 'Compras')"));
        // These two globals outlive the test, so their values are kept for TearDown to put back.
        usuarioAnterior = CodigoUsuarioActual;
        CodigoUsuarioActual = 9;
        retardoAnterior = RetardoGrabacionPDF;
        RetardoGrabacionPDF = 0;
        {
            TKRMTable t;
            t.SetTableName(QStringLiteral("EMAILFMT"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t));
        }
        TKRMTable *p = ModuloDatos->ParamGenerales;
        if (!p->Active()) p->Open();
        // The parameters may have no row yet: one is appended then, and otherwise the existing one
        // is edited.
        if (p->Eof()) p->Append();
        else p->Edit();
        // The settings are one text of name=value lines. The port comes from the running peer, so
        // it cannot be written as a constant.
        p->FieldByName(QStringLiteral("CfgCorreoElectronico"))
            ->SetAsString(QStringLiteral("ClienteSMTP=Indy\r\nServidorSMTP=127.0.0.1\r\nPuertoSSL=%1\r\n"
                                         "CodigoUsuarioSMTP=compras@empresa.test")
                              .arg(servidor.puerto()));
        // Without a message text of the company's the program writes its own.
        p->FieldByName(QStringLiteral("TextoEMailEnvioDocs"))->Clear();
        p->Post();
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET DirecCorreoElectronico = 'ventas@aceros.test' WHERE Codigo = 56"));
        // The title differs from the plain SOLICITUD of format FS, which shows that the supplier's
        // e-mail format was taken.
        FormatoDocumento(QStringLiteral("FSE"), QStringLiteral("Solicitud Oferta"), QStringLiteral("SOLICITUD POR CORREO"));
        for (const char *f : {"FOE", "FOEA", "FOED"})
            FormatoDocumento(QString::fromLatin1(f), QStringLiteral("Oferta Proveedor"),
                             QStringLiteral("FORMATO ") + QString::fromLatin1(f));
        dialogos.clear();
    }
    void TearDown() override
    {
        CodigoUsuarioActual = usuarioAnterior;
        RetardoGrabacionPDF = retardoAnterior;
        DocumentosOfertas::TearDown();
    }

    // The apostrophe in the name and the double quotes in the address are deliberate: the first
    // test looks for both, unchanged, in the printed PDF.
    void Solicitud(int numero, int proveedor = 56)
    {
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, Direccion, EstadoGlobal) "
                                "VALUES (%1, '2025-03-10', %2, 'Aceros O''Neil', 'Calle \"Mayor\" 1', 'Pendiente')")
                     .arg(numero)
                     .arg(proveedor));
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, Cantidad, Estado) "
                                "VALUES (%1, 1, 'T-8', 'Tornillo M8', 100, 'Pendiente')")
                     .arg(numero));
    }
    // Inserts one line for each state given, numbered from 1. The header's state is not derived
    // from the lines, so a caller must pass a consistent pair.
    void Oferta(int numero, const QString &estado, const QStringList &estadosLineas)
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, Nombre, EstadoGlobal) "
                                "VALUES (%1, '2025-03-10', 56, 'Aceros', '%2')")
                     .arg(numero)
                     .arg(estado));
        int linea = 0;
        for (const QString &e : estadosLineas)
            Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Estado) "
                                    "VALUES (%1, %2, 'T-8', 'Tornillo M8', 100, '%3')")
                         .arg(numero)
                         .arg(++linea)
                         .arg(e));
    }
    // Replaces the whole text, so keys from an earlier call are lost; a test that needs several
    // passes them together.
    void Instrucciones(const QString &texto)
    {
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Instrucciones = ") + Entrecomillar(texto) + QStringLiteral(" WHERE Codigo = 56"));
    }

    // The attachment of a received message, decoded, and its name.
    static QByteArray Adjunto(const QByteArray &mensaje, QString &nombre)
    {
        // From the file name the pattern skips the remaining part's headers up to the blank line,
        // then takes the run of base64 characters and line breaks. The run ends at the first other
        // character, such as the dash that opens a MIME boundary.
        static const QRegularExpression re(QStringLiteral("filename=\"([^\"]+)\"[^\\r]*\\r\\n(?:[^\\r]+\\r\\n)*\\r\\n([A-Za-z0-9+/=\\r\\n]+)"));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(mensaje));
        if (!m.hasMatch()) return QByteArray();
        nombre = m.captured(1);
        // The decoder ignores characters outside the base64 alphabet, so the line breaks in the
        // captured text do no harm.
        return QByteArray::fromBase64(m.captured(2).toLatin1());
    }
    // The received attachment written to a file of the test's folder.
    QString GuardarAdjunto(int mensaje, QString &nombre)
    {
        const auto recibidos = servidor.mensajes();
        if (mensaje >= recibidos.size()) return QString();
        const QString ruta = dir.filePath(QStringLiteral("recibido%1.pdf").arg(mensaje));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) return QString();
        f.write(Adjunto(recibidos.at(mensaje).datos, nombre));
        return ruta;
    }
    // A program that does not start or finish within 30 seconds gives an empty text and leaves
    // codigo as it was, so the caller should start it with a value that means failure.
    static QString Herramienta(const QString &programa, const QStringList &argumentos, int *codigo = nullptr)
    {
        QProcess p;
        p.start(programa, argumentos);
        if (!p.waitForFinished(30000)) return QString();
        if (codigo) *codigo = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Built with the fixture, of which each test gets a new one, so the count of messages starts
    // at zero and the port is known in SetUp.
    ServidorSmtpPrueba servidor;
    int usuarioAnterior = 0;
    int retardoAnterior = 0;
};

TEST_F(CorreoDocumentosOferta, SolicitudEnviadaComoPdfQueSeLeeYPasaLaComprobacion)
{
    Solicitud(1234);
    Instrucciones(QStringLiteral("ImpresoSolicitudProveedorEMail=FSE"));
    EnviarSolicitudPorEMail(1234);
    // Fatal because the next line takes the first message; the recorded dialogs are shown since
    // they may tell why nothing was sent.
    ASSERT_EQ(servidor.mensajes().size(), 1) << dialogos.join(u'\n').toStdString();
    const MensajeSmtpRecibido m = servidor.mensajes().first();
    EXPECT_TRUE(m.destinatarios.contains(QStringLiteral("ventas@aceros.test")));
    // The block's type, number and date reach the default text (quoted-printable: its soft
    // line breaks go first).
    EXPECT_TRUE(QByteArray(m.datos).replace("=\r\n", "").contains("Nuestro Documento de Solicitud de Oferta N.1234 de Fecha 10/03/2025"))
        << m.datos.left(900).toStdString();
    QString nombre;
    const QString pdf = GuardarAdjunto(0, nombre);
    // The attachment is named after the document's type and number, unlike the temporary file,
    // whose name the next test checks.
    EXPECT_EQ(nombre, QStringLiteral("Solicitud_Oferta_1234.pdf"));
    // The checks on the message and its attachment's name have run by now; without the tools only
    // the rest is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "pdftotext and qpdf are needed";
    const QString texto = Herramienta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("SOLICITUD POR CORREO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1234")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Aceros O'Neil")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Calle \"Mayor\" 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Tornillo M8")));
    // Starts at -1 so that a qpdf that did not run is not taken for the 0 it returns when it finds
    // neither errors nor warnings.
    int codigo = -1;
    Herramienta(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &codigo);
    EXPECT_EQ(codigo, 0);
    // The mail service deleted the sent file; no preset is left for the next opening.
    EXPECT_TRUE(QDir(CarpetaTemporal).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    EXPECT_EQ(ListarDesdeSolicitud, 0);
}

TEST_F(CorreoDocumentosOferta, ElArchivoTemporalSeNombraPorIdentificadorYNumero)
{
    // Without an address the mail service asks for one; an empty answer sends nothing and the
    // printed file stays where the sender wrote it.
    Solicitud(1234);
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET DirecCorreoElectronico = '' WHERE Codigo = 56"));
    // The empty text answers the request for an address, which is checked at the end.
    respuestas = {QString()};
    EnviarSolicitudPorEMail(1234);
    EXPECT_TRUE(servidor.mensajes().isEmpty());
    const QStringList archivos = QDir(CarpetaTemporal).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(archivos.size(), 1) << dialogos.join(u'\n').toStdString();
    // A GUID in 8-4-4-4-12 form, an underscore and the document's number: the GUID keeps two sends
    // of the same document from sharing a file.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}_1234\\.pdf$"))
                    .match(archivos.first())
                    .hasMatch())
        << archivos.first().toStdString();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("P|Introduzca la dirección de Correo Electrónico:")))
        << dialogos.join(u'\n').toStdString();
}

TEST_F(CorreoDocumentosOferta, FormatoDeLaOfertaSegunSuEstado)
{
    Instrucciones(QStringLiteral("ImpresoOfertaProveedorEMail=FOE\r\nImpresoOfertaProveedorEMailAceptada=FOEA\r\n"
                                 "ImpresoOfertaProveedorEMailDenegada=FOED"));
    struct Caso
    {
        int numero;
        const char *estado;
        QStringList lineas;
        const char *formato;
    };
    // A resolved offer with all its lines accepted takes the format for accepted ones, one denied
    // line is enough for the denied format, and an offer still in Ofertada takes the plain one.
    const Caso casos[] = {
        {1, "Resuelta", {"Aceptada", "Aceptada"}, "FORMATO FOEA"},
        {2, "Resuelta", {"Aceptada", "Denegada"}, "FORMATO FOED"},
        {3, "Ofertada", {"Ofertada"}, "FORMATO FOE"},
    };
    int enviados = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.formato);
        Oferta(c.numero, QString::fromLatin1(c.estado), c.lineas);
        EnviarOfertaPorEMail(c.numero);
        // The peer keeps earlier messages, so the expected count grows by one per case and the
        // newest is at enviados - 1.
        ASSERT_EQ(servidor.mensajes().size(), ++enviados) << dialogos.join(u'\n').toStdString();
        QString nombre;
        const QString pdf = GuardarAdjunto(enviados - 1, nombre);
        EXPECT_EQ(nombre, QStringLiteral("Oferta_%1.pdf").arg(c.numero));
        EXPECT_TRUE(TextoPdf(pdf).contains(QString::fromLatin1(c.formato))) << TextoPdf(pdf).toStdString();
        // The suffix is global; left set, it would carry over to the format chosen for the next
        // offer.
        EXPECT_TRUE(SufijoImpresoOferta.isEmpty());
    }
    // An empty value prints with the dialog's format.
    Instrucciones(QStringLiteral("ImpresoOfertaProveedorEMail="));
    // Offer 3 is sent again, now as the fourth message. OFERTA 3 is the title of format FO
    // followed by the number, which the FORMATO titles could not produce.
    EnviarOfertaPorEMail(3);
    ASSERT_EQ(servidor.mensajes().size(), ++enviados);
    QString nombre;
    EXPECT_TRUE(TextoPdf(GuardarAdjunto(enviados - 1, nombre)).contains(QStringLiteral("OFERTA 3")));
}

TEST_F(CorreoDocumentosOferta, SinDerechoDocumentoOFormatoNoSeEnviaNada)
{
    Solicitud(1234);
    struct Caso
    {
        const char *nombre;
        std::function<void()> preparar;
        int numero;
        QString aviso;
    };
    // The order matters: the first case takes the right away from user 9, the second gives it back
    // and asks for a request that does not exist, and the third needs the right in order to reach
    // the missing format.
    const Caso casos[] = {
        {"sin derecho",
         [this] {
             nucleo->DatabaseGeneral->Execute(QStringLiteral(
                 "UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Documento de Oferta a Proveedor' WHERE Codigo = 9"));
         },
         1234, QStringLiteral("I|Vd. no tiene acceso al programa Listado de Documento de Oferta a Proveedor")},
        {"solicitud inexistente",
         [this] { nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = '' WHERE Codigo = 9")); },
         999, QString()},
        {"formato del proveedor inexistente", [this] { Instrucciones(QStringLiteral("ImpresoSolicitudProveedorEMail=NOEXISTE")); },
         1234, QStringLiteral("A|¡No existe el formato del Impreso!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        // Cleared after the preparation, so the warning looked for comes from this sending.
        dialogos.clear();
        EnviarSolicitudPorEMail(c.numero);
        EXPECT_TRUE(servidor.mensajes().isEmpty());
        // Nothing may be printed either: no job reaches the printer and no PDF is left in the
        // temporary folder.
        EXPECT_TRUE(trabajos.empty());
        EXPECT_TRUE(QDir(CarpetaTemporal).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
        // An empty aviso means that the case expects no particular message, so none is checked.
        if (!c.aviso.isEmpty()) EXPECT_TRUE(dialogos.contains(c.aviso)) << dialogos.join(u'\n').toStdString();
        // The preset must be back at 0 after a refused sending too, or the next listing would open
        // on this request.
        EXPECT_EQ(ListarDesdeSolicitud, 0);
    }
}

} // namespace
