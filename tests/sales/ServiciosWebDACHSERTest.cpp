// Dachser: the file-only mode, and the upload, result query with its label and deletion against
// the carrier's three SOAP services played by a server of the test on 127.0.0.1.
#include "web_services/SWEBMODU.h"

#include "VentasPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "platform/comlib/CifradoSecretos.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "tests/support/TransportistasSoapPrueba.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <gtest/gtest.h>

namespace {

// Replaces the printing step, so no printer is needed. The file is read inside the call, and its
// name, printer and content are kept as one text joined by bars, which lets a test check the bytes
// that would have been printed.
class ServiciosWebImpresionDACHSER : public TMDServiciosWeb
{
public:
    QStringList impresiones;
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << PathArchivo.toStdString();
        impresiones << QFileInfo(PathArchivo).fileName() + u'|' + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
};

// Code 0 is the carrier's acceptance. This block is shared by the successful answers and by the
// incomplete ones, where the code says yes but the data is absent.
const QByteArray kResultadoCero = "<resultadoOperacion><codigoResultado>0</codigoResultado><descripcionResultado>OK"
                                  "</descripcionResultado></resultadoOperacion>";

class DACHSER : public EnCadaMotor<Ventas>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<Ventas>::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so it has to be
        // checked again here. TearDown still runs afterwards, which is why web starts as null.
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        // Set before CifrarSecreto is called further down, so the key file belongs to this test's
        // own directory; TearDown clears the path again.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB"), QStringLiteral("LPACKING")});
        // The semicolon in the name is deliberate: it is also the separator of the carrier's file,
        // where the tests expect "Smith, Jones;".
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Direccion) VALUES (8, 'Smith; Jones', 'Calle A')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // CfgEtiquetaServicioWeb describes a single column, the recipient's name, so the file
        // written for note 41 has one field and one line.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, Nombre, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte, CfgEtiquetaServicioWeb) VALUES (41, 1, "
                                "'2026-03-02', 8, 'Smith; Jones', 2, 12.5, '2026-03-04', '1899-12-30 09:30:00', 6, "
                                "'Nombre=C|Destinatario_Nombre|ftString|40|')"));
        // A label stored by an earlier booking of the note: no cancellation deletes it.
        Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, TipoObjeto, Nombre) VALUES "
                                "('ALBARAN', '41', 'EtiquetaDACHSER0', 'PDF', '0Etiqueta-')"));
        ASSERT_TRUE(carpeta.isValid());
        // Successful answers keyed by SOAP operation. The query returns two labels and two
        // expeditions, so that a test can tell which of them is taken.
        respuestas = {
            {"cargarFicheroExpediciones", "<return><idPeticion>P1</idPeticion>" + kResultadoCero + "</return>"},
            {"consultaIntegracion", "<return><etiquetas>" + QByteArray("%PDF uno").toBase64() + "</etiquetas><etiquetas>"
                                        + QByteArray("%PDF dos").toBase64()
                                        + "</etiquetas><expediciones><numExpedicion>E55</numExpedicion><numUnico>U77</numUnico>"
                                          "</expediciones><expediciones><numExpedicion>E56</numExpedicion><numUnico>U78</numUnico>"
                                          "</expediciones>"
                                        + kResultadoCero + "<totaLineasProcesadas>1</totaLineasProcesadas></return>"},
            {"eliminarExpedicion", "<return>" + kResultadoCero + "</return>"},
        };
        // The handler takes the mutex because a test may change the answers while the server is
        // running. A non-empty crudo goes out as it is and bypasses the answers by operation.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) {
            QMutexLocker l(&mutex);
            if (!crudo.isEmpty()) {
                RespuestaHttpPrueba r;
                r.cuerpo = crudo;
                return r;
            }
            return prueba::ResponderTransportistaSoap(p, respuestas);
        });
        const QString ws = servidor->Direccion(QStringLiteral("/ws"));
        // The password goes into the configuration encrypted and must reach the carrier in clear.
        // It contains an apostrophe, so quoting along the way is tested too. The upload, the query
        // and the deletion get separate addresses on the same server.
        cfgSoap = QStringLiteral("[Configuracion]\r\nProveedorServicio=DACHSER_SOAP\r\nURLFichero=") + carpeta.path()
            + QStringLiteral("\r\nUsuario=cuenta7\r\nClaveAcceso=") + CifrarSecreto(QStringLiteral("s3cr'eto"))
            + QStringLiteral("\r\nClienteEtiqueta=CL9\r\nURLExpedicion=") + ws + QStringLiteral("/carga\r\nURLEtiqueta=") + ws
            + QStringLiteral("/resultado\r\nURLEliminarExpedicion=") + ws
            + QStringLiteral("/eliminar\r\nLogActivado=SI\r\nImpresora=Etiquetas\r\n[Plantilla]\r\n");
        Transportista(cfgSoap);
        web = new ServiciosWebImpresionDACHSER;
        // Both waits are zero so that a booking does not hold up the run.
        web->EsperaBorradoEtiquetas = 0;
        web->EsperaResultadoDACHSER = 0;
    }
    // Client first, then the server, then the database of the base class. The resets also hold
    // when SetUp stopped early or a test has already stopped the server, since deleting null and
    // resetting an empty pointer do nothing.
    void TearDown() override
    {
        delete web;
        servidor.reset();
        ArchivoClaveSecretos.clear();
        EnCadaMotor<Ventas>::TearDown();
    }
    // Leaves exactly one carrier, code 6, the one note 41 refers to, so a test can switch
    // configuration by calling it again. Apostrophes are doubled because the text is placed inside
    // an SQL literal.
    void Transportista(const QString &cfg)
    {
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        QString texto = cfg;
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (6, 'Dachser', '%1')")
                     .arg(texto.replace(u'\'', QStringLiteral("''"))));
    }
    // Replaces the answer of one operation from the next request on. It locks the mutex, so it
    // must not be called by code that already holds it.
    void Responder(const QString &operacion, const QByteArray &contenido)
    {
        QMutexLocker l(&mutex);
        respuestas[operacion] = contenido;
    }
    // Tries to read every request received so far as the given operation; those that raise
    // ESOAPError belong to another operation and are skipped. The list covers the whole test, so
    // counts accumulate from one booking to the next.
    QList<TElementoSOAP> Peticiones(const QString &operacion)
    {
        QList<TElementoSOAP> l;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) {
            try {
                l << LeerElementoSOAP(p.cuerpo, operacion);
            } catch (const ESOAPError &) {
            }
        }
        return l;
    }
    // Shipment id, label id and situation joined by bars. A note without a booking gives "||", and
    // one booked by file alone gives "||Correcta".
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 41"));
    }
    // Ordered by name, so the earlier label, which begins with a digit, comes before
    // "Etiqueta-U77".
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Nombre, IdObjeto, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '41' ORDER BY Nombre"));
    }
    QStringList Ficheros() { return QDir(carpeta.path()).entryList(QDir::Files, QDir::Name); }

    ServiciosWebImpresionDACHSER *web = nullptr;
    // Its handler uses the mutex, respuestas and crudo, which are declared later and therefore
    // destroyed earlier. TearDown stops the server explicitly while they are still alive.
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QString, QByteArray> respuestas;
    QByteArray crudo; // when set, the whole answer to every request
    // The folder where the carrier's files are written. It is separate from dir, which holds the
    // key file and the logs.
    QTemporaryDir carpeta;
    QString cfgSoap;
};

