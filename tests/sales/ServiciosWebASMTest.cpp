// ASM: the booking document, the booking with its labels in the reply, refusals and the
// cancellation against an ASM service played by a server of the test on 127.0.0.1.
#include "web_services/SWEBMODU.h"
#include "web_services/SerASM.h"

#include "VentasPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Stands in for the printing side of the service: both overrides record what they are given in
// impresiones, in call order, so a test can compare kind, printer, contents and number of copies
// with no printer present.
class ServiciosWebASMImpresion : public TMDServiciosWeb
{
public:
    QStringList impresiones;
    // The file is read during the call, so the entry holds the label's bytes and doesn't depend on
    // the file existing later. Latin-1 turns one byte into one character, so binary contents
    // survive: a file with %PDF-uno sent to Laser is recorded as PDF|Laser|%PDF-uno.
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
    // The text is recorded untouched, so the line ends a test sees are those the service handed to
    // the printer.
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
};

// Wraps a document as the SOAP reply to an operation: for Anula the elements are AnulaResponse and
// AnulaResult. The document goes in as XML, not as escaped text, so it may have no root or
// several, which RechazosYFallos uses; the caller must escape its own texts.
QByteArray Sobre(const QString &operacion, const QByteArray &documento)
{
    const QByteArray op = operacion.toLatin1();
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><" + op + "Response xmlns=\"http://asm.test/\"><" + op + "Result>" + documento + "</" + op + "Result></" + op
        + "Response></soap:Body></soap:Envelope>";
}

// An accepted booking, with return 0. The tests expect codexp (E900) in IdEnvio, and uid,
// codbarras and the reference of type N joined by commas in IdEtiquetasEnvio: U-1,BAR9,N-5. Pass
// other references to leave the N one out.
QByteArray Reserva(const QByteArray &etiquetas, const QByteArray &referencias = "<Referencia tipo=\"C\">31</Referencia>"
                                                                                 "<Referencia tipo=\"N\">N-5</Referencia>")
{
    return "<Servicios><Envio codexp=\"E900\" uid=\"U-1\" codbarras=\"BAR9\"><Resultado return=\"0\"/><Errores/><Referencias>"
        + referencias + "</Referencias><Etiquetas>" + etiquetas + "</Etiquetas></Envio></Servicios>";
}

