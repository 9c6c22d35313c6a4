#pragma once
// The document-exchange platform played by an HTTP server on 127.0.0.1: every upload is
// answered with the next sending number (101, 102 …), or refused with status 500 while
// `rechazar` is set. The uploads received are kept as their JSON bodies.
#include "tests/support/ServidorHttpPrueba.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <atomic>

class PlataformaQBXPrueba
{
public:
    PlataformaQBXPrueba()
        : servidor([this](const PeticionHttpRecibida &) {
              RespuestaHttpPrueba r;
              r.tipo = "application/json";
              if (rechazar) {
                  r.estado = 500;
                  r.cuerpo = "{\"error\": \"Documento rechazado\"}";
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
    ServidorHttpPrueba servidor;
};
