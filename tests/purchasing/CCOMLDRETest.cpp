// The goods-receipt document: the header and line rows written for the print engine, the
// presets of a caller, the checks of the selection, the copies per supplier or typed, the
// valued and unvalued listing, the composed description, and whole runs into PDF files read
// back with pdftotext.
#include "FacturacionComprasPrueba.h"

#include "purchasing/CCOMLDRE.h"

#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QProcess>

#include <memory>
#include <vector>

namespace {

// A format of receipts: the receipt, its supplier and reception address, the copies, a total,
// and per line the article, the description, the price, the net price and the amount.
const char *const kFormatoEntrada = "[SISTEMA]\r\nInicioLineas=90\r\nFinLineas=250\r\nAlturaLinea=6\r\n"
                             "[CABECERA]\r\nFont=Arial;10;Negro;\r\n"
                             "Text=10;10;30;Registro:\r\nCamp=40;10;30;NumeroRegistro\r\n"
                             "Camp=10;20;150;NombreProveedor\r\nCamp=10;30;190;RazonSocialProveedor\r\n"
                             "Camp=10;40;150;NombreRecepcion\r\nText=10;50;30;Copias:\r\nCamp=40;50;20;NumeroCopias\r\n"
                             "Text=10;60;30;Total:\r\nCamp=40;60;40;TotalRegistro\r\n"
                             "[LINEAS]\r\nCamp=10;0;30;CodigoArticulo\r\nCamp=42;0;80;Descripcion\r\n"
                             "Camp=125;0;25;Precio\r\nCamp=152;0;20;PrecioNeto\r\nCamp=175;0;25;Importe\r\n";

// Returns what pdftotext writes to standard output, which the final "-" argument selects. The
// -layout option keeps fields printed side by side on one text line, so an article code and its
// description can be searched as a single string. If the program cannot be started the result is
// an empty string.
QString TextoPdfEntrada(const QString &archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), archivo,
                                          QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture with three receipts: 1 (supplier 7, two lines), 2 (supplier 8, one line) and 3, dated
// 2025 and without lines of its own here. Tests either look at the rows through Generar, Cabecera
// and Lineas, or run the whole listing through ListarEnPdf or the captured print jobs.
class DocumentoEntrada : public FacturacionCompras
{
protected:
    void SetUp() override
    {
        FacturacionCompras::SetUp();
        // A skip or a fatal failure in the base SetUp only marks the test and returns from that
        // function. Without this check the statements below would run with the base only partly
        // set up.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"IMPRESO", "TRANSPRT", "DIRRECEP", "PARACCOM", "CTRLIMPR", "RESPDOC", "DOCUTRON", "ARTICULO",
                                  "OORDEN", "PROVARTI"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        // The temporary folder is placed under the test's own directory. Assigning the path does
        // not create it, hence the mkpath that follows.
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (4, 'Transportes Rápidos')"));
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre, RazonSocial, Direccion, Telefono) VALUES ('ALM1', "
                                "'Almacén Central', ")
                 + Entrecomillar(razonRecepcion) + QStringLiteral(", 'Polígono Ugaldea 4', '943 000 111')"));
        // Supplier 7 already exists at this point, so it is updated instead of inserted. Its 3
        // copies differ from the 2 of supplier 8 and from the fallback of 1, which lets the copies
        // test tell the sources apart.
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET NumeroCopias = 3, RazonSocial = ") + Entrecomillar(razonSocial)
                 + QStringLiteral(" WHERE Codigo = 7"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, NumeroCopias) VALUES (8, 'Forja Sur', 2)"));
        Entrada(1, "2026-03-15",
                QStringLiteral("CodigoTransporte = 4, CodigoDireccionRecepcion = 'ALM1', NumeroAlbaran = 'ALB-77', "
                               "NuestroPedido = 'NP-1', DtoComercial = 10, TipoEmbalaje = 'Palé', NumeroBultos = 3"));
        // An amount of 246.9 for a quantity of 2 gives the net price 246.9 / 2 = 123.45 that the
        // tests look for. The second line has quantity 0, the case in which no division is
        // possible.
        Linea(1, 1, "TORN", 246.9, 21, 0, nullptr, 2);
        Linea(1, 2, "ARAN", 50, 21, 0, nullptr, 0);
        Ejecutar(QStringLiteral("UPDATE LENTRADA SET DescripcionAmpliada = 'Acero inoxidable', NumeroLote = 'L-5', "
                                "NumeroFactura = ")
                 + Entrecomillar(factura) + QStringLiteral(" WHERE NumeroRegistro = 1 AND Linea = 1"));
        // The extra assignment puts this receipt under supplier 8, while receipts 1 and 3 keep the
        // supplier that Entrada gives them. That makes copies and names per supplier
        // distinguishable within one listing.
        Entrada(2, "2026-04-02", QStringLiteral("CodigoProveedor = 8"));
        Linea(2, 1, "TUER", 30, 21);
        Entrada(3, "2025-12-30");
        Formato(QStringLiteral("RE1"));
        // Anything recorded while the data was being prepared is dropped, because the tests
        // compare the list of dialogues exactly.
        dialogos.clear();
    }

    // The form goes first, then the engine with its tables, then the shared state, and the base
    // last. The presets and the direct printing flag live outside the fixture, so a value left
    // behind would reach the form opened by the next test.
    void TearDown() override
    {
        // The pointer is null when the form has already destroyed itself, as after direct
        // printing, and deleting null does nothing.
        delete forma.data();
        motorListado.reset();
        ImpresionDirectaDocumento = false;
        DocumentoDesdeRegistro = DocumentoHastaRegistro = 0;
        TPrintDialog::AlEjecutar() = nullptr;
        // The installed services hold lambdas that capture this fixture, so they are replaced
        // before it is destroyed. The default printer is then selected again from the restored
        // services, and only afterwards are the captured printers released.
        ServiciosImpresoras() = TServiciosImpresoras{};
        SeleccionarImpresoraPorDefecto();
        trabajos.clear();
        FacturacionCompras::TearDown();
    }

    // The document type decides whether the form offers the format: a row of type 'Albaran' leaves
    // its format list empty. The layout text is the same for every code.
    void Formato(const QString &codigo, const QString &tipo = QStringLiteral("Registro Entrada"))
    {
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", 'Entrada ") + codigo + QStringLiteral("', ") + Entrecomillar(tipo)
                 + QStringLiteral(", 'A4', ") + Entrecomillar(QString::fromUtf8(kFormatoEntrada)) + u')');
    }

    // The form over every receipt of 2026.
    TfCCOMLDRE &Abrir()
    {
        // The constructor already reads the presets and may even print, so whatever a test wants
        // to preset has to be assigned before this call. The application owns the form, and forma
        // follows its lifetime.
        forma = new TfCCOMLDRE(QCoreApplication::instance());
        // Without presets the form proposes the dates of the current year. Typing 2026 here keeps
        // receipts 1 and 2 inside the range, and receipt 3 outside it, whatever day the tests run.
        forma->DesdeFecha->SetText(QStringLiteral("1/1/2026"));
        forma->HastaFecha->SetText(QStringLiteral("31/12/2026"));
        dialogos.clear();
        return *forma;
    }

    // The rows the form writes for the engine, kept in the test's engine.
    TfGENELIMP &Generar()
    {
        // The previous engine is destroyed before the new one is built, since make_unique alone
        // would have both alive for a moment. Tests may therefore call this several times, but a
        // reference from an earlier call is no longer valid.
        motorListado.reset();
        motorListado = std::make_unique<TfGENELIMP>();
        // Both tables are created from the form's own scripts, so column sizes and default values
        // seen by the tests are those the form defines.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motorListado->Temporal, TfCCOMLDRE::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motorListado->LTemporal, TfCCOMLDRE::ScriptLTemporal(), -1));
        // Lineas walks the table in index order, so this index is what makes its result come out
        // by receipt and then by line.
        motorListado->LTemporal->SetIndexFieldNames(QStringLiteral("NumeroRegistro;Linea;LineaMemo"));
        // The rows are generated directly, without going through the button. The checks of the
        // selection do not run here, which is how the copies test can pass the text "varias" that
        // a listing would refuse with a warning.
        forma->GenerarRegistros(*motorListado);
        return *motorListado;
    }

    // A column of the header row of a receipt.
    Variant Cabecera(int numero, const char *columna)
    {
        TKRMTable *t = motorListado->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger() == numero)
                return t->FieldByName(QString::fromLatin1(columna))->Value();
        // A recognisable text is returned instead of an empty value, so that a text comparison
        // distinguishes a missing receipt from a column that is empty.
        return Variant(QStringLiteral("<sin fila>"));
    }

    QStringList Registros()
    {
        QStringList n;
        TKRMTable *t = motorListado->Temporal;
        for (t->First(); !t->Eof(); t->Next()) n << t->FieldByName(QStringLiteral("NumeroRegistro"))->AsString();
        return n;
    }

    // The rows of LTemporal: "receipt|line|receipt line" and a column's text.
    QStringList Lineas(const char *columna = nullptr)
    {
        // Each entry starts with the receipt, the running number given by the listing and the line
        // number stored in the receipt. With a column, "Línea 1", a line break and "Acero
        // inoxidable" on the first line become "1|1|1|Línea 1/Acero inoxidable".
        QStringList filas;
        TKRMTable *l = motorListado->LTemporal;
        for (l->First(); !l->Eof(); l->Next()) {
            QString fila = QStringList{l->FieldByName(QStringLiteral("NumeroRegistro"))->AsString(),
                                       l->FieldByName(QStringLiteral("Linea"))->AsString(),
                                       l->FieldByName(QStringLiteral("LineaRegistro"))->AsString()}
                               .join(u'|');
            if (columna) fila += u'|' + l->FieldByName(QString::fromLatin1(columna))->AsString().replace(kCRLF, QStringLiteral("/"));
            filas << fila;
        }
        return filas;
    }

    // Runs the listing into a PDF file; its text, empty when no file was written.
    QString ListarEnPdf(TfCCOMLDRE &f)
    {
        // Removing the file of an earlier run makes its existence afterwards proof that this run
        // wrote it. Tests that list twice, or expect nothing to be printed, depend on this.
        QFile::remove(ArchivoPDF());
        // The "PDF:" prefix followed by a path sends the output to that file in place of a
        // printer. The preview is switched off because the form opens with it checked.
        f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
        f.VisualizacionPrevia->SetChecked(false);
        f.pbListarClick(f.pbListar);
        return QFile::exists(ArchivoPDF()) ? TextoPdfEntrada(ArchivoPDF()) : QString();
    }

    // Print jobs go to PDF files of the test's folder ("trabajoN.pdf").
    void CapturarTrabajos()
    {
        // From here on the program sees a single printer, "Laser", which is also the default one,
        // so the result does not depend on the printers of the machine.
        ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("Laser")}; };
        ServiciosImpresoras().porDefecto = [] { return QStringLiteral("Laser"); };
        ServiciosImpresoras().dispositivoTrabajo = [this](const QString &) {
            auto d = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            d->setOutputFormat(QPrinter::PdfFormat);
            // The name is taken before the printer is added to the list, so numbering starts at 0
            // and the first job is trabajo0.pdf.
            d->setOutputFileName(dir.filePath(QStringLiteral("trabajo%1.pdf").arg(trabajos.size())));
            // The fixture keeps ownership and hands out a bare pointer. Growing the vector moves
            // the unique_ptr objects but not the printers they point to, so pointers given out
            // earlier stay valid.
            trabajos.push_back(std::move(d));
            return trabajos.back().get();
        };
        SeleccionarImpresoraPorDefecto();
        // The print dialogue is answered as accepted without being shown, since nobody is there to
        // press a button during a test.
        TPrintDialog::AlEjecutar() = [this](TPrintDialog &) {
            ++dialogosImpresion;
            return true;
        };
    }

    QString ArchivoPDF() const { return dir.filePath(QStringLiteral("entrada.pdf")); }

    // These three values are long enough to come back cut if a column of the print tables were
    // narrower than the column they are copied from. They are members so that the inserted and the
    // expected text cannot drift apart.
    QString razonSocial = QStringLiteral("Aceros y Perfiles Laminados del Norte de la Península, Sociedad Anónima");
    QString razonRecepcion = QStringLiteral("Almacenes Generales Reunidos del Cantábrico Oriental, Sociedad Limitada");
    QString factura = QStringLiteral("FRA-2026/PROVEEDOR-0000000000000000000000000000000000042");
    // The form can delete itself on closing. A QPointer turns null when that happens, which lets a
    // test check that the form is gone and keeps TearDown from deleting it twice.
    QPointer<TfCCOMLDRE> forma;
    std::unique_ptr<TfGENELIMP> motorListado;
    std::vector<std::unique_ptr<QPrinter>> trabajos;
    int dialogosImpresion = 0;
};

