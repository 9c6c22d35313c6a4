// The VAT summary of purchases and its cash-basis pass over supplier payments.
#include "ContabilidadMotoresPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

// The summary's fixture over the company fixture given: the embedded engine alone, or both
// engines.
template <class Empresa>
class ResumenComprasDe : public Empresa
{
protected:
    void SetUp() override
    {
        Empresa::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        this->CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("RECIBIDA"), QStringLiteral("ASIENTO"),
                           QStringLiteral("APUNTE"), QStringLiteral("PAGO"), QStringLiteral("CUENTA"), QStringLiteral("FPAGO")});
        // Kept for the suite's later cases, which find them made.
        this->GuardarDatos();
        this->Parametros(QStringLiteral("1"));
        // Amounts of the base currency in cents.
        decimalesAntes = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        this->Ejecutar(QStringLiteral("CREATE TABLE RESUMIVA (Regimen VARCHAR(20) NULL, Origen VARCHAR(100) NOT NULL, "
                                      "PorcentajeIVA FLOAT NOT NULL, PorcentajeRgo FLOAT NOT NULL, BaseImponible FLOAT NULL, "
                                      "ImporteIVA FLOAT NULL, ImporteRgo FLOAT NULL, Cuota FLOAT NULL, NoDeducible FLOAT NULL)"));
        resumen = std::make_unique<TKRMTable>(nullptr);
        resumen->SetDatabaseName(this->nucleo->Database->DatabaseName());
        resumen->SetTableName(QStringLiteral("RESUMIVA"));
        resumen->SetIndexFieldNames(QStringLiteral("Origen;PorcentajeIVA;PorcentajeRgo"));
        resumen->Open();
    }
    // The summary keyed with the regime first, as a caller that works with regimes keys it.
    void ConRegimen()
    {
        resumen->Close();
        resumen->SetIndexFieldNames(QStringLiteral("Regimen;Origen;PorcentajeIVA;PorcentajeRgo"));
        resumen->Open();
    }

    void TearDown() override
    {
        resumen.reset();
        DecimalesMonedaBase = decimalesAntes;
        Empresa::TearDown();
    }

    // A received invoice: the columns given ("Columna = valor, …") on top of a national,
    // unaccounted invoice of the currency 0 at rate 1.
    void Recibida(int numero, const QString &asignaciones, int ejercicio = 2024)
    {
        this->Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, Origen, CodigoMoneda, Cambio, "
                                      "NumeroAsiento) VALUES (%1, %2, '2024-03-05', 'Nacional', 0, 1, 0)")
                           .arg(ejercicio)
                           .arg(numero));
        if (!asignaciones.isEmpty())
            this->Ejecutar(QStringLiteral("UPDATE RECIBIDA SET ") + asignaciones
                           + QStringLiteral(" WHERE Ejercicio = %1 AND NumeroDocumento = %2").arg(ejercicio).arg(numero));
    }

    // The block of a summary of unaccounted purchases of every kind of base, with the lines
    // given replacing or adding to it.
    QString Bloque(const QString &extra = QString(), const QString &origenes = QStringLiteral("Nacional,Autofactura,"))
    {
        QString b = extra;
        for (const QString &l : {QStringLiteral("DesdeDocumento=0"), QStringLiteral("HastaDocumento=999999"),
                                 QStringLiteral("DesdeFechaDocumento=01/01/1900"), QStringLiteral("HastaFechaDocumento=31/12/2099"),
                                 QStringLiteral("DesdeFechaContable=01/01/2024"), QStringLiteral("HastaFechaContable=31/12/2024"),
                                 QStringLiteral("OrigenDocumentos=") + origenes, QStringLiteral("ListarInversiones=SI"),
                                 QStringLiteral("ListarCompras=SI"), QStringLiteral("ListarGastos=SI"),
                                 QStringLiteral("ListarSinContabilizar=SI"), QStringLiteral("ListarContabilizadas=SI")})
            b += l + QStringLiteral("\r\n");
        return b;
    }

    void Calcular(const QString &bloque) { MDContabilidad->CalculaResumenIVACompras(resumen.get(), bloque); }

    // The summary's rows: Origen, rates and amounts, sorted.
    QStringList Filas()
    {
        return Contabilidad::Filas(this->nucleo->Database,
                                   QStringLiteral("SELECT COALESCE(Regimen, '') + ' ' + Origen + ' ' + CAST(PorcentajeIVA AS VARCHAR) + ' | ' + "
                                                  "STR(BaseImponible, 10, 2) + STR(ImporteIVA, 10, 2) + STR(ImporteRgo, 10, 2) + "
                                                  "STR(Cuota, 10, 2) + STR(COALESCE(NoDeducible, 0), 10, 2) FROM RESUMIVA ORDER BY 1"));
    }

    static QString Fila(const char *clave, double base, double iva, double rgo, double cuota, double noDeducible)
    {
        QString t = QString::fromUtf8(clave) + QStringLiteral(" | ");
        for (double v : {base, iva, rgo, cuota, noDeducible}) t += QString::number(v, 'f', 2).rightJustified(10);
        return t;
    }

    std::unique_ptr<TKRMTable> resumen;
    int decimalesAntes = DecimalesMonedaBase;
};

