// The purchase-order document: the header and line rows written for the print engine, the
// checks of the selection, the copies and valuation per supplier, the lines filter, and whole
// runs into PDF files read back with pdftotext and checked with qpdf.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "purchasing/CCOMLDOC.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {


// Runs a program to its end and returns its standard output, read as UTF-8; what it writes to
// standard error is not returned. The exit code is handed back when the caller passes a place for
// it.
QString EjecutarPrograma(const QString &programa, const QStringList &argumentos, int *codigo = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    // The exit code and the full output can be read once the process has ended, hence the wait
    // before both.
    p.waitForFinished();
    if (codigo) *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A format of purchase orders: the supplier, the reception address, the copies and the lines.
const char *const kFormatoPrueba = "[SISTEMA]\r\nInicioLineas=100\r\nFinLineas=250\r\nAlturaLinea=6\r\n"
                                   "[CABECERA]\r\nFont=Arial;10;Negro;\r\n"
                                   "Camp=10;10;150;NombreProveedor\r\nCamp=10;20;150;NombreRecepcion\r\n"
                                   "Camp=10;30;150;DireccionRecepcion\r\nText=10;40;30;Copias:\r\n"
                                   "Camp=40;40;20;NumeroCopias\r\n"
                                   "[LINEAS]\r\nCamp=10;0;40;CodigoArticulo\r\nCamp=60;0;80;Descripcion\r\n";

// Fixture for TfCCOMLDOC with two ways to test it. Abrir and Generar write the rows into an engine
// owned by the test, and Cabecera and Lineas read them back without printing. Whole runs call
// pbListarClick with a "PDF:" destination and read the file at ArchivoPDF. Both start from the
// suppliers and orders seeded in SetUp.
class DocumentoPedido : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // After a skip or a fatal failure in the base, control comes back here as usual; the
        // statements below need the database the base prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("IMPRESO"), QStringLiteral("ARTICULO"), QStringLiteral("RESPDOC"), QStringLiteral("DOCUTRON"),
                     QStringLiteral("CTRLIMPR")});
        // The temporary folder is placed inside the test's own directory and has to exist before a
        // listing uses it.
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        // The currency table is emptied first, so that the row with code 1 inserted next cannot
        // meet one already there.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio) VALUES (1, 'Euro', 'EUR', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre, RazonSocial, Direccion, Poblacion) "
                                "VALUES ('ALM1', 'Almacén Central', 'Almacenes Reunidos S.A.', 'Polígono Ugaldea 4', 'Eibar')"));
        // Supplier 25 asks for 3 copies, payment day 15 and its own format PP2. No format is
        // inserted here, so PP2 exists just in the tests that create it.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, CIF, NumeroCopias, DiaPago1, Instrucciones) "
                                "VALUES (25, 'Aceros Norte', '") + razonSocial + QStringLiteral("', 'B12345678', 3, 15, "
                                "'ImpresoPedidoProveedor=PP2')"));
        // Instrucciones holds one name=value per line. The instruction that matters is on the
        // second line, after a CR LF, so finding it requires splitting the text. NumeroCopias is
        // left out on purpose for the copies test, which expects 0.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, Instrucciones) VALUES (26, 'Forja Sur', "
                                "'Otra=1' + CHAR(13) + CHAR(10) + 'PedidosValorados=NO')"));
        // Three kinds of order: 1234 is complete, with a reception address and three lines; 1235
        // has no address and a supplier that refuses valued orders; 1236 names supplier 99, which
        // is not in PROVEEDR, and has no lines.
        Pedido(1234, 25, QStringLiteral("ALM1"));
        // The amount follows from the rest: 3 x 10 = 30, less 10% is 27, less another 10% is 24.3.
        // Tests compare with this figure and with 24.3 / 3 = 8.1 per unit.
        Linea(1234, 1, "ART1", "Tornillo M8", 3, 10, 10, 10, 0, 24.3);
        // A quantity of 0 is the edge case of the net price, which is an amount divided by a
        // quantity.
        Linea(1234, 2, "ART2", "Arandela plana", 0, 5, 0, 0, 0, 0);
        Linea(1234, 3, "ART3", "Tuerca hexagonal", 2, 4, 0, 0, 0, 8);
        Pedido(1235, 26, QString());
        Linea(1235, 1, "ART1", "Tornillo M8", 1, 10, 0, 0, 0, 10);
        Pedido(1236, 99, QString());
        // Messages raised while preparing the data must not count in a test that expects an exact
        // list of warnings.
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form and the engine go before the base teardown: the engine drops its tables when
        // destroyed and needs the connection for that. A test may have deleted the form already;
        // forma is null then.
        delete forma.data();
        motor.reset();
        FormulariosCompras::TearDown();
    }

    // Inserts an order header dated 2026-03-15. It carries its own supplier name, "Proveedor 25",
    // different from the "Aceros Norte" of PROVEEDR, so a test can tell which table a printed name
    // came from. The company name is filled in for supplier 25 and is empty for the others.
    void Pedido(int numero, int proveedor, const QString &recepcion)
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, RazonSocial, "
                                "CodigoDireccionRecepcion, CodigoMoneda, Cambio, Estado) VALUES (%1, '2026-03-15', %2, "
                                "'Proveedor %2', '%3', '%4', 1, 1, 'Pendiente')")
                     .arg(numero)
                     .arg(proveedor)
                     .arg(proveedor == 25 ? razonSocial : QString(), recepcion));
    }

    // Inserts a line with the amount exactly as given: nothing is calculated here, so the caller
    // has to pass a figure that agrees with quantity, price and discounts.
    void Linea(int numero, int linea, const char *articulo, const char *descripcion, double cantidad, double precio,
               double d1, double d2, double d3, double importe)
    {
        // QString::arg writes a double with a decimal point whatever the locale, as the SQL text
        // needs. Article and description go in one call, so a percent sign inside the first is not
        // taken for a placeholder by the second.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Dto1, Dto2, Dto3, Importe, PorcentajeIVA, Estado, Version) "
                                "VALUES (%1, %2, 25, '%3', '%4', %5, %6, %7, %8, %9, %10, 21, 'Pendiente', '%11')")
                     .arg(numero)
                     .arg(linea)
                     .arg(QLatin1String(articulo), QString::fromUtf8(descripcion))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(d1)
                     .arg(d2)
                     .arg(d3)
                     .arg(importe)
                     .arg(version));
    }

    // The type decides whether the form offers the format: one stored with a type other than
    // "Pedido Proveedor" is not in its list. The form needs a format to pick, so tests call this
    // before opening it.
    void Formato(const QString &codigo, const QString &tipo = QStringLiteral("Pedido Proveedor"))
    {
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", 'Pedido ") + codigo + QStringLiteral("', ") + Entrecomillar(tipo)
                 + QStringLiteral(", 'A4', ") + Entrecomillar(QString::fromUtf8(kFormatoPrueba)) + u')');
    }

    // The form over every order of 2026.
    TfCCOMLDOC &Abrir()
    {
        // Unlike a reset, this does not delete the form before it: a test that opens several
        // deletes forma itself between them. The constructor also consumes the global presets, so
        // tests about presets build the form directly and keep the dates it fills in.
        forma = new TfCCOMLDOC(QCoreApplication::instance());
        forma->DesdeFecha->SetText(QStringLiteral("1/1/2026"));
        forma->HastaFecha->SetText(QStringLiteral("31/12/2026"));
        // Messages shown while the form opens are dropped, so later checks see those of the
        // listing alone.
        dialogos.clear();
        return *forma;
    }

    // The rows the form writes for the engine, kept in the test's engine.
    TfGENELIMP &Generar()
    {
        // The engine before drops its tables, whose names the next one takes.
        motor.reset();
        // The tables must exist before GenerarCabecerasPedidos writes to them; they are created
        // from the form's own scripts, so a column added there reaches these tests too.
        motor = std::make_unique<TfGENELIMP>();
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfCCOMLDOC::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, TfCCOMLDOC::ScriptLTemporal(), -1));
        // The index starts with NumeroPedido, the field linked to the master. Through that link,
        // moving over the headers narrows LTemporal to the lines of the current order, on which
        // Lineas depends.
        motor->LTemporal->SetIndexFieldNames(QStringLiteral("NumeroPedido;Linea;LineaMemo"));
        motor->LTemporal->SetMasterFields(QStringLiteral("NumeroPedido"));
        // The destination is copied before the rows are written because the format named by a
        // supplier differs between printing and a PDF.
        motor->ImpresoraIncondicional = forma->ImpresoraIncondicional;
        forma->GenerarCabecerasPedidos(*motor);
        return *motor;
    }

    // A column of the header row of an order.
    Variant Cabecera(int numero, const char *columna)
    {
        // A linear search that moves the cursor of Temporal. An order without a header row gives
        // the text "<sin fila>", which cannot be mistaken for an empty column when texts are
        // compared.
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger() == numero)
                return t->FieldByName(QString::fromLatin1(columna))->Value();
        return Variant(QStringLiteral("<sin fila>"));
    }

    // The rows of LTemporal, order by order: "order|line|order line" and a column's text.
    QStringList Lineas(const char *columna = nullptr)
    {
        // Walks the headers and, inside each, the lines the master link leaves visible. An order
        // without lines adds nothing to the result, so its header has to be checked through
        // Cabecera.
        QStringList filas;
        TKRMTable *t = motor->Temporal;
        TKRMTable *l = motor->LTemporal;
        for (t->First(); !t->Eof(); t->Next())
            for (l->First(); !l->Eof(); l->Next()) {
                QString fila = QStringList{l->FieldByName(QStringLiteral("NumeroPedido"))->AsString(),
                                           l->FieldByName(QStringLiteral("Linea"))->AsString(),
                                           l->FieldByName(QStringLiteral("LineaPedido"))->AsString()}
                                   .join(u'|');
                // AsString gives numbers with a decimal comma, which is why the expected texts
                // read "24,3" and not "24.3".
                if (columna) fila += u'|' + l->FieldByName(QString::fromLatin1(columna))->AsString();
                filas << fila;
            }
        return filas;
    }

    QString ArchivoPDF() const { return dir.filePath(QStringLiteral("pedido.pdf")); }

    // Long on purpose, like version below: a column too short in the temporary tables would show
    // up as a cut text. SetUp and Pedido insert the same string, so it is compared whole.
    QString razonSocial = QStringLiteral("Aceros y Perfiles Laminados del Norte de la Península, Sociedad Anónima");
    QString version = QStringLiteral("V2025-REVISION-07");
    // Null again once the form is deleted, so TearDown can delete it whether or not the test did.
    QPointer<TfCCOMLDOC> forma;
    std::unique_ptr<TfGENELIMP> motor;
};

