// Line amounts in a document's currency, whole-unit currencies and the resolution of a typed
// code into the article code, through the article's codes and the customer's and supplier's own.
#include "AlmamoduPrueba.h"

#include "warehouse/AlmamoduSQL.h"

#include "genew/nucleo/Geneinic.h"

namespace {

// Checks how line amounts are rounded per currency, how a typed code becomes an article code,
// which colour a degree of progress gets, and how failed SQL reads differ from values that merely
// mention errors. SetUp creates the partner tables and four currencies with different decimals,
// and each test adds the articles and partner codes it needs. Tests without a given partner
// replace the kernel's search hooks with lambdas that return a prepared choice and log the table
// searched. Those lambdas refer to locals of the test body, so TearDown has to clear them.
class Importes : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        // GoogleTest carries on here after a skip or fatal failure in the base SetUp, when nucleo
        // may not be usable.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"CLIEARTI", "PROVARTI", "PROVEEDR"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        // Decimals are what these rows vary: 2, 0, 3 and NULL. The exchange rates do not enter the
        // amounts, as 3 × 1.235 in currency 2 gives 4 with no conversion.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Cambio, Decimales) VALUES "
                                "(1, 'Euros', 1, 2), (2, 'Pesetas', 166.386, 0), (3, 'Dinares', 0.3, 3), (4, 'Sin', 1, NULL)"));
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, so nucleo can be null. The hooks go
        // before the base TearDown because the locals they captured by reference no longer exist.
        if (nucleo) {
            nucleo->BuscarRegistro = nullptr;
            nucleo->BuscarRegistroConFiltro = nullptr;
        }
        ModuloAlmacen::TearDown();
    }
};

// The amount is rounded after the product and again after each discount, which shows most with
// whole units: 3.705 → 4, × 0.9 = 3.6 → 4, × 0.95 = 3.8 → 4. Rounding only at the end would turn
// 3.168 into 3.
TEST_F(Importes, ImporteDeLineaRedondeaTrasCadaPaso)
{
    struct Caso {
        // Discounts are percentages taken in sequence, each from the rounded result of the one
        // before, not added together: 50, 50 and 50 on 5 leave 0.63.
        double cantidad, precio, dto1, dto2, dto3;
        int moneda;
        double importe;
    } casos[] = {
        {3, 1.235, 0, 0, 0, 1, 3.71},         // 3.705: the half goes up
        {3, 1.235, 10, 0, 0, 1, 3.34},        // 3.71 × 0.9 = 3.339
        {3, 1.235, 10, 5, 0, 1, 3.17},        // 3.34 × 0.95 = 3.173
        {3, 1.235, 10, 5, 0, 1, 3.17},        // a third discount of 0 changes nothing
        {10, 12.345, 10, 5, 0, 1, 105.55},    // 123.45, 111.11, 105.5545
        {-3, 1.235, 0, 0, 0, 1, -3.71},       // halves away from zero
        {3, 1.235, 10, 5, 0, 2, 4},           // whole units: 3.705 → 4, 3.6 → 4, 3.8 → 4
        {7, 1.5, 0, 0, 0, 2, 11},             // 10.5 → 11
        {1, 1.0005, 0, 0, 0, 3, 1.001},       // three decimals
        {2, 2.5, 50, 50, 50, 1, 0.63},        // 5, 2.5, 1.25, 0.625 → 0.63
        {10, 12.345, 10, 5, 0, 77, 105.55},   // no such currency: the base currency's 2 decimals
        {10, 12.345, 10, 5, 0, 0, 105.55},    // a supplier without currency
        {3, 1.235, 0, 0, 0, 4, 4},            // the currency's row says no decimals
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.cantidad << " x " << c.precio << " moneda " << c.moneda);
        EXPECT_DOUBLE_EQ(Modulo().CalculaImporteLinea(c.cantidad, c.precio, c.dto1, c.dto2, c.dto3, c.moneda), c.importe);
    }
}

// True means amounts go to whole units, so the answers must agree with the amounts above: currency
// 4 rounds 3.705 to 4 there, and an unknown currency keeps 2 decimals.
TEST_F(Importes, MonedaSinDecimalesTieneRedondeo)
{
    EXPECT_FALSE(Modulo().TieneRedondeo(1));
    EXPECT_TRUE(Modulo().TieneRedondeo(2));
    EXPECT_FALSE(Modulo().TieneRedondeo(3));
    // No decimals recorded: whole units; no such currency: the base currency's decimals.
    EXPECT_TRUE(Modulo().TieneRedondeo(4));
    EXPECT_FALSE(Modulo().TieneRedondeo(99));
    EXPECT_FALSE(Modulo().TieneRedondeo(0));
}

