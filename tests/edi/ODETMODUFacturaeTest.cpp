// The Facturae electronic invoice: the header, parties, taxes and totals; the lines, the
// instalments, the file saved where the dialog confirms and its signed copy.
#include "OdettePrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "accounting/Contmodu.h"
#include "fiscal/MDTicketBAI.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcUtilidades.h"
#include "platform/ui/FileDialogs.h"
#include "tests/support/EsquemasPublicadosPrueba.h"
#include "tests/support/CertificadoPrueba.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Run on the embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a
// cluster that run skips itself).
class Facturae : public ModuloOdette, public ::testing::WithParamInterface<Engine>
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("FACTURA"), QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"),
                QStringLiteral("CLIENTE"), QStringLiteral("COBRO"), QStringLiteral("BANCO"), QStringLiteral("PAIS"),
                QStringLiteral("CENTRO"), QStringLiteral("FACTROB"), QStringLiteral("LFACTROB"),
                QStringLiteral("PARACONT")};
    }
    void SetUp() override
    {
        // The site must be ready before the base SetUp, because the two overrides below hand its
        // database to the base fixture.
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // GoogleTest calls TearDown even after a skip in SetUp. This flag tells it whether the
        // base SetUp was reached, so that nothing is taken down that was never set up.
        iniciado = true;
        ModuloOdette::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, DigitosCuentas, MesInicioEjercicio, RegimenIva) "
                                "VALUES (1, 10, 1, 'IVA Normal Trimestral')"));
        delete MDContabilidad;
        MDContabilidad = new TMDContabilidad(QCoreApplication::instance());
        MDContabilidad->ModuloDatosCreate(MDContabilidad);
        // The currency is replaced by one whose abbreviation is in lower case; the document must
        // carry it as EUR.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) "
                                "VALUES (1, 'Euro', 'eur', 2, 1)"));
        // The code is stored followed by its description, and the document takes the 04 alone.
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, CodigoPagoFacturae) VALUES (1, 'Transferencia', "
                                "'04 Transferencia')"));
        Ejecutar(QStringLiteral("INSERT INTO PAIS (Nombre, CodigoPaisISO) VALUES ('Francia', 'FR')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, Origen) VALUES (30, 'Concello de Vigo', "
                                "'P3605700H', 'Nacional')"));
        // The bases are 100.5 + 50 = 150.5 and the taxes 21.11 + 5 + 0.7 = 26.81, which make
        // TotalFactura 177.31. The withholding, 2 % of 150.5 = 3.01, and the advance of 12.5 are
        // stored apart and are not taken off that total.
        Ejecutar(QStringLiteral(
            "INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, CIF, Nombre, Direccion, CodigoPostal, Poblacion, "
            "Provincia, CodigoMoneda, CodigoFPago, ImporteBruto, BaseImponible1, PorcentajeIVA1, ImporteIVA1, "
            "BaseImponible2, PorcentajeIVA2, ImporteIVA2, PorcentajeRgo2, ImporteRgo2, TotalFactura, ImporteAnticipo, "
            "PorcentajeRetencionIRPF, ImporteRetencionIRPF, NumeroFacturaRectificada) VALUES (5, '2024-03-10', 30, 'P3605700H', "
            "'Concello & Vigo', 'Praza do Rei 1', '36202', 'Vigo', 'Pontevedra', 1, 1, 150.5, 100.5, 21, 21.11, 50, 10, 5, 1.4, "
            "0.7, 177.31, 12.5, 2, 3.01, '')"));
        // The order's reference has 21 characters, one more than the file reference holds, so that
        // the cut can be seen.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, SuPedido) "
                                "VALUES (11, '2024-03-01', 30, 1, 'PED-2024-000123-LARGO')"));
        Linea(1, 0);
        // A bill with the same number but of 2023. Its amount and account must not reach the
        // document.
        Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe, FechaVencimiento, "
                                "CodigoIBAN) VALUES (2023, 5, 1, 99.99, '2023-04-01', 'ES0000')"));
        // The amount is what is left to pay: 177.31 - 3.01 - 12.50 = 161.80.
        Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe, FechaVencimiento, "
                                "CodigoIBAN) VALUES (2024, 5, 1, 161.8, '2024-04-10', 'ES9121000418450200051332')"));
        temporal = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(temporal);
        // The generator proposes its file in this global folder. Pointing it into the test's own
        // directory lets a test check that nothing was written.
        DirectorioTemporalWindows = temporal;
        propuesto.clear();
        // Stands in for the user at the save dialog. It notes the proposed name before replacing
        // it, so propuesto keeps the program's own proposal even when another file is chosen or
        // the dialog is cancelled.
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            propuesto = d.FileName();
            if (!elegido.isEmpty()) d.SetFileName(elegido);
            return !cancelar;
        };
    }

    void PrepararConfiguracion(const QString &archivoINI) override
    {
        // On the embedded engine there is no site and the base fixture's configuration stays as it
        // is.
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    void TearDown() override
    {
        if (!iniciado) return;
        // The handler holds a pointer to this fixture, so it has to go before the fixture does; a
        // later save dialog would otherwise run it on a destroyed object.
        TSaveDialog::AlEjecutar() = nullptr;
        DirectorioTemporalWindows.clear();
        // The module is deleted before the base fixture is taken down, and the pointer cleared so
        // that a second delete, in the next SetUp, does nothing.
        delete MDContabilidad;
        MDContabilidad = nullptr;
        ModuloOdette::TearDown();
    }

    // The amount is stored as given and not worked out: quantity 2 at 12.5 is 25, so a caller with
    // a 10 % discount has to pass 22.5 itself. The values are chained in the order of the
    // placeholders, where the amount comes before the discount, unlike in the parameters.
    void Linea(int linea, double dto1, double importe = 25, double iva = 21)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Importe, Dto1, Dto2, Dto3, PorcentajeIVA) VALUES (11, %1, 5, 'TOR', "
                                "'Tornillo <M6>', 2, 12.5, %2, %3, 0, 0, %4)")
                     .arg(linea)
                     .arg(importe)
                     .arg(dto1)
                     .arg(iva));
    }

    // Generates invoice 5 and returns its text without the byte order mark, or an empty string
    // when there is no file. The path stays in resultado for the tests that need the file itself.
    // By default it asks for version 3.2.2 with no centre codes.
    QString Generar(const QString &proponente = QString(), bool v32 = false, bool v321 = false, bool v322 = true)
    {
        resultado = MDOdette->GenerarFacturae(5, QString(), QString(), QString(), proponente, v32, v321, v322);
        if (resultado.isEmpty()) return QString();
        QFile f(resultado);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        const QByteArray bytes = f.readAll();
        // Checked on the raw bytes, for each document the tests generate through here: the mark at
        // the start and one CRLF at the end.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        return QString::fromUtf8(bytes.mid(3));
    }

    // Returns the exit code of xmllint, or -1 when it could not be run or took over 20 seconds,
    // which no caller can mistake for the 0 of a well-formed file.
    static int Xmllint(const QString &path, QString &salida)
    {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        if (!p.waitForFinished(20000)) return -1;
        salida = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitCode();
    }

    // The file names of a generation: propuesto is what the dialog offered, elegido what the test
    // wants to choose (empty accepts the offer), and resultado the path returned.
    QString temporal, propuesto, elegido, resultado;
    bool cancelar = false;
    // Null on the embedded engine. The overrides above ask this pointer, not the test's parameter,
    // which engine is in use.
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

