// Invoices and delivery notes by e-mail through the test's SMTP peer: the invoice printed by
// its listing into a PDF (a reprint watermarked "DUPLICADO"), signed when the company signs
// invoices, kept in the database when asked, mailed in the mode and format of the options;
// or uploaded to the document platform (played by an HTTP server on 127.0.0.1); the failures
// that send nothing and answer false; the Facturae written, signed and mailed.
#include "CorreoFacturasPrueba.h"

namespace {

// A reprint carries the watermark "DUPLICADO", the first sending does not; the caller's road
// marks the invoice sent once it went out; nothing stays in the temporary folder.
TEST_F(CorreoFacturas, FacturaAlClienteYDuplicado)
{
    const struct
    {
        const char *enviada;
        bool duplicado;
    } casos[] = {{"NO", false}, {"", false}, {"SI", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.enviada);
        Ejecutar(QStringLiteral("UPDATE FACTURA SET EnviadaEMail = %1 WHERE NumeroFactura = 120001").arg(Entrecomillar(c.enviada)));
        const auto antes = servidor->mensajes().size();
        EXPECT_TRUE(MDFacturacion->EnviarFacturaPorEMail(120001, QString())) << Dialogos().toStdString();
        EXPECT_TRUE(dialogos.isEmpty()) << Dialogos().toStdString();
        ASSERT_EQ(servidor->mensajes().size(), antes + 1);
        const MensajeSmtpRecibido m = servidor->mensajes().last();
        EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("compras@hierros.test")});
        EXPECT_EQ(m.usuario, QStringLiteral("ventas@sur.test"));
        const QString texto = Texto(Adjunto(m, "Factura_120001.pdf"));
        if (texto.isEmpty()) GTEST_SKIP() << "pdftotext and qpdf are needed";
        EXPECT_TRUE(texto.contains(QLatin1String("FACTURA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QLatin1String("120001"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QLatin1String("TORNILLO"))) << texto.toStdString();
        EXPECT_EQ(texto.contains(QLatin1String("DUPLICADO")), c.duplicado) << texto.toStdString();
        // The operation itself leaves the flag as it was.
        EXPECT_EQ(Enviada(120001), QString::fromLatin1(c.enviada));
        EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    }
    EXPECT_TRUE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QString()));
    EXPECT_EQ(Enviada(120001), QStringLiteral("SI"));
    // The listing's presets are left reset for the user's next opening.
    EXPECT_EQ(ListadoFacturasDesdeFactura, 0);
    EXPECT_TRUE(ListadoFacturasOpciones.isEmpty());
}