TEST_F(DocumentoEntrada, HeaderRowCarriesReceiptSupplierReceptionAndResponsibility)
{
    // Responsibilities are stored by table name and a key written as text: receipt 1 has the key
    // '1|', with the separator at the end. Receipt 2 gets no such row and serves as the empty
    // case.
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor, FechaRealizacion, AprobadoPor) "
                            "VALUES ('ENTRADA', '1|', 1, '2026-03-16', 2)"));
    Abrir();
    Generar();
    // Receipt 3 is of 2025: out of the date range.
    EXPECT_EQ(Registros(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    const auto c = [&](const char *columna) { return Cabecera(1, columna).toString(); };
    EXPECT_EQ(c("CodigoProveedor") + u'|' + c("NombreProveedor") + u'|' + c("CIFProveedor"), QStringLiteral("7|Proveedor|B12345678"));
    // The legal names whole: the columns take the size of PROVEEDR's and DIRRECEP's.
    EXPECT_EQ(c("RazonSocialProveedor"), razonSocial);
    EXPECT_EQ(c("RazonSocialRecepcion"), razonRecepcion);
    EXPECT_EQ(c("CodigoDireccionRecepcion") + u'|' + c("NombreRecepcion") + u'|' + c("DireccionRecepcion") + u'|'
                  + c("TelefonoRecepcion"),
              QStringLiteral("ALM1|Almacén Central|Polígono Ugaldea 4|943 000 111"));
    EXPECT_EQ(c("NumeroAlbaran") + u'|' + c("NuestroPedido") + u'|' + c("DescripcionFPago") + u'|' + c("DescripcionMoneda") + u'|'
                  + c("NombreTransporte") + u'|' + c("TipoEmbalaje") + u'|' + c("NumeroBultos") + u'|' + c("TipoPortes"),
              QStringLiteral("ALB-77|NP-1|Giro|Euro|Transportes Rápidos|Palé|3|Pagados"));
    EXPECT_EQ(Cabecera(1, "Fecha").toDateTime(), EncodeDate(2026, 3, 15));
    EXPECT_EQ(c("RealizadoPor") + u'|' + c("AprobadoPor"), QStringLiteral("1|2"));
    EXPECT_EQ(Cabecera(1, "FechaRealizacion").toDateTime(), EncodeDate(2026, 3, 16));
    // Valued: the receipt's discount and the totals of the purchasing data module.
    EXPECT_EQ(c("DtoComercial"), QStringLiteral("10"));
    // Only the presence of totals is checked here; the calculation belongs to the data module. The
    // unvalued listing test expects 0 in these same columns.
    EXPECT_NE(Cabecera(1, "TotalRegistro").toDouble(), 0);
    EXPECT_NE(Cabecera(1, "ImporteDtoComercial").toDouble(), 0);
    // A receipt without reception address or responsibility leaves those columns empty.
    EXPECT_EQ(Cabecera(2, "NombreRecepcion").toString(), QString());
    EXPECT_EQ(Cabecera(2, "RealizadoPor").toInt(), 0);
}

TEST_F(DocumentoEntrada, LineRowsNumberTheLinesKeepTheInvoiceAndValueThem)
{
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad) "
                            "VALUES (1, 7, 'TUER', 'Tuerca', 1)"));
    Abrir();
    Generar();
    // Numbered 1, 2, 3 in line order, the receipt line's own number beside.
    EXPECT_EQ(Lineas("CodigoArticulo"), (QStringList{QStringLiteral("1|1|1|TORN"), QStringLiteral("1|2|2|ARAN"),
                                                     QStringLiteral("1|3|7|TUER"), QStringLiteral("2|1|1|TUER")}));
    // The net price is the amount per unit; a quantity of 0 gives 0.
    EXPECT_EQ(Lineas("PrecioNeto").mid(0, 2), (QStringList{QStringLiteral("1|1|1|123,45"), QStringLiteral("1|2|2|0")}));
    // The invoice number whole: the column takes LENTRADA's size.
    EXPECT_EQ(Lineas("NumeroFactura").value(0), QStringLiteral("1|1|1|") + factura);
    EXPECT_EQ(Lineas("NumeroLote").value(0), QStringLiteral("1|1|1|L-5"));
    // The second line has no extended text, yet its description ends in a line break, shown here
    // as "/". That is the behaviour when no items are configured.
    EXPECT_EQ(Lineas("Descripcion").mid(0, 2),
              (QStringList{QStringLiteral("1|1|1|Línea 1/Acero inoxidable"), QStringLiteral("1|2|2|Línea 2/")}));
}