// Each TEST_P of the fixture is run once per engine, with the engine's name in the name of the
// test.
INSTANTIATE_TEST_SUITE_P(Motores, Facturae, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Facturae, ElDocumentoDeUnaLineaConCabeceraPartesImpuestosYTotales)
{
    const QString texto = Generar();
    ASSERT_FALSE(texto.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(resultado, temporal + QStringLiteral("/FacE00000005.xml"));
    // With elegido empty the file is saved under the proposed name, so the two paths agree.
    EXPECT_EQ(propuesto, resultado);
    // The document is one single line: its one line feed is that of the closing CRLF.
    EXPECT_EQ(texto.count(u'\n'), 1);
    QString salida;
    EXPECT_EQ(Xmllint(resultado, salida), 0) << salida.toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("xmlns:namespace=\"http://www.facturae.gob.es/formato/Versiones/Facturaev3_2_2.xml\"")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<SchemaVersion>3.2.2</SchemaVersion>")));
    // The batch joins the identifier P3605700H and the invoice number 5, with nothing between
    // them.
    EXPECT_TRUE(texto.contains(QStringLiteral("<BatchIdentifier>P3605700H5</BatchIdentifier>")));
    // The invoice: bases 150.50 + taxes 26.81 - withheld 3.01 = 174.30, less the advance of
    // 12.50 owed and to be paid 161.80 (the bill); the batch of one invoice states the same.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("<TotalInvoicesAmount>\\s*<TotalAmount>174.30</TotalAmount>"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("<TotalOutstandingAmount>\\s*<TotalAmount>161.80</TotalAmount>"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("<TotalExecutableAmount>\\s*<TotalAmount>161.80</TotalAmount>"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalGrossAmountBeforeTaxes>150.50</TotalGrossAmountBeforeTaxes>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalTaxesWithheld>3.01</TotalTaxesWithheld>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<InvoiceTotal>174.30</InvoiceTotal>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalOutstandingAmount>161.80</TotalOutstandingAmount>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalExecutableAmount>161.80</TotalExecutableAmount>")));
    // The withholding's block follows the taxes output: type 04 at its rate on the bases.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(
        "</TaxesOutputs>\\s*<TaxesWithheld>\\s*<Tax>\\s*<TaxTypeCode>04</TaxTypeCode>\\s*<TaxRate>2.00</TaxRate>\\s*"
        "<TaxableBase>\\s*<TotalAmount>150.50</TotalAmount>\\s*</TaxableBase>\\s*<TaxAmount>\\s*<TotalAmount>3.01</TotalAmount>\\s*"
        "</TaxAmount>\\s*</Tax>\\s*</TaxesWithheld>\\s*<InvoiceTotals>"))))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("<PaymentOnAccountAmount>12.50</PaymentOnAccountAmount>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<InvoiceCurrencyCode>EUR</InvoiceCurrencyCode>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<InvoiceClass>OO</InvoiceClass>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<Corrective>")));
    // Two brackets, the second with its surcharge last; the line's tax; the withholding.
    EXPECT_EQ(texto.count(QStringLiteral("<Tax>")), 2 + 1 + 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("<EquivalenceSurcharge>1.40</EquivalenceSurcharge>")));
    // The surcharge counts as tax: 21.11 + 5.00 + 0.70.
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalTaxOutputs>26.81</TotalTaxOutputs>")));
    // No discount nor charge amounts: neither block nor their totals.
    EXPECT_FALSE(texto.contains(QStringLiteral("GeneralDiscounts")));
    EXPECT_FALSE(texto.contains(QStringLiteral("GeneralSurcharges")));
    // Stored texts are escaped.
    EXPECT_TRUE(texto.contains(QStringLiteral("<CorporateName>Concello &amp; Vigo</CorporateName>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ItemDescription>Tornillo &lt;M6&gt;</ItemDescription>")));
    // The seller is a legal entity; the buyer's P… identifier too.
    EXPECT_EQ(texto.count(QStringLiteral("<PersonTypeCode>J</PersonTypeCode>")), 2);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Ud. está generando el formato Factura-e v3.2.2.!")));
}

