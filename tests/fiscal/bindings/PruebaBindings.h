#pragma once
// What the binding tests share: the files of a case, written into a temporary folder of its
// own, and the message of the error that an action raises.
#include "fiscal/bindings/EXMLBindingError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

class CarpetaArchivosPrueba
{
public:
    // The file with the bytes, under the name, in the case's folder.
    QString Escribir(const QString &nombre, const QByteArray &bytes)
    {
        const QString ruta = QDir(m_carpeta.path()).filePath(nombre);
        QFile archivo(ruta);
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(bytes);
        return ruta;
    }
    QString Ruta(const QString &nombre) const { return QDir(m_carpeta.path()).filePath(nombre); }
    static QByteArray Leer(const QString &ruta)
    {
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly)) return QByteArray();
        return archivo.readAll();
    }

private:
    QTemporaryDir m_carpeta;
};

// The message of the binding error that the action raises; empty when it raises none.
inline QString MensajeDeError(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const XMLBinding::EXMLBindingError &e) {
        return e.Message();
    }
    return QString();
}
