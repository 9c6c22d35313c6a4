// VAT and surcharge rates of sale, purchase and freight lines under the series' and the
// partners' VAT modes, commissions and the issuing warehouse.
#include "AlmamoduPreciosPrueba.h"

namespace {

// Checks the VAT and surcharge percentages, the commissions and the issuing warehouse that
// Modulo() returns against rows written to the database beforehand. SetUp adds customers and
// suppliers under different VAT modes, and articles whose VAT types include one with no rate. The
// rate tests then run tables of cases: the series' mode, where it names one, takes the place of
// the partner's, and the article's type picks the percentage. The remaining tests change agents,
// articles or settings between calls, so the order of their statements matters.
class Impuestos : public ModuloPrecios
{
protected:
    void SetUp() override
    {
        ModuloPrecios::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Tarifa matters to the commission test: customer 1's 3 and customer 2's 1 each pick the
        // COMISION row with that number.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, ModalidadIVA, Tarifa) VALUES (1, 'Normal+Rgo', 3), (2, 'Normal', 1), "
                                "(3, 'Sin IVA', 1), (4, 'Alternativo+Rgo', 1), (5, 'IVA Incluido', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, ModalidadIVA) VALUES (5, 'Normal'), (6, 'Normal+Rgo'), "
                                "(7, 'Alternativo+Rgo')"));
        // T3 has different normal and alternative types (4% and 10%), so a result shows which one
        // was used. The doubled quote stores the code O'K.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, TipoIVA, TipoIVAAlternativo) VALUES ('T3', 3, 2), ('T9', 9, -1), "
                                "('T0', 0, 0), ('O''K', 3, 3)"));
    }
};

// Customer 1 (Normal+Rgo) buys T3 at 4 and 0.5; the series Normal drops the surcharge to 0, while
// S/Cuenta leaves the customer's mode in force. Customer 99 has no row, so the rate is 0 until the
// series supplies a mode.
TEST_F(Impuestos, IVAYRecargoDeVenta)
{
    // NADA has no article row and is charged 21%, or 10% under an alternative mode. IVA Incluido
    // gives 4 when the series carries it but 0 when customer 5 does. Mode names are
    // case-sensitive: the series "normal" yields 0, yet still displaces customer 1's own mode.
    struct Caso {
        int cliente;
        const char *articulo, *serie;
        double iva, rgo;
    } casos[] = {
        {1, "T3", "", 4, 0.5},            {1, "T3", "Normal", 4, 0},         {1, "T3", "S/Cuenta", 4, 0.5},
        {99, "T3", "", 0, 0},             {99, "T3", "Normal", 4, 0},        {1, "NADA", "", 21, 5.2},
        {4, "NADA", "", 10, 1.4},         {4, "T3", "", 10, 1.4},            {1, "T0", "", 0, 0},
        {1, "T9", "", 0, 0},              {4, "T9", "", 0, 0},               {2, "T3", "IVA Incluido", 4, 0},
        {5, "T3", "", 0, 0},              {3, "T3", "", 0, 0},               {1, "T3", "normal", 0, 0},
        {1, "O'K", "Alternativo+Rgo", 4, 0.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.cliente << " " << c.articulo << " '" << c.serie << "'");
        const QString articulo = QString::fromUtf8(c.articulo), serie = QString::fromUtf8(c.serie);
        EXPECT_DOUBLE_EQ(Modulo().PorcentajeIVAVenta(c.cliente, articulo, serie), c.iva);
        EXPECT_DOUBLE_EQ(Modulo().PorcentajeRgoVenta(c.cliente, articulo, serie), c.rgo);
    }
}

// Codes starting with OF:, UC: or UE: have no article row and take 21%, or 10% for supplier 7's
// alternative mode. Under the series IVA Incluido such a line gets 0, whereas the article T3 keeps
// its 4.
TEST_F(Impuestos, IVAYRecargoDeCompra)
{
    struct Caso {
        int proveedor;
        const char *articulo, *serie;
        double iva, rgo;
    } casos[] = {
        {5, "OF:12/1", "", 21, 0},        {5, "OF:12/1", "IVA Incluido", 0, 0}, {6, "OF:12/1", "", 21, 5.2},
        {7, "UC:3/1", "", 10, 1.4},       {99, "UE:3/1", "Normal", 21, 0},     {6, "T3", "", 4, 0.5},
        {99, "T3", "", 0, 0},             {5, "T3", "IVA Incluido", 4, 0},     {7, "T3", "", 10, 1.4},
        {6, "T9", "", 0, 0},              {6, "NADA", "", 21, 5.2},            {99, "T3", "Normal+Rgo", 4, 0.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.proveedor << " " << c.articulo << " '" << c.serie << "'");
        const QString articulo = QString::fromUtf8(c.articulo), serie = QString::fromUtf8(c.serie);
        EXPECT_DOUBLE_EQ(Modulo().PorcentajeIVACompra(c.proveedor, articulo, serie), c.iva);
        EXPECT_DOUBLE_EQ(Modulo().PorcentajeRgoCompra(c.proveedor, articulo, serie), c.rgo);
    }
}

