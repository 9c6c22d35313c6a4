// The LROE requests that state the invoice data: the operation, the recipient, the header
// with corrections and dates, the invoice data with its key, the VAT breakdown and the tails
// of each model, validated against the schemas written for the tests.
#include "LROEPrueba.h"

#include "fiscal/CFACMODULROE.h"

#include <gtest/gtest.h>

class LROESinSG : public LROEPrueba
{
protected:
    QString Peticion240(const QString &lista, bool contable = false, const QString &operacion = QStringLiteral("Alta"))
    {
        const QString xml = MDCFactura().GenerarLROE240SinSG(contable ? QStringLiteral("2024") : QStringLiteral("2025"), lista, contable,
                                                             operacion, documentos, relacion);
        EXPECT_EQ(ErroresDeValidacion(Preparada(xml), QStringLiteral("LROE_PJ_240_1_2_AltaModifPeticion_escrito_para_pruebas.xsd")), QString())
            << qPrintable(xml);
        return xml;
    }
};

TEST_P(LROESinSG, OperacionSegunElNombre)
{
    const struct
    {
        const char *nombre, *codigo;
    } casos[] = {{"Modificacion", "M00"}, {"Alta", "A00"}, {"Baja", "A00"}, {"", "A00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString xml = MDCFactura().GenerarLROE240SinSG(QStringLiteral("2025"), QString(), false, QString::fromLatin1(c.nombre),
                                                             documentos, relacion);
        EXPECT_EQ(Valores(xml, QStringLiteral("Operacion")), QStringList{QString::fromLatin1(c.codigo)});
        EXPECT_EQ(Valores(xml, QStringLiteral("Subcapitulo")), QStringList{QStringLiteral("1.2")});
    }
}

