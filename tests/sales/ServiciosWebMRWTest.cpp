// MRW: the booking request from the note, booking with its label, and cancellation against the
// carrier's SOAP service played by a server of the test on 127.0.0.1, which answers only calls
// carrying the account's AuthInfo header.
#include "web_services/SWEBMODU.h"
#include "web_services/SerMRW.h"

#include "VentasPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CifradoSecretos.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QHash>
#include <QMutex>

#include <gtest/gtest.h>

namespace {

// Records what would be printed instead of sending it to a printer. An entry reads
// kind|printer|content, for example "TXT|Zebra|" followed by the label text, so one comparison
// covers all three.
class ServiciosWebImpresionMRW : public TMDServiciosWeb
{
public:
    QStringList impresiones;
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        // The content is read during the call, so the checks don't depend on the file still being
        // there afterwards.
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << PathArchivo.toStdString();
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
};

class MRW : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // Returning from the base SetUp doesn't end this one. Without this check a skipped or
        // failed preparation would go on to use the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Set before cfg is built and kept until TearDown, so that CifrarSecreto and the client
        // work with the same key file during the whole test.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB"), QStringLiteral("LPACKING")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        // The e-mail field holds two addresses separated by a semicolon, which the notification
        // checks rely on. The doubled quote in the name is SQL's way of writing one apostrophe.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais, CIF, DirecCorreoElectronico) VALUES (8, 'O''Brien', '944', 'Ana', 'Calle C', 'Bilbao', "
                                "'48001', '', 'B111', 'a@x;b@y')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The transport date differs from the note's own date, so the Fecha expected in
        // PeticionSegunLaEtiqueta shows which of the two is sent.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, Nombre, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 'O''Brien', 2, 12.5, "
                                "'2026-03-04', '1899-12-30 09:30:00', 4)"));
        // The second package has only two measures, to cover a missing height. The two weights,
        // 7.25 and 5.25, add up to the note's 12.5.
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, NumeroEnvase, NumeroEnvaseContenedor, PesoBrutoConEnvase, "
                                "MedidasEnvase) VALUES (31, 1, 1, 1, 7.25, '40x30x20'), (31, 2, 2, 1, 5.25, '40x30')"));
        // The password is stored encrypted, while the server compares the plain one, so each
        // accepted call also proves that the client decrypted it.
        cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=MRW\r\nURL=") + servidor->Direccion(QStringLiteral("/MRWEnvio.asmx"))
            + QStringLiteral("\r\nCodigoFranquicia=F1\r\nCodigoAbonado=A2\r\nUsuario=cuenta7\r\nClaveAcceso=")
            + CifrarSecreto(QStringLiteral("s3cr'eto")) + QStringLiteral("\r\nImpresora=Zebra\r\n[Plantilla]\r\n");
        web = new ServiciosWebImpresionMRW;
        web->EsperaBorradoEtiquetas = 0;
        // Default answers for a successful booking and a text label. A test replaces one by
        // calling Responder again with the same operation name.
        Responder(QStringLiteral("TransmEnvio"), "<Estado>1</Estado><Mensaje/><NumeroEnvio>MR55</NumeroEnvio>");
        Responder(QStringLiteral("GetEtiquetaEnvio"), "<Estado>1</Estado><EtiquetaFileZpl>^XA uno\n^XZ</EtiquetaFileZpl>");
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skipped or failed SetUp. Both pointers may then
        // still be null, which delete and reset accept.
        delete web;
        servidor.reset();
        ArchivoClaveSecretos.clear();
        Ventas::TearDown();
    }

    // Plays the carrier for one request: it checks the account first, then whether the connection
    // must be cut, and only then gives the answer stored for the operation. The other overload
    // stores those answers.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        QByteArray accion = p.Cabecera("soapaction");
        // With its quotes removed, the whole header value is the key into respuestas and cortar,
        // so it has to equal an operation name such as "TransmEnvio".
        accion.replace('"', "");
        QString usuario, clave, franquicia;
        // A request without a readable AuthInfo leaves the three strings empty, so it fails the
        // comparison below and gets the credentials fault.
        try {
            const TElementoSOAP a = LeerElementoSOAP(p.cuerpo, QStringLiteral("AuthInfo"));
            usuario = a.TextoHijo(QStringLiteral("UserName"));
            clave = a.TextoHijo(QStringLiteral("Password"));
            franquicia = a.TextoHijo(QStringLiteral("CodigoFranquicia"));
        } catch (const ESOAPError &) {
        }
        const QString operacion = QString::fromLatin1(accion);
        // Guards respuestas and cortar from here to the return. QMutex isn't recursive by default,
        // so the overload that stores answers, which takes the same lock, must not be called from
        // this point on.
        QMutexLocker l(&mutex);
        if (usuario != QLatin1String("cuenta7") || clave != QLatin1String("s3cr'eto") || franquicia != QLatin1String("F1")) {
            r.estado = 500;
            r.cuerpo = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client</faultcode>"
                       "<faultstring>Credenciales</faultstring></s:Fault></s:Body></s:Envelope>";
            return r;
        }
        if (cortar.contains(operacion)) {
            r.cortar = true;
            return r;
        }
        const QByteArray e = operacion.toLatin1();
        // An operation with no stored answer gets a well-formed reply with an empty result
        // element, which carries no Estado.
        r.cuerpo = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + e + "Response><" + e + "Result>"
            + respuestas.value(operacion) + "</" + e + "Result></" + e + "Response></s:Body></s:Envelope>";
        return r;
    }
    void Responder(const QString &operacion, const QByteArray &contenido)
    {
        QMutexLocker l(&mutex);
        // The content is placed inside the result element as it is, so it must be valid XML
        // fragments with any text already escaped. It replaces an earlier answer for the same
        // operation.
        respuestas[operacion] = contenido;
    }
    int Llamadas(const QByteArray &operacion) const
    {
        int n = 0;
        // Each match adds 1. Including the closing quote ties the name to the end of the action,
        // and any prefix before it is accepted.
        for (const PeticionHttpRecibida &p : servidor->peticiones()) n += p.Cabecera("soapaction").endsWith(operacion + '"');
        return n;
    }
    // Returns the client's message for note 31. It is empty on full success, starts with "Error: "
    // when the booking is refused, and starts with "Advertencia: " when the booking stands but its
    // label could not be obtained.
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionMRW(etiqueta, cfg, 31, 0, r);
        return r;
    }
    // Builds the request without sending it. Calling value() on an empty optional throws, so a
    // missing block fails the test instead of passing as a default one.
    mrw::DatosServicioRequest Servicio(const QString &etiqueta)
    {
        mrw::TransmEnvio e;
        web->ObtenerDatosEnvioMRW(etiqueta, 31, e);
        return e.request.value().DatosServicio.value();
    }
    // The two columns come joined by a bar: "MR55|Correcta" after a booking, and a text starting
    // with "|" while the note has no shipment number.
    QString Estado() { return Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31")); }
    // Gives one IdObjeto|Nombre|TipoObjeto string for each label stored under note 31. The order
    // by name keeps list comparisons stable.
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY Nombre"));
    }

    QString cfg;
    ServiciosWebImpresionMRW *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QString, QByteArray> respuestas;
    QStringList cortar;
};

} // namespace

