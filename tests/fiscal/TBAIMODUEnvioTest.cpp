// The TicketBAI sending over REST to a peer of the test (HTTPS, the company's certificate
// checked): the reply's states and messages, the log row and its link written together or not at all,
// cancellation, the retries of an answer that is not HTTP, replies it cannot use; the queueing.
#include "EnvioFiscalPrueba.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A reply of the service: Estado, Descripcion and the validation results ("code:text").
QByteArray Respuesta(const QString &estado, const QStringList &resultados = {}, const QString &prefijo = QString())
{
    // The prefix takes its colon here because it is used in two shapes: "ns2" gives "ns2:" before
    // each element name and ":ns2" after xmlns. With no prefix both are empty, and the same
    // elements live in the default namespace.
    const QString p = prefijo.isEmpty() ? QString() : prefijo + u':';
    QString r = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1TicketBaiResponse xmlns%2=\"urn:ticketbai:emision\">"
                               "<%1Salida><%1IdentificadorTBAI>TBAI-1</%1IdentificadorTBAI><%1Estado>%3</%1Estado>"
                               "<%1Descripcion>Recibido</%1Descripcion>")
                    .arg(p, prefijo.isEmpty() ? QString() : u':' + prefijo, estado);
    // The text is what follows the first colon, so it may hold colons of its own. It is escaped
    // because a message such as "Falta 'NIF' <x>" would otherwise break the XML; the code goes in
    // as it is.
    for (const QString &v : resultados)
        r += QStringLiteral("<%1ResultadosValidacion><%1Codigo>%2</%1Codigo><%1Descripcion>%3</%1Descripcion></%1ResultadosValidacion>")
                 .arg(p, v.section(u':', 0, 0), v.section(u':', 1).toHtmlEscaped());
    r += QStringLiteral("</%1Salida></%1TicketBaiResponse>").arg(p);
    return r.toUtf8();
}

// Only the body is set. A test that needs headers or a raw answer changes the returned struct
// before handing it back.
RespuestaHttpPrueba Con(const QByteArray &cuerpo)
{
    RespuestaHttpPrueba r;
    r.cuerpo = cuerpo;
    return r;
}

// The apostrophe is there on purpose: the text goes into an SQL literal when it is stored and must
// come back unchanged from XMLEnvio.
const QString kDocumento = QStringLiteral("<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><Sujetos><Destinatario>O'Brien</Destinatario>"
                                          "</Sujetos></T:TicketBai>");

} // namespace

// Fixture for sends of invoice 120001. A test installs the peer's answer with Responder, calls
// Enviar, and then looks at four places: the returned message, the invoice's state, the LOGSII and
// RELACION rows, and the requests the peer received.
class EnvioTicketBAI : public EnvioFiscal
{
protected:
    QStringList TablasAdicionales() const override
    {
        // A booked reply writes LOGSII and RELACION, and the queueing test reads QMANAGER, so they
        // are added to the tables the base already asks for.
        return EnvioFiscal::TablasAdicionales() << QStringLiteral("LOGSII") << QStringLiteral("RELACION") << QStringLiteral("QMANAGER");
    }

    void SetUp() override
    {
        EnvioFiscal::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp. Without this
        // check the rest would run against an environment that was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        OrganismoTributario(QStringLiteral("Gipuzkoa"));
        // Each address has its own path, so the path recorded by the peer tells which setting the
        // send picked: "/alta" for a send and "/anulacion" for a cancellation.
        AjustesDeFirma(QStringLiteral("Real"), QStringLiteral("URLAlta=%1\r\nURLAnulacion=%2\r\nURLAltaPruebas=%3\r\n")
                                                   .arg(Direccion(QStringLiteral("/alta")), Direccion(QStringLiteral("/anulacion")),
                                                        Direccion(QStringLiteral("/pruebas"))));
        FacturaConLinea(120001, QStringLiteral("SituacionTBAI = 'Pendiente'"));
        Almacenar(120001, QStringLiteral("TBAI"), kDocumento);
    }