using ResumenCompras = ResumenComprasDe<Contabilidad>;
class ResumenComprasMotores : public ResumenComprasDe<ContabilidadMotores>
{
};

INSTANTIATE_TEST_SUITE_P(Motores, ResumenComprasMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_F(ResumenCompras, BaseNoDeducibleVaConLaCompra)
{
    Recibida(1, QStringLiteral("BaseImponible1 = 120, BaseCompras1 = 100, BaseNoDeducible1 = 20, PorcentajeIVA1 = 21, ImporteIVA1 = 25.2, "
                               "BaseImponible2 = 12.5, BaseCompras2 = 12.5, PorcentajeIVA2 = 2.5, ImporteIVA2 = 0.31"));
    Calcular(Bloque());
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 2.5", 12.5, 0.31, 0, 0.31, 0),
                                    Fila(" Nacional - Compras 21", 120, 25.2, 0, 21, 4.2)}));
}

TEST_F(ResumenCompras, DiferenciaDeRedondeoDeLaFactura)
{
    Recibida(1, QStringLiteral("BaseImponible1 = 100.5, BaseCompras1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.12"));
    Recibida(2, QStringLiteral("BaseImponible1 = 0, PorcentajeIVA1 = 21, ImporteIVA1 = 0"));
    Calcular(Bloque());
    // Computed 21.11 (100.5 × 21 %), stated 21.12; the invoice of twelve zero bases adds no row.
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 21", 100.5, 21.12, 0, 21.12, 0)}));
}

