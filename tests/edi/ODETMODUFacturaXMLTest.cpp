// The customer invoice written for the document platform in its own XML layout.
#include "OdettePrueba.h"

#include "accounting/Contmodu.h"

#include <QFile>
#include <QProcess>

namespace {

// Invoice 5 of 2024 for customer 30, with three lines in two delivery notes and two bills. The
// rows are chosen so that the wrong source or the wrong order shows in the document.
class FacturaXML : public ModuloOdette
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("FACTURA"), QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"),
                QStringLiteral("CLIENTE"), QStringLiteral("PEDIDO"), QStringLiteral("CLIEARTI"),
                QStringLiteral("DESARTIC"), QStringLiteral("GACLIART"), QStringLiteral("COBRO"),
                QStringLiteral("PARACONT")};
    }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, DigitosCuentas, MesInicioEjercicio) VALUES (1, 10, 1)"));
        delete MDContabilidad;
        MDContabilidad = new TMDContabilidad(QCoreApplication::instance());
        MDContabilidad->ModuloDatosCreate(MDContabilidad);
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET DatosRegistroMercantil = 'R.M. Gipuzkoa T.1 F.2'"));
        // The UPDATE goes past the open dataset, so the table has to be read again for the
        // generator to see the registry text.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, SituacionEfectoPago) VALUES (1, 'Recibo', 'Iniciativa Proveedor')"));
        // The customer's name differs from the one stored on the invoice. Both are expected in the
        // document, and the ampersand here and the quotes there check the escaping of each.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, Direccion) VALUES (30, 'Maestro & Cía', 'B30303030', 'Calle M')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('TOR', 'Tornillo', '8412345678905')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, SuPedido) VALUES (900, '2024-02-20', 30, 'P-77')"));
        // The bases add up to 100.5 + 50 = 150.5 and the taxes to 21.11 + 5 + 0.7 = 26.81, the
        // last being the surcharge of the second bracket. Together they give the total of 177.31.
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, CIF, Nombre, CodigoFPago, ImporteBruto, "
                                "BaseImponible1, PorcentajeIVA1, ImporteIVA1, BaseImponible2, PorcentajeIVA2, ImporteIVA2, "
                                "PorcentajeRgo2, ImporteRgo2, TotalFactura, ImportePortes) VALUES (5, '2024-03-10', 30, "
                                "'B30303030', 'Destino \"Uno\"', 1, 150.5, 100.5, 21, 21.11, 50, 10, 5, 1.4, 0.7, 177.31, 12.5)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (11, '2024-03-01', 30)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (12, '2024-03-05', 30)"));
        // Inserted out of order on purpose of the numbering check: 12-1, 11-4, 11-2 must come out
        // as 11-2, 11-4, 12-1.
        Linea(12, 1, 0);
        Linea(11, 4, 900);
        Linea(11, 2, 0);
        // Same bill number in another year, with an amount found nowhere else, so that its absence
        // can be checked. The two bills of 2024 add up to the invoice: 88.65 + 88.66 = 177.31.
        Cobro(2023, 5, 1, 99.99, QStringLiteral("2023-04-01"));
        Cobro(2024, 5, 1, 88.65, QStringLiteral("2024-04-10"));
        Cobro(2024, 5, 2, 88.66, QStringLiteral("2024-05-10"));
    }

    void TearDown() override
    {
        // The accounting module goes before the base fixture, having been created after it.
        delete MDContabilidad;
        ModuloOdette::TearDown();
    }

    // The description repeats the note and the line, as "Línea 11-4", so that a test can tell
    // which row a piece of the document came from. A registro of 0 is a line without an order.
    void Linea(int albaran, int linea, int registro)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, NumeroFactura, CodigoArticulo, "
                                "Descripcion, Cantidad, Precio, Importe, Dto1, PorcentajeIVA) VALUES (%1, %2, %3, 5, 'TOR', "
                                "'Línea %1-%2', 2, 12.5, 25, 0, 21)").arg(albaran).arg(linea).arg(registro));
    }

    void Cobro(int ejercicio, int numero, int orden, double importe, const QString &vencimiento)
    {
        // QString::arg writes a double with a decimal point whatever the system's locale, so the
        // amounts are valid SQL.
        Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe, FechaVencimiento) "
                                "VALUES (%1, %2, %3, %4, '%5')").arg(ejercicio).arg(numero).arg(orden).arg(importe).arg(vencimiento));
    }

    // Generates invoice 5, checks the path, with the number padded to eight digits, and returns
    // the text. An empty string means that the file could not be opened.
    QString Documento()
    {
        const QString path = MDOdette->GenerarFacturaTeskaNet(5);
        EXPECT_EQ(path, carpeta + QStringLiteral("/Fac00000005.xml")) << dialogos.join(u'\n').toStdString();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        QProcess xmllint;
        // Without a schema xmllint checks just that the XML is well formed. If the program cannot
        // be run the wait fails, and the test with it.
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        EXPECT_TRUE(xmllint.waitForFinished(20000));
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
        // Drops three bytes before decoding, the length of the UTF-8 byte order mark.
        return QString::fromUtf8(f.readAll().mid(3));
    }
};

