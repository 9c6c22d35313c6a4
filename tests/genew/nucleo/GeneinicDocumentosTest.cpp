// Files read into lists and pictures, the file and folder picker, the text of RTF and Word
// documents, the page rectangle of a rich-edit control and the standard margins.
#include "tests/genew/GeneinicPrueba.h"
#include "tests/support/DocumentoWordPrueba.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/RichEdit.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// Gives each test its own folder and points CarpetaTemporal at a subfolder of it. The subfolder
// starts empty, so what a test finds there was put there by the kernel or by the test itself.
class Documentos : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip inside the base SetUp returns from that function only, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        // Kept apart from the documents, which are written to the parent folder and would
        // otherwise be counted as work files.
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
    }
    void TearDown() override
    {
        // The hook installed by the page rectangle test refers to local data of that test.
        // Clearing it here, even after a failed assertion, keeps later code from calling it once
        // that data is gone.
        HooksGeneruti().metricaImpresora = nullptr;
        NucleoGeneinic::TearDown();
    }

    // Writes the bytes as given, with no line-end translation, and returns the full path. The name
    // may include a subfolder that already exists, as in "temporal/carta.txt". The file is closed
    // on return, so the kernel can read it at once. EXPECT is used because ASSERT does not compile
    // in a function that returns a value.
    QString Escribir(const QString &nombre, const QByteArray &contenido)
    {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // Names without path. Hidden files are included so that a work file with that attribute cannot
    // go unnoticed.
    QStringList ArchivosTemporales() const
    {
        return QDir(CarpetaTemporal).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
};

const QByteArray kDocumentoRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Msftedit 5.41;}{\\info{\\title Oculto}}\\viewkind4\\uc1\\pard\\f0\\fs20 "
    "Cami\\'f3n de la f\\'e1brica\\par\r\n"
    "Precio: 5\\u8364?\\tab A\\u241?o\\line fin\\par\r\n}";

} // namespace

TEST_F(Documentos, TheTextOfAnRtfDocumentComesThroughAWorkFileThatIsDeleted)
{
    // The name has two dots on purpose: only the last extension is replaced, so carta.v2.rtf works
    // through carta.v2.txt and not carta.txt.
    const QString documento = Escribir(QStringLiteral("carta.v2.rtf"), kDocumentoRtf);
    // A work file left by an earlier call is not read.
    const QString trabajo = QDir(CarpetaTemporal).filePath(QStringLiteral("carta.v2.txt"));
    {
        // The block closes the file before the kernel needs the same path.
        QFile viejo(trabajo);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("texto viejo\r\n");
    }
    // Both \par and \line come out as \r\n, which is why "fin" stands on its own line.
    EXPECT_EQ(nucleo->GetTextFromRTFDocument(documento),
              QStringLiteral("Camión de la fábrica\r\nPrecio: 5€\tAño\r\nfin\r\n"));
    // Also shows that the old file planted above is gone, since it had the same name.
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u',').toStdString();
}

TEST_F(Documentos, AnUnreadableRtfDocumentRaisesAndLeavesNoWorkFile)
{
    EXPECT_THROW(nucleo->GetTextFromRTFDocument(dir.filePath(QStringLiteral("no_existe.rtf"))), std::exception);
    EXPECT_TRUE(ArchivosTemporales().isEmpty());
}

// Differs from the RTF case in what remains afterwards: the work file stays in the temporary
// folder.
TEST_F(Documentos, TheTextOfAWordDocumentIsReadAndKeptInItsWorkFile)
{
    const QString documento = dir.filePath(QStringLiteral("carta.docx"));
    CrearDocxPrueba(documento);
    // An old work file with the name the kernel will use. Had it been read back, the text below
    // would begin with "texto viejo".
    Escribir(QStringLiteral("temporal/carta.txt"), "texto viejo");
    const QString texto = nucleo->GetTextFromWordDocument(documento);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Oferta para «Cliente» y nadie más\r\nImporte: «Importe»\r\n")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("«Articulo»\r\n«Desconocido»\r\nFin\r\n")));
    EXPECT_EQ(ArchivosTemporales(), QStringList{QStringLiteral("carta.txt")});
}

