// DHL Parcel against a server of the test on 127.0.0.1: the login token, the shipment, the note
// booked before its label, the refusals and the cancellation by GET.
#include "VentasPrueba.h"

#include "platform/comlib/CifradoSecretos.h"
#include "platform/net/EscritorJSON.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"

#include "genew/modulo/GeneinicValores.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <gtest/gtest.h>

namespace {

class ServiciosWebDHLParcel : public TMDServiciosWeb
{
public:
    TMDServiciosWeb_DatosExpedicion datos;
    QStringList impresiones;
    // Hands over the same data for whatever note is asked for, so the parties, weight and packages
    // come from the test and not from the tables.
    void ObtenerDatosExpedicionAlbaran(int, TMDServiciosWeb_DatosExpedicion &Datos, const QString &) override { Datos = datos; }
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
};

struct RespuestaDHLParcel
{
    int estado;
    QByteArray cuerpo;
};

class DHLParcel : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (8, 'Cli')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, CodigoTransporte) VALUES "
                                "(31, 1, '2026-03-02', 8, 4)"));
        // The three placeholders are filled by a single arg call, so a percent sign inside an
        // inserted value is not taken for another placeholder.
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=DHLParcel\r\nURLAutenticacion=%1\r\nURL=%2\r\n"
                                           "Usuario=u1\r\nClaveAcceso=%3\r\nImpresora=Zebra\r\n")
                                .arg(servidor->Direccion(QStringLiteral("/login")), servidor->Direccion(QStringLiteral("/envios")),
                                     CifrarSecreto(QStringLiteral("p\"a&s")));
        // Stored in carrier 4's row because EliminarExpedicion is given no configuration and the
        // note points to that carrier. The text goes into the quoted SQL as it is, so it must hold
        // no single quote.
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'DHL', '%1')").arg(cfg));
        web = new ServiciosWebDHLParcel;
        web->EsperaBorradoEtiquetas = 0;
        web->EsperaPeticionesDHLParcel = 0;
        auto &d = web->datos;
        // This name carries an apostrophe, double quotes and angle brackets, and the sender's an
        // accented letter, so the JSON checks meet characters that are escaped and others that are
        // not.
        d.SetDestinatario_Nombre(QStringLiteral("O'Brien \"Q\" <SL>"));
        d.SetDestinatario_CodigoPais(QStringLiteral("ES"));
        d.SetEmisor_Nombre(QStringLiteral("Fábrica"));
        d.SetBultos(2);
        d.SetPeso(12.5);
        d.SetTipoPortes(QStringLiteral("Debidos"));
        d.SetIncoterms(QStringLiteral("DAP"));
        // The login's body is a JSON string, quotes included, while Responder expects the bare
        // token after Bearer, so the quotes have to be removed in between.
        Responder("/login", 200, R"("tk-5")");
        Responder("/envios", 200, R"({"Tracking":"JD1","Label":")" + QByteArray("^XA\n^XZ").toBase64() + R"("})");
    }
    void TearDown() override
    {
        delete web;
        // Stopped here because respuestas and mutex are declared after it, and the destructor
        // would destroy them first.
        servidor.reset();
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        QMutexLocker l(&mutex);
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        // Replies are kept by path without the query, so "/envios?Year=0&Tracking=JD1" finds the
        // one set for "/envios". Bookings and cancellations therefore share that entry.
        const QByteArray ruta = p.ruta.left(p.ruta.indexOf('?') < 0 ? p.ruta.size() : p.ruta.indexOf('?'));
        if (ruta != "/login" && p.Cabecera("authorization") != "Bearer tk-5") {
            r.estado = 401;
            r.cuerpo = "no autorizado";
            return r;
        }
        r.estado = respuestas.value(ruta).estado;
        r.cuerpo = respuestas.value(ruta).cuerpo;
        return r;
    }
    void Responder(const QByteArray &ruta, int estado, const QByteArray &cuerpo)
    {
        QMutexLocker l(&mutex);
        respuestas[ruta] = {estado, cuerpo};
    }
    QString Cfg() { return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")); }
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionDHLParcel(etiqueta, Cfg(), 31, 181.5, r);
        return r;
    }
    QString Estado() { return Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31")); }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }
    QStringList Rutas() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) r << p.metodo + u' ' + QString::fromLatin1(p.ruta);
        return r;
    }
    // value returns an empty request for an index out of range, so a request that was not sent
    // shows as a failed comparison, not a crash.
    QByteArray Cuerpo(int i) const { return servidor->peticiones().value(i).cuerpo; }
    // Builds the message without sending it, so the cases that use it leave no request on the
    // server.
    QByteArray Envio(const QString &etiqueta)
    {
        TValorJSON e = TValorJSON::Objeto();
        web->ObtenerDatosEnvioDHLParcel(etiqueta, 31, e);
        return e.Escribir();
    }

    // Removed with the fixture, that is, after TearDown has cleared the two globals that point
    // into it.
    QTemporaryDir dir;
    ServiciosWebDHLParcel *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QByteArray, RespuestaDHLParcel> respuestas;
};

} // namespace

