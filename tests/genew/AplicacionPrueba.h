#pragma once
// A widget application for tests that make widgets without the kernel (offscreen).
#include <QApplication>

inline void AplicacionWidgetsPrueba()
{
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}
