// The unsigned TicketBAI document of a written invoice: its root and header, subjects, invoice
// header and data with their detail lines, breakdown, chaining and software block; checked
// element by element and against the schema written for the tests from the element tables.
#include "DocumentoTicketBAIPrueba.h"

#include "tests/support/CarpetaFuentesPrueba.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The case writes no invoice of its own, so the number asked for has no row. A missing invoice
// gives empty text, neither an error message nor a document with empty elements.
TEST_P(DocumentoTicketBAI, FacturaInexistenteDaTextoVacio)
{
    EXPECT_EQ(Documento(199999), QString());
}

TEST_P(DocumentoTicketBAI, RaizCabeceraYEsquema)
{
    // The time of issue is stored in a date-time value whose date part has nothing to do with the
    // invoice; the document must take only 10:15:30 from it and the date from Fecha.
    FacturaConLinea(100001, QStringLiteral("CIF = '12345678Z', Hora = '1899-12-30 10:15:30'"));
    const QString xml = Documento(100001);
    // Compared as raw text, because a parsed value would not show that the prefix stands on the
    // root alone, that Cabecera has none, and that nothing comes before the root.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><Cabecera><IDVersionTBAI>1.2</IDVersionTBAI>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</T:TicketBai>"))) << qPrintable(xml);
    EXPECT_FALSE(xml.contains(QStringLiteral("<?xml")));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);

    // The series and the number are two parts of the one invoice number: 100001 gives series 1 and
    // number 00001, whose leading zeros must stay.
    EXPECT_EQ(Texto(xml, QStringLiteral("SerieFactura")), QStringLiteral("1"));
    EXPECT_EQ(Texto(xml, QStringLiteral("NumFactura")), QStringLiteral("00001"));
    EXPECT_EQ(Texto(xml, QStringLiteral("FechaExpedicionFactura")), QStringLiteral("10-03-2025"));
    EXPECT_EQ(Texto(xml, QStringLiteral("HoraExpedicionFactura")), QStringLiteral("10:15:30"));
    // The operation date is two days before the issue date, so a document that wrote one in the
    // place of the other would fail here.
    EXPECT_EQ(Texto(xml, QStringLiteral("FechaOperacion")), QStringLiteral("08-03-2025"));
    // Every line's description is followed by a comma, the last one too, so an invoice of one line
    // also ends in a comma.
    EXPECT_EQ(Texto(xml, QStringLiteral("DescripcionFactura")), QStringLiteral("Tornillo <M8> & arandela,"));
    EXPECT_EQ(Texto(xml, QStringLiteral("EmitidaPorTercerosODestinatario")), QStringLiteral("N"));
    // Base 100.50 plus tax 21.11 gives 121.61. The tax is 21 % of 100.50, that is 21.105, taken to
    // two decimals.
    EXPECT_EQ(Texto(xml, QStringLiteral("ImporteTotalFactura")), QStringLiteral("121.61"));
    EXPECT_EQ(Texto(xml, QStringLiteral("RetencionSoportada")), QStringLiteral("0.00"));
    EXPECT_EQ(Texto(xml, QStringLiteral("ClaveRegimenIvaOpTrascendencia")), QStringLiteral("01"));
    // Comparing the whole list of children checks their order and also that no further element,
    // such as one for the equivalence surcharge, is written.
    EXPECT_EQ(Hijos(xml, QStringLiteral("DetalleIVA")),
              (QStringList{QStringLiteral("BaseImponible"), QStringLiteral("TipoImpositivo"), QStringLiteral("CuotaImpuesto"),
                           QStringLiteral("OperacionEnRecargoDeEquivalenciaORegimenSimplificado")}));
    EXPECT_EQ(Texto(xml, QStringLiteral("TipoImpositivo")), QStringLiteral("21.00"));
    EXPECT_EQ(Texto(xml, QStringLiteral("CuotaImpuesto")), QStringLiteral("21.11"));
    EXPECT_EQ(Texto(xml, QStringLiteral("OperacionEnRecargoDeEquivalenciaORegimenSimplificado")), QStringLiteral("N"));
    // No serial number of a device and no several recipients.
    EXPECT_FALSE(xml.contains(QStringLiteral("NumSerieDispositivo")));
    EXPECT_FALSE(xml.contains(QStringLiteral("VariosDestinatarios")));
}