TEST_F(ResumenCompras, OrigenesVaciosNoSumanNada)
{
    Recibida(1, QStringLiteral("BaseCompras1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    Calcular(Bloque(QString(), QString()));
    EXPECT_TRUE(Filas().isEmpty());
    // A kind with a quote stays one value of the list.
    Calcular(Bloque(QString(), QStringLiteral("Nacional' OR 'a'='a,")));
    EXPECT_TRUE(Filas().isEmpty());
}

TEST_F(ResumenCompras, AutofacturaDetalladaPorSuClase)
{
    Recibida(5, QStringLiteral("Origen = 'Autofactura', NumeroAsiento = 40, NumeroApunte = 2, BaseCompras1 = 50.25, PorcentajeIVA1 = 21, "
                               "ImporteIVA1 = 10.55"));
    Recibida(6, QStringLiteral("Origen = 'Intracomunitario', NumeroAsiento = 40, NumeroApunte = 2"));
    Calcular(Bloque(QStringLiteral("Opciones=Procedencia=303M\r\n")));
    EXPECT_EQ(Filas(), QStringList({Fila(" Autofactura (Intracomunitario) - Compras 21", 50.25, 10.55, 0, 10.55, 0)}));
    Calcular(Bloque());
    EXPECT_EQ(Filas(), QStringList({Fila(" Autofactura - Compras 21", 50.25, 10.55, 0, 10.55, 0)}));
}

TEST_F(ResumenCompras, RectificativasAparteYNoComputablesFuera)
{
    Recibida(1, QStringLiteral("BaseCompras1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    Recibida(2, QStringLiteral("BaseCompras1 = -20.5, PorcentajeIVA1 = 21, ImporteIVA1 = -4.31, NumeroFacturaRectificada = '2024/1'"));
    Recibida(3, QStringLiteral("BaseCompras1 = 7.5, PorcentajeIVA1 = 21, ImporteIVA1 = 1.58, NoComputable = 'SI'"));
    Calcular(Bloque(QStringLiteral("Opciones=DesglosarRectificativas=SI;Procedencia=Libro\r\nExcluirNoComputables=SI\r\n")));
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 21", 100.5, 21.11, 0, 21.11, 0),
                                    Fila(" Nacional - Rectificativas - Compras 21", -20.5, -4.31, 0, -4.31, 0)}));
    // Without exclusion the marked invoice counts; without the option corrective ones are not apart.
    Calcular(Bloque());
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 21", 87.5, 18.38, 0, 18.38, 0)}));
    // "Rectificativas=NO" leaves them out.
    Calcular(Bloque(QStringLiteral("Opciones=Rectificativas=NO\r\n")));
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 21", 108, 22.69, 0, 22.69, 0)}));
}

TEST_F(ResumenCompras, NoComputablesIlegiblesNoDejanNadaFuera)
{
    // The view cannot be read from a register without the mark.
    Ejecutar(QStringLiteral("DROP TABLE RECIBIDA"));
    Ejecutar(QStringLiteral("CREATE TABLE RECIBIDA (Ejercicio SMALLINT NOT NULL, NumeroDocumento INT NOT NULL, Fecha DATETIME NULL, "
                            "CodigoCuenta VARCHAR(10) NULL, PeriodoImpositivo VARCHAR(7) NULL, Origen VARCHAR(20) NULL, "
                            "NumeroAsiento INT NULL, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL, BaseCompras1 FLOAT NULL, "
                            "PorcentajeIVA1 FLOAT NULL, ImporteIVA1 FLOAT NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA VALUES (2024, 1, '2024-03-05', '', '', 'Nacional', 0, 0, 1, 100.5, 21, 21.11)"));
    Calcular(Bloque(QStringLiteral("ExcluirNoComputables=SI\r\n")));
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 21", 100.5, 21.11, 0, 21.11, 0)}));
}

TEST_F(ResumenCompras, FechaQueNoEsFechaDetieneElResumen)
{
    Recibida(1, QStringLiteral("BaseCompras1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    EXPECT_ANY_THROW(Calcular(Bloque(QStringLiteral("ExcluirNoComputables=SI\r\nDesdeFechaDocumento=ayer\r\n"))));
}

TEST_F(ResumenCompras, MonedaAlCambio)
{
    Recibida(1, QStringLiteral("CodigoMoneda = 7, Cambio = 2, BaseCompras1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    Calcular(Bloque());
    const auto esperado = [](double x) { return ModuloDatos->ValorAlCambio(x, 2, QString()); };
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 21", esperado(100.5), esperado(21.11), 0, esperado(21.11), 0)}));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET TipoCambioInvertido = 'SI'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    Calcular(Bloque());
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 21", 50.25, 10.56, 0, 10.56, 0)}));
}

TEST_F(ResumenCompras, CriterioDeCajaPorPagosLiquidados)
{
    Recibida(8, QStringLiteral("IvaCaja = 'SI', BaseImponible1 = 100, BaseCompras1 = 100, PorcentajeIVA1 = 21, ImporteIVA1 = 21"));
    Recibida(9, QStringLiteral("IvaCaja = 'SI', BaseImponible1 = 0, BaseCompras1 = 0, PorcentajeIVA1 = 21"));
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Situacion, Importe, Cambio, CodigoMoneda, "
                            "FechaLiquidacionIVA) VALUES (2024, 8, 1, 'Contabilizado', 60.5, 1, 0, '2024-03-10'), "
                            "(2024, 8, 2, 'Fuera Riesgo', 60.5, 1, 0, '2024-04-10'), (2024, 8, 3, 'Pendiente', 12.5, 1, 0, '2024-03-11'), "
                            "(2024, 9, 1, 'Contabilizado', 12.5, 1, 0, '2024-03-12')"));
    const QString marzo = QStringLiteral("Opciones=Procedencia=IVACaja·DesdeFechaLiquidacionIVA=01/03/2024·"
                                         "HastaFechaLiquidacionIVA=31/03/2024\r\nListarDocumentosNacionales=SI\r\n");
    ConRegimen();
    Calcular(Bloque(marzo));
    EXPECT_EQ(Filas(), QStringList({Fila("RECC Nacional - Compras 21", 50, 10.5, 0, 10.5, 0)}));
    Calcular(Bloque(QString(marzo).replace(QStringLiteral("01/03/"), QStringLiteral("01/04/")).replace(QStringLiteral("31/03/"), QStringLiteral("30/04/"))));
    EXPECT_EQ(Filas(), QStringList({Fila("RECC Nacional - Compras 21", 50, 10.5, 0, 10.5, 0)}));
    // Without the kind's key its payments are left out.
    Calcular(Bloque(QStringLiteral("Opciones=Procedencia=IVACaja·DesdeFechaLiquidacionIVA=01/03/2024·HastaFechaLiquidacionIVA=31/03/2024\r\n")));
    EXPECT_TRUE(Filas().isEmpty());
}

TEST_F(ResumenCompras, FormaLargaEscribeElBloque)
{
    Recibida(1, QStringLiteral("Fecha = '2030-01-01', BaseCompras1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    Recibida(2, QStringLiteral("Origen = 'DUA', BaseInversiones1 = 10.5, PorcentajeIVA1 = 21, ImporteIVA1 = 2.21"));
    Recibida(3, QStringLiteral("Anticipo = 'SI', BaseCompras1 = 1.5, PorcentajeIVA1 = 21, ImporteIVA1 = 0.32"));
    ConRegimen();
    // The document dates never restrict it; only the listed kinds and kinds of base count.
    MDContabilidad->CalculaResumenIVACompras(resumen.get(), 2024, 0, 999999, QString(), QString(), EncodeDate(2024, 1, 1),
                                             EncodeDate(2024, 12, 31), EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 2), true, false,
                                             false, false, false, false, false, false, false, false, false, true, true, true, true, true,
                                             false, false, QString(), QString(), QStringLiteral("Procedencia=Libro\r\nRegimen=General"));
    EXPECT_EQ(Filas(), QStringList({Fila("General Nacional - Compras 21", 100.5, 21.11, 0, 21.11, 0)}));
}

// A line split between investments and purchases with a non-deductible part: the part goes
// with the investments only, so the summary adds up to the invoice; a difference to what the
// invoice states goes to one row only.
TEST_P(ResumenComprasMotores, LineaRepartidaCuentaElNoDeducibleUnaVez)
{
    Recibida(1, QStringLiteral("BaseImponible1 = 200.9, BaseInversiones1 = 100.5, BaseCompras1 = 80.3, BaseNoDeducible1 = 20.1, "
                               "PorcentajeIVA1 = 10, ImporteIVA1 = 20.09"));
    Calcular(Bloque());
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 10", 80.3, 8.03, 0, 8.03, 0),
                                    Fila(" Nacional - Inversiones 10", 120.6, 12.06, 0, 10.05, 2.01)}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT STR(SUM(BaseImponible), 10, 2) + STR(SUM(ImporteIVA), 10, 2) + STR(SUM(Cuota), 10, 2) + "
                                   "STR(SUM(NoDeducible), 10, 2) FROM RESUMIVA")),
              QStringLiteral("    200.90     20.09     18.08      2.01"));

    // One cent more stated: the investments' row takes it, the purchases' row stays.
    Ejecutar(QStringLiteral("UPDATE RECIBIDA SET ImporteIVA1 = 20.1"));
    Calcular(Bloque());
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 10", 80.3, 8.03, 0, 8.03, 0),
                                    Fila(" Nacional - Inversiones 10", 120.6, 12.07, 0, 10.06, 2.01)}));

    // Investments not listed: the non-deductible part goes with the purchases, once.
    Calcular(Bloque(QStringLiteral("ListarInversiones=NO\r\n")));
    EXPECT_EQ(Filas(), QStringList({Fila(" Nacional - Compras 10", 100.4, 10.04, 0, 8.03, 2.01)}));
}

