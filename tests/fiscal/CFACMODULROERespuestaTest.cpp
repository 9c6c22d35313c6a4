// The replies to the LROE requests: the exchange logged once, each record's state on its
// invoice or book entry, the links to the log row and the message lines of the problems.
#include "LROEPrueba.h"

#include "fiscal/CFACMODULROE.h"
#include "genew/nucleo/Geneinic.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// One record of a made-up reply. With an empty codigo, Respuesta leaves out both the error code
// and the description.
struct RegistroPrueba
{
    QString numero, estado, codigo, descripcion;
    // Last and with a default, so that a record written with four values has no series and its
    // SerieFactura element is left out.
    QString serie = QString();
};

// How a reply names its records' identification.
enum class Forma { ConSG, IDIngreso, IDFactura };

// Builds a whole reply as UTF-8 bytes. The unit gives the namespace and raiz the root element, and
// both must be those of the processor under test; forma sets where each record keeps its
// identification.
QByteArray Respuesta(const QString &unidad, const QString &raiz, Forma forma, const QList<RegistroPrueba> &registros)
{
    // The declaration is exactly 38 characters long, a length that ArchivoQueNoCargaNoEscribeNada
    // counts on to cut it off.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<") + raiz
        + QStringLiteral(" xmlns=\"https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/") + unidad + QStringLiteral(".xsd\">\r\n<Registros>\r\n");
    for (const RegistroPrueba &r : registros) {
        // Series 1200 with number 045 gives a SerieFactura element and then a NumFactura one.
        // Neither value is escaped, so a test may use an apostrophe in them but not an ampersand
        // or an opening angle bracket.
        const QString id = (r.serie.isEmpty() ? QString() : QStringLiteral("<SerieFactura>") + r.serie + QStringLiteral("</SerieFactura>"))
            + QStringLiteral("<NumFactura>") + r.numero + QStringLiteral("</NumFactura>");
        xml += QStringLiteral("<Registro>");
        // With ConSG the IDFactura element sits inside Identificador; with IDFactura it hangs
        // directly from Registro.
        if (forma == Forma::ConSG) xml += QStringLiteral("<Identificador><IDFactura>") + id + QStringLiteral("</IDFactura></Identificador>");
        else if (forma == Forma::IDIngreso) xml += QStringLiteral("<IDIngreso>") + id + QStringLiteral("</IDIngreso>");
        else xml += QStringLiteral("<IDFactura>") + id + QStringLiteral("</IDFactura>");
        xml += QStringLiteral("<SituacionRegistro><EstadoRegistro>") + r.estado + QStringLiteral("</EstadoRegistro>");
        // The description is the one value escaped here, so tests can put an ampersand in it and
        // expect it decoded in the message.
        if (!r.codigo.isEmpty())
            xml += QStringLiteral("<CodigoErrorRegistro>") + r.codigo + QStringLiteral("</CodigoErrorRegistro><DescripcionErrorRegistroES>")
                + r.descripcion.toHtmlEscaped() + QStringLiteral("</DescripcionErrorRegistroES>");
        xml += QStringLiteral("</SituacionRegistro></Registro>\r\n");
    }
    xml += QStringLiteral("</Registros>\r\n</") + raiz + u'>';
    return xml.toUtf8();
}

// Namespace unit and root element of the reply that Responder240 builds; they belong together and
// have to change together.
const QString k240A = QStringLiteral("LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1");
const QString k240ARaiz = QStringLiteral("LROEPJ240FacturasEmitidasConSGAltaRespuesta");

} // namespace

// The tests give a document an initial state, hand a made-up reply to a processor and then compare
// four results: the document's state, mensaje, the rows of LOGSII and the links in RELACION.
class LROERespuesta : public LROEPrueba
{
protected:
    // The processors write to these two tables as well, so they are added to those of the base and
    // not put in their place.
    QStringList TablasAdicionales() const override { return LROEPrueba::TablasAdicionales() << QStringLiteral("LOGSII") << QStringLiteral("RELACION"); }

