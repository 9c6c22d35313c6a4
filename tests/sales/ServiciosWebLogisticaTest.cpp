// LOGISTICA against an HTTP server of the test on 127.0.0.1: the booking document, the labels
// stored and printed, the note marked, the refusals and failures, and the cancellation.
#include "VentasPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/net/EscritorJSON.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "web_services/SWEBMODU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// The module with its PDF printing recorded instead of sent to a printer.
class ServiciosWebLogistica : public TMDServiciosWeb
{
public:
    using TMDServiciosWeb::TMDServiciosWeb;
    QStringList impresiones;
    // Reads the file during the call and keeps it as "printer|content". One that could not be
    // opened would be recorded with empty content and show up in the comparison.
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        f.open(QIODevice::ReadOnly);
        impresiones << Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
};

// Holds a letter outside ASCII, so it is turned into a QString with fromUtf8 wherever it is used;
// the digest depends on the exact characters.
const char kClave[] = "Cl@ve-Ñ";

// Uses the module's own digest, so the expected checksums prove which texts are joined and in
// which order, not the algorithm itself.
QString Sha1(const QString &texto)
{
    QString r;
    TMDServiciosWeb::CalcularSHA1(texto, r);
    return r;
}

QByteArray B64(const char *texto)
{
    return QByteArray(texto).toBase64();
}

// Fixture with notes 31 and 32 for carrier 5, whose URL is a local server. A call on web builds
// the JSON document and posts it; the server answers with whatever responder returns at that
// moment, and the tests then look at the note, BLOBTAB, the recorded prints and the log folder.
class Logistica : public EnCadaMotor<Ventas>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<Ventas>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        // The lambda looks up responder on each request instead of copying it, so a test can
        // change the reply while the server is running. The tests do so between calls to web, not
        // during one.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return responder(p); });
        // Has to be set before Transportista encrypts the password, since the module decrypts it
        // with the same key file.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        // CarpetaPrograma is a global: its value is kept here for TearDown, and the logs of the
        // test go below its own temporary folder.
        programa = CarpetaPrograma;
        CarpetaPrograma = dir.filePath(QStringLiteral("programa")) + u'/';
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        // The name holds both kinds of quote: the double one has to be escaped in JSON, the single
        // one not. The empty country is sent as "ES".
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, RazonSocial, CIF, Direccion, Poblacion, CodigoPostal, CodigoPais) "
                                "VALUES (8, 'Cli', 'O''Brien \"Q\" SL', 'B111', 'C/ D''Or 1', 'Bilbao', '48001', '')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The notes differ in weight and carriage: 31 has 12 and 'Debidos', sent as "D"; 32 has
        // 12.5 and 'Pagados', sent as "P".
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, CodigoTransporte, NumeroBultos, "
                                "PesoBruto, FechaTransporte, HoraTransporte, TipoPortes, CfgEtiquetaServicioWeb) VALUES "
                                "(31, '2024-05-08', 8, 1, 5, 2, 12, '2024-05-10', '1899-12-30 09:30:00', 'Debidos', "
                                "'TipoServicio=24'), (32, '2024-05-08', 8, 1, 5, 2, 12.5, '2024-05-10', '1899-12-30 09:30:00', "
                                "'Pagados', 'TipoServicio=24')"));
        // Needs the server's address and the key file, so it comes after both.
        Transportista(QStringLiteral("2"));
        web->EsperaBorradoEtiquetas = 0;
    }
    void TearDown() override
    {
        // The server ends first, because its handler calls responder through this fixture.
        servidor.reset();
        delete web;
        CarpetaPrograma = programa;
        ArchivoClaveSecretos.clear();
        EnCadaMotor<Ventas>::TearDown();
    }
    // Replaces the carrier's configuration. extra has to end with its own line break, because
    // [Plantilla] follows it directly. The four values go in with one arg call, so a "%1" inside
    // one of them would not be replaced in turn.
    void Transportista(const QString &copias, const QString &extra = QString())
    {
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=LOGISTICA\r\nURL=%1\r\nUsuario=P1\r\nClaveAcceso=%2\r\n"
                                           "Copias=%3\r\nImpresora=Etiquetas\r\nLogActivado=SI\r\n%4[Plantilla]\r\nTipoServicio=24")
                                .arg(servidor->Direccion(QStringLiteral("/api/expediciones")), CifrarSecreto(QString::fromUtf8(kClave)),
                                     copias, extra);
        // The text enters the SQL literal as it is, so neither copias nor extra may hold a single
        // quote.
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (5, 'Logística', '%1')").arg(cfg));
    }
    // State and identifier joined with "|": "Correcta|E-2" for a booked note, "|" for one without
    // a booking.
    QString Situacion(int albaran)
    {
        return Valor(QStringLiteral("SELECT SituacionEnvio, IdEnvio FROM ALBARAN WHERE NumeroAlbaran = %1").arg(albaran));
    }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT ClaveTabla, Nombre, IdObjeto, TipoObjeto FROM BLOBTAB ORDER BY ClaveTabla, IdObjeto"));
    }
    // A folder that does not exist gives an empty list, so this also serves to show that nothing
    // was logged.
    QStringList Logs() const
    {
        return QDir(dir.filePath(QStringLiteral("programa/LogTransportistas"))).entryList(QDir::Files, QDir::Name);
    }
    // An index without a request gives an empty body, which fails the comparison instead of
    // reading out of range.
    QByteArray Cuerpo(int i) const { return servidor->peticiones().value(i).cuerpo; }

    QTemporaryDir dir;
    QString programa;
    // The default reply accepts but carries no expeditions, so a booking test has to set its own
    // reply first.
    std::function<RespuestaHttpPrueba(const PeticionHttpRecibida &)> responder = [](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        r.cuerpo = R"({"ResultOK":true})";
        return r;
    };
    std::unique_ptr<ServidorHttpPrueba> servidor;
    ServiciosWebLogistica *web = new ServiciosWebLogistica;

    // The body is captured by value, as the handler outlives this call. The same reply goes to
    // every request until another is set.
    void Responder(const QByteArray &cuerpo)
    {
        responder = [cuerpo](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            r.tipo = "application/json";
            r.cuerpo = cuerpo;
            return r;
        };
    }
};

} // namespace