TEST_F(DocumentoPedido, HeaderRowCarriesTheOrderSupplierReceptionAndResponsibility)
{
    Formato(QStringLiteral("PP1"));
    // The responsibility row is found by the table name and a key made of the order number
    // followed by a bar, "1234|".
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor, AprobadoPor) VALUES ('PEDIDOC', '1234|', 1, 2)"));
    Abrir();
    Generar();
    EXPECT_EQ(Cabecera(1234, "CodigoProveedor").toInt(), 25);
    // The name is the one stored in the order, not the "Aceros Norte" of the supplier's record.
    EXPECT_EQ(Cabecera(1234, "NombreProveedor").toString(), QStringLiteral("Proveedor 25"));
    // The order's own copy of the company name, whole: the column takes what PEDIDOC holds.
    EXPECT_EQ(Cabecera(1234, "RazonSocialProveedor").toString(), razonSocial);
    // Pedido writes no CIF, so this value has to come from the supplier's record, as the payment
    // day does further down.
    EXPECT_EQ(Cabecera(1234, "CIFProveedor").toString(), QStringLiteral("B12345678"));
    EXPECT_EQ(Cabecera(1234, "NombreRecepcion").toString(), QStringLiteral("Almacén Central"));
    EXPECT_EQ(Cabecera(1234, "DireccionRecepcion").toString(), QStringLiteral("Polígono Ugaldea 4"));
    EXPECT_EQ(Cabecera(1234, "RazonSocialRecepcion").toString(), QStringLiteral("Almacenes Reunidos S.A."));
    EXPECT_EQ(Cabecera(1234, "DescripcionMoneda").toString(), QStringLiteral("Euro"));
    // The fixture stores no year of its own for the order; 2026 is the year of its date,
    // 2026-03-15.
    EXPECT_EQ(Cabecera(1234, "EjercicioPedido").toInt(), 2026);
    EXPECT_EQ(Cabecera(1234, "DiaPago1").toInt(), 15);
    EXPECT_EQ(Cabecera(1234, "RealizadoPor").toInt(), 1);
    EXPECT_EQ(Cabecera(1234, "AprobadoPor").toInt(), 2);
    // The supplier names a format that does not exist: the chosen one prints.
    EXPECT_TRUE(Cabecera(1234, "CodigoImpreso").toString().isEmpty());
    // No excise document holds the order.
    EXPECT_EQ(Cabecera(1234, "UrlDeCA").toString(), QStringLiteral("null"));
    // The membrete: line breaks of the separator character, doubled ones made single.
    EXPECT_TRUE(Cabecera(1234, "Membrete").toString().startsWith(QStringLiteral("Proveedor 25\r\n") + razonSocial + kCRLF));
    EXPECT_FALSE(Cabecera(1234, "Membrete").toString().contains(kCRLF + kCRLF));
}

