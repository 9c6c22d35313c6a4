// SEUR over SOAP: pickup, labels, cancellation and service types against the carrier's three
// services played by a server of the test on 127.0.0.1.
#include "web_services/SWEBMODU.h"
#include "web_services/SerSEUR.h"

#include "VentasPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/dialogos/FacttranServicioWeb.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/SecretosLineas.h"
#include "platform/comlib/CifradoSecretos.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Stands in for the module's two print outputs and keeps what would have been printed, in call
// order, as "PDF|printer|content" or "TXT|printer|text". A test can therefore check the printer,
// the content and the number of copies by comparing one list.
class ServiciosWebSEURImpresion : public TMDServiciosWeb
{
public:
    QStringList impresiones;
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        // The file is read inside the call, so the record doesn't depend on the label file still
        // existing when the test looks at it.
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so binary PDF content compares without loss.
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
};

// Wraps a reply the way the client expects it: the operation name plus "Response", with a single
// out element inside. The out bytes go in unescaped, so the caller decides whether they are child
// elements (label and service type replies) or text already passed through Texto (pickup replies).
QByteArray Sobre(const QString &operacion, const QByteArray &out)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><ns1:" + operacion.toLatin1() + "Response xmlns:ns1=\"http://seur.test/\"><ns1:out>" + out + "</ns1:out></ns1:"
        + operacion.toLatin1() + "Response></soap:Body></soap:Envelope>";
}

// Escapes a whole document so that it travels as the text of the out element: "<ERROR>" is sent as
// "&lt;ERROR&gt;", and the client has to parse it a second time after reading the envelope.
QByteArray Texto(const QString &t)
{
    return t.toHtmlEscaped().toUtf8();
}

const QString kCRLF = QStringLiteral("\r\n");