    void Almacenar(int numero, const QString &objeto, const QString &texto)
    {
        // The row is written with plain SQL. The number is filled in first and the two literals
        // together in one pass, so a percent sign followed by a digit inside the document is not
        // taken for a placeholder.
        Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, TipoObjeto, Descripcion) VALUES ('FACTURA', '%1', %2, "
                                "'XML', %3)")
                     .arg(numero)
                     .arg(Entrecomillar(objeto), Entrecomillar(texto)));
    }

    QString Enviar(const QString &accion = QStringLiteral("Enviar"), int numero = 120001)
    {
        // A new TMDTicketBAI serves each call, so nothing is carried from one send to the next in
        // the object; what persists is in the database, the temporary folder and the peer.
        return TMDTicketBAI().EnviarTicketBAI(numero, accion);
    }
    // Tied to invoice 120001; a test that sends another invoice has to query its state itself.
    QString Estado() { return Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")); }
    // One text per row, its columns joined by '|'. The Id comes first so that tests can cut it off
    // with section(u'|', 1) and compare the rest, whatever Id the row was given.
    QStringList Logs() { return Filas(nucleo->Database, QStringLiteral("SELECT Id, Tipo, Procedencia, Documentos, Libro FROM LOGSII ORDER BY Id")); }
};

TEST_P(EnvioTicketBAI, CorrectoRegistraElEnvioYSuEnlace)
{
    Responder([](const PeticionHttpRecibida &, int) { return Con(Respuesta(QStringLiteral("00"))); });
    EXPECT_EQ(Enviar(), QStringLiteral("Recibido"));
    EXPECT_EQ(Estado(), QStringLiteral("Enviado-Correcto"));
    const QStringList logs = Logs();
    ASSERT_EQ(logs.size(), 1);
    const QString id = logs[0].section(u'|', 0, 0);
    // The closing '|' is the empty Libro column: a REST send belongs to no book, unlike the
    // Bizkaia test, where it is "240_FE_CSG".
    EXPECT_EQ(logs[0].section(u'|', 1), QStringLiteral("Enviado|TicketBAI|120001|"));
    // The apostrophes of the document and the reply are kept (their literals doubled).
    EXPECT_EQ(Valor(QStringLiteral("SELECT XMLEnvio FROM LOGSII")), kDocumento);
    EXPECT_EQ(Valor(QStringLiteral("SELECT XMLRespuesta FROM LOGSII")), QString::fromUtf8(Respuesta(QStringLiteral("00"))));
    // The link must carry the Id read from the log row above, so a link to some other row would
    // fail here.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NombreTablaA, ClaveTablaA, NombreTablaB, ClaveTablaB FROM RELACION")),
              QStringList{QStringLiteral("FACTURA|120001|LOGSII|") + id});

    const QList<PeticionHttpRecibida> p = Peticiones();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].metodo, "POST");
    EXPECT_EQ(p[0].ruta, "/alta");
    EXPECT_EQ(p[0].Cabecera("content-type"), "application/xml;charset=UTF-8");
    EXPECT_EQ(p[0].Cabecera("accept"), "*/*");
    EXPECT_EQ(QString::fromUtf8(p[0].cuerpo), kDocumento);
    // This is the client's name as the peer saw it, so the connection must have presented the
    // company's certificate.
    EXPECT_EQ(p[0].clienteCN, QStringLiteral("Empresa TicketBAI"));
    // An accepted document leaves nothing in the temporary folder; rejected and failed sends keep
    // TBAI_120001.xml.
    EXPECT_EQ(Temporales(), QStringList());
}

