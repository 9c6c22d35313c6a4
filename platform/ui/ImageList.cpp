/*
 * Stores pixmaps by position, bringing each non-null one to the list's current size as it is
 * added.
 */
#include "platform/ui/ImageList.h"

#include <QBitmap>

TImageList::TImageList(QObject *Owner) : QObject(Owner)
{
}

QPixmap TImageList::Image(int Index) const
{
    return Index >= 0 && Index < m_images.size() ? m_images.at(Index) : QPixmap();
}

int TImageList::Add(const QPixmap &Image)
{
    QPixmap imagen = Image;
    if (!imagen.isNull() && imagen.size() != QSize(m_width, m_height))
        imagen = imagen.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.append(imagen);
    return int(m_images.size()) - 1;
}

int TImageList::AddMasked(const QPixmap &Image, const QColor &MaskColor)
{
    QPixmap imagen = Image;
    // The mask is applied before Add scales the image, since smooth scaling would blend the mask
    // colour into neighbouring pixels, which would then no longer match it.
    if (!imagen.isNull() && MaskColor.isValid())
        imagen.setMask(imagen.createMaskFromColor(MaskColor, Qt::MaskInColor));
    return Add(imagen);
}
