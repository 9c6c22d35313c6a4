// The fiscal invoice model of sales invoices and issued-invoice book entries.
#include "ModeloFiscalPrueba.h"

#include <gtest/gtest.h>

namespace {

const TSujeta &Sujeta(const TFacturaFiscal &f)
{
    return *f.Datos.DesgloseFactura->Sujeta;
}

} // namespace

TEST_P(ModeloFiscal, DocumentoInexistenteNoDaModelo)
{
    EXPECT_EQ(ModeloAsiento(100001), nullptr);
}

TEST_P(ModeloFiscal, GruposDeIVAConElTipoCeroDelante)
{
    Cuenta(QStringLiteral("CIF = '12345678Z'"));
    Asiento(100001, QStringLiteral("BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11, "
                                   "BaseImponible2 = 12.5, PorcentajeIVA2 = 0, ImporteIVA2 = 0"));
    const auto f = ModeloAsiento(100001);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Datos.DesgloseFactura);
    const auto &d = Sujeta(*f).NoExenta->Detalle;
    ASSERT_EQ(d.size(), 2u);
    EXPECT_DOUBLE_EQ(d[0].TipoImpositivo, 0);
    EXPECT_DOUBLE_EQ(d[0].BaseImponible, 12.5);
    EXPECT_DOUBLE_EQ(d[1].TipoImpositivo, 21);
    EXPECT_DOUBLE_EQ(d[1].CuotaImpuesto, 21.11);
    EXPECT_EQ(Sujeta(*f).NoExenta->Tipo, QStringLiteral("S1"));
    EXPECT_NEAR(f->Datos.ImporteTotal, 134.11, 1e-9);
    EXPECT_EQ(f->Cabecera.NumSerie, QStringLiteral("1"));
    EXPECT_EQ(f->Cabecera.NumFactura, QStringLiteral("00001"));
    EXPECT_EQ(f->Emisor.NIF, QStringLiteral("B12345678"));
    EXPECT_EQ(f->Emisor.Nombre, QStringLiteral("A & B"));
    EXPECT_EQ(f->Datos.Clave, QStringLiteral("01"));
}

TEST_P(ModeloFiscal, TramosIgualesSeSumanYElNoSujetoNoFormaGrupo)
{
    Cuenta(QStringLiteral("CIF = '12345678Z'"));
    Asiento(100001, QStringLiteral("BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11, "
                                   "BaseImponible2 = 12.5, PorcentajeIVA2 = 21, ImporteIVA2 = 2.63, "
                                   "BaseImponible3 = -181.5, NBaseNoSujeta = 3"));
    const auto f = ModeloAsiento(100001);
    ASSERT_NE(f, nullptr);
    const auto &d = Sujeta(*f).NoExenta->Detalle;
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0].BaseImponible, 113, 1e-9);
    EXPECT_NEAR(d[0].CuotaImpuesto, 23.74, 1e-9);
    ASSERT_TRUE(f->Datos.DesgloseFactura->NoSujeta);
    EXPECT_NEAR(f->Datos.DesgloseFactura->NoSujeta->Importe, -181.5, 1e-9);
    EXPECT_EQ(f->Datos.DesgloseFactura->NoSujeta->Causa, QStringLiteral("RL"));
    EXPECT_NEAR(f->Datos.ImporteTotal, 113 + 23.74 - 181.5, 1e-9);
}

