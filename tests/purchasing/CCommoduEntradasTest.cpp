// The goods-receipt services of the purchasing data module: totals, invoicing situation, the
// receipt's accounting entry, the stock movements of receipt and consignment lines and the
// date of a supplier invoice's last operation.
#include "EntradasPrueba.h"

#include "genew/nucleo/Geneinic.h"

namespace {

// Fixture for the receipt-level services. Its seed gives the articles and the mask different
// purchase accounts, so the account on an entry line shows where it was taken from. 'SIN' has a
// NULL account to force the fallback on the mask, and O'Neil puts a quote in an article code.
class Entradas : public ServiciosEntradas
{
protected:
    void SetUp() override
    {
        ServiciosEntradas::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here. Without this line the inserts below would run against a database that
        // may not have been prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Descripcion, Funcion) VALUES (1, 'Proveedores', 'Proveedores Varios'), "
                                "(2, 'Compras', 'Compras'), (3, 'Diferencias', 'Diferencias Cambio')"));
        // One line per concept: 4000000000 receives the credit, 6000000000 is the purchase account
        // for articles that have none, and 6680000000 takes the rounding difference. The services
        // need all three, which is why a later test removes the line of concept 2 to provoke the
        // error.
        Ejecutar(QStringLiteral("INSERT INTO LMASCARA (NumeroMascara, Linea, CodigoConcepto, CodigoCuenta) VALUES "
                                "(3, 1, 1, '4000000000'), (3, 2, 2, '6000000000'), (3, 3, 3, '6680000000')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CuentaCompras) VALUES ('A', '6000000001'), ('B', '6000000002'), "
                                "('C', '6000000003'), ('SIN', NULL), ('O''Neil', '6000000009')"));
    }

    // Receipt 1 of supplier 7, delivery note "A-1", at `cambio`, with lines (article, amount,
    // invoice).
    void Recepcion(double cambio, const QList<std::tuple<const char *, double, const char *>> &lineas, int asiento = 0)
    {
        // The receipt number is fixed at 1, so a test that calls this more than once has to empty
        // both tables first. The date puts the accounting entry in year 2026. An `asiento` of 0
        // stands for a receipt that has no entry yet.
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, NumeroAlbaran, Cambio, NumeroAsiento) "
                                "VALUES (1, '2026-03-15', 7, 'A-1', %1, %2)")
                     .arg(cambio)
                     .arg(asiento));
        int linea = 0;
        // Lines are numbered from 1 in list order, and the order of the debits depends on it. A
        // nullptr invoice is stored as NULL and "" as an empty text; the two are kept apart
        // because the invoicing test needs both. The quote of O'Neil is doubled for the SQL
        // literal.
        for (const auto &[articulo, importe, factura] : lineas)
            Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Importe, "
                                    "NumeroFactura) VALUES (1, %1, 7, '%2', %3, %4)")
                         .arg(++linea)
                         .arg(QString::fromLatin1(articulo).replace(u'\'', QLatin1String("''")))
                         .arg(importe)
                         .arg(factura ? QStringLiteral("'%1'").arg(QLatin1String(factura)) : QStringLiteral("NULL")));
    }

    // Each entry line becomes one text with its columns joined by a bar and its decimals written
    // with a comma, as in "3,33". Ordering by NumeroApunte lets the expected lists check the
    // sequence of the lines as well as their content.
    QStringList Apuntes()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroAsiento, CodigoCuenta, CodigoConcepto, CodigoContrapartida, "
                                                      "ImporteDebe, ImporteHaber FROM APUNTE ORDER BY NumeroAsiento, NumeroApunte"));
    }
};