// Fixture with one delivery note, 31, tied to carrier 4, whose configuration points at a local
// server. A test chooses the replies with Responder, runs Generar or Eliminar, and then compares
// what the server received (Operaciones, Recibido) with what was stored (Estado, Etiquetas) and
// printed (web->impresiones).
class SEUR : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used. TearDown still runs afterwards; web is then
        // null, and deleting null does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        // Set before Configurar encrypts the access password further down.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        // The server must exist before Configurar runs, because the three URLs of the
        // configuration are built from its address. The handler looks its replies up on each
        // request, so they can be filled in later, as the end of SetUp does.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        // The doubled apostrophe is SQL quoting; the stored name is O'Brien <Q>, which brings both
        // a quote and markup characters into the data.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais) VALUES (8, 'O''Brien <Q>', '944', 'Ana', 'Calle C', 'Bilbao', '48001', '')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // Two parcels and a weight of 12.75, with CodigoTransporte 4 matching the row that
        // Configurar writes. The time is stored on 1899-12-30, day zero of the TDateTime format,
        // so only 09:30 counts.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, Nombre, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 'O''Brien', 2, 12.75, "
                                "'2026-03-04', '1899-12-30 09:30:00', 4)"));
        // The default asks for a pickup. A test that wants something else calls Configurar again,
        // which replaces the whole row.
        Configurar(QStringLiteral("TipoRecogida=Puntual"));
        web = new ServiciosWebSEURImpresion;
        web->EsperaBorradoEtiquetas = 0;
        RespuestasPorDefecto();
    }
    void TearDown() override
    {
        // The client goes first and the server next, both before the fixture's members are
        // destroyed. Left to the destructor, respuestas and mutex would go before servidor, whose
        // handler uses them.
        delete web;
        servidor.reset();
        // These are globals that outlive the fixture, so the paths into this test's directory are
        // cleared for the next one.
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }

    // The replies of a pickup R9 with two locators and a label-printer label E1.
    void RespuestasPorDefecto()
    {
        // The unrelated OTRO element sits between the two locators, so both must be collected by
        // name and not by position.
        Responder(QStringLiteral("crearRecogida"),
                  Texto(QStringLiteral("<?xml version=\"1.0\"?><RECOGIDA><LOCALIZADOR>L1</LOCALIZADOR><NUM_RECOGIDA>R9</NUM_RECOGIDA>"
                                       "<OTRO>x</OTRO><LOCALIZADOR>L2</LOCALIZADOR></RECOGIDA>")));
        // E2 and the string inside refExped are decoys: only E1, the first string of ECB, ends up
        // in the note. The label text has a bare line feed and no final break, which shows the
        // conversion to CRLF when it is printed.
        Responder(QStringLiteral("impresionIntegracionConECBWS"),
                  "<ECB><string>E1</string><string>E2</string></ECB><mensaje>OK</mensaje><refExped><string>X</string></refExped>"
                  "<traza>^XA uno\n^XZ</traza>");
    }

    // Rewrites the carrier's row with its settings and the test's extra lines. Those lines land at
    // the end of [Configuracion], before [Plantilla], and are separated by CRLF with none at the
    // end. The old row is deleted first, so it can be called repeatedly within a test.
    void Configurar(const QString &extra)
    {
        // The password holds an ampersand and an apostrophe on purpose, to follow it through XML
        // escaping and SQL quoting. It is stored encrypted, while the tests expect the carrier to
        // receive it in clear.
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=SEUR\r\nURL=") + servidor->Direccion(QStringLiteral("/impresion"))
            + QStringLiteral("\r\nURLRecogida=") + servidor->Direccion(QStringLiteral("/recogidas"))
            + QStringLiteral("\r\nURLConsultas=") + servidor->Direccion(QStringLiteral("/consultas"))
            + QStringLiteral("\r\nUsuario=cuenta7\r\nClaveAcceso=") + CifrarSecreto(QStringLiteral("s3&cr'eto"))
            + QStringLiteral("\r\nImpresora=Zebra\r\n") + extra + QStringLiteral("\r\n[Plantilla]\r\nTipoServicio=31\r\n");
        QString literal = cfg;
        // Apostrophes are doubled on a copy of the finished text, so those brought in by extra are
        // covered too.
        literal.replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'SEUR', '") + literal + QStringLiteral("')"));
    }

    // Takes the name of the first element after the Body tag, with or without a prefix:
    // "Body><ns1:crearRecogida" gives "crearRecogida". Body must have no attributes and no white
    // space after it; otherwise the result is an empty string.
    static QString Operacion(const PeticionHttpRecibida &p)
    {
        static const QRegularExpression re(QStringLiteral("Body><(?:\\w+:)?(\\w+)"));
        return re.match(QString::fromUtf8(p.cuerpo)).captured(1);
    }
    // Answers a request with the reply registered for its operation. An operation with no reply
    // gets an empty out element, which ElLogOcultaLaClave relies on for infoServicio.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        const QString operacion = Operacion(p);
        // Requests may be served on another thread while the test changes the replies, so both
        // overloads take the same lock around respuestas.
        QMutexLocker l(&mutex);
        // The client has to send SOAPAction as a pair of quotes with nothing between them; any
        // other value turns the reply into a 400.
        if (p.Cabecera("soapaction") != "\"\"") r.estado = 400;
        r.cuerpo = Sobre(operacion, respuestas.value(operacion));
        return r;
    }
    // Sets the reply of an operation until the next call for the same one, so a test can change it
    // between two requests.
    void Responder(const QString &operacion, const QByteArray &out)
    {
        QMutexLocker l(&mutex);
        respuestas[operacion] = out;
    }
    // The parameters the server received for the operation, as "name=value".
    QStringList Recibido(const QString &operacion) const
    {
        // Returns the parameters of the first request of that operation, and an empty list if
        // there was none. After two calls of the same operation the second one is not visible
        // here, only in Operaciones.
        for (const PeticionHttpRecibida &p : servidor->peticiones()) {
            if (Operacion(p) != operacion) continue;
            QStringList r;
            for (const TElementoSOAP &e : LeerElementoSOAP(p.cuerpo, operacion).Hijos) r << e.Nombre + u'=' + e.Texto;
            return r;
        }
        return {};
    }
    // Lists the requests in order of arrival as "path|operation", which shows which of the three
    // URLs was used. Its size serves to prove that a step sent nothing.
    QStringList Operaciones() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) r << QString::fromLatin1(p.ruta) + u'|' + Operacion(p);
        return r;
    }
    // Books note 31 with the carrier configuration as stored in the table, so encrypted values are
    // read as they were saved. The result is empty on success, and otherwise begins with "Error:"
    // or "Advertencia:".
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionSEUR(etiqueta, Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")), 31, 181.5, r);
        return r;
    }
    // Cancels the shipment with the stored configuration. A result starting with "Advertencia:"
    // can still mean that the note was cleared, as in the test without a pickup.
    QString Eliminar(const QString &id)
    {
        QString r;
        web->EliminarExpedicionSEUR(id, Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")), 31, r);
        return r;
    }
    // Joins the three shipment columns with bars: "R9|L1\r\n|Correcta" is a booked note and "||"
    // one with nothing stored.
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    }
    // Describes the labels stored for note 31, one "id|name|type" entry per row.
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }

    ServiciosWebSEURImpresion *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    // Guards respuestas, which the test writes and the server's handler reads.
    QMutex mutex;
    QHash<QString, QByteArray> respuestas;
};

} // namespace