// The document as a file passes the command-line validator against the test schema.
TEST_P(DocumentoTicketBAI, XmllintValidaElDocumento)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint is not installed (libxml2-utils)";
    // The doubled apostrophe is SQL quoting and one is stored. The ampersand and angle brackets
    // would make the file malformed if they were written unescaped, so the validator would reject
    // it before looking at the schema.
    FacturaConLinea(100001, QStringLiteral("CIF = '12345678Z', RazonSocial = 'O''Brien & <Hijos>'"));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("tbai.xml"));
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    // The document has no XML declaration, and a parser then takes the bytes as UTF-8, so the file
    // must be written in that encoding.
    archivo.write(Documento(100001).toUtf8());
    // Closing flushes the buffered text; otherwise the validator, a separate process, could read
    // an empty or cut file.
    archivo.close();
    QProcess proceso;
    // With "--nonet" the validator fetches nothing from the network, so the verdict depends on
    // local files only; "--noout" keeps it from printing the document back.
    proceso.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                            CarpetaFuentes() + QStringLiteral("/tests/fiscal/bindings/esquemas/ticketBaiV12_escrito_para_pruebas.xsd"), ruta});
    // This is also false when the process could not start. The exit code means something only once
    // the process has ended, hence the assertion before reading it.
    ASSERT_TRUE(proceso.waitForFinished(30000));
    EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
}

// Names with "&", "<", ">" and apostrophes go to the document as plain text and are escaped
// once when it is written: they read back as they were.
TEST_P(DocumentoTicketBAI, TextosEscapadosUnaSolaVez)
{
    FacturaConLinea(100001, QStringLiteral("CIF = '12345678Z', RazonSocial = 'O''Brien & <Hijos>', Direccion = 'Calle \"Mayor\" & 1'"));
    const QString xml = Documento(100001);
    // The issuer's name comes first and the recipient's second, as the two blocks stand in the
    // document.
    EXPECT_EQ(Textos(xml, QStringLiteral("ApellidosNombreRazonSocial")), (QStringList{QStringLiteral("A & B"), QStringLiteral("O'Brien & <Hijos>")}));
    EXPECT_EQ(Texto(xml, QStringLiteral("Direccion")), QStringLiteral("Calle \"Mayor\" & 1"));
    EXPECT_EQ(Texto(xml, QStringLiteral("DescripcionDetalle")), QStringLiteral("Tornillo <M8> & arandela"));
    // The raw text is searched here, since the values above are read back already unescaped. A
    // second pass would escape the ampersand that begins the first escape, which the next check
    // looks for.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ApellidosNombreRazonSocial>A &amp; B</ApellidosNombreRazonSocial>"))) << qPrintable(xml);
    EXPECT_FALSE(xml.contains(QStringLiteral("&amp;amp;"))) << qPrintable(xml);
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
}

TEST_P(DocumentoTicketBAI, DestinatarioConNIFOIdentificadorExtranjero)
{
    FacturaConLinea(100001, QStringLiteral("CIF = '12345678Z', CodigoPostal = '20001'"));
    QString xml = Documento(100001);
    EXPECT_EQ(Hijos(xml, QStringLiteral("IDDestinatario")),
              (QStringList{QStringLiteral("NIF"), QStringLiteral("ApellidosNombreRazonSocial"), QStringLiteral("CodigoPostal"),
                           QStringLiteral("Direccion")}));
    EXPECT_EQ(Texto(xml, QStringLiteral("CodigoPostal")), QStringLiteral("20001"));

    // The residence key belongs to the customer, while the identifier and the country are set on
    // the invoice. Key 4 is written with two digits, as 04, and the recipient goes under IDOtro
    // instead of NIF.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET ClaveIdPaisResidencia = '4'"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CIF = 'X1234567890123456789012', CodigoPais = 'FRA'"));
    xml = Documento(100001);
    EXPECT_EQ(Hijos(xml, QStringLiteral("IDOtro")), (QStringList{QStringLiteral("CodigoPais"), QStringLiteral("IDType"), QStringLiteral("ID")}));
    EXPECT_EQ(Texto(xml, QStringLiteral("IDType")), QStringLiteral("04"));
    // The stored identifier has 23 characters and the document keeps the first 20.
    EXPECT_EQ(Texto(xml, QStringLiteral("ID")), QStringLiteral("X1234567890123456789"));
    EXPECT_FALSE(Hijos(xml, QStringLiteral("IDDestinatario")).contains(QStringLiteral("NIF")));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
}

