#include "platform/report/QRPrintable.h"

TQRPrintable::TQRPrintable(QObject *Owner) : QObject(Owner) {}

TQRPrintable::~TQRPrintable()
{
    SetParent(nullptr);
    // The pieces placed on this one stay with their owner, no longer placed.
    for (const QPointer<TQRPrintable> &c : std::as_const(m_controls))
        if (c) c->m_parent = nullptr;
}

void TQRPrintable::SetBounds(int Left, int Top, int Width, int Height)
{
    m_left = Left;
    m_top = Top;
    m_width = Width;
    m_height = Height;
}

void TQRPrintable::SetParent(TQRPrintable *Parent)
{
    if (Parent == m_parent) return;
    // A piece is never placed on itself or on a piece placed on it.
    for (TQRPrintable *p = Parent; p; p = p->Parent())
        if (p == this) return;
    if (m_parent) m_parent->m_controls.removeAll(QPointer<TQRPrintable>(this));
    m_parent = Parent;
    if (Parent) Parent->m_controls.append(QPointer<TQRPrintable>(this));
}

int TQRPrintable::ControlCount() const
{
    return int(ControlList().size());
}

TQRPrintable *TQRPrintable::Controls(int Index) const
{
    const QList<TQRPrintable *> lista = ControlList();
    return Index >= 0 && Index < lista.size() ? lista.at(Index) : nullptr;
}

QList<TQRPrintable *> TQRPrintable::ControlList() const
{
    QList<TQRPrintable *> lista;
    for (const QPointer<TQRPrintable> &c : m_controls)
        if (c) lista << c.data();
    return lista;
}
