// Every server function (dbo.fnPralix_*) answers the same on both engines: one table of calls
// run over the same rows on the embedded engine (the C++ bodies) and on PostgreSQL (the SQL
// bodies in krm), each against the value the purchasing, supplier-offer, warehouse and
// foundation rules give. The rows hold exact decimals and money, a currency without decimals,
// a rate of 0, codes differing only in case, quotes, NULLs and documents that do not exist.
#include "SessionFixture.h"

#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/sqlite/SalesObjects.h"
#include "platform/server/sqlite/SupplierOfferObjects.h"
#include "platform/server/sqlite/WarehouseObjects.h"

#include <cmath>

namespace {

// SetUp builds one set of rows, the table of calls below holds SQL expressions with the answers
// those rows must give, and value runs one expression and turns whatever comes back into text.
// Since the same table serves every engine, a difference between a C++ body and its SQL
// counterpart appears as a failure on one engine only. A changed row can alter several expected
// answers, because sums over whole tables are among the calls.
class ServerFunctionBodies : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        // All five groups are registered before the base SetUp, hence before the session runs a
        // statement. The registry they fill is also what TheTableCallsEveryFunction walks, so a
        // function added to one of these groups needs a call in the table as well.
        server::registerFoundationObjects();
        server::registerPurchasingObjects();
        server::registerSalesObjects();
        server::registerSupplierOfferObjects();
        server::registerWarehouseObjects();
        EngineSessionFixture::SetUp();
        // A skip in the base SetUp only leaves that function; this return keeps the rows below
        // from being sent through a session that was never opened.
        if (IsSkipped())
            return;
        // An empty text from run means the batch went through. ASSERT matters here: after a fatal
        // failure in SetUp GoogleTest does not run the test body, so a broken statement is
        // reported once and not as a mismatch for each call. The order inside the batch counts
        // too: the LALBARAN rows are inserted by position with five values, so the ALTER TABLE
        // that adds four more columns has to come after them, and the UPDATEs that fill those
        // columns after the ALTER.
        ASSERT_EQ(run(
                      // General parameters and currencies: 1 with two decimals (the base one), 2 without,
                      // 3 with three.
                      "CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Decimales SMALLINT NULL)\n"
                      "CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, CodigoMonedaBase SMALLINT NULL, "
                      "  TipoCambioInvertido VARCHAR(2) NULL, DtosCascadaCompra VARCHAR(2) NULL, "
                      "  IVARgoFinanciacionCompra VARCHAR(2) NULL, DtosCascadaVenta VARCHAR(2) NULL, IVARgoFinanciacionVenta VARCHAR(2) NULL, "
                      "  IncluirPortesEnDtosVenta VARCHAR(2) NULL)\n"
                      "CREATE TABLE PROVEEDR (Codigo INT NOT NULL PRIMARY KEY, RgoFinancSBaseMasIVA VARCHAR(2) NULL)\n"
                      "INSERT INTO MONEDA VALUES (1, 2), (2, 0), (3, 3)\n"
                      "INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, TipoCambioInvertido, DtosCascadaCompra, IVARgoFinanciacionCompra) "
                      "  VALUES (1, 1, 'NO', 'SI', 'NO')\n"
                      "INSERT INTO PROVEEDR VALUES (7, 'NO')\n"
                      // Purchase orders: 12 at rate 1.2; 20 with header discounts and a financing
                      // surcharge; 21 in the currency without decimals at rate 0.
                      "CREATE TABLE PEDIDOC (NumeroPedido INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, "
                      "  CodigoMoneda SMALLINT NULL, Cambio DECIMAL(12,6) NULL, DtoComercial DECIMAL(5,2) NULL, "
                      "  DtoEspecial DECIMAL(5,2) NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, Estado VARCHAR(10) NULL)\n"
                      "CREATE TABLE LPEDIDOC (NumeroPedido INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad DECIMAL(12,3) NULL, "
                      "  Precio MONEY NULL, Dto1 DECIMAL(5,2) NULL, Dto2 FLOAT NULL, Dto3 FLOAT NULL, Importe MONEY NULL, "
                      "  PorcentajeIVA DECIMAL(5,2) NULL, PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL, "
                      "  CONSTRAINT LPEDIDOC_Clave1 PRIMARY KEY (NumeroPedido, Linea))\n"
                      "CREATE TABLE LENTRADA (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad DECIMAL(12,3) NULL, "
                      "  NumeroPedido INT NULL, LineaPedido SMALLINT NULL, Importe MONEY NULL, PorcentajeIVA DECIMAL(5,2) NULL, "
                      "  PorcentajeRgo FLOAT NULL, CONSTRAINT LENTRADA_Clave1 PRIMARY KEY (NumeroRegistro, Linea))\n"
                      "INSERT INTO PEDIDOC VALUES (12, 7, 1, 1.2, 0, 0, 0, 0, 'Pendiente'), (20, 7, 1, 1, 10, 5, 2, 2, 'Pendiente'), "
                      "  (21, 7, 2, 0, 0, 0, 0, 0, 'Pendiente')\n"
                      "INSERT INTO LPEDIDOC VALUES (12, 1, 10, 10, 10, 0, 0, 90, 21, 0, 'Pendiente'), "
                      "  (12, 2, 5, 10, 0, 0, 0, 50, 10, 0, 'Previsto'), (12, 3, 3, 10, 0, 0, 0, 30, 21, 0, 'Anulado'), "
                      "  (20, 1, 1, 1000, 0, 0, 0, 1000, 21, 0, 'Pendiente'), (21, 1, 3, 2.5, 10, 5, 0, 7.5, 21, 0, 'pendiente ')\n"
                      "INSERT INTO LENTRADA VALUES (1, 1, 4, 12, 1, 100, 21, 0), (2, 1, 2.5, 12, 1, 50, 10, 0), "
                      "  (2, 2, 1, 12, 2, 33.33, 21, 0)\n"
                      // Goods receipts: 1 at rate 1.2 with a commercial discount, 2 with two VAT rates.
                      "CREATE TABLE ENTRADA (NumeroRegistro INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, "
                      "  CodigoMoneda SMALLINT NULL, Cambio DECIMAL(12,6) NULL, DtoComercial DECIMAL(5,2) NULL, "
                      "  DtoEspecial DECIMAL(5,2) NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL)\n"
                      "INSERT INTO ENTRADA VALUES (1, 7, 1, 1.2, 10, 0, 0, 0), (2, 7, 1, 1, 0, 0, 0, 0)\n"
                      // Customer orders and their delivery notes: 40 at rate 1.2, 41 without decimals at
                      // rate 0, 42 with three decimals at rate 2; a note points at record 0.
                      "CREATE TABLE PEDIDO (NumeroRegistro INT NOT NULL PRIMARY KEY, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL, "
                      "  DtoComercial DECIMAL(5,2) NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, "
                      "  TipoPortes VARCHAR(10) NULL, ImportePortes MONEY NULL, PorcentajeIVAPortes FLOAT NULL, "
                      "  PorcentajeRgoPortes FLOAT NULL)\n"
                      "CREATE TABLE LPEDIDO (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad DECIMAL(12,3) NULL, "
                      "  Estado VARCHAR(10) NULL, Precio DECIMAL(12,4) NULL, Dto1 FLOAT NULL, Dto2 FLOAT NULL, Dto3 FLOAT NULL, "
                      "  CodigoArticulo VARCHAR(30) NULL, Importe MONEY NULL, PorcentajeIVA DECIMAL(5,2) NULL, PorcentajeRgo FLOAT NULL, "
                      "  CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (NumeroRegistro, Linea))\n"
                      "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, NumeroRegistro INT NULL, "
                      "  LineaRegistro SMALLINT NULL, Cantidad DECIMAL(12,3) NULL, "
                      "  CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
                      "INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda, Cambio) VALUES (40, 1, 1.2), (41, 2, 0), (42, 3, 2), (0, 1, 1)\n"
                      "UPDATE PEDIDO SET DtoComercial = 10, TipoPortes = 'En Factura', ImportePortes = 5, PorcentajeIVAPortes = 21, "
                      "  PorcentajeRgoPortes = 5.2 WHERE NumeroRegistro = 40\n"
                      "INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Estado, Precio, Dto1, Dto2, Dto3) VALUES "
                      "  (40, 1, 10, 'Pendiente', 2.5, 10, 5, 0), (40, 2, 4, 'Terminado', 1, 0, 0, 0), "
                      "  (41, 1, 7, 'Pendiente', 1.5, 0, 0, 0), (42, 1, 3, 'Previsto', 1.2345, 10, 0, 0), "
                      "  (0, 1, 9, 'Pendiente', 1, 0, 0, 0)\n"
                      // Their amounts for the order totals: 40 with two VAT rates, a discount and
                      // freight "En Factura"; 41 in the currency without decimals.
                      "UPDATE LPEDIDO SET Importe = 12.83, PorcentajeIVA = 21, PorcentajeRgo = 5.2 WHERE NumeroRegistro = 40 AND Linea = 1\n"
                      "UPDATE LPEDIDO SET Importe = 4, PorcentajeIVA = 10, PorcentajeRgo = 0 WHERE NumeroRegistro = 40 AND Linea = 2\n"
                      "UPDATE LPEDIDO SET Importe = 10.5, PorcentajeIVA = 21, PorcentajeRgo = 0 WHERE NumeroRegistro = 41\n"
                      // Customer offers: 6 with one line.
                      "CREATE TABLE OFERTA (NumeroOferta INT NOT NULL PRIMARY KEY, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL, "
                      "  DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, "
                      "  TipoPortes VARCHAR(10) NULL, ImportePortes FLOAT NULL, PorcentajeIVAPortes FLOAT NULL, "
                      "  PorcentajeRgoPortes FLOAT NULL)\n"
                      "CREATE TABLE LOFERTA (NumeroOferta INT NOT NULL, Linea SMALLINT NOT NULL, CodigoArticulo VARCHAR(30) NULL, "
                      "  Cantidad FLOAT NULL, Importe MONEY NULL, PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, "
                      "  Estado VARCHAR(10) NULL, CONSTRAINT LOFERTA_Clave1 PRIMARY KEY (NumeroOferta, Linea))\n"
                      "INSERT INTO OFERTA (NumeroOferta, CodigoMoneda, Cambio, DtoEspecial) VALUES (6, 1, 2, 5)\n"
                      "INSERT INTO LOFERTA VALUES (6, 1, 'A', 2, 199.99, 21, 0, 'Ofertada')\n"
                      "INSERT INTO LALBARAN VALUES (1, 1, 40, 1, 3), (2, 1, 40, 1, 1), (2, 2, 40, 2, 4), (3, 1, 0, 1, 2)\n"
                      // Delivery note 2 with two VAT rates and a commercial discount, at rate 2.
                      "ALTER TABLE LALBARAN ADD CodigoArticulo VARCHAR(30) NULL, Importe MONEY NULL, PorcentajeIVA DECIMAL(5,2) NULL, "
                      "  PorcentajeRgo FLOAT NULL\n"
                      "CREATE TABLE ALBARAN (NumeroAlbaran INT NOT NULL PRIMARY KEY, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL, "
                      "  DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, "
                      "  TipoPortes VARCHAR(10) NULL, ImportePortes FLOAT NULL, PorcentajeIVAPortes FLOAT NULL, "
                      "  PorcentajeRgoPortes FLOAT NULL)\n"
                      "INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Cambio, DtoComercial) VALUES (2, 1, 2, 10)\n"
                      "UPDATE LALBARAN SET Importe = 12.5, PorcentajeIVA = 21, PorcentajeRgo = 0 WHERE NumeroAlbaran = 2 AND Linea = 1\n"
                      "UPDATE LALBARAN SET Importe = 7.5, PorcentajeIVA = 10, PorcentajeRgo = 0 WHERE NumeroAlbaran = 2 AND Linea = 2\n"
                      // Supplier offers: 4 at rate 2 with two VAT rates, 5 with a commercial discount.
                      "CREATE TABLE OFERTAP (NumeroOferta INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, "
                      "  CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL, DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, "
                      "  DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, EstadoGlobal VARCHAR(10) NULL)\n"
                      "CREATE TABLE LOFERTAP (NumeroOferta INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
                      "  Importe MONEY NULL, PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL, "
                      "  CONSTRAINT LOFERTAP_Clave1 PRIMARY KEY (NumeroOferta, Linea))\n"
                      "INSERT INTO OFERTAP VALUES (4, 7, 1, 2, 0, 0, 0, 0, 'Ofertada'), (5, 7, 1, 1, 10, 0, 0, 0, 'Ofertada')\n"
                      "INSERT INTO LOFERTAP VALUES (4, 1, 1, 100, 21, 0, 'Ofertada'), (4, 2, 1, 33.33, 10, 0, 'Ofertada'), "
                      "  (5, 1, 1, 200, 21, 0, 'Ofertada')\n"
                      // The stock ledger: number order is not ledger order (row 1 is the article's latest).
                      "CREATE TABLE MOVIMTO (Numero INT NOT NULL PRIMARY KEY, CodigoArticulo VARCHAR(30) NULL, Fecha DATETIME NULL, "
                      "  Hora DATETIME NULL, CodigoAlmacen VARCHAR(8) NULL, NumeroLote VARCHAR(20) NULL, Version VARCHAR(20) NULL, "
                      "  StockArticulo DECIMAL(28,8) NULL, StockAlmacen FLOAT NULL, StockLote MONEY NULL, StockVersion FLOAT NULL, "
                      "  TipoMovimiento VARCHAR(3) NULL, Cantidad DECIMAL(12,4) NULL)\n"
                      "INSERT INTO MOVIMTO VALUES (1, 'A''1', '2026-03-02', '1899-12-30 08:00:00', 'B', 'L1', 'V1', 12.5, 7, 2, 9, 'SV', 1), "
                      "  (2, 'A''1', '2026-03-01', '1899-12-30 09:00:00', 'A', 'L2', NULL, 10, 5, 5.25, 1, 'EC', 5.25), "
                      "  (3, 'A''1', '2026-03-01', '1899-12-30 09:00:00', 'B', 'L1', 'V1', 11, 6, 3, 8, 'EC', 3), "
                      "  (4, 'OTRO', '2026-04-01', '1899-12-30 00:00:00', 'A', 'L1', 'V1', 99, 99, 99, 99, 'I', 99), "
                      "  (5, 'SINCIFRA', '2026-04-01', '1899-12-30 00:00:00', 'A', '', '', NULL, NULL, NULL, NULL, NULL, NULL)\n"
                      // Document series: 12 with seven digits stands for 1200000 to 1299999.
                      "CREATE TABLE SERIE (Codigo INT NOT NULL PRIMARY KEY, NumeroDigitos SMALLINT NULL, Funcion VARCHAR(40) NULL)\n"
                      "INSERT INTO SERIE VALUES (1, 7, 'Compras'), (12, 7, 'Compras'), (5, 1, 'Ventas')"),
                  QString());
    }

    // The first column of the first row of `tsql`'s answer, as text ("ERR n: …" for an error).
    QString value(const QString &tsql)
    {
        // Errors become text, so one failing call does not end the loop over the table; its
        // message appears in the failure next to the expression that caused it.
        try {
            const server::ResultSet rs = session->query(tsql);
            // Kept apart from a row that holds NULL, since the two mean different things: a scalar
            // SELECT should always give its one row.
            if (rs.rows.isEmpty() || rs.rows.first().isEmpty())
                return QStringLiteral("(no row)");
            // Just the first value is looked at; further columns and rows are ignored, so an
            // expression has to be scalar.
            const Variant v = rs.rows.first().first();
            // The table writes the word NULL for a NULL answer. An empty text stays empty, which
            // lets the calls tell both apart: GetToken(-1, ...) expects "" and GetToken(NULL, ...)
            // expects NULL.
            if (v.isNull())
                return QStringLiteral("NULL");
            // Numbers with "." whatever the regional settings.
            return v.isText() ? v.toString() : QString::number(v.toDouble(), 'g', 15);
        } catch (const server::ServerError &e) {
            return QStringLiteral("ERR %1: %2").arg(e.number()).arg(e.message());
        }
    }
};

