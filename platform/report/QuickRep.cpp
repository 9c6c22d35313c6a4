#include "platform/report/QuickRep.h"

#include <utility>

TQuickRep::TQuickRep(QObject *Owner) : TQRPrintable(Owner)
{
    SetBounds(0, 0, 794, 1123);
}

void TQuickRep::SetOrientation(TPrinterOrientation Orientation)
{
    if (Orientation == m_page.Orientation) return;
    m_page.Orientation = Orientation;
    std::swap(m_page.Width, m_page.Length);
}

TQuickRep *InformeDe(TQRPrintable *Pieza)
{
    for (TQRPrintable *p = Pieza; p; p = p->Parent())
        if (auto *informe = qobject_cast<TQuickRep *>(p)) return informe;
    return nullptr;
}
