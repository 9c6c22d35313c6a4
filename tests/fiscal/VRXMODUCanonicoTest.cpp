// The canonical invoice record sent to the VRX service: its members in their order, the
// buyer's identification, the texts, the corrected invoices and the tax breakdown with the
// service's code tables.
#include "ClienteVRXPrueba.h"

#include "genew/datos/KRMQuery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Composes the record from invoices in the database and checks it as raw text or as parsed JSON.
// Texto opens the invoice query, sets the number and action in progress on the client and then
// composes, the order the tests rely on; Canonico parses that text and Base takes one tax entry
// from it. Raw text is needed where member order or escaping matters, since parsing loses both. In
// this fixture 120001 splits into series 1 and number 20001, unlike a set-up with a two-digit
// series.
class CanonicoVRX : public ClienteVRX
{
protected:
    // The record's text of the invoice, as an "Enviar" builds it.
    QByteArray Texto(int numero, const QString &accion = QStringLiteral("Enviar"), const QString &opciones = QString())
    {
        TKRMQuery consulta(nullptr);
        vrx.AbrirQryFactura(&consulta, numero, QStringLiteral("FACTURA"));
        vrx.NumeroFacturaEnCurso = numero;
        vrx.AccionEnCurso = accion;
        return vrx.ComponerCanonico(&consulta, numero, accion, opciones).Escribir();
    }
    QJsonObject Canonico(int numero) { return QJsonDocument::fromJson(Texto(numero)).object(); }
    // An index out of range gives an empty object, not a failure, so callers see the defaults of
    // the conversions they use.
    static QJsonObject Base(const QJsonObject &c, int i = 0) { return c.value(QStringLiteral("taxableBases")).toArray().at(i).toObject(); }
};

TEST_P(CanonicoVRX, MiembrosEnSuOrden)
{
    // The stored time carries the dummy date 1899-12-30; only 17:05:09 is used, joined to the
    // invoice's date.
    FacturaConLinea(120001, QStringLiteral("Hora = '1899-12-30 17:05:09'"));
    // Compared as text because QJsonObject sorts its keys and would hide a wrong order. The
    // amounts agree: 21% of 100.5 is 21.105, rounded to 21.11, and the total is 121.61.
    EXPECT_EQ(QString::fromUtf8(Texto(120001)),
              QStringLiteral(R"({"series":"1","number":"20001","dateAndTime":"2025-03-10T17:05:09","transactionDate":"2025-03-08T00:00:00",)"
                             R"("isSimplified":false,"isSimplifiedSubstitution":false,"seller":{"tin":"B12345678","businessName":"A &amp; B"},)"
                             R"("buyer":{"tin":"","documentType":"0","businessName":"O'Brien SL","country":""},"isIssuedByThirdParties":false,)"
                             R"("isIssuedByRecipients":false,"isCorrective":false,"description":"Tornillo <M8> & arandela,","totalTaxes":21.11,)"
                             R"("total":121.61,"taxableBases":[{"taxType":"1","nonExemptType":"1","baseOrAmount":100.5,"TaxRate":21,)"
                             R"("TaxFee":21.11,"surchargeTypeEquivalence":0,"feeSurchargeEquivalence":0,"equivalenceRegime":false,"vatKey":"1"}]})"));
}

TEST_P(CanonicoVRX, IdentificacionDelComprador)
{
    // A country without an ISO code, for the case where the invoice's own country code has to be
    // sent.
    Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('XYZ', 'Sin ISO', '')"));
    struct Caso
    {
        const char *residencia, *cif, *pais;
        const char *tin, *documentType, *country;
    };
    // With no residence key, or with "1", the document type is "0"; "02" is passed on as it is.
    // FRA becomes its ISO code FR, while XYZ has none and goes unchanged.
    const Caso casos[] = {
        {nullptr, "12345678Z", "", "12345678Z", "0", ""},
        {"1", "12345678Z", "FRA", "12345678Z", "0", "FR"},
        {"02", "FR-O'1", "XYZ", "FR-O'1", "02", "XYZ"},
    };
    int numero = 120001;
    for (const Caso &c : casos) {
        // A null pointer writes SQL NULL, which is a different case from an empty key.
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET ClaveIdPaisResidencia = %1")
                     .arg(c.residencia ? Entrecomillar(QString::fromUtf8(c.residencia)) : QStringLiteral("NULL")));
        FacturaConLinea(numero, QStringLiteral("CIF = %1, CodigoPais = '%2'").arg(Entrecomillar(QString::fromUtf8(c.cif)), QString::fromUtf8(c.pais)));
        const QJsonObject comprador = Canonico(numero).value(QStringLiteral("buyer")).toObject();
        EXPECT_EQ(comprador.value(QStringLiteral("tin")).toString(), QString::fromUtf8(c.tin)) << numero;
        EXPECT_EQ(comprador.value(QStringLiteral("documentType")).toString(), QString::fromUtf8(c.documentType)) << numero;
        EXPECT_EQ(comprador.value(QStringLiteral("country")).toString(), QString::fromUtf8(c.country)) << numero;
        ++numero;
    }
}

