// Sending: the shipment text, the booking with label-printer and PDF labels (the PDF
// downloaded from the test's own server), refusals and the cancellation against a Sending
// service played by a server of the test on 127.0.0.1.
#include "web_services/SWEBMODU.h"
#include "web_services/SerSENDING.h"

#include "VentasPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CifradoSecretos.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Runs the Sending booking, label and cancellation of TMDServiciosWeb against a server of the test
// and compares what comes back with what is stored. The fixture writes a carrier row whose URL is
// that server, and Responder answers each SOAP operation with a text from a table that the tests
// change between calls. The two print methods are replaced by recorders, so a printed label
// becomes a string to compare. A test then looks at the returned text, the booking columns of note
// 31, the label rows in BLOBTAB and the order of the requests. The mutex guards the table and
// cortar, which both the tests and the request handler use.
class ServiciosWebSENDINGImpresion : public TMDServiciosWeb
{
public:
    QStringList impresiones;
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        // The contents are read during the call, so the record does not depend on the file still
        // existing afterwards.
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
};

// Builds the reply envelope with the text inside a single return element. The text is escaped
// first, so replies holding "&", "<" or quotes stay well-formed XML and come back unchanged once
// parsed. An empty text gives an empty return element, which the tests use as a reply that says
// nothing.
QByteArray Sobre(const QString &operacion, const QString &texto)
{
    const QByteArray op = operacion.toLatin1();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:"
        + op + "Response xmlns:ns2=\"http://sending.test/\"><return>" + texto.toHtmlEscaped().toUtf8() + "</return></ns2:" + op
        + "Response></S:Body></S:Envelope>";
}

