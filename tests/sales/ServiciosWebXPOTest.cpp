// XPO: the registration request of a note, the booking with the label PDF downloaded from the
// address of the reply, refusals and failures, and the local cancellation, against an XPO
// service and a label server played by a server of the test on 127.0.0.1.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SerXPO.h"

#include "VentasPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CifradoSecretos.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QMutex>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Prints into a list, and gives the note a sender of its own (the company's data are not part of
// these cases).
class ServiciosWebXPOPrueba : public TMDServiciosWeb
{
public:
    // One entry for each call of ImprimirEtiquetaPDF, in the form "PDF|printer|contents", so its
    // size is the number of copies printed.
    QStringList impresiones;
    // Kept as a member so that a case can put in a longer name and see where the request cuts it.
    QString emisor = QStringLiteral("Fábrica Emisora");
    QString paisDestino; // when not empty, the recipient's country code as the note gives it
    // The contents are read during the call, so an entry does not depend on the file staying on
    // disk after printing.
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
    // The base method fills everything from the note first and the sender's values are set over
    // it; in the other order the base could overwrite them. The postcode is ten characters long on
    // purpose, because the request is expected to carry eight.
    void ObtenerDatosExpedicionAlbaran(int NumeroAlbaran, TMDServiciosWeb_DatosExpedicion &Datos, const QString &Opciones) override
    {
        TMDServiciosWeb::ObtenerDatosExpedicionAlbaran(NumeroAlbaran, Datos, Opciones);
        Datos.SetEmisor_Nombre(emisor);
        Datos.SetEmisor_CodigoPostal(QStringLiteral("20001-9999"));
        Datos.SetEmisor_Poblacion(QStringLiteral("Donostia"));
        Datos.SetEmisor_Direccion(QStringLiteral("Polígono 4"));
        Datos.SetEmisor_Email(QStringLiteral("envios@fabrica.test"));
        if (!paisDestino.isEmpty()) Datos.SetDestinatario_CodigoPais(paisDestino);
    }
};

// The names of the children of "expedicion" in the order they must be written. The test compares
// it as an ordered list, so a field left out, added or moved makes it fail.
const QStringList kCamposExpedicion{
    "CodCliente", "OrigenCodTienda", "OrigenNombreTienda", "OrigenDireccion", "OrigenDireccionLinea1", "OrigenDireccionLinea2",
    "OrigenCP", "OrigenLocalidad", "OrigenProvincia", "OrigenPais", "OrigenTelefono", "OrigenMovil", "OrigenFax", "OrigenEmail",
    "OrigenContactoNombre", "OrigenContactoTelefono", "OrigenContactoMovil", "OrigenContactoEmail", "TipoDestino",
    "DestinoCodTienda", "DestinoNombreTienda", "DestinoDireccion", "DestinoDireccionLinea1", "DestinoDireccionLinea2", "DestinoCP",
    "DestinoLocalidad", "DestinoProvincia", "DestinoPais", "DestinoTelefono", "DestinoMovil", "DestinoFax", "DestinoEmail",
    "DestinoContactoNombre", "DestinoContactoTelefono", "DestinoContactoMovil", "DestinoContactoEmail", "DestinoAltCodTienda",
    "DestinoAltNombreReceptor", "DestinoAltReceptorEmail", "DestinoAltReceptorTelefono", "ObservacionesLinea1",
    "ObservacionesLinea2", "Peso", "Referencia", "ValorCOD", "FechaExpedicion", "EnviarEtiquetasEmail"};

// The contents go in as they are, so the caller passes finished XML and can also put in a raw
// entity reference. The SOAP fault case calls this with nothing and replaces the exact text of the
// empty wrapper element; if the wrapper changes here, that replacement finds nothing and the case
// no longer sends a fault.
QByteArray SobreXPO(const QByteArray &contenido)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
           "<Response_RegistraExpedicion xmlns=\"http://xpo.test/\">"
        + contenido + "</Response_RegistraExpedicion></s:Body></s:Envelope>";
}

// The description and the Cuerpo are escaped, the code and the identifier are not. A Cuerpo of
// "address<br>" therefore travels as "address&lt;br&gt;" and is read back as text with markup
// inside, not as child elements.
QByteArray RespuestaXPO(const QString &codigo, const QString &descripcion, const QString &id, const QString &cuerpo)
{
    return SobreXPO("<Codigo>" + codigo.toUtf8() + "</Codigo><Descripcion>" + descripcion.toHtmlEscaped().toUtf8()
                    + "</Descripcion><ConsignmentID>" + id.toUtf8() + "</ConsignmentID><Cuerpo>" + cuerpo.toHtmlEscaped().toUtf8()
                    + "</Cuerpo>");
}

