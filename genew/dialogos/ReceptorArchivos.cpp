// TReceptorArchivos: the drag-enter, drag-move and drop events of the widget.
#include "genew/dialogos/ReceptorArchivos.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// Becomes a child of the widget and filters its events, so drags and drops are handled here before
// the widget's own handlers see them.
TReceptorArchivos::TReceptorArchivos(QWidget *Destino, std::function<void(const QList<QUrl> &)> AlSoltar)
    : QObject(Destino), m_alSoltar(std::move(AlSoltar))
{
    Destino->setAcceptDrops(true);
    Destino->installEventFilter(this);
}

bool TReceptorArchivos::eventFilter(QObject *, QEvent *Evento)
{
    // Both drag events derive from QDropEvent, which makes the cast valid. Returning true keeps
    // them from the widget even when they are not accepted.
    if (Evento->type() == QEvent::DragEnter || Evento->type() == QEvent::DragMove) {
        auto *d = static_cast<QDropEvent *>(Evento);
        if (d->mimeData() && d->mimeData()->hasUrls()) d->acceptProposedAction();
        return true;
    }
    if (Evento->type() == QEvent::Drop) {
        auto *d = static_cast<QDropEvent *>(Evento);
        const QList<QUrl> urls = d->mimeData() ? d->mimeData()->urls() : QList<QUrl>();
        d->acceptProposedAction();
        if (m_alSoltar) m_alSoltar(urls);
        return true;
    }
    return false;
}
