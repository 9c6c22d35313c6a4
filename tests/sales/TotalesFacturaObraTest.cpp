// Totals of works invoices on their own tables: revision, coefficient and overheads, the
// retention with and without its deduction, discounts, tax groups, the coefficient table and
// the retention of a real invoice.
#include "VentasPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "sales/TotalesFacturaObra.h"

namespace {

// Each test starts from invoice 10 with one line of 1000 at 21 % tax, a revision coefficient of
// 1.05 and 19 % overheads, on works that apply both. The tests change rows by SQL and calculate
// again, so a change stays in force for the later steps of the same test.
class TotalesObra : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or a fatal failure in the base SetUp just returns from that function, so it is
        // checked here before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("OBRA"), QStringLiteral("FACTROB"), QStringLiteral("LFACTROB"), QStringLiteral("PARAOBRA"),
                     QStringLiteral("COEFICOB")});
        // One currency is left, code 1, the one that both the general parameters and the invoice
        // name.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Parametros("SI", "NO");
        Ejecutar(QStringLiteral("INSERT INTO PARAOBRA (IdRegistro, DtoRetencionFactura, DtoRetencionVto) VALUES (1, 'NO', 'NO')"));
        // The works code is O'1, with the quote doubled for SQL, so finding this row from the
        // invoice also depends on the quote being handled.
        Ejecutar(QStringLiteral("INSERT INTO OBRA (Codigo, Descripcion, LlevaCoeficienteRevision, LlevaCoeficiente, LlevaGG) VALUES "
                                "('O''1', 'Puente', 'SI', 'NO', 'Gastos G. y Bº.Industrial')"));
        // The invoice has two numbers: 10 is its key here and joins it to its lines, 57 is the
        // real invoice that RetencionObraFactura is asked for.
        Ejecutar(QStringLiteral("INSERT INTO FACTROB (NumeroFactura, NumeroFacturaReal, CodigoObra, CodigoMoneda, DtoComercial, DtoEspecial, "
                                "DtoPPago, RgoFinanciacion, CoeficienteRevision, GastosGenerales, SoloGastosGenerales, "
                                "SoloBeneficioIndustrial, Retencion, PorcentajeIRPF) VALUES "
                                "(10, 57, 'O''1', 1, 0, 0, 0, 0, 1.05, 19, 0, 0, 0, 0)"));
        Linea(1, 1000, 21);
    }

    void Parametros(const char *cascada, const char *ivaFinanciacion)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, DtosCascadaVenta, IVARgoFinanciacionVenta) "
                                "VALUES (1, 1, '%1', '%2')")
                     .arg(QLatin1String(cascada), QLatin1String(ivaFinanciacion)));
        // The row was replaced by plain SQL, so the data module's table is refreshed for the next
        // calculation to see the new values.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
    void Linea(int linea, double importe, double iva, double rgo = 0)
    {
        // arg() writes a double with six significant digits: 1234.56 is stored whole, but 12345.67
        // would become 12345.7 and upset the expected cents.
        Ejecutar(QStringLiteral("INSERT INTO LFACTROB (NumeroFactura, Linea, Importe, PorcentajeIVA, PorcentajeRgo) VALUES (10, %1, %2, %3, %4)")
                     .arg(linea)
                     .arg(importe)
                     .arg(iva)
                     .arg(rgo));
    }
    // Despite its name it updates the invoice header FACTROB, not OBRA, and without a WHERE:
    // enough while invoice 10 is the one row.
    void Obra(const QString &asignaciones) { Ejecutar(QStringLiteral("UPDATE FACTROB SET ") + asignaciones); }
    TTotalesFacturaObra Calcular(int numero = 10)
    {
        TTotalesFacturaObra t;
        CalculaTotalesFacturaObra(numero, false, t);
        return t;
    }
};