// A test calls web, which posts to servidor; the server's handler picks the answer stored in
// respuestas for that operation, and the outcome is then read back from delivery note 31, its rows
// in BLOBTAB and the recorded prints.
class ASM : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before its database is used. TearDown still runs after this return,
        // with web null and servidor empty, which both of its releases accept.
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais, DirecCorreoElectronico) VALUES (8, 'Cliente \"Q\"', '944', 'Ana', 'Calle C', 'Bilbao', "
                                "'48001', 'ES', 'ana@c.es')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The note's date (2 March) and its transport date (4 March) differ on purpose for the
        // checks: the document must carry 04/03/2026. CodigoTransporte 4 is the TRANSPRT row that
        // Configurar writes.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 2, 12.5, "
                                "'2026-03-04', '1899-12-30 09:30:00', 4)"));
        // Must follow the creation of the server, whose address goes into the configuration.
        Configurar(QString());
        web = new ServiciosWebASMImpresion;
        web->EsperaBorradoEtiquetas = 0;
        // Default answers, which a test replaces when it needs others: a booking with two labels
        // in Base64 and an accepted cancellation.
        Responder(QStringLiteral("GrabaServicios"), Reserva("<Etiqueta>" + QByteArray("%PDF-uno").toBase64() + "</Etiqueta><Etiqueta>"
                                                            + QByteArray("%PDF-dos").toBase64() + "</Etiqueta>"));
        Responder(QStringLiteral("Anula"), "<Servicios><Envio><Resultado return=\"0\"/></Envio></Servicios>");
    }
    void TearDown() override
    {
        delete web;
        // The handler uses mutex, respuestas and cortar, which are declared after servidor and so
        // would be destroyed before it. Resetting it here destroys the server while they still
        // exist.
        servidor.reset();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }

    // Replaces the row of transport 4, so it can be called again within a test; extra adds lines
    // to the section, such as Copias=2. The text is placed inside an SQL literal as it stands, so
    // extra must hold no single quote. The ampersand in the user makes the escaping visible in the
    // document sent.
    void Configurar(const QString &extra)
    {
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=ASM\r\nURL=") + servidor->Direccion(QStringLiteral("/b2b.asmx"))
            + QStringLiteral("\r\nUsuario=uid-7&\r\nImpresora=Laser\r\n") + extra + QStringLiteral("\r\n");
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'ASM', '") + cfg + QStringLiteral("')"));
    }

    // Takes the name of the first element inside the SOAP body, without its namespace prefix. The
    // element must follow the Body tag directly, with no space between; otherwise the result is
    // empty.
    static QString Operacion(const PeticionHttpRecibida &p)
    {
        static const QRegularExpression re(QStringLiteral("Body><(?:\\w+:)?(\\w+)"));
        return re.match(QString::fromUtf8(p.cuerpo)).captured(1);
    }
    // Runs for the requests the server receives and shares its data with the test body, hence the
    // lock.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        const QString operacion = Operacion(p);
        QMutexLocker l(&mutex);
        // The SOAPAction header must be the operation's name in double quotes; if not, the status
        // becomes 400 though the body is still filled in.
        if (p.Cabecera("soapaction") != '"' + operacion.toLatin1() + '"') r.estado = 400;
        // With cortar empty, this matches only a request whose operation could not be read.
        if (operacion == cortar) {
            r.cortar = true;
            return r;
        }
        // An operation with no stored answer gets an envelope with an empty result element.
        r.cuerpo = Sobre(operacion, respuestas.value(operacion));
        return r;
    }
    // The answer stays in force for later requests until it is replaced.
    void Responder(const QString &operacion, const QByteArray &documento)
    {
        QMutexLocker l(&mutex);
        respuestas[operacion] = documento;
    }
    // The document the server received in docIn, as written.
    QString Recibido(const QString &operacion) const
    {
        for (const PeticionHttpRecibida &p : servidor->peticiones()) {
            if (Operacion(p) != operacion) continue;
            const QString cuerpo = QString::fromUtf8(p.cuerpo);
            // Seven is the length of the opening tag. The slice is taken from the raw body without
            // parsing, so an escaped ampersand is still seen escaped. The first request of the
            // operation wins; later ones are not looked at.
            const qsizetype inicio = cuerpo.indexOf(QStringLiteral("<docIn>")) + 7;
            return cuerpo.mid(inicio, cuerpo.indexOf(QStringLiteral("</docIn>")) - inicio);
        }
        return {};
    }
    // The list grows for the whole test, so a test with several calls compares its size before and
    // after.
    QStringList Operaciones() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) r << Operacion(p);
        return r;
    }
    // Read from the table at every call, so a Configurar made in the middle of a test applies to
    // the next Generar or Eliminar.
    QString Cfg() { return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")); }
    // Returns the message the service leaves in its last argument: empty on success, otherwise a
    // text beginning with Error or Advertencia.
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionASM(etiqueta, Cfg(), 31, 181.5, r);
        return r;
    }
    QString Eliminar(const QString &id)
    {
        QString r;
        web->EliminarExpedicionASM(id, Cfg(), 31, r);
        return r;
    }
    // The user is given here directly and not taken from TRANSPRT, so these documents show uid-7
    // without the ampersand. A refusal comes back in the same string as the document.
    QString Documento(const QString &etiqueta)
    {
        QString t;
        web->ObtenerDatosEnvioASM(etiqueta, QStringLiteral("uid-7"), 31, t);
        return t;
    }
    // The three columns are joined by bars, so a note with no booking reads as two bars alone.
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }
    // Clears the booking columns but leaves BLOBTAB alone, so labels stored by an earlier case
    // would still be seen.
    void Limpiar() { Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', IdEtiquetasEnvio = '', SituacionEnvio = ''")); }

    ServiciosWebASMImpresion *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    // Guards respuestas and cortar. It is not recursive: code holding it must not call either
    // Responder or wait for a reply from the server.
    QMutex mutex;
    QHash<QString, QByteArray> respuestas;
    QString cortar;
};

bool BienFormado(const QString &texto)
{
    // The reader reports its end on an error as well, so the loop finishes on malformed text and
    // hasError tells the two apart.
    QXmlStreamReader xml(texto);
    while (!xml.atEnd()) xml.readNext();
    return !xml.hasError();
}

} // namespace

