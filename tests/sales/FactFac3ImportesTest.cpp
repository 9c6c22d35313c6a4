// Amounts and tax bases of a prepared invoice: pairs of VAT and surcharge, discounts in cascade
// or on one base, the financing surcharge inside or outside the base, VAT-included amounts,
// the withholding, and the refusal of an invoice with more pairs than bases.
#include "FactFac3Prueba.h"

#include "sales/Pedimodu.h"

#include <cmath>

namespace {

struct Linea
{
    double importe, iva, rgo;
};

struct CasoImportes
{
    const char *nombre;
    QList<Linea> lineas;
    // Invoice percentages.
    double dtoComercial, dtoPPago, rgoFinanciacion, retencion;
    // PARAGENE DtosCascadaVenta and IVARgoFinanciacionVenta; the series' VAT mode.
    const char *cascada, *financiacionIVA;
    bool ivaIncluido;
    double bases[3], iva[3], rgo[3];
    double importeDtoComercial, importeDtoPPago, importeRgoFinanciacion, importeRetencion, total;
};

class ImportesFactura : public FacturacionRun
{
};

TEST_F(ImportesFactura, BasesImpuestosYTotal)
{
    const CasoImportes casos[] = {
        {"two pairs in order of appearance", {{100, 21, 5.2}, {50, 10, 1.4}}, 0, 0, 0, 0, "", "", false,
         {100, 50, 0}, {21, 5, 0}, {5.2, 0.7, 0}, 0, 0, 0, 0, 181.90},
        {"a pair met twice adds to its base", {{60, 21, 0}, {40, 10, 0}, {40, 21, 0}}, 0, 0, 0, 0, "", "", false,
         {100, 40, 0}, {21, 4, 0}, {0, 0, 0}, 0, 0, 0, 0, 165},
        {"discounts in cascade", {{100, 21, 0}}, 10, 2, 0, 0, "", "", false,
         {88.20, 0, 0}, {18.52, 0, 0}, {0, 0, 0}, 10, 1.80, 0, 0, 106.72},
        {"discounts on one base", {{100, 21, 0}}, 10, 2, 0, 0, "NO", "", false,
         {88, 0, 0}, {18.48, 0, 0}, {0, 0, 0}, 10, 2, 0, 0, 106.48},
        {"financing surcharge outside the base goes to an empty base", {{100, 21, 0}}, 0, 0, 2, 0, "", "NO", false,
         {100, 2, 0}, {21, 0, 0}, {0, 0, 0}, 0, 0, 2, 0, 123},
        {"financing surcharge joins a base without VAT", {{100, 0, 0}, {50, 21, 0}}, 0, 0, 2, 0, "", "NO", false,
         {103, 50, 0}, {0, 10.50, 0}, {0, 0, 0}, 0, 0, 3, 0, 163.50},
        {"financing surcharge in the base", {{100, 21, 0}}, 0, 0, 2, 0, "", "SI", false,
         {102, 0, 0}, {21.42, 0, 0}, {0, 0, 0}, 0, 0, 2, 0, 123.42},
        {"withholding is not taken from the total", {{100, 21, 0}}, 0, 0, 0, 15, "", "", false,
         {100, 0, 0}, {21, 0, 0}, {0, 0, 0}, 0, 0, 0, 15, 121},
        {"negative lines", {{-100, 21, 5.2}}, 0, 0, 0, 0, "", "", false,
         {-100, 0, 0}, {-21, 0, 0}, {-5.2, 0, 0}, 0, 0, 0, 0, -126.2},
        {"VAT included", {{121, 21, 0}}, 0, 0, 0, 0, "", "", true,
         {100, 0, 0}, {21, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 121},
        {"VAT included carries no surcharge", {{112.40, 10, 1.4}}, 0, 0, 0, 0, "", "", true,
         {102.18, 0, 0}, {10.22, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 112.40},
        {"VAT included with discounts in cascade", {{121, 21, 0}}, 10, 0, 0, 0, "", "", true,
         {90, 0, 0}, {18.90, 0, 0}, {0, 0, 0}, 12.10, 0, 0, 0, 108.90},
    };
    int factura = 100;
    for (const CasoImportes &c : casos) {
        SCOPED_TRACE(c.nombre);
        ++factura;
        ParametrosGenerales(QString::fromLatin1(c.cascada), QString::fromLatin1(c.financiacionIVA), QString());
        ModalidadIVASerieFacturacion = c.ivaIncluido ? QStringLiteral("IVA Incluido") : QString();
        FilaTemporal(factura, 0, 0);
        FilaTemporal(factura, factura, 0);
        int linea = 0;
        for (const struct Linea &l : c.lineas) LineaPreparada(factura, factura, ++linea, l.importe, l.iva, l.rgo);
        FacturaPreparada(factura, {{QStringLiteral("DtoComercial"), Variant(c.dtoComercial)},
                                   {QStringLiteral("DtoPPago"), Variant(c.dtoPPago)},
                                   {QStringLiteral("RgoFinanciacion"), Variant(c.rgoFinanciacion)},
                                   {QStringLiteral("PorcentajeRetencionIRPF"), Variant(c.retencion)}});
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(factura)}));
        const bool calculada = c.ivaIncluido ? modulo->CalcularImportesFacturaIVAIncluido(QString())
                                             : modulo->CalcularImportesFactura(QString());
        ASSERT_TRUE(calculada);
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(factura)}));
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible%1").arg(n)), c.bases[n - 1]);
            EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteIVA%1").arg(n)), c.iva[n - 1]);
            EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteRgo%1").arg(n)), c.rgo[n - 1]);
        }
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteDtoComercial")), c.importeDtoComercial);
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteDtoPPago")), c.importeDtoPPago);
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteRgoFinanciacion")), c.importeRgoFinanciacion);
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteRetencionIRPF")), c.importeRetencion);
        EXPECT_NEAR(Real(QStringLiteral("TotalFactura")), c.total, 1e-9);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        dialogos.clear();
    }
}

