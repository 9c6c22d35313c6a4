// Currencies: the MONEDA look-ups, amounts at a rate, the decimals of prices, debit and credit
// amount texts and amounts in words, for a company whose base currency has 2 decimals.
#include "tests/genew/GenemoduFixture.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <limits>

namespace {

// Sets up company 1 with five currencies and a module that reads them. The base fixture already
// supplies a module without company, as MonedasSinEmpresa shows, so this one replaces it once the
// tables are filled.
class Monedas : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        general.Execute(QStringLiteral("CREATE TABLE EMPRESA (Codigo INT NOT NULL, Nombre VARCHAR(60) NULL, "
                                       "CONSTRAINT EMPRESA_Clave1 PRIMARY KEY (Codigo))"));
        general.Execute(QStringLiteral("INSERT INTO EMPRESA VALUES (1, 'Primera')"));
        CrearTablaParamGenerales(database);
        // Rates multiply at the start because TipoCambioInvertido is "NO". The third mask is
        // stored as "#,##0.00" under index 3, without the name "Importe" that follows the blank.
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, TipoCambioInvertido, PlantillaNumericaExt) "
                                "VALUES (1, 1, 'NO', 'PlantillaNumerica3=#,##0.00 Importe')"));
        CrearTablaSegunDefinicion(database, QStringLiteral("MONEDA"));
        // Currency 1 is the base. Currency 4 exists but has NULL in all other columns, which must
        // be told apart from a code that is not there; currency 5 is a second euro, abbreviated
        // with the symbol.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES "
                                "(1, 'Euros', 'EUR', 1, 2), (2, 'Pesetas', 'PTA', 166.386, 0), "
                                "(3, 'Dólares', 'USD', 1.1, 2), (4, NULL, NULL, NULL, NULL), (5, 'Euro', '€', 1, 2)"));
        Ejecutar(QStringLiteral("CREATE TABLE OPERARIO (Codigo INT NOT NULL, CodigoUsuario INT NULL, "
                                "CONSTRAINT OPERARIO_Clave1 PRIMARY KEY (Codigo))"));
        // The company's module: parameters, masks and base currency read at its creation.
        CodigoEmpresaActual = 1;
        // The new module is constructed before the assignment destroys the base fixture's one, so
        // the global ModuloDatos has to be pointed at the new object afterwards.
        modulo = std::make_unique<TModuloDatos>();
        modulo->ModuloDatosCreate(modulo.get());
        ModuloDatos = modulo.get();
        // A fatal failure in SetUp keeps the test body from running, so no test works with closed
        // parameters or without the 2 base decimals its figures rely on.
        ASSERT_TRUE(modulo->ParamGenerales->Active());
        ASSERT_EQ(DecimalesMonedaBase, 2);
        // The shared number formatting reads the masks through the kernel's value reader.
        nucleo.valores.insert(QStringLiteral("PlantillasNumericas[3]"), ValorKernelPorNombre(QStringLiteral("PlantillasNumericas[3]")));
    }

    void TearDown() override
    {
        modulo.reset();
        ModuloDatos = nullptr;
        // These globals outlive the fixture object. Left as they are, they would carry this
        // company's settings into the next test of the process: MonedasSinEmpresa, for one,
        // expects 0 decimals for a currency it cannot find, where this company gives 2.
        CodigoEmpresaActual = 0;
        DecimalesMonedaBase = 0;
        for (QString &m : PlantillasNumericas) m.clear();
        for (QStringList &l : ListasPlantillas) l.clear();
        GenemoduFixture::TearDown();
    }

    // Changes a column of the general parameters and posts it, as the parameters form does.
    void Parametro(const QString &campo, const QString &valor)
    {
        TKRMTable *p = modulo->ParamGenerales;
        p->Edit();
        // A null QString clears the column to NULL, whereas an empty string that is not null goes
        // through SetAsString. The cases with "" and the one with QString() therefore take
        // different branches.
        if (valor.isNull()) p->FieldByName(campo)->Clear();
        else p->FieldByName(campo)->SetAsString(valor);
        p->Post();
    }
};