TEST_F(Entradas, TotalesDelRegistroCeroSinSentencia)
{
    Recepcion(1, {{"A", 100.10, nullptr}, {"B", 20.05, nullptr}});
    // Recepcion leaves the currency and the percentages unset, so they are completed here before
    // the totals are asked for.
    Ejecutar(QStringLiteral("UPDATE ENTRADA SET CodigoMoneda = 1"));
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET PorcentajeIVA = 21, PorcentajeRgo = 0"));
    TTotalesRegEntrada t;
    MDCompras->CalculaTotalesRegEntrada(1, t, QString());
    // 100.10 + 20.05 = 120.15; 21 % of that is 25.2315, rounded to 25.23; the total is 120.15 +
    // 25.23 = 145.38. The comparisons are exact, so a result carrying unrounded decimals would
    // fail.
    EXPECT_EQ(t.Subtotal, 120.15);
    EXPECT_EQ(t.BaseImponible, 120.15);
    EXPECT_EQ(t.Impuestos, 25.23);
    EXPECT_EQ(t.TotalRegEntrada, 145.38);
    // Without the receipt tables any statement would fail with a message: receipt 0 runs none.
    Ejecutar(QStringLiteral("DROP TABLE LENTRADA"));
    MDCompras->CalculaTotalesRegEntrada(0, t, QString());
    // `t` still holds the totals of receipt 1, so zeros here prove that the call clears the
    // structure even though it reads nothing. The walk begins at ImporteDtoComercial and covers
    // eight doubles; the static_assert stops the build if a field is added or removed, so that the
    // loop gets adjusted with it.
    const double *campos = &t.ImporteDtoComercial;
    static_assert(sizeof(TTotalesRegEntrada) == 8 * sizeof(double));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(campos[i], 0) << i;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A line counts as invoiced only when its invoice number is neither NULL nor empty. The last case
// fixes a difference between the two services: a receipt without lines is "Pendiente" for the
// situation, yet EsEntradaFacturada answers true because no line is left to invoice.
TEST_F(Entradas, SituacionDeFacturacion)
{
    struct Caso
    {
        QList<const char *> facturas; // one per line; nullptr: NULL
        const char *situacion;
        bool facturada;
    };
    const Caso casos[] = {
        {{"F1", "F2"}, "Facturado", true},
        {{"F1", nullptr}, "ParcialmenteFacturado", false},
        {{"F1", ""}, "ParcialmenteFacturado", false},
        {{nullptr, ""}, "Pendiente", false},
        {{}, "Pendiente", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.situacion);
        // Recepcion inserts receipt 1 again on each pass, so the previous case's header and lines
        // have to go first; otherwise its lines would be counted in the next situation.
        Ejecutar(QStringLiteral("DELETE FROM ENTRADA"));
        Ejecutar(QStringLiteral("DELETE FROM LENTRADA"));
        QList<std::tuple<const char *, double, const char *>> lineas;
        for (const char *f : c.facturas) lineas.append({"A", 1, f});
        Recepcion(1, lineas);
        EXPECT_EQ(MDCompras->SituacionRegistroEntrada(1), QLatin1String(c.situacion));
        EXPECT_EQ(MDCompras->EsEntradaFacturada(1), c.facturada);
    }
}

// Lines with the same account are added together: the two of article A give 100 + 20 = 120. With
// 50 for B and 5 for SIN the credit is 175. Article C has amount 0 and produces no entry line at
// all.
TEST_F(Entradas, AsientoDelRegistroPorCuentaDeCompras)
{
    Recepcion(1, {{"A", 100, nullptr}, {"A", 20, nullptr}, {"B", 50, nullptr}, {"SIN", 5, nullptr}, {"C", 0, nullptr}});
    // The two zeros name no previous entry, so the service works from the one noted on the
    // receipt. That one is also 0 here, and a new number is assigned and written back to ENTRADA.
    ASSERT_TRUE(MDCompras->ModificarAsientoRegistroEntrada(1, 0, 0));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAsiento FROM ENTRADA")), "500001");
    EXPECT_EQ(Valor(QStringLiteral("SELECT Ejercicio, Numero, NumeroDiario, Tipo FROM ASIENTO")), "2026|500001|5|Normal");
    // One credit of the whole on the suppliers' account, then one debit per account in the
    // order the lines bring them; an article without account takes the mask's.
    EXPECT_EQ(Apuntes(), QStringList({"500001|4000000000|1|6000000000|0|175", "500001|6000000001|2|4000000000|120|0",
                                      "500001|6000000002|2|4000000000|50|0", "500001|6000000000|2|4000000000|5|0"}));
    // DISTINCT returning a single row proves that every line of the entry shares the same
    // description, document, diary and type. The description carries the supplier's delivery note,
    // while NumeroDocumento carries the receipt's own number.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT Descripcion, NumeroDocumento, NumeroDiario, Tipo FROM APUNTE")),
              QStringList({"S.Alb: A-1|1|1|Normal"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// With an inverted rate of 3 the amounts are divided: the credit is 30 / 3 = 10, but each debit is
// 10 / 3 rounded to 3.33, and three of them make 9.99. The missing 0.01 goes as a debit to the
// account of the differences concept.
TEST_F(Entradas, DiferenciaDeCambioCuadraElAsiento)
{
    CambioInvertido("SI");
    Recepcion(3, {{"A", 10, nullptr}, {"B", 10, nullptr}, {"C", 10, nullptr}});
    ASSERT_TRUE(MDCompras->ModificarAsientoRegistroEntrada(1, 0, 0));
    EXPECT_EQ(Apuntes(), QStringList({"500001|4000000000|1|6000000000|0|10", "500001|6000000001|2|4000000000|3,33|0",
                                      "500001|6000000002|2|4000000000|3,33|0", "500001|6000000003|2|4000000000|3,33|0",
                                      "500001|6680000000|3|4000000000|0,01|0"}));
    // The balance is asked of the accounting module too, so the entry is checked by the rule that
    // module applies and not only by the figures listed above.
    EXPECT_TRUE(MDContabilidad->CuadreAsientoOK(2026, 500001));
}

// The article code "OF:12/3" is a reference to order 12, sequence 3. The account is reached in two
// steps: OORDEN gives the operation code PINTAR, and CODIGOOP gives its purchase account
// 6070000000. The second line checks that an article code with a quote still finds its own
// account.
TEST_F(Entradas, OperacionExteriorTomaLaCuentaDelCodigoDeOperacion)
{
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoOperacion) VALUES (12, 3, 'PINTAR')"));
    Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, CuentaCompras) VALUES ('PINTAR', '6070000000')"));
    Recepcion(1, {{"OF:12/3", 40, nullptr}, {"O'Neil", 2, nullptr}});
    ASSERT_TRUE(MDCompras->ModificarAsientoRegistroEntrada(1, 0, 0));
    EXPECT_EQ(Apuntes(), QStringList({"500001|4000000000|1|6000000000|0|42", "500001|6070000000|2|4000000000|40|0",
                                      "500001|6000000009|2|4000000000|2|0"}));
}

// Lines whose invoice has Contabilizada = 'SI' are left out of the receipt's entry. When that
// leaves no line, the result is still true, the old entry is deleted and the receipt's number
// returns to 0.
TEST_F(Entradas, LineasEnFacturasContabilizadasNoDanAsiento)
{
    Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Contabilizada) VALUES (7, 'F1', 'SI'), (7, 'F2', 'NO')"));
    // The receipt's earlier entry goes, and none takes its place.
    Recepcion(1, {{"A", 100, "F1"}, {"B", 50, "F1"}}, 12);
    // Entry 12 has to exist as a row as well as on the receipt, so that the count of 0 below shows
    // a real deletion.
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, NumeroDiario, Tipo) VALUES (2026, 12, 5, 'Normal')"));
    ASSERT_TRUE(MDCompras->ModificarAsientoRegistroEntrada(1, 0, 0));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAsiento FROM ENTRADA")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "0");
    // A line of an invoice not yet accounted counts.
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET NumeroFactura = 'F2' WHERE Linea = 2"));
    ASSERT_TRUE(MDCompras->ModificarAsientoRegistroEntrada(1, 0, 0));
    EXPECT_EQ(Apuntes(), QStringList({"500001|4000000000|1|6000000000|0|50", "500001|6000000002|2|4000000000|50|0"}));
}