TEST_P(DocumentoTicketBAI, SimplificadaSinDestinatarios)
{
    // Customer and tax number are as for an ordinary invoice; only the number, which falls in
    // series 2, makes this one simplified. The tax number must therefore not bring the recipients
    // block back.
    FacturaConLinea(200001, QStringLiteral("CIF = '12345678Z'"));
    const QString xml = Documento(200001);
    EXPECT_FALSE(xml.contains(QStringLiteral("<Destinatarios>"))) << qPrintable(xml);
    EXPECT_EQ(Texto(xml, QStringLiteral("FacturaSimplificada")), QStringLiteral("S"));
    EXPECT_EQ(Texto(xml, QStringLiteral("SerieFactura")), QStringLiteral("2"));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
}

TEST_P(DocumentoTicketBAI, RectificativaSustitutivaYPorDiferencias)
{
    Factura(100001, QStringLiteral("BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11, ImporteRgo1 = 5.23"));
    // Another date than the first corrected invoice's, so that the dates below tell the two apart.
    // No surcharge is set here, and the sum must take that as nothing.
    Factura(100002, QStringLiteral("BaseImponible1 = 12.5, PorcentajeIVA1 = 21, ImporteIVA1 = 2.63, Fecha = '2025-02-14'"));
    // The corrected invoices are a list separated by commas, each with an optional amount in
    // brackets. That amount must be stripped to find invoice 100001.
    FacturaConLinea(300001, QStringLiteral("CIF = '12345678Z', NumeroFacturaRectificada = '100001(50.00),100002', ClaveTipoFactura = 'R1', "
                                           "TipoFacturaRectificativa = 'Sustitucion'"));
    QString xml = Documento(300001);
    EXPECT_EQ(Hijos(xml, QStringLiteral("FacturaRectificativa")),
              (QStringList{QStringLiteral("Codigo"), QStringLiteral("Tipo"), QStringLiteral("ImporteRectificacionSustitutiva")}));
    EXPECT_EQ(Texto(xml, QStringLiteral("Tipo")), QStringLiteral("S"));
    EXPECT_EQ(Hijos(xml, QStringLiteral("ImporteRectificacionSustitutiva")),
              (QStringList{QStringLiteral("BaseRectificada"), QStringLiteral("CuotaRectificada"), QStringLiteral("CuotaRecargoRectificada")}));
    // The sums run over both corrected invoices: bases 100.50 + 12.50 = 113.00, taxes 21.11 + 2.63
    // = 23.74, surcharge 5.23 from the first alone. The 50.00 in brackets does not replace the
    // first one's base.
    EXPECT_EQ(Texto(xml, QStringLiteral("BaseRectificada")), QStringLiteral("113.00"));
    EXPECT_EQ(Texto(xml, QStringLiteral("CuotaRectificada")), QStringLiteral("23.74"));
    EXPECT_EQ(Texto(xml, QStringLiteral("CuotaRecargoRectificada")), QStringLiteral("5.23"));
    EXPECT_EQ(Hijos(xml, QStringLiteral("FacturasRectificadasSustituidas")),
              (QStringList{QStringLiteral("IDFacturaRectificadaSustituida"), QStringLiteral("IDFacturaRectificadaSustituida")}));
    // The invoice's own date comes first, then those of the corrected invoices in the order they
    // are listed.
    EXPECT_EQ(Textos(xml, QStringLiteral("FechaExpedicionFactura")),
              (QStringList{QStringLiteral("10-03-2025"), QStringLiteral("10-03-2025"), QStringLiteral("14-02-2025")}));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);

    // By differences: code and type and the corrected invoices, no amounts.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET TipoFacturaRectificativa = 'Diferencias' WHERE NumeroFactura = 300001"));
    xml = Documento(300001);
    EXPECT_EQ(Hijos(xml, QStringLiteral("FacturaRectificativa")), (QStringList{QStringLiteral("Codigo"), QStringLiteral("Tipo")}));
    EXPECT_EQ(Texto(xml, QStringLiteral("Tipo")), QStringLiteral("I"));
    EXPECT_EQ(Textos(xml, QStringLiteral("IDFacturaRectificadaSustituida")).size(), 2);
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
}