// The reply decides the state and the message; a rejected document is kept to be looked at.
TEST_P(EnvioTicketBAI, EstadosSegunLaRespuesta)
{
    // The cases give the rule. A result with code 005 means "Pendiente" whatever Estado says, even
    // beside other results. Otherwise 00 is "Enviado-Correcto" with no results and
    // "Enviado-Parcial" with some, and 01 is "Enviado-Incorrecto". The last two cases repeat 00
    // with a namespace prefix, which must change nothing.
    const struct
    {
        QByteArray respuesta;
        // The message is the description, then '|' and the results as "code: text" joined by
        // commas; with no results there is no '|' either.
        const char *estado, *mensaje;
        bool guardado;
    } casos[] = {
        {Respuesta(QStringLiteral("00"), {QStringLiteral("B4_1000001:a"), QStringLiteral("B4_1000002:b")}), "Enviado-Parcial",
         "Recibido|B4_1000001: a, B4_1000002: b", false},
        {Respuesta(QStringLiteral("00"), {QStringLiteral("B4_1000001:a"), QStringLiteral("005:En proceso")}), "Pendiente",
         "Recibido|B4_1000001: a, 005: En proceso", false},
        {Respuesta(QStringLiteral("01"), {QStringLiteral("005:En proceso")}), "Pendiente", "Recibido|005: En proceso", false},
        {Respuesta(QStringLiteral("01")), "Enviado-Incorrecto", "Recibido", true},
        {Respuesta(QStringLiteral("01"), {QStringLiteral("B4_2000001:Falta 'NIF' <x>")}), "Enviado-Incorrecto",
         "Recibido|B4_2000001: Falta 'NIF' <x>", true},
        {Respuesta(QStringLiteral("00"), {}, QStringLiteral("ns2")), "Enviado-Correcto", "Recibido", false},
        {Respuesta(QStringLiteral("00"), {QStringLiteral("B4_1000001:a")}, QStringLiteral("ns2")), "Enviado-Parcial", "Recibido|B4_1000001: a",
         false},
    };
    int n = 0;
    for (const auto &c : casos) {
        // The state goes back to the start, so that the one checked below is the work of this
        // case's reply and not left from the case before.
        Ejecutar(QStringLiteral("UPDATE FACTURA SET SituacionTBAI = 'Pendiente'"));
        // The rejected cases leave this file behind; if it stayed, the accepted cases that follow
        // them would seem to have kept their document.
        QFile::remove(CarpetaTemporal + QStringLiteral("TBAI_120001.xml"));
        Responder([&](const PeticionHttpRecibida &, int) { return Con(c.respuesta); });
        EXPECT_EQ(Enviar(), QString::fromUtf8(c.mensaje)) << c.respuesta.constData();
        EXPECT_EQ(Estado(), QString::fromUtf8(c.estado)) << c.respuesta.constData();
        EXPECT_EQ(Temporales().contains(QStringLiteral("TBAI_120001.xml")), c.guardado) << c.respuesta.constData();
        // The log is not emptied between cases, so the count has to grow by exactly one each time:
        // pending and rejected replies are logged too.
        EXPECT_EQ(Logs().size(), ++n);
    }
}

TEST_P(EnvioTicketBAI, AnularEnviaElDocumentoDeAnulacion)
{
    const QString anulacion = QStringLiteral("<T:AnulaTicketBai xmlns:T=\"urn:ticketbai:anulacion\"/>");
    // Without a cancellation, and no signed document stored to write one from, nothing is sent.
    EXPECT_EQ(Enviar(QStringLiteral("Anular")), QStringLiteral("Error: La factura 120001 no tiene documento 'TBAI' almacenado."));
    EXPECT_TRUE(Peticiones().isEmpty());

    // The cancellation has an object name of its own and sits beside the "TBAI" row from SetUp.
    // Comparing the body sent with this text shows which of the two was used.
    Almacenar(120001, QStringLiteral("TBAIAnulada"), anulacion);
    Responder([](const PeticionHttpRecibida &, int) { return Con(Respuesta(QStringLiteral("00"))); });
    EXPECT_EQ(Enviar(QStringLiteral("Anular")), QStringLiteral("Recibido"));
    EXPECT_EQ(Estado(), QStringLiteral("Anulado-Correcto"));
    // One request in the whole test: the first attempt stopped before reaching the peer.
    ASSERT_EQ(Peticiones().size(), 1);
    EXPECT_EQ(Peticiones()[0].ruta, "/anulacion");
    EXPECT_EQ(QString::fromUtf8(Peticiones()[0].cuerpo), anulacion);
    ASSERT_EQ(Logs().size(), 1);
    EXPECT_EQ(Logs()[0].section(u'|', 1, 1), QStringLiteral("Anulado"));
}