// Without advance and withholding the invoice's total is TotalFactura, owed and to be paid
// whole, and no withholding block is written.
TEST_P(Facturae, SinAnticipoNiRetencionElTotalEsElDeLaFactura)
{
    Ejecutar(QStringLiteral("UPDATE FACTURA SET ImporteAnticipo = 0, PorcentajeRetencionIRPF = 0, ImporteRetencionIRPF = 0"));
    const QString texto = Generar();
    ASSERT_FALSE(texto.isEmpty()) << dialogos.join(u'\n').toStdString();
    // With nothing to take off, the three batch totals agree: 150.50 + 26.81 = 177.31.
    for (const char *total : {"TotalInvoicesAmount", "TotalOutstandingAmount", "TotalExecutableAmount"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("<%1>\\s*<TotalAmount>177.31</TotalAmount>").arg(QLatin1String(total)))))
            << total;
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalTaxesWithheld>0.00</TotalTaxesWithheld>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<InvoiceTotal>177.31</InvoiceTotal>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalOutstandingAmount>177.31</TotalOutstandingAmount>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalExecutableAmount>177.31</TotalExecutableAmount>")));
    // The total of the withheld taxes is still written as 0.00; it is the block that goes. The
    // opening bracket in the search keeps TotalTaxesWithheld from matching.
    EXPECT_FALSE(texto.contains(QStringLiteral("<TaxesWithheld>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PaymentsOnAccount")));
}

