#pragma once
// Key presses sent to a widget as the user types them, one key at a time.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline void Tecla(QWidget *w, int key, const QString &texto = QString())
{
    QKeyEvent pulsar(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(w, &pulsar);
    QKeyEvent soltar(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(w, &soltar);
}

inline void Teclear(QWidget *w, const QString &texto)
{
    for (QChar c : texto) Tecla(w, c.toUpper().unicode(), QString(c));
}
