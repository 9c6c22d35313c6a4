// SEUR over REST against a server of the test on 127.0.0.1: the password-grant token, the
// shipment object, the note booked with its parcel codes, the labels, the refusals and the
// cancellation.
#include "DialogoExpedicionPrueba.h"
#include "VentasPrueba.h"

#include "genew/dialogos/FacttranServicioWeb.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/SecretosLineas.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/net/EscritorJSON.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "web_services/SWEBMODU.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the SEUR booking, labels and cancellation of TMDServiciosWeb over REST against a server of
// the test that plays four paths: token, shipments, labels and cancellation. Responder refuses a
// request other than the token's unless it carries the token handed out, so a result from the
// other paths proves that the token was fetched and sent. Tests replace the answer of one path and
// compare the returned text, the booking columns of note 31, the label rows and the requests
// received. The print methods record strings instead of printing. The mutex guards the answers,
// which the request handler also reads.
class ServiciosWebSEURREST : public TMDServiciosWeb
{
public:
    QStringList impresiones;
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
};

// Status and raw body that a path answers with. A path missing from the table yields a default
// one, with status 0 and no body.
struct Respuesta
{
    int estado;
    QByteArray cuerpo;
};

class SEURREST : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // The base SetUp may have skipped or failed, which ends only that function; going on would
        // use a database that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB"), QStringLiteral("PAIS")});
        // The customer's country is a code of this table, and the shipment carries its ISO code,
        // so POR is sent as PT. ZZZ has a row but no ISO code, a case of its own in
        // ObjetoDelEnvioSegunLaNota.
        Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('POR', 'Portugal', 'PT'), ('ESP', 'España', 'ES'), "
                                "('ZZZ', 'Sin código', '')"));
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais, DirecCorreoElectronico) VALUES (8, 'O''Brien \"Q\"', '94 123-45/600', 'Ana', 'Calle C', "
                                "'Bilbao', '48001', 'POR', 'a-b@x.es;c@y.es')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // Ten kilos in three parcels do not divide evenly, so the weight of each parcel shows how
        // the share is written.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, Nombre, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte, TipoPortes) VALUES (31, 1, '2026-03-02', 8, 'O''Brien', 3, "
                                "10, '2026-03-04', '1899-12-30 09:30:00', 4, 'Debidos')"));
        Configurar(QStringLiteral("TipoEtiqueta=ZPL"));
        web = new ServiciosWebSEURREST;
        web->EsperaBorradoEtiquetas = 0;
        Responder("/token", 200, R"({"access_token":"tk-1","token_type":"bearer"})");
        Responder("/envios", 201, R"({"data":{"shipmentCode":"S77","ecbs":["E1","E2","E3"]}})");
        // Two labels in Base64, so that the tests can tell printing each one from storing one. The
        // second has no "pdf" key, which a text label must tolerate.
        Responder("/etiquetas", 200, R"({"data":[{"label":")" + QByteArray("^XA uno\n^XZ").toBase64() + R"(","pdf":""},{"label":")"
                                         + QByteArray("^XA dos^XZ").toBase64() + R"("}]})");
        Responder("/cancelar", 200, R"({"data":{}})");
    }
    void TearDown() override
    {
        delete web;
        // Stopped here because its handler uses the mutex and the answers, which are declared
        // after it and would be destroyed before it.
        servidor.reset();
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }
    // Rewrites the carrier row with the four addresses and the account, then the extra lines. The
    // values hold "&", "=", "+" and a blank on purpose, to test the form encoding of the token
    // request. The seven values are filled in by one call, so a "%" inside one of them is not
    // taken for a placeholder.
    void Configurar(const QString &extra)
    {
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=SEUR_REST\r\nURLAutenticacion=%1\r\nURLEnvios=%2\r\n"
                                           "URLEtiquetas=%3\r\nURLCancelarEnvios=%4\r\ngrant_type=password\r\nUsuario=u+1\r\n"
                                           "ClaveAcceso=%5\r\nClientId=c1\r\nClientSecret=%6\r\nImpresora=Zebra\r\n%7\r\n")
                                .arg(servidor->Direccion(QStringLiteral("/token")), servidor->Direccion(QStringLiteral("/envios")),
                                     servidor->Direccion(QStringLiteral("/etiquetas")), servidor->Direccion(QStringLiteral("/cancelar")),
                                     CifrarSecreto(QStringLiteral("a&b=c")), CifrarSecreto(QStringLiteral("s e+c")), extra);
        QString literal = cfg;
        literal.replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'SEUR', '") + literal + QStringLiteral("')"));
    }
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        QMutexLocker l(&mutex);
        RespuestaHttpPrueba r;
        // The table is keyed by path alone, so the query is cut off: "/etiquetas?code=S77" looks
        // up "/etiquetas".
        const QByteArray ruta = p.ruta.left(p.ruta.indexOf('?') < 0 ? p.ruta.size() : p.ruta.indexOf('?'));
        // Checked before the table, so a request without the bearer token gets 401 whatever answer
        // the test has prepared for its path.
        if (ruta != "/token" && p.Cabecera("authorization") != "Bearer tk-1") {
            r.estado = 401;
            r.cuerpo = "sin token";
            return r;
        }
        const Respuesta respuesta = respuestas.value(ruta);
        r.estado = respuesta.estado;
        r.tipo = "application/json";
        r.cuerpo = respuesta.cuerpo;
        return r;
    }
    void Responder(const QByteArray &ruta, int estado, const QByteArray &cuerpo)
    {
        QMutexLocker l(&mutex);
        respuestas[ruta] = {estado, cuerpo};
    }
    // Method and path of each request in order, with the query kept, so the label parameters can
    // be compared too.
    QStringList Rutas() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) r << p.metodo + u' ' + QString::fromLatin1(p.ruta);
        return r;
    }
    // Body of the request at that position, counted from 0. A position outside the list gives an
    // empty body.
    QByteArray Cuerpo(int i) const { return servidor->peticiones().value(i).cuerpo; }
    QString Cfg() { return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")); }
    // Books note 31 directly, without the dispatch by provider. An empty result means success.
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionSEUR_REST(etiqueta, Cfg(), 31, 181.5, r);
        return r;
    }
    // The columns joined by "|". For SEUR the middle one holds the parcel codes, as in
    // "S77|E1,E2,E3|Correcta"; "||" is a free note.
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }
    // Builds the shipment object without any request. The tests compare its text by its beginning
    // and end, so the order of the keys and the absence of blanks matter.
    QByteArray Envio(const QString &etiqueta)
    {
        TValorJSON e = TValorJSON::Objeto();
        web->ObtenerDatosEnvioSEUR_REST(etiqueta, 31, e);
        return e.Escribir();
    }

    // Holds the key file and the folder for temporary files. It is removed with the fixture, after
    // TearDown has cleared the globals that point into it.
    QTemporaryDir dir;
    ServiciosWebSEURREST *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QByteArray, Respuesta> respuestas;
};

} // namespace

