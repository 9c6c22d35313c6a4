#pragma once
// The drawn elements of a report: TQRShape (a rectangle, ellipse or line drawn with a pen and
// filled with a brush colour) and TQRImage (a picture, at its own size or stretched over the
// element's bounds).
#include "platform/report/QRPrintable.h"

#include <QImage>

enum class TQRShapeType { qrsRectangle, qrsCircle, qrsVertLine, qrsHorLine, qrsTopAndBottom,
                          qrsRightAndLeft, qrsRoundRect };

class TQRShape : public TQRPrintable
{
    Q_OBJECT
public:
    explicit TQRShape(QObject *Owner = nullptr);
    TQRShapeType Shape() const { return m_shape; }
    void SetShape(TQRShapeType Forma) { m_shape = Forma; }
    TQRPen &Pen() { return m_pen; }
    const TQRPen &Pen() const { return m_pen; }
    // The fill colour; an invalid colour leaves the shape unfilled.
    QColor BrushColor() const { return m_brushColor; }
    void SetBrushColor(const QColor &Color) { m_brushColor = Color; }

private:
    TQRShapeType m_shape = TQRShapeType::qrsRectangle;
    TQRPen m_pen;
    QColor m_brushColor = QColor(Qt::white);
};

class TQRImage : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
public:
    explicit TQRImage(QObject *Owner = nullptr);
    QImage Picture() const { return m_picture; }
    void SetPicture(const QImage &Imagen) { m_picture = Imagen; }
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool On) { m_stretch = On; }
    bool Center() const { return m_center; }
    void SetCenter(bool On) { m_center = On; }

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_center = false;
};
