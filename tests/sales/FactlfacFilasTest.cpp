// The invoice listing's print rows: the header row of each invoice (address block, rates,
// copies and format per customer, valuation, due dates and bank block, bills that cannot be
// read), its detailed lines (lot grouping, eco-tax lines, headings and separators,
// valuation), the grouped and heading lines and the works-invoice lines.
#include "FilasListadoFacturasPrueba.h"

#include "fiscal/MDTicketBAI.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A column of the engine's tables that was not written: numbers read 0.
bool Vacio(const QString &valor)
{
    // A column that was really written as 0 passes too, so this cannot tell an unwritten number
    // from a zero.
    return valor.isEmpty() || valor == QLatin1String("0");
}

// Checks the header row of one invoice: the address block as a single text with line breaks, the
// rates as printable text, and the names looked up from codes.
TEST_F(FilasListadoFacturas, MembreteYTiposDeIVA)
{
    const struct
    {
        int factura;
        QString separador, razonSocial, direccion, membrete;
    } casos[] = {
        // No company name: no blank line in its place.
        {1001, QString(), QString(), QStringLiteral("Mayor 1"), QStringLiteral("Hierros Sur\r\nMayor 1\r\n28001 Madrid\r\nMadrid España")},
        // The separator breaks a part in two.
        {1002, QStringLiteral("|"), QStringLiteral("Hierros S.L."), QStringLiteral("Mayor 1|Nave 3"),
         QStringLiteral("Hierros Sur\r\nHierros S.L.\r\nMayor 1\r\nNave 3\r\n28001 Madrid\r\nMadrid España")},
    };
    for (const auto &c : casos) {
        // Set on every pass, also when empty, so the separator of one case does not reach the
        // next.
        ParametroGeneral(QStringLiteral("CaracterSeparadorCRLF"), c.separador);
        // Each case asks for exactly one header, so the invoice of the case before has to go.
        Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
        // Each entry is a column assignment in SQL, which is why text values carry quotes and
        // numbers do not.
        Factura(c.factura, {QStringLiteral("RazonSocial = ") + Entrecomillar(c.razonSocial),
                            QStringLiteral("Direccion = ") + Entrecomillar(c.direccion), QStringLiteral("CodigoPostal = '28001'"),
                            QStringLiteral("Poblacion = 'Madrid'"), QStringLiteral("Provincia = 'Madrid'"), QStringLiteral("Pais = 'España'"),
                            QStringLiteral("PorcentajeIVA1 = 21"), QStringLiteral("PorcentajeIVA2 = 0"), QStringLiteral("PorcentajeRgo1 = 5.2"),
                            QStringLiteral("CodigoAgente = 4")});
        Generar();
        ASSERT_EQ(cabeceras.size(), 1) << c.factura;
        const TFila cab = Cabecera(c.factura);
        EXPECT_EQ(cab.value(QStringLiteral("Membrete")), c.membrete) << c.factura;
        // Rates arrive as text ready to print, with the sign and a decimal comma: 5.2 becomes
        // "5,2%". A rate of 0 gives an empty text instead of "0%", so an unused VAT group shows
        // nothing.
        EXPECT_EQ(cab.value(QStringLiteral("PorcentajeIVA1")), QStringLiteral("21%"));
        EXPECT_EQ(cab.value(QStringLiteral("PorcentajeIVA2")), QString());
        EXPECT_EQ(cab.value(QStringLiteral("PorcentajeRgo1")), QStringLiteral("5,2%"));
        // The invoice stores only code 4; the name comes from the agent's row, and its apostrophe
        // has to survive the trip.
        EXPECT_EQ(cab.value(QStringLiteral("NombreAgente")), QStringLiteral("Luis O'Neill"));
        EXPECT_EQ(cab.value(QStringLiteral("DescripcionFPago")), QStringLiteral("Contado"));
    }
}