// Version "1.2": a quantity of more than two decimals is scaled up and its unit price down.
TEST_P(DocumentoTicketBAI, CantidadesEImportesUnitariosDeLasLineas)
{
    struct Caso
    {
        double cantidad, precio;
        const char *cantidadTexto, *precioTexto;
    };
    // Scaling by ten keeps the product: 1.234 × 10 equals 12.34 × 1, and 0.125 × 100.5 equals 1.25
    // × 10.05. A scaled price has five decimals. 2.5 already fits in two decimals, so it is not
    // scaled and its price has eight.
    const Caso casos[] = {
        {1.234, 10, "12.34", "1.00000"},
        {2.5, 40.2, "2.50", "40.20000000"},
        {0.125, 100.5, "1.25", "10.05000"},
    };
    // All the rows run in one database, so each needs an invoice number of its own; it advances
    // only after the document has been asked for.
    int numero = 100001;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cantidad);
        FacturaConLinea(numero, QString(), c.cantidad, c.precio);
        const QString xml = Documento(numero++);
        EXPECT_EQ(Texto(xml, QStringLiteral("Cantidad")), QString::fromLatin1(c.cantidadTexto)) << qPrintable(xml);
        EXPECT_EQ(Texto(xml, QStringLiteral("ImporteUnitario")), QString::fromLatin1(c.precioTexto));
        EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
    }
}

TEST_P(DocumentoTicketBAI, LineaVaciaSeOmiteYDescuentoSoloSiLoHay)
{
    FacturaConLinea(100001, QStringLiteral("TotalFactura = 121.61"));
    // This line and the next both have zero quantity and price. Only this one has a blank
    // description, so it is the description, not the amounts, that decides whether a line is left
    // out.
    Linea(100001, 2, QStringLiteral("   "), 0, 0);
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, PorcentajeIVA, "
                            "NumeroFactura) VALUES (100001, 3, 'A', 'Portes', 0, 0, 0, 21, 100001)"));
    // The blank line is among the invoice's detail lines; the document leaves it out.
    const TListaLineasDetalleTicketBAI lineas = MDCFactura().GetLineasDetalleParaTicketBAI(100001, QString());
    // An assertion, because the next line reads the second element and would go out of range on a
    // shorter list.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[1].Descripcion, QStringLiteral("   "));
    const QString xml = Documento(100001);
    EXPECT_EQ(Textos(xml, QStringLiteral("DescripcionDetalle")), (QStringList{QStringLiteral("Tornillo <M8> & arandela"), QStringLiteral("Portes")}))
        << qPrintable(xml);
    EXPECT_FALSE(xml.contains(QStringLiteral("<Descuento>")));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
}

// The invoice's description is its lines' descriptions, cut to 250 characters; each line keeps
// its own whole.
TEST_P(DocumentoTicketBAI, DescripcionDeLaFacturaHasta250Caracteres)
{
    FacturaConLinea(100001);
    // Descriptions of 40 characters, the longest a delivery-note line holds.
    QString todas = QStringLiteral("Tornillo <M8> & arandela,");
    QStringList descripciones;
    for (int n = 2; n <= 8; ++n) {
        // The prefix has 10 characters for a one-digit number, and 30 repeated letters make 40.
        // The letter changes with each line, so a lost or swapped line shows.
        const QString d = QStringLiteral("Pieza %1 & ").arg(n) + QString(30, QChar(u'a' + n));
        Linea(100001, n, d, 0, 0);
        descripciones << d;
        todas += d + u',';
    }
    const QString xml = Documento(100001);
    // The text has 25 + 7 × 41 = 312 characters. Were it 250 or fewer, the comparison below would
    // pass without any cut.
    ASSERT_GT(todas.size(), 250);
    // The limit counts the characters of the plain text: an ampersand is one, however long its
    // escaped form.
    EXPECT_EQ(Texto(xml, QStringLiteral("DescripcionFactura")), todas.left(250));
    // The first description is skipped because it belongs to the line written along with the
    // invoice.
    EXPECT_EQ(Textos(xml, QStringLiteral("DescripcionDetalle")).mid(1), descripciones);
}

// Another version writes the discount and total of the lines with eight decimals.
TEST_P(DocumentoTicketBAI, OtraVersionEscribeLosImportesDeLineaConOchoDecimales)
{
    Ajustes(QStringLiteral("Real"), QStringLiteral("1.1"));
    FacturaConLinea(100001);
    const QString xml = Documento(100001);
    // The setting changes only how amounts are formatted; the header still names version 1.2.
    EXPECT_EQ(Texto(xml, QStringLiteral("IDVersionTBAI")), QStringLiteral("1.2"));
    EXPECT_EQ(Texto(xml, QStringLiteral("Cantidad")), QStringLiteral("2.50000000"));
    // The line's total keeps its third decimal: 2.5 × 40.2 = 100.5, and with 21 % tax 121.605.
    EXPECT_EQ(Texto(xml, QStringLiteral("ImporteTotal")), QStringLiteral("121.60500000"));
}

