// Invoice numbering: the next free number of a series in real and provisional invoices, the
// series a delivery note is invoiced in, the accounting company and the date of an invoice's
// last operation.
#include "FacturasVentaPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/DateTime.h"

namespace {

class NumeracionFacturas : public FacturasVenta
{
};

// The same fixture on the embedded engine and on a PostgreSQL site.
class NumeracionFacturasMotores : public EnCadaMotorConDatos<FacturasVenta>
{
};

TDateTime Fecha(int anio, int mes, int dia)
{
    return EncodeDate(anio, mes, dia);
}

} // namespace

TEST_F(NumeracionFacturas, SiguienteNumeroDeUnaSerie)
{
    SerieFacturas(12, 6);
    SerieFacturas(3, 3);
    SerieFacturas(4, 12);
    SerieFacturas(7, 6);
    SerieFacturas(8, 6);
    // Series 7: a gap below its highest invoice; series 8 full.
    for (int n : {700001, 700003, 700010, 899999, 800005}) Factura(QStringLiteral("FACTURA"), n);
    // Provisional invoices only in FACTURA2.
    Factura(QStringLiteral("FACTURA2"), 120007);
    struct Caso
    {
        int serie;
        const char *tipo;
        int siguiente;
    };
    const Caso casos[] = {
        {12, "", 120001},                 // empty range: the lowest number plus one
        {12, "Provisional", 120008},      // FACTURA2 only
        {3, "", 300000001},               // 3 digits count as 9
        {4, "", 400000001},               // 12 digits too
        {7, "", 700011},                  // gaps are not filled
        {8, "", -1},                      // the highest number of the range is taken
        {8, "Provisional", 800001},
        {99, "", 899999 + 1},             // a series SERIE does not hold: the whole table
        {99, "Provisional", 120008},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.serie) + " " + c.tipo);
        EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(c.serie, QString::fromLatin1(c.tipo)), c.siguiente);
    }
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(7), 700011);

    // The last invoice of a series just below its highest number.
    Factura(QStringLiteral("FACTURA"), 129998);
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(12), 129999);
    Factura(QStringLiteral("FACTURA"), 129999);
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(12), -1);
    // A deleted highest invoice gives its number again.
    Ejecutar(QStringLiteral("DELETE FROM FACTURA WHERE NumeroFactura = 700010"));
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(7), 700004);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(NumeracionFacturas, SinSeriesElMayorDeLaTablaMasUno)
{
    SerieFacturas(12, 6);
    // An empty table starts at 1, with or without series in use.
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(99), 1);
    Parametros(QStringLiteral("Series"), QStringLiteral("NO"));
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(12), 1);
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(12, QStringLiteral("Provisional")), 1);
    Factura(QStringLiteral("FACTURA"), 120005);
    Factura(QStringLiteral("FACTURA"), 45);
    for (int serie : {12, 3, 0, -5}) EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(serie), 120006) << serie;
}

TEST_F(NumeracionFacturas, SerieDeFacturacionDeUnAlbaran)
{
    SerieFacturas(2, 6);
    SerieFacturas(5, 6, QStringLiteral("Facturas Rectificativas"));
    SerieFacturas(6, 6, QStringLiteral("Facturas de Terceros"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, EsFacturaTerceros, NumeroFacturaRectificada) VALUES (200001, 'NO', '')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, EsFacturaTerceros, NumeroFacturaRectificada) VALUES (200002, 'SI', '12')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, EsFacturaTerceros, NumeroFacturaRectificada) VALUES (200003, 'NO', '12')"));
    EXPECT_EQ(MDFacturacion->SerieFacturacionAutomatica(200002), 6);
    EXPECT_EQ(MDFacturacion->SerieFacturacionAutomatica(200003), 5);
    EXPECT_EQ(MDFacturacion->SerieFacturacionAutomatica(200001), 2);
    EXPECT_EQ(MDFacturacion->SerieFacturacionAutomatica(999), -1);
    Parametros(QStringLiteral("SerieFacturacionAuto"), QStringLiteral("9"));
    EXPECT_EQ(MDFacturacion->SerieFacturacionAutomatica(200001), 9);
    Parametros(QStringLiteral("ForzarNFacturaANAlbaran"), QStringLiteral("SI"));
    EXPECT_EQ(MDFacturacion->SerieFacturacionAutomatica(200001), 2);
    // Without a series of the function the first series stays.
    Ejecutar(QStringLiteral("DELETE FROM SERIE WHERE Codigo = 6"));
    EXPECT_EQ(MDFacturacion->SerieFacturacionAutomatica(200002), 2);
}

TEST_F(NumeracionFacturas, EmpresaContable)
{
    EXPECT_EQ(MDFacturacion->GetEmpresaContable(), CodigoEmpresaActual);
    Parametros(QStringLiteral("EmpresaContable"), QStringLiteral("7"));
    EXPECT_EQ(MDFacturacion->GetEmpresaContable(), 7);
}