// A successful cancellation answers with this warning, not with an empty text, both in file mode
// and through the service.
const QString kCancelacion =
    QStringLiteral("Advertencia:Expedición eliminada correctamente de la Base de Datos. Elimine la expedición desde el programa de DACHSER.");

} // namespace

KRM_ON_EVERY_ENGINE(DACHSER);

TEST_P(DACHSER, SoloFicheroSinIdNiEtiqueta)
{
    // The plain provider name with URL in place of URLFichero selects the mode that only writes
    // the file.
    Transportista(QStringLiteral("[Configuracion]\r\nProveedorServicio=DACHSER\r\nURL=") + carpeta.path());
    EXPECT_EQ(web->GenerarExpedicion(41, 0, QString(), 0), QString());
    ASSERT_EQ(Ficheros().size(), 1);
    EXPECT_TRUE(Ficheros().first().endsWith(QStringLiteral(".csv")));
    QFile f(QDir(carpeta.path()).filePath(Ficheros().first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Smith, Jones;\r\n"));
    // The situation is set although both ids stay empty: without the services nobody returns a
    // shipment number.
    EXPECT_EQ(Estado(), QStringLiteral("||Correcta"));
    EXPECT_TRUE(servidor->peticiones().isEmpty());
    // There is no shipment id to pass, yet the cancellation succeeds and clears the situation. The
    // label row of the earlier booking survives.
    EXPECT_EQ(web->EliminarExpedicion(41, 0, QString()), kCancelacion);
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("0Etiqueta-|EtiquetaDACHSER0|PDF")});
}