// One row of the table. Both fields point to string literals, so rows need no clean-up and the
// array can be a plain constant.
struct Call
{
    // Placed as it stands after "SELECT ", so a subquery needs its own parentheses, as in the two
    // SUM calls, and quotes inside SQL texts are doubled already. Totals come back as one list
    // text; wrapping the call in GetValorLista picks one name out of it. The LEN minus
    // LEN(REPLACE(...)) calls count the "=" signs, which gives the number of totals in the list:
    // 59 for a purchase order and 8 for a supplier offer.
    const char *expression;
    // Worked out by hand from the rows, with each amount rounded before it is used further.
    // Customer order 40: 12.83 and 4 less 10 % (1.28 and 0.40) leave 11.55 and 3.60; freight of 5
    // makes the first group 16.55. Its VAT is 3.48 and its surcharge 0.86, the second group's VAT
    // 0.36, so the total is 16.55 + 3.60 + 3.48 + 0.86 + 0.36 = 24.85. In the base currency, × 1.2
    // = 29.82.
    const char *expected; // a number is compared as a number
};

// Purchase order 20 shows the cascade: 1000 less 10 % = 900, less 5 % = 855, less 2 % (17.10) =
// 837.90. The financing surcharge is 2 % of that, 16.76, and VAT at 21 % is 175.96, so the total
// is 1030.62. Many calls repeat a document with its number as text, with blanks or as a decimal
// ('12', ' 1 ', 12.0): the answer has to be the same whichever type the argument has. Unknown
// documents give 0, not NULL.
const Call calls[] = {
    // Purchase-order lines: received so far, still to receive, and what that is worth.
    {"dbo.fnPralix_CantidadRecibidaPedido(12, 1)", "6.5"},
    {"dbo.fnPralix_CantidadRecibidaPedido(12, 9)", "0"},
    {"dbo.fnPralix_CantidadRecibidaPedido(NULL, 1)", "0"},
    {"dbo.fnPralix_CantidadRecibidaPedido('12', ' 1 ')", "6.5"},
    {"dbo.fnPralix_CantidadRecibidaPedido(12.0, 1)", "6.5"},
    {"dbo.fnPralix_CantidadRecibidaPedido(12, '1')", "6.5"},
    {"dbo.fnPralix_ImportePteEnviarPedido('40', 1, '')", "15.4"},
    {"dbo.fnPralix_CantidadRecibidaPedido('12''; DROP TABLE LENTRADA --', 1)", "0"},
    {"dbo.fnPralix_CantidadPteRecibirPedido(12, 1)", "3.5"},
    {"dbo.fnPralix_CantidadPteRecibirPedido(12, 2)", "4"},   // planned: 5 less its own receipt, not the order's
    {"dbo.fnPralix_CantidadPteRecibirPedido(12, 3)", "0"},   // cancelled
    {"dbo.fnPralix_CantidadPteRecibirPedido(12, 8)", "0"},   // no such line
    {"dbo.fnPralix_CantidadPteRecibirPedido(21, 1)", "3"},   // state in another case, with blanks
    {"dbo.fnPralix_ImportePteRecibirPedido(12, 1)", "37.8"}, // 3.5 × 10 less 10 % at rate 1.2
    {"dbo.fnPralix_ImportePteRecibirPedido(12, 2)", "48"},   // planned: only its own receipt counts, 4 × 10 × 1.2
    {"dbo.fnPralix_ImportePteRecibirPedido(12, 3)", "0"},
    {"dbo.fnPralix_ImportePteRecibirPedido(0, 1)", "0"},
    {"dbo.fnPralix_ImportePteRecibirPedido(20, 1)", "1000"},
    // 3 × 2.50 = 7.5 → 8 without decimals, less 10 % → 7, less 5 % → 7; rate 0 counts as 1.
    {"dbo.fnPralix_ImportePteRecibirPedido(21, 1)", "7"},
    // Customer-order lines: delivered, still to deliver, and its worth in either currency.
    {"dbo.fnPralix_CantidadEnviadaPedido(40, 1)", "4"},
    {"dbo.fnPralix_CantidadEnviadaPedido(40, 2)", "4"},
    {"dbo.fnPralix_CantidadEnviadaPedido(0, 1)", "0"}, // record 0, although a note points at it
    {"dbo.fnPralix_CantidadEnviadaPedido('40', '1')", "4"},
    {"dbo.fnPralix_CantidadPteEnviarPedido(40, 1)", "6"},
    {"dbo.fnPralix_CantidadPteEnviarPedido(40, 2)", "0"}, // finished
    {"dbo.fnPralix_CantidadPteEnviarPedido(42, 1)", "3"}, // planned: its own deliveries
    {"dbo.fnPralix_CantidadPteEnviarPedido(40, 9)", "0"},
    {"dbo.fnPralix_CantidadPteEnviarPedido(0, 1)", "0"},
    // 6 × 2.50 = 15.00, less 10 % = 13.50, less 5 % = 12.825 → 12.83; at rate 1.2 15.40.
    {"dbo.fnPralix_ImportePteEnviarPedido(40, 1, 'MonedaOriginal')", "12.83"},
    {"dbo.fnPralix_ImportePteEnviarPedido(40, 1, ' monedaoriginal ')", "12.83"},
    {"dbo.fnPralix_ImportePteEnviarPedido(40, 1, '')", "15.4"},
    {"dbo.fnPralix_ImportePteEnviarPedido(40, 1, NULL)", "15.4"},
    {"dbo.fnPralix_ImportePteEnviarPedido(40, 1, 'O''Neil')", "15.4"},
    {"dbo.fnPralix_ImportePteEnviarPedido(40, 2, 'MonedaOriginal')", "0"},
    {"dbo.fnPralix_ImportePteEnviarPedido(41, 1, 'MonedaOriginal')", "11"}, // 10.5 without decimals
    {"dbo.fnPralix_ImportePteEnviarPedido(41, 1, '')", "11"},
    {"dbo.fnPralix_ImportePteEnviarPedido(42, 1, 'MonedaOriginal')", "3.334"}, // 3.7035 → 3.704, less 10 %
    {"dbo.fnPralix_ImportePteEnviarPedido(42, 1, '')", "6.67"},
    {"dbo.fnPralix_ImportePteEnviarPedido('42', '1', '')", "6.67"},
    {"dbo.fnPralix_ImportePteEnviarPedido(40, 9, '')", "0"},
    {"dbo.fnPralix_ImportePteEnviarPedido(0, 1, '')", "0"},
    // The lines' functions over the table's own columns.
    {"(SELECT SUM(dbo.fnPralix_CantidadPteRecibirPedido(NumeroPedido, Linea)) FROM LPEDIDOC)", "11.5"},
    {"(SELECT SUM(dbo.fnPralix_ImportePteEnviarPedido(NumeroRegistro, Linea, 'MonedaOriginal')) FROM LPEDIDO)", "27.164"},
    // Purchase-order totals, read back through GetValorLista.
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor(12, ''), 'TotalPedido')", "200.2"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor(12, 'ExcluirAnulados'), 'Impuestos')", "23.9"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor('12', 'EnMonedaBase'), 'TotalPedido')",
     "240.24"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor(12, NULL), 'BaseImponible2')", "50"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor(12.0, 'enmonedabase'), 'Subtotal')", "204"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor(20, ''), 'ImporteDtoPPago')", "17.1"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor(20, ''), 'ImporteRgoFinanciacion')", "16.76"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor(20, ''), 'TotalPedido')", "1030.62"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor(999, ''), 'TotalPedido')", "0"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedidoProveedor('x''y', ''), 'TotalPedido')", "0"},
    {"LEN(dbo.fnPralix_CalculaTotalesPedidoProveedor(12, '')) - LEN(REPLACE(dbo.fnPralix_CalculaTotalesPedidoProveedor(12, ''), "
     "'=', ''))",
     "59"},
    // Customer-order totals: 12.83 at 21 % and 4 at 10 %, less 10 %: 11.55 and 3.60; the
    // freight of 5 at 21 % and 5.2 % joins the first group after the discount.
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedido(40, ''), 'ImporteDtoComercial')", "1.68"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedido(40, ''), 'BaseImponible1')", "16.55"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedido(40, ''), 'ImporteRgo1')", "0.86"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedido(40, 'ExcluirAnulados'), 'TotalPedido')", "24.85"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedido('40', 'EnMonedaBase'), 'TotalPedido')", "29.82"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedido(41, NULL), 'TotalPedido')", "13"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedido(999, ''), 'TotalPedido')", "0"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesPedido('x''y', ''), 'TotalPedido')", "0"},
    // Customer-offer totals: 199.99 less 5 % in cascade, at rate 2 in the base currency.
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOferta(6, ''), 'TotalOferta')", "229.89"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOferta(6, 'EnMonedaBase'), 'ImporteDtoEspecial')", "20"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOferta(7, ''), 'TotalOferta')", "0"},
    // Delivery-note totals: 12.50 at 21 % and 7.50 at 10 % less 10 %: 11.25 + 2.36 and 6.75 + 0.68
    // (0.675 rounded half away from zero).
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesAlbaran(2, 'Todo'), 'TotalAlbaran')", "21.04"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesAlbaran(2, 'Todo'), 'ImporteIVA2')", "0.68"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesAlbaran('2', 'Todo,EnMonedaBase'), 'TotalAlbaran')", "42.08"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesAlbaran(99, 'Todo'), 'TotalAlbaran')", "0"},
    // Supplier-offer totals: eight lines.
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesRegEntrada(1, ''), 'ImporteDtoComercial')", "10"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesRegEntrada(1, ''), 'TotalRegEntrada')", "108.9"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesRegEntrada('2', NULL), 'Impuestos')", "12"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesRegEntrada(2, ''), 'TotalRegEntrada')", "95.33"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesRegEntrada(99, ''), 'TotalRegEntrada')", "0"},
    {"dbo.fnPralix_GetEjercicio('03/15/2026 10:00:00')", "2026"},
    {"dbo.fnPralix_GetEjercicio(NULL)", "NULL"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOfertaProveedor(4, ''), 'Subtotal')", "133.33"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOfertaProveedor(4, ''), 'Impuestos')", "24.33"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOfertaProveedor(4, ''), 'TotalOferta')", "157.66"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOfertaProveedor('4', 'EnMonedaBase'), 'TotalOferta')", "315.32"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOfertaProveedor(5, ''), 'ImporteDtoComercial')", "20"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOfertaProveedor(5, ''), 'TotalOferta')", "217.8"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOfertaProveedor(99, ''), 'TotalOferta')", "0"},
    {"dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesOfertaProveedor(5.0, NULL), 'BaseImponible')", "180"},
    {"LEN(dbo.fnPralix_CalculaTotalesOfertaProveedor(4, '')) - LEN(REPLACE(dbo.fnPralix_CalculaTotalesOfertaProveedor(4, ''), "
     "'=', ''))",
     "8"},
    // Stock: the latest movement's figure of each dimension.
    {"dbo.fnPralix_StockArticulo('A''1')", "12.5"},
    {"dbo.fnPralix_StockArticulo('a''1')", "12.5"}, // the database's collation ignores case
    {"dbo.fnPralix_StockAlmacen('A''1', 'A')", "5"},
    {"dbo.fnPralix_StockAlmacen('A''1', 'B')", "7"},
    {"dbo.fnPralix_StockLote('A''1', 'L1')", "2"},
    {"dbo.fnPralix_StockLote('A''1', 'L2')", "5.25"},
    {"dbo.fnPralix_StockVersion('A''1', 'V1')", "9"},
    {"dbo.fnPralix_StockVersion('A''1', '')", "1"}, // the NULL version of row 2
    {"dbo.fnPralix_StockConsignacion('A''1', 'Todas')", "0"},
    {"dbo.fnPralix_StockArticulo('NOEXISTE')", "0"},
    {"dbo.fnPralix_StockAlmacen('A''1', 'Z')", "0"},
    {"dbo.fnPralix_StockArticulo('SINCIFRA')", "0"},
    {"dbo.fnPralix_StockArticulo(''' OR 1=1 --')", "0"},
    {"dbo.fnPralix_StockArticulo(NULL)", "0"},
    // A warehouse, version and batch together: the movements summed (exact quantities too).
    {"dbo.fnPralix_Stock('A''1', 'B', '', 'L1')", "2"},
    {"dbo.fnPralix_Stock('A''1', '', '', '')", "7.25"},
    {"dbo.fnPralix_Stock('OTRO', 'A', 'V1', 'L1')", "99"},
    {"dbo.fnPralix_Stock('SINCIFRA', '', '', '')", "0"},
    // The documents behind a movement: none in a ledger without the document columns.
    {"dbo.fnPralix_TrazabilidadMovimiento(1, 'ProduccionFabricacionSAT')", ""},
    {"dbo.fnPralix_TrazabilidadMovimiento('1', NULL)", ""},
    // The foundation's functions.
    {"dbo.fnPralix_GetToken(1, 'a|b|c', '|')", "b"},
    {"dbo.fnPralix_GetToken(0, 'a;b', ';')", "a"},
    {"dbo.fnPralix_GetToken('1', 'a|b', '|')", "b"},
    {"dbo.fnPralix_GetToken(1.6, 'a|b|c', '|')", "c"},
    {"dbo.fnPralix_GetToken(-1, 'a|b', NULL)", ""},
    {"dbo.fnPralix_GetToken(NULL, 'a|b', '|')", "NULL"},
    {"dbo.fnPralix_GetToken(0, '', '|')", ""},
    {"dbo.fnPralix_GetToken('', 'a|b', '|')", "a"},
    {"dbo.fnPralix_GetToken('x', 'a|b', '|')", "a"},
    {"dbo.fnPralix_GetToken(0, NULL, '|')", "NULL"},
    {"'[' + dbo.fnPralix_GetToken(5, 'a|b', '') + ']'", "[]"},
    {"dbo.fnPralix_GetValorLista('A=1' + CHAR(13) + CHAR(10) + 'B=2', 'b')", "2"},
    {"dbo.fnPralix_GetValorLista('[S1]' + CHAR(10) + 'x=1' + CHAR(10) + '[S2]' + CHAR(10) + 'x=2', 'X', 'def', 'S2')", "2"},
    {"dbo.fnPralix_GetValorLista('[S1]' + CHAR(10) + 'x=1', 'x', 'def', 'S3')", "def"},
    {"dbo.fnPralix_GetValorLista('x=', 'x', 'def')", "def"},
    {"dbo.fnPralix_GetValorLista('y=1', 'x')", ""},
    {"dbo.fnPralix_GetValorLista('y=1', NULL)", "NULL"},
    {"dbo.fnPralix_GetValorLista('y=1', NULL, 'd')", "d"},
    {"dbo.fnPralix_GetValorLista(NULL, 'x', 'd')", "d"},
    {"CONVERT(VARCHAR(10), dbo.fnPralix_MinDATETIME(), 103)", "30/12/1899"},
    // No delivery notes here: no operation date (SalesOperationDateTest has them).
    {"dbo.fnPralix_FechaUltimaOperacion(57, default)", "NULL"},
    {"CONVERT(VARCHAR(19), dbo.fnPralix_MergeFechaYHora('03/15/2025 23:00', '12/30/1899 10:30'), 120)", "2025-03-15 10:30:00"},
    {"dbo.fnPralix_GetSerie(1234567, 'Compras')", "12"},
    {"dbo.fnPralix_GetSerie(1999999, '')", "1"},
    {"dbo.fnPralix_GetSerie(5, 'Ventas')", "5"},
    {"dbo.fnPralix_GetSerie(99, '')", "0"},
    {"dbo.fnPralix_GetSerie('1234567', 'compras')", "12"},
    {"dbo.fnPralix_GetSerie(1234567.0, 'Compras')", "12"},
    {"dbo.fnPralix_GetSerie(NULL, '')", "NULL"},
};

} // namespace