TEST_P(LROESinSG, FacturaConNIFDosGruposYRetencion)
{
    Factura(100001, QStringLiteral("CIF = '12345678Z', RazonSocial = 'Hierros & Co', TotalFactura = 144.46, ImporteRetencionIRPF = 2.5, "
                                   "BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11, PorcentajeRgo1 = 5.2, ImporteRgo1 = 5.23, "
                                   "BaseImponible2 = 12.5, PorcentajeIVA2 = 10, ImporteIVA2 = 1.25"));
    const QString xml = Peticion240(QStringLiteral("100001\n100002"));
    EXPECT_EQ(Valores(xml, QStringLiteral("NIF")), (QStringList{QStringLiteral("B12345678"), QStringLiteral("12345678Z")}));
    // Escaped once: the name reaches the request as the customer wrote it.
    EXPECT_EQ(Valores(xml, QStringLiteral("ApellidosNombreRazonSocial")).value(1), QStringLiteral("Hierros &amp; Co"));
    EXPECT_EQ(Valores(xml, QStringLiteral("EmitidaPorTercerosODestinatario")), QStringList{QStringLiteral("N")});
    EXPECT_EQ(Valores(xml, QStringLiteral("SerieFactura")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Valores(xml, QStringLiteral("NumFactura")), QStringList{QStringLiteral("00001")});
    EXPECT_EQ(Valores(xml, QStringLiteral("FechaExpedicionFactura")), QStringList{QStringLiteral("10-03-2025")});
    EXPECT_FALSE(xml.contains(QStringLiteral("FacturaSimplificada")));
    EXPECT_EQ(xml.count(QStringLiteral("<DetalleNoExenta>")), 1);
    EXPECT_EQ(xml.count(QStringLiteral("<DetalleIVA>")), 2);
    EXPECT_EQ(Valores(xml, QStringLiteral("TipoRecargoEquivalencia")), QStringList{QStringLiteral("5.20")});
    EXPECT_EQ(Valores(xml, QStringLiteral("CuotaRecargoEquivalencia")), QStringList{QStringLiteral("5.23")});
    EXPECT_EQ(Valores(xml, QStringLiteral("RetencionSoportada")), QStringList{QStringLiteral("2.50")});
    EXPECT_EQ(Valores(xml, QStringLiteral("ClaveRegimenIvaOpTrascendencia")).size(), 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<OtraInformacionTrascendenciaTributaria/>"))
                || xml.contains(QStringLiteral("<OtraInformacionTrascendenciaTributaria></OtraInformacionTrascendenciaTributaria>")));
    EXPECT_EQ(documentos, QStringLiteral("100001,"));
    // The reply names the invoice by its series and its number, two values.
    EXPECT_EQ(relacion, lroe::ClaveRelacion(QStringLiteral("1"), QStringLiteral("00001")) + QStringLiteral("=100001\r\n"));
}

TEST_P(LROESinSG, SimplificadaSinDestinatarios)
{
    Factura(200001, QStringLiteral("BaseImponible1 = 10.5, PorcentajeIVA1 = 21, ImporteIVA1 = 2.21"));
    const QString xml = Peticion240(QStringLiteral("200001"));
    EXPECT_FALSE(xml.contains(QStringLiteral("Destinatarios")));
    EXPECT_EQ(Valores(xml, QStringLiteral("FacturaSimplificada")), QStringList{QStringLiteral("S")});
}

TEST_P(LROESinSG, AsientoExtranjeroSinNIFConDescripcionLarga)
{
    Cuenta(QStringLiteral("ClaveIdPaisResidencia = '4', CodigoPais = 'FRA', CIF = 'FR-ABC', Titulo = 'L''Atelier <Paris>'"));
    Asiento(77, QStringLiteral("BaseImponible1 = 12.5, PorcentajeIVA1 = 21, ImporteIVA1 = 2.63, DescripcionOperacion = '%1'")
                    .arg(QString(300, u'x')));
    const QString xml = Peticion240(QStringLiteral("2024|77"), true);
    EXPECT_FALSE(xml.contains(QStringLiteral("<NIF>FR")));
    EXPECT_EQ(Valores(xml, QStringLiteral("CodigoPais")), QStringList{QStringLiteral("FR")});
    EXPECT_EQ(Valores(xml, QStringLiteral("IDType")), QStringList{QStringLiteral("04")});
    EXPECT_EQ(Valores(xml, QStringLiteral("ID")), QStringList{QStringLiteral("FR-ABC")});
    EXPECT_EQ(Valores(xml, QStringLiteral("ApellidosNombreRazonSocial")).value(1), QStringLiteral("L'Atelier &lt;Paris&gt;"));
    EXPECT_EQ(Valores(xml, QStringLiteral("DescripcionFactura")), QStringList{QString(250, u'x')});
    EXPECT_EQ(Valores(xml, QStringLiteral("FechaExpedicionFactura")), QStringList{QStringLiteral("15-09-2024")});
    EXPECT_TRUE(xml.contains(QStringLiteral("<DesgloseTipoOperacion><Entrega>")));
    EXPECT_EQ(relacion, QStringLiteral("77=2024|77\r\n"));
}

TEST_P(LROESinSG, ServicioConBaseNoSujetaTodoEnPrestacionServicios)
{
    ParametrosContables(QStringLiteral("GrupoPrestacionServicios = '705'"));
    Cuenta(QStringLiteral("ClaveIdPaisResidencia = '4', CodigoPais = 'FRA', CIF = 'FR-ABC'"));
    Asiento(77, QStringLiteral("NumeroAsiento = 12, BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11, "
                               "BaseImponible3 = -181.5, NBaseNoSujeta = 3"));
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta) VALUES (2024, 12, 1, '7050000001')"));
    const QString xml = Peticion240(QStringLiteral("2024|77"), true);
    EXPECT_TRUE(xml.contains(QStringLiteral("<DesgloseTipoOperacion><PrestacionServicios><Sujeta>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<Entrega>")));
    EXPECT_EQ(Valores(xml, QStringLiteral("Importe")), QStringList{QStringLiteral("-181.50")});
    EXPECT_EQ(Valores(xml, QStringLiteral("CausaNoSujecion")), QStringList{QStringLiteral("RL")});
}

TEST_P(LROESinSG, RetencionDelAsientoEnLaCuentaDeRetenciones)
{
    ParametrosContables(QStringLiteral("CodigoCuentaHPDeudorIRPF = '4730000000'"));
    Cuenta(QStringLiteral("CIF = '12345678Z'"));
    Asiento(77, QStringLiteral("NumeroAsiento = 12, BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta, ImporteDebe, ImporteHaber) "
                            "VALUES (2024, 12, 1, '4730000001', 12.5, 0)"));
    const QString xml = Peticion240(QStringLiteral("2024|77"), true);
    EXPECT_EQ(Valores(xml, QStringLiteral("RetencionSoportada")), QStringList{QStringLiteral("12.50")});
}