TEST_F(DocumentoEntrada, SuppliersOwnCodeOfTheArticle)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORN', 'Tornillo')"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('ARAN', 'Arandela')"));
    // The alternative code is looked up by supplier and article together. ARAN exists as an
    // article but has no row here, so its column must stay empty and not take over the code of the
    // line before.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TORN', 'P7-TORN')"));
    Abrir();
    Generar();
    EXPECT_EQ(Lineas("CodigoAlternativo").mid(0, 2), (QStringList{QStringLiteral("1|1|1|P7-TORN"), QStringLiteral("1|2|2|")}));
}

TEST_F(DocumentoEntrada, CopiesPerSupplierTypedOrOne)
{
    const struct
    {
        const char *copias;
        int registro, esperadas;
    } casos[] = {
        {"Por Proveedor", 1, 3}, // the supplier's NumeroCopias
        {"Por Proveedor", 2, 2},
        {"4", 1, 4}, // typed: for every document
        {"4", 2, 4},
        {"varias", 1, 1}, // any other text counts once
    };
    for (const auto &c : casos) {
        // Each case gets a new form, deleted at the end of the pass, so no text typed for one case
        // carries over to the next.
        Abrir().NumeroCopias->SetText(QString::fromLatin1(c.copias));
        Generar();
        EXPECT_EQ(Cabecera(c.registro, "NumeroCopias").toInt(), c.esperadas) << c.copias << ' ' << c.registro;
        delete forma.data();
    }
    // A supplier that does not exist: the copies of the text.
    Ejecutar(QStringLiteral("UPDATE ENTRADA SET CodigoProveedor = 99 WHERE NumeroRegistro = 2"));
    // The form opens with "Por Proveedor". As supplier 99 cannot provide a number, the text itself
    // is evaluated, and not being a number it counts as 1. The receipt is still listed, with an
    // empty supplier name.
    Abrir();
    Generar();
    EXPECT_EQ(Cabecera(2, "NumeroCopias").toInt(), 1);
    EXPECT_EQ(Cabecera(2, "NombreProveedor").toString(), QString());
}