    void SetUp() override
    {
        LROEPrueba::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone. This
        // one has to look for it before touching nucleo, which may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // In this mode the tests read process errors from MensajeProceso, so it is emptied to keep
        // an earlier text from counting as a new one.
        nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
        nucleo->MensajeProceso.clear();
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp skipped or failed, hence the check. The mode is put back
        // before the base tears down.
        if (nucleo) nucleo->GradoSilencioProceso.clear();
        LROEPrueba::TearDown();
    }

    QString Archivo(const QByteArray &contenido)
    {
        const QString ruta = temporal.filePath(QStringLiteral("respuesta.xml"));
        QFile f(ruta);
        // ASSERT cannot be used in a function that returns a value. WriteOnly empties the file
        // first, so each reply replaces the one before under the same name.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        // The QFile goes out of scope here and is closed, so its content is on disk before the
        // processor opens the path.
        return ruta;
    }

    // A model 240 reply with guarantee software to the documents of Relacion.
    void Responder240(const QList<RegistroPrueba> &registros, const QString &relacionDada, bool contable = false,
                      const QString &documentosDados = QStringLiteral("1200045,"))
    {
        // The request text has CR LF and an apostrophe on purpose: the log must drop the line ends
        // and keep the quote. mensaje goes in with whatever it holds and comes back changed.
        MDCFactura().ProcesarRespuestaLROE240Alta(Archivo(Respuesta(k240A, k240ARaiz, Forma::ConSG, registros)), relacionDada, mensaje,
                                                  contable, documentosDados, QStringLiteral("<a>\r\n<b>O'Brien</b>\r\n</a>"),
                                                  QStringLiteral("Alta"));
    }

    // An invoice that never had a state gives an empty text.
    QString Situacion(int factura) { return Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = %1").arg(factura)); }
    // Columns are joined by a bar and rows by a semicolon. The key of a book entry has a bar of
    // its own, so its link reads EMITIDA|2024|77|LOGSII| and the log id. The order is fixed so
    // that the text can be compared whole.
    QString Enlaces() { return Filas(nucleo->Database, QStringLiteral("SELECT NombreTablaA, ClaveTablaA, NombreTablaB, ClaveTablaB FROM RELACION ORDER BY ClaveTablaB, ClaveTablaA")).join(u';'); }
    QString Logs() { return Valor(QStringLiteral("SELECT COUNT(*) FROM LOGSII")); }

    // Read and written by the processors through a reference. It lasts from one call to the next,
    // so a test with several exchanges clears it where the lines must not add up.
    QString mensaje;
};

TEST_P(LROERespuesta, AceptadoConErroresEsParcialConLaLineaDelError)
{
    Factura(1200045, QString());
    // The earlier text must survive: problem lines are appended to it, each one starting with CR
    // LF. EstadoSegunElProcesadorYLaOperacion starts with the same text and sees it replaced by
    // the state.
    mensaje = QStringLiteral("Previo");
    Responder240({{QStringLiteral("1200045"), QStringLiteral("Aceptado con errores"), QStringLiteral("B4_2000003"),
                   QStringLiteral("NIF d'O'Brien & otros")}},
                 QStringLiteral("1200045=1200045\r\n"));
    // "Aceptado con errores" counts as sent, in part, and still brings its error line to the
    // message.
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Enviado-Parcial"));
    EXPECT_EQ(mensaje, QStringLiteral("Previo\r\n1200045|B4_2000003|NIF d'O'Brien & otros"));
    // The row keeps the document list as it was given, with its last comma, and the request
    // without line ends but with its apostrophe.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Tipo, Procedencia, Documentos, Libro, XMLEnvio FROM LOGSII")),
              QStringList{QStringLiteral("Alta|BATUZ|1200045,|240_FE_CSG|<a><b>O'Brien</b></a>")});
    const QString respuesta = Valor(QStringLiteral("SELECT XMLRespuesta FROM LOGSII"));
    EXPECT_FALSE(respuesta.contains(QStringLiteral("\r\n")));
    // The log keeps the reply as XML, with the entity still escaped, while the message above has
    // the ampersand decoded.
    EXPECT_TRUE(respuesta.contains(QStringLiteral("NIF d'O'Brien &amp; otros")));
    const QString id = Valor(QStringLiteral("SELECT Id FROM LOGSII"));
    // The link goes from the invoice, by its number, to the log row, by its Id.
    EXPECT_EQ(Enlaces(), QStringLiteral("FACTURA|1200045|LOGSII|") + id);
    EXPECT_TRUE(nucleo->MensajeProceso.isEmpty());
}