KRM_ON_EVERY_ENGINE(Logistica);

TEST_P(Logistica, ReservaConDosExpedicionesYTodasLasEtiquetas)
{
    // The flags come as true, "true" and "TRUE", and all of them count as yes. Besides the label
    // of each expedition the reply brings one more with all of them together, so three labels are
    // expected.
    Responder(R"({"ResultOK":"true","Expeditions":[)"
              R"({"ResultOK":true,"ExpeditionId":"E-1","ContentLabelOK":"true","ContentLabel":")" + B64("%PDF uno") + R"("},)"
              R"({"ResultOK":true,"ExpeditionId":"E-2","ContentLabelOK":true,"ContentLabel":")" + B64("%PDF dos") + R"("}],)"
              R"("ContentAllLabelsOK":"TRUE","ContentAllLabels":")" + B64("%PDF todas") + R"("})");
    // The 3 packages of the label configuration take precedence over the 2 of the note, in the
    // document and in the checksum.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'TipoServicio=24\r\nNumeroBultos=3' WHERE NumeroAlbaran = 31"));
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString());

    // The document, its members in order; the checksum digests the packages sent and the key,
    // which is never sent.
    const QString checksum = Sha1(QStringLiteral("P1") + QStringLiteral("3") + QStringLiteral("1") + QString::fromUtf8(kClave));
    // A SHA-1 written in hexadecimal has 40 characters. Expected and sent checksums come from the
    // same routine, so without this check two empty texts would also match.
    EXPECT_EQ(checksum.size(), 40);
    // The digested text is the provider "P1", the packages "3", the request type "1" and the key,
    // joined without separators. PickupDate combines the date of FechaTransporte with the time of
    // HoraTransporte, and the weight 12 is written as 12.0.
    EXPECT_EQ(Cuerpo(0), QStringLiteral(R"({"Header":{"ProviderCode":"P1","CheckSum":"%1","RequestType":1,"NeedLabels":true},)"
                                        R"("Expeditions":[{"ClientDestination":{"ExternalCode":"8","CIF":"B111",)"
                                        R"("Name":"O'Brien \"Q\" SL","CP":"48001","Town":"Bilbao","Address":"C/ D'Or 1","Country":"ES"},)"
                                        R"("PickupDate":"2024-05-10T09:30:00.000","Schedule":24,"PortType":"D","Packages":3,)"
                                        R"("Reference":"31","Kilos":12.0,"Material":1}]})")
                             .arg(checksum)
                             .toUtf8());
    EXPECT_EQ(servidor->peticiones().value(0).metodo, "POST");
    EXPECT_EQ(servidor->peticiones().value(0).ruta, "/api/expediciones");

    // The note has room for one identifier: with two expeditions booked, the last one stays.
    EXPECT_EQ(Situacion(31), QStringLiteral("Correcta|E-2"));
    // The index runs on through the reply. The joint label comes after those of the expeditions,
    // so it gets index 2 and the identifier of the last one, E-2.
    EXPECT_EQ(Etiquetas(), (QStringList{QStringLiteral("31|0Etiqueta-E-1|EtiquetaLOGISTICA0|PDF"),
                                        QStringLiteral("31|1Etiqueta-E-2|EtiquetaLOGISTICA1|PDF"),
                                        QStringLiteral("31|2Etiqueta-E-2|EtiquetaLOGISTICA2|PDF")}));
    // "Copias" 2: each label twice on the note's printer.
    EXPECT_EQ(web->impresiones,
              (QStringList{QStringLiteral("Etiquetas|%PDF uno"), QStringLiteral("Etiquetas|%PDF uno"), QStringLiteral("Etiquetas|%PDF dos"),
                           QStringLiteral("Etiquetas|%PDF dos"), QStringLiteral("Etiquetas|%PDF todas"),
                           QStringLiteral("Etiquetas|%PDF todas")}));
    // Both messages logged, the checksum masked; the context cleared.
    const QStringList logs = Logs();
    // Has to stop the test here, since logs[0] and logs[1] are read next.
    ASSERT_EQ(logs.size(), 2) << logs.join(u' ').toStdString();
    // The list is sorted by name and "Envio" comes before "Respuesta", so the request is first.
    EXPECT_TRUE(logs[0].startsWith(QStringLiteral("LOGISTICA_Envio_GenerarExpedicion_31_")) && logs[0].endsWith(QStringLiteral(".json")));
    EXPECT_TRUE(logs[1].startsWith(QStringLiteral("LOGISTICA_Respuesta_GenerarExpedicion_31_")));
    QFile envio(dir.filePath(QStringLiteral("programa/LogTransportistas/") + logs[0]));
    ASSERT_TRUE(envio.open(QIODevice::ReadOnly));
    const QByteArray registrado = envio.readAll();
    EXPECT_TRUE(registrado.contains(R"("CheckSum":"***")"));
    // Looks for the real checksum as well, in case it appeared elsewhere in the log beside the
    // masked member.
    EXPECT_FALSE(registrado.contains(checksum.toLatin1()));
    EXPECT_FALSE(web->LogActivo);
}