TEST_P(CanonicoVRX, DescripcionRecortadaOPorDefecto)
{
    // An invoice without lines gets the default text, with its number but not its series.
    Factura(120001, QString());
    EXPECT_EQ(Canonico(120001).value(QStringLiteral("description")).toString(), QStringLiteral("Factura N. 20001"));
    // Eight lines of 39 characters and their commas: 320 characters, cut to 250.
    FacturaConLinea(120002);
    // Removes the line that came with the invoice, so that only the eight added below make up the
    // description.
    Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE NumeroFactura = 120002"));
    QString larga;
    for (int i = 1; i <= 8; ++i) {
        // 38 letters and one digit make 39 characters, 40 with the comma. The letter changes with
        // each line, so a cut in the wrong place or a wrong order shows.
        const QString d = QString(38, QChar(u'a' + i)) + QString::number(i);
        Linea(120002, i, d, 1, 12.5);
        larga += d + u',';
    }
    ASSERT_EQ(larga.size(), 320);
    // The cut ignores line limits: 250 characters are six whole lines of 40 and the first 10 of
    // the seventh.
    EXPECT_EQ(Canonico(120002).value(QStringLiteral("description")).toString(), larga.left(250));
    // Quotes reach the body escaped.
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET Descripcion = 'Tubo 3/4\" O''Neil' WHERE NumeroFactura = 120002"));
    // Looks at the raw bytes, because parsing would undo the escape. The double quote gets a
    // backslash and the apostrophe does not; the second "Tubo" is the next line, as the update
    // gave all of them the same text.
    EXPECT_TRUE(Texto(120002).contains(R"("description":"Tubo 3/4\" O'Neil,Tubo)")) << Texto(120002).constData();
}

TEST_P(CanonicoVRX, RecargoYClaveDeRegimen)
{
    // The surcharge is 5.2% of 100.5, that is 5.226, stored as 5.23. Its presence turns on
    // equivalenceRegime, and regime key 54 translates to the service's "8".
    FacturaConLinea(120001, QStringLiteral("PorcentajeRgo1 = 5.2, ImporteRgo1 = 5.23, ClaveRegimenIVA = '54'"));
    QJsonObject c = Canonico(120001);
    QJsonObject b = Base(c);
    EXPECT_DOUBLE_EQ(b.value(QStringLiteral("surchargeTypeEquivalence")).toDouble(), 5.2);
    EXPECT_DOUBLE_EQ(b.value(QStringLiteral("feeSurchargeEquivalence")).toDouble(), 5.23);
    EXPECT_TRUE(b.value(QStringLiteral("equivalenceRegime")).toBool());
    EXPECT_EQ(b.value(QStringLiteral("vatKey")).toString(), QStringLiteral("8"));
    // A key with no translation in the table falls back to "1".
    FacturaConLinea(120002, QStringLiteral("ClaveRegimenIVA = '99'"));
    b = Base(Canonico(120002));
    EXPECT_EQ(b.value(QStringLiteral("vatKey")).toString(), QStringLiteral("1"));
    // The -1 here and the true below are defaults for a missing member, so these checks also
    // demand that the member is written.
    EXPECT_EQ(b.value(QStringLiteral("surchargeTypeEquivalence")).toDouble(-1), 0);
    EXPECT_EQ(b.value(QStringLiteral("feeSurchargeEquivalence")).toDouble(-1), 0);
    EXPECT_FALSE(b.value(QStringLiteral("equivalenceRegime")).toBool(true));
}

