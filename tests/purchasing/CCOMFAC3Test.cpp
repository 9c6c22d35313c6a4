// The purchase-invoicing engine: the totals of the invoice per VAT rate pair, the run that
// writes invoice, book row, marks, due dates and Intrastat items in one unit of work, and the
// numbers and dates it refuses.
#include "FacturacionComprasPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/rutinas/GenerutiEsperaEscritura.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/ADOConnection.h"

namespace {

// Adds nothing to the shared fixture; the derived name gives these tests a suite of their own.
// googletest builds a fresh object for each TEST_F, so what one test sets on the fixture object
// itself does not reach the next.
class FacturacionEntradas : public FacturacionCompras
{
};

// Runs a table of cases, each on a receipt and an invoice of its own, and compares the stored
// invoice row as text. A failed ASSERT on the invoice number ends the whole test, so the cases
// after it do not run; a failed EXPECT lets them go on.
TEST_F(FacturacionEntradas, TotalesPorTiposDeIva)
{
    // One invoice to total: the switches in force, the receipt, its lines, and the columns to read
    // back with the values they must hold.
    struct Caso
    {
        const char *descripcion;
        // In this order they go to the general parameters DtosCascadaVenta and
        // IVARgoFinanciacionCompra and to the supplier's RgoFinancSBaseMasIVA and Origen.
        const char *cascada, *ivaRgo, *baseMasIva, *origen;
        QString entrada;                                  // ENTRADA columns
        QList<std::tuple<double, double, double>> lineas; // amount, VAT, RE
        // The column list goes as it stands into the query on the invoice, and the expected text
        // holds the values in the same order, parted by '|' and with a decimal comma.
        const char *columnas;
        const char *esperado;
        // The warnings expected in order of appearance; an empty list asserts that none was shown.
        QStringList avisos;
    };
    // Shows how the discounts chain. For 1000 with 10, 5 and 2 %, the cascade takes 100, then 5 %
    // of 900 = 45, then 2 % of 855 = 17,1, leaving 837,9. Without it the three are taken from
    // 1000: 100, 50 and 20, leaving 830. The supplier is intra-Community, so no VAT enters the
    // total.
    const char *kTotales = "ImporteDtoComercial, ImporteDtoEspecial, ImporteDtoPPago, BaseImponible1, TotalFactura";
    // Shows which slot an amount falls in. Carriage of 20 at 21 % joins the line's 100 (base 120,
    // VAT 25,2); at 4 % it opens the next slot (20 and 0,8). With carriage 'Pagados' the 20 is
    // left out, but the packaging of 5 is still taxed at the carriage's 4 %: 100 + 21 + 5 + 0,2 =
    // 126,2.
    const char *kBases = "PorcentajeIVA1, BaseImponible1, ImporteIVA1, PorcentajeIVA2, BaseImponible2, ImporteIVA2, "
                         "PorcentajeIVA3, BaseImponible3, TotalFactura";
    // The financing surcharge of 1 % has four outcomes here. With three rates in use it finds no
    // free base: 3 on 300 goes into the total (335 + 3 = 338) and a warning is shown. With a free
    // slot it is a second base of 1 without VAT: 122. With VAT it joins the first base: 101 +
    // 21,21 = 122,21. Reckoned on base plus VAT it is 1 % of 121 = 1,21, so 101,21 + 21,25 =
    // 122,46.
    const Caso casos[] = {
        {"descuentos en cascada", "SI", "NO", "NO", "Intracomunitario", QStringLiteral("DtoComercial = 10, DtoEspecial = 5, DtoPPago = 2"),
         {{1000, 21, 0}}, kTotales, "100|45|17,1|837,9|837,9", {}},
        {"descuentos sobre la base", "NO", "NO", "NO", "Intracomunitario", QStringLiteral("DtoComercial = 10, DtoEspecial = 5, DtoPPago = 2"),
         {{1000, 21, 0}}, kTotales, "100|50|20|830|830", {}},
        {"portes al tipo de una línea", "SI", "NO", "NO", "Nacional",
         QStringLiteral("TipoPortes = 'En Factura', ImportePortes = 20, PorcentajeIVAPortes = 21"), {{100, 21, 0}, {50, 10, 0}},
         kBases, "21|120|25,2|10|50|5|0|0|200,2", {}},
        {"portes a otro tipo", "SI", "NO", "NO", "Nacional",
         QStringLiteral("TipoPortes = 'En Factura', ImportePortes = 20, PorcentajeIVAPortes = 4"), {{100, 21, 0}}, kBases,
         "21|100|21|4|20|0,8|0|0|141,8", {}},
        {"portes pagados", "SI", "NO", "NO", "Nacional",
         QStringLiteral("TipoPortes = 'Pagados', ImportePortes = 20, PorcentajeIVAPortes = 4, ImporteEmbalaje = 5"), {{100, 21, 0}},
         kBases, "21|100|21|4|5|0,2|0|0|126,2", {}},
        {"intracomunitaria", "SI", "NO", "NO", "Intracomunitario", QString(), {{100, 21, 0}}, "ImporteIVA1, TotalFactura", "21|100", {}},
        {"inversión del sujeto pasivo", "SI", "NO", "NO", "Inversion SP", QString(), {{100, 21, 0}, {50, 10, 0}},
         "ImporteIVA1, ImporteIVA2, TotalFactura", "21|5|155", {}},
        {"recargo de equivalencia en el total", "SI", "NO", "NO", "Nacional", QString(), {{100, 21, 5.2}},
         "PorcentajeRgo1, ImporteRgo1, TotalFactura", "5,2|5,2|126,2", {}},
        // The surcharge follows its rate's VAT: the first rate's is the buyer's to declare.
        {"recargo con inversión del sujeto pasivo", "SI", "NO", "NO", "Inversion SP", QString(), {{100, 21, 5.2}, {50.5, 10, 1.4}},
         "ImporteRgo1, ImporteIVA2, ImporteRgo2, TotalFactura", "5,2|5,05|0,71|156,26", {}},
        {"recargo intracomunitario", "SI", "NO", "NO", "Intracomunitario", QString(), {{100, 21, 5.2}},
         "ImporteRgo1, TotalFactura", "5,2|100", {}},
        {"recargo financiero sin bases libres", "SI", "NO", "NO", "Nacional", QStringLiteral("RgoFinanciacion = 1"),
         {{100, 21, 0}, {100, 10, 0}, {100, 4, 0}}, "ImporteRgoFinanciacion, BaseImponible1, BaseImponible3, TotalFactura",
         "3|100|100|338", {QStringLiteral("¡ No hay suficientes bases para registrar el documento !")}},
        {"recargo financiero en base libre", "SI", "NO", "NO", "Nacional", QStringLiteral("RgoFinanciacion = 1"), {{100, 21, 0}},
         "ImporteRgoFinanciacion, BaseImponible1, BaseImponible2, ImporteIVA2, TotalFactura", "1|100|1|0|122", {}},
        {"recargo financiero con IVA", "SI", "SI", "NO", "Nacional", QStringLiteral("RgoFinanciacion = 1"), {{100, 21, 0}},
         "ImporteRgoFinanciacion, BaseImponible1, ImporteIVA1, TotalFactura", "1|101|21,21|122,21", {}},
        {"recargo sobre base más IVA con IVA", "SI", "SI", "SI", "Nacional", QStringLiteral("RgoFinanciacion = 1"), {{100, 21, 0}},
         "ImporteRgoFinanciacion, BaseImponible1, ImporteIVA1, TotalFactura", "1,21|101,21|21,25|122,46", {}},
        {"anticipo fuera del total", "SI", "NO", "NO", "Nacional", QStringLiteral("ImporteAnticipo = 50"), {{100, 21, 0}},
         "ImporteAnticipo, TotalFactura", "50|121", {}},
    };
    // Numbers the receipts and, through them, the invoices. It must keep growing, because receipts
    // and invoices of earlier cases stay in the tables.
    int registro = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descripcion);
        ++registro;
        // Both switches are written on each pass, since the value left by the case before would
        // otherwise still rule.
        Parametro("DtosCascadaVenta", c.cascada);
        Parametro("IVARgoFinanciacionCompra", c.ivaRgo);
        // There is no WHERE: the two values go to every supplier row, and they too last until the
        // next pass overwrites them.
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET RgoFinancSBaseMasIVA = '%1', Origen = '%2'")
                     .arg(QLatin1String(c.baseMasIva), QLatin1String(c.origen)));
        Entrada(registro, "2026-03-15", c.entrada);
        int linea = 0;
        // Lines are numbered from 1 in the order of the case, which is also the order in which
        // their rates take the slots of the invoice.
        for (const auto &[importe, iva, rgo] : c.lineas) Linea(registro, ++linea, "A", importe, iva, rgo);
        // Cleared after the data is laid down and before the run, so that the warnings compared
        // below belong to this case alone.
        dialogos.clear();
        const QString numero = QStringLiteral("T-%1").arg(registro);
        ASSERT_EQ(Facturar(numero, QStringLiteral("20/03/2026"), registro), numero);
        EXPECT_EQ(Factura(QLatin1String(c.columnas), numero), QLatin1String(c.esperado));
        // A warning does not mean a refusal: in the case without free bases the invoice has been
        // written and its number returned, and the warning comes on top.
        EXPECT_EQ(Dialogos("A"), c.avisos);
    }
}

