#pragma once
// TPrintBarcode: a one-dimensional barcode drawn into a rectangle of a canvas, encoded by
// libzint. The owner sets the text, the type, the place and size in device units of the
// canvas and the module densities; Draw puts the bars there (black on white), Imagen gives
// the same drawing as a picture of the barcode's own size. A text the symbology refuses
// draws nothing and leaves its reason in Error().
#include <QImage>
#include <QString>

class QPainter;

enum class TTipoCodigoBarras { EAN8, EAN13, EAN128, Code39, Code128, Interleaved2of5 };

class TPrintBarcode
{
public:
    QString Text = QStringLiteral("841234567890");
    TTipoCodigoBarras Tipo = TTipoCodigoBarras::EAN13;
    bool AutoPosicion = false;
    // On: the bars take a whole number of device pixels per module and the barcode is as
    // wide as its modules need (within Width when Width is above 0).
    bool AutoTamano = false;
    double Aumento = 1;
    double AlturaPulgadas = 0.5;  // the height when Height is not above 0
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // Device pixels per millimetre of the canvas, across and down.
    double DensidadX = 1;
    double DensidadY = 1;

    // The barcode's modules, one pixel each, full height of one pixel per row: null when the
    // text is refused (see Error).
    QImage Modulos() const;
    // The barcode drawn at its own size (Width x Height, or what auto-sizing gives); null
    // when refused or larger than a printer's sheet.
    QImage Imagen() const;
    // Draws the barcode at (Left, Top); false when nothing was drawn.
    bool Draw(QPainter &Canvas) const;
    QString Error() const { return m_error; }

private:
    QSize TamanoFinal(const QImage &Modulos) const;
    mutable QString m_error;
};
