// The carrier label output: the label printer of a note, the labels printed as text and as
// pictures, and the delivery note as a customs PDF in Base64.
#include "VentasPrueba.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/ui/Printers.h"
#include "web_services/SWEBMODU.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A 1 x 1 GIF picture.
const QByteArray kGIF = QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

// Encodes a small black picture in memory. The result of the save is not checked, so a format
// without a writer gives an empty array, which the caller has to test for.
QByteArray Imagen(const char *formato)
{
    QImage imagen(4, 3, QImage::Format_RGB32);
    imagen.fill(Qt::black);
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, formato);
    return datos;
}

class EtiquetasServiciosWeb : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The path is a global shared with other tests; it is kept here and put back in TearDown.
        archivoINI = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        QFile ini(ArchivoINI);
        // Opening for writing creates the file empty, so each test starts without any printer
        // setting.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("Etiquetas"), QStringLiteral("Oficina")}; };
        ServiciosImpresoras().porDefecto = [] { return QStringLiteral("Oficina"); };
        // Each job gets a PDF printer instead of a real one, with its file numbered by the jobs so
        // far: the first writes trabajo0.pdf. The vector owns the printer and the caller receives
        // a plain pointer, valid until the vector is cleared.
        ServiciosImpresoras().dispositivoTrabajo = [this](const QString &impresora) {
            auto d = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            d->setOutputFormat(QPrinter::PdfFormat);
            d->setOutputFileName(dir.filePath(QStringLiteral("trabajo%1.pdf").arg(trabajos.size())));
            impresoras << impresora;
            trabajos.push_back(std::move(d));
            return trabajos.back().get();
        };
        // Text labels skip the paint device; the bytes are recorded as "printer|data".
        ServiciosImpresoras().trabajoCrudo = [this](const QString &i, const QString &, const QByteArray &d) {
            crudos << i + u'|' + QString::fromLatin1(d);
            return QString();
        };
    }
    void TearDown() override
    {
        // These functions capture the fixture, so they are dropped before it is destroyed.
        ServiciosImpresoras() = TServiciosImpresoras{};
        // One test sets this function with references to its local variables, which are gone by
        // now.
        ServiciosPackingListExpedicion().ListarAlbaranAduanaPDF = nullptr;
        ArchivoINI = archivoINI;
        Ventas::TearDown();
    }
    // Returns the full path. The file is closed when the function ends, so the data is on disk
    // before the caller opens it.
    QString Escribir(const QString &nombre, const QByteArray &datos)
    {
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return f.fileName();
    }
    // Declared before the printers, and therefore destroyed after them: they finish their files
    // while the directory still exists.
    QTemporaryDir dir;
    QString archivoINI;
    std::vector<std::unique_ptr<QPrinter>> trabajos;
    QStringList impresoras, crudos;
    TMDServiciosWeb web;
};

} // namespace

TEST_F(EtiquetasServiciosWeb, ImpresoraDelPuestoAntesQueLaDelTransportista)
{
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoTransporte) VALUES (9, '2026-03-02', 1, 4)"));
    // The key appears in two sections and only the one under [Configuracion] counts, so "Otra"
    // must never be the answer.
    const QString cfg = QStringLiteral("[Configuracion]\r\nImpresora=Etiquetas\r\n[Plantilla]\r\nImpresora=Otra");
    const QString seccion = QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
    EXPECT_EQ(web.GetImpresoraEtiquetas(cfg, 9), QStringLiteral("Etiquetas"));
    // The workstation's setting is kept per Windows user, and its key ends in the carrier's code,
    // the 4 read from note 9.
    TModuloDatos::GrabarValorArchivoINI(ArchivoINI, seccion, QStringLiteral("ImpresoraEtiquetasTransportista_4"),
                                        QStringLiteral("Zebra"));
    EXPECT_EQ(web.GetImpresoraEtiquetas(cfg, 9), QStringLiteral("Zebra"));
    // An empty setting counts as none, and the carrier's configuration applies again.
    TModuloDatos::GrabarValorArchivoINI(ArchivoINI, seccion, QStringLiteral("ImpresoraEtiquetasTransportista_4"), QString());
    EXPECT_EQ(web.GetImpresoraEtiquetas(cfg, 9), QStringLiteral("Etiquetas"));
    EXPECT_EQ(web.GetImpresoraEtiquetas(QStringLiteral("[Configuracion]\r\nUsuario=u"), 9), QString());
}

