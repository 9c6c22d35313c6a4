/*
 * Creates the process's one QApplication on first use and skips a fixture's tests when the
 * existing application object is not a widget one.
 */
#pragma once
// What the plain control tests share: a widget application (offscreen).
#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>

inline QApplication *AplicacionUI()
{
    // Static because QApplication keeps referring to argc and argv throughout its life.
    static int argc = 1;
    static char nombre[] = "ui_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

class PruebaUI : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AplicacionUI()) GTEST_SKIP() << "needs a widget application";
    }
};