TEST_F(SEURREST, ReservaEtiquetasYToken)
{
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=31\r\nCodigoProducto=2\r\nCCCNacional=N1\r\nCCCInternacional=I1")), QString());
    // Token, shipment, labels, in that order: each step needs something from the one before, first
    // the token and then the code S77.
    ASSERT_EQ(Rutas(), (QStringList{"POST /token", "POST /envios",
                                    "GET /etiquetas?code=S77&type=ZPL&entity=EXPEDITIONS&templateType=NORMAL&outputType=LABEL&qr=FALSE"}));
    // The account's values form-encoded: "&", "+", "=" and blanks reach the service whole.
    EXPECT_EQ(Cuerpo(0), QByteArray("grant_type=password&username=u%2B1&password=a%26b%3Dc&client_id=c1&client_secret=s%20e%2Bc"));
    EXPECT_EQ(servidor->peticiones().value(0).Cabecera("content-type"), QByteArray("application/x-www-form-urlencoded"));
    const QByteArray envio = Cuerpo(1);
    // "Debidos" on the note gives payment type D.
    EXPECT_TRUE(envio.startsWith(R"({"serviceCode":"31","productCode":"2","ref":"31","paymentType":"D","sender":{"name":)"))
        << envio.toStdString();
    // The customer is in Portugal, so the sender uses the international account I1 and not N1.
    EXPECT_TRUE(envio.contains(R"("ccc":"I1","address":{"streetName":)")) << envio.toStdString();
    EXPECT_TRUE(envio.contains(R"("phone":"94123","email":"ab@x.es","contactName":"Ana","address":{"streetName":"Calle C",)"
                               R"("cityName":"Bilbao","postalCode":"48001","country":"PT"}})"))
        << envio.toStdString();
    // Ten kilos over three parcels, written with fifteen digits. Each reference is the note number
    // with the position of the parcel, counted from 1.
    EXPECT_TRUE(envio.endsWith(R"("parcels":[{"weight":3.33333333333333,"width":0,"height":0,"length":0,"packReference":"31-1"},)"
                               R"({"weight":3.33333333333333,"width":0,"height":0,"length":0,"packReference":"31-2"},)"
                               R"({"weight":3.33333333333333,"width":0,"height":0,"length":0,"packReference":"31-3"}]})"))
        << envio.toStdString();
    EXPECT_EQ(Estado(), QStringLiteral("S77|E1,E2,E3|Correcta"));
    // Each label printed; the row keeps the last one.
    EXPECT_EQ(web->impresiones, (QStringList{"TXT|Zebra|^XA uno\r\n^XZ\r\n", "TXT|Zebra|^XA dos^XZ\r\n"}));
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaSEUR|Etiqueta-S77|TXT")});
}