// Each step works on the result of the one before: 1000 x 5 % = 50 of revision, 1050 x 19 % =
// 199.5 of overheads, base 1249.5. Tax is 262.395, rounded to 262.4, and the total 1511.9.
TEST_F(TotalesObra, RevisionGastosYRetencion)
{
    TTotalesFacturaObra t = Calcular();
    EXPECT_DOUBLE_EQ(t.Subtotal, 1000);
    EXPECT_DOUBLE_EQ(t.ImporteRevision, 50);
    EXPECT_DOUBLE_EQ(t.ImporteGastosGeneralesBI, 199.5);
    EXPECT_DOUBLE_EQ(t.BaseImponible, 1249.5);
    EXPECT_DOUBLE_EQ(t.BaseImponible1, 1249.5);
    EXPECT_DOUBLE_EQ(t.PorcentajeIVA1, 21);
    EXPECT_DOUBLE_EQ(t.ImporteIVA1, 262.4);
    EXPECT_DOUBLE_EQ(t.Impuestos, 262.4);
    EXPECT_DOUBLE_EQ(t.TotalFactura, 1511.9);
    EXPECT_EQ(t.ImporteRetencion, 0);
    EXPECT_EQ(t.PorcentajeRetencion, 0);

    // A retention of 5 %: deducted only with DtoRetencionFactura "SI".
    Obra(QStringLiteral("Retencion = 5"));
    t = Calcular();
    // The retention is taken on the base, not on the total with tax: 1249.5 x 5 % = 62.475,
    // rounded to 62.48.
    EXPECT_DOUBLE_EQ(t.ImporteRetencion, 62.48);
    EXPECT_DOUBLE_EQ(t.PorcentajeRetencion, 5);
    EXPECT_DOUBLE_EQ(t.TotalFactura, 1511.9);
    Ejecutar(QStringLiteral("UPDATE PARAOBRA SET DtoRetencionFactura = 'SI'"));
    t = Calcular();
    EXPECT_DOUBLE_EQ(t.ImporteRetencion, 62.48);
    EXPECT_DOUBLE_EQ(t.TotalFactura, 1449.42);
    // And the withholding after it.
    Obra(QStringLiteral("PorcentajeIRPF = 1"));
    t = Calcular();
    // The base of the withholding is not lowered by the retention: 1249.5 x 1 % = 12.495, rounded
    // to 12.5, and 1449.42 - 12.5 = 1436.92.
    EXPECT_DOUBLE_EQ(t.ImporteIRPF, 12.5);
    EXPECT_DOUBLE_EQ(t.PorcentajeIRPF, 1);
    EXPECT_DOUBLE_EQ(t.TotalFactura, 1436.92);

    // The retention of the real invoice behind it; none for another.
    EXPECT_DOUBLE_EQ(RetencionObraFactura(57), 62.48);
    EXPECT_EQ(RetencionObraFactura(58), 0);
    // Outside the works program it is never asked.
    EXPECT_EQ(CalculaRetencionObraFactura(57), 0);
}

TEST_F(TotalesObra, OverheadsByKindOfWorks)
{
    // A revision coefficient of 0 counts as no revision although the works ask for it, so the
    // percentages apply to 1000.
    Obra(QStringLiteral("CoeficienteRevision = 0, GastosGenerales = 19, SoloGastosGenerales = 13, SoloBeneficioIndustrial = 6"));
    struct Caso
    {
        const char *llevaGG;
        double combinado, generales, beneficio, base;
    };
    // LlevaGG picks which of the three percentages count, and the others must stay at 0. Kept
    // separate, both are taken on the same 1000 (130 + 60), so the base equals that of the
    // combined 19 %.
    const Caso casos[] = {
        {"Gastos G. y Bº.Industrial", 190, 0, 0, 1190},
        {"Gastos Generales", 0, 130, 0, 1130},
        {"Bº Industrial", 0, 0, 60, 1060},
        {"G.G. y B.I. Separados", 0, 130, 60, 1190},
        {"NO", 0, 0, 0, 1000},
    };
    for (const Caso &c : casos) {
        Ejecutar(QStringLiteral("UPDATE OBRA SET LlevaGG = '%1'").arg(QString::fromUtf8(c.llevaGG)));
        const TTotalesFacturaObra t = Calcular();
        EXPECT_DOUBLE_EQ(t.ImporteGastosGeneralesBI, c.combinado) << c.llevaGG;
        EXPECT_DOUBLE_EQ(t.ImporteGastosGenerales, c.generales) << c.llevaGG;
        EXPECT_DOUBLE_EQ(t.ImporteBeneficioIndustrial, c.beneficio) << c.llevaGG;
        EXPECT_DOUBLE_EQ(t.BaseImponible, c.base) << c.llevaGG;
    }
}

// In cascade the second discount applies to what the first left: 5 % of 900 is 45. Otherwise both
// apply to 1000, giving 50. The 2 % of financing is then taken on the discounted 850, which gives
// 17.
TEST_F(TotalesObra, DescuentosEnCascadaOSobreLaMismaBase)
{
    Ejecutar(QStringLiteral("UPDATE OBRA SET LlevaCoeficienteRevision = 'NO', LlevaGG = 'NO'"));
    Obra(QStringLiteral("DtoComercial = 10, DtoEspecial = 5"));
    TTotalesFacturaObra t = Calcular();
    EXPECT_DOUBLE_EQ(t.ImporteDtoComercial, 100);
    EXPECT_DOUBLE_EQ(t.ImporteDtoEspecial, 45);
    EXPECT_DOUBLE_EQ(t.BaseImponible, 855);
    Parametros("NO", "NO");
    t = Calcular();
    EXPECT_DOUBLE_EQ(t.ImporteDtoEspecial, 50);
    EXPECT_DOUBLE_EQ(t.BaseImponible, 850);
    // Financing: into the base only with IVARgoFinanciacionVenta "SI".
    Obra(QStringLiteral("RgoFinanciacion = 2"));
    t = Calcular();
    EXPECT_DOUBLE_EQ(t.ImporteRgoFinanciacion, 17);
    EXPECT_DOUBLE_EQ(t.BaseImponible, 850);
    Parametros("NO", "SI");
    t = Calcular();
    EXPECT_DOUBLE_EQ(t.BaseImponible, 867);
}

