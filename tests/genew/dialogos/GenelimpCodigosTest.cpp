// Pictures and codes on a "PDF:" target, read back from the file: the page rendered by
// pdftoppm and decoded by zbarimg (QR and barcodes, turned too) and dmtxread (DataMatrix); the
// pictures listed by pdfimages (one RGB image per element, at its own pixel size or
// stretched); QR codes of the first page only and "null"; a simulation; refused values; the
// same codes in a printer's job.
#include "tests/genew/GenelimpPdfPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/Crlf.h"
#include "tests/genew/modulo/HerramientaPdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>

namespace {

// A row of `pdfimages -list`.
struct ImagenPdf
{
    int pagina = 0;
    int ancho = 0;
    int alto = 0;
    QString color;
    // Horizontal resolution at which the picture is drawn, which follows from its pixel width and
    // its width on the page: 16 pixels over 40 mm is 16 x 25.4 / 40 = 10.16, listed as 10.
    int ppiX = 0;
};

// Turns the text table into rows, keeping the tool's order. Output without data rows gives an
// empty list, which is how a test proves that no picture was drawn.
QList<ImagenPdf> LeerListaImagenes(const QString &salida)
{
    QList<ImagenPdf> r;
    const QStringList lineas = salida.split(u'\n', Qt::SkipEmptyParts);
    // The first two lines are the column titles and the dashed rule under them, so data starts at
    // index 2.
    for (qsizetype i = 2; i < lineas.size(); ++i) {
        const QStringList c = lineas.at(i).simplified().split(u' ');
        // The columns are padded with runs of spaces; simplified() reduces each run to one, so a
        // split on a single space gives one entry per column. Shorter rows are dropped so that the
        // indexes below stay in range.
        if (c.size() < 14) continue;
        // Columns by position: 0 page, 3 width, 4 height, 5 colour, 12 horizontal ppi. "object ID"
        // counts as two columns, which is why the ppi is at 12 and not at 11.
        r.append({c.at(0).toInt(), c.at(3).toInt(), c.at(4).toInt(), c.at(5), c.at(12).toInt()});
    }
    return r;
}

// Points the working folder at the test's own folder for the length of a test, so a format can
// name a picture saved there without a path, and adds the helpers that turn the output into a PNG
// and read its codes.
class CodigosPdf : public MotorImpresionPdf
{
protected:
    void SetUp() override
    {
        MotorImpresionPdf::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Has to be saved before the next line overwrites it; TearDown puts it back.
        carpetaTrabajoAnterior = CarpetaTrabajo;
        CarpetaTrabajo = dir.path() + u'/';
    }
    void TearDown() override
    {
        CarpetaTrabajo = carpetaTrabajoAnterior;
        MotorImpresionPdf::TearDown();
    }

    // Runs one document with the header's elements to the target.
    void Ejecutar(const QStringList &cabecera, const QString &camposExtra = QString(),
                  const std::function<void(TKRMTable *)> &valores = nullptr)
    {
        // The section title is added here, so callers pass only the instructions that go under it.
        // There is no line section: each run is one document with a header.
        Formato(QStringLiteral("F1"), (QStringList{QStringLiteral("[CABECERA]")} + cabecera).join(kCRLF), QString(),
                QStringLiteral("A4"), QStringLiteral("Laser"));
        // camposExtra adds fields to the document record as "name/type/size" entries separated by
        // commas, for example "Codigo/ftString/20".
        TfGENELIMP &m = Motor(false, camposExtra);
        m.ImpresoraIncondicional = Objetivo();
        Documento(QStringLiteral("A"), 1);
        // Documento leaves its new record current, so Edit and Post around the callback let a test
        // set just the fields it needs. This must happen before ImprimirDocumento, which reads
        // them.
        if (valores) {
            m.Temporal->Edit();
            valores(m.Temporal);
            m.Temporal->Post();
        }
        m.ImprimirDocumento();
    }

    // A picture of one flat colour. The tests tell pictures apart by size in the listing, so each
    // one is given its own width and height.
    QImage Imagen(int ancho, int alto, QColor color)
    {
        QImage i(ancho, alto, QImage::Format_RGB32);
        i.fill(color);
        return i;
    }

