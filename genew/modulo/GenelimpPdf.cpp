// The drawing calls of the print engine's PDF writer: each appends its operators to the
// current page as one line (a line or rectangle first sets its dash pattern on a line of its
// own); nothing is drawn without a current page. The file itself is written by
// GenelimpPdfArchivo.cpp.
#include "genew/modulo/GenelimpPdf.h"

#include "genew/modulo/GenelimpPdfSintaxis.h"

#include <QImage>
#include <QPainter>

#include <cstring>

using namespace genelimppdf;

TPdfVectorialWriter::TPdfVectorialWriter() : FCurrentFontName(QStringLiteral("Helvetica")) {}

TPdfVectorialWriter::~TPdfVectorialWriter()
{
    Clear();
}

void TPdfVectorialWriter::Clear()
{
    FCurrentPage = nullptr;
    FPages.clear();
}

void TPdfVectorialWriter::BeginPage(double PageWidthMM, double PageHeightMM)
{
    FPages.push_back(std::make_unique<TPdfVectorialPage>(MMAPuntos(PageWidthMM), MMAPuntos(PageHeightMM)));
    FCurrentPage = FPages.back().get();
}

void TPdfVectorialWriter::SetFont(const QString &Name, int Size, int Color, int Style)
{
    if (!Name.isEmpty()) FCurrentFontName = Name;
    if (Size > 0) FCurrentFontSize = Size;
    FCurrentFontColor = Color;
    FCurrentFontStyle = Style;
}

void TPdfVectorialWriter::DrawText(double XMM, double YMM, const QString &Text)
{
    if (!FCurrentPage || Text.isEmpty()) return;
    // The baseline lies 0.82 of the font size below the given top.
    const double y = FCurrentPage->HeightPt - MMAPuntos(YMM) - 0.82 * FCurrentFontSize;
    FCurrentPage->Content << "BT /F" + QByteArray::number(ClaveFuente(FCurrentFontName, FCurrentFontStyle)) + ' '
                                 + Real(FCurrentFontSize) + " Tf " + Color(FCurrentFontColor) + " rg "
                                 + Real(MMAPuntos(XMM)) + ' ' + Real(y) + " Td " + Cadena(Text) + " Tj ET";
}

void TPdfVectorialWriter::AgregarGuion(Qt::PenStyle Style)
{
    FCurrentPage->Content << (Style == Qt::DotLine ? QByteArrayLiteral("[1 2] 0 d") : QByteArrayLiteral("[] 0 d"));
}

TPdfVectorialWriter::Caja TPdfVectorialWriter::Rectangulo(double X1MM, double Y1MM, double X2MM, double Y2MM) const
{
    Caja c{};
    c.x = MMAPuntos(X1MM);
    c.w = MMAPuntos(X2MM - X1MM);
    c.h = MMAPuntos(Y2MM - Y1MM);
    c.y = FCurrentPage->HeightPt - MMAPuntos(Y1MM) - c.h;
    return c;
}

void TPdfVectorialWriter::DrawLine(double X1MM, double Y1MM, double X2MM, double Y2MM, int WidthPx, int DPI,
                                   int Color, Qt::PenStyle Style)
{
    if (!FCurrentPage || Style == Qt::NoPen) return;
    AgregarGuion(Style);
    const double alto = FCurrentPage->HeightPt;
    FCurrentPage->Content << "q " + genelimppdf::Color(Color) + " RG " + Real(AnchoPluma(WidthPx, DPI)) + " w "
                                 + Real(MMAPuntos(X1MM)) + ' ' + Real(alto - MMAPuntos(Y1MM)) + " m "
                                 + Real(MMAPuntos(X2MM)) + ' ' + Real(alto - MMAPuntos(Y2MM)) + " l S Q";
}

void TPdfVectorialWriter::DrawRect(double X1MM, double Y1MM, double X2MM, double Y2MM, double RXMM, double RYMM,
                                   int WidthPx, int DPI, int PenColor, Qt::PenStyle PenStyle, int BrushColor,
                                   Qt::BrushStyle BrushStyle)
{
    Q_UNUSED(RXMM);
    Q_UNUSED(RYMM);
    if (!FCurrentPage) return;
    const bool sinPluma = PenStyle == Qt::NoPen;
    const bool relleno = BrushStyle == Qt::SolidPattern;
    if (sinPluma && !relleno) return;
    AgregarGuion(PenStyle);
    const Caja c = Rectangulo(X1MM, Y1MM, X2MM, Y2MM);
    // A hatched brush is not drawn: its rectangle is only stroked.
    const char *operador = sinPluma ? "f" : relleno ? "B" : "S";
    FCurrentPage->Content << "q " + Color(PenColor) + " RG " + Color(BrushColor) + " rg "
                                 + Real(AnchoPluma(WidthPx, DPI)) + " w " + Real(c.x) + ' ' + Real(c.y) + ' '
                                 + Real(c.w) + ' ' + Real(c.h) + " re " + operador + " Q";
}

void TPdfVectorialWriter::DrawGraphic(double X1MM, double Y1MM, double X2MM, double Y2MM, const QImage &Graphic)
{
    if (!FCurrentPage || Graphic.isNull() || Graphic.width() <= 0 || Graphic.height() < 1) return;
    auto imagen = std::make_unique<TPdfVectorialImage>();
    imagen->Name = QStringLiteral("Im%1").arg(FCurrentPage->Images.size() + 1);
    // Painted on white, so that transparent parts come out white.
    QImage lienzo(Graphic.size(), QImage::Format_RGB888);
    if (lienzo.isNull()) return;
    lienzo.fill(Qt::white);
    {
        QPainter pintor(&lienzo);
        pintor.drawImage(0, 0, Graphic);
    }
    imagen->Width = lienzo.width();
    imagen->Height = lienzo.height();
    // Qt pads each row to 32 bits: only the row's pixels are copied.
    const qsizetype fila = qsizetype(imagen->Width) * 3;
    imagen->Data.resize(fila * imagen->Height);
    for (int y = 0; y < imagen->Height; ++y)
        std::memcpy(imagen->Data.data() + fila * y, lienzo.constScanLine(y), size_t(fila));
    if (imagen->Data.isEmpty()) return;
    const Caja c = Rectangulo(X1MM, Y1MM, X2MM, Y2MM);
    FCurrentPage->Content << "q " + Real(c.w) + " 0 0 " + Real(c.h) + ' ' + Real(c.x) + ' ' + Real(c.y) + " cm /"
                                 + imagen->Name.toLatin1() + " Do Q";
    FCurrentPage->Images.push_back(std::move(imagen));
}