// Each test gets its own database rows, server and service object. The tests set the reply with
// Responder and the transport's configuration with Configurar, then act through Generar, Eliminar
// or Peticion and look at the result in the database, the server's list of requests and the list
// of prints.
class XPO : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        // These globals must be in place before Configurar encrypts the password and before any
        // label is downloaded. They point into the test's own folder and are cleared in TearDown.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB"), QStringLiteral("PAIS")});
        // Created before Configurar and the first reply, since both ask it for its address.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('FRA', 'Francia', 'FR')"));
        // Values picked for what the request does to them: a name with markup characters, a
        // postcode longer than eight characters and two mail addresses, of which the first is
        // expected.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais, DirecCorreoElectronico) VALUES (8, 'Cliente <Q> & hijos', '944', 'Ana', 'Calle C', "
                                "'Bilbao', '48001-1234', 'ES', 'compras@cliente.test; otro@cliente.test')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The note's date and its transport date differ, so the test can tell which one is sent:
        // the 4th of March, not the 2nd. CodigoTransporte 4 is the row that Configurar writes.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 2, 12.5, "
                                "'2026-03-04', '1899-12-30 09:30:00', 4)"));
        Configurar(QString());
        web = new ServiciosWebXPOPrueba;
        // Both waits are set to zero so that the cases do not spend time in them.
        web->EsperaBorradoEtiquetas = 0;
        web->EsperaEtiquetaXPO = 0;
        // The default reply registers shipment C1 and gives the label's address followed by
        // markup, so that the ordinary booking also covers taking the address out of the Cuerpo.
        Responder(RespuestaXPO(QStringLiteral("201"), QStringLiteral("Registrada"), QStringLiteral("C1"),
                               servidor->Direccion(QStringLiteral("/etiqueta/C1.pdf")) + QStringLiteral("<br><a href='x'>ver</a>")));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp stopped early; web and servidor are then still
        // null, and both lines accept that.
        delete web;
        // The server's handler uses mutex, respuesta and cortar, which are declared after servidor
        // and so would be destroyed before it. Resetting it here ends the server while they still
        // exist.
        servidor.reset();
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }

    // Replaces the transport's row, so nothing of an earlier configuration remains; extra adds
    // lines such as "Copias=2". Cfg reads the row again for each call, so the change applies from
    // the next Generar or Eliminar.
    void Configurar(const QString &extra)
    {
        // The password holds an ampersand and an apostrophe, so a slip in the XML escaping would
        // change what the service receives. It is stored encrypted and must arrive in plain form.
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=XPO\r\nURL=")
            + servidor->Direccion(QStringLiteral("/apps/xpows/TTService.svc")) + QStringLiteral("\r\nUsuario=u7\r\nClaveAcceso=")
            + CifrarSecreto(QStringLiteral("s3&cr'eto")) + QStringLiteral("\r\nImpresora=Zebra\r\n") + extra + QStringLiteral("\r\n");
        QString literal = cfg;
        // Quotes are doubled because the text goes inside an SQL literal.
        literal.replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'XPO', '") + literal + QStringLiteral("')"));
    }

    // The server's handler: a GET is a label download, anything else a registration. A wrong
    // header shows up as an HTTP error, which then makes the booking under test fail or warn.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        if (p.metodo == "GET") {
            r.tipo = "application/pdf";
            // The PDF is served only to a request with exactly this user agent; with another one
            // the label's address gives 404, so the booking test also checks the header.
            if (p.ruta == "/etiqueta/C1.pdf" && p.Cabecera("user-agent") == "Mozilla/5.0") r.cuerpo = "%PDF-1.4 etiqueta XPO";
            else if (p.ruta == "/etiqueta/html") r.cuerpo = "<html>no</html>";
            else r.estado = 404;
            return r;
        }
        // Taken here because the tests change respuesta and cortar under the same mutex. The label
        // answers above are fixed and need no lock.
        QMutexLocker l(&mutex);
        // The action is the service's namespace (a setting, empty here) and the interface's
        // operation.
        if (p.Cabecera("soapaction") != "\"ITTService/RegistraExpedicion\"") r.estado = 400;
        if (cortar) {
            r.cortar = true;
            return r;
        }
        r.cuerpo = respuesta;
        return r;
    }
    // Sets the envelope sent to every registration from now on, until the next call.
    void Responder(const QByteArray &sobre)
    {
        QMutexLocker l(&mutex);
        respuesta = sobre;
    }
    // The last registration request the service received.
    TElementoSOAP Recibido() const
    {
        // Stays an empty element when no POST has arrived; otherwise each POST replaces the one
        // before, so the last remains.
        TElementoSOAP e;
        for (const PeticionHttpRecibida &p : servidor->peticiones())
            if (p.metodo == "POST") e = LeerElementoSOAP(p.cuerpo, QStringLiteral("RegistraExpedicionRequest"));
        return e;
    }
    // Method and path of each request in order of arrival, such as "GET /etiqueta/C1.pdf", which
    // lets a test check the sequence as well as the number.
    QStringList Peticiones() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) r << QString::fromLatin1(p.metodo + ' ' + p.ruta);
        return r;
    }
    QString Cfg() { return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")); }
    // Calls the XPO booking directly with the stored configuration, without the general
    // GenerarExpedicion. An empty result means success; otherwise it holds the error or warning
    // text.
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionXPO(etiqueta, Cfg(), 31, 181.5, r);
        return r;
    }
    QString Eliminar(const QString &id)
    {
        QString r;
        web->EliminarExpedicionXPO(id, Cfg(), 31, r);
        return r;
    }
    // The request the note gives with the label configuration.
    std::unique_ptr<xpo::RegistraExpedicionRequest> Peticion(const QString &etiqueta)
    {
        // Fills the request without sending it, so the mapping of the note can be checked without
        // the server. The password is given in plain form here.
        auto p = std::make_unique<xpo::RegistraExpedicionRequest>();
        web->ObtenerDatosEnvioXPO(etiqueta, QStringLiteral("u7"), QStringLiteral("clave"), 31, *p);
        return p;
    }
    // The three columns joined with bars: "C1||Correcta" for a booked note with no label
    // identifiers, "||" for one that is not booked.
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    }
    // Sorted, so the rows can be compared as a list whatever order they were stored in.
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT ClaveTabla, IdObjeto, Nombre, TipoObjeto FROM BLOBTAB ORDER BY ClaveTabla, Nombre"));
    }
    // Puts the note back to not booked between the cases of one test, since they share note 31 and
    // shipment C1. The configuration, the server's reply and its list of requests stay as they
    // were.
    void Limpiar()
    {
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', IdEtiquetasEnvio = '', SituacionEnvio = ''"));
        Ejecutar(QStringLiteral("DELETE FROM BLOBTAB"));
        web->impresiones.clear();
    }

    // Owned by the fixture: created in SetUp, deleted in TearDown.
    ServiciosWebXPOPrueba *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    // Guards respuesta and cortar, which the server's handler reads and the tests write.
    QMutex mutex;
    QByteArray respuesta;
    // When true, the registration gets the connection cut instead of a reply.
    bool cortar = false;
};

} // namespace