TEST_F(MRW, PeticionSegunLaEtiqueta)
{
    // Frecuencia has three outcomes. Service 0005 sends the configured "2", 0800 sends the field
    // although it is empty, and 0001 leaves it out even though the label sets it. The optional is
    // what separates an empty field from an absent one.
    const struct
    {
        const char *etiqueta;
        std::optional<QString> frecuencia;
    } casos[] = {{"TipoServicio=0005\nFrecuencia=2", QStringLiteral("2")},
                 {"TipoServicio=0800", QString()},
                 {"TipoServicio=0001\nFrecuencia=2", std::nullopt}};
    for (const auto &c : casos) {
        const mrw::DatosServicioRequest s = Servicio(QString::fromLatin1(c.etiqueta));
        EXPECT_EQ(s.Frecuencia, c.frecuencia) << c.etiqueta;
        EXPECT_FALSE(s.Bultos);
        EXPECT_FALSE(s.Notificaciones);
        EXPECT_EQ(s.NumeroBultos, QStringLiteral("2"));
        EXPECT_EQ(s.Fecha, QStringLiteral("04/03/2026"));
        EXPECT_EQ(s.Referencia, QStringLiteral("31"));
    }
    // The package list only with "SI" exactly.
    EXPECT_FALSE(Servicio(QStringLiteral("DesgloseBultos=si")).Bultos);
    const auto bultos = Servicio(QStringLiteral("DesgloseBultos=SI")).Bultos.value();
    // Stops the test before the indexing below if the list is shorter than expected.
    ASSERT_EQ(bultos.size(), 2);
    EXPECT_EQ(bultos[0].Largo, QStringLiteral("40"));
    EXPECT_EQ(bultos[0].Ancho, QStringLiteral("30"));
    EXPECT_EQ(bultos[0].Alto, QStringLiteral("20"));
    EXPECT_EQ(bultos[0].Referencia, QStringLiteral("31-1"));
    // "40x30" has no third measure, so the height stays empty and the package is still listed.
    EXPECT_EQ(bultos[1].Alto, QString());
    // Notifications: the first address by e-mail; canal "3" an empty list; no type, none.
    const auto avisos = Servicio(QStringLiteral("CanalNotificacion=1\nTipoNotificacion=4")).Notificaciones.value();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].MailSMS, QStringLiteral("a@x"));
    EXPECT_TRUE(Servicio(QStringLiteral("CanalNotificacion=3\nTipoNotificacion=4")).Notificaciones.value().isEmpty());
    EXPECT_FALSE(Servicio(QStringLiteral("CanalNotificacion=1")).Notificaciones);
    QList<mrw::NotificacionRequest> l;
    web->ObtenerNotificacionesMRW(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("a@x;b@y"), QString(), l);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].MailSMS, QStringLiteral("a@x"));
    // The list still holds the entry of the previous call. Finding it empty shows that the method
    // discards old contents and doesn't just append.
    web->ObtenerNotificacionesMRW(QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("a@x"), QString(), l);
    EXPECT_TRUE(l.isEmpty());
    // Letters in a packing-list measure are refused.
    Ejecutar(QStringLiteral("UPDATE LPACKING SET MedidasEnvase = '40xtreinta' WHERE Linea = 2"));
    mrw::TransmEnvio e;
    // The request is rejected as a whole although only the second package has a bad measure. The
    // check accepts any type derived from std::exception.
    EXPECT_THROW(web->ObtenerDatosEnvioMRW(QStringLiteral("DesgloseBultos=SI"), 31, e), std::exception);
}