TEST_F(DocumentoEntrada, UnvaluedListingPrintsNoPricesDiscountsOrTotals)
{
    TfCCOMLDRE &f = Abrir();
    f.ListarRegistrosEntradaValorados->SetChecked(false);
    Generar();
    // Columns not written keep the engine table's empty value (0).
    for (const char *columna : {"DtoComercial", "ImporteDtoComercial", "Subtotal", "BaseImponible", "Impuestos", "TotalRegistro"})
        EXPECT_EQ(Cabecera(1, columna).toDouble(), 0) << columna;
    for (const char *columna : {"Precio", "Dto1", "Importe", "PrecioNeto", "PorcentajeIVA", "PorcentajeRgo"})
        EXPECT_EQ(Lineas(columna).value(0), QStringLiteral("1|1|1|0")) << columna;
    // The quantity is not a price and must survive in an unvalued listing, which also shows that
    // the zeros above do not come from an empty row.
    EXPECT_EQ(Lineas("Cantidad").value(0), QStringLiteral("1|1|1|2"));

    f.DesdeNumeroRegistro->SetText(QStringLiteral("1"));
    f.HastaNumeroRegistro->SetText(QStringLiteral("1"));
    const QString sinValorar = ListarEnPdf(f);
    // This has to be fatal: an empty text contains no amounts either, so the checks for absence
    // below would pass without anything having been printed.
    ASSERT_FALSE(sinValorar.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(sinValorar.contains(QStringLiteral("TORN"))) << sinValorar.toStdString();
    for (const char *importe : {"246,9", "123,45", "50"})
        EXPECT_FALSE(sinValorar.contains(QLatin1String(importe))) << importe << '\n' << sinValorar.toStdString();
    // The same receipt valued shows them.
    f.ListarRegistrosEntradaValorados->SetChecked(true);
    const QString valorado = ListarEnPdf(f);
    for (const char *importe : {"246,9", "123,45"})
        EXPECT_TRUE(valorado.contains(QLatin1String(importe))) << importe << '\n' << valorado.toStdString();
}

TEST_F(DocumentoEntrada, DescriptionFollowsTheConfiguredItems)
{
    // With no configuration the description, a line break and the extended text are joined, even
    // if the last is empty. Otherwise the items follow the configured order: a plan without value
    // and an unknown item such as "Otro" add nothing, and if nothing results, as with an empty
    // extended text alone, the description is used.
    const struct
    {
        const char *configuracion, *ampliada, *gama, *esperada;
    } casos[] = {
        {"", "Acero inoxidable", "", "Tornillo\r\nAcero inoxidable"},
        {"", "", "G-1", "Tornillo\r\n"},
        {"DescripcionAmpliada", "", "", "Tornillo"},
        {"Descripcion+GamaControl+DescripcionAmpliada", "Acero", "G-1", "Tornillo\r\nGama Control: G-1\r\nAcero"},
        {"Descripcion+GamaControl", "", "", "Tornillo"},
        {"Descripcion+Otro", "Acero", "G-1", "Tornillo"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TfCCOMLDRE::DescripcionLinea(QString::fromLatin1(c.configuracion), QStringLiteral("Tornillo"),
                                               QString::fromLatin1(c.ampliada), QString::fromLatin1(c.gama)),
                  QString::fromUtf8(c.esperada))
            << c.configuracion << '|' << c.ampliada;
}

TEST_F(DocumentoEntrada, ThreeItemLayoutPrintsDescriptionPlanAndExtendedText)
{
    // The plan of the article, or of the operation an "OF:" line serves; letters in the
    // reference find no operation.
    Ejecutar(QStringLiteral("UPDATE PARACCOM SET CfgDescripcionEntrada = 'Descripcion+GamaControl+DescripcionAmpliada'"));
    if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARACCOM")) == QLatin1String("0"))
        Ejecutar(QStringLiteral("INSERT INTO PARACCOM (IdRegistro, CfgDescripcionEntrada) VALUES "
                                "(1, 'Descripcion+GamaControl+DescripcionAmpliada')"));
    // The parameters were changed by direct SQL, so the data module's table is refreshed to make
    // the form work with the new configuration.
    TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoGama) VALUES ('TORN', 'Tornillo', 'G-7')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoGama) VALUES (5, 2, 'G-OF')"));
    // The reference 'OF:5/2' is read as order 5, sequence 2, matching the OORDEN row above, so the
    // plan G-OF comes from the operation and not from an article. 'OF:x/2' matches nothing and
    // leaves the plan out.
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET CodigoArticulo = 'OF:5/2' WHERE NumeroRegistro = 1 AND Linea = 2"));
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET CodigoArticulo = 'OF:x/2' WHERE NumeroRegistro = 2"));
    TfCCOMLDRE &f = Abrir();
    Generar();
    // In the last two rows the extended text is empty but its configured item still contributes a
    // line break. Receipt 2 has no plan either, so "Línea 1/" is all that remains.
    EXPECT_EQ(Lineas("Descripcion"), (QStringList{QStringLiteral("1|1|1|Línea 1/Gama Control: G-7/Acero inoxidable"),
                                                  QStringLiteral("1|2|2|Línea 2/Gama Control: G-OF/"),
                                                  QStringLiteral("2|1|1|Línea 1/")}));
    f.DesdeNumeroRegistro->SetText(QStringLiteral("1"));
    f.HastaNumeroRegistro->SetText(QStringLiteral("1"));
    const QString texto = ListarEnPdf(f);
    QStringList lineas;
    // The layout option pads columns with blanks, and simplified reduces each run to one, so code
    // and description can be compared as "TORN Línea 1".
    for (const QString &l : texto.split(u'\n')) lineas << l.simplified();
    int i = 0;
    for (const char *esperada : {"TORN Línea 1", "Gama Control: G-7", "Acero inoxidable"}) {
        bool hallada = false;
        // The index is not reset between the expected texts and also moves past a line that
        // matched. Each text must therefore appear on a later line than the one before, which
        // checks order as well as presence.
        for (; i < lineas.size() && !hallada; ++i) hallada = lineas[i].contains(QString::fromUtf8(esperada));
        EXPECT_TRUE(hallada) << esperada << '\n' << texto.toStdString();
    }
}

