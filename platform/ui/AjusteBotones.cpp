/*
 * Makes room for button texts that are wider than the place their form gave them.
 * AjustarBotonesAlTexto makes one pass over a widget tree, widening buttons placed by hand,
 * pushing their neighbours along and then widening the container. DisponerBotonesEnFilas instead
 * attaches a TFilasBotones to one panel, which wraps the buttons into rows again whenever the
 * panel's size or content changes. The dynamic property kEnFilas links the two: a panel arranged
 * in rows is left alone by the single pass and never gets a second arranger.
 */
#include "platform/ui/AjusteBotones.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

// A container with a layout can still hold buttons outside it; indexOf gives -1 for those, and
// they count as placed by hand.
bool ColocadoAMano(const QWidget *contenedor, QAbstractButton *boton)
{
    return !boton->isWindow() && !(contenedor->layout() && contenedor->layout()->indexOf(boton) >= 0);
}

// A tool button in icon-only style may carry a text it does not draw, so that text must not widen
// it.
bool MuestraTexto(const QAbstractButton *boton)
{
    if (boton->text().isEmpty()) return false;
    const auto *herramienta = qobject_cast<const QToolButton *>(boton);
    return !(herramienta && herramienta->toolButtonStyle() == Qt::ToolButtonIconOnly);
}