// The full path of a pickup followed by a label in printer language, checked from the requests
// through to the note, the stored label and the printout.
TEST_F(SEUR, RecogidaYEtiquetaDeTexto)
{
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=31\r\nCCCServicio=7\r\nCCCOrdenante=0123\r\nTipoEtiqueta=ZPL\r\n"
                                     "ModeloImpresora=Z1\r\nModeloEtiqueta=M2\r\nInvoker=krm")),
              QString());
    // The pickup has to be asked for before the label, and each goes to its own URL.
    EXPECT_EQ(Operaciones(), (QStringList{"/recogidas|crearRecogida", "/impresion|impresionIntegracionConECBWS"}));
    const QString recogida = Recibido(QStringLiteral("crearRecogida")).value(0);
    // Recibido gives the text after XML parsing, so the CDATA marker seen here was sent as plain
    // characters. Inside it the password keeps its bare ampersand.
    EXPECT_TRUE(recogida.startsWith(QStringLiteral("in0=<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><recogida><usuario>cuenta7"
                                                   "</usuario><password>s3&cr'eto</password>")))
        << recogida.toStdString();
    // CCCOrdenante and CCCServicio are joined with a hyphen, and the leading zero of 0123 has to
    // survive.
    EXPECT_TRUE(recogida.contains(QStringLiteral("<cccOrdenante>0123-7</cccOrdenante>")));
    const QStringList etiqueta = Recibido(QStringLiteral("impresionIntegracionConECBWS"));
    ASSERT_EQ(etiqueta.size(), 11);
    EXPECT_EQ(etiqueta.mid(0, 5), (QStringList{"in0=cuenta7", "in1=s3&cr'eto", "in2=ZPL", "in3=Z1", "in4=M2"}));
    // Parcels are referred to as note number and position, so 31_2 is the second of the note's two
    // parcels.
    EXPECT_TRUE(etiqueta[5].contains(QStringLiteral("<ref_bulto>31_2</ref_bulto>")));
    // in8 is the CCCServicio and in10 the Invoker of the label settings.
    EXPECT_EQ(etiqueta.mid(6), (QStringList{"in6=aa.xml", "in7=", "in8=7", "in9=-1", "in10=krm"}));
    // The pickup number, its locators and the first label code.
    EXPECT_EQ(Estado(), QStringLiteral("R9|L1\r\nL2\r\nE1\r\n|Correcta"));
    // The stored label is named after the pickup number, R9, and not after the label code.
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaSEUR|Etiqueta-R9|TXT")});
    // Each line of the label ends in CRLF when printed, the last one included, although the reply
    // used a bare line feed.
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("TXT|Zebra|^XA uno\r\n^XZ\r\n")});
}

