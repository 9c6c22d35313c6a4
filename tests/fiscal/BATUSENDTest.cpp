// The Batuz LROE sender against an HTTPS peer of the test: the schema check before sending,
// the gzip body with the service's headers and JSON record, the reply headers, the unpacked
// reply with its default namespace, the denial, the retries of a dropped connection and the
// replies it cannot use; every temporary request file removed.
#include "EnvioFiscalPrueba.h"

#include "tests/support/EsquemasPublicadosPrueba.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kEspacio240 =
    QStringLiteral("https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.xsd");

// A registration request of model 240 as the builders write it and the sender prepares it
// (its root in the prefix "L"), valid for the tests' schema and the published one.
QString Peticion240(const QString &ticketBai = QStringLiteral("PFRpY2tldEJhaS8+"))
{
    return TMDEnvioBatuz().PrepararXMLLROE(QStringLiteral("<LROEPJ240FacturasEmitidasConSGAltaPeticion xmlns=\"") + kEspacio240
         + QStringLiteral("\"><Cabecera><Modelo>240</Modelo><Capitulo>1</Capitulo><Subcapitulo>1.1</Subcapitulo><Operacion>A00</Operacion>"
                          "<Version>1.0</Version><Ejercicio>2024</Ejercicio><ObligadoTributario><NIF>B00000000</NIF>"
                          "<ApellidosNombreRazonSocial>EMPRESA</ApellidosNombreRazonSocial></ObligadoTributario></Cabecera>"
                          "<FacturasEmitidas><FacturaEmitida><TicketBai>")
         + ticketBai + QStringLiteral("</TicketBai></FacturaEmitida></FacturasEmitidas></LROEPJ240FacturasEmitidasConSGAltaPeticion>"));
}

const QByteArray kRespuestaX1 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns2:LROEPJ240FacturasEmitidasConSGAltaRespuesta "
    "xmlns:ns2=\"https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.xsd\">"
    "<ns2:Cabecera><ns2:Modelo>240</ns2:Modelo></ns2:Cabecera></ns2:LROEPJ240FacturasEmitidasConSGAltaRespuesta>";

QList<std::pair<QByteArray, QByteArray>> CabecerasServicio(const QByteArray &identificador)
{
    QList<std::pair<QByteArray, QByteArray>> c = {{"eus-bizkaia-n3-tipo-respuesta", "Correcto"},
                                                   {"eus-bizkaia-n3-codigo-respuesta", "B4_0000"},
                                                   {"eus-bizkaia-n3-mensaje-respuesta", "Recibido"}};
    if (!identificador.isEmpty()) c.append(std::pair<QByteArray, QByteArray>("eus-bizkaia-n3-identificativo", identificador));
    return c;
}

} // namespace

class EnvioBatuz : public EnvioFiscal
{
protected:
    void SetUp() override
    {
        EnvioFiscal::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CIF = 'B00000000', RazonSocial = 'EMPRESA'"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        InstalarEsquemaLROE(QStringLiteral("LROE_PJ_240_1_1_AltaPeticion_escrito_para_pruebas.xsd"), QStringLiteral("240"),
                            QStringLiteral("FE_CSG"));
    }

    QString Enviar(const QString &xml)
    {
        QString resultado;
        TMDEnvioBatuz().EnviarLROE(xml, QStringLiteral("240"), QStringLiteral("FE_CSG"), QStringLiteral("1.1"), QStringLiteral("2024"),
                                   Direccion(QStringLiteral("/N3B4000M/aurkezpena")), resultado);
        return resultado;
    }
};

