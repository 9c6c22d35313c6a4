// Payslips e-mailed to the operator through the test's SMTP peer (TLS on 127.0.0.1, with the
// company's certificate): the listing opened by class prints the PDF, which is signed, kept and
// attached as the company asks, and the temporary files go.
#include "ListadoNominasPrueba.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/IniFile.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorSmtpPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Drives EnviarNominaPorEMail from end to end and judges it by what it leaves outside: messages at
// the SMTP peer, rows in BLOBTAB, files in the temporary folder and recorded dialogs. SetUp builds
// a private world of user 9, folders, certificate, INI file, server and mail settings, and
// replaces several process-wide variables that TearDown puts back. The tests change parameters by
// SQL, reload the data module, call Enviar and then read the received message through Adjuntos,
// Adjunto and Firmado. Order matters in SetUp: the certificate comes before the server, and the
// server before the mail settings, which hold its port.
class CorreoNominas : public ListadoNominas
{
protected:
    // Leaves operator 7 with an address and a payslip for May 2024, operator 8 with neither, mail
    // through the direct client and no signing. The tests start from this state and change just
    // what they need.
    void SetUp() override
    {
        ListadoNominas::SetUp();
        // A skip or fatal failure in the base SetUp returns from that method alone, so without
        // this check the lines below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // These tables are opened through the kernel before SQL counts rows in BLOBTAB. Each table
        // object ends with its turn of the loop, so none stays open during the test.
        for (const char *t : {"EMAILFMT", "BLOBTAB"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            nucleo->AperturaTablaOK(&tabla);
        }
        {
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        // Deleting first leaves exactly one row with code 9, with no denied programs, even if an
        // earlier run left its own behind. USUARIO is reached through the general database, not
        // through Ejecutar like the company's parameters.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
        nucleo->DatabaseGeneral->Execute(
            QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Nóminas', '')"));
        usuarioAnterior = CodigoUsuarioActual;
        // The sending code sees user 9 as the current one, so a test can deny a program by
        // changing that row.
        CodigoUsuarioActual = 9;
        RegistrarClaseFormulario<TfNOMILNOM>(QStringLiteral("TfNOMILNOM"));

        // The old values are kept before the globals change. The folder is private to the test, so
        // any file that Temporales finds there comes from the sending under test.
        carpetaAnterior = CarpetaTemporal;
        retardoAnterior = RetardoGrabacionPDF;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        ASSERT_TRUE(QDir().mkpath(CarpetaTemporal));
        RetardoGrabacionPDF = 0;

        // Set before the first CifrarSecreto call below, with a key file inside the test's own
        // folder, so no key file elsewhere is named while the test runs.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("clave.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("cert")));
        cert = CrearCertificadoPrueba(dir.filePath(QStringLiteral("cert")), QStringLiteral("localhost"), QStringLiteral("secreta"));
        iniAnterior = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("CORREO.INI"));
        // The unnamed QFile creates an empty file and closes it at the end of the statement,
        // before TIniFile opens the same path.
        QFile(ArchivoINI).open(QIODevice::WriteOnly);
        {
            TIniFile ini(ArchivoINI);
            // The certificate that the server presents is also given as the CA file, which lets
            // the client verify the TLS peer without any outside authority. The PKCS#12 file and
            // its encrypted password go in the user's own section instead.
            ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("ArchivoCACorreoElectronico"), cert.archivoCertificado);
            ini.WriteString(Seccion(), QStringLiteral("ArchivoCertificadoFirmaElectronica"), cert.archivoPkcs12);
            ini.WriteString(Seccion(), QStringLiteral("ClaveCertificadoFirmaElectronica"), CifrarSecreto(cert.clavePkcs12));
        }
        // Must exist before ConfiguracionCorreo runs, because that method asks it for its port.
        servidor = std::make_unique<ServidorSmtpPrueba>(cert.archivoClave, cert.archivoCertificado, true);
        ConfiguracionCorreo(true);
        // Blank mode and blank thumbprint: payslips go out unsigned until a test sets the
        // thumbprint.
        ParametroGeneral(QStringLiteral("ModoAplicHuellaDigital"), QString());
        ParametroGeneral(QStringLiteral("HuellaDigitalCertificado"), QString());

        // The apostrophe in the name also takes the sending through text that needs quoting in
        // SQL.
        Persona(7, QStringLiteral("Ana O'Brien"), Fila({{"DirecCorreoElectronico", "'ana@taller.test'"}}));
        Persona(8, QStringLiteral("Luis Sin Correo"));
        Nomina(7, 2024, 5, QStringLiteral("1"), Fila({{"TotalDevengado", "1250.75"}, {"Liquido", "1069.25"}}));
        Linea(7, 2024, 5, QStringLiteral("1"), 1, QStringLiteral("Salario Base"), "1250.75", Fila({{"ConceptoSalarial", "'SI'"}}));
        // The rows above were written by SQL, so the data module has to read them again before a
        // test uses it.
        Releer(*MDNominas);
        // Anything recorded while preparing is dropped, so that later checks on dialogs see just
        // the test's own.
        dialogos.clear();
    }

    // Stops the server first and leaves the base TearDown for last, once the globals are back.
    void TearDown() override
    {
        servidor.reset();
        ArchivoINI = iniAnterior;
        ArchivoClaveSecretos.clear();
        CarpetaTemporal = carpetaAnterior;
        RetardoGrabacionPDF = retardoAnterior;
        // An empty factory takes the place of whatever is registered. This also drops the lambda
        // of PreseleccionDelListado, which refers to a local list, when a failed ASSERT ends that
        // test early.
        RegistrarClaseFormulario(QStringLiteral("TfNOMILNOM"), TFabricaFormulario());
        CodigoUsuarioActual = usuarioAnterior;
        ListadoNominas::TearDown();
    }

    // The INI section of the Windows user: the fixed word, a space and the user's name. SetUp
    // writes the signing certificate there.
    static QString Seccion() { return QStringLiteral("Configuración ") + GetNombreUsuarioWindows(); }

    // Writes one general parameter and refreshes the module's table, which would otherwise still
    // show the old value. The value is quoted as a literal, but the column goes into the SQL as it
    // is, so it must be a plain column name. Both are replaced in one arg call, so a "%1" inside
    // the value stays as text.
    void ParametroGeneral(const QString &columna, const QString &valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET %1 = %2").arg(columna, nominas::Literal(valor)));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // Rewrites the whole mail configuration, for the direct client (true) or Outlook (false).
    // Needs a running server.
    void ConfiguracionCorreo(bool indy)
    {
        QStringList lineas;
        // Each key is written twice, plain and with the "(Masivo)" suffix, as in PuertoSSL and
        // PuertoSSL(Masivo), so both sets of settings lead to the test's server.
        for (const QString &sufijo : {QString(), QStringLiteral("(Masivo)")}) {
            lineas << QStringLiteral("ClienteSMTP%1=%2").arg(sufijo, indy ? QStringLiteral("Indy") : QStringLiteral("Outlook"))
                   << QStringLiteral("ServidorSMTP%1=127.0.0.1").arg(sufijo)
                   << QStringLiteral("CodigoUsuarioSMTP%1=nominas@taller.test").arg(sufijo)
                   << QStringLiteral("ClaveAccesoSMTP%1=").arg(sufijo) + CifrarSecreto(QStringLiteral("secreta"))
                   << QStringLiteral("PuertoSSL%1=").arg(sufijo) + QString::number(servidor->puerto())
                   << QStringLiteral("NivelSeguridad%1=TLSv1.2").arg(sufijo);
        }
        ParametroGeneral(QStringLiteral("CfgCorreoElectronico"), lineas.join(QStringLiteral("\r\n")));
    }

    // The attachments' names of a received message.
    static QStringList Adjuntos(const MensajeSmtpRecibido &m)
    {
        QStringList nombres;
        for (qsizetype i = m.datos.indexOf("filename=\""); i >= 0; i = m.datos.indexOf("filename=\"", i + 1)) {
            // The marker filename=" is 10 characters long, so the name starts there and runs up to
            // the next quote.
            const qsizetype inicio = i + 10;
            nombres << QString::fromUtf8(m.datos.mid(inicio, m.datos.indexOf('"', inicio) - inicio));
        }
        return nombres;
    }
    // Decodes the first attachment: its body starts after the blank line that ends the part's
    // headers and stops at the line break before the next boundary. Returns an empty array when
    // one of those marks is missing, which then fails the "%PDF" check. The line breaks inside the
    // Base64 text are skipped by fromBase64.
    static QByteArray Adjunto(const MensajeSmtpRecibido &m)
    {
        const qsizetype cabecera = m.datos.indexOf("filename=\"");
        if (cabecera < 0) return {};
        const qsizetype inicio = m.datos.indexOf("\r\n\r\n", cabecera);
        const qsizetype fin = m.datos.indexOf("\r\n--", inicio);
        if (inicio < 0 || fin < 0) return {};
        return QByteArray::fromBase64(m.datos.mid(inicio + 4, fin - inicio - 4));
    }
    // Whether pdfsig finds a signature (the PDF's own signature marks without the tool).
    bool Firmado(const QByteArray &pdf)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfsig")).isEmpty())
            return pdf.contains("/ByteRange") && pdf.contains("/Sig");
        // Written beside the temporary folder, not in it, so that this copy never shows up in
        // Temporales. Opening for writing truncates it, so nothing remains of a PDF checked
        // before.
        const QString archivo = dir.filePath(QStringLiteral("recibido.pdf"));
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(pdf);
        f.close();
        QProcess pdfsig;
        pdfsig.start(QStringLiteral("pdfsig"), {archivo});
        // If the tool takes more than 30 seconds, the output read so far decides, and without
        // "Signature #1" the answer is false.
        pdfsig.waitForFinished(30000);
        return QString::fromUtf8(pdfsig.readAllStandardOutput()).contains(QLatin1String("Signature #1"));
    }
    // Hidden files count too, so a leftover with a dotted name is also noticed; subfolders are not
    // listed.
    QStringList Temporales() const { return QDir(CarpetaTemporal).entryList(QDir::Files | QDir::Hidden); }
    QString Dialogos() const { return dialogos.join(u'\n'); }
    // Options are separated by commas. With none the payslip is really sent; "No Enviar" goes
    // through the printing but sends no message.
    bool Enviar(int operario, int ano, int mes, const QString &tipo, const QString &opciones = QString())
    {
        return MDNominas->EnviarNominaPorEMail(operario, ano, mes, tipo, opciones);
    }

    // Held by pointer because it can be built only once SetUp has the certificate's files.
    std::unique_ptr<ServidorSmtpPrueba> servidor;
    CertificadoPrueba cert;
    QString iniAnterior, carpetaAnterior;
    int retardoAnterior = 0, usuarioAnterior = 0;
};

INSTANTIATE_TEST_SUITE_P(Motores, CorreoNominas, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace

TEST_P(CorreoNominas, NominaDelMesAlOperario)
{
    // These two are ASSERTs because first() below needs a message to exist.
    ASSERT_TRUE(Enviar(7, 2024, 5, QStringLiteral("1"))) << Dialogos().toStdString();
    ASSERT_EQ(servidor->mensajes().size(), 1) << Dialogos().toStdString();
    const MensajeSmtpRecibido m = servidor->mensajes().first();
    EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("ana@taller.test")});
    const QStringList adjuntos = Adjuntos(m);
    ASSERT_EQ(adjuntos.size(), 1);
    // The mail service names the attachment after the document.
    EXPECT_EQ(adjuntos[0], QStringLiteral("Nomina_Ope.7_Mes.Mayo_Año.2024_1.pdf"));
    EXPECT_TRUE(Adjunto(m).startsWith("%PDF"));
    EXPECT_FALSE(Firmado(Adjunto(m)));
    // No question, no stored copy without the parameter, nothing left behind.
    for (const QString &d : dialogos) EXPECT_FALSE(d.contains(QLatin1String("Introduzca"))) << d.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")).toInt(), 0);
    EXPECT_TRUE(Temporales().isEmpty()) << Temporales().join(u' ').toStdString();
    // The presets are a global that the listing reads on opening; they must be empty again, or the
    // next listing would start with this payslip's filters.
    EXPECT_TRUE(PreseleccionListadoNominas.TipoNomina.isEmpty());
}