TEST_F(ImportesFactura, PorcentajesDeLasBasesEnOrdenDeAparicion)
{
    FilaTemporal(7, 0, 0);
    FilaTemporal(7, 70, 0);
    LineaPreparada(7, 70, 1, 10, 4, 0.5);
    LineaPreparada(7, 70, 2, 10, 21, 5.2);
    LineaPreparada(7, 70, 3, 10, 10, 1.4);
    FacturaPreparada(7);
    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(7)}));
    ASSERT_TRUE(modulo->CalcularImportesFactura(QString()));
    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(7)}));
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("PorcentajeIVA1")), 4);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("PorcentajeRgo1")), 0.5);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("PorcentajeIVA2")), 21);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("PorcentajeRgo2")), 5.2);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("PorcentajeIVA3")), 10);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("PorcentajeRgo3")), 1.4);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteBruto")), 30);
}

TEST_F(ImportesFactura, MasParesQueBasesSeRechaza)
{
    // Invoice 8 has four pairs; invoice 9 beside it is computed as usual.
    FilaTemporal(8, 0, 0);
    FilaTemporal(8, 80, 0);
    LineaPreparada(8, 80, 1, 10, 21, 0);
    LineaPreparada(8, 80, 2, 10, 10, 0);
    LineaPreparada(8, 80, 3, 10, 4, 0);
    LineaPreparada(8, 80, 4, 10, 0, 0);
    FacturaPreparada(8);
    FilaTemporal(9, 0, 0);
    FilaTemporal(9, 90, 0);
    LineaPreparada(9, 90, 1, 10, 21, 0);
    FacturaPreparada(9);

    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(8)}));
    EXPECT_FALSE(modulo->CalcularImportesFactura(QString()));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡La factura 8 tiene más de tres tipos de IVA")))
        << dialogos.first().toStdString();
    // Nothing of it is left to be written: neither the header nor its lines.
    EXPECT_FALSE(modulo->TMPFactura->FindKey({Variant(8)}));
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM ") + modulo->TMPLAlbaran->TableName()
                                                  + QStringLiteral(" WHERE NumeroFactura = 8")),
              QStringList{QStringLiteral("0")});

    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(9)}));
    EXPECT_TRUE(modulo->CalcularImportesFactura(QString()));
    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(9)}));
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("TotalFactura")), 12.10);
}

TEST_F(ImportesFactura, LineasDesde9000SoloConImpuestoEcologico)
{
    for (const bool ecologico : {false, true}) {
        SCOPED_TRACE(ecologico);
        const int factura = ecologico ? 12 : 11;
        ParametrosFacturacion(ecologico ? QStringLiteral("TieneImpuestoEcologico=SI") : QString());
        FilaTemporal(factura, 0, 0);
        FilaTemporal(factura, factura, 0);
        LineaPreparada(factura, factura, 1, 100, 21, 0);
        LineaPreparada(factura, factura, 9000, 10, 21, 0);
        FacturaPreparada(factura, {{QStringLiteral("DtoComercial"), Variant(10.0)}});
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(factura)}));
        ASSERT_TRUE(modulo->CalcularImportesFactura(QString()));
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(factura)}));
        // The line takes no discount and stays out of the gross amount.
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible1")), ecologico ? 100 : 90);
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteBruto")), 100);
    }
}