TEST_F(DocumentoEntrada, PresetsOfTheReceiptFillTheLimitsAndNothingPrintsUntilListar)
{
    // The limits are passed through shared variables that the constructor reads, so they are
    // assigned before the form is created. Direct printing stays off, which leaves filling the
    // fields as their only effect.
    DocumentoDesdeRegistro = DocumentoHastaRegistro = 1;
    DocumentoDesdeFecha = DocumentoHastaFecha = EncodeDate(2026, 3, 15);
    DocumentoDesdeProveedor = DocumentoHastaProveedor = 7;
    ImpresionDirectaDocumento = false;
    CapturarTrabajos();
    forma = new TfCCOMLDRE(QCoreApplication::instance());
    TfCCOMLDRE &f = *forma;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Documento de Registro de Entrada"));
    EXPECT_EQ(QStringList({f.DesdeNumeroRegistro->Text(), f.HastaNumeroRegistro->Text(), f.DesdeFecha->Text(),
                           f.HastaFecha->Text(), f.DesdeProveedor->Text(), f.HastaProveedor->Text()})
                  .join(u'|'),
              QStringLiteral("1|1|15/03/2026|15/03/2026|7|7"));
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("RE1"));
    EXPECT_TRUE(f.VisualizacionPrevia->Checked());
    // The form resets the receipt limits once it has taken them. Otherwise the form opened at the
    // end of this test would start with receipt 1 again instead of the whole range.
    EXPECT_EQ(DocumentoDesdeRegistro + DocumentoHastaRegistro, 0);
    EXPECT_TRUE(trabajos.empty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    const QString texto = ListarEnPdf(f);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    for (const char *esperado : {"Registro: 1", "Proveedor", "Almacén Central", "Copias: 3", "TORN", "Línea 1", "ARAN"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("TUER"))) << texto.toStdString();
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());

    // Opened again without presets: the whole ranges, this year's dates, copies per supplier.
    delete forma.data();
    // The year is taken from today's date in two digits, and arg replaces both occurrences of %1,
    // giving for example 1/1/26 and 31/12/26. Preset dates, in contrast, appear padded and with
    // four digits.
    forma = new TfCCOMLDRE(QCoreApplication::instance());
    EXPECT_EQ(QStringList({forma->DesdeNumeroRegistro->Text(), forma->HastaNumeroRegistro->Text(), forma->DesdeProveedor->Text(),
                           forma->HastaProveedor->Text(), forma->DesdeFecha->Text(), forma->HastaFecha->Text(),
                           forma->NumeroCopias->Text()})
                  .join(u'|'),
              QStringLiteral("0|999999999|0|999999999|1/1/%1|31/12/%1|Por Proveedor").arg(FormatDateTime(QStringLiteral("yy"), Date())));
    EXPECT_TRUE(forma->ListarRegistrosEntradaValorados->Checked());
}

