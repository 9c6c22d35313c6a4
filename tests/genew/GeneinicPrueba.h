#pragma once
// The kernel form for tests: a widget application (offscreen), the general dialogs installed,
// the kernel form with its links to the shared routines, every message dialog recorded as
// "kind|text" and answered by the test, termination requests and plain message boxes counted
// instead of acted on.
#include "genew/nucleo/Geneinic.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GenemoduServicios.h"
#include "genew/dialogos/RegistroDialogosGenerales.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#ifndef KRM_PRINTTO_QSTRING
#define KRM_PRINTTO_QSTRING
static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

inline QApplication *AplicacionDePrueba()
{
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

class NucleoGeneinic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AplicacionDePrueba()) GTEST_SKIP() << "needs a widget application";
        carpetaActual = QDir::currentPath();
        InicializarValoresKernel();
        InstalarDialogosGenerales();
        nucleo = std::make_unique<TfGENEINIC>();
        nucleo->SolicitarTerminacion = [this] { ++terminaciones; };
        nucleo->PresentarMensajeSimple = [this](const QString &t) { simples << t; };
        TfGENEMENS::Presentar() = [this](TfGENEMENS &f) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            return responder ? responder(f) : int(TfGENEMENS::mrCancel);
        };
    }
    void TearDown() override
    {
        TfGENEMENS::Presentar() = nullptr;
        nucleo.reset();
        ServiciosModuloDatos() = TServiciosModuloDatos{};
        delete fGENEMENS;
        fGENEMENS = nullptr;
        InicializarValoresKernel();
        // The kernel's creation moves into the program's folder.
        if (!carpetaActual.isEmpty()) QDir::setCurrent(carpetaActual);
    }

    std::unique_ptr<TfGENEINIC> nucleo;
    std::function<int(TfGENEMENS &)> responder;
    QStringList dialogos;
    QStringList simples;
    int terminaciones = 0;
    QString carpetaActual;
};