// Without a pickup the first label code takes the place of the shipment number, and cancelling
// such a shipment only touches the database.
TEST_F(SEUR, SinRecogidaPuntualLaEtiquetaDaElEnvioYSeAnulaEnLocal)
{
    // Only "Puntual" as written asks for a pickup.
    Configurar(QStringLiteral("TipoRecogida=puntual\r\nCopias=2"));
    // The PDF arrives in base64. An empty mensaje counts as success, just as "OK" does in the
    // default reply.
    Responder(QStringLiteral("impresionIntegracionPDFConECBWS"),
              "<ECB><string>E7</string></ECB><PDF>" + QByteArray("%PDF-1").toBase64() + "</PDF><mensaje></mensaje>");
    EXPECT_EQ(Generar(QStringLiteral("CCCServicio=3\r\nTipoEtiqueta=PDF\r\nInvoker=i")), QString());
    EXPECT_EQ(Operaciones(), QStringList{QStringLiteral("/impresion|impresionIntegracionPDFConECBWS")});
    const QStringList pdf = Recibido(QStringLiteral("impresionIntegracionPDFConECBWS"));
    // The PDF operation takes 8 parameters where the text one takes 11: it lacks the three for
    // label type, printer model and label model, so CCCServicio moves from in8 to in5.
    ASSERT_EQ(pdf.size(), 8);
    EXPECT_EQ(pdf.mid(3), (QStringList{"in3=aa.xml", "in4=", "in5=3", "in6=-1", "in7=i"}));
    // E7 is stored twice, as the shipment and as its only label code.
    EXPECT_EQ(Estado(), QStringLiteral("E7|E7\r\n|Correcta"));
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaSEUR|Etiqueta-E7|PDF")});
    // Copias=2 prints the decoded document twice.
    EXPECT_EQ(web->impresiones, QStringList(2, QStringLiteral("PDF|Zebra|%PDF-1")));

    EXPECT_EQ(Eliminar(QStringLiteral("E7")),
              QStringLiteral("Advertencia:Expedición eliminada correctamente de la Base de Datos. Recuerde en llamar por teléfono a SEUR "
                             "para confirmar la eliminación."));
    // Still the single label request from before: the cancellation did not contact the carrier,
    // which is why its message asks for a phone call.
    EXPECT_EQ(Operaciones().size(), 1);
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

// Runs the refusals through one table and checks after each that no label was stored. Once a
// pickup is booked, a label failure becomes a warning and the note keeps R9; an earlier failure
// leaves the note blank.
TEST_F(SEUR, RechazosYFallos)
{
    const struct
    {
        // config goes to Configurar and etiqueta to Generar. operacion names the one reply to
        // replace by respuesta; when it is empty the defaults stay.
        const char *config, *etiqueta, *operacion;
        QByteArray respuesta;
        const char *resultado, *estado;
    } casos[] = {
        // The label service's message with "error" in any case, without a pickup: nothing kept.
        {"", "CCCServicio=7", "impresionIntegracionConECBWS", "<ECB><string>E1</string></ECB><mensaje>Error interno</mensaje>",
         "Error: Error interno", "||"},
        {"", "CCCServicio=7", "impresionIntegracionConECBWS", "<ECB><string>E1</string></ECB><mensaje>eRRor interno</mensaje>",
         "Error: eRRor interno", "||"},
        {"", "CCCServicio=7", "impresionIntegracionConECBWS", "<mensaje></mensaje>",
         "Error: SEUR no ha devuelto ningún código de etiqueta.", "||"},
        // The account suffix must be a whole number: nothing is asked.
        {"", "CCCServicio=7a", "", "", "Error: '7a' no es un número entero válido (CCCServicio).", "||"},
        // SEUR's refusal of the pickup, and a reply that is no XML.
        {"TipoRecogida=Puntual", "CCCServicio=7", "crearRecogida", Texto(QStringLiteral("<ERROR><CODIGO>12</CODIGO><DESCRIPCION>Sin "
                                                                                        "cobertura</DESCRIPCION></ERROR>")),
         "Error: 12 - Sin cobertura", "||"},
        {"TipoRecogida=Puntual", "CCCServicio=7", "crearRecogida", "no es xml",
         "Error: La respuesta de SEUR no es un documento XML: no es xml", "||"},
        {"TipoRecogida=Puntual", "CCCServicio=7", "crearRecogida",
         Texto(QStringLiteral("<RECOGIDA><NUM_RECOGIDA>") + QStringLiteral("<a>").repeated(100) + QStringLiteral("R9")
               + QStringLiteral("</a>").repeated(100) + QStringLiteral("</NUM_RECOGIDA></RECOGIDA>")),
         "Error: La respuesta SOAP anida demasiados elementos.", "||"},
        // A pickup booked and then no label: the note keeps the pickup.
        {"TipoRecogida=Puntual", "CCCServicio=7", "impresionIntegracionConECBWS", "<mensaje>ERROR de datos</mensaje>",
         "Advertencia: La expedición R9 está registrada pero sus etiquetas no: ERROR de datos", "R9|L1\r\nL2\r\n|Correcta"},
    };
    for (const auto &c : casos) {
        Configurar(QLatin1String(c.config));
        // Each case starts from a note without a shipment, so a value found afterwards was written
        // by that case.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', IdEtiquetasEnvio = '', SituacionEnvio = ''"));
        // Tests the first character, so a case with an empty operacion registers nothing.
        if (*c.operacion) Responder(QLatin1String(c.operacion), c.respuesta);
        EXPECT_EQ(Generar(QLatin1String(c.etiqueta)), QString::fromUtf8(c.resultado)) << c.resultado;
        EXPECT_EQ(Estado(), QString::fromUtf8(c.estado)) << c.resultado;
        EXPECT_TRUE(Etiquetas().isEmpty()) << c.resultado;
        // Puts the good replies back, or the refusal set by one case would also answer the next.
        RespuestasPorDefecto();
    }
    // Covers all the cases at once: none of them reached a printer.
    EXPECT_TRUE(web->impresiones.isEmpty());
    // Without parcels the pickup is not asked for.
    Configurar(QStringLiteral("TipoRecogida=Puntual"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 0"));
    // Counted beforehand, because the earlier cases have already left requests on the server.
    const int llamadas = int(Operaciones().size());
    EXPECT_EQ(Generar(QStringLiteral("CCCServicio=7")), QStringLiteral("Error: No se ha especificado la cantidad de Bultos."));
    EXPECT_EQ(Operaciones().size(), llamadas);
}

// The carrier's answer decides whether the note is cleared: a refusal leaves it untouched, and a
// confirmation empties its three columns.
TEST_F(SEUR, AnulacionDeLaRecogida)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'R9', SituacionEnvio = 'Correcta'"));
    // A plain sentence that isn't the confirmation is taken as a refusal and returned as the
    // error, with a CRLF after it.
    Responder(QStringLiteral("anularRecogida"), Texto(QStringLiteral("La recogida no existe")));
    EXPECT_EQ(Eliminar(QStringLiteral("R9")), QStringLiteral("Error: La recogida no existe\r\n"));
    // Read before the second cancellation, though Recibido would return the first one anyway. With
    // no ClaveAnulacion configured, in2 and in3 carry the same default.
    EXPECT_EQ(Recibido(QStringLiteral("anularRecogida")), (QStringList{"in0=", "in1=R9", "in2=bermaFolix", "in3=bermaFolix"}));
    EXPECT_EQ(Estado(), QStringLiteral("R9||Correcta"));
    Responder(QStringLiteral("anularRecogida"), Texto(QStringLiteral("Recogida R9 anulada con éxito.")));
    EXPECT_EQ(Eliminar(QStringLiteral("R9")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_EQ(Operaciones(), (QStringList{"/recogidas|anularRecogida", "/recogidas|anularRecogida"}));
}

// The cancellations' account of the carrier, stored encrypted as the carriers master saves it,
// reaches SEUR in clear.
TEST_F(SEUR, AnulacionConLaCuentaGuardadaCifrada)
{
    Configurar(QStringLiteral("TipoRecogida=Puntual\r\nClaveAnulacion=anula-s3cr3t"));
    const QString clara = Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4"));
    // The same text is passed as both arguments, and the result has its secret values encrypted.
    const QString cifrada = GuardarSecretosLineas(clara, clara, ClavesSecretasServicioWeb());
    // Without this check the final one would also pass if the value had been stored in clear.
    ASSERT_FALSE(cifrada.contains(QStringLiteral("anula-s3cr3t")));
    // replace changes its string in place, so it works on a copy of the constant cifrada.
    Ejecutar(QStringLiteral("UPDATE TRANSPRT SET CfgServicioWeb = '") + QString(cifrada).replace(u'\'', QStringLiteral("''"))
             + QStringLiteral("' WHERE Codigo = 4"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'R9', SituacionEnvio = 'Correcta'"));
    Responder(QStringLiteral("anularRecogida"), Texto(QStringLiteral("Recogida R9 anulada con éxito.")));
    EXPECT_EQ(Eliminar(QStringLiteral("R9")), QString());
    EXPECT_EQ(Recibido(QStringLiteral("anularRecogida")), (QStringList{"in0=", "in1=R9", "in2=anula-s3cr3t", "in3=anula-s3cr3t"}));
    EXPECT_EQ(Estado(), QStringLiteral("||"));
}

TEST_F(SEUR, TiposDeServicio)
{
    // The second entry has a third item, which must be ignored: only the first two, code and name,
    // form a line such as "3-SEUR 10".
    Responder(QStringLiteral("infoServicio"), "<item><item>1</item><item>SEUR 24</item></item><item><item>3</item><item>SEUR 10"
                                              "</item><item>x</item></item><item><item>13</item><item>SEUR 72</item></item>");
    EXPECT_EQ(web->ObtenerTiposServicio(31, 4, QString(), 0), QStringLiteral("1-SEUR 24\r\n3-SEUR 10\r\n13-SEUR 72\r\n"));
    EXPECT_EQ(Recibido(QStringLiteral("infoServicio")), (QStringList{"in0=", "in1=", "in2=cuenta7", "in3=s3&cr'eto"}));
    // Service types are asked for at the URLConsultas address.
    EXPECT_EQ(Operaciones(), QStringList{QStringLiteral("/consultas|infoServicio")});
    EXPECT_THROW(GetWSCrearRecogidaPortType(true), ENoDisponible);
}

// Enters through GenerarExpedicion instead of the SEUR method. The label settings wait in the
// note's own column and the call passes an empty text, yet the note ends up as it does after a
// direct booking.
TEST_F(SEUR, ReservaDesdeElDespacho)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'CCCServicio=7'"));
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString());
    EXPECT_EQ(Estado(), QStringLiteral("R9|L1\r\nL2\r\nE1\r\n|Correcta"));
}

// With the log on, a password must not reach the log files in any spelling, and the files of sent
// requests must show a mask in its place.
TEST_F(SEUR, ElLogOcultaLaClave)
{
    const QString programa = CarpetaPrograma;
    // The log goes under CarpetaPrograma, a global, so it is pointed at the test's directory for
    // the duration of the calls.
    CarpetaPrograma = dir.filePath(QStringLiteral("programa")) + u'/';
    Configurar(QStringLiteral("TipoRecogida=Puntual\r\nLogActivado=SI"));
    EXPECT_EQ(Generar(QStringLiteral("CCCServicio=7\r\nTipoEtiqueta=ZPL")), QString());
    // infoServicio has no registered reply, so the list is empty; the call is made for its log.
    EXPECT_EQ(web->ObtenerTiposServicio(31, 4, QString(), 0), QString());
    const QDir carpeta(dir.filePath(QStringLiteral("programa/LogTransportistas")));
    const QStringList logs = carpeta.entryList(QDir::Files, QDir::Name);
    // Restored before the checks, since a failed ASSERT in the loop would leave the function
    // early.
    CarpetaPrograma = programa;
    // Three calls were made (pickup, label and service types), and they leave six files.
    EXPECT_EQ(logs.size(), 6) << logs.join(u' ').toStdString();
    for (const QString &nombre : logs) {
        QFile f(carpeta.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        // Looks for the password both as written and with its ampersand escaped, the form it takes
        // inside XML.
        EXPECT_FALSE(texto.contains(QStringLiteral("s3&cr'eto")) || texto.contains(QStringLiteral("s3&amp;cr'eto"))) << nombre.toStdString();
        // The mask shows that the field was logged and hidden, not simply left out.
        if (nombre.contains(QLatin1String("_Envio_"))) EXPECT_TRUE(texto.contains(QStringLiteral("***"))) << nombre.toStdString();
    }
}