// A sent invoice whose mark cannot be written: the message has gone, the failure is told with
// its reason and the caller's unit of work ends without its changes.
TEST_F(CorreoFacturas, MarcaNoEscritaTrasElEnvioFallaLaUnidad)
{
    // Only the mark is refused: another invoice holds the one value a unique index admits.
    Factura(120002, {QStringLiteral("EnviadaEMail = 'SI'")});
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX FACTURA_EnviadaUnica ON FACTURA (EnviadaEMail)"));
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    Ejecutar(QStringLiteral("UPDATE FACTURA SET TotalFactura = 100.50 WHERE NumeroFactura = 120001"));
    EXPECT_FALSE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QString()));
    EXPECT_EQ(servidor->mensajes().size(), 1);
    ASSERT_EQ(dialogos.size(), 1) << Dialogos().toStdString();
    EXPECT_TRUE(dialogos[0].startsWith(
        QStringLiteral("A|La Factura N.120001 ha sido enviada pero no ha podido marcarse como enviada. Motivo: ")))
        << Dialogos().toStdString();
    EXPECT_FALSE(dialogos[0].section(QStringLiteral("Motivo: "), 1).trimmed().isEmpty()) << Dialogos().toStdString();
    EXPECT_TRUE(ErrorEnTransaccion);
    EXPECT_FALSE(nucleo->IntentarFinalizarTransaccionOK());
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(Enviada(120001), QStringLiteral("NO"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TotalFactura FROM FACTURA WHERE NumeroFactura = 120001")).toDouble(), 121);
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

// The options choose the bulk mode, the format and the document type of the listing; option
// values with quotes reach no statement unquoted.
TEST_F(CorreoFacturas, OpcionesDeModoFormatoYTipo)
{
    EXPECT_TRUE(MDFacturacion->EnviarFacturaPorEMail(120001, QStringLiteral("Masivo,CodigoImpreso=FAC2,TipoDocumento=Copia")))
        << Dialogos().toStdString();
    ASSERT_EQ(servidor->mensajes().size(), 1);
    EXPECT_EQ(servidor->mensajes().first().usuario, QStringLiteral("masivo@sur.test"));
    const QString texto = Texto(Adjunto(servidor->mensajes().first(), "Factura_120001.pdf"));
    if (!texto.isEmpty()) EXPECT_TRUE(texto.contains(QLatin1String("COPIA FAC2"))) << texto.toStdString();

    dialogos.clear();
    MDFacturacion->EnviarFacturaPorEMail(120001, QStringLiteral("CodigoImpreso=F'1,TipoDocumento=O'Brien'); DROP TABLE FACTURA; --"));
    for (const QString &d : dialogos) EXPECT_FALSE(d.contains(QLatin1String("SQL"), Qt::CaseInsensitive)) << d.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), QStringLiteral("1"));
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

// With the company's certificate the invoice goes signed unless the signed documents leave
// invoices out; a signature that fails sends nothing and says why.
TEST_F(CorreoFacturas, FirmaDelPDF)
{
    const struct
    {
        const char *huella, *modo;
        bool firmado;
    } casos[] = {{"cert", "", true}, {"cert", "Factura,Albaran", true}, {"cert", "Albaran,Pedido", false},
                 {"cert", "Facturas", false}, {"", "", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.huella) + "/" + c.modo);
        Firma(QLatin1String(c.huella) == QLatin1String("cert") ? cert.huellaSha1 : QString());
        ParametroGeneral(QStringLiteral("ModoAplicHuellaDigital"), QString::fromLatin1(c.modo));
        const auto antes = servidor->mensajes().size();
        EXPECT_TRUE(MDFacturacion->EnviarFacturaPorEMail(120001, QString())) << Dialogos().toStdString();
        ASSERT_EQ(servidor->mensajes().size(), antes + 1);
        const QByteArray pdf = Adjunto(servidor->mensajes().last(), "Factura_120001.pdf");
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(Firmado(pdf), c.firmado);
        EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    }
    // A certificate that is not the user's: told, nothing sent, the invoice not marked.
    Firma(QStringLiteral("0011223344556677889900112233445566778899"));
    ParametroGeneral(QStringLiteral("ModoAplicHuellaDigital"), QString());
    dialogos.clear();
    const auto antes = servidor->mensajes().size();
    EXPECT_FALSE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QString()));
    EXPECT_EQ(servidor->mensajes().size(), antes);
    EXPECT_EQ(Enviada(120001), QStringLiteral("NO"));
    ASSERT_EQ(dialogos.size(), 2) << Dialogos().toStdString();
    EXPECT_TRUE(dialogos[0].contains(QLatin1String("error al firmar el archivo PDF. Motivo: "))) << Dialogos().toStdString();
    EXPECT_EQ(dialogos[1], QStringLiteral("A|La Factura N.120001 no ha sido enviada: no se ha podido firmar."));
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

TEST_F(CorreoFacturas, CopiaDelPDFEnLaBaseDeDatos)
{
    const auto copias = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT NombreTabla, ClaveTabla, Nombre, Descripcion FROM BLOBTAB"));
    };
    EXPECT_TRUE(MDFacturacion->EnviarFacturaPorEMail(120001, QString()));
    EXPECT_TRUE(copias().isEmpty());
    ParametroFacturacion(QStringLiteral("GuardarFraPDFEmailBD"), QStringLiteral("SI"));
    EXPECT_TRUE(MDFacturacion->EnviarFacturaPorEMail(120001, QString())) << Dialogos().toStdString();
    EXPECT_EQ(copias(), QStringList{QStringLiteral("FACTURA|120001|PDF|PDFEMail")});
    const QString tamano = Valor(QStringLiteral("SELECT DATALENGTH(Objeto) FROM BLOBTAB"));
    EXPECT_GT(tamano.toInt(), 100);
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