// The three versions, plain and corrective, with and without the withholding, are valid
// against the published Facturae schemas.
TEST_P(Facturae, LasTresVersionesCumplenElEsquemaPublicado)
{
    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    // In this test the name stands for the folder of the schemas and hides the fixture's member of
    // the same name.
    const QString carpeta = CarpetaEsquemasPublicados() + QStringLiteral("/facturae");
    // The corrective documents need this invoice to exist, as generating one that corrects an
    // unknown invoice raises an exception.
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, CIF) VALUES (3, '2024-01-15', 30, 'X')"));
    const struct
    {
        bool v32, v321;
        const char *esquema;
    } versiones[] = {{true, false, "Facturaev3_2.xsd"}, {false, true, "Facturaev3_2_1.xsd"}, {false, false, "Facturaev3_2_2.xsd"}};
    // The values carry their own SQL quotes: an empty text for a plain invoice, '3' for a
    // corrective one. With the two withholdings and three versions that makes 12 documents.
    for (const char *rectificada : {"''", "'3'"}) {
        for (const char *retencion : {"3.01", "0"}) {
            // The withholding is switched off by its amount alone; the rate of 2 stays stored.
            Ejecutar(QStringLiteral("UPDATE FACTURA SET NumeroFacturaRectificada = %1, TipoFacturaRectificativa = 'Sustitucion', "
                                    "ImporteRetencionIRPF = %2 WHERE NumeroFactura = 5")
                         .arg(QLatin1String(rectificada), QLatin1String(retencion)));
            for (const auto &v : versiones) {
                // The third flag is set when neither of the other two is, so each round asks for
                // exactly one version.
                ASSERT_FALSE(Generar(QString(), v.v32, v.v321, !v.v32 && !v.v321).isEmpty()) << dialogos.join(u'\n').toStdString();
                // Starts with a text, so that an empty result proves the validation ran and found
                // nothing.
                QString errores = QStringLiteral("sin validar");
                TbcUtilidades().ValidarXMLConEsquema(resultado, carpeta + u'/' + QLatin1String(v.esquema), carpeta, errores);
                EXPECT_EQ(errores, QString()) << v.esquema << " " << rectificada << " " << retencion;
            }
        }
    }
}

