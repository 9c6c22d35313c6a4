#pragma once
// Company data made once per test process. A fixture that builds its databases from the
// definitions (the general database, the model, the company and the tables its modules
// open) keeps, after the first case has done so, a copy of every database of its data folder
// (master and msdb included) under a key that names the fixture's preparation; each later
// case of the same key starts from a copy of those files in its own clean data folder,
// copied there before the kernel opens it, instead of creating them table by table again.
//
// The copy is a backup through the server (a consistent image while connections are open),
// taken only after a preparation without failures. The data folder's server finds the copied
// files as it finds files copied in by hand: it registers them and their folder when it opens.
// Beside the files a copy keeps the values the fixture names: what the program's start set in
// memory because it found tables empty (the first administrator becoming the current user),
// which a start on the copied data would not set again.
#include "platform/server/Server.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <QVariantHash>
#include <gtest/gtest.h>

#include <memory>

class PlantillasDatos
{
public:
    // The key of the running case's preparation: its suite, and its parameter or type where
    // it has one (a fixture may prepare its data after them).
    static QString ClaveCasoActual()
    {
        const ::testing::TestInfo *caso = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!caso) return QString();
        QString clave = QString::fromUtf8(caso->test_suite_name());
        if (caso->value_param()) clave += QStringLiteral("|valor=") + QString::fromUtf8(caso->value_param());
        if (caso->type_param()) clave += QStringLiteral("|tipo=") + QString::fromUtf8(caso->type_param());
        return clave;
    }

    // Copies the databases kept under `clave` into `datos`, which must hold no database yet,
    // and gives the values kept with them. False when none are kept (or the folder already has
    // one): the case makes its own.
    static bool Copiar(const QString &clave, const QString &datos, QVariantHash &valores)
    {
        if (clave.isEmpty() || !Almacen().contains(clave)) return false;
        const QString origen = Almacen().value(clave).carpeta;
        if (!QDir(datos).entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty()) return false;
        const QStringList archivos = QDir(origen).entryList({QStringLiteral("*.db")}, QDir::Files);
        for (const QString &archivo : archivos) {
            if (!QFile::copy(origen + u'/' + archivo, datos + u'/' + archivo)) {
                for (const QString &copiado : archivos) QFile::remove(datos + u'/' + copiado);
                return false;
            }
        }
        if (archivos.isEmpty()) return false;
        valores = Almacen().value(clave).valores;
        return true;
    }

    // Keeps a copy of every database of the embedded server on `datos`, and `valores`, under
    // `clave`, replacing an earlier copy of that key.
    static void Guardar(const QString &clave, const QString &datos, const QVariantHash &valores)
    {
        if (clave.isEmpty() || !Carpeta().isValid()) return;
        const QString destino = Carpeta().filePath(QString::number(++Contador()));
        if (!QDir().mkpath(destino)) return;
        try {
            const auto servidor = server::Server::open(datos);
            for (const QString &base : servidor->databases())
                servidor->backupDatabase(base, destino + u'/' + base + QStringLiteral(".db"));
        } catch (const std::exception &) {
            QDir(destino).removeRecursively();
            return;
        }
        const QString anterior = Almacen().value(clave).carpeta;
        Almacen().insert(clave, Plantilla{destino, valores});
        if (!anterior.isEmpty()) QDir(anterior).removeRecursively();
    }

private:
    struct Plantilla
    {
        QString carpeta;
        QVariantHash valores;
    };

    // Removed with its copies when the process ends.
    static QTemporaryDir &Carpeta()
    {
        static QTemporaryDir carpeta;
        return carpeta;
    }
    static QHash<QString, Plantilla> &Almacen()
    {
        static QHash<QString, Plantilla> almacen;
        return almacen;
    }
    static int &Contador()
    {
        static int contador = 0;
        return contador;
    }
};