TEST_F(DocumentoPedido, SupplierNamesItsFormatForPrintingAndForMailing)
{
    Formato(QStringLiteral("PP1"));
    Formato(QStringLiteral("PP2"));
    Formato(QStringLiteral("PPMAIL"));
    // With no forced printer the supplier's ordinary format applies. With a PDF destination that
    // instruction is ignored and the one ending in EMail counts; without it the column stays
    // empty. A name that is not in IMPRESO also leaves it empty, and the format chosen in the form
    // is used.
    const struct
    {
        const char *instrucciones, *impresora, *esperado;
    } casos[] = {
        {"ImpresoPedidoProveedor=PP2", "", "PP2"},
        {"ImpresoPedidoProveedor=PP2", "PDF:/tmp/x.pdf", ""},
        {"ImpresoPedidoProveedor=PP2\r\nImpresoPedidoProveedorEMail=PPMAIL", "PDF:/tmp/x.pdf", "PPMAIL"},
        {"ImpresoPedidoProveedor=NOEXISTE", "", ""},
    };
    for (const auto &c : casos) {
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Instrucciones = ")
                 + Entrecomillar(QString::fromLatin1(c.instrucciones).replace(QStringLiteral("\\r\\n"), kCRLF))
                 + QStringLiteral(" WHERE Codigo = 25"));
        // The destination has to be set before Generar, which copies it to the engine.
        Abrir().ImpresoraIncondicional = QString::fromLatin1(c.impresora);
        Generar();
        EXPECT_EQ(Cabecera(1234, "CodigoImpreso").toString(), QString::fromLatin1(c.esperado)) << c.instrucciones;
        // A missing supplier names none.
        EXPECT_TRUE(Cabecera(1236, "CodigoImpreso").toString().isEmpty());
        // Abrir does not delete the form it replaces, so each round removes its own.
        delete forma.data();
    }
}