TEST_P(CanonicoVRX, FacturasRectificadas)
{
    // The invoices to be corrected must exist first, since the record takes their dates and
    // amounts from these rows.
    Factura(120001, QStringLiteral("BaseImponible1 = 100, ImporteIVA1 = 21"));
    Factura(120002, QStringLiteral("BaseImponible1 = 50, ImporteIVA1 = 10.50, ImporteRgo1 = 2.5, Fecha = '2025-02-14'"));
    Factura(220001, QStringLiteral("BaseImponible1 = 12.5, ImporteIVA1 = 2.63"));
    // Two corrected invoices by substitution: each with its own amounts.
    FacturaConLinea(320001, QStringLiteral("NumeroFacturaRectificada = '120001,120002', ClaveTipoFactura = 'R2', TipoFacturaRectificativa = 'Sustitucion', "
                                           "CIF = '12345678Z'"));
    QJsonObject c = Canonico(320001);
    EXPECT_TRUE(c.value(QStringLiteral("isCorrective")).toBool());
    // The two codes come from different fields: R2 gives key "2", and "Sustitucion" gives type
    // "1", where "Diferencias" gives "2".
    EXPECT_EQ(c.value(QStringLiteral("correctiveKey")).toString(), QStringLiteral("2"));
    EXPECT_EQ(c.value(QStringLiteral("correctiveType")).toString(), QStringLiteral("1"));
    const QJsonArray dos = c.value(QStringLiteral("correctives")).toArray();
    ASSERT_EQ(dos.size(), 2);
    // Exactly the six members checked below: series, number, date, base, quota and surcharge.
    EXPECT_EQ(dos[0].toObject().keys().size(), 6);
    EXPECT_EQ(dos[0].toObject().value(QStringLiteral("series")).toString(), QStringLiteral("1"));
    EXPECT_EQ(dos[0].toObject().value(QStringLiteral("number")).toString(), QStringLiteral("20001"));
    EXPECT_EQ(dos[0].toObject().value(QStringLiteral("date")).toString(), QStringLiteral("2025-03-10T00:00:00"));
    EXPECT_DOUBLE_EQ(dos[0].toObject().value(QStringLiteral("base")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(dos[0].toObject().value(QStringLiteral("quota")).toDouble(), 21);
    EXPECT_DOUBLE_EQ(dos[0].toObject().value(QStringLiteral("surcharge")).toDouble(), 0);
    // The second entry has its own date and amounts, so a value carried over from the first would
    // show.
    EXPECT_EQ(dos[1].toObject().value(QStringLiteral("date")).toString(), QStringLiteral("2025-02-14T00:00:00"));
    EXPECT_DOUBLE_EQ(dos[1].toObject().value(QStringLiteral("base")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(dos[1].toObject().value(QStringLiteral("quota")).toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(dos[1].toObject().value(QStringLiteral("surcharge")).toDouble(), 2.5);

    // By differences with one corrected invoice: 0, 0, 0; a simplified one by differences is key "5".
    FacturaConLinea(320002, QStringLiteral("NumeroFacturaRectificada = '120001', ClaveTipoFactura = 'R1', TipoFacturaRectificativa = 'Diferencias'"));
    c = Canonico(320002);
    EXPECT_EQ(c.value(QStringLiteral("correctiveType")).toString(), QStringLiteral("2"));
    EXPECT_EQ(c.value(QStringLiteral("correctiveKey")).toString(), QStringLiteral("1"));
    const QJsonObject una = c.value(QStringLiteral("correctives")).toArray().at(0).toObject();
    // The corrected invoice has 100 and 21, yet zeros are sent by differences. The default of -1
    // makes an absent member fail.
    for (const char *m : {"base", "quota", "surcharge"}) EXPECT_EQ(una.value(QLatin1String(m)).toDouble(-1), 0) << m;
    // Same data as 320002 except for the corrected invoice, so it is 220001 that makes this one
    // simplified and turns its key from "1" into "5".
    FacturaConLinea(320003, QStringLiteral("NumeroFacturaRectificada = '220001', ClaveTipoFactura = 'R1', TipoFacturaRectificativa = 'Diferencias'"));
    c = Canonico(320003);
    EXPECT_TRUE(c.value(QStringLiteral("isSimplified")).toBool());
    EXPECT_EQ(c.value(QStringLiteral("correctiveKey")).toString(), QStringLiteral("5"));
}

TEST_P(CanonicoVRX, NumeroSinSerieEnLaValidacionProvisional)
{
    // Provisional invoicing is switched on first, because the cases below are about validation
    // under that setting.
    Memo(QStringLiteral("ModalidadFacturacion"), QStringLiteral("Provisional"));
    FacturaConLinea(120001);
    // "Automatica" reads FACTURA by the given number and sends it without its series.
    vrx.NumeroFacturaEnCurso = 120001;
    // The query is opened on FACTURA by hand and the options are passed on, which Canonico does
    // not do.
    TKRMQuery consulta(nullptr);
    vrx.AbrirQryFactura(&consulta, 120001, QStringLiteral("FACTURA"));
    const QJsonObject c = QJsonDocument::fromJson(vrx.ComponerCanonico(&consulta, 120001, QStringLiteral("Validar"), QStringLiteral("Automatica")).Escribir()).object();
    EXPECT_EQ(c.value(QStringLiteral("number")).toString(), QStringLiteral("20001"));
    EXPECT_EQ(c.value(QStringLiteral("series")).toString(), QStringLiteral("1"));
    // Under this setting "Validar" counts as a provisional validation without "Automatica" but not
    // with it, and "Enviar" does not count.
    EXPECT_FALSE(vrx.CasoValidacionProvisional(QStringLiteral("Validar"), QStringLiteral("Automatica")));
    EXPECT_TRUE(vrx.CasoValidacionProvisional(QStringLiteral("Validar"), QString()));
    EXPECT_FALSE(vrx.CasoValidacionProvisional(QStringLiteral("Enviar"), QString()));
}

} // namespace

KRM_ON_EVERY_ENGINE(CanonicoVRX);