TEST_P(Facturae, ElTipoDePersonaDelComprador)
{
    // An identifier that starts with a digit is a natural person, as is X or Y followed by digits.
    // "Xavier" shows that the first letter alone does not decide. A natural person's single stored
    // name is written both as name and as first surname.
    const struct { const char *cif, *tipo, *elemento; } casos[] = {
        {"12345678Z", "F", "<Individual>\\s*<Name>Concello &amp; Vigo</Name>\\s*<FirstSurname>Concello &amp; Vigo</FirstSurname>"},
        {"B12345678", "J", "<LegalEntity>\\s*<CorporateName>"},
        {"X1234567L", "F", "<Individual>"},
        {"Y7654321G", "F", "<Individual>"},
        {"Xavier", "J", "<LegalEntity>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cif);
        Ejecutar(QStringLiteral("UPDATE FACTURA SET CIF = '%1'").arg(QLatin1String(c.cif)));
        const QString texto = Generar();
        const qsizetype comprador = texto.indexOf(QStringLiteral("<BuyerParty>"));
        ASSERT_GE(comprador, 0);
        // The seller comes earlier and has a person type of its own, so the text is cut at the
        // buyer before searching.
        const QString parte = texto.mid(comprador);
        EXPECT_TRUE(parte.contains(QStringLiteral("<PersonTypeCode>%1</PersonTypeCode>").arg(QLatin1String(c.tipo))));
        EXPECT_TRUE(parte.contains(QRegularExpression(QString::fromUtf8(c.elemento)))) << parte.left(600).toStdString();
    }
}

// The country table stores two-letter codes; the buyer's address carries the three-letter one.
TEST_P(Facturae, ElPaisDelCompradorConSuCodigoDeTresLetras)
{
    // The invoice names the country by its description. PAIS turns Francia into FR, and the
    // document must say FRA.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET Pais = 'Francia'"));
    const QString texto = Generar();
    const qsizetype comprador = texto.indexOf(QStringLiteral("<BuyerParty>"));
    ASSERT_GE(comprador, 0);
    EXPECT_TRUE(texto.mid(comprador).contains(QStringLiteral("<CountryCode>FRA</CountryCode>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<CountryCode>FR</CountryCode>")));
}

TEST_P(Facturae, UnCodigoDePagoNoValidoOUnCIFVacioNoEscribenNada)
{
    // A number beyond the accepted ones, a single digit, zero, nothing, letters, and a digit
    // followed by a letter. The codes 04 and 02 are accepted in other tests.
    for (const char *codigo : {"20", "1", "00", "", "AB", "1x"}) {
        SCOPED_TRACE(codigo);
        // Emptied in each round; otherwise the warning of the first code would satisfy the check
        // for the rest.
        dialogos.clear();
        Ejecutar(QStringLiteral("UPDATE FPAGO SET CodigoPagoFacturae = '%1'").arg(QLatin1String(codigo)));
        EXPECT_EQ(MDOdette->GenerarFacturae(5, QString(), QString(), QString(), QString(), false, false, true), QString());
        EXPECT_TRUE(dialogos.contains(QStringLiteral(
            "A|El código de Forma de Pago de Factura-e no es un valor válido. Revisa la tabla de Formas de Pago.")));
        // The hook never ran: the payment code is checked before the save dialog is opened.
        EXPECT_TRUE(propuesto.isEmpty());
    }
    // A valid code again, so that the next refusal can come from the customer's identifier and
    // from nothing before it.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET CodigoPagoFacturae = '04'"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CIF = ''"));
    EXPECT_EQ(MDOdette->GenerarFacturae(5, QString(), QString(), QString(), QString(), false, false, true), QString());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|El cliente no tiene el CIF definido")));
    // The invoice's identifier is still empty here, and the warning about the company must appear
    // all the same.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET CIF = ''"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
    EXPECT_EQ(MDOdette->GenerarFacturae(5, QString(), QString(), QString(), QString(), false, false, true), QString());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|Debe definir el CIF de su empresa en Parámetros Globales")));
    EXPECT_TRUE(QDir(temporal).entryList(QDir::Files).isEmpty());
}

TEST_P(Facturae, SoloElSegundoTramoYUnTramoSinCuota)
{
    // No withholding, whose block holds a tax too.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET BaseImponible1 = 0, ImporteIVA1 = 0, ImporteRetencionIRPF = 0"));
    QString texto = Generar();
    EXPECT_EQ(texto.count(QStringLiteral("<Tax>")), 1 + 1);
    const qsizetype impuestos = texto.indexOf(QStringLiteral("<TaxesOutputs>"));
    // The 200 characters after the opening tag keep the search within the start of the tax block,
    // away from the tax of the line.
    EXPECT_TRUE(texto.mid(impuestos, 200).contains(QStringLiteral("<TaxTypeCode>01</TaxTypeCode>")));
    EXPECT_TRUE(texto.mid(impuestos, 200).contains(QStringLiteral("<TaxRate>10.00</TaxRate>")));
    // The second bracket keeps its base of 50 and its rate of 10; with a tax amount of 0 its type
    // changes from 01 to 07.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET ImporteIVA2 = 0"));
    texto = Generar();
    EXPECT_TRUE(texto.mid(texto.indexOf(QStringLiteral("<TaxesOutputs>")), 200).contains(QStringLiteral("<TaxTypeCode>07</TaxTypeCode>")));
}

TEST_P(Facturae, SoloElOrganoProponenteDaUnCentroDeRol04)
{
    // The centre is stored for customer 30 under the code that the call passes. Its name, role and
    // address come from this row.
    Ejecutar(QStringLiteral("INSERT INTO CENTRO (CodigoCliente, CodigoCentro, Nombre, TipoRol, Direccion, CodigoPostal, "
                            "Poblacion, Provincia, Pais) VALUES (30, 'L01360574', 'Alcaldía', '04', 'Praza 1', '36202', "
                            "'Vigo', 'Pontevedra', 'Francia')"));
    const QString texto = Generar(QStringLiteral("L01360574"));
    // The other three centre codes are passed empty, and an empty code gives no centre.
    EXPECT_EQ(texto.count(QStringLiteral("<AdministrativeCentre>")), 1);
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(
        "<CentreCode>L01360574</CentreCode>\\s*<RoleTypeCode>04</RoleTypeCode>\\s*<AddressInSpain>\\s*<Address>Praza 1</Address>"
        "\\s*<PostCode>36202</PostCode>\\s*<Town>Vigo</Town>\\s*<Province>Pontevedra</Province>\\s*<CountryCode>FRA</CountryCode>"))));
    // A quote in a centre code reaches the statement as text, never as SQL.
    const QString otro = Generar(QStringLiteral("X' OR '1'='1"));
    // No centre has this code, so the block is written with the code escaped and an empty address.
    // Had the condition matched the stored row, the address would read Praza 1.
    EXPECT_TRUE(otro.contains(QRegularExpression(QStringLiteral("<CentreCode>X&apos; OR &apos;1&apos;=&apos;1</CentreCode>\\s*"
                                                                "<RoleTypeCode>04</RoleTypeCode>\\s*<AddressInSpain>\\s*<Address></Address>"))));
}