TEST_F(DocumentoPedido, FreshCompanyPrintsAnOrderWithTheShippedFormat)
{
    // The formats come from the program's own defaults here instead of kFormatoPrueba, so the test
    // covers the shipped layout as well as the listing.
    CrearImpresosPorDefecto(*nucleo);
    NombreEmpresaActual = QStringLiteral("Talleres Ejemplo S.L.");
    // The presets narrow the run to order 1234 and are set before the constructor, which reads
    // them. Nothing is typed into the selection afterwards.
    ListadoPedidoDesdeNumero = ListadoPedidoHastaNumero = 1234;
    ListadoPedidoDesdeFecha = ListadoPedidoHastaFecha = EncodeDate(2026, 3, 15);
    ListadoPedidoDesdeProveedor = ListadoPedidoHastaProveedor = 25;
    forma = new TfCCOMLDOC(QCoreApplication::instance());
    // The form picks a format by itself; without a choice the listing would stop with a warning.
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("PEDPROV"));
    // The prefix "PDF:" sends the run to the file that follows it. The preview is switched off
    // below for the same reason: the test needs the file.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    forma->VisualizacionPrevia->SetChecked(false);
    dialogos.clear();
    forma->pbListarClick(forma->pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(ArchivoPDF()));
    int codigo = -1;
    // qpdf --check ends with 0 when it finds neither errors nor warnings in the file's structure;
    // the texts are checked apart with pdftotext.
    EjecutarPrograma(QStringLiteral("qpdf"), {QStringLiteral("--check"), ArchivoPDF()}, &codigo);
    EXPECT_EQ(codigo, 0);
    // The final "-" makes pdftotext write to standard output, where EjecutarPrograma picks it up,
    // and UTF-8 is the encoding it decodes. With -layout the words of a printed row stay together.
    const QString texto = EjecutarPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                         QStringLiteral("-layout"), ArchivoPDF(), QStringLiteral("-")});
    // The amount 24.3 is expected with two decimals and a comma, "24,30".
    for (const char *esperado : {"Talleres Ejemplo S.L.", "PEDIDO A PROVEEDOR", "Proveedor 25", "1234", "B12345678",
                                 "Almacén Central", "ART1", "Tornillo M8", "ART3", "Tuerca hexagonal", "24,30", "Importe",
                                 "Total Pedido"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
}

TEST_F(DocumentoPedido, ExciseDocumentGivesTheAddressOfItsPdf)
{
    Formato(QStringLiteral("PP1"));
    // The address takes two steps: the LDECA line ties purchase order 1234 to document 77, and
    // DOCUTRON holds the address under table DECA, key 77 and name pdfURL. Order 1235 has no such
    // line and gets the text "null", not an empty column.
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (77, 'Compras', 1234)"));
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) "
                            "VALUES ('DECA', '77', 'pdfURL', 'https://deca.example/77.pdf')"));
    Abrir();
    Generar();
    EXPECT_EQ(Cabecera(1234, "UrlDeCA").toString(), QStringLiteral("https://deca.example/77.pdf"));
    EXPECT_EQ(Cabecera(1235, "UrlDeCA").toString(), QStringLiteral("null"));
}