// The text is compared with the article's Codigo, CodigoAlternativo, CodigoEAN and NumeroPlano,
// and whichever matches, the output is Codigo. An empty text finds nothing, even though B'2 has
// two columns set to NULL.
TEST_F(Importes, CodigoDeArticuloPorCualquieraDeSusCodigos)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoAlternativo, CodigoEAN, NumeroPlano) VALUES "
                            "('A1', 'ALT-1', '8400000000017', 'PL-1'), ('B''2', 'O''Neil', NULL, NULL)"));
    struct Caso {
        const char *texto;
        bool existe;
        const char *articulo;
    } casos[] = {
        {"A1", true, "A1"},   {"ALT-1", true, "A1"}, {"8400000000017", true, "A1"}, {"PL-1", true, "A1"},
        {"B'2", true, "B'2"}, {"O'Neil", true, "B'2"}, {"nada", false, ""},          {"", false, ""},
        {"' OR 1=1 --", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // Starting from a non-empty text proves that a failed lookup clears the output rather than
        // leaving the caller's old value.
        QString articulo = QStringLiteral("previo");
        EXPECT_EQ(Modulo().ExisteCodigoArticulo(QString::fromUtf8(c.texto), articulo), c.existe);
        EXPECT_EQ(articulo, QString::fromUtf8(c.articulo));
    }
}

// The partner's own codes are tried first and the article's codes second. XY therefore means X for
// customer 7, but article XY for customer 9, who has no code of that name.
TEST_F(Importes, CodigoPropioDelClienteAntesQueElDelArticulo)
{
    // "XY" is customer 7's own code of X and the code of article XY.
    Articulo(QStringLiteral("X"));
    Articulo(QStringLiteral("XY"));
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo) VALUES "
                            "(7, 'X', 'XY'), (8, 'X', 'Q''1')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (5, 'X', 'XY')"));
    // A partner's code counts for that partner only: Q'1 resolves for customer 8 and fails for
    // customer 7. With a customer given, an empty text is simply not found; no search is opened
    // for it.
    struct Caso {
        int socio;
        const char *texto;
        bool existe;
        const char *articulo;
    } clientes[] = {{7, "XY", true, "X"}, {9, "XY", true, "XY"}, {7, "X", true, "X"},
                    {8, "Q'1", true, "X"}, {7, "Q'1", false, ""}, {7, "", false, ""}};
    for (const Caso &c : clientes) {
        SCOPED_TRACE(testing::Message() << "cliente " << c.socio << " " << c.texto);
        QString articulo = QStringLiteral("previo");
        EXPECT_EQ(Modulo().ExisteCodigoClienteArticulo(c.socio, QString::fromUtf8(c.texto), articulo), c.existe);
        EXPECT_EQ(articulo, QString::fromUtf8(c.articulo));
    }
    QString articulo;
    EXPECT_TRUE(Modulo().ExisteCodigoProveedorArticulo(5, QStringLiteral("XY"), articulo));
    EXPECT_EQ(articulo, QStringLiteral("X"));
    // Supplier 6 has no PROVARTI row, so the lookup falls back to the article whose code is XY.
    EXPECT_TRUE(Modulo().ExisteCodigoProveedorArticulo(6, QStringLiteral("XY"), articulo));
    EXPECT_EQ(articulo, QStringLiteral("XY"));
}

// A partner number of 0 makes the module ask for the partner through the kernel's search, and an
// empty code makes it ask for the article as well.
TEST_F(Importes, SinSocioSeEligeEnLaBusqueda)
{
    Articulo(QStringLiteral("X"));
    Articulo(QStringLiteral("XY"));
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo) VALUES (7, 'X', 'XY')"));
    QStringList busquedas;
    // The lambda captures this by reference, so later assignments change what the next search
    // returns. An array holds the key of the chosen row, and null stands for a cancelled search.
    Variant cliente = Variant::fromArray({Variant(7)});
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        busquedas << tabla;
        return cliente;
    };
    // The key has two parts, customer and article; the result is taken from the second.
    Variant especificacion = Variant::fromArray({Variant(7), Variant(QStringLiteral("X"))});
    nucleo->BuscarRegistroConFiltro = [&](const QString &tabla, int, const QString &filtro, const QString &) {
        busquedas << tabla + u' ' + filtro;
        return especificacion;
    };
    QString articulo;
    // The customer chosen, then the typed code resolved through its codes.
    EXPECT_TRUE(Modulo().ExisteCodigoClienteArticulo(0, QStringLiteral("XY"), articulo));
    EXPECT_EQ(articulo, QStringLiteral("X"));
    // No code: the article chosen among the customer's agreements.
    EXPECT_TRUE(Modulo().ExisteCodigoClienteArticulo(0, QString(), articulo));
    EXPECT_EQ(articulo, QStringLiteral("X"));
    // Cancelling the article search differs from cancelling the customer search: the call still
    // returns true, with an empty article.
    especificacion = Variant::null();
    EXPECT_TRUE(Modulo().ExisteCodigoClienteArticulo(0, QString(), articulo));
    EXPECT_EQ(articulo, QString());
    // The log shows that a typed code needs the customer search alone, while each call without a
    // code adds a search of CLIEARTI filtered by the customer just chosen.
    EXPECT_EQ(busquedas, (QStringList{QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"),
                                      QStringLiteral("CLIEARTI CodigoCliente=7"), QStringLiteral("CLIENTE"),
                                      QStringLiteral("CLIEARTI CodigoCliente=7")}));
    // The search cancelled.
    cliente = Variant::null();
    articulo = QStringLiteral("previo");
    EXPECT_FALSE(Modulo().ExisteCodigoClienteArticulo(0, QStringLiteral("XY"), articulo));
    EXPECT_EQ(articulo, QString());
    busquedas.clear();
    cliente = Variant::fromArray({Variant(5)});
    // Supplier 5 has no codes of its own in this test, so XY is found as an article code.
    EXPECT_TRUE(Modulo().ExisteCodigoProveedorArticulo(0, QStringLiteral("XY"), articulo));
    EXPECT_EQ(busquedas, QStringList{QStringLiteral("PROVEEDR")});
}

} // namespace

