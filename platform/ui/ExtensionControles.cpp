/*
 * Finds the size a container needs by taking the farthest edges over its direct child widgets and
 * adding the status bar's height.
 */
#include "platform/ui/ExtensionControles.h"

#include "platform/ui/Anchors.h"

#include <QStatusBar>
#include <QWidget>

QSize ExtensionControles(const QWidget *Contenedor)
{
    int ancho = 0, alto = 0, barra = 0;
    for (QObject *o : Contenedor->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) continue;
        if (qobject_cast<QStatusBar *>(w)) {
            barra = qMax(barra, w->height());
            continue;
        }
        const TAnchors anclajes = LeerAnclajes(w);
        const QRect r = w->geometry();
        // QRect::right() is the last pixel inside: x 10 and width 100 give 109, so 1 is added to
        // reach 110.
        if (!anclajes.testFlag(TAnchorKind::akRight)) ancho = qMax(ancho, r.right() + 1);
        if (!anclajes.testFlag(TAnchorKind::akBottom)) alto = qMax(alto, r.bottom() + 1);
    }
    return QSize(ancho, alto + barra);
}