    // The target's first page as a PNG at 150 dpi; kept in $KRM_PAGINAS_CODIGOS when set.
    QString PaginaPng()
    {
        const QString base = dir.filePath(QStringLiteral("pagina"));
        // -f 1 and -l 1 limit the run to the first page, and -singlefile leaves the page number
        // out of the name, so the result is exactly base plus ".png".
        const SalidaHerramienta r = EjecutarHerramientaPdf(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
             QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"), destino, base});
        // An empty string stands for both a missing tool and a failed run; callers check isEmpty()
        // before they go on to decode.
        if (!r.instalada || r.codigo != 0) return QString();
        const QString png = base + QStringLiteral(".png");
        const QString copia = qEnvironmentVariable("KRM_PAGINAS_CODIGOS");
        if (!copia.isEmpty()) {
            QDir().mkpath(copia);
            // Named after the running test, so the tests of this suite don't overwrite each
            // other's page.
            const QString nombre = QDir(copia).filePath(QString::fromLatin1(
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())
                                                        + QStringLiteral(".png"));
            // QFile::copy does not replace an existing file, so a page kept by an earlier run has
            // to go first.
            QFile::remove(nombre);
            QFile::copy(png, nombre);
        }
        return png;
    }

    // The codes zbarimg reads in a picture file, sorted; "skip" when it is not installed.
    static QStringList CodigosLeidos(const QString &png)
    {
        // zbarimg writes one line per code, as type, colon and data, for example "QR-Code:Hola QR
        // 123".
        const SalidaHerramienta r = EjecutarHerramientaPdf(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
        // Can't be mistaken for a real result, since a decoded line has a type and a colon in
        // front. Callers compare the whole list with this one entry and skip the test.
        if (!r.instalada) return {QStringLiteral("skip")};
        QStringList leidos = r.salida.split(u'\n', Qt::SkipEmptyParts);
        // The order in which codes are found on the page is not part of the test, so expected
        // lists are written in alphabetical order.
        leidos.sort();
        return leidos;
    }

    QString carpetaTrabajoAnterior;
};

} // namespace

// Eight elements of three kinds on one page, with data from literals, from fields ("Camp:") and
// from an expression that joins a text and a field. Seven leave a picture.
TEST_F(CodigosPdf, CodigosDeLaPaginaSeLeen)
{
    Ejecutar({QStringLiteral("QRCd=10;10;50;50;\"Hola QR 123\""), QStringLiteral("CBar=60;10;120;35;590123412345;EAN13"),
              QStringLiteral("CBar=130;10;200;35;ABC-123;Code128"), QStringLiteral("CBar=10;60;70;85;03600029145;UPCA"),
              QStringLiteral("CBar=80;60;140;85;Camp:Codigo;Raro"),
              QStringLiteral("CBar=150;55;180;125;Camp:Nombre;Code128;;Girar+90"),
              QStringLiteral("DMtx=20;140;0;0;\"DM-\" + Nombre"), QStringLiteral("QRCd=60;140;90;170;Qr")},
             QStringLiteral("Codigo/ftString/20,Qr/ftString/20"), [](TKRMTable *t) {
                 // Twelve digits, without the check digit. The weighted sum is 89, so the printed
                 // code ends in 1: 4006381333931. In the same way 590123412345 sums 83 and ends in
                 // 7.
                 t->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("400638133393"));
                 // Mixed case on purpose: the word suppresses the code however it is written.
                 t->FieldByName(QStringLiteral("Qr"))->SetAsString(QStringLiteral("NuLL"));
             });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(destino));

    // One RGB picture for each element drawn; the "null" QR draws none.
    HERRAMIENTA_PDF(lista, "pdfimages", QStringLiteral("-list"), destino);
    const QList<ImagenPdf> imagenes = LeerListaImagenes(lista.salida);
    EXPECT_EQ(imagenes.size(), 7) << lista.salida.toStdString();
    for (const ImagenPdf &i : imagenes) EXPECT_EQ(i.color, QLatin1String("rgb"));

    const QString png = PaginaPng();
    ASSERT_FALSE(png.isEmpty());
    const QStringList leidos = CodigosLeidos(png);
    // The skip comes after the picture count and the rendering, so those checks still hold on a
    // machine without zbarimg; the DataMatrix check below is not reached.
    if (leidos == QStringList{QStringLiteral("skip")}) GTEST_SKIP() << "zbarimg is not installed";
    // The UPC-A's 11 digits are printed as the EAN-13 of "0" + them; the unknown type as EAN-13.
    EXPECT_EQ(leidos, (QStringList{QStringLiteral("CODE-128:ABC-123"), QStringLiteral("CODE-128:Documento 1"),
                                   QStringLiteral("EAN-13:0036000291452"), QStringLiteral("EAN-13:4006381333931"),
                                   QStringLiteral("EAN-13:5901234123457"), QStringLiteral("QR-Code:Hola QR 123")}))
        << leidos.join(u',').toStdString();