TEST_F(MRW, ReservaRechazadaNoGuardaNada)
{
    // Estado 0 is a refusal that arrives in a normal reply, not as a SOAP fault. Its Mensaje
    // becomes the text after "Error: ".
    Responder(QStringLiteral("TransmEnvio"), "<Estado>0</Estado><Mensaje>Codigo postal erroneo</Mensaje>");
    EXPECT_EQ(Generar(QString()), QStringLiteral("Error: Codigo postal erroneo"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("|"))) << Estado().toStdString();
    EXPECT_TRUE(Etiquetas().isEmpty());
    // The label is requested only after an accepted booking, so a refusal must leave this count at
    // 0.
    EXPECT_EQ(Llamadas("GetEtiquetaEnvio"), 0);
}

TEST_F(MRW, ReservaConEtiquetaDeTextoOPDF)
{
    EXPECT_EQ(Generar(QString()), QString());
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("MR55|Correcta"))) << Estado().toStdString();
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaMRW|Etiqueta-MR55|TXT")});
    // The server sent the label with a bare line feed between its lines. What reaches the printer
    // has a carriage return and line feed.
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("TXT|Zebra|^XA uno\r\n^XZ")});

    // A PDF label comes base64-encoded in EtiquetaFile, while the text label came in
    // EtiquetaFileZpl. The printed content expected below is the decoded one.
    Responder(QStringLiteral("GetEtiquetaEnvio"), "<Estado>1</Estado><EtiquetaFile>" + QByteArray("%PDF-1").toBase64() + "</EtiquetaFile>");
    // The recorder only accumulates, so the text label of the first booking has to be cleared
    // before comparing the whole list.
    web->impresiones.clear();
    EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=PDF")), QString());
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("PDF|Zebra|%PDF-1")});
    // Looks for the row instead of comparing the whole list, so the check holds whether or not the
    // earlier text label is still stored.
    EXPECT_TRUE(Etiquetas().contains(QStringLiteral("EtiquetaMRw|Etiqueta-MR55|PDF")));
}