TEST_F(ASM, DocumentoDeReserva)
{
    const QString t = Documento(QStringLiteral("TipoServicio=1\r\nTipoEnvio=3"));
    EXPECT_TRUE(t.startsWith(QStringLiteral("<Servicios uidcliente=\"uid-7\" xmlns=\"\"><Envio codbarras=\"\"><Fecha>04/03/2026</Fecha>"
                                            "<Servicio>1</Servicio><Horario>3</Horario><Bultos>2</Bultos><Peso>12,5</Peso><Remite>")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" </Poblacion><Pais>34</Pais>"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("<Poblacion>Bilbao</Poblacion>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<Nombre>Cliente &quot;Q&quot;</Nombre>")));
    EXPECT_FALSE(t.contains(QStringLiteral("<Movil>")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("<Referencias><Referencia tipo=\"C\">31</Referencia></Referencias><DevuelveAdicionales>"
                                          "<Etiqueta tipo=\"PDF\"></Etiqueta></DevuelveAdicionales></Envio></Servicios>")));
    EXPECT_TRUE(BienFormado(t));
    // These two service types add a mobile number and an e-mail address for the recipient. The
    // customer has one telephone, 944, and it serves as both numbers; with type 1 above there is
    // no mobile element.
    for (const char *servicio : {"74", "76"}) {
        const QString m = Documento(QStringLiteral("TipoServicio=") + QLatin1String(servicio));
        EXPECT_TRUE(m.contains(QStringLiteral("<Telefono>944</Telefono><Movil>944</Movil><Email>ana@c.es</Email></Destinatario>")))
            << m.toStdString();
    }
    // Parameters are escaped too, and a given parcel count is sent as it is.
    const QString e = Documento(QStringLiteral("TipoServicio=1\r\nTipoEnvio=a&b<\"\r\nNumeroBultos=9\r\nTipoEtiqueta=ZPL"));
    EXPECT_TRUE(e.contains(QStringLiteral("<Horario>a&amp;b&lt;&quot;</Horario><Bultos>9</Bultos>"))) << e.toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("<Etiqueta tipo=\"ZPL\">")));
    EXPECT_TRUE(BienFormado(e));
    // With no NumeroBultos among the parameters the count comes from the note, and zero yields the
    // error instead of a document.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 0"));
    EXPECT_EQ(Documento(QStringLiteral("TipoServicio=1")), QStringLiteral("Error: No se ha especificado la cantidad de Bultos."));
}

