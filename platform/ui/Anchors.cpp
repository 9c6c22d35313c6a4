/*
 * Keeps anchored controls at their distance from the parent's right and bottom edges.
 * AsignarAnclajes stores the flags and both distances as dynamic properties of the control and
 * puts an event filter on the parent; a resize of the parent then recomputes the geometry from
 * them. Since nothing accumulates, the first resize handled after a TPausaAnclajes still works
 * from the same distances.
 */
#include "platform/ui/Anchors.h"

#include <QEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

namespace {

// A count rather than a flag, so that pauses can nest: resizes are handled again once the last one
// ends.
int g_pausas = 0;

const char *const kPropiedadAnclajes = "_krmAnchors";
// The distances to the parent's right and bottom edges when the anchors were set.
const char *const kPropiedadMargenes = "_krmAnchorMargins";

// Watches a parent's resizes and keeps its anchored children's distances.
class TVigilanteAnclajes : public QObject
{
public:
    explicit TVigilanteAnclajes(QObject *padre) : QObject(padre) {}

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Resize || TPausaAnclajes::Activa())
            return false;
        auto *padre = static_cast<QWidget *>(watched);
        const QSize tamano = static_cast<QResizeEvent *>(e)->size();
        for (QObject *o : padre->children()) {
            auto *control = qobject_cast<QWidget *>(o);
            if (!control || control->isWindow())
                continue;
            const QVariant v = control->property(kPropiedadAnclajes);
            if (!v.isValid())
                continue;
            const TAnchors a = TAnchors::fromInt(v.toInt());
            const QPoint margen = control->property(kPropiedadMargenes).toPoint();
            QRect r = control->geometry();
            const int derecha = tamano.width() - margen.x();
            const int abajo = tamano.height() - margen.y();
            // QRect's right is the last pixel inside, hence the -1. A control at x 150, 40 wide,
            // in a parent 200 wide has a margin of 10; when the parent grows to 300, derecha is
            // 290: anchored right only it moves to x 250, anchored left and right it becomes 140
            // wide.
            if (a.testFlag(TAnchorKind::akRight)) {
                if (a.testFlag(TAnchorKind::akLeft))
                    r.setRight(derecha - 1);
                else
                    r.moveRight(derecha - 1);
            }
            if (a.testFlag(TAnchorKind::akBottom)) {
                if (a.testFlag(TAnchorKind::akTop))
                    r.setBottom(abajo - 1);
                else
                    r.moveBottom(abajo - 1);
            }
            if (r != control->geometry())
                control->setGeometry(r);
        }
        return false;
    }
};

void VigilarPadre(QWidget *padre)
{
    // One filter serves all the children of a parent. The class has no Q_OBJECT, so dynamic_cast
    // is what tells it apart.
    for (QObject *o : padre->children())
        if (dynamic_cast<TVigilanteAnclajes *>(o))
            return;
    padre->installEventFilter(new TVigilanteAnclajes(padre));
}

} // namespace

TAnchors LeerAnclajes(const QWidget *Control)
{
    if (!Control)
        return TAnchors::fromInt(kAnclajesPorDefecto);
    const QVariant v = Control->property(kPropiedadAnclajes);
    return TAnchors::fromInt(v.isValid() ? v.toInt() : kAnclajesPorDefecto);
}

void AsignarAnclajes(QWidget *Control, TAnchors Anchors)
{
    if (!Control)
        return;
    Control->setProperty(kPropiedadAnclajes, Anchors.toInt());
    QWidget *padre = Control->parentWidget();
    if (!padre)
        return;
    // Measured from the present bounds, so the control needs its parent and geometry before its
    // anchors.
    const QRect r = Control->geometry();
    Control->setProperty(kPropiedadMargenes,
                         QPoint(padre->width() - r.x() - r.width(),
                                padre->height() - r.y() - r.height()));
    if (Anchors.toInt() != kAnclajesPorDefecto)
        VigilarPadre(padre);
}

TPausaAnclajes::TPausaAnclajes() { ++g_pausas; }
TPausaAnclajes::~TPausaAnclajes() { --g_pausas; }
bool TPausaAnclajes::Activa() { return g_pausas > 0; }