    // Stops at the first DataMatrix, the only one on the page, and gives up after 20000 ms so that
    // an unreadable page can't hang the test.
    HERRAMIENTA_PDF(dmtx, "dmtxread", QStringLiteral("-N1"), QStringLiteral("-m"), QStringLiteral("20000"), png);
    EXPECT_EQ(dmtx.salida.trimmed(), QLatin1String("DM-Documento 1"));
}

TEST_F(CodigosPdf, QRVRXSoloEnLaPrimeraPaginaYNullNoDibuja)
{
    // Lines run from 100 to 110 with a height of 5, which gives (110 - 100) / 5 = 2 lines a page.
    // Five lines therefore take 2 + 2 + 1, three pages, enough to tell a first page from the
    // following ones.
    Formato(QStringLiteral("F1"),
            QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=110"),
                        QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"),
                        QStringLiteral("QRCd=10;10;40;40;QRVRX"), QStringLiteral("QRCd=50;10;80;40;Otro"),
                        QStringLiteral("[LINEAS]"), QStringLiteral("Text=10;0;0;L")}
                .join(kCRLF),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(true, QStringLiteral("QRVRX/ftString/60,Otro/ftString/60"));
    m.ImpresoraIncondicional = Objetivo();
    for (int n = 1; n <= 2; ++n) {
        Documento(QStringLiteral("A"), n);
        m.Temporal->Edit();
        // Only document 1 has a real value here. Otro always has one, so it shows that the header
        // itself is drawn on each page.
        m.Temporal->FieldByName(QStringLiteral("QRVRX"))
            ->SetAsString(n == 1 ? QStringLiteral("https://sede.example/v?n=1") : QStringLiteral("null"));
        m.Temporal->FieldByName(QStringLiteral("Otro"))->SetAsString(QStringLiteral("X%1").arg(n));
        m.Temporal->Post();
        for (int i = 1; i <= 5; ++i) Linea(QStringLiteral("A"), n, i, 1, QString());
    }
    m.ImprimirDocumento();
    HERRAMIENTA_PDF(paginas, "qpdf", QStringLiteral("--show-npages"), destino);
    ASSERT_EQ(paginas.salida.trimmed(), QLatin1String("6"));  // three pages a document
    HERRAMIENTA_PDF(lista, "pdfimages", QStringLiteral("-list"), destino);
    // One entry per picture, not per page, so a page with two codes appears twice: page 1 gives 1,
    // 1.
    QList<int> porPagina;
    for (const ImagenPdf &i : LeerListaImagenes(lista.salida)) porPagina << i.pagina;
    // Document 1: its QRVRX on its first page only, the other QR on each page; document 2's
    // QRVRX reads "null".
    EXPECT_EQ(porPagina, (QList<int>{1, 1, 2, 3, 4, 5, 6})) << lista.salida.toStdString();
}