// Rewriting replaces the lines of the entry but keeps its number, 57, so that whatever refers to
// the entry stays valid.
TEST_F(Entradas, ReescribirElAsientoConservaSuNumero)
{
    Recepcion(1, {{"A", 100, nullptr}}, 57);
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, NumeroDiario, Tipo) VALUES (2026, 57, 5, 'Normal')"));
    // The old lines use account '9' and amounts of 1, which the service would not produce from
    // this receipt. One of them surviving the rewrite would be visible in the list.
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta, ImporteDebe, ImporteHaber) "
                            "VALUES (2026, 57, 1, '9', 1, 0), (2026, 57, 2, '9', 0, 1)"));
    ASSERT_TRUE(MDCompras->ModificarAsientoRegistroEntrada(1, 0, 0));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAsiento FROM ENTRADA")), "57");
    EXPECT_EQ(Apuntes(), QStringList({"57|4000000000|1|6000000000|0|100", "57|6000000001|2|4000000000|100|0"}));
    // Named by the caller after the receipt itself was deleted: only the removal.
    Ejecutar(QStringLiteral("DELETE FROM ENTRADA"));
    // With the receipt gone there is no row to read the entry from, so the caller passes its year
    // and number. The entry and its lines are removed, and the call succeeds without writing a new
    // one.
    ASSERT_TRUE(MDCompras->ModificarAsientoRegistroEntrada(1, 2026, 57));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "0");
    EXPECT_TRUE(Apuntes().isEmpty());
}