TEST_F(XPO, PeticionDelAlbaran)
{
    const auto p = Peticion(QStringLiteral("CodCliente=K9\r\nOrigenCodTienda=T1\r\nDestinoCodTienda=T2"));
    EXPECT_EQ(p->UserName, QStringLiteral("u7"));
    EXPECT_EQ(p->Password, QStringLiteral("clave"));
    EXPECT_EQ(p->EnviarEmail, QStringLiteral("2"));
    EXPECT_EQ(p->Email, QString());
    EXPECT_EQ(p->TipoRespuesta, QStringLiteral("3"));
    EXPECT_EQ(p->TotalUnidadesManipulacion, QStringLiteral("2"));
    // Four whole digits filled with zeros, a point and two decimals: 12.5 gives "0012.50". A
    // larger weight keeps all its digits, as 12345.678 giving "12345.68" shows below.
    EXPECT_EQ(p->PesoBruto, QStringLiteral("0012.50"));
    EXPECT_EQ(p->PesoNeto, QStringLiteral("0000.00"));
    EXPECT_EQ(p->VolumenNeto, QStringLiteral("0000.00"));
    EXPECT_EQ(p->VolumenOperacional, QStringLiteral("0000.00"));
    // With no value the element is not written at all, which is why the booking test does not
    // expect it among the children sent.
    EXPECT_FALSE(p->hazardous.has_value());
    ASSERT_TRUE(p->expedicion);
    const xpo::WSExpedicion_Request2 &e = *p->expedicion;
    EXPECT_EQ(e.CodCliente, QStringLiteral("K9"));
    EXPECT_EQ(e.OrigenCodTienda, QStringLiteral("T1"));
    EXPECT_EQ(e.OrigenNombreTienda, QStringLiteral("Fábrica Emisora"));
    // Cut to eight characters: "20001-9999" becomes "20001-99".
    EXPECT_EQ(e.OrigenCP, QStringLiteral("20001-99"));
    EXPECT_EQ(e.OrigenPais, QStringLiteral("ES"));
    EXPECT_EQ(e.OrigenEmail, QStringLiteral("envios@fabrica.test"));
    EXPECT_EQ(e.TipoDestino, QStringLiteral("1"));
    EXPECT_EQ(e.DestinoCodTienda, QStringLiteral("T2"));
    // The markup characters the shipment data drops never reach the carrier.
    EXPECT_EQ(e.DestinoNombreTienda, QStringLiteral("Cliente Q  hijos"));
    EXPECT_EQ(e.DestinoCP, QStringLiteral("48001-12"));
    EXPECT_EQ(e.DestinoPais, QStringLiteral("ES"));
    // The client has two addresses separated by a semicolon; the first one is sent.
    EXPECT_EQ(e.DestinoEmail, QStringLiteral("compras@cliente.test"));
    EXPECT_EQ(e.Referencia, QStringLiteral("31"));
    // The transport date of the note, written as day, month and year.
    EXPECT_EQ(e.FechaExpedicion, QStringLiteral("04/03/2026"));
    EXPECT_EQ(e.EnviarEtiquetasEmail, QStringLiteral("0"));
    EXPECT_EQ(e.Peso, QString());
    // Being set matters more than the text: a member with a value is written even when empty, and
    // the carrier's element list expects this one.
    EXPECT_TRUE(e.DestinoAltNombreReceptor.has_value());

    // What the note or its label configuration gives, read from the request's member.
    using Lector = std::function<QString(const xpo::RegistraExpedicionRequest &)>;
    // An unset member and an empty one read the same through these functions.
    const Lector bultos = [](const xpo::RegistraExpedicionRequest &r) { return r.TotalUnidadesManipulacion.value_or(QString()); };
    const Lector peso = [](const xpo::RegistraExpedicionRequest &r) { return r.PesoBruto.value_or(QString()); };
    // Turns a pointer to a member of the shipment into a reader of the whole request. It
    // dereferences expedicion, which must have been created.
    const auto expedicion = [](std::optional<QString> xpo::WSExpedicion_Request2::*m) {
        return Lector([m](const xpo::RegistraExpedicionRequest &r) { return ((*r.expedicion).*m).value_or(QString()); });
    };
    // The label configuration wins over the note when it has a value: "Peso=12,5" beats a note
    // weight of 1, while an empty "NumeroBultos=" falls back to the note's 7. A weight that is not
    // a number gives zero, not the note's 12.5. In "1.234,5" the point separates thousands and the
    // comma decimals, giving "1234.50".
    const struct
    {
        const char *etiqueta;
        // Run after the values are reset; empty when the case needs no change in the database.
        QString sql;
        Lector leer;
        QString esperado;
    } casos[] = {
        {"NumeroBultos=3", QString(), bultos, "3"},
        {"NumeroBultos=", "UPDATE ALBARAN SET NumeroBultos = 7", bultos, "7"},
        {"Peso=12,5", "UPDATE ALBARAN SET PesoBruto = 1", peso, "0012.50"},
        {"", "UPDATE ALBARAN SET PesoBruto = 12345.678", peso, "12345.68"},
        {"Peso=doce", QString(), peso, "0000.00"},
        {"Peso=1.234,5", QString(), peso, "1234.50"},
        {"", "UPDATE CLIENTE SET Nombre = '" + QString(60, u'N') + "'", expedicion(&xpo::WSExpedicion_Request2::DestinoNombreTienda),
         QString(50, u'N')},
        {"", "UPDATE CLIENTE SET CodigoPais = 'FRA'", expedicion(&xpo::WSExpedicion_Request2::DestinoPais), "FR"},
        {"", "UPDATE CLIENTE SET CodigoPais = 'SUI'", expedicion(&xpo::WSExpedicion_Request2::DestinoPais), "CH"},
        {"CodigoCliente=K1\r\nCodCliente=K2", QString(), expedicion(&xpo::WSExpedicion_Request2::CodCliente), "K1"},
        {"CodigoCliente=\r\nCodCliente=K2", QString(), expedicion(&xpo::WSExpedicion_Request2::CodCliente), "K2"},
    };
    for (const auto &c : casos) {
        // Every case starts from the same note and client, so the update of one case does not
        // reach the next.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoBruto = 12.5, NumeroBultos = 2"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Nombre = 'Cliente <Q> & hijos', CodigoPais = 'ES'"));
        if (!c.sql.isEmpty()) Ejecutar(c.sql);
        // A three-letter code is cut to its first two letters.
        web->paisDestino = c.sql.contains(QLatin1String("'SUI'")) ? QStringLiteral("CHE") : QString();
        // In the SUI case the data are given the country CHE, so the expected "CH" comes from that
        // code; cutting SUI itself would give "SU".
        EXPECT_EQ(c.leer(*Peticion(QString::fromUtf8(c.etiqueta))), c.esperado) << c.etiqueta << " " << c.sql.toStdString();
    }
    // The sender's country is Spain whatever the sender.
    web->emisor = QString(70, u'E');
    // The sender's name follows the same limit as the recipient's: 70 letters in, 50 out.
    const auto r = Peticion(QString());
    EXPECT_EQ(r->expedicion->OrigenNombreTienda, QString(50, u'E'));
    EXPECT_EQ(r->expedicion->OrigenPais, QStringLiteral("ES"));
}