TEST_P(LROERespuesta, EstadoSegunElProcesadorYLaOperacion)
{
    using Procesa = void (TMDCFactura::*)(const QString &, const QString &, QString &, bool, const QString &, const QString &,
                                          const QString &);
    // The processors share one signature, so a pointer to member lets a single loop run them all.
    // The last two cases use the same processor with different operations, which shows that the
    // state and the type follow the operation.
    const struct
    {
        Procesa procesa;
        const char *unidad, *raiz;
        Forma forma;
        const char *operacion, *estado, *tipo, *libro;
    } casos[] = {
        {&TMDCFactura::ProcesarRespuestaLROE140Anulacion, "LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0",
         "LROEPF140IngresosConFacturaConSGAnulacionRespuesta", Forma::ConSG, "Baja", "Anulado-Correcto", "Baja", "140_FE_A_CF_CSG"},
        {&TMDCFactura::ProcesarRespuestaLROE240Anulacion, "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0",
         "LROEPJ240FacturasEmitidasConSGAnulacionRespuesta", Forma::ConSG, "Baja", "Anulado-Correcto", "Baja", "240_FE_A_CSG"},
        {&TMDCFactura::ProcesarRespuestaLROE140Alta, "LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2",
         "LROEPF140IngresosConFacturaConSGAltaRespuesta", Forma::ConSG, "Alta", "Enviado-Correcto", "Alta", "140_FE_CF_CSG"},
        {&TMDCFactura::ProcesarRespuestaLROE240SinSG, "LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1",
         "LROEPJ240FacturasEmitidasSinSGAltaModifRespuesta", Forma::IDFactura, "Modificacion", "Modificado-Correcto", "Modificacion",
         "240_FE_SSG"},
        {&TMDCFactura::ProcesarRespuestaLROE140SinSG, "LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1",
         "LROEPF140IngresosConFacturaSinSGAltaModifRespuesta", Forma::IDIngreso, "Modificacion", "Modificado-Correcto", "Modificacion",
         "140_FE_CF_SSG"},
        {&TMDCFactura::ProcesarRespuestaLROE140SinSG, "LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1",
         "LROEPF140IngresosConFacturaSinSGAltaModifRespuesta", Forma::IDIngreso, "Alta", "Enviado-Correcto", "Alta", "140_FE_CF_SSG"},
    };
    // One invoice serves all the cases; each processor writes its state over the one before.
    Factura(1200045, QString());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.libro);
        // Both tables are emptied so that each case can expect exactly one log row and one link.
        Ejecutar(QStringLiteral("DELETE FROM LOGSII"));
        Ejecutar(QStringLiteral("DELETE FROM RELACION"));
        mensaje = QStringLiteral("Previo");
        (MDCFactura().*c.procesa)(Archivo(Respuesta(QString::fromLatin1(c.unidad), QString::fromLatin1(c.raiz), c.forma,
                                                    {{QStringLiteral("1200045"), QStringLiteral("Correcto"), {}, {}}})),
                                  QStringLiteral("1200045=1200045\r\n"), mensaje, false, QStringLiteral("1200045,"), QStringLiteral("<a/>"),
                                  QString::fromLatin1(c.operacion));
        // The invoice states do not repeat the operation's name: Alta gives Enviado, Baja gives
        // Anulado and Modificacion gives Modificado.
        EXPECT_EQ(Situacion(1200045), QString::fromLatin1(c.estado));
        // When the whole reply is correct the message is the state itself, and "Previo" is gone.
        EXPECT_EQ(mensaje, QString::fromLatin1(c.estado));
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Tipo, Libro FROM LOGSII")),
                  QStringList{QString::fromLatin1(c.tipo) + u'|' + QString::fromLatin1(c.libro)});
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RELACION")), QStringLiteral("1"));
    }
}