class SENDING : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // The base SetUp can skip or fail, and those macros leave only the function they stand in.
        // Without this check the rest would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        // The key file path is set before Configurar encrypts the password, and points into the
        // directory of the test.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        // Started before Configurar and before the default replies, because both put the server's
        // address into their texts. The lambda holds this fixture, so the server must stop before
        // the fixture's members go.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        // The double quotes in the name and the eleven characters of the postal code are there for
        // TextoDelEnvio, which expects them escaped and cut.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais) VALUES (8, 'Cliente \"Q\"', '944', 'Ana', 'Calle C', 'Bilbao', '48001-12345', 'ES')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The transport date, 4 March, differs from the note date, 2 March, so a shipment text
        // with 04/03/2026 shows which of the two is used.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 2, 12.5, "
                                "'2026-03-04', '1899-12-30 09:30:00', 4)"));
        Configurar(QString());
        web = new ServiciosWebSENDINGImpresion;
        web->EsperaBorradoEtiquetas = 0;
        // Default replies of a booking that succeeds; a test overrides just the one it is about.
        // The second word of this reply, 98765, is the expedition the later assertions look for.
        Responder(QStringLiteral("entrada_expediciones"), QStringLiteral("OK 98765 grabada"));
        Responder(QStringLiteral("etiquetarExpedicionZPL"), QStringLiteral("^XA\n^FDdos^FS\n^XZ"));
        // The PDF operation returns an address, not a document. Pointing it at the same server
        // makes the download show up among the recorded requests.
        Responder(QStringLiteral("etiquetarExpedicionPDF"), servidor->Direccion(QStringLiteral("/pdf/bien")));
        Responder(QStringLiteral("cancelarExpedicion"), QStringLiteral("OK"));
    }
    void TearDown() override
    {
        delete web;
        // The server is declared before the mutex and the replies, so left to the destructor it
        // would outlive them while its handler still uses them; resetting it here avoids that.
        // TearDown also runs when SetUp left early, and then both pointers are null and nothing
        // happens.
        servidor.reset();
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }

    // Replaces the carrier row with one whose configuration ends in the extra lines given. A test
    // may call it again after SetUp, since the old row is deleted first. Code 4 must match
    // CodigoTransporte of note 31, or the dispatch by note would not find this configuration.
    void Configurar(const QString &extra)
    {
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=SENDING\r\nURL=") + servidor->Direccion(QStringLiteral("/sending/ws_clientes"))
            + QStringLiteral("\r\nUsuario=cli7\r\nClaveAcceso=") + CifrarSecreto(QStringLiteral("s3&cr'eto"))
            + QStringLiteral("\r\nImpresora=Zebra\r\n") + extra + QStringLiteral("\r\n");
        QString literal = cfg;
        // The configuration goes inside an SQL literal, so its single quotes are doubled.
        literal.replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'Sending', '") + literal + QStringLiteral("')"));
    }

    // Names a request so that it can be compared: the path for a GET, otherwise the first element
    // inside the SOAP body without its prefix. For "Body><ns1:cancelarExpedicion" it gives
    // "cancelarExpedicion". The pattern allows no blanks between the two tags, and a body that
    // does not match gives an empty name.
    static QString Operacion(const PeticionHttpRecibida &p)
    {
        if (p.metodo == "GET") return QString::fromLatin1(p.ruta);
        static const QRegularExpression re(QStringLiteral("Body><(?:\\w+:)?(\\w+)"));
        return re.match(QString::fromUtf8(p.cuerpo)).captured(1);
    }
    // Plays the service for one request. Downloads are answered from fixed paths and never touch
    // the table, so they return before the lock is taken.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        const QString operacion = Operacion(p);
        if (p.metodo == "GET") {
            r.tipo = "application/pdf";
            // The good document is given only to a client that sends this user agent; another one
            // gets the 404 below. A test that receives the PDF therefore also proves the header.
            if (p.ruta == "/pdf/bien" && p.Cabecera("user-agent") == "Mozilla/5.0") r.cuerpo = "%PDF-1.4 etiqueta";
            else if (p.ruta == "/pdf/html") r.cuerpo = "<html>no</html>";
            else r.estado = 404;
            return r;
        }
        QMutexLocker l(&mutex);
        // The header must hold exactly two quote characters, an empty action. Otherwise the status
        // is 400, though the body is still filled in.
        if (p.Cabecera("soapaction") != "\"\"") r.estado = 400;
        // The operation named in cortar gets no envelope; the server is told to cut the
        // connection, which stands for a network failure.
        if (operacion == cortar) {
            r.cortar = true;
            return r;
        }
        r.cuerpo = Sobre(operacion, respuestas.value(operacion));
        return r;
    }
    // Sets the text returned for an operation from now on. It stays until replaced, so tests that
    // loop over replies must put the default back if a later step needs it.
    void Responder(const QString &operacion, const QString &texto)
    {
        QMutexLocker l(&mutex);
        respuestas[operacion] = texto;
    }
    // Returns the first recorded request with that operation, parsed. Requests pile up during a
    // test, so after several bookings this is still the earliest one; without a match the element
    // is empty.
    TElementoSOAP Recibido(const QString &operacion) const
    {
        for (const PeticionHttpRecibida &p : servidor->peticiones())
            if (Operacion(p) == operacion) return LeerElementoSOAP(p.cuerpo, operacion);
        return {};
    }
    // Lists the requests since SetUp in order. Nothing empties the list, so tests note its size
    // beforehand or look at its tail.
    QStringList Operaciones() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) r << Operacion(p);
        return r;
    }
    QString Cfg() { return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")); }
    // Books note 31 with the given label settings and returns the text the service produced. Empty
    // means success, "Error: " that nothing was booked by this call, and "Advertencia: " that the
    // shipment is booked but its labels failed.
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionSENDING(etiqueta, Cfg(), 31, 181.5, r);
        return r;
    }
    QString Eliminar(const QString &id)
    {
        QString r;
        web->EliminarExpedicionSENDING(id, Cfg(), 31, r);
        return r;
    }
    // Calls only the text builder, with no request to the server. The same string carries either
    // the shipment or an "Error: " message, so callers must compare its contents.
    QString Texto(const QString &etiqueta)
    {
        QString t;
        web->ObtenerDatosEnvioSENDING(etiqueta, QStringLiteral("cli7"), 31, t);
        return t;
    }
    // The three booking columns joined by "|": "98765||Correcta" is a booked note and "||" a free
    // one.
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }
    // Frees the note for another booking, since a note that already holds a shipment is refused.
    // Label rows in BLOBTAB are not touched.
    void Limpiar() { Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', IdEtiquetasEnvio = '', SituacionEnvio = ''")); }

    ServiciosWebSENDINGImpresion *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QString, QString> respuestas;
    // Operation whose connection is cut; empty in the normal case. Guarded by the mutex, like the
    // replies.
    QString cortar;
};

} // namespace