// Without the right to the listing nothing is done; a server that refuses the message gives
// false. Either way the invoice is not marked as sent and no file stays behind.
TEST_F(CorreoFacturas, FallosDevuelvenFalsoYNoMarcan)
{
    const struct
    {
        const char *caso, *noAccesibles;
        bool conTLS;
        const char *aviso;
    } casos[] = {{"sin derecho al listado", "Listado de Facturas", true, "Vd. no tiene acceso al programa Listado de Facturas"},
                 {"el servidor lo rechaza", "", false, "Error en el envío"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = %1 WHERE Codigo = 9")
                                             .arg(Entrecomillar(QString::fromUtf8(c.noAccesibles))));
        ConfiguracionCorreo(c.conTLS);
        dialogos.clear();
        EXPECT_FALSE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QString()));
        EXPECT_TRUE(servidor->mensajes().isEmpty());
        EXPECT_EQ(Enviada(120001), QStringLiteral("NO"));
        EXPECT_TRUE(Dialogos().contains(QString::fromUtf8(c.aviso))) << Dialogos().toStdString();
        EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
        EXPECT_EQ(ListadoFacturasDesdeFactura, 0);
    }
}

// Without a valid tax identifier nothing goes to the platform; a customer without centres, or a
// user who leaves the centres dialog, sends nothing; an e-invoice without "Masivo" goes as an
// ordinary mail.
TEST_F(CorreoFacturas, EmisionPorPlataformaYFacturae)
{
    const struct
    {
        const char *caso, *emision, *opciones, *cifFactura, *cifCliente;
        bool centros;
        const char *boton;
        bool enviada;
        const char *aviso;
    } casos[] = {
        {"ningún CIF válido", "E-Mail QBX", "", "B-1", "B 2", false, "", false, "Error: El CIF B 2 del cliente 1 no es correcto"},
        {"Factura-e sin centros", "E-Mail Factura-e", "Masivo", "", "", false, "", false,
         "La Factura N.120001 no ha sido enviada: el cliente 1 no tiene centros administrativos para la Factura-e."},
        {"Factura-e, el usuario sale", "E-Mail Factura-e", "Masivo", "", "", true, "pbSalir", false, ""},
        {"Factura-e sin envío masivo", "E-Mail Factura-e", "", "", "", true, "", true, ""},
    };
    Ejecutar(QStringLiteral("INSERT INTO CENTRO (CodigoCliente, CodigoCentro, Nombre, TipoRol) VALUES (1, 'L01', 'Intervención', "
                            "'01-Oficina Contable')"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Instrucciones(1, QStringLiteral("TipoEmisionFactura=") + QString::fromUtf8(c.emision));
        Ejecutar(QStringLiteral("UPDATE FACTURA SET CIF = %1").arg(Entrecomillar(QString::fromUtf8(c.cifFactura))));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = %1 WHERE Codigo = 1").arg(Entrecomillar(QString::fromUtf8(c.cifCliente))));
        Ejecutar(c.centros ? QStringLiteral("UPDATE CENTRO SET CodigoCliente = 1") : QStringLiteral("UPDATE CENTRO SET CodigoCliente = 2"));
        QStringList mostrados;
        TForm::AlMostrarModal() = [&](TForm &f) {
            auto *d = qobject_cast<TfFACTFACE *>(&f);
            ASSERT_TRUE(d);
            mostrados << QStringLiteral("%1/%2/%3").arg(d->ClienteOmision).arg(d->FacturaOmision).arg(d->EditOficinaContable->text());
            d->Esquemav32->setChecked(true);
            QMetaObject::invokeMethod(d, (QString::fromLatin1(c.boton) + QStringLiteral("Click")).toLatin1().constData(),
                                      Q_ARG(QObject *, d));
        };
        dialogos.clear();
        const auto antes = servidor->mensajes().size();
        EXPECT_EQ(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QString::fromLatin1(c.opciones)), c.enviada)
            << Dialogos().toStdString();
        TForm::AlMostrarModal() = nullptr;
        EXPECT_EQ(servidor->mensajes().size(), antes + (c.enviada ? 1 : 0));
        EXPECT_EQ(Enviada(120001), c.enviada ? QStringLiteral("SI") : QStringLiteral("NO"));
        Ejecutar(QStringLiteral("UPDATE FACTURA SET EnviadaEMail = 'NO'"));
        EXPECT_EQ(mostrados, QLatin1String(c.boton).isEmpty() ? QStringList() : QStringList{QStringLiteral("1/120001/L01")});
        const QString aviso = QString::fromUtf8(c.aviso);
        if (aviso.isEmpty())
            EXPECT_TRUE(dialogos.isEmpty()) << Dialogos().toStdString();
        else
            EXPECT_TRUE(Dialogos().contains(aviso)) << Dialogos().toStdString();
        EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    }
}

