// Tax identifiers and bank codes: identity-number shapes and check letters, VAT number lengths,
// MOD 97-10 check digits, IBANs with their bank's BIC from the bank-code file, SEPA creditor
// identifiers and ISO country codes.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GeneinicValores.h"

#include <QFile>

namespace {

TEST(Identificadores, CheckLetterOfTheIdentityNumber)
{
    const struct
    {
        int numero;
        const char *letra;
    } casos[] = {{0, "T"}, {23, "T"}, {22, "E"}, {1, "R"}, {12345678, "Z"}, {99999999, "R"}, {-1, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(TModuloDatos::CalcularLetraNIF(c.numero), QString::fromLatin1(c.letra));
    }
}

TEST(Identificadores, ShapeOfSpanishIdentityNumbers)
{
    const struct
    {
        const char *id;
        bool valido;
    } casos[] = {
        {"12345678z", true},   {"12345678Z", true},   {"x1234567l", true},   {"X1234567L", true},
        {"A12345678", true},   {"b12345678", true},   {"1234567Z", false},   {"123456789", false},
        {"12345678ZZ", false}, {"X12345678Z", false}, {"", false},           {"12345678-Z", false},
        {" 12345678Z", false}, {"12345678Z\n", false}, {"ABCDEFGHI", false}, {"1234567ÑZ", false},
        {"١٢٣٤٥٦٧٨Z", false}, // digits of another script
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TModuloDatos::EsDocumentoNacionalValido(QString::fromUtf8(c.id)), c.valido);
    }
}

TEST(Identificadores, TaxNumbersAndTheirNormalForm)
{
    EXPECT_TRUE(TModuloDatos::EsCIFCorrecto(QStringLiteral("B12345678")));
    EXPECT_FALSE(TModuloDatos::EsCIFCorrecto(QString()));
    EXPECT_FALSE(TModuloDatos::EsCIFCorrecto(QStringLiteral("B-12345678")));
    EXPECT_EQ(TModuloDatos::NormalizarDNI(QStringLiteral(" 12.345.678 Z")), QStringLiteral("12345678Z"));
    EXPECT_EQ(TModuloDatos::NormalizarDNI(QStringLiteral("12-345")), QStringLiteral("12-345"));
}

TEST(Identificadores, LengthOfIntraCommunityVatNumbers)
{
    const struct
    {
        const char *vat;
        bool valido;
    } casos[] = {
        {"DE123456789", true},
        {"de 123.456.789", true},
        {"  DE-123-456-789\t", true},
        {"DE12345678", false},
        {"DE1234567890", false},
        {"DE12345678A", false}, // digits only
        {"ESB12345678", false},
        {"ES12345678Z", false},
        {"ES", false},
        {"DE", false},
        {"D", false},
        {"", false},
        {"ATU12345678", true}, // letters or digits
        {"FR12345678901", true},
        {"FRXX123456789", true},
        {"GB123456789", true},
        {"GB12345", true},
        {"GB1234567", false}, // 5, 9 or 12 only
        {"GB123456789012", true},
        {"XI123456789", true},
        {"CZ12345678", true},
        {"CZ1234567890", true},
        {"CZ12345678901", false},
        {"LT123456789", true},
        {"LT1234567890", false}, // 9 or 12 only
        {"LT123456789012", true},
        {"RO12", true},
        {"RO1", false},
        {"RO1234567890", true},
        {"RO12345678901", false},
        {"BE0123456789", true},
        {"IE1234567WA", true},
        {"NL123456789B01", true},
        {"NL123456789'01", false}, // a quote is no letter
        {"US123456789", false},
        {"EL123456789", true},
        {"GR123456789", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.vat);
        EXPECT_EQ(TModuloDatos::ValidaNIFComunitarioPorLongitud(QString::fromUtf8(c.vat)), c.valido);
    }
}

// The digit string read as one integer of any length, by long division.
int RestoIndependiente(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit()) digitos += c;
        else if (c >= u'A' && c <= u'Z') digitos += QString::number(c.unicode() - u'A' + 10);
    }
    int resto = 0;
    for (const QChar d : digitos) resto = (resto * 10 + d.digitValue()) % 97;
    return resto;
}

