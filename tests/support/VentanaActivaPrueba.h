#pragma once
// A form shown offscreen as the active window, so that moving the focus between its controls
// runs their enter and exit handlers as a user's moves do; each move is followed by the events
// it posts.
#include <QApplication>
#include <QWidget>

inline void MostrarVentanaActiva(QWidget &Ventana, int Ancho = 1000, int Alto = 600)
{
    Ventana.resize(Ancho, Alto);
    Ventana.show();
    Ventana.activateWindow();
    QApplication::setActiveWindow(&Ventana);
    QCoreApplication::processEvents();
}

inline void Enfocar(QWidget *Control)
{
    Control->setFocus();
    QCoreApplication::processEvents();
}