// Works on a request built by hand, so it checks the writing of the elements apart from the
// reading of the note.
TEST_F(XPO, ElementoDeLaPeticion)
{
    // Only what was set is written, an empty text as an empty element; the shipment's members in
    // the data-contract namespace.
    xpo::RegistraExpedicionRequest p;
    p.UserName = QStringLiteral("u7");
    p.Email = QString();
    p.expedicion = std::make_unique<xpo::WSExpedicion_Request2>();
    p.expedicion->Referencia = QStringLiteral("31");
    // A list with one default item, so first() below has something to refer to.
    p.hazardous = QList<xpo::WSHazardous_Request2>(1);
    p.hazardous->first().UnNumber = QStringLiteral("1203");
    const TElementoSOAP e = p.Elemento(QStringLiteral("http://datos.test/"));
    EXPECT_EQ(e.Nombre, QStringLiteral("RegistraExpedicionRequest"));
    QStringList nombres;
    // Name, text and namespace together, because the request's own members must have no namespace
    // while those nested in them carry the one passed to Elemento.
    for (const TElementoSOAP &h : e.Hijos) nombres << h.Nombre + u'=' + h.Texto + u'|' + h.EspacioNombres;
    EXPECT_EQ(nombres, (QStringList{"UserName=u7|", "Email=|", "expedicion=|", "hazardous=|"}));
    const TElementoSOAP &x = e.Hijos[2];
    ASSERT_EQ(x.Hijos.size(), 1);
    EXPECT_EQ(x.Hijos[0].Nombre + u'=' + x.Hijos[0].Texto + u'|' + x.Hijos[0].EspacioNombres,
              QStringLiteral("Referencia=31|http://datos.test/"));
    const TElementoSOAP &h = e.Hijos[3];
    ASSERT_EQ(h.Hijos.size(), 1);
    // The item's element name has no final 2, unlike the C++ type.
    EXPECT_EQ(h.Hijos[0].Nombre, QStringLiteral("WSHazardous_Request"));
    EXPECT_EQ(h.Hijos[0].EspacioNombres, QStringLiteral("http://datos.test/"));
    EXPECT_EQ(h.Hijos[0].TextoHijo(QStringLiteral("UnNumber")), QStringLiteral("1203"));
    EXPECT_THROW(GetITTService(true), ENoDisponible);
}