// The bulk e-invoice of a customer with administrative centres: the centre the user confirms,
// the Facturae written and signed with the company's certificate, mailed with the PDF to the
// customer through the test's SMTP server, and the invoice marked as sent. A cancelled save
// sends nothing.
TEST_F(CorreoFacturas, FacturaeFirmadaPorCorreo)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty()) GTEST_SKIP() << "xmlsec1 is missing";
    CrearTablas({QStringLiteral("PARAODET"), QStringLiteral("PAIS"), QStringLiteral("PARACONT")});
    Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
    Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro) VALUES (1)"));
    Ejecutar(QStringLiteral("DELETE FROM PARACONT"));
    Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, DigitosCuentas, MesInicioEjercicio, RegimenIva) "
                            "VALUES (1, 10, 1, 'IVA Normal Trimestral')"));
    Crear(MDContabilidad);
    Ejecutar(QStringLiteral("UPDATE FPAGO SET CodigoPagoFacturae = '04 Transferencia' WHERE Codigo = 1"));
    Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('PT', 'Portugal', 'PT')"));
    Ejecutar(QStringLiteral("INSERT INTO CENTRO (CodigoCliente, CodigoCentro, Nombre, TipoRol, Direccion, CodigoPostal, Poblacion, "
                            "Provincia, Pais) VALUES (1, 'L01', 'Intervención', '01', 'Rua Augusta 1', '1100', 'Lisboa', "
                            "'Lisboa', 'Portugal')"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CIF = 'B12345678', BaseImponible1 = 100.50, PorcentajeIVA1 = 21, "
                            "ImporteIVA1 = 21.11, TotalFactura = 121.61 WHERE NumeroFactura = 120001"));
    ParametroGeneral(QStringLiteral("CIF"), QStringLiteral("A00000001"));
    ParametroGeneral(QStringLiteral("RazonSocial"), QStringLiteral("Aceros del Sur, S.L."));
    Instrucciones(1, QStringLiteral("TipoEmisionFactura=E-Mail Factura-e"));

    // The company's certificate signs the PDF and the e-invoice.
    const QString certificados = dir.filePath(QStringLiteral("certificados"));
    ASSERT_TRUE(QDir().mkpath(certificados));
    ASSERT_TRUE(QFile::copy(cert.archivoPkcs12, certificados + QStringLiteral("/firma.p12")));
    Firma(cert.huellaSha1);
    ParametroGeneral(QStringLiteral("ModoAplicHuellaDigital"), QStringLiteral("Factura,Factura-E"));
    Crear(MDOdette);
    almacenAnterior = AlmacenCertificadosUsuario();
    AlmacenCertificadosUsuario() = [certificados, this] { return TAlmacenCertificados{certificados, cert.clavePkcs12}; };
    directorioAnterior = DirectorioTemporalWindows;
    DirectorioTemporalWindows = dir.filePath(QStringLiteral("facturae"));
    ASSERT_TRUE(QDir().mkpath(DirectorioTemporalWindows));

    // The save dialog confirms the path it proposes.
    QString propuesto;
    TSaveDialog::AlEjecutar() = [&propuesto](TSaveDialog &d) {
        propuesto = d.FileName();
        return true;
    };
    QStringList mostrados;
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *d = qobject_cast<TfFACTFACE *>(&f);
        ASSERT_TRUE(d);
        mostrados << d->EditOficinaContable->text();
        d->Esquemav322->setChecked(true);
        QMetaObject::invokeMethod(d, "pbEnviar_GeneraYEnviaFacturaeClick", Q_ARG(QObject *, d));
    };
    dialogos.clear();
    EXPECT_TRUE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QStringLiteral("Masivo"))) << Dialogos().toStdString();
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("L01")});
    EXPECT_EQ(propuesto, QDir(DirectorioTemporalWindows).filePath(QStringLiteral("FacE00120001.xml")));
    EXPECT_FALSE(Dialogos().contains(QStringLiteral("sin firma"))) << Dialogos().toStdString();
    EXPECT_EQ(Enviada(120001), QStringLiteral("SI"));
    ASSERT_EQ(servidor->mensajes().size(), 1) << Dialogos().toStdString();
    const MensajeSmtpRecibido m = servidor->mensajes().first();
    EXPECT_EQ(m.usuario, QStringLiteral("masivo@sur.test"));
    EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("compras@hierros.test")});
    EXPECT_TRUE(Firmado(Adjunto(m, "Factura_120001.pdf")));
    const QByteArray xml = Adjunto(m, "FacE00120001_signed.xml");
    ASSERT_FALSE(xml.isEmpty()) << m.datos.left(3000).toStdString();
    const QString texto = QString::fromUtf8(xml);
    EXPECT_TRUE(texto.contains(QStringLiteral("<CentreCode>L01</CentreCode>"))) << texto.left(3000).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<CountryCode>PRT</CountryCode>"))) << texto.left(3000).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<TaxIdentificationNumber>B12345678</TaxIdentificationNumber>")));
    // The signature holds against the company's certificate.
    const QString recibido = dir.filePath(QStringLiteral("recibida_signed.xml"));
    {
        QFile f(recibido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    QProcess p;
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), cert.archivoCertificado, QStringLiteral("--id-attr:Id"),
             QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"), recibido});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << (p.readAllStandardError() + p.readAllStandardOutput()).toStdString();

    // The save cancelled: nothing goes out and the invoice is not marked.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET EnviadaEMail = 'NO'"));
    TSaveDialog::AlEjecutar() = [](TSaveDialog &) { return false; };
    EXPECT_FALSE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QStringLiteral("Masivo")));
    TSaveDialog::AlEjecutar() = nullptr;
    EXPECT_EQ(servidor->mensajes().size(), 1);
    EXPECT_EQ(Enviada(120001), QStringLiteral("NO"));
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