// An invoice row has three slots for rate pairs. A fourth pair refuses the invoice as a whole: the
// run returns an empty number and no table keeps a trace of it.
TEST_F(FacturacionEntradas, MasDeTresTiposDeIvaNoSeFacturan)
{
    // A rate of 0 counts as a rate of its own, so this carriage fits none of the three lines'
    // slots. It has to be 'En Factura' to count, since carriage 'Pagados' stays out of the
    // invoice.
    Entrada(1, "2026-03-15", QStringLiteral("TipoPortes = 'En Factura', ImportePortes = 10, PorcentajeIVAPortes = 0"));
    Linea(1, 1, "A", 100, 21);
    Linea(1, 2, "A", 100, 10);
    Linea(1, 3, "A", 100, 4);
    // The carriage brings the fourth pair.
    EXPECT_EQ(Facturar(QStringLiteral("F-2")), QString());
    // The refusal is told once, with no second message about a failed write.
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡La factura tiene más de tres tipos de IVA distintos!")});
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM FACTURAC")), QLatin1String("0"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA")), QLatin1String("0"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM PAGO")), QLatin1String("0"));
    // ISNULL makes a null and an empty invoice number alike, both meaning a line still to be
    // invoiced.
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM LENTRADA WHERE ISNULL(NumeroFactura, '') <> ''")), QLatin1String("0"));
}

TEST_F(FacturacionEntradas, IgualQueLosTotalesDelRegistroDeEntrada)
{
    // The cascade has one switch for purchases and one for sales. The invoice follows
    // DtosCascadaVenta, as the table of totals shows, so both are set alike to have the two
    // calculations chain the discounts in the same way.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET DtosCascadaCompra = 'SI'"));
    Parametro("DtosCascadaVenta", "SI");
    Entrada(1, "2026-03-15",
            QStringLiteral("DtoComercial = 10, DtoEspecial = 5, DtoPPago = 2"));
    Linea(1, 1, "A", 333.33, 21);
    Linea(1, 2, "A", 150.2, 10);
    Linea(1, 3, "A", 77.77, 21);
    TTotalesRegEntrada t;
    // Taken before invoicing, while no line of the receipt bears an invoice number yet.
    MDCompras->CalculaTotalesRegEntrada(1, t, QString());
    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
    // QString::number writes a point and at most six significant digits, whereas the row is read
    // with a comma. The comparison therefore holds for totals below 10000; from there on the cents
    // would be rounded away on one side.
    EXPECT_EQ(Factura(QStringLiteral("TotalFactura")), QString::number(t.TotalRegEntrada).replace(u'.', u','));
    // In SQL a sum with a null in it is null, so this also requires the unused third base to be
    // stored as 0.
    EXPECT_DOUBLE_EQ(Factura(QStringLiteral("BaseImponible1 + BaseImponible2 + BaseImponible3")).replace(u',', u'.').toDouble(),
                     t.BaseImponible);
    // The three discounts are compared as one sum, so a difference in how they are split among
    // themselves would not show here.
    EXPECT_DOUBLE_EQ(Factura(QStringLiteral("ImporteDtoComercial + ImporteDtoEspecial + ImporteDtoPPago")).replace(u',', u'.').toDouble(),
                     t.ImporteDtoComercial + t.ImporteDtoEspecial + t.ImporteDtoPPago);
}

// A receipt line of 100.00 at 21 % VAT with a surcharge of 5.2 %: the invoice, its bills and the
// receipt's own total are 126.20; the VAT book keeps the surcharge apart from base and VAT.
TEST_F(FacturacionEntradas, ElRecargoDeEquivalenciaSeCobraConLaFactura)
{
    // Three bills make the division uneven, which brings the rounding of the bills into the test.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 3"));
    Entrada(1, "2026-03-15");
    Linea(1, 1, "A", 100, 21, 5.2);
    TTotalesRegEntrada t;
    MDCompras->CalculaTotalesRegEntrada(1, t, QString());
    // Asserted as a figure before the invoice is compared with it; otherwise two calculations that
    // both left out the surcharge would agree with each other.
    EXPECT_DOUBLE_EQ(t.TotalRegEntrada, 126.2);
    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
    EXPECT_EQ(Factura(QStringLiteral("BaseImponible1, ImporteIVA1, ImporteRgo1, TotalFactura")), QLatin1String("100|21|5,2|126,2"));
    EXPECT_EQ(Factura(QStringLiteral("TotalFactura")), QString::number(t.TotalRegEntrada).replace(u'.', u','));
    // The first bills are rounded and the last takes what remains: 126,20 / 3 gives 42,07 twice,
    // and 126,20 - 84,14 = 42,06.
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroOrden, Importe FROM PAGO ORDER BY NumeroOrden")),
              QLatin1String("1|42,07\n2|42,07\n3|42,06"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT SUM(Importe) FROM PAGO")), QLatin1String("126,2"));
    // The surcharge has columns of its own in the book: base and purchases stay at 100 and VAT at
    // 21, with 5,2 beside them. The second slot has no amount and may be null, hence the ISNULL.
    EXPECT_EQ(Valores(QStringLiteral("SELECT BaseImponible1, BaseCompras1, PorcentajeIVA1, ImporteIVA1, PorcentajeRgo1, ImporteRgo1, "
                                     "ISNULL(ImporteRgo2, 0) FROM RECIBIDA")),
              QLatin1String("100|100|21|21|5,2|5,2|0"));
}

// Several receipt lines with decimals at two rate pairs with surcharge: the invoice is the
// receipt's total.
TEST_F(FacturacionEntradas, ConRecargoIgualQueLosTotalesDelRegistro)
{
    // With a single discount the cascade and the flat way give the same amount, so these switches
    // do not decide the result; what is tested is the rounding of base, VAT and surcharge at two
    // rates.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET DtosCascadaCompra = 'SI'"));
    Parametro("DtosCascadaVenta", "SI");
    Entrada(1, "2026-03-15", QStringLiteral("DtoComercial = 2.5"));
    Linea(1, 1, "A", 333.33, 21, 5.2);
    Linea(1, 2, "A", 150.2, 10, 1.4);
    TTotalesRegEntrada t;
    MDCompras->CalculaTotalesRegEntrada(1, t, QString());
    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
    EXPECT_EQ(Factura(QStringLiteral("TotalFactura")), QString::number(t.TotalRegEntrada).replace(u'.', u','));
    // The bills must add up to the invoice to the cent, surcharge included.
    EXPECT_EQ(Valores(QStringLiteral("SELECT SUM(Importe) FROM PAGO")), QString::number(t.TotalRegEntrada).replace(u'.', u','));
}

// Follows one invoice through every table it touches: the marks on the lines, the invoice row, the
// book row, the bills and the messages. The receipt is half invoiced beforehand, to show that a
// run takes just the lines without an invoice number.
TEST_F(FacturacionEntradas, FacturaLasLineasPendientesDelRegistro)
{
    Entrada(1, "2026-03-15");
    Linea(1, 1, "A", 60, 21);
    Linea(1, 2, "A", 40, 21);
    // This line already belongs to F-1. Its 500 must stay out of the totals and its mark must not
    // change.
    Linea(1, 3, "A", 500, 21, 0, "F-1");
    // Document 5 is taken in the book, so the new invoice must get 6; with an empty book a fixed 1
    // would pass unnoticed.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroFactura) VALUES (2026, 5, 'Otra')"));
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 3"));
    // 15 % of the base of 100 gives a withholding of 15, which lowers the bills and not the
    // invoice total.
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET PorcentajeRetencionIRPF = 15"));
    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));

    EXPECT_EQ(Valores(QStringLiteral("SELECT Linea, NumeroFactura FROM LENTRADA ORDER BY Linea")),
              QLatin1String("1|F-2\n2|F-2\n3|F-1"));
    // Totals of lines 1 and 2 only; the withholding is stored but not subtracted.
    EXPECT_EQ(Factura(QStringLiteral("ImporteBruto, BaseImponible1, ImporteIVA1, TotalFactura, PorcentajeRetencionIRPF, "
                                     "ImporteRetencionIRPF, Ejercicio, NumeroDocumento, EmpresaContable, Contabilizada, Nombre, "
                                     "CodigoFPago, CONVERT(VARCHAR(10), Fecha, 121), Origen, OrigenImputacion, Anticipo")),
              QLatin1String("100|100|21|121|15|15|2026|6|1|NO|Proveedor|1|2026-03-20|Nacional|Compra|NO"));
    // The book row carries two dates: Fecha is the invoice date typed, FechaOperacion the date of
    // the receipt.
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroFactura, CodigoCuenta, CONVERT(VARCHAR(10), Fecha, 121), "
                                     "CONVERT(VARCHAR(10), FechaOperacion, 121), BaseImponible1, BaseCompras1, ImporteIVA1, IvaCaja "
                                     "FROM RECIBIDA WHERE Ejercicio = 2026 AND NumeroDocumento = 6")),
              QLatin1String("F-2|4000000007|2026-03-20|2026-03-15|100|100|21|NO"));
    // 121 less the withholding of 15, in three bills.
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroOrden, Importe FROM PAGO WHERE Ejercicio = 2026 AND NumeroEfecto = 6 "
                                     "ORDER BY NumeroOrden")),
              QLatin1String("1|35,33\n2|35,33\n3|35,34"));
    // The book number is drawn during the run, so this message is how the user learns it.
    EXPECT_EQ(Dialogos("I"), QStringList{QStringLiteral("¡El número de documento de factura recibida asignado en contabilidad es: 6!")});
    EXPECT_EQ(Dialogos("A"), QStringList());
    // The number is asked before the date, and each of them once.
    EXPECT_EQ(Dialogos("P"), (QStringList{QStringLiteral("Introduzca el Número de Factura del Proveedor:"),
                                          QStringLiteral("Introduzca la Fecha de Factura del Proveedor:")}));

    // Nothing left to invoice: an invoice without lines.
    EXPECT_EQ(Facturar(QStringLiteral("F-3")), QLatin1String("F-3"));
    // The empty invoice is written all the same and uses up the next book number, 7.
    EXPECT_EQ(Factura(QStringLiteral("TotalFactura, NumeroDocumento"), QStringLiteral("F-3")), QLatin1String("0|7"));
}