TEST_F(DocumentoPedido, CopiesPerSupplierOrTyped)
{
    Formato(QStringLiteral("PP1"));
    // NumeroCopias in the form is either the words "Por Proveedor" or a number. The words look up
    // the supplier of each order, so one run can give different copies: 3 for order 1234 and 1 for
    // order 1236.
    const struct
    {
        const char *copias;
        int pedido, esperadas;
    } casos[] = {
        {"Por Proveedor", 1234, 3}, // the supplier's NumeroCopias
        {"Por Proveedor", 1236, 1}, // supplier 99 does not exist
        {"Por Proveedor", 1235, 0}, // the supplier's 0: the engine prints it once
        {"2", 1234, 2},             // typed: the supplier's number does not count
    };
    for (const auto &c : casos) {
        Abrir().NumeroCopias->SetText(QString::fromLatin1(c.copias));
        Generar();
        EXPECT_EQ(Cabecera(c.pedido, "NumeroCopias").toInt(), c.esperadas) << c.copias << ' ' << c.pedido;
        delete forma.data();
    }
}

TEST_F(DocumentoPedido, ValuationFollowsTheBoxesAndEachSuppliersInstruction)
{
    Formato(QStringLiteral("PP1"));
    // An order is valued when the first box is checked and, if the second is checked too, its
    // supplier does not refuse. Supplier 25 has no PedidosValorados instruction, which counts as
    // accepting: order 1234 is valued in the first two cases.
    const struct
    {
        bool valorados, dependiendo;
        bool valorado1234, valorado1235;
    } casos[] = {
        {true, true, true, false},   // supplier 26 says "PedidosValorados=NO"
        {true, false, true, true},   // the supplier's word is not asked
        {false, false, false, false},
    };
    for (const auto &c : casos) {
        TfCCOMLDOC &f = Abrir();
        // This box goes first: clearing it also clears the one below, and setting them the other
        // way round could undo the second value.
        f.ListarPedidosValorados->SetChecked(c.valorados);
        f.ListarPedidosValoradosDependiendoProveedor->SetChecked(c.dependiendo);
        Generar();
        // Columns not written keep their empty value (0).
        EXPECT_EQ(Cabecera(1234, "TotalPedido").toDouble() != 0, c.valorado1234) << c.valorados << c.dependiendo;
        EXPECT_EQ(Cabecera(1235, "TotalPedido").toDouble() != 0, c.valorado1235) << c.valorados << c.dependiendo;
        // Both levels have to agree: the total in the header and the price in the lines. An order
        // that is not valued shows 0 in its price column, so the entry ending in 10 is absent.
        const QStringList precios = Lineas("Precio");
        EXPECT_EQ(precios.contains(QStringLiteral("1234|1|1|10")), c.valorado1234) << precios.join(u' ').toStdString();
        EXPECT_EQ(precios.contains(QStringLiteral("1235|1|1|10")), c.valorado1235) << precios.join(u' ').toStdString();
        delete forma.data();
    }
}

TEST_F(DocumentoPedido, UncheckingValuedOrdersDisablesAndClearsTheSupplierBox)
{
    Formato(QStringLiteral("PP1"));
    TfCCOMLDOC &f = Abrir();
    // The supplier's instruction has no meaning when nothing is valued. Clearing the box, and not
    // just disabling it, keeps a checked value from reaching the listing unseen. Checking the
    // first box again enables the second; whether it is checked then is not tested.
    f.ListarPedidosValorados->SetChecked(false);
    EXPECT_FALSE(f.ListarPedidosValoradosDependiendoProveedor->isEnabled());
    EXPECT_FALSE(f.ListarPedidosValoradosDependiendoProveedor->Checked());
    f.ListarPedidosValorados->SetChecked(true);
    EXPECT_TRUE(f.ListarPedidosValoradosDependiendoProveedor->isEnabled());
}