TEST_P(ModeloFiscal, ExentaDesdeOctubreDe2024)
{
    struct Caso
    {
        const char *fecha;
        bool exenta;
    };
    const Caso casos[] = {{"2024-09-30", false}, {"2024-10-01", true}};
    Cuenta(QStringLiteral("CIF = '12345678Z'"));
    int n = 100001;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fecha);
        Asiento(n, QStringLiteral("BaseImponible1 = 12.5, PorcentajeIVA1 = 0, ImporteIVA1 = 0, CausaExencion = 'E1', FechaOperacion = '%1'")
                       .arg(QString::fromLatin1(c.fecha)));
        const auto f = ModeloAsiento(n++);
        ASSERT_NE(f, nullptr);
        const TSujeta &s = Sujeta(*f);
        EXPECT_EQ(bool(s.Exenta), c.exenta);
        EXPECT_EQ(bool(s.NoExenta), !c.exenta);
        if (c.exenta) {
            EXPECT_EQ(s.Exenta->Causa, QStringLiteral("E1"));
            EXPECT_DOUBLE_EQ(s.Exenta->BaseImponible, 12.5);
        } else {
            EXPECT_DOUBLE_EQ(s.NoExenta->Detalle.at(0).TipoImpositivo, 0);
        }
    }
}

TEST_P(ModeloFiscal, DestinatarioExtranjeroYExencionE5)
{
    Cuenta(QStringLiteral("ClaveIdPaisResidencia = '4', CodigoPais = 'FRA', CIF = 'FR-ABCDEFGHIJKLMNOPQRSTUVW'"));
    Asiento(100001, QStringLiteral("BaseImponible1 = 12.5, PorcentajeIVA1 = 21, ImporteIVA1 = 2.63"));
    auto f = ModeloAsiento(100001);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Destinatario.IdOtro);
    EXPECT_EQ(f->Destinatario.IdOtro->IdType, QStringLiteral("04"));
    EXPECT_EQ(f->Destinatario.IdOtro->CodPais, QStringLiteral("FR"));
    EXPECT_EQ(f->Destinatario.IdOtro->Id, QStringLiteral("FR-ABCDEFGHIJKLMNOPQ"));
    EXPECT_TRUE(f->Destinatario.NIF.isEmpty());
    EXPECT_EQ(f->Destinatario.Nombre, QStringLiteral("Cliente Uno"));
    // A foreign identifier reports by kind of operation.
    ASSERT_TRUE(f->Datos.DesgloseOperacion);
    EXPECT_TRUE(f->Datos.DesgloseOperacion->Entrega);

    Ejecutar(QStringLiteral("UPDATE CUENTA SET ClaveIdPaisResidencia = '1', CIF = '12345678Z', CodigoPais = ''"));
    Asiento(100002, QStringLiteral("BaseImponible1 = 12.5, PorcentajeIVA1 = 0, ImporteIVA1 = 0, CausaExencion = 'E5'"));
    f = ModeloAsiento(100002, true);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Destinatario.IdOtro);
    EXPECT_EQ(f->Destinatario.IdOtro->IdType, QStringLiteral("02"));
    EXPECT_EQ(f->Destinatario.IdOtro->CodPais, QStringLiteral("ES"));
    EXPECT_EQ(f->Destinatario.IdOtro->Id, QStringLiteral("12345678Z"));
    EXPECT_TRUE(f->Destinatario.NIF.isEmpty());
    EXPECT_TRUE(f->Datos.DesgloseOperacion->Servicio);
}

TEST_P(ModeloFiscal, FacturaDeVentaConCliente)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    Factura(100001, QStringLiteral("CIF = '12345678Z', TotalFactura = 121.61, ImporteRetencionIRPF = 2.5, "
                                   "BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    const auto f = ModeloFactura(100001);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Destinatario.NIF, QStringLiteral("12345678Z"));
    EXPECT_EQ(f->Destinatario.Nombre, QStringLiteral("O'Brien SL"));
    EXPECT_EQ(f->Destinatario.Direccion, QStringLiteral("Calle Mayor, 1"));
    EXPECT_EQ(f->Destinatario.CodPostal, QStringLiteral("20001"));
    EXPECT_NEAR(f->Datos.ImporteTotal, 121.61, 1e-9);
    EXPECT_NEAR(f->Datos.RetencionSoportada, 2.5, 1e-9);
    EXPECT_FALSE(f->Cabecera.EsFacturaSimplificada);
}

TEST_P(ModeloFiscal, SimplificadaSinDestinatario)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    Factura(200001, QStringLiteral("CIF = '12345678Z', BaseImponible1 = 10.5, PorcentajeIVA1 = 21, ImporteIVA1 = 2.21"));
    const auto f = ModeloFactura(200001);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Cabecera.EsFacturaSimplificada);
    EXPECT_TRUE(f->Destinatario.NIF.isEmpty());
    EXPECT_FALSE(f->Destinatario.IdOtro);
    EXPECT_TRUE(f->Destinatario.Nombre.isEmpty());
}