TEST_F(Monedas, LookUpsReadTheRowOrNothing)
{
    struct Caso
    {
        int codigo;
        int decimales;
        double cambio;
        const char *abreviatura, *descripcion;
    };
    // A row that exists with NULL decimals gives 0, while a code with no row gives the base
    // currency's 2. The codes at the end check that zero, negative and out-of-range values end in
    // the same plain "not found" result, without a dialog.
    const Caso casos[] = {
        {2, 0, 166.386, "PTA", "Pesetas"},
        {3, 2, 1.1, "USD", "Dólares"},
        {4, 0, 0, "", ""}, // NULL columns
        // No such currency: the base currency's decimals, no rate, no texts.
        {99, 2, 0, "", ""},
        {0, 2, 0, "", ""},
        {-1, 2, 0, "", ""},
        {70000, 2, 0, "", ""}, // beyond the small integers of MONEDA.Codigo
        {std::numeric_limits<int>::min(), 2, 0, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(modulo->DecimalesMoneda(c.codigo), c.decimales);
        EXPECT_DOUBLE_EQ(modulo->CambioMoneda(c.codigo), c.cambio);
        EXPECT_EQ(modulo->AbreviaturaMoneda(c.codigo), QString::fromUtf8(c.abreviatura));
        EXPECT_EQ(modulo->DescripcionMoneda(c.codigo), QString::fromUtf8(c.descripcion));
    }
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(Monedas, LookUpsLeaveACurrencyBeingEditedAlone)
{
    TKRMTable *moneda = modulo->Moneda;
    // This is the module's own table, not a copy. A look-up that moved its cursor would post or
    // lose the change begun here.
    ASSERT_TRUE(moneda->FindKey({Variant(1)}));
    moneda->Edit();
    moneda->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Cambiada"));

    EXPECT_EQ(modulo->DescripcionMoneda(2), QStringLiteral("Pesetas"));
    // Asks for the very row being edited: the answer is the stored text, not the pending
    // "Cambiada".
    EXPECT_EQ(modulo->DescripcionMoneda(1), QStringLiteral("Euros"));
    EXPECT_EQ(moneda->State(), TDataSetState::dsEdit);
    EXPECT_EQ(moneda->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Cambiada"));
    moneda->Cancel();
    // Cancel has dropped the pending text, so "Cambiada" could be in the database only if one of
    // the look-ups had posted it.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Descripcion FROM MONEDA WHERE Codigo = 1"),
                                                 QStringLiteral("Database"), QString()),
              QStringLiteral("Euros"));
}

// The currency table stays open between look-ups: what another connection changes, adds or
// deletes in MONEDA shows in the next look-up.
TEST_F(Monedas, LookUpsFollowWhatAnotherConnectionChanges)
{
    EXPECT_EQ(modulo->DecimalesMoneda(3), 2);
    EXPECT_EQ(modulo->DecimalesMoneda(2), 0);
    // Asked before the row exists, so that a remembered "not found" would show up as a failure
    // after the insert.
    EXPECT_EQ(modulo->DescripcionMoneda(6), QString());
    TKRMDatabase otra;
    // A separate connection to the same data: the module's table takes no part in these changes
    // and has to notice them by itself.
    Conectar(otra, QStringLiteral("Otra"), QStringLiteral("EMP1"), QStringLiteral("SRV_") + dir.path());
    otra.Execute(QStringLiteral("UPDATE MONEDA SET Decimales = 3, Cambio = 1.25, Abreviatura = 'USX' WHERE Codigo = 3"));
    otra.Execute(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) "
                                "VALUES (6, 'Libras', 'GBP', 0.86, 2)"));
    otra.Execute(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 2"));

    EXPECT_EQ(modulo->DecimalesMoneda(3), 3);
    EXPECT_DOUBLE_EQ(modulo->CambioMoneda(3), 1.25);
    EXPECT_EQ(modulo->AbreviaturaMoneda(3), QStringLiteral("USX"));
    EXPECT_EQ(modulo->DescripcionMoneda(6), QStringLiteral("Libras"));
    EXPECT_DOUBLE_EQ(modulo->CambioMoneda(6), 0.86);
    EXPECT_EQ(modulo->DecimalesMoneda(2), 2); // gone: the base currency's decimals
    EXPECT_TRUE(Dialogos().isEmpty());
    // True means that the currency does not exist: 2 has just been deleted, 3 is still there.
    EXPECT_TRUE(modulo->AvisarMonedaInexistente(2));
    EXPECT_FALSE(modulo->AvisarMonedaInexistente(3));
}

// The module of a program without company: MONEDA and the parameters are not open.
using MonedasSinEmpresa = GenemoduFixture;