TEST_F(DocumentoPedido, LineRowsNumberTheLinesAndValueThem)
{
    Formato(QStringLiteral("PP1"));
    Abrir();
    // One run covers the three orders. The net prices expected below are 24.3 / 3 = 8.1 and 8 / 2
    // = 4; mid(0, 3) keeps order 1234 alone, since order 1235 is not valued.
    Generar();
    // Lines in order, numbered from 1; the order without lines has its header row alone.
    // Supplier 26 does not want its orders valued: its amounts are not written.
    EXPECT_EQ(Lineas("Importe"), (QStringList{QStringLiteral("1234|1|1|24,3"), QStringLiteral("1234|2|2|0"),
                                              QStringLiteral("1234|3|3|8"), QStringLiteral("1235|1|1|0")}));
    // Asked before the 0 below, so that the 0 is known to come from a real header row and not from
    // an order that was left out.
    EXPECT_EQ(Cabecera(1236, "NumeroPedido").toInt(), 1236);
    EXPECT_EQ(Cabecera(1236, "PrimerNumeroOrden").toInt(), 0);
    // The net price is the amount per unit; a quantity of 0 leaves it unwritten, no division.
    EXPECT_EQ(Lineas("PrecioNeto").mid(0, 3),
              (QStringList{QStringLiteral("1234|1|1|8,1"), QStringLiteral("1234|2|2|0"), QStringLiteral("1234|3|3|4")}));
    // The whole version of the line.
    EXPECT_EQ(Lineas("Version").value(0), QStringLiteral("1234|1|1|") + version);
    // "Descripcion+DescripcionAmpliada" without an extended description: an empty second line.
    EXPECT_EQ(Lineas("Descripcion").value(0), QStringLiteral("1234|1|1|Tornillo M8\r\n"));
}

TEST_F(DocumentoPedido, LinesFilterTakesLineNumbersUpToTheFirstEmptyElement)
{
    Formato(QStringLiteral("PP1"));
    const struct
    {
        const char *lineas;
        QStringList esperadas;
    } casos[] = {
        {"1,,3", {QStringLiteral("1234|1|1")}},
        {"3,1", {QStringLiteral("1234|1|1"), QStringLiteral("1234|2|3")}},
        {"Todas", {QStringLiteral("1234|1|1"), QStringLiteral("1234|2|2"), QStringLiteral("1234|3|3")}},
        {"", {QStringLiteral("1234|1|1"), QStringLiteral("1234|2|2"), QStringLiteral("1234|3|3")}},
    };
    for (const auto &c : casos) {
        TfCCOMLDOC &f = Abrir();
        f.DesdeNumeroPedido->SetText(QStringLiteral("1234"));
        f.HastaNumeroPedido->SetText(QStringLiteral("1234"));
        f.LineasAImprimir->SetText(QString::fromLatin1(c.lineas));
        // The validation must accept these texts as they are, "1,,3" and the empty one included; a
        // refusal ends the test here, before rows are written.
        ASSERT_TRUE(f.DatosListadoOK()) << c.lineas;
        Generar();
        EXPECT_EQ(Lineas(), c.esperadas) << c.lineas;
        delete forma.data();
    }
}

TEST_F(DocumentoPedido, DescriptionFollowsTheConfiguredItems)
{
    // DescripcionLinea is static, so this needs neither orders nor a form. An empty configuration
    // works as "Descripcion+DescripcionAmpliada", and its line break stays even when the extended
    // text is empty. The control range adds its line when it is not blank: "G-12" does and a
    // single space does not. Unknown items are skipped, and the plain description remains even if
    // the configuration does not name it.
    const struct
    {
        const char *configuracion, *ampliada, *gama, *esperada;
    } casos[] = {
        {"", "Acero inoxidable", "", "Tornillo\r\nAcero inoxidable"},
        {"", "", "", "Tornillo\r\n"},
        {"DescripcionAmpliada", "", "", "Tornillo"},
        {"Descripcion+GamaControl", "", "G-12", "Tornillo\r\nDocumentación Aplicable: G-12"},
        {"Descripcion+GamaControl", "", " ", "Tornillo"},
        {"Descripcion+Otro", "x", "", "Tornillo"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TfCCOMLDOC::DescripcionLinea(QString::fromLatin1(c.configuracion), QStringLiteral("Tornillo"),
                                               QString::fromLatin1(c.ampliada), QString::fromLatin1(c.gama)),
                  QString::fromUtf8(c.esperada))
            << c.configuracion << '|' << c.ampliada;
}

TEST_F(DocumentoPedido, BadSelectionIsWarnedAndPrintsNothing)
{
    Formato(QStringLiteral("PP1"));
    // The member pointer lets a row name the edit it spoils, while the other fields keep the valid
    // values from Abrir. That is why exactly one warning is expected. The texts cover a number
    // with a letter, a day that does not exist, a word as a date and SQL added to a number or a
    // list.
    const struct
    {
        TEdit *TfCCOMLDOC::*edit;
        const char *texto, *aviso;
    } casos[] = {
        {&TfCCOMLDOC::DesdeNumeroPedido, "12a", "¡El valor de Desde Nº Pedido es incorrecto! Repita por favor."},
        {&TfCCOMLDOC::HastaProveedor, "1 OR 1=1", "¡El valor de Hasta Proveedor es incorrecto! Repita por favor."},
        {&TfCCOMLDOC::DesdeFecha, "31/02/2026", "¡La fecha de Desde Fecha es incorrecta! Repita por favor."},
        {&TfCCOMLDOC::HastaFecha, "mañana", "¡La fecha de Hasta Fecha es incorrecta! Repita por favor."},
        {&TfCCOMLDOC::LineasAImprimir, "1;DELETE", "¡El valor de Líneas a Imprimir es incorrecto! Repita por favor."},
        {&TfCCOMLDOC::LineasAImprimir, "1,2) OR (1=1", "¡El valor de Líneas a Imprimir es incorrecto! Repita por favor."},
    };
    for (const auto &c : casos) {
        // A new form each time; otherwise the wrong value of the row before would add its own
        // warning.
        TfCCOMLDOC &f = Abrir();
        f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
        f.VisualizacionPrevia->SetChecked(false);
        (f.*c.edit)->SetText(QString::fromUtf8(c.texto));
        f.pbListarClick(f.pbListar);
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.aviso)}) << c.texto;
        EXPECT_FALSE(QFile::exists(ArchivoPDF())) << c.texto;
        // Listando must be down again after a refused selection, as after a finished run.
        EXPECT_FALSE(f.Listando);
        delete forma.data();
    }
    // Typed copies must be a number too.
    TfCCOMLDOC &f = Abrir();
    // "Por Proveedor" is the one text without digits that these tests see accepted; another word
    // is refused by the same check as the ranges.
    f.NumeroCopias->SetText(QStringLiteral("tres"));
    EXPECT_FALSE(f.DatosListadoOK());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡El valor de Número Copias es incorrecto! Repita por favor.")});
    // The seeded lines, three of order 1234 and one of order 1235, are still there after texts
    // such as "1;DELETE" were typed in.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringList{QStringLiteral("4")});
}

