/*
 * Gives each test a fresh local HTTP server and a client pointed at it. A test sets its answer
 * with Responder, gets a client from Cliente, runs a call and then examines what arrived through
 * Peticiones and CuerpoJSON. A request that comes before any handler is set gets a 404 with a JSON
 * error. Base and Cliente use servidor, so they work only between SetUp and TearDown.
 */
#pragma once
// The AI service played by an HTTP server of the test on 127.0.0.1: each request is answered
// by the test's function; a temporary folder holds the local caches and the test's files, and
// the indexing wait is cut to nothing.
#include "genew/ia/OpenAIClient.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class ServicioIA : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QCoreApplication keeps references to argc and argv, so they are static; the one instance
        // is left alive for the tests that follow.
        static int argc = 1;
        static char nombre[] = "genew_ia_tests";
        static char *argv[] = {nombre, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        ASSERT_TRUE(dir.isValid());
        TOpenAIClient::EstablecerCarpetaCache(dir.filePath(QStringLiteral("cache/.dorvantix")));
        TOpenAIClient::PausaIndexacionMs = 0;
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) {
            std::function<RespuestaHttpPrueba(const PeticionHttpRecibida &)> m;
            {
                // The lock covers only the copy of the handler. The handler runs unlocked, so it
                // may call Responder itself without a deadlock.
                QMutexLocker l(&mutex);
                m = manejador;
            }
            if (m) return m(p);
            return Json(404, "{\"error\":\"sin manejador\"}");
        });
    }

    void TearDown() override
    {
        // mutex and manejador are declared after servidor and would be destroyed before it, so the
        // server goes first, while both still exist.
        servidor.reset();
        TOpenAIClient::EstablecerCarpetaCache(QString());
        TOpenAIClient::PausaIndexacionMs = 500;
    }

    void Responder(std::function<RespuestaHttpPrueba(const PeticionHttpRecibida &)> m)
    {
        QMutexLocker l(&mutex);
        manejador = std::move(m);
    }

    static RespuestaHttpPrueba Json(int estado, const QByteArray &cuerpo)
    {
        RespuestaHttpPrueba r;
        r.estado = estado;
        r.tipo = "application/json";
        r.cuerpo = cuerpo;
        return r;
    }

    QString Base() const { return servidor->Direccion(QString()); }

    std::unique_ptr<TOpenAIClient> Cliente(const QString &clave = QStringLiteral("sk-prueba"))
    {
        return std::make_unique<TOpenAIClient>(clave, QStringLiteral("gpt-prueba"), Base());
    }

    QString Archivo(const QString &nombre, const QByteArray &contenido)
    {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // f closes as it leaves scope, so the content is flushed before the caller uses the path.
        f.write(contenido);
        return ruta;
    }

    QList<PeticionHttpRecibida> Peticiones() const { return servidor->peticiones(); }

    static QJsonObject CuerpoJSON(const PeticionHttpRecibida &p) { return QJsonDocument::fromJson(p.cuerpo).object(); }

    QTemporaryDir dir;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    std::function<RespuestaHttpPrueba(const PeticionHttpRecibida &)> manejador;
};