TEST_P(Logistica, PesoPortesYBultosDelDocumento)
{
    // esperado is a fragment of the document, so a row checks just the members it is about. "2,5"
    // and "2.5" both give 2.5, and in "1.234,5" the point groups thousands, giving 1234.5. A
    // weight that is no number is sent as 0.0 and raises no error. TipoPortes from the
    // configuration goes out as written, "X", instead of the note's letter.
    const struct
    {
        int albaran;
        const char *etiqueta, *esperado;
    } casos[] = {
        {31, "TipoServicio=24", R"("PortType":"D","Packages":2,"Reference":"31","Kilos":12.0)"},
        {32, "TipoServicio=7", R"("Schedule":7,"PortType":"P","Packages":2,"Reference":"32","Kilos":12.5)"},
        {32, "TipoServicio=7\r\nPeso=2,5\r\nTipoPortes=X", R"("PortType":"X","Packages":2,"Reference":"32","Kilos":2.5)"},
        {32, "TipoServicio=7\r\nPeso=2.5", R"("Kilos":2.5)"},
        {32, "TipoServicio=7\r\nPeso=1.234,5", R"("Kilos":1234.5)"},
        {32, "TipoServicio=7\r\nPeso=kilos", R"("Kilos":0.0)"},
    };
    for (const auto &c : casos) {
        // A new document for each row, so that no members of the row before remain in it.
        TValorJSON documento = TValorJSON::Objeto();
        web->ObtenerDatosEnvioLOGISTICA(QString::fromUtf8(c.etiqueta), QStringLiteral("P1"), QStringLiteral("k"), c.albaran, documento);
        EXPECT_TRUE(documento.Escribir().contains(c.esperado)) << c.etiqueta << "\n" << documento.Escribir().toStdString();
    }
    // The booking checksum follows the packages; the note's count when no key is given.
    TValorJSON documento = TValorJSON::Objeto();
    // The configuration has no package count, so the note's 2 is digested: "P1" + "2" + "1" + "k"
    // makes "P121k".
    web->ObtenerDatosEnvioLOGISTICA(QStringLiteral("TipoServicio=7"), QStringLiteral("P1"), QStringLiteral("k"), 32, documento);
    EXPECT_EQ(documento.Miembro(QStringLiteral("Header"))->Miembro(QStringLiteral("CheckSum"))->Texto(),
              Sha1(QStringLiteral("P121k")));
}