TEST_P(DocumentoTicketBAI, BloqueDeSoftwareEnElOrdenDelEsquema)
{
    FacturaConLinea(100001);
    OrganismoTributario(QStringLiteral("HF Gipuzkoa"));
    QString xml = Documento(100001);
    const QStringList orden = {QStringLiteral("LicenciaTBAI"), QStringLiteral("EntidadDesarrolladora"), QStringLiteral("Nombre"),
                               QStringLiteral("Version")};
    EXPECT_EQ(Hijos(xml, QStringLiteral("Software")), orden);
    EXPECT_EQ(Texto(xml, QStringLiteral("LicenciaTBAI")), QStringLiteral("TBAIGI0000REAL"));
    EXPECT_EQ(Texto(xml, QStringLiteral("EntidadDesarrolladora")), QStringLiteral("A48000000"));
    EXPECT_EQ(Texto(xml, QStringLiteral("Nombre")), QStringLiteral("Vuvuri VIR"));
    EXPECT_EQ(Texto(xml, QStringLiteral("Version")), QStringLiteral("26 DeCA.INST1234"));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);

    // Test mode in Gipuzkoa: the test licence and the production developer.
    Ajustes(QStringLiteral("Pruebas"));
    // The invoice is not touched between these calls: mode and territory are read anew for each
    // document, so the software block follows the current settings.
    xml = Documento(100001);
    EXPECT_EQ(Texto(xml, QStringLiteral("LicenciaTBAI")), QStringLiteral("TBAIGI0000PRUEBA"));
    EXPECT_EQ(Texto(xml, QStringLiteral("EntidadDesarrolladora")), QStringLiteral("A48000000"));
    EXPECT_EQ(Texto(xml, QStringLiteral("Nombre")), QStringLiteral("Vuvuri VIR"));

    // Test mode in Bizkaia: the developer and name of that territory's test environment.
    OrganismoTributario(QStringLiteral("HF Bizkaia"));
    xml = Documento(100001);
    EXPECT_EQ(Hijos(xml, QStringLiteral("Software")), orden);
    EXPECT_EQ(Texto(xml, QStringLiteral("LicenciaTBAI")), QStringLiteral("TBAIGI0000PRUEBA"));
    EXPECT_EQ(Texto(xml, QStringLiteral("EntidadDesarrolladora")), QStringLiteral("B95000000"));
    EXPECT_EQ(Texto(xml, QStringLiteral("Nombre")), QStringLiteral("SOFTWARE GARANTE TICKETBAI PRUEBA"));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
}

TEST_P(DocumentoTicketBAI, DesglosePorTipoDeOperacion)
{
    // With no tax the total equals the base, and the exemption cause set on the invoice must reach
    // the document unchanged.
    FacturaConLinea(100001, QStringLiteral("CIF = 'FR123', CodigoPais = 'FRA', Origen = 'Intracomunitario', PorcentajeIVA1 = 0, "
                                           "ImporteIVA1 = 0, TotalFactura = 100.5, CausaExencion = 'E5'"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET ClaveIdPaisResidencia = '2'"));
    QString xml = Documento(100001);
    EXPECT_EQ(Hijos(xml, QStringLiteral("DesgloseTipoOperacion")), QStringList{QStringLiteral("Entrega")}) << qPrintable(xml);
    EXPECT_EQ(Texto(xml, QStringLiteral("CausaExencion")), QStringLiteral("E5"));
    EXPECT_EQ(Texto(xml, QStringLiteral("BaseImponible")), QStringLiteral("100.50"));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);

    // Every line a service: the services block.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, TipoFuncionContable) VALUES ('A', 'Montaje', 'Servicios')"));
    // The invoice is the same as before; only the article's function, now stored as a service,
    // moves the breakdown from deliveries to services.
    xml = Documento(100001);
    EXPECT_EQ(Hijos(xml, QStringLiteral("DesgloseTipoOperacion")), QStringList{QStringLiteral("PrestacionServicios")}) << qPrintable(xml);
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
}

// Cases declared with TEST_P do not run until their suite is instantiated with parameters, so this
// line must stay for the cases above to run.
KRM_ON_EVERY_ENGINE(DocumentoTicketBAI);