// With automatic accounting of receipts turned off the service returns true: having nothing to do
// is not a failure for the caller. No entry is created and the receipt keeps number 0.
TEST_F(Entradas, SinContabilidadAutomaticaNadaSeEscribe)
{
    Ejecutar(QStringLiteral("UPDATE PARACONT SET ContabilAutoRecepciones = 'NO'"));
    Recepcion(1, {{"A", 100, nullptr}});
    EXPECT_TRUE(MDCompras->ModificarAsientoRegistroEntrada(1, 0, 0));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAsiento FROM ENTRADA")), "0");
}

// A mask without its purchases line makes the service fail after it has already removed the old
// entry, so only undoing the unit of work can bring entry 57 back. Both passes use the same data,
// and the second one also depends on the first having restored it.
TEST_F(Entradas, MascaraIncompletaDejaLaUnidadDeTrabajoSinCambios)
{
    Recepcion(1, {{"A", 100, nullptr}}, 57);
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, NumeroDiario, Tipo) VALUES (2026, 57, 5, 'Normal')"));
    Ejecutar(QStringLiteral("DELETE FROM LMASCARA WHERE CodigoConcepto = 2"));
    // In the caller's unit of work, which the caller ends without changes, and in its own.
    for (const bool delLlamador : {true, false}) {
        SCOPED_TRACE(delLlamador);
        dialogos.clear();
        // In the first pass the caller owns the transaction, so it must be the caller who ends it
        // after the false result. In the second pass nobody opens one here, and the service has to
        // start and undo its own.
        if (delLlamador) ASSERT_TRUE(nucleo->IniciarTransaccion());
        EXPECT_FALSE(MDCompras->ModificarAsientoRegistroEntrada(1, 0, 0));
        if (delLlamador) ASSERT_TRUE(nucleo->FinalizarTransaccionSinCambiosSinConfirmar());
        // No transaction may remain open in either pass; one left behind would swallow the
        // statements that follow.
        EXPECT_FALSE(TransaccionEnCurso);
        // Comparing the whole list checks that the message appears exactly once in each pass.
        EXPECT_EQ(dialogos, QStringList({QStringLiteral("A|¡La máscara es incorrecta!. Debe definir líneas con los conceptos de "
                                                        "Proveedores Varios, Compras y Diferencias de Cambio en la máscara!")}));
        // The old entry, removed inside the unit of work, is back.
        EXPECT_EQ(Valor(QStringLiteral("SELECT Numero FROM ASIENTO")), "57");
        EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAsiento FROM ENTRADA")), "57");
    }
}

// ---- Stock movements

QString Texto(const QList<std::pair<const char *, QString>> &valores)
{
    QStringList lineas;
    // Builds the Name=value text that the movement services take, one pair per line, with CRLF
    // between lines. Nothing is escaped, so a value containing a line break would be split in two.
    for (const auto &[nombre, valor] : valores) lineas << QLatin1String(nombre) + u'=' + valor;
    return lineas.join(QStringLiteral("\r\n"));
}