TEST_P(Facturae, LaVersionYLaRectificativa)
{
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, CIF) VALUES (3, '2024-01-15', 30, 'X')"));
    // The corrected invoice is stored as free text. Its leading number, 3, is what finds the
    // invoice, and the words after it do not disturb.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET NumeroFacturaRectificada = '3 (enero)', TipoFacturaRectificativa = "
                            "'Diferencias' WHERE NumeroFactura = 5"));
    // With no version asked for, 3.2.2 is written.
    QString texto = Generar(QString(), false, false, false);
    EXPECT_TRUE(texto.contains(QStringLiteral("<SchemaVersion>3.2.2</SchemaVersion>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<InvoiceClass>OR</InvoiceClass>")));
    // The period is the first quarter of 2024, in which both the corrective invoice (10 March) and
    // the corrected one (15 January) fall.
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("<TaxPeriod>\\s*<StartDate>2024-01-01</StartDate>\\s*<EndDate>2024-03-31</EndDate>"))));
    // "Diferencias" is the stored type of correction, written as method 02.
    EXPECT_TRUE(texto.contains(QStringLiteral("<CorrectionMethod>02</CorrectionMethod>")));
    // The date of the corrected invoice is absent in 3.2.2 and present in the 3.2.1 document
    // generated next.
    EXPECT_FALSE(texto.contains(QStringLiteral("InvoiceIssueDate")));
    // When several versions are asked for at once the oldest wins: 3.2.1 over 3.2.2 here, and 3.2
    // over 3.2.1 in the next call.
    texto = Generar(QString(), false, true, true);
    EXPECT_TRUE(texto.contains(QStringLiteral("<SchemaVersion>3.2.1</SchemaVersion>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<InvoiceIssueDate>2024-01-15</InvoiceIssueDate>")));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Ud. está generando el formato Factura-e v3.2.1.!")));
    texto = Generar(QString(), true, true, false);
    EXPECT_TRUE(texto.contains(QStringLiteral("<SchemaVersion>3.2</SchemaVersion>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("xmlns:namespace=\"http://www.facturae.es/Facturae/2009/v3.2/Facturae\"")));
    // A corrected invoice that does not exist raises the conversion error.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET NumeroFacturaRectificada = '77' WHERE NumeroFactura = 5"));
    // Called directly and not through Generar, because what is expected is the exception and there
    // is no file to read.
    EXPECT_ANY_THROW(MDOdette->GenerarFacturae(5, QString(), QString(), QString(), QString(), false, false, true));
}

TEST_P(Facturae, DescuentosYCargosGenerales)
{
    // The two charges add up to 4.5 + 2.25 = 6.75. The discount has a rate and an amount of its
    // own, written with four and six decimals, while the rate of a charge has two.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET DtoPPago = 2.5, ImporteDtoPPago = 3.76, ImporteEmbalaje = 4.5, "
                            "RgoFinanciacion = 1.5, ImporteRgoFinanciacion = 2.25"));
    const QString texto = Generar();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(
        "<DiscountReason>Descuento Pronto Pago</DiscountReason>\\s*<DiscountRate>2.5000</DiscountRate>\\s*"
        "<DiscountAmount>3.760000</DiscountAmount>"))));
    EXPECT_EQ(texto.count(QStringLiteral("<Charge>")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("<ChargeRate>1.50</ChargeRate>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalGeneralDiscounts>3.76</TotalGeneralDiscounts>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TotalGeneralSurcharges>6.75</TotalGeneralSurcharges>")));
}