TEST_P(EnvioBatuz, CatalogoDeEsquemasPorLibro)
{
    const TCatalogoEsquemasLROE catalogo;
    const struct
    {
        const char *modelo, *libro, *esquema;
    } casos[] = {
        {"240", "240_FE_CSG", "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.xsd"},
        {"240", "240_FE_A_CSG", "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0.xsd"},
        {"240", "240_FE_SSG", "LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1.xsd"},
        {"140", "140_FE_CF_CSG", "LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.xsd"},
        {"140", "140_FE_A_CF_CSG", "LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0.xsd"},
        {"140", "140_FE_CF_SSG", "LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3.xsd"},
        {"140", "240_FE_CSG", ""},
        {"240", "240_FE_XX", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(catalogo.Esquema(QString::fromLatin1(c.modelo), QString::fromLatin1(c.libro)), QString::fromLatin1(c.esquema)) << c.libro;
}

// The LROE root takes the prefix "L" for the schemas' host in force; other namespaces stay.
TEST_P(EnvioBatuz, PrepararXMLLROEConElHostConfigurado)
{
    const QString xml = QStringLiteral("<LROEPJ240X xmlns=\"") + kEspacio240 + QStringLiteral("\"><Otro xmlns=\"urn:otro\"/></LROEPJ240X>");
    EXPECT_EQ(TMDEnvioBatuz().PrepararXMLLROE(xml),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<L:LROEPJ240X xmlns:L=\"") + kEspacio240
                  + QStringLiteral("\"><Otro xmlns=\"urn:otro\"/></L:LROEPJ240X>"));
    // A declaration of the builder's gives way to the sender's.
    EXPECT_EQ(TMDEnvioBatuz().PrepararXMLLROE(QStringLiteral("<?xml version=\"1.0\"?>\n") + xml), TMDEnvioBatuz().PrepararXMLLROE(xml));

    AjustesDeFirma(QStringLiteral("Real"), QStringLiteral("HostEsquemasLROE=esquemas.prueba\r\n"));
    TMDEnvioBatuz modulo;
    EXPECT_EQ(XMLBinding::LROE::HostEsquemas(), QStringLiteral("esquemas.prueba"));
    const QString propio = QStringLiteral("https://esquemas.prueba/fitxategiak/batuz/LROE/esquemas/a.xsd");
    EXPECT_EQ(modulo.PrepararXMLLROE(QStringLiteral("<LROEa xmlns=\"%1\"/>").arg(propio)),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<L:LROEa xmlns:L=\"%1\"/>").arg(propio));
    // The authority's host is no longer the one in force.
    EXPECT_TRUE(modulo.PrepararXMLLROE(xml).contains(QStringLiteral("<L:LROEPJ240X xmlns=\"")));
}