// No article is involved, so only the mode varies. The series IVA Incluido overrides customer 3's
// Sin IVA and gives 10, but customer 5's own IVA Incluido gives 0.
TEST_F(Impuestos, IVAYRecargoDePortes)
{
    // Freight carries VAT type 2 (10%, surcharge 1.4%).
    struct Caso {
        int cliente;
        const char *serie;
        double iva, rgo;
    } casos[] = {{1, "", 10, 1.4}, {2, "", 10, 0}, {3, "", 0, 0}, {3, "IVA Incluido", 10, 0},
                 {5, "", 0, 0},    {99, "", 0, 0}, {99, "Alternativo+Rgo", 10, 1.4}, {1, "Sin IVA", 0, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.cliente << " '" << c.serie << "'");
        EXPECT_DOUBLE_EQ(Modulo().PorcentajeIVAPortes(c.cliente, QString::fromUtf8(c.serie)), c.iva);
        EXPECT_DOUBLE_EQ(Modulo().PorcentajeRgoPortes(c.cliente, QString::fromUtf8(c.serie)), c.rgo);
    }
    // A freight type without an entry in the rate tables has no rate.
    General(QStringLiteral("TipoIVAPortesVenta = 9"));
    // A null series acts like the empty one above, which gave customer 1 rates of 10 and 1.4, so
    // the 0 comes from type 9 alone.
    EXPECT_DOUBLE_EQ(Modulo().PorcentajeIVAPortes(1, QString()), 0);
    EXPECT_DOUBLE_EQ(Modulo().PorcentajeRgoPortes(1, QString()), 0);
}

TEST_F(Impuestos, ComisionDelAgente)
{
    Ejecutar(QStringLiteral("INSERT INTO AGENTE (Codigo, Nombre) VALUES (1, 'Ana')"));
    Ejecutar(QStringLiteral("INSERT INTO COMISION (CodigoAgente, NumeroComision, Comision) VALUES (1, 3, 7.5), (1, 1, 2)"));
    const TDateTime fecha = EncodeDate(2026, 6, 15);
    // Customer 1's Tarifa 3 leads to agent 1's commission number 3, which is 7.5. Agent 2 has no
    // rows and earns 0.
    EXPECT_DOUBLE_EQ(Modulo().ComisionVenta(1, 1, QStringLiteral("T3"), 10, fecha), 7.5);
    EXPECT_DOUBLE_EQ(Modulo().ComisionVenta(2, 1, QStringLiteral("T3"), 10, fecha), 2);
    EXPECT_DOUBLE_EQ(Modulo().ComisionVenta(1, 2, QStringLiteral("T3"), 10, fecha), 0);
    // A range commission of 5 wins; one of 0 leaves the table's.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTR (CodigoCliente, CodigoArticulo, Linea, DesdeFecha, HastaFecha, DesdeCantidad, "
                            "HastaCantidad, Comision) VALUES (1, 'T3', 1, '01/01/2026', '12/31/2026', 0, 100, 5), "
                            "(1, 'O''K', 1, '01/01/2026', '12/31/2026', 0, 100, 0)"));
    EXPECT_DOUBLE_EQ(Modulo().ComisionVenta(1, 1, QStringLiteral("T3"), 10, fecha), 5);
    EXPECT_DOUBLE_EQ(Modulo().ComisionVenta(1, 1, QStringLiteral("O'K"), 10, fecha), 7.5);
    // A quantity of 200 lies outside the 0 to 100 range, so the 5 no longer applies and the
    // table's 7.5 returns.
    EXPECT_DOUBLE_EQ(Modulo().ComisionVenta(1, 1, QStringLiteral("T3"), 200, fecha), 7.5);
}

TEST_F(Impuestos, TipoDeComision)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TipoComision = 'Importe' WHERE Codigo = 'O''K'"));
    EXPECT_EQ(Modulo().TipoComisionVenta(QStringLiteral("O'K")), QStringLiteral("Importe"));
    // T3 has no type of its own and gets Porcentaje, until the general setting below replaces that
    // default.
    EXPECT_EQ(Modulo().TipoComisionVenta(QStringLiteral("T3")), QStringLiteral("Porcentaje"));
    General(QStringLiteral("TipoComision = 'Por Unidad'"));
    EXPECT_EQ(Modulo().TipoComisionVenta(QStringLiteral("T3")), QStringLiteral("Por Unidad"));
}

TEST_F(Impuestos, AlmacenDeSalida)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoAlmacen = 'A2' WHERE Codigo = 'T3'"));
    Parametros(QStringLiteral("ControlAlmacenes = 'NO', AlmacenSalida = 'GEN'"));
    // With warehouse control off the result is empty, although both the article and the settings
    // name a warehouse.
    EXPECT_EQ(Modulo().CodigoAlmacenSalida(0, QStringLiteral("T3")), QString());
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    EXPECT_EQ(Modulo().CodigoAlmacenSalida(0, QStringLiteral("T3")), QStringLiteral("A2"));
    // AlmacenSalida keeps the GEN set earlier; it serves articles without a warehouse of their own
    // and codes with no article.
    EXPECT_EQ(Modulo().CodigoAlmacenSalida(0, QStringLiteral("T0")), QStringLiteral("GEN"));
    EXPECT_EQ(Modulo().CodigoAlmacenSalida(0, QStringLiteral("NADA")), QStringLiteral("GEN"));
}

} // namespace