TEST_P(Logistica, CopiasCeroGuardaSinImprimir)
{
    // With 0 copies the labels are still decoded and stored; just the printing is left out.
    Transportista(QStringLiteral("0"));
    // These expeditions have no ResultOK of their own. A missing one does not refuse an
    // expedition, unlike one that is present and not true.
    Responder(R"({"ResultOK":true,"Expeditions":[{"ExpeditionId":"E-9","ContentLabelOK":"true","ContentLabel":")" + B64("%PDF") +
              R"("},{"ExpeditionId":"E-10","ContentLabelOK":"false"}]})");
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 0), QString());
    EXPECT_TRUE(web->impresiones.isEmpty());
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("31|0Etiqueta-E-9|EtiquetaLOGISTICA0|PDF")});
    // The last expedition marks the note, also without a label.
    EXPECT_EQ(Situacion(31), QStringLiteral("Correcta|E-10"));
}

TEST_P(Logistica, RechazosYFallosNoCambianElAlbaran)
{
    const QString antes = Situacion(31);
    // A refusal reads code, "-", message, then the messages of the refused expeditions: "E12-Sin
    // servicio, Código postal" leaves out "nada", which belongs to an accepted one. A numeric code
    // is taken as text, 7 as "7". Under an accepted reply, a missing ContentLabelOK or a label
    // that is not Base64 also makes the booking fail before the note is marked.
    const struct
    {
        QByteArray respuesta;
        const char *resultado; // the whole answer, or its beginning when it ends with "…"
    } casos[] = {
        {R"({"ResultOK":"FALSE","ErrorCode":"E12","MsgKO":"Sin servicio","Expeditions":[{"ResultOK":"false","MsgKO":"Código postal"},)"
         R"({"ResultOK":"true","MsgKO":"nada"}]})",
         "Error: E12-Sin servicio, Código postal"},
        {R"({"ResultOK":false,"ErrorCode":7,"MsgKO":"Clave"})", "Error: 7-Clave"},
        // Only true says yes: an empty text, null, 1, "yes" or 0 refuse, whatever the expeditions.
        {R"({"ResultOK":"","ErrorCode":"E1","MsgKO":"Vacío","Expeditions":[{"ExpeditionId":"E-9","ContentLabelOK":"false"}]})",
         "Error: E1-Vacío"},
        {R"({"ResultOK":null,"ErrorCode":"E500","MsgKO":"Internal","Expeditions":[]})", "Error: E500-Internal"},
        {R"({"ResultOK":"1","ErrorCode":"E2","MsgKO":"Uno","Expeditions":[{"ExpeditionId":"E-9","ContentLabelOK":"false"}]})",
         "Error: E2-Uno"},
        {R"({"ResultOK":"yes","ErrorCode":"E3","MsgKO":"Si"})", "Error: E3-Si"},
        {R"({"ResultOK":0,"ErrorCode":"E4","MsgKO":"Cero"})", "Error: E4-Cero"},
        {"<html>Servicio no disponible</html>", "Error: El texto recibido no es JSON válido…"},
        {R"(["no","objeto"])", "Error: La respuesta del transportista no es un objeto JSON…"},
        {R"({"Expeditions":[]})", "Error: No se encuentra el miembro JSON \"ResultOK\"…"},
        {R"({"ResultOK":"true","Expeditions":[{"ExpeditionId":"E-1"}]})", "Error: No se encuentra el miembro JSON \"ContentLabelOK\"…"},
        {R"({"ResultOK":"true","Expeditions":[{"ExpeditionId":"E-1","ContentLabelOK":"true","ContentLabel":"%%%"}]})",
         "Error: La etiqueta recibida no está codificada en Base64.…"},
        {QByteArray(5 * 1024 * 1024, ' '), "Error: …"},
    };
    for (const auto &c : casos) {
        Responder(c.respuesta);
        const QString resultado = web->GenerarExpedicion(31, 0, QString(), 0);
        QString esperado = QString::fromUtf8(c.resultado);
        // The ellipsis is a single QChar, so chopped(1) removes it whole and leaves the beginning
        // to compare. For "Error: …" whatever follows the prefix will do.
        if (esperado.endsWith(u'…')) EXPECT_TRUE(resultado.startsWith(esperado.chopped(1))) << resultado.toStdString();
        else EXPECT_EQ(resultado, esperado);
        // Repeated after every reply, since all rows use the same note: a mark left by one would
        // spoil the rows after it.
        EXPECT_EQ(Situacion(31), antes);
        EXPECT_TRUE(Etiquetas().isEmpty());
        EXPECT_TRUE(web->impresiones.isEmpty());
        EXPECT_FALSE(web->LogActivo);
    }
    // The server closes the connection half-way.
    responder = [](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.cortar = true;
        return r;
    };
    // A lost connection comes back as an error text too, not as an exception.
    EXPECT_TRUE(web->GenerarExpedicion(31, 0, QString(), 0).startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(Situacion(31), antes);
    // A service type of letters: an error, nothing sent.
    const qsizetype enviadas = servidor->peticiones().size();
    // The type is sent as a JSON number in Schedule, so letters have no valid form there, and the
    // booking stops while the document is being built.
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QStringLiteral("TipoServicio=URG"), 0),
              QStringLiteral("Error: El tipo de servicio \"URG\" no es un número."));
    // A package count has to be whole: "2,5" is refused, though the same text is a valid weight.
    EXPECT_TRUE(web->GenerarExpedicion(31, 0, QStringLiteral("TipoServicio=1\r\nNumeroBultos=2,5"), 0).startsWith(QStringLiteral("Error: ")));
    // The count from before both calls is unchanged, so neither reached the carrier.
    EXPECT_EQ(servidor->peticiones().size(), enviadas);
    EXPECT_EQ(Situacion(31), antes);
}

