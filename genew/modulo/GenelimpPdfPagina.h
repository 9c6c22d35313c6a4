#pragma once
// The pages of the print engine's vector PDF writer (GenelimpPdf.h): each page keeps its
// content-stream operators as lines of printable ASCII and its pictures as raw RGB bytes until
// the writer saves the document. Object numbers are assigned by the writer on every save.
#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <memory>
#include <vector>

// One picture placed on a page.
class TPdfVectorialImage
{
public:
    QString Name;     // "Im" + its 1-based number on the page
    int Width = 0;    // pixels per row
    int Height = 0;   // rows
    QByteArray Data;  // Width × Height × 3 bytes: rows top down, pixels left to right, R G B
    int ObjectID = 0; // set by the writer's SaveToFile
};

class TPdfVectorialPage
{
public:
    TPdfVectorialPage(double WidthPt, double HeightPt) : WidthPt(WidthPt), HeightPt(HeightPt) {}

    double WidthPt = 0;
    double HeightPt = 0;
    // One drawing call per line (plus the dash lines of lines and rectangles).
    QByteArrayList Content;
    // In drawing order; the page owns them.
    std::vector<std::unique_ptr<TPdfVectorialImage>> Images;
    int ContentObjectID = 0;
    int PageObjectID = 0;
};