// The client secret, stored encrypted as the carriers master saves it, is the token request's
// client_secret.
TEST_F(SEURREST, ElSecretoDelClienteGuardadoCifrado)
{
    QString clara = Cfg();
    // Replaces only the value on that line, as the pattern stops at the line end. The access
    // password next to it stays encrypted.
    clara.replace(QRegularExpression(QStringLiteral("ClientSecret=[^\r\n]*")), QStringLiteral("ClientSecret=cs'9"));
    const QString cifrada = GuardarSecretosLineas(clara, clara, ClavesSecretasServicioWeb());
    ASSERT_FALSE(cifrada.contains(QStringLiteral("cs'9")));
    ASSERT_TRUE(cifrada.contains(QStringLiteral("ClientSecret=")));
    Ejecutar(QStringLiteral("UPDATE TRANSPRT SET CfgServicioWeb = '") + QString(cifrada).replace(u'\'', QStringLiteral("''"))
             + QStringLiteral("' WHERE Codigo = 4"));
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=31\r\nCodigoProducto=2\r\nCCCNacional=N1\r\nCCCInternacional=I1")), QString());
    // Both secrets arrive in clear: the new one with its quote as %27, and the password that was
    // already encrypted when the lines were saved.
    EXPECT_EQ(Cuerpo(0), QByteArray("grant_type=password&username=u%2B1&password=a%26b%3Dc&client_id=c1&client_secret=cs%279"));
}

TEST_F(SEURREST, ObjetoDelEnvioSegunLaNota)
{
    // Without parcels one of 1; the freight and the country of the configuration and the note.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 0, PesoBruto = 12.5, TipoPortes = 'Pagados'"));
    const QByteArray sinBultos = Envio(QStringLiteral("CCCNacional=N1\r\nCCCInternacional=I1\r\nIncoterms=DAP"));
    EXPECT_TRUE(sinBultos.startsWith(R"({"ref":"31","paymentType":"P","incoterms":"DAP","sender":)")) << sinBultos.toStdString();
    // The note weighs 12.5, but with no parcels that weight is not shared out; the single parcel
    // goes with 1.0.
    EXPECT_TRUE(sinBultos.endsWith(R"("parcels":[{"weight":1.0,"width":0,"height":0,"length":0,"packReference":"31-1"}]})"))
        << sinBultos.toStdString();
    // Only a country with an ISO code other than Spain's uses the international account. ZZZ, with
    // an empty code, and XXX, with no row at all, are treated as national.
    const struct
    {
        const char *pais, *ccc;
    } paises[] = {{"POR", "I1"}, {"ESP", "N1"}, {"ZZZ", "N1"}, {"XXX", "N1"}};
    for (const auto &p : paises) {
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoPais = '%1'").arg(QLatin1String(p.pais)));
        EXPECT_TRUE(Envio(QStringLiteral("CCCNacional=N1\r\nCCCInternacional=I1\r\nTipoPortes=Debidos"))
                        .contains(R"("ccc":")" + QByteArray(p.ccc) + '"'))
            << p.pais;
    }
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 2, PesoBruto = 0"));
    // Without a gross weight each parcel is sent as 1.0 instead of 0.
    EXPECT_TRUE(Envio(QString()).contains(R"({"weight":1.0,"width":0,"height":0,"length":0,"packReference":"31-2"})"));
    // The note still says 'Pagados' from the first step. The 'Debidos' of the loop was only in the
    // label settings passed there.
    EXPECT_TRUE(Envio(QString()).contains(R"("paymentType":"P")"));
}

TEST_F(SEURREST, RechazosYFallos)
{
    // Each row spoils one path. Failures of the token or the shipment leave the note free,
    // including a 201 without a shipment code, while label failures give a warning and keep the
    // booking. Several error details are joined by CR LF, and a body that is not JSON is quoted as
    // it came. A token reply that is an array counts as a failure even with status 200.
    const struct
    {
        const char *ruta;
        int estado;
        QByteArray cuerpo;
        const char *resultado, *estadoNota;
    } casos[] = {
        {"/token", 401, R"({"error":"invalid_grant"})", R"(Error: 401 - {"error":"invalid_grant"})", "||"},
        {"/token", 200, R"(["tk"])", R"(Error: 200 - ["tk"])", "||"},
        {"/envios", 400, R"({"errors":[{"detail":"Falta CP"},{"detail":"Peso <0>"}]})", "Error: 400 - Falta CP\r\nPeso <0>", "||"},
        {"/envios", 500, "caido", "Error: 500 - caido", "||"},
        {"/envios", 201, R"([{"data":1}])", "Error: La respuesta de SEUR no contiene el código de la expedición.", "||"},
        {"/envios", 201, "no json", "Error: La respuesta de SEUR no contiene el código de la expedición.", "||"},
        // Booked, then no labels: the note keeps the shipment and the booking says so.
        {"/etiquetas", 404, R"({"errors":[{"detail":"No existe"}]})",
         "Advertencia: La expedición S77 está registrada pero sus etiquetas no: 404 - No existe", "S77|E1,E2,E3|Correcta"},
        {"/etiquetas", 200, R"({"data":[{"label":"%%%"}]})",
         "Advertencia: La expedición S77 está registrada pero sus etiquetas no: La etiqueta recibida no está en Base64.",
         "S77|E1,E2,E3|Correcta"},
    };
    for (const auto &c : casos) {
        // The working answer is kept and put back at the end of the row, so that the next row
        // fails only at its own path.
        const Respuesta antes = respuestas.value(c.ruta);
        Responder(c.ruta, c.estado, c.cuerpo);
        // Frees the note, because the label rows leave it booked and a booked note is not written
        // over.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', IdEtiquetasEnvio = '', SituacionEnvio = ''"));
        EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString::fromUtf8(c.resultado)) << c.resultado;
        EXPECT_EQ(Estado(), QString::fromUtf8(c.estadoNota)) << c.resultado;
        Responder(c.ruta, antes.estado, antes.cuerpo);
    }
    EXPECT_TRUE(web->impresiones.isEmpty());
    EXPECT_TRUE(Etiquetas().isEmpty());
    // A failed token asks nothing else.
    EXPECT_EQ(Rutas().first(), QStringLiteral("POST /token"));
    EXPECT_EQ(Rutas().value(1), QStringLiteral("POST /token"));
    EXPECT_EQ(Rutas().value(2), QStringLiteral("POST /token"));
}