TEST_P(CorreoNominas, NoEnviarGuardaElPDF)
{
    // Storing in the database does not depend on sending: the PDF is kept even with "No Enviar".
    Ejecutar(QStringLiteral("UPDATE PARANOMI SET GuardarNominaPDFEMailBD = 'SI'"));
    Releer(*MDNominas);
    ASSERT_TRUE(Enviar(7, 2024, 5, QStringLiteral("1"), QStringLiteral("No Enviar"))) << Dialogos().toStdString();
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    // The key joins operator, year, month and kind with bars, so payslip 7, 2024, 5, "1" is kept
    // under 7|2024|5|1.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE NombreTabla = 'NOMINA' AND ClaveTabla = '7|2024|5|1' "
                                   "AND IdObjeto = 'PDFEMail'"))
                  .toInt(),
              1);
    EXPECT_TRUE(Temporales().isEmpty()) << Temporales().join(u' ').toStdString();
}

TEST_P(CorreoNominas, SinDireccionSinDerechoYFirma)
{
    // No address: asked only with the direct client; an empty answer stops.
    EXPECT_FALSE(Enviar(8, 2024, 5, QStringLiteral("1")));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("P|Introduzca la dirección de Correo Electrónico:"))) << Dialogos().toStdString();
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    EXPECT_TRUE(Temporales().isEmpty());
    ConfiguracionCorreo(false);
    dialogos.clear();
    // Operator 8 needs a payslip now, because this time the call is expected to get past the
    // address and print.
    Nomina(8, 2024, 5, QStringLiteral("1"));
    EXPECT_TRUE(Enviar(8, 2024, 5, QStringLiteral("1"), QStringLiteral("No Enviar"))) << Dialogos().toStdString();
    EXPECT_FALSE(Dialogos().contains(QLatin1String("Introduzca"))) << Dialogos().toStdString();
    // Back to the direct client, since the cases below count messages at the server.
    ConfiguracionCorreo(true);

    // The listing denied: false, no PDF.
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Nóminas' WHERE Codigo = 9"));
    EXPECT_FALSE(Enviar(7, 2024, 5, QStringLiteral("1")));
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    EXPECT_TRUE(Temporales().isEmpty());
    // The right is given back before the signing cases, which need the listing to open.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = '' WHERE Codigo = 9"));

    // Signed by the list of signed documents.
    const struct
    {
        const char *modo;
        // A list without Nomina leaves the PDF unsigned, a list with it signs, and an empty list
        // signs as well: blank means no restriction, not "nothing".
        bool firmado;
    } casos[] = {{"Albaran,Factura", false}, {"Factura,Nomina", true}, {"", true}};
    ParametroGeneral(QStringLiteral("HuellaDigitalCertificado"), cert.huellaSha1);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        ParametroGeneral(QStringLiteral("ModoAplicHuellaDigital"), QString::fromLatin1(c.modo));
        // The server keeps the messages of earlier turns, so each turn compares with the count
        // before it and looks at the last message.
        const auto antes = servidor->mensajes().size();
        ASSERT_TRUE(Enviar(7, 2024, 5, QStringLiteral("1"))) << Dialogos().toStdString();
        ASSERT_EQ(servidor->mensajes().size(), antes + 1);
        EXPECT_EQ(Firmado(Adjunto(servidor->mensajes().last())), c.firmado);
        EXPECT_TRUE(Temporales().isEmpty()) << Temporales().join(u' ').toStdString();
    }
    // A signature that fails: told by the signing service, nothing sent or kept.
    ParametroGeneral(QStringLiteral("HuellaDigitalCertificado"), QStringLiteral("0011223344556677889900112233445566778899"));
    // Storing is switched on so that the empty BLOBTAB below means something: a copy was asked
    // for, and the failed signature prevented it. The mode is still the empty list of the last
    // case, so signing applies.
    Ejecutar(QStringLiteral("UPDATE PARANOMI SET GuardarNominaPDFEMailBD = 'SI'"));
    Releer(*MDNominas);
    const auto antes = servidor->mensajes().size();
    dialogos.clear();
    EXPECT_FALSE(Enviar(7, 2024, 5, QStringLiteral("1")));
    EXPECT_EQ(servidor->mensajes().size(), antes);
    EXPECT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")).toInt(), 0);
    EXPECT_TRUE(Temporales().isEmpty()) << Temporales().join(u' ').toStdString();
}