TEST_F(TotalesObra, GruposDeImpuestosEnOrdenDeAparicion)
{
    Ejecutar(QStringLiteral("UPDATE OBRA SET LlevaCoeficienteRevision = 'NO', LlevaGG = 'NO'"));
    Linea(2, 100, 10);
    Linea(3, 500, 21);
    Linea(4, 200, 21, 5.2);
    Linea(5, 50, 4);
    const TTotalesFacturaObra t = Calcular();
    EXPECT_DOUBLE_EQ(t.BaseImponible1, 1500);
    EXPECT_DOUBLE_EQ(t.BaseImponible2, 100);
    EXPECT_DOUBLE_EQ(t.BaseImponible3, 200);
    EXPECT_DOUBLE_EQ(t.PorcentajeIVA2, 10);
    EXPECT_DOUBLE_EQ(t.PorcentajeIVA3, 21);
    EXPECT_DOUBLE_EQ(t.ImporteIVA3, 42);
    // The fourth group still counts.
    EXPECT_DOUBLE_EQ(t.BaseImponible, 1850);
    // By group: 1500 at 21 %, 100 at 10 %, 200 at 21 % plus its surcharge of 10.4, which
    // ImporteIVA3 leaves out, and 50 at 4 %.
    EXPECT_DOUBLE_EQ(t.Impuestos, 315 + 10 + 42 + 10.4 + 2);
    EXPECT_DOUBLE_EQ(t.TotalFactura, 1850 + 379.4);
}

TEST_F(TotalesObra, CoeficientePorImporte)
{
    // The last two ranges overlap from 4000 to 5000 on purpose of the cases below: both ends of a
    // range belong to it, and an amount in two ranges (4500) or in none (9000.01) gets 0.
    Ejecutar(QStringLiteral("INSERT INTO COEFICOB (DesdeBase, HastaBase, Coeficiente) VALUES (0, 999.99, 1.2), (1000, 5000, 1.1), "
                            "(4000, 9000, 1.3)"));
    struct Caso
    {
        double importe, coeficiente;
    };
    for (const Caso &c : {Caso{500, 1.2}, Caso{1000, 1.1}, Caso{3999.99, 1.1}, Caso{4500, 0}, Caso{9000, 1.3}, Caso{9000.01, 0}})
        EXPECT_DOUBLE_EQ(ObtenerCoeficienteObra(c.importe), c.coeficiente) << c.importe;
    // With LlevaCoeficiente: the factor of the subtotal on the base after the revision.
    Ejecutar(QStringLiteral("UPDATE OBRA SET LlevaCoeficiente = 'SI', LlevaGG = 'NO'"));
    // The subtotal 1000 selects 1.1, which is applied to the revised 1050: 105 more, base 1155.
    const TTotalesFacturaObra t = Calcular();
    EXPECT_DOUBLE_EQ(t.ImporteRevision, 50);
    EXPECT_DOUBLE_EQ(t.ImporteCoeficiente, 105);
    EXPECT_DOUBLE_EQ(t.BaseImponible, 1155);
}

TEST_F(TotalesObra, SinFacturaOSinObra)
{
    TTotalesFacturaObra t;
    // The 7 is a marker: with no invoice row for the number, the function must return without
    // writing to the totals it was given.
    t.TotalFactura = 7;
    for (int numero : {0, 11}) {
        CalculaTotalesFacturaObra(numero, false, t);
        EXPECT_EQ(t.TotalFactura, 7) << numero;
        EXPECT_EQ(t.Subtotal, 0) << numero;
    }
    // Without its works row: the plain totals only.
    Ejecutar(QStringLiteral("DELETE FROM OBRA"));
    Obra(QStringLiteral("Retencion = 5"));
    t = Calcular();
    EXPECT_EQ(t.ImporteRevision, 0);
    EXPECT_EQ(t.ImporteRetencion, 0);
    // The invoice still carries its revision, overheads and retention percentages, but without the
    // works row none is applied: 1000 plus 21 %.
    EXPECT_DOUBLE_EQ(t.TotalFactura, 1210);
}

} // namespace