// The invoice of a customer served by the platform: its PDF uploaded with the manifest of the
// platform's mail (the invoice's tax identifier, or the customer's when the invoice's is not
// valid; the culture of the customer's language), the sending recorded, the invoice marked.
TEST_F(CorreoFacturas, EmisionPorPlataforma)
{
    Plataforma();
    Instrucciones(1, QStringLiteral("TipoEmisionFactura=E-Mail QBX"));
    const struct
    {
        const char *caso, *cifFactura, *cifCliente, *idioma, *receptor, *cultura;
    } casos[] = {{"CIF de la factura", "B87654321", "B12345678", "Ingles", "B87654321", "EN"},
                 {"CIF de la factura no válido, el del cliente sí", "B-1234567", "B12345678", "Frances", "B12345678", "FR"},
                 {"idioma sin cultura", "B87654321", "", "Euskera", "B87654321", "none"}};
    int numero = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Ejecutar(QStringLiteral("UPDATE FACTURA SET CIF = %1, EnviadaEMail = 'NO'").arg(Entrecomillar(QString::fromUtf8(c.cifFactura))));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = %1, Idioma = %2 WHERE Codigo = 1")
                     .arg(Entrecomillar(QString::fromUtf8(c.cifCliente)), Entrecomillar(QString::fromUtf8(c.idioma))));
        Ejecutar(QStringLiteral("DELETE FROM TESKADOC"));
        dialogos.clear();
        EXPECT_TRUE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QString())) << Dialogos().toStdString();
        EXPECT_TRUE(dialogos.isEmpty()) << Dialogos().toStdString();
        EXPECT_TRUE(servidor->mensajes().isEmpty());
        EXPECT_EQ(Enviada(120001), QStringLiteral("SI"));
        ++numero;
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdDocumentoQBXT, TipoDocumento, NumeroDocumento, SuperEstadoQBXT, "
                                                         "EstadoQBXT FROM TESKADOC")),
                  QStringList{QStringLiteral("%1|FacturaPDF|120001|OPEN|NEW").arg(numero)});
        ASSERT_EQ(plataforma->Subidas().size(), numero - 100);
        const QJsonObject subida = plataforma->Subidas().last();
        const QString nombre = subida.value(QStringLiteral("nombre")).toString();
        EXPECT_TRUE(nombre.endsWith(QLatin1String("_120001.pdf"))) << nombre.toStdString();
        EXPECT_TRUE(PlataformaQBXPrueba::Contenido(subida).startsWith("%PDF"));
        const QString manifiesto = PlataformaQBXPrueba::Manifiesto(subida);
        const QString receptor = QString::fromUtf8(c.receptor);
        for (const QString &parte :
             {QStringLiteral("<filename>") + nombre + QStringLiteral("</filename>"), QStringLiteral("<protocol>PDF_EMAIL</protocol>"),
              QStringLiteral("<party role=\"receiver\" identifier=\"") + receptor + QStringLiteral("\" channel=\"PDF_EMAIL\" />"),
              QStringLiteral("<variable key=\"culture\">") + QString::fromUtf8(c.cultura) + QStringLiteral("</variable>"),
              QStringLiteral("<variable key=\"TipoDocumento\">Factura</variable>"),
              QStringLiteral("<variable key=\"NumeroDocumento\">120001</variable>"), QStringLiteral("<variable key=\"FechaDocumento\">")})
            EXPECT_TRUE(manifiesto.contains(parte)) << parte.toStdString() << "\n" << manifiesto.toStdString();
        EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    }
}