// GoogleTest joins the engines with the TEST_P bodies when it registers the tests at start-up, so
// this line can stand before the tests it applies to.
KRM_ON_EVERY_ENGINE(ServerFunctionBodies);

// The stock calls read in two ways. StockArticulo, StockAlmacen, StockLote and StockVersion take
// the figure stored in the latest movement by date and hour: row 1 for article A'1, hence 12.5.
// fnPralix_Stock adds up quantities, with SV going out: warehouse B and batch L1 give 3 - 1 = 2,
// and the whole article 5.25 + 3 - 1 = 7.25. An empty text for warehouse, version or batch leaves
// that condition out.
TEST_P(ServerFunctionBodies, SameAnswersOverTheSameRows)
{
    // The checks in the loop are EXPECT, so one run reports every call that differs and not just
    // the first.
    for (const Call &c : calls) {
        // The expression is the whole select list, without a FROM; the calls that need a table
        // bring it in their own subquery.
        const QString got = value(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression));
        const QString expected = QString::fromUtf8(c.expected);
        bool number = false;
        // The expected text decides how the row is compared. "6.5" parses and is compared as a
        // number; "NULL", "", "[]" and "30/12/1899" do not parse and must match character by
        // character.
        const double want = expected.toDouble(&number);
        bool gotNumber = false;
        const double have = got.toDouble(&gotNumber);
        // gotNumber has to be tested first: an answer such as "NULL" or "ERR ..." leaves have at 0
        // and would otherwise pass for an expected 0. The margin of 1e-9 absorbs binary fractions,
        // for example in the sum 12.83 + 11 + 3.334 = 27.164, yet is far smaller than the third
        // decimal, the finest that the currencies here keep.
        if (number)
            EXPECT_TRUE(gotNumber && std::abs(have - want) < 1e-9) << c.expression << " gave " << got.toStdString();
        else
            EXPECT_EQ(got, expected) << c.expression;
    }
}