TEST_F(ASM, ReservaConDosEtiquetasYAnulacion)
{
    Configurar(QStringLiteral("Copias=2"));
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=1")), QString());
    EXPECT_EQ(Operaciones(), QStringList{QStringLiteral("GrabaServicios")});
    EXPECT_TRUE(Recibido(QStringLiteral("GrabaServicios")).startsWith(QStringLiteral("<Servicios uidcliente=\"uid-7&amp;\"")));
    EXPECT_EQ(Estado(), QStringLiteral("E900|U-1,BAR9,N-5|Correcta"));
    EXPECT_EQ(Etiquetas(), (QStringList{"EtiquetaASM0|0Etiqueta-E900|PDF", "EtiquetaASM1|1Etiqueta-E900|PDF"}));
    // Two copies of two labels give four prints, with the copies of one label together before the
    // next label.
    EXPECT_EQ(web->impresiones, (QStringList{"PDF|Laser|%PDF-uno", "PDF|Laser|%PDF-uno", "PDF|Laser|%PDF-dos", "PDF|Laser|%PDF-dos"}));

    Responder(QStringLiteral("Anula"), "<Servicios><Envio><Resultado return=\"-1\"/><Errores><Error>No existe</Error></Errores>"
                                       "</Envio></Servicios>");
    EXPECT_EQ(Eliminar(QStringLiteral("E900")), QStringLiteral("Error: No existe\r\n"));
    // A refused cancellation leaves the booking on the note; the accepted one below empties its
    // three columns and removes its stored labels.
    EXPECT_EQ(Estado(), QStringLiteral("E900|U-1,BAR9,N-5|Correcta"));
    EXPECT_EQ(Recibido(QStringLiteral("Anula")), QStringLiteral("<Servicios uidcliente=\"uid-7&amp;\"><Envio codigo=\"E900\" /></Servicios>"));
    Responder(QStringLiteral("Anula"), "<Servicios><Envio><Resultado return=\"0\"/></Envio></Servicios>");
    EXPECT_EQ(Eliminar(QStringLiteral("E900")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

TEST_F(ASM, EtiquetaDeTextoSinReferenciaN)
{
    Responder(QStringLiteral("GrabaServicios"),
              Reserva("<Etiqueta>" + QByteArray("^XA\n^XZ").toBase64() + "</Etiqueta>", "<Referencia tipo=\"C\">31</Referencia>"));
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=1\r\nTipoEtiqueta=ZPL")), QString());
    // Without an N reference the list ends after the bar code, with no trailing comma.
    EXPECT_EQ(Estado(), QStringLiteral("E900|U-1,BAR9|Correcta"));
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaASM0|0Etiqueta-E900|TXT")});
    // The label arrives with a single line feed between its two lines; it is printed with CR LF
    // after both, the last included.
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("TXT|Laser|^XA\r\n^XZ\r\n")});
}

TEST_F(ASM, RechazosYFallos)
{
    const QString advertencia = QStringLiteral("Advertencia: La expedición E900 está registrada pero sus etiquetas no: ");
    const struct
    {
        const char *etiqueta;
        QByteArray respuesta;
        bool cortar;
        QString resultado, estado;
        // When set, resultado is just the beginning of the message and more text must follow it,
        // as for the cut connection, whose reason is not fixed here.
        bool prefijo;
        // Requests expected at the server: 0 where the parameters are refused before anything is
        // sent, 1 where the refusal depends on the reply.
        int llamadas;
    } casos[] = {
        {"TipoServicio=abc", "", false, "Error: 'abc' no es un número entero válido (TipoServicio).", "||", false, 0},
        {"", "", false, "Error: '' no es un número entero válido (TipoServicio).", "||", false, 0},
        {"TipoServicio=1\r\nPeso=doce", "", false, "Error: 'doce' no es un peso válido.", "||", false, 0},
        {"TipoServicio=1", "<Servicios><Envio codexp=\"E900\"><Resultado return=\"1\"/><Errores><E>CP &amp; plaza</E><E>Peso</E>"
                           "</Errores></Envio></Servicios>",
         false, "Error: CP & plaza\r\nPeso\r\n", "||", false, 1},
        {"TipoServicio=1", "<Servicios><Envio codexp=\"E900\"><Resultado return=\"2\"/></Envio></Servicios>", false, "Error: ", "||",
         false, 1},
        {"TipoServicio=1", "<Servicios/>", false, "Error: La respuesta de ASM no contiene ningún envío.", "||", false, 1},
        {"TipoServicio=1", "<A/><B/>", false, "Error: La respuesta GrabaServiciosResult de ASM no contiene un único documento.", "||",
         false, 1},
        {"TipoServicio=1", "", true, "Error: ", "||", true, 1},
        {"TipoServicio=1", Reserva("<Etiqueta>no*base64</Etiqueta>"), false,
         advertencia + QStringLiteral("La etiqueta 0 recibida no está en Base64."), "E900|U-1,BAR9,N-5|Correcta", false, 1},
    };
    for (const auto &c : casos) {
        Limpiar();
        const qsizetype antes = Operaciones().size();
        {
            // The block releases the lock before the next steps: Responder below takes the same
            // mutex in this thread, and the handler takes it while Generar waits for its reply.
            // Holding it would block both.
            QMutexLocker l(&mutex);
            cortar = c.cortar ? QStringLiteral("GrabaServicios") : QString();
        }
        // An empty respuesta keeps the answer already in force. In the first three cases that is
        // the accepted booking from SetUp, so a request sent by mistake would show up in the
        // note's state as well as in the count.
        if (!c.respuesta.isEmpty()) Responder(QStringLiteral("GrabaServicios"), c.respuesta);
        const QString r = Generar(QLatin1String(c.etiqueta));
        if (c.prefijo) {
            EXPECT_TRUE(r.startsWith(c.resultado) && r.size() > c.resultado.size()) << r.toStdString();
        } else {
            EXPECT_EQ(r, c.resultado);
        }
        // In the last case the label can't be decoded, yet the note keeps E900 and Correcta: the
        // booking exists at the carrier, and the message warns about the labels alone.
        EXPECT_EQ(Estado(), c.estado) << r.toStdString();
        EXPECT_EQ(Operaciones().size() - antes, c.llamadas) << r.toStdString();
        EXPECT_TRUE(Etiquetas().isEmpty()) << r.toStdString();
    }
    EXPECT_TRUE(web->impresiones.isEmpty());
    // Without parcels nothing is asked.
    Limpiar();
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 0"));
    const qsizetype antes = Operaciones().size();
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=1")), QStringLiteral("Error: No se ha especificado la cantidad de Bultos."));
    EXPECT_EQ(Operaciones().size(), antes);
}

// Goes through the general entry points, which receive the note's number and not the transport's
// configuration that Generar passes itself. The service type is therefore set on the note first.
// The steps depend on each other: the cancellation needs the booking made above it.
TEST_F(ASM, DesdeElDespacho)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'TipoServicio=1'"));
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString());
    EXPECT_EQ(Estado(), QStringLiteral("E900|U-1,BAR9,N-5|Correcta"));
    EXPECT_EQ(web->ObtenerTiposServicio(31, 0, QString(), 0), QStringLiteral("No hay servicio"));
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("E900")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_THROW(Getb2bSoap(true), ENoDisponible);
}