TEST_F(MRW, EtiquetaFallidaDejaLaReservaYAvisa)
{
    Responder(QStringLiteral("GetEtiquetaEnvio"), "<Estado>0</Estado><Mensaje>Sin etiqueta</Mensaje>");
    QString r = Generar(QStringLiteral("TipoEtiqueta=ZPL"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("Advertencia: ")) && r.endsWith(QStringLiteral("Sin etiqueta"))) << r.toStdString();
    // The carrier has already accepted the shipment at this point, so its number must stay on the
    // note. Without it the shipment could not be cancelled from there.
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("MR55|Correcta")));
    EXPECT_TRUE(Etiquetas().isEmpty());
    // The server drops the connection when asked for the label.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', SituacionEnvio = '' WHERE NumeroAlbaran = 31"));
    // Only the label request is cut. TransmEnvio keeps answering, so the failure falls after the
    // booking.
    cortar << QStringLiteral("GetEtiquetaEnvio");
    r = Generar(QString());
    EXPECT_TRUE(r.startsWith(QStringLiteral("Advertencia: "))) << r.toStdString();
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("MR55|Correcta"))) << Estado().toStdString();
}

TEST_F(MRW, AnulacionBorraSoloLasEtiquetasDelEnvio)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'MR55', SituacionEnvio = 'Correcta' WHERE NumeroAlbaran = 31"));
    // The second label's name begins with the first one's, "Etiqueta-MR550" against
    // "Etiqueta-MR55". Deleting by name prefix alone would remove both.
    Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, Nombre, TipoObjeto) VALUES "
                            "('ALBARAN', '31', 'EtiquetaMRW', 'Etiqueta-MR55', 'TXT'), ('ALBARAN', '31', 'Otra', 'Etiqueta-MR550', 'TXT')"));
    Responder(QStringLiteral("CancelarEnvio"), "<Estado>0</Estado><Mensaje>Ya entregado</Mensaje>");
    QString r;
    web->EliminarExpedicionMRW(QStringLiteral("MR55"), cfg, 31, r);
    EXPECT_EQ(r, QStringLiteral("Error: Ya entregado"));
    // A refused cancellation leaves both labels stored; they go only once the carrier confirms.
    EXPECT_EQ(Etiquetas().size(), 2);
    Responder(QStringLiteral("CancelarEnvio"), "<Estado>1</Estado>");
    web->EliminarExpedicionMRW(QStringLiteral("MR55"), cfg, 31, r);
    // The variable still held the previous error text, so an empty value shows that a successful
    // call resets it.
    EXPECT_EQ(r, QString());
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("Otra|Etiqueta-MR550|TXT")});
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("|"))) << Estado().toStdString();
    const QList<PeticionHttpRecibida> enviadas = servidor->peticiones();
    EXPECT_EQ(LeerElementoSOAP(enviadas.last().cuerpo, QStringLiteral("CancelaEnvio")).TextoHijo(QStringLiteral("NumeroEnvioOriginal")),
              QStringLiteral("MR55"));
}

TEST_F(MRW, ElLogOcultaLaClaveYNoGuardaLaEtiqueta)
{
    const QString programa = CarpetaPrograma;
    CarpetaPrograma = dir.filePath(QStringLiteral("programa")) + u'/';
    // The line goes in next to Impresora because cfg ends with the [Plantilla] header. Appended at
    // the end it would fall in that section and not in [Configuracion].
    cfg.replace(QStringLiteral("Impresora=Zebra\r\n"), QStringLiteral("Impresora=Zebra\r\nLogActivado=SI\r\n"));
    EXPECT_EQ(Generar(QString()), QString());
    const QDir logs(dir.filePath(QStringLiteral("programa/LogTransportistas")));
    const QStringList archivos = logs.entryList(QDir::Files, QDir::Name);
    // Put back before the first assertion, since a failing ASSERT leaves the test at once and
    // later tests would keep the temporary folder.
    CarpetaPrograma = programa;
    // The booking sent and answered; the label exchange is not logged.
    ASSERT_EQ(archivos.size(), 2) << archivos.join(u' ').toStdString();
    EXPECT_EQ(archivos.filter(QStringLiteral("MRW_Envio_GenerarExpedicion_31_")).size(), 1);
    for (const QString &a : archivos) {
        QFile f(logs.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        EXPECT_FALSE(texto.contains("s3cr'eto")) << a.toStdString();
        // The sent request must show asterisks in place of an element's text. This proves that the
        // password was masked there, and not that the header was missing from the log.
        if (a.contains(QLatin1String("_Envio_"))) EXPECT_TRUE(texto.contains(">***</")) << texto.constData();
    }
    // The log was on for this call only, and the client must end with the flag off after a success
    // too.
    EXPECT_FALSE(web->LogActivo);
}