TEST_P(LROESinSG, SustitucionSinRecargo)
{
    Factura(100002, QStringLiteral("BaseImponible1 = 12.5, ImporteIVA1 = 2.63"));
    Factura(300001, QStringLiteral("CIF = '12345678Z', NumeroFacturaRectificada = '100002', ClaveTipoFactura = 'R1', "
                                   "TipoFacturaRectificativa = 'Sustitucion', BaseImponible1 = -12.5, PorcentajeIVA1 = 21, ImporteIVA1 = -2.63"));
    const QString xml = Peticion240(QStringLiteral("300001"), false, QStringLiteral("Modificacion"));
    EXPECT_EQ(Valores(xml, QStringLiteral("Codigo")), QStringList{QStringLiteral("R1")});
    EXPECT_EQ(Valores(xml, QStringLiteral("Tipo")), QStringList{QStringLiteral("S")});
    EXPECT_EQ(Valores(xml, QStringLiteral("BaseRectificada")), QStringList{QStringLiteral("12.50")});
    EXPECT_EQ(Valores(xml, QStringLiteral("CuotaRectificada")), QStringList{QStringLiteral("2.63")});
    EXPECT_FALSE(xml.contains(QStringLiteral("CuotaRecargoRectificada")));
    EXPECT_EQ(xml.count(QStringLiteral("<IDFacturaRectificadaSustituida>")), 1);
    EXPECT_EQ(Valores(xml, QStringLiteral("FechaExpedicionFactura")),
              (QStringList{QStringLiteral("10-03-2025"), QStringLiteral("10-03-2025")}));
}

TEST_P(LROESinSG, Modelo140TresLineasDeUnEpigrafe)
{
    Factura(100001, QStringLiteral("CIF = '12345678Z', BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoEpigrafe) VALUES ('A1', '5011')"));
    for (int linea = 1; linea <= 3; ++linea)
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura, CodigoArticulo) VALUES (9, %1, 100001, 'A1')")
                     .arg(linea));
    const QString xml = MDCFactura().GenerarLROE140SinSG(
        QStringLiteral("SELECT FACTURA.*, CLIENTE.ClaveIdPaisResidencia FROM FACTURA LEFT OUTER JOIN CLIENTE ON FACTURA.CodigoCliente = "
                       "CLIENTE.Codigo WHERE FACTURA.NumeroFactura = $ClaveDato1$"),
        QStringLiteral("2025"), false, QStringLiteral("Alta"), QStringLiteral("100001"), documentos, relacion);
    EXPECT_EQ(ErroresDeValidacion(Preparada(xml), QStringLiteral("LROE_PF_140_1_2_AltaModifPeticion_escrito_para_pruebas.xsd")), QString())
        << qPrintable(xml);
    EXPECT_EQ(Valores(xml, QStringLiteral("Epigrafe")),
              (QStringList{QStringLiteral("5011"), QStringLiteral("5011"), QStringLiteral("5011")}));
    EXPECT_FALSE(xml.contains(QStringLiteral("RetencionSoportada")));
    EXPECT_FALSE(xml.contains(QStringLiteral("OtraInformacionTrascendenciaTributaria")));
    // The reply names the invoice by its series and its number, two values.
    EXPECT_EQ(relacion, lroe::ClaveRelacion(QStringLiteral("1"), QStringLiteral("00001")) + QStringLiteral("=100001\r\n"));
}

TEST_P(LROESinSG, SentenciasDelModelo240)
{
    EXPECT_EQ(MDCFactura().GetSentenciaSQLFactura_SSG_240(QStringLiteral("7'7")), MDCFactura().GetSentenciaSQLFactura_CSG_240(QStringLiteral("7'7")));
    EXPECT_TRUE(MDCFactura()
                    .GetSentenciaSQLContable_SSG_240(QStringLiteral("2024"), QStringLiteral("7'7"))
                    .endsWith(QStringLiteral("'' AS ClaveRegimenIVA   FROM EMITIDA   LEFT OUTER JOIN CUENTA ON EMITIDA.CodigoCuenta = "
                                             "CUENTA.Codigo   WHERE EMITIDA.Ejercicio = '2024'    AND EMITIDA.NumeroDocumento = '7''7'")));
}

KRM_ON_EVERY_ENGINE(LROESinSG);