// Copies and print format are settled per invoice from its customer. The three invoices cover a
// customer with everything set, one with no row, and one whose copies are empty.
TEST_F(FilasListadoFacturas, CopiasYFormatoPorCliente)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CopiasFactura) VALUES (3, 'Tres', 3)"));
    // Customer 3 has one format for paper and another for e-mail. Customer 1 has only the paper
    // one, so its e-mail case must come out empty instead of falling back to F1.
    Instrucciones(3, QStringLiteral("ImpresoFactura=F3\r\nImpresoFacturaEMail=M3"));
    Instrucciones(1, QStringLiteral("ImpresoFactura=F1"));
    Factura(1, {QStringLiteral("CodigoCliente = 3")});
    Factura(2, {QStringLiteral("CodigoCliente = 9")});  // no customer row
    Factura(3);                                         // CopiasFactura empty
    const struct
    {
        QString copias, impresora;
        QStringList numeroCopias, impresos;
    } casos[] = {
        {QStringLiteral("Por Cliente"), QString(), {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0")},
         {QStringLiteral("F3"), QString(), QStringLiteral("F1")}},
        {QStringLiteral("2"), QStringLiteral("PDF:/tmp/x.pdf"), {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")},
         {QStringLiteral("M3"), QString(), QString()}},
    };
    // "Por Cliente" gives 3 copies for customer 3, 1 when there is no customer row and 0 when the
    // field is empty. A typed 2 applies to the three alike. The second case also sets a PDF
    // target, and that is what switches customer 3 from F3 to M3.
    for (const auto &c : casos) {
        Forma().NumeroCopias->SetText(c.copias);
        forma->ImpresoraIncondicional = c.impresora;
        Generar();
        ASSERT_EQ(cabeceras.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Invoices are numbered from 1 and the expected lists from 0, hence the shift.
            EXPECT_EQ(Cabecera(i + 1).value(QStringLiteral("NumeroCopias")), c.numeroCopias[i]) << c.copias.toStdString() << i;
            EXPECT_EQ(Cabecera(i + 1).value(QStringLiteral("CodigoImpreso")), c.impresos[i]) << c.copias.toStdString() << i;
        }
    }
}

// A typed list of invoice numbers, one per line, replaces the range. Blank lines are skipped, but
// one entry that is not a plain number voids the whole list: in the third case 1001 is valid and
// still does not print.
TEST_F(FilasListadoFacturas, ListaDeImpresion)
{
    for (int n : {1001, 1002, 1003}) Factura(n);
    const struct
    {
        QString lista;
        QStringList facturas;
    } casos[] = {
        {QStringLiteral("1001\n\n1002\n"), {QStringLiteral("1001"), QStringLiteral("1002")}},
        {QStringLiteral("1;DELETE FROM FACTURA"), {}},
        {QStringLiteral("1001\n1003 OR 1=1"), {}},
    };
    for (const auto &c : casos) {
        Forma().MemoListaImpresion->setPlainText(c.lista);
        Generar();
        QStringList numeros;
        for (const TFila &f : cabeceras) numeros << f.value(QStringLiteral("NumeroFactura"));
        // The order of the headers is not under test. Sorting as text is enough because the
        // numbers have the same length.
        numeros.sort();
        EXPECT_EQ(numeros, c.facturas) << c.lista.toStdString();
    }
    // The text after the semicolon in the second case must not have run as a statement, so the
    // three invoices are still there.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 3);
}

// One invoice is valued in its own currency or in the base one, at full or partial percentage.
// Header and line have to follow the same rule, so both are compared in each case.
TEST_F(FilasListadoFacturas, ImportesValoradosPorcentajeYMoneda)
{
    Albaran(50);
    Linea({50, 1, 7, QStringLiteral("A"), QStringLiteral("Pieza"), 2, 10, 20});
    // The amounts are stored in the invoice's currency, with an exchange rate of 2. A total of
    // 24.2 is therefore 48.4 in base currency, or 12.1 when the rate is inverted and divides.
    Factura(7, {QStringLiteral("CodigoMoneda = 1"), QStringLiteral("Cambio = 2"), QStringLiteral("ImporteBruto = 20"),
                QStringLiteral("BaseImponible1 = 20"), QStringLiteral("ImporteIVA1 = 4.2"), QStringLiteral("TotalFactura = 24.2")});
    const struct
    {
        bool original;
        QString porcentaje, invertido;
        QString total, totalBase, iva, precio, importe, moneda;
    } casos[] = {
        {true, QStringLiteral("100"), QStringLiteral("NO"), QStringLiteral("24,2"), QStringLiteral("48,4"), QStringLiteral("4,2"),
         QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("USD")},
        {true, QStringLiteral("50"), QStringLiteral("NO"), QStringLiteral("12,1"), QStringLiteral("24,2"), QStringLiteral("2,1"),
         QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("USD")},
        {false, QStringLiteral("100"), QStringLiteral("NO"), QStringLiteral("48,4"), QStringLiteral("48,4"), QStringLiteral("8,4"),
         QStringLiteral("20"), QStringLiteral("40"), AbreviaturaMonedaBase},
        {false, QStringLiteral("100"), QStringLiteral("SI"), QStringLiteral("12,1"), QStringLiteral("12,1"), QStringLiteral("2,1"),
         QStringLiteral("5"), QStringLiteral("10"), AbreviaturaMonedaBase},
    };
    // At 50 per cent the total goes from 24.2 to 12.1, its base value from 48.4 to 24.2 and the
    // price from 10 to 5. In base currency the line amount of 20 becomes 40, or 10 with the
    // inverted rate.
    for (const auto &c : casos) {
        ParametroGeneral(QStringLiteral("TipoCambioInvertido"), c.invertido);
        Forma().EnMonedaOriginal->setChecked(c.original);
        forma->PorcentajeImportes->setText(c.porcentaje);
        Generar();
        const TFila cab = Cabecera(7);
        // Names the case in a failure message: percentage, inverted or not, and O for original or
        // B for base currency.
        const std::string caso = (c.porcentaje + u' ' + c.invertido + (c.original ? u'O' : u'B')).toStdString();
        EXPECT_EQ(cab.value(QStringLiteral("TotalFactura")), c.total) << caso;
        // The base currency total is filled in both modes. When printing in base currency it
        // equals the main total, because the rate must not be applied twice.
        EXPECT_EQ(cab.value(QStringLiteral("TotalFacturaMonedaBase")), c.totalBase) << caso;
        EXPECT_EQ(cab.value(QStringLiteral("ImporteIVA1")), c.iva) << caso;
        EXPECT_EQ(cab.value(QStringLiteral("AbreviaturaMoneda")), c.moneda) << caso;
        // Stops the case before the first line is read by index, in case none was written.
        ASSERT_EQ(lineas.size(), 1) << caso;
        EXPECT_EQ(lineas[0].value(QStringLiteral("Precio")), c.precio) << caso;
        EXPECT_EQ(lineas[0].value(QStringLiteral("Importe")), c.importe) << caso;
    }
}

// Covers the sixteen due date slots of the header and the choice of bank. The four invoices are
// independent, so one run serves them all, and the same data is then listed again as provisional.
TEST_F(FilasListadoFacturas, VencimientosYBanco)
{
    // 18 bills of 10 on a total of 200 with an advance of 5; 16 bills on another invoice.
    Factura(8, {QStringLiteral("CodigoFPago = 2"), QStringLiteral("TotalFactura = 200"), QStringLiteral("ImporteAnticipo = 5")});
    // The day is padded to two digits, so the 1st is written as 2026-04-01.
    for (int i = 1; i <= 18; ++i) Cobro(QStringLiteral("COBRO"), 8, i, QStringLiteral("2026-04-%1").arg(i, 2, 10, QChar(u'0')), 10);
    Factura(9, {QStringLiteral("CodigoFPago = 2"), QStringLiteral("TotalFactura = 160")});
    // Sixteen bills fill the slots exactly, the largest number that prints without a summary.
    for (int i = 1; i <= 16; ++i) Cobro(QStringLiteral("COBRO"), 9, i, QStringLiteral("2026-05-%1").arg(i, 2, 10, QChar(u'0')), 10);
    // A negative invoice whose instalments are payments numbered from 101.
    Factura(10, {QStringLiteral("CodigoFPago = 2"), QStringLiteral("TotalFactura = -30")});
    // The payment is stored as a positive 30 and has to print as -30, following the sign of the
    // invoice.
    Cobro(QStringLiteral("PAGO"), 10, 101, QStringLiteral("2026-06-01"), 30);
    // Direct debit: the customer's bank.
    Factura(11, {QStringLiteral("CodigoFPago = 3"), QStringLiteral("CodigoEntidad = '2100'"), QStringLiteral("CodigoSucursal = '0001'"),
                 QStringLiteral("CodigoIBAN = 'ES99'")});
    // The invoice carries its own bank, branch and IBAN codes, unlike the ones above, which give
    // none.
    Cobro(QStringLiteral("COBRO"), 11, 1, QStringLiteral("2026-07-01"), 121);
    Generar();

    TFila cab = Cabecera(8);
    EXPECT_EQ(cab.value(QStringLiteral("FechaVto1")), QStringLiteral("01/04/2026"));
    EXPECT_EQ(cab.value(QStringLiteral("ImporteVto15")), QStringLiteral("10"));
    // With more than sixteen bills the last slot becomes a summary: 15 print one by one and 18 -
    // 15 = 3 are left. Its amount is what remains of the total after the advance, 45, and not the
    // 30 that the three bills add up to.
    EXPECT_EQ(cab.value(QStringLiteral("FechaVto16")), QStringLiteral(" + 3 Vto(s)"));
    EXPECT_EQ(cab.value(QStringLiteral("ImporteVto16")), QStringLiteral("45"));  // 200 - 5 - 150
    // The bank printed here is the company's; the invoice has no bank of its own.
    EXPECT_EQ(cab.value(QStringLiteral("NombreEntidad")), QStringLiteral("Banco Central"));
    EXPECT_EQ(cab.value(QStringLiteral("CodigoIBAN")), QStringLiteral("ES11"));
    EXPECT_EQ(cab.value(QStringLiteral("CodigoBanco")), QStringLiteral("7"));
    // Here the sixteenth slot holds a real bill with its date and amount, which marks the limit
    // between listing and summarising.
    EXPECT_EQ(Cabecera(9).value(QStringLiteral("FechaVto16")), QStringLiteral("16/05/2026"));
    EXPECT_EQ(Cabecera(9).value(QStringLiteral("ImporteVto16")), QStringLiteral("10"));
    EXPECT_EQ(Cabecera(10).value(QStringLiteral("ImporteVto1")), QStringLiteral("-30"));
    // An unused slot reads back as 0 in its numeric amount.
    EXPECT_EQ(Cabecera(10).value(QStringLiteral("ImporteVto2")), QStringLiteral("0"));
    cab = Cabecera(11);
    // The names of the bank and the branch's town are looked up from codes 2100 and 0001, while
    // the IBAN is the one written on the invoice.
    EXPECT_EQ(cab.value(QStringLiteral("NombreEntidad")), QStringLiteral("Caja Uno"));
    EXPECT_EQ(cab.value(QStringLiteral("PoblacionSucursal")), QStringLiteral("Jaén"));
    EXPECT_EQ(cab.value(QStringLiteral("CodigoIBAN")), QStringLiteral("ES99"));
    EXPECT_EQ(cab.value(QStringLiteral("FechaVto1")), QStringLiteral("01/07/2026"));

    // Provisional: neither due dates nor the company's bank; the direct debit still prints.
    ListadoFacturasOpciones = QStringLiteral("Provisional");
    // The option is a program-wide variable read by the run, so the same form and data now give
    // the provisional rows.
    Generar();
    EXPECT_EQ(Cabecera(8).value(QStringLiteral("FechaVto1")), QString());
    EXPECT_EQ(Cabecera(8).value(QStringLiteral("NombreEntidad")), QString());
    EXPECT_EQ(Cabecera(11).value(QStringLiteral("NombreEntidad")), QStringLiteral("Caja Uno"));
    EXPECT_EQ(Cabecera(11).value(QStringLiteral("FechaVto1")), QString());
}

// A bill query that fails ends the listing at that invoice: the rows already written stay, and the
// message names the invoice that could not be read.
TEST_F(FilasListadoFacturas, EfectosIlegiblesTerminanElListado)
{
    Factura(20);  // cash: no bills read
    Factura(21, {QStringLiteral("CodigoFPago = 2")});
    Factura(22);
    // A bills table the statement cannot read.
    Ejecutar(QStringLiteral("DROP TABLE COBRO"));
    // The table exists but lacks the columns the query asks for, so reading it fails instead of
    // giving an empty result.
    Ejecutar(QStringLiteral("CREATE TABLE COBRO (Otra INT)"));
    Generar();
    // Invoice 22 is paid in cash like 20 and would print without reading bills. Its absence shows
    // that the run stopped at 21 instead of skipping it.
    ASSERT_EQ(cabeceras.size(), 1);
    EXPECT_EQ(cabeceras[0].value(QStringLiteral("NumeroFactura")), QStringLiteral("20"));
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.join(u'\n').contains(QStringLiteral("21"))) << dialogos.join(u'\n').toStdString();
}