TEST_P(ModeloFiscal, DosFacturasRectificadas)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    Factura(100001, QStringLiteral("BaseImponible1 = 100.5, ImporteIVA1 = 21.11, ImporteRgo1 = 5.23"));
    Factura(100002, QStringLiteral("BaseImponible1 = 12.5, ImporteIVA1 = 2.63"));
    Factura(300001, QStringLiteral("CIF = '12345678Z', NumeroFacturaRectificada = '100001(50.00),100002', ClaveTipoFactura = 'R1', "
                                   "TipoFacturaRectificativa = 'Sustitucion', BaseImponible1 = -181.5, PorcentajeIVA1 = 21, ImporteIVA1 = -38.12"));
    const auto f = ModeloFactura(300001);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Rectificada);
    EXPECT_EQ(f->Rectificada->Codigo, QStringLiteral("R1"));
    EXPECT_EQ(f->Rectificada->Tipo, QStringLiteral("S"));
    ASSERT_EQ(f->Rectificada->Detalle.size(), 2u);
    EXPECT_EQ(f->Rectificada->Detalle[0].Cabecera.NumSerie, QStringLiteral("1"));
    EXPECT_EQ(f->Rectificada->Detalle[0].Cabecera.NumFactura, QStringLiteral("00001"));
    EXPECT_EQ(f->Rectificada->Detalle[1].Cabecera.NumFactura, QStringLiteral("00002"));
    EXPECT_NEAR(f->Rectificada->BaseRectificada, 113, 1e-9);
    EXPECT_NEAR(f->Rectificada->CuotaRectificada, 23.74, 1e-9);
    EXPECT_NEAR(f->Rectificada->RecargoRectificada, 5.23, 1e-9);
    // Each corrected invoice keeps its own amounts.
    EXPECT_NEAR(f->Rectificada->Detalle[0].Base, 100.5, 1e-9);
    EXPECT_NEAR(f->Rectificada->Detalle[0].Cuota, 21.11, 1e-9);
    EXPECT_NEAR(f->Rectificada->Detalle[0].Recargo, 5.23, 1e-9);
    EXPECT_NEAR(f->Rectificada->Detalle[1].Base, 12.5, 1e-9);
    EXPECT_NEAR(f->Rectificada->Detalle[1].Cuota, 2.63, 1e-9);
    EXPECT_NEAR(f->Rectificada->Detalle[1].Recargo, 0, 1e-9);
}

TEST_P(ModeloFiscal, ReferenciasConLetrasYComillasNoEncuentranFila)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    Factura(300001, QStringLiteral("NumeroFacturaRectificada = 'AB''C,', ClaveTipoFactura = 'R1', TipoFacturaRectificativa = 'Diferencias'"));
    const auto f = ModeloFactura(300001);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Rectificada->Detalle.size(), 1u);
    EXPECT_EQ(f->Rectificada->Tipo, QStringLiteral("I"));
    EXPECT_EQ(f->Rectificada->Detalle[0].Cabecera.NumSerie, QString());
    EXPECT_EQ(f->Rectificada->Detalle[0].Cabecera.NumFactura, QStringLiteral("AB'C"));
    EXPECT_DOUBLE_EQ(f->Rectificada->Detalle[0].Cabecera.FechaExpedicion, 0);
}

KRM_ON_EVERY_ENGINE(ModeloFiscal);