// Purchases and expenses on one line with a surcharge: the expenses get no part of the
// non-deductible base; a line of purchases alone keeps its figures.
TEST_P(ResumenComprasMotores, ComprasYGastosConRecargo)
{
    ConRegimen();
    Recibida(2, QStringLiteral("BaseImponible1 = 145.4, BaseCompras1 = 100.4, BaseDeducible1 = 40, BaseNoDeducible1 = 5, "
                               "PorcentajeIVA1 = 21, PorcentajeRgo1 = 5, ImporteIVA1 = 30.53, ImporteRgo1 = 7.27, "
                               "BaseImponible2 = 120, BaseCompras2 = 100, BaseNoDeducible2 = 20, PorcentajeIVA2 = 10, ImporteIVA2 = 12"));
    Calcular(Bloque(QStringLiteral("Opciones=Regimen=General\r\n")));
    EXPECT_EQ(Filas(), QStringList({Fila("General Nacional - Compras 10", 120, 12, 0, 10, 2),
                                    Fila("General Nacional - Compras 21", 105.4, 22.13, 5.27, 26.1, 1.3),
                                    Fila("General Nacional - Gastos 21", 40, 8.4, 2, 10.4, 0)}));
}

// Rates with decimals (10 % with a 1,4 % surcharge) are a key of the summary like whole ones:
// two invoices at them add up in one row, found again by its rates on both engines.
TEST_P(ResumenComprasMotores, TiposConDecimalesSumanEnUnaFila)
{
    Recibida(1, QStringLiteral("BaseImponible1 = 100.5, BaseCompras1 = 100.5, PorcentajeIVA1 = 10, PorcentajeRgo1 = 1.4, "
                               "ImporteIVA1 = 10.05, ImporteRgo1 = 1.41"));
    Recibida(2, QStringLiteral("BaseImponible1 = 12.5, BaseCompras1 = 12.5, PorcentajeIVA1 = 10, PorcentajeRgo1 = 1.4, "
                               "ImporteIVA1 = 1.25, ImporteRgo1 = 0.18"));
    Calcular(Bloque());
    EXPECT_EQ(Filas().size(), 1) << Filas().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT STR(SUM(BaseImponible), 10, 2) + STR(SUM(ImporteIVA), 10, 2) FROM RESUMIVA")),
              QStringLiteral("    113.00     11.30"));
}