// Follows a booking from end to end: the registration, the download of the label, its storage in
// BLOBTAB, the state of the note and the prints.
TEST_F(XPO, ReservaConEtiquetaDescargada)
{
    Configurar(QStringLiteral("Copias=2"));
    // The label configuration replaces the note's two packages with three; the weight is not
    // given, so the note's 12.5 is sent.
    EXPECT_EQ(Generar(QStringLiteral("NumeroBultos=3\r\nCodigoCliente=K9")), QString());
    // The label's address alone is fetched, after the registration.
    EXPECT_EQ(Peticiones(), (QStringList{"POST /apps/xpows/TTService.svc", "GET /etiqueta/C1.pdf"}));
    const TElementoSOAP r = Recibido();
    QStringList escalares;
    for (const TElementoSOAP &h : r.Hijos) escalares << h.Nombre;
    EXPECT_EQ(escalares, (QStringList{"UserName", "Password", "EnviarEmail", "Email", "TipoRespuesta", "TotalUnidadesManipulacion",
                                      "PesoBruto", "PesoNeto", "VolumenNeto", "VolumenOperacional", "expedicion"}));
    // Stored encrypted, decrypted for the request and escaped in the XML, it must come back
    // character for character.
    EXPECT_EQ(r.TextoHijo(QStringLiteral("Password")), QStringLiteral("s3&cr'eto"));
    EXPECT_EQ(r.TextoHijo(QStringLiteral("TotalUnidadesManipulacion")), QStringLiteral("3"));
    EXPECT_EQ(r.TextoHijo(QStringLiteral("PesoBruto")), QStringLiteral("0012.50"));
    QStringList expedicion;
    for (const TElementoSOAP &h : r.Hijo(QStringLiteral("expedicion"))->Hijos) expedicion << h.Nombre;
    EXPECT_EQ(expedicion, kCamposExpedicion);
    EXPECT_EQ(r.Hijo(QStringLiteral("expedicion"))->TextoHijo(QStringLiteral("CodCliente")), QStringLiteral("K9"));

    EXPECT_EQ(Estado(), QStringLiteral("C1||Correcta"));
    // Counts instead of comparing the value, because the date of the request is taken when the
    // test runs.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 31 AND FechaSolicitudEnvio > '2026-01-01'")),
              QStringLiteral("1"));
    // The label is stored under the note's number, with the shipment's identifier in its name; the
    // cancellation finds it by that name.
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("31|EtiquetaXPO|Etiqueta-C1|PDF")});
    // Two equal entries, one for each copy asked for with "Copias=2".
    EXPECT_EQ(web->impresiones, QStringList(2, QStringLiteral("PDF|Zebra|%PDF-1.4 etiqueta XPO")));

    // Copias 0 stores the label and prints nothing; a Copias that is not a number prints once.
    for (const auto &[copias, impresas] : {std::pair{"0", 0}, std::pair{"dos", 1}}) {
        Limpiar();
        Configurar(QStringLiteral("Copias=") + QLatin1String(copias));
        EXPECT_EQ(Generar(QString()), QString()) << copias;
        EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("31|EtiquetaXPO|Etiqueta-C1|PDF")}) << copias;
        EXPECT_EQ(web->impresiones.size(), impresas) << copias;
    }
    // A Cuerpo without markup is the address, trimmed.
    Limpiar();
    // The configuration is still the "Copias=dos" of the last turn above, hence the single print
    // expected below.
    Responder(RespuestaXPO(QStringLiteral("201"), QString(), QStringLiteral("C1"),
                           QStringLiteral(" \t") + servidor->Direccion(QStringLiteral("/etiqueta/C1.pdf")) + QStringLiteral("\r\n")));
    EXPECT_EQ(Generar(QString()), QString());
    EXPECT_EQ(Estado(), QStringLiteral("C1||Correcta"));
    EXPECT_EQ(web->impresiones.size(), 1);
}