TEST_F(SENDING, TextoDelEnvio)
{
    const QString t = Texto(QStringLiteral("TipoServicio=24"));
    EXPECT_TRUE(t.startsWith(QStringLiteral("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><Expediciones><Expedicion>"
                                            "<Fecha>04/03/2026</Fecha><ClienteRemitente>cli7</ClienteRemitente>")))
        << t.toStdString();
    // The note weighs 12.5 and the text says 12: a half goes to the even number. The first case
    // below has 13.5, which becomes 14.
    EXPECT_TRUE(t.endsWith(QStringLiteral("<ProductoServicio>24</ProductoServicio><Bultos>2</Bultos><Kilos>12</Kilos>"
                                          "<ReferenciaCliente>31</ReferenciaCliente><TipoPortes>P</TipoPortes></Expedicion>"
                                          "</Expediciones>]]>")))
        << t.toStdString();
    // Quotes escaped, the postal code cut to 9.
    EXPECT_TRUE(t.contains(QStringLiteral("<NombreDestinatario>Cliente &quot;Q&quot;</NombreDestinatario>"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("<CodigoPostalDestinatario>48001-123</CodigoPostalDestinatario>")));
    EXPECT_FALSE(t.contains(u'\n'));

    // Each row gives label settings, an optional change to the note and the fragment expected.
    // Settings win over the note: with NumeroBultos=7 the text has 7 although the note has 2. A
    // weight from the settings is copied as written, so "12,5" keeps its decimals, unlike the
    // rounded weight of the note.
    const struct
    {
        const char *etiqueta, *sql, *contiene;
    } casos[] = {
        {"", "UPDATE ALBARAN SET PesoBruto = 13.5", "<Kilos>14</Kilos>"},
        {"Peso=12,5", "", "<Kilos>12,5</Kilos>"},
        {"NumeroBultos=7\r\nTipoPortes=X", "", "<Bultos>7</Bultos>"},
        {"TipoPortes=X", "", "<TipoPortes>X</TipoPortes>"},
        {"", "UPDATE ALBARAN SET TipoPortes = 'Debidos'", "<TipoPortes>D</TipoPortes>"},
        {"NumeroBultos=0", "", "<Bultos>0</Bultos>"},
        {"TipoServicio=a&b", "", "<ProductoServicio>a&amp;b</ProductoServicio>"},
    };
    for (const auto &c : casos) {
        // Restores weight and parcels only. The 'Debidos' set by one row stays on the note for the
        // rows after it, which look at other elements.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoBruto = 12.5, NumeroBultos = 2"));
        if (*c.sql) Ejecutar(QString::fromUtf8(c.sql));
        const QString r = Texto(QString::fromUtf8(c.etiqueta));
        EXPECT_TRUE(r.contains(QString::fromUtf8(c.contiene))) << c.contiene << " in " << r.toStdString();
    }
    // Zero parcels on the note is an error, while the explicit NumeroBultos=0 of the table above
    // was accepted as 0.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 0"));
    EXPECT_EQ(Texto(QString()), QStringLiteral("Error: No se ha especificado la cantidad de Bultos."));
    EXPECT_EQ(Texto(QStringLiteral("NumeroBultos=dos")), QStringLiteral("Error: 'dos' no es un número de bultos válido."));
    // The parcel count is given here because the note still has none, and that error would
    // otherwise come before the one about the weight.
    EXPECT_EQ(Texto(QStringLiteral("NumeroBultos=1\r\nPeso=doce")), QStringLiteral("Error: 'doce' no es un peso válido."));
}

TEST_F(SENDING, ReservaConEtiquetaZPLYAnulacion)
{
    Configurar(QStringLiteral("Copias=2"));
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=24\r\nTipoEtiqueta=ZPL")), QString());
    // Exactly two requests, the booking first: the label call needs the expedition that the
    // booking returns.
    EXPECT_EQ(Operaciones(), (QStringList{"entrada_expediciones", "etiquetarExpedicionZPL"}));
    const TElementoSOAP entrada = Recibido(QStringLiteral("entrada_expediciones"));
    EXPECT_EQ(entrada.TextoHijo(QStringLiteral("cliente")), QStringLiteral("cli7"));
    // The parsed value still begins with the CDATA mark, so the shipment travels as escaped text
    // and is not a real CDATA section of the envelope.
    EXPECT_TRUE(entrada.TextoHijo(QStringLiteral("fichero")).startsWith(QStringLiteral("<![CDATA[")));
    EXPECT_EQ(entrada.TextoHijo(QStringLiteral("formato")), QStringLiteral("xml"));
    // The password is stored encrypted and arrives decrypted, with its "&" and quote intact.
    EXPECT_EQ(entrada.TextoHijo(QStringLiteral("param1")), QStringLiteral("s3&cr'eto"));
    EXPECT_EQ(Recibido(QStringLiteral("etiquetarExpedicionZPL")).TextoHijo(QStringLiteral("expedicion")), QStringLiteral("98765"));
    EXPECT_EQ(Estado(), QStringLiteral("98765||Correcta"));
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaSENDING|Etiqueta-98765|TXT")});
    // Copias=2 prints the same label twice. The line feeds of the reply become CR LF, and a final
    // one is added after "^XZ".
    EXPECT_EQ(web->impresiones, QStringList(2, QStringLiteral("TXT|Zebra|^XA\r\n^FDdos^FS\r\n^XZ\r\n")));

    // Only "OK" as written accepts the cancellation.
    Responder(QStringLiteral("cancelarExpedicion"), QStringLiteral("ok, pero no"));
    EXPECT_EQ(Eliminar(QStringLiteral("98765")), QStringLiteral("Error: ok, pero no"));
    EXPECT_EQ(Estado(), QStringLiteral("98765||Correcta"));
    const TElementoSOAP anular = Recibido(QStringLiteral("cancelarExpedicion"));
    EXPECT_EQ(anular.TextoHijo(QStringLiteral("expedicion")), QStringLiteral("98765"));
    EXPECT_EQ(anular.TextoHijo(QStringLiteral("param1")), QStringLiteral("s3&cr'eto"));
    Responder(QStringLiteral("cancelarExpedicion"), QStringLiteral("OK"));
    EXPECT_EQ(Eliminar(QStringLiteral("98765")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

TEST_F(SENDING, EtiquetaPDFDescargada)
{
    // Only "ZPL" in capitals chooses the text label; "zpl", "PDF" and no type at all lead to the
    // PDF.
    for (const char *tipo : {"zpl", "PDF", ""}) {
        Limpiar();
        Ejecutar(QStringLiteral("DELETE FROM BLOBTAB"));
        web->impresiones.clear();
        EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=") + QLatin1String(tipo)), QString()) << tipo;
        // The list keeps the requests of earlier rounds, so only its last three are compared:
        // booking, label address and download.
        EXPECT_EQ(Operaciones().mid(Operaciones().size() - 3),
                  (QStringList{"entrada_expediciones", "etiquetarExpedicionPDF", "/pdf/bien"}));
        const TElementoSOAP pdf = Recibido(QStringLiteral("etiquetarExpedicionPDF"));
        EXPECT_EQ(pdf.TextoHijo(QStringLiteral("usuario")), QStringLiteral("cli7"));
        EXPECT_EQ(pdf.TextoHijo(QStringLiteral("param1")), QStringLiteral("s3&cr'eto"));
        EXPECT_EQ(Estado(), QStringLiteral("98765||Correcta"));
        EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaSENDING|Etiqueta-98765|PDF")});
        EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("PDF|Zebra|%PDF-1.4 etiqueta")});
    }
}

TEST_F(SENDING, RechazosYFallos)
{
    const QString advertencia = QStringLiteral("Advertencia: La expedición 98765 está registrada pero sus etiquetas no: ");
    // A failed booking leaves the note free, "||"; a failed label leaves it booked and gives a
    // warning. With prefijo the end of the message is not fixed by the test, so only its beginning
    // is compared, plus the fact that some reason follows.
    const struct
    {
        const char *operacion;
        QString respuesta;
        bool cortar;
        QString resultado, estado;
        bool prefijo;
    } casos[] = {
        {"entrada_expediciones", "Errores en el Esquema: Kilos", false, "Error: Errores en el Esquema: Kilos", "||", false},
        {"entrada_expediciones", "rechazada", false, "Error: rechazada", "||", false},
        {"entrada_expediciones", "", true, "Error: ", "||", true},
        {"etiquetarExpedicionPDF", servidor->Direccion(QStringLiteral("/pdf/falta")), false,
         advertencia + QStringLiteral("La descarga de la etiqueta ha respondido HTTP 404."), "98765||Correcta", false},
        {"etiquetarExpedicionPDF", servidor->Direccion(QStringLiteral("/pdf/html")), false,
         advertencia + QStringLiteral("La etiqueta descargada no es un documento PDF."), "98765||Correcta", false},
        {"etiquetarExpedicionPDF", QStringLiteral("file:///etc/passwd"), false, advertencia, "98765||Correcta", true},
        {"etiquetarExpedicionPDF", QString(), false, advertencia + QStringLiteral("Sending no ha devuelto la etiqueta."),
         "98765||Correcta", false},
        {"etiquetarExpedicionPDF", "", true, advertencia, "98765||Correcta", true},
    };
    for (const auto &c : casos) {
        Limpiar();
        {
            // The request handler reads cortar under this lock. Rows without a cut set it back to
            // empty.
            QMutexLocker l(&mutex);
            cortar = c.cortar ? QLatin1String(c.operacion) : QString();
        }
        if (!c.cortar) Responder(QLatin1String(c.operacion), c.respuesta);
        const QString r = Generar(QString());
        if (c.prefijo) {
            EXPECT_TRUE(r.startsWith(c.resultado) && r.size() > c.resultado.size()) << r.toStdString();
        } else {
            EXPECT_EQ(r, c.resultado);
        }
        EXPECT_EQ(Estado(), c.estado) << r.toStdString();
        EXPECT_TRUE(Etiquetas().isEmpty()) << r.toStdString();
        // Both replies are put back whichever one the row changed, so the next row starts from a
        // booking that works.
        Responder(QStringLiteral("entrada_expediciones"), QStringLiteral("OK 98765 grabada"));
        Responder(QStringLiteral("etiquetarExpedicionPDF"), servidor->Direccion(QStringLiteral("/pdf/bien")));
    }
    EXPECT_TRUE(web->impresiones.isEmpty());
    // Without parcels nothing is asked.
    Limpiar();
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 0"));
    // The parcels are checked before anything is sent, so the number of requests must stay the
    // same.
    const qsizetype antes = Operaciones().size();
    EXPECT_EQ(Generar(QString()), QStringLiteral("Error: No se ha especificado la cantidad de Bultos."));
    EXPECT_EQ(Operaciones().size(), antes);
}

TEST_F(SENDING, DesdeElDespachoConLogSinClave)
{
    const QString programa = CarpetaPrograma;
    // The logs go below the program folder, so the global is pointed into the test directory and
    // put back before the assertions that can leave the test early.
    CarpetaPrograma = dir.filePath(QStringLiteral("programa"));
    Configurar(QStringLiteral("LogActivado=SI"));
    // GenerarExpedicion is given no label settings here, so the text label has to come from the
    // note's own column.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'TipoEtiqueta=ZPL'"));
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString());
    EXPECT_EQ(Estado(), QStringLiteral("98765||Correcta"));
    EXPECT_EQ(web->ObtenerTiposServicio(31, 0, QString(), 0), QString());
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("98765")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    const QDir logs(QDir(CarpetaPrograma).filePath(QStringLiteral("LogTransportistas")));
    const QStringList archivos = logs.entryList(QDir::Files, QDir::Name);
    CarpetaPrograma = programa;
    // Six log files for the three SOAP calls of this test: booking, label and cancellation.
    EXPECT_EQ(archivos.size(), 6) << archivos.join(u' ').toStdString();
    for (const QString &a : archivos) {
        QFile f(logs.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        // The password is looked for both plain and XML-escaped. The search stops before its
        // quote, which can be escaped in more than one way.
        EXPECT_FALSE(texto.contains(QStringLiteral("s3&amp;cr")) || texto.contains(QStringLiteral("s3&cr"))) << a.toStdString();
    }
    EXPECT_THROW(GetWS_clientes(true), ENoDisponible);
}

// Only a reply whose first word is "OK" followed by the expedition books: refusals that hold
// the letters "OK" or "ERRORES " somewhere, and replies without an expedition, book nothing and
// ask for no label.
TEST_F(SENDING, SoloUnOKConExpedicionReserva)
{
    // "Token" and "Booking" contain "ok" without being that word, "NOK" ends in it, and "OK   "
    // has the word but nothing after it. None may book.
    for (const char *respuesta : {"Token no valido para el cliente cli7", "Booking rechazado: codigo postal 48001-123 desconocido",
                                  "ERRORES 2: Kilos", "", "OK", "OK   ", "NOK 98765", "KO 98765"}) {
        Limpiar();
        Responder(QStringLiteral("entrada_expediciones"), QString::fromUtf8(respuesta));
        const qsizetype antes = Operaciones().size();
        // The reply is passed on unchanged, blanks included, so "OK   " gives "Error: OK   " and
        // an empty reply gives just "Error: ".
        EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=ZPL")), QStringLiteral("Error: ") + QString::fromUtf8(respuesta)) << respuesta;
        EXPECT_EQ(Operaciones().mid(antes), QStringList{QStringLiteral("entrada_expediciones")}) << respuesta;
        EXPECT_EQ(Estado(), QStringLiteral("||")) << respuesta;
        EXPECT_TRUE(Etiquetas().isEmpty()) << respuesta;
    }
    EXPECT_TRUE(web->impresiones.isEmpty());
    // Accepted in any case, the expedition its second word.
    for (const char *respuesta : {"OK 98765 grabada", "ok  98765"}) {
        Limpiar();
        Responder(QStringLiteral("entrada_expediciones"), QString::fromUtf8(respuesta));
        EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=ZPL")), QString()) << respuesta;
        EXPECT_EQ(Estado(), QStringLiteral("98765||Correcta")) << respuesta;
        EXPECT_EQ(Recibido(QStringLiteral("etiquetarExpedicionZPL")).TextoHijo(QStringLiteral("expedicion")), QStringLiteral("98765"));
    }
}

// A cancellation Sending answers with anything but "OK" as its first word leaves the note
// booked and its labels stored.
TEST_F(SENDING, SoloUnOKAnulaLaExpedicion)
{
    EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=ZPL")), QString());
    const QStringList etiquetas{QStringLiteral("EtiquetaSENDING|Etiqueta-98765|TXT")};
    // Fatal, because without a stored label the comparisons in the loop would prove nothing.
    ASSERT_EQ(Etiquetas(), etiquetas);
    for (const char *respuesta : {"NOK", "ok, pero no", "NO OK", "", "KO: expedición ya recogida"}) {
        Responder(QStringLiteral("cancelarExpedicion"), QString::fromUtf8(respuesta));
        EXPECT_EQ(Eliminar(QStringLiteral("98765")), QStringLiteral("Error: ") + QString::fromUtf8(respuesta)) << respuesta;
        EXPECT_EQ(Estado(), QStringLiteral("98765||Correcta")) << respuesta;
        EXPECT_EQ(Etiquetas(), etiquetas) << respuesta;
    }
    // Words after "OK" are allowed; the note is freed and its label deleted.
    Responder(QStringLiteral("cancelarExpedicion"), QStringLiteral("OK anulada"));
    EXPECT_EQ(Eliminar(QStringLiteral("98765")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

// Another workstation recorded its shipment on the note meanwhile: the one Sending has just
// accepted does not overwrite it, and the answer names it so that it is cancelled at Sending.
TEST_F(SENDING, UnAlbaranReservadoEntretantoNoSeSobrescribe)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'ENVIO1', SituacionEnvio = 'Correcta'"));
    // The message names 98765, so Sending was asked and accepted before the conflict was found.
    // The check belongs to the moment the note is written, not to the start of the booking.
    EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=ZPL")),
              QStringLiteral("Error: La expedición 98765 no se ha registrado: el albarán 31 ya tiene otra expedición. "
                             "Elimine la expedición 98765 en el transportista."));
    EXPECT_EQ(Estado(), QStringLiteral("ENVIO1||Correcta"));
    // The label is asked for only after the note has been written, so a conflict ends the call
    // before it.
    EXPECT_FALSE(Operaciones().contains(QStringLiteral("etiquetarExpedicionZPL")));
    EXPECT_TRUE(Etiquetas().isEmpty());
}