TEST_F(DHLParcel, ReservaConEtiqueta)
{
    EXPECT_EQ(Generar(QStringLiteral("CodigoCliente=C7\r\nTipoEtiqueta=ZPL")), QString());
    ASSERT_EQ(Rutas(), (QStringList{"POST /login", "POST /envios"}));
    EXPECT_EQ(Cuerpo(0), QByteArray(R"({"Username":"u1","Password":"p\"a&s"})"));
    // Compared byte for byte, so the order of the keys counts too. Customer comes from
    // CodigoCliente and the D from the Debidos of the data; address fields without a value go out
    // as empty strings, and the accented letter as an escape while the angle brackets stay.
    EXPECT_EQ(Cuerpo(1), QByteArray(R"({"Customer":"C7","Receiver":{"Name":"O'Brien \"Q\" <SL>","Address":"","City":"","PostalCode":"",)"
                                    R"("Country":"ES"},"Sender":{"Name":"F\u00e1brica","Address":"","City":"","PostalCode":""},)"
                                    R"("Reference":"31","Quantity":2,"Weight":12.5,"CODExpenses":"D","Incoterms":"DAP","Format":"ZPL"})"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("JD1|Correcta")));
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaDHLParcel|Etiqueta-JD1|TXT")});
    // The label arrives as two lines split by a bare line feed and is printed with each line ended
    // by a carriage return and line feed, the last one included.
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("TXT|Zebra|^XA\r\n^XZ\r\n")});
}

TEST_F(DHLParcel, EnvioSegunLaConfiguracion)
{
    // esperado is a fragment to be found in the message. Debidos gives D, Pagados and an empty
    // value give P, and TipoPortes or Incoterms in the label settings win over the note's data. A
    // weight with a decimal comma, 12,0, comes out as 12.0.
    const struct
    {
        const char *etiqueta, *portes, *esperado;
    } casos[] = {
        {"", "Debidos", R"("Quantity":2,"Weight":12.5,"CODExpenses":"D","Incoterms":"DAP","Format":"")"},
        {"", "Pagados", R"("CODExpenses":"P")"},
        {"", "", R"("CODExpenses":"P")"},
        {"TipoPortes=X\r\nIncoterms=EXW", "Debidos", R"("CODExpenses":"X","Incoterms":"EXW")"},
        {"NumeroBultos=3\r\nPeso=12,0\r\nCustomer=K1", "", R"("Quantity":3,"Weight":12.0)"},
        {"Customer=K1", "", R"({"Customer":"K1",)"},
    };
    for (const auto &c : casos) {
        web->datos.SetTipoPortes(QLatin1String(c.portes));
        const QByteArray e = Envio(QLatin1String(c.etiqueta));
        EXPECT_TRUE(e.contains(c.esperado)) << c.etiqueta << " " << e.toStdString();
    }
    // Letters in the parcels: refused before anything is sent.
    EXPECT_EQ(Generar(QStringLiteral("NumeroBultos=2a")), QStringLiteral("Error: '2a' no es un número entero válido (NumeroBultos)."));
    // Not even the login was requested, so the number is checked before the first call.
    EXPECT_TRUE(Rutas().isEmpty());
}

TEST_F(DHLParcel, RechazosYEtiquetas)
{
    // A JSON Message is shown alone, while other error bodies follow their status code. Status 200
    // is not enough for a booking: a reply that is not an object is refused as well.
    const struct
    {
        const char *ruta;
        int estado;
        QByteArray cuerpo;
        const char *etiqueta, *resultado, *estadoNota;
    } casos[] = {
        {"/login", 401, "Credenciales", "", "Error: 401 - Credenciales", "|"},
        {"/envios", 400, R"({"Message":"CP <no> valido"})", "", "Error: CP <no> valido", "|"},
        {"/envios", 500, "caido", "", "Error: 500 - caido", "|"},
        {"/envios", 200, "[1]", "", "Error: La respuesta de DHL Parcel no es un objeto JSON.", "|"},
        // Booked without a label, and booked with a label that is not Base64.
        {"/envios", 200, R"({"Tracking":"JD2"})", "", "", "JD2|Correcta"},
        {"/envios", 200, R"({"Tracking":"JD3","Label":"%%%"})", "",
         "Advertencia: La expedición JD3 está registrada pero su etiqueta no: La etiqueta recibida no está en Base64.", "JD3|Correcta"},
    };
    for (const auto &c : casos) {
        // Each case changes one reply and then puts the old one back; otherwise the refused login
        // of the first case would keep the others from reaching "/envios".
        const RespuestaDHLParcel antes = respuestas.value(c.ruta);
        Responder(c.ruta, c.estado, c.cuerpo);
        // Two cases end booked, so the note is emptied before each one, or the next would start
        // with an old tracking number.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', SituacionEnvio = ''"));
        EXPECT_EQ(Generar(QLatin1String(c.etiqueta)), QString::fromUtf8(c.resultado)) << c.resultado;
        EXPECT_TRUE(Estado().startsWith(QString::fromUtf8(c.estadoNota))) << c.resultado;
        Responder(c.ruta, antes.estado, antes.cuerpo);
    }
    // This holds after JD3 too: a label that cannot be decoded is neither stored nor printed.
    EXPECT_TRUE(Etiquetas().isEmpty());
    EXPECT_TRUE(web->impresiones.isEmpty());
    // A PDF label.
    Responder("/envios", 200, R"({"Tracking":"JD4","Label":")" + QByteArray("%PDF-4").toBase64() + R"("})");
    EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=PDF")), QString());
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaDHLParcel|Etiqueta-JD4|PDF")});
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("PDF|Zebra|%PDF-4")});
}

TEST_F(DHLParcel, CancelacionPorGET)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'JD1', SituacionEnvio = 'Correcta'"));
    Responder("/envios", 404, R"({"Message":"No existe"})");
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("JD1")), QStringLiteral("Error: No existe"));
    // The refusal keeps the tracking number, so the same cancellation can be tried again below.
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("JD1|Correcta")));
    Responder("/envios", 200, R"({"Message":"OK"})");
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("JD1")), QString());
    // The last request is the one to look at, because the refused attempt is also in the list.
    EXPECT_EQ(Rutas().last(), QStringLiteral("GET /envios?Year=0&Tracking=JD1&Action=DELETE"));
    // Compared whole, unlike the prefix checks above: both columns must end empty.
    EXPECT_EQ(Estado(), QStringLiteral("|"));
}