// The cases fall in two groups: a failure before the registration is confirmed gives "Error: " and
// leaves the note untouched, while one in the label afterwards gives a warning and keeps the
// booking, since the carrier already has the shipment.
TEST_F(XPO, RechazosYFallos)
{
    const QString advertencia = QStringLiteral("Advertencia: La expedición C1 está registrada pero sus etiquetas no: ");
    const QString etiqueta = servidor->Direccion(QStringLiteral("/etiqueta/C1.pdf"));
    const auto registrada = [](const QString &cuerpo) { return RespuestaXPO(QStringLiteral("201"), QString(), QStringLiteral("C1"), cuerpo); };
    const struct
    {
        // The code is compared without trimming: " 201" is refused, and its message keeps the
        // space, so two follow "Error:". A "201" with no identifier is refused too, as there would
        // be nothing to store in the note.
        QByteArray respuesta;
        bool cortar;
        QString resultado, estado;
        // True when only the start of the message is fixed, because the rest comes from the
        // network or the XML reader.
        bool prefijo;
    } casos[] = {
        // Only "201" registers.
        {RespuestaXPO(QStringLiteral("200"), QStringLiteral("Cliente <K9> desconocido"), QStringLiteral("C1"), etiqueta), false,
         QStringLiteral("Error: 200 - Cliente <K9> desconocido"), "||", false},
        {RespuestaXPO(QStringLiteral(" 201"), QString(), QStringLiteral("C1"), etiqueta), false, QStringLiteral("Error:  201 - "), "||",
         false},
        {RespuestaXPO(QStringLiteral("201"), QString(), QString(), etiqueta), false,
         QStringLiteral("Error: Respuesta incompleta del transportista"), "||", false},
        {"", true, QStringLiteral("Error: "), "||", true},
        {SobreXPO("").replace("<Response_RegistraExpedicion xmlns=\"http://xpo.test/\"></Response_RegistraExpedicion>",
                              "<s:Fault><faultcode>s:Client</faultcode><faultstring>Usuario no válido</faultstring></s:Fault>"),
         false, QStringLiteral("Error: Error SOAP s:Client: Usuario no válido"), "||", false},
        // A reply declaring entities is refused before anything is read.
        {SobreXPO("<Codigo>&e;</Codigo>").replace("encoding=\"utf-8\"?>", "encoding=\"utf-8\"?><!DOCTYPE s [<!ENTITY e \"201\">]>"), false,
         QStringLiteral("Error: "), "||", true},
        // Registered: the label's failures leave the note booked.
        {registrada(servidor->Direccion(QStringLiteral("/etiqueta/falta"))), false,
         advertencia + QStringLiteral("La descarga de la etiqueta ha respondido HTTP 404."), "C1||Correcta", false},
        {registrada(servidor->Direccion(QStringLiteral("/etiqueta/html"))), false,
         advertencia + QStringLiteral("La etiqueta descargada no es un documento PDF."), "C1||Correcta", false},
        {registrada(QStringLiteral("file:///etc/passwd<br>")), false,
         advertencia + QStringLiteral("Dirección HTTP no válida: file:///etc/passwd"), "C1||Correcta", false},
        {registrada(QStringLiteral("ftp://127.0.0.1/e.pdf")), false,
         advertencia + QStringLiteral("Dirección HTTP no válida: ftp://127.0.0.1/e.pdf"), "C1||Correcta", false},
        {registrada(QStringLiteral("<br>")), false, advertencia + QStringLiteral("Dirección HTTP no válida: "), "C1||Correcta", false},
    };
    for (const auto &c : casos) {
        // Needed for each case: a booking left by the one before would make a refusal look as if
        // it had been stored.
        Limpiar();
        {
            // The block frees the mutex before Responder takes it again below; QMutex is not
            // recursive, so holding it there would block the test for good.
            QMutexLocker l(&mutex);
            cortar = c.cortar;
        }
        Responder(c.respuesta);
        const QString r = Generar(QString());
        if (c.prefijo) {
            // The size check demands some text after the prefix, so a bare "Error: " does not
            // pass.
            EXPECT_TRUE(r.startsWith(c.resultado) && r.size() > c.resultado.size()) << r.toStdString();
        } else {
            EXPECT_EQ(r, c.resultado);
        }
        EXPECT_EQ(Estado(), c.estado) << r.toStdString();
        // No label is stored in any of the cases, not even in those that leave the note booked.
        EXPECT_TRUE(Etiquetas().isEmpty()) << r.toStdString();
    }
    EXPECT_TRUE(web->impresiones.isEmpty());
}