TEST_P(LROERespuesta, AsientoRechazado)
{
    Asiento(77, QString());
    // An invoice with the same number as the entry, to see what the reply to the entry does to it.
    Factura(77, QString());
    Responder240({{QStringLiteral("77"), QStringLiteral("Incorrecto"), QStringLiteral("B4_1000001"), QStringLiteral("Fecha errónea")}},
                 QStringLiteral("77=2024|77\r\n"), true, QStringLiteral("2024|77,"));
    // A book entry's state starts with the operation as given, "Alta-", where the invoice below
    // gets "Enviado-".
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionBATUZ FROM EMITIDA WHERE Ejercicio = 2024 AND NumeroDocumento = 77")),
              QStringLiteral("Alta-Incorrecto"));
    // The key 2024|77 is shown as 2024/77, because the bar already separates the fields of the
    // line.
    EXPECT_EQ(mensaje, QStringLiteral("\r\n2024/77|B4_1000001|Fecha errónea"));
    // The invoice of the entry's number gets the sales state as well.
    EXPECT_EQ(Situacion(77), QStringLiteral("Enviado-Incorrecto"));
    // The link is for the entry alone, even though the state of invoice 77 changed too.
    EXPECT_EQ(Enlaces(), QStringLiteral("EMITIDA|2024|77|LOGSII|") + Valor(QStringLiteral("SELECT Id FROM LOGSII")));
}