TEST_F(DocumentoEntrada, DirectPrintingPrintsOnceWithoutPreviewAndCloses)
{
    DocumentoDesdeRegistro = DocumentoHastaRegistro = 2;
    DocumentoDesdeFecha = DocumentoHastaFecha = EncodeDate(2026, 4, 2);
    DocumentoDesdeProveedor = DocumentoHastaProveedor = 8;
    ImpresionDirectaDocumento = true;
    // With direct printing on, the constructor itself prints, so the capturing services have to be
    // in place before the form is created.
    CapturarTrabajos();
    forma = new TfCCOMLDRE(QCoreApplication::instance());
    // The form is destroyed through a deferred deletion, which waits for the event loop. No loop
    // runs in the test, so the pending deletions are delivered by hand before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    EXPECT_FALSE(ImpresionDirectaDocumento);
    ASSERT_EQ(trabajos.size(), 1u) << dialogos.join(u'\n').toStdString();
    // Destroying the printer completes and closes its PDF file, which must happen before pdftotext
    // reads it. The vector keeps its one entry, now null.
    trabajos.front().reset();
    const QString texto = TextoPdfEntrada(dir.filePath(QStringLiteral("trabajo0.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Forja Sur"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TUER"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("TORN"))) << texto.toStdString();
}

TEST_F(DocumentoEntrada, BadSelectionIsWarnedAndPrintsNothing)
{
    const struct
    {
        // A pointer to member names the field to spoil, so one loop covers six fields. It is
        // applied to each newly opened form as f.*c.edit.
        TEdit *TfCCOMLDRE::*edit;
        const char *texto, *aviso;
    } casos[] = {
        {&TfCCOMLDRE::DesdeNumeroRegistro, "1a", "¡El valor de Desde Nº Registro es incorrecto! Repita por favor."},
        {&TfCCOMLDRE::HastaNumeroRegistro, "1 OR 1=1", "¡El valor de Hasta Nº Registro es incorrecto! Repita por favor."},
        {&TfCCOMLDRE::DesdeProveedor, "siete", "¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
        {&TfCCOMLDRE::HastaProveedor, "7;DELETE", "¡El valor de Hasta Proveedor es incorrecto! Repita por favor."},
        {&TfCCOMLDRE::DesdeFecha, "31/02/2026", "¡La fecha de Desde Fecha es incorrecta! Repita por favor."},
        {&TfCCOMLDRE::HastaFecha, "mañana", "¡La fecha de Hasta Fecha es incorrecta! Repita por favor."},
    };
    // Every pass starts from a valid form and spoils a single field, so exactly one warning is
    // expected. Text that merely begins with a number, such as "1a" or "7;DELETE", is refused
    // whole, and so is 31/02/2026, a well-formed date that does not exist.
    for (const auto &c : casos) {
        TfCCOMLDRE &f = Abrir();
        (f.*c.edit)->SetText(QString::fromUtf8(c.texto));
        EXPECT_TRUE(ListarEnPdf(f).isEmpty()) << c.texto;
        EXPECT_EQ(Dialogos("A"), QStringList{QString::fromUtf8(c.aviso)}) << c.texto;
        // A refused listing must leave this flag down, because the form refuses to close while it
        // is set.
        EXPECT_FALSE(f.Listando);
        delete forma.data();
    }
    // Typed copies must be a number; only "Por Proveedor" is taken as text.
    TfCCOMLDRE &f = Abrir();
    // The listing refuses this text, whereas generating the rows directly would count it as one
    // copy.
    f.NumeroCopias->SetText(QStringLiteral("tres"));
    EXPECT_TRUE(ListarEnPdf(f).isEmpty());
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡El valor de Número Copias es incorrecto! Repita por favor.")});
}

TEST_F(DocumentoEntrada, WithoutAFormatOrReceiptsListingOnlyWarns)
{
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    Formato(QStringLiteral("OTRO"), QStringLiteral("Albaran"));
    TfCCOMLDRE &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->count(), 0);
    EXPECT_TRUE(ListarEnPdf(f).isEmpty());
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡Debe definir el Formato del Impreso")});
    // The range checks still run after the format's warning.
    dialogos.clear();
    f.DesdeProveedor->SetText(QStringLiteral("x"));
    // Called directly, the check returns false after giving both warnings, so the user learns of
    // every problem in one attempt instead of one at a time.
    EXPECT_FALSE(f.DatosListadoOK());
    EXPECT_EQ(Dialogos("A"), (QStringList{QStringLiteral("¡Debe definir el Formato del Impreso"),
                                          QStringLiteral("¡El valor de Desde Proveedor es incorrecto! Repita por favor.")}));
    delete forma.data();

    // No receipt at all.
    Formato(QStringLiteral("RE1"));
    Ejecutar(QStringLiteral("DELETE FROM LENTRADA"));
    Ejecutar(QStringLiteral("DELETE FROM ENTRADA"));
    // With a format defined again, the selection passes its checks and the listing gets as far as
    // finding no receipts, which has its own warning.
    TfCCOMLDRE &g = Abrir();
    EXPECT_TRUE(ListarEnPdf(g).isEmpty());
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("No existen datos para listar")});
}

TEST_F(DocumentoEntrada, ClosingIsRefusedWhileListingAndClearsDirectPrinting)
{
    TfCCOMLDRE &f = Abrir();
    ImpresionDirectaDocumento = true;
    // Setting the flag by hand stands for a listing in progress. Closing must then change the
    // action to caNone and leave the direct printing flag as it was.
    f.Listando = true;
    TCloseAction accion = TCloseAction::caFree;
    f.FormClose(&f, accion);
    EXPECT_EQ(accion, TCloseAction::caNone);
    EXPECT_TRUE(ImpresionDirectaDocumento);
    f.Listando = false;
    // The action still holds caNone from the first call, so finding caFree afterwards proves that
    // FormClose assigns it and does not merely leave the argument alone.
    f.FormClose(&f, accion);
    EXPECT_EQ(accion, TCloseAction::caFree);
    EXPECT_FALSE(ImpresionDirectaDocumento);
}

} // namespace