// An invoice without lines still gets a header, with its delivery note data empty. One with two
// notes takes its reference from the first and its quantity from both.
TEST_F(FilasListadoFacturas, FacturaSinLineasYDatosDelPrimerAlbaran)
{
    Factura(30);
    Factura(31);
    // The cash handed over and the change come as name and value lines in a program-wide variable,
    // not from the invoice.
    ListadoFacturasCobro = QStringLiteral("Efectivo=50\r\nVueltas=3,5");
    Albaran(60, QStringLiteral("2026-02-01"), QStringLiteral("R-1"));
    Albaran(61, QStringLiteral("2026-02-02"));
    Linea({60, 1, 31, QStringLiteral("A"), QStringLiteral("Pieza"), 2, 10, 20});
    Linea({61, 1, 31, QStringLiteral("B"), QStringLiteral("Otra"), 3, 1, 3});
    Generar();
    ASSERT_EQ(cabeceras.size(), 2);
    const TFila sin = Cabecera(30);
    EXPECT_TRUE(Vacio(sin.value(QStringLiteral("NumeroAlbaran"))));
    EXPECT_TRUE(Vacio(sin.value(QStringLiteral("NumeroBultos"))));
    EXPECT_EQ(sin.value(QStringLiteral("SuPedido")), QString());
    // The total quantity is compared with 0 exactly, not through Vacio: an invoice without lines
    // adds up to zero.
    EXPECT_EQ(sin.value(QStringLiteral("TotalCantidad")), QStringLiteral("0"));
    EXPECT_EQ(sin.value(QStringLiteral("Efectivo")), QStringLiteral("50"));
    EXPECT_EQ(sin.value(QStringLiteral("Vueltas")), QStringLiteral("3,5"));
    const TFila con = Cabecera(31);
    // Of notes 60 and 61 the first one gives the header its number and the customer's reference.
    EXPECT_EQ(con.value(QStringLiteral("NumeroAlbaran")), QStringLiteral("60"));
    EXPECT_EQ(con.value(QStringLiteral("SuPedido")), QStringLiteral("R-1"));
    EXPECT_EQ(con.value(QStringLiteral("NumeroBultos")), QStringLiteral("4"));
    EXPECT_EQ(con.value(QStringLiteral("PesoBruto")), QStringLiteral("24"));
    // The quantities of both notes are added: 2 + 3 = 5.
    EXPECT_EQ(con.value(QStringLiteral("TotalCantidad")), QStringLiteral("5"));
    QStringList facturas;
    for (const TFila &l : lineas) facturas << l.value(QStringLiteral("NumeroFactura"));
    // The two rows belong to invoice 31, so invoice 30 wrote none.
    EXPECT_EQ(facturas, (QStringList{QStringLiteral("31"), QStringLiteral("31")}));
}