// The remainder may also make the last bill the larger one: 33,33 twice leaves 33,34, whereas
// 126,20 in three leaves a smaller last bill.
TEST_F(FacturacionEntradas, TresEfectosDeCien)
{
    Entrada(1, "2026-03-15");
    // A rate of 0 keeps the total at exactly 100.
    Linea(1, 1, "A", 100, 0);
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 3"));
    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT Importe FROM PAGO ORDER BY NumeroOrden")), QLatin1String("33,33\n33,33\n33,34"));
}

// The book row is marked as cash-basis VAT when the supplier is national and either its account or
// the company's own regime asks for it.
TEST_F(FacturacionEntradas, IvaDeCajaPorLaCuentaDelProveedor)
{
    struct Caso
    {
        const char *origen, *haceIvaCaja, *regimen, *esperado;
    };
    // The second case has neither condition, the first and the third have one each. The last has
    // both but an intra-Community supplier, and the origin prevails: 'NO'.
    const Caso casos[] = {{"Nacional", "SI", "General", "SI"},
                          {"Nacional", "NO", "General", "NO"},
                          {"Nacional", "NO", "Iva de Caja", "SI"},
                          {"Intracomunitario", "SI", "Iva de Caja", "NO"}};
    int registro = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.origen + std::string(" ") + c.haceIvaCaja + " " + c.regimen);
        ++registro;
        // The three updates have no WHERE and are repeated on every pass, so that no case inherits
        // a value from the one before.
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Origen = '%1'").arg(QLatin1String(c.origen)));
        Ejecutar(QStringLiteral("UPDATE CUENTA SET HaceIvaCaja = '%1'").arg(QLatin1String(c.haceIvaCaja)));
        Ejecutar(QStringLiteral("UPDATE PARACONT SET RegimenIva = '%1'").arg(QLatin1String(c.regimen)));
        Entrada(registro, "2026-03-15");
        Linea(registro, 1, "A", 10, 21);
        // The number differs on each pass because it also picks out the book row to look at: those
        // of earlier cases are still there.
        const QString numero = QStringLiteral("C-%1").arg(registro);
        ASSERT_EQ(Facturar(numero, QStringLiteral("20/03/2026"), registro), numero);
        EXPECT_EQ(Valores(QStringLiteral("SELECT IvaCaja FROM RECIBIDA WHERE NumeroFactura = '%1'").arg(numero)),
                  QLatin1String(c.esperado));
    }
}

// Four lines of one receipt yield a single Intrastat item. The lines without an item still count
// in the total over which the carriage is spread.
TEST_F(FacturacionEntradas, PartidasDeIntrastat)
{
    Parametro("IntrastatActivado", "SI");
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET CodigoProvincia = '28'"));
    // CodigoPais is left empty on purpose: the item below is expected with 'ES' as its country of
    // origin.
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Origen = 'Intracomunitario', CodigoEstadoIS = 'FR', CondicionesEntregaIS = 'EXW', "
                            "NaturalezaTransaccionIS = '11', ModalidadTransporteIS = '3', CodigoPais = ''"));
    // 'SIN' has no goods code at all, and 'N' has a code without a row in MERCNCIA; 'M' is the one
    // article with both.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoMercancia, MasaNeta) VALUES ('M', '84713000', 1.5), "
                            "('SIN', NULL, 2), ('N', '85000000', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO MERCNCIA (CodigoMercancia, Descripcion) VALUES ('84713000', 'Ordenadores portátiles')"));
    // The receipt is of February and the invoice of March: the item must fall in month 2, the
    // receipt's.
    Entrada(1, "2026-02-10", QStringLiteral("TipoPortes = 'En Factura', ImportePortes = 10"));
    // The last argument is the quantity: 4 units of 1,5 net mass give the item its 6 of mass and 4
    // supplementary units.
    Linea(1, 1, "M", 80, 0, 0, nullptr, 4);
    // No goods code, so no item, yet its 50 counts in the total: 80 + 50 - 10 + 0 + 10 of carriage
    // = 130.
    Linea(1, 2, "SIN", 50, 0);
    // Neither this negative line nor the zero one after it gives an item, but the -10 does lower
    // the total that the carriage is spread over.
    Linea(1, 3, "N", -10, 0);
    Linea(1, 4, "N", 0, 0);
    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
    // Total 130 with carriage 10: the statistical value is 80 * (10 / 130 + 1).
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroPartida, TipoTransaccion, Ejercicio, Mes, NumeroPeriodo, Caracter, "
                                     "DocumentoOrigen, CodigoMercancia, Descripcion, CodigoEstado, CodigoProvincia, "
                                     "CondicionesEntrega, NaturalezaTransaccion, ModalidadTransporte, PaisOrigen, "
                                     "UnidadSuplementaria, MasaNeta, ImporteFacturado, ValorEstadistico FROM INTRSTAT")),
              QStringLiteral("1|Importacion|2026|2|1|Normal|1/1|84713000|Ordenadores portátiles|FR|28|EXW|11|3|ES|4|6|80|86,15"));

    // Without the parameter no item is written.
    Parametro("IntrastatActivado", "NO");
    Entrada(2, "2026-02-10");
    Linea(2, 1, "M", 80, 0);
    ASSERT_EQ(Facturar(QStringLiteral("F-3"), QStringLiteral("20/03/2026"), 2), QLatin1String("F-3"));
    // The one item left is that of the first invoice; switching the parameter off does not remove
    // what was written before.
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM INTRSTAT")), QLatin1String("1"));
}

