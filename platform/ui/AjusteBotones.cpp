#include "platform/ui/AjusteBotones.h"

#include <QAbstractButton>
#include <QLayout>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

bool ColocadoAMano(const QWidget *contenedor, QAbstractButton *boton)
{
    return !boton->isWindow() && !(contenedor->layout() && contenedor->layout()->indexOf(boton) >= 0);
}

bool MuestraTexto(const QAbstractButton *boton)
{
    if (boton->text().isEmpty()) return false;
    const auto *herramienta = qobject_cast<const QToolButton *>(boton);
    return !(herramienta && herramienta->toolButtonStyle() == Qt::ToolButtonIconOnly);
}

bool MismaFila(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

void AjustarContenedor(QWidget *contenedor)
{
    QList<QAbstractButton *> botones;
    for (QObject *hijo : contenedor->children())
        if (auto *b = qobject_cast<QAbstractButton *>(hijo); b && ColocadoAMano(contenedor, b)) botones << b;
    if (botones.isEmpty()) return;
    std::sort(botones.begin(), botones.end(),
              [](const QAbstractButton *a, const QAbstractButton *b) { return a->x() < b->x(); });
    int derechaOriginal = 0;
    for (const QAbstractButton *b : std::as_const(botones)) derechaOriginal = qMax(derechaOriginal, b->geometry().right() + 1);
    const int margen = qMax(0, contenedor->width() - derechaOriginal);

    bool cambio = false;
    for (int i = 0; i < botones.size(); ++i) {
        QAbstractButton *boton = botones.at(i);
        // A button of fixed size keeps the size it was given.
        if (!MuestraTexto(boton) || boton->minimumWidth() == boton->maximumWidth()) continue;
        const int necesario = boton->sizeHint().width();
        const int falta = necesario - boton->width();
        if (falta <= 0) continue;
        const QRect antes = boton->geometry();
        boton->resize(necesario, boton->height());
        for (int j = i + 1; j < botones.size(); ++j) {
            QAbstractButton *otro = botones.at(j);
            if (otro->x() > antes.left() && MismaFila(antes, otro->geometry())) otro->move(otro->x() + falta, otro->y());
        }
        cambio = true;
    }
    if (!cambio) return;
    int derecha = 0;
    for (const QAbstractButton *b : std::as_const(botones)) derecha = qMax(derecha, b->geometry().right() + 1);
    const int ancho = derecha + margen;
    if (ancho <= contenedor->width() || contenedor->isWindow()) {
        if (ancho > contenedor->width()) contenedor->resize(ancho, contenedor->height());
        return;
    }
    if (contenedor->minimumWidth() == contenedor->maximumWidth()) contenedor->setFixedWidth(ancho);
    else contenedor->setMinimumWidth(ancho);
    contenedor->resize(ancho, contenedor->height());
}

} // namespace

void AjustarBotonesAlTexto(QWidget *Raiz)
{
    if (!Raiz) return;
    // Inner containers first: a panel that widens is then placed by its own container.
    const QList<QWidget *> contenedores = Raiz->findChildren<QWidget *>();
    for (auto it = contenedores.crbegin(); it != contenedores.crend(); ++it) AjustarContenedor(*it);
    AjustarContenedor(Raiz);
}