TEST_P(LROERespuesta, RegistroQueNoEstaEnLaRelacion)
{
    Factura(1200045, QStringLiteral("SituacionTBAI = 'Pendiente'"));
    // The lookup must fail in the same way for invoices and for book entries.
    for (const bool contable : {false, true}) {
        SCOPED_TRACE(contable);
        // Problem lines are appended, so without this the second round would also hold those of
        // the first.
        mensaje.clear();
        // A key made to look like SQL only ever reaches the lookup.
        Responder240({{QStringLiteral("1200045' OR '1'='1"), QStringLiteral("Correcto"), {}, {}}}, QStringLiteral("1200046=1200046\r\n"),
                     contable);
        EXPECT_EQ(Situacion(1200045), QStringLiteral("Pendiente"));
        // Two different problems: a record that matches no document, and a document that no record
        // answered. The key 1200046 has no year, so it is shown as it is in both modes.
        EXPECT_EQ(mensaje, QStringLiteral("\r\n1200045' OR '1'='1|Error al procesar la respuesta del NIF/Registro"
                                          "\r\n1200046|No figura en la respuesta del servicio"));
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RELACION")), QStringLiteral("0"));
    // The exchange is logged in each round even though no record could be placed, and the tables
    // are not emptied between rounds.
    EXPECT_EQ(Logs(), QStringLiteral("2"));
}

// A record is matched by its series and its number as two values: series "12000" with number
// "45" is not the invoice sent as series "1200", number "045".
TEST_P(LROERespuesta, SerieYNumeroSonDosValores)
{
    Factura(1200045, QStringLiteral("SituacionTBAI = 'Pendiente'"));
    // Joined as text, both records would read 1200045. By pairs, the first matches the relation
    // and the second does not.
    Responder240({{QStringLiteral("045"), QStringLiteral("Correcto"), {}, {}, QStringLiteral("1200")},
                  {QStringLiteral("45"), QStringLiteral("Incorrecto"), QStringLiteral("B4_2000003"), QStringLiteral("Duplicada"),
                   QStringLiteral("12000")}},
                 lroe::ClaveRelacion(QStringLiteral("1200"), QStringLiteral("045")) + QStringLiteral("=1200045\r\n"));
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Enviado-Correcto"));
    // The record that is not found gives two lines, the service's own error and the failed lookup,
    // both with the number alone and no series. Its "Incorrecto" must not reach invoice 1200045.
    EXPECT_EQ(mensaje, QStringLiteral("\r\n45|B4_2000003|Duplicada\r\n45|Error al procesar la respuesta del NIF/Registro"));
    EXPECT_EQ(Enlaces(), QStringLiteral("FACTURA|1200045|LOGSII|") + Valor(QStringLiteral("SELECT Id FROM LOGSII")));
}

TEST_P(LROERespuesta, UnCorrectoNoBorraElErrorDeUnRegistroAnterior)
{
    Factura(1200045, QString());
    Factura(1200046, QString());
    Responder240({{QStringLiteral("1200045"), QStringLiteral("Incorrecto"), QStringLiteral("B4_2000003"), QStringLiteral("Duplicada")},
                  {QStringLiteral("1200046"), QStringLiteral("Correcto"), {}, {}}},
                 QStringLiteral("1200045=1200045\r\n1200046=1200046\r\n"));
    // The second record is correct, but its state must not take the place of the error line
    // already in the message.
    EXPECT_EQ(mensaje, QStringLiteral("\r\n1200045|B4_2000003|Duplicada"));
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Enviado-Incorrecto"));
    EXPECT_EQ(Situacion(1200046), QStringLiteral("Enviado-Correcto"));
}

TEST_P(LROERespuesta, DosIntercambiosDosLogsYDosEnlaces)
{
    Factura(1200045, QString());
    Responder240({{QStringLiteral("1200045"), QStringLiteral("Incorrecto"), QStringLiteral("B4_2000003"), QStringLiteral("Duplicada")}},
                 QStringLiteral("1200045=1200045\r\n"));
    // The same invoice is answered again after being refused. The log is a history, so this adds a
    // row and a link and leaves those of the first exchange.
    Responder240({{QStringLiteral("1200045"), QStringLiteral("Correcto"), {}, {}}}, QStringLiteral("1200045=1200045\r\n"));
    const QStringList ids = Filas(nucleo->Database, QStringLiteral("SELECT Id FROM LOGSII ORDER BY Id"));
    // An assertion, because the next line reads both elements.
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RELACION WHERE NombreTablaA = 'FACTURA' AND ClaveTablaA = '1200045'")),
              QStringLiteral("2"));
    // The invoice keeps just the last state; the refusal remains in the log.
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Enviado-Correcto"));
}

TEST_P(LROERespuesta, SinArchivoDeRespuestaNadaSeRegistra)
{
    mensaje = QStringLiteral("Previo");
    // A path that does not exist is not an error: the call returns without an exception and leaves
    // the message and the log as they were.
    MDCFactura().ProcesarRespuestaLROE240Alta(temporal.filePath(QStringLiteral("no_existe.xml")), QStringLiteral("1200045=1200045\r\n"),
                                              mensaje, false, QStringLiteral("1200045,"), QStringLiteral("<a/>"), QStringLiteral("Alta"));
    EXPECT_EQ(mensaje, QStringLiteral("Previo"));
    EXPECT_EQ(Logs(), QStringLiteral("0"));
}