// Merges lines that differ only in their lot. Price, description and the other texts have to
// match, and the lots of the merged lines are gathered in one column.
TEST_F(FilasListadoFacturas, AgrupacionDeLotesYPrecios)
{
    Articulo(QStringLiteral("A"));
    // The SI makes this article list its lots by name alone, "A, B", where the other one writes
    // the quantity of each.
    Articulo(QStringLiteral("S"), QStringLiteral("SI"));
    Albaran(70);
    // Quotes in the texts the merge compares.
    Linea({70, 1, 40, QStringLiteral("A"), QStringLiteral("Pieza 'O''Neill'"), 5, 10, 50, QStringLiteral("A"), 0, QStringLiteral("v'1")});
    Linea({70, 2, 40, QStringLiteral("A"), QStringLiteral("Pieza 'O''Neill'"), 3, 10, 30, QStringLiteral("B"), 0, QStringLiteral("v'1")});
    Linea({70, 3, 40, QStringLiteral("S"), QStringLiteral("Serie"), 1, 4, 4, QStringLiteral("A")});
    Linea({70, 4, 40, QStringLiteral("S"), QStringLiteral("Serie"), 1, 4, 4, QStringLiteral("B")});
    // Same article and texts as the first two lines but one cent dearer, so it must stay on a line
    // of its own.
    Linea({70, 5, 40, QStringLiteral("A"), QStringLiteral("Pieza 'O''Neill'"), 1, 10.01, 10.01, QStringLiteral("C"), 0, QStringLiteral("v'1")});
    Factura(40);
    // The box is enabled by hand before it is ticked, so the case does not depend on whatever else
    // enables it.
    Forma().AgruparArticulosConDistintoLote->setEnabled(true);
    forma->AgruparArticulosConDistintoLote->setChecked(true);
    Generar();
    // Five stored lines become three. Lots A and B of the first article give 5 + 3 = 8 units and
    // 50 + 30 = 80; the two units of S give 2 and 8; the line at 10.01 stays alone.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(Columna("Cantidad"), (QStringList{QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("1")}));
    // With quantities each lot ends in a line break, the last one included. The plain list has
    // commas between the lots and no break at the end.
    EXPECT_EQ(Columna("NumeroLote"), (QStringList{QStringLiteral("A: 5\r\nB: 3\r\n"), QStringLiteral("A, B"), QStringLiteral("C: 1\r\n")}));
    EXPECT_EQ(Columna("Importe"), (QStringList{QStringLiteral("80"), QStringLiteral("8"), QStringLiteral("10,01")}));
    EXPECT_EQ(Columna("PrecioNeto").first(), QStringLiteral("10"));

    // Without grouping every delivery-note line prints with its lot as stored.
    forma->AgruparArticulosConDistintoLote->setChecked(false);
    // The same form and data list the five lines again, so the merge changes the print rows and
    // not the stored lines.
    Generar();
    EXPECT_EQ(Columna("NumeroLote"),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

// Eco-tax lines are stored on the notes from number 9001 up. On the invoice they are added up by
// article across the notes and placed after the ordinary lines, with numbers of their own.
TEST_F(FilasListadoFacturas, LineasDeImpuestoEcologico)
{
    ParametroFacturacion(QStringLiteral("TieneImpuestoEcologico"), QStringLiteral("SI"));
    Albaran(80);
    Albaran(81);
    Linea({80, 1, 50, QStringLiteral("A"), QStringLiteral("Pieza"), 2, 10, 20});
    Linea({80, 9001, 50, QStringLiteral("ECO"), QStringLiteral("Ecotasa"), 2, 0.5, 1});
    Linea({81, 1, 50, QStringLiteral("A"), QStringLiteral("Pieza"), 1, 10, 10});
    Linea({81, 9001, 50, QStringLiteral("ECO"), QStringLiteral("Ecotasa"), 1, 0.5, 0.5});
    Linea({81, 9002, 50, QStringLiteral("ECO2"), QStringLiteral("Otra"), 1, 2, 2});
    Factura(50);
    Generar();
    // The ordinary lines of both notes are renumbered 1 and 2. The three eco-tax lines shrink to
    // two and are numbered from 9000.
    EXPECT_EQ(Columna("Linea"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9000"), QStringLiteral("9001")}));
    // ECO appears on both notes: 2 + 1 = 3 units and 1 + 0.5 = 1.5 in amount.
    EXPECT_EQ(lineas[2].value(QStringLiteral("Cantidad")), QStringLiteral("3"));
    EXPECT_EQ(lineas[2].value(QStringLiteral("Importe")), QStringLiteral("1,5"));
    EXPECT_EQ(lineas[3].value(QStringLiteral("CodigoArticulo")), QStringLiteral("ECO2"));
    // The header adds up the eco-tax of the whole invoice: 1.5 of ECO and 2 of ECO2.
    EXPECT_EQ(Cabecera(50).value(QStringLiteral("TotalImpuestoEco")), QStringLiteral("3,5"));
}

// Checks the extra rows placed among the lines: a heading for each delivery note and an empty row
// between one note and the next. The words of the parameter decide what the heading says and
// whether the empty row appears.
TEST_F(FilasListadoFacturas, CabecerasDeAlbaranYSeparadores)
{
    Albaran(90, QStringLiteral("2026-02-01"));
    Albaran(91, QStringLiteral("2026-02-05"));
    Linea({90, 1, 60, QStringLiteral("A"), QStringLiteral("Uno"), 1, 1, 1});
    Linea({90, 2, 60, QStringLiteral("A"), QStringLiteral("Dos"), 1, 1, 1});
    Linea({91, 1, 60, QStringLiteral("A"), QStringLiteral("Tres"), 1, 1, 1});
    Factura(60);
    // Makes the printed description the bare line description, so the expected texts carry no line
    // break at the end.
    ParametroFacturacion(QStringLiteral("CfgDescripcionFactura"), QStringLiteral("Descripcion"));
    const struct
    {
        QString configuracion, tipoDocumento;
        QStringList descripciones;
    } casos[] = {
        {QStringLiteral("NumeroAlbaran+FechaAlbaran"), QString(),
         {QStringLiteral("Albarán 90 del 01/02/2026"), QStringLiteral("Uno"), QStringLiteral("Dos"), QString(),
          QStringLiteral("Albarán 91 del 05/02/2026"), QStringLiteral("Tres")}},
        {QStringLiteral("NumeroAlbaran+SinLineaSeparadora"), QString(),
         {QStringLiteral("Albarán 90"), QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Albarán 91"), QStringLiteral("Tres")}},
        {QStringLiteral("NumeroAlbaran+FechaAlbaran"), QStringLiteral("Ticket"),
         {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")}},
        {QStringLiteral("NO"), QString(), {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")}},
    };
    // The first case has both rows, with the empty one before the second note and none before the
    // first. Without FechaAlbaran the heading loses its date, and SinLineaSeparadora removes the
    // empty row. A ticket, or the value NO, leaves just the three article lines.
    for (const auto &c : casos) {
        ParametroFacturacion(QStringLiteral("LineasAlternativasFactura"), c.configuracion);
        ParametroFacturacion(QStringLiteral("CfgDescripcionFactura"), QStringLiteral("Descripcion"));
        // Assigned on each pass, also when empty, so the ticket case does not affect the one after
        // it.
        ListadoFacturasTipoDocumento = c.tipoDocumento;
        Generar();
        EXPECT_EQ(Columna("Descripcion"), c.descripciones) << c.configuracion.toStdString() << ' ' << c.tipoDocumento.toStdString();
        // Headings and separators take line numbers like any other row, so the numbering has to
        // run from 1 without gaps.
        QStringList esperadas;
        for (int i = 1; i <= c.descripciones.size(); ++i) esperadas << QString::number(i);
        EXPECT_EQ(Columna("Linea"), esperadas);
    }
}

// Headings by customer order instead of by delivery note. Both lines are on note 95, so the change
// of order alone is what separates them.
TEST_F(FilasListadoFacturas, ReferenciasDePedido)
{
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, SuPedido, NumeroRegistroWeb) "
                            "VALUES (700, '2026-01-20', 1, 'R-7', 12)"));
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, SuPedido, NumeroRegistroWeb) "
                            "VALUES (701, '2026-01-21', 1, '', 0)"));
    Albaran(95);
    // The last value links the line to its order: 700 has a reference and a web basket number, 701
    // has neither.
    Linea({95, 1, 65, QStringLiteral("A"), QStringLiteral("Uno"), 1, 1, 1, QString(), 700});
    Linea({95, 2, 65, QStringLiteral("A"), QStringLiteral("Dos"), 1, 1, 1, QString(), 701});
    Factura(65);
    const struct
    {
        QString configuracion;
        QStringList descripciones;
    } casos[] = {
        {QStringLiteral("SuPedido+FechaPedido+NumeroRegistroWeb"),
         {QStringLiteral("Su Pedido: R-7 del 20/01/2026 Cesta Web 12"), QStringLiteral("Uno"), QString(), QStringLiteral("Dos")}},
        {QStringLiteral("FechaPedido+SuPedido"), {QStringLiteral("Su Pedido: R-7"), QStringLiteral("Uno"), QString(), QStringLiteral("Dos")}},
    };
    // The order of the words matters. After SuPedido the date is added to the heading; placed
    // before it, as in the second case, the heading stays at "Su Pedido: R-7".
    for (const auto &c : casos) {
        ParametroFacturacion(QStringLiteral("LineasAlternativasFactura"), c.configuracion);
        ParametroFacturacion(QStringLiteral("CfgDescripcionFactura"), QStringLiteral("Descripcion"));
        Generar();
        // The second order of the same note has no reference: its separator, but no heading.
        EXPECT_EQ(Columna("Descripcion"), c.descripciones) << c.configuracion.toStdString();
        // Two article lines, one heading and one separator make four rows, numbered in sequence.
        EXPECT_EQ(Columna("Linea"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    }
}

// Each delivery note is reduced to one line holding its number, its date and the sum of its
// amounts.
TEST_F(FilasListadoFacturas, UnaLineaPorAlbaran)
{
    for (int a : {100, 101, 102}) Albaran(a);
    // The extra 0.004 tests the rounding: 1.004 + 2 = 3.004 has to print as 3.
    Linea({100, 1, 70, QStringLiteral("A"), QStringLiteral("x"), 1, 1, 1.004});
    Linea({100, 2, 70, QStringLiteral("A"), QStringLiteral("x"), 1, 1, 2});
    Linea({101, 1, 70, QStringLiteral("A"), QStringLiteral("x"), 1, 1, 5});
    Linea({102, 1, 70, QStringLiteral("A"), QStringLiteral("x"), 1, 1, 7.5});
    Factura(70);
    Forma().AgruparAlbaranEnLinea->setChecked(true);
    const struct
    {
        QString porcentaje;
        QStringList importes;
    } casos[] = {{QStringLiteral("100"), {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7,5")}},
                 {QStringLiteral("50"), {QStringLiteral("1,5"), QStringLiteral("2,5"), QStringLiteral("3,75")}}};
    // At 50 per cent the notes give 1.502, 2.5 and 3.75, printed as 1,5, 2,5 and 3,75.
    for (const auto &c : casos) {
        forma->PorcentajeImportes->setText(c.porcentaje);
        Generar();
        EXPECT_EQ(Columna("Linea"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        EXPECT_EQ(Columna("Importe"), c.importes) << c.porcentaje.toStdString();
        EXPECT_EQ(Columna("Descripcion").first(), QStringLiteral("Albarán 100 del 01/03/2026"));
    }
}

// The lines of a works invoice are added behind those of the delivery notes, and the numbering
// carries on.
TEST_F(FilasListadoFacturas, LineasDeFacturaDeObraTrasLasDeAlbaran)
{
    Albaran(110);
    Linea({110, 1, 80, QStringLiteral("A"), QStringLiteral("Pieza"), 1, 10, 10});
    Linea({110, 2, 80, QStringLiteral("A"), QStringLiteral("Pieza 2"), 1, 10, 10});
    Factura(80);
    // The works invoice has a number of its own, 5, and points to the real invoice 80. Its lines
    // below are stored under 5, so they can be reached only through this row.
    Ejecutar(QStringLiteral("INSERT INTO FACTROB (NumeroFactura, NumeroFacturaReal, CodigoObra) VALUES (5, 80, 33)"));
    Ejecutar(QStringLiteral("INSERT INTO LFACTROB (NumeroFactura, Linea, Descripcion, Importe) VALUES (5, 1, 'Capítulo 1', 100)"));
    Ejecutar(QStringLiteral("INSERT INTO LFACTROB (NumeroFactura, Linea, Descripcion, Importe) VALUES (5, 2, 'Capítulo 2', 50)"));
    Generar();
    EXPECT_EQ(Columna("Linea"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    // Without extended descriptions each description ends with one line break.
    EXPECT_EQ(Columna("Descripcion"), (QStringList{QStringLiteral("Pieza\r\n"), QStringLiteral("Pieza 2\r\n"),
                                                   QStringLiteral("Capítulo 1\r\n"), QStringLiteral("Capítulo 2\r\n")}));
    // The fourth row is the second works line: the two note lines come first and the works lines
    // keep their own order.
    EXPECT_EQ(lineas[3].value(QStringLiteral("Importe")), QStringLiteral("50"));
    // The header takes the works code from the works invoice, since the invoice itself is given
    // none here.
    EXPECT_EQ(Cabecera(80).value(QStringLiteral("CodigoObra")), QStringLiteral("33"));
}

// The customer's instructions for route detail and alternative lines: a line whose extended
// description names a work order is followed by the order's materials, numbered after it.
TEST_F(FilasListadoFacturas, InstruccionesDelClienteRutaYLineasAlternativas)
{
    // C1 is a known article and C2 is not, yet both materials have to print.
    Articulo(QStringLiteral("C1"));
    Albaran(120);
    // The extended description "OT:55" is what leads to the materials of work order 55 below. The
    // second line has none and must print alone.
    Linea({120, 1, 85, QStringLiteral("A"), QStringLiteral("Conjunto"), 1, 10, 10, QString(), 0, QString(), QStringLiteral("OT:55")});
    Linea({120, 2, 85, QStringLiteral("B"), QStringLiteral("Otro"), 1, 10, 10});
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad) VALUES (55, 'U1', 'C1', 2)"));
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad) VALUES (55, 'U2', 'C2', 3)"));
    Factura(85);
    // The general setting asks for note headings. The customer's instructions are tried against
    // it, so it has to be in force throughout the case.
    ParametroFacturacion(QStringLiteral("LineasAlternativasFactura"), QStringLiteral("NumeroAlbaran"));
    const struct
    {
        QString instrucciones;
        QStringList articulos, cantidades;
    } casos[] = {
        {QStringLiteral("DetallarRutaEnFactura=SI\r\nLineasAlternativasFactura=NO"),
         {QStringLiteral("A"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("B")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}},
        {QStringLiteral("DetallarRutaEnFactura=NO\r\nLineasAlternativasFactura=Por Defecto"),
         {QString(), QStringLiteral("A"), QStringLiteral("B")},
         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")}},
    };
    // In the first case the customer's NO wins over the general setting: no heading, and the
    // materials follow article A with their own quantities, 2 and 3. In the second, "Por Defecto"
    // falls back to the general setting, so a heading row comes first, with no article and a
    // quantity of 0.
    for (const auto &c : casos) {
        // The instructions are written for customer 1, the one the invoice has when no other is
        // given.
        Instrucciones(1, c.instrucciones);
        Generar();
        EXPECT_EQ(Columna("CodigoArticulo"), c.articulos) << c.instrucciones.toStdString();
        EXPECT_EQ(Columna("Cantidad"), c.cantidades) << c.instrucciones.toStdString();
        QStringList numeros;
        for (int i = 1; i <= c.articulos.size(); ++i) numeros << QString::number(i);
        EXPECT_EQ(Columna("Linea"), numeros);
    }
    // With the parameter's heading: heading, article, its materials, the next article.
    Instrucciones(1, QStringLiteral("DetallarRutaEnFactura=SI"));
    Generar();
    EXPECT_EQ(Columna("CodigoArticulo"),
              (QStringList{QString(), QStringLiteral("A"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("B")}));
    // The third row is material C1, described by its article record. Reading with value() gives an
    // empty row if it is missing, so the check fails without a crash.
    EXPECT_EQ(lineas.value(2).value(QStringLiteral("Descripcion")), QStringLiteral("Art"));
    // Materials have no delivery note of their own and take the one of the line they hang from.
    EXPECT_EQ(lineas.value(2).value(QStringLiteral("NumeroAlbaran")), QStringLiteral("120"));
}

// The packaging-waste contribution of a domestic invoice by article: the amount and its text
// with the scheme's name; an invoice without such articles leaves both columns empty.
TEST_F(FilasListadoFacturas, AportacionSCRAPPorArticulo)
{
    // The contribution needs two tables: one links an article to its contribution article and
    // factor, the other holds the price of the latter.
    CrearTablas({QStringLiteral("ECOARTIC"), QStringLiteral("TARIFA")});
    Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco, Factor) VALUES ('BOT', 'ECO1', 2)"));
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('ECO1', 2026, 0.0125)"));
    // Both invoices are domestic, so the article on their lines is what sets them apart: BOT is
    // linked to a contribution and TAPON is not.
    Factura(95, {QStringLiteral("Origen = 'Nacional'")});
    Factura(96, {QStringLiteral("Origen = 'Nacional'")});
    Albaran(500);
    Linea({500, 1, 95, QStringLiteral("BOT"), QStringLiteral("Botella"), 1000, 1, 1000});
    Linea({500, 2, 96, QStringLiteral("TAPON"), QStringLiteral("Tapón"), 10, 1, 10});
    ParametroFacturacion(QStringLiteral("ModalidadSCRAP"), QStringLiteral("Articulo"));
    ParametroFacturacion(QStringLiteral("NombreEmpresaSCRAP"), QStringLiteral("Ecoenvases"));
    Generar();
    ASSERT_EQ(cabeceras.size(), 2);
    // 1000 bottles with a factor of 2 at 0.0125 give 25. The amount column holds the plain number,
    // while the text writes it with two decimals and the euro sign.
    EXPECT_EQ(Cabecera(95).value(QStringLiteral("ImporteSCRAP")), QStringLiteral("25"));
    EXPECT_EQ(Cabecera(95).value(QStringLiteral("TextoSCRAP")),
              QStringLiteral("Aportación a Ecoenvases según RD 1055/2022 de: 25,00 €"));
    EXPECT_TRUE(Vacio(Cabecera(96).value(QStringLiteral("ImporteSCRAP"))));
    EXPECT_EQ(Cabecera(96).value(QStringLiteral("TextoSCRAP")), QString());
}

// In a company under TicketBAI, an invoice that has no signature prints neither identifier nor QR
// address, and the listing still completes.
TEST_F(FilasListadoFacturas, ConTicketBAILosIdentificadoresQuedanVacios)
{
    // The company's configuration keeps name and value encrypted separately, joined by a plain
    // equals sign.
    const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
                          + EncriptarTextoKRM(QStringLiteral("Gipuzkoa"), QString());
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                     + QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
    // The row was changed by a direct statement, so the tables already open have to be read again
    // before the setting is seen.
    TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    // If the company did not count as a TicketBAI one, the empty columns below would prove
    // nothing.
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
    Factura(90);
    Generar();
    ASSERT_EQ(cabeceras.size(), 1);
    EXPECT_EQ(Cabecera(90).value(QStringLiteral("IdTicketBAI")), QString());
    EXPECT_EQ(Cabecera(90).value(QStringLiteral("QRTicketBAI")), QString());
}

} // namespace

namespace {

// Two invoices to a PDF file through the listing, in a format of the test's own: the header
// prints the number, the address block and the total; the lines the article, the description
// and the amount.
TEST_F(FilasListadoFacturas, FacturaEnPDFConClienteLineasYTotal)
{
    // Needed by the cases that go through the list button to the printing itself, unlike those
    // that just read the rows.
    CrearTablas({QStringLiteral("CTRLIMPR")});
    // The format is plain text in sections. Text places a fixed word and Camp a column of the
    // print rows, so the names used here have to match columns of the header and of the lines.
    const QString instrucciones =
        QStringList({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=80"), QStringLiteral("FinLineas=250"),
                     QStringLiteral("AlturaLinea=6"), QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;10;Negro;"),
                     QStringLiteral("Text=10;10;0;FACTURA"), QStringLiteral("Camp=60;10;0;NumeroFactura"),
                     QStringLiteral("Camp=10;25;90;Membrete;5"), QStringLiteral("Text=120;25;0;Total:"),
                     QStringLiteral("Camp=150;25;30;TotalFactura;D;#,##0.00"), QStringLiteral("[LINEAS]"),
                     QStringLiteral("Camp=10;0;0;CodigoArticulo"), QStringLiteral("Camp=50;0;100;Descripcion"),
                     QStringLiteral("Camp=160;0;30;Importe;D;#,##0.00")})
            .join(QStringLiteral("\r\n"));
    // With the other formats removed, the one written below is the only one the listing can find.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES "
                            "('FT', 'Factura de prueba', 'Factura', 'A4', ")
             + Entrecomillar(instrucciones) + u')');
    Albaran(200);
    // Double quotes and an apostrophe in the description have to reach the page unchanged.
    Linea({200, 1, 120001, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo \"M8\" de O'Neill"), 10, 1.5, 15});
    Linea({200, 2, 120001, QStringLiteral("TUERCA"), QStringLiteral("Tuerca M8"), 4, 2.5, 10});
    // The lines add up to 25, and with 21 per cent VAT that is the 30.25 given as total. The test
    // writes it directly; nothing computes it here.
    Factura(120001, {QStringLiteral("Direccion = 'Calle Mayor 1'"), QStringLiteral("TotalFactura = 30.25")});
    // An invoice without lines placed last, so that its page can be looked for at the end of the
    // document.
    Factura(120002, {QStringLiteral("Nombre = 'Sin Lineas'"), QStringLiteral("TotalFactura = 0")});
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CodigoCliente = 2 WHERE NumeroFactura = 120002"));

    TfFACTLFAC &f = Forma();
    f.DesdeFactura->SetText(QStringLiteral("120001"));
    f.HastaFactura->SetText(QStringLiteral("120002"));
    const QString destino = dir.filePath(QStringLiteral("factura.pdf"));
    // The PDF prefix sends the listing to the file named after it. With the preview switched off
    // below, the click writes the document without waiting for anyone.
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + destino;
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    // If no file was made, the messages caught during the run are shown as the reason.
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    // Checked after the file itself, so a machine without the tools still proves that a document
    // was written.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "pdftotext and qpdf are needed";
    QProcess texto;
    // The layout option keeps the columns of the page in place, and the dash sends the text to the
    // standard output.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), destino, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString paginas = QString::fromUtf8(texto.readAllStandardOutput());
    // Amounts are looked for as the format prints them, with a decimal comma and two decimals: the
    // 15 of the first line has to appear as 15,00.
    for (const char *esperado : {"FACTURA", "120001", "Hierros Sur", "Calle Mayor 1", "30,25", "TORNILLO",
                                 "Tornillo \"M8\" de O'Neill", "15,00", "TUERCA", "10,00", "120002", "Sin Lineas"})
        EXPECT_TRUE(paginas.contains(QString::fromUtf8(esperado))) << esperado << "\n" << paginas.toStdString();
    // The invoice without lines prints its header alone, on a page of its own.
    const QStringList hojas = paginas.split(u'\f', Qt::SkipEmptyParts);
    // pdftotext closes each page with a form feed, so splitting on it gives the pages. The empty
    // piece after the last one is skipped.
    ASSERT_GE(hojas.size(), 2);
    EXPECT_TRUE(hojas.last().contains(QStringLiteral("Sin Lineas")));
    EXPECT_FALSE(hojas.last().contains(QStringLiteral("TORNILLO")));
    QProcess comprobacion;
    comprobacion.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), destino});
    ASSERT_TRUE(comprobacion.waitForFinished(30000));
    // qpdf ends with 0 when it finds neither errors nor warnings, so a damaged structure that a
    // viewer would forgive still fails here.
    EXPECT_EQ(comprobacion.exitCode(), 0);
}

// A signed invoice of a TicketBAI company prints its TicketBAI identifier.
TEST_F(FilasListadoFacturas, FacturaFirmadaEnPDFConIdentificadorTicketBAI)
{
    CrearTablas({QStringLiteral("CTRLIMPR")});
    // Puts the company under TicketBAI through its encrypted configuration. The refresh and the
    // assertion below confirm that the setting is in force before anything is printed.
    const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
                          + EncriptarTextoKRM(QStringLiteral("Gipuzkoa"), QString());
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                     + QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
    TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
    const QString instrucciones =
        QStringList({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=80"), QStringLiteral("FinLineas=250"),
                     QStringLiteral("AlturaLinea=6"), QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;10;Negro;"),
                     QStringLiteral("Text=10;10;0;FACTURA"), QStringLiteral("Camp=60;10;0;NumeroFactura"),
                     QStringLiteral("Camp=10;40;120;IdTicketBAI"), QStringLiteral("[LINEAS]"),
                     QStringLiteral("Camp=10;0;0;CodigoArticulo")})
            .join(QStringLiteral("\r\n"));
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES "
                            "('FT', 'Factura de prueba', 'Factura', 'A4', ")
             + Entrecomillar(instrucciones) + u')');
    Albaran(200);
    Linea({200, 1, 120001, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 10, 1.5, 15});
    // The signature is what gives the invoice an identifier; part of it goes into the printed
    // text.
    Factura(120001, {QStringLiteral("TotalFactura = 18.15"), QStringLiteral("FirmaFactura = 'Zx9abcdefghijklmnop'")});
    // The tax number is part of the identifier too, so it has to be stored, and its table read
    // again, before the identifier is requested.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET CIF = 'B12345678'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    QString identificador, qr;
    ServicioTicketBAI().GetIdentificadorYURLQR(120001, identificador, qr);
    // The TicketBAI format has a fixed length: "TBAI-" (5), a tax number (9), the date (6), 13
    // characters of the signature and a 3 digit check, with three more hyphens between them, make
    // 39.
    ASSERT_EQ(identificador.size(), 39) << identificador.toStdString();

    TfFACTLFAC &f = Forma();
    f.DesdeFactura->SetText(QStringLiteral("120001"));
    f.HastaFactura->SetText(QStringLiteral("120001"));
    const QString destino = dir.filePath(QStringLiteral("factura_tbai.pdf"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + destino;
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), destino, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString paginas = QString::fromUtf8(texto.readAllStandardOutput());
    // The page is compared with what the service returned, so the case checks that the listing
    // prints the same identifier and does not repeat its calculation.
    EXPECT_TRUE(paginas.contains(identificador)) << identificador.toStdString() << "\n" << paginas.toStdString();
}

// The shipped format through the whole run: invoice 120001 with its delivery note, lines, VAT
// group and due date prints the company's customer, the lines and the total, and the document
// is a sound PDF.
TEST_F(FilasListadoFacturas, FormatoDelProgramaDeExtremoAExtremo)
{
    CrearTablas({QStringLiteral("CTRLIMPR")});
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    // Writes the program's own formats into the emptied table, so the case prints with those and
    // not with one made for the test.
    CrearImpresosPorDefecto(*nucleo);
    Albaran(300);
    Linea({300, 1, 120001, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 100, 2.5, 250});
    Linea({300, 2, 120001, QStringLiteral("TUERCA"), QStringLiteral("Tuerca M8"), 20, 0.5, 10});
    // The figures agree with each other: lines of 250 and 10 make a base of 260, 21 per cent of it
    // is 54.6, and the total is 314.6.
    Factura(120001, {QStringLiteral("Direccion = 'Calle Mayor 1'"), QStringLiteral("ImporteBruto = 260"),
                     QStringLiteral("BaseImponible1 = 260"), QStringLiteral("PorcentajeIVA1 = 21"), QStringLiteral("ImporteIVA1 = 54.6"),
                     QStringLiteral("TotalFactura = 314.6")});

    TfFACTLFAC &f = Forma();
    // The table now holds the program's own set of formats, so the one to print is chosen by its
    // code instead of leaving it to the default.
    f.EditFormatoImpreso->SetKeyValue(QStringLiteral("FACT"));
    f.DesdeFactura->SetText(QStringLiteral("120001"));
    f.HastaFactura->SetText(QStringLiteral("120001"));
    const QString destino = dir.filePath(QStringLiteral("factura_programa.pdf"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + destino;
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "pdftotext and qpdf are needed";
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), destino, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString paginas = QString::fromUtf8(texto.readAllStandardOutput());
    // The texts come from different places: the customer's address block, the lines, the VAT group
    // with its rate and amount, the total, and the name of the payment method. A missing one
    // points to the part of the format that failed.
    for (const char *esperado : {"FACTURA", "120001", "Hierros Sur", "Calle Mayor 1", "TORNILLO", "Tornillo M8", "250,00", "TUERCA",
                                 "21%", "54,60", "314,60", "Contado"})
        EXPECT_TRUE(paginas.contains(QString::fromUtf8(esperado))) << esperado << "\n" << paginas.toStdString();
    QProcess comprobacion;
    comprobacion.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), destino});
    ASSERT_TRUE(comprobacion.waitForFinished(30000));
    EXPECT_EQ(comprobacion.exitCode(), 0);
}

} // namespace