TEST_F(NumeracionFacturas, FechaUltimaOperacionConTablaDeLineas)
{
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha) VALUES (1, '2025-03-05')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha) VALUES (2, '2025-03-20')"));
    Linea(1, 1, 10, 0);
    Linea(2, 1, 10, 0);
    Linea(1, 2, 0, 20);
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, FechaInicioPeriodo, FechaFinalPeriodo) VALUES (10, '2025-03-01', '2025-03-31')"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, FechaInicioPeriodo, FechaFinalPeriodo) VALUES (20, '2025-03-02', '2025-04-01')"));
    // A whole calendar month: the end of the period.
    EXPECT_EQ(MDFacturacion->FechaUltimaOperacion(10, QStringLiteral("TablaLAlbaran=LALBARAN")), Fecha(2025, 3, 31));
    // Another period: the latest delivery note of the lines.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET FechaInicioPeriodo = '2025-03-02', FechaFinalPeriodo = '2025-04-01'"));
    EXPECT_EQ(MDFacturacion->FechaUltimaOperacion(10, QStringLiteral("TablaLAlbaran=LALBARAN,Otra")), Fecha(2025, 3, 20));
    // Provisional invoices through their notes.
    EXPECT_EQ(MDFacturacion->FechaUltimaOperacion(20, QStringLiteral("TablaLAlbaran=Memo")), Fecha(2025, 3, 5));
    // A table name that is no plain name never reaches the statement: the smallest date.
    const TDateTime minima = MDFacturacion->FechaUltimaOperacion(10, QStringLiteral("TablaLAlbaran=LALBARAN L; DELETE FROM ALBARAN --"));
    EXPECT_EQ(minima, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 2);
}

TEST_P(NumeracionFacturasMotores, FechaUltimaOperacionDeFacturasProvisionales)
{
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha) VALUES (1, '2025-03-05')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha) VALUES (2, '2025-03-20')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha) VALUES (3, '2025-04-02')"));
    Linea(1, 1, 0, 30);
    Linea(2, 1, 0, 30);
    Linea(2, 2, 0, 31);
    Linea(3, 1, 0, 0);
    Linea(3, 2, 0, 32);
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, FechaInicioPeriodo, FechaFinalPeriodo) VALUES (30, '2025-02-01', '2025-02-28')"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, FechaInicioPeriodo, FechaFinalPeriodo) VALUES (31, '2025-02-01', '2025-03-01')"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura) VALUES (32)"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, FechaInicioPeriodo, FechaFinalPeriodo) VALUES (33, '2025-02-02', '2025-03-01')"));
    // The real invoices' table is not read for a provisional one.
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, FechaInicioPeriodo, FechaFinalPeriodo) VALUES (31, '2025-06-01', '2025-06-30')"));
    struct Caso
    {
        int factura;
        TDateTime fecha;
    };
    const Caso casos[] = {
        {30, Fecha(2025, 2, 28)}, // one calendar month: the end of the period, whatever its notes
        {31, Fecha(2025, 3, 20)}, // a period one day longer: the latest of its notes
        {32, Fecha(2025, 4, 2)}, // no period: the note of its one line
        {33, 0}, // a period not from the first day, and no lines: the smallest date
        {34, Fecha(2025, 3, 20)}, // lines on an invoice without its row are still read
        {35, 0}, // nothing at all
    };
    Linea(2, 3, 0, 34);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.factura);
        EXPECT_EQ(MDFacturacion->FechaUltimaOperacion(c.factura, QStringLiteral("TablaLAlbaran=Memo")), c.fecha);
    }
    // Each call reads the invoice as it stands.
    Ejecutar(QStringLiteral("UPDATE FACTURA2 SET FechaFinalPeriodo = '2025-02-28' WHERE NumeroFactura = 31"));
    EXPECT_EQ(MDFacturacion->FechaUltimaOperacion(31, QStringLiteral("TablaLAlbaran=Memo")), Fecha(2025, 2, 28));
}

// The next number of a series is asked of the invoices as they stand at each call, whatever
// another workstation wrote or removed in between, for each series and table in turn.
TEST_P(NumeracionFacturasMotores, SiguienteNumeroConLasFacturasDeOtroPuesto)
{
    SerieFacturas(12, 6);
    SerieFacturas(7, 6);
    Factura(QStringLiteral("FACTURA"), 120003);
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(12), 120004);
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(7), 700001);
    OtroPuesto(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, TotalFactura) VALUES (120009, '2025-03-10', 1, 12.5)"));
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(12), 120010);
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(12, QStringLiteral("Provisional")), 120001);
    OtroPuesto(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, TotalFactura) VALUES (700002, '2025-03-10', 1, -181.5)"));
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(7), 700003);
    OtroPuesto(QStringLiteral("DELETE FROM FACTURA WHERE NumeroFactura = 120009"));
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(12), 120004);
    // A series without a row of SERIE: after the highest of the whole table.
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(99), 700003);
    OtroPuesto(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, TotalFactura) VALUES (900001, '2025-03-10', 1, 2.5)"));
    EXPECT_EQ(MDFacturacion->SiguienteFacturaDisponible(99), 900002);
}

TEST_F(NumeracionFacturas, FacturasNoComputablesComoListaSQL)
{
    EXPECT_EQ(MDFacturacion->GetClausulaINFacturasNoComputables(Fecha(2025, 3, 1), Fecha(2025, 3, 31)), QStringLiteral("''"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, NumeroFacturaRectificada) VALUES (1, '2025-03-05', '120004')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, NumeroFacturaRectificada) VALUES (2, '2025-03-20', 'F''9')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, NumeroFacturaRectificada) VALUES (3, '2025-04-20', '120005')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, NumeroFacturaRectificada) VALUES (4, '2025-03-21', '')"));
    for (int albaran : {1, 2, 3, 4}) Linea(albaran, 1, 0, 0);
    const QString lista = MDFacturacion->GetClausulaINFacturasNoComputables(Fecha(2025, 3, 1), Fecha(2025, 3, 31));
    // One item per line of a counted-out note of the range; a quote inside stays a literal.
    QStringList items = lista.split(u',');
    items.sort();
    EXPECT_EQ(items, (QStringList{QStringLiteral("'120004'"), QStringLiteral("'F''9'")})) << lista.toStdString();
}

KRM_ON_EVERY_ENGINE(NumeracionFacturasMotores);