TEST_F(DocumentoPedido, WithoutAFormatListingOnlyWarns)
{
    // A format exists, but for another document type, so the list stays empty and no format gets
    // chosen.
    Formato(QStringLiteral("OTRO"), QStringLiteral("Albaran"));
    TfCCOMLDOC &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->count(), 0);
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe definir el Formato del Impreso")});
    EXPECT_FALSE(QFile::exists(ArchivoPDF()));
    // The range checks still run after the format's warning.
    dialogos.clear();
    // Here DatosListadoOK is called directly. It gathers the warnings instead of leaving at the
    // first, so the user sees what is wrong in one go.
    f.DesdeProveedor->SetText(QStringLiteral("x"));
    EXPECT_FALSE(f.DatosListadoOK());
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¡Debe definir el Formato del Impreso"),
                                     QStringLiteral("¡El valor de Desde Proveedor es incorrecto! Repita por favor.")}));
}

TEST_F(DocumentoPedido, OrderPrintsToPdfWithSupplierReceptionAndEveryLine)
{
    Formato(QStringLiteral("PP1"));
    TfCCOMLDOC &f = Abrir();
    // The single format of the right type is chosen on opening, without the user picking it.
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("PP1"));
    f.DesdeNumeroPedido->SetText(QStringLiteral("1234"));
    f.HastaNumeroPedido->SetText(QStringLiteral("1234"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(ArchivoPDF()));
    int codigo = -1;
    EjecutarPrograma(QStringLiteral("qpdf"), {QStringLiteral("--check"), ArchivoPDF()}, &codigo);
    EXPECT_EQ(codigo, 0);
    // The columns are padded with spaces by -layout, so the text is simplified before the search:
    // "Copias:" and the 3 are separate fields of the format and match as "Copias: 3" once the gap
    // is one space.
    const QString texto = EjecutarPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                         QStringLiteral("-layout"), ArchivoPDF(), QStringLiteral("-")});
    // Supplier 25 names its own format PP2, which does not exist: the chosen one prints.
    for (const char *esperado : {"Proveedor 25", "Almacén Central", "Polígono Ugaldea 4", "ART1", "Tornillo M8", "ART2",
                                 "Arandela plana", "ART3", "Tuerca hexagonal", "Copias: 3"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    // A finished run leaves the form ready for the next: the flag down and the status bar empty.
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
}

TEST_F(DocumentoPedido, StatusBarTellsTheRunAndIsEmptyAfter)
{
    Formato(QStringLiteral("PP1"));
    TfCCOMLDOC &f = Abrir();
    // No order in the range: the engine says so while the listing runs.
    f.DesdeNumeroPedido->SetText(QStringLiteral("5000"));
    f.HastaNumeroPedido->SetText(QStringLiteral("5000"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    f.VisualizacionPrevia->SetChecked(false);
    QStringList barra;
    // The responder runs while the message is on screen, in the middle of the listing. That is the
    // moment to read the status bar and Listando, since both are reset by the time pbListarClick
    // returns. Returning mrOk answers the message.
    responder = [&](TfGENEMENS &) {
        barra << f.StatusBar1->SimpleText() + (f.Listando ? QStringLiteral(" (listando)") : QString());
        return int(TfGENEMENS::mrOk);
    };
    f.pbListarClick(f.pbListar);
    // A valid selection that finds no order is a separate case from a refused one: the run starts,
    // and the message comes from inside it.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No hay datos para procesar!")});
    EXPECT_EQ(barra, QStringList{QStringLiteral("Creando informe... (listando)")});
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    EXPECT_FALSE(f.Listando);
}

TEST_F(DocumentoPedido, PresetsFillTheSelectionOnceAndAreReset)
{
    Formato(QStringLiteral("PP1"));
    ListadoPedidoDesdeNumero = 1234;
    ListadoPedidoHastaNumero = 1234;
    ListadoPedidoDesdeFecha = EncodeDate(2026, 3, 15);
    ListadoPedidoHastaFecha = EncodeDate(2026, 3, 15);
    ListadoPedidoDesdeProveedor = 25;
    ListadoPedidoHastaProveedor = 25;
    // The trailing comma is kept in the field as it came. It leaves an empty last element, which
    // ends the list after 3.
    ListadoPedidoLineas = QStringLiteral("1,3,");
    // Built directly because Abrir would overwrite the dates, and the preset 15/03/2026 is checked
    // below.
    forma = new TfCCOMLDOC(QCoreApplication::instance());
    EXPECT_EQ(forma->DesdeNumeroPedido->Text(), QStringLiteral("1234"));
    EXPECT_EQ(forma->HastaNumeroPedido->Text(), QStringLiteral("1234"));
    EXPECT_EQ(forma->DesdeProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(forma->HastaProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(forma->DesdeFecha->Text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(forma->LineasAImprimir->Text(), QStringLiteral("1,3,"));
    // The constructor hands the presets back at their neutral values, 0 for the limits and "Todas"
    // for the lines. Without that, the next form opened from the menu would repeat this selection.
    EXPECT_EQ(ListadoPedidoDesdeNumero, 0);
    EXPECT_EQ(ListadoPedidoHastaNumero, 0);
    EXPECT_EQ(ListadoPedidoLineas, QStringLiteral("Todas"));
    EXPECT_TRUE(forma->ImpresoraIncondicional.isEmpty());
    Generar();
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|1"), QStringLiteral("1234|2|3")}));
    delete forma.data();
    // Without presets: the whole ranges and this year's dates.
    forma = new TfCCOMLDOC(QCoreApplication::instance());
    EXPECT_EQ(forma->DesdeNumeroPedido->Text(), QStringLiteral("0"));
    EXPECT_EQ(forma->HastaNumeroPedido->Text(), QStringLiteral("999999999"));
    EXPECT_EQ(forma->LineasAImprimir->Text(), QStringLiteral("Todas"));
    // The expected year is taken from today's date, so the test does not depend on the year in
    // which it runs.
    EXPECT_EQ(forma->DesdeFecha->Text(), QStringLiteral("1/1/") + FormatDateTime(QStringLiteral("yy"), Date()));
    EXPECT_EQ(forma->NumeroCopias->Text(), QStringLiteral("Por Proveedor"));
}

} // namespace

TEST_F(DocumentoPedido, SubcontractedLineShowsTheOperationsControlRange)
{
    // Reading the line's operation needs the production order tables, which the common SetUp does
    // not create.
    CrearTablas({QStringLiteral("ORDEN"), QStringLiteral("OORDEN")});
    // The operation is found by production order and sequence: 77 and 2 here match the article
    // code "OF:77/2" of the line below. Its component ART1 and its control range are the values
    // the listing has to bring back.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, TipoOperacion, "
                            "CodigoGama) VALUES (77, 2, 'ART1', 20, 'Externa', 'G-OF-7')"));
    Linea(1235, 2, "OF:77/2", "Cincado", 5, 1, 0, 0, 0, 5);
    Ejecutar(QStringLiteral("UPDATE PARACCOM SET CfgDescripcionPedidoC = 'Descripcion+GamaControl'"));
    // The UPDATE goes straight to the database, while the module keeps its parameter table open;
    // without the refresh the form could still work with the earlier configuration.
    TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    Abrir();
    Generar();
    EXPECT_TRUE(Lineas("Descripcion").contains(QStringLiteral("1235|2|2|Cincado\r\nDocumentación Aplicable: G-OF-7")))
        << Lineas("Descripcion").join(u'\n').toStdString();
    // The line keeps "OF:77/2" as its article, so the real component is written in a column of its
    // own.
    EXPECT_TRUE(Lineas("CodigoArticuloSub").contains(QStringLiteral("1235|2|2|ART1")));
}