class MovimientosEntrada : public ServiciosEntradas
{
protected:
    void SetUp() override
    {
        ServiciosEntradas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("TORNILLO"));
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor) VALUES (4, '2026-03-15', 7)"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo) VALUES (4, 2, 'TORNILLO')"));
    }

    // Returns the text of a valid line, 10 units at 2.5 making 25, with the given fields replaced.
    // Numbers use a decimal comma and dates put the day first. An empty value is still sent as
    // "Name=", which is not the same as omitting the field.
    QString Linea(const QList<std::pair<const char *, QString>> &cambios)
    {
        QList<std::pair<const char *, QString>> v = {
            {"CodigoArticulo", QStringLiteral("TORNILLO")}, {"Fecha", QStringLiteral("15/03/2026 0:00:00")},
            {"Hora", QStringLiteral("15/03/2026 10:30:00")}, {"CodigoProveedor", QStringLiteral("7")},
            {"CodigoAlmacenEntrada", QString()}, {"Cantidad", QStringLiteral("10")}, {"Cantidad2", QStringLiteral("2")},
            {"Precio", QStringLiteral("2,5")}, {"Importe", QStringLiteral("25")}, {"Dto1", QStringLiteral("0")},
            {"Dto2", QString()}, {"Dto3", QStringLiteral("0")}, {"Cambio", QStringLiteral("1")},
            {"NumeroRegistro", QStringLiteral("4")}, {"Linea", QStringLiteral("2")}, {"NumeroLote", QString()},
            {"FechaCaducidad", QString()}, {"Version", QString()}, {"Ubicacion", QString()}};
        // Only names already in the base list are replaced. A name that is not there is ignored
        // without notice, so a new field has to be added to the list above before a test can vary
        // it.
        for (const auto &[nombre, valor] : cambios)
            for (auto &p : v)
                if (qstrcmp(p.first, nombre) == 0) p.second = valor;
        return Texto(v);
    }
};

TEST_F(MovimientosEntrada, MovimientoDeUnaLineaDeRegistro)
{
    struct Caso
    {
        QList<std::pair<const char *, QString>> cambios;
        const char *invertido;
        const char *tipo;
        double cantidad, precio, importe;
    };
    // At an inverted rate of 4, 0.1 / 4 = 0.025 and the amount is 1 / 4 = 0.25; at a direct rate
    // the same line gives 0.1 x 4 = 0.4 and 4. The tiny price is chosen because rounding it to
    // cents would give a visibly different result. With discount 4 the price is 24 / 10 = 2.4.
    const Caso casos[] = {
        {{}, "NO", "EC", 10, 2.5, 25},
        // A return: a "SDC" movement of the quantity's absolute value.
        {{{"Cantidad", "-5"}, {"Importe", "-12,5"}}, "NO", "SDC", 5, 2.5, 12.5},
        // A discount that is not an integer reads 0: the price stays the line's at the rate.
        {{{"Dto1", "2.5"}, {"Importe", "24"}}, "NO", "EC", 10, 2.5, 24},
        // A real discount: the amount over the quantity.
        {{{"Dto1", "4"}, {"Importe", "24"}}, "NO", "EC", 10, 2.4, 24},
        // At an inverted rate of 4 the price is divided, unrounded.
        {{{"Cambio", "4"}, {"Precio", "0,1"}, {"Importe", "1"}}, "SI", "EC", 10, 0.025, 0.25},
        {{{"Cambio", "4"}, {"Precio", "0,1"}, {"Importe", "1"}}, "NO", "EC", 10, 0.4, 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(Linea(c.cambios).toStdString());
        // The setting outlives an iteration, so each case states its own instead of relying on the
        // previous one.
        CambioInvertido(c.invertido);
        const QString respuesta = MDCompras->InsertarMovimientoRegistroEntrada(Linea(c.cambios), QString());
        bool ok = false;
        // A successful answer is only the movement's number, and a rejected one is a text. The
        // conversion therefore tells them apart, and ASSERT stops here because the queries below
        // need a real number.
        const int numero = respuesta.toInt(&ok);
        ASSERT_TRUE(ok) << respuesta.toStdString();
        EXPECT_EQ(Columna(numero, QStringLiteral("TipoMovimiento")), QLatin1String(c.tipo));
        EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("Cantidad")), c.cantidad);
        EXPECT_NEAR(Cifra(numero, QStringLiteral("Precio")), c.precio, 1e-9);
        EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("Importe")), c.importe);
        EXPECT_EQ(Columna(numero, QStringLiteral("CodigoCuenta, NumeroDocumento, LineaDocumento")), "7|4|2");
        // The line keeps its movement's number.
        EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroMovimiento FROM LENTRADA WHERE NumeroRegistro = 4 AND Linea = 2")), respuesta);
    }
}