// A refused upload, and a sending the platform took but that could not be recorded (a failure
// between the two steps): false, the invoice not marked, nothing recorded, the user told.
TEST_F(CorreoFacturas, EmisionPorPlataformaFallida)
{
    Plataforma();
    Instrucciones(1, QStringLiteral("TipoEmisionFactura=E-Mail QBX"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CIF = 'B87654321'"));

    plataforma->rechazar = true;
    EXPECT_FALSE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QString()));
    EXPECT_EQ(Enviada(120001), QStringLiteral("NO"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TESKADOC")), 0);
    EXPECT_TRUE(Dialogos().contains(QStringLiteral("Documento rechazado"))) << Dialogos().toStdString();
    EXPECT_EQ(plataforma->Subidas().size(), 1);

    // The platform's next number is already recorded for another document: the record fails.
    plataforma->rechazar = false;
    Ejecutar(QStringLiteral("INSERT INTO TESKADOC (IdDocumentoQBXT, TipoDocumento, NumeroDocumento, SuperEstadoQBXT, EstadoQBXT) "
                            "VALUES (101, 'Pedido', 9, 'OPEN', 'NEW')"));
    dialogos.clear();
    EXPECT_FALSE(MDFacturacion->EnviarFacturaPorEMailYMarcar(120001, QString()));
    EXPECT_EQ(plataforma->Subidas().size(), 2);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT IdDocumentoQBXT, TipoDocumento, NumeroDocumento FROM TESKADOC")),
              QStringList{QStringLiteral("101|Pedido|9")});
    EXPECT_EQ(Enviada(120001), QStringLiteral("NO"));
    EXPECT_TRUE(Dialogos().contains(QStringLiteral("Error: Se ha producido un error al insertar el documento de Factura PDF  N.120001")))
        << Dialogos().toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

// On a company whose centres table was never opened the bulk e-invoice still only says that
// the customer has no centres.
TEST_F(CorreoFacturas, FacturaeEnEmpresaSinTablaDeCentros)
{
    Ejecutar(QStringLiteral("DROP TABLE CENTRO"));
    Instrucciones(1, QStringLiteral("TipoEmisionFactura=E-Mail Factura-e"));
    EXPECT_FALSE(MDFacturacion->EnviarFacturaPorEMail(120001, QStringLiteral("Masivo")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|La Factura N.120001 no ha sido enviada: el cliente 1 no tiene centros "
                                                   "administrativos para la Factura-e.")});
    EXPECT_TRUE(servidor->mensajes().isEmpty());
}

// A delivery note e-mailed: its PDF, printed by the delivery-note listing in the options'
// format, goes to the customer in the options' mode and is deleted once the mail has gone, or
// failed; the listing's presets are withdrawn.
TEST_F(CorreoFacturas, AlbaranPorCorreoConSuPDF)
{
    Formato(QStringLiteral("A1"), QStringLiteral("Albaran"), QStringLiteral("ALBARAN EN PAPEL"));
    Formato(QStringLiteral("A2"), QStringLiteral("Albaran E-Mail"), QStringLiteral("ALBARAN POR CORREO"));
    ImprimirDirectamente = true;
    MDFacturacion->EnviarAlbaranPorEMail(200, QStringLiteral("Masivo,CodigoImpreso=A2,TipoDocumento=Albaran E-Mail"));
    EXPECT_TRUE(dialogos.isEmpty()) << Dialogos().toStdString();
    ASSERT_EQ(servidor->mensajes().size(), 1);
    const MensajeSmtpRecibido m = servidor->mensajes().first();
    EXPECT_EQ(m.usuario, QStringLiteral("masivo@sur.test"));
    EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("compras@hierros.test")});
    const QByteArray pdf = Adjunto(m, "Albaran_200.pdf");
    ASSERT_FALSE(pdf.isEmpty()) << m.datos.left(1500).toStdString();
    const QString texto = Texto(pdf);
    if (!texto.isEmpty()) {
        EXPECT_TRUE(texto.contains(QLatin1String("ALBARAN POR CORREO"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QLatin1String("TORNILLO"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QLatin1String("ALBARAN EN PAPEL"))) << texto.toStdString();
    }
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    EXPECT_EQ(ListadoAlbaranesDesdeAlbaran, 0);
    EXPECT_TRUE(ListadoAlbaranesCodigoImpreso.isEmpty());

    // A server that refuses the message: told, and the PDF is gone all the same.
    ConfiguracionCorreo(false);
    dialogos.clear();
    MDFacturacion->EnviarAlbaranPorEMail(200, QString());
    EXPECT_EQ(servidor->mensajes().size(), 1);
    EXPECT_TRUE(Dialogos().contains(QString::fromUtf8("Error en el envío"))) << Dialogos().toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

// Through the delivery-note listing itself: without its right nothing is done, nothing is
// sent and the presets are withdrawn.
TEST_F(CorreoFacturas, AlbaranSinDerechoAlListadoDeAlbaranes)
{
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Albaranes' WHERE Codigo = 9"));
    MDFacturacion->EnviarAlbaranPorEMail(200, QString());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Albaranes")});
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    EXPECT_EQ(ListadoAlbaranesDesdeAlbaran, 0);
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

} // namespace
