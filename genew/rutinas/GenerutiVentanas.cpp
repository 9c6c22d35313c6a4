#include "genew/rutinas/GenerutiVentanas.h"

#include "genew/rutinas/GenerutiHooks.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QRect AreaPantalla(const QWidget *Ventana)
{
    const QScreen *pantalla = Ventana && Ventana->screen() ? Ventana->screen()
                                                           : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1280, 720);
}

void CentrarEn(QWidget *Ventana, const QRect &Area)
{
    Ventana->move(Area.x() + (Area.width() - Ventana->width()) / 2,
                  Area.y() + (Area.height() - Ventana->height()) / 2);
}

} // namespace

void CentrarSobrePrincipal(QWidget *Ventana)
{
    if (!Ventana)
        return;
    const QWidget *principal = generuti::FormularioPrincipal();
    if (principal && principal != Ventana)
        CentrarEn(Ventana, principal->geometry());
    else
        CentrarEnPantalla(Ventana);
}

void CentrarEnPantalla(QWidget *Ventana)
{
    if (Ventana)
        CentrarEn(Ventana, AreaPantalla(Ventana));
}