// The bills are posted after the invoice, the book row and the marks, so a failure there shows
// whether the whole unit of work is undone.
TEST_F(FacturacionEntradas, UnFalloEnLosVencimientosLoDeshaceTodo)
{
    Entrada(1, "2026-03-15");
    Linea(1, 1, "A", 100, 21);
    // The first bill of document 1 exists already: its post fails.
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2026, 1, 1, 5)"));
    EXPECT_EQ(Facturar(QStringLiteral("F-2")), QString());
    // The size is asserted first because the next check looks at the first warning; on failure the
    // dialogs are printed to show what came instead.
    ASSERT_EQ(Dialogos("A").size(), 1) << dialogos.join(u'\n').toStdString();
    // Just the start is compared, since the reason that follows is the text of the failure itself.
    EXPECT_TRUE(Dialogos("A").value(0).startsWith(QStringLiteral("¡No ha sido posible actualizar la factura!. Motivo: ")));
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM FACTURAC")), QLatin1String("0"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA")), QLatin1String("0"));
    // The bill laid down by the test was there before the unit of work began, so undoing the run
    // must leave it in place.
    EXPECT_EQ(Valores(QStringLiteral("SELECT Importe FROM PAGO")), QLatin1String("5"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT ISNULL(NumeroFactura, '') FROM LENTRADA")), QString());
    // The run opened this unit of work itself, so it must also close it and clear the error mark;
    // either one left up would reach the next invoice.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// When the caller has already opened a unit of work, a failed run neither closes nor undoes it. It
// raises ErrorEnTransaccion and returns an empty number, leaving the end to whoever opened it.
TEST_F(FacturacionEntradas, DentroDeUnaUnidadDeTrabajoAbiertaLaMarcaFallida)
{
    Entrada(1, "2026-03-15");
    Linea(1, 1, "A", 100, 21);
    // The supplier and invoice number are already in use, which makes the write of the invoice
    // fail.
    Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura) VALUES (7, 'F-2')"));
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_EQ(Facturar(QStringLiteral("F-2")), QString());
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_TRUE(ErrorEnTransaccion);
    // The test opened the unit of work and so has to end it; an open one would go on holding its
    // changes and locks.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
}

// All the refusals work on one receipt with one line, which is possible because a refused invoice
// leaves the line pending. The accepted number comes last, since it marks the line.
TEST_F(FacturacionEntradas, NumerosYFechasRechazados)
{
    Entrada(1, "2026-03-15");
    Linea(1, 1, "A", 100, 21);
    Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura) VALUES (7, 'Repetida')"));
    struct Caso
    {
        QString numero, fecha;
        QStringList avisos;
    };
    // An empty number, blanks alone and 61 characters get the same message. A wrong date gives
    // two, first that of the date itself and then that of the run; a day that does not exist, such
    // as 31 February, counts as wrong just like a word. A repeated number is found out when
    // writing, so its message is the one for a failed write.
    const Caso casos[] = {
        {QString(), QStringLiteral("20/03/2026"), {QStringLiteral("Número de Factura Incorrecto")}},
        {QStringLiteral("   "), QStringLiteral("20/03/2026"), {QStringLiteral("Número de Factura Incorrecto")}},
        {QString(61, u'9'), QStringLiteral("20/03/2026"), {QStringLiteral("Número de Factura Incorrecto")}},
        {QStringLiteral("F-2"), QStringLiteral("31/02/2026"),
         {QStringLiteral("¡La fecha de Fecha Factura es incorrecta! Repita por favor."), QStringLiteral("Fecha de Factura Incorrecta")}},
        {QStringLiteral("F-2"), QStringLiteral("mañana"),
         {QStringLiteral("¡La fecha de Fecha Factura es incorrecta! Repita por favor."), QStringLiteral("Fecha de Factura Incorrecta")}},
        {QStringLiteral("Repetida"), QStringLiteral("20/03/2026"), {QStringLiteral("¡ La factura Repetida no ha podido ser grabada !")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero.toStdString() + " " + c.fecha.toStdString());
        dialogos.clear();
        EXPECT_EQ(Facturar(c.numero, c.fecha), QString());
        EXPECT_EQ(Dialogos("A"), c.avisos);
        // The one row is 'Repetida', laid down above; a count of 2 would mean that a refused
        // invoice had stayed.
        EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM FACTURAC")), QLatin1String("1"));
        EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA")), QLatin1String("0"));
        EXPECT_EQ(Valores(QStringLiteral("SELECT ISNULL(NumeroFactura, '') FROM LENTRADA")), QString());
    }
    // No such receipt: nothing is asked.
    dialogos.clear();
    // Receipt 99 does not exist, so the run ends before the questions, whose prompts would also be
    // among the dialogs.
    EXPECT_EQ(Facturar(QStringLiteral("F-2"), QStringLiteral("20/03/2026"), 99), QString());
    EXPECT_TRUE(dialogos.isEmpty());
    // A quoted number is stored as typed.
    EXPECT_EQ(Facturar(QStringLiteral("O'Neil'; DELETE FROM LENTRADA --")), QLatin1String("O'Neil'; DELETE FROM LENTRADA --"));
    // The line is still there and holds the whole text: the quote was taken as part of the value
    // and nothing after it was run as SQL.
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroFactura FROM LENTRADA")), QLatin1String("O'Neil'; DELETE FROM LENTRADA --"));
    EXPECT_EQ(Factura(QStringLiteral("TotalFactura"), QStringLiteral("O'Neil'; DELETE FROM LENTRADA --")), QLatin1String("121"));
}

// A supplier without an account and a receipt with an unknown payment form are warned of, not
// refused: the invoice and its book row are written, without an account and without bills.
TEST_F(FacturacionEntradas, ProveedorSinCuentaNiFormaDePago)
{
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET CuentaContable = NULL"));
    // There is no payment form 9 in FPAGO, which leaves the run without a number of bills or days
    // to work with.
    Entrada(1, "2026-03-15", QStringLiteral("CodigoFPago = 9"));
    Linea(1, 1, "A", 100, 21);
    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
    // The order is part of the check: the account is looked at before the due dates.
    EXPECT_EQ(Dialogos("A"),
              (QStringList{QStringLiteral("¡El proveedor 7 no tiene cuenta contable asignada!. Recuerde hacerlo antes de realizar el "
                                          "enlace contable."),
                           QStringLiteral("¡ No es posible calcular los vencimientos porque no existe la forma de pago !")}));
    EXPECT_EQ(Valores(QStringLiteral("SELECT ISNULL(CodigoCuenta, '') FROM RECIBIDA")), QString());
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM PAGO")), QLatin1String("0"));
}

// In silent mode nobody can answer, so the number stays empty and is refused; the message goes
// into the process text instead of a dialog.
TEST_F(FacturacionEntradas, SinRespuestasEnModoSilencioso)
{
    Entrada(1, "2026-03-15");
    Linea(1, 1, "A", 100, 21);
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    // Emptied first, so that the text found afterwards can come from this run alone.
    generuti::AsignarMensajeProceso(QString());
    // Calls the engine directly: the Facturar helper types a number and a date, and here there
    // must be no answers.
    EXPECT_EQ(motor->FacturacionAutomatica(1), QString());
    EXPECT_TRUE(generuti::MensajeProceso().contains(QStringLiteral("Número de Factura Incorrecto")))
        << generuti::MensajeProceso().toStdString();
    // Dialogs are turned on again before the checks, so that the silence does not outlast the run
    // it is meant for.
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_TRUE(dialogos.isEmpty());
}

// Book numbers run apart for each series: ordinary documents take the highest number outside the
// reserved ranges plus one, and a series takes its own highest plus one.
TEST_F(FacturacionEntradas, SiguienteDocumentoFueraDeLasSeries)
{
    Ejecutar(QStringLiteral("UPDATE PARACONT SET SerieAutofacturaRDesde = 900, SerieAutofacturaRHasta = 999, SerieDUARDesde = 0, "
                            "SerieDUARHasta = 0"));
    // With no document in the range, the series starts at its lower bound.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoCompras(2026, 1, QStringLiteral("Autofactura")), 900);
    // One document outside the series, one inside it and one of another year, whose 500 must not
    // count for 2026.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento) VALUES (2026, 123), (2026, 904), (2025, 500)"));
    // 904 is higher than 123 but lies in the reserved range, so the next ordinary number is 124
    // and not 905.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoCompras(2026, 1, QString()), 124);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoCompras(2026, 1, QStringLiteral("Autofactura")), 905);
    // A year without documents starts again at 1.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoCompras(2027, 1, QString()), 1);
}

// The three calls must all report success, the one with an empty document included. The table is
// looked at just once, after the last of them.
TEST_F(FacturacionEntradas, EliminarPartidasIntrastatPorDocumento)
{
    Ejecutar(QStringLiteral("INSERT INTO INTRSTAT (NumeroPartida, TipoTransaccion, DocumentoOrigen) VALUES "
                            "(1, 'Importacion', '1/1'), (2, 'Importacion', 'O''Neil'), (3, 'Expedicion', '1/1')"));
    EXPECT_TRUE(MDContabilidad->EliminarPartidasIntrastat(QStringLiteral("Importacion"), QString(), 0));
    // Here the quote is single, since this is the value itself; in the INSERT it is doubled
    // because it stands inside an SQL literal.
    EXPECT_TRUE(MDContabilidad->EliminarPartidasIntrastat(QStringLiteral("Importacion"), QStringLiteral("O'Neil"), 0));
    EXPECT_TRUE(MDContabilidad->EliminarPartidasIntrastat(QStringLiteral("Importacion"), QStringLiteral("1/1"), 1));
    // Item 3 has the same document as item 1, '1/1', and stays because its transaction type is
    // another: both must match for an item to go.
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroPartida FROM INTRSTAT")), QLatin1String("3"));
}

// Decides from a bill's reference whether it belongs to a grouping, by looking for its number in
// the range set for its type.
TEST_F(FacturacionEntradas, EfectosDeAgrupacion)
{
    Ejecutar(QStringLiteral("UPDATE PARAEFEC SET RangoAgrupacionPagos = '9000-9999', RangoAgrupacionCobros = '5000-5999'"));
    struct Caso
    {
        // The reference is made of year, bill number and order, and the type chooses which of the
        // two ranges applies.
        const char *tipo, *referencia;
        bool esperado;
    };
    // The type may be in capitals, the parts may be divided by '/' or ';', and the upper bound
    // belongs to the range: 9999 is in, 10000 is out. Number 9000 is a grouping for 'Pago' and not
    // for 'Cobro', whose range is another. The year 1999, a missing part, a number that is not one
    // and an unknown type all give false rather than an error.
    const Caso casos[] = {{"Pago", "2026/9000/1", true},  {"PAGO", "2026;9999;2;", true}, {"pago", "2026/10000/1", false},
                          {"Cobro", "2026/5500/1", true}, {"Cobro", "2026/9000/1", false}, {"Pago", "1999/9000/1", false},
                          {"Pago", "2026/9000", false},   {"Pago", "2026/x/1", false},    {"Otro", "2026/9000/1", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(MDEfectos->EsEfectoAgrupacion(QLatin1String(c.tipo), QLatin1String(c.referencia)), c.esperado)
            << c.tipo << " " << c.referencia;
}

} // namespace

namespace {

// The run draws a new number when the one it has is taken. The test reaches a state where the draw
// never changes, so the run must give up by itself and undo everything; without a limit it would
// not return.
TEST_F(FacturacionEntradas, ElNumeroDeDocumentoSeReintentaUnNumeroLimitadoDeVeces)
{
    // Document 1 lies in the self-invoice series, which ordinary numbering skips: every try
    // draws 1 again and finds it taken.
    Ejecutar(QStringLiteral("UPDATE PARACONT SET SerieAutofacturaRDesde = 1, SerieAutofacturaRHasta = 5, SerieDUARDesde = 0, "
                            "SerieDUARHasta = 0"));
    // Takes the very number that the draw gives; as it lies in the range 1 to 5, it does not raise
    // the highest ordinary number.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroFactura) VALUES (2026, 1, 'Autofactura')"));
    Entrada(1, "2026-03-15");
    Linea(1, 1, "A", 100, 21);
    EXPECT_EQ(Facturar(QStringLiteral("F-2")), QString());
    // Giving up ends in the same message as a repeated invoice number: the write failed, and the
    // user is told so once.
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡ La factura F-2 no ha podido ser grabada !")});
    // The 1 in the middle is the book row laid down by the test.
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM FACTURAC")) + u'|' + Valores(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA"))
                  + u'|' + Valores(QStringLiteral("SELECT COUNT(*) FROM PAGO")),
              QLatin1String("0|1|0"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT ISNULL(NumeroFactura, '') FROM LENTRADA")), QString());
    // Past the series the next number is free.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroFactura) VALUES (2026, 6, 'Otra')"));
    dialogos.clear();
    EXPECT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
    // 6 is outside the range and is now the highest ordinary number, so 7 is drawn and found free
    // at the first try.
    EXPECT_EQ(Factura(QStringLiteral("NumeroDocumento")), QLatin1String("7"));
}

} // namespace

namespace {

// Books of a company whose database does not exist stop the run before anything is written,
// with a message naming the company.
TEST_F(FacturacionEntradas, LibrosDeUnaEmpresaInexistente)
{
    // The company of the books is set on the engine itself, and ActualizarFacturas is called
    // without the questions, so the opening of the books is what this test reaches first.
    motor->EmpresaContable = 9;
    EXPECT_FALSE(motor->ActualizarFacturas());
    ASSERT_EQ(Dialogos("A").size(), 1) << dialogos.join(u'\n').toStdString();
    // What follows 'Motivo' is the reason given on opening the database, so the text is compared
    // up to there.
    EXPECT_TRUE(Dialogos("A").value(0).startsWith(QStringLiteral("Error: No es posible abrir la empresa contable 9. Motivo: ")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM FACTURAC")), QLatin1String("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Two workstations invoice one receipt. Once run "F-2" has read lines 1 and 2, the other
// workstation, on a connection of its own, takes line 1 for its invoice "F-1". The run does
// not mark that line a second time: its invoice is undone whole, the message names the receipt
// and the line, and no book row or bill is written. Invoiced again, "F-2" takes line 2 alone.
TEST_F(FacturacionEntradas, UnaLineaFacturadaEnOtroPuestoDeshaceLaFactura)
{
    // The two amounts differ so that the second invoice shows by its base which line it took.
    Entrada(1, "2026-03-15");
    Linea(1, 1, "A", 100.5, 21);
    Linea(1, 2, "A", 12.5, 21);
    // A connection of its own is needed: a change made on the engine's connection would be part of
    // the engine's own work and not that of another workstation.
    TADOConnection otroPuesto;
    otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
    otroPuesto.SetLoginPrompt(false);
    otroPuesto.Open();
    bool tomada = false;
    // The handler already in place is kept, both to go on calling it during the test and to put it
    // back afterwards.
    const TDataSetNotifyEvent previo = motor->Temporal->AfterPost;
    motor->Temporal->AfterPost = [&](TDataSet *temporal) {
        if (previo) previo(temporal);
        if (tomada || temporal->FieldByName(QStringLiteral("Linea"))->AsInteger() != 2) return;
        tomada = true;
        otroPuesto.Execute(QStringLiteral("UPDATE LENTRADA SET CodigoProveedor = 7, NumeroFactura = 'F-1' "
                                          "WHERE NumeroRegistro = 1 AND Linea = 1"));
    };
    EXPECT_EQ(Facturar(QStringLiteral("F-2")), QString());
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡La línea 1 de la entrada 1 ya ha sido facturada en otro puesto!. "
                                                        "La factura F-2 no ha sido grabada.")});
    EXPECT_EQ(Valores(QStringLiteral("SELECT Linea, ISNULL(NumeroFactura, '') FROM LENTRADA ORDER BY Linea")), QLatin1String("1|F-1\n2|"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM FACTURAC")) + u'|' + Valores(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA"))
                  + u'|' + Valores(QStringLiteral("SELECT COUNT(*) FROM PAGO")),
              QLatin1String("0|0|0"));
    // No book number is announced, as none was kept.
    EXPECT_TRUE(Dialogos("I").isEmpty());
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);

    // The handler refers to variables of this test, so it is taken off before the run is repeated.
    motor->Temporal->AfterPost = previo;
    dialogos.clear();
    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT Linea, NumeroFactura FROM LENTRADA ORDER BY Linea")), QLatin1String("1|F-1\n2|F-2"));
    // 21 % of 12,5 is 2,625, stored as 2,63; the 100,5 of the line taken elsewhere no longer
    // counts.
    EXPECT_EQ(Factura(QStringLiteral("BaseImponible1, ImporteIVA1, TotalFactura")), QLatin1String("12,5|2,63|15,13"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT Importe FROM PAGO")), QLatin1String("15,13"));
    EXPECT_TRUE(Dialogos("A").isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The same receipt invoiced twice by one engine: what another workstation changed between the
// two runs in the receipt, its lines and its supplier is what the second invoice takes.
TEST_F(FacturacionEntradas, LaEntradaCambiadaEnOtroPuestoRigeEnLaSiguienteFacturaDeLaMismaEntrada)
{
    Entrada(1, "2026-03-15", QStringLiteral("ImporteEmbalaje = 2.5"));
    Linea(1, 1, "A", 100.5, 21);
    ASSERT_EQ(Facturar(QStringLiteral("F-1")), QLatin1String("F-1"));
    // The packaging goes in without VAT, outside the first base: 100,5 + 21,11 + 2,5 = 124,11.
    EXPECT_EQ(Factura(QStringLiteral("Nombre, ImporteEmbalaje, BaseImponible1, TotalFactura"), QStringLiteral("F-1")),
              QLatin1String("Proveedor|2,5|100,5|124,11"));

    TADOConnection otroPuesto;
    otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
    otroPuesto.SetLoginPrompt(false);
    otroPuesto.Open();
    otroPuesto.Execute(QStringLiteral("UPDATE ENTRADA SET ImporteEmbalaje = 1.25 WHERE NumeroRegistro = 1"));
    // The new line has another rate and an amount with cents, 12,5 x 3,35 = 41,875 stored as
    // 41,88, so that it cannot be mistaken for the first.
    otroPuesto.Execute(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Descripcion, "
                                      "Cantidad, Precio, Importe, PorcentajeIVA, PorcentajeRgo) "
                                      "VALUES (1, 2, 7, 'A', 'Otra', 12.5, 3.35, 41.88, 10, 0)"));
    otroPuesto.Execute(QStringLiteral("UPDATE PROVEEDR SET Nombre = 'Otro nombre' WHERE Codigo = 7"));
    otroPuesto.Close();

    ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2")) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valores(QStringLiteral("SELECT Linea, NumeroFactura FROM LENTRADA ORDER BY Linea")), QLatin1String("1|F-1\n2|F-2"));
    // 41,88 + 4,19 of VAT + 1,25 of packaging = 47,32. The packaging is that of the receipt as it
    // is now; what F-1 already charged is not taken off.
    EXPECT_EQ(Factura(QStringLiteral("Nombre, ImporteEmbalaje, BaseImponible1, ImporteIVA1, TotalFactura")),
              QLatin1String("Otro nombre|1,25|41,88|4,19|47,32"));
    // The bill is looked up through the book number of F-2, because that of F-1 is in the table
    // too.
    EXPECT_EQ(Valores(QStringLiteral("SELECT Importe FROM PAGO WHERE NumeroEfecto = (SELECT NumeroDocumento FROM FACTURAC "
                                     "WHERE NumeroFactura = 'F-2')")),
              QLatin1String("47,32"));
}

// The engine keeps its parameter tables open from one invoice to the next: what another
// workstation changes in the general, accounting and purchasing parameters between two
// invoices is what the second one follows.
TEST_F(FacturacionEntradas, LosParametrosCambiadosEnOtroPuestoRigenEnLaFacturaSiguiente)
{
    Ejecutar(QStringLiteral("UPDATE FPAGO SET AFavorLibrado = 'SI'"));
    Ejecutar(QStringLiteral("UPDATE PARACONT SET RegimenIva = 'General'"));
    // With the payment days at 0 the due date stays where the days of the payment form put it: 20
    // March plus 30 days is 19 April.
    Ejecutar(QStringLiteral("UPDATE PARACCOM SET DiaPago1 = 0, DiaPago2 = 0, DiaPago3 = 0"));
    Parametro("IntrastatActivado", "NO");
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Origen = 'Nacional', CodigoEstadoIS = 'FR'"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoMercancia, MasaNeta) VALUES ('M', '84713000', 1.5)"));
    Ejecutar(QStringLiteral("INSERT INTO MERCNCIA (CodigoMercancia, Descripcion) VALUES ('84713000', 'Ordenadores portátiles')"));
    Entrada(1, "2026-03-15");
    Linea(1, 1, "M", 100.5, 21);
    Entrada(2, "2026-03-15");
    Linea(2, 1, "M", 12.5, 21);

    ASSERT_EQ(Facturar(QStringLiteral("F-1"), QStringLiteral("20/03/2026"), 1), QLatin1String("F-1"));
    // Joins the book row to its bill by year and document number. The placeholder is left open, so
    // the same query serves the three invoices.
    const QString primera = QStringLiteral("SELECT R.IvaCaja, CONVERT(VARCHAR(10), P.FechaVencimiento, 121) FROM RECIBIDA R JOIN PAGO P "
                                           "ON P.Ejercicio = R.Ejercicio AND P.NumeroEfecto = R.NumeroDocumento "
                                           "WHERE R.NumeroFactura = '%1'");
    EXPECT_EQ(Valores(primera.arg(QLatin1String("F-1"))), QLatin1String("NO|2026-04-19"));

    TADOConnection otroPuesto;
    otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
    otroPuesto.SetLoginPrompt(false);
    otroPuesto.Open();
    otroPuesto.Execute(QStringLiteral("UPDATE PARACONT SET RegimenIva = 'Iva de Caja'"));
    // The first day 25 on or after 19 April is the 25th of the same month.
    otroPuesto.Execute(QStringLiteral("UPDATE PARACCOM SET DiaPago1 = 25"));
    otroPuesto.Execute(QStringLiteral("UPDATE PARAGENE SET IntrastatActivado = 'SI', CodigoProvincia = '28'"));
    otroPuesto.Execute(QStringLiteral("UPDATE PROVEEDR SET Origen = 'Intracomunitario'"));

    ASSERT_EQ(Facturar(QStringLiteral("F-2"), QStringLiteral("20/03/2026"), 2), QLatin1String("F-2"));
    // Cash-basis VAT is national only: the accounting parameter is seen on a national supplier
    // below; here the payment day and the Intrastat switch.
    EXPECT_EQ(Valores(primera.arg(QLatin1String("F-2"))), QLatin1String("NO|2026-04-25"));
    // A single row also shows that the first invoice, written with the switch off, left no item.
    EXPECT_EQ(Valores(QStringLiteral("SELECT DocumentoOrigen, CodigoProvincia, ImporteFacturado FROM INTRSTAT")),
              QLatin1String("2/1|28|12,5"));

    // The regime 'Iva de Caja' has been in force since the change before F-2; turning the supplier
    // national again is what lets it show in F-3.
    otroPuesto.Execute(QStringLiteral("UPDATE PROVEEDR SET Origen = 'Nacional'"));
    otroPuesto.Execute(QStringLiteral("UPDATE PARACCOM SET DiaPago1 = 10"));
    Entrada(3, "2026-03-15");
    Linea(3, 1, "M", 2.5, 21);
    ASSERT_EQ(Facturar(QStringLiteral("F-3"), QStringLiteral("20/03/2026"), 3), QLatin1String("F-3"));
    // Day 19 is past the 10th: the next month's.
    EXPECT_EQ(Valores(primera.arg(QLatin1String("F-3"))), QLatin1String("SI|2026-05-10"));
    otroPuesto.Close();
}

// The general parameters the totals read, changed on another workstation between two
// invoices: the first invoice follows the value before, the second the value after.
TEST_F(FacturacionEntradas, LosParametrosDeLosTotalesCambiadosEnOtroPuestoRigenEnLaFacturaSiguiente)
{
    // A parameter with its two values, and the invoice row expected under each of them for the
    // same receipt.
    struct Caso
    {
        const char *columna, *antes, *despues, *origen;
        QString entrada;
        double importe;
        const char *columnas, *conAntes, *conDespues;
    };
    // The same receipt must give 837,9 with the cascade and 830 without it. In the second case the
    // surcharge of 1 stays without VAT, 100 + 21 + 1 = 122, or joins the base, 101 + 21,21 =
    // 122,21.
    const Caso casos[] = {
        {"DtosCascadaVenta", "SI", "NO", "Intracomunitario", QStringLiteral("DtoComercial = 10, DtoEspecial = 5, DtoPPago = 2"), 1000,
         "ImporteDtoComercial, ImporteDtoEspecial, ImporteDtoPPago, BaseImponible1, TotalFactura", "100|45|17,1|837,9|837,9",
         "100|50|20|830|830"},
        {"IVARgoFinanciacionCompra", "NO", "SI", "Nacional", QStringLiteral("RgoFinanciacion = 1"), 100,
         "ImporteRgoFinanciacion, BaseImponible1, TotalFactura", "1|100|122", "1|101|122,21"},
    };
    TADOConnection otroPuesto;
    otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
    otroPuesto.SetLoginPrompt(false);
    otroPuesto.Open();
    int registro = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.columna);
        // Both switches go back to a known state, as the case before left its own one changed; the
        // parameter under test is then set over them.
        Parametro("DtosCascadaVenta", "SI");
        Parametro("IVARgoFinanciacionCompra", "NO");
        Parametro(c.columna, c.antes);
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET RgoFinancSBaseMasIVA = 'NO', Origen = '%1'").arg(QLatin1String(c.origen)));
        // Two passes: the first invoice is written with the old value and the second after the
        // change made at the end of the first pass.
        for (const char *esperado : {c.conAntes, c.conDespues}) {
            ++registro;
            Entrada(registro, "2026-03-15", c.entrada);
            Linea(registro, 1, "A", c.importe, 21);
            const QString numero = QStringLiteral("P-%1").arg(registro);
            ASSERT_EQ(Facturar(numero, QStringLiteral("20/03/2026"), registro), numero);
            EXPECT_EQ(Factura(QLatin1String(c.columnas), numero), QLatin1String(esperado));
            // Made on the other connection and after the checks, so it rules from the next invoice
            // on. After the second pass it writes the same value again and changes nothing.
            otroPuesto.Execute(QStringLiteral("UPDATE PARAGENE SET %1 = '%2'").arg(QLatin1String(c.columna), QLatin1String(c.despues)));
        }
    }
    otroPuesto.Close();
}

} // namespace

