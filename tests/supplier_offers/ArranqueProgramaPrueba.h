#pragma once
// The program started in the test's own process as its entry point starts it (TArranquePrograma),
// on an empty data folder: the questions of the first start answered as a user types them (the
// user code, then the administrator's key twice), the one-time notice of the look taken, and
// every other message of the kernel kept, after what the user was opening. A test program
// built on it has the program's files installed beside it (krm_instalar_programa).
#include "genew/dialogos/Genemens.h"
#include "platform/rtl/IniFile.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAplicacion.h"
#include "supplier_offers/ArranquePrograma.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// The application of the test program, made once as the entry point makes it.
inline QApplication &AplicacionPrograma()
{
    static int argc = 1;
    static char nombre[] = "OfertasProveedores";
    static char *argv[] = {nombre, nullptr};
    static auto *app = new TAplicacionKRM(argc, argv);
    return *app;
}

// A modal platform dialog (other than the message box, which the kernel presents through
// its hook) is handed to `alMostrar` once it is on screen, from the event loop it runs.
class TVigiaDialogos : public QObject
{
public:
    std::function<void(QDialog *)> alMostrar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *dialogo = qobject_cast<QDialog *>(o);
            if (dialogo && dialogo->isModal() && !qobject_cast<TfGENEMENS *>(dialogo) && alMostrar)
                QMetaObject::invokeMethod(
                    this, [this, d = QPointer<QDialog>(dialogo)] {
                        if (d && d->isVisible() && alMostrar) alMostrar(d);
                    },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }
};

// The "Tabulada" look is the one of the first start, which writes for the starts after it the
// "Lateral" look: the settings that start writes in the INI file of the data folder.
inline void EscribirAspectoLateral(const QString &datos)
{
    TIniFile ini(datos + QStringLiteral("/KRMVEX.INI"));
    const QString cfg = QStringLiteral("Configuración");
    ini.WriteString(cfg, QStringLiteral("AnularModalidadCoat"), QStringLiteral("NO"));
    ini.WriteString(cfg, QStringLiteral("AspectoAplicacion"), QStringLiteral("Raduroza"));
    ini.WriteString(cfg, QStringLiteral("MagnificacionAplicacion"), QStringLiteral("Auto"));
    ini.WriteString(cfg, QStringLiteral("DimensionesVentanaPrincipal"), QStringLiteral("FullScreen"));
    ini.WriteString(cfg, QStringLiteral("ModalidadInterfazOperativa"), QStringLiteral("Lateral"));
}

class ProgramaEnMarcha : public ::testing::Test
{
protected:
    // The messages a first start shows besides its questions: the one-time notice of the look.
    static inline const QString kAvisoAspecto = QStringLiteral("tiene ahora un nuevo aspecto");
    static inline const QString kClave = QStringLiteral("clave-de-prueba");

    void SetUp() override
    {
        AplicacionPrograma();
        ASSERT_TRUE(dir.isValid());
        datos = dir.filePath(QStringLiteral("datos"));
        ASSERT_TRUE(QDir().mkpath(datos));
        respuestas = {QStringLiteral("1"), kClave, kClave};
        arranque.presentarMensajes = [this](TfGENEINIC &) {
            TfGENEMENS::Presentar() = [this](TfGENEMENS &) { return Responder(); };
        };
    }

    void TearDown() override
    {
        arranque.Liberar();
        TfGENEMENS::Presentar() = nullptr;
    }

    // Starts the program as its entry point does; the events it posted are handled after.
    bool Iniciar()
    {
        const bool iniciadoBien = arranque.Iniciar(datos, {QStringLiteral("OfertasProveedores")});
        Procesar();
        iniciado = true;
        return iniciadoBien;
    }

    int Responder()
    {
        const QString texto = MensajeTipo + QStringLiteral(": ") + MensajeTexto;
        if (MensajeTipo == QLatin1String("P") && !respuestas.isEmpty() && !iniciado) {
            MensajeRespuesta = respuestas.takeFirst();
            return int(TfGENEMENS::mrOk);
        }
        if (!iniciado && MensajeTexto.contains(kAvisoAspecto)) {
            ++avisosAspecto;
            return int(TfGENEMENS::mrOk);
        }
        mensajes << (abriendo.isEmpty() ? QString() : abriendo + QStringLiteral(" → ")) + texto;
        if (MensajeTipo == QLatin1String("C")) return int(TfGENEMENS::mrNo);
        return MensajeTipo == QLatin1String("P") ? int(TfGENEMENS::mrCancel) : int(TfGENEMENS::mrOk);
    }

    static void Procesar()
    {
        // Closed module windows are freed as the event loop frees them.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    QTemporaryDir dir;
    QString datos;
    TArranquePrograma arranque;
    QStringList respuestas;
    QStringList mensajes;
    // What the user is opening, named before the messages it shows.
    QString abriendo;
    bool iniciado = false;
    int avisosAspecto = 0;
};