// The listing's presets: a year for arrears (no month in the names), the settled month for a
// settlement, none for a settled month that is no "year;month"; odd characters of the kind
// stay out of the file name.
TEST_P(CorreoNominas, PreseleccionDelListado)
{
    QList<TPreseleccionListadoNominas> vistas;
    // The presets are copied at the moment the form is created, because sending clears them before
    // Enviar returns. The real form is still built, so the listing works as usual.
    RegistrarClaseFormulario(QStringLiteral("TfNOMILNOM"), [&vistas](QObject *Owner) -> QWidget * {
        vistas << PreseleccionListadoNominas;
        return new TfNOMILNOM(Owner);
    });
    Nomina(7, 2023, 12, QStringLiteral("Atrasos"), Fila({{"TotalDevengado", "181.5"}, {"Liquido", "181.5"}}));
    Nomina(7, 2024, 5, QStringLiteral("Finiquito1"), Fila({{"NominaFiniquitada", "'2024;4'"}}));
    Nomina(7, 2024, 6, QStringLiteral("Finiquito1"), Fila({{"NominaFiniquitada", "'2024'"}}));
    // Apostrophe, slash, backslash and double quote: the first needs care in SQL, the others in a
    // file name.
    Nomina(7, 2024, 5, QStringLiteral("O'1/\\\"x"));
    Enviar(7, 2023, 12, QStringLiteral("Atrasos"), QStringLiteral("No Enviar,CodigoImpreso=NOMINA,TipoDocumento=Nomina"));
    Enviar(7, 2024, 5, QStringLiteral("Finiquito1"), QStringLiteral("No Enviar"));
    Enviar(7, 2024, 6, QStringLiteral("Finiquito1"), QStringLiteral("No Enviar"));
    Enviar(7, 2024, 5, QStringLiteral("O'1/\\\"x"), QStringLiteral("No Enviar"));
    // One entry per call shows that the four openings reached the factory, and makes the indexes
    // below valid.
    ASSERT_EQ(vistas.size(), 4) << Dialogos().toStdString();
    // The payslip is of December, but arrears span the whole year, from 1 January to 31 December
    // 2023.
    EXPECT_EQ(vistas[0].DesdeFecha, QStringLiteral("1/1/2023"));
    EXPECT_EQ(vistas[0].HastaFecha, QStringLiteral("31/12/2023"));
    EXPECT_EQ(vistas[0].FechaNomina, QStringLiteral("31/12/2023"));
    EXPECT_EQ(vistas[0].CodigoImpreso, QStringLiteral("NOMINA"));
    EXPECT_EQ(vistas[0].TipoDocumento, QStringLiteral("Nomina"));
    EXPECT_EQ(vistas[0].DesdeOperario, 7);
    // Upper ends wide enough to leave sections and contribution groups unfiltered, so the operator
    // narrows the listing.
    EXPECT_EQ(vistas[0].HastaSeccion, QStringLiteral("zzz"));
    EXPECT_EQ(vistas[0].HastaGrupoCotizacion, 99);
    // "2024;4" gives 1 April 2024 for both ends, although the payslip itself is of May.
    EXPECT_EQ(vistas[1].DesdeFecha, QStringLiteral("1/4/2024"));
    EXPECT_EQ(vistas[1].HastaFecha, QStringLiteral("1/4/2024"));
    EXPECT_EQ(vistas[1].TipoNomina, QStringLiteral("Finiquito1"));
    EXPECT_TRUE(vistas[2].DesdeFecha.isEmpty());
    EXPECT_EQ(vistas[3].DesdeFecha, QStringLiteral("1/5/2024"));
    EXPECT_TRUE(Temporales().isEmpty()) << Temporales().join(u' ').toStdString();

    // The names of the sent arrears payslip and of an odd kind.
    RegistrarClaseFormulario<TfNOMILNOM>(QStringLiteral("TfNOMILNOM"));
    ASSERT_TRUE(Enviar(7, 2023, 12, QStringLiteral("Atrasos"))) << Dialogos().toStdString();
    // Exactly one message also proves that the four "No Enviar" calls above sent nothing.
    ASSERT_EQ(servidor->mensajes().size(), 1);
    const QStringList adjuntos = Adjuntos(servidor->mensajes().last());
    ASSERT_EQ(adjuntos.size(), 1);
    // The kind stands where "Mes." and the month's name would be, and again at the end as in any
    // payslip's name.
    EXPECT_EQ(adjuntos[0], QStringLiteral("Nomina_Ope.7_Atrasos_Año.2023_Atrasos.pdf"));
}