// Another workstation holds the company database's write lock (an open transaction that has
// written the receipt's lines) while the run writes its invoice; the run's lock wait is short.
// Holder == 2: it commits at the run's second wait, and the invoice is written once, whole.
// Holder == 0: it never lets go, and the reason names the lock, nothing written.
namespace {

// Has no members of its own: it gives the engine-parameterised fixture a suite name, which TEST_P
// and the macro after the test both need.
class FacturacionEntradasEspera : public EnCadaMotorConDatos<FacturacionCompras>
{
};

} // namespace

TEST_P(FacturacionEntradasEspera, EsperaAQueOtroPuestoTermineDeGrabar)
{
    // The value is the count of progress messages at which the holder commits. The count is taken
    // after adding a message, so it starts at 1 and 0 is never met.
    for (const int liberarEn : {2, 0}) {
        SCOPED_TRACE(liberarEn);
        // Both passes use receipt 1 with the same two lines, so what is left of the pass before
        // has to go first.
        Ejecutar(QStringLiteral("DELETE FROM LENTRADA"));
        Ejecutar(QStringLiteral("DELETE FROM ENTRADA"));
        Entrada(1, "2026-03-15");
        Linea(1, 1, "A", 100.5, 21);
        Linea(1, 2, "A", 12.5, 21);
        dialogos.clear();
        // The limit of waits is a global, shared with whatever runs later in the process: it is
        // lowered here to keep the test short and put back right after the run.
        const int esperasAntes = EsperasEscrituraPorDocumento;
        EsperasEscrituraPorDocumento = 3;
        TADOConnection otroPuesto;
        otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
        otroPuesto.SetLoginPrompt(false);
        otroPuesto.Open();
        // In Transact-SQL the lock timeout is in milliseconds and belongs to the session, so it is
        // set through the fixture's helper and on the engine's ADOConnection as well.
        Ejecutar(QStringLiteral("SET LOCK_TIMEOUT 150"));
        nucleo->ADOConnection->Execute(QStringLiteral("SET LOCK_TIMEOUT 150"));
        // Setting a column to itself changes no data but does take the write lock, and the
        // transaction stays open because no COMMIT goes with it.
        otroPuesto.Execute(QStringLiteral("BEGIN TRAN UPDATE LENTRADA SET Descripcion = Descripcion WHERE NumeroRegistro = 1"));
        QStringList progresos;
        const auto progresoAntes = HooksGeneruti().mensajeProgreso;
        // The hook doubles as the other workstation. The test does not run in parallel with the
        // engine, so the holder can let go just from inside the run's own wait, when the engine
        // reports it.
        HooksGeneruti().mensajeProgreso = [&](const QString &funcion, const QString &, const QString &texto, const QString &) {
            progresos << funcion + u'|' + texto;
            // The closing message 'OFF' is left out, so that a run which waited once and finished
            // would not set off the COMMIT.
            if (funcion != QLatin1String("OFF") && progresos.size() == liberarEn) otroPuesto.Execute(QStringLiteral("COMMIT"));
        };
        const QString numero = Facturar(QStringLiteral("F-2"));
        // The hook is global and refers to variables of this pass, so it is put back before
        // anything can leave the loop.
        HooksGeneruti().mensajeProgreso = progresoAntes;
        EsperasEscrituraPorDocumento = esperasAntes;
        // In this pass nobody has let go yet; the lock must be released before the tables are read
        // and written again.
        if (liberarEn == 0) otroPuesto.Execute(QStringLiteral("ROLLBACK"));
        // There must be at least one wait and its end; this also guarantees that first() and
        // last() have something to return.
        ASSERT_GE(progresos.size(), 2) << numero.toStdString() << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(progresos.first(), QStringLiteral("ON|Esperando a que otro puesto termine de grabar..."));
        EXPECT_EQ(progresos.last(), QStringLiteral("OFF|"));
        if (liberarEn) {
            EXPECT_EQ(numero, QLatin1String("F-2"));
            EXPECT_EQ(Valores(QStringLiteral("SELECT Linea, NumeroFactura FROM LENTRADA ORDER BY Linea")), QLatin1String("1|F-2\n2|F-2"));
            // 100,5 + 12,5 = 113 with 23,73 of VAT: the retried write counts neither line twice.
            EXPECT_EQ(Factura(QStringLiteral("BaseImponible1, ImporteIVA1, TotalFactura")), QLatin1String("113|23,73|136,73"));
            EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM FACTURAC")) + u'|' + Valores(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA")),
                      QLatin1String("1|1"));
            EXPECT_TRUE(Dialogos("A").isEmpty()) << dialogos.join(u'\n').toStdString();
            // What this pass wrote is removed, so that the next one can expect its tables to be
            // empty.
            Ejecutar(QStringLiteral("DELETE FROM FACTURAC"));
            Ejecutar(QStringLiteral("DELETE FROM RECIBIDA"));
            Ejecutar(QStringLiteral("DELETE FROM PAGO"));
        } else {
            EXPECT_EQ(numero, QString());
            // One message for each of the three waits allowed, plus the 'OFF' that takes the
            // notice away.
            EXPECT_EQ(progresos.size(), 4);
            EXPECT_EQ(Dialogos("A"),
                      QStringList{QStringLiteral("¡No ha sido posible actualizar la factura!. Motivo: Otro puesto mantiene el bloqueo "
                                                 "de escritura de la base de datos de la empresa; se ha esperado 3 veces a que "
                                                 "terminara de grabar.")});
            EXPECT_EQ(Valores(QStringLiteral("SELECT Linea, ISNULL(NumeroFactura, '') FROM LENTRADA ORDER BY Linea")),
                      QLatin1String("1|\n2|"));
            EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM FACTURAC")) + u'|' + Valores(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA"))
                          + u'|' + Valores(QStringLiteral("SELECT COUNT(*) FROM PAGO")),
                      QLatin1String("0|0|0"));
        }
        // However the wait ended, no unit of work may remain open or marked as failed.
        EXPECT_FALSE(TransaccionEnCurso);
        EXPECT_FALSE(ErrorEnTransaccion);
    }
}