TEST_P(Facturae, LasLineas)
{
    Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
    // Two at 12.5 cost 25; the 10 % discount takes 2.5 and leaves the 22.5 stored as the line's
    // amount.
    Linea(1, 10, 22.5);
    // This line is stored with an amount of 25, yet it must come out with cost and gross amount 0,
    // keeping its unit price of 12.5.
    Linea(9000, 0, 25, 0);
    const QString texto = Generar();
    // The order's reference, cut to 20 characters, is the file reference.
    EXPECT_TRUE(texto.contains(QStringLiteral("<FileReference>PED-2024-000123-LARG</FileReference>")));
    EXPECT_EQ(texto.count(QStringLiteral("<InvoiceLine>")), 2);
    const qsizetype segunda = texto.lastIndexOf(QStringLiteral("<InvoiceLine>"));
    // The first piece runs from the start of the document to the second line, and the last one
    // from there to the end.
    const QString primera = texto.mid(0, segunda), ultima = texto.mid(segunda);
    EXPECT_TRUE(primera.contains(QStringLiteral("<TotalCost>25.000000</TotalCost>")));
    EXPECT_EQ(primera.count(QStringLiteral("<Discount>")), 1);
    EXPECT_TRUE(primera.contains(QRegularExpression(QStringLiteral(
        "<DiscountReason>Descuento Artículo</DiscountReason>\\s*<DiscountRate>10.0000</DiscountRate>\\s*"
        "<DiscountAmount>2.500000</DiscountAmount>"))));
    EXPECT_TRUE(primera.contains(QStringLiteral("<GrossAmount>22.500000</GrossAmount>")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("<TotalCost>0</TotalCost>")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("<GrossAmount>0</GrossAmount>")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("<UnitPriceWithoutTax>12.500000</UnitPriceWithoutTax>")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("<TaxTypeCode>07</TaxTypeCode>")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("<DiscountReason>Descuento</DiscountReason>")));
    // The date of a line is that of its delivery note, 1 March, and not the invoice's 10 March.
    EXPECT_TRUE(ultima.contains(QStringLiteral("<TransactionDate>2024-03-01</TransactionDate>")));

    Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
    // An invoice without lines is still generated, with its list of items present but empty.
    EXPECT_TRUE(Generar().contains(QRegularExpression(QStringLiteral("<Items>\\s*</Items>"))));

    // Without delivery-note lines, the works invoice's.
    Ejecutar(QStringLiteral("INSERT INTO FACTROB (NumeroFactura, Fecha, CodigoMoneda) VALUES (5, '2024-02-29', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LFACTROB (NumeroFactura, Linea, Descripcion, Cantidad, Precio, Importe, Dto1, "
                            "PorcentajeIVA) VALUES (5, 1, 'Certificación 1', 1, 100.5, 100.5, 0, 21)"));
    const QString obra = Generar();
    EXPECT_TRUE(obra.contains(QStringLiteral("<ItemDescription>Certificación 1</ItemDescription>")));
    EXPECT_TRUE(obra.contains(QStringLiteral("<TransactionDate>2024-02-29</TransactionDate>")));
}

TEST_P(Facturae, LosVencimientosDelAnoConSuCuenta)
{
    QString texto = Generar();
    EXPECT_EQ(texto.count(QStringLiteral("<Installment>")), 1);
    EXPECT_FALSE(texto.contains(QStringLiteral("99.99")));
    // The account is the one stored with the bill of 2024. Payment code 04 puts it under the
    // account to be credited, and 02, set next, under the account to be debited.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(
        "<PaymentMeans>04</PaymentMeans>\\s*<AccountToBeCredited>\\s*<IBAN>ES9121000418450200051332</IBAN>"))));
    Ejecutar(QStringLiteral("UPDATE FPAGO SET CodigoPagoFacturae = '02'"));
    texto = Generar();
    EXPECT_TRUE(texto.contains(QStringLiteral("<AccountToBeDebited>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<AccountToBeCredited>")));
    // The bank's IBAN for a bill domiciled by its bank; without IBAN a warning and no account.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET DomiciliacionFactura = 'I'"));
    // Emptied so that the warning checked below must come from this generation.
    dialogos.clear();
    texto = Generar();
    EXPECT_FALSE(texto.contains(QStringLiteral("<AccountToBeDebited>")));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|No se ha indicado el Código IBAN para el vencimiento del 2024-04-10")));
}