// QRect's bottom is the last row of pixels inside it, so buttons that only touch do not share a
// row: with one covering 0 to 19, another starting at 19 does and one at 20 does not.
bool MismaFila(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

const char *const kEnFilas = "KRMBotonesEnFilas";

// The right edge of the controls placed by hand in the container (one hidden on purpose aside).
int DerechaControles(const QWidget *contenedor)
{
    // right() is the last pixel inside, so 1 is added to get the edge just past it. A widget not
    // shown yet also reports isHidden(); the explicit show/hide attribute tells it from one hidden
    // by a call.
    int derecha = 0;
    for (QObject *hijo : contenedor->children())
        if (auto *w = qobject_cast<QWidget *>(hijo); w && !w->isWindow() && !(contenedor->layout() && contenedor->layout()->indexOf(w) >= 0)
                                                   && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            derecha = qMax(derecha, w->geometry().right() + 1);
    return derecha;
}

void AjustarContenedor(QWidget *contenedor)
{
    if (contenedor->property(kEnFilas).toBool()) return;
    QList<QAbstractButton *> botones;
    for (QObject *hijo : contenedor->children())
        if (auto *b = qobject_cast<QAbstractButton *>(hijo); b && ColocadoAMano(contenedor, b)) botones << b;
    if (botones.isEmpty()) return;
    // Left to right, so that each shift reaches the buttons still to be measured. Buttons at 10
    // and 70, both 50 wide and needing 65 and 60: the first grows by 15 and moves the second to
    // 85, which then grows by 10, and the gap of 10 stays.
    std::sort(botones.begin(), botones.end(),
              [](const QAbstractButton *a, const QAbstractButton *b) { return a->x() < b->x(); });
    // Taken before anything moves, so the free space at the right can be restored: width 200 with
    // controls up to 180 keeps 20.
    const int margen = qMax(0, contenedor->width() - DerechaControles(contenedor));

    bool cambio = false;
    for (int i = 0; i < botones.size(); ++i) {
        QAbstractButton *boton = botones.at(i);
        // A button of fixed size keeps the size it was given.
        if (!MuestraTexto(boton) || boton->minimumWidth() == boton->maximumWidth()) continue;
        const int necesario = boton->sizeHint().width();
        const int falta = necesario - boton->width();
        if (falta <= 0) continue;
        // The row is judged by the button's place before it grew.
        const QRect antes = boton->geometry();
        boton->resize(necesario, boton->height());
        // The controls after it in its row move along: buttons and the boxes beside them.
        for (QObject *hijo : contenedor->children()) {
            auto *otro = qobject_cast<QWidget *>(hijo);
            if (!otro || otro == boton || otro->isWindow() || (contenedor->layout() && contenedor->layout()->indexOf(otro) >= 0))
                continue;
            // Another button needs only to overlap in height, but other controls must have their
            // centre within the button's height. Beside a button covering 10 to 34, a box centred
            // at 21 moves, while a tall list centred at 109 stays.
            const bool enFila = qobject_cast<QAbstractButton *>(otro) ? MismaFila(antes, otro->geometry())
                                                                       : antes.contains(QPoint(antes.center().x(), otro->geometry().center().y()));
            if (otro->x() > antes.left() && enFila) otro->move(otro->x() + falta, otro->y());
        }
        cambio = true;
    }
    if (!cambio) return;
    const int ancho = DerechaControles(contenedor) + margen;
    if (ancho <= contenedor->width() || contenedor->isWindow()) {
        if (ancho > contenedor->width()) contenedor->resize(ancho, contenedor->height());
        return;
    }
    // resize() is held within the size limits, so these are raised first. A fixed width has both
    // limits equal and needs both moved; otherwise the new minimum also makes a parent's layout
    // respect the width.
    if (contenedor->minimumWidth() == contenedor->maximumWidth()) contenedor->setFixedWidth(ancho);
    else contenedor->setMinimumWidth(ancho);
    contenedor->resize(ancho, contenedor->height());
}

// The rows of a toolbar panel: the buttons in their designed order with their designed
// margins, gaps and widths, laid out again at every resize of the panel.
class TFilasBotones : public QObject
{
public:
    // The panel is the parent and so deletes this object. The designed measures are read here,
    // before the first Disponer() moves any button.
    explicit TFilasBotones(QWidget *Panel) : QObject(Panel), m_panel(Panel)
    {
        QList<QAbstractButton *> botones;
        for (QObject *hijo : Panel->children())
            if (auto *b = qobject_cast<QAbstractButton *>(hijo); b && ColocadoAMano(Panel, b)) botones << b;
        std::stable_sort(botones.begin(), botones.end(),
                         [](const QAbstractButton *a, const QAbstractButton *b) { return a->x() < b->x(); });
        int izquierda = -1, arriba = -1, alto = 0, hueco = -1;
        for (int i = 0; i < botones.size(); ++i) {
            QAbstractButton *b = botones.at(i);
            m_botones << b;
            m_anchos << b->width();
            izquierda = izquierda < 0 ? b->x() : qMin(izquierda, b->x());
            arriba = arriba < 0 ? b->y() : qMin(arriba, b->y());
            alto = qMax(alto, b->height());
            // Overlapping neighbours give no gap; of the others the smallest counts. A button
            // ending at pixel 59 and the next starting at 66 leave 6.
            if (i > 0 && b->x() > botones.at(i - 1)->geometry().right()) {
                const int h = b->x() - botones.at(i - 1)->geometry().right() - 1;
                hueco = hueco < 0 ? h : qMin(hueco, h);
            }
        }
        m_izquierda = qMax(0, izquierda);
        m_arriba = qMax(0, arriba);
        m_alto = alto;
        m_hueco = qMax(0, hueco);
        m_abajo = qMax(m_arriba, Panel->height() - m_arriba - alto);
        Panel->setProperty(kEnFilas, true);
        Panel->installEventFilter(this);
        Disponer();
    }

    void Disponer()
    {
        // Setting the panel's size below sends a Resize that comes back through eventFilter; the
        // flag stops that nested call.
        if (!m_panel || m_disponiendo) return;
        m_disponiendo = true;
        // Until the panel is laid out on screen its width is not its own: one row.
        const int ancho = m_panel->isVisible() ? m_panel->width() : QWIDGETSIZE_MAX;
        int x = m_izquierda, y = m_arriba, anchoMinimo = 0;
        for (int i = 0; i < m_botones.size(); ++i) {
            QAbstractButton *b = m_botones.at(i);
            // A button hidden on purpose takes no place (one not shown yet because its panel
            // is not is laid out as well).
            if (!b || (b->isHidden() && b->testAttribute(Qt::WA_WState_ExplicitShowHide))) continue;
            // Starts from the designed width, not the current one, so a button shrinks back when
            // its text gets shorter.
            const int w = MuestraTexto(b) ? qMax(m_anchos.at(i), b->sizeHint().width()) : m_anchos.at(i);
            anchoMinimo = qMax(anchoMinimo, m_izquierda + w + m_izquierda);
            // The left margin is kept at the right as well. With margin 8, gap 4, width 200 and
            // buttons of 80, the third would run from 176 to 256, past 192, and starts a new row.
            // The first button of a row stays there even if it is too wide.
            if (x > m_izquierda && x + w > ancho - m_izquierda) {
                x = m_izquierda;
                y += m_alto + m_hueco;
            }
            b->setGeometry(x, y, w, m_alto);
            x += w + m_hueco;
        }
        const int alto = y + m_alto + m_abajo;
        // The panel may narrow down to its widest button, and the height follows from the rows.
        m_panel->setMinimumWidth(qMin(anchoMinimo, m_panel->maximumWidth()));
        if (m_panel->minimumHeight() != alto || m_panel->maximumHeight() != alto) m_panel->setFixedHeight(alto);
        m_disponiendo = false;
    }

protected:
    // Only reacts to the events and passes them on, so the panel still handles them itself.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_panel && (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest
                             || e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved))
            Disponer();
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QWidget> m_panel;
    // A deleted button leaves a null pointer in place, which keeps the indexes in step with
    // m_anchos.
    QList<QPointer<QAbstractButton>> m_botones;
    QList<int> m_anchos;
    int m_izquierda = 0, m_arriba = 0, m_alto = 0, m_hueco = 0, m_abajo = 0;
    bool m_disponiendo = false;
};

} // namespace

void DisponerBotonesEnFilas(QWidget *Panel)
{
    if (!Panel || Panel->property(kEnFilas).toBool()) return;
    new TFilasBotones(Panel);
}

void AjustarBotonesAlTexto(QWidget *Raiz)
{
    if (!Raiz) return;
    // Inner containers first: a panel that widens is then placed by its own container.
    const QList<QWidget *> contenedores = Raiz->findChildren<QWidget *>();
    // findChildren lists a parent before its descendants, so walking backwards reaches the inner
    // ones first. The root is not in that list and comes last.
    for (auto it = contenedores.crbegin(); it != contenedores.crend(); ++it) AjustarContenedor(*it);
    AjustarContenedor(Raiz);
}