// A missing invoice, an action the REST services do not have, an invoice never stored:
// nothing is sent or logged.
TEST_P(EnvioTicketBAI, NadaQueEnviar)
{
    // An invoice that does not exist gives an empty message, not an error text, so a caller cannot
    // take an empty result as proof of a send.
    EXPECT_EQ(Enviar(QStringLiteral("Enviar"), 120009), QString());
    EXPECT_EQ(Enviar(QStringLiteral("Subsanar/Alta")), QStringLiteral("Error: Acción no válida para el servicio TicketBAI: Subsanar/Alta"));
    // This invoice has its row but nothing in BLOBTAB, which sets it apart from the missing one
    // above.
    FacturaConLinea(120002);
    EXPECT_EQ(Enviar(QStringLiteral("Enviar"), 120002), QStringLiteral("Error: La factura 120002 no tiene documento 'TBAI' almacenado."));
    EXPECT_TRUE(Peticiones().isEmpty());
    EXPECT_TRUE(Logs().isEmpty());
    EXPECT_EQ(Estado(), QStringLiteral("Pendiente"));
}

// An empty reply is an error, logged, the state unchanged; a reply that is not a TicketBAI
// answer is an error with its reason, nothing booked.
TEST_P(EnvioTicketBAI, RespuestasInutilizables)
{
    // The HTTP exchange itself succeeds here; only the body is empty.
    Responder([](const PeticionHttpRecibida &, int) { return Con(QByteArray()); });
    EXPECT_EQ(Enviar(), QStringLiteral("Error: El servicio TicketBAI no ha devuelto respuesta."));
    EXPECT_EQ(Estado(), QStringLiteral("Pendiente"));
    // This row belongs to the empty reply. The count is checked again at the end of the test and
    // must still be one, which shows that the unusable replies add none.
    ASSERT_EQ(Logs().size(), 1);

    // Three different ways to be unusable: markup that is not well formed (html is never closed),
    // a document type that declares an entity, and well-formed XML in the right namespace whose
    // root is not the expected one.
    const QByteArray malas[] = {
        "<html><body>Bad gateway</body>",
        "<!DOCTYPE r [<!ENTITY e \"x\">]><TicketBaiResponse xmlns=\"urn:ticketbai:emision\"><Salida><Estado>&e;</Estado></Salida>"
        "</TicketBaiResponse>",
        "<Otra xmlns=\"urn:ticketbai:emision\"/>",
    };
    for (const QByteArray &m : malas) {
        Responder([&](const PeticionHttpRecibida &, int) { return Con(m); });
        const QString r = Enviar();
        EXPECT_TRUE(r.startsWith(QStringLiteral("Error: La respuesta del servicio TicketBAI no es válida: "))) << qPrintable(r);
        // The fixed beginning is 57 characters long, so more than 60 means that at least four
        // characters of reason follow it.
        EXPECT_GT(r.size(), 60) << qPrintable(r); // with its reason
    }
    // Over the size limit: the transport refuses it.
    Responder([](const PeticionHttpRecibida &, int) { return Con(QByteArray(kMaxRespuestaServicioFiscal + 1, 'x')); });
    // The body is one byte over the limit. Only the start of the message is checked, since the
    // wording after it is the transport's.
    EXPECT_TRUE(Enviar().startsWith(QLatin1String("Error: "))) ;
    EXPECT_EQ(Logs().size(), 1);
    EXPECT_EQ(Estado(), QStringLiteral("Pendiente"));
}