// The cash-basis pass sums a split line in the same way, in proportion to the part paid.
TEST_P(ResumenComprasMotores, CriterioDeCajaDeUnaLineaRepartida)
{
    Recibida(8, QStringLiteral("IvaCaja = 'SI', BaseImponible1 = 200.9, BaseInversiones1 = 100.5, BaseCompras1 = 80.3, "
                               "BaseNoDeducible1 = 20.1, PorcentajeIVA1 = 10, ImporteIVA1 = 20.09"));
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Situacion, Importe, Cambio, CodigoMoneda, "
                            "FechaLiquidacionIVA) VALUES (2024, 8, 1, 'Contabilizado', 220.99, 1, 0, '2024-03-10')"));
    ConRegimen();
    const QString marzo = QStringLiteral("Opciones=Procedencia=IVACaja·DesdeFechaLiquidacionIVA=01/03/2024·"
                                         "HastaFechaLiquidacionIVA=31/03/2024\r\nListarDocumentosNacionales=SI\r\n");
    Calcular(Bloque(marzo));
    EXPECT_EQ(Filas(), QStringList({Fila("RECC Nacional - Compras 10", 80.3, 8.03, 0, 8.03, 0),
                                    Fila("RECC Nacional - Inversiones 10", 120.6, 12.06, 0, 10.05, 2.01)}));
    // Paid in two effects: each its share of every figure, the non-deductible part still once.
    Ejecutar(QStringLiteral("UPDATE PAGO SET Importe = 100"));
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Situacion, Importe, Cambio, CodigoMoneda, "
                            "FechaLiquidacionIVA) VALUES (2024, 8, 2, 'Fuera Riesgo', 120.99, 1, 0, '2024-03-20')"));
    Calcular(Bloque(marzo));
    EXPECT_EQ(Filas(), QStringList({Fila("RECC Nacional - Compras 10", 80.3, 8.03, 0, 8.03, 0),
                                    Fila("RECC Nacional - Inversiones 10", 120.6, 12.06, 0, 10.05, 2.01)}));
}

} // namespace