TEST_P(DACHSER, ServiciosSubidaResultadoYEtiqueta)
{
    // "DACHSER_SOAP" also contains "ProveedorServicio=DACHSER": the services book it.
    EXPECT_EQ(web->GenerarExpedicion(41, 0, QString(), 0), QString());
    // numUnico becomes the shipment id and numExpedicion the label id, in the reverse of their
    // order in the reply.
    EXPECT_EQ(Estado(), QStringLiteral("U77|E55|Correcta"));
    // Only the first expedition and label are used.
    EXPECT_EQ(Etiquetas(), (QStringList{QStringLiteral("0Etiqueta-|EtiquetaDACHSER0|PDF"), QStringLiteral("Etiqueta-U77|EtiquetaDACHSER|PDF")}));
    // The printed content is the decoded label, not its Base64 text, and the file name carries the
    // shipment id.
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("EtiquetaDACHSER-U77.PDF|Etiquetas|%PDF uno")});
    ASSERT_EQ(Ficheros().size(), 1);
    const QString ruta = QDir(carpeta.path()).filePath(Ficheros().first());
    const QList<TElementoSOAP> cargas = Peticiones(QStringLiteral("cargarFicheroExpediciones"));
    ASSERT_EQ(cargas.size(), 1);
    ASSERT_NE(cargas[0].Hijo(QStringLiteral("arg0")), nullptr);
    // arg0 has to be present but empty; the data of the operation travels in arg1.
    EXPECT_TRUE(cargas[0].Hijo(QStringLiteral("arg0"))->Hijos.isEmpty());
    const TElementoSOAP *carga = cargas[0].Hijo(QStringLiteral("arg1"));
    ASSERT_NE(carga, nullptr);
    EXPECT_EQ(carga->TextoHijo(QStringLiteral("usuario")), QStringLiteral("cuenta7"));
    EXPECT_EQ(carga->TextoHijo(QStringLiteral("password")), QStringLiteral("s3cr'eto"));
    EXPECT_EQ(carga->TextoHijo(QStringLiteral("clienteEtiqueta")), QStringLiteral("CL9"));
    // The full path is sent as the file name, and the content is the same text that the file-only
    // mode writes.
    EXPECT_EQ(carga->TextoHijo(QStringLiteral("nombreFichero")), ruta);
    EXPECT_EQ(QByteArray::fromBase64(carga->TextoHijo(QStringLiteral("fichero")).toLatin1()), QByteArray("Smith, Jones;\r\n"));
    const QList<TElementoSOAP> consultas = Peticiones(QStringLiteral("consultaIntegracion"));
    ASSERT_EQ(consultas.size(), 1);
    // P1 is the idPeticion returned by the upload: it links the two calls, so the query cannot be
    // made before the upload has answered.
    EXPECT_EQ(consultas[0].Hijo(QStringLiteral("arg1"))->TextoHijo(QStringLiteral("idPeticion")), QStringLiteral("P1"));
    // The exchanges are logged without the password.
    int logs = 0;
    for (QDirIterator it(dir.path(), {QStringLiteral("DACHSER*")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile log(it.next());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // Only the part before the apostrophe is searched for, so the password would also be found
        // if the apostrophe had been escaped as an XML entity.
        EXPECT_FALSE(log.readAll().contains("s3cr")) << log.fileName().toStdString();
        ++logs;
    }
    // Two exchanges have taken place, upload and query, and they leave two files each. The count
    // also keeps the loop from passing with no log at all.
    EXPECT_EQ(logs, 4);

    // Deleted through the service, still with the warning; no label row goes.
    EXPECT_EQ(web->EliminarExpedicion(41, 0, QStringLiteral("U77")), kCancelacion);
    const QList<TElementoSOAP> bajas = Peticiones(QStringLiteral("eliminarExpedicion"));
    ASSERT_EQ(bajas.size(), 1);
    EXPECT_EQ(bajas[0].Hijo(QStringLiteral("arg1"))->TextoHijo(QStringLiteral("numUnico")), QStringLiteral("U77"));
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_EQ(Etiquetas().size(), 2);
}

TEST_P(DACHSER, RechazosYRespuestasIncompletas)
{
    // Each case replaces one answer and books the same note again. They cover a refused upload, a
    // refused query, an accepted query with neither label nor expedition, and one with a label but
    // no expedition.
    const struct
    {
        const char *operacion;
        QByteArray respuesta;
        const char *resultado;
        // Queries this case adds: 0 when the upload is refused, because the booking stops there,
        // and 1 otherwise.
        int consultas;
    } casos[] = {
        {"cargarFicheroExpediciones",
         "<return><resultadoOperacion><codigoResultado>3</codigoResultado><descripcionResultado>Fichero erróneo</descripcionResultado>"
         "</resultadoOperacion></return>",
         "Error: 3 Fichero erróneo\r\n", 0},
        {"consultaIntegracion",
         "<return><resultadoOperacion><codigoResultado>5</codigoResultado><descripcionResultado>Sin integrar</descripcionResultado>"
         "</resultadoOperacion></return>",
         "Error: 5 Sin integrar\r\n", 1},
        {"consultaIntegracion", "<return>" + kResultadoCero + "</return>", "Error: Respuesta incompleta del transportista", 1},
        {"consultaIntegracion", "<return><etiquetas>QQ==</etiquetas>" + kResultadoCero + "</return>",
         "Error: Respuesta incompleta del transportista", 1},
    };
    // Running total, since the server keeps the requests of earlier cases: 0, 1, 2 and 3 after the
    // four cases.
    int consultas = 0;
    for (const auto &c : casos) {
        const QByteArray original = respuestas.value(QLatin1String(c.operacion));
        Responder(QLatin1String(c.operacion), c.respuesta);
        EXPECT_EQ(web->GenerarExpedicion(41, 0, QString(), 0), QString::fromUtf8(c.resultado));
        // The normal answer is put back at once, so the next case fails only through its own
        // change.
        Responder(QLatin1String(c.operacion), original);
        consultas += c.consultas;
        EXPECT_EQ(Peticiones(QStringLiteral("consultaIntegracion")).size(), consultas) << c.resultado;
        // Even when the upload was accepted, a failed query leaves the note without ids or
        // situation.
        EXPECT_EQ(Estado(), QStringLiteral("||")) << c.resultado;
    }
    // Every file written stays in the folder.
    EXPECT_EQ(Ficheros().size(), 4);
    // Just the row inserted by SetUp: the label received without an expedition is not stored.
    EXPECT_EQ(Etiquetas().size(), 1);
}

// The steps share one note, and each starts from the state left by the one before. The fault is
// made by closing the response element, adding a Fault beside it and opening the element again, so
// that the wrapping the server adds stays balanced.
TEST_P(DACHSER, FallosDeLaConexionYDeLaEtiqueta)
{
    // A fault of the upload: the error names the file kept.
    Responder(QStringLiteral("cargarFicheroExpediciones"),
              "</cargarFicheroExpedicionesResponse><soapenv:Fault xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
              "<faultcode>S:Server</faultcode><faultstring>Servicio parado</faultstring></soapenv:Fault><cargarFicheroExpedicionesResponse>");
    QString r = web->GenerarExpedicion(41, 0, QString(), 0);
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << r.toStdString();
    ASSERT_EQ(Ficheros().size(), 1);
    EXPECT_TRUE(r.contains(Ficheros().first())) << r.toStdString();
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    Responder(QStringLiteral("cargarFicheroExpediciones"), "<return><idPeticion>P1</idPeticion>" + kResultadoCero + "</return>");
    // Booked, but its label is no Base64: the note keeps the shipment and the user is warned.
    Responder(QStringLiteral("consultaIntegracion"), "<return><etiquetas>no es base64!</etiquetas><expediciones><numExpedicion>E55"
                                                     "</numExpedicion><numUnico>U77</numUnico></expediciones>"
                                                     + kResultadoCero + "</return>");
    r = web->GenerarExpedicion(41, 0, QString(), 0);
    EXPECT_TRUE(r.startsWith(QStringLiteral("Advertencia: La expedición U77"))) << r.toStdString();
    // The booking counts as done once the carrier has given its numbers; a label that cannot be
    // decoded turns the result into a warning but does not undo it.
    EXPECT_EQ(Estado(), QStringLiteral("U77|E55|Correcta"));
    // A refused deletion leaves the note as it was.
    Responder(QStringLiteral("eliminarExpedicion"), "<return><resultadoOperacion><codigoResultado>7</codigoResultado>"
                                                    "<descripcionResultado>No existe</descripcionResultado></resultadoOperacion></return>");
    // A refusal is reported as the code, the description and a CRLF, the same format as in a
    // refused booking.
    EXPECT_EQ(web->EliminarExpedicion(41, 0, QStringLiteral("U77")), QStringLiteral("Error: 7 No existe\r\n"));
    EXPECT_EQ(Estado(), QStringLiteral("U77|E55|Correcta"));
    // A reply that declares entities is not read: nothing of it reaches the note.
    {
        // The block releases the mutex before the request is made; held any longer, it would block
        // the handler and the client would get no answer. The code reads "0&e;": if the entity
        // were merely dropped, it would become 0, a success, and the note would be cleared.
        QMutexLocker l(&mutex);
        crudo = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"X\">]><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                "<s:Body><eliminarExpedicionResponse><return><resultadoOperacion><codigoResultado>0&e;</codigoResultado>"
                "</resultadoOperacion></return></eliminarExpedicionResponse></s:Body></s:Envelope>";
    }
    r = web->EliminarExpedicion(41, 0, QStringLiteral("U77"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << r.toStdString();
    EXPECT_EQ(Estado(), QStringLiteral("U77|E55|Correcta"));
    // No server at all: the cancellation answers the reason.
    servidor.reset();
    // The configuration still holds the old address, so the connection itself fails. The failure
    // comes back as text, not as an exception, and the note keeps its ids.
    r = web->EliminarExpedicion(41, 0, QStringLiteral("U77"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << r.toStdString();
    EXPECT_EQ(Estado(), QStringLiteral("U77|E55|Correcta"));
}