// TEST_P merely registers a pattern; this macro supplies the engines it is run on.
KRM_ON_EVERY_ENGINE(FacturacionEntradasEspera);

// Any general parameter another workstation changes between two invoices, of every type and
// whichever code reads it, is what the held parameters row shows once the next invoice is
// written: a parameter nobody reads here as much as one the totals read.
namespace {

// An empty suite again, so that the test below is instantiated by itself for the engines.
class ParametrosGeneralesEnOtroPuesto : public EnCadaMotorConDatos<FacturacionCompras>
{
};

} // namespace

// The parameter is read after the invoice and not during it, so the check does not depend on
// whether the invoicing code uses that column.
TEST_P(ParametrosGeneralesEnOtroPuesto, CualquierParametroCambiadoSeLeeEnLaFacturaSiguiente)
{
    struct Caso
    {
        // The value as the reading function gives it, which may differ from the one written:
        // '-181.5' comes back as '-181,5', with a decimal comma.
        const char *columna, *antes, *despues, *leido;
    };
    // Covers whole numbers, a signed amount with decimals, yes/no switches and a text with signs
    // of its own ('=', '#', ',').
    const Caso casos[] = {
        {"TipoIVAPortesCompra", "1", "3", "3"},
        {"PortesPagadosDesdeVenta", "12.5", "-181.5", "-181,5"},
        {"IVARgoFinanciacionVenta", "NO", "SI", "SI"},
        {"PlantillaNumericaExt", "PlantillaNumerica2=#,##0.00 Precio", "PlantillaNumerica2=#,##0.0000 Precio",
         "PlantillaNumerica2=#,##0.0000 Precio"},
        {"DtosCascadaVenta", "SI", "NO", "NO"},
    };
    TADOConnection otroPuesto;
    otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
    otroPuesto.SetLoginPrompt(false);
    otroPuesto.Open();
    int registro = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.columna);
        Parametro(c.columna, c.antes);
        // The first invoice is written with the old value, so the engine has had the chance to
        // hold it; the second comes after the change.
        for (const char *valor : {c.antes, c.despues}) {
            // The value goes in quotes whatever the column's type, and the database converts it.
            otroPuesto.Execute(QStringLiteral("UPDATE PARAGENE SET %1 = '%2'").arg(QLatin1String(c.columna), QLatin1String(valor)));
            ++registro;
            Entrada(registro, "2026-03-15");
            Linea(registro, 1, "A", 12.5, 21);
            const QString numero = QStringLiteral("G-%1").arg(registro);
            ASSERT_EQ(Facturar(numero, QStringLiteral("20/03/2026"), registro), numero);
        }
        // Nothing is done to reload the parameters between the last invoice and this reading, so
        // the new value can be there just because the invoice brought it in.
        EXPECT_EQ(ModuloDatos->ValorParamGenerales(QLatin1String(c.columna)), QLatin1String(c.leido));
    }
    otroPuesto.Close();
}