TEST_P(Logistica, EtiquetaQueNoSeGuardaTrasLaAceptacion)
{
    Responder(R"({"ResultOK":"true","Expeditions":[{"ExpeditionId":"E-5","ContentLabelOK":"true","ContentLabel":")" + B64("%PDF") +
              R"("}]})");
    // The temporary folder is a file: the label cannot be written.
    const QString temporal = CarpetaTemporal;
    QFile bloqueo(dir.filePath(QStringLiteral("temporal")));
    // The assertion comes before the global is changed: if it ends the test, CarpetaTemporal still
    // has its own value.
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    CarpetaTemporal = bloqueo.fileName();
    const QString resultado = web->GenerarExpedicion(31, 0, QString(), 0);
    // Put back right after the call and before the checks, because other tests use the same
    // global.
    CarpetaTemporal = temporal;
    // A warning and not an error: the failure is on this side, after the carrier accepted. An
    // "Error: " here would suggest that the shipment does not exist and may be booked again.
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Advertencia: "))) << resultado.toStdString();
    // The carrier has the shipment: the note says so.
    EXPECT_EQ(Situacion(31), QStringLiteral("Correcta|E-5"));
}

TEST_P(Logistica, Cancelacion)
{
    // Both notes carry the same identifier E-2, so a cancellation that cleared by IdEnvio alone,
    // without the note's number, would also reach 32.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET SituacionEnvio = 'Correcta', IdEnvio = 'E-2', IdEtiquetasEnvio = 'x', "
                            "FechaSolicitudEnvio = '2024-05-10', HoraSolicitudEnvio = '1899-12-30 10:00:00' WHERE NumeroAlbaran IN (31, 32)"));
    QTemporaryDir archivos;
    QFile pdf(archivos.filePath(QStringLiteral("e.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF");
    pdf.close();
    // Each text is note|object identifier|name. The identifiers 0 and 1 differ from the
    // EtiquetaLOGISTICA0 a booking writes, so labels have to be recognised by their name, such as
    // "0Etiqueta-E-2".
    for (const char *fila : {"31|0|0Etiqueta-E-2", "31|1|1Etiqueta-E-2", "32|0|0Etiqueta-E-2", "31|9|Factura"}) {
        const QStringList f = QString::fromLatin1(fila).split(u'|');
        ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("ALBARAN"), f[0], f[1], QStringLiteral("PDF"), pdf.fileName(), f[2],
                                                     QString()));
    }
    // Refused: nothing cleared.
    Responder(R"({"ResultOK":"false","ErrorCode":"E3","MsgKO":"Ya recogida"})");
    // The refusal comes first, while there is still something to lose: state, identifier and the
    // four stored files have to survive it.
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("E-2")), QStringLiteral("Error: E3-Ya recogida"));
    EXPECT_EQ(Situacion(31), QStringLiteral("Correcta|E-2"));
    EXPECT_EQ(Etiquetas().size(), 4);

    Responder(R"({"ResultOK":"true"})");
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("E-2")), QString());
    // A cancellation digests 0 packages and request type 2: "P1" + "0" + "2" + key. Neither the
    // note nor the expedition enters the text.
    const QString checksum = Sha1(QStringLiteral("P102") + QString::fromUtf8(kClave));
    // Index 1 is the second request; the refused one was index 0. The document has no NeedLabels
    // and names the expedition by its identifier alone.
    EXPECT_EQ(Cuerpo(1), QStringLiteral(R"({"Header":{"ProviderCode":"P1","CheckSum":"%1","RequestType":2},)"
                                        R"("Expeditions":[{"ExpeditionId":"E-2"}]})")
                             .arg(checksum)
                             .toUtf8());
    // The same checksum for every cancellation of the configuration.
    EXPECT_TRUE(Cuerpo(0).contains(checksum.toLatin1()));
    // The stored label configuration is emptied together with the state and both identifiers, so
    // the note keeps nothing of the booking.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionEnvio, IdEnvio, IdEtiquetasEnvio, CfgEtiquetaServicioWeb FROM ALBARAN "
                                   "WHERE NumeroAlbaran = 31")),
              QStringLiteral("|||"));
    // The request date goes back to the zero date, 30 December 1899, and not to null. Its text
    // form depends on the engine, so both forms are accepted.
    const QString fecha = Valor(QStringLiteral("SELECT FechaSolicitudEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    EXPECT_TRUE(fecha.startsWith(QStringLiteral("30/12/1899")) || fecha.startsWith(QStringLiteral("1899-12-30"))) << fecha.toStdString();
    // The hour is reset to the same zero value, so it has to read exactly like the date.
    EXPECT_EQ(Valor(QStringLiteral("SELECT HoraSolicitudEnvio FROM ALBARAN WHERE NumeroAlbaran = 31")), fecha);
    // This note's labels of the expedition go; another note's, and other files, stay.
    EXPECT_EQ(Etiquetas(), (QStringList{QStringLiteral("31|Factura|9|PDF"), QStringLiteral("32|0Etiqueta-E-2|0|PDF")}));
    EXPECT_EQ(Situacion(32), QStringLiteral("Correcta|E-2"));
    // Nothing of a cancellation is logged.
    EXPECT_TRUE(Logs().isEmpty());
}

// Under an accepted reply, an expedition refused by its own ResultOK or without an identifier
// books nothing: with none booked the answer is the carrier's reasons; booked ones beside it
// are kept and the refused ones named in a warning.
TEST_P(Logistica, ExpedicionesRechazadasNoSeReservan)
{
    // Without a MsgKO the reason names the expedition by its position, counted from 1. An
    // identifier made of blanks counts as missing. In the second row E-7 brings an identifier and
    // a label, but its ResultOK "" is not true and that decides. An accepted reply with an empty
    // list is an error of its own, as nothing was booked.
    const struct
    {
        QByteArray respuesta;
        const char *resultado;
    } casos[] = {
        {R"({"ResultOK":true,"Expeditions":[{"ResultOK":false,"ExpeditionId":"","ContentLabelOK":"false",)"
         R"("MsgKO":"Codigo postal no servido"}]})",
         "Error: Expediciones rechazadas por el transportista: Codigo postal no servido"},
        {R"({"ResultOK":true,"Expeditions":[{"ResultOK":"","ExpeditionId":"E-7","ContentLabelOK":"true","ContentLabel":")" + B64("%PDF") +
             R"(","MsgKO":"Sin confirmar"},{"ResultOK":null,"ExpeditionId":"E-8","ContentLabelOK":"false"}]})",
         "Error: Expediciones rechazadas por el transportista: Sin confirmar; la expedición 2 no tiene identificador"},
        {R"({"ResultOK":true,"Expeditions":[{"ExpeditionId":"","ContentLabelOK":"true","ContentLabel":")" + B64("%PDF") + R"("}]})",
         "Error: Expediciones rechazadas por el transportista: la expedición 1 no tiene identificador"},
        {R"({"ResultOK":true,"Expeditions":[{"ExpeditionId":"  ","ContentLabelOK":"false","MsgKO":"Sin número"}]})",
         "Error: Expediciones rechazadas por el transportista: Sin número"},
        {R"({"ResultOK":true,"Expeditions":[]})", "Error: La respuesta del transportista no contiene ninguna expedición."},
    };
    for (const auto &c : casos) {
        Responder(c.respuesta);
        EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 0), QString::fromUtf8(c.resultado));
        EXPECT_EQ(Situacion(31), QStringLiteral("|"));
        // The label of a refused expedition is dropped even when the reply says ContentLabelOK, as
        // for E-7.
        EXPECT_TRUE(Etiquetas().isEmpty());
        EXPECT_TRUE(web->impresiones.isEmpty());
    }

    // One accepted beside a refused one: the accepted one is booked with its label.
    Responder(R"({"ResultOK":true,"Expeditions":[{"ResultOK":true,"ExpeditionId":"E-1","ContentLabelOK":"true","ContentLabel":")" +
              B64("%PDF uno") + R"("},{"ResultOK":false,"ExpeditionId":"E-2","ContentLabelOK":"false","MsgKO":"Bulto de más"}]})");
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 0),
              QStringLiteral("Advertencia: Expediciones rechazadas por el transportista: Bulto de más."));
    // E-2 comes last in the reply but was refused, so the note takes the identifier of the last
    // booked expedition, E-1.
    EXPECT_EQ(Situacion(31), QStringLiteral("Correcta|E-1"));
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("31|0Etiqueta-E-1|EtiquetaLOGISTICA0|PDF")});
}