// Three ways to fail: an extension that is not Word's, a .docx whose content is no package, and a
// path with no file behind it.
TEST_F(Documentos, WhatIsNoWordDocumentRaisesNamingTheFile)
{
    const QString casos[] = {
        Escribir(QStringLiteral("carta.odt"), "x"),
        Escribir(QStringLiteral("rota.docx"), "no es un paquete"),
        dir.filePath(QStringLiteral("falta.doc")),
    };
    for (const QString &documento : casos) {
        SCOPED_TRACE(documento.toStdString());
        try {
            nucleo->GetTextFromWordDocument(documento);
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error &e) {
            // The whole path must be in the message, not just the file name. The message is read
            // as UTF-8.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(documento)) << e.what();
        }
        // Checked in every turn, so a leftover is attributed to the document that caused it.
        EXPECT_TRUE(ArchivosTemporales().isEmpty());
    }
}

TEST_F(Documentos, LoadFromFileFillsTextListsAndPictures)
{
    const QString texto = Escribir(QStringLiteral("lineas.txt"), "uno\r\ndos\r\n");
    // Width and height differ so that swapped dimensions would show in the size checks.
    QPixmap muestra(4, 3);
    muestra.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("imagen.png"));
    ASSERT_TRUE(muestra.save(png));
    // Exists and has an image extension, so a failure to load it comes from the content and not
    // from the path.
    const QString roto = Escribir(QStringLiteral("rota.png"), "no es una imagen");

    TStringList lista;
    EXPECT_FALSE(nucleo->LoadFromFile(&lista, QString()));
    EXPECT_FALSE(nucleo->LoadFromFile(&lista, dir.filePath(QStringLiteral("falta.txt"))));
    EXPECT_FALSE(nucleo->LoadFromFile(&lista, dir.path())); // a folder is no file
    ASSERT_TRUE(nucleo->LoadFromFile(&lista, texto));
    // The final \r\n ends the second line and does not add an empty third one.
    EXPECT_EQ(lista.toQStringList(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos")}));

    QPixmap imagen;
    ASSERT_TRUE(nucleo->LoadFromFile(&imagen, png));
    EXPECT_EQ(imagen.size(), QSize(4, 3));
    EXPECT_FALSE(nucleo->LoadFromFile(&imagen, roto));
    EXPECT_EQ(imagen.size(), QSize(4, 3)); // a failed load keeps the picture

    // Controls: a memo takes the lines, a rich edit reads RTF, an image control the picture;
    // any other object answers false.
    QPlainTextEdit memo;
    EXPECT_TRUE(nucleo->LoadFromFile(&memo, texto));
    // The memo joins its lines with \n, and there is none after the last, unlike in the file.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("uno\ndos"));
    TRichEdit rico;
    EXPECT_TRUE(nucleo->LoadFromFile(&rico, Escribir(QStringLiteral("doc.rtf"), kDocumentoRtf)));
    EXPECT_TRUE(rico.toPlainText().startsWith(QStringLiteral("Camión de la fábrica\n")));
    QLabel etiqueta;
    EXPECT_TRUE(nucleo->LoadFromFile(&etiqueta, png));
    EXPECT_EQ(etiqueta.pixmap().size(), QSize(4, 3));
    EXPECT_FALSE(nucleo->LoadFromFile(&etiqueta, roto));
    QObject otro;
    EXPECT_FALSE(nucleo->LoadFromFile(&otro, texto));
    // The cast gives the null pointer a type, so the call is resolved as one for an object such as
    // otro.
    EXPECT_FALSE(nucleo->LoadFromFile(static_cast<QObject *>(nullptr), texto));
}

TEST_F(Documentos, ThePickerAnswersThePathOrLeavesItOnCancel)
{
    QStringList vistos;
    // Empty stands for cancelling. The handler captures it by reference, so changing it between
    // calls changes the next answer without installing the handler again.
    std::optional<QString> respuesta;
    nucleo->ResponderDlgAbrirArchivo = [&](QFileDialog &d) {
        // Packs the dialog's settings into one string: title, accept label, file mode and three
        // flags, D for folders only, H for hidden entries and N for the non-native dialog, with a
        // dash for a flag that is off.
        vistos << d.windowTitle() + u'|' + d.labelText(QFileDialog::Accept) + u'|'
                + QString::number(int(d.fileMode())) + u'|' + (d.testOption(QFileDialog::ShowDirsOnly) ? u'D' : u'-')
                + ((d.filter() & QDir::Hidden) ? u'H' : u'-') + (d.testOption(QFileDialog::DontUseNativeDialog) ? u'N' : u'-');
        return respuesta;
    };
    // Passed in and out: it goes in with the current path and is overwritten when the picker is
    // accepted.
    QString ruta = dir.path();
    EXPECT_FALSE(nucleo->DlgAbrirArchivo(QStringLiteral("Elegir"), ruta, QStringLiteral("Carpetas")));
    EXPECT_EQ(ruta, dir.path());

    // This folder was never created; the answered path is handed back all the same.
    respuesta = dir.filePath(QStringLiteral("copias"));
    EXPECT_TRUE(nucleo->DlgAbrirArchivo(QStringLiteral("Elegir"), ruta, QStringLiteral("Carpetas,Ocultos")));
    EXPECT_EQ(ruta, dir.filePath(QStringLiteral("copias")));
    EXPECT_TRUE(nucleo->DlgAbrirArchivo(QStringLiteral("Archivo"), ruta, QStringLiteral("Archivos")));

    // "Carpetas" gives directory mode with D, adding "Ocultos" turns on H, and "Archivos" asks for
    // an existing file with neither. N is set in all three calls.
    EXPECT_EQ(vistos, (QStringList{
                          QStringLiteral("Elegir|Seleccionar|%1|D-N").arg(int(QFileDialog::Directory)),
                          QStringLiteral("Elegir|Seleccionar|%1|DHN").arg(int(QFileDialog::Directory)),
                          QStringLiteral("Archivo|Seleccionar|%1|--N").arg(int(QFileDialog::ExistingFile)),
                      }));
}

TEST_F(Documentos, PageRectangleInPrinterDots)
{
    struct Caso
    {
        // Margins go left, right, top, bottom, as the kernel call takes them, while the expected
        // rectangle goes left, top, right, bottom.
        double izquierda, derecha, arriba, abajo;
        const char *medida;
        int ppi, desplazamiento, ancho, alto;
        QRect esperado; // left, top, right, bottom as setCoords takes them
    };
    // Built with setCoords because the four-number constructor of QRect takes width and height,
    // not the right and bottom edges.
    auto borde = [](int l, int t, int r, int b) {
        QRect q;
        q.setCoords(l, t, r, b);
        return q;
    };
    // The second case in numbers: left 1.0 × 300 − 10 = 290, top 2.0 × 300 − 10 = 590, right 2480
    // − 0.5 × 300 − 10 = 2320, bottom 3508 − 0.25 × 300 − 10 = 3423. In the third, the right
    // margin of 3.5 rounds to 4 before it is subtracted, giving 96.
    const Caso casos[] = {
        // 2.54 cm at 600 dots per inch without offset: one inch, 600 dots.
        {2.54, 2.54, 2.54, 2.54, "Centimeters", 600, 0, 4961, 7016, borde(600, 600, 4361, 6416)},
        // Inches for any other measurement; offsets move every edge.
        {1.0, 0.5, 2.0, 0.25, "Inches", 300, 10, 2480, 3508, borde(290, 590, 2320, 3423)},
        // Halves go to the even number: 2.5 → 2, 3.5 → 4.
        {2.5, 3.5, 0.5, 1.5, "Inches", 1, 0, 100, 100, borde(2, 0, 96, 98)},
    };
    for (const Caso &c : casos) {
        // Stands in for the printer. The first two metrics are matched by prefix, so all names
        // that begin alike get the same value; a name not recognised gets the page height.
        HooksGeneruti().metricaImpresora = [&c](const QString &m) {
            if (m.startsWith(QLatin1String("PixelesPorPulgada"))) return c.ppi;
            if (m.startsWith(QLatin1String("MargenFisico"))) return c.desplazamiento;
            return m == QLatin1String("AnchoFisico") ? c.ancho : c.alto;
        };
        // A new control per case, so a rectangle left by the previous case cannot satisfy the
        // comparison.
        TRichEdit rico;
        EXPECT_TRUE(nucleo->SetRichEditPageRect(&rico, c.izquierda, c.derecha, c.arriba, c.abajo,
                                                QString::fromLatin1(c.medida)));
        EXPECT_EQ(rico.PageRect(), c.esperado) << c.medida << ' ' << c.ppi;
    }
    // No measurement type: nothing changes.
    TRichEdit rico;
    rico.SetPageRect(QRect(1, 2, 3, 4));
    // The answer is still true: it does not tell whether the rectangle was changed.
    EXPECT_TRUE(nucleo->SetRichEditPageRect(&rico, 1, 1, 1, 1, QString()));
    EXPECT_EQ(rico.PageRect(), QRect(1, 2, 3, 4));
}

TEST_F(Documentos, StandardMarginsAreThreeScaled)
{
    // Four different values, so a side that was left alone or mixed up with another would show.
    QMargins margenes(9, 8, 7, 6);
    nucleo->SetStandardMargins(margenes);
    // Taken from the kernel's own scaling instead of a fixed number, so the test does not depend
    // on the scale in use.
    const int m = nucleo->ScaleValue(3);
    EXPECT_EQ(margenes, QMargins(m, m, m, m));
}