namespace {

// An empty degree and one outside 0 to 3 both take the colour of degree 0. Expected values pass
// through the same GetBetterColor, so the test holds under any visual style.
TEST_F(Importes, ColorDelGradoDeAvance)
{
    // Each degree's palette colour, adapted by the kernel to the visual style.
    const std::pair<const char *, int> casos[] = {{"0", 0x008000}, {"1", 0xFF0000}, {"2", 0xFF00FF},
                                                  {"3", 0x0000FF}, {"", 0x008000},  {"9", 0x008000}};
    for (const auto &[grado, color] : casos)
        EXPECT_EQ(Modulo().ColorGradoAvance(QString::fromLatin1(grado)), nucleo->GetBetterColor(color)) << grado;
}

} // namespace

// What a column holds is a value whatever its words: only the SQL service's report of a
// failure makes a read a failed one.
TEST_F(Importes, UnValorQueHablaDeErroresEsUnValor)
{
    // Each of these columns holds a word that also occurs in error messages, so code that judged a
    // reply by its text would take these values for failures.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo, UnidadMedida, UnidadAlternativaCompra, "
                            "TipoComision) VALUES ('Errores1', 'Detector de Errores', 'Error. Alt', 'Error', 'kg', "
                            "'Error. propio')"));
    // "Error" is the article's unit of measure, not one of its codes, so the lookup finds nothing.
    struct Caso {
        const char *texto, *articulo;
    } casos[] = {{"Errores1", "Errores1"}, {"Error. Alt", "Errores1"}, {"Error", ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        QString articulo;
        EXPECT_EQ(Modulo().ExisteCodigoArticulo(QString::fromUtf8(c.texto), articulo), *c.articulo != 0);
        EXPECT_EQ(articulo, QString::fromUtf8(c.articulo));
    }
    QString medida, compra, venta;
    Modulo().TextosUnidades(QStringLiteral("Errores1"), medida, compra, venta);
    EXPECT_EQ(medida, QStringLiteral("Error"));
    EXPECT_EQ(compra, QStringLiteral("kg"));
    EXPECT_EQ(Modulo().TipoComisionVenta(QStringLiteral("Errores1")), QStringLiteral("Error. propio"));
    EXPECT_EQ(almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = 'Errores1'")),
              QStringLiteral("Detector de Errores"));
    // The selected text reads like an error message, yet EsFallo must be false and the first row
    // must come back unchanged.
    const almacen::Respuesta valor = almacen::Ejecutar(QStringLiteral("SELECT 'Error. No es posible ejecutar'"));
    EXPECT_FALSE(almacen::EsFallo(valor));
    EXPECT_EQ(valor.PrimeraFila(), QStringLiteral("Error. No es posible ejecutar"));
    // Checked before the deliberately failing reads below, so it covers only the successful ones:
    // none of them may have opened a dialog.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // A read that fails is a failure, and reads as no value.
    const almacen::Respuesta fallo = almacen::Ejecutar(QStringLiteral("SELECT NoExiste FROM ARTICULO"), QStringLiteral("Silenciosa"));
    EXPECT_TRUE(almacen::EsFallo(fallo));
    // The failure's text begins with "Error" just as the valid value above did, so only EsFallo
    // tells the two apart.
    EXPECT_TRUE(fallo.texto.startsWith(QLatin1String("Error"))) << fallo.texto.toStdString();
    EXPECT_EQ(fallo.PrimeraFila(), QString());
    // PrimerValor gives an empty text on failure, the same as for an empty value; a caller who
    // must know the difference needs Ejecutar and EsFallo.
    EXPECT_EQ(almacen::PrimerValor(QStringLiteral("SELECT NoExiste FROM ARTICULO")), QString());
}