// An answer that is not HTTP is tried again at once; an unverifiable server is not.
TEST_P(EnvioTicketBAI, ReintentosYCertificadoDelServidor)
{
    // The peer counts requests from 1: the first three get raw text in place of an HTTP answer and
    // the fourth gets the good reply, hence the four requests expected below.
    Responder([](const PeticionHttpRecibida &, int n) {
        RespuestaHttpPrueba r = Con(Respuesta(QStringLiteral("00")));
        if (n <= 3) r.bruto = "basura sin cabecera\r\n\r\n";
        return r;
    });
    EXPECT_EQ(Enviar(), QStringLiteral("Recibido"));
    EXPECT_EQ(Peticiones().size(), 4);
    EXPECT_EQ(Estado(), QStringLiteral("Enviado-Correcto"));

    // The first half's row and state are cleared, so that the checks at the end speak only of the
    // second send.
    Ejecutar(QStringLiteral("DELETE FROM LOGSII"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET SituacionTBAI = 'Pendiente'"));
    // A certificate unrelated to the peer's becomes the authority file, so the peer's certificate
    // can no longer be verified although the peer itself has not changed.
    const CertificadoPrueba otro = CrearCertificadoPrueba(dir.filePath(QStringLiteral("otro")), QStringLiteral("Otro"));
    ArchivoCAServiciosFiscales() = otro.archivoCertificado;
    const QString r = Enviar();
    EXPECT_TRUE(r.startsWith(QLatin1String("Error: "))) << qPrintable(r);
    EXPECT_FALSE(r.contains(QLatin1String("12152"))) << qPrintable(r);
    // Still the four requests of the first half: the connection is refused before a request gets
    // through.
    EXPECT_EQ(Peticiones().size(), 4);
    EXPECT_TRUE(Logs().isEmpty());
    EXPECT_EQ(Estado(), QStringLiteral("Pendiente"));
    // When the send fails the document file stays in the temporary folder.
    EXPECT_TRUE(Temporales().contains(QStringLiteral("TBAI_120001.xml")));
}

// The invoice's state, the log row and its link record the reply together: when one of them
// cannot be written none stays, the document is kept to be looked at, and the message tells
// the service's answer and that it is not recorded on the invoice.
TEST_P(EnvioTicketBAI, RespuestaQueNoSePuedeRegistrarNoDejaNada)
{
    // Each table is replaced by one that cannot take the write. LOGSII and RELACION lack columns
    // that a booked reply fills in. In FACTURA the state has room for 9 characters: "Pendiente"
    // just fits, while "Enviado-Correcto" needs 16.
    const struct
    {
        const char *tabla, *sustituta;
    } fallos[] = {
        {"LOGSII", "CREATE TABLE LOGSII (Id INTEGER NOT NULL PRIMARY KEY, Fecha VARCHAR(30))"},
        {"RELACION", "CREATE TABLE RELACION (NombreTablaA VARCHAR(30), ClaveTablaA VARCHAR(30))"},
        // Last: the invoice itself, whose state no longer fits.
        {"FACTURA", "CREATE TABLE FACTURA (NumeroFactura INTEGER NOT NULL PRIMARY KEY, SituacionTBAI VARCHAR(9), TotalFactura DECIMAL(12, 2))"},
    };
    // The service accepts every time, so the failure can only come from recording the answer.
    Responder([](const PeticionHttpRecibida &, int) { return Con(Respuesta(QStringLiteral("00"))); });
    const QString prefijo = QStringLiteral("Error: La respuesta del servicio TicketBAI no se ha podido registrar en la factura 120001: ");
    for (const auto &f : fallos) {
        const QString tabla = QString::fromLatin1(f.tabla);
        SCOPED_TRACE(f.tabla);
        // Without this, the file kept in an earlier round would satisfy the check of this one.
        QFile::remove(CarpetaTemporal + QStringLiteral("TBAI_120001.xml"));
        Ejecutar(QStringLiteral("DROP TABLE ") + tabla);
        Ejecutar(QString::fromLatin1(f.sustituta));
        // The substitute FACTURA starts empty, and the send needs its invoice in the starting
        // state.
        if (tabla == QLatin1String("FACTURA"))
            Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, SituacionTBAI, TotalFactura) VALUES (120001, 'Pendiente', 181.50)"));

        const QString r = Enviar();
        EXPECT_TRUE(r.startsWith(prefijo)) << qPrintable(r);
        EXPECT_TRUE(r.endsWith(QStringLiteral(" | Recibido"))) << qPrintable(r);
        // " | Recibido" takes 11 characters, so more than 12 beyond the prefix leaves at least two
        // for the text of the failure.
        EXPECT_GT(r.size(), prefijo.size() + 12) << qPrintable(r); // with the failure
        EXPECT_EQ(Estado(), QStringLiteral("Pendiente"));
        EXPECT_TRUE(Temporales().contains(QStringLiteral("TBAI_120001.xml")));
        // The real table comes back before the checks, since Logs reads columns the substitute
        // LOGSII does not have. A table just rebuilt is empty anyway, so in those rounds it is the
        // other table that shows the rollback. FACTURA is not rebuilt, which is why it goes last.
        if (tabla != QLatin1String("FACTURA")) {
            Ejecutar(QStringLiteral("DROP TABLE ") + tabla);
            CrearTablas({tabla});
        }
        EXPECT_TRUE(Logs().isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RELACION")), QStringLiteral("0"));
    }
    // One request a round: a reply that cannot be recorded is not asked for again.
    EXPECT_EQ(Peticiones().size(), 3);
}

TEST_P(EnvioTicketBAI, EncolarCreaElComando)
{
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET IdInstanciaQMAsync = 'QM-ASYNC'"));
    // The parameter was changed by SQL behind the open Parametros table, which has to be refreshed
    // to see the new instance.
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    EXPECT_EQ(TMDTicketBAI().EncolarEnvioTicketBAI(120001, QStringLiteral("Enviar")), QString());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Comando, Funcion, Origen, IdInstanciaQM, Estado FROM QMANAGER")),
              QStringList{QStringLiteral("Funcion|MDFacturacion.EnviarTicketBAI|MDFacturacion.EnviarTicketBAI_Async|QM-ASYNC|Encolado")});
    // Exactly two elements after the split, so the parameters are separated by a line break and do
    // not end with one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Parametros FROM QMANAGER")).split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("NumeroFactura=120001"), QStringLiteral("Accion=Enviar")}));
    // Queueing only writes the command; the peer hears nothing in this test.
    EXPECT_TRUE(Peticiones().isEmpty());
}

// A Gipuzkoa invoice generated, signed and stored, then sent: the peer receives the signed
// document and the invoice ends "Enviado-Correcto".
TEST_P(EnvioTicketBAI, GeneradaFirmadaYEnviada)
{
    FacturaConLinea(120003, QStringLiteral("CIF = '12345678Z'"));
    ASSERT_EQ(Generar(120003), QString());
    // The state is set by generating the invoice: unlike 120001, this one was not given
    // "Pendiente" by hand.
    ASSERT_EQ(Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120003")), QStringLiteral("Pendiente"));
    Responder([](const PeticionHttpRecibida &, int) { return Con(Respuesta(QStringLiteral("00"))); });
    EXPECT_EQ(Enviar(QStringLiteral("Enviar"), 120003), QStringLiteral("Recibido"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120003")), QStringLiteral("Enviado-Correcto"));
    ASSERT_EQ(Peticiones().size(), 1);
    // The body must equal the stored text, because a change made after signing would invalidate
    // the signature. The next check makes sure that the text compared is a signed one.
    EXPECT_EQ(QString::fromUtf8(Peticiones()[0].cuerpo), Guardado(120003));
    EXPECT_TRUE(Peticiones()[0].cuerpo.contains("SignatureValue"));
}

// In Bizkaia the invoice travels in the LROE book of model 240; the reply is booked by its
// processor. The request schemas leave the elements below the root unqualified, as the
// prepared request writes them.
TEST_P(EnvioTicketBAI, BizkaiaEnviaElLibroLROE)
{
    // This replaces the Gipuzkoa setting made by SetUp; the stored document goes too, and is
    // stored again below from a file.
    OrganismoTributario(QStringLiteral("Bizkaia 240"));
    Ejecutar(QStringLiteral("DELETE FROM BLOBTAB"));
    const QString archivo = dir.filePath(QStringLiteral("tbai.xml"));
    {
        // The inner block closes the file, and so flushes it, before SetArchivoEnBLOBTAB reads it
        // by its path.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDocumento.toUtf8());
    }
    ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), QStringLiteral("120001"), QStringLiteral("TBAI"),
                                                 QStringLiteral("XML"), archivo, QString(), QString()));
    InstalarEsquemaLROE(QStringLiteral("LROE_PJ_240_1_1_AltaPeticion_escrito_para_pruebas.xsd"), QStringLiteral("240"), QStringLiteral("FE_CSG"));
    const QByteArray respuesta =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns2:LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns:ns2=\"https://www.batuz.eus/"
        "fitxategiak/batuz/LROE/esquemas/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.xsd\"><ns2:Registros><ns2:Registro>"
        "<ns2:Identificador><ns2:IDFactura><ns2:NumFactura>120001</ns2:NumFactura></ns2:IDFactura></ns2:Identificador>"
        "<ns2:SituacionRegistro><ns2:EstadoRegistro>Correcto</ns2:EstadoRegistro></ns2:SituacionRegistro></ns2:Registro></ns2:Registros>"
        "</ns2:LROEPJ240FacturasEmitidasConSGAltaRespuesta>";
    const QByteArray comprimida = Gzip(respuesta);
    Responder([&](const PeticionHttpRecibida &, int) {
        RespuestaHttpPrueba r = Con(comprimida);
        // The outcome also travels in headers. The identifier given here turns up in the name of
        // the reply file checked below, "X1_peticion_Resp.xml".
        r.cabeceras = {{"eus-bizkaia-n3-tipo-respuesta", "Correcto"}, {"eus-bizkaia-n3-identificativo", "X1"}};
        return r;
    });
    const QString mensaje = Enviar();
    EXPECT_FALSE(mensaje.startsWith(QLatin1String("Error"))) << qPrintable(mensaje);
    EXPECT_EQ(Estado(), QStringLiteral("Enviado-Correcto"));
    // Documentos ends with a comma here, "120001,", while the REST log has the bare number. Libro
    // joins the model and the book.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Tipo, Procedencia, Documentos, Libro FROM LOGSII")),
              QStringList{QStringLiteral("Alta|BATUZ|120001,|240_FE_CSG")});
    ASSERT_EQ(Peticiones().size(), 1);
    // The request is gzip like the reply, so it is unpacked before its text is compared.
    const QString enviado = QString::fromUtf8(Gzip(Peticiones()[0].cuerpo, false));
    EXPECT_TRUE(enviado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<L:LROEPJ240FacturasEmitidasConSGAltaPeticion xmlns:L=")))
        << qPrintable(enviado);
    // The comparison is literal: the order of the keys and the empty surnames count, and the
    // ampersand is left bare because this is JSON and not XML.
    EXPECT_EQ(Peticiones()[0].Cabecera("eus-bizkaia-n3-data"),
              R"({"con":"LROE","apa":"1.1","inte":{"nif":"B12345678","nrs":"A & B","ap1":"","ap2":""},"drs":{"mode":"240","ejer":"2025"}})");
    EXPECT_EQ(Temporales(), QStringList{QStringLiteral("X1_peticion_Resp.xml")});

    // A reply that declares a document type is refused with its reason; nothing is booked.
    const QByteArray conTipo = Gzip("<!DOCTYPE r [<!ENTITY e \"x\">]>" + respuesta.mid(respuesta.indexOf("?>") + 2));
    // The body is the good reply with a document type in place of its XML declaration, so the
    // document type alone explains the refusal.
    Responder([&](const PeticionHttpRecibida &, int) {
        RespuestaHttpPrueba r = Con(conTipo);
        r.cabeceras = {{"eus-bizkaia-n3-tipo-respuesta", "Correcto"}, {"eus-bizkaia-n3-identificativo", "X2"}};
        return r;
    });
    // The first half left "Enviado-Correcto"; going back to "Pendiente" lets the check below show
    // that the refused reply moved nothing.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET SituacionTBAI = 'Pendiente'"));
    const QString rechazo = Enviar();
    EXPECT_TRUE(rechazo.startsWith(QStringLiteral("Error: La respuesta del servicio no es válida: "))) << qPrintable(rechazo);
    EXPECT_TRUE(rechazo.contains(QStringLiteral("document type"))) << qPrintable(rechazo);
    EXPECT_EQ(Estado(), QStringLiteral("Pendiente"));
    // The one row is the first send's.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LOGSII")), QStringList{QStringLiteral("1")});
}

// TEST_P cases run only once their suite is instantiated, which is done here for the whole
// fixture.
KRM_ON_EVERY_ENGINE(EnvioTicketBAI);