TEST_F(XPO, AnulacionLocalConAviso)
{
    // The identifier has an underscore, which LIKE in SQL takes as any character, so a careless
    // deletion would also take the labels of CX1. The other columns are filled so that their
    // clearing can be seen.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'C_1', IdEtiquetasEnvio = 'x', SituacionEnvio = 'Correcta', "
                            "CfgEtiquetaServicioWeb = 'NumeroBultos=3', FechaSolicitudEnvio = '2026-03-04', "
                            "HoraSolicitudEnvio = '1899-12-30 10:00:00'"));
    ASSERT_TRUE(ModuloDatos);
    const QString archivo = dir.filePath(QStringLiteral("e.pdf"));
    {
        // The block closes the file, so its contents are on disk before they are loaded into
        // BLOBTAB.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    }
    // Of these rows, the two of note 31 whose names end in "Etiqueta-C_1" must go, including the
    // one with a 0 in front. The others differ in one thing each: X instead of the underscore, a
    // longer identifier, another kind of document, another note.
    const struct
    {
        const char *clave, *id, *nombre;
    } filas[] = {
        {"31", "EtiquetaXPO", "Etiqueta-C_1"},  {"31", "EtiquetaXPO0", "0Etiqueta-C_1"}, {"31", "EtiquetaXPO1", "Etiqueta-CX1"},
        {"31", "EtiquetaXPO2", "Etiqueta-C_12"}, {"31", "Albaran", "Documento"},        {"32", "EtiquetaXPO", "Etiqueta-C_1"},
    };
    for (const auto &f : filas)
        ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("ALBARAN"), QLatin1String(f.clave), QLatin1String(f.id),
                                                     QStringLiteral("PDF"), archivo, QLatin1String(f.nombre), QString()));
    const qsizetype antes = servidor->peticiones().size();
    // Success is not an empty text here: it is a warning, because the user still has to phone the
    // carrier.
    EXPECT_EQ(Eliminar(QStringLiteral("C_1")),
              QStringLiteral("Advertencia:Expedición eliminada correctamente de la Base de Datos. Recuerde llamar por teléfono a XPO "
                             "Logistics para confirmar la eliminación."));
    // The carrier is not called; only this note's labels of this shipment go.
    EXPECT_EQ(servidor->peticiones().size(), antes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio, CfgEtiquetaServicioWeb FROM ALBARAN "
                                   "WHERE NumeroAlbaran = 31")),
              QStringLiteral("|||"));
    // A cleared date is a value before 1900 and not NULL, since a comparison with NULL would leave
    // the row out of the count.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 31 AND FechaSolicitudEnvio < '1900-01-01' "
                                   "AND HoraSolicitudEnvio < '1900-01-01'")),
              QStringLiteral("1"));
    // The expected order puts "C_12" before "CX1", the reverse of their character codes, so it
    // rests on the collation of the database.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT ClaveTabla, Nombre FROM BLOBTAB ORDER BY ClaveTabla, Nombre")),
              (QStringList{"31|Documento", "31|Etiqueta-C_12", "31|Etiqueta-CX1", "32|Etiqueta-C_1"}));
}

