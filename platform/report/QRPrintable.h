#pragma once
// TQRPrintable: what every piece of a banded report has in common, bands and the elements
// placed on them: bounds, font (face, size, colour), background colour, transparency, frame,
// Enabled, and the piece it is placed on (Parent: a band for an element, the report for a
// band). A piece is a QObject owned by its form or report (the Qt parent) and named by its
// object name, so that the owner's component list and the searches by name find it; the
// piece it is placed on is a separate link that keeps its placed pieces in order.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// A report font: face, size in points, colour and style.
struct TQRFont
{
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    QColor Color = QColor(Qt::black);
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// The frame drawn around a piece: each side on its own, with one colour and width.
struct TQRFrame
{
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    QColor Color = QColor(Qt::black);
    int Width = 1;
};

// The pen a shape is drawn with.
struct TQRPen
{
    QColor Color = QColor(Qt::black);
    int Width = 1;
    Qt::PenStyle Style = Qt::SolidLine;
};

class TQRPrintable : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    explicit TQRPrintable(QObject *Owner = nullptr);
    ~TQRPrintable() override;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int Left) { m_left = Left; }
    void SetTop(int Top) { m_top = Top; }
    void SetWidth(int Width) { m_width = Width; }
    void SetHeight(int Height) { m_height = Height; }
    void SetBounds(int Left, int Top, int Width, int Height);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool Enabled) { m_enabled = Enabled; }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool Transparent) { m_transparent = Transparent; }
    QColor Color() const { return m_color; }
    void SetColor(const QColor &Color) { m_color = Color; }

    TQRFont &Font() { return m_font; }
    const TQRFont &Font() const { return m_font; }
    TQRFrame &Frame() { return m_frame; }
    const TQRFrame &Frame() const { return m_frame; }

    // The piece this one is placed on (none: not placed), and the pieces placed on this one,
    // in the order they were placed.
    TQRPrintable *Parent() const { return m_parent.data(); }
    void SetParent(TQRPrintable *Parent);
    int ControlCount() const;
    TQRPrintable *Controls(int Index) const;
    QList<TQRPrintable *> ControlList() const;

private:
    int m_left = 0;
    int m_top = 0;
    int m_width = 65;
    int m_height = 17;
    bool m_enabled = true;
    bool m_transparent = false;
    QColor m_color = QColor(Qt::white);
    TQRFont m_font;
    TQRFrame m_frame;
    QPointer<TQRPrintable> m_parent;
    QList<QPointer<TQRPrintable>> m_controls;
};
