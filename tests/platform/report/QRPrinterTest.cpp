#include "QRInformeFixture.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString TextoPdf(const QString &Archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Archivo, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct InformeTresPaginas : InformeDePrueba
{
    InformeTresPaginas()
    {
        for (int i = 1; i <= 120; ++i) Fila(QStringLiteral("C"), QStringLiteral("Fila %1").arg(i), i);
        informe->Prepare();
    }
};

TEST(QRPrinter, PrintsThePagesOnAPdfPrinterAtItsResolution)
{
    InformeTresPaginas f;
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("informe.pdf"));
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(archivo);
    TQRPrinterSettings ajustes;
    ajustes.FirstPage = 2;
    ajustes.Duplex = true;
    f.informe->QRPrinter()->Print(impresora, ajustes);
    const QString texto = TextoPdf(archivo);
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("Página\\s+1\\b"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Página\\s+2\\b"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("Fila 120")));
    EXPECT_EQ(texto.count(u'\f'), 2);
}

TEST(QRPrinter, WritesPdfFilesWholeOrNotAtAll)
{
    InformeTresPaginas f;
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("informe.pdf"));
    f.informe->QRPrinter()->ExportToPdf(archivo);
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), archivo});
    qpdf.waitForFinished();
    EXPECT_EQ(qpdf.exitCode(), 0);
    const QString texto = TextoPdf(archivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("Listado de prueba")));
    EXPECT_EQ(texto.count(u'\f'), 3);

    const QString sinCarpeta = dir.filePath(QStringLiteral("no/existe/informe.pdf"));
    EXPECT_THROW(f.informe->QRPrinter()->ExportToPdf(sinCarpeta), EQRImpresion);
    EXPECT_FALSE(QFile::exists(sinCarpeta));
}

TEST(QRPrinter, ThePrinterDevicesDuplexColourAndBinGoIntoTheSettings)
{
    AplicacionInforme();
    // A device without a print system behind it prints on one side.
    QPrinter dispositivo;
    dispositivo.setColorMode(QPrinter::GrayScale);
    dispositivo.setPaperSource(QPrinter::Lower);
    TQRPrinterSettings ajustes;
    ajustes.Duplex = true;
    CopiarAjustesDispositivo(dispositivo, ajustes);
    EXPECT_EQ(ajustes.Duplex, dispositivo.duplex() != QPrinter::DuplexNone);
    EXPECT_FALSE(ajustes.Color);
    EXPECT_EQ(ajustes.OutputBin, QStringLiteral("Lower"));
    for (int fuente : {int(QPrinter::Auto), int(QPrinter::Upper), int(QPrinter::Manual), int(QPrinter::LargeCapacity)})
        EXPECT_EQ(BandejaPapelPorNombre(NombreBandejaPapel(fuente)), fuente);
    EXPECT_EQ(BandejaPapelPorNombre(QStringLiteral("Bandeja inventada")), int(QPrinter::Auto));
}

TEST(QRPrinter, PrintingOnADeviceGeneratesTheReportAndEndsWithItsAfterPrint)
{
    InformeTresPaginas f;
    QTemporaryDir dir;
    int despues = 0;
    f.informe->AfterPrint = [&](QObject *) { ++despues; };
    f.Fila(QStringLiteral("C"), QStringLiteral("Fila nueva"), 121);
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(dir.filePath(QStringLiteral("i.pdf")));
    f.informe->Print(impresora);
    EXPECT_EQ(despues, 1);
    EXPECT_TRUE(TextoPdf(dir.filePath(QStringLiteral("i.pdf"))).contains(QStringLiteral("Fila nueva")));
}

TEST(QRPrinter, RefusesAnUnknownPrinter)
{
    InformeTresPaginas f;
    TQRPrinterSettings ajustes;
    ajustes.PrinterName = QStringLiteral("Impresora que no existe");
    EXPECT_THROW(f.informe->QRPrinter()->Print(ajustes), EQRImpresion);
}

} // namespace
