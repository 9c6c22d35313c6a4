#pragma once
// The forms of a class that are open (visible) in the application.
#include <QApplication>
#include <QList>
#include <QWidget>

template <class Formulario>
QList<Formulario *> FormulariosAbiertos()
{
    QList<Formulario *> r;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<Formulario *>(w); f && f->isVisible()) r << f;
    return r;
}