// Letters beyond ASCII of the company's name travel as \u escapes.
TEST_P(EnvioBatuz, DatosBatuzEnJSONCompacto)
{
    auto datos = TMDEnvioBatuz().CrearDatosBatuz(QStringLiteral("1.2"), QStringLiteral("2025"), QStringLiteral("140"));
    EXPECT_EQ(datos->JSON(), QByteArray(R"({"con":"LROE","apa":"1.2","inte":{"nif":"B00000000","nrs":"EMPRESA","ap1":"","ap2":""},)"
                                        R"("drs":{"mode":"140","ejer":"2025"}})"));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET RazonSocial = 'Calderería \"Ñ\" SL'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    datos = TMDEnvioBatuz().CrearDatosBatuz(QStringLiteral("1.1"), QStringLiteral("2025"), QStringLiteral("240"));
    EXPECT_TRUE(datos->JSON().contains(R"("nrs":"Calderer\u00eda \"\u00d1\" SL")")) << datos->JSON().constData();
}

TEST_P(EnvioBatuz, EsquemaNoValidoNoSeEnvia)
{
    const QString resultado = Enviar(QStringLiteral("<LROEPJ240FacturasEmitidasConSGAltaPeticion xmlns=\"") + kEspacio240
                                     + QStringLiteral("\"><Cabecera/></LROEPJ240FacturasEmitidasConSGAltaPeticion>"));
    EXPECT_TRUE(resultado.startsWith(QLatin1String("Error: "))) << qPrintable(resultado);
    EXPECT_TRUE(Peticiones().isEmpty());
    EXPECT_EQ(Temporales(), QStringList());
}

// The body is the gzip of the request; the headers go in their order; the gzip reply with
// an identifier is unpacked with its prefix made the default namespace.
TEST_P(EnvioBatuz, EnviaYDescomprimeLaRespuesta)
{
    const QByteArray comprimida = Gzip(kRespuestaX1);
    ASSERT_FALSE(comprimida.isEmpty());
    Responder([&](const PeticionHttpRecibida &, int) {
        RespuestaHttpPrueba r;
        r.tipo = "application/octet-stream";
        r.cuerpo = comprimida;
        r.cabeceras = CabecerasServicio("X1");
        r.cabeceras.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip"));
        return r;
    });
    const QString resultado = Enviar(Peticion240());
    ASSERT_EQ(resultado, CarpetaTemporal + QStringLiteral("X1_peticion_Resp.xml"));
    QFile f(resultado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString respuesta = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(respuesta.contains(QStringLiteral("<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"https://")));
    EXPECT_TRUE(respuesta.contains(QStringLiteral("<Modelo>240</Modelo></Cabecera>")));
    EXPECT_FALSE(respuesta.contains(QStringLiteral("ns2"))) << qPrintable(respuesta);
    EXPECT_EQ(Temporales(), QStringList{QStringLiteral("X1_peticion_Resp.xml")});

    const QList<PeticionHttpRecibida> p = Peticiones();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].metodo, "POST");
    EXPECT_EQ(p[0].ruta, "/N3B4000M/aurkezpena");
    EXPECT_EQ(p[0].clienteCN, QStringLiteral("Empresa TicketBAI"));
    EXPECT_EQ(QString::fromUtf8(Gzip(p[0].cuerpo, false)), Peticion240());
    QList<QByteArray> orden;
    for (const auto &[nombre, valor] : p[0].cabeceras)
        if (nombre.startsWith("eus-") || nombre == "cache-control" || nombre == "accept" || nombre == "accept-encoding"
            || nombre == "content-encoding" || nombre == "content-length")
            orden << nombre;
    EXPECT_EQ(orden, (QList<QByteArray>{"cache-control", "accept", "accept-encoding", "content-encoding", "eus-bizkaia-n3-version",
                                        "eus-bizkaia-n3-content-type", "eus-bizkaia-n3-data", "content-length"}));
    EXPECT_EQ(p[0].Cabecera("content-type"), "application/octet-stream");
    EXPECT_EQ(p[0].Cabecera("accept-encoding"), "gzip, deflate, br");
    EXPECT_EQ(p[0].Cabecera("content-encoding"), "gzip");
    EXPECT_EQ(p[0].Cabecera("eus-bizkaia-n3-version"), "1.0");
    EXPECT_EQ(p[0].Cabecera("eus-bizkaia-n3-content-type"), "application/xml");
    EXPECT_EQ(p[0].Cabecera("content-length"), QByteArray::number(p[0].cuerpo.size()));
    EXPECT_EQ(p[0].Cabecera("eus-bizkaia-n3-data"),
              R"({"con":"LROE","apa":"1.1","inte":{"nif":"B00000000","nrs":"EMPRESA","ap1":"","ap2":""},"drs":{"mode":"240","ejer":"2024"}})");
}

// With the published request schema and the types it imports installed flat in "XSD", as a
// site does, the prepared request validates and reaches the service.
TEST_P(EnvioBatuz, ConLosEsquemasPublicadosEnvia)
{
    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    ASSERT_TRUE(InstalarEsquemasPublicados(CarpetaPrograma + QStringLiteral("XSD")));
    Responder([&](const PeticionHttpRecibida &, int) {
        RespuestaHttpPrueba r;
        r.cuerpo = Gzip(kRespuestaX1);
        r.cabeceras = CabecerasServicio("X1");
        return r;
    });
    EXPECT_EQ(Enviar(Peticion240()), CarpetaTemporal + QStringLiteral("X1_peticion_Resp.xml"));
    ASSERT_EQ(Peticiones().size(), 1);
    EXPECT_EQ(QString::fromUtf8(Gzip(Peticiones()[0].cuerpo, false)), Peticion240());
    // Unprepared, its elements are in the namespace the published schema leaves them out of.
    const QString sinPreparar = Peticion240().section(QStringLiteral("\r\n"), 1).replace(QStringLiteral("L:"), QString()).replace(
        QStringLiteral("xmlns:L="), QStringLiteral("xmlns="));
    EXPECT_TRUE(Enviar(sinPreparar).startsWith(QStringLiteral("Error: "))) << qPrintable(sinPreparar);
    EXPECT_EQ(Peticiones().size(), 1);
}

// Without an identifier the result is built from the reply's headers; a damaged gzip or an
// identifier unfit for a file name add their reason; no reply file stays.
TEST_P(EnvioBatuz, RespuestasSinDocumentoUtil)
{
    const QByteArray comprimida = Gzip(kRespuestaX1);
    struct Caso
    {
        QByteArray identificador, cuerpo;
        const char *esperado;
    } casos[] = {
        {QByteArray(), comprimida, "Error: Correcto|B4_0000-Recibido"},
        {"X2", comprimida.left(comprimida.size() / 2), "Error: Correcto|B4_0000-RecibidoError|"},
        {"../X3", comprimida, "Error: Correcto|B4_0000-Recibido - Error| Identificador de respuesta no válido: ../X3"},
    };
    for (const Caso &c : casos) {
        Responder([&](const PeticionHttpRecibida &, int) {
            RespuestaHttpPrueba r;
            r.cuerpo = c.cuerpo;
            r.cabeceras = CabecerasServicio(c.identificador);
            return r;
        });
        const QString resultado = Enviar(Peticion240());
        EXPECT_TRUE(resultado.startsWith(QString::fromUtf8(c.esperado))) << qPrintable(resultado);
        EXPECT_EQ(Temporales(), QStringList()) << c.esperado;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("X3_peticion_Resp.xml"))));
}

// A denial gives its line first, then the headers; the result comes from those headers.
TEST_P(EnvioBatuz, DenegadaCon403)
{
    Responder([](const PeticionHttpRecibida &, int) {
        RespuestaHttpPrueba r;
        r.estado = 403;
        r.cabeceras = {{"eus-bizkaia-n3-tipo-respuesta", "Incorrecto"}, {"eus-bizkaia-n3-codigo-respuesta", "B4_2000003"},
                       {"eus-bizkaia-n3-mensaje-respuesta", "Certificado no valido"}, {"eus-bizkaia-n3-identificativo", "X9"}};
        return r;
    });
    const QString gz = dir.filePath(QStringLiteral("peticion.xml.gz"));
    QFile f(gz);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Gzip(Peticion240().toUtf8()));
    f.close();
    TMDEnvioBatuz modulo;
    auto datos = modulo.CrearDatosBatuz(QStringLiteral("1.1"), QStringLiteral("2024"), QStringLiteral("240"));
    QString ruta, cabeceras;
    modulo.EnviarPeticionLROE(gz, Direccion(QStringLiteral("/lroe")), *datos, ruta, cabeceras);
    const QStringList lineas = cabeceras.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lineas.value(0), QStringLiteral("403: El servidor ha denegado la solicitud. Puede haber sido bloqueado. Pongase en contacto "
                                              "con soporte de Vuvuri VIR."));
    EXPECT_TRUE(lineas.contains(QStringLiteral("eus-bizkaia-n3-codigo-respuesta=B4_2000003"))) << qPrintable(cabeceras);
    EXPECT_EQ(ruta, QString());

    EXPECT_EQ(Enviar(Peticion240()), QStringLiteral("Error: Incorrecto|B4_2000003-Certificado no valido"));
    EXPECT_EQ(Temporales(), QStringList());
}

