/*
 * Records what a widget writes when it is painted: a QPainter opened on the device gets its
 * engine, which adds each text item to the device's list and drops shapes and images. A changed
 * transform reaches updateState before the drawing it applies to, so drawTextItem can map its
 * rectangle to device coordinates. The list is in drawing order and nothing empties it, so a
 * second painting adds to the first.
 */
#pragma once
// A paint device that keeps the texts drawn on it, each with the rectangle it took: a widget
// rendered onto it tells what it wrote and where, whatever the font and the style draw.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QTextItem>
#include <QTransform>

#include <vector>

class TextosDibujados : public QPaintDevice
{
public:
    struct Texto
    {
        QString texto;
        QRectF rect; // from the left end of the baseline: the advance width, ascent above
    };

    explicit TextosDibujados(QSize tamano) : m_tamano(tamano), m_motor(this) {}
    ~TextosDibujados() override = default;

    // The function is const but QPainter needs a mutable engine, hence the cast; the engine
    // belongs to the device and must not be deleted by the caller.
    QPaintEngine *paintEngine() const override { return const_cast<Motor *>(&m_motor); }
    const std::vector<Texto> &Textos() const { return m_textos; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_tamano.width();
        case PdmHeight: return m_tamano.height();
        // Pixels to millimetres at the 96 dpi reported below, in whole numbers: 960 pixels give
        // 254 mm, 96 give 25.
        case PdmWidthMM: return m_tamano.width() * 254 / 960;
        case PdmHeightMM: return m_tamano.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Motor : public QPaintEngine
    {
    public:
        explicit Motor(TextosDibujados *Dispositivo) : QPaintEngine(AllFeatures), m_dispositivo(Dispositivo) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &Estado) override
        {
            // The state carries valid values just for what changed, so the last transform is kept
            // for the texts that follow.
            if (Estado.state() & DirtyTransform) m_transformacion = Estado.transform();
        }
        void drawTextItem(const QPointF &Punto, const QTextItem &Item) override
        {
            // The point is on the baseline, so the top is the ascent above it: at (10, 20) with
            // ascent 12, descent 3 and width 40 the rectangle is (10, 8, 40, 15). A translation of
            // (100, 50) then makes it (110, 58, 40, 15); under a rotation mapRect gives the
            // bounding box.
            const QRectF r(Punto.x(), Punto.y() - Item.ascent(), Item.width(), Item.ascent() + Item.descent());
            m_dispositivo->m_textos.push_back({Item.text(), m_transformacion.mapRect(r)});
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawEllipse(const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}

    private:
        TextosDibujados *m_dispositivo;
        QTransform m_transformacion;
    };

    QSize m_tamano;
    Motor m_motor;
    std::vector<Texto> m_textos;
};