// A cancellation whose ResultOK is not true keeps the booking.
TEST_P(Logistica, CancelacionSinUnSiExplicitoNoAnula)
{
    // The booking is written straight into the note, so this test depends on no earlier reply from
    // the server.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET SituacionEnvio = 'Correcta', IdEnvio = 'E-2' WHERE NumeroAlbaran = 31"));
    for (const char *respuesta : {R"({"ResultOK":null,"ErrorCode":"E500","MsgKO":"Internal"})",
                                  R"({"ResultOK":"","ErrorCode":"E1","MsgKO":"Vacío"})",
                                  R"({"ResultOK":"yes","ErrorCode":"E2","MsgKO":"Quizá"})"}) {
        Responder(respuesta);
        const QString resultado = web->EliminarExpedicion(31, 0, QStringLiteral("E-2"));
        // The "E" after the prefix is the start of the carrier's own code (E500, E1, E2), which
        // shows that the answer was read and judged, not that the call failed on the way.
        EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: E"))) << resultado.toStdString();
        EXPECT_EQ(Situacion(31), QStringLiteral("Correcta|E-2")) << respuesta;
    }
    // The same note is cancelled at last: "TRUE" counts in capitals too, which shows that the
    // refusals above came from the values and not from the text form.
    Responder(R"({"ResultOK":"TRUE"})");
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("E-2")), QString());
    EXPECT_EQ(Situacion(31), QStringLiteral("|"));
}