TEST_F(EtiquetasServiciosWeb, TextoEnLaImpresoraOEnLaPredeterminada)
{
    // The apostrophe checks that the label text reaches the printer unchanged.
    web.ImprimirEtiquetaTexto(QStringLiteral("^XA^FDO'Brien^XZ"), QStringLiteral("Etiquetas"));
    web.ImprimirEtiquetaTexto(QStringLiteral("^XA^XZ"), QStringLiteral("No instalada"));
    // The empty name is the default printer's job.
    EXPECT_EQ(crudos, (QStringList{QStringLiteral("Etiquetas|^XA^FDO'Brien^XZ"), QStringLiteral("|^XA^XZ")}));
}

TEST_F(EtiquetasServiciosWeb, ImagenesPorExtensionYContenido)
{
    // PNG is checked for an encoder first, since an empty file would make the later failures hard
    // to understand.
    const QString png = Imagen("PNG").isEmpty() ? QString() : Escribir(QStringLiteral("e.png"), Imagen("PNG"));
    ASSERT_FALSE(png.isEmpty());
    // The extension in capitals is recognised as well.
    web.ImprimirEtiquetaImagen(Escribir(QStringLiteral("e.GIF"), kGIF), QStringLiteral("Etiquetas"));
    web.ImprimirEtiquetaImagen(Escribir(QStringLiteral("f.gif"), kGIF), QStringLiteral("No instalada"));
    web.ImprimirEtiquetaImagen(png, QStringLiteral("Etiquetas"));
    web.ImprimirEtiquetaImagen(Escribir(QStringLiteral("e.bmp"), Imagen("BMP")), QStringLiteral("Etiquetas"));
    ASSERT_EQ(trabajos.size(), 4u);
    // A name that is not installed prints on the default printer.
    EXPECT_EQ(impresoras, (QStringList{QStringLiteral("Etiquetas"), QStringLiteral("Oficina"), QStringLiteral("Etiquetas"),
                                       QStringLiteral("Etiquetas")}));
    // Destroying the printers ends their jobs and completes the PDF files; only then can the sizes
    // be checked.
    trabajos.clear();
    for (int i = 0; i < 4; ++i) EXPECT_GT(QFile(dir.filePath(QStringLiteral("trabajo%1.pdf").arg(i))).size(), 0) << i;
    // A ".Gif" file is read as a GIF whatever it holds; a missing file raises.
    EXPECT_THROW(web.ImprimirEtiquetaImagen(Escribir(QStringLiteral("g.Gif"), Imagen("PNG")), QStringLiteral("Etiquetas")),
                 std::exception);
    EXPECT_THROW(web.ImprimirEtiquetaImagen(dir.filePath(QStringLiteral("no.png")), QStringLiteral("Etiquetas")), std::exception);
    // Both failures came before a print device was requested, so no blank label is left behind.
    EXPECT_TRUE(trabajos.empty());
}

TEST_F(EtiquetasServiciosWeb, AlbaranAduanaEnBase64)
{
    // No waiting for the file, as the stub has finished writing when it returns.
    RetardoGrabacionPDF = 0;
    QString escrito;
    // Selects what the stub does: 0 refuses the listing, 1 writes the file, 2 reports success
    // without writing anything.
    int derecho = 1;
    ServiciosPackingListExpedicion().ListarAlbaranAduanaPDF = [&](int numero, const QString &archivo) {
        escrito = archivo;
        if (derecho == 0) return false;
        if (derecho == 1) {
            QFile f(archivo);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4 albaran " + QByteArray::number(numero));
        }
        return true;
    };
    // Filled beforehand, to show that the result is replaced and not appended to.
    QString resultado = QStringLiteral("previo");
    web.ObtenerAlbaranPDFBase64(75, resultado);
    EXPECT_EQ(QByteArray::fromBase64(resultado.toLatin1()), QByteArray("%PDF-1.4 albaran 75"));
    // The Base64 text has to be one unbroken line.
    EXPECT_FALSE(resultado.contains(u'\n'));
    EXPECT_TRUE(escrito.endsWith(QStringLiteral("_75.pdf")));
    // The PDF is only an intermediate file and is deleted once it has been read.
    EXPECT_FALSE(QFile::exists(escrito));
    // Without the right to the listing: empty; the listing wrote nothing: raises.
    derecho = 0;
    web.ObtenerAlbaranPDFBase64(75, resultado);
    // The text of the previous call must not survive a refusal.
    EXPECT_TRUE(resultado.isEmpty());
    derecho = 2;
    EXPECT_THROW(web.ObtenerAlbaranPDFBase64(75, resultado), std::exception);
}