TEST_F(FacturaXML, LaFacturaConSusVencimientosDelAnoYLineasNumeradas)
{
    const QString texto = Documento();
    EXPECT_TRUE(texto.contains(QStringLiteral("<InfoGeneral tipo=\"COMMERCIAL\" funcion=\"ORIGINAL\" moneda=\"EUR\">")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NumeroFactura>5</NumeroFactura>")));
    // Only the bills of the invoice's year.
    EXPECT_EQ(texto.count(QStringLiteral("<Vencimiento ")), 2);
    EXPECT_FALSE(texto.contains(QStringLiteral("99.99")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Vencimiento numeroVencimiento=\"2\">")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Importe codeMoneda=\"EUR\">88.66</Importe>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Fecha>2024-05-10</Fecha>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Forma>CHEQUE</Forma>")));
    // Lines of notes 11 and 12 numbered 1, 2, 3 in note order.
    const qsizetype l1 = texto.indexOf(QStringLiteral("<Linea numeroLinea=\"1\" tipo=\"NORMAL\">"));
    const qsizetype l2 = texto.indexOf(QStringLiteral("<Linea numeroLinea=\"2\" tipo=\"NORMAL\">"));
    const qsizetype l3 = texto.indexOf(QStringLiteral("<Linea numeroLinea=\"3\" tipo=\"NORMAL\">"));
    // The positions must exist and rise before they are used to cut the text into one piece per
    // line.
    ASSERT_GE(l1, 0);
    ASSERT_GT(l2, l1);
    ASSERT_GT(l3, l2);
    EXPECT_TRUE(texto.mid(l1, l2 - l1).contains(QStringLiteral("Línea 11-2")));
    EXPECT_TRUE(texto.mid(l2, l3 - l2).contains(QStringLiteral("Línea 11-4")));
    EXPECT_TRUE(texto.mid(l3).contains(QStringLiteral("Línea 12-1")));
    // Every line names its note; only the order's line names the order.
    EXPECT_EQ(texto.count(QStringLiteral("<DocumentoVinculado tipo=\"ALBARAN\">")), 3);
    EXPECT_EQ(texto.count(QStringLiteral("<DocumentoVinculado tipo=\"PEDIDO\">")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Identicador>900;P-77</Identicador>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Identicador>12</Identicador>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Texto language=\"es-es\">Línea 11-4</Texto>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<UnidadBasePrecio>1</UnidadBasePrecio>")));
    // Freight alone among the charges; taxes in euros; totals.
    EXPECT_EQ(texto.count(QStringLiteral("<DescuentoCargo descuento=\"false\" tipo=\"FC\" secuencia=\"2\">")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Importe codeMoneda=\"EUR\">12.5</Importe>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Impuesto tipo=\"RE\">")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<BaseImponible codeMoneda=\"EUR\">150.5</BaseImponible>")));
    // 21.11 + 5 + 0.7, surcharge included.
    EXPECT_TRUE(texto.contains(QStringLiteral("<ImporteImpuestos codeMoneda=\"EUR\">26.81</ImporteImpuestos>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ImportePagar codeMoneda=\"EUR\">177.31</ImportePagar>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<DatosRegistroMercantil>R.M. Gipuzkoa T.1 F.2</DatosRegistroMercantil>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NombreEntidad>Destino &quot;Uno&quot;</NombreEntidad>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NombreEntidad>Maestro &amp; Cía</NombreEntidad>")));
}

TEST_F(FacturaXML, ElSignoDelTotalDaElTipo)
{
    // The boundary is zero: a total of 0 is still COMMERCIAL and anything below it is a
    // CREDIT_NOTE. Just the total changes, so the positive bases and lines do not weigh in the
    // choice.
    const std::pair<const char *, const char *> casos[] = {{"-181.5", "CREDIT_NOTE"}, {"0", "COMMERCIAL"}, {"0.01", "COMMERCIAL"}};
    for (const auto &[total, tipo] : casos) {
        Ejecutar(QStringLiteral("UPDATE FACTURA SET TotalFactura = %1").arg(QLatin1String(total)));
        EXPECT_TRUE(Documento().contains(QStringLiteral("<InfoGeneral tipo=\"%1\"").arg(QLatin1String(tipo)))) << total;
    }
}

TEST_F(FacturaXML, SinFormaDePagoNiPagoNiVencimientosYSinCIFNada)
{
    // The two bills of 2024 are still in COBRO, so it is the missing payment form that keeps them
    // out of the document.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CodigoFPago = 0"));
    const QString texto = Documento();
    EXPECT_FALSE(texto.contains(QStringLiteral("<Pago>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<Vencimiento")));
    // The file of the first generation goes first; otherwise the empty folder expected at the end
    // would prove nothing about the second one.
    QFile::remove(carpeta + QStringLiteral("/Fac00000005.xml"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CIF = ''"));
    // A missing identifier gives an empty path and a dialog instead of an exception.
    EXPECT_EQ(MDOdette->GenerarFacturaTeskaNet(5), QString());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|El cliente no tiene el CIF definido")));
    EXPECT_EQ(ArchivosCarpeta(), QStringList());
}

} // namespace