TEST(Identificadores, CheckDigitsAreTwoDigitsThatMakeTheRemainderOne)
{
    const struct
    {
        const char *dato, *pais, *digitos;
    } casos[] = {
        {"21000418450200051332", "ES", "91"},
        {"B12345678", "ES", "97"},
        {"A58818501", "ES", "30"},
        {"", "", "98"},
        {"0", "", "98"},
        {"32", "", "02"},
        {"", "ES", "82"},
        {"999999999999999999999999999999999999999999999999999999999999", "ES", "04"},
        {"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", "ES", "74"},
        {"00012345678901234567", "DE", "68"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dato);
        const QString digitos = TModuloDatos::DigitosControlSEPA(QString::fromLatin1(c.dato), QString::fromLatin1(c.pais));
        EXPECT_EQ(digitos, QString::fromLatin1(c.digitos));
    }
    // Any text: two digits from 02 to 98 whose IBAN-style rearrangement leaves remainder 1.
    for (const QString &dato : {QStringLiteral("1"), QStringLiteral("98"), QStringLiteral("ABC123"), QString(5000, u'7'),
                                QStringLiteral("b12345678"), QStringLiteral("12 34-56")}) {
        SCOPED_TRACE(dato.left(20).toStdString());
        const QString digitos = TModuloDatos::DigitosControlSEPA(dato, QStringLiteral("ES"));
        ASSERT_EQ(digitos.size(), 2);
        EXPECT_GE(digitos, QStringLiteral("02"));
        EXPECT_LE(digitos, QStringLiteral("98"));
        EXPECT_EQ(RestoIndependiente(dato.toUpper() + QStringLiteral("ES") + digitos), 1);
    }
}

TEST(Identificadores, IbanOfASpanishAccountCode)
{
    const struct
    {
        const char *ccc, *pais, *iban;
    } casos[] = {
        {"21000418450200051332", "ES", "ES9121000418450200051332"},
        {"2100041845020005133", "ES", ""},   // 19 digits
        {"210004184502000513321", "ES", ""}, // 21 digits
        {"2100041845 200051332", "ES", ""},  // a blank inside
        {"21000418450200O51332", "ES", ""},  // a letter inside
        {"", "ES", ""},
        {"21000418450200051332", "E'", ""}, // no country
        {"21000418450200051332", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ccc);
        EXPECT_EQ(TModuloDatos::CalculaIBAN(QString::fromLatin1(c.ccc), QString::fromLatin1(c.pais)),
                  QString::fromLatin1(c.iban));
    }
}

TEST(Identificadores, SepaCreditorIdentifier)
{
    EXPECT_EQ(TModuloDatos::CalculaIdentificadorAcreedorSEPA(QStringLiteral("ES"), QStringLiteral("000"),
                                                             QStringLiteral("B12345678")),
              QStringLiteral("ES97000B12345678"));
    // The business code takes no part in the check digits.
    EXPECT_EQ(TModuloDatos::CalculaIdentificadorAcreedorSEPA(QStringLiteral("ES"), QStringLiteral("001"),
                                                             QStringLiteral("B12345678")),
              QStringLiteral("ES97001B12345678"));
}

