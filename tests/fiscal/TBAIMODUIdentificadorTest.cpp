// The TicketBAI identifier and QR address of a signed invoice: the identifier's parts and
// check code, the series, number and total of the address, its encoding and the territories'
// bases; invoices never signed and documents not stored.
#include "DocumentoTicketBAIPrueba.h"

#include "fiscal/CodigosTicketBAI.h"
#include "platform/rtl/Variant.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Stores signed invoices and compares the identifier and QR address computed for them with texts
// put together by hand. The fixture writes the invoice and, when wanted, its stored document;
// Calcular then fills the two result fields, and Clave picks single values out of the address. The
// check code is used twice, once inside the identifier and once at the end of the address, so the
// tests at the end pin that function and the URL encoding to fixed values. The signature has '+'
// and '/' among its first 13 characters, the part the identifier takes, so that encoding shows.
const QString kFirma = QStringLiteral("ab+/CDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

class IdentificadorTicketBAI : public DocumentoTicketBAI
{
protected:
    // The base set-up can skip or fail fatally, which only returns from that function, so the
    // state is tested before more SQL is run.
    void SetUp() override
    {
        DocumentoTicketBAI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OrganismoTributario(QStringLiteral("Bizkaia"));
        // Series 1 would also match the start of 120001. With only 12 added here, a six-digit
        // number splits into 12 and 0001.
        Ejecutar(QStringLiteral("DELETE FROM SERIE WHERE Codigo = 1"));
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (12, 6, 'Facturas')"));
    }

    // A signed invoice of 10 March 2025 with its stored document's total.
    void Firmada(int numero, const QString &asignaciones = QString(), const QString &total = QStringLiteral("121.61"))
    {
        // The invoice row's total differs on purpose from the 121.61 of the stored document, so
        // the address shows which of the two was read.
        Factura(numero, QStringLiteral("FirmaFactura = %1, TotalFactura = 999.99").arg(Entrecomillar(kFirma)));
        if (!asignaciones.isEmpty()) Ejecutar(QStringLiteral("UPDATE FACTURA SET %1 WHERE NumeroFactura = %2").arg(asignaciones).arg(numero));
        // A null total, not merely an empty one, means that no document is stored.
        if (total.isNull()) return;
        const QString xml = QStringLiteral("<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><Factura><DatosFactura>"
                                           "<ImporteTotalFactura>%1</ImporteTotalFactura></DatosFactura></Factura></T:TicketBai>")
                                .arg(total);
        nucleo->Database->Execute(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, TipoObjeto, Objeto) "
                                                 "VALUES ('FACTURA', '%1', 'TBAI', 'XML', :Objeto)")
                                      .arg(numero),
                                  {{QStringLiteral("Objeto"), Variant(xml.toUtf8())}});
    }

    // Both results start as "x", so a call that leaves one untouched does not pass for one that
    // empties it. The call must also answer no error text, even for invoices without a signature.
    void Calcular(int numero)
    {
        identificador = QStringLiteral("x");
        qr = QStringLiteral("x");
        EXPECT_EQ(TMDTicketBAI().GetIdentificadorYURLQR(numero, identificador, qr), QString());
    }

    // The QR address's value of a key.
    QString Clave(const QString &clave) const
    {
        // Without a '?' indexOf gives -1 and the whole text is split. The value is returned still
        // encoded.
        for (const QString &par : qr.mid(qr.indexOf(u'?') + 1).split(u'&'))
            if (par.startsWith(clave + u'=')) return par.mid(clave.size() + 1);
        // Tells a key that is absent from one that is present with an empty value.
        return QStringLiteral("(falta)");
    }

    QString identificador, qr;
};

TEST_P(IdentificadorTicketBAI, IdentificadorYDireccionDeBizkaia)
{
    Firmada(120001);
    Calcular(120001);
    // The parts are the company's tax number, the date as ddMMyy and the first 13 characters of
    // the signature. The check code covers the closing hyphen too: 36 characters plus 3 digits
    // make the 39 expected below.
    const QString sinCRC = QStringLiteral("TBAI-B12345678-100325-ab+/CDEFGHIJK-");
    EXPECT_EQ(identificador, sinCRC + CalcularCRC8(sinCRC));
    EXPECT_EQ(identificador.size(), 39);
    // The identifier is encoded only after its check code was taken from the plain text: '+'
    // becomes %2B and '/' becomes %2F, but the code stays the same.
    const QString url = QStringLiteral("https://batuz.eus/QRTBAI/?id=TBAI-B12345678-100325-ab%2B%2FCDEFGHIJK-") + CalcularCRC8(sinCRC)
                      + QStringLiteral("&s=12&nf=0001&i=121.61");
    // The second code covers the whole encoded address up to the total, without "&cr=" itself.
    EXPECT_EQ(qr, url + QStringLiteral("&cr=") + CalcularCRC8(url));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("&cr=\\d{3}$")).match(qr).hasMatch()) << qPrintable(qr);
    // No temporary copy of the stored document is left.
    EXPECT_TRUE(QDir(CarpetaTemporal).entryList({QStringLiteral("*_120001.xml")}, QDir::Files).isEmpty());
}

// The blank fills the tax number up to nine characters, which keeps the identifier at 39. It stays
// a plain blank in the address.
TEST_P(IdentificadorTicketBAI, NifDeOchoCaracteresLlevaUnBlancoDelante)
{
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET CIF = '12345678'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    Firmada(120001);
    Calcular(120001);
    EXPECT_TRUE(identificador.startsWith(QStringLiteral("TBAI- 12345678-100325-"))) << qPrintable(identificador);
    EXPECT_EQ(identificador.size(), 39);
    EXPECT_EQ(Clave(QStringLiteral("id")).left(15), QStringLiteral("TBAI- 12345678-"));
}