// Nine pictures are asked for and six are drawn: two by file name, one from the stored object, one
// from a field holding a name, one from a field holding the bytes, and one by full path. The other
// three are a wrong format, a broken file and a field that does not exist.
TEST_F(CodigosPdf, GraficosDeArchivoCampoYObjetoGuardado)
{
    ASSERT_TRUE(Imagen(40, 30, Qt::red).save(dir.filePath(QStringLiteral("rojo.png")), "PNG"));
    ASSERT_TRUE(Imagen(20, 10, Qt::blue).save(dir.filePath(QStringLiteral("azul.jpg")), "JPEG"));
    // PNG bytes behind a JPEG name: the name decides, and the picture does not load.
    ASSERT_TRUE(Imagen(20, 10, Qt::blue).save(dir.filePath(QStringLiteral("falso.jpg")), "PNG"));
    // A PNG name over plain text: the file exists, but its content can't be decoded.
    QFile roto(dir.filePath(QStringLiteral("roto.png")));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es una imagen");
    roto.close();
    ASSERT_TRUE(Imagen(16, 12, Qt::green).save(dir.filePath(QStringLiteral("verde.png")), "PNG"));
    {
        TKRMTable blob;
        blob.SetTableName(QStringLiteral("BLOBTAB"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&blob));
    }
    // The three keys match the Conexion line of the format below: "ARTICULO", the document's
    // Nombre, which is "Documento 1" for document 1, and "Foto". If one differed, BLOBTAB.Objeto
    // would have no picture to draw.
    ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("Documento 1"),
                                                 QStringLiteral("Foto"), QStringLiteral("Imagen"),
                                                 dir.filePath(QStringLiteral("verde.png")), QString(), QString()));
    QByteArray jpeg;
    {
        // The buffer writes straight into jpeg, so the bytes are there once the image is saved;
        // the block ends the buffer before they are used.
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Imagen(8, 6, Qt::black).save(&b, "JPEG"));
    }
    Ejecutar({QStringLiteral("Conexion=BLOBTAB>\"ARTICULO\";Nombre;\"Foto\""), QStringLiteral("Graf=10;10;0;0;rojo.png"),
              QStringLiteral("Graf=60;10;0;0;azul.jpg"), QStringLiteral("Graf=100;10;0;0;falso.jpg"),
              QStringLiteral("Graf=10;60;50;90;Camp:BLOBTAB.Objeto"), QStringLiteral("Graf=10;100;0;0;Camp:Archivo"),
              QStringLiteral("Graf=60;100;0;0;Camp:Foto"), QStringLiteral("Graf=10;130;0;0;roto.png"),
              QStringLiteral("Graf=10;150;0;0;Camp:NoExiste"),
              QStringLiteral("Graf=10;170;0;0;") + dir.filePath(QStringLiteral("rojo.png")),
              QStringLiteral("Text=10;200;0;FIN")},
             QStringLiteral("Archivo/ftString/40,Foto/ftBlob/0"), [&](TKRMTable *t) {
                 // Archivo holds a file name and Foto the picture's own bytes; both are written as
                 // "Camp:" in the format, so the engine has to tell the two apart.
                 t->FieldByName(QStringLiteral("Archivo"))->SetAsString(QStringLiteral("azul.jpg"));
                 t->FieldByName(QStringLiteral("Foto"))->SetAsBytes(jpeg);
             });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // FIN is the last instruction, so finding it proves that the pictures that failed did not stop
    // the rest of the header.
    EXPECT_TRUE(TextosPaginas(destino).value(0).contains(QLatin1String("FIN")));
    HERRAMIENTA_PDF(lista, "pdfimages", QStringLiteral("-list"), destino);
    const QList<ImagenPdf> imagenes = LeerListaImagenes(lista.salida);
    QStringList vistas;
    // Size and resolution in one text, for example "16x12@10" for the stored object: 16 pixels
    // across the 40 mm between 10 and 50.
    for (const ImagenPdf &i : imagenes) vistas << QStringLiteral("%1x%2@%3").arg(i.ancho).arg(i.alto).arg(i.ppiX);
    // Own size: one pixel of the picture a pixel of the 150 dpi page; the stored object is
    // stretched over 40 mm.
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("40x30@150"), QStringLiteral("20x10@150"), QStringLiteral("16x12@10"),
                                   QStringLiteral("20x10@150"), QStringLiteral("8x6@150"), QStringLiteral("40x30@150")}))
        << lista.salida.toStdString();
    for (const ImagenPdf &i : imagenes) EXPECT_EQ(i.color, QLatin1String("rgb"));
    EXPECT_FALSE(PaginaPng().isEmpty());
}

TEST_F(CodigosPdf, SimulacionSoloDibujaCodigosDeBarras)
{
    ASSERT_TRUE(Imagen(40, 30, Qt::red).save(dir.filePath(QStringLiteral("rojo.png")), "PNG"));
    // This caller name makes the run a simulation, so it has to be set before the run starts.
    FormularioLlamadorImpreso = QStringLiteral("fGENEIMPR");
    Ejecutar({QStringLiteral("Graf=10;10;0;0;rojo.png"), QStringLiteral("DMtx=60;10;0;0;\"DM\""),
              QStringLiteral("QRCd=100;10;130;40;\"QR\""), QStringLiteral("CBar=10;60;70;85;590123412345;EAN13")});
    HERRAMIENTA_PDF(lista, "pdfimages", QStringLiteral("-list"), destino);
    // Four elements are asked for, and the bar code accounts for the single picture left.
    EXPECT_EQ(LeerListaImagenes(lista.salida).size(), 1) << lista.salida.toStdString();
}

TEST_F(CodigosPdf, ValoresRechazadosSeOmiten)
{
    // Among the refusals are letters in digit-only codes, too few digits, empty data, a missing
    // field and a rectangle of 99999 mm around valid digits. The closing text shows that the run
    // got past all of them.
    Ejecutar({QStringLiteral("CBar=10;10;70;35;ABC;EAN13"), QStringLiteral("CBar=10;40;70;65;123;EAN8"),
              QStringLiteral("CBar=10;70;70;95;12345;EAN128"), QStringLiteral("CBar=10;100;70;125;12A;Interleaved2OF5"),
              QStringLiteral("CBar=10;130;70;155;;Code128"), QStringLiteral("CBar=0;0;99999;99999;590123412345;EAN13"),
              QStringLiteral("DMtx=10;190;0;0;NoExiste"), QStringLiteral("QRCd=10;220;40;250;\"\""),
              QStringLiteral("Text=100;10;0;FIN")});
    // A refused value is left out silently: no message reaches the user.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(TextosPaginas(destino).value(0).contains(QLatin1String("FIN")));
    HERRAMIENTA_PDF(lista, "pdfimages", QStringLiteral("-list"), destino);
    EXPECT_TRUE(LeerListaImagenes(lista.salida).isEmpty()) << lista.salida.toStdString();
}

