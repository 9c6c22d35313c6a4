#pragma once
// TImageList: a list of images of one size, addressed by index, that controls draw from.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>

class TImageList : public QObject
{
    Q_OBJECT
public:
    explicit TImageList(QObject *Owner = nullptr);

    int Width() const { return m_width; }
    void SetWidth(int Width) { m_width = Width; }
    int Height() const { return m_height; }
    void SetHeight(int Height) { m_height = Height; }

    int Count() const { return int(m_images.size()); }
    // The image at Index, or an empty one.
    QPixmap Image(int Index) const;
    // Adds the image (scaled to the list's size when it differs); the result is its index.
    int Add(const QPixmap &Image);
    // Adds the image with every pixel of MaskColor transparent.
    int AddMasked(const QPixmap &Image, const QColor &MaskColor);
    void Clear() { m_images.clear(); }

private:
    int m_width = 16;
    int m_height = 16;
    QList<QPixmap> m_images;
};
