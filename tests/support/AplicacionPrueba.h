#pragma once
// A core application for test programs without one: the test servers' threads need the
// application's event dispatcher. Does nothing when an application already exists.
#include <QCoreApplication>

namespace prueba {

inline void AsegurarAplicacion()
{
    static int argc = 1;
    static char nombre[] = "krm_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

} // namespace prueba