// The module's services over a company database, with a program folder of the test's own.
class IdentificadoresEmpresa : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        anterior = CarpetaPrograma;
        CarpetaPrograma = dir.path() + u'/';
    }
    void TearDown() override
    {
        CarpetaPrograma = anterior;
        GenemoduFixture::TearDown();
    }

    void EscribirCodigosBIC(const QByteArray &contenido)
    {
        QFile f(CarpetaPrograma + QStringLiteral("CodigosBIC.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    QString anterior;
};

TEST_F(IdentificadoresEmpresa, BankIdentifierFromTheBankCodeFile)
{
    EscribirCodigosBIC("0049;BANCO SANTANDER;BSCHESMMXXX\r\n"
                       "2100;CAIXABANK;CAIXESBBXXX\r\n"
                       "2100;OTRA;NOLEIDOXXXX\r\n"
                       "0182;BBVA\r\n");
    const QString iban = QStringLiteral("ES9121000418450200051332");
    EXPECT_EQ(TModuloDatos::GetInternationalBankId(QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("45"),
                                                   QStringLiteral("0200051332")),
              iban + QStringLiteral("|CAIXESBBXXX"));
    // An entity the file does not list: the IBAN alone.
    const QString otra = TModuloDatos::GetInternationalBankId(QStringLiteral("3058"), QStringLiteral("0418"),
                                                              QStringLiteral("45"), QStringLiteral("0200051332"));
    EXPECT_TRUE(otra.startsWith(QLatin1String("ES")));
    EXPECT_FALSE(otra.contains(u'|'));
    EXPECT_EQ(otra, TModuloDatos::CalculaIBAN(QStringLiteral("30580418450200051332"), QStringLiteral("ES")));
    // A line without BIC gives an empty one.
    EXPECT_EQ(TModuloDatos::GetInternationalBankId(QStringLiteral("0182"), QStringLiteral("0418"), QStringLiteral("45"),
                                                   QStringLiteral("0200051332")),
              TModuloDatos::CalculaIBAN(QStringLiteral("01820418450200051332"), QStringLiteral("ES")) + u'|');
    // An account with letters gives nothing, and reads no file.
    EXPECT_EQ(TModuloDatos::GetInternationalBankId(QStringLiteral("21OO"), QStringLiteral("0418"), QStringLiteral("45"),
                                                   QStringLiteral("0200051332")),
              QString());
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(IdentificadoresEmpresa, WithoutTheBankCodeFileTheIbanComesAloneAndTheUserIsTold)
{
    EXPECT_EQ(TModuloDatos::GetInternationalBankId(QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("45"),
                                                   QStringLiteral("0200051332")),
              QStringLiteral("ES9121000418450200051332"));
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral("A|¡No se puede abrir el fichero de Códigos BIC!")});

    // Silently, the text is collected instead.
    nucleo.grado = QStringLiteral("Silenciosa");
    EXPECT_EQ(TModuloDatos::GetInternationalBankId(QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("45"),
                                                   QStringLiteral("0200051332")),
              QStringLiteral("ES9121000418450200051332"));
    EXPECT_EQ(Dialogos().size(), 1);
    EXPECT_TRUE(nucleo.coleccion.contains(QStringLiteral("¡No se puede abrir el fichero de Códigos BIC!")));
}

TEST_F(IdentificadoresEmpresa, IsoCodeOfACountry)
{
    Ejecutar(QStringLiteral("CREATE TABLE PAIS (Codigo VARCHAR(3) NOT NULL, Nombre VARCHAR(40) NULL, "
                            "CodigoPaisISO VARCHAR(2) NULL, CONSTRAINT PAIS_Clave1 PRIMARY KEY (Codigo))"));
    Ejecutar(QStringLiteral("INSERT INTO PAIS VALUES ('011', 'España', 'ES'), ('004', 'Alemania', 'DE'), "
                            "('999', 'Sin código', NULL), ('X''1', 'Comilla', 'XQ')"));
    const struct
    {
        const char *codigo, *iso;
    } casos[] = {
        {"011", "ES"}, {"004", "DE"}, {"123", "123"}, {"999", "999"}, {"X'1", "XQ"}, {"' OR '1'='1", "' OR '1'='1"}, {"", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TModuloDatos::GetCodigoPaisISO(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.iso));
    }
    EXPECT_TRUE(Dialogos().isEmpty());
}

} // namespace