TEST_F(CodigosPdf, EnLaImpresoraTambienSeLeen)
{
    // The turned code gets an upright rectangle, 30 mm wide and 70 mm high, since its bars are
    // stacked down the page.
    Formato(QStringLiteral("F1"),
            QStringList{QStringLiteral("[CABECERA]"), QStringLiteral("QRCd=10;10;50;50;\"Impresora QR\""),
                        QStringLiteral("CBar=60;10;120;35;590123412345;EAN13"),
                        QStringLiteral("CBar=150;10;180;80;IMP-9;Code128;;Girar-90"),
                        QStringLiteral("DMtx=10;100;40;130;\"DM-IMP\"")}
                .join(kCRLF),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false);
    // Accepts the print dialog if the engine opens it.
    dialogo = [](TPrintDialog &) { return true; };
    Documento(QStringLiteral("A"), 1);
    m.ImprimirDocumento();
    ASSERT_EQ(trabajos.size(), 1u);
    // The turned code was turned in memory: no picture file is left behind.
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u',').toStdString();
    // Called for its side effect: it leaves the job as trabajo0.pdf in the test's folder. The page
    // texts it returns are not needed here.
    PaginasTrabajo(0);
    // PaginaPng renders whatever destino names, so it is pointed at the job's file before the
    // call.
    destino = dir.filePath(QStringLiteral("trabajo0.pdf"));
    const QString png = PaginaPng();
    ASSERT_FALSE(png.isEmpty());
    const QStringList leidos = CodigosLeidos(png);
    if (leidos == QStringList{QStringLiteral("skip")}) GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(leidos, (QStringList{QStringLiteral("CODE-128:IMP-9"), QStringLiteral("EAN-13:5901234123457"),
                                   QStringLiteral("QR-Code:Impresora QR")}))
        << leidos.join(u',').toStdString();
    HERRAMIENTA_PDF(dmtx, "dmtxread", QStringLiteral("-N1"), QStringLiteral("-m"), QStringLiteral("20000"), png);
    EXPECT_EQ(dmtx.salida.trimmed(), QLatin1String("DM-IMP"));
}

TEST_F(CodigosPdf, EnLaPaginaDeLaVistaPreviaSeLeen)
{
    Formato(QStringLiteral("F1"),
            QStringList{QStringLiteral("[CABECERA]"), QStringLiteral("QRCd=10;10;50;50;\"Vista QR\""),
                        QStringLiteral("CBar=60;10;140;40;590123412345;EAN13"),
                        QStringLiteral("CBar=60;50;160;80;VISTA-1;Code128;;Girar180")}
                .join(kCRLF),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false);
    PrevisualizarImpreso = true;
    Documento(QStringLiteral("A"), 1);
    QImage pagina;
    // The page has to be copied inside the callback, because the engine's BitMap list is emptied
    // by the time ImprimirDocumento returns. value(0) gives a null image if there is no page,
    // which the check below catches.
    TfGENELIMP::AlPrevisualizar() = [&](TfGENELIMP &e) { pagina = e.BitMap.value(0); };
    m.ImprimirDocumento();
    ASSERT_FALSE(pagina.isNull());
    const QString png = dir.filePath(QStringLiteral("vista.png"));
    ASSERT_TRUE(pagina.save(png, "PNG"));
    if (const QString copia = qEnvironmentVariable("KRM_PAGINAS_CODIGOS"); !copia.isEmpty())
        pagina.save(QDir(copia).filePath(QStringLiteral("VistaPrevia.png")), "PNG");
    const QStringList leidos = CodigosLeidos(png);
    if (leidos == QStringList{QStringLiteral("skip")}) GTEST_SKIP() << "zbarimg is not installed";
    // Includes a code turned by 180 degrees, which must still read as "VISTA-1" from the page
    // picture.
    EXPECT_EQ(leidos, (QStringList{QStringLiteral("CODE-128:VISTA-1"), QStringLiteral("EAN-13:5901234123457"),
                                   QStringLiteral("QR-Code:Vista QR")}))
        << leidos.join(u',').toStdString();
}
