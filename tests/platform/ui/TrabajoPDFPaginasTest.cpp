// PDF documents printed one page per job: every page its own one-page document, landscape pages
// turned upright, and an unreadable document answered with its reason before any job.
#include "platform/ui/Printers.h"
#include "platform/ui/TrabajoPDFPaginas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

// A document whose pages have the orientations given, each with a box of its own width.
QByteArray Documento(const QList<QPageLayout::Orientation> &Orientaciones)
{
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&buffer);
    escritor.setPageSize(QPageSize(QPageSize::A6));
    // The first page starts when the painter is opened on the writer, so its orientation has to be
    // set before that. front() also requires a list that is not empty.
    escritor.setPageOrientation(Orientaciones.front());
    QPainter pintor(&escritor);
    for (qsizetype i = 0; i < Orientaciones.size(); ++i) {
        if (i > 0) {
            // A page layout change takes effect on the next page, hence the orientation is set
            // before newPage() and not after it.
            escritor.setPageOrientation(Orientaciones[i]);
            escritor.newPage();
        }
        pintor.drawRect(100, 100, 100 * int(i + 1), 50);
    }
    // Ending the painter makes the writer finish the file in the buffer. Returning the bytes
    // earlier would hand out an incomplete PDF.
    pintor.end();
    return datos;
}

// What Leer finds in a document: its page count, and the first page's box as stored, before the
// rotation in giro is applied.
struct Pagina
{
    int paginas = 0;
    double ancho = 0, alto = 0;
    int giro = 0;
};

Pagina Leer(const QByteArray &Datos)
{
    QPDF pdf;
    // QPDF reads from this memory without copying it, so Datos has to outlive pdf.
    pdf.processMemoryFile("p.pdf", Datos.constData(), size_t(Datos.size()));
    auto todas = QPDFPageDocumentHelper(pdf).getAllPages();
    Pagina p;
    p.paginas = int(todas.size());
    const auto r = todas.front().getMediaBox().getArrayAsRectangle();
    p.ancho = r.urx - r.llx;
    p.alto = r.ury - r.lly;
    // The rotation may be inherited from the page tree, which getAttribute follows. A page without
    // one counts as 0.
    auto g = todas.front().getAttribute("/Rotate", false);
    p.giro = g.isInteger() ? int(g.getIntValue()) : 0;
    return p;
}

class TrabajoPDFPorPaginas : public ::testing::Test
{
protected:
    void TearDown() override { ServiciosImpresoras() = TServiciosImpresoras{}; }
};

TEST_F(TrabajoPDFPorPaginas, EachPageIsAJobOfItsOwnAndALandscapePageIsTurnedUpright)
{
    QList<QByteArray> trabajos;
    QStringList impresoras;
    ServiciosImpresoras().trabajoPDF = [&](const QString &i, const QString &, const QByteArray &d) {
        impresoras << i;
        trabajos << d;
        return QString();
    };
    const QByteArray doc = Documento({QPageLayout::Portrait, QPageLayout::Landscape, QPageLayout::Portrait});
    EXPECT_EQ(EnviarTrabajoPDFPorPaginas(QStringLiteral("Etiquetas"), QStringLiteral("e.pdf"), doc), QString());
    ASSERT_EQ(trabajos.size(), 3);
    EXPECT_EQ(impresoras, QStringList(3, QStringLiteral("Etiquetas")));
    for (int i = 0; i < 3; ++i) {
        const Pagina p = Leer(trabajos[i]);
        EXPECT_EQ(p.paginas, 1) << i;
        // Upright once its rotation is applied.
        const bool apaisada = (p.giro % 180 == 0) ? p.ancho > p.alto : p.alto > p.ancho;
        // The landscape page keeps its wide box and gets giro 90. Since 90 % 180 is not 0, the
        // sides swap roles, and a width above the height then means upright.
        EXPECT_FALSE(apaisada) << i;
        EXPECT_EQ(p.giro, i == 1 ? 90 : 0) << i;
    }
}

TEST_F(TrabajoPDFPorPaginas, TheFirstRefusedJobStopsTheRestAndAnUnreadableDocumentSendsNothing)
{
    int enviados = 0;
    ServiciosImpresoras().trabajoPDF = [&](const QString &, const QString &, const QByteArray &) {
        ++enviados;
        return QStringLiteral("Sin papel");
    };
    EXPECT_EQ(EnviarTrabajoPDFPorPaginas(QStringLiteral("E"), QStringLiteral("e.pdf"),
                                         Documento({QPageLayout::Portrait, QPageLayout::Portrait})),
              QStringLiteral("Sin papel"));
    EXPECT_EQ(enviados, 1);
    // Reset so that the 0 below belongs to the unreadable document alone.
    enviados = 0;
    EXPECT_FALSE(EnviarTrabajoPDFPorPaginas(QStringLiteral("E"), QStringLiteral("e.pdf"), QByteArray("%PDF-1.4 roto")).isEmpty());
    EXPECT_EQ(enviados, 0);
}

} // namespace