TEST_P(Facturae, FirmadaConElCertificadoDeLaEmpresa)
{
    // The signature is verified by an outside program; without it there is nothing to compare
    // with, and the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty()) GTEST_SKIP() << "xmlsec1 is missing";
    const QString certificados = dir.filePath(QStringLiteral("certificados"));
    QDir().mkpath(certificados);
    const CertificadoPrueba cert = CrearCertificadoPrueba(dir.path(), QStringLiteral("Firma Facturae"));
    ASSERT_TRUE(QFile::copy(cert.archivoPkcs12, certificados + QStringLiteral("/firma.p12")));
    // Makes the program look for certificates in the test's folder. The lambda captures by value,
    // so it does not depend on the local variables once the test has ended.
    AlmacenCertificadosUsuario() = [certificados, cert] { return TAlmacenCertificados{certificados, cert.clavePkcs12}; };
    // The certificate is picked by its SHA-1 fingerprint, and the second setting lists the kinds
    // of document to sign. Factura-E must be in that list.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertificado = '%1', ModoAplicHuellaDigital = 'Pedido,Factura-E'")
                 .arg(cert.huellaSha1));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
    // A dotted folder keeps the signed copy beside the file.
    const QString carpetaPunto = dir.filePath(QStringLiteral("x.d/out"));
    QDir().mkpath(carpetaPunto);
    elegido = carpetaPunto + QStringLiteral("/FacE00000005.xml");
    ASSERT_FALSE(Generar().isEmpty()) << dialogos.join(u'\n').toStdString();
    const QString firmado = carpetaPunto + QStringLiteral("/FacE00000005_signed.xml");
    ASSERT_TRUE(QFile::exists(firmado)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(TMDOdette::PathFacturaeFirmada(elegido), firmado);
    QProcess p;
    // The signature refers to its SignedProperties by Id, and without a schema xmlsec1 does not
    // know that this attribute is an identifier, so it has to be told. The test's own certificate
    // is given as the root.
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), cert.archivoCertificado, QStringLiteral("--id-attr:Id"),
             QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"), firmado});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << (p.readAllStandardError() + p.readAllStandardOutput()).toStdString();
    EXPECT_FALSE(dialogos.contains(QStringLiteral("A|¡Ud. está enviando un Factura-e sin firma!")));
    // The schemas are optional here: without their folder the signature is still verified and just
    // this validation is left out.
    if (!CarpetaEsquemasPublicados().isEmpty()) {
        // The signed copy, with its withholding, is valid against the published schema.
        const QString carpeta = CarpetaEsquemasPublicados() + QStringLiteral("/facturae");
        QString errores = QStringLiteral("sin validar");
        TbcUtilidades().ValidarXMLConEsquema(firmado, carpeta + QStringLiteral("/Facturaev3_2_2.xsd"), carpeta, errores);
        EXPECT_EQ(errores, QString());
    }

    // Another kind of document for the certificate: no signature and the warning.
    QFile::remove(firmado);
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET ModoAplicHuellaDigital = 'Pedido,Albaran'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
    dialogos.clear();
    // The lack of a signature is a warning and not an error: the plain file is still written.
    EXPECT_FALSE(Generar().isEmpty());
    EXPECT_FALSE(QFile::exists(firmado));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Ud. está enviando un Factura-e sin firma!")));
}

TEST_P(Facturae, UnGuardadoCanceladoNoEscribeNiFirmaNada)
{
    cancelar = true;
    EXPECT_EQ(MDOdette->GenerarFacturae(5, QString(), QString(), QString(), QString(), false, false, true), QString());
    // The dialog was reached and had a name to offer, so the empty result is due to the
    // cancellation.
    EXPECT_EQ(propuesto, temporal + QStringLiteral("/FacE00000005.xml"));
    EXPECT_TRUE(QDir(temporal).entryList(QDir::Files).isEmpty());
    // The notice of the version comes even when the saving is cancelled afterwards.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Ud. está generando el formato Factura-e v3.2.2.!")));
}

TEST_P(Facturae, UnaCarpetaQueNoExisteAvisaYNoDejaArchivo)
{
    // Neither of the two folders exists. Saving does not create them: the user gets a warning and
    // the caller an empty path.
    elegido = dir.filePath(QStringLiteral("no/existe/FacE.xml"));
    EXPECT_EQ(MDOdette->GenerarFacturae(5, QString(), QString(), QString(), QString(), false, false, true), QString());
    EXPECT_TRUE(dialogos.contains(
        QStringLiteral("A|¡El directorio indicado no existe, o no tiene permisos para guardar en esta ubicación!")));
}

// In a company of a TicketBAI tax agency the signed invoice's TicketBAI identifier is the
// document's additional information.
TEST_P(Facturae, ConTicketBAIElIdentificadorEsLaInformacionAdicional)
{
    // The setting is stored as one line: its name and its value encrypted separately and joined by
    // an equals sign.
    const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'=' +
                          EncriptarTextoKRM(QStringLiteral("Gipuzkoa"), QString());
    // The company's row is in the general database and not in that of the invoices, so Ejecutar is
    // not used here.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea) +
                                     QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
    // Both datasets are read again, the company first, because the parameter checked next has to
    // reflect the setting just written.
    TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    // A precondition: if the company did not count as a TicketBAI one, the check of the document
    // would say nothing.
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET FirmaFactura = 'Zx9+/abcdefghijklmnop' WHERE NumeroFactura = 5"));
    QString identificador, qr;
    EXPECT_EQ(ServicioTicketBAI().GetIdentificadorYURLQR(5, identificador, qr), QString());
    ASSERT_EQ(identificador.size(), 39) << identificador.toStdString();
    const QString texto = Generar();
    // The identifier is written whole and unchanged: the plus sign and the slash of the signature
    // need no escape in XML, unlike in an EDIFACT file.
    EXPECT_TRUE(texto.contains(QStringLiteral("<InvoiceAdditionalInformation>") + identificador + QStringLiteral("</InvoiceAdditionalInformation>")))
        << texto.toStdString();
}

} // namespace