// Every server function of the suite is called above, so none lacks a body on an engine.
TEST_P(ServerFunctionBodies, TheTableCallsEveryFunction)
{
    // Walks the registry and not a list written here, so a newly registered function fails this
    // test until the table calls it.
    for (const server::ScalarFunction &f : server::ServerObjects::instance().functions()) {
        // The registry is shared by the whole process, so the outcome must not depend on which
        // other suites have run before; the name prefix selects the functions meant here.
        if (!f.name.startsWith(QLatin1String("fnPralix_"), Qt::CaseInsensitive))
            continue; // functions other suites register for themselves
        bool called = false;
        // The "(" belongs to the searched text: without it fnPralix_StockArticulo would also count
        // as a call of fnPralix_Stock. Case is ignored, and a call nested in GetValorLista counts
        // too, since the whole expression is searched.
        for (const Call &c : calls)
            called = called || QString::fromUtf8(c.expression).contains(QStringLiteral("dbo.") + f.name + u'(', Qt::CaseInsensitive);
        // The name is printed because a bare false would not tell which function has no call.
        EXPECT_TRUE(called) << f.name.toStdString();
    }
}

// Without a stock ledger every figure is 0, on both engines.
TEST_P(ServerFunctionBodies, StockWithoutLedgerIsZero)
{
    // Checked with ASSERT: if the table were still there, the figures below would come from its
    // rows, 12.5 for the article and 7 for warehouse B.
    ASSERT_EQ(run("DROP TABLE MOVIMTO"), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT dbo.fnPralix_StockArticulo('A''1')")).toDouble(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT dbo.fnPralix_StockAlmacen('A''1', 'B')")).toDouble(), 0);
}