TEST_F(MovimientosEntrada, UnidadAlternativaAlmacenPorDefectoYReferencias)
{
    // An alternative purchase unit moves Cantidad2 at the amount over it.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET CantidadUdAltCompra = 'SI'"));
    // The UPDATE above goes straight to the database, so the parameter table the module holds open
    // has to be refreshed before the service can see the new value.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    // The parameter alone is not enough: the article needs an alternative unit too. The movement
    // then takes Cantidad2, 2, and the price becomes 25 / 2 = 12.5 instead of 2.5.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadAlternativaCompra = 'CJ', FactorConversionCompra = 5"));
    int numero = MDCompras->InsertarMovimientoRegistroEntrada(Linea({}), QString()).toInt();
    EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("Cantidad")), 2);
    EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("Precio")), 12.5);

    // An empty warehouse where movements need one: the default entry warehouse.
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('CENTRAL', 'Central')"));
    Parametros(QStringLiteral("ControlAlmacenes = 'SI', AlmacenEntrada = 'CENTRAL'"));
    numero = MDCompras->InsertarMovimientoRegistroEntrada(Linea({}), QString()).toInt();
    EXPECT_EQ(Columna(numero, QStringLiteral("CodigoAlmacen")), "CENTRAL");

    const int antes = FilasMovimientos();
    // These codes refer to orders and other documents, not to stocked articles. The answer is
    // empty, neither a number nor an error, and the movement count does not change.
    for (const char *referencia : {"OF:12/3", "OT:5/1", "UC:55/PINTURA", "UE:7/X"}) {
        SCOPED_TRACE(referencia);
        EXPECT_EQ(MDCompras->InsertarMovimientoRegistroEntrada(Linea({{"CodigoArticulo", QLatin1String(referencia)}}), QString()),
                  QString());
    }
    EXPECT_EQ(FilasMovimientos(), antes);
}

TEST_F(MovimientosEntrada, MovimientoRechazadoDiceElMotivo)
{
    Silenciosa();
    const QString prefijo = QStringLiteral("Error: Movimiento no registrado. Motivo: ");
    // Warehouses required and none to be had: the ledger's reason.
    Parametros(QStringLiteral("ControlAlmacenes = 'SI', AlmacenEntrada = NULL"));
    QString respuesta = MDCompras->InsertarMovimientoRegistroEntrada(Linea({}), QString());
    EXPECT_TRUE(respuesta.startsWith(prefijo)) << respuesta.toStdString();
    // Only the prefix and the presence of some reason are checked, because the wording of the
    // reason belongs to the ledger.
    EXPECT_GT(respuesta.size(), prefijo.size());
    Parametros(QStringLiteral("ControlAlmacenes = 'NO'"));
    // A quantity that is no number.
    respuesta = MDCompras->InsertarMovimientoRegistroEntrada(Linea({{"Cantidad", QStringLiteral("diez")}}), QString());
    EXPECT_EQ(respuesta, prefijo + QStringLiteral("Cantidad incorrecta: diez"));
    // The line cannot take the movement's number: no success is reported, and the movement
    // does not stay.
    const int antes = FilasMovimientos();
    Ejecutar(QStringLiteral("DROP TABLE LENTRADA"));
    // The table is recreated without NumeroMovimiento, so the failure comes when the number is
    // written back, after the movement itself was inserted. The unchanged count proves that both
    // steps form one unit of work.
    Ejecutar(QStringLiteral("CREATE TABLE LENTRADA (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL)"));
    respuesta = MDCompras->InsertarMovimientoRegistroEntrada(Linea({{"CodigoArticulo", QStringLiteral("O'Neil")}}), QString());
    EXPECT_TRUE(respuesta.startsWith(prefijo)) << respuesta.toStdString();
    EXPECT_TRUE(respuesta.contains(QLatin1String("NumeroMovimiento"))) << respuesta.toStdString();
    EXPECT_EQ(FilasMovimientos(), antes);
}