TEST_P(LROERespuesta, ArchivoQueNoCargaNoEscribeNada)
{
    Factura(1200045, QStringLiteral("SituacionTBAI = 'Pendiente'"));
    // The first file is cut with its elements still open. The second is a complete reply with a
    // document type and an entity put in front; mid(38) takes off the declaration that Respuesta
    // writes, since a second one would be an error of its own.
    const QByteArray malos[] = {
        QByteArray("<LROEPJ240FacturasEmitidasConSGAltaRespuesta><Registros>"),
        QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"1200045\">]>") + Respuesta(k240A, k240ARaiz, Forma::ConSG, {}).mid(38),
    };
    for (const QByteArray &malo : malos) {
        EXPECT_ANY_THROW(MDCFactura().ProcesarRespuestaLROE240Alta(Archivo(malo), QStringLiteral("1200045=1200045\r\n"), mensaje, false,
                                                                   QStringLiteral("1200045,"), QStringLiteral("<a/>"), QStringLiteral("Alta")));
    }
    // The file is loaded before anything is written, so an exception at that point leaves no log
    // row and no change of state.
    EXPECT_EQ(Logs(), QStringLiteral("0"));
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Pendiente"));
}

TEST_P(LROERespuesta, FalloDelLogSinCambiosDeEstado)
{
    Factura(1200045, QStringLiteral("SituacionTBAI = 'Pendiente'"));
    Ejecutar(QStringLiteral("DROP TABLE LOGSII"));
    // The table exists but lacks the columns the insertion fills in, so the insertion fails on any
    // engine while the rest of the exchange could go on.
    Ejecutar(QStringLiteral("CREATE TABLE LOGSII (Id INTEGER NOT NULL PRIMARY KEY, Fecha VARCHAR(30))"));
    Responder240({{QStringLiteral("1200045"), QStringLiteral("Correcto"), {}, {}}}, QStringLiteral("1200045=1200045\r\n"));
    // The text is searched for and not compared whole, because what follows it is the database's
    // own message.
    EXPECT_TRUE(nucleo->MensajeProceso.contains(QStringLiteral("Se ha producido un error insertando el registro de log del SII. Mensaje: ")))
        << qPrintable(nucleo->MensajeProceso);
    // The log row comes first. Without it there is no Id to link to, so the invoice keeps its
    // state and no link is made.
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Pendiente"));
    // The failure is told through MensajeProceso; the message of the reply stays empty.
    EXPECT_EQ(mensaje, QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RELACION")), QStringLiteral("0"));
}

// Every document of the request is answered or named: one the reply leaves out keeps its
// state and gets no link, and the message is the "Correcto" state only when all were answered so.
TEST_P(LROERespuesta, DocumentoSinRespuestaSeNombra)
{
    Factura(1200045, QStringLiteral("TotalFactura = 121.00"));
    Factura(1200046, QStringLiteral("TotalFactura = 60.50"));
    const QString relacionDada = QStringLiteral("1200045=1200045\r\n1200046=1200046\r\n");
    // The relation and the document list name two invoices, and the reply answers one.
    Responder240({{QStringLiteral("1200045"), QStringLiteral("Correcto"), {}, {}}}, relacionDada, false,
                 QStringLiteral("1200045,1200046,"));
    // One document without an answer is enough for the message not to be "Enviado-Correcto",
    // although the record that did come was correct.
    EXPECT_EQ(mensaje, QStringLiteral("\r\n1200046|No figura en la respuesta del servicio"));
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Enviado-Correcto"));
    // No state was given when the invoice was created, and none is invented for it.
    EXPECT_EQ(Situacion(1200046), QString());
    EXPECT_EQ(Logs(), QStringLiteral("1"));
    EXPECT_EQ(Enlaces(), QStringLiteral("FACTURA|1200045|LOGSII|") + Valor(QStringLiteral("SELECT Id FROM LOGSII")));

    // Both answered "Correcto": the state is the message, as before.
    mensaje.clear();
    Responder240({{QStringLiteral("1200045"), QStringLiteral("Correcto"), {}, {}}, {QStringLiteral("1200046"), QStringLiteral("Correcto"), {}, {}}},
                 relacionDada, false, QStringLiteral("1200045,1200046,"));
    // The message was cleared first and no problem line was added, so the state can stand for the
    // whole reply.
    EXPECT_EQ(mensaje, QStringLiteral("Enviado-Correcto"));
    EXPECT_EQ(Situacion(1200046), QStringLiteral("Enviado-Correcto"));
    EXPECT_EQ(Logs(), QStringLiteral("2"));
}

// A "Correcto" record told first does not stand for a reply whose later record failed.
TEST_P(LROERespuesta, UnErrorPosteriorNoQuedaTrasElCorrecto)
{
    Factura(1200045, QString());
    Factura(1200046, QString());
    // The reverse order of UnCorrectoNoBorraElErrorDeUnRegistroAnterior: here the correct record
    // comes first. Together they show that the message does not depend on which record comes
    // first.
    Responder240({{QStringLiteral("1200045"), QStringLiteral("Correcto"), {}, {}},
                  {QStringLiteral("1200046"), QStringLiteral("Incorrecto"), QStringLiteral("B4_2000003"), QStringLiteral("Duplicada")}},
                 QStringLiteral("1200045=1200045\r\n1200046=1200046\r\n"));
    EXPECT_EQ(mensaje, QStringLiteral("\r\n1200046|B4_2000003|Duplicada"));
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Enviado-Correcto"));
    EXPECT_EQ(Situacion(1200046), QStringLiteral("Enviado-Incorrecto"));
}

// A reply without records (refused whole, or cut before them) is an error naming every
// document; the exchange is logged and no state changes.
TEST_P(LROERespuesta, RespuestaSinRegistrosEsUnError)
{
    Factura(1200045, QStringLiteral("SituacionTBAI = 'Pendiente', TotalFactura = 121.00"));
    // The braces are an empty list of records: the reply loads and has its Registros element, with
    // nothing inside.
    Responder240({}, QStringLiteral("1200045=1200045\r\n"));
    // The general error starts the message without CR LF, and the line of each unanswered document
    // follows it.
    EXPECT_EQ(mensaje, QStringLiteral("Error: La respuesta del servicio no contiene ningún registro.\r\n1200045|No figura en la respuesta del servicio"));
    EXPECT_EQ(Situacion(1200045), QStringLiteral("Pendiente"));
    // The exchange did take place, so it is logged, but without records there is nothing to link.
    EXPECT_EQ(Logs(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RELACION")), QStringLiteral("0"));

    // In book-entry mode the entry is named by its year and number.
    Asiento(78, QStringLiteral("SituacionBATUZ = 'Alta-Incorrecto'"));
    mensaje.clear();
    Responder240({}, QStringLiteral("78=2024|78\r\n"), true, QStringLiteral("2024|78,"));
    EXPECT_EQ(mensaje, QStringLiteral("Error: La respuesta del servicio no contiene ningún registro.\r\n2024/78|No figura en la respuesta del servicio"));
    // The entry keeps the state of an earlier refusal, so a reply without records does not pass
    // for a new result.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionBATUZ FROM EMITIDA WHERE NumeroDocumento = 78")), QStringLiteral("Alta-Incorrecto"));
}

// Every processor names the documents its reply leaves out: book entries by year and number, a
// document listed twice once, a record matching no document with its own line.
TEST_P(LROERespuesta, TodosLosProcesadoresNombranLoQueFalta)
{
    using Procesa = void (TMDCFactura::*)(const QString &, const QString &, QString &, bool, const QString &, const QString &,
                                          const QString &);
    // Each case gives the state the entry must get, which is the operation followed by
    // "-Correcto", and the words of the lookup error, which the two cancellations tell with
    // "NIF/Número Factura" and the others with "NIF/Registro".
    const struct
    {
        Procesa procesa;
        const char *unidad, *raiz;
        Forma forma;
        const char *operacion, *estadoAsiento, *noEncontrado;
    } casos[] = {
        {&TMDCFactura::ProcesarRespuestaLROE140Alta, "LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2",
         "LROEPF140IngresosConFacturaConSGAltaRespuesta", Forma::ConSG, "Alta", "Alta-Correcto", "NIF/Registro"},
        {&TMDCFactura::ProcesarRespuestaLROE140Anulacion, "LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0",
         "LROEPF140IngresosConFacturaConSGAnulacionRespuesta", Forma::ConSG, "Baja", "Baja-Correcto", "NIF/Número Factura"},
        {&TMDCFactura::ProcesarRespuestaLROE240Alta, "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1",
         "LROEPJ240FacturasEmitidasConSGAltaRespuesta", Forma::ConSG, "Alta", "Alta-Correcto", "NIF/Registro"},
        {&TMDCFactura::ProcesarRespuestaLROE240Anulacion, "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0",
         "LROEPJ240FacturasEmitidasConSGAnulacionRespuesta", Forma::ConSG, "Baja", "Baja-Correcto", "NIF/Número Factura"},
        {&TMDCFactura::ProcesarRespuestaLROE140SinSG, "LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1",
         "LROEPF140IngresosConFacturaSinSGAltaModifRespuesta", Forma::IDIngreso, "Modificacion", "Modificacion-Correcto", "NIF/Registro"},
        {&TMDCFactura::ProcesarRespuestaLROE240SinSG, "LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1",
         "LROEPJ240FacturasEmitidasSinSGAltaModifRespuesta", Forma::IDFactura, "Alta", "Alta-Correcto", "NIF/Registro"},
    };
    Asiento(77, QString());
    Asiento(78, QString());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operacion);
        // A second trace, because the operation repeats from case to case and does not identify
        // the processor by itself.
        SCOPED_TRACE(c.unidad);
        // Both entries go back to having no state, so the one checked for 77 was written by this
        // processor and not left by the one before.
        Ejecutar(QStringLiteral("UPDATE EMITIDA SET SituacionBATUZ = NULL"));
        Ejecutar(QStringLiteral("DELETE FROM LOGSII"));
        Ejecutar(QStringLiteral("DELETE FROM RELACION"));
        mensaje.clear();
        (MDCFactura().*c.procesa)(Archivo(Respuesta(QString::fromLatin1(c.unidad), QString::fromLatin1(c.raiz), c.forma,
                                                    {{QStringLiteral("77"), QStringLiteral("Correcto"), {}, {}},
                                                     {QStringLiteral("99"), QStringLiteral("Correcto"), {}, {}}})),
                                  QStringLiteral("77=2024|77\r\n78=2024|78\r\n78=2024|78\r\n"), mensaje, true,
                                  QStringLiteral("2024|77,2024|78,"), QStringLiteral("<a/>"), QString::fromLatin1(c.operacion));
        // The record 99 comes first, as the records are read before looking for what is missing.
        // Entry 78 is in the relation twice and is named once. The text has an accent, so it is
        // read as UTF-8 and not as Latin-1.
        EXPECT_EQ(mensaje, QStringLiteral("\r\n99|Error al procesar la respuesta del ") + QString::fromUtf8(c.noEncontrado)
                               + QStringLiteral("\r\n2024/78|No figura en la respuesta del servicio"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionBATUZ FROM EMITIDA WHERE NumeroDocumento = 77")), QString::fromLatin1(c.estadoAsiento));
        EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionBATUZ FROM EMITIDA WHERE NumeroDocumento = 78")), QString());
        // Just entry 77 is linked: 99 matches no document and 78 had no answer.
        EXPECT_EQ(Enlaces(), QStringLiteral("EMITIDA|2024|77|LOGSII|") + Valor(QStringLiteral("SELECT Id FROM LOGSII")));
        EXPECT_EQ(Logs(), QStringLiteral("1"));
    }
}

// Instantiates the suite, without which its TEST_P bodies would not run.
KRM_ON_EVERY_ENGINE(LROERespuesta);
