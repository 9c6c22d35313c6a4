#pragma once
// One key and self-signed certificate per test process and name, for fixtures whose cases only
// need a valid one (a TLS peer, a signature): made once (an RSA key takes long to make), and
// its files copied into the folder of each case that asks for it, where the case may change
// or remove them.
#include "tests/support/CertificadoPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

inline CertificadoPrueba CertificadoDelProceso(const QString &carpeta, const QString &nombreComun,
                                               const QString &clavePkcs12 = QStringLiteral("prueba"))
{
    static std::map<std::pair<QString, QString>, std::pair<std::unique_ptr<QTemporaryDir>, CertificadoPrueba>> hechos;
    auto it = hechos.find({nombreComun, clavePkcs12});
    if (it == hechos.end()) {
        auto origen = std::make_unique<QTemporaryDir>();
        if (!origen->isValid()) throw std::runtime_error("no temporary folder for the certificate");
        CertificadoPrueba cert = CrearCertificadoPrueba(origen->path(), nombreComun, clavePkcs12);
        it = hechos.emplace(std::make_pair(nombreComun, clavePkcs12), std::make_pair(std::move(origen), cert)).first;
    }
    CertificadoPrueba copia = it->second.second;
    QDir().mkpath(carpeta);
    for (QString *archivo : {&copia.archivoClave, &copia.archivoCertificado, &copia.archivoPkcs12}) {
        const QString destino = QDir(carpeta).filePath(QFileInfo(*archivo).fileName());
        QFile::remove(destino);
        if (!QFile::copy(*archivo, destino)) throw std::runtime_error("cannot copy " + destino.toStdString());
        *archivo = destino;
    }
    return copia;
}
