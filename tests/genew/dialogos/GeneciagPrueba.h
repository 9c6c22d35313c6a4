#pragma once
// Before any application object the AI chat's tests share the pages' drawing contexts, know the
// local scheme its pages are served under and run Chromium without its sandbox (the tests may
// run as the system's root user); the application goes before the program ends, as the web
// engine's pieces must not outlive it.
#include "platform/ui/WebBrowser.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

class SalidaOrdenadaCiag : public ::testing::Environment
{
public:
    void TearDown() override { delete QCoreApplication::instance(); }
};

inline const bool kPreparadoCiag = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TWebBrowser::RegistrarEsquemaLocal();
    ::testing::AddGlobalTestEnvironment(new SalidaOrdenadaCiag);
    return true;
}();