// The functions read the tables of the database the session is in: after USE another
// database, its rows; back again, the first ones (cached plans follow the change).
TEST_P(ServerFunctionBodies, ReadTheCurrentDatabasesTables)
{
    // The three texts are kept in variables so that exactly the same statements run in each
    // database. That is what matters for a cached plan: a changed text could get a new plan and
    // hide one that still points at the former tables.
    const QString enviada = QStringLiteral("SELECT dbo.fnPralix_CantidadEnviadaPedido(40, 1)");
    const QString importe = QStringLiteral("SELECT dbo.fnPralix_ImportePteEnviarPedido(40, 1, 'MonedaOriginal')");
    const QString stock = QStringLiteral("SELECT dbo.fnPralix_StockArticulo('A''1')");
    // 3 + 1 delivered by notes 1 and 2. Besides checking the starting point, these three calls run
    // each statement once before the database changes, so whatever is kept from them is in place
    // when the switch comes.
    EXPECT_EQ(value(enviada), "4");
    // Delivered 4 of 10, so 6 × 2.50 = 15.00 less 10 % and 5 %, rounded to two decimals. The
    // comparison is of texts, which works because value writes numbers with up to 15 significant
    // digits and no trailing zeros.
    EXPECT_EQ(value(importe), "12.83");
    EXPECT_EQ(value(stock), "12.5");
    ASSERT_EQ(run("CREATE DATABASE OTRA"), QString());
    ASSERT_EQ(run("USE OTRA\n"
                  "CREATE TABLE PEDIDO (NumeroRegistro INT NOT NULL PRIMARY KEY, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL)\n"
                  "CREATE TABLE LPEDIDO (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
                  "  Estado VARCHAR(10) NULL, Precio FLOAT NULL, Dto1 FLOAT NULL, Dto2 FLOAT NULL, Dto3 FLOAT NULL, "
                  "  PRIMARY KEY (NumeroRegistro, Linea))\n"
                  "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, NumeroRegistro INT NULL, "
                  "  LineaRegistro SMALLINT NULL, Cantidad FLOAT NULL, PRIMARY KEY (NumeroAlbaran, Linea))\n"
                  "INSERT INTO PEDIDO VALUES (40, 1, 1)\n"
                  "INSERT INTO LPEDIDO VALUES (40, 1, 20, 'Pendiente', 3, 0, 0, 0)\n"
                  "INSERT INTO LALBARAN VALUES (1, 1, 40, 1, 9)"),
              QString());
    // The single delivery note of this database; the first database would give 4.
    EXPECT_EQ(value(enviada), "9");
    EXPECT_EQ(value(importe), "33"); // 11 × 3; no MONEDA here: two decimals
    EXPECT_EQ(value(stock), "0");    // no ledger in this database
    // Goes back to the database the fixture filled. ASSERT again, because without the switch the
    // last three checks would say nothing about returning.
    ASSERT_EQ(run("USE PRUEBA"), QString());
    // The same values as at the start: neither the rows of OTRA nor anything kept while working
    // there may have an effect. The stock call is the strictest of the three, as it has to find
    // its ledger again after an answer of 0 without one.
    EXPECT_EQ(value(enviada), "4");
    EXPECT_EQ(value(importe), "12.83");
    EXPECT_EQ(value(stock), "12.5");
}
