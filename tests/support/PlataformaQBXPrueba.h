#pragma once
// The document-exchange platform played by an HTTP server on 127.0.0.1: every upload is
// answered with the next sending number (101, 102 …), or refused with status 500 while
// `rechazar` is set. The uploads received are kept as their JSON bodies. The lists answer
// `lista`, a state query `estado`, a download the bytes of `contenido`, and a signature check
// `valido`.
#include "tests/support/ServidorHttpPrueba.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>

class PlataformaQBXPrueba
{
public:
    PlataformaQBXPrueba()
        : servidor([this](const PeticionHttpRecibida &p) {
              RespuestaHttpPrueba r;
              r.tipo = "application/json";
              QMutexLocker bloqueo(&mutex);
              const QByteArray ruta = p.ruta.split('?').value(0);
              if (rechazar) {
                  r.estado = 500;
                  r.cuerpo = "{\"error\": \"Documento rechazado\"}";
              } else if (ruta.endsWith("/documentos/recibidos") || ruta.endsWith("/documentos/enviados")) {
                  r.cuerpo = QJsonDocument(QJsonObject{{QStringLiteral("lista"), lista}}).toJson();
              } else if (ruta.endsWith("/estado")) {
                  r.cuerpo = QJsonDocument(QJsonObject{{QStringLiteral("estado"), estado}}).toJson();
              } else if (ruta.endsWith("/contenido")) {
                  r.tipo = "application/xml";
                  r.cuerpo = contenido;
              } else if (ruta.endsWith("/comprobaciones")) {
                  r.cuerpo = QJsonDocument(QJsonObject{{QStringLiteral("valido"), valido}}).toJson();
              } else {
                  r.cuerpo = "{\"numero\": " + QByteArray::number(++numero) + "}";
              }
              return r;
          })
    {
    }

    // The statement that points the company's EDI parameters (PARAODET) at this platform,
    // with a user and an access key.
    QString ParametrosEDI() const
    {
        return QStringLiteral("UPDATE PARAODET SET UrlTESKANET = '%1', CodigoUsuarioTESKANET = 'A00000001', "
                              "ClaveAccesoTESKANET = 'cl@ve'")
            .arg(servidor.Direccion(QStringLiteral("/qbx")));
    }

    // The answers of the queries; set them before the call that asks.
    void Respuestas(const QString &Lista, const QString &Estado, const QByteArray &Contenido, bool Valido)
    {
        QMutexLocker bloqueo(&mutex);
        lista = Lista;
        estado = Estado;
        contenido = Contenido;
        valido = Valido;
    }
    QList<PeticionHttpRecibida> Peticiones() const { return servidor.peticiones(); }

    QList<QJsonObject> Subidas() const
    {
        QList<QJsonObject> subidas;
        for (const PeticionHttpRecibida &p : servidor.peticiones())
            subidas << QJsonDocument::fromJson(p.cuerpo).object();
        return subidas;
    }
    // The file of an upload, decoded.
    static QByteArray Contenido(const QJsonObject &Subida)
    {
        return QByteArray::fromBase64(Subida.value(QStringLiteral("contenido")).toString().toLatin1());
    }
    static QString Manifiesto(const QJsonObject &Subida) { return Subida.value(QStringLiteral("manifiesto")).toString(); }

    std::atomic<int> numero{100};
    std::atomic<bool> rechazar{false};

private:
    QMutex mutex;
    QString lista, estado;
    QByteArray contenido;
    bool valido = true;
    ServidorHttpPrueba servidor;
};