TEST_F(ImportesFactura, CargosDeLosAlbaranes)
{
    // A line of 100.00 at 21 % and a delivery note with packaging 10.00 and freight 5.00 at
    // 21 %, commercial discount 10.
    struct Caso
    {
        const char *portesEnDtos, *tipoPortes;
        double base, dtoComercial;
    };
    const Caso casos[] = {
        {"SI", "Pagados", 99, 11},       // packaging takes the discount: 90 + 9
        {"NO", "Pagados", 100, 10},      // packaging after the discount: 90 + 10
        {"", "En Factura", 105, 10},     // freight charged on the invoice too
        {"SI", "En Factura", 103.5, 11.5},
        {"XX", "En Factura", 90, 10},    // another value: no charges at all
    };
    int numero = 400;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.portesEnDtos) + "/" + c.tipoPortes);
        ++numero;
        ParametrosGenerales(QString(), QString(), QString::fromLatin1(c.portesEnDtos));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, ImporteEmbalaje, ImportePortes, TipoPortes, "
                                "PorcentajeIVAPortes, PorcentajeRgoPortes) VALUES (%1, 10, 5, '%2', 21, 0)")
                     .arg(numero)
                     .arg(QString::fromLatin1(c.tipoPortes)));
        FilaTemporal(numero, 0, 0);
        FilaTemporal(numero, numero, 0);
        LineaPreparada(numero, numero, 1, 100, 21, 0);
        FacturaPreparada(numero, {{QStringLiteral("DtoComercial"), Variant(10.0)}});
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(numero)}));
        ASSERT_TRUE(modulo->CalcularImportesFactura(QString()));
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(numero)}));
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible1")), c.base);
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteDtoComercial")), c.dtoComercial);
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteBruto")), 100);
    }
}

TEST_F(ImportesFactura, CoincideConLosTotalesDeVentasDelServidor)
{
    // The same lines and header as a customer order: the server's sales totals give the same
    // bases, taxes and total as the invoice.
    struct Caso
    {
        const char *nombre;
        double dtoComercial, dtoPPago, rgoFinanciacion;
        const char *cascada, *financiacionIVA;
    };
    const Caso casos[] = {
        {"plain", 0, 0, 0, "", ""},
        {"discounts in cascade", 10, 2, 0, "", ""},
        {"discounts on one base", 10, 2, 0, "NO", ""},
        {"financing in the base", 0, 0, 2, "", "SI"},
    };
    int numero = 300;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ++numero;
        ParametrosGenerales(QString::fromLatin1(c.cascada), QString::fromLatin1(c.financiacionIVA), QString());
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda, Cambio, DtoComercial, DtoPPago, "
                                "RgoFinanciacion) VALUES (%1, 1, 1, %2, %3, %4)")
                     .arg(numero)
                     .arg(c.dtoComercial)
                     .arg(c.dtoPPago)
                     .arg(c.rgoFinanciacion));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Importe, PorcentajeIVA, PorcentajeRgo, Estado) "
                                "VALUES (%1, 1, 100, 21, 5.2, 'Pendiente'), (%1, 2, 50, 10, 1.4, 'Pendiente')")
                     .arg(numero));
        TTotalesPedido pedido;
        MDPedidos->CalculaTotalesPedido(numero, QString(), pedido);

        FilaTemporal(numero, 0, 0);
        FilaTemporal(numero, numero, 0);
        LineaPreparada(numero, numero, 1, 100, 21, 5.2);
        LineaPreparada(numero, numero, 2, 50, 10, 1.4);
        FacturaPreparada(numero, {{QStringLiteral("DtoComercial"), Variant(c.dtoComercial)},
                                  {QStringLiteral("DtoPPago"), Variant(c.dtoPPago)},
                                  {QStringLiteral("RgoFinanciacion"), Variant(c.rgoFinanciacion)}});
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(numero)}));
        ASSERT_TRUE(modulo->CalcularImportesFactura(QString()));
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(numero)}));
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible%1").arg(n)), pedido.BaseImponibleIVA[n - 1]);
            EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteIVA%1").arg(n)), pedido.ImporteIVA[n - 1]);
            EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteRgo%1").arg(n)), pedido.ImporteRgo[n - 1]);
        }
        EXPECT_NEAR(Real(QStringLiteral("TotalFactura")), pedido.TotalPedido, 1e-9);
    }
}

} // namespace
