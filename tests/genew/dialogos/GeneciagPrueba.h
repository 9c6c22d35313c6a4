#pragma once
// Before any application object the AI chat's tests share the pages' drawing contexts, know the
// local scheme its pages are served under and run Chromium without its sandbox (the tests may
// run as the system's root user); the application goes before the program ends, as the web
// engine's pieces must not outlive it. And the active company's AI settings, which name the
// service a test plays.
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/ui/WebBrowser.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

class SalidaOrdenadaCiag : public ::testing::Environment
{
public:
    void TearDown() override { delete QCoreApplication::instance(); }
};

// The AI settings of the active company: the key, the model, the address of the service and the
// lines of `extra`.
inline void ConfigurarIAEmpresa(const QString &direccion, const QString &extra = QString())
{
    TKRMTable *p = ModuloDatos->ParamGenerales;
    p->Edit();
    p->FieldByName(QStringLiteral("CfgIAG"))
        ->SetAsString(QStringLiteral("ChatGPTAPIKey=sk-prueba\r\nLangModel=gpt-prueba\r\nURLBaseIA=") + direccion + extra);
    p->Post();
}

inline const bool kPreparadoCiag = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TWebBrowser::RegistrarEsquemaLocal();
    ::testing::AddGlobalTestEnvironment(new SalidaOrdenadaCiag);
    return true;
}();