TEST_F(MonedasSinEmpresa, NothingIsFoundAndRatesMultiply)
{
    ASSERT_FALSE(modulo->ParamGenerales->Active());
    // With no company there is no base currency either, so the fallback is 0 decimals.
    // DecimalesPrecio below keeps its own minimum of 2 regardless.
    EXPECT_EQ(modulo->DecimalesMoneda(2), 0);
    EXPECT_EQ(modulo->CambioMoneda(2), 0);
    EXPECT_EQ(modulo->AbreviaturaMoneda(2), QString());
    EXPECT_EQ(modulo->DescripcionMoneda(2), QString());
    EXPECT_EQ(modulo->DecimalesPrecio(), 2);
    // Without parameters to state a convention the rate multiplies: 100 * 1.2 = 120.
    EXPECT_DOUBLE_EQ(modulo->ValorAlCambio(100, 1.2, QStringLiteral("DecimalesMoneda=2")), 120);
    // Code 3 is the dollar in the other fixture; here no currency can be read, so the words fall
    // back to euros.
    EXPECT_EQ(modulo->ImporteEnLetrasConMoneda(2, 3), QStringLiteral("DOS EUROS"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

// One conversion: invertido is posted to TipoCambioInvertido before the call, and opciones is
// passed on as it stands. "SI" divides by the rate, while "NO" and the empty text multiply.
struct CasoCambio
{
    double valor, cambio;
    const char *opciones;
    const char *invertido;
    double esperado;
};

// Adds the parameter to the company fixture. SetUp runs anew for each case, so a posted convention
// does not reach the next one.
class ValorAlCambioCasos : public Monedas, public ::testing::WithParamInterface<CasoCambio>
{
};

TEST_P(ValorAlCambioCasos, ConvierteConElConvenioDeLaEmpresa)
{
    const CasoCambio &c = GetParam();
    Parametro(QStringLiteral("TipoCambioInvertido"), QString::fromLatin1(c.invertido));
    EXPECT_DOUBLE_EQ(modulo->ValorAlCambio(c.valor, c.cambio, QString::fromLatin1(c.opciones)), c.esperado)
        << c.valor << " " << c.cambio << " " << c.opciones << " " << c.invertido;
}

INSTANTIATE_TEST_SUITE_P(Genemodu, ValorAlCambioCasos, ::testing::Values(
    CasoCambio{100, 0, "", "NO", 100},
    CasoCambio{100, 0, "", "SI", 100}, // a rate of 0 never divides by zero
    CasoCambio{100, 1.2, "", "NO", 120},
    CasoCambio{100, 1.2, "", "SI", 83.33},
    CasoCambio{100, 1.2, "", "", 120},
    CasoCambio{100, 1.2, "SinRedondeo", "SI", 100 / 1.2},
    CasoCambio{1.2345, 1.1, "SinRedondeo", "NO", 1.2345 * 1.1},
    CasoCambio{2.5, 1, "DecimalesMoneda=0", "NO", 3},
    CasoCambio{-2.5, 1, "DecimalesMoneda=0", "NO", -3},
    CasoCambio{1.005, 1, "", "NO", 1.01},
    CasoCambio{1.2345, 1, "DecimalesMoneda=x", "NO", 1.23},
    CasoCambio{1.2345, 1, "DecimalesMoneda=", "NO", 1.23},
    CasoCambio{1.2345, 1, "DecimalesMoneda=3.5", "NO", 1.23},
    CasoCambio{1.2345, 1, "Otra,DecimalesMoneda=3,Mas", "NO", 1.235},
    CasoCambio{10, 3, "DecimalesMoneda=4", "SI", 3.3333},
    CasoCambio{1000, 166.386, "DecimalesMoneda=0", "NO", 166386},
    CasoCambio{166386, 166.386, "", "SI", 1000}));

TEST_F(Monedas, ThePostedConventionCountsAtTheNextCall)
{
    EXPECT_DOUBLE_EQ(modulo->ValorAlCambio(100, 1.25, QString()), 125);
    Parametro(QStringLiteral("TipoCambioInvertido"), QStringLiteral("SI"));
    EXPECT_DOUBLE_EQ(modulo->ValorAlCambio(100, 1.25, QString()), 80);
    Parametro(QStringLiteral("TipoCambioInvertido"), QStringLiteral("NO"));
    EXPECT_DOUBLE_EQ(modulo->ValorAlCambio(100, 1.25, QString()), 125);
}

// A value converted at one rate, converted again at another, by the convention in force: the
// same as converting the document's amount at the new rate.
TEST_F(Monedas, ValorEntreCambiosFollowsTheConvention)
{
    struct Caso
    {
        const char *invertido;
        double valor, anterior, nuevo;
        const char *opciones;
        double esperado;
    };
    // With "SI" the result is value * old / new, with "NO" value / old * new: -100.5 / 1.25 * 1.5
    // = -120.6. Rounding comes at the end, so 10 * 3 / 7 = 4.2857 gives 4.286 at three decimals.
    // The 10.0L makes the expected quotient be worked out in long double before it is stored as a
    // double.
    const Caso casos[] = {
        {"SI", 4.5, 2, 3, "", 3},          // 9.00 at 2 is 4.50, at 3 is 3.00
        {"SI", 45, 2, 3, "", 30},
        {"NO", 18, 2, 3, "", 27},          // 9.00 at 2 is 18.00, at 3 is 27.00
        {"NO", 180, 2, 3, "", 270},
        {"NO", 12.5, 0, 1.2, "", 15},      // an old rate of 0 counted as 1
        {"SI", 10, 3, 7, "SinRedondeo", 10.0L * 3 / 7},
        {"SI", 10, 3, 7, "DecimalesMoneda=3", 4.286},
        {"NO", -100.5, 1.25, 1.5, "", -120.6},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.invertido) + " " + std::to_string(c.valor) + " " + c.opciones);
        Parametro(QStringLiteral("TipoCambioInvertido"), QLatin1String(c.invertido));
        EXPECT_DOUBLE_EQ(modulo->ValorEntreCambios(c.valor, c.anterior, c.nuevo, QLatin1String(c.opciones)), c.esperado);
    }
    Parametro(QStringLiteral("TipoCambioInvertido"), QStringLiteral("NO"));
}

TEST_F(Monedas, DecimalesPrecioFromTheSecondMask)
{
    struct Caso
    {
        const char *extendida;
        int decimales;
    };
    // The count covers the digits after the first point, up to a second point or the ";" of the
    // negative section: "0.000.00" gives 3, and "#,##0.000;-#,##0.00000" also gives 3. Fewer than
    // two decimals are raised to 2. The key must match the whole name, so "PlantillaNumerica22"
    // and "XPlantillaNumerica2" do not count, and neither does text without "=".
    const Caso casos[] = {
        {"PlantillaNumerica2=#,##0.0000 Precio", 4},
        {"PlantillaNumerica2=#,##0.0 Precio", 2},
        {"PlantillaNumerica2=#,##0 Precio", 2},
        {"PlantillaNumerica3=#,##0.00000 Importe", 2},
        {"PlantillaNumerica1=0.0\r\nPlantillaNumerica2=#,##0.00000 Precio,Coste\r\n", 5},
        {"PlantillaNumerica2=#,##0.000;-#,##0.00000 Precio", 3},
        {"PlantillaNumerica2=0.000.00 Precio", 3},
        {"PlantillaNumerica2=0.000000\r\nPlantillaNumerica2=0.0000", 6}, // the first line
        {"PlantillaNumerica22=0.0000\r\nXPlantillaNumerica2=0.0000", 2},
        {"", 2},
        {"PlantillaNumerica2", 2},
        {"====\r\n\x01\x02.\x7f", 2},
    };
    for (const Caso &c : casos) {
        // The module is not created again between cases, so DecimalesPrecio has to follow the text
        // just posted.
        Parametro(QStringLiteral("PlantillaNumericaExt"), QString::fromLatin1(c.extendida));
        EXPECT_EQ(modulo->DecimalesPrecio(), c.decimales) << c.extendida;
    }
    // A NULL column behaves like an empty one and gives the minimum of 2.
    Parametro(QStringLiteral("PlantillaNumericaExt"), QString());
    EXPECT_EQ(modulo->DecimalesPrecio(), 2);
}

TEST_F(Monedas, ConversionAMonedaAlternativaReformatsDebitAndCredit)
{
    // The expected texts below depend on this mask, which SetUp stored through the parameters; a
    // different one would make every case fail for a reason of its own.
    ASSERT_EQ(PlantillasNumericas[3], QStringLiteral("#,##0.00"));
    struct Caso
    {
        const char *valor, *texto;
    };
    // The markers are taken out wherever they stand and the remaining digits are joined, then the
    // markers found are put back once each at the end: "H1H2H" becomes 12 and returns as "12,00H".
    // Input and output use a comma for decimals and a point for thousands. Text that is no number
    // counts as 0, but it keeps its markers, as "DH" shows.
    const Caso casos[] = {
        {"1234,5DH", "1.234,50DH"},
        {"-7H", "-7,00H"},
        {"abc", "0,00"},
        {"1234,5", "1.234,50"},
        {"1.234,5D", "1.234,50D"},
        {"HD3", "3,00DH"},       // "D" always before "H"
        {"D5D", "5,00D"},        // several markers, one after the number
        {"H1H2H", "12,00H"},
        {"DH", "0,00DH"},
        {" 8 D", "8,00D"},
        {"", "0,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(modulo->ConversionAMonedaAlternativa(QString::fromUtf8(c.valor)), QString::fromUtf8(c.texto)) << c.valor;
    // The second argument makes no difference to this value, even with a name that matches nothing
    // in the fixture.
    EXPECT_EQ(modulo->ConversionAMonedaAlternativa(QStringLiteral("3D"), QStringLiteral("Cualquiera")), QStringLiteral("3,00D"));
}

TEST_F(Monedas, ImporteEnLetrasConMonedaNamesTheCurrency)
{
    struct Caso
    {
        double importe;
        int moneda;
        const char *letras;
    };
    // The amount is rounded to cents before singular or plural is chosen: 0.999 becomes 1.00 and
    // reads "UN EURO", 2.014 becomes 2.01 and reads "UN CENT". Cents are left out when they are
    // zero, but a zero whole part is still spoken. The name is the currency's description in
    // capitals, except that euros, unknown codes and a NULL description all read "EURO" or
    // "EUROS"; so currency 5, described as "Euro", still gives the plural for 2. An amount too
    // large for the words, or NaN, gives an empty text.
    const Caso casos[] = {
        {1, 0, "UN EURO"},
        {21, 0, "VEINTIÚN EUROS"},
        {500, 0, "QUINIENTOS EUROS"},
        {2.01, 0, "DOS EUROS CON UN CENT"},
        {2.50, 0, "DOS EUROS CON CINCUENTA CENTS"},
        {31.21, 0, "TREINTA Y UN EUROS CON VEINTIÚN CENTS"},
        {1.01, 0, "UN EURO CON UN CENT"},
        {101, 0, "CIENTO UN EUROS"},
        {200, 0, "DOSCIENTOS EUROS"},
        {21021, 0, "VEINTIÚN MIL VEINTIÚN EUROS"},
        {0.5, 0, "CERO EUROS CON CINCUENTA CENTS"},
        {0.999, 0, "UN EURO"},          // rounded to 1.00, as the words are
        {2.014, 0, "DOS EUROS CON UN CENT"},
        {-1, 0, "MENOS UN EURO"},
        {2, 1, "DOS EUROS"},            // "EUR"
        {2, 5, "DOS EUROS"},            // "€"
        {2, 99, "DOS EUROS"},           // no such currency
        {2, 4, "DOS EUROS"},            // no description
        {2, 3, "DOS DÓLARES"},
        {2.01, 3, "DOS DÓLARES CON UN CENT"},
        // An amount of whole millions: "DE" before the currency's name; the cents do not count.
        {1000000, 0, "UN MILLÓN DE EUROS"},
        {2000000, 0, "DOS MILLONES DE EUROS"},
        {1500000, 0, "UN MILLÓN QUINIENTOS MIL EUROS"},
        {1000001, 0, "UN MILLÓN UN EUROS"},
        {1000000.50, 0, "UN MILLÓN DE EUROS CON CINCUENTA CENTS"},
        {-2000000, 0, "MENOS DOS MILLONES DE EUROS"},
        {1000000000, 0, "MIL MILLONES DE EUROS"},
        {21000000, 3, "VEINTIÚN MILLONES DE DÓLARES"},
        {1e12, 0, ""},                  // beyond the words
        {1e12, 3, ""},
        {std::numeric_limits<double>::quiet_NaN(), 0, ""},
    };
    // Amount and currency are added to the message because many cases expect the same words, so
    // the text alone would not identify the one that failed.
    for (const Caso &c : casos)
        EXPECT_EQ(modulo->ImporteEnLetrasConMoneda(c.importe, c.moneda), QString::fromUtf8(c.letras))
            << c.importe << " " << c.moneda;
}

} // namespace