// Goes through the general methods, which find the carrier and its configuration by themselves,
// with the log turned on.
TEST_F(XPO, DesdeElDespachoConLogSinClave)
{
    // A global that decides where the logs go; it is kept here to be put back before the first
    // ASSERT, which could leave the test early.
    const QString programa = CarpetaPrograma;
    CarpetaPrograma = dir.filePath(QStringLiteral("programa"));
    Configurar(QStringLiteral("LogActivado=SI"));
    // The call below passes no label configuration, so the three packages must come from the one
    // stored in the note.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'NumeroBultos=3'"));
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString());
    EXPECT_EQ(Recibido().TextoHijo(QStringLiteral("TotalUnidadesManipulacion")), QStringLiteral("3"));
    EXPECT_EQ(Estado(), QStringLiteral("C1||Correcta"));
    // XPO has no list of service types, and the general method answers with this text.
    EXPECT_EQ(web->ObtenerTiposServicio(31, 0, QString(), 0), QStringLiteral("No hay servicio"));
    EXPECT_TRUE(web->EliminarExpedicion(31, 0, QStringLiteral("C1")).startsWith(QStringLiteral("Advertencia:Expedición eliminada")));
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_TRUE(Etiquetas().isEmpty());
    const QDir logs(QDir(CarpetaPrograma).filePath(QStringLiteral("LogTransportistas")));
    const QStringList archivos = logs.entryList(QDir::Files, QDir::Name);
    CarpetaPrograma = programa;
    // Fatal because the first name is used right after.
    ASSERT_EQ(archivos.size(), 2) << archivos.join(u' ').toStdString();
    EXPECT_TRUE(archivos[0].startsWith(QLatin1String("XPO_Envio_GenerarExpedicion_31_"))) << archivos[0].toStdString();
    for (const QString &a : archivos) {
        QFile f(logs.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        // Looks for the password both as XML writes it and in plain form. The text stops before
        // the apostrophe, so the check does not depend on how that character is escaped.
        EXPECT_FALSE(texto.contains(QStringLiteral("s3&amp;cr")) || texto.contains(QStringLiteral("s3&cr"))) << a.toStdString();
    }
}