// A connection dropped before any answer is tried six times in all.
TEST_P(EnvioBatuz, SeisConexionesCortadas)
{
    Responder([](const PeticionHttpRecibida &, int n) {
        RespuestaHttpPrueba r;
        r.cortar = n <= 6;
        r.cabeceras = CabecerasServicio(QByteArray());
        return r;
    });
    const QString resultado = Enviar(Peticion240());
    EXPECT_TRUE(resultado.startsWith(QLatin1String("Error| El servicio no responde. Mensaje: "))) << qPrintable(resultado);
    EXPECT_TRUE(resultado.contains(QLatin1String("12030"))) << qPrintable(resultado);
    EXPECT_EQ(Peticiones().size(), 6);
    EXPECT_EQ(Temporales(), QStringList());

    // Five drops, then an answer.
    atendidas = 0;
    Responder([](const PeticionHttpRecibida &, int n) {
        RespuestaHttpPrueba r;
        r.cortar = n <= 5;
        r.cabeceras = CabecerasServicio(QByteArray());
        return r;
    });
    EXPECT_EQ(Enviar(Peticion240()), QStringLiteral("Error: Correcto|B4_0000-Recibido"));
}

// A server whose certificate the sender cannot verify is not tried again.
TEST_P(EnvioBatuz, CertificadoDelServidorNoVerificable)
{
    const CertificadoPrueba otro = CrearCertificadoPrueba(dir.filePath(QStringLiteral("otro")), QStringLiteral("Otro"));
    ArchivoCAServiciosFiscales() = otro.archivoCertificado;
    const QString resultado = Enviar(Peticion240());
    EXPECT_TRUE(resultado.startsWith(QLatin1String("Error| Mensaje: "))) << qPrintable(resultado);
    EXPECT_TRUE(Peticiones().isEmpty());
    EXPECT_EQ(Temporales(), QStringList());
}

KRM_ON_EVERY_ENGINE(EnvioBatuz);
