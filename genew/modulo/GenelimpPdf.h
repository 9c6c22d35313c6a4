#pragma once
// TPdfVectorialWriter: the print engine's own PDF writer. The engine hands it every text, line,
// rectangle and picture it draws on a page, in millimetres from the page's top-left corner;
// the writer keeps them as PDF 1.4 page content (text in the eight standard Type 1 fonts with
// WinAnsiEncoding, lines and rectangles as paths, pictures as uncompressed RGB images) and
// writes the whole document as one file on request.
//
// Colours are Windows colour values (system colours allowed); pens are drawn solid but for
// the dotted pen, and a clear pen or brush draws nothing of its own; font styles are the
// shared routines' style sets (genelimppdf::kNegrita …, GenelimpPdfSintaxis.h).
//
// SaveToFile writes the file whole or not at all: a file that cannot be created or written
// raises EFCreateError and leaves what was there before; the writer keeps its pages.
#include "genew/modulo/GenelimpPdfPagina.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <memory>
#include <vector>

class QImage;

class TPdfVectorialWriter
{
public:
    // An empty writer with the font "Helvetica" 10, black, no style.
    TPdfVectorialWriter();
    ~TPdfVectorialWriter();
    TPdfVectorialWriter(const TPdfVectorialWriter &) = delete;
    TPdfVectorialWriter &operator=(const TPdfVectorialWriter &) = delete;

    // Frees every page with its pictures; there is no current page. The font stays.
    void Clear();
    // Appends a page of that size and makes it the current page.
    void BeginPage(double PageWidthMM, double PageHeightMM);
    // The name is taken when not empty and the size when above 0; colour and style always.
    void SetFont(const QString &Name, int Size, int Color, int Style);

    // One line of text whose top is at (XMM, YMM).
    void DrawText(double XMM, double YMM, const QString &Text);
    void DrawLine(double X1MM, double Y1MM, double X2MM, double Y2MM, int WidthPx, int DPI, int Color,
                  Qt::PenStyle Style);
    // The corner radii are accepted and not used: the rectangle has square corners.
    void DrawRect(double X1MM, double Y1MM, double X2MM, double Y2MM, double RXMM, double RYMM, int WidthPx,
                  int DPI, int PenColor, Qt::PenStyle PenStyle, int BrushColor, Qt::BrushStyle BrushStyle);
    // The picture stretched into the rectangle, its transparent parts white.
    void DrawGraphic(double X1MM, double Y1MM, double X2MM, double Y2MM, const QImage &Graphic);

    void SaveToFile(const QString &FileName) const;

    int PageCount() const { return int(FPages.size()); }
    const TPdfVectorialPage &Page(int Index) const { return *FPages.at(size_t(Index)); }
    const TPdfVectorialPage *CurrentPage() const { return FCurrentPage; }
    QString CurrentFontName() const { return FCurrentFontName; }
    int CurrentFontSize() const { return FCurrentFontSize; }
    int CurrentFontColor() const { return FCurrentFontColor; }
    int CurrentFontStyle() const { return FCurrentFontStyle; }

private:
    // The dash setting of a pen, which stays in force until the next line or rectangle.
    void AgregarGuion(Qt::PenStyle Style);
    // (x, y, w, h) in points of the rectangle between two corners, y from the page's bottom.
    struct Caja
    {
        double x, y, w, h;
    };
    Caja Rectangulo(double X1MM, double Y1MM, double X2MM, double Y2MM) const;

    std::vector<std::unique_ptr<TPdfVectorialPage>> FPages;
    TPdfVectorialPage *FCurrentPage = nullptr;
    QString FCurrentFontName;
    int FCurrentFontSize = 10;
    int FCurrentFontStyle = 0;
    int FCurrentFontColor = 0;
};