TEST_F(SEURREST, EtiquetaPDFYCancelacion)
{
    Configurar(QStringLiteral("TipoEtiqueta=PDF"));
    // Only the "pdf" field is filled here, so a stored label shows that the PDF type reads that
    // field and not "label".
    Responder("/etiquetas", 200, R"({"data":[{"label":"","pdf":")" + QByteArray("%PDF-1").toBase64() + R"("}]})");
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString());
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaSEUR|Etiqueta-S77|PDF")});
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("PDF|Zebra|%PDF-1")});

    Responder("/cancelar", 400, R"({"errors":[{"detail":"Ya entregado"}]})");
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("S77")), QStringLiteral("Error: 400 - Ya entregado"));
    // A refused cancellation keeps the shipment and its parcel codes on the note, so it can be
    // tried again.
    EXPECT_EQ(Estado(), QStringLiteral("S77|E1,E2,E3|Correcta"));
    // An empty object is enough: the cancellation is accepted by its status, with no data expected
    // in the body.
    Responder("/cancelar", 200, "{}");
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("S77")), QString());
    // The cancellation is the latest request, and it sends the shipment code in an array even when
    // there is just one.
    EXPECT_EQ(Cuerpo(int(servidor->peticiones().size()) - 1), QByteArray(R"({"codes":["S77"]})"));
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

// From the expedition dialog: SEUR accepted the shipment but its label service is down. The
// note stays booked, the user reads why, and the labels can be printed or the shipment
// cancelled later.
TEST_F(SEURREST, EtiquetasCaidasDesdeElDialogoDejanLaReserva)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'TipoServicio=31'"));
    Responder("/etiquetas", 503, "Servicio de etiquetas caido");
    // Emptied so that the comparison below sees only the messages of this booking.
    dialogos.clear();
    const auto forma = prueba::EnviarDesdeElDialogo(web, 31);
    // Cleared while web still exists, so that the global cannot be left pointing at the object
    // TearDown deletes.
    MDServiciosWeb = nullptr;
    EXPECT_EQ(Estado(), QStringLiteral("S77|E1,E2,E3|Correcta"));
    // The user sees a single message. It has the reason given by the label service, but not the
    // "Advertencia: " prefix that the booking returns.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|La expedición S77 está registrada pero sus etiquetas no: 503 - "
                                                   "Servicio de etiquetas caido")});
    // The buttons follow the booked note: printing and cancelling are offered, and sending is not,
    // which would ask SEUR for a second shipment.
    EXPECT_TRUE(forma->pbImprimir->isEnabled());
    EXPECT_TRUE(forma->pbEliminar->isEnabled());
    EXPECT_FALSE(forma->pbEnviar->isEnabled());
}