// A consignment line produces two movements: "ST" takes the goods out of CONSIGNA and "ET" brings
// them into CENTRAL. The quantity -3 is recorded as 3 in both. The answer has the form out|in|
// with an empty third part.
TEST_F(MovimientosEntrada, AlbaranDeConsignacionSaleYEntra)
{
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('CONSIGNA', 'Consigna'), ('CENTRAL', 'Central')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBACOP (NumeroAlbaran, Linea, CodigoArticulo) VALUES (30, 1, 'TORNILLO')"));
    const QString datos = Texto({{"CodigoArticulo", QStringLiteral("TORNILLO")}, {"Fecha", QStringLiteral("15/03/2026")},
                                 {"Hora", QStringLiteral("15/03/2026 9:00:00")}, {"CodigoProveedor", QStringLiteral("7")},
                                 {"CodigoAlmacenSalida", QStringLiteral("CONSIGNA")}, {"CodigoAlmacenEntrada", QStringLiteral("CENTRAL")},
                                 {"Cantidad", QStringLiteral("-3")}, {"NumeroAlbaran", QStringLiteral("30")},
                                 {"Linea", QStringLiteral("1")}, {"NumeroLote", QString()}, {"Version", QString()}});
    const QString respuesta = MDCompras->InsertarMovimientoAlbaranConsignacion(datos, QString());
    const QStringList numeros = respuesta.split(u'|');
    // ASSERT is needed because the positions read below would be out of range if the service had
    // answered with an error text.
    ASSERT_EQ(numeros.size(), 3) << respuesta.toStdString();
    EXPECT_EQ(numeros.at(2), QString());
    EXPECT_EQ(Columna(numeros.at(0).toInt(), QStringLiteral("TipoMovimiento, CodigoAlmacen, Cantidad, Precio, Importe")),
              "ST|CONSIGNA|3|0|0");
    EXPECT_EQ(Columna(numeros.at(1).toInt(), QStringLiteral("TipoMovimiento, CodigoAlmacen, Cantidad, NumeroDocumento")),
              "ET|CENTRAL|3|30");
    // Both numbers are stored on the delivery note's line, in the same order as in the answer,
    // which keeps the pair traceable from the document.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroMovimientoSalida, NumeroMovimientoEntrada FROM LALBACOP")),
              numeros.at(0) + u'|' + numeros.at(1));
    // No entry warehouse, no article: nothing.
    const int antes = FilasMovimientos();
    // The service must check everything before its first movement: here the exit warehouse is
    // valid, yet no exit may be written without its entry. The text is copied because replace
    // changes the string in place, and the "=" in the pattern limits it to the value.
    EXPECT_EQ(MDCompras->InsertarMovimientoAlbaranConsignacion(QString(datos).replace(QStringLiteral("=CENTRAL"), QStringLiteral("=")),
                                                               QString()),
              QString());
    EXPECT_EQ(MDCompras->InsertarMovimientoAlbaranConsignacion(QString(datos).replace(QStringLiteral("=TORNILLO"), QStringLiteral("=")),
                                                               QString()),
              QString());
    EXPECT_EQ(FilasMovimientos(), antes);
}

// When receipt lines carry the invoice, the latest receipt date wins: between 15 and 20 March the
// answer is 20 March, even though the invoice itself is dated 2 April.
TEST_F(Entradas, FechaUltimaOperacionDeUnaFactura)
{
    Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha) VALUES (7, 'F1', '2026-04-02'), "
                            "(7, 'O''Neil 2', '2026-05-06')"));
    Recepcion(1, {{"A", 1, "F1"}});
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor) VALUES (2, '2026-03-20', 7)"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, NumeroFactura) VALUES (2, 1, 7, 'F1')"));
    EXPECT_EQ(MDCompras->FechaUltimaOperacion(7, QStringLiteral("F1")), EncodeDate(2026, 3, 20));
    // No receipt line carries it: the invoice's own date; a quote in the number is a character.
    EXPECT_EQ(MDCompras->FechaUltimaOperacion(7, QStringLiteral("O'Neil 2")), EncodeDate(2026, 5, 6));
    // The supplier is part of the key. F1 exists for supplier 7 but not for 8, and the answer for
    // an unknown invoice is date 0, without any message.
    EXPECT_EQ(MDCompras->FechaUltimaOperacion(8, QStringLiteral("F1")), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