KRM_ON_EVERY_ENGINE(ParametrosGeneralesEnOtroPuesto);

// One invoice over two receipts, as a selection of several receipts leaves the work table:
// the invoice takes the supplier's data and the second receipt's payment form and currency
// rate, sums both receipts' packaging into the base at the carriage's rates, and its totals
// and bill count the lines of both; every line is marked.
namespace {

// Gives the two-receipt invoice its own suite for the engines, with the shared fixture as it is.
class FacturaDeVariasEntradas : public EnCadaMotorConDatos<FacturacionCompras>
{
};

} // namespace

// Fills the work table by hand and calls ActualizarFacturas directly, because
// FacturacionAutomatica takes a single receipt.
TEST_P(FacturaDeVariasEntradas, DosEntradasEnUnaFactura)
{
    Entrada(1, "2026-03-14", QStringLiteral("ImporteEmbalaje = 2.5"));
    // The second receipt differs from the first in form, rate and packaging, so the invoice row
    // shows which of the two each value was taken from.
    Entrada(2, "2026-03-15", QStringLiteral("ImporteEmbalaje = 1.25, CodigoFPago = 2, Cambio = 1.1"));
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                            "AFavorLibrado, DomiciliacionFactura, SituacionEfectoPago) "
                            "VALUES (2, 'Dos giros', 2, 30, 30, 'SI', 'NO', 'NO', 'Iniciativa Propia')"));
    Linea(1, 1, "A", 100.5, 21);
    Linea(2, 1, "A", 12.5, 21);
    Linea(2, 2, "A", 20, 10);
    TKRMTable *t = motor->Temporal;
    // Posts one row of the work table. The invoice number and the supplier are the same in all of
    // them, which is what brings the rows together in one invoice.
    const auto fila = [&](int registro, int linea) {
        t->Append();
        t->FieldByName(QStringLiteral("ControlDeshacer"))->SetAsString(QStringLiteral("*"));
        t->FieldByName(QStringLiteral("NumeroFactura"))->SetAsString(QStringLiteral("F-2"));
        t->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
        t->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(registro);
        t->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
        t->FieldByName(QStringLiteral("Seleccionado"))->SetAsString(QStringLiteral("*"));
        t->Post();
    };
    // The rows go by level and in order: 0/0 has neither receipt nor line, 1/0 and 2/0 have a
    // receipt without a line, and the other three name actual lines. Each receipt's own row comes
    // before its lines.
    for (const auto &[registro, linea] : {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}) fila(registro, linea);
    // With no questions asked, the company, the invoice date, its year and the origin have to be
    // set on the engine before the call.
    motor->EmpresaContable = CodigoEmpresaActual;
    motor->FechaFactura = EncodeDate(2026, 3, 20);
    motor->ElEjercicio = 2026;
    motor->Origen = QStringLiteral("Nacional");
    ASSERT_TRUE(motor->ActualizarFacturas()) << dialogos.join(u'\n').toStdString();

    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroRegistro, Linea, NumeroFactura FROM LENTRADA ORDER BY NumeroRegistro, Linea")),
              QLatin1String("1|1|F-2\n2|1|F-2\n2|2|F-2"));
    // Lines at 21 % add up over both receipts, 100,5 + 12,5 = 113 with 23,73 of VAT, beside 20
    // with 2. The packaging, 2,5 + 1,25 = 3,75, takes the third slot. Total: 113 + 23,73 + 20 + 2
    // + 3,75 = 162,48. The gross amount of 133 leaves the packaging out.
    EXPECT_EQ(Factura(QStringLiteral("Nombre, RazonSocial, CIF, NumeroCuenta, CodigoFPago, Cambio, CONVERT(VARCHAR(10), Fecha, 121), "
                                     "Contabilizada, ImporteBruto, ImporteEmbalaje, BaseImponible1, ImporteIVA1, BaseImponible2, "
                                     "ImporteIVA2, BaseImponible3, TotalFactura")),
              QLatin1String("Proveedor|Proveedor S.A.|B12345678|0123456789|2|1,1|2026-03-20|NO|133|3,75|113|23,73|20|2|3,75|162,48"));
    // Two bills, as the second receipt's payment form sets: 162,48 / 2 = 81,24, with nothing left
    // over for the last one.
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroOrden, Importe FROM PAGO ORDER BY NumeroOrden")),
              QLatin1String("1|81,24\n2|81,24"));
    EXPECT_EQ(Dialogos("A"), QStringList());
}

KRM_ON_EVERY_ENGINE(FacturaDeVariasEntradas);