// Series and number of the address: a numbered series loses its code, no series gives the
// whole number, a third party's invoice its auxiliary number.
TEST_P(IdentificadorTicketBAI, SerieYNumeroDeLaDireccion)
{
    struct Caso
    {
        int numero;
        QString asignaciones, serie, nf;
    };
    // 500001 begins with no code in SERIE, so it goes whole with an empty series. The third
    // party's 120002 would split as 12 and 0002, but its auxiliary number takes precedence and the
    // series is left empty.
    const QList<Caso> casos{{120001, QString(), QStringLiteral("12"), QStringLiteral("0001")},
                            {500001, QString(), QString(), QStringLiteral("500001")},
                            {120002, QStringLiteral("EsFacturaTerceros = 'SI', NumeroFacturaAuxiliar = 'FT-77'"), QString(),
                             QStringLiteral("FT-77")}};
    for (const Caso &c : casos) {
        Firmada(c.numero, c.asignaciones);
        Calcular(c.numero);
        EXPECT_EQ(Clave(QStringLiteral("s")), c.serie) << c.numero;
        EXPECT_EQ(Clave(QStringLiteral("nf")), c.nf) << c.numero;
        EXPECT_EQ(Clave(QStringLiteral("i")), QStringLiteral("121.61")) << c.numero;
    }
}

TEST_P(IdentificadorTicketBAI, SinFirmaAmbosVacios)
{
    // The invoice exists but has no signature; number 0 and a number with no row must end the same
    // way.
    Factura(120001, QString());
    Calcular(120001);
    EXPECT_EQ(identificador, QString());
    EXPECT_EQ(qr, QString());
    Calcular(0);
    EXPECT_EQ(identificador, QString());
    EXPECT_EQ(qr, QString());
    Calcular(129999); // no such invoice
    EXPECT_EQ(qr, QString());
}

TEST_P(IdentificadorTicketBAI, SinDocumentoGuardadoElTotalQuedaVacio)
{
    Firmada(120001, QString(), QString());
    Calcular(120001);
    EXPECT_EQ(Clave(QStringLiteral("i")), QString());
    // The key stays with an empty value, and the final code is computed over the address that ends
    // in "&i=".
    const QString url = qr.left(qr.indexOf(QStringLiteral("&cr=")));
    EXPECT_TRUE(url.endsWith(QStringLiteral("&i="))) << qPrintable(qr);
    EXPECT_EQ(qr, url + QStringLiteral("&cr=") + CalcularCRC8(url));
}

// The base of each territory, a configured one, and none for another territory.
TEST_P(IdentificadorTicketBAI, BaseDeCadaTerritorio)
{
    Firmada(120001);
    struct Caso
    {
        QString organismo, modo, otras, base;
    };
    // Araba changes host with the mode, Bizkaia takes its base from the settings when one is
    // given, and Navarra has none, so its address starts at "?id=".
    const QList<Caso> casos{
        {QStringLiteral("Gipuzkoa"), QStringLiteral("Real"), QString(), QStringLiteral("https://tbai.egoitza.gipuzkoa.eus/qr/?id=")},
        {QStringLiteral("Araba"), QStringLiteral("Real"), QString(), QStringLiteral("https://ticketbai.araba.eus/TBAI/QRTBAI/?id=")},
        {QStringLiteral("Araba"), QStringLiteral("Pruebas"), QString(), QStringLiteral("https://pruebas-ticketbai.araba.eus/TBAI/QRTBAI/?id=")},
        {QStringLiteral("Bizkaia"), QStringLiteral("Real"), QStringLiteral("URLQRBizkaia=https://qr.example.test/QRTBAI/\r\n"),
         QStringLiteral("https://qr.example.test/QRTBAI/?id=")},
        {QStringLiteral("Navarra"), QStringLiteral("Real"), QString(), QStringLiteral("?id=")}};
    for (const Caso &c : casos) {
        OrganismoTributario(c.organismo);
        Ajustes(c.modo, QStringLiteral("1.2"), c.otras);
        Calcular(120001);
        EXPECT_TRUE(qr.startsWith(c.base + QStringLiteral("TBAI-"))) << qPrintable(c.organismo) << " " << qPrintable(qr);
    }
}

} // namespace

KRM_ON_EVERY_ENGINE(IdentificadorTicketBAI);

TEST(CodigosTicketBAI, CRC8DeTresCifras)
{
    // 244 is F4 in hexadecimal, the usual check value of a CRC-8 with polynomial 07 and initial
    // value 0.
    EXPECT_EQ(CalcularCRC8(QStringLiteral("123456789")), QStringLiteral("244"));
    EXPECT_EQ(CalcularCRC8(QString()), QStringLiteral("000"));
    // The single bit reaches the top after seven shifts; the eighth drops it and applies the
    // polynomial, giving 7, padded to three digits.
    EXPECT_EQ(CalcularCRC8(QStringLiteral("\x01")), QStringLiteral("007"));
}

TEST(CodigosTicketBAI, CodificarURLUnaSolaVez)
{
    EXPECT_EQ(CodificarURL(QStringLiteral("!#$%&'()*+,/:;=?[]")),
              QStringLiteral("%21%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3D%3F%5B%5D"));
    // An existing "%2B" becomes "%252B", so encoding a text twice would spoil it. Blanks and
    // hyphens are left as they are.
    EXPECT_EQ(CodificarURL(QStringLiteral("TBAI- 1234-ab+/c%2B")), QStringLiteral("TBAI- 1234-ab%2B%2Fc%252B"));
    EXPECT_EQ(CodificarURL(QString()), QString());
}
