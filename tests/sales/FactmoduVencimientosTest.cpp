// The due dates of sales invoices: instalment amounts and dates, the fixed payment days in
// both modes, forced dates, the holiday month, the late-payment limit and its ending, negative
// invoices, a bill that cannot be written and the accounting company's books.
#include "EfectosFacturaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "sales/TotalesFacturaObra.h"

namespace {

class VencimientosVenta : public EfectosFactura
{
protected:
    QString Calcular(int numero = 57) { return MDFacturacion->CalcularVencimientosFactura(numero); }

    // The components on customer 1 and payment form 1, as the calculation leaves them.
    void Posicionar()
    {
        ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->Cliente));
        ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->FPago));
        ASSERT_TRUE(MDFacturacion->Cliente->FindKey({Variant(1)}));
        ASSERT_TRUE(MDFacturacion->FPago->FindKey({Variant(1)}));
    }
    void DiasPago(int d1, int d2, int d3, const char *aFavorLibrado)
    {
        Cliente(QStringLiteral("DiaPago1 = %1, DiaPago2 = %2, DiaPago3 = %3").arg(d1).arg(d2).arg(d3));
        FormaPago(QStringLiteral("AFavorLibrado = '%1'").arg(QLatin1String(aFavorLibrado)));
    }
};

TEST_F(VencimientosVenta, ImportesYFechasDeLosPlazos)
{
    struct Caso
    {
        const char *descripcion;
        double total, anticipo, irpf;
        int efectos, primero, cadencia;
        const char *naturales;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"three instalments, the remainder on the last", 1000, 0, 0, 3, 30, 30, "NO",
         {"1|2025-02-28|33333", "2|2025-03-28|33333", "3|2025-04-28|33334"}},
        {"advance and withholding off the net amount", 1000, 200, 50, 2, 0, 0, "SI", {"1|2025-01-31|37500", "2|2025-01-31|37500"}},
        {"45 days as months", 100, 0, 0, 1, 45, 0, "NO", {"1|2025-03-31|10000"}},
        {"45 calendar days", 100, 0, 0, 1, 45, 0, "SI", {"1|2025-03-17|10000"}},
        {"14 days are no month", 100, 0, 0, 1, 14, 0, "NO", {"1|2025-01-31|10000"}},
        {"no instalments", 100, 0, 0, 0, 30, 30, "NO", {}},
        {"a zero amount keeps its number unwritten", 0.01, 0, 0, 3, 0, 0, "SI", {"3|2025-01-31|1"}},
    };
    for (const Caso &c : casos) {
        Ejecutar(QStringLiteral("DELETE FROM COBRO"));
        Factura(57, QStringLiteral("2025-01-31"), c.total, c.anticipo, c.irpf);
        FormaPago(QStringLiteral("NumeroEfectos = %1, DiasPrimero = %2, DiasCadencia = %3, DiasNaturales = '%4'")
                      .arg(c.efectos)
                      .arg(c.primero)
                      .arg(c.cadencia)
                      .arg(QLatin1String(c.naturales)));
        EXPECT_EQ(Calcular(), QString()) << c.descripcion;
        EXPECT_EQ(Efectos("COBRO"), c.esperados) << c.descripcion;
    }
    // The receivable's own data.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Ejercicio, CodigoCuenta, Situacion, CodigoBanco, CodigoFPago, "
                                                     "CONVERT(VARCHAR(10), FechaValor, 121), CodigoIBAN FROM COBRO")),
              QStringList({"2025|4300000001|Remesable|4|1|2025-01-31|"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(VencimientosVenta, FacturaNegativaPagosOCobrosNegativos)
{
    Factura(57, QStringLiteral("2025-01-31"), -300);
    FormaPago(QStringLiteral("NumeroEfectos = 2, DomiciliacionFactura = 'SI'"));
    EXPECT_EQ(Calcular(), QString());
    EXPECT_EQ(Efectos("PAGO"), QStringList({"101|2025-01-31|15000", "102|2025-01-31|15000"}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT Situacion, CodigoIBAN FROM PAGO")),
              QStringList({"Iniciativa Propia|ES1221000001120123456789"}));
    EXPECT_TRUE(Efectos("COBRO").isEmpty());

    Ejecutar(QStringLiteral("DELETE FROM PAGO"));
    Ejecutar(QStringLiteral("UPDATE PARAEFEC SET GestionEfectosNegativos = 'SI'"));
    EXPECT_EQ(Calcular(), QString());
    EXPECT_EQ(Efectos("COBRO"), QStringList({"1|2025-01-31|-15000", "2|2025-01-31|-15000"}));
    EXPECT_TRUE(Efectos("PAGO").isEmpty());
}

TEST_F(VencimientosVenta, DiasFijosDePago)
{
    struct Caso
    {
        const char *modo;
        int d1, d2, d3;
        TDateTime fecha, esperada;
    };
    const Caso casos[] = {
        // Forwards only.
        {"SI", 5, 20, 0, Dia(2025, 4, 21), Dia(2025, 5, 5)},
        {"SI", 5, 20, 0, Dia(2025, 4, 20), Dia(2025, 4, 20)},
        {"SI", 5, 20, 0, Dia(2025, 4, 6), Dia(2025, 4, 20)},
        {"SI", 5, 0, 20, Dia(2025, 4, 6), Dia(2025, 4, 20)}, // an unset D2 is skipped
        {"SI", 31, 0, 0, Dia(2025, 2, 10), Dia(2025, 2, 28)},
        {"SI", 35, 0, 0, Dia(2025, 4, 10), Dia(2025, 4, 30)}, // 32 or more: the month's last day
        {"SI", 0, 10, 0, Dia(2025, 4, 17), Dia(2025, 4, 17)},  // without D1 nothing moves
        // The nearest day; the later one on equal distances.
        {"NO", 10, 25, 0, Dia(2025, 4, 17), Dia(2025, 4, 10)},
        {"NO", 10, 25, 0, Dia(2025, 4, 18), Dia(2025, 4, 25)},
        {"NO", 10, 24, 0, Dia(2025, 4, 17), Dia(2025, 4, 24)},
        {"NO", 5, 15, 31, Dia(2025, 4, 29), Dia(2025, 4, 30)},
        {"NO", 5, 30, 31, Dia(2025, 2, 20), Dia(2025, 2, 28)},
        {"NO", 10, 25, 0, Dia(2025, 4, 2), Dia(2025, 3, 25)},   // 7 back into March, 8 forward
        {"NO", 10, 25, 0, Dia(2025, 4, 30), Dia(2025, 4, 25)},  // 5 back, 10 forward into May
        {"NO", 15, 0, 0, Dia(2025, 4, 1), Dia(2025, 4, 15)},    // 16 back into March, 14 forward
        {"NO", 15, 0, 0, Dia(2025, 4, 30), Dia(2025, 5, 15)},   // 15 back, 15 forward: the later
        {"NO", 5, 35, 0, Dia(2025, 3, 3), Dia(2025, 2, 28)},    // a day of 35 in February is its last day
    };
    Posicionar();
    for (const Caso &c : casos) {
        DiasPago(c.d1, c.d2, c.d3, c.modo);
        Posicionar();
        MDFacturacion->FechaVto = c.fecha;
        MDFacturacion->CalcularDiasFijosPago();
        EXPECT_EQ(Texto(MDFacturacion->FechaVto), Texto(c.esperada)) << c.modo << ' ' << c.d1 << ' ' << c.d2 << ' ' << c.d3 << ' '
                                                                    << Texto(c.fecha).toStdString();
    }
}

TEST_F(VencimientosVenta, VencimientosForzadosYMesDeVacaciones)
{
    Ejecutar(QStringLiteral("INSERT INTO VENCIMTO (CodigoCliente, DesdeVencimiento, HastaVencimiento, NuevoVencimiento) VALUES "
                            "(1, '2025-12-20', '2025-12-31', '2026-01-10'), (2, '2025-01-01', '2025-12-31', '2026-06-01')"));
    struct Caso
    {
        int mesVacaciones, d1;
        TDateTime fecha, esperada;
    };
    const Caso casos[] = {
        {8, 10, Dia(2025, 8, 20), Dia(2025, 9, 10)},
        {8, 0, Dia(2025, 8, 20), Dia(2025, 9, 20)},
        {8, 0, Dia(2025, 8, 31), Dia(2025, 9, 30)},
        {8, 10, Dia(2025, 7, 20), Dia(2025, 7, 20)},
        {0, 10, Dia(2025, 8, 20), Dia(2025, 8, 20)},
    };
    for (const Caso &c : casos) {
        Cliente(QStringLiteral("MesVacaciones = %1, DiaPago1 = %2").arg(c.mesVacaciones).arg(c.d1));
        Posicionar();
        MDFacturacion->FechaVto = c.fecha;
        MDFacturacion->CalcularMesVacaciones();
        EXPECT_EQ(Texto(MDFacturacion->FechaVto), Texto(c.esperada)) << c.mesVacaciones << ' ' << Texto(c.fecha).toStdString();
    }
    // Forced dates: both ends count; another customer's rows do not.
    Posicionar();
    for (const auto &[fecha, esperada] : {std::pair{Dia(2025, 12, 20), Dia(2026, 1, 10)}, {Dia(2025, 12, 31), Dia(2026, 1, 10)},
                                          {Dia(2025, 12, 19), Dia(2025, 12, 19)}, {Dia(2025, 6, 1), Dia(2025, 6, 1)}}) {
        MDFacturacion->FechaVto = fecha;
        MDFacturacion->CalcularVtosForzados();
        EXPECT_EQ(Texto(MDFacturacion->FechaVto), Texto(esperada));
    }
}

// Each instalment of an invoice meets the customer's forced dates; a forced date added before
// the next invoice is calculated moves that invoice's instalments.
TEST_F(VencimientosVenta, LosVencimientosForzadosRigenEnCadaPlazoYEnLaFacturaSiguiente)
{
    FormaPago(QStringLiteral("NumeroEfectos = 2, DiasPrimero = 30, DiasCadencia = 30, DiasNaturales = 'SI'"));
    Ejecutar(QStringLiteral("INSERT INTO VENCIMTO (CodigoCliente, DesdeVencimiento, HastaVencimiento, NuevoVencimiento) VALUES "
                            "(1, '2025-03-25', '2025-04-05', '2025-04-10'), (2, '2025-03-01', '2025-03-05', '2025-06-01')"));
    Factura(57, QStringLiteral("2025-01-31"), 181.5);
    EXPECT_EQ(Calcular(57), QString());
    EXPECT_EQ(Efectos("COBRO", 57), (QStringList{"1|2025-03-02|9075", "2|2025-04-10|9075"}));
    Ejecutar(QStringLiteral("INSERT INTO VENCIMTO (CodigoCliente, DesdeVencimiento, HastaVencimiento, NuevoVencimiento) VALUES "
                            "(1, '2025-03-01', '2025-03-03', '2025-03-15')"));
    Factura(58, QStringLiteral("2025-01-31"), 181.5);
    EXPECT_EQ(Calcular(58), QString());
    EXPECT_EQ(Efectos("COBRO", 58), (QStringList{"1|2025-03-15|9075", "2|2025-04-14|9075"}));
}

TEST_F(VencimientosVenta, LimiteDeMorosidadTerminaSiempre)
{
    struct Caso
    {
        const char *limite;
        int d1, d2, d3;
        TDateTime fecha, esperada;
    };
    const TDateTime base = Dia(2025, 3, 1);
    const Caso casos[] = {
        {"60", 15, 0, 0, Dia(2025, 5, 15), Dia(2025, 4, 15)},  // on D1: a month earlier, 45 days
        {"60", 0, 0, 0, Dia(2025, 5, 15), Dia(2025, 4, 30)},   // no days: base + 60
        {"60", 0, 0, 0, Dia(2025, 4, 30), Dia(2025, 4, 30)},   // within the limit
        {"NO", 0, 0, 0, Dia(2025, 9, 30), Dia(2025, 9, 30)},   // no limit
        {"60", 10, 20, 0, Dia(2025, 5, 20), Dia(2025, 4, 20)}, // D2 → D1 (10 May) → April's D2
        {"60", 10, 20, 30, Dia(2025, 5, 17), Dia(2025, 4, 20)}, // base + 60 = 30 April, first of D3, D2, D1 below 30
        {"60", 0, 20, 0, Dia(2025, 6, 20), Dia(2025, 4, 30)},  // D2 without D1 cannot move: base + 60
        {"60", 25, 5, 0, Dia(2025, 6, 25), Dia(2025, 4, 5)},   // days out of order: back and forth, then ends
        {"60", 25, 5, 15, Dia(2025, 6, 15), Dia(2025, 4, 15)},
        {"60", 10, 20, 20, Dia(2025, 5, 20), Dia(2025, 4, 30)}, // D3 = D2: a pass that moves nothing ends at base + 60
        {"60", 0, 0, 20, Dia(2025, 5, 20), Dia(2025, 4, 30)},   // D3 alone cannot move
        {"60", 31, 0, 0, Dia(2025, 5, 31), Dia(2025, 4, 30)},
    };
    for (const Caso &c : casos) {
        DiasPago(c.d1, c.d2, c.d3, c.limite);
        Posicionar();
        MDFacturacion->FechaVto = c.fecha;
        MDFacturacion->CalcularLeyMorosidad(base);
        EXPECT_EQ(Texto(MDFacturacion->FechaVto), Texto(c.esperada)) << c.limite << ' ' << c.d1 << ' ' << c.d2 << ' ' << c.d3 << ' '
                                                                    << Texto(c.fecha).toStdString();
        EXPECT_LE(qint64(MDFacturacion->FechaVto) - qint64(base), QString::fromLatin1(c.limite).toInt() > 0 ? 60 : 1000);
    }
}

TEST_F(VencimientosVenta, FacturaFormaOClienteQueFaltan)
{
    EXPECT_EQ(Calcular(99), QString());
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CodigoFPago = 9"));
    EXPECT_EQ(Calcular(), QString());
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CodigoFPago = 1, CodigoCliente = 9"));
    EXPECT_EQ(Calcular(), QString());
    EXPECT_EQ(dialogos, QStringList({"A|¡No es posible calcular los vencimientos porque no existe la factura!",
                                     "A|¡No es posible calcular los vencimientos porque no existe la forma de pago!",
                                     "A|¡No es posible calcular los vencimientos porque no existe el cliente!"}));
    EXPECT_TRUE(Efectos("COBRO").isEmpty());
}

TEST_F(VencimientosVenta, FechaBaseDelPeriodo)
{
    FormaPago(QStringLiteral("TipoFechaBase = 'Periodo', DiasPrimero = 10"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET FechaFinalPeriodo = '2025-02-15'"));
    EXPECT_EQ(Calcular(), QString());
    EXPECT_EQ(Efectos("COBRO"), QStringList({"1|2025-02-25|100000"}));
    EXPECT_TRUE(dialogos.isEmpty());
    Ejecutar(QStringLiteral("DELETE FROM COBRO"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET FechaFinalPeriodo = NULL"));
    EXPECT_EQ(Calcular(), QString());
    EXPECT_EQ(Efectos("COBRO"), QStringList({"1|2025-02-10|100000"}));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No existe un periodo definido en la factura"))) << dialogos.first().toStdString();
}

TEST_F(VencimientosVenta, FechaBaseDeLaUltimaOperacion)
{
    // The base is the latest date of the invoice's delivery notes, through the server function.
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha) VALUES (81, '2025-01-05'), (82, '2025-01-20')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura) VALUES (81, 1, 57), (82, 1, 57)"));
    FormaPago(QStringLiteral("TipoFechaBase = 'Operacion', DiasPrimero = 10"));
    EXPECT_EQ(Calcular(), QString());
    EXPECT_EQ(Efectos("COBRO"), QStringList({"1|2025-01-30|100000"}));
}

TEST_F(VencimientosVenta, UnEfectoQueNoSeGrabaFallaElCalculo)
{
    // The key of instalment 1 is taken: the calculation stops with the reason, so that the
    // caller undoes the invoice.
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 57, 1, 1)"));
    FormaPago(QStringLiteral("NumeroEfectos = 2"));
    const QString error = Calcular();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error: No es posible grabar el cobro 1"))) << error.toStdString();
    // Only the row that was there (its empty date completed to day zero by the kernel).
    EXPECT_EQ(Efectos("COBRO"), QStringList({"1|1899-12-30|100"}));
}

TEST_F(VencimientosVenta, ObrasFueraDelProgramaDeObras)
{
    // This program is not the works program: no works retention.
    EXPECT_EQ(CalculaRetencionObraFactura(57), 0);
}

TEST_F(VencimientosVenta, CadaEmpresaContableRecibeSusEfectos)
{
    ActivarEmpresa(2);
    ActivarEmpresa(1);
    FormaPago(QStringLiteral("NumeroEfectos = 2"));
    Factura(57, QStringLiteral("2025-01-31"), 100, 0, 0, 2);
    EXPECT_EQ(Calcular(), QString());
    Factura(58, QStringLiteral("2025-01-31"), 60, 0, 0, 0);
    EXPECT_EQ(Calcular(58), QString());
    EXPECT_TRUE(Efectos("COBRO").isEmpty());
    EXPECT_EQ(Efectos("COBRO", 58), QStringList({"1|2025-01-31|3000", "2|2025-01-31|3000"}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroEfecto, NumeroOrden, Importe FROM %1.dbo.COBRO ORDER BY NumeroOrden")
                                          .arg(nucleo->DatabaseNameEmpresa(2))),
              QStringList({"57|1|50", "57|2|50"}));
    // Removing them on request reaches the same books and leaves the active company's alone.
    Factura(57, QStringLiteral("2025-01-31"), 100, 0, 0, 0);
    EXPECT_TRUE(MDFacturacion->EliminarVencimientosFactura(57, QStringLiteral("COBRO"), 2));
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden FROM %1.dbo.COBRO").arg(nucleo->DatabaseNameEmpresa(2))).isEmpty());
    EXPECT_EQ(Efectos("COBRO", 58).size(), 2);
}

} // namespace
